/*
 * Reads an .xlsx package held in memory through TZipArchive. The constructor runs ReadWorkbook,
 * ReadSharedStrings and ReadStyles in that order, and each of them throws EAppError on a part it
 * cannot use. This loads the sheet names and part paths, the shared-string table and one date
 * style per cell style. SelectSheet depends on all three: it parses one worksheet part into
 * FCells, keyed by row and column, and sets FRange from the cells that hold text. CellText then
 * looks cells up in that map.
 */
#include "data/workbook/XlsxReader.h"

#include <QDir>
#include <cmath>
#include <cstring>
#include <limits>
#include <pugixml.hpp>

#include "data/workbook/WorkbookTexts.h"
#include "data/workbook/ZipArchive.h"
#include "engine/foundation/XmlNode.h"
#include "platform/AppError.h"

namespace {

// The largest 1-based row number and column count accepted from cell references and row
// attributes.
constexpr int kMaxRows = 1048576;
constexpr int kMaxColumns = 16384;

// Element names without their namespace prefix ("x:c" and "c" alike).
const char *LocalName(const pugi::xml_node &node)
{
    const char *name = node.name();
    // The last colon counts, so "a:b:c" gives "c".
    const char *colon = std::strrchr(name, ':');
    return colon ? colon + 1 : name;
}

bool Is(const pugi::xml_node &node, const char *name)
{
    return std::strcmp(LocalName(node), name) == 0;
}

pugi::xml_node Child(const pugi::xml_node &node, const char *name)
{
    // Text, comment and other non-element children are skipped; an empty node is returned when
    // nothing matches, and pugixml lets callers chain on it safely.
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && Is(c, name))
            return c;
    return {};
}

// An attribute by local name (r:id and id both match "id" only when asked with a prefix
// stripped), first match.
pugi::xml_attribute Attr(const pugi::xml_node &node, const char *name)
{
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
        const char *n = a.name();
        const char *colon = std::strrchr(n, ':');
        // Compares local names, so asking for "id" also matches "r:id".
        if (std::strcmp(colon ? colon + 1 : n, name) == 0)
            return a;
    }
    return {};
}

QString Utf8(const char *text)
{
    return QString::fromUtf8(text);
}

// A part read as the label files are: by its byte-order mark or declaration, refused where a
// byte or a character reference is no character, so no replacement character reaches a cell,
// or where a reference stands for U+0000, which would cut the cell's text short.
void Parse(pugi::xml_document &doc, const QByteArray &bytes, const QString &part)
{
    const auto refuse = [&part](const QString &why) {
        throw EAppError(TWorkbookTexts::Current().sMsgPartNotXml.arg(part, why));
    };
    QString error;
    // Decoding failures come back through `error` rather than as an exception, and are turned into
    // EAppError here with the part's name.
    const QByteArray utf8 = XmlBytesToUtf8(bytes, &error);
    if (!error.isEmpty())
        refuse(error);
    const pugi::xml_parse_result result =
        doc.load_buffer(utf8.constData(), static_cast<size_t>(utf8.size()),
                        pugi::parse_default | pugi::parse_ws_pcdata_single, pugi::encoding_utf8);
    if (!result)
        refuse(XmlParseFailure(result));
    // Runs only after a successful parse, because the check needs both the decoded bytes and the
    // document.
    if (const QString why = RefusedReference(utf8, doc); !why.isEmpty())
        refuse(why);
}

// The text of a string item: <t> directly, or the <t> of each rich-text run; phonetic runs
// (<rPh>) are not part of the value.
QString StringItemText(const pugi::xml_node &si)
{
    QString text;
    for (pugi::xml_node c = si.first_child(); c; c = c.next_sibling()) {
        if (Is(c, "t"))
            text += Utf8(c.child_value());
        else if (Is(c, "r"))
            text += Utf8(Child(c, "t").child_value());
    }
    return text;
}

// "C3" as row 2, column 2.
bool ParseCellRef(const char *ref, int *row, int *column)
{
    // The loops stop at the longest reference a sheet has ("XFD1048576"), before the numbers
    // could overflow; a longer run of letters or digits is then left over and refused.
    int col = 0, r = 0, letters = 0, digits = 0;
    const char *p = ref;
    // Letters are capped at three, whose largest value is 18278 ("ZZZ"), and digits at seven, so
    // neither int can overflow. Anything left after that makes *p non-zero below.
    for (; *p >= 'A' && *p <= 'Z' && letters < 3; ++p, ++letters)
        col = col * 26 + (*p - 'A' + 1);
    for (; *p >= '0' && *p <= '9' && digits < 7; ++p, ++digits)
        r = r * 10 + (*p - '0');
    // For "AA10": col = 1*26 + 1 = 27 and r = 10, so the result is row 9, column 26. Lower-case
    // letters, a missing part, or a trailing character are refused.
    if (*p || letters == 0 || digits == 0 || col > kMaxColumns || r < 1 || r > kMaxRows)
        return false;
    *row = r - 1;
    *column = col - 1;
    return true;
}

QString PartPath(const QString &base, const QString &target)
{
    // A leading '/' makes the target absolute within the package, so "/xl/workbook.xml" becomes
    // "xl/workbook.xml".
    if (target.startsWith(QLatin1Char('/')))
        return QDir::cleanPath(target.mid(1));
    // A relative target is joined to the folder of the referring part and cleaned, so "xl/" +
    // "../x.xml" becomes "x.xml".
    return QDir::cleanPath(base + target);
}

} // namespace

// All three reads happen in the constructor, so a reader that was built without throwing already
// has everything SelectSheet needs.
TXlsxReader::TXlsxReader(QByteArray bytes) : FZip(std::make_unique<TZipArchive>(std::move(bytes)))
{
    ReadWorkbook();
    ReadSharedStrings();
    ReadStyles();
}

TXlsxReader::~TXlsxReader() = default;

void TXlsxReader::ReadWorkbook()
{
    // The workbook part is named by the package relations; "xl/workbook.xml" by default.
    QString workbookPart = QStringLiteral("xl/workbook.xml");
    if (FZip->Contains(QStringLiteral("_rels/.rels"))) {
        pugi::xml_document rels;
        Parse(rels, FZip->Read(QStringLiteral("_rels/.rels")), QStringLiteral("_rels/.rels"));
        for (pugi::xml_node r = Child(rels, "Relationships").first_child(); r; r = r.next_sibling())
            if (QByteArray(Attr(r, "Type").value()).endsWith("/officeDocument"))
                workbookPart = PartPath(QString(), Utf8(Attr(r, "Target").value()));
    }
    // For "xl/workbook.xml" the base is "xl/" and the relations part is
    // "xl/_rels/workbook.xml.rels". A part name with no '/' gives an empty base.
    const QString base = workbookPart.left(workbookPart.lastIndexOf(QLatin1Char('/')) + 1);
    const QString relsPart = base + QStringLiteral("_rels/") + workbookPart.mid(base.size()) + QStringLiteral(".rels");

    QHash<QString, QString> targets;
    if (FZip->Contains(relsPart)) {
        pugi::xml_document rels;
        Parse(rels, FZip->Read(relsPart), relsPart);
        for (pugi::xml_node r = Child(rels, "Relationships").first_child(); r; r = r.next_sibling())
            if (r.type() == pugi::node_element)
                targets.insert(Utf8(Attr(r, "Id").value()), PartPath(base, Utf8(Attr(r, "Target").value())));
    }
    pugi::xml_document doc;
    Parse(doc, FZip->Read(workbookPart), workbookPart);
    const pugi::xml_node workbook = Child(doc, "workbook");
    if (!workbook)
        throw EAppError(TWorkbookTexts::Current().sMsgNoWorkbookElement);
    const pugi::xml_attribute date1904 = Attr(Child(workbook, "workbookPr"), "date1904");
    // Only "1" and "true" select the 1904 date system; any other value, or no attribute, leaves
    // the 1900 system.
    FDate1904 = date1904 && (std::strcmp(date1904.value(), "1") == 0 || std::strcmp(date1904.value(), "true") == 0);
    int position = 0;
    for (pugi::xml_node s = Child(workbook, "sheets").first_child(); s; s = s.next_sibling()) {
        if (s.type() != pugi::node_element || !Is(s, "sheet"))
            continue;
        ++position;
        // Attr matches by local name, so this finds the prefixed "r:id" that points into the
        // workbook's relations.
        const QString id = Utf8(Attr(s, "id").value());
        FSheetNames << Utf8(Attr(s, "name").value());
        // A sheet whose id has no relation falls back to its position, so the third <sheet> reads
        // "xl/worksheets/sheet3.xml".
        FSheetParts << targets.value(id, base + QStringLiteral("worksheets/sheet%1.xml").arg(position));
    }
}

void TXlsxReader::ReadSharedStrings()
{
    const QString part = QStringLiteral("xl/sharedStrings.xml");
    if (!FZip->Contains(part))
        return;
    pugi::xml_document doc;
    Parse(doc, FZip->Read(part), part);
    for (pugi::xml_node si = Child(doc, "sst").first_child(); si; si = si.next_sibling())
        if (si.type() == pugi::node_element && Is(si, "si"))
            FShared.push_back(StringItemText(si));
}

void TXlsxReader::ReadStyles()
{
    const QString part = QStringLiteral("xl/styles.xml");
    if (!FZip->Contains(part))
        return;
    pugi::xml_document doc;
    Parse(doc, FZip->Read(part), part);
    const pugi::xml_node styles = Child(doc, "styleSheet");
    QHash<int, TDateStyle> custom;
    for (pugi::xml_node f = Child(styles, "numFmts").first_child(); f; f = f.next_sibling())
        if (f.type() == pugi::node_element)
            custom.insert(Attr(f, "numFmtId").as_int(), DateStyleOfFormat(Utf8(Attr(f, "formatCode").value())));
    for (pugi::xml_node xf = Child(styles, "cellXfs").first_child(); xf; xf = xf.next_sibling()) {
        if (xf.type() != pugi::node_element)
            continue;
        const int id = Attr(xf, "numFmtId").as_int();
        // The position of each <xf> is the style index a cell's "s" attribute names; a custom
        // format overrides a built-in id.
        FXfDateStyle.push_back(custom.contains(id) ? custom.value(id) : DateStyleOfBuiltInFormat(id));
    }
}

void TXlsxReader::SelectSheet(int index)
{
    if (index < 0 || index >= FSheetParts.size())
        throw EAppError(TWorkbookTexts::Current().sMsgNoSheet.arg(index + 1));
    // The previous sheet's cells and range are dropped before parsing, so a sheet that fails to
    // parse leaves both empty.
    FCells.clear();
    FRange = {};
    pugi::xml_document doc;
    Parse(doc, FZip->Read(FSheetParts[index]), FSheetParts[index]);
    const pugi::xml_node data = Child(Child(doc, "worksheet"), "sheetData");
    int minRow = std::numeric_limits<int>::max(), minCol = minRow, maxRow = -1, maxCol = -1;
    int row = -1;
    for (pugi::xml_node rowNode = data.first_child(); rowNode; rowNode = rowNode.next_sibling()) {
        if (rowNode.type() != pugi::node_element || !Is(rowNode, "row"))
            continue;
        // Row numbers are counted from 1; any number an attribute holds is compared wide.
        const pugi::xml_attribute r = Attr(rowNode, "r");
        // A row without "r" follows the previous one: the first gets row -1 + 2 = 1, and a row
        // after index 4 gets 6.
        const long long number = r ? r.as_llong() : row + 2LL;
        if (number < 1 || number > kMaxRows)
            throw EAppError(TWorkbookTexts::Current().sMsgRowOutOfRange);
        row = static_cast<int>(number - 1);
        // Starts at -1 for each row, so the first cell without a reference lands in column 0. A
        // cell with a reference moves the count to that column, so the next unreferenced cell
        // comes after it.
        int column = -1;
        for (pugi::xml_node c = rowNode.first_child(); c; c = c.next_sibling()) {
            if (c.type() != pugi::node_element || !Is(c, "c"))
                continue;
            int cellRow = row;
            const pugi::xml_attribute ref = Attr(c, "r");
            if (ref) {
                // A reference sets the row as well, overriding the row element's number for this
                // cell.
                if (!ParseCellRef(ref.value(), &cellRow, &column))
                    throw EAppError(TWorkbookTexts::Current().sMsgBadCellReference.arg(Utf8(ref.value())));
            } else if (++column >= kMaxColumns) {
                throw EAppError(TWorkbookTexts::Current().sMsgColumnOutOfRange);
            }
            const QByteArray type = Attr(c, "t").value();
            const pugi::xml_node v = Child(c, "v");
            QString text;
            if (type == "inlineStr") {
                text = StringItemText(Child(c, "is"));
            } else if (!v) {
                // Inline strings are read before this test because they carry their text in <is>,
                // not <v>.
                continue; // formatted, but without a value
            } else if (type == "s") {
                const long long i = v.text().as_llong(-1);
                // The index is read wide with -1 as the default, so a missing or non-numeric value
                // is refused rather than wrapping.
                if (i < 0 || i >= static_cast<long long>(FShared.size()))
                    throw EAppError(TWorkbookTexts::Current().sMsgNoSharedString);
                text = FShared[static_cast<size_t>(i)];
            } else if (type == "b") {
                // Any non-zero integer reads as TRUE.
                text = v.text().as_int() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
            } else if (type == "str" || type == "e" || type == "d") {
                text = Utf8(v.child_value());
            } else {
                bool ok = false;
                // Cells with no type, or a type not handled above, are parsed as numbers. Text
                // that is not a number is kept as it stands.
                const double number = QByteArray(v.child_value()).trimmed().toDouble(&ok);
                if (!ok) {
                    text = Utf8(v.child_value());
                } else {
                    // A cell without "s" uses style 0. A style index outside the table shows the
                    // number plainly.
                    const int style = Attr(c, "s").as_int(0);
                    const TDateStyle dateStyle = style >= 0 && style < static_cast<int>(FXfDateStyle.size())
                                                     ? FXfDateStyle[static_cast<size_t>(style)]
                                                     : TDateStyle::None;
                    text = dateStyle == TDateStyle::None ? NumberCellText(number)
                                                         : SerialDateText(number, FDate1904, dateStyle);
                }
            }
            // Empty texts are neither stored nor counted toward the used range.
            if (text.isEmpty())
                continue;
            // Row 2, column 3 becomes key 0x0000000200000003. Both values are non-negative, which
            // ParseCellRef and the column check guarantee.
            FCells.insert((static_cast<quint64>(cellRow) << 32) | static_cast<quint32>(column), text);
            minRow = std::min(minRow, cellRow);
            maxRow = std::max(maxRow, cellRow);
            minCol = std::min(minCol, column);
            maxCol = std::max(maxCol, column);
        }
    }
    // maxRow stays -1 only when no cell was stored, and FRange then remains empty.
    if (maxRow >= 0)
        FRange = {minRow, minCol, maxRow - minRow + 1, maxCol - minCol + 1};
}

QString TXlsxReader::CellText(int row, int column) const
{
    // Negative coordinates would not form a valid key, so they read as an empty cell.
    if (row < 0 || column < 0)
        return {};
    return FCells.value((static_cast<quint64>(row) << 32) | static_cast<quint32>(column));
}
