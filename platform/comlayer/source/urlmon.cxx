// URL monikers bound asynchronously: a reader thread per binding fetches the location (HTTP/1.0
// GET or a local file) into a buffer; the callbacks run on the thread that pumps the bindings.
#include <comlayer/atl.hxx>
#include <comlayer/urlmon.hxx>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <netdb.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

// Binds a URL in stages, each handing over to the next. BindToStorage takes the callback from the
// bind context, registers a Binding and starts a reader thread, which fills the Transfer that it
// shares with the Binding. When the reader is done it queues that Transfer in the Pump, and
// PumpBindings finds the matching Binding and lets it report data and end to the callback. Each
// Transfer has its own mutex, while the list of running bindings has none and so belongs to the
// pumping thread. Unless PumpBindings is called, a callback hears nothing of the data.
const IID IID_IStream = comlayer::guidFromString("0000000C-0000-0000-C000-000000000046");
const IID IID_IBinding = comlayer::guidFromString("79EAC9C0-BAF9-11CE-8C82-00AA004BA90B");
const IID IID_IBindStatusCallback =
    comlayer::guidFromString("79EAC9C1-BAF9-11CE-8C82-00AA004BA90B");
const IID IID_IBindCtx = comlayer::guidFromString("0000000E-0000-0000-C000-000000000046");
const IID IID_IMoniker = comlayer::guidFromString("0000000F-0000-0000-C000-000000000046");
const IID IID_IBindHost = comlayer::guidFromString("FC4801A1-2BA9-11CF-A229-00AA003D7352");
// Objects in one file are initialised from top to bottom, so this copy must stay below
// IID_IBindHost; above it, it would copy zeros.
const GUID SID_IBindHost = IID_IBindHost;

namespace
{
// A server that stops sending must not hold the reader for ever; a body this long is refused.
constexpr int STALL_SECONDS = 120;
// 1073741824 bytes. receive() still takes a body of exactly this size and refuses the chunk that
// would pass it, which also keeps the byte counts within 32 bits.
constexpr std::size_t MOST_BYTES = std::size_t(1) << 30;
constexpr std::size_t CHUNK = 16384;

// What the reader thread and the user-interface thread share of one binding.
struct Transfer
{
    // Guards every field below. It is not recursive and BufferStream::Read takes it, so it must
    // not be held while a callback runs.
    std::mutex aMutex;
    // Grows at the end and is never trimmed, so the read offset a BufferStream keeps stays valid
    // while more bytes arrive.
    std::string aBytes;
    std::uint64_t nExpected = 0; // the declared length, 0 when unknown
    bool bEnded = false;
    // Keeps the first failure; it is final once bEnded is set.
    HRESULT hrResult = S_OK;
    bool bAborted = false;
    // The connection while the reader has one open, otherwise -1. The reader owns and closes it;
    // Abort may only shut it down.
    int nSocket = -1;
};

// The pump: transfers with news, and the number of reader threads still running.
struct Pump
{
    std::mutex aMutex;
    std::condition_variable aNews;
    // A transfer enters once, when its reader ends, so its whole body is reported in one delivery.
    std::deque<std::shared_ptr<Transfer>> aDue;
    // Counts the readers of aborted bindings too, until their threads have wound up.
    int nRunning = 0;
};

Pump& pump()
{
    static Pump* p = new Pump; // reader threads may outlive static destruction
    return *p;
}

// Appends bytes; false once the binding was aborted or the body grew too long.
bool receive(Transfer& r, const char* p, std::size_t n)
{
    // Checking the flag and appending under one lock means that no byte is added after Abort has
    // set the flag.
    std::lock_guard aGuard(r.aMutex);
    if (r.bAborted)
        return false;
    if (r.aBytes.size() + n > MOST_BYTES)
    {
        // Set directly rather than through fail(), which would lock the mutex a second time and
        // hang.
        r.hrResult = INET_E_DOWNLOAD_FAILURE;
        return false;
    }
    r.aBytes.append(p, n);
    return true;
}

// The first failure wins, so a general error reported later does not hide the more exact one found
// before it.
void fail(Transfer& r, HRESULT hr)
{
    std::lock_guard aGuard(r.aMutex);
    if (r.hrResult == S_OK)
        r.hrResult = hr;
}

struct HttpTarget
{
    std::string aHost;
    std::string aHostField;
    std::string aPort = "80";
    std::string aPath = "/";
};

bool parseHttp(const std::string& rUrl, HttpTarget& rTarget)
{
    auto bad = [](unsigned char c) { return c <= ' ' || c == 0x7f; };
    if (std::any_of(rUrl.begin(), rUrl.end(), bad))
        return false; // would end the request line early or add header lines
    std::string aRest = rUrl.substr(7);
    const std::size_t nSlash = aRest.find_first_of("/?#");
    std::string aAuthority = aRest.substr(0, nSlash);
    if (nSlash != std::string::npos)
        rTarget.aPath = aRest[nSlash] == '/' ? aRest.substr(nSlash) : "/" + aRest.substr(nSlash);
    if (std::size_t nFragment = rTarget.aPath.find('#'); nFragment != std::string::npos)
        rTarget.aPath.erase(nFragment);
    // The Host header repeats the authority as written, with brackets and port, while aHost is the
    // bare name for the resolver.
    rTarget.aHostField = aAuthority;
    std::size_t nPortAt = std::string::npos;
    // An IPv6 address has colons of its own, so the port is looked for only after the closing
    // bracket: "[::1]:81" gives "::1" and "81".
    if (!aAuthority.empty() && aAuthority[0] == '[')
    {
        const std::size_t nClose = aAuthority.find(']');
        if (nClose == std::string::npos)
            return false;
        rTarget.aHost = aAuthority.substr(1, nClose - 1);
        if (nClose + 1 < aAuthority.size())
        {
            if (aAuthority[nClose + 1] != ':')
                return false;
            nPortAt = nClose + 1;
        }
    }
    else
    {
        nPortAt = aAuthority.find(':');
        rTarget.aHost = aAuthority.substr(0, nPortAt);
    }
    // A colon with nothing after it leaves an empty port, which the test below refuses; the
    // default "80" stays only when there is no colon.
    if (nPortAt != std::string::npos)
        rTarget.aPort = aAuthority.substr(nPortAt + 1);
    // The order matters: at most five characters, all digits, are let through to stoul, so it can
    // neither throw nor overflow. "99999" gets that far and then fails the range test.
    return !rTarget.aHost.empty() && !rTarget.aPort.empty() && rTarget.aPort.size() <= 5 &&
           rTarget.aPort.find_first_not_of("0123456789") == std::string::npos &&
           std::stoul(rTarget.aPort) <= 65535;
}

// Returns a connected socket that the caller must close, or -1 with the reason in rError. A name
// that does not resolve and a host that does not answer give different errors.
int connectTo(const HttpTarget& rTarget, HRESULT& rError)
{
    addrinfo aHints{};
    aHints.ai_socktype = SOCK_STREAM;
    addrinfo* pAddress = nullptr;
    if (getaddrinfo(rTarget.aHost.c_str(), rTarget.aPort.c_str(), &aHints, &pAddress) != 0 ||
        !pAddress)
    {
        rError = INET_E_RESOURCE_NOT_FOUND;
        return -1;
    }
    int nSocket = -1;
    // Tries the addresses in the resolver's order until one connects, so a host with an
    // unreachable IPv6 address can still be reached over IPv4.
    for (const addrinfo* p = pAddress; p && nSocket < 0; p = p->ai_next)
    {
        nSocket = socket(p->ai_family, p->ai_socktype, p->ai_protocol);
        if (nSocket >= 0 && connect(nSocket, p->ai_addr, p->ai_addrlen) != 0)
        {
            close(nSocket);
            nSocket = -1;
        }
    }
    freeaddrinfo(pAddress);
    rError = nSocket < 0 ? INET_E_CANNOT_CONNECT : S_OK;
    return nSocket;
}

// The head of an answer: false when it is no HTTP answer; the status and declared length.
bool parseHead(const std::string& rHead, int& rStatus, std::uint64_t& rLength)
{
    // "HTTP/1.1 200" is 12 characters long with the status at offset 9, so this length check makes
    // the read below valid.
    if (rHead.rfind("HTTP/1.", 0) != 0 || rHead.size() < 12)
        return false;
    rStatus = std::atoi(rHead.c_str() + 9);
    std::string aLower = rHead;
    std::transform(aLower.begin(), aLower.end(), aLower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    // Searching with the line break in front keeps a name that merely ends in "content-length"
    // from matching. The search text is 17 characters long, hence the offset to the value. Without
    // the header rLength keeps the caller's 0, meaning unknown.
    if (std::size_t n = aLower.find("\r\ncontent-length:"); n != std::string::npos)
        rLength = std::strtoull(aLower.c_str() + n + 17, nullptr, 10);
    return true;
}

HRESULT statusError(int nStatus)
{
    return nStatus == 404 || nStatus == 410 ? INET_E_OBJECT_NOT_FOUND : INET_E_DOWNLOAD_FAILURE;
}

// Collects bytes until the blank line that ends the head, then passes everything on to receive().
// The connection's end marks the end of the body, so a body of unknown length is complete when the
// server closes.
void readHttpBody(Transfer& r, int nSocket)
{
    std::string aHead;
    char aBuffer[CHUNK];
    bool bInBody = false;
    std::uint64_t nBody = 0;
    ssize_t n = 0;
    while ((n = recv(nSocket, aBuffer, sizeof aBuffer, 0)) > 0)
    {
        std::size_t nFrom = 0;
        if (!bInBody)
        {
            aHead.append(aBuffer, static_cast<std::size_t>(n));
            const std::size_t nEnd = aHead.find("\r\n\r\n");
            if (nEnd == std::string::npos)
            {
                // Bounds the memory a server can use up by sending a head that never ends.
                if (aHead.size() > 65536)
                    return fail(r, INET_E_DOWNLOAD_FAILURE);
                continue;
            }
            int nStatus = 0;
            std::uint64_t nLength = 0;
            if (!parseHead(aHead.substr(0, nEnd), nStatus, nLength))
                return fail(r, INET_E_DOWNLOAD_FAILURE);
            // Only 2xx counts as success. A redirect is not followed and ends as a download
            // failure, and the body of an error page is not handed on.
            if (nStatus < 200 || nStatus > 299)
                return fail(r, statusError(nStatus));
            {
                std::lock_guard aGuard(r.aMutex);
                r.nExpected = nLength;
            }
            bInBody = true;
            // Finds where the body starts in this chunk. With 100 bytes held before, a chunk of 50
            // and nEnd at 116, the body has 150 - 116 - 4 = 30 bytes here, so it starts at 20. The
            // blank line was not complete before this chunk, so the result cannot go below zero.
            nFrom = static_cast<std::size_t>(n) - (aHead.size() - nEnd - 4);
        }
        const std::size_t nCount = static_cast<std::size_t>(n) - nFrom;
        // On false the reason is already recorded, either as hrResult or as bAborted, so nothing
        // is added here.
        if (nCount && !receive(r, aBuffer + nFrom, nCount))
            return;
        nBody += nCount;
    }
    std::uint64_t nExpected = 0;
    {
        std::lock_guard aGuard(r.aMutex);
        nExpected = r.nExpected;
    }
    // An answer cut short: no head, an error, or less than the declared length.
    if (!bInBody || n < 0 || (nExpected && nBody < nExpected))
        fail(r, INET_E_DOWNLOAD_FAILURE);
}

void fetchHttp(const std::shared_ptr<Transfer>& pTransfer, const std::string& rUrl)
{
    Transfer& r = *pTransfer;
    HttpTarget aTarget;
    if (!parseHttp(rUrl, aTarget))
        return fail(r, INET_E_INVALID_URL);
    HRESULT hr = S_OK;
    const int nSocket = connectTo(aTarget, hr);
    if (nSocket < 0)
        return fail(r, hr);
    {
        // Publishes the socket and looks at the flag under one lock. An Abort that came during
        // lookup or connecting found no socket to shut down, so that is made up for here; a later
        // one finds nSocket set.
        std::lock_guard aGuard(r.aMutex);
        r.nSocket = nSocket;
        if (r.bAborted)
            shutdown(nSocket, SHUT_RDWR);
    }
    // With these limits a silent server makes recv or send return -1, which ends the transfer as a
    // failure. The limit is per call, so a slow but steady download may take longer in total.
    const timeval aStall{STALL_SECONDS, 0};
    setsockopt(nSocket, SOL_SOCKET, SO_RCVTIMEO, &aStall, sizeof aStall);
    setsockopt(nSocket, SOL_SOCKET, SO_SNDTIMEO, &aStall, sizeof aStall);
    // Asks with HTTP/1.0 because a server must not answer that with chunked coding, which
    // readHttpBody does not decode.
    const std::string aRequest = "GET " + aTarget.aPath +
                                 " HTTP/1.0\r\nHost: " + aTarget.aHostField +
                                 "\r\nConnection: close\r\n\r\n";
    bool bSent = true;
    // send may take only part of the request, so the loop goes on from nDone. MSG_NOSIGNAL turns a
    // closed connection into an error return instead of a SIGPIPE that would end the process.
    for (std::size_t nDone = 0; bSent && nDone < aRequest.size();)
    {
        const ssize_t n =
            send(nSocket, aRequest.data() + nDone, aRequest.size() - nDone, MSG_NOSIGNAL);
        bSent = n > 0;
        nDone += bSent ? static_cast<std::size_t>(n) : 0;
    }
    if (bSent)
        readHttpBody(r, nSocket);
    else
        fail(r, INET_E_DOWNLOAD_FAILURE);
    // Clearing and closing happen under the lock. Otherwise Abort could shut down a descriptor
    // number that the system had meanwhile given to something else.
    std::lock_guard aGuard(r.aMutex);
    r.nSocket = -1;
    close(nSocket);
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

void fetchFile(const std::shared_ptr<Transfer>& pTransfer, const std::string& rUrl)
{
    Transfer& r = *pTransfer;
    std::string aEncoded = rUrl.substr(7);
    // Removes the nine letters of "localhost" but keeps the slash: "localhost/tmp/a" becomes
    // "/tmp/a". Another host name leaves a path without a leading slash, which is refused below.
    if (aEncoded.rfind("localhost/", 0) == 0)
        aEncoded.erase(0, 9);
    std::string aPath;
    for (std::size_t i = 0; i < aEncoded.size(); ++i)
    {
        // Decodes "%20" to 2 * 16 + 0 = 32, a space. A percent sign without two hex digits after
        // it is kept as it stands.
        if (aEncoded[i] == '%' && i + 2 < aEncoded.size() && hexValue(aEncoded[i + 1]) >= 0 &&
            hexValue(aEncoded[i + 2]) >= 0)
        {
            aPath += static_cast<char>(hexValue(aEncoded[i + 1]) * 16 + hexValue(aEncoded[i + 2]));
            i += 2;
        }
        else
            aPath += aEncoded[i];
    }
    // Only regular files are read; a directory, or a pipe or device that might block the reader,
    // is reported as not found.
    struct stat aStat;
    if (aPath.empty() || aPath[0] != '/' || ::stat(aPath.c_str(), &aStat) != 0 ||
        !S_ISREG(aStat.st_mode))
        return fail(r, INET_E_RESOURCE_NOT_FOUND);
    {
        std::lock_guard aGuard(r.aMutex);
        r.nExpected = static_cast<std::uint64_t>(aStat.st_size);
    }
    std::ifstream aFile(aPath, std::ios::binary);
    char aBuffer[CHUNK];
    // The last read usually falls short and sets the fail state, yet gcount still tells how many
    // bytes came, so the tail is delivered before the loop ends.
    while (aFile.read(aBuffer, sizeof aBuffer) || aFile.gcount() > 0)
        if (!receive(r, aBuffer, static_cast<std::size_t>(aFile.gcount())))
            return;
    if (aFile.bad())
        fail(r, INET_E_DOWNLOAD_FAILURE);
}

// Only the characters of r are lowered, so pPrefix must be given in lower case.
bool startsWithNoCase(const std::string& r, const char* pPrefix)
{
    const std::size_t n = std::strlen(pPrefix);
    return r.size() >= n && std::equal(pPrefix, pPrefix + n, r.begin(),
                                       [](char a, char b) { return a == std::tolower(b); });
}

// Takes both arguments by value: the thread is detached and may outlive the moniker and the
// binding.
void readerThread(std::shared_ptr<Transfer> pTransfer, std::string aUrl)
{
    if (startsWithNoCase(aUrl, "http://"))
        fetchHttp(pTransfer, aUrl);
    else
        fetchFile(pTransfer, aUrl);
    {
        // bEnded must be set before the transfer is queued, because deliver() runs once per queued
        // transfer and would otherwise miss the end.
        std::lock_guard aGuard(pTransfer->aMutex);
        pTransfer->bEnded = true;
    }
    Pump& r = pump();
    // Queuing and counting down under one lock keeps PumpBindings from seeing no reader and no
    // news while a result is still on its way.
    std::lock_guard aGuard(r.aMutex);
    r.aDue.push_back(pTransfer);
    --r.nRunning;
    r.aNews.notify_all();
}

// The stream the callback reads the received bytes from.
class BufferStream : public IStream, public comlayer::RefCountedObject
{
public:
    // Shares ownership of the transfer, so a callback that keeps the stream can read on after the
    // binding is gone.
    explicit BufferStream(std::shared_ptr<Transfer> pTransfer)
        : RefCountedObject(nullptr), m_pTransfer(std::move(pTransfer))
    {
    }
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        if (!ppv)
            return E_POINTER;
        if (riid == IID_IUnknown || riid == IID_IStream)
            return comlayer::handOut(static_cast<IStream*>(this), ppv);
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return InternalAddRef(); }
    ULONG Release() override { return InternalRelease(); }
    // Copies what is there and does not wait for more. Asking for 100 bytes when 40 are left gives
    // 40 and S_FALSE; the next call gives 0 and S_FALSE.
    HRESULT Read(void* pv, ULONG cb, ULONG* pcbRead) override
    {
        std::lock_guard aGuard(m_pTransfer->aMutex);
        const std::size_t nThere = m_pTransfer->aBytes.size() - m_nRead;
        const std::size_t n = std::min<std::size_t>(cb, nThere);
        std::memcpy(pv, m_pTransfer->aBytes.data() + m_nRead, n);
        m_nRead += n;
        if (pcbRead)
            *pcbRead = static_cast<ULONG>(n);
        return n == cb ? S_OK : S_FALSE;
    }

private:
    std::shared_ptr<Transfer> m_pTransfer;
    std::size_t m_nRead = 0;
};

class Binding;
// The bindings whose callback has not yet heard the end; touched on the pumping thread only.
std::vector<CComPtr<Binding>>& runningBindings();
void forget(Binding* p);

class Binding : public IBinding, public comlayer::RefCountedObject
{
public:
    Binding(std::shared_ptr<Transfer> pTransfer, IBindStatusCallback* pCallback)
        : RefCountedObject(nullptr), m_pTransfer(std::move(pTransfer)), m_xCallback(pCallback),
          m_xStream(new BufferStream(m_pTransfer))
    {
    }
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        if (!ppv)
            return E_POINTER;
        if (riid == IID_IUnknown || riid == IID_IBinding)
            return comlayer::handOut(static_cast<IBinding*>(this), ppv);
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return InternalAddRef(); }
    ULONG Release() override { return InternalRelease(); }

    // Stops the reader and tells the callback E_ABORT before returning. Once the binding has
    // stopped, for whatever reason, it answers S_FALSE. It must be called on the pumping thread,
    // since m_bStopped and the list have no lock.
    HRESULT Abort() override
    {
        if (m_bStopped)
            return S_FALSE;
        {
            std::lock_guard aGuard(m_pTransfer->aMutex);
            m_pTransfer->bAborted = true;
            // Wakes a reader blocked in recv or send, which would otherwise wait for the time
            // limit. The descriptor stays open until the reader closes it.
            if (m_pTransfer->nSocket >= 0)
                shutdown(m_pTransfer->nSocket, SHUT_RDWR);
        }
        stop(E_ABORT);
        return S_OK;
    }

    const std::shared_ptr<Transfer>& transfer() const { return m_pTransfer; }

    // Tells the callback what arrived since the last call, and the end once it came.
    void deliver()
    {
        CComPtr<Binding> xHold(this); // the callback may abort and release us
        std::size_t nHave = 0;
        std::uint64_t nExpected = 0;
        bool bEnded = false;
        HRESULT hr = S_OK;
        {
            // Takes a snapshot and lets go of the lock, since the callback will call Read, which
            // needs it.
            std::lock_guard aGuard(m_pTransfer->aMutex);
            nHave = m_pTransfer->aBytes.size();
            nExpected = m_pTransfer->nExpected;
            bEnded = m_pTransfer->bEnded;
            hr = m_pTransfer->hrResult;
        }
        if (m_bStopped)
            return;
        const bool bLast = bEnded && hr == S_OK;
        // The second condition makes an empty but successful body produce one data notification,
        // flagged both first and last. After a failure the bytes received are still reported, but
        // without the last flag.
        if (nHave > m_nReported || (bLast && !m_bToldLast))
            tellData(nHave, nExpected, bLast);
        if (bEnded && !m_bStopped)
            stop(hr);
    }

private:
    void tellData(std::size_t nHave, std::uint64_t nExpected, bool bLast)
    {
        // A server may declare more than 32 bits can hold, so the figure is capped instead of
        // wrapping round to a small one.
        const ULONG nMax = static_cast<ULONG>(std::min<std::uint64_t>(nExpected, ULONG(-1)));
        const ULONG nNow = static_cast<ULONG>(std::min<std::size_t>(nHave, ULONG(-1)));
        DWORD nFlags = m_nReported == 0 && !m_bToldFirst ? BSCF_FIRSTDATANOTIFICATION
                                                         : BSCF_INTERMEDIATEDATANOTIFICATION;
        if (bLast)
            nFlags |= BSCF_LASTDATANOTIFICATION;
        m_xCallback->OnProgress(
            nNow, nMax, m_bToldFirst ? BINDSTATUS_DOWNLOADINGDATA : BINDSTATUS_BEGINDOWNLOADDATA,
            nullptr);
        // The state is updated before the stop check and before OnDataAvailable, so it is already
        // right if the callback calls back in.
        m_bToldFirst = true;
        m_bToldLast = bLast;
        m_nReported = nHave;
        // OnProgress may have called Abort, which empties m_xCallback; going on would call through
        // null.
        if (m_bStopped)
            return;
        FORMATETC aFormat{0, nullptr, 1, -1, TYMED_ISTREAM};
        STGMEDIUM aMedium{TYMED_ISTREAM, m_xStream, nullptr};
        m_xCallback->OnDataAvailable(nFlags, nNow, &aFormat, &aMedium);
    }

    // Runs once per binding, as both callers test m_bStopped first. Setting that flag before
    // anything else makes an Abort from inside OnStopBinding return S_FALSE instead of ending the
    // binding twice.
    void stop(HRESULT hr)
    {
        m_bStopped = true;
        // forget() drops the list's reference, which may be the last one, so this one keeps the
        // object alive to the end of the method.
        CComPtr<Binding> xHold(this);
        forget(this);
        // The binding gives up its callback here, which breaks the circle when the callback in
        // turn holds the binding; the local reference serves the last calls.
        CComPtr<IBindStatusCallback> xCallback = m_xCallback;
        m_xCallback.Release();
        if (hr == S_OK)
            xCallback->OnProgress(static_cast<ULONG>(m_nReported), static_cast<ULONG>(m_nReported),
                                  BINDSTATUS_ENDDOWNLOADDATA, nullptr);
        xCallback->OnStopBinding(hr, nullptr);
    }

    std::shared_ptr<Transfer> m_pTransfer;
    CComPtr<IBindStatusCallback> m_xCallback;
    CComPtr<IStream> m_xStream;
    std::size_t m_nReported = 0;
    bool m_bToldFirst = false;
    bool m_bToldLast = false;
    bool m_bStopped = false;
};

std::vector<CComPtr<Binding>>& runningBindings()
{
    static std::vector<CComPtr<Binding>> a;
    return a;
}

// Erasing may release the last reference to the binding, so a caller that goes on using it must
// hold one of its own.
void forget(Binding* p)
{
    auto& a = runningBindings();
    a.erase(std::remove_if(a.begin(), a.end(), [p](const CComPtr<Binding>& x) { return x == p; }),
            a.end());
}

class BindCtx : public IBindCtx, public comlayer::RefCountedObject
{
public:
    explicit BindCtx(IBindStatusCallback* p) : RefCountedObject(nullptr), m_xCallback(p) {}
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        if (!ppv)
            return E_POINTER;
        if (riid == IID_IUnknown || riid == IID_IBindCtx)
            return comlayer::handOut(static_cast<IBindCtx*>(this), ppv);
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return InternalAddRef(); }
    ULONG Release() override { return InternalRelease(); }
    IBindStatusCallback* Callback() override { return m_xCallback; }

private:
    CComPtr<IBindStatusCallback> m_xCallback;
};

class UrlMoniker : public IMoniker, public comlayer::RefCountedObject
{
public:
    explicit UrlMoniker(std::string aUrl) : RefCountedObject(nullptr), m_aUrl(std::move(aUrl)) {}
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        if (!ppv)
            return E_POINTER;
        if (riid == IID_IUnknown || riid == IID_IMoniker)
            return comlayer::handOut(static_cast<IMoniker*>(this), ppv);
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return InternalAddRef(); }
    ULONG Release() override { return InternalRelease(); }

    // Starts the binding and returns at once with MK_S_ASYNCHRONOUS and a null *ppvObj; the stream
    // comes later through OnDataAvailable.
    HRESULT BindToStorage(IBindCtx* pbc, IMoniker*, REFIID riid, void** ppvObj) override
    {
        if (!ppvObj)
            return E_POINTER;
        *ppvObj = nullptr;
        if (riid != IID_IStream)
            return E_NOINTERFACE;
        IBindStatusCallback* pCallback = pbc ? pbc->Callback() : nullptr;
        if (!pCallback)
            return E_INVALIDARG; // only asynchronous binding is offered
        if (!startsWithNoCase(m_aUrl, "http://") && !startsWithNoCase(m_aUrl, "file://"))
            return INET_E_UNKNOWN_PROTOCOL;
        DWORD nBindFlags = 0;
        BINDINFO aInfo{sizeof(BINDINFO)};
        pCallback->GetBindInfo(&nBindFlags, &aInfo);
        auto pTransfer = std::make_shared<Transfer>();
        CComPtr<Binding> xBinding(new Binding(pTransfer, pCallback));
        // Registered before OnStartBinding, so that an Abort from inside that call finds the
        // binding in the list and removes it.
        runningBindings().push_back(xBinding);
        HRESULT hr = pCallback->OnStartBinding(0, xBinding);
        // A callback that refuses here gets no OnStopBinding; it learns the outcome from the value
        // returned.
        if (FAILED(hr))
        {
            forget(xBinding);
            return hr;
        }
        {
            // Counted before the thread exists. Counted later, a fast reader could bring the
            // number below zero, or a waiting PumpBindings could return too early.
            std::lock_guard aGuard(pump().aMutex);
            ++pump().nRunning;
        }
        std::thread(readerThread, pTransfer, m_aUrl).detach();
        return MK_S_ASYNCHRONOUS;
    }

private:
    std::string m_aUrl;
};
} // namespace

// The scheme is not looked at here, so a moniker for an unsupported one is created and fails in
// BindToStorage.
HRESULT CreateURLMoniker(IMoniker*, LPCOLESTR szURL, IMoniker** ppmk)
{
    if (!ppmk)
        return E_POINTER;
    *ppmk = nullptr;
    if (!szURL || !*szURL)
        return INET_E_INVALID_URL;
    return comlayer::handOut(static_cast<IMoniker*>(new UrlMoniker(comlayer::toUtf8(szURL))),
                             reinterpret_cast<void**>(ppmk));
}

HRESULT CreateAsyncBindCtx(DWORD, IBindStatusCallback* pBSCb, void*, IBindCtx** ppBC)
{
    if (!ppBC)
        return E_POINTER;
    *ppBC = nullptr;
    if (!pBSCb)
        return E_INVALIDARG;
    return comlayer::handOut(static_cast<IBindCtx*>(new BindCtx(pBSCb)),
                             reinterpret_cast<void**>(ppBC));
}

namespace comlayer
{
// Delivers what has ended and returns true while anything is outstanding. With bWait it sleeps
// until a reader ends, or returns directly when none is running.
bool PumpBindings(bool bWait)
{
    Pump& r = pump();
    std::deque<std::shared_ptr<Transfer>> aDue;
    {
        std::unique_lock aLock(r.aMutex);
        if (bWait)
            r.aNews.wait(aLock, [&r] { return !r.aDue.empty() || r.nRunning == 0; });
        // Takes the whole queue and then releases the lock, because a callback may start another
        // binding, and BindToStorage locks the same mutex.
        aDue.swap(r.aDue);
    }
    for (const std::shared_ptr<Transfer>& pTransfer : aDue)
    {
        // Works on a copy, since deliver() removes ended bindings from the list and callbacks may
        // add new ones. An aborted binding is no longer listed, so its transfer is dropped
        // silently.
        std::vector<CComPtr<Binding>> aNow = runningBindings();
        for (const CComPtr<Binding>& x : aNow)
            if (x->transfer() == pTransfer)
                x->deliver();
    }
    std::lock_guard aGuard(r.aMutex);
    return !r.aDue.empty() || r.nRunning > 0 || !runningBindings().empty();
}
} // namespace comlayer
