// quorscan, the scan helper: the SANE calls of the scanner manager, run in a process of its own
// so that a backend that hangs never hangs the office. "quorscan init", "quorscan devices" and
// "quorscan scan DEVICE" write their answer (see scanprotocol.hxx) on the standard output.
#include "scanprotocol.hxx"

#include <sane/sane.h>
#include <sane/saneopts.h>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <new>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace twainscan
{
namespace
{
struct Reply
{
    protocol::Result eResult = protocol::Result::FAILED;
    std::vector<std::uint8_t> aBytes;
};

Reply failure(const std::string& rWhy)
{
    return Reply{protocol::Result::FAILED, std::vector<std::uint8_t>(rWhy.begin(), rWhy.end())};
}

using protocol::MAX_SCAN_BYTES;
constexpr double METRES_PER_INCH = 39.37007874015748;
constexpr size_t HEADER_SIZE = 40;

void put16(std::vector<std::uint8_t>& r, size_t n, std::uint32_t v)
{
    r[n] = std::uint8_t(v);
    r[n + 1] = std::uint8_t(v >> 8);
}

void put32(std::vector<std::uint8_t>& r, size_t n, std::uint32_t v)
{
    put16(r, n, v & 0xffff);
    put16(r, n + 2, v >> 16);
}

// The pixels of a scan, each sample as SANE delivered it, before they become a bitmap.
struct Raster
{
    int nWidth = 0;
    int nHeight = 0;
    int nDepth = 8;
    bool bColour = false;
    std::vector<std::uint8_t> aGrey;      // a frame of grey (or line art)
    std::vector<std::uint8_t> aPlanes[3]; // red, green, blue frames of a three-pass scan
    std::vector<std::uint8_t> aRGB;       // interleaved colour
    size_t nBytesPerLine = 0;
};

// A colour sample of 8 bits from a line of the depth SANE gives.
std::uint8_t sample(const std::uint8_t* pLine, int nDepth, int nIndex)
{
    if (nDepth == 1)
        return (pLine[nIndex / 8] >> (7 - nIndex % 8)) & 1 ? 255 : 0;
    if (nDepth == 16)
    {
        std::uint16_t n;
        std::memcpy(&n, pLine + 2 * nIndex, 2); // the machine's byte order
        return std::uint8_t(n >> 8);
    }
    return pLine[nIndex];
}

// A bottom-up device-independent bitmap of the raster: line art in 1 bit, grey in 8 bits with a
// grey colour table, colour in 24 bits.
std::vector<std::uint8_t> makeDIB(const Raster& r, std::int32_t nXPerMetre, std::int32_t nYPerMetre)
{
    const int nBits = r.bColour ? 24 : r.nDepth == 1 ? 1 : 8;
    const size_t nColours = nBits == 24 ? 0 : size_t(1) << nBits;
    const size_t nStride = (size_t(r.nWidth) * nBits + 31) / 32 * 4;
    const size_t nOffset = HEADER_SIZE + 4 * nColours;
    std::vector<std::uint8_t> aDIB(nOffset + nStride * size_t(r.nHeight), 0);
    put32(aDIB, 0, HEADER_SIZE);
    put32(aDIB, 4, std::uint32_t(r.nWidth));
    put32(aDIB, 8, std::uint32_t(r.nHeight));
    put16(aDIB, 12, 1);
    put16(aDIB, 14, std::uint32_t(nBits));
    put32(aDIB, 20, std::uint32_t(nStride * size_t(r.nHeight)));
    put32(aDIB, 24, std::uint32_t(nXPerMetre));
    put32(aDIB, 28, std::uint32_t(nYPerMetre));
    put32(aDIB, 32, std::uint32_t(nColours));
    for (size_t i = 0; i < nColours; ++i)
    {
        // Line art: index 0 white, 1 black, as SANE's bits are.
        const std::uint8_t n = nBits == 1 ? std::uint8_t(i ? 0 : 255) : std::uint8_t(i);
        std::memset(&aDIB[HEADER_SIZE + 4 * i], n, 3);
    }
    for (int y = 0; y < r.nHeight; ++y)
    {
        std::uint8_t* pOut = &aDIB[nOffset + nStride * size_t(r.nHeight - 1 - y)];
        const size_t nLine = r.nBytesPerLine * size_t(y);
        if (nBits == 1)
            std::memcpy(pOut, &r.aGrey[nLine], r.nBytesPerLine);
        else if (nBits == 8)
            for (int x = 0; x < r.nWidth; ++x)
                pOut[x] = r.nDepth == 16 ? sample(&r.aGrey[nLine], 16, x) : r.aGrey[nLine + x];
        else
            for (int x = 0; x < r.nWidth; ++x)
                for (int c = 0; c < 3; ++c) // blue, green, red
                    pOut[3 * x + c] = r.aRGB.empty()
                                          ? sample(&r.aPlanes[2 - c][nLine], r.nDepth, x)
                                          : sample(&r.aRGB[nLine], r.nDepth, 3 * x + 2 - c);
    }
    return aDIB;
}

// The device's resolution in dots per inch, 0 when it has none.
double resolution(SANE_Handle pHandle)
{
    for (SANE_Int n = 1;; ++n)
    {
        const SANE_Option_Descriptor* pOption = sane_get_option_descriptor(pHandle, n);
        if (!pOption)
            return 0;
        if (!pOption->name || std::strcmp(pOption->name, SANE_NAME_SCAN_RESOLUTION) != 0 ||
            pOption->size < SANE_Int(sizeof(SANE_Word)))
            continue;
        SANE_Word nValue = 0;
        if (sane_control_option(pHandle, n, SANE_ACTION_GET_VALUE, &nValue, nullptr) !=
            SANE_STATUS_GOOD)
            return 0;
        return pOption->type == SANE_TYPE_FIXED ? SANE_UNFIX(nValue) : double(nValue);
    }
}

std::int32_t perMetre(double fDotsPerInch)
{
    return std::int32_t(std::lround(fDotsPerInch * METRES_PER_INCH));
}
// The threads of this process (the backend's reader among them, while it runs).
size_t threadCount()
{
    std::error_code aError;
    size_t n = 0;
    for (auto it = std::filesystem::directory_iterator("/proc/self/task", aError);
         !aError && it != std::filesystem::directory_iterator(); it.increment(aError))
        ++n;
    return n;
}

// Waits until the threads a backend started for this frame have ended by themselves. SANE's test
// backend (and any built on its thread helper) ends its reader thread with an asynchronous
// cancel in the read that takes a frame's last byte; one that lands while the thread holds a
// libc lock (malloc's, setlocale's) leaves the lock held and the process hung. A reader that
// has written everything ends on its own; one that does not end within the bound is left to
// the cancel, as any front end leaves it.
void awaitReaderEnd(size_t nThreadsBefore)
{
    constexpr int LOOKS = 20000; // 20 s in steps of a millisecond
    for (int i = 0; i < LOOKS && threadCount() > nThreadsBefore; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// Reads up to nUntil bytes of the frame into rOut (nUntil 0: to the end); the status that
// ended it.
SANE_Status readInto(SANE_Handle pHandle, size_t nUntil, std::vector<std::uint8_t>& rOut)
{
    std::uint8_t aBuffer[32768];
    while (nUntil == 0 || rOut.size() < nUntil)
    {
        const size_t nWanted =
            nUntil ? std::min(sizeof aBuffer, nUntil - rOut.size()) : sizeof aBuffer;
        SANE_Int nRead = 0;
        const SANE_Status eStatus = sane_read(pHandle, aBuffer, SANE_Int(nWanted), &nRead);
        if (eStatus != SANE_STATUS_GOOD)
            return eStatus;
        if (nRead < 0 || size_t(nRead) > nWanted || rOut.size() + size_t(nRead) > MAX_SCAN_BYTES)
            return SANE_STATUS_NO_MEM;
        rOut.insert(rOut.end(), aBuffer, aBuffer + nRead);
    }
    return SANE_STATUS_GOOD;
}

// Reads one frame into rOut; the status that ended it. A frame whose size is known ends with
// its last byte, read only once the backend's reader thread has ended; the read that would
// report the end is not made.
SANE_Status readFrame(SANE_Handle pHandle, const SANE_Parameters& rParams, size_t nThreadsBefore,
                      std::vector<std::uint8_t>& rOut)
{
    const size_t nExpected =
        rParams.lines > 0 ? size_t(rParams.bytes_per_line) * size_t(rParams.lines) : 0;
    if (nExpected > MAX_SCAN_BYTES)
        return SANE_STATUS_NO_MEM;
    rOut.clear();
    rOut.reserve(nExpected);
    if (nExpected == 0)
    {
        const SANE_Status eStatus = readInto(pHandle, 0, rOut);
        return eStatus == SANE_STATUS_EOF ? SANE_STATUS_GOOD : eStatus;
    }
    SANE_Status eStatus = readInto(pHandle, nExpected - 1, rOut);
    if (eStatus == SANE_STATUS_GOOD)
    {
        awaitReaderEnd(nThreadsBefore);
        eStatus = readInto(pHandle, nExpected, rOut);
    }
    return eStatus == SANE_STATUS_EOF ? SANE_STATUS_GOOD : eStatus;
}

// Where the frame of these parameters goes in the raster; none for a depth or size this does
// not turn into a bitmap.
std::vector<std::uint8_t>* frameOf(Raster& r, const SANE_Parameters& rParams)
{
    if (rParams.pixels_per_line <= 0 || rParams.bytes_per_line <= 0 ||
        (rParams.depth != 1 && rParams.depth != 8 && rParams.depth != 16))
        return nullptr;
    r.bColour = rParams.format != SANE_FRAME_GRAY;
    r.nWidth = rParams.pixels_per_line;
    r.nDepth = rParams.depth;
    r.nBytesPerLine = size_t(rParams.bytes_per_line);
    switch (rParams.format)
    {
    case SANE_FRAME_RGB:
        return &r.aRGB;
    case SANE_FRAME_RED:
    case SANE_FRAME_GREEN:
    case SANE_FRAME_BLUE:
        return &r.aPlanes[rParams.format - SANE_FRAME_RED];
    default:
        return &r.aGrey;
    }
}

// One scan of the device into a bitmap; the handle stays open for the clean-up.
Reply scanDevice(const char* pName, SANE_Handle& pHandle)
{
    if (sane_init(nullptr, nullptr) != SANE_STATUS_GOOD ||
        sane_open(pName, &pHandle) != SANE_STATUS_GOOD)
        return failure("the scanner failed: it cannot be opened");
    Raster aRaster;
    SANE_Status eStatus = SANE_STATUS_GOOD;
    for (bool bLast = false; !bLast && eStatus == SANE_STATUS_GOOD;)
    {
        SANE_Parameters aParams{};
        const size_t nThreadsBefore = threadCount();
        eStatus = sane_start(pHandle);
        if (eStatus == SANE_STATUS_GOOD)
            eStatus = sane_get_parameters(pHandle, &aParams);
        if (eStatus != SANE_STATUS_GOOD)
            break;
        std::vector<std::uint8_t>* pFrame = frameOf(aRaster, aParams);
        if (!pFrame)
        {
            eStatus = SANE_STATUS_UNSUPPORTED;
            break;
        }
        eStatus = readFrame(pHandle, aParams, nThreadsBefore, *pFrame);
        // Lines unknown before the end (a hand scanner): as many as came.
        aRaster.nHeight = int(pFrame->size() / aRaster.nBytesPerLine);
        bLast = aParams.last_frame == SANE_TRUE;
    }
    if (eStatus == SANE_STATUS_CANCELLED)
        return Reply{protocol::Result::CANCELLED, {}};
    if (eStatus != SANE_STATUS_GOOD)
        return failure(std::string("the scanner failed: ") + sane_strstatus(eStatus));
    const bool bPlanesComplete = aRaster.aPlanes[0].size() == aRaster.aPlanes[1].size() &&
                                 aRaster.aPlanes[1].size() == aRaster.aPlanes[2].size();
    if (aRaster.nHeight <= 0 || (aRaster.bColour && aRaster.aRGB.empty() && !bPlanesComplete))
        return failure("the scanner delivered no picture");
    const double fDotsPerInch = resolution(pHandle);
    return Reply{protocol::Result::DONE,
                 makeDIB(aRaster, perMetre(fDotsPerInch), perMetre(fDotsPerInch))};
}

// The names of SANE's devices, one a line.
Reply listDevices()
{
    if (sane_init(nullptr, nullptr) != SANE_STATUS_GOOD)
        return failure("SANE cannot be set up");
    const SANE_Device** pDevices = nullptr;
    if (sane_get_devices(&pDevices, SANE_TRUE) != SANE_STATUS_GOOD || !pDevices)
        return failure("SANE lists no devices");
    Reply aReply{protocol::Result::DONE, {}};
    for (const SANE_Device** p = pDevices; *p; ++p)
        if ((*p)->name && *(*p)->name && !std::strchr((*p)->name, '\n'))
        {
            aReply.aBytes.insert(aReply.aBytes.end(), (*p)->name,
                                 (*p)->name + std::strlen((*p)->name));
            aReply.aBytes.push_back('\n');
        }
    return aReply;
}

bool writeAll(int nFd, const void* pData, size_t nSize)
{
    const auto* p = static_cast<const char*>(pData);
    while (nSize > 0)
    {
        const ssize_t n = ::write(nFd, p, nSize);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        nSize -= size_t(n);
    }
    return true;
}

bool send(int nFd, const Reply& rReply)
{
    const std::uint32_t nResult = std::uint32_t(rReply.eResult);
    const std::uint64_t nSize = rReply.aBytes.size();
    return writeAll(nFd, &nResult, sizeof nResult) && writeAll(nFd, &nSize, sizeof nSize) &&
           writeAll(nFd, rReply.aBytes.data(), rReply.aBytes.size());
}

int run(int nArgs, char** ppArgs)
{
    // The office's descriptors are none of the helper's business: one that hangs must not keep
    // a pipe of the office open.
    ::close_range(3, ~0U, 0);
    // The answer has the standard output to itself: what backends print goes to the errors.
    const int nOut = ::dup(STDOUT_FILENO);
    if (nOut < 0 || ::dup2(STDERR_FILENO, STDOUT_FILENO) < 0)
        return 1;
    const std::string aWhat = nArgs > 1 ? ppArgs[1] : "";
    if (aWhat == "init")
    {
        const SANE_Status eStatus = sane_init(nullptr, nullptr);
        return send(nOut,
                    eStatus == SANE_STATUS_GOOD
                        ? Reply{protocol::Result::DONE, {}}
                        : failure(std::string("SANE cannot be set up: ") + sane_strstatus(eStatus)))
                   ? 0
                   : 1;
    }
    if (aWhat == "devices")
        return send(nOut, listDevices()) ? 0 : 1;
    if (aWhat != "scan" || nArgs != 3)
        return send(nOut, failure("usage: quorscan init | devices | scan DEVICE")), 2;
    SANE_Handle pHandle = nullptr;
    const Reply aReply = scanDevice(ppArgs[2], pHandle);
    if (!send(nOut, aReply))
        return 1;
    ::close(nOut);
    // After a whole picture the reader has ended and the device is put back to rest; after a
    // failure the process just ends (a cancel would meet a reader that may still run).
    if (aReply.eResult == protocol::Result::DONE && pHandle)
    {
        sane_cancel(pHandle);
        sane_close(pHandle);
        sane_exit();
    }
    return 0;
}
} // namespace
} // namespace twainscan

int main(int nArgs, char** ppArgs)
{
    try
    {
        return twainscan::run(nArgs, ppArgs);
    }
    catch (const std::bad_alloc&)
    {
        // out of memory: the office reads the missing or cut answer as a failed call
        return 3;
    }
}
