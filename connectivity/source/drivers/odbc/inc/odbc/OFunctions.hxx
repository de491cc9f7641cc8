// The ODBC entry points by number. The base never links a driver manager: every call names
// its function by id, asks the concrete driver for the entry point and calls it with the ODBC
// prototype that the id names.

#pragma once

#include <sql.h>
#include <sqlext.h>

#include <sal/types.h>

namespace connectivity::odbc
{

enum class OdbcFunctionId : sal_Int32
{
    AllocHandle = 1,
    Connect = 2,
    DriverConnect = 3,
    BrowseConnect = 4,
    DataSources = 5,
    Drivers = 6,
    GetInfo = 7,
    GetFunctions = 8,
    GetTypeInfo = 9,
    SetConnectAttr = 10,
    GetConnectAttr = 11,
    SetEnvAttr = 12,
    GetEnvAttr = 13,
    SetStmtAttr = 14,
    GetStmtAttr = 15,
    Prepare = 16,
    BindParameter = 17,
    SetCursorName = 18,
    Execute = 19,
    ExecDirect = 20,
    DescribeParam = 21,
    NumParams = 22,
    ParamData = 23,
    PutData = 24,
    RowCount = 25,
    NumResultCols = 26,
    DescribeCol = 27,
    ColAttribute = 28,
    BindCol = 29,
    Fetch = 30,
    FetchScroll = 31,
    GetData = 32,
    SetPos = 33,
    BulkOperations = 34,
    MoreResults = 35,
    GetDiagRec = 36,
    ColumnPrivileges = 37,
    Columns = 38,
    ForeignKeys = 39,
    PrimaryKeys = 40,
    ProcedureColumns = 41,
    Procedures = 42,
    SpecialColumns = 43,
    Statistics = 44,
    TablePrivileges = 45,
    Tables = 46,
    FreeStmt = 47,
    CloseCursor = 48,
    Cancel = 49,
    EndTran = 50,
    Disconnect = 51,
    FreeHandle = 52,
    GetCursorName = 53,
    NativeSql = 54
};

constexpr sal_Int32 ODBC_FUNCTION_COUNT = 54;

/** The exported name of the entry point of an id from 1 to 54; null for any other id. */
const char* getOdbcFunctionName(sal_Int32 nId);

using OdbcEntryPoint = void (*)();

} // namespace connectivity::odbc

/** Calls the ODBC function Name through the function table that the object `owner` reaches
    (anything with getOdbcFunction); the prototype is the ODBC header's own. */
#define ODBC_CALL(owner, Name, ...)                                                                \
    (reinterpret_cast<decltype(&::SQL##Name)>(                                                     \
        (owner)->getOdbcFunction(::connectivity::odbc::OdbcFunctionId::Name))(__VA_ARGS__))
