/*
 * Lists which members of each of the two text structs are read from the language section
 * "FmDataSql", and hands each list with that section name to BRX_DEFINE_TEXTS. A member missing
 * from its list keeps its built-in text.
 */
#include "designer/data/sources/FmDataSqlTexts.h"

namespace {

// clang-format off
const TTextKey<TFmDataSqlTexts> kKeys[] = {
    BRX_TEXT_KEY(TFmDataSqlTexts, Title),           BRX_TEXT_KEY(TFmDataSqlTexts, ActionTest),
    BRX_TEXT_KEY(TFmDataSqlTexts, ActionGetData),   BRX_TEXT_KEY(TFmDataSqlTexts, ActionTestWrite),
    BRX_TEXT_KEY(TFmDataSqlTexts, ActionSave),      BRX_TEXT_KEY(TFmDataSqlTexts, ActionCancel),
    BRX_TEXT_KEY(TFmDataSqlTexts, SaveTo),          BRX_TEXT_KEY(TFmDataSqlTexts, Table1),
    BRX_TEXT_KEY(TFmDataSqlTexts, DatabaseType),    BRX_TEXT_KEY(TFmDataSqlTexts, ServerIP),
    BRX_TEXT_KEY(TFmDataSqlTexts, DBUser),          BRX_TEXT_KEY(TFmDataSqlTexts, DBPass),
    BRX_TEXT_KEY(TFmDataSqlTexts, DBName),          BRX_TEXT_KEY(TFmDataSqlTexts, StartPos),
    BRX_TEXT_KEY(TFmDataSqlTexts, CursorMove),      BRX_TEXT_KEY(TFmDataSqlTexts, ReadSql),
    BRX_TEXT_KEY(TFmDataSqlTexts, WriteSql),        BRX_TEXT_KEY(TFmDataSqlTexts, EnableWrite),
    BRX_TEXT_KEY(TFmDataSqlTexts, FromFirstRecord), BRX_TEXT_KEY(TFmDataSqlTexts, FromCurRecord),
    BRX_TEXT_KEY(TFmDataSqlTexts, RecStep0),        BRX_TEXT_KEY(TFmDataSqlTexts, RecStep1),
};
// clang-format on

const TTextKey<TFmDataSqlMessages> kMessageKeys[] = {
    BRX_TEXT_KEY(TFmDataSqlMessages, sMsgSaveOK),        BRX_TEXT_KEY(TFmDataSqlMessages, sMsgSave),
    BRX_TEXT_KEY(TFmDataSqlMessages, sMsgConnectOK),     BRX_TEXT_KEY(TFmDataSqlMessages, sMsgExeOK),
    BRX_TEXT_KEY(TFmDataSqlMessages, sMsgFieldNotExist),
};

} // namespace

// Captions and messages share the section name, each with its own key list.
BRX_DEFINE_TEXTS(TFmDataSqlTexts, "FmDataSql", kKeys)

BRX_DEFINE_TEXTS(TFmDataSqlMessages, "FmDataSql", kMessageKeys)

QString TFmDataSqlMessages::FieldNotExist(const QString &name) const
{
    // Example: the name qty turns the built-in text into "字段 qty 不存在"; a translation without %1
    // comes back unchanged, with a Qt warning.
    return sMsgFieldNotExist.arg(name);
}
