// The copy-table service: copies one table or query of a source connection into a table or
// view of a destination connection through the copy-table wizard, then row by row with a
// prepared INSERT, asking its listeners and then the user what to do with a row that fails.

#pragma once

#include <copytable/copysource.hxx>
#include <copytable/copytablewizard.hxx>

#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/qdbc/XConnection.hxx>
#include <com/tav/quor/qdbc/XResultSet.hxx>
#include <com/tav/quor/qdbcx/XTablesSupplier.hxx>
#include <com/tav/quor/task/XInteractionHandler.hxx>
#include <dataaccess/querycomposer.hxx>
#include <dbcommon/sqlexceptioninfo.hxx>
#include <shapekit/dbaexchange.hxx>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class Window;

namespace dataaccess
{
class ODatabaseContext;
}

namespace dared
{

class CopyTableService;

/** One row being copied; aError is set (the caught exception) when the row failed. */
struct CopyTableRowEvent
{
    CopyTableService* pSource = nullptr;
    com::tav::quor::orv::Reference<com::tav::quor::qdbc::XResultSet> xSourceData;
    com::tav::quor::orv::Any aError;
};

/** What a listener decides about a failed row. */
enum class CopyTableContinuation : sal_Int16
{
    PROCEED = 0, ///< skip the row and go on
    CALL_NEXT_HANDLER = 1,
    CANCEL = 2
};

class ICopyTableListener
{
public:
    virtual ~ICopyTableListener() = default;
    virtual void beforeRowCopy(const CopyTableRowEvent&) {}
    virtual void afterRowCopy(const CopyTableRowEvent&) {}
    virtual CopyTableContinuation rowCopyError(const CopyTableRowEvent&)
    {
        return CopyTableContinuation::CALL_NEXT_HANDLER;
    }
};

/** The settings a driver is given with a connection URL. */
using ConnectionInfo = com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>;

class CopyTableService
{
public:
    /** pContext resolves descriptors that name a data source instead of carrying a connection. */
    CopyTableService(
        const com::tav::quor::orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xFactory,
        dataaccess::ODatabaseContext* pContext = nullptr);
    ~CopyTableService();

    /** Once: the source (a table or query: "Command" and "CommandType") and the destination.
        Raises IllegalArgumentException (with the argument position) for a descriptor that
        gives no connection, an unsupported source setting or a source that is no table or
        query; RuntimeException when called twice. */
    void initialize(const qvx::ODataAccessDescriptor& rSource,
                    const qvx::ODataAccessDescriptor& rDestination);
    /** The same, with the settings ("ConnectionInfo") of a connection made for a descriptor's
        URL ("ConnectionResource"). */
    void initialize(const qvx::ODataAccessDescriptor& rSource,
                    const qvx::ODataAccessDescriptor& rDestination,
                    const ConnectionInfo& rSourceInfo, const ConnectionInfo& rDestinationInfo);

    sal_Int16 getOperation() const;
    /** 0, 1 and 3; 2 only when the destination makes views. IllegalArgumentException else. */
    void setOperation(sal_Int16 nOperation);
    rtl::OUString getDestinationTableName() const;
    void setDestinationTableName(const rtl::OUString& rName);
    std::optional<rtl::OUString> getPrimaryKeyRequest() const;
    /** IllegalArgumentException when a key is asked of a destination without keys. */
    void setPrimaryKeyRequest(const std::optional<rtl::OUString>& rKey);
    void addCopyListener(ICopyTableListener* pListener);
    void removeCopyListener(ICopyTableListener* pListener);

    /** Who is told of an error that ends the copy; by default the error dialog. */
    void setErrorDisplay(std::function<void(const dbtools::SQLExceptionInfo&)> aDisplay)
    {
        m_aShowError = std::move(aDisplay);
    }
    /** Who is asked whether to go on after a failed row no listener decided on; by default a
        question box. */
    void setRowErrorQuestion(std::function<bool(const dbtools::SQLExceptionInfo&)> aAsk)
    {
        m_aAskGoOn = std::move(aAsk);
    }

    /** Who is asked for the values of a query source's parameters; by default the front end's
        interaction handler. */
    void setInteractionHandler(
        const com::tav::quor::orv::Reference<com::tav::quor::task::XInteractionHandler>& xHandler)
    {
        m_xHandler = xHandler;
    }

    /** Runs the wizard over pParent and, when it is confirmed, the copy: the dialog's result
        (RET_OK or RET_CANCEL). Errors of the copy are shown, never raised. The parameters of a
       query source are asked for before the destination is made: cancelling them ends the run with
        RET_CANCEL and nothing made. */
    sal_Int16 execute(Window* pParent);

    /** The rows copied by the last execute and the row that ended it (0 when none did). */
    sal_Int32 copiedRows() const { return m_nCopiedRows; }
    sal_Int32 failedRow() const { return m_nFailedRow; }

    const com::tav::quor::orv::Reference<com::tav::quor::qdbc::XConnection>&
    sourceConnection() const
    {
        return m_xSourceConnection;
    }

private:
    void checkInitialized() const;
    com::tav::quor::orv::Reference<com::tav::quor::qdbc::XConnection>
    extractConnection(const qvx::ODataAccessDescriptor& rDescriptor, const ConnectionInfo& rInfo,
                      sal_Int16 nArgument);
    void extractSourceObject(const qvx::ODataAccessDescriptor& rDescriptor);
    void doCopy(OCopyTableWizard& rWizard);
    /** The statement that reads the source; none when its parameters' entry was cancelled. */
    SharedPreparedStatement sourceStatement();
    /** The values of the parameters, bound in order; false when the entry was cancelled. */
    bool askParameters(
        const std::vector<dataaccess::ParameterDescription>& rParameters,
        const com::tav::quor::orv::Reference<com::tav::quor::qdbc::XPreparedStatement>& xStatement);
    void
    copyRows(OCopyTableWizard& rWizard,
             const com::tav::quor::orv::Reference<com::tav::quor::qdbc::XResultSet>& xRows,
             const com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySet>& xTable);
    bool processRowError(const CopyTableRowEvent& rEvent);

    com::tav::quor::orv::Reference<com::tav::quor::lang::XMultiServiceFactory> m_xFactory;
    dataaccess::ODatabaseContext* m_pContext;
    sal_Int16 m_nOperation = 0;
    rtl::OUString m_sDestinationTable;
    std::optional<rtl::OUString> m_aPrimaryKey;
    rtl::OUString m_sPrimaryKeyName = u"ID";
    com::tav::quor::orv::Reference<com::tav::quor::qdbc::XConnection> m_xSourceConnection;
    com::tav::quor::orv::Reference<com::tav::quor::qdbc::XConnection> m_xDestConnection;
    std::vector<com::tav::quor::orv::Reference<com::tav::quor::qdbc::XConnection>> m_aOwned;
    com::tav::quor::orv::Reference<com::tav::quor::qdbcx::XTablesSupplier> m_xSourceTables;
    sal_Int32 m_nCommandType = 2;
    std::unique_ptr<ICopyTableSourceObject> m_pSourceObject;
    std::vector<ICopyTableListener*> m_aListeners;
    com::tav::quor::orv::Reference<com::tav::quor::task::XInteractionHandler> m_xHandler;
    std::function<void(const dbtools::SQLExceptionInfo&)> m_aShowError;
    std::function<bool(const dbtools::SQLExceptionInfo&)> m_aAskGoOn;
    Window* m_pParent = nullptr;
    sal_Int16 m_nOverrideResult = -1;
    sal_Int32 m_nCopiedRows = 0;
    sal_Int32 m_nFailedRow = 0;
};

/** "INSERT INTO table ( columns ) VALUES ( ?, ... )" over the destination columns that the
    position pairs copy, in parameter order; none when the table has no columns. */
com::tav::quor::orv::Reference<com::tav::quor::qdbc::XPreparedStatement> createInsertStatement(
    const com::tav::quor::orv::Reference<com::tav::quor::qdbc::XConnection>& xConnection,
    const com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySet>& xTable,
    const ColumnPositions& rPositions);

} // namespace dared
