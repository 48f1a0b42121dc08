#pragma once
// The texts of the record table window, language section "FmData".
#include <QString>

#include "platform/LocalText.h"

struct TFmDataTexts {
    QString Title = QStringLiteral("数据");
    QString ButtonGenData = QStringLiteral("批量生成数据");
    QString ButtonLocate = QStringLiteral("定位至未打印");
    QString ButtonClear = QStringLiteral("清空");
    QString ButtonImport = QStringLiteral("导入");
    QString ButtonExport = QStringLiteral("导出");
    QString ActionImportTxt = QStringLiteral("导入文本");
    QString ActionImportExcel = QStringLiteral("导入Excel");
    QString ActionImportCSV = QStringLiteral("导入CSV");
    QString ActionExportTxt = QStringLiteral("导出文本");
    QString ActionExportExcel = QStringLiteral("导出Excel");
    QString ActionClearNoPrint = QStringLiteral("清空未打印");
    QString ActionClearPrint = QStringLiteral("清空已打印");
    QString ActionClearAll = QStringLiteral("清空所有");
    QString PrintPos = QStringLiteral("打印开始位置");
    QString PrintPosFirst = QStringLiteral("第一笔记录");
    QString PrintPosCur = QStringLiteral("当前记录");
    QString PrintStep = QStringLiteral("每打印一笔");
    QString PrintStep0 = QStringLiteral("位置不移动");
    QString PrintStep1 = QStringLiteral("移动到下一笔");
    QString PrintOnce = QStringLiteral("防重复打印");
    QString AutoImport = QStringLiteral("自动导入");
    QString IgnoreFirstLine = QStringLiteral("跳过首行");
    // The grid's column titles are the record table's captions, section "DmBar", so the grid
    // and the exports name a field alike.
    QString sMsgExport = QStringLiteral("数据导出");
    QString sMsgExportComplete = QStringLiteral("导出完成");
    QString sMsgSureClear = QStringLiteral("确定要清空数据吗?");
    QString sMsgClear = QStringLiteral("清空");
    // Ours: what a text export had to change, told after the completion message.
    QString sMsgExportBreaks = QStringLiteral("%1 个值中的制表符或换行已替换为空格");
    QString sMsgExportCodePage = QStringLiteral("%1 个值含有当前代码页没有的字符，已写为“?”");
    QString SelectSheet = QStringLiteral("选择工作表");
    // The file dialogs' filter names, before their patterns.
    QString dlgTxtFilter = QStringLiteral("文本文件");
    QString dlgExcelFilter = QStringLiteral("Excel文件");
    QString dlgExcel2007Filter = QStringLiteral("Excel 2007");
    QString dlgCsvFilter = QStringLiteral("CSV文件");

    static TFmDataTexts Current();
    static QString Text(QString TFmDataTexts::*field);
    static TTextSection Keys();
};
