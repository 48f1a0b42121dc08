// Builds and inspects barcode patterns for the linear tests, and renders symbols for external
// readers to check. A pattern from MakeData is expanded by PatternModules into one character per
// module. RunLengths and WidthRanks then reduce that string to element ranks that do not depend on
// the wide-to-narrow ratio, so it can be compared with the module row ZintModules gets from zint.
// RenderForScan draws through DrawBarcode inside a white quiet zone. ZxingRead reads such an image
// with ZXing in-process, and ZbarRead hands it to the zbarimg program as a temporary PNG. The
// define comes ahead of the ZXing include so that result.text() can be stored in the std::string
// field.
#define ZX_USE_UTF8 1
#include "LinearTestSupport.h"

#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <ZXing/ReadBarcode.h>
#include <gtest/gtest.h>
#include <zint.h>

#include "tests/support/ZxingTestSupport.h"

std::string PatternOf(TbcBarcodeType typ, const std::string &text, bool checkSum)
{
    // Each call builds a fresh engine, so no setting carries over between patterns, and a refusal
    // from MakeData reaches the caller unchanged.
    TbcBarcode engine;
    engine.SetTyp(typ);
    engine.SetText(text);
    engine.SetChecksum(checkSum);
    return engine.MakeData();
}

std::string PatternModules(const TbcBarcode &engine, const std::string &pattern)
{
    std::string modules;
    for (char c : pattern) {
        // The widths come from the engine's current Modul and Ratio. A character outside the
        // pattern alphabet throws PatternFault here, and half bars count as dark because their
        // IsBar is set.
        const TbcBarcode::TBarProps props = engine.OneBarProps(c);
        modules.append(size_t(props.Width), props.IsBar ? '1' : '0');
    }
    return modules;
}

// Runs alternate between dark and light. For example, "1101" gives 2, 1, 1, and an empty string
// gives no runs.
std::vector<int> RunLengths(const std::string &modules)
{
    std::vector<int> runs;
    for (size_t i = 0; i < modules.size();) {
        size_t j = i;
        while (j < modules.size() && modules[j] == modules[i])
            ++j;
        runs.push_back(int(j - i));
        i = j;
    }
    return runs;
}

// Sorting and de-duplicating gives the distinct widths; lower_bound then finds each run's rank.
// Runs 1, 3, 1, 2 have the distinct widths 1, 2, 3 and the ranks 0, 2, 0, 1.
std::vector<int> WidthRanks(const std::vector<int> &runs)
{
    std::vector<int> distinct(runs);
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    std::vector<int> ranks;
    for (int run : runs)
        ranks.push_back(int(std::lower_bound(distinct.begin(), distinct.end(), run) - distinct.begin()));
    return ranks;
}

QImage RenderForScan(TbcBarcodeType typ, const std::string &text, int angle, int pxPerModule)
{
    TbcBarcode engine;
    engine.SetTyp(typ);
    engine.SetText(text);
    engine.SetChecksum(true);
    engine.SetAngle(angle);
    // Bars are 40 modules long and the quiet zone is 12 modules deep. Both scale with pxPerModule,
    // and the symbol rectangle is transposed for 90 and 270 degrees.
    const int length = engine.GetWidth() * pxPerModule;
    const int barHeight = 40 * pxPerModule;
    const int quiet = 12 * pxPerModule;
    const bool horizontal = angle % 180 == 0;
    const QSize symbol = horizontal ? QSize(length, barHeight) : QSize(barHeight, length);
    QImage image(symbol + QSize(2 * quiet, 2 * quiet), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    engine.DrawBarcode(painter, QRect(QPoint(quiet, quiet), symbol), false);
    return image;
}

TZxingRead ZxingRead(const QImage &image, bool code39Extended)
{
    ZXing::DecodeHints hints = brxtest::ZxingHardHints();
    hints.setTryCode39ExtendedMode(code39Extended);
    // Codabar results keep their start and stop characters, so a read can be compared with a text
    // such as "A40156B" in full.
    hints.setReturnCodabarStartEnd(true);
    const ZXing::Result result = brxtest::ZxingReadImage(image, hints);
    TZxingRead read;
    // Without a valid result, Found stays false and the strings stay empty.
    if (!result.isValid())
        return read;
    read.Found = true;
    read.Format = ZXing::ToString(result.format());
    read.Text = result.text();
    read.SymbologyId = result.symbologyIdentifier();
    return read;
}

std::vector<std::string> ZbarRead(const QImage &image)
{
    // The temporary directory, and the PNG in it, is removed when the function returns, which
    // happens only after zbarimg has finished.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("symbol.png"));
    EXPECT_TRUE(image.save(file));
    QProcess zbar;
    // The EAN-2 and EAN-5 add-ons are switched on, and Interleaved 2 of 5 is allowed down to two
    // digits, so the short test symbols are read too.
    zbar.start(QStringLiteral("zbarimg"),
               {QStringLiteral("--nodbus"), QStringLiteral("-q"), QStringLiteral("-Sean2.enable"),
                QStringLiteral("-Sean5.enable"), QStringLiteral("-Si25.min-length=2"), file});
    // These are EXPECTs rather than ASSERTs, so a failed save or a timeout is recorded and the
    // output read so far is still returned.
    EXPECT_TRUE(zbar.waitForFinished(30000));
    std::vector<std::string> lines;
    for (const QByteArray &line : zbar.readAllStandardOutput().split('\n'))
        if (!line.isEmpty())
            lines.push_back(line.toStdString());
    return lines;
}

std::string ZintModules(int symbology, const std::string &text, int option2, int inputMode)
{
    zint_symbol *symbol = ZBarcode_Create();
    symbol->symbology = symbology;
    symbol->option_2 = option2;
    symbol->input_mode = inputMode;
    std::string modules;
    const int status = ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char *>(text.data()), int(text.size()));
    if (status < ZINT_ERROR) {
        // Row 0 stores eight modules per byte, lowest bit first. Column 10, for example, is bit 2
        // of byte 1.
        for (int col = 0; col < symbol->width; ++col)
            modules += ((symbol->encoded_data[0][col >> 3] >> (col & 7)) & 1) ? '1' : '0';
        // Light modules after the last bar belong to the quiet zone (zint ends Codabar so).
        modules.erase(modules.find_last_of('1') + 1);
    }
    // The symbol is freed whether or not zint accepted the text.
    ZBarcode_Delete(symbol);
    return modules;
}
