// The same symbols from zint, module by module. Where zint draws a two-width symbology at
// another wide-to-narrow ratio, the widths are compared by rank (narrow, wide).
//
// Where we differ from zint on purpose:
// - industrial and matrix 2 of 5: our start and stop characters differ; only the digits are
//   compared;
// - Code 39 and Code 93 full ASCII: "-" and "." are written with their shift codes;
// - PostNet: zint adds the correction digit, which we leave to the user; zint draws narrow
//   spaces where we draw wide ones, so only the bar heights are compared;
// - UPC-E: our text carries the six digits and the number system comes from the type.
#include <gtest/gtest.h>
#include <zint.h>

#include "LinearTestSupport.h"

namespace {

enum class TCompare { Modules, Ranks };

struct TZintCase {
    int Id;
    TbcBarcodeType Typ;
    const char *Text;
    int Symbology;
    const char *ZintText;
    int Option2;
    TCompare Compare;
};

// clang-format off
const TZintCase ZintCases[] = {
    {1, bcCode_2_5_interleaved, "1234567", BARCODE_C25INTER, "1234567", 1, TCompare::Ranks},
    {2, bcCode_2_5_interleaved, "00998877", BARCODE_C25INTER, "00998877", 0, TCompare::Ranks},
    {3, bcCode39, "CODE 39-$/+%.", BARCODE_CODE39, "CODE 39-$/+%.", 1, TCompare::Modules},
    {4, bcCode39, "0", BARCODE_CODE39, "0", 1, TCompare::Modules},
    {5, bcCode39Extended, "Hello\x01~", BARCODE_EXCODE39, "Hello\x01~", 1, TCompare::Modules},
    {6, bcCode93, "CODE 93-$/+%.", BARCODE_CODE93, "CODE 93-$/+%.", 0, TCompare::Modules},
    {7, bcCode93Extended, "Hello\x01~!", BARCODE_CODE93, "Hello\x01~!", 0, TCompare::Modules},
    {8, bcCodeMSI, "1234", BARCODE_MSI_PLESSEY, "1234", 1, TCompare::Modules},
    {9, bcCodeMSI, "12345", BARCODE_MSI_PLESSEY, "12345", 1, TCompare::Modules},
    {10, bcCodeMSI, "0123456789012345678901", BARCODE_MSI_PLESSEY, "0123456789012345678901", 1, TCompare::Modules},
    {11, bcCodeCodabar, "A0123456789-$:/.+B", BARCODE_CODABAR, "A0123456789-$:/.+B", 0, TCompare::Modules},
    {12, bcCodeCodabar, "C12D", BARCODE_CODABAR, "C12D", 0, TCompare::Modules},
    {13, bcCodeEAN8, "9638507", BARCODE_EANX, "9638507", 0, TCompare::Modules},
    {14, bcCodeEAN13, "590123412345", BARCODE_EANX, "590123412345", 0, TCompare::Modules},
    {15, bcCodeEAN13, "012345678901", BARCODE_EANX, "012345678901", 0, TCompare::Modules},
    {16, bcCodeUPC_A, "03600029145", BARCODE_UPCA, "03600029145", 0, TCompare::Modules},
    {17, bcCodeUPC_E0, "654321", BARCODE_UPCE, "0654321", 0, TCompare::Modules},
    {18, bcCodeUPC_E0, "123453", BARCODE_UPCE, "0123453", 0, TCompare::Modules},
    {19, bcCodeUPC_E0, "123454", BARCODE_UPCE, "0123454", 0, TCompare::Modules},
    {20, bcCodeUPC_E1, "123457", BARCODE_UPCE, "1123457", 0, TCompare::Modules},
    {21, bcCodeUPC_Supp2, "12", BARCODE_EANX, "12", 0, TCompare::Modules},
    {22, bcCodeUPC_Supp2, "99", BARCODE_EANX, "99", 0, TCompare::Modules},
    {23, bcCodeUPC_Supp5, "12345", BARCODE_EANX, "12345", 0, TCompare::Modules},
    {24, bcCodeUPC_Supp5, "90000", BARCODE_EANX, "90000", 0, TCompare::Modules},
    // Code 128 where zint's choice of sets matches ours.
    {25, bcCode128, "HELLO world", BARCODE_CODE128, "HELLO world", 0, TCompare::Modules},
    {26, bcCode128, "12345678", BARCODE_CODE128, "12345678", 0, TCompare::Modules},
    {27, bcCode128B, "Hi!~ ", BARCODE_CODE128, "Hi!~ ", 0, TCompare::Modules},
    {28, bcCodeEAN128, "0101234567890128", BARCODE_GS1_128, "[01]01234567890128", 0, TCompare::Modules},
};
// clang-format on

std::string OurModules(TbcBarcodeType typ, const std::string &text)
{
    TbcBarcode engine;
    engine.SetTyp(typ);
    engine.SetText(text);
    engine.SetChecksum(true);
    return PatternModules(engine, engine.MakeData());
}

} // namespace

TEST(LinearZint, SameModulesAsZint)
{
    for (const TZintCase &c : ZintCases) {
        SCOPED_TRACE(c.Id);
        const std::string zint =
            ZintModules(c.Symbology, c.ZintText, c.Option2, c.Symbology == BARCODE_GS1_128 ? 2 : 0);
        ASSERT_FALSE(zint.empty());
        const std::string ours = OurModules(c.Typ, c.Text);
        if (c.Compare == TCompare::Modules)
            EXPECT_EQ(ours, zint);
        else
            EXPECT_EQ(WidthRanks(RunLengths(ours)), WidthRanks(RunLengths(zint)));
    }
}

TEST(LinearZint, TwoOfFiveDigitsMatchZint)
{
    // Industrial and matrix 2 of 5 start and stop differ from zint's; the digits between
    // them must not.
    struct Case {
        TbcBarcodeType Typ;
        int Symbology;
        size_t OurStartRuns, ZintStartRuns, OurStopRuns, ZintStopRuns;
    };
    const Case cases[] = {
        {bcCode_2_5_industrial, BARCODE_C25IND, 6, 6, 6, 5}, // our stop ends with a space
        {bcCode_2_5_matrix, BARCODE_C25STANDARD, 6, 6, 5, 5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Symbology);
        const std::string text = "0123456789";
        std::vector<int> ours = RunLengths(OurModules(c.Typ, text));
        std::vector<int> zint = RunLengths(ZintModules(c.Symbology, text));
        ASSERT_GT(ours.size(), c.OurStartRuns + c.OurStopRuns);
        ASSERT_GT(zint.size(), c.ZintStartRuns + c.ZintStopRuns);
        ours = std::vector<int>(ours.begin() + long(c.OurStartRuns), ours.end() - long(c.OurStopRuns));
        zint = std::vector<int>(zint.begin() + long(c.ZintStartRuns), zint.end() - long(c.ZintStopRuns));
        EXPECT_EQ(WidthRanks(ours), WidthRanks(zint));
    }
}

TEST(LinearZint, PostNetBarHeightsMatchZint)
{
    // We add no correction digit: give ours the digit zint computes.
    TbcBarcode engine;
    engine.SetTyp(bcCodePostNet);
    engine.SetText("123455");
    std::string heights;
    for (char c : engine.MakeData())
        if (engine.OneBarProps(c).IsBar)
            heights += engine.OneBarProps(c).IsHalf ? 'h' : 'F';
    zint_symbol *symbol = ZBarcode_Create();
    symbol->symbology = BARCODE_POSTNET;
    ASSERT_LT(ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char *>("12345"), 5), ZINT_ERROR);
    std::string zint;
    for (int col = 0; col < symbol->width; ++col) {
        const bool tall = (symbol->encoded_data[0][col >> 3] >> (col & 7)) & 1;
        const bool any = (symbol->encoded_data[symbol->rows - 1][col >> 3] >> (col & 7)) & 1;
        if (any)
            zint += tall ? 'F' : 'h';
    }
    ZBarcode_Delete(symbol);
    EXPECT_EQ(heights, zint);
}
