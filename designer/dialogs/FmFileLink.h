#pragma once
// Associates label files with the program on the desktop, or removes the association;
// a failure is reported instead of the completion message.
#include "designer/base/QuibForm.h"

class QPushButton;

class TFmFileLink : public TQuibForm {
    Q_OBJECT
public:
    explicit TFmFileLink(QWidget *parent = nullptr);
    void UpdateMsg();

    void btLinkClick();
    void btUnlinkClick();

    QPushButton *btLink = nullptr;
    QPushButton *btUnlink = nullptr;
};
