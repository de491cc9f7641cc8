// A toolkit output device as a component device, for components that paint into a device
// their caller supplies (rendering, printing).

#pragma once

#include <cppo/implbase.hxx>
#include <orv/Reference.hxx>
#include <com/tav/quor/awt/DeviceInfo.hxx>
#include <com/tav/quor/awt/XBitmap.hxx>
#include <com/tav/quor/awt/XDevice.hxx>
#include <com/tav/quor/awt/XGraphics.hxx>
#include <com/tav/quor/lang/XOrvTunnel.hxx>

class Bitmap;
class OutputDevice;

/** The component device over a toolkit output device it does not own. Whoever owns the
    output device takes it away (SetOutputDevice(nullptr)) before it ends. */
class ZAVXDevice
    : public cppo::WeakImplHelper<com::tav::quor::awt::XDevice, com::tav::quor::lang::XOrvTunnel>
{
public:
    explicit ZAVXDevice(OutputDevice* pOutDev = nullptr) : mpOutDev(pOutDev) {}

    void SetOutputDevice(OutputDevice* pOutDev) { mpOutDev = pOutDev; }
    OutputDevice* GetOutputDevice() const { return mpOutDev; }

    /** The output device behind a component device of this bridge; null for an empty
        reference, a device of another kind, or one whose output device was taken away. */
    static OutputDevice*
    GetOutputDevice(const com::tav::quor::orv::Reference<com::tav::quor::awt::XDevice>& xDevice);

    // XDevice; all raise DisposedException once the output device was taken away.
    com::tav::quor::awt::DeviceInfo getInfo() override;
    com::tav::quor::orv::Reference<com::tav::quor::awt::XBitmap>
    createBitmap(sal_Int32 nX, sal_Int32 nY, sal_Int32 nWidth, sal_Int32 nHeight) override;
    /** A graphics whose output goes to this device; it keeps the component device. */
    com::tav::quor::orv::Reference<com::tav::quor::awt::XGraphics> createGraphics() override;

    /** A component bitmap holding a copy of the bitmap's pixels, opaque. */
    static com::tav::quor::orv::Reference<com::tav::quor::awt::XBitmap>
    CreateBitmap(const Bitmap& rBitmap);

    static const com::tav::quor::orv::Sequence<sal_Int8>& getOrvTunnelImplementationId();
    sal_Int64 getSomething(const com::tav::quor::orv::Sequence<sal_Int8>& rId) override;

private:
    OutputDevice& checkedDevice();

    OutputDevice* mpOutDev;
};
