#pragma once
// The picture item: a raster picture or metafile (JPEG, PNG, GIF, BMP, EMF) or an SVG
// drawing kept inside the label document, turned by quarter turns, optionally black and
// white, and optionally replaced at print time by the file a document parameter names.
//
// In a label file a picture is its packed picture text: the file's bytes as one zlib stream
// in Base64 lines (an empty picture packs to the text of an empty stream); an SVG drawing
// is its source text. The picture's own bytes are kept, so a picture saves exactly as it
// came. The file type follows the content: a JPEG named ".png" loads, shows, and is stored
// as "jpg", so the file reads back in any program that decodes by the stored type.
#include <QString>
#include <memory>

#include "engine/items/LabelBitmapItem.h"
#include "engine/render/BitmapTransform.h"
#include "engine/render/PictureCodec.h"
#include "engine/render/SvgDrawing.h"

// The packed picture text of the picture's bytes.
QString PictureToBase64(const TPicture &picture);
// Sets the picture from packed picture text, decoding by the content or else the file type,
// held within `room` (TPicture::LoadFromBytes). Text that does not decode or inflate gives an
// empty picture; bytes that inflate but do not decode are kept (the picture shows nothing
// and saves them back unchanged).
void PictureFromBase64(TPicture &picture, const QString &text, const QString &fileType, QSize room = {});
QString SvgToText(const TSvgDrawing &svg);
// Sets the drawing from an SVG's text as the label file keeps it (KeptValue: the file holds
// the text as one value); true when the renderer accepts it.
bool SvgFromText(TSvgDrawing &svg, const QString &text);

class TLabelPic : public TLabelBitmapItem {
public:
    explicit TLabelPic(TLabelPrint *_Owner);
    ~TLabelPic() override;

    QString ClassName() const override { return QStringLiteral("TLabelPic"); }
    std::unique_ptr<TLabelItem> Copy() const override;

    // Loads a picture file: the content decides the decoder (an SVG drawing, JPEG, PNG,
    // GIF, BMP, EMF, or another raster format Qt reads, which is kept as PNG). True when it
    // loaded; a file that cannot be read or decoded changes nothing, the file type included.
    // A picture refused for its size (more than kMaxPicturePixels, or more than its file
    // holds) sets `why` to the message that names the file and the size.
    bool LoadImageFromFile(const QString &sFileName, QString *why = nullptr);
    // An SVG drawing from its source text (the picture store's pictures); the file type
    // becomes "svg".
    void SetSvgText(const QString &text);

    const TPicture &Picture() const { return img; }
    const TSvgDrawing &Svg() const { return fsvg; }

    // Lower-case extension of the kept picture without the dot; "svg" for an SVG drawing,
    // which is then the source in use, the picture otherwise.
    QString FFileType;

protected:
    QString PayloadElement() const override { return QStringLiteral("Image"); }
    void SaveWithSource(TXmlNode node, const QString &source) const override;
    QString PackedSource() const override;
    bool LoadSource(TXmlNode node, const QString &packed, bool samePacked) override;
    void PrepareSource(QSize pixels) override;
    QSizeF SourceSize() const override;
    void PaintSource(QPainter &painter, const QSize &size) const override;
    bool LoadPathFile(const QString &fileName, QString *why) override;
    // A stored picture refused for its size (a file made elsewhere): named as the designer
    // names a file, the item's name standing for the file's.
    QString SourceRefusal() const override;

private:
    bool IsSvg() const;
    // The most pixels across and down worth holding of a picture: a side as long as the
    // longest of the paper, the label and the item, at twice the document's resolution (a
    // printer finer than the document, a picture turned or stretched over the label). A
    // larger picture is held at that size; without a document, at its own.
    QSize PictureRoom() const;

    TPicture img;
    TSvgDrawing fsvg;
};
