#pragma once
// The grid item: a table of rows and columns with individual heights and widths, an outer
// border of its own line width whose four sides can be switched off one by one, and inner
// lines of another width. Text in the cells comes from separate text items.
//
// Invariants the setters keep: the row count equals the number of entries in RowHeights and
// the item's height their sum; the same for columns, ColumnWidths and the width. There is
// always at least one row and one column. Lists are kept in their written form: shortest
// millimetre values with "." joined by "," (see GridLengthList.h).
#include "engine/document/LabelItem.h"

class TItemPixelMap;

class TLabelGrid : public TLabelItem {
public:
    explicit TLabelGrid(TLabelPrint *_Owner);

    QString ClassName() const override;
    void DrawSelf(QPainter &Canvas, TFixed xOff, TFixed yOff, double zoom, bool IsDrawSelected) override;
    void PrintSelf(QPainter &Canvas, TFixed xOff, TFixed yOff, double dx, double dy) override;
    void PrintSelf90(QPainter &Canvas, TFixed xOff, TFixed yOff, double dx, double dy) override;
    void PrintSelf180(QPainter &Canvas, TFixed xOff, TFixed yOff, double dx, double dy) override;
    void PrintSelf270(QPainter &Canvas, TFixed xOff, TFixed yOff, double dx, double dy) override;
    std::unique_ptr<TLabelItem> Copy() const override;
    // After the width (height) was set: every column (row) scaled to the new extent.
    void WidthChange() override;
    void HeightChange() override;
    void Save2Node(TXmlNode node) const override;
    void Load4Node(TXmlNode node) override;

    // The body of the four print operations; Angle counts the label's quarter turns.
    void Print_com(QPainter &Canvas, TFixed xOff, TFixed yOff, double dx, double dy, int Angle);

    // Adds copies of the last row (column) or drops rows from the end; the height (width)
    // becomes the new sum. Counts are kept between 1 and kMaxGridLines.
    int RowCnt() const { return FRowCnt; }
    void SetRowCnt(int value);
    int ColumnCnt() const { return FColumnCnt; }
    void SetColumnCnt(int value);
    // The whole list; count and extent follow it. A list with an entry that is not a length
    // changes nothing and gives false.
    const QString &RowHeights() const { return FRowHeights; }
    bool SetRowHeights(const QString &value);
    const QString &ColumnWidths() const { return FColumnWidths; }
    bool SetColumnWidths(const QString &value);
    // Every row (column) the extent divided by the count, to four decimals, the last one
    // taking what the rounding left over: the extent stays, and the rows add up to it.
    void EqualRows();
    void EqualCols();

    TFixed LineWidthBorder() const { return FLineWidthBorder; }
    void SetLineWidthBorder(TFixed value) { FLineWidthBorder = value; }
    TFixed LineWidthInner() const { return FLineWidthInner; }
    void SetLineWidthInner(TFixed value) { FLineWidthInner = value; }
    bool HasTopLine() const { return FHasTopLine; }
    void SetHasTopLine(bool value) { FHasTopLine = value; }
    bool HasBottomLine() const { return FHasBottomLine; }
    void SetHasBottomLine(bool value) { FHasBottomLine = value; }
    bool HasLeftLine() const { return FHasLeftLine; }
    void SetHasLeftLine(bool value) { FHasLeftLine = value; }
    bool HasRightLine() const { return FHasRightLine; }
    void SetHasRightLine(bool value) { FHasRightLine = value; }

protected:
    TFixed FLineWidthBorder = TFixed::FromRaw(5000);
    int FColumnCnt = 3;
    QString FRowHeights = QStringLiteral("10,10,10");
    TFixed FLineWidthInner = TFixed::FromRaw(2000);
    QString FColumnWidths = QStringLiteral("10,10,10");
    int FRowCnt = 3;
    bool FHasBottomLine = true;
    bool FHasTopLine = true;
    bool FHasLeftLine = true;
    bool FHasRightLine = true;

private:
    // Rows and columns follow the same rules; an axis names the fields of one of them.
    struct TAxis {
        int *Count;
        QString *List;
        bool Vertical;
    };
    TAxis Rows() { return {&FRowCnt, &FRowHeights, true}; }
    TAxis Columns() { return {&FColumnCnt, &FColumnWidths, false}; }
    TFixed Extent(const TAxis &axis) const;
    void SetExtent(const TAxis &axis, TFixed value);
    void SetCount(const TAxis &axis, int value);
    void StoreList(const TAxis &axis, const QList<TFixed> &values);
    void StoreSpread(const TAxis &axis, QList<TFixed> values, TFixed extent);
    void Equalize(const TAxis &axis);
    void Rescale(const TAxis &axis);
    void LoadList(const TAxis &axis, const TXmlNode &node, const QString &listName, const QString &countName,
                  TFixed storedExtent);
    void Paint(QPainter &Canvas, const TItemPixelMap &map) const;
};
