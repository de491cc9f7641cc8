// Helpers of the text stream tests: byte sources that deliver in small chunks (scripted, or a
// real pipe fed by another thread one byte per write), a sink that records its calls, and
// Debian's Python as the independent encoder and decoder.
#pragma once

#include <com/tav/quor/io/IOException.hxx>
#include <com/tav/quor/io/XInputStream.hxx>
#include <com/tav/quor/io/XOutputStream.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <cppo/implbase.hxx>
#include <osl/processexec.h>
#include <rtl/ustring.hxx>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <csignal>

#include <unistd.h>

namespace textstreamtest
{

namespace orv = com::tav::quor::orv;
namespace io = com::tav::quor::io;

// Debian's interpreter: the first python3 on PATH may be another one.
inline constexpr char PYTHON3[] = "/usr/bin/python3";

// Runs a Python script with the arguments and the standard input; its standard output, or
// nothing after a failure of the test that says why.
inline std::optional<std::string> runPython(const std::string& rScript,
                                            const std::vector<std::string>& rArgs,
                                            const std::string& rInput)
{
    std::vector<const char*> aArgv{PYTHON3, "-c", rScript.c_str()};
    for (const std::string& rArg : rArgs)
        aArgv.push_back(rArg.c_str());
    aArgv.push_back(nullptr);
    oslProcessExecRequest aRequest{};
    aRequest.ppArguments = aArgv.data();
    aRequest.pStdinData = rInput.data();
    aRequest.nStdinSize = rInput.size();
    aRequest.nTimeoutMs = 60000; // a guard against a hung peer, not a measurement
    oslProcessExecResult aResult{};
    const oslProcessError eError = osl_executeProcessPiped(&aRequest, &aResult);
    std::optional<std::string> aOut;
    if (eError == osl_Process_E_NotFound)
        ADD_FAILURE() << PYTHON3 << " cannot be started: install Debian's python3";
    else if (eError != osl_Process_E_None || aResult.nExitCode != 0)
        ADD_FAILURE() << "python failed (" << int(eError) << ", exit " << aResult.nExitCode
                      << "): " << std::string(aResult.pStderr, aResult.nStderrSize);
    else
        aOut.emplace(aResult.pStdout, aResult.nStdoutSize);
    osl_freeProcessExecResult(&aResult);
    return aOut;
}

// The code units of a text as UTF-16LE bytes, and back: how text crosses to Python without
// going through the converters under test.
inline std::string utf16Bytes(const rtl::OUString& rText)
{
    std::string aBytes;
    for (sal_Int32 i = 0; i < rText.getLength(); ++i)
    {
        aBytes.push_back(char(rText[i] & 0xFF));
        aBytes.push_back(char(rText[i] >> 8));
    }
    return aBytes;
}

inline rtl::OUString fromUtf16Bytes(const std::string& rBytes)
{
    std::u16string aText;
    for (std::size_t i = 0; i + 1 < rBytes.size(); i += 2)
        aText.push_back(char16_t(static_cast<unsigned char>(rBytes[i]) |
                                 (static_cast<unsigned char>(rBytes[i + 1]) << 8)));
    return rtl::OUString(aText.data(), sal_Int32(aText.size()));
}

// Python's bytes of a text in a codec.
inline std::optional<std::string> pythonEncode(const rtl::OUString& rText, const char* pCodec)
{
    return runPython("import sys\n"
                     "t = sys.stdin.buffer.read().decode('utf-16-le', 'surrogatepass')\n"
                     "sys.stdout.buffer.write(t.encode(sys.argv[1]))\n",
                     {pCodec}, utf16Bytes(rText));
}

// Python's text of bytes in a codec, undecodable input replaced by U+FFFD.
inline std::optional<rtl::OUString> pythonDecode(const std::string& rBytes, const char* pCodec)
{
    auto aOut = runPython("import sys\n"
                          "t = sys.stdin.buffer.read().decode(sys.argv[1], 'replace')\n"
                          "sys.stdout.buffer.write(t.encode('utf-16-le', 'surrogatepass'))\n",
                          {pCodec}, rBytes);
    if (!aOut)
        return std::nullopt;
    return fromUtf16Bytes(*aOut);
}

inline orv::Sequence<sal_Int8> toSequence(const std::string& rBytes)
{
    return orv::Sequence<sal_Int8>(reinterpret_cast<const sal_Int8*>(rBytes.data()),
                                   sal_Int32(rBytes.size()));
}

inline std::string fromSequence(const orv::Sequence<sal_Int8>& rBytes)
{
    return std::string(reinterpret_cast<const char*>(rBytes.getConstArray()),
                       std::size_t(rBytes.getLength()));
}

// Delivers its bytes at most nChunk at a time. Only the bytes released so far can be read; once
// they are read, a read answers 0 (the end) if the end was released too, and otherwise fails
// the test: on a pipe that read would block. A failure planted with failAtRead is raised by that
// read (counted from 1) instead.
class ScriptedSource : public cppo::WeakImplHelper1<io::XInputStream>
{
public:
    explicit ScriptedSource(std::string aBytes, std::size_t nChunk = 256, bool bEnded = true)
        : m_aBytes(std::move(aBytes)), m_nChunk(nChunk), m_nReleased(bEnded ? m_aBytes.size() : 0),
          m_bEnded(bEnded)
    {
    }

    void append(const std::string& rBytes) { m_aBytes += rBytes; }
    void releaseAll() { m_nReleased = m_aBytes.size(); }
    void end()
    {
        releaseAll();
        m_bEnded = true;
    }
    void failAtRead(int nRead, std::function<void()> aThrow)
    {
        m_nFailAt = nRead;
        m_aThrow = std::move(aThrow);
    }
    int reads() const { return m_nReads; }
    std::size_t position() const { return m_nPos; }

    sal_Int32 readSomeBytes(orv::Sequence<sal_Int8>& rData, sal_Int32 nMax) override
    {
        if (++m_nReads == m_nFailAt)
            m_aThrow();
        if (m_nPos == m_nReleased && !m_bEnded)
        {
            ADD_FAILURE() << "read past the bytes released so far (a pipe would block here)";
            throw io::IOException(u"read past the released bytes", {});
        }
        const std::size_t nGive =
            std::min({m_nChunk, m_nReleased - m_nPos, std::size_t(std::max(nMax, 0))});
        rData.realloc(sal_Int32(nGive));
        std::memcpy(rData.getArray(), m_aBytes.data() + m_nPos, nGive);
        m_nPos += nGive;
        return sal_Int32(nGive);
    }
    sal_Int32 readBytes(orv::Sequence<sal_Int8>& rData, sal_Int32 nCount) override
    {
        return readSomeBytes(rData, nCount);
    }
    void skipBytes(sal_Int32 nCount) override
    {
        m_nPos = std::min(m_nReleased, m_nPos + std::size_t(std::max(nCount, 0)));
    }
    sal_Int32 available() override { return sal_Int32(m_nReleased - m_nPos); }
    void closeInput() override {}

private:
    std::string m_aBytes;
    std::size_t m_nChunk;
    std::size_t m_nReleased;
    bool m_bEnded;
    std::size_t m_nPos = 0;
    int m_nReads = 0;
    int m_nFailAt = 0;
    std::function<void()> m_aThrow;
};

// The read end of a real pipe; a thread writes the bytes into the other end one byte per
// write and then closes it, so reads see whatever the pipe holds at that moment.
class PipeSource : public cppo::WeakImplHelper1<io::XInputStream>
{
public:
    explicit PipeSource(std::string aBytes)
    {
        // A test that fails before reading everything closes the read end under the writer.
        std::signal(SIGPIPE, SIG_IGN);
        int aFds[2];
        if (::pipe(aFds) != 0)
        {
            ADD_FAILURE() << "pipe: " << std::strerror(errno);
            return;
        }
        m_nFd = aFds[0];
        m_aWriter = std::thread(
            [nFd = aFds[1], aBytes = std::move(aBytes)]
            {
                for (char c : aBytes)
                    if (::write(nFd, &c, 1) != 1)
                        break;
                ::close(nFd);
            });
    }
    ~PipeSource() override
    {
        if (m_nFd >= 0)
            ::close(m_nFd); // a writer still writing then fails and ends
        if (m_aWriter.joinable())
            m_aWriter.join();
    }

    sal_Int32 readSomeBytes(orv::Sequence<sal_Int8>& rData, sal_Int32 nMax) override
    {
        rData.realloc(std::max(nMax, 0));
        const ssize_t nGot = ::read(m_nFd, rData.getArray(), std::size_t(rData.getLength()));
        if (nGot < 0)
            throw io::IOException(u"read from the pipe failed", {});
        rData.realloc(sal_Int32(nGot));
        return sal_Int32(nGot);
    }
    sal_Int32 readBytes(orv::Sequence<sal_Int8>& rData, sal_Int32 nCount) override
    {
        return readSomeBytes(rData, nCount);
    }
    void skipBytes(sal_Int32) override {}
    sal_Int32 available() override { return 0; }
    void closeInput() override {}

private:
    int m_nFd = -1;
    std::thread m_aWriter;
};

// Records every call made on it.
class RecordingSink : public cppo::WeakImplHelper1<io::XOutputStream>
{
public:
    void writeBytes(const orv::Sequence<sal_Int8>& rData) override
    {
        m_aWrites.push_back(fromSequence(rData));
    }
    void flush() override { ++m_nFlushes; }
    void closeOutput() override { ++m_nCloses; }

    std::string all() const
    {
        std::string aAll;
        for (const std::string& rWrite : m_aWrites)
            aAll += rWrite;
        return aAll;
    }

    std::vector<std::string> m_aWrites;
    int m_nFlushes = 0;
    int m_nCloses = 0;
};

} // namespace textstreamtest
