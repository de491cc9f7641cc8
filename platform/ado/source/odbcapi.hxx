// The system's ODBC declarations in a namespace of their own (they name Windows types such as
// ULONG, DWORD and BOOL differently from the COM layer), and the driver manager's entry points,
// bound at run time while a connection needs them.
#pragma once

#include <comlayer/com.hxx>

#include <cstddef>
#include <cstdint>
#include <string>
#include <wchar.h>

namespace odbcapi
{
#include <sql.h>
#include <sqlext.h>
} // namespace odbcapi
#undef BOOL

namespace ado::provider
{
using odbcapi::SQL_DATE_STRUCT;
using odbcapi::SQL_TIME_STRUCT;
using odbcapi::SQL_TIMESTAMP_STRUCT;
using odbcapi::SQLBIGINT;
using odbcapi::SQLCHAR;
using odbcapi::SQLHANDLE;
using odbcapi::SQLHDBC;
using odbcapi::SQLHENV;
using odbcapi::SQLHSTMT;
using odbcapi::SQLINTEGER;
using odbcapi::SQLLEN;
using odbcapi::SQLPOINTER;
using odbcapi::SQLRETURN;
using odbcapi::SQLSMALLINT;
using odbcapi::SQLUINTEGER;
using odbcapi::SQLULEN;
using odbcapi::SQLUSMALLINT;

#define ADO_ODBC_FUNCTIONS(X)                                                                      \
    X(SQLAllocHandle)                                                                              \
    X(SQLBindParameter)                                                                            \
    X(SQLCancel)                                                                                   \
    X(SQLColAttribute)                                                                             \
    X(SQLColumnPrivileges)                                                                         \
    X(SQLColumns)                                                                                  \
    X(SQLDescribeCol)                                                                              \
    X(SQLDescribeParam)                                                                            \
    X(SQLDisconnect)                                                                               \
    X(SQLDriverConnect)                                                                            \
    X(SQLEndTran)                                                                                  \
    X(SQLExecDirect)                                                                               \
    X(SQLFetch)                                                                                    \
    X(SQLForeignKeys)                                                                              \
    X(SQLFreeHandle)                                                                               \
    X(SQLGetConnectAttr)                                                                           \
    X(SQLGetData)                                                                                  \
    X(SQLGetDiagRec)                                                                               \
    X(SQLGetInfo)                                                                                  \
    X(SQLGetTypeInfo)                                                                              \
    X(SQLMoreResults)                                                                              \
    X(SQLNumParams)                                                                                \
    X(SQLNumResultCols)                                                                            \
    X(SQLPrepare)                                                                                  \
    X(SQLPrimaryKeys)                                                                              \
    X(SQLProcedureColumns)                                                                         \
    X(SQLProcedures)                                                                               \
    X(SQLRowCount)                                                                                 \
    X(SQLSetConnectAttr)                                                                           \
    X(SQLSetEnvAttr)                                                                               \
    X(SQLSetStmtAttr)                                                                              \
    X(SQLStatistics)                                                                               \
    X(SQLTablePrivileges)                                                                          \
    X(SQLTables)

struct OdbcApi
{
#define ADO_ODBC_POINTER(NAME) decltype(&odbcapi::NAME) NAME = nullptr;
    ADO_ODBC_FUNCTIONS(ADO_ODBC_POINTER)
#undef ADO_ODBC_POINTER
};

// The bound entry points; only valid between a successful acquireOdbc and its releaseOdbc.
const OdbcApi& odbc();
// Binds the driver manager (libodbc.so.2) for one more user; false with the reason when it
// cannot be loaded. The library is let go when its last user releases it, so that a later
// connection reads the ODBC configuration afresh.
bool acquireOdbc(std::string& rError);
void releaseOdbc();

// The ODBC calls by their own names, through the bound table.
#define ADO_ODBC_CALL(NAME)                                                                        \
    template <class... A> SQLRETURN NAME(A... a)                                                   \
    {                                                                                              \
        return odbc().NAME(a...);                                                                  \
    }
ADO_ODBC_FUNCTIONS(ADO_ODBC_CALL)
#undef ADO_ODBC_CALL
} // namespace ado::provider
