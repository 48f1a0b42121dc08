/*
 * Turns the text and PDF417 settings of a barcode item into a symbol through Paint, which the
 * constructor and each setter that sees a changed value run. Paint gathers the settings into a
 * layout request and turns the text into bytes. The encoder builds the whole symbol before any
 * member is written, so a refusal leaves the previous symbol in place. The setter's new value,
 * however, stays stored.
 */
#include "barcode/pdf417/BarcodePDF417.h"

#include "barcode/pdf417/PDF417Encoder.h"

#include <algorithm>

TbcBarcodePDF417::TbcBarcodePDF417()
{
    FPixelWidth = 2;
    FPixelHeight = 8;
    Paint();
}

void TbcBarcodePDF417::Paint()
{
    PDF417::TLayoutRequest request;
    request.Columns = FColumns;
    request.Rows = FRows;
    request.ErrorCorrection = FErrorCorrection;
    request.AspectRatio = FAspectRatio;
    request.PixelWidth = FPixelWidth;
    request.PixelHeight = FPixelHeight;

    bool utf8 = false;
    QByteArray input = PDF417::TextBytes(FText, &utf8);
    // Clamping to kMaxInputBytes keeps the count inside int, and EncodeBytes refuses a count at
    // that limit, so an over-long text is rejected without being cut short.
    const int count = int(std::min<qsizetype>(input.size(), PDF417::kMaxInputBytes));
    PDF417::TSymbol s = PDF417::EncodeBytes(reinterpret_cast<const std::uint8_t *>(input.constData()), count, utf8,
                                            FCompactionMode, request);

    // Nothing below can fail: image, size and codewords change together.
    SetImage(s.Width, s.Rows, std::move(s.Image));
    codeColumns = s.Columns;
    errorLevel = s.ErrorLevel;
    lenCodewords = int(s.Codewords.size());
    codewords = std::move(s.Codewords);
    bytes = std::move(input);
    FUtf8 = utf8;
    // The layout's ratio, clamped to 0.001 to 1000 when the automatic layout used it, replaces the
    // stored one. For example, a requested 0 reads back as 0.001.
    FAspectRatio = s.AspectRatio;
}

void TbcBarcodePDF417::SetText(const QString &text)
{
    if (text == FText)
        return;
    FText = text;
    Paint();
}

void TbcBarcodePDF417::Assign(const TbcBarcode2DBase &source)
{
    TbcBarcode2DBase::Assign(source);
    // Each setter below re-encodes when its value differs, so this can build up to six symbols. A
    // setter that raises stops the assignments after it.
    if (const auto *pdf = dynamic_cast<const TbcBarcodePDF417 *>(&source)) {
        SetAspectRatio(pdf->FAspectRatio);
        SetColumns(pdf->FColumns);
        SetRows(pdf->FRows);
        SetErrorCorrection(pdf->FErrorCorrection);
        SetCodePage(pdf->FCodePage);
        SetCompactionMode(pdf->FCompactionMode);
    }
}

void TbcBarcodePDF417::SetAspectRatio(double value)
{
    if (value == FAspectRatio)
        return;
    FAspectRatio = value;
    Paint();
}

void TbcBarcodePDF417::SetColumns(int value)
{
    if (value == FColumns)
        return;
    FColumns = value;
    Paint();
}

void TbcBarcodePDF417::SetRows(int value)
{
    if (value == FRows)
        return;
    FRows = value;
    Paint();
}

void TbcBarcodePDF417::SetErrorCorrection(PDF417ErrorCorrection value)
{
    if (value == FErrorCorrection)
        return;
    FErrorCorrection = value;
    Paint();
}

void TbcBarcodePDF417::SetCodePage(int value)
{
    if (value == FCodePage)
        return;
    FCodePage = value;
    Paint();
}

void TbcBarcodePDF417::SetCompactionMode(PDF417CompactionMode value)
{
    if (value == FCompactionMode)
        return;
    FCompactionMode = value;
    Paint();
}
