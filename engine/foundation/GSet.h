#pragma once
// The program-wide settings, kept in "Setting.ini" (an XML document, root "Tolmire") in the
// data root, and the process-wide print lock of the print server.
//
// The main thread reads and changes the public fields. Print-server threads never touch
// them: they re-read the file into an immutable snapshot (ReadSnapshot) or take the latest
// one (Snapshot), so a request never sees a half-read list, and the file is always replaced
// whole, never written in place.
#include <QList>
#include <QString>
#include <memory>
#include <mutex>

#include "engine/foundation/XmlNode.h"

class TPathItem {
public:
    TPathItem() = default;
    TPathItem(const QString &aName, const QString &aPath) : Name(aName), Path(aPath) {}

    void Save2Node(TXmlNode node) const;
    void Load4Node(TXmlNode node);

    QString Name; // the short name a print request may give
    QString Path; // the label file it stands for

    bool operator==(const TPathItem &) const = default;
};

struct TSettingValues {
    QString AutoRun = QStringLiteral("0");
    int SvrPort = 10086;
    QString Language = QStringLiteral("CHINESE");
    int FirstRun = 1;
    bool HideRepeatCnt = false;
    bool IsDefPrinter = true;
    QString PrinterName;
    QList<TPathItem> PathItems;
    // The Linux device each serial port name ("COM3") stands for, where the user chose one.
    QList<TPathItem> ComPortPaths;
};

class TGSET : public TSettingValues {
public:
    // Reads the file (creating it when missing) and writes it back at once, so it always
    // holds every setting in the program's order.
    explicit TGSET(const QString &sFileName);

    void ReadSetting();  // main thread: file -> fields
    void WriteSetting(); // main thread: fields -> file, atomically

    // Any thread: the file read afresh into a snapshot, which also becomes the current one.
    std::shared_ptr<const TSettingValues> ReadSnapshot();
    // Any thread: the settings as last read or written.
    std::shared_ptr<const TSettingValues> Snapshot() const;

    const QString &FileName() const { return _sFileName; }

private:
    TSettingValues Parse(bool backupForeignFile) const;
    void Publish(std::shared_ptr<const TSettingValues> values);

    QString _sFileName;
    mutable std::mutex FMutex; // guards the file and FSnapshot
    std::shared_ptr<const TSettingValues> FSnapshot;
};

// The program's settings; set by the program block, null before.
extern TGSET *gSet;
// A few texts follow the language setting instead of the language file: Chinese for
// "CHINESE" (also before the settings exist), English for any other.
bool LanguageSettingIsChinese();

// The print lock: serialises the print server's load, print and save of label files.
// Release by a thread that does not hold it does nothing; a second Acquire by the holder
// keeps it held (the holder never waits on itself).
void AcquirePrintLock();
void ReleasePrintLock();
bool PrintLockHeld();
