// Print-server requests on label files whose page values no print can use, and requests
// that would set such values: the reply is "NG," with the message naming the value, nothing
// is printed and the file stays as it was.
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "tests/data/server/ServerTestSupport.h"
#include "tests/support/TestSupport.h"

using namespace srvtest;

TEST(ServerPageValues, UnusableValuesAnswerNgAndPrintAndSaveNothing)
{
    TServerHarness server(brxtest::FreshDir(QStringLiteral("server-page-values")));
    struct TCase {
        const char *element; // replaced in the file, when set
        const char *value;
        const char *members; // added to the request
        const char *named;   // the value the message names
    };
    const TCase cases[] = {
        {"DPI", "0", "", "DPI"},
        {"DPI", "-203", "", "DPI"},
        {"Width", "-50", "", "Width"},
        {"ColumnCount", "5000", "", "ColumnCount"},
        {nullptr, nullptr, R"(,"PAPER_WIDTH":"20000")", "PaperWidth"},
        {nullptr, nullptr, R"(,"LABEL_HEIGHT":"1e9")", nullptr}, // no number: not applied
    };
    int n = 0;
    for (const TCase &c : cases) {
        const QString path = server.File(QStringLiteral("label%1.qzd").arg(++n));
        WriteLabel(path);
        QByteArray file = brxtest::ReadAll(path);
        if (c.element) {
            const QRegularExpression child(QStringLiteral("<%1>[^<]*</%1>").arg(QLatin1String(c.element)));
            QString text = QString::fromUtf8(file);
            ASSERT_TRUE(text.contains(child)) << c.element;
            text.replace(child, QStringLiteral("<%1>%2</%1>").arg(QLatin1String(c.element), QLatin1String(c.value)));
            file = text.toUtf8();
            brxtest::WriteAll(path, file);
        }
        const int jobs = server.Printers()->Jobs();
        const QByteArray reply =
            server.Ask(QStringLiteral("{\"FILE_NAME\":\"%1\"%2}").arg(path, QLatin1String(c.members)).toUtf8());
        if (!c.named) {
            EXPECT_TRUE(reply.startsWith("OK,")) << reply.toStdString();
            EXPECT_EQ(server.Printers()->Jobs(), jobs + 1);
            continue;
        }
        EXPECT_TRUE(reply.startsWith("NG,") && reply.contains(c.named)) << reply.toStdString();
        EXPECT_EQ(server.Printers()->Jobs(), jobs) << reply.toStdString();
        EXPECT_EQ(brxtest::ReadAll(path), file) << reply.toStdString();
    }
}

// A serial number set by a request is saved into the file before the reply: sizes the same
// request set are held to the ranges then too, or the reply would say OK over a file that
// no longer opens.
TEST(ServerPageValues, SerialNumberSetAfterAnUnusableSizeSavesNothing)
{
    TServerHarness server(brxtest::FreshDir(QStringLiteral("server-page-values-sn")));
    const QString path = server.File(QStringLiteral("label.qzd"));
    WriteLabel(path);
    const QByteArray file = brxtest::ReadAll(path);
    const QByteArray reply =
        server.Ask(QStringLiteral(R"({"FILE_NAME":"%1","PAPER_WIDTH":"20000","SN_SET_SN1":"42"})").arg(path).toUtf8());
    EXPECT_TRUE(reply.startsWith("NG,") && reply.contains("PaperWidth")) << reply.toStdString();
    EXPECT_EQ(brxtest::ReadAll(path), file);
}
