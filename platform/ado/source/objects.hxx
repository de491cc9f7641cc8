// The ODBC provider's connection, command and recordset objects.
#pragma once

#include "provider.hxx"

#include <mutex>
#include <optional>

namespace ado::provider
{

class Connection;
class Recordset;

// The rows of a schema rowset in OLE DB's columns, as OpenSchema gives them; a restriction that
// is not given restricts nothing.
HRESULT schemaRows(Connection& rConnection, SchemaEnum eSchema,
                   const std::vector<std::optional<std::string>>& rRestrictions,
                   std::vector<std::vector<CComVariant>>& rRows);

class Connection : public Object<_ADOConnection>
{
public:
    Connection();
    ~Connection() override;

    HRESULT get_ConnectionString(BSTR* pbstr) override;
    HRESULT put_ConnectionString(BSTR bstr) override;
    HRESULT get_Properties(ADOProperties** ppvObject) override;
    HRESULT get_CommandTimeout(LONG* plTimeout) override;
    HRESULT put_CommandTimeout(LONG lTimeout) override;
    HRESULT get_ConnectionTimeout(LONG* plTimeout) override;
    HRESULT put_ConnectionTimeout(LONG lTimeout) override;
    HRESULT get_Version(BSTR* pbstr) override;
    HRESULT Close() override;
    HRESULT Execute(BSTR CommandText, VARIANT* RecordsAffected, LONG Options,
                    _ADORecordset** ppiRset) override;
    HRESULT BeginTrans(LONG* TransactionLevel) override;
    HRESULT CommitTrans() override;
    HRESULT RollbackTrans() override;
    HRESULT Open(BSTR ConnectionString, BSTR UserID, BSTR Password, LONG Options) override;
    HRESULT get_Errors(ADOErrors** ppvObject) override;
    HRESULT get_DefaultDatabase(BSTR* pbstr) override;
    HRESULT put_DefaultDatabase(BSTR bstr) override;
    HRESULT get_IsolationLevel(IsolationLevelEnum* Level) override;
    HRESULT put_IsolationLevel(IsolationLevelEnum Level) override;
    HRESULT get_Mode(ConnectModeEnum* plMode) override;
    HRESULT put_Mode(ConnectModeEnum lMode) override;
    HRESULT get_Provider(BSTR* pbstr) override;
    HRESULT get_State(LONG* plObjState) override;
    HRESULT OpenSchema(SchemaEnum Schema, VARIANT Restrictions, VARIANT SchemaID,
                       _ADORecordset** pprset) override;

    bool isOpen() const { return m_hDbc != SQL_NULL_HDBC; }
    SQLHDBC dbc() const { return m_hDbc; }
    Errors& errors() { return *m_pErrors; }
    Properties& properties() { return *m_pProperties; }
    LONG commandTimeout() const { return m_nCommandTimeout; }
    // The DBMS's identifier quote, or empty.
    const std::string& quote() const { return m_aQuote; }
    HRESULT closedError();
    // Recordsets still reading rows from a statement of this connection; their statements are
    // freed before the connection goes.
    void addReader(Recordset* p) { m_aReaders.push_back(p); }
    void removeReader(Recordset* p);

private:
    void readProviderProperties();
    void readSqlProperties();
    HRESULT endTransaction(SQLSMALLINT nHow);

    CComPtr<Errors> m_pErrors;
    CComPtr<Properties> m_pProperties;
    std::u16string m_aConnectionString;
    SQLHENV m_hEnv = SQL_NULL_HENV;
    SQLHDBC m_hDbc = SQL_NULL_HDBC;
    bool m_bBound = false; // holds the driver manager
    LONG m_nCommandTimeout = 30;
    LONG m_nConnectionTimeout = 15;
    LONG m_nTransactionLevel = 0;
    ConnectModeEnum m_eMode = adModeUnknown;
    std::string m_aQuote;
    std::vector<Recordset*> m_aReaders;
};

class Field : public Object<ADOField>
{
public:
    Field(Recordset* pOwner, std::size_t nColumn);
    ~Field() override;

    HRESULT get_Properties(ADOProperties** ppvObject) override;
    HRESULT get_ActualSize(LONG* pl) override;
    HRESULT get_Attributes(LONG* pl) override;
    HRESULT get_DefinedSize(LONG* pl) override;
    HRESULT get_Name(BSTR* pbstr) override;
    HRESULT get_Type(DataTypeEnum* pDataType) override;
    HRESULT get_Value(VARIANT* pvar) override;
    HRESULT put_Value(VARIANT Val) override;
    HRESULT get_Precision(BYTE* pbPrecision) override;
    HRESULT get_NumericScale(BYTE* pbNumericScale) override;
    HRESULT get_OriginalValue(VARIANT* pvar) override;
    HRESULT GetChunk(LONG Length, VARIANT* pvar) override;
    HRESULT AppendChunk(VARIANT Data) override;

private:
    Recordset* m_pOwner;
    std::size_t m_nColumn;
};

class Fields : public Object<ADOFields>
{
public:
    explicit Fields(Recordset* pOwner);
    ~Fields() override;
    HRESULT get_Count(LONG* c) override;
    HRESULT get_Item(VARIANT Index, ADOField** ppvObject) override;
    HRESULT Refresh() override { return S_OK; }

private:
    Recordset* m_pOwner;
};

// A client-side cursor: a read-only one fetches its rows in blocks of CacheSize as the cursor
// reaches them and keeps them; an updatable one reads every row when it opens. Changes go to
// the base table as UPDATE, INSERT and DELETE statements that find the row by its key.
class Recordset : public Object<_ADORecordset>
{
public:
    Recordset();
    ~Recordset() override;

    HRESULT get_Properties(ADOProperties** ppvObject) override;
    HRESULT get_AbsolutePosition(LONG* pl) override;
    HRESULT put_AbsolutePosition(LONG Position) override;
    HRESULT putref_ActiveConnection(IDispatch* pconn) override;
    HRESULT get_BOF(VARIANT_BOOL* pb) override;
    HRESULT get_Bookmark(VARIANT* pvBookmark) override;
    HRESULT put_Bookmark(VARIANT vBookmark) override;
    HRESULT get_CacheSize(LONG* pl) override;
    HRESULT put_CacheSize(LONG CacheSize) override;
    HRESULT get_CursorType(CursorTypeEnum* plCursorType) override;
    HRESULT put_CursorType(CursorTypeEnum lCursorType) override;
    HRESULT get_EOF(VARIANT_BOOL* pb) override;
    HRESULT get_Fields(ADOFields** ppvObject) override;
    HRESULT get_LockType(LockTypeEnum* plLockType) override;
    HRESULT put_LockType(LockTypeEnum lLockType) override;
    HRESULT get_MaxRecords(LONG* plMaxRecords) override;
    HRESULT put_MaxRecords(LONG lMaxRecords) override;
    HRESULT get_RecordCount(LONG* pl) override;
    HRESULT AddNew(VARIANT FieldList, VARIANT Values) override;
    HRESULT CancelUpdate() override;
    HRESULT Close() override;
    HRESULT Delete(AffectEnum AffectRecords) override;
    HRESULT get_EditMode(EditModeEnum* pl) override;
    HRESULT Move(LONG NumRecords, VARIANT Start) override;
    HRESULT MoveNext() override;
    HRESULT MovePrevious() override;
    HRESULT MoveFirst() override;
    HRESULT MoveLast() override;
    HRESULT Open(VARIANT Source, VARIANT ActiveConnection, CursorTypeEnum CursorType,
                 LockTypeEnum LockType, LONG Options) override;
    HRESULT Requery(LONG Options) override;
    HRESULT Resync(AffectEnum AffectRecords, ResyncEnum ResyncValues) override;
    HRESULT Update(VARIANT Fields, VARIANT Values) override;
    HRESULT get_State(LONG* plObjState) override;
    HRESULT Cancel() override { return S_OK; }
    HRESULT NextRecordset(VARIANT* RecordsAffected, _ADORecordset** ppiRs) override;

    // Fills the recordset from an executed statement (none: a recordset without rows).
    HRESULT load(Connection* pConnection, SQLHSTMT h, const std::u16string& rSource);
    // As load, and reads every further result of the statement for NextRecordset.
    HRESULT loadResults(Connection* pConnection, SQLHSTMT h, const std::u16string& rSource);
    // Takes an executed statement over: its first block of rows now, the others as the cursor
    // reaches them (every row now for an updatable recordset), later results once the rows end.
    HRESULT page(Connection* pConnection, std::unique_ptr<Statement> pStatement,
                 std::unique_ptr<BoundParameters> pBound, const std::u16string& rSource);
    // Frees the statement rows were read from (its connection closes).
    void stopReading();
    // A recordset of given columns and rows (the schema rowsets).
    void assign(std::vector<ColumnInfo> aColumns, std::vector<std::vector<CComVariant>> aRows);

    bool isOpen() const { return m_bOpen; }
    const std::vector<ColumnInfo>& columns() const { return m_aColumns; }
    // The value a field shows: the edit buffer's while editing, the row's otherwise.
    HRESULT value(std::size_t nColumn, VARIANT* pOut, bool bOriginal);
    HRESULT setValue(std::size_t nColumn, const VARIANT& rValue);
    // The next piece of a column's value on the current row (see ADOField::GetChunk).
    HRESULT chunk(std::size_t nColumn, LONG nLength, VARIANT* pOut);
    HRESULT appendChunk(std::size_t nColumn, const VARIANT& rData);
    Errors& errors();

private:
    bool onRow() const { return m_nPos >= 0 && m_nPos < LONG(m_aRows.size()); }
    // Fetches blocks of rows until nCount are there or the rows end.
    HRESULT fetchUpTo(LONG nCount);
    HRESULT readLaterResults(SQLHSTMT h);
    HRESULT checkOpen();
    HRESULT moveTo(LONG nPos);
    HRESULT writeEdit();
    HRESULT runOnRow(Statement& rStatement, const std::string& rSql,
                     const std::vector<const VARIANT*>& rValues,
                     const std::vector<std::size_t>& rColumns);
    HRESULT runChange(const std::string& rSql, const std::vector<const VARIANT*>& rValues,
                      const std::vector<std::size_t>& rColumns);
    std::string baseTable() const;
    std::vector<std::size_t> keyColumns();
    std::string where(const std::vector<std::size_t>& rKeys, std::vector<const VARIANT*>& rValues,
                      std::vector<std::size_t>& rColumns);
    std::string quoted(const std::u16string& rName) const;

    CComPtr<Connection> m_pConnection;
    CComPtr<Errors> m_pOwnErrors;
    std::vector<ColumnInfo> m_aColumns;
    std::vector<std::vector<CComVariant>> m_aRows;
    std::u16string m_aSource;
    LONG m_nPos = -1;
    bool m_bOpen = false;
    CursorTypeEnum m_eCursorType = adOpenForwardOnly;
    LockTypeEnum m_eLockType = adLockReadOnly;
    LONG m_nMaxRecords = 0;
    LONG m_nCacheSize = 1;
    EditModeEnum m_eEditMode = adEditNone;
    std::vector<CComVariant> m_aEdit;
    std::vector<bool> m_aChanged;
    std::vector<std::size_t> m_aKeys;
    bool m_bKeysKnown = false;
    // Where GetChunk goes on, per column, on the row m_nChunkRow.
    std::vector<std::size_t> m_aChunkOffsets;
    LONG m_nChunkRow = -1;
    // The results of the statement after this one: a recordset each, with its count.
    struct PendingResult
    {
        CComPtr<Recordset> pRecordset;
        LONG nAffected = -1;
    };
    std::vector<PendingResult> m_aPending;
    // The statement rows are still fetched from, and the parameters it was run with.
    std::unique_ptr<Statement> m_pReading;
    std::unique_ptr<BoundParameters> m_pReadingBound;
};

class Parameter : public Object<_ADOParameter>
{
public:
    Parameter() { VariantInit(&m_aValue); }
    HRESULT get_Name(BSTR* pbstr) override;
    HRESULT put_Name(BSTR bstr) override;
    HRESULT get_Value(VARIANT* pvar) override;
    HRESULT put_Value(VARIANT val) override;
    HRESULT get_Type(DataTypeEnum* psDataType) override;
    HRESULT put_Type(DataTypeEnum sDataType) override;
    HRESULT get_Direction(ParameterDirectionEnum* plParmDirection) override;
    HRESULT put_Direction(ParameterDirectionEnum lParmDirection) override;
    HRESULT get_Precision(BYTE* pbPrecision) override;
    HRESULT put_Precision(BYTE bPrecision) override;
    HRESULT get_NumericScale(BYTE* pbScale) override;
    HRESULT put_NumericScale(BYTE bScale) override;
    HRESULT get_Size(LONG* pl) override;
    HRESULT put_Size(LONG l) override;
    HRESULT get_Attributes(LONG* pl) override;
    HRESULT put_Attributes(LONG l) override;
    HRESULT AppendChunk(VARIANT Val) override;

    std::u16string m_aName;
    LONG m_nAttributes = 0;
    bool m_bAppending = false; // the next AppendChunk appends
    CComVariant m_aValue;
    DataTypeEnum m_eType = adEmpty;
    ParameterDirectionEnum m_eDirection = adParamInput;
    BYTE m_nPrecision = 0;
    BYTE m_nScale = 0;
    LONG m_nSize = 0;
};

class Command;

class Parameters : public Object<ADOParameters>
{
public:
    explicit Parameters(Command* pOwner) : m_pOwner(pOwner) {}
    HRESULT get_Count(LONG* c) override;
    HRESULT get_Item(VARIANT Index, _ADOParameter** ppvObject) override;
    HRESULT Refresh() override;
    HRESULT Append(IDispatch* Object) override;
    HRESULT Delete(VARIANT Index) override;

    std::vector<CComPtr<Parameter>> m_aItems;

private:
    Command* m_pOwner;
};

class Command : public Object<_ADOCommand>
{
public:
    Command();
    ~Command() override;
    HRESULT get_Properties(ADOProperties** ppvObject) override;
    HRESULT get_ActiveConnection(_ADOConnection** ppvObject) override;
    HRESULT putref_ActiveConnection(_ADOConnection* pCon) override;
    HRESULT get_CommandText(BSTR* pbstr) override;
    HRESULT put_CommandText(BSTR bstr) override;
    HRESULT get_CommandTimeout(LONG* pl) override;
    HRESULT put_CommandTimeout(LONG Timeout) override;
    HRESULT get_Prepared(VARIANT_BOOL* pfPrepared) override;
    HRESULT put_Prepared(VARIANT_BOOL fPrepared) override;
    HRESULT Execute(VARIANT* RecordsAffected, VARIANT* Parameters, LONG Options,
                    _ADORecordset** ppiRs) override;
    HRESULT CreateParameter(BSTR Name, DataTypeEnum Type, ParameterDirectionEnum Direction,
                            LONG Size, VARIANT Value, _ADOParameter** ppiprm) override;
    HRESULT get_Parameters(ADOParameters** ppvObject) override;
    HRESULT put_CommandType(CommandTypeEnum lCmdType) override;
    HRESULT get_CommandType(CommandTypeEnum* plCmdType) override;
    HRESULT get_Name(BSTR* pbstrName) override;
    HRESULT put_Name(BSTR bstrName) override;
    HRESULT Cancel() override;

    // Runs the command on a statement handle the caller owns.
    HRESULT run(Statement& rStatement, BoundParameters& rBound, SQLLEN* pAffected);
    Connection* connection() const { return m_pConnection.p(); }
    // The parameters the driver describes for the text (a fresh list).
    HRESULT describeParameters();
    // After a run: the values of the output parameters, once every result has been passed.
    HRESULT collectOutputs(Statement& rStatement, BoundParameters& rBound);
    bool hasOutputs() const;

private:
    CComPtr<Connection> m_pConnection;
    CComPtr<Parameters> m_pParameters;
    std::u16string m_aText;
    std::u16string m_aName;
    CommandTypeEnum m_eType = adCmdText;
    LONG m_nTimeout = 30;
    bool m_bPrepared = false;
    // The handle the command is executing on, for Cancel from another thread.
    std::mutex m_aRunningMutex;
    SQLHSTMT m_hRunning = SQL_NULL_HSTMT;
};

} // namespace ado::provider
