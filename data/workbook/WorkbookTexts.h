#pragma once
// The messages of reading and writing workbooks (.xls, .xlsx, their zip and compound-file
// containers) and of moving rows between tables, files and queries. Language section
// "Workbook".
#include <QString>

#include "platform/LocalText.h"

struct TWorkbookTexts {
    QString sMsgImportCaption = QStringLiteral("导入数据");
    QString sMsgNotWorkbook = QStringLiteral("“%1”不是 Excel 工作簿");
    QString sMsgNotReadable = QStringLiteral("“%1”无法作为 Excel 工作簿读取。%2");
    QString sMsgDamaged = QStringLiteral("工作簿已损坏：%1");
    QString sMsgRecordTooShort = QStringLiteral("记录比其内容短");
    QString sMsgStringPastRecord = QStringLiteral("字符串超出了所在记录的末尾");
    QString sMsgCharacterSplit = QStringLiteral("一个字符被拆分在两个记录中");
    QString sMsgSheetOutside = QStringLiteral("工作表的起点在工作簿数据流之外");
    QString sMsgRecordPastEnd = QStringLiteral("记录超出了工作簿数据流的末尾");
    QString sMsgContinuePastEnd = QStringLiteral("CONTINUE 记录超出了工作簿数据流的末尾");
    QString sMsgNegativeString = QStringLiteral("共享字符串的长度为负数");
    QString sMsgGlobalsNoEnd = QStringLiteral("工作簿的全局数据没有结尾");
    QString sMsgCellPastLastColumn = QStringLiteral("单元格位于最后一列之后");
    QString sMsgSheetMisplaced = QStringLiteral("工作表“%1”不在工作簿所指的位置");
    QString sMsgSheetNoEnd = QStringLiteral("工作表“%1”没有结尾");
    QString sMsgMulrkLength = QStringLiteral("MULRK 记录的长度错误");
    QString sMsgNoWorkbookStream = QStringLiteral("文件中没有工作簿数据流。");
    QString sMsgNotBiff = QStringLiteral("工作簿数据流的开头不是 Excel 5.0 或更高版本的工作簿。");
    QString sMsgOldBiff = QStringLiteral("只能读取 Excel 5.0 至 2003 的工作簿。");
    QString sMsgPassword = QStringLiteral("工作簿受密码保护。");
    QString sMsgNoSheet = QStringLiteral("工作簿中没有第 %1 个工作表");
    QString sMsgNoSharedString = QStringLiteral("工作表引用了不存在的共享字符串");
    QString sMsgNotZip = QStringLiteral("工作簿不是 zip 压缩文件");
    QString sMsgNoPart = QStringLiteral("工作簿中没有部件“%1”");
    QString sMsgPartNotOpened = QStringLiteral("无法打开工作簿部件“%1”");
    QString sMsgPartTooLarge = QStringLiteral("工作簿部件“%1”太大");
    QString sMsgPartDamaged = QStringLiteral("工作簿部件“%1”已损坏");
    QString sMsgPartNotXml = QStringLiteral("工作簿部件“%1”的 XML 格式错误：%2");
    QString sMsgNoWorkbookElement = QStringLiteral("工作簿部件中没有 workbook 元素");
    QString sMsgRowOutOfRange = QStringLiteral("工作表的行号超出范围");
    QString sMsgBadCellReference = QStringLiteral("工作表的单元格引用“%1”错误");
    QString sMsgColumnOutOfRange = QStringLiteral("工作表的列超出范围");
    QString sMsgCannotWriteBook = QStringLiteral("工作簿无法写入：%1");
    QString sMsgNoTempFolder = QStringLiteral("没有可供工作簿使用的临时文件夹：%1");
    QString sMsgBookNotCreated = QStringLiteral("无法创建工作簿");
    QString sMsgSheetNotCreated = QStringLiteral("无法创建工作表");
    QString sMsgCannotReadBack = QStringLiteral("无法读回工作簿：%1");
    QString sMsgXlsxRows = QStringLiteral("Excel 工作簿最多容纳 %1 行数据，表中有 %2 行");
    QString sMsgXlsxColumns = QStringLiteral("Excel 工作簿最多容纳 %1 列");
    QString sMsgXlsRows = QStringLiteral("Excel 97-2003 工作簿最多容纳 %1 行数据，表中有 %2 行；请导出为 .xlsx 文件");
    QString sMsgXlsColumns = QStringLiteral("Excel 97-2003 工作簿最多容纳 %1 列");
    QString sMsgXlsTooLarge = QStringLiteral("工作簿太大，无法保存为 Excel 97-2003 文件");
    QString sMsgCellTooLong = QStringLiteral("第 %1 行的值超过 %2 个字符，单元格无法容纳");
    QString sMsgQueryColumns = QStringLiteral("查询的列与表的字段不符");
    // A value to import that holds U+0000, which no value can hold: a text file's line and
    // column; a sheet's column, the report then giving the row.
    QString sMsgLineHoldsNul = QStringLiteral("第 %1 行第 %2 列含有字符 U+0000，任何值都不能含有该字符");
    QString sMsgCellHoldsNul = QStringLiteral("第 %1 列含有字符 U+0000，任何值都不能含有该字符。行号：");

    // In the language chosen now: all of them, or one.
    static TWorkbookTexts Current();
    static QString Text(QString TWorkbookTexts::*field);
    static TTextSection Keys();
};

// Raises EAppError: the workbook is damaged, for the reason `why`.
[[noreturn]] void RaiseDamagedWorkbook(const QString &why);
// Raises EAppError: a value in the sheet's row `row` is too long for a cell.
[[noreturn]] void RaiseCellTooLong(qsizetype row);
