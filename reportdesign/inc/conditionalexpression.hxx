// Comparison templates of format conditions: "$$" is the tested value (the control's own data),
// "$1" and "$2" the operands. A template fills in and recognises its filled form again.
#pragma once

#include <rtl/ustring.hxx>

#include <map>
#include <memory>

namespace rptui
{

enum ComparisonOperation
{
    Between = 0,
    NotBetween = 1,
    Equal = 2,
    NotEqual = 3,
    Greater = 4,
    Less = 5,
    GreaterOrEqual = 6,
    LessOrEqual = 7,
};

class ConditionalExpression
{
public:
    explicit ConditionalExpression(const char* pAsciiPattern);

    rtl::OUString assembleExpression(const rtl::OUString& rFieldDataSource,
                                     const rtl::OUString& rLHS, const rtl::OUString& rRHS) const;
    /** True when rExpression is this template filled with rFieldDataSource; the operands are
        written only then. */
    bool matchExpression(const rtl::OUString& rExpression, const rtl::OUString& rFieldDataSource,
                         rtl::OUString& rLHS, rtl::OUString& rRHS) const;

private:
    rtl::OUString m_sPattern;
};

using PConditionalExpression = std::shared_ptr<ConditionalExpression>;
using ConditionalExpressions = std::map<ComparisonOperation, PConditionalExpression>;

struct ConditionalExpressionFactory
{
    /** Empties rExpressions, fills in the eight known templates and returns their number. */
    static size_t getKnownConditionalExpressions(ConditionalExpressions& rExpressions);
};

} // namespace rptui
