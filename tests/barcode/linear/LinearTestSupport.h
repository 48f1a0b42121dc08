#pragma once
// Helpers for the linear barcode tests: patterns as module strings, symbols rendered with a
// quiet zone for real readers, and the readers and the peer encoder themselves.
#include <QImage>
#include <string>
#include <vector>

#include "barcode/linear/Barcode.h"

// The pattern of `text` under `typ` (Checksum on unless told otherwise); throws like MakeData.
std::string PatternOf(TbcBarcodeType typ, const std::string &text, bool checkSum = true);
// A pattern at Modul 1 and Ratio 2 as one character per module: "1" dark, "0" light. Half
// bars count as dark.
std::string PatternModules(const TbcBarcode &engine, const std::string &pattern);
// Element widths of a module string, run by run.
std::vector<int> RunLengths(const std::string &modules);
// Each run length replaced by its rank among the distinct run lengths of the symbol (0 =
// narrowest), so symbols drawn at different wide-to-narrow ratios compare.
std::vector<int> WidthRanks(const std::vector<int> &runs);

// The symbol drawn through DrawBarcode at `pxPerModule` pixels per narrow module, turned by
// `angle`, with a twelve-module quiet zone on every side.
QImage RenderForScan(TbcBarcodeType typ, const std::string &text, int angle, int pxPerModule = 3);

struct TZxingRead {
    bool Found = false;
    std::string Format;
    std::string Text;
    std::string SymbologyId;
};
TZxingRead ZxingRead(const QImage &image, bool code39Extended = false);

// zbarimg's "TYPE:data" lines for a PNG of `image`.
std::vector<std::string> ZbarRead(const QImage &image);

// zint's module row of `text`; `option2` is zint's option_2 (check digits and the like).
// Empty when zint refuses the text. PostNet gives the tall-bar row.
std::string ZintModules(int symbology, const std::string &text, int option2 = 0, int inputMode = 0);
