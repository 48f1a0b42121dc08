/*
 * Builds the content editor's insert pickers. Each Select function fills a grid or field picker
 * with the current language's texts and its rows, then runs it modally. On OK it turns the chosen
 * key into the text to insert, usually wrapped in a bracket form such as "[#%name%#]". RunGrid
 * holds the shared accept path, and FillParas and FillSqlFields fill one picker for both the
 * bare-name and the expression variant. The row builders need no window, and the SQL fill opens
 * the document's source first, so it can raise before any window shows.
 */
#include "designer/dialogs/content/ContentPickers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "designer/base/DialogRunner.h"
#include "designer/base/NumericEdits.h"
#include "designer/dialogs/content/ContentTexts.h"
#include "designer/dialogs/content/FieldPicker.h"
#include "designer/dialogs/content/FmCodePageSelect.h"
#include "designer/dialogs/content/GridPicker.h"
#include "engine/binding/DateFormat.h"
#include "engine/binding/SqlSource.h"
#include "engine/document/LabelPrint.h"
#include "engine/foundation/Clock.h"
#include "engine/foundation/GLang.h"
#include "platform/AppError.h"

namespace {

// clang-format off
const char *const kControlNames[] = {
    "NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL", "BS", "HT (TAB)", "LF (Line Feed)", "VT", "FF",
    "CR (Enter)", "SO", "SI", "DLE", "DC1", "DC2", "DC3", "DC4", "NAK", "SYN", "ETB", "CAN", "EM", "SUB", "ESC",
    "FS", "GS", "RS", "US",
};
// Date format codes in picker order; index i takes the i-th entry of the section's "Item" list as
// its remark.
const char *const kDateCodes[] = {
    "yyyymmdd", "mmddyyyy", "ddmmyyyy", "yymmdd", "mmddyy", "ddmmyy", "mmdd", "ddmm", "hhnnss", "hhnn",
    "yyyy-mm-dd hh:nn:ss", "yyyy-mm-dd", "hh:nn:ss", "hh:nn", "week", "y", "ma", "da", "da_34", "dayofweek",
    "dayofyear", "date_cnt_20170101_36", "yy", "hex_year", "hex_day", "m_AL",
};
// In the order of TAddSysVarTexts::BuiltInRemarks.
const char *const kSysVars[] = {"DataCnt", "DataIdx", "RepeatCnt", "RepeatIdx", "PageCnt", "PageIdx", "GUID"};
// clang-format on

// The remarks a section's list "Item" gives, row by row over the built-in ones.
QStringList RemarksFrom(QLatin1StringView section, QStringList builtIn)
{
    // builtIn is a by-value copy, so ApplyList changes only this local list, which is then
    // returned; the caller's list is left as it was.
    CurrentLang().Section(QString(section)).ApplyList(QStringLiteral("Item"), builtIn);
    return builtIn;
}

// Runs a grid picker and builds the result from the chosen key.
template <typename Build> TPick RunGrid(TGridPicker &picker, Build build)
{
    // pick starts cancelled with empty text; only an accepted dialog fills the text and clears the
    // flag.
    TPick pick;
    if (DialogRunner().Exec(picker) == QDialog::Accepted) {
        pick.Text = build(picker.Result);
        pick.Cancelled = false;
    }
    return pick;
}

QString Wrap(const char *open, const QString &content, const char *close)
{
    // Example: Wrap("[#%", "Qty", "%#]") gives "[#%Qty%#]"; the markers are Latin-1 literals.
    return QLatin1String(open) + content + QLatin1String(close);
}

void FillParas(TGridPicker &picker, const TLabelPrint &doc)
{
    const TParaSelectTexts t = TParaSelectTexts::Current();
    // The object name is the same string as the language section these texts belong to.
    picker.setObjectName(QStringLiteral("FmParaSelect"));
    picker.SetTexts(t.Caption, {t.ParaName, t.ParaValue}, t.OK, t.Cancel);
    picker.SetEmptyText(t.NoData);
    std::vector<QStringList> rows;
    // Rows keep the document's parameter order, name column first, value second.
    for (const auto &para : doc.FParas)
        rows.push_back({para->Name, para->Value});
    picker.SetRows(rows);
}

void FillSqlFields(TGridPicker &picker, TLabelPrint &doc)
{
    const TSqlFieldSelectTexts t = TSqlFieldSelectTexts::Current();
    picker.setObjectName(QStringLiteral("FmSqlFieldSelect"));
    picker.SetTexts(t.Caption, {t.FieldName}, t.ActionOK, t.ActionCancel);
    QStringList fields;
    // Any std::exception from opening the source or reading its field names ends as one EAppError
    // with the shared connection message; the original message is not kept.
    try {
        // The document's own source: a query another document opened is never reused.
        if (!doc.SqlIsOpen())
            doc.OpenSqlSource(false);
        fields = doc.Sql().FieldNames();
    } catch (const std::exception &) {
        throw EAppError(CurrentLang().Msg(&TGLang::sMsgConnectToSqlError));
    }
    std::vector<QStringList> rows;
    for (const QString &field : fields)
        rows.push_back({field});
    picker.SetRows(rows);
}

} // namespace

std::vector<QStringList> ControlCharRows()
{
    std::vector<QStringList> rows;
    // Worked row: code 13 gives "13", "0D" and "CR (Enter)"; code 10 formats as "0a" (two digits,
    // zero-padded) before toUpper makes it "0A".
    for (int code = 0; code < 32; ++code)
        rows.push_back({QString::number(code), QStringLiteral("%1").arg(code, 2, 16, QLatin1Char('0')).toUpper(),
                        QLatin1String(kControlNames[code])});
    // 127 is appended after the 32 table entries, so the list has 33 rows.
    rows.push_back({QStringLiteral("127"), QStringLiteral("7F"), QStringLiteral("DEL")});
    return rows;
}

std::vector<QStringList> DateCodeRows(const QDateTime &now)
{
    // QStringList(n) supplies n empty remarks, so a code the section gives no "Item" for shows an
    // empty remark.
    const QStringList remarks = RemarksFrom(QLatin1StringView("FmAddDateTime"), QStringList(std::size(kDateCodes)));
    std::vector<QStringList> rows;
    for (std::size_t i = 0; i < std::size(kDateCodes); ++i) {
        const QString code = QLatin1String(kDateCodes[i]);
        // Every preview is computed from the same instant, now, which the caller reads once.
        rows.push_back({code, DateCodeValue(code, now), remarks.value(qsizetype(i))});
    }
    return rows;
}

std::vector<QStringList> SysVarRows()
{
    const QStringList remarks = RemarksFrom(QLatin1StringView("FmAddSysVar"), TAddSysVarTexts::BuiltInRemarks());
    std::vector<QStringList> rows;
    for (std::size_t i = 0; i < std::size(kSysVars); ++i)
        rows.push_back({QLatin1String(kSysVars[i]), remarks.value(qsizetype(i))});
    return rows;
}

QString TableFieldExpr(int field, bool partRead, const QString &position, const QString &length, bool fromBack)
{
    // Worked example: field 3, partial read, position "5", length "2", fromBack gives
    // "[#(Field3,B,5,2)#]"; without partial read it is "[#(Field3)#]".
    QString content = QStringLiteral("Field") + QString::number(field);
    if (partRead) {
        if (position.isEmpty())
            throw EAppError(CurrentLang().Msg(&TGLang::sMsgFromCannot0));
        content += (fromBack ? QStringLiteral(",B,") : QStringLiteral(",")) + position;
        // An empty length is left out, e.g. "[#(Field1,3)#]".
        if (!length.isEmpty())
            content += QLatin1Char(',') + length;
    }
    return Wrap("[#(", content, ")#]");
}

TPick SelectParaName(const TLabelPrint &doc)
{
    TGridPicker picker;
    FillParas(picker, doc);
    return RunGrid(picker, [](const QString &name) { return name; });
}

TPick SelectParaExpr(const TLabelPrint &doc)
{
    TGridPicker picker;
    FillParas(picker, doc);
    return RunGrid(picker, [](const QString &name) { return Wrap("[#%", name, "%#]"); });
}

TPick SelectSNExpr(const TLabelPrint &doc)
{
    const TSNSelectTexts t = TSNSelectTexts::Current();
    TGridPicker picker;
    picker.setObjectName(QStringLiteral("FmSNSelect"));
    // Ten headers, one per column of each row built below.
    picker.SetTexts(t.Title,
                    {t.Name, t.Prefix, t.Suffix, t.SNLen, t.ValueFirst, t.ValueStep, t.ValueLast, t.ValueCur,
                     t.ActionEnd, t.EndAction},
                    t.OK, t.Cancel);
    std::vector<QStringList> rows;
    for (const auto &sn : doc.FSNs) {
        // ActionEnd appears twice: as its number in column 8 and as a label in column 9, StopPrint
        // for 0 and Reset for any other value.
        rows.push_back({sn->Name, sn->Prefix, sn->Suffix, QString::number(sn->SNLen), sn->ValueFirst,
                        QString::number(sn->ValueStep), sn->ValueLast, sn->ValueCur, QString::number(sn->ActionEnd),
                        sn->ActionEnd == 0 ? t.StopPrint : t.Reset});
    }
    picker.SetRows(rows);
    // Column 8 is the raw ActionEnd number; hiding it leaves only its label visible.
    picker.HideColumn(8);
    return RunGrid(picker, [](const QString &name) { return Wrap("[#&", name, "&#]"); });
}

TPick SelectSqlFieldName(TLabelPrint &doc)
{
    TGridPicker picker;
    // FillSqlFields may raise before the window is shown; the error then reaches the caller with
    // no pick.
    FillSqlFields(picker, doc);
    return RunGrid(picker, [](const QString &name) { return name; });
}

TPick SelectSqlFieldExpr(TLabelPrint &doc)
{
    TGridPicker picker;
    FillSqlFields(picker, doc);
    return RunGrid(picker, [](const QString &name) { return Wrap("[#$", name, "$#]"); });
}

TPick SelectControlCharExpr()
{
    const TControlCharSelectTexts t = TControlCharSelectTexts::Current();
    TGridPicker picker;
    picker.setObjectName(QStringLiteral("FmControlCharSelect"));
    picker.SetTexts(t.Caption, {t.memDataVALUE_DEC, t.memDataVALUE_HEX, t.memDataNAME}, t.btOK, t.btCancel);
    picker.SetRows(ControlCharRows());
    return RunGrid(picker, [](const QString &code) { return Wrap("[#{", code, "}#]"); });
}

TPick SelectDateTimeExpr()
{
    const TAddDateTimeTexts t = TAddDateTimeTexts::Current();
    TGridPicker picker;
    picker.setObjectName(QStringLiteral("FmAddDateTime"));
    picker.SetTexts(t.Caption, {t.FORMAT, t.VALUE, t.REMARK}, t.btOK, t.btCancel);
    // CurrentDateTime is read once, when the picker is built, for all previews.
    picker.SetRows(DateCodeRows(CurrentDateTime()));
    return RunGrid(picker, [](const QString &code) { return Wrap("[#@", code, "@#]"); });
}

TPick SelectSysVarExpr()
{
    const TAddSysVarTexts t = TAddSysVarTexts::Current();
    TGridPicker picker;
    picker.setObjectName(QStringLiteral("FmAddSysVar"));
    picker.SetTexts(t.Caption, {t.Name, t.Remark}, t.OK, t.Cancel);
    picker.SetRows(SysVarRows());
    return RunGrid(picker, [](const QString &name) { return Wrap("[#<", name, ">#]"); });
}

TPick SelectTableFieldExpr()
{
    const TTableFieldSelectTexts t = TTableFieldSelectTexts::Current();
    TFieldPicker picker(true);
    picker.setObjectName(QStringLiteral("FmTableFieldSelect"));
    picker.SetTexts(t.Caption, t.labField, t.sFieldName, t.btOK, t.btCancel);
    picker.SetPartTexts(t.ckPartRead, t.cxLabel2, t.cxLabel3, t.ckFromBack);
    TPick pick;
    if (DialogRunner().Exec(picker) == QDialog::Accepted) {
        // The combo index is 0-based and the field number 1-based, so the first entry gives
        // Field1. TableFieldExpr can still raise for an empty position after the window closed
        // with OK.
        pick.Text =
            TableFieldExpr(picker.cbbField->currentIndex() + 1, picker.ckPartRead->isChecked(),
                           picker.edtPosition->text(), picker.edtLength->text(), picker.ckFromBack->isChecked());
        pick.Cancelled = false;
    }
    return pick;
}

TPick SelectTxtFieldExpr()
{
    const TTxtFieldSelectTexts t = TTxtFieldSelectTexts::Current();
    // false builds only the field combo, so only cbbField is read below.
    TFieldPicker picker(false);
    picker.setObjectName(QStringLiteral("FmTxtFieldSelect"));
    picker.SetTexts(t.Caption, t.labField, t.Field, t.OK, t.Cancel);
    TPick pick;
    if (DialogRunner().Exec(picker) == QDialog::Accepted) {
        // Text fields stay 0-based: the first entry gives "[#T0T#]", and an index of -1 (nothing
        // selected) is clamped to 0.
        pick.Text = Wrap("[#T", QString::number(std::max(0, picker.cbbField->currentIndex())), "T#]");
        pick.Cancelled = false;
    }
    return pick;
}

TPick SelectCodePage()
{
    TFmCodePageSelect picker;
    // RunGrid takes a TGridPicker reference, so the code-page window is run through it; the
    // identifier text is returned unwrapped.
    return RunGrid(picker, [](const QString &codePage) { return codePage; });
}
