#pragma once
// The shape item: a black rectangle, rounded rectangle or ellipse over the item's rectangle,
// with an outline width and style and an optional solid black fill.
#include "engine/document/LabelItem.h"

class TItemPixelMap;

class TLabelRect : public TLabelItem {
public:
    explicit TLabelRect(TLabelPrint *_Owner);

    QString ClassName() const override;
    void DrawSelf(QPainter &Canvas, TFixed xOff, TFixed yOff, double zoom, bool IsDrawSelected) override;
    void PrintSelf(QPainter &Canvas, TFixed xOff, TFixed yOff, double dx, double dy) override;
    void PrintSelf90(QPainter &Canvas, TFixed xOff, TFixed yOff, double dx, double dy) override;
    void PrintSelf180(QPainter &Canvas, TFixed xOff, TFixed yOff, double dx, double dy) override;
    void PrintSelf270(QPainter &Canvas, TFixed xOff, TFixed yOff, double dx, double dy) override;
    std::unique_ptr<TLabelItem> Copy() const override;
    void Save2Node(TXmlNode node) const override;
    void Load4Node(TXmlNode node) override;

    // The body of the four print operations; Angle counts the label's quarter turns.
    void Print_com(QPainter &Canvas, TFixed xOff, TFixed yOff, double dx, double dy, int Angle);

    // 0 rectangle, 1 rounded rectangle, 2 ellipse; any other value draws a rectangle.
    int RectShape() const { return FRectShape; }
    void SetRectShape(int value) { FRectShape = value; }
    TFixed LineWidth() const { return FLineWidth; }
    void SetLineWidth(TFixed value) { FLineWidth = value; }
    // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot.
    int PenStyle() const { return FPenStyle; }
    void SetPenStyle(int value) { FPenStyle = value; }
    // Width and height of the corner ellipses of the rounded rectangle.
    TFixed Radius() const { return FRadius; }
    void SetRadius(TFixed value) { FRadius = value; }
    bool IsFill() const { return FIsFill; }
    void SetIsFill(bool value) { FIsFill = value; }

protected:
    TFixed FLineWidth = TFixed::FromRaw(5000);
    int FPenStyle = 0;
    int FRectShape = 0;
    TFixed FRadius = TFixed::FromInt(2);
    bool FIsFill = false;

private:
    void Paint(QPainter &Canvas, const TItemPixelMap &map) const;
};
