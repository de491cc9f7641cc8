// The process-wide table that joins the document storages of embedded databases to the engine's
// file names.
#include <hsqldb/storagemap.hxx>

#include <cppo/exception.hxx>
#include <dbcommon/dbtools.hxx>

#include <com/tav/quor/embed/XTransactedObject.hxx>
#include <com/tav/quor/embed/XTransactionBroadcaster.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>

#include <vector>

namespace connectivity::hsqldb
{
namespace lang = com::tav::quor::lang;

namespace
{
constexpr sal_Int32 ELEMENT_WRITE = 4;

struct Registry
{
    // Recursive: erasing an entry closes its streams, which may call back into the storage.
    std::recursive_mutex aLock;
    std::map<rtl::OUString, StorageEntry> aTable;
    sal_Int32 nNextKey = 0;
};

// Never destroyed: at the end of the process the component model its entries hold may be gone
// already, and an engine still running then has nothing left to write to.
Registry& registry()
{
    static Registry* s_pRegistry = new Registry;
    return *s_pRegistry;
}

// The key's entry and the element name of a Java file name; nullptr when the key is unknown.
StorageEntry* entryOf(JNIEnv* pEnv, jstring name, jstring key, rtl::OUString& rElement)
{
    const rtl::OUString aKey = javaStringToText(pEnv, key);
    auto it = registry().aTable.find(aKey);
    if (it == registry().aTable.end())
        return nullptr;
    rElement = elementNameOf(javaStringToText(pEnv, name), it->second.url);
    return &it->second;
}
} // namespace

StreamHelper::StreamHelper(const orv::Reference<io::XStream>& xStream) : m_xStream(xStream) {}

StreamHelper::~StreamHelper()
{
    m_xStream.clear();
    m_xSeek.clear();
    try
    {
        if (m_xInput.is())
            m_xInput->closeInput();
        if (m_xOutput.is())
        {
            m_xOutput->closeOutput();
            orv::Reference<lang::XComponent> xComponent(m_xOutput, orv::QUERY);
            if (xComponent.is())
            {
                try
                {
                    xComponent->dispose();
                }
                catch (const orv::RuntimeException&)
                {
                    // Already disposed or failing: the stream is closed either way.
                    cppo::logDroppedException();
                }
            }
        }
    }
    catch (const orv::Exception&)
    {
        // Nothing can be reported from a destructor; the references go below.
        cppo::logDroppedException();
    }
    m_xInput.clear();
    m_xOutput.clear();
}

orv::Reference<io::XInputStream> StreamHelper::input()
{
    std::lock_guard aGuard(m_aLock);
    if (!m_bInputFetched && m_xStream.is())
    {
        m_bInputFetched = true;
        m_xInput = m_xStream->getInputStream();
    }
    return m_xInput;
}

orv::Reference<io::XOutputStream> StreamHelper::output()
{
    std::lock_guard aGuard(m_aLock);
    if (!m_bOutputFetched && m_xStream.is())
    {
        m_bOutputFetched = true;
        m_xOutput = m_xStream->getOutputStream();
    }
    return m_xOutput;
}

orv::Reference<io::XSeekable> StreamHelper::seekable()
{
    std::lock_guard aGuard(m_aLock);
    if (!m_bSeekFetched && m_xStream.is())
    {
        m_bSeekFetched = true;
        m_xSeek.set(m_xStream, orv::QUERY);
    }
    return m_xSeek;
}

rtl::OUString StorageRegistry::addStorage(const orv::Reference<embed::XStorage>& xStorage,
                                          const rtl::OUString& rUrl, bool* pAdded)
{
    std::lock_guard aGuard(registry().aLock);
    if (pAdded)
        *pAdded = false;
    for (const auto& [aKey, rEntry] : registry().aTable)
        if (dbtools::isSameObject(rEntry.storage, xStorage))
            return aKey;
    rtl::OUString aKey = rtl::OUString::number(registry().nNextKey++);
    StorageEntry aEntry;
    aEntry.storage = xStorage;
    aEntry.url = rUrl;
    registry().aTable.emplace(aKey, std::move(aEntry));
    if (pAdded)
        *pAdded = true;
    return aKey;
}

void StorageRegistry::noteWritten(JNIEnv* pEnv, jstring name, jstring key, sal_Int64 nBytes)
{
    std::lock_guard aGuard(registry().aLock);
    rtl::OUString aElement;
    if (StorageEntry* pEntry = entryOf(pEnv, name, key, aElement); pEntry && aElement == u"log")
        *pEntry->logWritten += nBytes;
}

sal_Int64 StorageRegistry::logWritten(const rtl::OUString& rKey)
{
    std::lock_guard aGuard(registry().aLock);
    auto it = registry().aTable.find(rKey);
    return it == registry().aTable.end() ? 0 : it->second.logWritten->load();
}

void StorageRegistry::clearLogWritten(const rtl::OUString& rKey)
{
    std::lock_guard aGuard(registry().aLock);
    if (auto it = registry().aTable.find(rKey); it != registry().aTable.end())
        *it->second.logWritten = 0;
}

void StorageRegistry::noteLogWritten(const rtl::OUString& rKey, sal_Int64 nBytes)
{
    std::lock_guard aGuard(registry().aLock);
    if (auto it = registry().aTable.find(rKey); it != registry().aTable.end())
        *it->second.logWritten += nBytes;
}

void StorageRegistry::removeStorage(const rtl::OUString& rKey,
                                    const orv::Reference<embed::XTransactionListener>& xListener)
{
    StorageEntry aGone;
    {
        std::lock_guard aGuard(registry().aLock);
        auto it = registry().aTable.find(rKey);
        if (it == registry().aTable.end())
            return;
        aGone = std::move(it->second);
        registry().aTable.erase(it);
    }
    if (xListener.is())
    {
        try
        {
            orv::Reference<embed::XTransactionBroadcaster> xBroadcaster(aGone.storage, orv::QUERY);
            if (xBroadcaster.is())
                xBroadcaster->removeTransactionListener(xListener);
            orv::Reference<embed::XTransactedObject> xTransacted(aGone.storage, orv::QUERY);
            if (xTransacted.is())
                xTransacted->commit();
        }
        catch (const orv::Exception&)
        {
            // The entry goes anyway; a storage that cannot commit keeps its last state.
            cppo::logDroppedException();
        }
    }
    // aGone closes the streams nobody else holds, outside the registry's lock.
}

StorageEntry StorageRegistry::lookupStorage(const rtl::OUString& rKey)
{
    std::lock_guard aGuard(registry().aLock);
    auto it = registry().aTable.find(rKey);
    return it == registry().aTable.end() ? StorageEntry() : it->second;
}

rtl::OUString StorageRegistry::findKeyOfStorage(const orv::Reference<embed::XStorage>& xStorage)
{
    std::lock_guard aGuard(registry().aLock);
    for (const auto& [aKey, rEntry] : registry().aTable)
        if (dbtools::isSameObject(rEntry.storage, xStorage))
            return aKey;
    return rtl::OUString();
}

std::shared_ptr<StreamHelper> StorageRegistry::openRegisteredStream(JNIEnv* pEnv, jstring name,
                                                                    jstring key, sal_Int32 nMode)
{
    std::lock_guard aGuard(registry().aLock);
    rtl::OUString aElement;
    StorageEntry* pEntry = entryOf(pEnv, name, key, aElement);
    if (!pEntry || !pEntry->storage.is())
        return nullptr;
    if (aElement.isEmpty())
    {
        raiseJavaIOException("the file name has no element name", pEnv);
        return nullptr;
    }
    if (auto it = pEntry->streams.find(aElement); it != pEntry->streams.end())
        return it->second;
    std::shared_ptr<StreamHelper> pHelper;
    try
    {
        try
        {
            pHelper =
                std::make_shared<StreamHelper>(pEntry->storage->openStreamElement(aElement, nMode));
        }
        catch (const orv::Exception&)
        {
            // Files of older documents were stored under the last part of a Windows path.
            const rtl::OUString aLegacy = legacyElementNameOf(javaStringToText(pEnv, name));
            if (!(nMode & ELEMENT_WRITE))
            {
                bool bIsStream = false;
                try
                {
                    bIsStream = pEntry->storage->isStreamElement(aLegacy);
                }
                catch (const orv::Exception&)
                {
                    // No such element: a read-only open of a file that does not exist.
                    cppo::logDroppedException();
                }
                if (!bIsStream)
                    return nullptr;
            }
            pHelper =
                std::make_shared<StreamHelper>(pEntry->storage->openStreamElement(aLegacy, nMode));
        }
        pEntry->streams.emplace(aElement, pHelper);
    }
    catch (const orv::Exception& e)
    {
        raiseJavaIOException(e.Message, pEnv);
    }
    return pHelper;
}

std::shared_ptr<StreamHelper> StorageRegistry::findRegisteredStream(JNIEnv* pEnv, jstring name,
                                                                    jstring key)
{
    std::lock_guard aGuard(registry().aLock);
    rtl::OUString aElement;
    StorageEntry* pEntry = entryOf(pEnv, name, key, aElement);
    if (!pEntry)
        return nullptr;
    auto it = pEntry->streams.find(aElement);
    return it == pEntry->streams.end() ? nullptr : it->second;
}

void StorageRegistry::closeRegisteredStream(JNIEnv* pEnv, jstring name, jstring key)
{
    std::shared_ptr<StreamHelper> pGone; // closed outside the lock
    std::lock_guard aGuard(registry().aLock);
    rtl::OUString aElement;
    StorageEntry* pEntry = entryOf(pEnv, name, key, aElement);
    if (!pEntry)
        return;
    auto it = pEntry->streams.find(aElement);
    if (it == pEntry->streams.end())
        return;
    pGone = std::move(it->second);
    pEntry->streams.erase(it);
}

rtl::OUString elementNameOf(const rtl::OUString& rFileName, const rtl::OUString& rUrl)
{
    const sal_Int32 nDrop = rUrl.getLength() + 1;
    if (rFileName.getLength() <= nDrop)
        return rtl::OUString();
    return rFileName.copy(nDrop);
}

rtl::OUString legacyElementNameOf(const rtl::OUString& rFileName)
{
    const sal_Int32 nSlash = rFileName.lastIndexOf(u'\\');
    return nSlash < 0 ? rFileName : rFileName.copy(nSlash + 1);
}

rtl::OUString javaStringToText(JNIEnv* pEnv, jstring s)
{
    if (pEnv->ExceptionCheck())
        pEnv->ExceptionClear();
    rtl::OUString aText;
    if (s)
    {
        jboolean bIsCopy = JNI_TRUE;
        const jchar* p = pEnv->GetStringChars(s, &bIsCopy);
        if (p)
        {
            aText =
                rtl::OUString(reinterpret_cast<const sal_Unicode*>(p), pEnv->GetStringLength(s));
            pEnv->ReleaseStringChars(s, p);
        }
    }
    if (pEnv->ExceptionCheck())
        pEnv->ExceptionClear();
    return aText;
}

void raiseJavaIOException(const rtl::OUString& rMessage, JNIEnv* pEnv)
{
    if (pEnv->ExceptionCheck())
        pEnv->ExceptionClear();
    // Built from UTF-16, not ThrowNew's modified UTF-8, so that every character survives.
    jclass pClass = pEnv->FindClass("java/io/IOException");
    if (!pClass)
        return; // FindClass left its own error pending
    jmethodID nInit = pEnv->GetMethodID(pClass, "<init>", "(Ljava/lang/String;)V");
    jstring pMessage = nInit ? pEnv->NewString(reinterpret_cast<const jchar*>(rMessage.getStr()),
                                               rMessage.getLength())
                             : nullptr;
    jobject pError = pMessage ? pEnv->NewObject(pClass, nInit, pMessage) : nullptr;
    if (pError)
        pEnv->Throw(static_cast<jthrowable>(pError));
    pEnv->DeleteLocalRef(pError);
    pEnv->DeleteLocalRef(pMessage);
    pEnv->DeleteLocalRef(pClass);
}

void raiseJavaIOException(const char* pMessage, JNIEnv* pEnv)
{
    raiseJavaIOException(rtl::OUString::createFromAscii(pMessage), pEnv);
}

} // namespace connectivity::hsqldb
