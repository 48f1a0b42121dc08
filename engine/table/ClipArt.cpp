/*
 * Loads the compiled-in clip-art lists once, on the first request, from resource folders numbered
 * 01 to kClipArtListCount, and hands out references to those cached lists.
 */
#include "engine/table/ClipArt.h"

#include <QDir>
#include <QFile>
#include <array>

namespace {

QList<TSvgIcon> ReadList(int number)
{
    // Two digits with a leading zero, so list 3 reads ":/clipart/03".
    const QString folder = QStringLiteral(":/clipart/%1").arg(number, 2, 10, QLatin1Char('0'));
    QList<TSvgIcon> icons;
    const QStringList files = QDir(folder).entryList({QStringLiteral("*.svg")}, QDir::Files, QDir::Name);
    for (const QString &file : files) {
        QFile svg(folder + QLatin1Char('/') + file);
        // A file that does not open is skipped; the name drops ".svg".
        if (svg.open(QIODevice::ReadOnly))
            icons.push_back({file.chopped(4), QString::fromUtf8(svg.readAll())});
    }
    return icons;
}

} // namespace

const QList<TSvgIcon> &SVGIconImageList(int number)
{
    // The resources of a static library register only when asked.
    static const std::array<QList<TSvgIcon>, kClipArtListCount> lists = [] {
        Q_INIT_RESOURCE(clipart);
        std::array<QList<TSvgIcon>, kClipArtListCount> all;
        for (int i = 0; i < kClipArtListCount; ++i)
            all[std::size_t(i)] = ReadList(i + 1);
        return all;
    }();
    static const QList<TSvgIcon> none;
    // Both lists are static, so the reference stays valid.
    return number >= 1 && number <= kClipArtListCount ? lists[std::size_t(number - 1)] : none;
}
