#pragma once
// A ruler beside the design surface: millimetre ticks, centimetre numbers, and a black mark
// for the current item's extent. Vertical when it stands at the surface's left edge.
#include <QWidget>

enum class TVecRulerUnits { ruCM, ruInches, ruPixels, ruChars };

class TVecRuler : public QWidget {
    Q_OBJECT
public:
    explicit TVecRuler(Qt::Orientation orientation, QWidget *parent = nullptr);

    Qt::Orientation Orientation() const { return FOrientation; }
    // Where `Start` is drawn, from the ruler's top or left edge (px).
    int Offset() const { return FOffset; }
    void SetOffset(int value) { Assign(FOffset, value); }
    double Scale() const { return FScale; }
    void SetScale(double value) { Assign(FScale, value); }
    int DPI() const { return FDPI; }
    void SetDPI(int value) { Assign(FDPI, value); }
    // The millimetre shown at `Offset` (the scroll position).
    double Start() const { return FStart; }
    void SetStart(double value) { Assign(FStart, value); }
    // Stored only: the drawing always shows millimetres and centimetres.
    TVecRulerUnits Units() const { return FUnits; }
    void SetUnits(TVecRulerUnits value) { Assign(FUnits, value); }
    double Position() const { return FPosition; }
    void SetPosition(double value) { Assign(FPosition, value); }
    // The drawn track's length; 0 for the ruler's own length.
    int TrackSize() const { return FSize; }
    void SetTrackSize(int value) { Assign(FSize, value); }
    // The marked extent in millimetres; a negative length lies before its start.
    void SetBlackArea(bool show, double start, double length);
    bool BlackAreaShown() const { return FBlackShown; }
    double BlackAreaStart() const { return FBlackStart; }
    double BlackAreaLength() const { return FBlackLength; }

    // x = DPI / 25.4 x Scale pixels per millimetre.
    double PixelsPerMm() const;
    // The track's length L along the ruler.
    int TrackLength() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Every property: store, and paint again when it changed.
    template <typename T> void Assign(T &field, T value)
    {
        if (field == value)
            return;
        field = value;
        update();
    }

    Qt::Orientation FOrientation;
    int FOffset = 0;
    double FScale = 1;
    int FDPI = 300;
    double FStart = 0;
    TVecRulerUnits FUnits = TVecRulerUnits::ruCM;
    double FPosition = 0;
    int FSize = 0;
    bool FBlackShown = false;
    double FBlackStart = 0;
    double FBlackLength = 0;
};
