// The components of a report's sections: controls, shapes, lines and their format conditions,
// made by service name as the office makes them and, with a drawing shape, as the drawing
// model makes them.

#include "componenthelpers.hxx"
#include "controlformat.hxx"
#include "fixedline.hxx"
#include "fixedtext.hxx"
#include "formattedfield.hxx"
#include "imagecontrol.hxx"
#include "section.hxx"
#include "shape.hxx"

#include <conditionalexpression.hxx>
#include <formulaevaluator.hxx>
#include <reportformula.hxx>

#include <office/bootstrap.hxx>
#include <office/context.hxx>

#include <guikit/font.hxx>
#include <guikit/outdev.hxx>
#include <guikit/outdevstate.hxx>
#include <i18npool/mslangid.hxx>

#include <com/tav/quor/drawing/XDrawPage.hxx>
#include <com/tav/quor/container/XChild.hxx>
#include <com/tav/quor/drawing/XShapeGroup.hxx>
#include <com/tav/quor/drawing/XShapeBinder.hxx>
#include <com/tav/quor/drawing/XShapeCombiner.hxx>
#include <com/tav/quor/drawing/XShapeGrouper.hxx>
#include <com/tav/quor/awt/FontSlant.hxx>
#include <com/tav/quor/beans/Property.hxx>
#include <com/tav/quor/beans/PropertyChangeEvent.hxx>
#include <com/tav/quor/beans/PropertyVetoException.hxx>
#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/beans/XMultiPropertySet.hxx>
#include <com/tav/quor/beans/XPropertyChangeListener.hxx>
#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/beans/XPropertyState.hxx>
#include <com/tav/quor/container/ContainerEvent.hxx>
#include <com/tav/quor/container/XContainerListener.hxx>
#include <com/tav/quor/container/XEnumeration.hxx>
#include <com/tav/quor/container/XEnumerationAccess.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/IndexOutOfBoundsException.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/lang/XOrvTunnel.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <com/tav/quor/report/XReportControlFormat.hxx>
#include <com/tav/quor/report/XReportDefinition.hxx>
#include <com/tav/quor/util/XCloneable.hxx>
#include <cppo/implbase.hxx>
#include <reportmodel.hxx>
#include <rptobject.hxx>
#include <shapekit/svdobj.hxx>
#include <shapekit/unopage.hxx>
#include <shapekit/unoshape.hxx>

#include "recorders.hxx"
#include "tempdir.hxx"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace orv = com::tav::quor::orv;
namespace awt = com::tav::quor::awt;
namespace lang = com::tav::quor::lang;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace drawing = com::tav::quor::drawing;
namespace report = com::tav::quor::report;
namespace util = com::tav::quor::util;
using rtl::OUString;

namespace
{
namespace reportcomponentstest
{

using rpttest::ChangeRecorder;
using rpttest::ContainerRecorder;
using rpttest::Held;
using rpttest::str;

// QUERY_THROW makes a missing interface an exception at this point, so callers can chain a call on
// the result without testing it. The parameter is the base interface, so a reference of a more
// specific type can be passed as it is.
template <class I> orv::Reference<I> as(const orv::Reference<orv::XInterface>& x)
{
    return orv::Reference<I>(x, orv::QUERY_THROW);
}

// Hands on whatever createClone() gives, including an empty reference or an exception, since some
// tests expect one or the other. Callers that need a real copy query the result again with
// QUERY_THROW.
orv::Reference<orv::XInterface> cloneOf(const orv::Reference<orv::XInterface>& x)
{
    return as<util::XCloneable>(x)->createClone();
}

// Counts the disposing calls instead of setting a flag. One recorder can then serve two components
// in turn, as in the last part of the dispose test, and a component that told its listeners twice
// would show up as a count of 2.
class EventRecorder : public cppo::WeakImplHelper<lang::XEventListener>
{
public:
    void disposing(const lang::EventObject&) override { ++disposed; }
    int disposed = 0;
};

/** A drawing shape that keeps every size at least 10 by 10 and has a property of its own. */
class GrowingShape
    : public cppo::WeakAggImplHelper<drawing::XShape, beans::XPropertySet, beans::XPropertyState,
                                     beans::XMultiPropertySet, container::XChild>
{
public:
    OUString getShapeType() override { return u"test.GrowingShape"; }
    awt::Point getPosition() override { return position; }
    // The position is kept exactly as given, unlike the size, so a test can compare it directly
    // with what it set through the component.
    void setPosition(const awt::Point& r) override { position = r; }
    awt::Size getSize() override { return size; }
    void setSize(const awt::Size& r) override
    {
        // Each side is raised on its own: 3 by 4 becomes 10 by 10, while 2000 by 5 would become
        // 2000 by 10. The correction makes it visible who answers for the size. A component that
        // reported a remembered 3 by 4 instead of asking the shape would fail the aggregation
        // test.
        size = awt::Size(std::max<sal_Int32>(r.Width, 10), std::max<sal_Int32>(r.Height, 10));
    }
    orv::Reference<beans::XPropertySetInfo> getPropertySetInfo() override
    {
        // The description is borrowed from a short-lived QvxShape, which the temporary reference
        // releases at the end of the statement. It therefore lists that shape's properties and has
        // no link to the names stored in the values map.
        return orv::Reference<beans::XPropertySet>(new QvxShape(u"x"))->getPropertySetInfo();
    }
    void setPropertyValue(const OUString& rName, const orv::Any& rValue) override
    {
        // Any name and any type are accepted, with no check against getPropertySetInfo(), and
        // nothing is announced. A refusal or a change event seen in a test with this shape
        // therefore comes from the component around it.
        values[str(rName)] = rValue;
    }
    // The map's index operator adds an empty entry for a name it does not hold, so reading an
    // unknown property gives a void value and does not throw.
    orv::Any getPropertyValue(const OUString& rName) override { return values[str(rName)]; }
    // This and the other listener methods drop their arguments. The shape never tells of a change,
    // so an event recorded on the component is one the component raised by itself.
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
    // The property state and multi property methods have fixed or empty answers because their
    // results are not what matters. Having the interfaces at all gives the aggregating component
    // something to hide: the test queries it for both and expects to get neither, though this
    // class offers them.
    beans::PropertyState getPropertyState(const OUString&) override
    {
        return beans::PropertyState_DIRECT_VALUE;
    }
    orv::Sequence<beans::PropertyState> getPropertyStates(const orv::Sequence<OUString>&) override
    {
        return {};
    }
    void setPropertyToDefault(const OUString&) override {}
    orv::Any getPropertyDefault(const OUString&) override { return {}; }
    void setPropertyValues(const orv::Sequence<OUString>&, const orv::Sequence<orv::Any>&) override
    {
    }
    orv::Sequence<orv::Any> getPropertyValues(const orv::Sequence<OUString>&) override
    {
        return {};
    }
    void
    addPropertiesChangeListener(const orv::Sequence<OUString>&,
                                const orv::Reference<beans::XPropertiesChangeListener>&) override
    {
    }
    void
    removePropertiesChangeListener(const orv::Reference<beans::XPropertiesChangeListener>&) override
    {
    }
    void firePropertiesChangeEvent(const orv::Sequence<OUString>&,
                                   const orv::Reference<beans::XPropertiesChangeListener>&) override
    {
    }
    // The parent is kept as a counted reference and handed back unchanged. While it is set, the
    // shape keeps its parent alive.
    orv::Reference<orv::XInterface> getParent() override { return parent; }
    void setParent(const orv::Reference<orv::XInterface>& x) override { parent = x; }

    // The fields are public so that a test holding the raw pointer can read what reached the shape
    // without going through the component under test.
    awt::Point position;
    // Starting at 10 by 10 makes the minimum hold before the first setSize(). It also matters to
    // the fixed line test, where a line built over a new shape begins with a height of 10 and has
    // to be raised to 20.
    awt::Size size{10, 10};
    std::map<std::string, orv::Any> values;
    orv::Reference<orv::XInterface> parent;
};

// Gives each test a fresh office context. Components come about in two ways. create() asks the
// context's service manager by name, and such a component gets no copy factory from the fixture.
// Tests that need a drawing shape or a working copy construct the implementation class directly,
// passing m_xContext, m_xFactory and the shape.
class ReportComponentsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        office::OfficeSetup setup;
        // The component library has to be named before the context is made, because both create()
        // and ServiceFactory look up the report services by name in the service manager of that
        // context.
        setup.components.push_back(u"libreportmodel.so");
        m_xContext = office::createOfficeContext(setup);
        // The same object is held twice: m_xFactory owns it, and the raw pointer is there to read
        // the request list. Assigning the reference right away gives the new object its owner.
        m_pFactory = new ServiceFactory(m_xContext);
        m_xFactory = m_pFactory;
    }
    void TearDown() override
    {
        // The factory holds a reference to the context, so it is let go before the context is
        // disposed. From here on m_pFactory no longer points to an object the fixture keeps alive
        // and must not be used.
        m_xFactory.clear();
        orv::Reference<lang::XComponent>(m_xContext, orv::QUERY_THROW)->dispose();
    }
    // An unknown service name or a missing interface ends the test here with an exception, not
    // later on an empty reference. With no interface named the result is the base interface, which
    // is enough for calls such as findSection() that take any object.
    template <class I = orv::XInterface> orv::Reference<I> create(const OUString& rService)
    {
        return orv::Reference<I>(
            m_xContext->getServiceManager()->createInstanceWithContext(rService, m_xContext),
            orv::QUERY_THROW);
    }

    // What a report definition is to its components: the factory their copies come from.
    class ServiceFactory : public cppo::WeakImplHelper<lang::XMultiServiceFactory>
    {
    public:
        explicit ServiceFactory(const orv::Reference<orv::XComponentContext>& x) : m_x(x) {}
        orv::Reference<orv::XInterface> createInstance(const OUString& rName) override
        {
            // The name is noted before the object is made, so a request is listed even when the
            // service manager fails to serve it.
            requests.push_back(str(rName));
            return m_x->getServiceManager()->createInstanceWithContext(rName, m_x);
        }
        orv::Reference<orv::XInterface>
        createInstanceWithArguments(const OUString& rName, const orv::Sequence<orv::Any>&) override
        {
            // The arguments are ignored. Going through createInstance() puts the request into the
            // list exactly once, as for a call without arguments.
            return createInstance(rName);
        }
        orv::Sequence<OUString> getAvailableServiceNames() override { return {}; }
        // Service names in the order they were asked for. The clone test compares the whole list,
        // so an additional request made while copying is noticed as well as a missing one.
        std::vector<std::string> requests;

    private:
        orv::Reference<orv::XComponentContext> m_x;
    };

    orv::Reference<orv::XComponentContext> m_xContext;
    // Does not own the object; it is valid as long as m_xFactory holds it.
    ServiceFactory* m_pFactory = nullptr;
    orv::Reference<lang::XMultiServiceFactory> m_xFactory;
};

// One row of a table of expected defaults. The value is an Any, so a row states the type together
// with the value; the casts in the tables, such as sal_Int16 for a border but sal_Int32 for a
// colour, are part of what is expected.
struct Default
{
    const char16_t* name;
    orv::Any value;
};

void expectDefaults(const orv::Reference<beans::XPropertySet>& xSet,
                    const std::vector<Default>& rTable)
{
    for (const Default& d : rTable)
    {
        SCOPED_TRACE(str(d.name));
        // A failed ASSERT leaves this helper but not the test that called it: the rest of this
        // table is skipped, and the caller goes on with its next table. The check comes first
        // because reading a property the set does not know may throw, which would end the whole
        // test.
        ASSERT_TRUE(xSet->getPropertySetInfo()->hasPropertyByName(d.name));
        // The type actually found is printed on failure, since the two sides are typed values and
        // a mismatch need not show in the number alone.
        EXPECT_TRUE(xSet->getPropertyValue(d.name) == d.value)
            << "type " << str(xSet->getPropertyValue(d.name).getValueTypeName());
    }
}

// A property counts as absent when three answers agree: the listing does not name it, reading it
// throws and writing it throws. The value written is an arbitrary small number, as the name has to
// be refused whatever comes with it. Shapes cannot be checked this way, because their merged
// property set lets unknown names pass.
void expectAbsent(const orv::Reference<beans::XPropertySet>& xSet,
                  std::initializer_list<const char16_t*> aNames)
{
    for (const char16_t* p : aNames)
    {
        SCOPED_TRACE(str(p));
        EXPECT_FALSE(xSet->getPropertySetInfo()->hasPropertyByName(p));
        EXPECT_THROW(xSet->getPropertyValue(p), beans::UnknownPropertyException);
        EXPECT_THROW(xSet->setPropertyValue(p, orv::Any(sal_Int16(1))),
                     beans::UnknownPropertyException);
    }
}

// Defaults shared by the formatted field, the fixed text and the image control. The shape is
// tested without this table, since it has no ControlBackground. The two background rows belong
// together: a colour of -1 goes with transparent being true, and the setters keep that pairing.
const std::vector<Default>& controlDefaults()
{
    static const std::vector<Default> s_aTable = {
        {u"ControlBorder", orv::Any(sal_Int16(2))},
        {u"ControlBorderColor", orv::Any(sal_Int32(0))},
        {u"PrintRepeatedValues", orv::Any(true)},
        {u"PositionX", orv::Any(sal_Int32(0))},
        {u"Width", orv::Any(sal_Int32(0))},
        {u"PrintWhenGroupChange", orv::Any(false)},
        {u"ConditionalPrintExpression", orv::Any(OUString())},
        {u"ControlBackground", orv::Any(sal_Int32(-1))},
        {u"ControlBackgroundTransparent", orv::Any(true)},
        {u"ParaVertAlignment", orv::Any(sal_Int16(2))},
    };
    return s_aTable;
}

// Character and paragraph defaults shared by the field, the fixed text, the shape and the format
// condition. The image control is left out because it refuses the character attributes. It does
// have a HyperLinkURL, which is why that name appears again in its own table.
const std::vector<Default>& textFormatDefaults()
{
    static const std::vector<Default> s_aTable = {
        {u"CharEscapementHeight", orv::Any(sal_Int8(100))}, {u"CharWeight", orv::Any(100.0f)},
        {u"CharScaleWidth", orv::Any(sal_Int16(100))},      {u"CharColor", orv::Any(sal_Int32(0))},
        {u"CharUnderlineColor", orv::Any(sal_Int32(0))},    {u"ParaAdjust", orv::Any(sal_Int16(0))},
        {u"CharPosture", orv::Any(awt::FontSlant_NONE)},    {u"HyperLinkURL", orv::Any(OUString())},
    };
    return s_aTable;
}

// A new control's text takes the toolkit's presentation fonts and the locales the linguistic
// configuration names.
TEST_F(ReportComponentsTest, NewControlsTakeTheConfiguredLocalesAndTheirDefaultFonts)
{
    const quortest::TempDir aDir("report-lingu");
    std::filesystem::create_directories(aDir.path() / "defaults");
    // The stream is a temporary, so it is flushed and closed at the end of this statement. The
    // file is complete before the office context below is made with this directory as its
    // configuration.
    std::ofstream(aDir.file("defaults/org.lumivex.Office.Linguistic.qcd"))
        << R"(<?xml version="1.0" encoding="UTF-8"?>
<config root="org.lumivex.Office.Linguistic">
  <group name="General">
    <prop name="DefaultLocale" type="string">de-DE</prop>
    <prop name="DefaultLocale_CJK" type="string">ja-JP</prop>
    <prop name="DefaultLocale_CTL" type="string">ar-EG</prop>
  </group>
</config>
)";
    office::OfficeSetup aSetup;
    aSetup.configuration = OUString::fromUtf8(aDir.path().string());
    const orv::Reference<orv::XComponentContext> xConfigured = office::createOfficeContext(aSetup);
    const orv::Reference<orv::XComponentContext> xBefore = office::getProcessComponentContext();
    // create() still makes the control through the fixture's own context, so the locales written
    // above can reach it only by way of the process-wide context. That is why this one is swapped,
    // and just for the moment the control is made.
    office::setProcessComponentContext(xConfigured);
    auto xText = create<report::XReportControlFormat>(u"com.tav.quor.report.FixedText");
    // The earlier context is put back before the configured one is disposed, so the process never
    // points at a disposed context. The checks that follow run after both steps, which shows that
    // the control took its locales and fonts when it was made and does not look them up later.
    office::setProcessComponentContext(xBefore);
    orv::Reference<lang::XComponent>(xConfigured, orv::QUERY_THROW)->dispose();

    EXPECT_EQ("de", str(xText->getCharLocale().Language));
    EXPECT_EQ("DE", str(xText->getCharLocale().Country));
    EXPECT_EQ("ja", str(xText->getCharLocaleAsian().Language));
    EXPECT_EQ("ar", str(xText->getCharLocaleComplex().Language));
    // Pairs each font name the control reports with the font kind and the locale it should have
    // been chosen for: western, Asian and complex text.
    const struct
    {
        OUString aName;
        sal_uInt16 nKind;
        const char16_t* pLocale;
    } aCases[] = {{xText->getCharFontName(), DEFAULTFONT_LATIN_PRESENTATION, u"de-DE"},
                  {xText->getCharFontNameAsian(), DEFAULTFONT_CJK_PRESENTATION, u"ja-JP"},
                  {xText->getCharFontNameComplex(), DEFAULTFONT_CTL_PRESENTATION, u"ar-EG"}};
    for (const auto& r : aCases)
    {
        // Tested separately because the comparison below would also pass if the control and the
        // toolkit both came up with an empty name.
        EXPECT_FALSE(r.aName.isEmpty()) << str(r.pLocale);
        // The expected name is asked of the toolkit with the same kind and locale instead of being
        // written down, so the test does not depend on one particular font. ONLYONE asks for a
        // single font, which can be compared with the single name the control holds.
        EXPECT_EQ(str(r.aName), str(OutputDevice::GetDefaultFont(
                                        r.nKind, MsLangId::convertIsoStringToLanguage(r.pLocale),
                                        DEFAULTFONT_FLAGS_ONLYONE)
                                        .GetName()))
            << str(r.pLocale);
    }
    EXPECT_EQ(100.0f, xText->getFontDescriptor().Weight);
    // Compared with the class constant here; the test on format attributes pins the same height to
    // 12 points.
    EXPECT_EQ(reportdesign::OReportControlFormat::DEFAULT_FONT_HEIGHT, xText->getCharHeight());
}

TEST_F(ReportComponentsTest, NewComponentsReportTheirDefaults)
{
    auto xField = create<beans::XPropertySet>(u"com.tav.quor.report.FormattedField");
    expectDefaults(xField, controlDefaults());
    expectDefaults(xField, textFormatDefaults());
    expectDefaults(xField, {{u"Name", orv::Any(OUString(u"Formatted field"))},
                            {u"FormatKey", orv::Any(sal_Int32(0))},
                            {u"DataField", orv::Any(OUString())}});
    // The field is itself the list of its format conditions, so its own index access gives their
    // number, none at the start.
    EXPECT_EQ(0, orv::Reference<container::XIndexAccess>(xField, orv::QUERY_THROW)->getCount());
    // A field made by service name has no drawing shape behind it, and so it has no shape type to
    // report. With a shape it answers with that shape's type, as the aggregation test shows.
    EXPECT_EQ("", str(orv::Reference<drawing::XShape>(xField, orv::QUERY_THROW)->getShapeType()));

    auto xText = create<beans::XPropertySet>(u"com.tav.quor.report.FixedText");
    expectDefaults(xText, controlDefaults());
    expectDefaults(xText, textFormatDefaults());
    expectDefaults(
        xText, {{u"Name", orv::Any(OUString(u"Label field"))}, {u"Label", orv::Any(OUString())}});

    auto xImage = create<beans::XPropertySet>(u"com.tav.quor.report.ImageControl");
    // The text format table is not applied: this control refuses character attributes. Its
    // hyperlink property is therefore checked in the table of its own below.
    expectDefaults(xImage, controlDefaults());
    expectDefaults(xImage, {{u"Name", orv::Any(OUString(u"Image control"))},
                            {u"ImageURL", orv::Any(OUString())},
                            {u"ScaleImage", orv::Any(false)},
                            {u"PreserveIRI", orv::Any(true)},
                            {u"HyperLinkURL", orv::Any(OUString())}});

    auto xShape = create<beans::XPropertySet>(u"com.tav.quor.report.Shape");
    // The rows of the control table that also hold for a shape are repeated below one by one,
    // because a shape lacks the background properties in that table.
    expectDefaults(xShape, textFormatDefaults());
    expectDefaults(xShape, {{u"Name", orv::Any(OUString(u"Shape"))},
                            {u"ControlBorder", orv::Any(sal_Int16(2))},
                            {u"PrintRepeatedValues", orv::Any(true)},
                            {u"ParaVertAlignment", orv::Any(sal_Int16(2))},
                            {u"ZOrder", orv::Any(sal_Int32(0))},
                            {u"CustomShapeEngine", orv::Any(OUString())}});

    auto xLine = create<beans::XPropertySet>(u"com.tav.quor.report.FixedLine");
    // An orientation of 1 is the one whose minimum applies to the width. A line made by name
    // starts with width 0 all the same, since the minimum is enforced when a size is set or a
    // drawing shape is taken over.
    expectDefaults(xLine, {{u"Name", orv::Any(OUString(u"Line"))},
                           {u"Orientation", orv::Any(sal_Int32(1))},
                           {u"LineColor", orv::Any(sal_Int32(0))},
                           {u"LineTransparence", orv::Any(sal_Int16(0))},
                           {u"LineWidth", orv::Any(sal_Int32(0))},
                           {u"LineStyle", orv::Any(drawing::LineStyle_SOLID)},
                           {u"ParaVertAlignment", orv::Any(sal_Int16(2))}});

    auto xCondition = create<beans::XPropertySet>(u"com.tav.quor.report.FormatCondition");
    // A condition shares the text formats and the background pair with the controls, but this
    // table holds no position or size: it describes how a control looks when its formula holds.
    expectDefaults(xCondition, textFormatDefaults());
    expectDefaults(xCondition, {{u"Enabled", orv::Any(true)},
                                {u"Formula", orv::Any(OUString())},
                                {u"ControlBackground", orv::Any(sal_Int32(-1))},
                                {u"ControlBackgroundTransparent", orv::Any(true)},
                                {u"ParaVertAlignment", orv::Any(sal_Int16(2))}});
}

TEST_F(ReportComponentsTest, EachKindLacksThePropertiesItHasNoUseFor)
{
    expectAbsent(create<beans::XPropertySet>(u"com.tav.quor.report.FormattedField"),
                 {u"MasterFields", u"DetailFields"});
    expectAbsent(create<beans::XPropertySet>(u"com.tav.quor.report.FixedText"),
                 {u"DataField", u"MasterFields", u"FormatKey"});
    expectAbsent(create<beans::XPropertySet>(u"com.tav.quor.report.ImageControl"),
                 {u"CharHeight", u"FontDescriptor", u"CharLocale", u"ParaAdjust", u"MasterFields"});
    // through its merged property set a shape ignores names it lacks; its accessors refuse
    auto xShape = create<beans::XPropertySet>(u"com.tav.quor.report.Shape");
    for (const char16_t* p : {u"DataField", u"ControlBackground", u"ControlBackgroundTransparent"})
    {
        EXPECT_FALSE(xShape->getPropertySetInfo()->hasPropertyByName(p));
        EXPECT_FALSE(xShape->getPropertyValue(p).hasValue());
        // There is no expectation around this call because the lack of an exception is the point.
        // If the shape refused the unknown name, the exception would leave the test body and fail
        // the test.
        xShape->setPropertyValue(p, orv::Any(sal_Int32(1)));
    }
    EXPECT_THROW(as<report::XShape>(xShape)->getDataField(), beans::UnknownPropertyException);
    EXPECT_THROW(as<report::XReportControlFormat>(xShape)->setControlBackground(1),
                 beans::UnknownPropertyException);
    expectAbsent(create<beans::XPropertySet>(u"com.tav.quor.report.FixedLine"),
                 {u"CharFontName", u"ControlBorder", u"PrintRepeatedValues", u"MasterFields",
                  u"DataField", u"ControlBackground"});

    // the typed accessors refuse as the property set does
    auto xText = create<report::XFixedText>(u"com.tav.quor.report.FixedText");
    EXPECT_THROW(xText->getDataField(), beans::UnknownPropertyException);
    auto xImage = create<report::XReportControlFormat>(u"com.tav.quor.report.ImageControl");
    EXPECT_THROW(xImage->getCharHeight(), beans::UnknownPropertyException);
    EXPECT_THROW(xImage->setFontDescriptor(awt::FontDescriptor()), beans::UnknownPropertyException);
    auto xField = create<report::XFormattedField>(u"com.tav.quor.report.FormattedField");
    EXPECT_THROW(xField->getMasterFields(), beans::UnknownPropertyException);

    // a line lists only what it has
    auto xLine = create<beans::XPropertySet>(u"com.tav.quor.report.FixedLine");
    // Comparing whole sets finds a property too many as well as one too few. The order of the
    // listing does not matter, and a name listed twice would not be noticed.
    std::set<std::string> aNames;
    for (const beans::Property& p : xLine->getPropertySetInfo()->getProperties())
        aNames.insert(str(p.Name));
    EXPECT_EQ(aNames,
              (std::set<std::string>{"Name", "Height", "PositionX", "PositionY", "Width", "Section",
                                     "ParaVertAlignment", "Orientation", "LineStyle", "LineDash",
                                     "LineColor", "LineTransparence", "LineWidth"}));
}

// Each row sets one bad value on a new component and expects three things: an
// IllegalArgumentException with the right position, the old value still in place, and no change
// event. Position 0 comes with an alignment outside its range, position 1 with a value of the
// wrong type.
TEST_F(ReportComponentsTest, BadValuesAreRefusedAndChangeNothing)
{
    struct Row
    {
        const char16_t* service;
        const char16_t* name;
        orv::Any value;
        sal_Int16 position; // of IllegalArgumentException
    };
    // Alignments from 0 to 4 are valid, so 5 and -1 are the nearest values outside on either side.
    // The last two rows fail by type: a string for a number, and a number for a locale.
    const Row aRows[] = {
        {u"com.tav.quor.report.FormattedField", u"ParaVertAlignment", orv::Any(sal_Int16(5)), 0},
        {u"com.tav.quor.report.FormattedField", u"ParaVertAlignment", orv::Any(sal_Int16(-1)), 0},
        {u"com.tav.quor.report.ImageControl", u"ParaVertAlignment", orv::Any(sal_Int16(5)), 0},
        {u"com.tav.quor.report.Shape", u"ParaVertAlignment", orv::Any(sal_Int16(-1)), 0},
        {u"com.tav.quor.report.FixedLine", u"ParaVertAlignment", orv::Any(sal_Int16(5)), 0},
        {u"com.tav.quor.report.FormattedField", u"FormatKey", orv::Any(OUString(u"x")), 1},
        {u"com.tav.quor.report.FixedText", u"CharLocale", orv::Any(sal_Int32(3)), 1},
    };
    for (const Row& r : aRows)
    {
        SCOPED_TRACE(str(r.service) + " " + str(r.name));
        auto xSet = create<beans::XPropertySet>(r.service);
        Held<ChangeRecorder, beans::XPropertyChangeListener> xListener;
        xSet->addPropertyChangeListener(OUString(), xListener);
        const orv::Any aBefore = xSet->getPropertyValue(r.name);
        try
        {
            xSet->setPropertyValue(r.name, r.value);
            // Reached only when the setter did not throw. ADD_FAILURE records the failure without
            // leaving the test, so the checks after the catch still run and show what the accepted
            // value did. An exception of any other type is not caught here and ends the test.
            ADD_FAILURE() << "accepted";
        }
        catch (const lang::IllegalArgumentException& e)
        {
            EXPECT_EQ(e.ArgumentPosition, r.position);
        }
        EXPECT_TRUE(xSet->getPropertyValue(r.name) == aBefore);
        // A component that announced the change first and checked the value afterwards would keep
        // its old value and still fail here.
        EXPECT_TRUE(xListener->events.empty());
    }
    // the bounds themselves are accepted
    auto xField = create<report::XReportControlFormat>(u"com.tav.quor.report.FormattedField");
    xField->setParaVertAlignment(0);
    xField->setParaVertAlignment(4);
    EXPECT_EQ(4, xField->getParaVertAlignment());
    // a condition stores what it is given; the control it is applied to checks
    auto xCondition = create<report::XFormatCondition>(u"com.tav.quor.report.FormatCondition");
    // 9 lies outside the range of 0 to 4 that a control enforces. A condition takes it, so code
    // that copies formats from a condition to a control has to be ready for the control's
    // exception.
    xCondition->setParaVertAlignment(9);
    EXPECT_EQ(9, xCondition->getParaVertAlignment());
}

TEST_F(ReportComponentsTest, BackgroundColourAndTransparencyGoTogether)
{
    auto xField = create<report::XReportControlFormat>(u"com.tav.quor.report.FormattedField");
    Held<ChangeRecorder, beans::XPropertyChangeListener> xListener;
    xField->addPropertyChangeListener(OUString(), xListener);

    // The field starts transparent with colour -1. Setting a real colour turns transparency off,
    // and both changes are announced, transparency first. Calling one setter thus gives listeners
    // two events, and the order is part of what is checked.
    xField->setControlBackground(0x123456);
    EXPECT_EQ("ControlBackgroundTransparent,ControlBackground", xListener->names());
    EXPECT_EQ(0x123456, xField->getControlBackground());
    EXPECT_FALSE(xField->getControlBackgroundTransparent());

    xListener->events.clear();
    // The colour -1 stands for no background, so it switches transparency back on. The same two
    // events arrive in the same order as for a real colour.
    xField->setControlBackground(-1);
    EXPECT_EQ("ControlBackgroundTransparent,ControlBackground", xListener->names());
    EXPECT_TRUE(xField->getControlBackgroundTransparent());
    EXPECT_EQ(-1, xField->getControlBackground());

    // a condition tells every set, even of an equal value
    auto xCondition = create<report::XFormatCondition>(u"com.tav.quor.report.FormatCondition");
    xCondition->setControlBackground(0x00ff00);
    EXPECT_FALSE(xCondition->getControlBackgroundTransparent());
    EXPECT_EQ(0x00ff00, xCondition->getControlBackground());
    xCondition->setControlBackground(-1);
    EXPECT_EQ(-1, xCondition->getControlBackground());
}

TEST_F(ReportComponentsTest, FormatAttributesConvertAndNotifyByTheirOwnNames)
{
    auto xField = create<report::XReportControlFormat>(u"com.tav.quor.report.FormattedField");
    Held<ChangeRecorder, beans::XPropertyChangeListener> xListener;
    xField->addPropertyChangeListener(OUString(), xListener);

    // A new control's text is 12 points.
    EXPECT_EQ(12.0f, xField->getCharHeight());
    // The height is a float at the accessor but a whole number in the font descriptor. 14.5 is cut
    // to 14, not rounded, and the accessor then gives 14.0 back. The event carries the stored
    // sal_Int16, not the float that was passed in.
    xField->setCharHeight(14.5f);
    EXPECT_EQ(14.0f, xField->getCharHeight());
    EXPECT_EQ(14, xField->getFontDescriptor().Height);
    ASSERT_EQ(1u, xListener->events.size());
    EXPECT_TRUE(xListener->events[0].NewValue == orv::Any(sal_Int16(14)));
    xField->setCharHeight(14.9f); // truncates to the stored 14: no change
    EXPECT_EQ(1u, xListener->events.size());

    // The conversion goes the other way for the rotation: a whole number at the accessor, a float
    // in the descriptor's Orientation. The event again carries the stored form, 900.0f.
    xField->setCharRotation(900);
    EXPECT_EQ(900.0f, xField->getFontDescriptor().Orientation);
    EXPECT_EQ(900, xField->getCharRotation());
    EXPECT_TRUE(xListener->events.back().NewValue == orv::Any(900.0f));

    xListener->events.clear();
    // Two accessors lead to one attribute. The value set as CharEmphasis is read as
    // ControlTextEmphasis, and listeners hear one event, under the name CharEmphasis.
    xField->setCharEmphasis(2);
    EXPECT_EQ("CharEmphasis", xListener->names());
    EXPECT_EQ(2, xField->getControlTextEmphasis());

    xListener->events.clear();
    // A control compares before it notifies, so writing back the descriptor, the locale and the
    // colour it already has must leave the list of events empty.
    xField->setFontDescriptor(xField->getFontDescriptor());
    xField->setCharLocale(xField->getCharLocale());
    xField->setCharColor(xField->getCharColor());
    EXPECT_EQ("", xListener->names());
    awt::FontDescriptor aFont = xField->getFontDescriptor();
    // The copy of the descriptor differs from the stored one in its name alone. The change is
    // still announced once, as FontDescriptor, and not as CharFontName. A listener interested in
    // the font name therefore has to watch the descriptor too.
    aFont.Name = u"DejaVu Sans";
    xField->setFontDescriptor(aFont);
    EXPECT_EQ("FontDescriptor", xListener->names());
    EXPECT_EQ("DejaVu Sans", str(xField->getCharFontName()));

    // a condition notifies equal values, except for the locales
    auto xCondition = create<report::XFormatCondition>(u"com.tav.quor.report.FormatCondition");
    Held<ChangeRecorder, beans::XPropertyChangeListener> xConditionListener;
    xCondition->addPropertyChangeListener(OUString(), xConditionListener);
    // Both calls write back the current value, but only the colour may appear in the names below.
    // The locale goes first, so an event for it would stand at the front of the list.
    xCondition->setCharLocale(xCondition->getCharLocale());
    xCondition->setCharColor(xCondition->getCharColor());
    EXPECT_EQ("CharColor", xConditionListener->names());
    EXPECT_TRUE(xConditionListener->events[0].OldValue == xConditionListener->events[0].NewValue);
    xCondition->setCharHeight(10.8f);
    EXPECT_EQ(10.0f, xCondition->getCharHeight());
}

TEST_F(ReportComponentsTest, PlaceAndSizeWithoutAShapeAreTheComponentsOwn)
{
    auto xField = create<report::XFormattedField>(u"com.tav.quor.report.FormattedField");
    Held<ChangeRecorder, beans::XPropertyChangeListener> xListener;
    orv::Reference<beans::XPropertySet>(xField, orv::QUERY_THROW)
        ->addPropertyChangeListener(OUString(), xListener);
    // Position is one call but two properties, so moving to a new point gives one event for X and
    // one for Y, in that order.
    xField->setPosition(awt::Point(10, 20));
    EXPECT_EQ("PositionX,PositionY", xListener->names());
    // The same point again must stay silent, which keeps the count at the two events from before.
    xField->setPosition(awt::Point(10, 20));
    EXPECT_EQ(2u, xListener->events.size());
    EXPECT_EQ(10, xField->getPosition().X);
    EXPECT_EQ(20, xField->getPositionY());
    // Width and size are two views of one value: the width set alone comes back through getSize(),
    // and just one event is added.
    xField->setWidth(300);
    EXPECT_EQ("PositionX,PositionY,Width", xListener->names());
    EXPECT_EQ(300, xField->getSize().Width);
}

TEST_F(ReportComponentsTest, AnAggregatedShapeIsTheAuthorityForPlaceAndSize)
{
    // The raw pointer stays usable after the reference is emptied below, because the field that
    // takes the shape over keeps it alive. It must not be used once xField is gone.
    GrowingShape* pShape = new GrowingShape;
    orv::Reference<drawing::XShape> xDrawing(pShape);
    orv::Reference<report::XFormattedField> xField(
        new reportdesign::OFormattedField(m_xContext, m_xFactory, xDrawing));
    // The constructor empties the caller's reference. An aggregated object is to be reached
    // through its outer component, so code that still needs the shape itself has to fetch its
    // pointer beforehand.
    EXPECT_FALSE(xDrawing.is()); // taken over
    EXPECT_EQ("test.GrowingShape", str(xField->getShapeType()));

    Held<ChangeRecorder, beans::XPropertyChangeListener> xListener;
    orv::Reference<beans::XPropertySet>(xField, orv::QUERY_THROW)
        ->addPropertyChangeListener(OUString(), xListener);
    // Starting from position 0, setting X alone gives a single event, and the value is found in
    // the shape itself. The component passes the position on and does not just remember it.
    xField->setPositionX(50);
    EXPECT_EQ("PositionX", xListener->names());
    EXPECT_EQ(50, pShape->position.X);

    xField->setSize(awt::Size(3, 4)); // the shape grows it to 10 by 10
    // Both sides were asked to be smaller than the shape allows, 3 and 4. Getting 10 for each
    // shows that the component reads the size back from the shape after setting it.
    EXPECT_EQ(10, xField->getSize().Width);
    EXPECT_EQ(10, xField->getHeight());

    // the shape's other interfaces answer through the component, but not the ones that
    // would bypass its property checks
    EXPECT_TRUE(orv::Reference<container::XChild>(xField, orv::QUERY).is());
    // These two queries must come back empty although GrowingShape implements both interfaces.
    // Whoever wrote properties through them would reach the shape directly and skip the checks and
    // events of the component. QUERY gives an empty reference where QUERY_THROW would end the
    // test.
    EXPECT_FALSE(orv::Reference<beans::XPropertyState>(xField, orv::QUERY).is());
    EXPECT_FALSE(orv::Reference<beans::XMultiPropertySet>(xField, orv::QUERY).is());
    // and the shape's own queries come back to the component
    orv::Reference<report::XFormattedField> xBack(static_cast<drawing::XShape*>(pShape),
                                                  orv::QUERY);
    // The query started at the shape's own interface and still arrived at the field, so the
    // outside sees one object with one identity, whichever interface it holds.
    EXPECT_EQ(xBack.get(), xField.get());
}

TEST_F(ReportComponentsTest, AVoidFormatKeyResetsItSilently)
{
    auto xField = create<report::XFormattedField>(u"com.tav.quor.report.FormattedField");
    orv::Reference<beans::XPropertySet> xSet(xField, orv::QUERY_THROW);
    Held<ChangeRecorder, beans::XPropertyChangeListener> xListener;
    xSet->addPropertyChangeListener(u"FormatKey", xListener);
    xSet->setPropertyValue(u"FormatKey", orv::Any(sal_Int32(5)));
    EXPECT_EQ(1u, xListener->events.size());
    // A void value is taken as a reset and not as a value of the wrong type. The key goes from 5
    // back to 0, while the event count stays at the 1 from the first set, so listeners do not hear
    // of the reset.
    xSet->setPropertyValue(u"FormatKey", orv::Any());
    EXPECT_EQ(0, xField->getFormatKey());
    EXPECT_EQ(1u, xListener->events.size());
}

TEST_F(ReportComponentsTest, FormatConditionListChecksIndexesAndElements)
{
    auto xField = create<report::XFormattedField>(u"com.tav.quor.report.FormattedField");
    orv::Reference<container::XIndexContainer> xList(xField, orv::QUERY_THROW);
    Held<ContainerRecorder, container::XContainerListener> xListener;
    orv::Reference<container::XContainer>(xField, orv::QUERY_THROW)
        ->addContainerListener(xListener);

    // Conditions are made by the field they are meant for, but making one does not add it. It
    // becomes part of the list with insertByIndex().
    auto a = xField->makeFormatCondition();
    auto b = xField->makeFormatCondition();
    EXPECT_EQ(0, xList->getCount()); // made, not yet inserted
    xList->insertByIndex(0, orv::Any(a));
    xList->insertByIndex(1, orv::Any(b)); // at the count: appends
    EXPECT_TRUE(xList->getByIndex(1) == orv::Any(b));

    // With two elements, index 2 would still be valid for an insert, as it appends, so 3 is the
    // first index refused. For reading, 2 is already one too many, as the last of these four
    // checks shows.
    EXPECT_THROW(xList->insertByIndex(3, orv::Any(a)), lang::IndexOutOfBoundsException);
    EXPECT_THROW(xList->insertByIndex(-1, orv::Any(a)), lang::IndexOutOfBoundsException);
    EXPECT_THROW(xList->getByIndex(-1), lang::IndexOutOfBoundsException);
    EXPECT_THROW(xList->getByIndex(2), lang::IndexOutOfBoundsException);
    // Both arguments of this call are wrong, and the type of the exception tells which was checked
    // first. A plain EXPECT_THROW would not give access to the position and the message looked at
    // below.
    try
    {
        // the element is looked at before the index
        xList->insertByIndex(99, orv::Any(OUString(u"not a condition")));
        ADD_FAILURE() << "accepted";
    }
    catch (const lang::IllegalArgumentException& e)
    {
        EXPECT_EQ(0, e.ArgumentPosition);
        EXPECT_EQ("", str(e.Message));
    }
    EXPECT_THROW(xList->replaceByIndex(0, orv::Any(sal_Int32(1))), lang::IllegalArgumentException);
    // None of the refused calls may have changed the list; it still holds a and b.
    EXPECT_EQ(2, xList->getCount());

    // After this b stands in the list twice, at 0 and at 1, so the list does not refuse
    // duplicates. Removing index 1 takes out the second entry and leaves the first.
    xList->replaceByIndex(0, orv::Any(b));
    xList->removeByIndex(1);
    // One letter for each event in order: two inserts, one replacement and one removal. The
    // refused calls in between left no trace.
    EXPECT_EQ("iicr", xListener->kinds);
    const container::ContainerEvent& rReplaced = xListener->events[2];
    EXPECT_TRUE(rReplaced.Accessor == orv::Any(sal_Int32(0)));
    // The event for a replacement does not carry the element that was replaced, although a was in
    // that place. A listener that needs it has to keep its own record.
    EXPECT_FALSE(rReplaced.ReplacedElement.hasValue());
    EXPECT_TRUE(xListener->events[3].Element == orv::Any(b));
    // Both sides are compared as the base interface, since the identity of an object is settled by
    // that one and not by the interface it happened to be passed as.
    EXPECT_TRUE(xListener->events[0].Source == orv::Reference<orv::XInterface>(xField, orv::QUERY));
}

TEST_F(ReportComponentsTest, ConditionFormulasEvaluateOverTheRowOnly)
{
    // a condition as the designer writes it: a template filled in with the field
    rptui::ConditionalExpressions aTemplates;
    rptui::ConditionalExpressionFactory::getKnownConditionalExpressions(aTemplates);
    // The template for "greater" is filled with the field in brackets and the limit 100. The
    // result is a bare expression; the rpt: prefix put in front below is what makes ReportFormula
    // take it for an expression.
    const OUString aExpression =
        aTemplates[rptui::Greater]->assembleExpression(u"[Amount]", u"100", OUString());
    auto xCondition = create<report::XFormatCondition>(u"com.tav.quor.report.FormatCondition");
    xCondition->setFormula(u"rpt:" + aExpression);

    // The scope is all a formula can see of the report. It knows the single field Amount, answers
    // false for any other field name, and answers false for each function it is asked about.
    struct Row : rptui::FormulaScope
    {
        double amount = 0;
        bool getFieldValue(const OUString& rName, rptui::FormulaValue& rValue) const override
        {
            if (rName != u"Amount")
                return false;
            rValue = rptui::FormulaValue::number(amount);
            return true;
        }
        bool getFunctionValue(const OUString&, rptui::FormulaValue&) const override
        {
            return false;
        }
    } aRow;
    const rptui::ReportFormula aFormula(xCondition->getFormula());
    ASSERT_EQ(rptui::ReportFormula::Expression, aFormula.getType());
    // 150 is greater than 100 and 100 is not. The second pair sits on the limit, so a template
    // that produced "greater or equal" would be found out.
    for (const auto& [fAmount, bHolds] : {std::pair{150.0, true}, std::pair{100.0, false}})
    {
        aRow.amount = fAmount;
        OUString aError;
        auto aValue = rptui::evaluateFormula(aFormula.getExpression(), aRow, aError);
        // The result is optional, so it has to be asserted before it is dereferenced below. On
        // failure the evaluator's own error text is printed.
        ASSERT_TRUE(aValue) << str(aError);
        // The evaluator gives truth as a number: anything but 0 means the condition holds.
        EXPECT_EQ(bHolds, aValue->fNumber != 0) << fAmount;
    }
    // a condition from a file cannot reach past the row
    xCondition->setFormula(u"rpt:SHELL(\"rm -rf /\")");
    OUString aError;
    // The formula calls a function that the scope does not supply. The evaluation must then end
    // without a value and with an error text, so a caller can tell a failed formula from one that
    // came out as 0.
    EXPECT_FALSE(rptui::evaluateFormula(
        rptui::ReportFormula(xCondition->getFormula()).getExpression(), aRow, aError));
    EXPECT_FALSE(aError.isEmpty());
}

TEST_F(ReportComponentsTest, ClonesComeFromTheFactoryWithTheirValues)
{
    GrowingShape* pShape = new GrowingShape;
    orv::Reference<drawing::XShape> xDrawing(pShape);
    // Built directly so that the field gets m_xFactory. A field made by create() has no factory to
    // take its copy from, and cloning it throws.
    orv::Reference<report::XFormattedField> xField(
        new reportdesign::OFormattedField(m_xContext, m_xFactory, xDrawing));
    xField->setDataField(u"field:[Amount]");
    xField->setFormatKey(7);
    orv::Reference<report::XReportControlFormat>(xField, orv::QUERY_THROW)->setCharColor(0x112233);
    orv::Reference<container::XIndexContainer> xList(xField, orv::QUERY_THROW);
    for (const char16_t* pFormula : {u"rpt:[Amount] > 1", u"rpt:[Amount] > 2"})
    {
        auto x = xField->makeFormatCondition();
        x->setFormula(pFormula);
        // Inserting at the current count appends, so the conditions keep the order of the formulas
        // and the one at index 1 tests for more than 2.
        xList->insertByIndex(xList->getCount(), orv::Any(x));
    }

    orv::Reference<report::XFormattedField> xClone(cloneOf(xField), orv::QUERY_THROW);
    // There is exactly one request although the field has two conditions. The copied conditions
    // therefore do not come from this factory; just the control itself does.
    EXPECT_EQ(std::vector<std::string>{"com.tav.quor.report.FormattedField"}, m_pFactory->requests);
    EXPECT_EQ("field:[Amount]", str(xClone->getDataField()));
    EXPECT_EQ(7, xClone->getFormatKey());
    EXPECT_EQ(
        0x112233,
        orv::Reference<report::XReportControlFormat>(xClone, orv::QUERY_THROW)->getCharColor());
    orv::Reference<container::XIndexAccess> xCloneList(xClone, orv::QUERY_THROW);
    ASSERT_EQ(2, xCloneList->getCount());
    orv::Reference<report::XFormatCondition> xCopy(xCloneList->getByIndex(1), orv::QUERY_THROW);
    EXPECT_EQ("rpt:[Amount] > 2", str(xCopy->getFormula()));
    // The copy is changed, its condition as well as its data field, and the original is read
    // afterwards. If the two shared a condition, the original's second formula would now be the
    // new one.
    xCopy->setFormula(u"rpt:1");
    xClone->setDataField(u"field:[Other]");
    EXPECT_EQ("rpt:[Amount] > 2",
              str(orv::Reference<report::XFormatCondition>(xList->getByIndex(1), orv::QUERY_THROW)
                      ->getFormula()));
    EXPECT_EQ("field:[Amount]", str(xField->getDataField()));

    // fixed text and image copies start without conditions
    orv::Reference<drawing::XShape> xTextDrawing(new GrowingShape);
    orv::Reference<report::XFixedText> xText(
        new reportdesign::OFixedText(m_xContext, m_xFactory, xTextDrawing));
    xText->setLabel(u"Total");
    // Gives the text one condition, so that the count of 0 on the copy below says something. This
    // differs from the formatted field, whose copy had both of its conditions.
    orv::Reference<container::XIndexContainer>(xText, orv::QUERY_THROW)
        ->insertByIndex(0, orv::Any(xText->makeFormatCondition()));
    orv::Reference<report::XFixedText> xTextClone(cloneOf(xText), orv::QUERY_THROW);
    EXPECT_EQ("Total", str(xTextClone->getLabel()));
    EXPECT_EQ(0, orv::Reference<container::XIndexAccess>(xTextClone, orv::QUERY_THROW)->getCount());

    // a line is copied property by property; its orientation comes along
    orv::Reference<drawing::XShape> xLineDrawing(new GrowingShape);
    orv::Reference<report::XFixedLine> xLine(
        new reportdesign::OFixedLine(m_xContext, m_xFactory, xLineDrawing, 0));
    // The line was made with orientation 0, while a line made by service name starts with 1.
    // Reading 0 from the copy therefore shows that the value was carried over and is not merely
    // the default.
    xLine->setLineColor(0xff);
    orv::Reference<report::XFixedLine> xLineClone(cloneOf(xLine), orv::QUERY_THROW);
    EXPECT_EQ(0xff, xLineClone->getLineColor());
    EXPECT_EQ(0, xLineClone->getOrientation());
    EXPECT_EQ(20, xLineClone->getHeight()); // raised to the minimum when the line was made
}

TEST_F(ReportComponentsTest, ComponentsWithoutAFactoryOrDrawingObjectMakeNoCopy)
{
    // made through the registered factory: no report definition to copy with
    auto xField = create<util::XCloneable>(u"com.tav.quor.report.FormattedField");
    // The interface was already found when create() returned, so the exception comes from the
    // copying itself.
    EXPECT_THROW(cloneOf(xField), orv::RuntimeException);
    // a shape is copied with its drawing object, which nothing places yet
    auto xShape = create<util::XCloneable>(u"com.tav.quor.report.Shape");
    // Two kinds of failure have to be kept apart: the field throws for want of a factory, while a
    // shape returns an empty reference for want of a drawing object. Callers that copy shapes must
    // test the result.
    EXPECT_FALSE(xShape->createClone().is());
    orv::Reference<drawing::XShape> xDrawing(new QvxShape(u"com.tav.quor.drawing.CustomShape"));
    // A drawing shape alone is not enough. This one has a QvxShape and a factory, but it was never
    // added to a section, so there is no drawing object behind it and the copy is again empty.
    orv::Reference<report::XShape> xWrapped(new reportdesign::OShape(
        m_xContext, m_xFactory, xDrawing, u"com.tav.quor.drawing.CustomShape"));
    EXPECT_FALSE(cloneOf(xWrapped).is());
}

TEST_F(ReportComponentsTest, ServiceNamesByKind)
{
    struct Row
    {
        const char16_t* service;
        const char16_t* implementation;
        std::vector<const char16_t*> supported;
        std::vector<const char16_t*> notSupported;
    };
    const Row aRows[] = {
        {u"com.tav.quor.report.FormattedField",
         u"com.tav.quor.comp.report.OFormattedField",
         {u"com.tav.quor.report.FormattedField", u"com.tav.quor.awt.OrvControlFormattedFieldModel"},
         {u"com.tav.quor.report.FixedText"}},
        {u"com.tav.quor.report.FixedText",
         u"com.tav.quor.comp.report.OFixedText",
         {u"com.tav.quor.report.FixedText"},
         {u"com.tav.quor.report.FormattedField"}},
        {u"com.tav.quor.report.ImageControl",
         u"com.tav.quor.comp.report.OImageControl",
         {u"com.tav.quor.report.ImageControl"},
         {u"com.tav.quor.report.FixedText"}},
        {u"com.tav.quor.report.Shape",
         u"com.tav.quor.comp.report.Shape",
         {u"com.tav.quor.report.Shape"},
         {u"com.tav.quor.report.FixedLine"}},
        {u"com.tav.quor.report.FixedLine",
         u"com.tav.quor.comp.report.OFixedLine",
         {u"com.tav.quor.report.FixedLine"},
         {u"com.tav.quor.report.Shape"}},
        {u"com.tav.quor.report.FormatCondition",
         u"com.tav.quor.comp.report.OFormatCondition",
         {u"com.tav.quor.report.FormatCondition"},
         {u"com.tav.quor.report.Shape"}},
    };
    for (const Row& r : aRows)
    {
        SCOPED_TRACE(str(r.service));
        auto xInfo = create<lang::XServiceInfo>(r.service);
        EXPECT_EQ(str(r.implementation), str(xInfo->getImplementationName()));
        // Comparing the number as well as the names means that a service listed in addition to the
        // expected ones fails the test.
        EXPECT_EQ(static_cast<sal_Int32>(r.supported.size()),
                  xInfo->getSupportedServiceNames().getLength());
        for (const char16_t* p : r.supported)
            EXPECT_TRUE(xInfo->supportsService(p)) << str(p);
        for (const char16_t* p : r.notSupported)
            EXPECT_FALSE(xInfo->supportsService(p)) << str(p);
    }
    // a shape also answers for the service its drawing shape was made as, without listing it
    orv::Reference<drawing::XShape> xDrawing(new QvxShape(u"com.tav.quor.drawing.CustomShape"));
    // The implementation class is first cast to one of its interfaces, from which the service
    // information is then queried.
    orv::Reference<lang::XServiceInfo> xShape(
        static_cast<report::XShape*>(new reportdesign::OShape(m_xContext, m_xFactory, xDrawing,
                                                              u"com.tav.quor.drawing.CustomShape")),
        orv::QUERY_THROW);
    EXPECT_TRUE(xShape->supportsService(u"com.tav.quor.drawing.CustomShape"));
    // The count stays at 1: the drawing shape's service is accepted by supportsService() but does
    // not appear in the list. Code that goes through the list will not find it.
    EXPECT_EQ(1, xShape->getSupportedServiceNames().getLength());
    // A new image control has no image to show, and so it gives no image producer. The supplier
    // interface itself must be there, as QUERY_THROW demands.
    EXPECT_FALSE(orv::Reference<com::tav::quor::form::XImageProducerSupplier>(
                     create(u"com.tav.quor.report.ImageControl"), orv::QUERY_THROW)
                     ->getImageProducer()
                     .is());
}

TEST_F(ReportComponentsTest, ShapeMergesItsPropertiesWithTheDrawingShapes)
{
    orv::Reference<drawing::XShape> xDrawing(new QvxShape(u"com.tav.quor.drawing.CustomShape"));
    // The value is set on the drawing shape before it is wrapped. When the component later reports
    // 4, it can have it from nowhere else, as its own default is 0.
    orv::Reference<beans::XPropertySet>(xDrawing, orv::QUERY_THROW)
        ->setPropertyValue(u"ZOrder", orv::Any(sal_Int32(4)));
    // The implementation pointer is fetched now because the component takes the shape over from
    // xDrawing when it is constructed. The component keeps the shape alive afterwards.
    QvxShape* pDrawing = QvxShape::getImplementation(xDrawing);
    ASSERT_NE(nullptr, pDrawing);
    orv::Reference<report::XShape> xShape(new reportdesign::OShape(
        m_xContext, m_xFactory, xDrawing, u"com.tav.quor.drawing.CustomShape"));
    EXPECT_EQ(4, xShape->getZOrder()); // read at construction and on every read

    Held<ChangeRecorder, beans::XPropertyChangeListener> xListener;
    as<beans::XPropertySet>(xShape)->addPropertyChangeListener(OUString(), xListener);
    // Set through the component and then read from the drawing shape itself, which shows that the
    // value is passed on to the shape and not just kept by the component.
    xShape->setCustomShapeEngine(u"engine");
    EXPECT_EQ("engine", str(orv::Reference<beans::XPropertySet>(
                                static_cast<drawing::XShape*>(pDrawing), orv::QUERY_THROW)
                                ->getPropertyValue(u"CustomShapeEngine")
                                .get<OUString>()));
    // The name does not change, yet an event is expected. Controls keep quiet about equal values,
    // so a listener shared between controls and shapes cannot take an event as proof of a change.
    xShape->setName(xShape->getName()); // shapes tell every set
    EXPECT_EQ("CustomShapeEngine,Name", xListener->names());

    // unknown names change nothing and raise nothing
    as<beans::XPropertySet>(xShape)->setPropertyValue(u"NoSuchProperty", orv::Any(sal_Int32(1)));
    EXPECT_FALSE(as<beans::XPropertySet>(xShape)->getPropertyValue(u"NoSuchProperty").hasValue());

    // the listing holds the component's properties; the drawing shape's own names go with
    // them, and own ones win a clash
    auto xInfo = as<beans::XPropertySet>(xShape)->getPropertySetInfo();
    EXPECT_TRUE(xInfo->hasPropertyByName(u"ZOrder"));
    EXPECT_FALSE(xInfo->hasPropertyByName(u"DataField"));
    // A handle below 10000 is taken here as the mark of the component's own property, so this
    // settles which side wins when both have a Name.
    EXPECT_LT(xInfo->getPropertyByName(u"Name").Handle, 10000);

    xListener->events.clear();
    xShape->setPosition(awt::Point(5, 6));
    EXPECT_EQ("PositionX,PositionY", xListener->names());
    // Read from the drawing shape: the position went to it while the component raised the two
    // events.
    EXPECT_EQ(5, pDrawing->getPosition().X);
}

// The orientation decides which side has a minimum: at least 80 wide for 1, at least 20 high for
// 0. The constructor quietly raises a shape that is too small, while a later setSize() below the
// minimum is vetoed and leaves the line as it was.
TEST_F(ReportComponentsTest, FixedLineKeepsItsMinimumExtent)
{
    struct Row
    {
        sal_Int32 orientation;
        awt::Size shape;   // the drawing shape as given
        awt::Size made;    // after construction
        awt::Size refused; // by setSize; {0,0} when nothing is refused
        awt::Size accepted;
    };
    // With orientation 1 the shape of 50 by 5 is widened to 80 and keeps its height of 5; 79 is
    // refused, and 80 by 1 passes as the height is free. With 0 the height goes from 5 to 20, and
    // 19 is refused. With -1 the height is also raised to 20 at construction, but no later size is
    // refused, not even 1 by 1.
    const Row aRows[] = {
        {1, {50, 5}, {80, 5}, {79, 5}, {80, 1}},
        {0, {50, 5}, {50, 20}, {100, 19}, {100, 20}},
        {-1, {50, 5}, {50, 20}, {0, 0}, {1, 1}},
    };
    for (const Row& r : aRows)
    {
        SCOPED_TRACE(r.orientation);
        orv::Reference<drawing::XShape> xDrawing(new QvxShape(u"com.tav.quor.drawing.LineShape"));
        // The size has to be given before the line is made, because the constructor corrects the
        // shape it finds. The pointer is fetched before that too, as the line takes the shape
        // over.
        xDrawing->setSize(r.shape);
        QvxShape* pDrawing = QvxShape::getImplementation(xDrawing);
        orv::Reference<report::XFixedLine> xLine(
            new reportdesign::OFixedLine(m_xContext, m_xFactory, xDrawing, r.orientation));
        EXPECT_EQ(r.made.Width, pDrawing->getSize().Width);
        EXPECT_EQ(r.made.Height, pDrawing->getSize().Height);
        // A size of 0 by 0 marks a row without a refusal, which applies to orientation -1.
        if (r.refused.Width || r.refused.Height)
        {
            EXPECT_THROW(xLine->setSize(r.refused), beans::PropertyVetoException);
            EXPECT_EQ(r.made.Width, xLine->getWidth());
        }
        xLine->setSize(r.accepted);
        EXPECT_EQ(r.accepted.Width, xLine->getWidth());
        EXPECT_EQ(r.accepted.Height, xLine->getHeight());
    }
    // the orientation does not touch the size, but decides what the next size may be
    auto xLine = create<report::XFixedLine>(u"com.tav.quor.report.FixedLine");
    // With orientation 0 a size of 10 by 30 is fine, as 30 is at least 20. Turning to orientation
    // 1 leaves the width at 10, below the 80 now required, and the very same size is refused when
    // it is set again. A line can therefore hold a size that it would not accept.
    xLine->setOrientation(0);
    xLine->setSize(awt::Size(10, 30));
    xLine->setOrientation(1);
    EXPECT_EQ(10, xLine->getWidth());
    EXPECT_THROW(xLine->setSize(awt::Size(10, 30)), beans::PropertyVetoException);
    // Setting a single side runs into the same check as setting the whole size.
    EXPECT_THROW(xLine->setWidth(79), beans::PropertyVetoException);
}

TEST_F(ReportComponentsTest, SectionsHoldComponentsAndTellTheirListeners)
{
    auto xReport = create<report::XReportDefinition>(u"com.tav.quor.report.ReportDefinition");
    auto xDetail = xReport->getDetail();
    orv::Reference<drawing::XShapes> xShapes(xDetail, orv::QUERY_THROW);
    Held<ContainerRecorder, container::XContainerListener> xListener;
    orv::Reference<container::XContainer>(xDetail, orv::QUERY_THROW)
        ->addContainerListener(xListener);

    orv::Reference<drawing::XShape> xDrawing(new QvxShape(u"com.tav.quor.drawing.CustomShape"));
    // The three components differ on purpose: a field over a drawing shape, a text made by name
    // without one, and a report shape over another kind of drawing shape. The section has to hold
    // all three.
    orv::Reference<report::XFormattedField> xField(
        new reportdesign::OFormattedField(m_xContext, m_xFactory, xDrawing));
    auto xText = create<report::XFixedText>(u"com.tav.quor.report.FixedText");
    orv::Reference<drawing::XShape> xShapeDrawing(new QvxShape(u"com.tav.quor.drawing.Ellipse"));
    orv::Reference<report::XShape> xShape(new reportdesign::OShape(
        m_xContext, m_xFactory, xShapeDrawing, u"com.tav.quor.drawing.Ellipse"));
    EXPECT_FALSE(xField->getSection().is());

    for (const orv::Reference<drawing::XShape>& x :
         {orv::Reference<drawing::XShape>(xField), orv::Reference<drawing::XShape>(xText),
          orv::Reference<drawing::XShape>(xShape)})
        xShapes->add(x);
    EXPECT_EQ("iii", xListener->kinds); // once each
    // The event for an added component gives no index; the component itself is found in Element.
    EXPECT_FALSE(xListener->events[0].Accessor.hasValue());
    EXPECT_TRUE(xListener->events[1].Element == orv::Any(orv::Reference<drawing::XShape>(xText)));
    EXPECT_EQ(3, xShapes->getCount());
    EXPECT_TRUE(xShapes->getElementType() == orv::typeOf<report::XReportComponent>());
    // Adding also sets the link back, so each component names the section it is in.
    for (const orv::Reference<report::XReportComponent>& x :
         {orv::Reference<report::XReportComponent>(xField),
          orv::Reference<report::XReportComponent>(xText),
          orv::Reference<report::XReportComponent>(xShape)})
        EXPECT_EQ(x->getSection().get(), xDetail.get());
    EXPECT_TRUE(orv::Reference<beans::XPropertySet>(xText, orv::QUERY_THROW)
                    ->getPropertyValue(u"Section") == orv::Any(xDetail));

    // A component can be in one section at a time. The refusals cover a component already here, an
    // empty reference and, below, a component that belongs to another section.
    EXPECT_THROW(xShapes->add(xText), lang::IllegalArgumentException);
    EXPECT_THROW(xShapes->add({}), lang::IllegalArgumentException);
    // The header is switched on before it is asked for. It has to be a real second section, so
    // that the refusal below is due to the field already having a home.
    xReport->setPageHeaderOn(true);
    orv::Reference<drawing::XShapes> xPageHeader(xReport->getPageHeader(), orv::QUERY_THROW);
    EXPECT_THROW(xPageHeader->add(xField), lang::IllegalArgumentException);
    // The refused component must not be left behind in the second section.
    EXPECT_EQ(0, xPageHeader->getCount());

    xShapes->remove(xText);
    EXPECT_EQ("iiir", xListener->kinds);
    // Removing undoes the link set by add(), which is what allows the component to be added again
    // further down.
    EXPECT_FALSE(xText->getSection().is());
    xShapes->remove(xText); // not there any more: nothing happens
    EXPECT_EQ("iiir", xListener->kinds);
    xShapes->add(xText); // removed, it may come back and go again
    EXPECT_EQ(3, xShapes->getCount());
    xShapes->remove(xText);
    // Read from the left: three adds, the first removal, the return and the second removal. The
    // removal of the absent text in between added no letter.
    EXPECT_EQ("iiirir", xListener->kinds);
    EXPECT_EQ(2, xShapes->getCount());
    // The text stood at index 1 at first. With it gone the shape has moved up from 2 to 1, so
    // indexes taken before a removal do not hold after it.
    EXPECT_TRUE(xShapes->getByIndex(1) == orv::Any(orv::Reference<drawing::XShape>(xShape)));
    EXPECT_THROW(xShapes->getByIndex(2), lang::IndexOutOfBoundsException);
    auto xEnum = as<container::XEnumerationAccess>(xDetail)->createEnumeration();
    // The enumeration gives the same elements in the same order as the index access: the field,
    // then the shape.
    EXPECT_TRUE(xEnum->nextElement() == orv::Any(orv::Reference<drawing::XShape>(xField)));
    EXPECT_TRUE(xEnum->nextElement() == orv::Any(orv::Reference<drawing::XShape>(xShape)));
    EXPECT_FALSE(xEnum->hasMoreElements());

    // a section copy carries copies of its components
    xReport->setReportHeaderOn(true);
    // The copies are made from the source's components and added to the target, which must exist
    // already. Nothing is moved: each element found in the header is a new object that names the
    // header as its section.
    reportdesign::OSection::cloneSectionInto(xDetail, xReport->getReportHeader());
    orv::Reference<drawing::XShapes> xHeader(xReport->getReportHeader(), orv::QUERY_THROW);
    ASSERT_EQ(2, xHeader->getCount()); // the shape is copied with its drawing object
    orv::Reference<report::XFormattedField> xCopy(xHeader->getByIndex(0), orv::QUERY_THROW);
    EXPECT_NE(xCopy.get(), xField.get());
    EXPECT_EQ(xCopy->getSection().get(), xReport->getReportHeader().get());
    orv::Reference<report::XShape> xShapeCopy(xHeader->getByIndex(1), orv::QUERY_THROW);
    EXPECT_NE(xShapeCopy.get(), xShape.get());
    EXPECT_EQ(xShapeCopy->getSection().get(), xReport->getReportHeader().get());

    // The report is disposed by the test itself while the context is still there; TearDown
    // disposes the context alone.
    orv::Reference<lang::XComponent>(xReport, orv::QUERY_THROW)->dispose();
}

// A section makes components by their short names through the report's factory, and its
// page's grouping and tunnel answer through it.
TEST_F(ReportComponentsTest, SectionsMakeComponentsByNameAndGroupThroughTheirPage)
{
    auto xReport = create<report::XReportDefinition>(u"com.tav.quor.report.ReportDefinition");
    auto xDetail = xReport->getDetail();
    reportdesign::OSection* pDetail = reportdesign::OSection::implementationOf(xDetail);
    ASSERT_NE(pDetail, nullptr);
    // Compared as a vector, so the order of the names counts too.
    EXPECT_EQ(reportdesign::OSection::listReportComponentNames(),
              (std::vector<OUString>{u"FixedText", u"FixedLine", u"ImageControl", u"FormattedField",
                                     u"Shape"}));
    // A name that is not in the list is an error, whereas a listed control name gives an empty
    // reference, as the next check shows. Callers have to be ready for both.
    EXPECT_THROW(pDetail->makeReportComponent(u"Label"), lang::IllegalArgumentException);
    // a control's name asks for a form control model, which is no report component
    EXPECT_FALSE(pDetail->makeReportComponent(u"FixedText").is());
    const orv::Reference<report::XReportComponent> xMade = pDetail->makeReportComponent(u"Shape");
    ASSERT_TRUE(xMade.is());
    EXPECT_EQ(str(xMade->getShapeType()), "com.tav.quor.drawing.ControlShape");
    // Making a component through the section does not put it there; that still takes an add().
    EXPECT_FALSE(xMade->getSection().is());

    // The drawing layer finds the page behind the section.
    const QvxDrawPage* pPage = QvxDrawPage::getImplementation(xDetail);
    ASSERT_NE(pPage, nullptr);
    ASSERT_NE(pPage->GetQdrPage(), nullptr);

    orv::Reference<drawing::XShapes> xShapes(xDetail, orv::QUERY_THROW);
    orv::Reference<lang::XMultiServiceFactory> xFactory(xReport, orv::QUERY_THROW);
    std::vector<orv::Reference<drawing::XShape>> aMembers;
    // The two shapes cover 0 to 2000 and 3000 to 5000, so they do not overlap, and grouping them
    // involves two separate objects.
    for (sal_Int32 nX : {0, 3000})
    {
        orv::Reference<drawing::XShape> x(xFactory->createInstance(u"com.tav.quor.report.Shape"),
                                          orv::QUERY_THROW);
        x->setPosition(awt::Point(nX, 0));
        x->setSize(awt::Size(2000, 1000));
        xShapes->add(x);
        aMembers.push_back(x);
    }
    // Asserted before grouping, because the counts that follow make sense only if each shape has
    // produced one object on the page.
    ASSERT_EQ(pPage->GetQdrPage()->GetObjCount(), 2u);
    orv::Reference<drawing::XShapeGrouper> xGrouper(xDetail, orv::QUERY_THROW);
    // The section itself is passed as the collection to group, so both of its members go into the
    // group. The page then goes from 2 objects to 1, with 2 inside the group, and ungrouping
    // brings it back to 2.
    orv::Reference<drawing::XShapeGroup> xGroup = xGrouper->group(xShapes);
    ASSERT_TRUE(xGroup.is());
    EXPECT_EQ(pPage->GetQdrPage()->GetObjCount(), 1u);
    EXPECT_EQ(orv::Reference<drawing::XShapes>(xGroup, orv::QUERY_THROW)->getCount(), 2);
    xGrouper->ungroup(xGroup);
    EXPECT_EQ(pPage->GetQdrPage()->GetObjCount(), 2u);
    EXPECT_TRUE(orv::Reference<drawing::XDrawPage>(xDetail, orv::QUERY).is());
    EXPECT_TRUE(orv::Reference<drawing::XShapeCombiner>(xDetail, orv::QUERY).is());
    EXPECT_TRUE(orv::Reference<drawing::XShapeBinder>(xDetail, orv::QUERY).is());

    // A group's section outside a report has no page, and so no grouping.
    const orv::Reference<report::XSection> xLoose(
        new reportdesign::OSection(orv::Reference<report::XGroup>(), m_xContext));
    // A section made without a group or report has no page behind it. The interfaces that the page
    // would answer are missing, so code that wants to group has to query for them and test the
    // result. The section's own shape container remains.
    EXPECT_FALSE(orv::Reference<drawing::XShapeGrouper>(xLoose, orv::QUERY).is());
    EXPECT_FALSE(orv::Reference<drawing::XDrawPage>(xLoose, orv::QUERY).is());
    EXPECT_TRUE(orv::Reference<drawing::XShapes>(xLoose, orv::QUERY).is());
    EXPECT_EQ(QvxDrawPage::getImplementation(xLoose), nullptr);
    orv::Reference<lang::XComponent>(xReport, orv::QUERY_THROW)->dispose();
}

// The report's factory makes each control and shape over a drawing shape of its kind; the
// section hands it to its page's shape container, which makes the report drawing object and
// hands the component out as that object's shape.
// A control on a section shows a control model, which its property mediator keeps in step
// with the component both ways.
TEST_F(ReportComponentsTest, ControlsOnASectionKeepTheirControlModelsInStep)
{
    auto xReport = create<report::XReportDefinition>(u"com.tav.quor.report.ReportDefinition");
    const auto xShapes = as<drawing::XShapes>(xReport->getDetail());
    const auto xText = as<report::XFixedText>(
        as<lang::XMultiServiceFactory>(xReport)->createInstance(u"com.tav.quor.report.FixedText"));
    // Label and colour are set before the text joins the section, at a time when there is no
    // control model yet. Finding them in the model afterwards shows that existing values are
    // carried over when the model is made, and not just later changes.
    xText->setLabel(u"Total");
    const auto xTextProps = as<beans::XPropertySet>(xText);
    xTextProps->setPropertyValue(u"CharColor", orv::Any(sal_Int32(0x112233)));
    xShapes->add(xText);
    // The drawing object exists from the moment the component is added, so it cannot be fetched
    // earlier. The cast gives null if the page made some other kind of object.
    auto* pObject =
        dynamic_cast<rptui::OOrvObject*>(QvxShape::getImplementation(xText)->GetQdrObject());
    ASSERT_NE(pObject, nullptr);
    const orv::Reference<beans::XPropertySet> xModel = pObject->GetOrvControlModel();
    ASSERT_TRUE(xModel.is()) << "the office makes the fixed text's control model";
    EXPECT_TRUE(
        as<lang::XServiceInfo>(xModel)->supportsService(u"com.tav.quor.form.component.FixedText"));
    EXPECT_EQ(str(xModel->getPropertyValue(u"Label").get<OUString>()), "Total");
    EXPECT_EQ(xModel->getPropertyValue(u"TextColor").get<sal_Int32>(), 0x112233);
    EXPECT_TRUE(xModel->getPropertyValue(u"MultiLine").get<bool>());
    // The model's parent is the section, not the component it stands for.
    EXPECT_EQ(as<container::XChild>(xModel)->getParent(),
              orv::Reference<orv::XInterface>(xReport->getDetail(), orv::QUERY));

    // each change goes across under the other side's name
    xTextProps->setPropertyValue(u"CharHeight", orv::Any(14.0f));
    EXPECT_EQ(xModel->getPropertyValue(u"FontHeight").get<float>(), 14.0f);
    // Names differ between the two sides: CharHeight is FontHeight in the model, ParaAdjust is
    // Align and CharColor is TextColor, while Label and Name are the same on both.
    xTextProps->setPropertyValue(u"ParaAdjust", orv::Any(sal_Int16(2)));
    EXPECT_EQ(xModel->getPropertyValue(u"Align").get<sal_Int16>(), 2);
    // The way back: a change made on the model arrives at the component under the component's name
    // for it.
    xModel->setPropertyValue(u"TextColor", orv::Any(sal_Int32(0x445566)));
    EXPECT_EQ(xTextProps->getPropertyValue(u"CharColor").get<sal_Int32>(), 0x445566);
    xText->setName(u"TotalLabel");
    EXPECT_EQ(str(xModel->getPropertyValue(u"Name").get<OUString>()), "TotalLabel");

    // a copy of the object shows a model of its own
    std::unique_ptr<QdrObject> pCopy(pObject->Clone());
    // Clone() hands out an object that the caller owns. Its model must be a different one with the
    // same content, or a change to the copy would alter the original's control as well.
    const auto* pControlCopy = dynamic_cast<rptui::OOrvObject*>(pCopy.get());
    ASSERT_NE(pControlCopy, nullptr);
    ASSERT_TRUE(pControlCopy->GetOrvControlModel().is());
    EXPECT_NE(pControlCopy->GetOrvControlModel(), xModel);
    EXPECT_EQ(str(pControlCopy->GetOrvControlModel()->getPropertyValue(u"Label").get<OUString>()),
              "Total");

    xShapes->remove(xText);
    // The reference held here keeps the model alive after the removal, so its state can still be
    // looked at. It no longer has the section as its parent.
    EXPECT_FALSE(as<container::XChild>(xModel)->getParent().is());

    // every control kind has its model, whose name follows the component's
    const std::pair<const char16_t*, const char16_t*> aKinds[] = {
        {u"com.tav.quor.report.FormattedField", u"com.tav.quor.form.component.FormattedField"},
        {u"com.tav.quor.report.ImageControl", u"com.tav.quor.form.component.DatabaseImageControl"},
        {u"com.tav.quor.report.FixedLine", u"com.tav.quor.awt.OrvControlFixedLineModel"},
    };
    for (const auto& [pService, pModel] : aKinds)
    {
        SCOPED_TRACE(str(pService));
        const auto x = as<report::XReportComponent>(
            as<lang::XMultiServiceFactory>(xReport)->createInstance(pService));
        xShapes->add(x);
        auto* pControl =
            dynamic_cast<rptui::OOrvObject*>(QvxShape::getImplementation(x)->GetQdrObject());
        ASSERT_NE(pControl, nullptr);
        const orv::Reference<beans::XPropertySet> xKindModel = pControl->GetOrvControlModel();
        ASSERT_TRUE(xKindModel.is());
        EXPECT_TRUE(as<lang::XServiceInfo>(xKindModel)->supportsService(pModel));
        // The name is changed after the component was added, when the model already exists. The
        // new name can therefore reach the model only by being passed on as a change.
        x->setName(u"Renamed");
        EXPECT_EQ(str(xKindModel->getPropertyValue(u"Name").get<OUString>()), "Renamed");
    }
    orv::Reference<lang::XComponent>(xReport, orv::QUERY_THROW)->dispose();
}

TEST_F(ReportComponentsTest, ComponentsOfTheReportShowTheirDrawingObjects)
{
    auto xReport = create<report::XReportDefinition>(u"com.tav.quor.report.ReportDefinition");
    const auto xMaker = as<lang::XMultiServiceFactory>(xReport);
    const auto xDetail = xReport->getDetail();
    const auto xShapes = as<drawing::XShapes>(xDetail);
    // The report's drawing model has a page for the section. The objects made for added components
    // are expected to lie on this very page.
    rptui::OReportPage* pPage =
        rptui::OReportModel::fromReportDefinition(xReport)->getPage(xDetail);
    ASSERT_NE(pPage, nullptr);
    const struct
    {
        const char16_t* pService;
        const char* pShapeType;
        sal_uInt16 nKind;
    } aCases[] = {
        {u"com.tav.quor.report.FixedText", "com.tav.quor.drawing.ControlShape", 37},
        {u"com.tav.quor.report.FormattedField", "com.tav.quor.drawing.ControlShape", 39},
        {u"com.tav.quor.report.ImageControl", "com.tav.quor.drawing.ControlShape", 14},
        {u"com.tav.quor.report.FixedLine", "com.tav.quor.drawing.ControlShape", 41},
        {u"com.tav.quor.report.Shape", "com.tav.quor.drawing.CustomShape", 33},
    };
    // Serves as the index in the section and spreads the components out: they are placed at 1000,
    // 4000, 7000, 10000 and 13000. Each is 2000 wide, so a gap of 1000 remains between neighbours.
    sal_Int32 nIndex = 0;
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(str(c.pService));
        const auto x = as<report::XReportComponent>(xMaker->createInstance(c.pService));
        EXPECT_EQ(c.pShapeType, str(x->getShapeType()));
        QvxShape* pShape = QvxShape::getImplementation(x);
        ASSERT_NE(pShape, nullptr);
        EXPECT_EQ(pShape->GetQdrObject(), nullptr); // none until a section takes it
        // Size and position are given while there is no drawing object. The component has to
        // remember them and hand them to the object when the section takes it, which the rectangle
        // below confirms.
        x->setSize(awt::Size(2000, 600));
        x->setPosition(awt::Point(1000 + 3000 * nIndex, 500));

        xShapes->add(x);
        QdrObject* pObject = pShape->GetQdrObject();
        ASSERT_NE(pObject, nullptr);
        EXPECT_EQ(pObject->GetPage(), pPage);
        EXPECT_EQ(pObject->GetObjIdentifier(), c.nKind);
        EXPECT_EQ(pObject->GetLogicRect(),
                  Rectangle(Point(1000 + 3000 * nIndex, 500), Size(2000, 600)));
        // The element the section hands out is the component itself, and not a separate shape
        // wrapped around the new drawing object.
        EXPECT_TRUE(xShapes->getByIndex(nIndex) == orv::Any(orv::Reference<drawing::XShape>(x)));
        EXPECT_EQ(x->getSection().get(), xDetail.get());

        // placed through the component, the object moves; the component reads it back
        x->setPosition(awt::Point(1200 + 3000 * nIndex, 700));
        EXPECT_EQ(pObject->GetLogicRect().TopLeft(), Point(1200 + 3000 * nIndex, 700));
        // Each component has moved by 200 in both directions. The first one now stands at 1200 and
        // 700, the second at 4200 and 700, and the later parts of this test rely on these places.
        EXPECT_EQ(x->getPositionX(), 1200 + 3000 * nIndex);
        ++nIndex;
    }
    ASSERT_EQ(xShapes->getCount(), 5);

    // taken out, a component keeps its place and size and gets a new object when it comes back
    const auto xText =
        orv::Reference<report::XReportComponent>(xShapes->getByIndex(0), orv::QUERY_THROW);
    xShapes->remove(xText);
    EXPECT_EQ(xShapes->getCount(), 4);
    // Removing takes the drawing object away, but the component still knows its last place and
    // size, and the object made when it returns is built from them.
    EXPECT_EQ(QvxShape::getImplementation(xText)->GetQdrObject(), nullptr);
    EXPECT_EQ(xText->getPositionX(), 1200);
    EXPECT_EQ(xText->getPositionY(), 700);
    EXPECT_EQ(xText->getWidth(), 2000);
    // The text comes back at the end of the section, so the formatted field is now at index 0. The
    // resize further down picks its component by that index.
    xShapes->add(xText);
    ASSERT_NE(QvxShape::getImplementation(xText)->GetQdrObject(), nullptr);
    EXPECT_EQ(QvxShape::getImplementation(xText)->GetQdrObject()->GetLogicRect(),
              Rectangle(Point(1200, 700), Size(2000, 600)));

    // a component added through the page's own shape container is the section's, told once
    Held<ContainerRecorder, container::XContainerListener> xListener;
    as<container::XContainer>(xDetail)->addContainerListener(xListener);
    const auto xPageShapes = as<drawing::XShapes>(pPage->getOrvPage());
    EXPECT_NE(QvxDrawPage::getImplementation(xPageShapes), nullptr);
    const auto xLabel =
        as<report::XReportComponent>(xMaker->createInstance(u"com.tav.quor.report.FixedText"));
    // Added to the page and not to the section, yet it counts as the section's sixth component.
    // The listener must hear one insert, although both containers take part.
    xPageShapes->add(xLabel);
    EXPECT_EQ("i", xListener->kinds);
    EXPECT_EQ(xShapes->getCount(), 6);
    EXPECT_EQ(xLabel->getSection().get(), xDetail.get());
    xShapes->remove(xLabel);
    EXPECT_EQ("ir", xListener->kinds);

    // a control object resized by the drawing layer past the section's end grows the section
    const auto xField =
        orv::Reference<report::XReportComponent>(xShapes->getByIndex(0), orv::QUERY_THROW);
    QdrObject* pField = QvxShape::getImplementation(xField)->GetQdrObject();
    ASSERT_NE(pField, nullptr);
    // The section is set to 2000, more than the field needs at first: it ends at 700 + 600 = 1300.
    // That makes the growth below a result of the resize alone.
    xDetail->setHeight(2000);
    // The height is multiplied by 4 around the top left corner, from 600 to 2400, while the width
    // and the position stay. The lower edge comes to 3100, past the section's 2000, and so the
    // section has to grow to 3100.
    pField->Resize(pField->GetLogicRect().TopLeft(), Fraction(1, 1), Fraction(4, 1));
    EXPECT_EQ(xField->getHeight(), 2400);
    EXPECT_EQ(xDetail->getHeight(), 700 + 2400);

    // the report's end ends the objects; the components keep where they were
    as<lang::XComponent>(xReport)->dispose();
    xReport.clear();
    // These answers come after the report has been disposed. The field is the second component
    // made, hence 1200 + 3000 = 4200, and its height is still the one the resize gave it.
    EXPECT_EQ(xField->getPositionX(), 4200);
    EXPECT_EQ(xField->getPositionY(), 700);
    EXPECT_EQ(xField->getHeight(), 2400);
}

// A report shape is copied with its drawing object: the copy is a component of its own over a
// shape of its own, with the original's place, size and values, and it can join a section.
TEST_F(ReportComponentsTest, AReportShapeIsCopiedWithItsDrawingObject)
{
    auto xReport = create<report::XReportDefinition>(u"com.tav.quor.report.ReportDefinition");
    const auto xMaker = as<lang::XMultiServiceFactory>(xReport);
    const auto xShape = as<report::XShape>(xMaker->createInstance(u"com.tav.quor.report.Shape"));
    // not placed yet: no drawing object to copy
    EXPECT_FALSE(cloneOf(xShape).is());
    // Place, size, geometry and fill colour are all set before the shape is added. They have to
    // pass to the drawing object first and from there to the copy.
    xShape->setSize(awt::Size(2500, 1500));
    xShape->setPosition(awt::Point(400, 300));
    xShape->setCustomShapeGeometry({beans::PropertyValue(u"Type", 0, orv::Any(OUString(u"ellipse")),
                                                         beans::PropertyState_DIRECT_VALUE)});
    as<beans::XPropertySet>(xShape)->setPropertyValue(u"FillColor", orv::Any(sal_Int32(0x3366ff)));
    const auto xDetail = xReport->getDetail();
    as<drawing::XShapes>(xDetail)->add(xShape);

    const auto xClone = as<report::XShape>(cloneOf(xShape));
    EXPECT_NE(xClone.get(), xShape.get());
    // The copy is not in any section, even though the original is. That leaves the caller free to
    // add it wherever it is needed.
    EXPECT_FALSE(xClone->getSection().is());
    EXPECT_EQ(xClone->getPositionX(), 400);
    EXPECT_EQ(xClone->getPositionY(), 300);
    EXPECT_EQ(xClone->getWidth(), 2500);
    EXPECT_EQ(xClone->getHeight(), 1500);
    EXPECT_TRUE(as<beans::XPropertySet>(xClone)->getPropertyValue(u"FillColor") ==
                orv::Any(sal_Int32(0x3366ff)));
    ASSERT_EQ(xClone->getCustomShapeGeometry().getLength(), 1);
    EXPECT_TRUE(xClone->getCustomShapeGeometry()[0].Value == orv::Any(OUString(u"ellipse")));
    // The two components must not share a drawing shape either, or moving one would move the
    // other.
    EXPECT_NE(QvxShape::getImplementation(xClone), QvxShape::getImplementation(xShape));

    // a section copy now carries the shape too
    xReport->setReportHeaderOn(true);
    reportdesign::OSection::cloneSectionInto(xDetail, xReport->getReportHeader());
    const auto xHeader = as<drawing::XShapes>(xReport->getReportHeader());
    // An empty copy would leave the header without components, so this also shows that the shape
    // could be copied from within the section.
    ASSERT_EQ(xHeader->getCount(), 1);
    const auto xCopy = orv::Reference<report::XShape>(xHeader->getByIndex(0), orv::QUERY_THROW);
    EXPECT_NE(xCopy.get(), xShape.get());
    EXPECT_EQ(xCopy->getSection().get(), xReport->getReportHeader().get());
    const QdrObject* pCopyObject = QvxShape::getImplementation(xCopy)->GetQdrObject();
    ASSERT_NE(pCopyObject, nullptr);
    EXPECT_EQ(pCopyObject->GetObjIdentifier(), rptui::OBJ_DLG_CUSTOMSHAPE);
    // The copy's object has the same place in the header as the original has in the detail
    // section: positions count within a section, so they can be taken over without conversion.
    EXPECT_EQ(pCopyObject->GetLogicRect(), Rectangle(Point(400, 300), Size(2500, 1500)));
    // The source section still holds its shape after the copy.
    EXPECT_EQ(as<drawing::XShapes>(xDetail)->getCount(), 1);

    as<lang::XComponent>(xReport)->dispose();
}

TEST_F(ReportComponentsTest, DisposedComponentsToldTheirListenersOnceAndStillAnswer)
{
    auto xField = create<report::XFormattedField>(u"com.tav.quor.report.FormattedField");
    Held<EventRecorder, lang::XEventListener> xEvents;
    Held<ChangeRecorder, beans::XPropertyChangeListener> xChanges;
    orv::Reference<beans::XPropertySet>(xField, orv::QUERY_THROW)
        ->addPropertyChangeListener(u"Name", xChanges);
    orv::Reference<container::XIndexContainer> xList(xField, orv::QUERY_THROW);
    xList->insertByIndex(0, orv::Any(xField->makeFormatCondition()));
    orv::Reference<lang::XComponent> xComponent(xField, orv::QUERY_THROW);
    xComponent->addEventListener(xEvents);
    xComponent->dispose();
    // Disposing twice is allowed, and the second call must not reach the listeners again. Both
    // counters below therefore stay at 1.
    xComponent->dispose();
    EXPECT_EQ(1, xEvents->disposed);
    EXPECT_EQ(1, xChanges->disposed);
    // Dispose does not empty the component: its condition is still in the list, and the name can
    // still be set and read.
    EXPECT_EQ(1, xList->getCount());
    xField->setName(u"after");
    EXPECT_EQ("after", str(xField->getName()));
    // The change of name after dispose is not announced, although the listener was registered for
    // exactly that property. Listeners are let go when they are told of the end.
    EXPECT_TRUE(xChanges->events.empty());

    auto xCondition = create<report::XFormatCondition>(u"com.tav.quor.report.FormatCondition");
    as<lang::XComponent>(xCondition)->addEventListener(xEvents);
    as<lang::XComponent>(xCondition)->dispose();
    // The same recorder already stood at 1 from the field, so the condition adds exactly one call.
    EXPECT_EQ(2, xEvents->disposed);
}

TEST_F(ReportComponentsTest, SharedHelpersFindSectionsAndNameRanges)
{
    auto xReport = create<report::XReportDefinition>(u"com.tav.quor.report.ReportDefinition");
    // The search begins with the object it is given, so a section finds itself. The next two start
    // from a component that has not been added anywhere and from the report, which lies in no
    // section; both give an empty reference.
    EXPECT_EQ(reportdesign::findSection(xReport->getDetail()).get(), xReport->getDetail().get());
    EXPECT_FALSE(reportdesign::findSection(create(u"com.tav.quor.report.FixedText")).is());
    EXPECT_FALSE(reportdesign::findSection(xReport).is());

    // a component made its own parent would send the walk round for ever
    auto xText = create<report::XFixedText>(u"com.tav.quor.report.FixedText");
    // With the component as its own parent, a walk from parent to parent never reaches an end by
    // itself. getSection() has to notice this and return empty.
    as<container::XChild>(xText)->setParent(xText);
    EXPECT_FALSE(xText->getSection().is());
    // Takes the component's reference to itself away again. As long as it was set, the component
    // would have kept itself alive.
    as<container::XChild>(xText)->setParent({});

    try
    {
        // The helper throws and does not return, so a line after it runs only when it fails to do
        // so. The type name, the context and the position passed in must all be found in the
        // exception.
        reportdesign::throwInvalidValueError(u"com::tav::quor::report::ReportPrintOption", xReport,
                                             3, m_xContext);
        ADD_FAILURE() << "did not throw";
    }
    catch (const lang::IllegalArgumentException& e)
    {
        EXPECT_EQ("The value is outside the range of com::tav::quor::report::ReportPrintOption.",
                  str(e.Message));
        EXPECT_EQ(3, e.ArgumentPosition);
        // The context comes back as a plain interface reference, so both sides are queried for the
        // base interface before their pointers are compared.
        EXPECT_EQ(orv::Reference<orv::XInterface>(e.Context, orv::QUERY).get(),
                  orv::Reference<orv::XInterface>(xReport, orv::QUERY).get());
    }
    orv::Reference<lang::XComponent>(xReport, orv::QUERY_THROW)->dispose();
}
} // namespace reportcomponentstest
} // namespace
