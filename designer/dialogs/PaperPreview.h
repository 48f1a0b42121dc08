#pragma once
// The setup dialog's page preview: the paper in light grey, each label a white rectangle
// with a black outline, to the largest scale that fits the area.
#include <QImage>
#include <QSize>
#include <QString>

struct TPaperLayout {
    double PaperWidth = 0, PaperHeight = 0, Width = 0, Height = 0;
    double Left = 0, Top = 0, ColumnMargin = 0, RowMargin = 0;
    int ColumnCount = 0, RowCount = 0;
};

// A null image when the paper has no width or height (the shown preview then stays as it
// was) or the area is empty. Labels past the paper's edge are not drawn, so a huge count
// costs no more than the page can show.
QImage DrawPaperPreview(const TPaperLayout &layout, QSize area);
// "50.00 mm x 24.00 mm".
QString PaperSizeText(double width, double height);
