// Output devices: their state, map modes, drawing calls recorded into metafiles and painted.
#include <guikit/outdev.hxx>

#include <guikit/bitmap.hxx>
#include <guikit/bitmapex.hxx>
#include <guikit/metaact.hxx>
#include <guikit/virdev.hxx>

#include "fontinstance.hxx"

#include <algorithm>

// A state change is made into an action only when something records it: with output disabled
// and no metafile connected (measuring), the painted content just learns that it is behind.
#define GUIKIT_STATE_ACTION(aAction)                                                               \
    do                                                                                             \
    {                                                                                              \
        if (mpMetaFile || mbOutput)                                                                \
            ImplAction(aAction, false);                                                            \
        else                                                                                       \
            mbPaintedStale = true;                                                                 \
    } while (false)

struct OutputDevice::PushState
{
    sal_uInt16 nFlags;
    Color aLineColor;
    bool bLineColor;
    Color aFillColor;
    bool bFillColor;
    Font aFont;
    Color aTextColor;
    Color aTextFillColor;
    bool bTextFillColor;
    Color aTextLineColor;
    bool bTextLineColor;
    MapMode aMapMode;
    bool bMap;
    Region aRegion;
    bool bClipRegion;
    RasterOp eRasterOp;
    Point aRefPoint;
    bool bRefPoint;
    sal_uInt32 nLayoutMode;
    LanguageType nDigitLang;
    // Whether the painted content has this push (it has none made while output was disabled),
    // and whether its state was behind the device's then.
    bool bPainted;
    bool bPaintedStale;
};

OutputDevice::OutputDevice(OutDevType eType) : meOutDevType(eType), maOutputSizePixel(0, 0)
{
    maLineColor = Color(COL_BLACK);
    maFillColor = Color(COL_WHITE);
    maTextColor = Color(COL_BLACK);
    maTextFillColor = Color(COL_TRANSPARENT);
    maTextLineColor = Color(COL_TRANSPARENT);
    ImplResetPainted();
}

OutputDevice::~OutputDevice()
{
    if (mpMetaFile && mpMetaFile->GetOutDev() == this)
        mpMetaFile->Stop();
}

void OutputDevice::ImplAction(const MetaAction& rAction, bool bDraws)
{
    if (mpMetaFile)
        mpMetaFile->ImplRecord(rAction);
    if (!mbOutput)
    {
        // Nothing is painted now: state changes reach the painted content as one snapshot
        // before the next drawing that is painted.
        if (!bDraws)
            mbPaintedStale = true;
        return;
    }
    if (bDraws && mbPaintedStale)
        ImplPaintState();
    maPainted.AddAction(rAction.Clone());
}

void OutputDevice::ImplPaintState()
{
    maPainted.AddAction(
        std::make_unique<MetaMapModeAction>(mbMap ? maMapMode : MapMode(MAP_PIXEL)));
    maPainted.AddAction(std::make_unique<MetaLineColorAction>(maLineColor, mbLineColor));
    maPainted.AddAction(std::make_unique<MetaFillColorAction>(maFillColor, mbFillColor));
    maPainted.AddAction(std::make_unique<MetaFontAction>(maFont));
    maPainted.AddAction(std::make_unique<MetaTextColorAction>(maTextColor));
    maPainted.AddAction(
        std::make_unique<MetaTextFillColorAction>(maTextFillColor, mbTextFillColor));
    maPainted.AddAction(
        std::make_unique<MetaTextLineColorAction>(maTextLineColor, mbTextLineColor));
    maPainted.AddAction(std::make_unique<MetaTextAlignAction>(maFont.GetAlign()));
    maPainted.AddAction(std::make_unique<MetaRasterOpAction>(meRasterOp));
    maPainted.AddAction(std::make_unique<MetaClipRegionAction>(maRegion, mbClipRegion));
    maPainted.AddAction(std::make_unique<MetaRefPointAction>(maRefPoint, mbRefPoint));
    if (mnAntialiasing)
        maPainted.AddAction(std::make_unique<MetaCommentAction>(rtl::OString(ANTIALIASING_COMMENT),
                                                                sal_Int32(mnAntialiasing)));
    mbPaintedStale = false;
}

void OutputDevice::ImplResetPainted()
{
    // The painted content starts with the device's state so that it replays on its own; pushes
    // made before are no longer in it.
    maPainted.Clear();
    ImplPaintState();
    for (auto& p : maPushStack)
    {
        p->bPainted = false;
        p->bPaintedStale = false;
    }
}

// ---- state ------------------------------------------------------------------------------

void OutputDevice::SetMapMode()
{
    mbMap = false;
    maMapMode = MapMode();
    GUIKIT_STATE_ACTION(MetaMapModeAction(maMapMode));
    mpFontInstance.reset();
}

void OutputDevice::SetMapMode(const MapMode& rNewMapMode)
{
    maMapMode = rNewMapMode;
    mbMap = !rNewMapMode.IsDefault();
    GUIKIT_STATE_ACTION(MetaMapModeAction(maMapMode));
    mpFontInstance.reset();
}

void OutputDevice::EnableMapMode(bool bEnable)
{
    if (mbMap == bEnable)
        return;
    mbMap = bEnable;
    // The metafile keeps logical coordinates and does not record the switch; the painted
    // content replays in the unit the drawing was made in.
    mbPaintedStale = true;
    mpFontInstance.reset();
}

void OutputDevice::SetLineColor()
{
    mbLineColor = false;
    maLineColor = Color(COL_TRANSPARENT);
    GUIKIT_STATE_ACTION(MetaLineColorAction(Color(), false));
}

void OutputDevice::SetLineColor(const Color& rColor)
{
    if (rColor.GetTransparency() == 0xFF)
    {
        SetLineColor();
        return;
    }
    mbLineColor = true;
    maLineColor = rColor;
    GUIKIT_STATE_ACTION(MetaLineColorAction(rColor, true));
}

void OutputDevice::SetFillColor()
{
    mbFillColor = false;
    maFillColor = Color(COL_TRANSPARENT);
    GUIKIT_STATE_ACTION(MetaFillColorAction(Color(), false));
}

void OutputDevice::SetFillColor(const Color& rColor)
{
    if (rColor.GetTransparency() == 0xFF)
    {
        SetFillColor();
        return;
    }
    mbFillColor = true;
    maFillColor = rColor;
    GUIKIT_STATE_ACTION(MetaFillColorAction(rColor, true));
}

void OutputDevice::SetFont(const Font& rNewFont)
{
    // Layout sets fonts very often: keep the resolved instance while the request is the same.
    const bool bSameRequest =
        rNewFont.GetName() == maFont.GetName() && rNewFont.GetSize() == maFont.GetSize() &&
        rNewFont.GetWeight() == maFont.GetWeight() && rNewFont.GetItalic() == maFont.GetItalic() &&
        rNewFont.GetFamily() == maFont.GetFamily() && rNewFont.GetPitch() == maFont.GetPitch();
    maFont = rNewFont;
    GUIKIT_STATE_ACTION(MetaFontAction(rNewFont));
    if (!bSameRequest)
        mpFontInstance.reset();
}

void OutputDevice::SetTextColor(const Color& rColor)
{
    maTextColor = rColor;
    GUIKIT_STATE_ACTION(MetaTextColorAction(rColor));
}

void OutputDevice::SetTextFillColor()
{
    mbTextFillColor = false;
    maTextFillColor = Color(COL_TRANSPARENT);
    GUIKIT_STATE_ACTION(MetaTextFillColorAction(Color(), false));
}

void OutputDevice::SetTextFillColor(const Color& rColor)
{
    mbTextFillColor = rColor.GetTransparency() != 0xFF;
    maTextFillColor = rColor;
    GUIKIT_STATE_ACTION(MetaTextFillColorAction(rColor, true));
}

Color OutputDevice::GetTextFillColor() const
{
    return mbTextFillColor ? maTextFillColor : Color(COL_TRANSPARENT);
}

void OutputDevice::SetTextLineColor()
{
    mbTextLineColor = false;
    maTextLineColor = Color(COL_TRANSPARENT);
    GUIKIT_STATE_ACTION(MetaTextLineColorAction(Color(), false));
}

void OutputDevice::SetTextLineColor(const Color& rColor)
{
    mbTextLineColor = true;
    maTextLineColor = rColor;
    GUIKIT_STATE_ACTION(MetaTextLineColorAction(rColor, true));
}

void OutputDevice::SetTextAlign(FontAlign eAlign)
{
    maFont.SetAlign(eAlign);
    GUIKIT_STATE_ACTION(MetaTextAlignAction(eAlign));
}

void OutputDevice::SetRasterOp(RasterOp eRasterOp)
{
    meRasterOp = eRasterOp;
    GUIKIT_STATE_ACTION(MetaRasterOpAction(eRasterOp));
}

void OutputDevice::SetAntialiasing(sal_uInt16 nMode)
{
    if (nMode == mnAntialiasing)
        return;
    mnAntialiasing = nMode;
    GUIKIT_STATE_ACTION(MetaCommentAction(rtl::OString(ANTIALIASING_COMMENT), sal_Int32(nMode)));
}

void OutputDevice::SetRefPoint()
{
    mbRefPoint = false;
    maRefPoint = Point();
    GUIKIT_STATE_ACTION(MetaRefPointAction(maRefPoint, false));
}

void OutputDevice::SetRefPoint(const Point& rRefPoint)
{
    mbRefPoint = true;
    maRefPoint = rRefPoint;
    GUIKIT_STATE_ACTION(MetaRefPointAction(maRefPoint, true));
}

void OutputDevice::SetClipRegion()
{
    mbClipRegion = false;
    maRegion = Region();
    GUIKIT_STATE_ACTION(MetaClipRegionAction(Region(), false));
}

void OutputDevice::SetClipRegion(const Region& rRegion)
{
    if (rRegion.IsNull())
    {
        SetClipRegion();
        return;
    }
    mbClipRegion = true;
    maRegion = rRegion;
    GUIKIT_STATE_ACTION(MetaClipRegionAction(rRegion, true));
}

void OutputDevice::IntersectClipRegion(const Rectangle& rRect)
{
    if (!mbClipRegion)
        maRegion = Region(rRect);
    else
        maRegion.Intersect(rRect);
    mbClipRegion = true;
    GUIKIT_STATE_ACTION(MetaISectRectClipRegionAction(rRect));
}

void OutputDevice::IntersectClipRegion(const Region& rRegion)
{
    if (rRegion.IsNull())
        return;
    if (!mbClipRegion)
        maRegion = rRegion;
    else
        maRegion.Intersect(rRegion);
    mbClipRegion = true;
    GUIKIT_STATE_ACTION(MetaISectRegionClipRegionAction(rRegion));
}

void OutputDevice::MoveClipRegion(long nHorzMove, long nVertMove)
{
    if (mbClipRegion)
    {
        maRegion.Move(nHorzMove, nVertMove);
        GUIKIT_STATE_ACTION(MetaMoveClipRegionAction(nHorzMove, nVertMove));
    }
}

void OutputDevice::SetBackground()
{
    maBackground = Wallpaper();
    mbBackground = false;
}

void OutputDevice::SetBackground(const Wallpaper& rBackground)
{
    maBackground = rBackground;
    mbBackground = !rBackground.IsEmpty();
}

void OutputDevice::Push(sal_uInt16 nFlags)
{
    if (mpMetaFile)
        mpMetaFile->ImplRecord(MetaPushAction(nFlags));
    if (mbOutput)
        maPainted.AddAction(std::make_unique<MetaPushAction>(nFlags));
    // Only what Pop gives back is saved: a push around measuring keeps the font alone.
    auto p = std::make_unique<PushState>();
    p->nFlags = nFlags;
    p->aLineColor = maLineColor;
    p->bLineColor = mbLineColor;
    p->aFillColor = maFillColor;
    p->bFillColor = mbFillColor;
    if (nFlags & (PUSH_FONT | PUSH_TEXTALIGN))
        p->aFont = maFont;
    p->aTextColor = maTextColor;
    p->aTextFillColor = maTextFillColor;
    p->bTextFillColor = mbTextFillColor;
    p->aTextLineColor = maTextLineColor;
    p->bTextLineColor = mbTextLineColor;
    if (nFlags & PUSH_MAPMODE)
        p->aMapMode = maMapMode;
    p->bMap = mbMap;
    if (nFlags & PUSH_CLIPREGION)
        p->aRegion = maRegion;
    p->bClipRegion = mbClipRegion;
    p->eRasterOp = meRasterOp;
    p->aRefPoint = maRefPoint;
    p->bRefPoint = mbRefPoint;
    p->nLayoutMode = mnLayoutMode;
    p->nDigitLang = mnDigitLang;
    p->bPainted = mbOutput;
    p->bPaintedStale = mbPaintedStale;
    maPushStack.push_back(std::move(p));
}

void OutputDevice::Pop()
{
    if (maPushStack.empty())
        return;
    std::unique_ptr<PushState> p = std::move(maPushStack.back());
    maPushStack.pop_back();
    if (mpMetaFile)
        mpMetaFile->ImplRecord(MetaPopAction());
    // A painted push is popped where it replays; the painted content restores what it had then,
    // which was behind the device when it was stale. An unpainted push leaves the painted
    // content behind the restored state.
    const bool bPaintedStale = p->bPainted ? mbPaintedStale || p->bPaintedStale : true;
    if (p->bPainted)
        maPainted.AddAction(std::make_unique<MetaPopAction>());
    // Restore without recording: the pop action replays the same restore.
    GDIMetaFile* pMtf = mpMetaFile;
    mpMetaFile = nullptr;
    const bool bOldOutput = mbOutput;
    // The painted content gets the pop action above; its state changes need not be repeated.
    // With output disabled the setters below add nothing to it.
    GDIMetaFile aSink;
    if (mbOutput)
        std::swap(aSink, maPainted);
    if (p->nFlags & PUSH_LINECOLOR)
        p->bLineColor ? SetLineColor(p->aLineColor) : SetLineColor();
    if (p->nFlags & PUSH_FILLCOLOR)
        p->bFillColor ? SetFillColor(p->aFillColor) : SetFillColor();
    if (p->nFlags & PUSH_FONT)
    {
        const FontAlign eAlign = maFont.GetAlign();
        SetFont(p->aFont);
        if (!(p->nFlags & PUSH_TEXTALIGN))
            maFont.SetAlign(eAlign);
    }
    if (p->nFlags & PUSH_TEXTCOLOR)
        SetTextColor(p->aTextColor);
    if (p->nFlags & PUSH_TEXTFILLCOLOR)
        p->bTextFillColor ? SetTextFillColor(p->aTextFillColor) : SetTextFillColor();
    if (p->nFlags & PUSH_TEXTLINECOLOR)
        p->bTextLineColor ? SetTextLineColor(p->aTextLineColor) : SetTextLineColor();
    if (p->nFlags & PUSH_TEXTALIGN)
        SetTextAlign(p->aFont.GetAlign());
    if (p->nFlags & PUSH_MAPMODE)
    {
        maMapMode = p->aMapMode;
        mbMap = p->bMap;
        mpFontInstance.reset();
    }
    if (p->nFlags & PUSH_CLIPREGION)
        p->bClipRegion ? SetClipRegion(p->aRegion) : SetClipRegion();
    if (p->nFlags & PUSH_RASTEROP)
        SetRasterOp(p->eRasterOp);
    if (p->nFlags & PUSH_REFPOINT)
        p->bRefPoint ? SetRefPoint(p->aRefPoint) : SetRefPoint();
    if (p->nFlags & PUSH_TEXTLAYOUTMODE)
        mnLayoutMode = p->nLayoutMode;
    if (p->nFlags & PUSH_TEXTLANGUAGE)
        mnDigitLang = p->nDigitLang;
    if (mbOutput)
        std::swap(aSink, maPainted);
    mbOutput = bOldOutput;
    mbPaintedStale = bPaintedStale;
    mpMetaFile = pMtf;
}

// ---- drawing ----------------------------------------------------------------------------

void OutputDevice::DrawPixel(const Point& rPt)
{
    ImplAction(MetaPointAction(rPt), true);
}
void OutputDevice::DrawPixel(const Point& rPt, const Color& rColor)
{
    ImplAction(MetaPixelAction(rPt, rColor), true);
}

void OutputDevice::DrawLine(const Point& rStartPt, const Point& rEndPt)
{
    ImplAction(MetaLineAction(rStartPt, rEndPt), true);
}

void OutputDevice::DrawLine(const Point& rStartPt, const Point& rEndPt, const LineInfo& rLineInfo)
{
    if (rLineInfo.GetStyle() == LINE_NONE)
        return;
    ImplAction(MetaLineAction(rStartPt, rEndPt, rLineInfo), true);
}

void OutputDevice::DrawRect(const Rectangle& rRect)
{
    ImplAction(MetaRectAction(rRect), true);
}

void OutputDevice::DrawRect(const Rectangle& rRect, sal_uInt32 nHorzRound, sal_uInt32 nVertRound)
{
    if (!nHorzRound && !nVertRound)
        ImplAction(MetaRectAction(rRect), true);
    else
        ImplAction(MetaRoundRectAction(rRect, nHorzRound, nVertRound), true);
}

void OutputDevice::DrawEllipse(const Rectangle& rRect)
{
    ImplAction(MetaEllipseAction(rRect), true);
}

void OutputDevice::DrawArc(const Rectangle& rRect, const Point& rStartPt, const Point& rEndPt)
{
    ImplAction(MetaArcAction(rRect, rStartPt, rEndPt), true);
}

void OutputDevice::DrawPie(const Rectangle& rRect, const Point& rStartPt, const Point& rEndPt)
{
    ImplAction(MetaPieAction(rRect, rStartPt, rEndPt), true);
}

void OutputDevice::DrawChord(const Rectangle& rRect, const Point& rStartPt, const Point& rEndPt)
{
    ImplAction(MetaChordAction(rRect, rStartPt, rEndPt), true);
}

void OutputDevice::DrawPolyLine(const Polygon& rPoly)
{
    ImplAction(MetaPolyLineAction(rPoly), true);
}

void OutputDevice::DrawPolyLine(const Polygon& rPoly, const LineInfo& rLineInfo)
{
    if (rLineInfo.GetStyle() == LINE_NONE)
        return;
    ImplAction(MetaPolyLineAction(rPoly, rLineInfo), true);
}

void OutputDevice::DrawPolygon(const Polygon& rPoly)
{
    ImplAction(MetaPolygonAction(rPoly), true);
}

void OutputDevice::DrawPolyPolygon(const PolyPolygon& rPolyPoly)
{
    if (rPolyPoly.Count() == 1)
        ImplAction(MetaPolygonAction(rPolyPoly[0]), true);
    else
        ImplAction(MetaPolyPolygonAction(rPolyPoly), true);
}

namespace
{
// Clamps index and length to the string; nLen -1 means to the end.
void clampRange(const rtl::OUString& rStr, sal_Int32& nIndex, sal_Int32& nLen)
{
    const sal_Int32 nStrLen = rStr.getLength();
    if (nIndex < 0)
        nIndex = 0;
    if (nIndex > nStrLen)
        nIndex = nStrLen;
    if (nLen < 0 || nLen > nStrLen - nIndex)
        nLen = nStrLen - nIndex;
}
} // namespace

void OutputDevice::DrawText(const Point& rStartPt, const rtl::OUString& rStr, sal_Int32 nIndex,
                            sal_Int32 nLen)
{
    clampRange(rStr, nIndex, nLen);
    ImplAction(MetaTextAction(rStartPt, rStr, nIndex, nLen), true);
}

void OutputDevice::DrawText(const Rectangle& rRect, const rtl::OUString& rStr, sal_uInt16 nStyle)
{
    if (rRect.IsEmpty() || rStr.isEmpty())
        return;
    ImplAction(MetaTextRectAction(rRect, rStr, nStyle), true);
}

void OutputDevice::DrawTextArray(const Point& rStartPt, const rtl::OUString& rStr,
                                 const sal_Int32* pDXAry, sal_Int32 nIndex, sal_Int32 nLen)
{
    clampRange(rStr, nIndex, nLen);
    std::vector<sal_Int32> aDX;
    if (pDXAry)
        aDX.assign(pDXAry, pDXAry + nLen);
    else
    {
        aDX.resize(static_cast<size_t>(nLen));
        GetTextArray(rStr, aDX.data(), nIndex, nLen);
    }
    ImplAction(MetaTextArrayAction(rStartPt, rStr, std::move(aDX), nIndex, nLen), true);
}

void OutputDevice::DrawStretchText(const Point& rStartPt, sal_uInt32 nWidth,
                                   const rtl::OUString& rStr, sal_Int32 nIndex, sal_Int32 nLen)
{
    clampRange(rStr, nIndex, nLen);
    ImplAction(MetaStretchTextAction(rStartPt, static_cast<sal_uInt32>(nWidth), rStr, nIndex, nLen),
               true);
}

void OutputDevice::DrawTextLine(const Point& rPos, long nWidth, FontStrikeout eStrikeout,
                                FontUnderline eUnderline)
{
    ImplAction(MetaTextLineAction(rPos, nWidth, eStrikeout, eUnderline), true);
}

void OutputDevice::DrawBitmap(const Point& rDestPt, const Bitmap& rBitmap)
{
    ImplAction(MetaBmpAction(rDestPt, rBitmap), true);
}

void OutputDevice::DrawBitmap(const Point& rDestPt, const Size& rDestSize, const Bitmap& rBitmap)
{
    ImplAction(MetaBmpScaleAction(rDestPt, rDestSize, rBitmap), true);
}

void OutputDevice::DrawBitmap(const Point& rDestPt, const Size& rDestSize, const Point& rSrcPtPixel,
                              const Size& rSrcSizePixel, const Bitmap& rBitmap)
{
    ImplAction(MetaBmpScalePartAction(rDestPt, rDestSize, rSrcPtPixel, rSrcSizePixel, rBitmap),
               true);
}

void OutputDevice::DrawBitmapEx(const Point& rDestPt, const BitmapEx& rBitmapEx)
{
    ImplAction(MetaBmpExAction(rDestPt, rBitmapEx), true);
}

void OutputDevice::DrawBitmapEx(const Point& rDestPt, const Size& rDestSize,
                                const BitmapEx& rBitmapEx)
{
    ImplAction(MetaBmpExScaleAction(rDestPt, rDestSize, rBitmapEx), true);
}

void OutputDevice::DrawBitmapEx(const Point& rDestPt, const Size& rDestSize,
                                const Point& rSrcPtPixel, const Size& rSrcSizePixel,
                                const BitmapEx& rBitmapEx)
{
    ImplAction(MetaBmpExScalePartAction(rDestPt, rDestSize, rSrcPtPixel, rSrcSizePixel, rBitmapEx),
               true);
}

void OutputDevice::DrawMask(const Point& rDestPt, const Bitmap& rBitmap, const Color& rMaskColor)
{
    ImplAction(MetaMaskAction(rDestPt, rBitmap, rMaskColor), true);
}

void OutputDevice::DrawMask(const Point& rDestPt, const Size& rDestSize, const Bitmap& rBitmap,
                            const Color& rMaskColor)
{
    ImplAction(MetaMaskScaleAction(rDestPt, rDestSize, rBitmap, rMaskColor), true);
}

void OutputDevice::DrawMask(const Point& rDestPt, const Size& rDestSize, const Point& rSrcPtPixel,
                            const Size& rSrcSizePixel, const Bitmap& rBitmap,
                            const Color& rMaskColor)
{
    ImplAction(MetaMaskScalePartAction(rDestPt, rDestSize, rSrcPtPixel, rSrcSizePixel, rBitmap,
                                       rMaskColor),
               true);
}

void OutputDevice::DrawGradient(const Rectangle& rRect, const Gradient& rGradient)
{
    ImplAction(MetaGradientAction(rRect, rGradient), true);
}

void OutputDevice::DrawGradient(const PolyPolygon& rPolyPoly, const Gradient& rGradient)
{
    ImplAction(MetaGradientExAction(rPolyPoly, rGradient), true);
}

void OutputDevice::DrawHatch(const PolyPolygon& rPolyPoly, const Hatch& rHatch)
{
    ImplAction(MetaHatchAction(rPolyPoly, rHatch), true);
}

void OutputDevice::DrawWallpaper(const Rectangle& rRect, const Wallpaper& rWallpaper)
{
    if (rWallpaper.IsEmpty())
        return;
    ImplAction(MetaWallpaperAction(rRect, rWallpaper), true);
}

void OutputDevice::DrawTransparent(const PolyPolygon& rPolyPoly, sal_uInt16 nTransparencePercent)
{
    if (nTransparencePercent == 0)
    {
        DrawPolyPolygon(rPolyPoly);
        return;
    }
    if (nTransparencePercent >= 100)
        return;
    ImplAction(MetaTransparentAction(rPolyPoly, nTransparencePercent), true);
}

void OutputDevice::DrawEPS(const Point& rPt, const Size& rSz, const GfxLink& rGfxLink,
                           const GDIMetaFile* pSubst)
{
    ImplAction(MetaEPSAction(rPt, rSz, rGfxLink, pSubst ? *pSubst : GDIMetaFile()), true);
}

void OutputDevice::Erase()
{
    if (!mbOutput)
        return;
    ImplResetPainted();
    if (mbBackground)
        maPainted.AddAction(std::make_unique<MetaWallpaperAction>(
            PixelToLogic(Rectangle(Point(0, 0), maOutputSizePixel)), maBackground));
}

void OutputDevice::ImplBeginPartPaint(const Rectangle& rLogic, GDIMetaFile& rKept)
{
    rKept = std::move(maPainted);
    maPainted = GDIMetaFile();
    ImplResetPainted();
    Push(PUSH_CLIPREGION);
    IntersectClipRegion(rLogic);
    if (mbBackground)
        maPainted.AddAction(std::make_unique<MetaWallpaperAction>(rLogic, maBackground));
}

void OutputDevice::ImplEndPartPaint(GDIMetaFile& rKept)
{
    Pop();
    for (size_t i = 0; i < maPainted.GetActionCount(); ++i)
        rKept.AddAction(maPainted.GetAction(i)->Clone());
    maPainted = std::move(rKept);
}

void OutputDevice::DrawOutDev(const Point& rDestPt, const Size& rDestSize, const Point& rSrcPt,
                              const Size& rSrcSize, const OutputDevice& rOutDev)
{
    BitmapEx aBmp = rOutDev.GetBitmapEx(rSrcPt, rSrcSize);
    DrawBitmapEx(rDestPt, rDestSize, aBmp);
}

// ---- defaults ---------------------------------------------------------------------------

OutputDevice* OutputDevice::GetDefaultDevice()
{
    static VirtualDevice* pDev = []
    {
        auto* p = new VirtualDevice();
        p->SetOutputSizePixel(Size(1, 1));
        return p;
    }();
    return pDev;
}
