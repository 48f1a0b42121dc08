#pragma once
// The two Data Matrix settings a label file stores by ordinal: keep the member order.

enum class DatamatrixEncoding { Auto, Ascii, C40, Txt, Base256, X12, Edifact };

// Members name rows x columns; their order is also the order of the automatic size search.
enum class DatamatrixSymbolSize {
    AutoSize,
    Size10x10,
    Size12x12,
    Size8x18,
    Size14x14,
    Size8x32,
    Size16x16,
    Size12x26,
    Size18x18,
    Size20x20,
    Size12x36,
    Size22x22,
    Size16x36,
    Size24x24,
    Size26x26,
    Size16x48,
    Size32x32,
    Size36x36,
    Size40x40,
    Size44x44,
    Size48x48,
    Size52x52,
    Size64x64,
    Size72x72,
    Size80x80,
    Size88x88,
    Size96x96,
    Size104x104,
    Size120x120,
    Size132x132,
    Size144x144,
};

constexpr int kDatamatrixEncodingCount = 7;
constexpr int kDatamatrixSymbolSizeCount = 31;
