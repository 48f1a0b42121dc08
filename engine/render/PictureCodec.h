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
#include <QSize>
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

// Why a picture was not taken, with the size its header claims.
struct TPictureRefusal {
    enum class TReason { None, Unreadable, TooLarge, ClaimsMore };
    TReason Reason = TReason::None;
    QSize Size;
    // The message for a picture refused for its size (TooLarge, ClaimsMore) read from
    // `fileName`, in the chosen language, naming its width and height; empty otherwise.
    QString Message(const QString &fileName) const;
};

// A raster picture or a metafile with its original bytes. A raster picture larger than the
// room it is wanted for is held at the room's size, not at its own (RasterDecode.h): the
// bytes stay whole, so it saves as it came and can be decoded finer when more is wanted.
class TPicture {
public:
    // Decodes a picture of one of the stored formats (anything but SVG). When decoding
    // fails the picture shows nothing but keeps the bytes, so a picture this program cannot
    // read is still saved back unchanged. `room` is the most pixels across and down worth
    // holding; an empty room holds the picture at its own size.
    bool LoadFromBytes(const QByteArray &bytes, const QString &fileType, QSize room = {});
    // As LoadFromBytes, but a raster format outside the stored ones that Qt reads (TIFF,
    // WebP ...) is taken as PNG, since only the stored formats can be read back. Changes
    // nothing and returns false when the bytes do not decode; `why` then tells why.
    bool LoadFromFileBytes(const QByteArray &bytes, const QString &fileType, QSize room = {},
                           TPictureRefusal *why = nullptr);
    void Clear();
    // Decodes the bytes again, finer, when drawing at `pixels` wants more than the held
    // picture has and the picture itself has more.
    void HoldAtLeast(QSize pixels);

    const QByteArray &Bytes() const { return FBytes; }
    TPictureFormat Format() const { return FFormat; }
    // Nothing to show (no bytes, or bytes that did not decode).
    bool IsEmpty() const { return FFormat == TPictureFormat::Unknown; }
    // Pixel size of a raster picture (its own, however it is held), the metafile's own size.
    QSizeF Size() const;
    // The pixels a raster picture is held at; empty for a metafile.
    QSize HeldSize() const { return FImage.size(); }
    // Why the last LoadFromBytes did not decode.
    const TPictureRefusal &Refusal() const { return FRefusal; }

    // Draws the picture stretched over `target`, pixel for pixel (no smoothing).
    void Draw(QPainter &painter, const QRectF &target) const;

private:
    QByteArray FBytes;
    TPictureFormat FFormat = TPictureFormat::Unknown;
    QImage FImage;
    QSize FSize; // a raster picture's own size
    TSvgDrawing FMeta;
    TPictureRefusal FRefusal;
};
