#include "designer/frames/FontRows.h"

#include "designer/frames/FrameControls.h"
#include "designer/frames/FrameGlyphs.h"

TFontControls CreateFontControls(QWidget *parent)
{
    TFontControls c;
    c.FontName = FontNameList(parent);
    c.FontSize = FontSizeCombo(parent);
    c.FontHeight = new TVecCurrenceEdit(parent);
    c.FontWidth = new TVecCurrenceEdit(parent);
    c.CharSpace = new TVecCurrenceEdit(parent);
    for (int align = 0; align < 3; ++align)
        c.HAlign[align] = FlatButton(parent, AlignGlyph(false, align));
    c.Bold = StyleButton(parent, QStringLiteral("B"), &QFont::setBold);
    return c;
}
