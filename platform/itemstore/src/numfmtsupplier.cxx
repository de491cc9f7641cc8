// The number formats supplier as an object: one formatter's formats and their properties by key.
#include <itemstore/numfmtsupplier.hxx>

#include <com/tav/quor/beans/PropertyVetoException.hxx>
#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/Locale.hxx>
#include <com/tav/quor/util/Date.hxx>
#include <com/tav/quor/util/MalformedNumberFormatException.hxx>
#include <com/tav/quor/util/NumberFormat.hxx>
#include <com/tav/quor/util/XNumberFormatTypes.hxx>
#include <com/tav/quor/util/XNumberFormats.hxx>
#include <cppo/silentproperties.hxx>
#include <cppo/tunnel.hxx>
#include <rtl/ref.hxx>

namespace
{
namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace lang = com::tav::quor::lang;
namespace util = com::tav::quor::util;
using rtl::OUString;

// A format's properties as they were when asked for; the formats cannot be changed this way.
class FormatProperties : public cppo::SilentProperties<cppo::WeakImplHelper<beans::XPropertySet>>
{
public:
    // Both values are held here, so a later read takes no lock and still gives the same answer
    // after the format has been deleted from the table.
    FormatProperties(sal_Int16 nType, const OUString& rCode) : mnType(nType), maCode(rCode) {}

    orv::Reference<beans::XPropertySetInfo> SAL_CALL getPropertySetInfo() override { return {}; }
    void SAL_CALL setPropertyValue(const OUString& rName, const orv::Any&) override
    {
        // The read is made only for its throw: an unknown name ends with UnknownPropertyException,
        // while "Type", "FormatString" and "Locale" come through to the veto below.
        getPropertyValue(rName);
        throw beans::PropertyVetoException(u"number formats are changed by their codes",
                                           static_cast<cppo::OWeakObject*>(this));
    }
    orv::Any SAL_CALL getPropertyValue(const OUString& rName) override
    {
        if (rName == u"Type")
            return orv::Any(mnType);
        if (rName == u"FormatString")
            return orv::Any(maCode);
        if (rName == u"Locale")
            return orv::Any(lang::Locale{u"en", u"US", OUString()});
        throw beans::UnknownPropertyException(rName, static_cast<cppo::OWeakObject*>(this));
    }

private:
    sal_Int16 mnType;
    OUString maCode;
};

// One object answers both interfaces over the supplier's formatter. It keeps no table of its own,
// and each method that reaches the formatter first takes the supplier's mutex, so objects from
// several getNumberFormats calls show the same formats.
class Formats : public cppo::WeakImplHelper<util::XNumberFormats, util::XNumberFormatTypes>
{
public:
    explicit Formats(QvNumberFormatsSupplierObj* pSupplier) : mxSupplier(pSupplier) {}

    // a key the formatter does not hold is answered by its general format, as it displays one
    orv::Reference<beans::XPropertySet> SAL_CALL getByKey(sal_Int32 nKey) override
    {
        // Refused before the cast to unsigned, which would turn -1 into a very large key. As
        // queryKey answers -1 for an unknown code, its result can be passed on here and gives an
        // empty reference.
        if (nKey < 0)
            return {};
        osl::MutexGuard aGuard(mxSupplier->GetMutex());
        const QvNumberFormatter& rFormatter = *mxSupplier->GetNumberFormatter();
        // Key 0 is a built-in entry, which DeleteEntry refuses to remove, so the fallback is
        // there: key 999 is answered with the type NUMBER and the code "General".
        const sal_uInt32 nHeld = rFormatter.HasEntry(sal_uInt32(nKey)) ? sal_uInt32(nKey) : 0;
        return new FormatProperties(rFormatter.GetType(nHeld), rFormatter.GetFormatString(nHeld));
    }
    // Codes are compared as written: this formatter keeps no normalised form to scan against.
    sal_Int32 SAL_CALL queryKey(const OUString& rCode, const lang::Locale&, bool) override
    {
        osl::MutexGuard aGuard(mxSupplier->GetMutex());
        const sal_uInt32 nKey = mxSupplier->GetNumberFormatter()->GetEntryKey(rCode);
        return nKey == NUMBERFORMAT_ENTRY_NOT_FOUND ? -1 : sal_Int32(nKey);
    }
    sal_Int32 SAL_CALL addNew(const OUString& rCode, const lang::Locale&) override
    {
        sal_Int32 nCheckPos = 0;
        sal_Int16 nType = 0;
        sal_uInt32 nKey = 0;
        osl::MutexGuard aGuard(mxSupplier->GetMutex());
        // PutEntry looks for the code before it adds one, so adding "0.00" returns the existing
        // key 2 and is no error. The exception is raised only for a code that does not parse.
        if (!mxSupplier->GetNumberFormatter()->PutEntry(rCode, nCheckPos, nType, nKey))
            throw util::MalformedNumberFormatException(u"no number format code: " + rCode,
                                                       static_cast<cppo::OWeakObject*>(this),
                                                       nCheckPos);
        return sal_Int32(nKey);
    }
    sal_Int32 SAL_CALL getStandardIndex(const lang::Locale&) override { return 0; }
    sal_Int32 SAL_CALL getStandardFormat(sal_Int16 nType, const lang::Locale&) override
    {
        osl::MutexGuard aGuard(mxSupplier->GetMutex());
        return sal_Int32(mxSupplier->GetNumberFormatter()->GetStandardFormat(nType));
    }

private:
    // The counted reference keeps the supplier, and with it the formatter and the mutex, alive for
    // as long as a client holds this object.
    rtl::Reference<QvNumberFormatsSupplierObj> mxSupplier;
};
} // namespace

QvNumberFormatsSupplierObj::QvNumberFormatsSupplierObj(sal_uInt16 nLanguage)
    : maFormatter(nLanguage)
{
}

orv::Reference<util::XNumberFormats> QvNumberFormatsSupplierObj::getNumberFormats()
{
    return new Formats(this);
}

orv::Reference<beans::XPropertySetInfo> QvNumberFormatsSupplierObj::getPropertySetInfo()
{
    return {};
}

void QvNumberFormatsSupplierObj::setPropertyValue(const OUString& rName, const orv::Any& rValue)
{
    util::Date aDate;
    // The name is tested before the value, so a wrong name is reported as such even when the value
    // is no date either.
    if (rName != u"NullDate")
        throw beans::UnknownPropertyException(rName, static_cast<cppo::OWeakObject*>(this));
    if (!(rValue >>= aDate))
        throw lang::IllegalArgumentException(u"NullDate takes a date",
                                             static_cast<cppo::OWeakObject*>(this), 1);
    osl::MutexGuard aGuard(maMutex);
    maFormatter.ChangeNullDate(aDate.Day, aDate.Month, sal_uInt16(aDate.Year));
}

orv::Any QvNumberFormatsSupplierObj::getPropertyValue(const OUString& rName)
{
    if (rName != u"NullDate")
        throw beans::UnknownPropertyException(rName, static_cast<cppo::OWeakObject*>(this));
    osl::MutexGuard aGuard(maMutex);
    // rNull refers to the formatter's own date, which setPropertyValue can replace, so the lock
    // has to last until the three parts are copied.
    const Date& rNull = maFormatter.GetNullDate();
    util::Date aDate;
    aDate.Day = rNull.GetDay();
    aDate.Month = rNull.GetMonth();
    aDate.Year = sal_Int16(rNull.GetYear());
    return orv::Any(aDate);
}

void QvNumberFormatsSupplierObj::initialize(const orv::Sequence<orv::Any>& rArgs)
{
    if (rArgs.getLength() == 0)
        return;
    lang::Locale aLocale;
    if (rArgs.getLength() > 1 || !(rArgs[0] >>= aLocale))
        throw lang::IllegalArgumentException(u"a number formats supplier takes one locale",
                                             static_cast<cppo::OWeakObject*>(this), 0);
    // The locale decides only how typed dates are read, not how formats show them: "de" gives day,
    // month, year with dots. The lookup uses no member and so runs before the lock.
    const auto [eOrder, cSeparator] =
        QvNumberFormatter::DateInputOf(aLocale.Language.view(), aLocale.Country.view());
    osl::MutexGuard aGuard(maMutex);
    maFormatter.SetInputDateOrder(eOrder, cSeparator);
}

sal_Int64 QvNumberFormatsSupplierObj::getSomething(const orv::Sequence<sal_Int8>& rId)
{
    return cppo::getSomethingImpl(rId, this);
}

const orv::Sequence<sal_Int8>& QvNumberFormatsSupplierObj::getOrvTunnelImplementationId()
{
    // The id is made on the first call and stays the same for the rest of the run, which is what
    // lets it be handed out by reference and compared.
    static const orv::Sequence<sal_Int8> s_aId = cppo::createTunnelId();
    return s_aId;
}

QvNumberFormatsSupplierObj*
QvNumberFormatsSupplierObj::getImplementation(const orv::Reference<orv::XInterface>& x)
{
    return cppo::getFromTunnel<QvNumberFormatsSupplierObj>(x);
}

OUString QvNumberFormatsSupplierObj::getImplementationName()
{
    return u"com.tav.quor.comp.itemstore.NumberFormatsSupplier";
}

bool QvNumberFormatsSupplierObj::supportsService(const OUString& rName)
{
    // Only the first name is compared, which is enough while the static list holds a single one; a
    // second name there needs a loop here.
    return rName == getSupportedServiceNames_Static()[0];
}

orv::Sequence<OUString> QvNumberFormatsSupplierObj::getSupportedServiceNames()
{
    return getSupportedServiceNames_Static();
}

orv::Sequence<OUString> QvNumberFormatsSupplierObj::getSupportedServiceNames_Static()
{
    return {u"com.tav.quor.util.NumberFormatsSupplier"};
}
