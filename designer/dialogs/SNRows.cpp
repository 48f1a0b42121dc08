#include "designer/dialogs/SNRows.h"

#include <QStringList>
#include <algorithm>
#include <limits>

#include "designer/base/NumericEdits.h"
#include "designer/dialogs/ProposedName.h"
#include "designer/dialogs/TypedLength.h"
#include "engine/binding/LabelSN.h"
#include "engine/document/LabelPrint.h"
#include "engine/document/PageValues.h"
#include "engine/foundation/Utils.h"
#include "platform/AppError.h"

namespace {

// Whether every character of the value is one of the alphabet's.
bool AllInAlphabet(const QString &value, const QString &alphabet)
{
    const QList<uint> allowed = alphabet.toUcs4();
    for (uint c : value.toUcs4()) {
        if (!allowed.contains(c))
            return false;
    }
    return true;
}

qsizetype CodePoints(const QString &text)
{
    return text.toUcs4().size();
}

void Require(bool ok, const QString &message)
{
    if (!ok)
        throw EAppError(message);
}

} // namespace

void TSNRows::Load(const TLabelPrint &doc)
{
    FRows.clear();
    for (const auto &sn : doc.FSNs) {
        FRows.push_back({sn->Name, sn->Prefix, sn->Suffix, QString::number(sn->SNLen), sn->ValueFirst,
                         QString::number(sn->ValueStep), sn->ValueLast, sn->ValueCur, sn->ActionEnd, sn->LastJump4,
                         sn->Style, sn->CharsUsed});
    }
}

bool TSNRows::WriteBack(TLabelPrint &doc) const
{
    TSNRows stored;
    stored.Load(doc);
    if (stored.FRows == FRows)
        return false;
    doc.FSNs.clear();
    for (const TSNRow &row : FRows) {
        if (row.Name.isEmpty())
            continue;
        auto sn = std::make_unique<TLabelSN>(row.Name);
        sn->Prefix = row.Prefix;
        sn->Suffix = row.Suffix;
        sn->SNLen = StrToIntDef(row.SNLen, 0);
        sn->ValueFirst = row.ValueFirst;
        sn->ValueStep = StrToIntDef(row.ValueStep, 0);
        sn->ValueLast = row.ValueLast;
        sn->ValueCur = row.ValueCur;
        sn->ActionEnd = row.ActionEnd;
        sn->LastJump4 = row.LastJump4;
        sn->Style = row.Style;
        sn->CharsUsed = row.CharUsed;
        doc.AddSN(std::move(sn));
    }
    return true;
}

TSNRow TSNRows::Proposed(const TSNListTexts &texts) const
{
    QStringList names;
    for (const TSNRow &row : FRows)
        names << row.Name;
    TSNRow row;
    row.Name = ProposedName(texts.SN, names);
    return row;
}

void TSNRows::Check(TSNRow &row, const TSNListTexts &t)
{
    Require(!row.Name.isEmpty(), t.Name + t.sMsg20);
    Require(!row.SNLen.isEmpty(), t.SNLen + t.sMsg20);
    Require(!row.ValueFirst.isEmpty(), t.ValueFirst + t.sMsg20);
    Require(!row.ValueStep.isEmpty(), t.ValueStep + t.sMsg20);
    Require(!row.ValueLast.isEmpty(), t.ValueLast + t.sMsg20);
    if (row.ValueCur.isEmpty())
        row.ValueCur = row.ValueFirst;

    QString alphabet;
    if (row.Style >= 0 && row.Style < int(SNStyleChars.size())) {
        alphabet = SNStyleChars[std::size_t(row.Style)].toString();
    } else if (row.Style == 4) {
        Require(!row.CharUsed.isEmpty(), t.sMsg2);
        row.CharUsed = UniqueSortedChars(row.CharUsed);
        Require(CodePoints(row.CharUsed) >= 2, t.sMsg3);
        alphabet = row.CharUsed;
    }

    // Each value: present, made of the alphabet's characters, and small enough to count
    // with; a longer one would silently wrap round to a smaller number.
    const struct {
        const QString &value;
        const QString &header;
        QString TSNListTexts::*empty;
        QString TSNListTexts::*illegal;
    } values[] = {
        {row.ValueFirst, t.ValueFirst, &TSNListTexts::sMsg4, &TSNListTexts::sMsg5},
        {row.ValueLast, t.ValueLast, &TSNListTexts::sMsg6, &TSNListTexts::sMsg7},
        {row.ValueCur, t.ValueCur, &TSNListTexts::sMsg8, &TSNListTexts::sMsg9},
    };
    quint64 numbers[3] = {};
    for (std::size_t i = 0; i < 3; ++i) {
        Require(!values[i].value.isEmpty(), t.*values[i].empty);
        Require(AllInAlphabet(values[i].value, alphabet), t.*values[i].illegal);
        try {
            numbers[i] = GetSNValue(values[i].value, alphabet);
        } catch (const EAppError &) {
            throw EAppError(t.sMsgValueTooLarge.arg(values[i].header));
        }
    }

    // A step too large to count with is refused as such, never read as 0 or as another step.
    const qint64 typedStep = WholeNumberIn(row.ValueStep).value_or(0);
    Require(typedStep >= std::numeric_limits<int>::min() && typedStep <= std::numeric_limits<int>::max(),
            t.sMsgValueTooLarge.arg(t.ValueStep));
    const int step = int(typedStep);
    Require(step != 0, t.sMsg10);
    // Compared as numbers: for the built-in alphabets this is the padded text order, and for
    // a custom one it is the order the values are counted in.
    const quint64 first = numbers[0], last = numbers[1], cur = numbers[2];
    Require(!(step > 0 && first > last), t.sMsg11);
    Require(!(step < 0 && first < last), t.sMsg12);
    Require(!(step > 0 && cur > last), t.sMsg13);
    Require(!(step < 0 && cur < last), t.sMsg14);
    Require(!(step > 0 && first > cur), t.sMsg15);
    Require(!(step < 0 && first < cur), t.sMsg16);

    // The length a label file holds, in the words its loader uses; a length too large to hold
    // is past the range all the same.
    const int length = int(std::clamp<qint64>(WholeNumberIn(row.SNLen).value_or(0), std::numeric_limits<int>::min(),
                                              std::numeric_limits<int>::max()));
    TLabelSN lengthOnly(row.Name);
    lengthOnly.SNLen = length;
    CheckSerialValues(lengthOnly);
    Require(length >= CodePoints(row.ValueFirst), t.sMsg17);
    Require(length >= CodePoints(row.ValueLast), t.sMsg18);
    Require(length >= CodePoints(row.ValueCur), t.sMsg19);
}

void TSNRows::Store(int index, TSNRow row, const TSNListTexts &texts)
{
    Check(row, texts);
    const bool adding = index < 0 || index >= int(FRows.size());
    const TSNRow held = adding ? TSNRow() : FRows[std::size_t(index)];
    // What the editor lets the user type into each text; the length and the step are
    // numbers the editor's own checks bound.
    const struct {
        QString TSNRow::*field;
        int limit;
        QString TSNListTexts::*caption;
    } limits[] = {
        {&TSNRow::Name, 50, &TSNListTexts::Name},           {&TSNRow::Prefix, 50, &TSNListTexts::Prefix},
        {&TSNRow::Suffix, 50, &TSNListTexts::Suffix},       {&TSNRow::ValueFirst, 20, &TSNListTexts::ValueFirst},
        {&TSNRow::ValueLast, 20, &TSNListTexts::ValueLast}, {&TSNRow::ValueCur, 20, &TSNListTexts::ValueCur},
        {&TSNRow::CharUsed, 50, &TSNListTexts::CharUsed},
    };
    for (const auto &limit : limits)
        CheckTypedLength(row.*limit.field, held.*limit.field, limit.limit, texts.*limit.caption, texts.sMsgTooLong);
    if (adding)
        FRows.push_back(std::move(row));
    else
        FRows[std::size_t(index)] = std::move(row);
}

void TSNRows::Delete(int index, const TLabelPrint &doc, const TSNListTexts &texts)
{
    if (index < 0 || index >= int(FRows.size()))
        return;
    if (doc.IsUseSN(FRows[std::size_t(index)].Name))
        throw EAppError(texts.sMsg1);
    FRows.erase(FRows.begin() + index);
}
