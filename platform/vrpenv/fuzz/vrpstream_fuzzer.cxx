// The byte stream a vrp peer sends, fed to a protocol environment: whatever arrives, the
// environment reads to the end or closes the connection with a reason, and nothing else
// happens (no crash, no hang, no leak).
//
// An input whose first byte is odd gets a valid greeting in front of the rest, so that most
// inputs reach the messages after it.

#include <vrpenv/vrpenv.h>

#include <orv/remotecontext.h>
#include <rtl/ustring.hxx>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace
{
// The stream's bytes, then its end.
struct Stream
{
    remote_ConnectionRecord aRecord;
    std::atomic<int> nRef{1};
    std::vector<char> aBytes;
    std::size_t nPos = 0;
    std::mutex aMutex;
};

Stream* streamOf(remote_ConnectionRecord* p)
{
    return reinterpret_cast<Stream*>(p);
}

// A context with what the registry's does that the protocol relies on.
struct Context : remote_ContextRecord
{
    std::atomic<int> nRef{1};
    std::mutex aMutex;
    std::condition_variable aDisposed;
    bool bDisposed = false;
};

Context* contextOf(remote_ContextRecord* p)
{
    return static_cast<Context*>(p);
}

void makeStream(Stream* s)
{
    s->aRecord.acquire = [](remote_ConnectionRecord* p) { ++streamOf(p)->nRef; };
    s->aRecord.release = [](remote_ConnectionRecord* p)
    {
        if (--streamOf(p)->nRef == 0)
            delete streamOf(p);
    };
    s->aRecord.read = [](remote_ConnectionRecord* p, sal_Int8* pDest, sal_Int32 n)
    {
        Stream* self = streamOf(p);
        std::lock_guard aGuard(self->aMutex);
        std::size_t nLeft = self->aBytes.size() - self->nPos;
        std::size_t nTake = std::min<std::size_t>(nLeft, static_cast<std::size_t>(n));
        if (nTake > 0)
            std::memcpy(pDest, self->aBytes.data() + self->nPos, nTake);
        self->nPos += nTake;
        return static_cast<sal_Int32>(nTake);
    };
    s->aRecord.write = [](remote_ConnectionRecord*, const sal_Int8*, sal_Int32 n) { return n; };
    s->aRecord.flush = [](remote_ConnectionRecord*) {};
    s->aRecord.writeGathered = nullptr;
    s->aRecord.close = [](remote_ConnectionRecord* p)
    {
        Stream* self = streamOf(p);
        std::lock_guard aGuard(self->aMutex);
        self->nPos = self->aBytes.size();
    };
}

void makeContext(Context* c, Stream* s)
{
    c->acquire = [](remote_ContextRecord* p) { ++contextOf(p)->nRef; };
    c->release = [](remote_ContextRecord* p)
    {
        if (--contextOf(p)->nRef == 0)
        {
            rtl_uString_release(p->m_pProtocol);
            rtl_uString_release(p->m_pName);
            rtl_uString_release(p->m_pDescription);
            delete contextOf(p);
        }
    };
    c->query = nullptr;
    c->addDisposeObserver = [](remote_ContextRecord*, remote_DisposingListener*) {};
    c->removeDisposeObserver = [](remote_ContextRecord*, remote_DisposingListener*) {};
    c->dispose = [](remote_ContextRecord* p)
    {
        Context* self = contextOf(p);
        std::lock_guard aGuard(self->aMutex);
        if (self->bDisposed)
            return;
        self->bDisposed = true;
        p->m_pConnection->release(p->m_pConnection);
        p->m_pConnection = nullptr;
        self->aDisposed.notify_all();
    };
    c->fetchRemoteInstance = nullptr;
    c->m_pProtocol = c->m_pName = c->m_pDescription = nullptr;
    rtl_uString_newFromAscii(&c->m_pProtocol, "vrp");
    rtl_uString_newFromAscii(&c->m_pName, "fuzz");
    rtl_uString_newFromAscii(&c->m_pDescription, "vrp:fuzz");
    c->m_pInstanceProvider = nullptr;
    c->m_pConnection = &s->aRecord; // the stream's first reference
    c->m_pReserved1 = c->m_pReserved2 = nullptr;
}

// Kind 1, magic "VRP1", a version (byte 9), after its length.
constexpr char GREETING[] = {7, 0, 0, 0, 1, 'V', 'R', 'P', '1', 1, 0};
constexpr std::size_t GREETING_VERSION_AT = 9;
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Every input ends its connection; the reasons would only fill the output.
    vrpenv_setLogSink([](void*, const char*) {}, nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    auto* pStream = new Stream;
    makeStream(pStream);
    // An odd first byte stands for a greeting of version 1, 2 or 3 (by its next two bits) before
    // the rest: what the versions add is reached without the fuzzer finding a greeting first.
    bool bGreet = nSize > 0 && (pData[0] & 1);
    std::size_t nGreeting = bGreet ? sizeof GREETING : 0, nSkip = bGreet ? 1 : 0;
    pStream->aBytes.resize(nGreeting + nSize - nSkip);
    if (bGreet)
    {
        std::memcpy(pStream->aBytes.data(), GREETING, sizeof GREETING);
        pStream->aBytes[GREETING_VERSION_AT] = static_cast<char>(1 + (pData[0] >> 1) % 3);
    }
    if (nSize > nSkip)
        std::memcpy(pStream->aBytes.data() + nGreeting, pData + nSkip, nSize - nSkip);
    auto* pContext = new Context;
    makeContext(pContext, pStream);

    orv_Environment* pEnv = nullptr;
    rtl::OUString aVrp(u"vrp");
    orv_getEnvironment(&pEnv, aVrp.pData, pContext);
    if (!pEnv)
        __builtin_trap(); // libvrpenv.so did not load: nothing would be tested
    {
        // The end of the stream ends the protocol, which disposes the context.
        std::unique_lock aGuard(pContext->aMutex);
        pContext->aDisposed.wait(aGuard, [pContext] { return pContext->bDisposed; });
    }
    pEnv->dispose(pEnv);
    pEnv->release(pEnv);
    pContext->release(pContext);
    // Requests of the input may still be answered on the protocol's threads.
    vrpenv_waitForThreads();
    return 0;
}
