// The scan of a media descriptor and the write-back of what a deep type detection learnt, shared by
// the detectors.
#include "detectframe.hxx"

#include <appframe/docfilt.hxx>
#include <basetools/stream.hxx>
#include <storagekit/storage.hxx>
#include <storagekit/zipstorage.hxx>

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
using rtl::OUString;

namespace detectframe
{
namespace
{
constexpr sal_uInt64 COMPOUND_FILE_LIMIT = 256 * 1024 * 1024;
constexpr sal_uInt8 COMPOUND_FILE_MAGIC[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

void store(orv::Sequence<beans::PropertyValue>& rDescriptor, sal_Int32 nIndex,
           const char16_t* pName, const orv::Any& rValue)
{
    if (nIndex < 0)
    {
        nIndex = rDescriptor.getLength();
        rDescriptor.realloc(nIndex + 1);
        rDescriptor.getArray()[nIndex].Name = pName;
    }
    rDescriptor.getArray()[nIndex].Value = rValue;
}
} // namespace

Scan scan(const orv::Sequence<beans::PropertyValue>& rDescriptor)
{
    Scan s;
    for (sal_Int32 i = 0; i < rDescriptor.getLength(); ++i)
    {
        const beans::PropertyValue& r = rDescriptor[i];
        if (r.Name == u"URL")
            r.Value >>= s.aURL;
        else if (s.aURL.isEmpty() && r.Name == u"FileName")
            r.Value >>= s.aURL;
        else if (r.Name == u"TypeName")
            r.Value >>= s.aTypeName;
        else if (r.Name == u"FilterName")
            r.Value >>= s.aFilterName;
        else if (r.Name == u"InputStream")
            s.nInputStream = i;
        else if (r.Name == u"ReadOnly")
        {
            s.nReadOnly = i;
            r.Value >>= s.bReadOnlyRequest;
        }
        else if (r.Name == u"UCBContent")
            s.nUCBContent = i;
        else if (r.Name == u"AsTemplate")
        {
            r.Value >>= s.bAsTemplate;
            s.nAsTemplate = i;
        }
        else if (r.Name == u"RepairPackage")
            r.Value >>= s.bRepairRequested;
        else if (r.Name == u"DocumentTitle")
            s.nDocumentTitle = i;
    }
    return s;
}

void writeBack(orv::Sequence<beans::PropertyValue>& rDescriptor, const Scan& rScan,
               const Outcome& rOutcome)
{
    // Without a medium no read-only state was reported: a request is answered false.
    const bool bReported = rOutcome.bOpened && rOutcome.bReadOnly;
    if (bReported != rScan.bReadOnlyRequest)
        store(rDescriptor, rScan.nReadOnly, u"ReadOnly", orv::Any(bReported));
    if (rScan.bAsTemplate)
        store(rDescriptor, rScan.nAsTemplate, u"AsTemplate", orv::Any(true));
}

bool isFactoryUrl(const OUString& rURL)
{
    const OUString aPrefix(FACTORY_PREFIX);
    return rURL.startsWith(aPrefix) && rURL.getLength() > aPrefix.getLength();
}

bool namesFactory(const OUString& rURL, const char16_t* pFactory)
{
    const OUString aName = OUString(FACTORY_PREFIX) + pFactory;
    sal_Int32 n = std::min(rURL.getLength(), aName.getLength());
    return rURL.copy(0, n) == aName.copy(0, n);
}

const QfxFilter* importLookupInFactory(const char16_t* pFactory, const OUString& rTypeName)
{
    const QfxFilter* pDefault =
        QfxFilter::GetDefaultFilterFromFactory(OUString(FACTORY_PREFIX) + pFactory);
    if (!pDefault || rTypeName.isEmpty())
        return nullptr;
    return QfxFilterMatcher(pDefault->GetServiceName())
        .GetFilter4EA(rTypeName, QFX_FILTER_IMPORT, QFX_FILTER_NOTINSTALLED);
}

bool isWritable(const OUString& rSystemPath)
{
    return ::access(rtl::OUStringToOString(rSystemPath, RTL_TEXTENCODING_UTF8).getStr(), W_OK) == 0;
}

bool looksLikePackage(const sal_uInt8* pStart, sal_Size nLength)
{
    return nLength >= 4 && std::memcmp(pStart, "PK\x03\x04", 4) == 0;
}

std::unique_ptr<QotZipStorage> openPackage(const OUString& rSystemPath)
{
    try
    {
        return QotZipStorage::OpenFile(rSystemPath, QotElementMode::READ);
    }
    catch (const QotPackageError&)
    {
        // broken or unsafe: no package, as the header promises
        return nullptr;
    }
}

OUString typeFromStorage(const QotZipStorage& rStorage, bool bTemplate,
                         const QfxFilter* pPreselected)
{
    const OUString& rMedia = rStorage.GetMediaType();
    if (rMedia.isEmpty())
        return OUString();
    if (pPreselected && pPreselected->GetMimeType() == rMedia)
        return pPreselected->GetTypeName();
    const QfxFilter* pFound = nullptr;
    for (const auto& p : QfxFilter::GetFilters())
        if (p->GetMimeType() == rMedia && p->CanImport())
            if (!pFound ||
                (bTemplate && p->IsAllowedAsTemplate() && !pFound->IsAllowedAsTemplate()))
                pFound = p.get();
    return pFound ? pFound->GetTypeName() : OUString();
}

std::unique_ptr<QotStorage> readCompoundFile(QvStream& rStream)
{
    sal_uInt8 aMagic[8] = {};
    rStream.Seek(0);
    if (rStream.Read(aMagic, sizeof aMagic) != sizeof aMagic ||
        std::memcmp(aMagic, COMPOUND_FILE_MAGIC, sizeof aMagic) != 0)
        return nullptr;
    std::vector<sal_uInt8> aBytes(aMagic, aMagic + sizeof aMagic);
    sal_uInt8 aBuffer[65536];
    for (sal_Size n; (n = rStream.Read(aBuffer, sizeof aBuffer)) > 0;)
    {
        aBytes.insert(aBytes.end(), aBuffer, aBuffer + n);
        if (aBytes.size() > COMPOUND_FILE_LIMIT)
            return nullptr;
    }
    try
    {
        return QotStorage::CreateFromBytes(aBytes.data(), aBytes.size());
    }
    catch (const QotStorageError&)
    {
        return nullptr; // a damaged or oversized compound file is of none of the types
    }
}

} // namespace detectframe
