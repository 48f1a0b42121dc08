/*
 * Finds an embedded sound by name among the resources under :/wave, comparing without regard to
 * case, and plays it through one effect made on first use.
 */
#include "designer/base/Sound.h"

#include "designer/base/Resources.h"

#include <QCoreApplication>
#include <QDir>
#include <QSoundEffect>
#include <QUrl>

QString WaveResourcePath(const QString &name)
{
    // The resources must be registered before their directory can be listed.
    InitBaseResources();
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
    // The effect is owned by the application object, so without one nothing is played.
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
