// The character and paragraph format of report controls and format conditions, and its property
// names.
#include "controlformat.hxx"

#include <guikit/font.hxx>
#include <guikit/outdev.hxx>
#include <guikit/outdevstate.hxx>
#include <i18npool/mslangid.hxx>
#include <itemstore/linguconfig.hxx>

#include <com/tav/quor/awt/FontSlant.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <cppo/exception.hxx>

namespace reportdesign
{

namespace
{
// The descriptor of a default font: its family, name and character set; the size is set apart.
awt::FontDescriptor descriptorOf(const Font& rFont)
{
    // Height is not filled in here, so a caller has to set it afterwards.
    awt::FontDescriptor aDescriptor;
    aDescriptor.Name = rFont.GetName();
    aDescriptor.StyleName = rFont.GetStyleName();
    // Family, character set and pitch are toolkit enums, narrowed to the sal_Int16 that the
    // descriptor's fields use.
    aDescriptor.Family = sal_Int16(rFont.GetFamily());
    aDescriptor.CharSet = sal_Int16(rFont.GetCharSet());
    aDescriptor.Pitch = sal_Int16(rFont.GetPitch());
    return aDescriptor;
}
} // namespace

// Finds one default font for each script group and returns them through the three references. Each
// language argument steers only its own font, except that a Korean user interface overrides the
// Latin one.
void getDefaultControlFonts(Font& rLatin, Font& rAsian, Font& rComplex, sal_uInt16 nLatinLanguage,
                            sal_uInt16 nAsianLanguage, sal_uInt16 nComplexLanguage)
{
    const LanguageType nUI = MsLangId::getSystemUILanguage();
    const bool bKorean = nUI == MsLangId::LANGUAGE_KOREAN || nUI == MsLangId::LANGUAGE_KOREAN_JOHAB;
    // With a Korean user interface and English as the Latin language, the Latin font is looked up
    // for Korean. With any other interface language it is looked up for English.
    rLatin = OutputDevice::GetDefaultFont(
        DEFAULTFONT_LATIN_PRESENTATION, bKorean ? nUI : nLatinLanguage, DEFAULTFONT_FLAGS_ONLYONE);
    rAsian = OutputDevice::GetDefaultFont(DEFAULTFONT_CJK_PRESENTATION, nAsianLanguage,
                                          DEFAULTFONT_FLAGS_ONLYONE);
    rComplex = OutputDevice::GetDefaultFont(DEFAULTFONT_CTL_PRESENTATION, nComplexLanguage,
                                            DEFAULTFONT_FLAGS_ONLYONE);
}

// Starts a format from the configured locales and the matching default fonts. The steps build on
// each other: locales first, fonts chosen by them, descriptors made from the fonts, and last the
// sizes, which hold even when the configuration cannot be read.
OReportControlFormat::OReportControlFormat()
{
    try
    {
        const QvtLinguConfig aConfig;
        // The extraction leaves the locale as it was when the configured value has another type.
        // The three locales must be read before the fonts, whose languages are derived from them.
        aConfig.GetProperty(u"DefaultLocale") >>= aCharLocale;
        aConfig.GetProperty(u"DefaultLocale_CJK") >>= aCharLocaleAsian;
        aConfig.GetProperty(u"DefaultLocale_CTL") >>= aCharLocaleComplex;
        Font aLatin, aAsian, aComplex;
        getDefaultControlFonts(aLatin, aAsian, aComplex,
                               MsLangId::convertLocaleToLanguage(aCharLocale),
                               MsLangId::convertLocaleToLanguage(aCharLocaleAsian),
                               MsLangId::convertLocaleToLanguage(aCharLocaleComplex));
        // Assigned only after all three fonts are found, so an exception in the lookup leaves
        // every descriptor unfilled, while locales already read are kept.
        aFontDescriptor = descriptorOf(aLatin);
        aFontDescriptorAsian = descriptorOf(aAsian);
        aFontDescriptorComplex = descriptorOf(aComplex);
    }
    catch (const orv::Exception&)
    {
        // An unreadable configuration leaves the fields as they were.
        cppo::logDroppedException();
    }
    // Must follow the assignment above, which replaces the whole descriptor and would discard
    // earlier values. Width and weight are set for the Latin descriptor only.
    aFontDescriptor.CharacterWidth = 100.0f;
    aFontDescriptor.Weight = 100.0f;
    // The toolkit's default fonts are 12 points; asked without a device they come without a
    // size, which would leave every new control's text without one.
    for (auto* p : {&aFontDescriptor, &aFontDescriptorAsian, &aFontDescriptorComplex})
        p->Height = DEFAULT_FONT_HEIGHT;
}

// For setters to call before they store a value, so that a rejected one changes nothing.
void checkParaVertAlignment(sal_Int16 n)
{
    // Accepts 0 to 4 inclusive; -1 and 5 both throw.
    if (n < 0 || n > 4)
        throw lang::IllegalArgumentException();
}

// Builds a new set on every call, so keep the result when testing many names. Lookups compare the
// exact spelling, including case.
std::set<rtl::OUString> characterFormatNames()
{
    // The order of the entries does not matter, and a name entered twice would count once. This
    // list and the table in addFormatProperties() are maintained separately: ControlBackground is
    // only there, CharUnderlineAsian only here.
    return {u"CharColor",
            u"CharEmphasis",
            u"CharFontCharSet",
            u"CharFontFamily",
            u"CharFontName",
            u"CharFontPitch",
            u"CharFontStyleName",
            u"CharHeight",
            u"CharPosture",
            u"CharRelief",
            u"FontDescriptor",
            u"FontDescriptorAsian",
            u"FontDescriptorComplex",
            u"ControlTextEmphasis",
            u"CharRotation",
            u"CharScaleWidth",
            u"CharStrikeout",
            u"CharUnderlineColor",
            u"CharUnderline",
            u"CharWeight",
            u"CharWordMode",
            u"CharFlash",
            u"CharAutoKerning",
            u"CharEscapementHeight",
            u"CharLocale",
            u"CharEscapement",
            u"CharCaseMap",
            u"CharCombineIsOn",
            u"CharCombinePrefix",
            u"CharCombineSuffix",
            u"CharHidden",
            u"CharShadowed",
            u"CharContoured",
            u"VisitedCharStyleName",
            u"UnvisitedCharStyleName",
            u"CharKerning",
            u"ParaAdjust",
            u"CharEmphasisAsian",
            u"CharFontNameAsian",
            u"CharFontStyleNameAsian",
            u"CharFontFamilyAsian",
            u"CharFontCharSetAsian",
            u"CharFontPitchAsian",
            u"CharHeightAsian",
            u"CharUnderlineAsian",
            u"CharWeightAsian",
            u"CharPostureAsian",
            u"CharWordModeAsian",
            u"CharRotationAsian",
            u"CharScaleWidthAsian",
            u"CharLocaleAsian",
            u"CharEmphasisComplex",
            u"CharFontNameComplex",
            u"CharFontStyleNameComplex",
            u"CharFontFamilyComplex",
            u"CharFontCharSetComplex",
            u"CharFontPitchComplex",
            u"CharHeightComplex",
            u"CharUnderlineComplex",
            u"CharWeightComplex",
            u"CharPostureComplex",
            u"CharWordModeComplex",
            u"CharRotationComplex",
            u"CharScaleWidthComplex",
            u"CharLocaleComplex"};
}

// Registers a getter and a setter for each format property. The callbacks capture the plain
// pointer p and take no reference, so the object behind it must live as long as rProps can still
// call them.
void addFormatProperties(PropertyTable& rProps, report::XReportControlFormat* p)
{
// Derives everything from one name: (bool, CharHidden) registers "CharHidden" as a bool read
// through getCharHidden() and written through setCharHidden(). A misspelt name therefore fails to
// compile instead of registering a dead property.
#define RPT_FORMAT_PROPERTY(T, Name)                                                               \
    rProps.add<T>(                                                                                 \
        u"" #Name, [p] { return p->get##Name(); }, [p](T v) { p->set##Name(v); })
    RPT_FORMAT_PROPERTY(sal_Int32, ControlBackground);
    RPT_FORMAT_PROPERTY(bool, ControlBackgroundTransparent);
    RPT_FORMAT_PROPERTY(sal_Int16, ParaAdjust);
    // The descriptors are offered whole here, and further down there are also separate properties
    // for parts such as the font name and family.
    RPT_FORMAT_PROPERTY(awt::FontDescriptor, FontDescriptor);
    RPT_FORMAT_PROPERTY(awt::FontDescriptor, FontDescriptorAsian);
    RPT_FORMAT_PROPERTY(awt::FontDescriptor, FontDescriptorComplex);
    RPT_FORMAT_PROPERTY(sal_Int16, ControlTextEmphasis);
    RPT_FORMAT_PROPERTY(sal_Int16, CharEmphasis);
    RPT_FORMAT_PROPERTY(bool, CharCombineIsOn);
    RPT_FORMAT_PROPERTY(rtl::OUString, CharCombinePrefix);
    RPT_FORMAT_PROPERTY(rtl::OUString, CharCombineSuffix);
    RPT_FORMAT_PROPERTY(bool, CharHidden);
    RPT_FORMAT_PROPERTY(bool, CharShadowed);
    RPT_FORMAT_PROPERTY(bool, CharContoured);
    RPT_FORMAT_PROPERTY(sal_Int16, CharCaseMap);
    RPT_FORMAT_PROPERTY(lang::Locale, CharLocale);
    RPT_FORMAT_PROPERTY(sal_Int16, CharEscapement);
    // The only 8-bit property of the table; the escapement itself is a sal_Int16. The type given
    // here is the one the table uses for the value, so keep it equal to the interface's.
    RPT_FORMAT_PROPERTY(sal_Int8, CharEscapementHeight);
    RPT_FORMAT_PROPERTY(bool, CharAutoKerning);
    RPT_FORMAT_PROPERTY(sal_Int16, CharKerning);
    RPT_FORMAT_PROPERTY(bool, CharFlash);
    RPT_FORMAT_PROPERTY(sal_Int16, CharRelief);
    RPT_FORMAT_PROPERTY(rtl::OUString, CharFontName);
    RPT_FORMAT_PROPERTY(rtl::OUString, CharFontStyleName);
    RPT_FORMAT_PROPERTY(sal_Int16, CharFontFamily);
    RPT_FORMAT_PROPERTY(sal_Int16, CharFontCharSet);
    RPT_FORMAT_PROPERTY(sal_Int16, CharFontPitch);
    RPT_FORMAT_PROPERTY(sal_Int32, CharColor);
    RPT_FORMAT_PROPERTY(sal_Int32, CharUnderlineColor);
    // Heights and weights are float in all three script groups, so fractional sizes such as 10.5
    // survive.
    RPT_FORMAT_PROPERTY(float, CharHeight);
    RPT_FORMAT_PROPERTY(sal_Int16, CharUnderline);
    RPT_FORMAT_PROPERTY(float, CharWeight);
    RPT_FORMAT_PROPERTY(awt::FontSlant, CharPosture);
    RPT_FORMAT_PROPERTY(sal_Int16, CharStrikeout);
    RPT_FORMAT_PROPERTY(bool, CharWordMode);
    RPT_FORMAT_PROPERTY(sal_Int16, CharRotation);
    RPT_FORMAT_PROPERTY(sal_Int16, CharScaleWidth);
    RPT_FORMAT_PROPERTY(sal_Int16, ParaVertAlignment);
    RPT_FORMAT_PROPERTY(rtl::OUString, HyperLinkURL);
    RPT_FORMAT_PROPERTY(rtl::OUString, HyperLinkTarget);
    RPT_FORMAT_PROPERTY(rtl::OUString, HyperLinkName);
    RPT_FORMAT_PROPERTY(rtl::OUString, VisitedCharStyleName);
    RPT_FORMAT_PROPERTY(rtl::OUString, UnvisitedCharStyleName);
    // The Asian group repeats only height, weight, the font parts, posture and locale. Underline,
    // rotation and the like have a single entry for all scripts.
    RPT_FORMAT_PROPERTY(float, CharHeightAsian);
    RPT_FORMAT_PROPERTY(float, CharWeightAsian);
    RPT_FORMAT_PROPERTY(rtl::OUString, CharFontNameAsian);
    RPT_FORMAT_PROPERTY(rtl::OUString, CharFontStyleNameAsian);
    RPT_FORMAT_PROPERTY(sal_Int16, CharFontFamilyAsian);
    RPT_FORMAT_PROPERTY(sal_Int16, CharFontCharSetAsian);
    RPT_FORMAT_PROPERTY(sal_Int16, CharFontPitchAsian);
    RPT_FORMAT_PROPERTY(awt::FontSlant, CharPostureAsian);
    RPT_FORMAT_PROPERTY(lang::Locale, CharLocaleAsian);
    // The same nine properties as in the Asian group; a property added to one group normally needs
    // its twin in the other.
    RPT_FORMAT_PROPERTY(float, CharHeightComplex);
    RPT_FORMAT_PROPERTY(float, CharWeightComplex);
    RPT_FORMAT_PROPERTY(rtl::OUString, CharFontNameComplex);
    RPT_FORMAT_PROPERTY(rtl::OUString, CharFontStyleNameComplex);
    RPT_FORMAT_PROPERTY(sal_Int16, CharFontFamilyComplex);
    RPT_FORMAT_PROPERTY(sal_Int16, CharFontCharSetComplex);
    RPT_FORMAT_PROPERTY(sal_Int16, CharFontPitchComplex);
    RPT_FORMAT_PROPERTY(awt::FontSlant, CharPostureComplex);
    RPT_FORMAT_PROPERTY(lang::Locale, CharLocaleComplex);
#undef RPT_FORMAT_PROPERTY
}

} // namespace reportdesign
