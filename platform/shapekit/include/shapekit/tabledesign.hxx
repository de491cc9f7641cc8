// The table designs of a drawing document: a family ("table") of designs, each naming the cell
// style of seven areas of a table.
#pragma once

#include <com/tav/quor/container/XNameAccess.hxx>
#include <orv/Reference.hxx>

namespace qdr::table
{

/** The areas a design gives a cell style to, in the order a new design lists them. */
inline constexpr const char16_t* TABLE_DESIGN_AREAS[] = {
    u"first-row", u"last-row", u"first-column", u"last-column",
    u"body",      u"odd-rows", u"odd-columns",
};

/** A new, empty design family: name container and index access over the designs (styles with
    a name-replace access to their areas), a factory of new designs, named "table", disposable.
    A design's areas hold a style or nothing. */
com::tav::quor::orv::Reference<com::tav::quor::container::XNameAccess> CreateTableDesignFamily();

} // namespace qdr::table
