// Where a painter drew a text field that links to a URL: a comment action in the metafile a
// device records, which draws nothing, so that whoever shows the drawing (the slide-show
// engine) can make the field clickable without knowing the painter's text layout. A field
// broken over lines gives one comment a line.

#pragma once

#include <basetools/gen.hxx>
#include <rtl/ustring.hxx>

#include <memory>
#include <vector>

class GDIMetaFile;
class MetaCommentAction;

namespace guikit
{
/** The comment's name; its data are the area's left, top, right and bottom (inclusive, in the
    device's pixels) as four little-endian 32-bit numbers, then the URL in UTF-8. */
inline constexpr char URL_FIELD_COMMENT[] = "URL_FIELD_AREA";

struct URLFieldArea
{
    Rectangle aPixels;
    rtl::OUString aURL;
};

std::unique_ptr<MetaCommentAction> MakeURLFieldComment(const URLFieldArea& rArea);

/** The areas of the metafile's URL field comments, in recording order; damaged comments are
    left out. */
std::vector<URLFieldArea> GetURLFieldAreas(const GDIMetaFile& rMtf);
} // namespace guikit
