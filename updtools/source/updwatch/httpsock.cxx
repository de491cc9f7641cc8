// One HTTP GET over a TCP socket, its body stored only when all of the announced length arrived
// within the deadline.
#include "httpsock.hxx"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
constexpr std::size_t MAX_REQUEST_SIZE = 1024;

bool equalsIgnoreCase(const std::string& rA, const char* pB)
{
    std::size_t nLen = std::strlen(pB);
    if (rA.size() != nLen)
        return false;
    for (std::size_t i = 0; i < nLen; ++i)
        if (std::tolower(static_cast<unsigned char>(rA[i])) !=
            std::tolower(static_cast<unsigned char>(pB[i])))
            return false;
    return true;
}

std::string trimmed(const std::string& rText)
{
    std::size_t nStart = rText.find_first_not_of(" \t");
    if (nStart == std::string::npos)
        return std::string();
    std::size_t nEnd = rText.find_last_not_of(" \t");
    return rText.substr(nStart, nEnd - nStart + 1);
}

bool writeAll(int nFd, const char* p, std::size_t n)
{
    while (n > 0)
    {
        ssize_t nDone = ::write(nFd, p, n);
        if (nDone < 0 && errno == EINTR)
            continue;
        if (nDone <= 0)
            return false;
        p += nDone;
        n -= std::size_t(nDone);
    }
    return true;
}
} // namespace

bool ParseHttpHeader(const char* pBlock, std::size_t nLength, HttpHeaderInfo& rInfo)
{
    rInfo = HttpHeaderInfo();
    const std::string aBlock(pBlock, nLength);
    std::size_t nEnd = aBlock.find("\r\n\r\n");
    if (nEnd == std::string::npos)
        return false;
    rInfo.nHeaderEnd = nEnd + 4;

    // Only the status line decides: a "200 OK" in another header or a reason text is no success.
    std::size_t nLineEnd = aBlock.find("\r\n");
    const std::string aStatus = aBlock.substr(0, nLineEnd);
    bool bOk = aStatus.size() >= 12 && aStatus.compare(0, 7, "HTTP/1.") == 0 &&
               std::isdigit(static_cast<unsigned char>(aStatus[7])) && aStatus[8] == ' ' &&
               aStatus.compare(9, 3, "200") == 0 && (aStatus.size() == 12 || aStatus[12] == ' ');

    std::size_t nPos = nLineEnd + 2;
    while (nPos < nEnd)
    {
        std::size_t nNext = aBlock.find("\r\n", nPos);
        const std::string aLine = aBlock.substr(nPos, nNext - nPos);
        nPos = nNext + 2;
        std::size_t nColon = aLine.find(':');
        if (nColon == std::string::npos)
            continue;
        const std::string aName = aLine.substr(0, nColon);
        const std::string aValue = trimmed(aLine.substr(nColon + 1));
        if (equalsIgnoreCase(aName, "Content-Length"))
        {
            if (aValue.empty() || aValue.size() > 18 ||
                aValue.find_first_not_of("0123456789") != std::string::npos)
            {
                rInfo.bUnsupportedCoding = true;
                continue;
            }
            sal_Int64 nValue = std::strtoll(aValue.c_str(), nullptr, 10);
            if (rInfo.nContentLength >= 0 && rInfo.nContentLength != nValue)
                rInfo.bUnsupportedCoding = true; // conflicting lengths: no length to trust
            rInfo.nContentLength = nValue;
        }
        else if (equalsIgnoreCase(aName, "Transfer-Encoding"))
        {
            if (!equalsIgnoreCase(aValue, "identity"))
                rInfo.bUnsupportedCoding = true;
        }
        else if (equalsIgnoreCase(aName, "Content-Encoding"))
        {
            if (!aValue.empty() && !equalsIgnoreCase(aValue, "identity"))
                rInfo.bUnsupportedCoding = true;
        }
    }
    return bOk;
}

bool BuildHttpRequest(const std::string& rServerPath, const std::string& rHost,
                      std::string& rRequest)
{
    std::string aPath;
    for (char c : rServerPath)
    {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return false; // a line break would smuggle headers into the request
        if (c == ' ')
            aPath += "%20";
        else
            aPath += c;
    }
    for (char c : rHost)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f)
            return false;
    // The body is stored as it arrives, so only the identity coding is asked for.
    rRequest = "GET /" + aPath +
               " HTTP/1.1\r\nAccept: */*\r\nAccept-Language: zh-cn\r\n"
               "Accept-Encoding: identity\r\n"
               "User-Agent: Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; .NET CLR "
               "1.1.4322)\r\nHost: " +
               rHost + "\r\nConnection: Keep-Alive\r\n\r\n";
    return rRequest.size() < MAX_REQUEST_SIZE;
}

bool CreateParentFolders(const std::string& rFilePath)
{
    std::size_t nSlash = rFilePath.rfind('/');
    if (nSlash == std::string::npos || nSlash == 0)
        return true;
    const std::string aFolder = rFilePath.substr(0, nSlash);
    struct stat aStat;
    if (::stat(aFolder.c_str(), &aStat) == 0)
        return S_ISDIR(aStat.st_mode);
    if (!CreateParentFolders(aFolder))
        return false;
    return ::mkdir(aFolder.c_str(), 0700) == 0 || errno == EEXIST;
}

HTTPSock::~HTTPSock()
{
    if (m_nSocket >= 0)
        ::close(m_nSocket);
}

bool HTTPSock::Init(const std::string& rHost, sal_uInt16 nPort, DownloadStatusReceiver* pWindow)
{
    if (rHost.empty() || rHost.size() > MAX_HOST_LENGTH)
        return false;
    addrinfo aHints{};
    aHints.ai_family = AF_INET;
    aHints.ai_socktype = SOCK_STREAM;
    addrinfo* pResult = nullptr;
    if (::getaddrinfo(rHost.c_str(), nullptr, &aHints, &pResult) != 0 || !pResult)
        return false;
    std::memcpy(&m_aServerAddr, pResult->ai_addr, sizeof m_aServerAddr);
    ::freeaddrinfo(pResult);
    m_aServerAddr.sin_family = AF_INET;
    m_aServerAddr.sin_port = htons(nPort);
    m_aHost = rHost;
    m_pWindow = pWindow;
    m_bInitialised = true;
    return true;
}

void HTTPSock::Post(sal_uInt32 nWParam, sal_Int64 nLParam)
{
    if (m_pWindow)
        m_pWindow->PostStatus(nWParam, nLParam);
}

bool HTTPSock::Download(const std::string& rLocalPath, const std::string& rServerPath)
{
    m_aLocalPath = rLocalPath;
    m_bSuccess = false;
    std::string aRequest;
    if (!m_bInitialised || rLocalPath.empty() || !BuildHttpRequest(rServerPath, m_aHost, aRequest))
    {
        Post(DownloadStatus_FAILED, 0);
        return false;
    }
    CreateParentFolders(rLocalPath);
    {
        std::lock_guard aGuard(m_aMutex);
        m_bCompleted = false;
    }

    m_aDeadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(m_nTransferDeadlineMs);
    m_nSocket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The send time-out bounds the connect and the request by the deadline as well.
    const timeval aSendTimeout{time_t(m_nTransferDeadlineMs / 1000),
                               suseconds_t(m_nTransferDeadlineMs % 1000 * 1000)};
    if (m_nSocket >= 0)
        ::setsockopt(m_nSocket, SOL_SOCKET, SO_SNDTIMEO, &aSendTimeout, sizeof aSendTimeout);
    if (m_nSocket < 0 || ::connect(m_nSocket, reinterpret_cast<const sockaddr*>(&m_aServerAddr),
                                   sizeof m_aServerAddr) != 0)
    {
        if (m_nSocket >= 0)
            ::close(m_nSocket);
        m_nSocket = -1;
        Post(DownloadStatus_FAILED, 0);
        return false;
    }
    Post(DownloadStatus_CONNECTED, 0);

    std::thread aReceiver(&HTTPSock::ReceiveThread, this);
    const char* p = aRequest.data();
    std::size_t nLeft = aRequest.size();
    while (nLeft > 0)
    {
        ssize_t nSent = ::send(m_nSocket, p, nLeft, MSG_NOSIGNAL);
        if (nSent < 0 && errno == EINTR)
            continue;
        if (nSent <= 0)
        {
            // The receiver sees the broken connection and reports the failure.
            ::shutdown(m_nSocket, SHUT_RDWR);
            break;
        }
        p += nSent;
        nLeft -= std::size_t(nSent);
    }
    {
        std::unique_lock aGuard(m_aMutex);
        m_aCompleted.wait(aGuard, [this] { return m_bCompleted; });
    }
    aReceiver.join();
    ::close(m_nSocket);
    m_nSocket = -1;
    return m_bSuccess;
}

sal_uInt32 HTTPSock::ReceiveThread(HTTPSock* pThis)
{
    bool bSuccess = pThis->Receive();
    if (!pThis->m_aTempPath.empty())
    {
        if (!bSuccess || std::rename(pThis->m_aTempPath.c_str(), pThis->m_aLocalPath.c_str()) != 0)
        {
            ::unlink(pThis->m_aTempPath.c_str());
            bSuccess = false;
        }
        pThis->m_aTempPath.clear();
    }
    {
        std::lock_guard aGuard(pThis->m_aMutex);
        pThis->m_bSuccess = bSuccess;
        pThis->m_bCompleted = true;
    }
    pThis->m_aCompleted.notify_all();
    pThis->Post(bSuccess ? DownloadStatus_COMPLETE : DownloadStatus_FAILED, 0);
    return 0;
}

ssize_t HTTPSock::ReceiveBlock(char* pBuffer, std::size_t nSize)
{
    for (;;)
    {
        const auto nLeft = std::chrono::ceil<std::chrono::milliseconds>(
                               m_aDeadline - std::chrono::steady_clock::now())
                               .count();
        if (nLeft <= 0)
            return -1;
        sal_Int64 nWait = std::min<sal_Int64>(nLeft, std::numeric_limits<int>::max());
        if (m_nReceiveTimeoutMs > 0)
            nWait = std::min<sal_Int64>(nWait, m_nReceiveTimeoutMs);
        pollfd aPoll{m_nSocket, POLLIN, 0};
        const int nReady = ::poll(&aPoll, 1, int(nWait));
        if (nReady < 0 && errno == EINTR)
            continue;
        if (nReady <= 0)
            return -1; // the server kept silent too long, or the deadline has come
        const ssize_t nGot = ::recv(m_nSocket, pBuffer, nSize, 0);
        if (nGot < 0 && errno == EINTR)
            continue;
        return nGot;
    }
}

bool HTTPSock::Receive()
{
    std::vector<char> aBuffer(RECEIVE_BUFFER_SIZE);
    std::string aHead;
    HttpHeaderInfo aInfo;
    // The header may arrive over several blocks; it is parsed once it is whole.
    for (;;)
    {
        const ssize_t nGot = ReceiveBlock(aBuffer.data(), aBuffer.size());
        if (nGot < 1)
            return false;
        aHead.append(aBuffer.data(), std::size_t(nGot));
        bool bOk = ParseHttpHeader(aHead.data(), aHead.size(), aInfo);
        if (aInfo.nHeaderEnd == 0)
        {
            if (aHead.size() > MAX_HEADER_SIZE)
                return false;
            continue;
        }
        if (!bOk || aInfo.bUnsupportedCoding || aInfo.nContentLength < 0)
            return false;
        break;
    }
    // Refused before a byte is stored: the disk never holds more than the limit.
    if (aInfo.nContentLength > m_nMaxBodySize)
        return false;

    const sal_Int64 nTotal = aInfo.nContentLength;
    Post(DownloadStatus_HEADER, nTotal);
    m_aTempPath = m_aLocalPath + ".XXXXXX";
    int nFd = ::mkstemp(m_aTempPath.data());
    if (nFd < 0)
    {
        m_aTempPath.clear();
        return false;
    }
    // Bytes beyond the announced length belong to no body of ours and are dropped.
    std::size_t nFirst =
        std::min<std::size_t>(aHead.size() - aInfo.nHeaderEnd, std::size_t(nTotal));
    bool bWritten = writeAll(nFd, aHead.data() + aInfo.nHeaderEnd, nFirst);
    sal_Int64 nRemaining = nTotal - sal_Int64(nFirst);
    while (bWritten && nRemaining > 0)
    {
        const ssize_t nGot = ReceiveBlock(aBuffer.data(), aBuffer.size());
        if (nGot < 1)
        {
            bWritten = false;
            break;
        }
        std::size_t nTake = std::min<std::size_t>(std::size_t(nGot), std::size_t(nRemaining));
        bWritten = writeAll(nFd, aBuffer.data(), nTake);
        nRemaining -= sal_Int64(nTake);
        Post(DownloadStatus_PROGRESS, nTotal - nRemaining);
    }
    if (::close(nFd) != 0)
        bWritten = false;
    return bWritten && nRemaining == 0;
}
