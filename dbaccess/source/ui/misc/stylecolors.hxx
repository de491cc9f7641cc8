// The colours of the module's windows that style settings would give: the toolkit has none.

#pragma once

#include <basetools/color.hxx>

namespace dared
{

/** The face of windows and of read-only fields. */
constexpr ColorData DATAVIEW_FACE_COLOR = COL_LIGHTGRAY;
/** The background of fields the user edits. */
constexpr ColorData FIELD_COLOR = COL_WHITE;

} // namespace dared
