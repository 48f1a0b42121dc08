/*
 * Supplies the captions of the line and shape property frames and the rows of the line frame's cap
 * lists. Each key table names the caption fields that BRX_DEFINE_TEXTS ties to a language section.
 * CapRows and DashCapRows pass their built-in rows through LineList, which lets the "PropertyLine"
 * section replace them.
 */
#include "designer/frames/ShapeFrameTexts.h"

#include "engine/foundation/GLang.h"

namespace {

// Named once because both the line captions and LineList read this section, so the cap lists
// always come from the same section as the line captions.
const char kLineSection[] = "PropertyLine";

using L = TLineFrameTexts;
const TTextKey<L> kLineKeys[] = {
    BRX_TEXT_KEY(L, GroupPositon),
    BRX_TEXT_KEY(L, MarginLeft),
    BRX_TEXT_KEY(L, MarginTop),
    BRX_TEXT_KEY(L, Width),
    BRX_TEXT_KEY(L, Height),
    BRX_TEXT_KEY(L, GroupOther),
    BRX_TEXT_KEY(L, Label_LineWidth),
    BRX_TEXT_KEY(L, Label_LineStyle),
    BRX_TEXT_KEY(L, Label_StartLineCap),
    BRX_TEXT_KEY(L, Label_StopLineCap),
    BRX_TEXT_KEY(L, Label_DotLineCap),
};

using S = TShapeFrameTexts;
const TTextKey<S> kShapeKeys[] = {
    BRX_TEXT_KEY(S, GroupPositon), BRX_TEXT_KEY(S, MarginLeft), BRX_TEXT_KEY(S, MarginTop), BRX_TEXT_KEY(S, Width),
    BRX_TEXT_KEY(S, Height),       BRX_TEXT_KEY(S, GroupOther), BRX_TEXT_KEY(S, Shape),     BRX_TEXT_KEY(S, LineWidth),
    BRX_TEXT_KEY(S, LineStyle),    BRX_TEXT_KEY(S, Radius),     BRX_TEXT_KEY(S, IsFill),
};

// The rows arrive by value. ApplyList can then write over them in place, and the built-in rows
// come back unchanged when no language is loaded or the section is absent.
QStringList LineList(const char *key, QStringList rows)
{
    if (gLang) {
        const TLangSection section = gLang->Section(QLatin1String(kLineSection));
        if (section.Exists())
            section.ApplyList(QLatin1String(key), rows);
    }
    return rows;
}

} // namespace

BRX_DEFINE_TEXTS(TLineFrameTexts, kLineSection, kLineKeys)
BRX_DEFINE_TEXTS(TShapeFrameTexts, "PropertyShape", kShapeKeys)

QStringList TLineFrameTexts::CapRows()
{
    // The key "CapStartItem" also serves the end cap, because the line frame fills both of its
    // end-cap lists from this one call.
    return LineList("CapStartItem",
                    {QStringLiteral("无"), QStringLiteral("方形"), QStringLiteral("圆形"), QStringLiteral("三角形"),
                     QStringLiteral("无锚点"), QStringLiteral("方形锚点"), QStringLiteral("圆形锚点"),
                     QStringLiteral("菱形锚点"), QStringLiteral("箭头锚点")});
}

// Dash caps offer three rows, read under the key "CapDashItem" in the same section.
QStringList TLineFrameTexts::DashCapRows()
{
    return LineList("CapDashItem", {QStringLiteral("无"), QStringLiteral("圆形"), QStringLiteral("三角形")});
}
