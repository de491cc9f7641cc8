// The virtual device's construction and pixel size.
#include <guikit/virdev.hxx>

// Sets up an off-screen device with a white background and a surface of one pixel, which callers
// resize through SetOutputSizePixel; bit counts other than 1 become 24.
VirtualDevice::VirtualDevice(sal_uInt16 nBitCount)
    : OutputDevice(OUTDEV_VIRDEV), mnBitCount(nBitCount == 1 ? 1 : 24)
{
    SetBackground(Wallpaper(Color(COL_WHITE)));
    SetOutputSizePixel(Size(1, 1));
}

VirtualDevice::VirtualDevice(const OutputDevice& rCompDev, sal_uInt16 nBitCount)
    : VirtualDevice(nBitCount)
{
    ImplSetDPI(rCompDev.GetDPIX(), rCompDev.GetDPIY());
}

VirtualDevice::~VirtualDevice() = default;

bool VirtualDevice::SetOutputSizePixel(const Size& rNewSize, bool bErase)
{
    // A zero width or height is accepted; a negative one changes nothing.
    if (rNewSize.Width() < 0 || rNewSize.Height() < 0)
        return false;
    ImplSetOutputSizePixel(rNewSize);
    if (bErase)
        Erase();
    return true;
}
