#pragma once

// Small bitmaps for previews: substitutes that show only a text while the real preview is not
// there yet, and bitmaps scaled into a width with a one-pixel frame.

#include <guikit/bitmapex.hxx>
#include <basetools/color.hxx>
#include <rtl/ustring.hxx>

#include <memory>

class OutputDevice;
class VirtualDevice;
class Size;

namespace qd
{
class PreviewRenderer
{
public:
    /** With a template device its digit language and background are copied; without one the
        background is white. With bHasFrame previews get a one-pixel frame. */
    explicit PreviewRenderer(const OutputDevice* pTemplate = nullptr, bool bHasFrame = true);
    ~PreviewRenderer();
    PreviewRenderer(const PreviewRenderer&) = delete;
    PreviewRenderer& operator=(const PreviewRenderer&) = delete;

    /** The document colour with the text centred on it, and the frame. */
    BitmapEx RenderSubstitution(const Size& rPreviewPixelSize,
                                const rtl::OUString& sSubstitutionText);

    /** The bitmap scaled into the width inside a frame, which it always gets; empty for a
        bitmap of width 0. */
    BitmapEx ScaleBitmap(const BitmapEx& rBitmap, int nWidth);

private:
    void SetupOutputSize(const Size& rPreviewPixelSize, const Size& rLogicalSize);
    void PaintSubstitutionText(const rtl::OUString& rSubstitutionText);
    void PaintFrame();

    std::unique_ptr<VirtualDevice> mpPreviewDevice;
    Color maFrameColor;
    bool mbHasFrame;
};
} // namespace qd
