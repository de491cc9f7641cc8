// The assignment of a dBASE folder's index files to its tables, kept in each table's ".inf"
// index description file that the dBASE driver reads.

#pragma once

#include <guikit/button.hxx>
#include <guikit/ctrl.hxx>
#include <guikit/dialog.hxx>
#include <guikit/lstbox.hxx>
#include <rtl/ustring.hxx>

#include <vector>

namespace dared
{

/** A table file and its index files, in the order they are written. */
struct DbaseTableEntry
{
    rtl::OUString aTableName;
    std::vector<rtl::OUString> aIndexes;

    /** Rewrites the table's index description file in the folder: its NDX keys replaced, the
        other keys kept; the file goes when the table has no index. */
    void writeIndexFile(const rtl::OUString& rFolderUrl) const;
};

class ODbaseIndexDialog : public ModalDialog
{
public:
    ODbaseIndexDialog(Window* pParent, const rtl::OUString& rFolderUrl);

    const std::vector<DbaseTableEntry>& tables() const { return m_aTables; }
    const std::vector<rtl::OUString>& freeIndexes() const { return m_aFree; }

    // The controls, as a person works them.
    ComboBox& tableBox() { return m_aTableBox; }
    ListBox& tableIndexList() { return m_aTableIndexes; }
    ListBox& freeIndexList() { return m_aFreeIndexes; }
    PushButton& addButton() { return m_aAdd; }
    PushButton& addAllButton() { return m_aAddAll; }
    PushButton& removeButton() { return m_aRemove; }
    PushButton& removeAllButton() { return m_aRemoveAll; }
    OKButton& okButton() { return m_aOK; }

private:
    DECL_LINK(OnTableSelected, void*);
    DECL_LINK(OnListSelected, ListBox*);
    DECL_LINK(OnAdd, PushButton*);
    DECL_LINK(OnAddAll, PushButton*);
    DECL_LINK(OnRemove, PushButton*);
    DECL_LINK(OnRemoveAll, PushButton*);
    DECL_LINK(OnOk, PushButton*);

    void readFolder();
    void showLists();
    void updateButtons();
    DbaseTableEntry* currentTable();
    /** Takes the name out of the list and its box, selecting the entry in its place. */
    static void takeIndex(std::vector<rtl::OUString>& rList, ListBox& rBox,
                          const rtl::OUString& rName);
    /** Puts the name first into the list, last into its box, and selects the box's first. */
    static void putIndex(std::vector<rtl::OUString>& rList, ListBox& rBox,
                         const rtl::OUString& rName);
    void addSelected();
    void removeSelected();

    rtl::OUString m_aFolderUrl;
    std::vector<DbaseTableEntry> m_aTables;
    std::vector<rtl::OUString> m_aFree;

    FixedText m_aTableLabel;
    ComboBox m_aTableBox;
    FixedLine m_aLine;
    FixedText m_aTableIndexLabel;
    ListBox m_aTableIndexes;
    FixedText m_aFreeLabel;
    ListBox m_aFreeIndexes;
    PushButton m_aAdd;
    PushButton m_aRemove;
    PushButton m_aAddAll;
    PushButton m_aRemoveAll;
    OKButton m_aOK;
    CancelButton m_aCancel;
};

} // namespace dared
