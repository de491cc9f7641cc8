// The icons of database objects: tables, views, queries, forms and reports, their folders and
// the database, in a normal and a high-contrast look. For tables the connection may offer
// icons of its own; views are told from tables by the connection's views.

#pragma once

#include <com/tav/quor/qdbc/XConnection.hxx>
#include <guikit/image.hxx>
#include <orv/Reference.hxx>
#include <rtl/ustring.hxx>

#include <memory>

namespace dared
{

struct ImageProvider_Data;

/** A value: copies share one record. */
class ImageProvider
{
public:
    ImageProvider();
    explicit ImageProvider(
        const com::tav::quor::orv::Reference<com::tav::quor::qdbc::XConnection>& xConnection);

    /** The images of an object of the type (DatabaseObject) by its name. */
    void getImages(const rtl::OUString& rName, sal_Int32 nDatabaseObjectType, Image& rImage,
                   Image& rImageHC);
    /** The resource id of a type's image; 0 for a type without one. */
    static sal_uInt16 getDefaultImageResourceID(sal_Int32 nDatabaseObjectType, bool bHighContrast);
    /** Empty for a type without one. */
    static Image getDefaultImage(sal_Int32 nDatabaseObjectType, bool bHighContrast);
    static Image getFolderImage(sal_Int32 nDatabaseObjectType, bool bHighContrast);
    static Image getDatabaseImage(bool bHighContrast);
    /** The mark of a primary key column. */
    static Image getKeyImage(bool bHighContrast);

private:
    std::shared_ptr<ImageProvider_Data> m_pData;
};

} // namespace dared
