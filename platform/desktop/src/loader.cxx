// Making and loading documents. A file's filter is the caller's "FilterName" or the one for the
// type the office's type detectors confirm (every implementation of the two detection services
// is asked in turn, with the media descriptor); the filter names the document service, which
// is made through the service manager and loads the file itself (XLoadable). A damaged package
// is offered for repair to the caller's interaction handler: what can still be read of it opens
// as a new document.

#include <basetools/urlhistory.hxx>
#include "loader.hxx"

#include <cppo/exception.hxx>
#include <desktop/desktop.hxx>

#include <appframe/docfilt.hxx>
#include <comphelper/storagehelper.hxx>
#include <basetools/urlobj.hxx>
#include <storagekit/zipstorage.hxx>
#include <com/tav/quor/container/XContentEnumerationAccess.hxx>
#include <com/tav/quor/container/XEnumeration.hxx>
#include <com/tav/quor/document/XExtendedFilterDetection.hxx>
#include <com/tav/quor/embed/ElementModes.hxx>
#include <com/tav/quor/embed/XStorage.hxx>
#include <com/tav/quor/frame/XLoadable.hxx>
#include <com/tav/quor/frame/XModel.hxx>
#include <com/tav/quor/io/IOException.hxx>
#include <com/tav/quor/io/XInputStream.hxx>
#include <com/tav/quor/lang/XEventListener.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/lang/XSingleComponentFactory.hxx>
#include <com/tav/quor/lang/XSingleServiceFactory.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <cppo/implbase.hxx>
#include <osl/file.h>
#include <osl/file.hxx>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace desktop
{
namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace document = com::tav::quor::document;
namespace embed = com::tav::quor::embed;
namespace frame = com::tav::quor::frame;
namespace io = com::tav::quor::io;
namespace lang = com::tav::quor::lang;
using rtl::OUString;

namespace
{
constexpr char16_t FACTORY_PREFIX[] = u"private:factory/";
constexpr const char16_t* DETECTION_SERVICES[] = {u"com.tav.quor.frame.ExtendedTypeDetection",
                                                  u"com.tav.quor.document.ExtendedTypeDetection"};

struct Failure
{
    const orv::Reference<orv::XInterface>& xSource;
    const OUString& rURL;

    [[noreturn]] void illegal(const OUString& rWhy) const
    {
        throw lang::IllegalArgumentException(rURL + u": " + rWhy, xSource, 0);
    }
    [[noreturn]] void io(const OUString& rWhy) const
    {
        throw io::IOException(u"cannot load " + rURL + u": " + rWhy, xSource);
    }
};

orv::Reference<orv::XInterface> instanceOf(const orv::Any& rFactory,
                                           const orv::Reference<orv::XComponentContext>& xContext)
{
    orv::Reference<lang::XSingleComponentFactory> xComponentFactory(rFactory, orv::QUERY);
    if (xComponentFactory.is())
        return xComponentFactory->createInstanceWithContext(xContext);
    orv::Reference<lang::XSingleServiceFactory> xFactory(rFactory, orv::QUERY);
    return xFactory.is() ? xFactory->createInstance() : orv::Reference<orv::XInterface>();
}

// The type the first detector confirms, with the descriptor it completed; empty when none does.
OUString detectType(const orv::Reference<orv::XComponentContext>& xContext,
                    orv::Sequence<beans::PropertyValue>& rDescriptor)
{
    orv::Reference<container::XContentEnumerationAccess> xAccess(xContext->getServiceManager(),
                                                                 orv::QUERY);
    if (!xAccess.is())
        return OUString();
    for (const char16_t* pService : DETECTION_SERVICES)
    {
        orv::Reference<container::XEnumeration> xFactories =
            xAccess->createContentEnumeration(pService);
        while (xFactories.is() && xFactories->hasMoreElements())
        {
            orv::Reference<document::XExtendedFilterDetection> xDetect(
                instanceOf(xFactories->nextElement(), xContext), orv::QUERY);
            if (!xDetect.is())
                continue;
            orv::Sequence<beans::PropertyValue> aTry = rDescriptor;
            OUString aType;
            try
            {
                aType = xDetect->detect(aTry);
            }
            catch (const orv::Exception&)
            {
                // A detector that cannot read the file does not know its kind; the next may.
                continue;
            }
            if (!aType.isEmpty() &&
                QfxFilterMatcher().GetFilter4EA(aType, QFX_FILTER_IMPORT) != nullptr)
            {
                rDescriptor = aTry;
                return aType;
            }
        }
    }
    return OUString();
}

// The descriptor's value of that name as a T; T's empty value when it has none.
template <typename T>
T argumentOf(const orv::Sequence<beans::PropertyValue>& rDescriptor, const char16_t* pName)
{
    T a{};
    for (const beans::PropertyValue& r : rDescriptor)
        if (r.Name == pName)
            r.Value >>= a;
    return a;
}

bool isTrue(const orv::Sequence<beans::PropertyValue>& rDescriptor, const char16_t* pName)
{
    return argumentOf<bool>(rDescriptor, pName);
}

bool hasArgument(const orv::Sequence<beans::PropertyValue>& rDescriptor, const char16_t* pName)
{
    for (const beans::PropertyValue& r : rDescriptor)
        if (r.Name == pName)
            return true;
    return false;
}

void setArgument(orv::Sequence<beans::PropertyValue>& rArgs, const OUString& rName,
                 const orv::Any& rValue)
{
    for (beans::PropertyValue& r : rArgs)
        if (r.Name == rName)
        {
            r.Value = rValue;
            return;
        }
    rArgs.realloc(rArgs.getLength() + 1);
    rArgs[rArgs.getLength() - 1].Name = rName;
    rArgs[rArgs.getLength() - 1].Value = rValue;
}

orv::Reference<orv::XInterface>
createDocument(const orv::Reference<orv::XComponentContext>& xContext, const OUString& rService,
               const Failure& rFail)
{
    orv::Reference<orv::XInterface> xDoc;
    try
    {
        xDoc = xContext->getServiceManager()->createInstanceWithContext(rService, xContext);
    }
    catch (const orv::Exception& e)
    {
        rFail.io(u"the document service " + rService + u" failed: " + e.Message);
    }
    if (!xDoc.is())
        rFail.io(u"no document service " + rService + u" is installed");
    return xDoc;
}

orv::Reference<lang::XComponent> asComponent(const orv::Reference<orv::XInterface>& xDoc,
                                             const OUString& rService, const Failure& rFail)
{
    orv::Reference<lang::XComponent> xComponent(xDoc, orv::QUERY);
    if (!xComponent.is())
        rFail.io(u"the document service " + rService + u" makes no component");
    return xComponent;
}

void disposeQuietly(const orv::Reference<lang::XComponent>& xComponent)
{
    try
    {
        xComponent->dispose();
    }
    catch (const orv::RuntimeException&)
    {
        // The half-made document is dropped either way; its load failure is what counts.
        cppo::logDroppedException();
    }
}

orv::Reference<lang::XComponent> newDocument(const orv::Reference<orv::XComponentContext>& xContext,
                                             const Failure& rFail)
{
    const QfxFilter* pDefault = QfxFilter::GetDefaultFilterFromFactory(rFail.rURL);
    if (!pDefault)
        rFail.illegal(u"no document factory of this name");
    const OUString aService = pDefault->GetServiceName();
    orv::Reference<orv::XInterface> xDoc = createDocument(xContext, aService, rFail);
    orv::Reference<lang::XComponent> xComponent = asComponent(xDoc, aService, rFail);
    if (orv::Reference<frame::XLoadable> xLoad{xDoc, orv::QUERY}; xLoad.is())
    {
        try
        {
            xLoad->initNew();
        }
        catch (const orv::Exception& e)
        {
            disposeQuietly(xComponent);
            rFail.io(u"a new document could not be made: " + e.Message);
        }
    }
    return xComponent;
}

// What a person calls a document of the service.
OUString kindWord(const OUString& rService)
{
    static const struct
    {
        const char16_t* pService;
        const char16_t* pWord;
    } KINDS[] = {
        {u"com.tav.quor.presentation.PresentationDocument", u"presentation"},
        {u"com.tav.quor.drawing.DrawingDocument", u"drawing"},
        {u"com.tav.quor.formula.FormulaProperties", u"formula"},
        {u"com.tav.quor.sheet.SpreadsheetDocument", u"spreadsheet"},
        {u"com.tav.quor.text.TextDocument", u"text document"},
        {u"com.tav.quor.report.ReportDefinition", u"report"},
        {u"com.tav.quor.qdb.OfficeDatabaseDocument", u"database"},
    };
    for (const auto& r : KINDS)
        if (rService == r.pService)
            return r.pWord;
    return u"document";
}

// A package of the office's own format holds its content.xml; one without it would open as an
// empty document whose save replaces what is left of the file.
void refuseWithoutContent(const orv::Reference<orv::XComponentContext>& xContext,
                          const QfxFilter& rFilter, const Failure& rFail)
{
    if (!rFilter.IsOwnFormat())
        return;
    orv::Reference<embed::XStorage> xStorage;
    try
    {
        xStorage = comphelper::OStorageHelper::GetStorageFromURL(
            rFail.rURL, embed::ElementModes::READ,
            orv::Reference<lang::XMultiServiceFactory>(xContext->getServiceManager(), orv::QUERY));
    }
    catch (const orv::Exception&)
    {
        // No package at all (or no storage factory): the document's own load says why.
        cppo::logDroppedException();
        return;
    }
    // Older releases wrote a formula's content as "Content.xml".
    if (!xStorage->hasByName(u"content.xml") &&
        !(rFilter.GetServiceName() == u"com.tav.quor.formula.FormulaProperties" &&
          xStorage->hasByName(u"Content.xml")))
        rFail.io(u"the file is damaged: content.xml is missing");
}

// The filter the caller named, or the one for the detected type.
const QfxFilter* chooseFilter(const orv::Reference<orv::XComponentContext>& xContext,
                              orv::Sequence<beans::PropertyValue>& rDescriptor,
                              const Failure& rFail)
{
    for (const beans::PropertyValue& r : rDescriptor)
    {
        if (r.Name != u"FilterName")
            continue;
        OUString aName;
        if (!(r.Value >>= aName))
            rFail.illegal(u"the filter name is not a string");
        const QfxFilter* pFilter =
            QfxFilterMatcher().GetFilter4FilterName(aName, QFX_FILTER_IMPORT);
        if (!pFilter)
            rFail.illegal(u"no filter \"" + aName + u"\" reads documents");
        return pFilter;
    }
    const OUString aType = detectType(xContext, rDescriptor);
    if (!aType.isEmpty())
        return QfxFilterMatcher().GetFilter4EA(aType, QFX_FILTER_IMPORT);
    // No detector knows the content. A name that promises a format the office reads tells a
    // damaged file from one of an unknown format; the name alone never chooses the filter.
    const OUString aExtension = INetURLObject(rFail.rURL).getExtension();
    const QfxFilter* pNamed = QfxFilterMatcher().GetFilter4Extension(aExtension, QFX_FILTER_IMPORT);
    if (pNamed && hasArgument(rDescriptor, u"InteractionHandler"))
    {
        // A damaged package of that type is offered for repair when the detectors are asked
        // for the type; only an agreed repair is taken from that round, never the name alone.
        orv::Sequence<beans::PropertyValue> aAsked = rDescriptor;
        setArgument(aAsked, u"TypeName", orv::Any(pNamed->GetTypeName()));
        const OUString aRepaired = detectType(xContext, aAsked);
        if (!aRepaired.isEmpty() && isTrue(aAsked, u"RepairPackage"))
        {
            rDescriptor = aAsked;
            return QfxFilterMatcher().GetFilter4EA(aRepaired, QFX_FILTER_IMPORT);
        }
    }
    if (pNamed)
        rFail.io(u"the file is damaged or not a " + kindWord(pNamed->GetServiceName()) +
                 u"\nits name ends in \"." + aExtension + u"\", but its content is no such " +
                 kindWord(pNamed->GetServiceName()));
    rFail.illegal(u"the file is of no format a document kind of this office reads");
}

orv::Reference<lang::XComponent>
repairedDocument(const orv::Reference<orv::XComponentContext>& xContext, const OUString& rPath,
                 const orv::Sequence<beans::PropertyValue>& rArguments, const OUString& rTitle,
                 const Failure& rFail);

orv::Reference<lang::XComponent>
fileDocument(const orv::Reference<orv::XComponentContext>& xContext,
             const orv::Sequence<beans::PropertyValue>& rArguments, const Failure& rFail)
{
    OUString aPath;
    if (!rFail.rURL.startsWithIgnoreAsciiCase(u"file:") ||
        osl::FileBase::getSystemPathFromFileURL(rFail.rURL, aPath) != osl::FileBase::E_None)
        rFail.illegal(u"neither a file URL nor a document factory (private:factory/...)");
    struct stat aStat;
    if (::stat(aPath.toUtf8().getStr(), &aStat) != 0)
        rFail.io(u"no such file");
    if (S_ISDIR(aStat.st_mode))
        rFail.io(u"it is a folder");
    // A FIFO would hold the detectors until a writer came, a device might never end.
    if (!S_ISREG(aStat.st_mode))
        rFail.io(u"it is no regular file");
    // A save of this file that was cut short left its partial file beside it.
    osl_removePartialSaves(aPath.toUtf8().getStr());

    orv::Sequence<beans::PropertyValue> aDescriptor = rArguments;
    setArgument(aDescriptor, u"URL", orv::Any(rFail.rURL));
    const QfxFilter* pFilter = chooseFilter(xContext, aDescriptor, rFail);
    // Repaired only when this load's detection was told so, never for the caller's word alone.
    if (isTrue(aDescriptor, u"RepairPackage") && !isTrue(rArguments, u"RepairPackage"))
        return repairedDocument(xContext, aPath, rArguments,
                                argumentOf<OUString>(aDescriptor, u"DocumentTitle"), rFail);
    refuseWithoutContent(xContext, *pFilter, rFail);
    setArgument(aDescriptor, u"FilterName", orv::Any(pFilter->GetFilterName()));
    setArgument(aDescriptor, u"TypeName", orv::Any(pFilter->GetTypeName()));

    const OUString aService = pFilter->GetServiceName();
    orv::Reference<orv::XInterface> xDoc = createDocument(xContext, aService, rFail);
    orv::Reference<lang::XComponent> xComponent = asComponent(xDoc, aService, rFail);
    orv::Reference<frame::XLoadable> xLoad(xDoc, orv::QUERY);
    if (!xLoad.is())
    {
        disposeQuietly(xComponent);
        rFail.io(u"the document service " + aService + u" does not load files");
    }
    try
    {
        xLoad->load(aDescriptor);
    }
    catch (const orv::Exception& e)
    {
        disposeQuietly(xComponent);
        rFail.io(e.Message.isEmpty() ? OUString(u"the document could not be read") : e.Message);
    }
    // Links to a document opened show as visited.
    INetURLHistory::GetOrCreate().PutUrl(INetURLObject(rFail.rURL));
    return xComponent;
}
// The caller's "InputStream", when it is a stream.
orv::Reference<io::XInputStream> inputStreamOf(const orv::Sequence<beans::PropertyValue>& rArgs)
{
    orv::Reference<io::XInputStream> xStream;
    for (const beans::PropertyValue& r : rArgs)
        if (r.Name == u"InputStream")
            r.Value >>= xStream;
    return xStream;
}

// A file of the office's own that goes when the document it was loaded into goes.
class CopyRemover final : public cppo::WeakImplHelper<lang::XEventListener>
{
public:
    explicit CopyRemover(std::string aPath) : m_aPath(std::move(aPath)) {}
    ~CopyRemover() override { remove(); }
    void disposing(const lang::EventObject&) override { remove(); }
    void remove()
    {
        std::error_code aError; // a copy that cannot go stays in the temporary folder
        if (!m_aPath.empty())
            std::filesystem::remove(m_aPath, aError);
        m_aPath.clear();
    }

private:
    std::string m_aPath;
};

// A new temporary file of the office in rPath, its name keeping the extension (it tells a
// damaged file from an unknown one); its open descriptor, or -1.
int temporaryFile(const char* pPrefix, const OUString& rExtension, std::string& rPath)
{
    std::error_code aError;
    std::string aFolder = std::filesystem::temp_directory_path(aError).string();
    if (aError)
        aFolder = "/tmp";
    const std::string aSuffix =
        rExtension.isEmpty() ? std::string() : "." + std::string(rExtension.toUtf8().getStr());
    rPath = aFolder + "/" + pPrefix + "XXXXXX" + aSuffix;
    return mkstemps(rPath.data(), static_cast<int>(aSuffix.size()));
}

// The stream's bytes in a new temporary file; its path, empty when it cannot be written.
std::string copyStream(const orv::Reference<io::XInputStream>& xStream, const OUString& rExtension,
                       const Failure& rFail)
{
    std::string aTemplate;
    const int nFd = temporaryFile("quorstream", rExtension, aTemplate);
    if (nFd < 0)
        rFail.io(u"no temporary file for the document's stream");
    std::error_code aError;
    std::unique_ptr<FILE, int (*)(FILE*)> pFile(fdopen(nFd, "wb"), std::fclose);
    bool bWritten = pFile != nullptr;
    if (!pFile)
        close(nFd);
    try
    {
        orv::Sequence<sal_Int8> aChunk;
        while (bWritten && xStream->readBytes(aChunk, 65536) > 0)
            bWritten = std::fwrite(aChunk.getConstArray(), 1, std::size_t(aChunk.getLength()),
                                   pFile.get()) == std::size_t(aChunk.getLength());
    }
    catch (const io::IOException& e)
    {
        pFile.reset();
        std::filesystem::remove(aTemplate, aError);
        rFail.io(u"the document's stream cannot be read: " + e.Message);
    }
    bWritten = std::fflush(pFile.get()) == 0 && bWritten;
    pFile.reset();
    if (!bWritten)
    {
        std::filesystem::remove(aTemplate, aError);
        rFail.io(u"the document's stream cannot be stored");
    }
    return aTemplate;
}

// A document given as a stream (a download, an embedded copy): the documents and detectors of
// this office read files, so the stream is copied into one, which goes with the document.
orv::Reference<lang::XComponent>
streamDocument(const orv::Reference<orv::XComponentContext>& xContext,
               const orv::Sequence<beans::PropertyValue>& rArguments,
               const orv::Reference<io::XInputStream>& xStream, const Failure& rFail)
{
    const std::string aPath = copyStream(xStream, INetURLObject(rFail.rURL).getExtension(), rFail);
    orv::Reference<lang::XEventListener> xRemover(new CopyRemover(aPath));
    OUString aCopyURL;
    osl::FileBase::getFileURLFromSystemPath(OUString::fromUtf8(aPath), aCopyURL);
    std::vector<beans::PropertyValue> aRest;
    for (const beans::PropertyValue& r : rArguments)
        if (r.Name != u"InputStream" && r.Name != u"URL")
            aRest.push_back(r);
    const orv::Sequence<beans::PropertyValue> aArgs(aRest.data(),
                                                    static_cast<sal_Int32>(aRest.size()));
    orv::Reference<lang::XComponent> xDoc;
    try
    {
        xDoc = fileDocument(xContext, aArgs, Failure{rFail.xSource, aCopyURL});
    }
    catch (const lang::IllegalArgumentException& e)
    {
        rFail.illegal(u"the stream holds no document this office reads: " + e.Message);
    }
    catch (const io::IOException& e)
    {
        rFail.io(u"the stream's document: " + e.Message);
    }
    xDoc->addEventListener(xRemover);
    // The copy is the office's and goes with the document: storing into it would lose the
    // person's work. The document stands at the location its caller named; a stream of no
    // location (private:stream) leaves it without one, so saving asks where.
    if (orv::Reference<frame::XModel> xModel{xDoc, orv::QUERY}; xModel.is())
        xModel->attachResource(
            rFail.rURL.startsWithIgnoreAsciiCase(u"private:") ? OUString() : rFail.rURL, aArgs);
    return xDoc;
}

// The person agreed to repair the damaged package: what can be read of it (the entries that
// are not damaged) goes into a new package, which loads as a new document: saving asks where,
// so the damaged file is never replaced by what was left of it.
orv::Reference<lang::XComponent>
repairedDocument(const orv::Reference<orv::XComponentContext>& xContext, const OUString& rPath,
                 const orv::Sequence<beans::PropertyValue>& rArguments, const OUString& rTitle,
                 const Failure& rFail)
{
    std::string aCopy;
    const int nFd = temporaryFile("quorrepair", INetURLObject(rFail.rURL).getExtension(), aCopy);
    if (nFd < 0)
        rFail.io(u"no temporary file for what can be read of it");
    close(nFd);
    orv::Reference<lang::XEventListener> xRemover(new CopyRemover(aCopy));
    try
    {
        std::vector<OUString> aLost;
        QotZipStorage::ReadIntact(rPath, aLost)->SaveToFile(OUString::fromUtf8(aCopy));
    }
    catch (const QotStorageError& e)
    {
        rFail.io(u"nothing of the damaged file can be read: " + OUString::fromUtf8(e.what()));
    }
    OUString aCopyURL;
    osl::FileBase::getFileURLFromSystemPath(OUString::fromUtf8(aCopy), aCopyURL);
    std::vector<beans::PropertyValue> aRest;
    for (const beans::PropertyValue& r : rArguments)
        if (r.Name != u"URL" && r.Name != u"InputStream" && r.Name != u"RepairPackage")
            aRest.push_back(r);
    orv::Sequence<beans::PropertyValue> aArgs(aRest.data(), static_cast<sal_Int32>(aRest.size()));
    orv::Reference<lang::XComponent> xDoc;
    try
    {
        xDoc = fileDocument(xContext, aArgs, Failure{rFail.xSource, aCopyURL});
    }
    catch (const orv::Exception& e)
    {
        // The copy's name means nothing to the person: the reason is the damaged file's.
        const OUString aPrefix = u"cannot load " + aCopyURL + u": ";
        rFail.io(u"what can be read of it does not open: " +
                 (e.Message.startsWith(aPrefix) ? e.Message.copy(aPrefix.getLength()) : e.Message));
    }
    xDoc->addEventListener(xRemover);
    setArgument(aArgs, u"AsTemplate", orv::Any(true));
    // The damaged file's name, for windows to show: the document itself has none.
    if (!rTitle.isEmpty())
        setArgument(aArgs, u"DocumentTitle", orv::Any(rTitle));
    if (orv::Reference<frame::XModel> xModel{xDoc, orv::QUERY}; xModel.is())
        xModel->attachResource(OUString(), aArgs);
    return xDoc;
}
} // namespace

orv::Reference<lang::XComponent>
loadDocument(const orv::Reference<orv::XComponentContext>& xContext, const OUString& rURL,
             const orv::Sequence<beans::PropertyValue>& rArguments,
             const orv::Reference<orv::XInterface>& xSource)
{
    registerFilterConfiguration();
    const Failure aFail{xSource, rURL};
    if (rURL.startsWith(FACTORY_PREFIX))
        return newDocument(xContext, aFail);
    if (orv::Reference<io::XInputStream> xStream = inputStreamOf(rArguments); xStream.is())
        return streamDocument(xContext, rArguments, xStream, aFail);
    if (rURL.startsWithIgnoreAsciiCase(u"private:"))
        aFail.illegal(u"no document of this office has such a name");
    return fileDocument(xContext, rArguments, aFail);
}

} // namespace desktop
