// The icons of database objects: the module's own for each kind and its folder, views told
// from tables by the connection's views, and a connection's own table icons taken first, mode
// by mode.
#include <misc/imageprovider.hxx>

#include "dbfrontoffice.hxx"
#include "stubconnection.hxx"

#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/qdb/application/DatabaseObject.hxx>
#include <com/tav/quor/qdb/application/XTableUIProvider.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/qdbcx/XViewsSupplier.hxx>
#include <cppo/implbase.hxx>
#include <guikit/bitmap.hxx>
#include <guikit/graphic.hxx>

#include <gtest/gtest.h>

#include <set>

namespace
{

namespace orv = com::tav::quor::orv;
namespace qdbc = com::tav::quor::qdbc;
namespace container = com::tav::quor::container;
namespace application = com::tav::quor::qdb::application;
using rtl::OUString;

// Checks dared::ImageProvider by comparing the images it hands out with images loaded straight
// from the module's resources by number. The first test works without a connection: the static
// lookups and a default-constructed provider must agree on the same numbers for a kind. The second
// gives the provider an IconConnection, whose getViews() answers through Names and whose
// getTableIcon() may supply a picture, and queries it through copies. The fixture calls
// useProgramResources() once before the tests, ahead of any module() call.
class Names : public cppo::WeakImplHelper<container::XNameAccess>
{
public:
    explicit Names(std::set<OUString> aNames) : m_aNames(std::move(aNames)) {}
    orv::Any getByName(const OUString&) override { return {}; }
    orv::Sequence<OUString> getElementNames() override { return {}; }
    // The name "broken" throws before the set is consulted, which plays a view container that
    // fails when asked; other names are answered from the set.
    bool hasByName(const OUString& rName) override
    {
        if (rName == "broken")
            throw qdbc::SQLException(u"lost", nullptr, u"08S01", 0, {});
        return m_aNames.count(rName) > 0;
    }
    orv::Type getElementType() override { return orv::Type(); }
    bool hasElements() override { return !m_aNames.empty(); }

private:
    std::set<OUString> m_aNames;
};

// A connection that knows its views and draws the normal icon of table "Own" itself.
class IconConnection : public quortest::StubConnection<com::tav::quor::qdbcx::XViewsSupplier,
                                                       application::XTableUIProvider>
{
public:
    orv::Reference<container::XNameAccess> getViews() override
    {
        // Only "Sales view" counts as a view, so "Sales" is answered false and must get the table
        // icon 19200, while "Sales view" must get 19201.
        return new Names({u"Sales view"});
    }
    orv::Reference<com::tav::quor::graphic::XGraphic> getTableIcon(const OUString& rName,
                                                                   sal_Int32 nMode) override
    {
        // The 5 by 5 size differs from the module's 16 by 16, so the size alone tells whose icon
        // came back. Any other mode yields an empty reference, which is why "Own" is still
        // expected to have the module's 19221 in high contrast.
        if (rName == "Own" && nMode == 0)
            return Graphic(BitmapEx(Bitmap(Size(5, 5), 24))).GetXGraphic();
        return {};
    }
    orv::Reference<orv::XInterface>
    getTableEditor(const orv::Reference<application::XDatabaseDocumentUI>&,
                   const OUString&) override
    {
        return {};
    }
};

class ImageProviderTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { quortest::useProgramResources(); }
    static Image module(sal_uInt16 nId) { return Image(dared::MakeModuleResId(nId)); }
};

} // namespace

TEST_F(ImageProviderTest, EveryKindHasItsOwnIconInBothLooks)
{
    struct Case
    {
        sal_Int32 nType;
        sal_uInt16 nNormal, nHighContrast, nFolder, nFolderHighContrast;
    };
    const Case aCases[] = {
        {application::DatabaseObject::TABLE, 19200, 19221, 19202, 19217},
        {application::DatabaseObject::QUERY, 19207, 19223, 19206, 19216},
        {application::DatabaseObject::FORM, 19251, 19253, 19255, 19214},
        {application::DatabaseObject::REPORT, 19252, 19254, 19224, 19213},
    };
    // Collects the 16 numbers of the four rows for the pairwise comparison after the loop; being a
    // set, it never pairs a number with itself.
    std::set<sal_uInt16> aSeen;
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.nType);
        EXPECT_EQ(c.nNormal, dared::ImageProvider::getDefaultImageResourceID(c.nType, false));
        EXPECT_EQ(c.nHighContrast, dared::ImageProvider::getDefaultImageResourceID(c.nType, true));
        for (sal_uInt16 nId : {c.nNormal, c.nHighContrast, c.nFolder, c.nFolderHighContrast})
        {
            // The size proves that the number yields a real picture, so the equality checks below
            // do not merely compare two empty images.
            EXPECT_EQ(Size(16, 16), module(nId).GetSizePixel()) << "icon " << nId << " installed";
            aSeen.insert(nId);
        }
        EXPECT_TRUE(dared::ImageProvider::getDefaultImage(c.nType, true) ==
                    module(c.nHighContrast));
        EXPECT_TRUE(dared::ImageProvider::getFolderImage(c.nType, false) == module(c.nFolder));
        EXPECT_TRUE(dared::ImageProvider::getFolderImage(c.nType, true) ==
                    module(c.nFolderHighContrast));
        Image aImage, aImageHC;
        // With no connection to ask, even the TABLE row must come out with the plain table icons.
        dared::ImageProvider().getImages(u"T", c.nType, aImage, aImageHC);
        EXPECT_TRUE(aImage == module(c.nNormal));
        EXPECT_TRUE(aImageHC == module(c.nHighContrast));
    }
    // The database icon belongs to no kind, so it is checked outside the table and takes no part
    // in the pairwise comparison.
    EXPECT_TRUE(dared::ImageProvider::getDatabaseImage(false) == module(19208));
    EXPECT_TRUE(dared::ImageProvider::getDatabaseImage(true) == module(19219));
    // The icons differ from each other.
    for (auto a = aSeen.begin(); a != aSeen.end(); ++a)
        for (auto b = std::next(a); b != aSeen.end(); ++b)
            EXPECT_TRUE(module(*a) != module(*b)) << *a << " and " << *b;

    // A type the provider does not know has no image.
    EXPECT_EQ(0, dared::ImageProvider::getDefaultImageResourceID(7, false));
    EXPECT_TRUE(!dared::ImageProvider::getDefaultImage(7, false));
    EXPECT_TRUE(!dared::ImageProvider::getFolderImage(7, true));
}

TEST_F(ImageProviderTest, TablesTakeTheConnectionsIconsAndViewsTheirOwn)
{
    dared::ImageProvider aProvider(new IconConnection);
    const dared::ImageProvider aCopy(aProvider); // shares the connection's record
    struct Case
    {
        const char16_t* pName;
        bool bOwnNormal;
        sal_uInt16 nNormal, nHighContrast; // 0: empty
    };
    const Case aCases[] = {
        {u"Sales", false, 19200, 19221},
        {u"Sales view", false, 19201, 19222},
        {u"Own", true, 0, 19221},
        {u"broken", false, 0, 0}, // the views cannot tell: no icon rather than a wrong one
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(OUString(c.pName));
        // Fresh for each row, so an image left from an earlier row cannot hide that "broken"
        // yields none.
        Image aImage, aImageHC;
        dared::ImageProvider(aCopy).getImages(c.pName, application::DatabaseObject::TABLE, aImage,
                                              aImageHC);
        // Tested first because the "Own" row has 0 as its normal number, which would otherwise be
        // read as an expected empty image.
        if (c.bOwnNormal)
            EXPECT_EQ(Size(5, 5), aImage.GetSizePixel());
        else if (c.nNormal)
            EXPECT_TRUE(aImage == module(c.nNormal));
        else
            EXPECT_TRUE(!aImage);
        if (c.nHighContrast)
            EXPECT_TRUE(aImageHC == module(c.nHighContrast));
        else
            EXPECT_TRUE(!aImageHC);
    }
    // Other kinds never ask the connection.
    Image aImage, aImageHC;
    // As a TABLE this name would give the view icon 19201, so getting 19207 shows that the kind
    // decides here.
    aProvider.getImages(u"Sales view", application::DatabaseObject::QUERY, aImage, aImageHC);
    EXPECT_TRUE(aImage == module(19207));
}
