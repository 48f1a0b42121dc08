#pragma once
// A page drawn on a stand-in for a printer and played onto the printer's painter later,
// on another thread: the printer's own writer (Qt's PDF writer, with its compression of
// every page) then works on one page while the next one's labels are laid out.
//
// The stand-in answers every question a drawing asks of its device (size, resolution,
// device kind, the engine's features) as the printer would, so the drawing takes the same
// decisions on it. What the painter hands its engine is kept in order: state changes as
// they reach the engine, and every drawing call with copies of its data.
#include <QGlyphRun>
#include <QPaintDevice>
#include <QRawFont>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QPainter;
class TPagePlayer;
class TRecordingPaintEngine;

// One kept call, played onto a painter.
using TPageOp = std::function<void(QPainter &painter, TPagePlayer &player)>;
using TPageOps = std::vector<TPageOp>;

// How to make a font again on another thread: raw fonts must not leave the thread that made
// them. The same key stands for the same font.
struct TRawFontRecipe {
    QString Key;
    std::function<QRawFont()> Make;
};

// Plays kept pages; keeps the fonts it made, so it must stay on one thread.
class TPagePlayer {
public:
    void Play(const TPageOps &ops, QPainter &painter);
    QRawFont Font(const TRawFontRecipe &recipe);

private:
    std::vector<std::pair<QString, QRawFont>> FFonts;
};

class TPageRecorder : public QPaintDevice {
public:
    // Takes the metrics, the engine's features and, for a printer, the device kind of
    // `model`, as they are now.
    explicit TPageRecorder(const QPaintDevice &model);
    ~TPageRecorder() override;

    QPaintEngine *paintEngine() const override;
    int devType() const override { return FDevType; }

    // The calls kept since the last take.
    TPageOps TakePage();

    // The recorder a painter draws on, or null.
    static TPageRecorder *Of(const QPainter &painter);

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    friend void DrawGlyphRunAnywhere(QPainter &, const QGlyphRun &, const TRawFontRecipe &);

    int FDevType;
    std::vector<int> FMetrics;
    std::unique_ptr<TRecordingPaintEngine> FEngine;
};

// Draws `run` at the painter's origin. On a recorder the glyphs are kept with the recipe of
// their font, since the painter cannot hand the glyphs themselves on.
void DrawGlyphRunAnywhere(QPainter &painter, const QGlyphRun &run, const TRawFontRecipe &recipe);
