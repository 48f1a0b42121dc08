#pragma once
// EAN-8, EAN-13, UPC-A, UPC-E and the two- and five-digit add-ons (ISO/IEC 15420).
// Check digits are added to a text one digit short, and a typed one is checked, never replaced.
#include "barcode/linear/EncodeJob.h"

bool Code_EAN8(TbcEncodeJob &job);
bool Code_EAN13(TbcEncodeJob &job);
bool Code_UPC_A(TbcEncodeJob &job);
bool Code_UPC_E0(TbcEncodeJob &job);
bool Code_UPC_E1(TbcEncodeJob &job);
bool Code_Supp2(TbcEncodeJob &job);
bool Code_Supp5(TbcEncodeJob &job);

// The UPC-A number that six UPC-E digits stand for, without its check digit (eleven
// digits), for the number system 0 or 1.
std::string UpcEExpand(std::string_view six, char numberSystem);
char SupplementCheckDigit(std::string_view five);
