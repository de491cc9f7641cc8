// The tab pages of the options dialog's presentation and drawing sections, over the option
// items of the module's options set (viewshell/optpoolitems.hxx).
#pragma once

#include <sal/types.h>

class QfxItemSet;
class QfxTabPage;
class Window;

namespace qd
{
/** Which page of a section, and whether the page shows the drawing's variant (without what
    only a presentation has). */
enum class OptionsPageKind
{
    View,    // the layout group: rulers, guides, contours
    Grid,    // the grid group
    General, // the miscellaneous group, measure unit, tab stops and the drawing's scale
    Print,   // the print group
    Snap     // the snap group
};

QfxTabPage* CreateOptionsTabPage(OptionsPageKind eKind, ::Window* pParent, const QfxItemSet& rSet);

/** The item 27413 a page is given after it was made: 1 shows a page's drawing variant, 2 its
    presentation variant. */
constexpr sal_uInt16 ATTR_OPTIONS_PAGE_MODE = 27413;
constexpr sal_uInt32 OPTIONS_PAGE_DRAW = 1;
constexpr sal_uInt32 OPTIONS_PAGE_PRESENTATION = 2;
} // namespace qd
