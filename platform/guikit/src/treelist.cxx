// The tree list box: entries inserted and removed, expanded, checked and edited in place.
// Tree list boxes.

#include <guikit/treelist.hxx>

#include <guikit/edit.hxx>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include <unistd.h>

namespace
{
// The edit of in-place editing: Return and Escape end the editing.
class InplaceEdit : public Edit
{
public:
    // The tree is both the parent handed to Edit and the target of the end-of-editing calls, so
    // the edit relies on the tree outliving it.
    explicit InplaceEdit(QvTreeListBox* pTree) : Edit(pTree, 0), mpTree(pTree) {}
    // Only the bare keys are caught. With a modifier held, Return and Escape go to Edit like other
    // input.
    void KeyInput(const KeyEvent& rKEvt) override
    {
        const KeyCode& rCode = rKEvt.GetKeyCode();
        // Returning straight after EndEditing matters: the tree runs EditedEntry there, which may
        // destroy the tree, so no member is touched afterwards.
        if (!rCode.GetModifier() && rCode.GetCode() == KEY_RETURN)
            return mpTree->EndEditing(false);
        if (!rCode.GetModifier() && rCode.GetCode() == KEY_ESCAPE)
            return mpTree->EndEditing(true);
        Edit::KeyInput(rKEvt);
    }

private:
    QvTreeListBox* mpTree;
};
} // namespace

QvTreeListBox::QvTreeListBox(Window* pParent, WinBits nStyle) : Control(pParent, nStyle)
{
    maRoot.mbExpanded = true;
}

QvTreeListBox::~QvTreeListBox() = default;

QvLBoxEntry* QvTreeListBox::InsertEntry(const rtl::OUString& rText, const Image& rImage,
                                        QvLBoxEntry* pParent, bool bChildrenOnDemand,
                                        sal_uInt32 nPos, void* pUserData)
{
    // The other overload does the linking and hands back a pointer to the entry the tree now owns,
    // so the image can be set on it afterwards.
    QvLBoxEntry* pEntry = InsertEntry(rText, pParent, bChildrenOnDemand, nPos, pUserData);
    pEntry->maImage = rImage;
    return pEntry;
}

QvLBoxEntry* QvTreeListBox::InsertEntry(const rtl::OUString& rText, QvLBoxEntry* pParent,
                                        bool bChildrenOnDemand, sal_uInt32 nPos, void* pUserData)
{
    // A parent that is null or no longer in this tree makes the new entry a top-level one instead
    // of failing.
    QvLBoxEntry* pUnder = pParent && IsValid(pParent) ? pParent : &maRoot;
    auto pEntry = std::make_unique<QvLBoxEntry>();
    pEntry->maText = rText;
    pEntry->mpUserData = pUserData;
    // Top-level entries carry a null mpParent rather than the address of maRoot. Walks up the tree
    // therefore end at null, and code that needs the sibling list has to map null back to maRoot.
    pEntry->mpParent = pUnder == &maRoot ? nullptr : pUnder;
    pEntry->mbChildrenOnDemand = bChildrenOnDemand;
    QvLBoxEntry* pResult = pEntry.get();
    auto& rChildren = pUnder->maChildren;
    // A position past the end appends: with three children, nPos 10 is cut to 3. The entry's
    // address stays the same when the vector moves its unique_ptrs, so handed-out pointers survive
    // later insertions.
    rChildren.insert(rChildren.begin() + std::min<size_t>(nPos, rChildren.size()),
                     std::move(pEntry));
    // Once a child is there, nothing needs to be requested any more, so Expand will not call
    // RequestingChilds for this parent again.
    pUnder->mbChildrenOnDemand = false;
    Invalidate();
    return pResult;
}

// Compares addresses while walking the whole tree and never dereferences pEntry, so a pointer to a
// deleted entry may be passed. Null gives false. The cost grows with the number of entries,
// collapsed ones included.
bool QvTreeListBox::IsValid(const QvLBoxEntry* pEntry) const
{
    for (QvLBoxEntry* p = First(); p; p = Next(p))
        if (p == pEntry)
            return true;
    return false;
}

void QvTreeListBox::RemoveEntry(QvLBoxEntry* pEntry)
{
    if (!IsValid(pEntry))
        return;
    // The notifications run before the erase, while the entry and its subtree still exist; erasing
    // the unique_ptr then destroys them all.
    ImplTellRemoved(pEntry);
    QvLBoxEntry* pParent = pEntry->mpParent ? pEntry->mpParent : &maRoot;
    auto& rChildren = pParent->maChildren;
    auto it = std::find_if(rChildren.begin(), rChildren.end(),
                           [&](const auto& p) { return p.get() == pEntry; });
    if (it != rChildren.end())
        rChildren.erase(it);
    Invalidate();
}

// Reports a subtree from the bottom up, so ModelHasRemoved sees children before their parent. It
// also drops the tree's own references, mpHdlEntry and mpEditingEntry, which would otherwise
// dangle after the deletion.
void QvTreeListBox::ImplTellRemoved(QvLBoxEntry* pEntry)
{
    for (const auto& pChild : pEntry->maChildren)
        ImplTellRemoved(pChild.get());
    if (mpHdlEntry == pEntry)
        mpHdlEntry = nullptr;
    // Ended as cancelled, so the text typed so far is not written to an entry about to go.
    if (mpEditingEntry == pEntry)
        EndEditing(true);
    ModelHasRemoved(pEntry);
}

void QvTreeListBox::ModelHasRemoved(QvLBoxEntry*) {}

// Asked by EditEntry before the edit opens; false refuses the editing. This version allows it for
// every entry.
bool QvTreeListBox::EditingEntry(QvLBoxEntry*)
{
    return true;
}

// Asked by EndEditing with the new text, unless the editing was cancelled; false keeps the old
// text. This version accepts any text.
bool QvTreeListBox::EditedEntry(QvLBoxEntry*, const rtl::OUString&)
{
    return true;
}

void QvTreeListBox::EditEntry(QvLBoxEntry* pEntry)
{
    // An editing still in progress is dropped, not stored, before the next one starts.
    EndEditing(true);
    // The order counts: validity is checked before EditingEntry gets the pointer, and the tree
    // must still be alive after that call before its members are used.
    if (!IsValid(pEntry) || !EditingEntry(pEntry) || !Window::IsAlive(this))
        return;
    // One edit is created on first use and then reused; EndEditing merely hides it.
    if (!mpEdit)
        mpEdit = new InplaceEdit(this);
    mpEditingEntry = pEntry;
    const Point aPos = GetEntryPosition(pEntry);
    // The edit starts at the entry's indent and reaches the right border: in a tree 200 wide, an
    // entry at x 16 gets an edit 184 wide.
    mpEdit->SetPosSizePixel(aPos, Size(GetSizePixel().Width() - aPos.X(), ImplLineHeight()));
    mpEdit->SetText(pEntry->maText, Selection(0, pEntry->maText.getLength()));
    mpEdit->Show();
    mpEdit->GrabFocus();
}

void QvTreeListBox::EndEditing(bool bCancel)
{
    QvLBoxEntry* pEntry = mpEditingEntry;
    if (!pEntry)
        return;
    // Cleared before anything else is called, so a nested EndEditing, from a focus change or a
    // handler for instance, returns at once and the text is not handled twice.
    mpEditingEntry = nullptr;
    const rtl::OUString aText = mpEdit->GetText();
    // Read before Hide, since hiding can take the focus from the edit. The tree takes the focus
    // back only if the edit had it.
    const bool bHadFocus = mpEdit->HasFocus();
    mpEdit->Hide();
    if (bHadFocus)
        GrabFocus();
    // EditedEntry may delete the entry or the tree itself, so both are checked again before the
    // text is stored.
    if (!bCancel && EditedEntry(pEntry, aText) && Window::IsAlive(this) && IsValid(pEntry))
        SetEntryText(pEntry, aText);
}

void QvTreeListBox::Clear()
{
    // As in RemoveEntry, all entries are reported while they still exist, and only then destroyed.
    for (const auto& pChild : maRoot.maChildren)
        ImplTellRemoved(pChild.get());
    maRoot.maChildren.clear();
    mnTopPos = 0;
    Invalidate();
}

// Counts entries at all depths, whether or not their parents are expanded; maRoot is not counted.
sal_uInt32 QvTreeListBox::GetEntryCount() const
{
    sal_uInt32 n = 0;
    for (QvLBoxEntry* p = First(); p; p = Next(p))
        ++n;
    return n;
}

QvLBoxEntry* QvTreeListBox::First() const
{
    return maRoot.maChildren.empty() ? nullptr : maRoot.maChildren.front().get();
}

// Steps through the tree in preorder and ignores mbExpanded: A with children a1 and a2, followed
// by B, comes out as A, a1, a2, B. Null after the last entry ends the loops built on it.
QvLBoxEntry* QvTreeListBox::Next(QvLBoxEntry* pEntry) const
{
    if (!pEntry)
        return nullptr;
    if (!pEntry->maChildren.empty())
        return pEntry->maChildren.front().get();
    // Up until a parent has a next sibling.
    for (QvLBoxEntry* p = pEntry; p; p = p->mpParent)
        if (QvLBoxEntry* pSibling = NextSibling(p))
            return pSibling;
    return nullptr;
}

// Keeps a hint to the place of the sibling it returned last, so walking a list forwards with Next
// does not search the list again at each step.
QvLBoxEntry* QvTreeListBox::NextSibling(QvLBoxEntry* pEntry) const
{
    if (!pEntry)
        return nullptr;
    const QvLBoxEntry* pParent = pEntry->mpParent ? pEntry->mpParent : &maRoot;
    const auto& rSiblings = pParent->maChildren;
    auto it = rSiblings.end();
    // The hint may be stale after insertions or removals. It is used only if the parent matches,
    // the index is in range and that slot really holds pEntry; otherwise the list is searched. The
    // remembered parent is compared but never dereferenced.
    if (pParent == mpSiblingHintParent && mnSiblingHint < rSiblings.size() &&
        rSiblings[mnSiblingHint].get() == pEntry)
        it = rSiblings.begin() + long(mnSiblingHint);
    else
        it = std::find_if(rSiblings.begin(), rSiblings.end(),
                          [&](const auto& q) { return q.get() == pEntry; });
    if (it == rSiblings.end() || it + 1 == rSiblings.end())
        return nullptr;
    mpSiblingHintParent = pParent;
    // Points at the sibling being returned: after index 2 is answered with index 3, a call for
    // that entry finds it at once.
    mnSiblingHint = size_t(it - rSiblings.begin()) + 1;
    return (it + 1)->get();
}

// Counts among the direct children of pParent, or among the top-level entries when it is null,
// regardless of what is expanded. GetEntryAtPos counts visible lines instead.
QvLBoxEntry* QvTreeListBox::GetEntry(QvLBoxEntry* pParent, sal_uInt32 nPos) const
{
    const QvLBoxEntry* pUnder = pParent ? pParent : &maRoot;
    return nPos < pUnder->maChildren.size() ? pUnder->maChildren[nPos].get() : nullptr;
}

// Appends the entries in display order and descends only into expanded ones. An entry expanded
// inside a collapsed parent keeps its flag but is not listed.
void QvTreeListBox::ImplCollectVisible(const QvLBoxEntry* pParent,
                                       std::vector<QvLBoxEntry*>& rOut) const
{
    for (const auto& p : pParent->maChildren)
    {
        rOut.push_back(p.get());
        if (p->mbExpanded)
            ImplCollectVisible(p.get(), rOut);
    }
}

std::vector<QvLBoxEntry*> QvTreeListBox::GetVisibleEntries() const
{
    std::vector<QvLBoxEntry*> aOut;
    ImplCollectVisible(&maRoot, aOut);
    return aOut;
}

// The position counts from the first visible entry of the tree, not from the scrolled top line.
QvLBoxEntry* QvTreeListBox::GetEntryAtPos(sal_uInt32 nVisiblePos) const
{
    std::vector<QvLBoxEntry*> aVisible = GetVisibleEntries();
    return nVisiblePos < aVisible.size() ? aVisible[nVisiblePos] : nullptr;
}

rtl::OUString QvTreeListBox::GetEntryText(QvLBoxEntry* pEntry) const
{
    return pEntry ? pEntry->maText : rtl::OUString();
}

void QvTreeListBox::SetEntryText(QvLBoxEntry* pEntry, const rtl::OUString& rText)
{
    if (pEntry)
        pEntry->maText = rText;
    Invalidate();
}

void QvTreeListBox::SetEntryImage(QvLBoxEntry* pEntry, const Image& rImage)
{
    if (pEntry)
        pEntry->maImage = rImage;
    Invalidate();
}

void QvTreeListBox::SetEntryBold(QvLBoxEntry* pEntry, bool bBold)
{
    if (pEntry)
        pEntry->mbBold = bBold;
    Invalidate();
}

void QvTreeListBox::SetChildrenOnDemand(QvLBoxEntry* pEntry, bool bOnDemand)
{
    if (pEntry)
        pEntry->mbChildrenOnDemand = bOnDemand;
    Invalidate();
}

// Called by Expand for an entry that is marked as having children on demand but has none yet. An
// override inserts them here; this version inserts nothing, so such an entry does not expand.
void QvTreeListBox::RequestingChilds(QvLBoxEntry*) {}

// Returns true only if the entry changed from collapsed to expanded. Null, an already expanded
// entry and one without children give false.
bool QvTreeListBox::Expand(QvLBoxEntry* pEntry)
{
    if (!pEntry || pEntry->mbExpanded)
        return false;
    if (pEntry->maChildren.empty() && pEntry->mbChildrenOnDemand)
        RequestingChilds(pEntry);
    // RequestingChilds may have destroyed the tree, so that is tested before the entry is read
    // again. If no children arrived, the on-demand mark stays and the next Expand asks again.
    if (!Window::IsAlive(this) || pEntry->maChildren.empty())
        return false;
    pEntry->mbExpanded = true;
    Invalidate();
    return true;
}

bool QvTreeListBox::Collapse(QvLBoxEntry* pEntry)
{
    if (!pEntry || !pEntry->mbExpanded)
        return false;
    pEntry->mbExpanded = false;
    // A selection inside the collapsed part moves to the entry itself.
    QvLBoxEntry* pSel = FirstSelected();
    // Starting at the parent of the selected entry means a selection on pEntry itself is left
    // alone.
    for (QvLBoxEntry* p = pSel ? pSel->mpParent : nullptr; p; p = p->mpParent)
        if (p == pEntry)
        {
            Select(pEntry);
            break;
        }
    Invalidate();
    return true;
}

void QvTreeListBox::SetEntrySelectable(QvLBoxEntry* pEntry, bool bSelectable)
{
    if (!pEntry)
        return;
    pEntry->mbSelectable = bSelectable;
    // Select refuses unselectable entries only when selecting, so this deselection passes although
    // the flag is already off.
    if (!bSelectable && pEntry->mbSelected)
        Select(pEntry, false);
}

// Changes the selection from code and calls neither SelectHdl nor DeselectHdl; selections made by
// the user go through ImplSelectByUser, which does.
void QvTreeListBox::Select(QvLBoxEntry* pEntry, bool bSelect)
{
    if (!pEntry || (bSelect && !pEntry->mbSelectable))
        return;
    // The whole tree is cleared, collapsed parts included, so that single selection leaves at most
    // the new entry selected.
    if (bSelect && meSelectionMode == QV_SINGLE_SELECTION)
        for (QvLBoxEntry* p = First(); p; p = Next(p))
            p->mbSelected = false;
    pEntry->mbSelected = bSelect;
    Invalidate();
}

QvLBoxEntry* QvTreeListBox::NextSelected(QvLBoxEntry* pEntry) const
{
    for (QvLBoxEntry* p = Next(pEntry); p; p = Next(p))
        if (p->mbSelected)
            return p;
    return nullptr;
}

sal_uInt32 QvTreeListBox::GetSelectionCount() const
{
    sal_uInt32 n = 0;
    for (QvLBoxEntry* p = FirstSelected(); p; p = NextSelected(p))
        ++n;
    return n;
}

QvLBoxEntry* QvTreeListBox::FirstSelected() const
{
    for (QvLBoxEntry* p = First(); p; p = Next(p))
        if (p->mbSelected)
            return p;
    return nullptr;
}

void QvTreeListBox::SelectHdl()
{
    // The listeners may destroy the tree, so maSelectHdl is called only if it is still alive.
    CallEventListeners(VCLEVENT_LISTBOX_SELECT);
    if (Window::IsAlive(this))
        maSelectHdl.Call(this);
}

void QvTreeListBox::DeselectHdl() {}

void QvTreeListBox::EnableCheckButton(QvLBoxButtonData* pData)
{
    // The pointer is kept, and painting and mouse handling read the box width through it, so the
    // data must stay valid while set. Null turns the check boxes off.
    mpCheckButtonData = pData;
    Invalidate();
}

// Does not call CheckButtonHdl, so a handler may set states without being called again.
void QvTreeListBox::SetCheckButtonState(QvLBoxEntry* pEntry, QvButtonState eState)
{
    if (!pEntry || pEntry->meCheck == eState)
        return;
    pEntry->meCheck = eState;
    Invalidate();
}

QvButtonState QvTreeListBox::GetCheckButtonState(QvLBoxEntry* pEntry) const
{
    return pEntry ? pEntry->meCheck : QV_BUTTON_UNCHECKED;
}

void QvTreeListBox::CheckButtonHdl()
{
    maCheckButtonHdl.Call(this);
}

void QvTreeListBox::ImplToggleCheck(QvLBoxEntry* pEntry)
{
    // A tristate box counts as not checked, so a click turns it into a checked one.
    SetCheckButtonState(pEntry, pEntry->meCheck == QV_BUTTON_CHECKED ? QV_BUTTON_UNCHECKED
                                                                     : QV_BUTTON_CHECKED);
    // Set before the call so that the handler can find out which entry was toggled.
    mpHdlEntry = pEntry;
    CheckButtonHdl();
}

bool QvTreeListBox::DoubleClickHdl()
{
    // A nonzero result means the handler took the double click; MouseButtonDown then leaves the
    // entry's expansion alone.
    return maDoubleClickHdl.Call(this) != 0;
}

// The flag and mpHdlEntry are set before the handler runs, so it sees the new state. The handler
// may delete the entry or the tree, so callers must check both before using them again.
void QvTreeListBox::ImplSetSelected(QvLBoxEntry* pEntry, bool bSelect)
{
    pEntry->mbSelected = bSelect;
    mpHdlEntry = pEntry;
    Invalidate();
    if (bSelect)
        SelectHdl();
    else
        DeselectHdl();
}

// bAdd (Ctrl held, several allowed) toggles the entry and keeps the others.
void QvTreeListBox::ImplSelectByUser(QvLBoxEntry* pEntry, bool bAdd)
{
    if (!pEntry || !pEntry->mbSelectable)
        return;
    if (bAdd && meSelectionMode == QV_MULTIPLE_SELECTION)
        return ImplSetSelected(pEntry, !pEntry->mbSelected);
    // The others are deselected one by one, each with its handler call. With X and Y selected, a
    // plain click on Y deselects X and leaves Y as it is, without a SelectHdl call.
    for (QvLBoxEntry* p = FirstSelected(); p && Window::IsAlive(this);)
    {
        // Fetched before the handler runs, because p may be gone afterwards.
        QvLBoxEntry* pNext = NextSelected(p);
        if (p != pEntry)
            ImplSetSelected(p, false);
        // A handler that rebuilt the tree has left a selection of its own.
        p = Window::IsAlive(this) && IsValid(pNext) ? pNext : nullptr;
    }
    if (Window::IsAlive(this) && IsValid(pEntry) && !pEntry->mbSelected)
        ImplSetSelected(pEntry, true);
}

void QvTreeListBox::MakeVisible(QvLBoxEntry* pEntry)
{
    std::vector<QvLBoxEntry*> aVisible = GetVisibleEntries();
    auto it = std::find(aVisible.begin(), aVisible.end(), pEntry);
    // An entry inside a collapsed parent, or null, has no line to scroll to, so the view stays.
    if (it == aVisible.end())
        return;
    const sal_uInt32 nPos = sal_uInt32(it - aVisible.begin());
    const sal_uInt32 nLines = ImplVisibleLines();
    sal_uInt32 nTop = mnTopPos;
    if (nPos < nTop)
        nTop = nPos;
    else if (nPos >= nTop + nLines)
        nTop = nPos - nLines + 1;
    if (nTop == mnTopPos)
        return;
    mnTopPos = nTop;
    Invalidate();
}

sal_uInt32 QvTreeListBox::ImplVisibleLines() const
{
    // Counts whole lines only, but at least one, so a very low window still gives MakeVisible and
    // paging a usable number.
    return sal_uInt32(std::max(1L, GetSizePixel().Height() / ImplLineHeight()));
}

// The selection moves to the entry and the view follows it, unless a handler took it away.
void QvTreeListBox::ImplSelectAndShow(QvLBoxEntry* pEntry)
{
    ImplSelectByUser(pEntry);
    if (Window::IsAlive(this) && IsValid(pEntry) && pEntry->mbSelected)
        MakeVisible(pEntry);
}

void QvTreeListBox::KeyInput(const KeyEvent& rKEvt)
{
    const KeyCode& rCode = rKEvt.GetKeyCode();
    std::vector<QvLBoxEntry*> aVisible = GetVisibleEntries();
    QvLBoxEntry* pCur = FirstSelected();
    auto it = std::find(aVisible.begin(), aVisible.end(), pCur);
    if (rCode.GetModifier() || aVisible.empty())
        return Control::KeyInput(rKEvt);
    // -1 stands for no selection, or one hidden in a collapsed part. Down then leads to 0, the
    // first entry, and the limits in the other cases keep targets from going negative.
    const long nCur = it == aVisible.end() ? -1 : long(it - aVisible.begin());
    const long nLast = long(aVisible.size()) - 1;
    // A page keeps one entry of the old view in the new one.
    const long nPage = std::max(1L, long(ImplVisibleLines()) - 1);
    long nTarget;
    switch (rCode.GetCode())
    {
    case KEY_DOWN:
        nTarget = std::min(nLast, nCur + 1);
        break;
    case KEY_UP:
        nTarget = std::max(0L, nCur - 1);
        break;
    case KEY_PAGEDOWN:
        nTarget = nCur < 0 ? 0 : std::min(nLast, nCur + nPage);
        break;
    case KEY_PAGEUP:
        nTarget = std::max(0L, nCur - nPage);
        break;
    case KEY_HOME:
        nTarget = 0;
        break;
    case KEY_END:
        nTarget = nLast;
        break;
    case KEY_RIGHT:
        if (pCur)
            Expand(pCur);
        return;
    case KEY_LEFT:
        // Left first collapses an expanded entry; only if there was nothing to collapse does the
        // selection go to the parent.
        if (pCur && !Collapse(pCur) && pCur->mpParent)
            ImplSelectAndShow(pCur->mpParent);
        return;
    case KEY_RETURN:
        if (pCur)
            DoubleClickHdl();
        return;
    case KEY_F2:
        if (pCur && mbInplaceEditing)
            EditEntry(pCur);
        return;
    default:
        return Control::KeyInput(rKEvt);
    }
    // Entries that cannot be selected are passed over in the key's direction; at either end the
    // selection stays as it is, and comes into view.
    const sal_uInt16 nKey = rCode.GetCode();
    // Home searches forwards from the first entry and End backwards from the last. Page Up from 3
    // to an unselectable 0 goes on to -1 and so changes nothing, while Home would try 1 and 2.
    const long nStep = nKey == KEY_END || (nKey != KEY_HOME && nTarget < nCur) ? -1 : 1;
    while (nTarget >= 0 && nTarget <= nLast && nTarget != nCur &&
           !aVisible[size_t(nTarget)]->mbSelectable)
        nTarget += nStep;
    // Also covers Down on the last entry, where target and current are equal. pCur may be null
    // here, which MakeVisible ignores.
    if (nTarget < 0 || nTarget > nLast || nTarget == nCur)
        return MakeVisible(pCur);
    ImplSelectAndShow(aVisible[size_t(nTarget)]);
}

void QvTreeListBox::MouseButtonDown(const MouseEvent& rMEvt)
{
    GrabFocus();
    if (!Window::IsAlive(this))
        return;
    QvLBoxEntry* pEntry = GetEntry(rMEvt.GetPosPixel());
    if (!pEntry)
        return;
    const long nBoxLeft = ImplIndent(pEntry);
    // A press on the box toggles only the check and leaves the selection unchanged. The left edge
    // must agree with where Paint puts the box, which is why both use ImplIndent.
    if (mpCheckButtonData && rMEvt.GetPosPixel().X() >= nBoxLeft &&
        rMEvt.GetPosPixel().X() < nBoxLeft + mpCheckButtonData->GetWidth())
        return ImplToggleCheck(pEntry);
    const Point aPos = rMEvt.GetPosPixel();
    // The handlers may rebuild the tree: the entry counts only while it is still the one
    // under the pointer.
    auto stillThere = [&]
    { return Window::IsAlive(this) && IsValid(pEntry) && GetEntry(aPos) == pEntry; };
    ImplSelectByUser(pEntry, rMEvt.IsMod1());
    // Checked before the double-click handler, since the selection handlers have run, and again
    // after it, before the entry is expanded or collapsed.
    if (rMEvt.GetClicks() == 2 && stillThere() && !DoubleClickHdl() && stillThere())
    {
        // Not taken by the handler: a double click toggles the entry.
        if (pEntry->mbExpanded)
            Collapse(pEntry);
        else
            Expand(pEntry);
    }
}

long QvTreeListBox::ImplIndent(const QvLBoxEntry* pEntry) const
{
    long nDepth = 0;
    for (QvLBoxEntry* q = pEntry->mpParent; q; q = q->mpParent)
        ++nDepth;
    // Top-level entries start at 4 and each level adds 12, so a grandchild of a top-level entry
    // starts at 28.
    return 4 + 12 * nDepth;
}

QvLBoxEntry* QvTreeListBox::GetEntry(const Point& rPosPixel) const
{
    if (rPosPixel.Y() < 0)
        return nullptr;
    return GetEntryAtPos(mnTopPos + sal_uInt32(rPosPixel.Y() / ImplLineHeight()));
}

// Relative to the scrolled view, so an entry above the top line gets a negative y: position 2 with
// the top at 4 lies two line heights above the window. An entry that is not visible in the tree
// gives (-1, -1).
Point QvTreeListBox::GetEntryPosition(QvLBoxEntry* pEntry) const
{
    std::vector<QvLBoxEntry*> aVisible = GetVisibleEntries();
    auto it = std::find(aVisible.begin(), aVisible.end(), pEntry);
    if (it == aVisible.end())
        return Point(-1, -1);
    const long nLine = long(it - aVisible.begin()) - long(mnTopPos);
    return Point(ImplIndent(pEntry), nLine * ImplLineHeight());
}

void QvTreeListBox::ScrollOutputArea(short nDeltaEntries)
{
    const long nLast = long(GetVisibleEntries().size()) - 1;
    // A positive delta moves towards the start: from top 5, a delta of 3 gives 2 and -3 gives 8.
    // The limit is the last visible entry, or 0 in an empty tree.
    const long nTop = std::clamp(long(mnTopPos) - nDeltaEntries, 0L, std::max(0L, nLast));
    if (nTop == long(mnTopPos))
        return;
    mnTopPos = sal_uInt32(nTop);
    Invalidate();
}

void QvTreeListBox::EnableEntryMnemonics(bool bEnable)
{
    if (mbEntryMnemonics == bEnable)
        return;
    mbEntryMnemonics = bEnable;
    Invalidate();
}

void QvTreeListBox::Paint(const Rectangle&)
{
    Rectangle aRect(Point(), GetSizePixel());
    ImplDrawField(aRect);
    long nLine = ImplLineHeight();
    long nY = 0;
    std::vector<QvLBoxEntry*> aVisible = GetVisibleEntries();
    for (size_t i = mnTopPos; i < aVisible.size(); ++i)
    {
        QvLBoxEntry* p = aVisible[i];
        Rectangle aLine(Point(ImplIndent(p), nY), Size(aRect.GetWidth(), nLine));
        // Each part moves the left edge on, so the image, the highlight and the text start after
        // whatever was drawn before them, and the highlight leaves the box and image uncovered.
        if (mpCheckButtonData)
            aLine.Left() += ImplPaintCheckBox(aLine.TopLeft(), p->meCheck) + 2;
        if (!!p->maImage)
        {
            DrawBitmapEx(aLine.TopLeft(), p->maImage.GetBitmapEx());
            aLine.Left() += p->maImage.GetSizePixel().Width() + 2;
        }
        if (p->mbSelected)
        {
            SetLineColor();
            SetFillColor(Color(guikit::look::HIGHLIGHT));
            DrawRect(aLine);
        }
        Font aFont = GetFont();
        if (p->mbBold)
        {
            Font aBold = aFont;
            aBold.SetWeight(WEIGHT_BOLD);
            SetFont(aBold);
        }
        ImplDrawText(aLine, p->maText,
                     TEXT_DRAW_LEFT | TEXT_DRAW_VCENTER |
                         (mbEntryMnemonics ? TEXT_DRAW_MNEMONIC : 0));
        // The normal font is put back before the next line, which would otherwise be drawn bold
        // too.
        if (p->mbBold)
            SetFont(aFont);
        nY += nLine;
        // Tested after drawing, so a line only partly inside the window at the bottom is still
        // painted.
        if (nY > aRect.GetHeight())
            break;
    }
}

// Draws the box one pixel below the top of the line and returns the width used, from which Paint
// places what follows. It reads mpCheckButtonData, so that must be set.
long QvTreeListBox::ImplPaintCheckBox(const Point& rTopLeft, QvButtonState eState)
{
    const long nSize = mpCheckButtonData->GetWidth() - 1;
    const Rectangle aBox(Point(rTopLeft.X(), rTopLeft.Y() + 1), Size(nSize, nSize));
    SetLineColor(Color(guikit::look::TEXT));
    SetFillColor(Color(guikit::look::FIELD));
    DrawRect(aBox);
    switch (eState)
    {
    case QV_BUTTON_UNCHECKED:
        break;
    case QV_BUTTON_CHECKED:
        DrawLine(aBox.TopLeft(), aBox.BottomRight());
        DrawLine(aBox.TopRight(), aBox.BottomLeft());
        break;
    case QV_BUTTON_TRISTATE:
    {
        SetFillColor(Color(guikit::look::SHADOW));
        Rectangle aInner = aBox;
        aInner.Left() += 3;
        aInner.Top() += 3;
        aInner.Right() -= 3;
        aInner.Bottom() -= 3;
        DrawRect(aInner);
        break;
    }
    }
    return nSize;
}

// ---- the drag record ------------------------------------------------------------------------
// The process id and the tree's address, each in 8 bytes of the machine's order: a record read
// in another process names no tree here.

namespace
{
// Each word takes 8 bytes, so the record's SIZE must be at least 16 for both to fit.
constexpr std::size_t APPLICATION_AT = 0, SOURCE_AT = 8;

// Copied bytewise with memcpy, because the byte buffer need not be aligned for a 64-bit integer.
// The caller ensures that nAt plus 8 lies within the record; wordAt has the same condition.
void putWord(std::vector<sal_Int8>& rRecord, std::size_t nAt, std::uint64_t nValue)
{
    std::memcpy(rRecord.data() + nAt, &nValue, sizeof nValue);
}

std::uint64_t wordAt(const std::vector<sal_Int8>& rRecord, std::size_t nAt)
{
    std::uint64_t nValue = 0;
    std::memcpy(&nValue, rRecord.data() + nAt, sizeof nValue);
    return nValue;
}
} // namespace

std::vector<sal_Int8> QvTreeListBoxDragRecord::Of(const QvTreeListBox* pSource)
{
    std::vector<sal_Int8> aRecord(SIZE, 0);
    putWord(aRecord, APPLICATION_AT, std::uint64_t(getpid()));
    putWord(aRecord, SOURCE_AT, std::uint64_t(reinterpret_cast<std::uintptr_t>(pSource)));
    return aRecord;
}

// The address is only compared with that of rTree, never followed, so a record from elsewhere
// cannot lead to a foreign pointer being used.
bool QvTreeListBoxDragRecord::NamesSource(const std::vector<sal_Int8>& rRecord,
                                          const QvTreeListBox& rTree)
{
    // The size is tested first, which keeps both reads within the record. The process id matters
    // because another process may have a tree at the same address.
    return rRecord.size() == SIZE && wordAt(rRecord, APPLICATION_AT) == std::uint64_t(getpid()) &&
           wordAt(rRecord, SOURCE_AT) == std::uint64_t(reinterpret_cast<std::uintptr_t>(&rTree));
}
