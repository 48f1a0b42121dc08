// The encoder object: defaults, setters, failures that keep the last symbol, Assign and
// the stored enumerations.
#include "barcode/pdf417/BarcodePDF417.h"
#include "tests/support/RefusalSupport.h"

#include <QImage>
#include <QPainter>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The refusal `f` raises, as a tag; empty when it raises nothing.
QString MessageOf(const std::function<void()> &f)
{
    try {
        f();
    } catch (const EBarcodeError &e) {
        return QString::fromStdString(brxtest::RefusalTag(e.Refusal()));
    }
    return {};
}

struct TSnapshot {
    QByteArray image;
    int width, height, columns, level;
    std::vector<int> codewords;
    bool operator==(const TSnapshot &) const = default;
};

TSnapshot Snap(const TbcBarcodePDF417 &p)
{
    return {p.Image(), p.ModuleColumns(), p.ModuleRows(), p.CodeColumns(), p.ErrorLevel(), p.Codewords()};
}

} // namespace

TEST(BarcodePDF417, DefaultsEncodeTheDefaultText)
{
    TbcBarcodePDF417 pdf;
    EXPECT_EQ(pdf.Text(), QStringLiteral("12345678"));
    EXPECT_EQ(pdf.PixelWidth(), 2);
    EXPECT_EQ(pdf.PixelHeight(), 8);
    EXPECT_DOUBLE_EQ(pdf.AspectRatio(), 0.5);
    EXPECT_EQ(pdf.CodePage(), 437);
    EXPECT_EQ(pdf.Columns(), 0);
    EXPECT_EQ(pdf.Rows(), 0);
    EXPECT_EQ(pdf.ErrorCorrection(), PDF417ErrorCorrection::AutoCorr);
    EXPECT_EQ(pdf.CompactionMode(), PDF417CompactionMode::AutoCompaction);
    EXPECT_EQ(pdf.QuietZone(), 0);
    EXPECT_EQ(pdf.ModuleColumns(), 86);
    EXPECT_EQ(pdf.ModuleRows(), 13);
    EXPECT_EQ(pdf.CodeColumns(), 1);
    EXPECT_EQ(pdf.ErrorLevel(), 2);
    EXPECT_EQ(pdf.LenCodewords(), 13);
    EXPECT_EQ(pdf.GetWidth(), 172);
    pdf.SetShowText(false);
    EXPECT_EQ(pdf.GetHeight(), 104);
    // The first row starts with the start pattern and ends with the stop pattern.
    QString row;
    for (int c = 0; c < 86; ++c)
        row += pdf.IsDark(0, c) ? '1' : '0';
    EXPECT_TRUE(row.startsWith("11111111010101000"));
    EXPECT_TRUE(row.endsWith("111111101000101001"));
}

TEST(BarcodePDF417, FailedEncodingKeepsTheLastSymbolWhole)
{
    TbcBarcodePDF417 pdf;
    pdf.SetColumns(3);
    pdf.SetText("Last good symbol");
    const TSnapshot good = Snap(pdf);

    EXPECT_EQ(MessageOf([&] { pdf.SetText(""); }), QStringLiteral("EmptyText(PDF417)"));
    EXPECT_EQ(Snap(pdf), good);
    EXPECT_EQ(MessageOf([&] { pdf.SetText(QString(5421, 'A')); }), QStringLiteral("TextTooBig(PDF417)"));
    EXPECT_EQ(Snap(pdf), good);
    // A setting change that fails for the stored text keeps the symbol too; the setting is
    // stored, as the user gave it.
    EXPECT_EQ(MessageOf([&] { pdf.SetText(QString(2000, '\x7f')); }), QStringLiteral("TextTooBig(PDF417)"));
    EXPECT_EQ(MessageOf([&] { pdf.SetRows(40); }), QStringLiteral("TextTooBig(PDF417)"));
    EXPECT_EQ(pdf.Rows(), 40);
    EXPECT_EQ(Snap(pdf), good);
    // The packed image always matches the size it reports.
    EXPECT_EQ(pdf.Image().size(), qsizetype(pdf.ModuleRows()) * ((pdf.ModuleColumns() + 7) / 8));
    pdf.SetText("Back to good");
    EXPECT_EQ(pdf.ModuleRows(), 40);
}

TEST(BarcodePDF417, SettersReencodeOnlyOnChange)
{
    TbcBarcodePDF417 pdf;
    pdf.SetText("Pixel sizes steer the automatic layout");
    const TSnapshot before = Snap(pdf);
    // Pixel sizes are written without re-encoding, and setting a value again changes
    // nothing, so the symbol stays as built for 2 x 8 pixels.
    pdf.SetPixelHeight(2);
    pdf.SetColumns(0);
    pdf.SetAspectRatio(0.5);
    pdf.SetCodePage(437);
    EXPECT_EQ(Snap(pdf), before);
    // A real change re-encodes with the new pixel sizes: square modules want more rows.
    pdf.SetErrorCorrection(PDF417ErrorCorrection::Level3);
    EXPECT_LT(pdf.CodeColumns(), before.columns);
}

TEST(BarcodePDF417, SettingsShapeTheSymbol)
{
    TbcBarcodePDF417 pdf;
    pdf.SetAspectRatio(0);
    EXPECT_DOUBLE_EQ(pdf.AspectRatio(), 0.001);
    pdf.SetAspectRatio(0.5);

    pdf.SetColumns(5);
    EXPECT_EQ(pdf.CodeColumns(), 1) << "columns without rows are automatic";
    pdf.SetRows(10);
    EXPECT_EQ(pdf.CodeColumns(), 5);
    EXPECT_EQ(pdf.ModuleRows(), 10);
    EXPECT_EQ(pdf.ModuleColumns(), 17 * 5 + 69);
    EXPECT_EQ(pdf.ErrorLevel(), 4);
    for (auto level : {PDF417ErrorCorrection::Level0, PDF417ErrorCorrection::Level2, PDF417ErrorCorrection::Level4}) {
        pdf.SetErrorCorrection(level);
        EXPECT_EQ(pdf.ErrorLevel(), 4);
        EXPECT_EQ(pdf.Codewords()[0], 18) << "13 pads after 5 data codewords";
    }

    pdf.SetColumns(30);
    pdf.SetRows(90);
    EXPECT_EQ(pdf.CodeColumns(), 29);
    EXPECT_EQ(pdf.ModuleRows(), 32);

    TbcBarcodePDF417 small;
    const int width = small.ModuleColumns() * small.ModuleRows();
    small.SetErrorCorrection(PDF417ErrorCorrection::Level8);
    EXPECT_EQ(small.ErrorLevel(), 8);
    EXPECT_GT(small.ModuleColumns() * small.ModuleRows(), 10 * width);

    // The code page is kept but not used.
    TbcBarcodePDF417 a, b;
    a.SetText(QString::fromLatin1("Caf\xe9"));
    b.SetText(QString::fromLatin1("Caf\xe9"));
    b.SetCodePage(936);
    EXPECT_EQ(b.CodePage(), 936);
    EXPECT_EQ(Snap(a), Snap(b));
}

TEST(BarcodePDF417, AssignCopiesThePDF417Settings)
{
    TbcBarcodePDF417 source;
    source.SetText("Assigned text");
    source.SetAspectRatio(2.0);
    source.SetColumns(4);
    source.SetRows(12);
    source.SetErrorCorrection(PDF417ErrorCorrection::Level5);
    source.SetCodePage(1252);
    source.SetCompactionMode(PDF417CompactionMode::Binary);
    source.SetPixelWidth(3);
    source.SetRotation(90);

    TbcBarcodePDF417 copy;
    copy.Assign(source);
    EXPECT_EQ(copy.Text(), source.Text());
    EXPECT_DOUBLE_EQ(copy.AspectRatio(), 2.0);
    EXPECT_EQ(copy.Columns(), 4);
    EXPECT_EQ(copy.Rows(), 12);
    EXPECT_EQ(copy.ErrorCorrection(), PDF417ErrorCorrection::Level5);
    EXPECT_EQ(copy.CodePage(), 1252);
    EXPECT_EQ(copy.CompactionMode(), PDF417CompactionMode::Binary);
    EXPECT_EQ(copy.PixelWidth(), 3);
    EXPECT_EQ(copy.Rotation(), 90);
    EXPECT_EQ(Snap(copy), Snap(source));
}

TEST(BarcodePDF417, EnumerationsKeepTheirStoredOrdinals)
{
    EXPECT_EQ(int(PDF417ErrorCorrection::AutoCorr), 0);
    EXPECT_EQ(int(PDF417ErrorCorrection::Level0), 1);
    EXPECT_EQ(int(PDF417ErrorCorrection::Level8), 9);
    EXPECT_EQ(int(PDF417CompactionMode::AutoCompaction), 0);
    EXPECT_EQ(int(PDF417CompactionMode::TextComp), 1);
    EXPECT_EQ(int(PDF417CompactionMode::Numeric), 2);
    EXPECT_EQ(int(PDF417CompactionMode::Binary), 3);
    // Ordinals from a damaged file still give a symbol.
    TbcBarcodePDF417 pdf;
    pdf.SetErrorCorrection(PDF417ErrorCorrection(42));
    pdf.SetCompactionMode(PDF417CompactionMode(7));
    EXPECT_EQ(pdf.ErrorLevel(), 8);
    EXPECT_GT(pdf.ModuleRows(), 0);
}
