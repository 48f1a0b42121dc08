/*
 * Gives each text struct of the content editor and its pickers a key table and binds it to a
 * language section named after its window. Each table names every field of its struct exactly
 * once. TAddSysVarTexts::BuiltInRemarks supplies the system-variable remarks that a section's
 * "Item" list may replace.
 */
#include "designer/dialogs/content/ContentTexts.h"

namespace {

// All twelve fields of TContentTexts, the empty-content message included, are keyed alongside the
// captions.
const TTextKey<TContentTexts> kContentTexts[] = {
    BRX_TEXT_KEY(TContentTexts, Caption),          BRX_TEXT_KEY(TContentTexts, btSelectControlChar),
    BRX_TEXT_KEY(TContentTexts, btInsertDate),     BRX_TEXT_KEY(TContentTexts, btInsertPara),
    BRX_TEXT_KEY(TContentTexts, btInsertSN),       BRX_TEXT_KEY(TContentTexts, btInsertTableField),
    BRX_TEXT_KEY(TContentTexts, btInsertSqlField), BRX_TEXT_KEY(TContentTexts, btInsertSysVar),
    BRX_TEXT_KEY(TContentTexts, btInsertTxt),      BRX_TEXT_KEY(TContentTexts, btOK),
    BRX_TEXT_KEY(TContentTexts, btCancel),         BRX_TEXT_KEY(TContentTexts, sMsgContentCannotEmpty),
};

// Six keys: the caption, the two column headers, the empty-list text and the buttons.
const TTextKey<TParaSelectTexts> kParaSelectTexts[] = {
    BRX_TEXT_KEY(TParaSelectTexts, Caption),   BRX_TEXT_KEY(TParaSelectTexts, ParaName),
    BRX_TEXT_KEY(TParaSelectTexts, ParaValue), BRX_TEXT_KEY(TParaSelectTexts, NoData),
    BRX_TEXT_KEY(TParaSelectTexts, OK),        BRX_TEXT_KEY(TParaSelectTexts, Cancel),
};

// Fifteen keys, among them both ActionEnd and EndAction and the two end-action labels StopPrint
// and Reset that fill the visible column of the serial-number picker.
const TTextKey<TSNSelectTexts> kSNSelectTexts[] = {
    BRX_TEXT_KEY(TSNSelectTexts, Title),     BRX_TEXT_KEY(TSNSelectTexts, OK),
    BRX_TEXT_KEY(TSNSelectTexts, Cancel),    BRX_TEXT_KEY(TSNSelectTexts, Name),
    BRX_TEXT_KEY(TSNSelectTexts, Prefix),    BRX_TEXT_KEY(TSNSelectTexts, Suffix),
    BRX_TEXT_KEY(TSNSelectTexts, SNLen),     BRX_TEXT_KEY(TSNSelectTexts, ValueFirst),
    BRX_TEXT_KEY(TSNSelectTexts, ValueStep), BRX_TEXT_KEY(TSNSelectTexts, ValueLast),
    BRX_TEXT_KEY(TSNSelectTexts, ValueCur),  BRX_TEXT_KEY(TSNSelectTexts, ActionEnd),
    BRX_TEXT_KEY(TSNSelectTexts, EndAction), BRX_TEXT_KEY(TSNSelectTexts, StopPrint),
    BRX_TEXT_KEY(TSNSelectTexts, Reset),
};

// This picker's buttons are keyed as ActionOK and ActionCancel rather than OK and Cancel.
const TTextKey<TSqlFieldSelectTexts> kSqlFieldSelectTexts[] = {
    BRX_TEXT_KEY(TSqlFieldSelectTexts, Caption),
    BRX_TEXT_KEY(TSqlFieldSelectTexts, ActionOK),
    BRX_TEXT_KEY(TSqlFieldSelectTexts, ActionCancel),
    BRX_TEXT_KEY(TSqlFieldSelectTexts, FieldName),
};

// The three memData keys head the decimal, hexadecimal and name columns.
const TTextKey<TControlCharSelectTexts> kControlCharSelectTexts[] = {
    BRX_TEXT_KEY(TControlCharSelectTexts, Caption),
    BRX_TEXT_KEY(TControlCharSelectTexts, memDataVALUE_DEC),
    BRX_TEXT_KEY(TControlCharSelectTexts, memDataVALUE_HEX),
    BRX_TEXT_KEY(TControlCharSelectTexts, memDataNAME),
    BRX_TEXT_KEY(TControlCharSelectTexts, btOK),
    BRX_TEXT_KEY(TControlCharSelectTexts, btCancel),
};

// FORMAT, VALUE and REMARK head the code, preview and remark columns.
const TTextKey<TAddDateTimeTexts> kAddDateTimeTexts[] = {
    BRX_TEXT_KEY(TAddDateTimeTexts, Caption),  BRX_TEXT_KEY(TAddDateTimeTexts, btOK),
    BRX_TEXT_KEY(TAddDateTimeTexts, btCancel), BRX_TEXT_KEY(TAddDateTimeTexts, FORMAT),
    BRX_TEXT_KEY(TAddDateTimeTexts, VALUE),    BRX_TEXT_KEY(TAddDateTimeTexts, REMARK),
};

// sFieldName is the stem the field combo numbers its entries with.
const TTextKey<TTableFieldSelectTexts> kTableFieldSelectTexts[] = {
    BRX_TEXT_KEY(TTableFieldSelectTexts, Caption),    BRX_TEXT_KEY(TTableFieldSelectTexts, labField),
    BRX_TEXT_KEY(TTableFieldSelectTexts, ckPartRead), BRX_TEXT_KEY(TTableFieldSelectTexts, cxLabel2),
    BRX_TEXT_KEY(TTableFieldSelectTexts, cxLabel3),   BRX_TEXT_KEY(TTableFieldSelectTexts, ckFromBack),
    BRX_TEXT_KEY(TTableFieldSelectTexts, btOK),       BRX_TEXT_KEY(TTableFieldSelectTexts, btCancel),
    BRX_TEXT_KEY(TTableFieldSelectTexts, sFieldName),
};

// Five keys: the caption, the buttons and the two column headers.
const TTextKey<TAddSysVarTexts> kAddSysVarTexts[] = {
    BRX_TEXT_KEY(TAddSysVarTexts, Caption), BRX_TEXT_KEY(TAddSysVarTexts, OK),
    BRX_TEXT_KEY(TAddSysVarTexts, Cancel),  BRX_TEXT_KEY(TAddSysVarTexts, Name),
    BRX_TEXT_KEY(TAddSysVarTexts, Remark),
};

// Field is the stem for this picker's numbered entries.
const TTextKey<TTxtFieldSelectTexts> kTxtFieldSelectTexts[] = {
    BRX_TEXT_KEY(TTxtFieldSelectTexts, Caption), BRX_TEXT_KEY(TTxtFieldSelectTexts, labField),
    BRX_TEXT_KEY(TTxtFieldSelectTexts, OK),      BRX_TEXT_KEY(TTxtFieldSelectTexts, Cancel),
    BRX_TEXT_KEY(TTxtFieldSelectTexts, Field),
};

} // namespace

// Section names equal the object names the pickers set; FmAddDateTime and FmAddSysVar also carry
// the "Item" lists read for remarks.
BRX_DEFINE_TEXTS(TContentTexts, "FmContent", kContentTexts)
BRX_DEFINE_TEXTS(TParaSelectTexts, "FmParaSelect", kParaSelectTexts)
BRX_DEFINE_TEXTS(TSNSelectTexts, "FmSNSelect", kSNSelectTexts)
BRX_DEFINE_TEXTS(TSqlFieldSelectTexts, "FmSqlFieldSelect", kSqlFieldSelectTexts)
BRX_DEFINE_TEXTS(TControlCharSelectTexts, "FmControlCharSelect", kControlCharSelectTexts)
BRX_DEFINE_TEXTS(TAddDateTimeTexts, "FmAddDateTime", kAddDateTimeTexts)
BRX_DEFINE_TEXTS(TTableFieldSelectTexts, "FmTableFieldSelect", kTableFieldSelectTexts)
BRX_DEFINE_TEXTS(TAddSysVarTexts, "FmAddSysVar", kAddSysVarTexts)
BRX_DEFINE_TEXTS(TTxtFieldSelectTexts, "FmTxtFieldSelect", kTxtFieldSelectTexts)

QStringList TAddSysVarTexts::BuiltInRemarks()
{
    // Seven remarks, one per system variable in the picker's row order from DataCnt to GUID; a new
    // variable needs its remark at the same position.
    return {QStringLiteral("打印数据笔数"),
            QStringLiteral("当前是第几笔数据"),
            QStringLiteral("打印份数"),
            QStringLiteral("当前是第几份"),
            QStringLiteral("打印的总页数(数据笔数*打印份数"),
            QStringLiteral("当前是第几页"),
            QStringLiteral("随机唯一码")};
}
