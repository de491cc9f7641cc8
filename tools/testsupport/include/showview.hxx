// A slide show's view and canvas for tests of the slide-show engine: the canvas keeps the last
// frame drawn and where, the view maps the slide onto a pixel area the test chooses.
#pragma once

#include <com/tav/quor/awt/MouseButton.hxx>
#include <com/tav/quor/awt/MouseEvent.hxx>
#include <com/tav/quor/awt/XMouseListener.hxx>
#include <com/tav/quor/awt/XMouseMotionListener.hxx>
#include <com/tav/quor/geometry/AffineMatrix2D.hxx>
#include <com/tav/quor/geometry/IntegerSize2D.hxx>
#include <com/tav/quor/presentation/XSlideShowView.hxx>
#include <com/tav/quor/rendering/RenderState.hxx>
#include <com/tav/quor/rendering/ViewState.hxx>
#include <com/tav/quor/rendering/XBitmap.hxx>
#include <com/tav/quor/geometry/RealSize2D.hxx>
#include <com/tav/quor/rendering/XAnimatedSprite.hxx>
#include <com/tav/quor/rendering/XAnimation.hxx>
#include <com/tav/quor/rendering/XCustomSprite.hxx>
#include <com/tav/quor/rendering/XSpriteCanvas.hxx>
#include <com/tav/quor/util/XModifyListener.hxx>
#include <cppo/implbase.hxx>
#include <rtl/ref.hxx>

#include <cstddef>
#include <vector>

namespace quortest
{
struct FrameCanvas : cppo::WeakImplHelper<com::tav::quor::rendering::XSpriteCanvas>
{
    using ViewState = com::tav::quor::rendering::ViewState;
    using RenderState = com::tav::quor::rendering::RenderState;
    using RealPoint2D = com::tav::quor::geometry::RealPoint2D;
    template <class T> using Ref = com::tav::quor::orv::Reference<T>;

    void clear() override {}
    void drawPoint(const RealPoint2D&, const ViewState&, const RenderState&) override {}
    void drawLine(const RealPoint2D&, const RealPoint2D&, const ViewState&,
                  const RenderState&) override
    {
    }
    void drawPolyPolygon(const Ref<com::tav::quor::rendering::XPolyPolygon2D>&, const ViewState&,
                         const RenderState&) override
    {
    }
    void fillPolyPolygon(const Ref<com::tav::quor::rendering::XPolyPolygon2D>&, const ViewState&,
                         const RenderState&) override
    {
    }
    Ref<com::tav::quor::rendering::XCanvasFont>
    createFont(const com::tav::quor::rendering::FontRequest&,
               const com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>&,
               const com::tav::quor::geometry::Matrix2D&) override
    {
        return {};
    }
    void drawText(const com::tav::quor::rendering::StringContext&,
                  const Ref<com::tav::quor::rendering::XCanvasFont>&, const ViewState&,
                  const RenderState&, sal_Int8) override
    {
    }
    void drawBitmap(const Ref<com::tav::quor::rendering::XBitmap>& xBitmap, const ViewState&,
                    const RenderState& rState) override
    {
        ++m_nFrames;
        m_aSize = xBitmap->getSize();
        m_aPixels = xBitmap->getPixels();
        m_fX = rState.AffineTransform.m02;
        m_fY = rState.AffineTransform.m12;
    }
    Ref<com::tav::quor::rendering::XGraphicDevice> getDevice() override { return {}; }
    // Frames only: no copies, no sprites.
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
    bool updateScreen(bool) override { return true; }

    // The last frame's pixel as 0xRRGGBB.
    sal_uInt32 At(sal_Int32 x, sal_Int32 y) const
    {
        const std::size_t n = (std::size_t(y) * std::size_t(m_aSize.Width) + std::size_t(x)) * 4;
        return (sal_uInt32(sal_uInt8(m_aPixels[n])) << 16) |
               (sal_uInt32(sal_uInt8(m_aPixels[n + 1])) << 8) | sal_uInt8(m_aPixels[n + 2]);
    }
    int m_nFrames = 0;
    com::tav::quor::geometry::IntegerSize2D m_aSize;
    com::tav::quor::orv::Sequence<sal_Int8> m_aPixels;
    double m_fX = -1, m_fY = -1;
};

// The slide fills a Width × Height pixel area at (X, Y) of the window; the test moves the
// mouse over it as a person would, with the left button.
struct SlideView : cppo::WeakImplHelper<com::tav::quor::presentation::XSlideShowView>
{
    SlideView(double fWidth, double fHeight, double fX = 0, double fY = 0)
        : m_aTransformation(fWidth, 0, fX, 0, fHeight, fY)
    {
    }
    com::tav::quor::orv::Reference<com::tav::quor::rendering::XSpriteCanvas> getCanvas() override
    {
        return m_xCanvas.get();
    }
    void clear() override {}
    com::tav::quor::geometry::AffineMatrix2D getTransformation() override
    {
        return m_aTransformation;
    }
    void addTransformationListener(
        const com::tav::quor::orv::Reference<com::tav::quor::util::XModifyListener>&) override
    {
    }
    void removeTransformationListener(
        const com::tav::quor::orv::Reference<com::tav::quor::util::XModifyListener>&) override
    {
    }
    void setMouseCursor(sal_Int16) override {}
    template <class T> using MouseRef = com::tav::quor::orv::Reference<T>;
    void addMouseListener(const MouseRef<com::tav::quor::awt::XMouseListener>& x) override
    {
        m_aMouse.push_back(x);
    }
    void removeMouseListener(const MouseRef<com::tav::quor::awt::XMouseListener>& x) override
    {
        std::erase(m_aMouse, x);
    }
    void
    addMouseMotionListener(const MouseRef<com::tav::quor::awt::XMouseMotionListener>& x) override
    {
        m_aMotion.push_back(x);
    }
    void
    removeMouseMotionListener(const MouseRef<com::tav::quor::awt::XMouseMotionListener>& x) override
    {
        std::erase(m_aMotion, x);
    }

    static com::tav::quor::awt::MouseEvent Mouse(sal_Int32 x, sal_Int32 y, bool bButton)
    {
        com::tav::quor::awt::MouseEvent e;
        e.X = x;
        e.Y = y;
        e.Buttons = bButton ? com::tav::quor::awt::MouseButton::LEFT : 0;
        e.ClickCount = 1;
        return e;
    }
    void Press(sal_Int32 x, sal_Int32 y)
    {
        for (const auto& l : std::vector(m_aMouse))
            l->mousePressed(Mouse(x, y, true));
    }
    void Drag(sal_Int32 x, sal_Int32 y)
    {
        for (const auto& l : std::vector(m_aMotion))
            l->mouseDragged(Mouse(x, y, true));
    }
    void Release(sal_Int32 x, sal_Int32 y)
    {
        for (const auto& l : std::vector(m_aMouse))
            l->mouseReleased(Mouse(x, y, true));
    }

    com::tav::quor::geometry::AffineMatrix2D m_aTransformation;
    std::vector<MouseRef<com::tav::quor::awt::XMouseListener>> m_aMouse;
    std::vector<MouseRef<com::tav::quor::awt::XMouseMotionListener>> m_aMotion;
    rtl::Reference<FrameCanvas> m_xCanvas = new FrameCanvas;
};
} // namespace quortest
