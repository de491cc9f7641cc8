// Deep type detection of formula documents: formula packages, MathType 3.x equations in OLE
// compound files, and MathML files.

#include <appframe/docfile.hxx>
#include <appframe/docfilt.hxx>
#include <basetools/stream.hxx>
#include <guikit/svapp.hxx>
#include <office/componententry.h>
#include <storagekit/storage.hxx>
#include <storagekit/zipstorage.hxx>

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/document/XExtendedFilterDetection.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <cppo/factory.hxx>
#include <cppo/implbase.hxx>
#include <osl/file.hxx>
#include <osl/mutex.hxx>

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
using rtl::OUString;

namespace quormath_detect
{
namespace
{
constexpr char16_t FACTORY_PREFIX[] = u"private:factory/";
constexpr char16_t FACTORY[] = u"qmath";
constexpr char16_t MATHTYPE_TYPE[] = u"math_MathType_3x";
constexpr char16_t MATHML_TYPE[] = u"math_MathML_XML_Math";
constexpr char16_t MATHML_FILTER[] = u"MathML XML (Math)";
constexpr char MATHML_NAMESPACE[] = "http://www.w3.org/1998/Math/MathML";
// How much of a file the MathML test and the compound file test may read.
constexpr sal_Size XML_PROLOG_LIMIT = 4000;
constexpr sal_uInt64 COMPOUND_FILE_LIMIT = 256 * 1024 * 1024;
constexpr sal_uInt8 COMPOUND_FILE_MAGIC[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

OUString implementationName()
{
    return u"com.tav.quor.comp.math.FormatDetector";
}

orv::Sequence<OUString> serviceNames()
{
    osl::MutexGuard aGuard(osl::Mutex::getGlobalMutex());
    return {OUString(u"com.tav.quor.frame.ExtendedTypeDetection")};
}

// What the scan of the descriptor found (step 1).
struct Scan
{
    OUString aURL, aTypeName, aFilterName;
    sal_Int32 nInputStream = -1, nReadOnly = -1, nUCBContent = -1, nAsTemplate = -1,
              nDocumentTitle = -1;
    bool bAsTemplate = false;
    bool bRepairRequested = false;
    bool bReadOnlyRequest = false;
};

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
            // The open command's read-only request.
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

// Whether the two texts agree in every position both have.
bool agrees(const OUString& a, const OUString& b)
{
    sal_Int32 n = std::min(a.getLength(), b.getLength());
    return a.copy(0, n) == b.copy(0, n);
}

// The formula factory's filters: those of the service of its default filter.
const QfxFilter* importLookup(const OUString& rTypeName)
{
    const QfxFilter* pDefault =
        QfxFilter::GetDefaultFilterFromFactory(OUString(FACTORY_PREFIX) + FACTORY);
    if (!pDefault || rTypeName.isEmpty())
        return nullptr;
    return QfxFilterMatcher(pDefault->GetServiceName())
        .GetFilter4EA(rTypeName, QFX_FILTER_IMPORT, QFX_FILTER_NOTINSTALLED);
}

// The type of a package: the type of the filter for its media type, the preselected one when
// it reads that media type.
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

// The version byte of the MathType equation in a compound file's "Equation Native" stream,
// or -1 when there is none that can be read.
int mathTypeVersion(QotStorage& rStorage)
{
    if (!rStorage.IsStream(u"Equation Native"))
        return -1;
    QotStorageStream* pStream =
        rStorage.OpenQotStream(u"Equation Native", QotMode::Read | QotMode::NoCreate);
    if (!pStream)
        return -1;
    // Header: size 16, version 32, clipboard format 16, data size 32, 4 x 32 reserved.
    sal_uInt8 aHeader[29];
    pStream->Seek(0);
    if (pStream->Read(aHeader, sizeof aHeader) != sizeof aHeader)
        return -1;
    return aHeader[28];
}

// Whether the XML text starts an element "math" (of any prefix) in the MathML namespace:
// comments, processing instructions and a document type may come before it.
bool isMathML(const std::string& rText)
{
    std::size_t n = 0;
    while (true)
    {
        n = rText.find('<', n);
        if (n == std::string::npos || n + 1 >= rText.size())
            return false;
        if (rText.compare(n, 4, "<!--") == 0)
            n = rText.find("-->", n);
        else if (rText[n + 1] == '?' || rText[n + 1] == '!')
            n = rText.find('>', n);
        else
            break;
        if (n == std::string::npos)
            return false;
    }
    std::size_t nEnd = rText.find('>', n);
    if (nEnd == std::string::npos)
        return false;
    std::string aTag = rText.substr(n + 1, nEnd - n - 1);
    std::size_t nNameEnd = aTag.find_first_of(" \t\r\n/");
    std::string aName = aTag.substr(0, nNameEnd);
    std::size_t nColon = aName.find(':');
    std::string aLocal = nColon == std::string::npos ? aName : aName.substr(nColon + 1);
    return aLocal == "math" && aTag.find(MATHML_NAMESPACE) != std::string::npos;
}

class QmFilterDetect
    : public cppo::WeakImplHelper2<com::tav::quor::document::XExtendedFilterDetection,
                                   com::tav::quor::lang::XServiceInfo>
{
public:
    OUString SAL_CALL detect(orv::Sequence<beans::PropertyValue>& rDescriptor) override;

    OUString SAL_CALL getImplementationName() override { return implementationName(); }
    bool SAL_CALL supportsService(const OUString& rName) override
    {
        for (const OUString& s : getSupportedServiceNames())
            if (s == rName)
                return true;
        return false;
    }
    orv::Sequence<OUString> SAL_CALL getSupportedServiceNames() override { return serviceNames(); }
};

OUString QmFilterDetect::detect(orv::Sequence<beans::PropertyValue>& rDescriptor)
{
    Scan s = scan(rDescriptor);
    SolarMutexGuard aGuard;

    OUString aFoundFilter;
    bool bReadOnly = false; // as the medium reports it
    bool bOpened = false;
    const OUString aPrefix(FACTORY_PREFIX);
    if (s.aURL.startsWith(aPrefix) && s.aURL.getLength() > aPrefix.getLength())
    {
        if (agrees(s.aURL, aPrefix + FACTORY))
            if (const QfxFilter* pDefault = QfxFilter::GetDefaultFilterFromFactory(s.aURL))
            {
                s.aTypeName = pDefault->GetTypeName();
                aFoundFilter = pDefault->GetFilterName();
            }
    }
    else
    {
        QfxMedium aMedium(s.aURL, s.bReadOnlyRequest ? StreamMode(0x0105) : StreamMode(0x0803));
        aMedium.UseInteractionHandler(true);
        QvStream* pStream = aMedium.GetInStream();
        if (pStream && aMedium.GetError() == ERRCODE_NONE)
        {
            bOpened = true;
            const OUString aPath = aMedium.GetPhysicalName();
            bReadOnly =
                s.bReadOnlyRequest ||
                ::access(rtl::OUStringToOString(aPath, RTL_TEXTENCODING_UTF8).getStr(), W_OK) != 0;
            sal_uInt8 aStart[8] = {};
            pStream->Seek(0);
            sal_Size nStart = pStream->Read(aStart, sizeof aStart);
            const bool bPackage = nStart >= 4 && std::memcmp(aStart, "PK\x03\x04", 4) == 0;
            if (bPackage)
            {
                // The preselected filter (5b).
                const QfxFilter* pPreselected = nullptr;
                if (!s.aFilterName.isEmpty())
                    pPreselected = QfxFilterMatcher().GetFilter4FilterName(s.aFilterName, 0,
                                                                           QFX_FILTER_NOTINSTALLED);
                else if (!s.aTypeName.isEmpty())
                    pPreselected = importLookup(s.aTypeName);
                try
                {
                    std::unique_ptr<QotZipStorage> pStorage =
                        QotZipStorage::OpenFile(aPath, QotElementMode::READ);
                    s.aTypeName = typeFromStorage(
                        *pStorage, pPreselected && pPreselected->IsAllowedAsTemplate(),
                        pPreselected);
                }
                catch (const QotPackageError&)
                {
                    // A package that cannot be opened, or a broken one nobody may repair here
                    // (there is no interaction handler to ask): nothing is detected.
                    s.aTypeName = OUString();
                }
                if (const QfxFilter* p = importLookup(s.aTypeName))
                    aFoundFilter = p->GetFilterName();
            }
            else
            {
                // Another file: a type asked for is only answered when found again.
                s.aTypeName = OUString();
                if (nStart == sizeof aStart && std::memcmp(aStart, COMPOUND_FILE_MAGIC, 8) == 0)
                {
                    std::vector<sal_uInt8> aBytes;
                    pStream->Seek(0);
                    sal_uInt8 aBuffer[65536];
                    for (sal_Size n; (n = pStream->Read(aBuffer, sizeof aBuffer)) > 0;)
                    {
                        aBytes.insert(aBytes.end(), aBuffer, aBuffer + n);
                        if (aBytes.size() > COMPOUND_FILE_LIMIT)
                            break;
                    }
                    std::unique_ptr<QotStorage> pStorage =
                        aBytes.size() > COMPOUND_FILE_LIMIT
                            ? nullptr
                            : QotStorage::CreateFromBytes(aBytes.data(), aBytes.size());
                    int nVersion = pStorage ? mathTypeVersion(*pStorage) : -1;
                    if (nVersion >= 0 && nVersion <= 3)
                        s.aTypeName = MATHTYPE_TYPE;
                }
                else if (nStart >= 5 && std::memcmp(aStart, "<?xml", 5) == 0)
                {
                    // Only a MathML document: other XML vocabularies are not formulas.
                    std::string aProlog(XML_PROLOG_LIMIT, '\0');
                    pStream->Seek(0);
                    aProlog.resize(pStream->Read(aProlog.data(), aProlog.size()));
                    if (isMathML(aProlog))
                    {
                        aFoundFilter = MATHML_FILTER;
                        s.aTypeName = MATHML_TYPE;
                    }
                }
                if (const QfxFilter* p = importLookup(s.aTypeName))
                    aFoundFilter = p->GetFilterName();
            }
        }
    }

    // Write back (step 7): what the medium reported.
    if (bOpened && bReadOnly != s.bReadOnlyRequest)
        store(rDescriptor, s.nReadOnly, u"ReadOnly", orv::Any(bReadOnly));
    else if (!bOpened && s.bReadOnlyRequest)
        store(rDescriptor, s.nReadOnly, u"ReadOnly", orv::Any(false));
    if (s.bAsTemplate)
        store(rDescriptor, s.nAsTemplate, u"AsTemplate", orv::Any(true));
    return aFoundFilter.isEmpty() ? OUString() : s.aTypeName;
}

orv::Reference<orv::XInterface> create(const orv::Reference<orv::XComponentContext>&)
{
    return static_cast<cppo::OWeakObject*>(new QmFilterDetect);
}

const cppo::ImplementationEntry g_aEntries[] = {
    {create, implementationName, serviceNames, cppo::createSingleComponentFactory, nullptr, 0},
    {nullptr, nullptr, nullptr, nullptr, nullptr, 0},
};
} // namespace
} // namespace quormath_detect

extern "C"
{
    void component_getImplementationEnvironment(const char** ppEnvTypeName, void**)
    {
        *ppEnvTypeName = COMPONENT_ENVIRONMENT_MSCI;
    }

    sal_Bool component_writeInfo(void* pServiceManager, void* pRegistryKey)
    {
        return cppo::component_writeInfoHelper(pServiceManager, pRegistryKey,
                                               quormath_detect::g_aEntries);
    }

    void* component_getFactory(const char* pImplName, void* pServiceManager, void* pRegistryKey)
    {
        return cppo::component_getFactoryHelper(pImplName, pServiceManager, pRegistryKey,
                                                quormath_detect::g_aEntries);
    }
}
