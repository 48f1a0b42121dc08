// Module-for-module comparison with zint, forcing zint to our version and mask. Where both
// see one mode for the whole text the standard leaves no freedom, so the symbols must be
// identical. Deliberate differences (not compared): zint picks its own mask by the
// standard's penalty (ours scores balance 0 or 1 and finder-like patterns once per place),
// and zint mixes modes inside one text where we write a single mode.
#include "barcode/qr/QRSymbolBuilder.h"

#include <gtest/gtest.h>
#include <memory>
#include <zint.h>

namespace {

struct TZintCase {
    const char *name;
    QString text;
    TQRCodeEncoding encoding;
    TQRErrorLevels level;
};

// zint's symbol, or an empty matrix when zint refuses; rows of '0'/'1'.
std::vector<std::string> ZintMatrix(const QString &text, bool unicode, TQRErrorLevels level, int version, int mask)
{
    std::unique_ptr<zint_symbol, void (*)(zint_symbol *)> symbol(ZBarcode_Create(), ZBarcode_Delete);
    symbol->symbology = BARCODE_QRCODE;
    symbol->option_1 = int(level) + 1;
    symbol->option_2 = version;
    symbol->option_3 = (mask + 1) << 8;
    symbol->input_mode = unicode ? UNICODE_MODE : DATA_MODE;
    const QByteArray data = unicode ? text.toUtf8() : text.toLatin1();
    if (ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char *>(data.constData()), int(data.size())) >= 5)
        return {};
    std::vector<std::string> rows;
    for (int r = 0; r < symbol->rows; ++r) {
        std::string row;
        for (int c = 0; c < symbol->width; ++c)
            row += (symbol->encoded_data[r][c >> 3] >> (c & 7) & 1) ? '1' : '0';
        rows.push_back(row);
    }
    return rows;
}

std::vector<std::string> OurMatrix(const TQRSymbolBuilder &b)
{
    std::vector<std::string> rows;
    for (int r = 0; r < b.Rows(); ++r) {
        std::string row;
        for (int c = 0; c < b.Columns(); ++c)
            row += b.GetIsBlack(r, c) ? '1' : '0';
        rows.push_back(row);
    }
    return rows;
}

QString Repeat(const QString &part, int times)
{
    QString s;
    for (int i = 0; i < times; ++i)
        s += part;
    return s;
}

} // namespace

TEST(QRZintCompare, SameModulesAsZintForSingleModeTexts)
{
    const TZintCase cases[] = {
        {"1 numeric v1", QStringLiteral("01234567"), qrAuto, ecM},
        {"2 numeric v7 (version information)", Repeat(QStringLiteral("31415926535"), 30), qrAuto, ecL},
        {"3 numeric v40", Repeat(QStringLiteral("9876543210"), 700), qrAuto, ecL},
        {"4 alphanumeric v2", QStringLiteral("HELLO WORLD HELLO WORLD"), qrAuto, ecQ},
        {"5 alphanumeric v14", Repeat(QStringLiteral("ABC DEF:GHI/"), 40), qrAuto, ecH},
        {"6 bytes v1", QStringLiteral("hello"), qrAuto, ecH},
        {"7 bytes v10", Repeat(QStringLiteral("abcdefghij"), 30), qrAuto, ecM},
        {"8 bytes v27", Repeat(QStringLiteral("zyxwvuts"), 130), qrAuto, ecL},
        {"9 bytes v40 H", QString(1273, QLatin1Char('q')), qrAuto, ecH},
        {"10 Kanji v3", Repeat(QStringLiteral("漢字"), 15), qrShift_JIS, ecQ},
        {"11 Kanji v20", Repeat(QStringLiteral("東京都千代田区"), 60), qrShift_JIS, ecM},
    };
    for (const TZintCase &c : cases) {
        SCOPED_TRACE(c.name);
        TQRSymbolBuilder builder;
        builder.SetQuietZone(0);
        builder.SetErrorLevels(c.level);
        builder.SetEncoding(c.encoding);
        builder.SetData(c.text);
        ASSERT_FALSE(builder.Refusal().Refused());
        const std::vector<std::string> ours = OurMatrix(builder);
        const std::vector<std::string> zint =
            ZintMatrix(c.text, c.encoding == qrShift_JIS, c.level, builder.Version(), builder.MaskPattern());
        ASSERT_EQ(zint.size(), ours.size());
        for (std::size_t r = 0; r < ours.size(); ++r)
            ASSERT_EQ(ours[r], zint[r]) << "row " << r << " version " << builder.Version();
    }
}
