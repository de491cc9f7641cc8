// The tree list box with its entries, check boxes and in-place editing.
#ifndef GUIKIT_TREELIST_HXX
#define GUIKIT_TREELIST_HXX

#include <guikit/ctrl.hxx>
#include <guikit/image.hxx>

#include <cstddef>
#include <memory>
#include <vector>

class Edit;
class QvTreeListBox;

// The states of an entry's check box.
enum QvButtonState
{
    QV_BUTTON_UNCHECKED = 0,
    QV_BUTTON_CHECKED = 1,
    QV_BUTTON_TRISTATE = 2 // some of the entries below are checked
};

// How many entries a tree lets the user select: one, or any (Ctrl+click adds and removes).
enum QvSelectionMode
{
    QV_SINGLE_SELECTION,
    QV_MULTIPLE_SELECTION
};

// The look of a tree's check boxes: their size in pixels. The tree paints the states itself.
class QvLBoxButtonData
{
public:
    QvLBoxButtonData() = default;
    long GetWidth() const { return 13; }
};

// An entry of a tree list box: text, user data and children.
class QvLBoxEntry
{
public:
    const rtl::OUString& GetText() const { return maText; }
    void* GetUserData() const { return mpUserData; }
    void SetUserData(void* p) { mpUserData = p; }
    QvLBoxEntry* GetParent() const { return mpParent; }
    size_t GetChildCount() const { return maChildren.size(); }
    QvLBoxEntry* GetChild(size_t n) const
    {
        return n < maChildren.size() ? maChildren[n].get() : nullptr;
    }
    bool HasChildren() const { return !maChildren.empty() || mbChildrenOnDemand; }
    bool IsChildrenOnDemand() const { return mbChildrenOnDemand; }
    const Image& GetImage() const { return maImage; }
    bool IsBold() const { return mbBold; }
    bool IsSelectable() const { return mbSelectable; }

private:
    friend class QvTreeListBox;
    rtl::OUString maText;
    void* mpUserData = nullptr;
    QvLBoxEntry* mpParent = nullptr;
    std::vector<std::unique_ptr<QvLBoxEntry>> maChildren;
    bool mbExpanded = false;
    bool mbSelected = false;
    bool mbChildrenOnDemand = false;
    bool mbBold = false;
    bool mbSelectable = true;
    QvButtonState meCheck = QV_BUTTON_UNCHECKED;
    Image maImage;
};

// A tree of entries, one selected (or several in QV_MULTIPLE_SELECTION). Up, Down, Page Up, Page
// Down, Home and End move among the visible entries and scroll the selection into view, Right
// expands (asking RequestingChilds for children on demand) and Left collapses or goes to the
// parent; Return or a double click runs the double-click handler. With check buttons enabled a
// click on an entry's box toggles it and runs CheckButtonHdl. The handlers learn the entry
// concerned from GetHdlEntry.
class QvTreeListBox : public Control
{
public:
    explicit QvTreeListBox(Window* pParent, WinBits nStyle = WB_TABSTOP | WB_BORDER);
    ~QvTreeListBox() override;

    QvLBoxEntry* InsertEntry(const rtl::OUString& rText, QvLBoxEntry* pParent = nullptr,
                             bool bChildrenOnDemand = false, sal_uInt32 nPos = 0xFFFFFFFF,
                             void* pUserData = nullptr);
    QvLBoxEntry* InsertEntry(const rtl::OUString& rText, const Image& rImage,
                             QvLBoxEntry* pParent = nullptr, bool bChildrenOnDemand = false,
                             sal_uInt32 nPos = 0xFFFFFFFF, void* pUserData = nullptr);
    void RemoveEntry(QvLBoxEntry* pEntry);
    void Clear();
    sal_uInt32 GetEntryCount() const;
    // Tree order: each entry before its children.
    QvLBoxEntry* First() const;
    QvLBoxEntry* Next(QvLBoxEntry* pEntry) const;
    QvLBoxEntry* GetEntry(QvLBoxEntry* pParent, sal_uInt32 nPos) const;
    QvLBoxEntry* GetEntryAtPos(sal_uInt32 nVisiblePos) const;
    rtl::OUString GetEntryText(QvLBoxEntry* pEntry) const;
    void SetEntryText(QvLBoxEntry* pEntry, const rtl::OUString& rText);
    void SetEntryImage(QvLBoxEntry* pEntry, const Image& rImage);
    void SetEntryBold(QvLBoxEntry* pEntry, bool bBold);
    // An entry that cannot be selected (a heading among the entries): clicks, keys and Select
    // pass it over.
    void SetEntrySelectable(QvLBoxEntry* pEntry, bool bSelectable);
    // Lets an entry without children ask for them again the next time it is expanded.
    void SetChildrenOnDemand(QvLBoxEntry* pEntry, bool bOnDemand);
    QvLBoxEntry* NextSibling(QvLBoxEntry* pEntry) const;

    bool Expand(QvLBoxEntry* pEntry);
    bool Collapse(QvLBoxEntry* pEntry);
    bool IsExpanded(QvLBoxEntry* pEntry) const { return pEntry && pEntry->mbExpanded; }
    virtual void RequestingChilds(QvLBoxEntry* pParent);

    void Select(QvLBoxEntry* pEntry, bool bSelect = true);
    QvLBoxEntry* FirstSelected() const;
    QvLBoxEntry* NextSelected(QvLBoxEntry* pEntry) const;
    sal_uInt32 GetSelectionCount() const;
    void SetSelectionMode(QvSelectionMode eMode) { meSelectionMode = eMode; }
    QvSelectionMode GetSelectionMode() const { return meSelectionMode; }
    QvLBoxEntry* GetCurEntry() const { return FirstSelected(); }
    bool IsSelected(QvLBoxEntry* pEntry) const { return pEntry && pEntry->mbSelected; }
    void SetSelectHdl(const Link& rLink) { maSelectHdl = rLink; }
    void SetDoubleClickHdl(const Link& rLink) { maDoubleClickHdl = rLink; }
    virtual void SelectHdl();
    virtual void DeselectHdl();
    virtual bool DoubleClickHdl();
    // The entry the last select, deselect or check handler was run for; null once removed.
    QvLBoxEntry* GetHdlEntry() const { return mpHdlEntry; }

    // Check boxes in front of the entries, in the look given (not owned; null: none).
    void EnableCheckButton(QvLBoxButtonData* pData);
    bool HasCheckButtons() const { return mpCheckButtonData != nullptr; }
    void SetCheckButtonState(QvLBoxEntry* pEntry, QvButtonState eState);
    QvButtonState GetCheckButtonState(QvLBoxEntry* pEntry) const;
    void SetCheckButtonHdl(const Link& rLink) { maCheckButtonHdl = rLink; }
    // Runs for a user's toggle, after the state changed.
    virtual void CheckButtonHdl();

    // Geometry: every entry has one line; the first shown is the top entry.
    long GetEntryHeight() const { return ImplLineHeight(); }
    QvLBoxEntry* GetEntry(const Point& rPosPixel) const;
    Point GetEntryPosition(QvLBoxEntry* pEntry) const;
    // Moves the shown entries by whole lines: negative shows those further down.
    void ScrollOutputArea(short nDeltaEntries);
    sal_uInt32 GetTopPos() const { return mnTopPos; }
    // Scrolls the least that shows the entry (when its parents are expanded).
    void MakeVisible(QvLBoxEntry* pEntry);

    // The entries shown, in order (those whose parents are all expanded).
    std::vector<QvLBoxEntry*> GetVisibleEntries() const;
    bool IsValid(const QvLBoxEntry* pEntry) const;

    // With entry mnemonics the entries' texts show their mnemonic ("~Open": O) underlined.
    void EnableEntryMnemonics(bool bEnable = true);
    bool IsEntryMnemonicsEnabled() const { return mbEntryMnemonics; }

    // In-place editing: F2 (with editing enabled) or EditEntry opens an edit over the entry's
    // text, when EditingEntry allows it; Return ends it and the text is taken when EditedEntry
    // agrees, Escape ends it without change.
    void EnableInplaceEditing(bool bEnable) { mbInplaceEditing = bEnable; }
    bool IsInplaceEditingEnabled() const { return mbInplaceEditing; }
    void EditEntry(QvLBoxEntry* pEntry);
    bool IsEditingActive() const { return mpEditingEntry != nullptr; }
    void EndEditing(bool bCancel = false);

protected:
    // Told of each entry going, descendants first, while it can still be read.
    virtual void ModelHasRemoved(QvLBoxEntry* pEntry);
    virtual bool EditingEntry(QvLBoxEntry* pEntry);
    // False keeps the old text.
    virtual bool EditedEntry(QvLBoxEntry* pEntry, const rtl::OUString& rNewText);

public:
    void KeyInput(const KeyEvent& rKEvt) override;
    void MouseButtonDown(const MouseEvent& rMEvt) override;
    void Paint(const Rectangle& rRect) override;
    AccessibleRole GetAccessibleRole() const override { return AccessibleRole::Tree; }

private:
    void ImplSelectByUser(QvLBoxEntry* pEntry, bool bAdd = false);
    void ImplSelectAndShow(QvLBoxEntry* pEntry);
    sal_uInt32 ImplVisibleLines() const;
    void ImplSetSelected(QvLBoxEntry* pEntry, bool bSelect);
    void ImplToggleCheck(QvLBoxEntry* pEntry);
    void ImplCollectVisible(const QvLBoxEntry* pParent, std::vector<QvLBoxEntry*>& rOut) const;
    void ImplTellRemoved(QvLBoxEntry* pEntry);
    long ImplIndent(const QvLBoxEntry* pEntry) const;
    long ImplPaintCheckBox(const Point& rTopLeft, QvButtonState eState);

    QvLBoxEntry maRoot;
    // Where the last sibling was found: walking a level in order finds each next one at once.
    mutable const QvLBoxEntry* mpSiblingHintParent = nullptr;
    mutable size_t mnSiblingHint = 0;
    Link maSelectHdl;
    Link maDoubleClickHdl;
    Link maCheckButtonHdl;
    QvSelectionMode meSelectionMode = QV_SINGLE_SELECTION;
    QvLBoxEntry* mpHdlEntry = nullptr;
    QvLBoxButtonData* mpCheckButtonData = nullptr;
    sal_uInt32 mnTopPos = 0;
    bool mbInplaceEditing = false;
    bool mbEntryMnemonics = false;
    QvLBoxEntry* mpEditingEntry = nullptr;
    Edit* mpEdit = nullptr; // a child, hidden between editings
};

/** The record a tree's drag carries in the tree list box data format: the process and the tree
    it started from, the rest zero, so that a tree can tell its own drags from others'. */
namespace QvTreeListBoxDragRecord
{
inline constexpr std::size_t SIZE = 36;
/** The record of a drag from the tree (from no tree: only the process). */
std::vector<sal_Int8> Of(const QvTreeListBox* pSource);
/** Whether the record is one of a drag that tree started in this process. */
bool NamesSource(const std::vector<sal_Int8>& rRecord, const QvTreeListBox& rTree);
} // namespace QvTreeListBoxDragRecord

#endif
