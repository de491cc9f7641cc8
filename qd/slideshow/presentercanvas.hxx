// The canvas of one pane of the presenter console: all panes draw into one shared canvas over
// a common parent window, each moved by its window's offset in that parent and clipped to the
// window; screen updates of all canvases that share one update canvas become one per turn of
// the main loop.
#pragma once

#include <com/tav/quor/awt/Point.hxx>
#include <com/tav/quor/awt/XWindow.hxx>
#include <com/tav/quor/awt/XWindowListener.hxx>
#include <com/tav/quor/lang/XInitialization.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <com/tav/quor/geometry/IntegerSize2D.hxx>
#include <com/tav/quor/geometry/RealPoint2D.hxx>
#include <com/tav/quor/geometry/RealSize2D.hxx>
#include <com/tav/quor/rendering/XAnimatedSprite.hxx>
#include <com/tav/quor/rendering/XAnimation.hxx>
#include <com/tav/quor/rendering/XBitmap.hxx>
#include <com/tav/quor/rendering/XCustomSprite.hxx>
#include <com/tav/quor/rendering/XSpriteCanvas.hxx>
#include <cppo/basemutex.hxx>
#include <cppo/compbase.hxx>
#include <basetools/link.hxx>

#include <rtl/ref.hxx>

#include <memory>

namespace qd::presenter
{
// One per update canvas, for the life of the process.
class CanvasUpdateRequester
{
public:
    static std::shared_ptr<CanvasUpdateRequester> Instance(
        const com::tav::quor::orv::Reference<com::tav::quor::rendering::XSpriteCanvas>& rxCanvas);
    explicit CanvasUpdateRequester(
        const com::tav::quor::orv::Reference<com::tav::quor::rendering::XSpriteCanvas>& rxCanvas);
    ~CanvasUpdateRequester();
    CanvasUpdateRequester(const CanvasUpdateRequester&) = delete;
    CanvasUpdateRequester& operator=(const CanvasUpdateRequester&) = delete;

    // The requests until the main loop runs again become one update, of all when any asked.
    void RequestUpdate(bool bUpdateAll);

private:
    DECL_LINK(Callback, void*);

    com::tav::quor::orv::Reference<com::tav::quor::rendering::XSpriteCanvas> mxCanvas;
    sal_uInt32 mnUserEventId = 0;
    bool mbUpdateFlag = false;
};

using PresenterCanvasBase = cppo::WeakComponentImplHelper<
    com::tav::quor::rendering::XSpriteCanvas, com::tav::quor::rendering::XBitmap,
    com::tav::quor::awt::XWindowListener, com::tav::quor::lang::XInitialization,
    com::tav::quor::lang::XServiceInfo>;

class PresenterCanvas : private cppo::BaseMutex, public PresenterCanvasBase
{
public:
    // For the component factory: initialize gives the references.
    PresenterCanvas();
    PresenterCanvas(
        const com::tav::quor::orv::Reference<com::tav::quor::rendering::XSpriteCanvas>&
            rxUpdateCanvas,
        const com::tav::quor::orv::Reference<com::tav::quor::awt::XWindow>& rxUpdateWindow,
        const com::tav::quor::orv::Reference<com::tav::quor::rendering::XCanvas>& rxSharedCanvas,
        const com::tav::quor::orv::Reference<com::tav::quor::awt::XWindow>& rxSharedWindow,
        const com::tav::quor::orv::Reference<com::tav::quor::awt::XWindow>& rxWindow);
    ~PresenterCanvas() override;

    void disposing() override;

    // update canvas, update window, shared window, shared canvas, window
    void initialize(const com::tav::quor::orv::Sequence<com::tav::quor::orv::Any>& rArgs) override;

    // XCanvas: drawing reaches the shared canvas in the window's place and clipped to it.
    // clear() clears nothing: it would clear every pane.
    void clear() override;
    void drawPoint(const com::tav::quor::geometry::RealPoint2D& aPoint,
                   const com::tav::quor::rendering::ViewState& aViewState,
                   const com::tav::quor::rendering::RenderState& aRenderState) override;
    void drawLine(const com::tav::quor::geometry::RealPoint2D& aStartPoint,
                  const com::tav::quor::geometry::RealPoint2D& aEndPoint,
                  const com::tav::quor::rendering::ViewState& aViewState,
                  const com::tav::quor::rendering::RenderState& aRenderState) override;
    void
    drawPolyPolygon(const com::tav::quor::orv::Reference<com::tav::quor::rendering::XPolyPolygon2D>&
                        xPolyPolygon,
                    const com::tav::quor::rendering::ViewState& aViewState,
                    const com::tav::quor::rendering::RenderState& aRenderState) override;
    void
    fillPolyPolygon(const com::tav::quor::orv::Reference<com::tav::quor::rendering::XPolyPolygon2D>&
                        xPolyPolygon,
                    const com::tav::quor::rendering::ViewState& aViewState,
                    const com::tav::quor::rendering::RenderState& aRenderState) override;
    com::tav::quor::orv::Reference<com::tav::quor::rendering::XCanvasFont>
    createFont(const com::tav::quor::rendering::FontRequest& aFontRequest,
               const com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>&
                   aExtraFontProperties,
               const com::tav::quor::geometry::Matrix2D& aFontMatrix) override;
    void
    drawText(const com::tav::quor::rendering::StringContext& aText,
             const com::tav::quor::orv::Reference<com::tav::quor::rendering::XCanvasFont>& xFont,
             const com::tav::quor::rendering::ViewState& aViewState,
             const com::tav::quor::rendering::RenderState& aRenderState,
             sal_Int8 nTextDirection) override;
    void
    drawBitmap(const com::tav::quor::orv::Reference<com::tav::quor::rendering::XBitmap>& xBitmap,
               const com::tav::quor::rendering::ViewState& aViewState,
               const com::tav::quor::rendering::RenderState& aRenderState) override;
    com::tav::quor::orv::Reference<com::tav::quor::rendering::XGraphicDevice> getDevice() override;
    // From the shared canvas as bitmap canvas; a copy within this canvas reads the shared
    // canvas in this window's place.
    void copyRect(
        const com::tav::quor::orv::Reference<com::tav::quor::rendering::XBitmapCanvas>& xSource,
        const com::tav::quor::geometry::RealRectangle2D& aSourceRect,
        const com::tav::quor::rendering::ViewState& aSourceViewState,
        const com::tav::quor::rendering::RenderState& aSourceRenderState,
        const com::tav::quor::geometry::RealRectangle2D& aDestRect,
        const com::tav::quor::rendering::ViewState& aDestViewState,
        const com::tav::quor::rendering::RenderState& aDestRenderState) override;

    // XSpriteCanvas: sprites of the shared canvas, else of the update canvas.
    com::tav::quor::orv::Reference<com::tav::quor::rendering::XAnimatedSprite>
    createSpriteFromAnimation(
        const com::tav::quor::orv::Reference<com::tav::quor::rendering::XAnimation>& xAnimation)
        override;
    com::tav::quor::orv::Reference<com::tav::quor::rendering::XAnimatedSprite>
    createSpriteFromBitmaps(
        const com::tav::quor::orv::Sequence<
            com::tav::quor::orv::Reference<com::tav::quor::rendering::XBitmap>>& aBitmaps,
        sal_Int8 nInterpolationMode) override;
    // Wrapped so that it moves with this window and is clipped to it.
    com::tav::quor::orv::Reference<com::tav::quor::rendering::XCustomSprite>
    createCustomSprite(const com::tav::quor::geometry::RealSize2D& aSpriteSize) override;
    com::tav::quor::orv::Reference<com::tav::quor::rendering::XSprite> createClonedSprite(
        const com::tav::quor::orv::Reference<com::tav::quor::rendering::XSprite>& xOriginal)
        override;
    // Asks the update canvas's requester; false without one.
    bool updateScreen(bool bUpdateAll) override;

    // XBitmap: the window's size; its pixels are what the shared canvas shows in its place.
    com::tav::quor::geometry::IntegerSize2D getSize() override;
    com::tav::quor::orv::Sequence<sal_Int8> getPixels() override;
    bool hasAlpha() override;
    // Always empty: a pane's canvas does not scale.
    com::tav::quor::orv::Reference<com::tav::quor::rendering::XBitmap>
    getScaledBitmap(const com::tav::quor::geometry::RealSize2D& aNewSize, bool bFast) override;

    com::tav::quor::orv::Reference<com::tav::quor::rendering::XSpriteCanvas> GetSpriteCanvas();

    // XWindowListener: a moved, resized or shown window is measured again before drawing.
    void windowResized(const com::tav::quor::awt::WindowEvent& rEvent) override;
    void windowMoved(const com::tav::quor::awt::WindowEvent& rEvent) override;
    void windowShown(const com::tav::quor::lang::EventObject& rEvent) override;
    void windowHidden(const com::tav::quor::lang::EventObject& rEvent) override;
    void disposing(const com::tav::quor::lang::EventObject& rEvent) override;

    rtl::OUString getImplementationName() override { return getImplementationName_static(); }
    bool supportsService(const rtl::OUString& rName) override;
    com::tav::quor::orv::Sequence<rtl::OUString> getSupportedServiceNames() override
    {
        return getSupportedServiceNames_static();
    }
    static rtl::OUString getImplementationName_static();
    static com::tav::quor::orv::Sequence<rtl::OUString> getSupportedServiceNames_static();

    // The view state moved by the window's offset and its clip limited to the window.
    com::tav::quor::rendering::ViewState
    MergeViewState(const com::tav::quor::rendering::ViewState& rViewState);
    com::tav::quor::rendering::ViewState
    MergeViewState(const com::tav::quor::rendering::ViewState& rViewState,
                   const com::tav::quor::awt::Point& rOffset);
    // The window's top left corner relative to the base window; (0, 0) unless both are
    // toolkit windows. The stored offset in the shared window is left as it is: a sprite
    // measured against the update window must not mark it as measured.
    com::tav::quor::awt::Point
    GetOffset(const com::tav::quor::orv::Reference<com::tav::quor::awt::XWindow>& rxBaseWindow);
    // A sprite at the location keeps to the window: the requested clip (in the sprite's
    // coordinates) limited to the window, or the window's rectangle without one.
    com::tav::quor::orv::Reference<com::tav::quor::rendering::XPolyPolygon2D> UpdateSpriteClip(
        const com::tav::quor::orv::Reference<com::tav::quor::rendering::XPolyPolygon2D>&
            rxOriginalClip,
        const com::tav::quor::geometry::RealPoint2D& rLocation);

private:
    void ThrowIfDisposed();

    com::tav::quor::orv::Reference<com::tav::quor::rendering::XSpriteCanvas> mxUpdateCanvas;
    com::tav::quor::orv::Reference<com::tav::quor::awt::XWindow> mxUpdateWindow;
    com::tav::quor::orv::Reference<com::tav::quor::rendering::XCanvas> mxSharedCanvas;
    com::tav::quor::orv::Reference<com::tav::quor::awt::XWindow> mxSharedWindow;
    com::tav::quor::orv::Reference<com::tav::quor::awt::XWindow> mxWindow;
    com::tav::quor::awt::Point maOffset;
    std::shared_ptr<CanvasUpdateRequester> mpUpdateRequester;
    bool mbOffsetUpdatePending = true;
};

using PresenterCustomSpriteBase =
    cppo::WeakComponentImplHelper<com::tav::quor::rendering::XCustomSprite>;

// A sprite of a pane: moved by the pane window's offset and clipped to the window.
class PresenterCustomSprite : private cppo::BaseMutex, public PresenterCustomSpriteBase
{
public:
    PresenterCustomSprite(
        const rtl::Reference<PresenterCanvas>& rpCanvas,
        const com::tav::quor::orv::Reference<com::tav::quor::rendering::XCustomSprite>& rxSprite,
        const com::tav::quor::orv::Reference<com::tav::quor::awt::XWindow>& rxBaseWindow,
        const com::tav::quor::geometry::RealSize2D& rSpriteSize);
    ~PresenterCustomSprite() override;
    void disposing() override;

    void setAlpha(double nAlpha) override;
    void move(const com::tav::quor::geometry::RealPoint2D& rNewPos,
              const com::tav::quor::rendering::ViewState& rViewState,
              const com::tav::quor::rendering::RenderState& rRenderState) override;
    void transform(const com::tav::quor::geometry::AffineMatrix2D& rTransformation) override;
    void clip(const com::tav::quor::orv::Reference<com::tav::quor::rendering::XPolyPolygon2D>&
                  rClip) override;
    void setPriority(double nPriority) override;
    void show() override;
    void hide() override;
    com::tav::quor::orv::Reference<com::tav::quor::rendering::XCanvas> getContentCanvas() override;

private:
    void ThrowIfDisposed();

    rtl::Reference<PresenterCanvas> mpCanvas;
    com::tav::quor::orv::Reference<com::tav::quor::rendering::XCustomSprite> mxSprite;
    com::tav::quor::orv::Reference<com::tav::quor::awt::XWindow> mxBaseWindow;
    com::tav::quor::geometry::RealPoint2D maPosition{0.0, 0.0};
    com::tav::quor::geometry::RealSize2D maSpriteSize;
};

com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> PresenterCanvas_createInstance(
    const com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext>&);
} // namespace qd::presenter
