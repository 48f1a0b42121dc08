/*
 * Holds every text the main window shows as one QString member with a built-in default, so a
 * default-constructed TMainTexts is complete on its own. The key table in MainTexts.cpp pairs keys
 * with members, and a member can be replaced from a language section only through a key there.
 * Current, Text and Keys are the static entry points declared for the section.
 */
#pragma once
// The main window's texts, language section "Main": the title, the menus, the captions of
// its commands and of the large toolbar buttons, and its messages.
#include <QString>
#include <QStringList>

#include "platform/LocalText.h"

// A plain aggregate: copying it copies all the texts at once, so one copy can serve a whole
// window.
struct TMainTexts {
    QString FormTitle = QStringLiteral("条码打印软件");
    QString BarButtonFile = QStringLiteral("文件");
    QString BarButtonEdit = QStringLiteral("编辑");
    QString BarButtonLanguage = QStringLiteral("语言");
    QString BarButtonApplication = QStringLiteral("应用");
    QString BarButtonHelp = QStringLiteral("帮助");
    QString ActionNew = QStringLiteral("新建");
    QString ActionOpen = QStringLiteral("打开");
    QString ActionSave = QStringLiteral("保存");
    QString ActionSaveAs = QStringLiteral("另存为...");
    QString ActionPrint = QStringLiteral("打印");
    QString ActionPreview = QStringLiteral("预览");
    QString ActionExit = QStringLiteral("退出");
    QString ActionLarger = QStringLiteral("放大");
    QString ActionSmall = QStringLiteral("缩小");
    QString ActionChinese = QStringLiteral("简体中文");
    QString ActionEnglish = QStringLiteral("英语");
    QString ActionPortugal = QStringLiteral("葡萄牙语");
    QString ActionKorean = QStringLiteral("韩语");
    QString ActionSaveToPic = QStringLiteral("保存为图片");
    QString ActionAlignLeft = QStringLiteral("左对齐");
    QString ActionAlignCenterH = QStringLiteral("居中对齐");
    QString ActionAlignRight = QStringLiteral("右对齐");
    QString ActionAlignTop = QStringLiteral("上对齐");
    // Same default as ActionAlignCenterH; the two are told apart only by their keys.
    QString ActionAlignCenterV = QStringLiteral("居中对齐");
    QString ActionAlignBottom = QStringLiteral("下对齐");
    QString ActionMiddleH = QStringLiteral("水平居中");
    QString ActionMiddleV = QStringLiteral("垂直居中");
    QString ActionUp = QStringLiteral("上移");
    QString ActionDown = QStringLiteral("下移");
    QString ActionLeft = QStringLiteral("左移");
    QString ActionRight = QStringLiteral("右移");
    QString ActionSpaceH = QStringLiteral("水平距");
    QString ActionSpaceV = QStringLiteral("垂直距");
    QString ActionTop = QStringLiteral("顶层");
    QString ActionBottom = QStringLiteral("底层");
    QString ActionSameWidth = QStringLiteral("等宽");
    QString ActionSameHeight = QStringLiteral("等高");
    QString ActionSameFont = QStringLiteral("等字");
    QString ActionDelete = QStringLiteral("删除");
    QString ActionUndo = QStringLiteral("撤消");
    QString ActionRedo = QStringLiteral("重做");
    QString ActionScanWork = QStringLiteral("扫描打印");
    QString ActionSearchWork = QStringLiteral("查询打印");
    QString ActionPrintService = QStringLiteral("打印服务");
    QString ActionManual = QStringLiteral("使用手册");
    QString ActionAbout = QStringLiteral("关于...");
    QString ActionLink = QStringLiteral("关联文件类型");
    // ButtonBarcode through ButtonTxt caption the large toolbar buttons.
    QString ButtonBarcode = QStringLiteral("条码");
    QString Button2D = QStringLiteral("二维码");
    QString ButtonText = QStringLiteral("文本");
    QString ButtonShape = QStringLiteral("形状");
    QString ButtonLine = QStringLiteral("直线");
    QString ButtonGrid = QStringLiteral("表格");
    QString ButtonImage = QStringLiteral("图片");
    QString ButtonReverse = QStringLiteral("反显块");
    QString ButtonPara = QStringLiteral("参数");
    QString ButtonData = QStringLiteral("数据");
    QString ButtonSN = QStringLiteral("序列号");
    QString ButtonDatabase = QStringLiteral("数据库");
    QString ButtonTxt = QStringLiteral("记事本");
    // The messages carry an s prefix that their keys in the table drop: sMsgError is read under
    // "MsgError", and this one under "Magnification".
    QString sMsgMagnification = QStringLiteral("放大率");
    QString sMsgFileSave = QStringLiteral("文件保存");
    QString sMsgSaveComplete = QStringLiteral("保存完成");
    QString sMsgLabelNoCreate = QStringLiteral("标签还未创建");
    QString sMsgError = QStringLiteral("错误");
    QString sMsgModified = QStringLiteral("文件已经修改, 是否保存?");
    QString sMsgFile = QStringLiteral("文件");
    QString sMsgNotExist = QStringLiteral("不存在");
    QString sMsgSureExit = QStringLiteral("确定要退出吗?");
    QString sMsgLabelFile = QStringLiteral("标签文件");
    // Our own: a file that opens but is no label file, and a language file that is damaged.
    QString sMsgNotLabelFile = QStringLiteral("不是标签文件");
    // The %1 marker is filled by QString::arg, so a translation that drops it loses the detail.
    QString sMsgLanguageFileDamaged = QStringLiteral("语言文件无法读取: %1");
    // Our own: the desktop could not open the user manual; a picture file that does not load.
    QString sMsgManualNotOpened = QStringLiteral("无法打开使用手册: %1");
    // This text also takes its detail through %1.
    QString sMsgPictureNotLoaded = QStringLiteral("无法读取图片文件: %1");
    // Our own: the kinds of file the picture and PDF file dialogs offer.
    QString sMsgPictureFiles = QStringLiteral("图片文件");
    QString sMsgPdfFiles = QStringLiteral("PDF 文件");

    // The same three statics appear in TTrayTexts and TPreviewTexts.
    static TMainTexts Current();
    // Takes a member pointer such as &TMainTexts::ActionOpen and returns that one text.
    static QString Text(QString TMainTexts::*field);
    static TTextSection Keys();
};
