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

    explicit SysLocaleData(sal_uInt16 n)
        : nLang(n), aLocale(MsLangId::convertLanguageToLocale(n)), aCharClass(aLocale)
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
