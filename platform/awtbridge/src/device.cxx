// A toolkit output device as a component device, with bitmaps handed out as 24-bit Windows bitmap
// files.
#include <awtbridge/device.hxx>

#include <guikit/bitmap.hxx>
#include <guikit/bmpacc.hxx>
#include <guikit/outdev.hxx>
#include <guikit/svapp.hxx>

#include <com/tav/quor/awt/Size.hxx>
#include <com/tav/quor/awt/XBitmap.hxx>
#include <com/tav/quor/awt/XGraphics.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <cppo/tunnel.hxx>

namespace orv = com::tav::quor::orv;
namespace awt = com::tav::quor::awt;
namespace lang = com::tav::quor::lang;

namespace
{
void putLE(orv::Sequence<sal_Int8>& rOut, sal_Int32& rPos, sal_uInt32 nValue, int nBytes)
{
    for (int i = 0; i < nBytes; ++i)
        rOut[rPos++] = static_cast<sal_Int8>((nValue >> (8 * i)) & 0xFF);
}

// A 24-bit Windows bitmap file (file header, BITMAPINFOHEADER, rows bottom-up, blue green
// red, each row padded to 4 bytes), which is what readers of a device-independent bitmap expect.
orv::Sequence<sal_Int8> bitmapFile(Bitmap& rBitmap)
{
    const Size aSize = rBitmap.GetSizePixel();
    const sal_uInt32 nRow = (static_cast<sal_uInt32>(aSize.Width()) * 3 + 3) & ~3u;
    const sal_uInt32 nPixels = nRow * static_cast<sal_uInt32>(aSize.Height());
    constexpr sal_uInt32 nHeaders = 14 + 40;
    orv::Sequence<sal_Int8> aOut(static_cast<sal_Int32>(nHeaders + nPixels));
    sal_Int32 nPos = 0;
    putLE(aOut, nPos, 0x4D42, 2); // "BM"
    putLE(aOut, nPos, nHeaders + nPixels, 4);
    putLE(aOut, nPos, 0, 4);
    putLE(aOut, nPos, nHeaders, 4);
    putLE(aOut, nPos, 40, 4);
    putLE(aOut, nPos, static_cast<sal_uInt32>(aSize.Width()), 4);
    putLE(aOut, nPos, static_cast<sal_uInt32>(aSize.Height()), 4);
    putLE(aOut, nPos, 1, 2);  // planes
    putLE(aOut, nPos, 24, 2); // bits per pixel
    putLE(aOut, nPos, 0, 4);  // no compression
    putLE(aOut, nPos, nPixels, 4);
    putLE(aOut, nPos, 0, 4); // resolution not given: the pixels are what counts
    putLE(aOut, nPos, 0, 4);
    putLE(aOut, nPos, 0, 4);
    putLE(aOut, nPos, 0, 4);
    BitmapReadAccess* pAccess = rBitmap.AcquireReadAccess();
    if (!pAccess)
        return aOut;
    for (long y = aSize.Height() - 1; y >= 0; --y)
    {
        const sal_Int32 nStart = nPos;
        for (long x = 0; x < aSize.Width(); ++x)
        {
            const BitmapColor aColor = pAccess->GetColor(y, x);
            aOut[nPos++] = static_cast<sal_Int8>(aColor.GetBlue());
            aOut[nPos++] = static_cast<sal_Int8>(aColor.GetGreen());
            aOut[nPos++] = static_cast<sal_Int8>(aColor.GetRed());
        }
        nPos = nStart + static_cast<sal_Int32>(nRow); // the padding stays zero
    }
    rBitmap.ReleaseAccess(pAccess);
    return aOut;
}

// A copy of the pixels a device had when it was asked; it does not follow later painting.
class ZAVXBitmap : public cppo::WeakImplHelper<awt::XBitmap>
{
public:
    explicit ZAVXBitmap(Bitmap aBitmap) : maBitmap(std::move(aBitmap)) {}

    awt::Size getSize() override
    {
        SolarMutexGuard aGuard;
        const Size aSize = maBitmap.GetSizePixel();
        return awt::Size(aSize.Width(), aSize.Height());
    }
    orv::Sequence<sal_Int8> getDIB() override
    {
        SolarMutexGuard aGuard;
        return bitmapFile(maBitmap);
    }
    // A device's pixels are all opaque.
    orv::Sequence<sal_Int8> getMaskDIB() override { return {}; }

private:
    Bitmap maBitmap;
};

// Output onto a device of this bridge, which it keeps alive.
class ZAVXGraphics : public cppo::WeakImplHelper<awt::XGraphics>
{
public:
    explicit ZAVXGraphics(orv::Reference<awt::XDevice> xDevice) : mxDevice(std::move(xDevice)) {}
    orv::Reference<awt::XDevice> getDevice() override { return mxDevice; }

private:
    const orv::Reference<awt::XDevice> mxDevice;
};
} // namespace

orv::Reference<awt::XBitmap> ZAVXDevice::CreateBitmap(const Bitmap& rBitmap)
{
    return new ZAVXBitmap(rBitmap);
}

OutputDevice* ZAVXDevice::GetOutputDevice(const orv::Reference<awt::XDevice>& xDevice)
{
    ZAVXDevice* pDevice = cppo::getFromTunnel<ZAVXDevice>(xDevice);
    return pDevice ? pDevice->GetOutputDevice() : nullptr;
}

OutputDevice& ZAVXDevice::checkedDevice()
{
    if (!mpOutDev)
        throw lang::DisposedException(u"the device has gone",
                                      static_cast<cppo::OWeakObject*>(this));
    return *mpOutDev;
}

awt::DeviceInfo ZAVXDevice::getInfo()
{
    SolarMutexGuard aGuard;
    const OutputDevice& rDev = checkedDevice();
    awt::DeviceInfo aInfo;
    const Size aSize = rDev.GetOutputSizePixel();
    aInfo.Width = aSize.Width();
    aInfo.Height = aSize.Height();
    // pixels per inch to pixels per metre, rounded
    aInfo.PixelPerMeterX = (rDev.GetDPIX() * 10000 + 127) / 254;
    aInfo.PixelPerMeterY = (rDev.GetDPIY() * 10000 + 127) / 254;
    aInfo.BitsPerPixel = 24;
    return aInfo;
}

orv::Reference<awt::XBitmap> ZAVXDevice::createBitmap(sal_Int32 nX, sal_Int32 nY, sal_Int32 nWidth,
                                                      sal_Int32 nHeight)
{
    SolarMutexGuard aGuard;
    OutputDevice& rDev = checkedDevice();
    if (nWidth <= 0 || nHeight <= 0 || !Bitmap::CanCreate(Size(nWidth, nHeight), 24))
        throw lang::IllegalArgumentException(u"createBitmap: a bitmap needs a positive size",
                                             static_cast<cppo::OWeakObject*>(this), 3);
    // the rectangle is in pixels whatever map mode the last painter left
    const bool bMap = rDev.IsMapModeEnabled();
    rDev.EnableMapMode(false);
    Bitmap aBitmap = rDev.GetBitmap(Point(nX, nY), Size(nWidth, nHeight));
    rDev.EnableMapMode(bMap);
    return new ZAVXBitmap(std::move(aBitmap));
}

orv::Reference<awt::XGraphics> ZAVXDevice::createGraphics()
{
    SolarMutexGuard aGuard;
    checkedDevice();
    return new ZAVXGraphics(this);
}

const orv::Sequence<sal_Int8>& ZAVXDevice::getOrvTunnelImplementationId()
{
    static const orv::Sequence<sal_Int8> s_aId = cppo::createTunnelId();
    return s_aId;
}

sal_Int64 ZAVXDevice::getSomething(const orv::Sequence<sal_Int8>& rId)
{
    return cppo::getSomethingImpl(rId, this);
}
