// A row set in this process that a grid reads a page of in one call, found by a cast of the
// cursor: the page's texts and the flags a grid checks at every move, without a call per value
// or a property looked up by name.

#pragma once

#include <rtl/ustring.hxx>

#include <vector>

namespace connectivity
{

class IRowPageReader
{
public:
    /** What the properties IsNew, IsModified, IsRowCountFinal and RowCount say. */
    struct State
    {
        bool bNew = false;
        bool bModified = false;
        bool bRowCountFinal = false;
        sal_Int32 nRowCount = 0;
    };
    virtual State readState() = 0;

    /** Moves as absolute(nFirst) and then next() until nRows rows were reached or a move
        failed, reading each row's texts of rColumns into the row's vector of rPage (getString;
        empty for NULL and for a column 0), then as absolute(nReturn). The moves, values and
        counts are those of the calls. rPage's vectors are filled over and rPage keeps the rows
        reached. Answers how many that is, or -1, having done nothing, where the calls must be
        made (someone approves or hears of each move). Property listeners hear once, after the
        page, of each property the moves changed, from its value before to the one the calls
        end with. rReturned: whether the last move succeeded. Raises what the calls raise,
        rPage holding the rows read before. */
    virtual sal_Int32 readPage(sal_Int32 nFirst, sal_Int32 nRows,
                               const std::vector<sal_Int32>& rColumns, sal_Int32 nReturn,
                               bool& rReturned, std::vector<std::vector<rtl::OUString>>& rPage) = 0;

protected:
    virtual ~IRowPageReader();
};

} // namespace connectivity
