// The linguistic settings as the configuration gives them, and their defaults without one.
#include <itemstore/linguconfig.hxx>

#include <office/bootstrap.hxx>
#include <office/context.hxx>

#include <com/tav/quor/lang/Locale.hxx>
#include <com/tav/quor/lang/XComponent.hxx>

#include <gtest/gtest.h>

#include "tempdir.hxx"

#include <filesystem>
#include <fstream>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;

namespace
{
// Makes a new settings object for each call, so the value comes from the context in force at that
// moment. A failed read is reported with the property's name, and the empty locale is returned so
// that the caller can go on.
lang::Locale localeOf(const char16_t* pName)
{
    lang::Locale aLocale;
    EXPECT_TRUE(QvtLinguConfig().GetProperty(pName) >>= aLocale)
        << rtl::OUString(pName).toUtf8().getStr();
    return aLocale;
}

bool spellAuto()
{
    // Starts as false, so the default of true can only come from the value read.
    bool bOn = false;
    EXPECT_TRUE(QvtLinguConfig().GetProperty(u"IsSpellAuto") >>= bOn);
    return bOn;
}
} // namespace

TEST(LinguConfig, WithoutAConfigurationTheDefaultsHold)
{
    // Takes away a context that an earlier test might have left, so that no configuration is
    // found.
    office::setProcessComponentContext({});
    EXPECT_TRUE(spellAuto());
    for (const char16_t* p : {u"DefaultLocale", u"DefaultLocale_CJK", u"DefaultLocale_CTL"})
        EXPECT_TRUE(localeOf(p).Language.isEmpty()) << rtl::OUString(p).toUtf8().getStr();
    // An unknown name gives an empty value and no exception.
    EXPECT_FALSE(QvtLinguConfig().GetProperty(u"NoSuchSetting").hasValue());
}

TEST(LinguConfig, TheConfigurationsValuesAreRead)
{
    const quortest::TempDir aDir("linguconfig");
    std::filesystem::create_directories(aDir.path() / "defaults");
    // The stream is a temporary, so the file is written out and closed at the end of this
    // statement, before the configuration is opened.
    std::ofstream(aDir.file("defaults/org.lumivex.Office.Linguistic.qcd"))
        << R"(<?xml version="1.0" encoding="UTF-8"?>
<config root="org.lumivex.Office.Linguistic">
  <group name="General">
    <prop name="IsSpellAuto" type="boolean">false</prop>
    <prop name="DefaultLocale" type="string">de-DE</prop>
    <prop name="DefaultLocale_CJK" type="string">ja-JP</prop>
    <prop name="DefaultLocale_CTL" type="string"></prop>
  </group>
</config>
)";
    office::OfficeSetup aSetup;
    aSetup.configuration = rtl::OUString::fromUtf8(aDir.path().string());
    const orv::Reference<orv::XComponentContext> xContext = office::createOfficeContext(aSetup);
    office::setProcessComponentContext(xContext);
    // The file says the opposite of the built-in default, which shows that it was really read.
    EXPECT_FALSE(spellAuto());
    // The single text de-DE is split at the hyphen into language and country.
    EXPECT_EQ(localeOf(u"DefaultLocale").Language, u"de");
    EXPECT_EQ(localeOf(u"DefaultLocale").Country, u"DE");
    EXPECT_EQ(localeOf(u"DefaultLocale_CJK").Language, u"ja");
    EXPECT_TRUE(localeOf(u"DefaultLocale_CTL").Language.isEmpty());
    // The process must let go of the context before it is disposed, or later users would be handed
    // a dead one.
    office::setProcessComponentContext({});
    orv::Reference<lang::XComponent>(xContext, orv::QUERY_THROW)->dispose();
}
