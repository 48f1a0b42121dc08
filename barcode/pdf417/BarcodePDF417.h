#pragma once
// The PDF417 encoder of the two-dimensional barcode items. Every accepted change of the
// text or of a PDF417 setting re-encodes at once and raises its failure; the symbol on
// show stays the last one that was built completely.
#include "barcode/pdf417/PDF417Enums.h"
#include "barcode/twod/Barcode2DBase.h"

#include <QByteArray>
#include <vector>

class TbcBarcodePDF417 : public TbcBarcode2DBase {
public:
    // Base defaults with 2 x 8 pixels per module, aspect ratio 0.5, code page 437,
    // automatic columns, rows, compaction and error correction; the default text is
    // encoded at once.
    TbcBarcodePDF417();

    // Stores the text and re-encodes when it differs. Raises EBarcodeError for an empty text
    // or one that is too big.
    void SetText(const QString &text) override;
    // The base settings and, from another PDF417 encoder, its six PDF417 settings.
    void Assign(const TbcBarcode2DBase &source) override;

    // Each setter stores the value and re-encodes when it differs (raising as SetText).
    double AspectRatio() const { return FAspectRatio; }
    void SetAspectRatio(double value);
    int Columns() const { return FColumns; }
    void SetColumns(int value);
    int Rows() const { return FRows; }
    void SetRows(int value);
    PDF417ErrorCorrection ErrorCorrection() const { return FErrorCorrection; }
    void SetErrorCorrection(PDF417ErrorCorrection value);
    // Kept and copied with the label; the bytes come from the text alone.
    int CodePage() const { return FCodePage; }
    void SetCodePage(int value);
    PDF417CompactionMode CompactionMode() const { return FCompactionMode; }
    void SetCompactionMode(PDF417CompactionMode value);

    // Pixels per module across and per row, written by the property holder without
    // re-encoding.
    void SetPixelWidth(int value) { FPixelWidth = value; }
    void SetPixelHeight(int value) { FPixelHeight = value; }

    // The symbol last built.
    int CodeColumns() const { return codeColumns; }
    int ErrorLevel() const { return errorLevel; }
    // All codewords in symbol order: length descriptor, data, pads, error correction.
    const std::vector<int> &Codewords() const { return codewords; }
    int LenCodewords() const { return lenCodewords; }
    // The bytes the text was encoded as (UTF-8 after ECI 26 when UsesUtf8()).
    const QByteArray &Bytes() const { return bytes; }
    bool UsesUtf8() const { return FUtf8; }

private:
    // Builds the symbol of the current settings and commits it whole, or raises and
    // keeps the previous one.
    void Paint();

    int codeColumns = 0;
    int FRows = 0;
    int FColumns = 0;
    std::vector<int> codewords;
    int lenCodewords = 0;
    int errorLevel = 0;
    PDF417ErrorCorrection FErrorCorrection = PDF417ErrorCorrection::AutoCorr;
    PDF417CompactionMode FCompactionMode = PDF417CompactionMode::AutoCompaction;
    QByteArray bytes;
    double FAspectRatio = 0.5;
    int FCodePage = 437;
    bool FUtf8 = false;
};
