// The report import filter as the office loads it: hand-written packages read into a report
// definition of the report model, element by element; broken packages load nothing.

#include <office/bootstrap.hxx>
#include <office/loader.hxx>

#include "runcommand.hxx"

#include <basetools/errhdl.hxx>
#include <odfio/xmltoken.hxx>

#include <com/tav/quor/awt/Point.hxx>
#include <com/tav/quor/awt/Size.hxx>
#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/container/XIndexAccess.hxx>
#include <com/tav/quor/document/XStorageBasedDocument.hxx>
#include <com/tav/quor/drawing/LineStyle.hxx>
#include <com/tav/quor/drawing/XShapes.hxx>
#include <com/tav/quor/document/XFilter.hxx>
#include <com/tav/quor/document/XImporter.hxx>
#include <com/tav/quor/embed/ElementModes.hxx>
#include <com/tav/quor/embed/XStorage.hxx>
#include <com/tav/quor/embed/XTransactedObject.hxx>
#include <com/tav/quor/io/XOutputStream.hxx>
#include <com/tav/quor/io/XStream.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/frame/XLoadable.hxx>
#include <com/tav/quor/frame/XModel.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/lang/XSingleServiceFactory.hxx>
#include <com/tav/quor/report/OptionalString.hxx>
#include <com/tav/quor/report/XFixedLine.hxx>
#include <com/tav/quor/report/XFixedText.hxx>
#include <com/tav/quor/report/XFormatCondition.hxx>
#include <com/tav/quor/report/XFormattedField.hxx>
#include <com/tav/quor/report/XFunction.hxx>
#include <com/tav/quor/report/XFunctions.hxx>
#include <com/tav/quor/report/XFunctionsSupplier.hxx>
#include <com/tav/quor/report/XGroup.hxx>
#include <com/tav/quor/report/XGroups.hxx>
#include <com/tav/quor/report/XImageControl.hxx>
#include <com/tav/quor/report/XReportComponent.hxx>
#include <com/tav/quor/report/XReportControlFormat.hxx>
#include <com/tav/quor/report/XReportDefinition.hxx>
#include <com/tav/quor/report/XSection.hxx>
#include <com/tav/quor/report/XShape.hxx>
#include <com/tav/quor/style/PageStyleLayout.hxx>
#include <com/tav/quor/style/XStyleFamiliesSupplier.hxx>
#include <com/tav/quor/util/XCloneable.hxx>
#include <com/tav/quor/util/XModifiable.hxx>
#include <com/tav/quor/util/XNumberFormats.hxx>
#include <com/tav/quor/util/XNumberFormatsSupplier.hxx>
#include <com/tav/quor/lang/Locale.hxx>
#include <itemstore/pathoptions.hxx>

#include <gtest/gtest.h>

#include <tempdir.hxx>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace drawing = com::tav::quor::drawing;
namespace document = com::tav::quor::document;
namespace embed = com::tav::quor::embed;
namespace frame = com::tav::quor::frame;
namespace io = com::tav::quor::io;
namespace lang = com::tav::quor::lang;
namespace report = com::tav::quor::report;
namespace style = com::tav::quor::style;
namespace util = com::tav::quor::util;
using rtl::OUString;

namespace
{
// The leading space lets the results be strung together straight after an element's name, as the
// callers do.
std::string ns(const char* pPrefix, odfio::XMLTokenEnum eURI)
{
    return std::string(" xmlns:") + pPrefix + "=\"" + std::string(odfio::GetXMLToken(eURI)) + "\"";
}

// The namespace declarations of every stream, the report namespace under its current URI.
std::string declarations(odfio::XMLTokenEnum eReportURI = odfio::XML_N_RPT)
{
    using namespace odfio;
    // Only the rpt prefix varies with the argument, so the same body text can be read under either
    // report namespace without a change to its element names.
    return ns("office", XML_N_OFFICE) + ns("style", XML_N_STYLE) + ns("text", XML_N_TEXT) +
           ns("table", XML_N_TABLE) + ns("draw", XML_N_DRAW) + ns("fo", XML_N_FO_COMPAT) +
           ns("number", XML_N_NUMBER) + ns("form", XML_N_FORM) + ns("config", XML_N_CONFIG) +
           ns("rpt", eReportURI);
}

std::string stylesXml()
{
    // The left margin of 2cm is 2000 in the model's hundredths of a millimetre. It is where the
    // sections' first column starts, so tests that load this stream expect X positions from 2000
    // on, while those without it start at 0.
    return "<office:document-styles" + declarations() +
           "><office:automatic-styles><style:page-layout style:name='pm1'>"
           "<style:page-layout-properties fo:margin-left='2cm'/></style:page-layout>"
           "</office:automatic-styles></office:document-styles>";
}

// Every element and attribute the reader takes, as the format describes them.
std::string contentXml(odfio::XMLTokenEnum eReportURI = odfio::XML_N_RPT)
{
    // Several tests load this text, and their expected indexes, sums and names are counted from
    // it. Some parts are there to be ignored or replaced: the second "Avg", the empty initial
    // formula, the keep-together value "sometimes", the covered cell, and the function inside the
    // unknown element. A new cell, row or function shifts the component indexes, section heights
    // or function lists checked below.
    return "<office:document-content" + declarations(eReportURI) +
           R"(><office:automatic-styles>
<number:number-style style:name='N1'><number:number number:decimal-places='2' number:min-integer-digits='1'/></number:number-style>
<style:style style:name='ta1' style:family='table'>
 <style:table-properties fo:background-color='#00ff00'/></style:style>
<style:style style:name='co1' style:family='table-column'>
 <style:table-column-properties style:column-width='1cm'/></style:style>
<style:style style:name='co2' style:family='table-column'>
 <style:table-column-properties style:column-width='3cm'/></style:style>
<style:style style:name='ro1' style:family='table-row'>
 <style:table-row-properties style:row-height='0.5cm'/></style:style>
<style:style style:name='ro2' style:family='table-row'>
 <style:table-row-properties style:row-height='0.7cm'/></style:style>
<style:style style:name='ce1' style:family='table-cell' style:data-style-name='N1'>
 <style:table-cell-properties fo:background-color='#ff0000'/>
 <style:paragraph-properties fo:text-align='center'/>
 <style:text-properties style:font-name='Serif' fo:font-size='12pt' fo:font-weight='bold'/></style:style>
<style:style style:name='ce2' style:family='table-cell'>
 <style:table-cell-properties fo:border-left='0.02cm solid #000000'/></style:style>
<style:style style:name='ce3' style:family='table-cell'>
 <style:table-cell-properties fo:background-color='transparent' fo:border-top='0.02cm solid #000000'/></style:style>
</office:automatic-styles><office:body>
<office:report rpt:command-type='query' rpt:command='Orders' rpt:filter='x &gt; 1'
  office:mimetype='application/vnd.oasis.opendocument.text' rpt:escape-processing='false'
  rpt:caption='Orders report' draw:name='R1'>
 <rpt:function rpt:name='Total' rpt:formula='rpt:[Price]' rpt:initial-formula='rpt:0'
   rpt:pre-evaluated='true' rpt:deep-traversing='true'/>
 <rpt:function rpt:name='Avg' rpt:formula='rpt:[x]' rpt:initial-formula=''/>
 <rpt:function rpt:name='Avg' rpt:formula='rpt:[second]'/>
 <rpt:function rpt:name='YEAR_OrderDate' rpt:formula='rpt:YEAR([OrderDate])'/>
 <rpt:function rpt:name='INT_count_Price' rpt:formula='rpt:[INT_count_Price] + 1'/>
 <rpt:function rpt:name='INT_Price' rpt:formula='rpt:INT([INT_count_Price] / 10)'/>
 <rpt:master-detail-fields><rpt:master-detail-field rpt:master='ID'/>
  <rpt:master-detail-field rpt:master='A' rpt:detail='B'/></rpt:master-detail-fields>
 <rpt:page-header rpt:page-print-option='not-with-report-header'>
  <table:table table:name='PH'><table:table-columns><table:table-column table:style-name='co1'/>
  </table:table-columns><table:table-rows><table:table-row table:style-name='ro1'>
  <table:table-cell><text:p>Page <text:page-number text:select-page='current'>1</text:page-number></text:p></table:table-cell>
  </table:table-row></table:table-rows></table:table>
 </rpt:page-header>
 <rpt:group rpt:sort-ascending='true' rpt:start-new-column='true'
   rpt:group-expression='rpt:HASCHANGED(&quot;YEAR_OrderDate&quot;)' rpt:keep-together='whole-group'>
  <rpt:function rpt:name='GroupSum' rpt:formula='rpt:SUM([Price])'/>
  <rpt:group-header rpt:repeat-section='true'><table:table table:name='GH'/></rpt:group-header>
  <rpt:group rpt:group-expression='rpt:HASCHANGED(&quot;INT_Price&quot;)' rpt:reset-page-number='true'>
   <rpt:group rpt:group-expression='rpt:[Customer]' rpt:keep-together='sometimes'>
    <rpt:detail>
     <table:table table:name='Detail' table:style-name='ta1' rpt:visible='false'
       rpt:force-new-page='before-section' rpt:new-row-or-column='after-section' rpt:keep-together='true'>
      <rpt:conditional-print-expression rpt:formula='rpt:[x] &gt; 0'/>
      <table:table-columns><table:table-column table:style-name='co1'/>
       <table:table-column table:style-name='co2'/></table:table-columns>
      <table:table-rows>
       <table:table-row table:style-name='ro1'>
        <table:table-cell table:style-name='ce2'/>
        <table:table-cell table:style-name='ce1'><text:p>
         <rpt:formatted-text rpt:formula='field:[Price]'>
          <rpt:report-element rpt:print-when-group-change='true' rpt:print-repeated-values='false'>
           <rpt:format-condition rpt:enabled='false' rpt:formula='rpt:[Price] &gt; 10' rpt:style-name='ce3'/>
           <rpt:conditional-print-expression rpt:formula='rpt:[Price] &gt; 0'/>
           <rpt:report-component draw:name='PriceField'/>
          </rpt:report-element>
         </rpt:formatted-text></text:p></table:table-cell>
       </table:table-row>
       <table:table-row table:style-name='ro2'>
        <table:table-cell table:number-columns-spanned='2'><text:p>
         <rpt:fixed-content><text:p>Total<text:tab/>of<text:s text:c='3'/>all</text:p></rpt:fixed-content>
        </text:p></table:table-cell>
        <table:covered-table-cell/>
       </table:table-row>
      </table:table-rows>
     </table:table>
    </rpt:detail>
   </rpt:group>
  </rpt:group>
  <rpt:group-footer><table:table table:name='GF'/></rpt:group-footer>
 </rpt:group>
 <rpt:page-footer rpt:page-print-option='not-with-report-footer'><table:table table:name='PF'>
  <table:table-columns><table:table-column table:style-name='co2'/></table:table-columns>
  <table:table-rows><table:table-row table:style-name='ro1'><table:table-cell><text:p>
   <rpt:image form:image-data='pic.png' rpt:scale='true' rpt:formula='field:[Photo]' rpt:preserve-IRI='true'/>
  </text:p></table:table-cell></table:table-row>
  <table:table-row table:style-name='ro2'><table:table-cell><text:p>
   <rpt:fixed-content><text:p>Of <text:page-count>1</text:page-count></text:p></rpt:fixed-content>
  </text:p></table:table-cell></table:table-row></table:table-rows></table:table></rpt:page-footer>
 <rpt:report-footer><table:table table:name='RF'/></rpt:report-footer>
 <rpt:unknown-element><rpt:function rpt:name='Hidden' rpt:formula='x'/></rpt:unknown-element>
</office:report></office:body></office:document-content>)";
}

// Gives each test its own office context, an empty report definition and a folder for its
// packages. Loading goes from a map of stream texts through writePackage, loadStorage and load
// into m_xReport. Saving goes the other way, through save to a file in the folder and loadSaved
// into a second definition.
class ReportImport : public ::testing::Test
{
protected:
    // The order matters: the component libraries have to be listed in the setup before the context
    // is made, and the storage factory and the report are then created through that context's
    // service manager. QUERY_THROW makes a component that cannot be created fail here and not
    // later in a test.
    void SetUp() override
    {
        // The folder comes first because url() builds each address from m_aDir.
        m_pTempDir = std::make_unique<quortest::TempDir>("reportimport");
        m_aDir = m_pTempDir->path().string();
        office::OfficeSetup setup;
        for (const char* pLib : {"/libstoragefactory.so", "/libreportxml.so", "/libreportmodel.so",
                                 "/libsaxwriter.so", "/libnumberformats.so", "/libdocservices.so"})
            setup.components.push_back(OUString::fromUtf8(office::programDirectory() + pLib));
        m_xContext = office::createOfficeContext(setup);
        m_xManager = m_xContext->getServiceManager();
        m_xStorages.set(create(u"com.tav.quor.embed.StorageFactory"), orv::QUERY_THROW);
        m_xReport.set(create(u"com.tav.quor.report.ReportDefinition"), orv::QUERY_THROW);
    }
    // Takes things down against the order of SetUp: the report goes before the context it was
    // created in, and the folder goes last, when no test object needs its files. The report is
    // queried with QUERY_THROW, so a test that replaces m_xReport must leave a definition in it.
    void TearDown() override
    {
        orv::Reference<lang::XComponent>(m_xReport, orv::QUERY_THROW)->dispose();
        orv::Reference<lang::XComponent>(m_xContext, orv::QUERY_THROW)->dispose();
        m_pTempDir.reset();
    }
    // Takes service names and implementation names alike; the filter is asked for by the latter.
    // The result is a bare interface, so callers query it for what they need and choose there
    // whether a missing interface throws or gives null.
    orv::Reference<orv::XInterface> create(const OUString& rName)
    {
        return m_xManager->createInstanceWithContext(rName, m_xContext);
    }
    // The name is put in as it is, with no percent-encoding, so tests use plain names. It may
    // contain folders, as in "moved-URL/reports/report.lrp". The address has its three slashes
    // only because m_aDir starts with one.
    OUString url(const std::string& rName) const
    {
        return OUString::fromUtf8("file://" + m_aDir + "/" + rName);
    }

    // Builds a package from stream names and their texts, and returns it opened anew for reading.
    // The filter thus reads what really reached the file and not what a writable storage still
    // held in memory.
    orv::Reference<embed::XStorage> writePackage(const std::map<std::string, std::string>& rStreams)
    {
        // TRUNCATE empties the file first. The name is the same on each call, so without it a case
        // that leaves out styles.xml could still find the one an earlier case wrote.
        orv::Reference<embed::XStorage> xStorage(
            m_xStorages->createInstanceWithArguments(
                {orv::Any(url("report.lrp")), orv::Any(sal_Int32(embed::ElementModes::READWRITE |
                                                                 embed::ElementModes::TRUNCATE))}),
            orv::QUERY_THROW);
        for (const auto& [aName, aText] : rStreams)
        {
            // The map's key is the stream's name as the package shows it, which lets a test write
            // "Content.xml" with a capital letter. The bytes go in unchecked, so broken XML can be
            // stored as well.
            orv::Reference<io::XStream> xStream = xStorage->openStreamElement(
                OUString::fromUtf8(aName), embed::ElementModes::READWRITE);
            xStream->getOutputStream()->writeBytes(orv::Sequence<sal_Int8>(
                reinterpret_cast<const sal_Int8*>(aText.data()), sal_Int32(aText.size())));
        }
        // The storage is transacted: the streams reach the file with the commit. It has to come
        // before dispose, which would otherwise throw the changes away.
        orv::Reference<embed::XTransactedObject>(xStorage, orv::QUERY_THROW)->commit();
        orv::Reference<lang::XComponent>(xStorage, orv::QUERY_THROW)->dispose();
        return orv::Reference<embed::XStorage>(
            m_xStorages->createInstanceWithArguments(
                {orv::Any(url("report.lrp")), orv::Any(sal_Int32(embed::ElementModes::READ))}),
            orv::QUERY_THROW);
    }

    // Runs the full filter; the codes and texts the error handler was given.
    bool load(const std::vector<beans::PropertyValue>& rArgs)
    {
        // Each load gets a filter of its own, so no state passes from one load to the next except
        // through m_xReport and m_aErrors.
        orv::Reference<document::XFilter> xFilter(create(u"com.tav.quor.comp.report.OReportFilter"),
                                                  orv::QUERY_THROW);
        // The target has to be set before filter() runs, as the arguments do not name it.
        // BrokenPackagesLoadNothingAndSayWhy checks that a filter without one refuses.
        orv::Reference<document::XImporter>(xFilter, orv::QUERY_THROW)
            ->setTargetDocument(orv::Reference<lang::XComponent>(m_xReport, orv::QUERY_THROW));
        // The registration is a local, so errors are recorded for the length of this call. They
        // are appended and not cleared: a test that loads several times and counts errors has to
        // empty m_aErrors itself.
        ErrorHandler::Registration aRecord([this](ErrCode n, const OUString& r, sal_uInt16)
                                           { m_aErrors.emplace_back(n, r); });
        return xFilter->filter(
            orv::Sequence<beans::PropertyValue>(rArgs.data(), sal_Int32(rArgs.size())));
    }
    // Passes the storage and nothing else. With no document address among the arguments, a
    // relative image link stays as it is written, which is why the first test expects plain
    // "pic.png".
    bool loadStorage(const orv::Reference<embed::XStorage>& xStorage)
    {
        beans::PropertyValue a;
        a.Name = u"Storage";
        a.Value <<= xStorage;
        return load({a});
    }
    bool loadPackage(const std::map<std::string, std::string>& rStreams)
    {
        return loadStorage(writePackage(rStreams));
    }

    // The report stored into the package rName, and a new definition loaded from it.
    orv::Reference<embed::XStorage> savedStorage(const std::string& rName, sal_Int32 nMode)
    {
        // Opens the package in the fixture's folder in the given mode. Unlike writePackage it does
        // not truncate, so tests that save more than once use a new name each time.
        return orv::Reference<embed::XStorage>(
            m_xStorages->createInstanceWithArguments({orv::Any(url(rName)), orv::Any(nMode)}),
            orv::QUERY_THROW);
    }
    // The descriptor is empty, so the report is not told where it is being stored and image links
    // have no base to be made relative to. Nothing is committed here: the tests read the file
    // straight afterwards, so storeToStorage must have written it out by the time it returns.
    void save(const std::string& rName)
    {
        orv::Reference<document::XStorageBasedDocument>(m_xReport, orv::QUERY_THROW)
            ->storeToStorage(savedStorage(rName, embed::ElementModes::READWRITE), {});
    }
    // The result is a definition apart from m_xReport, so the two can be compared. TearDown does
    // not know of it: the caller disposes of it when done.
    orv::Reference<report::XReportDefinition> loadSaved(const std::string& rName)
    {
        orv::Reference<report::XReportDefinition> xLoaded(
            create(u"com.tav.quor.report.ReportDefinition"), orv::QUERY_THROW);
        orv::Reference<document::XStorageBasedDocument>(xLoaded, orv::QUERY_THROW)
            ->loadFromStorage(savedStorage(rName, embed::ElementModes::READ), {});
        return xLoaded;
    }

    // Owns the folder on disk; resetting it in TearDown ends its use, so nothing may need the
    // packages after that.
    std::unique_ptr<quortest::TempDir> m_pTempDir;
    // The folder's path as plain text, for url() and for the arguments of the command line tools.
    std::string m_aDir;
    orv::Reference<orv::XComponentContext> m_xContext;
    orv::Reference<lang::XMultiComponentFactory> m_xManager;
    orv::Reference<lang::XSingleServiceFactory> m_xStorages;
    // The target of load() and the source of save(). Tests with several cases put a new definition
    // here for each case.
    orv::Reference<report::XReportDefinition> m_xReport;
    // The errors in the order they were raised, each with its code and its message text. They
    // gather over several calls of load().
    std::vector<std::pair<ErrCode, OUString>> m_aErrors;
};

// Converts to UTF-8 so that values compare with plain literals and show readably in a failure
// message. The length is passed along, so a NUL character inside the text does not cut it short.
std::string str(const OUString& r)
{
    const rtl::OString a = r.toUtf8();
    return std::string(a.getStr(), a.getLength());
}

// Fetches the i-th component of a section as the interface asked for. The query does not throw: a
// component of another kind gives a null reference, which tests assert on, and which the loops
// over loaded sections use to pick out one kind.
template <class T>
orv::Reference<T> component(const orv::Reference<report::XSection>& xSection, sal_Int32 i)
{
    orv::Reference<container::XIndexAccess> xShapes(xSection, orv::QUERY_THROW);
    return orv::Reference<T>(xShapes->getByIndex(i), orv::QUERY);
}

// Counts all the components of the section, whatever their kind, so an unwanted extra one shows up
// too.
sal_Int32 count(const orv::Reference<report::XSection>& xSection)
{
    return orv::Reference<container::XIndexAccess>(xSection, orv::QUERY_THROW)->getCount();
}

// Loads the full sample and follows it through the model from top to bottom: the report's own
// attributes, functions, groups, the detail section's grid, then the page header and footer. The
// expected numbers are sums of the style widths and heights in contentXml and of the margin in
// stylesXml.
TEST_F(ReportImport, EveryElementAndAttributeReachesTheModel)
{
    // a report given its resource has the number formats the data styles' codes go to
    orv::Reference<frame::XModel>(m_xReport, orv::QUERY_THROW)->attachResource(OUString(), {});
    // The flag is set beforehand so that the check after the load proves that loading clears it;
    // on a new report it might be unset anyway.
    orv::Reference<util::XModifiable>(m_xReport, orv::QUERY_THROW)->setModified(true);
    ASSERT_TRUE(loadPackage({{"content.xml", contentXml()}, {"styles.xml", stylesXml()}}));
    EXPECT_TRUE(m_aErrors.empty());
    EXPECT_FALSE(orv::Reference<util::XModifiable>(m_xReport, orv::QUERY_THROW)->isModified());

    // the report element
    EXPECT_EQ(1, m_xReport->getCommandType());
    EXPECT_EQ("Orders", str(m_xReport->getCommand()));
    // The file holds "x &gt; 1"; the parser has resolved the entity by the time the value is
    // stored.
    EXPECT_EQ("x > 1", str(m_xReport->getFilter()));
    EXPECT_EQ("Orders report", str(m_xReport->getCaption()));
    EXPECT_FALSE(m_xReport->getEscapeProcessing());
    EXPECT_EQ("application/vnd.oasis.opendocument.text", str(m_xReport->getMimeType()));
    EXPECT_EQ("R1", str(m_xReport->getName()));
    // Two pairs are written and the first has a master but no detail. The master's name then
    // stands for both sides, which keeps the two lists the same length and in step.
    ASSERT_EQ(2, m_xReport->getMasterFields().getLength());
    EXPECT_EQ("ID", str(m_xReport->getMasterFields()[0]));
    EXPECT_EQ("ID", str(m_xReport->getDetailFields()[0]));
    EXPECT_EQ("B", str(m_xReport->getDetailFields()[1]));
    EXPECT_TRUE(m_xReport->getPageHeaderOn());
    EXPECT_TRUE(m_xReport->getPageFooterOn());
    EXPECT_TRUE(m_xReport->getReportFooterOn());
    EXPECT_FALSE(m_xReport->getReportHeaderOn());
    // The two print options are told apart by value: "not-with-report-header" gives 1 and
    // "not-with-report-footer" gives 2. Each is written on the section it is checked on.
    EXPECT_EQ(1, m_xReport->getPageHeaderOption());
    EXPECT_EQ(2, m_xReport->getPageFooterOption());

    // report functions in name order; group functions consumed; the second "Avg" dropped
    auto xFunctions =
        orv::Reference<report::XFunctionsSupplier>(m_xReport, orv::QUERY_THROW)->getFunctions();
    // Six functions stand directly under the report element. The repeated "Avg" goes, and so do
    // the three the groups are built on, among them the counter INT_count_Price that only
    // INT_Price refers to. "Hidden" must be missing too, since it lies within an element the
    // reader does not know.
    std::vector<std::string> aNames;
    for (sal_Int32 i = 0; i < xFunctions->getCount(); ++i)
        aNames.push_back(
            str(orv::Reference<report::XFunction>(xFunctions->getByIndex(i), orv::QUERY_THROW)
                    ->getName()));
    EXPECT_EQ((std::vector<std::string>{"Avg", "Total"}), aNames);
    orv::Reference<report::XFunction> xAvg(xFunctions->getByIndex(0), orv::QUERY_THROW);
    // The formula tells which of the two functions named "Avg" was kept: the first, with [x], and
    // not the later one with [second].
    EXPECT_EQ("rpt:[x]", str(xAvg->getFormula()));
    // An initial formula written as an empty string counts as not given, whereas "rpt:0" on Total
    // is present with its value.
    EXPECT_FALSE(xAvg->getInitialFormula().IsPresent);
    orv::Reference<report::XFunction> xTotal(xFunctions->getByIndex(1), orv::QUERY_THROW);
    EXPECT_TRUE(xTotal->getInitialFormula().IsPresent);
    EXPECT_EQ("rpt:0", str(xTotal->getInitialFormula().Value));
    EXPECT_TRUE(xTotal->getPreEvaluated());
    EXPECT_TRUE(xTotal->getDeepTraversing());

    // groups: outer, middle, inner
    auto xGroups = m_xReport->getGroups();
    ASSERT_EQ(3, xGroups->getCount());
    // Groups are listed from the outside in, so index 0 is the group that holds the other two.
    auto group = [&](sal_Int32 i)
    { return orv::Reference<report::XGroup>(xGroups->getByIndex(i), orv::QUERY_THROW); };
    // The written expression does not name the field but a function. HASCHANGED("YEAR_OrderDate")
    // leads to the function of that name, whose formula YEAR([OrderDate]) yields the field
    // OrderDate and the grouping by year, 2.
    EXPECT_EQ("OrderDate", str(group(0)->getExpression()));
    EXPECT_EQ(2, group(0)->getGroupOn());
    EXPECT_TRUE(group(0)->getSortAscending());
    EXPECT_TRUE(group(0)->getStartNewColumn());
    // "whole-group" becomes 1. The innermost group has the word "sometimes", which is none of the
    // known values and leaves 0.
    EXPECT_EQ(1, group(0)->getKeepTogether());
    EXPECT_TRUE(group(0)->getHeaderOn());
    EXPECT_TRUE(group(0)->getFooterOn());
    EXPECT_TRUE(group(0)->getHeader()->getRepeatSection());
    EXPECT_EQ("GH", str(group(0)->getHeader()->getName()));
    auto xGroupFunctions =
        orv::Reference<report::XFunctionsSupplier>(group(0), orv::QUERY_THROW)->getFunctions();
    // A function inside a group belongs to that group and is not moved up to the report, whose
    // list above does not have GroupSum.
    ASSERT_EQ(1, xGroupFunctions->getCount());
    // The same path as for the year, with a number taken from the formula: INT([INT_count_Price] /
    // 10) becomes a grouping by interval, 9, with interval 10. The field is Price, not the counter
    // that the formula names.
    EXPECT_EQ("Price", str(group(1)->getExpression()));
    EXPECT_EQ(9, group(1)->getGroupOn());
    EXPECT_EQ(10, group(1)->getGroupInterval());
    EXPECT_TRUE(group(1)->getResetPageNumber());
    // The middle group has neither a sort attribute nor a header element; both then read as false.
    EXPECT_FALSE(group(1)->getSortAscending());
    EXPECT_FALSE(group(1)->getHeaderOn());
    EXPECT_EQ("Customer", str(group(2)->getExpression()));
    EXPECT_EQ(0, group(2)->getKeepTogether());

    // the detail section's table and grid: left margin 2000, columns 1000 and 3000
    auto xDetail = m_xReport->getDetail();
    // The section takes its name, visibility, page breaks and background from the table inside it,
    // because the detail element itself has no attributes.
    EXPECT_EQ("Detail", str(xDetail->getName()));
    EXPECT_FALSE(xDetail->getVisible());
    // "before-section" is 1 and "after-section" is 2; the two properties share one set of values.
    EXPECT_EQ(1, xDetail->getForceNewPage());
    EXPECT_EQ(2, xDetail->getNewRowOrCol());
    EXPECT_TRUE(xDetail->getKeepTogether());
    EXPECT_EQ("rpt:[x] > 0", str(xDetail->getConditionalPrintExpression()));
    EXPECT_EQ(0x00ff00, xDetail->getBackColor());
    // The rows of 0.5cm and 0.7cm added up: 500 + 700.
    EXPECT_EQ(1200, xDetail->getHeight());
    // Four cells and one covered cell give three components: the empty cell with a border is a
    // line, then come the price field and the text that spans both columns. The covered cell adds
    // nothing of its own.
    ASSERT_EQ(3, count(xDetail));

    auto xLine = component<report::XFixedLine>(xDetail, 0);
    ASSERT_TRUE(xLine.is());
    EXPECT_EQ(1, xLine->getOrientation()); // a left border: vertical
    EXPECT_EQ(2000, xLine->getPositionX());
    EXPECT_EQ(4000, xLine->getWidth()); // 1000 and the next column's 3000

    auto xField = component<report::XFormattedField>(xDetail, 1);
    ASSERT_TRUE(xField.is());
    EXPECT_EQ("field:[Price]", str(xField->getDataField()));
    EXPECT_EQ("PriceField", str(xField->getName()));
    EXPECT_TRUE(xField->getPrintWhenGroupChange());
    EXPECT_FALSE(xField->getPrintRepeatedValues());
    EXPECT_EQ("rpt:[Price] > 0", str(xField->getConditionalPrintExpression()));
    // The field stands in the second column of the first row, so X is the margin of 2000 plus the
    // first column's 1000, and Y is 0. Its size is that of its cell, 3000 by 500.
    EXPECT_EQ((com::tav::quor::awt::Point{3000, 0}), xField->getPosition());
    EXPECT_EQ((com::tav::quor::awt::Size{3000, 500}), xField->getSize());
    orv::Reference<report::XReportControlFormat> xFormat(xField, orv::QUERY_THROW);
    // The cell's style ce1 is where colour, alignment, font and number format come from; the
    // formatted-text element itself carries only the formula.
    EXPECT_EQ(0xff0000, xFormat->getControlBackground());
    EXPECT_EQ(1, xFormat->getParaAdjust()); // centre in the controls' numbering
    // the data style's code "0.00", the formats' standard key 2
    EXPECT_EQ(2, xField->getFormatKey());
    orv::Reference<beans::XPropertySet> xFieldProps(xField, orv::QUERY_THROW);
    EXPECT_EQ("Serif", str(xFieldProps->getPropertyValue(u"CharFontName").get<OUString>()));
    // Font size is in points. Bold reads as 150, the weight in percent where 100 is normal.
    EXPECT_EQ(12.0f, xFieldProps->getPropertyValue(u"CharHeight").get<float>());
    EXPECT_EQ(150.0f, xFieldProps->getPropertyValue(u"CharWeight").get<float>());
    orv::Reference<container::XIndexAccess> xConditions(xField, orv::QUERY_THROW);
    ASSERT_EQ(1, xConditions->getCount());
    // The condition names its look by a cell style, ce3, which has a transparent background. So
    // the flag is set on the condition and not on the field, whose own background stays red.
    orv::Reference<report::XFormatCondition> xCondition(xConditions->getByIndex(0),
                                                        orv::QUERY_THROW);
    EXPECT_FALSE(xCondition->getEnabled());
    EXPECT_EQ("rpt:[Price] > 10", str(xCondition->getFormula()));
    EXPECT_TRUE(xCondition->getControlBackgroundTransparent());

    auto xText = component<report::XFixedText>(xDetail, 2);
    ASSERT_TRUE(xText.is());
    // White space elements become characters: a tab element gives a tab, and a space element with
    // a count of 3 gives three spaces, which plain XML text would not keep apart.
    EXPECT_EQ("Total\tof   all", str(xText->getLabel()));
    // The second row starts below the first row's 500. The width is both columns, 1000 + 3000, as
    // the cell spans two.
    EXPECT_EQ((com::tav::quor::awt::Point{2000, 500}), xText->getPosition());
    EXPECT_EQ((com::tav::quor::awt::Size{4000, 700}), xText->getSize()); // spans both columns

    // page header: a paragraph with a page number field becomes a formatted field
    auto xHeader = m_xReport->getPageHeader();
    ASSERT_EQ(1, count(xHeader));
    // The paragraph holds literal text and a field, so it is turned into a formula that joins the
    // two. The digit written inside the page-number element is a placeholder and must not appear
    // in it.
    EXPECT_EQ("rpt:\"Page \" &  PageNumber()",
              str(component<report::XFormattedField>(xHeader, 0)->getDataField()));

    // page footer: image and page count in fixed content
    auto xFooter = m_xReport->getPageFooter();
    ASSERT_EQ(2, count(xFooter));
    auto xImage = component<report::XImageControl>(xFooter, 0);
    ASSERT_TRUE(xImage.is());
    // loadPackage gives the filter no document address, so the link comes through as written.
    EXPECT_EQ("pic.png", str(xImage->getImageURL()));
    EXPECT_TRUE(xImage->getScaleImage());
    EXPECT_TRUE(xImage->getPreserveIRI());
    EXPECT_EQ("field:[Photo]", str(xImage->getDataField()));
    // The same conversion happens to a paragraph inside fixed content: a page count in it makes a
    // formatted field and not a fixed text.
    EXPECT_EQ("rpt:\"Of \" &  PageCount()",
              str(component<report::XFormattedField>(xFooter, 1)->getDataField()));
    EXPECT_EQ(1200, xFooter->getHeight());
}

// Uses the same body text as the test above under the older namespace, in a stream whose name
// starts with a capital. Only a few values are checked, enough to show that the elements were
// recognised. The missing styles.xml is no error.
TEST_F(ReportImport, TheOlderReportNamespaceAndStreamNamesAreRead)
{
    ASSERT_TRUE(loadPackage({{"Content.xml", contentXml(odfio::XML_N_RPT_OLD)}}));
    EXPECT_EQ(1, m_xReport->getCommandType());
    EXPECT_EQ(3, m_xReport->getGroups()->getCount());
    // without the page layout the grid starts at 0
    EXPECT_EQ(1000, component<report::XReportComponent>(m_xReport->getDetail(), 1)->getPositionX());
}

// Each row writes one optional function and one group and checks what the group makes of them: the
// field, the kind of grouping and the interval, and whether the function was used up.
TEST_F(ReportImport, GroupExpressionsAndDefaults)
{
    // LEFT([Name];3) shows the full path: the field is Name, the grouping by prefix is 1, and the
    // interval is the 3 from the formula. MONTH([D]) gives 4, but MONTH([D])/4 gives 3, so the
    // division must be looked at before the month is settled.
    struct Case
    {
        const char* pFunctions;
        const char* pExpression;
        // An expression with neither the HASCHANGED wrapping nor brackets, such as "x", gives an
        // empty field. A HASCHANGED naming no existing function keeps the quoted name as the
        // field.
        const char* pExpected;
        // 0 also covers a function the reader cannot interpret: SOMETHING([D]) still yields its
        // field D, but no special grouping.
        sal_Int16 nGroupOn;
        // 0 here means that the interval is not checked, not that it has to be 0.
        sal_Int32 nInterval;
        // How many functions the report still lists. A function a group refers to is taken out,
        // even one that is not understood; "Keep" is not referred to and stays.
        sal_Int32 nFunctionsLeft;
    } aCases[] = {
        {"<rpt:function rpt:name='LEFT_Name' rpt:formula='rpt:LEFT([Name];3)'/>",
         "rpt:HASCHANGED(&quot;LEFT_Name&quot;)", "Name", 1, 3, 0},
        {"<rpt:function rpt:name='MONTH_D' rpt:formula='rpt:MONTH([D])/4'/>",
         "rpt:HASCHANGED(&quot;MONTH_D&quot;)", "D", 3, 0, 0},
        {"<rpt:function rpt:name='MONTH_D' rpt:formula='rpt:MONTH([D])'/>",
         "rpt:HASCHANGED(&quot;MONTH_D&quot;)", "D", 4, 0, 0},
        {"<rpt:function rpt:name='W' rpt:formula='rpt:WEEK([D])'/>",
         "rpt:HASCHANGED(&quot;W&quot;)", "D", 5, 0, 0},
        {"<rpt:function rpt:name='X' rpt:formula='rpt:SOMETHING([D])'/>",
         "rpt:HASCHANGED(&quot;X&quot;)", "D", 0, 0, 0},
        {"", "rpt:HASCHANGED(&quot;Missing&quot;)", "Missing", 0, 0, 0},
        {"", "rpt:[Customer]", "Customer", 0, 0, 0},
        {"<rpt:function rpt:name='Keep' rpt:formula='1'/>", "rpt:[Customer]", "Customer", 0, 0, 1},
        {"", "rpt:HASCHANGED(&quot;", "", 0, 0, 0}, // shorter than its wrapping
        {"", "x", "", 0, 0, 0},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pExpression);
        // Groups and functions are counted after each load, so every case needs an empty
        // definition. The old one is disposed of before the new one takes its place.
        orv::Reference<lang::XComponent>(m_xReport, orv::QUERY_THROW)->dispose();
        m_xReport.set(create(u"com.tav.quor.report.ReportDefinition"), orv::QUERY_THROW);
        // No automatic styles, no columns and an empty detail element: the least that still holds
        // a group, so the checks on defaults see nothing but defaults.
        const std::string aContent = "<office:document-content" + declarations() +
                                     "><office:body><office:report>" + c.pFunctions +
                                     "<rpt:group rpt:group-expression='" + c.pExpression +
                                     "'><rpt:detail/></rpt:group></office:report></office:body>"
                                     "</office:document-content>";
        ASSERT_TRUE(loadPackage({{"content.xml", aContent}}));
        EXPECT_EQ(2, m_xReport->getCommandType()); // no command type attribute
        ASSERT_EQ(1, m_xReport->getGroups()->getCount());
        orv::Reference<report::XGroup> xGroup(m_xReport->getGroups()->getByIndex(0),
                                              orv::QUERY_THROW);
        EXPECT_EQ(c.pExpected, str(xGroup->getExpression()));
        EXPECT_EQ(c.nGroupOn, xGroup->getGroupOn());
        if (c.nInterval)
        {
            EXPECT_EQ(c.nInterval, xGroup->getGroupInterval());
        }
        EXPECT_FALSE(xGroup->getSortAscending());
        EXPECT_EQ(c.nFunctionsLeft,
                  orv::Reference<report::XFunctionsSupplier>(m_xReport, orv::QUERY_THROW)
                      ->getFunctions()
                      ->getCount());
    }
}

// For each kind of broken package the load returns false, raises a single error that names the
// stream at fault, and leaves the report as it was.
TEST_F(ReportImport, BrokenPackagesLoadNothingAndSayWhy)
{
    // The text sets a command and opens a group before it breaks off. That makes the checks for an
    // empty command and no groups meaningful: both had been read when the error was met.
    const std::string aBadXml = "<office:document-content" + declarations() +
                                "><office:body><office:report rpt:command='Changed'><rpt:group>";
    struct Case
    {
        const char* pWhat;
        std::map<std::string, std::string> aStreams;
        // A part of the message to look for, not the whole of it. For bad XML it reaches up to the
        // word "line", so the message has to give a position as well as a stream.
        const char* pWhy;
    } aCases[] = {
        {"no content", {{"styles.xml", stylesXml()}}, "no content.xml"},
        {"bad XML", {{"content.xml", aBadXml}}, "content.xml, line"},
        {"bad styles before good content",
         {{"styles.xml", "<office:document-styles"}, {"content.xml", contentXml()}},
         "styles.xml"},
        {"a document type declaration",
         {{"content.xml", "<!DOCTYPE x [<!ENTITY a 'b'>]><x>&a;</x>"}},
         "content.xml"},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pWhat);
        // load() adds to the list, so it is emptied before the next case is counted.
        m_aErrors.clear();
        EXPECT_FALSE(loadPackage(c.aStreams));
        // One failure is reported once. With broken styles and good content, the content must not
        // be read as though nothing had happened, nor add a second error.
        ASSERT_EQ(1u, m_aErrors.size());
        EXPECT_NE(std::string::npos, str(m_aErrors[0].second).find(c.pWhy))
            << str(m_aErrors[0].second);
        // All the cases use the same report, so a value left behind by one would also show in the
        // ones after it.
        EXPECT_EQ("", str(m_xReport->getCommand()));
        EXPECT_EQ(0, m_xReport->getGroups()->getCount());
    }

    // a file that is no zip, by name
    {
        // The stream is a temporary: it is closed, and its text written out, at the end of this
        // statement and so before the filter opens the file.
        std::ofstream(m_aDir + "/nozip.lrp") << "plain text, no package";
        m_aErrors.clear();
        beans::PropertyValue a;
        // Here the filter is given an address and has to open the package itself, in contrast to
        // the cases above, which hand it an open storage.
        a.Name = u"FileName";
        a.Value <<= url("nozip.lrp");
        EXPECT_FALSE(load({a}));
        ASSERT_EQ(1u, m_aErrors.size());
        EXPECT_EQ(3878u, m_aErrors[0].first);
    }
    // without a storage or a target nothing happens
    m_aErrors.clear();
    // The target is set by load() but there is no storage or file name to read from. The call
    // returns false and raises no error.
    EXPECT_FALSE(load({}));
    // The filter is created directly because load() would give it a target. The package is a good
    // one, so the missing target is the only reason left for it to return false.
    orv::Reference<document::XFilter> xFilter(create(u"com.tav.quor.comp.report.OReportFilter"),
                                              orv::QUERY_THROW);
    beans::PropertyValue a;
    a.Name = u"Storage";
    a.Value <<= writePackage({{"content.xml", contentXml()}});
    EXPECT_FALSE(xFilter->filter({a}));
    EXPECT_TRUE(m_aErrors.empty());
}

// Properties are written as name, type and values, and the type decides how the text is read. The
// sample mixes values that fit with ones that do not; the load has to succeed in spite of the
// latter.
TEST_F(ReportImport, ControlPropertiesTakeTheirTypes)
{
    // Two blocks of properties are written: one directly under the report element, one inside the
    // formatted field. The field's block includes a number far too large for a short and a
    // property that does not exist; neither may stop the load or keep the other properties from
    // being set.
    const std::string aContent = "<office:document-content" + declarations() +
                                 ns("quorext", odfio::XML_N_OFFICE_EXT) +
                                 R"(><office:body><office:report><form:properties>
 <form:property form:property-name='MasterFields' quorext:value-type='string' form:list-property='true'><quorext:value>M1</quorext:value><quorext:value>M2</quorext:value></form:property>
 <form:property form:property-name='DetailFields' quorext:value-type='string' form:list-property='true'/>
</form:properties><rpt:detail><table:table>
<table:table-columns><table:table-column/></table:table-columns><table:table-rows>
<table:table-row><table:table-cell><text:p><rpt:formatted-text rpt:formula='field:[A]'>
<form:properties>
 <form:property form:property-name='ControlBackground' quorext:value-type='int'><quorext:value>42</quorext:value></form:property>
 <form:property form:property-name='HyperLinkURL' quorext:value-type='string'><quorext:value>u1</quorext:value><quorext:value>u2</quorext:value></form:property>
 <form:property form:property-name='HyperLinkName' quorext:value-type='date'><quorext:value>2020-01-01</quorext:value></form:property>
 <form:property form:property-name='PrintRepeatedValues' quorext:value-type='boolean'><quorext:value>false</quorext:value></form:property>
 <form:property form:property-name='MasterFields' quorext:value-type='string' form:list-property='true'><quorext:value>M1</quorext:value><quorext:value>M2</quorext:value></form:property>
 <form:property form:property-name='DetailFields' quorext:value-type='string' form:list-property='true'/>
 <form:property form:property-name='ControlBorder' quorext:value-type='short'><quorext:value>99999999999</quorext:value></form:property>
 <form:property form:property-name='NoSuchProperty' quorext:value-type='int'><quorext:value>1</quorext:value></form:property>
</form:properties></rpt:formatted-text></text:p></table:table-cell></table:table-row>
</table:table-rows></table:table></rpt:detail></office:report></office:body></office:document-content>)";
    ASSERT_TRUE(loadPackage({{"content.xml", aContent}}));
    auto xField = component<report::XFormattedField>(m_xReport->getDetail(), 0);
    ASSERT_TRUE(xField.is());
    orv::Reference<report::XReportControlFormat> xFormat(xField, orv::QUERY_THROW);
    // The value is text in the file and a number in the model, by its declared type "int".
    EXPECT_EQ(42, xFormat->getControlBackground());
    EXPECT_EQ("u2", str(xFormat->getHyperLinkURL())); // each value replaces the one before
    EXPECT_EQ("", str(xFormat->getHyperLinkName()));  // dates are not read
    EXPECT_FALSE(xField->getPrintRepeatedValues());
    // lists: the report's own properties
    ASSERT_EQ(2, m_xReport->getMasterFields().getLength());
    EXPECT_EQ("M2", str(m_xReport->getMasterFields()[1]));
    // A list property without values sets an empty list; it is not taken for a mistake.
    EXPECT_EQ(0, m_xReport->getDetailFields().getLength());
    // The unusual properties around it have not disturbed the field's own formula.
    EXPECT_EQ("field:[A]", str(xField->getDataField()));
}

// The column style is in the first element and the row style in the second. The field's size needs
// both, so its 2000 by 1000 shows that the second element did not replace what the first had
// filled.
TEST_F(ReportImport, TwoAutomaticStylesElementsFillOneContainer)
{
    const std::string aContent =
        "<office:document-content" + declarations() +
        R"(><office:automatic-styles><style:style style:name='co1' style:family='table-column'>
<style:table-column-properties style:column-width='2cm'/></style:style></office:automatic-styles>
<office:automatic-styles><style:style style:name='ro1' style:family='table-row'>
<style:table-row-properties style:row-height='1cm'/></style:style>
<style:style style:name='ro2' style:family='table-cell'>
<style:table-row-properties style:row-height='5cm'/></style:style></office:automatic-styles>
<office:body><office:report><rpt:detail><table:table><table:table-columns>
<table:table-column table:style-name='co1'/></table:table-columns><table:table-rows>
<table:table-row table:style-name='ro1'><table:table-cell><text:p>x</text:p></table:table-cell></table:table-row>
<table:table-row table:style-name='ro2'><table:table-cell/></table:table-row>
</table:table-rows></table:table></rpt:detail></office:report></office:body></office:document-content>)";
    ASSERT_TRUE(loadPackage({{"content.xml", aContent}}));
    auto xDetail = m_xReport->getDetail();
    // a cell style's row height is no row height: only ro1 counts
    EXPECT_EQ(1000, xDetail->getHeight());
    auto xField = component<report::XFormattedField>(xDetail, 0);
    ASSERT_TRUE(xField.is());
    // Text directly in a cell's paragraph, without fixed content around it, becomes a formatted
    // field whose formula is the quoted text.
    EXPECT_EQ("rpt:\"x\"", str(xField->getDataField()));
    EXPECT_EQ((com::tav::quor::awt::Size{2000, 1000}), xField->getSize());
}

// Six cells give three lines: an empty cell becomes a line when it names a style, and the cells
// without a style give nothing. There is no styles.xml, so X starts at 0.
TEST_F(ReportImport, FixedLinesTakeTheirMinimumExtent)
{
    // columns 0.5mm and 0.2mm, rows 0.1mm and 1mm: a vertical line in the first column, a
    // horizontal one in the second row, and a styled cell without borders
    const std::string aContent = "<office:document-content" + declarations() +
                                 R"(><office:automatic-styles>
<style:style style:name='c1' style:family='table-column'><style:table-column-properties style:column-width='0.05cm'/></style:style>
<style:style style:name='c2' style:family='table-column'><style:table-column-properties style:column-width='0.02cm'/></style:style>
<style:style style:name='r1' style:family='table-row'><style:table-row-properties style:row-height='0.01cm'/></style:style>
<style:style style:name='r2' style:family='table-row'><style:table-row-properties style:row-height='0.1cm'/></style:style>
<style:style style:name='v' style:family='table-cell'><style:table-cell-properties fo:border-right='0.01cm solid #000000'/></style:style>
<style:style style:name='h' style:family='table-cell'><style:table-cell-properties fo:border-bottom='0.01cm solid #000000'/></style:style>
</office:automatic-styles><office:body><office:report><rpt:detail><table:table>
<table:table-columns><table:table-column table:style-name='c1'/><table:table-column table:style-name='c2'/></table:table-columns>
<table:table-rows><table:table-row table:style-name='r1'><table:table-cell table:style-name='v'/><table:table-cell/></table:table-row>
<table:table-row table:style-name='r2'><table:table-cell/><table:table-cell table:style-name='h'/></table:table-row>
<table:table-row table:style-name='r1'><table:table-cell table:style-name='nosuchstyle'/><table:table-cell/></table:table-row>
</table:table-rows></table:table></rpt:detail></office:report></office:body></office:document-content>)";
    ASSERT_TRUE(loadPackage({{"content.xml", aContent}}));
    auto xDetail = m_xReport->getDetail();
    // The rows are 0.01cm, 0.1cm and 0.01cm: 10 + 100 + 10.
    EXPECT_EQ(120, xDetail->getHeight());
    ASSERT_EQ(3, count(xDetail));
    // The second row of values follows from the grid: X is the first column's 50, Y the first
    // row's 10, and the size is the cell's own 20 by 100. The third line starts below both rows,
    // at 10 + 100. The vertical lines take the next column's width along with their own before the
    // minimum is applied.
    struct Case
    {
        sal_Int32 nOrientation;
        com::tav::quor::awt::Point aPos;
        com::tav::quor::awt::Size aSize;
    } aCases[] = {
        {1, {0, 0}, {80, 10}},    // 50 + 20 raised to 80
        {0, {50, 10}, {20, 100}}, // the row's height
        {1, {0, 110}, {80, 10}},  // an unknown style: the model's orientation (vertical)
    };
    // Components come row by row, so the index runs along with the table of cases.
    for (sal_Int32 i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        auto xLine = component<report::XFixedLine>(xDetail, i);
        ASSERT_TRUE(xLine.is());
        EXPECT_EQ(aCases[i].nOrientation, xLine->getOrientation());
        EXPECT_EQ(aCases[i].aPos, xLine->getPosition());
        EXPECT_EQ(aCases[i].aSize, xLine->getSize());
    }
}

// A drawing shape's place, size, name, type and graphic style as a report shape reads them.
struct ShapeState
{
    std::string aName;
    com::tav::quor::awt::Point aPos;
    com::tav::quor::awt::Size aSize;
    // The entry "Type" of the shape's geometry, such as "ellipse". It stays empty when the
    // geometry has no such entry.
    std::string aType;
    sal_Int32 nFillColor = 0;
    sal_Int32 nLineColor = 0;
    sal_Int32 nLineWidth = 0;
    // The members with default values allow a state to be filled in step by step, while the tests
    // can still list all the values in one initializer.
    drawing::LineStyle eLineStyle = drawing::LineStyle_SOLID;
};

// Reads through the model's interfaces only, so it works alike on shapes that were imported, newly
// created or cloned, and states of all three can be compared.
ShapeState stateOf(const orv::Reference<report::XShape>& xShape)
{
    ShapeState a;
    a.aName = str(xShape->getName());
    a.aPos = xShape->getPosition();
    a.aSize = xShape->getSize();
    // The geometry is a list of named values in no fixed order, so it is searched by name.
    for (const beans::PropertyValue& r : xShape->getCustomShapeGeometry())
        if (r.Name == u"Type")
            a.aType = str(r.Value.get<OUString>());
    orv::Reference<beans::XPropertySet> xSet(xShape, orv::QUERY_THROW);
    xSet->getPropertyValue(u"FillColor") >>= a.nFillColor;
    xSet->getPropertyValue(u"LineColor") >>= a.nLineColor;
    xSet->getPropertyValue(u"LineWidth") >>= a.nLineWidth;
    xSet->getPropertyValue(u"LineStyle") >>= a.eLineStyle;
    return a;
}

// Takes a reference that may be null, as component() returns for another kind of component. The
// assertion then leaves this function before the shape is read, but the calling test goes on.
void expectShape(const ShapeState& rWant, const orv::Reference<report::XShape>& xShape)
{
    ASSERT_TRUE(xShape.is());
    // The members are compared one at a time so that a failure tells which of them differs.
    const ShapeState a = stateOf(xShape);
    EXPECT_EQ(rWant.aName, a.aName);
    EXPECT_EQ(rWant.aPos, a.aPos);
    EXPECT_EQ(rWant.aSize, a.aSize);
    EXPECT_EQ(rWant.aType, a.aType);
    EXPECT_EQ(rWant.nFillColor, a.nFillColor);
    EXPECT_EQ(rWant.nLineColor, a.nLineColor);
    EXPECT_EQ(rWant.nLineWidth, a.nLineWidth);
    EXPECT_EQ(rWant.eLineStyle, a.eLineStyle);
}

// Shapes in a component cell and in an empty row's cell, and a sub-document's frame with its
// master-detail links; positions are relative to the left margin, shapes keep their size.
TEST_F(ReportImport, DrawingShapesAndSubDocumentsJoinTheirSection)
{
    // Three rows of 1cm, one shape in each. The first shape shares its cell with a fixed text, the
    // second is alone and has values that cannot be read, and the third is a frame inside a
    // sub-document. The name, links and print options of the sub-document lie in elements around
    // the frame and have to end up on its shape.
    const std::string aContent = "<office:document-content" + declarations() +
                                 ns("svg", odfio::XML_N_SVG_COMPAT) + R"(><office:automatic-styles>
<style:style style:name='co1' style:family='table-column'><style:table-column-properties style:column-width='4cm'/></style:style>
<style:style style:name='ro1' style:family='table-row'><style:table-row-properties style:row-height='1cm'/></style:style>
<style:style style:name='gr1' style:family='graphic'><style:graphic-properties draw:fill='solid'
  draw:fill-color='#ff8000' svg:stroke-color='#112233' svg:stroke-width='0.05cm' draw:stroke='dash'/></style:style>
<style:style style:name='gr2' style:family='graphic'><style:graphic-properties draw:fill-color='red'
  svg:stroke-width='-1cm' draw:stroke='wavy'/></style:style>
</office:automatic-styles><office:body><office:report><rpt:detail><table:table>
<table:table-columns><table:table-column table:style-name='co1'/></table:table-columns>
<table:table-rows>
<table:table-row table:style-name='ro1'><table:table-cell><text:p>
 <draw:custom-shape draw:style-name='gr1' draw:name='Ellipse1' text:anchor-type='paragraph'
   svg:x='0.5cm' svg:y='0.1cm' svg:width='1cm' svg:height='0.5cm'><draw:enhanced-geometry draw:type='ellipse'/></draw:custom-shape>
 <rpt:fixed-content><text:p>A</text:p></rpt:fixed-content></text:p></table:table-cell></table:table-row>
<table:table-row table:style-name='ro1'><table:table-cell><text:p>
 <draw:custom-shape draw:style-name='gr2' svg:x='1cm' svg:y='1.2cm' svg:width='-2cm' svg:height='junk'/>
</text:p></table:table-cell></table:table-row>
<table:table-row table:style-name='ro1'><table:table-cell><text:p>
 <rpt:sub-document><rpt:master-detail-fields><rpt:master-detail-field rpt:master='ID' rpt:detail='OrderID'/>
  <rpt:master-detail-field rpt:master='Year'/></rpt:master-detail-fields>
  <rpt:report-element rpt:print-repeated-values='false'><rpt:report-component draw:name='Chart1'/>
   <rpt:format-condition rpt:enabled='false' rpt:formula='rpt:[x] &gt; 1'/></rpt:report-element>
  <draw:frame svg:x='1cm' svg:y='2cm' svg:width='2cm' svg:height='0.8cm'><draw:object/></draw:frame>
 </rpt:sub-document></text:p></table:table-cell></table:table-row>
</table:table-rows></table:table></rpt:detail></office:report></office:body></office:document-content>)";
    ASSERT_TRUE(loadPackage({{"content.xml", aContent}, {"styles.xml", stylesXml()}}));
    EXPECT_TRUE(m_aErrors.empty());
    auto xDetail = m_xReport->getDetail();
    // Three rows of 1000. Shapes do not stretch a row.
    EXPECT_EQ(3000, xDetail->getHeight());
    // the shape, the fixed text, the style-less shape and the frame; no placeholder
    ASSERT_EQ(4, count(xDetail));
    // X is the margin of 2000 plus the shape's own 0.5cm, 2500; the stroke of 0.05cm is 50.
    // Colours are the six hexadecimal digits of the style read as one number.
    ShapeState aEllipse{"Ellipse1", {2500, 100}, {1000, 500}, "ellipse",
                        0xff8000,   0x112233,    50,          drawing::LineStyle_DASH};
    expectShape(aEllipse, component<report::XShape>(xDetail, 0));
    auto xText = component<report::XFixedText>(xDetail, 1);
    ASSERT_TRUE(xText.is());
    // The text fills its cell from the cell's corner; the shape in the same cell does not push it
    // aside.
    EXPECT_EQ((com::tav::quor::awt::Point{2000, 0}), xText->getPosition());
    // values that are no colour, length or line kind leave the shape's defaults
    const ShapeState aDefaults = stateOf(
        orv::Reference<report::XShape>(create(u"com.tav.quor.report.Shape"), orv::QUERY_THROW));
    ShapeState aBad = aDefaults;
    // Y is counted from the top of the section, not from the cell: the shape lies in the second
    // row, which starts at 1000, and its 1.2cm still gives 1200.
    aBad.aPos = {3000, 1200};
    // A negative width and a height that is no length both become 0, unlike the style's bad
    // values, which leave the defaults alone.
    aBad.aSize = {0, 0};
    expectShape(aBad, component<report::XShape>(xDetail, 2));
    // The name Chart1 is written on the report-component element and not on the frame. The
    // position and size are the frame's own, with the margin added to X.
    auto xChart = component<report::XShape>(xDetail, 3);
    ShapeState aChart = aDefaults;
    aChart.aName = "Chart1";
    aChart.aPos = {3000, 2000};
    aChart.aSize = {2000, 800};
    expectShape(aChart, xChart);
    ASSERT_EQ(2, xChart->getMasterFields().getLength());
    // The second link has a master only, and the detail list still has two entries, so both lists
    // can be read in pairs.
    EXPECT_EQ("Year", str(xChart->getMasterFields()[1]));
    ASSERT_EQ(2, xChart->getDetailFields().getLength());
    EXPECT_EQ("OrderID", str(xChart->getDetailFields()[0]));
    // The print options come from the report-element inside the sub-document; they are found on
    // the shape just as they would be on a field.
    EXPECT_FALSE(xChart->getPrintRepeatedValues());
    // the placeholder's format condition, carried over
    orv::Reference<container::XIndexAccess> xConditions(xChart, orv::QUERY_THROW);
    ASSERT_EQ(1, xConditions->getCount());
    orv::Reference<report::XFormatCondition> xCondition(xConditions->getByIndex(0),
                                                        orv::QUERY_THROW);
    EXPECT_EQ("rpt:[x] > 1", str(xCondition->getFormula()));
    EXPECT_FALSE(xCondition->getEnabled());
}

// Shapes built through the model are saved and loaded with their places, sizes, types and
// styles; two shapes with one style share it, and the saved streams are well formed.
TEST_F(ReportImport, SavedShapesLoadBackTheSame)
{
    auto xDetail = m_xReport->getDetail();
    // High enough for all the components: the lowest edge is that of "Ring", at 900 + 800.
    xDetail->setHeight(2000);
    // Builds a report shape from a state, the reverse of stateOf. It is completed before it joins
    // the section, so the section receives it with its final place and style.
    const auto addShape = [&](const ShapeState& r)
    {
        orv::Reference<report::XShape> x(create(u"com.tav.quor.report.Shape"), orv::QUERY_THROW);
        x->setName(OUString::fromUtf8(r.aName));
        x->setPosition(r.aPos);
        x->setSize(r.aSize);
        x->setCustomShapeGeometry({beans::PropertyValue{
            u"Type", 0, orv::Any(OUString::fromUtf8(r.aType)), beans::PropertyState_DIRECT_VALUE}});
        orv::Reference<beans::XPropertySet> xSet(x, orv::QUERY_THROW);
        xSet->setPropertyValue(u"FillColor", orv::Any(r.nFillColor));
        xSet->setPropertyValue(u"LineColor", orv::Any(r.nLineColor));
        xSet->setPropertyValue(u"LineWidth", orv::Any(r.nLineWidth));
        xSet->setPropertyValue(u"LineStyle", orv::Any(r.eLineStyle));
        orv::Reference<drawing::XShapes>(xDetail, orv::QUERY_THROW)->add(x);
    };
    // "Box" and "Twin" have the same fill, line colour, width and line kind but different places
    // and sizes, so they are to share a style while "Ring" gets its own. The colour 0 and width 0
    // of "Ring" check that zero values survive as well.
    const ShapeState aShapes[] = {
        {"Box",
         {2100, 100},
         {1500, 700},
         "rectangle",
         0x00ff00,
         0x000080,
         35,
         drawing::LineStyle_SOLID},
        {"Ring", {5000, 900}, {800, 800}, "ellipse", 0xabcdef, 0, 0, drawing::LineStyle_NONE},
        {"Twin",
         {7000, 200},
         {400, 300},
         "rectangle",
         0x00ff00,
         0x000080,
         35,
         drawing::LineStyle_SOLID},
    };
    for (const ShapeState& r : aShapes)
        addShape(r);
    // A control among the shapes, placed below "Box". It makes sure that shapes and controls are
    // both written, and each loaded as its own kind.
    orv::Reference<report::XFixedText> xText(create(u"com.tav.quor.report.FixedText"),
                                             orv::QUERY_THROW);
    xText->setLabel(u"Label");
    xText->setPosition({2000, 1000});
    xText->setSize({1000, 500});
    orv::Reference<drawing::XShapes>(xDetail, orv::QUERY_THROW)->add(xText);

    save("saved.lrp");
    std::string aContent;
    // The stream is taken out with an outside tool, so the check does not depend on the storage
    // code that wrote it.
    ASSERT_EQ(0, quortest::run({"unzip", "-p", m_aDir + "/saved.lrp", "content.xml"}, &aContent));
    std::string aLint;
    // The dash makes xmllint read the text passed as its input. With --noout it prints nothing but
    // its complaints, which the failure message then shows.
    EXPECT_EQ(0, quortest::run({"xmllint", "--noout", "--nonet", "-"}, &aLint, aContent, &aLint))
        << aLint;
    // the first and the third shape share one graphic style
    EXPECT_EQ(2u,
              [&]
              {
                  // Counts how often the family attribute occurs in the text, which is once for
                  // each graphic style. One for "Box" and "Twin" and one for "Ring" make 2; three
                  // would mean that equal styles are not shared.
                  std::size_t n = 0;
                  for (std::size_t i = aContent.find("style:family=\"graphic\"");
                       i != std::string::npos; i = aContent.find("style:family=\"graphic\"", i + 1))
                      ++n;
                  return n;
              }())
        << aContent;

    const orv::Reference<report::XReportDefinition> xLoaded = loadSaved("saved.lrp");
    auto xLoadedDetail = xLoaded->getDetail();
    std::vector<orv::Reference<report::XShape>> aLoaded;
    // The fixed text gives a null reference when asked for as a shape and is passed over, so three
    // shapes remain of the four components.
    for (sal_Int32 i = 0; i < count(xLoadedDetail); ++i)
        if (auto x = component<report::XShape>(xLoadedDetail, i); x.is())
            aLoaded.push_back(x);
    ASSERT_EQ(3u, aLoaded.size()) << aContent;
    // The shapes are compared by index, so their order in the section has to survive saving and
    // loading too.
    for (std::size_t i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(aShapes[i].aName);
        expectShape(aShapes[i], aLoaded[i]);
        // made by the report over a drawing shape, which shows the section's drawing object:
        // so the shape can be copied with it
        EXPECT_EQ("com.tav.quor.drawing.CustomShape", str(aLoaded[i]->getShapeType()));
        // A clone has to be a report shape again and carry the whole state. It is queried without
        // throwing, so a clone of another kind fails the assertion below.
        orv::Reference<report::XShape> xCopy(
            orv::Reference<util::XCloneable>(aLoaded[i], orv::QUERY_THROW)->createClone(),
            orv::QUERY);
        ASSERT_TRUE(xCopy.is());
        expectShape(aShapes[i], xCopy);
    }
    // The text was added last and comes after the three shapes, at index 3.
    auto xLoadedText = component<report::XFixedText>(xLoadedDetail, 3);
    ASSERT_TRUE(xLoadedText.is());
    EXPECT_EQ("com.tav.quor.drawing.ControlShape", str(xLoadedText->getShapeType()));
    EXPECT_EQ((com::tav::quor::awt::Point{2000, 1000}), xLoadedText->getPosition());
    orv::Reference<lang::XComponent>(xLoaded, orv::QUERY_THROW)->dispose();
}

// The five names stand for the full filter and its separate importers. Whichever is created, the
// object gives the filter's implementation name and supports the import filter service.
TEST_F(ReportImport, EveryImporterNamesItselfTheFilter)
{
    for (const char16_t* p : {u"com.tav.quor.comp.report.OReportFilter",
                              u"com.tav.quor.comp.Report.XMLOasisMetaImporter",
                              u"com.tav.quor.comp.Report.XMLOasisSettingsImporter",
                              u"com.tav.quor.comp.Report.XMLOasisStylesImporter",
                              u"com.tav.quor.comp.Report.XMLOasisContentImporter"})
    {
        orv::Reference<lang::XServiceInfo> xInfo(create(p), orv::QUERY);
        ASSERT_TRUE(xInfo.is()) << str(p);
        EXPECT_EQ("com.tav.quor.comp.report.OReportFilter", str(xInfo->getImplementationName()));
        EXPECT_TRUE(xInfo->supportsService(u"com.tav.quor.comp.document.ImportFilter"));
        // Two calls must give two objects, not one that is shared. Both temporaries live until the
        // comparison is done, so a new object cannot take the address of one already gone.
        EXPECT_NE(create(p).get(), create(p).get());
    }
}

// The text properties of each table cell's automatic style, by the cell's text, as python3-odf
// reads them: "LABEL prefix:name=value ..." per line, attributes sorted.
constexpr char CELL_TEXT_PROPERTIES_SCRIPT[] =
    "import sys\n"
    "from odf.opendocument import load\n"
    "from odf import style, table, teletype\n"
    "PREFIX = {'urn:oasis:names:tc:opendocument:xmlns:style:1.0': 'style',\n"
    "          'urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0': 'fo',\n"
    "          'urn:oasis:names:tc:opendocument:xmlns:text:1.0': 'text'}\n"
    "doc = load(sys.argv[1])\n"
    "props = {}\n"
    "for s in doc.automaticstyles.getElementsByType(style.Style):\n"
    "    for t in s.getElementsByType(style.TextProperties):\n"
    "        props[s.getAttribute('name')] = sorted(\n"
    "            PREFIX.get(k[0], k[0]) + ':' + k[1] + '=' + v for k, v in t.attributes.items())\n"
    "TABLE = 'urn:oasis:names:tc:opendocument:xmlns:table:1.0'\n"
    "for c in doc.body.getElementsByType(table.TableCell):\n"
    "    text = teletype.extractText(c)\n"
    "    if text:\n"
    "        print(text, ' '.join(props.get(c.attributes.get((TABLE, 'style-name')), [])))\n";

// Each character effect the character dialog sets is written as the text property the format
// names and reads back as it was set.
TEST_F(ReportImport, CharacterEffectsAreWrittenAsTextPropertiesAndReadBack)
{
    // One row is one control with one property set. The control's label ties together the written
    // style, the loaded control and the row.
    struct Case
    {
        const char* what;
        const char16_t* pProperty;
        // The type inside matters as much as the value, since the loaded property is compared with
        // this Any as a whole. That is why the numbers are wrapped as sal_Int16.
        orv::Any aValue;
        // attributes of the cell's text properties, "prefix:name=value"
        std::vector<std::string> aWritten;
    };
    // Some effects need several attributes: a bold strikethrough is a solid single line with a
    // bold width. Kerning is in hundredths of a millimetre, so 71 becomes 0.071cm, which is about
    // 2 pt. In the emphasis values the high digit tells above (1) from below (2), and the low one
    // a dot (1) from a circle (2).
    const Case aCases[] = {
        {"strikethrough",
         u"CharStrikeout",
         orv::Any(sal_Int16(1)),
         {"style:text-line-through-style=solid", "style:text-line-through-type=single"}},
        {"double strikethrough",
         u"CharStrikeout",
         orv::Any(sal_Int16(2)),
         {"style:text-line-through-style=solid", "style:text-line-through-type=double"}},
        {"bold strikethrough",
         u"CharStrikeout",
         orv::Any(sal_Int16(4)),
         {"style:text-line-through-style=solid", "style:text-line-through-type=single",
          "style:text-line-through-width=bold"}},
        {"struck through with /",
         u"CharStrikeout",
         orv::Any(sal_Int16(5)),
         {"style:text-line-through-text=/"}},
        {"struck through with X",
         u"CharStrikeout",
         orv::Any(sal_Int16(6)),
         {"style:text-line-through-text=X"}},
        {"uppercase", u"CharCaseMap", orv::Any(sal_Int16(1)), {"fo:text-transform=uppercase"}},
        {"lowercase", u"CharCaseMap", orv::Any(sal_Int16(2)), {"fo:text-transform=lowercase"}},
        {"title case", u"CharCaseMap", orv::Any(sal_Int16(3)), {"fo:text-transform=capitalize"}},
        {"small capitals", u"CharCaseMap", orv::Any(sal_Int16(4)), {"fo:font-variant=small-caps"}},
        {"embossed", u"CharRelief", orv::Any(sal_Int16(1)), {"style:font-relief=embossed"}},
        {"engraved", u"CharRelief", orv::Any(sal_Int16(2)), {"style:font-relief=engraved"}},
        {"circle above",
         u"CharEmphasis",
         orv::Any(sal_Int16(0x1002)),
         {"style:text-emphasize=circle above"}},
        {"dot below",
         u"CharEmphasis",
         orv::Any(sal_Int16(0x2001)),
         {"style:text-emphasize=dot below"}},
        {"subscript",
         u"CharEscapement",
         orv::Any(sal_Int16(-33)),
         {"style:text-position=-33% 100%"}},
        {"spacing 2 pt", u"CharKerning", orv::Any(sal_Int16(71)), {"fo:letter-spacing=0.071cm"}},
        {"condensed", u"CharKerning", orv::Any(sal_Int16(-35)), {"fo:letter-spacing=-0.035cm"}},
        {"shadow", u"CharShadowed", orv::Any(true), {"fo:text-shadow=1pt 1pt"}},
        {"outline", u"CharContoured", orv::Any(true), {"style:text-outline=true"}},
        {"pair kerning", u"CharAutoKerning", orv::Any(true), {"style:letter-kerning=true"}},
        {"hidden", u"CharHidden", orv::Any(true), {"text:display=none"}},
    };
    auto xDetail = m_xReport->getDetail();
    // Each control gets a row of its own, 500 high with 100 left free below it. The height follows
    // the number of cases, so a new case needs no change here.
    xDetail->setHeight(sal_Int32(std::size(aCases)) * 600);
    sal_Int32 nY = 0;
    for (const Case& c : aCases)
    {
        orv::Reference<report::XFixedText> xText(create(u"com.tav.quor.report.FixedText"),
                                                 orv::QUERY_THROW);
        // The label must be different in each row, because the script prints it in front of the
        // cell's properties and both maps below use it as their key.
        xText->setLabel(OUString::fromUtf8(c.what));
        xText->setPosition({2000, nY});
        xText->setSize({4000, 500});
        nY += 600;
        // Set one property and leave the others at their defaults: what the style shows for the
        // effect then comes from this property.
        orv::Reference<beans::XPropertySet>(xText, orv::QUERY_THROW)
            ->setPropertyValue(c.pProperty, c.aValue);
        orv::Reference<drawing::XShapes>(xDetail, orv::QUERY_THROW)->add(xText);
    }
    save("effects.lrp");

    std::string aOut;
    // An independent reader looks at the saved file first. If writing and reading shared the same
    // mistake, the round trip further down would not notice.
    ASSERT_EQ(quortest::run(
                  {"/usr/bin/python3", "-c", CELL_TEXT_PROPERTIES_SCRIPT, m_aDir + "/effects.lrp"},
                  &aOut),
              0)
        << "python3-odf (apt-get install python3-odf) could not read the report: " << aOut;
    std::map<std::string, std::string> aWritten;
    // Cuts the output into lines. Taking the smaller of the found position and the size covers a
    // last line without a line break.
    for (std::size_t i = 0; i < aOut.size();)
    {
        const std::size_t nEnd = std::min(aOut.find('\n', i), aOut.size());
        const std::string aLine = aOut.substr(i, nEnd - i);
        // The label has to stand at the very start of the line and be followed by a space, so
        // "strikethrough" does not pick up the line for "double strikethrough". A space is added
        // at the end so that each attribute has one on either side.
        for (const Case& c : aCases)
            if (aLine.rfind(std::string(c.what) + " ", 0) == 0)
                aWritten[c.what] = " " + aLine.substr(std::string(c.what).size()) + " ";
        i = nEnd + 1;
    }

    const orv::Reference<report::XReportDefinition> xLoaded = loadSaved("effects.lrp");
    // The loaded controls are found by label and not by index, so this test does not depend on
    // their order.
    std::map<std::string, orv::Reference<beans::XPropertySet>> aRead;
    for (sal_Int32 i = 0; i < count(xLoaded->getDetail()); ++i)
        if (auto x = component<report::XFixedText>(xLoaded->getDetail(), i); x.is())
            aRead[str(x->getLabel())].set(x, orv::QUERY_THROW);
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.what);
        // Searching with a space on either side finds whole attributes and not the start of a
        // longer value. Other attributes in the style are allowed; only the listed ones are
        // required.
        for (const std::string& rAttribute : c.aWritten)
            EXPECT_NE(aWritten[c.what].find(" " + rAttribute + " "), std::string::npos)
                << rAttribute << " not in" << aWritten[c.what];
        // Looking up a label that was not loaded gives a null reference, which stops the test here
        // and not inside the next line.
        ASSERT_TRUE(aRead[c.what].is());
        EXPECT_EQ(aRead[c.what]->getPropertyValue(c.pProperty), c.aValue);
    }
    orv::Reference<lang::XComponent>(xLoaded, orv::QUERY_THROW)->dispose();
}

// The page's numbering and layout go into the page layout as the format names them and come
// back into the page style.
TEST_F(ReportImport, ThePagesNumberingAndLayoutAreWrittenAndReadBack)
{
    struct Case
    {
        const char* what;
        sal_Int16 nNumbering;
        style::PageStyleLayout eLayout;
        const char* pWritten; // "num-format usage" as python3-odf reads them
    };
    // The written format is the first character of the numbering itself: "A", "a", "I", "i" or
    // "1". For no numbers it is empty, and since the script prints a space between its two values,
    // that line starts with a space.
    const Case aCases[] = {
        {"capital letters, mirrored", 0, style::PageStyleLayout_MIRRORED, "A mirrored"},
        {"small letters, left only", 1, style::PageStyleLayout_LEFT, "a left"},
        {"capital Roman, right only", 2, style::PageStyleLayout_RIGHT, "I right"},
        {"small Roman, all", 3, style::PageStyleLayout_ALL, "i all"},
        {"Arabic", 4, style::PageStyleLayout_ALL, "1 all"},
        {"no numbers", 5, style::PageStyleLayout_MIRRORED, " mirrored"},
    };
    // The way from a report to its page style: the style families, the family "PageStyles", then
    // the style "Default". It works on the saved and the loaded report alike.
    const auto pageStyle = [](const orv::Reference<report::XReportDefinition>& xReport)
    {
        return orv::Reference<beans::XPropertySet>(
            orv::Reference<container::XNameAccess>(
                orv::Reference<style::XStyleFamiliesSupplier>(xReport, orv::QUERY_THROW)
                    ->getStyleFamilies()
                    ->getByName(u"PageStyles"),
                orv::QUERY_THROW)
                ->getByName(u"Default"),
            orv::QUERY_THROW);
    };
    // The format is an attribute of the layout's properties, while the usage is one of the layout
    // itself, hence the two loops. It prints one line for each layout it finds.
    const std::string aScript =
        "import sys\n"
        "from odf.opendocument import load\n"
        "from odf import style\n"
        "doc = load(sys.argv[1])\n"
        "for p in doc.automaticstyles.getElementsByType(style.PageLayout):\n"
        "    for q in p.getElementsByType(style.PageLayoutProperties):\n"
        "        print(q.getAttribute('numformat'), p.getAttribute('pageusage'))\n";
    int nSave = 0;
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.what);
        // A new file for each case, because saving does not empty an existing package.
        const std::string aName = "page" + std::to_string(++nSave) + ".lrp";
        // The report is used again from case to case, so both properties are set each time and
        // nothing is left over from the case before.
        pageStyle(m_xReport)->setPropertyValue(u"NumberingType", orv::Any(c.nNumbering));
        pageStyle(m_xReport)->setPropertyValue(u"PageStyleLayout", orv::Any(c.eLayout));
        save(aName);
        std::string aOut;
        ASSERT_EQ(quortest::run({"/usr/bin/python3", "-c", aScript, m_aDir + "/" + aName}, &aOut),
                  0)
            << aOut;
        // The whole output is compared, so a second page layout in the file would fail the test as
        // well.
        EXPECT_EQ(aOut, std::string(c.pWritten) + "\n");
        const orv::Reference<report::XReportDefinition> xLoaded = loadSaved(aName);
        EXPECT_EQ(pageStyle(xLoaded)->getPropertyValue(u"NumberingType"), orv::Any(c.nNumbering));
        EXPECT_EQ(pageStyle(xLoaded)->getPropertyValue(u"PageStyleLayout"), orv::Any(c.eLayout));
        // the page's size and margins still come back with them
        EXPECT_EQ(pageStyle(xLoaded)->getPropertyValue(u"LeftMargin"),
                  pageStyle(m_xReport)->getPropertyValue(u"LeftMargin"));
        orv::Reference<lang::XComponent>(xLoaded, orv::QUERY_THROW)->dispose();
    }
}

// Saved through the model, an image link is written relative to the package's own file, and
// loading the package from where it moved to resolves the link there.
TEST_F(ReportImport, ImageLinksFollowThePackageTheModelSavesAndLoads)
{
    // Prints the link of each element that has one, wherever it lies in the body, exactly as the
    // file has it. The package is to hold the relative form, and the model alone would not show
    // that.
    const std::string aScript = "import sys\n"
                                "from odf.opendocument import load\n"
                                "from odf.namespaces import FORMNS\n"
                                "def walk(n):\n"
                                "    for c in n.childNodes:\n"
                                "        if c.nodeType == c.ELEMENT_NODE:\n"
                                "            if (FORMNS, 'image-data') in c.attributes:\n"
                                "                print(c.attributes[(FORMNS, 'image-data')])\n"
                                "            walk(c)\n"
                                "walk(load(sys.argv[1]).body)\n";
    // One image control serves both passes of the loop; only its link is changed.
    auto xDetail = m_xReport->getDetail();
    xDetail->setHeight(1000);
    orv::Reference<report::XImageControl> xImage(create(u"com.tav.quor.report.ImageControl"),
                                                 orv::QUERY_THROW);
    xImage->setPosition({1000, 100});
    xImage->setSize({1000, 500});
    orv::Reference<drawing::XShapes>(xDetail, orv::QUERY_THROW)->add(xImage);
    // the storage knows no address: the descriptor names where the package goes
    for (const char16_t* pName : {u"URL", u"DocumentBaseURL"})
    {
        const std::string aWhat = str(OUString(pName));
        SCOPED_TRACE(aWhat);
        // Only the folder for the package is made. The picture itself is never created: links are
        // worked out from the addresses, without looking for the file.
        std::filesystem::create_directories(m_aDir + "/" + aWhat + "/reports");
        // The model holds the absolute link; the relative one exists in the file only.
        xImage->setImageURL(url(aWhat + "/pics/logo.png"));
        const std::string aSaved = aWhat + "/reports/report.lrp";
        // Stores directly and not through save(), whose empty descriptor would leave the report
        // without an address.
        orv::Reference<document::XStorageBasedDocument>(m_xReport, orv::QUERY_THROW)
            ->storeToStorage(savedStorage(aSaved, embed::ElementModes::READWRITE),
                             {beans::PropertyValue{OUString(pName), 0, orv::Any(url(aSaved)),
                                                   beans::PropertyState_DIRECT_VALUE}});
        std::string aOut;
        ASSERT_EQ(quortest::run({"/usr/bin/python3", "-c", aScript, m_aDir + "/" + aSaved}, &aOut),
                  0)
            << "python3-odf (apt-get install python3-odf) could not read the report: " << aOut;
        // From reports/ one step up and then into pics/.
        EXPECT_EQ("../pics/logo.png\n", aOut);

        // The whole folder moves, so package and picture keep their places to each other while
        // both addresses change. A link stored as absolute would still lead to the old folder.
        std::filesystem::rename(m_aDir + "/" + aWhat, m_aDir + "/moved-" + aWhat);
        // Loaded by its address through the model's own load and not from a storage, so the base
        // for the link is the address the report was opened from.
        orv::Reference<report::XReportDefinition> xLoaded(
            create(u"com.tav.quor.report.ReportDefinition"), orv::QUERY_THROW);
        orv::Reference<frame::XLoadable>(xLoaded, orv::QUERY_THROW)
            ->load({beans::PropertyValue{u"URL", 0,
                                         orv::Any(url("moved-" + aWhat + "/reports/report.lrp")),
                                         beans::PropertyState_DIRECT_VALUE}});
        auto xLoadedImage = component<report::XImageControl>(xLoaded->getDetail(), 0);
        ASSERT_TRUE(xLoadedImage.is());
        EXPECT_EQ(str(url("moved-" + aWhat + "/pics/logo.png")), str(xLoadedImage->getImageURL()));
        orv::Reference<lang::XComponent>(xLoaded, orv::QUERY_THROW)->dispose();
    }
}

// The data styles of the automatic styles as python3-odf reads them: "NAME ELEMENT: PART ..."
// per line, each part its local name, its attributes sorted and its text.
constexpr char DATA_STYLES_SCRIPT[] =
    "import sys\n"
    "from odf.opendocument import load\n"
    "NUMBER = 'urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0'\n"
    "STYLE = 'urn:oasis:names:tc:opendocument:xmlns:style:1.0'\n"
    "doc = load(sys.argv[1])\n"
    "for s in doc.automaticstyles.childNodes:\n"
    "    if s.nodeType != 1 or s.qname[0] != NUMBER:\n"
    "        continue\n"
    "    parts = []\n"
    "    for p in s.childNodes:\n"
    "        if p.nodeType != 1:\n"
    "            continue\n"
    "        a = ','.join(k[1] + '=' + v for k, v in sorted(p.attributes.items()))\n"
    "        t = ''.join(str(c) for c in p.childNodes)\n"
    "        parts.append(p.qname[1] + ('[' + a + ']' if a else '') + ('\"' + t + '\"' if t else "
    "''))\n"
    "    print(s.attributes[(STYLE, 'name')], s.qname[1] + ':', ' '.join(parts))\n";

// A field's number format is written as the data style its code describes, which an
// independent reader reads as such, and the code comes back into the loaded report's formats.
TEST_F(ReportImport, NumberFormatsAreWrittenAsTheirDataStylesAndReadBack)
{
    // One row is one format code. It is checked three times: as the data style in the file, as the
    // further styles for its other sections, and as the code after loading.
    struct Case
    {
        const char* what;
        const char16_t* pCode;
        const char* pRead;     // as python3-odf reads the data style, after its name
        const char16_t* pBack; // the code loaded; null: the code itself
        // the styles of the negative and zero sections, as read after "N<key>P1" and "N<key>P2"
        std::vector<const char*> aSections = {};
    };
    // A code with sections is spread over several styles. For "0.0;-0.0;\"zero\"" the key's own
    // style is the positive section, and two maps lead to P1 below 0 and to P2 at 0. For
    // "[>100]0.0;0.00" it is the last section, 0.00, that the key's style shows, and the map leads
    // to P1 above 100. In "own code" the space moves out of the quotes, so the code that comes
    // back differs from the one set.
    const Case aCases[] = {
        {"grouped", u"#,##0.00",
         "number-style: number[decimal-places=2,grouping=true,min-integer-digits=1]", nullptr},
        {"percent", u"0.00%",
         "percentage-style: number[decimal-places=2,min-integer-digits=1] text\"%\"", nullptr},
        {"currency",
         u"[$$-409]#,##0.00;[RED]-[$$-409]#,##0.00",
         "currency-style: currency-symbol[country=US,language=en]\"$\" "
         "number[decimal-places=2,grouping=true,min-integer-digits=1] "
         "map[apply-style-name=P1,condition=value()<0]",
         nullptr,
         {"currency-style: text-properties[color=#ff0000] text\"-\" "
          "currency-symbol[country=US,language=en]\"$\" "
          "number[decimal-places=2,grouping=true,min-integer-digits=1]"}},
        {"signed with zero",
         u"0.0;-0.0;\"zero\"",
         "number-style: number[decimal-places=1,min-integer-digits=1] "
         "map[apply-style-name=P1,condition=value()<0] "
         "map[apply-style-name=P2,condition=value()=0]",
         nullptr,
         {"number-style: text\"-\" number[decimal-places=1,min-integer-digits=1]",
          "number-style: text\"zero\""}},
        {"over a hundred",
         u"[>100]0.0;0.00",
         "number-style: number[decimal-places=2,min-integer-digits=1] "
         "map[apply-style-name=P1,condition=value()>100]",
         nullptr,
         {"number-style: number[decimal-places=1,min-integer-digits=1]"}},
        {"long date", u"NNNNMMMM D, YYYY",
         "date-style: day-of-week[style=long] text\", \" month[style=long,textual=true] "
         "text\" \" day text\", \" year[style=long]",
         nullptr},
        {"time", u"HH:MM:SS AM/PM",
         "time-style: hours[style=long] text\":\" minutes[style=long] text\":\" "
         "seconds[style=long] text\" \" am-pm",
         nullptr},
        {"scientific", u"0.00E+000",
         "number-style: scientific-number[decimal-places=2,min-exponent-digits=3,"
         "min-integer-digits=1]",
         nullptr},
        {"text", u"@", "text-style: text-content", nullptr},
        {"own code", u"\"Nr. \"000",
         "number-style: text\"Nr. \" number[decimal-places=0,min-integer-digits=3]",
         u"\"Nr.\" 000"},
    };
    // Needed before the formats are asked for: the report has them once it has been given its
    // resource.
    orv::Reference<frame::XModel>(m_xReport, orv::QUERY_THROW)->attachResource(OUString(), {});
    const orv::Reference<util::XNumberFormats> xFormats =
        orv::Reference<util::XNumberFormatsSupplier>(m_xReport, orv::QUERY_THROW)
            ->getNumberFormats();
    ASSERT_TRUE(xFormats.is());
    // Codes are looked up and added for a fixed locale, so the keywords in them do not depend on
    // the machine's settings.
    const lang::Locale aLocale{u"en", u"US", OUString()};
    auto xDetail = m_xReport->getDetail();
    xDetail->setHeight(600);
    std::vector<std::string> aExpected;
    // The fields stand side by side in one row, each 1000 wide, starting at 2000, so none overlaps
    // the next.
    sal_Int32 nX = 2000;
    for (const Case& c : aCases)
    {
        // A negative key means that the formats do not have the code yet. Codes that are already
        // there keep their key, and the others are added.
        sal_Int32 nKey = xFormats->queryKey(c.pCode, aLocale, false);
        if (nKey < 0)
            nKey = xFormats->addNew(c.pCode, aLocale);
        orv::Reference<report::XFormattedField> xField(
            create(u"com.tav.quor.report.FormattedField"), orv::QUERY_THROW);
        xField->setName(OUString::fromUtf8(c.what));
        xField->setDataField(u"field:[Amount]");
        xField->setFormatKey(nKey);
        xField->setPosition({nX, 0});
        xField->setSize({1000, 500});
        nX += 1000;
        orv::Reference<drawing::XShapes>(xDetail, orv::QUERY_THROW)->add(xField);
        // the map names the section's style by the key's style name and the section
        const std::string aName = "N" + std::to_string(nKey);
        std::string aRead = c.pRead;
        // The expected texts say "=P1" because the key is not known when they are written. With
        // key 104 this puts in the name, giving "=N104P1". The search goes on behind the inserted
        // spot, so a text with two maps gets both filled in.
        for (std::size_t n = aRead.find("=P"); n != std::string::npos; n = aRead.find("=P", n + 2))
            aRead.insert(n + 1, aName);
        aExpected.push_back(aName + " " + aRead);
        // Sections are numbered from 1, so index 0 expects a style named like "N104P1".
        for (std::size_t i = 0; i < c.aSections.size(); ++i)
            aExpected.push_back(aName + "P" + std::to_string(i + 1) + " " + c.aSections[i]);
    }
    save("formats.lrp");

    std::string aOut;
    ASSERT_EQ(quortest::run({"/usr/bin/python3", "-c", DATA_STYLES_SCRIPT, m_aDir + "/formats.lrp"},
                            &aOut),
              0)
        << "python3-odf (apt-get install python3-odf) could not read the report: " << aOut;
    std::vector<std::string> aRead;
    // Splits the output as in the test of character effects; each line is one data style.
    for (std::size_t i = 0; i < aOut.size();)
    {
        const std::size_t nEnd = std::min(aOut.find('\n', i), aOut.size());
        aRead.push_back(aOut.substr(i, nEnd - i));
        i = nEnd + 1;
    }
    // Both lists are sorted because the order of the styles in the file is of no importance.
    std::sort(aRead.begin(), aRead.end());
    std::sort(aExpected.begin(), aExpected.end());
    // Comparing the complete lists also catches a data style that was written but not expected.
    EXPECT_EQ(aExpected, aRead);

    const orv::Reference<report::XReportDefinition> xLoaded = loadSaved("formats.lrp");
    const orv::Reference<util::XNumberFormats> xLoadedFormats =
        orv::Reference<util::XNumberFormatsSupplier>(xLoaded, orv::QUERY_THROW)->getNumberFormats();
    ASSERT_TRUE(xLoadedFormats.is());
    const auto xLoadedDetail = xLoaded->getDetail();
    // Nothing but the fields was put in the section, so the counts have to agree before the fields
    // are read.
    ASSERT_EQ(sal_Int32(std::size(aCases)), count(xLoadedDetail));
    std::map<std::string, std::string> aCodes;
    for (sal_Int32 i = 0; i < count(xLoadedDetail); ++i)
    {
        auto xField = component<report::XFormattedField>(xLoadedDetail, i);
        ASSERT_TRUE(xField.is());
        // The key is looked up in the loaded report's own formats. It may be another number than
        // in the saved report, so the codes are compared and not the keys.
        aCodes[str(xField->getName())] = str(xLoadedFormats->getByKey(xField->getFormatKey())
                                                 ->getPropertyValue(u"FormatString")
                                                 .get<OUString>());
    }
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.what);
        // Codes that are the same after loading need no pBack; the ones that come back in another
        // spelling name it.
        EXPECT_EQ(str(c.pBack ? c.pBack : c.pCode), aCodes[c.what]);
    }
    orv::Reference<lang::XComponent>(xLoaded, orv::QUERY_THROW)->dispose();
}

// Another writer's data style: the key's style shows the negative section and maps the
// positive values to a style of their own.
TEST_F(ReportImport, ADataStyleMappingItsPositiveValuesReadsAsTwoSections)
{
    orv::Reference<frame::XModel>(m_xReport, orv::QUERY_THROW)->attachResource(OUString(), {});
    const std::string aContent = "<office:document-content" + declarations() +
                                 R"(><office:automatic-styles>
<number:number-style style:name='N5P0'><number:number number:decimal-places='2' number:min-integer-digits='1'/></number:number-style>
<number:number-style style:name='N5'><style:text-properties fo:color='#FF0000'/><number:text>-</number:text><number:number number:decimal-places='2' number:min-integer-digits='1'/>
 <style:map style:condition='value()&gt;=0' style:apply-style-name='N5P0'/></number:number-style>
<style:style style:name='ce1' style:family='table-cell' style:data-style-name='N5'/>
</office:automatic-styles><office:body><office:report><rpt:detail><table:table>
<table:table-columns><table:table-column/></table:table-columns><table:table-rows>
<table:table-row><table:table-cell table:style-name='ce1'><text:p><rpt:formatted-text rpt:formula='field:[A]'/></text:p></table:table-cell></table:table-row>
</table:table-rows></table:table></rpt:detail></office:report></office:body></office:document-content>)";
    ASSERT_TRUE(loadPackage({{"content.xml", aContent}}));
    auto xField = component<report::XFormattedField>(m_xReport->getDetail(), 0);
    ASSERT_TRUE(xField.is());
    const orv::Reference<util::XNumberFormats> xFormats =
        orv::Reference<util::XNumberFormatsSupplier>(m_xReport, orv::QUERY_THROW)
            ->getNumberFormats();
    // The condition >=0 is what two sections mean anyway, so it does not appear in the code. The
    // colour #FF0000 returns as the keyword [RED] and the text element as the minus sign.
    EXPECT_EQ("0.00;[RED]-0.00", str(xFormats->getByKey(xField->getFormatKey())
                                         ->getPropertyValue(u"FormatString")
                                         .get<OUString>()));
}

// A saved image control's link as python3-odf reads it, and the link loaded back.
TEST_F(ReportImport, SavedImageLinksReadAsWritten)
{
    // The opposite of ImageLinksFollowThePackageTheModelSavesAndLoads: save() names no address, so
    // there is nothing to be relative to and the full link has to go into the file.
    auto xDetail = m_xReport->getDetail();
    xDetail->setHeight(600);
    orv::Reference<report::XImageControl> xImage(create(u"com.tav.quor.report.ImageControl"),
                                                 orv::QUERY_THROW);
    const OUString aLink = url("img/pic.png");
    xImage->setImageURL(aLink);
    xImage->setPosition({2000, 0});
    xImage->setSize({1000, 500});
    orv::Reference<drawing::XShapes>(xDetail, orv::QUERY_THROW)->add(xImage);
    save("image.lrp");

    // Asks for the element name "image" together with the link attribute, so the output also shows
    // that the link sits on the right kind of element.
    const std::string aScript =
        "import sys\n"
        "from odf.opendocument import load\n"
        "FORM = 'urn:oasis:names:tc:opendocument:xmlns:form:1.0'\n"
        "def walk(e):\n"
        "    if e.nodeType == 1:\n"
        "        if e.qname[1] == 'image' and (FORM, 'image-data') in e.attributes:\n"
        "            print(e.attributes[(FORM, 'image-data')])\n"
        "        for c in e.childNodes:\n"
        "            walk(c)\n"
        "walk(load(sys.argv[1]).body)\n";
    std::string aOut;
    ASSERT_EQ(quortest::run({"/usr/bin/python3", "-c", aScript, m_aDir + "/image.lrp"}, &aOut), 0)
        << "python3-odf (apt-get install python3-odf) could not read the report: " << aOut;
    // The line break is the one print adds; a second link in the file would add a line and fail
    // the comparison.
    EXPECT_EQ(str(aLink) + "\n", aOut);

    const orv::Reference<report::XReportDefinition> xLoaded = loadSaved("image.lrp");
    auto xRead = component<report::XImageControl>(xLoaded->getDetail(), 0);
    ASSERT_TRUE(xRead.is());
    // The loading side gets no address either, and an absolute link needs none.
    EXPECT_EQ(str(aLink), str(xRead->getImageURL()));
    orv::Reference<lang::XComponent>(xLoaded, orv::QUERY_THROW)->dispose();
}

// An image link is read with the office's path variables replaced and made absolute against
// the document; one naming a variable nobody knows names no picture.
TEST_F(ReportImport, ImageLinksAreResolvedAgainstTheDocument)
{
    struct Case
    {
        const char* what;
        const char* pWritten;
        const char16_t* pBase; // the descriptor's DocumentBaseURL; null: none
        OUString aRead;
    };
    // Taken from the running office's options, because the folder differs between machines.
    const OUString aHome = QvtPathOptions().GetVariable(u"home");
    // Relative links count from the document's folder, /home/a/, so "../pic.png" arrives at
    // /home/. Without a document the link stays relative. A replaced variable gives an absolute
    // path, which the base then leaves alone, and an unknown one gives an empty link, not the raw
    // text.
    const Case aCases[] = {
        {"beside the document", "img/pic.png", u"file:///home/a/report.lrp",
         u"file:///home/a/img/pic.png"},
        {"above the document", "../pic.png", u"file:///home/a/report.lrp", u"file:///home/pic.png"},
        {"absolute", "http://example.org/pic.png", u"file:///home/a/report.lrp",
         u"http://example.org/pic.png"},
        {"no document", "img/pic.png", nullptr, u"img/pic.png"},
        {"a path variable", "$(home)/pic.png", u"file:///home/a/report.lrp", aHome + u"/pic.png"},
        {"an unknown variable", "$(nosuchvariable)/pic.png", u"file:///home/a/report.lrp",
         OUString()},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.what);
        // The cell has no style and the column no width, since only the link is of interest. An
        // image control is still expected for each link, even the one that comes out empty.
        const std::string aContent =
            "<office:document-content" + declarations() +
            "><office:body><office:report><rpt:detail><table:table table:name='D'>"
            "<table:table-columns><table:table-column/></table:table-columns>"
            "<table:table-rows><table:table-row><table:table-cell><text:p>"
            "<rpt:image form:image-data='" +
            std::string(c.pWritten) +
            "'/></text:p></table:table-cell></table:table-row></table:table-rows>"
            "</table:table></rpt:detail></office:report></office:body>"
            "</office:document-content>";
        // Component 0 is read after each load, so every case needs a definition without the image
        // of the case before.
        m_xReport.set(create(u"com.tav.quor.report.ReportDefinition"), orv::QUERY_THROW);
        std::vector<beans::PropertyValue> aArgs(1);
        aArgs[0].Name = u"Storage";
        aArgs[0].Value <<= writePackage({{"content.xml", aContent}, {"styles.xml", stylesXml()}});
        // The argument is left out altogether when there is no base, which is a different case
        // from passing an empty one.
        if (c.pBase)
            aArgs.push_back(beans::PropertyValue(u"DocumentBaseURL", 0, orv::Any(OUString(c.pBase)),
                                                 beans::PropertyState_DIRECT_VALUE));
        ASSERT_TRUE(load(aArgs));
        auto xImage = component<report::XImageControl>(m_xReport->getDetail(), 0);
        ASSERT_TRUE(xImage.is());
        EXPECT_EQ(str(c.aRead), str(xImage->getImageURL()));
        orv::Reference<lang::XComponent>(m_xReport, orv::QUERY_THROW)->dispose();
    }
    // The loop has disposed of its last report, so a new one is put in place for TearDown to
    // dispose of.
    m_xReport.set(create(u"com.tav.quor.report.ReportDefinition"), orv::QUERY_THROW);
}

} // namespace
