/*
 * Keeps the loaded language file and the shared messages behind one reader-writer lock, and serves
 * as the text lookup of LocalText. SelectLanguage sets the id, loads the delivered file, refreshes
 * the shared messages from "GLang" and signals. LockedText and Msg read under a shared lock on any
 * thread, while LoadFile and UpdateMsg write under an exclusive one. Without gLang, a
 * function-local instance answers with the built-in texts.
 */
#include "engine/foundation/GLang.h"

#include <QFileInfo>
#include <atomic>

#include "engine/foundation/Log.h"
#include "platform/DataRoot.h"

TGLang *gLang = nullptr;

namespace {

// Atomic, so UiLanguageID can be read on any thread without FLock.
std::atomic<int> gUiLanguageID{0};

struct TSharedMessage {
    QString TGLang::*field;
    const char *key;
    const char *text; // the built-in Simplified Chinese text
};

// Keys are the field names; the texts are the defaults every build carries.
const TSharedMessage kSharedMessages[] = {
    {&TGLang::sMsgPara, "sMsgPara", "参数"},
    {&TGLang::sMsgField, "sMsgField", "字段"},
    {&TGLang::sMsgNotExist, "sMsgNotExist", "不存在"},
    {&TGLang::sMsgRecPrinted, "sMsgRecPrinted", "该笔记录已打印"},
    {&TGLang::sMsgSnEnd, "sMsgSnEnd", "序列号已到达终点"},
    {&TGLang::sMsgTextFileNameCannotEmpty, "sMsgTextFileNameCannotEmpty", "记事本文件名不能为空"},
    {&TGLang::sMsgTextFileNotExist, "sMsgTextFileNotExist", "记事本文件不存在"},
    {&TGLang::sMsgTextFileNameIsEmpty, "sMsgTextFileNameIsEmpty", "记事本文件为空"},
    {&TGLang::sMsgTextFilePrintComplete, "sMsgTextFilePrintComplete", "记事本已打印完成"},
    {&TGLang::sMsgConnectToSqlError, "sMsgConnectToSqlError", "无法和数据库建立连接"},
    {&TGLang::sMsgSqlDataIsEmpty, "sMsgSqlDataIsEmpty", "数据库数据为空"},
    {&TGLang::sMsgPrinterNotExist, "sMsgPrinterNotExist", "指定的打印机不存在"},
    {&TGLang::sMsgBarcodeContentError, "sMsgBarcodeContentError", "条码内容错误"},
    {&TGLang::sMsgTestLabelCannotLinkData, "sMsgTestLabelCannotLinkData", "考试标签不能关联数据表"},
    {&TGLang::sMsgTestLabelCannotLinkSql, "sMsgTestLabelCannotLinkSql", "考试标签不能关联数据库"},
    {&TGLang::sMsgTestLabelCannotLinkSN, "sMsgTestLabelCannotLinkSN", "考试标签不能关联序列号"},
    {&TGLang::sMsgFromCannot0, "sMsgFromCannot0", "请输入读取位置"},
    {&TGLang::sMsgStrLen16, "sMsgStrLen16", "字串长度必须为16"},
    {&TGLang::sMsgStartPrint, "sMsgStartPrint", "开始打印"},
    {&TGLang::sMsgNoData, "sMsgNoData", "数据为空"},
    {&TGLang::sMsgDefaultPrinter, "sMsgDefaultPrinter", "默认打印机"},
    {&TGLang::sMsgTableNameCannotEmpty, "sMsgTableNameCannotEmpty", "表名不能为空"},
    {&TGLang::sMsgTableExist, "sMsgTableExist", "表已存在"},
};

struct TLanguage {
    const char *setting;
    const char *file;
    int id;
};

const TLanguage kLanguages[] = {
    {"CHINESE", "chinese.txt", 2052}, {"ENGLISH", "english.txt", 1033},         {"PORTUGAL", "portugal.txt", 2070},
    {"KOREAN", "Korean.txt", 1042},   {"TRADITIONAL", "Traditional.txt", 1028},
};

// Goes through CurrentLang rather than one instance, so it answers with the built-in texts before
// gLang is set and with gLang after, whichever instance installed it.
QString LookupChosenLanguage(QLatin1StringView section, QLatin1StringView key, const QString &Default)
{
    return CurrentLang().LockedText(section, key, Default);
}

const TLanguage &LookupLanguage(const QString &Language)
{
    for (const TLanguage &row : kLanguages) {
        if (Language == QLatin1String(row.setting))
            return row;
    }
    // An unknown or empty setting falls back to the first row, "CHINESE".
    return kLanguages[0];
}

} // namespace

QString TLangSection::Text(const QString &key, const QString &Default) const
{
    return FNode.vecGetSonValue(key, Default);
}

void TLangSection::ApplyList(const QString &key, QStringList &entries) const
{
    QStringList texts;
    FNode.vecGetSonStrList(key, &texts);
    // Only positions both lists have are replaced: a run of five texts over three entries sets
    // three, and a run of one sets only the first.
    for (qsizetype i = 0; i < texts.size() && i < entries.size(); ++i)
        entries[i] = texts[i];
}

TGLang::TGLang()
{
    // Every instance installs the lookup; the empty "Language" root leaves every section missing,
    // so all texts keep their defaults until a file loads.
    InstallTextLookup(&LookupChosenLanguage);
    xml.New(QStringLiteral("Language"));
    for (const TSharedMessage &message : kSharedMessages)
        this->*message.field = QString::fromUtf8(message.text);
}

bool TGLang::LoadFile(const QString &sFileName, QString *error)
{
    // Parsed outside the lock: the parser's own messages are looked up through it.
    TXmlDocument loaded;
    if (!loaded.LoadFromFile(sFileName, error))
        return false;
    // A failed parse has already returned, so xml keeps the earlier file; the exclusive lock
    // covers only the move.
    std::unique_lock lock(FLock);
    xml = std::move(loaded);
    return true;
}

TXmlNode TGLang::FindNode(const QString &sectionName) const
{
    return xml.Root().vecFindNode(sectionName);
}

void TGLang::UpdateMsg()
{
    std::unique_lock lock(FLock);
    const TLangSection section = Section(QStringLiteral("GLang"));
    for (const TSharedMessage &message : kSharedMessages)
        this->*message.field = section.Text(QLatin1String(message.key), QString::fromUtf8(message.text));
}

QString TGLang::LockedText(QLatin1StringView section, QLatin1StringView key, const QString &Default) const
{
    std::shared_lock lock(FLock);
    return Section(section).Text(key, Default);
}

QString TGLang::Msg(QString TGLang::*message) const
{
    // The copy is made under the shared lock, so a reader never meets a string UpdateMsg is
    // assigning.
    std::shared_lock lock(FLock);
    return this->*message;
}

TTextSection TGLang::Keys()
{
    // Keys and BuiltIn are filled in table order, so position i of one matches position i of the
    // other.
    TTextSection result{QStringLiteral("GLang"), {}, {}};
    for (const TSharedMessage &message : kSharedMessages) {
        result.Keys << QLatin1String(message.key);
        result.BuiltIn << QString::fromUtf8(message.text);
    }
    return result;
}

QString TGLang::LanguageFileName(const QString &Language)
{
    return QLatin1String(LookupLanguage(Language).file);
}

int TGLang::LanguageID(const QString &Language)
{
    return LookupLanguage(Language).id;
}

QString TGLang::SelectLanguage(const QString &Language)
{
    langID = LanguageID(Language);
    gUiLanguageID.store(langID);
    QString error;
    const QString path = FindDeliveredFile(QStringLiteral("Language/") + LanguageFileName(Language));
    // An empty path skips loading with no error, and the texts loaded before stay.
    if (!path.isEmpty() && !LoadFile(path, &error)) {
        error = QStringLiteral("%1: %2").arg(QFileInfo(path).fileName(), error);
        if (gLog)
            gLog->WriteString(QStringLiteral("Language file not loaded"), error);
    }
    // Runs even after a failed load, so the shared messages follow whatever xml now holds; the
    // signal goes out last.
    UpdateMsg();
    emit LanguageChanged();
    return error;
}

const TGLang &CurrentLang()
{
    if (gLang)
        return *gLang;
    static const TGLang builtIn;
    return builtIn;
}

int UiLanguageID()
{
    return gUiLanguageID.load();
}
