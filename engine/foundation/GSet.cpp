/*
 * Loads and saves the program settings as an XML document with root "Tolmire", and keeps an
 * immutable shared copy of them for other threads. Parse turns the file into a value set, falling
 * back to defaults and keeping a .bak of an unusable file. ReadSetting copies that value set into
 * the object's own fields, and WriteSetting writes the fields back. ReadSetting, WriteSetting and
 * ReadSnapshot each hand their values to Publish, and Snapshot returns the last one published.
 * FMutex serialises file access and the snapshot pointer, while a separate mutex and condition
 * variable let one thread at a time hold the print lock.
 */
#include "engine/foundation/GSet.h"

#include <QFile>
#include <QFileInfo>
#include <condition_variable>
#include <thread>

#include "engine/foundation/Log.h"
#include "engine/foundation/Utils.h"
#include "platform/AppError.h"
#include "platform/AppTexts.h"

TGSET *gSet = nullptr;

bool LanguageSettingIsChinese()
{
    // Before the settings object exists the answer is Chinese, the same as the built-in default
    // language.
    return gSet == nullptr || gSet->Language == QLatin1String("CHINESE");
}

namespace {

const QString kRoot = QStringLiteral("Tolmire");

void LogLine(const QString &text)
{
    if (gLog)
        gLog->WriteString(text);
}

// "HideRepeatCnt" was written as -1 or 0 by older versions and as True/False by others.
bool ReadHideRepeatCnt(const QString &text, bool fallback, const QString &fileName)
{
    int number = 0;
    // Numbers go through the whole-number rule, so "-1" and "$1" give true and "0" gives false;
    // True/False match in any case; anything else is logged and gives the fallback.
    if (TryStrToInt(text, &number))
        return number != 0;
    if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    // A bad flag must not keep the program (or every print request) from starting.
    LogLine(QStringLiteral("%1: HideRepeatCnt \"%2\" is not a flag; using %3")
                .arg(fileName, text, fallback ? QStringLiteral("-1") : QStringLiteral("0")));
    return fallback;
}

QList<TPathItem> ReadPathItems(const TXmlNode &root, const QString &listName)
{
    QList<TPathItem> items;
    // A missing list element gives an empty list; every child element of the list is read as one
    // item, whatever its tag name.
    if (const TXmlNode list = root.FindDescendant(listName)) {
        for (TXmlNode entry = list.FirstElement(); entry; entry = entry.NextElement()) {
            TPathItem item;
            item.Load4Node(entry);
            items.append(item);
        }
    }
    return items;
}

void WritePathItems(TXmlNode root, const QString &listName, const QList<TPathItem> &items)
{
    // The list element is written even when there are no items.
    TXmlNode list = root.AppendChild(listName);
    for (const TPathItem &item : items)
        item.Save2Node(list.AppendChild(QStringLiteral("TPathItem")));
}

} // namespace

void TPathItem::Save2Node(TXmlNode node) const
{
    node.vecSetSonValue(QStringLiteral("Name"), Name);
    node.vecSetSonValue(QStringLiteral("Path"), Path);
}

void TPathItem::Load4Node(TXmlNode node)
{
    Name = node.vecGetSonValue(QStringLiteral("Name"), QString());
    Path = node.vecGetSonValue(QStringLiteral("Path"), QString());
}

TGSET::TGSET(const QString &sFileName) : _sFileName(sFileName)
{
    // Writing straight after reading turns a missing, foreign or first-run file into a complete
    // one, and stores the first-run language with FirstRun cleared.
    ReadSetting();
    WriteSetting();
}

TSettingValues TGSET::Parse(bool backupForeignFile) const
{
    // A missing file is created empty first; failing to create it or to read it raises a file
    // error.
    if (!QFileInfo::exists(_sFileName)) {
        QFile create(_sFileName);
        if (!create.open(QIODevice::WriteOnly))
            RaiseFileError(&TAppTexts::sMsgCannotCreate, create);
    }
    QFile file(_sFileName);
    if (!file.open(QIODevice::ReadOnly))
        RaiseFileError(&TAppTexts::sMsgCannotRead, file);
    const QByteArray bytes = file.readAll();
    file.close();

    TXmlDocument doc;
    QString error;
    bool usable = doc.LoadFromBytes(bytes, &error);
    // A file that loads but is empty skips the root check, so it is never backed up and simply
    // gets a fresh root below.
    if (!usable)
        LogLine(QStringLiteral("%1 is not well-formed XML (%2); using the default settings").arg(_sFileName, error));
    else if (!bytes.isEmpty() && (!doc.Root() || doc.Root().Name() != kRoot)) {
        LogLine(QStringLiteral("%1 has no root \"Tolmire\"; using the default settings").arg(_sFileName));
        usable = false;
    }
    if (!usable && backupForeignFile && !bytes.trimmed().isEmpty()) {
        // The defaults are about to be written over it; keep what the user had.
        const QString backup = _sFileName + QStringLiteral(".bak");
        // QFile::copy does not overwrite an existing file, so the old backup is removed first;
        // only the latest foreign file is kept.
        QFile::remove(backup);
        QFile::copy(_sFileName, backup);
    }
    // From here doc always has a "Tolmire" root, so each lookup below falls back to its default
    // when its element is missing.
    if (!usable || !doc.Root() || doc.Root().Name() != kRoot)
        doc.New(kRoot);

    const TXmlNode root = doc.Root();
    TSettingValues values;
    const TSettingValues defaults;
    values.AutoRun = root.vecGetSonValue(QStringLiteral("AutoRun"), defaults.AutoRun);
    // A non-numeric port text such as "abc" gives the default port, 10086.
    values.SvrPort = StrToIntDef(root.vecGetSonValue(QStringLiteral("SvrPort"), QString::number(defaults.SvrPort)),
                                 defaults.SvrPort);
    values.Language = root.vecGetSonValue(QStringLiteral("Language"), defaults.Language);
    values.FirstRun = StrToIntDef(root.vecGetSonValue(QStringLiteral("FirstRun"), QString::number(defaults.FirstRun)),
                                  defaults.FirstRun);
    values.HideRepeatCnt = ReadHideRepeatCnt(root.vecGetSonValue(QStringLiteral("HideRepeatCnt"), QStringLiteral("0")),
                                             defaults.HideRepeatCnt, _sFileName);
    // Only the text "1" reads as true; a missing element yields the default "1", but "0", "True"
    // or anything else gives false.
    values.IsDefPrinter =
        StrToBool01(root.vecGetSonValue(QStringLiteral("IsDefPrinter"), BoolToStr01(defaults.IsDefPrinter)));
    values.PrinterName = root.vecGetSonValue(QStringLiteral("PrinterName"), defaults.PrinterName);

    // On first run the language follows the user's locale, where "CHS" gives CHINESE and any other
    // gives ENGLISH; FirstRun drops to 0 so this happens only once the result is written back.
    if (values.FirstRun == 1) {
        values.Language = GetUserLocaleInfo(TLocaleItem::AbbrevLangName) == QLatin1String("CHS")
                              ? QStringLiteral("CHINESE")
                              : QStringLiteral("ENGLISH");
        values.FirstRun = 0;
    }

    values.PathItems = ReadPathItems(root, QStringLiteral("PathItems"));
    values.ComPortPaths = ReadPathItems(root, QStringLiteral("ComPortPaths"));
    return values;
}

void TGSET::ReadSetting()
{
    TSettingValues values;
    {
        std::lock_guard<std::mutex> guard(FMutex);
        // Parse runs under FMutex so no other read or write of the file overlaps it; the lock is
        // dropped before Publish, which takes it again.
        values = Parse(true);
    }
    // Only the TSettingValues part of the object is overwritten; the file name, mutex and snapshot
    // stay as they are.
    static_cast<TSettingValues &>(*this) = values;
    Publish(std::make_shared<const TSettingValues>(std::move(values)));
}

void TGSET::WriteSetting()
{
    // The document is built from the fields without the lock; only the save to disk holds FMutex.
    TXmlDocument doc(kRoot);
    TXmlNode root = doc.Root();
    root.vecSetSonValue(QStringLiteral("AutoRun"), AutoRun);
    root.vecSetSonValue(QStringLiteral("SvrPort"), QString::number(SvrPort));
    root.vecSetSonValue(QStringLiteral("Language"), Language);
    root.vecSetSonValue(QStringLiteral("FirstRun"), QString::number(FirstRun));
    // Stored as -1 or 0, which ReadHideRepeatCnt reads back through its number branch.
    root.vecSetSonValue(QStringLiteral("HideRepeatCnt"), HideRepeatCnt ? QStringLiteral("-1") : QStringLiteral("0"));
    root.vecSetSonValue(QStringLiteral("IsDefPrinter"), BoolToStr01(IsDefPrinter));
    root.vecSetSonValue(QStringLiteral("PrinterName"), PrinterName);
    WritePathItems(root, QStringLiteral("PathItems"), PathItems);
    // Only where the user mapped a port, so files without serial scanners stay as they were.
    if (!ComPortPaths.isEmpty())
        WritePathItems(root, QStringLiteral("ComPortPaths"), ComPortPaths);
    {
        std::lock_guard<std::mutex> guard(FMutex);
        doc.SaveToFile(_sFileName);
    }
    // The published snapshot is a copy of the fields as just written, not a re-read of the file.
    Publish(std::make_shared<const TSettingValues>(static_cast<const TSettingValues &>(*this)));
}

std::shared_ptr<const TSettingValues> TGSET::ReadSnapshot()
{
    std::shared_ptr<const TSettingValues> values;
    {
        std::lock_guard<std::mutex> guard(FMutex);
        // Parse(false) never makes a .bak, so threads re-reading a damaged file leave an existing
        // backup alone; the result replaces the current snapshot.
        values = std::make_shared<const TSettingValues>(Parse(false));
    }
    Publish(values);
    return values;
}

std::shared_ptr<const TSettingValues> TGSET::Snapshot() const
{
    std::lock_guard<std::mutex> guard(FMutex);
    return FSnapshot;
}

void TGSET::Publish(std::shared_ptr<const TSettingValues> values)
{
    std::lock_guard<std::mutex> guard(FMutex);
    FSnapshot = std::move(values);
}

// ---- print lock -------------------------------------------------------------------------

namespace {
std::mutex gPrintLockMutex;
std::condition_variable gPrintLockFree;
bool gPrintLockHeld = false;     // guarded by gPrintLockMutex
std::thread::id gPrintLockOwner; // guarded by gPrintLockMutex
} // namespace

void AcquirePrintLock()
{
    std::unique_lock<std::mutex> lock(gPrintLockMutex);
    const std::thread::id self = std::this_thread::get_id();
    // A holder that acquires again returns at once without counting, so one ReleasePrintLock frees
    // the lock however often it was acquired.
    if (gPrintLockHeld && gPrintLockOwner == self)
        return;
    // The predicate is checked again after every wake-up, so a spurious wake-up or another waiter
    // winning the race cannot let two threads in.
    gPrintLockFree.wait(lock, [] { return !gPrintLockHeld; });
    gPrintLockHeld = true;
    gPrintLockOwner = self;
}

void ReleasePrintLock()
{
    {
        std::lock_guard<std::mutex> lock(gPrintLockMutex);
        // A release by a thread that is not the holder, or when nobody holds the lock, changes
        // nothing and wakes nobody.
        if (!gPrintLockHeld || gPrintLockOwner != std::this_thread::get_id())
            return;
        gPrintLockHeld = false;
        gPrintLockOwner = std::thread::id();
    }
    // The notify comes after the mutex is released; waking one waiter is enough because only one
    // can take the lock.
    gPrintLockFree.notify_one();
}

bool PrintLockHeld()
{
    std::lock_guard<std::mutex> lock(gPrintLockMutex);
    // Tells whether any thread holds the lock, not whether the caller does, and the answer can be
    // out of date once the mutex is dropped.
    return gPrintLockHeld;
}
