// Spreadsheet type detection over files other programs wrote: spreadsheets saved by gnumeric's
// ssconvert in the formats it writes that the detector knows, packages by python3-odf, dBASE
// files by python3-dbf, workbook streams taken out by python3-olefile; byte signatures of the
// formats nothing here writes are made by the test.

#include "detectiontest.hxx"
#include "runcommand.hxx"
#include "tempdir.hxx"

#include <appframe/docfilt.hxx>
#include <office/bootstrap.hxx>

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/document/XExtendedFilterDetection.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <osl/file.hxx>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace fs = std::filesystem;
using rtl::OUString;

namespace
{
// Names the module a filter belongs to. The detector turns down a preselected filter with another
// service name for a compound file, so this must be the same text as its own constant.
constexpr char16_t SHEET[] = u"com.tav.quor.sheet.SpreadsheetDocument";

// Lets a failed comparison print readable text, since the checks compare std::string values. The
// converted string is a temporary, but its characters are copied into the result before it goes
// away.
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

// Binary mode and the string's own length keep zero bytes and line ends as given. The stream is a
// temporary that closes at the end of the statement, so the file is complete before a detector
// opens it.
void writeFile(const fs::path& rPath, const std::string& rBytes)
{
    std::ofstream(rPath, std::ios::binary) << rBytes;
}

// Gives each test a fresh directory, office context and detector, because the test framework
// builds a new fixture object per test. The filter list is shared by the whole process, so both
// SetUp and TearDown empty it.
class SheetDetectTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        office::OfficeSetup setup;
        setup.components.push_back(u"libsheetdetect.so");
        m_xContext = office::createOfficeContext(setup);
        // The spreadsheet's filters, as its configuration names them: the type is the filter
        // name with "kolv_" in front.
        QfxFilter::ImplResetForTest();
        // Ties the short name in private:factory/qkolv to the spreadsheet service. The detector
        // finds its default filter, and with it the service for its lookups, through this name.
        QfxFilter::RegisterFactory(u"qkolv", SHEET);
        // The one spreadsheet filter here whose type has no "kolv_" in front: name and type are
        // both calc8. Its default flag makes it the answer for a new, empty spreadsheet.
        QfxFilter::RegisterFilter(std::make_unique<QfxFilter>(
            u"calc8", u"*.ods", QFX_FILTER_IMPORT | QFX_FILTER_OWN | QFX_FILTER_DEFAULT, u"calc8",
            SHEET, OUString(), u"application/vnd.oasis.opendocument.spreadsheet"));
        for (const char16_t* pName :
             {u"MS Excel 97", u"MS Excel 97 Vorlage/Template", u"MS Excel 5.0/95",
              u"MS Excel 5.0/95 Vorlage/Template", u"MS Excel 95", u"MS Excel 4.0", u"Lotus",
              u"Quattro Pro 6.0", u"DIF", u"SYLK", u"Text - txt - csv (QuorKolv)",
              u"HTML (QuorKolv)", u"kolv_HTML_WebQuery", u"Rich Text Format (QuorKolv)", u"dBase"})
            QfxFilter::RegisterFilter(std::make_unique<QfxFilter>(
                pName, u"", QFX_FILTER_IMPORT, u"kolv_" + OUString(pName), SHEET));
        // A filter of another module, registered so that a test can preselect it by name and see
        // the detector refuse it.
        QfxFilter::RegisterFilter(std::make_unique<QfxFilter>(u"MS Word 97", u"", QFX_FILTER_IMPORT,
                                                              u"writer_MS_Word_97",
                                                              u"com.tav.quor.text.TextDocument"));
        // QUERY_THROW stops the test here if the component is not available, instead of leaving an
        // empty reference for the first detect call.
        m_xDetect.set(m_xContext->getServiceManager()->createInstanceWithContext(
                          u"com.tav.quor.comp.kolv.FormatDetector", m_xContext),
                      orv::QUERY_THROW);
        // One sheet for ssconvert to convert.
        writeFile(m_aDir / "source.csv", "name,amount\nalpha,1\nbeta,2.5\n");
    }
    void TearDown() override
    {
        QfxFilter::ImplResetForTest();
        orv::Reference<com::tav::quor::lang::XComponent>(m_xContext, orv::QUERY_THROW)->dispose();
    }

    // Converts source.csv, which SetUp has written, with the named exporter. A failed conversion
    // is recorded with the program's output, but the path is still returned, so the detection
    // check that follows may fail as well.
    fs::path ssconvert(const std::string& rName, const std::string& rExporter)
    {
        fs::path aPath = m_aDir / rName;
        std::string sOut;
        EXPECT_EQ(quortest::run({"/usr/bin/ssconvert", "--export-type=" + rExporter,
                                 (m_aDir / "source.csv").string(), aPath.string()},
                                &sOut),
                  0)
            << "ssconvert cannot write " << rName << ": " << sOut;
        return aPath;
    }

    // The script finds the path to write in sys.argv[1]. The optional rArg follows as sys.argv[2],
    // and an empty rArg adds no argument at all.
    fs::path python(const std::string& rName, const std::string& rScript,
                    const std::string& rArg = "")
    {
        fs::path aPath = m_aDir / rName;
        std::string sOut;
        std::vector<std::string> aArgs = {"/usr/bin/python3", "-c", rScript, aPath.string()};
        if (!rArg.empty())
            aArgs.push_back(rArg);
        EXPECT_EQ(quortest::run(aArgs, &sOut), 0)
            << "python3 cannot write " << rName << ": " << sOut;
        return aPath;
    }

    fs::path bytes(const std::string& rName, const std::string& rBytes)
    {
        writeFile(m_aDir / rName, rBytes);
        return m_aDir / rName;
    }

    // Asks the detector as a caller would, with the file's URL and, when rFilter is not empty, a
    // preselected filter name. An empty name leaves the property out, so the sequence has one
    // element instead of two and index 1 must not be touched.
    OUString detect(const fs::path& rPath, const OUString& rFilter = OUString())
    {
        orv::Sequence<beans::PropertyValue> aDescriptor(rFilter.isEmpty() ? 1 : 2);
        aDescriptor.getArray()[0].Name = u"URL";
        aDescriptor.getArray()[0].Value <<= fileUrl(rPath);
        if (!rFilter.isEmpty())
        {
            aDescriptor.getArray()[1].Name = u"FilterName";
            aDescriptor.getArray()[1].Value <<= rFilter;
        }
        return m_xDetect->detect(aDescriptor);
    }

    quortest::TempDir m_aTempDir{"sheetdetect"};
    // Initialized from m_aTempDir, so it has to stay declared after it: members are initialized in
    // the order of their declaration.
    fs::path m_aDir = m_aTempDir.path();
    orv::Reference<orv::XComponentContext> m_xContext;
    orv::Reference<com::tav::quor::document::XExtendedFilterDetection> m_xDetect;
};

// A damaged package asked for as a spreadsheet is offered for repair; without an agreed repair
// the preselection stands, and the spreadsheet's load says what is wrong with it.
TEST_F(SheetDetectTest, BrokenPackagesAreOfferedForRepair)
{
    const fs::path aBook =
        python("book.ods", "import sys\nfrom odf.opendocument import OpenDocumentSpreadsheet\n"
                           "OpenDocumentSpreadsheet().save(sys.argv[1])\n");
    quortest::damagedCopy(aBook, m_aDir / "broken book.ods", "styles.xml");
    quortest::runRepairCases(m_xDetect, fileUrl(m_aDir / "broken book.ods"), u"calc8",
                             u"broken book.ods", quortest::repairCases(u"calc8", u"calc8", u""));
    quortest::damagedCopy(aBook, m_aDir / "cut.ods", "-directory");
    quortest::runRepairCases(
        m_xDetect, fileUrl(m_aDir / "cut.ods"), u"calc8", u"",
        {{"unreadable", true, true, false, true, u"calc8", {"error"}, false, false}});
    // The undamaged book is used here; "PK" are the two characters a zip package starts with.
    quortest::checkStreamAndContent(m_xDetect, fileUrl(aBook), "PK");
}

TEST_F(SheetDetectTest, ItsNames)
{
    orv::Reference<com::tav::quor::lang::XServiceInfo> xInfo(m_xDetect, orv::QUERY_THROW);
    EXPECT_EQ(xInfo->getImplementationName(), OUString(u"com.tav.quor.comp.kolv.FormatDetector"));
    EXPECT_TRUE(xInfo->supportsService(u"com.tav.quor.frame.ExtendedTypeDetection"));
}

TEST_F(SheetDetectTest, SpreadsheetsOfOtherProgramsAreDetectedAsTheirFormat)
{
    // Made ahead of the table because the stream.xls case passes this path to its script as input.
    fs::path aXls = ssconvert("book97.xls", "Gnumeric_Excel:excel_biff8");
    struct Case
    {
        fs::path path;
        const char16_t* preselected;
        // The expected type name, empty where nothing may be detected. Without a preselection the
        // CSV file gives an empty type, because delimited text is tested for only when asked for.
        // The file holding both workbook streams gives Excel 97 by default and 5.0/95 when that is
        // preselected.
        const char16_t* type;
    } aCases[] = {
        {aXls, u"", u"kolv_MS Excel 97"},
        {ssconvert("book95.xls", "Gnumeric_Excel:excel_biff7"), u"", u"kolv_MS Excel 5.0/95"},
        {ssconvert("both.xls", "Gnumeric_Excel:excel_dsf"), u"", u"kolv_MS Excel 97"},
        {ssconvert("both2.xls", "Gnumeric_Excel:excel_dsf"), u"MS Excel 5.0/95",
         u"kolv_MS Excel 5.0/95"},
        {ssconvert("sheet.sylk", "Gnumeric_sylk:sylk"), u"", u"kolv_SYLK"},
        {ssconvert("sheet.dif", "Gnumeric_dif:dif"), u"", u"kolv_DIF"},
        {ssconvert("sheet.ods", "Gnumeric_OpenCalc:odf"), u"", u"calc8"},
        {ssconvert("sheet.csv", "Gnumeric_stf:stf_csv"), u"Text - txt - csv (QuorKolv)",
         u"kolv_Text - txt - csv (QuorKolv)"},
        {m_aDir / "sheet.csv", u"", u""},
        {m_aDir / "sheet.csv", u"dBase", u""},
        {ssconvert("page.html", "Gnumeric_html:html40"), u"dBase", u"kolv_kolv_HTML_WebQuery"},
        // The text test comes first: an HTML page asked for as text is text.
        {m_aDir / "page.html", u"Text - txt - csv (QuorKolv)", u"kolv_Text - txt - csv (QuorKolv)"},
        {m_aDir / "page.html", u"HTML (QuorKolv)", u"kolv_HTML (QuorKolv)"},
        {python("table.dbf", "import sys, dbf\nt = dbf.Table(sys.argv[1], 'name C(10); amount "
                             "N(8,2)', dbf_type='db3')\n"
                             "t.open(dbf.READ_WRITE)\nt.append(('alpha', 1))\nt.close()\n"),
         u"dBase", u"kolv_dBase"},
        {m_aDir / "table.dbf", u"", u""},
        // The workbook stream of an Excel 97 file, as a plain file of its own.
        {python("stream.xls",
                "import sys, olefile\nopen(sys.argv[1], 'wb').write("
                "olefile.OleFileIO(sys.argv[2]).openstream('Workbook').read())\n",
                aXls.string()),
         u"", u"kolv_MS Excel 4.0"},
        {python("letter.odt", "import sys\nfrom odf.opendocument import OpenDocumentText\n"
                              "OpenDocumentText().save(sys.argv[1])\n"),
         u"", u""},
    };
    // All the files were written while the table was built, so entries that name a file by its
    // path alone, such as sheet.csv asked for as dBase, find it here.
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.path.filename().string() + " / " + utf8(OUString(c.preselected)));
        EXPECT_EQ(utf8(detect(c.path, c.preselected)), utf8(OUString(c.type)));
    }
}

TEST_F(SheetDetectTest, SignaturesOfFormatsNothingHereWrites)
{
    // Bytes behind the signature, since a pattern matches only if the file goes on after it.
    const std::string aPad(16, '\0');
    struct Case
    {
        // Values with zero bytes are built with an explicit length; from a plain literal the
        // string would end at the first zero. For "a\0\0b" the pairs are (a, 0) and (0, b), so
        // zeros stand on both sides and the text test refuses it.
        std::string bytes;
        const char16_t* preselected;
        const char16_t* type;
    } aCases[] = {
        {std::string("\x00\x00\x02\x00\x06\x04", 6) + aPad, u"", u"kolv_Lotus"},
        {std::string("\x00\x00\x1A\x00\x02\x10\x04\x00", 8) + aPad, u"", u"kolv_Lotus"},
        {std::string("\x00\x00\x02\x00\x07\x10", 6) + aPad, u"", u"kolv_Quattro Pro 6.0"},
        {std::string("\x09\x04\x06\x00\x00\x00\x10\x00", 8) + aPad, u"", u"kolv_MS Excel 4.0"},
        // The pattern must be followed by at least one byte.
        {"ID;P", u"", u""},
        {"ID;P\n", u"", u"kolv_SYLK"},
        {"TABLE\r\n0,1\r\n\"gnumeric\"\r\n", u"", u"kolv_DIF"},
        {"{\\rtf1\\ansi hello}", u"", u""},
        {"{\\rtf1\\ansi hello}", u"Text - txt - csv (QuorKolv)",
         u"kolv_Text - txt - csv (QuorKolv)"},
        {"{\\rtf1\\ansi hello}", u"dBase", u"kolv_Rich Text Format (QuorKolv)"},
        // Text: 16-bit without a byte order mark passes, zeros on both sides do not.
        {std::string("a\0b\0c\0", 6), u"Text - txt - csv (QuorKolv)",
         u"kolv_Text - txt - csv (QuorKolv)"},
        {std::string("a\0\0b", 4), u"Text - txt - csv (QuorKolv)", u""},
        // A preselection of another module's format is not confirmed.
        {"plain words", u"MS Word 97", u""},
    };
    int i = 0;
    for (const Case& c : aCases)
    {
        // The trace takes the number before i++ raises it in the next statement, so a failure
        // reported as 4 belongs to the file f4.
        SCOPED_TRACE(std::to_string(i));
        EXPECT_EQ(utf8(detect(bytes("f" + std::to_string(i++), c.bytes), c.preselected)),
                  utf8(OUString(c.type)));
    }
}

TEST_F(SheetDetectTest, DbaseHeadersThatAreNotPlausible)
{
    // Builds a file of nSize bytes with an accepted version byte, the header length at offsets 8
    // and 9, low byte first, and a terminator. A length of 300 is stored as 0x2C, 0x01. nSize must
    // be at least 10 for these writes.
    auto header = [](sal_uInt16 nLength, sal_Size nSize, sal_Size nTerminator)
    {
        std::string s(nSize, '\0');
        s[0] = 0x03;
        s[8] = char(nLength & 0xFF);
        s[9] = char(nLength >> 8);
        // A terminator at or past the end is left out: with 64 bytes, offset 64 does not exist.
        if (nTerminator < nSize)
            s[nTerminator] = 0x0D;
        return s;
    };
    struct Case
    {
        std::string bytes;
        const char16_t* type;
    } aCases[] = {
        {header(97, 200, 96), u"kolv_dBase"},
        {header(97, 200, 64), u"kolv_dBase"},
        {header(97, 200, 32), u""},  // offset 32 is never looked at
        {header(65, 64, 64), u""},   // 64 bytes are too few
        {header(64, 200, 64), u""},  // a header of 64 bytes
        {header(300, 200, 64), u""}, // longer than the file
    };
    int i = 0;
    // For a length of 97 the detector starts at (97 - 1) / 32 = 3 and looks at offsets 96 and 64,
    // which is why a terminator at either one is enough and one at 32 is not.
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(std::to_string(i));
        EXPECT_EQ(utf8(detect(bytes("d" + std::to_string(i++), c.bytes), u"dBase")),
                  utf8(OUString(c.type)));
    }
}

TEST_F(SheetDetectTest, FactoryUrls)
{
    // Spelling out std::pair turns the literals into pointers, which gives both entries one type
    // although their lengths differ; the loop over a braced list needs that. The second URL names
    // another module, so the answer is an empty type.
    for (const auto& [pUrl, pType] :
         {std::pair{u"private:factory/qkolv", u"calc8"}, std::pair{u"private:factory/qdraw", u""}})
    {
        orv::Sequence<beans::PropertyValue> aDescriptor(1);
        aDescriptor.getArray()[0].Name = u"URL";
        aDescriptor.getArray()[0].Value <<= OUString(pUrl);
        EXPECT_EQ(utf8(m_xDetect->detect(aDescriptor)), utf8(OUString(pType)));
    }
}
} // namespace
