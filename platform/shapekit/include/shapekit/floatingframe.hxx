// A floating frame: a frame of the page that shows another document or address.
#pragma once

#include <rtl/ustring.hxx>
#include <sal/types.h>

/** What a floating frame shows and how: the document or address it opens, its name (what a
    link's target frame names), its scroll bars, its border and the space in pixels between
    the border and what it shows. */
struct QvxFloatingFrame
{
    enum class Scrolling : sal_uInt8
    {
        Yes,
        No,
        Auto
    };
    rtl::OUString aURL;
    rtl::OUString aName;
    Scrolling eScrolling = Scrolling::Auto;
    bool bBorder = true;
    sal_Int32 nMarginWidth = 0;
    sal_Int32 nMarginHeight = 0;
    bool operator==(const QvxFloatingFrame&) const = default;
};
