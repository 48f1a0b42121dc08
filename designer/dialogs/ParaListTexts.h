#pragma once
// The texts of the parameter list (language section "ParaList") and of its one-parameter
// editor (section "FmParaEdit").
#include <QString>

#include "platform/LocalText.h"

struct TParaListTexts {
    QString Title = QStringLiteral("参数");
    QString ActionAdd = QStringLiteral("新增");
    QString ActionEdit = QStringLiteral("编辑");
    QString ActionDel = QStringLiteral("删除");
    QString ActionExit = QStringLiteral("退出");
    QString ParaName = QStringLiteral("参数名称");
    QString ParaValue = QStringLiteral("参数值");
    QString sMsgParaIsUsed = QStringLiteral("参数已被使用,不能删除");
    QString sMsgPara = QStringLiteral("参数");
    QString sMsgCannotEmpty = QStringLiteral("不能为空");
    // %1 the field's caption, %2 the most characters it may have.
    QString sMsgTooLong = QStringLiteral("%1最多只能有 %2 个字符");

    static TParaListTexts Current();
    static QString Text(QString TParaListTexts::*field);
    static TTextSection Keys();
};

struct TParaEditTexts {
    QString Caption = QStringLiteral("参数编辑");
    QString LabelName = QStringLiteral("参数名称");
    QString LabelValue = QStringLiteral("参数值");
    QString ButtonOK = QStringLiteral("确定");
    QString ButtonCancel = QStringLiteral("取消");

    static TParaEditTexts Current();
    static QString Text(QString TParaEditTexts::*field);
    static TTextSection Keys();
};
