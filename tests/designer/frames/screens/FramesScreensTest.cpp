// The frames as a person sees them in the dock, on a real X server, in Chinese and English:
// every caption fits its control, and each screenshot is kept beside the tests and compared
// within a tolerance (fonts may place an anti-aliased edge a pixel apart).
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include "designer/frames/PaperFrame.h"
#include "platform/print/RecordingPrintDevice.h"
#include "tests/designer/frames/FrameHarness.h"
#include "tests/support/LanguageSupport.h"
#include "tests/support/ScreenshotSupport.h"

namespace {

// Shows the frame at its least width, the narrowest the dock gives it (the dock is as wide as
// the widest frame needs), checks its captions and entries and compares it with the kept one.
// The paper frame over a document of its own, with one label printer to choose.
struct TPaperFrameHarness {
    TPaperFrameHarness()
    {
        printers.AddPrinter({QStringLiteral("Label203"), {}, 203});
        frame.FillPrinters(printers);
    }
    TLabelPrint doc;
    TDesignEvents events;
    TFrmPaperProp frame{&events};
    TRecordingPrintSystem printers;
};

template <class THarness> void ShootFrame(THarness &h, const char *frameName, const char *language)
{
    h.frame.UpdateMsg();
    h.frame.UpdateShow();
    h.frame.setFixedWidth(h.frame.minimumSizeHint().width());
    h.frame.adjustSize();
    const QImage shot = brxtest::Screenshot(h.frame);
    brxtest::ExpectEveryCaptionFits(h.frame, std::string(frameName) + " " + language);
    brxtest::ExpectLikeKeptScreenshot(
        shot, QStringLiteral("frame-%1-%2.png").arg(QLatin1String(frameName), QLatin1String(language)));
}

// The frames with the longest captions, each over an item that shows all its rows.
void ShootTextFrame(const char *language)
{
    brxtest::TTextFrameHarness h;
    h.item->SetFontName(QStringLiteral("DejaVu Sans"));
    h.item->SetFontSizeIndex(6);
    h.item->SetHAlign(1);
    h.item->SetFontWeight(800);
    ShootFrame(h, "text", language);
}

void ShootGridFrame(const char *language)
{
    brxtest::TGridFrameHarness h;
    h.item->SetRowHeights(QStringLiteral("5,7.5"));
    h.item->SetColumnWidths(QStringLiteral("10,30"));
    ShootFrame(h, "grid", language);
}

void ShootPaperFrame(const char *language)
{
    TPaperFrameHarness h;
    h.frame.Bind(h.doc, nullptr);
    ShootFrame(h, "paper", language);
}

} // namespace

TEST(FramesScreens, EachFrameInChineseAndEnglish)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run under Xvfb";
    for (const char *language : {"chinese", "english"}) {
        brxtest::TLanguageScope scope(QLatin1String(language) + QStringLiteral(".txt"));
        brxtest::TInterfaceLanguage settings(QLatin1String(language).toString().toUpper());
        ShootTextFrame(language);
        {
            brxtest::TBar1DFrameHarness h;
            h.item->SetFontName(QStringLiteral("DejaVu Sans"));
            h.item->SetBarcodeType(bcCode128);
            ShootFrame(h, "bar1d", language);
        }
        {
            brxtest::TBar2DFrameHarness h;
            h.item->FBarcodeType = bcCodePDF417;
            h.item->FPDFErrorCorrection = 3;
            ShootFrame(h, "bar2d", language);
        }
        {
            brxtest::TLineFrameHarness h;
            h.item->SetCapEnd(8);
            ShootFrame(h, "line", language);
        }
        {
            brxtest::TRectFrameHarness h;
            h.item->SetRectShape(1);
            h.item->SetIsFill(true);
            ShootFrame(h, "shape", language);
        }
        ShootGridFrame(language);
        {
            brxtest::TPicFrameHarness h;
            h.item->SetPathPara(QStringLiteral("LogoFile"));
            ShootFrame(h, "picture", language);
        }
        {
            brxtest::TConvertFrameHarness h;
            ShootFrame(h, "reverse", language);
        }
        ShootPaperFrame(language);
    }
}

// The text frame has the longest captions of the frames; in Portuguese they must fit too.
TEST(FramesScreens, TextFrameInPortuguese)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run under Xvfb";
    brxtest::TLanguageScope scope(QStringLiteral("portugal.txt"));
    brxtest::TInterfaceLanguage settings(QStringLiteral("PORTUGAL"));
    ShootTextFrame("portugal");
}

// The grid and paper frames have the next longest Portuguese captions ("Contorno inferior",
// "Igualar colunas", "Largura do papel" beside a size entry).
TEST(FramesScreens, GridAndPaperFramesInPortuguese)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run under Xvfb";
    brxtest::TLanguageScope scope(QStringLiteral("portugal.txt"));
    brxtest::TInterfaceLanguage settings(QStringLiteral("PORTUGAL"));
    ShootGridFrame("portugal");
    ShootPaperFrame("portugal");
}
