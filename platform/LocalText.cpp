/*
 * Keeps the single installed text lookup in an atomic pointer, so any thread can read it while the
 * language object installs it. It also joins message pieces, putting a blank between them only
 * where the scripts on either side call for one.
 */
#include "platform/LocalText.h"

#include <atomic>

namespace {

std::atomic<TTextLookup> gLookup{nullptr};

} // namespace

void InstallTextLookup(TTextLookup lookup)
{
    gLookup.store(lookup);
}

QString LocalText(QLatin1StringView section, QLatin1StringView key, const QString &Default)
{
    const TTextLookup lookup = gLookup.load();
    return lookup ? lookup(section, key, Default) : Default;
}

QString JoinedWords(const QStringList &pieces)
{
    QString joined;
    for (const QString &piece : pieces) {
        if (piece.isEmpty())
            continue;
        if (!joined.isEmpty()) {
            const QChar::Script left = joined.back().script();
            const QChar::Script right = piece.front().script();
            // Example: "文件" followed by "a.txt" joins without a blank because the left side is
            // Han, and "file" followed by "가" joins without one because the piece starts in
            // Hangul.
            if (left != QChar::Script_Han && right != QChar::Script_Han && right != QChar::Script_Hangul &&
                !joined.back().isSpace() && !piece.front().isSpace())
                joined += QLatin1Char(' ');
        }
        joined += piece;
    }
    return joined;
}
