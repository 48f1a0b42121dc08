#pragma once
// Common base of the two-dimensional encoders (QR, Data Matrix, PDF417). An encoder turns
// its text into a packed one-bit module image; the base keeps that image with the drawing
// settings, reports the symbol's size in pixels, draws the modules on a painter at any
// quarter turn and scale, and writes the symbol as an enhanced metafile.
#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QString>
#include <cstdint>
#include <vector>

#include "barcode/refusal/BarcodeRefusal.h"

class QPainter;

class TbcBarcode2DBase {
public:
    // Defaults: no image, 2 x 2 pixels per module, text line on, no rotation, text
    // "12345678", zoom 1, font "Arial" 9 pt following the zoom, white text background,
    // black bar colour, no quiet zone, no refusal.
    TbcBarcode2DBase();
    virtual ~TbcBarcode2DBase();
    TbcBarcode2DBase(const TbcBarcode2DBase &) = delete;
    TbcBarcode2DBase &operator=(const TbcBarcode2DBase &) = delete;

    // The overridable operations, in the order every encoder shares.
    virtual void SetShowText(bool value);
    virtual void SetRotation(int degrees);
    // Stores the text when it differs; encoders override it to store and re-encode.
    virtual void SetText(const QString &text);
    virtual void SetZoom(double zoom);
    virtual void SetFontScaled(bool value);
    virtual void SetFont(const QFont &font);
    virtual void SetColor(const QColor &color);
    virtual void SetColorBar(const QColor &color);
    // Symbol size in pixels: modules x pixels per module + both quiet zones (+ the text
    // line's height when it is shown).
    virtual int GetWidth() const;
    virtual int GetHeight() const;
    // Copies the drawing settings and the text (not the image: the encoder that receives
    // a text re-encodes it).
    virtual void Assign(const TbcBarcode2DBase &source);
    // Height of the text line: with h the font's pixel height, h + h / 4.
    virtual int GetFooterHeight() const;
    // Draws the symbol with its top-left pixel at (x, y), scaled by sx, sy and the zoom.
    // Scales below 1 go through a work image drawn at full size and then shrunk.
    virtual void Draw2DBarcode(QPainter &canvas, double sx, double sy, int x, int y) const;

    // Writes the symbol as an enhanced metafile: 50 x 50 logical units per module, one
    // blue filled ellipse per dark module. Throws EAppError when the file cannot be
    // written.
    void CreateMetaFile(const QString &fileName) const;

    const QByteArray &Image() const { return FImage; }
    int ModuleColumns() const { return FWidth; }
    int ModuleRows() const { return FHeight; }
    int PixelWidth() const { return FPixelWidth; }
    int PixelHeight() const { return FPixelHeight; }
    bool ShowText() const { return FShowText; }
    int Rotation() const { return FRotation; }
    const QString &Text() const { return FText; }
    double Zoom() const { return FZoom; }
    bool FontScaled() const { return FFontScaled; }
    const QFont &Font() const { return FFont; }
    QColor Color() const { return FColor; }
    QColor ColorBar() const { return FColorBar; }
    // Why the symbol cannot be drawn: the refusal of the last encoding (kept with the last
    // good symbol), else a module size that would draw nothing (a PDF417 module width or
    // row height of 0 or less, which the encoder uses as given); none when it can.
    TBarcodeRefusal Refusal() const;
    // Sets the encoding's refusal; the encoders clear it with a successful encoding.
    void SetRefusal(const TBarcodeRefusal &refusal) { FRefusal = refusal; }
    // The refusal as the user reads it in the language chosen now; empty when there is none.
    QString ErrorText() const { return RefusalText(Refusal()); }
    int QuietZone() const { return FQuietZone; }
    // Margin in pixels around the modules, written directly (nothing is re-encoded).
    void SetQuietZone(int pixels) { FQuietZone = pixels; }
    // Model-to-pixel rounding: nearest integer, halves to the even neighbour.
    static int RoundPixel(double value);

    // Bytes per packed row: (columns + 7) / 8.
    int RowBytes() const { return (FWidth + 7) / 8; }
    // The module at (row, column) is dark; false outside the symbol.
    bool IsDark(int row, int column) const;

protected:
    // Draws the text line beside a symbol of W x H pixels whose top-left is (x, y) and
    // returns the line's depth.
    int DrawTextLine(QPainter &canvas, double sy, int x, int y, int W, int H) const;

    // Stores a finished symbol: `packed` holds `height` rows of (width + 7) / 8 bytes each,
    // most significant bit leftmost, set bit dark, padding bits clear.
    void SetImage(int width, int height, QByteArray packed);
    // Stores a finished symbol from a row-major matrix of width x height modules, one byte
    // per module, non-zero meaning dark.
    void SetImageFromMatrix(int width, int height, const std::vector<std::uint8_t> &modules);
    void SetImageFromMatrix(int width, int height, const std::uint8_t *modules);
    // The packed form of a row-major module matrix (non-zero = dark).
    static QByteArray PackModules(int width, int height, const std::uint8_t *modules);

    QByteArray FImage;
    int FHeight = 0;
    int FWidth = 0;
    int FPixelWidth = 2;
    int FPixelHeight = 2;
    bool FShowText = true;
    int FRotation = 0;
    QString FText;
    double FZoom = 1.0;
    bool FFontScaled = true;
    QFont FFont;
    QColor FColor;
    QColor FColorBar;
    TBarcodeRefusal FRefusal; // of the last encoding
    int FQuietZone = 0;
};
