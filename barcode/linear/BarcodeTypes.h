#pragma once
// The symbology and check-digit enumerations. Label files store TbcBarcodeType by ordinal, so
// the order below is fixed for good, and an ordinal read from a file is kept as it is even
// when no symbology has it (the engine then refuses to draw it).
#include <cstdint>

enum TbcBarcodeType : int32_t {
    bcCode_2_5_interleaved,
    bcCode_2_5_industrial,
    bcCode_2_5_matrix,
    bcCode39,
    bcCode39Extended,
    bcCode128,
    bcCode128A,
    bcCode128B,
    bcCode128C,
    bcCode93,
    bcCode93Extended,
    bcCodeMSI,
    bcCodePostNet,
    bcCodeCodabar,
    bcCodeEAN8,
    bcCodeEAN13,
    bcCodeUPC_A,
    bcCodeUPC_E0,
    bcCodeUPC_E1,
    bcCodeUPC_Supp2,
    bcCodeUPC_Supp5,
    bcCodeEAN128,
    bcCodeEAN128A,
    bcCodeEAN128B,
    bcCodeEAN128C,
};

inline constexpr int bcBarcodeTypeCount = 25;

enum TbcCheckSumMethod : int32_t { csmNone, csmModulo10 };
