// The ODBC tools: text and type conversions, column binding and value reading with bounded buffers.
#include <odbc/OConnection.hxx>
#include <odbc/OTools.hxx>

#include <dbcommon/dbexception.hxx>

#include <com/tav/quor/qdbc/DataType.hxx>
#include <rtl/textcvt.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <cstring>
#include <vector>

namespace connectivity::odbc
{

namespace DataType = ::com::tav::quor::qdbc::DataType;

namespace
{

// The table is indexed by function id less one, so its order has to follow the ids exactly: an
// entry inserted in the middle renames each function after it. The array length is fixed by
// ODBC_FUNCTION_COUNT, so too few names would compile and leave null pointers at the end.
const char* const aFunctionNames[ODBC_FUNCTION_COUNT] = {
    "SQLAllocHandle",      "SQLConnect",        "SQLDriverConnect",  "SQLBrowseConnect",
    "SQLDataSources",      "SQLDrivers",        "SQLGetInfo",        "SQLGetFunctions",
    "SQLGetTypeInfo",      "SQLSetConnectAttr", "SQLGetConnectAttr", "SQLSetEnvAttr",
    "SQLGetEnvAttr",       "SQLSetStmtAttr",    "SQLGetStmtAttr",    "SQLPrepare",
    "SQLBindParameter",    "SQLSetCursorName",  "SQLExecute",        "SQLExecDirect",
    "SQLDescribeParam",    "SQLNumParams",      "SQLParamData",      "SQLPutData",
    "SQLRowCount",         "SQLNumResultCols",  "SQLDescribeCol",    "SQLColAttribute",
    "SQLBindCol",          "SQLFetch",          "SQLFetchScroll",    "SQLGetData",
    "SQLSetPos",           "SQLBulkOperations", "SQLMoreResults",    "SQLGetDiagRec",
    "SQLColumnPrivileges", "SQLColumns",        "SQLForeignKeys",    "SQLPrimaryKeys",
    "SQLProcedureColumns", "SQLProcedures",     "SQLSpecialColumns", "SQLStatistics",
    "SQLTablePrivileges",  "SQLTables",         "SQLFreeStmt",       "SQLCloseCursor",
    "SQLCancel",           "SQLEndTran",        "SQLDisconnect",     "SQLFreeHandle",
    "SQLGetCursorName",    "SQLNativeSql"};

// The longest text an information question may grow to when the driver says its answer did
// not fit: a length beyond this is a driver fault, not a reason to allocate.
constexpr SQLSMALLINT MAX_INFO_TEXT = 32000;

// Copies the raw bytes of one T, and does nothing when either pointer is null or the buffer is
// smaller than T: a sal_Int64 needs nSize of 8 or more, so 4 leaves pData untouched. Going through
// memcpy means that neither address has to be aligned for T.
template <class T> void copyValue(sal_Int8* pData, sal_Int32 nSize, const void* pValue)
{
    if (pData && pValue && nSize >= sal_Int32(sizeof(T)))
        std::memcpy(pData, pValue, sizeof(T));
}

} // namespace

// Ids count from 1 while the table counts from 0: id 1 gives "SQLAllocHandle" and id 2 gives
// "SQLConnect".
const char* getOdbcFunctionName(sal_Int32 nId)
{
    // Id 0, negative ids and ids above the count answer null, so a caller has to test the result
    // before printing it.
    if (nId < 1 || nId > ODBC_FUNCTION_COUNT)
        return nullptr;
    return aFunctionNames[nId - 1];
}

// The result is counted in bytes, which may be more than the UTF-16 units of rText: in UTF-8 a
// single "é" becomes two bytes. Buffer sizes and lengths handed to the driver must therefore come
// from the result and not from rText.
rtl::OString OTools::toBytes(const rtl::OUString& rText, rtl_TextEncoding eEncoding)
{
    // An unknown encoding has no converter to use, so UTF-8 stands in; fromBytes makes the same
    // choice, which keeps both directions matched.
    if (eEncoding == RTL_TEXTENCODING_DONTKNOW)
        eEncoding = RTL_TEXTENCODING_UTF8;
    return rtl::OUStringToOString(rText, eEncoding, OUSTRING_TO_OSTRING_CVTFLAGS);
}

// The counterpart of toBytes. The length is given explicitly, so p needs no terminator, but it
// must cover whole characters: a multibyte character cut at the end cannot be decoded properly.
rtl::OUString OTools::fromBytes(const char* p, sal_Int32 n, rtl_TextEncoding eEncoding)
{
    if (eEncoding == RTL_TEXTENCODING_DONTKNOW)
        eEncoding = RTL_TEXTENCODING_UTF8;
    // This also catches the empty vector case of getStringValue, where data() may be null and the
    // size is 0.
    if (!p || n <= 0)
        return rtl::OUString();
    return rtl::OUString(p, n, eEncoding, OSTRING_TO_OUSTRING_CVTFLAGS);
}

// Lays the text out as UTF-16 with the low byte first on any host, without a terminator. A
// character outside the basic plane is two units and so takes four bytes; an empty text gives an
// empty sequence.
orv::Sequence<sal_Int8> OTools::toUtf16Bytes(const rtl::OUString& rText)
{
    orv::Sequence<sal_Int8> aRet(rText.getLength() * 2);
    sal_Int8* p = aRet.getArray();
    for (sal_Int32 i = 0; i < rText.getLength(); ++i)
    {
        // For the euro sign, 0x20AC, the mask puts 0xAC at the even index and the shift below puts
        // 0x20 at the odd one.
        p[2 * i] = sal_Int8(rText[i] & 0xFF);
        p[2 * i + 1] = sal_Int8(rText[i] >> 8);
    }
    return aRet;
}

// Several driver types fold into one result, so the mapping cannot be reversed: wide and narrow
// texts become the same type, as do the old and the new date and time codes.
sal_Int32 OTools::MapOdbcType2Jdbc(sal_Int32 nOdbcType)
{
    switch (nOdbcType)
    {
    case SQL_BIT:
        return DataType::BIT;
    case SQL_TINYINT:
        return DataType::TINYINT;
    case SQL_BIGINT:
        return DataType::BIGINT;
    case SQL_LONGVARBINARY:
        return DataType::LONGVARBINARY;
    case SQL_VARBINARY:
    // A GUID has no type of its own on this side and is handled as plain bytes.
    case SQL_GUID:
        return DataType::VARBINARY;
    case SQL_BINARY:
        return DataType::BINARY;
    case SQL_LONGVARCHAR:
    case SQL_WLONGVARCHAR:
        return DataType::LONGVARCHAR;
    case SQL_CHAR:
    case SQL_WCHAR:
        return DataType::CHAR;
    case SQL_NUMERIC:
        return DataType::NUMERIC;
    case SQL_DECIMAL:
        return DataType::DECIMAL;
    case SQL_INTEGER:
        return DataType::INTEGER;
    case SQL_SMALLINT:
        return DataType::SMALLINT;
    case SQL_FLOAT:
        return DataType::FLOAT;
    case SQL_REAL:
        return DataType::REAL;
    case SQL_DOUBLE:
        return DataType::DOUBLE;
    case SQL_DATE:
    case SQL_TYPE_DATE:
        return DataType::DATE;
    case SQL_TIME:
    case SQL_TYPE_TIME:
        return DataType::TIME;
    case SQL_TIMESTAMP:
    case SQL_TYPE_TIMESTAMP:
        return DataType::TIMESTAMP;
    // SQL_VARCHAR and SQL_WVARCHAR arrive here too, along with any driver-specific code, so an
    // unknown column type is treated as text.
    default:
        return DataType::VARCHAR;
    }
}

// Only the date and time types need translating, because the other type numbers are passed on
// unchanged. The three results are the old ODBC codes, and those are the ones that getBindTypes,
// bindData and bindValue have as cases; whether the driver finally sees old or new codes is
// decided in getBindTypes.
sal_Int32 OTools::jdbcTypeToOdbc(sal_Int32 nType)
{
    switch (nType)
    {
    case DataType::DATE:
        return SQL_DATE;
    case DataType::TIME:
        return SQL_TIME;
    case DataType::TIMESTAMP:
        return SQL_TIMESTAMP;
    default:
        return nType;
    }
}

// Chooses the pair of types for a binding: rCType describes the memory the program supplies,
// rSqlType the column or parameter on the database side. The C type has to agree with the bytes
// that bindData and bindValue store for the same nOdbcType, so a change here needs a matching
// change in both.
void OTools::getBindTypes(bool bUseWChar, bool bUseOldTimeDate, SQLSMALLINT nOdbcType,
                          SQLSMALLINT& rCType, SQLSMALLINT& rSqlType)
{
    switch (nOdbcType)
    {
    case SQL_CHAR:
        rCType = bUseWChar ? SQL_C_WCHAR : SQL_C_CHAR;
        rSqlType = bUseWChar ? SQL_WCHAR : SQL_CHAR;
        break;
    case SQL_VARCHAR:
        rCType = bUseWChar ? SQL_C_WCHAR : SQL_C_CHAR;
        rSqlType = bUseWChar ? SQL_WVARCHAR : SQL_VARCHAR;
        break;
    case SQL_LONGVARCHAR:
        rCType = bUseWChar ? SQL_C_WCHAR : SQL_C_CHAR;
        rSqlType = bUseWChar ? SQL_WLONGVARCHAR : SQL_LONGVARCHAR;
        break;
    case SQL_NUMERIC:
    case SQL_DECIMAL:
        // Decimal values travel as text, so only the C type depends on the wide flag; the database
        // type stays numeric and the driver does the conversion.
        rCType = bUseWChar ? SQL_C_WCHAR : SQL_C_CHAR;
        rSqlType = nOdbcType;
        break;
    case SQL_INTEGER:
        rCType = SQL_C_LONG;
        rSqlType = SQL_INTEGER;
        break;
    case SQL_SMALLINT:
        rCType = SQL_C_SHORT;
        rSqlType = SQL_SMALLINT;
        break;
    case SQL_FLOAT:
        // The names mislead here: SQL_FLOAT is bound as a four-byte C float, while SQL_REAL below
        // is bound as an eight-byte double. The copies in bindValue follow the same widths.
        rCType = SQL_C_FLOAT;
        rSqlType = SQL_FLOAT;
        break;
    case SQL_REAL:
        rCType = SQL_C_DOUBLE;
        rSqlType = SQL_REAL;
        break;
    case SQL_DOUBLE:
        rCType = SQL_C_DOUBLE;
        rSqlType = SQL_DOUBLE;
        break;
    case SQL_DATE:
        // Old and new codes describe the same structures, so the flag changes just the numbers
        // sent to the driver and not the stored bytes.
        rCType = bUseOldTimeDate ? SQL_C_DATE : SQL_C_TYPE_DATE;
        rSqlType = bUseOldTimeDate ? SQL_DATE : SQL_TYPE_DATE;
        break;
    case SQL_TIME:
        rCType = bUseOldTimeDate ? SQL_C_TIME : SQL_C_TYPE_TIME;
        rSqlType = bUseOldTimeDate ? SQL_TIME : SQL_TYPE_TIME;
        break;
    case SQL_TIMESTAMP:
        rCType = bUseOldTimeDate ? SQL_C_TIMESTAMP : SQL_C_TYPE_TIMESTAMP;
        rSqlType = bUseOldTimeDate ? SQL_TIMESTAMP : SQL_TYPE_TIMESTAMP;
        break;
    case SQL_BIT:
        // The value is handed over as one byte, although the database side is declared as an
        // integer.
        rCType = SQL_C_TINYINT;
        rSqlType = SQL_INTEGER;
        break;
    case SQL_TINYINT:
        rCType = SQL_C_TINYINT;
        rSqlType = SQL_TINYINT;
        break;
    case SQL_BIGINT:
        rCType = SQL_C_SBIGINT;
        rSqlType = SQL_BIGINT;
        break;
    case SQL_VARBINARY:
        rCType = SQL_C_BINARY;
        rSqlType = SQL_VARBINARY;
        break;
    case SQL_BINARY:
        rCType = SQL_C_BINARY;
        rSqlType = SQL_BINARY;
        break;
    // SQL_LONGVARBINARY has no case of its own and is served here, together with any type not
    // listed.
    default:
        rCType = SQL_C_BINARY;
        rSqlType = SQL_LONGVARBINARY;
        break;
    }
}

// Prepares the memory and the length for one parameter and returns the column size to declare.
// pValue must point to the type that nOdbcType implies, such as an OUString for text, a double for
// decimals or a byte sequence for binary data, since the casts are unchecked. rpData is a
// reference and may be redirected to other memory, so the caller has to use the pointer as it
// stands after the call.
SQLULEN OTools::bindData(SQLSMALLINT nOdbcType, bool bUseWChar, sal_Int8*& rpData, SQLLEN* pLength,
                         const void* pValue, rtl_TextEncoding eEncoding, OBindBuffer& rBuffer)
{
    SQLULEN nColumnSize = 0;
    // The terminator counts towards the room needed: with nSize 11, a text of 10 bytes is copied
    // in place, while one of 11 bytes needs 12 and goes to aNarrowText.
    auto copyNarrow = [&](const rtl::OString& aBytes)
    {
        // The buffer was sized for the text; a longer text gets a buffer of its own rather
        // than running past the end.
        if (!rpData || rBuffer.nSize < aBytes.getLength() + 1)
        {
            // The text must be stored in rBuffer before its address is taken: aBytes is a local of
            // the caller and is gone long before the driver reads the pointer at execution.
            rBuffer.aNarrowText = aBytes;
            rpData = reinterpret_cast<sal_Int8*>(const_cast<char*>(rBuffer.aNarrowText.getStr()));
        }
        else
            std::memcpy(rpData, aBytes.getStr(), aBytes.getLength() + 1);
    };
    switch (nOdbcType)
    {
    case SQL_CHAR:
    case SQL_VARCHAR:
    {
        const rtl::OUString& rText = *static_cast<const rtl::OUString*>(pValue);
        if (bUseWChar)
        {
            // The wide text is kept in rBuffer for the same reason of lifetime, and rpData then
            // points into that string. Assigning aWideText again may leave the earlier pointer
            // dangling.
            rBuffer.aWideText = rText;
            rpData =
                reinterpret_cast<sal_Int8*>(const_cast<sal_Unicode*>(rBuffer.aWideText.getStr()));
            nColumnSize = rText.getLength();
        }
        else
        {
            rtl::OString aBytes = toBytes(rText, eEncoding);
            copyNarrow(aBytes);
            // The size is counted in encoded bytes here, but in UTF-16 units in the wide branch
            // above.
            nColumnSize = aBytes.getLength();
        }
        *pLength = SQL_NTS;
        break;
    }
    case SQL_NUMERIC:
    case SQL_DECIMAL:
    {
        // The number is turned into text first and the driver parses it. For 12.5 the text is
        // "12.5": the length is 4 narrow or 8 wide, as it counts bytes, while the column size is 4
        // in both cases.
        rtl::OUString aText = rtl::OUString::number(*static_cast<const double*>(pValue));
        if (bUseWChar)
        {
            rBuffer.aWideText = aText;
            rpData =
                reinterpret_cast<sal_Int8*>(const_cast<sal_Unicode*>(rBuffer.aWideText.getStr()));
            *pLength = aText.getLength() * 2;
        }
        else
        {
            // A formatted number holds just ASCII characters, so the connection's encoding does
            // not matter here.
            rtl::OString aBytes = toBytes(aText, RTL_TEXTENCODING_ASCII_US);
            copyNarrow(aBytes);
            *pLength = aBytes.getLength();
        }
        nColumnSize = aText.getLength();
        break;
    }
    case SQL_INTEGER:
    // Both types are four bytes wide and the copy moves bits without converting them, so a float
    // behind pValue arrives unchanged.
    case SQL_FLOAT:
        copyValue<sal_Int32>(rpData, rBuffer.nSize, pValue);
        *pLength = 4;
        break;
    case SQL_SMALLINT:
        copyValue<sal_Int16>(rpData, rBuffer.nSize, pValue);
        *pLength = 2;
        break;
    case SQL_REAL:
    case SQL_DOUBLE:
        copyValue<double>(rpData, rBuffer.nSize, pValue);
        *pLength = 8;
        break;
    case SQL_BIT:
    case SQL_TINYINT:
        copyValue<sal_Int8>(rpData, rBuffer.nSize, pValue);
        *pLength = 1;
        break;
    case SQL_BIGINT:
        copyValue<sal_Int64>(rpData, rBuffer.nSize, pValue);
        *pLength = 8;
        nColumnSize = 8;
        break;
    case SQL_DATE:
        copyValue<SQL_DATE_STRUCT>(rpData, rBuffer.nSize, pValue);
        *pLength = 6;
        // Ten is the length of yyyy-mm-dd, whereas the stored length of 6 is that of the structure
        // with its three 16-bit fields. The time case below likewise declares 8, for hh:mm:ss.
        nColumnSize = 10;
        break;
    case SQL_TIME:
        copyValue<SQL_TIME_STRUCT>(rpData, rBuffer.nSize, pValue);
        *pLength = 6;
        nColumnSize = 8;
        break;
    case SQL_TIMESTAMP:
        copyValue<SQL_TIMESTAMP_STRUCT>(rpData, rBuffer.nSize, pValue);
        *pLength = 16;
        // yyyy-mm-dd hh:mm:ss.ff: a size of 19 would tell the driver to drop the hundredths.
        nColumnSize = TIMESTAMP_COLUMN_SIZE;
        break;
    case SQL_BINARY:
    case SQL_VARBINARY:
        if (pValue)
        {
            const auto& rBytes = *static_cast<const orv::Sequence<sal_Int8>*>(pValue);
            // The bytes are not copied: the driver will read the sequence's own memory, so the
            // caller must keep that sequence alive and unchanged until the statement has run.
            rpData = const_cast<sal_Int8*>(rBytes.getConstArray());
            *pLength = rBytes.getLength();
        }
        break;
    // Long values are not placed in the buffer at all. The length is encoded as a negative number
    // that tells the driver to ask for the data at execution; 5 bytes become -105.
    case SQL_LONGVARBINARY:
    {
        const auto& rBytes = *static_cast<const orv::Sequence<sal_Int8>*>(pValue);
        *pLength = SQL_LEN_DATA_AT_EXEC(rBytes.getLength());
        break;
    }
    case SQL_LONGVARCHAR:
    {
        const rtl::OUString& rText = *static_cast<const rtl::OUString*>(pValue);
        // The announced length is in bytes, so each UTF-16 unit counts twice: "ab" is 4 when sent
        // wide, and its encoded length when sent narrow.
        sal_Int32 nLen = bUseWChar ? rText.getLength() * 2 : toBytes(rText, eEncoding).getLength();
        *pLength = SQL_LEN_DATA_AT_EXEC(nLen);
        break;
    }
    default:
        break;
    }
    return nColumnSize;
}

// Binds one input parameter, with nPos counted from 1 as ODBC does. The driver keeps the addresses
// of the data and the length and reads them at execution, so rBuffer, pLengthBuffer and whatever
// rpDataBuffer points to must stay in place until then.
void OTools::bindParameter(OConnection* pConnection, SQLHANDLE hStmt, sal_Int32 nPos,
                           sal_Int8*& rpDataBuffer, SQLLEN* pLengthBuffer, SQLSMALLINT nOdbcType,
                           bool bUseWChar, bool bUseOldTimeDate, const void* pValue,
                           const orv::Reference<orv::XInterface>& xContext,
                           rtl_TextEncoding eEncoding, OBindBuffer& rBuffer)
{
    SQLSMALLINT nCType = 0, nSqlType = 0;
    getBindTypes(bUseWChar, bUseOldTimeDate, nOdbcType, nCType, nSqlType);
    // This has to come before the BindParameter call, because it may move rpDataBuffer to a text
    // held by rBuffer, and the driver must be given the final address.
    SQLULEN nColumnSize =
        bindData(nOdbcType, bUseWChar, rpDataBuffer, pLengthBuffer, pValue, eEncoding, rBuffer);
    // An empty narrow text yields a column size of 0, which a driver may refuse as an invalid
    // precision, so the smallest valid size is declared instead.
    if (nColumnSize == 0 &&
        (nSqlType == SQL_CHAR || nSqlType == SQL_VARCHAR || nSqlType == SQL_LONGVARCHAR))
        nColumnSize = 1;
    if (nSqlType == SQL_LONGVARCHAR || nSqlType == SQL_LONGVARBINARY)
    {
        // The position is the token the driver hands back for the data sent at execution.
        if (!rpDataBuffer || rBuffer.nSize < 4)
        {
            // Replacing pData frees the previous block, so the size and the caller's pointer have
            // to be renewed together with it.
            rBuffer.pData.reset(new sal_Int8[4]);
            rBuffer.nSize = 4;
            rpDataBuffer = rBuffer.pData.get();
        }
        std::memcpy(rpDataBuffer, &nPos, 4);
    }
    // The test looks at the incoming type, not at nSqlType, which may already have been switched
    // to SQL_TYPE_TIMESTAMP.
    const SQLSMALLINT nDigits = nOdbcType == SQL_TIMESTAMP ? TIMESTAMP_DECIMAL_DIGITS : 0;
    SQLRETURN nRet =
        ODBC_CALL(pConnection, BindParameter, hStmt, SQLUSMALLINT(nPos), SQL_PARAM_INPUT, nCType,
                  nSqlType, nColumnSize, nDigits, rpDataBuffer, 0, pLengthBuffer);
    ThrowException(pConnection, nRet, hStmt, SQL_HANDLE_STMT, xContext);
}

// Binds a result column to a value held by the program, as needed when a row is inserted or
// updated through the cursor. BindCol stores the addresses, so rBuffer and pLength must outlive
// the binding. pValue is cast without a check according to nOdbcType, and a null pValue binds the
// column as NULL.
void OTools::bindValue(OConnection* pConnection, SQLHANDLE hStmt, sal_Int32 nColumn,
                       SQLSMALLINT nOdbcType, SQLLEN nMaxLen, const void* pValue,
                       OBindBuffer& rBuffer, SQLLEN* pLength,
                       const orv::Reference<orv::XInterface>& xContext, rtl_TextEncoding eEncoding,
                       bool bUseOldTimeDate)
{
    SQLSMALLINT nCType = 0, nSqlType = 0;
    // Columns are bound with the wide flag off, so text goes through toBytes and aNarrowText,
    // never through aWideText.
    getBindTypes(false, bUseOldTimeDate, nOdbcType, nCType, nSqlType);
    SQLPOINTER pData = rBuffer.pData.get();
    if (!pValue)
        *pLength = SQL_NULL_DATA;
    else
    {
        try
        {
            switch (nOdbcType)
            {
            case SQL_CHAR:
            case SQL_VARCHAR:
                // The string is held in rBuffer because its address is bound; a local string would
                // be destroyed before the driver reads it.
                rBuffer.aNarrowText =
                    toBytes(*static_cast<const rtl::OUString*>(pValue), eEncoding);
                pData = const_cast<char*>(rBuffer.aNarrowText.getStr());
                *pLength = SQL_NTS;
                break;
            case SQL_NUMERIC:
            case SQL_DECIMAL:
                rBuffer.aNarrowText =
                    toBytes(rtl::OUString::number(*static_cast<const double*>(pValue)), eEncoding);
                pData = const_cast<char*>(rBuffer.aNarrowText.getStr());
                *pLength = rBuffer.aNarrowText.getLength();
                break;
            case SQL_BIGINT:
                copyValue<sal_Int64>(rBuffer.pData.get(), rBuffer.nSize, pValue);
                *pLength = 8;
                break;
            case SQL_BIT:
            case SQL_TINYINT:
                copyValue<sal_Int8>(rBuffer.pData.get(), rBuffer.nSize, pValue);
                *pLength = 1;
                break;
            case SQL_SMALLINT:
                copyValue<sal_Int16>(rBuffer.pData.get(), rBuffer.nSize, pValue);
                *pLength = 2;
                break;
            case SQL_INTEGER:
                copyValue<sal_Int32>(rBuffer.pData.get(), rBuffer.nSize, pValue);
                *pLength = 4;
                break;
            case SQL_FLOAT:
                copyValue<float>(rBuffer.pData.get(), rBuffer.nSize, pValue);
                *pLength = 4;
                break;
            case SQL_REAL:
            case SQL_DOUBLE:
                copyValue<double>(rBuffer.pData.get(), rBuffer.nSize, pValue);
                *pLength = 8;
                break;
            case SQL_BINARY:
            case SQL_VARBINARY:
            {
                const auto& rBytes = *static_cast<const orv::Sequence<sal_Int8>*>(pValue);
                // As in bindData, this is the caller's own memory, which must remain valid for as
                // long as the column is bound.
                pData = const_cast<sal_Int8*>(rBytes.getConstArray());
                *pLength = rBytes.getLength();
                break;
            }
            case SQL_LONGVARBINARY:
            {
                const auto& rBytes = *static_cast<const orv::Sequence<sal_Int8>*>(pValue);
                *pLength = SQL_LEN_DATA_AT_EXEC(rBytes.getLength());
                // No memory is bound here: the column number itself, dressed as a pointer, is the
                // token the driver returns when it asks for the data. It must not be dereferenced,
                // unlike the token of bindParameter, which is the address of a buffer holding the
                // position.
                pData = reinterpret_cast<SQLPOINTER>(static_cast<intptr_t>(nColumn));
                break;
            }
            case SQL_LONGVARCHAR:
            {
                const auto& rText = *static_cast<const rtl::OUString*>(pValue);
                *pLength = SQL_LEN_DATA_AT_EXEC(toBytes(rText, eEncoding).getLength());
                pData = reinterpret_cast<SQLPOINTER>(static_cast<intptr_t>(nColumn));
                break;
            }
            case SQL_DATE:
            case SQL_TIME:
                // One copy serves both types, since the date and the time structure each consist
                // of three 16-bit fields, 6 bytes in total.
                copyValue<SQL_DATE_STRUCT>(rBuffer.pData.get(), rBuffer.nSize, pValue);
                *pLength = 6;
                break;
            case SQL_TIMESTAMP:
                copyValue<SQL_TIMESTAMP_STRUCT>(rBuffer.pData.get(), rBuffer.nSize, pValue);
                *pLength = 16;
                break;
            default:
                break;
            }
        }
        catch (...)
        {
            pData = rBuffer.pData.get();
        }
    }
    SQLRETURN nRet = ODBC_CALL(pConnection, BindCol, hStmt, SQLUSMALLINT(nColumn), nCType, pData,
                               nMaxLen, pLength);
    ThrowException(pConnection, nRet, hStmt, SQL_HANDLE_STMT, xContext);
}

// Reads a column with a single call into memory the caller provides, which suits values of fixed
// size. nTargetSize is the size of pTarget in bytes, and the target's type has to match nCType.
void OTools::getValue(OConnection* pConnection, SQLHANDLE hStmt, sal_Int32 nColumn,
                      SQLSMALLINT nCType, bool& rWasNull,
                      const orv::Reference<orv::XInterface>& xContext, void* pTarget,
                      SQLLEN nTargetSize)
{
    SQLLEN nIndicator = SQL_NULL_DATA;
    SQLRETURN nRet = ODBC_CALL(pConnection, GetData, hStmt, SQLUSMALLINT(nColumn), nCType, pTarget,
                               nTargetSize, &nIndicator);
    // The final false turns "no data" into an exception, so a return from here means that the
    // driver answered for this column. The indicator is looked at only after this check.
    ThrowException(pConnection, nRet, hStmt, SQL_HANDLE_STMT, xContext, false);
    rWasNull = nIndicator == SQL_NULL_DATA;
}

namespace
{

/** Reads a column in pieces into rOut (units of Unit): each piece takes at most what the buffer
    holds less its terminator, whatever the indicator claims; pieces go on only while the driver
    says the value was cut. Answers whether the value is NULL. */
template <class Unit>
bool readPieces(OConnection* pConnection, SQLHANDLE hStmt, sal_Int32 nColumn, SQLSMALLINT nCType,
                SQLSMALLINT nNextCType, SQLLEN nBufferBytes, SQLLEN nTerminatorBytes,
                const orv::Reference<orv::XInterface>& xContext, std::vector<Unit>& rOut)
{
    // On the stack and not cleared: a catalog listing reads several short texts a row.
    std::array<Unit, OTools::READ_CHUNK + 2> aBuffer;
    // The limit is in units, not bytes: the wide caller passes (READ_CHUNK - 1) * 2 bytes, which
    // is READ_CHUNK - 1 units, and with the two spare ones it still fits.
    assert(std::size_t(nBufferBytes / SQLLEN(sizeof(Unit))) + 2 <= aBuffer.size());
    const SQLLEN nRoom = nBufferBytes - nTerminatorBytes;
    // Each further GetData call for the same column continues where the last one stopped. The
    // first round may use another C type than the later ones, which is how getBytesValue switches
    // to SQL_C_BINARY.
    for (bool bFirst = true;; bFirst = false)
    {
        SQLLEN nIndicator = 0;
        SQLRETURN nRet =
            ODBC_CALL(pConnection, GetData, hStmt, SQLUSMALLINT(nColumn),
                      bFirst ? nCType : nNextCType, aBuffer.data(), nBufferBytes, &nIndicator);
        OTools::ThrowException(pConnection, nRet, hStmt, SQL_HANDLE_STMT, xContext);
        if (nRet == SQL_NO_DATA)
            break;
        // Only the first piece can report NULL; rOut is then still empty.
        if (bFirst && nIndicator == SQL_NULL_DATA)
            return true;
        // The indicator gives what was left before the call, not what was written. With a buffer
        // of 10 bytes and a terminator of 1, a 20-byte text reports 20, 11 and 2: the first two
        // exceed the room of 9 and count as cut, the third ends the loop, and 9 + 9 + 2 bytes are
        // collected.
        const bool bCut =
            nRet == SQL_SUCCESS_WITH_INFO && (nIndicator == SQL_NO_TOTAL || nIndicator > nRoom);
        // A cut piece fills the room completely. Otherwise the indicator is the length, clamped so
        // that a negative or oversized claim cannot move the copy outside the buffer.
        const SQLLEN nTake = bCut ? nRoom : std::clamp<SQLLEN>(nIndicator, 0, nRoom);
        rOut.insert(rOut.end(), aBuffer.begin(), aBuffer.begin() + nTake / SQLLEN(sizeof(Unit)));
        if (!bCut)
            break;
    }
    return false;
}

} // namespace

// Reads a column of any type as text. Wide columns are fetched as UTF-16 and need no decoding, so
// eEncoding matters just for the others, which the driver converts to narrow text. A NULL gives an
// empty string, and rWasNull is what tells it from a truly empty value.
rtl::OUString OTools::getStringValue(OConnection* pConnection, SQLHANDLE hStmt, sal_Int32 nColumn,
                                     SQLSMALLINT nSqlType, bool& rWasNull,
                                     const orv::Reference<orv::XInterface>& xContext,
                                     rtl_TextEncoding eEncoding)
{
    if (nSqlType == SQL_WCHAR || nSqlType == SQL_WVARCHAR || nSqlType == SQL_WLONGVARCHAR)
    {
        std::vector<sal_Unicode> aText;
        // The sizes are in bytes, two per unit, with two more for the wide terminator. A surrogate
        // pair split between pieces is joined again in aText before the string is built.
        rWasNull = readPieces(pConnection, hStmt, nColumn, SQL_C_WCHAR, SQL_C_WCHAR,
                              (READ_CHUNK - 1) * 2, 2, xContext, aText);
        return rtl::OUString(aText.data(), sal_Int32(aText.size()));
    }
    // Bytes are collected before decoding: a piece border may fall inside a character.
    std::vector<char> aBytes;
    rWasNull = readPieces(pConnection, hStmt, nColumn, SQL_C_CHAR, SQL_C_CHAR, READ_CHUNK - 1, 1,
                          xContext, aBytes);
    return fromBytes(aBytes.data(), sal_Int32(aBytes.size()), eEncoding);
}

orv::Sequence<sal_Int8> OTools::getBytesValue(OConnection* pConnection, SQLHANDLE hStmt,
                                              sal_Int32 nColumn, SQLSMALLINT nCType, bool& rWasNull,
                                              const orv::Reference<orv::XInterface>& xContext)
{
    std::vector<sal_Int8> aBytes;
    // Binary data has no terminator, hence the 0: the whole buffer counts as room. NULL and an
    // empty value both give an empty sequence and differ in rWasNull alone.
    rWasNull = readPieces(pConnection, hStmt, nColumn, nCType, SQL_C_BINARY, READ_CHUNK - 1, 0,
                          xContext, aBytes);
    return orv::Sequence<sal_Int8>(aBytes.data(), sal_Int32(aBytes.size()));
}

// Asks for a text property of the connection, first with a buffer that suits ordinary answers and
// a second time if the driver reports a longer one.
void OTools::GetInfo(OConnection* pConnection, SQLHANDLE hDbc, SQLUSMALLINT nInfo,
                     rtl::OUString& rValue, const orv::Reference<orv::XInterface>& xContext,
                     rtl_TextEncoding eEncoding)
{
    std::vector<char> aBuffer(512, 0);
    SQLSMALLINT nLen = 0;
    SQLRETURN nRet = ODBC_CALL(pConnection, GetInfo, hDbc, nInfo, aBuffer.data(),
                               SQLSMALLINT(aBuffer.size() - 1), &nLen);
    ThrowException(pConnection, nRet, hDbc, SQL_HANDLE_DBC, xContext);
    // The driver is told 511 bytes including the terminator, so 510 characters fit and a reported
    // 511 means a cut. For 600 the buffer becomes 602 bytes, of which 601 are offered: 600
    // characters and the terminator. Beyond MAX_INFO_TEXT there is no second call and the
    // shortened text is used.
    if (nRet == SQL_SUCCESS_WITH_INFO && nLen >= SQLSMALLINT(aBuffer.size() - 1) &&
        nLen <= MAX_INFO_TEXT)
    {
        // The answer did not fit (a keyword list, say): ask again with room for all of it.
        aBuffer.assign(std::size_t(nLen) + 2, 0);
        SQLSMALLINT nLen2 = 0;
        nRet = ODBC_CALL(pConnection, GetInfo, hDbc, nInfo, aBuffer.data(),
                         SQLSMALLINT(aBuffer.size() - 1), &nLen2);
        ThrowException(pConnection, nRet, hDbc, SQL_HANDLE_DBC, xContext);
        // The second answer replaces the first length, as it belongs to the text now in the
        // buffer.
        nLen = nLen2;
    }
    // Never trust the length beyond what the buffer holds up to its terminator.
    sal_Int32 nHeld = sal_Int32(::strnlen(aBuffer.data(), aBuffer.size() - 1));
    sal_Int32 nTake = std::clamp<sal_Int32>(nLen, 0, nHeld);
    rValue = fromBytes(aBuffer.data(), nTake, eEncoding);
}

void OTools::GetInfo(OConnection* pConnection, SQLHANDLE hDbc, SQLUSMALLINT nInfo,
                     sal_Int32& rValue, const orv::Reference<orv::XInterface>& xContext)
{
    // Cleared first so that any bytes the driver leaves unwritten read as zero. The same holds for
    // the unsigned and the 16-bit variants below.
    rValue = 0;
    SQLSMALLINT nLen = 0;
    SQLRETURN nRet = ODBC_CALL(pConnection, GetInfo, hDbc, nInfo, &rValue, 4, &nLen);
    ThrowException(pConnection, nRet, hDbc, SQL_HANDLE_DBC, xContext);
}

void OTools::GetInfo(OConnection* pConnection, SQLHANDLE hDbc, SQLUSMALLINT nInfo,
                     sal_uInt32& rValue, const orv::Reference<orv::XInterface>& xContext)
{
    rValue = 0;
    SQLSMALLINT nLen = 0;
    SQLRETURN nRet = ODBC_CALL(pConnection, GetInfo, hDbc, nInfo, &rValue, 4, &nLen);
    ThrowException(pConnection, nRet, hDbc, SQL_HANDLE_DBC, xContext);
}

// This variant is for properties that ODBC defines as 16 bits wide; the overload is chosen by the
// caller's variable, so its type has to fit the property asked for.
void OTools::GetInfo(OConnection* pConnection, SQLHANDLE hDbc, SQLUSMALLINT nInfo,
                     sal_uInt16& rValue, const orv::Reference<orv::XInterface>& xContext)
{
    rValue = 0;
    SQLSMALLINT nLen = 0;
    SQLRETURN nRet = ODBC_CALL(pConnection, GetInfo, hDbc, nInfo, &rValue, 2, &nLen);
    ThrowException(pConnection, nRet, hDbc, SQL_HANDLE_DBC, xContext);
}

void OTools::GetInfo(OConnection* pConnection, SQLHANDLE hDbc, SQLUSMALLINT nInfo, bool& rValue,
                     const orv::Reference<orv::XInterface>& xContext)
{
    unsigned char c = 0;
    SQLSMALLINT nLen = 0;
    SQLRETURN nRet = ODBC_CALL(pConnection, GetInfo, hDbc, nInfo, &c, 1, &nLen);
    ThrowException(pConnection, nRet, hDbc, SQL_HANDLE_DBC, xContext);
    rValue = c != 0;
}

// Turns an ODBC return code into an exception or returns quietly. It must be called right after
// the call it checks, with the same handle, because the next ODBC function on that handle replaces
// the diagnostics. Only the first diagnostic record is read.
void OTools::ThrowException(const OConnection* pConnection, SQLRETURN nRet, SQLHANDLE hHandle,
                            SQLSMALLINT nHandleType,
                            const orv::Reference<orv::XInterface>& xContext, bool bNoDataAccepted,
                            rtl_TextEncoding eEncoding)
{
    switch (nRet)
    {
    // An invalid handle cannot be asked for diagnostics, so the exception carries no text, state
    // or context.
    case SQL_INVALID_HANDLE:
        throw qdbc::SQLException(rtl::OUString(), orv::Reference<orv::XInterface>(),
                                 rtl::OUString(), 0, orv::Any());
    case SQL_SUCCESS:
    // Warnings pass without notice; a caller that cares, such as readPieces or the text GetInfo,
    // looks at the return code itself.
    case SQL_SUCCESS_WITH_INFO:
    case SQL_STILL_EXECUTING:
    case SQL_NEED_DATA:
        return;
    case SQL_NO_DATA:
        if (bNoDataAccepted)
            return;
        // An unaccepted end of data is treated like an error and goes on to the diagnostics.
        break;
    default:
        break;
    }
    // SQL states have five characters; the extra element and the zero filling keep the text
    // terminated.
    SQLCHAR aState[SQL_SQLSTATE_SIZE + 1] = {};
    SQLINTEGER nNativeError = 0;
    SQLCHAR aMessage[512] = {};
    SQLSMALLINT nTextLength = 0;
    SQLRETURN nDiag = ODBC_CALL(pConnection, GetDiagRec, nHandleType, hHandle, 1, aState,
                                &nNativeError, aMessage, sizeof(aMessage) - 1, &nTextLength);
    rtl::OUString aMessageText, aStateText;
    if (nDiag == SQL_SUCCESS || nDiag == SQL_SUCCESS_WITH_INFO)
    {
        const char* pMessage = reinterpret_cast<const char*>(aMessage);
        sal_Int32 nHeld = sal_Int32(::strnlen(pMessage, sizeof(aMessage) - 1));
        // The driver reports the full message length even when it had to shorten the text: with
        // 900 reported and 510 held, 510 are taken.
        aMessageText = fromBytes(pMessage, std::clamp<sal_Int32>(nTextLength, 0, nHeld), eEncoding);
        const char* pState = reinterpret_cast<const char*>(aState);
        aStateText = fromBytes(pState, sal_Int32(::strnlen(pState, SQL_SQLSTATE_SIZE)), eEncoding);
    }
    else
        nNativeError = 0;
    throw qdbc::SQLException(aMessageText, xContext, aStateText, nNativeError, orv::Any());
}

rtl::OUString OTools::getCursorName(OConnection* pConnection, SQLHANDLE hStmt)
{
    SQLCHAR aName[257] = {};
    SQLSMALLINT nLen = 0;
    ODBC_CALL(pConnection, GetCursorName, hStmt, aName, 256, &nLen);
    const char* p = reinterpret_cast<const char*>(aName);
    // The length comes from the zero-filled array and not from nLen, so a driver reporting a
    // longer name than it stored cannot cause a read past the end.
    return rtl::OUString(p, sal_Int32(::strnlen(p, 256)), RTL_TEXTENCODING_ASCII_US);
}

SQL_DATE_STRUCT OTools::DateToOdbcDate(const util::Date& rDate)
{
    SQL_DATE_STRUCT a{};
    a.year = SQLSMALLINT(rDate.Year);
    a.month = rDate.Month;
    a.day = rDate.Day;
    return a;
}

SQL_TIME_STRUCT OTools::TimeToOdbcTime(const util::Time& rTime)
{
    SQL_TIME_STRUCT a{};
    a.hour = rTime.Hours;
    a.minute = rTime.Minutes;
    a.second = rTime.Seconds;
    return a;
}

// Unlike the time structure, this one can carry parts of a second. The braces zero the structure,
// and every field is then filled from the given value.
SQL_TIMESTAMP_STRUCT OTools::DateTimeToTimestamp(const util::DateTime& rDateTime)
{
    SQL_TIMESTAMP_STRUCT a{};
    a.year = SQLSMALLINT(rDateTime.Year);
    a.month = rDateTime.Month;
    a.day = rDateTime.Day;
    a.hour = rDateTime.Hours;
    a.minute = rDateTime.Minutes;
    a.second = rDateTime.Seconds;
    // ODBC counts the fraction in billionths of a second, and one hundredth is 10,000,000 of them:
    // 45 hundredths become 450,000,000. Even 99 gives 990,000,000, which fits the 32-bit field.
    a.fraction = SQLUINTEGER(rDateTime.HundredthSeconds) * 10000000u;
    return a;
}

} // namespace connectivity::odbc
