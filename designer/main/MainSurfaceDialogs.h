#pragma once
// The dialogs a double click on the design surface opens, as the main window runs them:
// the content editor, the picture store the add-picture command shares, and the paper and
// label setup.
#include <functional>

#include "designer/surface/SurfaceDialogs.h"

class QWidget;
class TDesignEvents;
class TFmImageStore;

class TMainSurfaceDialogs : public TSurfaceDialogs {
public:
    // `imageStore` gives the one picture store of the window, made on first use.
    TMainSurfaceDialogs(QWidget &owner, TDesignEvents &events, std::function<TFmImageStore &()> imageStore);

    bool EditContent(TLabelItem &item) override;
    TPictureChoice ChoosePicture(QString &svgText) override;
    bool EditPaper(TLabelPrint &document) override;

private:
    QWidget &FOwner;
    TDesignEvents &FEvents;
    std::function<TFmImageStore &()> FImageStore;
};
