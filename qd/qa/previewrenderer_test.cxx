// Previews by their pixels: substitutes with and without frame and text, and scaled bitmaps;
// and the idle state while a window paints.
#include <PreviewRenderer.hxx>
#include <tools/IdleDetection.hxx>

#include <guikit/bitmap.hxx>
#include <guikit/bmpacc.hxx>
#include <guikit/svapp.hxx>
#include <guikit/window.hxx>
#include <guikit/winrender.hxx>
#include <uitools/colorcfg.hxx>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// One letter per pixel: F frame colour, D document colour, R red, . anything else.
std::vector<std::string> pixels(const BitmapEx& rBitmapEx, const Color& rDocument)
{
    Bitmap aBitmap(rBitmapEx.GetBitmap());
    BitmapReadAccess* pAccess = aBitmap.AcquireReadAccess();
    std::vector<std::string> aRows;
    if (pAccess == nullptr)
        return aRows;
    const Size aSize(aBitmap.GetSizePixel());
    for (long y = 0; y < aSize.Height(); ++y)
    {
        std::string sRow;
        for (long x = 0; x < aSize.Width(); ++x)
        {
            const Color aColor(pAccess->GetColor(y, x));
            sRow += aColor == Color(COL_LIGHTGRAY)  ? 'F'
                    : aColor == rDocument           ? 'D'
                    : aColor == Color(COL_LIGHTRED) ? 'R'
                                                    : '.';
        }
        aRows.push_back(sRow);
    }
    aBitmap.ReleaseAccess(pAccess);
    return aRows;
}

class PreviewRendererTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A document colour of its own, so that the fill is seen to come from the settings.
        qvtools::ColorConfigValue aValue;
        aValue.nColor = RGB_COLORDATA(0x20, 0x40, 0x60);
        qvtools::ColorConfig::SetColorValue(qvtools::DOCCOLOR, aValue);
    }
    void TearDown() override
    {
        qvtools::ColorConfig::SetColorValue(qvtools::DOCCOLOR, qvtools::ColorConfigValue());
    }
    const Color maDocument{0x20, 0x40, 0x60};
};
} // namespace

TEST_F(PreviewRendererTest, SubstitutionIsTheDocumentColourInsideTheFrame)
{
    qd::PreviewRenderer aFramed(nullptr, true);
    EXPECT_EQ(pixels(aFramed.RenderSubstitution(Size(6, 4), rtl::OUString()), maDocument),
              (std::vector<std::string>{"FFFFFF", "FDDDDF", "FDDDDF", "FFFFFF"}));
    qd::PreviewRenderer aPlain(nullptr, false);
    EXPECT_EQ(pixels(aPlain.RenderSubstitution(Size(3, 2), rtl::OUString()), maDocument),
              (std::vector<std::string>{"DDD", "DDD"}));
}

TEST_F(PreviewRendererTest, SubstitutionTextIsCentredAndKeepsOffTheFrame)
{
    qd::PreviewRenderer aRenderer(nullptr, true);
    const std::vector<std::string> aRows =
        pixels(aRenderer.RenderSubstitution(Size(120, 60), u"Preview"), maDocument);
    ASSERT_EQ(60u, aRows.size());
    EXPECT_EQ(std::string(120, 'F'), aRows.front());
    EXPECT_EQ(std::string(120, 'F'), aRows.back());
    long nTop = -1, nBottom = -1, nLeft = 120, nRight = -1;
    for (long y = 1; y < 59; ++y)
    {
        EXPECT_EQ('F', aRows[y].front());
        EXPECT_EQ('F', aRows[y].back());
        for (long x = 1; x < 119; ++x)
        {
            if (aRows[y][x] == 'D')
                continue;
            nTop = nTop < 0 ? y : nTop;
            nBottom = y;
            nLeft = std::min(nLeft, x);
            nRight = std::max(nRight, x);
        }
    }
    ASSERT_GE(nTop, 0) << "no text was drawn";
    // About 11 pixels high, in the middle both ways (within a few pixels of rounding).
    EXPECT_LE(nBottom - nTop + 1, 12);
    EXPECT_GE(nBottom - nTop + 1, 6);
    EXPECT_NEAR((nTop + nBottom) / 2.0, 30, 4);
    EXPECT_NEAR((nLeft + nRight) / 2.0, 60, 4);
}

TEST_F(PreviewRendererTest, ScaledBitmapGetsAFrameWhateverTheFlag)
{
    Bitmap aRed(Size(4, 2), 24);
    aRed.Erase(Color(COL_LIGHTRED));
    qd::PreviewRenderer aRenderer(nullptr, false);
    // 2 x 10 / 4 + 0.5: a frame of 10 x 5 around 8 x 3 pixels of the bitmap.
    EXPECT_EQ(pixels(aRenderer.ScaleBitmap(BitmapEx(aRed), 10), maDocument),
              (std::vector<std::string>{"FFFFFFFFFF", "FRRRRRRRRF", "FRRRRRRRRF", "FRRRRRRRRF",
                                        "FFFFFFFFFF"}));
    EXPECT_TRUE(aRenderer.ScaleBitmap(BitmapEx(), 10).IsEmpty());
}

namespace
{
// Records the idle state that it sees while it paints.
class PaintingWindow : public Window
{
public:
    explicit PaintingWindow(Window* pParent) : Window(pParent) {}
    void Paint(const Rectangle&) override { maSeen.push_back(qd::tools::GetIdleState(this)); }
    std::vector<sal_Int32> maSeen;
};
} // namespace

TEST(IdleState, PaintingWindowIsNotIdle)
{
    Application::ImplResetForTest();
    EXPECT_EQ(qd::tools::IdleStateIdle, qd::tools::GetIdleState(nullptr));
    WorkWindow aTop;
    aTop.SetSizePixel(Size(20, 20));
    auto* pWindow = new PaintingWindow(&aTop);
    pWindow->SetSizePixel(Size(10, 10));
    pWindow->Show();
    aTop.Show();
    EXPECT_EQ(qd::tools::IdleStateIdle, qd::tools::GetIdleState(pWindow));
    RenderWindow(aTop);
    EXPECT_EQ(pWindow->maSeen, (std::vector<sal_Int32>{qd::tools::IdleWindowPainting}));
    EXPECT_EQ(qd::tools::IdleStateIdle, qd::tools::GetIdleState(pWindow));
    // Another window painting does not make this one busy, nor a null window.
    EXPECT_EQ(qd::tools::IdleStateIdle, qd::tools::GetIdleState(&aTop));
}
