// The extraction steps of the XML extractor, open to its tests and its fuzzer.
#pragma once

#include <com/tav/quor/io/XInputStream.hxx>
#include <sal/types.h>

#include <optional>
#include <vector>

namespace xmlextract
{

// Largest document read, and largest XML inflated from it: a document or an XML stream beyond
// these gives no stream (the whole input is held in memory, and a small compressed element can
// inflate to any size).
constexpr sal_Size MAX_DOCUMENT_SIZE = sal_Size(256) << 20;
constexpr sal_Size MAX_XML_SIZE = sal_Size(256) << 20;

constexpr sal_uInt32 ERRCODE_NONE = 0;
constexpr sal_uInt32 ERRCODE_IO_NOTSUPPORTED = 3088;

// The bytes under the storage: the whole content of an input stream, read once.
class XMXLockBytes
{
public:
    XMXLockBytes(const com::tav::quor::orv::Reference<com::tav::quor::io::XInputStream>& xStream,
                 sal_Size nLimit);

    sal_uInt32 ReadAt(sal_Size nPos, void* pBuffer, sal_Size nCount, sal_Size* pRead) const;
    sal_uInt32 WriteAt(sal_Size, const void*, sal_Size, sal_Size* pWritten)
    {
        if (pWritten)
            *pWritten = 0;
        return ERRCODE_IO_NOTSUPPORTED;
    }
    sal_uInt32 SetSize(sal_Size) { return ERRCODE_IO_NOTSUPPORTED; }
    sal_uInt32 Flush() const { return ERRCODE_NONE; }
    sal_Size Size() const { return m_aData.size(); }

    const std::vector<sal_uInt8>& GetData() const { return m_aData; }
    // The stream held more than the limit; nothing was kept.
    bool IsTooLarge() const { return m_bTooLarge; }

private:
    com::tav::quor::orv::Reference<com::tav::quor::io::XInputStream> m_xStream;
    std::vector<sal_uInt8> m_aData;
    bool m_bTooLarge = false;
};

// The zlib stream of an element inflated; none when it would exceed nLimit bytes.
std::optional<std::vector<sal_uInt8>> inflateElement(const std::vector<sal_uInt8>& rCompressed,
                                                     sal_Size nLimit);

// The inflated XML of a compound storage document: "XMLFormat2", else "XMLFormat". None when
// the bytes are no storage, hold neither element, or exceed the limits.
std::optional<std::vector<sal_uInt8>> extractXmlFromBytes(const sal_uInt8* pData, sal_Size nSize,
                                                          sal_Size nXmlLimit);
std::optional<std::vector<sal_uInt8>>
extractXml(const com::tav::quor::orv::Reference<com::tav::quor::io::XInputStream>& xStream,
           sal_Size nDocumentLimit, sal_Size nXmlLimit);

} // namespace xmlextract
