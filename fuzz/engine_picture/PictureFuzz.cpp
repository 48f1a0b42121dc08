// Any bytes as a picture file: the first byte picks the stored file type, the rest are the
// file. Decoding never fails loudly, the picture keeps the bytes it was given, and whatever
// decodes can be drawn. Held in a small room (which takes a PNG through the row-by-row reader
// and a JPEG through its reduced scales) a picture comes no larger than the room. The same
// bytes also go to the SVG reader.
#include <QImage>
#include <QPainter>
#include <cstdint>
#include <cstdlib>

#include "engine/render/PictureCodec.h"
#include "engine/render/SvgDrawing.h"
#include "fuzz/support/FuzzApp.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    StartFuzzApp(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    static const char *const kTypes[] = {"jpg", "png", "gif", "bmp", "emf", "", "svg", "tif"};
    const QString type = QLatin1String(kTypes[data[0] % std::size(kTypes)]);
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), static_cast<qsizetype>(size - 1));

    QImage canvas(24, 24, QImage::Format_ARGB32);
    canvas.fill(Qt::white);
    TPicture picture;
    picture.LoadFromBytes(bytes, type);
    if (picture.Bytes() != bytes)
        std::abort(); // the bytes are kept whatever they hold
    if (!picture.IsEmpty()) {
        QPainter painter(&canvas);
        picture.Draw(painter, QRectF(0, 0, 24, 24));
    }
    constexpr int kRoom = 8;
    TPicture held;
    if (held.LoadFromBytes(bytes, type, QSize(kRoom, kRoom)) && held.Format() != TPictureFormat::Emf) {
        if (held.HeldSize().width() > kRoom || held.HeldSize().height() > kRoom)
            std::abort();
        QPainter painter(&canvas);
        held.Draw(painter, QRectF(0, 0, 24, 24));
    }
    TPicture fromFile;
    if (fromFile.LoadFromFileBytes(bytes, type) && fromFile.IsEmpty())
        std::abort(); // a file that loads shows something
    TSvgDrawing svg;
    if (svg.SetBytes(bytes)) {
        QPainter painter(&canvas);
        svg.Draw(painter, QRectF(0, 0, 24, 24));
    }
    return 0;
}
