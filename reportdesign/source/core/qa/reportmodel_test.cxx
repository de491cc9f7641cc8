// The report model as the office reaches it: created by service name, then walked through its
// interfaces and its property sets.

#include <office/bootstrap.hxx>
#include <office/loader.hxx>

#include <com/tav/quor/beans/Property.hxx>
#include <com/tav/quor/beans/PropertyAttribute.hxx>
#include <com/tav/quor/beans/PropertyChangeEvent.hxx>
#include <com/tav/quor/beans/PropertyVetoException.hxx>
#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/beans/XPropertyChangeListener.hxx>
#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/beans/XVetoableChangeListener.hxx>
#include <com/tav/quor/container/ContainerEvent.hxx>
#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/container/XChild.hxx>
#include <com/tav/quor/container/XContainer.hxx>
#include <com/tav/quor/container/XContainerListener.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/IndexOutOfBoundsException.hxx>
#include <com/tav/quor/lang/NoSupportException.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <com/tav/quor/report/GroupOn.hxx>
#include <com/tav/quor/report/OptionalString.hxx>
#include <com/tav/quor/report/XFunction.hxx>
#include <com/tav/quor/report/XFunctions.hxx>
#include <com/tav/quor/report/XFunctionsSupplier.hxx>
#include <com/tav/quor/report/XGroup.hxx>
#include <com/tav/quor/report/XGroups.hxx>
#include <com/tav/quor/report/XReportDefinition.hxx>
#include <com/tav/quor/report/XSection.hxx>
#include <com/tav/quor/util/XModifiable.hxx>
#include <com/tav/quor/util/XModifyListener.hxx>
#include <cppo/implbase.hxx>
#include <osl/module.hxx>

#include "recorders.hxx"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace report = com::tav::quor::report;
namespace util = com::tav::quor::util;
using rtl::OUString;

namespace
{

using rpttest::ChangeRecorder;
using rpttest::ContainerRecorder;
using rpttest::Held;
using rpttest::str;

// Counts the modified() calls it receives. It is reference counted like other listeners, so a test
// keeps it in a Held while the model refers to it.
class ModifyRecorder : public cppo::WeakImplHelper<util::XModifyListener>
{
public:
    void modified(const lang::EventObject&) override { ++count; }
    void disposing(const lang::EventObject&) override {}
    int count = 0;
};

// Gives each test its own office context and a fresh report, so that no state passes from one test
// to the next. The context has to outlive the report, which fixes the order in SetUp and TearDown.
class ReportModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        office::OfficeSetup setup;
        // The library is named before the context is created from this setup; create() then finds
        // the report services through that context's service manager.
        setup.components.push_back(u"libreportmodel.so");
        m_xContext = office::createOfficeContext(setup);
        m_xReport.set(create(u"com.tav.quor.report.ReportDefinition"), orv::QUERY_THROW);
    }
    void TearDown() override
    {
        // A test may dispose the report itself and clear the member, as
        // DisposingTheReportDisposesItsParts does. The check then skips a second dispose.
        if (m_xReport.is())
            orv::Reference<lang::XComponent>(m_xReport, orv::QUERY_THROW)->dispose();
        // Drops the last fixture reference before the context goes away, so the report isn't
        // released into a context that is already disposed.
        m_xReport.clear();
        orv::Reference<lang::XComponent>(m_xContext, orv::QUERY_THROW)->dispose();
    }
    // Returns the plain base interface. Callers query for the one they need, mostly with
    // QUERY_THROW, so a missing service or interface ends the test at that point with an
    // exception.
    orv::Reference<orv::XInterface> create(const OUString& rService)
    {
        return m_xContext->getServiceManager()->createInstanceWithContext(rService, m_xContext);
    }
    // createGroup() only makes the group; the insert puts it into the report. The current count is
    // the index just past the end, so the first group goes to 0 and the next to 1.
    orv::Reference<report::XGroup> appendGroup()
    {
        auto xGroups = m_xReport->getGroups();
        auto xGroup = xGroups->createGroup();
        xGroups->insertByIndex(xGroups->getCount(), orv::Any(xGroup));
        return xGroup;
    }

    orv::Reference<orv::XComponentContext> m_xContext;
    orv::Reference<report::XReportDefinition> m_xReport;
};

// A property's name and the value a fresh object reports for it.
struct Default
{
    const char16_t* name;
    orv::Any value;
};

// Checks that each property is listed before reading it, since reading an unknown one throws. The
// ASSERT leaves only this helper: the rest of the table is skipped, but the calling test goes on.
void expectDefaults(const orv::Reference<beans::XPropertySet>& xSet,
                    const std::vector<Default>& rTable)
{
    for (const Default& d : rTable)
    {
        SCOPED_TRACE(str(d.name));
        ASSERT_TRUE(xSet->getPropertySetInfo()->hasPropertyByName(d.name));
        EXPECT_TRUE(xSet->getPropertyValue(d.name) == d.value);
    }
}

} // namespace

// Loads the library and calls its two exported entry points directly, without the service manager
// in between. Groups and sections must not be obtainable this way; they come from a report,
// through createGroup() and the section switches.
TEST(ReportModelRegistration, ServesItsImplementationsAndNotGroupsOrSections)
{
    auto xContext = office::createOfficeContext(office::OfficeSetup());
    osl::Module aModule;
    const std::string aLib = office::programDirectory() + "/libreportmodel.so";
    ASSERT_TRUE(aModule.load(OUString::fromUtf8(aLib))) << aLib;
    using GetEnv = void (*)(const char**, void**);
    using GetFactory = void* (*)(const char*, void*, void*);
    auto pGetEnv = reinterpret_cast<GetEnv>(
        aModule.getFunctionSymbol(u"component_getImplementationEnvironment"));
    auto pGetFactory =
        reinterpret_cast<GetFactory>(aModule.getFunctionSymbol(u"component_getFactory"));
    // Stops the test if either symbol is missing, because the calls below go through these
    // pointers.
    ASSERT_TRUE(pGetEnv && pGetFactory);
    const char* pEnv = nullptr;
    pGetEnv(&pEnv, nullptr);
    EXPECT_STREQ("msci", pEnv);
    // A borrowed pointer: the context, which stays alive until the end of the test, keeps the
    // manager alive.
    void* pManager = xContext->getServiceManager().get();
    for (const char* pName :
         {"com.tav.quor.comp.report.OReportDefinition", "com.tav.quor.comp.report.OFormattedField",
          "com.tav.quor.comp.report.OFixedText", "com.tav.quor.comp.report.OImageControl",
          "com.tav.quor.comp.report.OFormatCondition",
          "com.tav.quor.comp.report.OReportEngineJFree", "com.tav.quor.comp.report.OFunction",
          "com.tav.quor.comp.report.Shape", "com.tav.quor.comp.report.OFixedLine"})
    {
        // The factory is handed over with a reference already counted for the caller, which the
        // release() below gives back. A null result is reported by name and the loop continues
        // with the next one.
        auto* pFactory = static_cast<orv::XInterface*>(pGetFactory(pName, pManager, nullptr));
        EXPECT_NE(nullptr, pFactory) << pName;
        if (pFactory)
            pFactory->release();
    }
    // The last name is simply unknown. An existing class that can't be created by name has to
    // answer just like it, with null.
    for (const char* pName : {"com.tav.quor.comp.report.Group", "com.tav.quor.comp.report.Section",
                              "com.tav.quor.comp.report.X"})
        EXPECT_EQ(nullptr, pGetFactory(pName, pManager, nullptr)) << pName;
    // This test runs without the fixture, so it has to dispose its own context.
    orv::Reference<lang::XComponent>(xContext, orv::QUERY_THROW)->dispose();
}

TEST_F(ReportModelTest, ObjectsNameTheirImplementationAndServices)
{
    // Without a header the group would have no section to ask, and getHeader() in the table below
    // would throw. The group is then read back through the container, which checks the stored
    // element and not just the returned reference.
    appendGroup()->setHeaderOn(true);
    auto xGroup =
        orv::Reference<report::XGroup>(m_xReport->getGroups()->getByIndex(0), orv::QUERY_THROW);
    struct Row
    {
        orv::Reference<orv::XInterface> object;
        const char16_t* implementation;
        const char16_t* service;
    };
    const Row aRows[] = {
        {m_xReport, u"com.tav.quor.comp.report.OReportDefinition",
         u"com.tav.quor.report.ReportDefinition"},
        {create(u"com.tav.quor.report.Function"), u"com.tav.quor.comp.report.OFunction",
         u"com.tav.quor.report.Function"},
        {xGroup, u"com.tav.quor.comp.report.Group", u"com.tav.quor.report.Group"},
        {xGroup->getHeader(), u"com.tav.quor.comp.report.Section", u"com.tav.quor.report.Section"},
        {m_xReport->getDetail(), u"com.tav.quor.comp.report.Section",
         u"com.tav.quor.report.Section"},
    };
    for (const Row& r : aRows)
    {
        SCOPED_TRACE(str(r.implementation));
        orv::Reference<lang::XServiceInfo> xInfo(r.object, orv::QUERY_THROW);
        EXPECT_EQ(str(xInfo->getImplementationName()), str(r.implementation));
        EXPECT_TRUE(xInfo->supportsService(r.service));
        EXPECT_FALSE(xInfo->supportsService(u"com.tav.quor.report.Other"));
        // Each object lists exactly one service, so the supportsService() check above covers its
        // whole list.
        EXPECT_EQ(xInfo->getSupportedServiceNames().getLength(), 1);
    }
}

TEST_F(ReportModelTest, NewObjectsReportTheirDefaults)
{
    using SS = orv::Sequence<OUString>;
    // The report's own defaults. The integer widths in this and the following tables mirror the
    // property types: CommandType is a 32-bit value, the options are 16-bit.
    expectDefaults(m_xReport,
                   {{u"Caption", orv::Any(OUString())},
                    {u"Command", orv::Any(OUString())},
                    {u"Filter", orv::Any(OUString())},
                    {u"DataSourceName", orv::Any(OUString())},
                    {u"Name", orv::Any(OUString(u"Report"))},
                    {u"CommandType", orv::Any(sal_Int32(0))},
                    {u"GroupKeepTogether", orv::Any(sal_Int16(0))},
                    {u"PageHeaderOption", orv::Any(sal_Int16(0))},
                    {u"PageFooterOption", orv::Any(sal_Int16(0))},
                    {u"EscapeProcessing", orv::Any(true)},
                    {u"PrintRepeatedValues", orv::Any(true)},
                    {u"ControlBorder", orv::Any(sal_Int16(2))},
                    {u"ControlBorderColor", orv::Any(sal_Int32(0))},
                    {u"MasterFields", orv::Any(SS())},
                    {u"DetailFields", orv::Any(SS())},
                    {u"ReportHeaderOn", orv::Any(false)},
                    {u"ReportFooterOn", orv::Any(false)},
                    {u"PageHeaderOn", orv::Any(false)},
                    {u"PageFooterOn", orv::Any(false)},
                    {u"Width", orv::Any(sal_Int32(0))},
                    {u"Height", orv::Any(sal_Int32(0))},
                    {u"PositionX", orv::Any(sal_Int32(0))},
                    {u"PositionY", orv::Any(sal_Int32(0))},
                    {u"MimeType", orv::Any(OUString(u"application/vnd.oasis.opendocument.text"))}});
    // Accepts both ways to say "no connection": a void value or a null reference. The typed getter
    // is asked only if the property has a value.
    EXPECT_FALSE(m_xReport->getPropertyValue(u"ActiveConnection").hasValue() &&
                 m_xReport->getActiveConnection().is());
    EXPECT_FALSE(m_xReport->hasControllersLocked());
    EXPECT_FALSE(orv::Reference<util::XModifiable>(m_xReport, orv::QUERY_THROW)->isModified());

    // The detail section needs no switch and is there from the start. Its colour of -1 goes
    // together with BackTransparent being true; BackColorAndTransparencyFollowEachOther shows how
    // the two are linked.
    expectDefaults(m_xReport->getDetail(), {{u"Visible", orv::Any(true)},
                                            {u"Name", orv::Any(OUString(u"Detail"))},
                                            {u"Height", orv::Any(sal_Int32(3000))},
                                            {u"BackColor", orv::Any(sal_Int32(-1))},
                                            {u"BackTransparent", orv::Any(true)},
                                            {u"ConditionalPrintExpression", orv::Any(OUString())},
                                            {u"ForceNewPage", orv::Any(sal_Int16(0))},
                                            {u"NewRowOrCol", orv::Any(sal_Int16(0))},
                                            {u"KeepTogether", orv::Any(false)}});

    // GroupInterval is the one number here that starts at 1; the other numbers start at 0.
    expectDefaults(appendGroup(), {{u"SortAscending", orv::Any(true)},
                                   {u"HeaderOn", orv::Any(false)},
                                   {u"FooterOn", orv::Any(false)},
                                   {u"GroupOn", orv::Any(sal_Int16(0))},
                                   {u"GroupInterval", orv::Any(sal_Int32(1))},
                                   {u"KeepTogether", orv::Any(sal_Int16(0))},
                                   {u"Expression", orv::Any(OUString())},
                                   {u"StartNewColumn", orv::Any(false)},
                                   {u"ResetPageNumber", orv::Any(false)}});

    // A function can be created by service name without belonging to a report. Its InitialFormula
    // starts as a default OptionalString, not as a void value.
    orv::Reference<beans::XPropertySet> xFunction(create(u"com.tav.quor.report.Function"),
                                                  orv::QUERY_THROW);
    expectDefaults(xFunction, {{u"PreEvaluated", orv::Any(false)},
                               {u"DeepTraversing", orv::Any(false)},
                               {u"Name", orv::Any(OUString())},
                               {u"Formula", orv::Any(OUString())},
                               {u"InitialFormula", orv::Any(report::OptionalString())}});
}

TEST_F(ReportModelTest, PropertiesRoundTripThroughTheGenericAndTypedAccess)
{
    // Each value is written through one kind of access and read through the other, so that a
    // property wired to a different member than its typed getter would be noticed.
    m_xReport->setPropertyValue(u"Command", orv::Any(OUString(u"SELECT * FROM t")));
    EXPECT_EQ(str(m_xReport->getCommand()), "SELECT * FROM t");
    m_xReport->setCommandType(2);
    EXPECT_TRUE(m_xReport->getPropertyValue(u"CommandType") == orv::Any(sal_Int32(2)));
    // A narrower integer widens to the property's type.
    m_xReport->setPropertyValue(u"ControlBorderColor", orv::Any(sal_Int16(7)));
    EXPECT_EQ(m_xReport->getControlBorderColor(), 7);
    m_xReport->setMimeType(u"application/vnd.oasis.opendocument.spreadsheet");
    EXPECT_EQ(str(m_xReport->getMimeType()), "application/vnd.oasis.opendocument.spreadsheet");

    auto xGroup = appendGroup();
    xGroup->setPropertyValue(u"Expression", orv::Any(OUString(u"country")));
    // 9 is the highest GroupOn value that is accepted; BadValuesAreRefusedAndLeaveTheValue tries
    // 10.
    xGroup->setPropertyValue(u"GroupOn", orv::Any(sal_Int16(9)));
    EXPECT_EQ(str(xGroup->getExpression()), "country");
    EXPECT_EQ(xGroup->getGroupOn(), 9);

    orv::Reference<report::XFunction> xFunction(create(u"com.tav.quor.report.Function"),
                                                orv::QUERY_THROW);
    // The flag and the text travel as one struct value, so they can't be set separately through
    // the property set.
    xFunction->setPropertyValue(u"InitialFormula",
                                orv::Any(report::OptionalString(true, u"rpt:0")));
    EXPECT_TRUE(xFunction->getInitialFormula().IsPresent);
    EXPECT_EQ(str(xFunction->getInitialFormula().Value), "rpt:0");
}

// Bad values: what is refused, with which error, and that nothing was stored.
TEST_F(ReportModelTest, BadValuesAreRefusedAndLeaveTheValue)
{
    auto xGroup = appendGroup();
    auto xDetail = m_xReport->getDetail();
    // Selects which exception a row expects. Each kind has its own branch in the switch below.
    enum class Error
    {
        IllegalArgument,
        UnknownProperty,
        Veto,
    };
    struct Row
    {
        const char* what;
        orv::Reference<beans::XPropertySet> object;
        const char16_t* name;
        orv::Any value;
        Error error;
        sal_Int16 position; // of an IllegalArgumentException
    };
    // The range rows lie just outside the limits, such as 10 and -1 for a GroupOn of 0 to 9. "long
    // for a short" passes 1, which would fit, but integers are only widened, never narrowed.
    // "read-only Detail" passes the very section that is already there, so it is the write that is
    // refused and not the value.
    const Row aRows[] = {
        {"GroupOn above 9", xGroup, u"GroupOn", orv::Any(sal_Int16(10)), Error::IllegalArgument, 1},
        {"GroupOn below 0", xGroup, u"GroupOn", orv::Any(sal_Int16(-1)), Error::IllegalArgument, 1},
        {"group KeepTogether 3", xGroup, u"KeepTogether", orv::Any(sal_Int16(3)),
         Error::IllegalArgument, 1},
        {"ForceNewPage 4", xDetail, u"ForceNewPage", orv::Any(sal_Int16(4)), Error::IllegalArgument,
         1},
        {"NewRowOrCol -1", xDetail, u"NewRowOrCol", orv::Any(sal_Int16(-1)), Error::IllegalArgument,
         1},
        {"CommandType 3", m_xReport, u"CommandType", orv::Any(sal_Int32(3)), Error::IllegalArgument,
         1},
        {"GroupKeepTogether 2", m_xReport, u"GroupKeepTogether", orv::Any(sal_Int16(2)),
         Error::IllegalArgument, 1},
        {"PageHeaderOption 4", m_xReport, u"PageHeaderOption", orv::Any(sal_Int16(4)),
         Error::IllegalArgument, 1},
        {"PageFooterOption -1", m_xReport, u"PageFooterOption", orv::Any(sal_Int16(-1)),
         Error::IllegalArgument, 1},
        {"unknown mime type", m_xReport, u"MimeType", orv::Any(OUString(u"text/html")),
         Error::IllegalArgument, 1},
        {"string for a number", m_xReport, u"CommandType", orv::Any(OUString(u"1")),
         Error::IllegalArgument, 1},
        {"number for a string", m_xReport, u"Command", orv::Any(sal_Int32(1)),
         Error::IllegalArgument, 1},
        {"long for a short", xGroup, u"GroupOn", orv::Any(sal_Int32(1)), Error::IllegalArgument, 1},
        {"CanGrow on detail", xDetail, u"CanGrow", orv::Any(true), Error::UnknownProperty, 0},
        {"RepeatSection on detail", xDetail, u"RepeatSection", orv::Any(true),
         Error::UnknownProperty, 0},
        {"no such property", xGroup, u"Colour", orv::Any(true), Error::UnknownProperty, 0},
        {"read-only Detail", m_xReport, u"Detail", orv::Any(xDetail), Error::Veto, 0},
    };
    for (const Row& r : aRows)
    {
        SCOPED_TRACE(r.what);
        // Stays void for a property the object doesn't have, as reading it would throw. The
        // comparison at the end of the loop is then skipped.
        orv::Any aBefore;
        if (r.object->getPropertySetInfo()->hasPropertyByName(r.name))
            aBefore = r.object->getPropertyValue(r.name);
        switch (r.error)
        {
        case Error::IllegalArgument:
            // Written as a try block because the argument position has to be read from the
            // exception, which EXPECT_THROW doesn't hand out. The explicit failure catches a
            // setter that returns normally.
            try
            {
                r.object->setPropertyValue(r.name, r.value);
                ADD_FAILURE() << "accepted";
            }
            catch (const lang::IllegalArgumentException& e)
            {
                EXPECT_EQ(e.ArgumentPosition, r.position);
            }
            break;
        case Error::UnknownProperty:
            EXPECT_THROW(r.object->setPropertyValue(r.name, r.value),
                         beans::UnknownPropertyException);
            break;
        case Error::Veto:
            EXPECT_THROW(r.object->setPropertyValue(r.name, r.value), beans::PropertyVetoException);
            break;
        }
        if (aBefore.hasValue())
        {
            EXPECT_TRUE(r.object->getPropertyValue(r.name) == aBefore);
        }
    }
}

// The caller learns from the exception which constants would have been valid and which object
// refused the value.
TEST_F(ReportModelTest, RangeErrorNamesTheConstantGroup)
{
    auto xGroup = appendGroup();
    try
    {
        xGroup->setKeepTogether(5);
        FAIL() << "accepted";
    }
    catch (const lang::IllegalArgumentException& e)
    {
        // indexOf() gives -1 if the text isn't found, so any other result means that the constant
        // group is named somewhere in the message.
        EXPECT_NE(e.Message.indexOf(u"com::tav::quor::report::KeepTogether"), -1) << str(e.Message);
        // Queries the group for its base interface first, because that is the pointer by which the
        // identity of an object is defined.
        EXPECT_TRUE(e.Context == orv::Reference<orv::XInterface>(xGroup, orv::QUERY));
    }
}

// All sections share one interface, but the set of properties depends on where the section sits.
// The property set info and the actual access have to agree: what isn't listed must also throw
// when read.
TEST_F(ReportModelTest, SectionsHaveThePropertiesOfTheirKind)
{
    // Both sections have to be switched on before the table is built, since its rows call
    // getPageHeader() and getHeader(), which throw for a section that is off.
    m_xReport->setPageHeaderOn(true);
    auto xGroup = appendGroup();
    xGroup->setHeaderOn(true);
    struct Row
    {
        const char* kind;
        orv::Reference<report::XSection> section;
        std::vector<const char16_t*> present;
        std::vector<const char16_t*> absent;
    };
    const Row aRows[] = {
        {"group header",
         xGroup->getHeader(),
         {u"RepeatSection", u"ForceNewPage", u"NewRowOrCol", u"KeepTogether"},
         {u"CanGrow", u"CanShrink"}},
        {"page header",
         m_xReport->getPageHeader(),
         {u"Visible", u"Height", u"BackColor"},
         {u"ForceNewPage", u"NewRowOrCol", u"KeepTogether", u"CanGrow", u"CanShrink",
          u"RepeatSection"}},
        {"detail",
         m_xReport->getDetail(),
         {u"ForceNewPage", u"NewRowOrCol", u"KeepTogether"},
         {u"CanGrow", u"CanShrink", u"RepeatSection"}},
    };
    for (const Row& r : aRows)
    {
        SCOPED_TRACE(r.kind);
        auto xInfo = r.section->getPropertySetInfo();
        for (const char16_t* p : r.present)
            EXPECT_TRUE(xInfo->hasPropertyByName(p)) << str(p);
        for (const char16_t* p : r.absent)
        {
            EXPECT_FALSE(xInfo->hasPropertyByName(p)) << str(p);
            EXPECT_THROW(r.section->getPropertyValue(p), beans::UnknownPropertyException) << str(p);
        }
    }
    // The typed getters exist on every section because they belong to the interface. For a kind
    // without the property they throw the same exception as the generic access, so callers can't
    // take a default value for granted.
    EXPECT_THROW(m_xReport->getDetail()->getCanShrink(), beans::UnknownPropertyException);
    EXPECT_THROW(m_xReport->getDetail()->getRepeatSection(), beans::UnknownPropertyException);
    EXPECT_FALSE(xGroup->getHeader()->getRepeatSection());
}

// The answer depends on the section's present role in the report, not on something fixed when it
// was created.
TEST_F(ReportModelTest, PageSectionRefusesKeepTogetherOnlyWhileItIsThePageHeader)
{
    m_xReport->setPageHeaderOn(true);
    auto xHeader = m_xReport->getPageHeader();
    EXPECT_THROW(xHeader->getKeepTogether(), beans::UnknownPropertyException);
    // 1 is a valid ForceNewPage value, so this error comes from the section's kind alone. With 7
    // both checks would object, and the range error is the one that is seen.
    EXPECT_THROW(xHeader->setForceNewPage(1), beans::UnknownPropertyException);
    // The range check runs first.
    EXPECT_THROW(xHeader->setForceNewPage(7), lang::IllegalArgumentException);
    // The local reference keeps the object alive after the report has let go of it, so its getters
    // can still be called.
    m_xReport->setPageHeaderOn(false);
    // Switched off, the section is no longer the report's page header.
    EXPECT_FALSE(xHeader->getKeepTogether());
}

TEST_F(ReportModelTest, BackColorAndTransparencyFollowEachOther)
{
    auto xSection = m_xReport->getDetail();
    Held<ChangeRecorder, beans::XPropertyChangeListener> xRec;
    // An empty name registers the listener for all properties, which is how the test sees the
    // change to BackTransparent that it never asked for.
    xSection->addPropertyChangeListener(OUString(), xRec);

    // One call changes two properties. The transparency is announced first and the colour second,
    // so a listener that relies on this order would be affected if the two were swapped.
    xSection->setBackColor(0x336699);
    ASSERT_EQ(xRec->events.size(), 2u);
    EXPECT_EQ(str(xRec->events[0].PropertyName), "BackTransparent");
    EXPECT_EQ(str(xRec->events[1].PropertyName), "BackColor");
    EXPECT_FALSE(xSection->getBackTransparent());
    EXPECT_EQ(xSection->getBackColor(), 0x336699);

    // -1 stands for "no colour" and makes the section transparent again.
    xSection->setBackColor(-1);
    EXPECT_TRUE(xSection->getBackTransparent());
    EXPECT_EQ(xSection->getBackColor(), -1);
    // The link isn't symmetric: turning transparency off has no colour to put in place, so
    // BackColor stays at -1.
    xSection->setBackTransparent(false);
    EXPECT_EQ(xSection->getBackColor(), -1);

    // Drops the events of the earlier calls so that the next check sees only what setHeight()
    // sends. 3000 is the default height of the detail section.
    xRec->events.clear();
    xSection->setHeight(3000); // the stored value: no event
    EXPECT_TRUE(xRec->events.empty());
}

// Runs the same cycle for all four report sections: off, on, on again, off. A section exists only
// while its switch is on.
TEST_F(ReportModelTest, SectionSwitchesCreateNamedSectionsAndDisposeThemWhenOff)
{
    struct Row
    {
        const char16_t* on;
        // A function rather than a reference, because the section is different at each stage: the
        // getter throws before the switch, returns the section while it is on, and throws again
        // afterwards.
        std::function<orv::Reference<report::XSection>()> get;
        const char* name;
    };
    const Row aRows[] = {
        {u"ReportHeaderOn", [this] { return m_xReport->getReportHeader(); }, "Report Header"},
        {u"ReportFooterOn", [this] { return m_xReport->getReportFooter(); }, "Report Footer"},
        {u"PageHeaderOn", [this] { return m_xReport->getPageHeader(); }, "Page Header"},
        {u"PageFooterOn", [this] { return m_xReport->getPageFooter(); }, "Page Footer"},
    };
    for (const Row& r : aRows)
    {
        SCOPED_TRACE(str(r.on));
        EXPECT_THROW(r.get(), container::NoSuchElementException);
        Held<ChangeRecorder, beans::XPropertyChangeListener> xRec;
        m_xReport->addPropertyChangeListener(r.on, xRec);
        // Set twice on purpose. The second call changes nothing, so exactly one event may arrive.
        m_xReport->setPropertyValue(r.on, orv::Any(true));
        m_xReport->setPropertyValue(r.on, orv::Any(true));
        ASSERT_EQ(xRec->events.size(), 1u);
        // The old value may be void or a null reference, but not a live section. The reference is
        // extracted only if there is a value to take it from.
        EXPECT_FALSE(xRec->events[0].OldValue.hasValue() &&
                     xRec->events[0].OldValue.get<orv::Reference<orv::XInterface>>().is());
        // The new value is the switch itself, a boolean, and not the section that was created.
        EXPECT_TRUE(xRec->events[0].NewValue == orv::Any(true));
        auto xSection = r.get();
        EXPECT_EQ(str(xSection->getName()), r.name);
        // A report section knows its report but has no group; for a group's section both are set,
        // as GroupHeaderSwitchSendsOneEventAndNamesTheSection checks.
        EXPECT_TRUE(xSection->getReportDefinition() == m_xReport);
        EXPECT_FALSE(xSection->getGroup().is());

        // A second recorder, on the section this time. As xSection still holds a reference, a
        // disposing call can't come from the last release and must come from the switch.
        Held<ChangeRecorder, beans::XPropertyChangeListener> xSectionRec;
        xSection->addPropertyChangeListener(OUString(), xSectionRec);
        m_xReport->setPropertyValue(r.on, orv::Any(false));
        EXPECT_EQ(xSectionRec->disposed, 1) << "switching off disposes the section";
        EXPECT_THROW(r.get(), container::NoSuchElementException);
    }
}

TEST_F(ReportModelTest, InitNewStartsWithPageHeaderAndFooter)
{
    // initNew() turns on the page header and footer, which are off in a report that was only
    // created. The report header stays off, and there is no URL since nothing was loaded or
    // stored.
    m_xReport->initNew();
    EXPECT_TRUE(m_xReport->getPageHeaderOn());
    EXPECT_TRUE(m_xReport->getPageFooterOn());
    EXPECT_FALSE(m_xReport->getReportHeaderOn());
    EXPECT_TRUE(m_xReport->getURL().isEmpty());
    m_xReport->lockControllers();
    m_xReport->lockControllers();
    m_xReport->unlockControllers(); // a flag, not a counter
    EXPECT_FALSE(m_xReport->hasControllersLocked());
}

// A new report is unmodified, so the three calls make two changes: false to true, then true to
// false. The repeated true in the middle must stay silent.
TEST_F(ReportModelTest, ModifiedStateTellsListenersOnChangeOnly)
{
    orv::Reference<util::XModifiable> xMod(m_xReport, orv::QUERY_THROW);
    Held<ModifyRecorder, util::XModifyListener> xRec;
    xMod->addModifyListener(xRec);
    xMod->setModified(true);
    xMod->setModified(true);
    xMod->setModified(false);
    EXPECT_EQ(xRec->count, 2);
    EXPECT_FALSE(xMod->isModified());
}

// Follows the list through each step: empty, then a, then b and a, then b and c, and finally c
// alone. The calls that fail in between must change neither the list nor the recorded events.
TEST_F(ReportModelTest, GroupsContainerInsertsRemovesAndReplacesByIndex)
{
    auto xGroups = m_xReport->getGroups();
    EXPECT_TRUE(xGroups->getReportDefinition() == m_xReport);
    Held<ContainerRecorder, container::XContainerListener> xRec;
    orv::Reference<container::XContainer>(xGroups, orv::QUERY_THROW)->addContainerListener(xRec);

    auto a = xGroups->createGroup();
    auto b = xGroups->createGroup();
    auto c = xGroups->createGroup();
    EXPECT_EQ(xGroups->getCount(), 0) << "createGroup does not insert";
    // An insert may go from 0 up to and including the count. The container is still empty here, so
    // only 0 is valid.
    EXPECT_THROW(xGroups->insertByIndex(1, orv::Any(a)), lang::IndexOutOfBoundsException);
    EXPECT_THROW(xGroups->insertByIndex(-1, orv::Any(a)), lang::IndexOutOfBoundsException);
    xGroups->insertByIndex(0, orv::Any(a));
    xGroups->insertByIndex(0, orv::Any(b)); // before a
    try
    {
        // The index is fine and the element is wrong, so the error has to point to the second
        // argument.
        xGroups->insertByIndex(0, orv::Any(sal_Int32(5)));
        FAIL() << "accepted a number";
    }
    catch (const lang::IllegalArgumentException& e)
    {
        EXPECT_EQ(e.ArgumentPosition, 2);
    }
    // An object is refused as well if it doesn't have the group interface. Being a valid interface
    // reference isn't enough.
    EXPECT_THROW(xGroups->insertByIndex(0, orv::Any(create(u"com.tav.quor.report.Function"))),
                 lang::IllegalArgumentException);
    ASSERT_EQ(xGroups->getCount(), 2);
    EXPECT_TRUE(xGroups->getByIndex(0) == orv::Any(b));
    EXPECT_TRUE(xGroups->getByIndex(1) == orv::Any(a));

    xGroups->replaceByIndex(1, orv::Any(c));
    // With two groups, index 2 would be the append position for an insert, but there is nothing
    // there to replace.
    EXPECT_THROW(xGroups->replaceByIndex(2, orv::Any(c)), lang::IndexOutOfBoundsException);
    xGroups->removeByIndex(0);
    // One group is left, so 0 is the only index that can still be removed or read.
    EXPECT_THROW(xGroups->removeByIndex(1), lang::IndexOutOfBoundsException);
    EXPECT_THROW(xGroups->getByIndex(1), lang::IndexOutOfBoundsException);

    // One letter for each event in the order of arrival: two inserts, one replacement, one
    // removal. The refused calls leave no letter.
    EXPECT_EQ(xRec->kinds, "iicr");
    EXPECT_TRUE(xRec->events[0].Accessor == orv::Any(sal_Int32(0)));
    EXPECT_TRUE(xRec->events[2].Accessor == orv::Any(sal_Int32(1)));
    // A replacement reports the element that was pushed out, so a listener can let go of it
    // without keeping its own copy of the list.
    EXPECT_TRUE(xRec->events[2].ReplacedElement == orv::Any(a));
    EXPECT_TRUE(xRec->events[3].Element == orv::Any(b));
    // A removed group stays usable and still knows its container.
    b->setExpression(u"still alive");
    EXPECT_TRUE(b->getGroups() == xGroups);
    // The container belongs to its report for good. It has the child interface so that callers can
    // walk upwards, but it refuses a new parent.
    EXPECT_THROW(orv::Reference<container::XChild>(xGroups, orv::QUERY_THROW)
                     ->setParent(orv::Reference<orv::XInterface>()),
                 lang::NoSupportException);
}

TEST_F(ReportModelTest, GroupHeaderSwitchSendsOneEventAndNamesTheSection)
{
    auto xGroup = appendGroup();
    Held<ChangeRecorder, beans::XPropertyChangeListener> xRec;
    // Registered for one property by name, so changes to others can't disturb the event counts
    // below.
    xGroup->addPropertyChangeListener(u"HeaderOn", xRec);
    EXPECT_THROW(xGroup->getHeader(), container::NoSuchElementException);
    xGroup->setHeaderOn(true);
    auto xHeader = xGroup->getHeader();
    // Switching on what is already on must keep the existing header. A new section here would
    // silently lose whatever the old one contained.
    xGroup->setHeaderOn(true);
    EXPECT_TRUE(xGroup->getHeader() == xHeader);
    ASSERT_EQ(xRec->events.size(), 1u);
    EXPECT_TRUE(xRec->events[0].NewValue == orv::Any(true));
    EXPECT_EQ(str(xHeader->getName()), "Group Header");
    EXPECT_TRUE(xHeader->getGroup() == xGroup);
    EXPECT_TRUE(xHeader->getReportDefinition() == m_xReport);

    xGroup->setHeaderOn(false);
    ASSERT_EQ(xRec->events.size(), 2u);
    // The two directions differ: switching on reports the boolean as the new value, while
    // switching off reports the section as the old value. A listener can therefore still reach the
    // section that is being removed.
    EXPECT_TRUE(xRec->events[1].OldValue == orv::Any(xHeader)) << "old value: the section";
    xGroup->setFooterOn(true);
    EXPECT_EQ(str(xGroup->getFooter()->getName()), "Group Footer");
}

TEST_F(ReportModelTest, VetoedChangeStoresNothing)
{
    // Refuses every change it is asked about. Throwing from vetoableChange() is how such a
    // listener says no.
    class Veto : public cppo::WeakImplHelper<beans::XVetoableChangeListener>
    {
    public:
        void vetoableChange(const beans::PropertyChangeEvent&) override
        {
            throw beans::PropertyVetoException(u"no", orv::Reference<orv::XInterface>());
        }
        void disposing(const lang::EventObject&) override {}
    };
    auto xGroup = appendGroup();
    // The listener starts with a reference count of zero, so it goes straight into a Reference,
    // which then owns it.
    orv::Reference<beans::XVetoableChangeListener> xVeto(new Veto);
    xGroup->addVetoableChangeListener(u"Expression", xVeto);
    // The listener's exception reaches the caller of the setter. Since the expression is still
    // empty afterwards, listeners must be asked before the value is stored.
    EXPECT_THROW(xGroup->setExpression(u"x"), beans::PropertyVetoException);
    EXPECT_TRUE(xGroup->getExpression().isEmpty());
}

TEST_F(ReportModelTest, FunctionsContainerLinksParentsAndNotifiesEverySet)
{
    orv::Reference<report::XFunctionsSupplier> xSupplier(m_xReport, orv::QUERY_THROW);
    auto xFunctions = xSupplier->getFunctions();
    Held<ContainerRecorder, container::XContainerListener> xRec;
    orv::Reference<container::XContainer>(xFunctions, orv::QUERY_THROW)->addContainerListener(xRec);

    auto f1 = xFunctions->createFunction();
    auto f2 = xFunctions->createFunction();
    // Reads the parent anew at each call, as inserting and removing change it.
    auto parentOf = [](const orv::Reference<report::XFunction>& f)
    { return orv::Reference<container::XChild>(f, orv::QUERY_THROW)->getParent(); };
    // Unlike a group, which knows its container after being removed, a function gets its parent by
    // being inserted and loses it by being removed.
    EXPECT_FALSE(parentOf(f1).is());
    xFunctions->insertByIndex(0, orv::Any(f1));
    // With one function inside, the valid positions are 0 and 1. The refused calls also send no
    // event, as the recorded "icr" shows.
    EXPECT_THROW(xFunctions->insertByIndex(2, orv::Any(f2)), lang::IndexOutOfBoundsException);
    EXPECT_THROW(xFunctions->insertByIndex(-1, orv::Any(f2)), lang::IndexOutOfBoundsException);
    EXPECT_THROW(xFunctions->insertByIndex(0, orv::Any(OUString(u"f"))),
                 lang::IllegalArgumentException);
    EXPECT_TRUE(parentOf(f1) == orv::Reference<orv::XInterface>(xFunctions, orv::QUERY));
    // f2 takes the place of f1. Only the removal clears a parent, so f1 still names the container
    // although it is no longer in it.
    xFunctions->replaceByIndex(0, orv::Any(f2));
    EXPECT_TRUE(parentOf(f1) == orv::Reference<orv::XInterface>(xFunctions, orv::QUERY))
        << "replace leaves the old function's parent";
    xFunctions->removeByIndex(0);
    EXPECT_FALSE(parentOf(f2).is());
    EXPECT_EQ(xRec->kinds, "icr");
    EXPECT_THROW(orv::Reference<container::XChild>(xFunctions, orv::QUERY_THROW)
                     ->setParent(orv::Reference<orv::XInterface>()),
                 lang::NoSupportException);
    // A function's parent must be a functions container.
    EXPECT_THROW(orv::Reference<container::XChild>(f1, orv::QUERY_THROW)->setParent(m_xReport),
                 orv::RuntimeException);

    Held<ChangeRecorder, beans::XPropertyChangeListener> xChanges;
    f1->addPropertyChangeListener(u"Formula", xChanges);
    // Functions notify on every set, even if the text stays the same, whereas a section stays
    // silent for an equal value. Code that listens to a function has to compare the two values
    // itself.
    f1->setFormula(u"rpt:[a]");
    f1->setFormula(u"rpt:[a]");
    ASSERT_EQ(xChanges->events.size(), 2u) << "an equal value notifies again";
    EXPECT_TRUE(xChanges->events[1].OldValue == xChanges->events[1].NewValue);

    // Each group has its own container.
    auto xGroup = appendGroup();
    auto xGroupFunctions =
        orv::Reference<report::XFunctionsSupplier>(xGroup, orv::QUERY_THROW)->getFunctions();
    ASSERT_TRUE(xGroupFunctions.is());
    EXPECT_FALSE(xGroupFunctions == xFunctions);
    // The recorded events hold f1 as their source, and f1 holds the recorder: dispose f1, which
    // is in no container any more, to let both go.
    orv::Reference<lang::XComponent>(f1, orv::QUERY_THROW)->dispose();
}

// The local references keep the group, the function and the report's container contents alive, so
// the disposing calls can only come from the report passing its own dispose on to its parts.
TEST_F(ReportModelTest, DisposingTheReportDisposesItsParts)
{
    auto xGroup = appendGroup();
    orv::Reference<report::XFunctionsSupplier> xSupplier(m_xReport, orv::QUERY_THROW);
    auto xFunction = xSupplier->getFunctions()->createFunction();
    xSupplier->getFunctions()->insertByIndex(0, orv::Any(xFunction));
    // One recorder for each part, so that a missing or doubled call can be traced to the object it
    // belongs to.
    Held<ChangeRecorder, beans::XPropertyChangeListener> xGroupRec;
    Held<ChangeRecorder, beans::XPropertyChangeListener> xFunctionRec;
    Held<ChangeRecorder, beans::XPropertyChangeListener> xDetailRec;
    xGroup->addPropertyChangeListener(OUString(), xGroupRec);
    xFunction->addPropertyChangeListener(OUString(), xFunctionRec);
    m_xReport->getDetail()->addPropertyChangeListener(OUString(), xDetailRec);
    orv::Reference<lang::XComponent>(m_xReport, orv::QUERY_THROW)->dispose();
    // Tells TearDown that the report has already been disposed.
    m_xReport.clear();
    // Exactly 1 also rules out a part that is reached twice, for instance directly and again
    // through its container.
    EXPECT_EQ(xGroupRec->disposed, 1);
    EXPECT_EQ(xFunctionRec->disposed, 1);
    EXPECT_EQ(xDetailRec->disposed, 1);
}

// Copies a group the generic way, property by property, into another report. The values must
// arrive, but the sections must not be shared, because a section belongs to one group.
TEST_F(ReportModelTest, GroupSettingsCopiedThroughThePropertySetGiveFreshSections)
{
    auto xSource = appendGroup();
    // All values differ from the defaults of a new group, so a property that the loop misses can't
    // pass by chance.
    xSource->setExpression(u"region");
    xSource->setGroupOn(report::GroupOn::PREFIX_CHARACTERS);
    xSource->setGroupInterval(3);
    xSource->setSortAscending(false);
    xSource->setHeaderOn(true);
    xSource->getHeader()->setHeight(1234);
    xSource->getHeader()->setBackColor(0xff0000);

    orv::Reference<report::XReportDefinition> xOther(
        create(u"com.tav.quor.report.ReportDefinition"), orv::QUERY_THROW);
    auto xTargetGroups = xOther->getGroups();
    auto xCopy = xTargetGroups->createGroup();
    for (const beans::Property& p : xSource->getPropertySetInfo()->getProperties())
    {
        // Read-only properties are skipped, as writing one is refused with a veto. HeaderOn is
        // writable, and setting it to true makes the copy create its own header.
        if (!(p.Attributes & beans::PropertyAttribute::READONLY))
            xCopy->setPropertyValue(p.Name, xSource->getPropertyValue(p.Name));
    }
    EXPECT_EQ(str(xCopy->getExpression()), "region");
    EXPECT_EQ(xCopy->getGroupOn(), report::GroupOn::PREFIX_CHARACTERS);
    EXPECT_EQ(xCopy->getGroupInterval(), 3);
    EXPECT_FALSE(xCopy->getSortAscending());
    ASSERT_TRUE(xCopy->getHeaderOn());
    // The source's header must not have moved over or be used by both groups.
    EXPECT_FALSE(xCopy->getHeader() == xSource->getHeader());
    // The footer was never switched on in the source, and copying false must not create one.
    EXPECT_FALSE(xCopy->getFooterOn());
    // The fixture knows only its own report, so this one has to be disposed here, before TearDown
    // takes the context down.
    orv::Reference<lang::XComponent>(xOther, orv::QUERY_THROW)->dispose();
}
