// Deep type detection of formula documents: formula packages, MathType 3.x equations in OLE
// compound files, and MathML files.

#include "detectframe.hxx"

#include <appframe/docfile.hxx>
#include <appframe/docfilt.hxx>
#include <basetools/stream.hxx>
#include <guikit/svapp.hxx>
#include <office/componentlibrary.hxx>
#include <storagekit/storage.hxx>
#include <storagekit/zipstorage.hxx>

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/document/XExtendedFilterDetection.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <cppo/factory.hxx>
#include <cppo/implbase.hxx>
#include <osl/file.hxx>
#include <osl/mutex.hxx>

#include <cstring>

namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
using rtl::OUString;

namespace quormath_detect
{
namespace
{
// Decides which formula type, if any, a file or factory URL described by a property sequence has,
// and hands the answer back as a type name and through the descriptor. Detection scans the
// descriptor, answers factory URLs from the filter registry without opening a medium, and
// otherwise looks at the first bytes to choose between package, compound file and XML. The scan
// result and the outcome are filled along the way and written back last, whether or not something
// was found. A type is returned only together with a filter name.
constexpr char16_t FACTORY[] = u"qmath";
constexpr char16_t MATHTYPE_TYPE[] = u"math_MathType_3x";
constexpr char16_t MATHML_TYPE[] = u"math_MathML_XML_Math";
constexpr char16_t MATHML_FILTER[] = u"MathML XML (Math)";
constexpr char MATHML_NAMESPACE[] = "http://www.w3.org/1998/Math/MathML";
// How much of a file the MathML test may read.
constexpr sal_Size XML_PROLOG_LIMIT = 4000;

OUString implementationName()
{
    return u"com.tav.quor.comp.math.FormatDetector";
}

orv::Sequence<OUString> serviceNames()
{
    osl::MutexGuard aGuard(osl::Mutex::getGlobalMutex());
    return {OUString(u"com.tav.quor.frame.ExtendedTypeDetection")};
}

// The version byte of the MathType equation in a compound file's "Equation Native" stream,
// or -1 when there is none that can be read.
int mathTypeVersion(QotStorage& rStorage)
{
    if (!rStorage.IsStream(u"Equation Native"))
        return -1;
    // NoCreate keeps this lookup from adding a stream to the storage that is being examined.
    QotStorageStream* pStream =
        rStorage.OpenQotStream(u"Equation Native", QotMode::Read | QotMode::NoCreate);
    if (!pStream)
        return -1;
    // Header: size 16, version 32, clipboard format 16, data size 32, 4 x 32 reserved.
    sal_uInt8 aHeader[29];
    pStream->Seek(0);
    // The fixed header takes 2 + 4 + 2 + 4 + 16 = 28 bytes, so the 29th byte, at index 28, is the
    // first of the equation data. A stream of 20 bytes gives a short read and counts as no
    // equation.
    if (pStream->Read(aHeader, sizeof aHeader) != sizeof aHeader)
        return -1;
    // The unsigned byte widens to 0..255, so it cannot be mistaken for the -1 of a failure.
    return aHeader[28];
}

// Whether the XML text starts an element "math" (of any prefix) in the MathML namespace:
// comments, processing instructions and a document type may come before it.
bool isMathML(const std::string& rText)
{
    std::size_t n = 0;
    while (true)
    {
        // After a skipped construct n stands on its closing mark, so this search moves on to the
        // next '<'. The size check below it makes rText[n + 1] valid.
        n = rText.find('<', n);
        if (n == std::string::npos || n + 1 >= rText.size())
            return false;
        // Comments are tested before the general '!' case because they may contain '>' themselves;
        // they end only at "-->".
        if (rText.compare(n, 4, "<!--") == 0)
            n = rText.find("-->", n);
        else if (rText[n + 1] == '?' || rText[n + 1] == '!')
            n = rText.find('>', n);
        else
            break;
        if (n == std::string::npos)
            return false;
    }
    // A start tag that is cut off by the read limit has no '>' and is not accepted.
    std::size_t nEnd = rText.find('>', n);
    if (nEnd == std::string::npos)
        return false;
    std::string aTag = rText.substr(n + 1, nEnd - n - 1);
    // The slash is among the separators so that "<math/>" yields "math". Without any separator the
    // position is npos and substr takes the whole tag.
    std::size_t nNameEnd = aTag.find_first_of(" \t\r\n/");
    std::string aName = aTag.substr(0, nNameEnd);
    std::size_t nColon = aName.find(':');
    std::string aLocal = nColon == std::string::npos ? aName : aName.substr(nColon + 1);
    // The namespace is looked for as text in the whole start tag, so both xmlns= and xmlns:math=
    // satisfy it. For "math:math" the local name compared is "math".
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
    detectframe::Scan s = detectframe::scan(rDescriptor);
    SolarMutexGuard aGuard;

    OUString aFoundFilter;
    detectframe::Outcome aOutcome;
    if (detectframe::isFactoryUrl(s.aURL))
    {
        if (detectframe::namesFactory(s.aURL, FACTORY))
            if (const QfxFilter* pDefault = QfxFilter::GetDefaultFilterFromFactory(s.aURL))
            {
                s.aTypeName = pDefault->GetTypeName();
                aFoundFilter = pDefault->GetFilterName();
            }
        detectframe::writeBack(rDescriptor, s, aOutcome);
        // A factory URL of another module leaves the filter empty, and the answer is then empty
        // even if the descriptor asked for a type.
        return aFoundFilter.isEmpty() ? OUString() : s.aTypeName;
    }

    QfxMedium aMedium(s.aURL, s.bReadOnlyRequest ? StreamMode(0x0105) : StreamMode(0x0803));
    aMedium.UseInteractionHandler(true);
    QvStream* pStream = aMedium.GetInStream();
    if (pStream && aMedium.GetError() == ERRCODE_NONE)
    {
        detectframe::takeMedium(aMedium, s, aOutcome);
        sal_uInt8 aStart[8] = {};
        pStream->Seek(0);
        // nStart may be below 8 for a short file; the tests that follow need it to know how many
        // bytes are real.
        const sal_Size nStart = pStream->Read(aStart, sizeof aStart);
        if (detectframe::looksLikePackage(aStart, nStart))
        {
            const QfxFilter* pPreselected = nullptr;
            // A filter name in the descriptor takes precedence over a type name; the type is
            // consulted only when no filter was named.
            if (!s.aFilterName.isEmpty())
                pPreselected = QfxFilterMatcher().GetFilter4FilterName(s.aFilterName, 0,
                                                                       QFX_FILTER_NOTINSTALLED);
            else if (!s.aTypeName.isEmpty())
                pPreselected = detectframe::importLookupInFactory(FACTORY, s.aTypeName);
            // A package that cannot be read, or a broken one not repaired: nothing is detected.
            const detectframe::Package aPackage = detectframe::openPackage(aMedium, s, aOutcome);
            s.aTypeName = detectframe::packageType(
                aPackage, s, pPreselected && pPreselected->IsAllowedAsTemplate(), pPreselected);
        }
        else
        {
            // Another file: a type asked for is only answered when found again.
            s.aTypeName = OUString();
            // A compound file ends the search here: without a suitable equation it stays
            // undetected and is not tried as XML.
            if (std::unique_ptr<QotStorage> pCompound = detectframe::readCompoundFile(*pStream))
            {
                int nVersion = mathTypeVersion(*pCompound);
                // Versions 0 to 3 are accepted; the lower bound also drops the -1 for a missing or
                // short stream.
                if (nVersion >= 0 && nVersion <= 3)
                    s.aTypeName = MATHTYPE_TYPE;
            }
            else if (nStart >= 5 && std::memcmp(aStart, "<?xml", 5) == 0)
            {
                // Only a MathML document: other XML vocabularies are not formulas.
                std::string aProlog(XML_PROLOG_LIMIT, '\0');
                // The stream already stands behind the bytes read into aStart, so it goes back for
                // the prolog to include them. The resize then cuts the buffer to what was read, so
                // no padding is searched.
                pStream->Seek(0);
                aProlog.resize(pStream->Read(aProlog.data(), aProlog.size()));
                if (isMathML(aProlog))
                {
                    // The filter name is set directly, so the type is answered even when the
                    // lookup below finds no registered filter for it.
                    aFoundFilter = MATHML_FILTER;
                    s.aTypeName = MATHML_TYPE;
                }
            }
        }
        // This lookup confines the answer to formula filters: a presentation package may get a
        // type, but without a filter here the result is empty.
        if (const QfxFilter* p = detectframe::importLookupInFactory(FACTORY, s.aTypeName))
            aFoundFilter = p->GetFilterName();
    }
    detectframe::writeBack(rDescriptor, s, aOutcome);
    return aFoundFilter.isEmpty() ? OUString() : s.aTypeName;
}

orv::Reference<orv::XInterface> create(const orv::Reference<orv::XComponentContext>&)
{
    // The cast names one base explicitly, since XInterface is reached through both implemented
    // interfaces.
    return static_cast<cppo::OWeakObject*>(new QmFilterDetect);
}

// The entry of null pointers ends the table and must stay last.
const cppo::ImplementationEntry g_aEntries[] = {
    {create, implementationName, serviceNames, cppo::createSingleComponentFactory, nullptr, 0},
    {nullptr, nullptr, nullptr, nullptr, nullptr, 0},
};
} // namespace
} // namespace quormath_detect

OFFICE_COMPONENT_LIBRARY(quormath_detect::g_aEntries)
