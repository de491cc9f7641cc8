// The office's number formats supplier and number formatter services. The supplier holds the
// formats of one formatter (the standard formats and those added by code); the formatter shows
// and reads values in the formats of the supplier attached to it.
#include <office/componentlibrary.hxx>

#include <itemstore/numfmtsupplier.hxx>

#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <com/tav/quor/util/NotNumericException.hxx>
#include <com/tav/quor/util/NumberFormat.hxx>
#include <com/tav/quor/util/XNumberFormatPreviewer.hxx>
#include <com/tav/quor/util/XNumberFormatter.hxx>
#include <com/tav/quor/util/XNumberFormats.hxx>
#include <cppo/implbase.hxx>
#include <rtl/ref.hxx>

#include <optional>

namespace
{
namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace util = com::tav::quor::util;
using rtl::OUString;

// Registers two services, a number formats supplier and a number formatter, through the table of
// entries at the end. The formatter sends its conversions through one helper, which picks the
// formatter to use and holds the locks while it works. With a supplier of this library attached,
// that is the supplier's own formatter and keys are used as they come; otherwise it is a private
// one, for which the key is first translated. Reading text takes the same path as writing it, and
// throws when the text isn't recognised.
OUString supplierImplementationName()
{
    return u"com.tav.quor.comp.itemstore.NumberFormatsSupplier";
}

orv::Sequence<OUString> supplierServiceNames()
{
    return QvNumberFormatsSupplierObj::getSupportedServiceNames_Static();
}

orv::Reference<orv::XInterface> createSupplier(const orv::Reference<orv::XComponentContext>&)
{
    return static_cast<cppo::OWeakObject*>(new QvNumberFormatsSupplierObj);
}

OUString formatterImplementationName()
{
    return u"com.tav.quor.comp.itemstore.NumberFormatter";
}

orv::Sequence<OUString> formatterServiceNames()
{
    return {u"com.tav.quor.util.NumberFormatter"};
}

// Works in one of two modes, chosen by mpFormats: set, it leads to the attached supplier's
// formatter; null, maOwn does the work. Code that needs both locks takes maMutex first and the
// supplier's mutex second; keep that order, since the reverse could deadlock.
class NumberFormatter
    : public cppo::WeakImplHelper<util::XNumberFormatter, util::XNumberFormatPreviewer,
                                  lang::XServiceInfo>
{
public:
    void SAL_CALL
    attachNumberFormatsSupplier(const orv::Reference<util::XNumberFormatsSupplier>& x) override
    {
        // Both fields change under one lock, so another thread can't see the new supplier paired
        // with the old pointer.
        osl::MutexGuard aGuard(maMutex);
        mxSupplier = x;
        mpFormats = QvNumberFormatsSupplierObj::getImplementation(x);
    }
    orv::Reference<util::XNumberFormatsSupplier> SAL_CALL getNumberFormatsSupplier() override
    {
        osl::MutexGuard aGuard(maMutex);
        return mxSupplier;
    }
    sal_Int32 SAL_CALL detectNumberFormat(sal_Int32 nKey, const OUString& rText) override
    {
        return sal_Int32(read(nKey, rText).first);
    }
    double SAL_CALL convertStringToNumber(sal_Int32 nKey, const OUString& rText) override
    {
        return read(nKey, rText).second;
    }
    OUString SAL_CALL convertNumberToString(sal_Int32 nKey, double fValue) override
    {
        // The lambda gets the key as the chosen formatter knows it, which may differ from nKey, so
        // it has to use n.
        return withFormatter(nKey, [fValue](const QvNumberFormatter& r, sal_uInt32 n)
                             { return r.GetOutputString(fValue, n); });
    }
    OUString SAL_CALL formatString(sal_Int32 nKey, const OUString& rText) override
    {
        return withFormatter(nKey, [&rText](const QvNumberFormatter& r, sal_uInt32 n)
                             { return r.GetOutputString(rText, n); });
    }
    OUString SAL_CALL getInputString(sal_Int32 nKey, double fValue) override
    {
        return withFormatter(nKey, [fValue](const QvNumberFormatter& r, sal_uInt32 n)
                             { return r.GetInputString(fValue, n); });
    }

    OUString SAL_CALL convertNumberToPreviewString(const OUString& rCode, double fValue,
                                                   const lang::Locale&, bool) override
    {
        OUString aOut;
        bool bDone = false;
        {
            // the attached formats' formatter: its null date counts
            osl::MutexGuard aGuard(maMutex);
            // maOwn serves here both when nothing is attached and when the supplier is of another
            // kind. The code is passed as text, so no key needs translating.
            if (mpFormats)
            {
                osl::MutexGuard aFormatsGuard(mpFormats->GetMutex());
                bDone = mpFormats->GetNumberFormatter()->GetPreviewString(rCode, fValue, aOut);
            }
            else
                bDone = maOwn.GetPreviewString(rCode, fValue, aOut);
        }
        // Thrown after the block above has ended, so no lock is held any more. The 0 is the
        // position of the offending argument, rCode.
        if (!bDone)
            throw lang::IllegalArgumentException(u"no number format code: " + rCode,
                                                 static_cast<cppo::OWeakObject*>(this), 0);
        return aOut;
    }

    OUString SAL_CALL getImplementationName() override { return formatterImplementationName(); }
    bool SAL_CALL supportsService(const OUString& rName) override
    {
        // Compares with the first name only, which is enough while the list has one entry; a
        // second service name would need a loop.
        return rName == formatterServiceNames()[0];
    }
    orv::Sequence<OUString> SAL_CALL getSupportedServiceNames() override
    {
        return formatterServiceNames();
    }

private:
    // Runs f on the attached supplier's formatter; a supplier of another kind lends its
    // format's code and type to a formatter of our own, which holds the code under one key.
    template <class F> OUString withFormatter(sal_Int32 nKey, F f)
    {
        // Held until f has returned, since f works directly on the shared formatter. The result is
        // a string by value, so nothing refers to the formatter once the locks are gone.
        osl::MutexGuard aGuard(maMutex);
        if (mpFormats)
        {
            osl::MutexGuard aFormatsGuard(mpFormats->GetMutex());
            return f(*mpFormats->GetNumberFormatter(), sal_uInt32(nKey));
        }
        return f(maOwn, ownKey(nKey));
    }

    // Translates a key of a supplier of another kind into one of maOwn, by fetching the format's
    // code and entering it there. Without a supplier, or with a negative key, a missing format or
    // a code that can't be had or entered, the answer is 0, so the caller still gets a key to work
    // with. Call it with maMutex held, as it uses mxSupplier and changes maOwn.
    sal_uInt32 ownKey(sal_Int32 nKey)
    {
        if (!mxSupplier.is() || nKey < 0)
            return 0;
        orv::Reference<util::XNumberFormats> xFormats = mxSupplier->getNumberFormats();
        orv::Reference<com::tav::quor::beans::XPropertySet> xFormat =
            xFormats.is() ? xFormats->getByKey(nKey) : nullptr;
        OUString aCode;
        // The extraction fails when the property holds something other than a string, so aCode is
        // used only after it has really been filled.
        if (!xFormat.is() || !(xFormat->getPropertyValue(u"FormatString") >>= aCode))
            return 0;
        sal_Int32 nPos = 0;
        sal_Int16 nType = 0;
        sal_uInt32 nOwn = 0;
        // nPos and nType are there only because PutEntry takes them; the key it puts into nOwn is
        // what counts.
        return maOwn.PutEntry(aCode, nPos, nType, nOwn) ? nOwn : 0;
    }

    // Returns the format key and the value together, so that detectNumberFormat and
    // convertStringToNumber share one parse. The pair leaves the lambda through the captured
    // aRead, because withFormatter passes back only a string.
    std::pair<sal_uInt32, double> read(sal_Int32 nKey, const OUString& rText)
    {
        std::optional<std::pair<sal_uInt32, double>> aRead;
        withFormatter(nKey,
                      [&](const QvNumberFormatter& r, sal_uInt32 n)
                      {
                          double f = 0;
                          // n goes in as the key to read with and is stored afterwards, so the
                          // pair carries whatever key the call leaves in it.
                          if (r.IsNumberFormat(rText, n, f))
                              aRead.emplace(n, f);
                          // Empty and ignored; it only gives the lambda the return type
                          // withFormatter expects.
                          return OUString();
                      });
        // The optional tells unrecognised text from a value of 0: "0" read as a number fills aRead
        // with 0.0, while a failed read leaves it empty.
        if (!aRead)
            throw util::NotNumericException(u"not a number, date, time or logical value: " + rText,
                                            static_cast<cppo::OWeakObject*>(this));
        return *aRead;
    }

    osl::Mutex maMutex;
    orv::Reference<util::XNumberFormatsSupplier> mxSupplier;
    // Points into the object that mxSupplier keeps alive and owns nothing itself, so the two must
    // be set together.
    QvNumberFormatsSupplierObj* mpFormats = nullptr;
    // Used only while mpFormats is null, and guarded by maMutex, since ownKey adds entries to it.
    QvNumberFormatter maOwn;
};

orv::Reference<orv::XInterface> createFormatter(const orv::Reference<orv::XComponentContext>&)
{
    // The class inherits XInterface through several interfaces, so a direct conversion would be
    // ambiguous; going through OWeakObject picks one base.
    return static_cast<cppo::OWeakObject*>(new NumberFormatter);
}

// Each row ties a create function to the implementation and service names it is found by. The row
// of null pointers marks the end of the table, so new entries go before it.
const cppo::ImplementationEntry g_aEntries[] = {
    {createSupplier, supplierImplementationName, supplierServiceNames,
     cppo::createSingleComponentFactory, nullptr, 0},
    {createFormatter, formatterImplementationName, formatterServiceNames,
     cppo::createSingleComponentFactory, nullptr, 0},
    {nullptr, nullptr, nullptr, nullptr, nullptr, 0},
};
} // namespace

OFFICE_COMPONENT_LIBRARY(g_aEntries)
