#pragma once
// USPS POSTNET: full and half bars. No correction digit is added; users who want one type it.
#include "barcode/linear/EncodeJob.h"

bool Code_PostNet(TbcEncodeJob &job);
