// The natives of the engine's storage classes: random access, sequential input and output, and
// file operations on the elements of a registered document storage. No component-model
// exception and no C++ exception leaves a native: each becomes a pending java.io.IOException.

#include <cppo/exception.hxx>
#include <hsqldb/storagemap.hxx>
#include <hsqldb/streamreads.hxx>

#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/orv/Exception.hxx>

#include <algorithm>
#include <cstring>
#include <exception>
#include <vector>

namespace
{
namespace hsql = connectivity::hsqldb;
namespace orv = com::tav::quor::orv;
namespace container = com::tav::quor::container;
namespace embed = com::tav::quor::embed;
namespace io = com::tav::quor::io;
using hsql::raiseJavaIOException;
using hsql::StorageRegistry;

// Zero bytes written per piece when a seek extends an element.
constexpr sal_Int64 SEEK_FILL_CHUNK = 9192;

void raiseIndexError(JNIEnv* pEnv)
{
    if (pEnv->ExceptionCheck())
        pEnv->ExceptionClear();
    jclass pClass = pEnv->FindClass("java/lang/IndexOutOfBoundsException");
    if (pClass)
        pEnv->ThrowNew(pClass, "off or len lies outside the array");
    pEnv->DeleteLocalRef(pClass);
}

// Runs a native's body; what it throws becomes a pending IOException and the result fallback.
template <class R, class F> R guarded(JNIEnv* pEnv, R fallback, F&& f)
{
    try
    {
        return f();
    }
    catch (const orv::Exception& e)
    {
        raiseJavaIOException(e.Message, pEnv);
    }
    catch (const std::exception& e)
    {
        raiseJavaIOException(e.what(), pEnv);
    }
    return fallback;
}

template <class F> void guardedVoid(JNIEnv* pEnv, F&& f)
{
    guarded(pEnv, 0,
            [&]
            {
                f();
                return 0;
            });
}

bool rangeInside(JNIEnv* pEnv, jbyteArray b, jint off, jint len)
{
    return b && hsql::rangeInside(pEnv->GetArrayLength(b), off, len);
}

// The input or output side of an open file; empty when the file or the side is missing.
orv::Reference<io::XInputStream> inputOf(JNIEnv* pEnv, jstring key, jstring name)
{
    auto p = StorageRegistry::findRegisteredStream(pEnv, name, key);
    return p ? p->input() : nullptr;
}

orv::Reference<io::XOutputStream> outputOf(JNIEnv* pEnv, jstring key, jstring name)
{
    auto p = StorageRegistry::findRegisteredStream(pEnv, name, key);
    return p ? p->output() : nullptr;
}

// (A)
void openStream(JNIEnv* pEnv, jstring name, jstring key, jint mode)
{
    guardedVoid(pEnv, [&] { StorageRegistry::openRegisteredStream(pEnv, name, key, mode); });
}

// (B)
void flushAndClose(JNIEnv* pEnv, jstring key, jstring name)
{
    guardedVoid(pEnv,
                [&]
                {
                    if (auto p = StorageRegistry::findRegisteredStream(pEnv, name, key))
                    {
                        try
                        {
                            if (auto xOutput = p->output(); xOutput.is())
                                xOutput->flush();
                        }
                        catch (const orv::Exception&)
                        {
                            // The file is closed anyway; what did not reach the element is lost
                            // with it.
                            cppo::logDroppedException();
                        }
                    }
                    StorageRegistry::closeRegisteredStream(pEnv, name, key);
                });
}

// (C)
jint readOneByte(JNIEnv* pEnv, jstring key, jstring name)
{
    return guarded<jint>(pEnv, -1,
                         [&]() -> jint
                         {
                             auto xInput = inputOf(pEnv, key, name);
                             if (!xInput.is())
                                 return -1;
                             orv::Sequence<sal_Int8> aData;
                             if (xInput->readBytes(aData, 1) < 1 || aData.getLength() < 1)
                                 return -1;
                             return jint(sal_uInt8(aData[0]));
                         });
}

// (D); also checks off, so that no byte lands outside the array.
jint readIntoArray(JNIEnv* pEnv, jstring key, jstring name, jbyteArray b, jint off, jint len)
{
    return guarded<jint>(
        pEnv, -1,
        [&]() -> jint
        {
            auto xInput = inputOf(pEnv, key, name);
            if (!xInput.is())
            {
                raiseJavaIOException("Stream is not valid", pEnv);
                return -1;
            }
            if (b && pEnv->GetArrayLength(b) < len)
            {
                raiseJavaIOException("len is greater or equal to the buffer size", pEnv);
                return -1;
            }
            if (!rangeInside(pEnv, b, off, len))
            {
                raiseIndexError(pEnv);
                return -1;
            }
            std::vector<sal_Int8> aBuffer(static_cast<std::size_t>(len));
            const sal_Int32 n = hsql::readBytesInto(xInput, aBuffer.data(), len);
            if (n <= 0)
                return len == 0 ? 0 : -1;
            pEnv->SetByteArrayRegion(b, off, n, reinterpret_cast<const jbyte*>(aBuffer.data()));
            return n;
        });
}

// (D2)
jint readWholeArray(JNIEnv* pEnv, jstring key, jstring name, jbyteArray b)
{
    return guarded<jint>(pEnv, -1,
                         [&]() -> jint
                         {
                             auto xInput = inputOf(pEnv, key, name);
                             if (!xInput.is() || !b)
                                 return 0;
                             const jsize nLength = pEnv->GetArrayLength(b);
                             std::vector<sal_Int8> aBuffer(static_cast<std::size_t>(nLength));
                             sal_Int32 n = 0;
                             try
                             {
                                 n = hsql::readBytesInto(xInput, aBuffer.data(), nLength);
                             }
                             catch (const orv::Exception& e)
                             {
                                 raiseJavaIOException(e.Message, pEnv);
                                 return -1;
                             }
                             if (n <= 0)
                                 return -1;
                             pEnv->SetByteArrayRegion(
                                 b, 0, n, reinterpret_cast<const jbyte*>(aBuffer.data()));
                             return n;
                         });
}

// (E); off and len are checked against the array before any byte is read from it.
void writeFromArray(JNIEnv* pEnv, jstring key, jstring name, jbyteArray b, jint off, jint len)
{
    guardedVoid(pEnv,
                [&]
                {
                    auto xOutput = outputOf(pEnv, key, name);
                    if (!xOutput.is())
                    {
                        raiseJavaIOException("No OutputStream", pEnv);
                        return;
                    }
                    if (!rangeInside(pEnv, b, off, len))
                    {
                        raiseIndexError(pEnv);
                        return;
                    }
                    orv::Sequence<sal_Int8> aData(len);
                    pEnv->GetByteArrayRegion(b, off, len,
                                             reinterpret_cast<jbyte*>(aData.getArray()));
                    if (pEnv->ExceptionCheck())
                        return;
                    xOutput->writeBytes(aData);
                    StorageRegistry::noteWritten(pEnv, name, key, len);
                });
}

// (F): most significant byte first, as DataOutput.writeInt.
void writeInt32(JNIEnv* pEnv, jstring key, jstring name, jint v)
{
    guardedVoid(pEnv,
                [&]
                {
                    auto xOutput = outputOf(pEnv, key, name);
                    if (!xOutput.is())
                    {
                        raiseJavaIOException("No OutputStream", pEnv);
                        return;
                    }
                    const sal_uInt32 u = sal_uInt32(v);
                    const sal_Int8 aBytes[4] = {sal_Int8(u >> 24), sal_Int8(u >> 16),
                                                sal_Int8(u >> 8), sal_Int8(u)};
                    xOutput->writeBytes(orv::Sequence<sal_Int8>(aBytes, 4));
                    StorageRegistry::noteWritten(pEnv, name, key, 4);
                });
}

// (G)
jint readInt32(JNIEnv* pEnv, jstring key, jstring name)
{
    return guarded<jint>(pEnv, -1,
                         [&]() -> jint
                         {
                             auto xInput = inputOf(pEnv, key, name);
                             if (!xInput.is())
                             {
                                 raiseJavaIOException("No InputStream", pEnv);
                                 return -1;
                             }
                             orv::Sequence<sal_Int8> aData;
                             if (xInput->readBytes(aData, 4) != 4 || aData.getLength() != 4)
                             {
                                 raiseJavaIOException("Bytes read != 4", pEnv);
                                 return -1;
                             }
                             const sal_uInt32 u = (sal_uInt32(sal_uInt8(aData[0])) << 24) |
                                                  (sal_uInt32(sal_uInt8(aData[1])) << 16) |
                                                  (sal_uInt32(sal_uInt8(aData[2])) << 8) |
                                                  sal_uInt32(sal_uInt8(aData[3]));
                             return jint(sal_Int32(u));
                         });
}

// (H)
void seekTo(JNIEnv* pEnv, jstring name, jstring key, jlong position)
{
    guardedVoid(pEnv,
                [&]
                {
                    auto p = StorageRegistry::findRegisteredStream(pEnv, name, key);
                    auto xSeek = p ? p->seekable() : nullptr;
                    if (!xSeek.is())
                        return;
                    const sal_Int64 nLength = xSeek->getLength();
                    if (nLength < position)
                    {
                        auto xOutput = p->output();
                        if (!xOutput.is())
                        {
                            raiseJavaIOException("No OutputStream", pEnv);
                            return;
                        }
                        xSeek->seek(nLength);
                        for (sal_Int64 nLeft = position - nLength; nLeft > 0;)
                        {
                            const sal_Int64 nPiece = std::min(nLeft, SEEK_FILL_CHUNK);
                            xOutput->writeBytes(orv::Sequence<sal_Int8>(sal_Int32(nPiece)));
                            nLeft -= nPiece;
                        }
                    }
                    xSeek->seek(position);
                });
}

enum class SeekAnswer
{
    Position,
    Length
};

// (I)
jlong seekAnswer(JNIEnv* pEnv, jstring name, jstring key, SeekAnswer eAnswer)
{
    return guarded<jlong>(pEnv, 0,
                          [&]() -> jlong
                          {
                              auto p = StorageRegistry::findRegisteredStream(pEnv, name, key);
                              auto xSeek = p ? p->seekable() : nullptr;
                              if (!xSeek.is())
                                  return 0;
                              switch (eAnswer)
                              {
                              case SeekAnswer::Position:
                                  return xSeek->getPosition();
                              case SeekAnswer::Length:
                                  return xSeek->getLength();
                              }
                              return 0;
                          });
}

// (J); a piece the stream failed to skip is not counted as skipped.
jlong skipBytes(JNIEnv* pEnv, jstring key, jstring name, jlong n)
{
    return guarded<jlong>(pEnv, 0,
                          [&]() -> jlong
                          {
                              if (n < 0)
                              {
                                  raiseJavaIOException("n < 0", pEnv);
                                  return 0;
                              }
                              auto p = StorageRegistry::findRegisteredStream(pEnv, name, key);
                              if (!p)
                              {
                                  raiseJavaIOException("Stream is not valid", pEnv);
                                  return 0;
                              }
                              auto xInput = p->input();
                              if (!xInput.is())
                                  return 0;
                              return hsql::skipInPieces(xInput, n);
                          });
}

// (K)
jint availableBytes(JNIEnv* pEnv, jstring key, jstring name)
{
    return guarded<jint>(pEnv, 0,
                         [&]() -> jint
                         {
                             auto xInput = inputOf(pEnv, key, name);
                             if (!xInput.is())
                             {
                                 raiseJavaIOException("Stream is not valid", pEnv);
                                 return 0;
                             }
                             return xInput->available();
                         });
}

// (L)
void syncStream(JNIEnv* pEnv, jstring key, jstring name)
{
    guardedVoid(pEnv,
                [&]
                {
                    auto xOutput = outputOf(pEnv, key, name);
                    if (!xOutput.is())
                        return;
                    try
                    {
                        xOutput->flush();
                    }
                    catch (const orv::Exception&)
                    {
                        // A sync is a hint; the data stays in the element and goes with the next
                        // commit.
                        cppo::logDroppedException();
                    }
                });
}

// (M), (N): f changes the key's storage; an element that is not there is no error, as the
// engine removes and renames files it may not have written.
template <class F> void changeElements(JNIEnv* pEnv, jstring key, F&& f)
{
    guardedVoid(pEnv,
                [&]
                {
                    hsql::StorageEntry aEntry =
                        StorageRegistry::lookupStorage(hsql::javaStringToText(pEnv, key));
                    if (!aEntry.storage.is())
                        return;
                    try
                    {
                        f(aEntry.storage, aEntry.url);
                    }
                    catch (const container::NoSuchElementException&)
                    {
                        if (pEnv->ExceptionCheck())
                            pEnv->ExceptionClear();
                    }
                });
}

void removeFile(JNIEnv* pEnv, jstring key, jstring name)
{
    changeElements(pEnv, key,
                   [&](const orv::Reference<embed::XStorage>& xStorage, const rtl::OUString& rUrl) {
                       xStorage->removeElement(
                           hsql::elementNameOf(hsql::javaStringToText(pEnv, name), rUrl));
                   });
}

void renameFile(JNIEnv* pEnv, jstring key, jstring oldName, jstring newName)
{
    changeElements(pEnv, key,
                   [&](const orv::Reference<embed::XStorage>& xStorage, const rtl::OUString& rUrl)
                   {
                       xStorage->renameElement(
                           hsql::elementNameOf(hsql::javaStringToText(pEnv, oldName), rUrl),
                           hsql::elementNameOf(hsql::javaStringToText(pEnv, newName), rUrl));
                   });
}

// (O)
jboolean isStreamFile(JNIEnv* pEnv, jstring key, jstring name)
{
    hsql::StorageEntry aEntry = StorageRegistry::lookupStorage(hsql::javaStringToText(pEnv, key));
    if (!aEntry.storage.is())
        return JNI_FALSE;
    try
    {
        const rtl::OUString aName = hsql::javaStringToText(pEnv, name);
        const rtl::OUString aLegacy = hsql::legacyElementNameOf(aName);
        const rtl::OUString aElement = hsql::elementNameOf(aName, aEntry.url);
        if (aElement.isEmpty())
            return JNI_FALSE;
        try
        {
            if (aLegacy != aElement && aEntry.storage->isStreamElement(aLegacy))
            {
                try
                {
                    aEntry.storage->renameElement(aLegacy, aElement);
                }
                catch (const orv::Exception&)
                {
                    // The old name stays; the answer below is for the new one.
                    cppo::logDroppedException();
                }
            }
        }
        catch (const container::NoSuchElementException&)
        {
            // No file under the old name: nothing to move.
            cppo::logDroppedException();
        }
        return aEntry.storage->isStreamElement(aElement) ? JNI_TRUE : JNI_FALSE;
    }
    catch (const orv::Exception&)
    {
        // Missing or unreadable: not a stream, as the engine expects for absent files.
        cppo::logDroppedException();
    }
    catch (const std::exception&)
    {
        // Out of memory: answered as absent, nothing raised to Java.
        cppo::logDroppedException();
    }
    if (pEnv->ExceptionCheck())
        pEnv->ExceptionClear();
    return JNI_FALSE;
}
} // namespace

// The exported names JNI derives from the Java classes' native methods.
extern "C"
{
    // NativeStorageAccess: name, key, then the rest.
    SAL_DLLPUBLIC_EXPORT void JNICALL
    Java_com_tav_quor_qdbcx_comp_hsqldb_NativeStorageAccess_openStream(JNIEnv* env, jobject,
                                                                       jstring name, jstring key,
                                                                       jint mode)
    {
        openStream(env, name, key, mode);
    }
    SAL_DLLPUBLIC_EXPORT void JNICALL Java_com_tav_quor_qdbcx_comp_hsqldb_NativeStorageAccess_close(
        JNIEnv* env, jobject, jstring name, jstring key)
    {
        flushAndClose(env, key, name);
    }
    SAL_DLLPUBLIC_EXPORT jlong JNICALL
    Java_com_tav_quor_qdbcx_comp_hsqldb_NativeStorageAccess_getFilePointer(JNIEnv* env, jobject,
                                                                           jstring name,
                                                                           jstring key)
    {
        return seekAnswer(env, name, key, SeekAnswer::Position);
    }
    SAL_DLLPUBLIC_EXPORT jlong JNICALL
    Java_com_tav_quor_qdbcx_comp_hsqldb_NativeStorageAccess_length(JNIEnv* env, jobject,
                                                                   jstring name, jstring key)
    {
        return seekAnswer(env, name, key, SeekAnswer::Length);
    }
    SAL_DLLPUBLIC_EXPORT jint JNICALL
    Java_com_tav_quor_qdbcx_comp_hsqldb_NativeStorageAccess_read__Ljava_lang_String_2Ljava_lang_String_2(
        JNIEnv* env, jobject, jstring name, jstring key)
    {
        return readOneByte(env, key, name);
    }
    SAL_DLLPUBLIC_EXPORT jint JNICALL
    Java_com_tav_quor_qdbcx_comp_hsqldb_NativeStorageAccess_read__Ljava_lang_String_2Ljava_lang_String_2_3BII(
        JNIEnv* env, jobject, jstring name, jstring key, jbyteArray b, jint off, jint len)
    {
        return readIntoArray(env, key, name, b, off, len);
    }
    SAL_DLLPUBLIC_EXPORT void JNICALL Java_com_tav_quor_qdbcx_comp_hsqldb_NativeStorageAccess_seek(
        JNIEnv* env, jobject, jstring name, jstring key, jlong position)
    {
        seekTo(env, name, key, position);
    }
    SAL_DLLPUBLIC_EXPORT void JNICALL Java_com_tav_quor_qdbcx_comp_hsqldb_NativeStorageAccess_write(
        JNIEnv* env, jobject, jstring name, jstring key, jbyteArray b, jint off, jint len)
    {
        writeFromArray(env, key, name, b, off, len);
    }
    SAL_DLLPUBLIC_EXPORT void JNICALL
    Java_com_tav_quor_qdbcx_comp_hsqldb_NativeStorageAccess_writeInt(JNIEnv* env, jobject,
                                                                     jstring name, jstring key,
                                                                     jint v)
    {
        writeInt32(env, key, name, v);
    }
    SAL_DLLPUBLIC_EXPORT jint JNICALL
    Java_com_tav_quor_qdbcx_comp_hsqldb_NativeStorageAccess_readInt(JNIEnv* env, jobject,
                                                                    jstring name, jstring key)
    {
        return readInt32(env, key, name);
    }

    // StorageNativeInputStream: key, name, then the rest.
    SAL_DLLPUBLIC_EXPORT void JNICALL
    Java_com_tav_quor_qdbcx_comp_hsqldb_StorageNativeInputStream_openStream(JNIEnv* env, jobject,
                                                                            jstring key,
                                                                            jstring name, jint mode)
    {
        openStream(env, name, key, mode);
    }
    SAL_DLLPUBLIC_EXPORT jint JNICALL
    Java_com_tav_quor_qdbcx_comp_hsqldb_StorageNativeInputStream_read__Ljava_lang_String_2Ljava_lang_String_2(
        JNIEnv* env, jobject, jstring key, jstring name)
    {
        return readOneByte(env, key, name);
    }
    SAL_DLLPUBLIC_EXPORT jint JNICALL
    Java_com_tav_quor_qdbcx_comp_hsqldb_StorageNativeInputStream_read__Ljava_lang_String_2Ljava_lang_String_2_3B(
        JNIEnv* env, jobject, jstring key, jstring name, jbyteArray b)
    {
        return readWholeArray(env, key, name, b);
    }
    SAL_DLLPUBLIC_EXPORT jint JNICALL
    Java_com_tav_quor_qdbcx_comp_hsqldb_StorageNativeInputStream_read__Ljava_lang_String_2Ljava_lang_String_2_3BII(
        JNIEnv* env, jobject, jstring key, jstring name, jbyteArray b, jint off, jint len)
    {
        return readIntoArray(env, key, name, b, off, len);
    }
    SAL_DLLPUBLIC_EXPORT jlong JNICALL
    Java_com_tav_quor_qdbcx_comp_hsqldb_StorageNativeInputStream_skip(JNIEnv* env, jobject,
                                                                      jstring key, jstring name,
                                                                      jlong n)
    {
        return skipBytes(env, key, name, n);
    }
    SAL_DLLPUBLIC_EXPORT jint JNICALL
    Java_com_tav_quor_qdbcx_comp_hsqldb_StorageNativeInputStream_available(JNIEnv* env, jobject,
                                                                           jstring key,
                                                                           jstring name)
    {
        return availableBytes(env, key, name);
    }
    SAL_DLLPUBLIC_EXPORT void JNICALL
    Java_com_tav_quor_qdbcx_comp_hsqldb_StorageNativeInputStream_close(JNIEnv* env, jobject,
                                                                       jstring key, jstring name)
    {
        guardedVoid(env, [&] { StorageRegistry::closeRegisteredStream(env, name, key); });
    }

    // StorageNativeOutputStream: key, name, then the rest; openStream takes name, key, mode.
    SAL_DLLPUBLIC_EXPORT void JNICALL
    Java_com_tav_quor_qdbcx_comp_hsqldb_StorageNativeOutputStream_openStream(JNIEnv* env, jobject,
                                                                             jstring name,
                                                                             jstring key, jint mode)
    {
        openStream(env, name, key, mode);
    }
    SAL_DLLPUBLIC_EXPORT void JNICALL
    Java_com_tav_quor_qdbcx_comp_hsqldb_StorageNativeOutputStream_write__Ljava_lang_String_2Ljava_lang_String_2_3BII(
        JNIEnv* env, jobject, jstring key, jstring name, jbyteArray b, jint off, jint len)
    {
        writeFromArray(env, key, name, b, off, len);
    }
    SAL_DLLPUBLIC_EXPORT void JNICALL
    Java_com_tav_quor_qdbcx_comp_hsqldb_StorageNativeOutputStream_write__Ljava_lang_String_2Ljava_lang_String_2_3B(
        JNIEnv* env, jobject, jstring key, jstring name, jbyteArray b)
    {
        writeFromArray(env, key, name, b, 0, b ? env->GetArrayLength(b) : 0);
    }
    SAL_DLLPUBLIC_EXPORT void JNICALL
    Java_com_tav_quor_qdbcx_comp_hsqldb_StorageNativeOutputStream_write__Ljava_lang_String_2Ljava_lang_String_2I(
        JNIEnv* env, jobject, jstring key, jstring name, jint b)
    {
        writeInt32(env, key, name, b);
    }
    SAL_DLLPUBLIC_EXPORT void JNICALL
    Java_com_tav_quor_qdbcx_comp_hsqldb_StorageNativeOutputStream_flush(JNIEnv*, jobject, jstring,
                                                                        jstring)
    {
    }
    SAL_DLLPUBLIC_EXPORT void JNICALL
    Java_com_tav_quor_qdbcx_comp_hsqldb_StorageNativeOutputStream_close(JNIEnv* env, jobject,
                                                                        jstring key, jstring name)
    {
        flushAndClose(env, key, name);
    }
    SAL_DLLPUBLIC_EXPORT void JNICALL
    Java_com_tav_quor_qdbcx_comp_hsqldb_StorageNativeOutputStream_sync(JNIEnv* env, jobject,
                                                                       jstring key, jstring name)
    {
        syncStream(env, key, name);
    }

    // StorageFileAccess: key, name.
    SAL_DLLPUBLIC_EXPORT void JNICALL
    Java_com_tav_quor_qdbcx_comp_hsqldb_StorageFileAccess_removeElement(JNIEnv* env, jobject,
                                                                        jstring key, jstring name)
    {
        removeFile(env, key, name);
    }
    SAL_DLLPUBLIC_EXPORT void JNICALL
    Java_com_tav_quor_qdbcx_comp_hsqldb_StorageFileAccess_renameElement(JNIEnv* env, jobject,
                                                                        jstring key,
                                                                        jstring oldName,
                                                                        jstring newName)
    {
        renameFile(env, key, oldName, newName);
    }
    SAL_DLLPUBLIC_EXPORT jboolean JNICALL
    Java_com_tav_quor_qdbcx_comp_hsqldb_StorageFileAccess_isStreamElement(JNIEnv* env, jobject,
                                                                          jstring key, jstring name)
    {
        return isStreamFile(env, key, name);
    }
}
