// What the reader hands to the threads that serve a logical thread, and what a waiting caller
// gets back from the reader.
#pragma once

#include "bridge.hxx"

namespace vrp
{
enum class JobKind
{
    Request,
    GetInstance,
    Release,
};

// Owns what it holds until it runs; an unrun job (the connection ended) releases it all.
struct Job
{
    JobKind eKind = JobKind::Request;
    orv_Environment* pEnv = nullptr; // a strong reference while the job lives
    sal_uInt32 nRequestId = 0;
    bool bOneway = false;
    bool bObjectTypes = false; // REQUEST_OBJECT_TYPES
    // Request
    orv_Interface* pTarget = nullptr; // acquired; null when not exported as pAs
    rtl_uString* pOId = nullptr;
    typelib_InterfaceTypeDescription* pAs = nullptr; // the interface named (process lifetime)
    const typelib_TypeDescription* pMember = nullptr;
    Signature aSig;
    std::vector<void*> aArgs; // in and in-out arguments constructed, out-only raw
    // GetInstance
    rtl_uString* pName = nullptr;
    typelib_TypeDescriptionReference* pType = nullptr;
    // Release: the interfaces of an export that reached count 0 (pEnv is its reference)
    std::vector<orv_Interface*> aReleases;

    Job() = default;
    Job(const Job&) = delete;
    Job& operator=(const Job&) = delete;
    ~Job();
    // Destructs the in and in-out arguments and frees every argument buffer.
    void dropArguments();
};

// A caller waiting for its reply. The reader claims it (removes it from the pending table)
// before it fills in the values, so the caller's frame outlives the filling.
struct PendingCall
{
    Signature aSig;
    std::shared_ptr<ThreadQueue> pQueue;
    bool bDone = false;
    bool bFailed = false;
    bool bException = false;
    bool bObjectTypes = false; // asked with REQUEST_OBJECT_TYPES
    orv_Any aException;
    void* pReturn = nullptr; // constructed result (heap) when bDone and not failed
    std::vector<void*> aOut; // per parameter: constructed out value (heap) or null
    ~PendingCall();
};

// A bridge thread: it reads the connection (holding the reading), serves one logical thread's
// queue, or waits.
struct Worker
{
    std::condition_variable aCond;
    std::shared_ptr<ThreadQueue> pQueue;
};

// Heap buffer for one value of the type (never null).
void* allocValue(const typelib_TypeDescription* pTD);
// Constructs an exception of the named type with the message in the exception slot's buffer.
void setException(orv_Any* pBuffer, const char* pTypeName, const rtl::OUString& rMessage);
void setDisposed(orv_Any** ppException, const std::string& rReason);
} // namespace vrp
