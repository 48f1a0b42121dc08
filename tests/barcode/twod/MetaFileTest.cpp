// The metafile is checked by reading it back with libemf2svg, a reader nobody here wrote.
#include "platform/AppError.h"
#include "tests/support/TestSupport.h"
#include "tests/support/TwoDTestSupport.h"

#include <QFile>
#include <QRegularExpression>
#include <cstdlib>
#include <emf2svg.h>
#include <gtest/gtest.h>

namespace {

QString ToSvg(const QByteArray &emf)
{
    generatorOptions options{};
    options.verbose = false;
    options.emfplus = false;
    options.svgDelimiter = true;
    options.nameSpace = nullptr;
    options.imgWidth = 0;
    options.imgHeight = 0;
    char *svg = nullptr;
    size_t length = 0;
    QByteArray copy = emf;
    const int ok = emf2svg(copy.data(), size_t(copy.size()), &svg, &length, &options);
    QString text = ok && svg ? QString::fromUtf8(svg, qsizetype(length)) : QString();
    std::free(svg);
    return text;
}

} // namespace

TEST(MetaFile, OneBlueEllipsePerDarkModule)
{
    // A 10 x 10 symbol with a pattern of 37 dark modules.
    std::vector<std::uint8_t> modules(100, 0);
    int dark = 0;
    for (int i = 0; i < 100; ++i)
        if ((i * 7) % 11 < 4)
            modules[std::size_t(i)] = 1, ++dark;
    twodtest::TFixedSymbol symbol(10, 10, modules, 4);
    symbol.SetRotation(90); // plays no part
    const QString path = brxtest::FreshDir(QStringLiteral("emf")) + QStringLiteral("/symbol.emf");
    QFile::remove(path);
    symbol.CreateMetaFile(path);
    const QByteArray emf = brxtest::ReadAll(path);
    ASSERT_FALSE(emf.isEmpty());

    const QString svg = ToSvg(emf);
    ASSERT_FALSE(svg.isEmpty()) << "libemf2svg could not read the metafile";
    EXPECT_EQ(svg.count(QStringLiteral("<ellipse")), dark);
    EXPECT_EQ(svg.count(QRegularExpression(QStringLiteral("<(rect|path|polygon|polyline|line)\\b"))), 0)
        << qPrintable(svg);
    // 500 x 500 logical units.
    EXPECT_TRUE(svg.contains(QStringLiteral("width=\"500.0000\" height=\"500.0000\""))) << qPrintable(svg.left(400));
    // The first dark module (row 0, column 0) is the ellipse centred at (25, 25).
    EXPECT_TRUE(svg.contains(QStringLiteral("cx=\"25")));
    EXPECT_TRUE(svg.contains(QStringLiteral("#0000FF"), Qt::CaseInsensitive));

    // Written again, the file is replaced, not appended to.
    symbol.CreateMetaFile(path);
    EXPECT_EQ(brxtest::ReadAll(path), emf);
}

TEST(MetaFile, UnwritablePathRaises)
{
    twodtest::TFixedSymbol symbol(2, 2, {1, 0, 0, 1});
    EXPECT_THROW(symbol.CreateMetaFile(QStringLiteral("/nonexistent-folder/x/symbol.emf")), EAppError);
}
