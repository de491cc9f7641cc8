#include <node.hxx>

QmNode::QmNode(QmNodeKind eKind, const QmFormulaToken& rToken) : maToken(rToken), meKind(eKind) {}

QmNode::~QmNode() = default;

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

void QmNode::SetPhantom(bool bOn)
{
    if (!(mnFlags & QmNodeFlag::Visible))
        mbPhantom = bOn;
    for (sal_uInt16 i = 0; i < ChildCount(); ++i)
        if (QmNode* p = ChildAt(i))
            p->SetPhantom(bOn);
}

void QmNode::AddFontAttribute(sal_uInt16 nAttrib)
{
    const sal_uInt16 nFlag = nAttrib == QmAttrib::Bold ? QmNodeFlag::Bold : QmNodeFlag::Italic;
    if (!(mnFlags & nFlag))
        mnAttributes |= nAttrib;
    for (sal_uInt16 i = 0; i < ChildCount(); ++i)
        if (QmNode* p = ChildAt(i))
            p->AddFontAttribute(nAttrib);
}

void QmNode::ClearFontAttribute(sal_uInt16 nAttrib)
{
    const sal_uInt16 nFlag = nAttrib == QmAttrib::Bold ? QmNodeFlag::Bold : QmNodeFlag::Italic;
    if (!(mnFlags & nFlag))
        mnAttributes &= ~nAttrib;
    for (sal_uInt16 i = 0; i < ChildCount(); ++i)
        if (QmNode* p = ChildAt(i))
            p->ClearFontAttribute(nAttrib);
}

void QmNode::SetHorizontalAlignment(QmRectHorAlign eAlign, bool bWholeSubtree)
{
    if (!(mnFlags & QmNodeFlag::HorAlign))
        meHorAlign = eAlign;
    if (bWholeSubtree)
        for (sal_uInt16 i = 0; i < ChildCount(); ++i)
            if (QmNode* p = ChildAt(i))
                p->SetHorizontalAlignment(eAlign, true);
}

const QmNode* QmNode::FindNodeAtPosition(sal_uInt16 nRow, sal_uInt16 nCol) const
{
    if (IsVisibleNode() && maToken.row == nRow && maToken.column <= nCol &&
        sal_Int32(nCol) < sal_Int32(maToken.column) + maToken.text.getLength())
        return this;
    for (sal_uInt16 i = 0; i < ChildCount(); ++i)
        if (const QmNode* p = ChildAt(i))
            if (const QmNode* pFound = p->FindNodeAtPosition(nRow, nCol))
                return pFound;
    return nullptr;
}

const QmNode* QmNode::FindNearestNode(const QmPoint& rPoint) const
{
    if (IsVisibleNode())
        return this;
    const QmNode* pBest = nullptr;
    sal_Int32 nBest = SAL_MAX_INT32;
    for (sal_uInt16 i = 0; i < ChildCount(); ++i)
    {
        const QmNode* pChild = ChildAt(i);
        if (!pChild)
            continue;
        const QmNode* pAnswer = pChild->FindNearestNode(rPoint);
        if (!pAnswer)
            continue;
        const sal_Int32 nDist = pAnswer->OrientedDistance(rPoint);
        if (nDist < nBest)
        {
            if (nDist < 0 && pAnswer->IsInside(rPoint))
                return pAnswer;
            nBest = nDist;
            pBest = pAnswer;
        }
    }
    return pBest;
}

const QmNode* QmNode::FindNodeByAccessibleIndex(sal_Int32 nIndex) const
{
    if (mnAccIndex >= 0)
    {
        rtl::OUStringBuffer aText;
        AppendAccessibleText(aText);
        if (nIndex >= mnAccIndex && nIndex < mnAccIndex + aText.getLength())
            return this;
    }
    for (sal_uInt16 i = 0; i < ChildCount(); ++i)
        if (const QmNode* p = ChildAt(i))
            if (const QmNode* pFound = p->FindNodeByAccessibleIndex(nIndex))
                return pFound;
    return nullptr;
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
    MoveRect(dx, dy);
    for (QmNodePtr& p : maChildren)
        if (p)
            p->MoveBy(dx, dy);
}

void QmStructureNode::SetChildren(QmNodePtr pFirst, QmNodePtr pSecond, QmNodePtr pThird)
{
    if (pFirst)
        SetChild(0, std::move(pFirst));
    if (pSecond)
        SetChild(1, std::move(pSecond));
    if (pThird)
        SetChild(2, std::move(pThird));
}

void QmStructureNode::SetChild(sal_uInt16 n, QmNodePtr p)
{
    if (n >= maChildren.size())
        maChildren.resize(n + 1);
    maChildren[n] = std::move(p);
}

QmNodePtr QmStructureNode::TakeChild(sal_uInt16 n)
{
    return n < maChildren.size() ? std::move(maChildren[n]) : nullptr;
}

void QmStructureNode::AppendAccessibleText(rtl::OUStringBuffer& rText) const
{
    for (const QmNodePtr& p : maChildren)
    {
        if (!p)
            continue;
        if (p->IsVisibleNode())
            p->SetAccessibleIndex(rText.getLength());
        p->AppendAccessibleText(rText);
    }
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
    maText = rtl::OUString(sal_Unicode(0x00BF));
}

QmNode* QmOperNode::OperatorSymbol() const
{
    QmNode* p = ChildAt(0);
    if (p && p->GetType() == QmNodeKind::SubSup)
        return p->ChildAt(0);
    return p;
}
