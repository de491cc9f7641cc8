// Small bitmaps for previews: pages painted at a size, substitutes that show only a text while
// the real preview is not there yet, and bitmaps scaled into a width with a one-pixel frame.
#pragma once

#include <guikit/bitmapex.hxx>
#include <itemstore/brdcst.hxx>
#include <basetools/color.hxx>
#include <rtl/ustring.hxx>

#include <memory>

class OutputDevice;
class QdPage;
class VirtualDevice;
class Size;

namespace qd
{
class DrawDocShell;
class DrawView;

class PreviewRenderer : public QfxListener
{
public:
    /** With a template device its digit language and background are copied; without one the
        background is white. With bHasFrame previews get a one-pixel frame. */
    explicit PreviewRenderer(const OutputDevice* pTemplate = nullptr, bool bHasFrame = true);
    ~PreviewRenderer() override;
    PreviewRenderer(const PreviewRenderer&) = delete;
    PreviewRenderer& operator=(const PreviewRenderer&) = delete;

    /** The page painted into the width, its height from the page's proportions; empty without
        a page. */
    BitmapEx RenderPage(const QdPage* pPage, int nWidth, const rtl::OUString& sSubstitutionText);
    /** The page painted at the size, with the substitution text over it when not empty; empty
        when the page, its document shell or the view is missing. */
    BitmapEx RenderPage(const QdPage* pPage, const Size& rPreviewPixelSize,
                        const rtl::OUString& sSubstitutionText);

    /** The document colour with the text centred on it, and the frame. */
    BitmapEx RenderSubstitution(const Size& rPreviewPixelSize,
                                const rtl::OUString& sSubstitutionText);

    /** The bitmap scaled into the width inside a frame, which it always gets; empty for a
        bitmap of width 0. */
    BitmapEx ScaleBitmap(const BitmapEx& rBitmap, int nWidth);

    void Notify(QfxBroadcaster& rBroadcaster, const QfxHint& rHint) override;

private:
    void SetupOutputSize(const Size& rPreviewPixelSize, const Size& rLogicalSize);
    bool ProvideView(DrawDocShell* pDocShell);
    void PaintSubstitutionText(const rtl::OUString& rSubstitutionText);
    void PaintFrame();

    std::unique_ptr<VirtualDevice> mpPreviewDevice;
    std::unique_ptr<DrawView> mpView;
    DrawDocShell* mpDocShellOfView = nullptr;
    Color maFrameColor;
    bool mbHasFrame;
};
} // namespace qd
