// The meta stream of component documents: document properties written for python3-odf to read,
// a meta stream python3-odf wrote read back into them, and the values' text forms.
#include <odfio/xmlmeta.hxx>

#include "runcommand.hxx"
#include "metadocument.hxx"
#include "saxtexthandler.hxx"
#include "tempdir.hxx"

#include <appframe/docprops.hxx>

#include <com/tav/quor/beans/IllegalTypeException.hxx>
#include <com/tav/quor/beans/NotRemoveableException.hxx>
#include <com/tav/quor/beans/PropertyExistException.hxx>
#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/beans/XPropertyAccess.hxx>
#include <com/tav/quor/beans/XPropertyContainer.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/document/XDocumentPropertiesSupplier.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <rtl/ref.hxx>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

using namespace odfio;
namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace document = com::tav::quor::document;
namespace lang = com::tav::quor::lang;
namespace util = com::tav::quor::util;
using rtl::OUString;

namespace
{
// Turns the string into UTF-8 so that it can be compared with plain literals and printed by a
// failed check.
std::string str(const OUString& s)
{
    return std::string(s.toUtf8());
}

using Document = odfiotest::MetaDocument;
using odfiotest::MetaImport;

// With no flag set but the meta part and the OASIS one, there is no content to write, so the class
// overrides none of the hooks.
class MetaExport : public QvXMLExport
{
public:
    MetaExport() : QvXMLExport({}, OUString(u"test"), XML_DOCUMENT, EXPORT_META | EXPORT_OASIS)
    {
        GetNamespaceMap().AddStandard(XML_NAMESPACE_OFFICE);
    }
};

// Writes the meta stream of a document and returns it as text. The sink and the source document
// both have to be set before filter runs, and the reference keeps the export alive until then.
std::string exportMeta(const orv::Reference<lang::XComponent>& xDoc)
{
    rtl::Reference<MetaExport> xExport(new MetaExport);
    odfiotest::TextSink aSink;
    xExport->initialize({orv::Any(aSink.x)});
    xExport->setSourceDocument(xDoc);
    EXPECT_TRUE(xExport->filter({}));
    return aSink.text();
}

// Reads a meta stream into the given properties. An exception of the parser passes through to the
// caller, which the test with the broken stream depends on.
void importMeta(const orv::Reference<document::XDocumentProperties>& xProps,
                const std::string& rText)
{
    MetaImport aImport(xProps);
    SaxParser aParser;
    aParser.setDocumentHandler(&aImport);
    aParser.parseStream(rText.data(), rText.size(), "meta.xml");
}

// The container for adding properties does not read them, so the same object is asked for its
// property set; QUERY_THROW raises an exception if it has none.
orv::Any userValue(const orv::Reference<document::XDocumentProperties>& xProps,
                   const char16_t* pName)
{
    return orv::Reference<beans::XPropertySet>(xProps->getUserDefinedProperties(), orv::QUERY_THROW)
        ->getPropertyValue(pName);
}

// A text document python3-odf made itself, with our meta stream in place of its own, loaded by
// python3-odf as m; its arguments: the scratch document, our meta stream, the document made.
constexpr const char* LOAD_OURS_WITH_PYTHON_ODF =
    "import sys, zipfile\n"
    "from odf.opendocument import OpenDocumentText, load\n"
    "from odf import dc, meta, teletype\n"
    "base, ours, path = sys.argv[1], sys.argv[2], sys.argv[3]\n"
    "OpenDocumentText().save(base)\n"
    "with zipfile.ZipFile(base) as zin, zipfile.ZipFile(path, 'w') as zout:\n"
    "    for item in zin.infolist():\n"
    "        data = open(ours, 'rb').read() if item.filename == 'meta.xml' else "
    "zin.read(item.filename)\n"
    "        zout.writestr(item, data)\n"
    "m = load(path).meta\n";

} // namespace

TEST(XMLMeta, DatesAndDurationsReadAndWriteTheirTextForms)
{
    const struct
    {
        const char* pText;
        bool bValid;
        // A date keeps hundredths of a second and no more: .5 returns as .50, and .123456789 is
        // cut to .12. An offset such as +01:00 is accepted but not applied, so the clock time
        // stays. A date alone means midnight.
        const char* pWritten; // as written back
    } aDates[] = {
        {"2026-03-02T09:15:30", true, "2026-03-02T09:15:30"},
        {"2026-03-02T09:15:30.5", true, "2026-03-02T09:15:30.50"},
        {"2026-03-02T09:15:30.123456789Z", true, "2026-03-02T09:15:30.12"},
        {"2026-03-02T09:15:30+01:00", true, "2026-03-02T09:15:30"},
        {"2026-03-02", true, "2026-03-02T00:00:00"},
        {"2026-13-02", false, ""},
        {"2026-03-02T25:00:00", false, ""},
        {"2026-3-2", false, ""},
        {"2026-03-02T09:15", false, ""},
        {"yesterday", false, ""},
        {"", false, ""},
    };
    for (const auto& r : aDates)
    {
        const std::optional<util::DateTime> aDate = ImportDateTime(r.pText);
        // Stops the test on a wrong verdict; beyond this line a value is there exactly when the
        // table says so.
        ASSERT_EQ(aDate.has_value(), r.bValid) << r.pText;
        if (aDate)
        {
            EXPECT_EQ(ExportDateTime(*aDate), r.pWritten) << r.pText;
        }
    }
    EXPECT_EQ(ExportDateTime(util::DateTime()), "") << "the empty date is no date";

    const struct
    {
        const char* pText;
        // P1DT2H is 86400 + 7200 = 93600, and the fraction in PT1.5S is cut off. A year has no
        // fixed number of seconds, so P1Y is refused, and 99999999 hours do not fit into 32 bits.
        sal_Int32 nSeconds; // -1: refused
    } aDurations[] = {
        {"PT1H2M3S", 3723}, {"PT0S", 0},         {"P1DT2H", 93600}, {"PT90M", 5400},
        {"PT1.5S", 1},      {"P1Y", -1},         {"PT", -1},        {"1H", -1},
        {"PT-5S", -1},      {"PT99999999H", -1}, {"", -1},
    };
    for (const auto& r : aDurations)
    {
        const std::optional<sal_Int32> n = ImportDuration(r.pText);
        // As negative durations are refused, -1 cannot be mistaken for a value that was read.
        EXPECT_EQ(n.value_or(-1), r.nSeconds) << r.pText;
    }
    // 3723 is 3600 + 2 * 60 + 3, written with one part each for hours, minutes and seconds.
    EXPECT_EQ(ExportDuration(3723), "PT1H2M3S");
}

TEST(XMLMeta, PythonOdfReadsThePropertiesWeWrite)
{
    rtl::Reference<Document> xDoc(new Document);
    // These are the properties of the document itself, so what is set here is what exportMeta
    // finds through xDoc.
    const orv::Reference<document::XDocumentProperties> xProps = xDoc->mxProps;
    // The title holds characters that are markup in XML and must come back unchanged from another
    // reader.
    xProps->setTitle(u"Quarterly <sales> & more");
    xProps->setSubject(u"Sales");
    xProps->setDescription(u"Two lines\nof text");
    xProps->setAuthor(u"Ada Lovelace");
    xProps->setModifiedBy(u"Charles Babbage");
    xProps->setKeywords({OUString(u"sales"), OUString(u"Übersicht")});
    // The arguments run from the smallest part to the largest: hundredths, seconds, minutes,
    // hours, day, month, year. This is 2026-03-02T09:15:30.
    xProps->setCreationDate(util::DateTime(0, 30, 15, 9, 2, 3, 2026));
    // The 25 hundredths show that a fraction is written, as ".25", while the creation date above
    // has none and ends with its seconds.
    xProps->setModificationDate(util::DateTime(25, 0, 0, 18, 4, 3, 2026));
    // The address and the name of the template go out as two attributes of a single element, which
    // the script prints on one line.
    xProps->setTemplateURL(u"file:///tmp/templates/report.ott");
    xProps->setTemplateName(u"Report");
    xProps->setEditingCycles(3);
    xProps->setEditingDuration(3723);
    auto xUser = xProps->getUserDefinedProperties();
    // The type of the value decides the value type in the stream: a string gives string, a double
    // float, a bool boolean and a DateTime date.
    xUser->addProperty(u"Department", 128, orv::Any(OUString(u"R&D")));
    xUser->addProperty(u"Budget", 128, orv::Any(1234.5));
    // False on purpose: a value that looks like nothing must be written all the same.
    xUser->addProperty(u"Approved", 128, orv::Any(false));
    xUser->addProperty(u"Due", 128, orv::Any(util::DateTime(0, 0, 0, 12, 31, 12, 2026)));

    quortest::TempDir aDir;
    const std::string aMeta = aDir.file("meta.xml");
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before xmllint opens it.
    std::ofstream(aMeta) << exportMeta(xDoc.get());
    std::string aOut;
    // Checks first that the stream is well-formed XML, so that a failure further on is about its
    // meaning.
    ASSERT_EQ(quortest::run({"xmllint", "--noout", "--nonet", aMeta}, &aOut), 0) << aOut;

    // Prints one line for each kind in the order of the tuple, with elements of the same kind
    // joined by a bar. The expected text below must keep that order.
    const std::string aScript =
        std::string(LOAD_OURS_WITH_PYTHON_ODF) +
        "def text(kind):\n"
        "    return '|'.join(teletype.extractText(e) for e in m.getElementsByType(kind))\n"
        "for kind in (dc.Title, dc.Subject, dc.Description, meta.InitialCreator, dc.Creator,\n"
        "             meta.Keyword, meta.CreationDate, dc.Date, meta.EditingCycles,\n"
        "             meta.EditingDuration):\n"
        "    print(text(kind))\n"
        "t = m.getElementsByType(meta.Template)[0]\n"
        "print(t.getAttribute('href') + ' ' + t.getAttribute('title'))\n"
        "for u in m.getElementsByType(meta.UserDefined):\n"
        "    print(u.getAttribute('name') + '=' + u.getAttribute('valuetype') + ':' + "
        "teletype.extractText(u))\n";
    // With -c, Python puts the arguments behind the script into sys.argv from index 1 on, so base,
    // ours and path are the three files in this order.
    ASSERT_EQ(quortest::run({"/usr/bin/python3", "-c", aScript, aDir.file("base.odt"), aMeta,
                             aDir.file("ours.odt")},
                            &aOut),
              0)
        << "python3-odf (Debian package python3-odf) could not read our meta data: " << aOut;
    // The description holds a line feed and so takes two lines. The literal is split before
    // "bersicht" because b and e are hexadecimal digits and would be drawn into the escape \x9c.
    // The user-defined properties come out in the order they were added.
    EXPECT_EQ(aOut, "Quarterly <sales> & more\n"
                    "Sales\n"
                    "Two lines\nof text\n"
                    "Ada Lovelace\n"
                    "Charles Babbage\n"
                    "sales|\xc3\x9c"
                    "bersicht\n"
                    "2026-03-02T09:15:30\n"
                    "2026-03-04T18:00:00.25\n"
                    "3\n"
                    "PT1H2M3S\n"
                    "file:///tmp/templates/report.ott Report\n"
                    "Department=string:R&D\n"
                    "Budget=float:1234.5\n"
                    "Approved=boolean:false\n"
                    "Due=date:2026-12-31T12:00:00\n");
}

TEST(XMLMeta, AMetaStreamPythonOdfWroteLoadsIntoTheProperties)
{
    quortest::TempDir aDir;
    // Builds a document with the library, saves it and prints its meta.xml to the standard output,
    // so that run delivers the stream in aMeta.
    const std::string aScript =
        "import sys, zipfile\n"
        "from odf.opendocument import OpenDocumentText\n"
        "from odf import dc, meta\n"
        "doc = OpenDocumentText()\n"
        "doc.meta.addElement(dc.Title(text='Inventory & stock'))\n"
        "doc.meta.addElement(dc.Subject(text='Stock'))\n"
        "doc.meta.addElement(meta.InitialCreator(text='Grace Hopper'))\n"
        "doc.meta.addElement(meta.Keyword(text='parts'))\n"
        "doc.meta.addElement(meta.Keyword(text='bins'))\n"
        "doc.meta.addElement(meta.CreationDate(text='2025-11-20T08:30:00'))\n"
        "doc.meta.addElement(meta.EditingDuration(text='PT2H5M'))\n"
        "doc.meta.addElement(meta.Template(type='simple', href='file:///t/stock.ott', "
        "title='Stock'))\n"
        "doc.meta.addElement(meta.UserDefined(name='Shelves', valuetype='float', text='42'))\n"
        "doc.meta.addElement(meta.UserDefined(name='Checked', valuetype='boolean', "
        "text='true'))\n"
        "doc.meta.addElement(meta.UserDefined(name='Since', valuetype='date', "
        "text='2020-01-15'))\n"
        "doc.meta.addElement(meta.UserDefined(name='Owner', text='Stores'))\n"
        "doc.save(sys.argv[1])\n"
        "sys.stdout.write(zipfile.ZipFile(sys.argv[1]).read('meta.xml').decode('utf-8'))\n";
    std::string aMeta;
    // On failure aMeta holds the output of the script, hence its place in the message; without a
    // stream the checks below would mean nothing.
    ASSERT_EQ(quortest::run({"/usr/bin/python3", "-c", aScript, aDir.file("stock.odt")}, &aMeta), 0)
        << "python3-odf (Debian package python3-odf) could not write a document: " << aMeta;

    rtl::Reference<QfxDocumentProperties> xProps(new QfxDocumentProperties);
    // What the stream holds replaces what was there.
    xProps->setDescription(u"old description");
    // Has no counterpart in the stream, so it must be gone after the import; the count at the end
    // shows it.
    xProps->getUserDefinedProperties()->addProperty(u"Stale", 128, orv::Any(OUString(u"x")));
    importMeta(xProps.get(), aMeta);

    EXPECT_EQ(str(xProps->getTitle()), "Inventory & stock");
    EXPECT_EQ(str(xProps->getSubject()), "Stock");
    EXPECT_EQ(str(xProps->getAuthor()), "Grace Hopper");
    EXPECT_EQ(str(xProps->getDescription()), "");
    // A test for the beginning of the string: rfind from position 0 can match only there. The
    // script sets no generator, so the library wrote its own, and what follows the name may
    // change.
    EXPECT_EQ(str(xProps->getGenerator()).rfind("ODFPY", 0), 0u) << str(xProps->getGenerator());
    // Stops here if the number is wrong, as the next line takes the second element.
    ASSERT_EQ(xProps->getKeywords().getLength(), 2);
    EXPECT_EQ(str(xProps->getKeywords()[1]), "bins");
    // The stream has 2025-11-20T08:30:00, so both hundredths and seconds are 0.
    EXPECT_EQ(xProps->getCreationDate(), util::DateTime(0, 0, 30, 8, 20, 11, 2025));
    // PT2H5M is 2 * 3600 + 5 * 60 = 7500 seconds.
    EXPECT_EQ(xProps->getEditingDuration(), 7500);
    EXPECT_EQ(str(xProps->getTemplateURL()), "file:///t/stock.ott");
    EXPECT_EQ(str(xProps->getTemplateName()), "Stock");
    // The text 42 has no decimal point, yet the value type float makes it a double.
    EXPECT_EQ(userValue(xProps.get(), u"Shelves"), orv::Any(42.0));
    EXPECT_EQ(userValue(xProps.get(), u"Checked"), orv::Any(true));
    // A date without a time is read as midnight of that day.
    EXPECT_EQ(userValue(xProps.get(), u"Since"), orv::Any(util::DateTime(0, 0, 0, 0, 15, 1, 2020)));
    // The script gives Owner no value type, and such a property is read as a string.
    EXPECT_EQ(userValue(xProps.get(), u"Owner"), orv::Any(OUString(u"Stores")));
    orv::Reference<beans::XPropertyAccess> xAccess(xProps->getUserDefinedProperties(),
                                                   orv::QUERY_THROW);
    // Shelves, Checked, Since and Owner are the four.
    EXPECT_EQ(xAccess->getPropertyValues().getLength(), 4) << "the stale property is gone";
}

TEST(XMLMeta, BadValuesAreKeptAsTextOrLeftOutAndABrokenStreamChangesNothing)
{
    // Leaves office:meta open, so that the cases below can add their elements and close both
    // elements, or leave them open.
    const std::string aHead =
        R"(<office:document-meta xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0")"
        R"( xmlns:meta="urn:oasis:names:tc:opendocument:xmlns:meta:1.0")"
        R"( xmlns:dc="http://purl.org/dc/elements/1.1/"><office:meta>)";
    rtl::Reference<QfxDocumentProperties> xProps(new QfxDocumentProperties);
    // Several bad values share one stream with a good title, to show that a bad one does not stop
    // the others from being read. N comes twice, first as a text that is no number and then as 2.
    importMeta(xProps.get(),
               aHead + "<dc:title>T</dc:title><meta:creation-date>soon</meta:creation-date>"
                       "<meta:editing-cycles>99999</meta:editing-cycles>"
                       "<meta:user-defined meta:name=\"N\" meta:value-type=\"float\">many"
                       "</meta:user-defined>"
                       "<meta:user-defined meta:value-type=\"float\">1</meta:user-defined>"
                       "<meta:user-defined meta:name=\"N\" meta:value-type=\"float\">2"
                       "</meta:user-defined>"
                       "<dc:unknown>skipped</dc:unknown></office:meta></office:document-meta>");
    EXPECT_EQ(str(xProps->getTitle()), "T");
    EXPECT_EQ(xProps->getCreationDate(), util::DateTime()) << "no date: left empty";
    EXPECT_EQ(xProps->getEditingCycles(), 0) << "out of range: left out";
    // The second N replaces the first, type and all: the value is the number 2 and not the text
    // "many".
    EXPECT_EQ(userValue(xProps.get(), u"N"), orv::Any(2.0)) << "the last of one name holds";
    orv::Reference<beans::XPropertyAccess> xAccess(xProps->getUserDefinedProperties(),
                                                   orv::QUERY_THROW);
    EXPECT_EQ(xAccess->getPropertyValues().getLength(), 1) << "a property without a name is none";

    // Here the unreadable number has no later value of the same name to replace it, so what
    // becomes of it can be seen.
    importMeta(xProps.get(), aHead + "<meta:user-defined meta:name=\"M\" "
                                     "meta:value-type=\"float\">many</meta:user-defined>"
                                     "</office:meta></office:document-meta>");
    EXPECT_EQ(userValue(xProps.get(), u"M"), orv::Any(OUString(u"many")))
        << "a value that is not of its type stays as text";

    // Set after the earlier imports, so that it is the title in place when the broken stream
    // arrives.
    xProps->setTitle(u"kept");
    // The title is complete when the stream breaks off inside the subject. A value already read
    // must therefore not show in the properties if the rest of the stream fails.
    EXPECT_THROW(importMeta(xProps.get(), aHead + "<dc:title>lost</dc:title><dc:subject>"),
                 SaxParseException);
    EXPECT_EQ(str(xProps->getTitle()), "kept");
}

TEST(XMLMeta, UserDefinedPropertiesKeepTheirTypes)
{
    rtl::Reference<QfxDocumentProperties> xProps(new QfxDocumentProperties);
    auto xUser = xProps->getUserDefinedProperties();
    // A second interface of the same object: xUser adds and removes properties, xSet reads and
    // changes their values.
    orv::Reference<beans::XPropertySet> xSet(xUser, orv::QUERY_THROW);
    xUser->addProperty(u"Count", 0, orv::Any(sal_Int32(1)));
    // A name that is taken is refused; adding does not overwrite the value 1.
    EXPECT_THROW(xUser->addProperty(u"Count", 0, orv::Any(sal_Int32(2))),
                 beans::PropertyExistException);
    EXPECT_THROW(xUser->addProperty(u"", 0, orv::Any(true)), lang::IllegalArgumentException);
    // A property gets its type from its first value, and a void value has none to give.
    EXPECT_THROW(xUser->addProperty(u"Void", 0, orv::Any()), beans::IllegalTypeException);
    // Count was added as a 32-bit integer, so a string is refused, while the integer 7 below is
    // accepted.
    EXPECT_THROW(xSet->setPropertyValue(u"Count", orv::Any(OUString(u"two"))),
                 lang::IllegalArgumentException);
    xSet->setPropertyValue(u"Count", orv::Any(sal_Int32(7)));
    EXPECT_EQ(xSet->getPropertyValue(u"Count"), orv::Any(sal_Int32(7)));
    // Count was added with the attributes 0 and cannot be removed. A name that does not exist
    // gives a different exception, so a caller can tell the two apart.
    EXPECT_THROW(xUser->removeProperty(u"Count"), beans::NotRemoveableException);
    EXPECT_THROW(xUser->removeProperty(u"Nothing"), beans::UnknownPropertyException);
    EXPECT_THROW(xProps->setEditingCycles(-1), lang::IllegalArgumentException);

    // Set so that there is something for resetUserData to clear.
    xProps->setModifiedBy(u"someone");
    // Makes the properties those of a new document by the given author: the last editor is
    // cleared, the editing cycles start at 1 and a creation date is set.
    xProps->resetUserData(u"Ada");
    EXPECT_EQ(str(xProps->getAuthor()), "Ada");
    EXPECT_EQ(str(xProps->getModifiedBy()), "");
    EXPECT_EQ(xProps->getEditingCycles(), 1);
    // The exact date cannot be known beforehand, so a lower bound for the year has to do; an unset
    // date would fail it.
    EXPECT_GE(xProps->getCreationDate().Year, 2024);
}

TEST(XMLMeta, EmptyKeywordsComeBackAsTheyWereRead)
{
    const std::string aHead =
        R"(<office:document-meta xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0")"
        R"( xmlns:meta="urn:oasis:names:tc:opendocument:xmlns:meta:1.0"><office:meta>)";
    const std::string aTail = "</office:meta></office:document-meta>";
    const struct
    {
        const char* what;
        std::string aKeywords; // the elements as another program writes them
        // One expectation for three readings: the import of the foreign stream, the import of our
        // own output, and what python3-odf finds in that output.
        std::vector<std::string> aRead;
    } aCases[] = {
        {"one empty element", "<meta:keyword></meta:keyword>", {""}},
        {"an empty one among others",
         "<meta:keyword>a</meta:keyword><meta:keyword/><meta:keyword>b</meta:keyword>",
         {"a", "", "b"}},
        {"only empty ones", "<meta:keyword/><meta:keyword/>", {"", ""}},
    };
    // Copies the sequence into a vector of UTF-8 strings, which can be compared with aRead as a
    // whole, in number, order and text.
    auto keywords = [](const orv::Reference<document::XDocumentProperties>& xProps)
    {
        std::vector<std::string> a;
        for (const OUString& s : xProps->getKeywords())
            a.push_back(str(s));
        return a;
    };
    // Shared by the cases; their files have the same names and are overwritten in each round.
    quortest::TempDir aDir;
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.what);
        rtl::Reference<Document> xDoc(new Document);
        // Goes into the properties of xDoc, so that exportMeta can write the same keywords again
        // from the document.
        importMeta(xDoc->mxProps, aHead + c.aKeywords + aTail);
        EXPECT_EQ(keywords(xDoc->mxProps), c.aRead);

        const std::string aWritten = exportMeta(xDoc.get());
        // A new object, so that the keywords found in it can only come from the stream just
        // written.
        rtl::Reference<QfxDocumentProperties> xBack(new QfxDocumentProperties);
        importMeta(xBack.get(), aWritten);
        EXPECT_EQ(keywords(xBack.get()), c.aRead) << aWritten;

        // python3-odf reads as many keywords, with the same texts, from what we wrote.
        const std::string aMeta = aDir.file("meta.xml");
        // Replaces the file of the case before and closes it at the end of the statement, ahead of
        // the script that reads it.
        std::ofstream(aMeta) << aWritten;
        std::string aOut;
        // The brackets make an empty keyword visible: it prints "[]", where a bare empty line
        // would be easy to miss.
        ASSERT_EQ(quortest::run({"/usr/bin/python3", "-c",
                                 std::string(LOAD_OURS_WITH_PYTHON_ODF) +
                                     "for e in m.getElementsByType(meta.Keyword):\n"
                                     "    print('[' + teletype.extractText(e) + ']')\n",
                                 aDir.file("base.odt"), aMeta, aDir.file("ours.odt")},
                                &aOut),
                  0)
            << aOut;
        // Builds the same lines as the script: for a, an empty one and b this is "[a]", "[]" and
        // "[b]", each with a line feed.
        std::string aExpected;
        for (const std::string& s : c.aRead)
            aExpected += "[" + s + "]\n";
        EXPECT_EQ(aOut, aExpected);
    }
}
