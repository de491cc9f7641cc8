// The sprite canvas over cairo. Drawing goes into the content; sprites are kept apart and
// composed over a copy of the content at each screen update, so moving, hiding or changing a
// sprite never touches what was drawn beneath it.
#include <canvas/cairospritecanvas.hxx>

#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <cppo/implbase.hxx>

#include <algorithm>
#include <cmath>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace geometry = com::tav::quor::geometry;
namespace rendering = com::tav::quor::rendering;
using rtl::OUString;

namespace canvas
{
// What the canvas composes of one sprite.
struct SpriteState
{
    // Held by reference and shared: a clone's state points at the same canvas as its original's,
    // so what is drawn into it shows in both, and it lives until the last state using it is gone.
    rtl::Reference<CairoCanvas> xContent;
    // Number of the sprite in order of creation; it settles which of two sprites with equal
    // priority lies above.
    sal_uInt64 nOrder = 0;
    geometry::RealPoint2D aPosition{0.0, 0.0}; // in the canvas's pixels
    // Applied to the content about the sprite's own origin, before aPosition is added. The order
    // is m00, m01, m02, m10, m11, m12, so this default is the identity.
    geometry::AffineMatrix2D aTransform{1, 0, 0, 0, 1, 0};
    orv::Reference<rendering::XPolyPolygon2D> xClip;
    double fAlpha = 1.0;
    double fPriority = 0.0;
    // A new sprite is left out of the screen until show() is called, a clone of a visible one too.
    bool bVisible = false;
};

namespace
{
// nPosition is the index of the offending argument that the exception carries. As this never
// returns, code after a check may rely on the value having passed it.
[[noreturn]] void refuse(const char* pMessage, sal_Int16 nPosition)
{
    throw lang::IllegalArgumentException(OUString::createFromAscii(pMessage), {}, nPosition);
}

// The product a times b, with the unwritten last row taken as 0 0 1: a point goes through b first
// and a second. With a moving by (10, 0) and b scaling by 2, the point (3, 0) becomes (6, 0) and
// then (16, 0); swapping the arguments would give (26, 0).
geometry::AffineMatrix2D multiply(const geometry::AffineMatrix2D& a,
                                  const geometry::AffineMatrix2D& b)
{
    return {a.m00 * b.m00 + a.m01 * b.m10,         a.m00 * b.m01 + a.m01 * b.m11,
            a.m00 * b.m02 + a.m01 * b.m12 + a.m02, a.m10 * b.m00 + a.m11 * b.m10,
            a.m10 * b.m01 + a.m11 * b.m11,         a.m10 * b.m02 + a.m11 * b.m12 + a.m12};
}

// Turns a requested size into whole pixels from 1 to 32767, rounding up so that a fractional edge
// still has a pixel: 10.2 gives 11 and 0.3 gives 1. The range is checked before the cast, because
// converting a NaN or a too large double to int is undefined.
int side(double f, sal_Int16 nPosition)
{
    constexpr double MAX_SIDE = 32767;
    if (!std::isfinite(f) || f <= 0.0 || f > MAX_SIDE)
        refuse("sprite size out of range", nPosition);
    return int(std::ceil(f));
}

// The sprite calls every sprite kind shares, over its state.
template <class Interface> class SpriteBase : public cppo::WeakImplHelper<Interface>
{
public:
    // The sprite object is the lasting owner of its state. The canvas lists it through a weak
    // pointer only, so releasing the last reference to the sprite also takes it off the screen at
    // the next update.
    explicit SpriteBase(std::shared_ptr<SpriteState> pState) : mpState(std::move(pState)) {}

    void SAL_CALL setAlpha(double fAlpha) override
    {
        // Written as a negated range so that NaN, for which both comparisons are false, is refused
        // too. A refused value leaves the old alpha in place.
        if (!(fAlpha >= 0.0 && fAlpha <= 1.0))
            refuse("alpha must lie between 0 and 1", 0);
        mpState->fAlpha = fAlpha;
    }
    // The position is worked out once, here: the render transformation first, then the view's.
    // With a render state moving by (5, 0) and a view scaling by 2, (1, 1) becomes (6, 1) and then
    // (12, 2). Only the two matrices are used; changing a view later does not move the sprite
    // until move is called again.
    void SAL_CALL move(const geometry::RealPoint2D& aPos, const rendering::ViewState& aView,
                       const rendering::RenderState& aRender) override
    {
        const geometry::AffineMatrix2D m = multiply(aView.AffineTransform, aRender.AffineTransform);
        mpState->aPosition = {m.m00 * aPos.X + m.m01 * aPos.Y + m.m02,
                              m.m10 * aPos.X + m.m11 * aPos.Y + m.m12};
    }
    void SAL_CALL transform(const geometry::AffineMatrix2D& aTransform) override
    {
        // The determinant of the linear part; the translation plays no role. A matrix scaling x by
        // 0 gives 0 and is refused, with the former transformation kept.
        if (std::abs(aTransform.m00 * aTransform.m11 - aTransform.m01 * aTransform.m10) < 1e-12)
            refuse("the transformation cannot be inverted", 0);
        // Replaces the former transformation; successive calls do not accumulate.
        mpState->aTransform = aTransform;
    }
    void SAL_CALL clip(const orv::Reference<rendering::XPolyPolygon2D>& xClip) override
    {
        // The reference is kept, not a copy of the polygon, and is handed on at each composition.
        mpState->xClip = xClip;
    }
    void SAL_CALL setPriority(double fPriority) override { mpState->fPriority = fPriority; }
    void SAL_CALL show() override { mpState->bVisible = true; }
    void SAL_CALL hide() override { mpState->bVisible = false; }

    // Lets createClonedSprite reach the content and check that the state belongs to its canvas.
    const std::shared_ptr<SpriteState>& State() const { return mpState; }

protected:
    std::shared_ptr<SpriteState> mpState;
};

class CustomSprite : public SpriteBase<rendering::XCustomSprite>
{
public:
    using SpriteBase::SpriteBase;
    // Drawing through the returned canvas changes the sprite's content at once, but the screen
    // only at the next updateScreen. Clones of this sprite show the change as well.
    orv::Reference<rendering::XCanvas> SAL_CALL getContentCanvas() override
    {
        return mpState->xContent.get();
    }
};

// Adds nothing to the shared calls, but is a type of its own so that createClonedSprite can
// recognise a clone and clone it again. It gives no access to the content it shares.
class ClonedSprite : public SpriteBase<rendering::XSprite>
{
public:
    using SpriteBase::SpriteBase;
};

// Frames are drawn into the sprite's content: one a call of updateAnimation while it runs.
class AnimatedSprite : public SpriteBase<rendering::XAnimatedSprite>
{
public:
    using Frame = std::function<void(CairoCanvas&, sal_Int32)>;
    // nFrames must be above 0, since updateAnimation takes a remainder by it; both creating
    // methods refuse anything less before they get here. Frame 0 is drawn at once, so the sprite
    // has content even if it is shown before it is started.
    AnimatedSprite(std::shared_ptr<SpriteState> pState, sal_Int32 nFrames, Frame aFrame)
        : SpriteBase(std::move(pState)), mnFrames(nFrames), maFrame(std::move(aFrame))
    {
        drawFrame();
    }
    void SAL_CALL startAnimation(double fSpeed) override
    {
        if (!(fSpeed > 0.0) || !std::isfinite(fSpeed))
            refuse("the speed must be above 0", 0);
        // The current frame is left alone, so starting after a stop goes on from the frame that
        // was showing.
        mbRunning = true;
    }
    void SAL_CALL stopAnimation() override { mbRunning = false; }
    // Goes back to frame 0 and draws it at once, whether or not the animation runs; a running one
    // keeps running.
    void SAL_CALL resetAnimation() override
    {
        mnFrame = 0;
        drawFrame();
    }
    void SAL_CALL updateAnimation() override
    {
        if (!mbRunning)
            return;
        // Wraps round: three frames go 0, 1, 2, 0. With a single frame the remainder stays 0 and
        // that frame is drawn again.
        mnFrame = (mnFrame + 1) % mnFrames;
        drawFrame();
    }

private:
    void drawFrame()
    {
        // The content is transparent and is used again for each frame; without clearing it, the
        // former frame would show through wherever the new one draws nothing.
        mpState->xContent->clear();
        maFrame(*mpState->xContent, mnFrame);
    }

    sal_Int32 mnFrames;
    Frame maFrame;
    sal_Int32 mnFrame = 0;
    bool mbRunning = false;
};

// Maps the units of a frame one to one onto the pixels of the sprite's content, without a clip.
rendering::ViewState identityView()
{
    return {{1, 0, 0, 0, 1, 0}, {}};
}

rendering::RenderState identityRender()
{
    return {{1, 0, 0, 0, 1, 0}, {}, {}, rendering::CompositeOperation::OVER};
}
} // namespace

// The content keeps what is drawn; the screen, of the same size, is only the place where
// updateScreen composes. aShow may be empty.
CairoSpriteCanvas::CairoSpriteCanvas(int nWidth, int nHeight, ShowHandler aShow)
    : mxContent(new CairoCanvas(nWidth, nHeight)), mxScreen(new CairoCanvas(nWidth, nHeight)),
      maShow(std::move(aShow))
{
}

CairoSpriteCanvas::~CairoSpriteCanvas() = default;

// Empties the content only: sprites stay as they are, and the screen keeps its old picture until
// updateScreen. The drawing calls below reach the content alone in the same way.
void CairoSpriteCanvas::clear()
{
    mxContent->clear();
}
void CairoSpriteCanvas::drawPoint(const geometry::RealPoint2D& aPoint,
                                  const rendering::ViewState& aView,
                                  const rendering::RenderState& aRender)
{
    mxContent->drawPoint(aPoint, aView, aRender);
}
void CairoSpriteCanvas::drawLine(const geometry::RealPoint2D& aStart,
                                 const geometry::RealPoint2D& aEnd,
                                 const rendering::ViewState& aView,
                                 const rendering::RenderState& aRender)
{
    mxContent->drawLine(aStart, aEnd, aView, aRender);
}
void CairoSpriteCanvas::drawPolyPolygon(const orv::Reference<rendering::XPolyPolygon2D>& xPoly,
                                        const rendering::ViewState& aView,
                                        const rendering::RenderState& aRender)
{
    mxContent->drawPolyPolygon(xPoly, aView, aRender);
}
void CairoSpriteCanvas::fillPolyPolygon(const orv::Reference<rendering::XPolyPolygon2D>& xPoly,
                                        const rendering::ViewState& aView,
                                        const rendering::RenderState& aRender)
{
    mxContent->fillPolyPolygon(xPoly, aView, aRender);
}
orv::Reference<rendering::XCanvasFont>
CairoSpriteCanvas::createFont(const rendering::FontRequest& aRequest,
                              const orv::Sequence<com::tav::quor::beans::PropertyValue>& aExtra,
                              const geometry::Matrix2D& aMatrix)
{
    return mxContent->createFont(aRequest, aExtra, aMatrix);
}
void CairoSpriteCanvas::drawText(const rendering::StringContext& aText,
                                 const orv::Reference<rendering::XCanvasFont>& xFont,
                                 const rendering::ViewState& aView,
                                 const rendering::RenderState& aRender, sal_Int8 nDirection)
{
    mxContent->drawText(aText, xFont, aView, aRender, nDirection);
}
void CairoSpriteCanvas::drawBitmap(const orv::Reference<rendering::XBitmap>& xBitmap,
                                   const rendering::ViewState& aView,
                                   const rendering::RenderState& aRender)
{
    mxContent->drawBitmap(xBitmap, aView, aRender);
}
orv::Reference<rendering::XGraphicDevice> CairoSpriteCanvas::getDevice()
{
    return mxContent->getDevice();
}

void CairoSpriteCanvas::copyRect(const orv::Reference<rendering::XBitmapCanvas>& xSource,
                                 const geometry::RealRectangle2D& aSourceRect,
                                 const rendering::ViewState& aSourceView,
                                 const rendering::RenderState& aSourceRender,
                                 const geometry::RealRectangle2D& aDestRect,
                                 const rendering::ViewState& aDestView,
                                 const rendering::RenderState& aDestRender)
{
    // Copying from itself copies from its content, as it was before the copy.
    const orv::Reference<rendering::XBitmapCanvas> xFrom =
        xSource.get() == static_cast<rendering::XBitmapCanvas*>(this)
            ? orv::Reference<rendering::XBitmapCanvas>(mxContent.get())
            : xSource;
    mxContent->copyRect(xFrom, aSourceRect, aSourceView, aSourceRender, aDestRect, aDestView,
                        aDestRender);
}

// Makes the state of a new sprite and lists it. The caller must hand the returned pointer to a
// sprite object, as the list does not keep it alive.
std::shared_ptr<SpriteState> CairoSpriteCanvas::addSprite(rtl::Reference<CairoCanvas> xContent)
{
    auto pState = std::make_shared<SpriteState>();
    pState->xContent = std::move(xContent);
    // Numbers are not reused when sprites go, so the order of creation holds however the list
    // shrinks.
    pState->nOrder = mnNextSprite++;
    // Entries of released sprites are dropped here, when the next sprite is added; until then
    // updateScreen passes over them because lock() gives null.
    std::erase_if(maSprites, [](const std::weak_ptr<SpriteState>& r) { return r.expired(); });
    maSprites.push_back(pState);
    return pState;
}

orv::Reference<rendering::XAnimatedSprite> CairoSpriteCanvas::createSpriteFromAnimation(
    const orv::Reference<rendering::XAnimation>& xAnimation)
{
    if (!xAnimation.is())
        refuse("no animation", 0);
    const geometry::IntegerSize2D aSize = xAnimation->getSize();
    const sal_Int32 nFrames = xAnimation->getFrameCount();
    if (nFrames <= 0)
        refuse("an animation needs a frame", 0);
    // The size is checked while the argument is built, so a refused size leaves nothing in the
    // list.
    auto pState = addSprite(new CairoCanvas(side(aSize.Width, 0), side(aSize.Height, 0),
                                            CanvasBackground::Transparent));
    return new AnimatedSprite(std::move(pState), nFrames,
                              [xAnimation, nFrames](CairoCanvas& rCanvas, sal_Int32 nFrame)
                              {
                                  // A frame number becomes a position from 0 to 1 with both ends
                                  // included: five frames are rendered at 0, 0.25, 0.5, 0.75 and
                                  // 1. A single frame is given 0.0, since the division would be 0
                                  // by 0. The captured reference keeps the animation alive as long
                                  // as the sprite.
                                  xAnimation->render(&rCanvas, identityView(),
                                                     nFrames > 1 ? double(nFrame) / (nFrames - 1)
                                                                 : 0.0);
                              });
}

orv::Reference<rendering::XAnimatedSprite> CairoSpriteCanvas::createSpriteFromBitmaps(
    const orv::Sequence<orv::Reference<rendering::XBitmap>>& aBitmaps, sal_Int8)
{
    // Frames are shown as they are, one after another: there is nothing to interpolate.
    if (aBitmaps.getLength() == 0)
        refuse("no bitmaps", 0);
    // Width and height grow separately, so that each frame fits: bitmaps of 10 by 40 and 30 by 20
    // need a content of 30 by 40. Smaller ones are drawn from the origin and leave the rest
    // transparent.
    geometry::IntegerSize2D aLargest{0, 0};
    for (const auto& x : aBitmaps)
    {
        if (!x.is())
            refuse("an empty bitmap", 0);
        const geometry::IntegerSize2D aSize = x->getSize();
        aLargest = {std::max(aLargest.Width, aSize.Width), std::max(aLargest.Height, aSize.Height)};
    }
    auto pState = addSprite(new CairoCanvas(side(aLargest.Width, 0), side(aLargest.Height, 0),
                                            CanvasBackground::Transparent));
    // The lambda holds its own sequence, as frames are drawn long after this call has returned.
    // nFrame stays below the length because the same length is passed as the number of frames.
    return new AnimatedSprite(
        std::move(pState), aBitmaps.getLength(),
        [aBitmaps](CairoCanvas& rCanvas, sal_Int32 nFrame)
        { rCanvas.drawBitmap(aBitmaps[nFrame], identityView(), identityRender()); });
}

orv::Reference<rendering::XCustomSprite>
CairoSpriteCanvas::createCustomSprite(const geometry::RealSize2D& aSize)
{
    auto pState = addSprite(new CairoCanvas(side(aSize.Width, 0), side(aSize.Height, 0),
                                            CanvasBackground::Transparent));
    return new CustomSprite(std::move(pState));
}

orv::Reference<rendering::XSprite>
CairoSpriteCanvas::createClonedSprite(const orv::Reference<rendering::XSprite>& xOriginal)
{
    // The copy shows the original's content as it changes, with a place and state of its own.
    std::shared_ptr<SpriteState> pOriginal;
    // The sprite kinds have different instances of SpriteBase and so no common base with State();
    // a new kind needs a branch here before it can be cloned. A null xOriginal fails each cast and
    // ends in the refusal below.
    if (auto* p = dynamic_cast<CustomSprite*>(xOriginal.get()))
        pOriginal = p->State();
    else if (auto* p2 = dynamic_cast<ClonedSprite*>(xOriginal.get()))
        pOriginal = p2->State();
    else if (auto* p3 = dynamic_cast<AnimatedSprite*>(xOriginal.get()))
        pOriginal = p3->State();
    // Matches by state, not by sprite object. The original is alive while xOriginal holds it, so
    // its entry in the list of its own canvas can still be locked.
    if (!pOriginal ||
        std::none_of(maSprites.begin(), maSprites.end(),
                     [&](const std::weak_ptr<SpriteState>& r) { return r.lock() == pOriginal; }))
        refuse("a sprite of another canvas", 0);
    // Only the content is passed on. The new state begins at (0, 0), opaque, hidden and with
    // priority 0, whatever the original has by now.
    return new ClonedSprite(addSprite(pOriginal->xContent));
}

bool CairoSpriteCanvas::updateScreen(bool)
{
    // The whole screen is composed each time; what changed is not tracked.
    std::vector<std::shared_ptr<SpriteState>> aShown;
    // The locked pointers keep the states alive until the composition is done. Hidden and fully
    // transparent sprites are left out before sorting.
    for (const auto& r : maSprites)
        if (auto p = r.lock(); p && p->bVisible && p->fAlpha > 0.0)
            aShown.push_back(std::move(p));
    std::stable_sort(aShown.begin(), aShown.end(),
                     [](const auto& a, const auto& b) {
                         // Sprites are painted in this order, so a higher priority lies above, and
                         // among equals the later created. Sprites created as 0, 1, 2 with
                         // priorities 1, 0, 1 are painted 1, 0, 2.
                         return a->fPriority != b->fPriority ? a->fPriority < b->fPriority
                                                             : a->nOrder < b->nOrder;
                     });
    mxScreen->paintCanvas(*mxContent, {1, 0, 0, 0, 1, 0}, {}, 1.0);
    for (const auto& p : aShown)
    {
        // The sprite is transformed about its own origin and then put in place. Scaled by 2 at
        // (100, 50), its pixel (10, 0) lands at (120, 50); the other way round the position would
        // be scaled too, giving (220, 100).
        const geometry::AffineMatrix2D aPlace{1, 0, p->aPosition.X, 0, 1, p->aPosition.Y};
        mxScreen->paintCanvas(*p->xContent, multiply(aPlace, p->aTransform), p->xClip, p->fAlpha);
    }
    // The handler runs within this call and gets the canvas that the next update paints over, so
    // it must take what it needs before it returns.
    if (maShow)
        maShow(*mxScreen);
    return true;
}

geometry::IntegerSize2D CairoSpriteCanvas::getSize()
{
    return mxContent->getSize();
}
// The content without sprites, as in the other reading calls around it; the composed picture is
// passed only to the show handler.
orv::Sequence<sal_Int8> CairoSpriteCanvas::getPixels()
{
    return mxContent->getPixels();
}
bool CairoSpriteCanvas::hasAlpha()
{
    return mxContent->hasAlpha();
}
orv::Reference<rendering::XBitmap>
CairoSpriteCanvas::getScaledBitmap(const geometry::RealSize2D& aNewSize, bool bFast)
{
    return mxContent->getScaledBitmap(aNewSize, bFast);
}
} // namespace canvas
