#pragma once
// Code 93 (AIM USS Code 93) and its full-ASCII form; both always carry the C and K check
// characters.
#include "barcode/linear/EncodeJob.h"

bool Code_93(TbcEncodeJob &job);
bool Code_93Extended(TbcEncodeJob &job);
