#pragma once
// The two PDF417 settings a label file stores by ordinal: keep the member order.

enum class PDF417ErrorCorrection { AutoCorr, Level0, Level1, Level2, Level3, Level4, Level5, Level6, Level7, Level8 };

enum class PDF417CompactionMode { AutoCompaction, TextComp, Numeric, Binary };

constexpr int kPDF417ErrorCorrectionCount = 10;
constexpr int kPDF417CompactionModeCount = 4;
