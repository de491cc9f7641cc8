// The toolkit's sprite canvas: a cairo canvas whose content is shown, with its sprites over it,
// at each screen update.
#pragma once

#include <canvas/cairocanvas.hxx>

#include <com/tav/quor/geometry/RealSize2D.hxx>
#include <com/tav/quor/rendering/XAnimatedSprite.hxx>
#include <com/tav/quor/rendering/XAnimation.hxx>
#include <com/tav/quor/rendering/XCustomSprite.hxx>
#include <com/tav/quor/rendering/XSpriteCanvas.hxx>
#include <rtl/ref.hxx>

#include <functional>
#include <memory>
#include <vector>

namespace canvas
{
// Sets up a double-buffered canvas: drawing calls change a content canvas, and nothing reaches the
// screen canvas until updateScreen composes the content with the sprites over it and passes the
// result to the show handler. Content and screen are kept apart so that sprites never become part
// of the drawing and can be shown elsewhere at the next update. Sprites are separate shared states
// that the canvas only observes, so their lifetime belongs to whoever created them. The bitmap
// side of the class answers from the content, so reading the canvas back gives the drawing without
// its sprites.
struct SpriteState;

// Being an XBitmap as well as a canvas matters for copying: CairoCanvas::copyRect queries its
// source for XBitmap and rejects a canvas that does not offer it.
class CairoSpriteCanvas : public cppo::WeakImplHelper<com::tav::quor::rendering::XSpriteCanvas,
                                                      com::tav::quor::rendering::XBitmap>
{
public:
    /** What a screen update shows: the content with the sprites over it. */
    using ShowHandler = std::function<void(const CairoCanvas& rScreen)>;

    // The handler defaults to an empty std::function, which throws std::bad_function_call when
    // invoked, so it has to be tested before each call. Without a handler the result of an update
    // can still be read through getScreen.
    CairoSpriteCanvas(int nWidth, int nHeight, ShowHandler aShow = {});
    ~CairoSpriteCanvas() override;

    /** What the last screen update showed (white before the first). */
    const CairoCanvas& getScreen() const { return *mxScreen; }
    /** The content drawn so far, without sprites. */
    const CairoCanvas& getContent() const { return *mxContent; }

    // XCanvas: drawn into the content.
    void SAL_CALL clear() override;
    void SAL_CALL drawPoint(const com::tav::quor::geometry::RealPoint2D& aPoint,
                            const com::tav::quor::rendering::ViewState& aViewState,
                            const com::tav::quor::rendering::RenderState& aRenderState) override;
    void SAL_CALL drawLine(const com::tav::quor::geometry::RealPoint2D& aStartPoint,
                           const com::tav::quor::geometry::RealPoint2D& aEndPoint,
                           const com::tav::quor::rendering::ViewState& aViewState,
                           const com::tav::quor::rendering::RenderState& aRenderState) override;
    void SAL_CALL
    drawPolyPolygon(const com::tav::quor::orv::Reference<com::tav::quor::rendering::XPolyPolygon2D>&
                        xPolyPolygon,
                    const com::tav::quor::rendering::ViewState& aViewState,
                    const com::tav::quor::rendering::RenderState& aRenderState) override;
    void SAL_CALL
    fillPolyPolygon(const com::tav::quor::orv::Reference<com::tav::quor::rendering::XPolyPolygon2D>&
                        xPolyPolygon,
                    const com::tav::quor::rendering::ViewState& aViewState,
                    const com::tav::quor::rendering::RenderState& aRenderState) override;
    // CairoCanvas::drawText accepts only the font class that CairoCanvas::createFont makes, so
    // text drawn into the content needs a font that came from a cairo canvas.
    com::tav::quor::orv::Reference<com::tav::quor::rendering::XCanvasFont> SAL_CALL
    createFont(const com::tav::quor::rendering::FontRequest& aFontRequest,
               const com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>&
                   aExtraFontProperties,
               const com::tav::quor::geometry::Matrix2D& aFontMatrix) override;
    void SAL_CALL
    drawText(const com::tav::quor::rendering::StringContext& aText,
             const com::tav::quor::orv::Reference<com::tav::quor::rendering::XCanvasFont>& xFont,
             const com::tav::quor::rendering::ViewState& aViewState,
             const com::tav::quor::rendering::RenderState& aRenderState,
             sal_Int8 nTextDirection) override;
    void SAL_CALL
    drawBitmap(const com::tav::quor::orv::Reference<com::tav::quor::rendering::XBitmap>& xBitmap,
               const com::tav::quor::rendering::ViewState& aViewState,
               const com::tav::quor::rendering::RenderState& aRenderState) override;
    com::tav::quor::orv::Reference<com::tav::quor::rendering::XGraphicDevice>
        SAL_CALL getDevice() override;
    // If the source is itself a sprite canvas, its XBitmap side supplies the pixels, so the copy
    // holds that canvas's content and none of its sprites.
    void SAL_CALL copyRect(
        const com::tav::quor::orv::Reference<com::tav::quor::rendering::XBitmapCanvas>& xSource,
        const com::tav::quor::geometry::RealRectangle2D& aSourceRect,
        const com::tav::quor::rendering::ViewState& aSourceViewState,
        const com::tav::quor::rendering::RenderState& aSourceRenderState,
        const com::tav::quor::geometry::RealRectangle2D& aDestRect,
        const com::tav::quor::rendering::ViewState& aDestViewState,
        const com::tav::quor::rendering::RenderState& aDestRenderState) override;

    // XSpriteCanvas
    com::tav::quor::orv::Reference<com::tav::quor::rendering::XAnimatedSprite>
        SAL_CALL createSpriteFromAnimation(
            const com::tav::quor::orv::Reference<com::tav::quor::rendering::XAnimation>& xAnimation)
            override;
    com::tav::quor::orv::Reference<com::tav::quor::rendering::XAnimatedSprite>
        SAL_CALL createSpriteFromBitmaps(
            const com::tav::quor::orv::Sequence<
                com::tav::quor::orv::Reference<com::tav::quor::rendering::XBitmap>>& aBitmaps,
            sal_Int8 nInterpolationMode) override;
    com::tav::quor::orv::Reference<com::tav::quor::rendering::XCustomSprite> SAL_CALL
    createCustomSprite(const com::tav::quor::geometry::RealSize2D& aSpriteSize) override;
    com::tav::quor::orv::Reference<com::tav::quor::rendering::XSprite> SAL_CALL createClonedSprite(
        const com::tav::quor::orv::Reference<com::tav::quor::rendering::XSprite>& xOriginal)
        override;
    /** Composes the content and the shown sprites, lowest priority first (equal ones in the
        order they were made), and hands the result to the show handler. */
    bool SAL_CALL updateScreen(bool bUpdateAll) override;

    // XBitmap: the content.
    com::tav::quor::geometry::IntegerSize2D SAL_CALL getSize() override;
    // A caller that wants the sprites included has to read getScreen instead, after an
    // updateScreen.
    com::tav::quor::orv::Sequence<sal_Int8> SAL_CALL getPixels() override;
    bool SAL_CALL hasAlpha() override;
    com::tav::quor::orv::Reference<com::tav::quor::rendering::XBitmap> SAL_CALL
    getScaledBitmap(const com::tav::quor::geometry::RealSize2D& aNewSize, bool bFast) override;

private:
    // The returned pointer is what keeps the state alive, because maSprites stores weak pointers
    // only. A caller that drops it loses the sprite.
    std::shared_ptr<SpriteState> addSprite(rtl::Reference<CairoCanvas> xContent);

    // Reference-counted because CairoCanvas is itself an interface object. Both canvases must
    // exist for as long as this object does, since getContent and getScreen dereference them
    // without a test.
    rtl::Reference<CairoCanvas> mxContent;
    rtl::Reference<CairoCanvas> mxScreen;
    // May be empty, as the constructor's default leaves it.
    ShowHandler maShow;
    // The sprites live as long as their callers hold them.
    std::vector<std::weak_ptr<SpriteState>> maSprites;
    sal_uInt64 mnNextSprite = 0;
};
} // namespace canvas
