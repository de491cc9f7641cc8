// The connection and instance provider of a bridge as remote context records: the protocol
// environment reads and writes through the first and asks the second for objects by name.

#include "records.hxx"

#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <cppo/exception.hxx>
#include <orv/mapping.h>
#include <osl/interlck.h>

#include <algorithm>
#include <cstring>

namespace remotebridges_bridge
{
namespace
{
ConnectionRecordAdapter* connectionOf(remote_ConnectionRecord* p)
{
    return reinterpret_cast<ConnectionRecordAdapter*>(p);
}

ProviderRecordAdapter* providerOf(remote_ProviderRecord* p)
{
    return reinterpret_cast<ProviderRecordAdapter*>(p);
}

typelib_TypeDescription* describeRecordType(const orv::Type& rType)
{
    typelib_TypeDescription* p = nullptr;
    typelib_typedescriptionreference_getDescription(&p, rType.getTypeLibType());
    typelib_typedescription_release(p); // descriptions live as long as the process
    return p;
}

void SAL_CALL connectionAcquire(remote_ConnectionRecord* p)
{
    osl_atomic_increment(&connectionOf(p)->nRef);
}

void SAL_CALL connectionRelease(remote_ConnectionRecord* p)
{
    if (osl_atomic_decrement(&connectionOf(p)->nRef) == 0)
        delete connectionOf(p);
}

sal_Int32 SAL_CALL connectionRead(remote_ConnectionRecord* p, sal_Int8* pDest, sal_Int32 nSize)
{
    try
    {
        // One buffer for every read: a new one would be allocated and cleared each time, and
        // a large one comes from the system with every page faulted in anew.
        ConnectionRecordAdapter* pAdapter = connectionOf(p);
        if (pAdapter->pDirect)
            return std::clamp(pAdapter->pDirect->readDirect(pDest, nSize), 0, nSize);
        std::lock_guard aGuard(pAdapter->aReadMutex);
        orv::Sequence<sal_Int8>& rData = pAdapter->aReadBuffer;
        sal_Int32 nRead = pAdapter->xConnection->read(rData, nSize);
        if (nRead < 0)
            nRead = 0;
        if (nRead > rData.getLength())
            nRead = rData.getLength();
        std::memcpy(pDest, rData.getConstArray(), static_cast<std::size_t>(nRead));
        return nRead;
    }
    catch (const orv::Exception&)
    {
        return 0; // the record reports failures as 0 bytes; the protocol ends the bridge
    }
    catch (const std::bad_alloc&)
    {
        // out of memory: 0 bytes as well, which ends the bridge
        return 0;
    }
}

sal_Int32 SAL_CALL connectionWrite(remote_ConnectionRecord* p, const sal_Int8* pSource,
                                   sal_Int32 nSize)
{
    try
    {
        ConnectionRecordAdapter* pAdapter = connectionOf(p);
        if (pAdapter->pDirect)
        {
            pAdapter->pDirect->writeDirect(pSource, nSize);
            return nSize;
        }
        std::lock_guard aGuard(pAdapter->aWriteMutex);
        // The last write's sequence takes the bytes when it has their size (and is not held
        // elsewhere: getArray copies a shared one first).
        orv::Sequence<sal_Int8>& rData = pAdapter->aWriteBuffer;
        if (rData.getLength() != nSize)
            rData = orv::Sequence<sal_Int8>(pSource, nSize);
        else
            std::memcpy(rData.getArray(), pSource, static_cast<std::size_t>(nSize));
        pAdapter->xConnection->write(rData);
        return nSize;
    }
    catch (const orv::Exception&)
    {
        return 0; // as for read
    }
}

sal_Int64 SAL_CALL connectionWriteGathered(remote_ConnectionRecord* p, const oslPiece* pPieces,
                                           sal_Int32 nPieces)
{
    try
    {
        connectionOf(p)->pDirect->writeDirectGathered(pPieces, nPieces);
        return cppo::DirectStream::totalSize(pPieces, nPieces);
    }
    catch (const orv::Exception&)
    {
        return 0; // as for write
    }
}

void SAL_CALL connectionFlush(remote_ConnectionRecord* p)
{
    try
    {
        connectionOf(p)->xConnection->flush();
    }
    catch (const orv::Exception&)
    {
        // the record has no way to report; the next write fails instead
        cppo::logDroppedException();
    }
}

void SAL_CALL connectionClose(remote_ConnectionRecord* p)
{
    try
    {
        connectionOf(p)->xConnection->close();
    }
    catch (const orv::Exception&)
    {
        // closing a broken connection: it is closed either way
        cppo::logDroppedException();
    }
}

void SAL_CALL providerAcquire(remote_ProviderRecord* p)
{
    osl_atomic_increment(&providerOf(p)->nRef);
}

void SAL_CALL providerRelease(remote_ProviderRecord* p)
{
    if (osl_atomic_decrement(&providerOf(p)->nRef) == 0)
        delete providerOf(p);
}

// A runtime exception of the remote side in the exception slot: message and context mapped.
void setRuntimeException(orv_Any* pSlot, const rtl::OUString& rMessage,
                         const orv::Reference<orv::XInterface>& xContext, orv_Mapping* pMapping)
{
    orv::RuntimeException aExc(rMessage, nullptr);
    typelib_TypeDescription* pTD = describeRecordType(orv::typeOf<orv::RuntimeException>());
    orv_any_construct(pSlot, &aExc, pTD, nullptr);
    if (!xContext.is() || !pMapping)
        return;
    auto* pCompound = reinterpret_cast<typelib_CompoundTypeDescription*>(pTD);
    while (pCompound->pBaseTypeDescription)
        pCompound = pCompound->pBaseTypeDescription;
    void** ppContext =
        reinterpret_cast<void**>(static_cast<char*>(pSlot->pData) + pCompound->pMemberOffsets[1]);
    pMapping->mapInterface(pMapping, ppContext, xContext.get(),
                           reinterpret_cast<typelib_InterfaceTypeDescription*>(
                               describeRecordType(orv::typeOf<orv::XInterface>())));
}

void SAL_CALL providerGetInstance(remote_ProviderRecord* p, orv_Environment* pEnvRemote,
                                  void** ppRemoteI, rtl_uString* pInstanceName,
                                  typelib_InterfaceTypeDescription* pType, orv_Any** ppException)
{
    ProviderRecordAdapter* pAdapter = providerOf(p);
    if (*ppRemoteI)
    {
        auto* pOld = static_cast<orv_Interface*>(*ppRemoteI);
        pOld->release(pOld);
        *ppRemoteI = nullptr;
    }
    orv_Environment* pCpp = nullptr;
    rtl::OUString aCpp(u"msci");
    orv_getEnvironment(&pCpp, aCpp.pData, nullptr);
    orv_Mapping* pMapping = nullptr;
    orv_getMapping(&pMapping, pCpp, pEnvRemote, nullptr);
    pCpp->release(pCpp);
    typelib_TypeDescription* pXInterface = describeRecordType(orv::typeOf<orv::XInterface>());
    if (!typelib_typedescription_equals(&pType->aBase, pXInterface))
        setRuntimeException(*ppException,
                            rtl::OUString(u"getInstance expected XInterface but got ") +
                                rtl::OUString(pType->aBase.pTypeName),
                            nullptr, nullptr);
    else
    {
        try
        {
            orv::Reference<orv::XInterface> xObject =
                pAdapter->xProvider->getInstance(rtl::OUString(pInstanceName));
            if (pMapping)
                pMapping->mapInterface(pMapping, ppRemoteI, xObject.get(), pType);
            if (*ppRemoteI)
            {
                std::lock_guard aGuard(pAdapter->pLink->aMutex);
                if (pAdapter->pLink->pBridge)
                    pAdapter->pLink->pBridge->dropEnvironment();
                pAdapter->pLink->pBridge = nullptr;
            }
            *ppException = nullptr;
        }
        catch (const com::tav::quor::container::NoSuchElementException& e)
        {
            setRuntimeException(*ppException, e.Message, e.Context, pMapping);
        }
        catch (const orv::RuntimeException& e)
        {
            setRuntimeException(*ppException, e.Message, e.Context, pMapping);
        }
        catch (const orv::Exception& e)
        {
            // A provider raising what its interface does not declare: nothing may be thrown
            // into the protocol, so the peer gets it as a runtime exception too.
            setRuntimeException(*ppException, e.Message, e.Context, pMapping);
        }
    }
    if (pMapping)
        pMapping->release(pMapping);
}
} // namespace

ConnectionRecordAdapter::ConnectionRecordAdapter(
    const orv::Reference<connection::XConnection>& rConnection)
    : xConnection(rConnection), pDirect(cppo::DirectStream::of(rConnection))
{
    aRecord.acquire = connectionAcquire;
    aRecord.release = connectionRelease;
    aRecord.read = connectionRead;
    aRecord.write = connectionWrite;
    aRecord.flush = connectionFlush;
    aRecord.close = connectionClose;
    // Without a stream that writes from memory each piece goes through a sequence anyway.
    aRecord.writeGathered = pDirect ? connectionWriteGathered : nullptr;
    moduleCount().acquire();
}

ConnectionRecordAdapter::~ConnectionRecordAdapter()
{
    xConnection.clear();
    moduleCount().release();
}

ProviderRecordAdapter::ProviderRecordAdapter(
    const orv::Reference<bridge::XInstanceProvider>& rProvider,
    std::shared_ptr<BridgeLink> pBridgeLink)
    : xProvider(rProvider), pLink(std::move(pBridgeLink))
{
    aRecord.acquire = providerAcquire;
    aRecord.release = providerRelease;
    aRecord.getInstance = providerGetInstance;
    moduleCount().acquire();
}

ProviderRecordAdapter::~ProviderRecordAdapter()
{
    xProvider.clear();
    moduleCount().release();
}
} // namespace remotebridges_bridge
