// A report control and the control model of its drawing object kept in step: the name tables,
// the first copy either way, changes forwarded under the other side's names, the font as a
// whole, no echo, and the control object's own forwarding of colour and name.
#include "fixedtext.hxx"

#include <propertymediator.hxx>
#include <rptobject.hxx>

#include <com/tav/quor/awt/FontDescriptor.hxx>
#include <com/tav/quor/beans/Property.hxx>
#include <com/tav/quor/beans/PropertyAttribute.hxx>
#include <com/tav/quor/beans/PropertyChangeEvent.hxx>
#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/report/XFixedText.hxx>
#include <cppo/implbase.hxx>
#include <rtl/ref.hxx>

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace orv = com::tav::quor::orv;
namespace awt = com::tav::quor::awt;
namespace beans = com::tav::quor::beans;
namespace lang = com::tav::quor::lang;
namespace report = com::tav::quor::report;
using rtl::OUString;

namespace
{
// A control model: named values that tell their listeners of every change.
class FakeControlModel : public cppo::WeakImplHelper<beans::XPropertySet, beans::XPropertySetInfo>
{
public:
    // The names passed in are the only ones this model will ever have: setting any other name
    // throws instead of adding it.
    explicit FakeControlModel(std::map<OUString, orv::Any> aValues) : m_aValues(std::move(aValues))
    {
    }

    // The model describes itself, so the property information is read from the same map as the
    // values and cannot drift from it.
    orv::Reference<beans::XPropertySetInfo> getPropertySetInfo() override { return this; }
    void setPropertyValue(const OUString& rName, const orv::Any& rValue) override
    {
        auto it = m_aValues.find(rName);
        if (it == m_aValues.end())
            throw beans::UnknownPropertyException(rName, static_cast<cppo::OWeakObject*>(this));
        // Counted before anyone is told and without comparing values, so a redundant set or an
        // echo shows up in sets().
        ++m_aSets[rName];
        const orv::Any aOld = it->second;
        // Stored before the listeners run, so one that reads the property during the notice gets
        // the new value.
        it->second = rValue;
        beans::PropertyChangeEvent aEvent;
        aEvent.Source = static_cast<cppo::OWeakObject*>(this);
        aEvent.PropertyName = rName;
        aEvent.OldValue = aOld;
        aEvent.NewValue = rValue;
        // Iterates over a copy, because a listener may add or remove registrations while it is
        // called, which could invalidate iterators into the member. The copied references also
        // keep the listeners alive for the loop.
        const auto aListeners = m_aListeners;
        for (const auto& x : aListeners)
            x->propertyChange(aEvent);
    }
    orv::Any getPropertyValue(const OUString& rName) override
    {
        auto it = m_aValues.find(rName);
        if (it == m_aValues.end())
            throw beans::UnknownPropertyException(rName, static_cast<cppo::OWeakObject*>(this));
        return it->second;
    }
    void addPropertyChangeListener(const OUString&,
                                   const orv::Reference<beans::XPropertyChangeListener>& x) override
    {
        // The property name is ignored: a listener hears of every property, and one added twice is
        // called twice.
        m_aListeners.push_back(x);
    }
    void
    removePropertyChangeListener(const OUString&,
                                 const orv::Reference<beans::XPropertyChangeListener>& x) override
    {
        // Takes out a single registration, the first match; a listener that is not registered is
        // ignored.
        auto it = std::find(m_aListeners.begin(), m_aListeners.end(), x);
        if (it != m_aListeners.end())
            m_aListeners.erase(it);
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
        // Sized from the map beforehand, so the index in the loop stays in range. The reported
        // type is that of the value currently stored.
        orv::Sequence<beans::Property> aProps(sal_Int32(m_aValues.size()));
        sal_Int32 i = 0;
        for (const auto& [rName, rValue] : m_aValues)
            aProps.getArray()[i++] = beans::Property(rName, -1, rValue.getValueType(),
                                                     beans::PropertyAttribute::MAYBEVOID);
        return aProps;
    }
    beans::Property getPropertyByName(const OUString& rName) override
    {
        // Reading the value first gives an unknown name the same exception as getPropertyValue().
        const orv::Any aValue = getPropertyValue(rName);
        return beans::Property(rName, -1, aValue.getValueType(),
                               beans::PropertyAttribute::MAYBEVOID);
    }
    bool hasPropertyByName(const OUString& rName) override { return m_aValues.count(rName) > 0; }

    // An unknown name throws from at(). A value of another type leaves the result at T{}, so a
    // wrongly typed colour would read as 0 rather than fail by itself.
    template <class T> T get(const char16_t* pName)
    {
        T aValue{};
        m_aValues.at(pName) >>= aValue;
        return aValue;
    }
    // Zero for a name never set, as operator[] creates the entry; that is why this method is not
    // const.
    int sets(const char16_t* pName) { return m_aSets[pName]; }
    // Counts registrations, not distinct listeners.
    std::size_t listeners() const { return m_aListeners.size(); }

private:
    // The keys stay fixed after construction; only the values change.
    std::map<OUString, orv::Any> m_aValues;
    // Sets made directly by a test count as well as those made by a mediator, so tests compare
    // against a number taken beforehand.
    std::map<OUString, int> m_aSets;
    // Counted references: a registered listener stays alive until it is removed or the model goes.
    std::vector<orv::Reference<beans::XPropertyChangeListener>> m_aListeners;
};

// A fixed text's control model as far as the tests read it.
rtl::Reference<FakeControlModel> fixedTextModel()
{
    // Each starting value also fixes the type getProperties() reports for it, so the integer
    // widths matter. There is deliberately no CharWeight entry: the font test relies on the model
    // having only the whole FontDescriptor.
    return new FakeControlModel({
        {u"TextColor", orv::Any(sal_Int32(0))},
        {u"BackgroundColor", orv::Any(sal_Int32(0))},
        {u"TextLineColor", orv::Any(sal_Int32(0))},
        {u"FontRelief", orv::Any(sal_Int16(0))},
        {u"FontHeight", orv::Any(float(0))},
        {u"FontStrikeout", orv::Any(sal_Int16(0))},
        {u"FontEmphasisMark", orv::Any(sal_Int16(0))},
        {u"Border", orv::Any(sal_Int16(0))},
        {u"BorderColor", orv::Any(sal_Int32(0))},
        {u"Align", orv::Any(sal_Int16(0))},
        {u"FontDescriptor", orv::Any(awt::FontDescriptor())},
        {u"Name", orv::Any(OUString(u"model"))},
        {u"Label", orv::Any(OUString())},
        {u"MultiLine", orv::Any(false)},
    });
}

orv::Reference<beans::XPropertySet> props(const rtl::Reference<FakeControlModel>& x)
{
    return x.get();
}

// Exposes the object's mediator.
class TestControl : public rptui::OOrvObject
{
public:
    using OOrvObject::OOrvObject;
    // Returns the member itself, not a copy, so a test sees a mediator that CreateMediator() makes
    // later.
    rtl::Reference<rptui::OPropertyMediator>& mediator() { return m_xMediator; }
};

// Gives each test a new text and a new control model, not yet connected. The tests make their own
// mediators, since the values present at that moment and the direction of the first copy are what
// they check.
class PropertyMediatorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pText = new reportdesign::OFixedText(orv::Reference<orv::XComponentContext>());
        // This reference owns the text; m_pText only borrows it.
        m_xText = m_pText;
        m_xTextProps.set(m_xText, orv::QUERY_THROW);
        m_xModel = fixedTextModel();
    }
    void TearDown() override
    {
        // Runs after a failed ASSERT too, so the text is disposed of however the test ended.
        orv::Reference<lang::XComponent>(m_xText, orv::QUERY_THROW)->dispose();
    }

    // Gives 0 when the value is void or does not fit, so a check is only telling with a colour
    // other than 0.
    sal_Int32 textLong(const char16_t* pName)
    {
        sal_Int32 n = 0;
        m_xTextProps->getPropertyValue(pName) >>= n;
        return n;
    }

    reportdesign::OFixedText* m_pText = nullptr;
    orv::Reference<report::XFixedText> m_xText;
    orv::Reference<beans::XPropertySet> m_xTextProps;
    rtl::Reference<FakeControlModel> m_xModel;
};

} // namespace

TEST(PropertyNameMap, TablesByObjectKind)
{
    using Map = rptui::TPropertyNamePair;
    // Compares whole maps, so an extra entry fails as well as a missing one. Keys are the report
    // component's names, values the control model's.
    EXPECT_EQ((Map{{u"ControlBackground", u"BackgroundColor"},
                   {u"ControlBorder", u"Border"},
                   {u"ControlBorderColor", u"BorderColor"}}),
              rptui::getPropertyNameMap(14));
    EXPECT_EQ((Map{{u"FillColor", u"ControlBackground"}, {u"ParaAdjust", u"Align"}}),
              rptui::getPropertyNameMap(33));
    // Bound by reference, because the check for one shared table compares addresses.
    const Map& rText = rptui::getPropertyNameMap(37);
    EXPECT_EQ(10u, rText.size());
    EXPECT_EQ(OUString(u"TextColor"), rText.at(u"CharColor"));
    EXPECT_EQ(OUString(u"FontEmphasisMark"), rText.at(u"ControlTextEmphasis"));
    EXPECT_EQ(&rText, &rptui::getPropertyNameMap(39)) << "one shared table";
    // A kind without a table gets an empty map, not an exception.
    EXPECT_TRUE(rptui::getPropertyNameMap(40).empty());
    EXPECT_TRUE(rptui::getPropertyNameMap(0).empty());
}

TEST_F(PropertyMediatorTest, FirstCopyGoesFromTheComponentOrBack)
{
    // Set before any mediator exists, so only the first copy can bring these values across.
    m_xTextProps->setPropertyValue(u"CharColor", orv::Any(sal_Int32(0xFF0000)));
    m_xTextProps->setPropertyValue(u"ControlBackground", orv::Any(sal_Int32(0x00FF00)));
    m_xText->setLabel(u"Total");
    {
        rtl::Reference<rptui::OPropertyMediator> xMediator(new rptui::OPropertyMediator(
            m_xTextProps, props(m_xModel), rptui::getPropertyNameMap(37), false));
        EXPECT_EQ(0xFF0000, m_xModel->get<sal_Int32>(u"TextColor"));
        EXPECT_EQ(0x00FF00, m_xModel->get<sal_Int32>(u"BackgroundColor"));
        EXPECT_EQ(OUString(u"Total"), m_xModel->get<OUString>(u"Label")) << "same name copied";
        // Without this the first mediator would still hear the text and pass the reversed copy
        // below on to m_xModel.
        xMediator->stopListening();
    }

    // reversed: the control model's values go into the component
    auto xModel = fixedTextModel();
    xModel->setPropertyValue(u"TextColor", orv::Any(sal_Int32(0x123456)));
    xModel->setPropertyValue(u"Label", orv::Any(OUString(u"From the control")));
    rtl::Reference<rptui::OPropertyMediator> xReverse(new rptui::OPropertyMediator(
        m_xTextProps, props(xModel), rptui::getPropertyNameMap(37), true));
    // The text still held 0xFF0000 from above, so this shows the reversed copy overwriting a value
    // under the mapped name.
    EXPECT_EQ(0x123456, textLong(u"CharColor"));
    EXPECT_EQ(OUString(u"From the control"), m_xText->getLabel());
    xReverse->stopListening();
}

TEST_F(PropertyMediatorTest, ChangesTravelUnderTheOtherSidesNamesWithoutEcho)
{
    rtl::Reference<rptui::OPropertyMediator> xMediator(new rptui::OPropertyMediator(
        m_xTextProps, props(m_xModel), rptui::getPropertyNameMap(37), false));
    // Taken after construction, because the first copy may already have set the colour.
    const int nColourSets = m_xModel->sets(u"TextColor");

    // by the map's key
    m_xTextProps->setPropertyValue(u"CharColor", orv::Any(sal_Int32(0x0000FF)));
    EXPECT_EQ(0x0000FF, m_xModel->get<sal_Int32>(u"TextColor"));
    // the model's notice of that change came back and was not forwarded again
    EXPECT_EQ(nColourSets + 1, m_xModel->sets(u"TextColor"));

    // by the map's value, from the control model to the component
    m_xModel->setPropertyValue(u"TextColor", orv::Any(sal_Int32(0x00AA00)));
    // The table is keyed by the component's names, so this direction has to find CharColor from
    // the value TextColor.
    EXPECT_EQ(0x00AA00, textLong(u"CharColor"));

    // by the same name
    m_xModel->setPropertyValue(u"Label", orv::Any(OUString(u"Sum")));
    EXPECT_EQ(OUString(u"Sum"), m_xText->getLabel());

    // a font part the control model does not have: the component's whole font
    m_xTextProps->setPropertyValue(u"CharWeight", orv::Any(float(150)));
    awt::FontDescriptor aFont;
    // The component builds its descriptor from the parts: the 150 set as CharWeight has to appear
    // as Weight here before it can be expected in the model.
    m_xTextProps->getPropertyValue(u"FontDescriptor") >>= aFont;
    EXPECT_EQ(float(150), aFont.Weight);
    EXPECT_EQ(float(150), m_xModel->get<awt::FontDescriptor>(u"FontDescriptor").Weight);

    // a component whose end comes first ends the mediator's listening on the other side too
    EXPECT_EQ(1u, m_xModel->listeners());
    // Called by hand with the component as source. The text itself lives on, so the last check can
    // show that its label stays "Sum" when the model's changes to "after".
    xMediator->disposing(lang::EventObject(m_xTextProps));
    EXPECT_EQ(0u, m_xModel->listeners());
    m_xModel->setPropertyValue(u"Label", orv::Any(OUString(u"after")));
    EXPECT_EQ(OUString(u"Sum"), m_xText->getLabel());
}

TEST(PropertyMediator, AChangeThatComesBackIsNotForwardedAgain)
{
    // two sets that announce every set, equal values included: only the in-change flag stops
    // the change from going back and forth
    rtl::Reference<FakeControlModel> xA(
        new FakeControlModel({{u"CharColor", orv::Any(sal_Int32(0))}}));
    rtl::Reference<FakeControlModel> xB(
        new FakeControlModel({{u"TextColor", orv::Any(sal_Int32(0))}}));
    rtl::Reference<rptui::OPropertyMediator> xMediator(
        new rptui::OPropertyMediator(props(xA), props(xB), {{u"CharColor", u"TextColor"}}, false));
    // The baseline leaves out any set made by the first copy.
    const int nBefore = xB->sets(u"TextColor");
    xA->setPropertyValue(u"CharColor", orv::Any(sal_Int32(7)));
    EXPECT_EQ(7, xB->get<sal_Int32>(u"TextColor"));
    EXPECT_EQ(nBefore + 1, xB->sets(u"TextColor"));
    // The one set is the test's own. Had B's notice of 7 been forwarded, A would have been set a
    // second time.
    EXPECT_EQ(1, xA->sets(u"CharColor"));
    xMediator->stopListening();
}

TEST_F(PropertyMediatorTest, TheControlObjectMakesItsMediatorOnceAndForwardsColourAndName)
{
    // without a control model there is no mediator, but the object listens
    {
        TestControl aBare(m_xText, u"com.tav.quor.form.component.FixedText", 37);
        aBare.CreateMediator(false);
        EXPECT_FALSE(aBare.mediator().is());
        EXPECT_TRUE(aBare.isListening());
        // The text outlives this object, so listening ends before the object leaves its scope.
        aBare.OObjectBase::EndListening(true);
    }

    TestControl aControl(m_xText, u"com.tav.quor.form.component.FixedText", 37);
    // The model has to be in place before CreateMediator(), which makes no mediator without one,
    // as the block above shows.
    aControl.SetOrvControlModel(m_xModel.get());
    m_xText->setLabel(u"Region");
    aControl.CreateMediator(false);
    ASSERT_TRUE(aControl.mediator().is());
    EXPECT_TRUE(aControl.isListening());
    EXPECT_EQ(OUString(u"Region"), m_xModel->get<OUString>(u"Label"));
    // Holding a reference keeps the first mediator alive, so a replacement could not reuse its
    // address and pass as the same object.
    const rtl::Reference<rptui::OPropertyMediator> xFirst = aControl.mediator();
    // Asks for the opposite direction, yet the existing mediator stays.
    aControl.CreateMediator(true);
    EXPECT_EQ(xFirst, aControl.mediator()) << "the first call decides";

    // the colour reaches the control model even while the mediator does not listen
    aControl.mediator()->stopListening();
    // With the mediator silent, the only way left for this colour is the control object's own
    // listening.
    m_xTextProps->setPropertyValue(u"CharColor", orv::Any(sal_Int32(0xABCDEF)));
    EXPECT_EQ(0xABCDEF, m_xModel->get<sal_Int32>(u"TextColor"));
    aControl.mediator()->startListening();

    // a new name goes to the control model; the object listens again afterwards
    m_xText->setName(u"RegionText");
    EXPECT_EQ(OUString(u"RegionText"), m_xModel->get<OUString>(u"Name"));
    EXPECT_TRUE(aControl.isListening());
    // Taken after the first renaming, so only the second, to an equal name, is measured.
    const int nNameSets = m_xModel->sets(u"Name");
    m_xText->setName(u"RegionText");
    EXPECT_EQ(nNameSets, m_xModel->sets(u"Name")) << "renaming to the same name";

    // the control model is what the object shows
    TestControl* pControl = &aControl;
    EXPECT_EQ(m_xModel.get(), pControl->GetOrvControlModel().get());
    // Both listeners are ended, the mediator's and the object's own, before aControl is destroyed;
    // the fixture disposes of the text only later.
    aControl.mediator()->stopListening();
    aControl.OObjectBase::EndListening(true);
}

TEST_F(PropertyMediatorTest, AControlObjectCopyHasNoControlModel)
{
    TestControl aControl(m_xText, u"com.tav.quor.form.component.FixedText", 37);
    aControl.SetOrvControlModel(m_xModel.get());
    // The caller owns what Clone() returns, hence the unique_ptr.
    std::unique_ptr<QdrObject> pCopy(aControl.Clone());
    auto* pCopied = dynamic_cast<rptui::OOrvObject*>(pCopy.get());
    ASSERT_NE(nullptr, pCopied);
    EXPECT_FALSE(pCopied->GetOrvControlModel().is()) << "two controls never share a model";
    // The identifier is carried over, unlike the model.
    EXPECT_EQ(37, pCopied->GetObjIdentifier());
}
