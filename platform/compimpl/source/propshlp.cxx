// The property array and property set helpers: lookups, the set's info, and values set and told to
// listeners.
#include <cppo/propshlp.hxx>

#include <algorithm>
#include <memory>

#include <cppo/implbase.hxx>
#include <com/tav/quor/beans/PropertyAttribute.hxx>
#include <com/tav/quor/beans/PropertyVetoException.hxx>
#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>

namespace cppo
{

namespace PropertyAttribute = beans::PropertyAttribute;

namespace
{

// Lets a component offer its properties by name or by handle and tells listeners about changes.
// OPropertyArrayHelper keeps the descriptions sorted in the order defined here, with a second
// index by handle; names are turned into handles there, and values are then read or written by
// handle. The setters all lead to setFastPropertyValues, which calls fire before the change for
// vetoes and again after it for notices. Values and listener containers share the mutex of
// m_rBHelper, which the code here does not hold while it calls listeners.
bool lessByName(const beans::Property& a, const beans::Property& b)
{
    return a.Name.compareTo(b.Name) < 0;
}

[[noreturn]] void throwUnknown(const rtl::OUString& rName,
                               const orv::Reference<orv::XInterface>& xContext)
{
    throw beans::UnknownPropertyException(rName, xContext);
}

[[noreturn]] void throwUnknownHandle(sal_Int32 nHandle,
                                     const orv::Reference<orv::XInterface>& xContext)
{
    throw beans::UnknownPropertyException(
        rtl::OUString(u"unknown property handle ") + rtl::OUString::number(nHandle), xContext);
}

[[noreturn]] void throwReadOnly(const rtl::OUString& rName,
                                const orv::Reference<orv::XInterface>& xContext)
{
    throw beans::PropertyVetoException(rtl::OUString(u"property is read-only: ") + rName, xContext);
}

/** The info object createPropertySetInfo hands out: a copy of the properties, sorted by name. */
class OPropertySetInfo : public WeakImplHelper<beans::XPropertySetInfo>
{
public:
    // rProps must already be sorted by name, because find uses a binary search and nothing in this
    // class sorts. OPropertyArrayHelper::getProperties delivers that order; another
    // IPropertyArrayHelper has to do the same.
    explicit OPropertySetInfo(const orv::Sequence<beans::Property>& rProps) : m_aProps(rProps) {}

    orv::Sequence<beans::Property> getProperties() override { return m_aProps; }

    beans::Property getPropertyByName(const rtl::OUString& rName) override
    {
        const beans::Property* p = find(rName);
        if (!p)
            throwUnknown(rName, orv::Reference<orv::XInterface>(*this));
        return *p;
    }

    bool hasPropertyByName(const rtl::OUString& rName) override { return find(rName) != nullptr; }

private:
    const beans::Property* find(const rtl::OUString& rName) const
    {
        beans::Property aKey;
        aKey.Name = rName;
        const beans::Property* pEnd = m_aProps.end();
        const beans::Property* p = std::lower_bound(m_aProps.begin(), pEnd, aKey, lessByName);
        // The search stops at the first name not less than rName, which may be a different one or
        // the end. Among "Alpha" and "Gamma", a search for "Beta" lands on "Gamma", and this
        // comparison turns that into null.
        return (p != pEnd && p->Name == rName) ? p : nullptr;
    }

    const orv::Sequence<beans::Property> m_aProps;
};

} // namespace

IPropertyArrayHelper::~IPropertyArrayHelper() = default;

// The unnamed bool has no effect: the properties are sorted whatever the caller passes. pProps
// must point to at least nElements entries, which are copied.
OPropertyArrayHelper::OPropertyArrayHelper(const beans::Property* pProps, sal_Int32 nElements, bool)
    : m_aProps(pProps, pProps + nElements)
{
    init();
}

OPropertyArrayHelper::OPropertyArrayHelper(const orv::Sequence<beans::Property>& rProps, bool)
    : m_aProps(rProps.begin(), rProps.end())
{
    init();
}

void OPropertyArrayHelper::init()
{
    // Sorting puts equal names next to each other, so comparing neighbours is enough to find a
    // duplicate. A list with fewer than two entries skips the check.
    std::stable_sort(m_aProps.begin(), m_aProps.end(), lessByName);
    for (std::size_t i = 1; i < m_aProps.size(); ++i)
        if (m_aProps[i].Name == m_aProps[i - 1].Name)
            throw lang::IllegalArgumentException(rtl::OUString(u"duplicate property name: ") +
                                                     m_aProps[i].Name,
                                                 orv::Reference<orv::XInterface>(), 0);
    // The index stores positions in m_aProps, so it is built after the sort by name, and m_aProps
    // must not be reordered later. With "A" (handle 7) and "B" (handle 3), the pairs (7, 0) and
    // (3, 1) end up as (3, 1), (7, 0).
    m_aByHandle.reserve(m_aProps.size());
    for (std::size_t i = 0; i < m_aProps.size(); ++i)
        m_aByHandle.emplace_back(m_aProps[i].Handle, i);
    std::sort(m_aByHandle.begin(), m_aByHandle.end());
    for (std::size_t i = 1; i < m_aByHandle.size(); ++i)
        if (m_aByHandle[i].first == m_aByHandle[i - 1].first)
            throw lang::IllegalArgumentException(rtl::OUString(u"duplicate property handle ") +
                                                     rtl::OUString::number(m_aByHandle[i].first) +
                                                     rtl::OUString(u" for ") +
                                                     m_aProps[m_aByHandle[i].second].Name,
                                                 orv::Reference<orv::XInterface>(), 0);
}

const beans::Property* OPropertyArrayHelper::find(const rtl::OUString& rName) const
{
    beans::Property aKey;
    aKey.Name = rName;
    auto it = std::lower_bound(m_aProps.begin(), m_aProps.end(), aKey, lessByName);
    return (it != m_aProps.end() && it->Name == rName) ? &*it : nullptr;
}

// Either output pointer may be null when the caller does not need that value; with both null the
// call just tests whether the handle exists. On false the outputs are left untouched.
bool OPropertyArrayHelper::fillPropertyMembersByHandle(rtl::OUString* pPropName,
                                                       sal_Int16* pAttributes, sal_Int32 nHandle)
{
    // Position 0 is the smallest possible second value, so the search key sorts no later than a
    // real entry with the same handle, and the search cannot step past it.
    auto it = std::lower_bound(m_aByHandle.begin(), m_aByHandle.end(),
                               std::make_pair(nHandle, std::size_t(0)));
    if (it == m_aByHandle.end() || it->first != nHandle)
        return false;
    const beans::Property& rProp = m_aProps[it->second];
    if (pPropName)
        *pPropName = rProp.Name;
    if (pAttributes)
        *pAttributes = rProp.Attributes;
    return true;
}

orv::Sequence<beans::Property> OPropertyArrayHelper::getProperties()
{
    return orv::Sequence<beans::Property>(m_aProps.data(), getCount());
}

beans::Property OPropertyArrayHelper::getPropertyByName(const rtl::OUString& rName)
{
    const beans::Property* p = find(rName);
    if (!p)
        throwUnknown(rName, orv::Reference<orv::XInterface>());
    return *p;
}

bool OPropertyArrayHelper::hasPropertyByName(const rtl::OUString& rName)
{
    return find(rName) != nullptr;
}

// The value -1 means that the name is unknown, and the callers in this file test for it. A
// property must therefore not use -1 as its own handle.
sal_Int32 OPropertyArrayHelper::getHandleByName(const rtl::OUString& rName)
{
    const beans::Property* p = find(rName);
    return p ? p->Handle : -1;
}

// pHandles must have room for one value per name. Positions match the names: if the second of
// three names is unknown, pHandles[1] is -1 and the result is 2.
sal_Int32 OPropertyArrayHelper::fillHandles(sal_Int32* pHandles,
                                            const orv::Sequence<rtl::OUString>& rNames)
{
    sal_Int32 nFound = 0;
    for (sal_Int32 i = 0; i < rNames.getLength(); ++i)
    {
        const beans::Property* p = find(rNames[i]);
        pHandles[i] = p ? p->Handle : -1;
        if (p)
            ++nFound;
    }
    return nFound;
}

// Both containers are built on the broadcast helper's mutex, so listener lists and property values
// are guarded by one lock. The broadcast helper has to outlive this object.
OPropertySetHelper::OPropertySetHelper(OBroadcastHelper& rBHelper_)
    : m_rBHelper(rBHelper_), aBoundLC(rBHelper_.rMutex), aVetoableLC(rBHelper_.rMutex)
{
}

OPropertySetHelper::~OPropertySetHelper() = default;

orv::Any OPropertySetHelper::queryInterface(const orv::Type& rType)
{
    return cppo::queryInterface(rType, static_cast<beans::XPropertySet*>(this),
                                static_cast<beans::XMultiPropertySet*>(this),
                                static_cast<beans::XFastPropertySet*>(this));
}

orv::Sequence<orv::Type> OPropertySetHelper::getTypes()
{
    static const orv::Sequence<orv::Type> s_aTypes{detail::typeOf<beans::XPropertySet>(),
                                                   detail::typeOf<beans::XMultiPropertySet>(),
                                                   detail::typeOf<beans::XFastPropertySet>()};
    return s_aTypes;
}

// The object is queried for XInterface instead of being converted directly, because a component's
// identity is the pointer that this query returns. Listeners that compare event sources depend on
// it.
orv::Reference<orv::XInterface> OPropertySetHelper::getEventSource()
{
    return orv::Reference<orv::XInterface>(static_cast<beans::XPropertySet*>(this), orv::QUERY);
}

orv::Reference<beans::XPropertySetInfo>
OPropertySetHelper::createPropertySetInfo(IPropertyArrayHelper& rProperties)
{
    return orv::Reference<beans::XPropertySetInfo>(
        new OPropertySetInfo(rProperties.getProperties()));
}

void OPropertySetHelper::disposing()
{
    // These two containers hold the listeners added for one named property. Those added with an
    // empty name sit in m_rBHelper and are not told here.
    lang::EventObject aEvt(getEventSource());
    aBoundLC.disposeAndClear(aEvt);
    aVetoableLC.disposeAndClear(aEvt);
}

void OPropertySetHelper::setPropertyValue(const rtl::OUString& rPropertyName,
                                          const orv::Any& rValue)
{
    sal_Int32 nHandle = getInfoHelper().getHandleByName(rPropertyName);
    if (nHandle == -1)
        throwUnknown(rPropertyName, getEventSource());
    setFastPropertyValue(nHandle, rValue);
}

orv::Any OPropertySetHelper::getPropertyValue(const rtl::OUString& rPropertyName)
{
    sal_Int32 nHandle = getInfoHelper().getHandleByName(rPropertyName);
    if (nHandle == -1)
        throwUnknown(rPropertyName, getEventSource());
    return getFastPropertyValue(nHandle);
}

void OPropertySetHelper::setFastPropertyValue(sal_Int32 nHandle, const orv::Any& rValue)
{
    setFastPropertyValues(1, &nHandle, &rValue);
}

orv::Any OPropertySetHelper::getFastPropertyValue(sal_Int32 nHandle)
{
    // Both pointers are null because the question is just whether the handle exists. The
    // two-argument getFastPropertyValue below then gets a known handle and runs under the mutex.
    if (!getInfoHelper().fillPropertyMembersByHandle(nullptr, nullptr, nHandle))
        throwUnknownHandle(nHandle, getEventSource());
    orv::Any aRet;
    osl::MutexGuard aGuard(m_rBHelper.rMutex);
    getFastPropertyValue(aRet, nHandle);
    return aRet;
}

// Sets several properties as one change. Every handle is checked first: an unknown handle or a
// read-only property raises before anything changes. The values are converted under the mutex,
// and only the properties whose value changes take part from then on. The constrained ones are
// offered to the vetoable listeners in one event (a veto raises with nothing set), then all are
// set under the mutex, then the bound ones reach the change listeners in one event.
void OPropertySetHelper::setFastPropertyValues(sal_Int32 nCount, const sal_Int32* pnHandles,
                                               const orv::Any* pValues)
{
    IPropertyArrayHelper& rInfo = getInfoHelper();
    std::vector<sal_Int16> aAttributes(nCount);
    for (sal_Int32 i = 0; i < nCount; ++i)
    {
        rtl::OUString aName;
        if (!rInfo.fillPropertyMembersByHandle(&aName, &aAttributes[i], pnHandles[i]))
            throwUnknownHandle(pnHandles[i], getEventSource());
        // Throwing inside this first loop keeps the change whole: with three handles of which the
        // last is read-only, the first two are not set either.
        if (aAttributes[i] & PropertyAttribute::READONLY)
            throwReadOnly(aName, getEventSource());
    }

    // Only the properties that actually change take part from here on.
    std::vector<sal_Int32> aHandles;
    std::vector<sal_Int16> aChangedAttributes;
    std::vector<orv::Any> aNew, aOld;
    {
        osl::MutexGuard aGuard(m_rBHelper.rMutex);
        for (sal_Int32 i = 0; i < nCount; ++i)
        {
            // The old value is recorded now, because the set step below replaces it and the events
            // still need it afterwards.
            orv::Any aConverted, aOldValue;
            if (convertFastPropertyValue(aConverted, aOldValue, pnHandles[i], pValues[i]))
            {
                aHandles.push_back(pnHandles[i]);
                aChangedAttributes.push_back(aAttributes[i]);
                aNew.push_back(aConverted);
                aOld.push_back(aOldValue);
            }
        }
    }
    // When no value differs, no listener is called and nothing is set. A call with nCount 0 also
    // ends here.
    if (aHandles.empty())
        return;

    // One event for the changed properties that carry nAttribute, in the order given.
    auto fireFor = [&](sal_Int16 nAttribute, bool bVetoable)
    {
        std::vector<sal_Int32> aSelected;
        std::vector<orv::Any> aSelectedNew, aSelectedOld;
        for (std::size_t i = 0; i < aHandles.size(); ++i)
        {
            // A property may carry both attributes and then goes through both rounds. One with
            // neither is set without an event.
            if (aChangedAttributes[i] & nAttribute)
            {
                aSelected.push_back(aHandles[i]);
                aSelectedNew.push_back(aNew[i]);
                aSelectedOld.push_back(aOld[i]);
            }
        }
        if (!aSelected.empty())
            fire(aSelected.data(), aSelectedNew.data(), aSelectedOld.data(),
                 static_cast<sal_Int32>(aSelected.size()), bVetoable);
    };

    // The mutex has been released, so vetoable listeners do not run under this method's lock. An
    // exception from them leaves the method before the set step, and the values stay as they were.
    fireFor(PropertyAttribute::CONSTRAINED, true);
    {
        // The new values go in under one lock, so a thread that reads several properties through
        // getPropertyValues does not see half of the change.
        osl::MutexGuard aGuard(m_rBHelper.rMutex);
        for (std::size_t i = 0; i < aHandles.size(); ++i)
            setFastPropertyValue_NoBroadcast(aHandles[i], aNew[i]);
    }
    fireFor(PropertyAttribute::BOUND, false);
}

// The three arrays run in parallel and hold nCount values. The handles are expected to be known,
// since the result of fillPropertyMembersByHandle is not tested when the event's name is filled
// in.
void OPropertySetHelper::fire(const sal_Int32* pnHandles, const orv::Any* pNewValues,
                              const orv::Any* pOldValues, sal_Int32 nCount, bool bVetoable)
{
    if (nCount <= 0)
        return;
    IPropertyArrayHelper& rInfo = getInfoHelper();
    orv::Reference<orv::XInterface> xSource(getEventSource());
    std::vector<beans::PropertyChangeEvent> aEvents;
    aEvents.reserve(nCount);
    for (sal_Int32 i = 0; i < nCount; ++i)
    {
        rtl::OUString aName;
        rInfo.fillPropertyMembersByHandle(&aName, nullptr, pnHandles[i]);
        aEvents.emplace_back(xSource, aName, false, pnHandles[i], pOldValues[i], pNewValues[i]);
    }

    for (const beans::PropertyChangeEvent& rEvt : aEvents)
    {
        // Listeners added for this one property come first, then those added with an empty name. A
        // listener registered both ways is called twice for one change.
        OMultiTypeInterfaceContainerHelperInt32& rPerHandle = bVetoable ? aVetoableLC : aBoundLC;
        if (OInterfaceContainerHelper* pCont = rPerHandle.getContainer(rEvt.PropertyHandle))
        {
            if (bVetoable)
                pCont->notifyEach(&beans::XVetoableChangeListener::vetoableChange, rEvt);
            else
                pCont->notifyEach(&beans::XPropertyChangeListener::propertyChange, rEvt);
        }
        const orv::Type& rAllType = bVetoable ? detail::typeOf<beans::XVetoableChangeListener>()
                                              : detail::typeOf<beans::XPropertyChangeListener>();
        if (OInterfaceContainerHelper* pCont = m_rBHelper.getContainer(rAllType))
        {
            if (bVetoable)
                pCont->notifyEach(&beans::XVetoableChangeListener::vetoableChange, rEvt);
            else
                pCont->notifyEach(&beans::XPropertyChangeListener::propertyChange, rEvt);
        }
    }

    // XPropertiesChangeListener has no part in the veto round. It gets the batch in one call: when
    // three bound properties change together, a listener added with an empty name gets three
    // propertyChange calls, while this kind gets a single propertiesChange call with three events.
    if (!bVetoable)
    {
        if (OInterfaceContainerHelper* pCont =
                m_rBHelper.getContainer(detail::typeOf<beans::XPropertiesChangeListener>()))
        {
            orv::Sequence<beans::PropertyChangeEvent> aSeq(aEvents.data(), nCount);
            pCont->notifyEach(&beans::XPropertiesChangeListener::propertiesChange, aSeq);
        }
    }
}

void OPropertySetHelper::setPropertyValues(const orv::Sequence<rtl::OUString>& rPropertyNames,
                                           const orv::Sequence<orv::Any>& rValues)
{
    if (rPropertyNames.getLength() != rValues.getLength())
        throw lang::IllegalArgumentException(u"names and values differ in number", getEventSource(),
                                             1);
    const sal_Int32 nLen = rPropertyNames.getLength();
    std::vector<sal_Int32> aAll(nLen);
    getInfoHelper().fillHandles(aAll.data(), rPropertyNames);
    // Unknown names are skipped, as the multi-property interface asks.
    std::vector<sal_Int32> aHandles;
    std::vector<orv::Any> aValues;
    for (sal_Int32 i = 0; i < nLen; ++i)
    {
        // Handle and value are dropped together so that the two vectors stay paired. If the second
        // of three names is unknown, the third property still gets rValues[2].
        if (aAll[i] != -1)
        {
            aHandles.push_back(aAll[i]);
            aValues.push_back(rValues[i]);
        }
    }
    // A read-only property is not skipped like an unknown name: it makes the whole call throw with
    // nothing set.
    setFastPropertyValues(static_cast<sal_Int32>(aHandles.size()), aHandles.data(), aValues.data());
}

orv::Sequence<orv::Any>
OPropertySetHelper::getPropertyValues(const orv::Sequence<rtl::OUString>& rPropertyNames)
{
    const sal_Int32 nLen = rPropertyNames.getLength();
    std::vector<sal_Int32> aHandles(nLen);
    getInfoHelper().fillHandles(aHandles.data(), rPropertyNames);
    // The result has one entry per name. An unknown name raises no error and leaves its entry as
    // the empty Any made here, so positions still match rPropertyNames.
    orv::Sequence<orv::Any> aRet(nLen);
    orv::Any* pRet = aRet.getArray();
    osl::MutexGuard aGuard(m_rBHelper.rMutex);
    for (sal_Int32 i = 0; i < nLen; ++i)
        if (aHandles[i] != -1)
            getFastPropertyValue(pRet[i], aHandles[i]);
    return aRet;
}

void OPropertySetHelper::addPropertiesChangeListener(
    const orv::Sequence<rtl::OUString>&,
    const orv::Reference<beans::XPropertiesChangeListener>& xListener)
{
    // Told about every bound property; the names only narrow what the caller wants to hear.
    m_rBHelper.addListener(detail::typeOf<beans::XPropertiesChangeListener>(), xListener);
}

void OPropertySetHelper::removePropertiesChangeListener(
    const orv::Reference<beans::XPropertiesChangeListener>& xListener)
{
    m_rBHelper.removeListener(detail::typeOf<beans::XPropertiesChangeListener>(), xListener);
}

// Sends the current values of the named properties to xListener alone; other listeners hear
// nothing. Old and new value in an event are the same, since nothing has changed.
void OPropertySetHelper::firePropertiesChangeEvent(
    const orv::Sequence<rtl::OUString>& rPropertyNames,
    const orv::Reference<beans::XPropertiesChangeListener>& xListener)
{
    if (!xListener.is())
        return;
    const sal_Int32 nLen = rPropertyNames.getLength();
    std::vector<sal_Int32> aHandles(nLen);
    getInfoHelper().fillHandles(aHandles.data(), rPropertyNames);
    orv::Reference<orv::XInterface> xSource(getEventSource());
    std::vector<beans::PropertyChangeEvent> aEvents;
    {
        osl::MutexGuard aGuard(m_rBHelper.rMutex);
        for (sal_Int32 i = 0; i < nLen; ++i)
        {
            if (aHandles[i] == -1)
                continue;
            orv::Any aValue;
            getFastPropertyValue(aValue, aHandles[i]);
            aEvents.emplace_back(xSource, rPropertyNames[i], false, aHandles[i], aValue, aValue);
        }
    }
    // The listener is called after the mutex has been released. It is called even if none of the
    // names was known, and then gets an empty sequence.
    xListener->propertiesChange(orv::Sequence<beans::PropertyChangeEvent>(
        aEvents.data(), static_cast<sal_Int32>(aEvents.size())));
}

namespace
{

sal_Int32 handleForListener(IPropertyArrayHelper& rInfo, const rtl::OUString& rName,
                            const orv::Reference<orv::XInterface>& xContext)
{
    sal_Int32 nHandle = rInfo.getHandleByName(rName);
    if (nHandle == -1)
        throwUnknown(rName, xContext);
    return nHandle;
}

} // namespace

void OPropertySetHelper::addPropertyChangeListener(
    const rtl::OUString& rPropertyName,
    const orv::Reference<beans::XPropertyChangeListener>& xListener)
{
    // An empty name stands for the whole set. Such a listener is filed in m_rBHelper under its
    // interface type, not under a handle.
    if (rPropertyName.isEmpty())
    {
        m_rBHelper.addListener(detail::typeOf<beans::XPropertyChangeListener>(), xListener);
        return;
    }
    sal_Int32 nHandle = handleForListener(getInfoHelper(), rPropertyName, getEventSource());
    // Testing the flags and inserting under one lock leaves no gap between the two steps. A
    // listener added after disposing has run would stay in aBoundLC without being told of the end,
    // so the request is ignored instead.
    osl::MutexGuard aGuard(m_rBHelper.rMutex);
    if (!m_rBHelper.bDisposed && !m_rBHelper.bInDispose)
        aBoundLC.addInterface(nHandle, xListener);
}

void OPropertySetHelper::removePropertyChangeListener(
    const rtl::OUString& rPropertyName,
    const orv::Reference<beans::XPropertyChangeListener>& xListener)
{
    // Removal has to use the same kind of name as the add: a listener added with an empty name is
    // not found under a property's handle, nor the other way round.
    if (rPropertyName.isEmpty())
    {
        m_rBHelper.removeListener(detail::typeOf<beans::XPropertyChangeListener>(), xListener);
        return;
    }
    aBoundLC.removeInterface(handleForListener(getInfoHelper(), rPropertyName, getEventSource()),
                             xListener);
}

void OPropertySetHelper::addVetoableChangeListener(
    const rtl::OUString& rPropertyName,
    const orv::Reference<beans::XVetoableChangeListener>& xListener)
{
    if (rPropertyName.isEmpty())
    {
        m_rBHelper.addListener(detail::typeOf<beans::XVetoableChangeListener>(), xListener);
        return;
    }
    // The handle is looked up before the flags are tested, so an unknown name raises even when the
    // set is already disposed.
    sal_Int32 nHandle = handleForListener(getInfoHelper(), rPropertyName, getEventSource());
    osl::MutexGuard aGuard(m_rBHelper.rMutex);
    if (!m_rBHelper.bDisposed && !m_rBHelper.bInDispose)
        aVetoableLC.addInterface(nHandle, xListener);
}

void OPropertySetHelper::removeVetoableChangeListener(
    const rtl::OUString& rPropertyName,
    const orv::Reference<beans::XVetoableChangeListener>& xListener)
{
    // Unlike adding, removal does not look at the disposed flags, so a listener may still be taken
    // out during or after disposal.
    if (rPropertyName.isEmpty())
    {
        m_rBHelper.removeListener(detail::typeOf<beans::XVetoableChangeListener>(), xListener);
        return;
    }
    aVetoableLC.removeInterface(handleForListener(getInfoHelper(), rPropertyName, getEventSource()),
                                xListener);
}

} // namespace cppo
