// The system locale shared by every instance, with its character classification and measurement
// system.
#include <utilkit/syslocale.hxx>

#include <i18npool/mslangid.hxx>

#include <mutex>

namespace
{
struct SysLocaleData
{
    sal_uInt16 nLang;
    com::tav::quor::lang::Locale aLocale;
    CharClass aCharClass;
    LocaleDataWrapper aLocaleData;

    explicit SysLocaleData(sal_uInt16 n)
        : nLang(n), aLocale(MsLangId::convertLanguageToLocale(n)), aCharClass(aLocale),
          aLocaleData(aLocale)
    {
    }
};

// Shared by every instance: the system locale does not change while the office runs.
const SysLocaleData& data()
{
    static const SysLocaleData aData(MsLangId::getRealLanguage(MsLangId::getSystemLanguage()));
    return aData;
}
} // namespace

QvtSysLocale::QvtSysLocale() = default;
QvtSysLocale::~QvtSysLocale() = default;

sal_uInt16 QvtSysLocale::GetLanguage() const
{
    return data().nLang;
}
const com::tav::quor::lang::Locale& QvtSysLocale::GetLocale() const
{
    return data().aLocale;
}
const CharClass& QvtSysLocale::GetCharClass() const
{
    return data().aCharClass;
}
const LocaleDataWrapper& QvtSysLocale::GetLocaleData() const
{
    return data().aLocaleData;
}

LocaleDataWrapper::LocaleDataWrapper(const com::tav::quor::lang::Locale& rLocale)
    : maLocale(rLocale)
{
}

MeasurementSystem LocaleDataWrapper::getMeasurementSystemEnum() const
{
    const rtl::OUString& rCountry = maLocale.Country;
    if (rCountry == u"US" || rCountry == u"LR" || rCountry == u"MM")
        return MeasurementSystem::US;
    return MeasurementSystem::Metric;
}
