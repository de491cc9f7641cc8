// What the preview cache asks of the view layer above it: a renderer that paints a page into a
// bitmap. The view shells' layer (viewshell/previewrenderer.cxx) defines these functions.
#pragma once

#include <guikit/bitmapex.hxx>

#include <memory>

class QdPage;
class Size;

namespace qd
{
class PreviewRenderer;

namespace slidesorter::cache
{
struct PageRendererDeleter
{
    void operator()(PreviewRenderer* pRenderer) const;
};
using PageRendererPtr = std::unique_ptr<PreviewRenderer, PageRendererDeleter>;

/** A renderer of previews on a white background without a frame. */
PageRendererPtr CreatePageRenderer();
/** The page painted at the pixel size; empty when it cannot be painted. */
BitmapEx RenderPage(PreviewRenderer& rRenderer, const QdPage& rPage, const Size& rPixelSize);
} // namespace slidesorter::cache
} // namespace qd
