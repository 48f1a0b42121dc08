#include "engine/render/PdfSource.h"

#include "engine/foundation/EngineTexts.h"

#include <QPainter>
#include <cmath>
#include <poppler-qt6.h>

namespace {

// Poppler reports every syntax problem of a damaged file on its own debug channel; the
// reason that matters reaches the caller through Open's error instead.
void QuietPoppler()
{
    static const bool quiet = [] {
        Poppler::setDebugErrorFunction([](const QString &, const QVariant &) {}, QVariant());
        return true;
    }();
    (void)quiet;
}

bool UsablePageSize(QSizeF size)
{
    return std::isfinite(size.width()) && std::isfinite(size.height()) && size.width() > 0 && size.height() > 0;
}

} // namespace

TPdfSource::TPdfSource() = default;

TPdfSource::~TPdfSource()
{
    Close();
}

bool TPdfSource::Open(const QByteArray &bytes, QString *error)
{
    Close();
    QuietPoppler();
    auto fail = [error](QString TEngineTexts::*reason) {
        if (error)
            *error = TEngineTexts::Current().*reason;
        return false;
    };
    std::unique_ptr<Poppler::Document> doc = Poppler::Document::loadFromData(bytes);
    if (!doc)
        return fail(&TEngineTexts::sMsgPdfUnreadable);
    if (doc->isLocked())
        return fail(&TEngineTexts::sMsgPdfProtected);
    if (doc->numPages() < 1)
        return fail(&TEngineTexts::sMsgPdfNoPage);
    // The page count is the file's own claim; the page itself exists only when the page
    // tree leads to it (no loop, no dead reference).
    std::unique_ptr<Poppler::Page> page = doc->page(0);
    if (!page)
        return fail(&TEngineTexts::sMsgPdfPageNotFound);
    if (!UsablePageSize(page->pageSizeF()))
        return fail(&TEngineTexts::sMsgPdfPageNoSize);
    // Smoothed edges, as a PDF viewer shows them; the paper stays transparent so the item
    // decides what shows through.
    doc->setRenderHint(Poppler::Document::Antialiasing);
    doc->setRenderHint(Poppler::Document::TextAntialiasing);
    doc->setRenderHint(Poppler::Document::IgnorePaperColor);
    FDoc = std::move(doc);
    FPage = std::move(page);
    return true;
}

void TPdfSource::Close()
{
    FPage.reset();
    FDoc.reset();
}

bool TPdfSource::IsOpen() const
{
    return FPage != nullptr;
}

QSizeF TPdfSource::PageSize() const
{
    return FPage ? FPage->pageSizeF() : QSizeF();
}

QImage TPdfSource::RenderPage(QSize size) const
{
    if (!FPage || size.isEmpty())
        return {};
    // One resolution per axis stretches the page over the image; asking for exactly the
    // image's pixels keeps the library's own rounding of the page size out of it.
    const QSizeF points = FPage->pageSizeF();
    const double xres = size.width() * 72.0 / points.width();
    const double yres = size.height() * 72.0 / points.height();
    QImage page = FPage->renderToImage(xres, yres, 0, 0, size.width(), size.height());
    if (page.isNull() || page.size() == size)
        return page;
    // A page the library renders a pixel short still fills the image.
    QImage fitted(size, QImage::Format_ARGB32_Premultiplied);
    fitted.fill(Qt::transparent);
    QPainter painter(&fitted);
    painter.drawImage(QRect(QPoint(0, 0), size), page);
    return fitted;
}

void TPdfSource::Swap(TPdfSource &other) noexcept
{
    std::swap(FDoc, other.FDoc);
    std::swap(FPage, other.FPage);
}
