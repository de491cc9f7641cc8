// Presentation and drawing type detection over files other programs wrote: packages by
// python3-odf, binary presentations by Apache POI, compound files by gsf, pictures by Pillow,
// CGM metafiles; files of other kinds are not detected.

#include "detectiontest.hxx"
#include "runcommand.hxx"

#include <appframe/docfilt.hxx>
#include <itemstore/moduleoptions.hxx>
#include <office/bootstrap.hxx>
#include <uitools/FilterConfigItem.hxx>

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/document/XExtendedFilterDetection.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <osl/file.hxx>

#include <gtest/gtest.h>

#include <tempdir.hxx>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace fs = std::filesystem;
using rtl::OUString;

namespace
{
// The same service name goes to RegisterFactory and to the filters in SetUp, which is what ties a
// filter to its module.
constexpr char16_t PRESENTATION[] = u"com.tav.quor.presentation.PresentationDocument";
constexpr char16_t DRAWING[] = u"com.tav.quor.drawing.DrawingDocument";

// SetUp writes this text to config/defaults under the name given in root. The raw string opens
// directly with the XML declaration because XML allows nothing, not even a line break, before it.
const char PCD_DEFAULTS[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<config root="org.lumivex.Office.Common">
  <group name="Filter"><group name="Graphic"><group name="Import"><group name="PCD">
    <prop name="Resolution" type="int">2</prop>
  </group></group></group></group>
</config>
)";

// Turns strings into something gtest prints readably when a comparison fails. The result is a
// std::string of its own, so it outlives the temporary that getStr() points into.
std::string utf8(const OUString& s)
{
    return rtl::OUStringToOString(s, RTL_TEXTENCODING_UTF8).getStr();
}

// Goes through osl because a path may hold characters a URL must encode, such as the space in
// "broken slides.odp".
OUString fileUrl(const fs::path& rPath)
{
    OUString aUrl;
    osl::FileBase::getFileURLFromSystemPath(OUString::fromUtf8(rPath.c_str()), aUrl);
    return aUrl;
}

// The parent folders are made first, so a name such as "config/defaults/x" works in an empty
// directory.
void writeFile(const fs::path& rPath, const std::string& rBytes)
{
    fs::create_directories(rPath.parent_path());
    // The stream is a temporary that closes at the end of the statement, so the bytes are on disk
    // before a detector opens the file. Binary mode keeps them unchanged.
    std::ofstream(rPath, std::ios::binary) << rBytes;
}

// Without the last two arguments the filter is import-only and has no media type; the modules' own
// formats pass both.
void registerFilter(const char16_t* pName, const char16_t* pType, const char16_t* pService,
                    QfxFilterFlags nFlags = QFX_FILTER_IMPORT, const char16_t* pMime = u"")
{
    QfxFilter::RegisterFilter(
        std::make_unique<QfxFilter>(pName, u"", nFlags, pType, pService, OUString(), pMime));
}

// Each test gets a fresh temporary directory, office context, filter table and detector. The
// helpers write a sample file below maDir and return its path, which detect() then hands to the
// detector as a URL.
class PresDetectTest : public ::testing::Test
{
protected:
    // The order matters: the configuration file exists before the context is created over its
    // folder, the context exists before its service manager is used, and the filters are
    // registered before the detector is created.
    void SetUp() override
    {
        mpTempDir = std::make_unique<quortest::TempDir>("presdetect");
        maDir = mpTempDir->path();
        writeFile(maDir / "config/defaults/org.lumivex.Office.Common.qcd", PCD_DEFAULTS);
        office::OfficeSetup setup;
        setup.components.push_back(u"libpresdetect.so");
        setup.configuration = OUString::fromUtf8((maDir / "config").c_str());
        mxContext = office::createOfficeContext(setup);
        FilterConfigItem::SetServiceFactory(
            orv::Reference<com::tav::quor::lang::XMultiServiceFactory>(
                mxContext->getServiceManager(), orv::QUERY));
        // The two modules' filters, as their configuration names them.
        QfxFilter::ImplResetForTest();
        // Filters and factories live in static tables, so they are registered again after the
        // reset for every test. FactoryUrls depends on these short names.
        QfxFilter::RegisterFactory(u"qbrevant", PRESENTATION);
        QfxFilter::RegisterFactory(u"qdraw", DRAWING);
        const QfxFilterFlags nOwn =
            QFX_FILTER_IMPORT | QFX_FILTER_EXPORT | QFX_FILTER_OWN | QFX_FILTER_DEFAULT;
        registerFilter(u"impress8", u"impress8", PRESENTATION, nOwn,
                       u"application/vnd.oasis.opendocument.presentation");
        registerFilter(u"MS PowerPoint 97", u"impress_MS_PowerPoint_97", PRESENTATION);
        // Shares the binary PowerPoint format with the filter before it; the tests expect the
        // file's extension to decide between the two types.
        registerFilter(u"MS PowerPoint 97 Vorlage", u"impress_MS_PowerPoint_97_Vorlage",
                       PRESENTATION, QFX_FILTER_IMPORT | QFX_FILTER_TEMPLATE);
        registerFilter(u"CGM - Computer Graphics Metafile",
                       u"impress_CGM_Computer_Graphics_Metafile", PRESENTATION);
        registerFilter(u"draw8", u"draw8", DRAWING, nOwn,
                       u"application/vnd.oasis.opendocument.graphics");
        // For these picture formats the filter and its type have the same name, so one string
        // serves as both.
        for (const char16_t* pGraphic :
             {u"ppm_Portable_Pixelmap", u"pgm_Portable_Graymap", u"pcx_Zsoft_Paintbrush",
              u"psd_Adobe_Photoshop", u"pcd_Photo_CD_Base", u"eps_Encapsulated_PostScript"})
            registerFilter(pGraphic, pGraphic, DRAWING);
        registerFilter(u"pcd_Photo_CD_Base16", u"pcd_Photo_CD_Base16", DRAWING);
        registerFilter(u"pcd_Photo_CD_Base4", u"pcd_Photo_CD_Base4", DRAWING);
        // QUERY_THROW makes a missing component or interface fail here, instead of leaving
        // mxDetect empty for the tests to call through.
        mxDetect.set(mxContext->getServiceManager()->createInstanceWithContext(
                         u"com.tav.quor.comp.draw.FormatDetector", mxContext),
                     orv::QUERY_THROW);
    }
    void TearDown() override
    {
        // Module switches are static and PreselectionsAndModules turns one off; without this,
        // later tests in the process would run without it.
        QvtModuleOptions::SetModuleInstalled(QvtModuleOptions::Module::Brevant, true);
        QvtModuleOptions::SetModuleInstalled(QvtModuleOptions::Module::Draw, true);
        QfxFilter::ImplResetForTest();
        // The static factory reference is dropped before the context that supplied it is disposed,
        // and the directory holding the configuration goes last.
        FilterConfigItem::SetServiceFactory({});
        orv::Reference<com::tav::quor::lang::XComponent>(mxContext, orv::QUERY_THROW)->dispose();
        mpTempDir.reset();
    }

    // The path is passed as an argument and read as sys.argv[1], so it needs no quoting inside the
    // script text.
    fs::path python(const std::string& rName, const std::string& rScript)
    {
        fs::path aPath = maDir / rName;
        fs::create_directories(aPath.parent_path());
        std::string sOut;
        // EXPECT is used because gtest's ASSERT macros need a function returning void. After a
        // failure the path is still returned and the test goes on.
        EXPECT_EQ(quortest::run({"/usr/bin/python3", "-c", rScript, aPath.string()}, &sOut), 0)
            << "python3 cannot write " << rName << ": " << sOut;
        return aPath;
    }

    // pClass is both the name imported and the constructor called: "OpenDocumentText" gives a
    // script ending in OpenDocumentText().save(sys.argv[1]).
    fs::path odf(const std::string& rName, const char* pClass)
    {
        return python(rName, std::string("import sys\nfrom odf.opendocument import ") + pClass +
                                 "\n" + pClass + "().save(sys.argv[1])\n");
    }

    fs::path picture(const std::string& rName, const char* pFormat, const char* pMode = "RGB")
    {
        // Pillow takes a single number as the colour of a greyscale "L" image and a tuple for
        // "RGB". With the format "PPM" the mode also picks the kind of file: "L" writes a graymap,
        // "RGB" a pixmap.
        const std::string aColour = std::string(pMode) == "L" ? "128" : "(200, 30, 90)";
        return python(rName, "import sys\nfrom PIL import Image\nImage.new('" + std::string(pMode) +
                                 "', (8, 4), " + aColour + ").save(sys.argv[1], '" + pFormat +
                                 "')\n");
    }

    // rStream names a file on disk and so the stream inside the compound file. The content is 700
    // filler bytes, so the stream's name is what marks the file as PowerPoint or Word.
    fs::path compoundFile(const std::string& rName, const std::string& rStream)
    {
        fs::path aStreams = maDir / "streams";
        fs::create_directories(aStreams);
        writeFile(aStreams / rStream, std::string(700, 's'));
        fs::path aPath = maDir / rName;
        fs::create_directories(aPath.parent_path());
        std::string sOut;
        EXPECT_EQ(quortest::run(
                      {"/usr/bin/gsf", "createole", aPath.string(), (aStreams / rStream).string()},
                      &sOut),
                  0)
            << "gsf cannot write a compound file: " << sOut;
        return aPath;
    }

    // A binary presentation written by Apache POI.
    fs::path poiPresentation(const std::string& rName)
    {
        fs::path aPath = maDir / rName;
        std::string sOut;
        EXPECT_EQ(
            quortest::run(
                {PPT_WRITER_JAVA, "-cp", PPT_WRITER_CLASSPATH, "PptWriter", aPath.string()}, &sOut),
            0)
            << "Apache POI cannot write a presentation (libapache-poi-java): " << sOut;
        return aPath;
    }

    // The source file stays intact, so a test can use the good and the damaged package side by
    // side.
    fs::path damaged(const fs::path& rPath, const std::string& rName, const char* pEntry)
    {
        quortest::damagedCopy(rPath, maDir / rName, pEntry);
        return maDir / rName;
    }

    // Without rType the descriptor holds just the URL; with it, a TypeName entry preselects a
    // type. An empty result means the file was not detected.
    OUString detect(const fs::path& rPath, const OUString& rType = OUString())
    {
        orv::Sequence<beans::PropertyValue> aDescriptor(rType.isEmpty() ? 1 : 2);
        aDescriptor.getArray()[0].Name = u"URL";
        aDescriptor.getArray()[0].Value <<= fileUrl(rPath);
        if (!rType.isEmpty())
        {
            aDescriptor.getArray()[1].Name = u"TypeName";
            aDescriptor.getArray()[1].Value <<= rType;
        }
        return mxDetect->detect(aDescriptor);
    }

    std::unique_ptr<quortest::TempDir> mpTempDir;
    fs::path maDir;
    orv::Reference<orv::XComponentContext> mxContext;
    orv::Reference<com::tav::quor::document::XExtendedFilterDetection> mxDetect;
};

TEST_F(PresDetectTest, ItsNames)
{
    orv::Reference<com::tav::quor::lang::XServiceInfo> xInfo(mxDetect, orv::QUERY_THROW);
    EXPECT_EQ(xInfo->getImplementationName(), OUString(u"com.tav.quor.comp.draw.FormatDetector"));
    EXPECT_TRUE(xInfo->supportsService(u"com.tav.quor.frame.ExtendedTypeDetection"));
}

TEST_F(PresDetectTest, FilesOfOtherProgramsAreDetectedAsTheirKind)
{
    // A Photo CD image: its signature lies at 2048.
    writeFile(maDir / "photo.pcd", std::string(2048, '\xFF') + "PCD_IPI" + std::string(4096, '\0'));
    // The explicit length 2 is needed because the first byte is zero and would end a C string.
    // "BEGMF" is a separate literal, since after \x22 its B and E would be read as further hex
    // digits.
    writeFile(maDir / "binary.cgm", std::string("\x00\x22", 2) + "BEGMF" + std::string(40, '\0'));
    writeFile(maDir / "clear.cgm", "BEGMF 'text encoded';\n");
    writeFile(maDir / "notes.txt", "just some text\n");
    writeFile(maDir / "eps.eps", "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 8 4\nshowpage\n");
    std::string sOut;
    // A valid zip that holds no office document, to show that being a zip is not enough. ASSERT is
    // possible here because a test body returns void.
    ASSERT_EQ(quortest::run({"/usr/bin/python3", "-c",
                             "import sys, zipfile\nwith zipfile.ZipFile(sys.argv[1], 'w') as z:\n"
                             "    z.writestr('readme.txt', 'no package')\n",
                             (maDir / "plain.zip").string()},
                            &sOut),
              0)
        << sOut;
    // An empty type stands for "not detected". The helpers run while the array is initialised, so
    // the files exist before the loop starts.
    struct Case
    {
        fs::path path;
        const char16_t* type;
    } aCases[] = {
        {odf("slides.odp", "OpenDocumentPresentation"), u"impress8"},
        {odf("picture.odg", "OpenDocumentDrawing"), u"draw8"},
        {odf("letter.odt", "OpenDocumentText"), u""},
        {poiPresentation("poi.ppt"), u"impress_MS_PowerPoint_97"},
        {poiPresentation("poi.pot"), u"impress_MS_PowerPoint_97_Vorlage"},
        {compoundFile("talk.ppt", "PowerPoint Document"), u"impress_MS_PowerPoint_97"},
        {compoundFile("master.pot", "PowerPoint Document"), u"impress_MS_PowerPoint_97_Vorlage"},
        {compoundFile("MASTER.POT", "PowerPoint Document"), u"impress_MS_PowerPoint_97_Vorlage"},
        // Only the file's own extension makes a template, not a folder's name.
        {compoundFile("old.pot/talk.ppt", "PowerPoint Document"), u"impress_MS_PowerPoint_97"},
        {compoundFile("letter.doc", "WordDocument"), u""},
        {picture("image.ppm", "PPM"), u"ppm_Portable_Pixelmap"},
        {picture("grey.pgm", "PPM", "L"), u"pgm_Portable_Graymap"},
        {picture("image.pcx", "PCX"), u"pcx_Zsoft_Paintbrush"},
        {picture("image.png", "PNG"), u""},
        {maDir / "photo.pcd", u"pcd_Photo_CD_Base"},
        {maDir / "eps.eps", u"eps_Encapsulated_PostScript"},
        {maDir / "binary.cgm", u"impress_CGM_Computer_Graphics_Metafile"},
        {maDir / "clear.cgm", u""},
        {maDir / "notes.txt", u""},
        {maDir / "plain.zip", u""},
    };
    for (const Case& c : aCases)
    {
        // Names the file in a failure message, since the cases share one EXPECT line.
        SCOPED_TRACE(c.path.string());
        EXPECT_EQ(utf8(detect(c.path)), utf8(OUString(c.type)));
    }
}

TEST_F(PresDetectTest, PreselectionsAndModules)
{
    fs::path aSlides = odf("slides.odp", "OpenDocumentPresentation");
    fs::path aDoc = compoundFile("letter.doc", "WordDocument");
    // A compound file without the PowerPoint stream keeps the preselection.
    EXPECT_EQ(detect(aDoc, u"impress_MS_PowerPoint_97"), OUString(u"impress_MS_PowerPoint_97"));
    // A preselection the package does not have gives way to the package's own type.
    EXPECT_EQ(detect(aSlides, u"draw8"), OUString(u"impress8"));
    // Without the presentation module PowerPoint files and CGM are not taken.
    QvtModuleOptions::SetModuleInstalled(QvtModuleOptions::Module::Brevant, false);
    // The same kind of file is accepted in the test above with the module installed, so the empty
    // answer here comes from the switch. TearDown turns the module on again.
    EXPECT_EQ(detect(compoundFile("talk.ppt", "PowerPoint Document")), OUString());
    writeFile(maDir / "binary.cgm", std::string("\x00\x22", 2) + std::string(40, '\0'));
    EXPECT_EQ(detect(maDir / "binary.cgm"), OUString());
}

TEST_F(PresDetectTest, PhotoCdResolutionFollowsThePreselection)
{
    writeFile(maDir / "photo.pcd", std::string(2048, '\xFF') + "PCD_IPI" + std::string(4096, '\0'));
    // Pairs the preselected type with the value detection must leave in the Resolution setting.
    struct Case
    {
        const char16_t* type;
        sal_Int32 resolution;
    } aCases[] = {
        {u"pcd_Photo_CD_Base16", 0}, {u"pcd_Photo_CD_Base4", 1}, {u"pcd_Photo_CD_Base", 2}};
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(utf8(c.type));
        {
            FilterConfigItem aReset(u"Office.Common/Filter/Graphic/Import/PCD");
            // 7 is none of the expected values, so reading 0, 1 or 2 afterwards proves that detect
            // wrote the setting, not that a default or the previous case left it. The block ends
            // aReset before detection starts.
            aReset.WriteInt32(u"Resolution", 7);
        }
        // The answer is the same type for all three preselections; the choice between them
        // survives just in the setting read next.
        EXPECT_EQ(detect(maDir / "photo.pcd", c.type), OUString(u"pcd_Photo_CD_Base"));
        FilterConfigItem aItem(u"Office.Common/Filter/Graphic/Import/PCD");
        // The fallback of -1 matches no case, so a missing setting fails the test.
        EXPECT_EQ(aItem.ReadInt32(u"Resolution", -1), c.resolution);
    }
}

// A damaged package asked for as a presentation is offered for repair; approved, its type is
// confirmed and the descriptor says to repair it as a new document of that title.
TEST_F(PresDetectTest, BrokenPackagesAreOfferedForRepair)
{
    const fs::path aSlides = odf("slides.odp", "OpenDocumentPresentation");
    // The name has a space on purpose: the URL carries it encoded, while the title expected below
    // is the plain file name.
    const fs::path aBroken = damaged(aSlides, "broken slides.odp", "styles.xml");
    quortest::runRepairCases(mxDetect, fileUrl(aBroken), u"impress8", u"broken slides.odp",
                             quortest::repairCases(u"impress8", u"", u""));
    // No zip at all: the error is shown, the preselection stands.
    quortest::runRepairCases(
        mxDetect, fileUrl(damaged(aSlides, "cut.odp", "-directory")), u"impress8", u"",
        {{"unreadable", true, true, false, true, u"impress8", {"error"}, false, false}});
    // Uses the undamaged package; "PK" are the first bytes of a zip file.
    quortest::checkStreamAndContent(mxDetect, fileUrl(aSlides), "PK");
}

TEST_F(PresDetectTest, FactoryUrls)
{
    // The URL's last part must be a registered factory's short name. Arguments after "?" do not
    // change the result, and the unregistered qkolv gives no type.
    struct Case
    {
        const char16_t* url;
        const char16_t* type;
    } aCases[] = {
        {u"private:factory/qbrevant", u"impress8"},
        {u"private:factory/qbrevant?slot=6686", u"impress8"},
        {u"private:factory/qdraw", u"draw8"},
        {u"private:factory/qkolv", u""},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(utf8(c.url));
        // The descriptor is built by hand because detect() of the fixture would turn its argument
        // into a file URL.
        orv::Sequence<beans::PropertyValue> aDescriptor(1);
        aDescriptor.getArray()[0].Name = u"URL";
        aDescriptor.getArray()[0].Value <<= OUString(c.url);
        EXPECT_EQ(utf8(mxDetect->detect(aDescriptor)), utf8(OUString(c.type)));
    }
}
} // namespace
