/*
 * Lists every one of the 34 text fields of the record table window's texts, each as a key beside
 * its field, and defines the struct's texts for the language section "FmData" from that list. The
 * fields keep the struct's built-in values as their defaults, and the window reads them through
 * the static functions the header declares.
 */
#include "designer/data/table/FmDataTexts.h"

namespace {

// One entry per field of TFmDataTexts, in the header's order; the grid's column titles have no
// entry here, as they are the record table's own captions.
const TTextKey<TFmDataTexts> kKeys[] = {
    BRX_TEXT_KEY(TFmDataTexts, Title),
    BRX_TEXT_KEY(TFmDataTexts, ButtonGenData),
    BRX_TEXT_KEY(TFmDataTexts, ButtonLocate),
    BRX_TEXT_KEY(TFmDataTexts, ButtonClear),
    BRX_TEXT_KEY(TFmDataTexts, ButtonImport),
    BRX_TEXT_KEY(TFmDataTexts, ButtonExport),
    BRX_TEXT_KEY(TFmDataTexts, ActionImportTxt),
    BRX_TEXT_KEY(TFmDataTexts, ActionImportExcel),
    BRX_TEXT_KEY(TFmDataTexts, ActionImportCSV),
    BRX_TEXT_KEY(TFmDataTexts, ActionExportTxt),
    BRX_TEXT_KEY(TFmDataTexts, ActionExportExcel),
    BRX_TEXT_KEY(TFmDataTexts, ActionClearNoPrint),
    BRX_TEXT_KEY(TFmDataTexts, ActionClearPrint),
    BRX_TEXT_KEY(TFmDataTexts, ActionClearAll),
    BRX_TEXT_KEY(TFmDataTexts, PrintPos),
    BRX_TEXT_KEY(TFmDataTexts, PrintPosFirst),
    BRX_TEXT_KEY(TFmDataTexts, PrintPosCur),
    BRX_TEXT_KEY(TFmDataTexts, PrintStep),
    BRX_TEXT_KEY(TFmDataTexts, PrintStep0),
    BRX_TEXT_KEY(TFmDataTexts, PrintStep1),
    BRX_TEXT_KEY(TFmDataTexts, PrintOnce),
    BRX_TEXT_KEY(TFmDataTexts, AutoImport),
    BRX_TEXT_KEY(TFmDataTexts, IgnoreFirstLine),
    BRX_TEXT_KEY(TFmDataTexts, sMsgExport),
    BRX_TEXT_KEY(TFmDataTexts, sMsgExportComplete),
    BRX_TEXT_KEY(TFmDataTexts, sMsgSureClear),
    BRX_TEXT_KEY(TFmDataTexts, sMsgClear),
    BRX_TEXT_KEY(TFmDataTexts, sMsgExportBreaks),
    BRX_TEXT_KEY(TFmDataTexts, sMsgExportCodePage),
    BRX_TEXT_KEY(TFmDataTexts, SelectSheet),
    BRX_TEXT_KEY(TFmDataTexts, dlgTxtFilter),
    BRX_TEXT_KEY(TFmDataTexts, dlgExcelFilter),
    BRX_TEXT_KEY(TFmDataTexts, dlgExcel2007Filter),
    BRX_TEXT_KEY(TFmDataTexts, dlgCsvFilter),
};

} // namespace

// The section name is written here directly, where the about box's texts keep theirs in a constant
// for a second lookup.
BRX_DEFINE_TEXTS(TFmDataTexts, "FmData", kKeys)
