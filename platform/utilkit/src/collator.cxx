// Comparison of strings in a locale's order through ICU's collation.
#include <utilkit/collator.hxx>

#include <utilkit/syslocale.hxx>

#include <unicode/coll.h>
#include <unicode/locid.h>

#include <string>

namespace utl
{

struct CollatorWrapper::Impl
{
    std::unique_ptr<icu::Collator> pCollator;
};

namespace
{
icu::Locale icuLocaleOf(const com::tav::quor::lang::Locale& rLocale)
{
    const std::string aLanguage =
        rtl::OUStringToOString(rLocale.Language, RTL_TEXTENCODING_ASCII_US).getStr();
    const std::string aCountry =
        rtl::OUStringToOString(rLocale.Country, RTL_TEXTENCODING_ASCII_US).getStr();
    const std::string aVariant =
        rtl::OUStringToOString(rLocale.Variant, RTL_TEXTENCODING_ASCII_US).getStr();
    if (aLanguage.empty())
        return icu::Locale::getRoot();
    return icu::Locale(aLanguage.c_str(), aCountry.c_str(), aVariant.c_str());
}

} // namespace

CollatorWrapper::CollatorWrapper(const com::tav::quor::lang::Locale& rLocale)
{
    UErrorCode nError = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> pCollator(
        icu::Collator::createInstance(icuLocaleOf(rLocale), nError));
    if (U_SUCCESS(nError) && pCollator)
        mpImpl.reset(new Impl{std::move(pCollator)});
}

CollatorWrapper::CollatorWrapper() : CollatorWrapper(QvtSysLocale().GetLocale()) {}

CollatorWrapper::~CollatorWrapper() = default;

sal_Int32 CollatorWrapper::compareString(const rtl::OUString& rLeft,
                                         const rtl::OUString& rRight) const
{
    if (mpImpl)
    {
        UErrorCode nError = U_ZERO_ERROR;
        // Over the strings' own characters: a tree of thousands of names compares often.
        const UCollationResult eResult = mpImpl->pCollator->compare(
            reinterpret_cast<const UChar*>(rLeft.getStr()), rLeft.getLength(),
            reinterpret_cast<const UChar*>(rRight.getStr()), rRight.getLength(), nError);
        // A comparison ICU cannot make counts as equal, so a sort stays stable over it.
        if (U_FAILURE(nError))
            return 0;
        return eResult == UCOL_LESS ? -1 : eResult == UCOL_GREATER ? 1 : 0;
    }
    const sal_Int32 nResult = rLeft.compareTo(rRight);
    return nResult < 0 ? -1 : nResult > 0 ? 1 : 0;
}

} // namespace utl
