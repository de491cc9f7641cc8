// The options of one graphic filter: read from the filter data handed over, else from the
// configuration, and stored back.
#include <uitools/FilterConfigItem.hxx>

#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/util/XChangesBatch.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <cppo/exception.hxx>
#include <orv/Any.hxx>

#include <mutex>

namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
using com::tav::quor::lang::XMultiServiceFactory;
using com::tav::quor::task::XStatusIndicator;
using rtl::OUString;

namespace
{
std::mutex& FactoryMutex()
{
    static std::mutex aMutex;
    return aMutex;
}
orv::Reference<XMultiServiceFactory>& Factory()
{
    static orv::Reference<XMultiServiceFactory> xFactory;
    return xFactory;
}

const beans::PropertyValue* FindValue(const orv::Sequence<beans::PropertyValue>& rData,
                                      const OUString& rKey)
{
    for (const beans::PropertyValue& r : rData)
        if (r.Name.equals(rKey))
            return &r;
    return nullptr;
}

bool ToInt32(const orv::Any& rAny, sal_Int32& rValue)
{
    if (rAny >>= rValue)
        return true;
    sal_Int64 n64 = 0;
    if ((rAny >>= n64) && n64 >= SAL_MIN_INT32 && n64 <= SAL_MAX_INT32)
    {
        rValue = sal_Int32(n64);
        return true;
    }
    bool b = false;
    if (rAny >>= b)
    {
        rValue = b ? 1 : 0;
        return true;
    }
    return false;
}
} // namespace

FilterConfigItem::FilterConfigItem(const OUString& rSubTree)
{
    ImplInitConfig(rSubTree);
}

FilterConfigItem::FilterConfigItem(orv::Sequence<beans::PropertyValue>* pFilterData)
{
    if (pFilterData)
        maFilterData = *pFilterData;
}

FilterConfigItem::FilterConfigItem(const OUString& rSubTree,
                                   orv::Sequence<beans::PropertyValue>* pFilterData)
{
    ImplInitConfig(rSubTree);
    if (pFilterData)
        maFilterData = *pFilterData;
}

FilterConfigItem::~FilterConfigItem()
{
    if (!mbModified || !mxNode.is())
        return;
    try
    {
        orv::Reference<com::tav::quor::util::XChangesBatch> xBatch(mxNode, orv::QUERY);
        if (xBatch.is())
            xBatch->commitChanges();
    }
    catch (const orv::Exception&)
    {
        // Options that cannot be stored are lost, as with a read-only configuration.
        cppo::logDroppedException();
    }
}

void FilterConfigItem::ImplInitConfig(const OUString& rSubTree)
{
    const orv::Reference<XMultiServiceFactory> xFactory = GetServiceFactory();
    if (!xFactory.is() || rSubTree.isEmpty())
        return;
    try
    {
        orv::Reference<XMultiServiceFactory> xProvider(
            xFactory->createInstance("com.tav.quor.configuration.ConfigurationProvider"),
            orv::QUERY);
        if (!xProvider.is())
            return;
        OUString aPath("/org.lumivex.");
        aPath += rSubTree;
        orv::Sequence<orv::Any> aArgs{
            orv::Any(beans::PropertyValue("nodepath", 0, orv::Any(aPath),
                                          beans::PropertyState_DIRECT_VALUE)),
            orv::Any(beans::PropertyValue("lazywrite", 0, orv::Any(false),
                                          beans::PropertyState_DIRECT_VALUE))};
        mxNode.set(xProvider->createInstanceWithArguments(
                       "com.tav.quor.configuration.ConfigurationUpdateAccess", aArgs),
                   orv::QUERY);
    }
    catch (const orv::Exception&)
    {
        // No such node: the item works on the filter data alone.
        mxNode.clear();
    }
}

void FilterConfigItem::ImplSetFilterValue(const OUString& rKey, const orv::Any& rValue)
{
    for (beans::PropertyValue& r : maFilterData)
        if (r.Name.equals(rKey))
        {
            r.Value = rValue;
            return;
        }
    const sal_Int32 n = maFilterData.getLength();
    maFilterData.realloc(n + 1);
    maFilterData[n] = beans::PropertyValue(rKey, 0, rValue, beans::PropertyState_DIRECT_VALUE);
}

sal_Int32 FilterConfigItem::ReadInt32(const OUString& rKey, sal_Int32 nDefault)
{
    sal_Int32 nValue = nDefault;
    const beans::PropertyValue* pValue = FindValue(maFilterData, rKey);
    if (!(pValue && ToInt32(pValue->Value, nValue)) && mxNode.is())
    {
        try
        {
            if (mxNode->getPropertySetInfo()->hasPropertyByName(rKey) &&
                !ToInt32(mxNode->getPropertyValue(rKey), nValue))
                nValue = nDefault;
        }
        catch (const orv::Exception&)
        {
            cppo::logDroppedException();
            nValue = nDefault;
        }
    }
    ImplSetFilterValue(rKey, orv::Any(nValue));
    return nValue;
}

void FilterConfigItem::WriteInt32(const OUString& rKey, sal_Int32 nValue)
{
    ImplSetFilterValue(rKey, orv::Any(nValue));
    if (!mxNode.is())
        return;
    try
    {
        if (!mxNode->getPropertySetInfo()->hasPropertyByName(rKey))
            return;
        sal_Int32 nOld = 0;
        if (ToInt32(mxNode->getPropertyValue(rKey), nOld) && nOld == nValue)
            return;
        mxNode->setPropertyValue(rKey, orv::Any(nValue));
        mbModified = true;
    }
    catch (const orv::Exception&)
    {
        // A value the node refuses stays in the filter data only.
        cppo::logDroppedException();
    }
}

orv::Reference<XStatusIndicator> FilterConfigItem::GetStatusIndicator() const
{
    orv::Reference<XStatusIndicator> xIndicator;
    if (const beans::PropertyValue* p = FindValue(maFilterData, "StatusIndicator"))
        p->Value >>= xIndicator;
    return xIndicator;
}

void FilterConfigItem::SetServiceFactory(const orv::Reference<XMultiServiceFactory>& rxFactory)
{
    std::lock_guard aGuard(FactoryMutex());
    Factory() = rxFactory;
}

orv::Reference<XMultiServiceFactory> FilterConfigItem::GetServiceFactory()
{
    std::lock_guard aGuard(FactoryMutex());
    return Factory();
}
