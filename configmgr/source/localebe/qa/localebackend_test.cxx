// The locale backend as the office reaches it, with the locale environment set by the test.

#include "../isolocale.hxx"
#include "layerrecorder.hxx"

#include <office/bootstrap.hxx>

#include <com/tav/quor/configuration/backend/XLayer.hxx>
#include <com/tav/quor/configuration/backend/XSingleLayerStratum.hxx>
#include <com/tav/quor/lang/NoSupportException.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/util/XTimeStamped.hxx>
#include <rtl/ref.hxx>

#include <gtest/gtest.h>

#include <cstdlib>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace util = com::tav::quor::util;
namespace backend = com::tav::quor::configuration::backend;
using rtl::OUString;
using Events = std::vector<std::string>;

namespace
{

// Checks the conversion of locale names by itself, then the backend through an office context with
// the four locale variables set to known values. In the Environment a null pointer means that the
// variable is removed, not that it is empty. The variables belong to the process and outlast a
// test, so each backend test sets all four itself. It has to do so before the first getLayer of a
// backend, because the backend reads them at that moment and keeps the result.
struct Environment
{
    const char* lcAll;
    const char* lcMessages;
    const char* lcCtype;
    const char* lang;
};

void setLocaleEnvironment(const Environment& r)
{
    const std::pair<const char*, const char*> aVars[] = {{"LC_ALL", r.lcAll},
                                                         {"LC_MESSAGES", r.lcMessages},
                                                         {"LC_CTYPE", r.lcCtype},
                                                         {"LANG", r.lang}};
    // Variables without a value are removed, so that settings of the shell that starts the tests
    // cannot reach the backend.
    for (auto [pName, pValue] : aVars)
        if (pValue)
            ::setenv(pName, pValue, 1);
        else
            ::unsetenv(pName);
}

class LocaleBackend : public ::testing::Test
{
protected:
    void SetUp() override
    {
        office::OfficeSetup aSetup;
        // The layer needs the describer service from this library to send its records; the backend
        // itself is in the other one.
        aSetup.components.push_back(u"libcfglayers.so");
        aSetup.components.push_back(u"libregionconfig.so");
        m_xContext = office::createOfficeContext(aSetup);
    }
    void TearDown() override
    {
        orv::Reference<lang::XComponent>(m_xContext, orv::QUERY_THROW)->dispose();
    }
    // Makes a new backend at each call, which matters because the layer is kept per instance: a
    // second backend sees the environment as it is by then.
    orv::Reference<backend::XSingleLayerStratum> create()
    {
        return orv::Reference<backend::XSingleLayerStratum>(
            m_xContext->getServiceManager()->createInstanceWithContext(
                u"com.tav.quor.configuration.backend.LocaleBackend", m_xContext),
            orv::QUERY_THROW);
    }

    orv::Reference<orv::XComponentContext> m_xContext;
};

} // namespace

TEST(IsoLocale, FromPosixNames)
{
    // The cases cover the limits of the rule: "ast" has the longest language allowed, "x" is too
    // short and "english" too long. "en_us" has a valid language but a country in lower case, so
    // only the country is dropped.
    const std::pair<const char*, const char*> aCases[] = {{"en_US.UTF-8", "en-US"},
                                                          {"de_DE@euro", "de-DE"},
                                                          {"ast_ES.UTF-8", "ast-ES"},
                                                          {"es_419.UTF-8", "es-419"},
                                                          {"fr", "fr"},
                                                          {"C", ""},
                                                          {"POSIX", ""},
                                                          {"C.UTF-8", ""},
                                                          {"", ""},
                                                          {"english", ""},
                                                          {"en_us", "en"},
                                                          {"x_XX", ""}};
    for (auto [pPosix, pIso] : aCases)
        EXPECT_EQ(OUString::createFromAscii(pIso), isoLocaleOf(pPosix)) << pPosix;
}

TEST_F(LocaleBackend, SendsTheThreeLocalesOfTheEnvironment)
{
    // LC_ALL is left out because it would hide LC_MESSAGES and LC_CTYPE. Three different values
    // show which variable each record is taken from.
    setLocaleEnvironment({nullptr, "de_DE.UTF-8", "fr_FR.UTF-8", "en_US.UTF-8"});
    auto xBackend = create();
    orv::Reference<lang::XServiceInfo> xInfo(xBackend, orv::QUERY_THROW);
    EXPECT_EQ(OUString(u"com.tav.quor.comp.configuration.backend.LocaleBackend"),
              xInfo->getImplementationName());
    EXPECT_TRUE(xInfo->supportsService(u"com.tav.quor.configuration.backend.PlatformBackend"));

    orv::Reference<backend::XLayer> xLayer = xBackend->getLayer(u"org.lumivex.System", u"");
    ASSERT_TRUE(xLayer.is());
    rtl::Reference<LayerRecorder> xRecorder(new LayerRecorder);
    xLayer->readData(xRecorder.get());
    EXPECT_EQ((Events{"startLayer", "node org.lumivex.System 0 0", "node L10N 0 0",
                      "property UILocale 0 string 0", "value 'de-DE'", "endProperty",
                      "property Locale 0 string 0", "value 'fr-FR'", "endProperty",
                      "property SystemLocale 0 string 0", "value 'en-US'", "endProperty", "endNode",
                      "endNode", "endLayer"}),
              xRecorder->aEvents);
    // The stamp starts with the locale, while the records above start with the interface language.
    EXPECT_EQ(OUString(u"fr-FRde-DEen-US"),
              orv::Reference<util::XTimeStamped>(xLayer, orv::QUERY_THROW)->getTimestamp());

    // Made once per backend: a later change of the environment is not seen by it.
    setLocaleEnvironment({"it_IT.UTF-8", nullptr, nullptr, nullptr});
    // Compares the references: the same layer object comes back, and the stamp "x" has no
    // influence on that.
    EXPECT_TRUE(xBackend->getLayer(u"org.lumivex.System", u"x") == xLayer);
    // A new backend reads the changed environment. LC_ALL supplies the first two parts, and the
    // third is empty because LANG is no longer set.
    EXPECT_EQ(OUString(u"it-ITit-IT"),
              orv::Reference<util::XTimeStamped>(create()->getLayer(u"org.lumivex.System", u""),
                                                 orv::QUERY_THROW)
                  ->getTimestamp());
}

TEST_F(LocaleBackend, OtherLayersAndUpdatesAreRefused)
{
    // "C" names no language, so all three texts become empty.
    setLocaleEnvironment({nullptr, nullptr, nullptr, "C"});
    auto xBackend = create();
    EXPECT_FALSE(xBackend->getLayer(u"org.lumivex.Inet", u"").is());
    // Updates are refused even for the component that the backend supplies.
    EXPECT_THROW(xBackend->getUpdatableLayer(u"org.lumivex.System"), lang::NoSupportException);
    // No language: the records are still written, empty.
    rtl::Reference<LayerRecorder> xRecorder(new LayerRecorder);
    xBackend->getLayer(u"org.lumivex.System", u"")->readData(xRecorder.get());
    // One startLayer, two nodes, three events for each of the three properties, two endNode and
    // one endLayer make 15.
    ASSERT_EQ(15u, xRecorder->aEvents.size());
    // Index 4 is the value of the first property, after startLayer, two nodes and the property
    // itself. It is an empty string, not void.
    EXPECT_EQ("value ''", xRecorder->aEvents[4]);
}
