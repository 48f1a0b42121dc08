#include "designer/data/sources/FmDataSqlTexts.h"

#include "engine/foundation/GSet.h"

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

} // namespace

BRX_DEFINE_TEXTS(TFmDataSqlTexts, "FmDataSql", kKeys)

TFmDataSqlMessages TFmDataSqlMessages::Current()
{
    if (LanguageSettingIsChinese()) {
        return {QStringLiteral("转存完成"), QStringLiteral("转存"), QStringLiteral("连接成功"),
                QStringLiteral("执行成功"), QStringLiteral("字段"), QStringLiteral("不存在")};
    }
    return {QStringLiteral("Save complete"),    QStringLiteral("save"),  QStringLiteral("Connect OK"),
            QStringLiteral("Execute complete"), QStringLiteral("Field"), QStringLiteral("is not exist")};
}

QString TFmDataSqlMessages::FieldNotExist(const QString &name) const
{
    return QStringLiteral("%1 %2 %3").arg(sMsgField, name, sMsgNotExist);
}
