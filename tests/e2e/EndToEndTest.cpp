// The program as a user drives it, from the start of the real binary to its close: open a
// label, preview it, print it to the CUPS queue while the print server prints the same file
// for a TCP client, and close with unsaved changes answering the question both ways. Every
// step goes through keys and clicks on the X server; what came out is read by poppler and
// zxing-cpp.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <gtest/gtest.h>

#include "tests/e2e/PrintedPdf.h"
#include "tests/e2e/UserSession.h"
#include "tests/support/TestSupport.h"

using e2e::Settle;
using e2e::TUserSession;

// Readable texts in the failure messages.
void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

// Where the main window's commands are: the menu's place in the menu bar and the command's
// place in it, separators not counted. A command that moves changes one row here.
struct TMenuPlace {
    int Menu, Item;
};
const TMenuPlace kOpen{0, 1};
const TMenuPlace kSave{0, 2};
const TMenuPlace kExit{0, 6};
const TMenuPlace kUserManual{4, 0};
// Toolbar buttons, in the main window's pixels: the first toolbar's preview, the second's
// add commands in their order and its record table.
const QPoint kPreviewButton{668, 66};
// clang-format off
// Where the user drags a new item to, so that it stays clear of the others (the text grows
// with its longest record); none: left in place. The second item comes at 15 mm, 15 mm: its middle at 100% is kNewItemMiddle.
const struct {
    const char *kind;
    QPoint button;
    QPoint dragTo;
} kAddButtons[] = {
    {"barcode", {48, 114}, {}}, {"2D code", {123, 114}, {540, 290}}, {"text", {186, 114}, {}},
    {"shape", {241, 114}, {}}, {"line", {298, 114}, {}}, {"picture", {356, 114}, {}},
    {"table", {417, 114}, {}}, {"reverse block", {500, 114}, {}}, {"pdf", {577, 114}, {}},
};
const QPoint kNewItemMiddle{272, 411};
// clang-format on
const QPoint kDataButton{728, 114};
// The paper frame's button beside the paper size, which opens the paper and label setup,
// with nothing selected; the property panel keeps to the window's right edge.
const QPoint kPaperSetupButtonFromTopRight{80, 225};
// The caption's maximise button: a program started with the print server on comes up small,
// and the user makes room for the whole label and its table.
const QPoint kMaximiseFromTopRight{60, 15};
// A point on the linear barcode once the items above have been added.
const QPoint kOnTheBarcode{300, 320};
// The items whose content the user binds to the record table, by a double click on them
// (where they are once the items above have been added and dragged) and the content editor.
const struct {
    const char *kind;
    QPoint at;
    const char *content;
} kBindings[] = {
    {"2D code", {540, 290}, "[#(field1)#]-[#(field2)#]"},
    {"text", {300, 385}, "[#(field1)#] [#(field2)#] EUR"},
};
// The reverse-video area, where it lies outside the label over the table's cells.
const QPoint kReverseBlock{650, 690};
// In the content editor: its text and its OK button.
const QPoint kContentText{300, 200};
const QPoint kContentOkFromBottomRight{140, 25};
// In the picture store: a clip art of its first folder (the printer) and OK.
const QPoint kClipArtPrinter{698, 69};
const QPoint kPictureStoreOkFromBottomRight{140, 26};
// In the record table window: the Import button, whose menu's third entry is Import CSV.
const QPoint kImportButton{40, 46};
const int kImportCsv = 3;
// The zoom shown in the status bar, from the main window's bottom right corner: a right click
// there offers the zoom steps 500% … 50%, of which 60% is the ninth.
const QPoint kZoomLabelFromBottomRight{70, 15};
const int kZoom60 = 9;
// A point on the label's first text in the design surface, at the zoom a file opens with.
const QPoint kOnTheFirstText{200, 278};

const QString kMainTitle = QStringLiteral("^Brindomex");
const QString kFileDialogTitle = QStringLiteral("^Open$");
const QString kQuantityTitle = QStringLiteral("^Print Quantity$");
const QString kPreviewTitle = QStringLiteral("^Preview$");
const QString kPictureStoreTitle = QStringLiteral("^Choose a picture$");
const QString kRecordTableTitle = QStringLiteral("^Data$");
const QString kContentTitle = QStringLiteral("^Content$");
const QString kQuestionTitle = QStringLiteral("^Save File$");
const QString kPaperSetupTitle = QStringLiteral("^Label properties$");

// The Applications menu: scan-to-print, search-and-print and the print server.
const TMenuPlace kScanWork{3, 0};
const TMenuPlace kSearchWork{3, 1};
const TMenuPlace kPrintService{3, 2};
// The buttons of the two work windows, in their own pixels.
const struct {
    QPoint start, stop, settings, close;
} kScanButtons{{30, 41}, {76, 41}, {132, 41}, {190, 41}}, kSearchButtons{{40, 50}, {86, 50}, {141, 50}, {200, 50}};
// In the scan-to-print settings: the fields the user fills in and Save; in the search-and-print
// settings Cancel. Both buttons sit in their window's bottom right corner.
const QPoint kScanParameter{235, 45};
const QPoint kScanLength{185, 131};
const QPoint kScanBatch{420, 131};
const QPoint kScanDevice{300, 213};
const QPoint kScanSaveFromBottomRight{139, 24};
const QPoint kSearchCancelFromBottomRight{53, 24};
const QString kScanTitle = QStringLiteral("^Scan and print$");
const QString kScanSetTitle = QStringLiteral("^Scan and print settings$");
const QString kSearchTitle = QStringLiteral("^Search and print$");
const QString kSearchSetTitle = QStringLiteral("^Search and print settings$");
const QString kServerTitle = QStringLiteral("^Print Server$");

int FreePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// The label with every item kind (and its record table inside) copied where the user keeps it.
QString CopyLabel(const QString &folder)
{
    const QString path = folder + QStringLiteral("/every-item.qzd");
    QFile::remove(path);
    EXPECT_TRUE(QFile::copy(brxtest::Fixture(QStringLiteral("engine/golden.qzd")), path));
    QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return path;
}

// Answers a file dialog of that title (which is not the window `other`) by typing the path,
// as a user does.
void AnswerFileDialog(TUserSession &user, const QString &title, const QString &path, qulonglong other = 0)
{
    const qulonglong dialog = user.WaitForWindow(title, 15000, other);
    ASSERT_NE(dialog, 0u) << "no file dialog";
    user.Focus(dialog);
    user.Type(path);
    user.Key(QStringLiteral("Return"));
    Settle(1000);
}

// Opens a label through File > Open and the file dialog.
void OpenThroughTheDialog(TUserSession &user, const QString &path)
{
    user.MenuCommand(kOpen.Menu, kOpen.Item);
    AnswerFileDialog(user, kFileDialogTitle, path);
    ASSERT_TRUE(user.WaitForWindowGone(kFileDialogTitle));
}

// A one-page PDF to place on the label.
QString WritePdfPage(const QString &folder)
{
    const QString path = folder + QStringLiteral("/page.pdf");
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QSizeF(40, 20), QPageSize::Millimeter));
    QPainter painter(&writer);
    painter.fillRect(QRect(0, 0, writer.width() / 2, writer.height() / 2), Qt::black);
    return path;
}

// Answers the print-quantity dialog with the number of records, copies left at one.
void AnswerQuantity(TUserSession &user, int records)
{
    const qulonglong dialog = user.WaitForWindow(kQuantityTitle);
    ASSERT_NE(dialog, 0u) << "no print-quantity dialog";
    user.Focus(dialog);
    user.Shot(QStringLiteral("print-quantity"), dialog);
    user.Keys({QStringLiteral("ctrl+a")});
    user.Type(QString::number(records));
    user.Key(QStringLiteral("Return"));
    ASSERT_TRUE(user.WaitForWindowGone(kQuantityTitle));
}

QByteArray AskServer(int port, const QByteArray &request)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, quint16(port));
    if (!socket.waitForConnected(5000))
        return "(no connection)";
    socket.write(request);
    socket.waitForBytesWritten(5000);
    QByteArray answer;
    while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(60000))
        answer += socket.readAll();
    return answer + socket.readAll();
}

} // namespace

QList<QStringList> Barcodes(const QList<e2e::TPrintedPage> &pages)
{
    QList<QStringList> barcodes;
    for (const e2e::TPrintedPage &page : pages)
        barcodes << page.Barcodes;
    return barcodes;
}

TEST(EndToEnd, OpensALabelBoundToItsRecordsPreviewsAndPrintsIt)
{
    const e2e::TCupsLock cupsQueue;
    const QString folder = brxtest::FreshDir(QStringLiteral("e2e-open"));
    const QString label = CopyLabel(folder);
    TUserSession user(folder, {});
    ASSERT_TRUE(user.Start()) << user.Output().toStdString();
    const qulonglong main = user.WaitForWindow(kMainTitle);

    OpenThroughTheDialog(user, label);
    const QPoint zoomLabel = user.FromBottomRight(main, kZoomLabelFromBottomRight);
    user.Click(main, zoomLabel.x(), zoomLabel.y(), 3);
    for (int i = 0; i < kZoom60; ++i)
        user.Key(QStringLiteral("Down"));
    user.Key(QStringLiteral("Return"));
    user.Shot(QStringLiteral("design"), main);

    user.Click(main, kPreviewButton.x(), kPreviewButton.y());
    AnswerQuantity(user, 2);
    const qulonglong preview = user.WaitForWindow(kPreviewTitle);
    ASSERT_NE(preview, 0u) << "no preview";
    user.Focus(preview);
    user.Shot(QStringLiteral("preview"), preview);
    user.Key(QStringLiteral("Escape"));
    ASSERT_TRUE(user.WaitForWindowGone(kPreviewTitle));

    user.Focus(main);
    const QStringList before = e2e::QueueFiles();
    user.Key(QStringLiteral("ctrl+p"));
    AnswerQuantity(user, 2);
    const QStringList printed = e2e::WaitForNewPdfs(before, 1);
    ASSERT_EQ(printed.size(), 1);
    // Record by record, the serial number counting on; the QR code carries the record's field
    // and the parameter, the picture item is itself a QR code.
    const QList<QStringList> expected = {
        {"CODE-128:BRX0042", "QR-Code:Brindomex picture", "QR-Code:https://example.com/l/apple?lot=A1-7"},
        {"CODE-128:BRX0043", "QR-Code:Brindomex picture", "QR-Code:https://example.com/l/Birne – poire 梨?lot=A1-7"},
    };
    EXPECT_EQ(Barcodes(e2e::ReadPrintedPages(printed[0], folder)), expected);
}

TEST(EndToEnd, DesignsEveryItemKindOnARecordTableAndPrintsWhileTheServerPrintsTheSameFile)
{
    const e2e::TCupsLock cupsQueue;
    const QString folder = brxtest::FreshDir(QStringLiteral("e2e-design"));
    const QString csv = folder + QStringLiteral("/products.csv");
    brxtest::WriteAll(csv, "apple,12.50\ncherry,0.99\nplum,3.20\n");
    const QString pdfPage = WritePdfPage(folder);
    const int port = FreePort();
    TUserSession user(folder, {.ServerAutoRun = true, .ServerPort = port, .Arguments = {}});
    ASSERT_TRUE(user.Start()) << user.Output().toStdString();
    const qulonglong main = user.WaitForWindow(kMainTitle);
    const QPoint maximise = user.FromTopRight(main, kMaximiseFromTopRight);
    user.Click(main, maximise.x(), maximise.y());
    user.Shot(QStringLiteral("start"), main);
    const QPoint paperSetup = user.FromTopRight(main, kPaperSetupButtonFromTopRight);
    user.Click(main, paperSetup.x(), paperSetup.y());
    const qulonglong paper = user.WaitForWindow(kPaperSetupTitle);
    ASSERT_NE(paper, 0u) << "no paper and label setup";
    user.Focus(paper);
    user.Shot(QStringLiteral("paper-setup"), paper);
    user.Key(QStringLiteral("Escape"));
    ASSERT_TRUE(user.WaitForWindowGone(kPaperSetupTitle));

    for (const auto &add : kAddButtons) {
        SCOPED_TRACE(add.kind);
        user.Click(main, add.button.x(), add.button.y());
        if (QLatin1String(add.kind) == QLatin1String("picture")) {
            const qulonglong store = user.WaitForWindow(kPictureStoreTitle);
            ASSERT_NE(store, 0u) << "no picture store";
            user.Click(store, kClipArtPrinter.x(), kClipArtPrinter.y());
            const QPoint ok = user.FromBottomRight(store, kPictureStoreOkFromBottomRight);
            user.Click(store, ok.x(), ok.y());
            ASSERT_TRUE(user.WaitForWindowGone(kPictureStoreTitle));
        } else if (QLatin1String(add.kind) == QLatin1String("pdf")) {
            AnswerFileDialog(user, kFileDialogTitle, pdfPage);
            ASSERT_TRUE(user.WaitForWindowGone(kFileDialogTitle));
        }
        if (!add.dragTo.isNull())
            user.Drag(main, kNewItemMiddle, add.dragTo);
    }
    user.Shot(QStringLiteral("new-label"), main);
    for (const auto &binding : kBindings) {
        SCOPED_TRACE(binding.kind);
        user.DoubleClick(main, binding.at.x(), binding.at.y());
        const qulonglong editor = user.WaitForWindow(kContentTitle);
        ASSERT_NE(editor, 0u) << "no content editor";
        user.Click(editor, kContentText.x(), kContentText.y());
        user.Keys({QStringLiteral("ctrl+a")});
        user.Type(QString::fromUtf8(binding.content));
        if (QLatin1String(binding.kind) == QLatin1String("text"))
            user.Shot(QStringLiteral("content-editor"), editor);
        const QPoint ok = user.FromBottomRight(editor, kContentOkFromBottomRight);
        user.Click(editor, ok.x(), ok.y());
        ASSERT_TRUE(user.WaitForWindowGone(kContentTitle));
    }

    user.Click(main, kDataButton.x(), kDataButton.y());
    const qulonglong table = user.WaitForWindow(kRecordTableTitle);
    ASSERT_NE(table, 0u) << "no record table window";
    user.Click(table, kImportButton.x(), kImportButton.y());
    for (int i = 0; i < kImportCsv; ++i)
        user.Key(QStringLiteral("Down"));
    user.Key(QStringLiteral("Return"));
    // The file dialog has the window's caption.
    AnswerFileDialog(user, kRecordTableTitle, csv, table);
    user.Shot(QStringLiteral("record-table"), table);
    user.Focus(table);
    user.Key(QStringLiteral("Escape"));
    ASSERT_TRUE(user.WaitForWindowGone(kRecordTableTitle));
    // The label follows the table's current record: the last row the import appended.
    const QString bound = folder + QStringLiteral("/bound-label.png");
    ASSERT_TRUE(user.Shot(QStringLiteral("bound-label"), main).save(bound));
    EXPECT_EQ(e2e::ReadSymbols(bound), QStringList({"CODE-128:1234567890", "QR-Code:plum-3.20"}));
    // The property panel shows the barcode's own fields once a click makes it current.
    user.Click(main, kOnTheBarcode.x(), kOnTheBarcode.y());
    user.Shot(QStringLiteral("property-panel"), main);

    user.Focus(main);
    user.MenuCommand(kSave.Menu, kSave.Item);
    ASSERT_NE(user.WaitForWindow(kQuestionTitle), 0u) << "no message that the label was saved";
    user.Key(QStringLiteral("Return"));
    const QString label = user.DataPath(QStringLiteral("label_file/label1.qzd"));
    const QByteArray saved = brxtest::ReadAll(label);
    for (const char *kind : {"TLabelBar1D", "TLabelBar2D", "TLabelText", "TLabelRect", "TLabelLine", "TLabelPic",
                             "TLabelGrid", "TLabelConvert", "TLabelPdf"})
        EXPECT_TRUE(saved.contains(QByteArray("<") + kind + ">")) << kind << " missing from the saved label";

    user.Focus(main);
    QStringList before = e2e::QueueFiles();
    user.Key(QStringLiteral("ctrl+p"));
    AnswerQuantity(user, 3);
    const QStringList printed = e2e::WaitForNewPdfs(before, 1);
    ASSERT_EQ(printed.size(), 1);
    // One page a record from the first on; the QR code shows the record, the linear barcode
    // keeps its default content.
    const QList<QStringList> expected = {
        {"CODE-128:1234567890", "QR-Code:apple-12.50"},
        {"CODE-128:1234567890", "QR-Code:cherry-0.99"},
        {"CODE-128:1234567890", "QR-Code:plum-3.20"},
    };
    EXPECT_EQ(Barcodes(e2e::ReadPrintedPages(printed[0], folder)), expected);

    before = e2e::QueueFiles();
    const QByteArray request = QStringLiteral("{\"FILE_NAME\":\"%1\",\"PRINTER_NAME\":\"%2\",\"PRINT_COUNT\":3}")
                                   .arg(label, QStringLiteral("BrindomexPDF"))
                                   .toUtf8();
    EXPECT_EQ(AskServer(port, request), QByteArray("OK,Printing completed"));
    const QStringList served = e2e::WaitForNewPdfs(before, 1);
    ASSERT_EQ(served.size(), 1);
    EXPECT_EQ(Barcodes(e2e::ReadPrintedPages(served[0], folder)), expected);

    // A page with a reverse-video area is printed as one picture, so its texts cannot be
    // read back: the user deletes the area and prints again, and the texts are there.
    user.Focus(main);
    user.Click(main, kReverseBlock.x(), kReverseBlock.y());
    user.Key(QStringLiteral("Delete"));
    before = e2e::QueueFiles();
    user.Key(QStringLiteral("ctrl+p"));
    AnswerQuantity(user, 3);
    const QStringList reprinted = e2e::WaitForNewPdfs(before, 1);
    ASSERT_EQ(reprinted.size(), 1);
    QStringList texts;
    for (const e2e::TPrintedPage &page : e2e::ReadPrintedPages(reprinted[0], folder))
        texts << page.Text;
    EXPECT_EQ(texts,
              QStringList({"apple 12.50 EUR 1234567890", "cherry 0.99 EUR 1234567890", "plum 3.20 EUR 1234567890"}));
}

TEST(EndToEnd, ClosingWithUnsavedChangesAsksWhetherToSave)
{
    struct {
        const char *id;
        QStringList answer;
        bool saved; // and says so in a message, which the user confirms
    } cases[] = {
        {"Yes, the default button, saves", {QStringLiteral("Return")}, true},
        {"No leaves the file as it was", {QStringLiteral("Tab"), QStringLiteral("space")}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        const QString folder = brxtest::FreshDir(QStringLiteral("e2e-close"));
        const QString label = CopyLabel(folder);
        const QByteArray original = brxtest::ReadAll(label);
        TUserSession user(folder, {.Arguments = {label}});
        ASSERT_TRUE(user.Start()) << user.Output().toStdString();
        const qulonglong main = user.WaitForWindow(kMainTitle);
        // A click selects the text; the arrow key moves it a step: an unsaved change.
        user.Click(main, kOnTheFirstText.x(), kOnTheFirstText.y());
        user.Key(QStringLiteral("Right"));
        user.MenuCommand(kExit.Menu, kExit.Item);
        const qulonglong question = user.WaitForWindow(kQuestionTitle);
        ASSERT_NE(question, 0u) << "no question";
        user.Shot(QStringLiteral("close-question"), main);
        user.Keys(c.answer);
        if (c.saved) {
            ASSERT_NE(user.WaitForWindow(kQuestionTitle, 15000, question), 0u) << "no message that it was saved";
            user.Key(QStringLiteral("Return"));
        }
        EXPECT_TRUE(user.WaitForExit(15000));
        const QByteArray after = brxtest::ReadAll(label);
        EXPECT_EQ(after != original, c.saved);
    }
}

TEST(EndToEnd, ProductionModesAndThePrintServerAsTheGuideDescribesThem)
{
    const QString folder = brxtest::FreshDir(QStringLiteral("e2e-production"));
    const QString label = CopyLabel(folder);
    const int port = FreePort();
    TUserSession user(folder, {.ServerAutoRun = true, .ServerPort = port, .Arguments = {label}});
    ASSERT_TRUE(user.Start()) << user.Output().toStdString();
    const qulonglong main = user.WaitForWindow(kMainTitle);

    // Scan-to-print: the scanned code goes into the parameter Lot, any length, three codes
    // a batch; COM1 stands for the USB scanner's device.
    user.MenuCommand(kScanWork.Menu, kScanWork.Item);
    const qulonglong scan = user.WaitForWindow(kScanTitle);
    ASSERT_NE(scan, 0u) << "no scan-to-print window";
    user.Click(scan, kScanButtons.settings.x(), kScanButtons.settings.y());
    const qulonglong scanSet = user.WaitForWindow(kScanSetTitle);
    ASSERT_NE(scanSet, 0u) << "no scan-to-print settings";
    user.Focus(scanSet);
    const struct {
        QPoint field;
        QString text;
    } entries[] = {{kScanParameter, QStringLiteral("Lot")},
                   {kScanLength, QStringLiteral("0")},
                   {kScanBatch, QStringLiteral("3")},
                   {kScanDevice, QStringLiteral("/dev/ttyUSB0")}};
    for (const auto &entry : entries) {
        user.Click(scanSet, entry.field.x(), entry.field.y());
        user.Key(QStringLiteral("ctrl+a"));
        user.Type(entry.text);
    }
    user.Shot(QStringLiteral("scan-settings"), scanSet);
    const QPoint save = user.FromBottomRight(scanSet, kScanSaveFromBottomRight);
    user.Click(scanSet, save.x(), save.y());
    // The settings are saved with the label, which says so.
    ASSERT_NE(user.WaitForWindow(kQuestionTitle), 0u) << "no message that the label was saved";
    user.Key(QStringLiteral("Return"));
    ASSERT_TRUE(user.WaitForWindowGone(kQuestionTitle));
    const QByteArray settings = brxtest::ReadAll(user.DataPath(QStringLiteral("Setting.ini")));
    EXPECT_TRUE(settings.contains("<ComPortPaths>") && settings.contains("<Name>COM1</Name>") &&
                settings.contains("<Path>/dev/ttyUSB0</Path>"))
        << settings.constData();

    // Two codes from the keyboard: collected, the batch not full, nothing printed yet.
    user.Click(scan, kScanButtons.start.x(), kScanButtons.start.y());
    user.Focus(scan);
    for (const char *code : {"4006381333931", "4006381333948"}) {
        user.Type(QString::fromLatin1(code));
        user.Key(QStringLiteral("Return"));
    }
    user.Shot(QStringLiteral("scan-to-print"), scan);
    user.Click(scan, kScanButtons.stop.x(), kScanButtons.stop.y());
    user.Click(scan, kScanButtons.close.x(), kScanButtons.close.y());
    ASSERT_TRUE(user.WaitForWindowGone(kScanTitle));

    // Search-and-print's settings show the same device behind COM1.
    user.Focus(main);
    user.MenuCommand(kSearchWork.Menu, kSearchWork.Item);
    const qulonglong search = user.WaitForWindow(kSearchTitle);
    ASSERT_NE(search, 0u) << "no search-and-print window";
    user.Click(search, kSearchButtons.settings.x(), kSearchButtons.settings.y());
    const qulonglong searchSet = user.WaitForWindow(kSearchSetTitle);
    ASSERT_NE(searchSet, 0u) << "no search-and-print settings";
    user.Shot(QStringLiteral("search-settings"), searchSet);
    const QPoint cancel = user.FromBottomRight(searchSet, kSearchCancelFromBottomRight);
    user.Click(searchSet, cancel.x(), cancel.y());
    ASSERT_TRUE(user.WaitForWindowGone(kSearchSetTitle));
    user.Click(search, kSearchButtons.close.x(), kSearchButtons.close.y());
    ASSERT_TRUE(user.WaitForWindowGone(kSearchTitle));

    // The print server, started with the program, answers a client that asks for the
    // label's parameters; its window shows the conversation.
    user.Focus(main);
    user.MenuCommand(kPrintService.Menu, kPrintService.Item);
    const qulonglong server = user.WaitForWindow(kServerTitle);
    ASSERT_NE(server, 0u) << "no print server window";
    const QByteArray request = QStringLiteral("{\"FILE_NAME\":\"%1\",\"PARA_GET\":1}").arg(label).toUtf8();
    EXPECT_EQ(AskServer(port, request),
              QByteArray(R"(OK,{"paras":[{"name":"Lot","value":"A1-7"},{"name":"Shift","value":"Nacht & Tag <2>"}]})"));
    user.Shot(QStringLiteral("print-server"), server);
}

TEST(EndToEnd, HelpOpensTheManualTheBuildWroteBesideTheProgram)
{
    const QString folder = brxtest::FreshDir(QStringLiteral("e2e-manual"));
    // The user's PDF viewer, as the desktop's opener finds it: it notes what it was given, whole
    // before the note shows (a loaded machine could otherwise read it half written).
    const QString opened = folder + QStringLiteral("/opened.txt");
    const QString viewer = folder + QStringLiteral("/viewer.sh");
    brxtest::WriteAll(
        viewer,
        QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > '%1.part' && mv '%1.part' '%1'\n").arg(opened).toUtf8());
    QFile(viewer).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    brxtest::WriteAll(folder + QStringLiteral("/home/.local/share/applications/brx-test-viewer.desktop"),
                      QStringLiteral("[Desktop Entry]\nType=Application\nName=Viewer\nMimeType=application/pdf;\n"
                                     "Exec=%1 %u\n")
                          .arg(viewer)
                          .toUtf8());
    brxtest::WriteAll(folder + QStringLiteral("/home/.config/mimeapps.list"),
                      "[Default Applications]\napplication/pdf=brx-test-viewer.desktop\n");
    TUserSession user(
        folder,
        {.Arguments = {}, .Environment = {QStringLiteral("XDG_CURRENT_DESKTOP="), QStringLiteral("DESKTOP_SESSION=")}});
    ASSERT_TRUE(user.Start()) << user.Output().toStdString();
    user.MenuCommand(kUserManual.Menu, kUserManual.Item);
    ASSERT_TRUE(brxtest::WaitFor([&] { return QFile::exists(opened); }, 15000)) << "the manual was not opened";
    // xdg-open hands the viewer a path or a file URL.
    const QString given = QString::fromUtf8(brxtest::ReadAll(opened));
    const QString path = given.startsWith(QLatin1String("file:")) ? QUrl(given).toLocalFile() : given;
    EXPECT_EQ(QFileInfo(path).canonicalFilePath(),
              QFileInfo(QStringLiteral(BRX_BINARY_DIR "/app/Brindomex_User_Manual_V2.0.pdf")).canonicalFilePath())
        << given.toStdString();
}
