#pragma once
// TbcBarcode: turns a text and a symbology into a pattern of bars and spaces, measures it
// and draws it, turned by any angle, into a rectangle of a QPainter. It never draws text;
// the barcode item reads TextReal and lays out the human-readable line itself.
//
// The pattern string has one character per element: "0".."3" are spaces and "5".."8" full
// bars of width class 0..3; "A".."D" are bars of two fifths of the height standing on the
// bottom edge. Nothing is cached: every call that needs the pattern rebuilds it from Text,
// and every encoder leaves Text in a form that rebuilds to the same pattern.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "barcode/linear/BarcodeTypes.h"
#include "barcode/refusal/BarcodeRefusal.h"

class QPainter;

// Whether `canvas` records shapes (a printer or a PDF) rather than pixels. Symbols go to
// such painters as filled rectangles: a stretched image would be compressed into every
// page, and a vector bar stays sharp at any printer resolution.
bool IsVectorPainter(const QPainter &canvas);

// Draws the black pixels of a black-and-white `image` as rectangles placed where
// drawImage(target, image) without smoothing would put them, every edge on a whole device
// pixel, all in one call so that a vector device fills them as one path. Horizontal runs of
// black pixels become one rectangle, and equal runs on neighbouring rows grow it downwards, so
// a bar or a module costs one rectangle. Returns false, drawing nothing, when the image holds
// any other colour (anti-aliased text, coloured bars): the caller then draws the image.
bool FillBlackPixels(QPainter &canvas, const QRectF &target, const QImage &image);

// A black-and-white picture given as cells rather than pixels: a source image of Width x
// Height pixels, white but for the dark cells of a grid whose column c covers the pixels
// Xs[c] to Xs[c + 1] and whose row r covers Ys[r] to Ys[r + 1] (edges strictly ascending,
// inside the image). A symbol's modules are such cells, and walking them instead of the
// pixels of their drawing saves drawing and scanning an image per label.
struct TDarkCells {
    int Width = 0;
    int Height = 0;
    std::vector<int> Xs;
    std::vector<int> Ys;
    std::vector<std::uint8_t> Dark; // row after row, non-zero for a dark cell
    bool IsDark(int row, int column) const { return Dark[size_t(row) * (Xs.size() - 1) + size_t(column)] != 0; }
};

// Draws the dark cells exactly as FillBlackPixels draws the pixels of the picture they make.
void FillDarkCells(QPainter &canvas, const QRectF &target, const TDarkCells &cells);

class TbcBarcode {
public:
    TbcBarcode();

    // Copies the settings of another engine; the font and TextReal stay this engine's own.
    void Assign(const TbcBarcode &source);

    // The pattern string of Text under Typ. Sets TextReal, may rewrite Text and clamp Ratio.
    // Throws EBarcodeError with the reason the text is refused. The reference stays valid until the next call on this
    // engine.
    const std::string &MakeData();
    // The natural width in pixels (the sum of the element widths); rebuilds the pattern.
    int GetWidth();
    // Draws the symbol so that it fills `rect` of `canvas`. With `showText` a band for a text
    // line is kept free of bars. Throws EBarcodeError before anything is drawn.
    void DrawBarcode(QPainter &canvas, const QRect &rect, bool showText = false);
    // The work image DrawBarcode stretches into `rect`: the symbol at its natural width, with
    // the aspect ratio of `rect`. A null image when `rect` has no length along the symbol.
    QImage RenderWorkImage(const QRect &rect, bool showText = false);

    // Whether `text` encodes under `typ`, running the symbology's own encoder without
    // drawing; `refusal` receives the reason MakeData would raise, and `naturalWidth` the
    // width GetWidth would give at the default module widths (Modul 1, Ratio 2, which the
    // barcode item draws with), so a narrowest element is one of its pixels. Item content
    // checks use it.
    static bool CanEncode(TbcBarcodeType typ, std::string_view text, bool checkSum = true,
                          TbcCheckSumMethod method = csmModulo10, TBarcodeRefusal *refusal = nullptr,
                          int *naturalWidth = nullptr);

    // Width and kind of one pattern character; throws for a character outside the alphabet.
    struct TBarProps {
        int Width;
        bool IsBar;
        bool IsHalf;
    };
    TBarProps OneBarProps(char c) const;
    // Clamps Ratio by Typ and derives the four element widths.
    void MakeModules();
    // Text left-padded with "0" to n characters (a longer Text comes back whole).
    std::string SetLen(size_t n) const;
    std::string DoCheckSumming(std::string_view text) const;

    // Properties: plain reads and writes of the fields; setting one builds nothing.
    const std::string &Text() const { return FText; }
    void SetText(std::string_view text) { FText.assign(text); }
    int Modul() const { return FModul; }
    void SetModul(int modul) { FModul = modul; }
    double Ratio() const { return FRatio; }
    void SetRatio(double ratio) { FRatio = ratio; }
    TbcBarcodeType Typ() const { return FTyp; }
    void SetTyp(TbcBarcodeType typ) { FTyp = typ; }
    bool Checksum() const { return FCheckSum; }
    void SetChecksum(bool on) { FCheckSum = on; }
    TbcCheckSumMethod CheckSumMethod() const { return FCheckSumMethod; }
    void SetCheckSumMethod(TbcCheckSumMethod method) { FCheckSumMethod = method; }
    double Angle() const { return FAngle; }
    void SetAngle(double degrees) { FAngle = degrees; }
    int Width() { return GetWidth(); }
    int Height() const { return FHeight; }
    void SetHeight(int height) { FHeight = height; }
    int Left() const { return FLeft; }
    int Top() const { return FTop; }
    QColor Color() const { return FColor; }
    void SetColor(const QColor &color) { FColor = color; }
    QColor ColorBar() const { return FColorBar; }
    void SetColorBar(const QColor &color) { FColorBar = color; }
    const QFont &Font() const { return FFont; }
    void SetFont(const QFont &font) { FFont = font; }
    const std::string &TextReal() const { return FTextReal; }
    const std::array<int8_t, 4> &Modules() const { return modules; }

private:
    // The size of the work image for `rect` and a pattern `width` wide, FHeight, FLeft and
    // FTop set for DoLines; empty when nothing is drawn.
    QSize LayOutWork(const QRect &rect, bool showText, int width);
    // The bars DoLines would paint into a work image of `size`, as cells, for an upright
    // black-on-white symbol of full-height bars; none for anything else.
    std::optional<TDarkCells> UprightCells(std::string_view pattern, const QSize &size) const;
    // The work image of `size` with the bars of `pattern` (`width` wide) painted by DoLines.
    QImage PaintWork(std::string_view pattern, int width, const QSize &size) const;
    int PatternWidth(std::string_view pattern) const;
    int FontPixelHeight() const;
    void DoLines(std::string_view pattern, int width, QPainter &canvas) const;

    double FAngle = 0.0;
    QColor FColor = QColor(255, 255, 255);
    QColor FColorBar = QColor(0, 0, 0);
    bool FCheckSum = false;
    TbcCheckSumMethod FCheckSumMethod = csmModulo10;
    int FHeight = 0;
    int FLeft = 0;
    int FTop = 0;
    int FModul = 1;
    double FRatio = 2.0;
    std::string FText;
    TbcBarcodeType FTyp = bcCodeEAN13;
    QFont FFont;
    std::array<int8_t, 4> modules{1, 2, 3, 4};
    std::string FTextReal;

    // Reused buffers, so that rebuilding the pattern allocates nothing once warmed up.
    std::string FPattern;
    std::string FScratch;
    std::string FScratch2;
};
