#pragma once
// MSI Plessey with its modulo-10 (Luhn) check digit.
#include "barcode/linear/EncodeJob.h"

bool Code_MSI(TbcEncodeJob &job);
// The Luhn check digit as MSI readers verify it: counted from the rightmost digit, which is
// doubled.
char MsiCheckDigit(std::string_view digits);
