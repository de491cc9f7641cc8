// Output devices: what windows, virtual devices and printers draw with.
#ifndef GUIKIT_OUTDEV_HXX
#define GUIKIT_OUTDEV_HXX

#include <basetools/color.hxx>
#include <basetools/gen.hxx>
#include <basetools/poly.hxx>
#include <guikit/charmap.hxx>
#include <guikit/font.hxx>
#include <guikit/gdimtf.hxx>
#include <guikit/gfxlink.hxx>
#include <guikit/gradient.hxx>
#include <guikit/hatch.hxx>
#include <guikit/lineinfo.hxx>
#include <guikit/mapmod.hxx>
#include <guikit/metric.hxx>
#include <guikit/outdevstate.hxx>
#include <guikit/region.hxx>
#include <guikit/wall.hxx>
#include <rtl/ustring.hxx>
#include <sal/types.h>

#include <memory>
#include <vector>

class Bitmap;
class BitmapEx;
class MetaAction;

namespace guikit
{
class FontInstance;
class PDFExtOutDevData;
} // namespace guikit

// Something to draw on: windows, virtual devices, printers. Headless: nothing reaches a screen.
// Every drawing call becomes a metafile action that goes
//  - into the connected metafile (GDIMetaFile::Record) unless it is paused, and
//  - when output is enabled, into the device's own painted content, which GetBitmap and
//    GetPixel rasterise.
// Text is measured with real fonts (FreeType over fontconfig), or with a fixed metric when
// EnableFixedMetric is set (for tests of a layout rule alone).
class OutputDevice
{
public:
    OutputDevice(const OutputDevice&) = delete;
    OutputDevice& operator=(const OutputDevice&) = delete;
    virtual ~OutputDevice();

    OutDevType GetOutDevType() const { return meOutDevType; }

    // --- map mode and conversions -------------------------------------------------------------
    void SetMapMode();
    void SetMapMode(const MapMode& rNewMapMode);
    const MapMode& GetMapMode() const { return maMapMode; }
    // Disabling the map mode makes logical coordinates pixels (the mode is kept).
    // Drawing in pixels while the map mode is kept; the painted content follows at once.
    void EnableMapMode(bool bEnable = true);
    bool IsMapModeEnabled() const { return mbMap; }

    // Device resolution in pixels per inch (96 for screens and virtual devices).
    sal_Int32 GetDPIX() const { return mnDPIX; }
    sal_Int32 GetDPIY() const { return mnDPIY; }

    Point LogicToPixel(const Point& rLogicPt) const;
    Size LogicToPixel(const Size& rLogicSize) const;
    Rectangle LogicToPixel(const Rectangle& rLogicRect) const;
    Polygon LogicToPixel(const Polygon& rLogicPoly) const;
    Point LogicToPixel(const Point& rLogicPt, const MapMode& rMapMode) const;
    Size LogicToPixel(const Size& rLogicSize, const MapMode& rMapMode) const;
    Rectangle LogicToPixel(const Rectangle& rLogicRect, const MapMode& rMapMode) const;
    Polygon LogicToPixel(const Polygon& rLogicPoly, const MapMode& rMapMode) const;

    Point PixelToLogic(const Point& rDevicePt) const;
    Size PixelToLogic(const Size& rDeviceSize) const;
    Rectangle PixelToLogic(const Rectangle& rDeviceRect) const;
    Polygon PixelToLogic(const Polygon& rDevicePoly) const;
    Point PixelToLogic(const Point& rDevicePt, const MapMode& rMapMode) const;
    Size PixelToLogic(const Size& rDeviceSize, const MapMode& rMapMode) const;
    Rectangle PixelToLogic(const Rectangle& rDeviceRect, const MapMode& rMapMode) const;
    Polygon PixelToLogic(const Polygon& rDevicePoly, const MapMode& rMapMode) const;

    // Between two map modes of this device (pixel units use its resolution).
    Point LogicToLogic(const Point& rPt, const MapMode* pSource, const MapMode* pDest) const;
    Size LogicToLogic(const Size& rSz, const MapMode* pSource, const MapMode* pDest) const;
    Rectangle LogicToLogic(const Rectangle& rRect, const MapMode* pSource,
                           const MapMode* pDest) const;
    // Device-independent: pixel and font-relative units are taken at 96 pixels per inch.
    static Point LogicToLogic(const Point& rPt, const MapMode& rSource, const MapMode& rDest);
    static Size LogicToLogic(const Size& rSz, const MapMode& rSource, const MapMode& rDest);
    static Rectangle LogicToLogic(const Rectangle& rRect, const MapMode& rSource,
                                  const MapMode& rDest);
    static long LogicToLogic(long nValue, MapUnit eSource, MapUnit eDest);

    Size GetOutputSizePixel() const { return maOutputSizePixel; }
    long GetOutputWidthPixel() const { return maOutputSizePixel.Width(); }
    long GetOutputHeightPixel() const { return maOutputSizePixel.Height(); }
    Size GetOutputSize() const { return PixelToLogic(maOutputSizePixel); }

    // --- drawing state -------------------------------------------------------------------------
    void SetLineColor();
    void SetLineColor(const Color& rColor);
    const Color& GetLineColor() const { return maLineColor; }
    bool IsLineColor() const { return mbLineColor; }

    void SetFillColor();
    void SetFillColor(const Color& rColor);
    const Color& GetFillColor() const { return maFillColor; }
    bool IsFillColor() const { return mbFillColor; }

    void SetFont(const Font& rNewFont);
    const Font& GetFont() const { return maFont; }
    void SetTextColor(const Color& rColor);
    const Color& GetTextColor() const { return maTextColor; }
    void SetTextFillColor();
    void SetTextFillColor(const Color& rColor);
    Color GetTextFillColor() const;
    bool IsTextFillColor() const { return mbTextFillColor; }
    void SetTextLineColor();
    void SetTextLineColor(const Color& rColor);
    const Color& GetTextLineColor() const { return maTextLineColor; }
    bool IsTextLineColor() const { return mbTextLineColor; }
    void SetTextAlign(FontAlign eAlign);
    FontAlign GetTextAlign() const { return maFont.GetAlign(); }

    void SetRasterOp(RasterOp eRasterOp);
    RasterOp GetRasterOp() const { return meRasterOp; }
    void SetDrawMode(sal_uInt32 nDrawMode) { mnDrawMode = nDrawMode; }
    sal_uInt32 GetDrawMode() const { return mnDrawMode; }
    // Recorded as a comment action (guikit/metaact.hxx's ANTIALIASING_COMMENT,
    // the bits its value), so a
    // metafile replays with the edges it was drawn with. Push does not save it.
    void SetAntialiasing(sal_uInt16 nMode);
    sal_uInt16 GetAntialiasing() const { return mnAntialiasing; }
    void SetDigitLanguage(LanguageType n) { mnDigitLang = n; }
    LanguageType GetDigitLanguage() const { return mnDigitLang; }
    void SetLayoutMode(sal_uInt32 n) { mnLayoutMode = n; }
    sal_uInt32 GetLayoutMode() const { return mnLayoutMode; }

    void SetRefPoint();
    void SetRefPoint(const Point& rRefPoint);
    const Point& GetRefPoint() const { return maRefPoint; }
    bool IsRefPoint() const { return mbRefPoint; }

    void SetClipRegion();
    void SetClipRegion(const Region& rRegion);
    const Region& GetClipRegion() const { return maRegion; }
    bool IsClipRegion() const { return mbClipRegion; }
    void IntersectClipRegion(const Rectangle& rRect);
    void IntersectClipRegion(const Region& rRegion);
    void MoveClipRegion(long nHorzMove, long nVertMove);

    void SetBackground();
    void SetBackground(const Wallpaper& rBackground);
    const Wallpaper& GetBackground() const { return maBackground; }
    bool IsBackground() const { return mbBackground; }

    void Push(sal_uInt16 nFlags = PUSH_ALL);
    void Pop();

    // With output disabled nothing is painted; a connected metafile still records.
    void EnableOutput(bool bEnable = true) { mbOutput = bEnable; }
    bool IsOutputEnabled() const { return mbOutput; }

    void SetConnectMetaFile(GDIMetaFile* pMtf) { mpMetaFile = pMtf; }
    GDIMetaFile* GetConnectMetaFile() const { return mpMetaFile; }
    // True while a metafile records this device.
    bool IsRecordingMetaFile() const { return mpMetaFile && !mpMetaFile->IsPause(); }

    // --- drawing -------------------------------------------------------------------------------
    void DrawPixel(const Point& rPt);
    void DrawPixel(const Point& rPt, const Color& rColor);
    void DrawLine(const Point& rStartPt, const Point& rEndPt);
    void DrawLine(const Point& rStartPt, const Point& rEndPt, const LineInfo& rLineInfo);
    void DrawRect(const Rectangle& rRect);
    void DrawRect(const Rectangle& rRect, sal_uInt32 nHorzRount, sal_uInt32 nVertRound);
    void DrawEllipse(const Rectangle& rRect);
    void DrawArc(const Rectangle& rRect, const Point& rStartPt, const Point& rEndPt);
    void DrawPie(const Rectangle& rRect, const Point& rStartPt, const Point& rEndPt);
    void DrawChord(const Rectangle& rRect, const Point& rStartPt, const Point& rEndPt);
    void DrawPolyLine(const Polygon& rPoly);
    void DrawPolyLine(const Polygon& rPoly, const LineInfo& rLineInfo);
    void DrawPolygon(const Polygon& rPoly);
    void DrawPolyPolygon(const PolyPolygon& rPolyPoly);

    // nLen -1 = to the end of the string.
    void DrawText(const Point& rStartPt, const rtl::OUString& rStr, sal_Int32 nIndex = 0,
                  sal_Int32 nLen = -1);
    void DrawText(const Rectangle& rRect, const rtl::OUString& rStr, sal_uInt16 nStyle = 0);
    void DrawTextArray(const Point& rStartPt, const rtl::OUString& rStr, const sal_Int32* pDXAry,
                       sal_Int32 nIndex = 0, sal_Int32 nLen = -1);
    void DrawStretchText(const Point& rStartPt, sal_uInt32 nWidth, const rtl::OUString& rStr,
                         sal_Int32 nIndex = 0, sal_Int32 nLen = -1);
    void DrawTextLine(const Point& rPos, long nWidth, FontStrikeout eStrikeout,
                      FontUnderline eUnderline);

    void DrawBitmap(const Point& rDestPt, const Bitmap& rBitmap);
    void DrawBitmap(const Point& rDestPt, const Size& rDestSize, const Bitmap& rBitmap);
    void DrawBitmap(const Point& rDestPt, const Size& rDestSize, const Point& rSrcPtPixel,
                    const Size& rSrcSizePixel, const Bitmap& rBitmap);
    void DrawBitmapEx(const Point& rDestPt, const BitmapEx& rBitmapEx);
    void DrawBitmapEx(const Point& rDestPt, const Size& rDestSize, const BitmapEx& rBitmapEx);
    void DrawBitmapEx(const Point& rDestPt, const Size& rDestSize, const Point& rSrcPtPixel,
                      const Size& rSrcSizePixel, const BitmapEx& rBitmapEx);
    void DrawMask(const Point& rDestPt, const Bitmap& rBitmap, const Color& rMaskColor);
    void DrawMask(const Point& rDestPt, const Size& rDestSize, const Bitmap& rBitmap,
                  const Color& rMaskColor);
    void DrawMask(const Point& rDestPt, const Size& rDestSize, const Point& rSrcPtPixel,
                  const Size& rSrcSizePixel, const Bitmap& rBitmap, const Color& rMaskColor);

    void DrawGradient(const Rectangle& rRect, const Gradient& rGradient);
    void DrawGradient(const PolyPolygon& rPolyPoly, const Gradient& rGradient);
    void DrawHatch(const PolyPolygon& rPolyPoly, const Hatch& rHatch);
    void DrawWallpaper(const Rectangle& rRect, const Wallpaper& rWallpaper);
    // Fill colour at nTransparencePercent (0 opaque .. 100 invisible).
    void DrawTransparent(const PolyPolygon& rPolyPoly, sal_uInt16 nTransparencePercent);
    void DrawEPS(const Point& rPt, const Size& rSz, const GfxLink& rGfxLink,
                 const GDIMetaFile* pSubst = nullptr);
    // Fills the whole output area with the background.
    void Erase();

    // Copies the painted content of a source device (logical source area) onto this one.
    void DrawOutDev(const Point& rDestPt, const Size& rDestSize, const Point& rSrcPt,
                    const Size& rSrcSize, const OutputDevice& rOutDev);

    // --- painted content ---------------------------------------------------------------------
    // The rasterised painted content (24-bit) of a logical area.
    Bitmap GetBitmap(const Point& rSrcPt, const Size& rSize) const;
    BitmapEx GetBitmapEx(const Point& rSrcPt, const Size& rSize) const;
    // One pixel of the device's bitmap (the whole device is rendered for it: take the bitmap
    // to read many).
    Color GetPixel(const Point& rPt) const;
    // What has been painted since the last Erase (or the device's creation), as actions in
    // this device's logical units, starting with the state the device had then.
    const GDIMetaFile& GetPaintedContent() const { return maPainted; }

    // --- text measurement --------------------------------------------------------------------
    long GetTextWidth(const rtl::OUString& rStr, sal_Int32 nIndex = 0, sal_Int32 nLen = -1) const;
    // The line height of the current font: ascent + descent.
    long GetTextHeight() const;
    // Fills pDXArray (may be null) with the end offset of each character from the start;
    // returns the width of the text.
    long GetTextArray(const rtl::OUString& rStr, sal_Int32* pDXAry, sal_Int32 nIndex = 0,
                      sal_Int32 nLen = -1) const;
    // The ink bounds of the text drawn at (0,0) with the device's text alignment, in logical
    // units; false (and an empty rectangle) for text without ink.
    bool GetTextBoundRect(Rectangle& rRect, const rtl::OUString& rStr, sal_Int32 nBase = 0,
                          sal_Int32 nIndex = 0, sal_Int32 nLen = -1) const;
    // The rectangle the text would occupy drawn into rRect with the style bits.
    Rectangle GetTextRect(const Rectangle& rRect, const rtl::OUString& rStr,
                          sal_uInt16 nStyle = TEXT_DRAW_WORDBREAK) const;
    // Index of the character at which the text exceeds nTextWidth, or -1 when it fits.
    sal_Int32 GetTextBreak(const rtl::OUString& rStr, long nTextWidth, sal_Int32 nIndex = 0,
                           sal_Int32 nLen = -1) const;
    FontMetric GetFontMetric() const;
    FontMetric GetFontMetric(const Font& rFont) const;
    // Whether the font used for the current request has a glyph for every character.
    bool HasGlyphs(const Font& rFont, const rtl::OUString& rStr) const;

    // Fixed metric: every character advances 3/5 of the font height (or the font width when set),
    // ascent 4/5 and descent 1/5 of the height, ink = the advance cell from ascent*7/8 above the
    // baseline down to the baseline. For tests of layout rules independent of real fonts.
    void EnableFixedMetric(bool bEnable = true);
    bool IsFixedMetric() const { return mbFixedMetric; }

    // The default font of a kind (DEFAULTFONT_*) for a language: family, pitch, character set and
    // a name that holds one family with DEFAULTFONT_FLAGS_ONLYONE, else a ';'-separated list.
    // The height is 12 points in the given device's logical unit; without a device it is 0.
    static Font GetDefaultFont(sal_uInt16 nType, LanguageType eLang, sal_uInt32 nFlags,
                               const OutputDevice* pOutDev = nullptr);

    // The characters the current font has glyphs for (in the Basic Multilingual Plane).
    bool GetFontCharMap(FontCharMap& rMap) const;

    // The font families the device offers, sorted by name: the toolkit's fixed font set and the
    // symbol font. Each entry carries name, family, pitch and character set, no size.
    int GetDevFontCount() const;
    Font GetDevFont(int nDevFont) const;

    // What a PDF export keeps beside the painting of the device's pages (not owned); null
    // when the device is no export's.
    void SetExtOutDevData(guikit::PDFExtOutDevData* pData) { mpExtOutDevData = pData; }
    guikit::PDFExtOutDevData* GetExtOutDevData() const { return mpExtOutDevData; }

    // The application's default device (a virtual device at 96 dpi): for unit conversions and
    // font lists where no window is at hand.
    static OutputDevice* GetDefaultDevice();

protected:
    explicit OutputDevice(OutDevType eType);

    void ImplSetOutputSizePixel(const Size& rSize) { maOutputSizePixel = rSize; }
    void ImplSetDPI(sal_Int32 nDPIX, sal_Int32 nDPIY)
    {
        mnDPIX = nDPIX;
        mnDPIY = nDPIY;
    }
    // Starts the painted content afresh with the current state.
    void ImplResetPainted();
    // Routes an action to the connected metafile and the painted content.
    void ImplAction(const MetaAction& rAction, bool bDraws);
    // Appends the whole current state to the painted content.
    void ImplPaintState();
    // A part painted again over the painted content: Begin keeps the content in rKept and
    // starts the part with the current state, clipped to the logical area over the erased
    // background; End lays the part on top of the kept content, which it becomes again.
    void ImplBeginPartPaint(const Rectangle& rLogic, GDIMetaFile& rKept);
    void ImplEndPartPaint(GDIMetaFile& rKept);

private:
    struct PushState;
    struct MapRes;

    void ImplMapRes(const MapMode& rMapMode, MapRes& rRes) const;
    const guikit::FontInstance& ImplFontInstance() const;
    void ImplInitFontInstance() const;

    OutDevType meOutDevType;
    guikit::PDFExtOutDevData* mpExtOutDevData = nullptr;
    sal_Int32 mnDPIX = 96;
    sal_Int32 mnDPIY = 96;
    Size maOutputSizePixel;

    MapMode maMapMode;
    bool mbMap = false;

    Color maLineColor;
    bool mbLineColor = true;
    Color maFillColor;
    bool mbFillColor = true;
    Font maFont;
    Color maTextColor;
    Color maTextFillColor;
    bool mbTextFillColor = false;
    Color maTextLineColor;
    bool mbTextLineColor = false;
    RasterOp meRasterOp = ROP_OVERPAINT;
    sal_uInt32 mnDrawMode = 0;
    sal_uInt16 mnAntialiasing = 0;
    LanguageType mnDigitLang = 0;
    sal_uInt32 mnLayoutMode = 0;
    Point maRefPoint;
    bool mbRefPoint = false;
    Region maRegion;
    bool mbClipRegion = false;
    Wallpaper maBackground;
    bool mbBackground = false;
    bool mbOutput = true;
    bool mbFixedMetric = false;

    std::vector<std::unique_ptr<PushState>> maPushStack;
    GDIMetaFile* mpMetaFile = nullptr;
    GDIMetaFile maPainted;
    // State changed while output was disabled and is not in the painted content yet.
    bool mbPaintedStale = false;

    mutable std::shared_ptr<const guikit::FontInstance> mpFontInstance;
    // The fonts this device resolved last: layout switches between a few of them all the time.
    struct RecentFont
    {
        Font aFont;
        long nHeight;
        long nWidth;
        std::shared_ptr<const guikit::FontInstance> pInstance;
    };
    mutable std::vector<RecentFont> maRecentFonts;
};

#endif
