// Rewrites of conditions: negations moved inwards, the disjunctive normal form, absorption and
// brackets that change nothing.
#include <dbcommon/sqlnode.hxx>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace connectivity
{

namespace
{
using R = OSQLParseNode;
using NodePtr = std::unique_ptr<OSQLParseNode>;

bool isOr(const OSQLParseNode* p)
{
    return SQL_ISRULE(p, search_condition);
}
bool isAnd(const OSQLParseNode* p)
{
    return SQL_ISRULE(p, boolean_term);
}
bool isBracket(const OSQLParseNode* p)
{
    return SQL_ISRULE(p, boolean_primary);
}

NodePtr keywordNode(SQLTokenID eToken)
{
    return std::make_unique<OSQLParseNode>(
        OUString::createFromAscii(OSQLParseNode::getKeywordText(eToken)), SQL_NODE_KEYWORD, eToken);
}

// The node takes the place of rpNode (in its parent, if it has one); rpNode is deleted.
// pNew must not be part of rpNode any more.
void substitute(OSQLParseNode*& rpNode, OSQLParseNode* pNew)
{
    if (OSQLParseNode* pParent = rpNode->getParent())
        pParent->replace(rpNode, pNew);
    delete rpNode;
    rpNode = pNew;
}

// The child at the position, taken out of its node.
NodePtr take(OSQLParseNode* pNode, size_t nPos)
{
    return NodePtr(pNode->removeAt(nPos));
}

NodePtr bracketed(NodePtr pInner)
{
    NodePtr p = std::make_unique<OSQLParseNode>(R::boolean_primary);
    p->append(new OSQLParseNode(u"(", SQL_NODE_PUNCTUATION));
    p->append(pInner.release());
    p->append(new OSQLParseNode(u")", SQL_NODE_PUNCTUATION));
    return p;
}

// "left AND right" or "left OR right"; an OR under an AND is bracketed.
NodePtr joined(NodePtr pLeft, bool bAnd, NodePtr pRight)
{
    if (bAnd)
    {
        if (isOr(pLeft.get()))
            pLeft = bracketed(std::move(pLeft));
        if (isOr(pRight.get()))
            pRight = bracketed(std::move(pRight));
    }
    NodePtr p = std::make_unique<OSQLParseNode>(bAnd ? R::boolean_term : R::search_condition);
    p->append(pLeft.release());
    p->append(keywordNode(bAnd ? SQL_TOKEN_AND : SQL_TOKEN_OR).release());
    p->append(pRight.release());
    return p;
}

// The comparison operator of the negated comparison.
void negateOperator(OSQLParseNode& rOp)
{
    static const struct
    {
        SQLNodeType eFrom;
        SQLNodeType eTo;
        const char16_t* pText;
    } s_aOps[] = {
        {SQL_NODE_EQUAL, SQL_NODE_NOTEQUAL, u"<>"}, {SQL_NODE_NOTEQUAL, SQL_NODE_EQUAL, u"="},
        {SQL_NODE_LESS, SQL_NODE_GREATEQ, u">="},   {SQL_NODE_GREATEQ, SQL_NODE_LESS, u"<"},
        {SQL_NODE_GREAT, SQL_NODE_LESSEQ, u"<="},   {SQL_NODE_LESSEQ, SQL_NODE_GREAT, u">"}};
    for (const auto& rOpPair : s_aOps)
        if (rOp.getNodeType() == rOpPair.eFrom)
        {
            OSQLParseNode aNew(OUString(rOpPair.pText), rOpPair.eTo);
            OSQLParseNode* pParent = rOp.getParent();
            for (size_t i = 0; pParent && i < pParent->count(); ++i)
                if (pParent->getChild(i) == &rOp)
                {
                    delete pParent->replaceAt(i, new OSQLParseNode(aNew));
                    return;
                }
        }
}

// A NOT of the predicate's own (LIKE, BETWEEN, IN, IS NULL) toggled at the position; an empty
// sql_not rule stands for none where the predicate keeps the position.
void toggleNot(OSQLParseNode& rPredicate, size_t nPos, bool bKeepsPosition)
{
    OSQLParseNode* pAt = rPredicate.getChild(nPos);
    if (SQL_ISTOKEN(pAt, NOT))
    {
        if (bKeepsPosition)
            delete rPredicate.replaceAt(nPos, new OSQLParseNode(R::sql_not));
        else
            delete rPredicate.removeAt(nPos);
        return;
    }
    if (bKeepsPosition)
        delete rPredicate.replaceAt(nPos, keywordNode(SQL_TOKEN_NOT).release());
    else
        rPredicate.insert(nPos, keywordNode(SQL_TOKEN_NOT).release());
}

// Runs the rewrite on each operand of an AND, an OR or a bracket, children first.
void eachOperand(OSQLParseNode* pNode, const std::function<void(OSQLParseNode*&)>& rRewrite)
{
    if (isOr(pNode) || isAnd(pNode))
        for (size_t nPos : {size_t(0), size_t(2)})
        {
            OSQLParseNode* pChild = pNode->getChild(nPos);
            rRewrite(pChild);
        }
    else if (isBracket(pNode))
    {
        OSQLParseNode* pChild = pNode->getChild(1);
        rRewrite(pChild);
    }
}

// The operands of a chain of the same connective, left to right.
void collect(const OSQLParseNode* pNode, bool bAnd, std::vector<const OSQLParseNode*>& rOut)
{
    if (bAnd ? isAnd(pNode) : isOr(pNode))
    {
        collect(pNode->getChild(0), bAnd, rOut);
        collect(pNode->getChild(2), bAnd, rOut);
    }
    else
        rOut.push_back(pNode);
}

// The node without brackets around it, for comparing parts.
const OSQLParseNode* unbracketed(const OSQLParseNode* p)
{
    while (isBracket(p))
        p = p->getChild(1);
    return p;
}

// Alternatives that all test one column ("a = 1 OR a > 4"): the normal form keeps them as one
// term, a condition on that column.
bool sameColumnAlternatives(const OSQLParseNode* p)
{
    p = unbracketed(p);
    if (!isOr(p))
        return false;
    std::vector<const OSQLParseNode*> aParts;
    collect(p, false, aParts);
    const OSQLParseNode* pFirst = nullptr;
    for (const OSQLParseNode* pPart : aParts)
    {
        pPart = unbracketed(pPart);
        if (isOr(pPart) || isAnd(pPart) || pPart->count() == 0)
            return false;
        const OSQLParseNode* pColumn = pPart->getChild(0);
        if (!SQL_ISRULE(pColumn, column_ref) || (pFirst && !(*pFirst == *pColumn)))
            return false;
        pFirst = pColumn;
    }
    return pFirst != nullptr;
}

// How many alternatives the normal form of the condition has, counted up to a bound.
size_t alternativeCount(const OSQLParseNode* p, size_t nBound)
{
    if (sameColumnAlternatives(p))
        return 1;
    p = unbracketed(p);
    if (isOr(p))
        return std::min(nBound + 1, alternativeCount(p->getChild(0), nBound) +
                                        alternativeCount(p->getChild(2), nBound));
    if (isAnd(p))
        return std::min(nBound + 1, alternativeCount(p->getChild(0), nBound) *
                                        alternativeCount(p->getChild(2), nBound));
    return 1;
}

bool containsOperand(const OSQLParseNode* pChain, bool bAnd, const OSQLParseNode* pPart)
{
    std::vector<const OSQLParseNode*> aParts;
    collect(unbracketed(pChain), bAnd, aParts);
    for (const OSQLParseNode* p : aParts)
        if (*unbracketed(p) == *unbracketed(pPart))
            return true;
    return false;
}
} // namespace

void OSQLParseNode::negateSearchCondition(OSQLParseNode*& rpCondition, bool bNegate)
{
    OSQLParseNode* p = rpCondition;
    if (!p)
        return;
    if (isOr(p) || isAnd(p))
    {
        const bool bAnd = isAnd(p);
        OSQLParseNode* pLeft = p->getChild(0);
        OSQLParseNode* pRight = p->getChild(2);
        negateSearchCondition(pLeft, bNegate);
        negateSearchCondition(pRight, bNegate);
        if (!bNegate)
            return;
        // De Morgan: the connective turns.
        NodePtr pNewRight = take(p, 2);
        NodePtr pNewLeft = take(p, 0);
        substitute(rpCondition, joined(std::move(pNewLeft), !bAnd, std::move(pNewRight)).release());
        return;
    }
    if (SQL_ISRULE(p, boolean_factor))
    {
        // NOT x: x negated the other way, the NOT gone.
        NodePtr pOperand = take(p, 1);
        OSQLParseNode* pInner = pOperand.release();
        substitute(rpCondition, pInner);
        negateSearchCondition(rpCondition, !bNegate);
        return;
    }
    if (isBracket(p))
    {
        OSQLParseNode* pInner = p->getChild(1);
        negateSearchCondition(pInner, bNegate);
        // A bracketed AND negated is an OR: under an AND it keeps its brackets.
        return;
    }
    if (!bNegate)
        return;
    if (SQL_ISRULE(p, comparison_predicate))
        negateOperator(*p->getChild(1));
    else if (SQL_ISRULE(p, like_predicate))
        toggleNot(*p, 1, false);
    else if (SQL_ISRULE(p, between_predicate) || SQL_ISRULE(p, in_predicate))
        toggleNot(*p, 1, true);
    else if (SQL_ISRULE(p, test_for_null))
        toggleNot(*p, 2, false);
    else
    {
        // What has no negated form of its own keeps a NOT before it.
        OSQLParseNode* pParent = p->getParent();
        NodePtr pNot = std::make_unique<OSQLParseNode>(R::boolean_factor);
        pNot->append(keywordNode(SQL_TOKEN_NOT).release());
        if (pParent)
        {
            for (size_t i = 0; i < pParent->count(); ++i)
                if (pParent->getChild(i) == p)
                {
                    pParent->removeAt(i);
                    pNot->append(p);
                    pParent->insert(i, pNot.get());
                    break;
                }
        }
        else
            pNot->append(p);
        rpCondition = pNot.release();
    }
}

void OSQLParseNode::disjunctiveNormalForm(OSQLParseNode*& rpCondition)
{
    if (!rpCondition)
        return;
    negateSearchCondition(rpCondition);
    compress(rpCondition);
    // Multiplied out, some conditions grow beyond any use: those stay as they are.
    if (alternativeCount(rpCondition, MAX_ALTERNATIVES) > MAX_ALTERNATIVES)
        return;
    OSQLParseNode* p = rpCondition;
    eachOperand(p, [](OSQLParseNode*& rpChild) { disjunctiveNormalForm(rpChild); });
    p = rpCondition;
    if (!isAnd(p))
        return;
    // (a OR b) AND c  ->  (a AND c) OR (b AND c); likewise on the right.
    for (size_t nSide : {size_t(0), size_t(2)})
    {
        const OSQLParseNode* pSide = unbracketed(p->getChild(nSide));
        if (!isOr(pSide) || sameColumnAlternatives(pSide))
            continue;
        const OSQLParseNode* pOther = p->getChild(2 - nSide);
        NodePtr pFirst(new OSQLParseNode(*pSide->getChild(0)));
        NodePtr pSecond(new OSQLParseNode(*pSide->getChild(2)));
        NodePtr pOtherCopy(new OSQLParseNode(*pOther));
        NodePtr pLeftAnd = nSide == 0 ? joined(std::move(pFirst), true, std::move(pOtherCopy))
                                      : joined(std::move(pOtherCopy), true, std::move(pFirst));
        NodePtr pOtherAgain(new OSQLParseNode(*pOther));
        NodePtr pRightAnd = nSide == 0 ? joined(std::move(pSecond), true, std::move(pOtherAgain))
                                       : joined(std::move(pOtherAgain), true, std::move(pSecond));
        substitute(rpCondition, joined(std::move(pLeftAnd), false, std::move(pRightAnd)).release());
        // The new ANDs may hold ORs still.
        disjunctiveNormalForm(rpCondition);
        return;
    }
}

void OSQLParseNode::absorptions(OSQLParseNode*& rpCondition)
{
    if (!rpCondition)
        return;
    eachOperand(rpCondition, [](OSQLParseNode*& rpChild) { absorptions(rpChild); });
    OSQLParseNode* p = rpCondition;
    if (!isAnd(p) && !isOr(p))
        return;
    const bool bAnd = isAnd(p);
    // a AND (a OR b): the OR goes, a stays; a OR (a AND b) likewise.
    for (size_t nSide : {size_t(0), size_t(2)})
    {
        const OSQLParseNode* pPart = p->getChild(nSide);
        const OSQLParseNode* pOther = p->getChild(2 - nSide);
        if (containsOperand(pOther, !bAnd, pPart) && !(*unbracketed(pOther) == *unbracketed(pPart)))
        {
            NodePtr pKept = take(p, nSide);
            substitute(rpCondition, pKept.release());
            return;
        }
    }
}

void OSQLParseNode::compress(OSQLParseNode*& rpCondition)
{
    if (!rpCondition)
        return;
    eachOperand(rpCondition, [](OSQLParseNode*& rpChild) { compress(rpChild); });
    OSQLParseNode* p = rpCondition;
    if (isBracket(p))
    {
        OSQLParseNode* pInner = p->getChild(1);
        OSQLParseNode* pParent = p->getParent();
        // Brackets are needed only around an OR under an AND (or under a NOT).
        const bool bNeeded = (isOr(pInner) || isAnd(pInner)) && pParent &&
                             (isAnd(pParent) || SQL_ISRULE(pParent, boolean_factor)) &&
                             !(isAnd(pInner) && isAnd(pParent));
        if (bNeeded)
            return;
        NodePtr pTaken = take(p, 1);
        substitute(rpCondition, pTaken.release());
        return;
    }
    if (!isAnd(p) && !isOr(p))
        return;
    // A part that stands already to its left goes.
    const bool bAnd = isAnd(p);
    if (containsOperand(p->getChild(0), bAnd, p->getChild(2)))
    {
        NodePtr pKept = take(p, 0);
        substitute(rpCondition, pKept.release());
    }
}

} // namespace connectivity
