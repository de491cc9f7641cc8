// The process-wide table that joins the document storages of embedded databases to the engine's
// files: the driver registers a storage under a key, the engine's Java classes name a file by
// that key and its full file name, and the natives find the storage and the open element here.

#pragma once

#include <com/tav/quor/embed/XStorage.hxx>
#include <com/tav/quor/embed/XTransactionListener.hxx>
#include <com/tav/quor/io/XInputStream.hxx>
#include <com/tav/quor/io/XOutputStream.hxx>
#include <com/tav/quor/io/XSeekable.hxx>
#include <com/tav/quor/io/XStream.hxx>
#include <orv/Reference.hxx>
#include <rtl/ustring.hxx>

#include <jni.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>

namespace connectivity::hsqldb
{
namespace orv = com::tav::quor::orv;
namespace io = com::tav::quor::io;
namespace embed = com::tav::quor::embed;

/** One open stream element; its input, output and seek sides are fetched on first use and the
    fetched ones are closed when the last holder lets go. */
class StreamHelper
{
public:
    explicit StreamHelper(const orv::Reference<io::XStream>& xStream);
    ~StreamHelper();
    StreamHelper(const StreamHelper&) = delete;
    StreamHelper& operator=(const StreamHelper&) = delete;

    orv::Reference<io::XInputStream> input();
    orv::Reference<io::XOutputStream> output();
    orv::Reference<io::XSeekable> seekable();

private:
    // Several engine threads may share one open file.
    std::mutex m_aLock;
    orv::Reference<io::XStream> m_xStream;
    orv::Reference<io::XSeekable> m_xSeek;
    orv::Reference<io::XInputStream> m_xInput;
    orv::Reference<io::XOutputStream> m_xOutput;
    bool m_bSeekFetched = false;
    bool m_bInputFetched = false;
    bool m_bOutputFetched = false;
};

using StreamTable = std::map<rtl::OUString, std::shared_ptr<StreamHelper>>;

struct StorageEntry
{
    orv::Reference<embed::XStorage> storage;
    rtl::OUString url;
    StreamTable streams;
    /** Bytes the engine wrote to its log since the database was opened or last checkpointed:
        every committed change goes there, reading writes nothing. Shared by the snapshots. */
    std::shared_ptr<std::atomic<sal_Int64>> logWritten =
        std::make_shared<std::atomic<sal_Int64>>(0);
};

class StorageRegistry
{
public:
    /** The key of the storage, registered now unless it was already; pAdded tells which. */
    static rtl::OUString addStorage(const orv::Reference<embed::XStorage>& xStorage,
                                    const rtl::OUString& rUrl, bool* pAdded = nullptr);
    static void removeStorage(const rtl::OUString& rKey,
                              const orv::Reference<embed::XTransactionListener>& xListener);
    /** A snapshot of the key's entry; empty when the key is not registered. */
    static StorageEntry lookupStorage(const rtl::OUString& rKey);
    static rtl::OUString findKeyOfStorage(const orv::Reference<embed::XStorage>& xStorage);

    static std::shared_ptr<StreamHelper> openRegisteredStream(JNIEnv* pEnv, jstring name,
                                                              jstring key, sal_Int32 nMode);
    static std::shared_ptr<StreamHelper> findRegisteredStream(JNIEnv* pEnv, jstring name,
                                                              jstring key);
    static void closeRegisteredStream(JNIEnv* pEnv, jstring name, jstring key);
    /** Counts bytes the engine wrote to a file of the key's; only its log's count. */
    static void noteWritten(JNIEnv* pEnv, jstring name, jstring key, sal_Int64 nBytes);
    /** The bytes written to the key's log since the count was last cleared; 0 for an unknown
        key. */
    static sal_Int64 logWritten(const rtl::OUString& rKey);
    static void clearLogWritten(const rtl::OUString& rKey);
    static void noteLogWritten(const rtl::OUString& rKey, sal_Int64 nBytes);
};

/** The file name without its first url-length + 1 characters; empty when the name is not
    longer than that (such a name has no element). */
rtl::OUString elementNameOf(const rtl::OUString& rFileName, const rtl::OUString& rUrl);
/** The part after the last backslash, or the whole name. */
rtl::OUString legacyElementNameOf(const rtl::OUString& rFileName);
/** Clears a pending Java exception before and after; a null string gives empty text. */
rtl::OUString javaStringToText(JNIEnv* pEnv, jstring s);
/** Leaves a java.io.IOException with the message pending in the calling Java thread. */
void raiseJavaIOException(const rtl::OUString& rMessage, JNIEnv* pEnv);
/** Leaves a java.io.IOException with an ASCII message pending. */
void raiseJavaIOException(const char* pMessage, JNIEnv* pEnv);

} // namespace connectivity::hsqldb
