// Which clipboard formats a table or query target takes, and the first of a list that one does.
#include <misc/supportedformat.hxx>

#include <gtest/gtest.h>

#include <vector>

namespace
{
namespace supportedformattest
{

using dared::SupportedTransferFormat;
using dared::TransferElementType;

// The storage kit's numbers: rich text, HTML, simple HTML, text, and the database object
// descriptors of a table, a query and an SQL command.
constexpr sal_uInt32 RTF = 10, HTML = 51, HTML_SIMPLE = 52, STRING = 1;
constexpr sal_uInt32 TABLE = 116, QUERY = 117, COMMAND = 118;

TEST(SupportedTransferFormat, TablesTakeTextTablesAndElsewhereQueries)
{
    struct Case
    {
        sal_uInt32 nFormat;
        bool bTable;       // a table, not for a drop on the tree
        bool bTableOnTree; // a table, dropped on the tree
        bool bQuery;
    };
    const Case aCases[] = {
        {RTF, true, true, false},      {HTML, true, true, false},  {HTML_SIMPLE, true, true, false},
        {TABLE, true, true, false},    {QUERY, true, false, true}, {COMMAND, true, false, true},
        {STRING, false, false, false}, {0, false, false, false},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.nFormat);
        EXPECT_EQ((SupportedTransferFormat{TransferElementType::Table, false})(c.nFormat),
                  c.bTable);
        EXPECT_EQ((SupportedTransferFormat{TransferElementType::Table, true})(c.nFormat),
                  c.bTableOnTree);
        EXPECT_EQ((SupportedTransferFormat{TransferElementType::Query, false})(c.nFormat),
                  c.bQuery);
        EXPECT_EQ((SupportedTransferFormat{TransferElementType::Query, true})(c.nFormat), c.bQuery);
    }
}

TEST(SupportedTransferFormat, TheSearchAnswersTheFirstFormatTaken)
{
    const SupportedTransferFormat aOnTree{TransferElementType::Table, true};
    EXPECT_EQ(dared::findSupportedFormat({STRING, QUERY, HTML, RTF}, aOnTree), HTML);
    EXPECT_EQ(
        dared::findSupportedFormat({STRING, QUERY, HTML, RTF}, {TransferElementType::Table, false}),
        QUERY);
    EXPECT_FALSE(dared::findSupportedFormat({STRING, COMMAND}, aOnTree));
    EXPECT_FALSE(dared::findSupportedFormat({}, aOnTree));
}
} // namespace supportedformattest
} // namespace
