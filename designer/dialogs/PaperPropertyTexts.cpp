/*
 * Links each TPaperPropertyTexts field to its key in the "FmPaperProperty" language section
 * through the key table handed to BRX_DEFINE_TEXTS.
 */
#include "designer/dialogs/PaperPropertyTexts.h"

namespace {

// Lists all 35 fields of TPaperPropertyTexts in the header's order, one entry each. A field added
// to the struct also needs a line here to be tied to a key.
const TTextKey<TPaperPropertyTexts> kKeys[] = {
    BRX_TEXT_KEY(TPaperPropertyTexts, Caption),
    BRX_TEXT_KEY(TPaperPropertyTexts, GroupPreview),
    BRX_TEXT_KEY(TPaperPropertyTexts, Label_PaperSize),
    BRX_TEXT_KEY(TPaperPropertyTexts, Label_LabelSize),
    BRX_TEXT_KEY(TPaperPropertyTexts, TabSheet_Paper),
    BRX_TEXT_KEY(TPaperPropertyTexts, TabSheet_Other),
    BRX_TEXT_KEY(TPaperPropertyTexts, Group_Printer),
    BRX_TEXT_KEY(TPaperPropertyTexts, Label_Printer),
    BRX_TEXT_KEY(TPaperPropertyTexts, Label_DPI),
    BRX_TEXT_KEY(TPaperPropertyTexts, Action_PrinterProperty),
    BRX_TEXT_KEY(TPaperPropertyTexts, Action_SyncDPI),
    BRX_TEXT_KEY(TPaperPropertyTexts, Group_Paper),
    BRX_TEXT_KEY(TPaperPropertyTexts, Label_Papers),
    BRX_TEXT_KEY(TPaperPropertyTexts, Label_PaperWidth),
    BRX_TEXT_KEY(TPaperPropertyTexts, Label_PaperHeight),
    BRX_TEXT_KEY(TPaperPropertyTexts, Label_LabelWidth),
    BRX_TEXT_KEY(TPaperPropertyTexts, Label_LabelHeight),
    BRX_TEXT_KEY(TPaperPropertyTexts, Label_Left),
    BRX_TEXT_KEY(TPaperPropertyTexts, Label_Top),
    BRX_TEXT_KEY(TPaperPropertyTexts, Group_Layout),
    BRX_TEXT_KEY(TPaperPropertyTexts, Label_ColumnCount),
    BRX_TEXT_KEY(TPaperPropertyTexts, Label_RowCount),
    BRX_TEXT_KEY(TPaperPropertyTexts, Label_ColumnMargin),
    BRX_TEXT_KEY(TPaperPropertyTexts, Label_RowMargin),
    BRX_TEXT_KEY(TPaperPropertyTexts, Group_Orientation),
    BRX_TEXT_KEY(TPaperPropertyTexts, Group_Other),
    BRX_TEXT_KEY(TPaperPropertyTexts, Check_PrintRect),
    BRX_TEXT_KEY(TPaperPropertyTexts, Check_IsLock),
    BRX_TEXT_KEY(TPaperPropertyTexts, Check_AutoWidth),
    BRX_TEXT_KEY(TPaperPropertyTexts, Check_AutoHeight),
    BRX_TEXT_KEY(TPaperPropertyTexts, ActionOK),
    BRX_TEXT_KEY(TPaperPropertyTexts, ActionCancel),
    BRX_TEXT_KEY(TPaperPropertyTexts, Msg_mm),
    BRX_TEXT_KEY(TPaperPropertyTexts, TemplateColumns),
    BRX_TEXT_KEY(TPaperPropertyTexts, TemplatePaper),
};

} // namespace

// This section name must match the one the language files use for this dialog.
BRX_DEFINE_TEXTS(TPaperPropertyTexts, "FmPaperProperty", kKeys)
