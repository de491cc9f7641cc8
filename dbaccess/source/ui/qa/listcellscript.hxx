// The choice a test makes in the list a grid's drop-down cell opens: the list is a menu of the
// cell's entries, answered here by the entry's text while the guard lives.

#pragma once

#include <guikit/menu.hxx>
#include <rtl/ustring.hxx>

class ListCellChoice
{
public:
    explicit ListCellChoice(const rtl::OUString& rEntry)
    {
        PopupMenu::SetScript(
            [rEntry](PopupMenu& rList) -> sal_uInt16
            {
                for (sal_uInt16 nPos = 0; nPos < rList.GetItemCount(); ++nPos)
                    if (rList.GetItemText(rList.GetItemId(nPos)) == rEntry)
                        return rList.GetItemId(nPos);
                return 0;
            });
    }
    ~ListCellChoice() { PopupMenu::ResetScript(); }
    ListCellChoice(const ListCellChoice&) = delete;
    ListCellChoice& operator=(const ListCellChoice&) = delete;
};
