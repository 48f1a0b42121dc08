#pragma once
// Pieces every dialog of this folder builds the same way.
#include <QString>

class QBoxLayout;
class QPushButton;
class QTableWidget;
class QWidget;

// A grid of whole rows to choose from: read-only, one row selected at a time, no row numbers,
// the last column taking the spare width and never less than its values need.
QTableWidget *NewRowGrid(QWidget *parent);

struct TOkCancel {
    QPushButton *ok;
    QPushButton *cancel;
};
// OK and Cancel at the right of a new row of `layout`: OK is the default button, Cancel
// rejects the dialog; what OK does is the caller's to connect.
TOkCancel AddOkCancel(QBoxLayout *layout, QWidget *dialog, const QString &okText = {}, const QString &cancelText = {});
