// Writing the report package's streams of a definition with many controls; see README.md.
#include <benchtiming.hxx>

#include <office/bootstrap.hxx>
#include <office/loader.hxx>
#include <odfio/sax.hxx>

#include <com/tav/quor/container/XIndexContainer.hxx>
#include <com/tav/quor/document/XExporter.hxx>
#include <com/tav/quor/document/XFilter.hxx>
#include <com/tav/quor/drawing/XShapes.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XInitialization.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/report/XFormatCondition.hxx>
#include <com/tav/quor/report/XFormattedField.hxx>
#include <com/tav/quor/report/XGroup.hxx>
#include <com/tav/quor/report/XGroups.hxx>
#include <com/tav/quor/report/XReportDefinition.hxx>
#include <com/tav/quor/report/XSection.hxx>
#include <com/tav/quor/xml/sax/XAttributeList.hxx>
#include <com/tav/quor/xml/sax/XDocumentHandler.hxx>
#include <cppo/implbase.hxx>

#include "runcommand.hxx"
#include "tempdir.hxx"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace orv = com::tav::quor::orv;
namespace document = com::tav::quor::document;
namespace drawing = com::tav::quor::drawing;
namespace lang = com::tav::quor::lang;
namespace report = com::tav::quor::report;
namespace sax = com::tav::quor::xml::sax;
using rtl::OUString;

namespace
{
using benchtiming::median;
// Writes the text it is handed, as a package's stream is written, and counts it.
class Sink : public cppo::WeakImplHelper<sax::XDocumentHandler>
{
public:
    // With bKeep false, nothing is passed on to the writer and its output stays unused.
    explicit Sink(bool bKeep) : m_bKeep(bKeep) {}
    void startDocument() override
    {
        if (m_bKeep)
            m_aWriter.startDocument();
    }
    void endDocument() override
    {
        if (m_bKeep)
            m_aWriter.endDocument();
    }
    // Opens the element first and then hands over its attributes one by one, converting names and
    // values to UTF-8. xAttribs must not be null; an element without attributes needs an empty
    // list.
    void startElement(const OUString& rName,
                      const orv::Reference<sax::XAttributeList>& xAttribs) override
    {
        if (m_bKeep)
            m_aWriter.startElement(std::string(rName.toUtf8()));
        for (sal_Int16 i = 0; i < xAttribs->getLength(); ++i)
        {
            const OUString aValue = xAttribs->getValueByIndex(i);
            m_nBytes += std::size_t(aValue.getLength());
            if (m_bKeep)
                m_aWriter.attribute(std::string(xAttribs->getNameByIndex(i).toUtf8()),
                                    std::string(aValue.toUtf8()));
        }
        m_nBytes += std::size_t(rName.getLength());
    }
    // The name is not passed on, so the writer relies on elements being closed in the reverse of
    // the order they were opened.
    void endElement(const OUString&) override
    {
        if (m_bKeep)
            m_aWriter.endElement();
    }
    void characters(const OUString& r) override
    {
        m_nBytes += std::size_t(r.getLength());
        if (m_bKeep)
            m_aWriter.characters(std::string(r.toUtf8()));
    }
    // Such whitespace is dropped and does not appear in the output.
    void ignorableWhitespace(const OUString&) override {}
    void processingInstruction(const OUString&, const OUString&) override {}
    void setDocumentLocator(const orv::Reference<sax::XLocator>&) override {}
    std::size_t m_nBytes = 0;
    // Public because main reads the finished stream from it once an export has ended.
    odfio::SaxWriter m_aWriter;

private:
    bool m_bKeep;
};

} // namespace

// Builds one report in memory, exports it repeatedly through the content and the styles exporter,
// then has python3-odf write the same content stream for comparison. The only argument is the
// number of controls. A failed export or a failed peer run ends with status 1.
int main(int argc, char** argv)
{
    // The lower bound of 1 also catches text that atoi reads as 0, and keeps the per-control
    // divisions below valid.
    const int nControls = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;
    office::OfficeSetup setup;
    for (const char* pLib : {"/libreportmodel.so", "/libreportxml.so"})
        setup.components.push_back(OUString::fromUtf8(office::programDirectory() + pLib));
    const orv::Reference<orv::XComponentContext> xContext = office::createOfficeContext(setup);
    const auto create = [&](const char16_t* pName)
    { return xContext->getServiceManager()->createInstanceWithContext(OUString(pName), xContext); };

    orv::Reference<report::XReportDefinition> xReport(
        create(u"com.tav.quor.report.ReportDefinition"), orv::QUERY_THROW);
    auto xGroups = xReport->getGroups();
    auto xGroup = xGroups->createGroup();
    xGroup->setExpression(u"Region");
    xGroup->setGroupOn(1);
    xGroup->setHeaderOn(true);
    xGroup->setFooterOn(true);
    xGroups->insertByIndex(0, orv::Any(xGroup));
    auto xDetail = xReport->getDetail();
    constexpr int COLUMNS = 20;
    // Rounds up to whole rows of 20 controls: 1000 controls give 50 rows and a height of 25000,
    // while 1001 give 51 rows and 25500.
    xDetail->setHeight(((nControls + COLUMNS - 1) / COLUMNS) * 500);
    orv::Reference<drawing::XShapes> xShapes(xDetail, orv::QUERY_THROW);
    for (int i = 0; i < nControls; ++i)
    {
        orv::Reference<report::XFormattedField> xField(
            create(u"com.tav.quor.report.FormattedField"), orv::QUERY_THROW);
        // The steps of 850 and 500 exceed the width of 800 and height of 450, so neighbours keep a
        // gap of 50. Control 45 is in column 5 of row 2, at (6250, 1000).
        xField->setPositionX(2000 + (i % COLUMNS) * 850);
        xField->setPositionY((i / COLUMNS) * 500);
        xField->setWidth(800);
        xField->setHeight(450);
        // Each control has its own field name, from F0 upwards, so no two data fields in the
        // export are alike.
        xField->setDataField(OUString::fromUtf8("rpt:[F" + std::to_string(i) + "]"));
        // Keys cycle through 1 to 7; control 9 gets key 3.
        xField->setFormatKey(1 + i % 7);
        // The condition is created by the field it belongs to, but takes effect there only once it
        // is inserted, which needs the field's container interface.
        auto xCondition = xField->makeFormatCondition();
        xCondition->setFormula(u"rpt:[F] > 0");
        orv::Reference<com::tav::quor::container::XIndexContainer>(xField, orv::QUERY_THROW)
            ->insertByIndex(0, orv::Any(xCondition));
        xShapes->add(xField);
    }

    std::string aContent;
    // Negative means not yet measured. The first exporter's median replaces it, and the styles
    // exporter then leaves it alone.
    double fContentMs = -1;
    // The order matters: the content exporter has to come first, because its output and its time
    // are the ones kept for the comparison below.
    for (const char16_t* pExporter :
         {u"com.tav.quor.comp.report.ExportFilter", u"com.tav.quor.comp.report.XMLStylesExporter"})
    {
        std::vector<double> aTimes;
        std::size_t nBytes = 0;
        for (int nRun = 0; nRun < 5; ++nRun)
        {
            // The reference on the next line owns the sink. The raw pointer only gives access to
            // m_aWriter and is valid as long as xSink is in scope. A new sink for each run keeps
            // the outputs apart.
            Sink* pSink = new Sink(true);
            const orv::Reference<sax::XDocumentHandler> xSink(pSink);
            orv::Reference<document::XFilter> xFilter(create(pExporter), orv::QUERY_THROW);
            // The filter is given its target here and its source document next, and both must be
            // in place before filter runs. All of this happens before the clock starts.
            orv::Reference<lang::XInitialization>(xFilter, orv::QUERY_THROW)
                ->initialize({orv::Any(xSink)});
            orv::Reference<document::XExporter>(xFilter, orv::QUERY_THROW)
                ->setSourceDocument(orv::Reference<lang::XComponent>(xReport, orv::QUERY_THROW));
            const auto t0 = std::chrono::steady_clock::now();
            if (!xFilter->filter({}))
            {
                std::fprintf(stderr, "export failed\n");
                return 1;
            }
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                    .count();
            // The first of the five runs supplies the size and the text but no time, so the
            // medians rest on four runs.
            if (nRun == 0)
            {
                nBytes = pSink->m_aWriter.GetOutput().size();
                if (aContent.empty()) // the content exporter runs first
                    aContent = pSink->m_aWriter.GetOutput();
            }
            else
                aTimes.push_back(ms); // the first run warms the caches
        }
        std::printf("%s: %d controls, %.2f ms per export, %.2f us per control, %zu bytes\n",
                    std::string(OUString(pExporter).toUtf8()).c_str(), nControls, median(aTimes),
                    median(aTimes) * 1000.0 / nControls, nBytes);
        if (fContentMs < 0)
            fContentMs = median(aTimes);
    }

    // python3-odf writes the same content stream from its own tree of it.
    const quortest::TempDir aTempDir("reportexport-bench");
    const std::string aPath = aTempDir.path().string() + "/content.xml";
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // Python process finds a complete file. Binary mode keeps the bytes as exported.
    std::ofstream(aPath, std::ios::binary) << aContent;
    std::string aOut;
    double fPeerMs = 0, fPeerBest = 0;
    long nPeerBytes = 0;
    // The output is parsed only if the command exits with 0, and it must start with three numbers.
    // The first is compared as milliseconds and the third is shown as the byte count.
    if (quortest::run({"/usr/bin/python3", REPORT_ODF_PEER, "write", aPath, "5"}, &aOut) != 0 ||
        std::sscanf(aOut.c_str(), "%lf %lf %ld", &fPeerMs, &fPeerBest, &nPeerBytes) != 3)
    {
        std::fprintf(stderr, "python3-odf could not write the stream (install python3-odf): %s\n",
                     aOut.c_str());
        return 1;
    }
    // A ratio below 1 means the export here was faster: 5 ms against 20 ms gives 0.25. Only the
    // content exporter's time enters it, not the styles.
    std::printf("python3-odf writing the same content.xml: %.2f ms, %ld bytes; ratio ours / "
                "python3-odf %.2f\n",
                fPeerMs, nPeerBytes, fContentMs / fPeerMs);
    // The report is disposed while the context it was created from is still alive.
    orv::Reference<lang::XComponent>(xReport, orv::QUERY_THROW)->dispose();
    orv::Reference<lang::XComponent>(xContext, orv::QUERY_THROW)->dispose();
    return 0;
}
