// A paint device that stands for a printer and keeps the rectangles it is asked to fill,
// so that tests can compare what two ways of drawing a symbol send to a printer.
#pragma once

#include <QList>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QRectF>

namespace brxtest {

// A vector device that keeps the rectangles it is asked to fill.
class TRectEngine : public QPaintEngine {
public:
    TRectEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override {}
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override { ++Pictures; }
    void drawImage(const QRectF &, const QImage &, const QRectF &, Qt::ImageConversionFlags) override { ++Pictures; }
    void drawRects(const QRectF *rects, int count) override { Rects.append(QList<QRectF>(rects, rects + count)); }
    Type type() const override { return QPaintEngine::User; }

    QList<QList<QRectF>> Rects;
    int Pictures = 0;
};

class TRectDevice : public QPaintDevice {
public:
    QPaintEngine *paintEngine() const override { return &Engine; }
    mutable TRectEngine Engine;

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
        case PdmHeight:
            return 4000;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 600;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(QPaintDevice::devicePixelRatioFScale());
        default:
            return 0;
        }
    }
};

} // namespace brxtest
