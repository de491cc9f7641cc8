// The preview renderer: pages painted at a size with their master's objects, substitution bitmaps
// with a text, and bitmaps scaled with a frame.

#include <viewshell/previewrenderer.hxx>

#include <docshell/drawdocshell.hxx>
#include <previewcache/pagerenderer.hxx>
#include <view/drawview.hxx>
#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>

#include <guikit/outdevstate.hxx>
#include <itemstore/hint.hxx>
#include <guikit/virdev.hxx>
#include <uitools/colorcfg.hxx>

namespace qd
{
namespace
{
// The frame's width in pixels on each side, so a framed preview loses twice this in width and
// height.
constexpr int FRAME_WIDTH = 1;
// The substitution text's height in pixels.
constexpr long SUBSTITUTION_FONT_HEIGHT = 11;
// The width in 1/100 mm that a substitution's map mode scales to its pixel width.
constexpr long SUBSTITUTION_LOGICAL_WIDTH = 1120;

// The toolkit knows no high-contrast mode, so previews keep the document's own colours.
constexpr sal_uInt32 PREVIEW_DRAW_MODE = 0;

// Reads the configuration anew at each call. The frame colour is fetched once in the constructor,
// the substitution's fill each time one is rendered.
Color configuredColor(qvtools::ColorConfigEntry eEntry)
{
    return Color(qvtools::ColorConfig().GetColorValue(eEntry).nColor);
}
} // namespace

// The template lends only its digit language and background and is not kept, so it need not
// outlive the constructor. Without one the previews get a white background.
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

// Notify clears the pointer when the document shell dies, so listening is ended here only on a
// shell that still exists.
PreviewRenderer::~PreviewRenderer()
{
    if (mpDocShellOfView)
        EndListening(*mpDocShellOfView);
}

// Finds the height that keeps the page's proportions inside the frame. A page of 28000 x 21000 at
// width 202 with a frame: (202 - 2) / 1.333 + 2 + 0.5 = 152.5, cut to 152. The frame is taken off
// before the division and added back after it, as it does not scale with the page.
BitmapEx PreviewRenderer::RenderPage(const QdPage* pPage, int nWidth,
                                     const rtl::OUString& rSubstitutionText)
{
    if (!pPage)
        return BitmapEx();
    const Size aPageModelSize(pPage->GetSize());
    const int nFrameWidth = mbHasFrame ? 2 * FRAME_WIDTH : 0;
    const double fAspectRatio = double(aPageModelSize.Width()) / aPageModelSize.Height();
    const Size aPreviewSize(
        nWidth, static_cast<long>((nWidth - nFrameWidth) / fAspectRatio + nFrameWidth + 0.5));
    return RenderPage(pPage, aPreviewSize, rSubstitutionText);
}

// Sets up the device, lets the view paint the page into it, adds text and frame, and copies the
// pixels out. The bitmap is empty if there is no page, if its model is not a QdDrawDocument or has
// no document shell, or if the view cannot show the page.
BitmapEx PreviewRenderer::RenderPage(const QdPage* pPage, const Size& rPreviewPixelSize,
                                     const rtl::OUString& rSubstitutionText)
{
    if (!pPage)
        return BitmapEx();
    auto* pDocument = dynamic_cast<QdDrawDocument*>(pPage->GetModel());
    if (!pDocument || !ProvideView(pDocument->GetDocSh()))
        return BitmapEx();
    // Size and scale come before Erase, so that the whole new output area is cleared of the
    // previous preview.
    SetupOutputSize(rPreviewPixelSize, pPage->GetSize());
    mpPreviewDevice->SetDrawMode(PREVIEW_DRAW_MODE);
    mpPreviewDevice->Erase();

    // A master page is shown as the model's master page of its number; both are the same page.
    QdPage* pShown = const_cast<QdPage*>(pPage);
    if (!mpView->ShowQdrPage(pShown))
        return BitmapEx();
    // Slides show their master page's objects beneath their own; notes and handout pages
    // paint what they hold.
    QdrPaintInfo aInfo;
    aInfo.bWithMasterPage = pPage->GetPageKind() == PK_STANDARD && !pPage->IsMasterPage();
    // The show and the exports paint what the page shows: no header, footer, date or number
    // of the master that its settings hide.
    aInfo.aPaintFilter = [pShown](const QdrObject& rObj)
    { return pShown->checkVisibility(rObj, false); };
    // Set for each page anew: the view is reused, and the filter holds a pointer to the page it
    // was made for.
    mpView->SetPaintInfo(aInfo);
    mpView->SetDrawOutlinerBackground(mpPreviewDevice.get());
    // Objects may reach beyond the page, so the redraw is clipped to the page area. The clip is
    // popped before the text and the frame, which use the whole output.
    mpPreviewDevice->Push(PUSH_CLIPREGION);
    const Rectangle aPageArea(Point(0, 0), pPage->GetSize());
    mpPreviewDevice->IntersectClipRegion(aPageArea);
    mpView->CompleteRedraw(mpPreviewDevice.get(), aPageArea);
    mpPreviewDevice->Pop();

    // The frame comes last, so that neither the page nor the text can cover it.
    PaintSubstitutionText(rSubstitutionText);
    PaintFrame();

    const Size aSize(mpPreviewDevice->GetOutputSizePixel());
    // The map mode's origin is shifted by the frame, so with it on Point(0, 0) would mean the
    // pixel inside the frame. Off, the copy covers the full output in pixels.
    mpPreviewDevice->EnableMapMode(false);
    BitmapEx aPreview(mpPreviewDevice->GetBitmap(Point(0, 0), aSize));
    mpPreviewDevice->EnableMapMode(true);
    // The view stays for the next page of the same document, but lets go of this one once its
    // pixels are copied.
    mpView->HideQdrPage();
    return aPreview;
}

// Fits the page's width into the preview: a page 1000 pixels wide at scale 1 and a framed preview
// of 202 give the scale 200/1000. The height uses the same factor, so a preview of other
// proportions cuts the page off or leaves background below it, but does not distort it.
void PreviewRenderer::SetupOutputSize(const Size& rPreviewPixelSize, const Size& rLogicalSize)
{
    // The page's width in pixels at scale 1 decides the factor that fits it into the preview.
    MapMode aMapMode(MAP_100TH_MM);
    aMapMode.SetOrigin(Point(0, 0));
    const Size aPageSizePixel(mpPreviewDevice->LogicToPixel(rLogicalSize, aMapMode));
    const int nFrameWidth = mbHasFrame ? FRAME_WIDTH : 0;
    // A page without width would make a zero denominator; the scale then stays 1.
    if (aPageSizePixel.Width() > 0)
    {
        const Fraction aScale(rPreviewPixelSize.Width() - 2 * nFrameWidth, aPageSizePixel.Width());
        aMapMode.SetScaleX(aScale);
        aMapMode.SetScaleY(aScale);
    }
    // Worked out only after the scale is set, because the frame's pixel has to be turned into
    // logical units at the final scale.
    aMapMode.SetOrigin(mpPreviewDevice->PixelToLogic(Point(nFrameWidth, nFrameWidth), aMapMode));
    mpPreviewDevice->SetMapMode(aMapMode);
    mpPreviewDevice->SetOutputSizePixel(rPreviewPixelSize);
}

// Makes mpView fit the document shell and returns false if there is none. For a new shell the old
// view goes first, as it was built on the old shell, and listening moves along. A null shell also
// drops the view.
bool PreviewRenderer::ProvideView(DrawDocShell* pDocShell)
{
    if (pDocShell != mpDocShellOfView)
    {
        mpView.reset();
        if (mpDocShellOfView)
            EndListening(*mpDocShellOfView);
        mpDocShellOfView = pDocShell;
        if (mpDocShellOfView)
            StartListening(*mpDocShellOfView);
    }
    if (!mpDocShellOfView)
        return false;
    // Created only when missing, so further pages of the same document share one view.
    if (!mpView)
        mpView = std::make_unique<DrawView>(*mpDocShellOfView, mpPreviewDevice.get());
    return true;
}

void PreviewRenderer::Notify(QfxBroadcaster& rBroadcaster, const QfxHint& rHint)
{
    // The document shell dies: its view goes with it; listening ends with the broadcaster.
    const auto* pSimple = dynamic_cast<const QfxSimpleHint*>(&rHint);
    // Compared as broadcasters, since the shell and its broadcaster base may have different
    // addresses.
    if (pSimple && pSimple->GetId() == QFX_HINT_DYING && mpDocShellOfView &&
        &rBroadcaster == static_cast<QfxBroadcaster*>(mpDocShellOfView))
    {
        mpView.reset();
        // With null here the destructor does not touch the dead shell, and the next ProvideView
        // starts afresh.
        mpDocShellOfView = nullptr;
    }
}

// Needs neither page nor view: it fills the output with the configured document colour and paints
// the text and, if wanted, the frame on it.
BitmapEx PreviewRenderer::RenderSubstitution(const Size& rPreviewPixelSize,
                                             const rtl::OUString& rSubstitutionText)
{
    mpPreviewDevice->SetOutputSizePixel(rPreviewPixelSize);
    mpPreviewDevice->SetDrawMode(PREVIEW_DRAW_MODE);

    // Logical units that make the substitution text as large on every preview size.
    MapMode aMapMode(MAP_100TH_MM);
    // A preview 560 pixels wide gets the scale 560/1120, one half.
    const Fraction aFinalScale(rPreviewPixelSize.Width(), SUBSTITUTION_LOGICAL_WIDTH);
    aMapMode.SetScaleX(aFinalScale);
    aMapMode.SetScaleY(aFinalScale);
    const int nFrameWidth = mbHasFrame ? FRAME_WIDTH : 0;
    aMapMode.SetOrigin(mpPreviewDevice->PixelToLogic(Point(nFrameWidth, nFrameWidth), aMapMode));
    mpPreviewDevice->SetMapMode(aMapMode);

    const Rectangle aPaintRectangle(Point(0, 0), mpPreviewDevice->GetOutputSizePixel());
    // The fill is done in pixels, because the shifted origin and the scale would otherwise make
    // the rectangle miss part of the output.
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

// Scales to the width and keeps the proportions: 400 x 300 at width 200 gives 150.5, cut to 150,
// and the picture itself becomes 198 x 148 inside the frame. An empty bitmap or a width of 0 or
// less gives an empty result.
BitmapEx PreviewRenderer::ScaleBitmap(const BitmapEx& rBitmapEx, int nWidth)
{
    mpPreviewDevice->SetDrawMode(PREVIEW_DRAW_MODE);
    const Size aSize(rBitmapEx.GetSizePixel());
    if (aSize.Width() <= 0 || nWidth <= 0)
        return BitmapEx();

    const Size aFrameSize(nWidth,
                          static_cast<long>(aSize.Height() * nWidth / double(aSize.Width()) + 0.5));
    const Size aPreviewSize(aFrameSize.Width() - 2, aFrameSize.Height() - 2);
    // Replaces the scaled map mode that an earlier page or substitution left on the shared device;
    // the sizes and points below are pixels.
    mpPreviewDevice->SetMapMode(MapMode(MAP_PIXEL));
    mpPreviewDevice->SetOutputSizePixel(aFrameSize);

    // The frame is drawn whatever the has-frame flag says.
    mpPreviewDevice->SetFillColor();
    mpPreviewDevice->SetLineColor(maFrameColor);
    mpPreviewDevice->DrawRect(Rectangle(Point(0, 0), aFrameSize));

    // Scaled as a copy, so the caller's bitmap keeps its size.
    BitmapEx aScaledBitmap(rBitmapEx);
    aScaledBitmap.Scale(aPreviewSize, BMP_SCALE_INTERPOLATE);
    mpPreviewDevice->DrawBitmapEx(Point(1, 1), aScaledBitmap);

    return BitmapEx(mpPreviewDevice->GetBitmap(Point(0, 0), aFrameSize));
}

// An empty text paints nothing. The font is pushed and popped, so that the changed height does not
// stay on the device for later previews.
void PreviewRenderer::PaintSubstitutionText(const rtl::OUString& rSubstitutionText)
{
    if (rSubstitutionText.isEmpty())
        return;
    mpPreviewDevice->Push(PUSH_FONT);
    Font aFont(mpPreviewDevice->GetFont());
    // Converted back through the current map mode, so the text comes out 11 pixels high at any
    // scale.
    aFont.SetHeight(mpPreviewDevice->PixelToLogic(Size(0, SUBSTITUTION_FONT_HEIGHT)).Height());
    mpPreviewDevice->SetFont(aFont);
    const Rectangle aTextBox(Point(0, 0),
                             mpPreviewDevice->PixelToLogic(mpPreviewDevice->GetOutputSizePixel()));
    mpPreviewDevice->DrawText(aTextBox, rSubstitutionText,
                              TEXT_DRAW_CENTER | TEXT_DRAW_VCENTER | TEXT_DRAW_MULTILINE |
                                  TEXT_DRAW_WORDBREAK);
    mpPreviewDevice->Pop();
}

// Outlines the output in pixels without a fill, so what was painted inside stays. RenderPage has
// already moved and scaled the page to leave this border free.
void PreviewRenderer::PaintFrame()
{
    if (!mbHasFrame)
        return;
    const Rectangle aPaintRectangle(Point(0, 0), mpPreviewDevice->GetOutputSizePixel());
    mpPreviewDevice->EnableMapMode(false);
    mpPreviewDevice->SetLineColor(maFrameColor);
    mpPreviewDevice->SetFillColor();
    mpPreviewDevice->DrawRect(aPaintRectangle);
    mpPreviewDevice->EnableMapMode(true);
}
} // namespace qd

namespace qd::slidesorter::cache
{
// Deleted here, where the class is fully defined; a delete through a mere forward declaration
// would not reliably run its destructor.
void PageRendererDeleter::operator()(PreviewRenderer* pRenderer) const
{
    delete pRenderer;
}

// No template and no frame: the pages stand on white and use the full width of the bitmap.
PageRendererPtr CreatePageRenderer()
{
    return PageRendererPtr(new PreviewRenderer(nullptr, false));
}

// The page is a reference and so not null, but the result can still be empty, for instance when
// its document has no shell.
BitmapEx RenderPage(PreviewRenderer& rRenderer, const QdPage& rPage, const Size& rPixelSize)
{
    return rRenderer.RenderPage(&rPage, rPixelSize, rtl::OUString());
}
} // namespace qd::slidesorter::cache
