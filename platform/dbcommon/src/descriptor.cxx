// The base of catalog objects: a property set with a name and the state of being new.
#include <dbcommon/qdbcx/descriptor.hxx>

#include <dbcommon/propertymap.hxx>

#include <com/tav/quor/beans/PropertyAttribute.hxx>
#include <com/tav/quor/container/XIndexAccess.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/qdbcx/XAppend.hxx>
#include <com/tav/quor/qdbcx/XColumnsSupplier.hxx>
#include <cppo/supportsservice.hxx>
#include <cppo/typeprovider.hxx>
#include <cppo/tunnel.hxx>

namespace connectivity::qdbcx
{

// Gives a catalog object its name as a property and lets one flag decide whether its properties
// can be written. construct() registers the name, getInfoHelper() builds the property array on
// first demand and marks the entries read-only unless the object is new, and setNew() drops that
// array when the flag changes. Interface and type queries are answered from two bases, the
// component and the property container. The flag and the array are changed under the same mutex.
ODescriptor::ODescriptor(bool bCaseSensitive, bool bNew)
    : ODescriptor_BASE(m_aMutex), OPropertyContainer(rBHelper), m_bCaseSensitive(bCaseSensitive),
      m_bNew(bNew)
{
}

// Registers m_Name itself, so what setName() writes through the property is what getName() reads.
// The attributes are 0 here because read-only is added later, depending on m_bNew.
void ODescriptor::construct()
{
    registerProperty(rtl::OUString(u"Name"), dbtools::PROPERTY_ID_NAME, 0, &m_Name,
                     orv::typeOf<rtl::OUString>());
}

// The component base is asked first, and the property container only for what that does not know.
// getTypes() joins the same two bases, so a change to one of these methods needs the other to
// follow.
orv::Any ODescriptor::queryInterface(const orv::Type& rType)
{
    orv::Any aRet = ODescriptor_BASE::queryInterface(rType);
    return aRet.hasValue() ? aRet : OPropertyContainer::queryInterface(rType);
}

orv::Sequence<orv::Type> ODescriptor::getTypes()
{
    return cppo::OTypeCollection(ODescriptor_BASE::getTypes(), OPropertyContainer::getTypes())
        .getTypes();
}

cppo::IPropertyArrayHelper& ODescriptor::getInfoHelper()
{
    osl::MutexGuard aGuard(m_aMutex);
    // The array is built once and kept, so a property registered after the first call does not
    // show until setNew() has dropped the array.
    if (!m_pArray)
    {
        orv::Sequence<beans::Property> aProps;
        describeProperties(aProps);
        if (!m_bNew)
            for (beans::Property& rProp : aProps)
                rProp.Attributes |= beans::PropertyAttribute::READONLY;
        m_pArray = std::make_unique<cppo::OPropertyArrayHelper>(aProps);
    }
    return *m_pArray;
}

orv::Reference<beans::XPropertySetInfo> ODescriptor::getPropertySetInfo()
{
    return createPropertySetInfo(getInfoHelper());
}

void ODescriptor::setNew(bool bNew)
{
    osl::MutexGuard aGuard(m_aMutex);
    // The read-only marks are baked into the array, so it must go when the flag changes, or the
    // object would keep its old write access. Setting the same value again keeps the array.
    if (bNew != m_bNew)
    {
        m_bNew = bNew;
        m_pArray.reset();
    }
}

// An object that is null or no ODescriptor gives no pointer through the tunnel and counts as not
// new.
bool ODescriptor::isNew(const orv::Reference<orv::XInterface>& xObject)
{
    ODescriptor* p = cppo::getFromTunnel<ODescriptor>(xObject);
    return p && p->isNew();
}

rtl::OUString ODescriptor::getName()
{
    osl::MutexGuard aGuard(m_aMutex);
    return m_Name;
}

void ODescriptor::setName(const rtl::OUString& aName)
{
    // Through the property, so that a read-only object refuses.
    setPropertyValue(rtl::OUString(u"Name"), orv::Any(aName));
}

rtl::OUString ODescriptor::getImplementationName()
{
    return rtl::OUString(u"com.tav.quor.qdbcx.ODescriptor");
}

bool ODescriptor::supportsService(const rtl::OUString& ServiceName)
{
    return cppo::supportsService(this, ServiceName);
}

orv::Sequence<rtl::OUString> ODescriptor::getSupportedServiceNames()
{
    return impl_getServiceNames();
}

orv::Sequence<rtl::OUString> ODescriptor::impl_getServiceNames()
{
    return {rtl::OUString(u"com.tav.quor.qdbcx.Descriptor")};
}

// The id is made once and then stays the same, as the tunnel recognises an ODescriptor by
// comparing it.
orv::Sequence<sal_Int8> ODescriptor::getOrvTunnelImplementationId()
{
    static const orv::Sequence<sal_Int8> s_aId = cppo::createTunnelId();
    return s_aId;
}

sal_Int64 ODescriptor::getSomething(const orv::Sequence<sal_Int8>& rId)
{
    return cppo::getSomethingImpl(rId, this);
}

// Copies columns only; keys and other collections are not touched. Columns already in xDest stay,
// since the new ones are appended. If either side lacks an interface needed here, the method
// returns without an error and xDest is unchanged.
void ODescriptor::copySubCollections(const orv::Reference<beans::XPropertySet>& xSource,
                                     const orv::Reference<beans::XPropertySet>& xDest)
{
    orv::Reference<qdbcxapi::XColumnsSupplier> xSourceSupplier(xSource, orv::QUERY);
    orv::Reference<qdbcxapi::XColumnsSupplier> xDestSupplier(xDest, orv::QUERY);
    if (!xSourceSupplier.is() || !xDestSupplier.is())
        return;
    orv::Reference<container::XNameAccess> xSourceColumns = xSourceSupplier->getColumns();
    orv::Reference<qdbcxapi::XAppend> xAppend(xDestSupplier->getColumns(), orv::QUERY);
    if (!xSourceColumns.is() || !xAppend.is())
        return;
    orv::Reference<container::XIndexAccess> xIndex(xSourceColumns, orv::QUERY);
    if (!xIndex.is())
        return;
    for (sal_Int32 i = 0; i < xIndex->getCount(); ++i)
    {
        orv::Reference<beans::XPropertySet> xColumn(xIndex->getByIndex(i), orv::QUERY);
        if (xColumn.is())
            xAppend->appendByDescriptor(xColumn);
    }
}

void ODescriptor::disposing()
{
    OPropertyContainer::disposing();
    ODescriptor_BASE::disposing();
}

} // namespace connectivity::qdbcx
