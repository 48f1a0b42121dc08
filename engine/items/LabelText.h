#pragma once
// The text item: lines of the item's text value in a chosen font, with character and line
// spacing, alignment, one of four directions and optional word wrap. Its box either follows
// the text (AutoWidth along the lines, AutoHeight across them, in the text's own frame), or
// stays fixed and the text shrinks into it while drawing (AutoSmall). Sizing the box with
// the mouse scales the font with it. Layout and drawing go through the text layer
// (TextLayout.h), so the screen, the printer and measuring all agree.
#include "engine/document/LabelItem.h"
#include "engine/foundation/QuarterTurn.h"

#include <QStringList>
#include <functional>
#include <optional>

// Font and spacing sizes in pixels of the target canvas, as the layout takes them.
struct TTextPixelSizes {
    int FontWidth = 0;
    int FontHeight = 0;
    int CharSpace = 0;
    int LineSpace = 0;
    friend bool operator==(const TTextPixelSizes &, const TTextPixelSizes &) = default;
};

// Shrinks the sizes in steps of 5 % (each size times 0.95, truncated) until `fits` accepts
// them. Truncation reaches a font height of 1 pixel in a bounded number of steps; there the
// shrinking stops whether the text fits or not, because a height of 0 would mean the
// font's default size. Returns the number of steps taken.
int ShrinkTextToFit(TTextPixelSizes &sizes, const std::function<bool(const TTextPixelSizes &)> &fits);

class TLabelText : public TLabelItem {
public:
    explicit TLabelText(TLabelPrint *_Owner);

    QString ClassName() const override { return QStringLiteral("TLabelText"); }

    void DrawSelf(QPainter &Canvas, TFixed xOff, TFixed yOff, double zoom, bool IsDrawSelected) override;
    void PrintSelf(QPainter &Canvas, TFixed xOff, TFixed yOff, double dx, double dy) override;
    void PrintSelf90(QPainter &Canvas, TFixed xOff, TFixed yOff, double dx, double dy) override;
    void PrintSelf180(QPainter &Canvas, TFixed xOff, TFixed yOff, double dx, double dy) override;
    void PrintSelf270(QPainter &Canvas, TFixed xOff, TFixed yOff, double dx, double dy) override;
    std::unique_ptr<TLabelItem> Copy() const override;
    void StartMoving(TFixed X, TFixed Y) override;
    bool IsMatch(TFixed X, TFixed Y) const override;
    void WidthChange() override;
    void StartSizing(TFixed X, TFixed Y) override;
    void StopSizing() override;
    void SizingRightFont_d(TFixed X, TFixed Y) override;
    void SizingBottomFont_d(TFixed X, TFixed Y) override;
    void Save2Node(TXmlNode node) const override;
    void Load4Node(TXmlNode node) override;
    QString KeptText(const QString &text) const override;

    // The box follows the text: the edges that AutoWidth and AutoHeight free move so that the
    // box is the measured block, the corner where the first line starts staying put. The box
    // grows no further than a label file holds (PageValues.h); LastFitCut then tells.
    void ChangeSizeByFontSize() override;
    // The value the last fit would have taken beyond its range ("Width" at 11498 mm, say),
    // had it not stopped at the range's end; none when the text fitted.
    struct TFitCut {
        const char *Name;
        TFixed Wanted;
    };
    const std::optional<TFitCut> &LastFitCut() const { return FFitCut; }
    // The font follows the box: font and spacings scaled by how much the box has grown along
    // the lines since the current sizing began.
    void ChangeFontSizeBySize();
    // The body of the four print operations; Angle is the label's print turn (0 to 3).
    void Print_com(QPainter &Canvas, TFixed xOff, TFixed yOff, double dx, double dy, int Angle);

    // The lines drawn: the text value split at CR LF, CR and LF; empty lines stay.
    QStringList Lines() const;
    // The direction the item is laid out in: CharFace, where a code from a file outside 0 to
    // 3 counts as upright, so the screen, the printer and the sizing rules agree on it.
    int Direction() const;

    const QString &FontName() const { return FFontName; }
    void SetFontName(const QString &value) { FFontName = value; }
    TFixed FontHeight() const { return FFontHeight; }
    // A label file reads a font height of 0 as the default height: the item holds none, so
    // the file gives back the height it had.
    void SetFontHeight(TFixed value);
    TFixed FontWidth() const { return FFontWidth; }
    void SetFontWidth(TFixed value) { FFontWidth = value; }
    int FontSizeIndex() const { return FFontSizeIndex; }
    void SetFontSizeIndex(int value) { FFontSizeIndex = value; }
    int FontWeight() const { return FFontWeight; }
    void SetFontWeight(int value) { FFontWeight = value; }
    int Escapement() const { return FEscapement; }
    void SetEscapement(int value) { FEscapement = value; }
    bool Italic() const { return FItalic; }
    void SetItalic(bool value) { FItalic = value; }
    bool UnderLine() const { return FUnderLine; }
    void SetUnderLine(bool value) { FUnderLine = value; }
    bool RightAlign() const { return FRightAlign; }
    void SetRightAlign(bool value) { FRightAlign = value; }
    int HAlign() const { return FHAlign; }
    void SetHAlign(int value) { FHAlign = value; }
    int VAlign() const { return FVAlign; }
    void SetVAlign(int value) { FVAlign = value; }
    TFixed CharSpace() const { return FCharSpace; }
    void SetCharSpace(TFixed value) { FCharSpace = value; }
    TFixed LineSpace() const { return FLineSpace; }
    void SetLineSpace(TFixed value) { FLineSpace = value; }
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool value) { FWordWrap = value; }
    bool AutoWidth() const { return FAutoWidth; }
    void SetAutoWidth(bool value) { FAutoWidth = value; }
    bool AutoHeight() const { return FAutoHeight; }
    void SetAutoHeight(bool value) { FAutoHeight = value; }
    bool AutoSmall() const { return FAutoSmall; }
    void SetAutoSmall(bool value) { FAutoSmall = value; }
    int CharFace() const { return FCharFace; }
    void SetCharFace(int value) { FCharFace = value; }

    // Font and spacings when the current move or size began.
    TFixed startFontHeight, startFontWidth, startCharSpace, startLineSpace;

private:
    // Lays the lines out in the box and draws them, shrinking for AutoSmall first.
    void DrawLines(QPainter &Canvas, const TPixelRect &box, TTextPixelSizes sizes, int direction) const;
    void CopySettingsTo(TLabelText &copy) const;
    // Pixels per millimetre of the document's screen resolution.
    double ScreenPixelsPerMm() const;

    QString FFontName;
    TFixed FFontHeight;
    TFixed FFontWidth;
    int FFontWeight = 400;
    int FEscapement = 0;
    bool FItalic = false;
    bool FUnderLine = false;
    bool FRightAlign = false;
    int FHAlign = 0;
    int FVAlign = 0;
    TFixed FLineSpace;
    bool FWordWrap = false;
    TFixed FCharSpace;
    int FCharFace = 0;
    int FFontSizeIndex = 10;
    bool FAutoWidth = true;
    bool FAutoHeight = true;
    bool FAutoSmall = false;
    std::optional<TFitCut> FFitCut;

    // Everything a measurement of the block depends on, in screen pixels, and what it gave:
    // a print run measures every text for every record, and most are as they were last time.
    struct TMeasureInput {
        QStringList Lines;
        int Left, Top, Right, Bottom;
        QString FontName;
        int FontWidth, FontHeight, FontWeight, Direction;
        bool Italic, UnderLine;
        int CharSpace, LineSpace;
        bool AutoWidth, AutoHeight, WordWrap;
        bool operator==(const TMeasureInput &) const = default;
    };
    struct TMeasured {
        TMeasureInput Input;
        TPixelRect Result;
    };
    std::optional<TMeasured> FMeasured;
};
