// The scanner manager component: the office's one scanner context, the choice of the source,
// a scan through the state machine and the scanned picture as a BMP byte stream.

#pragma once

#include <com/tav/quor/awt/XBitmap.hxx>
#include <com/tav/quor/scanner/XScannerManager.hxx>
#include <cppo/implbase.hxx>
#include <osl/mutex.hxx>

#include <vector>

namespace twainscan
{

namespace orv = com::tav::quor::orv;
namespace scanner = com::tav::quor::scanner;

class ScannerManager
    : public cppo::WeakImplHelper<scanner::XScannerManager, com::tav::quor::awt::XBitmap>
{
public:
    ScannerManager() = default;

    orv::Sequence<scanner::ScannerContext> SAL_CALL getAvailableScanners() override;
    bool SAL_CALL configureScanner(scanner::ScannerContext& rContext) override;
    void SAL_CALL
    startScan(const scanner::ScannerContext& rContext,
              const orv::Reference<com::tav::quor::lang::XEventListener>& xListener) override;
    scanner::ScanError SAL_CALL getError(const scanner::ScannerContext& rContext) override;
    orv::Reference<com::tav::quor::awt::XBitmap>
        SAL_CALL getBitmap(const scanner::ScannerContext& rContext) override;

    com::tav::quor::awt::Size SAL_CALL getSize() override;
    orv::Sequence<sal_Int8> SAL_CALL getDIB() override;
    orv::Sequence<sal_Int8> SAL_CALL getMaskDIB() override;

    // For the state machine, on the user-interface thread.
    void storeImage(std::vector<sal_uInt8>&& rDIB) { m_aImage = std::move(rDIB); }
    bool holdsImage() const { return !m_aImage.empty(); }

private:
    void checkContext(const scanner::ScannerContext& rContext);

    osl::Mutex m_aMutex;
    std::vector<sal_uInt8> m_aImage; // a device-independent bitmap, header first
};

} // namespace twainscan
