// The reader of OLE property set streams: a header with a list of sections by format id, each
// section a list of typed properties kept as raw bytes. A caller reads one property's value at
// a time through a PropItem. Counts, offsets and lengths come from outside: every one is
// checked against the stream, and a section stops reading at the first that does not fit.
#pragma once

#include <basetools/stream.hxx>
#include <rtl/textenc.h>
#include <rtl/ustring.hxx>
#include <sal/types.h>

#include <array>
#include <memory>
#include <utility>
#include <vector>

class QotStorage;

namespace qd::ppt
{
// Property value types the reader sizes.
enum PropertyType : sal_uInt32
{
    VT_I2 = 2,
    VT_I4 = 3,
    VT_R4 = 4,
    VT_R8 = 5,
    VT_CY = 6,
    VT_DATE = 7,
    VT_BSTR = 8,
    VT_ERROR = 10,
    VT_BOOL = 11,
    VT_VARIANT = 12,
    VT_UI1 = 17,
    VT_UI2 = 18,
    VT_I8 = 20,
    VT_UI8 = 21,
    VT_I4_OTHER = 9, // a 32-bit number too, as writers of the summary use it
    VT_LPSTR = 30,
    VT_LPWSTR = 31,
    VT_FILETIME = 64,
    VT_BLOB = 65,
    VT_STREAM = 70,
    VT_STORAGE = 71,
    VT_VECTOR = 0x1000
};

/** The text encoding of sections whose code page is UTF-16. */
inline constexpr rtl_TextEncoding PROP_ENCODING_UCS2 = RTL_TEXTENC_CAST(0xFFFF);

using FormatId = std::array<sal_uInt8, 16>;

/** One property's bytes as a stream, with the text encoding of its section. */
class PropItem : public QvMemoryStream
{
public:
    PropItem() : QvMemoryStream(512, 64) {}
    PropItem& operator=(PropItem& rOther);

    void Clear();
    void SetTextEncoding(rtl_TextEncoding nEncoding) { mnTextEnc = nEncoding; }
    rtl_TextEncoding GetTextEncoding() const { return mnTextEnc; }

    /** Reads one string value of type 30 or 31 (0: the type is read first); with bAlign the
        value's padding to four bytes is skipped. False, the position unchanged, when there is
        none. */
    bool Read(rtl::OUString& rString, sal_uInt32 nType = 0, bool bAlign = true);

private:
    bool ReadByteText(rtl::OUString& rString, sal_uInt32 nLength, bool bAlign);
    bool ReadWideText(rtl::OUString& rString, sal_uInt32 nLength, bool bAlign);

    rtl_TextEncoding mnTextEnc = RTL_TEXTENCODING_MS_1252;
};

struct PropertyValue
{
    sal_uInt32 nId = 0;
    rtl_TextEncoding nTextEnc = RTL_TEXTENCODING_MS_1252;
    std::vector<sal_uInt8> aData;
};

/** User-defined property names and their ids. */
class PropertyDictionary
{
public:
    /** The id of the first entry of that exact name, 0 when none has it. */
    sal_uInt32 GetPropertyId(const rtl::OUString& rName) const;
    std::vector<std::pair<sal_uInt32, rtl::OUString>>& Entries() { return maEntries; }
    const std::vector<std::pair<sal_uInt32, rtl::OUString>>& Entries() const { return maEntries; }

private:
    std::vector<std::pair<sal_uInt32, rtl::OUString>> maEntries;
};

class PropertySection
{
public:
    explicit PropertySection(const FormatId& rFormatId) : maFormatId(rFormatId) {}

    const FormatId& GetFormatId() const { return maFormatId; }
    rtl_TextEncoding GetTextEncoding() const { return mnTextEnc; }

    /** Reads the section that starts at the stream's position; the stream ends after it. */
    void Read(QvStream& rStream);
    /** Stores a copy; id 0 is ignored, 0xFFFFFFFF stands for the dictionary (0). */
    void AddProperty(sal_uInt32 nId, const sal_uInt8* pData, sal_uInt32 nSize);
    /** Fills the item with the property's bytes, at position 0; false for 0 or an unknown id. */
    bool GetProperty(sal_uInt32 nId, PropItem& rItem) const;
    /** The dictionary's names; false when there is none or its first name is empty. */
    bool GetDictionary(PropertyDictionary& rDict) const;

private:
    // The size of the value at the position: 0 for a type without a known size, more than the
    // stream for a value that cannot fit in it.
    static sal_uInt64 ValueSize(QvStream& rStream, std::size_t nStart, sal_uInt64 nStreamSize);
    static sal_uInt64 DictionarySize(QvStream& rStream, std::size_t nStart);
    void SetCodePage(const std::vector<sal_uInt8>& rValue);

    FormatId maFormatId;
    rtl_TextEncoding mnTextEnc = RTL_TEXTENCODING_MS_1252;
    std::vector<PropertyValue> maEntries; // ascending ids
};

class PropertySetReader
{
public:
    /** Opens the storage's stream of that name; without one the reader stays invalid. */
    PropertySetReader(QotStorage& rStorage, const rtl::OUString& rStreamName);
    /** Over bytes already read. */
    explicit PropertySetReader(const std::vector<sal_uInt8>& rBytes);

    bool IsValid() const { return mbValid; }
    /** Reads the header and the sections; a wrong byte order leaves none. */
    void Read();
    /** The first section of that format id, or nothing. */
    const PropertySection* GetSection(const FormatId& rFormatId) const;

private:
    std::vector<sal_uInt8> maBytes;
    std::unique_ptr<QvMemoryStream> mpStream;
    bool mbValid = false;
    sal_uInt16 mnByteOrder = 0xFFFE;
    sal_uInt16 mnFormat = 0;
    sal_uInt16 mnVersionLo = 4, mnVersionHi = 2;
    FormatId maClassId{};
    std::vector<std::unique_ptr<PropertySection>> maSections;
};

} // namespace qd::ppt
