// The storage registry and the natives of the engine's storage classes, called with a real Java
// virtual machine's environment on a package storage held in memory.

#include <hsqldb/storagemap.hxx>

#include <javaaccess/virtualmachine.hxx>
#include <storagekit/storageobject.hxx>
#include <storagekit/zipstorage.hxx>

#include <com/tav/quor/embed/ElementModes.hxx>
#include <com/tav/quor/io/XSeekable.hxx>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace orv = com::tav::quor::orv;
namespace embed = com::tav::quor::embed;
namespace io = com::tav::quor::io;
using connectivity::hsqldb::StorageRegistry;

// The natives, as the Java classes reach them.
extern "C"
{
    // Calls the JNI entry points as plain C functions with a live JNIEnv and a null receiver. A
    // test registers a storage for a key, opens elements through openStream, works on them with
    // key and file name, then checks the storage, the registry and any pending Java exception. The
    // NativeStorageAccess functions take the file before the key, the others the key before the
    // file; both are jstring, so the compiler cannot notice a swap. Nor does the linker compare
    // parameter lists under extern "C", so these declarations have to agree with the definitions
    // by hand.
    void JNICALL Java_com_tav_quor_qdbcx_comp_hsqldb_NativeStorageAccess_openStream(JNIEnv*,
                                                                                    jobject,
                                                                                    jstring,
                                                                                    jstring, jint);
    void JNICALL Java_com_tav_quor_qdbcx_comp_hsqldb_NativeStorageAccess_close(JNIEnv*, jobject,
                                                                               jstring, jstring);
    jlong JNICALL Java_com_tav_quor_qdbcx_comp_hsqldb_NativeStorageAccess_getFilePointer(JNIEnv*,
                                                                                         jobject,
                                                                                         jstring,
                                                                                         jstring);
    jlong JNICALL Java_com_tav_quor_qdbcx_comp_hsqldb_NativeStorageAccess_length(JNIEnv*, jobject,
                                                                                 jstring, jstring);
    // Overloaded natives carry their signature after a double underscore, where JNI writes ';' as
    // _2 and '[' as _3. This one takes two strings; the next, ending in _3BII, adds a byte array
    // and two ints.
    jint JNICALL
    Java_com_tav_quor_qdbcx_comp_hsqldb_NativeStorageAccess_read__Ljava_lang_String_2Ljava_lang_String_2(
        JNIEnv*, jobject, jstring, jstring);
    jint JNICALL
    Java_com_tav_quor_qdbcx_comp_hsqldb_NativeStorageAccess_read__Ljava_lang_String_2Ljava_lang_String_2_3BII(
        JNIEnv*, jobject, jstring, jstring, jbyteArray, jint, jint);
    void JNICALL Java_com_tav_quor_qdbcx_comp_hsqldb_NativeStorageAccess_seek(JNIEnv*, jobject,
                                                                              jstring, jstring,
                                                                              jlong);
    void JNICALL Java_com_tav_quor_qdbcx_comp_hsqldb_NativeStorageAccess_write(JNIEnv*, jobject,
                                                                               jstring, jstring,
                                                                               jbyteArray, jint,
                                                                               jint);
    void JNICALL Java_com_tav_quor_qdbcx_comp_hsqldb_NativeStorageAccess_writeInt(JNIEnv*, jobject,
                                                                                  jstring, jstring,
                                                                                  jint);
    jint JNICALL Java_com_tav_quor_qdbcx_comp_hsqldb_NativeStorageAccess_readInt(JNIEnv*, jobject,
                                                                                 jstring, jstring);
    jint JNICALL
    Java_com_tav_quor_qdbcx_comp_hsqldb_StorageNativeInputStream_read__Ljava_lang_String_2Ljava_lang_String_2_3B(
        JNIEnv*, jobject, jstring, jstring, jbyteArray);
    jlong JNICALL Java_com_tav_quor_qdbcx_comp_hsqldb_StorageNativeInputStream_skip(JNIEnv*,
                                                                                    jobject,
                                                                                    jstring,
                                                                                    jstring, jlong);
    jint JNICALL Java_com_tav_quor_qdbcx_comp_hsqldb_StorageNativeInputStream_available(JNIEnv*,
                                                                                        jobject,
                                                                                        jstring,
                                                                                        jstring);
    void JNICALL Java_com_tav_quor_qdbcx_comp_hsqldb_StorageNativeInputStream_close(JNIEnv*,
                                                                                    jobject,
                                                                                    jstring,
                                                                                    jstring);
    void JNICALL
    Java_com_tav_quor_qdbcx_comp_hsqldb_StorageNativeOutputStream_write__Ljava_lang_String_2Ljava_lang_String_2I(
        JNIEnv*, jobject, jstring, jstring, jint);
    void JNICALL Java_com_tav_quor_qdbcx_comp_hsqldb_StorageNativeOutputStream_flush(JNIEnv*,
                                                                                     jobject,
                                                                                     jstring,
                                                                                     jstring);
    void JNICALL Java_com_tav_quor_qdbcx_comp_hsqldb_StorageNativeOutputStream_close(JNIEnv*,
                                                                                     jobject,
                                                                                     jstring,
                                                                                     jstring);
    void JNICALL Java_com_tav_quor_qdbcx_comp_hsqldb_StorageNativeOutputStream_sync(JNIEnv*,
                                                                                    jobject,
                                                                                    jstring,
                                                                                    jstring);
    void JNICALL Java_com_tav_quor_qdbcx_comp_hsqldb_StorageFileAccess_removeElement(JNIEnv*,
                                                                                     jobject,
                                                                                     jstring,
                                                                                     jstring);
    // Takes the key, then the old file name, then the new one.
    void JNICALL Java_com_tav_quor_qdbcx_comp_hsqldb_StorageFileAccess_renameElement(
        JNIEnv*, jobject, jstring, jstring, jstring);
    jboolean JNICALL Java_com_tav_quor_qdbcx_comp_hsqldb_StorageFileAccess_isStreamElement(JNIEnv*,
                                                                                           jobject,
                                                                                           jstring,
                                                                                           jstring);
}

namespace
{
// Serves only as a name prefix here. The storage is held in memory, so nothing is created at this
// path.
constexpr const char* URL = "/tmp/doc/db"; // the database location; files are URL + "." + element

// Holds one attached Java environment and one registered storage per test. The helpers build the
// Java strings the natives expect and read results back without going through the natives.
class StorageNatives : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string sWhy;
        // Gives a null reference and fills in the reason when Java cannot be started. The
        // assertion then ends SetUp with m_pEnv still null, which TearDown goes by.
        m_xVM = jvmaccess::VirtualMachine::get(&sWhy);
        ASSERT_TRUE(m_xVM.is()) << "the Java virtual machine did not start: " << sWhy
                                << " (install openjdk-17-jdk-headless)";
        // A JNIEnv belongs to one thread and is valid only while that thread is attached, so the
        // guard is kept as a member for the length of the test.
        m_pGuard = std::make_unique<jvmaccess::VirtualMachine::AttachGuard>(m_xVM);
        m_pEnv = m_pGuard->getEnvironment();
        m_xStorage = storagekit::createStorageObject(QotZipStorage::CreateEmpty(),
                                                     embed::ElementModes::READWRITE);
        // The registry is static and outlives the test, so the entry made here has to be taken out
        // again in TearDown.
        m_aKey = StorageRegistry::addStorage(m_xStorage, rtl::OUString::createFromAscii(URL));
        // The same key as a Java string, since the natives receive it from Java in that form.
        m_pKey = text(utf8(m_aKey));
    }
    // The references are deleted and the storage is removed while the thread is still attached;
    // the guard goes last because the environment ends with it. Without an environment nothing was
    // registered, so there is nothing to undo.
    void TearDown() override
    {
        if (m_pEnv)
        {
            for (jobject p : m_aLocals)
                m_pEnv->DeleteLocalRef(p);
            // Harmless for the test that has already removed its storage: removing an unknown key
            // has no effect.
            StorageRegistry::removeStorage(m_aKey, nullptr);
        }
        m_pGuard.reset();
    }

    static std::string utf8(const rtl::OUString& s) { return s.toUtf8().getStr(); }

    // Local references are normally freed when a native method returns to Java. Here no Java frame
    // is below, so each one is noted and deleted in TearDown. Callers must not delete the result
    // themselves.
    jstring text(const std::string& s)
    {
        jstring p = m_pEnv->NewStringUTF(s.c_str());
        m_aLocals.push_back(p);
        return p;
    }
    // Builds the full name the engine would pass: file("data") gives "/tmp/doc/db.data".
    jstring file(const char* pElement) { return text(std::string(URL) + "." + pElement); }

    // The pending Java exception as "class: message", cleared; empty when none.
    std::string pending()
    {
        // The tests call this after a native both to check for an error and to clear it, so that
        // one step's exception does not run into the next.
        jthrowable p = m_pEnv->ExceptionOccurred();
        if (!p)
            return std::string();
        // Has to come before the lookups below, because JNI does not allow FindClass or method
        // calls while an exception is pending.
        m_pEnv->ExceptionClear();
        jclass pClass = m_pEnv->FindClass("java/lang/Throwable");
        jmethodID nToString = m_pEnv->GetMethodID(pClass, "toString", "()Ljava/lang/String;");
        auto pText = static_cast<jstring>(m_pEnv->CallObjectMethod(p, nToString));
        const char* c = m_pEnv->GetStringUTFChars(pText, nullptr);
        // Copied before the characters are released, as the pointer is invalid after that.
        std::string s = c;
        m_pEnv->ReleaseStringUTFChars(pText, c);
        m_pEnv->DeleteLocalRef(pText);
        m_pEnv->DeleteLocalRef(pClass);
        m_pEnv->DeleteLocalRef(p);
        return s;
    }

    void open(const char* pElement, jint nMode)
    {
        Java_com_tav_quor_qdbcx_comp_hsqldb_NativeStorageAccess_openStream(
            m_pEnv, nullptr, file(pElement), m_pKey, nMode);
    }

    // Reads through the storage, not the natives, so it shows what has arrived in the element even
    // while the native stream is open. The limit is 1,048,576 bytes; the largest element here has
    // 20,000.
    std::vector<sal_Int8> elementBytes(const char* pElement)
    {
        orv::Reference<io::XStream> xStream = m_xStorage->openStreamElement(
            rtl::OUString::createFromAscii(pElement), embed::ElementModes::READ);
        orv::Sequence<sal_Int8> aData;
        xStream->getInputStream()->readBytes(aData, 1 << 20);
        return std::vector<sal_Int8>(aData.begin(), aData.end());
    }

    rtl::Reference<jvmaccess::VirtualMachine> m_xVM;
    // Must outlive every use of m_pEnv.
    std::unique_ptr<jvmaccess::VirtualMachine::AttachGuard> m_pGuard;
    // Null until the thread is attached, which TearDown takes as the sign that SetUp did not get
    // that far.
    JNIEnv* m_pEnv = nullptr;
    orv::Reference<embed::XStorage> m_xStorage;
    rtl::OUString m_aKey;
    jstring m_pKey = nullptr;
    // Local references made by text(), deleted in TearDown.
    std::vector<jobject> m_aLocals;
};

// Covers the life of a key: given, found again through the same storage, removed, and not used a
// second time.
TEST(StorageRegistry, KeysCountUpAndTheSameStorageKeepsItsKeyAndUrl)
{
    auto xFirst = storagekit::createStorageObject(QotZipStorage::CreateEmpty(),
                                                  embed::ElementModes::READWRITE);
    auto xSecond = storagekit::createStorageObject(QotZipStorage::CreateEmpty(),
                                                   embed::ElementModes::READWRITE);
    // Keys are the decimal counter, one up for every storage not registered yet.
    const rtl::OUString aFirst = StorageRegistry::addStorage(xFirst, u"/a");
    // The counter is shared by the whole process and other tests may have moved it, so the
    // expected keys are relative to the first one.
    const sal_Int32 n = aFirst.toInt32();
    EXPECT_EQ(rtl::OUString::number(n + 1), StorageRegistry::addStorage(xSecond, u"/b"));
    // Queries the object for its base interface and back, which yields a separately obtained
    // reference to the same object. The registry has to recognise the object and not a particular
    // pointer.
    orv::Reference<embed::XStorage> xOther(orv::Reference<orv::XInterface>(xFirst, orv::QUERY),
                                           orv::QUERY);
    // The URL of a repeated registration is ignored; the lookup below still finds "/a".
    EXPECT_EQ(aFirst, StorageRegistry::addStorage(xOther, u"/elsewhere"));
    EXPECT_EQ(rtl::OUString(u"/a"), StorageRegistry::lookupStorage(aFirst).url);
    EXPECT_EQ(rtl::OUString::number(n + 1), StorageRegistry::findKeyOfStorage(xSecond));

    StorageRegistry::removeStorage(aFirst, nullptr);
    StorageRegistry::removeStorage(u"not a key", nullptr); // no effect
    // An unknown key gives an entry with a null storage and no exception.
    EXPECT_FALSE(StorageRegistry::lookupStorage(aFirst).storage.is());
    EXPECT_TRUE(StorageRegistry::findKeyOfStorage(xFirst).isEmpty());
    // Although the storage was registered before, removal made the registry forget it. It gets n +
    // 2, since n + 1 is still taken by the second storage.
    EXPECT_EQ(rtl::OUString::number(n + 2), StorageRegistry::addStorage(xFirst, u"/a"))
        << "a key is never given twice";
    // There is no fixture here to clean up, so the test takes out both remaining entries itself.
    StorageRegistry::removeStorage(rtl::OUString::number(n + 1), nullptr);
    StorageRegistry::removeStorage(rtl::OUString::number(n + 2), nullptr);
}

// Compares two ways of naming an element: the current one cuts by the length of the location, the
// legacy one takes what follows the last backslash and knows nothing of the location.
TEST(StorageRegistry, ElementNamesDropTheLocationAndItsSeparator)
{
    struct Case
    {
        const char16_t* pFile;
        const char16_t* pUrl;
        const char16_t* pElement;
        const char16_t* pLegacy;
    };
    // The location "/tmp/doc/db" has 11 characters, so 12 are dropped and "/tmp/doc/db.script"
    // leaves "script". With an empty location only the separator's one character goes, so "a\"
    // leaves "\". The legacy rule turns the Windows path into "db.properties", keeps a path
    // without a backslash whole, and gives an empty name when the backslash comes last.
    const Case CASES[] = {
        {u"/tmp/doc/db.script", u"/tmp/doc/db", u"script", u"/tmp/doc/db.script"},
        // The dropped characters are not compared with the location.
        {u"XXXXXXXXXXX.data", u"/tmp/doc/db", u"data", u"XXXXXXXXXXX.data"},
        {u"C:\\dir\\db.properties", u"C:\\dir\\db", u"properties", u"db.properties"},
        // Names no longer than the location and its separator have no element.
        {u"/tmp/doc/db.", u"/tmp/doc/db", u"", u"/tmp/doc/db."},
        {u"db", u"/tmp/doc/db", u"", u"db"},
        {u"a\\", u"", u"\\", u""},
    };
    for (const Case& c : CASES)
    {
        EXPECT_EQ(rtl::OUString(c.pElement), connectivity::hsqldb::elementNameOf(c.pFile, c.pUrl))
            << rtl::OUString(c.pFile).toUtf8().getStr();
        EXPECT_EQ(rtl::OUString(c.pLegacy), connectivity::hsqldb::legacyElementNameOf(c.pFile));
    }
}

// Checks the byte order in the element itself first and the reading only afterwards; a round trip
// alone would also pass if both sides had the order reversed.
TEST_F(StorageNatives, WriteIntPutsTheHighByteFirstAndReadIntGivesItBack)
{
    open("data", embed::ElementModes::READWRITE);
    ASSERT_EQ("", pending());
    // The second value has its top bit set and comes back from readInt as -2.
    for (jint v : {0x01020304, jint(0xFFFFFFFE), 0})
        Java_com_tav_quor_qdbcx_comp_hsqldb_NativeStorageAccess_writeInt(m_pEnv, nullptr,
                                                                         file("data"), m_pKey, v);
    // The output stream's int write puts four bytes as well.
    Java_com_tav_quor_qdbcx_comp_hsqldb_StorageNativeOutputStream_write__Ljava_lang_String_2Ljava_lang_String_2I(
        m_pEnv, nullptr, m_pKey, file("data"), 0x7F000080);
    // One exception check covers all four writes, which are three through writeInt and one through
    // the output stream.
    ASSERT_EQ("", pending());
    EXPECT_EQ(16, Java_com_tav_quor_qdbcx_comp_hsqldb_NativeStorageAccess_length(
                      m_pEnv, nullptr, file("data"), m_pKey));
    // Each int takes four bytes, so four values make 16. As signed bytes 0xFFFFFFFE is -1 -1 -1
    // -2, and 0x7F000080 is 127 0 0 -128.
    EXPECT_EQ((std::vector<sal_Int8>{1, 2, 3, 4, -1, -1, -1, -2, 0, 0, 0, 0, 127, 0, 0, -128}),
              elementBytes("data"));

    // The writes left the position at 16, so it has to go back to the start before reading.
    Java_com_tav_quor_qdbcx_comp_hsqldb_NativeStorageAccess_seek(m_pEnv, nullptr, file("data"),
                                                                 m_pKey, 0);
    for (jint v : {0x01020304, -2, 0, 0x7F000080})
        EXPECT_EQ(v, Java_com_tav_quor_qdbcx_comp_hsqldb_NativeStorageAccess_readInt(
                         m_pEnv, nullptr, file("data"), m_pKey));
    EXPECT_EQ("", pending());
    // The value -1 could also be a stored int, so at the end of the data it is the exception that
    // tells the caller the read failed.
    EXPECT_EQ(-1, Java_com_tav_quor_qdbcx_comp_hsqldb_NativeStorageAccess_readInt(
                      m_pEnv, nullptr, file("data"), m_pKey));
    EXPECT_EQ("java.io.IOException: Bytes read != 4", pending());
}

// The result is an int so that the byte 0xFF can come back as 255 and stay distinct from -1, which
// means no byte was read.
TEST_F(StorageNatives, OneByteReadsGiveUnsignedValuesAndMinusOneAtTheEndOrWhenNotOpen)
{
    open("data", embed::ElementModes::READWRITE);
    jbyteArray b = m_pEnv->NewByteArray(2);
    // 0xFF is -1 as a signed jbyte, the one value that would pass for the end if it were not
    // widened as unsigned.
    const jbyte aBytes[2] = {jbyte(0xFF), 0x41};
    m_pEnv->SetByteArrayRegion(b, 0, 2, aBytes);
    Java_com_tav_quor_qdbcx_comp_hsqldb_NativeStorageAccess_write(m_pEnv, nullptr, file("data"),
                                                                  m_pKey, b, 0, 2);
    Java_com_tav_quor_qdbcx_comp_hsqldb_NativeStorageAccess_seek(m_pEnv, nullptr, file("data"),
                                                                 m_pKey, 0);
    auto readOne = [&](const char* pElement)
    {
        return Java_com_tav_quor_qdbcx_comp_hsqldb_NativeStorageAccess_read__Ljava_lang_String_2Ljava_lang_String_2(
            m_pEnv, nullptr, file(pElement), m_pKey);
    };
    EXPECT_EQ(255, readOne("data"));
    EXPECT_EQ(0x41, readOne("data"));
    EXPECT_EQ(-1, readOne("data"));
    // This overload stays quiet for a file that is not open, while the one that reads into an
    // array raises an exception.
    EXPECT_EQ(-1, readOne("script")) << "a file that is not open";
    EXPECT_EQ("", pending());
    m_pEnv->DeleteLocalRef(b);
}

// Runs the same offsets and lengths through write and then read. A refused call must raise its
// error and move no bytes.
TEST_F(StorageNatives, ArrayReadsAndWritesStayInsideTheArray)
{
    open("data", embed::ElementModes::READWRITE);
    jbyteArray b = m_pEnv->NewByteArray(4);
    const jbyte aBytes[4] = {1, 2, 3, 4};
    m_pEnv->SetByteArrayRegion(b, 0, 4, aBytes);
    // Errors are given in the form pending() returns, with an empty text for a call that has to
    // succeed.
    struct Case
    {
        jint nOff;
        jint nLen;
        const char* pWriteError;
        const char* pReadError;
    };
    const char* OUTSIDE = "java.lang.IndexOutOfBoundsException: off or len lies outside the array";
    const char* TOO_LONG = "java.io.IOException: len is greater or equal to the buffer size";
    // The two directions differ in one row: a length of 5 for an array of 4 is caught by the
    // read's own length check, with its own exception class, before offset and length are looked
    // at together. Offset 2 with length 3 passes that check, but 2 + 3 = 5 goes beyond the array.
    const Case CASES[] = {
        {0, 4, "", ""},            // len equal to the array length is accepted
        {1, 3, "", ""},            //
        {0, 5, OUTSIDE, TOO_LONG}, // longer than the array
        {2, 3, OUTSIDE, OUTSIDE},  // off + len beyond the end
        {-1, 2, OUTSIDE, OUTSIDE}, // negative offset
        {0, -1, OUTSIDE, OUTSIDE}, // negative length
    };
    for (const Case& c : CASES)
    {
        Java_com_tav_quor_qdbcx_comp_hsqldb_NativeStorageAccess_write(m_pEnv, nullptr, file("data"),
                                                                      m_pKey, b, c.nOff, c.nLen);
        EXPECT_EQ(c.pWriteError, pending()) << "write " << c.nOff << "," << c.nLen;
    }
    // Only the first two rows wrote: 1 2 3 4 from offset 0, then 2 3 4 from offset 1, seven bytes
    // in all.
    EXPECT_EQ((std::vector<sal_Int8>{1, 2, 3, 4, 2, 3, 4}), elementBytes("data"));

    Java_com_tav_quor_qdbcx_comp_hsqldb_NativeStorageAccess_seek(m_pEnv, nullptr, file("data"),
                                                                 m_pKey, 0);
    // Clears the array, so the values checked below can only have come from the reads.
    const jbyte aZeros[4] = {};
    m_pEnv->SetByteArrayRegion(b, 0, 4, aZeros);
    for (const Case& c : CASES)
    {
        Java_com_tav_quor_qdbcx_comp_hsqldb_NativeStorageAccess_read__Ljava_lang_String_2Ljava_lang_String_2_3BII(
            m_pEnv, nullptr, file("data"), m_pKey, b, c.nOff, c.nLen);
        EXPECT_EQ(c.pReadError, pending()) << "read " << c.nOff << "," << c.nLen;
    }
    jbyte aRead[4];
    m_pEnv->GetByteArrayRegion(b, 0, 4, aRead);
    EXPECT_EQ((std::vector<jbyte>{1, 2, 3, 4}), std::vector<jbyte>(aRead, aRead + 4))
        << "the first read took 1 2 3 4, the second 2 3 4 from offset 1";
    // The two accepted reads used up 4 + 3 = 7 bytes, so nothing is left.
    EXPECT_EQ(
        -1,
        Java_com_tav_quor_qdbcx_comp_hsqldb_NativeStorageAccess_read__Ljava_lang_String_2Ljava_lang_String_2_3BII(
            m_pEnv, nullptr, file("data"), m_pKey, b, 0, 4))
        << "at the end";
    // For a file that is not open this overload raises an exception, so only that is checked and
    // the return value is left aside.
    Java_com_tav_quor_qdbcx_comp_hsqldb_NativeStorageAccess_read__Ljava_lang_String_2Ljava_lang_String_2_3BII(
        m_pEnv, nullptr, file("script"), m_pKey, b, 0, 4);
    EXPECT_EQ("java.io.IOException: Stream is not valid", pending());
    m_pEnv->DeleteLocalRef(b);
}

// Reads into the whole array without offset or length. The result is the number of bytes read,
// which may be smaller than the array.
TEST_F(StorageNatives, WholeArrayReadsGiveTheCountThenMinusOneAndZeroWhenNotOpen)
{
    open("properties", embed::ElementModes::READWRITE);
    jbyteArray b = m_pEnv->NewByteArray(3);
    const jbyte aBytes[3] = {'a', 'b', 'c'};
    m_pEnv->SetByteArrayRegion(b, 0, 3, aBytes);
    // Two writes of 3 and 2 bytes leave "abcab", which does not divide evenly into reads of 3 and
    // so forces a short one.
    Java_com_tav_quor_qdbcx_comp_hsqldb_NativeStorageAccess_write(
        m_pEnv, nullptr, file("properties"), m_pKey, b, 0, 3);
    Java_com_tav_quor_qdbcx_comp_hsqldb_NativeStorageAccess_write(
        m_pEnv, nullptr, file("properties"), m_pKey, b, 0, 2);
    Java_com_tav_quor_qdbcx_comp_hsqldb_NativeStorageAccess_seek(m_pEnv, nullptr,
                                                                 file("properties"), m_pKey, 0);
    auto readWhole = [&](const char* pElement)
    {
        return Java_com_tav_quor_qdbcx_comp_hsqldb_StorageNativeInputStream_read__Ljava_lang_String_2Ljava_lang_String_2_3B(
            m_pEnv, nullptr, m_pKey, file(pElement), b);
    };
    EXPECT_EQ(3, readWhole("properties"));
    // Only "ab" is left, so the count is 2 and not the array's length.
    EXPECT_EQ(2, readWhole("properties"));
    jbyte aRead[3];
    m_pEnv->GetByteArrayRegion(b, 0, 3, aRead);
    // The short read replaced the first two places with the same letters and left the third alone,
    // so the 'c' is still the one from the first read. Callers have to go by the count, not by the
    // array's contents.
    EXPECT_EQ((std::vector<jbyte>{'a', 'b', 'c'}), std::vector<jbyte>(aRead, aRead + 3));
    EXPECT_EQ(-1, readWhole("properties"));
    // A third kind of answer for a file that is not open: neither -1 nor an exception, but 0.
    EXPECT_EQ(0, readWhole("script")) << "not open";
    EXPECT_EQ("", pending());
    m_pEnv->DeleteLocalRef(b);
}

// The engine may move past the end before writing, so seek has to make the file long enough itself
// and leave no undefined bytes in the gap.
TEST_F(StorageNatives, SeekBeyondTheEndExtendsWithZerosAndSeekInsideOnlyMoves)
{
    open("data", embed::ElementModes::READWRITE);
    // The element is new and empty, so all 20,000 bytes come from this call.
    Java_com_tav_quor_qdbcx_comp_hsqldb_NativeStorageAccess_seek(m_pEnv, nullptr, file("data"),
                                                                 m_pKey, 20000);
    ASSERT_EQ("", pending());
    EXPECT_EQ(20000, Java_com_tav_quor_qdbcx_comp_hsqldb_NativeStorageAccess_length(
                         m_pEnv, nullptr, file("data"), m_pKey));
    EXPECT_EQ(20000, Java_com_tav_quor_qdbcx_comp_hsqldb_NativeStorageAccess_getFilePointer(
                         m_pEnv, nullptr, file("data"), m_pKey));
    std::vector<sal_Int8> aBytes = elementBytes("data");
    EXPECT_EQ(20000u, aBytes.size());
    // Looks for the first byte that is not zero; reaching the end means there is none.
    EXPECT_EQ(aBytes.end(),
              std::find_if(aBytes.begin(), aBytes.end(), [](sal_Int8 c) { return c; }));

    Java_com_tav_quor_qdbcx_comp_hsqldb_NativeStorageAccess_seek(m_pEnv, nullptr, file("data"),
                                                                 m_pKey, 7);
    EXPECT_EQ(7, Java_com_tav_quor_qdbcx_comp_hsqldb_NativeStorageAccess_getFilePointer(
                     m_pEnv, nullptr, file("data"), m_pKey));
    // Moving back to 7 must not cut the file.
    EXPECT_EQ(20000, Java_com_tav_quor_qdbcx_comp_hsqldb_NativeStorageAccess_length(
                         m_pEnv, nullptr, file("data"), m_pKey));
    // Not open: nothing happens and nothing is raised.
    Java_com_tav_quor_qdbcx_comp_hsqldb_NativeStorageAccess_seek(m_pEnv, nullptr, file("log"),
                                                                 m_pKey, 10);
    // Length answers 0 for a file that is not open, again without an exception.
    EXPECT_EQ(0, Java_com_tav_quor_qdbcx_comp_hsqldb_NativeStorageAccess_length(
                     m_pEnv, nullptr, file("log"), m_pKey));
    EXPECT_EQ("", pending());
}

// Covers skip and available on the input stream, which share position and data with the calls made
// through the NativeStorageAccess functions.
TEST_F(StorageNatives, SkipRefusesNegativeCountsAndHandsOverLargeOnesInPieces)
{
    open("data", embed::ElementModes::READWRITE);
    // Seeking to 100 is a short way to get 100 zero bytes; the second seek then puts the position
    // at 10.
    Java_com_tav_quor_qdbcx_comp_hsqldb_NativeStorageAccess_seek(m_pEnv, nullptr, file("data"),
                                                                 m_pKey, 100);
    Java_com_tav_quor_qdbcx_comp_hsqldb_NativeStorageAccess_seek(m_pEnv, nullptr, file("data"),
                                                                 m_pKey, 10);
    auto skip = [&](const char* pElement, jlong n)
    {
        return Java_com_tav_quor_qdbcx_comp_hsqldb_StorageNativeInputStream_skip(
            m_pEnv, nullptr, m_pKey, file(pElement), n);
    };
    // The refusal gives both a 0 and an exception, and the position checked next is still 10.
    EXPECT_EQ(0, skip("data", -1));
    EXPECT_EQ("java.io.IOException: n < 0", pending());
    EXPECT_EQ(10, Java_com_tav_quor_qdbcx_comp_hsqldb_NativeStorageAccess_getFilePointer(
                      m_pEnv, nullptr, file("data"), m_pKey));
    // 100 bytes less the position 10.
    EXPECT_EQ(90, Java_com_tav_quor_qdbcx_comp_hsqldb_StorageNativeInputStream_available(
                      m_pEnv, nullptr, m_pKey, file("data")));
    EXPECT_EQ(5, skip("data", 5));
    // 6,442,450,944 does not fit into 32 bits, so it cannot be handed on in one call. The position
    // is 15 here and only 85 bytes are left, yet the full count asked for is returned; the result
    // therefore does not tell how far the stream really moved.
    EXPECT_EQ(jlong(3) << 31, skip("data", jlong(3) << 31)) << "two full pieces and the rest";
    // Skipping stops at the end and, unlike seek, does not lengthen the file.
    EXPECT_EQ(100, Java_com_tav_quor_qdbcx_comp_hsqldb_NativeStorageAccess_getFilePointer(
                       m_pEnv, nullptr, file("data"), m_pKey));
    EXPECT_EQ("", pending());
    EXPECT_EQ(0, skip("script", 1));
    EXPECT_EQ("java.io.IOException: Stream is not valid", pending());
    // Only the exception counts here; the returned number is not looked at.
    Java_com_tav_quor_qdbcx_comp_hsqldb_StorageNativeInputStream_available(m_pEnv, nullptr, m_pKey,
                                                                           file("script"));
    EXPECT_EQ("java.io.IOException: Stream is not valid", pending());
}

// Follows one file from opening to closing, using the registry to see whether it is still open.
TEST_F(StorageNatives, OutputFlushDoesNothingSyncKeepsTheFileOpenAndCloseEndsIt)
{
    Java_com_tav_quor_qdbcx_comp_hsqldb_NativeStorageAccess_openStream(
        m_pEnv, nullptr, file("log"), m_pKey, embed::ElementModes::WRITE);
    ASSERT_TRUE(StorageRegistry::findRegisteredStream(m_pEnv, file("log"), m_pKey));
    // Both names are null, which shows that flush does not look at its arguments.
    Java_com_tav_quor_qdbcx_comp_hsqldb_StorageNativeOutputStream_flush(m_pEnv, nullptr, nullptr,
                                                                        nullptr);
    Java_com_tav_quor_qdbcx_comp_hsqldb_StorageNativeOutputStream_sync(m_pEnv, nullptr, m_pKey,
                                                                       file("log"));
    EXPECT_TRUE(StorageRegistry::findRegisteredStream(m_pEnv, file("log"), m_pKey));
    Java_com_tav_quor_qdbcx_comp_hsqldb_StorageNativeOutputStream_close(m_pEnv, nullptr, m_pKey,
                                                                        file("log"));
    EXPECT_FALSE(StorageRegistry::findRegisteredStream(m_pEnv, file("log"), m_pKey));
    // Closing ends the registration only; the element itself stays in the storage.
    EXPECT_TRUE(m_xStorage->isStreamElement(u"log"));
    // Closing again, or a key nobody registered, or a null key, has no effect.
    Java_com_tav_quor_qdbcx_comp_hsqldb_StorageNativeInputStream_close(m_pEnv, nullptr, m_pKey,
                                                                       file("log"));
    Java_com_tav_quor_qdbcx_comp_hsqldb_StorageNativeInputStream_close(m_pEnv, nullptr, text("99"),
                                                                       file("log"));
    Java_com_tav_quor_qdbcx_comp_hsqldb_NativeStorageAccess_close(m_pEnv, nullptr, nullptr,
                                                                  nullptr);
    // One check for all three closes above.
    EXPECT_EQ("", pending());
}

// Reading must not create an element as a side effect. The engine is told nothing at this point
// and meets the missing file in later calls.
TEST_F(StorageNatives, OpeningForReadingAMissingFileRegistersNothingAndRaisesNothing)
{
    open("script", embed::ElementModes::READ);
    EXPECT_EQ("", pending());
    EXPECT_FALSE(StorageRegistry::findRegisteredStream(m_pEnv, file("script"), m_pKey));
    EXPECT_FALSE(m_xStorage->hasByName(u"script"));

    // With write access the same call creates the element and registers a stream for it.
    open("script", embed::ElementModes::READWRITE);
    auto pFirst = StorageRegistry::findRegisteredStream(m_pEnv, file("script"), m_pKey);
    ASSERT_TRUE(pFirst);
    // The second open asks for READ only, yet the stream registered first stays in place, and with
    // it the write access it was opened with.
    open("script", embed::ElementModes::READ);
    EXPECT_EQ(pFirst, StorageRegistry::findRegisteredStream(m_pEnv, file("script"), m_pKey))
        << "an open file is not opened again";
}

// Works with a second storage of its own, because the fixture's location holds no backslash and so
// has no shorter old name. The old element must be renamed the first time it is asked for.
TEST_F(StorageNatives, FileOperationsMigrateOldNamesAndIgnoreMissingFiles)
{
    // A document of the old form keeps the last part of a Windows path.
    const std::string sUrl = "C:\\dir\\db";
    const rtl::OUString aKey =
        StorageRegistry::addStorage(storagekit::createStorageObject(QotZipStorage::CreateEmpty(),
                                                                    embed::ElementModes::READWRITE),
                                    rtl::OUString::createFromAscii(sUrl.c_str()));
    orv::Reference<embed::XStorage> xOld = StorageRegistry::lookupStorage(aKey).storage;
    // Stores three bytes under the old name, the part after the last backslash of
    // "C:\dir\db.script".
    xOld->openStreamElement(u"db.script", embed::ElementModes::READWRITE)
        ->getOutputStream()
        ->writeBytes(orv::Sequence<sal_Int8>(3));
    jstring pKey = text(utf8(aKey));
    // More than a query: to answer it, the element "db.script" is first renamed to "script", as
    // the next two checks show.
    EXPECT_TRUE(Java_com_tav_quor_qdbcx_comp_hsqldb_StorageFileAccess_isStreamElement(
        m_pEnv, nullptr, pKey, text(sUrl + ".script")));
    EXPECT_TRUE(xOld->hasByName(u"script"));
    EXPECT_FALSE(xOld->hasByName(u"db.script"));
    // Neither the new nor the old name exists for this file, so the answer is false and nothing is
    // created.
    EXPECT_FALSE(Java_com_tav_quor_qdbcx_comp_hsqldb_StorageFileAccess_isStreamElement(
        m_pEnv, nullptr, pKey, text(sUrl + ".data")));

    Java_com_tav_quor_qdbcx_comp_hsqldb_StorageFileAccess_renameElement(
        m_pEnv, nullptr, pKey, text(sUrl + ".script"), text(sUrl + ".backup"));
    EXPECT_TRUE(xOld->hasByName(u"backup"));
    // A missing source is passed over without an exception, and the target is not created either.
    Java_com_tav_quor_qdbcx_comp_hsqldb_StorageFileAccess_renameElement(
        m_pEnv, nullptr, pKey, text(sUrl + ".missing"), text(sUrl + ".other"));
    Java_com_tav_quor_qdbcx_comp_hsqldb_StorageFileAccess_removeElement(m_pEnv, nullptr, pKey,
                                                                        text(sUrl + ".missing"));
    EXPECT_EQ("", pending());
    Java_com_tav_quor_qdbcx_comp_hsqldb_StorageFileAccess_removeElement(m_pEnv, nullptr, pKey,
                                                                        text(sUrl + ".backup"));
    // An empty storage also confirms that the calls on missing files left no "other" or "missing"
    // behind.
    EXPECT_FALSE(xOld->hasElements());
    // A key that is not registered answers false and changes nothing.
    EXPECT_FALSE(Java_com_tav_quor_qdbcx_comp_hsqldb_StorageFileAccess_isStreamElement(
        m_pEnv, nullptr, text("99"), text(sUrl + ".script")));
    EXPECT_EQ("", pending());
    // TearDown removes only the fixture's key, so this second one has to be removed here.
    StorageRegistry::removeStorage(aKey, nullptr);
}

TEST_F(StorageNatives, RemovingTheStorageClosesItsOpenFiles)
{
    open("data", embed::ElementModes::READWRITE);
    // Held weakly, so the test does not keep the stream alive itself. The shared pointer that was
    // returned ends with this statement, leaving the registry's own.
    std::weak_ptr<connectivity::hsqldb::StreamHelper> pWeak =
        StorageRegistry::findRegisteredStream(m_pEnv, file("data"), m_pKey);
    ASSERT_FALSE(pWeak.expired());
    StorageRegistry::removeStorage(m_aKey, nullptr);
    // Expired means the registry held the last reference and let it go together with the storage.
    EXPECT_TRUE(pWeak.expired());
    // The file now counts as not open, so late reads by the engine get -1 and no exception.
    EXPECT_EQ(
        -1,
        Java_com_tav_quor_qdbcx_comp_hsqldb_NativeStorageAccess_read__Ljava_lang_String_2Ljava_lang_String_2(
            m_pEnv, nullptr, file("data"), m_pKey));
    EXPECT_EQ("", pending());
}

} // namespace
