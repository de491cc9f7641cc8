// The bridge's block reads: defines the Java helper class from the bytes the build compiled and
// moves result sets on through it.
#include <jdbc/rowreader.hxx>

#include <rowblockreaderclass.inc>

#include <algorithm>

namespace connectivity
{

namespace
{
constexpr const char* READER_CLASS = "com/tav/quor/comp/qdbc/jdbc/RowBlockReader";
// Getters noted at most: a row of more values is read partly from the driver.
constexpr std::size_t MAX_PATTERN = 64;

// Why the helper stopped (as it numbers them).
enum class Stop : jlong
{
    Full = 0,
    End = 1,
    NextFailed = 2,
    ValueFailed = 3
};

struct ReaderClass
{
    jclass pClass = nullptr;
    jmethodID nConstruct = nullptr;
    jmethodID nSetPattern = nullptr;
    jmethodID nRead = nullptr;
    jfieldID nData = nullptr;
    jfieldID nText = nullptr;
    jfieldID nTextBytes = nullptr;
    jfieldID nError = nullptr;
};

/** Whether the last call went through; a Java error it left is cleared. */
bool passed(JNIEnv* pEnv)
{
    if (!pEnv->ExceptionCheck())
        return true;
    pEnv->ExceptionClear();
    return false;
}
} // namespace

void RowLock::lockContended()
{
    // Marked contended before each wait, so that the holder's unlock wakes this thread.
    while (m_nState.exchange(CONTENDED, std::memory_order_acquire) != FREE)
        m_nState.wait(CONTENDED, std::memory_order_relaxed);
}

jclass defineHelperClass(JNIEnv* pEnv, const char* pName, const unsigned char* pBytes,
                         std::size_t nBytes)
{
    jclass pFound = pEnv->FindClass(pName);
    if (passed(pEnv) && pFound)
        return pFound;
    JavaLocalRef<jclass> aLoaderClass(pEnv, pEnv->FindClass("java/lang/ClassLoader"));
    if (!passed(pEnv) || !aLoaderClass.is())
        return nullptr;
    jmethodID nSystem = pEnv->GetStaticMethodID(aLoaderClass.get(), "getSystemClassLoader",
                                                "()Ljava/lang/ClassLoader;");
    if (!passed(pEnv) || !nSystem)
        return nullptr;
    JavaLocalRef<jobject> aLoader(pEnv, pEnv->CallStaticObjectMethod(aLoaderClass.get(), nSystem));
    if (!passed(pEnv) || !aLoader.is())
        return nullptr;
    jclass pDefined = pEnv->DefineClass(pName, aLoader.get(),
                                        reinterpret_cast<const jbyte*>(pBytes), jsize(nBytes));
    if (passed(pEnv) && pDefined)
        return pDefined;
    // Another copy of the bridge in this process may have defined it in the meantime.
    pFound = pEnv->FindClass(pName);
    return passed(pEnv) ? pFound : nullptr;
}

namespace
{

ReaderClass lookUpReaderClass(JNIEnv* pEnv)
{
    JavaLocalRef<jclass> aClass(pEnv, defineHelperClass(pEnv, READER_CLASS, aRowBlockReaderClass,
                                                        sizeof aRowBlockReaderClass));
    if (!aClass.is())
        return ReaderClass();
    ReaderClass r;
    jclass p = aClass.get();
    // Without the helper every result set reads value by value.
    if (!(r.nConstruct = pEnv->GetMethodID(p, "<init>", "(Ljava/sql/ResultSet;)V")) ||
        !passed(pEnv) || !(r.nSetPattern = pEnv->GetMethodID(p, "setPattern", "([I[I)V")) ||
        !passed(pEnv) || !(r.nRead = pEnv->GetMethodID(p, "read", "(I)I")) || !passed(pEnv) ||
        !(r.nData = pEnv->GetFieldID(p, "data", "Ljava/nio/ByteBuffer;")) || !passed(pEnv) ||
        !(r.nText = pEnv->GetFieldID(p, "text", "[C")) || !passed(pEnv) ||
        !(r.nTextBytes = pEnv->GetFieldID(p, "textBytes", "Ljava/nio/ByteBuffer;")) ||
        !passed(pEnv) || !(r.nError = pEnv->GetFieldID(p, "error", "Ljava/lang/Throwable;")) ||
        !passed(pEnv))
    {
        passed(pEnv);
        return ReaderClass();
    }
    r.pClass = static_cast<jclass>(pEnv->NewGlobalRef(p));
    return r.pClass ? r : ReaderClass();
}

/** Looked up once; later calls (one a row on a forward-only result) take no lock. */
const ReaderClass& readerClass(JNIEnv* pEnv)
{
    static const ReaderClass s_aClass = lookUpReaderClass(pEnv);
    return s_aClass;
}

/** Copies a Java int array of the values; null with the error pending when it cannot be made. */
jintArray intArray(JNIEnv* pEnv, const std::vector<jint>& rValues)
{
    jintArray p = pEnv->NewIntArray(jsize(rValues.size()));
    if (!passed(pEnv) || !p)
        return nullptr;
    pEnv->SetIntArrayRegion(p, 0, jsize(rValues.size()), rValues.data());
    if (passed(pEnv))
        return p;
    pEnv->DeleteLocalRef(p);
    return nullptr;
}
} // namespace

bool JavaRowReader::start(JNIEnv* pEnv, jobject pResultSet)
{
    const ReaderClass& r = readerClass(pEnv);
    if (r.pClass)
    {
        JavaLocalRef<jobject> aReader(pEnv, pEnv->NewObject(r.pClass, r.nConstruct, pResultSet));
        if (passed(pEnv) && aReader.is())
            m_aReader.set(pEnv, aReader.get());
    }
    if (!m_aReader.is())
        m_bOff = true;
    return !m_bOff;
}

bool JavaRowReader::sendPattern(JNIEnv* pEnv)
{
    std::vector<jint> aColumns;
    std::vector<jint> aKinds;
    for (const auto& [nColumn, eKind] : m_aPattern)
    {
        aColumns.push_back(nColumn);
        aKinds.push_back(static_cast<jint>(eKind));
    }
    JavaLocalRef<jintArray> aColumnArray(pEnv, intArray(pEnv, aColumns));
    JavaLocalRef<jintArray> aKindArray(pEnv, intArray(pEnv, aKinds));
    if (aColumnArray.is() && aKindArray.is())
        pEnv->CallVoidMethod(m_aReader.get(), readerClass(pEnv).nSetPattern, aColumnArray.get(),
                             aKindArray.get());
    if (!passed(pEnv) || !aColumnArray.is() || !aKindArray.is())
    {
        m_bOff = true;
        return false;
    }
    m_bPatternSent = true;
    return true;
}

std::optional<bool> JavaRowReader::next(JNIEnv* pEnv, jobject pResultSet)
{
    if (advance())
        return true;
    m_bRow = false;
    m_nHint = 0;
    m_bError = false;
    if (m_nRows > 0)
    {
        if (std::optional<bool> b = endOfBlock(pEnv))
            return b;
    }
    m_nRows = 0;
    m_nIndex = 0;
    if (m_bOff || m_aPattern.empty())
        return std::nullopt;
    if (!m_aReader.is() && !start(pEnv, pResultSet))
        return std::nullopt;
    if (!m_bPatternSent && !sendPattern(pEnv))
        return std::nullopt;
    return read(pEnv);
}

std::optional<bool> JavaRowReader::endOfBlock(JNIEnv* pEnv)
{
    // The move the helper made after the block's last row stands for the caller's move now.
    const Stop eStop = static_cast<Stop>(m_eStop);
    m_nRows = 0;
    m_nIndex = 0;
    m_eStop = 0;
    switch (eStop)
    {
    case Stop::End:
        return false;
    case Stop::NextFailed:
    {
        JavaLocalRef<jthrowable> aError(pEnv, static_cast<jthrowable>(pEnv->GetObjectField(
                                                  m_aReader.get(), readerClass(pEnv).nError)));
        if (aError.is())
            pEnv->Throw(aError.get());
        m_bError = true;
        return false;
    }
    case Stop::ValueFailed:
        // The cursor stands on the row; its values come from the driver, which raises the
        // getter's error when the caller asks for that value.
        return true;
    case Stop::Full:
        break;
    }
    return std::nullopt;
}

namespace
{
/** The address and the size in units of T of a direct buffer (null, 0 without one). */
template <class T> std::pair<const T*, std::size_t> directBuffer(JNIEnv* pEnv, jobject pBuffer)
{
    const jlong nBytes = pBuffer ? pEnv->GetDirectBufferCapacity(pBuffer) : -1;
    const T* p = pBuffer ? static_cast<const T*>(pEnv->GetDirectBufferAddress(pBuffer)) : nullptr;
    return {p, p && nBytes > 0 ? std::size_t(nBytes) / sizeof(T) : 0};
}
} // namespace

bool JavaRowReader::takeBuffers(JNIEnv* pEnv)
{
    const ReaderClass& r = readerClass(pEnv);
    JavaLocalRef<jobject> aData(pEnv, pEnv->GetObjectField(m_aReader.get(), r.nData));
    JavaLocalRef<jobject> aTextBytes(pEnv, pEnv->GetObjectField(m_aReader.get(), r.nTextBytes));
    JavaLocalRef<jcharArray> aText(
        pEnv, static_cast<jcharArray>(pEnv->GetObjectField(m_aReader.get(), r.nText)));
    const auto [pData, nDataLongs] = directBuffer<jlong>(pEnv, aData.get());
    m_aDirectText = directBuffer<sal_Unicode>(pEnv, aTextBytes.get());
    m_aBlock.setBuffers(pData, nDataLongs, m_aDirectText.first, m_aDirectText.second);
    m_aTextArray.set(pEnv, aText.get());
    m_nTextArrayLength = aText.is() ? pEnv->GetArrayLength(aText.get()) : 0;
    if (m_aText.empty())
        m_aText.resize(1);
    return m_aBlock.hasBuffers() && m_aTextArray.is();
}

bool JavaRowReader::copyText(JNIEnv* pEnv)
{
    // The characters the block's strings take, no more than the array holds.
    const jlong nUsed = m_aBlock.textUsed();
    if (nUsed < 0 || nUsed > m_nTextArrayLength)
        return false;
    if (std::size_t(nUsed) > m_aText.size())
        m_aText.resize(std::max(std::size_t(nUsed), 2 * m_aText.size()));
    if (nUsed > 0)
    {
        pEnv->GetCharArrayRegion(m_aTextArray.get(), 0, jsize(nUsed),
                                 reinterpret_cast<jchar*>(m_aText.data()));
        if (!passed(pEnv))
            return false;
    }
    m_aBlock.setText(m_aText.data(), std::size_t(nUsed));
    return true;
}

std::optional<bool> JavaRowReader::read(JNIEnv* pEnv)
{
    constexpr jint NEW_BUFFERS = 1 << 30;
    constexpr jint TEXT_IN_ARRAY = 1 << 29;
    jint nRows = pEnv->CallIntMethod(m_aReader.get(), readerClass(pEnv).nRead, jint(m_nBlock));
    if (pEnv->ExceptionCheck())
    {
        m_bError = true;
        return false;
    }
    const char* pBroken = nullptr;
    if (nRows & NEW_BUFFERS)
    {
        nRows &= ~NEW_BUFFERS;
        if (!takeBuffers(pEnv))
            pBroken = "the row reader's buffers have no address";
    }
    if (nRows & TEXT_IN_ARRAY)
    {
        nRows &= ~TEXT_IN_ARRAY;
        if (!pBroken && !copyText(pEnv))
            pBroken = "the row reader's text does not fit its array";
    }
    else
        m_aBlock.setText(m_aDirectText.first, m_aDirectText.second);
    m_nRead = int(m_aPattern.size());
    if (!pBroken && !m_aBlock.holds(nRows, m_nRead))
        pBroken = "the row reader's block does not fit its buffers";
    if (pBroken)
    {
        // Rows moved over cannot be had back: their values come from nowhere else.
        m_bOff = true;
        m_nRows = 0;
        JavaLocalRef<jclass> aError(pEnv, pEnv->FindClass("java/lang/IllegalStateException"));
        if (aError.is())
            pEnv->ThrowNew(aError.get(), pBroken);
        m_bError = true;
        return false;
    }
    m_nBlock = std::min(m_nBlock * 2, m_nMaxBlock);
    m_eStop = m_aBlock.stop();
    m_nBase = m_aBlock.rowBefore();
    if (nRows > 0)
    {
        m_nRows = nRows;
        m_bRow = true;
        return true;
    }
    m_nRows = 1; // only the stop is left
    std::optional<bool> b = endOfBlock(pEnv);
    return b ? *b : false;
}

std::optional<sal_Int32> JavaRowReader::sync()
{
    m_bRow = false;
    const bool bAhead = ahead();
    const sal_Int32 nRow = rowNumber();
    m_nRows = 0;
    m_nIndex = 0;
    m_eStop = 0;
    if (!bAhead)
        return std::nullopt;
    if (++m_nWasted > 8)
        noteDirectGetter();
    return nRow;
}

rtl::OUString JavaRowReader::text(int nIndex)
{
    const std::u16string_view aChars = m_aBlock.chars(m_nIndex, m_nRead, nIndex);
    if (aChars.empty())
        return rtl::OUString();
    if (m_aKeptTexts.size() <= std::size_t(nIndex))
        m_aKeptTexts.resize(std::size_t(nIndex) + 1);
    rtl::OUString& rKept = m_aKeptTexts[std::size_t(nIndex)];
    // A caller that let go of the text of the row before left its storage to this reader alone:
    // a count of 1 (the shared empty text carries a flag that keeps it from 1, nothing interns
    // texts) means no copy, any or sequence anywhere holds it, and it takes the new characters
    // where a new text would cost an allocation and a release for each value. Acquire: a copy
    // another thread released was done reading before its count dropped.
    rtl_uString* p = rKept.pData;
    if (__atomic_load_n(&p->refCount, __ATOMIC_ACQUIRE) != 1 ||
        p->length != sal_Int32(aChars.size()))
    {
        p = rtl_uString_alloc(sal_Int32(aChars.size()));
        rKept = rtl::OUString(p, SAL_NO_ACQUIRE);
    }
    std::copy(aChars.begin(), aChars.end(), p->buffer);
    return rKept;
}

int JavaRowReader::findElsewhere(sal_Int32 nColumn, GetterKind eKind)
{
    const int nCount = m_nRead;
    if (m_bRow)
    {
        for (int i = 0; i < nCount; ++i)
        {
            if (m_aPattern[std::size_t(i)].first == nColumn &&
                m_aPattern[std::size_t(i)].second == eKind)
            {
                m_nHint = i + 1 == nCount ? 0 : i + 1;
                return i;
            }
        }
    }
    if (m_aPattern.size() < MAX_PATTERN && !m_bOff)
    {
        for (const auto& r : m_aPattern)
            if (r.first == nColumn && r.second == eKind)
                return -1;
        m_aPattern.emplace_back(nColumn, eKind);
        m_bPatternSent = false;
    }
    return -1;
}

} // namespace connectivity
