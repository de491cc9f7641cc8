// Context menus answered by a test: the next menus that open write down their items' ids and
// are left with the choice (0 closes them without one). The user links guikit.

#pragma once

#include <guikit/menu.hxx>

#include <vector>

namespace quortest
{
inline void ScriptPopupMenus(std::vector<sal_uInt16>& rItems, sal_uInt16 nChoice)
{
    rItems.clear();
    PopupMenu::SetScript(
        [&rItems, nChoice](PopupMenu& rMenu)
        {
            for (sal_uInt16 i = 0; i < rMenu.GetItemCount(); ++i)
                if (rMenu.GetItemId(i))
                    rItems.push_back(rMenu.GetItemId(i));
            return nChoice;
        });
}
} // namespace quortest
