#pragma once
// The line item: a straight black line from its start point (Left, Top) to its end point
// (Right, Bottom) with a width, a dash style and end caps. Its rectangle is not kept ordered,
// so the line may run in any direction; only the two handles on its end points are offered.
#include "engine/document/LabelItem.h"

class TItemPixelMap;

class TLabelLine : public TLabelItem {
public:
    explicit TLabelLine(TLabelPrint *_Owner);

    QString ClassName() const override;
    void DrawSelf(QPainter &Canvas, TFixed xOff, TFixed yOff, double zoom, bool IsDrawSelected) override;
    void PrintSelf(QPainter &Canvas, TFixed xOff, TFixed yOff, double dx, double dy) override;
    void PrintSelf90(QPainter &Canvas, TFixed xOff, TFixed yOff, double dx, double dy) override;
    void PrintSelf180(QPainter &Canvas, TFixed xOff, TFixed yOff, double dx, double dy) override;
    void PrintSelf270(QPainter &Canvas, TFixed xOff, TFixed yOff, double dx, double dy) override;
    std::unique_ptr<TLabelItem> Copy() const override;
    // The bounding box grown by 1 mm on every side, so a thin line can be picked at all.
    bool IsMatch(TFixed X, TFixed Y) const override;
    void Save2Node(TXmlNode node) const override;
    void Load4Node(TXmlNode node) override;

    // The body of the four print operations; Angle counts the label's quarter turns.
    void Print_com(QPainter &Canvas, TFixed xOff, TFixed yOff, double dx, double dy, int Angle);

    TFixed LineWidth() const { return FLineWidth; }
    void SetLineWidth(TFixed value) { FLineWidth = value; }
    // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot.
    int PenStyle() const { return FPenStyle; }
    void SetPenStyle(int value) { FPenStyle = value; }
    // 0 flat, 1 square, 2 round, 3 triangle, 4 no anchor, 5 square anchor, 6 round anchor,
    // 7 diamond anchor, 8 arrow anchor.
    int CapStart() const { return FCapStart; }
    void SetCapStart(int value) { FCapStart = value; }
    int CapEnd() const { return FCapEnd; }
    void SetCapEnd(int value) { FCapEnd = value; }
    // The ends of the dashes: 0 flat, 1 round, 2 triangle.
    int CapDash() const { return fCapDash; }
    void SetCapDash(int value) { fCapDash = value; }

protected:
    TFixed FLineWidth = TFixed::FromRaw(5000);
    int FPenStyle = 0;
    int FCapEnd = 0;
    int FCapStart = 0;
    int fCapDash = 0;

private:
    void Paint(QPainter &Canvas, const TItemPixelMap &map) const;
};
