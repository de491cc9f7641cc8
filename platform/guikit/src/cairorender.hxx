// The cairo renderer of the toolkit's output devices and the composition of window areas.
#ifndef GUIKIT_SRC_CAIRORENDER_HXX
#define GUIKIT_SRC_CAIRORENDER_HXX

#include <basetools/color.hxx>
#include <basetools/gen.hxx>
#include <basetools/poly.hxx>
#include <guikit/font.hxx>
#include <guikit/mapmod.hxx>
#include <guikit/outdevstate.hxx>

#include <memory>
#include <vector>

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo_pattern cairo_pattern_t;

class Bitmap;
class BitmapEx;
class GDIMetaFile;
class MetaAction;
class Gradient;
class Hatch;
class Region;
class Wallpaper;
class Window;

namespace guikit
{
// A 24-bit bitmap on a new cairo image surface (RGB24), null for an empty bitmap or when cairo
// fails; the caller destroys it.
cairo_surface_t* ImplBitmapToCairoSurface(const Bitmap& rBitmap);

// Paints what is invalid in the tree of rTop and composes the tree's part within rArea (top
// window pixels) onto pTarget as RenderWindow composes it, straight with cairo; rArea is first
// filled white. The area of the windows invalid now, clipped to their parents, is what
// ImplInvalidArea gives (empty when nothing is invalid).
// pApart, when given, names the windows below rTop that are shown apart (windows of their
// own on a display): they and their children are left out.
using WindowPredicate = bool (*)(const Window& rWindow, void* pContext);
struct WindowsApart
{
    WindowPredicate pIsApart = nullptr;
    void* pContext = nullptr;
    bool operator()(const Window& rWindow) const { return pIsApart && pIsApart(rWindow, pContext); }
};
void ImplComposeWindowArea(Window& rTop, cairo_surface_t* pTarget, const Rectangle& rArea,
                           const WindowsApart& rApart = WindowsApart());
Rectangle ImplInvalidArea(Window& rTop, const WindowsApart& rApart = WindowsApart());
// Forgets what Window::Update painted of a window that goes before a display composed it.
void ImplForgetPaintedUnshown(const Window& rWindow);
// Composes rInvalid (top window pixels) again into the picture kept of rTop's tree, making the
// picture anew, and composing all of it, when there is none or it has another size; the area
// composed.
Rectangle ImplUpdatePicture(Window& rTop, cairo_surface_t*& rpPicture, const Rectangle& rInvalid,
                            const WindowsApart& rApart = WindowsApart());

// Replays metafile actions onto a cairo image surface. Logical coordinates map to pixels as on a
// device: pixel = ((logic + origin) * scale * pixels per unit at the resolution) * k + offset,
// with k and offset fitting a metafile's preferred area into the surface.
class CairoRenderer
{
public:
    // pBackground null: a transparent surface.
    CairoRenderer(long nWidth, long nHeight, const Color* pBackground);
    // Plays straight onto another surface, which it does not own, never beyond the clip
    // (pixels of the surface).
    CairoRenderer(cairo_surface_t* pTarget, const Rectangle& rClip);
    // Plays onto a surface that is no image (a PDF page) of the size in its units.
    CairoRenderer(cairo_surface_t* pTarget, long nWidth, long nHeight);
    ~CairoRenderer();
    CairoRenderer(const CairoRenderer&) = delete;
    CairoRenderer& operator=(const CairoRenderer&) = delete;

    bool IsValid() const { return mpCairo != nullptr; }

    void SetFrame(double fDPIX, double fDPIY, double fKX, double fKY, double fOffX, double fOffY);
    void SetMapMode(const MapMode& rMap) { maState.aMap = rMap; }
    // Fits the metafile's preferred area into the whole surface and plays it.
    void PlayFitted(const GDIMetaFile& rMtf);
    // The same into the area of the surface (pixels).
    void PlayFitted(const GDIMetaFile& rMtf, const Rectangle& rArea);
    // The same with the preferred map mode and size given apart, not the metafile's own.
    void PlayFitted(const GDIMetaFile& rMtf, const MapMode& rPrefMap, const Size& rPrefSize,
                    const Rectangle& rArea);
    // Whether playing the metafile onto a surface gives the same pixels as playing it onto a
    // transparent one laid over that surface: opaque fills and lines without text, pictures,
    // transparency or raster operations.
    static bool PlaysOpaque(const GDIMetaFile& rMtf);
    void Play(const GDIMetaFile& rMtf);

    Bitmap ToBitmap() const;
    BitmapEx ToBitmapEx() const;
    // The surface played into (ARGB, premultiplied); the renderer keeps it.
    cairo_surface_t* GetSurface() const { return mpSurface; }
    Color PixelAt(long nX, long nY) const;

private:
    struct ClipItem
    {
        std::vector<std::vector<std::pair<double, double>>> aPolys; // pixel space
    };
    struct Frame
    {
        double fDPIX = 96, fDPIY = 96, fKX = 1, fKY = 1, fOffX = 0, fOffY = 0;
    };
    struct State
    {
        sal_uInt16 nFlags = PUSH_ALL;
        MapMode aMap;
        Color aLineColor = Color(COL_BLACK);
        bool bLineColor = true;
        Color aFillColor = Color(COL_WHITE);
        bool bFillColor = true;
        Font aFont;
        Color aTextColor = Color(COL_BLACK);
        Color aTextFillColor = Color(COL_TRANSPARENT);
        bool bTextFillColor = false;
        RasterOp eRop = ROP_OVERPAINT;
        bool bClip = false;
        std::vector<ClipItem> aClip;
        Frame aFrame;
    };

    // What an arc-like action draws: the outline only, closed through the centre, or closed
    // along the chord.
    enum class ArcShape
    {
        Arc,
        Pie,
        Chord
    };

    // One action: a dispatch over its type.
    void execute(const MetaAction& rAction);
    // Whether the drawing action surely paints nothing of the area this renderer may paint
    // (of a window composed again in part, say); false where that is not known.
    bool missesArea(const MetaAction& rAction) const;
    bool missesArea(const Rectangle& rLogic, long nLineWidth) const;
    // Its own surface, or the part of another's target it may paint (pixels).
    Rectangle paintableArea() const;

    // Painting state the actions change.
    void setClipRegion(const Region& rRegion, bool bClipping);
    void intersectClip(ClipItem aItem);
    void moveClip(long nHorzMove, long nVertMove);
    void setFont(const Font& rFont);
    void push(sal_uInt16 nFlags);
    void pop();

    double pxX(long nX) const;
    double pxY(long nY) const;
    double lenX(long n) const;
    double lenY(long n) const;
    Point toPixel(const Point& rPt) const;
    Rectangle toPixel(const Rectangle& rRect) const;

    void begin(const Color& rColor, double fAlpha = 1.0);
    void end();
    void applyClip();
    ClipItem clipFrom(const Region& rRegion) const;
    ClipItem clipFromRect(const Rectangle& rRect) const;

    void pathPolygon(const Polygon& rPoly, bool bClose, double fShift);
    void pathRect(const Rectangle& rPixRect);
    void fillAndStroke(bool bFill, bool bStroke);

    void drawPixel(const Point& rPt, const Color& rColor);
    void drawPoint(const Point& rPt);
    void drawLine(const Point& a, const Point& b, long nWidth);
    void drawRect(const Rectangle& r);
    void drawRoundRect(const Rectangle& r, long nH, long nV);
    void drawEllipse(const Rectangle& r);
    void drawArcLike(const Rectangle& r, const Point& s, const Point& e, ArcShape eShape);
    void drawPolyLine(const Polygon& rPoly, long nWidth);
    void drawPolyPolygon(const PolyPolygon& rPolyPoly);
    void drawText(const Point& rPt, const rtl::OUString& rStr, sal_Int32 nIndex, sal_Int32 nLen,
                  const std::vector<sal_Int32>* pDX, long nStretch);
    void drawTextRect(const Rectangle& rRect, const rtl::OUString& rStr, sal_uInt16 nStyle);
    void drawTextLine(const Point& rStart, long nWidth, FontUnderline eUnderline);
    void drawInTextColour(const Point& a, const Point& b);
    // Images (see imageOf and maskImageOf; null draws nothing): at their own pixel size,
    // stretched onto a logical size, or a part of them (pixels) stretched onto it.
    void drawImage(cairo_surface_t* pImg, const Point& rPt);
    void drawImage(cairo_surface_t* pImg, const Point& rPt, const Size& rSz);
    void drawImage(cairo_surface_t* pImg, const Point& rPt, const Size& rSz, const Point& rSrcPt,
                   const Size& rSrcSz);
    void paintImage(cairo_surface_t* pImg, const Point& rDst, const Size& rDstSize,
                    const Point& rSrc, const Size& rSrcSize);
    void drawGradient(const PolyPolygon& rArea, const Rectangle& rBound, const Gradient& rGradient);
    void drawHatch(const PolyPolygon& rArea, const Hatch& rHatch);
    void drawWallpaper(const Rectangle& rRect, const Wallpaper& rWallpaper);
    void drawTransparent(const PolyPolygon& rArea, sal_uInt16 nPercent);
    cairo_pattern_t* gradientPattern(const Rectangle& rPixBound, const Gradient& rGradient) const;
    void fillBands(const Rectangle& rPixBound, const Gradient& rGradient);
    void drawSubstitute(const GDIMetaFile& rMtf, const Point& rPt, const Size& rSz);
    void playInto(const GDIMetaFile& rMtf, long nLeft, long nTop, long nWidth, long nHeight);
    void playInto(const GDIMetaFile& rMtf, const MapMode& rPrefMap, const Size& rPref,
                  const Rectangle& rArea);

    cairo_surface_t* mpSurface = nullptr; // owned unless it is another's target
    bool mbOwnSurface = true;
    // Shapes drawn with smooth edges (the content's antialiasing comment); Push does not save
    // it, as the device's Push does not.
    bool mbAntialias = false;
    Rectangle maBaseClip; // on another's target: the part it may paint
    cairo_t* mpCairo = nullptr;
    long mnWidth;
    long mnHeight;
    State maState;
    std::vector<State> maStack;
    int mnDepth = 0;
};
// The pixels of an ARGB image surface with their transparency.
BitmapEx ImageSurfaceToBitmapEx(cairo_surface_t* pSurface);
// The pixels of an image surface as a 24-bit bitmap: those of an ARGB one laid over white.
Bitmap ImageSurfaceToBitmap(cairo_surface_t* pSurface);
} // namespace guikit

#endif
