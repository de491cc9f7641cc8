// The list box of character sets on the data source pages: it shows their display names and
// stores the IANA name of the one chosen into an item set.

#pragma once

#include <misc/charsets.hxx>

#include <guikit/lstbox.hxx>

class QfxItemSet;

namespace dared
{

class CharSetListBox : public ListBox
{
public:
    CharSetListBox(Window* pParent, WinBits nStyle = WB_BORDER | WB_DROPDOWN);

    /** The character set of that IANA name, else the system's; no selection when neither is
        there. */
    void SelectEntryByIanaName(const rtl::OUString& rIanaName);
    /** Puts the IANA name of the chosen character set into the set when the choice changed
        since SaveValue; whether it did. */
    bool StoreSelectedCharSet(QfxItemSet& rSet, sal_uInt16 nItemId);

    void SaveValue() { m_nSavedPos = GetSelectEntryPos(); }

private:
    OCharsetDisplay m_aCharSets;
    sal_uInt16 m_nSavedPos = LISTBOX_ENTRY_NOTFOUND;
};

} // namespace dared
