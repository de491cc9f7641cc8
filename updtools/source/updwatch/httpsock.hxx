// The update checker's HTTP download: the request, the parsed response head and the progress posted
// to a window.
#pragma once

#include <sal/types.h>

#include <netinet/in.h>
#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>

/** Message number of the download status notes posted to the receiving window. */
constexpr sal_uInt32 WM_DOWNLOAD_STATUS = 2024;

/** wParam values of WM_DOWNLOAD_STATUS. */
enum DownloadStatus : sal_uInt32
{
    DownloadStatus_CONNECTED = 1000,
    DownloadStatus_HEADER = 2000,   // lParam: announced body length
    DownloadStatus_PROGRESS = 3000, // lParam: body bytes stored so far
    DownloadStatus_COMPLETE = 4000,
    DownloadStatus_FAILED = 5000
};

/** Whatever receives the posted status notes; PostStatus must not block. */
class DownloadStatusReceiver
{
public:
    virtual void PostStatus(sal_uInt32 nWParam, sal_Int64 nLParam) = 0;

protected:
    ~DownloadStatusReceiver() = default;
};

/** What ParseHttpHeader found in the head of a response. */
struct HttpHeaderInfo
{
    std::size_t nHeaderEnd = 0;    // offset of the body; 0 while the header end is not in the block
    sal_Int64 nContentLength = -1; // -1 when not announced
    bool bUnsupportedCoding = false; // a transfer or content coding this client does not decode
};

/** True when the block starts with an HTTP/1.x status line with status 200 and holds the whole
    header; rInfo tells where the body starts and what length the header announced. */
bool ParseHttpHeader(const char* pBlock, std::size_t nLength, HttpHeaderInfo& rInfo);

/** Builds the GET request for a server path; false when the path holds control characters or
    the request would exceed its 1024-byte limit. */
bool BuildHttpRequest(const std::string& rServerPath, const std::string& rHost,
                      std::string& rRequest);

/** One-file HTTP/1.1 GET client of the update checker. */
class HTTPSock
{
public:
    static constexpr std::size_t RECEIVE_BUFFER_SIZE = 102400;
    static constexpr std::size_t MAX_HOST_LENGTH = 99;
    static constexpr std::size_t MAX_HEADER_SIZE = 16384;
    static constexpr sal_uInt32 DEFAULT_TRANSFER_DEADLINE_MS = 600000;
    static constexpr sal_Int64 DEFAULT_MAX_BODY_SIZE = sal_Int64(64) << 20;

    HTTPSock() = default;
    HTTPSock(const HTTPSock&) = delete;
    HTTPSock& operator=(const HTTPSock&) = delete;
    ~HTTPSock();

    /** Resolves the host (IPv4); false when it cannot be resolved or the name is too long. */
    bool Init(const std::string& rHost, sal_uInt16 nPort, DownloadStatusReceiver* pWindow);
    /** Fetches rServerPath into rLocalPath; blocks until the transfer has ended. The body goes to
        a temporary file beside the target, which replaces the target only when the announced
        length has arrived; a failed transfer leaves the target untouched and nothing behind.
        A transfer that outlasts its deadline, or whose announced length is over the size
        limit, fails. */
    bool Download(const std::string& rLocalPath, const std::string& rServerPath);
    /** Longest wait for the server between two blocks; 0 waits without limit. */
    void SetReceiveTimeout(sal_uInt32 nMilliseconds) { m_nReceiveTimeoutMs = nMilliseconds; }
    /** Longest time a whole download may take, from the connect to the last byte (at least 1). */
    void SetTransferDeadline(sal_uInt32 nMilliseconds)
    {
        m_nTransferDeadlineMs = nMilliseconds > 0 ? nMilliseconds : 1;
    }
    /** Largest body a download may announce; a longer one is refused before anything is stored. */
    void SetMaxBodySize(sal_Int64 nBytes) { m_nMaxBodySize = nBytes; }

    static sal_uInt32 ReceiveThread(HTTPSock* pThis);

private:
    void Post(sal_uInt32 nWParam, sal_Int64 nLParam);
    bool Receive();
    /** One recv bounded by the receive time-out and the deadline; below 1 when nothing came. */
    ssize_t ReceiveBlock(char* pBuffer, std::size_t nSize);

    std::string m_aHost;
    int m_nSocket = -1;
    DownloadStatusReceiver* m_pWindow = nullptr;
    std::string m_aLocalPath;
    std::string m_aTempPath;
    bool m_bSuccess = false;
    bool m_bInitialised = false;
    sockaddr_in m_aServerAddr{};
    sal_uInt32 m_nReceiveTimeoutMs = 60000;
    sal_uInt32 m_nTransferDeadlineMs = DEFAULT_TRANSFER_DEADLINE_MS;
    sal_Int64 m_nMaxBodySize = DEFAULT_MAX_BODY_SIZE;
    std::chrono::steady_clock::time_point m_aDeadline;

    std::mutex m_aMutex;
    std::condition_variable m_aCompleted;
    bool m_bCompleted = false;
};

/** Creates the folders above a file path (mode 0700 for new ones); false when one cannot be made.
 */
bool CreateParentFolders(const std::string& rFilePath);
