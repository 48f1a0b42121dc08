/*
 * Default Chinese texts for the serial-number list's headers, commands and check messages, and for
 * the editor's captions. TSNRows builds its error messages from the list struct, often by joining
 * a caption with a message.
 */
#pragma once
// The texts of the serial-number list (language section "SNList") and of its one-definition
// editor (section "SNEdit").
#include <QString>

#include "platform/LocalText.h"

struct TSNListTexts {
    QString Title = QStringLiteral("序列号");
    QString ActionAdd = QStringLiteral("新增");
    QString ActionEdit = QStringLiteral("编辑");
    QString ActionDel = QStringLiteral("删除");
    QString ActionExit = QStringLiteral("退出");
    // Also the start of the empty-name message: Name plus sMsg20 gives 名称不能为空.
    QString Name = QStringLiteral("名称");
    QString Prefix = QStringLiteral("前缀");
    QString Suffix = QStringLiteral("后缀");
    QString SNLen = QStringLiteral("长度");
    QString ValueFirst = QStringLiteral("起始值");
    QString ValueStep = QStringLiteral("增量");
    QString ValueLast = QStringLiteral("结束值");
    QString ValueCur = QStringLiteral("当前值");
    QString ActionEnd = QStringLiteral("结束动作");
    QString LastJump4 = QStringLiteral("末位跳4");
    QString Style = QStringLiteral("进制");
    QString CharUsed = QStringLiteral("字符序列");
    QString EndAction = QStringLiteral("结束动作");
    QString StopPrint = QStringLiteral("停止打印");
    QString Reset = QStringLiteral("重置为开始值");
    QString NumberStyle = QStringLiteral("进制");
    QString Style10 = QStringLiteral("10进制(0-9)");
    QString Style16 = QStringLiteral("16进制(0-9,A-F)");
    QString Style36 = QStringLiteral("36进制(0-9,A-Z)");
    QString Style34 = QStringLiteral("34进制(0-9,A-Z,去IO)");
    QString StyleUser = QStringLiteral("自定义");
    // Stem of a proposed name: with no rows, the first proposal is 序号1.
    QString SN = QStringLiteral("序号");
    // Raised by TSNRows::Delete when the document still uses the serial number, and the row stays.
    QString sMsg1 = QStringLiteral("该序号已被使用,无法删除");
    // sMsg2 and sMsg3 are raised only for the custom style 4. sMsg2 is raised when the character
    // sequence is empty. sMsg3 is raised when fewer than two characters remain after duplicates
    // are removed and the rest sorted.
    QString sMsg2 = QStringLiteral("字符序列不能为空");
    QString sMsg3 = QStringLiteral("字符序列字符数量不能小于2");
    // sMsg4 to sMsg9 pair with the first, last and current values. Each value has a message for
    // being empty and one for holding a character outside the style's alphabet.
    QString sMsg4 = QStringLiteral("起始值不能为空");
    QString sMsg5 = QStringLiteral("起始值存在不合法字符");
    QString sMsg6 = QStringLiteral("结束值不能为空");
    QString sMsg7 = QStringLiteral("结束值存在不合法字符");
    QString sMsg8 = QStringLiteral("当前值不能为空");
    QString sMsg9 = QStringLiteral("当前值存在不合法字符");
    // The step must be a nonzero whole number within int; a larger one gets sMsgValueTooLarge
    // instead.
    QString sMsg10 = QStringLiteral("每次增加值不能为0");
    // sMsg11 to sMsg16 keep first, current and last in counting order, compared as counted
    // numbers. With a positive step first ≤ current ≤ last must hold, and with a negative step the
    // reverse.
    QString sMsg11 = QStringLiteral("当每次增加值大于0时, 起始值不能大于结束值");
    QString sMsg12 = QStringLiteral("当每次增加值小于0时, 起始值不能小于结束值");
    QString sMsg13 = QStringLiteral("当每次增加值大于0时, 当前值不能大于结束值");
    QString sMsg14 = QStringLiteral("当每次增加值小于0时, 当前值不能小于结束值");
    QString sMsg15 = QStringLiteral("当每次增加值大于0时, 起始值不能大于当前值");
    QString sMsg16 = QStringLiteral("当每次增加值小于0时, 起始值不能小于当前值");
    // sMsg17 to sMsg19 refuse a value with more characters than the length, counted in code
    // points.
    QString sMsg17 = QStringLiteral("起始值长度不能大于序列号长度");
    QString sMsg18 = QStringLiteral("结束值长度不能大于序列号长度");
    QString sMsg19 = QStringLiteral("当前值长度不能大于序列号长度");
    // Appended to the caption of a required field, for example SNLen gives 长度不能为空.
    QString sMsg20 = QStringLiteral("不能为空");
    // The caption fills %1, for example 起始值超出可计数的范围 when the first value cannot be counted.
    QString sMsgValueTooLarge = QStringLiteral("%1超出可计数的范围");
    // %1 the field's caption, %2 the most characters it may have.
    QString sMsgTooLong = QStringLiteral("%1最多只能有 %2 个字符");

    static TSNListTexts Current();
    static QString Text(QString TSNListTexts::*field);
    static TTextSection Keys();
};

struct TSNEditTexts {
    QString Title = QStringLiteral("序列号编辑");
    QString Name = QStringLiteral("序列号名称");
    QString Prefix = QStringLiteral("前缀");
    QString Suffix = QStringLiteral("后缀");
    QString SNLen = QStringLiteral("长度");
    QString ValueFirst = QStringLiteral("起始值");
    QString ValueStep = QStringLiteral("增量");
    QString ValueLast = QStringLiteral("结束值");
    QString ValueCur = QStringLiteral("当前值");
    QString ActionEnd = QStringLiteral("结束动作");
    QString LastJump4 = QStringLiteral("末位跳4");
    QString Style = QStringLiteral("进制");
    QString CharUsed = QStringLiteral("字符序列");
    QString ButtonOK = QStringLiteral("确定");
    QString ButtonCancel = QStringLiteral("取消");

    static TSNEditTexts Current();
    static QString Text(QString TSNEditTexts::*field);
    static TTextSection Keys();
};
