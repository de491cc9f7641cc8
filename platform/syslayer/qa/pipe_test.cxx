// Named pipes against Python's Unix domain sockets as the peer, and against a peer of another
// user, each test in a private pipe directory of its own.

#include "peerprocess.hxx"

#include <osl/pipe.hxx>

#include <gtest/gtest.h>

#include <tempdir.hxx>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

using osl::Pipe;
using rtl::OUString;

namespace
{

// Connects to the socket file argv[1], sends argv[2], ends its side and prints the answer.
constexpr char CLIENT[] = R"(
import socket, sys
c = socket.socket(socket.AF_UNIX)
c.connect(sys.argv[1])
c.sendall(sys.argv[2].encode())
c.shutdown(socket.SHUT_WR)
data = b''
while True:
    d = c.recv(4096)
    if not d:
        break
    data += d
print(data.decode(), flush=True)
)";

// Serves the socket file argv[1] once: answers what it reads in upper case.
constexpr char SERVER[] = R"(
import socket, sys
s = socket.socket(socket.AF_UNIX)
s.bind(sys.argv[1])
s.listen(1)
print('ready', flush=True)
c, _ = s.accept()
c.sendall(c.recv(4).upper())
c.close()
)";

// Binds the socket file argv[1] and ends without removing it: a stale pipe.
constexpr char STALE[] = R"(
import socket, sys
socket.socket(socket.AF_UNIX).bind(sys.argv[1])
)";

// Serves as user and as group when directories are given away, and as the user the foreign peers
// run as.
constexpr int NOBODY = 65534;

// Gives each test a fresh temporary directory and points QUOR_PIPE_DIR at a "pipes" entry below
// it. That entry is not created here: the first call of the pipe layer that needs it has to make
// it. A test that lets Python bind a socket there must therefore call the pipe layer first.
class PipeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pTempDir = std::make_unique<quortest::TempDir>("quor-pipetest");
        m_sRoot = m_pTempDir->path().string();
        m_sDir = m_sRoot + "/pipes";
        usePipeDirectory(m_sDir);
    }
    void TearDown() override
    {
        ::unsetenv("QUOR_PIPE_DIR");
        // Removes the directory only after the variable no longer points into it.
        m_pTempDir.reset();
    }
    static void usePipeDirectory(const std::string& rDir)
    {
        ::setenv("QUOR_PIPE_DIR", rDir.c_str(), 1);
    }
    // Puts the interpreter and the script in front, so args[0] arrives as sys.argv[1]. A failed
    // ASSERT leaves only this helper, and the calling test runs on.
    void runPython(quortest::PeerProcess& rPeer, const char* pScript, std::vector<std::string> args,
                   int nUid = -1)
    {
        args.insert(args.begin(), {quortest::PYTHON3, "-c", pScript});
        ASSERT_TRUE(rPeer.start(args, {}, nUid))
            << rPeer.error() << ": the peer needs Debian's python3 (apt-get install python3)";
    }
    std::string socketFile(const std::string& rName) const { return m_sDir + "/" + rName; }

    std::unique_ptr<quortest::TempDir> m_pTempDir;
    std::string m_sRoot;
    std::string m_sDir;
};

// The result is shorter than nBytes when the stream ends early. An error also gives an empty
// string, so callers who must tell the two apart check getError().
std::string readString(Pipe& rPipe, sal_Int32 nBytes)
{
    std::string s(std::size_t(nBytes), '\0');
    sal_Int32 n = rPipe.read(s.data(), nBytes);
    s.resize(std::size_t(n < 0 ? 0 : n));
    return s;
}

// Connects to the socket file without any of the pipe layer's checks; -1 when refused.
int rawConnect(const std::string& rPath)
{
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // At most one byte less than the field is copied into the zeroed address, so the path stays
    // terminated.
    std::strncpy(addr.sun_path, rPath.c_str(), sizeof addr.sun_path - 1);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0)
    {
        ::close(fd);
        return -1;
    }
    // The caller owns the descriptor and has to close it.
    return fd;
}

} // namespace

TEST_F(PipeTest, TheDirectoryIsMadePrivate)
{
    // Asking for the directory is what creates it, since SetUp only chose its path.
    OUString dir = Pipe::getDirectory();
    ASSERT_EQ(dir, OUString::fromUtf8(m_sDir));
    struct stat st;
    ASSERT_EQ(::lstat(m_sDir.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(PipeTest, AnUnsafeDirectoryIsRefused)
{
    const std::string open = m_sRoot + "/open";
    ASSERT_EQ(::mkdir(open.c_str(), 0700), 0);
    // The umask can take bits away from mkdir's mode but not from chmod's: under umask 077, mkdir
    // with 0755 would give 0700 and the case would test nothing.
    ASSERT_EQ(::chmod(open.c_str(), 0755), 0);
    const std::string link = m_sRoot + "/link";
    const std::string target = m_sRoot + "/target";
    // The target itself is private and owned by the test's user, so only the link can be the
    // reason for the refusal.
    ASSERT_EQ(::mkdir(target.c_str(), 0700), 0);
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
    const std::string foreign = m_sRoot + "/foreign";
    ASSERT_EQ(::mkdir(foreign.c_str(), 0700), 0);
    // The mode stays 0700, which leaves the owner as the only thing wrong with this directory.
    ASSERT_EQ(::chown(foreign.c_str(), NOBODY, NOBODY), 0) << "needs root to give a directory away";
    const std::string missingParent = m_sRoot + "/no/such";

    // With a trailing slash the system follows the link even in lstat, so link + "/" looks like
    // the private target unless the slash is dealt with. In the last case two levels are missing,
    // and the parent is not made.
    for (const std::string& dir : {open, link, link + "/", foreign, missingParent})
    {
        usePipeDirectory(dir);
        Pipe server(u"p", osl_Pipe_CREATE);
        EXPECT_FALSE(server.is()) << dir;
        EXPECT_EQ(server.getError(), osl_Pipe_E_Directory) << dir;
        EXPECT_TRUE(Pipe::getDirectory().isEmpty()) << dir;
    }
}

TEST_F(PipeTest, BadNamesAreRefused)
{
    // Linux holds a socket path in 108 bytes, so 120 characters are too many before the directory
    // is even added. The names with a slash or dots would lead out of the pipe directory or to the
    // directory itself.
    const std::string tooLong(120, 'n');
    for (const char* name : {"", "a/b", ".", "..", tooLong.c_str()})
    {
        Pipe server(OUString::fromUtf8(name), osl_Pipe_CREATE);
        EXPECT_FALSE(server.is()) << name;
        EXPECT_EQ(server.getError(), osl_Pipe_E_InvalidName) << name;
    }
}

TEST_F(PipeTest, OpeningANameNobodyServesFails)
{
    Pipe none(u"office1", osl_Pipe_OPEN);
    EXPECT_FALSE(none.is());
    EXPECT_EQ(none.getError(), osl_Pipe_E_NotFound);
    // The number itself is pinned, so reordering the error codes fails here.
    EXPECT_EQ(int(osl_Pipe_E_NotFound), 1);
    EXPECT_EQ(Pipe::getErrorText(osl_Pipe_E_NotFound), OUString(u"no server has this pipe name"));
}

TEST_F(PipeTest, ServesAPythonClient)
{
    // The server exists before the client starts, so the client's connect finds the name even if
    // it comes before accept().
    Pipe server(u"echo", osl_Pipe_CREATE);
    ASSERT_TRUE(server.is()) << Pipe::getErrorText(server.getError());
    quortest::PeerProcess client;
    runPython(client, CLIENT, {socketFile("echo"), "ping"});
    Pipe connection = server.accept();
    ASSERT_TRUE(connection.is());
    // The read asks for 100 bytes and returns 4, because it waits for the full count or the end of
    // the stream.
    EXPECT_EQ(readString(connection, 100), "ping"); // the client ended its side
    EXPECT_EQ(connection.write("pong", 4), 4);
    // The client prints only after it sees the end of the stream, so reading its line before this
    // close would wait forever.
    connection.close();
    EXPECT_EQ(client.readLine(), "pong");
    EXPECT_EQ(client.wait(), 0);
}

TEST_F(PipeTest, OpensAPythonServer)
{
    usePipeDirectory(m_sDir);
    // Python binds the socket file by itself and needs the directory to exist, which this call
    // sees to.
    ASSERT_FALSE(Pipe::getDirectory().isEmpty());
    quortest::PeerProcess server;
    runPython(server, SERVER, {socketFile("upper")});
    // The line is printed after listen(), so the open below can't come too early.
    ASSERT_EQ(server.readLine(), "ready");
    Pipe client(u"upper", osl_Pipe_OPEN);
    ASSERT_TRUE(client.is()) << Pipe::getErrorText(client.getError());
    EXPECT_EQ(client.write("abcd", 4), 4);
    EXPECT_EQ(readString(client, 4), "ABCD");
    char c;
    // The end of the stream is 0 with no error set, unlike the -1 of a failed call.
    EXPECT_EQ(client.read(&c, 1), 0) << "the end of the stream";
    EXPECT_EQ(client.getError(), osl_Pipe_E_None);
    EXPECT_EQ(server.wait(), 0);
}

TEST_F(PipeTest, ALiveNameIsKeptAStaleOneTakenOver)
{
    Pipe first(u"office", osl_Pipe_CREATE);
    ASSERT_TRUE(first.is());
    Pipe second(u"office", osl_Pipe_CREATE);
    EXPECT_FALSE(second.is());
    EXPECT_EQ(second.getError(), osl_Pipe_E_AlreadyExists);
    first.close();
    EXPECT_FALSE(std::filesystem::exists(socketFile("office"))) << "closing removes the name";
    Pipe third(u"office", osl_Pipe_CREATE);
    EXPECT_TRUE(third.is());

    quortest::PeerProcess stale;
    // The socket file outlives its process, but nobody listens on it any more. The directory is
    // there already, made for the pipes above.
    runPython(stale, STALE, {socketFile("stale")});
    ASSERT_EQ(stale.wait(), 0);
    ASSERT_TRUE(std::filesystem::is_socket(socketFile("stale")));
    // Opening reports a stale name just like an absent one. Only creating takes it over, and the
    // client below shows that the name then leads to the new server.
    Pipe none(u"stale", osl_Pipe_OPEN);
    EXPECT_EQ(none.getError(), osl_Pipe_E_NotFound);
    Pipe server(u"stale", osl_Pipe_CREATE);
    ASSERT_TRUE(server.is()) << Pipe::getErrorText(server.getError());
    Pipe client(u"stale", osl_Pipe_OPEN);
    EXPECT_TRUE(client.is());
}

TEST_F(PipeTest, CloseEndsAWaitingAcceptFromAnotherThread)
{
    Pipe server(u"closing", osl_Pipe_CREATE);
    ASSERT_TRUE(server.is());
    // Nothing orders the two threads: the close may come before accept() or while it waits, and
    // both must end the same way.
    std::thread closer([&] { server.close(); });
    Pipe connection = server.accept();
    closer.join();
    EXPECT_FALSE(connection.is());
    EXPECT_EQ(server.getError(), osl_Pipe_E_Closed);
}

TEST_F(PipeTest, WritingToAClosedPeerFailsWithoutASignal)
{
    Pipe server(u"gone", osl_Pipe_CREATE);
    // The open succeeds before anyone accepts, because the connection waits in the server's queue.
    // That lets one thread play both ends.
    Pipe client(u"gone", osl_Pipe_OPEN);
    Pipe connection = server.accept();
    ASSERT_TRUE(connection.is());
    connection.close();
    const std::vector<char> block(65536, 'x');
    sal_Int32 written = 0;
    // The loop stops at the first failure, and its bound of 1000 blocks keeps a write that goes on
    // succeeding from hanging the test. An unhandled SIGPIPE would end the whole process here.
    for (int i = 0; i < 1000 && written >= 0; ++i)
        written = client.write(block.data(), sal_Int32(block.size()));
    EXPECT_EQ(written, -1);
    EXPECT_EQ(client.getError(), osl_Pipe_E_ConnectionReset);
}

// The server runs as "nobody" in a directory of its own; the test process is root.
TEST_F(PipeTest, APeerOfAnotherUserIsRefusedAtBothEnds)
{
    ASSERT_EQ(::geteuid(), 0u) << "needs root to run a peer as another user";
    // Others may now pass through the temporary root to reach their own directory, but can't list
    // it.
    ASSERT_EQ(::chmod(m_sRoot.c_str(), 0711), 0);
    const std::string dir = m_sRoot + "/nobody";
    ASSERT_EQ(::mkdir(dir.c_str(), 0700), 0);
    ASSERT_EQ(::chown(dir.c_str(), NOBODY, NOBODY), 0);
    // Set before the fork, so the child inherits it and creates its pipe there.
    usePipeDirectory(dir);

    quortest::PeerProcess server;
    ASSERT_TRUE(server.fork(
        [&]
        {
            Pipe guarded(u"guarded", osl_Pipe_CREATE);
            std::printf("%s\n", guarded.is() ? "ready" : "failed");
            // Output to a pipe is buffered, so without the flush the parent would wait for "ready"
            // while the child waits in accept().
            std::fflush(stdout);
            // This single accept() must outlast the two root connections made below, dropping
            // each, and return only for the client run as nobody.
            Pipe connection = guarded.accept();
            // Waits for the client's end of the stream, so the client never writes to a
            // closed pipe.
            char c;
            if (!connection.is() || connection.write("hello", 5) != 5 ||
                connection.read(&c, 1) != 0)
                return 1;
            std::printf("accepted\n");
            return 0;
        },
        NOBODY));
    ASSERT_EQ(server.readLine(), "ready");

    // A root peer gets through the directory, but the server hangs up at once.
    int fd = rawConnect(dir + "/guarded");
    ASSERT_GE(fd, 0);
    char buffer[8];
    // Zero bytes means the server closed the connection without sending its "hello".
    EXPECT_EQ(::read(fd, buffer, sizeof buffer), 0);
    ::close(fd);

    // Root's own client refuses the nobody server, reached through a link in root's directory.
    usePipeDirectory(m_sDir);
    ASSERT_FALSE(Pipe::getDirectory().isEmpty());
    // The hard link is the same socket under a name in root's own directory. The directory check
    // therefore passes, and only the check of the peer's user can refuse. The call above has to
    // create that directory first.
    ASSERT_EQ(::link((dir + "/guarded").c_str(), socketFile("linked").c_str()), 0);
    Pipe refused(u"linked", osl_Pipe_OPEN);
    EXPECT_FALSE(refused.is());
    EXPECT_EQ(refused.getError(), osl_Pipe_E_PeerRefused);

    // A peer of the server's own user is served.
    quortest::PeerProcess friendly;
    // The empty message makes the client end its side at once, which is the 0 the server's read
    // waits for before it reports "accepted".
    runPython(friendly, CLIENT, {dir + "/guarded", ""}, NOBODY);
    EXPECT_EQ(friendly.readLine(), "hello");
    EXPECT_EQ(server.readLine(), "accepted");
    EXPECT_EQ(server.wait(), 0);
}
