// Named, indexed collections of catalog objects: lookup, refresh, append and drop through the
// database, with their listeners.
#include <dbcommon/qdbcx/collection.hxx>

#include <dbcommon/dbexception.hxx>
#include <dbcommon/qdbcx/descriptor.hxx>
#include <dbcommon/sharedresources.hxx>

#include <com/tav/quor/beans/PropertyAttribute.hxx>
#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/container/ContainerEvent.hxx>
#include <com/tav/quor/container/ElementExistException.hxx>
#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/container/XContainerListener.hxx>
#include <com/tav/quor/container/XEnumeration.hxx>
#include <com/tav/quor/lang/IndexOutOfBoundsException.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/util/XRefreshListener.hxx>
#include <cppo/supportsservice.hxx>
#include <cppo/tunnel.hxx>

namespace connectivity::qdbcx
{

namespace
{

/** Walks an index access from its first element. */
class OEnumerationByIndex : public cppo::WeakImplHelper<container::XEnumeration>
{
public:
    explicit OEnumerationByIndex(const orv::Reference<container::XIndexAccess>& xAccess)
        : m_xAccess(xAccess)
    {
    }
    bool hasMoreElements() override { return m_xAccess.is() && m_nPos < m_xAccess->getCount(); }
    orv::Any nextElement() override
    {
        if (!hasMoreElements())
            throw container::NoSuchElementException();
        return m_xAccess->getByIndex(m_nPos++);
    }

private:
    orv::Reference<container::XIndexAccess> m_xAccess;
    sal_Int32 m_nPos = 0;
};

} // namespace

OCollection::OCollection(cppo::OWeakObject& rParent, bool bCaseSensitive, osl::Mutex& rMutex,
                         const std::vector<rtl::OUString>& rNames, bool, bool)
    : m_rParent(rParent), m_rMutex(rMutex), m_aContainerListeners(rMutex),
      m_aRefreshListeners(rMutex), m_bCaseSensitive(bCaseSensitive)
{
    for (const rtl::OUString& rName : rNames)
        insertElement(rName, ObjectType());
}

OCollection::~OCollection() = default;

orv::Any OCollection::queryInterface(const orv::Type& rType)
{
    return OCollectionBase::queryInterface(rType);
}
void OCollection::acquire() noexcept
{
    m_rParent.acquire();
}
void OCollection::release() noexcept
{
    m_rParent.release();
}

orv::Reference<orv::XInterface> OCollection::self()
{
    return orv::Reference<orv::XInterface>(static_cast<container::XNameAccess*>(this));
}

bool OCollection::namesEqual(const rtl::OUString& a, const rtl::OUString& b) const
{
    return m_bCaseSensitive ? a == b : a.equalsIgnoreAsciiCase(b);
}

sal_Int32 OCollection::indexOf(const rtl::OUString& rName) const
{
    for (std::size_t i = 0; i < m_aNames.size(); ++i)
        if (namesEqual(m_aNames[i], rName))
            return sal_Int32(i);
    return -1;
}

void OCollection::throwNoSuchElement(const rtl::OUString& rName)
{
    container::NoSuchElementException aError;
    aError.Message = rtl::OUString(u"There is no element named \"") + rName + u"\".";
    aError.Context = self();
    throw aError;
}

orv::Type OCollection::getElementType()
{
    return orv::typeOf<beans::XPropertySet>();
}

bool OCollection::hasElements()
{
    osl::MutexGuard aGuard(m_rMutex);
    return !m_aNames.empty();
}

orv::Any OCollection::getByName(const rtl::OUString& aName)
{
    osl::MutexGuard aGuard(m_rMutex);
    sal_Int32 n = indexOf(aName);
    if (n < 0)
        throwNoSuchElement(aName);
    return orv::Any(getObject(n));
}

orv::Sequence<rtl::OUString> OCollection::getElementNames()
{
    osl::MutexGuard aGuard(m_rMutex);
    return orv::Sequence<rtl::OUString>(m_aNames.data(), sal_Int32(m_aNames.size()));
}

std::vector<rtl::OUString> OCollection::getNames() const
{
    osl::MutexGuard aGuard(m_rMutex);
    return m_aNames;
}

bool OCollection::hasByName(const rtl::OUString& aName)
{
    osl::MutexGuard aGuard(m_rMutex);
    return indexOf(aName) >= 0;
}

sal_Int32 OCollection::getCount()
{
    osl::MutexGuard aGuard(m_rMutex);
    return sal_Int32(m_aNames.size());
}

orv::Any OCollection::getByIndex(sal_Int32 Index)
{
    osl::MutexGuard aGuard(m_rMutex);
    if (Index < 0 || Index >= sal_Int32(m_aNames.size()))
    {
        lang::IndexOutOfBoundsException aError;
        aError.Message = rtl::OUString(u"The index is out of range.");
        aError.Context = self();
        throw aError;
    }
    return orv::Any(getObject(Index));
}

orv::Reference<container::XEnumeration> OCollection::createEnumeration()
{
    return new OEnumerationByIndex(
        orv::Reference<container::XIndexAccess>(static_cast<container::XIndexAccess*>(this)));
}

void OCollection::addContainerListener(
    const orv::Reference<container::XContainerListener>& xListener)
{
    m_aContainerListeners.addInterface(xListener);
}

void OCollection::removeContainerListener(
    const orv::Reference<container::XContainerListener>& xListener)
{
    m_aContainerListeners.removeInterface(xListener);
}

sal_Int32 OCollection::findColumn(const rtl::OUString& columnName)
{
    osl::MutexGuard aGuard(m_rMutex);
    sal_Int32 n = indexOf(columnName);
    if (n < 0)
    {
        SharedResources aResources;
        dbtools::throwSQLException(
            aResources.getResourceStringWithSubstitution(ResourceId::STR_UNKNOWN_COLUMN_NAME,
                                                         "$columnname$", columnName),
            dbtools::StandardSQLState::COLUMN_NOT_FOUND, self());
    }
    return n + 1;
}

void OCollection::refresh()
{
    {
        osl::MutexGuard aGuard(m_rMutex);
        clear_NoDispose();
        impl_refresh();
    }
    lang::EventObject aEvent(self());
    m_aRefreshListeners.notifyEach(&util::XRefreshListener::refreshed, aEvent);
}

void OCollection::addRefreshListener(const orv::Reference<util::XRefreshListener>& l)
{
    m_aRefreshListeners.addInterface(l);
}

void OCollection::removeRefreshListener(const orv::Reference<util::XRefreshListener>& l)
{
    m_aRefreshListeners.removeInterface(l);
}

orv::Reference<beans::XPropertySet> OCollection::createDataDescriptor()
{
    osl::MutexGuard aGuard(m_rMutex);
    return createDescriptor();
}

orv::Reference<beans::XPropertySet> OCollection::createDescriptor()
{
    return {};
}

ObjectType OCollection::cloneDescriptor(const ObjectType& xDescriptor)
{
    ObjectType xNew = createDescriptor();
    if (!xNew.is() || !xDescriptor.is())
        return xNew;
    orv::Reference<beans::XPropertySetInfo> xSourceInfo = xDescriptor->getPropertySetInfo();
    orv::Reference<beans::XPropertySetInfo> xDestInfo = xNew->getPropertySetInfo();
    if (xSourceInfo.is() && xDestInfo.is())
    {
        for (const beans::Property& rProp : xSourceInfo->getProperties())
        {
            if (!xDestInfo->hasPropertyByName(rProp.Name))
                continue;
            beans::Property aDest = xDestInfo->getPropertyByName(rProp.Name);
            if (aDest.Attributes & beans::PropertyAttribute::READONLY)
                continue;
            xNew->setPropertyValue(rProp.Name, xDescriptor->getPropertyValue(rProp.Name));
        }
    }
    // The sub-collections (columns of a key or index descriptor) come along.
    ODescriptor::copySubCollections(xDescriptor, xNew);
    return xNew;
}

ObjectType OCollection::appendObject(const rtl::OUString&,
                                     const orv::Reference<beans::XPropertySet>& xDescriptor)
{
    return cloneDescriptor(xDescriptor);
}

void OCollection::dropObject(sal_Int32, const rtl::OUString&) {}

rtl::OUString OCollection::getNameForObject(const ObjectType& xObject)
{
    rtl::OUString aName;
    if (xObject.is())
        xObject->getPropertyValue(rtl::OUString(u"Name")) >>= aName;
    return aName;
}

void OCollection::appendByDescriptor(const orv::Reference<beans::XPropertySet>& descriptor)
{
    ObjectType xNew;
    rtl::OUString aName;
    {
        osl::MutexGuard aGuard(m_rMutex);
        aName = getNameForObject(descriptor);
        if (indexOf(aName) >= 0)
        {
            container::ElementExistException aError;
            aError.Message = rtl::OUString(u"An element named \"") + aName + u"\" already exists.";
            aError.Context = self();
            throw aError;
        }
        // Whatever appendObject raises passes on with the collection as it was.
        xNew = appendObject(aName, descriptor);
        if (!xNew.is())
            dbtools::throwFunctionSequenceException(self());
        ODescriptor* pDescriptor = cppo::getFromTunnel<ODescriptor>(xNew);
        if (pDescriptor)
            pDescriptor->setNew(false);
        const rtl::OUString aStoredName = getNameForObject(xNew);
        if (!aStoredName.isEmpty())
            aName = aStoredName;
        // appendObject may have refilled the names from the database already.
        const sal_Int32 nExisting = indexOf(aName);
        if (nExisting >= 0)
            m_aObjects[std::size_t(nExisting)] = xNew;
        else
        {
            m_aNames.push_back(aName);
            m_aObjects.push_back(xNew);
        }
    }
    notifyInserted(aName, xNew);
}

void OCollection::dropByName(const rtl::OUString& elementName)
{
    sal_Int32 n;
    {
        osl::MutexGuard aGuard(m_rMutex);
        n = indexOf(elementName);
        if (n < 0)
            throwNoSuchElement(elementName);
    }
    dropByIndex(n);
}

void OCollection::dropByIndex(sal_Int32 index)
{
    rtl::OUString aName;
    ObjectType xObject;
    {
        osl::MutexGuard aGuard(m_rMutex);
        if (index < 0 || index >= sal_Int32(m_aNames.size()))
        {
            lang::IndexOutOfBoundsException aError;
            aError.Message = rtl::OUString(u"The index is out of range.");
            aError.Context = self();
            throw aError;
        }
        aName = m_aNames[std::size_t(index)];
        // Whatever dropObject raises passes on with the element still in place.
        dropObject(index, aName);
        // dropObject may have refilled the names from the database already.
        sal_Int32 nNow = index;
        if (nNow >= sal_Int32(m_aNames.size()) || !namesEqual(m_aNames[std::size_t(nNow)], aName))
            nNow = indexOf(aName);
        if (nNow >= 0)
        {
            xObject = m_aObjects[std::size_t(nNow)];
            m_aNames.erase(m_aNames.begin() + nNow);
            m_aObjects.erase(m_aObjects.begin() + nNow);
        }
    }
    orv::Reference<lang::XComponent> xComp(xObject, orv::QUERY);
    if (xComp.is())
        xComp->dispose();
    notifyRemoved(aName, xObject);
}

rtl::OUString OCollection::getImplementationName()
{
    return rtl::OUString(u"com.tav.quor.qdbcx.VContainer");
}

bool OCollection::supportsService(const rtl::OUString& ServiceName)
{
    return cppo::supportsService(this, ServiceName);
}

orv::Sequence<rtl::OUString> OCollection::getSupportedServiceNames()
{
    return {rtl::OUString(u"com.tav.quor.qdbcx.Container")};
}

void OCollection::reFill(const std::vector<rtl::OUString>& rNames)
{
    osl::MutexGuard aGuard(m_rMutex);
    m_aNames.clear();
    m_aObjects.clear();
    for (const rtl::OUString& rName : rNames)
        insertElement(rName, ObjectType());
}

void OCollection::insertElement(const rtl::OUString& rName, const ObjectType& xObject)
{
    osl::MutexGuard aGuard(m_rMutex);
    if (indexOf(rName) >= 0)
        return;
    m_aNames.push_back(rName);
    m_aObjects.push_back(xObject);
}

ObjectType OCollection::getObject(sal_Int32 nIndex)
{
    osl::MutexGuard aGuard(m_rMutex);
    if (nIndex < 0 || nIndex >= sal_Int32(m_aNames.size()))
        return {};
    ObjectType& rObject = m_aObjects[std::size_t(nIndex)];
    if (!rObject.is())
        rObject = createObject(m_aNames[std::size_t(nIndex)]);
    return rObject;
}

ObjectType OCollection::getObjectByName(const rtl::OUString& rName)
{
    osl::MutexGuard aGuard(m_rMutex);
    sal_Int32 n = indexOf(rName);
    return n < 0 ? ObjectType() : getObject(n);
}

bool OCollection::renameObject(const rtl::OUString& rOldName, const rtl::OUString& rNewName)
{
    osl::MutexGuard aGuard(m_rMutex);
    sal_Int32 nOld = indexOf(rOldName);
    if (nOld < 0)
        return false;
    sal_Int32 nNew = indexOf(rNewName);
    if (nNew >= 0 && nNew != nOld)
        return false;
    m_aNames[std::size_t(nOld)] = rNewName;
    return true;
}

void OCollection::disposing()
{
    std::vector<ObjectType> aObjects;
    {
        osl::MutexGuard aGuard(m_rMutex);
        aObjects.swap(m_aObjects);
        m_aNames.clear();
    }
    lang::EventObject aEvent(self());
    m_aContainerListeners.disposeAndClear(aEvent);
    m_aRefreshListeners.disposeAndClear(aEvent);
    for (const ObjectType& xObject : aObjects)
    {
        orv::Reference<lang::XComponent> xComp(xObject, orv::QUERY);
        if (xComp.is())
            xComp->dispose();
    }
}

void OCollection::clear_NoDispose()
{
    osl::MutexGuard aGuard(m_rMutex);
    m_aNames.clear();
    m_aObjects.clear();
}

void OCollection::notifyInserted(const rtl::OUString& rName, const ObjectType& xObject)
{
    container::ContainerEvent aEvent;
    aEvent.Source = self();
    aEvent.Accessor = orv::Any(rName);
    aEvent.Element = orv::Any(xObject);
    m_aContainerListeners.notifyEach(&container::XContainerListener::elementInserted, aEvent);
}

void OCollection::notifyRemoved(const rtl::OUString& rName, const ObjectType& xObject)
{
    container::ContainerEvent aEvent;
    aEvent.Source = self();
    aEvent.Accessor = orv::Any(rName);
    aEvent.Element = orv::Any(xObject);
    m_aContainerListeners.notifyEach(&container::XContainerListener::elementRemoved, aEvent);
}

ODescriptorCollection::ODescriptorCollection(cppo::OWeakObject& rParent, bool bCaseSensitive,
                                             osl::Mutex& rMutex, Factory aFactory)
    : OCollection(rParent, bCaseSensitive, rMutex, {}), m_aFactory(std::move(aFactory))
{
}

ObjectType ODescriptorCollection::createObject(const rtl::OUString&)
{
    // Every element was appended, so it exists already.
    return {};
}

orv::Reference<beans::XPropertySet> ODescriptorCollection::createDescriptor()
{
    return m_aFactory ? m_aFactory() : orv::Reference<beans::XPropertySet>();
}

} // namespace connectivity::qdbcx
