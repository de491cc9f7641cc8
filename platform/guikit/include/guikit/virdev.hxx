// Virtual devices: off-screen devices of a pixel size and bit count.
#ifndef GUIKIT_VIRDEV_HXX
#define GUIKIT_VIRDEV_HXX

#include <guikit/outdev.hxx>

// An off-screen device of a pixel size and bit count. Its painted content is rasterised on
// demand (GetBitmap, GetPixel); with output disabled it only feeds a connected metafile.
class VirtualDevice : public OutputDevice
{
public:
    // Bit count 0 means "as the screen" (24 bits here); 1 gives a black-and-white device.
    explicit VirtualDevice(sal_uInt16 nBitCount = 0);
    // Compatible with another device: its resolution and bit count.
    explicit VirtualDevice(const OutputDevice& rCompDev, sal_uInt16 nBitCount = 0);
    ~VirtualDevice() override;

    // Sets the size and erases the content; false for sizes with a negative side.
    bool SetOutputSizePixel(const Size& rNewSize, bool bErase = true);
    bool SetOutputSize(const Size& rNewSize, bool bErase = true)
    {
        return SetOutputSizePixel(LogicToPixel(rNewSize), bErase);
    }

    sal_uInt16 GetBitCount() const { return mnBitCount; }

    // Gives the device another resolution (pixels per inch), as a reference device would have.
    void SetReferenceDPI(sal_Int32 nDPIX, sal_Int32 nDPIY) { ImplSetDPI(nDPIX, nDPIY); }

private:
    sal_uInt16 mnBitCount;
};

#endif
