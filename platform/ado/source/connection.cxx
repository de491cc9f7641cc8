// The ODBC provider's Connection and Command, and the class objects that make them.
#include "objects.hxx"

#include <algorithm>
#include <mutex>
#include <utility>

namespace ado::provider
{

namespace
{

// Copies a text out, as ADO's string getters do.
HRESULT giveText(const std::u16string& s, BSTR* p)
{
    if (!p)
        return E_POINTER;
    *p = newBstr(s);
    // newBstr may give null for want of memory, so a null is a failure unless the text was empty,
    // where it still counts as success.
    return *p || s.empty() ? S_OK : E_OUTOFMEMORY;
}

// The length comes from SysStringLen, so a NUL inside the text is kept. A null BSTR has length 0
// and gives an empty text, the same as an empty BSTR.
std::u16string textOf(BSTR b)
{
    return std::u16string(b ? b : u"", SysStringLen(b));
}

// A value for an ODBC connect string attribute: braced when it could end or add attributes.
std::string attributeValue(const std::string& s)
{
    // A semicolon would end the attribute, a brace could open or close a quoted value, and a space
    // at either end could be trimmed off. An empty text is plain; testing it first keeps front()
    // and back() from being called on it.
    bool bPlain = s.find_first_of(";{}") == std::string::npos &&
                  (s.empty() || (s.front() != ' ' && s.back() != ' '));
    if (bPlain)
        return s;
    // Inside braces a closing brace is doubled so that it does not end the value: a;b}c becomes
    // {a;b}}c}.
    std::string out = "{";
    for (char c : s)
    {
        out += c;
        if (c == '}')
            out += '}';
    }
    return out + "}";
}

// The ODBC connect string of an ADO one: the "Provider" attribute is ADO's, not the driver's.
std::string odbcConnectString(const std::u16string& rAdo, BSTR user, BSTR password)
{
    // Walks the string one attribute at a time. A semicolon inside braces does not split, so
    // Provider=X;Driver={A;B};Server=h drops the first attribute and gives Driver={A;B};Server=h.
    std::string s = toUtf8(rAdo.data(), rAdo.size()), out;
    std::size_t i = 0;
    while (i < s.size())
    {
        std::size_t nEnd = i;
        int nBraces = 0;
        while (nEnd < s.size() && (s[nEnd] != ';' || nBraces))
        {
            if (s[nEnd] == '{')
                ++nBraces;
            else if (s[nEnd] == '}' && nBraces)
                --nBraces;
            ++nEnd;
        }
        // The key is what stands before the first equals sign, compared in lower case; an
        // attribute without one is its own key. The attribute itself is copied with its case
        // unchanged.
        std::string a = s.substr(i, nEnd - i);
        std::string aKey = a.substr(0, a.find('='));
        for (char& c : aKey)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        // Empty attributes, as two semicolons in a row or one at the end leave them, are dropped
        // too.
        if (!a.empty() && aKey != "provider")
            out += (out.empty() ? "" : ";") + a;
        i = nEnd + 1;
    }
    // A separate user or password follows whatever the string holds. A null or empty one adds
    // nothing, so credentials written in the string stay in force.
    if (SysStringLen(user))
        out += ";UID=" + attributeValue(toUtf8(user));
    if (SysStringLen(password))
        out += ";PWD=" + attributeValue(toUtf8(password));
    return out;
}

} // namespace

// Both collections are made with the connection and stay the same objects across Open and Close,
// so a failure can be recorded even while no ODBC handle exists.
Connection::Connection() : Object(&IID_ADOConnection)
{
    m_pErrors = new Errors;
    m_pProperties = new Properties;
}

// Going away counts as closing: an open transaction is rolled back, not committed.
Connection::~Connection()
{
    Close();
}

// The shared answer of the methods that need an open connection; Command::Execute uses it as well.
HRESULT Connection::closedError()
{
    return m_pErrors->addMessage(adErrObjectClosed,
                                 u"Operation is not allowed when the object is closed.");
}

HRESULT Connection::get_ConnectionString(BSTR* pbstr)
{
    return giveText(m_aConnectionString, pbstr);
}

HRESULT Connection::put_ConnectionString(BSTR bstr)
{
    // Open reads the stored string when it connects, so a change is refused while the connection
    // is open.
    if (isOpen())
        return m_pErrors->addMessage(adErrObjectOpen,
                                     u"Operation is not allowed when the object is open.");
    m_aConnectionString = textOf(bstr);
    return S_OK;
}

// Hands out the collection that readProviderProperties fills during Open, not a snapshot of it.
HRESULT Connection::get_Properties(ADOProperties** ppvObject)
{
    if (!ppvObject)
        return E_POINTER;
    *ppvObject = fresh(m_pProperties.p());
    return S_OK;
}

HRESULT Connection::get_CommandTimeout(LONG* plTimeout)
{
    // The comma expression stores the value and then yields S_OK; a null pointer is answered with
    // E_POINTER and nothing is written. The other one-line getters work the same way.
    return plTimeout ? (*plTimeout = m_nCommandTimeout, S_OK) : E_POINTER;
}

HRESULT Connection::put_CommandTimeout(LONG lTimeout)
{
    if (lTimeout < 0)
        return m_pErrors->addMessage(adErrInvalidArgument, u"A time-out is never negative.");
    m_nCommandTimeout = lTimeout;
    return S_OK;
}

HRESULT Connection::get_ConnectionTimeout(LONG* plTimeout)
{
    return plTimeout ? (*plTimeout = m_nConnectionTimeout, S_OK) : E_POINTER;
}

// Takes effect at the next Open, which gives it to the driver as the login time-out in seconds. A
// connection already open is not touched.
HRESULT Connection::put_ConnectionTimeout(LONG lTimeout)
{
    if (lTimeout < 0)
        return m_pErrors->addMessage(adErrInvalidArgument, u"A time-out is never negative.");
    m_nConnectionTimeout = lTimeout;
    return S_OK;
}

HRESULT Connection::get_Version(BSTR* pbstr)
{
    return giveText(u"2.8", pbstr);
}

// The list holds plain pointers, so a recordset must be taken off it before it goes away. Removing
// one that is not listed changes nothing.
void Connection::removeReader(Recordset* p)
{
    m_aReaders.erase(std::remove(m_aReaders.begin(), m_aReaders.end(), p), m_aReaders.end());
}

// Takes the connection apart in the reverse order of Open. Each step tests its own handle or flag
// and clears it, so this can run after an Open that failed halfway, on a closed connection and
// from the destructor.
HRESULT Connection::Close()
{
    // Recordsets still reading hold statements of this connection, so they stop before the
    // disconnect. The loop ends because stopReading takes the recordset off the list; it works
    // from the back and reads the list anew each time, so no iterator goes stale.
    while (!m_aReaders.empty())
        m_aReaders.back()->stopReading();
    if (m_hDbc != SQL_NULL_HDBC)
    {
        // ODBC refuses to disconnect while a transaction is open, so the work is rolled back
        // first.
        if (m_nTransactionLevel > 0)
            SQLEndTran(SQL_HANDLE_DBC, m_hDbc, SQL_ROLLBACK);
        SQLDisconnect(m_hDbc);
        SQLFreeHandle(SQL_HANDLE_DBC, m_hDbc);
        m_hDbc = SQL_NULL_HDBC;
    }
    // The environment can be freed only once its connection handle is gone.
    if (m_hEnv != SQL_NULL_HENV)
    {
        SQLFreeHandle(SQL_HANDLE_ENV, m_hEnv);
        m_hEnv = SQL_NULL_HENV;
    }
    // The flag pairs one releaseOdbc with the one acquireOdbc that succeeded in Open. It comes
    // after the last ODBC call here, since the handles above still need the library.
    if (m_bBound)
    {
        m_bBound = false;
        releaseOdbc();
    }
    m_nTransactionLevel = 0;
    return S_OK;
}

// Builds the connection in steps: ODBC library, environment, connection handle, attributes,
// connect, properties. Each failure after the library is acquired ends in Close, which undoes just
// the steps done so far, so the object can be opened again. The options argument is ignored.
HRESULT Connection::Open(BSTR ConnectionString, BSTR UserID, BSTR Password, LONG)
{
    if (isOpen())
        return m_pErrors->addMessage(adErrObjectOpen,
                                     u"Operation is not allowed when the object is open.");
    // A null or empty argument keeps the string set through put_ConnectionString; any other
    // replaces it, even if the connect then fails.
    if (SysStringLen(ConnectionString))
        m_aConnectionString = textOf(ConnectionString);
    std::string aWhy;
    if (!acquireOdbc(aWhy))
        return m_pErrors->addMessage(adErrProviderFailed, fromUtf8(aWhy));
    // Set as soon as the library is held, so that every later way out through Close gives it back.
    m_bBound = true;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQLHANDLE(nullptr), &m_hEnv)))
    {
        Close();
        return m_pErrors->addMessage(adErrProviderFailed, u"The ODBC driver manager failed.");
    }
    // The driver manager wants the ODBC version declared before a connection handle is allocated
    // from the environment.
    SQLSetEnvAttr(m_hEnv, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, m_hEnv, &m_hDbc)))
    {
        // The diagnostics of a failed allocation hang on the environment handle, so they are read
        // before Close frees it.
        HRESULT hr = m_pErrors->addDiagnostics(SQL_HANDLE_ENV, m_hEnv);
        m_hDbc = SQL_NULL_HDBC;
        Close();
        return hr;
    }
    // The login time-out and access mode must reach the handle before the connect to have a say in
    // it.
    SQLSetConnectAttr(m_hDbc, SQL_ATTR_LOGIN_TIMEOUT,
                      reinterpret_cast<SQLPOINTER>(SQLULEN(m_nConnectionTimeout)), 0);
    if (m_eMode == adModeRead)
        SQLSetConnectAttr(m_hDbc, SQL_ATTR_ACCESS_MODE,
                          reinterpret_cast<SQLPOINTER>(SQLULEN(SQL_MODE_READ_ONLY)), 0);
    std::string aConnect = odbcConnectString(m_aConnectionString, UserID, Password);
    SQLCHAR aOut[1024];
    SQLSMALLINT nOut = 0;
    SQLRETURN rc = SQLDriverConnect(m_hDbc, nullptr, reinterpret_cast<SQLCHAR*>(aConnect.data()),
                                    SQLSMALLINT(aConnect.size()), aOut, sizeof aOut, &nOut,
                                    SQL_DRIVER_NOPROMPT);
    if (!SQL_SUCCEEDED(rc))
    {
        // Errors are read off the handle first, as freeing it discards them. The handle is then
        // freed and cleared here, so Close does not try to disconnect a connection that was not
        // made.
        HRESULT hr = m_pErrors->addDiagnostics(SQL_HANDLE_DBC, m_hDbc);
        SQLFreeHandle(SQL_HANDLE_DBC, m_hDbc);
        m_hDbc = SQL_NULL_HDBC;
        Close();
        return hr;
    }
    // A mode left unknown is settled as read-write, the access that was just opened. A mode the
    // caller chose stays as it is.
    if (m_eMode == adModeUnknown)
        m_eMode = adModeReadWrite;
    // Runs last, since each property is asked of the connected driver.
    readProviderProperties();
    return S_OK;
}

// Asks the driver for a text. A failed call, or an answer that still does not fit on the second
// try, gives an empty string, so callers cannot tell a refusal from an empty answer.
std::string infoText(SQLHDBC h, SQLUSMALLINT nInfo)
{
    // A long answer (a keyword list) is asked again with the room it said it needs.
    std::string aBuf(512, '\0');
    for (int nTry = 0; nTry < 2; ++nTry)
    {
        SQLSMALLINT n = 0;
        if (!SQL_SUCCEEDED(SQLGetInfo(h, nInfo, aBuf.data(), SQLSMALLINT(aBuf.size()), &n)) ||
            n < 0)
            return {};
        // The length does not count the closing NUL, so it must be strictly less than the buffer.
        // A length of 511 fits in 512; a length of 2000 does not, and the second try has 2001
        // bytes.
        if (std::size_t(n) < aBuf.size())
        {
            aBuf.resize(std::size_t(n));
            return aBuf;
        }
        aBuf.assign(std::size_t(n) + 1, '\0');
    }
    return {};
}

// ODBC answers some questions with 16 bits and others with 32, and writes the width of the
// question whatever the buffer. bShort must therefore match the question asked: a wrong choice
// would overrun the short variable or fill just half of the long one. A failed call gives 0.
LONG infoNumber(SQLHDBC h, SQLUSMALLINT nInfo, bool bShort)
{
    SQLUINTEGER n = 0;
    SQLUSMALLINT s = 0;
    if (bShort)
        return SQL_SUCCEEDED(SQLGetInfo(h, nInfo, &s, sizeof s, nullptr)) ? LONG(s) : 0;
    return SQL_SUCCEEDED(SQLGetInfo(h, nInfo, &n, sizeof n, nullptr)) ? LONG(n) : 0;
}

namespace
{

// OLE DB's identifier case of ODBC's (DBPROPVAL_IC_UPPER 1, LOWER 2, SENSITIVE 4, MIXED 8).
LONG identifierCase(LONG nOdbc)
{
    // ODBC's codes run 1, 2, 3, 4 where OLE DB's are bits, so sensitive goes from 3 to 4 and mixed
    // from 4 to 8. The 0 that infoNumber gives on failure also ends up as mixed.
    switch (nOdbc)
    {
    case SQL_IC_UPPER:
        return 1;
    case SQL_IC_LOWER:
        return 2;
    case SQL_IC_SENSITIVE:
        return 4;
    default:
        return 8;
    }
}

} // namespace

// Fills the properties with what the connected driver says about itself and its server. It needs a
// live connection handle; a question the driver refuses gives an empty text, 0 or false instead of
// making Open fail.
void Connection::readProviderProperties()
{
    struct TextInfo
    {
        const char16_t* pName;
        SQLUSMALLINT nInfo;
    };
    for (const TextInfo& r :
         {TextInfo{u"DBMS Name", SQL_DBMS_NAME}, TextInfo{u"DBMS Version", SQL_DBMS_VER},
          TextInfo{u"Data Source Name", SQL_DATA_SOURCE_NAME},
          TextInfo{u"User Name", SQL_USER_NAME}, TextInfo{u"Catalog Term", SQL_CATALOG_TERM},
          TextInfo{u"Schema Term", SQL_SCHEMA_TERM},
          TextInfo{u"Procedure Term", SQL_PROCEDURE_TERM}, TextInfo{u"Table Term", SQL_TABLE_TERM},
          TextInfo{u"Provider Version", SQL_DRIVER_VER}})
        m_pProperties->set(r.pName, CComVariant(fromUtf8(infoText(m_hDbc, r.nInfo))));
    m_pProperties->set(u"Provider Name", CComVariant(u"MSDASQL.DLL"));
    m_pProperties->set(u"Provider Friendly Name",
                       CComVariant(u"Microsoft OLE DB Provider for ODBC Drivers"));
    m_aQuote = infoText(m_hDbc, SQL_IDENTIFIER_QUOTE_CHAR);
    // ODBC says with a single space that the server has no identifier quote. It is turned into an
    // empty string before the property below is set, so the space is not taken for a quote.
    if (m_aQuote == " ")
        m_aQuote.clear();
    // OLE DB's literals (IDBInfo): the quote, the catalog separator and the pattern escape.
    m_pProperties->set(u"Literal Quote Prefix", CComVariant(fromUtf8(m_aQuote)));
    m_pProperties->set(u"Literal Catalog Separator",
                       CComVariant(fromUtf8(infoText(m_hDbc, SQL_CATALOG_NAME_SEPARATOR))));
    m_pProperties->set(u"Literal Escape Percent",
                       CComVariant(fromUtf8(infoText(m_hDbc, SQL_SEARCH_PATTERN_ESCAPE))));
    m_pProperties->set(u"Identifier Case Sensitivity",
                       CComVariant(identifierCase(infoNumber(m_hDbc, SQL_IDENTIFIER_CASE, true))));
    m_pProperties->set(
        u"Quoted Identifier Sensitivity",
        CComVariant(identifierCase(infoNumber(m_hDbc, SQL_QUOTED_IDENTIFIER_CASE, true))));
    m_pProperties->set(u"Maximum Tables in SELECT",
                       CComVariant(infoNumber(m_hDbc, SQL_MAX_TABLES_IN_SELECT, true)));
    m_pProperties->set(u"Max Columns in Table",
                       CComVariant(infoNumber(m_hDbc, SQL_MAX_COLUMNS_IN_TABLE, true)));
    m_pProperties->set(u"Max Columns in ORDER BY",
                       CComVariant(infoNumber(m_hDbc, SQL_MAX_COLUMNS_IN_ORDER_BY, true)));
    m_pProperties->set(u"Max Columns in GROUP BY",
                       CComVariant(infoNumber(m_hDbc, SQL_MAX_COLUMNS_IN_GROUP_BY, true)));
    m_pProperties->set(u"Maximum Row Size",
                       CComVariant(infoNumber(m_hDbc, SQL_MAX_ROW_SIZE, false)));
    m_pProperties->set(u"Maximum Index Size",
                       CComVariant(infoNumber(m_hDbc, SQL_MAX_INDEX_SIZE, false)));
    m_pProperties->set(u"Active Sessions",
                       CComVariant(infoNumber(m_hDbc, SQL_MAX_DRIVER_CONNECTIONS, true)));
    // OLE DB's DBPROPVAL_TI_* bits of ODBC's SQL_TXN_* ones.
    const LONG nIsolation = infoNumber(m_hDbc, SQL_TXN_ISOLATION_OPTION, false);
    // Example: a driver offering read committed (2) and serializable (8) answers 10, which becomes
    // 0x1000 | 0x100000 = 0x101000. Levels it does not offer add no bit, and a failed call leaves
    // 0.
    LONG nLevels = 0;
    for (auto [nOdbc, nOleDb] : {std::pair<LONG, LONG>{SQL_TXN_READ_UNCOMMITTED, 0x100},
                                 {SQL_TXN_READ_COMMITTED, 0x1000},
                                 {SQL_TXN_REPEATABLE_READ, 0x10000},
                                 {SQL_TXN_SERIALIZABLE, 0x100000}})
        if (nIsolation & nOdbc)
            nLevels |= nOleDb;
    m_pProperties->set(u"Isolation Levels", CComVariant(nLevels));
    // The driver answers yes and no questions with the text Y or N; anything but Y, an empty
    // answer included, gives false.
    m_pProperties->set(u"Stored Procedures", CComVariant(infoText(m_hDbc, SQL_PROCEDURES) == "Y"));
    m_pProperties->set(u"Read-Only Data Source",
                       CComVariant(infoText(m_hDbc, SQL_DATA_SOURCE_READ_ONLY) == "Y"));
    readSqlProperties();
}

namespace
{
// An ODBC code through a table of OLE DB's; a code the table lacks gives nNone.
LONG mapped(LONG nOdbc, std::initializer_list<std::pair<LONG, LONG>> aMap, LONG nNone = 0)
{
    for (const auto& [nFrom, nTo] : aMap)
        if (nOdbc == nFrom)
            return nTo;
    return nNone;
}

// OLE DB's bits of the ODBC bits a mask holds.
LONG bits(LONG nOdbc, std::initializer_list<std::pair<LONG, LONG>> aMap)
{
    // Bits without an entry in the table are dropped. For the schema usage, ODBC's 1 | 2 | 4 (data
    // statements, procedure calls, table definition) gives 1 | 2 = 3, as the procedure bit has no
    // entry and table definition moves from 4 to 2.
    LONG n = 0;
    for (const auto& [nFrom, nTo] : aMap)
        if (nOdbc & nFrom)
            n |= nTo;
    return n;
}
} // namespace

// The SQL dialect's properties, in OLE DB's codes of what the ODBC driver says.
void Connection::readSqlProperties()
{
    // The second argument must fit the question: true for those ODBC answers with 16 bits, false
    // for the 32-bit ones, which are mainly its bit masks.
    auto number = [this](SQLUSMALLINT nInfo, bool bShort)
    { return infoNumber(m_hDbc, nInfo, bShort); };
    auto yes = [this](SQLUSMALLINT nInfo) { return infoText(m_hDbc, nInfo) == "Y"; };
    // DBPROPVAL_NC_END 1, HIGH 2, LOW 4, START 8.
    m_pProperties->set(
        u"NULL Collation Order",
        CComVariant(
            mapped(number(SQL_NULL_COLLATION, true),
                   {{SQL_NC_HIGH, 2}, {SQL_NC_LOW, 4}, {SQL_NC_START, 8}, {SQL_NC_END, 1}})));
    // DBPROPVAL_CB_NULL 1, NON_NULL 2.
    m_pProperties->set(u"NULL Concatenation Behavior",
                       CComVariant(mapped(number(SQL_CONCAT_NULL_BEHAVIOR, true),
                                          {{SQL_CB_NULL, 1}, {SQL_CB_NON_NULL, 2}})));
    // DBPROPVAL_CD_NOTNULL.
    m_pProperties->set(u"Column Definition",
                       CComVariant(number(SQL_NON_NULLABLE_COLUMNS, true) == SQL_NNC_NON_NULL
                                       ? LONG(1)
                                       : LONG(0)));
    m_pProperties->set(u"ORDER BY Columns in Select List",
                       CComVariant(yes(SQL_ORDER_BY_COLUMNS_IN_SELECT)));
    // DBPROPVAL_GB_EQUALS_SELECT 1, CONTAINS_SELECT 2, NO_RELATION 4, NOT_SUPPORTED 8, COLLATE 16.
    m_pProperties->set(
        u"GROUP BY Support",
        CComVariant(mapped(number(SQL_GROUP_BY, true), {{SQL_GB_NOT_SUPPORTED, 8},
                                                        {SQL_GB_GROUP_BY_EQUALS_SELECT, 1},
                                                        {SQL_GB_GROUP_BY_CONTAINS_SELECT, 2},
                                                        {SQL_GB_NO_RELATION, 4},
                                                        {SQL_GB_COLLATE, 16}})));
    // DBPROPVAL_SQL_ODBC_MINIMUM 1, ODBC_CORE 2, ODBC_EXTENDED 4, ANSI89_IEF 8, ANSI92_ENTRY
    // 0x10, FIPS_TRANSITIONAL 0x20, ANSI92_INTERMEDIATE 0x40, ANSI92_FULL 0x80; each level
    // holds the ones below it.
    const LONG nGrammar = number(SQL_ODBC_SQL_CONFORMANCE, true);
    const LONG nLevel = number(SQL_SQL_CONFORMANCE, false);
    // The minimum grammar is claimed for every driver. A driver with core grammar, the integrity
    // feature and SQL-92 entry level ends with 1 | 2 | 8 | 0x10 = 0x1B.
    LONG nSql = 1;
    if (nGrammar >= SQL_OSC_CORE)
        nSql |= 2;
    if (nGrammar >= SQL_OSC_EXTENDED)
        nSql |= 4;
    if (yes(SQL_INTEGRITY))
        nSql |= 8;
    if (nLevel >= SQL_SC_SQL92_ENTRY)
        nSql |= 0x10;
    if (nLevel >= SQL_SC_FIPS127_2_TRANSITIONAL)
        nSql |= 0x20;
    if (nLevel >= SQL_SC_SQL92_INTERMEDIATE)
        nSql |= 0x40;
    if (nLevel >= SQL_SC_SQL92_FULL)
        nSql |= 0x80;
    m_pProperties->set(u"SQL Support", CComVariant(nSql));
    // OLE DB's outer join bits are ODBC's.
    m_pProperties->set(u"Outer Join Capabilities", CComVariant(number(SQL_OJ_CAPABILITIES, false)));
    // DBPROPVAL_CL_START 1, END 2, as ODBC's.
    m_pProperties->set(u"Catalog Location", CComVariant(number(SQL_CATALOG_LOCATION, true)));
    // DBPROPVAL_SU_DML_STATEMENTS 1, TABLE_DEFINITION 2, INDEX_DEFINITION 4,
    // PRIVILEGE_DEFINITION 8 (OLE DB names no procedure calls).
    m_pProperties->set(u"Schema Usage", CComVariant(bits(number(SQL_SCHEMA_USAGE, false),
                                                         {{SQL_SU_DML_STATEMENTS, 1},
                                                          {SQL_SU_TABLE_DEFINITION, 2},
                                                          {SQL_SU_INDEX_DEFINITION, 4},
                                                          {SQL_SU_PRIVILEGE_DEFINITION, 8}})));
    // DBPROPVAL_SQ_CORRELATEDSUBQUERIES 1, COMPARISON 2, EXISTS 4, IN 8, QUANTIFIED 16.
    m_pProperties->set(u"Subquery Support", CComVariant(bits(number(SQL_SUBQUERIES, false),
                                                             {{SQL_SQ_CORRELATED_SUBQUERIES, 1},
                                                              {SQL_SQ_COMPARISON, 2},
                                                              {SQL_SQ_EXISTS, 4},
                                                              {SQL_SQ_IN, 8},
                                                              {SQL_SQ_QUANTIFIED, 16}})));
    // Cursors kept open: DBPROPVAL_TR_COMMIT 2, TR_ABORT 16. Prepared commands kept:
    // DBPROPVAL_CB_PRESERVE 2 (ODBC's "close" keeps them too), else DBPROPVAL_CB_DELETE 1.
    const LONG nCommit = number(SQL_CURSOR_COMMIT_BEHAVIOR, true);
    const LONG nRollback = number(SQL_CURSOR_ROLLBACK_BEHAVIOR, true);
    // Cursors that close count as not kept here, though prepared commands survive the same answer
    // below. With close on commit and preserve on rollback the value is 0 | 16 = 16.
    m_pProperties->set(u"Isolation Retention",
                       CComVariant(LONG((nCommit == SQL_CB_PRESERVE ? 2 : 0) |
                                        (nRollback == SQL_CB_PRESERVE ? 16 : 0))));
    m_pProperties->set(u"Prepare Commit Behavior",
                       CComVariant(nCommit == SQL_CB_DELETE ? LONG(1) : LONG(2)));
    m_pProperties->set(u"Prepare Abort Behavior",
                       CComVariant(nRollback == SQL_CB_DELETE ? LONG(1) : LONG(2)));
    // DBPROPVAL_TC_NONE 0, DML 1, DDL_COMMIT 2, DDL_IGNORE 4, ALL 8.
    m_pProperties->set(
        u"Transaction DDL",
        CComVariant(mapped(
            number(SQL_TXN_CAPABLE, true),
            {{SQL_TC_DML, 1}, {SQL_TC_DDL_COMMIT, 2}, {SQL_TC_DDL_IGNORE, 4}, {SQL_TC_ALL, 8}})));
    m_pProperties->set(u"Maximum Row Size Includes BLOB",
                       CComVariant(yes(SQL_MAX_ROW_SIZE_INCLUDES_LONG)));
    // Conversions in SQL: the driver's CONVERT or CAST.
    m_pProperties->set(u"Rowset Conversions on Command",
                       CComVariant((number(SQL_CONVERT_FUNCTIONS, false) &
                                    (SQL_FN_CVT_CONVERT | SQL_FN_CVT_CAST)) != 0));
}

// Runs the text directly and gives the open statement to a new recordset. Errors go to the
// connection's collection. The caller's recordset pointer is null unless the whole call succeeds,
// and the options argument is ignored.
HRESULT Connection::Execute(BSTR CommandText, VARIANT* RecordsAffected, LONG,
                            _ADORecordset** ppiRset)
{
    if (ppiRset)
        *ppiRset = nullptr;
    if (!isOpen())
        return closedError();
    // Held by a unique_ptr so that each early return frees the statement until page takes it over.
    auto pStatement = std::make_unique<Statement>();
    HRESULT hr = pStatement->allocate(m_hDbc, *m_pErrors);
    if (FAILED(hr))
        return hr;
    std::string aSql = toUtf8(CommandText);
    SQLRETURN rc = SQLExecDirect(pStatement->get(), reinterpret_cast<SQLCHAR*>(aSql.data()),
                                 SQLINTEGER(aSql.size()));
    // SQL_NO_DATA is how ODBC 3 reports an update or delete that touched no row, so it is no
    // error.
    if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA)
        return m_pErrors->addDiagnostics(SQL_HANDLE_STMT, pStatement->get());
    // The count is taken before the statement moves into the recordset. It stays -1 when the
    // driver does not know it, as is common for a SELECT.
    SQLLEN nAffected = -1;
    SQLRowCount(pStatement->get(), &nAffected);
    if (RecordsAffected)
    {
        // Clearing frees what the caller's VARIANT held, so it must have been initialised.
        VariantClear(RecordsAffected);
        RecordsAffected->vt = VT_I4;
        RecordsAffected->lVal = LONG(nAffected);
    }
    // The recordset is made even when the caller wants none; it then goes away with pRs at the end
    // of the call, and the statement with it.
    CComPtr<Recordset> pRs(new Recordset);
    hr = pRs->page(this, std::move(pStatement), nullptr, textOf(CommandText));
    if (FAILED(hr))
        return hr;
    if (ppiRset)
        *ppiRset = pRs.Detach();
    return S_OK;
}

// Starts a transaction by turning autocommit off; ODBC then opens one with the next statement. If
// the driver refuses, the level stays 0.
HRESULT Connection::BeginTrans(LONG* TransactionLevel)
{
    if (!isOpen())
        return closedError();
    if (m_nTransactionLevel == 0 &&
        !SQL_SUCCEEDED(SQLSetConnectAttr(m_hDbc, SQL_ATTR_AUTOCOMMIT,
                                         reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0)))
        return m_pErrors->addDiagnostics(SQL_HANDLE_DBC, m_hDbc);
    // ODBC has one transaction level; a nested BeginTrans stays in it.
    m_nTransactionLevel = 1;
    if (TransactionLevel)
        *TransactionLevel = m_nTransactionLevel;
    return S_OK;
}

// Commit and rollback share this; nHow is SQL_COMMIT or SQL_ROLLBACK. If the driver cannot end the
// transaction, the level and autocommit are left alone, so the caller can still try again or roll
// back.
HRESULT Connection::endTransaction(SQLSMALLINT nHow)
{
    if (!isOpen())
        return closedError();
    if (m_nTransactionLevel == 0)
        return m_pErrors->addMessage(adErrProviderFailed, u"No transaction is active.");
    if (!SQL_SUCCEEDED(SQLEndTran(SQL_HANDLE_DBC, m_hDbc, nHow)))
        return m_pErrors->addDiagnostics(SQL_HANDLE_DBC, m_hDbc);
    m_nTransactionLevel = 0;
    // Must follow SQLEndTran: turning autocommit on inside an open transaction commits it, which
    // would undo the meaning of a rollback.
    SQLSetConnectAttr(m_hDbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON),
                      0);
    return S_OK;
}

HRESULT Connection::CommitTrans()
{
    return endTransaction(SQL_COMMIT);
}

HRESULT Connection::RollbackTrans()
{
    return endTransaction(SQL_ROLLBACK);
}

HRESULT Connection::get_Errors(ADOErrors** ppvObject)
{
    if (!ppvObject)
        return E_POINTER;
    *ppvObject = fresh(m_pErrors.p());
    return S_OK;
}

// A driver that cannot name a current catalog gives an empty text and success, not an error.
HRESULT Connection::get_DefaultDatabase(BSTR* pbstr)
{
    if (!isOpen())
        return closedError();
    char aBuf[1024];
    SQLINTEGER n = 0;
    if (!SQL_SUCCEEDED(SQLGetConnectAttr(m_hDbc, SQL_ATTR_CURRENT_CATALOG, aBuf, sizeof aBuf, &n)))
        return giveText(u"", pbstr);
    // The length is that of the full name, even if it was cut to fit. Clamping holds it to 1023,
    // the most the buffer has beside its NUL, and turns a negative length into 0.
    return giveText(
        fromUtf8(std::string(aBuf, std::size_t(std::clamp<SQLINTEGER>(n, 0, sizeof aBuf - 1)))),
        pbstr);
}

// The name goes to the driver in UTF-8 with its length in bytes, which can exceed its number of
// characters.
HRESULT Connection::put_DefaultDatabase(BSTR bstr)
{
    if (!isOpen())
        return closedError();
    std::string a = toUtf8(bstr);
    if (!SQL_SUCCEEDED(
            SQLSetConnectAttr(m_hDbc, SQL_ATTR_CURRENT_CATALOG, a.data(), SQLINTEGER(a.size()))))
        return m_pErrors->addDiagnostics(SQL_HANDLE_DBC, m_hDbc);
    return S_OK;
}

// The result is preset to unspecified, so it is defined on every failure after the null check. A
// driver's answer outside the four levels, such as 0 for no transactions, leaves it so and still
// succeeds.
HRESULT Connection::get_IsolationLevel(IsolationLevelEnum* Level)
{
    if (!Level)
        return E_POINTER;
    *Level = adXactUnspecified;
    if (!isOpen())
        return closedError();
    SQLUINTEGER n = 0;
    if (!SQL_SUCCEEDED(SQLGetConnectAttr(m_hDbc, SQL_ATTR_TXN_ISOLATION, &n, sizeof n, nullptr)))
        return m_pErrors->addDiagnostics(SQL_HANDLE_DBC, m_hDbc);
    switch (n)
    {
    case SQL_TXN_READ_UNCOMMITTED:
        *Level = adXactReadUncommitted;
        break;
    case SQL_TXN_READ_COMMITTED:
        *Level = adXactReadCommitted;
        break;
    case SQL_TXN_REPEATABLE_READ:
        *Level = adXactRepeatableRead;
        break;
    case SQL_TXN_SERIALIZABLE:
        *Level = adXactSerializable;
        break;
    default:
        break;
    }
    return S_OK;
}

// Takes the four levels ODBC has. Unspecified, which the getter can return, is refused here, so a
// value read cannot always be written back. The level is asked of the driver on each read and not
// stored in this object, so it does not carry over to a later Open.
HRESULT Connection::put_IsolationLevel(IsolationLevelEnum Level)
{
    if (!isOpen())
        return closedError();
    SQLULEN n = 0;
    switch (Level)
    {
    case adXactReadUncommitted:
        n = SQL_TXN_READ_UNCOMMITTED;
        break;
    case adXactReadCommitted:
        n = SQL_TXN_READ_COMMITTED;
        break;
    case adXactRepeatableRead:
        n = SQL_TXN_REPEATABLE_READ;
        break;
    case adXactSerializable:
        n = SQL_TXN_SERIALIZABLE;
        break;
    default:
        return m_pErrors->addMessage(adErrInvalidArgument, u"The isolation level is not known.");
    }
    if (!SQL_SUCCEEDED(
            SQLSetConnectAttr(m_hDbc, SQL_ATTR_TXN_ISOLATION, reinterpret_cast<SQLPOINTER>(n), 0)))
        return m_pErrors->addDiagnostics(SQL_HANDLE_DBC, m_hDbc);
    return S_OK;
}

HRESULT Connection::get_Mode(ConnectModeEnum* plMode)
{
    return plMode ? (*plMode = m_eMode, S_OK) : E_POINTER;
}

// Takes read, write, read-write and unknown; the share modes, alone or combined with these, are
// refused.
HRESULT Connection::put_Mode(ConnectModeEnum lMode)
{
    if (lMode != adModeRead && lMode != adModeReadWrite && lMode != adModeWrite &&
        lMode != adModeUnknown)
        return m_pErrors->addMessage(adErrInvalidArgument, u"The mode is not known.");
    if (isOpen())
    {
        // ODBC knows just two access modes, so all but plain read are sent as read-write.
        SQLULEN n = lMode == adModeRead ? SQL_MODE_READ_ONLY : SQL_MODE_READ_WRITE;
        if (!SQL_SUCCEEDED(SQLSetConnectAttr(m_hDbc, SQL_ATTR_ACCESS_MODE,
                                             reinterpret_cast<SQLPOINTER>(n), 0)))
            return m_pErrors->addDiagnostics(SQL_HANDLE_DBC, m_hDbc);
    }
    // Stored after the driver agreed, so a refusal leaves the old mode. On a closed connection
    // storing is all that happens, and the next Open applies it.
    m_eMode = lMode;
    return S_OK;
}

HRESULT Connection::get_Provider(BSTR* pbstr)
{
    return giveText(u"MSDASQL", pbstr);
}

// Reports just open or closed, with no state for connecting, executing or fetching.
HRESULT Connection::get_State(LONG* plObjState)
{
    return plObjState ? (*plObjState = isOpen() ? adStateOpen : adStateClosed, S_OK) : E_POINTER;
}

// ---- Command

Command::Command() : Object(&IID_ADOCommand)
{
    // The collection is given its command so that Parameters::Refresh can come back to
    // describeParameters.
    m_pParameters = new Parameters(this);
}

Command::~Command() = default;

// Each call makes a new collection, so what a caller sets in one is not seen through the next.
HRESULT Command::get_Properties(ADOProperties** ppvObject)
{
    if (!ppvObject)
        return E_POINTER;
    *ppvObject = fresh(new Properties);
    return S_OK;
}

// No connection is a valid state: it gives a null pointer with S_OK, so callers must test the
// pointer as well as the result.
HRESULT Command::get_ActiveConnection(_ADOConnection** ppvObject)
{
    if (!ppvObject)
        return E_POINTER;
    *ppvObject = m_pConnection ? fresh(static_cast<_ADOConnection*>(m_pConnection.p())) : nullptr;
    return S_OK;
}

HRESULT Command::putref_ActiveConnection(_ADOConnection* pCon)
{
    // Only this provider's connections can run its commands.
    m_pConnection = static_cast<Connection*>(pCon);
    return S_OK;
}

HRESULT Command::get_CommandText(BSTR* pbstr)
{
    return giveText(m_aText, pbstr);
}

HRESULT Command::put_CommandText(BSTR bstr)
{
    m_aText = textOf(bstr);
    // Parameters belong to the markers of one text, so new text drops them. Callers set the text
    // first and append or refresh parameters after it; setting the same text again empties the
    // collection too.
    m_pParameters->m_aItems.clear();
    return S_OK;
}

HRESULT Command::get_CommandTimeout(LONG* pl)
{
    return pl ? (*pl = m_nTimeout, S_OK) : E_POINTER;
}

HRESULT Command::put_CommandTimeout(LONG Timeout)
{
    if (Timeout < 0)
        return E_INVALIDARG;
    m_nTimeout = Timeout;
    return S_OK;
}

HRESULT Command::get_Prepared(VARIANT_BOOL* pfPrepared)
{
    return pfPrepared ? (*pfPrepared = m_bPrepared ? VARIANT_TRUE : VARIANT_FALSE, S_OK)
                      : E_POINTER;
}

HRESULT Command::put_Prepared(VARIANT_BOOL fPrepared)
{
    m_bPrepared = fPrepared == VARIANT_TRUE;
    return S_OK;
}

// Asks the driver which parameters the text has and rebuilds the collection from the answer. The
// text is prepared on a statement of its own and not executed. Values already set are lost, as
// each item is a new Parameter.
HRESULT Command::describeParameters()
{
    if (!m_pConnection || !m_pConnection->isOpen())
        return E_FAIL;
    Statement aStatement;
    HRESULT hr = aStatement.allocate(m_pConnection->dbc(), m_pConnection->errors());
    if (FAILED(hr))
        return hr;
    std::string aSql = toUtf8(m_aText.data(), m_aText.size());
    if (!SQL_SUCCEEDED(SQLPrepare(aStatement.get(), reinterpret_cast<SQLCHAR*>(aSql.data()),
                                  SQLINTEGER(aSql.size()))))
        return m_pConnection->errors().addDiagnostics(SQL_HANDLE_STMT, aStatement.get());
    SQLSMALLINT nCount = 0;
    if (!SQL_SUCCEEDED(SQLNumParams(aStatement.get(), &nCount)))
        return m_pConnection->errors().addDiagnostics(SQL_HANDLE_STMT, aStatement.get());
    // Cleared only now, so a text that fails to prepare or count leaves the old parameters in
    // place.
    m_pParameters->m_aItems.clear();
    // ODBC counts markers from 1. The items are added in that order, which is what lets run find
    // the marker of an item from its index.
    for (SQLUSMALLINT i = 1; i <= nCount; ++i)
    {
        CComPtr<Parameter> p(new Parameter);
        SQLSMALLINT nType = 0, nDigits = 0, nNullable = 0;
        SQLULEN nSize = 0;
        // Drivers that cannot describe parameters leave the type to the value.
        if (SQL_SUCCEEDED(
                SQLDescribeParam(aStatement.get(), i, &nType, &nSize, &nDigits, &nNullable)))
        {
            p->m_eType = adoTypeOfSql(nType, false);
            // ODBC's size is unsigned and wider than a LONG on 64-bit platforms; it is capped at
            // the greatest LONG so that an unbounded column type does not turn negative.
            p->m_nSize = LONG(std::min<SQLULEN>(nSize, 0x7FFFFFFF));
            p->m_nScale = BYTE(std::clamp<SQLSMALLINT>(nDigits, 0, 255));
            if (nType == SQL_LONGVARBINARY || nType == SQL_LONGVARCHAR || nType == SQL_WLONGVARCHAR)
                p->m_nAttributes |= adParamLong;
        }
        // Added even if the describe failed; leaving one out would move each later parameter to
        // the wrong marker.
        m_pParameters->m_aItems.push_back(p);
    }
    return S_OK;
}

// Builds the statement, binds the parameters and executes it, leaving the results unread for
// Execute. The caller has checked that there is an open connection. Bound buffers are used by ODBC
// after this returns, for output values above all, so rBound must live as long as the statement
// does.
HRESULT Command::run(Statement& rStatement, BoundParameters& rBound, SQLLEN* pAffected)
{
    Errors& rErrors = m_pConnection->errors();
    HRESULT hr = rStatement.allocate(m_pConnection->dbc(), rErrors);
    if (FAILED(hr))
        return hr;
    std::string aSql = toUtf8(m_aText.data(), m_aText.size());
    // By type, p(?) becomes {call p(?)} and t becomes SELECT * FROM t. The other types, unknown
    // included, run the text as it stands.
    if (m_eType == adCmdStoredProc)
        aSql = "{call " + aSql + "}";
    else if (m_eType == adCmdTable)
        aSql = "SELECT * FROM " + aSql;
    // With 0 the attribute is not set, which leaves the driver's own default.
    if (m_nTimeout > 0)
        SQLSetStmtAttr(rStatement.get(), SQL_ATTR_QUERY_TIMEOUT,
                       reinterpret_cast<SQLPOINTER>(SQLULEN(m_nTimeout)), 0);
    for (std::size_t i = 0; i < m_pParameters->m_aItems.size(); ++i)
    {
        const Parameter& r = *m_pParameters->m_aItems[i];
        // Parameters are matched to markers by position: item 0 is marker 1. Their names play no
        // part here.
        const SQLUSMALLINT nPos = SQLUSMALLINT(i + 1);
        // The flag tells an input-output parameter, whose current value is sent as well, from a
        // plain output or return value.
        if (r.m_eDirection == adParamOutput || r.m_eDirection == adParamReturnValue ||
            r.m_eDirection == adParamInputOutput)
            hr = rBound.bindOutput(rStatement.get(), nPos, r.m_aValue, r.m_eType, r.m_nScale,
                                   r.m_eDirection == adParamInputOutput, rErrors);
        else
            hr = rBound.bind(rStatement.get(), nPos, r.m_aValue, r.m_eType, r.m_nScale, rErrors);
        if (FAILED(hr))
            return hr;
    }
    {
        // Cancel can reach the statement from here on. The lock is let go before the execution,
        // since holding it would make Cancel wait for the very call it is to end.
        std::lock_guard aGuard(m_aRunningMutex);
        m_hRunning = rStatement.get();
    }
    SQLRETURN rc = SQLExecDirect(rStatement.get(), reinterpret_cast<SQLCHAR*>(aSql.data()),
                                 SQLINTEGER(aSql.size()));
    {
        // Cleared before the result is looked at, so the handle is withdrawn on the error path
        // too, where the caller frees the statement.
        std::lock_guard aGuard(m_aRunningMutex);
        m_hRunning = SQL_NULL_HSTMT;
    }
    if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA)
        return rErrors.addDiagnostics(SQL_HANDLE_STMT, rStatement.get());
    *pAffected = -1;
    SQLRowCount(rStatement.get(), pAffected);
    return S_OK;
}

// Runs the command and chooses how its rows reach the caller: read in full when there are output
// parameters, otherwise handed over as an open statement. The parameters argument and the options
// are ignored; values come from the Parameters collection.
HRESULT Command::Execute(VARIANT* RecordsAffected, VARIANT*, LONG, _ADORecordset** ppiRs)
{
    if (ppiRs)
        *ppiRs = nullptr;
    if (!m_pConnection || !m_pConnection->isOpen())
    {
        // Without a connection there is no lasting collection to record the message in, so a
        // temporary one turns it into the result code.
        Errors aLocal;
        return m_pConnection
                   ? m_pConnection->closedError()
                   : aLocal.addMessage(adErrObjectClosed, u"The command has no connection.");
    }
    auto pStatement = std::make_unique<Statement>();
    // Kept on the heap like the statement, because both move into the recordset together when it
    // goes on reading after this call.
    auto pBound = std::make_unique<BoundParameters>();
    SQLLEN nAffected = -1;
    HRESULT hr = run(*pStatement, *pBound, &nAffected);
    if (FAILED(hr))
        return hr;
    if (RecordsAffected)
    {
        VariantClear(RecordsAffected);
        RecordsAffected->vt = VT_I4;
        RecordsAffected->lVal = LONG(nAffected);
    }
    CComPtr<Recordset> pRs(new Recordset);
    // Output values arrive after every result, so a call with outputs reads them all now.
    if (hasOutputs())
    {
        // The rows are copied out first, since moving on to the later results discards those not
        // yet read. The statement stays here and is freed when the call ends.
        hr = pRs->loadResults(m_pConnection.p(), pStatement->get(), m_aText);
        if (SUCCEEDED(hr))
            hr = collectOutputs(*pStatement, *pBound);
    }
    else
        hr = pRs->page(m_pConnection.p(), std::move(pStatement), std::move(pBound), m_aText);
    // The next AppendChunk of a parameter starts a new value.
    for (const auto& p : m_pParameters->m_aItems)
        p->m_bAppending = false;
    if (FAILED(hr))
        return hr;
    if (ppiRs)
        *ppiRs = pRs.Detach();
    return S_OK;
}

// A procedure's return value counts as an output like any direction other than input.
bool Command::hasOutputs() const
{
    return std::any_of(m_pParameters->m_aItems.begin(), m_pParameters->m_aItems.end(),
                       [](const CComPtr<Parameter>& p) { return p->m_eDirection != adParamInput; });
}

// Skips the remaining results of the call and then copies the output buffers into the parameters'
// values. If a later result fails, its diagnostics are returned and no value is changed.
HRESULT Command::collectOutputs(Statement& rStatement, BoundParameters& rBound)
{
    if (!hasOutputs())
        return S_OK;
    // Output values arrive once every result of the call has been passed.
    for (;;)
    {
        SQLRETURN rc = SQLMoreResults(rStatement.get());
        if (rc == SQL_NO_DATA)
            break;
        if (!SQL_SUCCEEDED(rc))
            return m_pConnection->errors().addDiagnostics(SQL_HANDLE_STMT, rStatement.get());
    }
    // Uses the same index plus 1 as run did when binding, so the collection must not change
    // between the two.
    for (std::size_t i = 0; i < m_pParameters->m_aItems.size(); ++i)
        if (m_pParameters->m_aItems[i]->m_eDirection != adParamInput)
            rBound.outputValue(SQLUSMALLINT(i + 1), m_pParameters->m_aItems[i]->m_aValue);
    return S_OK;
}

// Makes a parameter that is not yet part of the command; the caller has to append it, and the
// order of appending decides its marker. The one reference made here passes to the caller.
HRESULT Command::CreateParameter(BSTR Name, DataTypeEnum Type, ParameterDirectionEnum Direction,
                                 LONG Size, VARIANT Value, _ADOParameter** ppiprm)
{
    if (!ppiprm)
        return E_POINTER;
    CComPtr<Parameter> p(new Parameter);
    p->m_aName = textOf(Name);
    p->m_eType = Type;
    p->m_eDirection = Direction;
    p->m_nSize = Size;
    p->m_aValue.Copy(&Value);
    *ppiprm = p.Detach();
    return S_OK;
}

HRESULT Command::get_Parameters(ADOParameters** ppvObject)
{
    if (!ppvObject)
        return E_POINTER;
    *ppvObject = fresh(m_pParameters.p());
    return S_OK;
}

// Accepts the types that run can handle; others, such as a stored file, are refused and leave the
// old type.
HRESULT Command::put_CommandType(CommandTypeEnum lCmdType)
{
    if (lCmdType != adCmdText && lCmdType != adCmdTable && lCmdType != adCmdStoredProc &&
        lCmdType != adCmdUnknown && lCmdType != adCmdUnspecified)
        return E_INVALIDARG;
    m_eType = lCmdType;
    return S_OK;
}

HRESULT Command::get_CommandType(CommandTypeEnum* plCmdType)
{
    return plCmdType ? (*plCmdType = m_eType, S_OK) : E_POINTER;
}

HRESULT Command::get_Name(BSTR* pbstrName)
{
    return giveText(m_aName, pbstrName);
}

HRESULT Command::put_Name(BSTR bstrName)
{
    m_aName = textOf(bstrName);
    return S_OK;
}

// The running execution, if any, ends with the driver's "cancelled" error; the handle stays
// valid while the lock is held, since the run clears it before it can be freed.
HRESULT Command::Cancel()
{
    std::lock_guard aGuard(m_aRunningMutex);
    // With nothing running there is nothing to cancel, which is a success.
    if (m_hRunning == SQL_NULL_HSTMT)
        return S_OK;
    SQLRETURN rc = SQLCancel(m_hRunning);
    if (!SQL_SUCCEEDED(rc) && m_pConnection)
        return m_pConnection->errors().addDiagnostics(SQL_HANDLE_STMT, m_hRunning);
    return S_OK;
}

// ---- Parameters

HRESULT Parameters::get_Count(LONG* c)
{
    return c ? (*c = LONG(m_aItems.size()), S_OK) : E_POINTER;
}

// Finds a parameter by the index the caller gives; the pointer is null when there is none.
HRESULT Parameters::get_Item(VARIANT Index, _ADOParameter** ppvObject)
{
    if (!ppvObject)
        return E_POINTER;
    *ppvObject = nullptr;
    // The names are listed in the order of the items, so the position indexOf finds in them can be
    // used on m_aItems directly. Delete relies on the same match.
    std::vector<std::u16string> aNames;
    for (const auto& p : m_aItems)
        aNames.push_back(p->m_aName);
    std::size_t n = 0;
    if (!indexOf(Index, aNames, n))
        return adoError(adErrItemNotFound);
    *ppvObject = fresh(static_cast<_ADOParameter*>(m_aItems[n].p()));
    return S_OK;
}

// Replaces the collection with what the driver describes, so parameters appended by hand and their
// values are lost.
HRESULT Parameters::Refresh()
{
    return m_pOwner->describeParameters();
}

// Adds at the end, at the next marker. Names are not compared, so two parameters may share one;
// binding goes by position and is not affected.
HRESULT Parameters::Append(IDispatch* pObject)
{
    // Only this provider's parameters (made by CreateParameter) can be appended.
    if (!pObject)
        return E_POINTER;
    m_aItems.emplace_back(static_cast<Parameter*>(static_cast<_ADOParameter*>(pObject)));
    return S_OK;
}

HRESULT Parameters::Delete(VARIANT Index)
{
    std::vector<std::u16string> aNames;
    for (const auto& p : m_aItems)
        aNames.push_back(p->m_aName);
    std::size_t n = 0;
    if (!indexOf(Index, aNames, n))
        return adoError(adErrItemNotFound);
    // The parameters behind the deleted one move up by one and so bind to the marker before their
    // old one.
    m_aItems.erase(m_aItems.begin() + std::ptrdiff_t(n));
    return S_OK;
}

// Makes a getter and a setter for a plain field. The setters take any value without a check; what
// they store is read when the command is next run.
#define ADO_PARAMETER_FIELD(NAME, TYPE, MEMBER)                                                    \
    HRESULT Parameter::get_##NAME(TYPE* p)                                                         \
    {                                                                                              \
        return p ? (*p = MEMBER, S_OK) : E_POINTER;                                                \
    }                                                                                              \
    HRESULT Parameter::put_##NAME(TYPE v)                                                          \
    {                                                                                              \
        MEMBER = v;                                                                                \
        return S_OK;                                                                               \
    }
ADO_PARAMETER_FIELD(Type, DataTypeEnum, m_eType)
ADO_PARAMETER_FIELD(Direction, ParameterDirectionEnum, m_eDirection)
ADO_PARAMETER_FIELD(Precision, BYTE, m_nPrecision)
ADO_PARAMETER_FIELD(NumericScale, BYTE, m_nScale)
ADO_PARAMETER_FIELD(Size, LONG, m_nSize)
#undef ADO_PARAMETER_FIELD

HRESULT Parameter::get_Name(BSTR* pbstr)
{
    return giveText(m_aName, pbstr);
}

HRESULT Parameter::put_Name(BSTR bstr)
{
    m_aName = textOf(bstr);
    return S_OK;
}

HRESULT Parameter::get_Value(VARIANT* pvar)
{
    if (!pvar)
        return E_POINTER;
    // The target is initialised, not cleared, since an out argument may hold anything on entry.
    // The caller gets a copy and frees it.
    VariantInit(pvar);
    return VariantCopy(pvar, &m_aValue);
}

// Setting a whole value ends any run of chunks, so the next AppendChunk replaces it instead of
// adding to it.
HRESULT Parameter::put_Value(VARIANT val)
{
    m_bAppending = false;
    return m_aValue.Copy(&val);
}

HRESULT Parameter::get_Attributes(LONG* pl)
{
    return pl ? (*pl = m_nAttributes, S_OK) : E_POINTER;
}

HRESULT Parameter::put_Attributes(LONG l)
{
    m_nAttributes = l;
    return S_OK;
}

// Builds a long value in pieces, either texts or byte arrays. With the value x set, chunks ab and
// cd give abcd: the first replaces x, the second is added. After the command has executed, a chunk
// ef starts again and gives ef.
HRESULT Parameter::AppendChunk(VARIANT Val)
{
    // A value that is null or empty has nothing to add to, so the chunk becomes the value even in
    // the middle of a run. The first chunk may be of any type, and the run starts only if the copy
    // succeeded.
    if (!m_bAppending || m_aValue.vt == VT_NULL || m_aValue.vt == VT_EMPTY)
    {
        HRESULT hr = m_aValue.Copy(&Val);
        m_bAppending = SUCCEEDED(hr);
        return hr;
    }
    if (m_aValue.vt == VT_BSTR && Val.vt == VT_BSTR)
    {
        // Lengths come from the BSTRs, so NULs inside the pieces survive the joining.
        std::u16string a(m_aValue.bstrVal, SysStringLen(m_aValue.bstrVal));
        a.append(Val.bstrVal, SysStringLen(Val.bstrVal));
        m_aValue = CComVariant(a);
        return S_OK;
    }
    if (m_aValue.vt == (VT_ARRAY | VT_UI1) && Val.vt == (VT_ARRAY | VT_UI1))
    {
        CComVariant aJoined;
        aJoined.vt = VT_ARRAY | VT_UI1;
        // The joined bytes go into a new array owned by aJoined, which frees it after the
        // assignment below.
        aJoined.parray = byteArray(bytesOf(m_aValue) + bytesOf(Val));
        m_aValue = aJoined;
        return S_OK;
    }
    // Reached when the kinds differ, say a text followed by bytes, or when the value is of another
    // type, such as a number. The value gathered so far is kept.
    return adoError(adErrInvalidArgument);
}

// ---- Class objects

namespace
{

template <class T, class I> class Factory : public Object<IClassFactory>
{
public:
    Factory() : Object(&IID_IClassFactory) {}
    HRESULT CreateInstance(IUnknown* pUnkOuter, REFIID riid, void** ppvObject) override
    {
        if (!ppvObject)
            return E_POINTER;
        *ppvObject = nullptr;
        if (pUnkOuter)
            return CLASS_E_NOAGGREGATION;
        // The smart pointer keeps the new object alive during QueryInterface. If the interface is
        // not supported, its release destroys the object and the caller's pointer stays as
        // QueryInterface left it.
        CComPtr<I> p(static_cast<I*>(new T));
        return p->QueryInterface(riid, ppvObject);
    }
    HRESULT LockServer(BOOL) override { return S_OK; }
};

} // namespace

CComPtr<IClassFactory> newCatalogFactory();
CComPtr<IClassFactory> newIndexFactory();
CComPtr<IClassFactory> newKeyFactory();
CComPtr<IClassFactory> newUserFactory();
CComPtr<IClassFactory> newGroupFactory();

} // namespace ado::provider

namespace ado
{

// Makes the classes known to COM inside this process, so that creating one by its CLSID finds the
// factories here. It may be called repeatedly and from several threads: the first call does the
// work and others wait until it is done. COM must be initialised on the calling thread before
// that.
void registerClasses()
{
    static std::once_flag s_aOnce;
    std::call_once(s_aOnce,
                   []
                   {
                       using namespace provider;
                       // The factory pointer is plain and owns nothing; the references are held by
                       // the smart pointers before and inside the loop.
                       struct Entry
                       {
                           const CLSID* pClsid;
                           IClassFactory* pFactory;
                       };
                       // These variables keep the five factories alive until the loop has
                       // registered them, since the table below takes just their addresses.
                       CComPtr<IClassFactory> pCatalog = newCatalogFactory(),
                                              pIndex = newIndexFactory(), pKey = newKeyFactory(),
                                              pUser = newUserFactory(), pGroup = newGroupFactory();
                       for (const Entry& r :
                            {Entry{&CLSID_CADOConnection, new Factory<Connection, _ADOConnection>},
                             Entry{&CLSID_CADOCommand, new Factory<Command, _ADOCommand>},
                             Entry{&CLSID_CADORecordset, new Factory<Recordset, _ADORecordset>},
                             Entry{&CLSID_CADOCatalog, pCatalog.p()},
                             Entry{&CLSID_CADOIndex, pIndex.p()}, Entry{&CLSID_CADOKey, pKey.p()},
                             Entry{&CLSID_CADOUser, pUser.p()},
                             Entry{&CLSID_CADOGroup, pGroup.p()}})
                       {
                           // For the factories made in the table this is the first reference, and
                           // its end frees them if COM took none. COM keeps its own reference to a
                           // class object it registers.
                           CComPtr<IClassFactory> p(r.pFactory);
                           DWORD nCookie = 0;
                           // Multiple use lets one registered factory serve every later request
                           // for its class, not just the first.
                           CoRegisterClassObject(*r.pClsid, p, CLSCTX_INPROC_SERVER,
                                                 REGCLS_MULTIPLEUSE, &nCookie);
                       }
                   });
}

} // namespace ado
