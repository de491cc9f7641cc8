// The XML extractor's steps: the document read once into memory, the storage opened on it,
// the XML element chosen and inflated, each within a size limit.

#include "xmlextractor.hxx"

#include <storagekit/storage.hxx>

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace orv = com::tav::quor::orv;
namespace io = com::tav::quor::io;
using rtl::OUString;

namespace xmlextract
{

namespace
{
constexpr sal_Int32 READ_CHUNK = 65535;
constexpr sal_Size INFLATE_CHUNK = 65535;
} // namespace

XMXLockBytes::XMXLockBytes(const orv::Reference<io::XInputStream>& xStream, sal_Size nLimit)
    : m_xStream(xStream)
{
    if (!xStream.is())
        return;
    // A short read is only what the source had at hand; the end is a read that gives nothing.
    orv::Sequence<sal_Int8> aChunk;
    for (;;)
    {
        const sal_Int32 nRead = xStream->readSomeBytes(aChunk, READ_CHUNK);
        if (nRead <= 0)
            break;
        if (m_aData.size() + sal_Size(nRead) > nLimit)
        {
            m_bTooLarge = true;
            m_aData.clear();
            return;
        }
        const auto* p = reinterpret_cast<const sal_uInt8*>(aChunk.getConstArray());
        m_aData.insert(m_aData.end(), p, p + nRead);
    }
}

sal_uInt32 XMXLockBytes::ReadAt(sal_Size nPos, void* pBuffer, sal_Size nCount,
                                sal_Size* pRead) const
{
    sal_Size nGive = 0;
    if (nPos < m_aData.size())
    {
        nGive = std::min(nCount, m_aData.size() - nPos);
        std::memcpy(pBuffer, m_aData.data() + nPos, nGive);
    }
    if (pRead)
        *pRead = nGive;
    return ERRCODE_NONE;
}

std::optional<std::vector<sal_uInt8>> inflateElement(const std::vector<sal_uInt8>& rCompressed,
                                                     sal_Size nLimit)
{
    z_stream aZ{};
    if (inflateInit(&aZ) != Z_OK)
        return std::nullopt;
    std::vector<sal_uInt8> aOut;
    aZ.next_in = const_cast<Bytef*>(rCompressed.data());
    aZ.avail_in = uInt(rCompressed.size());
    int nRet = Z_OK;
    // A damaged element gives what inflated before the damage, as any reader of it would.
    while (nRet == Z_OK)
    {
        const sal_Size nOld = aOut.size();
        if (nOld >= nLimit)
        {
            inflateEnd(&aZ);
            return std::nullopt;
        }
        const sal_Size nGrow = std::min(INFLATE_CHUNK, nLimit - nOld);
        aOut.resize(nOld + nGrow);
        aZ.next_out = aOut.data() + nOld;
        aZ.avail_out = uInt(nGrow);
        nRet = inflate(&aZ, Z_NO_FLUSH);
        aOut.resize(nOld + (nGrow - aZ.avail_out));
        if (nRet == Z_BUF_ERROR && aZ.avail_in == 0)
            break; // truncated input
        if (nRet == Z_OK && aZ.avail_out != 0 && aZ.avail_in == 0)
            break;
    }
    // Output stopped exactly at the limit with more to come: too large.
    if (nRet == Z_OK && aOut.size() >= nLimit && aZ.avail_in != 0)
    {
        inflateEnd(&aZ);
        return std::nullopt;
    }
    inflateEnd(&aZ);
    return aOut;
}

std::optional<std::vector<sal_uInt8>> extractXml(const orv::Reference<io::XInputStream>& xStream,
                                                 sal_Size nDocumentLimit, sal_Size nXmlLimit)
{
    if (!xStream.is())
        return std::nullopt;
    XMXLockBytes aBytes(xStream, nDocumentLimit);
    if (aBytes.IsTooLarge())
        return std::nullopt;
    return extractXmlFromBytes(aBytes.GetData().data(), aBytes.GetData().size(), nXmlLimit);
}

std::optional<std::vector<sal_uInt8>> extractXmlFromBytes(const sal_uInt8* pData, sal_Size nSize,
                                                          sal_Size nXmlLimit)
{
    std::unique_ptr<QotStorage> pStorage;
    try
    {
        pStorage = QotStorage::CreateFromBytes(pData, nSize);
    }
    catch (const QotStorageError&)
    {
        return std::nullopt; // no readable compound file holds no XML to extract
    }
    OUString aName;
    if (pStorage->IsStream(u"XMLFormat2"))
        aName = u"XMLFormat2";
    else if (pStorage->IsStream(u"XMLFormat"))
        aName = u"XMLFormat";
    if (aName.isEmpty() || !pStorage->IsContained(aName))
        return std::nullopt;
    QotStorageStream* pElement = pStorage->OpenQotStream(
        aName, QotMode::Read | QotMode::Write | QotMode::ShareDenyAll | QotMode::NoCreate);
    if (!pElement)
        return std::nullopt;
    return inflateElement(pElement->GetData(), nXmlLimit);
}

} // namespace xmlextract
