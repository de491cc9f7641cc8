// Rows of a Java result set read in blocks: the values a caller asked for on earlier rows come
// over with one call into Java for many rows (or one row, where the cursor cannot come back).

#pragma once

#include <jdbc/object.hxx>
#include <jdbc/rowblock.hxx>

#include <atomic>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace connectivity
{

/** A local reference to a Java helper class of the bridge in the system class loader (slash
    name pName), defined there from its compiled bytes unless another copy of the bridge did it
    first; null, with no Java error left, when it cannot be had. */
jclass defineHelperClass(JNIEnv* pEnv, const char* pName, const unsigned char* pBytes,
                         std::size_t nBytes);

/** Guards a result set's held values. A getter the held values answer takes only this lock, and
    only when it is free (one compare-exchange to take, one exchange to give back, where the
    result set's recursive mutex costs two library calls each way); every other call holds the
    result set's mutex and then this lock. A thread that finds it held sleeps in the kernel
    until the holder gives it back, as with a mutex: a waiter that spun and yielded instead could
    starve behind a holder that is not running (one core, or a holder of lower priority). */
class RowLock
{
public:
    bool tryLock()
    {
        int n = FREE;
        return m_nState.compare_exchange_strong(n, HELD, std::memory_order_acquire,
                                                std::memory_order_relaxed);
    }
    void lock()
    {
        if (!tryLock())
            lockContended();
    }
    void unlock()
    {
        if (m_nState.exchange(FREE, std::memory_order_release) == CONTENDED)
            m_nState.notify_one();
    }

private:
    enum : int
    {
        FREE = 0,
        HELD = 1,
        // Held, and a thread may be waiting for it: giving it back wakes one.
        CONTENDED = 2
    };
    void lockContended();

    std::atomic<int> m_nState{FREE};
};

class RowLockGuard
{
public:
    explicit RowLockGuard(RowLock& rLock) : m_rLock(rLock) { m_rLock.lock(); }
    ~RowLockGuard() { m_rLock.unlock(); }
    RowLockGuard(const RowLockGuard&) = delete;
    RowLockGuard& operator=(const RowLockGuard&) = delete;

private:
    RowLock& m_rLock;
};

/** Takes a RowLock only when it is free, for as long as it lives. */
class RowLockTry
{
public:
    explicit RowLockTry(RowLock& rLock) : m_rLock(rLock), m_bOwns(rLock.tryLock()) {}
    ~RowLockTry()
    {
        if (m_bOwns)
            m_rLock.unlock();
    }
    RowLockTry(const RowLockTry&) = delete;
    RowLockTry& operator=(const RowLockTry&) = delete;
    bool owns() const { return m_bOwns; }

private:
    RowLock& m_rLock;
    bool m_bOwns;
};

/** The getters a block can answer, numbered as the Java helper numbers them. */
enum class GetterKind : jint
{
    Boolean = 0,
    Byte = 1,
    Short = 2,
    Int = 3,
    Long = 4,
    Float = 5,
    Double = 6,
    String = 7
};

/** Moves a result set on through the Java helper class, which calls the getters the caller used
    on earlier rows and hands their values back in arrays. A scroll-insensitive read-only result
    is read ahead in blocks of rows; before anything the held values cannot answer, the cursor is
    put back on the caller's row (sync), so the driver answers as if nothing had been read ahead.
    Other results are read one row a call, and the cursor stays on the caller's row. */
class JavaRowReader
{
public:
    JavaRowReader() = default;
    JavaRowReader(const JavaRowReader&) = delete;
    JavaRowReader& operator=(const JavaRowReader&) = delete;

    /** Moves to the next row of the block when there is one, with no call into Java. */
    bool advance()
    {
        if (m_nIndex + 1 >= m_nRows)
            return false;
        ++m_nIndex;
        m_nHint = 0;
        m_bRow = true;
        return true;
    }
    /** Moves pResultSet to its next row: whether there is one. Empty when the reader cannot serve
        (no getter noted yet, or no helper class): the caller moves the cursor itself. A Java
        error of the move is left pending. */
    std::optional<bool> next(JNIEnv* pEnv, jobject pResultSet);
    /** Whether the last next left a Java error pending (only then is it worth asking Java). */
    bool leftError() const { return m_bError; }

    /** The index of the value the helper read for this getter on the current row; -1 when there
        is none (the caller reads it from the driver, and the getter is noted for the rows to
        come). */
    int find(sal_Int32 nColumn, GetterKind eKind)
    {
        // Callers read a row's values in the same order every row: the one after the last.
        if (m_bRow && m_nHint < m_nRead && m_aPattern[std::size_t(m_nHint)].first == nColumn &&
            m_aPattern[std::size_t(m_nHint)].second == eKind)
        {
            const int i = m_nHint;
            m_nHint = i + 1 == m_nRead ? 0 : i + 1;
            return i;
        }
        return findElsewhere(nColumn, eKind);
    }
    jlong bits(int nIndex) const { return m_aBlock.bits(m_nIndex, m_nRead, nIndex); }
    bool isNull(int nIndex) const { return m_aBlock.isNull(m_nIndex, m_nRead, nIndex); }
    /** The text of the value; its storage is the one the last text of that index had where
        nothing but this reader holds that any more and the length is the same. */
    rtl::OUString text(int nIndex);

    /** Whether the Java cursor stands past the caller's row. */
    bool ahead() const { return m_nRows > 0 && (m_nIndex + 1 < m_nRows || m_eStop != 0); }
    /** The caller's row number while the cursor is ahead of it. */
    sal_Int32 rowNumber() const { return sal_Int32(m_nBase + 1 + m_nIndex); }
    /** Forgets the values held, before a call that may move or change the row or that the
        driver must answer: the row number to put the cursor back on when it stands ahead. */
    std::optional<sal_Int32> sync();
    /** A getter the blocks cannot answer is in use: read one row a call from now on. */
    void noteDirectGetter() { m_nBlock = m_nMaxBlock = 1; }
    /** Releases the Java helper (the result set is closing). */
    void release()
    {
        m_aReader.reset();
        m_aKeptTexts.clear();
    }

private:
    int findElsewhere(sal_Int32 nColumn, GetterKind eKind);
    std::optional<bool> endOfBlock(JNIEnv* pEnv);
    std::optional<bool> read(JNIEnv* pEnv);
    bool takeBuffers(JNIEnv* pEnv);
    bool copyText(JNIEnv* pEnv);
    bool start(JNIEnv* pEnv, jobject pResultSet);
    bool sendPattern(JNIEnv* pEnv);

    std::vector<std::pair<sal_Int32, GetterKind>> m_aPattern;
    bool m_bPatternSent = false;
    JavaGlobalRef<jobject> m_aReader;
    /** The helper's data buffer and direct text buffer (for reads of one row), read in place,
        and its text array (for blocks of rows), copied into m_aText. */
    RowBlock m_aBlock;
    std::pair<const sal_Unicode*, std::size_t> m_aDirectText{nullptr, 0};
    JavaGlobalRef<jcharArray> m_aTextArray;
    jsize m_nTextArrayLength = 0;
    std::vector<sal_Unicode> m_aText;
    /** The last text made of each value of the pattern, whose storage the next may take. */
    std::vector<rtl::OUString> m_aKeptTexts;
    /** Rows in the block, the caller's among them, why the block ended, the row before it. */
    int m_nRows = 0;
    int m_nIndex = 0;
    jlong m_eStop = 0;
    jlong m_nBase = 0;
    /** Rows the next block asks for: few at first (a first page stays quick), then more. */
    int m_nBlock = 4;
    int m_nMaxBlock = 256;
    /** Syncs that gave up rows read ahead; a caller that needs many reads one row a call. */
    int m_nWasted = 0;
    bool m_bRow = false;
    bool m_bOff = false;
    bool m_bError = false;
    /** How many of the noted getters the current row's values answer. */
    int m_nRead = 0;
    int m_nHint = 0;
};

} // namespace connectivity
