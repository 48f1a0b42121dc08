#pragma once
// The dialogs a double click on the surface opens. They live in the dialogs layer above the
// surface; the main window hands the surface an implementation. Each runs modally and
// says how it ended.
#include <QString>

class TLabelItem;
class TLabelPrint;

class TSurfaceDialogs {
public:
    virtual ~TSurfaceDialogs() = default;
    // The content editor on a barcode or text item; true on OK (the item is then changed).
    virtual bool EditContent(TLabelItem &item) = 0;
    // The picture store: a picture from the store (its SVG text), a request for a file, or
    // nothing.
    enum class TPictureChoice { Cancel, StoredSvg, File };
    virtual TPictureChoice ChoosePicture(QString &svgText) = 0;
    // The paper and label setup on the document; true on OK.
    virtual bool EditPaper(TLabelPrint &document) = 0;
};
