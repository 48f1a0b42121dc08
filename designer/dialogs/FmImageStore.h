#pragma once
// The picture store: the clip-art categories on the left, the chosen category's pictures on
// the right. The caller keeps the window between uses, so it reopens on the category and
// picture chosen last.
#include <QString>

#include "designer/base/QuibForm.h"
#include "designer/dialogs/ImageStoreTexts.h"

class QListWidget;
class QPushButton;

class TFmImageStore : public TQuibForm {
    Q_OBJECT
public:
    // The window's results, as the callers know them.
    static constexpr int mrOk = 1;     // use sSvgText
    static constexpr int mrCancel = 2; // do nothing
    static constexpr int mrYes = 6;    // open a picture file instead

    explicit TFmImageStore(QWidget *parent = nullptr);

    QListWidget *lstCategory = nullptr;
    QListWidget *lstPicture = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;
    QPushButton *btnSelectFile = nullptr;

    // The SVG text of the chosen picture.
    QString sSvgText;

    void ChooseCategory(int row);
    void UpdateMsg();
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void CreateControls();
    void ConnectEvents();
    void ChoosePicture();
    int FCategory = -1;
};
