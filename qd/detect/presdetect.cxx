// Deep type detection of presentation and drawing documents: packages, PowerPoint 97 files,
// graphics the drawing module imports, and CGM metafiles.

#include "detectframe.hxx"

#include <appframe/docfile.hxx>
#include <appframe/docfilt.hxx>
#include <basetools/stream.hxx>
#include <guikit/svapp.hxx>
#include <itemstore/moduleoptions.hxx>
#include <office/componentlibrary.hxx>
#include <storagekit/storage.hxx>
#include <storagekit/zipstorage.hxx>
#include <uitools/FilterConfigItem.hxx>
#include <uitools/filter.hxx>
#include <uitools/grfdesc.hxx>

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/document/XExtendedFilterDetection.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <cppo/factory.hxx>
#include <cppo/implbase.hxx>
#include <osl/mutex.hxx>

namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
using rtl::OUString;

namespace qd_detect
{
namespace
{
// Factory names are kept bare: namesFactory and importLookupInFactory take them as they stand,
// while nameLookupInFactory puts FACTORY_PREFIX in front.
constexpr char16_t PRESENTATION_FACTORY[] = u"qbrevant";
constexpr char16_t DRAWING_FACTORY[] = u"qdraw";
constexpr char16_t POWERPOINT_STREAM[] = u"PowerPoint Document";
constexpr char16_t CGM_FILTER[] = u"CGM - Computer Graphics Metafile";

const OUString& powerPointFilter()
{
    // Built at the first call and kept until the program ends, so detect can choose between the
    // two references without copying a string.
    static const OUString s_a(u"MS PowerPoint 97");
    return s_a;
}

const OUString& powerPointTemplateFilter()
{
    static const OUString s_a(u"MS PowerPoint 97 Vorlage");
    return s_a;
}

OUString implementationName()
{
    return u"com.tav.quor.comp.draw.FormatDetector";
}

orv::Sequence<OUString> serviceNames()
{
    osl::MutexGuard aGuard(osl::Mutex::getGlobalMutex());
    return {OUString(u"com.tav.quor.frame.ExtendedTypeDetection")};
}

// A name lookup among one factory's filters.
const QfxFilter* nameLookupInFactory(const char16_t* pFactory, const OUString& rFilterName)
{
    // The factory's default filter serves only to get the service name that confines the matcher
    // to this factory. A factory without a default filter therefore finds nothing.
    const QfxFilter* pDefault =
        QfxFilter::GetDefaultFilterFromFactory(OUString(detectframe::FACTORY_PREFIX) + pFactory);
    if (!pDefault)
        return nullptr;
    return QfxFilterMatcher(pDefault->GetServiceName())
        .GetFilter4FilterName(rFilterName, 0, QFX_FILTER_NOTINSTALLED);
}

// The extension of the last segment of a URL, lower case.
OUString extensionOf(const OUString& rURL)
{
    sal_Int32 nSlash = rURL.lastIndexOf('/');
    sal_Int32 nDot = rURL.lastIndexOf('.');
    // The dot counts only behind the last slash: "x/Talk.POT" has them at 6 and 1 and gives "pot",
    // while "a.b/c" has them at 1 and 3 and gives an empty string. With neither present both are
    // -1, which is empty too.
    return nDot > nSlash ? rURL.copy(nDot + 1).toAsciiLowerCase() : OUString();
}

// Keeps no members: what one detection learns lives in the locals of detect and goes back through
// the descriptor.
class QdFilterDetect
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

// Answers the type of a presentation or drawing: a factory URL by the module it names, a
// readable stream by what it holds, else the preselected filter's; the descriptor gets the
// outcome (read-only state, filter) written back.
OUString QdFilterDetect::detect(orv::Sequence<beans::PropertyValue>& rDescriptor)
{
    // The scan comes before the mutex is taken; everything after it, reading the stream included,
    // runs under the mutex. Each of the three returns below calls writeBack first, and a new way
    // out has to do the same.
    detectframe::Scan s = detectframe::scan(rDescriptor);
    SolarMutexGuard aGuard;
    QvtModuleOptions aModules;
    const QfxFilter* pFilter = nullptr;
    detectframe::Outcome aOutcome;

    if (detectframe::isFactoryUrl(s.aURL))
    {
        // A factory URL is settled by its name and the installed modules alone: no medium is
        // opened and a preselected filter or type is not consulted. If the module it names is not
        // installed, the type is empty.
        if (aModules.IsBrevant() && detectframe::namesFactory(s.aURL, PRESENTATION_FACTORY))
            pFilter = QfxFilter::GetDefaultFilterFromFactory(s.aURL);
        if (!pFilter && aModules.IsDraw() && detectframe::namesFactory(s.aURL, DRAWING_FACTORY))
            pFilter = QfxFilter::GetDefaultFilterFromFactory(s.aURL);
        detectframe::writeBack(rDescriptor, s, aOutcome);
        return pFilter ? pFilter->GetTypeName() : OUString();
    }

    QfxMedium aMedium(s.aURL, s.bReadOnlyRequest ? StreamMode(0x0105) : StreamMode(0x0803));
    aMedium.UseInteractionHandler(true);
    // A filter name outranks a type name: the type is looked up only when no filter name was
    // given, not when the given one is unknown.
    if (!s.aFilterName.isEmpty())
        pFilter = QfxFilter::GetFilterByName(s.aFilterName);
    else if (!s.aTypeName.isEmpty())
        pFilter = QfxFilterMatcher().GetFilter4EA(s.aTypeName, QFX_FILTER_IMPORT,
                                                  QFX_FILTER_NOTINSTALLED);
    QvStream* pStream = aMedium.GetInStream();
    if (!pStream || aMedium.GetError() != ERRCODE_NONE)
    {
        // Not looked into: the preselection stands.
        detectframe::writeBack(rDescriptor, s, aOutcome);
        return pFilter ? pFilter->GetTypeName() : OUString();
    }
    detectframe::takeMedium(aMedium, s, aOutcome);
    // A file shorter than eight bytes leaves zeros at the end, so nStart goes along to tell how
    // many bytes were really read.
    sal_uInt8 aStart[8] = {};
    pStream->Seek(0);
    const sal_Size nStart = pStream->Read(aStart, sizeof aStart);

    if (detectframe::looksLikePackage(aStart, nStart))
    {
        const detectframe::Package aPackage = detectframe::openPackage(aMedium, s, aOutcome);
        const OUString aType = detectframe::packageType(
            aPackage, s, pFilter && (pFilter->GetFilterFlags() & QFX_FILTER_TEMPLATEPATH), pFilter);
        // A package that cannot be read at all leaves the preselection; a broken one asked for
        // as a type and not repaired is nothing; else the preselected filter stands only when
        // it reads the package's type.
        const bool bBroken = aPackage.eState == detectframe::PackageState::Broken;
        // For a broken package only the type name counts: with one the preselection is dropped,
        // without one it stays. For an opened package a preselected filter of type A stays if
        // aType is A and goes if it is B. A filter that stays also skips both lookups below; if
        // aType is empty they are skipped as well, and a dropped filter is not replaced.
        if (bBroken ? !s.aTypeName.isEmpty()
                    : aPackage.eState != detectframe::PackageState::NotOpened &&
                          (!pFilter || pFilter->GetTypeName() != aType))
            pFilter = nullptr;
        // The presentation module's filters first; a drawing is found among the drawing
        // module's also when both are installed.
        if (!pFilter && !aType.isEmpty() && aModules.IsBrevant())
            pFilter = detectframe::importLookupInFactory(PRESENTATION_FACTORY, aType);
        if (!pFilter && !aType.isEmpty() && aModules.IsDraw())
            pFilter = detectframe::importLookupInFactory(DRAWING_FACTORY, aType);
    }
    else if (std::unique_ptr<QotStorage> pCompound = detectframe::readCompoundFile(*pStream))
    {
        // The PowerPoint stream overrides even a filter the caller named, but only with the
        // presentation module installed.
        if (pCompound->IsStream(POWERPOINT_STREAM) && aModules.IsBrevant())
            // A template by its extension, that of the file's own name only.
            pFilter = QfxFilter::GetFilterByName(extensionOf(aMedium.GetName()) == u"pot"
                                                     ? powerPointTemplateFilter()
                                                     : powerPointFilter());
        // Otherwise the preselection stands.
    }
    else
    {
        // The reads above have moved the stream, and the graphic detection has to begin at its
        // first byte.
        pStream->Seek(0);
        const OUString aURL = aMedium.GetName();
        GraphicDescriptor aDescriptor(*pStream, &aURL);
        const QfxFilter* pPreselected = pFilter;
        // Unlike in the branches above, the preselection does not stand here: a stream recognised
        // neither as a graphic nor as CGM ends with an empty type.
        pFilter = nullptr;
        if (aDescriptor.Detect(false))
        {
            const OUString aShortName =
                GraphicDescriptor::GetImportFormatShortName(aDescriptor.GetFileFormat());
            GraphicFilter aGraphicFilter;
            const OUString aGraphicType = aGraphicFilter.GetImportFormatTypeName(
                aGraphicFilter.GetImportFormatNumberForShortName(aShortName));
            if (pPreselected && aShortName.equalsIgnoreAsciiCase(u"PCD"))
            {
                // The lookup below goes by the detected format alone, so the resolution implied by
                // the preselected type would be lost. It is put into the configuration instead:
                // Base4 gives 1, Base16 gives 0, another type 2.
                const OUString& rType = pPreselected->GetTypeName();
                sal_Int32 nResolution = rType == u"pcd_Photo_CD_Base4"    ? 1
                                        : rType == u"pcd_Photo_CD_Base16" ? 0
                                                                          : 2;
                FilterConfigItem aConfig(u"Office.Common/Filter/Graphic/Import/PCD");
                aConfig.WriteInt32(u"Resolution", nResolution);
            }
            pFilter = nameLookupInFactory(DRAWING_FACTORY, aGraphicType);
        }
        else if (aModules.IsBrevant() && extensionOf(aURL) == u"cgm")
        {
            sal_uInt8 nFirst = 0xFF;
            pStream->Seek(0);
            // An empty file fails the read count. Otherwise the upper four bits of the first byte
            // must be zero: 0x00 and 0x0F pass, 0x10 does not. The extension alone is thus not
            // enough for CGM.
            if (pStream->Read(&nFirst, 1) == 1 && (nFirst & 0xF0) == 0)
                pFilter = nameLookupInFactory(PRESENTATION_FACTORY, CGM_FILTER);
        }
    }
    detectframe::writeBack(rDescriptor, s, aOutcome);
    return pFilter ? pFilter->GetTypeName() : OUString();
}

orv::Reference<orv::XInterface> create(const orv::Reference<orv::XComponentContext>&)
{
    // The cast picks one base, since the class reaches XInterface through more than one of its
    // interfaces and a direct conversion would be ambiguous.
    return static_cast<cppo::OWeakObject*>(new QdFilterDetect);
}

// The entry of nulls ends the table, so new entries go before it.
const cppo::ImplementationEntry g_aEntries[] = {
    {create, implementationName, serviceNames, cppo::createSingleComponentFactory, nullptr, 0},
    {nullptr, nullptr, nullptr, nullptr, nullptr, 0},
};
} // namespace
} // namespace qd_detect

OFFICE_COMPONENT_LIBRARY(qd_detect::g_aEntries)
