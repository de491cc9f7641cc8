// A connection object over one socket of a socketpair, for tests that need a real byte stream
// between two bridges without a connector.
#pragma once

#include <com/tav/quor/connection/XConnection.hxx>
#include <com/tav/quor/io/IOException.hxx>
#include <cppo/implbase.hxx>

#include <atomic>
#include <cerrno>
#include <utility>

#include <sys/socket.h>
#include <unistd.h>

namespace remotetest
{
namespace orv = com::tav::quor::orv;
namespace connection = com::tav::quor::connection;

// Moves bytes over one stream socket whose descriptor the object takes over and owns. Reading and
// writing loop until the whole request is through, since a stream socket may pass on less than
// asked in one call. Closing only shuts the socket down; the descriptor is given back in the
// destructor, so a thread still inside a read never sees its number reused for another file. The
// pair function at the end builds two such objects joined to each other.
class FdConnection : public cppo::WeakImplHelper<connection::XConnection>
{
public:
    FdConnection(int fd, rtl::OUString sDescription)
        : m_nFd(fd), m_sDescription(std::move(sDescription))
    {
    }
    ~FdConnection() override { ::close(m_nFd); }

    sal_Int32 read(orv::Sequence<sal_Int8>& aReadBytes, sal_Int32 nBytesToRead) override
    {
        aReadBytes.realloc(nBytesToRead);
        sal_Int32 nDone = 0;
        while (nDone < nBytesToRead)
        {
            ssize_t r =
                ::recv(m_nFd, aReadBytes.getArray() + nDone, std::size_t(nBytesToRead - nDone), 0);
            if (r < 0 && errno == EINTR)
                continue;
            // Zero means the stream has ended, and the loop stops as it does on an error. Asked
            // for 8 bytes of which 5 arrive before the end, it returns 5; the sequence still has
            // length 8, so the return value tells how much is valid.
            if (r <= 0)
                break;
            nDone += static_cast<sal_Int32>(r);
        }
        return nDone;
    }
    void write(const orv::Sequence<sal_Int8>& aData) override
    {
        sal_Int32 nDone = 0;
        while (nDone < aData.getLength())
        {
            // MSG_NOSIGNAL turns a write to a vanished peer into an error return, hence the
            // exception below; otherwise SIGPIPE would end the test process.
            ssize_t r = ::send(m_nFd, aData.getConstArray() + nDone,
                               std::size_t(aData.getLength() - nDone), MSG_NOSIGNAL);
            if (r < 0 && errno == EINTR)
                continue;
            if (r <= 0)
                throw com::tav::quor::io::IOException(rtl::OUString(u"write failed"),
                                                      static_cast<cppo::OWeakObject*>(this));
            nDone += static_cast<sal_Int32>(r);
        }
    }
    void flush() override {}
    void close() override
    {
        // The exchange lets just the first call through. The shutdown wakes a read blocked on this
        // socket and gives the other side its end of stream.
        if (!m_bClosed.exchange(true))
            ::shutdown(m_nFd, SHUT_RDWR);
    }
    rtl::OUString getDescription() override { return m_sDescription; }

private:
    int m_nFd;
    rtl::OUString m_sDescription;
    std::atomic<bool> m_bClosed{false};
};

// Two connected connection objects.
inline std::pair<orv::Reference<connection::XConnection>, orv::Reference<connection::XConnection>>
connectedPair(const char* pFirst = "pair,side=a", const char* pSecond = "pair,side=b")
{
    int aFds[2] = {-1, -1};
    ::socketpair(AF_UNIX, SOCK_STREAM, 0, aFds);
    return {new FdConnection(aFds[0], rtl::OUString::createFromAscii(pFirst)),
            new FdConnection(aFds[1], rtl::OUString::createFromAscii(pSecond))};
}
} // namespace remotetest
