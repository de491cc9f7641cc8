// The stored form of a control's data source and of a format condition's formula: a prefix
// saying whether the rest names a data field ("field:[Name]") or is an expression of the
// report's formula language ("rpt:...").
#pragma once

#include <rtl/ustring.hxx>

namespace rptui
{

class ReportFormula
{
public:
    enum BindType : sal_Int32
    {
        Expression = 0,
        Field = 1,
        Invalid = 2,
    };

    ReportFormula() = default;
    /** Parses a stored formula; one that fits neither prefix is Invalid. */
    explicit ReportFormula(const rtl::OUString& rFormula);
    /** Builds the stored form of a field name or an expression. */
    ReportFormula(BindType eType, const rtl::OUString& rContent);

    BindType getType() const { return m_eType; }
    bool isValid() const { return m_eType != Invalid; }
    const rtl::OUString& getCompleteFormula() const { return m_sCompleteFormula; }
    const rtl::OUString& getUndecoratedContent() const { return m_sUndecoratedContent; }
    rtl::OUString getFieldName() const { return m_sUndecoratedContent; }
    rtl::OUString getExpression() const { return m_sUndecoratedContent; }
    /** "[name]" for a field, the bare content otherwise: how the value stands in an expression. */
    rtl::OUString getBracketedFieldOrExpression() const;

private:
    BindType m_eType = Invalid;
    rtl::OUString m_sCompleteFormula;
    rtl::OUString m_sUndecoratedContent;
};

} // namespace rptui
