// Previews by their pixels: pages painted with their master, substitutes with and without frame
// and text, and scaled bitmaps; and the idle state while a window paints.
#include <docshell/drawdocshell.hxx>
#include <viewshell/previewrenderer.hxx>
#include <docmodel/drawdoc.hxx>
#include <module/qdmod.hxx>
#include <docmodel/qdpage.hxx>
#include <tools/idledetection.hxx>

#include <office/loader.hxx>
#include <office/resource.hxx>
#include <shapekit/editeng.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/svdotext.hxx>
#include <shapekit/textitems.hxx>
#include <shapekit/xitems.hxx>

#include <guikit/bitmap.hxx>
#include <guikit/bmpacc.hxx>
#include <guikit/svapp.hxx>
#include <guikit/window.hxx>
#include <guikit/winrender.hxx>
#include <uitools/colorcfg.hxx>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
namespace previewrenderertest
{
// One letter per pixel: F frame colour, D document colour, R red, . anything else.
std::vector<std::string> pixels(const BitmapEx& rBitmapEx, const Color& rDocument)
{
    // Works on a local Bitmap because the access is acquired from it and released to it. If no
    // access is given, the result has no rows, so a comparison with expected rows fails instead of
    // crashing.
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
            // GetColor takes the row first, then the column. The frame colour is tested first, so
            // a document colour equal to light grey would be read as F; the fixture's colour
            // differs from both fixed ones.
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

// Gives the tests a known document colour. The setting goes through static calls and so outlives a
// single test, which is why TearDown replaces it with a default-constructed value.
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
    // Must stay equal to the colour set in SetUp: pixels() marks a pixel D only on an exact match.
    const Color maDocument{0x20, 0x40, 0x60};
};

TEST_F(PreviewRendererTest, SubstitutionIsTheDocumentColourInsideTheFrame)
{
    // The frame is one pixel wide and lies inside the requested size: 6 x 4 leaves 4 x 2 pixels of
    // document colour.
    qd::PreviewRenderer aFramed(nullptr, true);
    EXPECT_EQ(pixels(aFramed.RenderSubstitution(Size(6, 4), rtl::OUString()), maDocument),
              (std::vector<std::string>{"FFFFFF", "FDDDDF", "FDDDDF", "FFFFFF"}));
    // Without the frame the fill reaches the edges, so all 3 x 2 pixels are D.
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
    // The bounding box of the text. nTop at -1 means that nothing has been found yet, and nLeft
    // starts beyond the last column so that the first hit lowers it.
    long nTop = -1, nBottom = -1, nLeft = 120, nRight = -1;
    for (long y = 1; y < 59; ++y)
    {
        EXPECT_EQ('F', aRows[y].front());
        EXPECT_EQ('F', aRows[y].back());
        for (long x = 1; x < 119; ++x)
        {
            // Inside the frame, whatever is not exactly the document colour counts as text,
            // blended edge pixels of the letters included.
            if (aRows[y][x] == 'D')
                continue;
            // Rows are visited from the top down, so nTop keeps the first row with text while
            // nBottom is overwritten until the last one.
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
    // Dividing by 2.0 keeps half pixels: text in rows 25 to 34 has its middle at 29.5, within 4 of
    // the image's middle, 30.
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
    // An empty bitmap has no width to scale from; the result must be empty too, not a bare frame.
    EXPECT_TRUE(aRenderer.ScaleBitmap(BitmapEx(), 10).IsEmpty());
}
// Records the idle state that it sees while it paints.
class PaintingWindow : public ::Window
{
public:
    explicit PaintingWindow(::Window* pParent) : ::Window(pParent) {}
    void Paint(const Rectangle&) override { maSeen.push_back(qd::tools::GetIdleState(this)); }
    // One entry for each call of Paint, so comparing the whole vector also checks how often the
    // window was painted.
    std::vector<sal_Int32> maSeen;
};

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
    // Showing the windows has not painted them: the state is still idle and changes only during
    // RenderWindow below.
    EXPECT_EQ(qd::tools::IdleStateIdle, qd::tools::GetIdleState(pWindow));
    RenderWindow(aTop);
    EXPECT_EQ(pWindow->maSeen, (std::vector<sal_Int32>{qd::tools::IdleWindowPainting}));
    // The painting state must end with the paint, or the window would count as busy from then on.
    EXPECT_EQ(qd::tools::IdleStateIdle, qd::tools::GetIdleState(pWindow));
    // Another window painting does not make this one busy, nor a null window.
    EXPECT_EQ(qd::tools::IdleStateIdle, qd::tools::GetIdleState(&aTop));
}
// A slide whose master is blue all over and which holds a red box on its right half.
QdrRectObj* filledBox(QdDrawDocument& rDoc, const Rectangle& rRect, ColorData nColor)
{
    auto* pBox = new QdrRectObj(rRect);
    pBox->SetModel(&rDoc);
    pBox->SetMergedItem(XFillStyleItem(XFILL_SOLID));
    pBox->SetMergedItem(XFillColorItem(rtl::OUString(), Color(nColor)));
    // Without an outline the fill alone decides the colour up to the box's edge, where the tests
    // sample closely.
    pBox->SetMergedItem(XLineStyleItem(XLINE_NONE));
    return pBox;
}

// Expects a shell whose document has no pages yet, as it creates the first ones itself. Slide and
// master get the same size, so the master's blue box covers the whole page and the red one starts
// exactly at half the width.
void paintSample(qd::DrawDocShell& rShell)
{
    QdDrawDocument& rDoc = *rShell.GetDoc();
    rDoc.CreateFirstPages();
    QdPage* pSlide = rDoc.GetQdPage(0, PK_STANDARD);
    QdPage* pMaster = rDoc.GetMasterQdPage(0, PK_STANDARD);
    pSlide->SetSize(Size(28000, 21000));
    pMaster->SetSize(Size(28000, 21000));
    pMaster->NbcInsertObject(filledBox(rDoc, Rectangle(Point(0, 0), Size(28000, 21000)), COL_BLUE));
    pSlide->NbcInsertObject(
        filledBox(rDoc, Rectangle(Point(14000, 0), Size(14000, 21000)), COL_LIGHTRED));
}

// Takes x before y although the rows are indexed by y first. The checked access throws for a
// position outside the preview, so a preview that is too small fails the test.
char at(const std::vector<std::string>& rRows, long x, long y)
{
    return rRows.at(y).at(x);
}

Color colourAt(const BitmapEx& rBitmapEx, long x, long y)
{
    Bitmap aBitmap(rBitmapEx.GetBitmap());
    BitmapReadAccess* pAccess = aBitmap.AcquireReadAccess();
    // Without access the result is the transparent colour, which matches none of the colours the
    // tests expect.
    const Color aColor = pAccess ? Color(pAccess->GetColor(y, x)) : Color(COL_TRANSPARENT);
    aBitmap.ReleaseAccess(pAccess);
    return aColor;
}

// The tests that paint pages call this before InitModuleObject, so that the resource directory is
// set when the module starts.
void useModuleResources()
{
    office::setResourceDirectory(rtl::OUString::fromUtf8(office::programDirectory() + "/resource"));
}

TEST_F(PreviewRendererTest, PageIsPaintedWithItsMasterInsideTheFrame)
{
    useModuleResources();
    qd::InitModuleObject();
    {
        // The inner block destroys the shell, its document and the renderer before
        // ExitModuleObject runs.
        qd::DrawDocShell aShell;
        paintSample(aShell);
        qd::PreviewRenderer aRenderer;
        const QdPage* pSlide = aShell.GetDoc()->GetQdPage(0, PK_STANDARD);
        // (100 - 2) × 21000 / 28000 + 2 + 0.5, truncated.
        const BitmapEx aPreview = aRenderer.RenderPage(pSlide, 100, rtl::OUString());
        // In numbers: 98 x 0.75 is 73.5, and 2.5 more gives 76.
        ASSERT_EQ(Size(100, 76), aPreview.GetSizePixel());
        // pixels() has no letter for blue and returns a dot, which the loop below turns into B.
        std::vector<std::string> aRows = pixels(aPreview, maDocument);
        for (std::string& r : aRows) // blue is the master's background here
            for (char& c : r)
                if (c == '.')
                    c = 'B';
        EXPECT_EQ('F', at(aRows, 0, 0));
        EXPECT_EQ('F', at(aRows, 99, 75));
        EXPECT_EQ('B', at(aRows, 10, 38)) << "the master's background shows on the left";
        EXPECT_EQ('R', at(aRows, 80, 38)) << "the slide's box on the right";
        // Between the frame's sides lie 98 pixels, so the red box begins near x = 1 + 49 = 50.
        // Sampling at 48 and 52 leaves room for rounding at the edge.
        EXPECT_EQ('B', at(aRows, 48, 10));
        EXPECT_EQ('R', at(aRows, 52, 10));

        // The master page itself shows only its own objects: no box.
        const BitmapEx aMaster = aRenderer.RenderPage(
            aShell.GetDoc()->GetMasterQdPage(0, PK_STANDARD), 100, rtl::OUString());
        EXPECT_NE('R', at(pixels(aMaster, maDocument), 80, 38));

        // Without a page, or for a page of a document without shell: nothing.
        EXPECT_TRUE(aRenderer.RenderPage(nullptr, 100, rtl::OUString()).IsEmpty());
        // This document is built directly, without a DrawDocShell around it. Its page is valid,
        // yet the preview must come back empty.
        QdDrawDocument aLoose(DOCUMENT_TYPE_IMPRESS);
        aLoose.CreateFirstPages();
        EXPECT_TRUE(
            aRenderer.RenderPage(aLoose.GetQdPage(0, PK_STANDARD), 100, rtl::OUString()).IsEmpty());
    }
    qd::ExitModuleObject();
}

// The slide pane's preview of a dark slide shows its text of automatic colour light, of a
// light one dark.
TEST_F(PreviewRendererTest, AutomaticTextIsLightOnADarkSlide)
{
    useModuleResources();
    qd::InitModuleObject();
    {
        qd::DrawDocShell aShell;
        QdDrawDocument& rDoc = *aShell.GetDoc();
        rDoc.CreateFirstPages();
        QdPage* pSlide = rDoc.GetQdPage(0, PK_STANDARD);
        pSlide->SetSize(Size(28000, 21000));
        QdrObject* pText = QdrObjFactory::MakeNewObject(QdrInventor, OBJ_TEXT, nullptr, &rDoc);
        pText->SetLogicRect(Rectangle(Point(2000, 2000), Size(20000, 6000)));
        // A height of 3000 on a page 28000 wide gives letters of about 43 pixels in a preview of
        // 400, large enough to have solid strokes.
        pText->SetMergedItem(QvxFontHeightItem(3000, 100, EE_CHAR_FONTHEIGHT));
        // No colour is set on the text, so its colour stays automatic and has to follow the
        // background.
        EditTextObject aText;
        aText.paras().push_back(EEParaData{});
        aText.paras().back().aText = u"WWWW";
        pText->SetOutlinerParaObject(new OutlinerParaObject(aText));
        pSlide->NbcInsertObject(pText);
        QdrRectObj* pBackground = filledBox(rDoc, Rectangle(Point(), pSlide->GetSize()), COL_WHITE);
        pSlide->SetBackgroundObj(pBackground);
        qd::PreviewRenderer aRenderer;
        for (const auto& [aBackground, bLight] :
             {std::pair{Color(0x00, 0x00, 0x60), true}, std::pair{Color(0xFF, 0xFF, 0xC0), false}})
        {
            // The page keeps this same background object and only its fill changes, so the second
            // preview must not reuse the colour chosen for the first.
            pBackground->SetMergedItem(XFillColorItem(rtl::OUString(), aBackground));
            const BitmapEx aPreview = aRenderer.RenderPage(pSlide, 400, rtl::OUString());
            // 400 pixels for 28 cm: the frame's top left third holds the letters.
            Bitmap aBitmap(aPreview.GetBitmap());
            // Declared after aBitmap, so it is released before the bitmap is destroyed at the end
            // of each round.
            Bitmap::ScopedReadAccess pAccess(aBitmap);
            // The scan starts at the text box's corner: 2000 x 400 / 28000 is about 28 pixels.
            long nInk = 0;
            for (long y = 28; y < 70; ++y)
                for (long x = 28; x < 200; ++x)
                {
                    const sal_uInt8 nLuminance = Color(pAccess->GetColor(y, x)).GetLuminance();
                    // The limits keep the background itself from counting: the dark blue lies far
                    // below 200 and the pale yellow far above 100. Each matching pixel adds one.
                    nInk += bLight ? nLuminance >= 200 : nLuminance < 100;
                }
            EXPECT_GT(nInk, 50) << "no text to read on " << aBackground;
        }
    }
    qd::ExitModuleObject();
}

TEST_F(PreviewRendererTest, PagesOfTwoDocumentsAlternateAndADyingShellIsLetGo)
{
    useModuleResources();
    qd::InitModuleObject();
    {
        // Declared before both shells and so destroyed after them: the renderer must cope with the
        // death of either shell while it still exists.
        qd::PreviewRenderer aRenderer(nullptr, false);
        qd::DrawDocShell aFirst;
        paintSample(aFirst);
        {
            qd::DrawDocShell aSecond;
            paintSample(aSecond);
            // The second document's box is green.
            QdPage* pSlide = aSecond.GetDoc()->GetQdPage(0, PK_STANDARD);
            // paintSample inserts the red box last, so it is the slide's last object, whatever
            // CreateFirstPages put there before.
            pSlide->GetObj(pSlide->GetObjCount() - 1)
                ->SetMergedItem(XFillColorItem(rtl::OUString(), Color(COL_GREEN)));
            // Two rounds give the order first, second, first, second, so the renderer changes
            // documents in both directions.
            for (int i = 0; i < 2; ++i)
            {
                const BitmapEx aA = aRenderer.RenderPage(aFirst.GetDoc()->GetQdPage(0, PK_STANDARD),
                                                         Size(40, 30), rtl::OUString());
                const BitmapEx aB = aRenderer.RenderPage(pSlide, Size(40, 30), rtl::OUString());
                // The red or green half starts at x = 20 of 40, so x = 35 lies well inside it.
                EXPECT_EQ(Color(COL_LIGHTRED), colourAt(aA, 35, 15));
                EXPECT_EQ(Color(COL_GREEN), colourAt(aB, 35, 15));
                EXPECT_EQ(Color(COL_BLUE), colourAt(aB, 0, 0)) << "no frame";
            }
        } // the second shell dies while the renderer holds a view of it
        // The last page rendered belonged to the document that is now gone, so this call must move
        // to the first document without touching the old one.
        const BitmapEx aAgain = aRenderer.RenderPage(aFirst.GetDoc()->GetQdPage(0, PK_STANDARD),
                                                     Size(40, 30), rtl::OUString());
        EXPECT_EQ(Color(COL_LIGHTRED), colourAt(aAgain, 35, 15));
    }
    qd::ExitModuleObject();
}
} // namespace previewrenderertest
} // namespace
