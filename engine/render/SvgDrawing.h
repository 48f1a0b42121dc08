#pragma once
// An SVG drawing kept as its source text: what the picture item shows for SVG pictures and
// what a metafile becomes once converted. Rendering builds a renderer for each call, so
// the drawing holds no QObject and may be used from whichever thread prints the document.
#include <QPainter>
#include <QRectF>
#include <QSizeF>
#include <QString>

class TSvgDrawing {
public:
    // Replaces the source text; true when the renderer accepts it (the text is kept
    // either way, so a drawing that cannot be shown still saves unchanged).
    bool SetText(const QString &text);
    // Reads an SVG file's bytes in whatever encoding their byte-order mark or XML
    // declaration names.
    bool SetBytes(const QByteArray &bytes);
    // The text of an SVG file's bytes, decoded as SetBytes decodes them.
    static QString TextOfBytes(const QByteArray &bytes);
    void Clear();

    const QString &Text() const { return FText; }
    bool IsEmpty() const { return FText.isEmpty(); }
    bool IsValid() const { return FValid; }
    // The drawing's own width and height (its size attributes, else its view box).
    QSizeF Size() const { return FSize; }

    // Paints the drawing stretched over `target`, without keeping its aspect ratio.
    void Draw(QPainter &painter, const QRectF &target) const;

private:
    QString FText;
    bool FValid = false;
    QSizeF FSize;
};
