// SANE as the scanner's source manager: devices, the chosen source, and a scan as a bitmap, each
// asked of SANE in a child process.
#include "sanesource.hxx"

#include <sane/sane.h>
#include <sane/saneopts.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>
#include <optional>

namespace twainscan
{
namespace
{
// A scan larger than this is refused rather than allocated: the sizes come from the device.
constexpr size_t MAX_SCAN_BYTES = size_t(512) << 20;
constexpr double METRES_PER_INCH = 39.37007874015748;
constexpr size_t HEADER_SIZE = 40;

void put16(std::vector<sal_uInt8>& r, size_t n, sal_uInt32 v)
{
    r[n] = sal_uInt8(v);
    r[n + 1] = sal_uInt8(v >> 8);
}

void put32(std::vector<sal_uInt8>& r, size_t n, sal_uInt32 v)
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
    std::vector<sal_uInt8> aGrey;      // a frame of grey (or line art)
    std::vector<sal_uInt8> aPlanes[3]; // red, green, blue frames of a three-pass scan
    std::vector<sal_uInt8> aRGB;       // interleaved colour
    size_t nBytesPerLine = 0;
};

// A colour sample of 8 bits from a line of the depth SANE gives.
sal_uInt8 sample(const sal_uInt8* pLine, int nDepth, int nIndex)
{
    if (nDepth == 1)
        return (pLine[nIndex / 8] >> (7 - nIndex % 8)) & 1 ? 255 : 0;
    if (nDepth == 16)
    {
        sal_uInt16 n;
        std::memcpy(&n, pLine + 2 * nIndex, 2); // the machine's byte order
        return sal_uInt8(n >> 8);
    }
    return pLine[nIndex];
}

// A bottom-up device-independent bitmap of the raster: line art in 1 bit, grey in 8 bits with a
// grey colour table, colour in 24 bits.
std::vector<sal_uInt8> makeDIB(const Raster& r, sal_Int32 nXPerMetre, sal_Int32 nYPerMetre)
{
    const int nBits = r.bColour ? 24 : r.nDepth == 1 ? 1 : 8;
    const size_t nColours = nBits == 24 ? 0 : size_t(1) << nBits;
    const size_t nStride = (size_t(r.nWidth) * nBits + 31) / 32 * 4;
    const size_t nOffset = HEADER_SIZE + 4 * nColours;
    std::vector<sal_uInt8> aDIB(nOffset + nStride * size_t(r.nHeight), 0);
    put32(aDIB, 0, HEADER_SIZE);
    put32(aDIB, 4, sal_uInt32(r.nWidth));
    put32(aDIB, 8, sal_uInt32(r.nHeight));
    put16(aDIB, 12, 1);
    put16(aDIB, 14, sal_uInt32(nBits));
    put32(aDIB, 20, sal_uInt32(nStride * size_t(r.nHeight)));
    put32(aDIB, 24, sal_uInt32(nXPerMetre));
    put32(aDIB, 28, sal_uInt32(nYPerMetre));
    put32(aDIB, 32, sal_uInt32(nColours));
    for (size_t i = 0; i < nColours; ++i)
    {
        // Line art: index 0 white, 1 black, as SANE's bits are.
        const sal_uInt8 n = nBits == 1 ? sal_uInt8(i ? 0 : 255) : sal_uInt8(i);
        std::memset(&aDIB[HEADER_SIZE + 4 * i], n, 3);
    }
    for (int y = 0; y < r.nHeight; ++y)
    {
        sal_uInt8* pOut = &aDIB[nOffset + nStride * size_t(r.nHeight - 1 - y)];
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

sal_Int32 perMetre(double fDotsPerInch)
{
    return sal_Int32(std::lround(fDotsPerInch * METRES_PER_INCH));
}
// What a child process answers: how its work ended, and the bytes it made (a bitmap, device
// names, or why it failed).
struct Reply
{
    SaneSource::Result eResult = SaneSource::Result::FAILED;
    std::vector<sal_uInt8> aBytes;
};

Reply failure(const std::string& rWhy)
{
    return Reply{SaneSource::Result::FAILED, std::vector<sal_uInt8>(rWhy.begin(), rWhy.end())};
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

bool readAll(int nFd, void* pData, size_t nSize)
{
    auto* p = static_cast<char*>(pData);
    while (nSize > 0)
    {
        const ssize_t n = ::read(nFd, p, nSize);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        nSize -= size_t(n);
    }
    return true;
}

// Runs rWork, which calls SANE, in a child process and returns its answer; none when the child
// ended without a whole one. The child is ended as soon as it has answered, so a backend that
// hangs while it cleans up (or in sane_exit) is no concern of the caller's.
std::optional<Reply> inChild(const std::function<Reply()>& rWork)
{
    int aFds[2];
    if (::pipe2(aFds, O_CLOEXEC) != 0)
        return std::nullopt;
    const pid_t nChild = ::fork();
    if (nChild < 0)
    {
        ::close(aFds[0]);
        ::close(aFds[1]);
        return std::nullopt;
    }
    if (nChild == 0)
    {
        ::close(aFds[0]);
        Reply aReply;
        try
        {
            aReply = rWork();
        }
        catch (const std::bad_alloc&)
        {
            aReply = failure("out of memory");
        }
        const sal_uInt32 nResult = sal_uInt32(aReply.eResult);
        const sal_uInt64 nSize = aReply.aBytes.size();
        const bool bSent = writeAll(aFds[1], &nResult, sizeof nResult) &&
                           writeAll(aFds[1], &nSize, sizeof nSize) &&
                           writeAll(aFds[1], aReply.aBytes.data(), aReply.aBytes.size());
        ::_exit(bSent ? 0 : 1); // no clean-up of SANE: that is where backends hang
    }
    ::close(aFds[1]);
    std::optional<Reply> aReply;
    sal_uInt32 nResult = 0;
    sal_uInt64 nSize = 0;
    if (readAll(aFds[0], &nResult, sizeof nResult) && readAll(aFds[0], &nSize, sizeof nSize) &&
        nResult <= sal_uInt32(SaneSource::Result::FAILED) && nSize <= MAX_SCAN_BYTES + 4096)
    {
        Reply aRead{SaneSource::Result(nResult), std::vector<sal_uInt8>(size_t(nSize))};
        if (readAll(aFds[0], aRead.aBytes.data(), aRead.aBytes.size()))
            aReply = std::move(aRead);
    }
    ::close(aFds[0]);
    ::kill(nChild, SIGKILL);
    while (::waitpid(nChild, nullptr, 0) < 0 && errno == EINTR)
    {
    }
    return aReply;
}

// The names of SANE's devices, one a line; in a child.
Reply listDevices()
{
    if (sane_init(nullptr, nullptr) != SANE_STATUS_GOOD)
        return failure("SANE cannot be set up");
    const SANE_Device** pDevices = nullptr;
    if (sane_get_devices(&pDevices, SANE_TRUE) != SANE_STATUS_GOOD || !pDevices)
        return failure("SANE lists no devices");
    Reply aReply{SaneSource::Result::DONE, {}};
    for (const SANE_Device** p = pDevices; *p; ++p)
        if ((*p)->name && *(*p)->name && !std::strchr((*p)->name, '\n'))
        {
            aReply.aBytes.insert(aReply.aBytes.end(), (*p)->name,
                                 (*p)->name + std::strlen((*p)->name));
            aReply.aBytes.push_back('\n');
        }
    return aReply;
}

std::vector<std::string> devices()
{
    const std::optional<Reply> aReply = inChild(listDevices);
    std::vector<std::string> aNames;
    if (!aReply || aReply->eResult != SaneSource::Result::DONE)
        return aNames;
    std::string aName;
    for (const sal_uInt8 c : aReply->aBytes)
        if (c == '\n')
            aNames.push_back(std::move(aName)), aName.clear();
        else
            aName.push_back(char(c));
    return aNames;
}
} // namespace

std::string& chosenSource()
{
    static std::string aName;
    return aName;
}

SaneSource::~SaneSource()
{
    closeSource();
    closeManager();
}

bool SaneSource::openManager()
{
    if (!m_bManagerOpen)
    {
        const std::optional<Reply> aReply = inChild(
            []
            {
                return Reply{sane_init(nullptr, nullptr) == SANE_STATUS_GOOD ? Result::DONE
                                                                             : Result::FAILED,
                             {}};
            });
        m_bManagerOpen = aReply && aReply->eResult == Result::DONE;
    }
    return m_bManagerOpen;
}

void SaneSource::closeManager()
{
    closeSource();
    m_bManagerOpen = false;
}

bool SaneSource::userSelect(std::string& rName)
{
    // No selection dialog: the choice is the default source, remembered for later scans.
    if (!defaultSource(rName))
        return false;
    chosenSource() = rName;
    return true;
}

bool SaneSource::defaultSource(std::string& rName)
{
    if (!m_bManagerOpen)
        return false;
    const std::vector<std::string> aNames = devices();
    const char* pWanted = std::getenv("SANE_DEFAULT_DEVICE");
    const std::string aWanted = !chosenSource().empty() ? chosenSource() : pWanted ? pWanted : "";
    for (const std::string& rDevice : aNames)
        if (rDevice == aWanted)
        {
            rName = aWanted;
            return true;
        }
    if (aNames.empty())
        return false;
    rName = aNames.front();
    return true;
}

bool SaneSource::openSource(const std::string& rName)
{
    closeSource();
    // The device is opened by the scan's own process; here it only has to be there.
    if (!m_bManagerOpen || rName.empty())
        return false;
    m_aSource = rName;
    return true;
}

void SaneSource::closeSource()
{
    m_aSource.clear();
}

namespace
{
// Reads one frame into rOut; the status that ended it. A frame whose size is known ends with
// its last byte: the read that would say "end of file" is where the test backend cancels its
// reader thread, which can leave this process hanging.
SANE_Status readFrame(SANE_Handle pHandle, const SANE_Parameters& rParams,
                      std::vector<sal_uInt8>& rOut)
{
    const size_t nExpected =
        rParams.lines > 0 ? size_t(rParams.bytes_per_line) * size_t(rParams.lines) : 0;
    if (nExpected > MAX_SCAN_BYTES)
        return SANE_STATUS_NO_MEM;
    rOut.clear();
    rOut.reserve(nExpected);
    sal_uInt8 aBuffer[32768];
    while (nExpected == 0 || rOut.size() < nExpected)
    {
        const size_t nWanted =
            nExpected ? std::min(sizeof aBuffer, nExpected - rOut.size()) : sizeof aBuffer;
        SANE_Int nRead = 0;
        const SANE_Status eStatus = sane_read(pHandle, aBuffer, SANE_Int(nWanted), &nRead);
        if (eStatus == SANE_STATUS_EOF)
            return SANE_STATUS_GOOD;
        if (eStatus != SANE_STATUS_GOOD)
            return eStatus;
        if (nRead < 0 || size_t(nRead) > nWanted || rOut.size() + size_t(nRead) > MAX_SCAN_BYTES)
            return SANE_STATUS_NO_MEM;
        rOut.insert(rOut.end(), aBuffer, aBuffer + nRead);
    }
    return SANE_STATUS_GOOD;
}

// Where the frame of these parameters goes in the raster; none for a depth or size this does
// not turn into a bitmap.
std::vector<sal_uInt8>* frameOf(Raster& r, const SANE_Parameters& rParams)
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

// One scan of the device into a bitmap; in a child.
Reply scanDevice(const std::string& rName)
{
    SANE_Handle pHandle = nullptr;
    if (sane_init(nullptr, nullptr) != SANE_STATUS_GOOD ||
        sane_open(rName.c_str(), &pHandle) != SANE_STATUS_GOOD)
        return failure("the scanner failed: it cannot be opened");
    Raster aRaster;
    SANE_Status eStatus = SANE_STATUS_GOOD;
    for (bool bLast = false; !bLast && eStatus == SANE_STATUS_GOOD;)
    {
        SANE_Parameters aParams{};
        eStatus = sane_start(pHandle);
        if (eStatus == SANE_STATUS_GOOD)
            eStatus = sane_get_parameters(pHandle, &aParams);
        if (eStatus != SANE_STATUS_GOOD)
            break;
        std::vector<sal_uInt8>* pFrame = frameOf(aRaster, aParams);
        if (!pFrame)
        {
            eStatus = SANE_STATUS_UNSUPPORTED;
            break;
        }
        eStatus = readFrame(pHandle, aParams, *pFrame);
        // Lines unknown before the end (a hand scanner): as many as came.
        aRaster.nHeight = int(pFrame->size() / aRaster.nBytesPerLine);
        bLast = aParams.last_frame == SANE_TRUE;
    }
    // No sane_cancel: the process ends with this answer, and the scan with it.
    if (eStatus == SANE_STATUS_CANCELLED)
        return Reply{SaneSource::Result::CANCELLED, {}};
    if (eStatus != SANE_STATUS_GOOD)
        return failure(std::string("the scanner failed: ") + sane_strstatus(eStatus));
    const bool bPlanesComplete = aRaster.aPlanes[0].size() == aRaster.aPlanes[1].size() &&
                                 aRaster.aPlanes[1].size() == aRaster.aPlanes[2].size();
    if (aRaster.nHeight <= 0 || (aRaster.bColour && aRaster.aRGB.empty() && !bPlanesComplete))
        return failure("the scanner delivered no picture");
    const double fDotsPerInch = resolution(pHandle);
    return Reply{SaneSource::Result::DONE,
                 makeDIB(aRaster, perMetre(fDotsPerInch), perMetre(fDotsPerInch))};
}
} // namespace

SaneSource::Result SaneSource::scan(std::vector<sal_uInt8>& rDIB, std::string& rError)
{
    rDIB.clear();
    if (m_aSource.empty())
    {
        rError = "no scanner is open";
        return Result::FAILED;
    }
    const std::string aName = m_aSource;
    std::optional<Reply> aReply = inChild([&aName] { return scanDevice(aName); });
    if (!aReply)
    {
        rError = "the scanner failed: its process ended without an answer";
        return Result::FAILED;
    }
    switch (aReply->eResult)
    {
    case Result::DONE:
        rDIB = std::move(aReply->aBytes);
        return Result::DONE;
    case Result::CANCELLED:
        rError = "the scan was cancelled";
        return Result::CANCELLED;
    case Result::FAILED:
        break;
    }
    rError.assign(aReply->aBytes.begin(), aReply->aBytes.end());
    return Result::FAILED;
}

} // namespace twainscan
