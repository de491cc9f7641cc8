/*
 * Renders small preview bitmaps on one virtual device that each call resizes and reuses, so the
 * device carries state from one call to the next. One path paints a background, a centred text
 * and, if asked for, a frame; the other scales a given bitmap and draws a frame round it. Both set
 * size, draw mode and map mode before they paint, and return a bitmap read back from the device.
 * Fills and frames are drawn in pixels, while the text is laid out in scaled logical units.
 */
#include <PreviewRenderer.hxx>

#include <guikit/outdevstate.hxx>
#include <guikit/virdev.hxx>
#include <uitools/colorcfg.hxx>

namespace qd
{
namespace
{
constexpr int FRAME_WIDTH = 1;
// The substitution text's height in pixels.
constexpr long SUBSTITUTION_FONT_HEIGHT = 11;
// The width in 1/100 mm that a substitution's map mode scales to its pixel width.
constexpr long SUBSTITUTION_LOGICAL_WIDTH = 1120;

// The toolkit knows no high-contrast mode, so previews keep the document's own colours.
constexpr sal_uInt32 PREVIEW_DRAW_MODE = 0;

// Reads the configuration on each call. The constructor keeps the frame colour it gets, while
// RenderSubstitution asks for the document colour anew each time.
Color configuredColor(qvtools::ColorConfigEntry eEntry)
{
    return Color(qvtools::ColorConfig().GetColorValue(eEntry).nColor);
}
} // namespace

PreviewRenderer::PreviewRenderer(const OutputDevice* pTemplate, bool bHasFrame)
    : mpPreviewDevice(new VirtualDevice), maFrameColor(configuredColor(qvtools::DOCBOUNDARIES)),
      mbHasFrame(bHasFrame)
{
    if (pTemplate != nullptr)
    {
        mpPreviewDevice->SetDigitLanguage(pTemplate->GetDigitLanguage());
        mpPreviewDevice->SetBackground(pTemplate->GetBackground());
    }
    else
    {
        mpPreviewDevice->SetBackground(Wallpaper(Color(COL_WHITE)));
    }
}

PreviewRenderer::~PreviewRenderer() = default;

BitmapEx PreviewRenderer::RenderSubstitution(const Size& rPreviewPixelSize,
                                             const rtl::OUString& rSubstitutionText)
{
    mpPreviewDevice->SetOutputSizePixel(rPreviewPixelSize);
    mpPreviewDevice->SetDrawMode(PREVIEW_DRAW_MODE);

    // Logical units that make the substitution text as large on every preview size.
    MapMode aMapMode(MAP_100TH_MM);
    // A preview 280 pixels wide gets a scale of 280/1120, a quarter.
    const Fraction aFinalScale(rPreviewPixelSize.Width(), SUBSTITUTION_LOGICAL_WIDTH);
    aMapMode.SetScaleX(aFinalScale);
    aMapMode.SetScaleY(aFinalScale);
    const int nFrameWidth = mbHasFrame ? FRAME_WIDTH : 0;
    // The frame's width in logical units becomes the origin, so that with a frame the logical
    // point (0, 0) lies one pixel inside the edge.
    aMapMode.SetOrigin(mpPreviewDevice->PixelToLogic(Point(nFrameWidth, nFrameWidth), aMapMode));
    mpPreviewDevice->SetMapMode(aMapMode);

    const Rectangle aPaintRectangle(Point(0, 0), mpPreviewDevice->GetOutputSizePixel());
    // The rectangle is in pixels, so mapping is off while it is drawn; with no line colour the
    // fill has no outline.
    mpPreviewDevice->EnableMapMode(false);
    mpPreviewDevice->SetLineColor();
    mpPreviewDevice->SetFillColor(configuredColor(qvtools::DOCCOLOR));
    mpPreviewDevice->DrawRect(aPaintRectangle);
    mpPreviewDevice->EnableMapMode(true);

    PaintSubstitutionText(rSubstitutionText);
    PaintFrame();

    const Size aSize(mpPreviewDevice->GetOutputSizePixel());
    mpPreviewDevice->EnableMapMode(false);
    BitmapEx aBitmap(mpPreviewDevice->GetBitmap(Point(0, 0), aSize));
    mpPreviewDevice->EnableMapMode(true);
    return aBitmap;
}

BitmapEx PreviewRenderer::ScaleBitmap(const BitmapEx& rBitmapEx, int nWidth)
{
    mpPreviewDevice->SetDrawMode(PREVIEW_DRAW_MODE);
    const Size aSize(rBitmapEx.GetSizePixel());
    if (aSize.Width() <= 0 || nWidth <= 0)
        return BitmapEx();

    // Keeps the proportions and rounds to the nearest pixel: 400 by 300 at width 100 gives 100 by
    // 75, of which the picture gets 98 by 73 inside the frame.
    const Size aFrameSize(nWidth,
                          static_cast<long>(aSize.Height() * nWidth / double(aSize.Width()) + 0.5));
    const Size aPreviewSize(aFrameSize.Width() - 2, aFrameSize.Height() - 2);
    mpPreviewDevice->SetMapMode(MapMode(MAP_PIXEL));
    mpPreviewDevice->SetOutputSizePixel(aFrameSize);

    // The frame is drawn whatever the has-frame flag says.
    mpPreviewDevice->SetFillColor();
    mpPreviewDevice->SetLineColor(maFrameColor);
    mpPreviewDevice->DrawRect(Rectangle(Point(0, 0), aFrameSize));

    BitmapEx aScaledBitmap(rBitmapEx);
    aScaledBitmap.Scale(aPreviewSize, BMP_SCALE_INTERPOLATE);
    mpPreviewDevice->DrawBitmapEx(Point(1, 1), aScaledBitmap);

    return BitmapEx(mpPreviewDevice->GetBitmap(Point(0, 0), aFrameSize));
}

void PreviewRenderer::PaintSubstitutionText(const rtl::OUString& rSubstitutionText)
{
    if (rSubstitutionText.isEmpty())
        return;
    mpPreviewDevice->Push(PUSH_FONT);
    Font aFont(mpPreviewDevice->GetFont());
    // Turned from pixels into logical units, so the text comes out equally high on the device
    // whatever the map mode's scale.
    aFont.SetHeight(mpPreviewDevice->PixelToLogic(Size(0, SUBSTITUTION_FONT_HEIGHT)).Height());
    mpPreviewDevice->SetFont(aFont);
    const Rectangle aTextBox(Point(0, 0),
                             mpPreviewDevice->PixelToLogic(mpPreviewDevice->GetOutputSizePixel()));
    mpPreviewDevice->DrawText(aTextBox, rSubstitutionText,
                              TEXT_DRAW_CENTER | TEXT_DRAW_VCENTER | TEXT_DRAW_MULTILINE |
                                  TEXT_DRAW_WORDBREAK);
    mpPreviewDevice->Pop();
}

void PreviewRenderer::PaintFrame()
{
    if (!mbHasFrame)
        return;
    const Rectangle aPaintRectangle(Point(0, 0), mpPreviewDevice->GetOutputSizePixel());
    mpPreviewDevice->EnableMapMode(false);
    mpPreviewDevice->SetLineColor(maFrameColor);
    // No fill, so the frame leaves the text and background painted before it.
    mpPreviewDevice->SetFillColor();
    mpPreviewDevice->DrawRect(aPaintRectangle);
    mpPreviewDevice->EnableMapMode(true);
}
} // namespace qd
