// Large objects and streams of the bridge: Java input streams and readers read with every call
// checked.
#include <jdbc/connection.hxx>
#include <jdbc/lobs.hxx>
#include <jdbc/resultset.hxx>

#include <dbcommon/dbexception.hxx>

#include <com/tav/quor/io/BufferSizeExceededException.hxx>
#include <com/tav/quor/io/IOException.hxx>

#include <algorithm>
#include <vector>

namespace connectivity
{

// Carries large values between the office's interfaces and Java objects in both directions.
// Outgoing streams are read into memory by readOnce and rebuilt as a Java stream or reader;
// incoming Java objects are wrapped, and a Blob or Clob hands out further wrappers for its
// streams. Character data travels as UTF-16 code units, low byte first, on both paths, so
// textOfCodeUnits and java_io_Reader must agree on that order. Methods that call Java directly
// first enter a JavaThreadScope, look up a method ID kept in a local static, make the call and
// then run raiseException before using the result.
orv::Sequence<sal_Int8> readOnce(const orv::Reference<io::XInputStream>& xStream, sal_Int32 nLength)
{
    orv::Sequence<sal_Int8> aBytes;
    if (!xStream.is() || nLength <= 0)
        return aBytes;
    // The buffer gets its full size before the read because a stream such as java_io_InputStream
    // refuses one shorter than the requested count. Afterwards it is cut to the count returned:
    // asking for 100 bytes and getting 40 leaves a sequence of 40.
    aBytes.realloc(nLength);
    sal_Int32 n = xStream->readBytes(aBytes, nLength);
    aBytes.realloc(std::clamp<sal_Int32>(n, 0, nLength));
    return aBytes;
}

rtl::OUString textOfCodeUnits(const orv::Sequence<sal_Int8>& rBytes)
{
    std::u16string s;
    // Bytes 0x41 0x00 become U+0041. The casts to unsigned char stop a byte such as 0xAC from
    // being sign-extended and overwriting the high half. A trailing byte without a partner is
    // dropped, so five bytes give two code units.
    for (sal_Int32 i = 0; i + 1 < rBytes.getLength(); i += 2)
        s += char16_t(static_cast<unsigned char>(rBytes[i]) |
                      (static_cast<unsigned char>(rBytes[i + 1]) << 8));
    return rtl::OUString(s.data(), sal_Int32(s.size()));
}

// Returns a new local reference, or null when the environment, class, constructor or array is
// missing, so the caller has to test the result. The bytes are first copied into a Java array,
// which the stream then covers from offset 0 to its full length.
jobject javaInputStreamOf(JNIEnv* pEnv, const orv::Sequence<sal_Int8>& rBytes)
{
    if (!pEnv)
        return nullptr;
    JavaLocalRef<jclass> aClass(pEnv, pEnv->FindClass("java/io/ByteArrayInputStream"));
    // A method ID belongs to its class rather than to one object or thread, so it can be looked up
    // once and reused by later calls.
    static jmethodID s_n = nullptr;
    if (aClass.is() && !s_n)
        s_n = pEnv->GetMethodID(aClass.get(), "<init>", "([BII)V");
    JavaLocalRef<jbyteArray> aArray(pEnv, toJavaBytes(pEnv, rBytes));
    if (!aClass.is() || !s_n || !aArray.is())
        return nullptr;
    return pEnv->NewObject(aClass.get(), s_n, aArray.get(), jint(0), jint(rBytes.getLength()));
}

jobject javaReaderOf(JNIEnv* pEnv, const rtl::OUString& rText)
{
    if (!pEnv)
        return nullptr;
    JavaLocalRef<jclass> aClass(pEnv, pEnv->FindClass("java/io/StringReader"));
    static jmethodID s_n = nullptr;
    if (aClass.is() && !s_n)
        s_n = pEnv->GetMethodID(aClass.get(), "<init>", "(Ljava/lang/String;)V");
    JavaLocalRef<jstring> aText(pEnv, toJavaString(pEnv, rText));
    if (!aClass.is() || !s_n || !aText.is())
        return nullptr;
    return pEnv->NewObject(aClass.get(), s_n, aText.get());
}

// The length returned is what was actually read, not what was asked for, and its unit depends on
// bCharacters. Ten bytes read give a length of 10 for a byte stream but 5 for a reader, since Java
// counts a reader's length in characters. A null stream or a length of zero or less yields an
// empty Java stream, not a null one, provided that Java can create it.
JavaStreamArgument javaStreamArgument(JNIEnv* pEnv, const orv::Reference<io::XInputStream>& xStream,
                                      sal_Int32 nLength, bool bCharacters)
{
    JavaStreamArgument aArgument;
    const orv::Sequence<sal_Int8> aBytes = readOnce(xStream, nLength);
    if (bCharacters)
    {
        const rtl::OUString sText = textOfCodeUnits(aBytes);
        aArgument.pStream = javaReaderOf(pEnv, sText);
        aArgument.nLength = sText.getLength();
    }
    else
    {
        aArgument.pStream = javaInputStreamOf(pEnv, aBytes);
        aArgument.nLength = aBytes.getLength();
    }
    return aArgument;
}

// Byte stream

java_io_InputStream::java_io_InputStream(JNIEnv* pEnv, jobject pStream)
    : java_lang_Object(pEnv, pStream)
{
    // Pairs with removeUser in the destructor. The base class is constructed first, so if that
    // throws, neither call is made and the count stays balanced.
    JavaThreadScope::addUser();
}

java_io_InputStream::~java_io_InputStream()
{
    JavaThreadScope::removeUser();
}

jclass java_io_InputStream::classRef()
{
    // Each wrapper needs a slot of its own, because cachedJavaClass is given one static per Java
    // class name.
    static jclass s_p = nullptr;
    return cachedJavaClass(s_p, "java/io/InputStream");
}

void java_io_InputStream::raiseException(JNIEnv* pEnv)
{
    // A stream's callers expect I/O errors, not SQL ones: the Java error keeps its text.
    qdbc::SQLException aError;
    if (translateJavaException(pEnv, static_cast<io::XInputStream*>(this), aError))
        throw io::IOException(aError.Message, static_cast<io::XInputStream*>(this));
}

// Fills the front of aData and returns the number of valid bytes; the sequence keeps its length,
// so bytes past that count are not part of the result. Unlike java_io_Reader::readBytes, it
// refuses a buffer that is too short instead of enlarging it.
sal_Int32 java_io_InputStream::readBytes(orv::Sequence<sal_Int8>& aData, sal_Int32 nBytesToRead)
{
    if (nBytesToRead < 0 || aData.getLength() < nBytesToRead)
        throw io::BufferSizeExceededException(rtl::OUString(), nullptr);
    if (nBytesToRead == 0)
        return 0;
    // Declared before the local references, so that they are destroyed first, while the thread is
    // still inside the scope.
    JavaThreadScope aScope;
    JNIEnv* pEnv = aScope.env();
    static jmethodID s_n = nullptr;
    if (!pEnv || !method(pEnv, "read", "([BII)I", s_n))
        return 0;
    JavaLocalRef<jbyteArray> aBuffer(pEnv, pEnv->NewByteArray(nBytesToRead));
    raiseException(pEnv);
    if (!aBuffer.is())
        return 0;
    jint n = pEnv->CallIntMethod(m_pObject, s_n, aBuffer.get(), jint(0), jint(nBytesToRead));
    // Every call is checked, not only those that read nothing.
    raiseException(pEnv);
    // Java's -1 at the end is the stream contract's 0; a count beyond the buffer is refused.
    if (n <= 0)
        return 0;
    // GetByteArrayRegion writes straight into aData's memory, which is only known to hold
    // nBytesToRead bytes.
    n = std::min<jint>(n, nBytesToRead);
    pEnv->GetByteArrayRegion(aBuffer.get(), 0, n, reinterpret_cast<jbyte*>(aData.getArray()));
    return n;
}

sal_Int32 java_io_InputStream::readSomeBytes(orv::Sequence<sal_Int8>& aData,
                                             sal_Int32 nMaxBytesToRead)
{
    return readBytes(aData, nMaxBytesToRead);
}

void java_io_InputStream::skipBytes(sal_Int32 nBytesToSkip)
{
    JavaThreadScope aScope;
    JNIEnv* pEnv = aScope.env();
    static jmethodID s_n = nullptr;
    if (!pEnv || !method(pEnv, "skip", "(J)J", s_n))
        return;
    pEnv->CallLongMethod(m_pObject, s_n, jlong(nBytesToSkip));
    raiseException(pEnv);
}

sal_Int32 java_io_InputStream::available()
{
    static jmethodID s_n = nullptr;
    return callIntMethod("available", s_n);
}

void java_io_InputStream::closeInput()
{
    static jmethodID s_n = nullptr;
    callVoidMethod("close", s_n);
}

// Character stream

java_io_Reader::java_io_Reader(JNIEnv* pEnv, jobject pReader) : java_lang_Object(pEnv, pReader)
{
    JavaThreadScope::addUser();
}

java_io_Reader::~java_io_Reader()
{
    JavaThreadScope::removeUser();
}

jclass java_io_Reader::classRef()
{
    static jclass s_p = nullptr;
    return cachedJavaClass(s_p, "java/io/Reader");
}

void java_io_Reader::raiseException(JNIEnv* pEnv)
{
    qdbc::SQLException aError;
    if (translateJavaException(pEnv, static_cast<io::XInputStream*>(this), aError))
        throw io::IOException(aError.Message, static_cast<io::XInputStream*>(this));
}

// Works in characters where its callers work in bytes. rChars is cleared at the start, so a return
// of 0, whether at the end of the stream or because nothing was wanted, leaves it empty. The
// callers check pEnv and hold the thread scope.
sal_Int32 java_io_Reader::readChars(JNIEnv* pEnv, std::vector<jchar>& rChars, jint nWanted)
{
    static jmethodID s_n = nullptr;
    rChars.clear();
    if (nWanted <= 0 || !method(pEnv, "read", "([CII)I", s_n))
        return 0;
    JavaLocalRef<jcharArray> aBuffer(pEnv, pEnv->NewCharArray(nWanted));
    raiseException(pEnv);
    if (!aBuffer.is())
        return 0;
    jint n = pEnv->CallIntMethod(m_pObject, s_n, aBuffer.get(), jint(0), nWanted);
    raiseException(pEnv);
    if (n <= 0)
        return 0;
    n = std::min(n, nWanted);
    rChars.resize(size_t(n));
    pEnv->GetCharArrayRegion(aBuffer.get(), 0, n, rChars.data());
    return n;
}

// Presents Java's 16-bit characters as bytes, low byte first. m_nPendingByte carries the high byte
// of a split character to the next readBytes or skipBytes, so odd counts lose nothing. Reading
// U+20AC one byte at a time gives 0xAC, then 0x20 from the pending byte without asking Java again.
sal_Int32 java_io_Reader::readBytes(orv::Sequence<sal_Int8>& aData, sal_Int32 nBytesToRead)
{
    if (nBytesToRead < 0)
        throw io::BufferSizeExceededException(rtl::OUString(), nullptr);
    if (nBytesToRead == 0)
        return 0;
    JavaThreadScope aScope;
    JNIEnv* pEnv = aScope.env();
    if (!pEnv)
        return 0;
    // The second byte of a character an odd count split comes first; the characters cover the
    // rest, the last one split again when the count ends inside it.
    std::vector<sal_Int8> aBytes;
    if (m_nPendingByte)
    {
        aBytes.push_back(*m_nPendingByte);
        m_nPendingByte.reset();
    }
    std::vector<jchar> aChars;
    // Rounds up to whole characters. Five bytes with nothing pending need three characters, whose
    // sixth byte becomes pending; five bytes with one pending need two characters and leave
    // nothing over. One byte with one pending asks for zero characters.
    readChars(pEnv, aChars, jint((nBytesToRead - sal_Int32(aBytes.size()) + 1) / 2));
    for (const jchar c : aChars)
    {
        const sal_Int8 nLow = sal_Int8(c & 0xff), nHigh = sal_Int8(c >> 8);
        aBytes.push_back(nLow);
        // Only the last character can reach the else branch, because the count requested above
        // never exceeds what is needed by more than one byte.
        if (sal_Int32(aBytes.size()) < nBytesToRead)
            aBytes.push_back(nHigh);
        else
            m_nPendingByte = nHigh;
    }
    const sal_Int32 n = sal_Int32(aBytes.size());
    // The sequence only grows, so a longer one keeps stale bytes at its tail. Callers must go by
    // the returned count, as readOnce does when it trims its buffer.
    if (aData.getLength() < n)
        aData.realloc(n);
    std::copy(aBytes.begin(), aBytes.end(), aData.getArray());
    return n;
}

sal_Int32 java_io_Reader::readSomeBytes(orv::Sequence<sal_Int8>& aData, sal_Int32 nMaxBytesToRead)
{
    return readBytes(aData, nMaxBytesToRead);
}

void java_io_Reader::skipBytes(sal_Int32 nBytesToSkip)
{
    if (nBytesToSkip <= 0)
        return;
    JavaThreadScope aScope;
    JNIEnv* pEnv = aScope.env();
    static jmethodID s_n = nullptr;
    if (!pEnv || !method(pEnv, "skip", "(J)J", s_n))
        return;
    // The pending byte is the next one in the stream, so it counts as the first byte skipped. With
    // one pending, skipping 4 drops it, skips one whole character, then reads another and keeps
    // that one's high byte.
    if (m_nPendingByte)
    {
        m_nPendingByte.reset();
        --nBytesToSkip;
    }
    // Java may skip fewer characters than asked before the end.
    for (jlong nChars = nBytesToSkip / 2; nChars > 0;)
    {
        const jlong nSkipped = pEnv->CallLongMethod(m_pObject, s_n, nChars);
        raiseException(pEnv);
        // Without this exit the loop would never finish at the end of the stream, where Java keeps
        // answering 0. It also leaves out the odd-byte step, as no character remains to split.
        if (nSkipped <= 0)
            return;
        nChars -= nSkipped;
    }
    // An odd count ends inside a character: its second byte is read next.
    if (nBytesToSkip % 2)
    {
        std::vector<jchar> aChars;
        // At the end of the stream nothing is read and nothing becomes pending.
        if (readChars(pEnv, aChars, 1) == 1)
            m_nPendingByte = sal_Int8(aChars[0] >> 8);
    }
}

void java_io_Reader::closeInput()
{
    static jmethodID s_n = nullptr;
    callVoidMethod("close", s_n);
}

// Blob

java_sql_Blob::java_sql_Blob(JNIEnv* pEnv, jobject pBlob) : java_lang_Object(pEnv, pBlob)
{
    JavaThreadScope::addUser();
}

java_sql_Blob::~java_sql_Blob()
{
    JavaThreadScope::removeUser();
}

jclass java_sql_Blob::classRef()
{
    static jclass s_p = nullptr;
    return cachedJavaClass(s_p, "java/sql/Blob");
}

sal_Int64 java_sql_Blob::length()
{
    static jmethodID s_n = nullptr;
    return callLongMethod("length", s_n);
}

// pos goes to Java unchanged and JDBC counts from 1, so pos 1 with length 4 asks for the first
// four bytes. length() is 64-bit but a single call takes a 32-bit length, so a very large value
// has to be fetched in pieces.
orv::Sequence<sal_Int8> java_sql_Blob::getBytes(sal_Int64 pos, sal_Int32 length)
{
    JavaThreadScope aScope;
    JNIEnv* pEnv = aScope.env();
    static jmethodID s_n = nullptr;
    if (!pEnv || !method(pEnv, "getBytes", "(JI)[B", s_n))
        return {};
    // The casts matter: JNI reads variadic arguments by the signature, here a 64-bit J followed by
    // a 32-bit I, so the types passed must match it exactly.
    JavaLocalRef<jbyteArray> aBytes(pEnv, static_cast<jbyteArray>(pEnv->CallObjectMethod(
                                              m_pObject, s_n, jlong(pos), jint(length))));
    raiseException(pEnv);
    return fromJavaBytes(pEnv, aBytes.release());
}

orv::Reference<io::XInputStream> java_sql_Blob::getBinaryStream()
{
    JavaThreadScope aScope;
    static jmethodID s_n = nullptr;
    JavaLocalRef<jobject> aStream(aScope.env(), callObjectMethod(aScope.env(), "getBinaryStream",
                                                                 "()Ljava/io/InputStream;", s_n));
    if (!aStream.is())
        return nullptr;
    return new java_io_InputStream(aScope.env(), aStream.get());
}

// Positions count from 1, for start as well as the result, and JDBC answers -1 when the pattern is
// not found. The 0 returned here means that Java could not be asked at all.
sal_Int64 java_sql_Blob::position(const orv::Sequence<sal_Int8>& pattern, sal_Int64 start)
{
    JavaThreadScope aScope;
    JNIEnv* pEnv = aScope.env();
    static jmethodID s_n = nullptr;
    if (!pEnv || !method(pEnv, "position", "([BJ)J", s_n))
        return 0;
    JavaLocalRef<jbyteArray> aPattern(pEnv, toJavaBytes(pEnv, pattern));
    // A failure while building the pattern must surface before the next call, since JNI does not
    // allow a method call with an exception pending.
    raiseException(pEnv);
    jlong n = pEnv->CallLongMethod(m_pObject, s_n, aPattern.get(), jlong(start));
    raiseException(pEnv);
    return n;
}

// Always throws, so there is no value to return; callers can search with position() and a byte
// pattern instead.
sal_Int64 java_sql_Blob::positionOfBlob(const orv::Reference<qdbc::XBlob>&, sal_Int64)
{
    dbtools::throwFeatureNotImplementedException("XBlob::positionOfBlob",
                                                 static_cast<qdbc::XBlob*>(this));
}

// Clob

java_sql_Clob::java_sql_Clob(JNIEnv* pEnv, jobject pClob) : java_lang_Object(pEnv, pClob)
{
    JavaThreadScope::addUser();
}

java_sql_Clob::~java_sql_Clob()
{
    JavaThreadScope::removeUser();
}

jclass java_sql_Clob::classRef()
{
    static jclass s_p = nullptr;
    return cachedJavaClass(s_p, "java/sql/Clob");
}

sal_Int64 java_sql_Clob::length()
{
    static jmethodID s_n = nullptr;
    return callLongMethod("length", s_n);
}

// Like the Blob's getBytes, pos is 1-based. An empty string is also what comes back when there is
// no environment or method, so it does not prove that the text is empty.
rtl::OUString java_sql_Clob::getSubString(sal_Int64 pos, sal_Int32 length)
{
    JavaThreadScope aScope;
    JNIEnv* pEnv = aScope.env();
    static jmethodID s_n = nullptr;
    if (!pEnv || !method(pEnv, "getSubString", "(JI)Ljava/lang/String;", s_n))
        return rtl::OUString();
    JavaLocalRef<jobject> aText(pEnv,
                                pEnv->CallObjectMethod(m_pObject, s_n, jlong(pos), jint(length)));
    raiseException(pEnv);
    return fromJavaString(pEnv, static_cast<jstring>(aText.release()));
}

// The result is a byte stream to the caller although Java supplies characters; java_io_Reader does
// the conversion. A null reader from Java becomes a null reference, not an empty stream.
orv::Reference<io::XInputStream> java_sql_Clob::getCharacterStream()
{
    JavaThreadScope aScope;
    static jmethodID s_n = nullptr;
    JavaLocalRef<jobject> aReader(aScope.env(), callObjectMethod(aScope.env(), "getCharacterStream",
                                                                 "()Ljava/io/Reader;", s_n));
    if (!aReader.is())
        return nullptr;
    return new java_io_Reader(aScope.env(), aReader.get());
}

sal_Int64 java_sql_Clob::position(const rtl::OUString& searchstr, sal_Int32 start)
{
    JavaThreadScope aScope;
    JNIEnv* pEnv = aScope.env();
    static jmethodID s_n = nullptr;
    if (!pEnv || !method(pEnv, "position", "(Ljava/lang/String;J)J", s_n))
        return 0;
    JavaLocalRef<jstring> aText(pEnv, toJavaString(pEnv, searchstr));
    // start arrives as 32 bits but the signature declares a long, so it is widened explicitly
    // before it enters the variadic call.
    jlong n = pEnv->CallLongMethod(m_pObject, s_n, aText.get(), jlong(start));
    raiseException(pEnv);
    return n;
}

sal_Int64 java_sql_Clob::positionOfClob(const orv::Reference<qdbc::XClob>&, sal_Int64)
{
    dbtools::throwFeatureNotImplementedException("XClob::positionOfClob",
                                                 static_cast<qdbc::XClob*>(this));
}

// Ref

java_sql_Ref::java_sql_Ref(JNIEnv* pEnv, jobject pRef) : java_lang_Object(pEnv, pRef)
{
    JavaThreadScope::addUser();
}

java_sql_Ref::~java_sql_Ref()
{
    JavaThreadScope::removeUser();
}

jclass java_sql_Ref::classRef()
{
    static jclass s_p = nullptr;
    return cachedJavaClass(s_p, "java/sql/Ref");
}

rtl::OUString java_sql_Ref::getBaseTypeName()
{
    static jmethodID s_n = nullptr;
    return callStringMethod("getBaseTypeName", s_n);
}

// Array

java_sql_Array::java_sql_Array(JNIEnv* pEnv, jobject pArray, java_sql_Connection& rConnection)
    : java_lang_Object(pEnv, pArray), m_xConnection(&rConnection)
{
}

java_sql_Array::~java_sql_Array() = default;

jclass java_sql_Array::classRef()
{
    static jclass s_p = nullptr;
    return cachedJavaClass(s_p, "java/sql/Array");
}

// The four methods that take a type map call this before touching Java. A null or empty map
// passes, since it asks for no mapping; one with entries is refused rather than silently ignored.
void java_sql_Array::refuseTypeMap(const orv::Reference<container::XNameAccess>& xTypeMap)
{
    if (xTypeMap.is() && xTypeMap->hasElements())
        dbtools::throwFeatureNotImplementedException("Type maps", static_cast<qdbc::XArray*>(this));
}

rtl::OUString java_sql_Array::getBaseTypeName()
{
    static jmethodID s_n = nullptr;
    return callStringMethod("getBaseTypeName", s_n);
}

sal_Int32 java_sql_Array::getBaseType()
{
    static jmethodID s_n = nullptr;
    return callIntMethod("getBaseType", s_n);
}

// Takes over the local reference pArray, so callers pass a fresh one or give theirs up with
// release(). Only arrays of objects are converted: a Java int[] is not an Object[] and gives an
// empty sequence, as does null.
orv::Sequence<orv::Any> java_sql_Array::elements(JNIEnv* pEnv, jobject pArray)
{
    JavaLocalRef<jobject> aArray(pEnv, pArray);
    static jclass s_pObjects = nullptr;
    jclass pObjects = cachedJavaClass(s_pObjects, "[Ljava/lang/Object;");
    if (!aArray.is() || !pObjects || !pEnv->IsInstanceOf(aArray.get(), pObjects))
        return {};
    auto pElements = static_cast<jobjectArray>(aArray.get());
    orv::Sequence<orv::Any> aResult(pEnv->GetArrayLength(pElements));
    for (sal_Int32 i = 0; i < aResult.getLength(); ++i)
    {
        // Scoped to one pass of the loop, so a long array does not pile up local references, of
        // which JNI guarantees only a limited number.
        JavaLocalRef<jobject> aElement(pEnv, pEnv->GetObjectArrayElement(pElements, i));
        aResult.getArray()[i] = anyFromJavaObject(pEnv, aElement.get());
        raiseException(pEnv);
    }
    return aResult;
}

// Takes over pResultSet in the same way as elements() does its array, and turns a null from Java
// into a null reference.
orv::Reference<qdbc::XResultSet> java_sql_Array::wrap(JNIEnv* pEnv, jobject pResultSet)
{
    JavaLocalRef<jobject> aResult(pEnv, pResultSet);
    if (!aResult.is())
        return nullptr;
    return new java_sql_ResultSet(pEnv, aResult.get(), *m_xConnection, nullptr);
}

orv::Sequence<orv::Any>
java_sql_Array::getArray(const orv::Reference<container::XNameAccess>& typeMap)
{
    refuseTypeMap(typeMap);
    // The overload with an index has a different signature and thus a different method ID, so the
    // two methods must not share this static.
    static jmethodID s_n = nullptr;
    JavaThreadScope aScope;
    JNIEnv* pEnv = aScope.env();
    return elements(pEnv, callObjectMethod(pEnv, "getArray", "()Ljava/lang/Object;", s_n));
}

orv::Sequence<orv::Any>
java_sql_Array::getArrayAtIndex(sal_Int32 index, sal_Int32 count,
                                const orv::Reference<container::XNameAccess>& typeMap)
{
    refuseTypeMap(typeMap);
    static jmethodID s_n = nullptr;
    JavaThreadScope aScope;
    JNIEnv* pEnv = aScope.env();
    if (!pEnv || !method(pEnv, "getArray", "(JI)Ljava/lang/Object;", s_n))
        return {};
    jobject p = pEnv->CallObjectMethod(m_pObject, s_n, jlong(index), jint(count));
    // Wrapped before the exception check, so the reference has an owner if raiseException throws.
    // index is 1-based in JDBC: index 3 with count 2 asks for the third and fourth elements.
    JavaLocalRef<jobject> aArray(pEnv, p);
    raiseException(pEnv);
    return elements(pEnv, aArray.release());
}

orv::Reference<qdbc::XResultSet>
java_sql_Array::getResultSet(const orv::Reference<container::XNameAccess>& typeMap)
{
    refuseTypeMap(typeMap);
    static jmethodID s_n = nullptr;
    JavaThreadScope aScope;
    JNIEnv* pEnv = aScope.env();
    if (!pEnv || !method(pEnv, "getResultSet", "(Ljava/util/Map;)Ljava/sql/ResultSet;", s_n))
        return nullptr;
    // Any map that got past refuseTypeMap is absent or empty, so null stands in for it and no map
    // has to be converted to Java.
    JavaLocalRef<jobject> aResult(pEnv, pEnv->CallObjectMethod(m_pObject, s_n, nullptr));
    raiseException(pEnv);
    return wrap(pEnv, aResult.release());
}

orv::Reference<qdbc::XResultSet>
java_sql_Array::getResultSetAtIndex(sal_Int32 index, sal_Int32 count,
                                    const orv::Reference<container::XNameAccess>& typeMap)
{
    refuseTypeMap(typeMap);
    static jmethodID s_n = nullptr;
    JavaThreadScope aScope;
    JNIEnv* pEnv = aScope.env();
    if (!pEnv || !method(pEnv, "getResultSet", "(JILjava/util/Map;)Ljava/sql/ResultSet;", s_n))
        return nullptr;
    JavaLocalRef<jobject> aResult(
        pEnv, pEnv->CallObjectMethod(m_pObject, s_n, jlong(index), jint(count), nullptr));
    raiseException(pEnv);
    return wrap(pEnv, aResult.release());
}

} // namespace connectivity
