#pragma once
// The journey's dialog runner. Every dialog a window runs is shown, checked against its
// content's size and answered as a user would: at random, its fields sometimes typed over
// (values at and beyond each range's ends, long texts), ticked or chosen, one of its buttons
// sometimes pressed (a dialog that button opens is answered the same way), then Enter, its
// Cancel button or Esc; a message box by Enter, Esc or one of its buttons (the save question
// of New, Open and exit answered Yes, No or Cancel). A step may instead ask for a plan: every
// dialog answered with OK and nothing touched, or the lock of the label properties toggled.
// File dialogs get one of the world's files that fits their filter, or are cancelled. When a
// dialog closes, the window that was active before is active again, as a window manager
// makes it.
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <set>

#include "designer/base/DialogRunner.h"
#include "tests/designer/journey/JourneyWorld.h"
#include "tests/support/DesignInvariants.h"

class QDialog;
class QWidget;

namespace brxtest {

// What a user types into an entry: ordinary values, each range's ends and just beyond
// (lengths within ±10000 mm, a font height of 3000, counts of 999 and 1000), 0, negatives,
// a text that is no number, nothing, a long text and one with blanks around it.
const QStringList &JourneyValues();
// A value of that table at `index` (taken modulo its size) as it is typed.
QString JourneyValue(std::uint32_t index);

class TJourneyRunner : public TDialogRunner {
public:
    enum class TPlan {
        Random,
        // OK in every dialog, nothing typed or ticked; in a parameter or serial-number list,
        // Edit on its current row first, then the list closed with Esc.
        Untouched,
        // In the label properties, "lock item positions" toggled, then OK; other dialogs OK.
        ToggleLock,
        // A file to open is the record file; every dialog answered with OK.
        ImportRecords,
        // In a parameter or serial-number list, Edit on its current row (Add when it has
        // none), a new value typed (a parameter's value, a serial number's current value),
        // OK, then the list closed with Esc.
        EditRow,
    };

    explicit TJourneyRunner(TJourneyFiles files) : FFiles(std::move(files)) {}
    // Before each step: the answers follow `seed` and `plan`.
    void BeginStep(std::uint32_t seed, TPlan plan = TPlan::Random);
    bool Ours(const QWidget *widget) const { return FRunning.count(widget) > 0; }
    const TJourneyFiles &Files() const { return FFiles; }

    // What the step's dialogs did: the breaches met in them (a dialog smaller than its
    // content), how each was answered, the label file handed to an open request.
    TBreaches breaches;
    QStringList answers;
    QString openedLabel;
    // Whether the step showed dialogs and every one was closed with Cancel or Esc (a message
    // box with Cancel) with nothing in it touched.
    bool AllCancelled() const { return FShown > 0 && !FAccepted && !FTouched; }

    int Exec(QDialog &dialog) override;
    QString OpenFileName(QWidget *, const QString &, const QString &, const QString &filter) override;
    QString SaveFileName(QWidget *, const QString &, const QString &, const QString &filter) override;
    QString ExistingDirectory(QWidget *, const QString &, const QString &) override;

private:
    int Answer(QDialog &dialog);
    int AnswerMessage(QDialog &dialog);
    int AnswerAsPlanned(QDialog &dialog, const QString &name);
    void Close(QDialog &dialog, int how, const QString &name);
    void FillEmptyContent(QDialog &dialog);
    void EditSomeField(QDialog &dialog, const QString &name);
    void ClickSomeButton(QDialog &dialog, const QString &name);
    std::uint32_t Draw(std::uint32_t bound) { return FRandom.bounded(bound); }
    // Message boxes and file dialogs draw from sequences of their own: a question that one
    // state of the program asks and another does not (the save question of a modified
    // document) leaves the other answers of the step as they were.
    std::uint32_t DrawAnswer(std::uint32_t bound) { return FAnswers.bounded(bound); }
    std::uint32_t DrawFile(std::uint32_t bound) { return FFileChoices.bounded(bound); }

    TJourneyFiles FFiles;
    QRandomGenerator FRandom, FAnswers, FFileChoices;
    TPlan FPlan = TPlan::Random;
    std::set<const QWidget *> FRunning;
    int FDepth = 0;
    int FSaved = 0;
    int FShown = 0;
    bool FAccepted = false;
    bool FTouched = false;
    bool FListEdited = false;
};

} // namespace brxtest
