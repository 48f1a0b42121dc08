#pragma once
// The scroll box around the design surface. It tells when either scroll bar moved (the
// rulers follow), scrolls by one line on request (a drag past the visible edge), and keeps
// the scrolled widget at an extent it is given.
#include <QScrollArea>

class TVecScrollBox : public QScrollArea {
    Q_OBJECT
public:
    explicit TVecScrollBox(QWidget *parent = nullptr);
    // One line in each direction the sign gives (-1, 0, +1).
    void ScrollLines(int dx, int dy);
    // From now on the scrolled widget is `extent` large, or as large as the visible area
    // where that is larger, whenever either changes (the window, the dock or a scroll bar
    // taking room). The scroll bars then reach exactly the extent, and show only where
    // it does not fit. Until the first call the widget keeps the size it is given.
    void SetExtent(QSize extent);

signals:
    void HScrolled(int position);
    void VScrolled(int position);
};
