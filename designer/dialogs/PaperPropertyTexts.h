/*
 * Holds the paper setup dialog's texts, each field initialised to its Chinese default: the
 * captions of its tabs, groups, labels, check boxes and buttons, plus two words used in template
 * names. The accessors declared at the end are defined in PaperPropertyTexts.cpp through
 * BRX_DEFINE_TEXTS.
 */
#pragma once
// The texts of the paper and label setup dialog, language section "FmPaperProperty".
#include <QString>

#include "platform/LocalText.h"

struct TPaperPropertyTexts {
    // Each field below has a matching entry in the key table in PaperPropertyTexts.cpp.
    QString Caption = QStringLiteral("标签属性");
    QString GroupPreview = QStringLiteral("预览");
    QString Label_PaperSize = QStringLiteral("纸张大小");
    QString Label_LabelSize = QStringLiteral("标签大小");
    QString TabSheet_Paper = QStringLiteral("标签设置");
    QString TabSheet_Other = QStringLiteral("其它");
    QString Group_Printer = QStringLiteral("打印机");
    QString Label_Printer = QStringLiteral("打印机");
    QString Label_DPI = QStringLiteral("DPI");
    QString Action_PrinterProperty = QStringLiteral("打印机属性");
    QString Action_SyncDPI = QStringLiteral("同步DPI");
    QString Group_Paper = QStringLiteral("标签规格");
    QString Label_Papers = QStringLiteral("标签规格库");
    QString Label_PaperWidth = QStringLiteral("纸张宽度");
    QString Label_PaperHeight = QStringLiteral("纸张高度");
    QString Label_LabelWidth = QStringLiteral("标签宽度");
    QString Label_LabelHeight = QStringLiteral("标签高度");
    QString Label_Left = QStringLiteral("左边距");
    QString Label_Top = QStringLiteral("上边距");
    QString Group_Layout = QStringLiteral("标签布局");
    QString Label_ColumnCount = QStringLiteral("列数");
    QString Label_RowCount = QStringLiteral("行数");
    QString Label_ColumnMargin = QStringLiteral("列间距");
    QString Label_RowMargin = QStringLiteral("行间距");
    QString Group_Orientation = QStringLiteral("打印方向");
    QString Group_Other = QStringLiteral("其它");
    QString Check_PrintRect = QStringLiteral("打印标签边框");
    QString Check_IsLock = QStringLiteral("元素位置锁定");
    QString Check_AutoWidth = QStringLiteral("自动调整宽度");
    QString Check_AutoHeight = QStringLiteral("自动调整高度");
    QString ActionOK = QStringLiteral("确定");
    QString ActionCancel = QStringLiteral("取消");
    // Shown as the unit text beside the dialog's lengths.
    QString Msg_mm = QStringLiteral("毫米");
    // Words inside the templates' names in the languages other than Chinese.
    QString TemplateColumns = QStringLiteral("列");
    // Handled the same way as TemplateColumns, for the other Chinese word.
    QString TemplatePaper = QStringLiteral("纸");

    // Returns the texts for the language in use, each field filled from its key in the section.
    static TPaperPropertyTexts Current();
    // Takes a pointer to one field, such as &TPaperPropertyTexts::Caption, and returns that one
    // text.
    static QString Text(QString TPaperPropertyTexts::*field);
    static TTextSection Keys();
};
