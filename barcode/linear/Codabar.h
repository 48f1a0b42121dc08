#pragma once
// Codabar (ANSI/AIM BC3). A letter A to D typed at either end of the text is that end's
// start or stop character; without one the symbol starts with A and stops with B.
#include "barcode/linear/EncodeJob.h"

bool Code_Codabar(TbcEncodeJob &job);
