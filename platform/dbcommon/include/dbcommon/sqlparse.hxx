// The SQL parser: statement text to parse tree.
#pragma once

#include <dbcommon/sqlnode.hxx>
#include <rtl/string.hxx>
#include <rtl/ustring.hxx>

#include <memory>

namespace connectivity
{

// What a parser takes from its surroundings: error texts and localized keywords.
class IParseContext
{
public:
    enum ErrorCode
    {
        ERROR_NONE = 0,
        ERROR_GENERAL,
        ERROR_NESTING,
    };
    // Keywords that a user may type localized; codes 10 to 24 are the aggregates in the order
    // the query designer lists them.
    enum InternationalKeyCode
    {
        KEY_NONE = 0,
        KEY_LIKE,
        KEY_NOT,
        KEY_NULL,
        KEY_TRUE,
        KEY_FALSE,
        KEY_IS,
        KEY_BETWEEN,
        KEY_OR,
        KEY_AND,
        KEY_AVG,
        KEY_COUNT,
        KEY_MAX,
        KEY_MIN,
        KEY_SUM,
        KEY_EVERY,
        KEY_ANY,
        KEY_SOME,
        KEY_STDDEV_POP,
        KEY_STDDEV_SAMP,
        KEY_VAR_SAMP,
        KEY_VAR_POP,
        KEY_COLLECT,
        KEY_FUSION,
        KEY_INTERSECTION,
    };

    virtual ~IParseContext();
    virtual OUString getErrorMessage(ErrorCode eCode) const = 0;
    // The localized spelling of a keyword (ASCII).
    virtual OString getIntlKeywordAscii(InternationalKeyCode eKey) const = 0;
    // The keyword a localized spelling stands for (compared without regard to ASCII case).
    virtual InternationalKeyCode getIntlKeyCode(const OString& rToken) const = 0;

    // The standard keyword token of an international key code, and back (KEY_NONE when none).
    static SQLTokenID tokenOfKeyCode(InternationalKeyCode eKey);
    static InternationalKeyCode keyCodeOfToken(sal_uInt32 nTokenID);
};

// The English context: localized keywords are the standard ones.
class OParseContext : public IParseContext
{
public:
    OUString getErrorMessage(ErrorCode eCode) const override;
    OString getIntlKeywordAscii(InternationalKeyCode eKey) const override;
    InternationalKeyCode getIntlKeyCode(const OString& rToken) const override;
    static const OParseContext& getDefault();
};

class OSQLParser
{
public:
    // Nesting of brackets, conditions and expressions beyond this is refused.
    static constexpr sal_Int32 MAX_NESTING = 200;

    explicit OSQLParser(const IParseContext* pContext = nullptr);

    // The tree of a statement, or null with rErrorMessage set. With bInternational false and a
    // parse context, the context's localized keywords are accepted besides the standard ones.
    std::unique_ptr<OSQLParseNode> parseTree(OUString& rErrorMessage, const OUString& rStatement,
                                             bool bInternational = false) const;

    // The condition a criterion sets on an operand (a column or an expression, as SQL text):
    // its predicates may leave out their left side ("> 5 OR < 2", "NOT LIKE 'a%'"), which is
    // then the operand, and a value alone is compared with it ("'Oslo'" is "operand =
    // 'Oslo'"). Null with rErrorMessage set when either does not parse.
    std::unique_ptr<OSQLParseNode> predicateTree(OUString& rErrorMessage,
                                                 const OUString& rCriterion,
                                                 const OUString& rOperand,
                                                 bool bInternational = false) const;

    // The tree of a value alone (a column, an expression), or null with rErrorMessage set.
    std::unique_ptr<OSQLParseNode> valueTree(OUString& rErrorMessage, const OUString& rValue,
                                             bool bInternational = false) const;

    // The identity used in node tests for a rule.
    static sal_uInt32 RuleID(OSQLParseNode::Rule eRule) { return eRule; }
    // The keyword text of a token id; with a context the localized spelling where it has one.
    static OString TokenIDToStr(sal_uInt32 nTokenID, const IParseContext* pContext = nullptr);
    // The token id of a standard keyword, 0 for other words.
    static sal_uInt32 StrToTokenID(const OString& rKeyword);
    // The data type (DataType constants) a function gives: numbers DOUBLE, texts VARCHAR, dates
    // DATE/TIME/TIMESTAMP; unknown names OTHER.
    static sal_Int32 getFunctionReturnType(const OUString& rFunctionName,
                                           const IParseContext* pContext = nullptr);

    const IParseContext& getContext() const { return *m_pContext; }

private:
    const IParseContext* m_pContext;
};

} // namespace connectivity
