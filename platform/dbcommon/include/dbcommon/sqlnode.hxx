// The parse tree of an SQL statement.
//
// Rules are named by their SQL meaning. Callers read children by position, so every optional part
// of a rule keeps its position when absent, as a rule node without children (a leaf). The shapes
// are listed in platform/dbcommon/README.md.
#pragma once

#include <dbcommon/sqltokens.hxx>

#include <com/tav/quor/qdbc/XConnection.hxx>
#include <orv/Reference.hxx>
#include <rtl/string.hxx>
#include <rtl/ustring.hxx>
#include <sal/types.h>

#include <memory>
#include <vector>

namespace connectivity
{

using ::rtl::OString;
using ::rtl::OUString;

class IParseContext;

enum SQLNodeType
{
    SQL_NODE_RULE,
    SQL_NODE_LISTRULE,
    SQL_NODE_COMMALISTRULE,
    SQL_NODE_KEYWORD,
    SQL_NODE_NAME,
    SQL_NODE_STRING,
    SQL_NODE_INTNUM,
    SQL_NODE_APPROXNUM,
    SQL_NODE_EQUAL,
    SQL_NODE_NOTEQUAL,
    SQL_NODE_LESS,
    SQL_NODE_GREAT,
    SQL_NODE_LESSEQ,
    SQL_NODE_GREATEQ,
    SQL_NODE_PUNCTUATION,
    SQL_NODE_CONCAT,
    // A date written between "#" (#2001-12-31#); the value is the text between them.
    SQL_NODE_ACCESS_DATE,
};

// How a tree is printed back to text.
struct SQLParseNodeParameter
{
    // Quote string of the database's identifiers (the metadata's identifier quote string).
    OUString aIdentifierQuote = OUString(u"\"");
    // The parse context whose localized keywords are printed when not international.
    const IParseContext* pContext = nullptr;
    bool bInternational = false;
    // Quote names that were written quoted (and names that cannot stand bare).
    bool bQuote = false;
};

class OSQLParseNode
{
public:
    // Rule identities; the numbers the callers compare with are fixed, the rest are free.
    enum Rule : sal_uInt32
    {
        UNKNOWN_RULE = 0,
        select_statement = 1,
        table_exp = 2,
        table_ref_commalist = 3,
        table_ref = 4,
        catalog_name = 5,
        schema_name = 6,
        table_name = 7,
        opt_column_commalist = 8,
        column_commalist = 9,
        column_ref = 10,
        column = 11,
        opt_order_by_clause = 12,
        ordering_spec_commalist = 13,
        ordering_spec = 14,
        opt_asc_desc = 15,
        where_clause = 16,
        opt_where_clause = 17,
        search_condition = 18,
        boolean_term = 19,
        boolean_factor = 20,
        boolean_primary = 21,
        comparison_predicate = 22,
        like_predicate = 23,
        between_predicate = 24,
        test_for_null = 25,
        parameter = 26,
        general_set_fct = 27,
        range_variable = 28,
        column_val = 29,
        insert_statement = 30,
        values_or_query_spec = 31,
        row_value_constructor_commalist = 32,
        row_value_constructor = 33,
        update_statement_searched = 34,
        assignment_commalist = 35,
        assignment = 36,
        delete_statement_searched = 37,
        from_clause = 38,
        opt_group_by_clause = 39,
        opt_having_clause = 40,
        selection = 41,
        derived_column = 42,
        as_clause = 43,
        num_value_exp = 44,
        term = 45,
        factor = 46,
        opt_escape = 47,
        in_predicate = 48,
        value_exp_commalist = 49,
        all_or_any_predicate = 50,
        existence_test = 51,
        set_fct_spec = 52,
        position_exp = 53,
        length_exp = 54,
        char_value_fct = 55,
        unique_test = 56,
        subquery = 57,
        qualified_join = 58,
        cross_union = 59,
        join_type = 60,
        outer_join_type = 61,
        join_condition = 62,
        named_columns_join = 63,
        in_predicate_value = 64,
        odbc_call_spec = 65,
        odbc_fct_spec = 66,
        sql_not = 67,
        opt_all_distinct = 68,
        create_table_statement = 69,
        table_element_commalist = 70,
        column_def = 71,
        data_type = 72,
        drop_table_statement = 73,
        extract_exp = 74,
        union_statement = 75,
        select_sublist = 76,
        all_columns = 77,
        fold = 78,
        char_substring_fct = 79,
        opt_for = 80,
        concatenation = 81,
        char_length_exp = 82,
        table_constraint_def = 83,
        column_def_opt_list = 84,
        column_def_opt = 85,
        value_exp_primary = 86,
        opt_join_type = 87,
        rule_count = 88
    };

    // A token node (keyword, name, literal, operator or punctuation).
    OSQLParseNode(const OUString& value, SQLNodeType type, sal_uInt32 tokenId = 0);
    // A rule node without children.
    OSQLParseNode(Rule rule, SQLNodeType type = SQL_NODE_RULE);
    // Deep copy; the copy has no parent.
    OSQLParseNode(const OSQLParseNode& other);
    OSQLParseNode& operator=(const OSQLParseNode&) = delete;
    ~OSQLParseNode();

    // Structure.
    size_t count() const { return m_aChildren.size(); }
    // The child at a position, or null past the end.
    OSQLParseNode* getChild(size_t nPos) const
    {
        return nPos < m_aChildren.size() ? m_aChildren[nPos] : nullptr;
    }
    OSQLParseNode* getParent() const { return m_pParent; }
    // Appends and takes ownership.
    void append(OSQLParseNode* pChild);
    void insert(size_t nPos, OSQLParseNode* pChild);
    // Puts a new child in place of an old one; returns the old one, now owned by the caller
    // (null when the old one is not a child).
    OSQLParseNode* replace(OSQLParseNode* pOld, OSQLParseNode* pNew);
    OSQLParseNode* replaceAt(size_t nPos, OSQLParseNode* pNew);
    // Detaches and returns the child (owned by the caller), or null.
    OSQLParseNode* removeAt(size_t nPos);
    OSQLParseNode* remove(OSQLParseNode* pChild);

    // Identity.
    SQLNodeType getNodeType() const { return m_eNodeType; }
    bool isRule() const
    {
        return m_eNodeType == SQL_NODE_RULE || m_eNodeType == SQL_NODE_LISTRULE ||
               m_eNodeType == SQL_NODE_COMMALISTRULE;
    }
    bool isToken() const { return !isRule(); }
    bool isLeaf() const { return m_aChildren.empty(); }
    // The rule identity of a rule node; UNKNOWN_RULE for tokens.
    sal_uInt32 getRuleID() const { return m_nRuleID; }
    Rule getKnownRuleID() const { return static_cast<Rule>(m_nRuleID); }
    bool isRule(Rule eRule) const { return isRule() && m_nRuleID == eRule; }
    // The keyword identity of a keyword node; 0 for other nodes.
    sal_uInt32 getTokenID() const { return m_nTokenID; }
    bool isToken(SQLTokenID eToken) const
    {
        return m_eNodeType == SQL_NODE_KEYWORD && m_nTokenID == eToken;
    }
    bool isPunctuation(const char* pText) const;
    // The text of a token: a string literal without its quotes, a name without its quotes.
    const OUString& getTokenValue() const { return m_aNodeValue; }
    void setTokenValue(const OUString& rValue) { m_aNodeValue = rValue; }
    // Whether a name was written quoted.
    bool isQuoted() const { return m_bQuoted; }
    void setQuoted(bool bQuoted) { m_bQuoted = bQuoted; }

    // Deep equality: kind, identities, text and children.
    bool operator==(const OSQLParseNode& other) const;
    bool operator!=(const OSQLParseNode& other) const { return !(*this == other); }

    // The first node of a rule in pre-order, this node included; null when none.
    OSQLParseNode* getByRule(Rule eRule) const;
    // The range (alias) of a table reference, empty when it has none.
    static OUString getTableRange(const OSQLParseNode* pTableRef);
    // Every unqualified reference to the column becomes "alias.column".
    void replaceNodeValue(const OUString& rTableAlias, const OUString& rColumnName);
    // Every named parameter (":name") becomes an unnamed one ("?").
    static void substituteParameterNames(OSQLParseNode* pTree);

    // Rewrites of a condition in place. rpCondition may be given another node: one with a
    // parent is replaced there, and the node it replaces is deleted.
    // With bNegate the condition is negated; either way NOT is moved inwards until it stands
    // only before what has no negated form (De Morgan; "NOT a = b" becomes "a <> b").
    static void negateSearchCondition(OSQLParseNode*& rpCondition, bool bNegate = false);
    // ANDs multiplied out over ORs: an OR of ANDs of predicates (after the negations moved
    // inwards). Alternatives that all test one column ("(a = 1 OR a > 4) AND b = 2") stay one
    // bracketed term. A condition whose normal form would have more than MAX_ALTERNATIVES
    // alternatives is left with its negations moved inwards only.
    static constexpr size_t MAX_ALTERNATIVES = 256;
    static void disjunctiveNormalForm(OSQLParseNode*& rpCondition);
    // "a AND (a OR b)" and "a OR (a AND b)" become "a", by the nodes' equality.
    static void absorptions(OSQLParseNode*& rpCondition);
    // Brackets that change nothing go ("((a))", "(a)" around a predicate, an OR within an OR,
    // an AND within an AND), and a part repeated in the same OR or AND is left once.
    static void compress(OSQLParseNode*& rpCondition);

    // Appends the text of the tree to rString.
    void parseNodeToStr(OUString& rString, const SQLParseNodeParameter& rParam) const;
    void parseNodeToStr(OUString& rString, bool bInternational = false, bool bQuote = false) const;
    // With a connection, names are quoted with its metadata's identifier quote string.
    void parseNodeToStr(
        OUString& rString,
        const ::com::tav::quor::orv::Reference<::com::tav::quor::qdbc::XConnection>& xConnection,
        const IParseContext* pContext = nullptr, bool bInternational = false,
        bool bQuote = true) const;

    // The keyword text of a keyword token ("" for an unknown id).
    static const char* getKeywordText(sal_uInt32 nTokenID);

private:
    OSQLParseNode* m_pParent = nullptr;
    std::vector<OSQLParseNode*> m_aChildren;
    OUString m_aNodeValue;
    SQLNodeType m_eNodeType;
    sal_uInt32 m_nRuleID = UNKNOWN_RULE;
    sal_uInt32 m_nTokenID = 0;
    bool m_bQuoted = false;
};

} // namespace connectivity

// Short tests used by the drivers.
#define SQL_ISRULE(pNode, eRule) ((pNode) && (pNode)->isRule(::connectivity::OSQLParseNode::eRule))
#define SQL_ISTOKEN(pNode, token) ((pNode) && (pNode)->isToken(::connectivity::SQL_TOKEN_##token))
#define SQL_ISPUNCTUATION(pNode, text) ((pNode) && (pNode)->isPunctuation(text))
