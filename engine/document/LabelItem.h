#pragma once
// The base of every label item: its rectangle in millimetres on the label, its owner
// document, drawing order and name, selection, the text as typed and as shown, the corner
// handles, and the moving and sizing every kind shares. The document draws, prints, copies,
// hit-tests, saves and loads items through the virtual operations without knowing the kind.
#include <QRectF>
#include <QString>
#include <memory>

#include "engine/document/ItemForm.h"
#include "engine/foundation/Fixed.h"
#include "engine/foundation/XmlNode.h"

class QPainter;
class TLabelPrint;

class TLabelItem {
public:
    explicit TLabelItem(TLabelPrint *_Owner);
    virtual ~TLabelItem();
    TLabelItem(const TLabelItem &) = delete;
    TLabelItem &operator=(const TLabelItem &) = delete;

    // The class name, which names the item's element in label files and tells kinds apart.
    virtual QString ClassName() const = 0;

    virtual void DrawSelf(QPainter &Canvas, TFixed xOff, TFixed yOff, double zoom, bool IsDrawSelected);
    virtual void PrintSelf(QPainter &Canvas, TFixed xOff, TFixed yOff, double dx, double dy);
    virtual void PrintSelf90(QPainter &Canvas, TFixed xOff, TFixed yOff, double dx, double dy);
    virtual void PrintSelf180(QPainter &Canvas, TFixed xOff, TFixed yOff, double dx, double dy);
    virtual void PrintSelf270(QPainter &Canvas, TFixed xOff, TFixed yOff, double dx, double dy);
    // A new, unselected item of the same kind with the owner, order, name and settings of
    // this one, all four edges 5 mm further right and down.
    virtual std::unique_ptr<TLabelItem> Copy() const = 0;
    virtual void StartMoving(TFixed X, TFixed Y);
    virtual bool IsMatch(TFixed X, TFixed Y) const;
    virtual void WidthChange();
    virtual void HeightChange();
    virtual void StartSizing(TFixed X, TFixed Y);
    virtual void StopSizing();
    virtual void SizingRight_d(TFixed X, TFixed Y);
    virtual void SizingBottom_d(TFixed X, TFixed Y);
    virtual void SizingRightFont_d(TFixed X, TFixed Y);
    virtual void SizingBottomFont_d(TFixed X, TFixed Y);
    virtual void Save2Node(TXmlNode node) const;
    virtual void Load4Node(TXmlNode node);
    // The text as the item's label file gives it back (KeptValue for a text kept in one
    // element). SetText stores this form, so a text typed with blanks at its ends or with
    // line breaks of another kind shows, prints and saves as it will open again.
    virtual QString KeptText(const QString &text) const;

    // Whether the content can be drawn as the kind must draw it (barcode items run their
    // encoder); `error` receives the reason. The print loop refuses a run otherwise.
    virtual bool CheckContent(QString *error) const;
    // Why the design surface shows a reason in the item's place instead of its content, in
    // the chosen language: the reason CheckContent gives, so the surface refuses exactly what
    // the print loop refuses, whatever the kind. Empty when the item draws its content.
    QString DrawRefusal() const;
    // Why a symbol cannot be drawn in the rectangle: a width or height of 0 or less, which a
    // file may hold and where a symbol would print as nothing; empty when it has room.
    QString SymbolRoomRefusal() const;
    // Before each record prints: brings what the item prints from outside the document up
    // to date, raising EAppError, naming the item, when that cannot be printed. Nothing for
    // most kinds.
    virtual void PrepareToPrint();
    // The box follows the content (text items); nothing for other kinds.
    virtual void ChangeSizeByFontSize();

    void DoingMoving(TFixed X, TFixed Y);
    void Offset(TFixed offsetX, TFixed offsetY);
    void SizingLeftTop(TFixed X, TFixed Y);
    void SizingLeftBottom(TFixed X, TFixed Y);
    void SizingRightTop(TFixed X, TFixed Y);
    void SizingRightBottom(TFixed X, TFixed Y);
    void SizingLeft(TFixed X, TFixed Y);
    void SizingTop(TFixed X, TFixed Y);
    void SizingRight(TFixed X, TFixed Y);
    void SizingBottom(TFixed X, TFixed Y);
    void Save2NodeRoot(TXmlNode node) const;
    void Load4NodeRoot(TXmlNode node);
    void UpdateTextValue();

    // The item's saved form: what Save2Node writes, the selection aside (selecting is no
    // edit), its payload apart (ItemForm.h). The frame is written on every call, which is
    // cheap; the payload is the one the item packed when its picture last changed. While
    // neither changed the same form comes back, so the commit path and every undo state
    // share one form per unchanged item, and one payload buffer per picture whatever moved.
    const TItemForm &ItemForm() const;
    // Takes the values of a saved form (an undo state), unless the item has them already;
    // the selection stays as it is. A payload the item holds already is not decoded again.
    // True when the item changed.
    bool LoadItemForm(const TItemForm &form);
    // Whether the item writes exactly `form` now.
    bool HoldsForm(const TItemForm &form) const;

    TLabelPrint *Owner() const { return FOwner; }
    void SetOwner(TLabelPrint *owner) { FOwner = owner; }
    int Order() const { return FOrder; }
    void SetOrder(int value) { FOrder = value; }
    const QString &Name() const { return FName; }
    void SetName(const QString &value) { FName = value; }
    TFixed Left() const { return FLeft; }
    TFixed Top() const { return FTop; }
    TFixed Right() const { return FRight; }
    TFixed Bottom() const { return FBottom; }
    void SetLeft(TFixed value) { FLeft = value; }
    void SetTop(TFixed value) { FTop = value; }
    void SetRight(TFixed value) { FRight = value; }
    void SetBottom(TFixed value) { FBottom = value; }
    TFixed Width() const { return FRight - FLeft; }
    TFixed Height() const { return FBottom - FTop; }
    void SetWidth(TFixed value) { FRight = FLeft + value; }
    void SetHeight(TFixed value) { FBottom = FTop + value; }
    bool Selected() const { return FSelected; }
    void SetSelected(bool value) { FSelected = value; }
    const QString &Text() const { return FText; }
    void SetText(const QString &value);
    const QString &TextValue() const { return FTextValue; }
    // (Left, Top, Right, Bottom) in millimetres.
    QRectF ItemRect() const;

    bool CanSizingLeftTop = true;
    bool CanSizingLeftBottom = true;
    bool CanSizingRightTop = true;
    bool CanSizingRightBottom = true;
    bool IsRegularRect = false;
    // A sizing drag is under way: from StartSizing, which starts none on a locked document,
    // to StopSizing, which always ends it.
    bool IsSizing = false;
    TFixed startX, startY;
    TFixed startLeft, startTop, startRight, startBottom;

protected:
    // The saved form's payload (a kind's data too large to write on every commit: a
    // picture's or a PDF's packed bytes), the element that holds it, and the saved form
    // with that element left empty. A kind without payload writes its whole form.
    virtual QString Payload() const { return {}; }
    virtual QString PayloadElement() const { return {}; }
    virtual void SaveFrame(TXmlNode node) const { Save2Node(node); }
    // Loads a form's frame with its payload given apart; a kind with a payload takes it
    // without reading it through the XML and keeps its source when the payload is its own.
    virtual void LoadFrame(TXmlNode frame, const QString &payload);

    // Copies what every kind shares into a copy being made; the copy's edges move 5 mm.
    void CopyBaseTo(TLabelItem &copy) const;
    QString BuildTextValue() const;

    TLabelPrint *FOwner = nullptr;
    int FOrder = 0;
    QString FName;
    TFixed FLeft, FTop, FRight, FBottom;
    bool FSelected = false;
    QString FTextValue;
    QString FText;

private:
    // The form ItemForm last gave.
    mutable TItemForm FForm;
};

// 1 mm, the smallest width and height of a regular item.
constexpr TFixed kMinItemSize = TFixed::FromInt(1);
