// The view through which the slide-show engine draws into the show window: a canvas over the
// window, the map from the unit square of the slide to the window's pixels (the slide centred
// at its aspect ratio) and the window's changes passed on to the engine.
#pragma once

#include <basetools/gen.hxx>

#include <com/tav/quor/awt/MouseEvent.hxx>
#include <com/tav/quor/awt/XMouseListener.hxx>
#include <com/tav/quor/awt/XMouseMotionListener.hxx>
#include <com/tav/quor/geometry/IntegerSize2D.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/presentation/XSlideShowView.hxx>
#include <com/tav/quor/geometry/RealSize2D.hxx>
#include <com/tav/quor/rendering/XAnimatedSprite.hxx>
#include <com/tav/quor/rendering/XAnimation.hxx>
#include <com/tav/quor/rendering/XCustomSprite.hxx>
#include <com/tav/quor/rendering/XSpriteCanvas.hxx>
#include <com/tav/quor/util/XModifyListener.hxx>
#include <cppo/implbase.hxx>
#include <cppo/silentproperties.hxx>
#include <orv/Sequence.hxx>
#include <orv/WeakReference.hxx>
#include <rtl/ref.hxx>

#include <guikit/bitmap.hxx>

#include <memory>
#include <mutex>
#include <vector>

class MouseEvent;
class QdDrawDocument;

namespace qd
{
class ShowWindow;
class SlideshowImpl;

// Keeps the last frame the engine drew and where, and paints it into the show window. Its
// property "Window" is the show window's component window, where the engine places the players'
// video windows.
class ShowCanvas
    : public cppo::SilentProperties<cppo::WeakImplHelper<com::tav::quor::rendering::XSpriteCanvas,
                                                         com::tav::quor::beans::XPropertySet>>
{
public:
    explicit ShowCanvas(ShowWindow* pWindow) : mpWindow(pWindow) {}
    void Detach() { mpWindow = nullptr; }

    void clear() override;
    void drawPoint(const com::tav::quor::geometry::RealPoint2D&,
                   const com::tav::quor::rendering::ViewState&,
                   const com::tav::quor::rendering::RenderState&) override
    {
    }
    void drawLine(const com::tav::quor::geometry::RealPoint2D&,
                  const com::tav::quor::geometry::RealPoint2D&,
                  const com::tav::quor::rendering::ViewState&,
                  const com::tav::quor::rendering::RenderState&) override
    {
    }
    void drawPolyPolygon(
        const com::tav::quor::orv::Reference<com::tav::quor::rendering::XPolyPolygon2D>&,
        const com::tav::quor::rendering::ViewState&,
        const com::tav::quor::rendering::RenderState&) override
    {
    }
    void fillPolyPolygon(
        const com::tav::quor::orv::Reference<com::tav::quor::rendering::XPolyPolygon2D>&,
        const com::tav::quor::rendering::ViewState&,
        const com::tav::quor::rendering::RenderState&) override
    {
    }
    com::tav::quor::orv::Reference<com::tav::quor::rendering::XCanvasFont>
    createFont(const com::tav::quor::rendering::FontRequest&,
               const com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>&,
               const com::tav::quor::geometry::Matrix2D&) override
    {
        return {};
    }
    void drawText(const com::tav::quor::rendering::StringContext&,
                  const com::tav::quor::orv::Reference<com::tav::quor::rendering::XCanvasFont>&,
                  const com::tav::quor::rendering::ViewState&,
                  const com::tav::quor::rendering::RenderState&, sal_Int8) override
    {
    }
    void drawBitmap(const com::tav::quor::orv::Reference<com::tav::quor::rendering::XBitmap>&,
                    const com::tav::quor::rendering::ViewState&,
                    const com::tav::quor::rendering::RenderState&) override;
    com::tav::quor::orv::Reference<com::tav::quor::rendering::XGraphicDevice> getDevice() override
    {
        return {};
    }
    // The engine hands over whole frames: it copies nothing and asks for no sprites here.
    void copyRect(const com::tav::quor::orv::Reference<com::tav::quor::rendering::XBitmapCanvas>&,
                  const com::tav::quor::geometry::RealRectangle2D&,
                  const com::tav::quor::rendering::ViewState&,
                  const com::tav::quor::rendering::RenderState&,
                  const com::tav::quor::geometry::RealRectangle2D&,
                  const com::tav::quor::rendering::ViewState&,
                  const com::tav::quor::rendering::RenderState&) override
    {
    }
    com::tav::quor::orv::Reference<com::tav::quor::rendering::XAnimatedSprite>
    createSpriteFromAnimation(
        const com::tav::quor::orv::Reference<com::tav::quor::rendering::XAnimation>&) override
    {
        return {};
    }
    com::tav::quor::orv::Reference<com::tav::quor::rendering::XAnimatedSprite>
    createSpriteFromBitmaps(
        const com::tav::quor::orv::Sequence<
            com::tav::quor::orv::Reference<com::tav::quor::rendering::XBitmap>>&,
        sal_Int8) override
    {
        return {};
    }
    com::tav::quor::orv::Reference<com::tav::quor::rendering::XCustomSprite>
    createCustomSprite(const com::tav::quor::geometry::RealSize2D&) override
    {
        return {};
    }
    com::tav::quor::orv::Reference<com::tav::quor::rendering::XSprite> createClonedSprite(
        const com::tav::quor::orv::Reference<com::tav::quor::rendering::XSprite>&) override
    {
        return {};
    }
    // A frame is shown as it comes, so an update shows the last one again.
    bool updateScreen(bool bUpdateAll) override;

    com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySetInfo>
    getPropertySetInfo() override
    {
        return {};
    }
    // "UnsafeScrolling" is taken and changes nothing: frames are never scrolled here.
    void setPropertyValue(const rtl::OUString& rName,
                          const com::tav::quor::orv::Any& rValue) override;
    com::tav::quor::orv::Any getPropertyValue(const rtl::OUString& rName) override;

    // The last frame's pixel at (x, y) of the frame as 0xRRGGBB; 0 outside it.
    sal_uInt32 FramePixel(sal_Int32 x, sal_Int32 y) const;
    int CountFrames() const { return mnFrames; }
    Point FramePosition() const { return maFramePos; }
    // Paints the last frame into the show window while it paints; at any other time asks the
    // window to paint (a display shows only what a window paints in its paint).
    void PaintFrame();

private:
    // The last frame as the window draws it, made once per frame.
    const Bitmap& FrameBitmap();

    ShowWindow* mpWindow;
    int mnFrames = 0;
    com::tav::quor::geometry::IntegerSize2D maSize;
    com::tav::quor::orv::Sequence<sal_Int8> maPixels;
    Point maFramePos;
    std::unique_ptr<Bitmap> mpFrameBitmap;
};

class SlideShowView : public cppo::WeakImplHelper<com::tav::quor::presentation::XSlideShowView>
{
public:
    SlideShowView(ShowWindow& rWindow, QdDrawDocument* pDoc, sal_Int32 eAnimationMode,
                  SlideshowImpl* pController, bool bFullScreen);

    com::tav::quor::orv::Reference<com::tav::quor::rendering::XSpriteCanvas> getCanvas() override;
    void clear() override;
    com::tav::quor::geometry::AffineMatrix2D getTransformation() override;
    void addTransformationListener(
        const com::tav::quor::orv::Reference<com::tav::quor::util::XModifyListener>&) override;
    void removeTransformationListener(
        const com::tav::quor::orv::Reference<com::tav::quor::util::XModifyListener>&) override;
    void setMouseCursor(sal_Int16 nPointerShape) override;
    void addMouseListener(
        const com::tav::quor::orv::Reference<com::tav::quor::awt::XMouseListener>&) override;
    void removeMouseListener(
        const com::tav::quor::orv::Reference<com::tav::quor::awt::XMouseListener>&) override;
    void addMouseMotionListener(
        const com::tav::quor::orv::Reference<com::tav::quor::awt::XMouseMotionListener>&) override;
    void removeMouseMotionListener(
        const com::tav::quor::orv::Reference<com::tav::quor::awt::XMouseMotionListener>&) override;

    void paint();
    void windowResized();
    // Mouse input from the show window, passed on to the engine's listeners; false when the
    // press or release was swallowed.
    bool mousePressed(const MouseEvent& rEvent);
    bool mouseReleased(const MouseEvent& rEvent);
    void mouseMoved(const MouseEvent& rEvent);
    void ignoreNextMouseRelease() { mbMousePressedEaten = true; }
    ShowCanvas* GetShowCanvas() const { return mxCanvas.get(); }
    const Rectangle& GetPresentationArea() const { return maPresentationArea; }
    void dispose();

private:
    void updateRequest();
    com::tav::quor::awt::MouseEvent ToAwt(const MouseEvent& rEvent);
    enum class MouseKind
    {
        Pressed,
        Released,
        Dragged,
        Moved
    };
    // Tells the listeners outside the view's mutex, so that they may call back from another
    // thread's lock; a listener that throws misses nothing but its own call.
    void Forward(MouseKind eKind, const com::tav::quor::awt::MouseEvent& rEvent);

    std::recursive_mutex maMutex;
    rtl::Reference<ShowCanvas> mxCanvas;
    ShowWindow* mpWindow;
    QdDrawDocument* mpDoc;
    SlideshowImpl* mpController;
    std::vector<com::tav::quor::orv::WeakReference<com::tav::quor::util::XModifyListener>>
        maTransformationListeners;
    std::vector<com::tav::quor::orv::Reference<com::tav::quor::awt::XMouseListener>>
        maMouseListeners;
    std::vector<com::tav::quor::orv::Reference<com::tav::quor::awt::XMouseMotionListener>>
        maMouseMotionListeners;
    Rectangle maPresentationArea;
    sal_Int32 meAnimationMode;
    bool mbFirstPaint = true;
    bool mbFullScreen;
    bool mbMousePressedEaten = false;
};
} // namespace qd
