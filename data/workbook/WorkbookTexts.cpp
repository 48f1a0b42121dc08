/*
 * Binds the workbook messages to the language section "Workbook" and supplies the two raising
 * helpers that workbook code calls to report a damaged file or an over-long cell value. Both
 * helpers build an EAppError from the texts of the language chosen now, so a message is looked up
 * at the moment it is raised.
 */
#include "data/workbook/WorkbookTexts.h"

#include "data/workbook/SheetExport.h"
#include "platform/AppError.h"

namespace {

// One BRX_TEXT_KEY entry for each message field of TWorkbookTexts, in the struct's order, handed
// with the section name to BRX_DEFINE_TEXTS below.
const TTextKey<TWorkbookTexts> kKeys[] = {
    BRX_TEXT_KEY(TWorkbookTexts, sMsgImportCaption),
    BRX_TEXT_KEY(TWorkbookTexts, sMsgNotWorkbook),
    BRX_TEXT_KEY(TWorkbookTexts, sMsgNotReadable),
    BRX_TEXT_KEY(TWorkbookTexts, sMsgDamaged),
    BRX_TEXT_KEY(TWorkbookTexts, sMsgRecordTooShort),
    BRX_TEXT_KEY(TWorkbookTexts, sMsgStringPastRecord),
    BRX_TEXT_KEY(TWorkbookTexts, sMsgCharacterSplit),
    BRX_TEXT_KEY(TWorkbookTexts, sMsgSheetOutside),
    BRX_TEXT_KEY(TWorkbookTexts, sMsgRecordPastEnd),
    BRX_TEXT_KEY(TWorkbookTexts, sMsgContinuePastEnd),
    BRX_TEXT_KEY(TWorkbookTexts, sMsgNegativeString),
    BRX_TEXT_KEY(TWorkbookTexts, sMsgGlobalsNoEnd),
    BRX_TEXT_KEY(TWorkbookTexts, sMsgCellPastLastColumn),
    BRX_TEXT_KEY(TWorkbookTexts, sMsgSheetMisplaced),
    BRX_TEXT_KEY(TWorkbookTexts, sMsgSheetNoEnd),
    BRX_TEXT_KEY(TWorkbookTexts, sMsgMulrkLength),
    BRX_TEXT_KEY(TWorkbookTexts, sMsgNoWorkbookStream),
    BRX_TEXT_KEY(TWorkbookTexts, sMsgNotBiff),
    BRX_TEXT_KEY(TWorkbookTexts, sMsgOldBiff),
    BRX_TEXT_KEY(TWorkbookTexts, sMsgPassword),
    BRX_TEXT_KEY(TWorkbookTexts, sMsgNoSheet),
    BRX_TEXT_KEY(TWorkbookTexts, sMsgNoSharedString),
    BRX_TEXT_KEY(TWorkbookTexts, sMsgNotZip),
    BRX_TEXT_KEY(TWorkbookTexts, sMsgNoPart),
    BRX_TEXT_KEY(TWorkbookTexts, sMsgPartNotOpened),
    BRX_TEXT_KEY(TWorkbookTexts, sMsgPartTooLarge),
    BRX_TEXT_KEY(TWorkbookTexts, sMsgPartDamaged),
    BRX_TEXT_KEY(TWorkbookTexts, sMsgPartNotXml),
    BRX_TEXT_KEY(TWorkbookTexts, sMsgNoWorkbookElement),
    BRX_TEXT_KEY(TWorkbookTexts, sMsgRowOutOfRange),
    BRX_TEXT_KEY(TWorkbookTexts, sMsgBadCellReference),
    BRX_TEXT_KEY(TWorkbookTexts, sMsgColumnOutOfRange),
    BRX_TEXT_KEY(TWorkbookTexts, sMsgCannotWriteBook),
    BRX_TEXT_KEY(TWorkbookTexts, sMsgNoTempFolder),
    BRX_TEXT_KEY(TWorkbookTexts, sMsgBookNotCreated),
    BRX_TEXT_KEY(TWorkbookTexts, sMsgSheetNotCreated),
    BRX_TEXT_KEY(TWorkbookTexts, sMsgCannotReadBack),
    BRX_TEXT_KEY(TWorkbookTexts, sMsgXlsxRows),
    BRX_TEXT_KEY(TWorkbookTexts, sMsgXlsxColumns),
    BRX_TEXT_KEY(TWorkbookTexts, sMsgXlsRows),
    BRX_TEXT_KEY(TWorkbookTexts, sMsgXlsColumns),
    BRX_TEXT_KEY(TWorkbookTexts, sMsgXlsTooLarge),
    BRX_TEXT_KEY(TWorkbookTexts, sMsgCellTooLong),
    BRX_TEXT_KEY(TWorkbookTexts, sMsgQueryColumns),
    BRX_TEXT_KEY(TWorkbookTexts, sMsgLineHoldsNul),
    BRX_TEXT_KEY(TWorkbookTexts, sMsgCellHoldsNul),
};

} // namespace

BRX_DEFINE_TEXTS(TWorkbookTexts, "Workbook", kKeys)

void RaiseCellTooLong(qsizetype row)
{
    // The row fills %1 and kMaxCellText fills %2, so row 12 reports a value longer than 32767
    // characters.
    throw EAppError(TWorkbookTexts::Current().sMsgCellTooLong.arg(row).arg(kMaxCellText));
}

void RaiseDamagedWorkbook(const QString &why)
{
    // The reason, such as sMsgMulrkLength or sMsgNegativeString as the .xls reader passes them,
    // fills the %1 of sMsgDamaged.
    throw EAppError(TWorkbookTexts::Current().sMsgDamaged.arg(why));
}
