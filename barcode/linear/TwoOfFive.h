#pragma once
// The 2 of 5 family (ISO/IEC 16390 for the interleaved form): digits as five elements, two
// of them wide.
#include "barcode/linear/EncodeJob.h"

bool Code_2_5_interleaved(TbcEncodeJob &job);
bool Code_2_5_industrial(TbcEncodeJob &job);
bool Code_2_5_matrix(TbcEncodeJob &job);
