#pragma once
// The user-interface texts. Built-in texts are Simplified Chinese; a language file (one per
// language in the folder "Language") replaces them section by section, key by key. TGLang
// keeps the loaded file, the Windows language id of the chosen language and the messages
// several parts of the program share (section "GLang"). Each window applies its own section
// through TLangSection.
//
// Print-server threads raise messages too: LocalText (platform/LocalText.h), which the
// language object serves, and Msg read under a lock, while the main thread loads a file
// and applies it under the same lock.
#include <QObject>
#include <QString>
#include <QStringList>
#include <shared_mutex>

#include "engine/foundation/XmlNode.h"
#include "platform/LocalText.h"

// One section of the loaded language file, or none (every text then keeps its built-in
// default).
class TLangSection {
public:
    TLangSection() = default;
    explicit TLangSection(TXmlNode node) : FNode(node) {}

    bool Exists() const { return !FNode.IsNull(); }
    // The key's text; `Default` when the section or the key is missing. A key that is
    // present but empty gives an empty text.
    QString Text(const QString &key, const QString &Default) const;
    // Replaces `entries` position by position with the key's run of texts; positions the
    // run does not cover keep their built-in text.
    void ApplyList(const QString &key, QStringList &entries) const;

private:
    TXmlNode FNode;
};

class TGLang : public QObject {
    Q_OBJECT
public:
    TGLang();

    // Loads a language file, replacing what was loaded before. A file that cannot be read
    // or is not well-formed XML leaves the loaded texts as they were; the result says why.
    bool LoadFile(const QString &sFileName, QString *error = nullptr);
    // The section element of that name (without regard to case); null when missing.
    TXmlNode FindNode(const QString &sectionName) const;
    TLangSection Section(const QString &sectionName) const { return TLangSection(FindNode(sectionName)); }
    // Reads the section "GLang" into the shared messages.
    void UpdateMsg();
    // The key's text in the section, `Default` when either is missing; safe on any thread.
    QString LockedText(QLatin1StringView section, QLatin1StringView key, const QString &Default) const;
    // A shared message (`&TGLang::sMsgNoData`), safe on any thread.
    QString Msg(QString TGLang::*message) const;

    // The whole choice of a language setting ("CHINESE", "ENGLISH", ...): sets the language
    // id, loads the language file when it exists (else keeps the texts loaded before) and
    // applies "GLang". Returns the error of a damaged file, which is also written to the
    // log; empty otherwise. Then LanguageChanged tells the parts that keep texts to apply
    // their sections again.
    QString SelectLanguage(const QString &Language);

    // The section "GLang" with its keys and built-in texts.
    static TTextSection Keys();

    static QString LanguageFileName(const QString &Language); // "english.txt"
    static int LanguageID(const QString &Language);           // 1033

    int langID = 0;

    QString sMsgPara;
    QString sMsgField;
    QString sMsgNotExist;
    QString sMsgRecPrinted;
    QString sMsgSnEnd;
    QString sMsgTextFileNameCannotEmpty;
    QString sMsgTextFileNotExist;
    QString sMsgTextFileNameIsEmpty;
    QString sMsgTextFilePrintComplete;
    QString sMsgConnectToSqlError;
    QString sMsgSqlDataIsEmpty;
    QString sMsgPrinterNotExist;
    QString sMsgBarcodeContentError;
    QString sMsgTestLabelCannotLinkData;
    QString sMsgTestLabelCannotLinkSql;
    QString sMsgTestLabelCannotLinkSN;
    QString sMsgFromCannot0;
    QString sMsgStrLen16;
    QString sMsgStartPrint;
    QString sMsgNoData;
    QString sMsgDefaultPrinter;
    QString sMsgTableNameCannotEmpty;
    QString sMsgTableExist;

signals:
    void LanguageChanged();

private:
    TXmlDocument xml;
    // Guards `xml` and the shared messages against other threads (a standard lock, which
    // ThreadSanitizer sees, where Qt's own locks look like races from outside).
    mutable std::shared_mutex FLock;
};

// The program's language object; set by the program block, null before.
extern TGLang *gLang;
// gLang, or the built-in texts where there is none (tests, tools).
const TGLang &CurrentLang();

// The language id of the user interface, for message boxes and the platform's own dialogs
// (the thread user-interface language of Windows). 0 until a language is selected.
int UiLanguageID();
