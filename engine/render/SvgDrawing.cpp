/*
 * Keeps an SVG drawing as text and checks it by loading it into a throwaway renderer: SetText
 * records whether it loads and its natural size, Draw loads the stored text again for each paint,
 * and SetBytes decodes file bytes to text first.
 */
#include "engine/render/SvgDrawing.h"

#include <QSvgRenderer>
#include <QXmlStreamReader>

#include "engine/foundation/XmlNode.h"

namespace {

// The renderer reads the text itself, not bytes, so an encoding named in the XML
// declaration cannot garble what was already decoded.
bool LoadRenderer(QSvgRenderer &renderer, const QString &text)
{
    QXmlStreamReader reader(text);
    return renderer.load(&reader) && renderer.isValid();
}

} // namespace

bool TSvgDrawing::SetText(const QString &text)
{
    FText = text;
    // Cleared before any check, so empty or rejected text leaves an invalid drawing of no size.
    FValid = false;
    FSize = QSizeF();
    if (text.isEmpty())
        return false;
    QSvgRenderer renderer;
    if (!LoadRenderer(renderer, text))
        return false;
    FValid = true;
    FSize = renderer.defaultSize();
    if (FSize.isEmpty())
        FSize = renderer.viewBoxF().size();
    return true;
}

QString TSvgDrawing::TextOfBytes(const QByteArray &bytes)
{
    QString error;
    const QByteArray utf8 = XmlBytesToUtf8(bytes, &error);
    // When the encoding conversion reports an error, the raw bytes are read as UTF-8 instead.
    return QString::fromUtf8(error.isEmpty() ? utf8 : bytes);
}

bool TSvgDrawing::SetBytes(const QByteArray &bytes)
{
    return SetText(TextOfBytes(bytes));
}

void TSvgDrawing::Clear()
{
    FText.clear();
    FValid = false;
    FSize = QSizeF();
}

void TSvgDrawing::Draw(QPainter &painter, const QRectF &target) const
{
    if (!FValid)
        return;
    QSvgRenderer renderer;
    if (!LoadRenderer(renderer, FText))
        return;
    renderer.setAspectRatioMode(Qt::IgnoreAspectRatio);
    renderer.render(&painter, target);
}
