// Large objects, references and the byte stream of the bridge.

#pragma once

#include <jdbc/object.hxx>

#include <com/tav/quor/io/XInputStream.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/qdbc/XArray.hxx>
#include <com/tav/quor/qdbc/XBlob.hxx>
#include <com/tav/quor/qdbc/XClob.hxx>
#include <com/tav/quor/qdbc/XRef.hxx>
#include <cppo/implbase.hxx>
#include <rtl/ref.hxx>

#include <optional>
#include <vector>

namespace connectivity
{

/** What one read of up to nLength bytes from the stream gives (nothing without a stream). */
orv::Sequence<sal_Int8> readOnce(const orv::Reference<io::XInputStream>& xStream,
                                 sal_Int32 nLength);
/** The text of UTF-16 code units, two bytes each, low byte first (the form of the character
    streams); a last odd byte is dropped. */
rtl::OUString textOfCodeUnits(const orv::Sequence<sal_Int8>& rBytes);
/** New local references: a java.io.ByteArrayInputStream over the bytes, a java.io.StringReader
    over the text; null with the Java error pending when they cannot be made. */
jobject javaInputStreamOf(JNIEnv* pEnv, const orv::Sequence<sal_Int8>& rBytes);
jobject javaReaderOf(JNIEnv* pEnv, const rtl::OUString& rText);

/** Makes the Java stream of one read of the given stream and its length: a byte stream
    (java.io.InputStream) or, with bCharacters, a reader of the UTF-16 text. */
struct JavaStreamArgument
{
    jobject pStream = nullptr; // local reference, null when it could not be made
    jint nLength = 0;
};
JavaStreamArgument javaStreamArgument(JNIEnv* pEnv, const orv::Reference<io::XInputStream>& xStream,
                                      sal_Int32 nLength, bool bCharacters);

/** A java.io.InputStream as a component-model input stream. */
class java_io_InputStream : public java_lang_Object, public cppo::WeakImplHelper<io::XInputStream>
{
public:
    java_io_InputStream(JNIEnv* pEnv, jobject pStream);
    ~java_io_InputStream() override;
    static jclass classRef();

    /** Up to nBytesToRead bytes into the start of aData, which must be that long; 0 at the end
        of the stream. */
    sal_Int32 readBytes(orv::Sequence<sal_Int8>& aData, sal_Int32 nBytesToRead) override;
    sal_Int32 readSomeBytes(orv::Sequence<sal_Int8>& aData, sal_Int32 nMaxBytesToRead) override;
    void skipBytes(sal_Int32 nBytesToSkip) override;
    sal_Int32 available() override;
    void closeInput() override;

protected:
    jclass myClass() const override { return classRef(); }
    void raiseException(JNIEnv* pEnv) override;
};

/** A java.io.Reader as a component-model input stream of the text's UTF-16 code units, two
    bytes each, low byte first. */
class java_io_Reader : public java_lang_Object, public cppo::WeakImplHelper<io::XInputStream>
{
public:
    java_io_Reader(JNIEnv* pEnv, jobject pReader);
    ~java_io_Reader() override;
    static jclass classRef();

    /** The text's UTF-16 code units as bytes, low byte first: at most nBytesToRead of them
        (a count that ends inside a character keeps its second byte for the next read or
        skip), enlarging aData when it is shorter; 0 at the end of the text. */
    sal_Int32 readBytes(orv::Sequence<sal_Int8>& aData, sal_Int32 nBytesToRead) override;
    sal_Int32 readSomeBytes(orv::Sequence<sal_Int8>& aData, sal_Int32 nMaxBytesToRead) override;
    /** Skips that many of those bytes (an odd count into a character, as a read does). */
    void skipBytes(sal_Int32 nBytesToSkip) override;
    /** Java's reader tells only whether it is ready: 0. */
    sal_Int32 available() override { return 0; }
    void closeInput() override;

protected:
    jclass myClass() const override { return classRef(); }
    void raiseException(JNIEnv* pEnv) override;

private:
    // Up to nWanted characters of the reader into rChars; their number (0 at the end).
    sal_Int32 readChars(JNIEnv* pEnv, std::vector<jchar>& rChars, jint nWanted);

    std::optional<sal_Int8> m_nPendingByte; // a split character's second byte, not yet given
};

class java_sql_Blob : public java_lang_Object, public cppo::WeakImplHelper<qdbc::XBlob>
{
public:
    java_sql_Blob(JNIEnv* pEnv, jobject pBlob);
    ~java_sql_Blob() override;
    static jclass classRef();

    sal_Int64 length() override;
    orv::Sequence<sal_Int8> getBytes(sal_Int64 pos, sal_Int32 length) override;
    orv::Reference<io::XInputStream> getBinaryStream() override;
    sal_Int64 position(const orv::Sequence<sal_Int8>& pattern, sal_Int64 start) override;
    sal_Int64 positionOfBlob(const orv::Reference<qdbc::XBlob>& pattern, sal_Int64 start) override;

protected:
    jclass myClass() const override { return classRef(); }
    void raiseException(JNIEnv* pEnv) override
    {
        raiseJavaException(pEnv, static_cast<qdbc::XBlob*>(this));
    }
};

class java_sql_Clob : public java_lang_Object, public cppo::WeakImplHelper<qdbc::XClob>
{
public:
    java_sql_Clob(JNIEnv* pEnv, jobject pClob);
    ~java_sql_Clob() override;
    static jclass classRef();

    sal_Int64 length() override;
    rtl::OUString getSubString(sal_Int64 pos, sal_Int32 length) override;
    orv::Reference<io::XInputStream> getCharacterStream() override;
    sal_Int64 position(const rtl::OUString& searchstr, sal_Int32 start) override;
    sal_Int64 positionOfClob(const orv::Reference<qdbc::XClob>& pattern, sal_Int64 start) override;

protected:
    jclass myClass() const override { return classRef(); }
    void raiseException(JNIEnv* pEnv) override
    {
        raiseJavaException(pEnv, static_cast<qdbc::XClob*>(this));
    }
};

class java_sql_Ref : public java_lang_Object, public cppo::WeakImplHelper<qdbc::XRef>
{
public:
    java_sql_Ref(JNIEnv* pEnv, jobject pRef);
    ~java_sql_Ref() override;
    static jclass classRef();

    rtl::OUString getBaseTypeName() override;

protected:
    jclass myClass() const override { return classRef(); }
    void raiseException(JNIEnv* pEnv) override
    {
        raiseJavaException(pEnv, static_cast<qdbc::XRef*>(this));
    }
};

class java_sql_Connection;

/** A java.sql.Array: its contents as values (each element converted as getObject converts a
    column value) or as a result set. Type maps are refused. */
class java_sql_Array : public java_lang_Object, public cppo::WeakImplHelper<qdbc::XArray>
{
public:
    java_sql_Array(JNIEnv* pEnv, jobject pArray, java_sql_Connection& rConnection);
    ~java_sql_Array() override;
    static jclass classRef();

    rtl::OUString getBaseTypeName() override;
    sal_Int32 getBaseType() override;
    orv::Sequence<orv::Any>
    getArray(const orv::Reference<container::XNameAccess>& typeMap) override;
    orv::Sequence<orv::Any>
    getArrayAtIndex(sal_Int32 index, sal_Int32 count,
                    const orv::Reference<container::XNameAccess>& typeMap) override;
    orv::Reference<qdbc::XResultSet>
    getResultSet(const orv::Reference<container::XNameAccess>& typeMap) override;
    orv::Reference<qdbc::XResultSet>
    getResultSetAtIndex(sal_Int32 index, sal_Int32 count,
                        const orv::Reference<container::XNameAccess>& typeMap) override;

protected:
    jclass myClass() const override { return classRef(); }
    void raiseException(JNIEnv* pEnv) override
    {
        raiseJavaException(pEnv, static_cast<qdbc::XArray*>(this));
    }

private:
    void refuseTypeMap(const orv::Reference<container::XNameAccess>& xTypeMap);
    orv::Sequence<orv::Any> elements(JNIEnv* pEnv, jobject pArray);
    orv::Reference<qdbc::XResultSet> wrap(JNIEnv* pEnv, jobject pResultSet);

    rtl::Reference<java_sql_Connection> m_xConnection;
};

} // namespace connectivity
