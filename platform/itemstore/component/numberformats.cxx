// The office's number formats supplier service, as documents without a formatter of their own
// ask for one: the formatter's standard formats, one for each type, the same in every locale,
// read only.
#include <office/componentlibrary.hxx>

#include <com/tav/quor/beans/PropertyVetoException.hxx>
#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <com/tav/quor/util/NumberFormat.hxx>
#include <com/tav/quor/util/XNumberFormatTypes.hxx>
#include <com/tav/quor/util/XNumberFormats.hxx>
#include <com/tav/quor/util/XNumberFormatsSupplier.hxx>
#include <cppo/implbase.hxx>
#include <cppo/silentproperties.hxx>

namespace
{
namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace lang = com::tav::quor::lang;
namespace util = com::tav::quor::util;
using rtl::OUString;

struct StandardEntry
{
    sal_Int32 nKey;
    sal_Int16 nType;
    const char16_t* pCode;
};

// The standard format of each type; the number format is also the general one, key 0.
const StandardEntry g_aStandard[] = {
    {0, util::NumberFormat::NUMBER, u"General"},
    {10, util::NumberFormat::PERCENT, u"0%"},
    {20, util::NumberFormat::CURRENCY, u"[$$-409]#,##0.00;[RED]-[$$-409]#,##0.00"},
    {30, util::NumberFormat::DATE, u"MM/DD/YY"},
    {40, util::NumberFormat::TIME, u"HH:MM:SS"},
    {50, util::NumberFormat::DATETIME, u"MM/DD/YY HH:MM:SS"},
    {60, util::NumberFormat::SCIENTIFIC, u"0.00E+000"},
    {70, util::NumberFormat::TEXT, u"@"},
    {80, util::NumberFormat::LOGICAL, u"BOOLEAN"},
};

const StandardEntry* findByKey(sal_Int32 nKey)
{
    for (const StandardEntry& rEntry : g_aStandard)
        if (rEntry.nKey == nKey)
            return &rEntry;
    return nullptr;
}

class StandardFormat : public cppo::SilentProperties<cppo::WeakImplHelper<beans::XPropertySet>>
{
public:
    explicit StandardFormat(const StandardEntry& rEntry) : m_rEntry(rEntry) {}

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
            return orv::Any(m_rEntry.nType);
        if (rName == u"FormatString")
            return orv::Any(OUString(m_rEntry.pCode));
        throw beans::UnknownPropertyException(rName, static_cast<cppo::OWeakObject*>(this));
    }

private:
    const StandardEntry& m_rEntry;
};

class StandardFormats : public cppo::WeakImplHelper<util::XNumberFormats, util::XNumberFormatTypes>
{
public:
    // a key the formatter does not know is answered by its general format, as it displays one
    orv::Reference<beans::XPropertySet> SAL_CALL getByKey(sal_Int32 nKey) override
    {
        if (nKey < 0)
            return {};
        const StandardEntry* pEntry = findByKey(nKey);
        return new StandardFormat(pEntry ? *pEntry : g_aStandard[0]);
    }
    sal_Int32 SAL_CALL getStandardIndex(const lang::Locale&) override { return 0; }
    sal_Int32 SAL_CALL getStandardFormat(sal_Int16 nType, const lang::Locale&) override
    {
        // a combination of types (or none) is answered by the general format
        for (const StandardEntry& rEntry : g_aStandard)
            if (rEntry.nType == nType)
                return rEntry.nKey;
        return 0;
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
