#pragma once
// What the picture and PDF items share: a source (a picture, an SVG drawing or a PDF page)
// rendered once into a bitmap for the screen and once for the printer, turned by quarter
// turns and optionally made black and white, and only stretched when drawn, so that many
// labels print without decoding the source again. The source can be replaced at draw or
// print time by the file a document parameter names.
//
// Each bitmap remembers what it was rendered from (the source's load count, turn, scale,
// size and black-and-white setting). A bitmap that no longer matches is rendered again
// before it is drawn, so a new file, a turn or a size change never prints a stale picture
// and printing does not depend on the document having refreshed the print bitmap first.
#include <QImage>
#include <QSizeF>
#include <QString>
#include <optional>

#include "engine/document/LabelItem.h"
#include "engine/foundation/QuarterTurn.h"

class TLabelBitmapItem : public TLabelItem {
public:
    explicit TLabelBitmapItem(TLabelPrint *_Owner);
    ~TLabelBitmapItem() override;

    void DrawSelf(QPainter &Canvas, TFixed xOff, TFixed yOff, double zoom, bool IsDrawSelected) override;
    void PrintSelf(QPainter &Canvas, TFixed xOff, TFixed yOff, double dx, double dy) override;
    void PrintSelf90(QPainter &Canvas, TFixed xOff, TFixed yOff, double dx, double dy) override;
    void PrintSelf180(QPainter &Canvas, TFixed xOff, TFixed yOff, double dx, double dy) override;
    void PrintSelf270(QPainter &Canvas, TFixed xOff, TFixed yOff, double dx, double dy) override;
    void StopSizing() override;
    // The kind's elements with its packed source (SaveWithSource, PackedSource).
    void Save2Node(TXmlNode node) const override;
    // Reads the kind's elements; the source is decoded only when its packed text, or what
    // decides how it reads, is not the one the item holds.
    void Load4Node(TXmlNode node) override;
    // Loads the file the path parameter names when its value changed since the last load;
    // a file that cannot be read, or a stored PDF that does not open, raises EAppError
    // naming the item and the path (or giving the kind's own reason, such as a picture's
    // size), so a record never prints the previous one's picture.
    void PrepareToPrint() override;

    // Renders the source into `target` at dx pixels per millimetre, turned by n quarter
    // turns counter-clockwise (FAngle on the screen; FAngle plus the label's turns on the
    // paper): a white bitmap of round(dx × Height) × round(dx × Width) pixels when FAngle
    // is odd, else round(dx × Width) × round(dx × Height), the unturned source stretched
    // over it, turned by n, then made one bit per pixel when FIsBlack is on.
    void GenBits(int n, QImage &target, double dx);
    // The screen bitmap at the document's dots per inch / 25.4, turned by FAngle.
    void GenScreenBits();
    // The print bitmap at the printer's dx pixels per millimetre, turned by FAngle plus the
    // label's quarter turns on the paper.
    void GenPrintBits(int quarterTurns, double dx);

    // A quarter turn clockwise (Rotate) or counter-clockwise (Rotate2): the angle changes,
    // width and height are exchanged and the screen bitmap follows.
    void Rotate();
    void Rotate2();
    // Height := Width / r or Width := Height × r, r being the source's width-to-height
    // ratio as the item shows it (inverted when the item is turned by a quarter turn),
    // rounded to four decimals. Nothing changes without a source of some size.
    void SyncHeight();
    void SyncWidth();
    // The size a new picture or page arrives at: Width from Height and the source's ratio
    // (SyncWidth), then shrunk, the ratio kept, to fit within `roomWidth` × `roomHeight` (the
    // label). A side that would be under a regular item's 1 mm is raised to 1 mm and the
    // other side follows the ratio as far as the room allows, so an extreme picture (a
    // 1 × 400 pixel line) arrives thin but there to see and to grip. Nothing changes
    // without a source of some size; a room of no size does not limit.
    void FitNewSource(TFixed roomWidth, TFixed roomHeight);
    // Where a new picture or page arrives: moved back from the place it was given (the
    // document's cascade from 10 mm, 10 mm) toward the label's top-left corner as far as it
    // takes to lie wholly on a label of that size, and no further than the corner.
    void MoveOntoLabel(TFixed labelWidth, TFixed labelHeight);
    void SetPathPara(const QString &value) { FPathPara = value; }

    bool FIsJustShow = false;
    QString FPathPara;
    QString FPathParaValue;
    int FAngle = 0;
    bool FIsBlack = false;
    QImage bits;  // the source rendered for the screen
    QImage bitsP; // the source rendered for the printer

protected:
    // The source's own width and height (any unit); empty when there is none.
    virtual QSizeF SourceSize() const = 0;
    // Paints the source stretched over the rectangle (0, 0, size).
    virtual void PaintSource(QPainter &painter, const QSize &size) const = 0;
    // Replaces the source by the file a path parameter names; false, leaving the source as
    // it was, when the file cannot be read as this kind's source. `why` (may be null) gets
    // the kind's own reason where it has one (a picture refused for its size), the message
    // the designer gives for the same file.
    virtual bool LoadPathFile(const QString &fileName, QString *why) = 0;
    // Why the stored source is there but cannot be drawn (a damaged PDF, a picture refused for
    // its size), in the language chosen now; empty when it can be.
    virtual QString SourceRefusal() const { return {}; }

    // Writes the kind's elements as the label file keeps them, `source` standing for the
    // packed source: the source itself when saving, nothing in the form's frame.
    virtual void SaveWithSource(TXmlNode node, const QString &source) const = 0;
    // The source packed as the label file keeps it; packing a large picture takes a while,
    // so it is done once for each source (Packed).
    virtual QString PackedSource() const = 0;
    // Reads the kind's own settings of its source (a picture's file type) and, unless
    // `samePacked` tells that `packed` is the packed source held and those settings are
    // unchanged, the source from `packed`. True when it read the source.
    virtual bool LoadSource(TXmlNode node, const QString &packed, bool samePacked) = 0;
    // Before the source is drawn into a bitmap of `pixels`: a kind that holds its source
    // at a reduced size decodes it finer when the bitmap wants more.
    virtual void PrepareSource(QSize pixels);

    // The form's payload is the packed source, shared by every form until the source changes.
    QString Payload() const override { return Packed(); }
    void SaveFrame(TXmlNode node) const override;
    // A payload from a form is the packed source of an item of this kind (ItemForm): the
    // source is read from it when it is not the one held, and the text kept as this
    // source's packed form, so the states before and after share it.
    void LoadFrame(TXmlNode frame, const QString &payload) override;

    // Called whenever the source changes, so both bitmaps are rendered again and the source
    // is packed again when next saved.
    void SourceChanged();
    // Takes over the settings and bitmaps of `from` into a copy being made.
    void CopyBitmapItemTo(TLabelBitmapItem &copy) const;
    void SaveSettingsHead(TXmlNode node) const; // IsJustShow, PathPara, PathParaValue
    void SaveSettingsTail(TXmlNode node) const; // Angle, IsBlack
    void LoadSettings(TXmlNode node);
    double ScreenDpi() const;   // the document's dots per inch
    double ScreenScale() const; // screen pixels per millimetre

private:
    struct TBitsKey {
        quint64 serial = 0;
        int turn = 0;
        double scale = 0;
        TFixed width, height;
        bool black = false;
        friend bool operator==(const TBitsKey &, const TBitsKey &) = default;
    };
    TBitsKey KeyFor(int turn, double scale) const;
    void PrintTurned(QPainter &Canvas, TFixed xOff, TFixed yOff, double dx, int turns);
    // The parameter's value when it changed since the source was last loaded from it.
    std::optional<QString> ChangedPathValue() const;
    // The packed source, packed once for each source.
    const QString &Packed() const;
    void LoadWithPacked(TXmlNode node, const QString &packed, bool packedByItem);

    // The path value the design surface last failed to load.
    QString FPathUnreadable;
    quint64 FSourceSerial = 1;
    std::optional<TBitsKey> FBitsKey;
    std::optional<TBitsKey> FBitsPKey;
    // The packed source and the source it was packed from (0: none yet).
    mutable QString FPacked;
    mutable quint64 FPackedSerial = 0;
};

// Draws a bitmap stretched over a pixel rectangle, pixel for pixel (no smoothing).
void DrawBitmapStretched(QPainter &painter, const TPixelRect &rect, const QImage &bitmap);
