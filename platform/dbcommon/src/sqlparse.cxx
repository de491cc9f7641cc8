// A recursive-descent SQL parser. Each grammar function builds the node shape the drivers and
// the designer read by position; nesting is bounded so that hostile text cannot exhaust the stack.
#include <dbcommon/sqlparse.hxx>

#include "sqlkeywords.hxx"

#include <rtl/ustrbuf.hxx>

#include <functional>
#include <vector>

namespace connectivity
{

using ::rtl::OUStringBuffer;

namespace
{

using NodePtr = std::unique_ptr<OSQLParseNode>;
using R = OSQLParseNode;

// Turns SQL text into a tree of OSQLParseNode in two steps: Scanner cuts the text into tokens
// closed by an End token, then Parser walks them by recursive descent, tighter-binding operators
// being read by deeper calls. Syntax errors travel as a SyntaxError exception, which parseWith
// turns into a null result and a message. The public OSQLParser methods differ in the Parser entry
// they run: a statement, a lone value, or a criterion completed with an operand. Child order and
// count of a rule must stay stable, because other code reads them by position.
enum class TokKind
{
    End,
    Word,
    QuotedName,
    String,
    IntNum,
    ApproxNum,
    AccessDate,
    Op
};

// pKeyword is filled only for words, so the quoted name "select" can never act as a keyword. For
// strings, dates and quoted names, aText holds the content without the quotes and with doubled
// quotes already reduced to one.
struct Tok
{
    TokKind eKind = TokKind::End;
    OUString aText;
    const KeywordInfo* pKeyword = nullptr;
    bool bLocalized = false; // a keyword by the parse context's spelling
    sal_Int32 nPos = 0;      // 0-based offset in the statement
};

// Does not derive from std::exception, so a handler for that type would not catch it. parseWith
// must stay around every use of Scanner and Parser.
struct SyntaxError
{
    OUString aMessage;
};

// Units from 0x80 up count as letters, so accented and non-Latin names need no quotes. The
// printer's isRegularIdentifier uses the same classes; change both together, or names printed
// without quotes may not scan back.
bool isIdentStart(sal_Unicode c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c >= 0x80;
}

bool isIdentPart(sal_Unicode c)
{
    return isIdentStart(c) || (c >= '0' && c <= '9');
}

bool isDigit(sal_Unicode c)
{
    return c >= '0' && c <= '9';
}

// Works once per object, since m_nPos is never reset. The text is held by reference and must
// outlive the scanner, while the tokens carry their own strings.
class Scanner
{
public:
    Scanner(const OUString& rText, const IParseContext* pLocalContext)
        : m_rText(rText), m_pLocal(pLocalContext)
    {
    }

    std::vector<Tok> scan()
    {
        std::vector<Tok> aTokens;
        for (;;)
        {
            skipBlanks();
            Tok aTok;
            aTok.nPos = m_nPos;
            if (m_nPos >= len())
            {
                // The End token is stored too. Parser::cur and Parser::at rely on it being the
                // last element.
                aTokens.push_back(aTok);
                return aTokens;
            }
            sal_Unicode c = at(m_nPos);
            if (isIdentStart(c))
            {
                sal_Int32 nStart = m_nPos;
                while (m_nPos < len() && isIdentPart(at(m_nPos)))
                    ++m_nPos;
                aTok.eKind = TokKind::Word;
                aTok.aText = m_rText.copy(nStart, m_nPos - nStart);
                aTok.pKeyword = findKeyword(aTok.aText.getStr(), aTok.aText.getLength());
                // The standard spelling is looked up first, and a local spelling that names a
                // different keyword replaces it. With the plain OParseContext both lookups end at
                // the same table entry, so bLocalized stays false.
                if (m_pLocal)
                {
                    IParseContext::InternationalKeyCode eKey = m_pLocal->getIntlKeyCode(
                        OUStringToOString(aTok.aText, RTL_TEXTENCODING_UTF8));
                    if (eKey != IParseContext::KEY_NONE)
                    {
                        const KeywordInfo* pStd = findKeyword(IParseContext::tokenOfKeyCode(eKey));
                        if (pStd && pStd != aTok.pKeyword)
                        {
                            // From here on the parser sees the standard keyword. bLocalized makes
                            // isReserved treat the word as reserved whatever its kind.
                            aTok.pKeyword = pStd;
                            aTok.bLocalized = true;
                        }
                    }
                }
            }
            else if (isDigit(c) || (c == '.' && m_nPos + 1 < len() && isDigit(at(m_nPos + 1))))
            {
                // A dot starts a number only when a digit follows, so .5 is a number while the dot
                // in t.name stays an operator.
                scanNumber(aTok);
            }
            else if (c == '\'')
            {
                aTok.eKind = TokKind::String;
                aTok.aText = scanQuoted('\'', "unterminated string");
            }
            else if (c == '#')
            {
                aTok.eKind = TokKind::AccessDate;
                aTok.aText = scanQuoted('#', "unterminated date");
            }
            else if (c == '"' || c == '`')
            {
                // The opening character must also close the name, so a name in backquotes may
                // contain a double quote as plain text, and the reverse.
                aTok.eKind = TokKind::QuotedName;
                aTok.aText = scanQuoted(c, "unterminated quoted name");
            }
            else
            {
                aTok.eKind = TokKind::Op;
                // Pairs are tried before single characters, or <= would fall apart into < and =. A
                // lone ! or | is in neither list and is reported as unexpected.
                static const char* const s_aTwo[] = {"<>", "<=", ">=", "!=", "||"};
                bool bTwo = false;
                if (m_nPos + 1 < len())
                    for (const char* p : s_aTwo)
                        if (c == p[0] && at(m_nPos + 1) == p[1])
                            bTwo = true;
                if (bTwo)
                {
                    aTok.aText = m_rText.copy(m_nPos, 2);
                    m_nPos += 2;
                }
                else if (OUString(u"=<>+-*/(),.;?:{}").indexOf(c) >= 0)
                {
                    aTok.aText = OUString(c);
                    ++m_nPos;
                }
                else
                {
                    fail(m_nPos,
                         OUString(u"unexpected character \"") + OUString(c) + OUString(u"\""));
                }
            }
            aTokens.push_back(aTok);
        }
    }

    // nPos counts from 0 as in Tok, while the message counts from 1: an error on the first
    // character is reported at position 1.
    [[noreturn]] static void fail(sal_Int32 nPos, const OUString& rWhat)
    {
        OUStringBuffer aBuf;
        aBuf.append(rWhat);
        aBuf.append(" at position ");
        aBuf.append(nPos + 1);
        throw SyntaxError{aBuf.makeStringAndClear()};
    }

private:
    sal_Int32 len() const { return m_rText.getLength(); }
    sal_Unicode at(sal_Int32 n) const { return m_rText[n]; }

    // Goes round until neither a blank nor a comment is next, because they can follow each other
    // in any order.
    void skipBlanks()
    {
        while (m_nPos < len())
        {
            sal_Unicode c = at(m_nPos);
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == 0xA0)
            {
                ++m_nPos;
            }
            else if (c == '-' && m_nPos + 1 < len() && at(m_nPos + 1) == '-')
            {
                // Stops on the line feed, which the next round skips as a blank. At the end of the
                // text the comment simply ends, without an error.
                while (m_nPos < len() && at(m_nPos) != '\n')
                    ++m_nPos;
            }
            else if (c == '/' && m_nPos + 1 < len() && at(m_nPos + 1) == '*')
            {
                sal_Int32 nStart = m_nPos;
                m_nPos += 2;
                while (m_nPos + 1 < len() && !(at(m_nPos) == '*' && at(m_nPos + 1) == '/'))
                    ++m_nPos;
                // Reached either at the closing pair or with fewer than two characters left. Only
                // the second is an error, and it points at the opening of the comment.
                if (m_nPos + 1 >= len())
                    fail(nStart, OUString(u"unterminated comment"));
                m_nPos += 2;
            }
            else
            {
                return;
            }
        }
    }

    // A fraction or an exponent makes the number ApproxNum: 12 is IntNum, while 12. and .5 and 1e3
    // are ApproxNum. A sign is never part of the token; factorExp reads it as an operator of its
    // own.
    void scanNumber(Tok& rTok)
    {
        sal_Int32 nStart = m_nPos;
        bool bApprox = false;
        while (m_nPos < len() && isDigit(at(m_nPos)))
            ++m_nPos;
        if (m_nPos < len() && at(m_nPos) == '.')
        {
            bApprox = true;
            ++m_nPos;
            while (m_nPos < len() && isDigit(at(m_nPos)))
                ++m_nPos;
        }
        if (m_nPos < len() && (at(m_nPos) == 'e' || at(m_nPos) == 'E'))
        {
            // nExp looks ahead without moving m_nPos, so the "e" is taken only when a digit
            // follows the optional sign. In 1e+ it is left standing, and the letter check below
            // then rejects the number.
            sal_Int32 nExp = m_nPos + 1;
            if (nExp < len() && (at(nExp) == '+' || at(nExp) == '-'))
                ++nExp;
            if (nExp < len() && isDigit(at(nExp)))
            {
                bApprox = true;
                m_nPos = nExp;
                while (m_nPos < len() && isDigit(at(m_nPos)))
                    ++m_nPos;
            }
        }
        // Without this check 12abc would become the number 12 and the word abc, and SELECT 12abc
        // FROM t would quietly read abc as an alias.
        if (m_nPos < len() && isIdentStart(at(m_nPos)))
            fail(nStart, OUString(u"malformed number"));
        rTok.eKind = bApprox ? TokKind::ApproxNum : TokKind::IntNum;
        rTok.aText = m_rText.copy(nStart, m_nPos - nStart);
    }

    // Text between quotes, a doubled quote standing for one.
    OUString scanQuoted(sal_Unicode cQuote, const char* pError)
    {
        // Keeps the place of the opening quote, since a missing end is noticed only at the end of
        // the text but is best reported where the quoted part began.
        sal_Int32 nStart = m_nPos++;
        OUStringBuffer aBuf;
        for (;;)
        {
            if (m_nPos >= len())
                fail(nStart, OUString::createFromAscii(pError));
            sal_Unicode c = at(m_nPos++);
            if (c == cQuote)
            {
                // In 'it''s' the pair adds one quote and the loop goes on, giving it's. In '' the
                // first quote read here is already the closing one, so the text is empty.
                if (m_nPos < len() && at(m_nPos) == cQuote)
                {
                    aBuf.append(c);
                    ++m_nPos;
                    continue;
                }
                return aBuf.makeStringAndClear();
            }
            aBuf.append(c);
        }
    }

    const OUString& m_rText;
    const IParseContext* m_pLocal;
    sal_Int32 m_nPos = 0;
};

// Parsing methods leave m_nPos on the first token they did not use and throw when the text does
// not fit. comparisonOperator is the exception that may return null, meaning that no operator
// stands here. Nodes stay in NodePtr variables until a rule node takes them over, so a throw frees
// the partial tree.
class Parser
{
public:
    explicit Parser(std::vector<Tok> aTokens) : m_aTok(std::move(aTokens)) {}

    // Chooses the statement by its first tokens. One closing ";" is allowed and must be the last
    // token, so a text holding two statements is refused.
    NodePtr statement()
    {
        NodePtr pStmt;
        if (isKw(SQL_TOKEN_SELECT) || (isOp("(") && isKwAt(1, SQL_TOKEN_SELECT)))
            pStmt = queryExp();
        else if (isKw(SQL_TOKEN_INSERT))
            pStmt = insertStatement();
        else if (isKw(SQL_TOKEN_UPDATE))
            pStmt = updateStatement();
        else if (isKw(SQL_TOKEN_DELETE))
            pStmt = deleteStatement();
        else if (isKw(SQL_TOKEN_CREATE))
            pStmt = createStatement();
        else if (isKw(SQL_TOKEN_DROP))
            pStmt = dropStatement();
        else if (isOp("{"))
            pStmt = callStatement();
        else
            unexpected("a statement");
        if (isOp(";"))
            ++m_nPos;
        if (cur().eKind != TokKind::End)
            unexpected("the end of the statement");
        return pStmt;
    }

    // Meant to be read after a SyntaxError, to tell a statement that is too deep from one that is
    // plainly wrong.
    bool nestingExceeded() const { return m_bNesting; }

    // A value alone, as a criterion's column is written.
    NodePtr valueOnly()
    {
        NodePtr p = valueExp();
        if (cur().eKind != TokKind::End)
            unexpected("the end of the value");
        return p;
    }

    // A criterion on the operand: each predicate may leave out its left side, which is then
    // the operand ("> 5 OR < 2", "LIKE 'a%'", "IS NULL"), and a value alone is compared with
    // it for equality ("'Oslo'").
    NodePtr criterion(const OSQLParseNode& rOperand)
    {
        // Stays set for the whole parse, so the operand also applies inside brackets and after AND
        // or OR. It is only borrowed: rOperand must live until this method returns, and the result
        // contains copies of it.
        m_pOperand = &rOperand;
        NodePtr p = searchCondition();
        if (cur().eKind != TokKind::End)
            unexpected("the end of the criterion");
        return p;
    }

private:
    // Depth of nested grammar calls and left-deep chains; bounds the tree height.
    class Nest
    {
    public:
        // The depth is saved before the first step and restored when the scope ends, whatever
        // step() added meanwhile, so a finished part does not count against the next one. A pair
        // of brackets around a value costs four levels: valueExp, termExp, factorExp and primary.
        explicit Nest(Parser& rParser) : m_rParser(rParser), m_nSaved(rParser.m_nDepth) { step(); }
        ~Nest() { m_rParser.m_nDepth = m_nSaved; }
        // Operator loops call this once per operator, because a left-deep chain grows by one level
        // each time: a + b + c is a num_value_exp inside another. Copying, printing and deleting
        // the tree recurse over that height, even though the loop itself does not recurse.
        void step()
        {
            // A depth equal to MAX_NESTING still passes; the next level throws.
            if (++m_rParser.m_nDepth > OSQLParser::MAX_NESTING)
            {
                m_rParser.m_bNesting = true;
                Scanner::fail(m_rParser.cur().nPos, OUString(u"statement nested too deeply"));
            }
        }

    private:
        Parser& m_rParser;
        sal_Int32 m_nSaved;
    };

    // Needs no bounds check because callers step only over a token they have recognised, and End
    // is never one of those.
    const Tok& cur() const { return m_aTok[m_nPos]; }
    const Tok& at(size_t nAhead) const
    {
        // Looking beyond the last token gives End, so the lookahead tests need no length check.
        size_t n = m_nPos + nAhead;
        return n < m_aTok.size() ? m_aTok[n] : m_aTok.back();
    }

    // Goes by token id and not by text, so local spellings and either letter case match. Quoted
    // names do not, even when they hold the same letters.
    bool isKwAt(size_t nAhead, sal_uInt32 nId) const
    {
        const Tok& t = at(nAhead);
        return t.eKind == TokKind::Word && t.pKeyword && t.pKeyword->nId == nId;
    }
    bool isKw(sal_uInt32 nId) const { return isKwAt(0, nId); }
    bool isOpAt(size_t nAhead, const char* pOp) const
    {
        const Tok& t = at(nAhead);
        return t.eKind == TokKind::Op && t.aText.equalsAscii(pOp);
    }
    bool isOp(const char* pOp) const { return isOpAt(0, pOp); }

    // A word that can only be a keyword.
    static bool isReserved(const Tok& t)
    {
        // A localised word is reserved whatever the kind of its standard keyword.
        return t.eKind == TokKind::Word && t.pKeyword &&
               (t.pKeyword->eKind == KeywordKind::R || t.bLocalized);
    }
    // A token that can stand as a name.
    static bool isNameTok(const Tok& t)
    {
        // A keyword that is not reserved may still name a table or a column. Code that accepts
        // both must therefore test for the keyword meaning first.
        return t.eKind == TokKind::QuotedName || (t.eKind == TokKind::Word && !isReserved(t));
    }

    // Describes the current token, so m_nPos must still be on the offending token when this is
    // called. For "DROP t" the text is: unexpected "t" at position 6, expected "TABLE".
    [[noreturn]] void unexpected(const char* pExpected) const
    {
        const Tok& t = cur();
        OUStringBuffer aBuf;
        if (t.eKind == TokKind::End)
        {
            aBuf.append("unexpected end of statement");
        }
        else
        {
            aBuf.append("unexpected \"");
            if (t.eKind == TokKind::String)
                aBuf.append(u'\'').append(t.aText).append(u'\'');
            else
                aBuf.append(t.aText);
            aBuf.append("\" at position ");
            aBuf.append(t.nPos + 1);
        }
        if (pExpected)
        {
            aBuf.append(", expected ");
            aBuf.appendAscii(pExpected);
        }
        throw SyntaxError{aBuf.makeStringAndClear()};
    }

    // Consumes a keyword into a node; a syntax error when the current token is not it.
    NodePtr keyword(sal_uInt32 nId)
    {
        if (!isKw(nId))
        {
            std::string aWhat = std::string("\"") + OSQLParseNode::getKeywordText(nId) + "\"";
            unexpected(aWhat.c_str());
        }
        return keywordNode(nId);
    }
    // Consumes the current token without looking at it, so the caller must have checked it. The
    // node gets the standard text of nId and not the spelling in the statement; a lower-case or
    // localised word thus gives the same node as the standard one.
    NodePtr keywordNode(sal_uInt32 nId)
    {
        ++m_nPos;
        return std::make_unique<OSQLParseNode>(
            OUString::createFromAscii(OSQLParseNode::getKeywordText(nId)), SQL_NODE_KEYWORD, nId);
    }
    // Checks and consumes in one go. Comparison signs and || do not come through here, since their
    // nodes carry types of their own, such as SQL_NODE_EQUAL, in place of SQL_NODE_PUNCTUATION.
    NodePtr punct(const char* pOp)
    {
        if (!isOp(pOp))
        {
            std::string aWhat = std::string("\"") + pOp + "\"";
            unexpected(aWhat.c_str());
        }
        ++m_nPos;
        return std::make_unique<OSQLParseNode>(OUString::createFromAscii(pOp),
                                               SQL_NODE_PUNCTUATION);
    }
    // A rule node without children also stands for an omitted clause. It keeps the later siblings
    // at fixed positions, and it prints as nothing.
    static NodePtr rule(OSQLParseNode::Rule eRule, SQLNodeType eType = SQL_NODE_RULE)
    {
        return std::make_unique<OSQLParseNode>(eRule, eType);
    }
    // The comma fold appends from left to right, so argument order is child order. release() moves
    // ownership into the new node and leaves the caller's pointer null; a pointer passed here must
    // not be used again.
    template <typename... Nodes>
    static NodePtr rule(OSQLParseNode::Rule eRule, Nodes&&... aChildren)
    {
        NodePtr p = rule(eRule);
        (p->append(aChildren.release()), ...);
        return p;
    }

    // The reference t stays valid after m_nPos moves, because m_aTok is not changed while parsing.
    // The quoted flag is kept so that the printer can quote the name again even when it would not
    // need it.
    NodePtr name()
    {
        const Tok& t = cur();
        if (!isNameTok(t))
            unexpected("a name");
        ++m_nPos;
        NodePtr p = std::make_unique<OSQLParseNode>(t.aText, SQL_NODE_NAME);
        p->setQuoted(t.eKind == TokKind::QuotedName);
        return p;
    }

    // name, or catalog/schema qualified: a table_name rule of the parts and dots.
    NodePtr tableName()
    {
        NodePtr pFirst = name();
        // An unqualified name is returned as the bare name token, without a table_name rule around
        // it, so readers must expect both shapes.
        if (!isOp("."))
            return pFirst;
        NodePtr pRule = rule(R::table_name);
        pRule->append(pFirst.release());
        // Takes at most two further parts, as in c.s.t. A fourth part leaves its dot unread, and
        // the statement then ends in a syntax error at that dot.
        for (int i = 0; i < 2 && isOp("."); ++i)
        {
            pRule->append(punct(".").release());
            pRule->append(name().release());
        }
        return pRule;
    }

    // ---- queries

    NodePtr queryExp()
    {
        // UNION groups to the left: a UNION b UNION c becomes a union_statement whose child 0 is
        // the union of a and b. A single query is returned without a wrapper.
        Nest aNest(*this);
        NodePtr pLeft = isOp("(") ? subquery() : selectStatement();
        while (isKw(SQL_TOKEN_UNION))
        {
            aNest.step();
            NodePtr pUnion = keywordNode(SQL_TOKEN_UNION);
            // Child 2 is present with or without ALL, so the right-hand query is child 3 in both
            // cases.
            NodePtr pAll =
                isKw(SQL_TOKEN_ALL) ? keywordNode(SQL_TOKEN_ALL) : rule(R::opt_all_distinct);
            NodePtr pRight = isOp("(") ? subquery() : selectStatement();
            pLeft = rule(R::union_statement, pLeft, pUnion, pAll, pRight);
        }
        return pLeft;
    }

    // The inside goes through queryExp again, so it may hold a UNION or a further bracketed query.
    // The query itself is child 1, between the brackets.
    NodePtr subquery()
    {
        Nest aNest(*this);
        NodePtr pOpen = punct("(");
        NodePtr pQuery = queryExp();
        NodePtr pClose = punct(")");
        return rule(R::subquery, pOpen, pQuery, pClose);
    }

    NodePtr setQuantifier()
    {
        if (isKw(SQL_TOKEN_DISTINCT))
            return keywordNode(SQL_TOKEN_DISTINCT);
        if (isKw(SQL_TOKEN_ALL))
            return keywordNode(SQL_TOKEN_ALL);
        // The empty node keeps the selection at child 2 of select_statement and the argument at
        // child 3 of an aggregate call.
        return rule(R::opt_all_distinct);
    }

    // The parts are parsed into separate variables before rule() is called. Written directly as
    // its arguments they could be read in the wrong order, because C++ does not fix the order in
    // which function arguments are evaluated. A FROM clause is required, since tableExp begins
    // with it.
    NodePtr selectStatement()
    {
        NodePtr pSelect = keyword(SQL_TOKEN_SELECT);
        NodePtr pQuant = setQuantifier();
        NodePtr pSelection = selection();
        NodePtr pTableExp = tableExp();
        return rule(R::select_statement, pSelect, pQuant, pSelection, pTableExp);
    }

    NodePtr selection()
    {
        // The bare star must stand alone: it replaces the whole list by all_columns, and a comma
        // after it is an error.
        if (isOp("*"))
        {
            NodePtr pStar = punct("*");
            return rule(R::all_columns, pStar);
        }
        NodePtr pList = rule(R::selection, SQL_NODE_COMMALISTRULE);
        // In the loop condition the comma is consumed only when one is there, and the expression
        // is then true. A trailing comma therefore leads to another item being read, which fails.
        // The other lists in this class use the same form.
        do
        {
            pList->append(selectItem().release());
        } while (isOp(",") && (++m_nPos, true));
        return pList;
    }

    NodePtr selectItem()
    {
        // t.* or s.t.*
        if (isNameTok(cur()) && isOpAt(1, "."))
        {
            // Looks ahead without consuming: the star is token 2 in t.* and token 4 in s.t.*. When
            // it is not there, as in t.a or s.t.a, nothing has been used up and the item is read
            // as an ordinary value.
            size_t nAhead = 2;
            if (isNameTok(at(2)) && isOpAt(3, "."))
                nAhead = 4;
            if (isOpAt(nAhead, "*"))
            {
                NodePtr pTable = name();
                if (nAhead == 4)
                {
                    NodePtr pDot = punct(".");
                    NodePtr pSecond = name();
                    pTable = rule(R::table_name, pTable, pDot, pSecond);
                }
                NodePtr pDot = punct(".");
                NodePtr pStar = punct("*");
                return rule(R::select_sublist, pTable, pDot, pStar);
            }
        }
        // derived_column has two children either way; without an alias the second is an empty
        // as_clause.
        NodePtr pValue = valueExp();
        NodePtr pAlias = aliasPart(R::as_clause);
        return rule(R::derived_column, pValue, pAlias);
    }

    // [AS] name, or empty.
    NodePtr aliasPart(OSQLParseNode::Rule eRule)
    {
        NodePtr pAlias = rule(eRule);
        // AS must be followed by a name, while a name without AS is optional. A keyword that may
        // follow the aliased item has to be reserved, or the branch below would swallow it as the
        // alias.
        if (isKw(SQL_TOKEN_AS))
        {
            pAlias->append(keywordNode(SQL_TOKEN_AS).release());
            pAlias->append(name().release());
        }
        else if (isNameTok(cur()))
        {
            pAlias->append(name().release());
        }
        return pAlias;
    }

    // table_exp has five children in fixed places: FROM, WHERE, GROUP BY, HAVING and ORDER BY. An
    // omitted clause is an empty rule node, so a reader tests count() and not the position. The
    // clauses are accepted only in this order.
    NodePtr tableExp()
    {
        NodePtr pFrom = keyword(SQL_TOKEN_FROM);
        NodePtr pRefs = rule(R::table_ref_commalist, SQL_NODE_COMMALISTRULE);
        do
        {
            pRefs->append(joinedTable().release());
        } while (isOp(",") && (++m_nPos, true));
        NodePtr pFromClause = rule(R::from_clause, pFrom, pRefs);
        NodePtr pWhere = whereClause();

        NodePtr pGroup = rule(R::opt_group_by_clause);
        if (isKw(SQL_TOKEN_GROUP))
        {
            pGroup->append(keywordNode(SQL_TOKEN_GROUP).release());
            pGroup->append(keyword(SQL_TOKEN_BY).release());
            NodePtr pList = rule(R::value_exp_commalist, SQL_NODE_COMMALISTRULE);
            do
            {
                pList->append(valueExp().release());
            } while (isOp(",") && (++m_nPos, true));
            pGroup->append(pList.release());
        }
        NodePtr pHaving = rule(R::opt_having_clause);
        if (isKw(SQL_TOKEN_HAVING))
        {
            pHaving->append(keywordNode(SQL_TOKEN_HAVING).release());
            pHaving->append(searchCondition().release());
        }
        NodePtr pOrder = rule(R::opt_order_by_clause);
        if (isKw(SQL_TOKEN_ORDER))
        {
            pOrder->append(keywordNode(SQL_TOKEN_ORDER).release());
            pOrder->append(keyword(SQL_TOKEN_BY).release());
            NodePtr pList = rule(R::ordering_spec_commalist, SQL_NODE_COMMALISTRULE);
            do
            {
                NodePtr pValue = valueExp();
                // Without ASC or DESC an empty opt_asc_desc is stored and no default is filled in,
                // so ordering_spec keeps two children and prints as it was written.
                NodePtr pDir;
                if (isKw(SQL_TOKEN_ASC))
                    pDir = keywordNode(SQL_TOKEN_ASC);
                else if (isKw(SQL_TOKEN_DESC))
                    pDir = keywordNode(SQL_TOKEN_DESC);
                else
                    pDir = rule(R::opt_asc_desc);
                pList->append(rule(R::ordering_spec, pValue, pDir).release());
            } while (isOp(",") && (++m_nPos, true));
            pOrder->append(pList.release());
        }
        return rule(R::table_exp, pFromClause, pWhere, pGroup, pHaving, pOrder);
    }

    NodePtr whereClause()
    {
        // The omitted clause is a different rule, opt_where_clause, and not an empty where_clause.
        // A search for where_clause therefore finds only a real condition.
        if (!isKw(SQL_TOKEN_WHERE))
            return rule(R::opt_where_clause);
        NodePtr pWhere = keywordNode(SQL_TOKEN_WHERE);
        NodePtr pCond = searchCondition();
        return rule(R::where_clause, pWhere, pCond);
    }

    // ---- table references and joins

    NodePtr joinType()
    {
        NodePtr pType = rule(R::join_type);
        if (isKw(SQL_TOKEN_LEFT) || isKw(SQL_TOKEN_RIGHT) || isKw(SQL_TOKEN_FULL))
        {
            // The id is read from the current token before keywordNode steps over it, so one line
            // serves LEFT, RIGHT and FULL.
            NodePtr pSide = keywordNode(cur().pKeyword->nId);
            pType->append(rule(R::outer_join_type, pSide).release());
            if (isKw(SQL_TOKEN_OUTER))
                pType->append(keywordNode(SQL_TOKEN_OUTER).release());
        }
        else
        {
            // A bare JOIN is an inner join.
            if (isKw(SQL_TOKEN_INNER))
                ++m_nPos;
            // Made by hand because keywordNode would consume a token, and a bare JOIN has no INNER
            // to consume. As a result "a JOIN b" prints as "a INNER JOIN b".
            pType->append(std::make_unique<OSQLParseNode>(OUString(u"INNER"), SQL_NODE_KEYWORD,
                                                          SQL_TOKEN_INNER)
                              .release());
        }
        return pType;
    }

    // Lists the words that can begin a join. joinedTable loops on it, so a new kind of join has to
    // be added here as well as there.
    bool atJoin() const
    {
        return isKw(SQL_TOKEN_JOIN) || isKw(SQL_TOKEN_INNER) || isKw(SQL_TOKEN_LEFT) ||
               isKw(SQL_TOKEN_RIGHT) || isKw(SQL_TOKEN_FULL) || isKw(SQL_TOKEN_NATURAL) ||
               isKw(SQL_TOKEN_CROSS);
    }

    // Joins group to the left: in a JOIN b ON x JOIN c ON y, the join of a and b is child 0 of the
    // outer node. The right side is a single tableRef, so any other grouping needs brackets in the
    // text.
    NodePtr joinedTable()
    {
        Nest aNest(*this);
        NodePtr pLeft = tableRef();
        while (atJoin())
        {
            aNest.step();
            if (isKw(SQL_TOKEN_CROSS))
            {
                NodePtr pCross = keywordNode(SQL_TOKEN_CROSS);
                NodePtr pJoin = keyword(SQL_TOKEN_JOIN);
                NodePtr pRight = tableRef();
                pLeft = rule(R::cross_union, pLeft, pCross, pJoin, pRight);
            }
            else if (isKw(SQL_TOKEN_NATURAL))
            {
                NodePtr pNatural = keywordNode(SQL_TOKEN_NATURAL);
                NodePtr pType = joinType();
                NodePtr pJoin = keyword(SQL_TOKEN_JOIN);
                NodePtr pRight = tableRef();
                // This node and the one built for ON or USING both have five children but in
                // different places: here NATURAL is child 1 and the right table child 4, there the
                // join type is child 1 and the right table child 3. Look at child 1 before reading
                // the rest.
                pLeft = rule(R::qualified_join, pLeft, pNatural, pType, pJoin, pRight);
            }
            else
            {
                NodePtr pType = joinType();
                NodePtr pJoin = keyword(SQL_TOKEN_JOIN);
                NodePtr pRight = tableRef();
                NodePtr pSpec;
                if (isKw(SQL_TOKEN_USING))
                {
                    NodePtr pUsing = keywordNode(SQL_TOKEN_USING);
                    NodePtr pOpen = punct("(");
                    NodePtr pCols = columnCommalist();
                    NodePtr pClose = punct(")");
                    pSpec = rule(R::named_columns_join, pUsing, pOpen, pCols, pClose);
                }
                else
                {
                    // A join that is neither CROSS nor NATURAL needs ON or USING; without USING,
                    // keyword() throws unless ON stands here.
                    NodePtr pOn = keyword(SQL_TOKEN_ON);
                    NodePtr pCond = searchCondition();
                    pSpec = rule(R::join_condition, pOn, pCond);
                }
                pLeft = rule(R::qualified_join, pLeft, pType, pJoin, pRight, pSpec);
            }
        }
        return pLeft;
    }

    // The number of children tells the shapes apart: two for a table or subquery with its
    // range_variable, three for a bracketed join, four for { OJ join }.
    // OSQLParseNode::getTableRange depends on the count of two.
    NodePtr tableRef()
    {
        Nest aNest(*this);
        if (isOp("{"))
        {
            NodePtr pOpen = punct("{");
            // OJ is compared as text, so it works whether or not the scanner marked the word as a
            // keyword. keywordNode then steps over it and stores the standard token.
            if (!(cur().eKind == TokKind::Word && cur().aText.equalsIgnoreAsciiCaseAscii("OJ")))
                unexpected("\"OJ\"");
            NodePtr pOj = keywordNode(SQL_TOKEN_OJ);
            NodePtr pJoin = joinedTable();
            NodePtr pClose = punct("}");
            return rule(R::table_ref, pOpen, pOj, pJoin, pClose);
        }
        if (isOp("("))
        {
            // One token of lookahead decides: SELECT means a derived table, which may have an
            // alias, and anything else a bracketed join, which takes none.
            if (isKwAt(1, SQL_TOKEN_SELECT))
            {
                NodePtr pQuery = subquery();
                NodePtr pRange = aliasPart(R::range_variable);
                return rule(R::table_ref, pQuery, pRange);
            }
            NodePtr pOpen = punct("(");
            NodePtr pJoin = joinedTable();
            NodePtr pClose = punct(")");
            return rule(R::table_ref, pOpen, pJoin, pClose);
        }
        NodePtr pName = tableName();
        NodePtr pRange = aliasPart(R::range_variable);
        return rule(R::table_ref, pName, pRange);
    }

    NodePtr columnCommalist()
    {
        NodePtr pList = rule(R::column_commalist, SQL_NODE_COMMALISTRULE);
        do
        {
            pList->append(name().release());
        } while (isOp(",") && (++m_nPos, true));
        return pList;
    }

    // ---- conditions

    static bool isCondition(const OSQLParseNode& rNode)
    {
        // searchCondition may also return a plain value, so booleanPrimary needs this test to tell
        // (a = 1) from (a). A new kind of predicate must be added to the list, or in brackets it
        // would be wrapped as a value.
        switch (rNode.getRuleID())
        {
        case R::search_condition:
        case R::boolean_term:
        case R::boolean_factor:
        case R::boolean_primary:
        case R::comparison_predicate:
        case R::like_predicate:
        case R::between_predicate:
        case R::test_for_null:
        case R::in_predicate:
        case R::all_or_any_predicate:
        case R::existence_test:
        case R::unique_test:
            return rNode.isRule();
        default:
            return false;
        }
    }

    // OR binds loosest, then AND, then NOT: a OR b AND c becomes a search_condition with a as
    // child 0 and the boolean_term of b and c as child 2. Without an OR the inner node is returned
    // as it is, so a condition does not always have search_condition at its root.
    NodePtr searchCondition()
    {
        Nest aNest(*this);
        NodePtr pLeft = booleanTerm();
        while (isKw(SQL_TOKEN_OR))
        {
            aNest.step();
            NodePtr pOr = keywordNode(SQL_TOKEN_OR);
            NodePtr pRight = booleanTerm();
            pLeft = rule(R::search_condition, pLeft, pOr, pRight);
        }
        return pLeft;
    }

    // The AND inside a BETWEEN never reaches this loop, because predicate() has already consumed
    // it.
    NodePtr booleanTerm()
    {
        Nest aNest(*this);
        NodePtr pLeft = booleanFactor();
        while (isKw(SQL_TOKEN_AND))
        {
            aNest.step();
            NodePtr pAnd = keywordNode(SQL_TOKEN_AND);
            NodePtr pRight = booleanFactor();
            pLeft = rule(R::boolean_term, pLeft, pAnd, pRight);
        }
        return pLeft;
    }

    NodePtr booleanFactor()
    {
        Nest aNest(*this);
        // In a criterion NOT can belong to the predicate: for the operand x, NOT LIKE 'a%' must
        // become x NOT LIKE 'a%', so the word is left for predicate(). In NOT = 5 the lookahead
        // finds no such predicate, and a boolean_factor over x = 5 is built.
        if (isKw(SQL_TOKEN_NOT) && !(m_pOperand && startsOperandless()))
        {
            NodePtr pNot = keywordNode(SQL_TOKEN_NOT);
            NodePtr pOperand = booleanFactor();
            return rule(R::boolean_factor, pNot, pOperand);
        }
        return booleanPrimary();
    }

    NodePtr booleanPrimary()
    {
        Nest aNest(*this);
        if (isKw(SQL_TOKEN_EXISTS) || isKw(SQL_TOKEN_UNIQUE))
        {
            // Noted before keywordNode moves on, since the rule is chosen only after the subquery
            // has been read.
            bool bExists = isKw(SQL_TOKEN_EXISTS);
            NodePtr pKw = keywordNode(cur().pKeyword->nId);
            NodePtr pQuery = subquery();
            return rule(bExists ? R::existence_test : R::unique_test, pKw, pQuery);
        }
        if (isOp("(") && !isKwAt(1, SQL_TOKEN_SELECT))
        {
            // A bracketed condition, or a bracketed value that the predicate continues.
            NodePtr pOpen = punct("(");
            // The two readings cannot be told apart at the bracket, so the inside is parsed as a
            // condition, which also accepts a plain value. For (a + b) * 2 > c the inner node is a
            // num_value_exp; it is wrapped as value_exp_primary, handed to valueExp as the first
            // operand of the product, and predicate() then reads the comparison. No token is read
            // twice.
            NodePtr pInner = searchCondition();
            NodePtr pClose = punct(")");
            if (isCondition(*pInner))
                return rule(R::boolean_primary, pOpen, pInner, pClose);
            NodePtr pValue = rule(R::value_exp_primary, pOpen, pInner, pClose);
            return predicate(valueExp(std::move(pValue)));
        }
        if (m_pOperand && startsOperandless())
            return predicate(operandCopy());
        NodePtr pValue = valueExp();
        // Decided only after the value has been read: if a predicate follows, the value is its
        // left side, otherwise the operand is compared with it. The "=" node is made up, so no
        // token is consumed for it.
        if (m_pOperand && !startsOperandless())
            return rule(R::comparison_predicate, operandCopy(),
                        std::make_unique<OSQLParseNode>(u"=", SQL_NODE_EQUAL), pValue);
        return predicate(std::move(pValue));
    }

    // Used by BETWEEN and IN, which reserve child 1 for it, empty or not. LIKE and IS NULL do
    // without this and simply have one child more when NOT is written.
    NodePtr notPart()
    {
        if (isKw(SQL_TOKEN_NOT))
            return keywordNode(SQL_TOKEN_NOT);
        return rule(R::sql_not);
    }

    NodePtr comparisonOperator()
    {
        static const struct
        {
            const char* pText;
            SQLNodeType eType;
        } s_aOps[] = {{"=", SQL_NODE_EQUAL},   {"<>", SQL_NODE_NOTEQUAL}, {"!=", SQL_NODE_NOTEQUAL},
                      {"<", SQL_NODE_LESS},    {">", SQL_NODE_GREAT},     {"<=", SQL_NODE_LESSEQ},
                      {">=", SQL_NODE_GREATEQ}};
        // Tokens are compared whole, so "<" does not match "<=" and the order of the table does
        // not matter. "!=" keeps its spelling but shares the node type of "<>"; code that looks
        // for inequality should go by the type.
        for (const auto& rOp : s_aOps)
            if (isOp(rOp.pText))
            {
                ++m_nPos;
                return std::make_unique<OSQLParseNode>(OUString::createFromAscii(rOp.pText),
                                                       rOp.eType);
            }
        return nullptr;
    }

    // The predicate that follows a value, or the value itself as a condition.
    NodePtr predicate(NodePtr pValue)
    {
        if (NodePtr pOp = comparisonOperator())
        {
            // All three tokens are checked before anything is consumed. Without a subquery the
            // word is left to valueExp, which reads it as part of an ordinary right-hand value or
            // rejects it.
            if ((isKw(SQL_TOKEN_ALL) || isKw(SQL_TOKEN_ANY) || isKw(SQL_TOKEN_SOME)) &&
                isOpAt(1, "(") && isKwAt(2, SQL_TOKEN_SELECT))
            {
                NodePtr pQuant = keywordNode(cur().pKeyword->nId);
                NodePtr pQuery = subquery();
                return rule(R::all_or_any_predicate, pValue, pOp, pQuant, pQuery);
            }
            NodePtr pRight = valueExp();
            return rule(R::comparison_predicate, pValue, pOp, pRight);
        }
        if (isKw(SQL_TOKEN_IS))
        {
            // Has three children, or four with NOT, so NULL is the last child and not at a fixed
            // index.
            NodePtr pTest = rule(R::test_for_null);
            pTest->append(pValue.release());
            pTest->append(keywordNode(SQL_TOKEN_IS).release());
            if (isKw(SQL_TOKEN_NOT))
                pTest->append(keywordNode(SQL_TOKEN_NOT).release());
            pTest->append(keyword(SQL_TOKEN_NULL).release());
            return pTest;
        }
        // The optional NOT is only looked past here; it is consumed once LIKE, BETWEEN or IN is
        // known to follow.
        size_t nAhead = isKw(SQL_TOKEN_NOT) ? 1 : 0;
        if (isKwAt(nAhead, SQL_TOKEN_LIKE))
        {
            NodePtr pLike = rule(R::like_predicate);
            pLike->append(pValue.release());
            if (nAhead)
                pLike->append(keywordNode(SQL_TOKEN_NOT).release());
            pLike->append(keywordNode(SQL_TOKEN_LIKE).release());
            pLike->append(valueExp().release());
            // opt_escape is the last child even when empty. The pattern stands right before it, at
            // child 3 or, with NOT, at child 4.
            NodePtr pEscape = rule(R::opt_escape);
            if (isKw(SQL_TOKEN_ESCAPE))
            {
                pEscape->append(keywordNode(SQL_TOKEN_ESCAPE).release());
                pEscape->append(valueExp().release());
            }
            pLike->append(pEscape.release());
            return pLike;
        }
        if (isKwAt(nAhead, SQL_TOKEN_BETWEEN))
        {
            NodePtr pNot = notPart();
            NodePtr pBetween = keywordNode(SQL_TOKEN_BETWEEN);
            // valueExp stops in front of AND, so the first one belongs to BETWEEN. In a BETWEEN 1
            // AND 2 AND b the second is left for booleanTerm.
            NodePtr pLow = valueExp();
            NodePtr pAnd = keyword(SQL_TOKEN_AND);
            NodePtr pHigh = valueExp();
            return rule(R::between_predicate, pValue, pNot, pBetween, pLow, pAnd, pHigh);
        }
        if (isKwAt(nAhead, SQL_TOKEN_IN))
        {
            NodePtr pNot = notPart();
            NodePtr pIn = keywordNode(SQL_TOKEN_IN);
            NodePtr pList;
            // Child 3 of in_predicate is either the subquery itself or an in_predicate_value
            // holding the brackets and the list. The list needs at least one value, so IN () is a
            // syntax error.
            if (isOp("(") && isKwAt(1, SQL_TOKEN_SELECT))
            {
                pList = subquery();
            }
            else
            {
                NodePtr pOpen = punct("(");
                NodePtr pValues = valueCommalist();
                NodePtr pClose = punct(")");
                pList = rule(R::in_predicate_value, pOpen, pValues, pClose);
            }
            return rule(R::in_predicate, pValue, pNot, pIn, pList);
        }
        if (nAhead)
        {
            // Steps over the NOT so that the message names the token that did not fit: "a NOT 5"
            // complains about "5".
            ++m_nPos;
            unexpected("LIKE, BETWEEN or IN");
        }
        // Lets a bare value stand as a condition and lets booleanPrimary look inside brackets
        // before it knows what they hold.
        return pValue;
    }

    NodePtr valueCommalist()
    {
        NodePtr pList = rule(R::value_exp_commalist, SQL_NODE_COMMALISTRULE);
        do
        {
            pList->append(valueExp().release());
        } while (isOp(",") && (++m_nPos, true));
        return pList;
    }

    // ---- value expressions

    // value: term { ("+" | "-" | "||") term }; pFirst, when given, is the already parsed primary.
    NodePtr valueExp(NodePtr pFirst = nullptr)
    {
        // Groups to the left, on which subtraction depends: a - b - c must mean (a - b) - c. The
        // || operator shares the level of + and -, so a mixed chain is grouped strictly in the
        // order written.
        Nest aNest(*this);
        NodePtr pLeft = termExp(std::move(pFirst));
        while (isOp("+") || isOp("-") || isOp("||"))
        {
            aNest.step();
            bool bConcat = isOp("||");
            // The || node has the type SQL_NODE_CONCAT and is not made by punct(), so its token is
            // stepped over separately below. For + and - punct() does both.
            NodePtr pOp = bConcat
                              ? std::make_unique<OSQLParseNode>(OUString(u"||"), SQL_NODE_CONCAT)
                              : punct(isOp("+") ? "+" : "-");
            if (bConcat)
                ++m_nPos;
            // pFirst stands for the very first operand only; null makes termExp read this one from
            // the tokens.
            NodePtr pRight = termExp(nullptr);
            pLeft = rule(bConcat ? R::concatenation : R::num_value_exp, pLeft, pOp, pRight);
        }
        return pLeft;
    }

    NodePtr termExp(NodePtr pFirst)
    {
        Nest aNest(*this);
        // With pFirst the factor has already been consumed by booleanPrimary, and the loop carries
        // on with the operator behind its closing bracket.
        NodePtr pLeft = pFirst ? std::move(pFirst) : factorExp();
        while (isOp("*") || isOp("/"))
        {
            aNest.step();
            NodePtr pOp = punct(isOp("*") ? "*" : "/");
            NodePtr pRight = factorExp();
            pLeft = rule(R::term, pLeft, pOp, pRight);
        }
        return pLeft;
    }

    NodePtr factorExp()
    {
        Nest aNest(*this);
        // Calls itself, so signs can be stacked: - -5 is a factor holding another factor. A sign
        // binds tighter than a product, so -a * b is the product of -a and b.
        if (isOp("-") || isOp("+"))
        {
            NodePtr pSign = punct(isOp("-") ? "-" : "+");
            NodePtr pOperand = factorExp();
            return rule(R::factor, pSign, pOperand);
        }
        return primary();
    }

    bool isFunctionName() const
    {
        const Tok& t = cur();
        if (!isOpAt(1, "("))
            return false;
        // A quoted name followed by a bracket is not a call; columnRef takes it, and the bracket
        // is left over.
        if (t.eKind == TokKind::QuotedName)
            return false;
        if (t.eKind != TokKind::Word)
            return false;
        // A word that is unknown or not of kind R counts as a function name as soon as a bracket
        // follows, so functions outside the keyword table can be called too.
        if (!t.pKeyword || t.pKeyword->eKind != KeywordKind::R)
            return true;
        // These reserved words double as function names. Any other reserved word before a bracket
        // is refused here, so that it is not read as a call.
        switch (t.pKeyword->nId)
        {
        case SQL_TOKEN_LEFT:
        case SQL_TOKEN_RIGHT:
        case SQL_TOKEN_INSERT:
        case SQL_TOKEN_CHAR:
            return true;
        default:
            return false;
        }
    }

    // Consumes the current token unchecked and keeps only its content; the node type records that
    // it was, for example, a string, and the printer puts the quotes back from that.
    NodePtr literal(SQLNodeType eType)
    {
        NodePtr p = std::make_unique<OSQLParseNode>(cur().aText, eType);
        ++m_nPos;
        return p;
    }

    NodePtr primary()
    {
        Nest aNest(*this);
        const Tok& t = cur();
        switch (t.eKind)
        {
        case TokKind::String:
            return literal(SQL_NODE_STRING);
        case TokKind::IntNum:
            return literal(SQL_NODE_INTNUM);
        case TokKind::ApproxNum:
            return literal(SQL_NODE_APPROXNUM);
        case TokKind::AccessDate:
            return literal(SQL_NODE_ACCESS_DATE);
        default:
            break;
        }
        // These stay keyword tokens, directly in the tree without a rule around them.
        if (isKw(SQL_TOKEN_NULL) || isKw(SQL_TOKEN_TRUE) || isKw(SQL_TOKEN_FALSE))
            return keywordNode(t.pKeyword->nId);
        if (isOp("?"))
        {
            NodePtr pMark = punct("?");
            // A "?" gives a parameter with one child, a named parameter has two.
            // OSQLParseNode::substituteParameterNames uses that count to find the named ones.
            return rule(R::parameter, pMark);
        }
        if (isOp(":"))
        {
            NodePtr pColon = punct(":");
            const Tok& n = cur();
            // After the colon any word will do, even a reserved one, because nothing but a name
            // can stand there.
            if (n.eKind != TokKind::Word && n.eKind != TokKind::QuotedName)
                unexpected("a parameter name");
            NodePtr pName = std::make_unique<OSQLParseNode>(n.aText, SQL_NODE_NAME);
            pName->setQuoted(n.eKind == TokKind::QuotedName);
            ++m_nPos;
            return rule(R::parameter, pColon, pName);
        }
        if (isOp("{"))
            return escape();
        if (isOp("("))
        {
            if (isKwAt(1, SQL_TOKEN_SELECT))
                return subquery();
            NodePtr pOpen = punct("(");
            // Only a value may stand between brackets here. A bracketed condition is handled by
            // booleanPrimary before the call chain gets this far.
            NodePtr pValue = valueExp();
            NodePtr pClose = punct(")");
            return rule(R::value_exp_primary, pOpen, pValue, pClose);
        }
        // Has to come before the name test: a function name that is not reserved would pass as a
        // column too, and its bracket would then be left over.
        if (isFunctionName())
            return functionCall();
        if (isNameTok(t))
            return columnRef();
        unexpected("a value");
    }

    // The column is the last child in each shape: [col], [t, ., col], or [table_name, ., col] for
    // s.t.col. Child 0 is the range whenever count() is 3, and a single child means an unqualified
    // column.
    NodePtr columnRef()
    {
        NodePtr pFirst = name();
        if (!isOp("."))
            return rule(R::column_ref, pFirst);
        NodePtr pDot = punct(".");
        NodePtr pSecond = name();
        if (!isOp("."))
            return rule(R::column_ref, pFirst, pDot, pSecond);
        // schema.table.column: the range is itself qualified.
        NodePtr pRange = rule(R::table_name, pFirst, pDot, pSecond);
        NodePtr pDot2 = punct(".");
        NodePtr pColumn = name();
        return rule(R::column_ref, pRange, pDot2, pColumn);
    }

    // Goes by spelling, ignoring ASCII case, and not by keyword. Words such as D, TS or CALL thus
    // get their meaning from the place where they stand and can remain ordinary names elsewhere.
    bool atContextWord(const char* pWord) const
    {
        return cur().eKind == TokKind::Word && cur().aText.equalsIgnoreAsciiCaseAscii(pWord);
    }

    // {d '...'}, {t '...'}, {ts '...'}, {fn f(...)}
    NodePtr escape()
    {
        NodePtr pOpen = punct("{");
        // Holds what is between the braces: a keyword and a string, or FN and the call. The braces
        // belong to the outer set_fct_spec, whose three children tell it from a plain call with
        // four.
        NodePtr pBody = rule(R::odbc_fct_spec);
        if (atContextWord("D") || atContextWord("T") || atContextWord("TS"))
        {
            // Chosen before keywordNode moves on, since the tests look at the current token. Whole
            // words are compared, so T does not match TS.
            sal_uInt32 nId = atContextWord("D")   ? SQL_TOKEN_D
                             : atContextWord("T") ? SQL_TOKEN_T
                                                  : SQL_TOKEN_TS;
            pBody->append(keywordNode(nId).release());
            // Only the kind of token is checked; what the string contains is not looked at here.
            if (cur().eKind != TokKind::String)
                unexpected("a date or time string");
            pBody->append(literal(SQL_NODE_STRING).release());
        }
        else if (atContextWord("FN"))
        {
            pBody->append(keywordNode(SQL_TOKEN_FN).release());
            if (!isFunctionName())
                unexpected("a function call");
            pBody->append(functionCall().release());
        }
        else
        {
            unexpected("d, t, ts or fn");
        }
        NodePtr pClose = punct("}");
        return rule(R::set_fct_spec, pOpen, pBody, pClose);
    }

    NodePtr functionName()
    {
        const Tok& t = cur();
        // Words of kind C and names outside the table keep the spelling of the statement as a name
        // node. The others become keyword nodes, so that readers can recognise the function by its
        // token id.
        if (t.pKeyword && (t.pKeyword->eKind != KeywordKind::C || t.bLocalized))
            return keywordNode(t.pKeyword->nId);
        NodePtr p = std::make_unique<OSQLParseNode>(t.aText, SQL_NODE_NAME);
        ++m_nPos;
        return p;
    }

    NodePtr functionCall()
    {
        // The caller must have checked isFunctionName(), because functionName() consumes the
        // current token without a test.
        Nest aNest(*this);
        const KeywordInfo* pKw = cur().pKeyword;
        // Words of kind C and unknown names get 0, which matches no case below and leads to the
        // general form at the end.
        sal_uInt32 nId = pKw && pKw->eKind != KeywordKind::C ? pKw->nId : 0;
        if (pKw && pKw->eKind == KeywordKind::A)
        {
            NodePtr pName = functionName();
            NodePtr pOpen = punct("(");
            // COUNT(*) has four children with the star at child 2. Other aggregate calls have
            // five, with DISTINCT, ALL or an empty opt_all_distinct at child 2 and the argument at
            // child 3.
            if (nId == SQL_TOKEN_COUNT && isOp("*"))
            {
                NodePtr pStar = punct("*");
                NodePtr pClose = punct(")");
                return rule(R::general_set_fct, pName, pOpen, pStar, pClose);
            }
            NodePtr pQuant = setQuantifier();
            NodePtr pArg = valueExp();
            NodePtr pClose = punct(")");
            return rule(R::general_set_fct, pName, pOpen, pQuant, pArg, pClose);
        }
        switch (nId)
        {
        case SQL_TOKEN_UPPER:
        case SQL_TOKEN_LOWER:
        {
            NodePtr pName = functionName();
            NodePtr pOpen = punct("(");
            NodePtr pArg = valueExp();
            NodePtr pClose = punct(")");
            return rule(R::fold, pName, pOpen, pArg, pClose);
        }
        case SQL_TOKEN_CHAR_LENGTH:
        case SQL_TOKEN_CHARACTER_LENGTH:
        case SQL_TOKEN_OCTET_LENGTH:
        {
            NodePtr pName = functionName();
            NodePtr pOpen = punct("(");
            NodePtr pArg = valueExp();
            NodePtr pClose = punct(")");
            NodePtr pCall = rule(R::char_length_exp, pName, pOpen, pArg, pClose);
            // The call proper sits one level deeper here than with the other functions: length_exp
            // has char_length_exp as its only child.
            return rule(R::length_exp, pCall);
        }
        case SQL_TOKEN_SUBSTRING:
        {
            NodePtr pName = functionName();
            NodePtr pOpen = punct("(");
            NodePtr pString = valueExp();
            // Two spellings give two shapes. SUBSTRING(s FROM 2 FOR 3) has seven children, with
            // the start at 4 and opt_for at 5; SUBSTRING(s, 2, 3) has four, with the argument list
            // at 2.
            if (isKw(SQL_TOKEN_FROM))
            {
                NodePtr pFrom = keywordNode(SQL_TOKEN_FROM);
                NodePtr pStart = valueExp();
                NodePtr pFor = rule(R::opt_for);
                if (atContextWord("FOR"))
                {
                    pFor->append(keywordNode(SQL_TOKEN_FOR).release());
                    pFor->append(valueExp().release());
                }
                NodePtr pClose = punct(")");
                return rule(R::char_substring_fct, pName, pOpen, pString, pFrom, pStart, pFor,
                            pClose);
            }
            NodePtr pArgs = argumentsAfter(std::move(pString));
            NodePtr pClose = punct(")");
            return rule(R::char_substring_fct, pName, pOpen, pArgs, pClose);
        }
        case SQL_TOKEN_POSITION:
        {
            NodePtr pName = functionName();
            NodePtr pOpen = punct("(");
            NodePtr pSearch = valueExp();
            // valueExp leaves IN unread, because only predicate() treats it as an operator. This
            // form has six children, the one with commas four.
            if (isKw(SQL_TOKEN_IN))
            {
                NodePtr pIn = keywordNode(SQL_TOKEN_IN);
                NodePtr pString = valueExp();
                NodePtr pClose = punct(")");
                return rule(R::position_exp, pName, pOpen, pSearch, pIn, pString, pClose);
            }
            NodePtr pArgs = argumentsAfter(std::move(pSearch));
            NodePtr pClose = punct(")");
            return rule(R::position_exp, pName, pOpen, pArgs, pClose);
        }
        case SQL_TOKEN_EXTRACT:
        {
            NodePtr pName = functionName();
            NodePtr pOpen = punct("(");
            if (cur().eKind != TokKind::Word)
                unexpected("a date or time field");
            // Takes any word as the field. A keyword, reserved or not, becomes a keyword node and
            // another word a name; whether it is a real date or time field is not checked.
            NodePtr pField = cur().pKeyword ? keywordNode(cur().pKeyword->nId) : name();
            NodePtr pFrom = keyword(SQL_TOKEN_FROM);
            NodePtr pValue = valueExp();
            NodePtr pClose = punct(")");
            return rule(R::extract_exp, pName, pOpen, pField, pFrom, pValue, pClose);
        }
        default:
            break;
        }
        NodePtr pName = functionName();
        NodePtr pOpen = punct("(");
        NodePtr pArgs;
        // Without arguments an empty list is stored, since valueExp would fail at the closing
        // bracket. The arguments are thus child 2 in each general call, but with a single argument
        // that child is the value itself and not a list.
        if (isOp(")"))
            pArgs = rule(R::value_exp_commalist, SQL_NODE_COMMALISTRULE);
        else
            pArgs = argumentsAfter(valueExp());
        NodePtr pClose = punct(")");
        return rule(R::set_fct_spec, pName, pOpen, pArgs, pClose);
    }

    // One argument stands as itself; more become a comma list.
    NodePtr argumentsAfter(NodePtr pFirst)
    {
        // Leaves the closing bracket to the caller, which appends it to the rule.
        if (!isOp(","))
            return pFirst;
        NodePtr pList = rule(R::value_exp_commalist, SQL_NODE_COMMALISTRULE);
        pList->append(pFirst.release());
        while (isOp(","))
        {
            ++m_nPos;
            pList->append(valueExp().release());
        }
        return pList;
    }

    // ---- data manipulation

    NodePtr insertStatement()
    {
        NodePtr pInsert = keywordNode(SQL_TOKEN_INSERT);
        NodePtr pInto = keyword(SQL_TOKEN_INTO);
        NodePtr pTable = tableName();
        // Stays as an empty node when no columns are named, so the values or the query are child 4
        // in both cases.
        NodePtr pColumns = rule(R::opt_column_commalist);
        // A bracket followed by SELECT starts the query; any other bracket after the table starts
        // the column list.
        if (isOp("(") && !isKwAt(1, SQL_TOKEN_SELECT))
        {
            pColumns->append(punct("(").release());
            pColumns->append(columnCommalist().release());
            pColumns->append(punct(")").release());
        }
        NodePtr pValues;
        if (isKw(SQL_TOKEN_VALUES))
        {
            NodePtr pKw = keywordNode(SQL_TOKEN_VALUES);
            NodePtr pRows = rule(R::row_value_constructor_commalist, SQL_NODE_COMMALISTRULE);
            do
            {
                pRows->append(rowValueConstructor().release());
            } while (isOp(",") && (++m_nPos, true));
            // Child 4 is values_or_query_spec only for VALUES; an INSERT from a query has the
            // query node there directly.
            pValues = rule(R::values_or_query_spec, pKw, pRows);
        }
        else if (isKw(SQL_TOKEN_SELECT) || isOp("("))
        {
            pValues = queryExp();
        }
        else
        {
            unexpected("VALUES or a query");
        }
        return rule(R::insert_statement, pInsert, pInto, pTable, pColumns, pValues);
    }

    NodePtr insertValue()
    {
        // DEFAULT is recognised here and not in primary(), so it stands for a whole value in
        // INSERT rows and UPDATE assignments and is not an operand.
        if (isKw(SQL_TOKEN_DEFAULT))
            return keywordNode(SQL_TOKEN_DEFAULT);
        return valueExp();
    }

    // "(" value ")" or "(" value, value ... ")".
    NodePtr rowValueConstructor()
    {
        NodePtr pOpen = punct("(");
        NodePtr pFirst = insertValue();
        NodePtr pContent;
        // The row's content is child 1 in both cases: for (1) it is the value itself, for (1, 2) a
        // comma list. Readers have to allow for both.
        if (isOp(","))
        {
            pContent = rule(R::value_exp_commalist, SQL_NODE_COMMALISTRULE);
            pContent->append(pFirst.release());
            while (isOp(","))
            {
                ++m_nPos;
                pContent->append(insertValue().release());
            }
        }
        else
        {
            pContent = std::move(pFirst);
        }
        NodePtr pClose = punct(")");
        return rule(R::row_value_constructor, pOpen, pContent, pClose);
    }

    NodePtr updateStatement()
    {
        NodePtr pUpdate = keywordNode(SQL_TOKEN_UPDATE);
        NodePtr pTable = tableName();
        NodePtr pSet = keyword(SQL_TOKEN_SET);
        NodePtr pList = rule(R::assignment_commalist, SQL_NODE_COMMALISTRULE);
        do
        {
            // The target is a single name, so a qualified column such as t.a stops at the dot with
            // a message that "=" was expected.
            NodePtr pColumn = name();
            if (!isOp("="))
                unexpected("\"=\"");
            // The sign is tested and consumed by hand because its node needs the type
            // SQL_NODE_EQUAL. valueExp takes no comparison signs, so it ends at the comma or at
            // WHERE.
            ++m_nPos;
            NodePtr pEq = std::make_unique<OSQLParseNode>(OUString(u"="), SQL_NODE_EQUAL);
            NodePtr pValue = insertValue();
            pList->append(rule(R::assignment, pColumn, pEq, pValue).release());
        } while (isOp(",") && (++m_nPos, true));
        NodePtr pWhere = whereClause();
        // The assignments are child 3 and the WHERE node child 4, empty when no condition was
        // given.
        return rule(R::update_statement_searched, pUpdate, pTable, pSet, pList, pWhere);
    }

    NodePtr deleteStatement()
    {
        NodePtr pDelete = keywordNode(SQL_TOKEN_DELETE);
        NodePtr pFrom = keyword(SQL_TOKEN_FROM);
        NodePtr pTable = tableName();
        NodePtr pWhere = whereClause();
        // The WHERE node is child 3 and is present even when the text has none, so deleting all
        // rows shows as an empty opt_where_clause.
        return rule(R::delete_statement_searched, pDelete, pFrom, pTable, pWhere);
    }

    // ---- data definition

    NodePtr createStatement()
    {
        // Only CREATE TABLE is accepted; any other word after CREATE fails on the next line.
        // Columns and constraints share the one list at child 4, in the order written.
        NodePtr pCreate = keywordNode(SQL_TOKEN_CREATE);
        NodePtr pTableKw = keyword(SQL_TOKEN_TABLE);
        NodePtr pTable = tableName();
        NodePtr pOpen = punct("(");
        NodePtr pElements = rule(R::table_element_commalist, SQL_NODE_COMMALISTRULE);
        do
        {
            pElements->append(tableElement().release());
        } while (isOp(",") && (++m_nPos, true));
        NodePtr pClose = punct(")");
        return rule(R::create_table_statement, pCreate, pTableKw, pTable, pOpen, pElements, pClose);
    }

    NodePtr tableElement()
    {
        // All three tokens must fit, so a column may still be called primary, as in "primary
        // INTEGER".
        if (atContextWord("PRIMARY") && isNameTok(at(1)) &&
            at(1).aText.equalsIgnoreAsciiCaseAscii("KEY") && isOpAt(2, "("))
        {
            NodePtr pPrimary = keywordNode(SQL_TOKEN_PRIMARY);
            NodePtr pKey = keywordNode(SQL_TOKEN_KEY);
            NodePtr pOpen = punct("(");
            NodePtr pCols = columnCommalist();
            NodePtr pClose = punct(")");
            // Five children with the column list at child 3. The UNIQUE form below has four with
            // the list at child 2, so check child 0 first.
            return rule(R::table_constraint_def, pPrimary, pKey, pOpen, pCols, pClose);
        }
        if (isKw(SQL_TOKEN_UNIQUE))
        {
            NodePtr pUnique = keywordNode(SQL_TOKEN_UNIQUE);
            NodePtr pOpen = punct("(");
            NodePtr pCols = columnCommalist();
            NodePtr pClose = punct(")");
            return rule(R::table_constraint_def, pUnique, pOpen, pCols, pClose);
        }
        NodePtr pName = name();
        NodePtr pType = dataType();
        NodePtr pOptions = rule(R::column_def_opt_list, SQL_NODE_LISTRULE);
        // Options may come in any order and are not checked for repeats or contradictions. The
        // loop ends at the first token that starts no option, which createStatement then requires
        // to be a comma or the closing bracket.
        for (;;)
        {
            if (isKw(SQL_TOKEN_NOT))
            {
                NodePtr pNot = keywordNode(SQL_TOKEN_NOT);
                NodePtr pNull = keyword(SQL_TOKEN_NULL);
                pOptions->append(rule(R::column_def_opt, pNot, pNull).release());
            }
            else if (isKw(SQL_TOKEN_NULL))
            {
                // An explicit NULL is kept as an option of its own, so it can be told from a
                // column that says nothing about nulls.
                NodePtr pNull = keywordNode(SQL_TOKEN_NULL);
                pOptions->append(rule(R::column_def_opt, pNull).release());
            }
            else if (isKw(SQL_TOKEN_DEFAULT))
            {
                NodePtr pDefault = keywordNode(SQL_TOKEN_DEFAULT);
                NodePtr pValue = primary();
                pOptions->append(rule(R::column_def_opt, pDefault, pValue).release());
            }
            else if (isKw(SQL_TOKEN_UNIQUE))
            {
                NodePtr pUnique = keywordNode(SQL_TOKEN_UNIQUE);
                pOptions->append(rule(R::column_def_opt, pUnique).release());
            }
            else if (atContextWord("PRIMARY") && at(1).aText.equalsIgnoreAsciiCaseAscii("KEY"))
            {
                NodePtr pPrimary = keywordNode(SQL_TOKEN_PRIMARY);
                NodePtr pKey = keywordNode(SQL_TOKEN_KEY);
                pOptions->append(rule(R::column_def_opt, pPrimary, pKey).release());
            }
            else
            {
                break;
            }
        }
        return rule(R::column_def, pName, pType, pOptions);
    }

    NodePtr dataType()
    {
        const Tok& t = cur();
        if (t.eKind != TokKind::Word)
            unexpected("a data type");
        NodePtr pType = rule(R::data_type);
        // Type names are not compared with any list. A word that is not of kind R goes in as a
        // name with the spelling it was written in.
        if (t.pKeyword && t.pKeyword->eKind == KeywordKind::R)
            pType->append(keywordNode(t.pKeyword->nId).release());
        else
            pType->append(literal(SQL_NODE_NAME).release());
        // The children are [type], [type, (, length, )] or [type, (, length, comma, scale, )]. The
        // comma is a child too, so the scale is at index 4 and not 3.
        if (isOp("("))
        {
            pType->append(punct("(").release());
            if (cur().eKind != TokKind::IntNum)
                unexpected("a length");
            pType->append(literal(SQL_NODE_INTNUM).release());
            if (isOp(","))
            {
                pType->append(punct(",").release());
                if (cur().eKind != TokKind::IntNum)
                    unexpected("a scale");
                pType->append(literal(SQL_NODE_INTNUM).release());
            }
            pType->append(punct(")").release());
        }
        return pType;
    }

    NodePtr dropStatement()
    {
        NodePtr pDrop = keywordNode(SQL_TOKEN_DROP);
        NodePtr pTableKw = keyword(SQL_TOKEN_TABLE);
        NodePtr pTable = tableName();
        return rule(R::drop_table_statement, pDrop, pTableKw, pTable);
    }

    // { [? =] CALL name [( args )] }
    NodePtr callStatement()
    {
        // Optional parts are simply left out here, without empty nodes, so positions shift: CALL
        // is child 1 in {CALL p} but child 3 in {? = CALL p}.
        NodePtr pCall = rule(R::odbc_call_spec);
        pCall->append(punct("{").release());
        if (isOp("?"))
        {
            NodePtr pMark = punct("?");
            pCall->append(rule(R::parameter, pMark).release());
            if (!isOp("="))
                unexpected("\"=\"");
            ++m_nPos;
            pCall->append(
                std::make_unique<OSQLParseNode>(OUString(u"="), SQL_NODE_EQUAL).release());
        }
        // CALL is matched by its text, so it need not have been marked as a keyword by the
        // scanner.
        if (!atContextWord("CALL"))
            unexpected("CALL");
        pCall->append(keywordNode(SQL_TOKEN_CALL).release());
        pCall->append(tableName().release());
        if (isOp("("))
        {
            pCall->append(punct("(").release());
            // "p()" gets an empty list, while "p" without brackets gets neither brackets nor list.
            // A single argument is still wrapped in a list here, unlike in functionCall.
            if (isOp(")"))
                pCall->append(rule(R::value_exp_commalist, SQL_NODE_COMMALISTRULE).release());
            else
                pCall->append(valueCommalist().release());
            pCall->append(punct(")").release());
        }
        pCall->append(punct("}").release());
        return pCall;
    }

    // Whether the tokens ahead begin a predicate without its left side.
    bool startsOperandless() const
    {
        for (const char* pOp : {"=", "<>", "!=", "<", ">", "<=", ">="})
            if (isOp(pOp))
                return true;
        // NOT counts only when LIKE, BETWEEN or IN comes right after it. Any other NOT negates a
        // whole condition and is left to booleanFactor.
        const size_t nAhead = isKw(SQL_TOKEN_NOT) ? 1 : 0;
        return isKw(SQL_TOKEN_IS) || isKwAt(nAhead, SQL_TOKEN_LIKE) ||
               isKwAt(nAhead, SQL_TOKEN_BETWEEN) || isKwAt(nAhead, SQL_TOKEN_IN);
    }
    // A deep copy for each use, since a node has one owner: "> 5 OR < 2" needs the operand twice.
    // Must be called only when m_pOperand is set.
    NodePtr operandCopy() const { return std::make_unique<OSQLParseNode>(*m_pOperand); }

    std::vector<Tok> m_aTok;
    size_t m_nPos = 0;
    // Changed only through Nest, which puts the old value back.
    sal_Int32 m_nDepth = 0;
    bool m_bNesting = false;
    // Null except during criterion(). The tests on it switch on the reading of predicates without
    // a left side; it is not owned.
    const OSQLParseNode* m_pOperand = nullptr;
};

} // namespace

namespace
{
// Scans the text and runs the parse on its tokens; a syntax error gives null and the message.
NodePtr parseWith(const IParseContext* pContext, OUString& rErrorMessage, const OUString& rText,
                  bool bInternational, const std::function<NodePtr(Parser&)>& rParse)
{
    // Cleared first, so a message left over from an earlier call does not survive a successful
    // parse.
    rErrorMessage = OUString();
    bool bNesting = false;
    try
    {
        // Without a context the scanner knows standard spellings only. pContext is still needed
        // for the error text below, so it must not be null here; the OSQLParser constructor sees
        // to that.
        Scanner aScanner(rText, bInternational ? nullptr : pContext);
        Parser aParser(aScanner.scan());
        // The inner handler is needed because aParser no longer exists when the outer one runs,
        // and its nesting flag would be lost. Errors from scan() come before there is a parser and
        // go straight to the outer handler as general errors.
        try
        {
            return rParse(aParser);
        }
        catch (const SyntaxError&)
        {
            bNesting = aParser.nestingExceeded();
            throw;
        }
    }
    catch (const SyntaxError& rError)
    {
        // With the default context "DROP t" gives: Syntax error in SQL statement: unexpected "t"
        // at position 6, expected "TABLE". Only SyntaxError is handled; any other exception passes
        // through to the caller.
        OUString aGeneral = pContext->getErrorMessage(bNesting ? IParseContext::ERROR_NESTING
                                                               : IParseContext::ERROR_GENERAL);
        rErrorMessage = aGeneral + OUString(u": ") + rError.aMessage;
    }
    return nullptr;
}
} // namespace

std::unique_ptr<OSQLParseNode>
OSQLParser::valueTree(OUString& rErrorMessage, const OUString& rValue, bool bInternational) const
{
    return parseWith(m_pContext, rErrorMessage, rValue, bInternational,
                     [](Parser& rParser) { return rParser.valueOnly(); });
}

std::unique_ptr<OSQLParseNode> OSQLParser::predicateTree(OUString& rErrorMessage,
                                                         const OUString& rCriterion,
                                                         const OUString& rOperand,
                                                         bool bInternational) const
{
    // The operand is parsed first, as a value on its own. If that fails, its message is returned
    // and the criterion is not looked at, so the position in the message then refers to rOperand.
    // pOperand lives until this method ends, which covers the second parse, and the resulting tree
    // holds only copies.
    const NodePtr pOperand = valueTree(rErrorMessage, rOperand, bInternational);
    if (!pOperand)
        return nullptr;
    return parseWith(m_pContext, rErrorMessage, rCriterion, bInternational,
                     [&](Parser& rParser) { return rParser.criterion(*pOperand); });
}

// Keeps just the address, so a context passed in must outlive the parser. Null selects the shared
// default, which leaves m_pContext non-null for parseWith.
OSQLParser::OSQLParser(const IParseContext* pContext)
    : m_pContext(pContext ? pContext : &OParseContext::getDefault())
{
}

std::unique_ptr<OSQLParseNode> OSQLParser::parseTree(OUString& rErrorMessage,
                                                     const OUString& rStatement,
                                                     bool bInternational) const
{
    return parseWith(m_pContext, rErrorMessage, rStatement, bInternational,
                     [](Parser& rParser) { return rParser.statement(); });
}

} // namespace connectivity
