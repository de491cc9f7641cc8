// The row set: a command (a table or a statement) with its filter and order, run on a
// connection; the rows are fetched from the driver's cursor as the row set moves, never all at
// once. Changes to a row are held by the row set until they are saved, so that a save the
// database refuses loses nothing the user typed.

#pragma once

#include <dataaccess/datasource.hxx>
#include <dataaccess/querycomposer.hxx>

#include <com/tav/quor/beans/XPropertyChangeListener.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/form/XDatabaseParameterBroadcaster.hxx>
#include <com/tav/quor/qdb/XResultSetAccess.hxx>
#include <com/tav/quor/qdb/XRowSetApproveBroadcaster.hxx>
#include <com/tav/quor/qdb/XRowSetApproveListener.hxx>
#include <com/tav/quor/qdbc/XCloseable.hxx>
#include <com/tav/quor/qdbc/XColumnLocate.hxx>
#include <com/tav/quor/qdbc/XParameters.hxx>
#include <com/tav/quor/qdbc/XPreparedStatement.hxx>
#include <com/tav/quor/qdbc/XResultSetMetaDataSupplier.hxx>
#include <com/tav/quor/qdbc/XResultSetUpdate.hxx>
#include <com/tav/quor/qdbc/XRow.hxx>
#include <com/tav/quor/qdbc/XRowSet.hxx>
#include <com/tav/quor/qdbc/XRowSetListener.hxx>
#include <com/tav/quor/qdbc/XRowUpdate.hxx>
#include <com/tav/quor/qdbc/XWarningsSupplier.hxx>
#include <com/tav/quor/qdbcx/XRowLocate.hxx>
#include <dbcommon/pagereader.hxx>
#include <dbcommon/rowvalue.hxx>

#include <functional>
#include <atomic>
#include <map>
#include <memory>

namespace dataaccess
{

class ORowCache;
class ORowWindow;
class OKeyedWriter;
struct NotifiedValues;
struct NotifiedChanges;

/** What a command names (the office's command type numbers). */
enum class CommandType : sal_Int32
{
    TABLE = 0,
    QUERY = 1,
    COMMAND = 2
};

class ORowSet
    : public cppo::WeakImplHelper<
          com::tav::quor::qdbc::XRowSet, com::tav::quor::qdbc::XRow,
          com::tav::quor::qdbc::XRowUpdate, com::tav::quor::qdbc::XResultSetUpdate,
          com::tav::quor::qdbc::XColumnLocate, com::tav::quor::qdbc::XResultSetMetaDataSupplier,
          com::tav::quor::qdbc::XCloseable, com::tav::quor::beans::XPropertySet,
          com::tav::quor::qdbc::XWarningsSupplier, com::tav::quor::qdb::XResultSetAccess,
          com::tav::quor::qdbcx::XRowLocate, com::tav::quor::qdbc::XParameters,
          com::tav::quor::form::XDatabaseParameterBroadcaster,
          com::tav::quor::qdb::XRowSetApproveBroadcaster>,
      public connectivity::IRowPageReader
{
public:
    ORowSet();
    ~ORowSet() override;

    // Settings, read at the next execute.
    void setActiveConnection(const orv::Reference<com::tav::quor::qdbc::XConnection>& x);
    orv::Reference<com::tav::quor::qdbc::XConnection> getActiveConnection() const;
    /** Without an active connection, execute connects through the data source. */
    void setDataSource(const rtl::Reference<ODataSource>& xSource);
    void setCommand(const rtl::OUString& rCommand, CommandType eType);
    void setFilter(const rtl::OUString& rFilter);
    rtl::OUString getFilter() const;
    void setHavingClause(const rtl::OUString& rHaving);
    rtl::OUString getHavingClause() const;
    void setApplyFilter(bool bApply);
    bool getApplyFilter() const;
    void setOrder(const rtl::OUString& rOrder);
    rtl::OUString getOrder() const;
    /** A value for the parameter at the 1-based position; void sets NULL. */
    void setParameter(sal_Int32 nIndex, const orv::Any& rValue);

    /** The composer of the last execute (its command, filter and order). */
    rtl::Reference<OSingleSelectQueryComposer> getComposer() const;
    /** The statement of the last execute without the row set's filter and order (as written
        when it ran without escape processing). */
    rtl::OUString getActiveCommand() const;

    /** Rows the cursor has reached so far; final once the last row was seen. */
    sal_Int32 getRowCount() const;
    bool isRowCountFinal() const;
    /** A column of the current row or the insert row was changed and not yet saved. */
    bool isModified() const;
    /** The row set stands on the insert row. */
    bool isNew() const;
    sal_Int32 getColumnCount() const;

    // XRowSet
    /** Runs the command. On an SQL exception the previous rows stay as they were. */
    void execute() override;
    void addRowSetListener(const orv::Reference<com::tav::quor::qdbc::XRowSetListener>& x) override;
    void
    removeRowSetListener(const orv::Reference<com::tav::quor::qdbc::XRowSetListener>& x) override;

    // XResultSet: moves discard changes that were not saved.
    bool next() override;
    bool isBeforeFirst() override;
    bool isAfterLast() override;
    bool isFirst() override;
    bool isLast() override;
    void beforeFirst() override;
    void afterLast() override;
    bool first() override;
    bool last() override;
    sal_Int32 getRow() override;
    bool absolute(sal_Int32 nRow) override;
    bool relative(sal_Int32 nRows) override;
    bool previous() override;
    void refreshRow() override;
    bool rowUpdated() override;
    bool rowInserted() override;
    bool rowDeleted() override;
    orv::Reference<orv::XInterface> getStatement() override;

    // XRow: a changed column reads its new value.
    bool wasNull() override;
    rtl::OUString getString(sal_Int32 nColumn) override;
    bool getBoolean(sal_Int32 nColumn) override;
    sal_Int8 getByte(sal_Int32 nColumn) override;
    sal_Int16 getShort(sal_Int32 nColumn) override;
    sal_Int32 getInt(sal_Int32 nColumn) override;
    sal_Int64 getLong(sal_Int32 nColumn) override;
    float getFloat(sal_Int32 nColumn) override;
    double getDouble(sal_Int32 nColumn) override;
    orv::Sequence<sal_Int8> getBytes(sal_Int32 nColumn) override;
    com::tav::quor::util::Date getDate(sal_Int32 nColumn) override;
    com::tav::quor::util::Time getTime(sal_Int32 nColumn) override;
    com::tav::quor::util::DateTime getTimestamp(sal_Int32 nColumn) override;
    orv::Reference<com::tav::quor::io::XInputStream> getBinaryStream(sal_Int32 nColumn) override;
    orv::Reference<com::tav::quor::io::XInputStream> getCharacterStream(sal_Int32 nColumn) override;
    orv::Any getObject(sal_Int32 nColumn,
                       const orv::Reference<com::tav::quor::container::XNameAccess>&) override;
    orv::Reference<com::tav::quor::qdbc::XRef> getRef(sal_Int32 nColumn) override;
    orv::Reference<com::tav::quor::qdbc::XBlob> getBlob(sal_Int32 nColumn) override;
    orv::Reference<com::tav::quor::qdbc::XClob> getClob(sal_Int32 nColumn) override;
    orv::Reference<com::tav::quor::qdbc::XArray> getArray(sal_Int32 nColumn) override;

    // XRowUpdate: the values are held until updateRow or insertRow.
    void updateNull(sal_Int32 nColumn) override;
    void updateBoolean(sal_Int32 nColumn, bool x) override;
    void updateByte(sal_Int32 nColumn, sal_Int8 x) override;
    void updateShort(sal_Int32 nColumn, sal_Int16 x) override;
    void updateInt(sal_Int32 nColumn, sal_Int32 x) override;
    void updateLong(sal_Int32 nColumn, sal_Int64 x) override;
    void updateFloat(sal_Int32 nColumn, float x) override;
    void updateDouble(sal_Int32 nColumn, double x) override;
    void updateString(sal_Int32 nColumn, const rtl::OUString& x) override;
    void updateBytes(sal_Int32 nColumn, const orv::Sequence<sal_Int8>& x) override;
    void updateDate(sal_Int32 nColumn, const com::tav::quor::util::Date& x) override;
    void updateTime(sal_Int32 nColumn, const com::tav::quor::util::Time& x) override;
    void updateTimestamp(sal_Int32 nColumn, const com::tav::quor::util::DateTime& x) override;
    void updateBinaryStream(sal_Int32 nColumn,
                            const orv::Reference<com::tav::quor::io::XInputStream>& x,
                            sal_Int32 nLength) override;
    void updateCharacterStream(sal_Int32 nColumn,
                               const orv::Reference<com::tav::quor::io::XInputStream>& x,
                               sal_Int32 nLength) override;
    void updateObject(sal_Int32 nColumn, const orv::Any& x) override;
    void updateNumericObject(sal_Int32 nColumn, const orv::Any& x, sal_Int32 nScale) override;

    // XResultSetUpdate: a save the database refuses raises its SQL exception and keeps the
    // changed values, so the user can correct them and save again.
    void insertRow() override;
    void updateRow() override;
    void deleteRow() override;
    void cancelRowUpdates() override;
    void moveToInsertRow() override;
    void moveToCurrentRow() override;

    // XColumnLocate, XResultSetMetaDataSupplier
    sal_Int32 findColumn(const rtl::OUString& rName) override;
    orv::Reference<com::tav::quor::qdbc::XResultSetMetaData> getMetaData() override;

    // XCloseable: closes the cursor; the connection stays with its owner.
    void close() override;

    // XPropertySet: "Filter", "HavingClause", "Order", "ApplyFilter", "AllowInserts",
    // "AllowUpdates" and "AllowDeletes" can be set; "IsNew", "IsModified", "RowCount",
    // "IsRowCountFinal", "ActiveCommand", "Command", "CommandType", "Privileges" and
    // "ActiveConnection" are read. Listeners hear every change of these, whether a setter, a
    // move, an edit or an execute made it, after the row set's own lock is released; a
    // listener for the empty name hears all of them.
    orv::Reference<com::tav::quor::beans::XPropertySetInfo> getPropertySetInfo() override;
    void setPropertyValue(const rtl::OUString& rName, const orv::Any& rValue) override;
    orv::Any getPropertyValue(const rtl::OUString& rName) override;
    void addPropertyChangeListener(
        const rtl::OUString& rName,
        const orv::Reference<com::tav::quor::beans::XPropertyChangeListener>& x) override;
    void removePropertyChangeListener(
        const rtl::OUString& rName,
        const orv::Reference<com::tav::quor::beans::XPropertyChangeListener>& x) override;
    /** No property of the row set is constrained: a vetoable listener for a known name (or
        all, the empty name) is accepted and never asked; an unknown name is refused. */
    void addVetoableChangeListener(
        const rtl::OUString& rName,
        const orv::Reference<com::tav::quor::beans::XVetoableChangeListener>& x) override;
    void removeVetoableChangeListener(
        const rtl::OUString&,
        const orv::Reference<com::tav::quor::beans::XVetoableChangeListener>&) override
    {
    }

    // XWarningsSupplier: an SQLWarning whose next exception is the error, when the rows could
    // not be read again after a saved insert or delete; execute clears it.
    orv::Any getWarnings() override;
    void clearWarnings() override;

    // XResultSetAccess: a new row set with this one's settings (data source, connection,
    // command, filter, order and parameters), executed: its own cursor over the same rows.
    orv::Reference<com::tav::quor::qdbc::XResultSet> createResultSet() override;

    // XRowLocate: a bookmark is the row's number; an insert or a delete before a row renumbers
    // it, as the row set's own numbers do.
    orv::Any getBookmark() override;
    bool moveToBookmark(const orv::Any& rBookmark) override;
    bool moveRelativeToBookmark(const orv::Any& rBookmark, sal_Int32 nRows) override;
    sal_Int32 compareBookmarks(const orv::Any& rFirst, const orv::Any& rSecond) override;
    bool hasOrderedBookmarks() override;
    sal_Int32 hashBookmark(const orv::Any& rBookmark) override;

    // XParameters: values for the statement's parameters, by 1-based position, kept for every
    // later execute; streams and references are refused.
    void setNull(sal_Int32 nIndex, sal_Int32 nSqlType) override;
    void setObjectNull(sal_Int32 nIndex, sal_Int32 nSqlType,
                       const rtl::OUString& rTypeName) override;
    void setBoolean(sal_Int32 nIndex, bool x) override;
    void setByte(sal_Int32 nIndex, sal_Int8 x) override;
    void setShort(sal_Int32 nIndex, sal_Int16 x) override;
    void setInt(sal_Int32 nIndex, sal_Int32 x) override;
    void setLong(sal_Int32 nIndex, sal_Int64 x) override;
    void setFloat(sal_Int32 nIndex, float x) override;
    void setDouble(sal_Int32 nIndex, double x) override;
    void setString(sal_Int32 nIndex, const rtl::OUString& x) override;
    void setBytes(sal_Int32 nIndex, const orv::Sequence<sal_Int8>& x) override;
    void setDate(sal_Int32 nIndex, const com::tav::quor::util::Date& x) override;
    void setTime(sal_Int32 nIndex, const com::tav::quor::util::Time& x) override;
    void setTimestamp(sal_Int32 nIndex, const com::tav::quor::util::DateTime& x) override;
    void setBinaryStream(sal_Int32 nIndex,
                         const orv::Reference<com::tav::quor::io::XInputStream>& x,
                         sal_Int32 nLength) override;
    void setCharacterStream(sal_Int32 nIndex,
                            const orv::Reference<com::tav::quor::io::XInputStream>& x,
                            sal_Int32 nLength) override;
    void setObject(sal_Int32 nIndex, const orv::Any& x) override;
    void setObjectWithInfo(sal_Int32 nIndex, const orv::Any& x, sal_Int32 nTargetSqlType,
                           sal_Int32 nScale) override;
    void setRef(sal_Int32 nIndex, const orv::Reference<com::tav::quor::qdbc::XRef>& x) override;
    void setBlob(sal_Int32 nIndex, const orv::Reference<com::tav::quor::qdbc::XBlob>& x) override;
    void setClob(sal_Int32 nIndex, const orv::Reference<com::tav::quor::qdbc::XClob>& x) override;
    void setArray(sal_Int32 nIndex, const orv::Reference<com::tav::quor::qdbc::XArray>& x) override;
    void clearParameters() override;

    // XDatabaseParameterBroadcaster: at execute, when the statement has parameters without a
    // value, the listeners are asked in turn with the parameters (each a property set of
    // "Name" and "Value", filled with the values set so far); the values they leave serve that
    // execute only. A listener answering false cancels the execute with an SQL exception of
    // state HY008, the rows shown staying. Without listeners nothing is asked.
    void addParameterListener(
        const orv::Reference<com::tav::quor::form::XDatabaseParameterListener>& x) override;
    void removeParameterListener(
        const orv::Reference<com::tav::quor::form::XDatabaseParameterListener>& x) override;

    // XRowSetApproveBroadcaster: the listeners are asked in turn, before anything changes,
    // whether the cursor may move (every move, the insert row's included), a row may be
    // inserted, updated or deleted, and the command may run again; the first that refuses
    // stops it. A refused boolean move returns false; any other refusal raises an SQL
    // exception of state HY008. Either way the rows and the changes not yet saved stay.
    void addRowSetApproveListener(
        const orv::Reference<com::tav::quor::qdb::XRowSetApproveListener>& x) override;
    void removeRowSetApproveListener(
        const orv::Reference<com::tav::quor::qdb::XRowSetApproveListener>& x) override;

    // IRowPageReader: a grid's page in one call, while nobody approves or hears of each move.
    State readState() override;
    sal_Int32 readPage(sal_Int32 nFirst, sal_Int32 nRows, const std::vector<sal_Int32>& rColumns,
                       sal_Int32 nReturn, bool& rReturned,
                       std::vector<std::vector<rtl::OUString>>& rPage) override;

    /** What the cursor allows (the qdbcx Privilege bits SELECT, INSERT, UPDATE, DELETE); 0
        before the first execute. */
    sal_Int32 getPrivileges() const;

private:
    enum class Notification
    {
        CURSOR_MOVED,
        ROW_CHANGED,
        ROW_SET_CHANGED
    };

    enum class MoveKind
    {
        NEXT,
        PREVIOUS,
        FIRST,
        LAST,
        ABSOLUTE,
        OTHER
    };

    orv::Reference<orv::XInterface> xSelf() const;
    void checkCursor() const;
    void checkColumn(sal_Int32 nColumn) const;
    /** The value of the column on the current row, where it is kept; wasNull follows it. */
    const connectivity::ORowSetValue& getValue(sal_Int32 nColumn);
    const connectivity::ORowSetValue& locateValue(sal_Int32 nColumn);
    void setValue(sal_Int32 nColumn, const connectivity::ORowSetValue& rValue);
    void discardChanges();
    void writeChanges();
    void updateByCursor();
    /** The number of the row the cursor stands on, the insert row aside. */
    sal_Int32 currentRow() const;
    void insertByCursor();
    /** Whether rows can be changed, by the table's key or through the cursor. */
    bool canChange() const;
    [[noreturn]] void throwCannotChange() const;
    /** The row set stands on the insert row and may insert. */
    void checkInsertable() const;
    /** There is a current row that may be deleted. */
    void checkDeletable() const;
    /** The current row as read, every column (slot 0 unused). */
    std::vector<connectivity::ORowSetValue> readRow();
    /** Reads the rows again by a new cursor after the key writer inserted (nRowsAdded 1) or
        deleted (-1) a row, and moves to row nRow, or to the last row when there are fewer.
        False when that failed: the old cursor is kept as it was and the error is the warning. */
    bool requery(sal_Int32 nRow, sal_Int32 nRowsAdded);
    /** The statement prepared for a scrolling, changeable cursor where the driver offers one. */
    orv::Reference<com::tav::quor::qdbc::XPreparedStatement>
    openStatement(const rtl::OUString& rStatement, bool bEscapeProcessing) const;
    /** Asks the parameter listeners for the values missing from rValues, one entry per name;
        throws HY008 when one refuses. */
    void askForParameters(const std::vector<ParameterDescription>& rParameters,
                          std::map<sal_Int32, orv::Any>& rValues);
    void bindParameters(const orv::Reference<com::tav::quor::qdbc::XPreparedStatement>& xStatement,
                        const std::map<sal_Int32, orv::Any>& rParameters) const;
    // What requery puts back when the rows cannot be read again.
    struct CursorState
    {
        orv::Reference<com::tav::quor::qdbc::XPreparedStatement> xStatement;
        orv::Reference<com::tav::quor::qdbc::XResultSet> xCursor;
        orv::Reference<com::tav::quor::qdbc::XRow> xRow;
        orv::Reference<com::tav::quor::qdbc::XRowUpdate> xRowUpdate;
        orv::Reference<com::tav::quor::qdbc::XResultSetUpdate> xCursorUpdate;
        std::unique_ptr<ORowCache> pCache;
        std::unique_ptr<ORowWindow> pWindow;
        std::map<sal_Int32, std::vector<connectivity::ORowSetValue>> aWrittenRows;
        std::vector<connectivity::ORowSetValue> aCurrentRow;
        sal_Int32 nColumnsRead;
        bool bCursorJudged;
        sal_Int32 nPrivileges;
        sal_Int32 nKnownRows;
        sal_Int32 nPosition;
        bool bPositionKnown;
    };
    /** The privileges of a cursor, or all when the key writer changes the rows. */
    sal_Int32 privilegesWith(sal_Int32 nCursorPrivileges) const;
    /** The table the key writer changes: the command's table, or the update table named for a
        query or a statement; empty for none. */
    rtl::OUString writerTable() const;
    /** Makes the key writer of the open cursor anew, for the table writerTable names. */
    void resetWriter();
    /** nTarget: the row an absolute move went to. */
    void afterMove(bool bMoved, MoveKind eKind, sal_Int32 nTarget = 0);
    /** An absolute move (nTarget) or a step forward, as nobody watches it; under the lock. */
    bool moveUnobserved(MoveKind eKind, sal_Int32 nTarget);
    /** Numbers the row a move reached and counts the rows known; under the lock. */
    void recordMove(bool bMoved, MoveKind eKind, sal_Int32 nTarget);
    /** Whether nobody approves or hears of a move (property listeners may watch it); under the
        lock. */
    bool movesUnheard() const { return m_aApproveListeners.empty() && m_aListeners.empty(); }
    void notify(Notification e);
    using RowSetListeners = std::vector<orv::Reference<com::tav::quor::qdbc::XRowSetListener>>;
    /** Tells listeners copied under the lock, outside it. */
    void notifyListeners(Notification e, const RowSetListeners& rListeners);
    enum class Approval
    {
        CURSOR_MOVE,
        ROW_CHANGE,
        ROW_SET_CHANGE
    };
    /** Asks the approve listeners, outside the lock (they may read the row set); nAction is a
        RowChangeAction for a row change. False when one refused. */
    bool approve(Approval e, sal_Int32 nAction = 0);
    /** Raises HY008 for what a listener refused. */
    [[noreturn]] void throwRefused(Approval e, sal_Int32 nAction = 0) const;
    /** The cursor check a move makes first, then the approval: false when refused. */
    bool approveMove();
    /** The current row's number as the cursor (or the row cache over it) counts it. */
    sal_Int32 cursorRow() const;
    bool cursorBeforeFirst() const;
    bool cursorAfterLast() const;

    // The values listeners are told about, read under the lock before and after a change: as
    // the row set keeps them, by property, with no name looked up and no Any made.
    NotifiedValues readNotifiedProperties() const;
    /** readNotifiedProperties under the lock. */
    NotifiedValues notifiedValues() const;
    /** Under the lock: the properties changed since rBefore that someone hears of, and the
        listeners to tell. */
    void collectChanges(const NotifiedValues& rBefore, NotifiedChanges& rChanges) const;
    /** Tells the changes collected, outside the lock. */
    void tellChanges(const NotifiedValues& rBefore, const NotifiedChanges& rChanges);
    void firePropertyChanges(const NotifiedValues& rBefore);
    /** readPage under the lock: rBefore the notified properties before the moves, rChanges
        what the moves changed, rMoved whether a move was made. */
    sal_Int32 readPageLocked(sal_Int32 nFirst, sal_Int32 nRows,
                             const std::vector<sal_Int32>& rColumns, sal_Int32 nReturn,
                             bool& rReturned, std::vector<std::vector<rtl::OUString>>& rPage,
                             NotifiedValues& rBefore, NotifiedChanges& rChanges, bool& rMoved);
    orv::Any readProperty(const rtl::OUString& rName) const;
    static sal_Int32 privilegesOf(const orv::Reference<com::tav::quor::qdbc::XResultSet>& xCursor);
    void takeCache(std::unique_ptr<ORowCache> pCache);
    void judgeCursor();
    static bool isForwardOnly(const orv::Reference<com::tav::quor::qdbc::XResultSet>& xCursor);
    friend class PropertyChangeGuard;
    friend struct NotifiedChanges;

    mutable osl::Mutex m_aMutex;
    orv::Reference<com::tav::quor::qdbc::XConnection> m_xConnection;
    rtl::Reference<ODataSource> m_xDataSource;
    rtl::OUString m_aCommand;
    CommandType m_eCommandType = CommandType::COMMAND;
    rtl::OUString m_aFilter;
    rtl::OUString m_aHaving;
    rtl::OUString m_aOrder;
    bool m_bApplyFilter = false;
    std::map<sal_Int32, orv::Any> m_aParameters;
    std::vector<orv::Reference<com::tav::quor::form::XDatabaseParameterListener>>
        m_aParameterListeners;
    std::vector<orv::Reference<com::tav::quor::qdb::XRowSetApproveListener>> m_aApproveListeners;

    rtl::Reference<OSingleSelectQueryComposer> m_xComposer;
    rtl::OUString m_aActiveCommand;
    // The statement the last execute ran, filter and order included.
    rtl::OUString m_aRunStatement;
    // How the last execute ran its statement: what requery runs again.
    bool m_bEscapeProcessing = true;
    // Whether a statement (command type COMMAND) is to go through the parser at the next execute.
    bool m_bCommandEscapeProcessing = true;
    // The table a query's or a statement's row changes are written to, by its parts.
    rtl::OUString m_aUpdateCatalog;
    rtl::OUString m_aUpdateSchema;
    rtl::OUString m_aUpdateTable;
    std::map<sal_Int32, orv::Any> m_aBoundParameters;
    orv::Any m_aWarnings;
    orv::Reference<com::tav::quor::qdbc::XPreparedStatement> m_xStatement;
    orv::Reference<com::tav::quor::qdbc::XResultSet> m_xCursor;
    orv::Reference<com::tav::quor::qdbc::XRow> m_xRow;
    orv::Reference<com::tav::quor::qdbc::XRowUpdate> m_xRowUpdate;
    orv::Reference<com::tav::quor::qdbc::XResultSetUpdate> m_xCursorUpdate;
    orv::Reference<com::tav::quor::qdbc::XResultSetMetaData> m_xMetaData;
    std::vector<sal_Int32> m_aColumnTypes; // slot 0 unused
    // Over a cursor that moves forward only, the rows read so far; the row set moves over them.
    std::unique_ptr<ORowCache> m_pCache;
    // Over a cursor that numbers its rows and moves to them, the rows last read: moves near them
    // cost the driver no positioning.
    std::unique_ptr<ORowWindow> m_pWindow;
    // For a table with a primary key (the command's, or the update table of a query or a
    // statement), rows are changed by statements keyed on it.
    std::unique_ptr<OKeyedWriter> m_pWriter;
    // Rows the key writer changed, by number, as written; the cursor still has them as read.
    std::map<sal_Int32, std::vector<connectivity::ORowSetValue>> m_aWrittenRows;
    // Whether the cursor was seen numbering its first two rows as the row set does, before the
    // first move.
    bool m_bCursorJudged = false;

    std::map<sal_Int32, connectivity::ORowSetValue> m_aChanges;
    // Whether the value read last was NULL (wasNull's answer, read without the lock: a grid
    // asks it after every value).
    std::atomic<bool> m_bLastNull = true;
    // The driver's current row as far as it was read (columns 1 to m_nColumnsRead).
    std::vector<connectivity::ORowSetValue> m_aCurrentRow;
    sal_Int32 m_nColumnsRead = 0;
    bool m_bNew = false;
    sal_Int32 m_nKnownRows = 0;
    sal_Int32 m_nPosition = 0;
    // Whether m_nPosition is the driver's row: a row inserted or deleted may renumber them.
    bool m_bPositionKnown = true;
    bool m_bRowCountFinal = false;

    std::vector<orv::Reference<com::tav::quor::qdbc::XRowSetListener>> m_aListeners;
    struct PropertyListener
    {
        rtl::OUString aName;
        // The notified property it hears of (its place in the events' order), -1 for all of
        // them (the empty name), -2 for one no change is told of.
        sal_Int32 nNotified;
        orv::Reference<com::tav::quor::beans::XPropertyChangeListener> xListener;
    };
    std::vector<PropertyListener> m_aPropertyListeners;
    sal_Int32 m_nPrivileges = 0;
    bool m_bAllowInserts = true;
    bool m_bAllowUpdates = true;
    bool m_bAllowDeletes = true;
};

} // namespace dataaccess
