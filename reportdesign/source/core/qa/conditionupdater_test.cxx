// A control's format conditions follow its data field: every condition built from a known
// template over the old value is rebuilt over the new one, through the undo environment too.
#include "formattedfield.hxx"
#include "reportdefinition.hxx"

#include <conditionupdater.hxx>
#include "testcontroller.hxx"

#include <reportmodel.hxx>
#include <undoenv.hxx>

#include <com/tav/quor/beans/PropertyChangeEvent.hxx>
#include <com/tav/quor/container/XIndexContainer.hxx>
#include <com/tav/quor/drawing/XShapes.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/report/XFormatCondition.hxx>
#include <com/tav/quor/report/XFormattedField.hxx>
#include <uitools/undo.hxx>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace drawing = com::tav::quor::drawing;
namespace lang = com::tav::quor::lang;
namespace report = com::tav::quor::report;
using rtl::OUString;

namespace
{
namespace conditionupdatertest
{
using rpttest::TestController;

std::string str(const OUString& s)
{
    return std::string(s.toUtf8().getStr());
}

// Conditions are appended in the order of rFormulas, so the n-th formula of a test is the n-th
// entry that formulas() returns. The field stands alone here, outside a report; a test that wants
// it in one has to insert it.
orv::Reference<report::XFormattedField>
fieldWithConditions(const std::vector<const char16_t*>& rFormulas)
{
    orv::Reference<report::XFormattedField> xField(
        new reportdesign::OFormattedField(orv::Reference<orv::XComponentContext>()));
    for (const char16_t* p : rFormulas)
    {
        orv::Reference<report::XFormatCondition> xCondition = xField->makeFormatCondition();
        xCondition->setFormula(p);
        // The container is the field itself, queried for another interface. Inserting at the
        // current count appends, so an earlier condition is not pushed to a new index.
        orv::Reference<container::XIndexContainer> xConditions(xField, orv::QUERY_THROW);
        xConditions->insertByIndex(xConditions->getCount(), orv::Any(xCondition));
    }
    return xField;
}

// Reads the conditions back in index order, so comparing the whole vector also notices a condition
// that was lost, added or moved.
std::vector<std::string> formulas(const orv::Reference<report::XFormattedField>& xField)
{
    std::vector<std::string> a;
    orv::Reference<container::XIndexContainer> xConditions(xField, orv::QUERY_THROW);
    for (sal_Int32 i = 0; i < xConditions->getCount(); ++i)
    {
        orv::Reference<report::XFormatCondition> x(xConditions->getByIndex(i), orv::QUERY_THROW);
        a.push_back(str(x->getFormula()));
    }
    return a;
}

// Builds by hand the event a field would send, which lets the updater be tested with no listener
// in between. The field's own data field is not touched: the updater has to work from the old and
// new value in the event.
beans::PropertyChangeEvent dataFieldChange(const orv::Reference<report::XFormattedField>& xField,
                                           const OUString& rOld, const OUString& rNew,
                                           const char16_t* pName = u"DataField")
{
    beans::PropertyChangeEvent aEvent;
    aEvent.Source = xField;
    aEvent.PropertyName = pName;
    aEvent.OldValue <<= rOld;
    aEvent.NewValue <<= rNew;
    return aEvent;
}

void dispose(const orv::Reference<orv::XInterface>& x)
{
    orv::Reference<lang::XComponent>(x, orv::QUERY_THROW)->dispose();
}

// The calls build on one another: the conditions left by one notification are the starting point
// for the next, so the old value of an event must be the new value of the one before.
TEST(ConditionalExpressionUpdater, RewritesEveryKnownConditionOverTheNewValue)
{
    const auto xField = fieldWithConditions({
        u"rpt:( [Amount] ) > ( 100 )", u"rpt:AND( ( [Amount] ) >= ( 1 ); ( [Amount] ) <= ( 9 ) )",
        u"rpt:NOT( AND( ( [Amount] ) >= ( [Low] ); ( [Amount] ) <= ( 2 ) ) )",
        u"rpt:[Amount] > 3",        // no template: stays
        u"rpt:( [Price] ) = ( 1 )", // over another value: stays
        u"field:[Amount]",          // no expression: stays
    });
    // In a condition the field stands without its prefix: "field:[Amount]" is looked for as
    // "[Amount]" and "[Total]" takes its place. In the third condition the bound "[Low]" is
    // another operand and stays, while both places of "[Amount]" change.
    rptui::ConditionalExpressionUpdater aUpdater;
    aUpdater.notifyPropertyChange(dataFieldChange(xField, u"field:[Amount]", u"field:[Total]"));
    EXPECT_EQ((std::vector<std::string>{
                  "rpt:( [Total] ) > ( 100 )",
                  "rpt:AND( ( [Total] ) >= ( 1 ); ( [Total] ) <= ( 9 ) )",
                  "rpt:NOT( AND( ( [Total] ) >= ( [Low] ); ( [Total] ) <= ( 2 ) ) )",
                  "rpt:[Amount] > 3",
                  "rpt:( [Price] ) = ( 1 )",
                  "field:[Amount]",
              }),
              formulas(xField));

    // from a field to an expression: the expression stands bare in the conditions
    aUpdater.notifyPropertyChange(
        dataFieldChange(xField, u"field:[Total]", u"rpt:[Price] * [Count]"));
    // The prefix "rpt:" of the new value is dropped inside the parentheses: "rpt:[Price] *
    // [Count]" turns "( [Total] )" into "( [Price] * [Count] )".
    EXPECT_EQ("rpt:( [Price] * [Count] ) > ( 100 )", formulas(xField)[0]);

    // another property or a value that is no string changes nothing
    aUpdater.notifyPropertyChange(
        dataFieldChange(xField, u"rpt:[Price] * [Count]", u"field:[X]", u"Name"));
    // The event names the right property and a matching new value; the number put in as its old
    // value is the sole reason for it to be ignored.
    beans::PropertyChangeEvent aNoString =
        dataFieldChange(xField, u"rpt:[Price] * [Count]", u"field:[X]");
    aNoString.OldValue <<= sal_Int32(1);
    aUpdater.notifyPropertyChange(aNoString);
    EXPECT_EQ("rpt:( [Price] * [Count] ) > ( 100 )", formulas(xField)[0]);
    dispose(xField);
}

// Here the test sends no event itself. Setting the data field of a control that sits in the report
// has to reach the updater by way of the undo environment.
TEST(ConditionalExpressionUpdater, FollowsTheDataFieldThroughTheUndoEnvironment)
{
    auto* pDefinition =
        new reportdesign::OReportDefinition(orv::Reference<orv::XComponentContext>());
    orv::Reference<report::XReportDefinition> xDefinition(pDefinition);
    std::shared_ptr<rptui::OReportModel> pModel = pDefinition->getSdrModel();
    ASSERT_TRUE(pModel);
    TestController aController;
    pModel->attachController(aController);

    const auto xField = fieldWithConditions({u"rpt:( [Amount] ) < ( 0 )"});
    xField->setDataField(u"field:[Amount]");
    orv::Reference<drawing::XShapes>(xDefinition->getDetail(), orv::QUERY_THROW)
        ->add(orv::Reference<drawing::XShape>(xField, orv::QUERY_THROW));
    // Taken after the insertion, so actions recorded for adding the control do not count towards
    // the comparison below.
    const sal_uInt16 nBefore = aController.aUndo.GetUndoActionCount();

    xField->setDataField(u"field:[Balance]");
    EXPECT_EQ((std::vector<std::string>{"rpt:( [Balance] ) < ( 0 )"}), formulas(xField));
    EXPECT_GT(aController.aUndo.GetUndoActionCount(), nBefore);

    // while locked the environment hears nothing, so nothing is rewritten
    {
        // The lock lasts for this block. Afterwards the data field is "[Other]" while the
        // condition still names "[Balance]", which shows that leaving the lock does not catch up
        // on the missed change.
        rptui::UndoEnvironmentLockGuard aGuard(pModel->GetUndoEnv());
        xField->setDataField(u"field:[Other]");
    }
    EXPECT_EQ((std::vector<std::string>{"rpt:( [Balance] ) < ( 0 )"}), formulas(xField));

    // The recorded actions go first, then the controller, and the report they were made for is
    // disposed last.
    aController.aUndo.Clear();
    pModel->detachController();
    dispose(xDefinition);
}
} // namespace conditionupdatertest
} // namespace
