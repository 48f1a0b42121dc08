#include "app/manual/ManualPdf.h"

#include <QFile>
#include <QImage>
#include <QPageLayout>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QUrl>
#include <algorithm>
#include <vector>

#include "platform/AppError.h"

namespace {

bool IsFence(const QString &line)
{
    const QString trimmed = line.trimmed();
    return trimmed.startsWith(QLatin1String("```")) || trimmed.startsWith(QLatin1String("~~~"));
}

bool IsLevelTwoHeading(const QString &line)
{
    return line.startsWith(QLatin1String("## "));
}

// The text width of an A4 page with the margins below, in the document's layout units (the
// 96-per-inch pixels QTextDocument lays out in before printing scales them).
constexpr double kMarginMm = 20;
constexpr double kTextWidthPx = (210 - 2 * kMarginMm) / 25.4 * 96;

// Every picture no wider than the text, its proportions kept. The document reads the pictures
// itself (relative to its base URL); their natural size is known only once they are loaded.
void FitPictures(QTextDocument &document)
{
    struct TPicture {
        int Position, Length;
        QTextImageFormat Format;
    };
    std::vector<TPicture> pictures;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().isImageFormat())
                pictures.push_back({fragment.position(), fragment.length(), fragment.charFormat().toImageFormat()});
        }
    }
    for (TPicture &picture : pictures) {
        const QUrl url = document.baseUrl().resolved(QUrl(picture.Format.name()));
        const QVariant resource = document.resource(QTextDocument::ImageResource, url);
        // A picture read from a file comes back as its bytes, one added in code as an image.
        const QImage image = resource.typeId() == QMetaType::QByteArray ? QImage::fromData(resource.toByteArray())
                                                                        : resource.value<QImage>();
        if (image.isNull())
            throw EAppError(QStringLiteral("The manual's picture %1 cannot be read").arg(picture.Format.name()));
        const double width = std::min<double>(image.width(), kTextWidthPx);
        // Printing works on a copy of the document that resolves names against the working
        // folder, not the base URL: the picture is named by its full path.
        picture.Format.setName(url.isLocalFile() ? url.toLocalFile() : url.toString());
        picture.Format.setWidth(width);
        picture.Format.setHeight(width * image.height() / image.width());
        QTextCursor cursor(&document);
        cursor.setPosition(picture.Position);
        cursor.setPosition(picture.Position + picture.Length, QTextCursor::KeepAnchor);
        cursor.setCharFormat(picture.Format);
    }
}

} // namespace

QString GuideSection(const QString &markdown, const QString &heading)
{
    const QStringList lines = markdown.split(QLatin1Char('\n'));
    QStringList section;
    bool inside = false, fenced = false;
    for (const QString &line : lines) {
        const QString bare = line.endsWith(QLatin1Char('\r')) ? line.chopped(1) : line;
        if (IsFence(bare))
            fenced = !fenced;
        else if (!fenced && IsLevelTwoHeading(bare)) {
            if (inside)
                break;
            inside = bare.mid(3).trimmed() == heading;
        }
        if (inside)
            section << bare;
    }
    return section.join(QLatin1Char('\n'));
}

void WriteManualPdf(const QString &markdown, const QString &baseFolder, const QString &title,
                    const QStringList &outputs)
{
    QTextDocument document;
    document.setBaseUrl(QUrl::fromLocalFile(baseFolder + QLatin1Char('/')));
    document.setMarkdown(markdown);
    document.setMetaInformation(QTextDocument::DocumentTitle, title);
    FitPictures(document);
    if (outputs.isEmpty())
        return;
    const QString &first = outputs.first();
    {
        QPdfWriter writer(first);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Brindomex"));
        writer.setResolution(300);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter);
        document.print(&writer);
    }
    if (QFile(first).size() == 0)
        throw EAppError(QStringLiteral("The manual %1 cannot be written").arg(first));
    // The same file under every name, not a second rendering with its own date stamp.
    for (const QString &path : outputs.mid(1)) {
        QFile::remove(path);
        if (!QFile::copy(first, path))
            throw EAppError(QStringLiteral("The manual %1 cannot be written").arg(path));
    }
}
