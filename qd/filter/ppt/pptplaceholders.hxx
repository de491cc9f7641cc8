// What the binary import decides about placeholders: the kind a slide's or master's placeholder
// becomes, whether an empty one sits where its slide's layout puts it, and the field format of
// a header/footer date.
#pragma once

#include <docmodel/presobj.hxx>

#include <basetools/gen.hxx>
#include <sal/types.h>

#include <optional>

namespace qd::ppt
{
struct Shape;

/** A presentation object kind and its writing direction. */
struct PlaceholderKind
{
    PresObjKind eKind = PRESOBJ_NONE;
    bool bVertical = false;
};

/** The kind a slide's or notes page's placeholder becomes. The content kinds (object, chart,
    table, picture, organisation chart) only for a placeholder left empty; a picture frame only
    as one of those. */
PlaceholderKind SlidePlaceholderKind(const Shape& rShape, bool bEmpty);

/** The kind a master's placeholder becomes; none for one the master drops (a subtitle's text,
    a text of other shapes that is no header, footer, date or number). */
PresObjKind MasterPlaceholderKind(const Shape& rShape);

/** Whether an empty placeholder at the rectangle, in the area (0 the title's, 1 to 4 the
    others', -1 none) of the slide layout, sits where the layout puts it, measured against the
    master's title and outline rectangles (empty when the master has none). */
bool FollowsSlideLayout(sal_Int32 nArea, sal_Int32 nLayout, const Rectangle& rRect,
                        const Rectangle& rTitle, const Rectangle& rOutline);

/** The field format (time format × 16 + date format) of a header/footer date format id;
    nothing for an id the format does not define. */
std::optional<sal_Int32> DateTimeFormatOfId(sal_uInt16 nId);

} // namespace qd::ppt
