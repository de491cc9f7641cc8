// A folder's listing as a result set, for contents that list children: rows of property values,
// each with the identifier of its child's content.
#pragma once

#include <com/tav/quor/qdbc/XResultSet.hxx>
#include <orv/Any.hxx>
#include <orv/Reference.hxx>
#include <rtl/ustring.hxx>

#include <vector>

namespace ucbhelper
{

struct ListingRow
{
    rtl::OUString identifier;                     // the child's URL
    std::vector<com::tav::quor::orv::Any> values; // per column, in column order
};

/** A forward result set over the rows that is also com::tav::quor::qdbc::XRow (columns from 1)
    and com::tav::quor::ucb::XContentAccess (the row's content made by Content::create). */
com::tav::quor::orv::Reference<com::tav::quor::qdbc::XResultSet>
createListing(std::vector<ListingRow> rows);

/** What the "open" command of a content answers: 1 folders, 2 documents, 0 both. */
enum OpenMode : sal_Int16
{
    OPEN_MODE_ALL = 0,
    OPEN_MODE_FOLDERS = 1,
    OPEN_MODE_DOCUMENTS = 2
};

} // namespace ucbhelper
