/*
 * Creates one set of the shared font controls under the given parent; the caller lays them out and
 * wires them with AddFontRows.
 */
#include "designer/frames/FontRows.h"

#include "designer/frames/FrameControls.h"
#include "designer/frames/FrameGlyphs.h"

TFontControls CreateFontControls(QWidget *parent)
{
    TFontControls c;
    c.txtFontName = FontNameList(parent);
    c.ckFontSize = FontSizeCombo(parent);
    c.txtFontHeight = new TVecCurrenceEdit(parent);
    c.txtFontWidth = new TVecCurrenceEdit(parent);
    c.txtCharSpace = new TVecCurrenceEdit(parent);
    // Glyph indexes 0, 1 and 2 follow the HAlign values that LoadFontControls checks these buttons
    // against.
    c.btHAlign_left = FlatButton(parent, AlignGlyph(false, 0));
    c.btHAlign_center = FlatButton(parent, AlignGlyph(false, 1));
    c.btHAlign_right = FlatButton(parent, AlignGlyph(false, 2));
    c.btBold = StyleButton(parent, QStringLiteral("B"), &QFont::setBold);
    return c;
}
