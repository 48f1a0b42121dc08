#pragma once
// The drawable object through which a two-dimensional barcode item and its property frame
// use the encoders: it owns one encoder (PDF417, Data Matrix or QR) and the property
// holder bound to it, forwards the common settings, sizes itself from the symbol and
// draws the symbol, or the encoder's error message in its place.
#include "barcode/refusal/BarcodeRefusal.h"
#include "barcode/view/BarcodeProperties.h"

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>
#include <memory>

class QPainter;
class TbcBarcode2DBase;

// Stored by ordinal in label files.
enum TbcBarcode2DType : int {
    bcCodePDF417 = 0,
    bcCodeDataMatrix = 1,
    bcCodeQR = 2,
};

class TbcBarcode2DView {
public:
    // A PDF417 view of the encoder's default text, sized 0 x 0 until drawn.
    TbcBarcode2DView();
    ~TbcBarcode2DView();
    TbcBarcode2DView(const TbcBarcode2DView &) = delete;
    TbcBarcode2DView &operator=(const TbcBarcode2DView &) = delete;

    TbcBarcode2DType BarType() const { return FBarType; }
    // A new symbology replaces the encoder and the holder, and with them every setting
    // given before; the current value or an ordinal outside the type changes nothing.
    void SetBarType(int value);
    // The holder of the current symbology (a TbcPDF417Properties, TbcDataMatrixProperties
    // or TbcQRProperties); it is replaced by the next symbology switch.
    TbcBarcode2DProperties *BarProperties() const { return FProp.get(); }
    TbcBarcode2DBase *Barcode2DBaseObj() const { return FBarCode.get(); }

    QString Text() const;
    void SetText(const QString &text);
    bool ShowText() const;
    void SetShowText(bool value);
    int Rotation() const;
    void SetRotation(int degrees);
    double Zoom() const;
    void SetZoom(double zoom);
    bool FontScaled() const;
    void SetFontScaled(bool value);
    // Why the symbol cannot be drawn, and that reason in the language chosen now.
    TBarcodeRefusal Refusal() const;
    QString ErrorText() const;
    void SetRefusal(const TBarcodeRefusal &refusal);
    // The encoder's margin in pixels.
    int QuietZone() const;
    void SetQuietZone(int pixels);

    const QFont &Font() const { return FFont; }
    void SetFont(const QFont &font) { FFont = font; }
    // An invalid colour means none: the symbol's text line then has a white background.
    QColor Color() const { return FColor; }
    void SetColor(const QColor &color) { FColor = color; }

    // Size in pixels, as the last drawing or bounds query left it.
    double Width() const { return FWidth; }
    double Height() const { return FHeight; }

    // Draws the symbol (or the error message) with its top-left at (ox, oy), scaled.
    void Draw(QPainter &canvas, double sx, double sy, int ox, int oy);
    // The view's box in pixels at scale 1: the symbol's size, exchanged at 90 and 270
    // degrees, times the zoom.
    QRectF GetRealBounds();

    // 0-44 -> 0, 45-135 -> 90, 136-224 -> 180, 225-315 -> 270, anything else -> 0.
    static int SnapRotation(double degrees);

private:
    // Snaps the rotation, hands font and colour to the encoder and sets the view's size.
    void Layout();
    void CreateEncoder(TbcBarcode2DType type);

    std::unique_ptr<TbcBarcode2DBase> FBarCode;
    TbcBarcode2DType FBarType = bcCodePDF417;
    std::unique_ptr<TbcBarcode2DProperties> FProp;
    QFont FFont;
    QColor FColor; // invalid: none
    double FWidth = 0;
    double FHeight = 0;
};
