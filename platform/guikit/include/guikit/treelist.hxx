#ifndef GUIKIT_TREELIST_HXX
#define GUIKIT_TREELIST_HXX

#include <guikit/ctrl.hxx>

#include <memory>
#include <vector>

class QvTreeListBox;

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

private:
    friend class QvTreeListBox;
    rtl::OUString maText;
    void* mpUserData = nullptr;
    QvLBoxEntry* mpParent = nullptr;
    std::vector<std::unique_ptr<QvLBoxEntry>> maChildren;
    bool mbExpanded = false;
    bool mbSelected = false;
    bool mbChildrenOnDemand = false;
};

// A tree of entries, one selected. Up and Down move among the visible entries, Right
// expands (asking RequestingChilds for children on demand) and Left collapses or goes to the
// parent; Return or a double click runs the double-click handler.
class QvTreeListBox : public Control
{
public:
    explicit QvTreeListBox(Window* pParent, WinBits nStyle = WB_TABSTOP | WB_BORDER);
    ~QvTreeListBox() override;

    QvLBoxEntry* InsertEntry(const rtl::OUString& rText, QvLBoxEntry* pParent = nullptr,
                             bool bChildrenOnDemand = false, sal_uInt32 nPos = 0xFFFFFFFF,
                             void* pUserData = nullptr);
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

    bool Expand(QvLBoxEntry* pEntry);
    bool Collapse(QvLBoxEntry* pEntry);
    bool IsExpanded(QvLBoxEntry* pEntry) const { return pEntry && pEntry->mbExpanded; }
    virtual void RequestingChilds(QvLBoxEntry* pParent);

    void Select(QvLBoxEntry* pEntry, bool bSelect = true);
    QvLBoxEntry* FirstSelected() const;
    QvLBoxEntry* GetCurEntry() const { return FirstSelected(); }
    bool IsSelected(QvLBoxEntry* pEntry) const { return pEntry && pEntry->mbSelected; }
    void SetSelectHdl(const Link& rLink) { maSelectHdl = rLink; }
    void SetDoubleClickHdl(const Link& rLink) { maDoubleClickHdl = rLink; }
    virtual void SelectHdl();
    virtual bool DoubleClickHdl();

    // The entries shown, in order (those whose parents are all expanded).
    std::vector<QvLBoxEntry*> GetVisibleEntries() const;
    bool IsValid(const QvLBoxEntry* pEntry) const;

    void KeyInput(const KeyEvent& rKEvt) override;
    void MouseButtonDown(const MouseEvent& rMEvt) override;
    void Paint(const Rectangle& rRect) override;
    AccessibleRole GetAccessibleRole() const override { return AccessibleRole::Tree; }

private:
    void ImplSelectByUser(QvLBoxEntry* pEntry);
    void ImplCollectVisible(const QvLBoxEntry* pParent, std::vector<QvLBoxEntry*>& rOut) const;

    QvLBoxEntry maRoot;
    Link maSelectHdl;
    Link maDoubleClickHdl;
};

#endif
