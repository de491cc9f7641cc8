// Parse tree nodes: structure, comparison, small rewrites and printing.
#include <dbcommon/sqlnode.hxx>
#include <cppo/exception.hxx>
#include <dbcommon/sqlparse.hxx>

#include "sqlkeywords.hxx"

#include <com/tav/quor/orv/Exception.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/qdbc/XDatabaseMetaData.hxx>
#include <rtl/ustrbuf.hxx>

#include <algorithm>

namespace connectivity
{

using ::rtl::OUStringBuffer;

// Builds, edits, compares and prints the parse tree. A node owns its children through raw pointers
// and each child points back to its parent; the editing methods keep both links in step and hand a
// detached node to the caller, who then owns it. Printing takes two steps: Printer walks the tree
// and collects pieces of text with flags that say where no blank belongs, then finish joins them.
// The parseNodeToStr overloads differ in how they fill the parameters for that one printer.
OSQLParseNode::OSQLParseNode(const OUString& rValue, SQLNodeType eType, sal_uInt32 nTokenId)
    : m_aNodeValue(rValue), m_eNodeType(eType), m_nTokenID(nTokenId)
{
}

OSQLParseNode::OSQLParseNode(Rule eRule, SQLNodeType eType) : m_eNodeType(eType), m_nRuleID(eRule)
{
}

// Copies the whole subtree. m_pParent is not taken over, so the copy's root belongs to no tree
// until it is appended somewhere, while append links the copied children to their new parent.
OSQLParseNode::OSQLParseNode(const OSQLParseNode& rOther)
    : m_aNodeValue(rOther.m_aNodeValue), m_eNodeType(rOther.m_eNodeType),
      m_nRuleID(rOther.m_nRuleID), m_nTokenID(rOther.m_nTokenID), m_bQuoted(rOther.m_bQuoted)
{
    m_aChildren.reserve(rOther.m_aChildren.size());
    for (const OSQLParseNode* pChild : rOther.m_aChildren)
        append(new OSQLParseNode(*pChild));
}

// Deletes the subtree but does not unlink this node from its parent. Detach it with removeAt or
// replaceAt first, or the parent keeps a dangling pointer and deletes it again.
OSQLParseNode::~OSQLParseNode()
{
    for (OSQLParseNode* pChild : m_aChildren)
        delete pChild;
}

// Takes ownership of pChild. A node that still hangs in another tree must be removed there first,
// since both parents would delete it.
void OSQLParseNode::append(OSQLParseNode* pChild)
{
    if (!pChild)
        return;
    pChild->m_pParent = this;
    m_aChildren.push_back(pChild);
}

void OSQLParseNode::insert(size_t nPos, OSQLParseNode* pChild)
{
    if (!pChild)
        return;
    pChild->m_pParent = this;
    // A position past the end is clamped: insert(99, p) on a node with two children makes p the
    // third.
    m_aChildren.insert(m_aChildren.begin() + std::min(nPos, m_aChildren.size()), pChild);
}

// On a bad position or a null pNew nothing changes, and pNew stays with the caller. Otherwise the
// old child comes back without a parent.
OSQLParseNode* OSQLParseNode::replaceAt(size_t nPos, OSQLParseNode* pNew)
{
    if (nPos >= m_aChildren.size() || !pNew)
        return nullptr;
    OSQLParseNode* pOld = m_aChildren[nPos];
    pOld->m_pParent = nullptr;
    pNew->m_pParent = this;
    m_aChildren[nPos] = pNew;
    return pOld;
}

// Searches by address, not with operator==, so an equal node elsewhere among the children is left
// alone.
OSQLParseNode* OSQLParseNode::replace(OSQLParseNode* pOld, OSQLParseNode* pNew)
{
    auto it = std::find(m_aChildren.begin(), m_aChildren.end(), pOld);
    if (it == m_aChildren.end())
        return nullptr;
    return replaceAt(size_t(it - m_aChildren.begin()), pNew);
}

OSQLParseNode* OSQLParseNode::removeAt(size_t nPos)
{
    if (nPos >= m_aChildren.size())
        return nullptr;
    OSQLParseNode* pOld = m_aChildren[nPos];
    // Later children move down by one, so positions a caller noted before this are stale.
    m_aChildren.erase(m_aChildren.begin() + nPos);
    pOld->m_pParent = nullptr;
    return pOld;
}

OSQLParseNode* OSQLParseNode::remove(OSQLParseNode* pChild)
{
    auto it = std::find(m_aChildren.begin(), m_aChildren.end(), pChild);
    if (it == m_aChildren.end())
        return nullptr;
    return removeAt(size_t(it - m_aChildren.begin()));
}

// The type is compared too, so a string literal holding "(" is not taken for a bracket.
bool OSQLParseNode::isPunctuation(const char* pText) const
{
    return m_eNodeType == SQL_NODE_PUNCTUATION && m_aNodeValue.equalsAscii(pText);
}

// Compares type, rule, token id, text and children in order. m_bQuoted is left out, so a quoted
// and an unquoted name with the same text are equal; the text itself is compared with case.
bool OSQLParseNode::operator==(const OSQLParseNode& rOther) const
{
    if (m_eNodeType != rOther.m_eNodeType || m_nRuleID != rOther.m_nRuleID ||
        m_nTokenID != rOther.m_nTokenID || m_aNodeValue != rOther.m_aNodeValue ||
        m_aChildren.size() != rOther.m_aChildren.size())
        return false;
    for (size_t i = 0; i < m_aChildren.size(); ++i)
        if (!(*m_aChildren[i] == *rOther.m_aChildren[i]))
            return false;
    return true;
}

// Depth-first with this node first, so an outer match wins over an inner one and a left branch
// over a right one.
OSQLParseNode* OSQLParseNode::getByRule(Rule eRule) const
{
    if (isRule(eRule))
        return const_cast<OSQLParseNode*>(this);
    for (const OSQLParseNode* pChild : m_aChildren)
        if (OSQLParseNode* pFound = pChild->getByRule(eRule))
            return pFound;
    return nullptr;
}

OUString OSQLParseNode::getTableRange(const OSQLParseNode* pTableRef)
{
    // Only the shapes "name alias" and "subquery alias" have two children; a bracketed join has
    // three and an {OJ ...} four, and both give an empty name.
    if (!pTableRef || !pTableRef->isRule(table_ref) || pTableRef->count() != 2)
        return OUString();
    const OSQLParseNode* pRange = pTableRef->getChild(1);
    if (!pRange || pRange->count() == 0)
        return OUString();
    // The last child is the alias with or without AS: [AS, p] and [p] both give p.
    return pRange->getChild(pRange->count() - 1)->getTokenValue();
}

// Only children are tested, so calling this on a column_ref itself does not qualify that node. A
// column_ref with one child is unqualified; a qualified one has three and is not matched.
void OSQLParseNode::replaceNodeValue(const OUString& rTableAlias, const OUString& rColumnName)
{
    for (size_t i = 0; i < count(); ++i)
    {
        OSQLParseNode* pChild = m_aChildren[i];
        if (pChild->isRule(column_ref) && pChild->count() == 1 &&
            pChild->getChild(0)->getTokenValue() == rColumnName)
        {
            // Both go in at the front, in reverse: [col] becomes [., col] and then [alias, .,
            // col].
            pChild->insert(0, new OSQLParseNode(OUString(u"."), SQL_NODE_PUNCTUATION));
            pChild->insert(0, new OSQLParseNode(rTableAlias, SQL_NODE_NAME));
        }
        else
        {
            pChild->replaceNodeValue(rTableAlias, rColumnName);
        }
    }
}

void OSQLParseNode::substituteParameterNames(OSQLParseNode* pTree)
{
    if (!pTree)
        return;
    if (pTree->isRule(parameter))
    {
        // Two children mean ":" and a name, which become a single "?". A parameter written as "?"
        // has one child and stays as it is.
        if (pTree->count() == 2)
        {
            delete pTree->removeAt(1);
            delete pTree->replaceAt(0, new OSQLParseNode(OUString(u"?"), SQL_NODE_PUNCTUATION));
        }
        return;
    }
    for (OSQLParseNode* pChild : pTree->m_aChildren)
        substituteParameterNames(pChild);
}

// ---- printing

namespace
{

// No blank is put between two pieces when the earlier has bGlueAfter or the later has bGlueBefore;
// one flag is enough.
struct Piece
{
    OUString aText;
    bool bGlueBefore = false;
    bool bGlueAfter = false;
};

bool isRegularIdentifier(const OUString& rName)
{
    if (rName.isEmpty())
        return false;
    // A digit may not come first, and units from 0x80 up count as letters, as in the scanner's
    // isIdentStart.
    for (sal_Int32 i = 0; i < rName.getLength(); ++i)
    {
        sal_Unicode c = rName[i];
        bool bLetter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c >= 0x80;
        bool bDigit = c >= '0' && c <= '9';
        if (!bLetter && !(bDigit && i > 0))
            return false;
    }
    const KeywordInfo* pKw = findKeyword(rName.getStr(), rName.getLength());
    // A word of kind R needs quotes because the parser would not take it as a name.
    return !pKw || pKw->eKind != KeywordKind::R;
}

// Rules whose "(" follows the function name directly.
bool isCallRule(const OSQLParseNode& rNode)
{
    switch (rNode.getRuleID())
    {
    case OSQLParseNode::set_fct_spec:
    case OSQLParseNode::general_set_fct:
    case OSQLParseNode::fold:
    case OSQLParseNode::char_substring_fct:
    case OSQLParseNode::position_exp:
    case OSQLParseNode::char_length_exp:
    case OSQLParseNode::extract_exp:
    case OSQLParseNode::data_type:
        // The rule id counts only on a rule node, so the node type decides before a match is
        // accepted.
        return rNode.isRule();
    default:
        return false;
    }
}

class Printer
{
public:
    explicit Printer(const SQLParseNodeParameter& rParam) : m_rParam(rParam) {}

    void print(const OSQLParseNode& rNode)
    {
        if (rNode.isToken())
        {
            printToken(rNode);
            return;
        }
        bool bCall = isCallRule(rNode);
        // set_fct_spec has two shapes: four children for f(args) and three for an escape in
        // braces.
        bool bEscape = rNode.isRule(OSQLParseNode::set_fct_spec) && rNode.count() == 3 &&
                       rNode.getChild(0)->isPunctuation("{");
        bool bSign = rNode.isRule(OSQLParseNode::factor) && rNode.count() == 2;
        bool bNamedParam = rNode.isRule(OSQLParseNode::parameter) && rNode.count() == 2;
        const bool bCommaList = rNode.getNodeType() == SQL_NODE_COMMALISTRULE;
        for (size_t i = 0; i < rNode.count(); ++i)
        {
            const OSQLParseNode& rChild = *rNode.getChild(i);
            if (bCommaList && i > 0)
                push(OUString(u","), true, false);
            // Marks where the child's pieces begin: m_aPieces[nBefore] is its first and back() its
            // last. A child that printed nothing, such as an omitted clause, must be skipped
            // below, or the flags would hit a neighbour's piece or an index past the end.
            size_t nBefore = m_aPieces.size();
            print(rChild);
            if (m_aPieces.size() == nBefore)
                continue;
            if (bCall && i == 1 && rChild.isPunctuation("("))
                m_aPieces[nBefore].bGlueBefore = true;
            if ((bSign || bNamedParam) && i == 0)
                m_aPieces.back().bGlueAfter = true;
            if (bEscape && i == 0)
                m_aPieces.back().bGlueAfter = true;
            if (bEscape && i == 2)
                m_aPieces[nBefore].bGlueBefore = true;
        }
    }

    void finish(OUString& rString) const
    {
        OUStringBuffer aBuf(rString);
        sal_Unicode cLast = rString.isEmpty() ? 0 : rString[rString.getLength() - 1];
        for (size_t i = 0; i < m_aPieces.size(); ++i)
        {
            const Piece& rPiece = m_aPieces[i];
            if (rPiece.aText.isEmpty())
                continue;
            if (cLast)
            {
                // The first piece is never glued, so text already in rString stays apart from what
                // is appended.
                bool bGlue = i > 0 && (m_aPieces[i - 1].bGlueAfter || rPiece.bGlueBefore);
                // Never let "-" "-" or "/" "*" meet: they would start a comment.
                sal_Unicode cNext = rPiece.aText[0];
                // A doubled sign gives the pieces "-", "-", "5" and prints as "- -5", although the
                // first asks for glue.
                if ((cLast == '-' && cNext == '-') || (cLast == '/' && cNext == '*'))
                    bGlue = false;
                if (!bGlue)
                    aBuf.append(u' ');
            }
            aBuf.append(rPiece.aText);
            cLast = rPiece.aText[rPiece.aText.getLength() - 1];
        }
        rString = aBuf.makeStringAndClear();
    }

private:
    void push(const OUString& rText, bool bGlueBefore = false, bool bGlueAfter = false)
    {
        m_aPieces.push_back(Piece{rText, bGlueBefore, bGlueAfter});
    }

    void printToken(const OSQLParseNode& rNode)
    {
        const OUString& rValue = rNode.getTokenValue();
        switch (rNode.getNodeType())
        {
        case SQL_NODE_KEYWORD:
        {
            // With bInternational the context is left out and the standard spelling results. The
            // node's own text serves only when the id has no keyword text.
            OString aText = OSQLParser::TokenIDToStr(
                rNode.getTokenID(), m_rParam.bInternational ? nullptr : m_rParam.pContext);
            push(aText.getLength() ? OStringToOUString(aText, RTL_TEXTENCODING_UTF8) : rValue);
            break;
        }
        case SQL_NODE_NAME:
            // An empty quote string turns quoting off. With a double quote as the quote string,
            // the name a"b is written as "a""b".
            if (m_rParam.bQuote && !m_rParam.aIdentifierQuote.isEmpty() &&
                (rNode.isQuoted() || !isRegularIdentifier(rValue)))
            {
                const OUString& rQuote = m_rParam.aIdentifierQuote;
                OUString aDoubled = rValue.replaceAll(rQuote, rQuote + rQuote);
                push(rQuote + aDoubled + rQuote);
            }
            else
            {
                push(rValue);
            }
            break;
        case SQL_NODE_STRING:
            // Reverses the scanner's unquoting: the value it's prints as 'it''s'.
            push(OUString(u"'") + rValue.replaceAll(OUString(u"'"), OUString(u"''")) +
                 OUString(u"'"));
            break;
        case SQL_NODE_ACCESS_DATE:
            // Doubled as the scanner reads a "#" inside the date.
            push(OUString(u"#") + rValue.replaceAll(OUString(u"#"), OUString(u"##")) +
                 OUString(u"#"));
            break;
        case SQL_NODE_PUNCTUATION:
            if (rValue.equalsAscii(",") || rValue.equalsAscii(")"))
                push(rValue, true, false);
            else if (rValue.equalsAscii("("))
                push(rValue, false, true);
            else if (rValue.equalsAscii("."))
                push(rValue, true, true);
            else
                push(rValue);
            break;
        default:
            push(rValue);
            break;
        }
    }

    const SQLParseNodeParameter& m_rParam;
    std::vector<Piece> m_aPieces;
};

} // namespace

// Appends to rString and keeps what it already holds.
void OSQLParseNode::parseNodeToStr(OUString& rString, const SQLParseNodeParameter& rParam) const
{
    Printer aPrinter(rParam);
    aPrinter.print(*this);
    aPrinter.finish(rString);
}

void OSQLParseNode::parseNodeToStr(OUString& rString, bool bInternational, bool bQuote) const
{
    SQLParseNodeParameter aParam;
    aParam.bInternational = bInternational;
    aParam.bQuote = bQuote;
    parseNodeToStr(rString, aParam);
}

void OSQLParseNode::parseNodeToStr(
    OUString& rString,
    const ::com::tav::quor::orv::Reference<::com::tav::quor::qdbc::XConnection>& xConnection,
    const IParseContext* pContext, bool bInternational, bool bQuote) const
{
    SQLParseNodeParameter aParam;
    aParam.pContext = pContext;
    aParam.bInternational = bInternational;
    aParam.bQuote = bQuote;
    // The metadata is asked for only when names are to be quoted.
    if (bQuote && xConnection.is())
    {
        try
        {
            ::com::tav::quor::orv::Reference<::com::tav::quor::qdbc::XDatabaseMetaData> xMeta =
                xConnection->getMetaData();
            if (xMeta.is())
                aParam.aIdentifierQuote = xMeta->getIdentifierQuoteString();
        }
        catch (const ::com::tav::quor::qdbc::SQLException&)
        {
            // Without metadata the standard double quote serves.
            cppo::logDroppedException();
        }
    }
    parseNodeToStr(rString, aParam);
}

} // namespace connectivity
