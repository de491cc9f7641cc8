// A report with two group levels over a dBASE table, run by the report job; see README.md.
#include <office/bootstrap.hxx>

#include <com/tav/quor/beans/NamedValue.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/drawing/XShapes.hxx>
#include <com/tav/quor/embed/XStorage.hxx>
#include <com/tav/quor/embed/XTransactedObject.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/lang/XSingleServiceFactory.hxx>
#include <com/tav/quor/qdbc/XConnection.hxx>
#include <com/tav/quor/qdbc/XDriverManager.hxx>
#include <com/tav/quor/report/OptionalString.hxx>
#include <com/tav/quor/report/XFixedText.hxx>
#include <com/tav/quor/report/XFormattedField.hxx>
#include <com/tav/quor/report/XFunction.hxx>
#include <com/tav/quor/report/XFunctions.hxx>
#include <com/tav/quor/report/XFunctionsSupplier.hxx>
#include <com/tav/quor/report/XGroup.hxx>
#include <com/tav/quor/report/XGroups.hxx>
#include <com/tav/quor/report/XReportDefinition.hxx>
#include <com/tav/quor/report/XSection.hxx>
#include <com/tav/quor/task/XJob.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <osl/file.hxx>

#include "dbfwriter.hxx"
#include "tempdir.hxx"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/resource.h>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace beans = com::tav::quor::beans;
namespace drawing = com::tav::quor::drawing;
namespace embed = com::tav::quor::embed;
namespace qdbc = com::tav::quor::qdbc;
namespace report = com::tav::quor::report;
namespace task = com::tav::quor::task;
using rtl::OUString;

namespace
{

// Resident memory here is the process's high-water mark, which Linux reports in kilobytes. It
// never falls, so a later reading is at least as large as an earlier one, and it includes all
// earlier work, such as writing the table.
long peakKb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// The connection string and the storage factory both take file URLs, so the temporary directory's
// system paths go through here first. The input is read as UTF-8 and the result comes back through
// an out parameter.
OUString fileURL(const std::string& rPath)
{
    OUString aURL;
    osl::FileBase::getFileURLFromSystemPath(OUString::fromUtf8(rPath.c_str()), aURL);
    return aURL;
}

} // namespace

// Writes the test table, connects to its directory, builds the report definition in memory, then
// times the job that prints it into a storage. The first argument is the row count, the second the
// literal word "pre-evaluated". An office exception ends the run with status 1.
int main(int argc, char** argv)
{
    // Text that is not a number parses as 0, which gives an empty table, not the default.
    const size_t nRows = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 100000;
    // With "pre-evaluated" the headers show their group's sum too, so the job reads twice.
    const bool bPreEvaluated = argc > 2 && std::string(argv[2]) == "pre-evaluated";
    // Declared outside the try block, so the directory object outlives the connection and the
    // storage that work on files below it.
    const quortest::TempDir aTempDir("reportbench");
    const std::string aDir = aTempDir.path().string();
    // Static storage lets the row lambda below read the array without capturing it.
    static const char* const aRegions[] = {"North", "South", "East", "West"};
    rpttest::writeDbf(aDir + "/sales.dbf",
                      {{"REGION", 'C', 8, 0}, {"CITY", 'C', 10, 0}, {"AMOUNT", 'N', 10, 2}}, nRows,
                      [](size_t i) -> std::vector<std::string> {
                          // Row 101 becomes South, City4, 101.25, because 101 % 4 is 1, 101 % 97
                          // is 4 and 101 % 1000 is 101. Consecutive rows always differ in region,
                          // so the table is not stored in group order. As 4 and 97 share no
                          // factor, 388 rows cover every pairing of region and city. The longest
                          // values, such as City96 and 999.25, fit the declared widths.
                          return {aRegions[i % 4], "City" + std::to_string(i % 97),
                                  std::to_string(i % 1000) + ".25"};
                      });
    try
    {
        office::OfficeSetup setup;
        // The list has to be complete before createOfficeContext receives the setup.
        setup.components = {u"libreportmodel.so", u"libreportjob.so", u"libdbasedrv.so",
                            u"libstoragefactory.so"};
        auto xContext = office::createOfficeContext(setup);
        auto xManager = xContext->getServiceManager();
        // Returns a general interface that callers query for the type they need. With QUERY_THROW,
        // a service that is absent or lacks the interface ends in the catch block and not in a
        // null reference.
        auto create = [&](const char16_t* p)
        { return xManager->createInstanceWithContext(p, xContext); };
        orv::Reference<qdbc::XDriverManager> xDrivers(create(u"com.tav.quor.qdbc.DriverManager"),
                                                      orv::QUERY_THROW);
        // The URL names the directory, not the file. The file sales.dbf in it is the table that
        // the report's command calls "sales".
        auto xConnection = xDrivers->getConnection(u"qdbc:dbase:" + fileURL(aDir));

        orv::Reference<report::XReportDefinition> xReport(
            create(u"com.tav.quor.report.ReportDefinition"), orv::QUERY_THROW);
        xReport->setCommand(u"sales");
        xReport->setCommandType(0);
        // Creates a field bound to pField and puts it in the section at horizontal position nX.
        // Adding goes through XShapes, so the section is queried for that interface.
        auto add = [&](const orv::Reference<report::XSection>& xSection, const char16_t* pField,
                       sal_Int32 nX)
        {
            orv::Reference<report::XFormattedField> x(create(u"com.tav.quor.report.FormattedField"),
                                                      orv::QUERY_THROW);
            x->setDataField(pField);
            x->setPositionX(nX);
            orv::Reference<drawing::XShapes>(xSection, orv::QUERY_THROW)->add(x);
        };
        auto xGroups = xReport->getGroups();
        // The order sets the nesting: REGION is the outer group and CITY the inner one.
        for (const char16_t* pColumn : {u"REGION", u"CITY"})
        {
            auto xGroup = xGroups->createGroup();
            xGroup->setExpression(pColumn);
            // Inserting at the current count appends, at index 0 for REGION and 1 for CITY.
            xGroups->insertByIndex(xGroups->getCount(), orv::Any(xGroup));
            // Header and footer are switched on before getHeader and getFooter fetch them below.
            xGroup->setHeaderOn(true);
            xGroup->setFooterOn(true);
            // The pointer from getStr belongs to a temporary string that lives until this whole
            // statement ends, so it is valid only during the call to add.
            add(xGroup->getHeader(), (u"field:[" + OUString(pColumn) + u"]").getStr(), 0);
            const OUString sSum = u"Sum" + OUString(pColumn);
            auto xFunctions = orv::Reference<report::XFunctionsSupplier>(xGroup, orv::QUERY_THROW)
                                  ->getFunctions();
            auto xFunction = xFunctions->createFunction();
            xFunction->setName(sSum);
            // A running sum that refers to itself by name. The initial formula supplies the first
            // value, so amounts 0.25 and 1.25 give 0.25 and then 1.50. The name in the formula
            // must match the one passed to setName, which is why both use sSum.
            xFunction->setFormula(u"rpt:[AMOUNT] + [" + sSum + u"]");
            xFunction->setInitialFormula(report::OptionalString{true, u"rpt:[AMOUNT]"});
            xFunction->setPreEvaluated(bPreEvaluated);
            xFunctions->insertByIndex(0, orv::Any(xFunction));
            if (bPreEvaluated)
                add(xGroup->getHeader(), (u"rpt:[" + sSum + u"]").getStr(), 1000);
            add(xGroup->getFooter(), (u"rpt:[" + sSum + u"]").getStr(), 0);
        }
        add(xReport->getDetail(), u"field:[CITY]", 0);
        add(xReport->getDetail(), u"field:[AMOUNT]", 1000);

        orv::Reference<lang::XSingleServiceFactory> xStorages(
            create(u"com.tav.quor.embed.StorageFactory"), orv::QUERY_THROW);
        const std::string aOut = aDir + "/report.odt";
        orv::Reference<embed::XStorage> xOutput(
            xStorages->createInstanceWithArguments(
                {orv::Any(fileURL(aOut)), orv::Any(sal_Int32(12))}),
            orv::QUERY_THROW);
        // The package's media type is a property of the storage itself, set before the job gets
        // the storage.
        orv::Reference<beans::XPropertySet>(xOutput, orv::QUERY_THROW)
            ->setPropertyValue(u"MediaType",
                               orv::Any(OUString(u"application/vnd.oasis.opendocument.text")));
        orv::Reference<task::XJob> xJob(create(u"com.tav.quor.report.ReportJob"), orv::QUERY_THROW);

        // Read before the job starts, so that growth beyond the peak of the preparation can be
        // told apart.
        const long nBefore = peakKb();
        const auto start = std::chrono::steady_clock::now();
        orv::Sequence<beans::NamedValue> aArgs{{u"ReportDefinition", orv::Any(xReport)},
                                               {u"ActiveConnection", orv::Any(xConnection)},
                                               {u"OutputStorage", orv::Any(xOutput)}};
        sal_Int64 nPrinted = 0;
        // The job returns its row count in an Any. If that holds no fitting number, the extraction
        // leaves nPrinted at 0.
        xJob->execute(aArgs) >>= nPrinted;
        const double fRun =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // Both times count from the same start, so fAll minus fRun is the cost of this commit. It
        // also has to precede the file_size call below, which measures the finished document.
        orv::Reference<embed::XTransactedObject>(xOutput, orv::QUERY_THROW)->commit();
        const double fAll =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("rows %zu (printed %lld)\n", nRows, static_cast<long long>(nPrinted));
        // The rate uses the rows written to the table, not the printed count: 100000 rows in 2 s
        // show as 50000 rows/s.
        std::printf("report run %.3f s, %.0f rows/s; with the package commit %.3f s\n", fRun,
                    nRows / fRun, fAll);
        std::printf("peak resident memory %ld KB (before the run %ld KB), document %ju bytes\n",
                    peakKb(), nBefore, static_cast<uintmax_t>(std::filesystem::file_size(aOut)));
        // The context goes last, since the objects disposed before it were created through it.
        orv::Reference<lang::XComponent>(xOutput, orv::QUERY_THROW)->dispose();
        orv::Reference<lang::XComponent>(xReport, orv::QUERY_THROW)->dispose();
        orv::Reference<lang::XComponent>(xConnection, orv::QUERY_THROW)->dispose();
        orv::Reference<lang::XComponent>(xContext, orv::QUERY_THROW)->dispose();
    }
    catch (const orv::Exception& e)
    {
        std::fprintf(stderr, "%s\n", OUString(e.Message).toUtf8().getStr());
        return 1;
    }
    return 0;
}
