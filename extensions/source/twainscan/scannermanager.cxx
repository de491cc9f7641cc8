// The scanner manager: one context named "TWAIN", scans through the state machine, and the
// scanned picture handed over once as a BMP byte stream.
#include "scannermanager.hxx"

#include "twain.hxx"

#include <com/tav/quor/awt/Size.hxx>
#include <com/tav/quor/scanner/ScannerContext.hxx>
#include <com/tav/quor/scanner/ScannerException.hxx>
#include <cppo/factory.hxx>
#include <office/componentlibrary.hxx>

#include <cstring>

namespace twainscan
{
using rtl::OUString;

namespace
{
// Two bytes of signature, four of file size, four reserved and four of pixel offset make up the
// 14.
constexpr sal_Int32 FILE_HEADER_SIZE = 14;
constexpr sal_uInt32 BI_BITFIELDS = 3; // the compression whose three colour masks follow

// Reads four bytes low byte first whatever the machine's own order, so 28 00 00 00 (hex) gives 40.
// A field that would run past the end reads as 0, which lets callers pass a short bitmap without a
// check of their own.
sal_uInt32 get32(const std::vector<sal_uInt8>& r, size_t n)
{
    return r.size() < n + 4 ? 0
                            : sal_uInt32(r[n]) | sal_uInt32(r[n + 1]) << 8 |
                                  sal_uInt32(r[n + 2]) << 16 | sal_uInt32(r[n + 3]) << 24;
}

// Counts the four-byte entries between the header and the pixels, which getDIB needs to work out
// where the pixels start.
sal_uInt32 colourTableEntries(const std::vector<sal_uInt8>& rDIB)
{
    // The depth is the 16-bit field at offset 14; a bitmap too short to hold it gets depth 0 and
    // so no entries.
    const sal_uInt32 nBits = rDIB.size() < 16 ? 0 : sal_uInt32(rDIB[14] | rDIB[15] << 8);
    const sal_uInt32 nUsed = get32(rDIB, 32);
    // For palette depths a used count of 0 means the full table: 8 bits give 256 entries, 1 bit
    // gives 2.
    if (nBits == 1 || nBits == 4 || nBits == 8)
        return nUsed ? nUsed : 1u << nBits;
    // The colour masks are four bytes each, so they count as three more entries here.
    if (nBits == 16 || nBits == 32)
        return nUsed + (get32(rDIB, 16) == BI_BITFIELDS ? 3 : 0);
    return nBits == 24 ? nUsed : 0;
}
} // namespace

// Accepts only the context that getAvailableScanners hands out, and throws for any other.
void ScannerManager::checkContext(const scanner::ScannerContext& rContext)
{
    if (rContext.InternalData != 0 || rContext.ScannerName != u"TWAIN")
        throw scanner::ScannerException(u"Scanner does not exist",
                                        orv::Reference<scanner::XScannerManager>(this),
                                        scanner::ScanError_InvalidContext);
}

orv::Sequence<scanner::ScannerContext> ScannerManager::getAvailableScanners()
{
    osl::Guard<osl::Mutex> aGuard(m_aMutex);
    return {scanner::ScannerContext(u"TWAIN", 0)};
}

bool ScannerManager::configureScanner(scanner::ScannerContext& rContext)
{
    osl::Guard<osl::Mutex> aGuard(m_aMutex);
    checkContext(rContext);
    m_aImage.clear();
    return theTwainCoordinator().selectSource(*this);
}

void ScannerManager::startScan(
    const scanner::ScannerContext& rContext,
    const orv::Reference<com::tav::quor::lang::XEventListener>& xListener)
{
    osl::Guard<osl::Mutex> aGuard(m_aMutex);
    checkContext(rContext);
    // Dropped only after the context check, so a call with a wrong context leaves the earlier
    // picture in place, while an accepted one never leaves an old picture to pass for the new
    // scan.
    m_aImage.clear();
    theTwainCoordinator().performTransfer(*this, xListener);
}

scanner::ScanError ScannerManager::getError(const scanner::ScannerContext& rContext)
{
    osl::Guard<osl::Mutex> aGuard(m_aMutex);
    checkContext(rContext);
    const TwainCoordinator& rCoordinator = theTwainCoordinator();
    // Only NO_IMAGE counts as an error; every other status, including that of a scan still under
    // way, reports none.
    if (rCoordinator.status() != TwainCoordinator::Status::NO_IMAGE)
        return scanner::ScanError_ScanErrorNone;
    // A scanner that failed is told apart from a scan that was cancelled or never began.
    return rCoordinator.failure() == Failure::FAILED ? scanner::ScanError_ScanFailed
                                                     : scanner::ScanError_ScanCanceled;
}

orv::Reference<com::tav::quor::awt::XBitmap>
ScannerManager::getBitmap(const scanner::ScannerContext&)
{
    // The manager is its own bitmap object, so the reference shows whatever picture is held when
    // it is asked, not a copy from the time of this call.
    return this;
}

com::tav::quor::awt::Size ScannerManager::getSize()
{
    if (m_aImage.empty())
        return {0, 0};
    // Width and height sit at offsets 4 and 8 and are signed, so a top-down bitmap shows a
    // negative height. getDIB empties the picture, so the size has to be asked for first;
    // afterwards it is 0 by 0.
    return {sal_Int32(get32(m_aImage, 4)), sal_Int32(get32(m_aImage, 8))};
}

orv::Sequence<sal_Int8> ScannerManager::getDIB()
{
    if (m_aImage.empty())
        return {};
    std::vector<sal_uInt8> aImage;
    aImage.swap(m_aImage); // handed over once
    // The first header field is the header's own length. With a 40-byte header, an 8-bit bitmap
    // with used count 0 starts its pixels at 40 + 4 * 256 + 14 = 1078, and a 24-bit one without a
    // table at 54.
    const sal_uInt32 nOffset = get32(aImage, 0) + 4 * colourTableEntries(aImage) + FILE_HEADER_SIZE;
    const sal_uInt32 nFileSize = sal_uInt32(aImage.size()) + FILE_HEADER_SIZE;
    orv::Sequence<sal_Int8> aStream(static_cast<sal_Int32>(nFileSize));
    sal_Int8* p = aStream.getArray();
    // Size and offset are split by shifts because the file format wants them low byte first on any
    // machine.
    const sal_uInt8 aHeader[FILE_HEADER_SIZE] = {'B',
                                                 'M',
                                                 sal_uInt8(nFileSize),
                                                 sal_uInt8(nFileSize >> 8),
                                                 sal_uInt8(nFileSize >> 16),
                                                 sal_uInt8(nFileSize >> 24),
                                                 0,
                                                 0,
                                                 0,
                                                 0,
                                                 sal_uInt8(nOffset),
                                                 sal_uInt8(nOffset >> 8),
                                                 sal_uInt8(nOffset >> 16),
                                                 sal_uInt8(nOffset >> 24)};
    std::memcpy(p, aHeader, FILE_HEADER_SIZE);
    std::memcpy(p + FILE_HEADER_SIZE, aImage.data(), aImage.size());
    return aStream;
}

orv::Sequence<sal_Int8> ScannerManager::getMaskDIB()
{
    // An empty sequence stands for no mask: a scan has no transparent parts.
    return {};
}

} // namespace twainscan

namespace
{
namespace orv = com::tav::quor::orv;

rtl::OUString scannerImplementationName()
{
    return u"com.tav.quor.scanner.ScannerManager";
}

orv::Sequence<rtl::OUString> scannerServiceNames()
{
    return {rtl::OUString(u"com.tav.quor.scanner.ScannerManager")};
}

orv::Reference<orv::XInterface>
CreateScannerManagerInstance(const orv::Reference<orv::XComponentContext>&)
{
    // The cast names the one base through which the new object becomes an XInterface reference, as
    // it implements more than one interface.
    return static_cast<cppo::OWeakObject*>(new twainscan::ScannerManager);
}

// The row of nulls ends the table and has to stay last.
const cppo::ImplementationEntry g_entries[] = {
    {CreateScannerManagerInstance, scannerImplementationName, scannerServiceNames,
     cppo::createSingleComponentFactory, nullptr, 0},
    {nullptr, nullptr, nullptr, nullptr, nullptr, 0},
};
} // namespace

OFFICE_COMPONENT_LIBRARY(g_entries)
