#pragma once
// The main window's texts, language section "Main": the title, the menus, the captions of
// its document, print, zoom and language commands, and its messages.
#include <QString>
#include <QStringList>

#include "platform/LocalText.h"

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
    QString sMsgLanguageFileDamaged = QStringLiteral("语言文件无法读取: %1");

    // "File" + path + "does not exist": language files lose the blanks at the ends of their
    // texts, so the pieces are joined by a blank, except where Chinese joins without one
    // (beside a Han character) or a Korean particle follows (a piece starting in Hangul).
    static QString JoinedWords(const QStringList &pieces);

    static TMainTexts Current();
    static QString Text(QString TMainTexts::*field);
    static TTextSection Keys();
};
