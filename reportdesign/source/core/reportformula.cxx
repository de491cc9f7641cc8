// The stored form of data sources and formulas: a field, an expression or a plain text by its
// prefix.
#include <reportformula.hxx>

namespace rptui
{
using rtl::OUString;

namespace
{
// Converts between the stored text of a data source and its type plus bare content, in both
// directions: one constructor parses, the other composes.
constexpr char16_t EXPRESSION_PREFIX[] = u"rpt:";
constexpr char16_t FIELD_PREFIX[] = u"field:";
// Both lengths must match their literals, since the parser cuts by them.
constexpr sal_Int32 EXPRESSION_PREFIX_LEN = 4;
constexpr sal_Int32 FIELD_PREFIX_LEN = 6;
} // namespace

ReportFormula::ReportFormula(const OUString& rFormula) : m_sCompleteFormula(rFormula)
{
    if (rFormula.startsWith(EXPRESSION_PREFIX))
    {
        m_eType = Expression;
        m_sUndecoratedContent = rFormula.copy(EXPRESSION_PREFIX_LEN);
        return;
    }
    const sal_Int32 nLen = rFormula.getLength();
    // The length test keeps the index behind the prefix in range. "field:[x]" has 9 characters, so
    // copy(7, 1) gives "x"; "field:[]" is a field with an empty name.
    if (rFormula.startsWith(FIELD_PREFIX) && nLen >= FIELD_PREFIX_LEN + 2 &&
        rFormula[FIELD_PREFIX_LEN] == u'[' && rFormula[nLen - 1] == u']')
    {
        m_eType = Field;
        m_sUndecoratedContent = rFormula.copy(FIELD_PREFIX_LEN + 1, nLen - FIELD_PREFIX_LEN - 2);
    }
}

ReportFormula::ReportFormula(BindType eType, const OUString& rContent) : m_eType(eType)
{
    switch (eType)
    {
    case Expression:
        m_sUndecoratedContent = rContent;
        // A prefix already present is not added twice.
        m_sCompleteFormula = rContent.startsWith(EXPRESSION_PREFIX)
                                 ? rContent
                                 : OUString(EXPRESSION_PREFIX) + rContent;
        break;
    case Field:
        m_sUndecoratedContent = rContent;
        m_sCompleteFormula = OUString(FIELD_PREFIX) + u"[" + rContent + u"]";
        break;
    // The content is dropped and both strings stay empty.
    case Invalid:
        break;
    }
}

OUString ReportFormula::getBracketedFieldOrExpression() const
{
    if (m_eType == Field)
        return u"[" + m_sUndecoratedContent + u"]";
    return m_sUndecoratedContent;
}

} // namespace rptui
