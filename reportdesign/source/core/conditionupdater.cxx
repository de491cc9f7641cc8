// Rewrites a control's format conditions when its data field changes, so that they keep testing the
// field.
#include <conditionupdater.hxx>
#include <reportformula.hxx>

#include <com/tav/quor/container/XIndexAccess.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <com/tav/quor/report/XFormatCondition.hxx>
#include <com/tav/quor/report/XReportControlModel.hxx>
#include <cppo/exception.hxx>

namespace rptui
{
namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace report = com::tav::quor::report;
using rtl::OUString;

// Keeps format conditions in step with the data field of their control. On a DataField change it
// reads each condition's formula, matches it against the known patterns using the old field, and
// writes it back with the new field and the same operands. Other events and other sources are
// ignored. The pattern table is a member, filled on the first call and reused afterwards.
void ConditionalExpressionUpdater::notifyPropertyChange(const beans::PropertyChangeEvent& rEvent)
{
    if (m_aConditionalExpressions.empty())
        ConditionalExpressionFactory::getKnownConditionalExpressions(m_aConditionalExpressions);

    orv::Reference<report::XReportControlModel> xControl(rEvent.Source, orv::QUERY);
    if (!xControl.is() || rEvent.PropertyName != u"DataField")
        return;
    OUString aOldValue, aNewValue;
    // A value that is no string leaves its variable empty instead of throwing.
    rEvent.OldValue >>= aOldValue;
    rEvent.NewValue >>= aNewValue;
    try
    {
        const OUString aOldData = ReportFormula(aOldValue).getBracketedFieldOrExpression();
        const OUString aNewData = ReportFormula(aNewValue).getBracketedFieldOrExpression();
        // The conditions are the control's own indexed children, hence the query on the control
        // itself.
        orv::Reference<container::XIndexAccess> xConditions(xControl, orv::QUERY_THROW);
        const sal_Int32 nCount = xConditions->getCount();
        for (sal_Int32 i = 0; i < nCount; ++i)
        {
            orv::Reference<report::XFormatCondition> xCondition(xConditions->getByIndex(i),
                                                                orv::QUERY_THROW);
            const OUString aExpression = ReportFormula(xCondition->getFormula()).getExpression();
            for (const auto& [eOperation, pTemplate] : m_aConditionalExpressions)
            {
                OUString aLHS, aRHS;
                // A condition that fits no pattern, or tests something other than the old field,
                // keeps its formula.
                if (!pTemplate->matchExpression(aExpression, aOldData, aLHS, aRHS))
                    continue;
                // With [a] changed to [b], "( [a] ) > ( 5 )" yields the operand 5 and becomes "(
                // [b] ) > ( 5 )".
                const OUString aRewritten = pTemplate->assembleExpression(aNewData, aLHS, aRHS);
                xCondition->setFormula(
                    ReportFormula(ReportFormula::Expression, aRewritten).getCompleteFormula());
                // One rewrite per condition: aExpression still holds the old text, so a further
                // match would overwrite the result.
                break;
            }
        }
    }
    catch (const orv::Exception&)
    {
        // conditions rewritten so far keep their new formula; the rest stay as they were
        cppo::logDroppedException();
    }
}

} // namespace rptui
