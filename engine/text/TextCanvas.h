#pragma once
// The canvas the text layout measures and draws on: the few GDI text calls it needs (select a
// logical font, set the character extra, measure an extent, draw a clipped line with its cells
// painted white). The layout talks only to this interface, so its rules can be checked with a
// canvas whose characters all measure the same, and real drawing goes to any QPainter device.
#include "engine/foundation/QuarterTurn.h"
#include "engine/text/GdiFont.h"

#include <QColor>
#include <QSize>
#include <QString>
#include <memory>

class QPainter;

class TTextCanvas {
public:
    virtual ~TTextCanvas() = default;
    virtual void SelectFont(const LOGFONTW &font) = 0;
    virtual void SetTextCharacterExtra(int extra) = 0;
    // Length of the text along its baseline (with the character extra) and the cell height.
    virtual QSize GetTextExtent(const QString &text) = 0;
    // Draws the text with the top-left corner of its first cell at (x, y), the baseline
    // turned by the font's escapement, clipped to `clip`; the cells are painted opaque white.
    virtual void TextOutClipped(int x, int y, const TPixelRect &clip, const QString &text) = 0;
};

// The real canvas: GDI font semantics over a QPainter on any paint device (a QImage for the
// screen, a printer). Without a painter it only measures; measuring never depends on the
// device, so a measuring canvas and a drawing one always agree.
class TPainterTextCanvas : public TTextCanvas {
public:
    explicit TPainterTextCanvas(QPainter *painter = nullptr);
    ~TPainterTextCanvas() override;

    void SelectFont(const LOGFONTW &font) override;
    void SetTextCharacterExtra(int extra) override { FCharExtra = extra; }
    QSize GetTextExtent(const QString &text) override;
    void TextOutClipped(int x, int y, const TPixelRect &clip, const QString &text) override;

    void SetTextColor(const QColor &color) { FTextColor = color; }
    QColor TextColor() const { return FTextColor; }
    int CharExtra() const { return FCharExtra; }
    // The selected font; a canvas starts with the default logical font.
    const TGdiFont &Font();

private:
    QPainter *FPainter = nullptr;
    std::shared_ptr<const TGdiFont> FFont;
    int FCharExtra = 0;
    QColor FTextColor = Qt::black;
};
