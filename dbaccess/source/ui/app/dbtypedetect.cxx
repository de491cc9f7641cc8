// The database document detector the desktop's loader asks: the media type of the package.
#include <app/dbtypedetect.hxx>

#include <appframe/docfilt.hxx>
#include <storagekit/storageerror.hxx>
#include <storagekit/zipstorage.hxx>

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/document/XExtendedFilterDetection.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <cppo/implbase.hxx>
#include <cppo/supportsservice.hxx>
#include <osl/file.hxx>

#include <sys/stat.h>

#include <cstring>
#include <fstream>

namespace dared
{
namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace document = com::tav::quor::document;
namespace lang = com::tav::quor::lang;
using rtl::OUString;

namespace
{
constexpr char16_t STANDARD_DATABASE_FILTER[] = u"QuorOffice XML (Base)";
constexpr char16_t DATABASE_PACKAGE_MEDIA_TYPE[] = u"application/vnd.oasis.opendocument.base";

// The loader asks about every file it opens, and the package reader takes the whole file into
// memory: a regular file whose first bytes are not a zip local header is refused before that.
// A package the office wrote starts with its "mimetype" entry, so a prefixed archive is no
// document of ours either. Anything but a regular file (a FIFO) would block the read.
bool startsLikeAZipPackage(const std::string& rPath)
{
    struct stat aStat
    {
    };
    if (::stat(rPath.c_str(), &aStat) != 0 || !S_ISREG(aStat.st_mode))
        return false;
    std::ifstream aFile(rPath, std::ios::binary);
    char aHead[4] = {};
    return aFile.read(aHead, sizeof aHead) && std::memcmp(aHead, "PK\x03\x04", 4) == 0;
}

class DatabaseTypeDetection
    : public cppo::WeakImplHelper<document::XExtendedFilterDetection, lang::XServiceInfo>
{
public:
    OUString detect(orv::Sequence<beans::PropertyValue>& rDescriptor) override
    {
        OUString aURL;
        for (const beans::PropertyValue& r : rDescriptor)
            if (r.Name == u"URL")
                r.Value >>= aURL;
        const QfxFilter* pFilter = QfxFilter::GetFilterByName(STANDARD_DATABASE_FILTER);
        OUString aPath;
        if (!pFilter || !aURL.startsWithIgnoreAsciiCase(u"file:") ||
            osl::FileBase::getSystemPathFromFileURL(aURL, aPath) != osl::FileBase::E_None)
            return OUString();
        if (!startsLikeAZipPackage(aPath.toUtf8().getStr()))
            return OUString();
        // A package of another kind, or no package at all, is no database document.
        std::unique_ptr<QotZipStorage> pPackage;
        try
        {
            pPackage = QotZipStorage::OpenFile(aPath, QotElementMode::READ);
        }
        catch (const QotPackageError&)
        {
            return OUString(); // broken or unsafe: of no type
        }
        if (!pPackage || pPackage->GetMediaType() != DATABASE_PACKAGE_MEDIA_TYPE)
            return OUString();
        return pFilter->GetTypeName();
    }

    OUString getImplementationName() override { return databaseTypeDetectionImplementationName(); }
    bool supportsService(const OUString& rName) override
    {
        return cppo::supportsService(this, rName);
    }
    orv::Sequence<OUString> getSupportedServiceNames() override
    {
        return databaseTypeDetectionServiceNames();
    }
};
} // namespace

OUString databaseTypeDetectionImplementationName()
{
    return u"com.tav.quor.comp.dba.DatabaseTypeDetection";
}

orv::Sequence<OUString> databaseTypeDetectionServiceNames()
{
    return {OUString(u"com.tav.quor.document.ExtendedTypeDetection")};
}

orv::Reference<orv::XInterface>
createDatabaseTypeDetection(const orv::Reference<lang::XMultiServiceFactory>&)
{
    return static_cast<cppo::OWeakObject*>(new DatabaseTypeDetection);
}
} // namespace dared
