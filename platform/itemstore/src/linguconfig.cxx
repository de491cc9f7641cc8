// The linguistic settings, read from the office configuration when a reader is made: the
// options dialog's writes reach the next reader.
#include <itemstore/linguconfig.hxx>

#include <i18npool/mslangid.hxx>
#include <office/context.hxx>

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/lang/Locale.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <cppo/exception.hxx>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;

namespace
{
// These names yield a locale from GetProperty, in contrast to its on/off settings.
bool isLocaleName(std::u16string_view aName)
{
    return aName == u"DefaultLocale" || aName == u"DefaultLocale_CJK" ||
           aName == u"DefaultLocale_CTL";
}

// The settings' group, empty without a configuration of them.
orv::Reference<container::XNameAccess> openGeneral()
{
    try
    {
        const orv::Reference<orv::XComponentContext> xContext =
            office::getProcessComponentContext();
        // A missing context or factory is passed on as an empty reference through these steps, so
        // a single check of xProvider covers them all.
        const orv::Reference<lang::XMultiServiceFactory> xFactory(
            xContext.is() ? xContext->getServiceManager() : nullptr, orv::QUERY);
        const orv::Reference<lang::XMultiServiceFactory> xProvider(
            xFactory.is()
                ? xFactory->createInstance(u"com.tav.quor.configuration.ConfigurationProvider")
                : nullptr,
            orv::QUERY);
        if (!xProvider.is())
            return {};
        // The argument tells the configuration access which group to open; names are then looked
        // up relative to it.
        const orv::Any aPath(beans::PropertyValue(
            u"nodepath", 0, orv::Any(rtl::OUString(u"/org.lumivex.Office.Linguistic/General")),
            beans::PropertyState_DIRECT_VALUE));
        return orv::Reference<container::XNameAccess>(
            xProvider->createInstanceWithArguments(
                u"com.tav.quor.configuration.ConfigurationAccess",
                orv::Sequence<orv::Any>(&aPath, 1)),
            orv::QUERY);
    }
    catch (const orv::Exception&)
    {
        // No configuration of the linguistic settings: the defaults hold.
        cppo::logDroppedException();
    }
    // Reached after a caught exception; the empty reference makes GetProperty use its defaults.
    return {};
}
} // namespace

QvtLinguConfig::QvtLinguConfig() : mxGeneral(openGeneral()) {}

// Answers two kinds of names, switches as a bool and locales as a Locale. Each other name gives a
// void value, even if the configuration has it.
orv::Any QvtLinguConfig::GetProperty(std::u16string_view aName) const
{
    // The configuration's value of the name; void without a configuration or value.
    const auto configured = [this](std::u16string_view aKey)
    {
        // A view need not end in a zero, so the length is passed along.
        const rtl::OUString sName(aKey.data(), sal_Int32(aKey.size()));
        return mxGeneral.is() && mxGeneral->hasByName(sName) ? mxGeneral->getByName(sName)
                                                             : orv::Any();
    };
    if (aName == u"IsSpellAuto" || aName == u"AsianLanguageSupport" ||
        aName == u"ComplexTextLayoutSupport")
    {
        // The value before the extraction is the default: true for IsSpellAuto, false for the
        // other two. A void value leaves it in place.
        bool bOn = aName == u"IsSpellAuto";
        configured(aName) >>= bOn;
        return orv::Any(bOn);
    }
    if (!isLocaleName(aName))
        return {};
    rtl::OUString sIso;
    configured(aName) >>= sIso;
    // An unset locale still gives a Locale, an empty one, so the caller sees the same type either
    // way.
    if (sIso.isEmpty())
        return orv::Any(lang::Locale());
    // The text goes through the language id and back, so the result is the locale MsLangId has for
    // that language and not the configured text taken apart.
    return orv::Any(MsLangId::convertLanguageToLocale(MsLangId::convertIsoStringToLanguage(sIso)));
}
