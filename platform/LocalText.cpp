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
