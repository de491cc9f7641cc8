// The list box of character sets on the data source pages, by display name and IANA name.
#include <control/charsetlistbox.hxx>

#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>

namespace dared
{

using rtl::OUString;

CharSetListBox::CharSetListBox(Window* pParent, WinBits nStyle) : ListBox(pParent, nStyle)
{
    SetDropDownLineCount(20);
    for (auto it = m_aCharSets.begin(); it != m_aCharSets.end(); ++it)
        InsertEntry(it->sDisplayName);
}

// An unknown name falls back to the entry for RTL_TEXTENCODING_DONTKNOW; if the box has no such
// entry either, the selection is cleared, so the previous choice never lingers.
void CharSetListBox::SelectEntryByIanaName(const OUString& rIanaName)
{
    auto it = m_aCharSets.findIanaName(rIanaName);
    if (it == m_aCharSets.end())
        it = m_aCharSets.find(RTL_TEXTENCODING_DONTKNOW);
    if (it == m_aCharSets.end() || GetEntryPos(it->sDisplayName) == LISTBOX_ENTRY_NOTFOUND)
    {
        SetNoSelection();
        return;
    }
    SelectEntry(it->sDisplayName);
}

// Returns true only when an item was put into rSet; a selection still at m_nSavedPos leaves the
// set untouched.
bool CharSetListBox::StoreSelectedCharSet(QfxItemSet& rSet, sal_uInt16 nItemId)
{
    if (GetSelectEntryPos() == m_nSavedPos)
        return false;
    const auto it = m_aCharSets.findDisplayName(GetSelectEntry());
    if (it == m_aCharSets.end())
        return false;
    // The item holds the IANA name, the form SelectEntryByIanaName takes, not the display name
    // shown.
    rSet.Put(QfxStringItem(nItemId, it->sIanaName));
    return true;
}

} // namespace dared
