// The languages the display's keyboard layouts type, by the layouts' XKB names.
#include <guikit/display.hxx>

#include <algorithm>
#include <iterator>

namespace
{
struct LayoutLanguage
{
    std::string_view aLayout;
    sal_uInt16 nLanguage;
};

// Sorted by layout. A layout named for a country types that country's main language.
constexpr LayoutLanguage LAYOUT_LANGUAGES[] = {
    {"ara", 0x0401}, {"at", 0x0C07}, {"au", 0x0C09}, {"bd", 0x0445}, {"be", 0x080C},
    {"bg", 0x0402},  {"br", 0x0416}, {"by", 0x0423}, {"ca", 0x0C0C}, {"ch", 0x0807},
    {"cn", 0x0804},  {"cz", 0x0405}, {"de", 0x0407}, {"dk", 0x0406}, {"ee", 0x0425},
    {"es", 0x0C0A},  {"fi", 0x040B}, {"fr", 0x040C}, {"gb", 0x0809}, {"gr", 0x0408},
    {"hr", 0x041A},  {"hu", 0x040E}, {"il", 0x040D}, {"in", 0x0439}, {"ir", 0x0429},
    {"is", 0x040F},  {"it", 0x0410}, {"jp", 0x0411}, {"kr", 0x0412}, {"latam", 0x080A},
    {"lt", 0x0427},  {"lv", 0x0426}, {"nl", 0x0413}, {"no", 0x0414}, {"pk", 0x0420},
    {"pl", 0x0415},  {"pt", 0x0816}, {"ro", 0x0418}, {"rs", 0x081A}, {"ru", 0x0419},
    {"se", 0x041D},  {"si", 0x0424}, {"sk", 0x041B}, {"th", 0x041E}, {"tr", 0x041F},
    {"tw", 0x0404},  {"ua", 0x0422}, {"us", 0x0409}, {"vn", 0x042A},
};
constexpr sal_uInt16 LANGUAGE_DONTKNOW = 0x03FF;
} // namespace

namespace guikit
{
sal_uInt16 LanguageOfKeyboardLayout(std::string_view aLayout)
{
    // A variant given with the layout ("us(intl)") types the layout's language.
    aLayout = aLayout.substr(0, aLayout.find('('));
    const auto it =
        std::lower_bound(std::begin(LAYOUT_LANGUAGES), std::end(LAYOUT_LANGUAGES), aLayout,
                         [](const LayoutLanguage& r, std::string_view a) { return r.aLayout < a; });
    return it != std::end(LAYOUT_LANGUAGES) && it->aLayout == aLayout ? it->nLanguage
                                                                      : LANGUAGE_DONTKNOW;
}
} // namespace guikit
