#pragma once
// The print device layer: what the print loop needs of a printer, whatever prints. A print
// system lists the installed printers and opens a device for one of them; a device takes the
// paper, the job title and the copy count, and then gives a painter in device pixels whose
// origin is the paper's own corner (not the printable area's).
//
// Implementations: CUPS through QPrinter (QtPrintDevice.h), a PDF file through QPrinter for
// tools and benchmarks (same header), and a recording device for tests (RecordingPrintDevice.h).
// Only the QPrinter ones use QtPrintSupport; this header needs QtGui alone, so the engine can
// drive any device without knowing which.
//
// Threads: a device belongs to the thread that opened it; two threads print through two
// devices at the same time. The process-wide choices below are guarded by a lock.
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <memory>

class QPainter;

// Paper orientation as a printer's device mode counts it.
enum TPaperOrientation : int { poPortrait = 1, poLandscape = 2 };

class TPrintDevice {
public:
    virtual ~TPrintDevice() = default;

    // The printer's name as the print system lists it (a CUPS queue name).
    virtual QString PrinterName() const = 0;
    // Every name the printer goes by: its queue name, its description and its make and
    // model. CUPS queue names cannot hold blanks, so a model name such as "lino Printer"
    // can only be found in the description or the make and model.
    virtual QStringList ModelNames() const = 0;
    // Device pixels per inch of the painter BeginDoc gives.
    virtual int DpiX() const = 0;
    virtual int DpiY() const = 0;

    // A user paper of `width` by `length` tenths of a millimetre as the printer feeds it
    // (portrait), printed in `orientation`: landscape turns the page, so the painter then
    // sees `length` across and `width` down. Takes effect for the next BeginDoc.
    virtual void SetUserPaper(int width, int length, TPaperOrientation orientation) = 0;
    // Feeds from the manual source where the driver offers one; nothing otherwise.
    virtual void SetManualFeed() = 0;
    virtual void SetTitle(const QString &title) = 0;
    virtual void SetCopies(int copies) = 0;
    // The copy count the device will make, as the driver reports it.
    virtual int Copies() const = 0;
    // Whether the driver makes copies itself; when not, the caller prints them.
    virtual bool SupportsMultipleCopies() const = 0;

    // Starts the job and gives its painter (device pixels from the paper's corner). Raises
    // EAppError when the job cannot start (a printer known already to refuse jobs refuses
    // here, before anything is drawn). The painter lives until EndDoc or Abort.
    virtual QPainter &BeginDoc() = 0;
    // Raises EAppError when the page cannot be started; the job is dropped then.
    virtual void NewPage() = 0;
    // Ends the job and hands it to the print system; returns once the system has taken it (a
    // queue that holds its jobs has taken them), and the pages drawn will print. Raises
    // EAppError naming the printer when a page could not be written or the system refused or
    // lost the job: nothing of the job prints then.
    virtual void EndDoc() = 0;
    // Drops the job; nothing of it is printed.
    virtual void Abort() = 0;
    virtual bool Printing() const = 0;
};

// One of a printer driver's options (resolution, media type, darkness, ...): its key and
// text as the driver names them, the choices it offers, and the one in force for this user.
struct TPrinterChoice {
    QString Key;
    QString Text;
};
struct TPrinterOption {
    QString Key;
    QString Text;
    QList<TPrinterChoice> Choices;
    QString Current;
};

class TPrintSystem {
public:
    virtual ~TPrintSystem() = default;
    // The installed printers, listed afresh on every call.
    virtual QStringList PrinterNames() const = 0;
    // The system's default printer; empty when there is none.
    virtual QString DefaultPrinterName() const = 0;
    // A device for the printer of exactly that name (see FindPrinterName); raises EAppError
    // when it cannot be opened.
    virtual std::unique_ptr<TPrintDevice> Open(const QString &name) const = 0;
    // The options the installed printer's driver offers its user, in the driver's order;
    // none where the driver (or the system) has none to offer.
    virtual QList<TPrinterOption> PrinterOptions(const QString &name) const;
    // Keeps `choices` (option key to choice key) as this user's choices for the printer's
    // next jobs; raises EAppError when they cannot be kept.
    virtual void SetPrinterOptions(const QString &name, const QMap<QString, QString> &choices) const;
};

// The system's default printer; raises EAppError saying there is none when it has none.
QString DefaultPrinterOrRaise(const TPrintSystem &system);

// The installed printer whose name equals `name` without regard to case; empty when none.
QString FindPrinterName(const TPrintSystem &system, const QString &name);

// The print system of the process: CUPS unless a test or tool installed another one.
std::shared_ptr<TPrintSystem> CurrentPrintSystem();
// Installs a print system for the whole process; an empty pointer restores CUPS.
void SetCurrentPrintSystem(std::shared_ptr<TPrintSystem> system);

// The printer selected last in this process (empty before any selection), which the
// preview keeps when a document names no printer.
QString SelectedPrinterName();
void SetSelectedPrinterName(const QString &name);
