#pragma once
// The program's globals over a fresh data root (settings, language, data module, the
// language files delivered beside it) and a dialog runner that answers as the test says,
// for tests of the main window offscreen.
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <deque>
#include <functional>

#include "designer/base/DialogRunner.h"
#include "designer/base/SlotGuard.h"
#include "engine/foundation/GLang.h"
#include "engine/foundation/GSet.h"
#include "engine/table/DmBar.h"
#include "platform/DataRoot.h"
#include "tests/support/TestSupport.h"

namespace brxtest {

struct TProgramGlobals {
    explicit TProgramGlobals(const QString &name, const QString &language = QStringLiteral("CHINESE"))
        : savedRoot(DataRoot()), root(FreshDir(name))
    {
        SetDataRoot(root);
        QDir().mkpath(root + QStringLiteral("/Language"));
        const QDir delivered(QStringLiteral(BRX_SOURCE_DIR "/resources/language"));
        for (const QString &file : delivered.entryList(QDir::Files))
            QFile::copy(delivered.filePath(file), root + QStringLiteral("/Language/") + file);
        settings = std::make_unique<TGSET>(root + QStringLiteral("/Setting.ini"));
        settings->Language = language;
        settings->WriteSetting();
        gSet = settings.get();
        lang = std::make_unique<TGLang>();
        gLang = lang.get();
        module = std::make_unique<TdmBar>();
        dmBar = module.get();
        module->DataModuleCreate();
    }
    ~TProgramGlobals()
    {
        dmBar = nullptr;
        module.reset();
        gLang = nullptr;
        lang.reset();
        gSet = nullptr;
        settings.reset();
        SetDataRoot(savedRoot);
    }
    QString savedRoot, root;
    std::unique_ptr<TGSET> settings;
    std::unique_ptr<TGLang> lang;
    std::unique_ptr<TdmBar> module;
};

// Answers every modal run and file dialog from scripts; records what it was asked.
struct TScriptedRunner : TDialogRunner {
    // The answer for a dialog; unset: message boxes get their escape answer, others reject.
    std::function<int(QDialog &)> onExec;
    std::deque<QString> openNames, saveNames;
    QStringList shown;   // "box: <text>" or the dialog's class name
    QStringList filters; // the file kinds each file dialog offered
    int Exec(QDialog &dialog) override
    {
        if (auto *box = qobject_cast<QMessageBox *>(&dialog))
            shown << QStringLiteral("box: ") + box->text();
        else
            shown << QString::fromLatin1(dialog.metaObject()->className());
        return onExec ? onExec(dialog) : QDialog::Rejected;
    }
    QString OpenFileName(QWidget *, const QString &, const QString &, const QString &filter) override
    {
        filters << filter;
        return Next(openNames);
    }
    QString SaveFileName(QWidget *, const QString &, const QString &, const QString &filter) override
    {
        filters << filter;
        return Next(saveNames);
    }
    static QString Next(std::deque<QString> &names)
    {
        if (names.empty())
            return {};
        QString name = names.front();
        names.pop_front();
        return name;
    }
};

// Collects what the guarded slots report instead of showing message boxes.
struct TReports {
    QStringList messages;
    TScopedErrorSink sink{[this](const QString &message) { messages << message; }};
};

} // namespace brxtest
