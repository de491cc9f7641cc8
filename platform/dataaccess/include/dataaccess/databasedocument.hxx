// The database document: a data source's settings, its stored queries, the containers of its
// forms and reports and, for an embedded database, the engine's files, kept together in an
// OpenDocument database package (.odb).

#pragma once

#include <dataaccess/datasource.hxx>
#include <dataaccess/documentdefinitions.hxx>

#include <com/tav/quor/document/XDocumentEventBroadcaster.hxx>
#include <com/tav/quor/document/XEmbeddedScripts.hxx>
#include <com/tav/quor/document/XStorageBasedDocument.hxx>
#include <com/tav/quor/embed/XStorage.hxx>
#include <com/tav/quor/frame/XController2.hxx>
#include <com/tav/quor/frame/XLoadable.hxx>
#include <com/tav/quor/frame/XModel.hxx>
#include <com/tav/quor/frame/XStorable.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/qdb/XOfficeDatabaseDocument.hxx>
#include <cppo/implbase.hxx>
#include <orv/WeakReference.hxx>
#include <osl/mutex.hxx>
#include <rtl/string.hxx>

#include <utility>
#include <vector>

class QvNumberFormatter;

namespace dataaccess
{

/** The component side of a database document: its data source as the interface gives it, so
    that the document's own accessor can keep the data source's class. */
class OfficeDatabaseDocumentBase
    : public cppo::WeakImplHelper<
          com::tav::quor::qdb::XOfficeDatabaseDocument, com::tav::quor::frame::XStorable,
          com::tav::quor::document::XDocumentEventBroadcaster, com::tav::quor::frame::XLoadable,
          com::tav::quor::frame::XModel, com::tav::quor::document::XEmbeddedScripts>
{
public:
    orv::Reference<com::tav::quor::qdbc::XDataSource> getDataSource() final
    {
        return getDocumentDataSource();
    }

protected:
    virtual orv::Reference<com::tav::quor::qdbc::XDataSource> getDocumentDataSource() = 0;
};

/** The two containers of documents a database document keeps. */
enum class DefinitionContainer
{
    Forms,
    Reports
};

/** As a component: its data source (`XOfficeDatabaseDocument`), stored at its location or
    elsewhere (`XStorable`; read-only when opened so or closed), and telling its listeners what
    happens to it (`XDocumentEventBroadcaster`): "OnLoad" (or "OnNew" for one just made) when
    its first window shows it, "OnSave" then "OnSaveDone" or "OnSaveFailed" around store() (and
    "OnSaveAs…", "OnSaveTo…" around storeAsURL and storeToURL), "OnUnload" when it closes, and
   whatever its windows tell through notifyDocumentEvent. Events are told without the document's
   lock, with the window that shows the document as view controller; a listener that fails stops
   neither the others nor what the document does. */
class ODatabaseDocument : public OfficeDatabaseDocumentBase
{
public:
    /** The URL of a database whose engine keeps its files inside the document. */
    static constexpr char16_t EMBEDDED_HSQLDB_URL[] = u"qdbc:embedded:hsqldb";

    /** A new document at a file URL, written at once: an existing file there is replaced.
        Raises IOException when the file cannot be written, IllegalArgumentException for a
        driver setting whose type a document cannot hold. */
    static rtl::Reference<ODatabaseDocument>
    createNew(const orv::Reference<orv::XComponentContext>& xContext, const rtl::OUString& rURL,
              const DataSourceSettings& rSettings);

    /** The document at a file URL, opened for changes unless bReadOnly. A missing or unreadable
        file raises IOException; a package whose settings are broken raises
        WrongFormatException naming the file and the fault, and nothing is opened. */
    static rtl::Reference<ODatabaseDocument>
    load(const orv::Reference<orv::XComponentContext>& xContext, const rtl::OUString& rURL,
         bool bReadOnly = false);

    /** A document with nothing loaded yet, as the document service makes it: load() of
        XLoadable reads it from a media descriptor ("URL", "ReadOnly"), as the static load
        does. */
    static rtl::Reference<ODatabaseDocument>
    createUnloaded(const orv::Reference<orv::XComponentContext>& xContext);

    ~ODatabaseDocument() override;

    /** The document open for changes at that location in the process: one a database context
        loaded, one made by createNew or loaded by XLoadable (not one opened read-only, nor one
        the static load made); none when none is, or it has been closed since. */
    static rtl::Reference<ODatabaseDocument> findOpen(const rtl::OUString& rURL);

    const rtl::OUString& getURL() const { return m_aURL; }
    /** Not closed yet. */
    bool isOpen() const;
    /** The document's data source; its settings and queries are what store() writes. */
    rtl::Reference<ODataSource> getDataSource() const { return m_xDataSource; }
    orv::Reference<com::tav::quor::embed::XStorage> getDocumentStorage() const
    {
        return m_xStorage;
    }
    /** "forms", "reports" or "database": the document's sub-storage of that name. */
    orv::Reference<com::tav::quor::embed::XStorage>
    getDocumentSubStorage(const rtl::OUString& rName, sal_Int32 nMode) const;

    /** The forms or the reports, with their folders; store() writes them. */
    DocumentDefinitions& getDefinitions(DefinitionContainer eContainer)
    {
        return eContainer == DefinitionContainer::Forms ? m_aForms : m_aReports;
    }
    /** "forms" or "reports": the sub-storage that holds the storages of one kind. */
    orv::Reference<com::tav::quor::embed::XStorage>
    getDefinitionsStorage(DefinitionContainer eContainer, sal_Int32 nMode) const;
    /** The sub-storage of one form or report (its persistent name) inside "forms" or
        "reports"; made when nMode writes and it is missing, else empty when missing. */
    orv::Reference<com::tav::quor::embed::XStorage>
    getDefinitionStorage(DefinitionContainer eContainer, const rtl::OUString& rPersistentName,
                         sal_Int32 nMode) const;
    /** Removes the sub-storages of forms or reports that were taken out of their container;
        the package keeps the change once stored. */
    void removeDefinitionStorages(DefinitionContainer eContainer,
                                  const std::vector<rtl::OUString>& rPersistentNames);

    /** A form or report open in a designer over its sub-storage (held weakly): a copy of the
        document (storeToURL) holds its changes not yet saved into the document. */
    void
    addOpenDesign(DefinitionContainer eContainer, const rtl::OUString& rPersistentName,
                  const orv::Reference<com::tav::quor::document::XStorageBasedDocument>& xDesign);

    /** Writes the settings and queries and commits the package (the embedded engine commits
        with it, after a checkpoint through its data source's open connections). */
    void store() override;
    /** Writes the queries (with their display settings) and commits the package; the rest of
        the content is left as last stored, the embedded engine's files too. */
    void storeQueries();
    /** Writes the data source's layout information (settings.xml) and commits the package;
        the rest of the content is left as last stored, the embedded engine's files too. */
    void storeLayout();
    /** Releases the package; the data source's embedded connections end with it. Listeners
        hear "OnUnload", then that the document is gone, and are let go. */
    void close();

    /** How many windows show the document now. */
    std::size_t countControllers() const;

    // XModel: the windows as above (a controller that is no XController2 is not kept); the
    // arguments are those attachResource was given; a selection is the windows' own.
    bool attachResource(const rtl::OUString& rURL,
                        const orv::Sequence<com::tav::quor::beans::PropertyValue>& rArgs) override;
    rtl::OUString getURL() override { return m_aURL; }
    orv::Sequence<com::tav::quor::beans::PropertyValue> getArgs() override;
    /** A window that shows the document: the view controller of the events told from now on
        (the one connected last, while it lives). The first one ever brings "OnLoad", or
        "OnNew" for a document made by createNew. */
    void connectController(const orv::Reference<com::tav::quor::frame::XController>& x) override;
    void disconnectController(const orv::Reference<com::tav::quor::frame::XController>& x) override;
    void lockControllers() override;
    void unlockControllers() override;
    bool hasControllersLocked() override;
    orv::Reference<com::tav::quor::frame::XController> getCurrentController() override;
    /** Raises NoSuchElementException for a window that does not show the document. */
    void setCurrentController(const orv::Reference<com::tav::quor::frame::XController>& x) override;
    orv::Reference<orv::XInterface> getCurrentSelection() override { return {}; }

    // XDocumentEventBroadcaster; a closed document raises DisposedException, an empty event
    // name IllegalArgumentException.
    void addDocumentEventListener(
        const orv::Reference<com::tav::quor::document::XDocumentEventListener>& xListener) override;
    void removeDocumentEventListener(
        const orv::Reference<com::tav::quor::document::XDocumentEventListener>& xListener) override;
    void
    notifyDocumentEvent(const rtl::OUString& rEventName,
                        const orv::Reference<com::tav::quor::frame::XController2>& xViewController,
                        const orv::Any& rSupplement) override;

    // XLoadable. A database is made by the database wizard with its connection: initNew raises
    // IOException. load raises IllegalArgumentException without a file URL, IOException for
    // a document that cannot be read (as the static load), and loads once.
    void initNew() override;
    void load(const orv::Sequence<com::tav::quor::beans::PropertyValue>& rArguments) override;

    /** XEmbeddedScripts is offered only while no form or report keeps macros of its own
        (a "Basic" or "Scripts" folder in its storage): the document can hold no macros, so those
        would have to be moved into it first, which the database window warns about. */
    orv::Any queryInterface(const orv::Type& rType) override;
    /** Whether a form or report keeps macros of its own; false for a closed document. */
    bool hasSubDocumentMacros() const;
    // XEmbeddedScripts: the document keeps no macros, so none of them may run.
    bool getAllowMacroExecution() override { return false; }

    // XComponent: dispose closes the document (as close()); its listeners hear that it is gone.
    void dispose() override;
    void addEventListener(
        const orv::Reference<com::tav::quor::lang::XEventListener>& xListener) override;
    void removeEventListener(
        const orv::Reference<com::tav::quor::lang::XEventListener>& xListener) override;

    // XStorable
    bool hasLocation() override { return true; }
    rtl::OUString getLocation() override { return m_aURL; }
    bool isReadonly() override;
    /** Writes the whole package (content, forms, reports, the embedded engine's files after
        its checkpoint) to another file URL and moves the document there: its location, its
        storage and later stores. The old file stays as it was. A file that cannot be written
        raises IOException naming it and leaves the document where it was; a document opened
        read-only is not moved. The document's own location is a store. */
    void storeAsURL(const rtl::OUString& rURL,
                    const orv::Sequence<com::tav::quor::beans::PropertyValue>& rArguments) override;
    /** Writes the package to another file as storeAsURL does, with what the open designs hold
        that they have not saved yet (addOpenDesign); the document and its designs stay as they
        are, where they are (a read-only one gives what it read). */
    void storeToURL(const rtl::OUString& rURL,
                    const orv::Sequence<com::tav::quor::beans::PropertyValue>& rArguments) override;

protected:
    orv::Reference<com::tav::quor::qdbc::XDataSource> getDocumentDataSource() override;

private:
    friend class ODatabaseContext;

    explicit ODatabaseDocument(const orv::Reference<orv::XComponentContext>& xContext);
    /** Makes the document the one findOpen gives for its location, unless another one is;
        answers the one that is. */
    rtl::Reference<ODatabaseDocument> shareOpen();
    /** Changes the location, as the table of open documents reads it. */
    void setLocation(const rtl::OUString& rURL);
    /** The contexts that handed the document out hold it; the last one to let go closes a
        document a context loaded (false: others still hold it, or its loader closes it). */
    void holdByContext();
    bool releaseByContext();
    void loadFrom(const rtl::OUString& rURL, bool bReadOnly);
    ODatabaseDocument(const rtl::OUString& rURL,
                      const orv::Reference<com::tav::quor::embed::XStorage>& xStorage,
                      const rtl::Reference<ODataSource>& xDataSource);
    void attachEmbeddedStorage();
    bool openedForWriting() const;
    void writeContent();
    // The content and the embedded engine's files written into the package, not yet to a file;
    // bCopy: for a copy elsewhere, after which the document still has its changes to save.
    void prepareStore(bool bCopy = false);
    void storeElsewhere(const rtl::OUString& rURL, bool bMove);
    /** Writes the open designs' unsaved changes into the copy at the system path. */
    void writeOpenDesigns(const rtl::OUString& rCopyPath);
    /** storeElsewhere between rEvent and rEvent "Done" (or "Failed") told to the listeners. */
    void storeTold(const rtl::OUString& rEvent, const rtl::OUString& rURL, bool bMove);
    void commitContent();
    void releaseStorage();
    /** The window connected last that still lives; empty without one. */
    orv::Reference<com::tav::quor::frame::XController2> currentController() const;
    orv::Reference<orv::XInterface> eventSource();
    /** Tells every listener, none of the document's lock held. */
    void tellEvent(const rtl::OUString& rEventName,
                   const orv::Reference<com::tav::quor::frame::XController2>& xViewController,
                   const orv::Any& rSupplement = orv::Any());
    void checkOpen() const;
    /** Tells the listeners that the document is gone and lets them go. */
    void releaseListeners();

    orv::Reference<orv::XComponentContext> m_xContext;
    rtl::OUString m_aURL;
    orv::Reference<com::tav::quor::embed::XStorage> m_xStorage;
    rtl::Reference<ODataSource> m_xDataSource;
    orv::Reference<com::tav::quor::embed::XStorage> m_xDatabaseStorage;
    DocumentDefinitions m_aForms;
    DocumentDefinitions m_aReports;
    struct OpenDesign
    {
        DefinitionContainer eContainer;
        rtl::OUString aPersistentName;
        orv::WeakReference<com::tav::quor::document::XStorageBasedDocument> xDesign;
    };
    std::vector<OpenDesign> m_aOpenDesigns;

    // Guards the listeners, the windows and the closed state, never held while telling.
    mutable osl::Mutex m_aEventMutex;
    std::vector<orv::Reference<com::tav::quor::document::XDocumentEventListener>> m_aListeners;
    std::vector<orv::Reference<com::tav::quor::lang::XEventListener>> m_aComponentListeners;
    std::vector<orv::WeakReference<com::tav::quor::frame::XController2>> m_aControllers;
    orv::Sequence<com::tav::quor::beans::PropertyValue> m_aArgs;
    sal_Int32 m_nControllerLocks = 0;
    bool m_bMadeNew = false;
    bool m_bShown = false;
    bool m_bClosed = false;
    // Under the process's table of open documents.
    std::size_t m_nContextHolds = 0;
    bool m_bLoadedByContext = false;
};

/** The document's content: the settings and queries as the package's content.xml holds them.
    readDatabaseContent raises WrongFormatException (message without the file) when the text
    is no database document or a setting cannot be read. */
using NamedDisplaySettings = std::vector<std::pair<rtl::OUString, ObjectDisplaySettings>>;
/** The display settings of tables go in table representations, a query's with the query (one
    of a query the list does not have is not written); the font, text colour, row height,
    column widths and alignment as automatic styles, and a column's number format (its key in
    pFormats; a key they do not hold is not written) as the number style its cell style names.
    Reading adds each column's number format to pFormats and gives its key there; one that
    names no number style of the content or of the package's styles (rStylesXml, the package's
    styles.xml) is left void. Without formats no number format is written or read. The caller
    holds the mutex of the formats' supplier. */
rtl::OString writeDatabaseContent(
    const DataSourceSettings& rSettings,
    const std::vector<std::pair<rtl::OUString, QueryDefinition>>& rQueries,
    const NamedDisplaySettings& rTables = {}, const NamedDisplaySettings& rQuerySettings = {},
    const DocumentDefinitions* pForms = nullptr, const DocumentDefinitions* pReports = nullptr,
    const QvNumberFormatter* pFormats = nullptr);
void readDatabaseContent(const rtl::OString& rXml, DataSourceSettings& rSettings,
                         std::vector<std::pair<rtl::OUString, QueryDefinition>>& rQueries,
                         NamedDisplaySettings* pTables = nullptr,
                         NamedDisplaySettings* pQuerySettings = nullptr,
                         DocumentDefinitions* pForms = nullptr,
                         DocumentDefinitions* pReports = nullptr,
                         QvNumberFormatter* pFormats = nullptr,
                         const rtl::OString& rStylesXml = rtl::OString());

/** The document's settings.xml: the data source's layout information ("LayoutInformation", as
    property values of strings, booleans, short, int, long and double numbers, nested as
    sequences of property values or lists of them) in the config:config-item-set
    "layout-settings" of the "ooo:configuration-settings". writeDocumentSettings and
    checkLayoutInformation raise IllegalArgumentException for a value of another type or an
    unnamed one; readDocumentSettings raises WrongFormatException (its message naming
    settings.xml) for text that is no settings document or an item that does not read as its
    type, and skips items of types and forms it does not know. The layouts of the queries (how
    their designers were laid out) are a config:config-item-set per query, named after it, in
    the set "Queries" of the "ooo:view-settings"; an empty layout is not written. */
using NamedLayouts =
    std::vector<std::pair<rtl::OUString, std::vector<com::tav::quor::beans::PropertyValue>>>;
rtl::OString writeDocumentSettings(const std::vector<com::tav::quor::beans::PropertyValue>& rLayout,
                                   const NamedLayouts& rQueryLayouts = {});
std::vector<com::tav::quor::beans::PropertyValue>
readDocumentSettings(const rtl::OString& rXml, NamedLayouts* pQueryLayouts = nullptr);
void checkLayoutInformation(const std::vector<com::tav::quor::beans::PropertyValue>& rLayout);

} // namespace dataaccess
