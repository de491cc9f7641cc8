// The formatted field control: a data field's value in a number format of the report's supplier.
#include "formattedfield.hxx"

#include "strings.hxx"

#include <com/tav/quor/report/XReportDefinition.hxx>
#include <cppo/supportsservice.hxx>

namespace reportdesign
{
using rtl::OUString;

namespace
{
// Implements a report control that adds a number format key and a formats supplier to
// OReportComponentBase. Both constructors hand these traits and the two link property names to the
// base, then run init(), whose table entries lead access by name to the same getters and setters
// as a direct call. The supplier may be found lazily through the section's report definition and
// is then kept in the member until it is replaced or dispose() clears it. createClone() takes a
// clone from the base and adds the format conditions itself. Code here that touches the two
// members directly holds m_aMutex.
constexpr ComponentTraits FORMATTED_FIELD{ChangeNotify::WhenDifferent, true,
                                          RID_STR_FORMATTEDFIELD};
}

OFormattedField::OFormattedField(const orv::Reference<orv::XComponentContext>& xContext)
    : OReportComponentBase(xContext, FORMATTED_FIELD, {u"MasterFields", u"DetailFields"})
{
    init();
}

OFormattedField::OFormattedField(const orv::Reference<orv::XComponentContext>& xContext,
                                 const orv::Reference<lang::XMultiServiceFactory>& xFactory,
                                 orv::Reference<drawing::XShape>& xShape)
    : OReportComponentBase(xContext, FORMATTED_FIELD, {u"MasterFields", u"DetailFields"})
{
    init();
    attachShape(xFactory, xShape);
}

void OFormattedField::init()
{
    m_aProps.add<sal_Int32>(
        u"FormatKey", [this] { return getFormatKey(); }, [this](sal_Int32 n) { setFormatKey(n); });
    // The reader goes through getFormatsSupplier(), so reading this property by name can also
    // trigger the lookup in the report and fill the member.
    m_aProps.add<orv::Reference<util::XNumberFormatsSupplier>>(
        u"FormatsSupplier", [this] { return getFormatsSupplier(); },
        [this](orv::Reference<util::XNumberFormatsSupplier> x) { setFormatsSupplier(x); });
}

orv::Reference<orv::XInterface>
OFormattedField::create(const orv::Reference<orv::XComponentContext>& xContext)
{
    return static_cast<report::XFormattedField*>(new OFormattedField(xContext));
}

OUString OFormattedField::getImplementationName_Static()
{
    return u"com.tav.quor.comp.report.OFormattedField";
}

orv::Sequence<OUString> OFormattedField::getSupportedServiceNames_Static()
{
    return {u"com.tav.quor.report.FormattedField",
            u"com.tav.quor.awt.OrvControlFormattedFieldModel"};
}

sal_Int32 OFormattedField::getFormatKey()
{
    osl::MutexGuard aGuard(m_aMutex);
    return m_nFormatKey;
}

void OFormattedField::setFormatKey(sal_Int32 n)
{
    set(u"FormatKey", m_nFormatKey, n);
}

// Without a supplier of its own the field takes its report's, once found.
orv::Reference<util::XNumberFormatsSupplier> OFormattedField::getFormatsSupplier()
{
    osl::MutexGuard aGuard(m_aMutex);
    if (m_xFormatsSupplier.is())
        return m_xFormatsSupplier;
    // The found supplier is stored without going through set(). A control without a section, or a
    // report that does not offer the interface, leaves the member empty, so the next call looks
    // again.
    if (orv::Reference<report::XSection> xSection = getSection(); xSection.is())
        m_xFormatsSupplier = orv::Reference<util::XNumberFormatsSupplier>(
            xSection->getReportDefinition(), orv::QUERY);
    return m_xFormatsSupplier;
}

void OFormattedField::setFormatsSupplier(const orv::Reference<util::XNumberFormatsSupplier>& x)
{
    set(u"FormatsSupplier", m_xFormatsSupplier, x);
}

void OFormattedField::setPropertyValue(const OUString& rName, const orv::Any& rValue)
{
    // Caught before the table, whose entry is typed sal_Int32, because a void value holds no
    // number to pass to setFormatKey(). A void value for another name still goes to the table.
    if (rName == u"FormatKey" && !rValue.hasValue())
    {
        osl::MutexGuard aGuard(m_aMutex);
        m_nFormatKey = 0;
        return;
    }
    m_aProps.setPropertyValue(rName, rValue);
}

orv::Reference<util::XCloneable> OFormattedField::createClone()
{
    orv::Reference<report::XFormattedField> xClone =
        cloneThroughFactory(u"com.tav.quor.report.FormattedField");
    sal_Int32 i = 0;
    for (const orv::Reference<report::XFormatCondition>& xCondition : m_aConditions.snapshot())
    {
        // The clone makes its own condition object, so the two fields do not share one. Its
        // properties are filled in before the insert, and i keeps the order: two conditions go to
        // positions 0 and 1.
        orv::Reference<report::XFormatCondition> xCopy = xClone->makeFormatCondition();
        copyProperties(orv::Reference<beans::XPropertySet>(xCondition, orv::QUERY_THROW),
                       orv::Reference<beans::XPropertySet>(xCopy, orv::QUERY_THROW));
        orv::Reference<container::XIndexContainer>(xClone, orv::QUERY_THROW)
            ->insertByIndex(i++, orv::Any(xCopy));
    }
    return orv::Reference<util::XCloneable>(xClone, orv::QUERY_THROW);
}

OUString OFormattedField::getImplementationName()
{
    return getImplementationName_Static();
}

bool OFormattedField::supportsService(const OUString& rName)
{
    return cppo::supportsService(this, rName);
}

orv::Sequence<OUString> OFormattedField::getSupportedServiceNames()
{
    return getSupportedServiceNames_Static();
}

void OFormattedField::dispose()
{
    // The base is disposed before the guard is taken, so this function does not hold the mutex
    // while the base does its work.
    OReportComponentBase::dispose();
    osl::MutexGuard aGuard(m_aMutex);
    m_xFormatsSupplier.clear();
}

} // namespace reportdesign
