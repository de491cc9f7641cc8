// The ADO and ADOX object model (connection, command, recordset, fields, parameters, properties,
// errors, schema rowsets, catalog, tables, columns, indexes, keys, users, groups) as COM
// interfaces with the names and enumeration values of ADO's type library. The provider behind
// them is this library's own, over the system's ODBC driver manager (see README.md).
#pragma once

#include <comlayer/oledb.hxx>

// Enumerations, with ADO's values.
enum BookmarkEnum
{
    // These stand in for a bookmark as the Start of a recordset's Move: NumRecords is then counted
    // from the current, first or last row.
    adBookmarkCurrent = 0,
    adBookmarkFirst = 1,
    adBookmarkLast = 2
};

// get_State hands this out through a plain LONG pointer, so callers receive a LONG and compare it
// with these values.
enum ObjectStateEnum : LONG
{
    adStateClosed = 0,
    adStateOpen = 1
};
// The fixed underlying type matters: get_CursorType writes through a pointer to this enum, so its
// size has to match the LONG callers expect. It also has to be signed for the -1.
enum CursorTypeEnum : LONG
{
    adOpenUnspecified = -1,
    adOpenForwardOnly = 0,
    adOpenKeyset = 1,
    adOpenDynamic = 2,
    adOpenStatic = 3
};
// Numbering starts at 1, so unlike the cursor types, where 0 is forward-only, a zeroed variable
// holds no valid lock type.
enum LockTypeEnum : LONG
{
    adLockUnspecified = -1,
    adLockReadOnly = 1,
    adLockPessimistic = 2,
    adLockOptimistic = 3,
    adLockBatchOptimistic = 4
};
// Apart from -1 these are single bits, because the Options argument of Execute and Open is a LONG
// that can carry other flags beside the command type. Test for -1 by equality first, as it has
// every bit set.
enum CommandTypeEnum : LONG
{
    adCmdUnspecified = -1,
    adCmdText = 1,
    adCmdTable = 2,
    adCmdStoredProc = 4,
    adCmdUnknown = 8
};
enum ConnectModeEnum : LONG
{
    adModeUnknown = 0,
    adModeRead = 1,
    adModeWrite = 2,
    // The union of the two bits above, 1 | 2. To learn whether writing was asked for, test the
    // adModeWrite bit; comparing with adModeWrite misses this value.
    adModeReadWrite = 3
};
// The values grow with strictness, from 256 for uncommitted reads to 1048576 for serializable. A
// connection has one level at a time, so they are not meant to be combined.
enum IsolationLevelEnum : LONG
{
    adXactUnspecified = -1,
    adXactReadUncommitted = 256,
    adXactReadCommitted = 4096,
    adXactRepeatableRead = 65536,
    adXactSerializable = 1048576
};
// Tells what a pending Update or CancelUpdate would act on. The value 3 is not used, as the states
// are separate bits.
enum EditModeEnum : LONG
{
    adEditNone = 0,
    adEditInProgress = 1,
    adEditAdd = 2,
    adEditDelete = 4
};
enum ParameterDirectionEnum : LONG
{
    adParamUnknown = 0,
    adParamInput = 1,
    adParamOutput = 2,
    // Input and output together, 1 | 2. A test of the adParamOutput bit finds both 2 and 3 but not
    // the return value, which is 4 and needs its own check.
    adParamInputOutput = 3,
    adParamReturnValue = 4
};
// A bit mask, which is why get_Attributes and put_Attributes take a LONG: a nullable long
// parameter is 0x40 | 0x80 = 0xC0, a value with no enumerator.
enum ParameterAttributesEnum : LONG
{
    adParamSigned = 0x10,
    adParamNullable = 0x40,
    adParamLong = 0x80
};
// Delete and Resync take this, and the current row is the one scope that can be named here.
enum AffectEnum : LONG
{
    adAffectCurrent = 1
};
enum ResyncEnum : LONG
{
    // Renews what the data source is known to hold and leaves pending edits in place, whereas
    // adResyncAllValues also overwrites the visible values and so drops those edits.
    adResyncUnderlyingValues = 1,
    adResyncAllValues = 2
};
// A bit mask read with get_Attributes. A fixed-size, updatable column that accepts nulls has at
// least 0x4 | 0x10 | 0x20 = 0x34.
enum FieldAttributeEnum : LONG
{
    adFldMayDefer = 0x2,
    adFldUpdatable = 0x4,
    adFldUnknownUpdatable = 0x8,
    adFldFixed = 0x10,
    // Nulls may be written to the field; adFldMayBeNull is the reading side, that a null may come
    // back from it.
    adFldIsNullable = 0x20,
    adFldMayBeNull = 0x40,
    adFldLong = 0x80,
    adFldRowID = 0x100,
    adFldKeyColumn = 0x8000
};
// The low codes match the VARIANT type tags, so adInteger is VT_I4 (3) and adBSTR is VT_BSTR (8).
// That does not hold for the whole list: the codes from 200 up are ADO's own, and a value of such
// a column arrives under another tag.
enum DataTypeEnum : LONG
{
    adEmpty = 0,
    adSmallInt = 2,
    adInteger = 3,
    adSingle = 4,
    adDouble = 5,
    // A 64-bit integer counting ten-thousandths: 1.5 is held as 15000.
    adCurrency = 6,
    adDate = 7,
    adBSTR = 8,
    adIDispatch = 9,
    adError = 10,
    // True is -1 (VARIANT_TRUE), not 1, so compare with VARIANT_FALSE when testing.
    adBoolean = 11,
    adVariant = 12,
    adIUnknown = 13,
    adDecimal = 14,
    adTinyInt = 16,
    adUnsignedTinyInt = 17,
    adUnsignedSmallInt = 18,
    adUnsignedInt = 19,
    adBigInt = 20,
    adUnsignedBigInt = 21,
    adFileTime = 64,
    adGUID = 72,
    adBinary = 128,
    adChar = 129,
    adWChar = 130,
    adNumeric = 131,
    adUserDefined = 132,
    adDBDate = 133,
    adDBTime = 134,
    adDBTimeStamp = 135,
    adChapter = 136,
    adPropVariant = 138,
    adVarNumeric = 139,
    // The variable-length codes come in pairs, the long kind one above the bounded kind: 200 and
    // 201 for char text, 202 and 203 for wide text, 204 and 205 for bytes.
    adVarChar = 200,
    adLongVarChar = 201,
    adVarWChar = 202,
    adLongVarWChar = 203,
    adVarBinary = 204,
    adLongVarBinary = 205
};
// Chooses the rowset OpenSchema returns and with it the meaning and order of the Restrictions
// elements. The values have gaps and are not listed in ascending order, so they cannot serve as
// array indexes.
enum SchemaEnum : LONG
{
    adSchemaCatalogs = 1,
    adSchemaColumnPrivileges = 3,
    adSchemaColumns = 4,
    adSchemaIndexes = 12,
    adSchemaProcedures = 16,
    adSchemaSchemata = 17,
    adSchemaTablePrivileges = 19,
    adSchemaTables = 20,
    adSchemaProviderTypes = 22,
    adSchemaProcedureParameters = 26,
    adSchemaDBInfoKeywords = 30,
    adSchemaDBInfoLiterals = 31,
    adSchemaForeignKeys = 27,
    adSchemaPrimaryKeys = 28
};
// Bare error numbers, not HRESULTs. A returned HRESULT has to be compared with adoError of the
// value, never with the enumerator itself.
enum ErrorValueEnum : LONG
{
    adErrProviderFailed = 0xBB8,
    adErrItemNotFound = 0xCC1,
    adErrObjectClosed = 0xE78,
    adErrObjectOpen = 0xE79,
    adErrNoCurrentRecord = 0xBCD,
    adErrFeatureNotAvailable = 0xCB3,
    adErrInvalidArgument = 0xBB9
};
// ADO's failures reach the caller as the HRESULT of its error number.
constexpr HRESULT adoError(ErrorValueEnum e)
{
    // The enumerators fit in the low 16 bits (the largest is 0xE79), so the OR cannot disturb the
    // upper half. adErrItemNotFound, 0xCC1, becomes 0x800A0CC1, whose top bit marks it as a
    // failure.
    return hresultOf(0x800A0000u | static_cast<std::uint32_t>(e));
}
// ADOX.
enum KeyTypeEnum : LONG
{
    // The kind decides which other parts of a key count: the related table and the rules have
    // meaning for a foreign key.
    adKeyPrimary = 1,
    adKeyForeign = 2,
    adKeyUnique = 3
};
// Serves both the delete rule and the update rule of a key. Zero means no action, so a zeroed
// value asks for nothing to be passed on to the referring rows.
enum RuleEnum : LONG
{
    adRINone = 0,
    adRICascade = 1,
    adRISetNull = 2,
    adRISetDefault = 3
};
// Bits, although get_Attributes and put_Attributes use the enum type and not LONG. A fixed,
// nullable column is 1 | 2 = 3, which needs a cast; the fixed underlying type makes 3 a valid
// value of the enum without an enumerator.
enum ColumnAttributesEnum : LONG
{
    adColFixed = 1,
    adColNullable = 2
};
// Belongs to a column of an index; it says nothing about the order of rows in a table.
enum SortOrderEnum : LONG
{
    adSortAscending = 1,
    adSortDescending = 2
};
// A mask, so rights are combined with OR and cast back to the enum. Insert with delete is 0x8000 |
// 0x10000 = 0x18000.
enum RightsEnum : LONG
{
    adRightNone = 0,
    adRightDrop = 0x100,
    adRightReadDesign = 0x400,
    adRightWriteDesign = 0x800,
    adRightWithGrant = 0x1000,
    adRightReference = 0x2000,
    adRightCreate = 0x4000,
    adRightInsert = 0x8000,
    adRightDelete = 0x10000,
    adRightUpdate = 0x40000000,
    // The cast is needed because 0x80000000 does not fit a signed 32-bit LONG. The value is
    // negative, so test this right with & and != 0; a test for > 0 would fail.
    adRightRead = static_cast<LONG>(0x80000000u)
};
// Says what kind of object the Name in GetPermissions and SetPermissions refers to. These are
// plain numbers and cannot be combined like the rights.
enum ObjectTypeEnum : LONG
{
    adPermObjTable = 1,
    adPermObjColumn = 2,
    adPermObjDatabase = 3,
    adPermObjProcedure = 4,
    adPermObjView = 5
};
// How SetPermissions applies its rights to those already held. For someone who can read, granting
// insert leaves both rights, while setting insert leaves insert alone.
enum ActionEnum : LONG
{
    adAccessGrant = 1,
    adAccessSet = 2,
    adAccessDeny = 3,
    adAccessRevoke = 4
};
enum InheritTypeEnum : LONG
{
    adInheritNone = 0
};

// Needed ahead of its definition because the Execute methods of connection and command, and
// OpenSchema, return recordsets by pointer.
struct _ADORecordset;
struct ADOFields;
struct ADOProperties;

// As in the other interfaces here, a method returns an HRESULT and delivers its result through the
// pointer, so the result is valid only if the call succeeded. A BSTR received this way belongs to
// the caller, who frees it with SysFreeString. The order of the virtual functions is the binary
// layout: one inserted in the middle shifts those after it for callers already built.
struct ADOError : IDispatch
{
    virtual HRESULT get_Number(LONG* pl) = 0;
    virtual HRESULT get_Description(BSTR* pbstr) = 0;
    virtual HRESULT get_SQLState(BSTR* pbstr) = 0;
    // The data source's own error code, which differs between databases; get_SQLState is the
    // portable one to branch on.
    virtual HRESULT get_NativeError(LONG* pl) = 0;
    virtual HRESULT get_Source(BSTR* pbstr) = 0;

protected:
    // Protected and not virtual, so a client cannot delete an object through the interface. Its
    // life ends through Release, and the implementing class has to take care of its own
    // destruction. The other interfaces repeat this pattern.
    ~ADOError() = default;
};

struct ADOErrors : IDispatch
{
    virtual HRESULT get_Count(LONG* c) = 0;
    // Index is a number from 0 to Count - 1. The object comes back with a reference the caller
    // must release.
    virtual HRESULT get_Item(VARIANT Index, ADOError** ppvObject) = 0;
    // Clearing before an operation lets the caller tell its errors from those left by an earlier
    // one.
    virtual HRESULT Clear() = 0;
    virtual HRESULT Refresh() = 0;

protected:
    ~ADOErrors() = default;
};

// A named setting held as a VARIANT; get_Type tells which type of value it has.
struct ADOProperty : IDispatch
{
    virtual HRESULT get_Value(VARIANT* pval) = 0;
    virtual HRESULT put_Value(VARIANT val) = 0;
    virtual HRESULT get_Name(BSTR* pbstr) = 0;
    virtual HRESULT get_Type(DataTypeEnum* ptype) = 0;
    virtual HRESULT get_Attributes(LONG* plAttributes) = 0;

protected:
    ~ADOProperty() = default;
};

struct ADOProperties : IDispatch
{
    virtual HRESULT get_Count(LONG* c) = 0;
    // Index is a position counted from 0 or, as a string, the property's name. There is no Append:
    // callers can change values but not add properties through this interface.
    virtual HRESULT get_Item(VARIANT Index, ADOProperty** ppvObject) = 0;
    virtual HRESULT Refresh() = 0;

protected:
    ~ADOProperties() = default;
};

// Bound to the column, not to one row: after the recordset moves, the same object gives the new
// row's value, while name, type and defined size stay the same.
struct ADOField : IDispatch
{
    virtual HRESULT get_Properties(ADOProperties** ppvObject) = 0;
    // The length of the current value, where get_DefinedSize gives the column's limit: "abc" in a
    // column of 50 characters has 3 and 50.
    virtual HRESULT get_ActualSize(LONG* pl) = 0;
    virtual HRESULT get_Attributes(LONG* pl) = 0;
    virtual HRESULT get_DefinedSize(LONG* pl) = 0;
    virtual HRESULT get_Name(BSTR* pbstr) = 0;
    virtual HRESULT get_Type(DataTypeEnum* pDataType) = 0;
    virtual HRESULT get_Value(VARIANT* pvar) = 0;
    // Changes the recordset's pending edit; the data source sees it with the recordset's Update,
    // and CancelUpdate drops it.
    virtual HRESULT put_Value(VARIANT Val) = 0;
    virtual HRESULT get_Precision(BYTE* pbPrecision) = 0;
    // Digits after the decimal point, counted within the precision: 123.45 has precision 5 and
    // scale 2.
    virtual HRESULT get_NumericScale(BYTE* pbNumericScale) = 0;
    // The value from before the pending edit, so it can differ from get_Value until the edit is
    // stored or cancelled.
    virtual HRESULT get_OriginalValue(VARIANT* pvar) = 0;
    // The next Length bytes (binary) or characters (text) of the current row's value, read on
    // from where the last call on this row ended; VT_NULL when nothing is left.
    virtual HRESULT GetChunk(LONG Length, VARIANT* pvar) = 0;
    // Appends to the edited value (the first call after the row changed replaces it).
    virtual HRESULT AppendChunk(VARIANT Data) = 0;

protected:
    ~ADOField() = default;
};

struct ADOFields : IDispatch
{
    virtual HRESULT get_Count(LONG* c) = 0;
    virtual HRESULT get_Item(VARIANT Index, ADOField** ppvObject) = 0;
    virtual HRESULT Refresh() = 0;

protected:
    ~ADOFields() = default;
};

// One argument of a command. The type, direction and size describe how it is bound, and the value
// can be changed between executions without describing it again.
struct _ADOParameter : IDispatch
{
    virtual HRESULT get_Name(BSTR* pbstr) = 0;
    virtual HRESULT put_Name(BSTR bstr) = 0;
    virtual HRESULT get_Value(VARIANT* pvar) = 0;
    virtual HRESULT put_Value(VARIANT val) = 0;
    virtual HRESULT get_Type(DataTypeEnum* psDataType) = 0;
    virtual HRESULT put_Type(DataTypeEnum sDataType) = 0;
    virtual HRESULT get_Direction(ParameterDirectionEnum* plParmDirection) = 0;
    virtual HRESULT put_Direction(ParameterDirectionEnum lParmDirection) = 0;
    virtual HRESULT get_Precision(BYTE* pbPrecision) = 0;
    virtual HRESULT put_Precision(BYTE bPrecision) = 0;
    virtual HRESULT get_NumericScale(BYTE* pbScale) = 0;
    virtual HRESULT put_NumericScale(BYTE bScale) = 0;
    virtual HRESULT get_Size(LONG* pl) = 0;
    // A variable-length type needs its maximum size set before it is used; for an output parameter
    // there is no value from which a length could be taken.
    virtual HRESULT put_Size(LONG l) = 0;
    // ParameterAttributesEnum bits; adParamLong for long data.
    virtual HRESULT get_Attributes(LONG* plParmAttribs) = 0;
    virtual HRESULT put_Attributes(LONG lParmAttribs) = 0;
    // Appends to the value (the first call after put_Value or an Execute replaces it).
    virtual HRESULT AppendChunk(VARIANT Val) = 0;

protected:
    ~_ADOParameter() = default;
};

// With the ODBC "?" markers the order in the collection is what ties a parameter to its place in
// the text: the second one appended fills the second marker.
struct ADOParameters : IDispatch
{
    virtual HRESULT get_Count(LONG* c) = 0;
    virtual HRESULT get_Item(VARIANT Index, _ADOParameter** ppvObject) = 0;
    virtual HRESULT Refresh() = 0;
    // Takes the plain IDispatch of a parameter, so a pointer to _ADOParameter can be passed
    // without a query for another interface.
    virtual HRESULT Append(IDispatch* Object) = 0;
    virtual HRESULT Delete(VARIANT Index) = 0;

protected:
    ~ADOParameters() = default;
};

// Extends ADOConnection from the OLE DB header and not IDispatch directly, so the methods of that
// base come first in the layout.
struct _ADOConnection : ADOConnection
{
    virtual HRESULT get_Properties(ADOProperties** ppvObject) = 0;
    virtual HRESULT get_CommandTimeout(LONG* plTimeout) = 0;
    virtual HRESULT put_CommandTimeout(LONG lTimeout) = 0;
    virtual HRESULT get_ConnectionTimeout(LONG* plTimeout) = 0;
    // Bounds the wait in Open and so has to be set before it, whereas the command timeout applies
    // to statements run afterwards.
    virtual HRESULT put_ConnectionTimeout(LONG lTimeout) = 0;
    virtual HRESULT get_Version(BSTR* pbstr) = 0;
    virtual HRESULT Close() = 0;
    // Runs the text; a recordset when it gives rows (none otherwise).
    virtual HRESULT Execute(BSTR CommandText, VARIANT* RecordsAffected, LONG Options,
                            _ADORecordset** ppiRset) = 0;
    // TransactionLevel receives the nesting depth, 1 for an outermost transaction. Each successful
    // call needs one CommitTrans or RollbackTrans to match it.
    virtual HRESULT BeginTrans(LONG* TransactionLevel) = 0;
    virtual HRESULT CommitTrans() = 0;
    virtual HRESULT RollbackTrans() = 0;
    virtual HRESULT Open(BSTR ConnectionString, BSTR UserID, BSTR Password, LONG Options) = 0;
    virtual HRESULT get_Errors(ADOErrors** ppvObject) = 0;
    virtual HRESULT get_DefaultDatabase(BSTR* pbstr) = 0;
    virtual HRESULT put_DefaultDatabase(BSTR bstr) = 0;
    virtual HRESULT get_IsolationLevel(IsolationLevelEnum* Level) = 0;
    // Choose the level before BeginTrans; a transaction already running is not the place to change
    // it.
    virtual HRESULT put_IsolationLevel(IsolationLevelEnum Level) = 0;
    virtual HRESULT get_Mode(ConnectModeEnum* plMode) = 0;
    // Has to be set while the connection is closed, since the access mode is used in opening it.
    virtual HRESULT put_Mode(ConnectModeEnum lMode) = 0;
    virtual HRESULT get_Provider(BSTR* pbstr) = 0;
    virtual HRESULT get_State(LONG* plObjState) = 0;
    // A schema rowset; Restrictions is empty or a VARIANT array of the rowset's restriction
    // columns in order (empty elements restrict nothing).
    virtual HRESULT OpenSchema(SchemaEnum Schema, VARIANT Restrictions, VARIANT SchemaID,
                               _ADORecordset** pprset) = 0;

protected:
    ~_ADOConnection() = default;
};

// The usual order is to give the connection, then text and type, then append the parameters, and
// then call Execute, which can be repeated with new parameter values.
struct _ADOCommand : IDispatch
{
    virtual HRESULT get_Properties(ADOProperties** ppvObject) = 0;
    virtual HRESULT get_ActiveConnection(_ADOConnection** ppvObject) = 0;
    // The putref form takes the connection object itself, so the command works on that same
    // session and inside its transactions.
    virtual HRESULT putref_ActiveConnection(_ADOConnection* pCon) = 0;
    virtual HRESULT get_CommandText(BSTR* pbstr) = 0;
    virtual HRESULT put_CommandText(BSTR bstr) = 0;
    virtual HRESULT get_CommandTimeout(LONG* pl) = 0;
    virtual HRESULT put_CommandTimeout(LONG Timeout) = 0;
    virtual HRESULT get_Prepared(VARIANT_BOOL* pfPrepared) = 0;
    // VARIANT_BOOL is a 16-bit type whose true is -1. Pass VARIANT_TRUE and not 1. Preparing pays
    // off when the command is executed more than once.
    virtual HRESULT put_Prepared(VARIANT_BOOL fPrepared) = 0;
    virtual HRESULT Execute(VARIANT* RecordsAffected, VARIANT* Parameters, LONG Options,
                            _ADORecordset** ppiRs) = 0;
    // Only makes the object; it plays no part in the command until it is appended to the
    // collection from get_Parameters.
    virtual HRESULT CreateParameter(BSTR Name, DataTypeEnum Type, ParameterDirectionEnum Direction,
                                    LONG Size, VARIANT Value, _ADOParameter** ppiprm) = 0;
    virtual HRESULT get_Parameters(ADOParameters** ppvObject) = 0;
    virtual HRESULT put_CommandType(CommandTypeEnum lCmdType) = 0;
    virtual HRESULT get_CommandType(CommandTypeEnum* plCmdType) = 0;
    virtual HRESULT get_Name(BSTR* pbstrName) = 0;
    virtual HRESULT put_Name(BSTR bstrName) = 0;
    virtual HRESULT Cancel() = 0;

protected:
    ~_ADOCommand() = default;
};

// A cursor over rows with at most one current row. An open recordset without rows has both BOF and
// EOF true, so test EOF before reading a field or moving on; without a current row ADO answers
// with adErrNoCurrentRecord.
struct _ADORecordset : IDispatch
{
    virtual HRESULT get_Properties(ADOProperties** ppvObject) = 0;
    // Counts rows from 1, unlike the Index of the collections, which starts at 0.
    virtual HRESULT get_AbsolutePosition(LONG* pl) = 0;
    virtual HRESULT put_AbsolutePosition(LONG Position) = 0;
    virtual HRESULT putref_ActiveConnection(IDispatch* pconn) = 0;
    virtual HRESULT get_BOF(VARIANT_BOOL* pb) = 0;
    // Identifies a row of this recordset for a later put_Bookmark or as the Start of Move; it
    // means nothing to an unrelated recordset.
    virtual HRESULT get_Bookmark(VARIANT* pvBookmark) = 0;
    virtual HRESULT put_Bookmark(VARIANT vBookmark) = 0;
    virtual HRESULT get_CacheSize(LONG* pl) = 0;
    virtual HRESULT put_CacheSize(LONG CacheSize) = 0;
    virtual HRESULT get_CursorType(CursorTypeEnum* plCursorType) = 0;
    // Cursor and lock type are requests made before opening. The provider may settle for another
    // cursor, so read the type back once the recordset is open.
    virtual HRESULT put_CursorType(CursorTypeEnum lCursorType) = 0;
    virtual HRESULT get_EOF(VARIANT_BOOL* pb) = 0;
    virtual HRESULT get_Fields(ADOFields** ppvObject) = 0;
    virtual HRESULT get_LockType(LockTypeEnum* plLockType) = 0;
    virtual HRESULT put_LockType(LockTypeEnum lLockType) = 0;
    virtual HRESULT get_MaxRecords(LONG* plMaxRecords) = 0;
    virtual HRESULT put_MaxRecords(LONG lMaxRecords) = 0;
    // Gives -1 when the number of rows cannot be known, as with a forward-only cursor, so it must
    // not be used unchecked as a loop limit or an array size.
    virtual HRESULT get_RecordCount(LONG* pl) = 0;
    // Without arguments it starts a new row, with edit mode adEditAdd, which Update stores. With
    // field names and values the row is stored in the same call.
    virtual HRESULT AddNew(VARIANT FieldList, VARIANT Values) = 0;
    virtual HRESULT CancelUpdate() = 0;
    virtual HRESULT Close() = 0;
    // The deleted row stays current until the next move, so move on before reading fields again.
    virtual HRESULT Delete(AffectEnum AffectRecords) = 0;
    virtual HRESULT get_EditMode(EditModeEnum* pl) = 0;
    // A negative NumRecords goes backwards. Start is a bookmark or a BookmarkEnum value; when it
    // is missing, the count begins at the current row.
    virtual HRESULT Move(LONG NumRecords, VARIANT Start) = 0;
    virtual HRESULT MoveNext() = 0;
    virtual HRESULT MovePrevious() = 0;
    virtual HRESULT MoveFirst() = 0;
    virtual HRESULT MoveLast() = 0;
    // Source is the SQL text (VT_BSTR) or an ADO Command (VT_DISPATCH); ActiveConnection the
    // connection (VT_DISPATCH) when the source is a text.
    virtual HRESULT Open(VARIANT Source, VARIANT ActiveConnection, CursorTypeEnum CursorType,
                         LockTypeEnum LockType, LONG Options) = 0;
    // Runs the source again, so the set of rows may change and earlier bookmarks should not be
    // kept; Resync leaves the set as it is.
    virtual HRESULT Requery(LONG Options) = 0;
    // Reads the current row again from the data source.
    virtual HRESULT Resync(AffectEnum AffectRecords, ResyncEnum ResyncValues) = 0;
    virtual HRESULT Update(VARIANT Fields, VARIANT Values) = 0;
    virtual HRESULT get_State(LONG* plObjState) = 0;
    virtual HRESULT Cancel() = 0;
    // Closes this recordset and gives the next result of its command: an open recordset for
    // rows, a closed one for a statement without rows (RecordsAffected its count), none when
    // no result is left.
    virtual HRESULT NextRecordset(VARIANT* RecordsAffected, _ADORecordset** ppiRs) = 0;

protected:
    ~_ADORecordset() = default;
};

// ADOX.
struct _ADOCatalog;
// Needed here because the collection below comes before the definition of its element.
struct _ADOColumn;

// The same collection type serves tables, indexes and keys. In a table it holds the column
// definitions, in an index or key the columns that take part.
struct ADOColumns : IDispatch
{
    virtual HRESULT get_Count(LONG* c) = 0;
    virtual HRESULT get_Item(VARIANT Item, _ADOColumn** ppvObject) = 0;
    virtual HRESULT Refresh() = 0;
    // Item is a column object (VT_DISPATCH) or the new column's name (VT_BSTR).
    virtual HRESULT Append(VARIANT Item, DataTypeEnum Type, LONG DefinedSize) = 0;
    virtual HRESULT Delete(VARIANT Item) = 0;

protected:
    ~ADOColumns() = default;
};

// Which members count depends on the owner: type and size for a table's column, the sort order for
// an index's, and the related column for a foreign key's.
struct _ADOColumn : IDispatch
{
    virtual HRESULT get_Name(BSTR* pVal) = 0;
    virtual HRESULT put_Name(BSTR newVal) = 0;
    virtual HRESULT get_Attributes(ColumnAttributesEnum* pVal) = 0;
    virtual HRESULT put_Attributes(ColumnAttributesEnum newVal) = 0;
    virtual HRESULT get_DefinedSize(LONG* pVal) = 0;
    virtual HRESULT put_DefinedSize(LONG DefinedSize) = 0;
    virtual HRESULT get_NumericScale(BYTE* pVal) = 0;
    virtual HRESULT put_NumericScale(BYTE newVal) = 0;
    // Precision is a LONG here but the scale just above is a BYTE, and ADOField uses BYTE for
    // both. The variable passed must have the matching width, or the call would write past it.
    virtual HRESULT get_Precision(LONG* pVal) = 0;
    virtual HRESULT put_Precision(LONG newVal) = 0;
    virtual HRESULT get_RelatedColumn(BSTR* pVal) = 0;
    // Names the column on the other side of a foreign key; the table it belongs to is given by the
    // key's put_RelatedTable.
    virtual HRESULT put_RelatedColumn(BSTR newVal) = 0;
    virtual HRESULT get_SortOrder(SortOrderEnum* pVal) = 0;
    virtual HRESULT put_SortOrder(SortOrderEnum newVal) = 0;
    virtual HRESULT get_Type(DataTypeEnum* pVal) = 0;
    virtual HRESULT put_Type(DataTypeEnum newVal) = 0;
    virtual HRESULT get_Properties(ADOProperties** ppvObject) = 0;
    // A new column has no catalog of its own yet. Giving it one lets its provider-specific
    // properties be resolved before it is appended.
    virtual HRESULT put_ParentCatalog(_ADOCatalog* ppvObject) = 0;

protected:
    ~_ADOColumn() = default;
};

// Describes an index; fill in its name, flags and columns first, then append it to a table's
// indexes.
struct _ADOIndex : IDispatch
{
    virtual HRESULT get_Name(BSTR* pVal) = 0;
    virtual HRESULT put_Name(BSTR newVal) = 0;
    virtual HRESULT get_Clustered(VARIANT_BOOL* pVal) = 0;
    virtual HRESULT put_Clustered(VARIANT_BOOL newVal) = 0;
    virtual HRESULT get_PrimaryKey(VARIANT_BOOL* pVal) = 0;
    // A primary key index identifies rows, so its columns must be unique and not null; put_Unique
    // alone asks for the first of these.
    virtual HRESULT put_PrimaryKey(VARIANT_BOOL newVal) = 0;
    virtual HRESULT get_Unique(VARIANT_BOOL* pVal) = 0;
    virtual HRESULT put_Unique(VARIANT_BOOL newVal) = 0;
    virtual HRESULT get_Columns(ADOColumns** ppvObject) = 0;

protected:
    ~_ADOIndex() = default;
};

struct ADOIndexes : IDispatch
{
    virtual HRESULT get_Count(LONG* c) = 0;
    virtual HRESULT get_Item(VARIANT Item, _ADOIndex** ppvObject) = 0;
    virtual HRESULT Refresh() = 0;
    // Item is an index object with its columns (VT_DISPATCH).
    virtual HRESULT Append(VARIANT Item, VARIANT columns) = 0;
    virtual HRESULT Delete(VARIANT Item) = 0;

protected:
    ~ADOIndexes() = default;
};

// For orders.customer_id referring to customers.id, the type is adKeyForeign, the related table is
// "customers", and the key's column customer_id has "id" as its related column.
struct _ADOKey : IDispatch
{
    virtual HRESULT get_Name(BSTR* pVal) = 0;
    virtual HRESULT put_Name(BSTR newVal) = 0;
    virtual HRESULT get_DeleteRule(RuleEnum* pVal) = 0;
    // What happens to the referring rows when the row they point at is deleted; put_UpdateRule
    // does the same for a change of the key's value.
    virtual HRESULT put_DeleteRule(RuleEnum newVal) = 0;
    virtual HRESULT get_Type(KeyTypeEnum* pVal) = 0;
    virtual HRESULT put_Type(KeyTypeEnum newVal) = 0;
    virtual HRESULT get_RelatedTable(BSTR* pVal) = 0;
    virtual HRESULT put_RelatedTable(BSTR newVal) = 0;
    virtual HRESULT get_UpdateRule(RuleEnum* pVal) = 0;
    virtual HRESULT put_UpdateRule(RuleEnum newVal) = 0;
    virtual HRESULT get_Columns(ADOColumns** ppvObject) = 0;

protected:
    ~_ADOKey() = default;
};

struct ADOKeys : IDispatch
{
    virtual HRESULT get_Count(LONG* c) = 0;
    virtual HRESULT get_Item(VARIANT Item, _ADOKey** ppvObject) = 0;
    virtual HRESULT Refresh() = 0;
    // Item is either a finished key object or the new key's name. With a name, the remaining
    // arguments describe the key; the two Related ones concern a foreign key.
    virtual HRESULT Append(VARIANT Item, KeyTypeEnum Type, VARIANT Column, BSTR RelatedTable,
                           BSTR RelatedColumn) = 0;
    virtual HRESULT Delete(VARIANT Item) = 0;

protected:
    ~ADOKeys() = default;
};

// Describes an existing table or one being built. For a new one, set the name and add columns
// before indexes and keys, which refer to those columns by name.
struct _ADOTable : IDispatch
{
    virtual HRESULT get_Columns(ADOColumns** ppvObject) = 0;
    virtual HRESULT get_Name(BSTR* pVal) = 0;
    virtual HRESULT put_Name(BSTR newVal) = 0;
    // A word such as "TABLE" or "VIEW", not an enum value, and with no setter.
    virtual HRESULT get_Type(BSTR* pVal) = 0;
    virtual HRESULT get_Indexes(ADOIndexes** ppvObject) = 0;
    virtual HRESULT get_Keys(ADOKeys** ppvObject) = 0;
    virtual HRESULT get_Properties(ADOProperties** ppvObject) = 0;
    virtual HRESULT get_ParentCatalog(_ADOCatalog** ppvObject) = 0;
    // Ties the table to a catalog, through which its provider-specific properties can be found
    // before the table is appended.
    virtual HRESULT putref_ParentCatalog(_ADOCatalog* ppvObject) = 0;

protected:
    ~_ADOTable() = default;
};

struct ADOTables : IDispatch
{
    virtual HRESULT get_Count(LONG* c) = 0;
    virtual HRESULT get_Item(VARIANT Item, _ADOTable** ppvObject) = 0;
    virtual HRESULT Refresh() = 0;
    // Item is a table object with its columns, indexes and keys (VT_DISPATCH).
    virtual HRESULT Append(VARIANT Item) = 0;
    // Drops the table from the data source with its rows, not just from the collection.
    virtual HRESULT Delete(VARIANT Item) = 0;

protected:
    ~ADOTables() = default;
};

// Users list their groups and groups list their users, so both names must be known before either
// collection.
struct _ADOUser;
struct _ADOGroup;

struct ADOUsers : IDispatch
{
    virtual HRESULT get_Count(LONG* c) = 0;
    virtual HRESULT get_Item(VARIANT Item, _ADOUser** ppvObject) = 0;
    virtual HRESULT Refresh() = 0;
    // Item is a user object (VT_DISPATCH) or a name (VT_BSTR). The catalog's users make a new
    // user with the Password (VT_BSTR or missing); a group's users add the user to the group.
    virtual HRESULT Append(VARIANT Item, VARIANT Password) = 0;
    virtual HRESULT Delete(VARIANT Item) = 0;

protected:
    ~ADOUsers() = default;
};

struct ADOGroups : IDispatch
{
    virtual HRESULT get_Count(LONG* c) = 0;
    virtual HRESULT get_Item(VARIANT Item, _ADOGroup** ppvObject) = 0;
    virtual HRESULT Refresh() = 0;
    // Item is a group object (VT_DISPATCH) or a name (VT_BSTR). The catalog's groups make a
    // new group; a user's groups add the user to the group.
    virtual HRESULT Append(VARIANT Item) = 0;
    virtual HRESULT Delete(VARIANT Item) = 0;

protected:
    ~ADOGroups() = default;
};

// Rights on one object: Name is the object's name (VT_BSTR), ObjectTypeId is for provider
// specific kinds only (missing otherwise).
struct _ADOGroup : IDispatch
{
    virtual HRESULT get_Name(BSTR* pVal) = 0;
    virtual HRESULT put_Name(BSTR newVal) = 0;
    // Rights receives a RightsEnum mask; test single rights with &, as a combination equals none
    // of the enumerators.
    virtual HRESULT GetPermissions(VARIANT Name, ObjectTypeEnum ObjectType, VARIANT ObjectTypeId,
                                   RightsEnum* Rights) = 0;
    // To give read and insert on a table, pass its name, adPermObjTable, adAccessGrant and the two
    // rights combined, 0x80000000 | 0x8000 = 0x80008000, cast to RightsEnum. With adAccessSet,
    // rights left out of the mask are lost.
    virtual HRESULT SetPermissions(VARIANT Name, ObjectTypeEnum ObjectType, ActionEnum Action,
                                   RightsEnum Rights, InheritTypeEnum Inherit,
                                   VARIANT ObjectTypeId) = 0;
    virtual HRESULT get_Users(ADOUsers** ppvObject) = 0;

protected:
    ~_ADOGroup() = default;
};

// Has the same name and permission methods as _ADOGroup but shares no base with it, so code for
// both has to handle two interface types.
struct _ADOUser : IDispatch
{
    virtual HRESULT get_Name(BSTR* pVal) = 0;
    virtual HRESULT put_Name(BSTR newVal) = 0;
    virtual HRESULT GetPermissions(VARIANT Name, ObjectTypeEnum ObjectType, VARIANT ObjectTypeId,
                                   RightsEnum* Rights) = 0;
    virtual HRESULT SetPermissions(VARIANT Name, ObjectTypeEnum ObjectType, ActionEnum Action,
                                   RightsEnum Rights, InheritTypeEnum Inherit,
                                   VARIANT ObjectTypeId) = 0;
    // Wants the old password as well, unlike the Append of a catalog's users, which sets the first
    // one.
    virtual HRESULT ChangePassword(BSTR OldPassword, BSTR NewPassword) = 0;
    virtual HRESULT get_Groups(ADOGroups** ppvObject) = 0;

protected:
    ~_ADOUser() = default;
};

// The entry point to the schema objects. Give it a connection first: the collections are read
// through it, and changes made to them act on that data source.
struct _ADOCatalog : IDispatch
{
    virtual HRESULT get_Tables(ADOTables** ppvObject) = 0;
    // Returns a VARIANT, while the setter below takes an object pointer; the caller checks the tag
    // before using the pointer inside and clears the VARIANT afterwards.
    virtual HRESULT get_ActiveConnection(VARIANT* pVal) = 0;
    virtual HRESULT putref_ActiveConnection(IDispatch* pCon) = 0;
    // Users and groups: the server's own (PostgreSQL's roles, MariaDB's users and roles); a
    // data source that keeps none fails with adErrFeatureNotAvailable.
    virtual HRESULT get_Users(ADOUsers** ppvObject) = 0;
    virtual HRESULT get_Groups(ADOGroups** ppvObject) = 0;

protected:
    ~_ADOCatalog() = default;
};

// Class ids (ADO's and ADOX's), and the interface ids objects answer in QueryInterface.
// {00000507-0000-0010-8000-00AA006D2EA4}
inline const CLSID CLSID_CADOCommand = {
    0x00000507, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x6D, 0x2E, 0xA4}};
// {00000535-0000-0010-8000-00AA006D2EA4}
inline const CLSID CLSID_CADORecordset = {
    0x00000535, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x6D, 0x2E, 0xA4}};
// {00000602-0000-0010-8000-00AA006D2EA4}
inline const CLSID CLSID_CADOCatalog = {
    0x00000602, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x6D, 0x2E, 0xA4}};
// {0000061B-0000-0010-8000-00AA006D2EA4}
inline const CLSID CLSID_CADOColumn = {
    0x0000061B, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x6D, 0x2E, 0xA4}};
// {00000609-0000-0010-8000-00AA006D2EA4}
inline const CLSID CLSID_CADOTable = {
    0x00000609, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x6D, 0x2E, 0xA4}};
// {0000061E-0000-0010-8000-00AA006D2EA4}
inline const CLSID CLSID_CADOIndex = {
    0x0000061E, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x6D, 0x2E, 0xA4}};
// {00000621-0000-0010-8000-00AA006D2EA4}
inline const CLSID CLSID_CADOKey = {
    0x00000621, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x6D, 0x2E, 0xA4}};
// {00000618-0000-0010-8000-00AA006D2EA4}
inline const CLSID CLSID_CADOUser = {
    0x00000618, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x6D, 0x2E, 0xA4}};
// {00000615-0000-0010-8000-00AA006D2EA4}
inline const CLSID CLSID_CADOGroup = {
    0x00000615, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x6D, 0x2E, 0xA4}};
// {0000061F-0000-0010-8000-00AA006D2EA4}
inline const IID IID_ADOIndex = {
    0x0000061F, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x6D, 0x2E, 0xA4}};
// {00000622-0000-0010-8000-00AA006D2EA4}
inline const IID IID_ADOKey = {
    0x00000622, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x6D, 0x2E, 0xA4}};
// {00000619-0000-0010-8000-00AA006D2EA4}
inline const IID IID_ADOUser = {
    0x00000619, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x6D, 0x2E, 0xA4}};
// {00000616-0000-0010-8000-00AA006D2EA4}
inline const IID IID_ADOGroup = {
    0x00000616, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x6D, 0x2E, 0xA4}};
// {0000054E-0000-0010-8000-00AA006D2EA4}
inline const IID IID_ADOCommand = {
    0x0000054E, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x6D, 0x2E, 0xA4}};
// {0000054F-0000-0010-8000-00AA006D2EA4}
inline const IID IID_ADORecordset = {
    0x0000054F, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x6D, 0x2E, 0xA4}};
// {00000603-0000-0010-8000-00AA006D2EA4}
inline const IID IID_ADOCatalog = {
    0x00000603, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x6D, 0x2E, 0xA4}};
// {00000610-0000-0010-8000-00AA006D2EA4}
inline const IID IID_ADOTable = {
    0x00000610, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x6D, 0x2E, 0xA4}};
// {0000061C-0000-0010-8000-00AA006D2EA4}
inline const IID IID_ADOColumn = {
    0x0000061C, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x6D, 0x2E, 0xA4}};

namespace ado
{
// Registers the class objects of Connection, Command, Recordset, Catalog, Index, Key, User and
// Group for this process (what installing ADO does on Windows); later calls do nothing.
void registerClasses();
} // namespace ado
