// Which clipboard formats a table or query target takes: the test the data source browser's
// tree and the database application window share.

#pragma once

#include <sal/types.h>

#include <optional>
#include <vector>

namespace dared
{

/** What is to be made from the data: a table or a query. */
enum class TransferElementType : sal_Int32
{
    Table = 0,
    Query = 1
};

/** A table takes rich text, HTML and a table's descriptor; a query a query's or an SQL
    command's descriptor, which a table takes too unless the data is dropped on the tree. */
struct SupportedTransferFormat
{
    TransferElementType eType;
    // Set for a drop on the tree, where only a table's own formats are taken.
    bool bQueryDrop;

    bool operator()(sal_uInt32 nFormat) const;
};

/** The first of the formats that the test passes; none when no format does. */
std::optional<sal_uInt32> findSupportedFormat(const std::vector<sal_uInt32>& rFormats,
                                              const SupportedTransferFormat& rTest);

} // namespace dared
