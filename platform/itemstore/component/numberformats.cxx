// The office's number formats supplier service, as documents without a formatter of their own
// ask for one: the formats are the formatter's standard number formats, read only.
#include <office/componentlibrary.hxx>

#include <com/tav/quor/beans/PropertyVetoException.hxx>
#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <com/tav/quor/util/NumberFormat.hxx>
#include <com/tav/quor/util/XNumberFormats.hxx>
#include <com/tav/quor/util/XNumberFormatsSupplier.hxx>
#include <cppo/implbase.hxx>

namespace
{
namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace lang = com::tav::quor::lang;
namespace util = com::tav::quor::util;
using rtl::OUString;

// One standard format: a number in the general notation. The formatter knows no others here.
class StandardFormat : public cppo::WeakImplHelper<beans::XPropertySet>
{
public:
    orv::Reference<beans::XPropertySetInfo> SAL_CALL getPropertySetInfo() override { return {}; }
    void SAL_CALL setPropertyValue(const OUString& rName, const orv::Any&) override
    {
        getPropertyValue(rName);
        throw beans::PropertyVetoException(u"the standard number formats cannot be changed",
                                           static_cast<cppo::OWeakObject*>(this));
    }
    orv::Any SAL_CALL getPropertyValue(const OUString& rName) override
    {
        if (rName == u"Type")
            return orv::Any(sal_Int16(util::NumberFormat::NUMBER));
        if (rName == u"FormatString")
            return orv::Any(OUString(u"General"));
        throw beans::UnknownPropertyException(rName, static_cast<cppo::OWeakObject*>(this));
    }
    void SAL_CALL addPropertyChangeListener(
        const OUString&, const orv::Reference<beans::XPropertyChangeListener>&) override
    {
    }
    void SAL_CALL removePropertyChangeListener(
        const OUString&, const orv::Reference<beans::XPropertyChangeListener>&) override
    {
    }
    void SAL_CALL addVetoableChangeListener(
        const OUString&, const orv::Reference<beans::XVetoableChangeListener>&) override
    {
    }
    void SAL_CALL removeVetoableChangeListener(
        const OUString&, const orv::Reference<beans::XVetoableChangeListener>&) override
    {
    }
};

class StandardFormats : public cppo::WeakImplHelper<util::XNumberFormats>
{
public:
    orv::Reference<beans::XPropertySet> SAL_CALL getByKey(sal_Int32 nKey) override
    {
        if (nKey < 0)
            return {};
        return new StandardFormat;
    }
};

OUString implementationName()
{
    return u"com.tav.quor.comp.itemstore.NumberFormatsSupplier";
}

orv::Sequence<OUString> serviceNames()
{
    return {u"com.tav.quor.util.NumberFormatsSupplier"};
}

class NumberFormatsSupplier
    : public cppo::WeakImplHelper<util::XNumberFormatsSupplier, lang::XServiceInfo>
{
public:
    orv::Reference<util::XNumberFormats> SAL_CALL getNumberFormats() override
    {
        if (!mxFormats.is())
            mxFormats = new StandardFormats;
        return mxFormats;
    }
    OUString SAL_CALL getImplementationName() override { return implementationName(); }
    bool SAL_CALL supportsService(const OUString& rName) override
    {
        return rName == serviceNames()[0];
    }
    orv::Sequence<OUString> SAL_CALL getSupportedServiceNames() override { return serviceNames(); }

private:
    orv::Reference<util::XNumberFormats> mxFormats;
};

orv::Reference<orv::XInterface> create(const orv::Reference<orv::XComponentContext>&)
{
    return static_cast<cppo::OWeakObject*>(new NumberFormatsSupplier);
}

const cppo::ImplementationEntry g_aEntries[] = {
    {create, implementationName, serviceNames, cppo::createSingleComponentFactory, nullptr, 0},
    {nullptr, nullptr, nullptr, nullptr, nullptr, 0},
};
} // namespace

OFFICE_COMPONENT_LIBRARY(g_aEntries)
