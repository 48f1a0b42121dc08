// One word for one thing: a thing that several windows name (the rows and columns of labels
// or of a grid, gaps, margins, sizes, copies, records, a serial number's parts) reads the same
// in each of them, in every delivered language. A user who sets "rows 3" in one window finds
// the same word for the same setting in the next.
#include <QString>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "engine/foundation/GLang.h"
#include "tests/support/LanguageSupport.h"

namespace {

const char *const kFiles[] = {"chinese.txt", "english.txt", "Traditional.txt", "Korean.txt", "portugal.txt"};

// A thing and the keys ("Section/Key") that name it in the windows that show it.
struct TTerm {
    const char *thing;
    std::vector<std::string> keys;
};

// The item frames all show an item's place and size.
std::vector<std::string> InEveryItemFrame(const char *key)
{
    static const char *const kFrames[] = {"PropertyText", "PropertyBarcode", "PropertyLine",    "PropertyShape",
                                          "PropertyGrid", "PropertyImage",   "PropertyReverse", "Property2D"};
    std::vector<std::string> keys;
    for (const char *frame : kFrames)
        keys.push_back(std::string(frame) + '/' + key);
    return keys;
}

const std::vector<TTerm> &Terms()
{
    static const std::vector<TTerm> terms = {
        // The page, in the setup dialog and in the paper frame beside the surface.
        {"paper size", {"FmPaperProperty/Label_PaperSize", "PropertyPaper/GroupPaperSize"}},
        {"paper width", {"FmPaperProperty/Label_PaperWidth", "PropertyPaper/PaperWidth"}},
        {"paper height", {"FmPaperProperty/Label_PaperHeight", "PropertyPaper/PaperHeight"}},
        {"label width", {"FmPaperProperty/Label_LabelWidth", "PropertyPaper/LabelWidth"}},
        {"label height", {"FmPaperProperty/Label_LabelHeight", "PropertyPaper/LabelHeight"}},
        {"left margin", {"FmPaperProperty/Label_Left", "PropertyPaper/Left"}},
        {"top margin", {"FmPaperProperty/Label_Top", "PropertyPaper/Top"}},
        {"label layout", {"FmPaperProperty/Group_Layout", "PropertyPaper/GroupLayout"}},
        // Rows and columns, of labels on the page or of a grid, are one word each.
        {"rows", {"FmPaperProperty/Label_RowCount", "PropertyPaper/Row", "PropertyGrid/Rows"}},
        {"columns", {"FmPaperProperty/Label_ColumnCount", "PropertyPaper/Col", "PropertyGrid/Cols"}},
        {"row gap", {"FmPaperProperty/Label_RowMargin", "PropertyPaper/GapR"}},
        {"column gap", {"FmPaperProperty/Label_ColumnMargin", "PropertyPaper/GapC"}},
        {"printer", {"FmPaperProperty/Group_Printer", "FmPaperProperty/Label_Printer", "PropertyPaper/GroupPrinter"}},
        {"other",
         {"FmPaperProperty/TabSheet_Other", "FmPaperProperty/Group_Other", "PropertyLine/GroupOther",
          "PropertyShape/GroupOther", "PropertyGrid/GroupOther", "PropertyImage/GroupOther"}},
        // An item's place and size.
        {"position and size", InEveryItemFrame("GroupPositon")},
        {"left", InEveryItemFrame("MarginLeft")},
        {"top", InEveryItemFrame("MarginTop")},
        {"width", InEveryItemFrame("Width")},
        {"height", InEveryItemFrame("Height")},
        {"line width", {"PropertyLine/Label_LineWidth", "PropertyShape/LineWidth"}},
        // Copies and records.
        {"copies", {"FmScanSet/Copies", "FmSearchSet/Copies"}},
        {"print start position", {"FmData/PrintPos", "FmDataTxt/BeginPostion", "FmDataSql/StartPos"}},
        {"first record", {"FmData/PrintPosFirst", "FmDataTxt/BeginPostion0", "FmDataSql/FromFirstRecord"}},
        {"current record", {"FmData/PrintPosCur", "FmDataTxt/BeginPostion1", "FmDataSql/FromCurRecord"}},
        {"record movement", {"FmDataTxt/Move", "FmDataSql/CursorMove"}},
        {"no movement", {"FmDataTxt/RecStep0", "FmDataSql/RecStep0"}},
        // A serial number, in its list, its editor, its picker and the batch generator.
        {"serial numbers", {"Main/ButtonSN", "SNList/Title", "FmSNSelect/Title"}},
        {"prefix", {"SNList/Prefix", "SNEdit/Prefix", "FmSNSelect/Prefix"}},
        {"suffix", {"SNList/Suffix", "SNEdit/Suffix", "FmSNSelect/Suffix"}},
        {"length", {"SNList/SNLen", "SNEdit/SNLen", "FmSNSelect/SNLen"}},
        {"first value", {"SNList/ValueFirst", "SNEdit/ValueFirst", "FmSNSelect/ValueFirst"}},
        {"step", {"SNList/ValueStep", "SNEdit/ValueStep", "FmSNSelect/ValueStep"}},
        {"last value", {"SNList/ValueLast", "SNEdit/ValueLast", "FmSNSelect/ValueLast"}},
        {"current value", {"SNList/ValueCur", "SNEdit/ValueCur", "FmSNSelect/ValueCur"}},
        {"end action",
         {"SNList/ActionEnd", "SNList/EndAction", "SNEdit/ActionEnd", "FmSNSelect/ActionEnd", "FmSNSelect/EndAction"}},
        {"stop printing", {"SNList/StopPrint", "FmSNSelect/StopPrint"}},
        {"start again", {"SNList/Reset", "FmSNSelect/Reset"}},
        {"number base", {"SNList/Style", "SNList/NumberStyle", "SNEdit/Style", "FmBatchGenNoRepeat/LabelRadix"}},
        {"characters", {"SNList/CharUsed", "SNEdit/CharUsed", "FmBatchGenNoRepeat/LabelChars"}},
        {"decimal", {"SNList/Style10", "FmBatchGenNoRepeat/Radix0"}},
        {"hexadecimal", {"SNList/Style16", "FmBatchGenNoRepeat/Radix1"}},
        {"base 36", {"SNList/Style36", "FmBatchGenNoRepeat/Radix2"}},
        {"base 34", {"SNList/Style34", "FmBatchGenNoRepeat/Radix3"}},
        {"custom characters", {"SNList/StyleUser", "FmBatchGenNoRepeat/Radix4"}},
        // Parameters.
        {"parameters", {"Main/ButtonPara", "ParaList/Title"}},
        {"parameter name", {"ParaList/ParaName", "FmParaEdit/LabelName", "FmScanSet/ParaName"}},
        {"parameter value", {"ParaList/ParaValue", "FmParaEdit/LabelValue"}},
        // The production modes and the short names of the print server.
        {"scan and print", {"Main/ActionScanWork", "FmScanWork/Caption"}},
        {"search and print", {"Main/ActionSearchWork", "FmSearchWork/Caption"}},
        {"serial port", {"FmScanSet/SerialPort", "FmSearchSet/SerialPort"}},
        {"serial scanner", {"FmScanSet/EnableCom", "FmSearchSet/EnableCom"}},
        {"serial device", {"FmScanSet/Device", "FmSearchSet/Device"}},
        {"short name", {"FmPathItemList/SimpleName", "TFmPathItemEdit/SimpleName"}},
        {"file name", {"FmPathItemList/FileName", "TFmPathItemEdit/FileName"}},
        {"close a list", {"ParaList/ActionExit", "SNList/ActionExit", "FmPathItemList/ActionExit"}},
    };
    return terms;
}

QString TextOf(const TGLang &lang, const std::string &sectionAndKey)
{
    const QString path = QString::fromStdString(sectionAndKey);
    const qsizetype slash = path.indexOf(QLatin1Char('/'));
    return lang.Section(path.left(slash)).Text(path.mid(slash + 1), QStringLiteral("\x01missing"));
}

std::unique_ptr<TGLang> Delivered(const char *file)
{
    auto lang = std::make_unique<TGLang>();
    EXPECT_TRUE(lang->LoadFile(brxtest::DeliveredLanguageFile(QLatin1String(file)))) << file;
    return lang;
}

// The built-in Simplified Chinese texts are the program's own as it has always shown them, and
// name a few things in two words of one meaning (上边距 and 顶边距 for the top margin, 行距 and
// 行间距 for the gap between rows, 线宽 and 线粗 for a line's width); the search window's title
// is the same as the scan window's. Those stay, in that file only.
bool KeptAsBuiltIn(const char *file, const char *thing)
{
    static const char *const kThings[] = {"top margin",           "row gap", "column gap",  "line width",
                                          "print start position", "decimal", "hexadecimal", "search and print"};
    if (std::string(file) != "chinese.txt")
        return false;
    for (const char *kept : kThings)
        if (std::string(thing) == kept)
            return true;
    return false;
}

} // namespace

// Within each file, every key of a thing reads the same (a command's title case aside).
TEST(SharedTerms, EachThingReadsTheSameInEveryWindow)
{
    for (const char *file : kFiles) {
        const std::unique_ptr<TGLang> lang = Delivered(file);
        for (const TTerm &term : Terms()) {
            if (KeptAsBuiltIn(file, term.thing))
                continue;
            const QString first = TextOf(*lang, term.keys.front());
            EXPECT_NE(first, QStringLiteral("\x01missing")) << file << ": " << term.keys.front();
            for (const std::string &key : term.keys) {
                const QString text = TextOf(*lang, key);
                EXPECT_EQ(text.compare(first, Qt::CaseInsensitive), 0)
                    << file << ", " << term.thing << ": " << key << " reads \"" << text.toStdString() << "\", "
                    << term.keys.front() << " \"" << first.toStdString() << "\"";
            }
        }
    }
}

// The words themselves where a language could swap them: in Taiwan rows are 列 and columns 欄
// (行 and 列 in Simplified Chinese), and a message about the page counts them in those words.
TEST(SharedTerms, RowsAndColumnsAreTheLanguagesOwnWords)
{
    const struct {
        const char *file;
        const char *key;
        const char *contains;
    } cases[] = {
        {"Traditional.txt", "PropertyPaper/Row", "列數"},
        {"Traditional.txt", "PropertyPaper/Col", "欄數"},
        {"Traditional.txt", "PropertyPaper/GapR", "列"},
        {"Traditional.txt", "PropertyPaper/GapC", "欄"},
        {"Traditional.txt", "FmPaperProperty/TemplateColumns", "欄"},
        {"Traditional.txt", "LabelDocument/sMsgNoLabelOnPage", "%1 列 %2 欄"},
        {"Traditional.txt", "FmDataSql/RecStep1", "一列"},
        {"chinese.txt", "PropertyPaper/Row", "行数"},
        {"chinese.txt", "PropertyPaper/Col", "列数"},
        {"chinese.txt", "LabelDocument/sMsgNoLabelOnPage", "%1 行 %2 列"},
        {"english.txt", "PropertyPaper/Row", "Rows"},
        {"Korean.txt", "PropertyPaper/Row", "행"},
        {"portugal.txt", "PropertyPaper/Row", "Linhas"},
    };
    for (const auto &c : cases) {
        const QString text = TextOf(*Delivered(c.file), c.key);
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.contains)))
            << c.file << " " << c.key << " reads \"" << text.toStdString() << "\"";
    }
}
