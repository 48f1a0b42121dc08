#pragma once
// The linear barcode item: its text value encoded by an owned TbcBarcode in one of the
// linear symbologies, turned by quarter turns, optionally fitted to a whole multiple of its
// natural width, with an optional human-readable line in a font of its own.
//
// The item never lets a symbol carry other data than its text: content is passed to the
// engine as 8-bit text only when every character is plain ASCII (every character set the
// symbologies accept lies below 128), so nothing is ever replaced by "?". CheckContent runs
// the symbology's own encoder and measures the symbol at the resolution it is drawn at, so
// the print loop refuses exactly what could not be printed whole with bars of one dot at
// least, and the design surface shows the same reason in the item's place.
#include <QList>
#include <QString>
#include <memory>
#include <string>
#include <string_view>

#include "barcode/linear/Barcode.h"
#include "engine/document/LabelItem.h"
#include "engine/foundation/QuarterTurn.h"

// Shortens the symbol's rectangle to the largest whole multiple of the natural width w that
// fits along the symbol (w itself when not even one fits), keeping the corner where the
// symbol starts: left for direction 0, bottom for 1, right for 2, top for 3. Every element
// then covers a whole number of pixels. Nothing changes for w <= 0, for a rectangle that is
// not ordered along the symbol, or for a direction other than 0 to 3.
void TrimToNaturalWidth(TPixelRect &rect, int direction, int naturalWidth);

// The strip of the human-readable line: `box` narrowed to `thickness` along the symbol's
// bottom edge as turned by `direction` (bottom for 0, right for 1, top for 2, left for 3).
TPixelRect Bar1DTextBand(const TPixelRect &box, int direction, int thickness);

// One box of the human-readable line and the characters it shows.
struct TBar1DTextBox {
    TPixelRect Rect;
    int First = 0;  // index of the first character of the line's first line
    int Count = -1; // how many characters; -1 keeps the laid-out lines as they are
    friend bool operator==(const TBar1DTextBox &, const TBar1DTextBox &) = default;
};

// The boxes of the line inside `band` for a symbology: EAN and UPC symbols put their digit
// groups between the guard bars and their outer digits in boxes as long as the font height
// before the start or after the end of the symbol; every other symbology uses the whole
// band. Positions along the band count from the symbol's start and are rounded halves to
// even; every box is ordered.
QList<TBar1DTextBox> Bar1DTextBoxes(TbcBarcodeType typ, const TPixelRect &band, int direction, int fontHeight);

class TLabelBar1D : public TLabelItem {
public:
    explicit TLabelBar1D(TLabelPrint *_Owner);
    ~TLabelBar1D() override;

    QString ClassName() const override { return QStringLiteral("TLabelBar1D"); }

    void DrawSelf(QPainter &Canvas, TFixed xOff, TFixed yOff, double zoom, bool IsDrawSelected) override;
    void PrintSelf(QPainter &Canvas, TFixed xOff, TFixed yOff, double dx, double dy) override;
    void PrintSelf90(QPainter &Canvas, TFixed xOff, TFixed yOff, double dx, double dy) override;
    void PrintSelf180(QPainter &Canvas, TFixed xOff, TFixed yOff, double dx, double dy) override;
    void PrintSelf270(QPainter &Canvas, TFixed xOff, TFixed yOff, double dx, double dy) override;
    std::unique_ptr<TLabelItem> Copy() const override;
    void SizingRightFont_d(TFixed X, TFixed Y) override;
    void SizingBottomFont_d(TFixed X, TFixed Y) override;
    void Save2Node(TXmlNode node) const override;
    void Load4Node(TXmlNode node) override;
    // The rectangle must have room for a symbol, the text value must pass the symbology's
    // character test and its encoder, and the symbol must print whole: at the resolution it
    // is drawn at (the printer's in a print run or a preview, else the document's) its
    // narrowest bar is at least one dot wide and it stays within the label. `error` gets the
    // reason in the chosen language. Never raises.
    bool CheckContent(QString *error) const override;

    // Whether 8-bit `data` is acceptable content for symbology `tp` by its character set
    // alone (lengths are the encoder's business). Empty text and unknown symbologies fail.
    static bool CheckBarcodeStr(TbcBarcodeType tp, std::string_view data);
    // The text as the engine's 8-bit text; false when a character is not plain ASCII.
    static bool TextToBarcodeBytes(const QString &text, std::string *bytes);

    // The common body of the four print operations; Angle is the label's quarter turns.
    void Print_com(QPainter &Canvas, TFixed xOff, TFixed yOff, double dx, double dy, int Angle);
    // The human-readable line of the symbol built last.
    void Print_text_com(QPainter &Canvas, TFixed xOff, TFixed yOff, double dx, double dy, int Angle);

    int Rotation() const { return FRotation; }
    void SetRotation(int value) { FRotation = value; }
    bool ShowText() const { return FShowText; }
    void SetShowText(bool value) { FShowText = value; }
    TbcBarcodeType BarcodeType() const { return FBarcodeType; }
    void SetBarcodeType(TbcBarcodeType value) { FBarcodeType = value; }
    bool PrintBetter() const { return FPrintBetter; }
    void SetPrintBetter(bool value) { FPrintBetter = value; }
    bool IsCheckField() const { return FIsCheckField; }
    void SetIsCheckField(bool value) { FIsCheckField = value; }
    int HAlign() const { return FHAlign; }
    void SetHAlign(int value) { FHAlign = value; }
    int FontWeight() const { return FFontWeight; }
    void SetFontWeight(int value) { FFontWeight = value; }
    TFixed FontHeight() const { return FFontHeight; }
    // A label file reads a font height of 0 as the default height: the item holds none, so
    // the file gives back the height it had.
    void SetFontHeight(TFixed value);
    const QString &FontName() const { return FFontName; }
    void SetFontName(const QString &value) { FFontName = value; }
    TFixed FontWidth() const { return FFontWidth; }
    void SetFontWidth(TFixed value) { FFontWidth = value; }
    TFixed CharSpace() const { return FCharSpace; }
    void SetCharSpace(TFixed value) { FCharSpace = value; }
    int FontSizeIndex() const { return FFontSizeIndex; }
    void SetFontSizeIndex(int value) { FFontSizeIndex = value; }
    TbcBarcode &ObjBarcode() { return *FObjBarcode; }

private:
    // Rotation as a quarter-turn code 0 to 3, whatever a file stored.
    int Direction() const;
    // The item's pixel rectangle on a page, turned by Angle inside the paper area.
    TPixelRect PageRect(TFixed xOff, TFixed yOff, double dx, double dy, int Angle) const;
    // Gives the engine the content and draws the symbol into `rect` (trimmed first when
    // PrintBetter is on); false, with nothing drawn, when the engine refuses the content.
    bool DrawSymbol(QPainter &Canvas, TPixelRect rect, const std::string &bytes, int direction);
    // "内容错误:" and the text, in the chosen language; for a symbology number no symbology
    // has, the reason that names the number.
    QString ContentErrorText() const;
    // Why a symbol of `naturalWidth` pixels at one pixel a module cannot print whole at the
    // resolution it is drawn at; no reason when it can.
    TBarcodeRefusal WholeSymbolRefusal(int naturalWidth) const;

    int FRotation = 0;
    bool FShowText = true;
    TbcBarcodeType FBarcodeType = bcCode128;
    bool FPrintBetter = false;
    bool FIsCheckField = false;
    int FHAlign = 1;
    int FFontWeight = 400;
    TFixed FFontHeight;
    QString FFontName;
    TFixed FFontWidth;
    TFixed FCharSpace;
    int FFontSizeIndex = 13;
    std::unique_ptr<TbcBarcode> FObjBarcode;

    // Whether the last attempt to build the symbol succeeded, and its natural width; the
    // human-readable line is drawn only for a symbol that was drawn, never from a stale one.
    bool FSymbolBuilt = false;
    int FNaturalWidth = 0;
};
