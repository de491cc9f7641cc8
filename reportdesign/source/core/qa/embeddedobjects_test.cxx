// Charts and other embedded objects in a report: their sub-storages in the document storage,
// saved through the report XML writer and read back through its reader (checked with unzip,
// xmllint and Python's zipfile), copied with their component, and kept across undo and redo.
// Fixed lines take the same way and come back in their own direction.
#include "reportdefinition.hxx"

#include <office/bootstrap.hxx>
#include <office/loader.hxx>
#include <reportmodel.hxx>
#include <rptobject.hxx>
#include <undoactions.hxx>
#include <undoenv.hxx>

#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/document/XStorageBasedDocument.hxx>
#include <com/tav/quor/drawing/XShapes.hxx>
#include <com/tav/quor/embed/ElementModes.hxx>
#include <com/tav/quor/embed/EmbedStates.hxx>
#include <com/tav/quor/embed/UnreachableStateException.hxx>
#include <com/tav/quor/embed/XDocumentSubStorageSupplier.hxx>
#include <com/tav/quor/embed/XEmbedPersist.hxx>
#include <com/tav/quor/embed/XEmbeddedObject.hxx>
#include <com/tav/quor/embed/XStorage.hxx>
#include <com/tav/quor/embed/XTransactedObject.hxx>
#include <com/tav/quor/io/IOException.hxx>
#include <com/tav/quor/io/XInputStream.hxx>
#include <com/tav/quor/io/XOutputStream.hxx>
#include <com/tav/quor/io/XStream.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/document/XEmbeddedObjectResolver.hxx>
#include <com/tav/quor/beans/NamedValue.hxx>
#include <com/tav/quor/lang/XSingleServiceFactory.hxx>
#include <com/tav/quor/container/XIndexContainer.hxx>
#include <com/tav/quor/report/XFixedLine.hxx>
#include <com/tav/quor/report/XFormatCondition.hxx>
#include <com/tav/quor/report/XReportDefinition.hxx>
#include <com/tav/quor/report/XSection.hxx>
#include <com/tav/quor/report/XShape.hxx>
#include <com/tav/quor/util/XCloneable.hxx>
#include <comphelper/embeddedobjectcontainer.hxx>
#include <osl/file.hxx>

#include "runcommand.hxx"
#include "testcontroller.hxx"

#include <gtest/gtest.h>

#include <tempdir.hxx>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace orv = com::tav::quor::orv;
namespace awt = com::tav::quor::awt;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace document = com::tav::quor::document;
namespace drawing = com::tav::quor::drawing;
namespace embed = com::tav::quor::embed;
namespace io = com::tav::quor::io;
namespace lang = com::tav::quor::lang;
namespace report = com::tav::quor::report;
namespace util = com::tav::quor::util;
using rtl::OUString;

namespace
{
namespace embeddedobjectstest
{
namespace ElementModes = embed::ElementModes;

// Makes a UTF-8 std::string, so values can be compared with plain literals and read in a failure
// message.
std::string str(const OUString& r)
{
    return std::string(r.toUtf8().getStr());
}

// A small chart document's content, as a chart module would store it.
const std::string CHART_CONTENT =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<office:document-content "
    "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
    "xmlns:chart=\"urn:oasis:names:tc:opendocument:xmlns:chart:1.0\" "
    "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" office:version=\"1.2\">"
    "<office:body><office:chart><chart:chart chart:class=\"chart:bar\"><chart:plot-area "
    "table:cell-range-address=\"local-table.$A$1:.$B$3\"/></chart:chart></office:chart>"
    "</office:body></office:document-content>\n";

// Three rounds of the 256 byte values, 768 bytes in all. They include zero, line ends and values
// above 127, so a copy that stops at a zero or converts text would not come out equal.
std::string binaryBytes()
{
    std::string a;
    for (int round = 0; round < 3; ++round)
        for (int i = 0; i < 256; ++i)
            a.push_back(static_cast<char>(i));
    return a;
}

// Replaces the whole stream: TRUNCATE drops the old content, so a shorter text such as "changed"
// leaves no tail of the longer one behind. The media type is a property of the stream, set once
// the output is closed.
void writeStream(const orv::Reference<embed::XStorage>& xStorage, const OUString& rName,
                 const std::string& rBytes, const OUString& rMediaType)
{
    orv::Reference<io::XStream> xStream =
        xStorage->openStreamElement(rName, ElementModes::READWRITE | ElementModes::TRUNCATE);
    // The length is passed along with the pointer, so zero bytes in the data are written like the
    // others.
    xStream->getOutputStream()->writeBytes(orv::Sequence<sal_Int8>(
        reinterpret_cast<const sal_Int8*>(rBytes.data()), sal_Int32(rBytes.size())));
    xStream->getOutputStream()->closeOutput();
    orv::Reference<beans::XPropertySet>(xStream, orv::QUERY_THROW)
        ->setPropertyValue(u"MediaType", orv::Any(rMediaType));
}

// Reads in chunks of up to 4096 bytes until a call gives none. The length appended is that of the
// chunk actually filled, so a short last chunk adds no stray bytes.
std::string readStream(const orv::Reference<embed::XStorage>& xStorage, const OUString& rName)
{
    orv::Reference<io::XInputStream> xIn =
        xStorage->openStreamElement(rName, ElementModes::READ)->getInputStream();
    std::string aBytes;
    orv::Sequence<sal_Int8> aChunk;
    while (xIn->readBytes(aChunk, 4096) > 0)
        aBytes.append(reinterpret_cast<const char*>(aChunk.getConstArray()), aChunk.getLength());
    return aBytes;
}

// The persist name is the link between shape and data: the object's sub-storage in the document
// storage goes by the same name.
OUString persistNameOf(const orv::Reference<orv::XInterface>& xShape)
{
    OUString aName;
    orv::Reference<beans::XPropertySet>(xShape, orv::QUERY_THROW)
        ->getPropertyValue(u"PersistName") >>= aName;
    return aName;
}

// Holds one report made in SetUp() and those the tests load from files, together with the helpers
// to fill a report with a chart, store it, load it and look into the package with other tools.
class EmbeddedObjectTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pTempDir = std::make_unique<quortest::TempDir>("rptembed");
        m_aDir = m_pTempDir->path().string();
        office::OfficeSetup setup;
        // The parts a round trip needs are given by full path in the program directory: storage,
        // report model, report XML, the SAX writer, number formats and document services.
        for (const char* pLib : {"/libstoragefactory.so", "/libreportmodel.so", "/libreportxml.so",
                                 "/libsaxwriter.so", "/libnumberformats.so", "/libdocservices.so"})
            setup.components.push_back(OUString::fromUtf8(office::programDirectory() + pLib));
        m_xContext = office::createOfficeContext(setup);
        m_pReport = new reportdesign::OReportDefinition(m_xContext);
        m_xReport = m_pReport;
        // The fixture's report goes into the same list as the loaded ones, so TearDown() treats
        // them alike.
        m_aReports.push_back(m_xReport);
    }
    // The order matters: the model lets go of the controller, the undo actions made for the report
    // are cleared, and then the reports are disposed while the context they were created with
    // still exists. The temporary folder goes when nothing uses its files any more.
    void TearDown() override
    {
        if (m_pReport && m_pReport->getSdrModel())
            m_pReport->getSdrModel()->detachController();
        m_aController.aUndo.Clear();
        for (const auto& x : m_aReports)
            orv::Reference<lang::XComponent>(x, orv::QUERY_THROW)->dispose();
        m_aReports.clear();
        m_xReport.clear();
        orv::Reference<lang::XComponent>(m_xContext, orv::QUERY_THROW)->dispose();
        m_pTempDir.reset();
    }

    std::string path(const std::string& rName) const { return m_aDir + "/" + rName; }

    // Opens a package file as a storage. The factory takes its arguments by position, first the
    // URL, then the open mode, so a plain system path has to be converted before.
    orv::Reference<embed::XStorage> fileStorage(const std::string& rName, sal_Int32 nMode)
    {
        OUString aURL;
        osl::FileBase::getFileURLFromSystemPath(OUString::fromUtf8(path(rName)), aURL);
        orv::Reference<lang::XSingleServiceFactory> xFactory(
            m_xContext->getServiceManager()->createInstanceWithContext(
                u"com.tav.quor.embed.StorageFactory", m_xContext),
            orv::QUERY_THROW);
        return orv::Reference<embed::XStorage>(
            xFactory->createInstanceWithArguments({orv::Any(aURL), orv::Any(nMode)}),
            orv::QUERY_THROW);
    }

    // A chart of the report's kind in the detail section, placed as the designer places it.
    orv::Reference<report::XShape>
    addChart(const orv::Reference<report::XReportDefinition>& xReport)
    {
        // The report itself is the factory, not the office context, so the new shape belongs to
        // this report and its object gets a place in this report's storage.
        orv::Reference<report::XShape> xChart(
            orv::Reference<lang::XMultiServiceFactory>(xReport, orv::QUERY_THROW)
                ->createInstance(u"com.tav.quor.drawing.OLE2Shape"),
            orv::QUERY_THROW);
        xChart->setPosition(awt::Point(2500, 300));
        xChart->setSize(awt::Size(8000, 5000));
        xChart->setName(u"Sales chart");
        // Master and detail fields are paired by position: REGION with REGION, YEAR with
        // SALES_YEAR. The second pair differs on purpose, so lists that were swapped on the way
        // through a file would be noticed.
        xChart->setMasterFields({u"REGION", u"YEAR"});
        xChart->setDetailFields({u"REGION", u"SALES_YEAR"});
        xChart->setPrintRepeatedValues(false);
        // The settings are made before the shape enters the section, so the tests also show that
        // being inserted does not reset them.
        orv::Reference<drawing::XShapes>(xReport->getDetail(), orv::QUERY_THROW)->add(xChart);
        return xChart;
    }

    // The chart's own streams, as its module would have written them into its sub-storage.
    void fillChartStorage(const orv::Reference<report::XReportDefinition>& xReport,
                          const OUString& rName)
    {
        // The sub-storage has to exist under rName already; callers pass the persist name that the
        // chart got from addChart(). It is written through the document's supplier interface, the
        // way into the storage the report saves from.
        orv::Reference<embed::XStorage> xObject =
            orv::Reference<embed::XDocumentSubStorageSupplier>(xReport, orv::QUERY_THROW)
                ->getDocumentSubStorage(rName, ElementModes::READWRITE);
        writeStream(xObject, u"content.xml", CHART_CONTENT, u"text/xml");
        // A folder inside the object's folder, so that copying just the top level of the
        // sub-storage would lose bytes.bin and fail a test.
        orv::Reference<embed::XStorage> xPictures =
            xObject->openStorageElement(u"Pictures", ElementModes::READWRITE);
        writeStream(xPictures, u"bytes.bin", binaryBytes(), u"application/octet-stream");
    }

    // Stores a copy into a package of its own and leaves the report in use, so a test can store
    // one report several times, with changes in between.
    void storeTo(const orv::Reference<report::XReportDefinition>& xReport, const std::string& rName)
    {
        orv::Reference<document::XStorageBasedDocument>(xReport, orv::QUERY_THROW)
            ->storeToStorage(fileStorage(rName, ElementModes::READWRITE), {});
    }

    orv::Reference<report::XReportDefinition> loadFrom(const std::string& rName)
    {
        orv::Reference<report::XReportDefinition> xLoaded(
            new reportdesign::OReportDefinition(m_xContext));
        // Listed before it is loaded, so the report is disposed in TearDown() even if loading
        // throws. The list also keeps it alive when a caller uses the result just for one
        // expression.
        m_aReports.push_back(xLoaded);
        orv::Reference<document::XStorageBasedDocument>(xLoaded, orv::QUERY_THROW)
            ->loadFromStorage(fileStorage(rName, ElementModes::READ), {});
        return xLoaded;
    }

    // unzip -p writes the bare content of one entry, so the package is read by a tool that shares
    // no code with the writer. On failure the test is marked failed, and the caller gets whatever
    // was read.
    std::string entry(const std::string& rPackage, const std::string& rEntry)
    {
        std::string aOut;
        EXPECT_EQ(quortest::run({"unzip", "-p", path(rPackage), rEntry}, &aOut), 0)
            << "unzip (Debian package unzip) could not read " << rEntry << " of " << rPackage;
        return aOut;
    }

    // Expects a package with a filled chart named "Object 1". The ASSERT leaves this helper alone:
    // if the archive test fails, the calling test is marked failed but runs on.
    void expectSoundPackage(const std::string& rPackage)
    {
        std::string aOut;
        ASSERT_EQ(quortest::run({"unzip", "-t", path(rPackage)}, &aOut), 0)
            << "unzip -t (Debian package unzip): " << aOut;
        for (const char* pEntry :
             {"content.xml", "styles.xml", "META-INF/manifest.xml", "Object 1/content.xml"})
        {
            // An entry name can contain a slash, as in "META-INF/manifest.xml", and would point
            // into a folder that does not exist. The hash of the name gives a plain, distinct
            // suffix instead.
            const std::string aFile =
                path(rPackage + "." + std::to_string(std::hash<std::string>{}(pEntry)));
            {
                // The stream is a temporary that ends with the statement, so the file is written
                // out and closed before xmllint opens it.
                std::ofstream(aFile, std::ios::binary) << entry(rPackage, pEntry);
            }
            // With --noout the exit code is the result: the entry has to be well-formed XML. With
            // --nonet nothing is fetched from the network for it.
            EXPECT_EQ(quortest::run({"xmllint", "--noout", "--nonet", aFile}, &aOut), 0)
                << "xmllint (Debian package libxml2-utils) on " << pEntry << ": " << aOut;
        }
        const std::string aManifest = entry(rPackage, "META-INF/manifest.xml");
        // The manifest has to list the object's stream, the stream in its inner folder and the
        // folder "Object 1/" itself, whose entry carries the media type of the object.
        EXPECT_NE(aManifest.find("manifest:full-path=\"Object 1/content.xml\""), std::string::npos)
            << aManifest;
        EXPECT_NE(aManifest.find("manifest:full-path=\"Object 1/Pictures/bytes.bin\""),
                  std::string::npos)
            << aManifest;
        EXPECT_NE(aManifest.find("manifest:full-path=\"Object 1/\""), std::string::npos)
            << aManifest;
    }

    orv::Reference<orv::XComponentContext> m_xContext;
    // Does not own the report; m_xReport and m_aReports do. It is kept for the calls that are not
    // in the interface, such as getStorage() and getEmbeddedObjectContainer().
    reportdesign::OReportDefinition* m_pReport = nullptr;
    orv::Reference<report::XReportDefinition> m_xReport;
    std::vector<orv::Reference<report::XReportDefinition>> m_aReports;
    rpttest::TestController m_aController;
    std::unique_ptr<quortest::TempDir> m_pTempDir;
    std::string m_aDir;
};

// Gives an empty reference for a section without shapes, so a test can assert on it instead of
// running into an index that is not there.
orv::Reference<orv::XInterface> firstOf(const orv::Reference<report::XSection>& xSection)
{
    orv::Reference<drawing::XShapes> xShapes(xSection, orv::QUERY_THROW);
    if (xShapes->getCount() < 1)
        return {};
    return orv::Reference<orv::XInterface>(xShapes->getByIndex(0), orv::QUERY);
}

// Follows one chart through the places that must agree on it: the shape's persist name, the
// embedded object, the document storage, the object container and the page of the drawing model.
TEST_F(EmbeddedObjectTest, ANewChartGetsItsOwnSubStorageAndADrawingObject)
{
    auto xChart = addChart(m_xReport);
    EXPECT_EQ(str(persistNameOf(xChart)), "Object 1");
    auto xObj = orv::Reference<beans::XPropertySet>(xChart, orv::QUERY_THROW)
                    ->getPropertyValue(u"EmbeddedObject")
                    .get<orv::Reference<embed::XEmbeddedObject>>();
    // Loaded is as far as the object gets: its class is known and its data is held, without a
    // chart module behind it.
    ASSERT_TRUE(xObj.is());
    EXPECT_EQ(str(xObj->getClassName()), "application/vnd.oasis.opendocument.chart");
    EXPECT_EQ(xObj->getCurrentState(), embed::EmbedStates::LOADED);
    // a chart does not run here; the object says so instead of pretending
    EXPECT_THROW(xObj->changeState(embed::EmbedStates::RUNNING), embed::UnreachableStateException);
    EXPECT_TRUE(m_pReport->getStorage()->hasByName(u"Object 1"));
    EXPECT_TRUE(m_pReport->getEmbeddedObjectContainer().HasEmbeddedObject(u"Object 1"));

    // A section has its page in the drawing model. Adding one shape to the section must give one
    // object there, of the kind for embedded objects and with the shape's position and size.
    auto* pPage = m_pReport->getSdrModel()->getPage(m_xReport->getDetail());
    ASSERT_TRUE(pPage);
    ASSERT_EQ(pPage->GetObjCount(), 1u);
    auto* pObject = dynamic_cast<rptui::OOle2Obj*>(pPage->GetObj(0));
    ASSERT_TRUE(pObject);
    EXPECT_EQ(pObject->GetObjIdentifier(), rptui::OBJ_DLG_SUBREPORT);
    EXPECT_EQ(str(pObject->GetPersistName()), "Object 1");
    EXPECT_EQ(pObject->GetLogicRect(), Rectangle(Point(2500, 300), Size(8000, 5000)));

    // a second chart takes the next free name
    auto xSecond = addChart(m_xReport);
    EXPECT_EQ(str(persistNameOf(xSecond)), "Object 2");
}

// Three rounds: the first package comes from the report built here, the second from the first one
// loaded, the third from the second. Chart streams and manifest must match from the start, the
// report's own streams from the second package on.
TEST_F(EmbeddedObjectTest, SavedLoadedAndSavedTheChartKeepsItsStreamsAndMasterDetailLinks)
{
    auto xChart = addChart(m_xReport);
    fillChartStorage(m_xReport, persistNameOf(xChart));
    // The chart is a container of its format conditions, as a formatted field is, and they are
    // inserted through the chart itself.
    orv::Reference<container::XIndexContainer> xConditions(xChart, orv::QUERY_THROW);
    for (const char16_t* pFormula : {u"rpt:[SALES] > 100", u"rpt:[SALES] < 0"})
    {
        auto xCondition = xChart->makeFormatCondition();
        xCondition->setFormula(pFormula);
        xConditions->insertByIndex(xConditions->getCount(), orv::Any(xCondition));
    }
    storeTo(m_xReport, "first.lrp");
    expectSoundPackage("first.lrp");
    // Compared byte for byte: the chart's streams are copied, not parsed and written anew.
    EXPECT_EQ(entry("first.lrp", "Object 1/content.xml"), CHART_CONTENT);
    EXPECT_EQ(entry("first.lrp", "Object 1/Pictures/bytes.bin"), binaryBytes());
    const std::string aContent = entry("first.lrp", "content.xml");
    EXPECT_NE(aContent.find("xlink:href=\"./Object 1\""), std::string::npos) << aContent;
    EXPECT_NE(aContent.find("rpt:master=\"YEAR\""), std::string::npos) << aContent;

    // Another reader finds the frame's object where its link points.
    const std::string aOdfScript = R"(
import sys
from odf.opendocument import load
from odf import draw
doc = load(sys.argv[1])
for o in doc.getElementsByType(draw.Object):
    print(o.getAttribute('href'))
for c in doc.childobjects:
    print(c.folder, c.mimetype)
)";
    std::string aOdf;
    // The expected output has two parts: the link as it stands in the frame, and the folder with
    // its media type as the package declares it. Both have to name "Object 1", or the link would
    // lead nowhere.
    ASSERT_EQ(quortest::run({"/usr/bin/python3", "-c", aOdfScript, path("first.lrp")}, &aOdf), 0)
        << "python3-odf (Debian package python3-odf) could not read the report: " << aOdf;
    EXPECT_EQ(aOdf, "./Object 1\n/Object 1 application/vnd.oasis.opendocument.chart\n");

    auto xLoaded = loadFrom("first.lrp");
    // The first shape of the detail section is the chart, since nothing else was put there. QUERY
    // leaves the reference empty for another kind of shape, and the next line reports that.
    orv::Reference<report::XShape> xRead(firstOf(xLoaded->getDetail()), orv::QUERY);
    ASSERT_TRUE(xRead.is());
    EXPECT_EQ(str(xRead->getShapeType()), "com.tav.quor.drawing.OLE2Shape");
    EXPECT_EQ(str(persistNameOf(xRead)), "Object 1");
    EXPECT_EQ(str(xRead->getName()), "Sales chart");
    EXPECT_EQ(xRead->getMasterFields(), (orv::Sequence<OUString>{u"REGION", u"YEAR"}));
    EXPECT_EQ(xRead->getDetailFields(), (orv::Sequence<OUString>{u"REGION", u"SALES_YEAR"}));
    EXPECT_FALSE(xRead->getPrintRepeatedValues());
    EXPECT_EQ(xRead->getPosition(), awt::Point(2500, 300));
    EXPECT_EQ(xRead->getSize(), awt::Size(8000, 5000));
    orv::Reference<container::XIndexAccess> xReadConditions(xRead, orv::QUERY_THROW);
    // Asserted before the conditions are read by index, so a lost condition ends the test here.
    // The two formulas then show that their order was kept.
    ASSERT_EQ(xReadConditions->getCount(), 2);
    EXPECT_EQ(str(xReadConditions->getByIndex(0)
                      .get<orv::Reference<report::XFormatCondition>>()
                      ->getFormula()),
              "rpt:[SALES] > 100");
    EXPECT_EQ(str(xReadConditions->getByIndex(1)
                      .get<orv::Reference<report::XFormatCondition>>()
                      ->getFormula()),
              "rpt:[SALES] < 0");

    // Nothing was changed since loading, so the streams must have come from the loaded package,
    // not from the report built above.
    storeTo(xLoaded, "second.lrp");
    expectSoundPackage("second.lrp");
    EXPECT_EQ(entry("second.lrp", "Object 1/content.xml"), CHART_CONTENT);
    EXPECT_EQ(entry("second.lrp", "Object 1/Pictures/bytes.bin"), binaryBytes());
    // The manifests must be the same text, which includes the order of the entries and their media
    // types.
    EXPECT_EQ(entry("second.lrp", "META-INF/manifest.xml"),
              entry("first.lrp", "META-INF/manifest.xml"));

    // from then on every round writes the same
    storeTo(loadFrom("second.lrp"), "third.lrp");
    // The comparison starts with the second package, because what the reader filled in for the
    // first time may already be part of it. After that, loading and storing must add nothing.
    for (const char* pStream : {"content.xml", "styles.xml", "META-INF/manifest.xml"})
        EXPECT_EQ(entry("third.lrp", pStream), entry("second.lrp", pStream)) << pStream;
}

// Another tool (Python's zipfile) rewrites the package so that the object is of a class this
// office does not know and holds a stream stored without compression: the object's sub-storage
// comes out of a load and a save unchanged.
TEST_F(EmbeddedObjectTest, AnObjectOfAnUnknownClassIsCopiedUnchanged)
{
    // The package starts as an ordinary chart report; the script then turns the chart into the
    // foreign object.
    auto xChart = addChart(m_xReport);
    fillChartStorage(m_xReport, persistNameOf(xChart));
    storeTo(m_xReport, "first.lrp");

    // Two things change in the manifest: the media type of the object and a new entry for raw.dat.
    // The stream itself is 1024 bytes, the 256 byte values four times over. The other entries are
    // passed on with their content unchanged.
    const std::string aScript = R"(
import sys, zipfile
src, dst = sys.argv[1], sys.argv[2]
with zipfile.ZipFile(src) as zin, zipfile.ZipFile(dst, 'w') as zout:
    for info in zin.infolist():
        data = zin.read(info.filename)
        if info.filename == 'META-INF/manifest.xml':
            data = data.replace(b'application/vnd.oasis.opendocument.chart', b'application/x-unknown-test-object')
            data = data.replace(b'</manifest:manifest>', b'<manifest:file-entry manifest:full-path="Object 1/raw.dat" manifest:media-type=""/></manifest:manifest>')
        zout.writestr(info, data)
    zout.writestr(zipfile.ZipInfo('Object 1/raw.dat'), bytes(range(256)) * 4, zipfile.ZIP_STORED)
)";
    std::string aOut;
    ASSERT_EQ(
        quortest::run({"/usr/bin/python3", "-c", aScript, path("first.lrp"), path("unknown.lrp")},
                      &aOut),
        0)
        << "python3 (Debian package python3) could not rewrite the package: " << aOut;

    auto xLoaded = loadFrom("unknown.lrp");
    orv::Reference<beans::XPropertySet> xRead(firstOf(xLoaded->getDetail()), orv::QUERY_THROW);
    auto xObj =
        xRead->getPropertyValue(u"EmbeddedObject").get<orv::Reference<embed::XEmbeddedObject>>();
    ASSERT_TRUE(xObj.is());
    // The object exists with its data but with an empty class identifier, so an unknown media type
    // does not keep the shape from having an object.
    EXPECT_EQ(xObj->getClassID().getLength(), 0) << "no class of this office";
    storeTo(xLoaded, "unknown2.lrp");

    ASSERT_EQ(quortest::run({"unzip", "-t", path("unknown2.lrp")}, &aOut), 0) << aOut;
    // Compared with the package the script wrote, not with the first one, which has no raw.dat.
    for (const char* pEntry :
         {"Object 1/content.xml", "Object 1/Pictures/bytes.bin", "Object 1/raw.dat"})
        EXPECT_EQ(entry("unknown2.lrp", pEntry), entry("unknown.lrp", pEntry)) << pEntry;
    const std::string aManifest = entry("unknown2.lrp", "META-INF/manifest.xml");
    // Folder and media type are searched as one piece, so the foreign type has to stand at the
    // entry of the object itself and not just somewhere in the manifest.
    EXPECT_NE(aManifest.find("manifest:full-path=\"Object 1/\" "
                             "manifest:media-type=\"application/x-unknown-test-object\""),
              std::string::npos)
        << aManifest;
    EXPECT_NE(aManifest.find("Object 1/raw.dat"), std::string::npos) << aManifest;
}

// Rewrites the link of the frame in a good package and loads the result. The report must still
// load, with a shape in place of the frame that keeps the settings which do not depend on the
// object.
TEST_F(EmbeddedObjectTest, AFrameThatLinksOutsideThePackageNamesNoObject)
{
    auto xChart = addChart(m_xReport);
    fillChartStorage(m_xReport, persistNameOf(xChart));
    storeTo(m_xReport, "first.lrp");
    const std::string aScript = R"(
import sys, zipfile
src, dst, href = sys.argv[1], sys.argv[2], sys.argv[3]
with zipfile.ZipFile(src) as zin, zipfile.ZipFile(dst, 'w') as zout:
    for info in zin.infolist():
        data = zin.read(info.filename)
        if info.filename == 'content.xml':
            data = data.replace(b'xlink:href="./Object 1"', ('xlink:href="' + href + '"').encode())
        zout.writestr(info, data)
)";
    // The links lead above the package, climb out after a good start, are absolute, name nothing,
    // carry a fragment, or name an object that is not in the package. Each round overwrites the
    // same files.
    for (const char* pHref :
         {"../Object 1", "./Object 1/../../etc", "/etc/passwd", "./", "Object 1#x", "./Object 9"})
    {
        // Adds the link to failure messages, since the checks below are the same for the six of
        // them.
        SCOPED_TRACE(pHref);
        std::string aOut;
        ASSERT_EQ(quortest::run({"/usr/bin/python3", "-c", aScript, path("first.lrp"),
                                 path("bad.lrp"), pHref},
                                &aOut),
                  0)
            << "python3 (Debian package python3): " << aOut;
        auto xLoaded = loadFrom("bad.lrp");
        orv::Reference<orv::XInterface> xRead = firstOf(xLoaded->getDetail());
        // The rest of the round works on this shape, so a frame that was dropped ends the test
        // here.
        ASSERT_TRUE(xRead.is()) << "the frame still becomes a shape";
        // no outside name is taken: the report makes a new empty chart of its own instead
        EXPECT_EQ(str(persistNameOf(xRead)).find('/'), std::string::npos);
        EXPECT_EQ(str(persistNameOf(xRead)).find(".."), std::string::npos);
        // nor one the package does not hold: the report's resolver over it refuses
        EXPECT_NE(str(persistNameOf(xRead)), "Object 9");
        // and the object's links survive the next save all the same
        storeTo(xLoaded, "bad2.lrp");
        // The loaded report is a temporary in this expression; the fixture's list holds it, so the
        // shape can still be asked after the line.
        orv::Reference<report::XShape> xAgain(firstOf(loadFrom("bad2.lrp")->getDetail()),
                                              orv::QUERY_THROW);
        EXPECT_EQ(xAgain->getMasterFields(), (orv::Sequence<OUString>{u"REGION", u"YEAR"}));
        EXPECT_EQ(str(xAgain->getName()), "Sales chart");
    }
}

TEST_F(EmbeddedObjectTest, AResolverAskedForWithoutAStorageKeepsTheDocumentsObjects)
{
    auto xChart = addChart(m_xReport);
    fillChartStorage(m_xReport, persistNameOf(xChart));
    // No "Storage" among the arguments (or none that is one): the resolver reads the document's
    // own storage, which its objects stay in.
    const orv::Reference<lang::XMultiServiceFactory> xFactory(m_xReport, orv::QUERY_THROW);
    // The second set does have an argument named "Storage", but its value is a boolean and not a
    // storage, so it has to count as absent.
    for (const orv::Sequence<orv::Any>& rArguments :
         {orv::Sequence<orv::Any>(),
          orv::Sequence<orv::Any>{orv::Any(beans::NamedValue(u"Storage", orv::Any(true)))}})
    {
        EXPECT_TRUE(orv::Reference<document::XEmbeddedObjectResolver>(
                        xFactory->createInstanceWithArguments(
                            u"com.tav.quor.document.ImportEmbeddedObjectResolver", rArguments),
                        orv::QUERY)
                        .is());
        // Asking for a resolver must not move the container to another storage, or the objects
        // already in the document would be cut off from their data.
        EXPECT_EQ(m_pReport->getEmbeddedObjectContainer().GetStorage(), m_pReport->getStorage());
    }
    auto xSecond = addChart(m_xReport);
    // The number 2 shows that the container still knows "Object 1" and does not give its name away
    // again.
    EXPECT_EQ(str(persistNameOf(xSecond)), "Object 2");
    storeTo(m_xReport, "kept.lrp");
    EXPECT_EQ(entry("kept.lrp", "Object 1/content.xml"), CHART_CONTENT);
}

// The clone is made while the chart is in the section, but is itself not in one at first. Its
// settings and its own sub-storage are checked before it is inserted.
TEST_F(EmbeddedObjectTest, AClonedChartHasItsOwnDataAndKeepsTheComponentsSettings)
{
    auto xChart = addChart(m_xReport);
    fillChartStorage(m_xReport, persistNameOf(xChart));
    orv::Reference<report::XShape> xClone(
        orv::Reference<util::XCloneable>(xChart, orv::QUERY_THROW)->createClone(), orv::QUERY);
    ASSERT_TRUE(xClone.is());
    EXPECT_EQ(str(xClone->getShapeType()), "com.tav.quor.drawing.OLE2Shape");
    EXPECT_EQ(str(xClone->getName()), "Sales chart");
    EXPECT_EQ(xClone->getMasterFields(), (orv::Sequence<OUString>{u"REGION", u"YEAR"}));
    EXPECT_EQ(xClone->getDetailFields(), (orv::Sequence<OUString>{u"REGION", u"SALES_YEAR"}));
    EXPECT_FALSE(xClone->getPrintRepeatedValues());
    EXPECT_EQ(xClone->getSize(), awt::Size(8000, 5000));
    const OUString aCloneName = persistNameOf(xClone);
    // The copy already has its own name and thus its own data before it belongs to a section.
    EXPECT_EQ(str(aCloneName), "Object 2");

    orv::Reference<drawing::XShapes>(m_xReport->getDetail(), orv::QUERY_THROW)->add(xClone);
    // Inserting must keep that name: a new one would leave the copied streams behind under the
    // old.
    EXPECT_EQ(str(persistNameOf(xClone)), "Object 2");
    auto xSubStorages =
        orv::Reference<embed::XDocumentSubStorageSupplier>(m_xReport, orv::QUERY_THROW);
    // Read through the document and not through the shape, so this shows that the streams were
    // really copied into the storage of the report.
    EXPECT_EQ(readStream(xSubStorages->getDocumentSubStorage(aCloneName, ElementModes::READ),
                         u"content.xml"),
              CHART_CONTENT);
    // the copy is data of its own: changing the original leaves it as it was
    writeStream(xSubStorages->getDocumentSubStorage(u"Object 1", ElementModes::READWRITE),
                u"content.xml", "changed", u"text/xml");
    EXPECT_EQ(readStream(xSubStorages->getDocumentSubStorage(aCloneName, ElementModes::READ),
                         u"content.xml"),
              CHART_CONTENT);
    EXPECT_NE(persistNameOf(xClone), persistNameOf(xChart));
}

// Goes through insert, undo, redo, delete and undo with one chart. While the shape is out of the
// report, its streams must be out of the document storage and yet not be lost, as the next step
// brings them back.
TEST_F(EmbeddedObjectTest, UndoOfInsertAndDeleteKeepsTheObjectsData)
{
    auto pModel = m_pReport->getSdrModel();
    pModel->attachController(m_aController);
    auto xDetail = m_xReport->getDetail();
    auto xShapes = orv::Reference<drawing::XShapes>(xDetail, orv::QUERY_THROW);
    auto xSubStorages =
        orv::Reference<embed::XDocumentSubStorageSupplier>(m_xReport, orv::QUERY_THROW);
    // The undo environment is locked while the action runs, because taking the shape out or
    // putting it back would otherwise be recorded as a new change. The guard lasts until the
    // result of Undo() is returned.
    auto undo = [&]
    {
        rptui::UndoEnvironmentLockGuard aGuard(pModel->GetUndoEnv());
        return m_aController.aUndo.Undo();
    };
    auto redo = [&]
    {
        rptui::UndoEnvironmentLockGuard aGuard(pModel->GetUndoEnv());
        return m_aController.aUndo.Redo();
    };
    // Opens the sub-storage anew at each call. It is removed and made again between the steps, so
    // one opened earlier would not show what the document holds now.
    auto contentOfObject1 = [&]
    {
        return readStream(xSubStorages->getDocumentSubStorage(u"Object 1", ElementModes::READ),
                          u"content.xml");
    };

    // insert, as the designer records it
    auto xChart = addChart(m_xReport);
    // Filled before the undo, so the step has real content to preserve and not just an empty
    // object.
    fillChartStorage(m_xReport, persistNameOf(xChart));
    // The action describes an insertion that has already taken place, so it is added after the
    // fact. It gets the function that finds the section, besides the report and the shape, and can
    // reach the section again through them.
    m_aController.aUndo.AddUndoAction(new rptui::OUndoReportSectionAction(
        *pModel, rptui::ElementInserted, rptui::OReportHelper::getMemberFunction(xDetail),
        m_xReport, xChart, rptui::RID_STR_UNDO_NEW_CONTROL));
    ASSERT_TRUE(undo());
    EXPECT_EQ(xShapes->getCount(), 0);
    EXPECT_FALSE(m_pReport->getStorage()->hasByName(u"Object 1"))
        << "an object taken out is not stored with the report";
    // Storage and container have to agree: the object is gone from both, so neither a save nor a
    // lookup by name finds it.
    EXPECT_FALSE(m_pReport->getEmbeddedObjectContainer().HasEmbeddedObject(u"Object 1"));
    ASSERT_TRUE(redo());
    ASSERT_EQ(xShapes->getCount(), 1);
    // The name has to be the old one, since the shape refers to its data by it. The inner folder
    // is read as well, to show that the sub-storage came back at full depth.
    EXPECT_EQ(str(persistNameOf(xChart)), "Object 1");
    EXPECT_EQ(contentOfObject1(), CHART_CONTENT);
    EXPECT_EQ(readStream(xSubStorages->getDocumentSubStorage(u"Object 1", ElementModes::READ)
                             ->openStorageElement(u"Pictures", ElementModes::READ),
                         u"bytes.bin"),
              binaryBytes());

    // delete
    xShapes->remove(orv::Reference<drawing::XShape>(xChart, orv::QUERY_THROW));
    m_aController.aUndo.AddUndoAction(new rptui::OUndoReportSectionAction(
        *pModel, rptui::ElementRemoved, rptui::OReportHelper::getMemberFunction(xDetail), m_xReport,
        xChart, rptui::RID_STR_UNDO_DELETE_CONTROL));
    EXPECT_FALSE(m_pReport->getStorage()->hasByName(u"Object 1"));
    // a save in between writes no object
    storeTo(m_xReport, "without.lrp");
    std::string aList;
    // Lists the names in the archive one per line. The search is for the bare name, so neither the
    // folder nor a stream below it may be left over.
    ASSERT_EQ(quortest::run({"unzip", "-Z1", path("without.lrp")}, &aList), 0) << aList;
    EXPECT_EQ(aList.find("Object 1"), std::string::npos) << aList;

    // This save lies between delete and undo, so the data is shown to survive it although the
    // package written did not contain it.
    ASSERT_TRUE(undo());
    ASSERT_EQ(xShapes->getCount(), 1);
    EXPECT_EQ(str(persistNameOf(xChart)), "Object 1");
    EXPECT_EQ(contentOfObject1(), CHART_CONTENT);
    // Stored once more, so the object that came back is also known to reach the file, with its
    // inner folder.
    storeTo(m_xReport, "with.lrp");
    EXPECT_EQ(entry("with.lrp", "Object 1/Pictures/bytes.bin"), binaryBytes());
}

// An object whose data cannot be written makes the store fail: the package would otherwise name
// a sub-storage it does not hold.
TEST_F(EmbeddedObjectTest, AStoreThatCannotWriteAnObjectFailsAndWritesNothing)
{
    // The chart stays in the section and in the container, while its data is taken from the
    // storage behind their backs. The save thus meets a frame whose object it cannot copy.
    auto xChart = addChart(m_xReport);
    fillChartStorage(m_xReport, persistNameOf(xChart));
    m_pReport->getStorage()->removeElement(u"Object 1");
    EXPECT_THROW(storeTo(m_xReport, "broken.lrp"), io::IOException);
    // Passes if there is no file or an empty one, since opening the storage for writing may
    // already have created it. What must not be there is content.
    EXPECT_FALSE(std::filesystem::exists(path("broken.lrp")) &&
                 std::filesystem::file_size(path("broken.lrp")) > 0)
        << "nothing half written";
}

// The writer draws a vertical line (orientation 1) as a left or right cell border and a
// horizontal one as a top or bottom border; read back, each is its own kind on the page again.
TEST_F(EmbeddedObjectTest, FixedLinesKeepTheirDirectionThroughSaveAndLoad)
{
    // The sizes fit the direction: the vertical line is 80 wide and 1500 high, the horizontal one
    // 3000 wide and 20 high. The last member is the kind of drawing object that belongs to the
    // orientation.
    const struct
    {
        sal_Int32 nOrientation;
        awt::Point aPos;
        awt::Size aSize;
        sal_uInt16 nKind;
    } aCases[] = {
        {rptui::FIXED_LINE_VERTICAL, {2000, 0}, {80, 1500}, rptui::OBJ_DLG_VFIXEDLINE},
        {rptui::FIXED_LINE_HORIZONTAL, {4000, 500}, {3000, 20}, rptui::OBJ_DLG_HFIXEDLINE},
    };
    // Leaves room for both lines: the vertical one ends at 1500, the horizontal one at 520.
    m_xReport->getDetail()->setHeight(2000);
    for (const auto& c : aCases)
    {
        orv::Reference<report::XFixedLine> xLine(
            orv::Reference<lang::XMultiServiceFactory>(m_xReport, orv::QUERY_THROW)
                ->createInstance(u"com.tav.quor.report.FixedLine"),
            orv::QUERY_THROW);
        xLine->setOrientation(c.nOrientation);
        xLine->setSize(c.aSize);
        xLine->setPosition(c.aPos);
        orv::Reference<drawing::XShapes>(m_xReport->getDetail(), orv::QUERY_THROW)->add(xLine);
    }
    storeTo(m_xReport, "lines.lrp");
    // The same checks run on the report that was built and on the one that was loaded, so a wrong
    // kind of object can be told apart as a matter of creating it or of reading it.
    for (const auto& xReport : {m_xReport, loadFrom("lines.lrp")})
    {
        auto xDetail = xReport->getDetail();
        // The static form takes the interface, because a loaded report is at hand just as a
        // reference.
        auto* pPage = reportdesign::OReportDefinition::getSdrModel(xReport)->getPage(xDetail);
        ASSERT_TRUE(pPage);
        std::vector<orv::Reference<report::XFixedLine>> aLines;
        orv::Reference<drawing::XShapes> xShapes(xDetail, orv::QUERY_THROW);
        // Picks the lines by their interface, so other shapes in the section would not disturb the
        // comparison. Their order is kept, and the checks below rely on it: line i belongs to case
        // i.
        for (sal_Int32 i = 0; i < xShapes->getCount(); ++i)
            if (orv::Reference<report::XFixedLine> x(xShapes->getByIndex(i), orv::QUERY); x.is())
                aLines.push_back(x);
        ASSERT_EQ(aLines.size(), 2u);
        for (std::size_t i = 0; i < 2; ++i)
        {
            SCOPED_TRACE(i);
            EXPECT_EQ(aLines[i]->getOrientation(), aCases[i].nOrientation);
            // The place on the page is looked up by shape instead of being taken as i. The next
            // check stops the test if the shape has no drawing object, before GetObj() is called
            // with an index beyond the end.
            const sal_uInt32 nObject = pPage->getIndexOf(aLines[i]);
            ASSERT_LT(nObject, pPage->GetObjCount());
            EXPECT_EQ(pPage->GetObj(nObject)->GetObjIdentifier(), aCases[i].nKind);
        }
    }
}
} // namespace embeddedobjectstest
} // namespace
