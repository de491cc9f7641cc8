// The report engine front and the report job behind it: a report definition made through the
// model runs against a dBASE table and becomes an OpenDocument text that python3-odf reads.

#include <appframe/docfilt.hxx>
#include <itemstore/useroptions.hxx>
#include <office/bootstrap.hxx>

#include <com/tav/quor/awt/Size.hxx>
#include <com/tav/quor/beans/NamedValue.hxx>
#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/container/XIndexContainer.hxx>
#include <com/tav/quor/container/XSet.hxx>
#include <com/tav/quor/drawing/XShapes.hxx>
#include <com/tav/quor/lang/XSingleServiceFactory.hxx>
#include <com/tav/quor/embed/XStorage.hxx>
#include <com/tav/quor/embed/ElementModes.hxx>
#include <com/tav/quor/document/XDocumentProperties.hxx>
#include <com/tav/quor/document/XDocumentPropertiesSupplier.hxx>
#include <com/tav/quor/document/XStorageBasedDocument.hxx>
#include <com/tav/quor/beans/XPropertyContainer.hxx>
#include <com/tav/quor/util/DateTime.hxx>
#include <com/tav/quor/frame/XComponentLoader.hxx>
#include <com/tav/quor/frame/XFrame.hxx>
#include <com/tav/quor/frame/XModel.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/qdbc/XConnection.hxx>
#include <com/tav/quor/qdbc/XDriverManager.hxx>
#include <com/tav/quor/report/GroupOn.hxx>
#include <com/tav/quor/report/OptionalString.hxx>
#include <com/tav/quor/report/XFixedLine.hxx>
#include <com/tav/quor/report/XFixedText.hxx>
#include <com/tav/quor/report/XImageControl.hxx>
#include <com/tav/quor/report/XFormatCondition.hxx>
#include <com/tav/quor/report/XFormattedField.hxx>
#include <com/tav/quor/report/XFunction.hxx>
#include <com/tav/quor/report/XFunctions.hxx>
#include <com/tav/quor/report/XFunctionsSupplier.hxx>
#include <com/tav/quor/report/XGroup.hxx>
#include <com/tav/quor/report/XGroups.hxx>
#include <com/tav/quor/report/XReportComponent.hxx>
#include <com/tav/quor/report/XReportDefinition.hxx>
#include <com/tav/quor/report/XReportEngine.hxx>
#include <com/tav/quor/report/XSection.hxx>
#include <com/tav/quor/style/XStyleFamiliesSupplier.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/task/XJob.hxx>
#include <com/tav/quor/util/URL.hxx>
#include <com/tav/quor/util/XModifiable.hxx>
#include <com/tav/quor/io/XStream.hxx>
#include <com/tav/quor/io/XInputStream.hxx>
#include <cppo/factory.hxx>
#include <cppo/implbase.hxx>
#include <osl/file.hxx>

#include <dataaccess/datasource.hxx>

#include "dbfwriter.hxx"
#include "mysqltestenv.hxx"
#include "odbcconfig.hxx"
#include "odbcservers.hxx"
#include "recorders.hxx"
#include "runcommand.hxx"

#include <gtest/gtest.h>

#include <commalocale.hxx>
#include <tempdir.hxx>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace beans = com::tav::quor::beans;
namespace document = com::tav::quor::document;
namespace embed = com::tav::quor::embed;
namespace container = com::tav::quor::container;
namespace style = com::tav::quor::style;
namespace drawing = com::tav::quor::drawing;
namespace frame = com::tav::quor::frame;
namespace qdbc = com::tav::quor::qdbc;
namespace report = com::tav::quor::report;
namespace task = com::tav::quor::task;
namespace util = com::tav::quor::util;
using rpttest::ChangeRecorder;
using rpttest::Held;
using rpttest::str;
using rtl::OUString;

namespace
{

// A frame that loads: it records what it was asked to open.
class LoadingFrame : public cppo::WeakImplHelper<frame::XFrame, frame::XComponentLoader>
{
public:
    // The listener calls keep nothing and getController() hands back an empty reference, so this
    // object holds no link to its caller. What a test can look at afterwards are the four fields
    // that loadComponentFromURL() fills.
    orv::Reference<frame::XController> getController() override { return {}; }
    bool isActive() override { return true; }
    void addFrameActionListener(const orv::Reference<frame::XFrameActionListener>&) override {}
    void removeFrameActionListener(const orv::Reference<frame::XFrameActionListener>&) override {}
    // Nothing is opened: the empty return stands for a load without a document, and the file
    // behind the URL stays where it was written, for the test to read. The URL, target and flags
    // are overwritten by a second call, while args grows, so a frame should serve one load.
    orv::Reference<lang::XComponent>
    loadComponentFromURL(const OUString& rURL, const OUString& rTarget, sal_Int32 nFlags,
                         const orv::Sequence<beans::PropertyValue>& rArgs) override
    {
        url = rURL;
        target = rTarget;
        flags = nFlags;
        for (const beans::PropertyValue& a : rArgs)
        {
            // The flag starts as false on each round because a value that is no boolean leaves it
            // untouched. Such an argument is therefore written as "Name=false;", the same as a
            // boolean that really is false.
            bool b = false;
            a.Value >>= b;
            args += str(a.Name) + "=" + (b ? "true" : "false") + ";";
        }
        return {};
    }
    OUString url, target;
    // The start value of -1 tells a frame that was never asked to load from one asked with flags
    // 0, which is what the front test expects.
    sal_Int32 flags = -1;
    std::string args;
};

// A report job that records its arguments and writes nothing.
class RecordingJob : public cppo::WeakImplHelper<task::XJob>
{
public:
    // Keeps a copy of the arguments and then reads the input storage through the first of them.
    // The storage is found by position, not by name: if argument 0 is missing, of another type or
    // empty, s_input is left empty and the call still succeeds.
    orv::Any execute(const orv::Sequence<beans::NamedValue>& rArgs) override
    {
        s_args = rArgs;
        ++s_runs;
        // The input storage ends with the production: what it holds is read now.
        s_input.clear();
        orv::Reference<embed::XStorage> xInput;
        if (rArgs.getLength() > 0 && (rArgs[0].Value >>= xInput) && xInput.is())
            for (const OUString& rName : xInput->getElementNames())
                if (xInput->isStreamElement(rName))
                {
                    // At most 1 << 20, that is 1,048,576 bytes, are asked of each stream, far more
                    // than these small reports need. A longer stream would be kept up to that
                    // length without notice.
                    orv::Sequence<sal_Int8> aData;
                    xInput->openStreamElement(rName, embed::ElementModes::READ)
                        ->getInputStream()
                        ->readBytes(aData, 1 << 20);
                    s_input[str(rName)] = std::string(
                        reinterpret_cast<const char*>(aData.getConstArray()), aData.getLength());
                }
        return {};
    }
    // These are static because the job is made inside a component factory and the test never holds
    // a pointer to it. They outlive the job, so a test sets s_runs to 0 before each production it
    // counts, and s_args keeps its references alive until it is assigned an empty sequence.
    static inline orv::Sequence<beans::NamedValue> s_args;
    static inline int s_runs = 0;
    static inline std::map<std::string, std::string> s_input;
};

// The office side names files by URL, while unzip, Python and std::filesystem want plain paths. A
// result of produce() passes through here before one of them opens it.
std::string systemPath(const OUString& rURL)
{
    OUString aPath;
    osl::FileBase::getSystemPathFromFileURL(rURL, aPath);
    return str(aPath);
}

// Controls stand inside the page's margins, as the designer places them.
constexpr sal_Int32 PAGE_LEFT_MARGIN = 2000;

// Each test gets its own directory, office context, connection, report and engine. SetUp() and
// TearDown() form a pair that a test may also call itself in the middle of its body to begin again
// from a fresh state, as the loops over bad reports and over date groups do. Derived fixtures
// steer SetUp() through the two bool members.
class ReportEngineTest : public ::testing::Test
{
public: // the bad-input cases change the fixture's report
    void SetUp() override
    {
        // The directory is made first because the table, the connection and TMPDIR all point into
        // it. With TMPDIR set before the office context starts, a report written as a temporary
        // file lands here too, which lets filesIn() show whether a failed run left something
        // behind.
        m_pTempDir = std::make_unique<quortest::TempDir>("rptengine");
        m_aDir = m_pTempDir->path().string();
        ::setenv("TMPDIR", m_aDir.c_str(), 1);
        // The regions are out of order on purpose to the eye of the expectations: East is the last
        // row and must print first. The sums to expect are North 10.50 + 4.50 = 15, South 7 + 3 =
        // 10 and East 20, together 45. Changing a row changes the expected text of many tests.
        rpttest::writeDbf(m_aDir + "/sales.dbf",
                          {{"REGION", 'C', 8, 0}, {"CITY", 'C', 10, 0}, {"AMOUNT", 'N', 8, 2}},
                          {{"North", "Oslo", "10.50"},
                           {"South", "Rome", "7.00"},
                           {"North", "Bergen", "4.50"},
                           {"South", "Naples", "3.00"},
                           {"East", "Warsaw", "20.00"}});

        office::OfficeSetup setup;
        // Only the listed libraries are known to the context, so a service from another one cannot
        // be created. The job library is added apart from these, since the front test must be able
        // to put its own job in that place.
        setup.components = {u"libreportmodel.so", u"libdbasedrv.so",  u"libstoragefactory.so",
                            u"libreportxml.so",   u"libsaxwriter.so", u"libnumberformats.so",
                            u"libdocservices.so"};
        if (m_bRealJob)
            setup.components.push_back(u"libreportjob.so");
        if (m_bServerDrivers)
            for (const char16_t* p : {u"libodbcdrv.so", u"libjdbcdrv.so", u"libmysqldrv.so"})
                setup.components.push_back(p);
        m_xContext = office::createOfficeContext(setup);
        orv::Reference<lang::XMultiServiceFactory> xFactory(m_xContext->getServiceManager(),
                                                            orv::QUERY_THROW);
        // The folder is the database and each .dbf file in it is a table: sales.dbf is reached as
        // "sales". A file added to the folder later, such as orders.dbf in the date tests, is
        // reached through this same connection.
        orv::Reference<qdbc::XDriverManager> xManager(
            xFactory->createInstance(u"com.tav.quor.qdbc.DriverManager"), orv::QUERY_THROW);
        OUString aFolder;
        osl::FileBase::getFileURLFromSystemPath(OUString::fromUtf8(m_aDir.c_str()), aFolder);
        m_xConnection = xManager->getConnection(u"qdbc:dbase:" + aFolder);

        // Filters are registered through static functions and not in the context, so they would
        // survive the fixture. They are reset here and again in TearDown(); without that, a loop
        // that calls SetUp() repeatedly would register writer8 once more on each round.
        QfxFilter::ImplResetForTest();
        QfxFilter::RegisterFilter(std::make_unique<QfxFilter>(
            u"writer8", u"*.odt", QFX_FILTER_IMPORT | QFX_FILTER_EXPORT | QFX_FILTER_DEFAULT,
            u"writer8", u"com.tav.quor.text.TextDocument"));
        // The first two parts reach the job joined with a space as its "Author" argument, which
        // the front test compares. They are set before a report runs.
        QvtUserOptions::SetUser(u"Ada", u"Lovelace", u"AL");

        m_xReport.set(create(u"com.tav.quor.report.ReportDefinition"), orv::QUERY_THROW);
        m_xReport->setMimeType(u"application/vnd.oasis.opendocument.text");
        m_xReport->setName(u"Sales");
        m_xReport->setCaption(u"Sales by region");
        m_xReport->setCommand(u"sales");
        // The command type says how the command is read: with 0 it names a table, with 1 a stored
        // query, and with 2 it is an SQL statement. The tests change the type and the command
        // together, because "sales" as a statement or a statement as a table name would not run.
        m_xReport->setCommandType(0);
        m_xEngine.set(create(u"com.tav.quor.report.ReportEngine"), orv::QUERY_THROW);
    }
    // Disposes from the top down: the engine, then the report and the connection it worked with,
    // then the context that made them. A test may already have disposed one of them, as the front
    // test does with its engine, so dispose() has to bear a second call; a cleared reference is
    // skipped.
    void TearDown() override
    {
        for (const auto& x : {orv::Reference<lang::XComponent>(m_xEngine, orv::QUERY),
                              orv::Reference<lang::XComponent>(m_xReport, orv::QUERY),
                              orv::Reference<lang::XComponent>(m_xConnection, orv::QUERY)})
            if (x.is())
                x->dispose();
        // The references are dropped before the context is disposed, so none of these components
        // is kept by the fixture past the service manager it came from. The directory goes last,
        // after the connection that had its tables open.
        m_xEngine.clear();
        m_xReport.clear();
        m_xConnection.clear();
        orv::Reference<lang::XComponent>(m_xContext, orv::QUERY_THROW)->dispose();
        QfxFilter::ImplResetForTest();
        ::unsetenv("TMPDIR");
        m_pTempDir.reset();
    }

    // An unknown service may come back as an empty reference. The callers wrap the result with
    // QUERY_THROW, so the test stops at the creation and not at a later use of the object.
    orv::Reference<orv::XInterface> create(const OUString& rService)
    {
        return m_xContext->getServiceManager()->createInstanceWithContext(rService, m_xContext);
    }
    // Places a label nX to the right of the page margin: nX = 1000 gives a left edge of 2000 +
    // 1000 = 3000 and a right edge of 3900. The tests step by 1000 with a width of 900, so
    // neighbours in a row never touch and each gets its own column.
    orv::Reference<report::XFixedText> fixedText(const orv::Reference<report::XSection>& xSection,
                                                 const OUString& rLabel, sal_Int32 nX)
    {
        orv::Reference<report::XFixedText> x(create(u"com.tav.quor.report.FixedText"),
                                             orv::QUERY_THROW);
        x->setLabel(rLabel);
        x->setPositionX(PAGE_LEFT_MARGIN + nX);
        x->setWidth(900); // the designer gives every control a size; the file's grid needs one
        x->setHeight(500);
        // The control is added after its label, place and size are set, so the section never holds
        // a half-described one.
        orv::Reference<drawing::XShapes>(xSection, orv::QUERY_THROW)->add(x);
        return x;
    }
    // The data field takes three forms in these tests: "field:[AMOUNT]" for a column, "rpt:"
    // followed by a formula over columns and functions, and a bare column name such as "CITY". The
    // geometry is that of fixedText(), so labels and fields with different nX line up in one row.
    orv::Reference<report::XFormattedField> field(const orv::Reference<report::XSection>& xSection,
                                                  const OUString& rDataField, sal_Int32 nX)
    {
        orv::Reference<report::XFormattedField> x(create(u"com.tav.quor.report.FormattedField"),
                                                  orv::QUERY_THROW);
        x->setDataField(rDataField);
        x->setPositionX(PAGE_LEFT_MARGIN + nX);
        x->setWidth(900);
        x->setHeight(500);
        orv::Reference<drawing::XShapes>(xSection, orv::QUERY_THROW)->add(x);
        return x;
    }
    // Adds a named running value to a group or to the whole report; both offer XFunctionsSupplier.
    // The initial formula gives the value at the first row and the formula the value at each later
    // one. For SumRegion over North that is 10.5 first and then 4.5 + 10.5 = 15.
    static void addFunction(const orv::Reference<orv::XInterface>& xOwner, const OUString& rName,
                            const OUString& rFormula, const OUString& rInitial,
                            bool bPreEvaluated = false)
    {
        auto xFunctions =
            orv::Reference<report::XFunctionsSupplier>(xOwner, orv::QUERY_THROW)->getFunctions();
        auto xFunction = xFunctions->createFunction();
        xFunction->setName(rName);
        xFunction->setFormula(rFormula);
        // An empty rInitial leaves the initial formula unset, which differs from setting an empty
        // one. AvgRegion relies on this: its formula is then used from the first row on.
        if (!rInitial.isEmpty())
            xFunction->setInitialFormula(report::OptionalString{true, rInitial});
        xFunction->setPreEvaluated(bPreEvaluated);
        // Functions are appended, so their index follows the order of the calls. Later tests fetch
        // SumRegion and Total with getByIndex(0), so another function put before either of them in
        // buildSalesReport() would make those tests change the wrong one.
        xFunctions->insertByIndex(xFunctions->getCount(), orv::Any(xFunction));
    }

    // Regions grouped with a header, the cities as detail rows, the sums, counts, minimum,
    // maximum and average of each region in its footer, the grand total in the report footer.
    void buildSalesReport()
    {
        // The optional sections are switched on before anything is placed in them. Page footers
        // stay off here, so that readBack() gives no "F|" line for this report.
        m_xReport->setReportHeaderOn(true);
        m_xReport->setReportFooterOn(true);
        m_xReport->setPageHeaderOn(true);
        m_xReport->setPageFooterOn(false);
        fixedText(m_xReport->getReportHeader(), u"Sales report", 0);
        fixedText(m_xReport->getPageHeader(), u"Page top", 0);

        auto xGroups = m_xReport->getGroups();
        auto xGroup = xGroups->createGroup();
        xGroup->setExpression(u"REGION");
        // The group joins the report before its header and footer are switched on and filled. Its
        // expression also sorts the rows, which is why the regions print as East, North, South
        // although the table begins with North.
        xGroups->insertByIndex(0, orv::Any(xGroup));
        xGroup->setHeaderOn(true);
        xGroup->setFooterOn(true);
        fixedText(xGroup->getHeader(), u"Region", 0);
        field(xGroup->getHeader(), u"field:[REGION]", 1000);
        addFunction(xGroup, u"SumRegion", u"rpt:[AMOUNT] + [SumRegion]", u"rpt:[AMOUNT]");
        addFunction(xGroup, u"CountRegion", u"rpt:[CountRegion] + 1", u"rpt:1");
        // Both comparisons keep the old value unless the new one beats it. For South the minimum
        // starts at 7 and becomes 3, since 3 < 7, while the maximum starts at 7 and stays there,
        // since 3 > 7 is false.
        addFunction(xGroup, u"MinRegion", u"rpt:IF([AMOUNT] < [MinRegion];[AMOUNT];[MinRegion])",
                    u"rpt:[AMOUNT]");
        addFunction(xGroup, u"MaxRegion", u"rpt:IF([AMOUNT] > [MaxRegion];[AMOUNT];[MaxRegion])",
                    u"rpt:[AMOUNT]");
        // The average is made from two other functions and not from the rows, so it needs their
        // values for the same row: after Bergen it is 15 / 2 = 7.5. The footer shows what it is
        // after the group's last row.
        addFunction(xGroup, u"AvgRegion", u"rpt:[SumRegion] / [CountRegion]", u"");
        auto xFooter = xGroup->getFooter();
        fixedText(xFooter, u"Total", 0);
        field(xFooter, u"rpt:[SumRegion]", 1000);
        field(xFooter, u"rpt:[CountRegion]", 2000);
        field(xFooter, u"rpt:[MinRegion]", 3000);
        field(xFooter, u"rpt:[MaxRegion]", 4000);
        field(xFooter, u"rpt:[AvgRegion]", 5000);

        auto xDetail = m_xReport->getDetail();
        // The amount is added before the city but stands further right. The expected "Oslo|10.5"
        // therefore proves that controls print by their position and not in the order of
        // insertion.
        field(xDetail, u"field:[AMOUNT]", 2000);
        auto xCity = field(xDetail, u"field:[CITY]", 1000); // placed left of the amount
        // The condition formats the city by the value of another column. It holds for 20 and 10.5
        // and not for 7, 4.5 and 3, so Warsaw and Oslo alone are bold. readBack() marks a
        // paragraph that has a span with a star at its end, hence "Oslo|10.5*" although the amount
        // itself is plain.
        orv::Reference<report::XFormatCondition> xBig = xCity->makeFormatCondition();
        xBig->setFormula(u"rpt:[AMOUNT] > 10");
        xBig->setCharWeight(150);
        xBig->setEnabled(true);
        orv::Reference<container::XIndexContainer>(xCity, orv::QUERY_THROW)
            ->insertByIndex(0, orv::Any(xBig));

        // This function belongs to the report and not to the group, so it is not started again
        // with each region and ends at 20 + 15 + 10 = 45.
        addFunction(m_xReport, u"Total", u"rpt:[Total] + [AMOUNT]", u"rpt:[AMOUNT]");
        fixedText(m_xReport->getReportFooter(), u"Grand total", 0);
        field(m_xReport->getReportFooter(), u"rpt:[Total]", 1000);
    }

    // Runs m_xReport over m_xConnection and returns the URL the engine asked the frame to load.
    // Both are handed to the engine on each call, since tests replace them between runs. An error
    // of the engine passes through to the caller, which the tests of failing reports depend on.
    OUString produce()
    {
        m_xEngine->setReportDefinition(m_xReport);
        m_xEngine->setActiveConnection(m_xConnection);
        // A new object has no owner until the reference on the next line takes it, and the plain
        // pointer is good just as long as that reference lives. The recorded fields are therefore
        // read before the function returns.
        LoadingFrame* pFrame = new LoadingFrame;
        const orv::Reference<frame::XFrame> xFrame(static_cast<frame::XFrame*>(pFrame));
        m_xEngine->openReportInFrame(xFrame);
        const LoadingFrame* xFrame_ = pFrame;
        m_sFrameArgs = xFrame_->args;
        return xFrame_->url;
    }

    // The body's paragraphs python3-odf reads, without the page header and the title.
    std::string body(const OUString& rURL)
    {
        // Relies on the order in which readBack() prints: header lines, footer lines, body, title.
        // The text is cut at "title=", then the leading "H|" and "F|" lines are dropped until the
        // first body line. For output without "title=", such as an error message, find() gives
        // npos and the text is kept whole.
        std::string aOut = readBack(systemPath(rURL));
        aOut = aOut.substr(0, aOut.find("title="));
        while (aOut.rfind("H|", 0) == 0 || aOut.rfind("F|", 0) == 0)
            aOut = aOut.substr(aOut.find('\n') + 1);
        return aOut;
    }

    // The paragraphs python3-odf reads from the document: the page header's, then the body's.
    static std::string readBack(const std::string& rPath)
    {
        // In the body a tab becomes "|", so "Total|15|2" is a label and two fields, and a
        // paragraph holding a span gets a star. Header and footer lines are printed as they are,
        // so a tab in them stays a tab. The title comes last, as the mark where body() cuts.
        const std::string aScript =
            "import sys\n"
            "from odf.opendocument import load\n"
            "from odf import text, teletype, style\n"
            "doc = load(sys.argv[1])\n"
            "for h in doc.masterstyles.getElementsByType(style.Header):\n"
            "    for p in h.getElementsByType(text.P):\n"
            "        print('H|' + teletype.extractText(p))\n"
            "for f in doc.masterstyles.getElementsByType(style.Footer):\n"
            "    for p in f.getElementsByType(text.P):\n"
            "        print('F|' + teletype.extractText(p))\n"
            "for p in doc.text.getElementsByType(text.P):\n"
            "    bold = [s for s in p.getElementsByType(text.Span)]\n"
            "    print(teletype.extractText(p).replace('\\t', '|') + ('*' if bold else ''))\n"
            "print('title=' + str(doc.meta.getElementsByType(__import__('odf.dc', "
            "fromlist=['Title']).Title)[0]))\n";
        std::string aOut;
        const int nStatus = quortest::run({"/usr/bin/python3", "-c", aScript, rPath}, &aOut);
        // The function returns a value, so a fatal assertion cannot be used here. The test goes on
        // with whatever the script wrote, and the comparison that follows fails as well.
        EXPECT_EQ(nStatus, 0) << "python3-odf could not read the report: " << aOut;
        return aOut;
    }

    // SetUp() reads these two flags to choose the libraries. A derived fixture must set them
    // before it calls the base SetUp(); a later change has no effect until the next one.
    bool m_bRealJob = true;
    bool m_bServerDrivers = false;
    std::unique_ptr<quortest::TempDir> m_pTempDir;
    std::string m_aDir;
    orv::Reference<orv::XComponentContext> m_xContext;
    orv::Reference<qdbc::XConnection> m_xConnection;
    orv::Reference<report::XReportDefinition> m_xReport;
    orv::Reference<report::XReportEngine> m_xEngine;
    // The load arguments of the latest produce(). They are copied here because the frame that
    // recorded them is gone once produce() returns.
    std::string m_sFrameArgs;
};

// Lists the names in one directory without going into its subdirectories. They are sorted because
// a directory iterator promises no order, and two lists taken before and after a run are compared
// for equality.
std::vector<std::string> filesIn(const std::string& rDir)
{
    std::vector<std::string> aNames;
    for (const auto& e : std::filesystem::directory_iterator(rDir))
        aNames.push_back(e.path().filename().string());
    std::sort(aNames.begin(), aNames.end());
    return aNames;
}

// The front alone, with a job that only records what it is handed.
class ReportEngineFrontTest : public ReportEngineTest
{
protected:
    void SetUp() override
    {
        // The flag has to be false before the base builds the context. With the real job library
        // left out, the service name is free for the recording job that the test registers.
        m_bRealJob = false;
        ReportEngineTest::SetUp();
    }
};

} // namespace

TEST_F(ReportEngineTest, ARunReportReadsBackWithGroupsRowsAndTotalsInOrder)
{
    buildSalesReport();
    const OUString aURL = produce();
    ASSERT_FALSE(aURL.isEmpty());
    const std::string aPath = systemPath(aURL);
    // The file is named from the caption, with the text filter's extension.
    const std::string aName = std::filesystem::path(aPath).filename().string();
    // rfind() with position 0 looks at the start alone, so this is a test for a prefix. The spaces
    // of the caption have become underscores; what follows the prefix in the name is left open.
    EXPECT_EQ(aName.rfind("Sales_by_region", 0), 0u) << aName;
    EXPECT_EQ(std::filesystem::path(aPath).extension(), ".odt");
    EXPECT_EQ(m_sFrameArgs, "AsTemplate=false;ReadOnly=true;");

    // Regions come out sorted while the rows inside one keep the table's order, Oslo before Bergen
    // and Rome before Naples. Numbers without a format lose their trailing zeros: 10.50 in the
    // table prints as 10.5 and 7.00 as 7.
    EXPECT_EQ(readBack(aPath), "H|Page top\n"
                               "Sales report\n"
                               "Region|East\n"
                               "Warsaw|20*\n"
                               "Total|20|1|20|20|20\n"
                               "Region|North\n"
                               "Oslo|10.5*\n"
                               "Bergen|4.5\n"
                               "Total|15|2|4.5|10.5|7.5\n"
                               "Region|South\n"
                               "Rome|7\n"
                               "Naples|3\n"
                               "Total|10|2|3|7|5\n"
                               "Grand total|45\n"
                               "title=Sales by region\n");

    // unzip -t unpacks each entry in memory and checks it against its checksum, so a package that
    // is cut short or badly closed fails even where the reader above was content with it.
    std::string aZip;
    EXPECT_EQ(quortest::run({"unzip", "-t", aPath}, &aZip), 0) << aZip;
}

TEST_F(ReportEngineTest, ASavedAndLoadedDefinitionSavesTheSameAndRunsTheSame)
{
    buildSalesReport();
    // The document's own data travels in meta.xml.
    const orv::Reference<document::XDocumentProperties> xProps =
        orv::Reference<document::XDocumentPropertiesSupplier>(m_xReport, orv::QUERY_THROW)
            ->getDocumentProperties();
    // The angle brackets here and the ampersand in a later value must be escaped in the XML and
    // come back unchanged. The "Ö" checks the encoding as well: the reader is expected to print it
    // as the two UTF-8 bytes c3 96.
    xProps->setTitle(u"Sales <by> region");
    xProps->setAuthor(u"Ada Lovelace");
    xProps->setKeywords({OUString(u"sales"), OUString(u"regions")});
    // The parts run from the smallest to the largest: second 30, minute 15, hour 9, then day 2,
    // month 3 and the year. That is why the meta stream is expected to end in T09:15:30.
    xProps->setCreationDate(util::DateTime(0, 30, 15, 9, 2, 3, 2026));
    xProps->getUserDefinedProperties()->addProperty(u"Department", 128, orv::Any(OUString(u"Ö&T")));
    xProps->getUserDefinedProperties()->addProperty(u"Audited", 128, orv::Any(true));
    // The report runs once before it is saved. This output is the measure for the loaded
    // definition at the end of the test.
    const OUString aDirect = produce();
    ASSERT_FALSE(aDirect.isEmpty());
    const std::string aExpected = readBack(systemPath(aDirect));

    // Saved through the report XML writer into a package file, loaded through its reader into a
    // new definition, and saved again: the streams come out the same.
    orv::Reference<lang::XSingleServiceFactory> xStorages(
        create(u"com.tav.quor.embed.StorageFactory"), orv::QUERY_THROW);
    // Opens a package of the given name in the fixture's directory. Each call makes a new storage
    // object, so a later load reads what was written to the file and not something an earlier
    // storage still holds.
    auto storageAt = [&](const std::string& rName, sal_Int32 nMode)
    {
        OUString aURL;
        osl::FileBase::getFileURLFromSystemPath(OUString::fromUtf8(m_aDir + "/" + rName), aURL);
        return orv::Reference<embed::XStorage>(
            xStorages->createInstanceWithArguments({orv::Any(aURL), orv::Any(nMode)}),
            orv::QUERY_THROW);
    };
    auto storeAs =
        [&](const orv::Reference<report::XReportDefinition>& xReport, const std::string& rName)
    {
        orv::Reference<document::XStorageBasedDocument>(xReport, orv::QUERY_THROW)
            ->storeToStorage(storageAt(rName, embed::ElementModes::READWRITE), {});
    };
    storeAs(m_xReport, "first.lrp");
    std::string aOut;
    ASSERT_EQ(quortest::run({"unzip", "-t", m_aDir + "/first.lrp"}, &aOut), 0) << aOut;
    // Each stream is unpacked next to the package and parsed by xmllint. The -o option lets unzip
    // overwrite without asking, as a question would have nobody to answer it, and --nonet keeps
    // the parser from fetching anything.
    for (const char* pStream : {"content.xml", "styles.xml", "meta.xml", "settings.xml"})
    {
        const std::string aStream = m_aDir + "/" + pStream;
        ASSERT_EQ(quortest::run({"unzip", "-o", "-q", m_aDir + "/first.lrp", pStream, "-d", m_aDir},
                                &aOut),
                  0)
            << pStream << ": " << aOut;
        EXPECT_EQ(quortest::run({"xmllint", "--noout", "--nonet", aStream}, &aOut), 0)
            << pStream << ": " << aOut;
    }

    // python3-odf reads the meta stream as written.
    const std::string aMetaScript =
        "import sys\n"
        "from odf.opendocument import load\n"
        "from odf import dc, meta, teletype\n"
        "doc = load(sys.argv[1])\n"
        "print(teletype.extractText(doc.meta.getElementsByType(dc.Title)[0]))\n"
        "print(teletype.extractText(doc.meta.getElementsByType(meta.InitialCreator)[0]))\n"
        "print(','.join(teletype.extractText(k) for k in "
        "doc.meta.getElementsByType(meta.Keyword)))\n"
        "print(teletype.extractText(doc.meta.getElementsByType(meta.CreationDate)[0]))\n"
        "for u in doc.meta.getElementsByType(meta.UserDefined):\n"
        "    print(u.getAttribute('name') + '=' + u.getAttribute('valuetype') + ':' + "
        "teletype.extractText(u))\n";
    ASSERT_EQ(quortest::run({"/usr/bin/python3", "-c", aMetaScript, m_aDir + "/first.lrp"}, &aOut),
              0)
        << "python3-odf could not read the meta data: " << aOut;
    EXPECT_EQ(aOut, "Sales <by> region\n"
                    "Ada Lovelace\n"
                    "sales,regions\n"
                    "2026-03-02T09:15:30\n"
                    "Department=string:\xc3\x96&T\n"
                    "Audited=boolean:true\n");

    // The target is a fresh definition that shares nothing with m_xReport. Whatever the checks
    // below find in it must have come out of the package.
    orv::Reference<report::XReportDefinition> xLoaded(
        create(u"com.tav.quor.report.ReportDefinition"), orv::QUERY_THROW);
    orv::Reference<document::XStorageBasedDocument>(xLoaded, orv::QUERY_THROW)
        ->loadFromStorage(storageAt("first.lrp", embed::ElementModes::READ), {});
    const orv::Reference<document::XDocumentProperties> xLoadedProps =
        orv::Reference<document::XDocumentPropertiesSupplier>(xLoaded, orv::QUERY_THROW)
            ->getDocumentProperties();
    EXPECT_EQ(str(xLoadedProps->getTitle()), "Sales <by> region");
    EXPECT_EQ(str(xLoadedProps->getAuthor()), "Ada Lovelace");
    EXPECT_EQ(xLoadedProps->getKeywords(), xProps->getKeywords());
    EXPECT_EQ(xLoadedProps->getCreationDate(), xProps->getCreationDate());
    // The property must return as a boolean and not as the text "true": comparing the two Any
    // values compares their type too.
    EXPECT_EQ(orv::Reference<beans::XPropertySet>(xLoadedProps->getUserDefinedProperties(),
                                                  orv::QUERY_THROW)
                  ->getPropertyValue(u"Audited"),
              orv::Any(true));
    EXPECT_EQ(xLoaded->getCaption(), m_xReport->getCaption());
    EXPECT_EQ(xLoaded->getCommand(), m_xReport->getCommand());
    ASSERT_EQ(xLoaded->getGroups()->getCount(), 1);
    storeAs(xLoaded, "second.lrp");
    // Loaded and saved once more, the package is the same: nothing drifts from round to round.
    // (The first load gives the fields the office's number formats, which the file then names.)
    orv::Reference<report::XReportDefinition> xAgain(
        create(u"com.tav.quor.report.ReportDefinition"), orv::QUERY_THROW);
    orv::Reference<document::XStorageBasedDocument>(xAgain, orv::QUERY_THROW)
        ->loadFromStorage(storageAt("second.lrp", embed::ElementModes::READ), {});
    storeAs(xAgain, "third.lrp");
    for (const char* pStream : {"content.xml", "styles.xml", "meta.xml"})
    {
        // With -p unzip writes the stream to standard output. The two versions can so be compared
        // in memory, without one overwriting the other under the same file name.
        std::string aSecond, aThird;
        ASSERT_EQ(quortest::run({"unzip", "-p", m_aDir + "/second.lrp", pStream}, &aSecond), 0);
        ASSERT_EQ(quortest::run({"unzip", "-p", m_aDir + "/third.lrp", pStream}, &aThird), 0);
        EXPECT_EQ(aSecond, aThird) << pStream;
    }
    orv::Reference<lang::XComponent>(xAgain, orv::QUERY_THROW)->dispose();
    // The controls keep their places and sizes.
    const auto xFirstFooter = m_xReport->getGroups()->getByIndex(0);
    orv::Reference<report::XGroup> xOldGroup(xFirstFooter, orv::QUERY_THROW);
    orv::Reference<report::XGroup> xNewGroup(xLoaded->getGroups()->getByIndex(0), orv::QUERY_THROW);
    // Describes each control as "x,y widthxheight", so a label added with nX = 1000 starts with
    // "3000," and ends in " 900x500". The list is sorted because a loaded section may hold its
    // controls in another order while they stand in the same places.
    auto placesIn = [](const orv::Reference<report::XSection>& xSection)
    {
        std::vector<std::string> aPlaces;
        const orv::Reference<drawing::XShapes> xShapes(xSection, orv::QUERY_THROW);
        for (sal_Int32 i = 0; i < xShapes->getCount(); ++i)
        {
            orv::Reference<report::XReportComponent> x(xShapes->getByIndex(i), orv::QUERY_THROW);
            aPlaces.push_back(std::to_string(x->getPositionX()) + "," +
                              std::to_string(x->getPositionY()) + " " +
                              std::to_string(x->getWidth()) + "x" + std::to_string(x->getHeight()));
        }
        std::sort(aPlaces.begin(), aPlaces.end());
        return aPlaces;
    };
    EXPECT_EQ(placesIn(xNewGroup->getFooter()), placesIn(xOldGroup->getFooter()));
    EXPECT_EQ(placesIn(xLoaded->getDetail()), placesIn(m_xReport->getDetail()));

    // The loaded definition runs against the same table to the same document.
    m_xReport = xLoaded;
    // produce() works on m_xReport, which is now the loaded definition. Equal text here covers
    // what the property checks above do not look at one by one: groups, functions, formulas and
    // the bold condition.
    const OUString aAgain = produce();
    ASSERT_FALSE(aAgain.isEmpty());
    EXPECT_EQ(readBack(systemPath(aAgain)), aExpected);
    orv::Reference<lang::XComponent>(xLoaded, orv::QUERY_THROW)->dispose();
}

TEST_F(ReportEngineTest, PrintConditionsLeaveOutSectionsAndControlsAndTheCommandRunsAsWritten)
{
    m_xReport->setCommandType(2);
    m_xReport->setCommand(u"SELECT CITY, AMOUNT FROM sales ORDER BY AMOUNT DESC");
    m_xReport->setPageHeaderOn(false);
    m_xReport->setPageFooterOn(true);
    fixedText(m_xReport->getPageFooter(), u"Page end", 0);
    auto xDetail = m_xReport->getDetail();
    // The condition on the section decides over whole rows: 4.5 and 3 fail it, so Bergen and
    // Naples vanish. The condition on the amount below decides over one control in a row that does
    // print.
    xDetail->setConditionalPrintExpression(u"rpt:[AMOUNT] >= 5");
    field(xDetail, u"CITY", 0);
    auto xAmount = field(xDetail, u"field:[AMOUNT]", 1000);
    xAmount->setConditionalPrintExpression(u"rpt:[AMOUNT] < 20");
    // Counts the rows the report reads, not those it prints. The footer therefore says 5 although
    // three detail rows appear.
    addFunction(m_xReport, u"Count", u"rpt:[Count] + 1", u"rpt:1");
    m_xReport->setReportFooterOn(true);
    // The formula joins a text and a number with "&", and the number is written without decimals,
    // as "rows: 5".
    field(m_xReport->getReportFooter(), u"rpt:\"rows: \" & [Count]", 0);

    const std::string aOut = readBack(systemPath(produce()));
    // Rows under 5 are left out; the amount of 20 is not printed but keeps its place.
    EXPECT_EQ(aOut.substr(0, aOut.find("title=")), "F|Page end\n"
                                                   "Warsaw|\n"
                                                   "Oslo|10.5\n"
                                                   "Rome|7\n"
                                                   "rows: 5\n");
}

// The date and time fields the designer inserts run: TODAY() prints the run's date, NOW()
// its date and time, the same instant for every row.
TEST_F(ReportEngineTest, TodayAndNowPrintTheRunsDateAndTime)
{
    m_xReport->setPageHeaderOn(false);
    m_xReport->setReportFooterOn(true);
    const auto xFooter = m_xReport->getReportFooter();
    field(xFooter, u"rpt:TODAY()", 0);
    field(xFooter, u"rpt:NOW()", 1000);
    // Checks that both functions speak of one moment: NOW() must lie from the start of TODAY() up
    // to, but not including, the next day. Dates count in days here, so adding 1 moves to
    // tomorrow.
    field(xFooter, u"rpt:AND(NOW() >= TODAY(); NOW() < TODAY() + 1)", 2000);
    const std::string aRead = readBack(systemPath(produce()));
    const std::string aOut = aRead.substr(0, aRead.find("title="));
    // Takes the last line of the text. The character at size() - 1 is the closing line break, so
    // the search starts one before it and finds the break that ends the previous line. If there is
    // none, npos + 1 is 0 and the whole text is taken.
    const std::string aLast = aOut.substr(aOut.rfind('\n', aOut.size() - 2) + 1);
    EXPECT_TRUE(std::regex_match(
        aLast, std::regex("[0-9]{4}-[0-9]{2}-[0-9]{2}\\|[0-9]{4}-[0-9]{2}-[0-9]{2} "
                          "[0-9]{2}:[0-9]{2}:[0-9]{2}\\|TRUE\n")))
        << aOut;
    // The date of NOW() is TODAY()'s.
    EXPECT_EQ(aLast.substr(0, 10), aLast.substr(11, 10)) << aOut;
}

// The page number field Insert > Page Numbers writes runs: PAGENUMBER() and PAGECOUNT()
// become the output document's page number and page count fields, which python3-odf reads
// in the page header's paragraph.
TEST_F(ReportEngineTest, PageNumbersAndCountsBecomeTheDocumentsPageFields)
{
    m_xReport->setPageHeaderOn(true);
    // The two page functions stand inside a larger text expression, and the names are written in
    // mixed case. The expression must be split into plain text and fields, because the page values
    // are not known while the row data is processed.
    field(m_xReport->getPageHeader(), u"rpt:\"Page \" & PageNumber() & \" of \" & PageCount()", 0);
    // Prints text nodes as they are and each element by its local name in angle brackets. A number
    // written as plain text would so show up as a digit and not as "<page-number>", and the
    // comparison would fail.
    const char* aScript = "import sys\n"
                          "from odf.opendocument import load\n"
                          "from odf import text, style\n"
                          "doc = load(sys.argv[1])\n"
                          "for h in doc.masterstyles.getElementsByType(style.Header):\n"
                          "    for p in h.getElementsByType(text.P):\n"
                          "        print(''.join(str(c) if c.nodeType == c.TEXT_NODE else\n"
                          "                      '<' + c.qname[1] + '>' for c in p.childNodes))\n";
    std::string aOut;
    ASSERT_EQ(quortest::run({"/usr/bin/python3", "-c", aScript, systemPath(produce())}, &aOut), 0)
        << "python3-odf (apt-get install python3-odf) could not read the report: " << aOut;
    EXPECT_EQ(aOut, "Page <page-number> of <page-count>\n");
}

// The page style's background, as Format > Page sets it, is the output's page background:
// python3-odf follows the master page to its page layout. A transparent page has none.
TEST_F(ReportEngineTest, ThePageStylesBackgroundIsTheOutputsPageBackground)
{
    // The path goes through the families to the style called "Default". The output's master page
    // is called "Standard" all the same, as the expected lines show.
    const orv::Reference<beans::XPropertySet> xPage(
        orv::Reference<style::XStyleFamiliesSupplier>(m_xReport, orv::QUERY_THROW)
            ->getStyleFamilies()
            ->getByName(u"PageStyles")
            .get<orv::Reference<container::XNameAccess>>()
            ->getByName(u"Default"),
        orv::QUERY_THROW);
    const char* aScript =
        "import sys\n"
        "from odf.opendocument import load\n"
        "from odf import style\n"
        "FO = 'urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0'\n"
        "doc = load(sys.argv[1])\n"
        "layouts = {l.getAttribute('name'): l for l in doc.getElementsByType(style.PageLayout)}\n"
        "for m in doc.masterstyles.getElementsByType(style.MasterPage):\n"
        "    l = layouts.get(m.getAttribute('pagelayoutname'))\n"
        "    props = l.getElementsByType(style.PageLayoutProperties) if l else []\n"
        "    print(m.getAttribute('name'), props[0].attributes.get((FO, 'background-color'))\n"
        "          if props else None)\n";
    // A transparent page has no background whatever colour is set, and a colour of -1 means none
    // even when the page is not transparent. The value 0x102030 checks that the channels keep
    // their order and are written as six digits.
    const struct
    {
        bool bTransparent;
        sal_Int32 nColor;
        const char* pRead;
    } aCases[] = {{false, 0xFFFFCC, "Standard #ffffcc\n"},
                  {false, 0x102030, "Standard #102030\n"},
                  {true, 0xFFFFCC, "Standard None\n"},
                  {false, -1, "Standard None\n"}};
    for (const auto& r : aCases)
    {
        SCOPED_TRACE(r.pRead);
        // Both properties are set in each round, because all the rounds share one report and a
        // value left from the round before would decide the next.
        xPage->setPropertyValue(u"BackTransparent", orv::Any(r.bTransparent));
        xPage->setPropertyValue(u"BackColor", orv::Any(r.nColor));
        std::string aOut;
        ASSERT_EQ(quortest::run({"/usr/bin/python3", "-c", aScript, systemPath(produce())}, &aOut),
                  0)
            << "python3-odf (apt-get install python3-odf) could not read the report: " << aOut;
        EXPECT_EQ(aOut, r.pRead);
    }
}

TEST_F(ReportEngineTest, BadReportsFailClearlyAndLeaveNoOutputFile)
{
    // A case takes the complete sales report, spoils one thing in it through change() and names a
    // piece of the error that must come out. The function receives the fixture so that it can use
    // field() and the report from outside a member.
    struct Case
    {
        const char* what;
        std::function<void(ReportEngineTest&)> change;
        const char* message; // part of the error
    };
    const std::vector<Case> aCases = {
        {"a command that fails",
         [](ReportEngineTest& t)
         {
             // The type goes to 2 so that the text runs as a statement. The table exists and the
             // column does not, so the error has to name the column.
             t.m_xReport->setCommandType(2);
             t.m_xReport->setCommand(u"SELECT NOSUCH FROM sales");
         },
         "NOSUCH"},
        // What a new report met before it was given a table: the person is told so.
        {"a report without data", [](ReportEngineTest& t) { t.m_xReport->setCommand(OUString()); },
         "the report has no data"},
        {"a query on a connection that holds no queries",
         [](ReportEngineTest& t)
         {
             // A plain dBASE connection comes from no data source and so has no stored queries.
             // The name "sales" exists as a table, and with type 1 the engine must not fall back
             // to that table.
             t.m_xReport->setCommandType(1);
             t.m_xReport->setCommand(u"sales");
         },
         "the query \"sales\" cannot be run: the connection holds no queries"},
        {"a table that does not exist",
         [](ReportEngineTest& t) { t.m_xReport->setCommand(u"nosuch"); }, "nosuch"},
        {"a field that does not exist",
         [](ReportEngineTest& t) { t.field(t.m_xReport->getDetail(), u"field:[SALARY]", 0); },
         "no field or function [SALARY]"},
        {"a formula naming something outside the row and the functions",
         [](ReportEngineTest& t)
         { t.field(t.m_xReport->getDetail(), u"rpt:SHELL(\"rm -rf /\")", 0); },
         "unknown function SHELL"},
        {"a function whose formula names an unknown field",
         [](ReportEngineTest& t)
         { addFunction(t.m_xReport, u"Bad", u"rpt:[Bad] + [PASSWORD]", u""); },
         "no field or function [PASSWORD]"},
        // A filter is one condition: it cannot close the WHERE, add clauses or statements.
        {"a filter that closes its bracket",
         [](ReportEngineTest& t) { t.m_xReport->setFilter(u"AMOUNT > 5) OR (1 = 1"); },
         "is no search condition"},
        {"a filter with a second statement",
         [](ReportEngineTest& t) { t.m_xReport->setFilter(u"1 = 1; DROP TABLE sales"); },
         "is no search condition"},
        {"a filter with an ORDER BY",
         [](ReportEngineTest& t) { t.m_xReport->setFilter(u"AMOUNT > 5 ORDER BY CITY"); },
         "is no search condition: it is more than one search condition"},
        {"a filter with a UNION",
         [](ReportEngineTest& t)
         { t.m_xReport->setFilter(u"AMOUNT > 5 UNION SELECT * FROM sales"); },
         "is no search condition"},
        {"a filter naming an unknown column",
         [](ReportEngineTest& t) { t.m_xReport->setFilter(u"NOSUCH > 5"); }, "NOSUCH"},
        // dBASE has no sub-selects: its own error says so.
        {"a filtered SQL command on a driver without sub-selects",
         [](ReportEngineTest& t)
         {
             // A filter on a statement is applied by wrapping the statement in an outer select,
             // which this driver refuses. The same kind of statement without a filter does run on
             // dBASE, as the test of print conditions shows.
             t.m_xReport->setCommandType(2);
             t.m_xReport->setCommand(u"SELECT * FROM sales");
             t.m_xReport->setFilter(u"AMOUNT > 5");
         },
         "Subqueries are not supported by this driver"},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.what);
        // Starts each case over, beginning with the state gtest made for the first one. The state
        // left by the last round is taken down by gtest itself, so the calls stay in pairs.
        TearDown();
        SetUp();
        buildSalesReport();
        c.change(*this);
        // The list is taken after the report is built and just before it runs. Whatever is added
        // to the directory between here and the comparison at the end of the round comes from the
        // production.
        const std::vector<std::string> aBefore = filesIn(m_aDir);
        std::string aError;
        try
        {
            // Reaching the line after this call is itself a failure. aError then stays empty, so
            // the check for the message fails too and the trace names the case.
            produce();
            ADD_FAILURE() << "no error";
        }
        catch (const orv::Exception& e)
        {
            aError = str(e.Message);
        }
        EXPECT_NE(aError.find(c.message), std::string::npos) << aError;
        EXPECT_EQ(filesIn(m_aDir), aBefore) << "a partial report was left";
    }
}

TEST_F(ReportEngineFrontTest, HandsTheJobSevenNamedValuesAndChecksItsState)
{
    // Puts the recording job into the service manager under the job's service name, which is free
    // because SetUp() left the real library out. The factory makes a new job for each request;
    // this is why the records are static.
    orv::Reference<container::XSet>(m_xContext->getServiceManager(), orv::QUERY_THROW)
        ->insert(orv::Any(cppo::createSingleComponentFactory(
            [](const orv::Reference<orv::XComponentContext>&) -> orv::Reference<orv::XInterface>
            { return static_cast<cppo::OWeakObject*>(new RecordingJob); },
            u"com.tav.quor.comp.test.RecordingJob", {OUString(u"com.tav.quor.report.ReportJob")})));

    orv::Reference<lang::XServiceInfo> xInfo(m_xEngine, orv::QUERY_THROW);
    EXPECT_EQ(str(xInfo->getImplementationName()), "com.tav.quor.comp.report.OReportEngineJFree");
    EXPECT_TRUE(xInfo->supportsService(u"com.tav.quor.report.ReportEngine"));

    // Production needs both the definition and the connection; the setters refuse empty ones.
    EXPECT_THROW(m_xEngine->createReportModel(), lang::IllegalArgumentException);
    // The refusal must happen in the setters and leave the engine usable: the same engine is given
    // a real definition and connection a few lines further on.
    EXPECT_THROW(m_xEngine->setReportDefinition({}), lang::IllegalArgumentException);
    EXPECT_THROW(m_xEngine->setActiveConnection({}), lang::IllegalArgumentException);

    // An equal definition sends nothing; the same connection again sends a change.
    orv::Reference<beans::XPropertySet> xProps(m_xEngine, orv::QUERY_THROW);
    Held<ChangeRecorder, beans::XPropertyChangeListener> xListener;
    // An empty property name subscribes to all the properties. The events are then told apart by
    // the PropertyName they carry.
    xProps->addPropertyChangeListener(OUString(), xListener);
    m_xEngine->setReportDefinition(m_xReport);
    m_xEngine->setReportDefinition(m_xReport);
    m_xEngine->setActiveConnection(m_xConnection);
    m_xEngine->setActiveConnection(m_xConnection);
    m_xEngine->setStatusIndicator({});
    // The count adds up as one for the definition, whose second setting is silent, two for the
    // connection and one for the status indicator: 1 + 2 + 1 = 4. The definition is therefore
    // event 0, the connection 1 and 2, and the indicator 3.
    ASSERT_EQ(xListener->events.size(), 4u);
    EXPECT_EQ(str(xListener->events[0].PropertyName), "ReportDefinition");
    EXPECT_EQ(str(xListener->events[2].PropertyName), "ActiveConnection");
    EXPECT_EQ(str(xListener->events[3].PropertyName), "StatusIndicator");
    xListener->events.clear();
    EXPECT_TRUE(xProps->getPropertyValue(u"ActiveConnection") == orv::Any(m_xConnection));

    // No desktop here: without a frame there is no loader and no model, but the job ran.
    RecordingJob::s_runs = 0;
    const orv::Reference<util::XModifiable> xModifiable(m_xReport, orv::QUERY_THROW);
    // The mark is set before the production so that the later isModified() has something to lose:
    // writing the report into the job's input storage must not clear it.
    xModifiable->setModified(true);
    EXPECT_FALSE(m_xEngine->createReportModel().is());
    EXPECT_EQ(RecordingJob::s_runs, 1);
    const auto& a = RecordingJob::s_args;
    // The sequence has seven entries and six of them are named. The last is a default one with an
    // empty name and no value, so a job that reads by name must pass over it, and code that adds
    // an argument changes what is checked here.
    ASSERT_EQ(a.getLength(), 7);
    const char* aNames[] = {"InputStorage",     "OutputStorage", "ReportDefinition",
                            "ActiveConnection", "Author",        "Title"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(str(a[i].Name), aNames[i]);
    EXPECT_TRUE(a[0].Value.hasValue());
    EXPECT_TRUE(a[1].Value.hasValue());
    EXPECT_TRUE(a[2].Value == orv::Any(m_xReport));
    EXPECT_TRUE(a[4].Value == orv::Any(OUString(u"Ada Lovelace")));
    EXPECT_TRUE(a[5].Value == orv::Any(OUString(u"Sales by region")));
    EXPECT_TRUE(a[6].Name.isEmpty());
    EXPECT_FALSE(a[6].Value.hasValue());
    // Drops the static copy, which otherwise would hold the storages, the report and the
    // connection until the end of the process, past the disposal of their context.
    RecordingJob::s_args = {};

    // The input storage holds the stored report, read here by Python's XML parser: the job may read
    // the package instead of the live definition. Storing for the job leaves the report modified.
    std::vector<std::string> aStreams;
    // A std::map runs through its keys in order, so the names arrive sorted and can be compared
    // with a fixed list.
    for (const auto& [rName, rData] : RecordingJob::s_input)
        aStreams.push_back(rName);
    EXPECT_EQ(aStreams,
              (std::vector<std::string>{"content.xml", "meta.xml", "settings.xml", "styles.xml"}));
    EXPECT_TRUE(xModifiable->isModified());
    // The recorded stream is written to disk for the parser. The inner block closes the file
    // before Python starts; without it part of the text could still wait in the stream's buffer.
    const std::string aContent = m_aDir + "/input-content.xml";
    {
        std::ofstream aOut(aContent, std::ios::binary);
        aOut << RecordingJob::s_input["content.xml"];
    }
    std::string aPeer;
    // Namespaces are spelled out, so the element and its attributes are found whatever prefixes
    // the writer chose. The output is the command, the caption and the number of detail sections,
    // parted by spaces: "sales", "Sales by region" and 1.
    ASSERT_EQ(quortest::run({"/usr/bin/python3", "-c",
                             "import sys\n"
                             "from xml.etree import ElementTree as etree\n"
                             "O = 'urn:oasis:names:tc:opendocument:xmlns:office:1.0'\n"
                             "R = 'urn:tav:names:quor:xmlns:report:1.0'\n"
                             "report = etree.parse(sys.argv[1]).find('.//{%s}report' % O)\n"
                             "print(report.get('{%s}command' % R), report.get('{%s}caption' % R),"
                             " len(report.findall('{%s}detail' % R)))\n",
                             aContent},
                            &aPeer),
              0)
        << "python3 (Debian package python3) could not read the stored report: " << aPeer;
    EXPECT_EQ(aPeer, "sales Sales by region 1\n");

    // The URL is the report's file, which is there; no desktop is needed for it.
    RecordingJob::s_runs = 0;
    const auto aURL = m_xEngine->createReportURL();
    EXPECT_EQ(RecordingJob::s_runs, 1);
    // The URL has no mark or arguments, so Main and Complete agree, and the protocol, path and
    // name put together must give the complete URL again without a gap or a doubled slash.
    EXPECT_EQ(aURL.Main, aURL.Complete);
    EXPECT_EQ(str(aURL.Protocol), "file://");
    EXPECT_EQ(aURL.Protocol + aURL.Path + aURL.Name, aURL.Complete);
    EXPECT_EQ(str(aURL.Name).rfind("Sales_by_region", 0), 0u) << str(aURL.Name);
    // The recording job writes nothing, so the file's presence does not depend on the job having
    // produced any content. It is removed by hand afterwards.
    EXPECT_TRUE(std::filesystem::is_regular_file(systemPath(aURL.Complete)));
    std::filesystem::remove(systemPath(aURL.Complete));

    // An empty command: the job is made but not run, and production fails.
    m_xReport->setCommand(OUString());
    // The counter still holds the run before this one and is set back, so that the 0 expected
    // below speaks of this production alone.
    RecordingJob::s_runs = 0;
    EXPECT_THROW(m_xEngine->createReportModel(), lang::IllegalArgumentException);
    EXPECT_EQ(RecordingJob::s_runs, 0);

    // A caption-less report's file is named from its name; the media type with no document
    // service gets ".rpt".
    m_xReport->setCommand(u"sales");
    m_xReport->setCaption(OUString());
    m_xReport->setMimeType(u"application/vnd.oasis.opendocument.spreadsheet");
    LoadingFrame* xFrame = new LoadingFrame;
    const orv::Reference<frame::XFrame> xHold(static_cast<frame::XFrame*>(xFrame));
    m_xEngine->openReportInFrame(xHold);
    const std::string aName = std::filesystem::path(systemPath(xFrame->url)).filename().string();
    EXPECT_EQ(aName.rfind("Sales", 0), 0u) << aName;
    EXPECT_EQ(std::filesystem::path(aName).extension(), ".rpt");
    EXPECT_EQ(xFrame->args, "AsTemplate=false;ReadOnly=true;");
    // Together with flags 0 this shows that the frame was asked to load into itself. The
    // recorder's flags begin at -1, so a 0 also proves that the call was made.
    EXPECT_TRUE(xFrame->target.isEmpty());
    EXPECT_EQ(xFrame->flags, 0);

    // Before disposal a cancel with nothing running is accepted silently. After it the actions
    // throw DisposedException, while the getter answers with an empty reference instead of
    // throwing.
    m_xEngine->cancelReport();
    m_xEngine->dispose();
    EXPECT_THROW(m_xEngine->cancelReport(), lang::DisposedException);
    EXPECT_THROW(m_xEngine->createReportModel(), lang::DisposedException);
    EXPECT_FALSE(m_xEngine->getActiveConnection().is());
    m_xEngine->setStatusIndicator({}); // setters work after disposal
}

TEST_F(ReportEngineTest, TheFilterChoosesTheRowsOfATable)
{
    buildSalesReport();
    // The column is written once in quotes and once without, and both must be found. Rome passes
    // the amount and is dropped by name, Naples fails with 3, so South has no rows and prints
    // neither header nor footer. The total is 20 + 10.5 = 30.5.
    m_xReport->setFilter(u"\"AMOUNT\" >= 5 AND CITY <> 'Rome'");
    EXPECT_EQ(body(produce()), "Sales report\n"
                               "Region|East\n"
                               "Warsaw|20*\n"
                               "Total|20|1|20|20|20\n"
                               "Region|North\n"
                               "Oslo|10.5*\n"
                               "Total|10.5|1|10.5|10.5|10.5\n"
                               "Grand total|30.5\n");
}

// A report over a SQLite database through ODBC whose content is a stored query of the
// connection's data source: the job runs the query's statement with the report's filter and
// its groups' order, and prints the rows sqlite3 answers for the same statement.
class ReportEngineQueryTest : public ReportEngineTest
{
protected:
    void SetUp() override
    {
        // The ODBC driver is not among the standard libraries of SetUp(), so the flag must be set
        // first. The dBASE connection is still made there and is replaced in the test.
        m_bServerDrivers = true;
        ReportEngineTest::SetUp();
    }
    void TearDown() override
    {
        // The base disposes the connection, which came from the data source, before the source
        // itself is released.
        ReportEngineTest::TearDown();
        m_xSource.clear();
    }
    rtl::Reference<dataaccess::ODataSource> m_xSource;
};

TEST_F(ReportEngineQueryTest, AStoredQueryRunsFilteredAndSortedAsSqliteAnswersIt)
{
    // Checked up front so that a machine without the driver gets a message naming the file, and
    // not a connection error from deeper down.
    const std::string aLibrary = std::string(odbctest::odbcDriverDir()) + "/libsqlite3odbc.so";
    ASSERT_TRUE(std::filesystem::exists(aLibrary))
        << "the SQLite ODBC driver (libsqliteodbc) is not installed: " << aLibrary;
    const std::string aDb = m_aDir + "/shop.db";
    std::string aOut;
    // The statements go in as the third argument of run(), not on the command line. The amounts
    // are whole numbers, which the report and sqlite3 write alike, so the two outputs can be
    // compared as text.
    ASSERT_EQ(quortest::run({"/usr/bin/sqlite3", aDb}, &aOut,
                            "CREATE TABLE sale (region VARCHAR(8), city VARCHAR(10), amount "
                            "INTEGER);\n"
                            "INSERT INTO sale VALUES ('North', 'Oslo', 11), ('South', 'Rome', 7),"
                            " ('North', 'Bergen', 4), ('South', 'Naples', 3),"
                            " ('East', 'Warsaw', 20), ('North', 'Tromso', 9);\n"),
              0)
        << "install sqlite3: " << aOut;
    // The configuration must be complete and written before the first ODBC connection looks up
    // "qshop".
    odbctest::OdbcConfig aConfig;
    aConfig.addDriver("SQLite3", aLibrary);
    aConfig.addSource("qshop", "SQLite3", {{"Database", aDb}});
    aConfig.writeForProcess();
    dataaccess::DataSourceSettings aSettings;
    aSettings.URL = u"qdbc:odbc:qshop";
    m_xSource = new dataaccess::ODataSource(m_xContext, aSettings);
    // The query doubles the amount and gives the result a name of its own. It yields 22, 14, 8, 40
    // and 18, as Naples with 3 is left out. The report's filter on "twice" can work only on the
    // query's result, since the table has no such column.
    m_xSource->setQuery(
        u"doubled", {u"SELECT region, city, amount * 2 AS twice FROM sale WHERE amount > 3", true});
    m_xSource->setQuery(u"biggest", {u"SELECT city, amount FROM sale ORDER BY amount DESC", true});
    // The dBASE connection is closed before its reference is replaced. TearDown() disposes
    // whatever m_xConnection holds at the end, so the first one would otherwise never be disposed
    // by the fixture.
    orv::Reference<lang::XComponent>(m_xConnection, orv::QUERY_THROW)->dispose();
    m_xConnection = m_xSource->getConnection(OUString(), OUString());
    ASSERT_TRUE(m_xConnection.is());
    m_xReport->setPageHeaderOn(false);

    // Each case states the same question twice: once as stored query, filter and group for the
    // report, and once as plain SQL for sqlite3. In the first, "twice < 30" drops Warsaw and
    // leaves Oslo 22, Bergen 8 and Tromso 18 from North and Rome 14 from South. In the second, the
    // query's own order must survive the filter: Warsaw, Oslo, Tromso, Rome.
    const struct
    {
        const char* what;
        const char16_t* pQuery;
        const char16_t* pFilter;
        std::vector<const char16_t*> aFields;
        const char16_t* pGroup; // sorts the rows, prints nothing
        const char* pPeer;      // the same rows asked of sqlite3
    } aCases[] = {
        {"a query sorted by its group",
         u"doubled",
         u"twice < 30",
         {u"field:[region]", u"field:[city]", u"field:[twice]"},
         u"region",
         "SELECT * FROM (SELECT region, city, amount * 2 AS twice FROM sale WHERE amount > 3) "
         "\"ReportRows\" WHERE (twice < 30) ORDER BY \"region\" ASC"},
        {"a query keeping its own order",
         u"biggest",
         u"amount >= 5",
         {u"field:[city]", u"field:[amount]"},
         nullptr,
         "SELECT city, amount FROM sale WHERE amount >= 5 ORDER BY amount DESC"},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.what);
        // A new report is made for each case, because fields and groups would otherwise pile up
        // from one to the next. It must be set up anew from the MIME type on, as SetUp() did it
        // for the first.
        orv::Reference<lang::XComponent>(m_xReport, orv::QUERY_THROW)->dispose();
        m_xReport.set(create(u"com.tav.quor.report.ReportDefinition"), orv::QUERY_THROW);
        m_xReport->setMimeType(u"application/vnd.oasis.opendocument.text");
        m_xReport->setCaption(u"Shop");
        m_xReport->setPageHeaderOn(false);
        m_xReport->setCommandType(1);
        m_xReport->setCommand(c.pQuery);
        m_xReport->setFilter(c.pFilter);
        for (size_t i = 0; i < c.aFields.size(); ++i)
            field(m_xReport->getDetail(), c.aFields[i], sal_Int32(1000 * i));
        // A group that has neither header nor footer switched on adds no line to the output. It
        // only orders the rows, which is what the peer's ORDER BY asks for.
        if (c.pGroup)
        {
            auto xGroups = m_xReport->getGroups();
            auto xGroup = xGroups->createGroup();
            xGroup->setExpression(c.pGroup);
            xGroups->insertByIndex(0, orv::Any(xGroup));
        }
        std::string aPeer;
        ASSERT_EQ(quortest::run({"/usr/bin/sqlite3", "-separator", "|", aDb, c.pPeer}, &aPeer), 0)
            << aPeer;
        // Without this guard two empty answers would be equal, and the case would pass without a
        // single row.
        ASSERT_FALSE(aPeer.empty());
        EXPECT_EQ(body(produce()), aPeer);
    }

    // A name the data source has no query of is named in the error, and nothing is written.
    m_xReport->setCommand(u"nosuch");
    const std::vector<std::string> aBefore = filesIn(m_aDir);
    std::string aError;
    try
    {
        produce();
        ADD_FAILURE() << "no error";
    }
    catch (const orv::Exception& e)
    {
        aError = str(e.Message);
    }
    EXPECT_NE(aError.find("there is no query \"nosuch\""), std::string::npos) << aError;
    EXPECT_EQ(filesIn(m_aDir), aBefore) << "a partial report was left";
}

TEST_F(ReportEngineTest, HeadersShowPreEvaluatedTotalsAndDetailsTheRunningValue)
{
    buildSalesReport();
    // The sum of each region and the grand total, pre-evaluated, in the headers; the count is
    // not pre-evaluated, so the header sees it before the group's first row.
    auto xGroup =
        orv::Reference<report::XGroup>(m_xReport->getGroups()->getByIndex(0), orv::QUERY_THROW);
    // Index 0 is SumRegion in the group and Total in the report, the first function
    // buildSalesReport() adds to each. From here on their final values are known before the first
    // row of their scope prints.
    for (const orv::Reference<orv::XInterface>& xOwner :
         {orv::Reference<orv::XInterface>(xGroup), orv::Reference<orv::XInterface>(m_xReport)})
        orv::Reference<report::XFunction>(
            orv::Reference<report::XFunctionsSupplier>(xOwner, orv::QUERY_THROW)
                ->getFunctions()
                ->getByIndex(0),
            orv::QUERY_THROW)
            ->setPreEvaluated(true);
    field(xGroup->getHeader(), u"rpt:[SumRegion]", 2000);
    field(xGroup->getHeader(), u"rpt:[CountRegion]", 3000);
    field(m_xReport->getReportHeader(), u"rpt:[Total]", 1000);
    // The same function is shown in the header and in the detail. Being pre-evaluated changes what
    // the header sees, while the rows still get the running value: 10.5 at Oslo and 15 at Bergen,
    // under a header that already says 15.
    field(m_xReport->getDetail(), u"rpt:[SumRegion]", 3000);
    // The bar at the end of "Region|East|20|" is the count's field: it keeps its place and prints
    // nothing, since CountRegion has no value before the group's first row.
    EXPECT_EQ(body(produce()), "Sales report|45\n"
                               "Region|East|20|\n"
                               "Warsaw|20|20*\n"
                               "Total|20|1|20|20|20\n"
                               "Region|North|15|\n"
                               "Oslo|10.5|10.5*\n"
                               "Bergen|4.5|15\n"
                               "Total|15|2|4.5|10.5|7.5\n"
                               "Region|South|10|\n"
                               "Rome|7|7\n"
                               "Naples|3|10\n"
                               "Total|10|2|3|7|5\n"
                               "Grand total|45\n");
}

// Run in a process whose numeric locale writes decimal commas: the formulas' numbers and the
// output's lengths keep their full stops.
TEST_F(ReportEngineTest, ImagesLinkTheirUrlsAndFixedLinesAreDrawnInTheirSections)
try
{
    // The locale has to be active while the report is built, run and read back, so the object
    // lives to the end of the block. The assertion after it stops the test where no such locale is
    // installed, as it would then prove nothing.
    const quortest::CommaLocale aLocale;
    ASSERT_TRUE(aLocale.isActive()) << quortest::CommaLocale::MISSING;
    buildSalesReport();
    // Does for pictures and lines what field() does for text, but with a size of the caller's
    // choice. The vertical position is left alone, so that the rule can be moved below the
    // footer's texts before it is placed.
    auto place = [this](const orv::Reference<report::XSection>& xSection,
                        const orv::Reference<report::XReportComponent>& x, sal_Int32 nX,
                        sal_Int32 nWidth, sal_Int32 nHeight)
    {
        x->setPositionX(PAGE_LEFT_MARGIN + nX);
        x->setSize(com::tav::quor::awt::Size(nWidth, nHeight)); // a line's minimum holds at once
        orv::Reference<drawing::XShapes>(xSection, orv::QUERY_THROW)->add(x);
    };
    orv::Reference<report::XImageControl> xLogo(create(u"com.tav.quor.report.ImageControl"),
                                                orv::QUERY_THROW);
    xLogo->setImageURL(u"https://example.org/logo.png");
    place(m_xReport->getReportHeader(), xLogo, 5000, 3000, 1500);
    // The detail's picture comes from the row; a picture whose URL is empty prints nothing.
    orv::Reference<report::XImageControl> xPicture(create(u"com.tav.quor.report.ImageControl"),
                                                   orv::QUERY_THROW);
    // The arguments are parted by semicolons and the number keeps its full stop whatever the
    // locale. Warsaw, Oslo and Rome lie above 5.5 and get a link. Bergen with 4.5 and Naples with
    // 3 get an empty text, and their lines still end in a bar for the column.
    xPicture->setDataField(u"rpt:IF([AMOUNT] > 5.5; \"pictures/\" & [CITY] & \".png\"; \"\")");
    place(m_xReport->getDetail(), xPicture, 5000, 1000, 1000);
    auto xGroup =
        orv::Reference<report::XGroup>(m_xReport->getGroups()->getByIndex(0), orv::QUERY_THROW);
    orv::Reference<report::XFixedLine> xRule(create(u"com.tav.quor.report.FixedLine"),
                                             orv::QUERY_THROW);
    // Lengths are in hundredths of a millimetre, so 1000 is one centimetre: a width of 50 is
    // written as 0.050cm and 17000 as 17.000cm. The line runs through the middle of its 100 high
    // box, hence y = 0.050cm at both ends. Its x starts at 0, because the page margin added by
    // place() is not part of the output's place.
    xRule->setLineColor(0xff0000);
    xRule->setLineWidth(50);
    xRule->setPositionY(600); // below the footer's texts
    place(xGroup->getFooter(), xRule, 0, 17000, 100);

    // Each paragraph's content in order: texts, tabs as "|", images as their link, lines as
    // "<line x1,y1-x2,y2 colour width>".
    const std::string aScript =
        "import sys\n"
        "from odf.opendocument import load\n"
        "from odf import text, draw\n"
        "from odf.namespaces import DRAWNS, SVGNS, XLINKNS, TEXTNS\n"
        "doc = load(sys.argv[1])\n"
        "styles = {}\n"
        "for s in doc.automaticstyles.childNodes:\n"
        "    for g in s.childNodes:\n"
        "        if g.qname[1] == 'graphic-properties':\n"
        "            styles[s.getAttribute('name')] = g.getAttrNS(SVGNS, 'stroke-color') + ' ' + "
        "g.getAttrNS(SVGNS, 'stroke-width')\n"
        "def walk(n):\n"
        "    out = ''\n"
        "    for c in n.childNodes:\n"
        "        if c.nodeType == c.TEXT_NODE:\n"
        "            out += str(c)\n"
        "        elif c.qname == (TEXTNS, 'tab'):\n"
        "            out += '|'\n"
        "        elif c.qname == (DRAWNS, 'frame'):\n"
        "            img = c.getElementsByType(draw.Image)[0]\n"
        "            out += '<' + img.getAttrNS(XLINKNS, 'href') + ' ' + "
        "c.getAttrNS(SVGNS, 'width') + 'x' + c.getAttrNS(SVGNS, 'height') + '>'\n"
        "        elif c.qname == (DRAWNS, 'line'):\n"
        "            a = lambda k: c.getAttrNS(SVGNS, k)\n"
        "            out += '<line ' + a('x1') + ',' + a('y1') + '-' + a('x2') + ',' + a('y2') + "
        "' ' + styles[c.getAttrNS(DRAWNS, 'style-name')] + '>'\n"
        "        else:\n"
        "            out += walk(c)\n"
        "    return out\n"
        "for p in doc.text.getElementsByType(text.P):\n"
        "    print(walk(p))\n";
    std::string aOut;
    ASSERT_EQ(quortest::run({"/usr/bin/python3", "-c", aScript, systemPath(produce())}, &aOut), 0)
        << aOut;
    const std::string aLine = "<line 0.000cm,0.050cm-17.000cm,0.050cm #ff0000 0.050cm>";
    // This script walks into spans without marking them, so Warsaw and Oslo carry no star here
    // although the bold condition still applies to them.
    EXPECT_EQ(aOut, "Sales report|<https://example.org/logo.png 3.000cmx1.500cm>\n"
                    "Region|East\n"
                    "Warsaw|20|<pictures/Warsaw.png 1.000cmx1.000cm>\n"
                    "Total|20|1|20|20|20|" +
                        aLine +
                        "\n"
                        "Region|North\n"
                        "Oslo|10.5|<pictures/Oslo.png 1.000cmx1.000cm>\n"
                        "Bergen|4.5|\n"
                        "Total|15|2|4.5|10.5|7.5|" +
                        aLine +
                        "\n"
                        "Region|South\n"
                        "Rome|7|<pictures/Rome.png 1.000cmx1.000cm>\n"
                        "Naples|3|\n"
                        "Total|10|2|3|7|5|" +
                        aLine +
                        "\n"
                        "Grand total|45\n");
}
catch (const orv::Exception& e)
{
    // The handler belongs to the whole test body. An exception from any step ends the test as a
    // failure that shows the exception's own message.
    FAIL() << str(e.Message);
}

TEST_F(ReportEngineTest, PreEvaluatedFunctionsOfAReportWithoutRowsShowNothing)
{
    buildSalesReport();
    // The largest amount is 20, so no row passes. The report still has to be written, with its
    // headers and footers and without any group.
    m_xReport->setFilter(u"AMOUNT > 1000");
    auto xGroup =
        orv::Reference<report::XGroup>(m_xReport->getGroups()->getByIndex(0), orv::QUERY_THROW);
    orv::Reference<report::XFunction>(
        orv::Reference<report::XFunctionsSupplier>(xGroup, orv::QUERY_THROW)
            ->getFunctions()
            ->getByIndex(0),
        orv::QUERY_THROW)
        ->setPreEvaluated(true);
    // No group has begun when the page header prints: its function has no value to show.
    field(m_xReport->getPageHeader(), u"rpt:[SumRegion]", 1000);
    // The field in the page header prints nothing but its tab remains. It appears as a real tab
    // and not as a bar, because readBack() replaces tabs in body paragraphs alone. The grand total
    // is blank and not 0, as Total never got a first row to start from.
    EXPECT_EQ(readBack(systemPath(produce())), "H|Page top\t\n"
                                               "Sales report\n"
                                               "Grand total|\n"
                                               "title=Sales by region\n");
}

// Orders on dates: a date group's header shows the first date of each group, its footer the
// rows counted.
class ReportDateTest : public ReportEngineTest
{
protected:
    void SetUp() override
    {
        ReportEngineTest::SetUp();
        // The table is written after the base SetUp(), into the folder that the connection already
        // has open. The rows stand in date order and are few, chosen at the edges of units: a
        // year's end, a Monday, a Sunday and the same month in two years.
        rpttest::writeDbf(m_aDir + "/orders.dbf",
                          {{"ODATE", 'D', 8, 0}, {"AMOUNT", 'N', 8, 2}, {"RATE", 'N', 6, 3}},
                          {{"20230105", "10.00", "0.126"},
                           {"20230320", "5.00", "0.500"},
                           {"20230402", "1234.50", "1.000"},
                           {"20231230", "1.00", "0.010"},
                           {"20240101", "2.00", "0.020"},
                           {"20240107", "3.00", "0.030"},
                           {"20240108", "4.00", "0.040"}});
        m_xReport->setCommand(u"orders");
        m_xReport->setPageHeaderOn(false);
    }
    // Here nX is a column number and not a length: column 3 becomes 3 * 1000 and field() adds the
    // margin. The format key chooses how the value is written and leaves the value itself alone.
    orv::Reference<report::XFormattedField> formatted(const orv::Reference<report::XSection>& x,
                                                      const OUString& rField, sal_Int32 nKey,
                                                      sal_Int32 nX)
    {
        auto xField = field(x, rField, nX * 1000);
        xField->setFormatKey(nKey);
        return xField;
    }
};

TEST_F(ReportDateTest, DatesGroupByTheirCalendarUnitAndInterval)
{
    struct Case
    {
        sal_Int16 nGroupOn;
        sal_Int32 nInterval;
        const char* pExpected; // per group: its first date, then its count
    };
    // The quarters put January and March of 2023 together, April and December alone, and the three
    // dates of 2024 in one group. For seven days, 2023-12-30 is day 45290 = 7 * 6470 and so opens
    // a span up to 45296, which takes in 2024-01-01 as day 45292. Day 45298, 2024-01-07, falls
    // into the next span together with 45299.
    const Case aCases[] = {
        {report::GroupOn::YEAR, 1, "01/05/23 4 01/01/24 3 "},
        // Quarters of the calendar, not months divided by four; each year its own.
        {report::GroupOn::QUARTAL, 1, "01/05/23 2 04/02/23 1 12/30/23 1 01/01/24 3 "},
        // January 2023 and January 2024 are two months.
        {report::GroupOn::MONTH, 1, "01/05/23 1 03/20/23 1 04/02/23 1 12/30/23 1 01/01/24 3 "},
        {report::GroupOn::MONTH, 3, "01/05/23 2 04/02/23 1 12/30/23 1 01/01/24 3 "},
        // Weeks begin on Monday: Sunday 2024-01-07 ends the week of Monday 2024-01-01.
        {report::GroupOn::WEEK, 1,
         "01/05/23 1 03/20/23 1 04/02/23 1 12/30/23 1 01/01/24 2 01/08/24 1 "},
        {report::GroupOn::DAY, 1,
         "01/05/23 1 03/20/23 1 04/02/23 1 12/30/23 1 01/01/24 1 01/07/24 1 01/08/24 1 "},
        // Seven days counted from day 0 (Saturday 1899-12-30) are no calendar week.
        {report::GroupOn::DAY, 7, "01/05/23 1 03/20/23 1 04/02/23 1 12/30/23 2 01/07/24 2 "},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(std::to_string(c.nGroupOn) + " by " + std::to_string(c.nInterval));
        // Each unit gets a fresh report, so that the group and the function of the round before
        // are gone.
        TearDown();
        SetUp();
        auto xGroups = m_xReport->getGroups();
        auto xGroup = xGroups->createGroup();
        xGroup->setExpression(u"ODATE");
        xGroup->setGroupOn(c.nGroupOn);
        xGroup->setGroupInterval(c.nInterval);
        xGroups->insertByIndex(0, orv::Any(xGroup));
        xGroup->setHeaderOn(true);
        xGroup->setFooterOn(true);
        formatted(xGroup->getHeader(), u"field:[ODATE]", 30, 0);
        addFunction(xGroup, u"Rows", u"rpt:[Rows] + 1", u"rpt:1");
        field(xGroup->getFooter(), u"rpt:[Rows]", 0);
        // Detail rows are hidden but still read, so the count in the footer goes on working. Each
        // group is then two paragraphs, its first date and its number of rows.
        m_xReport->getDetail()->setVisible(false);
        std::string aOut = body(produce());
        // Turning line breaks into spaces lets each expectation stand on one line. This is also
        // why each expected text ends in a space.
        std::replace(aOut.begin(), aOut.end(), '\n', ' ');
        EXPECT_EQ(aOut, c.pExpected);
    }
}

TEST_F(ReportDateTest, FormattedFieldsPrintInTheirNumberFormats)
{
    // Leaves two rows, with amounts 10.00 and 1234.50. One is small and the other large enough to
    // show the thousands separator.
    m_xReport->setFilter(u"AMOUNT >= 10");
    auto xDetail = m_xReport->getDetail();
    formatted(xDetail, u"field:[ODATE]", 30, 0);  // date
    formatted(xDetail, u"field:[ODATE]", 50, 1);  // date and time
    formatted(xDetail, u"field:[ODATE]", 0, 2);   // general: dates of the data as ISO dates
    formatted(xDetail, u"field:[AMOUNT]", 20, 3); // currency
    formatted(xDetail, u"field:[RATE]", 10, 4);   // percent
    formatted(xDetail, u"field:[RATE]", 60, 5);   // scientific
    formatted(xDetail, u"field:[AMOUNT]", 80, 6); // logical
    formatted(xDetail, u"field:[AMOUNT]", 70, 7); // text
    // A computed value takes a format as a column does: 10 * 10 prints as $100.00 and 1234.5 * 10
    // as $12,345.00.
    formatted(xDetail, u"rpt:[AMOUNT] * 10", 20, 8);
    // One value reads differently under each key: 0.126 is rounded to 13% as a percentage and is
    // 1.26E-001 in scientific form. An amount that is not zero prints as TRUE under the logical
    // key, and the text key gives the bare number, 10 or 1234.5.
    EXPECT_EQ(body(produce()),
              "01/05/23|01/05/23 00:00:00|2023-01-05|$10.00|13%|1.26E-001|TRUE|10|$100.00\n"
              "04/02/23|04/02/23 00:00:00|2023-04-02|$1,234.50|100%|1.00E+000|TRUE|1234.5|"
              "$12,345.00\n");
}

// A report over MariaDB on a server the test starts, through the driver manager: over ODBC
// (odbc-mariadb) and over JDBC (Connector/J through the MySQL driver), with the MySQL driver
// tests' clients. An SQL command with its own ORDER BY and a filter becomes a sub-select; its
// rows group by the hour.
class ReportOverServerTest : public ReportEngineTest
{
protected:
    void SetUp() override
    {
        // Set before the base builds the context, which otherwise would not know the ODBC, JDBC
        // and MySQL drivers.
        m_bServerDrivers = true;
        ReportEngineTest::SetUp();
    }
    void TearDown() override
    {
        // The connection is disposed by the base while the server still runs, and the server is
        // stopped after that. The other way round the driver would have to close a connection
        // whose far end is gone.
        ReportEngineTest::TearDown();
        m_aServer.stop();
    }
    odbctest::MariadbServer m_aServer;
};

TEST_F(ReportOverServerTest, AReportRunsOverMariadbThroughOdbcAndJdbc)
{
    // The server's directory lies outside the fixture's, which only the test's user may enter.
    ::unsetenv("TMPDIR");
    // An empty text means success and anything else says why not. The clients are prepared only on
    // a server that started, and TMPDIR is set back before the assertion, so it is restored on
    // failure as well.
    std::string aWhy = m_aServer.start();
    if (aWhy.empty())
        aWhy = mysqltest::prepareClients(m_aServer, "reports");
    ::setenv("TMPDIR", m_aDir.c_str(), 1);
    ASSERT_EQ(aWhy, "") << "the MariaDB server or its clients for this test are not usable";
    std::string aOut;
    ASSERT_TRUE(m_aServer.sql("CREATE TABLE sales (city VARCHAR(20), amount DECIMAL(8,2), "
                              "sold DATETIME);"
                              "INSERT INTO sales VALUES "
                              "('Oslo', 10.50, '2024-02-29 09:15:00'),"
                              "('Bergen', 4.50, '2024-02-29 09:45:00'),"
                              "('Rome', 7.00, '2024-02-29 10:05:00'),"
                              "('Naples', 3.00, '2024-02-29 10:30:00'),"
                              "('Warsaw', 20.00, '2024-02-29 11:59:59');",
                              &aOut))
        << aOut;

    m_xReport->setCommandType(2);
    // The statement brings its own order. The filter is added from outside it and the group asks
    // for an order by the same column, so both have to be combined with a statement that already
    // ends in ORDER BY.
    m_xReport->setCommand(u"SELECT city, amount, sold FROM sales ORDER BY sold");
    m_xReport->setFilter(u"amount >= 4");
    m_xReport->setPageHeaderOn(false);
    auto xGroups = m_xReport->getGroups();
    auto xGroup = xGroups->createGroup();
    xGroup->setExpression(u"sold");
    // Rows fall together by the hour in which they were sold: 09:15 and 09:45 share a group, and
    // 10:05 is alone in the next because the filter removes the 3.00 of 10:30. The header shows
    // the first time of the group, not the full hour.
    xGroup->setGroupOn(report::GroupOn::HOUR);
    xGroups->insertByIndex(0, orv::Any(xGroup));
    xGroup->setHeaderOn(true);
    field(xGroup->getHeader(), u"field:[sold]", 0)->setFormatKey(50);
    // Pre-evaluated, so the header can print the hour's sum before its rows: 10.50 + 4.50 = 15.00
    // for the first group. The function is started anew for each hour.
    addFunction(xGroup, u"Hourly", u"rpt:[Hourly] + [amount]", u"rpt:[amount]", true);
    field(xGroup->getHeader(), u"rpt:[Hourly]", 1000)->setFormatKey(20);
    field(m_xReport->getDetail(), u"city", 0);
    field(m_xReport->getDetail(), u"field:[amount]", 1000);
    field(m_xReport->getDetail(), u"field:[sold]", 2000)->setFormatKey(40);

    orv::Reference<qdbc::XDriverManager> xManager(
        orv::Reference<lang::XMultiServiceFactory>(m_xContext->getServiceManager(),
                                                   orv::QUERY_THROW)
            ->createInstance(u"com.tav.quor.qdbc.DriverManager"),
        orv::QUERY_THROW);
    // Wraps a name and a text as one entry of the connection's settings. The text goes through
    // fromUtf8() because user, password and driver class come as std::string.
    auto property = [](const char16_t* pName, const std::string& rValue)
    {
        return beans::PropertyValue(pName, 0, orv::Any(OUString::fromUtf8(rValue)),
                                    beans::PropertyState_DIRECT_VALUE);
    };
    const std::string aUser = odbctest::testUser(), aPassword = odbctest::testPassword();
    const std::string aJdbc =
        "qdbc:mysql:jdbc:127.0.0.1:" + std::to_string(m_aServer.port()) + "/quordb";
    // Both paths lead to the same table with the same user. The ODBC one names the data source
    // that prepareClients() was told to set up, and the JDBC one carries the port on which the
    // server was started.
    const std::vector<std::pair<std::string, orv::Sequence<beans::PropertyValue>>> aPaths = {
        {"qdbc:odbc:reports", {property(u"user", aUser), property(u"password", aPassword)}},
        // Debian's Connector/J has no class of the default name.
        {aJdbc,
         {property(u"user", aUser), property(u"password", aPassword),
          property(u"JavaDriverClass", "org.mariadb.jdbc.Driver"), property(u"CharSet", "utf-8")}},
    };
    for (const auto& [rURL, rInfo] : aPaths)
    {
        SCOPED_TRACE(rURL);
        // In the first round this closes the dBASE connection from SetUp() and in the second the
        // ODBC one. The report is not rebuilt: the same definition runs again and must not have
        // kept anything of the earlier connection.
        orv::Reference<lang::XComponent>(m_xConnection, orv::QUERY_THROW)->dispose();
        m_xConnection = xManager->getConnectionWithInfo(OUString::fromUtf8(rURL), rInfo);
        ASSERT_TRUE(m_xConnection.is());
        // One expectation serves both drivers, so decimals and timestamps must reach the report
        // alike whichever of them delivers the rows. Naples is absent, being below the filter's 4.
        EXPECT_EQ(body(produce()), "02/29/24 09:15:00|$15.00\n"
                                   "Oslo|10.5|09:15:00\n"
                                   "Bergen|4.5|09:45:00\n"
                                   "02/29/24 10:05:00|$7.00\n"
                                   "Rome|7|10:05:00\n"
                                   "02/29/24 11:59:59|$20.00\n"
                                   "Warsaw|20|11:59:59\n");
    }
}
