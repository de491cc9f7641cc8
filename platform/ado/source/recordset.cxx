// The ODBC provider's recordset: rows fetched as the cursor reaches them, moves over them, and
// changes sent to the base table by key.
#include "objects.hxx"

#include <algorithm>
#include <limits>

namespace ado::provider
{

// As a target for fetchUpTo this is a count the rows never reach, so reading goes on until the
// result or the MaxRecords limit ends it. moveTo and Move also use it as the highest position they
// can ask for.
constexpr LONG kEveryRow = std::numeric_limits<LONG>::max();

Recordset::Recordset() : Object(&IID_ADORecordset)
{
    // Made at once because errors() dereferences it whenever no connection is set, which is the
    // case until load, Open or putref_ActiveConnection sets one.
    m_pOwnErrors = new Errors;
}

Recordset::~Recordset()
{
    // A recordset dropped in the middle of its result is still listed as a reader with its
    // connection, so it has to take itself off that list before it goes.
    stopReading();
}

Errors& Recordset::errors()
{
    // Messages go to the connection's collection as soon as there is a connection. Setting
    // m_pConnection therefore also decides where later failures of this recordset are reported.
    return m_pConnection ? m_pConnection->errors() : *m_pOwnErrors;
}

HRESULT Recordset::checkOpen()
{
    if (!m_bOpen)
        return errors().addMessage(adErrObjectClosed,
                                   u"Operation is not allowed when the object is closed.");
    return S_OK;
}

// Resets the recordset and reads the current result of h whole. The handle stays the caller's,
// which lets readLaterResults call this for one result after another on the same statement. With a
// null handle it only resets, and page uses it that way.
HRESULT Recordset::load(Connection* pConnection, SQLHSTMT h, const std::u16string& rSource)
{
    stopReading();
    m_pConnection = pConnection;
    m_aSource = rSource;
    m_aRows.clear();
    m_nPos = 0;
    m_bOpen = false;
    if (h == SQL_NULL_HSTMT)
        return S_OK;
    HRESULT hr = describeColumns(h, m_aColumns, errors());
    // A statement without columns, such as an UPDATE, is no failure: the recordset just stays
    // closed and S_OK goes back.
    if (FAILED(hr) || m_aColumns.empty())
        return hr;
    for (;;)
    {
        SQLRETURN rc = SQLFetch(h);
        if (rc == SQL_NO_DATA)
            break;
        if (!SQL_SUCCEEDED(rc))
            return errors().addDiagnostics(SQL_HANDLE_STMT, h);
        m_aRows.emplace_back();
        hr = fetchRow(h, m_aColumns, m_aRows.back(), errors());
        if (FAILED(hr))
            return hr;
        // A limit of 0 means no limit. With a limit of 3 the loop ends right after the third row,
        // without another fetch; rows left over are discarded when SQLMoreResults moves on.
        if (m_nMaxRecords > 0 && LONG(m_aRows.size()) >= m_nMaxRecords)
            break;
    }
    // Set only after the last row is in, so a failure on the way leaves the recordset closed.
    m_bOpen = true;
    return S_OK;
}

HRESULT Recordset::loadResults(Connection* pConnection, SQLHSTMT h, const std::u16string& rSource)
{
    m_aPending.clear();
    HRESULT hr = load(pConnection, h, rSource);
    if (FAILED(hr) || h == SQL_NULL_HSTMT)
        return hr;
    return readLaterResults(h);
}

// The results after the current one, each into a recordset of its own (a closed one with its
// count for a statement without rows), read whole: ODBC reaches them only in turn.
HRESULT Recordset::readLaterResults(SQLHSTMT h)
{
    for (;;)
    {
        const SQLRETURN rc = SQLMoreResults(h);
        if (rc == SQL_NO_DATA)
            return S_OK;
        if (!SQL_SUCCEEDED(rc))
            return errors().addDiagnostics(SQL_HANDLE_STMT, h);
        // Stays -1 when the driver sets no count, and the caller of NextRecordset then sees -1.
        SQLLEN nAffected = -1;
        SQLRowCount(h, &nAffected);
        PendingResult aResult{CComPtr<Recordset>(new Recordset), LONG(nAffected)};
        // The limit has to be handed on before load, which reads it while fetching.
        aResult.pRecordset->m_nMaxRecords = m_nMaxRecords;
        HRESULT hr = aResult.pRecordset->load(m_pConnection.p(), h, m_aSource);
        if (FAILED(hr))
            return hr;
        m_aPending.push_back(std::move(aResult));
    }
}

// Takes over an executed statement and reads its rows as they are needed, where load reads them
// all at once. The bound parameters come along because their buffers must live as long as the
// statement that points to them.
HRESULT Recordset::page(Connection* pConnection, std::unique_ptr<Statement> pStatement,
                        std::unique_ptr<BoundParameters> pBound, const std::u16string& rSource)
{
    m_aPending.clear();
    const SQLHSTMT h = pStatement->get();
    // The null handle makes this a plain reset: it ends a former reading, sets connection and
    // source, and drops the old rows.
    HRESULT hr = load(pConnection, SQL_NULL_HSTMT, rSource);
    if (FAILED(hr))
        return hr;
    hr = describeColumns(h, m_aColumns, errors());
    if (FAILED(hr))
        return hr;
    // Without columns there is nothing to page through. The later results are collected now, since
    // the statement is freed when this method returns.
    if (m_aColumns.empty())
        return readLaterResults(h);
    m_pReading = std::move(pStatement);
    m_pReadingBound = std::move(pBound);
    pConnection->addReader(this);
    m_bOpen = true;
    // Changes find rows by their place in the rows read, so an updatable cursor reads them all.
    return fetchUpTo(m_eLockType == adLockReadOnly ? m_nCacheSize : kEveryRow);
}

// Makes sure that at least nCount rows are in memory, if the result has that many. It reads in
// batches of m_nCacheSize: with a cache of 10 and 10 rows read, a request for 11 brings the total
// to 20. Once the reading has ended it does nothing, so callers need not ask whether a statement
// is still open. Fewer rows than asked for is no error; callers compare with m_aRows.size()
// afterwards.
HRESULT Recordset::fetchUpTo(LONG nCount)
{
    while (m_pReading && LONG(m_aRows.size()) < nCount)
    {
        const SQLHSTMT h = m_pReading->get();
        bool bEnd = false;
        for (LONG i = 0; i < m_nCacheSize && !bEnd; ++i)
        {
            const SQLRETURN rc = SQLFetch(h);
            if (rc == SQL_NO_DATA)
            {
                bEnd = true;
                break;
            }
            if (!SQL_SUCCEEDED(rc))
                return errors().addDiagnostics(SQL_HANDLE_STMT, h);
            // The row is built apart and added only when complete, so a failed fetch leaves no
            // half-filled row among the others.
            std::vector<CComVariant> aRow;
            HRESULT hr = fetchRow(h, m_aColumns, aRow, errors());
            if (FAILED(hr))
                return hr;
            m_aRows.push_back(std::move(aRow));
            // Reaching the limit ends the reading just as the end of the data does, so that the
            // later results are collected in both cases.
            bEnd = m_nMaxRecords > 0 && LONG(m_aRows.size()) >= m_nMaxRecords;
        }
        if (bEnd)
        {
            // The later results have to be read before stopReading, because h belongs to the
            // statement that it frees.
            HRESULT hr = readLaterResults(h);
            stopReading();
            return hr;
        }
    }
    return S_OK;
}

// Ends the paging and may be called at any time; without a statement it returns at once. Rows
// already read stay in m_aRows and can still be moved over.
void Recordset::stopReading()
{
    if (!m_pReading)
        return;
    m_pConnection->removeReader(this);
    // The statement goes before the parameter buffers, so that it never holds pointers to freed
    // memory.
    m_pReading.reset();
    m_pReadingBound.reset();
}

// Closes this recordset and hands out the next result as a recordset of its own. After the last
// result the pointer stays null and the call still succeeds, which is how a caller's loop finds
// its end.
HRESULT Recordset::NextRecordset(VARIANT* RecordsAffected, _ADORecordset** ppiRs)
{
    if (!ppiRs)
        return E_POINTER;
    *ppiRs = nullptr;
    if (m_pReading)
    {
        // The rows not read yet are passed over.
        HRESULT hr = readLaterResults(m_pReading->get());
        // Reading is stopped before the result is checked, so the statement is let go on failure
        // too.
        stopReading();
        if (FAILED(hr))
            return hr;
    }
    m_bOpen = false;
    m_aRows.clear();
    // An edit not yet written is dropped here, not sent to the table.
    m_eEditMode = adEditNone;
    if (m_aPending.empty())
        return S_OK;
    PendingResult aNext = std::move(m_aPending.front());
    m_aPending.erase(m_aPending.begin());
    // The results after the next one go on with it.
    aNext.pRecordset->m_aPending = std::move(m_aPending);
    // A vector that was moved from is valid but its content is unspecified, so it is emptied
    // explicitly.
    m_aPending.clear();
    if (RecordsAffected)
    {
        VariantClear(RecordsAffected);
        RecordsAffected->vt = VT_I4;
        RecordsAffected->lVal = aNext.nAffected;
    }
    *ppiRs = aNext.pRecordset.Detach();
    return S_OK;
}

// Fills the recordset with ready rows instead of a statement's. There is no statement to read
// from, so fetchUpTo has nothing to add, and the read-only lock makes setValue, AddNew and Delete
// refuse changes.
void Recordset::assign(std::vector<ColumnInfo> aColumns,
                       std::vector<std::vector<CComVariant>> aRows)
{
    m_aColumns = std::move(aColumns);
    m_aRows = std::move(aRows);
    m_nPos = 0;
    m_bOpen = true;
    m_eCursorType = adOpenStatic;
    m_eLockType = adLockReadOnly;
}

// Runs a command, or a text on a given connection, and passes the executed statement to page.
// Cursor and lock type must be settled before that, because page decides by the lock type whether
// to read one batch or every row.
HRESULT Recordset::Open(VARIANT Source, VARIANT ActiveConnection, CursorTypeEnum CursorType,
                        LockTypeEnum LockType, LONG)
{
    if (m_bOpen)
        return errors().addMessage(adErrObjectOpen,
                                   u"Operation is not allowed when the object is open.");
    if (CursorType != adOpenUnspecified)
        m_eCursorType = CursorType;
    if (LockType != adLockUnspecified)
        m_eLockType = LockType;
    auto pStatement = std::make_unique<Statement>();
    auto pBound = std::make_unique<BoundParameters>();
    SQLLEN nAffected = 0;
    if (Source.vt == VT_DISPATCH && Source.pdispVal)
    {
        // Only this provider's commands are sources.
        Command* pCommand = static_cast<Command*>(static_cast<_ADOCommand*>(Source.pdispVal));
        if (!pCommand->connection() || !pCommand->connection()->isOpen())
            return m_pOwnErrors->addMessage(adErrObjectClosed,
                                            u"The command has no open connection.");
        // Set before the command runs, so that failures from here on are reported through the
        // connection.
        m_pConnection = pCommand->connection();
        HRESULT hr = pCommand->run(*pStatement, *pBound, &nAffected);
        if (FAILED(hr))
            return hr;
        // The text is kept as the source because baseTable searches it when the driver names no
        // table. A null text has length 0 and gives an empty source.
        BSTR aText = nullptr;
        pCommand->get_CommandText(&aText);
        std::u16string aSource(aText ? aText : u"", SysStringLen(aText));
        SysFreeString(aText);
        return page(m_pConnection.p(), std::move(pStatement), std::move(pBound), aSource);
    }
    if (Source.vt != VT_BSTR || ActiveConnection.vt != VT_DISPATCH || !ActiveConnection.pdispVal)
        return m_pOwnErrors->addMessage(adErrInvalidArgument,
                                        u"The source is a command or a text with a connection.");
    Connection* pConnection =
        static_cast<Connection*>(static_cast<_ADOConnection*>(ActiveConnection.pdispVal));
    if (!pConnection->isOpen())
        return pConnection->closedError();
    m_pConnection = pConnection;
    HRESULT hr = pStatement->allocate(pConnection->dbc(), errors());
    if (FAILED(hr))
        return hr;
    std::string aSql = toUtf8(Source.bstrVal);
    SQLRETURN rc = SQLExecDirect(pStatement->get(), reinterpret_cast<SQLCHAR*>(aSql.data()),
                                 SQLINTEGER(aSql.size()));
    // ODBC answers SQL_NO_DATA when an UPDATE or DELETE touched no row; that counts as a
    // successful run.
    if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA)
        return errors().addDiagnostics(SQL_HANDLE_STMT, pStatement->get());
    // A plain text is run without bound values, so there are no buffers to keep.
    return page(pConnection, std::move(pStatement), nullptr, fromUtf8(aSql));
}

HRESULT Recordset::Requery(LONG)
{
    return errors().addMessage(adErrFeatureNotAvailable, u"Requery is not offered.");
}

HRESULT Recordset::Close()
{
    HRESULT hr = checkOpen();
    if (FAILED(hr))
        return hr;
    // The statement is released with the rows, but m_aPending is left alone, so NextRecordset can
    // still hand out the later results.
    stopReading();
    m_bOpen = false;
    m_aRows.clear();
    m_eEditMode = adEditNone;
    return S_OK;
}

HRESULT Recordset::get_Properties(ADOProperties** ppvObject)
{
    if (!ppvObject)
        return E_POINTER;
    *ppvObject = fresh(new Properties);
    return S_OK;
}

HRESULT Recordset::get_State(LONG* plObjState)
{
    return plObjState ? (*plObjState = m_bOpen ? adStateOpen : adStateClosed, S_OK) : E_POINTER;
}

// Positions are counted from 1 outside and from 0 in m_nPos. With three rows read, m_nPos 0 gives
// 1, m_nPos 2 gives 3, and m_nPos 3 gives the value for the end.
HRESULT Recordset::get_AbsolutePosition(LONG* pl)
{
    if (!pl)
        return E_POINTER;
    HRESULT hr = checkOpen();
    if (FAILED(hr))
        return hr;
    // adPosBOF -2, adPosEOF -3.
    *pl = m_nPos < 0 ? -2 : m_nPos >= LONG(m_aRows.size()) ? -3 : m_nPos + 1;
    return S_OK;
}

HRESULT Recordset::put_AbsolutePosition(LONG Position)
{
    HRESULT hr = checkOpen();
    // Rows are read up to the position first, since a row that exists in the result may not be in
    // memory yet. A position below 1 reads nothing and is refused by the range check.
    if (SUCCEEDED(hr))
        hr = fetchUpTo(Position);
    if (FAILED(hr))
        return hr;
    if (Position < 1 || Position > LONG(m_aRows.size()))
        return errors().addMessage(adErrInvalidArgument, u"There is no row at that position.");
    return moveTo(Position - 1);
}

HRESULT Recordset::putref_ActiveConnection(IDispatch* pconn)
{
    m_pConnection = pconn ? static_cast<Connection*>(static_cast<_ADOConnection*>(pconn)) : nullptr;
    return S_OK;
}

// True before the first row and also for an empty recordset, whose m_nPos is 0. The value is
// written even when the recordset is closed, but the error code still goes back.
HRESULT Recordset::get_BOF(VARIANT_BOOL* pb)
{
    if (!pb)
        return E_POINTER;
    HRESULT hr = checkOpen();
    *pb = m_nPos < 0 || m_aRows.empty() ? VARIANT_TRUE : VARIANT_FALSE;
    return hr;
}

HRESULT Recordset::get_EOF(VARIANT_BOOL* pb)
{
    if (!pb)
        return E_POINTER;
    HRESULT hr = checkOpen();
    // The end can only be known by trying to read the row at the current position. Without this,
    // the end of a batch would look like the end of the data.
    if (SUCCEEDED(hr) && m_nPos >= 0)
        hr = fetchUpTo(m_nPos + 1);
    *pb = m_nPos >= LONG(m_aRows.size()) ? VARIANT_TRUE : VARIANT_FALSE;
    return hr;
}

HRESULT Recordset::get_Bookmark(VARIANT* pvBookmark)
{
    if (!pvBookmark)
        return E_POINTER;
    HRESULT hr = checkOpen();
    if (FAILED(hr))
        return hr;
    if (!onRow())
        return errors().addMessage(adErrNoCurrentRecord, u"There is no current row.");
    VariantInit(pvBookmark);
    pvBookmark->vt = VT_R8;
    // A bookmark is the row's position counted from 1, stored as a double. put_Bookmark turns it
    // back into a LONG and takes the same way as put_AbsolutePosition.
    pvBookmark->dblVal = double(m_nPos + 1);
    return S_OK;
}

HRESULT Recordset::put_Bookmark(VARIANT vBookmark)
{
    CComVariant a;
    if (FAILED(VariantChangeType(&a, &vBookmark, 0, VT_I4)))
        return errors().addMessage(adErrInvalidArgument,
                                   u"The bookmark is not one of this recordset's.");
    return put_AbsolutePosition(a.lVal);
}

HRESULT Recordset::get_CacheSize(LONG* pl)
{
    return pl ? (*pl = m_nCacheSize, S_OK) : E_POINTER;
}

HRESULT Recordset::put_CacheSize(LONG CacheSize)
{
    // A cache of 0 would make the batch loop in fetchUpTo read nothing and its outer loop run
    // forever.
    if (CacheSize < 1)
        return errors().addMessage(adErrInvalidArgument, u"The cache holds at least one row.");
    m_nCacheSize = CacheSize;
    return S_OK;
}

HRESULT Recordset::get_CursorType(CursorTypeEnum* plCursorType)
{
    return plCursorType ? (*plCursorType = m_eCursorType, S_OK) : E_POINTER;
}

HRESULT Recordset::put_CursorType(CursorTypeEnum lCursorType)
{
    // The type of an open recordset is fixed, as the checks in Move, MovePrevious and MoveLast
    // depend on it.
    if (m_bOpen)
        return errors().addMessage(adErrObjectOpen,
                                   u"Operation is not allowed when the object is open.");
    m_eCursorType = lCursorType;
    return S_OK;
}

HRESULT Recordset::get_LockType(LockTypeEnum* plLockType)
{
    return plLockType ? (*plLockType = m_eLockType, S_OK) : E_POINTER;
}

HRESULT Recordset::put_LockType(LockTypeEnum lLockType)
{
    // Refused while open because page has already chosen by the lock type how much to read, and
    // changes rely on all rows being in memory.
    if (m_bOpen)
        return errors().addMessage(adErrObjectOpen,
                                   u"Operation is not allowed when the object is open.");
    m_eLockType = lLockType;
    return S_OK;
}

HRESULT Recordset::get_MaxRecords(LONG* plMaxRecords)
{
    return plMaxRecords ? (*plMaxRecords = m_nMaxRecords, S_OK) : E_POINTER;
}

HRESULT Recordset::put_MaxRecords(LONG lMaxRecords)
{
    if (lMaxRecords < 0)
        return errors().addMessage(adErrInvalidArgument, u"A row limit is never negative.");
    // 0 lifts the limit. A new limit is also seen by a reading in progress, since fetchUpTo
    // compares with it after each row.
    m_nMaxRecords = lMaxRecords;
    return S_OK;
}

HRESULT Recordset::get_RecordCount(LONG* pl)
{
    if (!pl)
        return E_POINTER;
    HRESULT hr = checkOpen();
    // The count is known only when the whole result has been read, so asking for it on a large
    // result brings every row, up to MaxRecords, into memory.
    if (SUCCEEDED(hr))
        hr = fetchUpTo(kEveryRow);
    *pl = LONG(m_aRows.size());
    return hr;
}

HRESULT Recordset::get_Fields(ADOFields** ppvObject)
{
    if (!ppvObject)
        return E_POINTER;
    *ppvObject = fresh(new Fields(this));
    return S_OK;
}

HRESULT Recordset::get_EditMode(EditModeEnum* pl)
{
    return pl ? (*pl = m_eEditMode, S_OK) : E_POINTER;
}

// The one way for the Move methods and put_AbsolutePosition to change the position. It writes a
// pending edit first, reads the target row if needed, then limits the position to the range from
// -1, before the first row, to the number of rows, past the last. With three rows, a target of 10
// ends at 3.
HRESULT Recordset::moveTo(LONG nPos)
{
    // Leaving a row saves its changes. If the write fails, the position and the edit both stay, so
    // the caller can correct the values or cancel.
    if (m_eEditMode != adEditNone)
    {
        HRESULT hr = writeEdit();
        if (FAILED(hr))
            return hr;
    }
    if (nPos >= 0)
    {
        // Row nPos exists only when nPos + 1 rows are read. For the highest LONG that sum would
        // overflow, so kEveryRow itself is asked for.
        HRESULT hr = fetchUpTo(nPos < kEveryRow ? nPos + 1 : kEveryRow);
        if (FAILED(hr))
            return hr;
    }
    m_nPos = std::clamp<LONG>(nPos, -1, LONG(m_aRows.size()));
    return S_OK;
}

// Start is adBookmarkCurrent (or none), adBookmarkFirst or adBookmarkLast.
HRESULT Recordset::Move(LONG NumRecords, VARIANT Start)
{
    HRESULT hr = checkOpen();
    if (FAILED(hr))
        return hr;
    CComVariant aStart;
    LONG nBase = m_nPos;
    // A missing optional argument arrives as VT_ERROR. That, an empty one, 0 and a value that does
    // not convert to a number all mean the current row.
    if (Start.vt != VT_EMPTY && Start.vt != VT_ERROR &&
        SUCCEEDED(VariantChangeType(&aStart, &Start, 0, VT_I4)) && aStart.lVal != 0)
    {
        if (aStart.lVal != 1 && aStart.lVal != 2)
            return errors().addMessage(adErrInvalidArgument,
                                       u"A move starts at the current, first or last row.");
        if (aStart.lVal == 2)
        {
            hr = fetchUpTo(kEveryRow);
            if (FAILED(hr))
                return hr;
        }
        // With five rows the base is 0 for the first and 4 for the last, so a move of -1 from the
        // last reaches index 3.
        nBase = aStart.lVal == 1 ? 0 : LONG(m_aRows.size()) - 1;
    }
    else if (m_eCursorType == adOpenForwardOnly && NumRecords < 0)
        return errors().addMessage(adErrFeatureNotAvailable, u"The cursor moves forward only.");
    // The sum is formed in a wider type because base and distance together can exceed a LONG. It
    // is then cut to the range that moveTo accepts.
    const long long nTarget = static_cast<long long>(nBase) + NumRecords;
    return moveTo(LONG(std::clamp<long long>(nTarget, -1, kEveryRow)));
}

HRESULT Recordset::MoveNext()
{
    HRESULT hr = checkOpen();
    if (FAILED(hr))
        return hr;
    // The rows read so far are enough for this test: moveTo has already tried to read the row it
    // moved to, so a position at their count is the true end. Stepping from the last row to the
    // end is allowed, a further step is not.
    if (m_nPos >= LONG(m_aRows.size()))
        return errors().addMessage(
            adErrNoCurrentRecord,
            u"Either BOF or EOF is True, or the current record has been deleted.");
    return moveTo(m_nPos + 1);
}

HRESULT Recordset::MovePrevious()
{
    HRESULT hr = checkOpen();
    if (FAILED(hr))
        return hr;
    if (m_eCursorType == adOpenForwardOnly)
        return errors().addMessage(adErrFeatureNotAvailable, u"The cursor moves forward only.");
    // Stepping back from the first row to before it is allowed; only a further step is an error.
    // From past the end, a step back reaches the last row.
    if (m_nPos < 0)
        return errors().addMessage(
            adErrNoCurrentRecord,
            u"Either BOF or EOF is True, or the current record has been deleted.");
    return moveTo(m_nPos - 1);
}

HRESULT Recordset::MoveFirst()
{
    HRESULT hr = checkOpen();
    return FAILED(hr) ? hr : moveTo(0);
}

HRESULT Recordset::MoveLast()
{
    HRESULT hr = checkOpen();
    if (FAILED(hr))
        return hr;
    if (m_eCursorType == adOpenForwardOnly)
        return errors().addMessage(adErrFeatureNotAvailable, u"The cursor moves forward only.");
    // The last index is known only after everything is read, so this has to come before the size
    // is taken.
    hr = fetchUpTo(kEveryRow);
    return FAILED(hr) ? hr : moveTo(LONG(m_aRows.size()) - 1);
}

// Gives the edited value if the column was changed in the current edit, else the one in the row.
// With bOriginal the edit is passed over, which is how OriginalValue shows the value before the
// change. The caller gets a copy.
HRESULT Recordset::value(std::size_t nColumn, VARIANT* pOut, bool bOriginal)
{
    if (!pOut)
        return E_POINTER;
    VariantInit(pOut);
    HRESULT hr = checkOpen();
    if (FAILED(hr))
        return hr;
    if (!bOriginal && m_eEditMode != adEditNone && m_aChanged[nColumn])
        return VariantCopy(pOut, &m_aEdit[nColumn]);
    // A row being added has no stored values yet, so its unset columns, and the original values of
    // all its columns, are NULL. This comes before the onRow check because a row can be added to
    // an empty recordset.
    if (m_eEditMode == adEditAdd)
    {
        pOut->vt = VT_NULL;
        return S_OK;
    }
    if (!onRow())
        return errors().addMessage(
            adErrNoCurrentRecord,
            u"Either BOF or EOF is True, or the current record has been deleted.");
    return VariantCopy(pOut, &m_aRows[std::size_t(m_nPos)][nColumn]);
}

// Hands out a long value piece by piece, with a read offset for each column. Ten characters read
// with a length of 4 come as 4, 4 and 2, and the next call gives NULL as the sign of the end. Text
// is counted in UTF-16 units, binary data in bytes.
HRESULT Recordset::chunk(std::size_t nColumn, LONG nLength, VARIANT* pOut)
{
    CComVariant aValue;
    HRESULT hr = value(nColumn, &aValue, false);
    if (FAILED(hr))
        return hr;
    // Has to be checked before the conversion to std::size_t below, which would turn a negative
    // length into a huge one.
    if (nLength < 0)
        return errors().addMessage(adErrInvalidArgument, u"A chunk has no negative length.");
    // The offsets belong to one row. On another row, or with another number of columns, each
    // column starts again at its beginning.
    if (m_nChunkRow != m_nPos || m_aChunkOffsets.size() != m_aColumns.size())
    {
        m_aChunkOffsets.assign(m_aColumns.size(), 0);
        m_nChunkRow = m_nPos;
    }
    std::size_t& rOffset = m_aChunkOffsets[nColumn];
    VariantInit(pOut);
    pOut->vt = VT_NULL;
    if (aValue.vt == VT_BSTR)
    {
        const std::size_t nSize = SysStringLen(aValue.bstrVal);
        if (rOffset >= nSize)
            return S_OK;
        const std::size_t n = std::min(nSize - rOffset, std::size_t(nLength));
        pOut->vt = VT_BSTR;
        pOut->bstrVal = newBstr(std::u16string(aValue.bstrVal + rOffset, n));
        rOffset += n;
        return S_OK;
    }
    if (aValue.vt == (VT_ARRAY | VT_UI1))
    {
        const std::string aBytes = bytesOf(aValue);
        if (rOffset >= aBytes.size())
            return S_OK;
        const std::size_t n = std::min(aBytes.size() - rOffset, std::size_t(nLength));
        pOut->vt = VT_ARRAY | VT_UI1;
        pOut->parray = byteArray(aBytes.substr(rOffset, n));
        rOffset += n;
        return S_OK;
    }
    if (aValue.vt == VT_NULL || aValue.vt == VT_EMPTY)
        return S_OK;
    return errors().addMessage(adErrInvalidArgument,
                               u"Chunks are read from text and binary fields only.");
}

// The first chunk replaces the column's value through setValue, and each later one in the same
// edit is added to its end. The stored value is never extended: appending "cd" to a field that
// holds "ab" makes "cd", and a second chunk "ef" makes "cdef".
HRESULT Recordset::appendChunk(std::size_t nColumn, const VARIANT& rData)
{
    HRESULT hr = checkOpen();
    if (FAILED(hr))
        return hr;
    // Editing starts anew with the first chunk; later ones add to the edited value.
    if (m_eEditMode == adEditNone || !m_aChanged[nColumn])
        return setValue(nColumn, rData);
    CComVariant& rEdit = m_aEdit[nColumn];
    if (rEdit.vt == VT_BSTR && rData.vt == VT_BSTR)
    {
        std::u16string a(rEdit.bstrVal, SysStringLen(rEdit.bstrVal));
        a.append(rData.bstrVal, SysStringLen(rData.bstrVal));
        return setValue(nColumn, CComVariant(a));
    }
    if (rEdit.vt == (VT_ARRAY | VT_UI1) && rData.vt == (VT_ARRAY | VT_UI1))
    {
        // The joined bytes are built in a value of their own, because setValue overwrites the
        // edited value they come from.
        CComVariant aJoined;
        aJoined.vt = VT_ARRAY | VT_UI1;
        aJoined.parray = byteArray(bytesOf(rEdit) + bytesOf(rData));
        return setValue(nColumn, aJoined);
    }
    return errors().addMessage(adErrInvalidArgument,
                               u"A chunk is text or bytes, as the value it adds to.");
}

HRESULT Recordset::setValue(std::size_t nColumn, const VARIANT& rValue)
{
    HRESULT hr = checkOpen();
    if (FAILED(hr))
        return hr;
    if (m_eLockType == adLockReadOnly)
        return errors().addMessage(adErrFeatureNotAvailable, u"The recordset is read-only.");
    // The first change begins an edit of the current row, with a value and a changed mark for each
    // column. During AddNew the mode is already set, so the values go into the new row and no
    // current row is needed.
    if (m_eEditMode == adEditNone)
    {
        if (!onRow())
            return errors().addMessage(adErrNoCurrentRecord, u"There is no current row to change.");
        m_eEditMode = adEditInProgress;
        m_aEdit.assign(m_aColumns.size(), CComVariant());
        m_aChanged.assign(m_aColumns.size(), false);
    }
    // The mark, not the value, tells writeEdit which columns to send, so a column can also be set
    // to NULL.
    m_aChanged[nColumn] = true;
    return m_aEdit[nColumn].Copy(&rValue);
}

HRESULT Recordset::AddNew(VARIANT, VARIANT)
{
    HRESULT hr = checkOpen();
    if (FAILED(hr))
        return hr;
    if (m_eLockType == adLockReadOnly)
        return errors().addMessage(adErrFeatureNotAvailable, u"The recordset is read-only.");
    // An edit still open is written first. If that fails it is kept and no new row is begun.
    if (m_eEditMode != adEditNone)
    {
        hr = writeEdit();
        if (FAILED(hr))
            return hr;
    }
    m_eEditMode = adEditAdd;
    m_aEdit.assign(m_aColumns.size(), CComVariant());
    m_aChanged.assign(m_aColumns.size(), false);
    return S_OK;
}

// Ends the edit without touching rows or database. writeEdit, Resync and Delete call it too, once
// their own work has succeeded, to return to the state without an edit.
HRESULT Recordset::CancelUpdate()
{
    m_eEditMode = adEditNone;
    m_aEdit.clear();
    m_aChanged.clear();
    return S_OK;
}

HRESULT Recordset::Update(VARIANT, VARIANT)
{
    HRESULT hr = checkOpen();
    if (FAILED(hr))
        return hr;
    // Nothing was changed, so there is nothing to send and the call succeeds.
    if (m_eEditMode == adEditNone)
        return S_OK;
    return writeEdit();
}

// Puts a name between the driver's quote characters and doubles a quote inside it, so that the
// name cannot end early: with the double quote, a"b becomes "a""b". If the driver has no quote
// character the name is used as it is.
std::string Recordset::quoted(const std::u16string& rName) const
{
    const std::string& q = m_pConnection->quote();
    std::string a = toUtf8(rName.data(), rName.size());
    if (q.empty())
        return a;
    std::string out = q;
    for (char c : a)
    {
        out += c;
        if (std::string(1, c) == q)
            out += c;
    }
    return out + q;
}

std::string Recordset::baseTable() const
{
    // The first column that names a base table decides. A computed column usually names none and
    // is passed over.
    for (const ColumnInfo& r : m_aColumns)
        if (!r.aBaseTable.empty())
        {
            std::string s;
            if (!r.aBaseSchema.empty())
                s = quoted(r.aBaseSchema) + ".";
            return s + quoted(r.aBaseTable);
        }
    // Drivers that do not name the base table: the first name after FROM.
    std::string aSql = toUtf8(m_aSource.data(), m_aSource.size()), aUpper = aSql;
    // Only single bytes change case, so the copy keeps its length and a position found in it holds
    // for aSql too.
    for (char& c : aUpper)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    std::size_t n = aUpper.find(" FROM ");
    if (n == std::string::npos)
        return {};
    // Steps over the six characters of " FROM ". In "SELECT * FROM  orders WHERE id = 1" the match
    // is at 8, so n becomes 14; the second blank moves it to 15, and the name ends before the
    // blank at 21, giving "orders". It is returned as written, without quoting.
    n += 6;
    while (n < aSql.size() && aSql[n] == ' ')
        ++n;
    std::size_t nEnd = aSql.find_first_of(" ,;\n\t", n);
    return aSql.substr(n, nEnd == std::string::npos ? std::string::npos : nEnd - n);
}

// The columns that find a row: the table's primary key when the result holds it, else every
// column that is not long.
std::vector<std::size_t> Recordset::keyColumns()
{
    // The flag, and not an empty list, says whether the search was made, so the driver is asked
    // only once.
    if (m_bKeysKnown)
        return m_aKeys;
    m_bKeysKnown = true;
    std::u16string aTable;
    for (const ColumnInfo& r : m_aColumns)
        if (!r.aBaseTable.empty())
            aTable = r.aBaseTable;
    Statement aStatement;
    if (!aTable.empty() && SUCCEEDED(aStatement.allocate(m_pConnection->dbc(), errors())))
    {
        std::string a = toUtf8(aTable.data(), aTable.size());
        if (SQL_SUCCEEDED(SQLPrimaryKeys(aStatement.get(), nullptr, 0, nullptr, 0,
                                         reinterpret_cast<SQLCHAR*>(a.data()),
                                         SQLSMALLINT(a.size()))))
        {
            char aName[512];
            SQLLEN n = 0;
            while (SQL_SUCCEEDED(SQLFetch(aStatement.get())))
                if (SQL_SUCCEEDED(
                        SQLGetData(aStatement.get(), 4, SQL_C_CHAR, aName, sizeof aName, &n)) &&
                    n >= 0)
                {
                    std::u16string aKey =
                        fromUtf8(std::string(aName, std::min<std::size_t>(n, sizeof aName - 1)));
                    // The driver names columns of the table, while the result may show them under
                    // an alias, so the base name is compared when it is known.
                    for (std::size_t i = 0; i < m_aColumns.size(); ++i)
                        if ((m_aColumns[i].aBaseColumn.empty() ? m_aColumns[i].aName
                                                               : m_aColumns[i].aBaseColumn) == aKey)
                            m_aKeys.push_back(i);
                }
        }
    }
    if (m_aKeys.empty())
        for (std::size_t i = 0; i < m_aColumns.size(); ++i)
            if (!(m_aColumns[i].nAttributes & adFldLong))
                m_aKeys.push_back(i);
    return m_aKeys;
}

// Builds the condition that finds the current row and appends its values to the two lists in the
// order of their markers. The pointers lead into m_aRows, so that row must not change before the
// statement has run. The values are those last read or written, not edited ones, so a changed key
// still finds the old row. The caller must be on a row.
std::string Recordset::where(const std::vector<std::size_t>& rKeys,
                             std::vector<const VARIANT*>& rValues,
                             std::vector<std::size_t>& rColumns)
{
    std::string s;
    const std::vector<CComVariant>& rRow = m_aRows[std::size_t(m_nPos)];
    for (std::size_t k : rKeys)
    {
        const ColumnInfo& r = m_aColumns[k];
        s += s.empty() ? " WHERE " : " AND ";
        s += quoted(r.aBaseColumn.empty() ? r.aName : r.aBaseColumn);
        // In SQL a comparison with NULL is never true, so NULL needs its own form and takes no
        // marker. Keys id 7 and region NULL give WHERE id = ? AND region IS NULL, with one value
        // to bind.
        if (rRow[k].vt == VT_NULL)
            s += " IS NULL";
        else
        {
            s += " = ?";
            rValues.push_back(&rRow[k]);
            rColumns.push_back(k);
        }
    }
    return s;
}

// Runs a statement about the current row with the values bound to its markers.
HRESULT Recordset::runOnRow(Statement& rStatement, const std::string& rSql,
                            const std::vector<const VARIANT*>& rValues,
                            const std::vector<std::size_t>& rColumns)
{
    if (!m_pConnection || !m_pConnection->isOpen())
        return m_pOwnErrors->addMessage(adErrObjectClosed,
                                        u"The recordset has no open connection.");
    HRESULT hr = rStatement.allocate(m_pConnection->dbc(), errors());
    if (FAILED(hr))
        return hr;
    // The buffers end with this method, which is enough because ODBC reads input parameters while
    // executing. The statement may be fetched from afterwards, but not executed again.
    BoundParameters aBound;
    for (std::size_t i = 0; i < rValues.size(); ++i)
    {
        const ColumnInfo& r = m_aColumns[rColumns[i]];
        // ODBC counts markers from 1. The column supplies the type and scale, since the value
        // alone does not tell the type of the database column.
        hr = aBound.bind(rStatement.get(), SQLUSMALLINT(i + 1), *rValues[i], r.eType, r.nScale,
                         errors());
        if (FAILED(hr))
            return hr;
    }
    std::string aSql = rSql;
    SQLRETURN rc = SQLExecDirect(rStatement.get(), reinterpret_cast<SQLCHAR*>(aSql.data()),
                                 SQLINTEGER(aSql.size()));
    if (!SQL_SUCCEEDED(rc))
        return errors().addDiagnostics(SQL_HANDLE_STMT, rStatement.get());
    return S_OK;
}

// Runs an INSERT, UPDATE or DELETE that has to affect exactly one row. Any other count is reported
// as an error, and the callers then leave the rows in memory unchanged.
HRESULT Recordset::runChange(const std::string& rSql, const std::vector<const VARIANT*>& rValues,
                             const std::vector<std::size_t>& rColumns)
{
    Statement aStatement;
    HRESULT hr = runOnRow(aStatement, rSql, rValues, rColumns);
    if (FAILED(hr))
        return hr;
    SQLLEN nRows = 0;
    SQLRowCount(aStatement.get(), &nRows);
    if (nRows != 1)
        return errors().addMessage(adErrProviderFailed,
                                   u"The row to change was not found, or was not the only one.");
    return S_OK;
}

// The current row's columns selected again from the base table, found as a change finds it.
HRESULT Recordset::Resync(AffectEnum AffectRecords, ResyncEnum)
{
    HRESULT hr = checkOpen();
    if (FAILED(hr))
        return hr;
    if (AffectRecords != adAffectCurrent)
        return errors().addMessage(adErrFeatureNotAvailable,
                                   u"Only the current row can be read again.");
    if (!onRow())
        return errors().addMessage(adErrNoCurrentRecord, u"There is no current row to read.");
    const std::string aTable = baseTable();
    if (aTable.empty())
        return errors().addMessage(adErrFeatureNotAvailable, u"The recordset has no base table.");
    std::string aList;
    // The columns are asked for in the order of m_aColumns, because fetchRow below reads the
    // answer by those same descriptions.
    for (const ColumnInfo& r : m_aColumns)
        aList +=
            (aList.empty() ? "" : ", ") + quoted(r.aBaseColumn.empty() ? r.aName : r.aBaseColumn);
    std::vector<const VARIANT*> aValues;
    std::vector<std::size_t> aColumns;
    Statement aStatement;
    // where fills aValues and aColumns while the text is being built. Both are passed by
    // reference, so runOnRow sees them filled whatever the order in which the arguments are
    // evaluated.
    hr = runOnRow(aStatement,
                  "SELECT " + aList + " FROM " + aTable + where(keyColumns(), aValues, aColumns),
                  aValues, aColumns);
    if (FAILED(hr))
        return hr;
    SQLRETURN rc = SQLFetch(aStatement.get());
    if (rc == SQL_NO_DATA)
        return errors().addMessage(adErrProviderFailed,
                                   u"The row was changed or deleted in the data source.");
    if (!SQL_SUCCEEDED(rc))
        return errors().addDiagnostics(SQL_HANDLE_STMT, aStatement.get());
    std::vector<CComVariant> aRow;
    hr = fetchRow(aStatement.get(), m_aColumns, aRow, errors());
    if (FAILED(hr))
        return hr;
    m_aRows[std::size_t(m_nPos)] = std::move(aRow);
    // The row just read replaces the old one, and a pending edit of it is given up.
    return CancelUpdate();
}

// Sends the pending edit as an INSERT or UPDATE and repeats it in m_aRows only after the database
// has accepted it. On failure the edit stays open. Only changed columns are named, so the table
// keeps its other values, or gives its defaults to a new row.
HRESULT Recordset::writeEdit()
{
    const std::string aTable = baseTable();
    if (aTable.empty())
        return errors().addMessage(adErrFeatureNotAvailable, u"The recordset has no base table.");
    std::vector<const VARIANT*> aValues;
    std::vector<std::size_t> aColumns;
    std::string aSql;
    std::string aList, aMarks;
    for (std::size_t i = 0; i < m_aColumns.size(); ++i)
        if (m_aChanged[i])
        {
            const ColumnInfo& r = m_aColumns[i];
            std::string aName = quoted(r.aBaseColumn.empty() ? r.aName : r.aBaseColumn);
            // For an UPDATE the list holds assignments, as in name = ?, price = ?; for an INSERT
            // only names, with the markers gathered separately in aMarks.
            aList += (aList.empty() ? "" : ", ") + aName + (m_eEditMode == adEditAdd ? "" : " = ?");
            aMarks += aMarks.empty() ? "?" : ", ?";
            aValues.push_back(&m_aEdit[i]);
            aColumns.push_back(i);
        }
    HRESULT hr = S_OK;
    if (m_eEditMode == adEditAdd)
    {
        aSql = "INSERT INTO " + aTable + " (" + aList + ") VALUES (" + aMarks + ")";
        hr = runChange(aSql, aValues, aColumns);
        if (SUCCEEDED(hr))
        {
            std::vector<CComVariant> aRow(m_aColumns.size());
            for (std::size_t i = 0; i < aRow.size(); ++i)
            {
                // Columns that were not set are NULL in memory, even where the table has filled in
                // a default or a number of its own.
                aRow[i].vt = VT_NULL;
                if (m_aChanged[i])
                    aRow[i].Copy(&m_aEdit[i]);
            }
            m_aRows.push_back(std::move(aRow));
            // The new row stands last in memory, wherever the database would sort it, and becomes
            // the current one.
            m_nPos = LONG(m_aRows.size()) - 1;
        }
    }
    else if (!aList.empty())
    {
        // The SET values are already in the lists and where appends the key values after them,
        // which matches the order of the markers. Changing name and price with the key id binds
        // name, price, then id.
        aSql = "UPDATE " + aTable + " SET " + aList + where(keyColumns(), aValues, aColumns);
        hr = runChange(aSql, aValues, aColumns);
        if (SUCCEEDED(hr))
            for (std::size_t i = 0; i < m_aColumns.size(); ++i)
                if (m_aChanged[i])
                    m_aRows[std::size_t(m_nPos)][i].Copy(&m_aEdit[i]);
    }
    if (SUCCEEDED(hr))
        CancelUpdate();
    return hr;
}

HRESULT Recordset::Delete(AffectEnum AffectRecords)
{
    HRESULT hr = checkOpen();
    if (FAILED(hr))
        return hr;
    if (AffectRecords != adAffectCurrent)
        return errors().addMessage(adErrFeatureNotAvailable,
                                   u"Only the current row can be deleted.");
    if (m_eLockType == adLockReadOnly)
        return errors().addMessage(adErrFeatureNotAvailable, u"The recordset is read-only.");
    if (!onRow())
        return errors().addMessage(adErrNoCurrentRecord, u"There is no current row to delete.");
    const std::string aTable = baseTable();
    if (aTable.empty())
        return errors().addMessage(adErrFeatureNotAvailable, u"The recordset has no base table.");
    std::vector<const VARIANT*> aValues;
    std::vector<std::size_t> aColumns;
    hr = runChange("DELETE FROM " + aTable + where(keyColumns(), aValues, aColumns), aValues,
                   aColumns);
    if (FAILED(hr))
        return hr;
    // The position stays, so it now means the row that followed, or the end if the last row was
    // deleted. Of three rows with index 1 deleted, index 1 is the former third.
    m_aRows.erase(m_aRows.begin() + m_nPos);
    CancelUpdate();
    return S_OK;
}

// ---- Fields

Fields::Fields(Recordset* pOwner) : m_pOwner(pOwner)
{
    // The reference keeps the recordset alive for as long as the caller holds its fields, even
    // after the recordset itself was released. Field does the same.
    m_pOwner->AddRef();
}

Fields::~Fields()
{
    m_pOwner->Release();
}

HRESULT Fields::get_Count(LONG* c)
{
    return c ? (*c = LONG(m_pOwner->columns().size()), S_OK) : E_POINTER;
}

HRESULT Fields::get_Item(VARIANT Index, ADOField** ppvObject)
{
    if (!ppvObject)
        return E_POINTER;
    *ppvObject = nullptr;
    const std::vector<ColumnInfo>& rColumns = m_pOwner->columns();
    std::size_t n = 0;
    if (Index.vt == VT_I4 || Index.vt == VT_I2)
    {
        // By position, the common case, without comparing names.
        LONG i = Index.vt == VT_I4 ? Index.lVal : Index.iVal;
        // Tested for a negative value first, since the conversion to std::size_t would make it a
        // large number.
        if (i < 0 || std::size_t(i) >= rColumns.size())
            return adoError(adErrItemNotFound);
        n = std::size_t(i);
    }
    else
    {
        std::vector<std::u16string> aNames;
        for (const ColumnInfo& r : rColumns)
            aNames.push_back(r.aName);
        if (!indexOf(Index, aNames, n))
            return adoError(adErrItemNotFound);
    }
    *ppvObject = fresh(new Field(m_pOwner, n));
    return S_OK;
}

Field::Field(Recordset* pOwner, std::size_t nColumn) : m_pOwner(pOwner), m_nColumn(nColumn)
{
    m_pOwner->AddRef();
}

Field::~Field()
{
    m_pOwner->Release();
}

HRESULT Field::get_Properties(ADOProperties** ppvObject)
{
    if (!ppvObject)
        return E_POINTER;
    const ColumnInfo& r = m_pOwner->columns()[m_nColumn];
    // A new set is filled from the column description for each call, so changing it has no effect
    // on the recordset. The smart pointer holds it until Detach passes the reference to the
    // caller.
    CComPtr<Properties> p(new Properties);
    p->set(u"BASETABLENAME", CComVariant(r.aBaseTable));
    p->set(u"BASECOLUMNNAME", CComVariant(r.aBaseColumn));
    p->set(u"BASESCHEMANAME", CComVariant(r.aBaseSchema));
    p->set(u"BASECATALOGNAME", CComVariant(r.aBaseCatalog));
    p->set(u"ISAUTOINCREMENT", CComVariant(r.bAutoIncrement));
    p->set(u"ISCASESENSITIVE", CComVariant(r.bCaseSensitive));
    p->set(u"KEYCOLUMN", CComVariant(r.bKey));
    *ppvObject = p.Detach();
    return S_OK;
}

HRESULT Field::get_ActualSize(LONG* pl)
{
    if (!pl)
        return E_POINTER;
    CComVariant a;
    HRESULT hr = m_pOwner->value(m_nColumn, &a, false);
    // Text is measured in UTF-16 units, not bytes, and binary data in bytes. NULL has size 0, and
    // types of fixed size report the defined size of the column.
    if (a.vt == VT_BSTR)
        *pl = LONG(SysStringLen(a.bstrVal));
    else if (a.vt == (VT_ARRAY | VT_UI1))
        *pl = LONG(bytesOf(a).size());
    else if (a.vt == VT_NULL)
        *pl = 0;
    else
        *pl = m_pOwner->columns()[m_nColumn].nDefinedSize;
    return hr;
}

HRESULT Field::GetChunk(LONG Length, VARIANT* pvar)
{
    return pvar ? m_pOwner->chunk(m_nColumn, Length, pvar) : E_POINTER;
}

HRESULT Field::AppendChunk(VARIANT Data)
{
    return m_pOwner->appendChunk(m_nColumn, Data);
}

HRESULT Field::get_Attributes(LONG* pl)
{
    return pl ? (*pl = m_pOwner->columns()[m_nColumn].nAttributes, S_OK) : E_POINTER;
}

HRESULT Field::get_DefinedSize(LONG* pl)
{
    return pl ? (*pl = m_pOwner->columns()[m_nColumn].nDefinedSize, S_OK) : E_POINTER;
}

HRESULT Field::get_Name(BSTR* pbstr)
{
    if (!pbstr)
        return E_POINTER;
    *pbstr = newBstr(m_pOwner->columns()[m_nColumn].aName);
    return S_OK;
}

HRESULT Field::get_Type(DataTypeEnum* pDataType)
{
    return pDataType ? (*pDataType = m_pOwner->columns()[m_nColumn].eType, S_OK) : E_POINTER;
}

HRESULT Field::get_Value(VARIANT* pvar)
{
    // Reads through the recordset's current position, so one Field object follows the cursor and
    // shows the value of whichever row is current.
    return m_pOwner->value(m_nColumn, pvar, false);
}

HRESULT Field::put_Value(VARIANT Val)
{
    return m_pOwner->setValue(m_nColumn, Val);
}

HRESULT Field::get_OriginalValue(VARIANT* pvar)
{
    return m_pOwner->value(m_nColumn, pvar, true);
}

HRESULT Field::get_Precision(BYTE* pbPrecision)
{
    return pbPrecision ? (*pbPrecision = m_pOwner->columns()[m_nColumn].nPrecision, S_OK)
                       : E_POINTER;
}

HRESULT Field::get_NumericScale(BYTE* pbNumericScale)
{
    return pbNumericScale ? (*pbNumericScale = m_pOwner->columns()[m_nColumn].nScale, S_OK)
                          : E_POINTER;
}

} // namespace ado::provider
