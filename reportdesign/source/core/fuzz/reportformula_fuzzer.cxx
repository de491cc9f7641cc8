// Reads arbitrary text as a stored formula, matches it against every comparison template and
// evaluates it over a fixed row: nothing may crash, whatever parses as a formula gives back
// its own stored form and prints as text that reads back as its tokens, and a refused formula
// says why.
#include <conditionalexpression.hxx>
#include <formulaevaluator.hxx>
#include <reportformula.hxx>

#include <string_view>
#include <vector>

namespace
{

class FixedRow : public rptui::FormulaScope
{
public:
    bool getFieldValue(const rtl::OUString& rName, rptui::FormulaValue& rValue) const override
    {
        if (rName == u"Amount")
            rValue = rptui::FormulaValue::number(42);
        else if (rName == u"Country")
            rValue = rptui::FormulaValue::text(u"Norway");
        else
            return false;
        return true;
    }
    bool getFunctionValue(const rtl::OUString& rName, rptui::FormulaValue& rValue) const override
    {
        if (rName != u"Total")
            return false;
        rValue = rptui::FormulaValue::number(1000);
        return true;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    const rtl::OUString text =
        rtl::OUString::fromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
    const rptui::ReportFormula aFormula(text);
    // Building keeps a content that already carries the expression prefix as it is, so only
    // "rpt:rpt:..." does not come back.
    const bool bRoundTrips = aFormula.getType() == rptui::ReportFormula::Field ||
                             (aFormula.getType() == rptui::ReportFormula::Expression &&
                              !aFormula.getUndecoratedContent().startsWith(u"rpt:"));
    if (bRoundTrips && rptui::ReportFormula(aFormula.getType(), aFormula.getUndecoratedContent())
                               .getCompleteFormula() != text)
        __builtin_trap();

    rptui::ConditionalExpressions aTemplates;
    rptui::ConditionalExpressionFactory::getKnownConditionalExpressions(aTemplates);
    for (const auto& [eOp, pTemplate] : aTemplates)
    {
        rtl::OUString aLHS, aRHS;
        if (pTemplate->matchExpression(aFormula.getExpression(), u"[Amount]", aLHS, aRHS) &&
            pTemplate->assembleExpression(u"[Amount]", aLHS, aRHS).isEmpty())
            __builtin_trap();
    }

    // What parses prints as text that parses to the same tokens.
    const rptui::FormulaParser aParser;
    std::vector<rptui::FormulaToken> aTokens, aAgain;
    rptui::FormulaParseError aParseError;
    const rtl::OUString aExpression = aFormula.isValid() ? aFormula.getExpression() : text;
    if (aParser.parseFormula(aExpression, aTokens, aParseError))
    {
        if (!aParser.parseFormula(aParser.printFormula(aTokens), aAgain, aParseError) ||
            aAgain.size() != aTokens.size())
            __builtin_trap();
        for (size_t i = 0; i < aTokens.size(); ++i)
            if (!aAgain[i].sameAs(aTokens[i]))
                __builtin_trap();
    }
    else if (aParseError.sMessage.isEmpty() || aParseError.nPosition < 0 ||
             aParseError.nPosition > aExpression.getLength())
        __builtin_trap();

    rtl::OUString aError;
    if (!rptui::evaluateFormula(aFormula.isValid() ? aFormula.getExpression() : text, FixedRow(),
                                aError) &&
        aError.isEmpty())
        __builtin_trap();
    return 0;
}
