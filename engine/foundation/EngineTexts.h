#pragma once
// The messages of the label engine: reading XML, numbers and dates, PDF items, pictures, placeholder
// expansion, serial numbers and barcode contents. Language section "LabelEngine".
#include <QString>

#include "platform/LocalText.h"

struct TEngineTexts {
    QString sMsgUnknownEncoding = QStringLiteral("未知的编码“%1”");
    QString sMsgXmlNotWellFormed = QStringLiteral("XML 格式错误：%1（第 %2 字节）");
    QString sMsgNotDateTime = QStringLiteral("“%1”不是有效的日期时间");
    QString sMsgNotInteger = QStringLiteral("“%1”不是有效的整数");
    QString sMsgPdfDataNotOpened = QStringLiteral("数据无法作为 PDF 文档打开：%1");
    QString sMsgPdfFileNotOpened = QStringLiteral("“%1”无法作为 PDF 文档打开：%2");
    QString sMsgPdfUnreadable = QStringLiteral("PDF 库无法读取该文件");
    QString sMsgPdfProtected = QStringLiteral("文档受保护");
    QString sMsgPdfNoPage = QStringLiteral("文档没有页面");
    QString sMsgPdfPageNotFound = QStringLiteral("在页面树中找不到第一页");
    QString sMsgPdfPageNoSize = QStringLiteral("第一页没有尺寸");
    // A picture refused for its size: %1 the file, %2 its width, %3 its height in pixels.
    QString sMsgPictureTooLarge = QStringLiteral("图片“%1”有 %2 × %3 像素，超过图片允许的 1 亿像素");
    QString sMsgPictureClaimsMore = QStringLiteral("图片“%1”声称有 %2 × %3 像素，但文件中没有这么多数据");
    QString sMsgExpandedTooLong = QStringLiteral("展开占位符后，文本超过 %1 个字符");
    // The serial-number texts keep the routine's name in front, as they always read.
    QString sMsgSNIllegalChar = QStringLiteral("GetSNValue, 非法字符");
    QString sMsgSNOutOfRange = QStringLiteral("GetSNValue, 数值超出范围");
    QString sMsgSNBadAlphabet = QStringLiteral("GetSNValue, 字符序列须由至少两个互不相同的字符组成");
    // %1 the serial number's name, %2 its value, %3 its length in characters.
    QString sMsgSNOutgrowsLength = QStringLiteral("序列号 %1 的值 %2 已超出其长度 %3 位，无法再打印");
    QString sMsgContentError = QStringLiteral("内容错误:");
    QString sMsgCannotEncode = QStringLiteral("该文本无法编码。");
    // What the SQL source says beside sMsgConnectToSqlError when no driver said anything.
    QString sMsgSqlOtherThread = QStringLiteral("该数据库连接属于另一个线程");
    QString sMsgSqlQueryNotOpen = QStringLiteral("数据库查询没有打开");
    QString sMsgSqlNotConnected = QStringLiteral("数据源没有连接数据库");
    // %1 the seconds waited.
    QString sMsgSqlNoAnswer = QStringLiteral("数据库服务器在 %1 秒内没有应答");
    QString sMsgSqlWriteNotPrepared = QStringLiteral("回写数据库的命令没有准备好");
    // A label file (or any XML file) that spells U+0000: %1 the element, %2 the reference as
    // written, %3 its byte.
    QString sMsgXmlNulReference =
        QStringLiteral("元素“%1”在第 %3 字节处有字符引用 %2，它表示字符 U+0000，任何值都不能含有该字符");
    // A value holding U+0000 that was to be written: %1 the element's path; with its owner, %1
    // the item, parameter or section, %2 the element.
    QString sMsgValueHoldsNul = QStringLiteral("%1 的值含有字符 U+0000，文件无法保存该字符");
    QString sMsgOwnedValueHoldsNul = QStringLiteral("%1 的 %2 含有字符 U+0000，标签文件无法保存该字符");
    // What the XML reader says is wrong with a text, one for each verdict it gives.
    QString sMsgXmlFileNotFound = QStringLiteral("找不到文件");
    QString sMsgXmlIoError = QStringLiteral("读取文件或数据流时出错");
    QString sMsgXmlOutOfMemory = QStringLiteral("内存不足");
    QString sMsgXmlInternalError = QStringLiteral("XML 解析器内部错误");
    QString sMsgXmlUnrecognizedTag = QStringLiteral("无法确定标记的类型");
    QString sMsgXmlBadPi = QStringLiteral("文档声明或处理指令有误");
    QString sMsgXmlBadComment = QStringLiteral("注释有误");
    QString sMsgXmlBadCdata = QStringLiteral("CDATA 段有误");
    QString sMsgXmlBadDoctype = QStringLiteral("文档类型声明有误");
    QString sMsgXmlBadPcdata = QStringLiteral("文本内容有误");
    QString sMsgXmlBadStartElement = QStringLiteral("开始标记有误");
    QString sMsgXmlBadAttribute = QStringLiteral("元素的属性有误");
    QString sMsgXmlBadEndElement = QStringLiteral("结束标记有误");
    QString sMsgXmlEndElementMismatch = QStringLiteral("开始标记与结束标记不匹配");
    QString sMsgXmlAppendInvalidRoot = QStringLiteral("无法添加节点：根不是元素或文档");
    QString sMsgXmlNoDocumentElement = QStringLiteral("没有文档元素");

    // In the language chosen now: all of them, or one.
    static TEngineTexts Current();
    static QString Text(QString TEngineTexts::*field);
    static TTextSection Keys();
};
