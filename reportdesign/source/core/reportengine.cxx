// The report engine front: hands a report, its connection and storages to the report job and names
// the output file.
#include "reportengine.hxx"

#include <appframe/docfilt.hxx>
#include <comphelper/storagehelper.hxx>
#include <cppo/exception.hxx>
#include <dbcommon/dbtools.hxx>
#include <itemstore/useroptions.hxx>

#include <com/tav/quor/beans/NamedValue.hxx>
#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/document/XStorageBasedDocument.hxx>
#include <com/tav/quor/embed/ElementModes.hxx>
#include <com/tav/quor/embed/XTransactedObject.hxx>
#include <com/tav/quor/frame/XComponentLoader.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <com/tav/quor/task/XJob.hxx>
#include <osl/file.hxx>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace reportdesign
{
namespace document = com::tav::quor::document;
namespace embed = com::tav::quor::embed;
namespace util = com::tav::quor::util;
using rtl::OUString;

namespace
{

// Produces a report document by running the report engine job, then hands back its URL or opens
// it. The caller first sets a report and a connection, by method or by property name;
// generateDocumentFile refuses to start without them. It stores the report in a temporary storage,
// opens a second storage over a new temporary file and passes both to the job. createReportURL
// splits the resulting file URL into its parts, while createReportModel and openReportInFrame load
// the file through openGeneratedDocument. Scope guards dispose the storages and remove the output
// file when a step throws.
[[noreturn]] void throwIllegalArgument(const OUString& rWhy = OUString())
{
    throw lang::IllegalArgumentException(rWhy, orv::Reference<orv::XInterface>(), 0);
}

// Disposes a storage when the production ends, however it ends.
class DisposableComponent
{
public:
    // A null reference, or an object that is no XComponent, leaves m_x empty, and the destructor
    // then does nothing.
    explicit DisposableComponent(const orv::Reference<orv::XInterface>& x) : m_x(x, orv::QUERY) {}
    ~DisposableComponent()
    {
        if (m_x.is())
        {
            try
            {
                // This can run while another exception unwinds the stack, so a RuntimeException
                // from dispose must not leave the destructor: it would end the process.
                m_x->dispose();
            }
            catch (const orv::RuntimeException&)
            {
                // A storage that fails to close is released all the same.
                cppo::logDroppedException();
            }
        }
    }
    // A copy would dispose the same storage a second time.
    DisposableComponent(const DisposableComponent&) = delete;
    DisposableComponent& operator=(const DisposableComponent&) = delete;

private:
    orv::Reference<lang::XComponent> m_x;
};

// A new, empty file in the temporary folder, named from rStart and rExtension. The name start
// comes from the report, so only characters that cannot change where the file goes are kept.
std::string createTempFile(const OUString& rStart, const OUString& rExtension)
{
    std::string aStart;
    // Works on UTF-8 bytes, at most 64 of them, and turns each one that is not kept into an
    // underscore: "Sales 2/Q1" becomes "Sales_2_Q1". An empty start is fine, since the random part
    // still makes a name.
    for (char c : std::string(rStart.toUtf8().getStr()).substr(0, 64))
        aStart += (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') ? c : '_';
    std::string aExtension;
    // Unwanted characters are dropped here, not replaced, and the dot is kept because the
    // extension arrives with it, as in ".rpt".
    for (char c : std::string(rExtension.toUtf8().getStr()).substr(0, 16))
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '.')
            aExtension += c;
    std::string aPath = (std::filesystem::temp_directory_path() / (aStart + "XXXXXX")).string();
    aPath += aExtension;
    // mkstemps replaces the six X in place and needs the suffix length to find them before the
    // extension. For ".rpt" it is told 4. It creates the file as it picks the name, so no two
    // productions get the same one.
    const int nFd = mkstemps(aPath.data(), static_cast<int>(aExtension.size()));
    if (nFd < 0)
        throw orv::RuntimeException(u"cannot create a temporary file for the report",
                                    orv::Reference<orv::XInterface>());
    // Just the name is needed from here on; the file stays behind, empty, and is opened again by
    // URL.
    close(nFd);
    return aPath;
}

// Removes the output file of a production that failed, so no half-written report is left.
class OutputFileGuard
{
public:
    // Takes charge of a file that already exists. Unless keep() is called, the destructor deletes
    // it, so each early exit by exception cleans up.
    explicit OutputFileGuard(std::string aPath) : m_aPath(std::move(aPath)) {}
    ~OutputFileGuard()
    {
        if (!m_bKeep)
            std::remove(m_aPath.c_str());
    }
    void keep() { m_bKeep = true; }

private:
    std::string m_aPath;
    bool m_bKeep = false;
};

} // namespace

// BaseMutex comes first among the bases, so m_aMutex is already built when the component helper
// and the property table receive it.
OReportEngineJFree::OReportEngineJFree(const orv::Reference<orv::XComponentContext>& xContext)
    : cppo::WeakComponentImplHelper<report::XReportEngine, lang::XServiceInfo, beans::XPropertySet>(
          m_aMutex),
      m_aProps(m_aMutex, static_cast<report::XReportEngine*>(this)), m_xContext(xContext)
{
    // The table is given lambdas that call the public getters and setters, so a value set by
    // property name meets the same null checks as one set by method.
    m_aProps.add<orv::Reference<report::XReportDefinition>>(
        u"ReportDefinition", [this] { return getReportDefinition(); },
        [this](orv::Reference<report::XReportDefinition> x) { setReportDefinition(x); });
    m_aProps.add<orv::Reference<qdbc::XConnection>>(
        u"ActiveConnection", [this] { return getActiveConnection(); },
        [this](orv::Reference<qdbc::XConnection> x) { setActiveConnection(x); });
    m_aProps.add<orv::Reference<task::XStatusIndicator>>(
        u"StatusIndicator", [this] { return getStatusIndicator(); },
        [this](orv::Reference<task::XStatusIndicator> x) { setStatusIndicator(x); });
}

OUString OReportEngineJFree::getImplementationName_Static()
{
    return u"com.tav.quor.comp.report.OReportEngineJFree";
}

orv::Sequence<OUString> OReportEngineJFree::getSupportedServiceNames_Static()
{
    return {OUString(u"com.tav.quor.report.ReportEngine")};
}

orv::Reference<orv::XInterface>
OReportEngineJFree::create(const orv::Reference<orv::XComponentContext>& xContext)
{
    return static_cast<cppo::OWeakObject*>(new OReportEngineJFree(xContext));
}

OUString OReportEngineJFree::getImplementationName()
{
    return getImplementationName_Static();
}

bool OReportEngineJFree::supportsService(const OUString& rName)
{
    for (const OUString& s : getSupportedServiceNames_Static())
        if (s == rName)
            return true;
    return false;
}

orv::Sequence<OUString> OReportEngineJFree::getSupportedServiceNames()
{
    return getSupportedServiceNames_Static();
}

orv::Reference<report::XReportDefinition> OReportEngineJFree::getReportDefinition()
{
    osl::MutexGuard aGuard(m_aMutex);
    return m_xReport;
}

// A null report is refused, so a report once set can be replaced but not taken away. The change is
// announced on the terms of WhenDifferent, unlike the other two properties, which use Always.
void OReportEngineJFree::setReportDefinition(const orv::Reference<report::XReportDefinition>& x)
{
    if (!x.is())
        throwIllegalArgument();
    setBound(m_aMutex, m_aProps, u"ReportDefinition", m_xReport, x, ChangeNotify::WhenDifferent);
}

orv::Reference<qdbc::XConnection> OReportEngineJFree::getActiveConnection()
{
    return m_xActiveConnection;
}

void OReportEngineJFree::setActiveConnection(const orv::Reference<qdbc::XConnection>& x)
{
    if (!x.is())
        throwIllegalArgument();
    setBound(m_aMutex, m_aProps, u"ActiveConnection", m_xActiveConnection, x, ChangeNotify::Always);
}

orv::Reference<task::XStatusIndicator> OReportEngineJFree::getStatusIndicator()
{
    osl::MutexGuard aGuard(m_aMutex);
    return m_xStatusIndicator;
}

// Null is accepted here, unlike for the report and the connection, and takes the indicator away.
void OReportEngineJFree::setStatusIndicator(const orv::Reference<task::XStatusIndicator>& x)
{
    setBound(m_aMutex, m_aProps, u"StatusIndicator", m_xStatusIndicator, x, ChangeNotify::Always);
}

// Holds the mutex for the whole production, the job's run included, so report and connection
// cannot be exchanged through the setters halfway. Throws when something is missing or fails; a
// normal return means that the file at the returned URL has been written and kept.
OUString OReportEngineJFree::generateDocumentFile()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkDisposed("OReportEngineJFree");
    if (!m_xReport.is())
        throwIllegalArgument(u"the report engine was given no report");
    if (!m_xActiveConnection.is())
        throwIllegalArgument(u"the report has no connection to its data source");
    // Said before any file is made: the person is to give the report its data.
    if (m_xReport->getCommand().isEmpty())
        throwIllegalArgument(u"the report has no data: its content (a table, query or SQL "
                             u"command) is not set");

    const orv::Reference<lang::XMultiServiceFactory> xFactory(m_xContext->getServiceManager(),
                                                              orv::QUERY_THROW);
    const OUString sMimeType = m_xReport->getMimeType();
    // Stays in use when no filter is found for the report's media type.
    OUString sExtension = u".rpt";
    if (const QfxFilter* pFilter = QfxFilter::GetDefaultFilter(
            comphelper::MimeConfigurationHelper::GetDocServiceNameFromMediaType(sMimeType)))
    {
        sExtension = pFilter->GetDefaultExtension();
        sal_Int32 nStars = 0;
        // A filter may give its extension as a pattern: for "*.abc" one star is counted and
        // copy(1) leaves ".abc". The length test comes first, so a string of nothing but stars
        // ends the loop at its end.
        while (nStars < sExtension.getLength() && sExtension[nStars] == '*')
            ++nStars;
        sExtension = sExtension.copy(nStars);
    }

    const orv::Reference<embed::XStorage> xTemp =
        comphelper::OStorageHelper::GetTemporaryStorage(xFactory);
    // Declared before the output file's guard and storage holder, so it is destroyed after them,
    // and the job's input storage stays open until the production is over.
    DisposableComponent aTempHolder(xTemp);
    orv::Reference<beans::XPropertySet> xStorageProps(xTemp, orv::QUERY);
    if (xStorageProps.is())
        xStorageProps->setPropertyValue(u"MediaType", orv::Any(sMimeType));
    // The job is handed the stored report beside the live definition (entry 2), so an engine
    // reading the package sees what a save would write.
    orv::Reference<document::XStorageBasedDocument>(m_xReport, orv::QUERY_THROW)
        ->storeToStorage(xTemp, orv::Sequence<beans::PropertyValue>());

    orv::Sequence<beans::NamedValue> aArgs(7);
    aArgs[0].Name = u"InputStorage";
    aArgs[0].Value <<= xTemp;
    // Just the name for now; the value follows once the output file exists and its storage is
    // open.
    aArgs[1].Name = u"OutputStorage";

    // The file is named after the caption, or after the report's name when there is no caption.
    OUString sNameStart = m_xReport->getCaption();
    if (sNameStart.isEmpty())
        sNameStart = m_xReport->getName();
    const std::string aPath = createTempFile(sNameStart, sExtension);
    // Must stand before aOutHolder: locals are destroyed in reverse order, so the output storage
    // is disposed first and its file is deleted afterwards.
    OutputFileGuard aFileGuard(aPath);
    OUString sFileURL;
    // The storage helper and the loader take a URL, while mkstemps gave a system path.
    osl::FileBase::getFileURLFromSystemPath(OUString::fromUtf8(aPath.c_str()), sFileURL);

    // TRUNCATE fits the file that createTempFile has already made: it exists, and the storage is
    // to begin empty.
    const orv::Reference<embed::XStorage> xOut = comphelper::OStorageHelper::GetStorageFromURL(
        sFileURL, embed::ElementModes::WRITE | embed::ElementModes::TRUNCATE, xFactory);
    DisposableComponent aOutHolder(xOut);
    // From here on the variable stands for the output storage, no longer the temporary one; the
    // test after the job relies on that.
    xStorageProps.set(xOut, orv::QUERY);
    if (xStorageProps.is())
        xStorageProps->setPropertyValue(u"MediaType", orv::Any(sMimeType));
    aArgs[1].Value <<= xOut;

    const QvtUserOptions aUserOptions;
    aArgs[2].Name = u"ReportDefinition";
    aArgs[2].Value <<= m_xReport;
    aArgs[3].Name = u"ActiveConnection";
    aArgs[3].Value <<= m_xActiveConnection;
    aArgs[4].Name = u"Author";
    aArgs[4].Value <<= aUserOptions.GetFirstName() + u" " + aUserOptions.GetLastName();
    aArgs[5].Name = u"Title";
    // The title is the plain caption, without the fallback to the name, so a report without a
    // caption passes an empty title.
    aArgs[5].Value <<= m_xReport->getCaption();

    const OUString sEngine = dbtools::getDefaultReportEngineServiceName(xFactory);
    // A plain query is used so that a missing or unsuitable service ends in the exception below,
    // which names the service, instead of a general query failure.
    const orv::Reference<task::XJob> xJob(
        m_xContext->getServiceManager()->createInstanceWithContext(sEngine, m_xContext),
        orv::QUERY);
    if (!xJob.is())
        throw orv::RuntimeException(
            u"unsatisfied query for interface of type com.tav.quor.task.XJob (service " + sEngine +
                u")",
            orv::Reference<orv::XInterface>());

    OUString sOutput;
    // The return value is not used: the job delivers its document through the output storage. If
    // it throws, the guards close both storages and delete the file.
    xJob->execute(aArgs);
    // An output storage without a property set leaves sOutput empty. Then nothing is committed,
    // the exception below is thrown and the guard deletes the file.
    if (xStorageProps.is())
        sOutput = sFileURL;

    const orv::Reference<embed::XTransactedObject> xTransact(xOut, orv::QUERY);
    // A transacted storage writes its changes at commit, so this has to happen before aOutHolder
    // disposes it on return.
    if (!sOutput.isEmpty() && xTransact.is())
        xTransact->commit();

    if (sOutput.isEmpty())
        throwIllegalArgument(u"the report's output file could not be written");
    // Comes last on purpose: any throw above still finds the guard armed.
    aFileGuard.keep();
    return sOutput;
}

orv::Reference<frame::XModel>
OReportEngineJFree::openGeneratedDocument(const orv::Reference<frame::XFrame>& xFrame, bool bHidden)
{
    // Runs before the lock is taken here, since generateDocumentFile locks for itself. Between the
    // two locks another thread may dispose the engine, hence the second checkDisposed.
    const OUString sURL = generateDocumentFile();
    osl::MutexGuard aGuard(m_aMutex);
    checkDisposed("OReportEngineJFree");

    // A null frame and a frame that cannot load both give an empty reference, and the desktop
    // takes over.
    orv::Reference<frame::XComponentLoader> xLoader(xFrame, orv::QUERY);
    if (!xLoader.is())
    {
        // The desktop would find a new "_blank" frame (search flags 40); this office's frame
        // interface has no frame search, so a desktop that is only a loader loads itself.
        xLoader.set(m_xContext->getServiceManager()->createInstanceWithContext(
                        u"com.tav.quor.frame.Desktop", m_xContext),
                    orv::QUERY);
    }
    if (!xLoader.is())
        return orv::Reference<frame::XModel>();

    // The sequence gets its third entry just for a hidden load, so no unnamed argument reaches the
    // loader.
    orv::Sequence<beans::PropertyValue> aArgs(bHidden ? 3 : 2);
    aArgs[0].Name = u"AsTemplate";
    aArgs[0].Value <<= false;
    aArgs[1].Name = u"ReadOnly";
    aArgs[1].Value <<= true;
    if (bHidden)
    {
        aArgs[2].Name = u"Hidden";
        aArgs[2].Value <<= true;
    }
    // The query gives a null model when the loaded component is none.
    return orv::Reference<frame::XModel>(xLoader->loadComponentFromURL(sURL, OUString(), 0, aArgs),
                                         orv::QUERY);
}

orv::Reference<frame::XModel> OReportEngineJFree::createReportModel()
{
    // Without a frame the desktop loads the document, hidden, and the caller gets just the model.
    return openGeneratedDocument(orv::Reference<frame::XFrame>(), true);
}

orv::Reference<frame::XModel>
OReportEngineJFree::openReportInFrame(const orv::Reference<frame::XFrame>& xFrame)
{
    return openGeneratedDocument(xFrame, false);
}

util::URL OReportEngineJFree::createReportURL()
{
    // The report's file is the answer. Opening it only to let go of it would fail for every
    // kind of report the office has no document for (a text report) after the file was
    // written, and would leave a document open that nobody holds.
    const OUString sURL = generateDocumentFile();
    osl::MutexGuard aGuard(m_aMutex);
    checkDisposed("OReportEngineJFree");
    util::URL aURL;
    aURL.Complete = sURL;
    aURL.Main = sURL;
    aURL.Port = 0;
    const sal_Int32 nSlash = sURL.lastIndexOf('/');
    if (sURL.startsWith(u"file://") && nSlash >= 7)
    {
        aURL.Protocol = u"file://";
        aURL.Path = sURL.copy(7, nSlash + 1 - 7);
        aURL.Name = sURL.copy(nSlash + 1);
    }
    return aURL;
}

void OReportEngineJFree::cancelReport()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkDisposed("OReportEngineJFree");
}

void OReportEngineJFree::dispose()
{
    // The property table goes first, then the component base, and the connection is let go last.
    // clear() drops this object's reference; it does not close the connection, which the caller
    // supplied.
    m_aProps.dispose();
    cppo::WeakComponentImplHelper<report::XReportEngine, lang::XServiceInfo,
                                  beans::XPropertySet>::dispose();
    m_xActiveConnection.clear();
}

} // namespace reportdesign
