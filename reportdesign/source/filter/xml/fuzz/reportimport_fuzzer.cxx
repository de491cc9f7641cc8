// Report packages from outside through the whole import filter into a report definition. Input
// that is no zip is taken as the content stream of a package. A load that fails says why through
// the error handler; nothing may crash, hang or leak.
#include <office/bootstrap.hxx>
#include <office/loader.hxx>

#include <basetools/errhdl.hxx>

#include <com/tav/quor/beans/PropertyValue.hxx>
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
#include <com/tav/quor/orv/Exception.hxx>
#include <com/tav/quor/report/XReportDefinition.hxx>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace document = com::tav::quor::document;
namespace embed = com::tav::quor::embed;
namespace io = com::tav::quor::io;
namespace lang = com::tav::quor::lang;
namespace report = com::tav::quor::report;
using rtl::OUString;

namespace
{
// Feeds one fuzz input per call through the report import filter, and aborts when the filter
// throws or fails without giving a reason. Office holds the component context and its service
// manager, which create() uses to make services by name. One Office is built on first use and
// shared by later inputs, while the report definition and the filter are made anew for each input.
// Input that starts with "PK" reaches the filter as a file URL; other input reaches it as an
// in-memory storage from contentPackage().
struct Office
{
    orv::Reference<orv::XComponentContext> xContext;
    orv::Reference<lang::XMultiComponentFactory> xManager;
    Office()
    {
        office::OfficeSetup setup;
        for (const char* pLib : {"/libstoragefactory.so", "/libreportxml.so", "/libreportmodel.so",
                                 "/libdocservices.so"})
            setup.components.push_back(OUString::fromUtf8(office::programDirectory() + pLib));
        xContext = office::createOfficeContext(setup);
        xManager = xContext->getServiceManager();
    }
    orv::Reference<orv::XInterface> create(const char16_t* p)
    {
        return xManager->createInstanceWithContext(p, xContext);
    }
};

Office& theOffice()
{
    static Office s_aOffice;
    return s_aOffice;
}

// The process id in the name keeps fuzzers that run side by side apart. Successive zip inputs of
// one process overwrite the same file.
const std::string& scratchFile()
{
    static const std::string s_aPath =
        "/tmp/reportimport-fuzz-" + std::to_string(::getpid()) + ".lrp";
    return s_aPath;
}

beans::PropertyValue value(const char16_t* pName, const orv::Any& rValue)
{
    beans::PropertyValue a;
    a.Name = pName;
    a.Value = rValue;
    return a;
}

// A package in memory holding the bytes as its content stream.
orv::Reference<embed::XStorage> contentPackage(const unsigned char* data, size_t size)
{
    orv::Reference<lang::XSingleServiceFactory> xStorages(
        theOffice().create(u"com.tav.quor.embed.StorageFactory"), orv::QUERY_THROW);
    orv::Reference<embed::XStorage> xStorage(xStorages->createInstance(), orv::QUERY_THROW);
    orv::Reference<io::XStream> xStream =
        xStorage->openStreamElement(u"content.xml", embed::ElementModes::READWRITE);
    // The cast to sal_Int32 loses nothing, because the caller turns away input above 1 MiB.
    xStream->getOutputStream()->writeBytes(
        orv::Sequence<sal_Int8>(reinterpret_cast<const sal_Int8*>(data), sal_Int32(size)));
    return xStorage;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size)
{
    // An input of exactly 1048576 bytes still runs; one byte more is skipped.
    if (size > (std::size_t(1) << 20))
        return 0;
    Office& rOffice = theOffice();
    beans::PropertyValue aArg;
    // The size is tested first, so an empty or one-byte input is not read past its end. A lone P
    // counts as content.
    const bool bZip = size >= 2 && data[0] == 'P' && data[1] == 'K';
    if (bZip)
    {
        const std::string& rPath = scratchFile();
        FILE* pFile = std::fopen(rPath.c_str(), "wb");
        if (!pFile)
            return 0;
        std::fwrite(data, 1, size, pFile);
        std::fclose(pFile);
        aArg = value(u"FileName", orv::Any(OUString::fromUtf8("file://" + rPath)));
    }
    else
        aArg = value(u"Storage", orv::Any(contentPackage(data, size)));

    orv::Reference<report::XReportDefinition> xReport(
        rOffice.create(u"com.tav.quor.report.ReportDefinition"), orv::QUERY_THROW);
    orv::Reference<document::XFilter> xFilter(
        rOffice.create(u"com.tav.quor.comp.report.OReportFilter"), orv::QUERY_THROW);
    // The filter needs its target before filter() runs, since that call carries only the source.
    orv::Reference<document::XImporter>(xFilter, orv::QUERY_THROW)
        ->setTargetDocument(orv::Reference<lang::XComponent>(xReport, orv::QUERY_THROW));
    // Declared outside the block because the callback of aCount writes to it by reference, so it
    // has to outlive aCount. A message with an empty text does not count as a reason.
    int nReasons = 0;
    {
        ErrorHandler::Registration aCount([&](ErrCode, const OUString& rWhy, sal_uInt16)
                                          { nReasons += rWhy.isEmpty() ? 0 : 1; });
        bool bLoaded = false;
        try
        {
            bLoaded = xFilter->filter({aArg});
        }
        catch (const orv::Exception&)
        {
            // a target the filter cannot use is the caller's fault, not the input's
            std::abort();
        }
        // A false result with at least one reason is an ordinary refusal of bad input. The abort
        // makes the fuzzer keep an input whose failure stayed silent.
        if (!bLoaded && nReasons == 0)
            std::abort(); // a failure that says nothing
    }
    // The report is disposed before the scratch file that it was loaded from is deleted.
    orv::Reference<lang::XComponent>(xReport, orv::QUERY_THROW)->dispose();
    if (bZip)
        std::remove(scratchFile().c_str());
    return 0;
}
