#pragma once
// The main window's commands as one table: each row names the action, its caption's text,
// where it is placed (a menu, toolbar 1, toolbar 2), when it may act on a locked document,
// when the selection enables it, and the handler it runs. The window creates, places,
// connects, translates and enables every action from these rows.
//
// A place is a position "group × 10 + index" (0: not there); a new group starts after a
// separator, so the rows say the order and the separators of each menu and toolbar.
#include <QKeySequence>
#include <QString>
#include <span>

class QAction;
class TFmMainDesign;
class TLabelPrint;
struct TMainTexts;

enum class TCommandMenu { None, File, Edit, Language, Application, Help };

// What a locked document lets the command do.
enum class TLockRule {
    Free,         // runs whatever the lock says
    SkipIfLocked, // does nothing on a locked document
};

// When the selection enables the command (UpdateState); other commands stay enabled.
enum class TEnableRule {
    Always,
    SeveralSelected,     // more than one item selected
    SeveralWithTextFont, // more than one selected and the current item a text item
    CurrentItem,         // the document has a current item
    AnySelected,         // at least one item selected
};

struct TCommandRow {
    const char *name; // the action's object name and, by default, its language key
    QAction *TFmMainDesign::*member;
    QString TMainTexts::*caption; // null: the fixed caption, which has no language key
    const char *fixedCaption;
    TCommandMenu menu;
    int menuPlace, tool1Place, tool2Place;
    TLockRule lock;
    TEnableRule enable;
    QKeySequence::StandardKey key;
    void (TFmMainDesign::*execute)();
};

std::span<const TCommandRow> MainCommands();

// The row of an action's object name; null when there is none.
const TCommandRow *FindCommand(const QString &name);

// The caption a row shows with the given texts; toolbar 2's large buttons put two blanks
// before it.
QString CommandCaption(const TCommandRow &row, const TMainTexts &texts);
QString CommandButtonCaption(const TCommandRow &row, const TMainTexts &texts);

// Whether the selection of `document` (null: none open) enables the row's command.
bool CommandEnabled(const TCommandRow &row, const TLabelPrint *document);

// Whether the lock stops the row's command on `document`.
bool CommandLocked(const TCommandRow &row, const TLabelPrint *document);
