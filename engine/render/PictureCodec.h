#pragma once
// The pictures a picture item keeps: the file's own bytes (never re-encoded, so a picture
// saves exactly as it was loaded; Qt could not write GIF anyway) and what they decode to.
// JPEG, PNG, GIF and BMP decode through Qt's image readers; an enhanced metafile is turned
// into SVG by libemf2svg and drawn by QtSvg. The content decides the decoder wherever its
// first bytes identify it, so a file under a wrong extension still shows; the stored file
// type only decides for content that carries no signature.
#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include "engine/render/SvgDrawing.h"

enum class TPictureFormat { Unknown, Jpeg, Png, Gif, Bmp, Emf, Svg };

// What the first bytes say: JPEG FF D8, PNG 89 50, "GIF8", "BM", an EMF header record
// ([MS-EMF] 2.3.4.2: type 1 and the signature " EMF" at offset 40), or XML text whose
// first element is svg. Unknown otherwise.
TPictureFormat SniffPictureFormat(QByteArrayView bytes);
// The decoder a stored file type names: "jpg" and "jpeg" JPEG, "png", "gif", "emf", "svg";
// any other type, the empty one included, a Windows bitmap.
TPictureFormat FormatOfFileType(const QString &fileType);
// The file type to store for a picture of `format` that came with `fileType`: the given
// type when it already names that decoder, else the format's usual extension.
QString FileTypeForFormat(TPictureFormat format, const QString &fileType);

// An enhanced metafile as SVG text; empty when the bytes are no well-formed metafile (every
// record must lie inside the data, and the end record must come) or the converter fails.
QString EmfToSvg(const QByteArray &emf);

// A raster picture or a metafile with its original bytes.
class TPicture {
public:
    // Decodes a picture of one of the stored formats (anything but SVG). When decoding
    // fails the picture shows nothing but keeps the bytes, so a picture this program cannot
    // read is still saved back unchanged.
    bool LoadFromBytes(const QByteArray &bytes, const QString &fileType);
    // As LoadFromBytes, but a raster format outside the stored ones that Qt reads (TIFF,
    // WebP ...) is taken as PNG, since only the stored formats can be read back. Changes
    // nothing and returns false when the bytes do not decode.
    bool LoadFromFileBytes(const QByteArray &bytes, const QString &fileType);
    void Clear();

    const QByteArray &Bytes() const { return FBytes; }
    TPictureFormat Format() const { return FFormat; }
    // Nothing to show (no bytes, or bytes that did not decode).
    bool IsEmpty() const { return FFormat == TPictureFormat::Unknown; }
    // Pixel size of a raster picture, the metafile's own size.
    QSizeF Size() const;

    // Draws the picture stretched over `target`, pixel for pixel (no smoothing).
    void Draw(QPainter &painter, const QRectF &target) const;

private:
    QByteArray FBytes;
    TPictureFormat FFormat = TPictureFormat::Unknown;
    QImage FImage;
    TSvgDrawing FMeta;
};
