// Icons of database objects from the module's image resources, or from the connection.
#include <misc/imageprovider.hxx>

#include <cppo/exception.hxx>
#include <misc/moduledbu.hxx>

#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/graphic/XGraphic.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <com/tav/quor/qdb/application/DatabaseObject.hxx>
#include <com/tav/quor/qdb/application/XTableUIProvider.hxx>
#include <com/tav/quor/qdbcx/XViewsSupplier.hxx>
#include <guikit/graphic.hxx>

#include <map>
#include <mutex>
#include <string>

namespace dared
{

namespace orv = com::tav::quor::orv;
namespace container = com::tav::quor::container;
namespace application = com::tav::quor::qdb::application;

namespace
{
// The colour modes a table UI provider is asked in.
constexpr sal_Int32 COLOR_MODE_NORMAL = 0;
constexpr sal_Int32 COLOR_MODE_HIGH_CONTRAST = 1;

struct ImageIds
{
    sal_uInt16 nNormal;
    sal_uInt16 nHighContrast;
    sal_uInt16 pick(bool bHighContrast) const { return bHighContrast ? nHighContrast : nNormal; }
};

constexpr ImageIds TABLE_IMAGES{19200, 19221};
constexpr ImageIds VIEW_IMAGES{19201, 19222};
constexpr ImageIds QUERY_IMAGES{19207, 19223};
constexpr ImageIds FORM_IMAGES{19251, 19253};
constexpr ImageIds REPORT_IMAGES{19252, 19254};
constexpr ImageIds TABLE_FOLDER_IMAGES{19202, 19217};
constexpr ImageIds QUERY_FOLDER_IMAGES{19206, 19216};
constexpr ImageIds FORM_FOLDER_IMAGES{19255, 19214};
constexpr ImageIds REPORT_FOLDER_IMAGES{19224, 19213};
constexpr ImageIds DATABASE_IMAGES{19208, 19219};
constexpr ImageIds KEY_IMAGES{19231, 19232};

Image moduleImage(sal_uInt16 nId)
{
    if (!nId)
        return Image();
    // Every entry of a list of thousands of tables takes the same few icons: each file is read
    // and decoded once, by the path the resources give it.
    const ResId aId = MakeModuleResId(nId);
    const std::string aPath = aId.GetResMgr() ? aId.GetResMgr()->FindImageFile(nId) : std::string();
    if (aPath.empty())
        return Image(aId);
    static std::mutex s_aMutex;
    static std::map<std::string, Image> s_aImages;
    const std::lock_guard aGuard(s_aMutex);
    auto it = s_aImages.find(aPath);
    if (it == s_aImages.end())
        it = s_aImages.emplace(aPath, Image(aId)).first;
    return it->second;
}

Image imageOf(const orv::Reference<com::tav::quor::graphic::XGraphic>& xGraphic)
{
    return xGraphic.is() ? Image(Graphic(xGraphic).GetBitmapEx()) : Image();
}
} // namespace

struct ImageProvider_Data
{
    orv::Reference<com::tav::quor::qdbc::XConnection> xConnection;
    orv::Reference<container::XNameAccess> xViews;
    orv::Reference<application::XTableUIProvider> xTableUI;
};

ImageProvider::ImageProvider() : m_pData(std::make_shared<ImageProvider_Data>()) {}

ImageProvider::ImageProvider(const orv::Reference<com::tav::quor::qdbc::XConnection>& xConnection)
    : m_pData(std::make_shared<ImageProvider_Data>())
{
    m_pData->xConnection = xConnection;
    try
    {
        orv::Reference<com::tav::quor::qdbcx::XViewsSupplier> xSuppViews(xConnection, orv::QUERY);
        if (xSuppViews.is())
            m_pData->xViews.set(xSuppViews->getViews(), orv::QUERY_THROW);
        m_pData->xTableUI.set(xConnection, orv::QUERY);
    }
    catch (const orv::Exception&)
    {
        // Icons only: without views or the connection's own icons the built-in ones serve.
        cppo::logDroppedException();
    }
}

void ImageProvider::getImages(const rtl::OUString& rName, sal_Int32 nDatabaseObjectType,
                              Image& rImage, Image& rImageHC)
{
    if (nDatabaseObjectType != application::DatabaseObject::TABLE)
    {
        rImage = getDefaultImage(nDatabaseObjectType, false);
        rImageHC = getDefaultImage(nDatabaseObjectType, true);
        return;
    }
    try
    {
        if (m_pData->xTableUI.is())
        {
            rImage = imageOf(m_pData->xTableUI->getTableIcon(rName, COLOR_MODE_NORMAL));
            rImageHC = imageOf(m_pData->xTableUI->getTableIcon(rName, COLOR_MODE_HIGH_CONTRAST));
        }
    }
    catch (const orv::Exception&)
    {
        // The connection's icons are a courtesy; the built-in ones follow.
        cppo::logDroppedException();
    }
    if (!!rImage && !!rImageHC)
        return;
    ImageIds aIds = TABLE_IMAGES;
    try
    {
        if (m_pData->xViews.is() && m_pData->xViews->hasByName(rName))
            aIds = VIEW_IMAGES;
    }
    catch (const orv::Exception&)
    {
        // Not known whether it is a view: no image rather than a wrong one.
        return;
    }
    if (!rImage)
        rImage = moduleImage(aIds.nNormal);
    if (!rImageHC)
        rImageHC = moduleImage(aIds.nHighContrast);
}

sal_uInt16 ImageProvider::getDefaultImageResourceID(sal_Int32 nDatabaseObjectType,
                                                    bool bHighContrast)
{
    switch (nDatabaseObjectType)
    {
    case application::DatabaseObject::TABLE:
        return TABLE_IMAGES.pick(bHighContrast);
    case application::DatabaseObject::QUERY:
        return QUERY_IMAGES.pick(bHighContrast);
    case application::DatabaseObject::FORM:
        return FORM_IMAGES.pick(bHighContrast);
    case application::DatabaseObject::REPORT:
        return REPORT_IMAGES.pick(bHighContrast);
    default:
        return 0;
    }
}

Image ImageProvider::getDefaultImage(sal_Int32 nDatabaseObjectType, bool bHighContrast)
{
    return moduleImage(getDefaultImageResourceID(nDatabaseObjectType, bHighContrast));
}

Image ImageProvider::getFolderImage(sal_Int32 nDatabaseObjectType, bool bHighContrast)
{
    switch (nDatabaseObjectType)
    {
    case application::DatabaseObject::TABLE:
        return moduleImage(TABLE_FOLDER_IMAGES.pick(bHighContrast));
    case application::DatabaseObject::QUERY:
        return moduleImage(QUERY_FOLDER_IMAGES.pick(bHighContrast));
    case application::DatabaseObject::FORM:
        return moduleImage(FORM_FOLDER_IMAGES.pick(bHighContrast));
    case application::DatabaseObject::REPORT:
        return moduleImage(REPORT_FOLDER_IMAGES.pick(bHighContrast));
    default:
        return Image();
    }
}

Image ImageProvider::getDatabaseImage(bool bHighContrast)
{
    return moduleImage(DATABASE_IMAGES.pick(bHighContrast));
}

Image ImageProvider::getKeyImage(bool bHighContrast)
{
    return moduleImage(KEY_IMAGES.pick(bHighContrast));
}

} // namespace dared
