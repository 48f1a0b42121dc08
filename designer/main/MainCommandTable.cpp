/*
 * Holds the main window's command rows in one static array and answers every question the window
 * asks of it: the whole table, the row for an action's object name, the caption a row shows, and
 * whether the open document's selection and lock let a command run. A caption comes from a
 * TMainTexts member pointer read from whichever texts object the caller passes, or else from a
 * fixed UTF-8 literal. The enable and lock checks are pure functions of a row and a document
 * pointer and keep no state. The window can therefore call them again after any change of
 * selection, lock or open document and get the current answer.
 */
#include "designer/main/MainCommandTable.h"

#include <iterator>

#include "designer/main/FmMainDesign.h"
#include "designer/main/MainTexts.h"
#include "engine/document/LabelPrint.h"

namespace {

using M = TFmMainDesign;
using T = TMainTexts;
using Menu = TCommandMenu;
using Lock = TLockRule;
using On = TEnableRule;
// Rows with no standard shortcut use this value. In the table only ActionPrint carries a real key
// (QKeySequence::Print).
constexpr auto NoKey = QKeySequence::UnknownKey;

// clang-format off
const TCommandRow kCommands[] = {
    // name                   action                  caption                 fixed           menu               menu tool1 tool2 lock               enabled                   key                   handler
    {"ActionNew",          &M::ActionNew,          &T::ActionNew,          nullptr,        Menu::File,        11, 0,  0,  Lock::Free,         On::Always,              NoKey,                &M::ActionNewExecute},
    {"ActionOpen",         &M::ActionOpen,         &T::ActionOpen,         nullptr,        Menu::File,        12, 0,  0,  Lock::Free,         On::Always,              NoKey,                &M::ActionOpenExecute},
    {"ActionSave",         &M::ActionSave,         &T::ActionSave,         nullptr,        Menu::File,        21, 0,  0,  Lock::Free,         On::Always,              NoKey,                &M::ActionSaveExecute},
    {"ActionSaveAs",       &M::ActionSaveAs,       &T::ActionSaveAs,       nullptr,        Menu::File,        22, 0,  0,  Lock::Free,         On::Always,              NoKey,                &M::ActionSaveAsExecute},
    {"ActionSaveToPic",    &M::ActionSaveToPic,    &T::ActionSaveToPic,    nullptr,        Menu::File,        23, 0,  0,  Lock::Free,         On::Always,              NoKey,                &M::ActionSaveToPicExecute},
    {"ActionPrint",        &M::ActionPrint,        &T::ActionPrint,        nullptr,        Menu::File,        31, 81, 0,  Lock::Free,         On::Always,              QKeySequence::Print,  &M::ActionPrintExecute},
    {"ActionExit",         &M::ActionExit,         &T::ActionExit,         nullptr,        Menu::File,        41, 0,  0,  Lock::Free,         On::Always,              NoKey,                &M::ActionExitExecute},
    {"ActionPreview",      &M::ActionPreview,      &T::ActionPreview,      nullptr,        Menu::None,        0,  82, 0,  Lock::Free,         On::Always,              NoKey,                &M::ActionPreviewExecute},
    {"ActionLarger",       &M::ActionLarger,       &T::ActionLarger,       nullptr,        Menu::None,        0,  11, 0,  Lock::Free,         On::Always,              NoKey,                &M::ActionLargerExecute},
    {"ActionSmall",        &M::ActionSmall,        &T::ActionSmall,        nullptr,        Menu::None,        0,  12, 0,  Lock::Free,         On::Always,              NoKey,                &M::ActionSmallExecute},

    {"ActionAlignLeft",    &M::ActionAlignLeft,    &T::ActionAlignLeft,    nullptr,        Menu::Edit,        11, 21, 0,  Lock::SkipIfLocked, On::SeveralSelected,     NoKey,                &M::ActionAlignLeftExecute},
    {"ActionAlignCenterH", &M::ActionAlignCenterH, &T::ActionAlignCenterH, nullptr,        Menu::Edit,        12, 22, 0,  Lock::SkipIfLocked, On::SeveralSelected,     NoKey,                &M::ActionAlignCenterHExecute},
    {"ActionAlignRight",   &M::ActionAlignRight,   &T::ActionAlignRight,   nullptr,        Menu::Edit,        13, 23, 0,  Lock::SkipIfLocked, On::SeveralSelected,     NoKey,                &M::ActionAlignRightExecute},
    {"ActionAlignTop",     &M::ActionAlignTop,     &T::ActionAlignTop,     nullptr,        Menu::Edit,        14, 31, 0,  Lock::SkipIfLocked, On::SeveralSelected,     NoKey,                &M::ActionAlignTopExecute},
    {"ActionAlignCenterV", &M::ActionAlignCenterV, &T::ActionAlignCenterV, nullptr,        Menu::Edit,        15, 32, 0,  Lock::SkipIfLocked, On::SeveralSelected,     NoKey,                &M::ActionAlignCenterVExecute},
    {"ActionAlignBottom",  &M::ActionAlignBottom,  &T::ActionAlignBottom,  nullptr,        Menu::Edit,        16, 33, 0,  Lock::SkipIfLocked, On::SeveralSelected,     NoKey,                &M::ActionAlignBottomExecute},
    {"ActionUp",           &M::ActionUp,           &T::ActionUp,           nullptr,        Menu::Edit,        21, 0,  0,  Lock::Free,         On::Always,              NoKey,                &M::ActionUpExecute},
    {"ActionDown",         &M::ActionDown,         &T::ActionDown,         nullptr,        Menu::Edit,        22, 0,  0,  Lock::Free,         On::Always,              NoKey,                &M::ActionDownExecute},
    {"ActionLeft",         &M::ActionLeft,         &T::ActionLeft,         nullptr,        Menu::Edit,        23, 0,  0,  Lock::Free,         On::Always,              NoKey,                &M::ActionLeftExecute},
    {"ActionRight",        &M::ActionRight,        &T::ActionRight,        nullptr,        Menu::Edit,        24, 0,  0,  Lock::Free,         On::Always,              NoKey,                &M::ActionRightExecute},
    {"ActionSpaceH",       &M::ActionSpaceH,       &T::ActionSpaceH,       nullptr,        Menu::Edit,        31, 51, 0,  Lock::SkipIfLocked, On::SeveralSelected,     NoKey,                &M::ActionSpaceHExecute},
    {"ActionSpaceV",       &M::ActionSpaceV,       &T::ActionSpaceV,       nullptr,        Menu::Edit,        32, 52, 0,  Lock::SkipIfLocked, On::SeveralSelected,     NoKey,                &M::ActionSpaceVExecute},
    {"ActionSameWidth",    &M::ActionSameWidth,    &T::ActionSameWidth,    nullptr,        Menu::Edit,        41, 41, 0,  Lock::SkipIfLocked, On::SeveralSelected,     NoKey,                &M::ActionSameWidthExecute},
    {"ActionSameHeight",   &M::ActionSameHeight,   &T::ActionSameHeight,   nullptr,        Menu::Edit,        42, 42, 0,  Lock::SkipIfLocked, On::SeveralSelected,     NoKey,                &M::ActionSameHeightExecute},
    {"ActionSameFont",     &M::ActionSameFont,     &T::ActionSameFont,     nullptr,        Menu::Edit,        43, 43, 0,  Lock::SkipIfLocked, On::SeveralWithTextFont, NoKey,                &M::ActionSameFontExecute},
    {"ActionDelete",       &M::ActionDelete,       &T::ActionDelete,       nullptr,        Menu::Edit,        51, 0,  0,  Lock::SkipIfLocked, On::CurrentItem,         NoKey,                &M::ActionDeleteExecute},
    {"ActionUndo",         &M::ActionUndo,         &T::ActionUndo,         nullptr,        Menu::Edit,        61, 0,  0,  Lock::Free,         On::Always,              NoKey,                &M::ActionUndoExecute},
    {"ActionReDo",         &M::ActionReDo,         &T::ActionRedo,         nullptr,        Menu::Edit,        62, 0,  0,  Lock::Free,         On::Always,              NoKey,                &M::ActionReDoExecute},
    {"ActionTop",          &M::ActionTop,          &T::ActionTop,          nullptr,        Menu::None,        0,  61, 0,  Lock::SkipIfLocked, On::CurrentItem,         NoKey,                &M::ActionTopExecute},
    {"ActionBottom",       &M::ActionBottom,       &T::ActionBottom,       nullptr,        Menu::None,        0,  62, 0,  Lock::SkipIfLocked, On::CurrentItem,         NoKey,                &M::ActionBottomExecute},
    {"ActionMiddleH",      &M::ActionMiddleH,      &T::ActionMiddleH,      nullptr,        Menu::None,        0,  71, 0,  Lock::Free,         On::AnySelected,         NoKey,                &M::ActionMiddleHExecute},
    {"ActionMiddleV",      &M::ActionMiddleV,      &T::ActionMiddleV,      nullptr,        Menu::None,        0,  72, 0,  Lock::Free,         On::AnySelected,         NoKey,                &M::ActionMiddleVExecute},

    {"ActionChinese",      &M::ActionChinese,      &T::ActionChinese,      nullptr,        Menu::Language,    11, 0,  0,  Lock::Free,         On::Always,              NoKey,                &M::ActionChineseExecute},
    {"ActionTraditional",  &M::ActionTraditional,  nullptr,                "繁體中文",     Menu::Language,    12, 0,  0,  Lock::Free,         On::Always,              NoKey,                &M::ActionTraditionalExecute},
    {"ActionEnglish",      &M::ActionEnglish,      &T::ActionEnglish,      nullptr,        Menu::Language,    13, 0,  0,  Lock::Free,         On::Always,              NoKey,                &M::ActionEnglishExecute},
    {"ActionPortugal",     &M::ActionPortugal,     &T::ActionPortugal,     nullptr,        Menu::Language,    14, 0,  0,  Lock::Free,         On::Always,              NoKey,                &M::ActionPortugalExecute},
    {"ActionKorean",       &M::ActionKorean,       &T::ActionKorean,       nullptr,        Menu::Language,    15, 0,  0,  Lock::Free,         On::Always,              NoKey,                &M::ActionKoreanExecute},

    {"ActionScanWork",     &M::ActionScanWork,     &T::ActionScanWork,     nullptr,        Menu::Application, 11, 91, 0,  Lock::Free,         On::Always,              NoKey,                &M::ActionScanWorkExecute},
    {"ActionSearchWork",   &M::ActionSearchWork,   &T::ActionSearchWork,   nullptr,        Menu::Application, 12, 92, 0,  Lock::Free,         On::Always,              NoKey,                &M::ActionSearchWorkExecute},
    {"ActionPrintService", &M::ActionPrintService, &T::ActionPrintService, nullptr,        Menu::Application, 21, 0,  0,  Lock::Free,         On::Always,              NoKey,                &M::ActionPrintServiceExecute},
    {"ActionManual",       &M::ActionManual,       &T::ActionManual,       nullptr,        Menu::Help,        11, 0,  0,  Lock::Free,         On::Always,              NoKey,                &M::ActionManualExecute},
    {"ActionAbout",        &M::ActionAbout,        &T::ActionAbout,        nullptr,        Menu::Help,        21, 0,  0,  Lock::Free,         On::Always,              NoKey,                &M::ActionAboutExecute},
    {"ActionLink",         &M::ActionLink,         &T::ActionLink,         nullptr,        Menu::Help,        31, 0,  0,  Lock::Free,         On::Always,              NoKey,                &M::ActionLinkExecute},

    {"ActionAddBar",       &M::ActionAddBar,       &T::ButtonBarcode,      nullptr,        Menu::None,        0,  0,  11, Lock::SkipIfLocked, On::Always,              NoKey,                &M::ActionAddBarExecute},
    {"ActionAdd2D",        &M::ActionAdd2D,        &T::Button2D,           nullptr,        Menu::None,        0,  0,  12, Lock::SkipIfLocked, On::Always,              NoKey,                &M::ActionAdd2DExecute},
    {"ActionAddText",      &M::ActionAddText,      &T::ButtonText,         nullptr,        Menu::None,        0,  0,  13, Lock::SkipIfLocked, On::Always,              NoKey,                &M::ActionAddTextExecute},
    {"ActionAddRect",      &M::ActionAddRect,      &T::ButtonShape,        nullptr,        Menu::None,        0,  0,  14, Lock::SkipIfLocked, On::Always,              NoKey,                &M::ActionAddRectExecute},
    {"ActionAddLine",      &M::ActionAddLine,      &T::ButtonLine,         nullptr,        Menu::None,        0,  0,  15, Lock::SkipIfLocked, On::Always,              NoKey,                &M::ActionAddLineExecute},
    {"ActionAddPic",       &M::ActionAddPic,       &T::ButtonImage,        nullptr,        Menu::None,        0,  0,  16, Lock::SkipIfLocked, On::Always,              NoKey,                &M::ActionAddPicExecute},
    {"ActionAddGrid",      &M::ActionAddGrid,      &T::ButtonGrid,         nullptr,        Menu::None,        0,  0,  17, Lock::SkipIfLocked, On::Always,              NoKey,                &M::ActionAddGridExecute},
    {"ActionAddCovert",    &M::ActionAddCovert,    &T::ButtonReverse,      nullptr,        Menu::None,        0,  0,  18, Lock::SkipIfLocked, On::Always,              NoKey,                &M::ActionAddCovertExecute},
    {"ActionAddPdf",       &M::ActionAddPdf,       nullptr,                "Pdf",          Menu::None,        0,  0,  19, Lock::SkipIfLocked, On::Always,              NoKey,                &M::ActionAddPdfExecute},
    {"ActionParas",        &M::ActionParas,        &T::ButtonPara,         nullptr,        Menu::None,        0,  0,  21, Lock::Free,         On::Always,              NoKey,                &M::ActionParasExecute},
    {"ActionData",         &M::ActionData,         &T::ButtonData,         nullptr,        Menu::None,        0,  0,  22, Lock::Free,         On::Always,              NoKey,                &M::ActionDataExecute},
    {"ActionSNs",          &M::ActionSNs,          &T::ButtonSN,           nullptr,        Menu::None,        0,  0,  23, Lock::Free,         On::Always,              NoKey,                &M::ActionSNsExecute},
    {"ActionDB",           &M::ActionDB,           &T::ButtonDatabase,     nullptr,        Menu::None,        0,  0,  24, Lock::Free,         On::Always,              NoKey,                &M::ActionDBExecute},
    {"ActionTxtData",      &M::ActionTxtData,      &T::ButtonTxt,          nullptr,        Menu::None,        0,  0,  25, Lock::Free,         On::Always,              NoKey,                &M::ActionTxtDataExecute},
};
// clang-format on

} // namespace

// Gives callers the rows in table order, and that order sets the order within each menu and
// toolbar group. The span points into a static array, so it stays valid for the whole run.
std::span<const TCommandRow> MainCommands()
{
    // The array converts to a span whose size is taken from the array, so rows added to the table
    // show up here without other edits.
    return kCommands;
}

// A linear search over the rows by object name. It returns the first match, so a second row with
// the same name would never be found.
const TCommandRow *FindCommand(const QString &name)
{
    // Each row's name is compared as Latin-1 against the QString. This is enough because every
    // name in the table is plain ASCII.
    for (const TCommandRow &row : kCommands)
        if (name == QLatin1String(row.name))
            return &row;
    // No row has this name. Callers get null rather than a default row and must check for it.
    return nullptr;
}

// Reads the caption through the row's pointer to member. The same row therefore shows different
// text for each TMainTexts object passed in, which is how a language switch changes the captions.
QString CommandCaption(const TCommandRow &row, const TMainTexts &texts)
{
    // A null caption member selects the fixed literal. For example, ActionAddPdf always shows
    // "Pdf" and ActionTraditional always shows its own literal, whatever language the texts hold.
    return row.caption ? texts.*row.caption : QString::fromUtf8(row.fixedCaption);
}

// Builds the text for a toolbar button. It differs from the plain caption only for commands placed
// on toolbar 2.
QString CommandButtonCaption(const TCommandRow &row, const TMainTexts &texts)
{
    const QString caption = CommandCaption(row, texts);
    // Any nonzero tool2Place means the command sits on toolbar 2. For example, ActionAddBar (place
    // 11) becomes two blanks plus the ButtonBarcode text, while ActionPrint (tool2Place 0) keeps
    // its caption unchanged.
    return row.tool2Place ? QStringLiteral("  ") + caption : caption;
}

// Turns a row's enable rule into a yes or no for the current document. The result does not depend
// on the lock; CommandLocked handles that separately.
bool CommandEnabled(const TCommandRow &row, const TLabelPrint *document)
{
    // This is checked before the document, so Always commands such as New, Open or a language
    // switch stay enabled when no document is open.
    if (row.enable == TEnableRule::Always)
        return true;
    // Every other rule depends on a selection or a current item. With no document there is
    // neither, so the command is disabled.
    if (!document)
        return false;
    // The selection count is read once and shared by the rules that compare against it.
    const int selected = document->GetSelectCnt();
    switch (row.enable) {
    case TEnableRule::SeveralSelected:
        // Alignment, spacing and same-size commands need at least two items. For example, 2
        // selected gives true, and 1 selected gives false.
        return selected > 1;
    case TEnableRule::SeveralWithTextFont:
        // Besides two or more selected items, the current item must exist and its ClassName must
        // be exactly "TLabelText". The null test comes first, so ClassName is never called through
        // a null pointer.
        return selected > 1 && document->CurPrintItem &&
               document->CurPrintItem->ClassName() == QLatin1String("TLabelText");
    case TEnableRule::CurrentItem:
        // Delete, Top and Bottom depend only on there being a current item, not on the selection
        // count.
        return document->CurPrintItem != nullptr;
    case TEnableRule::AnySelected:
        // The centring commands need at least one selected item, so a single item is enough.
        return selected > 0;
    // Always already returned above. It is listed here so the switch names every enumerator.
    case TEnableRule::Always:
        break;
    }
    // Reached only for a value outside the listed enumerators; such a value leaves the command
    // enabled.
    return true;
}

// Tells whether the document lock stops this command. Free rows are never stopped.
bool CommandLocked(const TCommandRow &row, const TLabelPrint *document)
{
    // A SkipIfLocked row is stopped only when a document exists and its FIsLock is set. With no
    // document the result is false. For example, ActionDelete on a locked document gives true,
    // while ActionUndo gives false.
    return row.lock == TLockRule::SkipIfLocked && document && document->FIsLock;
}
