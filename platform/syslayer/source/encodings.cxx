// The table of known text encodings: numbers, names, code pages and how each is converted.
#include "encodings.hxx"

#include <cstring>

namespace syslayer::enc
{

namespace
{

// Upper halves of the Mac encodings that glibc's iconv does not carry.
const char16_t MAC_GREEK[128] = {
    0x00C4, 0x00B9, 0x00B2, 0x00C9, 0x00B3, 0x00D6, 0x00DC, 0x0385, 0x00E0, 0x00E2, 0x00E4, 0x0384,
    0x00A8, 0x00E7, 0x00E9, 0x00E8, 0x00EA, 0x00EB, 0x00A3, 0x2122, 0x00EE, 0x00EF, 0x2022, 0x00BD,
    0x2030, 0x00F4, 0x00F6, 0x00A6, 0x20AC, 0x00F9, 0x00FB, 0x00FC, 0x2020, 0x0393, 0x0394, 0x0398,
    0x039B, 0x039E, 0x03A0, 0x00DF, 0x00AE, 0x00A9, 0x03A3, 0x03AA, 0x00A7, 0x2260, 0x00B0, 0x00B7,
    0x0391, 0x00B1, 0x2264, 0x2265, 0x00A5, 0x0392, 0x0395, 0x0396, 0x0397, 0x0399, 0x039A, 0x039C,
    0x03A6, 0x03AB, 0x03A8, 0x03A9, 0x03AC, 0x039D, 0x00AC, 0x039F, 0x03A1, 0x2248, 0x03A4, 0x00AB,
    0x00BB, 0x2026, 0x00A0, 0x03A5, 0x03A7, 0x0386, 0x0388, 0x0153, 0x2013, 0x2015, 0x201C, 0x201D,
    0x2018, 0x2019, 0x00F7, 0x0389, 0x038A, 0x038C, 0x038E, 0x03AD, 0x03AE, 0x03AF, 0x03CC, 0x038F,
    0x03CD, 0x03B1, 0x03B2, 0x03C8, 0x03B4, 0x03B5, 0x03C6, 0x03B3, 0x03B7, 0x03B9, 0x03BE, 0x03BA,
    0x03BB, 0x03BC, 0x03BD, 0x03BF, 0x03C0, 0x03CE, 0x03C1, 0x03C3, 0x03C4, 0x03B8, 0x03C9, 0x03C2,
    0x03C7, 0x03C5, 0x03B6, 0x03CA, 0x03CB, 0x0390, 0x03B0, 0x00AD,
};

// Entry i stands for byte 0x80 + i, so the order is the data: byte 0xDD is index 93, the tenth
// value of the eighth row, 0x0131. The rows hold twelve values and the last one eight, 128 in all.
// One value too few would compile and leave a zero at the end, and one put in the middle would
// shift every later byte, so count the rows after an edit. Bytes 0xF0 and 0xF5 map to U+F8FF and
// U+F8A0, which lie in Unicode's private use area.
const char16_t MAC_TURKISH[128] = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1, 0x00E0, 0x00E2, 0x00E4, 0x00E3,
    0x00E5, 0x00E7, 0x00E9, 0x00E8, 0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3,
    0x00F2, 0x00F4, 0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC, 0x2020, 0x00B0, 0x00A2, 0x00A3,
    0x00A7, 0x2022, 0x00B6, 0x00DF, 0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8,
    0x221E, 0x00B1, 0x2264, 0x2265, 0x00A5, 0x00B5, 0x2202, 0x2211, 0x220F, 0x03C0, 0x222B, 0x00AA,
    0x00BA, 0x03A9, 0x00E6, 0x00F8, 0x00BF, 0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB,
    0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5, 0x0152, 0x0153, 0x2013, 0x2014, 0x201C, 0x201D,
    0x2018, 0x2019, 0x00F7, 0x25CA, 0x00FF, 0x0178, 0x011E, 0x011F, 0x0130, 0x0131, 0x015E, 0x015F,
    0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1, 0x00CB, 0x00C8, 0x00CD, 0x00CE,
    0x00CF, 0x00CC, 0x00D3, 0x00D4, 0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9, 0xF8A0, 0x02C6, 0x02DC,
    0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7,
};

// Short names keep the rows of the table below readable. A row marked S has a fixed size of one
// byte per character, and its third column must name either an iconv encoding or one of the tables
// that builtinHighHalf() returns.
constexpr Kind S = Kind::SingleByte;
// Rows marked M give the longest sequence in their last column, from 2 bytes for CP932 up to 8 for
// the stateful ISO-2022-JP and UTF-7.
constexpr Kind M = Kind::MultiByte;

// Columns follow the order of Info's members: number, kind, iconv name, MIME name, aliases, code
// page, longest character in bytes. A number occurs in one row only, since find() stops at the
// first match. Code pages are not unique: 932 belongs to MS_932 and SHIFT_JIS, 936 to MS_936,
// GB_2312 and GBK, 950 to MS_950 and BIG5, so a scan by code page from begin() meets the MS_ row
// first, and moving rows changes that answer. The aliases are written in lower case. SYMBOL has no
// iconv name because its kind needs no conversion table.
const Info ENCODING_TABLE[] = {
    {RTL_TEXTENCODING_UTF8, Kind::Utf8, "UTF-8", "UTF-8", "utf8|unicode-1-1-utf-8|x-utf8", 65001,
     6},
    {RTL_TEXTENCODING_MS_1252, S, "CP1252", "windows-1252", "cp1252|x-cp1252|ms-ansi|ansi", 1252,
     1},
    {RTL_TEXTENCODING_APPLE_ROMAN, S, "MACINTOSH", "macintosh",
     "mac|x-mac-roman|macroman|csmacintosh", 10000, 1},
    {RTL_TEXTENCODING_IBM_437, S, "CP437", "IBM437", "cp437|437|cspc8codepage437", 437, 1},
    {RTL_TEXTENCODING_IBM_850, S, "CP850", "IBM850", "cp850|850|cspc850multilingual", 850, 1},
    {RTL_TEXTENCODING_IBM_860, S, "CP860", "IBM860", "cp860|860", 860, 1},
    {RTL_TEXTENCODING_IBM_861, S, "CP861", "IBM861", "cp861|861|cp-is", 861, 1},
    {RTL_TEXTENCODING_IBM_863, S, "CP863", "IBM863", "cp863|863", 863, 1},
    {RTL_TEXTENCODING_IBM_865, S, "CP865", "IBM865", "cp865|865", 865, 1},
    {RTL_TEXTENCODING_SYMBOL, Kind::Symbol, nullptr, nullptr, "symbol|adobe-symbol-encoding", 42,
     1},
    {RTL_TEXTENCODING_ASCII_US, S, "ASCII", "US-ASCII",
     "ascii|us|iso646-us|ansi_x3.4-1968|cp367|ibm367", 20127, 1},
    {RTL_TEXTENCODING_ISO_8859_1, S, "ISO-8859-1", "ISO-8859-1",
     "iso_8859-1|latin1|l1|iso-ir-100|cp819|ibm819", 28591, 1},
    {RTL_TEXTENCODING_ISO_8859_2, S, "ISO-8859-2", "ISO-8859-2", "iso_8859-2|latin2|l2|iso-ir-101",
     28592, 1},
    {RTL_TEXTENCODING_ISO_8859_3, S, "ISO-8859-3", "ISO-8859-3", "iso_8859-3|latin3|l3|iso-ir-109",
     28593, 1},
    {RTL_TEXTENCODING_ISO_8859_4, S, "ISO-8859-4", "ISO-8859-4", "iso_8859-4|latin4|l4|iso-ir-110",
     28594, 1},
    {RTL_TEXTENCODING_ISO_8859_5, S, "ISO-8859-5", "ISO-8859-5", "iso_8859-5|cyrillic|iso-ir-144",
     28595, 1},
    {RTL_TEXTENCODING_ISO_8859_6, S, "ISO-8859-6", "ISO-8859-6",
     "iso_8859-6|arabic|iso-ir-127|ecma-114|asmo-708", 28596, 1},
    {RTL_TEXTENCODING_ISO_8859_7, S, "ISO-8859-7", "ISO-8859-7",
     "iso_8859-7|greek|greek8|iso-ir-126|ecma-118|elot_928", 28597, 1},
    {RTL_TEXTENCODING_ISO_8859_8, S, "ISO-8859-8", "ISO-8859-8", "iso_8859-8|hebrew|iso-ir-138",
     28598, 1},
    {RTL_TEXTENCODING_ISO_8859_9, S, "ISO-8859-9", "ISO-8859-9", "iso_8859-9|latin5|l5|iso-ir-148",
     28599, 1},
    {RTL_TEXTENCODING_ISO_8859_14, S, "ISO-8859-14", "ISO-8859-14",
     "iso_8859-14|latin8|l8|iso-celtic", 0, 1},
    {RTL_TEXTENCODING_ISO_8859_15, S, "ISO-8859-15", "ISO-8859-15", "iso_8859-15|latin-9|latin9",
     28605, 1},
    {RTL_TEXTENCODING_IBM_737, S, "CP737", nullptr, "cp737|ibm737|737", 737, 1},
    {RTL_TEXTENCODING_IBM_775, S, "CP775", "IBM775", "cp775|775", 775, 1},
    {RTL_TEXTENCODING_IBM_852, S, "CP852", "IBM852", "cp852|852", 852, 1},
    {RTL_TEXTENCODING_IBM_855, S, "CP855", "IBM855", "cp855|855", 855, 1},
    {RTL_TEXTENCODING_IBM_857, S, "CP857", "IBM857", "cp857|857", 857, 1},
    {RTL_TEXTENCODING_IBM_862, S, "CP862", "IBM862", "cp862|862", 862, 1},
    {RTL_TEXTENCODING_IBM_864, S, "CP864", "IBM864", "cp864|864", 864, 1},
    {RTL_TEXTENCODING_IBM_866, S, "CP866", "IBM866", "cp866|866", 866, 1},
    {RTL_TEXTENCODING_IBM_869, S, "CP869", "IBM869", "cp869|869|cp-gr", 869, 1},
    {RTL_TEXTENCODING_MS_874, S, "CP874", "windows-874", "cp874|x-cp874", 874, 1},
    {RTL_TEXTENCODING_MS_1250, S, "CP1250", "windows-1250", "cp1250|x-cp1250", 1250, 1},
    {RTL_TEXTENCODING_MS_1251, S, "CP1251", "windows-1251", "cp1251|x-cp1251", 1251, 1},
    {RTL_TEXTENCODING_MS_1253, S, "CP1253", "windows-1253", "cp1253|x-cp1253", 1253, 1},
    {RTL_TEXTENCODING_MS_1254, S, "CP1254", "windows-1254", "cp1254|x-cp1254", 1254, 1},
    {RTL_TEXTENCODING_MS_1255, S, "CP1255", "windows-1255", "cp1255|x-cp1255", 1255, 1},
    {RTL_TEXTENCODING_MS_1256, S, "CP1256", "windows-1256", "cp1256|x-cp1256", 1256, 1},
    {RTL_TEXTENCODING_MS_1257, S, "CP1257", "windows-1257", "cp1257|x-cp1257", 1257, 1},
    {RTL_TEXTENCODING_MS_1258, S, "CP1258", "windows-1258", "cp1258|x-cp1258", 1258, 1},
    {RTL_TEXTENCODING_APPLE_CENTEURO, S, "MAC-CENTRALEUROPE", nullptr,
     "x-mac-ce|x-mac-centraleurroman|maccentraleurope", 10029, 1},
    {RTL_TEXTENCODING_APPLE_CYRILLIC, S, "MAC-CYRILLIC", nullptr, "x-mac-cyrillic|maccyrillic",
     10007, 1},
    {RTL_TEXTENCODING_APPLE_GREEK, S, "MACGREEK", nullptr, "x-mac-greek|macgreek", 10006, 1},
    {RTL_TEXTENCODING_APPLE_ICELAND, S, "MAC-IS", nullptr, "x-mac-icelandic|macicelandic|macis",
     10079, 1},
    {RTL_TEXTENCODING_APPLE_TURKISH, S, "MACTURKISH", nullptr, "x-mac-turkish|macturkish", 10081,
     1},
    {RTL_TEXTENCODING_MS_932, M, "CP932", "Windows-31J", "cp932|ms932|x-ms-cp932|ms_kanji", 932, 2},
    {RTL_TEXTENCODING_MS_936, M, "CP936", nullptr, "cp936|ms936|x-mswin-936|windows-936", 936, 2},
    {RTL_TEXTENCODING_MS_949, M, "CP949", nullptr, "cp949|ms949|uhc|ks_c_5601-1987|ks_c_5601", 949,
     2},
    {RTL_TEXTENCODING_MS_950, M, "CP950", nullptr, "cp950|ms950", 950, 2},
    {RTL_TEXTENCODING_SHIFT_JIS, M, "SHIFT_JIS", "Shift_JIS", "sjis|shift-jis|x-sjis|csshiftjis",
     932, 2},
    {RTL_TEXTENCODING_GB_2312, M, "GB2312", "GB2312", "csgb2312|chinese|gb_2312-80", 936, 2},
    {RTL_TEXTENCODING_GBK, M, "GBK", "GBK", "cp936|x-gbk", 936, 2},
    {RTL_TEXTENCODING_BIG5, M, "BIG5", "Big5", "big-5|csbig5|x-x-big5|cn-big5", 950, 2},
    {RTL_TEXTENCODING_EUC_JP, M, "EUC-JP", "EUC-JP", "eucjp|x-euc-jp|cseucpkdfmtjapanese", 20932,
     3},
    {RTL_TEXTENCODING_EUC_CN, M, "EUC-CN", nullptr, "euccn|x-euc-cn", 0, 2},
    {RTL_TEXTENCODING_EUC_TW, M, "EUC-TW", nullptr, "euctw|x-euc-tw", 0, 4},
    {RTL_TEXTENCODING_ISO_2022_JP, M, "ISO-2022-JP", "ISO-2022-JP", "csiso2022jp", 50220, 8},
    {RTL_TEXTENCODING_KOI8_R, S, "KOI8-R", "KOI8-R", "koi8r|cskoi8r|koi8", 20866, 1},
    {RTL_TEXTENCODING_UTF7, M, "UTF-7", "UTF-7", "utf7|unicode-1-1-utf-7|csunicode11utf7", 65000,
     8},
    {RTL_TEXTENCODING_ISO_8859_10, S, "ISO-8859-10", "ISO-8859-10",
     "iso_8859-10|latin6|l6|iso-ir-157", 0, 1},
    {RTL_TEXTENCODING_ISO_8859_13, S, "ISO-8859-13", "ISO-8859-13", "iso_8859-13|latin7|l7", 28603,
     1},
    {RTL_TEXTENCODING_EUC_KR, M, "EUC-KR", "EUC-KR", "euckr|cseuckr|x-euc-kr", 51949, 2},
    {RTL_TEXTENCODING_MS_1361, M, "JOHAB", nullptr, "johab|cp1361|ms1361", 1361, 2},
    {RTL_TEXTENCODING_GB_18030, M, "GB18030", "GB18030", "gb-18030|gb18030-2000|gb18030-2005",
     54936, 4},
    {RTL_TEXTENCODING_BIG5_HKSCS, M, "BIG5-HKSCS", "Big5-HKSCS", "big5hkscs", 0, 2},
    {RTL_TEXTENCODING_TIS_620, S, "TIS-620", "TIS-620", "tis620|tis620-0|tis620.2533-0", 0, 1},
    {RTL_TEXTENCODING_KOI8_U, S, "KOI8-U", "KOI8-U", "koi8u", 21866, 1},
    {RTL_TEXTENCODING_UCS4, Kind::Utf32LE, "UTF-32LE", nullptr, "utf-32le|ucs-4le|ucs4", 12000, 4},
    {RTL_TEXTENCODING_UCS2, Kind::Utf16LE, "UTF-16LE", "UTF-16",
     "utf-16le|ucs-2|ucs2|iso-10646-ucs-2|unicode", 1200, 4},
};

} // namespace

// The pointer leads into the constant table, so it stays valid for the whole run and the caller
// must not free it. The search is linear over some seventy rows, which matters only to a caller
// that asks again for each character.
const Info* find(rtl_TextEncoding e)
{
    // The substitution happens before the search, so the Info that comes back carries
    // RTL_TEXTENCODING_UTF8 as its number. A caller that needs to know that DONTKNOW was asked for
    // must look at its own argument, not at the result.
    if (e == RTL_TEXTENCODING_DONTKNOW)
        e = RTL_TEXTENCODING_UTF8;
    // The loop variable has to be a reference: the address returned below must be that of the
    // table's row, and a copy would be gone when the function returns.
    for (const Info& i : ENCODING_TABLE)
        if (i.encoding == e)
            return &i;
    // Numbers without a row end here, so a caller has to test the result before it reads any
    // member.
    return nullptr;
}

// Together with end() this gives a half-open range for searches that find() does not offer, such
// as one by name or code page.
const Info* begin()
{
    // The array decays to a pointer to its first row, the UTF-8 one.
    return ENCODING_TABLE;
}
// The result points one past the last row; it may be compared with, but not dereferenced.
const Info* end()
{
    // The count comes from the size of the array, so a new row is picked up without a second place
    // to change. This works only where the array's full type is visible, which is why the table
    // stays behind these two functions.
    return ENCODING_TABLE + sizeof ENCODING_TABLE / sizeof ENCODING_TABLE[0];
}

// The name is the iconvName of a SingleByte row: APPLE_GREEK carries "MACGREEK" and APPLE_TURKISH
// "MACTURKISH". The spelling has to agree in both places, because the comparison is exact and a
// changed letter yields null. The name must not be null either, since strcmp reads it at once; the
// SYMBOL row, whose iconvName is null, is therefore no argument for this function.
const char16_t* builtinHighHalf(const char* name)
{
    // The result has no terminator and no length of its own: 128 entries are the contract, indexed
    // by byte - 0x80.
    if (std::strcmp(name, "MACGREEK") == 0)
        return MAC_GREEK;
    // A further built-in encoding needs its table above, a branch here and a row in ENCODING_TABLE
    // with the same name.
    if (std::strcmp(name, "MACTURKISH") == 0)
        return MAC_TURKISH;
    // Null is the ordinary answer for the names that iconv is expected to know, not an error.
    return nullptr;
}

} // namespace syslayer::enc
