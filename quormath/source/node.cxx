// The formula node base: copying subtrees iteratively, moving, accessible text and phantom state.
#include <node.hxx>

QmNode::QmNode(QmNodeKind eKind, const QmFormulaToken& rToken) : maToken(rToken), meKind(eKind) {}

QmNode::~QmNode() = default;

namespace
{
// Fills the empty child slots of the copies in rPending with copies of the originals'
// children, and so on down the tree.
void copyChildren(std::vector<std::pair<const QmNode*, QmNode*>>& rPending)
{
    while (!rPending.empty())
    {
        // The pair is copied, not bound by reference: the emplace_back below can reallocate the
        // vector and would leave a reference dangling.
        const auto [pFrom, pTo] = rPending.back();
        rPending.pop_back();
        // Visible nodes count as leaves here. The cast below rests on every other node being a
        // QmStructureNode, and on the copy having the original's class.
        if (pFrom->IsVisibleNode())
            continue;
        auto& rTo = static_cast<QmStructureNode&>(*pTo);
        for (sal_uInt16 i = 0; i < pFrom->ChildCount(); ++i)
            if (const QmNode* pChild = pFrom->ChildAt(i))
            {
                // The slot takes ownership of the clone, so the next line asks rTo for the raw
                // pointer. Null children are skipped and their slots keep their positions: with
                // children a, null, b, slots 0 and 2 are filled and slot 1 stays empty.
                rTo.SetChild(i, pChild->CloneNode());
                rPending.emplace_back(pChild, rTo.ChildAt(i));
            }
    }
}
} // namespace

QmNodePtr QmNode::Clone() const
{
    // Only this node is cloned here; copyChildren then fills in the levels below from an explicit
    // list, so the depth of the tree costs no call stack.
    QmNodePtr pCopy = CloneNode();
    std::vector<std::pair<const QmNode*, QmNode*>> aPending{{this, pCopy.get()}};
    copyChildren(aPending);
    return pCopy;
}

// Takes over what the node carries itself. Its kind and its children are not touched, so the
// children are left to AssignFrom.
void QmNode::AssignNodeFields(const QmNode& r)
{
    // The cast selects the assignment of the rectangle base alone.
    static_cast<QmRect&>(*this) = r;
    maFace = r.maFace;
    maToken = r.maToken;
    meScaleMode = r.meScaleMode;
    meHorAlign = r.meHorAlign;
    mnFlags = r.mnFlags;
    mnAttributes = r.mnAttributes;
    mbPhantom = r.mbPhantom;
    mnAccIndex = r.mnAccIndex;
}

void QmStructureNode::AssignFrom(const QmStructureNode& r)
{
    if (&r == this)
        return;
    // Copy first: r may lie below this node, inside the children about to be replaced.
    QmNodeArray aCopies(r.maChildren.size());
    std::vector<std::pair<const QmNode*, QmNode*>> aPending;
    for (size_t i = 0; i < r.maChildren.size(); ++i)
        if (r.maChildren[i])
        {
            aCopies[i] = r.maChildren[i]->CloneNode();
            aPending.emplace_back(r.maChildren[i].get(), aCopies[i].get());
        }
    copyChildren(aPending);
    // The fields must be read before the children are replaced: the next line destroys the old
    // children, and r may be one of them or lie below one.
    AssignNodeFields(r);
    maChildren = std::move(aCopies);
}

// Follows slot 0 downwards and stops at a node that has no children or an empty slot 0. A Table,
// BinVer or Matrix met on the way is returned whole. That test looks at children only, so a call
// on a Matrix itself does go into its first cell.
QmNode* QmNode::LeftmostLeaf()
{
    QmNode* p = this;
    // Iterative, so that a deep tree costs no stack.
    for (;;)
    {
        if (p->ChildCount() == 0 || !p->ChildAt(0))
            return p;
        QmNode* pChild = p->ChildAt(0);
        if (pChild->meKind == QmNodeKind::Table || pChild->meKind == QmNodeKind::BinVer ||
            pChild->meKind == QmNodeKind::Matrix)
            return pChild;
        p = pChild;
    }
}

void QmNode::MoveBy(sal_Int32 dx, sal_Int32 dy)
{
    if (dx != 0 || dy != 0)
        MoveRect(dx, dy);
}

void QmNode::AppendAccessibleText(rtl::OUStringBuffer&) const {}

// Nodes whose mnFlags carry the Visible bit keep their own phantom state, while the others in the
// subtree take bOn. The bit is tested on each node for itself, not through IsVisibleNode().
void QmNode::SetPhantom(bool bOn)
{
    QmVisitSubtree(this,
                   [bOn](QmNode& r)
                   {
                       if (!(r.mnFlags & QmNodeFlag::Visible))
                           r.mbPhantom = bOn;
                   });
}

void QmNode::AddFontAttribute(sal_uInt16 nAttrib)
{
    // Any value other than exactly Bold is checked against the Italic flag, so pass one attribute
    // per call.
    const sal_uInt16 nFlag = nAttrib == QmAttrib::Bold ? QmNodeFlag::Bold : QmNodeFlag::Italic;
    QmVisitSubtree(this,
                   [&](QmNode& r)
                   {
                       if (!(r.mnFlags & nFlag))
                           r.mnAttributes |= nAttrib;
                   });
}

void QmNode::ClearFontAttribute(sal_uInt16 nAttrib)
{
    const sal_uInt16 nFlag = nAttrib == QmAttrib::Bold ? QmNodeFlag::Bold : QmNodeFlag::Italic;
    QmVisitSubtree(this,
                   [&](QmNode& r)
                   {
                       // The complement is computed as int, and the cast brings it back to 16
                       // bits: for an attribute of 0x0002 the mask is 0xFFFD, which clears that
                       // bit and keeps the others.
                       if (!(r.mnFlags & nFlag))
                           r.mnAttributes &= sal_uInt16(~nAttrib);
                   });
}

void QmNode::SetHorizontalAlignment(QmRectHorAlign eAlign, bool bWholeSubtree)
{
    auto set = [eAlign](QmNode& r)
    {
        // A node with the HorAlign flag keeps its alignment, even when it is the node the call was
        // made on.
        if (!(r.mnFlags & QmNodeFlag::HorAlign))
            r.meHorAlign = eAlign;
    };
    if (bWholeSubtree)
        QmVisitSubtree(this, set);
    else
        set(*this);
}

const QmNode* QmNode::FindNodeAtPosition(sal_uInt16 nRow, sal_uInt16 nCol) const
{
    return QmFindInSubtree(this,
                           [&](const QmNode& r)
                           {
                               // The columns form a half-open range: a token at column 5 with
                               // three characters matches 5, 6 and 7, but not 8. A token with
                               // empty text matches no column.
                               return r.IsVisibleNode() && r.maToken.row == nRow &&
                                      r.maToken.column <= nCol &&
                                      sal_Int32(nCol) <
                                          sal_Int32(r.maToken.column) + r.maToken.text.getLength();
                           });
}

const QmNode* QmNode::FindNearestNode(const QmPoint& rPoint) const
{
    // Each inner node answers with the nearest of its children's answers, or at once with one
    // that contains the point; an explicit stack of the inner nodes still being looked at.
    struct Frame
    {
        // nNext is the next child to look at, pBest the nearest leaf found so far below pNode, and
        // nBest that leaf's distance.
        const QmNode* pNode;
        sal_uInt16 nNext;
        const QmNode* pBest;
        sal_Int32 nBest;
    };
    if (IsVisibleNode())
        return this;
    std::vector<Frame> aStack{{this, 0, nullptr, SAL_MAX_INT32}};
    const QmNode* pAnswer = nullptr;
    bool bHaveAnswer = false;
    for (;;)
    {
        // The reference is taken anew in each pass, because the push_back at the end of the loop
        // can move the frames.
        Frame& f = aStack.back();
        if (bHaveAnswer)
        {
            bHaveAnswer = false;
            if (pAnswer)
            {
                // The distance is that of the answering leaf, not of the inner node it was found
                // through. The comparison is strict, so the earlier child wins a tie: with
                // distances 40, 12 and 12 the second child is kept.
                const sal_Int32 nDist = pAnswer->OrientedDistance(rPoint);
                if (nDist < f.nBest)
                {
                    if (nDist < 0 && pAnswer->IsInside(rPoint))
                        f.nNext = f.pNode->ChildCount(); // found: this frame answers it
                    f.nBest = nDist;
                    f.pBest = pAnswer;
                }
            }
        }
        if (f.nNext >= f.pNode->ChildCount())
        {
            // An inner node without any leaf below it hands up null, which the parent frame passes
            // over.
            pAnswer = f.pBest;
            aStack.pop_back();
            if (aStack.empty())
                return pAnswer;
            bHaveAnswer = true;
            continue;
        }
        const QmNode* pChild = f.pNode->ChildAt(f.nNext++);
        if (!pChild)
            continue;
        if (pChild->IsVisibleNode())
        {
            // A leaf is its own answer. It goes through the same comparison as a subtree's answer,
            // in the next pass and against this same frame.
            pAnswer = pChild;
            bHaveAnswer = true;
            continue;
        }
        aStack.push_back({pChild, 0, nullptr, SAL_MAX_INT32});
    }
}

const QmNode* QmNode::FindNodeByAccessibleIndex(sal_Int32 nIndex) const
{
    return QmFindInSubtree(this,
                           [nIndex](const QmNode& r)
                           {
                               // The indexes are those recorded by an earlier AppendAccessibleText
                               // on the tree; a negative one means the node has none. A node with
                               // index 4 and a text of three characters answers to 4, 5 and 6.
                               if (r.mnAccIndex < 0)
                                   return false;
                               rtl::OUStringBuffer aText;
                               r.AppendAccessibleText(aText);
                               return nIndex >= r.mnAccIndex &&
                                      nIndex < r.mnAccIndex + aText.getLength();
                           });
}

// ---- structure nodes ---------------------------------------------------------------------

QmStructureNode::QmStructureNode(QmNodeKind eKind, const QmFormulaToken& rToken, size_t nSlots)
    : QmNode(eKind, rToken), maChildren(nSlots)
{
}

QmStructureNode::~QmStructureNode()
{
    // Dismantle iteratively: a degenerate tree may be deeper than the stack allows to recurse.
    std::vector<QmNodePtr> aPending;
    for (QmNodePtr& p : maChildren)
        if (p)
            aPending.push_back(std::move(p));
    while (!aPending.empty())
    {
        QmNodePtr p = std::move(aPending.back());
        aPending.pop_back();
        // The children are moved out before p goes out of scope, so p's own destructor finds only
        // empty slots and does not recurse.
        if (!p->IsVisibleNode())
            for (QmNodePtr& pChild : static_cast<QmStructureNode*>(p.get())->maChildren)
                if (pChild)
                    aPending.push_back(std::move(pChild));
    }
}

void QmStructureNode::MoveBy(sal_Int32 dx, sal_Int32 dy)
{
    if (dx == 0 && dy == 0)
        return;
    // Inner nodes move their rectangle only; leaves may move more (their own MoveBy).
    QmFindInSubtree(static_cast<QmNode*>(this),
                    [&](QmNode& r)
                    {
                        // An inner node gets MoveRect because its MoveBy would walk its subtree
                        // again and shift everything below it twice.
                        if (r.IsVisibleNode())
                            r.MoveBy(dx, dy);
                        else
                            r.MoveRect(dx, dy);
                        // Returning false means "not found", which keeps the search going through
                        // the whole subtree.
                        return false;
                    });
}

void QmStructureNode::SetChildren(QmNodePtr pFirst, QmNodePtr pSecond, QmNodePtr pThird)
{
    // A null argument leaves its slot as it was; it does not clear it.
    if (pFirst)
        SetChild(0, std::move(pFirst));
    if (pSecond)
        SetChild(1, std::move(pSecond));
    if (pThird)
        SetChild(2, std::move(pThird));
}

void QmStructureNode::SetChild(sal_uInt16 n, QmNodePtr p)
{
    // Setting slot 4 of a node with two slots grows it to five, with slots 2 and 3 empty. A child
    // already in the slot is destroyed.
    if (n >= maChildren.size())
        maChildren.resize(n + 1);
    maChildren[n] = std::move(p);
}

QmNodePtr QmStructureNode::TakeChild(sal_uInt16 n)
{
    // The slot remains, now empty, so ChildCount() and the positions of the other children do not
    // change.
    return n < maChildren.size() ? std::move(maChildren[n]) : nullptr;
}

void QmStructureNode::AppendAccessibleText(rtl::OUStringBuffer& rText) const
{
    // The leaves' texts in order; inner nodes add nothing of their own.
    for (sal_uInt16 i = 0; i < ChildCount(); ++i)
        if (const QmNode* pChild = ChildAt(i))
            QmFindInSubtree(pChild,
                            [&](const QmNode& r)
                            {
                                if (r.IsVisibleNode())
                                {
                                    // The index is the buffer's length before the leaf adds its
                                    // text: after "ab" the next leaf gets 2.
                                    // FindNodeByAccessibleIndex relies on it, so the cast writes
                                    // it although the method is const.
                                    const_cast<QmNode&>(r).SetAccessibleIndex(rText.getLength());
                                    r.AppendAccessibleText(rText);
                                }
                                return false;
                            });
}

void QmGraphicNode::AppendAccessibleText(rtl::OUStringBuffer& rText) const
{
    rText.append(maToken.text);
}

void QmTextNode::AppendAccessibleText(rtl::OUStringBuffer& rText) const
{
    rText.append(maText);
}

// ---- leaves ------------------------------------------------------------------------------

void QmBlankNode::AddBlank(const QmFormulaToken& rToken)
{
    // One Blank counts as much as four SmallBlank tokens; other tokens leave the count alone.
    if (rToken.kind == QmTokenKind::Blank)
        mnCount = sal_uInt16(mnCount + 4);
    else if (rToken.kind == QmTokenKind::SmallBlank)
        mnCount = sal_uInt16(mnCount + 1);
}

QmMathSymbolNode::QmMathSymbolNode(QmNodeKind e, const QmFormulaToken& r) : QmSpecialNode(e, r)
{
    if (r.character != 0)
        maText = rtl::OUString(r.character);
}

QmErrorNode::QmErrorNode(const QmFormulaToken& r) : QmMathSymbolNode(QmNodeKind::Error, r)
{
    // Replaces whatever text the base constructor took from the token's character.
    maText = rtl::OUString(sal_Unicode(0x00BF));
}

QmNode* QmOperNode::OperatorSymbol() const
{
    // An operator with limits has a SubSup in slot 0, and the symbol is that node's own first
    // child. The result is null when the slot is empty.
    QmNode* p = ChildAt(0);
    if (p && p->GetType() == QmNodeKind::SubSup)
        return p->ChildAt(0);
    return p;
}
