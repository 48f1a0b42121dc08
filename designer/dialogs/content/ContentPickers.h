#pragma once
// The pickers of the content editor. Each runs its window through the dialog runner and
// returns the text it built with a cancelled flag; OK on an empty list still returns (an
// empty name, not cancelled).
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class TLabelPrint;

struct TPick {
    QString Text;
    bool Cancelled = true;
};

// The picked text, none when cancelled.
inline std::optional<QString> PickedText(const TPick &pick)
{
    if (pick.Cancelled)
        return std::nullopt;
    return pick.Text;
}

TPick SelectParaName(const TLabelPrint &doc);
TPick SelectParaExpr(const TLabelPrint &doc); // "[#%name%#]"
TPick SelectSNExpr(const TLabelPrint &doc);   // "[#&name&#]"
// The SQL pickers open the document's own source when it is closed; any failure raises
// with the shared connection message.
TPick SelectSqlFieldName(TLabelPrint &doc);
TPick SelectSqlFieldExpr(TLabelPrint &doc); // "[#$field$#]"
TPick SelectControlCharExpr();              // "[#{13}#]"
TPick SelectDateTimeExpr();                 // "[#@code@#]"
TPick SelectTableFieldExpr();               // "[#(Field3)#]", "[#(Field1,B,3)#]"
TPick SelectSysVarExpr();                   // "[#<PageIdx>#]"
TPick SelectTxtFieldExpr();                 // "[#T0T#]" for the first column
// The code page of a two-dimensional barcode, its identifier as text ("936").
TPick SelectCodePage();

// The rows the fixed pickers list: decimal, hexadecimal, name; code, preview at `now`;
// variable name, built-in remark.
std::vector<QStringList> ControlCharRows();
std::vector<QStringList> DateCodeRows(const QDateTime &now);
std::vector<QStringList> SysVarRows();

// The table-field expression for field 1 to 20. With a partial read an empty position
// raises the shared "enter a position" message; position and length go in as typed.
QString TableFieldExpr(int field, bool partRead, const QString &position, const QString &length, bool fromBack);
