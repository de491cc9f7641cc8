// The base of every controller that works on one object of one data source through one
// connection: the connection with its data source, reconnecting when it goes away, the undo
// manager with the undo and redo commands, the modified and editable state, a chain of
// collected errors and the script context of the data source's database document.

#pragma once

#include <controller/genericcontroller.hxx>
#include <misc/moduledbu.hxx>

#include <com/tav/quor/document/XScriptInvocationContext.hxx>
#include <com/tav/quor/qdbc/XDatabaseMetaData.hxx>
#include <com/tav/quor/util/XNumberFormatter.hxx>
#include <dbcommon/dbexception.hxx>
#include <dbcommon/dbmetadata.hxx>
#include <uitools/undo.hxx>

namespace dared
{

class IEnvironment
{
public:
    virtual void appendError(const rtl::OUString& rErrorMessage,
                             dbtools::StandardSQLState eSQLState, sal_Int32 nErrorCode) = 0;
    virtual void clearError() = 0;
    virtual bool hasError() const = 0;
    virtual const dbtools::SQLExceptionInfo& getError() const = 0;
    virtual void displayError() = 0;
    virtual const orv::Reference<com::tav::quor::qdbc::XConnection>& getConnection() const = 0;

protected:
    ~IEnvironment() = default;
};

using OSingleDocumentControllerBase =
    cppo::ImplInheritanceHelper<OGenericOrvController,
                                com::tav::quor::document::XScriptInvocationContext>;

class OSingleDocumentController : public OSingleDocumentControllerBase, public IEnvironment
{
public:
    static constexpr sal_uInt16 ID_CLOSE_WIN = 5621;
    static constexpr sal_uInt16 ID_REDO = 5700;
    static constexpr sal_uInt16 ID_SAVE_AS = 5502;
    static constexpr sal_uInt16 ID_NEW_DATABASE = 12318;

    explicit OSingleDocumentController(
        const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB);
    ~OSingleDocumentController() override;
    /** A design without a document takes the lowest untitled number no other design of its
        data source holds, until it goes ("Table 1", "Table 2" ...). */
    void leaseNumberOfDataSource();
    void releaseNumberOfDataSource();

    QfxUndoManager& getUndoMgr() { return m_aUndoManager; }
    /** Takes the action over; the document becomes modified. */
    void addUndoActionAndInvalidate(QfxUndoAction* pAction);

    bool isConnected() const { return m_xConnection.is(); }
    const orv::Reference<com::tav::quor::qdbc::XConnection>& getConnection() const override
    {
        return m_xConnection;
    }
    orv::Reference<com::tav::quor::qdbc::XDatabaseMetaData> getMetaData() const;
    /** What the connection offers the designers (derived tables, relations ...); empty while
        not connected. */
    const dbtools::DatabaseMetaData& getVizMetaData() const { return m_aVizMetaData; }
    bool haveDataSource() const { return m_xDataSource.is(); }
    const orv::Reference<com::tav::quor::qdbc::XDataSource>& getDataSource() const
    {
        return m_xDataSource;
    }
    const rtl::OUString& getDataSourceName() const { return m_sDataSourceName; }
    /** The database document of the data source; empty for a data source without one. */
    orv::Reference<com::tav::quor::frame::XModel> getDatabaseDocument() const;
    /** The number formatter over the number formats of the connection's data source; empty
        when it has none. */
    const orv::Reference<com::tav::quor::util::XNumberFormatter>& getNumberFormatter() const
    {
        return m_xFormatter;
    }

    bool isEditable() const { return m_bEditable; }
    void setEditable(bool bEditable) { m_bEditable = bEditable; }
    bool isReadOnly() const { return !m_bEditable; }
    bool isModified() const { return m_bModified; }
    virtual void setModified(bool bModified);
    sal_Int32 getCurrentStartNumber() const { return m_nStartNumber; }

    /** Reconnects when not connected; whether connected afterwards. */
    bool ensureConnected(bool bUI);
    /** Tells the user the connection is lost. */
    void connectionLostMessage() const;

    virtual void disconnect();
    /** With bUI the user is asked first; failures are shown by the connector. */
    virtual void reconnect(bool bUI);
    virtual void losingConnection();

    // IEnvironment
    void appendError(const rtl::OUString& rErrorMessage, dbtools::StandardSQLState eSQLState,
                     sal_Int32 nErrorCode) override;
    void clearError() override;
    bool hasError() const override { return m_aCurrentError.isValid(); }
    const dbtools::SQLExceptionInfo& getError() const override { return m_aCurrentError; }
    void displayError() override;

    /** XScriptInvocationContext is offered only while the database document of the
        connection's data source offers a script container. */
    orv::Any queryInterface(const orv::Type& rType) override;
    /** The script invocation context is listed only while it is offered. */
    orv::Sequence<orv::Type> getTypes() override;
    // XScriptInvocationContext: the database document's script container, or none.
    orv::Reference<com::tav::quor::document::XEmbeddedScripts> getScriptContainer() override;

    bool suspend(bool bSuspend) override;
    bool attachModel(const orv::Reference<com::tav::quor::frame::XModel>& xModel) override;
    rtl::OUString getTitle() override;
    void disposing(const com::tav::quor::lang::EventObject& rSource) override;
    void dispose() override;
    bool Construct(Window* pParent = nullptr) override;

protected:
    /** Whether a dialog of this window runs: closing the window now would take the window
        away under it, so suspending is refused. */
    bool runsDialog() const;
    void impl_initialize() override;
    /** The database document: the title names it. */
    orv::Reference<com::tav::quor::frame::XModel> getPrivateModel() const override
    {
        return getDatabaseDocument();
    }
    FeatureState GetState(sal_uInt16 nId) const override;
    /** File > Close and its key (".orv:CloseDoc") close the window, asking to save first;
        File > New > Database (".orv:DBNewDatabase") starts the database wizard. */
    void describeSupportedFeatures() override;
    void Execute(sal_uInt16 nId,
                 const orv::Sequence<com::tav::quor::beans::PropertyValue>& rArgs) override;

private:
    void initializeConnection(const orv::Reference<com::tav::quor::qdbc::XConnection>& x);
    /** Lets go of the connection; an owned one is disposed. */
    void releaseConnection();
    void leaseStartNumber(const orv::Reference<com::tav::quor::frame::XModel>& xModel);
    void runDatabaseWizard();

    OModuleClient m_aModuleClient;
    QfxUndoManager m_aUndoManager{20};
    dbtools::SQLExceptionInfo m_aCurrentError;
    orv::Reference<com::tav::quor::qdbc::XConnection> m_xConnection;
    bool m_bOwnsConnection = false;
    orv::Reference<com::tav::quor::qdbc::XDatabaseMetaData> m_xMetaData;
    dbtools::DatabaseMetaData m_aVizMetaData;
    rtl::OUString m_sDataSourceName;
    orv::Reference<com::tav::quor::qdbc::XDataSource> m_xDataSource;
    orv::Reference<com::tav::quor::util::XNumberFormatter> m_xFormatter;
    sal_Int32 m_nStartNumber = 0;
    // The data source whose untitled number the design holds (by identity), or none.
    const void* m_pNumberedBy = nullptr;
    bool m_bSuspended = false;
    bool m_bEditable = true;
    bool m_bModified = false;
    bool m_bNotAttached = true;
};

} // namespace dared
