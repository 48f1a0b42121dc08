#pragma once
// The two-dimensional barcode item: a PDF417, Data Matrix or QR symbol of the item's text
// value. It keeps the settings of all three symbologies at once, so switching back and
// forth loses nothing, and draws through its own barcode view: before every drawing the
// view gets the symbology, that symbology's settings, the text and the rotation, draws the
// symbol at its natural pixel size into a work image, and the image is stretched over the
// item's rectangle; a printer gets the modules as rectangles where the stretched image would
// put them, taken from the encoder without the image. The view encodes only a text or a
// setting that changed, so the content check and the drawing of a record, and its copies,
// share one encoding. Sizing gives the rectangle the symbol's proportions in whole millimetres.
#include <QImage>
#include <QString>
#include <memory>

#include "barcode/view/Barcode2D.h"
#include "engine/document/LabelItem.h"

class TLabelBar2D : public TLabelItem {
public:
    // A QR symbol of "1234567890" in a 10 mm square at (10, 10) mm.
    explicit TLabelBar2D(TLabelPrint *_Owner);
    ~TLabelBar2D() override;

    QString ClassName() const override { return QStringLiteral("TLabelBar2D"); }

    // Never raises: a text the encoder refuses, or settings that would leave the symbol
    // empty, show the reason inside the item's rectangle.
    void DrawSelf(QPainter &Canvas, TFixed xOff, TFixed yOff, double zoom, bool IsDrawSelected) override;
    // Printing raises the PDF417 encoder's refusal to the print loop, which checks every
    // record's content first and refuses the run with the reason.
    void PrintSelf(QPainter &Canvas, TFixed xOff, TFixed yOff, double dx, double dy) override;
    void PrintSelf90(QPainter &Canvas, TFixed xOff, TFixed yOff, double dx, double dy) override;
    void PrintSelf180(QPainter &Canvas, TFixed xOff, TFixed yOff, double dx, double dy) override;
    void PrintSelf270(QPainter &Canvas, TFixed xOff, TFixed yOff, double dx, double dy) override;
    std::unique_ptr<TLabelItem> Copy() const override;
    // The end of a mouse sizing drag fits the rectangle to the symbol (AdjustWH).
    void StopSizing() override;
    // Keyboard sizing of one edge; the other side follows the symbol's proportions.
    void SizingRight_d(TFixed X, TFixed Y) override;
    void SizingBottom_d(TFixed X, TFixed Y) override;
    void Save2Node(TXmlNode node) const override;
    // Reads with defaults of its own (a missing "BarcodeType" is PDF417); the view is left
    // alone until the next drawing.
    void Load4Node(TXmlNode node) override;
    // Whether the current symbology encodes the text value with the item's settings into a
    // symbol that is not empty; else `error` gets the reason in the chosen language.
    bool CheckContent(QString *error) const override;

    // Gives the view the settings of the view's current symbology.
    void SetBarProp();
    // Height, width, or the side that must shrink, follow the proportions of the symbol
    // the view last built, in whole millimetres; a symbol without size changes nothing.
    void AdjustHeight();
    void AdjustWidth();
    void AdjustWH();

    // Writes the current symbol as an enhanced metafile (the document's metafile export).
    // A PDF417 item writes nothing and returns false. Raises EAppError with the encoder's
    // message when the text does not encode (so no file ever holds another record's
    // symbol), or when the file cannot be written.
    bool SaveSymbolToMetaFile(const QString &sFile);

    int FRotation = 0;
    TbcBarcode2DType FBarcodeType = bcCodeQR;
    bool FIsCheckField = false;
    int FQREncoding = 4;
    int FQRQuietZone = 0;
    int FQRErrorLevels = 0;
    int FQRPixelSize = 4;
    int FDMPixelSize = 4;
    int FDMSymbolSize = 0;
    int FDMEncoding = 0;
    int FDMCodePage = 1251;
    int FPDFErrorCorrection = 0;
    int FPDFColumns = 0;
    double FPDFAspectRatio = 0.5;
    int FPDFPixelHeight = 8;
    int FPDFCodePage = 437;
    int FPDFPixelWidth = 2;
    int FPDFCompactionMode = 0;
    int FPDFRows = 0;

    // The item's barcode view; the property frame also switches its symbology directly.
    const std::unique_ptr<TbcBarcode2DView> ObjBarcode;

private:
    // Symbology, settings, text value, no text line and the rotation, in that order. A
    // PDF417 failure is raised after the view has been given a fresh encoder, so the next
    // preparation raises again instead of showing the symbol of an earlier text.
    void PrepareView(int degrees) const;
    void PrintTurned(QPainter &Canvas, TFixed xOff, TFixed yOff, double dx, double dy, int turns);
    // Lets the view draw at scale 1 into `image` (resized when needed and cleared to white);
    // false when there is nothing to draw. `fallback` sizes an error message that has no
    // symbol to stand in.
    bool RenderSymbol(QImage &image, const QSize &fallback) const;
    // The natural size of the symbol in pixels, as the view reports it.
    QSizeF NaturalSize() const;

    QImage bit; // work image of the screen drawing, reused
};
