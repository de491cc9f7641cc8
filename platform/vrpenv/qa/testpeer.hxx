// Two ends of a vrp connection inside one test process: each end is a remote context over one
// socket of a socketpair, with the vrp environment that compcore loads on it, as two processes
// would have them. The context here is a small stand-in of the registry's record (a platform
// test does not link the registry library).
#pragma once

#include <com/tav/quor/orv/RuntimeException.hxx>
#include <com/tav/quor/orv/XInterface.hxx>
#include <cppo/exception.hxx>
#include <orv/Any.hxx>
#include <orv/Reference.hxx>
#include <orv/dispatcher.h>
#include <orv/environment.h>
#include <orv/mapping.h>
#include <orv/remotecontext.h>
#include <rtl/ustring.hxx>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

// Turns a socket descriptor into a working vrp end. The connection record moves the bytes, the
// context record carries it and the provider into orv_getEnvironment, and the mappings made from
// that environment turn remote interfaces into C++ ones and back. A lookup goes from
// Side::getInstance through the context's fetchRemoteInstance to the peer, where
// TestProvider::getInstance finds the object by name and maps it into the connection's
// environment. The records are shared by count, starting at one for their creator, and disposing
// the context drops its connection and provider and wakes waitDisposed.
extern char** environ;

namespace vrptest
{
namespace orv = com::tav::quor::orv;

// Waits guard against a broken bridge hanging the test; nothing is timed.
constexpr std::chrono::seconds HANG_GUARD{60};

// A connection record over a socket.
struct FdConnection
{
    // Must stay the first member: self() casts the record's address straight to the object.
    remote_ConnectionRecord aRecord;
    std::atomic<int> nRef{1};
    int nFd;
    std::atomic<bool> bClosed{false};
    std::atomic<int> nWrites{0}; // calls of write: a frame's bytes go in one

    explicit FdConnection(int fd) : nFd(fd)
    {
        aRecord.acquire = [](remote_ConnectionRecord* p) { ++self(p)->nRef; };
        aRecord.release = [](remote_ConnectionRecord* p)
        {
            // The decrement and the test are one atomic step, so a single thread sees zero and
            // deletes.
            if (--self(p)->nRef == 0)
                delete self(p);
        };
        // Loops because a stream socket may deliver less than asked; a count below n means the
        // stream ended or failed. If the peer stops after 2 of the 4 bytes of a frame's length,
        // this returns 2, the next call returns 0, and VrpBridge::readFrame reports an end inside
        // the header.
        aRecord.read = [](remote_ConnectionRecord* p, sal_Int8* pDest, sal_Int32 n)
        {
            sal_Int32 nDone = 0;
            while (nDone < n)
            {
                ssize_t r = ::recv(self(p)->nFd, pDest + nDone, std::size_t(n - nDone), 0);
                if (r < 0 && errno == EINTR)
                    continue;
                if (r <= 0)
                    break;
                nDone += static_cast<sal_Int32>(r);
            }
            return nDone;
        };
        aRecord.write = [](remote_ConnectionRecord* p, const sal_Int8* pSource, sal_Int32 n)
        {
            ++self(p)->nWrites;
            sal_Int32 nDone = 0;
            while (nDone < n)
            {
                // MSG_NOSIGNAL turns a write to a vanished peer into an error return; the default
                // SIGPIPE would kill the whole test process.
                ssize_t r =
                    ::send(self(p)->nFd, pSource + nDone, std::size_t(n - nDone), MSG_NOSIGNAL);
                if (r < 0 && errno == EINTR)
                    continue;
                // A failure reports 0 even if some bytes went out: VrpBridge::send accepts nothing
                // but the full count, and the frame is broken either way.
                if (r <= 0)
                    return sal_Int32(0);
                nDone += static_cast<sal_Int32>(r);
            }
            return nDone;
        };
        aRecord.flush = [](remote_ConnectionRecord*) {};
        // Without a gathered write, VrpBridge::send takes its other path through write, where
        // nWrites counts the calls.
        aRecord.writeGathered = nullptr;
        // Shuts the socket down but keeps the descriptor until the last reference goes, so a
        // thread still in recv cannot meet a reused descriptor number.
        aRecord.close = [](remote_ConnectionRecord* p) { self(p)->shut(); };
    }
    ~FdConnection() { ::close(nFd); }
    // Both directions end: a blocked read on either side returns.
    void shut()
    {
        if (!bClosed.exchange(true))
            ::shutdown(nFd, SHUT_RDWR);
    }
    static FdConnection* self(remote_ConnectionRecord* p)
    {
        return reinterpret_cast<FdConnection*>(p);
    }
};

// Names to objects, answered to the peer as the registry's provider records do.
struct TestProvider
{
    remote_ProviderRecord aRecord;
    std::atomic<int> nRef{1};
    // Read without a lock when the peer asks for an instance, so fill it before a Side starts to
    // serve it.
    std::map<std::string, orv::Reference<orv::XInterface>> aObjects;

    TestProvider()
    {
        aRecord.acquire = [](remote_ProviderRecord* p) { ++self(p)->nRef; };
        aRecord.release = [](remote_ProviderRecord* p)
        {
            if (--self(p)->nRef == 0)
                delete self(p);
        };
        aRecord.getInstance = getInstance;
    }
    static TestProvider* self(remote_ProviderRecord* p)
    {
        return reinterpret_cast<TestProvider*>(p);
    }

    // Has three results: an exception built in the caller's *ppExc, a null *ppExc with a mapped
    // interface, or a null *ppExc with *ppRemoteI left as it was. The caller therefore sets
    // *ppRemoteI to null beforehand.
    static void SAL_CALL getInstance(remote_ProviderRecord* p, orv_Environment* pEnvRemote,
                                     void** ppRemoteI, rtl_uString* pName,
                                     typelib_InterfaceTypeDescription* pType, orv_Any** ppExc)
    {
        std::string aName =
            rtl::OUStringToOString(rtl::OUString(pName), RTL_TEXTENCODING_UTF8).getStr();
        // Tested before the map, so an object stored under this name is never reached.
        if (aName == "raise")
        {
            orv::RuntimeException e(rtl::OUString(u"no such thing"), nullptr);
            orv::Any a(e);
            orv_any_construct(*ppExc, a.pData, describe(a.pType), nullptr);
            return;
        }
        *ppExc = nullptr;
        auto it = self(p)->aObjects.find(aName);
        if (it == self(p)->aObjects.end())
            return;
        // The object as the type asked for (the bridges ask for XInterface).
        orv::Any aAs = it->second->queryInterface(orv::Type(pType->aBase.pWeakRef));
        // An object without the requested type is answered like an unknown name.
        if (aAs.getValueTypeClass() != orv::TypeClass_INTERFACE)
            return;
        orv_Environment* pCpp = nullptr;
        rtl::OUString aMsci(u"msci");
        orv_getEnvironment(&pCpp, aMsci.pData, nullptr);
        orv_Mapping* pMapping = nullptr;
        orv_getMapping(&pMapping, pCpp, pEnvRemote, nullptr);
        // getValue gives the address of the stored interface pointer, hence the one dereference.
        pMapping->mapInterface(pMapping, ppRemoteI, *static_cast<void* const*>(aAs.getValue()),
                               pType);
        pMapping->release(pMapping);
        pCpp->release(pCpp);
    }
    static typelib_TypeDescription* describe(typelib_TypeDescriptionReference* pRef)
    {
        typelib_TypeDescription* pTD = nullptr;
        typelib_typedescriptionreference_getDescription(&pTD, pRef);
        typelib_typedescription_release(pTD);
        return pTD;
    }
};

// The context record, with what the registry's does: counts, dispose once, listeners told.
struct TestContext : remote_ContextRecord
{
    std::atomic<int> nRef{1};
    std::recursive_mutex aMutex;
    // Written with both mutexes held, so holding either one is enough to read it.
    bool bDisposed = false;
    std::mutex aDoneMutex;
    std::condition_variable aDone;

    TestContext(FdConnection* pConnection, TestProvider* pProvider, const char* pName)
    {
        acquire = [](remote_ContextRecord* p) { ++self(p)->nRef; };
        release = [](remote_ContextRecord* p)
        {
            if (--self(p)->nRef == 0)
            {
                // Keeps the count above zero during dispose: an acquire and release in there goes
                // 1, 2, 1 and does not start a second deletion.
                ++self(p)->nRef;
                p->dispose(p);
                delete self(p);
            }
        };
        query = nullptr;
        addDisposeObserver = [](remote_ContextRecord*, remote_DisposingListener*) {};
        removeDisposeObserver = [](remote_ContextRecord*, remote_DisposingListener*) {};
        dispose = [](remote_ContextRecord* p) { self(p)->doDispose(); };
        // Null until the vrp environment sets it; Side::ready takes a non-null value as part of
        // its proof that the environment loaded.
        fetchRemoteInstance = nullptr;
        // rtl_uString_newFromAscii releases the string its target already holds, so the pointers
        // must not start out as garbage.
        m_pProtocol = m_pName = nullptr;
        rtl_uString_newFromAscii(&m_pProtocol, "vrp");
        rtl_uString_newFromAscii(&m_pName, pName);
        m_pDescription = m_pName;
        // Name and description share one string, and the destructor releases both.
        rtl_uString_acquire(m_pDescription);
        m_pConnection = &pConnection->aRecord;
        // The connection's first reference becomes the context's; the provider is acquired.
        m_pInstanceProvider = pProvider ? &pProvider->aRecord : nullptr;
        if (m_pInstanceProvider)
            m_pInstanceProvider->acquire(m_pInstanceProvider);
        m_pReserved1 = m_pReserved2 = nullptr;
    }
    ~TestContext()
    {
        rtl_uString_release(m_pProtocol);
        rtl_uString_release(m_pName);
        rtl_uString_release(m_pDescription);
    }
    static TestContext* self(remote_ContextRecord* p) { return static_cast<TestContext*>(p); }

    void doDispose()
    {
        std::lock_guard aGuard(aMutex);
        if (bDisposed)
            return;
        if (m_pInstanceProvider)
            m_pInstanceProvider->release(m_pInstanceProvider);
        m_pInstanceProvider = nullptr;
        m_pConnection->release(m_pConnection);
        // VrpBridge took its own pointers and references in its constructor, so clearing these
        // does not pull the connection from under it.
        m_pConnection = nullptr;
        // The flag changes under the waiters' mutex; otherwise a waiter could test it, miss the
        // notification and sleep out its whole time.
        std::lock_guard aDone_(aDoneMutex);
        bDisposed = true;
        aDone.notify_all();
    }
    // False means HANG_GUARD ran out with the context still live; testpeer_main simply waits
    // again.
    bool waitDisposed()
    {
        std::unique_lock aGuard(aDoneMutex);
        return aDone.wait_for(aGuard, HANG_GUARD, [this] { return bDisposed; });
    }
    bool isDisposed()
    {
        std::lock_guard aGuard(aDoneMutex);
        return bDisposed;
    }
};

// One end: its context, its vrp environment and the mappings to and from C++.
class Side
{
public:
    // Takes over fd, which the connection closes. The context acquires the provider, so the caller
    // may release its own reference afterwards.
    Side(int fd, const char* pName, TestProvider* pProvider = nullptr)
    {
        m_pConnection = new FdConnection(fd);
        m_pContext = new TestContext(m_pConnection, pProvider, pName);
        rtl::OUString aVrp(u"vrp"), aMsci(u"msci");
        orv_getEnvironment(&m_pEnv, aVrp.pData, m_pContext);
        orv_getEnvironment(&m_pCpp, aMsci.pData, nullptr);
        if (m_pEnv)
        {
            orv_getMapping(&m_pToCpp, m_pEnv, m_pCpp, nullptr);
            orv_getMapping(&m_pFromCpp, m_pCpp, m_pEnv, nullptr);
        }
    }
    ~Side()
    {
        if (m_pToCpp)
            m_pToCpp->release(m_pToCpp);
        if (m_pFromCpp)
            m_pFromCpp->release(m_pFromCpp);
        if (m_pEnv)
        {
            // Jobs and exported objects hold references to the environment too, so a release alone
            // need not end it.
            m_pEnv->dispose(m_pEnv);
            m_pEnv->release(m_pEnv);
        }
        m_pCpp->release(m_pCpp);
        m_pContext->release(m_pContext);
    }
    Side(const Side&) = delete;
    Side& operator=(const Side&) = delete;

    orv_Environment* env() const { return m_pEnv; }
    TestContext* context() const { return m_pContext; }
    FdConnection* connection() const { return m_pConnection; }
    bool ready() const
    {
        return m_pEnv && m_pToCpp && m_pFromCpp && m_pContext->fetchRemoteInstance;
    }

    // The peer's object of that name as a C++ reference; a peer exception is thrown.
    orv::Reference<orv::XInterface> getInstance(const char* pName)
    {
        void* pRemote = nullptr;
        orv_Any aExc;
        // Points at raw storage on entry; if still set after the call, aExc holds an exception
        // that must be destructed here.
        orv_Any* pExc = &aExc;
        rtl::OUString aName = rtl::OUString::createFromAscii(pName);
        m_pContext->fetchRemoteInstance(m_pEnv, &pRemote, aName.pData,
                                        orv::typeOf<orv::XInterface>().getTypeLibType(), &pExc);
        if (pExc)
        {
            orv::Any aCpp;
            // The conversion below constructs into bare memory, so the empty value made by the
            // default constructor goes first.
            orv_any_destruct(&aCpp, nullptr);
            orv_any_constructAndConvert(&aCpp, pExc->pData, TestProvider::describe(pExc->pType),
                                        m_pToCpp);
            // Must precede the throw, which does not come back.
            orv_any_destruct(pExc, nullptr);
            cppo::throwException(aCpp);
        }
        if (!pRemote)
            return nullptr;
        void* pCpp = nullptr;
        m_pToCpp->mapInterface(
            m_pToCpp, &pCpp, pRemote,
            reinterpret_cast<typelib_InterfaceTypeDescription*>(
                TestProvider::describe(orv::typeOf<orv::XInterface>().getTypeLibType())));
        static_cast<orv_Interface*>(pRemote)->release(static_cast<orv_Interface*>(pRemote));
        // Takes over the reference that mapInterface returned; acquiring again would leak the
        // object.
        return orv::Reference<orv::XInterface>(static_cast<orv::XInterface*>(pCpp), SAL_NO_ACQUIRE);
    }

private:
    FdConnection* m_pConnection = nullptr;
    TestContext* m_pContext = nullptr;
    orv_Environment* m_pEnv = nullptr;
    orv_Environment* m_pCpp = nullptr;
    orv_Mapping* m_pToCpp = nullptr;
    orv_Mapping* m_pFromCpp = nullptr;
};

// The peer program (vrpenv_testpeer, beside the test binaries) serving the test service over
// fd in a process of its own; answers its process id, or -1 with errno when it cannot start.
inline pid_t spawnPeer(int fd, int nCloseInChild)
{
    char aSelf[4096];
    ssize_t n = ::readlink("/proc/self/exe", aSelf, sizeof aSelf - 1);
    if (n <= 0)
        return -1;
    // readlink writes no terminating zero, so the length comes from n.
    std::string aPath(aSelf, static_cast<std::size_t>(n));
    // Keeps the slash: for "/build/bin/tests" rfind gives 10, and the first 11 characters are
    // "/build/bin/".
    aPath = aPath.substr(0, aPath.rfind('/') + 1) + "vrpenv_testpeer";
    std::string aFd = std::to_string(fd);
    char* aArgv[] = {aPath.data(), aFd.data(), nullptr};
    posix_spawn_file_actions_t aActions;
    posix_spawn_file_actions_init(&aActions);
    // If the child kept a copy of the parent's end, the stream would stay open after the parent
    // closed its own, and the child would not see it end.
    posix_spawn_file_actions_addclose(&aActions, nCloseInChild);
    pid_t nPid = -1;
    int nError = posix_spawn(&nPid, aPath.c_str(), &aActions, nullptr, aArgv, environ);
    posix_spawn_file_actions_destroy(&aActions);
    if (nError != 0)
    {
        // posix_spawn returns its error instead of setting errno; it is stored after the cleanup
        // call, which might change errno.
        errno = nError;
        return -1;
    }
    return nPid;
}

// A connected pair of ends in this process; the server end offers the provider's objects.
struct Pair
{
    int aFds[2];
    // Destroyed in reverse order, the client end before the server end.
    std::unique_ptr<Side> pServer, pClient;

    explicit Pair(TestProvider* pProvider)
    {
        ::socketpair(AF_UNIX, SOCK_STREAM, 0, aFds);
        // Each Side now owns its descriptor; aFds keeps just the numbers and must not be closed
        // here.
        pServer = std::make_unique<Side>(aFds[0], "test.server", pProvider);
        pClient = std::make_unique<Side>(aFds[1], "test.client");
    }
};
} // namespace vrptest
