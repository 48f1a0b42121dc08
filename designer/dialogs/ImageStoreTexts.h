/*
 * Holds the picture store's texts, each field initialised to its Chinese default, with one field
 * per category and per dialog caption. The accessors declared at the end are defined in
 * ImageStoreTexts.cpp through BRX_DEFINE_TEXTS.
 */
#pragma once
// The texts of the picture store, language section "FmImageStore".
#include <QString>

#include "platform/LocalText.h"

struct TImageStoreTexts {
    QString Caption = QStringLiteral("选择图片");
    QString ActionOK = QStringLiteral("确定");
    QString ActionCancel = QStringLiteral("取消");
    QString ActionSelectFile = QStringLiteral("选择图片文件");
    // Item01 to Item22 are read through kCategories in this order, so reordering or renumbering
    // them shifts the captions Category returns for each row.
    QString Item01 = QStringLiteral("01 办公");
    QString Item02 = QStringLiteral("02 单位");
    QString Item03 = QStringLiteral("03 公共");
    QString Item04 = QStringLiteral("04 警告");
    QString Item05 = QStringLiteral("05 禁止");
    QString Item06 = QStringLiteral("06 电力");
    QString Item07 = QStringLiteral("07 通信");
    QString Item08 = QStringLiteral("08 包装");
    QString Item09 = QStringLiteral("09 生活");
    QString Item10 = QStringLiteral("10 音乐");
    QString Item11 = QStringLiteral("11 天气");
    QString Item12 = QStringLiteral("12 上下标");
    QString Item13 = QStringLiteral("13 符号");
    QString Item14 = QStringLiteral("14 形状");
    QString Item15 = QStringLiteral("15 安全");
    QString Item16 = QStringLiteral("16 标点");
    QString Item17 = QStringLiteral("17 希腊");
    QString Item18 = QStringLiteral("18 次序");
    QString Item19 = QStringLiteral("19 食物");
    QString Item20 = QStringLiteral("20 动物");
    QString Item21 = QStringLiteral("21 手机");
    QString Item22 = QStringLiteral("22 数字");

    // The caption of category `row` (0 to 21).
    QString Category(int row) const;

    static TImageStoreTexts Current();
    // Takes a pointer to one field, the same form kCategories uses.
    static QString Text(QString TImageStoreTexts::*field);
    static TTextSection Keys();
};
