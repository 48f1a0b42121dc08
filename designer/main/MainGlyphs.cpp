/*
 * Draws every toolbar glyph in code. Small helpers paint lines, outlines and filled bars in 16 ×
 * 16 logical units with the painter's current pen. A table maps action object names to drawers,
 * and several names share one drawer. Render paints one drawer into a transparent 32 × 32 pixmap
 * scaled by two, in the theme colour with antialiasing. CommandGlyph finds the name by a linear
 * search and renders the icon fresh on each call; nothing is cached. Where two shapes overlap,
 * some drawers paint white over the part below so that the front shape reads clearly.
 */
#include "designer/main/MainGlyphs.h"

#include <QPainter>
#include <QPixmap>
#include <functional>

#include "designer/base/QuibForm.h"

namespace {

using TDraw = std::function<void(QPainter &)>;

// Filled with the pen's colour, not the brush. Bars therefore match the stroked lines in whatever
// colour Render set, without a brush being configured.
void Bar(QPainter &p, double x, double y, double w, double h)
{
    p.fillRect(QRectF(x, y, w, h), p.pen().color());
}

void Line(QPainter &p, double x1, double y1, double x2, double y2)
{
    p.drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

// A magnifying glass, with a plus (in) or a minus (out).
void Magnifier(QPainter &p, int sign)
{
    // The lens circle spans 2 to 11, centred at (6.5, 6.5). The handle leaves it at (10, 10).
    p.drawEllipse(QRectF(2, 2, 9, 9));
    Line(p, 10, 10, 14.5, 14.5);
    // The horizontal stroke through the lens centre is drawn for both signs. Only a positive sign
    // adds the vertical stroke that makes it a plus; zero or a negative sign leaves a minus.
    Line(p, 4.5, 6.5, 8.5, 6.5);
    if (sign > 0)
        Line(p, 6.5, 4.5, 6.5, 8.5);
}

// Two bars against an edge line: place 0 start, 1 middle, 2 end; vertical turns it.
void Align(QPainter &p, bool vertical, int place)
{
    // Saved and restored so the rotation used for the vertical form does not outlast this glyph.
    p.save();
    if (vertical) {
        // Translating by 16 and then rotating 90° sends a point (x, y) to (16 − y, x). A start
        // edge at x = 1.5 thus becomes a line at y = 1.5, so place 0 draws the top edge.
        p.translate(16, 0);
        p.rotate(90);
    }
    // The edge line stands at 1.5, 8 or 14.5, half a unit inside the square or on its middle.
    const double edge = place == 0 ? 1.5 : place == 1 ? 8 : 14.5;
    Line(p, edge, 0.5, edge, 15.5);
    const auto bar = [&](double y, double w) {
        // Each bar starts just past a start edge, is centred on 8, or ends at 13 just before an
        // end edge. For example, the middle bar of width 10 spans 3 to 13.
        const double x = place == 0 ? 3 : place == 1 ? 8 - w / 2 : 13 - w;
        Bar(p, x, y, w, 4);
    };
    // A long bar and a short bar, both 4 high, show which edge they line up to.
    bar(2.5, 10);
    bar(9.5, 6);
    p.restore();
}

// Three bars spaced evenly, across or down.
void Spacing(QPainter &p, bool vertical)
{
    p.save();
    if (vertical) {
        p.translate(16, 0);
        p.rotate(90);
    }
    // Bars span 1–4, 6.5–9.5 and 12–15, so both gaps are 2.5 wide. The two lines below mark
    // exactly those gaps.
    for (const double x : {1.0, 6.5, 12.0})
        Bar(p, x, 3, 3, 10);
    Line(p, 4, 14.5, 6.5, 14.5);
    Line(p, 9.5, 14.5, 12, 14.5);
    p.restore();
}

// Two overlapping boxes, the front one filled or the back one.
void Level(QPainter &p, bool front)
{
    // The boxes overlap on 6.5–9.5 in both directions. Which box is drawn last decides which one
    // appears in front.
    const QRectF back(1.5, 1.5, 8, 8), ahead(6.5, 6.5, 8, 8);
    if (front) {
        p.drawRect(back);
        Bar(p, ahead.x(), ahead.y(), ahead.width(), ahead.height());
    } else {
        Bar(p, back.x(), back.y(), back.width(), back.height());
        // The white fill hides the filled back box's corner under the front box, so the outlined
        // box reads as lying on top.
        p.fillRect(ahead, Qt::white);
        p.drawRect(ahead);
    }
}

// A box centred between the label's two edges.
void Middle(QPainter &p, bool vertical)
{
    p.save();
    if (vertical) {
        p.translate(16, 0);
        p.rotate(90);
    }
    // The two edge lines stand for the label's sides, at 0.5 and 15.5. The box spans 5 to 11,
    // centred on 8, with a tick from each edge to it.
    Line(p, 0.5, 1, 0.5, 15);
    Line(p, 15.5, 1, 15.5, 15);
    Bar(p, 5, 4, 6, 8);
    Line(p, 1.5, 8, 4, 8);
    Line(p, 12, 8, 14.5, 8);
    p.restore();
}

// Two bars of one width or one height.
void Same(QPainter &p, bool height)
{
    if (height) {
        Bar(p, 2, 2, 4, 12);
        Bar(p, 10, 2, 4, 12);
        Line(p, 0.5, 1.5, 15.5, 1.5);
        Line(p, 0.5, 14.5, 15.5, 14.5);
    } else {
        Bar(p, 2, 2, 12, 4);
        Bar(p, 2, 10, 12, 4);
        Line(p, 1.5, 0.5, 1.5, 15.5);
        Line(p, 14.5, 0.5, 14.5, 15.5);
    }
}

void Printer(QPainter &p)
{
    p.drawRect(QRectF(4.5, 1.5, 7, 4));
    p.drawRect(QRectF(1.5, 5.5, 13, 6));
    // The paper overlaps the printer body's lower part. The white fill hides the body's edge
    // inside the paper before the paper is outlined.
    p.fillRect(QRectF(4.5, 9.5, 7, 5), Qt::white);
    p.drawRect(QRectF(4.5, 9.5, 7, 5));
}

void Page(QPainter &p)
{
    p.drawRect(QRectF(2.5, 1.5, 9, 13));
    p.drawEllipse(QRectF(7, 7, 6, 6));
    Line(p, 12, 12, 15, 15);
}

void Barcode(QPainter &p, bool search)
{
    double x = 1;
    // x moves on by each bar's width plus a one-unit gap, so the first bars start at 1, 3 and 6.
    // Bars are 8 high when searching, which leaves room for the lens.
    for (const double w : {1.0, 2.0, 1.0, 1.0, 2.0, 1.0, 2.0})
        Bar(p, x, 2, w, search ? 8 : 12), x += w + 1;
    if (search) {
        // The white square clears the bars under the lens so the circle stands out.
        p.fillRect(QRectF(7, 7, 7, 7), Qt::white);
        p.drawEllipse(QRectF(7.5, 7.5, 5, 5));
        Line(p, 12, 12, 15, 15);
    }
}

void SameFont(QPainter &p)
{
    QFont font = p.font();
    font.setPixelSize(9);
    font.setBold(true);
    p.setFont(font);
    // Two letters, each centred in one half of the square, with the line below standing for a
    // shared baseline.
    p.drawText(QRectF(0, 0, 8, 16), Qt::AlignCenter, QStringLiteral("A"));
    p.drawText(QRectF(8, 0, 8, 16), Qt::AlignCenter, QStringLiteral("A"));
    Line(p, 1, 14.5, 15, 14.5);
}

// A few letters filling the square.
void Letters(QPainter &p, const QString &text, int pixelSize)
{
    QFont font = p.font();
    font.setPixelSize(pixelSize);
    font.setBold(true);
    p.setFont(font);
    // The text is centred in the full square. Callers choose the pixel size so that one to three
    // characters fit.
    p.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, text);
}

void QrCode(QPainter &p)
{
    // Three outlined 5 × 5 squares at three corners, each with a filled 2 × 2 centre, and
    // scattered dots in the fourth corner.
    for (const QPointF corner : {QPointF(1.5, 1.5), QPointF(9.5, 1.5), QPointF(1.5, 9.5)}) {
        p.drawRect(QRectF(corner, QSizeF(5, 5)));
        Bar(p, corner.x() + 1.5, corner.y() + 1.5, 2, 2);
    }
    for (const QPointF dot : {QPointF(10, 10), QPointF(13, 11), QPointF(11, 13), QPointF(14, 14)})
        Bar(p, dot.x(), dot.y(), 1.5, 1.5);
}

void Shapes(QPainter &p)
{
    p.drawRoundedRect(QRectF(1.5, 1.5, 9, 7), 2, 2);
    p.drawEllipse(QRectF(6.5, 6.5, 8, 8));
}

void Picture(QPainter &p)
{
    p.drawRect(QRectF(1.5, 2.5, 13, 11));
    p.drawEllipse(QRectF(9, 4.5, 3, 3));
    p.drawPolyline(QPolygonF({QPointF(2, 13), QPointF(6, 7), QPointF(9, 11), QPointF(11, 9), QPointF(14, 13)}));
}

// A grid of rows and columns; the header row filled for a record table.
void Grid(QPainter &p, bool header)
{
    // The header band is filled before the outline and dividers, so those lines stay visible over
    // it.
    if (header)
        Bar(p, 1.5, 1.5, 13, 4);
    p.drawRect(QRectF(1.5, 1.5, 13, 13));
    // Dividers at 5.5 and 10 in both directions split the box into three rows and three columns.
    for (const double at : {5.5, 10.0}) {
        Line(p, 1.5, at, 14.5, at);
        Line(p, at, 1.5, at, 14.5);
    }
}

void Reverse(QPainter &p)
{
    Bar(p, 1, 2, 14, 12);
    // The pen turns white so the letter, which Letters draws with the pen, shows on the filled
    // bar.
    p.setPen(Qt::white);
    Letters(p, QStringLiteral("A"), 10);
}

// A page with a folded corner, with lines of text or a word on it.
void Sheet(QPainter &p, const QString &word)
{
    p.drawPolygon(QPolygonF(
        {QPointF(2.5, 0.5), QPointF(10.5, 0.5), QPointF(13.5, 3.5), QPointF(13.5, 15.5), QPointF(2.5, 15.5)}));
    // With an empty word the sheet shows three text lines. Otherwise the word is drawn in bold at
    // 5 pixels across the middle.
    if (word.isEmpty()) {
        for (const double y : {5.5, 8.5, 11.5})
            Line(p, 4.5, y, 11.5, y);
        return;
    }
    QFont font = p.font();
    font.setPixelSize(5);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRectF(2, 6, 12, 6), Qt::AlignCenter, word);
}

void Database(QPainter &p)
{
    p.drawEllipse(QRectF(2.5, 1.5, 11, 4));
    Line(p, 2.5, 3.5, 2.5, 12.5);
    Line(p, 13.5, 3.5, 13.5, 12.5);
    // Qt measures arc angles in sixteenths of a degree. Starting at 180° and spanning 180° draws
    // the lower half of each ellipse, which gives the can its bottom and a middle band.
    p.drawArc(QRectF(2.5, 10.5, 11, 4), 180 * 16, 180 * 16);
    p.drawArc(QRectF(2.5, 6.5, 11, 4), 180 * 16, 180 * 16);
}

// Names must match the command table's object names exactly. ActionAddBar and ActionScanWork share
// the same barcode drawing.
const struct {
    const char *name;
    TDraw draw;
} kGlyphs[] = {
    {"ActionAddBar", [](QPainter &p) { Barcode(p, false); }},
    {"ActionAdd2D", QrCode},
    {"ActionAddText", [](QPainter &p) { Letters(p, QStringLiteral("T"), 14); }},
    {"ActionAddRect", Shapes},
    {"ActionAddLine", [](QPainter &p) { Line(p, 2, 14, 14, 2); }},
    {"ActionAddPic", Picture},
    {"ActionAddGrid", [](QPainter &p) { Grid(p, false); }},
    {"ActionAddCovert", Reverse},
    {"ActionAddPdf", [](QPainter &p) { Sheet(p, QStringLiteral("PDF")); }},
    {"ActionParas", [](QPainter &p) { Letters(p, QStringLiteral("P="), 10); }},
    {"ActionData", [](QPainter &p) { Grid(p, true); }},
    {"ActionSNs", [](QPainter &p) { Letters(p, QStringLiteral("123"), 8); }},
    {"ActionDB", Database},
    {"ActionTxtData", [](QPainter &p) { Sheet(p, QString()); }},
    {"ActionLarger", [](QPainter &p) { Magnifier(p, 1); }},
    {"ActionSmall", [](QPainter &p) { Magnifier(p, -1); }},
    {"ActionAlignLeft", [](QPainter &p) { Align(p, false, 0); }},
    {"ActionAlignCenterH", [](QPainter &p) { Align(p, false, 1); }},
    {"ActionAlignRight", [](QPainter &p) { Align(p, false, 2); }},
    {"ActionAlignTop", [](QPainter &p) { Align(p, true, 0); }},
    {"ActionAlignCenterV", [](QPainter &p) { Align(p, true, 1); }},
    {"ActionAlignBottom", [](QPainter &p) { Align(p, true, 2); }},
    {"ActionSameWidth", [](QPainter &p) { Same(p, false); }},
    {"ActionSameHeight", [](QPainter &p) { Same(p, true); }},
    {"ActionSameFont", SameFont},
    {"ActionSpaceH", [](QPainter &p) { Spacing(p, false); }},
    {"ActionSpaceV", [](QPainter &p) { Spacing(p, true); }},
    {"ActionTop", [](QPainter &p) { Level(p, true); }},
    {"ActionBottom", [](QPainter &p) { Level(p, false); }},
    {"ActionMiddleH", [](QPainter &p) { Middle(p, false); }},
    {"ActionMiddleV", [](QPainter &p) { Middle(p, true); }},
    {"ActionPrint", Printer},
    {"ActionPreview", Page},
    {"ActionScanWork", [](QPainter &p) { Barcode(p, false); }},
    {"ActionSearchWork", [](QPainter &p) { Barcode(p, true); }},
};

QIcon Render(const TDraw &draw)
{
    // Drawn at twice the size, so it stays sharp on a screen that scales by two.
    QPixmap pixmap(32, 32);
    // The fill is transparent so only the strokes show on the toolbar's own background.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    // Antialiasing smooths the lens circles and diagonals. Coordinates ending in .5 put a one-unit
    // pen, which is 2 pixels after scaling, exactly on pixel boundaries.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(2, 2);
    // The pen's colour also sets the filled bars' colour, because Bar fills with it.
    painter.setPen(QPen(ThemeColor(), 1));
    draw(painter);
    // Painting is ended before the pixmap is handed to QIcon.
    painter.end();
    return QIcon(pixmap);
}

} // namespace

// Looks up the drawer by exact object name and renders a new icon on each call.
QIcon CommandGlyph(const QString &actionName)
{
    for (const auto &glyph : kGlyphs)
        if (actionName == QLatin1String(glyph.name))
            return Render(glyph.draw);
    // Commands with no table entry, such as ActionNew, get a null icon.
    return {};
}
