/*
 * Lists, for each text of the main window that a language section can carry, its key paired with
 * the TMainTexts member it fills, and joins caption pieces into one phrase with spaces only where
 * the scripts on either side call for them. The table and the struct are tied to the section
 * "Main" at the end of the file.
 */
#include "designer/main/MainTexts.h"

namespace {

// Entries made with BRX_TEXT_KEY name a member once. The message entries are written out because
// their keys differ from the member names, as "MsgError" for sMsgError and "Magnification" for
// sMsgMagnification.
const TTextKey<TMainTexts> kKeys[] = {
    BRX_TEXT_KEY(TMainTexts, FormTitle),
    BRX_TEXT_KEY(TMainTexts, BarButtonFile),
    BRX_TEXT_KEY(TMainTexts, BarButtonEdit),
    BRX_TEXT_KEY(TMainTexts, BarButtonLanguage),
    BRX_TEXT_KEY(TMainTexts, BarButtonApplication),
    BRX_TEXT_KEY(TMainTexts, BarButtonHelp),
    BRX_TEXT_KEY(TMainTexts, ActionNew),
    BRX_TEXT_KEY(TMainTexts, ActionOpen),
    BRX_TEXT_KEY(TMainTexts, ActionSave),
    BRX_TEXT_KEY(TMainTexts, ActionSaveAs),
    BRX_TEXT_KEY(TMainTexts, ActionPrint),
    BRX_TEXT_KEY(TMainTexts, ActionPreview),
    BRX_TEXT_KEY(TMainTexts, ActionExit),
    BRX_TEXT_KEY(TMainTexts, ActionLarger),
    BRX_TEXT_KEY(TMainTexts, ActionSmall),
    BRX_TEXT_KEY(TMainTexts, ActionChinese),
    BRX_TEXT_KEY(TMainTexts, ActionEnglish),
    BRX_TEXT_KEY(TMainTexts, ActionPortugal),
    BRX_TEXT_KEY(TMainTexts, ActionKorean),
    BRX_TEXT_KEY(TMainTexts, ActionSaveToPic),
    BRX_TEXT_KEY(TMainTexts, ActionAlignLeft),
    BRX_TEXT_KEY(TMainTexts, ActionAlignCenterH),
    BRX_TEXT_KEY(TMainTexts, ActionAlignRight),
    BRX_TEXT_KEY(TMainTexts, ActionAlignTop),
    BRX_TEXT_KEY(TMainTexts, ActionAlignCenterV),
    BRX_TEXT_KEY(TMainTexts, ActionAlignBottom),
    BRX_TEXT_KEY(TMainTexts, ActionMiddleH),
    BRX_TEXT_KEY(TMainTexts, ActionMiddleV),
    BRX_TEXT_KEY(TMainTexts, ActionUp),
    BRX_TEXT_KEY(TMainTexts, ActionDown),
    BRX_TEXT_KEY(TMainTexts, ActionLeft),
    BRX_TEXT_KEY(TMainTexts, ActionRight),
    BRX_TEXT_KEY(TMainTexts, ActionSpaceH),
    BRX_TEXT_KEY(TMainTexts, ActionSpaceV),
    BRX_TEXT_KEY(TMainTexts, ActionTop),
    BRX_TEXT_KEY(TMainTexts, ActionBottom),
    BRX_TEXT_KEY(TMainTexts, ActionSameWidth),
    BRX_TEXT_KEY(TMainTexts, ActionSameHeight),
    BRX_TEXT_KEY(TMainTexts, ActionSameFont),
    BRX_TEXT_KEY(TMainTexts, ActionDelete),
    BRX_TEXT_KEY(TMainTexts, ActionUndo),
    BRX_TEXT_KEY(TMainTexts, ActionRedo),
    BRX_TEXT_KEY(TMainTexts, ActionScanWork),
    BRX_TEXT_KEY(TMainTexts, ActionSearchWork),
    BRX_TEXT_KEY(TMainTexts, ActionPrintService),
    BRX_TEXT_KEY(TMainTexts, ActionManual),
    BRX_TEXT_KEY(TMainTexts, ActionAbout),
    BRX_TEXT_KEY(TMainTexts, ActionLink),
    BRX_TEXT_KEY(TMainTexts, ButtonBarcode),
    BRX_TEXT_KEY(TMainTexts, Button2D),
    BRX_TEXT_KEY(TMainTexts, ButtonText),
    BRX_TEXT_KEY(TMainTexts, ButtonShape),
    BRX_TEXT_KEY(TMainTexts, ButtonLine),
    BRX_TEXT_KEY(TMainTexts, ButtonGrid),
    BRX_TEXT_KEY(TMainTexts, ButtonImage),
    BRX_TEXT_KEY(TMainTexts, ButtonReverse),
    BRX_TEXT_KEY(TMainTexts, ButtonPara),
    BRX_TEXT_KEY(TMainTexts, ButtonData),
    BRX_TEXT_KEY(TMainTexts, ButtonSN),
    BRX_TEXT_KEY(TMainTexts, ButtonDatabase),
    BRX_TEXT_KEY(TMainTexts, ButtonTxt),
    {"Magnification", &TMainTexts::sMsgMagnification},
    {"MsgFileSave", &TMainTexts::sMsgFileSave},
    {"MsgSaveComplete", &TMainTexts::sMsgSaveComplete},
    {"MsgLabelNoCreate", &TMainTexts::sMsgLabelNoCreate},
    {"MsgError", &TMainTexts::sMsgError},
    {"MsgModified", &TMainTexts::sMsgModified},
    {"MsgFile", &TMainTexts::sMsgFile},
    {"MsgNotExist", &TMainTexts::sMsgNotExist},
    {"MsgSureExit", &TMainTexts::sMsgSureExit},
    {"MsgLabelFile", &TMainTexts::sMsgLabelFile},
    {"MsgNotLabelFile", &TMainTexts::sMsgNotLabelFile},
    {"MsgLanguageFileDamaged", &TMainTexts::sMsgLanguageFileDamaged},
    {"MsgManualNotOpened", &TMainTexts::sMsgManualNotOpened},
    {"MsgPictureNotLoaded", &TMainTexts::sMsgPictureNotLoaded},
};

} // namespace

// Empty pieces are skipped, so no piece ever adds a leading, trailing or doubled space.
QString TMainTexts::JoinedWords(const QStringList &pieces)
{
    QString joined;
    for (const QString &piece : pieces) {
        if (piece.isEmpty())
            continue;
        if (!joined.isEmpty()) {
            // A space goes in only when the text so far does not end in Han, the next piece starts
            // with neither Han nor Hangul, and neither side is already whitespace. "File" and
            // "missing" become "File missing", while "File" followed by a Han piece, or any piece
            // after a Han character, join directly. A Hangul ending still takes a space before a
            // Latin word.
            const QChar::Script left = joined.back().script();
            const QChar::Script right = piece.front().script();
            if (left != QChar::Script_Han && right != QChar::Script_Han && right != QChar::Script_Hangul &&
                !joined.back().isSpace() && !piece.front().isSpace())
                joined += QLatin1Char(' ');
        }
        joined += piece;
    }
    return joined;
}

// Binds TMainTexts to the language section "Main" through kKeys.
BRX_DEFINE_TEXTS(TMainTexts, "Main", kKeys)
