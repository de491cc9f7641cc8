// The language tables of MsLangId and the conversions between language identifiers, ISO codes and
// Unix locale names over them.
#include <i18npool/mslangid.hxx>

#include <string>

namespace
{

// Row order decides every first match; keep it as it stands.
// clang-format off
const MsLangId::IsoLangEntry aImplIsoLangEntries[] = {
    { 0x0009, "en", "" },
    { 0x0409, "en", "US" },
    { 0x0809, "en", "GB" },
    { 0x0C09, "en", "AU" },
    { 0x1009, "en", "CA" },
    { 0x040C, "fr", "FR" },
    { 0x040C, "fr", "" },
    { 0x0407, "de", "DE" },
    { 0x0410, "it", "IT" },
    { 0x0413, "nl", "NL" },
    { 0x0C0A, "es", "ES" },
    { 0x040A, "es", "ES" },
    { 0x0816, "pt", "PT" },
    { 0x0416, "pt", "BR" },
    { 0x0406, "da", "DK" },
    { 0x0408, "el", "GR" },
    { 0x0004, "zh", "" },
    { 0x0804, "zh", "CN" },
    { 0x0404, "zh", "TW" },
    { 0x0C04, "zh", "HK" },
    { 0x1004, "zh", "SG" },
    { 0x1404, "zh", "MO" },
    { 0x3C09, "en", "HK" },
    { 0x0411, "ja", "JP" },
    { 0x0412, "ko", "KR" },
    { 0x0812, "ko", "KR" },
    { 0x8012, "ko", "KP" },
    { 0x041D, "sv", "SE" },
    { 0x081D, "sv", "FI" },
    { 0x040B, "fi", "FI" },
    { 0x0419, "ru", "RU" },
    { 0x0444, "tt", "RU" },
    { 0x1409, "en", "NZ" },
    { 0x1809, "en", "IE" },
    { 0x0813, "nl", "BE" },
    { 0x080C, "fr", "BE" },
    { 0x0C0C, "fr", "CA" },
    { 0x100C, "fr", "CH" },
    { 0x0807, "de", "CH" },
    { 0x0C07, "de", "AT" },
    { 0x0810, "it", "CH" },
    { 0x041C, "sq", "AL" },
    { 0x0401, "ar", "SA" },
    { 0x0C01, "ar", "EG" },
    { 0x3801, "ar", "AE" },
    { 0x0801, "ar", "IQ" },
    { 0x1001, "ar", "LY" },
    { 0x1401, "ar", "DZ" },
    { 0x1801, "ar", "MA" },
    { 0x1C01, "ar", "TN" },
    { 0x2001, "ar", "OM" },
    { 0x2401, "ar", "YE" },
    { 0x2801, "ar", "SY" },
    { 0x2C01, "ar", "JO" },
    { 0x3001, "ar", "LB" },
    { 0x3401, "ar", "KW" },
    { 0x3C01, "ar", "BH" },
    { 0x4001, "ar", "QA" },
    { 0x8001, "ar", "TD" },
    { 0x8401, "ar", "KM" },
    { 0x8801, "ar", "DJ" },
    { 0x8C01, "ar", "ER" },
    { 0x9001, "ar", "IL" },
    { 0x9401, "ar", "MR" },
    { 0x9801, "ar", "PS" },
    { 0x9C01, "ar", "SO" },
    { 0xA001, "ar", "SD" },
    { 0x0001, "ar", "" },
    { 0x042D, "eu", "" },
    { 0x0402, "bg", "BG" },
    { 0x0405, "cs", "CZ" },
    { 0x0405, "cz", "" },
    { 0x2009, "en", "JM" },
    { 0x2409, "en", "BS" },
    { 0x2809, "en", "BZ" },
    { 0x2C09, "en", "TT" },
    { 0x3009, "en", "ZW" },
    { 0x3809, "en", "ID" },
    { 0x0425, "et", "EE" },
    { 0x0438, "fo", "FO" },
    { 0x0429, "fa", "IR" },
    { 0x140C, "fr", "LU" },
    { 0x180C, "fr", "MC" },
    { 0x1007, "de", "LU" },
    { 0x1407, "de", "LI" },
    { 0x040D, "he", "IL" },
    { 0x040D, "iw", "IL" },
    { 0x040E, "hu", "HU" },
    { 0x040F, "is", "IS" },
    { 0x0421, "id", "ID" },
    { 0x0421, "in", "ID" },
    { 0x0014, "no", "NO" },
    { 0x0414, "nb", "NO" },
    { 0x0814, "nn", "NO" },
    { 0x0415, "pl", "PL" },
    { 0x0417, "rm", "CH" },
    { 0x0418, "ro", "RO" },
    { 0x0818, "ro", "MD" },
    { 0x041B, "sk", "SK" },
    { 0x0424, "sl", "SI" },
    { 0x080A, "es", "MX" },
    { 0x100A, "es", "GT" },
    { 0x140A, "es", "CR" },
    { 0x180A, "es", "PA" },
    { 0x1C0A, "es", "DO" },
    { 0x200A, "es", "VE" },
    { 0x240A, "es", "CO" },
    { 0x280A, "es", "PE" },
    { 0x2C0A, "es", "AR" },
    { 0x300A, "es", "EC" },
    { 0x340A, "es", "CL" },
    { 0x380A, "es", "UY" },
    { 0x3C0A, "es", "PY" },
    { 0x400A, "es", "BO" },
    { 0x440A, "es", "SV" },
    { 0x480A, "es", "HN" },
    { 0x4C0A, "es", "NI" },
    { 0x500A, "es", "PR" },
    { 0x540A, "es", "US" },
    { 0xE40A, "es", "" },
    { 0x041F, "tr", "TR" },
    { 0x0422, "uk", "UA" },
    { 0x042A, "vi", "VN" },
    { 0x0426, "lv", "LV" },
    { 0x042F, "mk", "MK" },
    { 0x003E, "ms", "" },
    { 0x043E, "ms", "MY" },
    { 0x083E, "ms", "BN" },
    { 0x4409, "en", "MY" },
    { 0x041E, "th", "TH" },
    { 0x0427, "lt", "LT" },
    { 0x0827, "lt", "LT" },
    { 0x041A, "hr", "HR" },
    { 0x101A, "hr", "BA" },
    { 0x141A, "bs", "BA" },
    { 0x8C1A, "sr", "RS" },
    { 0x0C1A, "sr", "YU" },
    { 0x0C1A, "sr", "CS" },
    { 0xCC1A, "sr", "ME" },
    { 0x1C1A, "sr", "BA" },
    { 0x001A, "sr", "" },
    { 0x881A, "sh", "RS" },
    { 0x081A, "sh", "YU" },
    { 0x081A, "sh", "CS" },
    { 0xC81A, "sh", "ME" },
    { 0x181A, "sh", "BA" },
    { 0x7C1A, "sh", "" },
    { 0x042B, "hy", "AM" },
    { 0x002C, "az", "" },
    { 0x042C, "az", "AZ" },
    { 0x0443, "uz", "UZ" },
    { 0x0845, "bn", "BD" },
    { 0x0445, "bn", "IN" },
    { 0x0455, "my", "MM" },
    { 0x043F, "kk", "KZ" },
    { 0x4009, "en", "IN" },
    { 0x0020, "ur", "" },
    { 0x0820, "ur", "IN" },
    { 0x0420, "ur", "PK" },
    { 0x0439, "hi", "IN" },
    { 0x0447, "gu", "IN" },
    { 0x044B, "kn", "IN" },
    { 0x044D, "as", "IN" },
    { 0x0460, "ks", "" },
    { 0x0860, "ks", "IN" },
    { 0x044C, "ml", "IN" },
    { 0x0458, "mni", "IN" },
    { 0x044E, "mr", "IN" },
    { 0x0457, "kok", "IN" },
    { 0x0461, "ne", "NP" },
    { 0x0861, "ne", "IN" },
    { 0x0448, "or", "IN" },
    { 0x0446, "pa", "IN" },
    { 0x044F, "sa", "IN" },
    { 0x0459, "sd", "IN" },
    { 0x0449, "ta", "IN" },
    { 0x044A, "te", "IN" },
    { 0x0846, "lah", "PK" },
    { 0x0846, "pa", "PK" },
    { 0x0859, "sd", "PK" },
    { 0x0423, "be", "BY" },
    { 0x0403, "ca", "ES" },
    { 0x0403, "ca", "AD" },
    { 0x8003, "ca", "XV" },
    { 0x2C0C, "fr", "CM" },
    { 0x300C, "fr", "CI" },
    { 0x3C0C, "fr", "HT" },
    { 0x340C, "fr", "ML" },
    { 0x280C, "fr", "SN" },
    { 0x240C, "fr", "CD" },
    { 0x380C, "fr", "MA" },
    { 0x200C, "fr", "RE" },
    { 0xE40C, "fr", "" },
    { 0x1C0C, "fr", "" },
    { 0x0462, "fy", "NL" },
    { 0x083C, "ga", "IE" },
    { 0x043C, "gd", "GB" },
    { 0x0456, "gl", "ES" },
    { 0x0437, "ka", "GE" },
    { 0x0453, "km", "KH" },
    { 0x0440, "ky", "KG" },
    { 0x0454, "lo", "LA" },
    { 0x043A, "mt", "MT" },
    { 0x0450, "mn", "MN" },
    { 0x0850, "mn", "MN" },
    { 0x0819, "mo", "MD" },
    { 0x0441, "sw", "KE" },
    { 0x8041, "sw", "TZ" },
    { 0x0428, "tg", "TJ" },
    { 0x0451, "bo", "CN" },
    { 0x0851, "dz", "BT" },
    { 0x0442, "tk", "TM" },
    { 0x0452, "cy", "GB" },
    { 0x0430, "st", "ZA" },
    { 0x046C, "nso", "ZA" },
    { 0x046C, "ns", "ZA" },
    { 0x0431, "ts", "ZA" },
    { 0x0432, "tn", "ZA" },
    { 0x1C09, "en", "ZA" },
    { 0x0436, "af", "ZA" },
    { 0x0433, "ve", "ZA" },
    { 0x0433, "ven", "ZA" },
    { 0x0434, "xh", "ZA" },
    { 0x0435, "zu", "ZA" },
    { 0x046B, "qu", "BO" },
    { 0x086B, "qu", "EC" },
    { 0x0C6B, "qu", "PE" },
    { 0x0463, "ps", "AF" },
    { 0x0472, "om", "ET" },
    { 0x0465, "dv", "MV" },
    { 0x0480, "ug", "CN" },
    { 0x0473, "ti", "ET" },
    { 0x0873, "ti", "ER" },
    { 0x045E, "am", "ET" },
    { 0x0474, "gug", "PY" },
    { 0x0475, "haw", "US" },
    { 0x0466, "bin", "NG" },
    { 0x0467, "ff", "NG" },
    { 0x0468, "ha", "NG" },
    { 0x8068, "ha", "GH" },
    { 0x0470, "ig", "NG" },
    { 0x0471, "kr", "NG" },
    { 0x046A, "yo", "NG" },
    { 0x0477, "so", "SO" },
    { 0x0479, "pap", "AN" },
    { 0x4809, "en", "SG" },
    { 0x043D, "yi", "IL" },
    { 0x043D, "ji", "IL" },
    { 0x045A, "syr", "TR" },
    { 0x045B, "si", "LK" },
    { 0x045C, "chr", "US" },
    { 0x085D, "iu", "CA" },
    { 0x043B, "se", "NO" },
    { 0x243B, "smn", "FI" },
    { 0x103B, "smj", "NO" },
    { 0x143B, "smj", "SE" },
    { 0x0C3B, "se", "FI" },
    { 0x083B, "se", "SE" },
    { 0x203B, "sms", "FI" },
    { 0x183B, "sma", "NO" },
    { 0x1C3B, "sma", "SE" },
    { 0x803B, "sjd", "RU" },
    { 0x047A, "arn", "CL" },
    { 0x0483, "co", "FR" },
    { 0x0484, "gsw", "FR" },
    { 0x0485, "sah", "RU" },
    { 0x047C, "moh", "CA" },
    { 0x046D, "ba", "RU" },
    { 0x0486, "qut", "GT" },
    { 0x048C, "gbz", "AF" },
    { 0x0488, "wo", "SN" },
    { 0x0464, "fil", "PH" },
    { 0x0638, "tl", "PH" },
    { 0x3409, "en", "PH" },
    { 0x0478, "ii", "CN" },
    { 0x0476, "la", "VA" },
    { 0x0610, "la", "VA" },
    { 0x0611, "eo", "" },
    { 0x0612, "ia", "" },
    { 0x0481, "mi", "NZ" },
    { 0x0620, "mi", "NZ" },
    { 0x0487, "rw", "RW" },
    { 0x0621, "rw", "RW" },
    { 0x042E, "hsb", "DE" },
    { 0x0623, "hsb", "DE" },
    { 0x082E, "dsb", "DE" },
    { 0x0624, "dsb", "DE" },
    { 0x0482, "oc", "FR" },
    { 0x0625, "oc", "FR" },
    { 0x0626, "ku", "TR" },
    { 0x0A26, "ku", "SY" },
    { 0x0E26, "ku", "IQ" },
    { 0x1226, "ku", "IR" },
    { 0x0627, "sc", "IT" },
    { 0x047E, "br", "FR" },
    { 0x0629, "br", "FR" },
    { 0x046F, "kl", "GL" },
    { 0x062A, "kl", "GL" },
    { 0x062B, "ss", "ZA" },
    { 0x062C, "nr", "ZA" },
    { 0x8032, "tn", "BW" },
    { 0x062D, "mos", "BF" },
    { 0x062E, "bm", "ML" },
    { 0x062F, "ak", "GH" },
    { 0x046E, "lb", "LU" },
    { 0x0630, "lb", "LU" },
    { 0x0631, "fur", "IT" },
    { 0x0632, "fj", "FJ" },
    { 0x8036, "af", "NA" },
    { 0x8009, "en", "NA" },
    { 0x0633, "wa", "BE" },
    { 0x0634, "cop", "EG" },
    { 0x0636, "gsc", "FR" },
    { 0x8007, "de", "BE" },
    { 0x0635, "cv", "RU" },
    { 0x0637, "ee", "GH" },
    { 0x8409, "en", "GH" },
    { 0x063A, "sg", "CF" },
    { 0x063B, "lg", "UG" },
    { 0x0639, "ln", "CD" },
    { 0x063C, "nds", "DE" },
    { 0x063D, "hil", "PH" },
    { 0x063E, "ny", "MW" },
    { 0x063F, "csb", "PL" },
    { 0x800A, "es", "CU" },
    { 0x0641, "qul", "BO" },
    { 0x0642, "quh", "BO" },
    { 0x0643, "brx", "IN" },
    { 0x0644, "dgo", "IN" },
    { 0x0645, "mai", "IN" },
    { 0x0646, "sat", "IN" },
    { 0x0640, "tet", "ID" },
    { 0x0A40, "tet", "TL" },
    { 0x0647, "tpi", "PG" },
    { 0x0648, "shs", "CA" },
    { 0x00FF, "zxx", "" },
    { 0x03FF, "", "" }
};
// clang-format on

static_assert(SAL_N_ELEMENTS(aImplIsoLangEntries) == 337, "336 rows and the closing row");

// Maps a country to the English identifier to use for it. The language is not stored, because the
// table is searched only when it is "en".
struct IsoLangEngEntry
{
    LanguageType mnLang;
    char maCountry[3];
};

// Countries with English as an official language, for "en" with a country the main table lacks.
const IsoLangEngEntry aImplIsoLangEngEntries[] = {
    {0x0809, "AO"}, {0x0809, "BJ"}, {0x0809, "BW"}, {0x0809, "BI"}, {0x0809, "CM"}, {0x0809, "GA"},
    {0x0809, "GM"}, {0x0809, "GH"}, {0x0809, "GN"}, {0x0809, "LS"}, {0x0809, "MW"}, {0x0809, "MT"},
    {0x0809, "NA"}, {0x0809, "NG"}, {0x0809, "UG"}, {0x0809, "ZM"}, {0x0809, "ZW"}, {0x0809, "SZ"},
    {0x0809, "NG"}, {0x0809, "KN"}, {0x0809, "SH"}, {0x0809, "IO"}, {0x0809, "FK"}, {0x0809, "GI"},
    {0x0809, "KI"}, {0x0809, "VG"}, {0x0809, "MU"}, {0x0809, "FJ"}, {0x0409, "KI"}, {0x0409, "LR"},
    {0x0409, "GU"}, {0x0409, "MH"}, {0x0409, "PW"}, {0x2409, "AI"}, {0x2409, "AG"}, {0x2409, "BS"},
    {0x2409, "BB"}, {0x2409, "BM"}, {0x2409, "KY"}, {0x2409, "GD"}, {0x2409, "DM"}, {0x2409, "HT"},
    {0x2409, "MS"}, {0x2409, "FM"}, {0x2409, "VC"}, {0x2409, "LC"}, {0x2409, "TC"}, {0x2409, "GY"},
    {0x2409, "TT"}, {0x0C09, "CX"}, {0x0C09, "CC"}, {0x0C09, "NF"}, {0x0C09, "PG"}, {0x0C09, "SB"},
    {0x0C09, "TV"}, {0x0C09, "NR"}, {0x1409, "CK"}, {0x1409, "NU"}, {0x1409, "TK"}, {0x1409, "TO"},
    {0x03FF, ""}};

// The search loops have no index check and stop at 0x03FF, so that row must stay last and no
// earlier row may use the value.
static_assert(SAL_N_ELEMENTS(aImplIsoLangEngEntries) == 61, "60 rows and the closing row");

// Pairs a language with a word that stands in the country's place. Both tables below share this
// layout so that one loop can read them in turn.
struct IsoLangNoneStdEntry
{
    LanguageType mnLang;
    char maLangStr[4];
    // Room for nine characters and the closing zero; the longest word, "cyrillic", takes eight.
    char maCountry[10];
};

// Words some systems use in place of a country; answered in both directions.
const IsoLangNoneStdEntry aImplIsoNoneStdLangEntries[] = {
    {0x0414, "no", "BOK"},   {0x0814, "no", "NYN"},
    {0x081A, "sr", "latin"}, {0x0C1A, "sr", "cyrillic"},
    {0x042C, "az", "latin"}, {0x082C, "az", "cyrillic"},
    {0x03FF, "", ""}};

// Further spellings, only read from names.
const IsoLangNoneStdEntry aImplIsoNoneStdLangEntries2[] = {{0x0414, "no", "bokmaal"},
                                                           {0x0414, "no", "bokmal"},
                                                           {0x0814, "no", "nynorsk"},
                                                           {0x03FF, "", ""}};

// Whole words that name a language without an ISO code, the last thing convertIsoNamesToLanguage
// tries.
struct IsoLangOtherEntry
{
    LanguageType mnLang;
    // Must be lower case, as the name searched for has been lower-cased. A null pointer, not the
    // identifier, ends the table.
    const char* mpLangStr;
};

const IsoLangOtherEntry aImplOtherEntries[] = {
    {0x0409, "c"},      {0x0004, "chinese"}, {0x0407, "german"},   {0x0411, "japanese"},
    {0x0412, "korean"}, {0x0409, "posix"},   {0x0404, "tchinese"}, {0x03FF, nullptr}};

// Answer of both fallbackEntry functions when no row fits. It has static lifetime, so it can be
// returned by reference like a table row.
const MsLangId::IsoLangEntry aLastResortFallbackEntry = {0x0409, "en", "US"};

} // namespace

namespace
{

// Byte forms take plain ASCII: each byte becomes one 16-bit unit and back.
rtl::OUString widen(const rtl::OString& rStr)
{
    std::u16string aBuf(std::size_t(rStr.getLength()), u'\0');
    // Going through unsigned char keeps a byte such as 0xE9 at 0x00E9; a signed char would extend
    // it to 0xFFE9.
    for (sal_Int32 i = 0; i < rStr.getLength(); ++i)
        aBuf[std::size_t(i)] = sal_Unicode(static_cast<unsigned char>(rStr.getStr()[i]));
    return rtl::OUString(aBuf.data(), sal_Int32(aBuf.size()));
}

// Reverse of widen. Only the low byte of each unit survives, so 0x0141 would come out as 0x41. The
// callers pass ASCII table strings and a separator that was itself widened from a byte, so they
// lose nothing.
rtl::OString narrow(const rtl::OUString& rStr)
{
    std::string aBuf(std::size_t(rStr.getLength()), '\0');
    for (sal_Int32 i = 0; i < rStr.getLength(); ++i)
        aBuf[std::size_t(i)] = char(rStr.getStr()[i]);
    return rtl::OString(aBuf.data(), sal_Int32(aBuf.size()));
}

} // namespace

using com::tav::quor::lang::Locale;
using rtl::OString;
using rtl::OUString;

namespace
{

// Languages that stand in the table without a country and are used so.
bool isCountrylessLanguage(LanguageType nLang)
{
    // These are eu, eo and ia. Without this exception the fallback would pass over their rows for
    // lacking a country, and 0x0611, the only eo row, would end as en_US.
    return nLang == 0x042D || nLang == 0x0611 || nLang == 0x0612;
}

// Copies the row's letters into new strings. The third string stays empty, so a fallback locale
// carries only language and country.
Locale makeLocale(const MsLangId::IsoLangEntry& rEntry)
{
    return Locale(OUString::createFromAscii(rEntry.maLangStr),
                  OUString::createFromAscii(rEntry.maCountry), OUString());
}

// An exact row wins if it has a country or is one of the countryless languages, then the first row
// with a country and the same primary language, then en_US. So 0x0C07 stays de_AT, 0x0009 becomes
// 0x0409, and 0x00FF, whose only row has no country, becomes en_US.
const MsLangId::IsoLangEntry& fallbackEntry(LanguageType nLang)
{
    const MsLangId::IsoLangEntry* pFirstPrimary = nullptr;
    const LanguageType nPrimary = MsLangId::getPrimaryLanguage(nLang);
    // The search cannot stop at the first related row, since the exact one may come later: 0x0407
    // stands before 0x0C07.
    for (const MsLangId::IsoLangEntry* p = aImplIsoLangEntries; p->mnLang != 0x03FF; ++p)
    {
        if (p->mnLang == nLang && (p->maCountry[0] || isCountrylessLanguage(nLang)))
            return *p;
        if (!pFirstPrimary && MsLangId::getPrimaryLanguage(p->mnLang) == nPrimary)
            pFirstPrimary = p;
    }
    if (!pFirstPrimary)
        return aLastResortFallbackEntry;
    // Starting at the remembered row misses nothing, as it is the first of its primary language.
    // It is passed over itself if it has no country, as with 0x0009.
    for (const MsLangId::IsoLangEntry* p = pFirstPrimary; p->mnLang != 0x03FF; ++p)
        if (MsLangId::getPrimaryLanguage(p->mnLang) == nPrimary && p->maCountry[0])
            return *p;
    return aLastResortFallbackEntry;
}

// Follows the scheme of the identifier form but compares language letters instead of primary
// languages. fr with XX gives fr_FR, the first French row. en with BW gives en_US, because the
// extra English table is not consulted here, while convertIsoNamesToLanguage answers 0x0809.
const MsLangId::IsoLangEntry& fallbackEntry(const Locale& rLocale)
{
    // The comparisons below are case sensitive and the rows hold lower-case languages and
    // upper-case countries.
    const OUString aLang = rLocale.Language.toAsciiLowerCase();
    const OUString aCountry = rLocale.Country.toAsciiUpperCase();
    const MsLangId::IsoLangEntry* pFirstLang = nullptr;
    for (const MsLangId::IsoLangEntry* p = aImplIsoLangEntries; p->mnLang != 0x03FF; ++p)
    {
        if (!aLang.equalsAscii(p->maLangStr))
            continue;
        // A countryless language is accepted whatever country was asked for, so eu with ES gives
        // plain eu. Other rows without a country, such as en, are only remembered.
        if (p->maCountry[0] ? (!aCountry.isEmpty() && aCountry.equalsAscii(p->maCountry))
                            : isCountrylessLanguage(p->mnLang))
            return *p;
        if (!pFirstLang)
            pFirstLang = p;
    }
    // An empty language ends here too, since only the closing row has one and the loop stops
    // before it.
    if (!pFirstLang)
        return aLastResortFallbackEntry;
    for (const MsLangId::IsoLangEntry* p = pFirstLang; p->mnLang != 0x03FF; ++p)
        if (aLang.equalsAscii(p->maLangStr) && p->maCountry[0])
            return *p;
    return aLastResortFallbackEntry;
}

} // namespace

// The first row with the identifier supplies both names, so a second spelling does not come out:
// 0x0405 gives cs and CZ, not cz. The way back may lead to another identifier: 0x040A gives es and
// ES, which convert to 0x0C0A.
void MsLangId::convertLanguageToIsoNames(LanguageType nLang, OUString& rLangStr, OUString& rCountry)
{
    // The placeholder has to be replaced before the search, because no row carries it.
    if (nLang == LANGUAGE_SYSTEM)
        nLang = getPlatformSystemLanguage();

    for (const IsoLangEntry* p = aImplIsoLangEntries; p->mnLang != 0x03FF; ++p)
    {
        if (p->mnLang == nLang)
        {
            rLangStr = OUString::createFromAscii(p->maLangStr);
            rCountry = OUString::createFromAscii(p->maCountry);
            return;
        }
    }
    // The main table goes first, so of these words only 0x082C is answered here, as az and
    // cyrillic. The others already have a main row, such as 0x0414 with nb and NO.
    for (const IsoLangNoneStdEntry* p = aImplIsoNoneStdLangEntries; p->mnLang != 0x03FF; ++p)
    {
        if (p->mnLang == nLang)
        {
            rLangStr = OUString::createFromAscii(p->maLangStr);
            rCountry = OUString::createFromAscii(p->maCountry);
            return;
        }
    }
    // Clears whatever the caller passed in, so an empty language reports an unknown identifier.
    // 0x03FF ends here as well, because the loops stop before their closing rows.
    rLangStr = OUString();
    rCountry = OUString();
}

void MsLangId::convertLanguageToIsoNames(LanguageType nLang, OString& rLangStr, OString& rCountry)
{
    OUString aLang, aCountry;
    convertLanguageToIsoNames(nLang, aLang, aCountry);
    rLangStr = narrow(aLang);
    rCountry = narrow(aCountry);
}

OUString MsLangId::convertLanguageToIsoString(LanguageType nLang, sal_Unicode cSep)
{
    OUString aLang, aCountry;
    convertLanguageToIsoNames(nLang, aLang, aCountry);
    // The separator is left out along with the country: 0x042D gives "eu", while 0x0409 with '-'
    // gives "en-US". An unknown identifier gives an empty string, not a lone separator.
    if (aCountry.isEmpty())
        return aLang;
    return aLang + OUString(cSep) + aCountry;
}

OString MsLangId::convertLanguageToIsoByteString(LanguageType nLang, char cSep)
{
    // The separator is widened without sign extension and narrowed again with the rest, so it
    // comes back as the same byte.
    return narrow(convertLanguageToIsoString(nLang, sal_Unicode(static_cast<unsigned char>(cSep))));
}

// Returns at the first hit, in this order: main table, extra English countries, special words, the
// candidate kept from the main table, the country alone, whole-word names. The candidate must wait
// for the two small tables; if it were returned earlier, en with BW would give 0x0009 instead of
// 0x0809.
LanguageType MsLangId::convertIsoNamesToLanguage(const OUString& rLang, const OUString& rCountry)
{
    OUString aLang = rLang.toAsciiLowerCase();
    const OUString aCountry = rCountry.toAsciiUpperCase();

    // A row of the language without country beats an earlier one with another country.
    const IsoLangEntry* pCandidate = nullptr;
    for (const IsoLangEntry* p = aImplIsoLangEntries; p->mnLang != 0x03FF; ++p)
    {
        if (!aLang.equalsAscii(p->maLangStr))
            continue;
        // Without a country the first row of the language wins, so pt gives 0x0816 and es gives
        // 0x0C0A. Reordering the rows would change these answers.
        if (aCountry.isEmpty() || aCountry.equalsAscii(p->maCountry))
            return p->mnLang;
        // Later countryless rows replace the candidate too: fr with XX moves from 0x040C over
        // 0xE40C to 0x1C0C, while sv with XX keeps its first row, 0x041D.
        if (!pCandidate || !p->maCountry[0])
            pCandidate = p;
    }

    // The country cannot be empty here, as en without one has already returned 0x0009.
    if (aLang.equalsAscii("en"))
        for (const IsoLangEngEntry* p = aImplIsoLangEngEntries; p->mnLang != 0x03FF; ++p)
            if (aCountry.equalsAscii(p->maCountry))
                return p->mnLang;

    // Compares the caller's own country text regardless of case, since these tables mix upper-case
    // and lower-case words and the upper-cased LATIN would not equal "latin". no with bokmal gives
    // 0x0414 here, ahead of its candidate 0x0014.
    for (const IsoLangNoneStdEntry* pTable :
         {aImplIsoNoneStdLangEntries, aImplIsoNoneStdLangEntries2})
        for (const IsoLangNoneStdEntry* p = pTable; p->mnLang != 0x03FF; ++p)
            if (aLang.equalsAscii(p->maLangStr) &&
                rCountry.equalsIgnoreAsciiCaseAscii(p->maCountry))
                return p->mnLang;

    // Serves a known language with an unknown country: de with XX gives 0x0407. An unknown
    // language has no candidate and goes on.
    if (pCandidate)
        return pCandidate->mnLang;

    // A country alone takes the first row that has it, whatever the language: DE gives 0x0407, and
    // CH gives 0x100C, which is French. A language that was given but not found is not replaced
    // this way, so xx with US does not become 0x0409.
    if (!aCountry.isEmpty() && aLang.isEmpty())
    {
        for (const IsoLangEntry* p = aImplIsoLangEntries; p->mnLang != 0x03FF; ++p)
            if (aCountry.equalsAscii(p->maCountry))
                return p->mnLang;
        // The word may have arrived in the country's place: C becomes "c" and is found below as
        // 0x0409.
        aLang = aCountry.toAsciiLowerCase();
    }

    // The country plays no part in this step, so german gives 0x0407 with or without one.
    for (const IsoLangOtherEntry* p = aImplOtherEntries; p->mpLangStr; ++p)
        if (aLang.equalsAscii(p->mpLangStr))
            return p->mnLang;

    return LANGUAGE_DONTKNOW;
}

LanguageType MsLangId::convertIsoNamesToLanguage(const OString& rLang, const OString& rCountry)
{
    return convertIsoNamesToLanguage(widen(rLang), widen(rCountry));
}

// Splits at the first separator only. With '-', zh-Hant-TW asks for the country Hant-TW, which
// fits no row, and yields the zh candidate 0x0004. A trailing separator, as in "de-", leaves an
// empty country and acts like none.
LanguageType MsLangId::convertIsoStringToLanguage(const OUString& rString, sal_Unicode cSep)
{
    const sal_Int32 nSep = rString.indexOf(cSep);
    if (nSep < 0)
        return convertIsoNamesToLanguage(rString, OUString());
    return convertIsoNamesToLanguage(rString.copy(0, nSep), rString.copy(nSep + 1));
}

LanguageType MsLangId::convertIsoByteStringToLanguage(const OString& rString, char cSep)
{
    // The cast matches the one in widen, so a separator above 0x7F is still found in the widened
    // string.
    return convertIsoStringToLanguage(widen(rString),
                                      sal_Unicode(static_cast<unsigned char>(cSep)));
}

// Takes names of the form language_COUNTRY.codeset@modifier and ignores the codeset and modifier.
// de_DE.UTF-8 has its underscore at 2 and its end at 5, so the country is the two characters from
// 3. An empty string leads to LANGUAGE_DONTKNOW.
LanguageType MsLangId::convertUnxByteStringToLanguage(const OString& rString)
{
    const sal_Int32 nUnderscore = rString.indexOf('_');
    // The dot is sought first because the codeset precedes the modifier. The '@' counts only
    // without a dot, as in sr_RS@latin, which is read as sr_RS.
    sal_Int32 nEnd = rString.indexOf('.');
    if (nEnd < 0)
        nEnd = rString.indexOf('@');
    if (nEnd < 0)
        nEnd = rString.getLength();

    // An underscore behind the end belongs to the codeset or modifier, so C.UTF_8 is cut to C.
    // Without this test the length computed below would be negative.
    if (nUnderscore < 0 || nEnd < nUnderscore)
        return convertIsoNamesToLanguage(rString.copy(0, nEnd), OString());
    return convertIsoNamesToLanguage(rString.copy(0, nUnderscore),
                                     rString.copy(nUnderscore + 1, nEnd - nUnderscore - 1));
}

// Lets a caller walk the table by counting up until null. The closing row is included: index 336
// gives 0x03FF with empty strings, 337 gives null. The pointer leads into the static table and
// must not be freed.
const MsLangId::IsoLangEntry* MsLangId::getIsoLangEntry(sal_uInt32 nIndex)
{
    if (nIndex < SAL_N_ELEMENTS(aImplIsoLangEntries))
        return &aImplIsoLangEntries[nIndex];
    return nullptr;
}

// Placeholders are not resolved here: 0x0000 fits no row and no primary language, so it gives
// 0x0409 and not the platform language.
LanguageType MsLangId::lookupFallbackLanguage(LanguageType nLang)
{
    return fallbackEntry(nLang).mnLang;
}

// An unknown language gives 0x0409 here, where convertIsoNamesToLanguage reports
// LANGUAGE_DONTKNOW.
LanguageType MsLangId::lookupFallbackLanguage(const Locale& rLocale)
{
    return fallbackEntry(rLocale).mnLang;
}

// The names are those of the first fitting row, so 0x040D gives he and IL rather than the later
// spelling iw.
Locale MsLangId::lookupFallbackLocale(LanguageType nLang)
{
    return makeLocale(fallbackEntry(nLang));
}

// The result has the table's spelling, so DE with at comes back as de and AT.
Locale MsLangId::lookupFallbackLocale(const Locale& rLocale)
{
    return makeLocale(fallbackEntry(rLocale));
}
