/*
 * Lists all five TSqlReasonTexts fields as keys of the language section named "SqlReason".
 */
#include "engine/table/SqlReasonTexts.h"

namespace {

const TTextKey<TSqlReasonTexts> kKeys[] = {
    BRX_TEXT_KEY(TSqlReasonTexts, sConnection),  BRX_TEXT_KEY(TSqlReasonTexts, sStatement),
    BRX_TEXT_KEY(TSqlReasonTexts, sTransaction), BRX_TEXT_KEY(TSqlReasonTexts, sOther),
    BRX_TEXT_KEY(TSqlReasonTexts, sNoDriver),
};

} // namespace

BRX_DEFINE_TEXTS(TSqlReasonTexts, "SqlReason", kKeys)
