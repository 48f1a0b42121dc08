/*
 * Ties the scan settings dialog's texts to the language section FmScanSet and supplies the lines
 * that explain the mode.
 */
#include "designer/data/production/ScanSetTexts.h"

#include "engine/foundation/GLang.h"
#include "engine/foundation/LangList.h"

namespace {

using T = TScanSetTexts;
// Each of the 19 string fields of TScanSetTexts appears here once with its key.
const TTextKey<T> kKeys[] = {
    BRX_TEXT_KEY(T, Caption),   BRX_TEXT_KEY(T, ActionSave),     BRX_TEXT_KEY(T, ActionCancel),
    BRX_TEXT_KEY(T, ParaName),  BRX_TEXT_KEY(T, SelectPara),     BRX_TEXT_KEY(T, Copies),
    BRX_TEXT_KEY(T, AddPrefix), BRX_TEXT_KEY(T, AddSuffix),      BRX_TEXT_KEY(T, SaveToFile),
    BRX_TEXT_KEY(T, FileName),  BRX_TEXT_KEY(T, SelectFile),     BRX_TEXT_KEY(T, ClearFile),
    BRX_TEXT_KEY(T, EnableCom), BRX_TEXT_KEY(T, SerialPort),     BRX_TEXT_KEY(T, Baud),
    BRX_TEXT_KEY(T, Len),       BRX_TEXT_KEY(T, Label_BatchCnt), BRX_TEXT_KEY(T, MsgFileType),
    BRX_TEXT_KEY(T, Device),
};

// Shared by the text definitions and the explanation, so both read the same section.
constexpr const char *kSection = "FmScanSet";

} // namespace

BRX_DEFINE_TEXTS(TScanSetTexts, kSection, kKeys)

QStringList TScanSetTexts::Explanation()
{
    // The empty QString among the built-in lines is a blank line between the steps and the scanner
    // notes; a loaded section's Item texts take the place of all these lines.
    return LangSectionList(QLatin1String(kSection), QStringLiteral("Item"),
                           {QStringLiteral("扫描打印工作机制："), QStringLiteral("1. 将扫描到的条码内容赋值给一个参数"),
                            QStringLiteral("2. 所有引用该参数的打印元素的内容会同时改变"),
                            QStringLiteral("3. 触发打印动作"), QString(),
                            QStringLiteral("键盘口或USB转键盘口的枪，以回车符判断条码是否结束。"),
                            QStringLiteral("如果扫描的内容含有多行数据(含有多个回车符)，则需要使用串口的扫描枪。")},
                           TEmptyLangList::Empty);
}
