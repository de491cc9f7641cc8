// One vrp connection: the state of the protocol environment of one remote context.
//
// Threads: one reader per connection reads every frame, unmarshals it completely (so that
// object identifiers are resolved in the order the peer sent them) and routes it: replies to
// the waiting caller, requests and releases to the queue of the logical thread the peer's
// caller stands for. A queue is served by the local thread that waits in a call with that
// logical thread id (re-entrant calls run on the very thread that waits), else by a worker;
// a connection has at most MAX_WORKER_THREADS workers. The reader never runs code of the
// objects; workers and callers do.
//
// Objects: local objects sent to the peer are exports (identifier -> interfaces, counted per
// identifier); the peer's objects are proxies registered in the binary environment "orv"
// under the peer's identifier qualified by this connection, so the same object always arrives
// as the same proxy, and an identifier the peer sends reaches only what this connection holds.
// A proxy's last release sends the count it received (see docs/REMOTE-PROTOCOL.md).
#pragma once

#include "marshal.hxx"

#include <orv/dispatcher.h>
#include <orv/environment.h>
#include <orv/remotecontext.h>
#include <rtl/ustring.hxx>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace vrp
{
struct Job;
struct PendingCall;
struct Proxy;
struct Worker;

struct ThreadIdHash
{
    std::size_t operator()(const ThreadId& r) const noexcept;
};

// The work of one logical thread, served by one local thread at a time.
struct ThreadQueue
{
    ThreadId aId{};
    std::deque<std::unique_ptr<Job>> aJobs;
    int nWaiters = 0;
    bool bWorkerActive = false;
    std::condition_variable aCond;
};

// Argument and result types of a call, from the member's description.
struct Signature
{
    std::vector<typelib_TypeDescription*> aTypes;
    std::vector<bool> aIn, aOut;
    typelib_TypeDescription* pReturn = nullptr; // null: no result
};
Signature signatureOf(const typelib_TypeDescription* pMember, bool bRead);

// The thread id outgoing calls of this thread carry.
ThreadId currentThreadId();

void log(const std::string& rMessage);
// Waits until no thread of any connection runs any more.
void waitForThreads();
// Ends every connection and waits (bounded) for their threads; again at the process's exit.
void endAllBridges();

class VrpBridge final : public ObjectMapper,
                        public FrameSource,
                        public std::enable_shared_from_this<VrpBridge>
{
public:
    VrpBridge(orv_Environment* pEnv, remote_ContextRecord* pContext);
    ~VrpBridge();
    VrpBridge(const VrpBridge&) = delete;
    VrpBridge& operator=(const VrpBridge&) = delete;

    // Greets the peer and starts the reader.
    void start();
    // Ends the connection once: waiting calls fail, exports are released, the context is
    // disposed. bLog: the reason is worth a line in the log (malformed input, failed writes).
    void terminate(const std::string& rReason, bool bLog);
    bool isTerminated();

    // The context's fetchRemoteInstance.
    void fetchInstance(void** ppRemoteI, rtl_uString* pName,
                       typelib_TypeDescriptionReference* pType, orv_Any** ppException);

    // Proxies.
    void proxyCall(Proxy* pProxy, const typelib_TypeDescription* pMember, void* pReturn,
                   void** ppArgs, orv_Any** ppException);
    void freeProxy(Proxy* pProxy);
    bool isOwnProxy(void* pInterface) const;

    // ObjectMapper
    void writeInterface(Writer& rWriter, void* pInterface,
                        typelib_InterfaceTypeDescription* pType) override;
    void* readInterface(Reader& rReader, typelib_InterfaceTypeDescription* pType) override;

    orv_Environment* environment() const { return m_pEnv; }
    orv_ExtEnvironment* binaryEnvironment() const { return m_pOrv; }

private:
    struct Export
    {
        sal_uInt32 nCount = 0;
        std::vector<std::pair<typelib_InterfaceTypeDescription*, orv_Interface*>> aInterfaces;
    };

    // The thread of a bridge: reads while it holds the reading role, serves a queue when
    // given one, waits idle in between.
    void threadMain(Worker* pWorker);
    static void startThread(std::shared_ptr<VrpBridge> pBridge, Worker* pWorker);
    // Reads and acts on frames until one needs a thread of its own, which this thread then is
    // (it answers that queue, having passed the reading on), or until the reading ends (null).
    std::shared_ptr<ThreadQueue> readUntilWork();
    void readGreeting();
    void endReading(); // the caller holds m_aMutex
    // The next frame, its first bytes read; null at the end of the stream.
    std::unique_ptr<Reader> readFrame();
    std::size_t readFully(char* pDest, std::size_t nSize);
    bool readExactly(char* pDest, std::size_t nSize) override;
    bool send(Writer& rWriter);

    // Each answers the queue the reading thread should serve itself, or null.
    std::shared_ptr<ThreadQueue> handleFrame(Reader& rReader);
    std::shared_ptr<ThreadQueue> handleRequest(Reader& rReader);
    void handleReply(Reader& rReader);
    std::shared_ptr<ThreadQueue> handleRelease(Reader& rReader);
    std::shared_ptr<ThreadQueue> handleGetInstance(Reader& rReader);
    void readReplyValues(Reader& rReader, PendingCall& rCall);

    // Queues and threads; the caller holds m_aMutex.
    std::shared_ptr<ThreadQueue> queueOf(const ThreadId& rId);
    void dropQueueIfIdle(const std::shared_ptr<ThreadQueue>& rQueue);
    // Gives the reading to an idle thread or a new one.
    void handOverReading();
    void startWorker(Worker* pWorker);
    // An idle thread, or room for another within MAX_WORKER_THREADS.
    bool threadAvailable() const;
    void assignWorker(const std::shared_ptr<ThreadQueue>& rQueue);
    // Queues the job (the caller reads and holds no lock). Answers its queue when no thread
    // served it yet: the caller serves it, the reading handed on. With every thread of the
    // connection busy, a request is refused and a release waits for the next free thread.
    std::shared_ptr<ThreadQueue> enqueue(const ThreadId& rId, std::unique_ptr<Job> pJob);
    // Answers a request with the RuntimeException that says why it does not run.
    void refuse(const Job& rJob);

    // Sends the frame (whose request id is patched in) and waits for the reply, serving the
    // calling thread's queue meanwhile.
    void syncCall(Writer& rFrame, PendingCall& rCall);
    void execute(Job& rJob);
    void executeRequest(Job& rJob);
    void executeGetInstance(Job& rJob);
    void sendReply(sal_uInt32 nRequestId, const Signature& rSig, void* pReturn, void** ppArgs,
                   orv_Any* pException);
    void sendRelease(rtl_uString* pOId, sal_uInt32 nCount);

    // A strong reference on the protocol environment, or false while it is being destroyed.
    bool acquireEnvironment();
    void* newProxy(const rtl::OUString& rOId, const rtl::OUString& rKey,
                   typelib_InterfaceTypeDescription* pType);
    orv_Interface* findExport(rtl_uString* pOId, typelib_InterfaceTypeDescription* pType);

    orv_Environment* m_pEnv;    // weakly held: the memory stays while this lives
    orv_ExtEnvironment* m_pOrv; // "orv", process lifetime
    remote_ContextRecord* m_pContext;
    remote_ConnectionRecord* m_pConnection;
    remote_ProviderRecord* m_pProvider; // may be null

    std::mutex m_aWriteMutex;
    std::mutex m_aMutex; // everything below
    bool m_bTerminated = false;
    bool m_bReaderDone = false;
    std::condition_variable m_aReaderDone;
    std::string m_aReason;
    sal_uInt32 m_nNextRequest = 0;
    std::unordered_map<sal_uInt32, PendingCall*> m_aPending;
    std::unordered_map<ThreadId, std::shared_ptr<ThreadQueue>, ThreadIdHash> m_aQueues;
    std::vector<Worker*> m_aIdle;
    int m_nThreads = 0; // started and not ended, idle ones included
    // Queues that wait for a thread to come free (every thread was busy).
    std::deque<std::shared_ptr<ThreadQueue>> m_aWaiting;
    bool m_bRefusedOnce = false;
    // Appended to the peer's identifiers to make this connection's keys of its proxies in "orv":
    // an identifier resolves only among the objects of its own connection.
    const rtl::OUString m_aKeySuffix;
    std::unordered_map<rtl::OUString, Export, rtl::OUStringHash> m_aExports;
    bool m_bReaderStarted = false;
    bool m_bGreeted = false; // touched only by the thread that reads
};

// A binary record standing for one of the peer's objects.
struct Proxy : orv_Interface
{
    std::atomic<sal_Int32> m_nRef{1};
    std::shared_ptr<VrpBridge> m_pBridge;
    rtl_uString* m_pOId = nullptr; // the peer's identifier, as the wire carries it
    rtl_uString* m_pKey = nullptr; // the one it is registered under in "orv"

    typelib_InterfaceTypeDescription* m_pType = nullptr;
    // References the peer counted for us; the last release gives them back.
    std::atomic<sal_uInt32> m_nRemoteRefs{1};
};
} // namespace vrp
