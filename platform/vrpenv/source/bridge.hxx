// One vrp connection: the state of the protocol environment of one remote context.
//
// Threads: one thread at a time holds the reading of a connection. It reads a frame whole,
// unmarshals it (so that object identifiers are resolved in the order the peer sent them) and
// routes it: replies to the waiting caller, requests and releases to the queue of the logical
// thread the peer's caller stands for. A queue is served by the local thread that waits in a
// call with that logical thread id (re-entrant calls run on the very thread that waits), else
// by a thread of the connection, at most MAX_WORKER_THREADS at once (and within a bound for the
// whole process); a few come-free threads stay idle, the rest end. A request that no thread
// serves yet runs on the bridge thread that read it, which keeps the reading; a caller waiting
// for its reply takes the free reading and reads its reply itself. Neither costs a hand-over
// between threads. While the reading stands still, free or held by a thread that runs a call
// (which may block), an idle thread of the connection watches it and takes it over after
// READING_WATCH, so a blocked call never stops the connection.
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
#include <span>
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

// Argument and result types of a call, from the member's description. Views of what
// signatureOf keeps for the process's life (member descriptions live as long), so copying one
// costs nothing.
struct Signature
{
    std::span<typelib_TypeDescription* const> aTypes;
    std::span<const bool> aIn, aOut;
    typelib_TypeDescription* pReturn = nullptr; // null: no result
};
// Made once per member and direction, as every call of it needs it on both sides.
Signature signatureOf(const typelib_TypeDescription* pMember, bool bRead);

// XTypeProvider::getTypes.
bool isGetTypes(const typelib_TypeDescription* pMember);
// The type library describes XTypeProvider, so objects' types can travel.
bool objectTypesKnown();

// The thread id outgoing calls of this thread carry.
ThreadId currentThreadId();
// Tells the threads of the process apart for the reading of a connection.
const void* currentThreadToken();

void log(const std::string& rMessage);
// Waits until no thread of any connection runs any more.
void waitForThreads();
// Ends every connection and waits (bounded) for their threads; again at the process's exit.
void endAllBridges();

// The bound of vrpenv_setFrameBudget; answers the bound before.
sal_uInt64 setFrameBudget(sal_uInt64 nBytes);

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
    // The answer to the proxy's queryInterface for a type the peer sent its object as (or a
    // base of one) while a proxy of the object lives, made here (acquired); null when the
    // peer must be asked.
    void* knownInterface(Proxy* pProxy, typelib_TypeDescriptionReference* pType);
    // The first query of an object for a type it did not come as is asked as its getTypes: one
    // round trip for the answer and for the types the object offers, which are then known
    // (knownInterface; the peer asks its object for them), and the list is kept for the next
    // getTypes. Answers a proxy made here (acquired), or null where the query must be asked:
    // types asked before, no answer (no type provider), or a type the list does not name.
    void* typesAsked(Proxy* pProxy, typelib_TypeDescriptionReference* pType);
    // Answers getTypes from what typesAsked kept, once; false when nothing is kept.
    bool typesAnswered(Proxy* pProxy, void* pReturn);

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

    // What reading one frame came to.
    struct FrameOutcome
    {
        std::shared_ptr<ThreadQueue> pServe; // a request no thread served yet
        bool bReply = false;
        bool bEnded = false; // the connection ended (terminated)
    };

    // The thread of a bridge: reads while it holds the reading, serves a queue when given one,
    // waits idle (or watches the reading) in between.
    void threadMain(Worker* pWorker);
    static void startThread(std::shared_ptr<VrpBridge> pBridge, Worker* pWorker);
    // Reads and routes one frame; the caller holds the reading and rGuard (released meanwhile).
    FrameOutcome readOneFrame(std::unique_lock<std::mutex>& rGuard);
    void readGreeting();
    // The next frame, its first bytes read; null at the end of the stream.
    std::unique_ptr<Reader> readFrame();
    std::size_t readFully(char* pDest, std::size_t nSize);
    bool readExactly(char* pDest, std::size_t nSize) override;
    // Counts nSize more bytes of the frame being read against the process's budget for
    // unfinished frames; throws when all connections together would hold more.
    void chargeFrame(std::size_t nSize);
    // Gives back what the frame just read (or refused) was charged.
    void releaseFrame();
    bool send(Writer& rWriter);

    // Each answers the queue the reading thread should have served, or null.
    std::shared_ptr<ThreadQueue> handleFrame(Reader& rReader, bool& rReply);
    std::shared_ptr<ThreadQueue> handleRequest(Reader& rReader);
    void handleReply(Reader& rReader);
    std::shared_ptr<ThreadQueue> handleRelease(Reader& rReader);
    std::shared_ptr<ThreadQueue> handleGetInstance(Reader& rReader);
    void readReplyValues(Reader& rReader, PendingCall& rCall);

    // Queues, threads and the reading; the caller holds m_aMutex.
    std::shared_ptr<ThreadQueue> queueOf(const ThreadId& rId);
    void dropQueueIfIdle(const std::shared_ptr<ThreadQueue>& rQueue);
    void startWorker(Worker* pWorker);
    // Room for one more thread serving a queue within MAX_WORKER_THREADS and the process's
    // MAX_PROCESS_WORKER_THREADS.
    bool threadAvailable() const;
    // A thread of the connection starts or ends serving a queue; counted for the process too.
    void beginServing();
    void endServing();
    // A worker come free that the connection does not keep idle (MAX_IDLE_WORKER_THREADS).
    bool retires(const Worker* pWorker) const;
    // A thread for the queue, or a place among those waiting for one.
    void assignWorker(const std::shared_ptr<ThreadQueue>& rQueue);
    // An idle or new thread for a queue whose thread is already counted (beginServing).
    void giveToWorker(const std::shared_ptr<ThreadQueue>& rQueue);
    // Runs the worker's queue (the lock released meanwhile), then takes a waiting one.
    void serveQueue(std::unique_lock<std::mutex>& rGuard, Worker& rWorker);
    // An idle worker waits; the one that watches the reading waits READING_WATCH at a time
    // and takes the reading over when it stood still that long outside a frame.
    void waitIdle(std::unique_lock<std::mutex>& rGuard, Worker& rWorker);
    // The reading is about to stand still (free, or its holder runs a call): someone must
    // watch it. pSelf: a worker about to wait idle, which can be the watcher itself.
    void watchReading(Worker* pSelf);
    // Frees the reading held by this thread for a waiting caller or the watcher.
    void releaseReading(Worker* pSelf);
    // Queues the job (the caller reads and holds no lock). Answers its queue when no thread
    // served it yet, its thread counted, for the reading thread to serve or to give to a worker.
    // With every thread of the connection busy, a request is refused and a release waits for the
    // next free thread.
    std::shared_ptr<ThreadQueue> enqueue(const ThreadId& rId, std::unique_ptr<Job> pJob);
    // Answers a request with the RuntimeException that says why it does not run.
    void refuse(const Job& rJob);

    // Sends the frame (whose request id is patched in) and waits for the reply, serving the
    // calling thread's queue meanwhile.
    void syncCall(Writer& rFrame, PendingCall& rCall);
    void execute(Job& rJob);
    void executeRequest(Job& rJob);
    void executeGetInstance(Job& rJob);
    // bObjectTypes: the request asked for the types of objects sent anew.
    void sendReply(sal_uInt32 nRequestId, const Signature& rSig, void* pReturn, void** ppArgs,
                   orv_Any* pException, bool bObjectTypes);
    void sendRelease(rtl_uString* pOId, sal_uInt32 nCount);
    // A request of the member of the peer's object as that interface, and its reply; false
    // when it failed (the exception set).
    bool remoteCall(rtl_uString* pOId, typelib_InterfaceTypeDescription* pAs,
                    const typelib_TypeDescription* pMember, void* pReturn, void** ppArgs,
                    orv_Any** ppException);
    // The interface types of getTypes' answer join those the peer serves the object as.
    void learnTypes(rtl_uString* pOId, orv_Sequence* pTypes);
    // The types the peer sent with its object answer as typesAsked's getTypes would have.
    void typesSent(const rtl::OUString& rOId, const std::shared_ptr<orv_Sequence>& pTypes);
    // After an object identifier in a reply with objects' types: the types, or null for none.
    void writeObjectTypes(Writer& rWriter, orv_Interface* pObject);
    std::shared_ptr<orv_Sequence> readObjectTypes(Reader& rReader);

    // A strong reference on the protocol environment, or false while it is being destroyed.
    bool acquireEnvironment();
    // pBase (acquired for it): a proxy made without the peer's count, which it keeps alive.
    void* newProxy(const rtl::OUString& rOId, const rtl::OUString& rKey,
                   typelib_InterfaceTypeDescription* pType, Proxy* pBase = nullptr);
    orv_Interface* findExport(rtl_uString* pOId, typelib_InterfaceTypeDescription* pType);
    // The export as a type it was not sent as but offers, asked of the object here (the
    // caller holds no lock) and kept with the export; acquired, or null.
    orv_Interface* queryExport(rtl_uString* pOId, typelib_InterfaceTypeDescription* pType);

    orv_Environment* m_pEnv;    // weakly held: the memory stays while this lives
    orv_ExtEnvironment* m_pOrv; // "orv", process lifetime
    remote_ContextRecord* m_pContext;
    remote_ConnectionRecord* m_pConnection;
    remote_ProviderRecord* m_pProvider; // may be null

    std::mutex m_aWriteMutex;
    Writer::SentHeader m_aSentHeader; // guarded by m_aWriteMutex
    std::vector<oslPiece> m_aPieces;  // a frame's parts for a gathered write, likewise
    // The header fields of the last request the peer sent, for the next that repeats them;
    // touched only by the thread that holds the reading.
    struct HeardHeader
    {
        ThreadId aThread{};
        rtl::OUString aOId;
        typelib_InterfaceTypeDescription* pAs = nullptr; // null: no request yet
    };
    HeardHeader m_aHeard;
    std::mutex m_aMutex; // everything below
    bool m_bTerminated = false;
    std::condition_variable m_aReaderDone; // m_bInFrame went false after the end
    std::string m_aReason;
    sal_uInt32 m_nNextRequest = 0;
    std::unordered_map<sal_uInt32, PendingCall*> m_aPending;
    std::unordered_map<ThreadId, std::shared_ptr<ThreadQueue>, ThreadIdHash> m_aQueues;
    static constexpr std::size_t IDLE_QUEUES_KEPT = 16;
    std::vector<Worker*> m_aIdle;
    int m_nThreads = 0; // started and not ended, idle ones included
    int m_nServing = 0; // threads of the connection serving a queue
    // The reading: the thread that holds it (a Worker until its thread runs), null when free.
    const void* m_pReader = nullptr;
    bool m_bInFrame = false;       // the holder reads or routes a frame
    sal_uInt64 m_nReadEpoch = 0;   // counts frames and changes of holder
    Worker* m_pStandby = nullptr;  // the idle worker that watches the reading
    bool m_bStandbyParked = false; // it waits untimed: the holder waits for input
    // What the frame being read is charged against the budget; only its reader touches it.
    sal_uInt64 m_nFrameCharged = 0;
    // The memory of the last frame read, for the next (only the reader touches it).
    std::vector<char> m_aSpareFrame;
    // Queues that wait for a thread to come free (every thread was busy).
    std::deque<std::shared_ptr<ThreadQueue>> m_aWaiting;
    bool m_bRefusedOnce = false;
    // Appended to the peer's identifiers to make this connection's keys of its proxies in "orv":
    // an identifier resolves only among the objects of its own connection.
    const rtl::OUString m_aKeySuffix;
    std::unordered_map<rtl::OUString, Export, rtl::OUStringHash> m_aExports;
    // The export the last request found, by the very identifier string it named (which repeated
    // requests share, see m_aHeard): found again without hashing it. Cleared when an export goes
    // (the map's entries stay where they are until erased).
    struct ExportHint
    {
        rtl::OUString aOId;
        Export* pExport = nullptr;
    };
    ExportHint m_aExportHint;
    // Per peer object with live proxies: the types it came as (the peer keeps each until it
    // lets go of the object, which the proxies' counts prevent) and those its getTypes named
    // (the peer asks its object for them), and how many proxies live.
    struct Answered
    {
        std::vector<typelib_InterfaceTypeDescription*> aTypes;   // process lifetime
        std::vector<typelib_InterfaceTypeDescription*> aOffered; // named by its getTypes
        sal_uInt32 nProxies = 0;
        bool bTypesAsked = false;
        std::shared_ptr<orv_Sequence> pTypesOnce; // getTypes' answer for the next getTypes
    };
    std::unordered_map<rtl::OUString, Answered, rtl::OUStringHash> m_aAnswered;
    // The peer answered a call named by a type its object was not sent as: it serves the types
    // its objects offer, and those their getTypes named are answered here. A peer that serves
    // only what it sent is asked every query, as before.
    bool m_bServesOffered = false;
    // The lists of objects' types read before, by their bytes (readObjectTypes), bounded.
    std::unordered_map<std::string, std::shared_ptr<orv_Sequence>> m_aTypeLists;
    static constexpr std::size_t TYPE_LISTS_KEPT = 256;
    // The version of the peer's greeting; 0 until it is read.
    std::atomic<sal_uInt16> m_nPeerVersion{0};
    bool m_bGreeted = false; // touched only by the thread that holds the reading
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
    // A proxy made for a queryInterface answered here holds the one it was asked of, whose
    // count keeps the peer's object.
    Proxy* m_pBase = nullptr;
};
} // namespace vrp
