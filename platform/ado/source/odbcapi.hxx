// The system's ODBC declarations in a namespace of their own: they name Windows types
// (ULONG, DWORD, BOOL) differently from the COM layer, so only the ODBC names are brought in.
#pragma once

#include <comlayer/com.hxx>

#include <cstddef>
#include <cstdint>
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
using odbcapi::SQLAllocHandle;
using odbcapi::SQLBIGINT;
using odbcapi::SQLBindParameter;
using odbcapi::SQLCHAR;
using odbcapi::SQLColAttribute;
using odbcapi::SQLColumns;
using odbcapi::SQLDescribeCol;
using odbcapi::SQLDescribeParam;
using odbcapi::SQLDisconnect;
using odbcapi::SQLDriverConnect;
using odbcapi::SQLEndTran;
using odbcapi::SQLExecDirect;
using odbcapi::SQLFetch;
using odbcapi::SQLForeignKeys;
using odbcapi::SQLFreeHandle;
using odbcapi::SQLGetConnectAttr;
using odbcapi::SQLGetData;
using odbcapi::SQLGetDiagRec;
using odbcapi::SQLGetInfo;
using odbcapi::SQLGetTypeInfo;
using odbcapi::SQLHANDLE;
using odbcapi::SQLHDBC;
using odbcapi::SQLHENV;
using odbcapi::SQLHSTMT;
using odbcapi::SQLINTEGER;
using odbcapi::SQLLEN;
using odbcapi::SQLNumParams;
using odbcapi::SQLNumResultCols;
using odbcapi::SQLPOINTER;
using odbcapi::SQLPrepare;
using odbcapi::SQLPrimaryKeys;
using odbcapi::SQLRETURN;
using odbcapi::SQLRowCount;
using odbcapi::SQLSetConnectAttr;
using odbcapi::SQLSetEnvAttr;
using odbcapi::SQLSetStmtAttr;
using odbcapi::SQLSMALLINT;
using odbcapi::SQLStatistics;
using odbcapi::SQLTables;
using odbcapi::SQLUINTEGER;
using odbcapi::SQLULEN;
using odbcapi::SQLUSMALLINT;
} // namespace ado::provider
