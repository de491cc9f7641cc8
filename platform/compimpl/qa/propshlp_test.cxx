// The property set helper over a component, and the property array.

#include <gtest/gtest.h>

#include <thread>

#include <cppo/basemutex.hxx>
#include <cppo/compbase.hxx>
#include <cppo/implbase.hxx>
#include <cppo/propshlp.hxx>
#include <com/tav/quor/beans/PropertyAttribute.hxx>
#include <com/tav/quor/beans/PropertyVetoException.hxx>
#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>

namespace
{

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace beans = com::tav::quor::beans;
namespace PropertyAttribute = beans::PropertyAttribute;
using rtl::OUString;

// The handles follow neither the order in which the properties are given nor their order by name:
// sorted by name, the handles run 2, 1, 4, 3. Code that took a handle for an index would therefore
// fail.
enum Handle : sal_Int32
{
    NAME = 1,
    COUNT = 2,
    VERSION = 3,
    RATIO = 4
};

// The order of the bases matters, since they are built in the order of declaration. BaseMutex
// comes first because the component helper is given its mutex, and the component helper comes
// before the property helper, which is given the broadcast helper rBHelper.
class Settings : public cppo::BaseMutex,
                 public cppo::WeakComponentImplHelper<lang::XServiceInfo>,
                 public cppo::OPropertySetHelper
{
public:
    // The four properties cover the combinations that the tests need: Ratio has no attributes,
    // Name is bound, Count is bound and constrained, Version is read-only. The array is a member
    // and is built only after all bases, so they cannot use it in their constructors.
    Settings()
        : WeakComponentImplHelper(m_aMutex), OPropertySetHelper(rBHelper),
          m_aArray(orv::Sequence<beans::Property>{
              // Given unsorted on purpose.
              beans::Property(u"Ratio", RATIO, orv::typeOf<double>(), 0),
              beans::Property(u"Name", NAME, orv::typeOf<OUString>(), PropertyAttribute::BOUND),
              beans::Property(u"Count", COUNT, orv::typeOf<sal_Int32>(),
                              PropertyAttribute::BOUND | PropertyAttribute::CONSTRAINED),
              beans::Property(u"Version", VERSION, orv::typeOf<sal_Int32>(),
                              PropertyAttribute::READONLY),
          })
    {
    }

    // The component helper is asked first and supplies the identity. The property interfaces are
    // found in the second step, when the first answer is void.
    orv::Any queryInterface(const orv::Type& rType) override
    {
        orv::Any aRet = WeakComponentImplHelper::queryInterface(rType);
        return aRet.hasValue() ? aRet : OPropertySetHelper::queryInterface(rType);
    }
    // Both branches share the count of the component helper, so a reference to a property
    // interface keeps the whole object alive.
    void acquire() noexcept override { WeakComponentImplHelper::acquire(); }
    void release() noexcept override { WeakComponentImplHelper::release(); }
    // Called when the component is disposed. Passing the call on lets the property helper tell its
    // listeners and release them.
    void disposing() override { OPropertySetHelper::disposing(); }
    orv::Sequence<orv::Type> getTypes() override
    {
        // The property interfaces are put in front, and OffersTheThreePropertyInterfaces relies on
        // that order.
        return cppo::OTypeCollection(OPropertySetHelper::getTypes(),
                                     WeakComponentImplHelper::getTypes())
            .getTypes();
    }

    OUString getImplementationName() override { return u"test.Settings"; }
    bool supportsService(const OUString&) override { return false; }
    orv::Sequence<OUString> getSupportedServiceNames() override { return {}; }

    orv::Reference<beans::XPropertySetInfo> getPropertySetInfo() override
    {
        return createPropertySetInfo(getInfoHelper());
    }
    // Returns a member by reference, so the result is valid only as long as this object.
    cppo::IPropertyArrayHelper& getInfoHelper() override { return m_aArray; }

    // Checks and converts a new value before anything is stored. It fills in the old value as well
    // and returns whether the two differ. On false the set ends without a store or a notification;
    // a value of the wrong type is reported by an exception.
    bool convertFastPropertyValue(orv::Any& rConverted, orv::Any& rOld, sal_Int32 nHandle,
                                  const orv::Any& rValue) override
    {
        // Once false, the flag stays false, so one check at the end of a test covers all earlier
        // calls.
        m_bMutexHeldInHooks = m_bMutexHeldInHooks && heldByThisThreadOnly();
        // Read before the switch, because the comparison at the end and the change events need the
        // old value.
        getFastPropertyValue(rOld, nHandle);
        bool bOk = false;
        switch (nHandle)
        {
        case NAME:
            bOk = rValue.has<OUString>();
            if (bOk)
                rConverted <<= rValue.get<OUString>();
            break;
        case COUNT:
            // A string passed for Count leaves bOk false and ends in the exception below.
            bOk = rValue.has<sal_Int32>();
            if (bOk)
                rConverted <<= rValue.get<sal_Int32>();
            break;
        case RATIO:
            bOk = rValue.has<double>();
            if (bOk)
                rConverted <<= rValue.get<double>();
            break;
        // Version and unknown handles arrive here with bOk still false, so they are refused as
        // well.
        default:
            break;
        }
        if (!bOk)
            throw lang::IllegalArgumentException(u"wrong type", {}, 1);
        // With "next" already stored, setting "next" again returns false, and no listener hears of
        // it.
        return rConverted != rOld;
    }
    // Only stores. The value has already passed convertFastPropertyValue, so its type fits the
    // member and the results of the extractions need no check. Version has no case, since it has
    // no member to store into.
    void setFastPropertyValue_NoBroadcast(sal_Int32 nHandle, const orv::Any& rValue) override
    {
        m_bMutexHeldInHooks = m_bMutexHeldInHooks && heldByThisThreadOnly();
        switch (nHandle)
        {
        case NAME:
            rValue >>= m_aName;
            break;
        case COUNT:
            rValue >>= m_nCount;
            break;
        case RATIO:
            rValue >>= m_fRatio;
            break;
        default:
            break;
        }
    }
    // The single place where values are read, used for queries and for the old value in a
    // conversion. For an unknown handle rValue is left as it was.
    void getFastPropertyValue(orv::Any& rValue, sal_Int32 nHandle) const override
    {
        switch (nHandle)
        {
        case NAME:
            rValue <<= m_aName;
            break;
        case COUNT:
            rValue <<= m_nCount;
            break;
        case VERSION:
            // A constant without a member behind it, in keeping with the read-only attribute.
            rValue <<= sal_Int32(3);
            break;
        case RATIO:
            rValue <<= m_fRatio;
            break;
        default:
            break;
        }
    }
    using OPropertySetHelper::getFastPropertyValue;

    // Whether another thread could take the object's mutex right now.
    bool lockableFromElsewhere()
    {
        bool bGot = false;
        // The attempt has to come from another thread, because osl::Mutex lets the thread that
        // already holds it take it again. A direct try would succeed even inside a locked section.
        std::thread aThread(
            [&]
            {
                // When the attempt succeeds, the mutex is released at once and by the same thread,
                // so the check leaves nothing locked.
                bGot = m_aMutex.tryToAcquire();
                if (bGot)
                    m_aMutex.release();
            });
        // The join has to come before bGot is read and before it goes out of scope, since the
        // thread writes to it by reference.
        aThread.join();
        return bGot;
    }
    // Strictly, this tells that no other thread can take the mutex. As the tests call the object
    // from a single thread, the holder can then only be the caller.
    bool heldByThisThreadOnly() { return !lockableFromElsewhere(); }

    // The value members are public so that tests can read what was stored without going through
    // the property interfaces.
    OUString m_aName = u"initial";
    sal_Int32 m_nCount = 0;
    double m_fRatio = 0.5;
    // Starts as true and is combined with the result of each hook call, so it stays true only if
    // the mutex was held every time.
    bool m_bMutexHeldInHooks = true;

private:
    cppo::OPropertyArrayHelper m_aArray;
};

// A copy of one event as the listener saw it, together with the state of the mutex at that moment,
// to be examined after the call has returned.
struct Recorded
{
    OUString aName;
    sal_Int32 nHandle;
    orv::Any aOld, aNew;
    orv::XInterface* pSource; // not counted: the object holds its listeners
    // Measured from a second thread while the listener is running: true means that the object had
    // let go of its mutex before calling out.
    bool bMutexFree;
};

// One class serves all three listener interfaces. Single and batched changes go to m_aBound and
// veto questions to m_aVetoable, so a test can tell which way an event came.
class ChangeListener
    : public cppo::WeakImplHelper<beans::XPropertyChangeListener, beans::XVetoableChangeListener,
                                  beans::XPropertiesChangeListener>
{
public:
    explicit ChangeListener(Settings* pSettings, bool bVeto = false)
        : m_pSettings(pSettings), m_bVeto(bVeto)
    {
    }
    void propertyChange(const beans::PropertyChangeEvent& e) override { record(m_aBound, e); }
    void vetoableChange(const beans::PropertyChangeEvent& e) override
    {
        // Recorded before the veto is thrown, so that the refused change can still be examined.
        record(m_aVetoable, e);
        if (m_bVeto)
            throw beans::PropertyVetoException(u"vetoed", {});
    }
    void propertiesChange(const orv::Sequence<beans::PropertyChangeEvent>& rEvents) override
    {
        // The size of each batch is kept apart, because the events themselves are put in the same
        // list as single changes. One batch of two events gives one entry here and two in
        // m_aBound.
        m_aBatches.push_back(rEvents.getLength());
        for (const auto& e : rEvents)
            record(m_aBound, e);
    }
    // Counts calls and not objects: a listener registered twice is told twice.
    void disposing(const lang::EventObject&) override { ++m_nDisposing; }

    std::vector<Recorded> m_aBound, m_aVetoable;
    std::vector<sal_Int32> m_aBatches;
    int m_nDisposing = 0;

private:
    void record(std::vector<Recorded>& r, const beans::PropertyChangeEvent& e)
    {
        r.push_back({e.PropertyName, e.PropertyHandle, e.OldValue, e.NewValue, e.Source.get(),
                     m_pSettings->lockableFromElsewhere()});
    }
    // A plain pointer, because the settings object holds its listeners; a counted reference back
    // would form a cycle and keep both alive.
    Settings* m_pSettings;
    bool m_bVeto;
};

class PropertySetHelper : public ::testing::Test
{
protected:
    // m_pImpl is declared before m_xSet and so is set first, which the second initialiser needs.
    // The reference owns the object, and the pointer only gives access to its members.
    PropertySetHelper() : m_pImpl(new Settings), m_xSet(static_cast<beans::XPropertySet*>(m_pImpl))
    {
    }
    orv::Reference<beans::XMultiPropertySet> multi() { return {m_xSet, orv::QUERY}; }
    orv::Reference<beans::XFastPropertySet> fast() { return {m_xSet, orv::QUERY}; }
    // The fixture keeps a reference to every listener it makes, so the returned pointer stays
    // valid until the end of the test, even after the listener has been removed from the property
    // set.
    ChangeListener* listener(bool bVeto = false)
    {
        m_aListeners.emplace_back(new ChangeListener(m_pImpl, bVeto));
        // The cast down is valid because this method alone fills the list, and only with
        // ChangeListener objects.
        return static_cast<ChangeListener*>(
            static_cast<beans::XPropertyChangeListener*>(m_aListeners.back().get()));
    }

    Settings* m_pImpl;
    orv::Reference<beans::XPropertySet> m_xSet;
    std::vector<orv::Reference<beans::XPropertyChangeListener>> m_aListeners;
};

// Writes by name and by handle in turn and reads each value back another way, which shows that
// both routes reach the same member.
TEST_F(PropertySetHelper, GetsAndSetsByNameAndByHandle)
{
    EXPECT_EQ(OUString(u"initial"), m_xSet->getPropertyValue(u"Name").get<OUString>());
    EXPECT_EQ(3, m_xSet->getPropertyValue(u"Version").get<sal_Int32>());
    m_xSet->setPropertyValue(u"Name", orv::Any(OUString(u"by name")));
    EXPECT_EQ(OUString(u"by name"), m_pImpl->m_aName);
    fast()->setFastPropertyValue(COUNT, orv::Any(sal_Int32(42)));
    EXPECT_EQ(42, m_xSet->getPropertyValue(u"Count").get<sal_Int32>());
    EXPECT_EQ(42, fast()->getFastPropertyValue(COUNT).get<sal_Int32>());
    // Covers both sets above, each of which ran the conversion hook and the store hook.
    EXPECT_TRUE(m_pImpl->m_bMutexHeldInHooks)
        << "conversion and store run under the object's mutex";
}

// Each row wraps one call that must be refused. An unknown name or handle, a write to a read-only
// property and a value of the wrong type each have their own exception, whether the property is
// addressed by name or by handle.
TEST_F(PropertySetHelper, RefusalsTable)
{
    enum class Kind
    {
        Unknown,
        Veto,
        IllegalArgument
    };
    struct Case
    {
        const char* name;
        std::function<void()> call;
        Kind kind;
    };
    const Case aCases[] = {
        {"unknown name on set", [&] { m_xSet->setPropertyValue(u"Nope", orv::Any(sal_Int32(1))); },
         Kind::Unknown},
        {"unknown name on get", [&] { m_xSet->getPropertyValue(u"Nope"); }, Kind::Unknown},
        {"unknown handle on set", [&] { fast()->setFastPropertyValue(99, orv::Any(sal_Int32(1))); },
         Kind::Unknown},
        {"unknown handle on get", [&] { fast()->getFastPropertyValue(99); }, Kind::Unknown},
        {"listener on unknown name",
         [&] { m_xSet->addPropertyChangeListener(u"Nope", listener()); }, Kind::Unknown},
        {"read-only by name", [&] { m_xSet->setPropertyValue(u"Version", orv::Any(sal_Int32(4))); },
         Kind::Veto},
        {"read-only by handle",
         [&] { fast()->setFastPropertyValue(VERSION, orv::Any(sal_Int32(4))); }, Kind::Veto},
        {"wrong type", [&] { m_xSet->setPropertyValue(u"Count", orv::Any(OUString(u"x"))); },
         Kind::IllegalArgument},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.name);
        // The exception type is fixed at compile time in EXPECT_THROW, so the kind in the table
        // has to be turned into one of three separate checks.
        switch (c.kind)
        {
        case Kind::Unknown:
            EXPECT_THROW(c.call(), beans::UnknownPropertyException);
            break;
        case Kind::Veto:
            EXPECT_THROW(c.call(), beans::PropertyVetoException);
            break;
        case Kind::IllegalArgument:
            EXPECT_THROW(c.call(), lang::IllegalArgumentException);
            break;
        }
    }
    // The row "wrong type" aims at Count, so the 0 shows that the refused value was not stored.
    EXPECT_EQ(0, m_pImpl->m_nCount);
}

// Compares a listener registered for one name with one registered for all properties, and counts
// their events after each set: both hear the change of Name, and only the second hears Count.
TEST_F(PropertySetHelper, BoundChangeNotifiesAfterwardsWithOldAndNewValues)
{
    ChangeListener* pByName = listener();
    ChangeListener* pAll = listener();
    m_xSet->addPropertyChangeListener(u"Name", pByName);
    m_xSet->addPropertyChangeListener(OUString(), pAll);

    m_xSet->setPropertyValue(u"Name", orv::Any(OUString(u"next")));
    for (ChangeListener* p : {pByName, pAll})
    {
        // An ASSERT, because the first element is used right after it.
        ASSERT_EQ(1u, p->m_aBound.size());
        const Recorded& r = p->m_aBound[0];
        EXPECT_EQ(u"Name", r.aName);
        EXPECT_EQ(NAME, r.nHandle);
        EXPECT_EQ(OUString(u"initial"), r.aOld.get<OUString>());
        EXPECT_EQ(OUString(u"next"), r.aNew.get<OUString>());
        // Both sides are compared by identity, since the source in the event may be a pointer to a
        // different interface of the same object.
        EXPECT_EQ(orv::Reference<orv::XInterface>(m_xSet, orv::QUERY).get(), r.pSource);
        EXPECT_TRUE(r.bMutexFree) << "listeners are called outside the object's mutex";
    }
    EXPECT_EQ(OUString(u"next"), m_pImpl->m_aName)
        << "the value is stored before the bound listeners hear";

    // Setting the same value again changes nothing and tells nobody; neither does an unbound one.
    m_xSet->setPropertyValue(u"Name", orv::Any(OUString(u"next")));
    // Ratio really changes here, but it does not carry the BOUND attribute, so both lists stay at
    // one event.
    m_xSet->setPropertyValue(u"Ratio", orv::Any(2.0));
    EXPECT_EQ(1u, pByName->m_aBound.size());
    EXPECT_EQ(1u, pAll->m_aBound.size());

    // The per-name listener hears only its own property.
    m_xSet->setPropertyValue(u"Count", orv::Any(sal_Int32(5)));
    EXPECT_EQ(1u, pByName->m_aBound.size());
    EXPECT_EQ(2u, pAll->m_aBound.size());

    // Removal names the same key as the registration. The following change of Count leaves the
    // list at two events.
    m_xSet->removePropertyChangeListener(OUString(), pAll);
    m_xSet->setPropertyValue(u"Count", orv::Any(sal_Int32(6)));
    EXPECT_EQ(2u, pAll->m_aBound.size());
}

// Vetoable listeners are asked before the value is stored. A veto therefore leaves Count at 0,
// reaches the caller as an exception and keeps the bound listener from hearing anything.
TEST_F(PropertySetHelper, VetoLeavesTheValueUnchanged)
{
    ChangeListener* pVeto = listener(true);
    ChangeListener* pBound = listener();
    m_xSet->addVetoableChangeListener(u"Count", pVeto);
    m_xSet->addPropertyChangeListener(u"Count", pBound);
    EXPECT_THROW(m_xSet->setPropertyValue(u"Count", orv::Any(sal_Int32(9))),
                 beans::PropertyVetoException);
    EXPECT_EQ(0, m_pImpl->m_nCount);
    ASSERT_EQ(1u, pVeto->m_aVetoable.size());
    EXPECT_EQ(0, pVeto->m_aVetoable[0].aOld.get<sal_Int32>());
    // The event carries the proposed value 9, although it was never stored.
    EXPECT_EQ(9, pVeto->m_aVetoable[0].aNew.get<sal_Int32>());
    EXPECT_TRUE(pBound->m_aBound.empty());

    // Vetoable listeners are asked for constrained properties only.
    m_xSet->addVetoableChangeListener(u"Name", pVeto);
    // Name is bound but not constrained, so the vetoing listener is not asked, its list stays at
    // one entry and the value goes through.
    m_xSet->setPropertyValue(u"Name", orv::Any(OUString(u"free")));
    EXPECT_EQ(1u, pVeto->m_aVetoable.size());

    m_xSet->removeVetoableChangeListener(u"Count", pVeto);
    // The same value that was refused before now passes, and the bound listener gets its first
    // event.
    m_xSet->setPropertyValue(u"Count", orv::Any(sal_Int32(9)));
    EXPECT_EQ(9, m_pImpl->m_nCount);
    EXPECT_EQ(1u, pBound->m_aBound.size());
}

// Several properties set in one call give one notification. Unknown names are passed over together
// with their values, but lists of different lengths and a write to a read-only property are
// refused.
TEST_F(PropertySetHelper, MultiPropertySetSkipsUnknownNamesAndNotifiesOnce)
{
    ChangeListener* pBatch = listener();
    multi()->addPropertiesChangeListener({}, pBatch);
    multi()->setPropertyValues(
        {u"Name", u"Nope", u"Count"},
        {orv::Any(OUString(u"both")), orv::Any(sal_Int32(1)), orv::Any(sal_Int32(7))});
    EXPECT_EQ(OUString(u"both"), m_pImpl->m_aName);
    EXPECT_EQ(7, m_pImpl->m_nCount);
    // One element with the value 2: a single call that carried two events. The skipped name adds
    // none.
    EXPECT_EQ(std::vector<sal_Int32>{2}, pBatch->m_aBatches) << "one batch with both bound changes";

    // The results stand in the order of the names asked for, so the unknown name has to leave a
    // void value in its place; otherwise the value of Name would move from index 2 to 1.
    const orv::Sequence<orv::Any> aValues =
        multi()->getPropertyValues({u"Count", u"Nope", u"Name"});
    ASSERT_EQ(3, aValues.getLength());
    EXPECT_EQ(7, aValues[0].get<sal_Int32>());
    EXPECT_FALSE(aValues[1].hasValue());
    EXPECT_EQ(OUString(u"both"), aValues[2].get<OUString>());

    // One name and no value: names and values are matched by position, so their numbers must be
    // equal.
    EXPECT_THROW(multi()->setPropertyValues({u"Name"}, {}), lang::IllegalArgumentException);
    EXPECT_THROW(multi()->setPropertyValues({u"Version"}, {orv::Any(sal_Int32(1))}),
                 beans::PropertyVetoException);

    multi()->removePropertiesChangeListener(pBatch);
    multi()->setPropertyValues({u"Count"}, {orv::Any(sal_Int32(8))});
    EXPECT_EQ(1u, pBatch->m_aBatches.size());

    // This listener is never registered. The call sends it the current values directly, and of the
    // two names only Count, now 8, gives an event.
    ChangeListener* pAsked = listener();
    multi()->firePropertiesChangeEvent({u"Count", u"Nope"}, pAsked);
    ASSERT_EQ(1u, pAsked->m_aBound.size());
    EXPECT_EQ(8, pAsked->m_aBound[0].aNew.get<sal_Int32>());
}

TEST_F(PropertySetHelper, OffersTheThreePropertyInterfaces)
{
    const orv::Type aPropertyTypes[] = {orv::typeOf<beans::XPropertySet>(),
                                        orv::typeOf<beans::XMultiPropertySet>(),
                                        orv::typeOf<beans::XFastPropertySet>()};
    for (const orv::Type& rType : aPropertyTypes)
        EXPECT_TRUE(m_xSet->queryInterface(rType).hasValue()) << rType.getTypeName();
    const orv::Sequence<orv::Type> aTypes =
        orv::Reference<lang::XTypeProvider>(m_xSet, orv::QUERY)->getTypes();
    // Three property interfaces come first and four types from the component helper follow, with
    // the declared XServiceInfo at index 3.
    ASSERT_EQ(7, aTypes.getLength());
    EXPECT_EQ(std::vector<orv::Type>(std::begin(aPropertyTypes), std::end(aPropertyTypes)),
              std::vector<orv::Type>(aTypes.begin(), aTypes.begin() + 3));
    EXPECT_EQ(orv::typeOf<lang::XServiceInfo>(), aTypes[3]);
}

// The properties were given as Ratio, Name, Count, Version and must come back in order of name.
// Lookup respects case: "ratio" is not found although "Ratio" exists.
TEST_F(PropertySetHelper, InfoListsThePropertiesSortedByName)
{
    orv::Reference<beans::XPropertySetInfo> xInfo = m_xSet->getPropertySetInfo();
    const orv::Sequence<beans::Property> aProps = xInfo->getProperties();
    std::vector<OUString> aNames;
    for (const beans::Property& r : aProps)
        aNames.push_back(r.Name);
    EXPECT_EQ((std::vector<OUString>{u"Count", u"Name", u"Ratio", u"Version"}), aNames);
    EXPECT_TRUE(xInfo->hasPropertyByName(u"Ratio"));
    EXPECT_FALSE(xInfo->hasPropertyByName(u"ratio"));
    const beans::Property aCount = xInfo->getPropertyByName(u"Count");
    // Sorting moves Count to the front but leaves its handle as it was given.
    EXPECT_EQ(COUNT, aCount.Handle);
    EXPECT_EQ(orv::typeOf<sal_Int32>(), aCount.Type);
    EXPECT_THROW(xInfo->getPropertyByName(u"Nope"), beans::UnknownPropertyException);
}

// Disposing the component reaches the property listeners by way of Settings::disposing. The
// listener is registered under two keys and is therefore told twice.
TEST_F(PropertySetHelper, DisposeLetsThePropertyListenersGo)
{
    ChangeListener* pListener = listener();
    m_xSet->addPropertyChangeListener(u"Name", pListener);
    m_xSet->addPropertyChangeListener(OUString(), pListener);
    orv::Reference<lang::XComponent>(m_xSet, orv::QUERY)->dispose();
    EXPECT_EQ(2, pListener->m_nDisposing);
    m_xSet->addPropertyChangeListener(u"Name", pListener);
    // Setting a value still works after the disposal; it just has no listener left to notify.
    m_xSet->setPropertyValue(u"Name", orv::Any(OUString(u"after")));
    EXPECT_TRUE(pListener->m_aBound.empty()) << "additions after dispose are ignored";
}

// Names and handles are given in descending order, so the results show both the sorting and that
// each handle stays with its name. Lookups by index, name and handle are checked in turn.
TEST(OPropertyArrayHelper, LooksUpByNameAndHandle)
{
    cppo::OPropertyArrayHelper aArray(orv::Sequence<beans::Property>{
        beans::Property(u"B", 20, orv::typeOf<bool>(), PropertyAttribute::READONLY),
        beans::Property(u"A", 10, orv::typeOf<sal_Int16>(), PropertyAttribute::MAYBEVOID),
    });
    EXPECT_EQ(2, aArray.getCount());
    EXPECT_EQ(u"A", aArray.getProperties()[0].Name);
    EXPECT_EQ(20, aArray.getHandleByName(u"B"));
    // An unknown name gives -1 here, whereas getPropertyByName throws for the same name at the end
    // of the test.
    EXPECT_EQ(-1, aArray.getHandleByName(u"C"));
    OUString aName;
    sal_Int16 nAttributes = 0;
    EXPECT_TRUE(aArray.fillPropertyMembersByHandle(&aName, &nAttributes, 20));
    EXPECT_EQ(u"B", aName);
    EXPECT_EQ(PropertyAttribute::READONLY, nAttributes);
    // For an unknown handle the result is false, so the output variables should be used only after
    // true.
    EXPECT_FALSE(aArray.fillPropertyMembersByHandle(&aName, &nAttributes, 30));
    sal_Int32 aHandles[3];
    // The result counts the names that were found, 2 of 3, and not the entries written. All three
    // are filled by position, with -1 for "C", so the array needs room for every name asked for.
    EXPECT_EQ(2, aArray.fillHandles(aHandles, {u"B", u"C", u"A"}));
    EXPECT_EQ((std::vector<sal_Int32>{20, -1, 10}), std::vector<sal_Int32>(aHandles, aHandles + 3));
    EXPECT_THROW(aArray.getPropertyByName(u"C"), beans::UnknownPropertyException);
}

// Both the name and the handle serve as keys for lookup, so each has to be unique on its own; the
// constructor refuses either kind of duplicate.
TEST(OPropertyArrayHelper, RefusesDuplicates)
{
    const orv::Sequence<beans::Property> aSameName{
        beans::Property(u"A", 1, orv::typeOf<bool>(), 0),
        beans::Property(u"A", 2, orv::typeOf<bool>(), 0)};
    const orv::Sequence<beans::Property> aSameHandle{
        beans::Property(u"A", 1, orv::typeOf<bool>(), 0),
        beans::Property(u"B", 1, orv::typeOf<bool>(), 0)};
    // The braces matter: with round brackets the statement would declare a new variable called
    // aSameName and would not pass the sequence to the constructor.
    EXPECT_THROW(cppo::OPropertyArrayHelper{aSameName}, lang::IllegalArgumentException);
    EXPECT_THROW(cppo::OPropertyArrayHelper{aSameHandle}, lang::IllegalArgumentException);
}

} // namespace
