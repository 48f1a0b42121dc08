#include "designer/base/Sound.h"

#include <QCoreApplication>
#include <QDir>
#include <QSoundEffect>
#include <QUrl>

// The sound is compiled into this static library; its resources register only when asked.
static void InitSoundResources()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(resources);
        return true;
    }();
    (void)done;
}

QString WaveResourcePath(const QString &name)
{
    InitSoundResources();
    const QStringList sounds = QDir(QStringLiteral(":/wave")).entryList(QDir::Files);
    for (const QString &sound : sounds) {
        if (sound.compare(name, Qt::CaseInsensitive) == 0)
            return QStringLiteral(":/wave/") + sound;
    }
    return {};
}

void PlayWaveResource(const QString &name)
{
    const QString path = WaveResourcePath(name);
    if (path.isEmpty() || !QCoreApplication::instance())
        return;
    // One effect for the whole run: playing again restarts it, as a second call should.
    static QSoundEffect *effect = nullptr;
    if (!effect) {
        effect = new QSoundEffect(QCoreApplication::instance());
        effect->setSource(QUrl(QStringLiteral("qrc") + path));
    } else if (effect->source() != QUrl(QStringLiteral("qrc") + path)) {
        effect->setSource(QUrl(QStringLiteral("qrc") + path));
    }
    effect->stop();
    effect->play();
}
