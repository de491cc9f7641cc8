// What messages of a hostile peer cost the protocol: peak memory and time against input size;
// see README.md.
//
// Each row runs in a child process of its own: the vrp fuzz target's entry point (an in-memory
// stream feeding a protocol environment, greeting first) reads the input to its end, and the
// child reports the growth of its peak resident and virtual size over what it held before.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize);

namespace
{
using Bytes = std::string;

Bytes le32(std::uint32_t n)
{
    return Bytes(reinterpret_cast<const char*>(&n), 4);
}

Bytes le16(std::uint16_t n)
{
    return Bytes(reinterpret_cast<const char*>(&n), 2);
}

Bytes str16(const std::string& rAscii)
{
    Bytes s = le32(static_cast<std::uint32_t>(rAscii.size()));
    s.reserve(s.size() + 2 * rAscii.size());
    for (char c : rAscii)
        s += Bytes{c, '\0'};
    return s;
}

Bytes frame(const Bytes& rBody)
{
    return le32(static_cast<std::uint32_t>(rBody.size())) + rBody;
}

const Bytes THREAD(16, 'T');
constexpr char TYPE_STRING = 12, TYPE_SEQUENCE = 20, TYPE_INTERFACE = 22;
// The largest frame the protocol allows: what a hostile peer announces.
constexpr std::uint32_t ANNOUNCED = 1u << 30;

// An instance request (kind 5): id, flags, thread, name; the type is appended by the caller.
Bytes instanceStart(std::uint32_t nId)
{
    return "\x05" + le32(nId) + Bytes(1, '\0') + THREAD;
}

// A request of XInitialization::initialize([]any), its argument appended by the caller.
Bytes initializeStart()
{
    return "\x02" + le32(1) + Bytes(1, '\0') + THREAD + str16("x") +
           str16("com.tav.quor.lang.XInitialization") + le16(3);
}

// Asks for "x" as a sequence type nested nPairs deep: "[][]...long".
Bytes nestedTypeName(std::size_t nPairs)
{
    std::string aName;
    for (std::size_t i = 0; i < nPairs; ++i)
        aName += "[]";
    aName += "long";
    return frame(instanceStart(1) + str16("x") + Bytes(1, TYPE_SEQUENCE) + str16(aName));
}

// A frame announcing its largest size whose name string announces nearly all of it; nSent
// bytes of the name follow, then the stream ends.
Bytes announcedString(std::size_t nSent)
{
    return le32(ANNOUNCED) + instanceStart(1) + le32(500000000) + Bytes(nSent, 'a');
}

// The same string, sent whole in a frame of its own size.
Bytes sentString(std::size_t nBytes)
{
    return frame(instanceStart(1) + str16(std::string(nBytes / 2, 'a')) + Bytes(1, TYPE_INTERFACE) +
                 str16("com.tav.quor.orv.XInterface"));
}

// initialize() with a sequence of a billion anys announced; nSent void anys (one byte each)
// arrive.
Bytes announcedAnys(std::size_t nSent)
{
    return le32(ANNOUNCED) + initializeStart() + le32(1000000000) + Bytes(nSent, '\0');
}

// An any of a sequence of strings announced (250 million of them), nSent bytes of it sent.
Bytes announcedStrings(std::size_t nSent)
{
    return le32(ANNOUNCED) + initializeStart() + le32(1) + Bytes(1, TYPE_SEQUENCE) +
           str16("[]string") + le32(250000000) + Bytes(nSent, '\0');
}

// An any of a byte sequence announced (a billion bytes), nSent of them sent.
Bytes announcedBytes(std::size_t nSent)
{
    return le32(ANNOUNCED) + initializeStart() + le32(1) + Bytes(1, TYPE_SEQUENCE) +
           str16("[]byte") + le32(1000000000) + Bytes(nSent, 'b');
}

// nNames instance requests, each for an interface type of a name no table knows.
Bytes inventedNames(std::size_t nNames)
{
    Bytes s;
    for (std::size_t i = 0; i < nNames; ++i)
        s += frame(instanceStart(static_cast<std::uint32_t>(i + 1)) + str16("x") +
                   Bytes(1, TYPE_INTERFACE) +
                   str16("com.tav.quor.invented.XType" + std::to_string(i)));
    return s;
}

long statusKiB(const char* pField)
{
    std::ifstream aStatus("/proc/self/status");
    std::string aLine;
    while (std::getline(aStatus, aLine))
        if (aLine.rfind(pField, 0) == 0)
            return std::atol(aLine.c_str() + std::strlen(pField));
    return -1;
}

struct Figures
{
    long nResidentKiB = 0; // growth of the peak resident size
    long nVirtualKiB = 0;  // growth of the peak virtual size
    double fMs = 0;
};

// Runs the input in a child process; false when the child failed.
bool measure(const Bytes& rStream, Figures& rOut)
{
    int aPipe[2];
    if (::pipe(aPipe) != 0)
        return false;
    pid_t nPid = ::fork();
    if (nPid < 0)
        return false;
    if (nPid == 0)
    {
        ::close(aPipe[0]);
        // The fuzz target greets first when the input's first byte is odd.
        std::vector<std::uint8_t> aInput(rStream.size() + 1);
        aInput[0] = 1;
        std::memcpy(aInput.data() + 1, rStream.data(), rStream.size());
        LLVMFuzzerInitialize(nullptr, nullptr);
        Figures f;
        long nResident = statusKiB("VmHWM:"), nVirtual = statusKiB("VmPeak:");
        auto aStart = std::chrono::steady_clock::now();
        LLVMFuzzerTestOneInput(aInput.data(), aInput.size());
        f.fMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - aStart)
                    .count();
        f.nResidentKiB = statusKiB("VmHWM:") - nResident;
        f.nVirtualKiB = statusKiB("VmPeak:") - nVirtual;
        bool bWritten = ::write(aPipe[1], &f, sizeof f) == static_cast<ssize_t>(sizeof f);
        std::_Exit(bWritten ? 0 : 1);
    }
    ::close(aPipe[1]);
    bool bRead = ::read(aPipe[0], &rOut, sizeof rOut) == static_cast<ssize_t>(sizeof rOut);
    ::close(aPipe[0]);
    int nStatus = 0;
    ::waitpid(nPid, &nStatus, 0);
    return bRead && WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 0;
}

struct Row
{
    const char* pMessage;
    Bytes (*make)(std::size_t);
    std::vector<std::size_t> aSizes;
    const char* pSizeUnit;
};
} // namespace

int main()
{
    // clang-format off
    const Row aRows[] = {
        {"sequence type []...long",          nestedTypeName,   {64, 1000, 5000, 20000}, "pairs"},
        {"string announced (1 GiB frame)",   announcedString,  {80000, 800000, 8000000}, "bytes sent"},
        {"string sent whole",                sentString,       {800000, 8000000, 64000000}, "bytes"},
        {"[]any announced (1e9 elements)",   announcedAnys,    {80000, 800000, 8000000}, "bytes sent"},
        {"any of []string announced",        announcedStrings, {80000, 800000, 8000000}, "bytes sent"},
        {"any of []byte announced",          announcedBytes,   {80000, 800000, 8000000}, "bytes sent"},
        {"invented interface names",         inventedNames,    {1000, 10000, 100000}, "names"},
    };
    // clang-format on
    std::printf("%-34s %10s %-10s %12s %13s %13s %10s\n", "message", "size", "unit", "input bytes",
                "peak RSS MiB", "peak VM MiB", "ms");
    bool bFailed = false;
    for (const Row& r : aRows)
        for (std::size_t n : r.aSizes)
        {
            Bytes aStream = r.make(n);
            Figures f;
            if (!measure(aStream, f))
            {
                std::printf("%-34s %10zu %-10s  the child failed\n", r.pMessage, n, r.pSizeUnit);
                bFailed = true;
                continue;
            }
            std::printf("%-34s %10zu %-10s %12zu %13.1f %13.1f %10.1f\n", r.pMessage, n,
                        r.pSizeUnit, aStream.size(), f.nResidentKiB / 1024.0,
                        f.nVirtualKiB / 1024.0, f.fMs);
            std::fflush(stdout);
        }
    return bFailed ? 1 : 0;
}
