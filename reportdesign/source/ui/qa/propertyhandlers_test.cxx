// The report inspector without a window: its model and property handlers made by the report
// designer's component library, reading and writing a report's properties, vetoing geometry
// that leaves the section or covers another control, and the data field kinds with the
// report functions they create.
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
#include <cppo/implbase.hxx>
#include <rtl/ref.hxx>

#include <gtest/gtest.h>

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
using rtl::OUString;

std::string str(const OUString& s)
{
    return s.toUtf8().getStr();
}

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

class InspectionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        office::OfficeSetup setup;
        setup.components = {u"libreportmodel.so", u"libreportui.so"};
        m_xContext = office::createOfficeContext(setup);
        m_xReport.set(create(u"com.tav.quor.report.ReportDefinition"), orv::QUERY_THROW);
        m_xReport->setName(u"Sales");
        // A4 with margins of 2 cm: 17 cm to print on.
        const orv::Reference<container::XNameAccess> xPages(
            orv::Reference<style::XStyleFamiliesSupplier>(m_xReport, orv::QUERY_THROW)
                ->getStyleFamilies()
                ->getByName(u"PageStyles"),
            orv::QUERY_THROW);
        const orv::Reference<beans::XPropertySet> xPage(xPages->getByName(u"Default"),
                                                        orv::QUERY_THROW);
        xPage->setPropertyValue(u"Size", orv::Any(awt::Size(21000, 29700)));
        xPage->setPropertyValue(u"LeftMargin", orv::Any(sal_Int32(2000)));
        xPage->setPropertyValue(u"RightMargin", orv::Any(sal_Int32(2000)));
    }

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
        orv::Reference<inspection::XPropertyHandler> x(create(pService), orv::QUERY);
        EXPECT_TRUE(x.is()) << str(pService);
        return x;
    }

    /** A component of the service in the section at the place, the size 3 cm by 0.5 cm. */
    orv::Reference<report::XReportComponent> add(const orv::Reference<report::XSection>& xSection,
                                                 const char16_t* pService, sal_Int32 x, sal_Int32 y)
    {
        orv::Reference<report::XReportComponent> xComponent(create(pService), orv::QUERY_THROW);
        xComponent->setPosition(awt::Point(x, y));
        xComponent->setSize(awt::Size(3000, 500));
        orv::Reference<drawing::XShapes>(xSection, orv::QUERY_THROW)
            ->add(orv::Reference<drawing::XShape>(xComponent, orv::QUERY_THROW));
        return xComponent;
    }

    orv::Reference<report::XGroup> addGroup(const char16_t* pExpression)
    {
        const orv::Reference<report::XGroups> xGroups = m_xReport->getGroups();
        const orv::Reference<report::XGroup> xGroup = xGroups->createGroup();
        xGroup->setExpression(pExpression);
        xGroups->insertByIndex(xGroups->getCount(), orv::Any(xGroup));
        return xGroup;
    }

    static void inspect(const orv::Reference<inspection::XPropertyHandler>& xHandler,
                        const orv::Reference<orv::XInterface>& xComponent)
    {
        rtl::Reference<rptui::OInspectedObject> xObject = new rptui::OInspectedObject;
        xObject->put(u"ReportComponent", orv::Any(xComponent));
        xHandler->inspect(static_cast<cppo::OWeakObject*>(xObject.get()));
    }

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

TEST_F(InspectionTest, PropertyRecordsAnswerByNameAndById)
{
    rptui::OPropertyInfoService aInfo;
    EXPECT_EQ(aInfo.idOf(u"ChartType"), 34);
    EXPECT_EQ(aInfo.idOf(u"chartType"), -1);
    EXPECT_EQ(aInfo.uiFlagsOf(22), 40u);
    EXPECT_EQ(str(aInfo.displayNameOf(0)), "");
    EXPECT_EQ(str(aInfo.displayNameOf(40)), "");
    EXPECT_EQ(aInfo.helpIdOf(40), 0u);
    EXPECT_EQ(aInfo.helpIdOf(29), aInfo.helpIdOf(30));
    EXPECT_EQ(rptui::OPropertyInfoService::getTable().size(), 39u);
    // No delegate: a name outside the table is not composable.
    EXPECT_FALSE(aInfo.isComposableProperty(u"Enabled", nullptr));
    EXPECT_TRUE(aInfo.isComposableProperty(u"PositionX", nullptr));
}

TEST_F(InspectionTest, TheModelNamesItsHandlersCategoriesAndOrder)
{
    const orv::Reference<inspection::XObjectInspectorModel> xModel(
        create(u"com.tav.quor.report.inspection.DefaultComponentInspectorModel"), orv::QUERY_THROW);
    const orv::Sequence<orv::Any> aHandlers = xModel->getHandlerFactories();
    ASSERT_EQ(aHandlers.getLength(), 4);
    EXPECT_EQ(str(aHandlers[0].get<OUString>()),
              "com.tav.quor.report.inspection.ReportComponentHandler");
    EXPECT_EQ(str(aHandlers[3].get<OUString>()), "com.tav.quor.report.inspection.GeometryHandler");
    const auto aCategories = xModel->describeCategories();
    ASSERT_EQ(aCategories.getLength(), 2);
    EXPECT_EQ(str(aCategories[0].ProgrammaticName), "General");
    EXPECT_EQ(str(aCategories[1].HelpURL), "HID:64476");
    EXPECT_EQ(xModel->getPropertyOrderIndex(u"PositionX"), 12);
    // Unknown to the report and no form model in this office.
    EXPECT_EQ(xModel->getPropertyOrderIndex(u"Enabled"), 0);
}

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
            EXPECT_EQ(xModel->getHasHelpSection(), !c.aArgs.empty());
            EXPECT_THROW(xInit->initialize({}), com::tav::quor::ucb::AlreadyInitializedException);
        }
        else
        {
            EXPECT_THROW(xInit->initialize(aSeq), lang::IllegalArgumentException);
            EXPECT_FALSE(xModel->getHasHelpSection());
            xInit->initialize({}); // still not constructed
        }
    }
}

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
    ASSERT_GE(it - aNames.begin(), 3);
    EXPECT_EQ(std::vector<std::string>(it - 3, it + 1),
              (std::vector<std::string>{"FormulaList", "Scope", "Type", "DataField"}));
    inspect(xHandler, xLabel);

    // A label's text through the inspector's conversions, as its text field edits it.
    xHandler->setPropertyValue(
        u"Label", xHandler->convertToPropertyValue(u"Label", orv::Any(OUString(u"Customer"))));
    EXPECT_EQ(str(orv::Reference<report::XFixedText>(xLabel, orv::QUERY_THROW)->getLabel()),
              "Customer");
    EXPECT_EQ(str(xHandler->getPropertyValue(u"Label").get<OUString>()), "Customer");

    struct Case
    {
        const char16_t* pProperty;
        const char16_t* pControlText;
        orv::Any aStored;
        const char* pShownAgain;
    };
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
    xFieldSet->setPropertyValue(u"ConditionalPrintExpression",
                                orv::Any(OUString(u"rpt:[QTY] > 3")));
    struct Refused
    {
        const char16_t* pProperty;
        const char16_t* pControlText;
        const char* pWhy; // the start of the parser's answer
    };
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
            xHandler->convertToPropertyValue(r.pProperty, orv::Any(OUString(r.pControlText)));
            ADD_FAILURE() << "taken";
        }
        catch (const lang::IllegalArgumentException& e)
        {
            EXPECT_EQ(str(e.Message).rfind(r.pWhy, 0), 0u) << str(e.Message);
            EXPECT_NE(str(e.Message).find("position"), std::string::npos) << str(e.Message);
        }
        EXPECT_TRUE(xFieldSet->getPropertyValue(r.pProperty) == aBefore);
    }
    EXPECT_TRUE(
        xHandler->convertToPropertyValue(u"DataField", orv::Any(OUString(u"field:[QTY]"))) ==
        orv::Any(OUString(u"field:[QTY]")));
    EXPECT_TRUE(xHandler->convertToPropertyValue(u"DataField", orv::Any(OUString(u"[QTY] * 2"))) ==
                orv::Any(OUString(u"rpt:[QTY] * 2")));
    inspect(xHandler, xLabel);

    const inspection::LineDescriptor aLine = xHandler->describePropertyLine(u"DataField");
    EXPECT_EQ(str(aLine.Category), "Data");
    EXPECT_EQ(str(aLine.HelpURL), "HID:64510");
}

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
    EXPECT_EQ(xHandler->describePropertyLine(u"Height").MinValue, 1000);
}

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
    xHandler->setPropertyValue(u"Type", orv::Any(sal_Int32(rptui::COUNTER)));
    EXPECT_EQ(
        functionsOf(orv::Reference<report::XFunctionsSupplier>(xOrder, orv::QUERY_THROW)).size(),
        1u);
    EXPECT_TRUE(functionsOf(orv::Reference<report::XFunctionsSupplier>(xCustomer, orv::QUERY_THROW))
                    .empty());
}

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
    xHandler->setPropertyValue(u"DataField", orv::Any(OUString(u"field:[Amount]")));
    xHandler->setPropertyValue(u"FormulaList", orv::Any(OUString(u"Accumulation")));
    ASSERT_EQ(functionsOf(xReport), std::vector<std::string>{"AccumulationAmountSales"});
    const auto xSum = functionAt(xReport, 0);
    EXPECT_EQ(str(xSum->getFormula()), "rpt:[Amount] + [AccumulationAmountSales]");
    EXPECT_EQ(str(xSum->getInitialFormula().Value), "rpt:[Amount]");
    EXPECT_TRUE(xSum->getPreEvaluated());
    EXPECT_FALSE(xSum->getDeepTraversing());
    EXPECT_EQ(
        str(orv::Reference<report::XReportControlModel>(xField, orv::QUERY_THROW)->getDataField()),
        "rpt:[AccumulationAmountSales]");
    EXPECT_EQ(str(xHandler->getPropertyValue(u"DataField").get<OUString>()), "Amount");
    EXPECT_NE(std::find(xLog->aNames.begin(), xLog->aNames.end(), "Scope"), xLog->aNames.end());

    // Another choice before leaving the field replaces the function just made.
    xHandler->setPropertyValue(u"FormulaList", orv::Any(OUString(u"Minimum")));
    ASSERT_EQ(functionsOf(xReport), std::vector<std::string>{"MinimumAmountSales"});
    EXPECT_EQ(str(functionAt(xReport, 0)->getFormula()),
              "rpt:IF([Amount] < [MinimumAmountSales];[Amount];[MinimumAmountSales])");
}

TEST_F(InspectionTest, DataFieldsAreClassifiedByTheFunctionTheyName)
{
    const orv::Reference<report::XFunctionsSupplier> xReport(m_xReport, orv::QUERY_THROW);
    struct Function
    {
        const char16_t* pName;
        const char16_t* pFormula;
        bool bInitial;
    };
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
        if (f.bInitial)
            x->setInitialFormula(report::OptionalString(true, u"rpt:0"));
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
        xModel->setDataField(c.pDataField);
        inspect(xHandler, xField);
        EXPECT_EQ(xHandler->getPropertyValue(u"Type").get<sal_Int32>(), c.nKind);
    }
}

TEST_F(InspectionTest, SectionsSeeTheFunctionsOfTheirGroupAndOfTheOuterOnes)
{
    const orv::Reference<report::XGroup> xOuter = addGroup(u"Customer");
    const orv::Reference<report::XGroup> xInner = addGroup(u"Order");
    xOuter->setHeaderOn(true);
    xInner->setHeaderOn(true);
    m_xReport->setPageHeaderOn(true);
    const auto xHandler = handler(u"com.tav.quor.report.inspection.GeometryHandler");
    struct Case
    {
        orv::Reference<report::XSection> xSection;
        std::vector<std::string> aScopes;
    };
    const Case aCases[] = {
        {m_xReport->getPageHeader(), {"Sales"}},
        {xOuter->getHeader(), {"Group: Customer", "Sales"}},
        {xInner->getHeader(), {"Group: Customer", "Group: Order", "Sales"}},
        {m_xReport->getDetail(), {"Group: Customer", "Group: Order", "Sales"}},
    };
    for (const Case& c : aCases)
    {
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
    const rtl::Reference<ChangeLog> xLog = new ChangeLog;
    xHandler->addPropertyChangeListener(xLog.get());
    xHandler->setPropertyValue(u"Type", orv::Any(sal_Int32(rptui::DATA_OR_FORMULA)));
    EXPECT_EQ(
        str(orv::Reference<report::XReportControlModel>(xField, orv::QUERY_THROW)->getDataField()),
        "");
    EXPECT_EQ(xLog->aNames, std::vector<std::string>{"Scope"});
    // The counter made since the inspection is taken out again.
    EXPECT_TRUE(functionsOf(orv::Reference<report::XFunctionsSupplier>(
                                m_xReport->getGroups()->getByIndex(0), orv::QUERY_THROW))
                    .empty());
}
} // namespace propertyhandlerstest
} // namespace
