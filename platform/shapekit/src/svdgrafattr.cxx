// The graphic attributes of graphic objects applied to their bitmaps: luminance, contrast,
// channels, gamma, crop and mode.
#include <shapekit/svdgrafattr.hxx>

#include <shapekit/svdmodel.hxx>
#include <shapekit/svdograf.hxx>
#include <shapekit/svdview.hxx>

#include <appframe/request.hxx>
#include <guikit/alpha.hxx>
#include <guikit/bitmap.hxx>
#include <guikit/bmpacc.hxx>
#include <guikit/graphic.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>

namespace
{
// The attributes as plain values. The defaults mean no change, so a default GrafAttrs neither
// adjusts colours nor crops. Colour shifts, luminance and contrast are percentages, and gamma is
// in hundredths, 100 standing for 1.0.
struct GrafAttrs
{
    sal_Int16 nRed = 0, nGreen = 0, nBlue = 0, nLuminance = 0, nContrast = 0;
    sal_uInt32 nGamma = 100;
    sal_uInt16 nTransparence = 0;
    bool bInvert = false;
    GraphicDrawMode eMode = GRAPHICDRAWMODE_STANDARD;
    sal_Int32 nCropLeft = 0, nCropTop = 0, nCropRight = 0, nCropBottom = 0;

    // Transparence is not counted here, as it affects the alpha mask and not the colours;
    // QdrGetAdjustedGraphicBitmap tests it separately.
    bool adjustsColours() const
    {
        return nRed || nGreen || nBlue || nLuminance || nContrast || nGamma != 100 || bInvert ||
               eMode != GRAPHICDRAWMODE_STANDARD;
    }
    bool crops() const { return nCropLeft || nCropTop || nCropRight || nCropBottom; }
};

// Falls back to the default when the item has another type than expected. The default's type is
// taken from the item's GetValue, so callers can pass plain literals.
template <class T>
auto valueOf(const QfxItemSet& rSet, sal_uInt16 nWhich, decltype(T().GetValue()) nDefault)
{
    const auto* p = dynamic_cast<const T*>(&rSet.Get(nWhich));
    return p ? p->GetValue() : nDefault;
}

GrafAttrs attrsOf(const QfxItemSet& rSet)
{
    GrafAttrs a;
    a.nRed = valueOf<QfxInt16Item>(rSet, QDRATTR_GRAFRED, 0);
    a.nGreen = valueOf<QfxInt16Item>(rSet, QDRATTR_GRAFGREEN, 0);
    a.nBlue = valueOf<QfxInt16Item>(rSet, QDRATTR_GRAFBLUE, 0);
    a.nLuminance = valueOf<QfxInt16Item>(rSet, QDRATTR_GRAFLUMINANCE, 0);
    a.nContrast = valueOf<QfxInt16Item>(rSet, QDRATTR_GRAFCONTRAST, 0);
    // At least 1, because channelTables divides by the gamma.
    a.nGamma = std::max<sal_uInt32>(1, valueOf<QfxUInt32Item>(rSet, QDRATTR_GRAFGAMMA, 100));
    // At most 100, so that the factor 100 - nTransparence in the pixel loop cannot fall below
    // zero.
    a.nTransparence =
        std::min<sal_uInt16>(100, valueOf<QfxUInt16Item>(rSet, QDRATTR_GRAFTRANSPARENCE, 0));
    a.bInvert = valueOf<QfxBoolItem>(rSet, QDRATTR_GRAFINVERT, false);
    const sal_uInt16 nMode = valueOf<QfxUInt16Item>(rSet, QDRATTR_GRAFMODE, 0);
    // A number beyond the last mode is treated as standard instead of being cast to a value the
    // enum does not have.
    a.eMode =
        nMode <= GRAPHICDRAWMODE_WATERMARK ? GraphicDrawMode(nMode) : GRAPHICDRAWMODE_STANDARD;
    a.nCropLeft = valueOf<QfxInt32Item>(rSet, QDRATTR_GRAFCROP_LEFT, 0);
    a.nCropTop = valueOf<QfxInt32Item>(rSet, QDRATTR_GRAFCROP_TOP, 0);
    a.nCropRight = valueOf<QfxInt32Item>(rSet, QDRATTR_GRAFCROP_RIGHT, 0);
    a.nCropBottom = valueOf<QfxInt32Item>(rSet, QDRATTR_GRAFCROP_BOTTOM, 0);
    return a;
}

/** What each channel value becomes: the draw mode first (on the luminance), then luminance,
    contrast about the middle, the channel's own shift, gamma, inversion. */
std::array<std::array<sal_uInt8, 256>, 3> channelTables(const GrafAttrs& a)
{
    // One table per channel, worked out once, so the pixel loop only looks values up. The draw
    // mode cannot be part of them, since it needs all three channels of a pixel; byMode applies it
    // before the lookup.
    std::array<std::array<sal_uInt8, 256>, 3> aTables{};
    const sal_Int16 aShift[3] = {a.nRed, a.nGreen, a.nBlue};
    for (int c = 0; c < 3; ++c)
        for (int v = 0; v < 256; ++v)
        {
            // Example for v = 100 with luminance 10, contrast 20 and shift 10: 125.5, then 125.1,
            // then 150.6, stored as 151. With inversion it becomes 104.4, stored as 104.
            double f = v + 255.0 * a.nLuminance / 100.0;
            // The middle, 127.5, stays fixed. Contrast -100 brings every value to it, and +100
            // doubles the distance from it.
            f = (f - 127.5) * (100.0 + a.nContrast) / 100.0 + 127.5;
            f += 255.0 * aShift[c] / 100.0;
            // Must come before the gamma step: a negative base with a fractional exponent would
            // make pow return NaN.
            f = std::clamp(f, 0.0, 255.0);
            // Gamma above 100 brightens: with 200 the exponent is 0.5, and 64 becomes 128. The
            // ends 0 and 255 stay as they are.
            if (a.nGamma != 100)
                f = 255.0 * std::pow(f / 255.0, 100.0 / a.nGamma);
            if (a.bInvert)
                f = 255.0 - f;
            aTables[c][v] = sal_uInt8(std::lround(std::clamp(f, 0.0, 255.0)));
        }
    return aTables;
}

BitmapColor byMode(const BitmapColor& rIn, GraphicDrawMode eMode)
{
    // The weights add up to 256, so the shift by 8 brings the sum back to 0 to 255: white gives
    // 255 and pure red 76.
    const int nGrey = (rIn.GetRed() * 77 + rIn.GetGreen() * 151 + rIn.GetBlue() * 28) >> 8;
    switch (eMode)
    {
    case GRAPHICDRAWMODE_STANDARD:
        return rIn;
    case GRAPHICDRAWMODE_GREYS:
        return BitmapColor(sal_uInt8(nGrey), sal_uInt8(nGrey), sal_uInt8(nGrey));
    case GRAPHICDRAWMODE_MONO:
    {
        const sal_uInt8 n = nGrey >= 128 ? 255 : 0;
        return BitmapColor(n, n, n);
    }
    case GRAPHICDRAWMODE_WATERMARK:
    {
        // Squeezes the greys into the bright range: black becomes 191 and white 191 + 63 = 254,
        // which still fits into a byte.
        const sal_uInt8 n = sal_uInt8(191 + nGrey / 4);
        return BitmapColor(n, n, n);
    }
    }
    return rIn;
}

/** The pixel rectangle the crop leaves of a bitmap of the size, for a frame of the size
    (logic units); the whole bitmap when nothing is left. */
Rectangle croppedPixels(const Size& rPixels, const Size& rFrame, const GrafAttrs& a)
{
    // The frame shows what is left after cropping, so the uncropped picture measures the frame
    // plus both crops. For 200 pixels, a frame of 800 and crops of 100 on each side the whole is
    // 1000, and pixels 20 to 179 remain.
    const double fWholeW = double(rFrame.Width()) + a.nCropLeft + a.nCropRight;
    const double fWholeH = double(rFrame.Height()) + a.nCropTop + a.nCropBottom;
    const Rectangle aAll(Point(0, 0), rPixels);
    // Negative crops can use up the whole extent; this also keeps the divisions below from
    // dividing by zero.
    if (fWholeW <= 0 || fWholeH <= 0)
        return aAll;
    const long nLeft = std::lround(rPixels.Width() * a.nCropLeft / fWholeW);
    const long nTop = std::lround(rPixels.Height() * a.nCropTop / fWholeH);
    const long nRight = std::lround(rPixels.Width() * (a.nCropLeft + rFrame.Width()) / fWholeW);
    const long nBottom = std::lround(rPixels.Height() * (a.nCropTop + rFrame.Height()) / fWholeH);
    // The limits keep the part inside the bitmap when a negative crop reaches beyond its edge. The
    // corners are inclusive, hence the - 1.
    const Rectangle aLeft(
        Point(std::max(0L, nLeft), std::max(0L, nTop)),
        Point(std::min(rPixels.Width(), nRight) - 1, std::min(rPixels.Height(), nBottom) - 1));
    return aLeft.IsEmpty() ? aAll : aLeft;
}
} // namespace

// Builds a new bitmap from the object's graphic with the attributes of the given set, not those of
// the object; only the frame size for cropping comes from the object. The graphic itself is not
// changed.
BitmapEx QdrGetAdjustedGraphicBitmap(const QdrGrafObj& rObj, const QfxItemSet& rAttrs, bool bOpaque)
{
    const BitmapEx aSource = rObj.GetGraphic().GetBitmapEx();
    GrafAttrs a = attrsOf(rAttrs);
    // Drops only the transparence attribute. The alpha that the graphic brings along is still
    // carried over below.
    if (bOpaque)
        a.nTransparence = 0;
    // With nothing to apply, the source goes back as it is and the pixel loop is saved.
    if (aSource.IsEmpty() || (!a.adjustsColours() && !a.crops() && a.nTransparence == 0))
        return aSource;
    const Size aPixels = aSource.GetSizePixel();
    const Rectangle aPart = a.crops() ? croppedPixels(aPixels, rObj.GetLogicRect().GetSize(), a)
                                      : Rectangle(Point(0, 0), aPixels);
    const Size aOutSize(aPart.GetWidth(), aPart.GetHeight());

    Bitmap aIn = aSource.GetBitmap();
    AlphaMask aInAlpha = aSource.GetAlpha();
    // 24 bits, because the tables can produce colours that a source's palette need not contain.
    Bitmap aOut(aOutSize, 24);
    const sal_uInt8 nOpaque = 0;
    AlphaMask aOutAlpha(aOutSize, &nOpaque);
    const auto aTables = channelTables(a);
    {
        // The block ends the accesses before the result is put together from the two bitmaps.
        Bitmap::ScopedReadAccess pIn(aIn);
        Bitmap::ScopedWriteAccess pOut(aOut);
        Bitmap::ScopedWriteAccess pAlpha(aOutAlpha);
        // If any access cannot be had, the caller gets the unadjusted picture and not a
        // half-filled one.
        if (!pIn || !pOut || !pAlpha)
            return aSource;
        for (long y = 0; y < aOutSize.Height(); ++y)
            for (long x = 0; x < aOutSize.Width(); ++x)
            {
                // The output starts at (0, 0) while the source is read from the crop's corner
                // onwards. The accessors take the row first, then the column.
                const long nX = aPart.Left() + x, nY = aPart.Top() + y;
                const BitmapColor aColor = byMode(pIn->GetColor(nY, nX), a.eMode);
                pOut->SetPixel(y, x,
                               BitmapColor(aTables[0][aColor.GetRed()],
                                           aTables[1][aColor.GetGreen()],
                                           aTables[2][aColor.GetBlue()]));
                // the transparency lets through what the graphic's own lets through, and more
                const int nOwn = aInAlpha.IsEmpty() ? 0 : aInAlpha.GetTransparency(nY, nX);
                // The opacities are multiplied: an own transparency of 55 with 50 percent gives
                // 255 - 200 * 50 / 100 = 155. With 0 percent the own value remains, with 100
                // percent the result is 255.
                const int nTrans = 255 - (255 - nOwn) * (100 - a.nTransparence) / 100;
                pAlpha->SetPixelIndex(y, x, sal_uInt8(nTrans));
            }
    }
    return BitmapEx(aOut, aOutAlpha);
}

// ---- the graphic bar's attribute commands ----------------------------------------------------

namespace
{
constexpr sal_uInt16 SID_ATTR_GRAF_LUMINANCE = 10863;
constexpr sal_uInt16 SID_ATTR_GRAF_CONTRAST = 10864;
constexpr sal_uInt16 SID_ATTR_GRAF_RED = 10865;
constexpr sal_uInt16 SID_ATTR_GRAF_GREEN = 10866;
constexpr sal_uInt16 SID_ATTR_GRAF_BLUE = 10867;
constexpr sal_uInt16 SID_ATTR_GRAF_GAMMA = 10868;
constexpr sal_uInt16 SID_ATTR_GRAF_TRANSPARENCE = 10869;
constexpr sal_uInt16 SID_ATTR_GRAF_INVERT = 10870;
constexpr sal_uInt16 SID_ATTR_GRAF_MODE = 10871;
constexpr sal_uInt16 SID_ATTR_GRAF_CROP = 10883;
constexpr sal_uInt16 SID_COLOR_SETTINGS = 11044;
constexpr sal_uInt16 SID_GRFFILTER_FIRST = 10469; // the filter tool box
constexpr sal_uInt16 SID_GRFFILTER_LAST = 10480;  // solarize

// Decides in itemsOf which item type a request must bring and which range is allowed. For the
// state only Crop matters, because it packs four attributes into one item.
enum class ValueKind
{
    Percent,
    Gamma,
    Transparence,
    Invert,
    Mode,
    Crop
};

// Ties a command's slot to the attribute it sets. For Crop, nWhich names just the left edge; the
// other three edges are addressed by name where they are written and read.
struct GrafCommand
{
    sal_uInt16 nSlot;
    sal_uInt16 nWhich;
    ValueKind eKind;
};

// Both executing and reporting state go by this table, so a new command needs a row here, and a
// case in itemsOf if its kind is new.
constexpr GrafCommand aGrafCommands[] = {
    {SID_ATTR_GRAF_LUMINANCE, QDRATTR_GRAFLUMINANCE, ValueKind::Percent},
    {SID_ATTR_GRAF_CONTRAST, QDRATTR_GRAFCONTRAST, ValueKind::Percent},
    {SID_ATTR_GRAF_RED, QDRATTR_GRAFRED, ValueKind::Percent},
    {SID_ATTR_GRAF_GREEN, QDRATTR_GRAFGREEN, ValueKind::Percent},
    {SID_ATTR_GRAF_BLUE, QDRATTR_GRAFBLUE, ValueKind::Percent},
    {SID_ATTR_GRAF_GAMMA, QDRATTR_GRAFGAMMA, ValueKind::Gamma},
    {SID_ATTR_GRAF_TRANSPARENCE, QDRATTR_GRAFTRANSPARENCE, ValueKind::Transparence},
    {SID_ATTR_GRAF_INVERT, QDRATTR_GRAFINVERT, ValueKind::Invert},
    {SID_ATTR_GRAF_MODE, QDRATTR_GRAFMODE, ValueKind::Mode},
    {SID_ATTR_GRAF_CROP, QDRATTR_GRAFCROP_LEFT, ValueKind::Crop},
};

const GrafCommand* commandOf(sal_uInt16 nSlot)
{
    for (const GrafCommand& r : aGrafCommands)
        if (r.nSlot == nSlot)
            return &r;
    return nullptr;
}

// One graphic among the marked objects is enough, whatever else is marked.
bool graphicMarked(const QdrView& rView)
{
    const QdrMarkList& rMarks = rView.GetMarkedObjectList();
    for (sal_uInt32 i = 0; i < rMarks.GetMarkCount(); ++i)
        if (dynamic_cast<const QdrGrafObj*>(rMarks.GetMark(i)->GetMarkedQdrObj()))
            return true;
    return false;
}

/** The request's value as the attribute's items; false when it is missing or out of range. */
bool itemsOf(const GrafCommand& rCmd, const QfxItemSet& rArgs, QfxItemSet& rAttrs)
{
    const QfxPoolItem* pArg = nullptr;
    // The argument comes under the slot's number, while the items put into rAttrs carry the
    // attribute's number.
    if (rArgs.GetItemState(rCmd.nSlot, false, &pArg) != QFX_ITEM_SET || !pArg)
        return false;
    switch (rCmd.eKind)
    {
    case ValueKind::Percent:
    {
        const auto* p = dynamic_cast<const QfxInt16Item*>(pArg);
        // Values out of range are refused, not cut to the limit, so the request has no effect at
        // all.
        if (!p || p->GetValue() < -100 || p->GetValue() > 100)
            return false;
        rAttrs.Put(QfxInt16Item(rCmd.nWhich, p->GetValue()));
        return true;
    }
    case ValueKind::Gamma:
    {
        const auto* p = dynamic_cast<const QfxUInt32Item*>(pArg);
        // The range corresponds to a gamma of 0.1 to 10.
        if (!p || p->GetValue() < 10 || p->GetValue() > 1000)
            return false;
        rAttrs.Put(QfxUInt32Item(rCmd.nWhich, p->GetValue()));
        return true;
    }
    case ValueKind::Transparence:
    case ValueKind::Mode:
    {
        const auto* p = dynamic_cast<const QfxUInt16Item*>(pArg);
        // Both kinds travel as unsigned 16-bit items and differ only in their upper limit, so they
        // share one case.
        const sal_uInt16 nMax = rCmd.eKind == ValueKind::Mode ? GRAPHICDRAWMODE_WATERMARK : 100;
        if (!p || p->GetValue() > nMax)
            return false;
        rAttrs.Put(QfxUInt16Item(rCmd.nWhich, p->GetValue()));
        return true;
    }
    case ValueKind::Invert:
    {
        const auto* p = dynamic_cast<const QfxBoolItem*>(pArg);
        if (!p)
            return false;
        rAttrs.Put(QfxBoolItem(rCmd.nWhich, p->GetValue()));
        return true;
    }
    case ValueKind::Crop:
    {
        const auto* p = dynamic_cast<const QfxRectangleItem*>(pArg);
        if (!p)
            return false;
        // The rectangle is only a carrier for four distances from the edges, not an area: (30, 0,
        // 10, 0) crops 30 on the left and 10 on the right. All four are tested before the first
        // Put, so a refused crop leaves rAttrs untouched.
        const Rectangle& r = p->GetValue();
        if (r.Left() < 0 || r.Top() < 0 || r.Right() < 0 || r.Bottom() < 0)
            return false;
        rAttrs.Put(QfxInt32Item(QDRATTR_GRAFCROP_LEFT, sal_Int32(r.Left())));
        rAttrs.Put(QfxInt32Item(QDRATTR_GRAFCROP_TOP, sal_Int32(r.Top())));
        rAttrs.Put(QfxInt32Item(QDRATTR_GRAFCROP_RIGHT, sal_Int32(r.Right())));
        rAttrs.Put(QfxInt32Item(QDRATTR_GRAFCROP_BOTTOM, sal_Int32(r.Bottom())));
        return true;
    }
    }
    return false;
}
} // namespace

// Checks the slot, the arguments, the model and the marks before anything is changed. A request
// that fails here or in itemsOf is ignored and the view stays as it was; otherwise the view
// applies the items and the request is marked done.
void QvxGrafAttrHelper::ExecuteGrafAttr(QfxRequest& rReq, QdrView& rView)
{
    const GrafCommand* pCmd = commandOf(rReq.GetSlot());
    const QfxItemSet* pArgs = rReq.GetArgs();
    QdrModel* pModel = rView.GetModel();
    if (!pCmd || !pArgs || !pModel || !graphicMarked(rView))
    {
        rReq.Ignore();
        return;
    }
    // Holds just the graphic attributes, and of these only the ones itemsOf puts in, so the other
    // attributes are not set along with them.
    QfxItemSet aAttrs(pModel->GetItemPool(), QDRATTR_GRAF_FIRST, QDRATTR_GRAF_LAST);
    if (!itemsOf(*pCmd, *pArgs, aAttrs))
    {
        rReq.Ignore();
        return;
    }
    rView.SetAttributes(aAttrs);
    rReq.Done();
}

void QvxGrafAttrHelper::GetGrafAttrState(QfxItemSet& rSet, const QdrView& rView)
{
    // The colour settings bar is not built.
    if (rSet.GetItemState(SID_COLOR_SETTINGS) == QFX_ITEM_DEFAULT)
        rSet.DisableItem(SID_COLOR_SETTINGS);
    const bool bGraphic = graphicMarked(rView);
    QdrModel* pModel = rView.GetModel();
    std::optional<QfxItemSet> oAttrs;
    // Without a marked graphic or a model the optional stays empty, and the loop then disables the
    // commands asked for.
    if (bGraphic && pModel)
    {
        oAttrs.emplace(pModel->GetItemPool(), QDRATTR_GRAF_FIRST, QDRATTR_GRAF_LAST);
        rView.GetAttributes(*oAttrs);
    }
    for (const GrafCommand& r : aGrafCommands)
    {
        // Answers only for slots that the caller asks about and that have no state yet.
        if (rSet.GetItemState(r.nSlot) != QFX_ITEM_DEFAULT)
            continue;
        if (!oAttrs)
        {
            rSet.DisableItem(r.nSlot);
            continue;
        }
        // The marked objects do not agree on the value, so the slot is reported as ambiguous
        // instead of showing one object's value.
        if (oAttrs->GetItemState(r.nWhich) == QFX_ITEM_DONTCARE)
        {
            rSet.InvalidateItem(r.nSlot);
            continue;
        }
        const QfxPoolItem& rItem = oAttrs->Get(r.nWhich);
        if (r.eKind != ValueKind::Crop)
        {
            // The item in the set is const and carries the attribute's number; the copy is
            // renumbered to the slot, under which the caller looks for it. Put gets a reference,
            // and the unique_ptr still frees the clone.
            std::unique_ptr<QfxPoolItem> pItem(rItem.Clone());
            pItem->SetWhich(r.nSlot);
            rSet.Put(*pItem);
            continue;
        }
        const auto value = [&](sal_uInt16 nWhich)
        { return valueOf<QfxInt32Item>(*oAttrs, nWhich, 0); };
        // Packs the four distances in the same order in which itemsOf unpacks them, so a crop read
        // here can be sent back as a request.
        rSet.Put(QfxRectangleItem(
            r.nSlot, Rectangle(value(QDRATTR_GRAFCROP_LEFT), value(QDRATTR_GRAFCROP_TOP),
                               value(QDRATTR_GRAFCROP_RIGHT), value(QDRATTR_GRAFCROP_BOTTOM))));
    }
}

// ---- graphic filters ----------------------------------------------------------------------

QvxGraphicFilterResult QvxGraphicFilter::ExecuteGrfFilterSlot(QfxRequest& rReq, Graphic& rGraphic)
{
    // The type is tested before the slot, so for a graphic that is not a bitmap the answer
    // concerns the type, whatever the slot. The graphic is not modified.
    if (rGraphic.GetType() != GRAPHIC_BITMAP)
        return QVXGRAPHICFILTER_UNSUPPORTED_GRAPHICTYPE;
    if (!IsGrfFilterSlotAvailable(rReq.GetSlot()))
        return QVXGRAPHICFILTER_UNSUPPORTED_SLOT;
    return QVXGRAPHICFILTER_ERRCODE_NONE;
}

bool QvxGraphicFilter::IsGrfFilterSlotAvailable(sal_uInt16 /*nSlot*/)
{
    return false;
}

void QvxGraphicFilter::DisableGraphicFilterSlots(QfxItemSet& rSet)
{
    // The range includes its last slot. As in GetGrafAttrState, slots the set does not ask for, or
    // that already have a state, are passed over.
    for (sal_uInt16 nSlot = SID_GRFFILTER_FIRST; nSlot <= SID_GRFFILTER_LAST; ++nSlot)
        if (rSet.GetItemState(nSlot) == QFX_ITEM_DEFAULT)
            rSet.DisableItem(nSlot);
}
