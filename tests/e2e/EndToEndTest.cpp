// The program as a user drives it, from the start of the real binary to its close: open a
// label, preview it, print it to the CUPS queue while the print server prints the same file
// for a TCP client, and close with unsaved changes answering the question both ways. Every
// step goes through keys and clicks on the X server; what came out is read by poppler and
// zxing-cpp.
#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

#include "tests/e2e/PrintedPdf.h"
#include "tests/e2e/UserSession.h"
#include "tests/support/TestSupport.h"

using e2e::Settle;
using e2e::TUserSession;

namespace {

// Where the main window's commands are: the menu's place in the menu bar and the command's
// place in it, separators not counted. A command that moves changes one row here.
struct TMenuPlace {
    int Menu, Item;
};
const TMenuPlace kOpen{0, 1};
const TMenuPlace kPreview{0, 5};
const TMenuPlace kExit{0, 6};
// The zoom shown in the status bar, in the main window's pixels: a right click there offers
// the zoom steps 500% … 50%, of which 60% is the ninth.
const QPoint kZoomLabel{1030, 745};
const int kZoom60 = 9;
// A point on the label's first text in the design surface, at the zoom a file opens with.
const QPoint kOnTheFirstText{200, 250};

const QString kMainTitle = QStringLiteral("^Brindomex");
const QString kFileDialogTitle = QStringLiteral("^Open$");
const QString kQuantityTitle = QStringLiteral("^Print Quantity$");
const QString kPreviewTitle = QStringLiteral("^Preview$");
const QString kQuestionTitle = QStringLiteral("^Save File$");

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

// Opens a label through File > Open and the file dialog, typing its path as a user would.
void OpenThroughTheDialog(TUserSession &user, const QString &path)
{
    user.MenuCommand(kOpen.Menu, kOpen.Item);
    const qulonglong dialog = user.WaitForWindow(kFileDialogTitle);
    ASSERT_NE(dialog, 0u) << "no file dialog";
    user.Focus(dialog);
    user.Type(path);
    user.Key(QStringLiteral("Return"));
    ASSERT_TRUE(user.WaitForWindowGone(kFileDialogTitle));
    Settle(1000);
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

TEST(EndToEnd, OpensPreviewsAndPrintsWhileTheServerPrintsTheSameFile)
{
    const e2e::TCupsLock cupsQueue;
    const QString folder = brxtest::FreshDir(QStringLiteral("e2e-print"));
    const QString label = CopyLabel(folder);
    const int port = FreePort();
    TUserSession user(folder, {.ServerAutoRun = true, .ServerPort = port, .Arguments = {}});
    ASSERT_TRUE(user.Start()) << user.Output().toStdString();
    const qulonglong main = user.WaitForWindow(kMainTitle);
    user.Shot(QStringLiteral("start"), main);

    OpenThroughTheDialog(user, label);
    user.Click(main, kZoomLabel.x(), kZoomLabel.y(), 3);
    for (int i = 0; i < kZoom60; ++i)
        user.Key(QStringLiteral("Down"));
    user.Key(QStringLiteral("Return"));
    user.Shot(QStringLiteral("design"), main);

    user.MenuCommand(kPreview.Menu, kPreview.Item);
    AnswerQuantity(user, 2);
    const qulonglong preview = user.WaitForWindow(kPreviewTitle);
    ASSERT_NE(preview, 0u) << "no preview";
    user.Focus(preview);
    user.Shot(QStringLiteral("preview"), preview);
    user.Key(QStringLiteral("Escape"));
    ASSERT_TRUE(user.WaitForWindowGone(kPreviewTitle));

    user.Focus(main);
    QStringList before = e2e::QueueFiles();
    user.Key(QStringLiteral("ctrl+p"));
    AnswerQuantity(user, 2);
    const QStringList printed = e2e::WaitForNewPdfs(before, 1);
    ASSERT_EQ(printed.size(), 1);
    // Record by record, the serial number counting on; the QR code carries the record's field
    // and the parameter, the picture item is itself a QR code.
    const QList<QStringList> fromTheDesigner = {
        {"CODE-128:BRX0042", "QR-Code:Brindomex picture", "QR-Code:https://example.com/l/apple?lot=A1-7"},
        {"CODE-128:BRX0043", "QR-Code:Brindomex picture", "QR-Code:https://example.com/l/Birne – poire 梨?lot=A1-7"},
    };
    EXPECT_EQ(Barcodes(e2e::ReadPrintedPages(printed[0], folder)), fromTheDesigner);

    before = e2e::QueueFiles();
    const QByteArray request = QStringLiteral("{\"FILE_NAME\":\"%1\",\"PRINTER_NAME\":\"%2\",\"PRINT_COUNT\":2}")
                                   .arg(label, QStringLiteral("BrindomexPDF"))
                                   .toUtf8();
    EXPECT_EQ(AskServer(port, request), QByteArray("OK,Printing completed"));
    const QStringList served = e2e::WaitForNewPdfs(before, 1);
    ASSERT_EQ(served.size(), 1);
    // The server reads the progress the designer saved: its serial numbers go on from there.
    const QList<QStringList> fromTheServer = {
        {"CODE-128:BRX0044", "QR-Code:Brindomex picture", "QR-Code:https://example.com/l/apple?lot=A1-7"},
        {"CODE-128:BRX0045", "QR-Code:Brindomex picture", "QR-Code:https://example.com/l/Birne – poire 梨?lot=A1-7"},
    };
    EXPECT_EQ(Barcodes(e2e::ReadPrintedPages(served[0], folder)), fromTheServer);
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
