#include "barcode/datamatrix/BarcodeDataMatrix.h"

#include "barcode/datamatrix/DataMatrixPlacement.h"
#include "platform/CodePage.h"

namespace {

const QString kFnc1Sequence = QStringLiteral("&1;");
constexpr QChar kGroupSeparator = QChar(29);
constexpr int kDefaultCodePage = 1252;
// How the refusals name the symbology, as the barcode frame lists it.
const QString kSymbologyName = QStringLiteral("DataMatrix");

// Windows' conversion to a code page refuses the UTF-16 and UTF-32 ids; a symbol of
// UTF-16 bytes would not read back as text on any scanner either.
bool IsWideCodePage(int codePage)
{
    return codePage == CP_UTF16LE_ID || codePage == CP_UTF16BE_ID || codePage == 12000 || codePage == 12001;
}

} // namespace

TbcBarcodeDataMatrix::TbcBarcodeDataMatrix()
{
    FPixelWidth = 4;
    FPixelHeight = 4;
    PrepareAndGenerate();
}

void TbcBarcodeDataMatrix::SetText(const QString &text)
{
    if (text == FText)
        return;
    FText = text;
    PrepareAndGenerate();
}

void TbcBarcodeDataMatrix::Assign(const TbcBarcode2DBase &source)
{
    if (&source == this)
        return;
    if (const auto *other = dynamic_cast<const TbcBarcodeDataMatrix *>(&source)) {
        // The other encoder's height is not copied on its own: the symbol encoded here from
        // the same settings gets it together with its image.
        FSymbolSize = other->FSymbolSize;
        FEncoding = other->FEncoding;
        FCodePage = other->FCodePage;
    }
    TbcBarcode2DBase::Assign(source);
    PrepareAndGenerate();
}

void TbcBarcodeDataMatrix::SetSymbolSize(DatamatrixSymbolSize value)
{
    FSymbolSize = value;
    PrepareAndGenerate();
}

void TbcBarcodeDataMatrix::SetEncoding(DatamatrixEncoding value)
{
    FEncoding = value;
    PrepareAndGenerate();
}

void TbcBarcodeDataMatrix::SetCodePage(int value)
{
    FCodePage = value;
    PrepareAndGenerate();
}

void TbcBarcodeDataMatrix::SetPixelSize(int value)
{
    FPixelWidth = value;
    FPixelHeight = value;
}

QByteArray TbcBarcodeDataMatrix::PrepareText(const QString &text, int codePage, bool &fnc1, TBarcodeRefusal &refusal)
{
    refusal = {};
    // FNC1 stays a flag beside the bytes, so no character of the text can turn into it.
    fnc1 = text.startsWith(kFnc1Sequence);
    QString prepared = fnc1 ? text.mid(kFnc1Sequence.size()) : text;
    if (prepared.contains(kFnc1Sequence))
        prepared.replace(kFnc1Sequence, QString(kGroupSeparator));

    const int page = codePage == 0 ? kDefaultCodePage : codePage;
    if (IsWideCodePage(page) || !CodePageSupported(page)) {
        refusal = {TBarcodeReason::CodePageUnsupported, {QString::number(codePage)}};
        return {};
    }
    bool complete = true;
    QByteArray bytes = CodePageEncode(page, prepared, &complete);
    // A character the page lacks would otherwise become "?" in the symbol: data silently
    // changed on the label.
    if (!complete) {
        refusal = {TBarcodeReason::CodePageLacks, {QString::number(page)}};
        return {};
    }
    return bytes;
}

void TbcBarcodeDataMatrix::PrepareAndGenerate()
{
    bool fnc1 = false;
    TBarcodeRefusal refusal;
    const QByteArray bytes = PrepareText(FText, FCodePage, fnc1, refusal);
    if (refusal.Refused()) {
        FRefusal = refusal;
        return;
    }
    GenerateSymbol(std::span(reinterpret_cast<const std::uint8_t *>(bytes.constData()), std::size_t(bytes.size())),
                   fnc1);
}

void TbcBarcodeDataMatrix::GenerateSymbol(std::span<const std::uint8_t> bytes, bool fnc1)
{
    FRefusal = {};
    DataMatrix::TSymbolOptions options;
    options.size = FSymbolSize;
    options.encoding = FEncoding;
    options.fnc1 = fnc1;
    switch (DataMatrix::BuildSymbol(bytes, options, FSymbol)) {
    case DataMatrix::TSymbolError::TooBig:
        FRefusal = {TBarcodeReason::TextTooBig, {kSymbologyName}};
        return;
    case DataMatrix::TSymbolError::TooBigForSize: {
        const DataMatrix::TSymbolSize *size = DataMatrix::SymbolSizeOf(FSymbolSize);
        FRefusal = {TBarcodeReason::TextTooBigForSize,
                    {size ? QStringLiteral("%1x%2").arg(size->rows).arg(size->columns) : QString()}};
        return;
    }
    case DataMatrix::TSymbolError::None:
        break;
    }
    SetImageFromMatrix(FSymbol.columns, FSymbol.rows, FSymbol.modules);
    FPlace = &DataMatrix::LayoutOf(*FSymbol.size);
}
