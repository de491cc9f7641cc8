// The OLE property set reader. Values are sized by their type without being interpreted; the
// bytes of each are kept so a caller reads them later through a PropItem.
#include <filter/ppt/propread.hxx>

#include <rtl/textcvt.h>
#include <storagekit/storage.hxx>

#include <algorithm>
#include <cstdlib>

namespace qd::ppt
{
namespace
{
constexpr sal_uInt32 DICTIONARY_ID = 0xFFFFFFFF; // how Read hands the dictionary to AddProperty
constexpr sal_uInt32 CODEPAGE_ID = 1;
constexpr sal_uInt32 CODEPAGE_UTF16 = 1200;
constexpr sal_uInt32 MAX_SECTIONS = 2;

// Bytes of one element of a value; 0 for a type whose size the reader does not know, and
// SIZE_MAX for a length read at the position.
sal_uInt64 elementSize(sal_uInt32 nType)
{
    switch (nType)
    {
    case VT_I2:
    case VT_BOOL:
    case VT_UI2:
        return 2;
    case VT_I4:
    case VT_R4:
    case VT_I4_OTHER:
    case VT_ERROR:
        return 4;
    case VT_R8:
    case VT_CY:
    case VT_DATE:
    case VT_I8:
    case VT_UI8:
    case VT_FILETIME:
        return 8;
    case VT_UI1:
        return 1;
    case VT_BSTR:
    case VT_LPSTR:
    case VT_BLOB:
    case VT_STREAM:
    case VT_STORAGE:
    case VT_LPWSTR:
        return SIZE_MAX;
    default:
        return 0;
    }
}

bool readBytes(QvStream& rStream, void* pData, sal_Size nSize)
{
    return rStream.Read(pData, nSize) == nSize;
}

// Characters a conversion leaves when the bytes were not of that encoding.
bool looksMisdecoded(const rtl::OUString& r)
{
    for (sal_Int32 i = 0; i < r.getLength(); ++i)
        if (r[i] == 0xFFFD || (r[i] >= 0x80 && r[i] <= 0x9F))
            return true;
    return false;
}
} // namespace

PropItem& PropItem::operator=(PropItem& rOther)
{
    if (this == &rOther)
        return *this;
    Clear();
    mnTextEnc = rOther.mnTextEnc;
    Write(rOther.GetData(), rOther.GetEndOfData());
    Seek(0);
    return *this;
}

void PropItem::Clear()
{
    Seek(0);
    void* pFresh = std::malloc(512);
    SetBuffer(pFresh, pFresh ? 512 : 0, pFresh != nullptr, 0);
    SetResizeOffset(64);
    ResetError();
}

bool PropItem::Read(rtl::OUString& rString, sal_uInt32 nType, bool bAlign)
{
    const sal_uInt64 nStart = Tell();
    sal_uInt32 nLength = 0;
    if (nType == 0)
        *this >> nType;
    else
        nType &= 0xFFF;
    *this >> nLength;
    bool bOk = good();
    if (bOk && nType == VT_LPSTR)
        bOk = ReadByteText(rString, nLength, bAlign);
    else if (bOk && nType == VT_LPWSTR)
        bOk = ReadWideText(rString, nLength, bAlign);
    else
        bOk = false;
    if (!bOk)
    {
        ResetError();
        Seek(nStart);
    }
    return bOk;
}

bool PropItem::ReadByteText(rtl::OUString& rString, sal_uInt32 nLength, bool bAlign)
{
    // A length the item cannot hold is no value; nothing is allocated for it.
    if (nLength > remainingSize())
        return false;
    if (nLength == 0)
    {
        rString = rtl::OUString();
        return true;
    }
    std::vector<sal_uInt8> aBytes(nLength);
    if (!readBytes(*this, aBytes.data(), nLength))
        return false;
    if (mnTextEnc == PROP_ENCODING_UCS2)
    {
        const sal_uInt32 nUnits = nLength / 2;
        std::u16string aText;
        for (sal_uInt32 i = 0; i + 1 < nUnits; ++i)
            aText += char16_t(aBytes[2 * i] | aBytes[2 * i + 1] << 8);
        rString = rtl::OUString(reinterpret_cast<const sal_Unicode*>(aText.data()),
                                sal_Int32(aText.size()));
    }
    else
    {
        if (aBytes.back() != 0)
            return false;
        const auto nEnd = std::find(aBytes.begin(), aBytes.end(), 0) - aBytes.begin();
        const char* pText = reinterpret_cast<const char*>(aBytes.data());
        rString = rtl::OUString(pText, sal_Int32(nEnd), mnTextEnc);
        // Some writers store GB 18030 text under another code page.
        if (looksMisdecoded(rString))
            rString = rtl::OUString(pText, sal_Int32(nEnd), RTL_TEXTENCODING_GB_18030);
    }
    if (bAlign && nLength % 4)
        SeekRel(4 - nLength % 4);
    return true;
}

bool PropItem::ReadWideText(rtl::OUString& rString, sal_uInt32 nLength, bool bAlign)
{
    if (sal_uInt64(nLength) * 2 > remainingSize())
        return false;
    if (nLength == 0)
    {
        rString = rtl::OUString();
        return true;
    }
    std::u16string aText;
    for (sal_uInt32 i = 0; i < nLength; ++i)
    {
        sal_uInt16 c = 0;
        *this >> c;
        aText += char16_t(c);
    }
    if (!good() || aText.back() != 0)
        return false;
    aText.pop_back();
    rString =
        rtl::OUString(reinterpret_cast<const sal_Unicode*>(aText.data()), sal_Int32(aText.size()));
    if (bAlign && (nLength & 1))
        SeekRel(2);
    return true;
}

sal_uInt32 PropertyDictionary::GetPropertyId(const rtl::OUString& rName) const
{
    for (const auto& [nId, aName] : maEntries)
        if (aName == rName)
            return nId;
    return 0;
}

void PropertySection::AddProperty(sal_uInt32 nId, const sal_uInt8* pData, sal_uInt32 nSize)
{
    if (nId == 0)
        return;
    if (nId == DICTIONARY_ID)
        nId = 0;
    PropertyValue aValue{nId, mnTextEnc, std::vector<sal_uInt8>(pData, pData + nSize)};
    auto it = std::find_if(maEntries.begin(), maEntries.end(),
                           [nId](const PropertyValue& r) { return r.nId >= nId; });
    if (it != maEntries.end() && it->nId == nId)
        *it = std::move(aValue);
    else
        maEntries.insert(it, std::move(aValue));
}

bool PropertySection::GetProperty(sal_uInt32 nId, PropItem& rItem) const
{
    if (nId == 0)
        return false;
    for (const PropertyValue& r : maEntries)
        if (r.nId == nId)
        {
            rItem.Clear();
            rItem.SetTextEncoding(mnTextEnc);
            rItem.Write(r.aData.data(), r.aData.size());
            rItem.Seek(0);
            return true;
        }
    return false;
}

bool PropertySection::GetDictionary(PropertyDictionary& rDict) const
{
    rDict.Entries().clear();
    const auto it = std::find_if(maEntries.begin(), maEntries.end(),
                                 [](const PropertyValue& r) { return r.nId == 0; });
    if (it == maEntries.end())
        return false;
    QvMemoryStream aIn(it->aData.data(), it->aData.size());
    sal_uInt32 nCount = 0;
    aIn >> nCount;
    bool bAny = false;
    std::vector<std::pair<sal_uInt32, rtl::OUString>> aEntries;
    for (sal_uInt32 i = 0; i < nCount && aIn.good(); ++i)
    {
        sal_uInt32 nId = 0, nLength = 0;
        aIn >> nId >> nLength;
        if (!aIn.good())
            break;
        nLength &= 0xFFFF;
        if (nLength == 0)
        {
            bAny = true;
            continue;
        }
        std::vector<sal_uInt8> aBytes(std::min<sal_uInt64>(nLength, aIn.remainingSize()));
        if (aBytes.size() < nLength || !readBytes(aIn, aBytes.data(), nLength))
            break;
        rtl::OUString aName;
        if (mnTextEnc == PROP_ENCODING_UCS2)
        {
            std::u16string aText;
            for (sal_uInt32 k = 0; k + 1 < nLength / 2; ++k)
                aText += char16_t(aBytes[2 * k] | aBytes[2 * k + 1] << 8);
            aName = rtl::OUString(reinterpret_cast<const sal_Unicode*>(aText.data()),
                                  sal_Int32(aText.size()));
        }
        else
            aName = rtl::OUString(reinterpret_cast<const char*>(aBytes.data()),
                                  sal_Int32(nLength - 1), mnTextEnc);
        if (aName.isEmpty())
            break;
        bAny = true;
        auto itSame = std::find_if(aEntries.begin(), aEntries.end(),
                                   [nId](const auto& r) { return r.first == nId; });
        if (itSame != aEntries.end())
            itSame->second = aName;
        else
            aEntries.emplace_back(nId, aName);
    }
    rDict.Entries() = std::move(aEntries);
    return bAny;
}

sal_uInt64 PropertySection::DictionarySize(QvStream& rStream, std::size_t nStart)
{
    rStream.Seek(nStart);
    sal_uInt32 nCount = 0;
    rStream >> nCount;
    for (sal_uInt32 i = 0; i < nCount && rStream.good(); ++i)
    {
        sal_uInt32 nId = 0, nLength = 0;
        rStream >> nId >> nLength;
        if (!rStream.good())
            break;
        rStream.SeekRel(nLength);
    }
    // A count larger than the entries there: the dictionary is what the stream holds.
    rStream.ResetError();
    return rStream.Tell() - nStart;
}

sal_uInt64 PropertySection::ValueSize(QvStream& rStream, std::size_t nStart, sal_uInt64 nStreamSize)
{
    rStream.Seek(nStart);
    sal_uInt32 nType = 0, nCount = 1;
    sal_uInt64 nSize = 4;
    rStream >> nType;
    if (nType & VT_VECTOR)
    {
        rStream >> nCount;
        nType &= ~sal_uInt32(VT_VECTOR);
        nSize = 8;
    }
    // Every element takes a byte at least: a count beyond the stream is hostile.
    if (!rStream.good() || nCount > nStreamSize)
        return nStreamSize + 1;
    for (sal_uInt32 i = 0; i < nCount; ++i)
    {
        if (i)
            rStream.Seek(nStart + nSize);
        sal_uInt32 nElementType = nType;
        if (nType == VT_VARIANT)
        {
            rStream >> nElementType;
            nSize += 4;
        }
        sal_uInt64 nElement = elementSize(nElementType);
        if (nElement == 0)
            return 0;
        if (nElement == SIZE_MAX)
        {
            sal_uInt32 nLength = 0;
            rStream >> nLength;
            nElement = 4 + (nElementType == VT_LPWSTR ? 2 * sal_uInt64(nLength) : nLength);
        }
        nSize += nElement;
        if (!rStream.good() || nSize > nStreamSize)
            return nStreamSize + 1;
    }
    return nSize;
}

void PropertySection::SetCodePage(const std::vector<sal_uInt8>& rValue)
{
    const sal_uInt32 nType = rValue.size() >= 4 ? rValue[0] | rValue[1] << 8 : 0;
    if (nType != VT_I2 || rValue.size() < 6)
    {
        mnTextEnc = RTL_TEXTENCODING_MS_1252;
        return;
    }
    const sal_uInt32 nCodePage = rValue[4] | rValue[5] << 8;
    mnTextEnc = nCodePage == CODEPAGE_UTF16 ? PROP_ENCODING_UCS2
                                            : rtl_getTextEncodingFromWindowsCodePage(nCodePage);
}

void PropertySection::Read(QvStream& rStream)
{
    const std::size_t nSectionStart = rStream.Tell();
    const sal_uInt64 nStreamSize = rStream.Seek(STREAM_SEEK_TO_END);
    rStream.Seek(nSectionStart);
    mnTextEnc = RTL_TEXTENCODING_MS_1252;
    sal_uInt32 nSectionSize = 0, nCount = 0;
    rStream >> nSectionSize >> nCount;
    for (sal_uInt32 i = 0; i < nCount && rStream.good(); ++i)
    {
        sal_uInt32 nId = 0, nOffset = 0;
        rStream >> nId >> nOffset;
        if (!rStream.good())
            break;
        const sal_uInt64 nNext = rStream.Tell();
        const sal_uInt64 nStart = nSectionStart + sal_uInt64(nOffset);
        if (nStart >= nStreamSize)
            continue;
        const sal_uInt64 nSize =
            nId == 0 ? DictionarySize(rStream, nStart) : ValueSize(rStream, nStart, nStreamSize);
        // A value that runs past the stream ends the section: what follows cannot be trusted.
        if (nSize > nStreamSize - nStart)
            break;
        if (nSize)
        {
            std::vector<sal_uInt8> aBytes(nSize);
            rStream.Seek(nStart);
            if (!readBytes(rStream, aBytes.data(), nSize))
                break;
            AddProperty(nId == 0 ? DICTIONARY_ID : nId, aBytes.data(), sal_uInt32(nSize));
            if (nId == CODEPAGE_ID)
                SetCodePage(aBytes);
        }
        rStream.Seek(nNext);
    }
    rStream.ResetError();
    rStream.Seek(nSectionStart + sal_uInt64(nSectionSize));
}

PropertySetReader::PropertySetReader(QotStorage& rStorage, const rtl::OUString& rStreamName)
{
    if (!rStorage.IsStream(rStreamName))
        return;
    if (QotStorageStream* pStream =
            rStorage.OpenQotStream(rStreamName, QotMode::Read | QotMode::NoCreate))
    {
        maBytes = pStream->GetData();
        mpStream = std::make_unique<QvMemoryStream>(maBytes.data(), maBytes.size());
        mpStream->SetNumberFormatInt(NUMBERFORMAT_INT_LITTLEENDIAN);
        mbValid = true;
    }
}

PropertySetReader::PropertySetReader(const std::vector<sal_uInt8>& rBytes)
    : maBytes(rBytes), mpStream(std::make_unique<QvMemoryStream>(maBytes.data(), maBytes.size())),
      mbValid(true)
{
    mpStream->SetNumberFormatInt(NUMBERFORMAT_INT_LITTLEENDIAN);
}

void PropertySetReader::Read()
{
    maSections.clear();
    if (!mbValid)
        return;
    QvStream& rIn = *mpStream;
    rIn.Seek(0);
    rIn >> mnByteOrder >> mnFormat >> mnVersionLo >> mnVersionHi;
    if (mnByteOrder != 0xFFFE || !rIn.good())
        return;
    sal_uInt32 nSections = 0;
    if (!readBytes(rIn, maClassId.data(), maClassId.size()))
        return;
    rIn >> nSections;
    if (nSections > MAX_SECTIONS)
    {
        mbValid = false;
        return;
    }
    for (sal_uInt32 i = 0; i < nSections && rIn.good(); ++i)
    {
        FormatId aFormat{};
        sal_uInt32 nOffset = 0;
        if (!readBytes(rIn, aFormat.data(), aFormat.size()))
            break;
        rIn >> nOffset;
        if (!rIn.good())
            break;
        const sal_uInt64 nNext = rIn.Tell();
        rIn.Seek(nOffset);
        auto pSection = std::make_unique<PropertySection>(aFormat);
        pSection->Read(rIn);
        maSections.push_back(std::move(pSection));
        rIn.Seek(nNext);
    }
}

const PropertySection* PropertySetReader::GetSection(const FormatId& rFormatId) const
{
    for (const auto& p : maSections)
        if (p->GetFormatId() == rFormatId)
            return p.get();
    return nullptr;
}

} // namespace qd::ppt
