// SANE as the scanner's source manager: devices, the chosen source, and a scan as a bitmap.
#include "sanesource.hxx"

#include <sane/sane.h>
#include <sane/saneopts.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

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
        m_bManagerOpen = sane_init(nullptr, nullptr) == SANE_STATUS_GOOD;
    return m_bManagerOpen;
}

void SaneSource::closeManager()
{
    if (!m_bManagerOpen)
        return;
    closeSource();
    sane_exit();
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
    const SANE_Device** pDevices = nullptr;
    if (!m_bManagerOpen || sane_get_devices(&pDevices, SANE_TRUE) != SANE_STATUS_GOOD || !pDevices)
        return false;
    const char* pWanted = std::getenv("SANE_DEFAULT_DEVICE");
    const std::string aWanted = !chosenSource().empty() ? chosenSource() : pWanted ? pWanted : "";
    for (const SANE_Device** p = pDevices; *p; ++p)
        if ((*p)->name && aWanted == (*p)->name)
        {
            rName = aWanted;
            return true;
        }
    if (!pDevices[0] || !pDevices[0]->name)
        return false;
    rName = pDevices[0]->name;
    return true;
}

bool SaneSource::openSource(const std::string& rName)
{
    closeSource();
    SANE_Handle pHandle = nullptr;
    if (!m_bManagerOpen || sane_open(rName.c_str(), &pHandle) != SANE_STATUS_GOOD)
        return false;
    m_pHandle = pHandle;
    return true;
}

void SaneSource::closeSource()
{
    if (!m_pHandle)
        return;
    sane_close(m_pHandle);
    m_pHandle = nullptr;
}

namespace
{
// Reads one frame to its end into rOut; the status that ended it.
SANE_Status readFrame(SANE_Handle pHandle, const SANE_Parameters& rParams,
                      std::vector<sal_uInt8>& rOut)
{
    const size_t nExpected =
        rParams.lines > 0 ? size_t(rParams.bytes_per_line) * size_t(rParams.lines) : 0;
    rOut.clear();
    rOut.reserve(nExpected);
    sal_uInt8 aBuffer[32768];
    for (;;)
    {
        SANE_Int nRead = 0;
        const SANE_Status eStatus = sane_read(pHandle, aBuffer, sizeof aBuffer, &nRead);
        if (eStatus == SANE_STATUS_EOF)
            return SANE_STATUS_GOOD;
        if (eStatus != SANE_STATUS_GOOD)
            return eStatus;
        if (nRead < 0 || rOut.size() + size_t(nRead) > MAX_SCAN_BYTES)
            return SANE_STATUS_NO_MEM;
        rOut.insert(rOut.end(), aBuffer, aBuffer + nRead);
    }
}
} // namespace

SaneSource::Result SaneSource::scan(std::vector<sal_uInt8>& rDIB, std::string& rError)
{
    rDIB.clear();
    if (!m_pHandle)
    {
        rError = "no scanner is open";
        return Result::FAILED;
    }
    Raster aRaster;
    SANE_Status eStatus = SANE_STATUS_GOOD;
    for (bool bLast = false; !bLast && eStatus == SANE_STATUS_GOOD;)
    {
        SANE_Parameters aParams{};
        eStatus = sane_start(m_pHandle);
        if (eStatus == SANE_STATUS_GOOD)
            eStatus = sane_get_parameters(m_pHandle, &aParams);
        if (eStatus != SANE_STATUS_GOOD)
            break;
        if (aParams.pixels_per_line <= 0 || aParams.bytes_per_line <= 0 ||
            (aParams.depth != 1 && aParams.depth != 8 && aParams.depth != 16))
        {
            eStatus = SANE_STATUS_UNSUPPORTED;
            break;
        }
        std::vector<sal_uInt8>* pFrame = &aRaster.aGrey;
        switch (aParams.format)
        {
        case SANE_FRAME_RGB:
            pFrame = &aRaster.aRGB;
            break;
        case SANE_FRAME_RED:
        case SANE_FRAME_GREEN:
        case SANE_FRAME_BLUE:
            pFrame = &aRaster.aPlanes[aParams.format - SANE_FRAME_RED];
            break;
        default:
            break;
        }
        aRaster.bColour = aParams.format != SANE_FRAME_GRAY;
        aRaster.nWidth = aParams.pixels_per_line;
        aRaster.nDepth = aParams.depth;
        aRaster.nBytesPerLine = size_t(aParams.bytes_per_line);
        eStatus = readFrame(m_pHandle, aParams, *pFrame);
        // Lines unknown before the end (a hand scanner): as many as came.
        aRaster.nHeight = int(pFrame->size() / aRaster.nBytesPerLine);
        bLast = aParams.last_frame == SANE_TRUE;
    }
    sane_cancel(m_pHandle); // ends the scan, also one that failed
    if (eStatus == SANE_STATUS_CANCELLED)
    {
        rError = "the scan was cancelled";
        return Result::CANCELLED;
    }
    if (eStatus != SANE_STATUS_GOOD)
    {
        rError = std::string("the scanner failed: ") + sane_strstatus(eStatus);
        return Result::FAILED;
    }
    const bool bPlanesComplete = aRaster.aPlanes[0].size() == aRaster.aPlanes[1].size() &&
                                 aRaster.aPlanes[1].size() == aRaster.aPlanes[2].size();
    if (aRaster.nHeight <= 0 || (aRaster.bColour && aRaster.aRGB.empty() && !bPlanesComplete))
    {
        rError = "the scanner delivered no picture";
        return Result::FAILED;
    }
    const double fDotsPerInch = resolution(m_pHandle);
    rDIB = makeDIB(aRaster, perMetre(fDotsPerInch), perMetre(fDotsPerInch));
    return Result::DONE;
}

} // namespace twainscan
