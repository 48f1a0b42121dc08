#pragma once
// The texts of the data module and its record table: the column captions of `qrData` and
// the messages of the in-memory tables and their packed text. Language section "DmBar".
#include <QString>

#include "platform/LocalText.h"

struct TTableTexts {
    QString ID = QStringLiteral("序号");
    QString PrintCnt = QStringLiteral("打印次数");
    QString PrintTime = QStringLiteral("打印时间");
    QString Field = QStringLiteral("字段"); // followed by the field's number 1 to 20

    QString sMsgNotConvertible = QStringLiteral("“%1”不是该字段能接受的值");
    QString sMsgFieldsFixed = QStringLiteral("表中已有数据，不能再添加字段");
    QString sMsgDuplicateField = QStringLiteral("字段名“%1”重复");
    QString sMsgFieldNotFound = QStringLiteral("字段“%1”不存在");
    QString sMsgLayoutFixed = QStringLiteral("表中已有数据，不能改变表的结构");
    QString sMsgFieldIndex = QStringLiteral("字段序号 %1 超出范围");
    QString sMsgTableClosed = QStringLiteral("表已关闭，不能执行此操作");
    QString sMsgRecordOutOfRange = QStringLiteral("记录 %1 超出范围");
    QString sMsgNoCurrentRecord = QStringLiteral("没有当前记录");
    QString sMsgNotEditing = QStringLiteral("表不在编辑或插入状态");
    QString sMsgLayoutsDiffer = QStringLiteral("结构不同的表不能交换数据行");
    QString sMsgTableDamaged = QStringLiteral("记录表数据已损坏");
    QString sMsgPackedUnreadable = QStringLiteral("打包的数据无法读取：%1");
    QString sMsgUnpackedUnwritable = QStringLiteral("解包的数据无法写入：%1");
    QString sMsgCompressorStart = QStringLiteral("压缩程序无法启动");
    QString sMsgCompressionFailed = QStringLiteral("压缩失败");
    QString sMsgDecompressorStart = QStringLiteral("解压程序无法启动");
    QString sMsgCompressedDamaged = QStringLiteral("压缩数据已损坏或不完整");
    QString sMsgBytesAfterCompressed = QStringLiteral("压缩数据之后还有多余的字节");
    QString sMsgBase64AfterPadding = QStringLiteral("Base64 填充符之后还有字符");
    QString sMsgBase64CutShort = QStringLiteral("Base64 文本不完整");
    QString sMsgBase64Padding = QStringLiteral("Base64 填充符位置错误");

    // In the language chosen now: all of them, or one.
    static TTableTexts Current();
    static QString Text(QString TTableTexts::*field);
    static TTextSection Keys();
};
