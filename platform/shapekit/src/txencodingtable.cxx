// The names of the text encodings the drawing layer's dialogs offer.
#include <shapekit/dialmgr.hxx>
#include <shapekit/txencodingtable.hxx>

#include <iterator>

namespace
{

// One row ties an encoding to the resource id of its name. Both lookups walk the same rows, so a
// single new row serves both directions, provided a text exists under its id.
struct EncodingName
{
    rtl_TextEncoding eEncoding;
    sal_uInt16 nResId; ///< in the drawing layer's texts
};

// The encodings with a name, in the order of the names in the texts.
constexpr EncodingName ENCODINGS[] = {
    {RTL_TEXTENCODING_MS_1252, 10400},    {RTL_TEXTENCODING_APPLE_ROMAN, 10401},
    {RTL_TEXTENCODING_IBM_850, 10402},    {RTL_TEXTENCODING_IBM_437, 10403},
    {RTL_TEXTENCODING_IBM_860, 10404},    {RTL_TEXTENCODING_IBM_861, 10405},
    {RTL_TEXTENCODING_IBM_863, 10406},    {RTL_TEXTENCODING_IBM_865, 10407},
    {RTL_TEXTENCODING_ASCII_US, 10408},   {RTL_TEXTENCODING_ISO_8859_1, 10409},
    {RTL_TEXTENCODING_ISO_8859_2, 10410}, {RTL_TEXTENCODING_ISO_8859_4, 10411},
    {RTL_TEXTENCODING_ISO_8859_5, 10412}, {RTL_TEXTENCODING_ISO_8859_6, 10413},
    {RTL_TEXTENCODING_ISO_8859_7, 10414}, {RTL_TEXTENCODING_ISO_8859_8, 10415},
    {RTL_TEXTENCODING_ISO_8859_9, 10416}, {RTL_TEXTENCODING_ISO_8859_15, 10417},
    {RTL_TEXTENCODING_IBM_737, 10418},    {RTL_TEXTENCODING_IBM_852, 10419},
    {RTL_TEXTENCODING_IBM_857, 10420},    {RTL_TEXTENCODING_IBM_866, 10421},
    {RTL_TEXTENCODING_MS_1250, 10422},    {RTL_TEXTENCODING_MS_1251, 10423},
    {RTL_TEXTENCODING_MS_1253, 10424},    {RTL_TEXTENCODING_MS_1254, 10425},
    {RTL_TEXTENCODING_MS_1255, 10426},    {RTL_TEXTENCODING_MS_1256, 10427},
    {RTL_TEXTENCODING_MS_1257, 10428},    {RTL_TEXTENCODING_MS_874, 10429},
    {RTL_TEXTENCODING_MS_932, 10430},     {RTL_TEXTENCODING_MS_936, 10431},
    {RTL_TEXTENCODING_MS_949, 10432},     {RTL_TEXTENCODING_MS_950, 10433},
    {RTL_TEXTENCODING_SHIFT_JIS, 10434},  {RTL_TEXTENCODING_GB_2312, 10435},
    {RTL_TEXTENCODING_BIG5, 10436},       {RTL_TEXTENCODING_EUC_JP, 10437},
    {RTL_TEXTENCODING_KOI8_R, 10438},     {RTL_TEXTENCODING_UTF8, 10439},
};

} // namespace

// Loads just the one text that belongs to the matching row.
rtl::OUString QvxTextEncodingTable::GetTextString(rtl_TextEncoding eEncoding) const
{
    for (const EncodingName& r : ENCODINGS)
        if (r.eEncoding == eEncoding)
            return QvxResId(r.nResId).toString();
    // An encoding without a row has no name; the caller gets an empty string and no error.
    return rtl::OUString();
}

// The reverse of GetTextString(). It compares the loaded texts, so the name must match exactly,
// including case and spaces, and a name from texts in another language may not be found.
rtl_TextEncoding QvxTextEncodingTable::GetTextEncoding(const rtl::OUString& rName) const
{
    // The texts are fetched again on every call, one per row until a match. If two rows had the
    // same text, the earlier encoding would be returned.
    for (const EncodingName& r : ENCODINGS)
        if (QvxResId(r.nResId).toString() == rName)
            return r.eEncoding;
    // No row uses this value, so a caller can tell an unknown name from every encoding in the
    // table.
    return RTL_TEXTENCODING_DONTKNOW;
}
