// A label file with a grid, sent twice in a row to the print server through a real TCP
// client on loopback: both requests are answered alike. The server judges the document as
// the loader makes it (the grid's height is the sum of its rows), so a file whose rows pass
// one by one but add up past the range is refused at the first request, nothing printed and
// nothing written, and a file it prints it also saves in a form it prints again.
#include <gtest/gtest.h>

#include "tests/data/server/ServerTestSupport.h"
#include "tests/support/TestSupport.h"

using namespace srvtest;

namespace {

// The label's barcode with a grid beside it, as the file stores them.
QByteArray WithGrid(const QByteArray &file, const char *storedHeight, const char *rows)
{
    const QByteArray grid = QByteArray("<TLabelGrid><Name>Grid</Name><Left>2</Left><Top>2</Top><Width>20</Width>") +
                            "<Height>" + storedHeight + "</Height><Order>9</Order><RowCnt>3</RowCnt>" +
                            "<ColumnCnt>2</ColumnCnt><RowHeights>" + rows + "</RowHeights>" +
                            "<ColumnWidths>10,10</ColumnWidths><HasTopLine>1</HasTopLine></TLabelGrid>";
    QByteArray edited = file;
    edited.replace("</Items>", grid + "</Items>");
    return edited;
}

TFixed GridHeight(const QString &path)
{
    TSavedLabel saved(path);
    for (const auto &item : saved.Doc.FItems) {
        if (item->ClassName() == QLatin1String("TLabelGrid"))
            return item->Height();
    }
    return TFixed::FromInt(-1);
}

} // namespace

TEST(ServerGridFile, TwoRequestsInARowAreAnsweredAlike)
{
    TServerHarness server(brxtest::FreshDir(QStringLiteral("server-grid-file")));
    const struct {
        const char *id;
        const char *storedHeight;
        const char *rows;
        const char *named; // in the refusal; null when both requests print
    } cases[] = {
        {"rows that pass one by one but add up past the range", "22.5", "9000,9000,6.5", "18006.5"},
        {"a stored height past the range that the rows bring back", "20000", "10,10,2.5", nullptr},
    };
    int n = 0;
    for (const auto &c : cases) {
        const QString path = server.File(QStringLiteral("grid%1.qzd").arg(++n));
        WriteLabel(path);
        const QByteArray file = WithGrid(brxtest::ReadAll(path), c.storedHeight, c.rows);
        ASSERT_TRUE(file.contains("<TLabelGrid>")) << c.id;
        brxtest::WriteAll(path, file);
        const QByteArray request = QStringLiteral("{\"FILE_NAME\":\"%1\"}").arg(path).toUtf8();
        const int jobs = server.Printers()->Jobs();

        const QByteArray first = server.Ask(request);
        const QByteArray second = server.Ask(request);
        EXPECT_EQ(second, first) << c.id;
        if (c.named) {
            EXPECT_TRUE(first.startsWith("NG,") && first.contains(c.named)) << c.id << ": " << first.toStdString();
            EXPECT_EQ(server.Printers()->Jobs(), jobs) << c.id;
            EXPECT_EQ(brxtest::ReadAll(path), file) << c.id << ": the refused file was written";
        } else {
            EXPECT_TRUE(first.startsWith("OK,")) << c.id << ": " << first.toStdString();
            EXPECT_TRUE(WaitUntil([&] { return server.Printers()->Jobs() == jobs + 2; })) << c.id;
            EXPECT_EQ(GridHeight(path), TFixed::FromRaw(225000)) << c.id << ": saved with the height of its rows";
        }
    }
}
