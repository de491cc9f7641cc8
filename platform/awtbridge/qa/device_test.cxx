/*
 * Paints a tiny virtual device afresh for every test and checks what ZAVXDevice gives out for it:
 * bitmaps, device info and the exceptions for refused calls. Bitmaps are judged by an outside
 * decoder: the DIB bytes go to a file, ImageMagick's convert turns that into PPM, and the parsed
 * pixels are compared with a list written row by row. The tests that decode therefore need convert
 * to be runnable. The fixture owns the device and passes its address to the wrapper, so the
 * wrapper is cut off before the device goes.
 */
#include <awtbridge/device.hxx>

#include <filtertesthelper.hxx>
#include <guikit/virdev.hxx>
#include <guikit/wall.hxx>

#include <com/tav/quor/awt/Size.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <rtl/ref.hxx>

#include <gtest/gtest.h>

namespace
{
namespace orv = com::tav::quor::orv;
namespace awt = com::tav::quor::awt;
namespace lang = com::tav::quor::lang;

// A 5 x 3 white device with a red pixel at (1, 0) and a blue 2 x 2 square at (3, 1).
struct DeviceTest : ::testing::Test
{
    void SetUp() override
    {
        maDevice.SetOutputSizePixel(Size(5, 3));
        maDevice.SetBackground(Wallpaper(Color(COL_WHITE)));
        maDevice.Erase();
        maDevice.DrawPixel(Point(1, 0), Color(COL_LIGHTRED));
        // With the line colour turned off the rectangle has no outline, so all four of its pixels
        // are blue fill.
        maDevice.SetLineColor();
        maDevice.SetFillColor(Color(COL_BLUE));
        maDevice.DrawRect(Rectangle(Point(3, 1), Size(2, 2)));
        mxDevice = new ZAVXDevice(&maDevice);
    }
    // The wrapper is reference counted and could outlive maDevice, so its pointer is taken away
    // first. A test may have done this already, so a second null has to be harmless.
    void TearDown() override { mxDevice->SetOutputDevice(nullptr); }

    // The pixels ImageMagick reads from a bitmap's DIB.
    filtertest::Pixels Decoded(const orv::Reference<awt::XBitmap>& xBitmap)
    {
        const orv::Sequence<sal_Int8> aDIB = xBitmap->getDIB();
        const std::string aPath = maDir.file("device.bmp");
        filtertest::WriteFile(aPath, std::vector<sal_uInt8>(aDIB.begin(), aDIB.end()));
        const filtertest::RunResult aRun =
            filtertest::Run({"convert", "bmp:" + aPath, "-depth", "8", "ppm:-"});
        // The ASSERT macros need a function returning void, so a failed run is noted here and
        // empty pixels go back, which then fail the caller's comparison as well.
        EXPECT_EQ(aRun.nExit, 0) << "ImageMagick's convert reads the DIB: " << aRun.aErr;
        return aRun.nExit == 0 ? filtertest::ParsePnm(aRun.aOut) : filtertest::Pixels{};
    }

    filtertest::TempDir maDir;
    VirtualDevice maDevice;
    rtl::Reference<ZAVXDevice> mxDevice;
};

// Pixels are 0xRRGGBB. COL_BLUE is the dark blue 0x000080, while COL_LIGHTRED is full red.
constexpr sal_uInt32 W = 0xFFFFFF, R = 0xFF0000, B = 0x000080;

TEST_F(DeviceTest, TheDeviceBitmapIsAWindowsBitmapOfItsPixels)
{
    const orv::Reference<awt::XBitmap> xBitmap = mxDevice->createBitmap(0, 0, 5, 3);
    EXPECT_EQ(xBitmap->getSize().Width, 5);
    EXPECT_EQ(xBitmap->getSize().Height, 3);
    EXPECT_EQ(xBitmap->getMaskDIB().getLength(), 0);
    const filtertest::Pixels aPixels = Decoded(xBitmap);
    EXPECT_EQ(aPixels, (filtertest::Pixels{5, 3, {W, R, W, W, W, W, W, W, B, B, W, W, W, B, B}}));
}

TEST_F(DeviceTest, APartOfTheDeviceIsTakenInPixelsWhateverTheMapMode)
{
    // Were the rectangle read in hundredths of a millimetre, other pixels would come out. Taken in
    // pixels it covers columns 1 to 3 of rows 0 and 1: red, white, white, then white, white, blue.
    maDevice.SetMapMode(MapMode(MAP_100TH_MM));
    const filtertest::Pixels aPixels = Decoded(mxDevice->createBitmap(1, 0, 3, 2));
    EXPECT_EQ(aPixels, (filtertest::Pixels{3, 2, {R, W, W, W, W, B}}));
    EXPECT_TRUE(maDevice.IsMapModeEnabled()) << "the map mode is left as it was";
}

TEST_F(DeviceTest, TheInfoGivesSizeAndResolution)
{
    // A metre has 1 / 0.0254 inches, so 254 dots per inch make 10000 pixels per metre and 127 make
    // 5000.
    maDevice.SetReferenceDPI(254, 127);
    const awt::DeviceInfo aInfo = mxDevice->getInfo();
    EXPECT_EQ(aInfo.Width, 5);
    EXPECT_EQ(aInfo.Height, 3);
    EXPECT_EQ(aInfo.PixelPerMeterX, 10000);
    EXPECT_EQ(aInfo.PixelPerMeterY, 5000);
    EXPECT_EQ(aInfo.BitsPerPixel, 24);
}

TEST_F(DeviceTest, AnEmptyRectangleOrAGoneDeviceIsRefused)
{
    // The device is still there for these two calls, so it is the zero width and the negative
    // height that are refused.
    EXPECT_THROW(mxDevice->createBitmap(0, 0, 0, 3), lang::IllegalArgumentException);
    EXPECT_THROW(mxDevice->createBitmap(0, 0, 5, -1), lang::IllegalArgumentException);
    mxDevice->SetOutputDevice(nullptr);
    EXPECT_THROW(mxDevice->getInfo(), lang::DisposedException);
    EXPECT_THROW(mxDevice->createBitmap(0, 0, 5, 3), lang::DisposedException);
}
} // namespace
