// A list box over a table of named values of one property: the dialogs show the entry of the
// value they open with and give back the one chosen, or the value they opened with while no
// other entry is chosen, so that a value no entry names survives OK.
#pragma once

#include <guikit/lstbox.hxx>

#include <span>

namespace rptui
{
struct ListChoice
{
    const char16_t* pName;
    sal_Int16 nValue;
};

inline sal_uInt16 positionOf(std::span<const ListChoice> aTable, sal_Int16 nValue)
{
    for (size_t i = 0; i < aTable.size(); ++i)
        if (aTable[i].nValue == nValue)
            return static_cast<sal_uInt16>(i);
    return LISTBOX_ENTRY_NOTFOUND;
}

/** The entries, the value's selected; none when no entry names it. */
inline void fillList(ListBox& rList, std::span<const ListChoice> aTable, sal_Int16 nValue)
{
    for (const ListChoice& r : aTable)
        rList.InsertEntry(r.pName);
    const sal_uInt16 nPos = positionOf(aTable, nValue);
    if (nPos == LISTBOX_ENTRY_NOTFOUND)
        rList.SetNoSelection();
    else
        rList.SelectEntryPos(nPos);
}

inline sal_Int16 listValue(const ListBox& rList, std::span<const ListChoice> aTable,
                           sal_Int16 nInitial)
{
    const sal_uInt16 nPos = rList.GetSelectEntryPos();
    if (nPos >= aTable.size() || nPos == positionOf(aTable, nInitial))
        return nInitial;
    return aTable[nPos].nValue;
}
} // namespace rptui
