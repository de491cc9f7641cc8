// Loads of one report package with many controls through the whole import filter.
#include "runcommand.hxx"
#include "tempdir.hxx"

#include <office/bootstrap.hxx>
#include <office/loader.hxx>
#include <odfio/xmltoken.hxx>

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/container/XIndexAccess.hxx>
#include <com/tav/quor/document/XFilter.hxx>
#include <com/tav/quor/document/XImporter.hxx>
#include <com/tav/quor/embed/ElementModes.hxx>
#include <com/tav/quor/embed/XStorage.hxx>
#include <com/tav/quor/embed/XTransactedObject.hxx>
#include <com/tav/quor/io/XOutputStream.hxx>
#include <com/tav/quor/io/XStream.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/lang/XSingleServiceFactory.hxx>
#include <com/tav/quor/report/XReportDefinition.hxx>
#include <com/tav/quor/report/XSection.hxx>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace document = com::tav::quor::document;
namespace embed = com::tav::quor::embed;
namespace io = com::tav::quor::io;
namespace lang = com::tav::quor::lang;
namespace report = com::tav::quor::report;
using rtl::OUString;

namespace
{
// Returns one namespace declaration with a leading space, so that results can be chained straight
// after an element name. The URI comes from the odfio token table and only the prefix is spelled
// out by the caller.
std::string ns(const char* pPrefix, odfio::XMLTokenEnum eURI)
{
    return std::string(" xmlns:") + pPrefix + "=\"" + std::string(odfio::GetXMLToken(eURI)) + "\"";
}

// Builds content.xml as a single string: the automatic styles first, then one table in the detail
// section that holds one formatted field per cell. Names are derived from the running number, so
// style ceN, field FN and control CN belong together.
std::string content(int nControls)
{
    using namespace odfio;
    const int nColumns = 10;
    // Rounds up so that a partly filled last row still counts: 25 controls give (25 + 9) / 10 = 3
    // rows, and 1000 give exactly 100.
    const int nRows = (nControls + nColumns - 1) / nColumns;
    std::string s = "<office:document-content" + ns("office", XML_N_OFFICE) +
                    ns("style", XML_N_STYLE) + ns("text", XML_N_TEXT) + ns("table", XML_N_TABLE) +
                    ns("draw", XML_N_DRAW) + ns("fo", XML_N_FO_COMPAT) + ns("rpt", XML_N_RPT) +
                    "><office:automatic-styles>"
                    "<style:style style:name='co1' style:family='table-column'>"
                    "<style:table-column-properties style:column-width='1.5cm'/></style:style>"
                    "<style:style style:name='ro1' style:family='table-row'>"
                    "<style:table-row-properties style:row-height='0.5cm'/></style:style>";
    // One cell style for each control, so the style list grows with the load just as the table
    // does. The first colour digit cycles through a to f: style 7 has 7 % 6 = 1 and gets #b0ff00.
    // Style ce0 has to exist whatever the count, because the format conditions below all name it.
    for (int i = 0; i < nControls; ++i)
        s += "<style:style style:name='ce" + std::to_string(i) +
             "' style:family='table-cell'><style:table-cell-properties fo:background-color='#" +
             std::string(1, char('a' + i % 6)) + "0ff00'/></style:style>";
    s += "</office:automatic-styles><office:body><office:report rpt:command='T'><rpt:detail>"
         "<table:table table:name='Detail'><table:table-columns>";
    for (int c = 0; c < nColumns; ++c)
        s += "<table:table-column table:style-name='co1'/>";
    s += "</table:table-columns><table:table-rows>";
    // Counts controls across rows and is not reset for a new row, so cell c of row r has the
    // number r * 10 + c.
    int n = 0;
    for (int r = 0; r < nRows; ++r)
    {
        s += "<table:table-row table:style-name='ro1'>";
        for (int c = 0; c < nColumns; ++c, ++n)
        {
            // Fills up the last row with empty cells so that it has as many cells as there are
            // columns. With 25 controls the third row has five controls and five empty cells. The
            // continue still advances n, since that happens in the loop header.
            if (n >= nControls)
            {
                s += "<table:table-cell/>";
                continue;
            }
            // Control 7 becomes a field with the formula field:[F7], a condition on [F7] and the
            // component name C7. The greater-than sign of the condition is written as an entity,
            // as the formula is itself part of XML text.
            s += "<table:table-cell table:style-name='ce" + std::to_string(n) +
                 "'><text:p><rpt:formatted-text rpt:formula='field:[F" + std::to_string(n) +
                 "]'><rpt:report-element><rpt:format-condition rpt:formula='rpt:[F" +
                 std::to_string(n) +
                 "] &gt; 1' rpt:style-name='ce0'/>"
                 "<rpt:report-component draw:name='C" +
                 std::to_string(n) +
                 "'/></rpt:report-element></rpt:formatted-text></text:p>"
                 "</table:table-cell>";
        }
        s += "</table:table-row>";
    }
    s += "</table:table-rows></table:table></rpt:detail></office:report></office:body>"
         "</office:document-content>";
    return s;
}
} // namespace

int main(int argc, char** argv)
{
    // atoi yields 0 for text that is no number, and the lower bound turns that into 1. The bound
    // also keeps nLoads fit to be the divisor of the mean further down.
    const int nControls = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;
    const int nLoads = argc > 2 ? std::max(1, std::atoi(argv[2])) : 20;
    const quortest::TempDir aTempDir("reportimport-bench");
    const std::string aDir = aTempDir.path().string();
    // The import filter takes a file URL, while the Python peer is given the plain path. Both are
    // put together from aDir and the same file name, so a change of the name has to be made in
    // both places.
    const OUString aURL = OUString::fromUtf8("file://" + aDir + "/bench.lrp");

    office::OfficeSetup setup;
    for (const char* pLib :
         {"/libstoragefactory.so", "/libreportxml.so", "/libreportmodel.so", "/libdocservices.so"})
        setup.components.push_back(OUString::fromUtf8(office::programDirectory() + pLib));
    auto xContext = office::createOfficeContext(setup);
    auto xManager = xContext->getServiceManager();
    auto create = [&](const char16_t* p)
    { return xManager->createInstanceWithContext(p, xContext); };

    // Built once and outside the timed loop, so the cost of making the text is in no figure.
    const std::string aContent = content(nControls);
    {
        // The package is written once in a scope of its own, so the references to its storage are
        // gone before the first load opens the file.
        orv::Reference<lang::XSingleServiceFactory> xStorages(
            create(u"com.tav.quor.embed.StorageFactory"), orv::QUERY_THROW);
        orv::Reference<embed::XStorage> xStorage(
            xStorages->createInstanceWithArguments(
                {orv::Any(aURL), orv::Any(sal_Int32(embed::ElementModes::READWRITE |
                                                    embed::ElementModes::TRUNCATE))}),
            orv::QUERY_THROW);
        xStorage->openStreamElement(u"content.xml", embed::ElementModes::READWRITE)
            ->getOutputStream()
            ->writeBytes(orv::Sequence<sal_Int8>(reinterpret_cast<const sal_Int8*>(aContent.data()),
                                                 sal_Int32(aContent.size())));
        // A manifest, so that python3-odf reads the same package.
        const std::string aManifest =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><manifest:manifest "
            "xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\">"
            "<manifest:file-entry manifest:full-path=\"/\" "
            "manifest:media-type=\"application/vnd.sun.xml.report\"/><manifest:file-entry "
            "manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>"
            "</manifest:manifest>";
        orv::Reference<embed::XStorage> xMeta =
            xStorage->openStorageElement(u"META-INF", embed::ElementModes::READWRITE);
        xMeta->openStreamElement(u"manifest.xml", embed::ElementModes::READWRITE)
            ->getOutputStream()
            ->writeBytes(orv::Sequence<sal_Int8>(
                reinterpret_cast<const sal_Int8*>(aManifest.data()), sal_Int32(aManifest.size())));
        // The inner storage commits first and the package last, so that the package's own commit
        // can take in a finished META-INF. The other way round, the manifest would be committed
        // after the package that has to contain it.
        orv::Reference<embed::XTransactedObject>(xMeta, orv::QUERY_THROW)->commit();
        orv::Reference<embed::XTransactedObject>(xStorage, orv::QUERY_THROW)->commit();
        // Closes the package before the filter, and later another process, open the same file.
        orv::Reference<lang::XComponent>(xStorage, orv::QUERY_THROW)->dispose();
    }

    // Both are in seconds and are scaled to milliseconds only when printed. The start value of
    // fBest lies far above a real load time, so the first load replaces it.
    double fTotal = 0, fBest = 1e9;
    for (int i = 0; i < nLoads; ++i)
    {
        // Report and filter are made anew for each load. A reused report would still hold the
        // controls of the load before, and the count below would no longer equal nControls.
        orv::Reference<report::XReportDefinition> xReport(
            create(u"com.tav.quor.report.ReportDefinition"), orv::QUERY_THROW);
        orv::Reference<document::XFilter> xFilter(create(u"com.tav.quor.comp.report.OReportFilter"),
                                                  orv::QUERY_THROW);
        // The filter has to know the document it fills before filter() runs.
        orv::Reference<document::XImporter>(xFilter, orv::QUERY_THROW)
            ->setTargetDocument(orv::Reference<lang::XComponent>(xReport, orv::QUERY_THROW));
        beans::PropertyValue aArg;
        aArg.Name = u"FileName";
        aArg.Value <<= aURL;
        // The clock spans filter() alone; creating the services, counting the controls and
        // disposing the report stay outside.
        const auto t0 = std::chrono::steady_clock::now();
        const bool bLoaded = xFilter->filter({aArg});
        const double f =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        // Counts what arrived in the detail section, so a load that reports success but drops or
        // doubles controls is noticed too.
        const sal_Int32 nPlaced =
            orv::Reference<container::XIndexAccess>(xReport->getDetail(), orv::QUERY_THROW)
                ->getCount();
        // One bad load ends the bench with exit code 1 before a figure is printed, so the mean and
        // the best come from complete loads only.
        if (!bLoaded || nPlaced != nControls)
        {
            std::fprintf(stderr, "load %d failed: %d of %d controls\n", i, int(nPlaced), nControls);
            return 1;
        }
        fTotal += f;
        fBest = std::min(fBest, f);
        // Disposed in each round, so that loaded reports do not pile up and weigh on later loads.
        orv::Reference<lang::XComponent>(xReport, orv::QUERY_THROW)->dispose();
    }
    std::printf("report package load: %d controls, content.xml %zu bytes, %d loads\n", nControls,
                aContent.size(), nLoads);
    // With 20 loads taking 2 s together the mean is 0.1 s, printed as 100.0 ms, and 1000 controls
    // then make 10000 controls/s.
    std::printf("  mean %.1f ms, best %.1f ms per load; %.0f controls/s\n", fTotal / nLoads * 1000,
                fBest * 1000, nControls / (fTotal / nLoads));

    // python3-odf loads the same package into its own tree.
    std::string aOut;
    double fPeerMs = 0, fPeerBest = 0;
    int nPeerFields = 0;
    // The order of the tests matters: the output is parsed only after the peer ended with 0, and
    // the field count is compared only once all three values were read. The peer has to print
    // median and best in milliseconds and then the number of fields it found, which must match the
    // controls written here.
    if (quortest::run({"/usr/bin/python3", REPORT_ODF_PEER, "load", aDir + "/bench.lrp",
                       std::to_string(nLoads)},
                      &aOut) != 0 ||
        std::sscanf(aOut.c_str(), "%lf %lf %d", &fPeerMs, &fPeerBest, &nPeerFields) != 3 ||
        nPeerFields != nControls)
    {
        std::fprintf(stderr, "python3-odf did not load the package (install python3-odf): %s\n",
                     aOut.c_str());
        return 1;
    }
    // fBest is in seconds and the peer's figure in milliseconds, hence the factor. A best of 0.05
    // s against 200 ms prints 0.25, so values under 1 mean that the filter here is the faster one.
    std::printf("  python3-odf: median %.1f ms, best %.1f ms per load; ratio ours / python3-odf "
                "(best) %.2f\n",
                fPeerMs, fPeerBest, fBest * 1000 / fPeerBest);
    // The context goes last, as the services used above were created through it.
    orv::Reference<lang::XComponent>(xContext, orv::QUERY_THROW)->dispose();
    return 0;
}
