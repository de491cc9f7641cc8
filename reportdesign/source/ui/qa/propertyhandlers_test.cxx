// The report inspector without a window: its model and property handlers made by the report
// designer's component library, reading and writing a report's properties, vetoing geometry
// that leaves the section or covers another control, and the data field kinds with the
// report functions they create.
#include <properties/dataproviderhandler.hxx>
#include <properties/geometryhandler.hxx>
#include <properties/browsedobject.hxx>
#include <properties/metadata.hxx>

#include <office/bootstrap.hxx>

#include <com/tav/quor/awt/Point.hxx>
#include <com/tav/quor/awt/Size.hxx>
#include <com/tav/quor/beans/PropertyChangeEvent.hxx>
#include <com/tav/quor/beans/PropertyVetoException.hxx>
#include <com/tav/quor/beans/XPropertyChangeListener.hxx>
#include <com/tav/quor/container/XIndexAccess.hxx>
#include <com/tav/quor/container/XIndexContainer.hxx>
#include <com/tav/quor/drawing/XShapes.hxx>
#include <com/tav/quor/inspection/LineDescriptor.hxx>
#include <com/tav/quor/inspection/PropertyCategoryDescriptor.hxx>
#include <com/tav/quor/inspection/PropertyControlType.hxx>
#include <com/tav/quor/inspection/XObjectInspectorModel.hxx>
#include <com/tav/quor/inspection/XPropertyHandler.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XInitialization.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/report/XFixedText.hxx>
#include <com/tav/quor/report/XFormattedField.hxx>
#include <com/tav/quor/report/XFunction.hxx>
#include <com/tav/quor/report/XFunctions.hxx>
#include <com/tav/quor/report/XFunctionsSupplier.hxx>
#include <com/tav/quor/report/XReportControlModel.hxx>
#include <com/tav/quor/report/OptionalString.hxx>
#include <com/tav/quor/report/XGroup.hxx>
#include <com/tav/quor/report/XGroups.hxx>
#include <com/tav/quor/report/XReportDefinition.hxx>
#include <com/tav/quor/report/XSection.hxx>
#include <com/tav/quor/style/XStyleFamiliesSupplier.hxx>
#include <com/tav/quor/ucb/AlreadyInitializedException.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/container/XNameContainer.hxx>
#include <com/tav/quor/beans/NamedValue.hxx>
#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/beans/XVetoableChangeListener.hxx>
#include <com/tav/quor/chart2/ChartDataRowSource.hxx>
#include <com/tav/quor/chart2/XChartDocument.hxx>
#include <com/tav/quor/chart2/XFormattedString.hxx>
#include <com/tav/quor/chart2/XTitle.hxx>
#include <com/tav/quor/chart2/XTitled.hxx>
#include <com/tav/quor/chart2/data/XDataReceiver.hxx>
#include <com/tav/quor/chart2/data/XDatabaseDataProvider.hxx>
#include <com/tav/quor/frame/XController.hxx>
#include <com/tav/quor/inspection/InteractiveSelectionResult.hxx>
#include <com/tav/quor/inspection/XObjectInspectorUI.hxx>
#include <com/tav/quor/lang/NullPointerException.hxx>
#include <com/tav/quor/ui/dialogs/XExecutableDialog.hxx>
#include <com/tav/quor/util/XModifiable.hxx>
#include <cppo/implbase.hxx>
#include <rtl/ref.hxx>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace
{
namespace propertyhandlerstest
{
namespace orv = com::tav::quor::orv;
namespace awt = com::tav::quor::awt;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace drawing = com::tav::quor::drawing;
namespace inspection = com::tav::quor::inspection;
namespace lang = com::tav::quor::lang;
namespace report = com::tav::quor::report;
namespace style = com::tav::quor::style;
namespace chart2 = com::tav::quor::chart2;
namespace qdbc = com::tav::quor::qdbc;
namespace util = com::tav::quor::util;
using rtl::OUString;

// Text as UTF-8 in a std::string, so that googletest prints it readably and it compares with plain
// literals.
std::string str(const OUString& s)
{
    return s.toUtf8().getStr();
}

// Notes the name of each changed property in order of arrival, repeats included; tests compare the
// whole list or search it for one name.
class ChangeLog : public cppo::WeakImplHelper<beans::XPropertyChangeListener>
{
public:
    void propertyChange(const beans::PropertyChangeEvent& r) override
    {
        aNames.push_back(str(r.PropertyName));
    }
    void disposing(const lang::EventObject&) override {}
    std::vector<std::string> aNames;
};

// Starts an office with the report's libraries and one report definition for each test. No form or
// chart library is among them, so what depends on those services has to cope without them or be
// given the fakes further down.
class InspectionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The context comes first, because create() asks its service manager. QUERY_THROW then
        // ends the test right here if the report cannot be made, not later at some call on a null
        // reference.
        office::OfficeSetup setup;
        setup.components = {u"libreportmodel.so", u"libreportui.so", u"libtypeconverter.so",
                            u"libstoragefactory.so"};
        m_xContext = office::createOfficeContext(setup);
        m_xReport.set(create(u"com.tav.quor.report.ReportDefinition"), orv::QUERY_THROW);
        // The name turns up again in the tests: it is the label of the report's scope, "Sales",
        // and the tail of the functions made there, as in "AccumulationAmountSales".
        m_xReport->setName(u"Sales");
        // A4 with margins of 2 cm: 17 cm to print on.
        const orv::Reference<container::XNameAccess> xPages(
            orv::Reference<style::XStyleFamiliesSupplier>(m_xReport, orv::QUERY_THROW)
                ->getStyleFamilies()
                ->getByName(u"PageStyles"),
            orv::QUERY_THROW);
        const orv::Reference<beans::XPropertySet> xPage(xPages->getByName(u"Default"),
                                                        orv::QUERY_THROW);
        // Lengths are in hundredths of a millimetre: 21000 less 2000 on either side leaves the
        // 17000 that the upper limit of the Width editor is checked against.
        xPage->setPropertyValue(u"Size", orv::Any(awt::Size(21000, 29700)));
        xPage->setPropertyValue(u"LeftMargin", orv::Any(sal_Int32(2000)));
        xPage->setPropertyValue(u"RightMargin", orv::Any(sal_Int32(2000)));
    }

    // The report goes before the context that loaded its library; m_xReport is cleared in between,
    // so the fixture keeps no reference to the disposed report.
    void TearDown() override
    {
        orv::Reference<lang::XComponent>(m_xReport, orv::QUERY_THROW)->dispose();
        m_xReport.clear();
        orv::Reference<lang::XComponent>(m_xContext, orv::QUERY_THROW)->dispose();
    }

    orv::Reference<orv::XInterface> create(const OUString& rService)
    {
        return m_xContext->getServiceManager()->createInstanceWithContext(rService, m_xContext);
    }

    orv::Reference<inspection::XPropertyHandler> handler(const char16_t* pService)
    {
        // QUERY gives null instead of throwing, so a service that is missing or is no property
        // handler gets reported with its name. It is EXPECT and not ASSERT, because googletest's
        // ASSERT macros return without a value and cannot stand in a function that returns one.
        orv::Reference<inspection::XPropertyHandler> x(create(pService), orv::QUERY);
        EXPECT_TRUE(x.is()) << str(pService);
        return x;
    }

    /** A component of the service in the section at the place, the size 3 cm by 0.5 cm. */
    orv::Reference<report::XReportComponent> add(const orv::Reference<report::XSection>& xSection,
                                                 const char16_t* pService, sal_Int32 x, sal_Int32 y)
    {
        // Place and size are set before the component joins the section. With 3000 by 500, a
        // component at (5000, 0) covers 5000 to 8000 across and 0 to 500 down; the overlap cases
        // count on these numbers.
        orv::Reference<report::XReportComponent> xComponent(create(pService), orv::QUERY_THROW);
        xComponent->setPosition(awt::Point(x, y));
        xComponent->setSize(awt::Size(3000, 500));
        orv::Reference<drawing::XShapes>(xSection, orv::QUERY_THROW)
            ->add(orv::Reference<drawing::XShape>(xComponent, orv::QUERY_THROW));
        return xComponent;
    }

    // Each group is put after the last one, which makes it the innermost so far: tests add
    // "Customer" first and "Order" second to have orders within customers.
    orv::Reference<report::XGroup> addGroup(const char16_t* pExpression)
    {
        const orv::Reference<report::XGroups> xGroups = m_xReport->getGroups();
        const orv::Reference<report::XGroup> xGroup = xGroups->createGroup();
        xGroup->setExpression(pExpression);
        xGroups->insertByIndex(xGroups->getCount(), orv::Any(xGroup));
        return xGroup;
    }

    // The handlers take a container with named entries, not the bare component. The rtl::Reference
    // keeps the container alive during the call, and the cast picks its OWeakObject base as the
    // interface to pass.
    static void inspect(const orv::Reference<inspection::XPropertyHandler>& xHandler,
                        const orv::Reference<orv::XInterface>& xComponent)
    {
        rtl::Reference<rptui::OInspectedObject> xObject = new rptui::OInspectedObject;
        xObject->put(u"ReportComponent", orv::Any(xComponent));
        xHandler->inspect(static_cast<cppo::OWeakObject*>(xObject.get()));
    }

    // The names come by index, so comparing the vector checks the number and the order of the
    // functions as well as the names.
    static std::vector<std::string>
    functionsOf(const orv::Reference<report::XFunctionsSupplier>& xSupplier)
    {
        std::vector<std::string> aNames;
        const orv::Reference<report::XFunctions> xFunctions = xSupplier->getFunctions();
        for (sal_Int32 i = 0; i < xFunctions->getCount(); ++i)
            aNames.push_back(
                str(orv::Reference<report::XFunction>(xFunctions->getByIndex(i), orv::QUERY_THROW)
                        ->getName()));
        return aNames;
    }

    static orv::Reference<report::XFunction>
    functionAt(const orv::Reference<report::XFunctionsSupplier>& xSupplier, sal_Int32 n)
    {
        return orv::Reference<report::XFunction>(xSupplier->getFunctions()->getByIndex(n),
                                                 orv::QUERY_THROW);
    }

    orv::Reference<orv::XComponentContext> m_xContext;
    orv::Reference<report::XReportDefinition> m_xReport;
};

TEST_F(InspectionTest, TheLibraryOffersTheModelAndTheThreeHandlersEachAnewPerRequest)
{
    const char16_t* const aServices[] = {
        u"com.tav.quor.report.inspection.DefaultComponentInspectorModel",
        u"com.tav.quor.report.inspection.ReportComponentHandler",
        u"com.tav.quor.report.inspection.GeometryHandler",
        u"com.tav.quor.report.inspection.DataProviderHandler",
    };
    for (const char16_t* p : aServices)
    {
        SCOPED_TRACE(str(p));
        // Both objects are held at the same time. Were the first released before the second was
        // made, the second could get the same address, and comparing the two would prove nothing
        // about a new instance per request.
        const orv::Reference<lang::XServiceInfo> xFirst(create(p), orv::QUERY);
        const orv::Reference<lang::XServiceInfo> xSecond(create(p), orv::QUERY);
        ASSERT_TRUE(xFirst.is());
        EXPECT_NE(xFirst.get(), xSecond.get());
        const orv::Sequence<OUString> aNames = xFirst->getSupportedServiceNames();
        ASSERT_EQ(aNames.getLength(), 1);
        EXPECT_EQ(str(aNames[0]), str(p));
        EXPECT_TRUE(xFirst->supportsService(p));
    }
}

// Ids run from 1 to 39, so 0 and 40 probe both ends from outside and get the empty text or 0.
// ChartType is the 34th record; the lower-case "chartType" must miss, since names are compared
// exactly.
TEST_F(InspectionTest, PropertyRecordsAnswerByNameAndById)
{
    rptui::OPropertyInfoService aInfo;
    EXPECT_EQ(aInfo.idOf(u"ChartType"), 34);
    EXPECT_EQ(aInfo.idOf(u"chartType"), -1);
    // Id 22 is DataField, whose flags are 8 + 32: composeable and a data property.
    EXPECT_EQ(aInfo.uiFlagsOf(22), 40u);
    EXPECT_EQ(str(aInfo.displayNameOf(0)), "");
    EXPECT_EQ(str(aInfo.displayNameOf(40)), "");
    EXPECT_EQ(aInfo.helpIdOf(40), 0u);
    // BackColor and ControlBackground are two records that share one help id and one text.
    EXPECT_EQ(aInfo.helpIdOf(29), aInfo.helpIdOf(30));
    EXPECT_EQ(rptui::OPropertyInfoService::getTable().size(), 39u);
    // No delegate: a name outside the table is not composable.
    EXPECT_FALSE(aInfo.isComposableProperty(u"Enabled", nullptr));
    // PositionX is among the names held back from the form handler, yet its own record has the
    // composeable flag, which is enough without a delegate.
    EXPECT_TRUE(aInfo.isComposableProperty(u"PositionX", nullptr));
}

TEST_F(InspectionTest, TheModelNamesItsHandlersCategoriesAndOrder)
{
    const orv::Reference<inspection::XObjectInspectorModel> xModel(
        create(u"com.tav.quor.report.inspection.DefaultComponentInspectorModel"), orv::QUERY_THROW);
    // Four handler factories are expected, of which the first and the last are pinned by name; the
    // two between them could change places without failing here.
    const orv::Sequence<orv::Any> aHandlers = xModel->getHandlerFactories();
    ASSERT_EQ(aHandlers.getLength(), 4);
    EXPECT_EQ(str(aHandlers[0].get<OUString>()),
              "com.tav.quor.report.inspection.ReportComponentHandler");
    EXPECT_EQ(str(aHandlers[3].get<OUString>()), "com.tav.quor.report.inspection.GeometryHandler");
    const auto aCategories = xModel->describeCategories();
    ASSERT_EQ(aCategories.getLength(), 2);
    EXPECT_EQ(str(aCategories[0].ProgrammaticName), "General");
    EXPECT_EQ(str(aCategories[1].HelpURL), "HID:64476");
    // The order index expected here is the same number as the property id, as PositionX is the
    // 12th record.
    EXPECT_EQ(xModel->getPropertyOrderIndex(u"PositionX"), 12);
    // Unknown to the report and no form model in this office.
    EXPECT_EQ(xModel->getPropertyOrderIndex(u"Enabled"), 0);
}

// Accepted are no arguments at all or exactly two, the first positive and the second no smaller:
// {3, 3} passes, {0, 5} fails on the zero, {5, 3} on the order, {3} and {1, 2, 3} on the count.
TEST_F(InspectionTest, TheModelTakesTwoPositiveHelpLineCountsOnce)
{
    struct Case
    {
        std::vector<sal_Int32> aArgs;
        bool bAccepted;
    };
    const Case aCases[] = {{{3, 3}, true}, {{0, 5}, false}, {{5, 3}, false},
                           {{3}, false},   {{}, true},      {{1, 2, 3}, false}};
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.aArgs.size());
        // Each case needs a fresh model, as one successful initialize closes a model to any other.
        const orv::Reference<inspection::XObjectInspectorModel> xModel(
            create(u"com.tav.quor.report.inspection.DefaultComponentInspectorModel"),
            orv::QUERY_THROW);
        std::vector<orv::Any> aArgs;
        for (sal_Int32 n : c.aArgs)
            aArgs.emplace_back(n);
        const orv::Reference<lang::XInitialization> xInit(xModel, orv::QUERY_THROW);
        const orv::Sequence<orv::Any> aSeq(aArgs.data(), sal_Int32(aArgs.size()));
        if (c.bAccepted)
        {
            xInit->initialize(aSeq);
            // Two line counts give the model a help section; the empty call is valid but leaves it
            // without one.
            EXPECT_EQ(xModel->getHasHelpSection(), !c.aArgs.empty());
            // An empty list was acceptable the first time, so only the repetition can be the
            // reason for this exception.
            EXPECT_THROW(xInit->initialize({}), com::tav::quor::ucb::AlreadyInitializedException);
        }
        else
        {
            // A refusal must leave nothing behind: no help section, and a model still open for a
            // correct initialize, which the last call proves by not throwing.
            EXPECT_THROW(xInit->initialize(aSeq), lang::IllegalArgumentException);
            EXPECT_FALSE(xModel->getHasHelpSection());
            xInit->initialize({}); // still not constructed
        }
    }
}

// Uses one handler for several components in turn; each inspect() replaces what the calls after it
// refer to. The label serves for text, position and expressions, the fields for the lines about
// the data field.
TEST_F(InspectionTest, TheGeometryHandlerReadsAndWritesTheComponentsOwnProperties)
{
    const orv::Reference<report::XReportComponent> xLabel =
        add(m_xReport->getDetail(), u"com.tav.quor.report.FixedText", 1000, 200);
    const auto xHandler = handler(u"com.tav.quor.report.inspection.GeometryHandler");
    inspect(xHandler, xLabel);

    auto names = [&]
    {
        std::vector<std::string> aNames;
        for (const beans::Property& r : xHandler->getSupportedProperties())
            aNames.push_back(str(r.Name));
        return aNames;
    };
    std::vector<std::string> aNames = names();
    for (const char* p : {"PositionX", "Width", "Label"})
        EXPECT_NE(std::find(aNames.begin(), aNames.end(), p), aNames.end()) << p;
    // A label has no data field, so no lines of one either.
    for (const char* p : {"DataField", "Type", "Scope"})
        EXPECT_EQ(std::find(aNames.begin(), aNames.end(), p), aNames.end()) << p;
    // A field's data field comes after its kind, function and scope.
    inspect(xHandler, add(m_xReport->getDetail(), u"com.tav.quor.report.FormattedField", 9000, 0));
    aNames = names();
    auto it = std::find(aNames.begin(), aNames.end(), "DataField");
    // At least three names have to precede DataField, or it - 3 would lie before the start of the
    // vector.
    ASSERT_GE(it - aNames.begin(), 3);
    // The four are compared as neighbours, so no other property may come between them either.
    EXPECT_EQ(std::vector<std::string>(it - 3, it + 1),
              (std::vector<std::string>{"FormulaList", "Scope", "Type", "DataField"}));
    inspect(xHandler, xLabel);

    // A label's text through the inspector's conversions, as its text field edits it.
    xHandler->setPropertyValue(
        u"Label", xHandler->convertToPropertyValue(u"Label", orv::Any(OUString(u"Customer"))));
    EXPECT_EQ(str(orv::Reference<report::XFixedText>(xLabel, orv::QUERY_THROW)->getLabel()),
              "Customer");
    EXPECT_EQ(str(xHandler->getPropertyValue(u"Label").get<OUString>()), "Customer");

    // pControlText is what is typed, aStored the converted value that the component must hold, and
    // pShownAgain the text that this value gives when it is converted back.
    struct Case
    {
        const char16_t* pProperty;
        const char16_t* pControlText;
        orv::Any aStored;
        const char* pShownAgain;
    };
    // Going in, 500 + 2000 gives 2500; coming back, 2500 - 2000 gives 500. A width is no position
    // and stays 4000. "No" becomes false, and an expression is stored with the prefix "rpt:",
    // which is taken off again for display.
    const Case aCases[] = {
        // The page's left margin (2 cm) lies left of the section's origin.
        {u"PositionX", u"500", orv::Any(sal_Int32(2500)), "500"},
        {u"Width", u"4000", orv::Any(sal_Int32(4000)), "4000"},
        {u"PrintRepeatedValues", u"No", orv::Any(false), "No"},
        {u"ConditionalPrintExpression", u"[QTY] > 3", orv::Any(OUString(u"rpt:[QTY] > 3")),
         "[QTY] > 3"},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(str(c.pProperty));
        const orv::Any aValue =
            xHandler->convertToPropertyValue(c.pProperty, orv::Any(OUString(c.pControlText)));
        EXPECT_TRUE(aValue == c.aStored);
        xHandler->setPropertyValue(c.pProperty, aValue);
        // Read from the component itself and not through the handler, so a value the handler
        // merely remembered would not pass.
        const orv::Reference<beans::XPropertySet> xSet(xLabel, orv::QUERY_THROW);
        EXPECT_TRUE(xSet->getPropertyValue(c.pProperty) == c.aStored);
        EXPECT_EQ(str(xHandler
                          ->convertToControlValue(c.pProperty, xSet->getPropertyValue(c.pProperty),
                                                  orv::TypeOf<OUString>::get())
                          .get<OUString>()),
                  c.pShownAgain);
    }
    // A typed expression the engine cannot read is refused with the reason; what was stored
    // stays. Field names and expressions that parse go through.
    const orv::Reference<report::XReportComponent> xField =
        add(m_xReport->getDetail(), u"com.tav.quor.report.FormattedField", 13000, 0);
    inspect(xHandler, xField);
    const orv::Reference<beans::XPropertySet> xFieldSet(xField, orv::QUERY_THROW);
    // A valid expression is stored first, so the comparison after each refusal can show that the
    // refused text neither overwrote nor emptied it.
    xFieldSet->setPropertyValue(u"ConditionalPrintExpression",
                                orv::Any(OUString(u"rpt:[QTY] > 3")));
    struct Refused
    {
        const char16_t* pProperty;
        const char16_t* pControlText;
        const char* pWhy; // the start of the parser's answer
    };
    // Each text is incomplete: a comparison without its right side, an unclosed bracket, a call
    // cut short behind an explicit prefix, and, for the data field, a product without its second
    // factor.
    const Refused aRefused[] = {
        {u"ConditionalPrintExpression", u"[QTY] >", "The formula cannot be read: "},
        {u"ConditionalPrintExpression", u"(1 + 2", "The formula cannot be read: "},
        {u"ConditionalPrintExpression", u"rpt:IF([QTY];", "The formula cannot be read: "},
        {u"DataField", u"[QTY] *", "The formula cannot be read: "},
    };
    for (const Refused& r : aRefused)
    {
        SCOPED_TRACE(str(r.pControlText));
        const orv::Any aBefore = xFieldSet->getPropertyValue(r.pProperty);
        try
        {
            // The conversion alone has to throw, before any value is written. If it returns,
            // ADD_FAILURE marks the test as failed and the loop still goes through the remaining
            // texts.
            xHandler->convertToPropertyValue(r.pProperty, orv::Any(OUString(r.pControlText)));
            ADD_FAILURE() << "taken";
        }
        catch (const lang::IllegalArgumentException& e)
        {
            // rfind with start 0 can match only at the beginning, so this asks whether the message
            // starts with pWhy. The rest of the message must also mention the position.
            EXPECT_EQ(str(e.Message).rfind(r.pWhy, 0), 0u) << str(e.Message);
            EXPECT_NE(str(e.Message).find("position"), std::string::npos) << str(e.Message);
        }
        EXPECT_TRUE(xFieldSet->getPropertyValue(r.pProperty) == aBefore);
    }
    // A text that already has the "field:" prefix is kept as it is, while a bare expression such
    // as "[QTY] * 2" gets "rpt:" in front.
    EXPECT_TRUE(
        xHandler->convertToPropertyValue(u"DataField", orv::Any(OUString(u"field:[QTY]"))) ==
        orv::Any(OUString(u"field:[QTY]")));
    EXPECT_TRUE(xHandler->convertToPropertyValue(u"DataField", orv::Any(OUString(u"[QTY] * 2"))) ==
                orv::Any(OUString(u"rpt:[QTY] * 2")));
    inspect(xHandler, xLabel);

    // The label inspected now has no data field, but the line is described all the same, with the
    // help id 64510 of the DataField record.
    const inspection::LineDescriptor aLine = xHandler->describePropertyLine(u"DataField");
    EXPECT_EQ(str(aLine.Category), "Data");
    EXPECT_EQ(str(aLine.HelpURL), "HID:64510");
}

// A fixed label and a movable field share one section. A refused write must throw and leave the
// position alone; an accepted one must not throw.
TEST_F(InspectionTest, GeometryStaysInTheSectionAndOffOtherControls)
{
    const orv::Reference<report::XSection> xDetail = m_xReport->getDetail();
    add(xDetail, u"com.tav.quor.report.FixedText", 0, 0); // 0..3000 x 0..500
    const orv::Reference<report::XReportComponent> xField =
        add(xDetail, u"com.tav.quor.report.FormattedField", 5000, 0);
    const auto xHandler = handler(u"com.tav.quor.report.inspection.GeometryHandler");
    inspect(xHandler, xField);
    struct Case
    {
        const char16_t* pProperty;
        sal_Int32 nValue;
        bool bVetoed;
    };
    // The cases build on each other. From (5000, 0), x = 2999 would cover the label's last unit,
    // as the label ends at 3000, while 3000 only touches it. Then y = 500 puts the field under the
    // label, and only because of that may x go back to 0 afterwards. A width of 9000 from there
    // stays below the 17000 there is to print on.
    const Case aCases[] = {
        {u"PositionX", -1, true},    {u"PositionY", -10, true}, {u"PositionX", 2999, true},
        {u"PositionX", 3000, false}, // touching is no overlap
        {u"PositionY", 500, false},  {u"PositionX", 0, false},  {u"Width", 9000, false},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(str(c.pProperty) + " " + std::to_string(c.nValue));
        const awt::Point aBefore = xField->getPosition();
        if (c.bVetoed)
        {
            EXPECT_THROW(xHandler->setPropertyValue(c.pProperty, orv::Any(c.nValue)),
                         beans::PropertyVetoException);
            EXPECT_EQ(xField->getPositionX(), aBefore.X);
            EXPECT_EQ(xField->getPositionY(), aBefore.Y);
        }
        else
            xHandler->setPropertyValue(c.pProperty, orv::Any(c.nValue));
    }
    // The editors stop at the printable width: 21 cm less two margins of 2 cm.
    const inspection::LineDescriptor aLine = xHandler->describePropertyLine(u"Width");
    EXPECT_EQ(aLine.ControlType, inspection::PropertyControlType::NumericField);
    EXPECT_TRUE(aLine.HasNumericLimits);
    EXPECT_EQ(aLine.MinValue, 0);
    EXPECT_EQ(aLine.MaxValue, 17000);
    // A section is no lower than its lowest control.
    inspect(xHandler, xDetail);
    // The label ends at 500. The field, now at y = 500 and 500 high, ends at 1000, which becomes
    // the least height of the section.
    EXPECT_EQ(xHandler->describePropertyLine(u"Height").MinValue, 1000);
}

// The report's output is chosen from the media types it offers; a text none of them is refused.
TEST_F(InspectionTest, TheReportsOutputIsChosenFromItsMediaTypes)
{
    const auto xHandler = handler(u"com.tav.quor.report.inspection.GeometryHandler");
    inspect(xHandler, m_xReport);
    const inspection::LineDescriptor aLine = xHandler->describePropertyLine(u"MimeType");
    EXPECT_EQ(aLine.ControlType, inspection::PropertyControlType::ListBox);
    std::vector<std::string> aEntries;
    for (const OUString& r : aLine.ListEntries)
        aEntries.push_back(str(r));
    EXPECT_EQ(aEntries,
              (std::vector<std::string>{"application/vnd.oasis.opendocument.text",
                                        "application/vnd.oasis.opendocument.spreadsheet"}));
    const orv::Any aSheet(OUString(u"application/vnd.oasis.opendocument.spreadsheet"));
    // A type on the list is converted to itself. "text/html" is a media type as well, but not one
    // of the two offered, and so it is refused.
    EXPECT_EQ(xHandler->convertToPropertyValue(u"MimeType", aSheet), aSheet);
    EXPECT_THROW(xHandler->convertToPropertyValue(u"MimeType", orv::Any(OUString(u"text/html"))),
                 lang::IllegalArgumentException);
}

// Writing the type is enough to make the function: it appears in the group added last, is named
// from "Counter" and the group's expression, and the field is pointed at it. The outer group must
// get nothing.
TEST_F(InspectionTest, ACounterInTheDetailCountsInTheInnermostGroupAndIsReused)
{
    const orv::Reference<report::XGroup> xCustomer = addGroup(u"Customer");
    const orv::Reference<report::XGroup> xOrder = addGroup(u"Order");
    const orv::Reference<report::XReportComponent> xField =
        add(m_xReport->getDetail(), u"com.tav.quor.report.FormattedField", 0, 0);
    const auto xHandler = handler(u"com.tav.quor.report.inspection.GeometryHandler");
    inspect(xHandler, xField);

    xHandler->setPropertyValue(u"Type", orv::Any(sal_Int32(rptui::COUNTER)));
    ASSERT_EQ(functionsOf(orv::Reference<report::XFunctionsSupplier>(xOrder, orv::QUERY_THROW)),
              std::vector<std::string>{"CounterOrder"});
    // The initial formula starts the counter at 1, and the formula adds 1 to its own last value:
    // 1, 2, 3.
    const auto xCounter =
        functionAt(orv::Reference<report::XFunctionsSupplier>(xOrder, orv::QUERY_THROW), 0);
    EXPECT_EQ(str(xCounter->getFormula()), "rpt:[CounterOrder] + 1");
    EXPECT_TRUE(xCounter->getInitialFormula().IsPresent);
    EXPECT_EQ(str(xCounter->getInitialFormula().Value), "rpt:1");
    const orv::Reference<report::XReportControlModel> xModel(xField, orv::QUERY_THROW);
    EXPECT_EQ(str(xModel->getDataField()), "rpt:[CounterOrder]");
    EXPECT_EQ(xHandler->getPropertyValue(u"Type").get<sal_Int32>(), rptui::COUNTER);
    EXPECT_EQ(str(xHandler->getPropertyValue(u"Scope").get<OUString>()), "Group: Order");

    // Again, after the inspector came back to the field: the same function.
    inspect(xHandler, xField);
    // This write follows a new inspect, so the counter has to be found among the group's
    // functions; a second one would give a size of 2.
    xHandler->setPropertyValue(u"Type", orv::Any(sal_Int32(rptui::COUNTER)));
    EXPECT_EQ(
        functionsOf(orv::Reference<report::XFunctionsSupplier>(xOrder, orv::QUERY_THROW)).size(),
        1u);
    EXPECT_TRUE(functionsOf(orv::Reference<report::XFunctionsSupplier>(xCustomer, orv::QUERY_THROW))
                    .empty());
}

// With no groups the report itself is the scope, so the functions appear in the report's own list
// and end in its name, "Sales".
TEST_F(InspectionTest, AnAccumulationInTheReportScopeAndItsReplacementByAMinimum)
{
    const orv::Reference<report::XReportComponent> xField =
        add(m_xReport->getDetail(), u"com.tav.quor.report.FormattedField", 0, 0);
    const auto xHandler = handler(u"com.tav.quor.report.inspection.GeometryHandler");
    inspect(xHandler, xField);
    const rtl::Reference<ChangeLog> xLog = new ChangeLog;
    xHandler->addPropertyChangeListener(xLog.get());
    const orv::Reference<report::XFunctionsSupplier> xReport(m_xReport, orv::QUERY_THROW);

    // The type first (it empties the field), then the column, then the function.
    xHandler->setPropertyValue(u"Type", orv::Any(sal_Int32(rptui::FUNCTION)));
    // The column has to be there before the function is chosen, since the function's name is put
    // together from the function, the column and the scope: Accumulation + Amount + Sales.
    xHandler->setPropertyValue(u"DataField", orv::Any(OUString(u"field:[Amount]")));
    xHandler->setPropertyValue(u"FormulaList", orv::Any(OUString(u"Accumulation")));
    ASSERT_EQ(functionsOf(xReport), std::vector<std::string>{"AccumulationAmountSales"});
    const auto xSum = functionAt(xReport, 0);
    // With amounts 5, 7 and 1 the initial formula gives 5, then the formula gives 7 + 5 = 12 and 1
    // + 12 = 13.
    EXPECT_EQ(str(xSum->getFormula()), "rpt:[Amount] + [AccumulationAmountSales]");
    EXPECT_EQ(str(xSum->getInitialFormula().Value), "rpt:[Amount]");
    EXPECT_TRUE(xSum->getPreEvaluated());
    EXPECT_FALSE(xSum->getDeepTraversing());
    EXPECT_EQ(
        str(orv::Reference<report::XReportControlModel>(xField, orv::QUERY_THROW)->getDataField()),
        "rpt:[AccumulationAmountSales]");
    // The component stores the reference to the function, but the handler answers with the column
    // that is summed, here without brackets or prefix.
    EXPECT_EQ(str(xHandler->getPropertyValue(u"DataField").get<OUString>()), "Amount");
    // Choosing a function affects the scope line as well, and listeners must hear of it, though
    // only Type, DataField and FormulaList were written.
    EXPECT_NE(std::find(xLog->aNames.begin(), xLog->aNames.end(), "Scope"), xLog->aNames.end());

    // Another choice before leaving the field replaces the function just made.
    xHandler->setPropertyValue(u"FormulaList", orv::Any(OUString(u"Minimum")));
    // The list again has one entry: the accumulation was taken out and the minimum put in. Its
    // formula keeps the smaller side, so an amount of 3 against a minimum of 5 gives 3.
    ASSERT_EQ(functionsOf(xReport), std::vector<std::string>{"MinimumAmountSales"});
    EXPECT_EQ(str(functionAt(xReport, 0)->getFormula()),
              "rpt:IF([Amount] < [MinimumAmountSales];[Amount];[MinimumAmountSales])");
}

// The test writes only functions and data fields, never a kind; reading Type has to work the kind
// out from the data field and from the formula of the function named there.
TEST_F(InspectionTest, DataFieldsAreClassifiedByTheFunctionTheyName)
{
    const orv::Reference<report::XFunctionsSupplier> xReport(m_xReport, orv::QUERY_THROW);
    struct Function
    {
        const char16_t* pName;
        const char16_t* pFormula;
        bool bInitial;
    };
    // Sum and Low have the form of an accumulation and a minimum, and Count adds 1 to itself. Odd
    // has one term too many, and Plain neither refers to itself nor has an initial formula.
    const Function aFunctions[] = {
        {u"Sum", u"rpt:[Amount] + [Sum]", true},
        {u"Odd", u"rpt:[Amount] + [Odd] + 1", true},
        {u"Count", u"rpt:[Count] + 1", true},
        {u"Low", u"rpt:IF([Amount] < [Low];[Amount];[Low])", true},
        {u"Plain", u"rpt:[Amount] * 2", false},
    };
    for (const Function& f : aFunctions)
    {
        const orv::Reference<report::XFunction> x = xReport->getFunctions()->createFunction();
        x->setName(f.pName);
        x->setFormula(f.pFormula);
        // For Plain this step is left out, so the function has no initial formula at all, which is
        // not the same as an empty one.
        if (f.bInitial)
            x->setInitialFormula(report::OptionalString(true, u"rpt:0"));
        // createFunction only makes the object; it becomes one of the report's functions when it
        // is inserted. All five are in place before the first inspect.
        xReport->getFunctions()->insertByIndex(xReport->getFunctions()->getCount(), orv::Any(x));
    }
    const orv::Reference<report::XReportComponent> xField =
        add(m_xReport->getDetail(), u"com.tav.quor.report.FormattedField", 0, 0);
    const orv::Reference<report::XReportControlModel> xModel(xField, orv::QUERY_THROW);
    const auto xHandler = handler(u"com.tav.quor.report.inspection.GeometryHandler");
    struct Case
    {
        const char16_t* pDataField;
        sal_Int32 nKind;
    };
    // The first five name a function of the report. "Name" is written in the same form, but no
    // function has that name, so it counts as a formula; the "field:" entry is a plain column.
    const Case aCases[] = {
        {u"rpt:[Sum]", rptui::FUNCTION},
        // A third term: no accumulation any more.
        {u"rpt:[Odd]", rptui::USER_DEF_FUNCTION},
        {u"rpt:[Count]", rptui::COUNTER},
        {u"rpt:[Low]", rptui::FUNCTION},
        {u"rpt:[Plain]", rptui::USER_DEF_FUNCTION},
        {u"rpt:[Name]", rptui::DATA_OR_FORMULA},
        {u"field:[QTY]", rptui::DATA_OR_FORMULA},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(str(c.pDataField));
        // The data field is changed directly on the component, past the handler, and the component
        // is then inspected anew so that the kind is worked out from the new text.
        xModel->setDataField(c.pDataField);
        inspect(xHandler, xField);
        EXPECT_EQ(xHandler->getPropertyValue(u"Type").get<sal_Int32>(), c.nKind);
    }
}

TEST_F(InspectionTest, SectionsSeeTheFunctionsOfTheirGroupAndOfTheOuterOnes)
{
    const orv::Reference<report::XGroup> xOuter = addGroup(u"Customer");
    const orv::Reference<report::XGroup> xInner = addGroup(u"Order");
    // The headers have to be switched on before the cases below ask the groups and the report for
    // these sections.
    xOuter->setHeaderOn(true);
    xInner->setHeaderOn(true);
    m_xReport->setPageHeaderOn(true);
    const auto xHandler = handler(u"com.tav.quor.report.inspection.GeometryHandler");
    struct Case
    {
        orv::Reference<report::XSection> xSection;
        std::vector<std::string> aScopes;
    };
    // The page header belongs to no group and sees the report alone. The Customer header adds its
    // own group but not Order, which lies inside it. The Order header and the detail see both
    // groups. A section thus reaches its own level and the outer ones, never an inner one.
    const Case aCases[] = {
        {m_xReport->getPageHeader(), {"Sales"}},
        {xOuter->getHeader(), {"Group: Customer", "Sales"}},
        {xInner->getHeader(), {"Group: Customer", "Group: Order", "Sales"}},
        {m_xReport->getDetail(), {"Group: Customer", "Group: Order", "Sales"}},
    };
    for (const Case& c : aCases)
    {
        // The fields may all stand at (0, 0), as each goes into a section of its own.
        const orv::Reference<report::XReportComponent> xField =
            add(c.xSection, u"com.tav.quor.report.FormattedField", 0, 0);
        inspect(xHandler, xField);
        std::vector<std::string> aScopes;
        for (const OUString& s : xHandler->describePropertyLine(u"Scope").ListEntries)
            aScopes.push_back(str(s));
        EXPECT_EQ(aScopes, c.aScopes);
    }
}

TEST_F(InspectionTest, WritingTypeZeroClearsTheDataFieldAndReportsNoTypeChange)
{
    addGroup(u"Customer");
    const orv::Reference<report::XReportComponent> xField =
        add(m_xReport->getDetail(), u"com.tav.quor.report.FormattedField", 0, 0);
    const auto xHandler = handler(u"com.tav.quor.report.inspection.GeometryHandler");
    inspect(xHandler, xField);
    xHandler->setPropertyValue(u"Type", orv::Any(sal_Int32(rptui::COUNTER)));
    // Attached after the counter was chosen, so the log covers the write of DATA_OR_FORMULA only.
    const rtl::Reference<ChangeLog> xLog = new ChangeLog;
    xHandler->addPropertyChangeListener(xLog.get());
    xHandler->setPropertyValue(u"Type", orv::Any(sal_Int32(rptui::DATA_OR_FORMULA)));
    EXPECT_EQ(
        str(orv::Reference<report::XReportControlModel>(xField, orv::QUERY_THROW)->getDataField()),
        "");
    // The whole list is compared: Scope is reported exactly once, and a Type entry would fail the
    // test.
    EXPECT_EQ(xLog->aNames, std::vector<std::string>{"Scope"});
    // The counter made since the inspection is taken out again.
    EXPECT_TRUE(functionsOf(orv::Reference<report::XFunctionsSupplier>(
                                m_xReport->getGroups()->getByIndex(0), orv::QUERY_THROW))
                    .empty());
}

// The chart's side as the data provider handler meets it (no chart module runs here).

// A database data provider whose properties are a set that tells its listeners.
class FakeProvider : public cppo::WeakImplHelper<chart2::data::XDatabaseDataProvider,
                                                 beans::XPropertySet, beans::XPropertySetInfo>
{
public:
    // Seeds the four properties the fake has. Reading or writing any other name throws
    // std::out_of_range from at(), so a handler that asks for more is noticed.
    FakeProvider()
    {
        m_aValues[u"MasterFields"] = orv::Any(orv::Sequence<OUString>());
        m_aValues[u"DetailFields"] = orv::Any(orv::Sequence<OUString>());
        m_aValues[u"RowLimit"] = orv::Any(sal_Int32(10));
        m_aValues[u"Command"] = orv::Any(OUString());
    }
    orv::Sequence<OUString> getMasterFields() override
    {
        return get<orv::Sequence<OUString>>(u"MasterFields");
    }
    // Goes through setPropertyValue, as do the other setters that keep a value, so listeners hear
    // of a change made in either way.
    void setMasterFields(const orv::Sequence<OUString>& r) override
    {
        setPropertyValue(u"MasterFields", orv::Any(r));
    }
    orv::Sequence<OUString> getDetailFields() override
    {
        return get<orv::Sequence<OUString>>(u"DetailFields");
    }
    void setDetailFields(const orv::Sequence<OUString>& r) override
    {
        setPropertyValue(u"DetailFields", orv::Any(r));
    }
    OUString getCommand() override { return get<OUString>(u"Command"); }
    void setCommand(const OUString& r) override { setPropertyValue(u"Command", orv::Any(r)); }
    sal_Int32 getCommandType() override { return 0; }
    void setCommandType(sal_Int32) override {}
    OUString getFilter() override { return {}; }
    void setFilter(const OUString&) override {}
    bool getEscapeProcessing() override { return true; }
    void setEscapeProcessing(bool) override {}
    sal_Int32 getRowLimit() override { return get<sal_Int32>(u"RowLimit"); }
    void setRowLimit(sal_Int32 n) override { setPropertyValue(u"RowLimit", orv::Any(n)); }
    orv::Reference<qdbc::XConnection> getActiveConnection() override { return {}; }
    void setActiveConnection(const orv::Reference<qdbc::XConnection>&) override {}
    void execute() override {}

    // The object is its own property set info, so the names, types and values come from one map.
    orv::Reference<beans::XPropertySetInfo> getPropertySetInfo() override { return this; }
    void setPropertyValue(const OUString& rName, const orv::Any& rValue) override
    {
        // at() also guards the write: the [] below would silently add an unknown name to the map,
        // and getProperties would list it from then on.
        const orv::Any aOld = m_aValues.at(rName);
        m_aValues[rName] = rValue;
        m_aSet.push_back(str(rName));
        // This is a copy, because a listener may add or remove listeners while it is being told,
        // which would invalidate a loop over the member itself. Listeners are told even if the new
        // value equals the old.
        const auto aListeners = m_aListeners;
        for (const auto& x : aListeners)
            x->propertyChange(beans::PropertyChangeEvent(static_cast<cppo::OWeakObject*>(this),
                                                         rName, false, -1, aOld, rValue));
    }
    orv::Any getPropertyValue(const OUString& rName) override { return m_aValues.at(rName); }
    void addPropertyChangeListener(const OUString&,
                                   const orv::Reference<beans::XPropertyChangeListener>& x) override
    {
        // The property name is ignored: a listener hears of all changes and must look at the name
        // in the event, and one added under two names is told twice.
        m_aListeners.push_back(x);
    }
    void
    removePropertyChangeListener(const OUString&,
                                 const orv::Reference<beans::XPropertyChangeListener>& x) override
    {
        // Takes out all entries of the listener at once, whatever names it was added under.
        m_aListeners.erase(std::remove(m_aListeners.begin(), m_aListeners.end(), x),
                           m_aListeners.end());
    }
    void addVetoableChangeListener(const OUString&,
                                   const orv::Reference<beans::XVetoableChangeListener>&) override
    {
    }
    void
    removeVetoableChangeListener(const OUString&,
                                 const orv::Reference<beans::XVetoableChangeListener>&) override
    {
    }
    orv::Sequence<beans::Property> getProperties() override
    {
        std::vector<beans::Property> a;
        for (const auto& r : m_aValues)
            a.push_back(getPropertyByName(r.first));
        return orv::Sequence<beans::Property>(a.data(), sal_Int32(a.size()));
    }
    beans::Property getPropertyByName(const OUString& rName) override
    {
        return beans::Property(rName, -1, m_aValues.at(rName).getValueType(), 0);
    }
    bool hasPropertyByName(const OUString& rName) override { return m_aValues.count(rName) != 0; }

    template <class T> T get(const char16_t* pName) { return m_aValues.at(pName).get<T>(); }

    struct Less
    {
        bool operator()(const OUString& a, const OUString& b) const { return a.compareTo(b) < 0; }
    };
    std::map<OUString, orv::Any, Less> m_aValues;
    std::vector<orv::Reference<beans::XPropertyChangeListener>> m_aListeners;
    std::vector<std::string> m_aSet;
};

// Holds the text a title is given, so a test can read back what the handler wrote.
class FakeString : public cppo::WeakImplHelper<chart2::XFormattedString>
{
public:
    OUString getString() override { return m_aText; }
    void setString(const OUString& r) override { m_aText = r; }
    OUString m_aText;
};

class FakeTitle : public cppo::WeakImplHelper<chart2::XTitle>
{
public:
    orv::Sequence<orv::Reference<chart2::XFormattedString>> getText() override { return m_aText; }
    void setText(const orv::Sequence<orv::Reference<chart2::XFormattedString>>& r) override
    {
        m_aText = r;
    }
    orv::Sequence<orv::Reference<chart2::XFormattedString>> m_aText;
};

// A chart model: its provider, the arguments it was given and its title.
class FakeChart : public cppo::WeakImplHelper<chart2::XChartDocument, chart2::data::XDataReceiver,
                                              chart2::XTitled>
{
public:
    explicit FakeChart(FakeProvider* p) : m_xProvider(p) {}
    orv::Reference<chart2::data::XDataProvider> getDataProvider() override { return m_xProvider; }
    void attachDataProvider(const orv::Reference<chart2::data::XDataProvider>&) override {}
    // Writes each call down as one line of "name=value " pairs, with a blank after every pair, the
    // last one included. The value types are tried in turn; a value that is no string, bool or row
    // source leaves no trace in the line.
    void setArguments(const orv::Sequence<beans::PropertyValue>& r) override
    {
        std::string a;
        for (const beans::PropertyValue& v : r)
        {
            OUString s;
            if (v.Value >>= s)
                a += str(v.Name) + "=" + str(s) + " ";
            else if (bool b; v.Value >>= b)
                a += str(v.Name) + "=" + (b ? "true " : "false ");
            else if (chart2::ChartDataRowSource e; v.Value >>= e)
                a += str(v.Name) + "=" + std::to_string(int(e)) + " ";
            EXPECT_EQ(v.Handle, -1);
        }
        // There is one entry per call, so an empty vector proves that the chart was given no
        // arguments, and a needless second call would show.
        m_aArguments.push_back(a);
    }
    // Null until a title is set, so the handler has to make one itself.
    orv::Reference<chart2::XTitle> getTitleObject() override { return m_xTitle; }
    void setTitleObject(const orv::Reference<chart2::XTitle>& x) override { m_xTitle = x; }

    bool attachResource(const OUString&, const orv::Sequence<beans::PropertyValue>&) override
    {
        return false;
    }
    OUString getURL() override { return {}; }
    orv::Sequence<beans::PropertyValue> getArgs() override { return {}; }
    void connectController(const orv::Reference<com::tav::quor::frame::XController>&) override {}
    void disconnectController(const orv::Reference<com::tav::quor::frame::XController>&) override {}
    void lockControllers() override {}
    void unlockControllers() override {}
    bool hasControllersLocked() override { return false; }
    orv::Reference<com::tav::quor::frame::XController> getCurrentController() override
    {
        return {};
    }
    void setCurrentController(const orv::Reference<com::tav::quor::frame::XController>&) override {}
    orv::Reference<orv::XInterface> getCurrentSelection() override { return {}; }
    void dispose() override {}
    void addEventListener(const orv::Reference<lang::XEventListener>&) override {}
    void removeEventListener(const orv::Reference<lang::XEventListener>&) override {}

    orv::Reference<chart2::data::XDataProvider> m_xProvider;
    orv::Reference<chart2::XTitle> m_xTitle;
    std::vector<std::string> m_aArguments;
};

// What the form component handler is asked (the office has none): it offers two row-set
// properties, describes each line as a combo box and records the actuating calls.
class FakeFormHandler : public cppo::WeakImplHelper<inspection::XPropertyHandler>
{
public:
    void inspect(const orv::Reference<orv::XInterface>& x) override { m_xInspected = x; }
    // The constant marks its origin: a property that reads "form" was forwarded to this fake.
    orv::Any getPropertyValue(const OUString&) override { return orv::Any(OUString(u"form")); }
    void setPropertyValue(const OUString&, const orv::Any&) override {}
    beans::PropertyState getPropertyState(const OUString&) override
    {
        return beans::PropertyState_DIRECT_VALUE;
    }
    inspection::LineDescriptor describePropertyLine(const OUString& rName) override
    {
        inspection::LineDescriptor a;
        // The prefix and the category "Form" mark an untouched line, so the tests can tell it from
        // one relabelled with the report's records.
        a.DisplayName = u"form " + rName;
        a.Category = u"Form";
        a.ControlType = inspection::PropertyControlType::ComboBox;
        return a;
    }
    orv::Any convertToPropertyValue(const OUString&, const orv::Any& r) override { return r; }
    orv::Any convertToControlValue(const OUString&, const orv::Any& r, const orv::Type&) override
    {
        return r;
    }
    void addPropertyChangeListener(const orv::Reference<beans::XPropertyChangeListener>&) override
    {
    }
    void
    removePropertyChangeListener(const orv::Reference<beans::XPropertyChangeListener>&) override
    {
    }
    orv::Sequence<beans::Property> getSupportedProperties() override
    {
        // One name of each sort: Visible has a record in the report's table, Command has none.
        // Neither is on the list of names held back, so both come through.
        return {beans::Property(u"Command", -1, orv::Type(), 0),
                beans::Property(u"Visible", -1, orv::Type(), 0)};
    }
    orv::Sequence<OUString> getSupersededProperties() override { return {}; }
    orv::Sequence<OUString> getActuatingProperties() override { return {u"Command"}; }
    bool isComposable(const OUString&) override { return false; }
    sal_Int32
    onInteractivePropertySelection(const OUString&, bool, orv::Any&,
                                   const orv::Reference<inspection::XObjectInspectorUI>&) override
    {
        // Pending serves as a mark here, as the handler's own dialogs answer ObtainedValue or
        // Cancelled in the tests.
        return inspection::InteractiveSelectionResult::Pending;
    }
    void actuatingPropertyChanged(const OUString& rName, const orv::Any&, const orv::Any&,
                                  const orv::Reference<inspection::XObjectInspectorUI>&,
                                  bool) override
    {
        // Kept in order of arrival; a name missing from it shows that the handler did not pass the
        // change on.
        m_aActuated.push_back(str(rName));
    }
    bool suspend(bool) override { return true; }
    void dispose() override { m_bDisposed = true; }
    void addEventListener(const orv::Reference<lang::XEventListener>&) override {}
    void removeEventListener(const orv::Reference<lang::XEventListener>&) override {}

    orv::Reference<orv::XInterface> m_xInspected;
    std::vector<std::string> m_aActuated;
    bool m_bDisposed = false;
};

// The chart type dialog: ends with the result the test gives, keeps its arguments' names.
class FakeDialog : public cppo::WeakImplHelper<com::tav::quor::ui::dialogs::XExecutableDialog>
{
public:
    FakeDialog(sal_Int16 nResult, std::vector<std::string>& rArgs)
        : m_nResult(nResult), m_rArgs(rArgs)
    {
    }
    void setTitle(const OUString&) override {}
    // Ends at once without a window; the tests use 1 for OK and 0 for cancel.
    sal_Int16 execute() override { return m_nResult; }
    sal_Int16 m_nResult;
    std::vector<std::string>& m_rArgs;
};

// Notes each switch as the name with a plus for enabled or a minus for disabled, so DetailFields
// switched on reads "DetailFields+".
class FakeUI : public cppo::WeakImplHelper<inspection::XObjectInspectorUI>
{
public:
    void enablePropertyUI(const OUString& rName, bool b) override
    {
        m_aEnabled.push_back(str(rName) + (b ? "+" : "-"));
    }
    void rebuildPropertyUI(const OUString&) override {}
    std::vector<std::string> m_aEnabled;
};

// A context whose service manager makes the chart's services, the form component handler and
// the chart type dialog, and asks the office for the rest (the type converter).
class ChartContext
    : public cppo::WeakImplHelper<orv::XComponentContext, lang::XMultiComponentFactory>
{
public:
    explicit ChartContext(const orv::Reference<orv::XComponentContext>& x) : m_xOffice(x) {}
    // The parent window is a plain text here, which is enough because the fakes record only the
    // names of the dialog's arguments and never look at the values.
    orv::Any getValueByName(const OUString& rName) override
    {
        return rName == u"DialogParentWindow" ? orv::Any(OUString(u"parent"))
                                              : m_xOffice->getValueByName(rName);
    }
    // The context is its own service manager, so whatever the handler creates through it passes
    // the functions below.
    orv::Reference<lang::XMultiComponentFactory> getServiceManager() override { return this; }
    orv::Reference<orv::XInterface>
    createInstanceWithContext(const OUString& rName,
                              const orv::Reference<orv::XComponentContext>&) override
    {
        // The one form handler is handed out every time, so the object a test examines is the one
        // the handler uses. Titles and strings are new on each request.
        if (rName == u"com.tav.quor.form.inspection.FormComponentPropertyHandler")
            return static_cast<cppo::OWeakObject*>(m_xForm.get());
        if (rName == u"com.tav.quor.chart2.Title")
            return static_cast<cppo::OWeakObject*>(new FakeTitle);
        if (rName == u"com.tav.quor.chart2.FormattedString")
            return static_cast<cppo::OWeakObject*>(new FakeString);
        // Passes on the office's context instead of this one; services made by the office are
        // therefore not given the fakes.
        return m_xOffice->getServiceManager()->createInstanceWithContext(rName, m_xOffice);
    }
    orv::Reference<orv::XInterface>
    createInstanceWithArgumentsAndContext(const OUString& rName,
                                          const orv::Sequence<orv::Any>& rArgs,
                                          const orv::Reference<orv::XComponentContext>& x) override
    {
        if (rName != u"com.tav.quor.comp.chart2.ChartTypeDialog")
            return createInstanceWithContext(rName, x);
        for (const orv::Any& a : rArgs)
        {
            // Declared inside the loop, so an argument that is no NamedValue is noted with an
            // empty name and not with the previous one.
            beans::NamedValue v;
            a >>= v;
            m_aDialogArgs.push_back(str(v.Name));
        }
        // The result is copied into the dialog here, so m_nDialogResult must be set before the
        // selection that opens it.
        return static_cast<cppo::OWeakObject*>(new FakeDialog(m_nDialogResult, m_aDialogArgs));
    }
    orv::Sequence<OUString> getAvailableServiceNames() override { return {}; }

    orv::Reference<orv::XComponentContext> m_xOffice;
    rtl::Reference<FakeFormHandler> m_xForm = new FakeFormHandler;
    sal_Int16 m_nDialogResult = 1;
    // Grows with every dialog and is never cleared: two names after one run, four after two.
    std::vector<std::string> m_aDialogArgs;
};

// The inspected chart: a form component whose "Model" is the chart.
class ChartForm : public cppo::WeakImplHelper<beans::XPropertySet, beans::XPropertySetInfo>
{
public:
    explicit ChartForm(FakeChart* p) : m_xChart(p) {}
    orv::Reference<beans::XPropertySetInfo> getPropertySetInfo() override { return this; }
    void setPropertyValue(const OUString&, const orv::Any&) override {}
    // Answers any name with the chart; hasPropertyByName is what limits the set to "Model".
    orv::Any getPropertyValue(const OUString&) override
    {
        return orv::Any(orv::Reference<chart2::XChartDocument>(m_xChart));
    }
    void addPropertyChangeListener(const OUString&,
                                   const orv::Reference<beans::XPropertyChangeListener>&) override
    {
    }
    void
    removePropertyChangeListener(const OUString&,
                                 const orv::Reference<beans::XPropertyChangeListener>&) override
    {
    }
    void addVetoableChangeListener(const OUString&,
                                   const orv::Reference<beans::XVetoableChangeListener>&) override
    {
    }
    void
    removeVetoableChangeListener(const OUString&,
                                 const orv::Reference<beans::XVetoableChangeListener>&) override
    {
    }
    orv::Sequence<beans::Property> getProperties() override { return {getPropertyByName({})}; }
    beans::Property getPropertyByName(const OUString&) override
    {
        return beans::Property(u"Model", -1, orv::Type(), 0);
    }
    bool hasPropertyByName(const OUString& r) override { return r == u"Model"; }
    rtl::Reference<FakeChart> m_xChart;
};

// The handler is made directly with ChartContext and not through the office, since only this way
// does it get the fakes in place of the services this office lacks. The report and its component
// are real.
class ChartInspection : public InspectionTest
{
protected:
    void SetUp() override
    {
        InspectionTest::SetUp();
        m_xChartContext = new ChartContext(m_xContext);
        m_xProvider = new FakeProvider;
        m_xProvider->setCommand(u"fruit");
        m_xChart = new FakeChart(m_xProvider.get());
        m_xHandler = new rptui::DataProviderHandler(m_xChartContext.get());
        // The chart's component, made by the report as the designer makes it.
        m_xComponent.set(orv::Reference<lang::XMultiServiceFactory>(m_xReport, orv::QUERY_THROW)
                             ->createInstance(u"com.tav.quor.drawing.OLE2Shape"),
                         orv::QUERY_THROW);
        m_xComponent->setSize(awt::Size(5000, 5000));
        orv::Reference<drawing::XShapes>(m_xReport->getDetail(), orv::QUERY_THROW)
            ->add(orv::Reference<drawing::XShape>(m_xComponent, orv::QUERY_THROW));
        // The component has its master fields before any inspect, while the provider's are still
        // empty, so a test can check which side prevails.
        m_xComponent->setMasterFields({u"NAME"});
        m_xReport->setCommand(u"fruit");
    }
    void TearDown() override
    {
        // The handler is disposed while the report and its component still live, before the base
        // tears them down.
        m_xHandler->dispose();
        m_xHandler.clear();
        InspectionTest::TearDown();
    }
    void inspectChart(bool bWithChart = true)
    {
        rtl::Reference<rptui::OInspectedObject> xObject = new rptui::OInspectedObject;
        xObject->put(u"ReportComponent", orv::Any(m_xComponent));
        // Without "FormComponent" the handler is given the report component but no way to the
        // chart.
        if (bWithChart)
            xObject->put(u"FormComponent", orv::Any(orv::Reference<beans::XPropertySet>(
                                               new ChartForm(m_xChart.get()))));
        m_xHandler->inspect(static_cast<cppo::OWeakObject*>(xObject.get()));
    }
    std::vector<std::string> supported()
    {
        std::vector<std::string> a;
        for (const beans::Property& r : m_xHandler->getSupportedProperties())
            a.push_back(str(r.Name));
        return a;
    }

    rtl::Reference<ChartContext> m_xChartContext;
    rtl::Reference<FakeProvider> m_xProvider;
    rtl::Reference<FakeChart> m_xChart;
    rtl::Reference<rptui::DataProviderHandler> m_xHandler;
    orv::Reference<report::XReportComponent> m_xComponent;
};

// Without a chart the handler offers nothing; with one, the form component handler's row-set
// properties of the chart's provider (it inspects the provider) and its own four; the chart
// type has no value and takes none, the row limit is the provider's, converted from text.
TEST_F(ChartInspection, OffersTheChartsPropertiesOnlyOnceItKnowsTheChart)
{
    inspectChart(false);
    EXPECT_TRUE(supported().empty());
    inspectChart();
    // The delegate's properties come first, in its order, then the handler's own four.
    EXPECT_EQ(supported(), (std::vector<std::string>{"Command", "Visible", "ChartType",
                                                     "MasterFields", "DetailFields", "RowLimit"}));
    // Whether two references mean the same object is decided on XInterface, so the provider is
    // queried for it. The cast first picks one of the provider's several bases to start from.
    EXPECT_EQ(
        m_xChartContext->m_xForm->m_xInspected,
        orv::Reference<orv::XInterface>(
            static_cast<chart2::data::XDatabaseDataProvider*>(m_xProvider.get()), orv::QUERY));
    EXPECT_FALSE(m_xHandler->getPropertyValue(u"ChartType").hasValue());
    m_xHandler->setPropertyValue(u"ChartType", orv::Any(OUString(u"bar")));
    EXPECT_EQ(m_xHandler->getPropertyValue(u"RowLimit").get<sal_Int32>(), 10);
    m_xHandler->setPropertyValue(
        u"RowLimit", m_xHandler->convertToPropertyValue(u"RowLimit", orv::Any(OUString(u"25"))));
    EXPECT_EQ(m_xProvider->getRowLimit(), 25);
    // A text that is no number comes back unchanged as text, not as 0 and not as an exception.
    EXPECT_EQ(str(m_xHandler->convertToPropertyValue(u"RowLimit", orv::Any(OUString(u"many")))
                      .get<OUString>()),
              "many");
    EXPECT_EQ(str(m_xHandler
                      ->convertToControlValue(u"RowLimit", orv::Any(sal_Int32(25)),
                                              orv::TypeOf<OUString>::get())
                      .get<OUString>()),
              "25");
    // No value stays no value; it must not turn into "0" or an empty text.
    EXPECT_FALSE(
        m_xHandler->convertToControlValue(u"RowLimit", orv::Any(), orv::TypeOf<OUString>::get())
            .hasValue());
    EXPECT_EQ(str(m_xHandler->getPropertyValue(u"Command").get<OUString>()), "form");
    const orv::Sequence<OUString> aSuperseded = m_xHandler->getSupersededProperties();
    // Title is the one property taken over from other handlers; it also stands among the actuating
    // ones, behind the delegate's Command.
    ASSERT_EQ(aSuperseded.getLength(), 1);
    EXPECT_EQ(str(aSuperseded[0]), "Title");
    const orv::Sequence<OUString> aActuating = m_xHandler->getActuatingProperties();
    ASSERT_EQ(aActuating.getLength(), 2);
    EXPECT_EQ(str(aActuating[1]), "Title");
}

TEST_F(ChartInspection, DescribesItsLinesAndTheFormHandlersWithTheReportsRecords)
{
    inspectChart();
    struct Case
    {
        const char16_t* pName;
        sal_Int16 nControl;
        bool bReadOnly;
        const char* pButton;
        const char* pCategory;
        const char* pHelp;
        const char* pDisplay;
    };
    // Categories and help URLs agree with the report's records: flags 40 go with "Data" and flags
    // 8 with "General", as MasterFields and RowLimit show, and help id 64486 becomes "HID:64486".
    const Case aCases[] = {
        {u"ChartType", inspection::PropertyControlType::TextField, true, "64529", "General",
         "HID:64502", "Chart"},
        {u"MasterFields", inspection::PropertyControlType::StringListField, false, "64530", "Data",
         "HID:64486", "Link master fields"},
        {u"DetailFields", inspection::PropertyControlType::StringListField, false, "64530", "Data",
         "HID:64487", "Link slave fields"},
        {u"RowLimit", inspection::PropertyControlType::NumericField, false, "", "General",
         "HID:64509", "Preview Row(s)"},
        // known to the report's records: the form handler's line with the report's labels
        {u"Visible", inspection::PropertyControlType::ComboBox, false, "", "General", "HID:64504",
         "Visible"},
        // unknown to them: the form handler's line as it is
        {u"Command", inspection::PropertyControlType::ComboBox, false, "", "Form", "",
         "form Command"},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(str(c.pName));
        const inspection::LineDescriptor aLine = m_xHandler->describePropertyLine(c.pName);
        EXPECT_EQ(aLine.ControlType, c.nControl);
        EXPECT_EQ(aLine.ReadOnly, c.bReadOnly);
        // A line has a button exactly when there is an id for it; an empty pButton stands for
        // none.
        EXPECT_EQ(aLine.HasPrimaryButton, *c.pButton != 0);
        EXPECT_EQ(str(aLine.PrimaryButtonId), c.pButton);
        EXPECT_EQ(str(aLine.Category), c.pCategory);
        EXPECT_EQ(str(aLine.HelpURL), c.pHelp);
        EXPECT_EQ(str(aLine.DisplayName), c.pDisplay);
    }
}

// The report component's master fields go to the provider when inspected; from then on a
// change on either side reaches the other, until the handler is disposed.
TEST_F(ChartInspection, MasterAndDetailFieldsStayInStepWithTheReportComponent)
{
    inspectChart();
    ASSERT_EQ(m_xProvider->getMasterFields().getLength(), 1);
    EXPECT_EQ(str(m_xProvider->getMasterFields()[0]), "NAME");
    // A change of another property comes in between: the row limit must not disturb the link
    // between the two sides.
    m_xHandler->setPropertyValue(u"RowLimit", orv::Any(sal_Int32(3)));
    // Here the provider is changed and the component has to follow. The next step goes the other
    // way, where two names replace the single one.
    m_xProvider->setDetailFields({u"FRUIT"});
    ASSERT_EQ(m_xComponent->getDetailFields().getLength(), 1);
    EXPECT_EQ(str(m_xComponent->getDetailFields()[0]), "FRUIT");
    m_xComponent->setMasterFields({u"NAME", u"QTY"});
    EXPECT_EQ(m_xProvider->getMasterFields().getLength(), 2);
    m_xHandler->dispose();
    EXPECT_TRUE(m_xChartContext->m_xForm->m_bDisposed);
    // The component is emptied after dispose, but the provider still has its two fields, so the
    // link between them is cut.
    m_xComponent->setMasterFields({});
    EXPECT_EQ(m_xProvider->getMasterFields().getLength(), 2);
}

// A new command gives the chart its data arguments again and switches the link lines by both
// commands, leaving an unmodified report unmodified; the same command does nothing. A title
// becomes the chart's one formatted string. The link fields never reach the form handler.
TEST_F(ChartInspection, ACommandOrTitleChangeReachesTheChart)
{
    inspectChart();
    // Reset after the inspect, because setting up the report and its component may already have
    // marked it as modified; the later check then concerns the command alone.
    orv::Reference<util::XModifiable>(m_xReport, orv::QUERY_THROW)->setModified(false);
    const rtl::Reference<FakeUI> xUI = new FakeUI;
    // Old and new command are equal, so the chart may not be given its arguments again.
    m_xHandler->actuatingPropertyChanged(u"Command", orv::Any(OUString(u"fruit")),
                                         orv::Any(OUString(u"fruit")), xUI.get(), false);
    EXPECT_TRUE(m_xChart->m_aArguments.empty());
    m_xHandler->actuatingPropertyChanged(u"Command", orv::Any(OUString(u"fruit")),
                                         orv::Any(OUString()), xUI.get(), false);
    // One call with four arguments. The row source is printed as the number of its enumerator, and
    // the trailing blank comes from the way the fake writes its pairs.
    EXPECT_EQ(m_xChart->m_aArguments,
              std::vector<std::string>{"CellRangeRepresentation=all HasCategories=true "
                                       "FirstCellAsLabel=true DataRowSource=1 "});
    // The chart's command and the report's are both "fruit", so both lines are switched on.
    EXPECT_EQ(xUI->m_aEnabled, (std::vector<std::string>{"DetailFields+", "MasterFields+"}));
    EXPECT_FALSE(orv::Reference<util::XModifiable>(m_xReport, orv::QUERY_THROW)->isModified());
    // Without the report's command the links have nothing to link; a modified report stays so.
    m_xReport->setCommand(OUString());
    // Set to true by hand, so the check below shows that the handler keeps the earlier state and
    // does not simply reset the flag.
    orv::Reference<util::XModifiable>(m_xReport, orv::QUERY_THROW)->setModified(true);
    m_xHandler->actuatingPropertyChanged(u"Command", orv::Any(OUString(u"veg")),
                                         orv::Any(OUString(u"fruit")), xUI.get(), false);
    EXPECT_EQ(xUI->m_aEnabled.back(), "MasterFields-");
    EXPECT_TRUE(orv::Reference<util::XModifiable>(m_xReport, orv::QUERY_THROW)->isModified());

    m_xHandler->actuatingPropertyChanged(u"Title", orv::Any(OUString(u"Fruit sold")), orv::Any(),
                                         xUI.get(), false);
    // The chart had no title object, so one was made and attached, with the text in a single
    // string.
    ASSERT_TRUE(m_xChart->m_xTitle.is());
    const auto aText = m_xChart->m_xTitle->getText();
    ASSERT_EQ(aText.getLength(), 1);
    EXPECT_EQ(str(aText[0]->getString()), "Fruit sold");

    m_xHandler->actuatingPropertyChanged(u"MasterFields", orv::Any(), orv::Any(), xUI.get(), false);
    m_xHandler->actuatingPropertyChanged(u"Visible", orv::Any(true), orv::Any(false), xUI.get(),
                                         false);
    // The whole list is Visible alone: the Command and Title calls above stayed with the handler
    // too and were not passed on.
    EXPECT_EQ(m_xChartContext->m_xForm->m_aActuated, std::vector<std::string>{"Visible"});
}

// The chart type's button runs the chart type dialog with the parent window and the chart;
// OK means a value was obtained. The link dialog is the office's, which has none: cancelled.
// Without an inspector window the selection is refused.
TEST_F(ChartInspection, TheLinesButtonsRunTheirDialogs)
{
    inspectChart();
    const rtl::Reference<FakeUI> xUI = new FakeUI;
    orv::Any aData;
    // The refusal has to come before the dialog is made: the argument names checked below are
    // those of a single run and would be doubled otherwise.
    EXPECT_THROW(m_xHandler->onInteractivePropertySelection(u"ChartType", true, aData, nullptr),
                 lang::NullPointerException);
    EXPECT_EQ(m_xHandler->onInteractivePropertySelection(u"ChartType", true, aData, xUI.get()),
              inspection::InteractiveSelectionResult::ObtainedValue);
    EXPECT_EQ(m_xChartContext->m_aDialogArgs,
              (std::vector<std::string>{"ParentWindow", "ChartModel"}));
    m_xChartContext->m_nDialogResult = 0;
    EXPECT_EQ(m_xHandler->onInteractivePropertySelection(u"ChartType", true, aData, xUI.get()),
              inspection::InteractiveSelectionResult::Cancelled);
    EXPECT_EQ(m_xHandler->onInteractivePropertySelection(u"MasterFields", true, aData, xUI.get()),
              inspection::InteractiveSelectionResult::Cancelled);
    EXPECT_EQ(m_xHandler->onInteractivePropertySelection(u"Command", true, aData, xUI.get()),
              inspection::InteractiveSelectionResult::Pending);
}
} // namespace propertyhandlerstest
} // namespace
