// The graphic filter layer: format table, loading filter libraries by file name, and filter
// configuration items over the office's configuration.

#include "filtertesthelper.hxx"

#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/task/XStatusIndicator.hxx>
#include <cppo/implbase.hxx>

#include <cstring>
#include <fstream>
#include <sstream>
#include <office/bootstrap.hxx>
#include <uitools/FilterConfigItem.hxx>
#include <uitools/jpegwriter.hxx>
#include <guikit/winrender.hxx>

#include <gtest/gtest.h>

using namespace filtertest;
namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
using rtl::OUString;

// A row's short name gives the format number, and the type name and the extension must lead to
// that same number. Import and export have separate tables with their own numbering, so RAS
// appears once for each direction.
TEST(GraphicFilterTable, LookupsByNameTypeAndExtension)
{
    GraphicFilter aFilter;
    struct Case
    {
        const char* pShort;
        const char* pType;
        // The spelling varies on purpose: "tiff" and "jpeg" are longer forms of the short name,
        // and "XPM" is in capitals, so the lookup has to know a format's further extensions and
        // ignore case.
        const char* pExt;
        // Empty for PNG and JPG on import, where the table names no library to load.
        const char* pLib;
        bool bExport;
        // Compared for export rows only; the import rows carry false as a filler.
        bool bDialog;
    } aCases[] = {
        {"GIF", "gif_Graphics_Interchange", "gif", "gifexport", true, true},
        {"TIF", "tif_Tag_Image_File", "tiff", "tiffexport", true, false},
        {"PPM", "ppm_Portable_Pixelmap", "ppm", "ppmexport", true, true},
        {"XPM", "xpm_XPixMap", "XPM", "xpmexport", true, false},
        {"RAS", "ras_Tav_Rasterfile", "ras", "rasexport", true, false},
        {"PCT", "pct_Mac_Pict", "pict", "pictimport", false, false},
        {"PGM", "pgm_Portable_Graymap", "pgm", "pnmimport", false, false},
        {"RAS", "ras_Tav_Rasterfile", "ras", "rasimport", false, false},
        {"PNG", "png_Portable_Network_Graphic", "png", "", false, false},
        {"JPG", "jpg_JPEG", "jpeg", "", false, false},
    };
    for (const Case& c : aCases)
    {
        const OUString aShort = OUString::createFromAscii(c.pShort);
        const sal_uInt16 n = c.bExport ? aFilter.GetExportFormatNumberForShortName(aShort)
                                       : aFilter.GetImportFormatNumberForShortName(aShort);
        // Stops the test here, since the number is passed on to the table's getters below.
        ASSERT_NE(GRFILTER_FORMAT_NOTFOUND, n) << c.pShort;
        if (c.bExport)
        {
            EXPECT_EQ(n,
                      aFilter.GetExportFormatNumberForTypeName(OUString::createFromAscii(c.pType)));
            EXPECT_EQ(n,
                      aFilter.GetExportFormatNumberForExtension(OUString::createFromAscii(c.pExt)));
            EXPECT_TRUE(aFilter.GetExportFormatLibrary(n).equalsAscii(c.pLib));
            EXPECT_TRUE(aFilter.GetExportFormatShortName(n).equals(aShort));
            EXPECT_EQ(c.bDialog, aFilter.HasExportDialog(n));
        }
        else
        {
            EXPECT_EQ(n,
                      aFilter.GetImportFormatNumberForTypeName(OUString::createFromAscii(c.pType)));
            EXPECT_EQ(n,
                      aFilter.GetImportFormatNumberForExtension(OUString::createFromAscii(c.pExt)));
            EXPECT_TRUE(aFilter.GetImportFormatLibrary(n).equalsAscii(c.pLib));
        }
    }
    // BMP is absent from the export table. The GIF type name was found for export above but must
    // be unknown to import, which shows that a lookup does not fall through to the other table.
    EXPECT_EQ(GRFILTER_FORMAT_NOTFOUND, aFilter.GetExportFormatNumberForShortName("BMP"));
    EXPECT_EQ(GRFILTER_FORMAT_NOTFOUND,
              aFilter.GetImportFormatNumberForTypeName("gif_Graphics_Interchange"));
    // A number beyond the table yields an empty name rather than a failure.
    EXPECT_TRUE(aFilter.GetExportFormatShortName(999).isEmpty());
}

// The media type Debian's /etc/mime.types gives a file extension; empty when it gives none.
std::string systemMediaType(const std::string& rExtension)
{
    // If the file cannot be opened, getline fails at once and the function returns an empty
    // string, just as for an unknown extension.
    std::ifstream aTypes("/etc/mime.types");
    for (std::string aLine; std::getline(aTypes, aLine);)
    {
        if (aLine.empty() || aLine[0] == '#')
            continue;
        std::istringstream aWords(aLine);
        std::string aType, aExt;
        // The first word of a line is the media type and the remaining words are its extensions. A
        // type listed without extensions therefore matches nothing, and the first line naming the
        // extension wins. The comparison is case-sensitive.
        aWords >> aType;
        while (aWords >> aExt)
            if (aExt == rExtension)
                return aType;
    }
    return std::string();
}

TEST(GraphicFilterTable, FormatsAreNamedWithTheirPatternsAndTheSystemsMediaTypes)
{
    // Without this check, a system lacking the list would show up below as one mismatch per format
    // instead of one clear message.
    ASSERT_FALSE(systemMediaType("png").empty())
        << "/etc/mime.types lists no PNG: install media-types (tools/packages.txt)";
    GraphicFilter aFilter;
    for (sal_uInt16 n = 0; n < aFilter.GetExportFormatCount(); ++n)
    {
        const std::string aWildcard(aFilter.GetExportWildcard(n).toUtf8().view());
        ASSERT_EQ(aWildcard.rfind("*.", 0), 0u) << aWildcard;
        // Cuts out the first extension. For "*.jpg;*.jpeg;*.jpe" the semicolon is at 5, so 3
        // characters from position 2 give "jpg". Without a semicolon, find returns npos, and npos
        // - 2 is still larger than any remaining length, so substr takes the rest.
        const std::string aFirst = aWildcard.substr(2, aWildcard.find(';') - 2);
        const std::string aType(aFilter.GetExportFormatMediaType(n).toUtf8().view());
        EXPECT_EQ(systemMediaType(aFirst), aType) << aWildcard;
        // Going from number to media type and back must return the same number, so no two export
        // formats can share a media type.
        EXPECT_EQ(n, aFilter.GetExportFormatNumberForMediaType(OUString::fromUtf8(aType)));
        EXPECT_FALSE(aFilter.GetExportFormatName(n).isEmpty()) << aWildcard;
    }
    const sal_uInt16 nJpeg = aFilter.GetExportFormatNumberForShortName(u"JPG");
    EXPECT_EQ(aFilter.GetExportWildcard(nJpeg), u"*.jpg;*.jpeg;*.jpe");
    EXPECT_EQ(aFilter.GetExportFormatName(aFilter.GetExportFormatNumberForShortName(u"PNG")),
              u"PNG - Portable Network Graphic");
    const sal_uInt16 nPsd = aFilter.GetImportFormatNumberForShortName(u"PSD");
    EXPECT_EQ(std::string(aFilter.GetImportFormatMediaType(nPsd).toUtf8().view()),
              systemMediaType("psd"));
    EXPECT_EQ(aFilter.GetImportWildcard(aFilter.GetImportFormatNumberForShortName(u"PCT")),
              u"*.pct;*.pict");
    EXPECT_EQ(GRFILTER_FORMAT_NOTFOUND, aFilter.GetExportFormatNumberForMediaType(u"image/x-qvm"));
    // As with the names, numbers outside the tables give empty strings in both directions.
    EXPECT_TRUE(aFilter.GetExportWildcard(999).isEmpty());
    EXPECT_TRUE(aFilter.GetImportFormatMediaType(999).isEmpty());
}

// The filter directory is static state of GraphicFilter and outlives a single test, so TearDown
// has to replace it; otherwise later tests in the same process would keep loading the dummy
// library.
class GraphicFilterLoading : public ::testing::Test
{
protected:
    void SetUp() override { GraphicFilter::SetFilterDirectory(DUMMY_FILTER_DIR); }
    void TearDown() override { GraphicFilter::SetFilterDirectory(std::string()); }
};

// The dummy filter answers "OK" with a 3 x 2 bitmap, and on any other data it assigns a 1 x 1
// bitmap before failing. The caller's graphic is 7 x 7, so its size afterwards tells which of the
// three it holds: 7 x 7 after an error proves that the partial result was not handed on.
TEST_F(GraphicFilterLoading, ImportReplacesTheGraphicOnlyOnSuccess)
{
    GraphicFilter aFilter;
    const sal_uInt16 nTga = aFilter.GetImportFormatNumberForShortName("TGA");
    const Graphic aOld(Bitmap(Size(7, 7), 8));
    struct Case
    {
        const char* pData;
        sal_uInt16 nFormat;
        const char* pPath;
        sal_uInt16 nExpect;
        Size aSize;
    } aCases[] = {
        {"OK", nTga, "", GRFILTER_OK, Size(3, 2)},
        {"OK", GRFILTER_FORMAT_DONTKNOW, "file:///x/picture.TGA", GRFILTER_OK, Size(3, 2)},
        {"NO", nTga, "", GRFILTER_FILTERERROR, Size(7, 7)},
        {"OK", GRFILTER_FORMAT_DONTKNOW, "file:///x.y/picture", GRFILTER_FORMATERROR, Size(7, 7)},
        {"OK", 500, "", GRFILTER_FORMATERROR, Size(7, 7)},
        // Found in the table, but no such library in the filter directory.
        {"OK", aFilter.GetImportFormatNumberForShortName("PCX"), "", GRFILTER_FILTERERROR,
         Size(7, 7)},
    };
    for (const Case& c : aCases)
    {
        // A fresh copy for each row, so that a successful import does not change the starting
        // point of the next row.
        Graphic aGraphic(aOld);
        QvMemoryStream aStream(c.pData, 2);
        EXPECT_EQ(c.nExpect, aFilter.ImportGraphic(aGraphic, OUString::createFromAscii(c.pPath),
                                                   aStream, c.nFormat))
            << c.pData << c.pPath;
        // The error is also kept in the filter and must match the value just returned.
        EXPECT_EQ(c.nExpect, aFilter.GetLastError());
        EXPECT_EQ(c.aSize, aGraphic.GetSizePixel()) << c.pData << c.pPath;
    }
}

// PNG and JPEG have no library name in the import table, so the filter layer has to decode them
// itself. The same rule holds as for loaded filters: a failed import leaves the 7 x 7 graphic in
// place.
TEST_F(GraphicFilterLoading, PngAndJpegAreReadWithoutALibrary)
{
    GraphicFilter aFilter;
    Bitmap aPicture(Size(5, 3), 24);
    std::vector<sal_uInt8> aPng, aJpeg;
    ASSERT_TRUE(EncodeBitmapToPNG(aPicture, aPng));
    ASSERT_TRUE(EncodeBitmapToJPEG(aPicture, 90, aJpeg));
    // The first half of the bytes: it still begins like a PNG but ends too early.
    const std::vector<sal_uInt8> aCut(aPng.begin(), aPng.begin() + aPng.size() / 2);
    const Graphic aOld(Bitmap(Size(7, 7), 8));
    struct Case
    {
        const char* what;
        // A reference, so the vectors must outlive the table; they are locals declared before it.
        const std::vector<sal_uInt8>& rBytes;
        const char* pPath;
        sal_uInt16 nExpect;
        Size aSize;
    } const aCases[] = {
        {"a PNG by its extension", aPng, "file:///x/picture.png", GRFILTER_OK, Size(5, 3)},
        {"a JPEG by its extension", aJpeg, "/x/photo.JPEG", GRFILTER_OK, Size(5, 3)},
        {"a cut PNG", aCut, "cut.png", GRFILTER_FILTERERROR, Size(7, 7)},
        {"a JPEG named PNG", aJpeg, "photo.png", GRFILTER_FILTERERROR, Size(7, 7)},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.what);
        Graphic aGraphic(aOld);
        QvMemoryStream aStream(c.rBytes.data(), c.rBytes.size());
        // With the format unknown, the extension alone decides. That is why JPEG bytes under the
        // name "photo.png" fail instead of being recognised by their content.
        EXPECT_EQ(c.nExpect, aFilter.ImportGraphic(aGraphic, OUString::createFromAscii(c.pPath),
                                                   aStream, GRFILTER_FORMAT_DONTKNOW));
        EXPECT_EQ(c.aSize, aGraphic.GetSizePixel());
    }
}

TEST_F(GraphicFilterLoading, ExportPassesOptionsAndReportsStreamErrors)
{
    GraphicFilter aFilter;
    const sal_uInt16 nRas = aFilter.GetExportFormatNumberForShortName("RAS");
    const Graphic aGraphic(Bitmap(Size(2, 2), 24));
    const auto aData = Options({{"Answer", 42}});
    QvMemoryStream aStream;
    ASSERT_EQ(GRFILTER_OK, aFilter.ExportGraphic(aGraphic, OUString(), aStream, nRas, &aData));
    // The dummy filter writes the 5 bytes of "DUMMY" and then, since it was given a configuration
    // item, the 4 bytes of the sal_Int32 it read under "Answer".
    ASSERT_EQ(9u, aStream.Tell());
    sal_Int32 n = 0;
    // The number starts at offset 5, which is not aligned for a sal_Int32, so it is copied out
    // rather than read through a cast pointer.
    std::memcpy(&n, static_cast<const char*>(aStream.GetData()) + 5, 4);
    EXPECT_EQ(42, n);
    // The filter answers true, but the stream could not take the file.
    char aSmall[3];
    // The stream works on the caller's 3 bytes, too few for the 5 bytes of "DUMMY".
    QvMemoryStream aFull(aSmall, sizeof(aSmall), STREAM_WRITE);
    EXPECT_EQ(GRFILTER_IOERROR, aFilter.ExportGraphic(aGraphic, OUString(), aFull, nRas));
    // A library the table names but the directory lacks.
    QvMemoryStream aOther;
    // No format number is passed, so the extension of "a.gif" has to select the GIF entry, whose
    // library is gifexport.
    EXPECT_EQ(GRFILTER_FILTERERROR, aFilter.ExportGraphic(aGraphic, "a.gif", aOther));
}

namespace
{

// The configuration defaults the item tests read. Both values are 1, which differs from the
// fallbacks 5 and 7 used in the reading test, so a result shows where it came from.
const char FILTER_DEFAULTS[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<config root="org.lumivex.Office.Common">
  <group name="Filter">
    <group name="Graphic">
      <group name="Export">
        <group name="GIF">
          <prop name="Interlaced" type="int">1</prop>
          <prop name="Translucent" type="int">1</prop>
        </group>
      </group>
    </group>
  </group>
</config>
)";

// Does nothing when called; the test only compares its identity with the reference it gets back.
class Indicator : public cppo::WeakImplHelper<com::tav::quor::task::XStatusIndicator>
{
public:
    void SAL_CALL start(const OUString&, sal_Int32) override {}
    void SAL_CALL end() override {}
    void SAL_CALL setText(const OUString&) override {}
    void SAL_CALL setValue(sal_Int32) override {}
    void SAL_CALL reset() override {}
};

} // namespace

// Gives each test an office context whose configuration lives in a temporary directory, and hands
// its service manager to FilterConfigItem, which keeps it in static state. Values written by one
// test therefore do not reach the next.
class FilterConfigItemTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(maDir.path() / "defaults");
        const std::string aText = FILTER_DEFAULTS;
        // Written before the context is created, so the defaults are in place whenever the
        // configuration looks for them. The file is named after the root in its XML.
        WriteFile(maDir.file("defaults/org.lumivex.Office.Common.qcd"),
                  std::vector<sal_uInt8>(aText.begin(), aText.end()));
        office::OfficeSetup aSetup;
        aSetup.configuration = OUString::fromUtf8(maDir.path().string());
        mxContext = office::createOfficeContext(aSetup);
        FilterConfigItem::SetServiceFactory(
            orv::Reference<com::tav::quor::lang::XMultiServiceFactory>(
                mxContext->getServiceManager(), orv::QUERY));
    }
    void TearDown() override
    {
        // Cleared before the context is disposed, so that the static factory does not go on
        // referring to services of a dead context.
        FilterConfigItem::SetServiceFactory({});
        orv::Reference<com::tav::quor::lang::XComponent> xComp(mxContext, orv::QUERY);
        if (xComp.is())
            xComp->dispose();
    }

    // Declared before the context, so it is destroyed after it: members go in reverse order, and
    // the directory outlasts the last reference held here.
    TempDir maDir;
    orv::Reference<orv::XComponentContext> mxContext;
};

// A value is looked up in the filter data first, then in the configuration, and last comes the
// caller's default. All three lookups are recorded, even the one that fell back to the default, so
// the item ends with three entries: Translucent, Interlaced and Unknown.
TEST_F(FilterConfigItemTest, FilterDataThenConfigurationThenDefault)
{
    const OUString aPath("Office.Common/Filter/Graphic/Export/GIF");
    auto aData = Options({{"Translucent", 0}});
    FilterConfigItem aItem(aPath, &aData);
    EXPECT_EQ(0, aItem.ReadInt32("Translucent", 5)); // filter data
    EXPECT_EQ(1, aItem.ReadInt32("Interlaced", 5));  // configuration
    EXPECT_EQ(5, aItem.ReadInt32("Unknown", 5));     // default
    // What was read is in the filter data now.
    EXPECT_EQ(3, aItem.GetFilterData().getLength());

    // A path with no node in the configuration is no error; the default is returned.
    FilterConfigItem aNoNode("Office.Common/Filter/Graphic/Export/NONE", nullptr);
    EXPECT_EQ(7, aNoNode.ReadInt32("Interlaced", 7));
    // Built without a path, so no configuration is consulted. It also shows that the reads through
    // aItem were not added to the caller's aData: otherwise Interlaced would be found there as 1
    // instead of falling back to 7.
    FilterConfigItem aNoConfig(&aData);
    EXPECT_EQ(7, aNoConfig.ReadInt32("Interlaced", 7));
}

// Writes are committed when the item is destroyed, which is why the first item has its own block.
// A second item on the same path then sees what reached the configuration.
TEST_F(FilterConfigItemTest, WrittenValuesAreCommittedWithTheItem)
{
    const OUString aPath("Office.Common/Filter/Graphic/Export/GIF");
    {
        FilterConfigItem aItem(aPath, nullptr);
        aItem.WriteInt32("Interlaced", 0);
        aItem.WriteInt32("NotDeclared", 3); // kept in the filter data only
        EXPECT_EQ(3, aItem.ReadInt32("NotDeclared", 0));
    }
    FilterConfigItem aLater(aPath, nullptr);
    // The default in the configuration is 1 and so is the fallback, so 0 can only be the value
    // written by the first item.
    EXPECT_EQ(0, aLater.ReadInt32("Interlaced", 1));
    // The property is not declared in the configuration, so it was gone with the first item and
    // the fallback 9 is returned.
    EXPECT_EQ(9, aLater.ReadInt32("NotDeclared", 9));
    EXPECT_TRUE(std::filesystem::exists(maDir.path() / "user" / "org.lumivex.Office.Common.qcu"));
}

// Needs no office context: the indicator travels inside the filter data as an interface reference.
// With null filter data the item returns an empty reference.
TEST(FilterConfigItemIndicator, ComesFromTheFilterData)
{
    orv::Reference<com::tav::quor::task::XStatusIndicator> xIndicator(new Indicator);
    orv::Sequence<beans::PropertyValue> aData{beans::PropertyValue(
        "StatusIndicator", 0, orv::Any(xIndicator), beans::PropertyState_DIRECT_VALUE)};
    FilterConfigItem aItem(&aData);
    EXPECT_TRUE(aItem.GetStatusIndicator() == xIndicator);
    FilterConfigItem aEmpty(nullptr);
    EXPECT_FALSE(aEmpty.GetStatusIndicator().is());
}
