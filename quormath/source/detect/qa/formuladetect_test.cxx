// Formula type detection over files other programs wrote: packages by python3-odf, compound
// files by libgsf's "gsf createole", and XML files; files of other kinds are not detected.

#include "detectiontest.hxx"
#include "fifoguard.hxx"
#include "runcommand.hxx"
#include "tempdir.hxx"

#include <appframe/docfilt.hxx>
#include <office/bootstrap.hxx>

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/document/XExtendedFilterDetection.hxx>
#include <com/tav/quor/io/IOException.hxx>
#include <com/tav/quor/io/XInputStream.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <osl/file.hxx>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace fs = std::filesystem;
using rtl::OUString;

namespace
{
// Runs the formula detector as a component against real files and checks the type it answers and
// what it leaves in the descriptor. The fixture registers a small set of filters, creates the
// detector by its implementation name and builds its input in a temporary directory, partly with
// python3 and gsf, which must be installed. Most tests go through the fixture's detect(), which
// drops the descriptor; those that look at the entries afterwards build their own. The filter
// registry is shared by the tests, so it is reset before and after each one.
constexpr char16_t FORMULA_SERVICE[] = u"com.tav.quor.formula.FormulaProperties";

// Results are compared as UTF-8 strings in many places so that a failed expectation prints
// readable text.
std::string utf8(const OUString& s)
{
    return rtl::OUStringToOString(s, RTL_TEXTENCODING_UTF8).getStr();
}

OUString fileUrl(const fs::path& rPath)
{
    OUString aUrl;
    osl::FileBase::getFileURLFromSystemPath(OUString::fromUtf8(rPath.c_str()), aUrl);
    return aUrl;
}

// Binary mode keeps the bytes as given. The temporary stream is closed at the end of the
// statement, so the file is complete when a detector opens it.
void writeFile(const fs::path& rPath, const std::string& rBytes)
{
    std::ofstream(rPath, std::ios::binary) << rBytes;
}

// The MathType OLE equation header (28 bytes, little-endian) and the data's version byte.
std::string equationNative(unsigned char nVersion)
{
    // The 28 zero bytes put the version byte appended below at index 28, the one the detector
    // reads. The whole result is 28 + 1 + 4 = 33 bytes long.
    std::string s(28, '\0');
    s[0] = 28;                // header size
    s[2] = 0x00, s[3] = 0x00; // version
    s[6] = char(0xC1);        // clipboard format
    // The five bytes counted here are the version byte and the four that follow it.
    s[8] = 5;                 // data size
    s += char(nVersion);
    // The length is passed explicitly because the literal contains zero bytes; without it the
    // string would end after the first byte.
    s += std::string("\x01\x00\x00\x00", 4);
    return s;
}

class FormulaDetectTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        office::OfficeSetup setup;
        setup.components.push_back(u"libformuladetect.so");
        m_xContext = office::createOfficeContext(setup);
        // The formula module's filters, as its configuration names them.
        QfxFilter::ImplResetForTest();
        QfxFilter::RegisterFactory(u"qmath", FORMULA_SERVICE);
        // The default flag matters for the factory URL test, which expects "math8" as the answer
        // for the module's default filter.
        QfxFilter::RegisterFilter(std::make_unique<QfxFilter>(
            u"math8", u"*.odf",
            QFX_FILTER_IMPORT | QFX_FILTER_EXPORT | QFX_FILTER_OWN | QFX_FILTER_DEFAULT, u"math8",
            FORMULA_SERVICE, OUString(), u"application/vnd.oasis.opendocument.formula"));
        // No filter is registered for the MathML type. The MathML cases therefore also check that
        // the detector supplies that filter name itself rather than depending on the registry.
        QfxFilter::RegisterFilter(std::make_unique<QfxFilter>(
            u"MathType 3.x", u"*.mtf", QFX_FILTER_IMPORT | QFX_FILTER_ALIEN, u"math_MathType_3x",
            FORMULA_SERVICE));
        // A presentation filter: its packages are no formulas.
        QfxFilter::RegisterFilter(std::make_unique<QfxFilter>(
            u"impress8", u"*.odp", QFX_FILTER_IMPORT | QFX_FILTER_OWN, u"impress8",
            u"com.tav.quor.presentation.PresentationDocument", OUString(),
            u"application/vnd.oasis.opendocument.presentation"));
        // With QUERY_THROW a component that is missing or lacks the interface fails in SetUp
        // instead of leaving a null reference for the test to call.
        m_xDetect.set(m_xContext->getServiceManager()->createInstanceWithContext(
                          u"com.tav.quor.comp.math.FormatDetector", m_xContext),
                      orv::QUERY_THROW);
    }
    void TearDown() override
    {
        QfxFilter::ImplResetForTest();
        // The context is disposed explicitly through XComponent; releasing the reference alone
        // would not ask it to shut down its services.
        orv::Reference<com::tav::quor::lang::XComponent>(m_xContext, orv::QUERY_THROW)->dispose();
    }

    // A package written by python3-odf with the given media type.
    fs::path odfPackage(const std::string& rName, const std::string& rMediaType)
    {
        fs::path aPath = m_aDir / rName;
        std::string sOut;
        // The media type and target path travel as separate arguments, not as part of the script
        // text, so they need no quoting inside the Python code.
        int nStatus = quortest::run({"/usr/bin/python3", "-c",
                                     "import sys\nfrom odf.opendocument import OpenDocument\n"
                                     "OpenDocument(sys.argv[1]).save(sys.argv[2])\n",
                                     rMediaType, aPath.string()},
                                    &sOut);
        // EXPECT is used because a fatal ASSERT cannot stand in a function that returns a value.
        // After a failure the path is still returned, and the detection that follows then fails
        // too.
        EXPECT_EQ(nStatus, 0) << "python3-odf cannot write a package: " << sOut;
        return aPath;
    }

    // A compound file written by gsf with one stream per (name, bytes).
    fs::path compoundFile(const std::string& rName,
                          const std::vector<std::pair<std::string, std::string>>& rStreams)
    {
        // Each stream is first written to a file that bears the stream's name, as gsf takes the
        // names from its input files. The directory has a suffix of its own so that it does not
        // collide with the compound file beside it.
        fs::path aStreams = m_aDir / (rName + ".streams");
        fs::create_directory(aStreams);
        std::vector<std::string> aArgs = {"/usr/bin/gsf", "createole", (m_aDir / rName).string()};
        for (const auto& [aStream, aBytes] : rStreams)
        {
            writeFile(aStreams / aStream, aBytes);
            aArgs.push_back((aStreams / aStream).string());
        }
        std::string sOut;
        EXPECT_EQ(quortest::run(aArgs, &sOut), 0) << "gsf cannot write a compound file: " << sOut;
        return m_aDir / rName;
    }

    OUString detect(const fs::path& rPath, const OUString& rType = OUString())
    {
        // The descriptor holds just the URL unless a type is asked for; an empty rType means that
        // no TypeName entry exists at all, not an empty one.
        orv::Sequence<beans::PropertyValue> aDescriptor(rType.isEmpty() ? 1 : 2);
        aDescriptor.getArray()[0].Name = u"URL";
        aDescriptor.getArray()[0].Value <<= fileUrl(rPath);
        if (!rType.isEmpty())
        {
            aDescriptor.getArray()[1].Name = u"TypeName";
            aDescriptor.getArray()[1].Value <<= rType;
        }
        return m_xDetect->detect(aDescriptor);
    }

    // The directory must be declared before m_aDir, which is initialized from it; members are
    // initialized in the order of their declaration.
    quortest::TempDir m_aTempDir{"formuladetect"};
    fs::path m_aDir = m_aTempDir.path();
    orv::Reference<orv::XComponentContext> m_xContext;
    orv::Reference<com::tav::quor::document::XExtendedFilterDetection> m_xDetect;
};

// A damaged formula package asked for as a formula is offered for repair; only an agreed repair
// is answered, with the requested type the formula filters know.
TEST_F(FormulaDetectTest, BrokenPackagesAreOfferedForRepair)
{
    const fs::path aFormula =
        odfPackage("formula.odf", "application/vnd.oasis.opendocument.formula");
    // Both damaged files are made from the same good package, which stays untouched for the stream
    // check at the end of the test.
    quortest::damagedCopy(aFormula, m_aDir / "broken formula.odf", "styles.xml");
    quortest::runRepairCases(m_xDetect, fileUrl(m_aDir / "broken formula.odf"), u"math8",
                             u"broken formula.odf", quortest::repairCases(u"math8", u"", u""));
    quortest::damagedCopy(aFormula, m_aDir / "cut.odf", "-directory");
    quortest::runRepairCases(
        m_xDetect, fileUrl(m_aDir / "cut.odf"), u"math8", u"",
        {{"unreadable", true, true, false, true, u"", {"error"}, false, false}});
    // An undamaged package starts with the ZIP signature "PK", so these are the first bytes
    // expected from the stream handed on.
    quortest::checkStreamAndContent(m_xDetect, fileUrl(aFormula), "PK");
}

TEST_F(FormulaDetectTest, ItsNames)
{
    orv::Reference<com::tav::quor::lang::XServiceInfo> xInfo(m_xDetect, orv::QUERY_THROW);
    EXPECT_EQ(xInfo->getImplementationName(), OUString(u"com.tav.quor.comp.math.FormatDetector"));
    EXPECT_TRUE(xInfo->supportsService(u"com.tav.quor.frame.ExtendedTypeDetection"));
    // Service names are compared exactly, so the same name in lower case is not supported.
    EXPECT_FALSE(xInfo->supportsService(u"com.tav.quor.frame.extendedtypedetection"));
}

TEST_F(FormulaDetectTest, FilesOfOtherProgramsAreDetectedAsTheirKind)
{
    // The comment between the declaration and the root element makes the scan step over two
    // constructs before it reaches the "math" element.
    const std::string aMathML =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- a formula -->\n"
        "<math xmlns=\"http://www.w3.org/1998/Math/MathML\"><mi>a</mi></math>\n";
    // Here a document type precedes the root and the element has a prefix. The scan skips "<?xml
    // ...>" and "<!DOCTYPE ...>", reads the name "math:math" and compares the part after the
    // colon.
    const std::string aPrefixedMathML =
        "<?xml version=\"1.0\"?><!DOCTYPE math:math PUBLIC \"-//OpenOffice.org//DTD Modified W3C "
        "MathML 1.01//EN\" \"math.dtd\"><math:math "
        "xmlns:math=\"http://www.w3.org/1998/Math/MathML\"><math:mi>b</math:mi></math:math>";
    writeFile(m_aDir / "a.mml", aMathML);
    writeFile(m_aDir / "b.mml", aPrefixedMathML);
    writeFile(m_aDir / "page.xhtml",
              "<?xml version=\"1.0\"?><html xmlns=\"http://www.w3.org/1999/xhtml\"><body/></html>");
    // The byte order mark takes the first three bytes, so the file does not begin with "<?xml" and
    // stays undetected. The leading space in the next file has the same effect.
    writeFile(m_aDir / "bom.mml", "\xEF\xBB\xBF" + aMathML);
    writeFile(m_aDir / "space.mml", " " + aMathML);
    // Without the XML declaration the file begins with "<math" and never reaches the MathML test,
    // although its content is otherwise the same as that of a.mml.
    writeFile(m_aDir / "bare.mml", aMathML.substr(aMathML.find("<math")));
    writeFile(m_aDir / "notes.txt", "just some text\n");
    writeFile(m_aDir / "empty", "");
    std::string sOut;
    // This is a valid ZIP file but has neither a media type nor a content stream, so it is
    // expected to give no type.
    ASSERT_EQ(quortest::run({"/usr/bin/python3", "-c",
                             "import sys, zipfile\nwith zipfile.ZipFile(sys.argv[1], 'w') as z:\n"
                             "    z.writestr('readme.txt', 'no package')\n",
                             (m_aDir / "plain.zip").string()},
                            &sOut),
              0)
        << sOut;
    fs::path aMathType3 = compoundFile("eq3.ole", {{"Equation Native", equationNative(3)}});
    std::string aOle;
    {
        std::ifstream aIn(aMathType3, std::ios::binary);
        aOle.assign(std::istreambuf_iterator<char>(aIn), {});
    }
    // 600 bytes keep the 512-byte compound file header and only 88 bytes behind it, so the file
    // looks like a compound file at its start but cannot supply its equation.
    writeFile(m_aDir / "truncated.ole", aOle.substr(0, 600));

    struct Case
    {
        fs::path path;
        // An empty string stands for a file that is not detected.
        const char16_t* type;
    } aCases[] = {
        {odfPackage("formula.odf", "application/vnd.oasis.opendocument.formula"), u"math8"},
        {odfPackage("slides.odp", "application/vnd.oasis.opendocument.presentation"), u""},
        {aMathType3, u"math_MathType_3x"},
        {compoundFile("eq0.ole", {{"Equation Native", equationNative(0)}}), u"math_MathType_3x"},
        {compoundFile("eq5.ole", {{"Equation Native", equationNative(5)}}), u""},
        {compoundFile("short.ole", {{"Equation Native", equationNative(3).substr(0, 20)}}), u""},
        {compoundFile("word.ole", {{"WordDocument", std::string(600, 'x')}}), u""},
        {m_aDir / "truncated.ole", u""},
        {m_aDir / "a.mml", u"math_MathML_XML_Math"},
        {m_aDir / "b.mml", u"math_MathML_XML_Math"},
        {m_aDir / "page.xhtml", u""},
        {m_aDir / "bom.mml", u""},
        {m_aDir / "space.mml", u""},
        {m_aDir / "bare.mml", u""},
        {m_aDir / "notes.txt", u""},
        {m_aDir / "empty", u""},
        {m_aDir / "plain.zip", u""},
        {m_aDir / "missing.odf", u""},
    };
    for (const Case& c : aCases)
    {
        // The trace adds the file name to a failure, which would otherwise show only the two
        // types.
        SCOPED_TRACE(c.path.filename().string());
        EXPECT_EQ(utf8(detect(c.path)), utf8(OUString(c.type)));
    }
}

TEST_F(FormulaDetectTest, ARequestedTypeIsAnsweredOnlyWhenFoundAgain)
{
    writeFile(m_aDir / "notes.txt", "just some text\n");
    // The requested type has a registered filter, so echoing the request would yield an answer.
    // The empty result shows that the detector clears the type before it examines the file.
    EXPECT_EQ(detect(m_aDir / "notes.txt", u"math_MathType_3x"), OUString());
    EXPECT_EQ(detect(m_aDir / "notes.txt", u"math_MathML_XML_Math"), OUString());
    fs::path aEquation = compoundFile("eq.ole", {{"Equation Native", equationNative(2)}});
    // The content wins over the request: a version 2 equation is reported as such although a
    // package type was asked for.
    EXPECT_EQ(detect(aEquation, u"math8"), OUString(u"math_MathType_3x"));
}

TEST_F(FormulaDetectTest, FactoryUrlsAnswerTheDefaultFilterWithoutOpeningAnything)
{
    // The second URL carries arguments behind the factory name, which must not disturb the match;
    // the third names another module's factory and gets no type.
    struct Case
    {
        const char16_t* url;
        const char16_t* type;
    } aCases[] = {
        {u"private:factory/qmath", u"math8"},
        {u"private:factory/qmath?slot=1", u"math8"},
        {u"private:factory/qdraw", u""},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(utf8(c.url));
        orv::Sequence<beans::PropertyValue> aDescriptor(2);
        aDescriptor.getArray()[0].Name = u"URL";
        aDescriptor.getArray()[0].Value <<= OUString(c.url);
        aDescriptor.getArray()[1].Name = u"ReadOnly";
        aDescriptor.getArray()[1].Value <<= true;
        EXPECT_EQ(utf8(m_xDetect->detect(aDescriptor)), utf8(OUString(c.type)));
        // No medium reported a read-only state: the request is answered false, in its entry.
        ASSERT_EQ(aDescriptor.getLength(), 2);
        // The variable starts as true, so the false expected below must have come from the
        // descriptor.
        bool bReadOnly = true;
        EXPECT_TRUE(aDescriptor[1].Value >>= bReadOnly);
        EXPECT_FALSE(bReadOnly);
    }
}

TEST_F(FormulaDetectTest, TheDescriptorScanAndWriteBack)
{
    fs::path aEquation = compoundFile("eq.ole", {{"Equation Native", equationNative(1)}});
    writeFile(m_aDir / "notes.txt", "text");
    // A file name before the URL loses to it; one after a URL is ignored.
    orv::Sequence<beans::PropertyValue> aDescriptor(4);
    auto* p = aDescriptor.getArray();
    p[0].Name = u"FileName";
    p[0].Value <<= fileUrl(m_aDir / "notes.txt");
    p[1].Name = u"URL";
    p[1].Value <<= fileUrl(aEquation);
    p[2].Name = u"FileName";
    p[2].Value <<= fileUrl(m_aDir / "notes.txt");
    p[3].Name = u"AsTemplate";
    p[3].Value <<= true;
    EXPECT_EQ(m_xDetect->detect(aDescriptor), OUString(u"math_MathType_3x"));
    // AsTemplate is written into its own entry; the medium's stream and content are appended.
    ASSERT_EQ(aDescriptor.getLength(), 6);
    // The four given entries keep their places, so the two additions are at indexes 4 and 5.
    EXPECT_EQ(aDescriptor[4].Name, u"InputStream");
    EXPECT_EQ(aDescriptor[5].Name, u"UCBContent");
    // Starting from false shows that the true came out of the entry.
    bool bTemplate = false;
    EXPECT_TRUE(aDescriptor[3].Value >>= bTemplate);
    EXPECT_TRUE(bTemplate);
}

TEST_F(FormulaDetectTest, OnlyRegularFilesAreRead)
{
    // A FIFO without a writer would hold the detection until one came, a device might never
    // end: neither is a formula, and neither is waited for.
    const fs::path aFifo = m_aDir / "pipe.odf";
    ASSERT_EQ(::mkfifo(aFifo.c_str(), 0600), 0);
    // The FIFO covers a read that would block, the device one that would not end. Both must give
    // an empty type.
    for (const fs::path& rPath : {aFifo, fs::path("/dev/zero")})
        EXPECT_EQ(utf8(quortest::withoutWaitingOn(aFifo, [&] { return detect(rPath); })), "")
            << rPath;
    // The medium's stream handed on reads the file when first asked: should a FIFO have taken
    // the file's place by then, it is refused, not waited for.
    const fs::path aEquation = compoundFile("eq.mtf", {{"Equation Native", equationNative(1)}});
    // The descriptor is built here rather than by the fixture's detect(), because the stream the
    // detector adds to it is needed afterwards.
    orv::Sequence<beans::PropertyValue> aDescriptor{beans::PropertyValue(
        u"URL", 0, orv::Any(fileUrl(aEquation)), beans::PropertyState_DIRECT_VALUE)};
    ASSERT_EQ(utf8(m_xDetect->detect(aDescriptor)), "math_MathType_3x");
    orv::Reference<com::tav::quor::io::XInputStream> xStream;
    for (const beans::PropertyValue& r : aDescriptor)
        if (r.Name == u"InputStream")
            r.Value >>= xStream;
    ASSERT_TRUE(xStream.is());
    // The rename puts the FIFO under the path of the equation that was just detected, while the
    // stream obtained before is still held and has not been read.
    fs::rename(aFifo, aEquation);
    const std::string aSaid =
        quortest::withoutWaitingOn(aEquation.string(),
                                   [&]
                                   {
                                       try
                                       {
                                           orv::Sequence<sal_Int8> aBytes;
                                           xStream->readBytes(aBytes, 8);
                                           // Reaching this return means the read went through; the
                                           // text then lacks the expected message and the test
                                           // fails.
                                           return std::string("read");
                                       }
                                       catch (const com::tav::quor::io::IOException& e)
                                       {
                                           return utf8(e.Message);
                                       }
                                   });
    EXPECT_NE(aSaid.find("it is no regular file"), std::string::npos) << aSaid;
}
} // namespace
