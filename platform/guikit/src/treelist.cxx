// Tree list boxes.

#include <guikit/treelist.hxx>

#include <algorithm>

QvTreeListBox::QvTreeListBox(Window* pParent, WinBits nStyle) : Control(pParent, nStyle)
{
    maRoot.mbExpanded = true;
}

QvTreeListBox::~QvTreeListBox() = default;

QvLBoxEntry* QvTreeListBox::InsertEntry(const rtl::OUString& rText, QvLBoxEntry* pParent,
                                        bool bChildrenOnDemand, sal_uInt32 nPos, void* pUserData)
{
    QvLBoxEntry* pUnder = pParent && IsValid(pParent) ? pParent : &maRoot;
    auto pEntry = std::make_unique<QvLBoxEntry>();
    pEntry->maText = rText;
    pEntry->mpUserData = pUserData;
    pEntry->mpParent = pUnder == &maRoot ? nullptr : pUnder;
    pEntry->mbChildrenOnDemand = bChildrenOnDemand;
    QvLBoxEntry* pResult = pEntry.get();
    auto& rChildren = pUnder->maChildren;
    rChildren.insert(rChildren.begin() + std::min<size_t>(nPos, rChildren.size()),
                     std::move(pEntry));
    pUnder->mbChildrenOnDemand = false;
    Invalidate();
    return pResult;
}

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
    QvLBoxEntry* pParent = pEntry->mpParent ? pEntry->mpParent : &maRoot;
    auto& rChildren = pParent->maChildren;
    auto it = std::find_if(rChildren.begin(), rChildren.end(),
                           [&](const auto& p) { return p.get() == pEntry; });
    if (it != rChildren.end())
        rChildren.erase(it);
    Invalidate();
}

void QvTreeListBox::Clear()
{
    maRoot.maChildren.clear();
    Invalidate();
}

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

QvLBoxEntry* QvTreeListBox::Next(QvLBoxEntry* pEntry) const
{
    if (!pEntry)
        return nullptr;
    if (!pEntry->maChildren.empty())
        return pEntry->maChildren.front().get();
    // Up until a parent has a next sibling.
    for (QvLBoxEntry* p = pEntry; p;)
    {
        const QvLBoxEntry* pParent = p->mpParent ? p->mpParent : &maRoot;
        const auto& rSiblings = pParent->maChildren;
        auto it = std::find_if(rSiblings.begin(), rSiblings.end(),
                               [&](const auto& q) { return q.get() == p; });
        if (it != rSiblings.end() && it + 1 != rSiblings.end())
            return (it + 1)->get();
        p = p->mpParent;
    }
    return nullptr;
}

QvLBoxEntry* QvTreeListBox::GetEntry(QvLBoxEntry* pParent, sal_uInt32 nPos) const
{
    const QvLBoxEntry* pUnder = pParent ? pParent : &maRoot;
    return nPos < pUnder->maChildren.size() ? pUnder->maChildren[nPos].get() : nullptr;
}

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

void QvTreeListBox::RequestingChilds(QvLBoxEntry*) {}

bool QvTreeListBox::Expand(QvLBoxEntry* pEntry)
{
    if (!pEntry || pEntry->mbExpanded)
        return false;
    if (pEntry->maChildren.empty() && pEntry->mbChildrenOnDemand)
        RequestingChilds(pEntry);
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
    for (QvLBoxEntry* p = pSel ? pSel->mpParent : nullptr; p; p = p->mpParent)
        if (p == pEntry)
        {
            Select(pEntry);
            break;
        }
    Invalidate();
    return true;
}

void QvTreeListBox::Select(QvLBoxEntry* pEntry, bool bSelect)
{
    if (!pEntry)
        return;
    if (bSelect)
        for (QvLBoxEntry* p = First(); p; p = Next(p))
            p->mbSelected = false;
    pEntry->mbSelected = bSelect;
    Invalidate();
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
    CallEventListeners(VCLEVENT_LISTBOX_SELECT);
    if (Window::IsAlive(this))
        maSelectHdl.Call(this);
}

bool QvTreeListBox::DoubleClickHdl()
{
    return maDoubleClickHdl.Call(this) != 0;
}

void QvTreeListBox::ImplSelectByUser(QvLBoxEntry* pEntry)
{
    if (!pEntry || pEntry->mbSelected)
        return;
    Select(pEntry);
    SelectHdl();
}

void QvTreeListBox::KeyInput(const KeyEvent& rKEvt)
{
    const KeyCode& rCode = rKEvt.GetKeyCode();
    std::vector<QvLBoxEntry*> aVisible = GetVisibleEntries();
    QvLBoxEntry* pCur = FirstSelected();
    auto it = std::find(aVisible.begin(), aVisible.end(), pCur);
    if (rCode.GetModifier() || aVisible.empty())
        return Control::KeyInput(rKEvt);
    switch (rCode.GetCode())
    {
    case KEY_DOWN:
        if (it == aVisible.end())
            return ImplSelectByUser(aVisible.front());
        if (it + 1 != aVisible.end())
            ImplSelectByUser(*(it + 1));
        return;
    case KEY_UP:
        if (it == aVisible.end())
            return ImplSelectByUser(aVisible.front());
        if (it != aVisible.begin())
            ImplSelectByUser(*(it - 1));
        return;
    case KEY_RIGHT:
        if (pCur)
            Expand(pCur);
        return;
    case KEY_LEFT:
        if (pCur && !Collapse(pCur) && pCur->mpParent)
            ImplSelectByUser(pCur->mpParent);
        return;
    case KEY_RETURN:
        if (pCur)
            DoubleClickHdl();
        return;
    default:
        return Control::KeyInput(rKEvt);
    }
}

void QvTreeListBox::MouseButtonDown(const MouseEvent& rMEvt)
{
    GrabFocus();
    if (!Window::IsAlive(this))
        return;
    long nLine = rMEvt.GetPosPixel().Y() / ImplLineHeight();
    QvLBoxEntry* pEntry = nLine >= 0 ? GetEntryAtPos(sal_uInt32(nLine)) : nullptr;
    if (!pEntry)
        return;
    ImplSelectByUser(pEntry);
    if (rMEvt.GetClicks() == 2 && Window::IsAlive(this) && !DoubleClickHdl())
    {
        // Not taken by the handler: a double click toggles the entry.
        if (pEntry->mbExpanded)
            Collapse(pEntry);
        else
            Expand(pEntry);
    }
}

void QvTreeListBox::Paint(const Rectangle&)
{
    Rectangle aRect(Point(), GetSizePixel());
    ImplDrawField(aRect);
    long nLine = ImplLineHeight();
    long nY = 0;
    for (QvLBoxEntry* p : GetVisibleEntries())
    {
        long nDepth = 0;
        for (QvLBoxEntry* q = p->mpParent; q; q = q->mpParent)
            ++nDepth;
        Rectangle aLine(Point(4 + 12 * nDepth, nY), Size(aRect.GetWidth(), nLine));
        if (p->mbSelected)
        {
            SetLineColor();
            SetFillColor(Color(guikit::look::HIGHLIGHT));
            DrawRect(aLine);
        }
        ImplDrawText(aLine, p->maText, TEXT_DRAW_LEFT | TEXT_DRAW_VCENTER);
        nY += nLine;
        if (nY > aRect.GetHeight())
            break;
    }
}
