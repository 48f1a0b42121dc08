#pragma once
// The scroll box around the design surface. It tells when either scroll bar moved (the
// rulers follow), and scrolls by one line on request (a drag past the visible edge).
#include <QScrollArea>

class TVecScrollBox : public QScrollArea {
    Q_OBJECT
public:
    explicit TVecScrollBox(QWidget *parent = nullptr);
    // One line in each direction the sign gives (-1, 0, +1).
    void ScrollLines(int dx, int dy);

signals:
    void HScrolled(int position);
    void VScrolled(int position);
};
