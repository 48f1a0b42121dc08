// Layout of a typical label text: three lines, mixed Chinese and Latin, in the program's
// default face, measured the way the text item does at every drawing (and at every 5 % step
// of its shrink-to-fit loop), then drawn into an image.
#include <benchmark/benchmark.h>

#include "engine/text/TextLayout.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>

namespace {

const QStringList &LabelLines()
{
    static const QStringList lines{QStringLiteral("品名：不锈钢六角螺栓 M8×30"),
                                   QStringLiteral("批号：20240517-A03  数量：500 PCS"),
                                   QStringLiteral("Brindomex Industrial Co., Ltd.")};
    return lines;
}

// 300 dpi: a 4.92 mm font is 58 pixels high.
constexpr int kFontHeight = 58;

void BM_MeasureAutoSize(benchmark::State &state)
{
    QStringList laidOut;
    TPixelRect result;
    int neededW = 0, neededH = 0;
    for (auto _ : state) {
        MeasureTextBlock(LabelLines(), {118, 118, 1000, 300}, "微软雅黑", 0, kFontHeight, 400, 0, false, false, false,
                         0, 0, true, true, false, laidOut, result, neededW, neededH);
        benchmark::DoNotOptimize(neededW);
    }
}
BENCHMARK(BM_MeasureAutoSize);

void BM_MeasureWordWrap(benchmark::State &state)
{
    QStringList laidOut;
    TPixelRect result;
    int neededW = 0, neededH = 0;
    for (auto _ : state) {
        MeasureTextBlock(LabelLines(), {118, 118, 600, 700}, "微软雅黑", 0, kFontHeight, 400, 1, false, false, false, 3,
                         6, false, false, true, laidOut, result, neededW, neededH);
        benchmark::DoNotOptimize(neededW);
    }
}
BENCHMARK(BM_MeasureWordWrap);

void BM_MeasureAndDraw(benchmark::State &state)
{
    QImage image(1200, 400, QImage::Format_RGB32);
    QStringList laidOut;
    TPixelRect result;
    int neededW = 0, neededH = 0;
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        TPainterTextCanvas canvas(&painter);
        MeasureTextBlock(LabelLines(), {20, 20, 1180, 380}, "微软雅黑", 0, kFontHeight, 400, 0, false, false, false, 0,
                         0, true, true, false, laidOut, result, neededW, neededH);
        DrawTextBlock(canvas, laidOut, result, "微软雅黑", 0, kFontHeight, 400, 0, false, false, false, 0, 0, neededW,
                      neededH, 0, 0);
    }
}
BENCHMARK(BM_MeasureAndDraw);

// Peer: Qt's own measuring of the same lines in the same face at the same em size (a 58-pixel
// cell is a 40-pixel em in it); it knows nothing of cell heights or character extra, but shows
// what plain measuring costs here.
void BM_PeerQtFontMetrics(benchmark::State &state)
{
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPixelSize(40);
    for (auto _ : state) {
        const QFontMetricsF metrics(font);
        qreal widest = 0;
        for (const QString &line : LabelLines())
            widest = std::max(widest, metrics.horizontalAdvance(line));
        benchmark::DoNotOptimize(widest + metrics.height());
    }
}
BENCHMARK(BM_PeerQtFontMetrics);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
