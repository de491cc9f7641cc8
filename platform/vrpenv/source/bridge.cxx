// The life of a vrp connection: greeting, the reader and its routing of frames, the queues of
// logical threads with their workers, and the end of the connection.

#include "jobs.hxx"

#include <osl/diagnose.h>
#include <rtl/process.h>

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <cstring>
#include <utility>

#include <unistd.h>

namespace vrp
{
namespace
{
// Reads and writes go to the connection in pieces of at most this much: the connection record
// copies through a buffer of its own, which stays in the cache at this size.
constexpr std::size_t IO_CHUNK = 512 * 1024;

// How long the reading may stand still outside a frame (free, or its holder running a call
// that may block) before an idle thread takes it over. Short: a request that blocks holds up
// the connection this long; long: the watcher wakes rarely while calls come and go.
constexpr auto READING_WATCH = std::chrono::milliseconds(2);

thread_local char t_cSelf;

// Threads of every connection serving a queue (MAX_PROCESS_WORKER_THREADS).
std::atomic<int> g_nServingInProcess{0};

// The bytes of frames not yet read to their end, of all connections, and their bound. A peer
// may send a frame as large as MAX_FRAME_SIZE bit by bit, and what arrived is held until the
// frame is whole: without a bound across connections each of them could hold that much. The
// default lets one connection read the largest frame alone.
std::atomic<sal_uInt64> g_nFrameBytesInProcess{0};
std::atomic<sal_uInt64> g_nFrameBudget{MAX_FRAME_SIZE};

// A frame refused because the budget for unfinished frames is spent; the connection ends.
class FrameBudgetSpent : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

std::mutex& logMutex()
{
    static std::mutex s;
    return s;
}

void (*g_pLogSink)(void*, const char*) = nullptr;
void* g_pLogUserData = nullptr;
} // namespace

namespace
{
// The bridge threads alive in the process (they are detached: nothing joins them), and the
// bridges they serve.
struct LiveThreads
{
    std::mutex aMutex;
    std::condition_variable aNone;
    int nCount = 0;
    std::vector<std::weak_ptr<VrpBridge>> aBridges;
    pid_t nHookedBy = 0; // a forked child inherits the hook but none of the threads
};

LiveThreads& liveThreads()
{
    static auto* s = new LiveThreads; // threads may end while statics go
    return *s;
}

// How long the end of the process waits for bridge threads still running the objects' code.
constexpr auto END_WAIT = std::chrono::seconds(10);

// Runs among the exit handlers, before the statics made before the latest bridge thread are
// destroyed: a thread still ending its bridge would otherwise tell listeners whose class data
// is gone. Every bridge ends here, and its threads are waited for.
void endBridges()
{
    std::vector<std::shared_ptr<VrpBridge>> aBridges;
    {
        LiveThreads& r = liveThreads();
        std::lock_guard aGuard(r.aMutex);
        if (r.nHookedBy != ::getpid())
            return;
        for (const auto& w : r.aBridges)
            if (auto p = w.lock())
                aBridges.push_back(std::move(p));
        r.aBridges.clear();
    }
    for (const auto& p : aBridges)
        p->terminate("the process ends", false);
    aBridges.clear();
    LiveThreads& r = liveThreads();
    std::unique_lock aGuard(r.aMutex);
    // Bounded: a thread stuck in an object's call must not keep the process from ending.
    r.aNone.wait_for(aGuard, END_WAIT, [&r] { return r.nCount == 0; });
}

void endBridgesAtExit()
{
    endAllBridges();
}
} // namespace

// On a thread of its own, joined: the ending touches this library's thread-local state, which
// must not be left on the calling thread for the library's unloading.
void endAllBridges()
{
    std::thread(endBridges).join();
}

void VrpBridge::startThread(std::shared_ptr<VrpBridge> pBridge, Worker* pWorker)
{
    bool bHook;
    {
        LiveThreads& r = liveThreads();
        std::lock_guard aGuard(r.aMutex);
        if (r.nHookedBy != 0 && r.nHookedBy != ::getpid())
        {
            // A forked child: the parent's bridges have no threads here.
            r.aBridges.clear();
            r.nCount = 0;
        }
        ++r.nCount;
        std::erase_if(r.aBridges, [](const std::weak_ptr<VrpBridge>& w) { return w.expired(); });
        bHook = r.aBridges.empty();
        r.aBridges.push_back(pBridge);
        r.nHookedBy = ::getpid();
    }
    // Again whenever bridges start anew: exit handlers run in reverse, so the latest comes
    // before the statics made by everything that ran before it.
    if (bHook)
        std::atexit(endBridgesAtExit);
    std::thread(
        [pBridge, pWorker]() mutable
        {
            pBridge->threadMain(pWorker);
            pBridge.reset();
            std::lock_guard aGuard(liveThreads().aMutex);
            if (--liveThreads().nCount == 0)
                liveThreads().aNone.notify_all();
        })
        .detach();
}

void waitForThreads()
{
    std::unique_lock aGuard(liveThreads().aMutex);
    liveThreads().aNone.wait(aGuard, [] { return liveThreads().nCount == 0; });
}

void setLogSink(void (*pSink)(void*, const char*), void* pUserData)
{
    std::lock_guard aGuard(logMutex());
    g_pLogSink = pSink;
    g_pLogUserData = pUserData;
}

void log(const std::string& rMessage)
{
    std::lock_guard aGuard(logMutex());
    if (g_pLogSink)
        g_pLogSink(g_pLogUserData, rMessage.c_str());
    else
        osl_trace("vrp: %s", rMessage.c_str());
}

std::size_t ThreadIdHash::operator()(const ThreadId& r) const noexcept
{
    sal_uInt64 a, b;
    std::memcpy(&a, r.data(), 8);
    std::memcpy(&b, r.data() + 8, 8);
    return std::size_t(a * 0x9E3779B97F4A7C15ull ^ b);
}

Job::~Job()
{
    dropArguments();
    if (pTarget)
        pTarget->release(pTarget);
    for (orv_Interface* p : aReleases)
        p->release(p);
    if (pOId)
        rtl_uString_release(pOId);
    if (pName)
        rtl_uString_release(pName);
    if (pType)
        typelib_typedescriptionreference_release(pType);
    // Last: this may end the environment, and with it the connection.
    if (pEnv)
        pEnv->release(pEnv);
}

void Job::dropArguments()
{
    for (std::size_t i = 0; i < aArgs.size(); ++i)
    {
        if (aSig.aIn[i])
            orv_destructData(aArgs[i], aSig.aTypes[i], nullptr);
        std::free(aArgs[i]);
    }
    aArgs.clear();
}

PendingCall::~PendingCall()
{
    if (bException)
        orv_any_destruct(&aException, nullptr);
    if (pReturn)
    {
        orv_destructData(pReturn, aSig.pReturn, nullptr);
        std::free(pReturn);
    }
    for (std::size_t i = 0; i < aOut.size(); ++i)
        if (aOut[i])
        {
            orv_destructData(aOut[i], aSig.aTypes[i], nullptr);
            std::free(aOut[i]);
        }
}

namespace
{
// ";vrp<n>", n counting the connections of the process. A key's last part is then "vrp<n>":
// the keys of two connections never meet, nor those of local objects (whose identifiers end
// in the process id, in hex).
rtl::OUString newKeySuffix()
{
    static std::atomic<sal_uInt64> s_nConnections{0};
    return rtl::OUString(u";vrp") + rtl::OUString::number(static_cast<sal_Int64>(++s_nConnections));
}
} // namespace

VrpBridge::VrpBridge(orv_Environment* pEnv, remote_ContextRecord* pContext)
    : m_pEnv(pEnv), m_pOrv(nullptr), m_pContext(pContext), m_pConnection(pContext->m_pConnection),
      m_pProvider(pContext->m_pInstanceProvider), m_aKeySuffix(newKeySuffix())
{
    m_pEnv->acquireWeak(m_pEnv);
    m_pContext->acquire(m_pContext);
    m_pConnection->acquire(m_pConnection);
    if (m_pProvider)
        m_pProvider->acquire(m_pProvider);
    orv_Environment* pOrv = nullptr;
    rtl::OUString aOrv(u"orv");
    orv_getEnvironment(&pOrv, aOrv.pData, nullptr);
    m_pOrv = pOrv->pExtEnv;
    pOrv->release(pOrv); // "orv" lives as long as the process
}

VrpBridge::~VrpBridge()
{
    if (m_pProvider)
        m_pProvider->release(m_pProvider);
    m_pConnection->release(m_pConnection);
    m_pContext->release(m_pContext);
    m_pEnv->releaseWeak(m_pEnv);
}

const void* currentThreadToken()
{
    return &t_cSelf;
}

void VrpBridge::start()
{
    // The greeting goes first: nothing this side answers may overtake it.
    Writer aHello(MessageKind::Hello);
    aHello.u32(HELLO_MAGIC);
    aHello.u16(PROTOCOL_VERSION);
    bool bGreeted = send(aHello);
    // The first thread reads. Threads hold the state; terminate waits for the reading to end
    // without joining, because the state may end on a bridge thread's own stack.
    auto* pWorker = new Worker;
    {
        std::lock_guard aGuard(m_aMutex);
        m_pReader = pWorker; // its thread takes the reading as it starts
        startWorker(pWorker);
    }
    if (!bGreeted)
        terminate("cannot greet the peer: write failed", true);
}

bool VrpBridge::isTerminated()
{
    std::lock_guard aGuard(m_aMutex);
    return m_bTerminated;
}

bool VrpBridge::acquireEnvironment()
{
    orv_Environment* pHard = nullptr;
    m_pEnv->harden(&pHard, m_pEnv);
    return pHard != nullptr;
}

std::size_t VrpBridge::readFully(char* pDest, std::size_t nSize)
{
    std::size_t nDone = 0;
    while (nDone < nSize)
    {
        sal_Int32 n =
            m_pConnection->read(m_pConnection, reinterpret_cast<sal_Int8*>(pDest + nDone),
                                static_cast<sal_Int32>(std::min(nSize - nDone, IO_CHUNK)));
        if (n <= 0)
            break;
        nDone += static_cast<std::size_t>(n);
    }
    return nDone;
}

bool VrpBridge::readExactly(char* pDest, std::size_t nSize)
{
    // Every byte of a frame after its length comes through here, into memory already sized
    // for it: counted before it is waited for.
    chargeFrame(nSize);
    return readFully(pDest, nSize) == nSize;
}

void VrpBridge::chargeFrame(std::size_t nSize)
{
    m_nFrameCharged += nSize;
    const sal_uInt64 nTotal = g_nFrameBytesInProcess.fetch_add(nSize) + nSize;
    const sal_uInt64 nBudget = g_nFrameBudget.load();
    if (nTotal > nBudget)
        throw FrameBudgetSpent("unfinished messages of all connections would hold " +
                               std::to_string(nTotal) + " bytes, more than the " +
                               std::to_string(nBudget) + " allowed");
}

void VrpBridge::releaseFrame()
{
    g_nFrameBytesInProcess.fetch_sub(std::exchange(m_nFrameCharged, 0));
}

sal_uInt64 setFrameBudget(sal_uInt64 nBytes)
{
    return g_nFrameBudget.exchange(nBytes);
}

std::unique_ptr<Reader> VrpBridge::readFrame()
{
    sal_uInt32 nSize = 0;
    std::size_t n = readFully(reinterpret_cast<char*>(&nSize), sizeof nSize);
    if (n == 0)
        return nullptr;
    if (n < sizeof nSize)
        throw MalformedMessage("connection ended inside a frame header");
    if (nSize == 0 || nSize > MAX_FRAME_SIZE)
        throw MalformedMessage("frame of " + std::to_string(nSize) + " bytes");
    // The start now; the rest as the message is read, large blocks straight to their place.
    // The memory of the frame before is used again.
    std::vector<char> aStart = std::move(m_aSpareFrame);
    aStart.resize(std::min<std::size_t>(nSize, BULK_SIZE));
    if (!readExactly(aStart.data(), aStart.size()))
        throw MalformedMessage("connection ended inside a message");
    return std::make_unique<Reader>(*this, std::move(aStart), nSize);
}

bool VrpBridge::send(Writer& rWriter)
{
    std::lock_guard aGuard(m_aWriteMutex);
    rWriter.leaveOutRepeated(m_aSentHeader, m_nPeerVersion >= SAME_HEADER_VERSION);
    if (m_pConnection->writeGathered)
    {
        // The frame's parts in one write: a header and the block after it cost one system call
        // and reach the peer together. Frames are at most MAX_FRAME_SIZE, so sizes fit.
        m_aPieces.clear();
        sal_Int64 nTotal = 0;
        rWriter.eachPart(
            [this, &nTotal](const char* pData, std::size_t nSize)
            {
                m_aPieces.push_back(oslPiece{pData, static_cast<sal_Int32>(nSize)});
                nTotal += static_cast<sal_Int64>(nSize);
                return true;
            });
        return m_pConnection->writeGathered(m_pConnection, m_aPieces.data(),
                                            static_cast<sal_Int32>(m_aPieces.size())) == nTotal;
    }
    return rWriter.eachPart(
        [this](const char* pData, std::size_t nSize)
        {
            for (std::size_t nDone = 0; nDone < nSize;)
            {
                sal_Int32 nChunk = static_cast<sal_Int32>(std::min(nSize - nDone, IO_CHUNK));
                if (m_pConnection->write(m_pConnection,
                                         reinterpret_cast<const sal_Int8*>(pData + nDone),
                                         nChunk) != nChunk)
                    return false;
                nDone += static_cast<std::size_t>(nChunk);
            }
            return true;
        });
}

namespace
{
// The bridge whose reader runs on this thread.
thread_local const VrpBridge* t_pReaderOf = nullptr;
} // namespace

void VrpBridge::readGreeting()
{
    // The greeting has a fixed size: anything else is no vrp peer, whatever it announces.
    std::vector<char> aFrame(4 + HELLO_SIZE);
    std::size_t nGreeting = readFully(aFrame.data(), aFrame.size());
    if (nGreeting == 0)
        throw MalformedMessage("connection ended before the peer's greeting");
    sal_uInt32 nSize = 0;
    std::memcpy(&nSize, aFrame.data(), std::min<std::size_t>(nGreeting, 4));
    if (nGreeting < aFrame.size() || nSize != HELLO_SIZE)
        throw MalformedMessage("the peer does not speak vrp");
    Reader aHello(aFrame.data() + 4, HELLO_SIZE);
    if (aHello.u8() != static_cast<sal_uInt8>(MessageKind::Hello) || aHello.u32() != HELLO_MAGIC)
        throw MalformedMessage("the peer does not speak vrp");
    sal_uInt16 nVersion = aHello.u16();
    if (nVersion < OLDEST_PROTOCOL_VERSION || nVersion > PROTOCOL_VERSION)
        throw MalformedMessage("protocol version " + std::to_string(nVersion));
    if (nVersion >= OBJECT_TYPES_VERSION)
    {
        // Such a peer serves every type its objects offer (the types it sends with them).
        std::lock_guard aGuard(m_aMutex);
        m_bServesOffered = true;
    }
    m_nPeerVersion = nVersion;
}

VrpBridge::FrameOutcome VrpBridge::readOneFrame(std::unique_lock<std::mutex>& rGuard)
{
    FrameOutcome aOutcome;
    aOutcome.bEnded = true;
    if (m_bTerminated)
        return aOutcome;
    m_bInFrame = true;
    ++m_nReadEpoch;
    rGuard.unlock();
    t_pReaderOf = this;
    std::string aReason = "connection closed";
    bool bLog = false;
    try
    {
        if (!m_bGreeted)
        {
            readGreeting();
            m_bGreeted = true;
        }
        if (std::unique_ptr<Reader> pFrame = readFrame())
        {
            aOutcome.pServe = handleFrame(*pFrame, aOutcome.bReply);
            aOutcome.bEnded = false;
            // Kept for the next frame unless a large message grew it.
            m_aSpareFrame = pFrame->takeBuffer();
            if (m_aSpareFrame.capacity() > 2 * BULK_SIZE)
                m_aSpareFrame = std::vector<char>();
        }
    }
    catch (const MalformedMessage& e)
    {
        aReason = std::string("malformed message: ") + e.what();
        bLog = true;
    }
    catch (const FrameBudgetSpent& e)
    {
        aReason = std::string("message refused: ") + e.what();
        bLog = true;
    }
    catch (const std::bad_alloc&)
    {
        aReason = "out of memory while reading a message";
        bLog = true;
    }
    catch (const std::exception& e)
    {
        // A failure below the protocol (the type registry, the library): the connection ends
        // with it rather than the process.
        aReason = std::string("failed to read a message: ") + e.what();
        bLog = true;
    }
    // The frame is read to its end or refused: what it holds now belongs to calls or is gone.
    releaseFrame();
    if (aOutcome.bEnded)
        terminate(aReason, bLog);
    t_pReaderOf = nullptr;
    rGuard.lock();
    m_bInFrame = false;
    if (m_bTerminated)
        m_aReaderDone.notify_all();
    // The watcher parked while this thread waited for input; what it does next (run a call,
    // return from one) may block.
    if (m_bStandbyParked)
        watchReading(nullptr);
    return aOutcome;
}

void VrpBridge::startWorker(Worker* pWorker)
{
    ++m_nThreads;
    startThread(shared_from_this(), pWorker);
}

bool VrpBridge::threadAvailable() const
{
    if (m_nServing >= MAX_WORKER_THREADS)
        return false;
    return m_nServing == 0 || g_nServingInProcess.load() < MAX_PROCESS_WORKER_THREADS;
}

void VrpBridge::beginServing()
{
    ++m_nServing;
    ++g_nServingInProcess;
}

void VrpBridge::endServing()
{
    assert(m_nServing > 0);
    --m_nServing;
    --g_nServingInProcess;
}

bool VrpBridge::retires(const Worker* pWorker) const
{
    if (pWorker == m_pStandby ||
        std::find(m_aIdle.begin(), m_aIdle.end(), pWorker) != m_aIdle.end())
        return false;
    const auto nKept = std::count_if(m_aIdle.begin(), m_aIdle.end(),
                                     [this](const Worker* p) { return p != m_pStandby; });
    return nKept >= MAX_IDLE_WORKER_THREADS;
}

void VrpBridge::watchReading(Worker* pSelf)
{
    if (m_bTerminated)
        return;
    if (m_pStandby)
    {
        if (std::exchange(m_bStandbyParked, false))
            m_pStandby->aCond.notify_one();
        return;
    }
    m_bStandbyParked = false;
    if (pSelf)
    {
        m_pStandby = pSelf;
        return;
    }
    if (!m_aIdle.empty())
    {
        m_pStandby = m_aIdle.back();
        m_pStandby->aCond.notify_one();
        return;
    }
    m_pStandby = new Worker;
    startWorker(m_pStandby);
}

void VrpBridge::releaseReading(Worker* pSelf)
{
    m_pReader = nullptr;
    ++m_nReadEpoch;
    // A caller still waiting for its reply reads it itself.
    if (!m_aPending.empty())
        m_aPending.begin()->second->pQueue->aCond.notify_all();
    watchReading(pSelf);
}

std::shared_ptr<ThreadQueue> VrpBridge::handleFrame(Reader& aReader, bool& rReply)
{
    sal_uInt8 nKind = aReader.u8();
    switch (static_cast<MessageKind>(nKind))
    {
    case MessageKind::Request:
        return handleRequest(aReader);
    case MessageKind::Reply:
        rReply = true;
        handleReply(aReader);
        return nullptr;
    case MessageKind::Release:
        return handleRelease(aReader);
    case MessageKind::GetInstance:
        return handleGetInstance(aReader);
    case MessageKind::Hello:
        throw MalformedMessage("a second greeting");
    }
    throw MalformedMessage("unknown message kind " + std::to_string(nKind));
}

std::shared_ptr<ThreadQueue> VrpBridge::handleRequest(Reader& rReader)
{
    auto pJob = std::make_unique<Job>();
    pJob->nRequestId = rReader.u32();
    sal_uInt8 nFlags = rReader.u8();
    constexpr sal_uInt8 SAME = REQUEST_SAME_THREAD | REQUEST_SAME_OBJECT | REQUEST_SAME_INTERFACE;
    if ((nFlags & ~REQUEST_FLAGS) || ((nFlags & SAME) && m_nPeerVersion < SAME_HEADER_VERSION))
        throw MalformedMessage("unknown request flags");
    if ((nFlags & SAME) && !m_aHeard.pAs)
        throw MalformedMessage("a request repeats the header of none");
    pJob->bOneway = (nFlags & REQUEST_ONEWAY) != 0;
    pJob->bObjectTypes = (nFlags & REQUEST_OBJECT_TYPES) != 0;
    // What a request leaves out is the previous request's; what it carries is kept for the next.
    if (!(nFlags & REQUEST_SAME_THREAD))
        m_aHeard.aThread = rReader.threadId();
    const ThreadId aThread = m_aHeard.aThread;
    if (!(nFlags & REQUEST_SAME_OBJECT))
        m_aHeard.aOId = rtl::OUString(rReader.string(), SAL_NO_ACQUIRE);
    pJob->pOId = m_aHeard.aOId.pData;
    rtl_uString_acquire(pJob->pOId);
    if (!(nFlags & REQUEST_SAME_INTERFACE))
        m_aHeard.pAs = reinterpret_cast<typelib_InterfaceTypeDescription*>(
            readNamedType(rReader, typelib_TypeClass_INTERFACE));
    auto* pType = m_aHeard.pAs;
    sal_uInt16 nPos = rReader.u16();
    if (nPos >= pType->nAllMembers || nPos == 1 || nPos == 2)
        throw MalformedMessage("request for member " + std::to_string(nPos));
    pJob->pMember = describe(pType->ppAllMembers[nPos]);
    bool bSet = (nFlags & REQUEST_SET_ATTRIBUTE) != 0;
    if (pJob->pMember->eTypeClass == typelib_TypeClass_INTERFACE_ATTRIBUTE)
    {
        if (bSet &&
            reinterpret_cast<const typelib_InterfaceAttributeTypeDescription*>(pJob->pMember)
                ->bReadOnly)
            throw MalformedMessage("write of a read-only attribute");
    }
    else if (bSet)
        throw MalformedMessage("attribute write of a method");
    pJob->aSig = signatureOf(pJob->pMember, !bSet);
    const Signature& rSig = pJob->aSig;
    for (std::size_t i = 0; i < rSig.aTypes.size(); ++i)
    {
        void* p = allocValue(rSig.aTypes[i]);
        if (rSig.aIn[i])
        {
            try
            {
                readValue(rReader, p, rSig.aTypes[i], *this);
            }
            catch (...)
            {
                std::free(p);
                throw;
            }
        }
        pJob->aArgs.push_back(p);
    }
    if (!rReader.atEnd())
        throw MalformedMessage("bytes after a request's arguments");
    if (!acquireEnvironment())
        return nullptr; // the environment is going: so is the connection
    pJob->pEnv = m_pEnv;
    pJob->pAs = pType;
    pJob->pTarget = findExport(pJob->pOId, pType);
    return enqueue(aThread, std::move(pJob));
}

std::shared_ptr<ThreadQueue> VrpBridge::handleGetInstance(Reader& rReader)
{
    auto pJob = std::make_unique<Job>();
    pJob->eKind = JobKind::GetInstance;
    pJob->nRequestId = rReader.u32();
    if (rReader.u8() != 0)
        throw MalformedMessage("unknown instance request flags");
    ThreadId aThread = rReader.threadId();
    pJob->pName = rReader.string();
    pJob->pType = readType(rReader);
    if (!rReader.atEnd())
        throw MalformedMessage("bytes after an instance request");
    if (!acquireEnvironment())
        return nullptr;
    pJob->pEnv = m_pEnv;
    return enqueue(aThread, std::move(pJob));
}

void VrpBridge::handleReply(Reader& rReader)
{
    sal_uInt32 nId = rReader.u32();
    PendingCall* pCall = nullptr;
    {
        std::lock_guard aGuard(m_aMutex);
        auto it = m_aPending.find(nId);
        if (it == m_aPending.end())
        {
            if (m_bTerminated)
                return;
            throw MalformedMessage("reply to no request");
        }
        pCall = it->second;
        m_aPending.erase(it);
    }
    rReader.bObjectTypes = pCall->bObjectTypes;
    try
    {
        readReplyValues(rReader, *pCall);
    }
    catch (...)
    {
        std::lock_guard aGuard(m_aMutex);
        pCall->bFailed = true;
        pCall->bDone = true;
        pCall->pQueue->aCond.notify_all();
        throw;
    }
    std::lock_guard aGuard(m_aMutex);
    pCall->bDone = true;
    pCall->pQueue->aCond.notify_all();
}

void VrpBridge::readReplyValues(Reader& rReader, PendingCall& rCall)
{
    sal_uInt8 nStatus = rReader.u8();
    switch (static_cast<ReplyStatus>(nStatus))
    {
    case ReplyStatus::Exception:
    {
        readAny(rReader, &rCall.aException, *this);
        rCall.bException = true;
        if (rCall.aException.pType->eTypeClass != typelib_TypeClass_EXCEPTION)
            throw MalformedMessage("an exception reply holds no exception");
        if (!rReader.atEnd())
            throw MalformedMessage("bytes after an exception");
        return;
    }
    case ReplyStatus::Return:
    {
        const Signature& rSig = rCall.aSig;
        if (rSig.pReturn)
        {
            void* p = allocValue(rSig.pReturn);
            try
            {
                readValue(rReader, p, rSig.pReturn, *this);
            }
            catch (...)
            {
                std::free(p);
                throw;
            }
            rCall.pReturn = p;
        }
        // Most calls have no out parameters: then nothing is allocated for them.
        if (std::find(rSig.aOut.begin(), rSig.aOut.end(), true) != rSig.aOut.end())
            rCall.aOut.assign(rSig.aTypes.size(), nullptr);
        for (std::size_t i = 0; i < rCall.aOut.size(); ++i)
        {
            if (!rSig.aOut[i])
                continue;
            void* p = allocValue(rSig.aTypes[i]);
            try
            {
                readValue(rReader, p, rSig.aTypes[i], *this);
            }
            catch (...)
            {
                std::free(p);
                throw;
            }
            rCall.aOut[i] = p;
        }
        if (!rReader.atEnd())
            throw MalformedMessage("bytes after a reply's values");
        return;
    }
    }
    throw MalformedMessage("unknown reply status " + std::to_string(nStatus));
}

std::shared_ptr<ThreadQueue> VrpBridge::handleRelease(Reader& rReader)
{
    ThreadId aThread = rReader.threadId();
    rtl::OUString aOId(rReader.string(), SAL_NO_ACQUIRE);
    sal_uInt32 nCount = rReader.u32();
    if (!rReader.atEnd())
        throw MalformedMessage("bytes after a release");
    auto pJob = std::make_unique<Job>();
    pJob->eKind = JobKind::Release;
    {
        std::lock_guard aGuard(m_aMutex);
        if (m_bTerminated)
            return nullptr;
        auto it = m_aExports.find(aOId);
        if (it == m_aExports.end())
            throw MalformedMessage("release of an object never sent");
        if (nCount == 0 || nCount > it->second.nCount)
            throw MalformedMessage("release of more references than were sent");
        it->second.nCount -= nCount;
        if (it->second.nCount > 0)
            return nullptr;
        for (auto& r : it->second.aInterfaces)
            pJob->aReleases.push_back(r.second);
        m_aExports.erase(it);
        m_aExportHint = ExportHint();
    }
    // The export's environment reference becomes the job's.
    pJob->pEnv = m_pEnv;
    // Releasing may run the objects' code, which the reading thread never does.
    return enqueue(aThread, std::move(pJob));
}

std::shared_ptr<ThreadQueue> VrpBridge::queueOf(const ThreadId& rId)
{
    auto& rQueue = m_aQueues[rId];
    if (!rQueue)
    {
        rQueue = std::make_shared<ThreadQueue>();
        rQueue->aId = rId;
    }
    return rQueue;
}

void VrpBridge::dropQueueIfIdle(const std::shared_ptr<ThreadQueue>& rQueue)
{
    // An idle queue is as good as a new one: a few stay for their threads' next calls, which
    // then make and free none; past those the map holds only the queues in use.
    if (rQueue->nWaiters == 0 && !rQueue->bWorkerActive && rQueue->aJobs.empty() &&
        m_aQueues.size() > IDLE_QUEUES_KEPT)
    {
        auto it = m_aQueues.find(rQueue->aId);
        if (it != m_aQueues.end() && it->second == rQueue)
            m_aQueues.erase(it);
    }
}

std::shared_ptr<ThreadQueue> VrpBridge::enqueue(const ThreadId& rId, std::unique_ptr<Job> pJob)
{
    std::unique_lock aGuard(m_aMutex);
    if (m_bTerminated)
    {
        aGuard.unlock();
        return nullptr; // pJob releases what it holds outside the lock
    }
    std::shared_ptr<ThreadQueue> pQueue = queueOf(rId);
    if (pQueue->nWaiters > 0 || pQueue->bWorkerActive)
    {
        pQueue->aJobs.push_back(std::move(pJob));
        pQueue->aCond.notify_all();
        return nullptr;
    }
    if (!threadAvailable())
    {
        if (pJob->eKind == JobKind::Release)
        {
            // A release cannot be refused (the counts would go wrong): it waits for a thread.
            pQueue->aJobs.push_back(std::move(pJob));
            pQueue->bWorkerActive = true;
            m_aWaiting.push_back(pQueue);
            return nullptr;
        }
        dropQueueIfIdle(pQueue);
        aGuard.unlock();
        refuse(*pJob);
        return nullptr;
    }
    pQueue->aJobs.push_back(std::move(pJob));
    pQueue->bWorkerActive = true;
    // Counted now, in the same turn as the check: other connections take threads meanwhile.
    beginServing();
    return pQueue;
}

void VrpBridge::refuse(const Job& rJob)
{
    std::string aReason;
    {
        std::lock_guard aGuard(m_aMutex);
        aReason = m_nServing >= MAX_WORKER_THREADS
                      ? "all " + std::to_string(MAX_WORKER_THREADS) +
                            " threads of the connection are busy"
                      : "all " + std::to_string(MAX_PROCESS_WORKER_THREADS) +
                            " threads of the process that serve calls are busy";
    }
    aReason += ": a request of another logical thread is refused";
    bool bLog;
    {
        std::lock_guard aGuard(m_aMutex);
        bLog = !std::exchange(m_bRefusedOnce, true);
    }
    if (bLog)
        log(aReason + " (said once per connection)");
    if (rJob.bOneway)
        return;
    orv_Any aException;
    setException(&aException, "com.tav.quor.orv.RuntimeException",
                 rtl::OUString::createFromAscii(("vrp: " + aReason).c_str()));
    sendReply(rJob.nRequestId, Signature(), nullptr, nullptr, &aException, rJob.bObjectTypes);
    orv_any_destruct(&aException, nullptr);
}

void VrpBridge::assignWorker(const std::shared_ptr<ThreadQueue>& rQueue)
{
    if (!threadAvailable())
    {
        m_aWaiting.push_back(rQueue); // the next thread that comes free serves it
        return;
    }
    beginServing();
    giveToWorker(rQueue);
}

void VrpBridge::giveToWorker(const std::shared_ptr<ThreadQueue>& rQueue)
{
    // Not the watcher: it stays with the reading.
    auto it = std::find_if(m_aIdle.rbegin(), m_aIdle.rend(),
                           [this](Worker* p) { return p != m_pStandby; });
    if (it != m_aIdle.rend())
    {
        Worker* pWorker = *it;
        m_aIdle.erase(std::next(it).base());
        pWorker->pQueue = rQueue;
        pWorker->aCond.notify_one();
        return;
    }
    auto* pWorker = new Worker;
    pWorker->pQueue = rQueue;
    startWorker(pWorker);
}

namespace
{
thread_local const ThreadId* t_pLogicalThread = nullptr;

ThreadId makeOwnThreadId()
{
    static std::atomic<sal_uInt64> s_nNext{1};
    sal_uInt8 aProcess[16];
    rtl_getGlobalProcessId(aProcess);
    ThreadId a;
    for (int i = 0; i < 8; ++i)
        a[i] = aProcess[i] ^ aProcess[i + 8];
    sal_uInt64 n = s_nNext++;
    std::memcpy(a.data() + 8, &n, 8);
    return a;
}
} // namespace

ThreadId currentThreadId()
{
    if (t_pLogicalThread)
        return *t_pLogicalThread;
    thread_local const ThreadId t_aOwn = makeOwnThreadId();
    return t_aOwn;
}

void VrpBridge::serveQueue(std::unique_lock<std::mutex>& rGuard, Worker& rWorker)
{
    std::shared_ptr<ThreadQueue> pQueue = std::move(rWorker.pQueue);
    // Calls made while serving carry the peer's thread, so calls back find their way.
    t_pLogicalThread = &pQueue->aId;
    while (!pQueue->aJobs.empty() && !m_bTerminated)
    {
        std::unique_ptr<Job> pJob = std::move(pQueue->aJobs.front());
        pQueue->aJobs.pop_front();
        if (m_pReader == currentThreadToken())
            watchReading(nullptr); // the job may block while this thread holds the reading
        rGuard.unlock();
        execute(*pJob);
        pJob.reset();
        rGuard.lock();
    }
    t_pLogicalThread = nullptr;
    pQueue->bWorkerActive = false;
    dropQueueIfIdle(pQueue);
    if (!m_bTerminated && !m_aWaiting.empty())
    {
        // The thread stays counted: a queue waiting here is served whatever other connections
        // of the process do.
        rWorker.pQueue = std::move(m_aWaiting.front());
        m_aWaiting.pop_front();
    }
    else
        endServing();
}

void VrpBridge::waitIdle(std::unique_lock<std::mutex>& rGuard, Worker& rWorker)
{
    if (std::find(m_aIdle.begin(), m_aIdle.end(), &rWorker) == m_aIdle.end())
        m_aIdle.push_back(&rWorker);
    if (!m_pStandby)
        m_pStandby = &rWorker;
    if (m_pStandby != &rWorker || m_bStandbyParked)
    {
        rWorker.aCond.wait(rGuard);
        return;
    }
    const sal_uInt64 nEpoch = m_nReadEpoch;
    rWorker.aCond.wait_for(rGuard, READING_WATCH);
    if (rWorker.pQueue || m_bTerminated || m_pStandby != &rWorker || m_nReadEpoch != nEpoch)
        return;
    if (m_pReader && m_bInFrame)
    {
        // The holder waits for the peer's next frame: nothing to watch until it leaves it.
        m_bStandbyParked = true;
        return;
    }
    m_pReader = currentThreadToken();
    ++m_nReadEpoch;
    m_pStandby = nullptr;
    std::erase(m_aIdle, &rWorker);
}

void VrpBridge::threadMain(Worker* pWorker)
{
    const void* pSelf = currentThreadToken();
    std::unique_lock aGuard(m_aMutex);
    if (m_pReader == pWorker)
        m_pReader = pSelf;
    while (!m_bTerminated)
    {
        if (pWorker->pQueue)
        {
            serveQueue(aGuard, *pWorker);
            continue;
        }
        if (m_pReader != pSelf)
        {
            if (retires(pWorker))
                break;
            waitIdle(aGuard, *pWorker);
            continue;
        }
        FrameOutcome aOutcome = readOneFrame(aGuard);
        if (aOutcome.bEnded)
            break;
        if (aOutcome.pServe)
        {
            // Served here, the reading kept: no hand-over for a call into this process.
            pWorker->pQueue = std::move(aOutcome.pServe);
        }
        else if (aOutcome.bReply && m_aPending.empty() && m_pReader == pSelf)
            releaseReading(pWorker); // the caller reads its next reply itself
    }
    if (pWorker->pQueue)
    {
        // Given a queue as the connection ended: it was counted, and nobody serves it now.
        pWorker->pQueue.reset();
        endServing();
    }
    std::erase(m_aIdle, pWorker);
    if (m_pStandby == pWorker)
        m_pStandby = nullptr;
    --m_nThreads;
    aGuard.unlock();
    delete pWorker;
}

void VrpBridge::terminate(const std::string& rReason, bool bLog)
{
    std::vector<std::unique_ptr<Job>> aJobs;
    std::unordered_map<rtl::OUString, Export, rtl::OUStringHash> aExports;
    bool bWaitForReader;
    {
        std::lock_guard aGuard(m_aMutex);
        if (m_bTerminated)
            return;
        m_bTerminated = true;
        m_aReason = rReason;
        for (auto& rEntry : m_aPending)
        {
            rEntry.second->bFailed = true;
            rEntry.second->bDone = true;
        }
        m_aPending.clear();
        for (auto& rEntry : m_aQueues)
        {
            for (auto& pJob : rEntry.second->aJobs)
                aJobs.push_back(std::move(pJob));
            rEntry.second->aJobs.clear();
            rEntry.second->aCond.notify_all();
        }
        m_aWaiting.clear();
        for (Worker* pWorker : m_aIdle)
            pWorker->aCond.notify_one();
        aExports.swap(m_aExports);
        m_aExportHint = ExportHint();
        bWaitForReader = t_pReaderOf != this;
    }
    if (bLog)
        log(rReason);
    // Unblocks the reader; every later read and write fails.
    m_pConnection->close(m_pConnection);
    aJobs.clear();
    for (auto& rEntry : aExports)
    {
        for (auto& r : rEntry.second.aInterfaces)
            r.second->release(r.second);
        m_pEnv->release(m_pEnv);
    }
    m_pContext->dispose(m_pContext);
    if (bWaitForReader)
    {
        std::unique_lock aGuard(m_aMutex);
        m_aReaderDone.wait(aGuard, [this] { return !m_bInFrame; });
    }
}
} // namespace vrp
