#pragma once
// The clip art of the shared data module: 22 lists of SVG pictures, one per category of the
// picture store, in its order ("01" office ... "22" digits). The pictures are our own, drawn
// at 32 × 32 and compiled into the program (resources/clipart/NN/NN-MM.svg).
#include <QList>
#include <QString>

struct TSvgIcon {
    QString IconName; // "01-01": list and place, never shown
    QString SvgText;  // the SVG document as stored in a picture item
};

inline constexpr int kClipArtListCount = 22;

// List `number` (1 to 22) in file order; an empty list for any other number.
const QList<TSvgIcon> &SVGIconImageList(int number);
