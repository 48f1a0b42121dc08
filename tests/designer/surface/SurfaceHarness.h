#pragma once
// The design surface in a small test window: the scroll box with the surface, both rulers,
// a property panel, a main-window link and dialogs that record what they were asked, and a
// pause the test ends itself. The main window does not take part.
#include <QGridLayout>
#include <QScrollBar>
#include <QWidget>
#include <memory>

#include "designer/base/DesignEvents.h"
#include "designer/base/MainDesignLink.h"
#include "designer/base/PropertyPanel.h"
#include "designer/surface/LabelDesign.h"
#include "designer/surface/SurfaceDialogs.h"
#include "designer/surface/VecRuler.h"
#include "designer/surface/VecScrollBox.h"
#include "engine/document/LabelItem.h"
#include "engine/document/LabelPrint.h"
#include "engine/items/LabelItemFactory.h"

namespace brxtest {

struct TRecordingPanel : TPropertyPanel {
    QString frameKey, caption;
    TLabelItem *item = nullptr;
    int shown = 0;
    void ShowFrame(const QString &key, TLabelPrint &, TLabelItem *bound, const QString &text) override
    {
        frameKey = key;
        caption = text;
        item = bound;
        ++shown;
    }
};

struct TRecordingLink : TMainDesignLink {
    QStringList calls;
    void SaveDocument() override { calls << QStringLiteral("save"); }
    void ZoomIn() override { calls << QStringLiteral("zoom in"); }
    void ZoomOut() override { calls << QStringLiteral("zoom out"); }
    void ZoomActual() override { calls << QStringLiteral("100%"); }
    void ZoomFit() override { calls << QStringLiteral("fit"); }
    void StoreAndApplyZoom() override { calls << QStringLiteral("store zoom"); }
    void ApplyZoom() override { calls << QStringLiteral("apply zoom"); }
};

// Each dialog answers with what the test set; `run`, when set, runs while the dialog would
// be up (a real modal dialog, for instance).
struct TScriptedDialogs : TSurfaceDialogs {
    bool contentOk = true, paperOk = true;
    TPictureChoice picture = TPictureChoice::Cancel;
    QString svg;
    QStringList opened;
    std::function<void()> run;
    bool EditContent(TLabelItem &item) override
    {
        opened << QStringLiteral("content ") + item.ClassName();
        if (run)
            run();
        return contentOk;
    }
    TPictureChoice ChoosePicture(QString &svgText) override
    {
        opened << QStringLiteral("pictures");
        if (run)
            run();
        svgText = svg;
        return picture;
    }
    bool EditPaper(TLabelPrint &) override
    {
        opened << QStringLiteral("paper");
        if (run)
            run();
        return paperOk;
    }
};

struct TManualPause : TPauseTimer {
    bool running = false;
    int starts = 0;
    void Start() override
    {
        ++starts;
        running = true;
    }
    bool Active() const override { return running; }
    void End()
    {
        running = false;
        if (Fired)
            Fired();
    }
};

class TSurfaceHarness : public QWidget {
public:
    explicit TSurfaceHarness(QSize viewport = QSize(600, 400))
    {
        auto *grid = new QGridLayout(this);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setSpacing(0);
        rulerX = new TVecRuler(Qt::Horizontal, this);
        rulerY = new TVecRuler(Qt::Vertical, this);
        box = new TVecScrollBox(this);
        box->setFrameShape(QFrame::NoFrame);
        surface = new TLabelDesign(box, &events);
        surface->SetRulers(rulerX, rulerY);
        surface->SetPropertyPanel(&panel);
        surface->SetMainLink(&link);
        surface->SetDialogs(&dialogs);
        auto timer = std::make_unique<TManualPause>();
        pause = timer.get();
        surface->SetPauseTimer(std::move(timer));
        grid->addWidget(rulerX, 0, 1);
        grid->addWidget(rulerY, 1, 0);
        grid->addWidget(box, 1, 1);
        resize(viewport + QSize(rulerY->width(), rulerX->height()));
        document.FDPI = 300;
        surface->SetLabelPrint(&document);
    }

    double PixelsPerMm() const { return document.FDPI / 25.4 * surface->Zoom(); }

    // What the main window's zoom does: it tells; the surface lays itself out, the rulers
    // take the scale and origins.
    void SetZoom(double zoom) { emit events.ZoomChanged(zoom); }

    // An item of that class at (left, top) mm, width x height mm; selected and current.
    TLabelItem *Add(const QString &className, double left, double top, double width, double height)
    {
        TLabelItem *item = document.AddItem(CreateLabelItem(className, &document));
        item->SetLeft(TFixed::FromDouble(left));
        item->SetTop(TFixed::FromDouble(top));
        item->SetWidth(TFixed::FromDouble(width));
        item->SetHeight(TFixed::FromDouble(height));
        return item;
    }

    // The surface pixel of a document point (mm from the label's origin).
    QPoint At(double xMm, double yMm) const
    {
        const double p = PixelsPerMm();
        return QPoint(static_cast<int>(RoundHalfEven((xMm + document.FLeft.ToDouble()) * p)),
                      static_cast<int>(RoundHalfEven((yMm + document.FTop.ToDouble()) * p)));
    }

    TDesignEvents events;
    TLabelPrint document;
    TRecordingPanel panel;
    TRecordingLink link;
    TScriptedDialogs dialogs;
    TManualPause *pause = nullptr;
    TVecRuler *rulerX = nullptr;
    TVecRuler *rulerY = nullptr;
    TVecScrollBox *box = nullptr;
    TLabelDesign *surface = nullptr;
};

} // namespace brxtest
