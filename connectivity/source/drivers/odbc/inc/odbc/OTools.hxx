// Conversions between the qdbc side and the ODBC API: type numbers, parameter and column
// binding, reading column data in chunks, information questions and diagnostics.

#pragma once

#include <odbc/OFunctions.hxx>

#include <dbcommon/apinames.hxx>

#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/util/Date.hxx>
#include <com/tav/quor/util/DateTime.hxx>
#include <com/tav/quor/util/Time.hxx>
#include <orv/Reference.hxx>
#include <orv/Sequence.hxx>
#include <rtl/string.hxx>
#include <rtl/textenc.h>
#include <rtl/ustring.hxx>

#include <memory>

namespace connectivity::odbc
{

class OConnection;

/** The buffer a bound parameter owns: its bytes, and for wide text the string whose UTF-16
    characters are bound in place of the bytes. */
struct OBindBuffer
{
    std::unique_ptr<sal_Int8[]> pData;
    sal_Int32 nSize = 0;
    rtl::OUString aWideText;
    rtl::OString aNarrowText;
};

class OTools
{
public:
    /** The chunk size of character and binary reads (bytes, terminator included). */
    static constexpr SQLLEN READ_CHUNK = 2048;
    /** Column size and decimal digits of a timestamp parameter: seconds with hundredths. */
    static constexpr SQLULEN TIMESTAMP_COLUMN_SIZE = 22;
    static constexpr SQLSMALLINT TIMESTAMP_DECIMAL_DIGITS = 2;

    static sal_Int32 MapOdbcType2Jdbc(sal_Int32 nOdbcType);
    static sal_Int32 jdbcTypeToOdbc(sal_Int32 nType);
    static void getBindTypes(bool bUseWChar, bool bUseOldTimeDate, SQLSMALLINT nOdbcType,
                             SQLSMALLINT& rCType, SQLSMALLINT& rSqlType);

    /** Lays the value (of the C++ type the ODBC type names) into the buffer; answers the
        column size. rpData may be moved to memory the value owns (wide text, bytes). */
    static SQLULEN bindData(SQLSMALLINT nOdbcType, bool bUseWChar, sal_Int8*& rpData,
                            SQLLEN* pLength, const void* pValue, rtl_TextEncoding eEncoding,
                            OBindBuffer& rBuffer);

    static void bindParameter(OConnection* pConnection, SQLHANDLE hStmt, sal_Int32 nPos,
                              sal_Int8*& rpDataBuffer, SQLLEN* pLengthBuffer, SQLSMALLINT nOdbcType,
                              bool bUseWChar, bool bUseOldTimeDate, const void* pValue,
                              const orv::Reference<orv::XInterface>& xContext,
                              rtl_TextEncoding eEncoding, OBindBuffer& rBuffer);

    /** Binds a column for an update through the cursor; pData is the buffer allocBindColumn
        made for the column; pValue points at the value of the type the ODBC type names, or
        is null for a null value. */
    static void bindValue(OConnection* pConnection, SQLHANDLE hStmt, sal_Int32 nColumn,
                          SQLSMALLINT nOdbcType, SQLLEN nMaxLen, const void* pValue,
                          OBindBuffer& rBuffer, SQLLEN* pLength,
                          const orv::Reference<orv::XInterface>& xContext,
                          rtl_TextEncoding eEncoding, bool bUseOldTimeDate);

    static void getValue(OConnection* pConnection, SQLHANDLE hStmt, sal_Int32 nColumn,
                         SQLSMALLINT nCType, bool& rWasNull,
                         const orv::Reference<orv::XInterface>& xContext, void* pTarget,
                         SQLLEN nTargetSize);

    static rtl::OUString getStringValue(OConnection* pConnection, SQLHANDLE hStmt,
                                        sal_Int32 nColumn, SQLSMALLINT nSqlType, bool& rWasNull,
                                        const orv::Reference<orv::XInterface>& xContext,
                                        rtl_TextEncoding eEncoding);

    static orv::Sequence<sal_Int8> getBytesValue(OConnection* pConnection, SQLHANDLE hStmt,
                                                 sal_Int32 nColumn, SQLSMALLINT nCType,
                                                 bool& rWasNull,
                                                 const orv::Reference<orv::XInterface>& xContext);

    static void GetInfo(OConnection* pConnection, SQLHANDLE hDbc, SQLUSMALLINT nInfo,
                        rtl::OUString& rValue, const orv::Reference<orv::XInterface>& xContext,
                        rtl_TextEncoding eEncoding);
    static void GetInfo(OConnection* pConnection, SQLHANDLE hDbc, SQLUSMALLINT nInfo,
                        sal_Int32& rValue, const orv::Reference<orv::XInterface>& xContext);
    static void GetInfo(OConnection* pConnection, SQLHANDLE hDbc, SQLUSMALLINT nInfo,
                        sal_uInt32& rValue, const orv::Reference<orv::XInterface>& xContext);
    static void GetInfo(OConnection* pConnection, SQLHANDLE hDbc, SQLUSMALLINT nInfo,
                        sal_uInt16& rValue, const orv::Reference<orv::XInterface>& xContext);
    static void GetInfo(OConnection* pConnection, SQLHANDLE hDbc, SQLUSMALLINT nInfo, bool& rValue,
                        const orv::Reference<orv::XInterface>& xContext);

    /** Raises the SQL exception of the handle's first diagnostic record for every code but
        success, success with info, still executing, need data and (when accepted) no data. */
    static void ThrowException(const OConnection* pConnection, SQLRETURN nRet, SQLHANDLE hHandle,
                               SQLSMALLINT nHandleType,
                               const orv::Reference<orv::XInterface>& xContext,
                               bool bNoDataAccepted = true,
                               rtl_TextEncoding eEncoding = RTL_TEXTENCODING_MS_1252);

    /** The statement's cursor name (ASCII, at most 256 bytes). */
    static rtl::OUString getCursorName(OConnection* pConnection, SQLHANDLE hStmt);

    static SQL_DATE_STRUCT DateToOdbcDate(const util::Date& rDate);
    static SQL_TIME_STRUCT TimeToOdbcTime(const util::Time& rTime);
    static SQL_TIMESTAMP_STRUCT DateTimeToTimestamp(const util::DateTime& rDateTime);

    /** The text in the encoding, unmappable characters replaced. */
    static rtl::OString toBytes(const rtl::OUString& rText, rtl_TextEncoding eEncoding);
    static rtl::OUString fromBytes(const char* p, sal_Int32 n, rtl_TextEncoding eEncoding);
    /** The UTF-16 code units of the text, two bytes each, low byte first. */
    static orv::Sequence<sal_Int8> toUtf16Bytes(const rtl::OUString& rText);
};

} // namespace connectivity::odbc
