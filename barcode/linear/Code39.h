#pragma once
// Code 39 (ISO/IEC 16388) and its full-ASCII form.
#include "barcode/linear/EncodeJob.h"

bool Code_39(TbcEncodeJob &job);
bool Code_39Extended(TbcEncodeJob &job);
