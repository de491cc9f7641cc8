// Data sources: the settings that say how to reach a database (its URL, the user, the
// driver's settings), connections made from them through the office's driver manager, and
// the database context that knows the data sources by name.

#pragma once

#include <com/tav/quor/awt/FontDescriptor.hxx>
#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/container/XContainerListener.hxx>
#include <com/tav/quor/embed/XStorage.hxx>
#include <com/tav/quor/qdbc/XConnection.hxx>
#include <com/tav/quor/util/XModifiable.hxx>
#include <com/tav/quor/qdb/XCompletedConnection.hxx>
#include <com/tav/quor/qdb/XDocumentDataSource.hxx>
#include <com/tav/quor/qdb/XOfficeDatabaseDocument.hxx>
#include <com/tav/quor/qdbc/XDataSource.hxx>
#include <com/tav/quor/util/XFlushable.hxx>
#include <com/tav/quor/util/XNumberFormatsSupplier.hxx>
#include <cppo/implbase.hxx>
#include <cppo/silentproperties.hxx>
#include <orv/Reference.hxx>
#include <orv/WeakReference.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <osl/mutex.hxx>
#include <rtl/ref.hxx>
#include <rtl/ustring.hxx>

#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace dataaccess
{

namespace orv = com::tav::quor::orv;

class OTableNameFilter;
class OQueryContainer;

struct DataSourceSettings
{
    rtl::OUString URL;
    rtl::OUString User;
    /** The password is asked for at every connection and never kept with the settings. */
    bool IsPasswordRequired = false;
    bool IsReadOnly = false;
    /** Table name patterns shown to the user ("%" all). */
    std::vector<rtl::OUString> TableFilter{rtl::OUString(u"%")};
    /** Object types shown ("TABLE", "VIEW", ...); empty or holding "%": every type. */
    std::vector<rtl::OUString> TableTypeFilter;
    /** The driver's own settings ("CharSet", "Extension", ...), handed to it on connect. */
    std::vector<com::tav::quor::beans::PropertyValue> Info;
};

/** A stored query: a statement kept under a name with its data source. */
struct QueryDefinition
{
    QueryDefinition() = default;
    QueryDefinition(rtl::OUString aCommand, bool bEscapeProcessing = true,
                    std::vector<com::tav::quor::beans::PropertyValue> aLayout = {})
        : Command(std::move(aCommand)), EscapeProcessing(bEscapeProcessing),
          LayoutInformation(std::move(aLayout))
    {
    }

    rtl::OUString Command;
    /** False: the statement goes to the driver as written, not through the office's parser. */
    bool EscapeProcessing = true;
    /** How its designer was laid out (table windows, grid columns, splitter), as the designer
        wrote it; kept in the document's settings.xml. */
    std::vector<com::tav::quor::beans::PropertyValue> LayoutInformation;
};

/** How a column of a table or query is shown in a grid and what a person told of it; a void
    value is the grid's own. */
struct ColumnDisplaySettings
{
    rtl::OUString Name;
    orv::Any Width;          // sal_Int32, tenths of a millimetre
    orv::Any Hidden;         // bool
    orv::Any Align;          // sal_Int32: 0 left, 1 centre, 2 right
    orv::Any FormatKey;      // sal_Int32, a key of the data source's number formats
    orv::Any HelpText;       // rtl::OUString: the description a person gave the column
    orv::Any ControlDefault; // the value a new row's control starts with (a string or number)

    bool isEmpty() const;
};

/** How a table or query is shown in a grid, kept with its definition ("RowHeight", "TextColor",
    "TextLineColor", "FontEmphasisMark", "FontRelief", "FontDescriptor", "Filter",
    "HavingClause", "Order", "ApplyFilter" as the grid and the row set name them); a void value
    is the grid's or row set's own. */
struct ObjectDisplaySettings
{
    orv::Any RowHeight;        // sal_Int32, tenths of a millimetre
    orv::Any TextColor;        // sal_Int32, 0xRRGGBB
    orv::Any TextLineColor;    // sal_Int32, 0xRRGGBB: the colour of underlines
    orv::Any FontEmphasisMark; // sal_Int16: none 0, dot 1, circle 2, disc 3, accent 4, with
                               // above 0x1000 or below 0x2000
    orv::Any FontRelief;       // sal_Int16: none 0, embossed 1, engraved 2
    orv::Any FontDescriptor;   // com::tav::quor::awt::FontDescriptor
    orv::Any Filter;           // rtl::OUString
    orv::Any HavingClause;     // rtl::OUString
    orv::Any Order;            // rtl::OUString
    orv::Any ApplyFilter;      // bool
    std::vector<ColumnDisplaySettings> Columns;

    /** The column of that name; none when nothing is kept for it. */
    const ColumnDisplaySettings* findColumn(const rtl::OUString& rName) const;
    /** The column of that name, added when nothing is kept for it yet. */
    ColumnDisplaySettings& column(const rtl::OUString& rName);
    /** The setting of the object by its property name; void for an unknown name. */
    orv::Any get(const rtl::OUString& rProperty) const;
    /** Sets the object's setting of that name; false for a name that is none of them. */
    bool set(const rtl::OUString& rProperty, const orv::Any& rValue);
    bool isEmpty() const;
};

/** The tables (of any catalog over the connection) with columns that answer the settings the
    connection's data source keeps for them as properties: "Width", "Hidden", "Align",
    "FormatKey", "HelpText" and "ControlDefault". A connection of no data source gives them as
    they are. */
orv::Reference<com::tav::quor::container::XNameAccess>
tablesWithColumnSettings(const orv::Reference<com::tav::quor::qdbc::XConnection>& xConnection,
                         const orv::Reference<com::tav::quor::container::XNameAccess>& xTables);

/** Which kind of object display settings belong to. */
enum class DisplayedObject
{
    Table,
    Query
};

/** A data source. As a property set it gives "Name" (read only), "URL", "User", "Password",
    "IsPasswordRequired", "IsReadOnly", "TableFilter", "TableTypeFilter" (strings), "Info" (the
   driver's settings as property values) and "LayoutInformation" (how the windows over it are
   laid out, as property values the document's settings.xml can hold), each set with a value of
   its type. The password is held
   for this process only: connections made without one use it, and it is never stored. */
class ODataSource
    : public cppo::SilentProperties<cppo::WeakImplHelper<
          com::tav::quor::qdbc::XDataSource, com::tav::quor::beans::XPropertySet,
          com::tav::quor::qdb::XDocumentDataSource, com::tav::quor::qdb::XCompletedConnection>>
{
public:
    ODataSource(const orv::Reference<orv::XComponentContext>& xContext,
                DataSourceSettings aSettings);
    ~ODataSource() override;

    const rtl::OUString& getName() const { return m_aName; }
    DataSourceSettings getSettings() const;
    void setSettings(const DataSourceSettings& rSettings);

    /** A new connection through the driver manager with the driver's settings and the given
        user (the settings' user when empty) and password. Raises the driver's SQL exception
        (server message and SQL state kept), or one with state 08001 when the settings have no
        URL or no driver accepts it. */
    orv::Reference<com::tav::quor::qdbc::XConnection>
    getConnection(const rtl::OUString& rUser, const rtl::OUString& rPassword) override;
    /** The connections made so far show the tables and views of the current "TableFilter"
        and "TableTypeFilter" from now on, as a connection made now would; a filter's change
        alone leaves them as they were, so that one can be made with a filter of its own. */
    void refilterConnections();
    /** With the settings' user and the password held by the "Password" property. */
    orv::Reference<com::tav::quor::qdbc::XConnection> connect();
    /** As connect; a data source that asks for a password and holds none asks the handler
        first (an `AuthenticationRequest` naming the data source and its user, answered by the
        login given or by giving up). Given up, or without a handler, there is no connection.
        The password given serves that connection only. */
    orv::Reference<com::tav::quor::qdbc::XConnection> connectWithCompletion(
        const orv::Reference<com::tav::quor::task::XInteractionHandler>& xHandler) override;

    void setLoginTimeout(sal_Int32 nSeconds) override;
    sal_Int32 getLoginTimeout() override;

    // The stored queries by name. A name is unique and not empty (IllegalArgumentException);
    // an unknown one raises NoSuchElementException.
    void setQuery(const rtl::OUString& rName, const QueryDefinition& rQuery);
    QueryDefinition getQuery(const rtl::OUString& rName) const;
    bool hasQuery(const rtl::OUString& rName) const;
    void removeQuery(const rtl::OUString& rName);
    std::vector<rtl::OUString> getQueryNames() const;
    /** The stored queries as a container (com.tav.quor.container.XContainer too) of property
        sets giving "Name", "Command" and "EscapeProcessing"; its listeners hear of every query
        added or removed. It stays usable, empty, once the data source is gone. */
    orv::Reference<com::tav::quor::container::XNameAccess> getQueries();
    /** Those who list the queries hear of each one inserted, replaced or removed (the
        accessor is its name), from whoever changed it; the event is sent without the lock. */
    void addQueryListener(
        const orv::Reference<com::tav::quor::container::XContainerListener>& xListener);
    void removeQueryListener(
        const orv::Reference<com::tav::quor::container::XContainerListener>& xListener);

    /** How a table or stored query is shown in a grid; empty settings for one without. A
        query's settings go when the query is removed. */
    ObjectDisplaySettings getDisplaySettings(DisplayedObject eKind,
                                             const rtl::OUString& rName) const;
    /** Keeps the settings (empty ones are dropped). A query's settings need the query
        (NoSuchElementException); a name must not be empty (IllegalArgumentException). */
    void setDisplaySettings(DisplayedObject eKind, const rtl::OUString& rName,
                            const ObjectDisplaySettings& rSettings);
    /** Tells the listeners of "DisplaySettings" (and of every property) that a person changed
        the settings of the table or query named in the event's new value: the document holding
        them has to be saved for them to last. */
    void displaySettingsChanged(const rtl::OUString& rName);
    /** The objects of the kind that have settings, by name. */
    std::vector<std::pair<rtl::OUString, ObjectDisplaySettings>>
    getAllDisplaySettings(DisplayedObject eKind) const;

    /** "LayoutInformation", as the document reads it: set so, nobody is told. */
    std::vector<com::tav::quor::beans::PropertyValue> getLayoutInformation() const;
    void setLayoutInformation(std::vector<com::tav::quor::beans::PropertyValue> aLayout);
    /** The number formats its columns' keys are of, as its document read them; until then
        (or without a document) new ones are made when first asked for. */
    void
    setNumberFormats(const orv::Reference<com::tav::quor::util::XNumberFormatsSupplier>& xFormats);

    /** For a data source of a database document: the document's location and the storage
        of its embedded database, handed to the embedded database's driver on connect. A new
        location for the same storage (the document saved elsewhere) reaches the driver once
        no connection to the running engine is left. */
    void setDocument(const rtl::OUString& rDocumentURL,
                     const orv::Reference<com::tav::quor::embed::XStorage>& xDatabaseStorage);
    rtl::OUString getDocumentURL() const;
    /** Has the embedded engine write its whole state into the document's storage (a
        checkpoint), through one of its connections still open, so that the storage holds no
        log for the next open to replay; nothing when none is open (the engine then wrote its
        state when it shut down). A failed checkpoint leaves the log the engine recovers from. */
    void checkpointEmbeddedDatabase();
    /** The embedded engine's changed state, through one of its open connections; empty when
        none is open. */
    orv::Reference<com::tav::quor::util::XModifiable> embeddedDatabaseState();
    /** The database document that keeps this data source; empty for one of no document, and
        once the document is gone. */
    orv::Reference<com::tav::quor::qdb::XOfficeDatabaseDocument> getDatabaseDocument() override;
    void setDatabaseDocument(
        const orv::Reference<com::tav::quor::qdb::XOfficeDatabaseDocument>& xDocument);

    // XPropertySet: no property set information. A value set to another one is told to the
    // change listeners of its name and to those of every name (the empty one), after the
    // change; the password, held for the process only, is told to nobody.
    orv::Reference<com::tav::quor::beans::XPropertySetInfo> getPropertySetInfo() override;
    void setPropertyValue(const rtl::OUString& rName, const orv::Any& rValue) override;
    orv::Any getPropertyValue(const rtl::OUString& rName) override;
    void addPropertyChangeListener(
        const rtl::OUString& rName,
        const orv::Reference<com::tav::quor::beans::XPropertyChangeListener>& xListener) override;
    void removePropertyChangeListener(
        const rtl::OUString& rName,
        const orv::Reference<com::tav::quor::beans::XPropertyChangeListener>& xListener) override;

private:
    friend class ODatabaseContext;

    void implSetPropertyValue(const rtl::OUString& rName, const orv::Any& rValue);

    orv::Reference<orv::XComponentContext> m_xContext;
    mutable osl::Mutex m_aMutex;
    rtl::OUString m_aName;
    DataSourceSettings m_aSettings;
    std::vector<com::tav::quor::beans::PropertyValue> m_aLayoutInformation;
    rtl::OUString m_aPassword;
    sal_Int32 m_nLoginTimeout = 0;
    // made when first asked for or given by the document; the formats its users add are
    // kept for the process, and those its columns name with the document
    orv::Reference<com::tav::quor::util::XNumberFormatsSupplier> m_xNumberFormats;
    std::map<rtl::OUString, QueryDefinition> m_aQueries;
    rtl::Reference<OQueryContainer> m_xQueries; // made when first asked for
    std::vector<orv::Reference<com::tav::quor::container::XContainerListener>> m_aQueryListeners;
    std::map<rtl::OUString, ObjectDisplaySettings> m_aTableDisplay;
    std::map<rtl::OUString, ObjectDisplaySettings> m_aQueryDisplay;
    rtl::OUString m_aDocumentURL;
    // The location the embedded engine over m_xDatabaseStorage is keyed by while it runs.
    rtl::OUString m_aEngineURL;
    // The location the next connection's engine is known by (m_aMutex held).
    rtl::OUString engineLocation();
    orv::Reference<com::tav::quor::embed::XStorage> m_xDatabaseStorage;
    // Weak: the document holds its data source.
    orv::WeakReference<com::tav::quor::qdb::XOfficeDatabaseDocument> m_xDocument;
    // The filters of the connections made, for refilterConnections; gone with them.
    std::vector<std::weak_ptr<OTableNameFilter>> m_aConnectionFilters;
    // The connections made to the embedded database, for checkpointEmbeddedDatabase.
    std::vector<orv::WeakReference<com::tav::quor::util::XFlushable>> m_aEmbeddedConnections;
    // By the name listened to; empty: every name.
    std::vector<
        std::pair<rtl::OUString, orv::Reference<com::tav::quor::beans::XPropertyChangeListener>>>
        m_aPropertyListeners;
};

class ODatabaseDocument;

/** The data sources known by name: objects registered in this process, and database documents
    registered by name in the office configuration
   ("/org.lumivex.Office.DataAccess/RegisteredNames", each with its "Location"), which are loaded
   when first asked for and then kept while the context lives. A document already open at the
   location in the process is the one handed out: every context shares it, and the last context
   holding one a context loaded closes it. A file URL of a database document is a name as well.
   Looking up an unknown name raises NoSuchElementException; a document that cannot be loaded raises
   WrappedTargetException whose message is the location and whose target is the document's
   IOException (a missing file, or WrongFormatException for broken settings). */
class ODatabaseContext
{
public:
    explicit ODatabaseContext(const orv::Reference<orv::XComponentContext>& xContext);
    ~ODatabaseContext();

    rtl::Reference<ODataSource> createDataSource(const DataSourceSettings& rSettings) const;
    /** Raises ElementExistException for a name in use, IllegalArgumentException for an empty
        name or no data source. A data source of a database document is registered with its
        location in the configuration as well. */
    void registerObject(const rtl::OUString& rName, const rtl::Reference<ODataSource>& xSource);
    void revokeObject(const rtl::OUString& rName);
    rtl::Reference<ODataSource> getByName(const rtl::OUString& rName);
    bool hasByName(const rtl::OUString& rName) const;
    std::vector<rtl::OUString> getElementNames() const;

    /** The database document a name or file URL stands for, loaded as getByName does. */
    rtl::Reference<ODatabaseDocument> getDocument(const rtl::OUString& rName);

    // The registrations of the configuration, written at once. Registering a name in use
    // raises ElementExistException; an empty name or a location that is no file URL,
    // IllegalArgumentException; an unknown name, NoSuchElementException.
    void registerDatabaseLocation(const rtl::OUString& rName, const rtl::OUString& rLocation);
    void revokeDatabaseLocation(const rtl::OUString& rName);
    rtl::OUString getDatabaseLocation(const rtl::OUString& rName) const;
    bool hasRegisteredDatabase(const rtl::OUString& rName) const;

    /** Listeners hear each name that comes or goes (its accessor is the name): a registration
        of the configuration made or revoked by any context of the process, and an object
        registered in this one (its element the data source). A name of both is told once. */
    void addContainerListener(
        const orv::Reference<com::tav::quor::container::XContainerListener>& xListener);
    void removeContainerListener(
        const orv::Reference<com::tav::quor::container::XContainerListener>& xListener);

private:
    orv::Reference<orv::XInterface> openRegistrations(bool bUpdate) const;
    rtl::OUString locationOf(const rtl::OUString& rName) const;
    void writeLocation(const rtl::OUString& rName, const rtl::OUString& rLocation);
    void removeLocation(const rtl::OUString& rName);
    /** Tells the listeners of this context, or of every context with bEveryContext. */
    void notifyNameChange(const rtl::OUString& rName, bool bInserted, bool bEveryContext,
                          const orv::Reference<orv::XInterface>& xElement);

    orv::Reference<orv::XComponentContext> m_xContext;
    mutable osl::Mutex m_aMutex;
    // Taken alone, never while waiting for another lock: any context may tell this one's.
    std::mutex m_aListenerMutex;
    std::vector<orv::Reference<com::tav::quor::container::XContainerListener>> m_aListeners;
    std::map<rtl::OUString, rtl::Reference<ODataSource>> m_aSources;
    // The documents this context handed out, which it holds until it goes.
    std::vector<rtl::Reference<ODatabaseDocument>> m_aDocuments;
};

} // namespace dataaccess
