// The binary presentation import. The whole file is read and checked first; only a document
// the reader accepted makes pages, so a damaged file leaves nothing half loaded.
#include <filter/ppt/pptimport.hxx>

#include <filter/ppt/pptanim.hxx>
#include <filter/ppt/pptgroups.hxx>
#include <filter/ppt/pptlineends.hxx>
#include <filter/ppt/pptshades.hxx>
#include <filter/ppt/pptplaceholders.hxx>
#include <filter/ppt/pptrecords.hxx>

#include <docmodel/anminfo.hxx>
#include <docshell/drawdocshell.hxx>
#include <viewshell/frameview.hxx>
#include <docmodel/cusshow.hxx>
#include <docmodel/drawdoc.hxx>
#include <docmodel/presobj.hxx>
#include <docmodel/presobjimpl.hxx>
#include <docmodel/qdglob.hxx>
#include <docmodel/qdpage.hxx>
#include <docmodel/stlpool.hxx>
#include <modulebase/qdresid.hxx>
#include <filter/xml/odfobjects.hxx>
#include <pptexport/exportoptions.hxx>

#include <appframe/docfile.hxx>
#include <appframe/docfilt.hxx>
#include <basetools/urlobj.hxx>
#include <osl/file.hxx>
#include <shapekit/editeng.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/svditems.hxx>
#include <shapekit/svdocirc.hxx>
#include <shapekit/svdocustom.hxx>
#include <shapekit/svdoedge.hxx>
#include <shapekit/svdograf.hxx>
#include <shapekit/svdomedia.hxx>
#include <shapekit/svdoole2.hxx>
#include <shapekit/svdopath.hxx>
#include <shapekit/svdotext.hxx>
#include <shapekit/textitems.hxx>
#include <shapekit/xitems.hxx>
#include <shapekit/xnameditems.hxx>
#include <guikit/bitmap.hxx>
#include <guikit/bmpacc.hxx>
#include <pptexport/linedashes.hxx>
#include <pptexport/shapetypes.hxx>
#include <pptexport/transitions.hxx>
#include <guikit/winrender.hxx>
#include <storagekit/storage.hxx>
#include <storagekit/storageerror.hxx>
#include <storagekit/storageobject.hxx>
#include <storagekit/zipstorage.hxx>
#include <uitools/dibreader.hxx>
#include <uitools/jpegreader.hxx>

#include <com/tav/quor/presentation/ClickAction.hxx>
#include <com/tav/quor/util/DateTime.hxx>

#include <shapekit/gallery.hxx>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <unordered_map>

namespace qd
{
namespace
{
// Layouts the import chooses by the placeholders a slide has.
constexpr AutoLayout LAYOUT_TITLE_ONLY = 19;
// A file larger than this is no presentation the import reads into memory.
constexpr std::size_t MAX_FILE_SIZE = std::size_t(1) << 30;

// A colour of the file (red in the low byte) as red × 65536 + green × 256 + blue.
sal_uInt32 rgbOf(sal_uInt32 n)
{
    return (n & 0xFF) << 16 | (n & 0xFF00) | (n >> 16 & 0xFF);
}

rtl::OUString text(const std::u16string& r)
{
    return rtl::OUString(reinterpret_cast<const sal_Unicode*>(r.data()), sal_Int32(r.size()));
}

const std::vector<sal_uInt8>* streamData(QotStorage& rStorage, const char16_t* pName)
{
    QotStorageStream* pStream =
        rStorage.OpenQotStream(rtl::OUString(pName), QotMode::Read | QotMode::NoCreate);
    return pStream ? &pStream->GetData() : nullptr;
}

Rectangle anchorRect(const ppt::Shape& r)
{
    return Rectangle(Point(ppt::MasterToMM100(r.nLeft), ppt::MasterToMM100(r.nTop)),
                     Point(ppt::MasterToMM100(r.nRight), ppt::MasterToMM100(r.nBottom)));
}

// A shape has an anchor that is no point; a horizontal or vertical line has no height or no
// width.
bool hasAnchor(const ppt::Shape& r)
{
    return r.nRight >= r.nLeft && r.nBottom >= r.nTop && (r.nRight > r.nLeft || r.nBottom > r.nTop);
}

// A colour of the file (red in the low byte) as red × 65536 + green × 256 + blue, resolved
// through the page's scheme; nothing for one it cannot resolve.
std::optional<Color> textColor(const ppt::Page* pColors, sal_uInt32 nColor)
{
    if (!pColors)
        return std::nullopt;
    const auto nRgb = pColors->ResolveColor(nColor);
    return nRgb ? std::optional(Color(ColorData(rgbOf(*nRgb)))) : std::nullopt;
}

// A run's attributes as the paragraph's character attributes from nFrom to nTo: its bold, italic
// and underline, its size (points; sizes outside 1 to 4000 are no size), its colour and its
// typeface (a font the document's list has not, or one of no name, leaves the text's own).
void putRunAttributes(const ppt::TextRun& r, const ppt::Page* pColors,
                      const std::vector<std::u16string>* pFonts, sal_uInt16 nFrom, sal_uInt16 nTo,
                      EEParaData& rOut)
{
    constexpr sal_uInt16 MAX_FONT_SIZE = 4000;
    auto put = [&](std::shared_ptr<QfxPoolItem> pItem) {
        rOut.aCharAttribs.push_back({std::move(pItem), nFrom, nTo});
    };
    if (r.bBold)
        put(std::make_shared<QvxWeightItem>(WEIGHT_BOLD, EE_CHAR_WEIGHT));
    if (r.bItalic)
        put(std::make_shared<QvxPostureItem>(ITALIC_NORMAL, EE_CHAR_ITALIC));
    if (r.bUnderline)
        put(std::make_shared<QvxUnderlineItem>(UNDERLINE_SINGLE, EE_CHAR_UNDERLINE));
    if (r.oFontSize && *r.oFontSize > 0 && *r.oFontSize <= MAX_FONT_SIZE)
        put(std::make_shared<QvxFontHeightItem>(sal_uInt32(*r.oFontSize) * 2540 / 72, 100,
                                                EE_CHAR_FONTHEIGHT));
    if (r.oColor)
        if (const auto oColor = textColor(pColors, *r.oColor))
            put(std::make_shared<QvxColorItem>(*oColor, EE_CHAR_COLOR));
    if (r.oFont && pFonts && *r.oFont < pFonts->size() && !(*pFonts)[*r.oFont].empty())
        put(std::make_shared<QvxFontItem>(FAMILY_DONTKNOW, text((*pFonts)[*r.oFont]),
                                          rtl::OUString(), PITCH_DONTKNOW,
                                          RTL_TEXTENCODING_DONTKNOW, EE_CHAR_FONTINFO));
}

// The text with its runs and levels; titles have no level, outlines their paragraphs' levels.
// Run colours are resolved through the page's scheme (none without a page), typefaces by the
// document's fonts (none without them).
OutlinerParaObject* makeText(const ppt::TextBody& rBody, sal_uInt16 nMode,
                             const ppt::Page* pColors = nullptr,
                             const std::vector<std::u16string>* pFonts = nullptr)
{
    EditTextObject aEdit;
    std::vector<ParagraphData> aData;
    for (const ppt::TextParagraph& rPara : rBody.aParagraphs)
    {
        EEParaData& rOut = aEdit.paras().emplace_back();
        rOut.aText = text(rPara.aText.substr(0, 0xFFFF));
        sal_uInt64 nStart = 0;
        for (const ppt::TextRun& r : rPara.aRuns)
        {
            const sal_uInt16 nFrom = sal_uInt16(std::min<sal_uInt64>(nStart, 0xFFFF));
            nStart += r.nLength;
            const sal_uInt16 nTo = sal_uInt16(std::min<sal_uInt64>(nStart, 0xFFFF));
            if (nTo > nFrom)
                putRunAttributes(r, pColors, pFonts, nFrom, nTo, rOut);
        }
        // Only an outline's paragraphs have a level: a text box's paragraph at level 0 would
        // show the outline's bullet, which the file does not give it.
        ParagraphData d;
        d.nDepth = nMode == OUTLINERMODE_OUTLINEOBJECT ? sal_Int16(rPara.nIndent) : -1;
        aData.push_back(d);
    }
    return new OutlinerParaObject(aEdit, aData, nMode);
}

// Whether the PNG file's header gives it at most 8192 pixels a side and 2^25 pixels in all.
bool pngOfSensibleSize(const std::vector<sal_uInt8>& r)
{
    // The signature, then the header chunk's length and type, its width and height.
    constexpr std::size_t HEADER_END = 24;
    if (r.size() < HEADER_END || std::memcmp(r.data() + 12, "IHDR", 4) != 0)
        return false;
    const auto be32 = [&r](std::size_t n)
    { return sal_uInt32(r[n]) << 24 | sal_uInt32(r[n + 1]) << 16 | r[n + 2] << 8 | r[n + 3]; };
    const sal_uInt64 nWidth = be32(16), nHeight = be32(20);
    constexpr sal_uInt64 MAX_SIDE = 8192, MAX_PIXELS = sal_uInt64(1) << 25;
    return nWidth && nHeight && nWidth <= MAX_SIDE && nHeight <= MAX_SIDE &&
           nWidth * nHeight <= MAX_PIXELS;
}

// A file colour as the document's colour.
Color fileColor(sal_uInt32 n)
{
    return Color(ColorData(rgbOf(n)));
}

// A shade from the background's second colour to its fill colour: linear at the file's angle,
// radial about its focus, rectangular for one that follows the shape's outline (a background
// is a rectangle). The fill colour lies at the end of a linear shade and outside the others
// (the second colour at their focus). False when the second colour is one the page cannot
// resolve.
bool shadeItems(const ppt::Page& rSource, sal_uInt32 nFill, QfxItemSet& rSet)
{
    if (!rSource.oBackgroundBackColor)
        return false;
    const auto nBack = rSource.ResolveFillColor(*rSource.oBackgroundBackColor);
    if (!nBack)
        return false;
    XGradient aGradient;
    aGradient.aStartColor = fileColor(*nBack);
    aGradient.aEndColor = fileColor(nFill);
    switch (rSource.oBackgroundFillType.value_or(ppt::FILL_SOLID))
    {
    case ppt::FILL_SHADE_CENTER:
    case ppt::FILL_SHADE_TITLE:
    {
        aGradient.eStyle = XGRAD_RADIAL;
        // The middle of the focus rectangle, whose edges are 16.16 fractions of the shape.
        const auto percent = [](sal_Int32 nFrom, sal_Int32 nTo) {
            return sal_uInt16(std::clamp<sal_Int64>((sal_Int64(nFrom) + nTo) * 50 / 65536, 0, 100));
        };
        const auto& r = rSource.aBackgroundFillTo;
        aGradient.nOfsX = percent(r[0], r[2]);
        aGradient.nOfsY = percent(r[1], r[3]);
        std::swap(aGradient.aStartColor, aGradient.aEndColor);
        break;
    }
    case ppt::FILL_SHADE_SHAPE:
        aGradient.eStyle = XGRAD_RECT;
        std::swap(aGradient.aStartColor, aGradient.aEndColor);
        break;
    default:
    {
        aGradient.eStyle = XGRAD_LINEAR;
        const sal_Int32 nDegrees = (rSource.oBackgroundAngle.value_or(0) >> 16) % 360;
        aGradient.nAngle = sal_uInt16((nDegrees < 0 ? nDegrees + 360 : nDegrees) * 10);
        break;
    }
    }
    rSet.Put(XFillStyleItem(XFILL_GRADIENT));
    rSet.Put(XFillGradientItem(rtl::OUString(), aGradient));
    return true;
}

// A pattern's picture in the background's colours: its dark pixels in the fill colour, the
// others in the second colour.
Bitmap patternBitmap(const Bitmap& rPattern, const Color& rFill, const Color& rBack)
{
    Bitmap aPattern(rPattern);
    Bitmap aResult(aPattern.GetSizePixel(), 24);
    Bitmap::ScopedReadAccess pRead(aPattern);
    Bitmap::ScopedWriteAccess pWrite(aResult);
    if (!pRead || !pWrite)
        return Bitmap();
    const Size aSize = aPattern.GetSizePixel();
    for (long y = 0; y < aSize.Height(); ++y)
        for (long x = 0; x < aSize.Width(); ++x)
        {
            BitmapColor c = pRead->GetPixel(y, x);
            if (c.IsIndex())
                c = pRead->GetPaletteColor(c.GetIndex());
            pWrite->SetPixel(y, x, BitmapColor(c.GetLuminance() < 128 ? rFill : rBack));
        }
    return aResult;
}

void putBitmapFill(QfxItemSet& rSet, const Bitmap& rBitmap, bool bTile)
{
    rSet.Put(XFillBitmapItem(rtl::OUString(), rBitmap));
    rSet.Put(XFillBmpTileItem(bTile));
    rSet.Put(XFillBmpStretchItem(!bTile));
    rSet.Put(XFillStyleItem(XFILL_BITMAP));
}

// The background's fill as items: a picture stretched over the page or, as a texture or a
// pattern, tiled; false for a fill the import makes none of (pictures it cannot decode) or one
// whose colours the page cannot resolve.
bool backgroundItems(const ppt::Page& rSource, const Bitmap* pPicture, QfxItemSet& rSet)
{
    const sal_uInt32 nType = rSource.oBackgroundFillType.value_or(ppt::FILL_SOLID);
    if (nType == ppt::FILL_PICTURE || nType == ppt::FILL_TEXTURE)
    {
        if (!pPicture)
            return false;
        putBitmapFill(rSet, *pPicture, nType == ppt::FILL_TEXTURE);
        return true;
    }
    if (!rSource.oBackgroundFillColor)
        return false;
    const auto nFill = rSource.ResolveFillColor(*rSource.oBackgroundFillColor);
    if (!nFill)
        return false;
    switch (nType)
    {
    case ppt::FILL_PATTERN:
    {
        // The second colour is white unless the file says otherwise.
        const auto nBack = rSource.oBackgroundBackColor
                               ? rSource.ResolveFillColor(*rSource.oBackgroundBackColor)
                               : std::optional<sal_uInt32>(0xFFFFFF);
        if (!pPicture || !nBack)
            return false;
        const Bitmap aPattern = patternBitmap(*pPicture, fileColor(*nFill), fileColor(*nBack));
        if (aPattern.IsEmpty())
            return false;
        putBitmapFill(rSet, aPattern, true);
        return true;
    }
    case ppt::FILL_SOLID:
        rSet.Put(XFillColorItem(rtl::OUString(), fileColor(*nFill)));
        rSet.Put(XFillStyleItem(XFILL_SOLID));
        return true;
    case ppt::FILL_SHADE:
    case ppt::FILL_SHADE_CENTER:
    case ppt::FILL_SHADE_SHAPE:
    case ppt::FILL_SHADE_SCALE:
    case ppt::FILL_SHADE_TITLE:
        return shadeItems(rSource, *nFill, rSet);
    default:
        return false;
    }
}

// The picture as a bitmap: PNG and JPEG files, and bitmaps without file header. Only pictures
// of a sensible size: a few bytes of a hostile file can promise a picture of gigabytes (the JPEG
// and bitmap readers refuse those themselves).
std::optional<Bitmap> decodePicture(const ppt::Picture& rPicture)
{
    Bitmap aBitmap;
    const std::vector<sal_uInt8>& r = rPicture.aData;
    bool bDecoded = false;
    switch (rPicture.nType)
    {
    case ppt::RT_EscherBlipPNG:
        bDecoded = pngOfSensibleSize(r) && DecodePNGToBitmap(r.data(), r.size(), aBitmap);
        break;
    case ppt::RT_EscherBlipJPEG:
        bDecoded = DecodeJPEGToBitmap(r.data(), r.size(), aBitmap);
        break;
    case ppt::RT_EscherBlipDIB:
        bDecoded = DecodeDIBToBitmap(r.data(), r.size(), aBitmap);
        break;
    default:
        break;
    }
    return bDecoded ? std::optional(aBitmap) : std::nullopt;
}

// The media type of a picture the toolkit cannot draw, kept as its file; empty for others.
const char16_t* nativeMimeType(sal_uInt16 nType)
{
    switch (nType)
    {
    case ppt::RT_EscherBlipEMF:
        return u"image/x-emf";
    case ppt::RT_EscherBlipWMF:
        return u"image/x-wmf";
    case ppt::RT_EscherBlipPICT:
        return u"image/x-pict";
    default:
        return u"";
    }
}

} // namespace

// The pictures of the file's picture store, each read once however many shapes show it, and
// the sounds a click on a media shape can play.
class ppt::PictureStore
{
public:
    /** A picture the toolkit cannot draw, kept as its file. */
    struct Native
    {
        std::shared_ptr<const std::vector<sal_uInt8>> pData;
        rtl::OUString aMimeType;
    };
    using SoundResolver = std::function<rtl::OUString(sal_uInt32 nSoundRef)>;

    PictureStore(const ppt::Document& rDocument, const std::vector<sal_uInt8>* pStream,
                 SoundResolver aSounds)
        : mrDocument(rDocument), mpStream(pStream), maSounds(std::move(aSounds))
    {
    }

    /** The picture the store numbers so; null for none and one the import cannot decode. */
    const Bitmap* Get(sal_uInt32 nBlip)
    {
        const Entry* p = Find(nBlip);
        return p && p->oBitmap ? &*p->oBitmap : nullptr;
    }

    /** The metafile the store numbers so; null for none and a picture of another kind. */
    const Native* GetNative(sal_uInt32 nBlip)
    {
        const Entry* p = Find(nBlip);
        return p && p->oNative ? &*p->oNative : nullptr;
    }

    /** The picture's file as the store keeps it; nothing for none. */
    std::optional<ppt::Picture> GetFile(sal_uInt32 nBlip) const
    {
        if (!nBlip || !mpStream)
            return std::nullopt;
        return ppt::ReadPicture(mrDocument, *mpStream, nBlip);
    }

    /** The typefaces the file's text runs name by index. */
    const std::vector<std::u16string>& Fonts() const { return mrDocument.aFonts; }

    /** The URL of a sound of the file; empty for none. */
    rtl::OUString SoundURL(sal_uInt32 nSoundRef) const
    {
        return maSounds ? maSounds(nSoundRef) : rtl::OUString();
    }

private:
    struct Entry
    {
        std::optional<Bitmap> oBitmap;
        std::optional<Native> oNative;
    };

    const Entry* Find(sal_uInt32 nBlip)
    {
        if (!nBlip || !mpStream)
            return nullptr;
        auto it = maDecoded.find(nBlip);
        if (it == maDecoded.end())
        {
            Entry aEntry;
            if (auto oPicture = ppt::ReadPicture(mrDocument, *mpStream, nBlip))
            {
                const rtl::OUString aMimeType = nativeMimeType(oPicture->nType);
                if (!aMimeType.isEmpty())
                    aEntry.oNative = Native{
                        std::make_shared<const std::vector<sal_uInt8>>(std::move(oPicture->aData)),
                        aMimeType};
                else
                    aEntry.oBitmap = decodePicture(*oPicture);
            }
            it = maDecoded.emplace(nBlip, std::move(aEntry)).first;
        }
        return &it->second;
    }

    const ppt::Document& mrDocument;
    const std::vector<sal_uInt8>* mpStream;
    SoundResolver maSounds;
    std::map<sal_uInt32, Entry> maDecoded;
};

namespace
{
// A shape's own fill: a solid colour, a shade from its second colour, or its picture, texture
// or pattern, in the colours the page resolves (a pattern's second colour white unless given).
// The format's defaults where the file says nothing: filled, in white. A shape the file leaves
// unfilled gets none; a fill the import cannot make (a picture it cannot decode, a colour the
// page cannot resolve, a fill type the format does not define) the solid colour.
void putShapeFill(const ppt::Shape& r, const ppt::Page& rColors, ppt::PictureStore& rPictures,
                  QfxItemSet& rSet)
{
    if (r.oFilled == false)
    {
        rSet.Put(XFillStyleItem(XFILL_NONE));
        return;
    }
    constexpr sal_uInt32 DEFAULT_FILL = 0xFFFFFF;
    const auto nFill = rColors.ResolveFillColor(r.oFillColor.value_or(DEFAULT_FILL));
    const auto putSolid = [&]
    {
        rSet.Put(XFillColorItem(rtl::OUString(), fileColor(nFill.value_or(DEFAULT_FILL))));
        rSet.Put(XFillStyleItem(XFILL_SOLID));
    };
    putSolid();
    const sal_uInt32 nType = r.oFillType.value_or(ppt::FILL_SOLID);
    const Bitmap* pPicture = rPictures.Get(r.nFillPicture);
    switch (nType)
    {
    case ppt::FILL_PICTURE:
    case ppt::FILL_TEXTURE:
        if (pPicture)
            putBitmapFill(rSet, *pPicture, nType == ppt::FILL_TEXTURE);
        return;
    case ppt::FILL_PATTERN:
    {
        const auto nBack = r.oFillBackColor ? rColors.ResolveFillColor(*r.oFillBackColor)
                                            : std::optional<sal_uInt32>(0xFFFFFF);
        if (!pPicture || !nFill || !nBack)
            return;
        const Bitmap aPattern = patternBitmap(*pPicture, fileColor(*nFill), fileColor(*nBack));
        if (!aPattern.IsEmpty())
            putBitmapFill(rSet, aPattern, true);
        return;
    }
    case ppt::FILL_SHADE:
    case ppt::FILL_SHADE_CENTER:
    case ppt::FILL_SHADE_SHAPE:
    case ppt::FILL_SHADE_SCALE:
    case ppt::FILL_SHADE_TITLE:
    {
        const auto nBack = r.oFillBackColor ? rColors.ResolveFillColor(*r.oFillBackColor)
                                            : std::optional<sal_uInt32>(DEFAULT_FILL);
        if (!nFill || !nBack)
            return;
        if (const auto oGradient = ppt::GradientOfShade(r, rColors, *nFill, *nBack))
        {
            rSet.Put(XFillStyleItem(XFILL_GRADIENT));
            rSet.Put(XFillGradientItem(rtl::OUString(), *oGradient));
        }
        return;
    }
    default:
        return;
    }
}

} // namespace

// The dashes of the format's dash style, in hundredths of the line's width (one table with the
// export); none for solid and for styles the format does not define.
std::optional<XDash> DashOfLineDash(sal_uInt32 nDash)
{
    const auto o = pptshapes::PatternOfDashing(nDash);
    if (!o)
        return std::nullopt;
    return XDash{XDASH_RECTRELATIVE, o->nDots, o->nDotLen, o->nDashes, o->nDashLen, o->nDistance};
}

namespace
{

// A shape's outline: drawn or not, its colour, width and dashes; the format's defaults where
// the file says nothing (drawn, black, three quarters of a point, solid).
void putShapeLine(const ppt::Shape& r, const ppt::Page& rColors, QfxItemSet& rSet)
{
    if (r.oLine == false)
    {
        rSet.Put(XLineStyleItem(XLINE_NONE));
        return;
    }
    constexpr sal_uInt32 DEFAULT_WIDTH = 9525, EMU_PER_MM100 = 360;
    // Wider than this is no line the format's programs draw (a hostile width).
    constexpr sal_uInt32 MAX_WIDTH_MM100 = 50000;
    const auto nColor = rColors.ResolveFillColor(r.oLineColor.value_or(0));
    rSet.Put(XLineColorItem(rtl::OUString(), fileColor(nColor.value_or(0))));
    rSet.Put(XLineWidthItem(sal_Int32(
        std::min(r.oLineWidth.value_or(DEFAULT_WIDTH) / EMU_PER_MM100, MAX_WIDTH_MM100))));
    const auto oDash = DashOfLineDash(r.oLineDash.value_or(ppt::LINE_DASH_SOLID));
    rSet.Put(XLineStyleItem(oDash ? XLINE_DASH : XLINE_SOLID));
    if (oDash)
        rSet.Put(XLineDashItem(rtl::OUString(), *oDash));
    ppt::PutLineEnds(
        r, std::min(r.oLineWidth.value_or(DEFAULT_WIDTH) / EMU_PER_MM100, MAX_WIDTH_MM100), rSet);
}

// The text's distances from the shape's edges; the format's defaults where the file gives
// none (a tenth of an inch left and right, half that above and below).
void putTextDistances(const ppt::Shape& r, QfxItemSet& rSet)
{
    constexpr sal_Int32 DEFAULTS[] = {91440, 45720, 91440, 45720};
    constexpr sal_Int32 EMU_PER_MM100 = 360;
    const auto distance = [&r, &DEFAULTS](std::size_t n)
    { return std::max<sal_Int32>(r.aTextInsets[n].value_or(DEFAULTS[n]), 0) / EMU_PER_MM100; };
    rSet.Put(QdrTextLeftDistItem(distance(0)));
    rSet.Put(QdrTextUpperDistItem(distance(1)));
    rSet.Put(QdrTextRightDistItem(distance(2)));
    rSet.Put(QdrTextLowerDistItem(distance(3)));
}

// A master's background fills its background placeholder; a slide's becomes its own
// background, which it shows instead of its master's.
void applyBackground(const ppt::Page& rSource, const Bitmap* pPicture, QdPage& rPage)
{
    QdrModel* pModel = rPage.GetModel();
    if (!pModel)
        return;
    QfxItemSet aSet(pModel->GetItemPool(), {XATTR_LINE_FIRST, XATTR_LINE_LAST, XATTR_FILL_FIRST,
                                            XATTR_FILL_LAST, QDRATTR_SHADOW, QDRATTR_SHADOW});
    if (!backgroundItems(rSource, pPicture, aSet))
        return;
    if (rPage.IsMasterPage())
    {
        // A master no slide has used yet has no background placeholder.
        QdrObject* pBackground = rPage.GetPresObj(PRESOBJ_BACKGROUND, 1);
        if (!pBackground)
            pBackground = rPage.CreateDefaultPresObj(PRESOBJ_BACKGROUND, true);
        if (!pBackground)
            return;
        // The background's attributes are its kind's sheet, so that the page's background is
        // set where the master's other backgrounds look for it; the object keeps none of its
        // own, and no line or shadow.
        aSet.Put(XLineStyleItem(XLINE_NONE));
        aSet.Put(QdrShadowItem(false));
        QfxStyleSheet* pSheet = rPage.GetStyleSheetForPresObj(PRESOBJ_BACKGROUND);
        if (!pSheet)
        {
            pBackground->SetMergedItemSetAndBroadcast(aSet);
            return;
        }
        pSheet->GetItemSet().ClearItem();
        pSheet->GetItemSet().Put(aSet);
        pBackground->ClearMergedItem();
        pBackground->SetStyleSheet(pSheet, false);
        return;
    }
    auto* pObj = new QdrRectObj(Rectangle(Point(), rPage.GetSize()));
    pObj->SetModel(pModel);
    pObj->SetMergedItemSet(aSet);
    pObj->SetMergedItem(XLineStyleItem(XLINE_NONE));
    rPage.SetBackgroundObj(pObj);
}

// What a master's text style level sets, as items of a style sheet; its typeface by its index
// in the document's fonts (an index beyond them, or a font of no name, leaves the sheet's own).
void applyCharacterStyle(QfxStyleSheetBase* pSheet, const ppt::CharacterStyle& r,
                         const ppt::Page& rMaster, const std::vector<std::u16string>& rFonts)
{
    if (!pSheet)
        return;
    QfxItemSet& rSet = pSheet->GetItemSet();
    const auto sets = [&r](sal_uInt32 nBit) { return (r.nMask & nBit) != 0; };
    const auto on = [&r](sal_uInt32 nBit) { return (r.nFlags & nBit) != 0; };
    if (sets(ppt::CS_BOLD))
        rSet.Put(QvxWeightItem(on(ppt::CS_BOLD) ? WEIGHT_BOLD : WEIGHT_NORMAL, EE_CHAR_WEIGHT));
    if (sets(ppt::CS_ITALIC))
        rSet.Put(QvxPostureItem(on(ppt::CS_ITALIC) ? ITALIC_NORMAL : ITALIC_NONE, EE_CHAR_ITALIC));
    if (sets(ppt::CS_UNDERLINE))
        rSet.Put(QvxUnderlineItem(on(ppt::CS_UNDERLINE) ? UNDERLINE_SINGLE : UNDERLINE_NONE,
                                  EE_CHAR_UNDERLINE));
    // Sizes are points; the pool's unit is 1/100 mm.
    if (sets(ppt::CS_SIZE) && r.nFontSize > 0 && r.nFontSize <= 4000)
        rSet.Put(QvxFontHeightItem(sal_uInt32(r.nFontSize) * 2540 / 72, 100, EE_CHAR_FONTHEIGHT));
    if (sets(ppt::CS_COLOR))
        if (const auto nRgb = rMaster.ResolveColor(r.nColor))
            rSet.Put(QvxColorItem(Color(ColorData(rgbOf(*nRgb))), EE_CHAR_COLOR));
    if (sets(ppt::CS_FONT) && r.nFont < rFonts.size() && !rFonts[r.nFont].empty())
        rSet.Put(QvxFontItem(FAMILY_DONTKNOW, text(rFonts[r.nFont]), rtl::OUString(),
                             PITCH_DONTKNOW, RTL_TEXTENCODING_DONTKNOW, EE_CHAR_FONTINFO));
}

// What a master's text style level sets of the paragraphs, as items of a style sheet, after its
// characters' (a spacing before or after given relative to the line is a share of the level's
// font height: the file format keeps lengths only).
void applyParagraphStyle(QfxStyleSheetBase* pSheet, const ppt::ParagraphStyle& r)
{
    if (!pSheet)
        return;
    QfxItemSet& rSet = pSheet->GetItemSet();
    if (r.nMask & ppt::PS_ALIGN)
    {
        static constexpr QvxAdjust ADJUSTS[] = {QVX_ADJUST_LEFT, QVX_ADJUST_CENTER,
                                                QVX_ADJUST_RIGHT, QVX_ADJUST_BLOCK};
        if (r.nAlign < std::size(ADJUSTS))
            rSet.Put(QvxAdjustItem(ADJUSTS[r.nAlign], EE_PARA_JUST));
    }
    const auto mm100 = [](sal_Int16 n)
    { return sal_uInt16(std::min<sal_Int32>(ppt::MasterToMM100(-sal_Int32(n)), 0xFFFF)); };
    if (r.nMask & ppt::PS_LINE_SPACING)
    {
        QvxLineSpacingItem aSpacing(0, EE_PARA_SBL);
        if (r.nLineSpacing < 0)
            aSpacing.SetLineHeight(mm100(r.nLineSpacing), QVX_LINE_SPACE_FIX);
        else if (r.nLineSpacing > 0)
            aSpacing.SetPropLineSpace(sal_uInt16(r.nLineSpacing));
        rSet.Put(aSpacing);
    }
    const bool bBefore = r.nMask & ppt::PS_SPACE_BEFORE;
    const bool bAfter = r.nMask & ppt::PS_SPACE_AFTER;
    if (!bBefore && !bAfter)
        return;
    const sal_uInt32 nFontHeight =
        static_cast<const QvxFontHeightItem&>(rSet.Get(EE_CHAR_FONTHEIGHT)).GetHeight();
    const auto space = [&](sal_Int16 n)
    {
        return n <= 0 ? mm100(n)
                      : sal_uInt16(std::min<sal_uInt32>(sal_uInt32(n) * nFontHeight / 100, 0xFFFF));
    };
    const auto& rOld = static_cast<const QvxULSpaceItem&>(rSet.Get(EE_PARA_ULSPACE));
    rSet.Put(QvxULSpaceItem(bBefore ? space(r.nSpaceBefore) : rOld.GetUpper(),
                            bAfter ? space(r.nSpaceAfter) : rOld.GetLower(), EE_PARA_ULSPACE));
}

// Slide layout record layouts and the placeholder ids they are told apart by.
enum SlideLayout : sal_Int32
{
    SL_TITLE_SLIDE = 0,
    SL_TITLE_BODY = 1,
    SL_TITLE_ONLY = 7,
    SL_TWO_COLUMNS = 8,
    SL_TWO_ROWS = 9,
    SL_COLUMN_TWO_ROWS = 10,
    SL_TWO_ROWS_COLUMN = 11,
    SL_TWO_COLUMNS_ROW = 13,
    SL_FOUR_OBJECTS = 14,
    SL_BIG_OBJECT = 15,
    SL_VERTICAL_TITLE_BODY = 17,
    SL_VERTICAL_TWO_ROWS = 18
};
constexpr sal_uInt8 PH_CHART = 20, PH_TABLE = 21, PH_CLIPART = 22, PH_ORGCHART = 23, PH_MEDIA = 24;

struct LayoutByPlaceholders
{
    sal_Int32 nLayout;
    sal_uInt8 nFirst, nSecond; // 0: any
    AutoLayout nAutoLayout;
};
// The first matching row decides; a layout without a matching row has its row with 0, 0.
constexpr LayoutByPlaceholders LAYOUTS[] = {
    {SL_TITLE_SLIDE, 0, 0, 0},
    {SL_TITLE_BODY, ppt::PH_Body, 0, 1},
    {SL_TITLE_BODY, ppt::PH_VerticalBody, 0, 29},
    {SL_TITLE_BODY, ppt::PH_Object, 0, 11},
    {SL_TITLE_BODY, PH_CHART, 0, 2},
    {SL_TITLE_BODY, PH_TABLE, 0, 8},
    {SL_TITLE_BODY, PH_ORGCHART, 0, 5},
    {SL_TITLE_BODY, 0, 0, 1},
    {SL_TITLE_ONLY, 0, 0, 19},
    {SL_TWO_COLUMNS, ppt::PH_Body, PH_CHART, 4},
    {SL_TWO_COLUMNS, ppt::PH_Body, PH_CLIPART, 6},
    {SL_TWO_COLUMNS, ppt::PH_Body, ppt::PH_Object, 10},
    {SL_TWO_COLUMNS, ppt::PH_Body, PH_MEDIA, 10},
    {SL_TWO_COLUMNS, PH_CHART, ppt::PH_Body, 7},
    {SL_TWO_COLUMNS, PH_CLIPART, ppt::PH_Body, 9},
    {SL_TWO_COLUMNS, PH_CLIPART, ppt::PH_VerticalBody, 30},
    {SL_TWO_COLUMNS, ppt::PH_Object, ppt::PH_Body, 13},
    {SL_TWO_COLUMNS, PH_MEDIA, ppt::PH_Body, 13},
    {SL_TWO_COLUMNS, ppt::PH_Object, ppt::PH_Object, 11},
    {SL_TWO_COLUMNS, 0, 0, 3},
    {SL_TWO_ROWS, ppt::PH_Body, ppt::PH_Object, 17},
    {SL_TWO_ROWS, ppt::PH_Object, ppt::PH_Body, 14},
    {SL_TWO_ROWS, 0, 0, 3},
    {SL_COLUMN_TWO_ROWS, 0, 0, 12},
    {SL_TWO_ROWS_COLUMN, 0, 0, 15},
    {SL_TWO_COLUMNS_ROW, 0, 0, 16},
    {SL_FOUR_OBJECTS, 0, 0, 18},
    {SL_BIG_OBJECT, 0, 0, 11},
    {SL_VERTICAL_TITLE_BODY, 0, 0, 28},
    {SL_VERTICAL_TWO_ROWS, 0, 0, 27},
};
// Transitions of the show settings' effect and direction: one table with the export.
using pptshapes::TransitionOfEffect;
using pptshapes::TRANSITIONS;
// The interactions' jumps as click actions, and their hyperlink kinds.
namespace presentation = com::tav::quor::presentation;
constexpr std::pair<sal_uInt8, presentation::ClickAction> JUMPS[] = {
    {1, presentation::ClickAction_NEXTPAGE},  {2, presentation::ClickAction_PREVPAGE},
    {3, presentation::ClickAction_FIRSTPAGE}, {4, presentation::ClickAction_LASTPAGE},
    {5, presentation::ClickAction_PREVPAGE},  {6, presentation::ClickAction_STOPPRESENTATION}};
constexpr sal_uInt8 LINK_SLIDE_NUMBER = 7, LINK_URL = 8, LINK_OTHER_PRESENTATION = 9,
                    LINK_OTHER_FILE = 10;
using pptshapes::EFFECT_FADE_THROUGH_BLACK;
using pptshapes::EFFECT_NONE_OR_CUT;
// Change modes: timed advance, and what the import gives slides without it.
constexpr PresChange CHANGE_AUTOMATIC = 1, CHANGE_SEMI_AUTOMATIC = 2;
// The name of the second and later masters, before their number.
constexpr sal_uInt16 STR_PPT_MASTER_NAME = 20843;
} // namespace

std::optional<AutoLayout> AutoLayoutOfSlideLayout(sal_Int32 nLayout, sal_uInt8 nFirst,
                                                  sal_uInt8 nSecond)
{
    for (const LayoutByPlaceholders& r : LAYOUTS)
        if (r.nLayout == nLayout && (r.nFirst == 0 || r.nFirst == nFirst) &&
            (r.nSecond == 0 || r.nSecond == nSecond))
            return r.nAutoLayout;
    return std::nullopt;
}

namespace
{
// The file's custom shows with the slides found of their persist ids; a show without one is
// none.
void importCustomShows(QdDrawDocument& rDoc, const ppt::Document& rSource)
{
    for (const ppt::NamedShow& r : rSource.aNamedShows)
    {
        auto pShow = std::make_unique<QdCustomShow>(&rDoc);
        pShow->SetName(text(r.aName));
        for (sal_uInt32 nId : r.aPersistIds)
        {
            const auto it =
                std::find_if(rSource.aSlides.begin(), rSource.aSlides.end(),
                             [nId](const ppt::Page& rSlide) { return rSlide.nPersistId == nId; });
            QdPage* pPage =
                it == rSource.aSlides.end()
                    ? nullptr
                    : rDoc.GetQdPage(sal_uInt16(it - rSource.aSlides.begin()), PK_STANDARD);
            if (pPage)
                pShow->Insert(pPage);
        }
        if (pShow->Count())
            rDoc.GetCustomShowList(true)->Insert(pShow.release());
    }
}

// The slide show's settings: the show the file names current (else the first), the pen's
// colour, how it advances and repeats, and the first and last slide it shows.
void importShowSettings(QdDrawDocument& rDoc, const ppt::Document& rSource)
{
    const ppt::ShowSettings& r = rSource.aShowSettings;
    if (QdCustomShowList* pList = rDoc.GetCustomShowList(false); pList && !r.aShowName.empty())
    {
        sal_uInt32 nFound = 0;
        for (sal_uInt32 i = 0; i < pList->Count(); ++i)
            if (pList->GetObject(i)->GetName() == text(r.aShowName))
            {
                nFound = i;
                break;
            }
        pList->Seek(nFound);
    }
    qd::SlideShowSettings& rSettings = rDoc.getPresentationSettings();
    rSettings.mnPenColor = sal_Int32(r.aPenColor[0]) << 16 | sal_Int32(r.aPenColor[1]) << 8 |
                           sal_Int32(r.aPenColor[2]);
    rSettings.mbManual = !(r.nFlags & ppt::SHOW_AUTO_ADVANCE);
    rSettings.mbAnimationAllowed = !(r.nFlags & ppt::SHOW_WITHOUT_ANIMATIONS);
    rSettings.mbAll = !(r.nFlags & ppt::SHOW_SOME_SLIDES);
    rSettings.mbCustomShow = (r.nFlags & ppt::SHOW_CUSTOM) != 0;
    rSettings.mbFullScreen = !(r.nFlags & ppt::SHOW_IN_WINDOW);
    rSettings.mbEndless = (r.nFlags & ppt::SHOW_ENDLESS) != 0;
    rSettings.mbLoop = (r.nFlags & ppt::SHOW_LOOP) != 0;
    const sal_Int32 nSlides = sal_Int32(rSource.aSlides.size());
    // the file's slide count need not be the document's: a slide not made has no name
    const auto nameOf = [&rDoc](sal_Int32 nSlide)
    {
        QdPage* pPage = rDoc.GetQdPage(sal_uInt16(nSlide - 1), PK_STANDARD);
        return pPage ? pPage->GetName() : rtl::OUString();
    };
    if (r.nStartSlide >= 1 && r.nStartSlide <= nSlides)
        rSettings.maPresPage = nameOf(r.nStartSlide);
    if (r.nEndSlide >= 1 && r.nEndSlide <= nSlides)
        rSettings.maPresLastPage = nameOf(r.nEndSlide);
}
// The view the file was last shown in, by the last user edit's view type.
struct LastView
{
    PageKind ePageKind = PK_STANDARD;
    EditMode eEditMode = EM_PAGE;
    sal_uInt16 nSelectedPage = 0;
    sal_uInt16 nViewId = 0; // for the medium's view id item; 0 for none
};

LastView lastViewOf(sal_uInt16 nViewType)
{
    switch (nViewType)
    {
    case 2:
        return {PK_STANDARD, EM_MASTERPAGE, 0, 0};
    case 3:
        return {PK_NOTES, EM_PAGE, 0, 0};
    case 4:
        return {PK_HANDOUT, EM_PAGE, 0, 0};
    case 5:
        return {PK_NOTES, EM_MASTERPAGE, 0, 0};
    case 7:
        return {PK_STANDARD, EM_PAGE, 0, 3};
    case 8:
        return {PK_STANDARD, EM_PAGE, 0, 2};
    case 10:
        return {PK_STANDARD, EM_MASTERPAGE, 1, 0};
    default:
        return {};
    }
}

bool showsNotes(sal_uInt16 nViewType)
{
    return nViewType == 3 || nViewType == 5;
}

// The first window opened on the document starts from the document's first frame view.
void applyLastView(QdDrawDocument& rDoc, QfxMedium& rMedium, const ppt::Document& rSource)
{
    const LastView aView = lastViewOf(rSource.nLastViewType);
    if (rDoc.GetFrameViewCount() == 0)
        rDoc.AppendFrameView(std::make_unique<FrameView>(&rDoc));
    FrameView* pFrameView = rDoc.GetFrameView(0);
    pFrameView->SetPageKind(aView.ePageKind);
    pFrameView->SetSelectedPage(aView.nSelectedPage);
    pFrameView->SetEditModeOfPageKind(aView.eEditMode, aView.ePageKind);
    if (QfxItemSet* pSet = rMedium.GetItemSet(); pSet && aView.nViewId != 0)
        pSet->Put(QfxUInt16Item(SID_VIEW_ID, aView.nViewId));
}
} // namespace

QdPPTFilter::QdPPTFilter(FilterMedium& rMedium, FilterShell& rDocShell, bool bShowProgress)
    : QdFilter(rMedium, rDocShell, bShowProgress)
{
}

QdPPTFilter::~QdPPTFilter() = default;

bool QdPPTFilter::Fail(sal_uInt32 nError, const rtl::OUString& rWhy)
{
    mpPictures = nullptr;
    mpSource = nullptr;
    mnError = nError;
    maFailure = rWhy;
    return false;
}

sal_uInt32 QdPPTFilter::ExportOptions(const std::optional<QvtFilterOptions>& rOptions)
{
    if (!rOptions)
        return 0;
    return (rOptions->IsMath2MathType() ? pptshapes::EXPORT_MATH_TO_MATHTYPE : 0) |
           (rOptions->IsWriter2WinWord() ? pptshapes::EXPORT_WRITER_TO_WORD : 0) |
           (rOptions->IsCalc2Excel() ? pptshapes::EXPORT_CALC_TO_EXCEL : 0) |
           (rOptions->IsImpress2PowerPoint() ? pptshapes::EXPORT_IMPRESS_TO_POWERPOINT : 0) |
           (rOptions->IsEnablePPTPreview() ? pptshapes::EXPORT_PREVIEW : 0);
}

bool QdPPTFilter::ExportDocument()
{
    QfxMedium& rMedium = mrMedium.GetMedium();
    const rtl::OUString aLibrary =
        rMedium.GetFilter() ? rMedium.GetFilter()->GetUserData() : rtl::OUString();
    std::unique_ptr<osl::Module> pLibrary = LoadFilterLibrary(aLibrary);
    if (!pLibrary)
        return Fail(ERRCODE_IO_NOTSUPPORTED,
                    u"no binary presentation export library \"" + aLibrary + u"\" is installed");
    com::tav::quor::orv::Reference<com::tav::quor::frame::XModel> xModel(
        mpDoc ? mpDoc->getOrvModel() : nullptr, com::tav::quor::orv::QUERY);
    auto pExport = reinterpret_cast<ExportPPTPointer>(pLibrary->getFunctionSymbol("ExportPPT"));
    if (!xModel.is() || !pExport)
        return Fail(ERRCODE_IO_NOTSUPPORTED,
                    u"the library \"" + aLibrary + u"\" has no binary presentation export");
    const sal_uInt32 nOptions = ExportOptions(QvtFilterOptions::Get());
    if (mbShowProgress)
        FetchStatusIndicator();
    QotStorage aStorage;
    if (!pExport(aStorage, xModel, mxStatusIndicator, maMacroData.empty() ? nullptr : &maMacroData,
                 nOptions))
    {
        auto pWhy = reinterpret_cast<ExportPPTFailurePointer>(
            pLibrary->getFunctionSymbol("ExportPPTFailure"));
        const rtl::OUString aWhy = pWhy && pWhy() ? rtl::OUString(pWhy()) : rtl::OUString();
        return Fail(ERRCODE_IO_CANTWRITE,
                    aWhy.isEmpty() ? rtl::OUString(u"the binary presentation could not be written")
                                   : u"the binary presentation could not be written: " + aWhy);
    }
    try
    {
        aStorage.SaveToFile(rMedium.GetPhysicalName());
    }
    catch (const QotStorageError& e)
    {
        return Fail(ERRCODE_IO_CANTWRITE, rtl::OUString::fromUtf8(e.what()));
    }
    return true;
}

bool QdPPTFilter::ImportDocument()
{
    const rtl::OUString aPath = mrMedium.GetMedium().GetPhysicalName();
    std::ifstream aIn(std::string(aPath.toUtf8().view()), std::ios::binary | std::ios::ate);
    if (!aIn)
        return Fail(ERR_PRESENTATION_IMPORT_FAILED, u"the file " + aPath + " cannot be read");
    const std::streamoff nSize = aIn.tellg();
    if (nSize < 0 || std::size_t(nSize) > MAX_FILE_SIZE)
        return Fail(ERR_PRESENTATION_IMPORT_FAILED, u"the file " + aPath + " is too large");
    std::vector<sal_uInt8> aFile(static_cast<std::size_t>(nSize));
    aIn.seekg(0);
    aIn.read(reinterpret_cast<char*>(aFile.data()), nSize);
    if (!aIn)
        return Fail(ERR_PRESENTATION_IMPORT_FAILED, u"the file " + aPath + " cannot be read");
    return ImportFromBytes(aFile);
}

bool QdPPTFilter::ImportFromBytes(const std::vector<sal_uInt8>& rFile)
{
    // The trace runs from before the file is read until after the import, failed or not.
    com::tav::quor::beans::PropertyValue aURL;
    aURL.Name = u"DocumentURL";
    aURL.Value <<= mrMedium.GetMedium().GetName();
    MSFilterTracer aTracer(u"Office.Tracing/Import/PowerPoint", {aURL});
    aTracer.StartTracing();
    mpTracer = &aTracer;
    const bool bDone = ImportTraced(rFile);
    if (!bDone)
        aTracer.Trace(u"Failure", maFailure);
    mpTracer = nullptr;
    aTracer.EndTracing();
    return bDone;
}

void QdPPTFilter::TracePage(const char16_t* pKind, std::size_t nIndex)
{
    if (!mpTracer || !mpTracer->IsTracing())
        return;
    mpTracer->AddAttribute(u"Kind", rtl::OUString(pKind));
    mpTracer->AddAttribute(u"Number", rtl::OUString::number(sal_Int64(nIndex + 1)));
    mpTracer->Trace(u"Page", rtl::OUString());
    mpTracer->RemoveAttribute(u"Number");
    mpTracer->RemoveAttribute(u"Kind");
}

bool QdPPTFilter::ImportTraced(const std::vector<sal_uInt8>& rFile)
{
    std::unique_ptr<QotStorage> pStorage;
    try
    {
        pStorage = QotStorage::CreateFromBytes(rFile.data(), rFile.size());
    }
    catch (const QotStorageError& e)
    {
        return Fail(ERR_PRESENTATION_IMPORT_FAILED,
                    u"no compound file: " + rtl::OUString::fromUtf8(e.what()));
    }
    QotStorage* pRoot = pStorage.get();
    if (pRoot->IsStorage(u"PP97_DUALSTORAGE"))
        pRoot = pRoot->OpenSubStorage(u"PP97_DUALSTORAGE", QotMode::Read | QotMode::NoCreate);
    if (pRoot->IsStream(u"EncryptedSummary"))
        return Fail(ERR_PRESENTATION_ENCRYPTED, u"the presentation is encrypted");
    const std::vector<sal_uInt8>* pMain = streamData(*pRoot, u"PowerPoint Document");
    if (!pMain)
        return Fail(ERR_PRESENTATION_IMPORT_FAILED,
                    u"the compound file holds no \"PowerPoint Document\" stream");
    static const std::vector<sal_uInt8> s_aNone;
    const std::vector<sal_uInt8>* pUser = streamData(*pRoot, u"Current User");
    // Read while the import runs, from the storage it holds.
    const std::vector<sal_uInt8>* pPictures = streamData(*pRoot, u"Pictures");
    ppt::Document aSource;
    try
    {
        aSource = ppt::ReadDocument(*pMain, pUser ? *pUser : s_aNone);
    }
    catch (const ppt::FormatError& e)
    {
        const bool bEncrypted = std::string_view(e.what()) == "the presentation is encrypted";
        return Fail(bEncrypted ? ERR_PRESENTATION_ENCRYPTED : ERR_PRESENTATION_IMPORT_FAILED,
                    rtl::OUString::fromUtf8(e.what()));
    }
    if (!mpDoc)
        return Fail(ERR_PRESENTATION_IMPORT_FAILED, u"there is no document to fill");
    ReadSummary(*pRoot, aSource);
    ReadDocumentProperties(*pRoot);
    KeepMacroProject(aSource.aMacroProject);
    const bool bNotes = showsNotes(aSource.nLastViewType);
    mrDocShell.SetVisArea(
        Rectangle(Point(0, 0),
                  Size(ppt::MasterToMM100(bNotes ? aSource.nNotesWidth : aSource.nSlideWidth),
                       ppt::MasterToMM100(bNotes ? aSource.nNotesHeight : aSource.nSlideHeight))));
    mpSource = &aSource;
    maSoundURLs.clear();
    mpPictures = std::make_unique<ppt::PictureStore>(
        aSource, pPictures, [this](sal_uInt32 nRef) { return ReadSoundFile(nRef); });
    // A step per master, per slide and per notes page of the file.
    if (mbShowProgress)
        FetchStatusIndicator();
    mnProgress = 0;
    if (mxStatusIndicator.is())
        mxStatusIndicator->start(
            QdResId(STR_POWERPOINT_IMPORT).toString(),
            sal_Int32(aSource.aSlides.size() + aSource.aNotes.size() + aSource.aMasters.size()));
    FillDocument(aSource);
    if (mxStatusIndicator.is())
        mxStatusIndicator->end();
    for (std::size_t i = 0; i < maMasters.size() && i < aSource.aMasters.size(); ++i)
        ApplyMaster(aSource, aSource.aMasters[i], *maMasters[i].first);
    NameSlides();
    // The spacing after one paragraph and before the next add up, as the format has it.
    mpDoc->SetSummationOfParagraphs(true);
    applyLastView(*mpDoc, mrMedium.GetMedium(), aSource);
    importCustomShows(*mpDoc, aSource);
    importShowSettings(*mpDoc, aSource);
    mpPictures.reset();
    mpSource = nullptr;
    mnError = 0;
    maFailure = rtl::OUString();
    return true;
}

namespace
{
com::tav::quor::util::DateTime dateTimeOf(const ppt::SummaryTime& r)
{
    com::tav::quor::util::DateTime aTime;
    aTime.Year = r.nYear;
    aTime.Month = r.nMonth;
    aTime.Day = r.nDay;
    aTime.Hours = r.nHours;
    aTime.Minutes = r.nMinutes;
    aTime.Seconds = r.nSeconds;
    return aTime;
}
} // namespace

// The summary information's title, author, keywords and dates become the document's
// properties, so that a save keeps them.
void QdPPTFilter::ReadDocumentProperties(QotStorage& rStorage)
{
    const com::tav::quor::orv::Reference<com::tav::quor::document::XDocumentProperties> xProps =
        mrDocShell.GetDocumentProperties();
    if (!xProps.is())
        return;
    ppt::PropertySetReader aReader(rStorage, rtl::OUString(ppt::SUMMARY_STREAM));
    aReader.Read();
    const ppt::SummaryProperties aProps = ppt::ReadSummaryProperties(aReader);
    xProps->setTitle(aProps.aTitle);
    xProps->setSubject(aProps.aSubject);
    xProps->setAuthor(aProps.aAuthor);
    xProps->setDescription(aProps.aComments);
    xProps->setModifiedBy(aProps.aLastAuthor);
    // the file keeps its keywords as one text, as the person typed them
    if (!aProps.aKeywords.isEmpty())
        xProps->setKeywords(com::tav::quor::orv::Sequence<rtl::OUString>(&aProps.aKeywords, 1));
    if (aProps.oCreated)
        xProps->setCreationDate(dateTimeOf(*aProps.oCreated));
    if (aProps.oSaved)
        xProps->setModificationDate(dateTimeOf(*aProps.oSaved));
}

// The macros are kept, never run: a save in the format writes them back.
void QdPPTFilter::KeepMacroProject(const std::vector<sal_uInt8>& rProject)
{
    QotZipStorage* pObjects = storagekit::getZipStorage(mpDoc->getStorage());
    if (!pObjects)
        return;
    const rtl::OUString aName(MACRO_PROJECT_STREAM);
    if (rProject.empty())
    {
        if (pObjects->HasByName(aName))
            pObjects->RemoveElement(aName);
        return;
    }
    QotZipStream* pStream =
        pObjects->OpenStreamElement(aName, QotElementMode::READWRITE | QotElementMode::TRUNCATE);
    pStream->Write(rProject.data(), rProject.size());
    pStream->SetMediaType(qd::odf::COMPOUND_FILE_MEDIA_TYPE);
}

void QdPPTFilter::PrepareMacroStorage()
{
    maMacroData.clear();
    QotZipStorage* pObjects = mpDoc ? storagekit::getZipStorage(mpDoc->getStorage()) : nullptr;
    const rtl::OUString aName(MACRO_PROJECT_STREAM);
    if (!pObjects || !pObjects->IsStreamElement(aName))
        return;
    maMacroData = pObjects->OpenStreamElement(aName, QotElementMode::READ)->GetData();
}

void QdPPTFilter::ReadSummary(QotStorage& rStorage, const ppt::Document& rSource)
{
    maSlideTitles.clear();
    maHyperlinks.clear();
    ppt::PropertySetReader aReader(rStorage, rtl::OUString(ppt::DOCUMENT_SUMMARY_STREAM));
    aReader.Read();
    const ppt::SummaryTexts aTexts{QdResId(STR_PPT_SLIDE_TITLES).toString(),
                                   QdResId(STR_PPT_DEFAULT_SLIDE).toString(),
                                   QdResId(STR_PPT_SLIDE_WORD).toString()};
    maSlideTitles = ppt::ReadSlideTitles(aReader, aTexts);
    // A slide's own name record names it where the summary gives no title.
    for (std::size_t i = 0; i < rSource.aSlides.size(); ++i)
    {
        const rtl::OUString aName = text(rSource.aSlides[i].aName);
        if (aName.isEmpty() || (i < maSlideTitles.size() && !maSlideTitles[i].isEmpty()) ||
            std::find(maSlideTitles.begin(), maSlideTitles.end(), aName) != maSlideTitles.end())
            continue;
        maSlideTitles.resize(std::max(maSlideTitles.size(), rSource.aSlides.size()));
        maSlideTitles[i] = aName;
    }
    std::vector<sal_uInt32> aPersistIds;
    for (const ppt::Page& r : rSource.aSlides)
        aPersistIds.push_back(r.nPersistId);
    QdDrawDocument* pDoc = mpDoc;
    maHyperlinks =
        ppt::ReadHyperlinks(aReader, maSlideTitles, aPersistIds, aTexts,
                            [pDoc](sal_uInt16 n) { return pDoc->CreatePageNumberText(n); });
    // The main stream's external hyperlinks give the entries, in order, their ids.
    for (std::size_t i = 0; i < maHyperlinks.size() && i < rSource.aHyperlinkIds.size(); ++i)
        maHyperlinks[i].nIndex = rSource.aHyperlinkIds[i];
}

// A file master gives its document master its background and its title, outline and subtitle
// styles; each outline level's sheet inherits from the level above it. A title master shows the
// background of the master it follows and, having no text styles of its own, takes that
// master's.
void QdPPTFilter::ApplyMaster(const ppt::Document& rDocument, const ppt::Page& rSource,
                              QdPage& rMaster)
{
    QdPage* pMaster = &rMaster;
    QdStyleSheetPool* pPool = mpDoc->GetQdStyleSheetPool();
    if (!pPool)
        return;
    const ppt::Page& rBackground = rDocument.BackgroundSource(rSource);
    applyBackground(rBackground, mpPictures->Get(rBackground.oBackgroundBlip.value_or(0)),
                    *pMaster);
    const ppt::Page* pFollowed =
        rSource.bTitleMaster ? rDocument.FindMaster(rSource.nMasterId) : nullptr;
    const ppt::Page* pSource = rSource.aTextStyles.empty() && pFollowed ? pFollowed : &rSource;
    for (const ppt::MasterTextStyle& rStyle : pSource->aTextStyles)
    {
        if (rStyle.aLevels.empty())
            continue;
        const auto apply = [&](QfxStyleSheetBase* pSheet, std::size_t nLevel)
        {
            applyCharacterStyle(pSheet, rStyle.aLevels[nLevel], *pSource, rDocument.aFonts);
            if (nLevel < rStyle.aParagraphs.size())
                applyParagraphStyle(pSheet, rStyle.aParagraphs[nLevel]);
        };
        switch (rStyle.nTextType)
        {
        case ppt::TT_Title:
            apply(pMaster->GetStyleSheetForPresObj(PRESOBJ_TITLE), 0);
            break;
        case ppt::TT_CenterBody:
            apply(pMaster->GetStyleSheetForPresObj(PRESOBJ_TEXT), 0);
            break;
        case ppt::TT_Notes:
            // The notes master of the master's layout holds the notes' sheet.
            for (const auto& [pStandard, pNotes] : maMasters)
                if (pStandard == pMaster && pNotes)
                    apply(pNotes->GetStyleSheetForPresObj(PRESOBJ_NOTES), 0);
            break;
        case ppt::TT_Body:
            for (std::size_t n = 0; n < rStyle.aLevels.size(); ++n)
                apply(pPool->Find(
                          qd::presobj::outlineSheetName(pMaster->GetLayoutName(), sal_Int32(n + 1)),
                          QFX_STYLE_FAMILY_PAGE, 0xFFFF),
                      n);
            break;
        case ppt::TT_Other:
            // Text in shapes: the document's standard style is the first master's.
            if (!maMasters.empty() && maMasters.front().first == pMaster)
                apply(pPool->Find(QdResId(STR_STANDARD_STYLESHEET_NAME).toString(),
                                  QFX_STYLE_FAMILY_PARA, 0xFFFF),
                      0);
            break;
        default:
            break;
        }
    }
}

void QdPPTFilter::ApplyShowInfo(QdPage& rPage, const ppt::SlideShowInfo& rInfo)
{
    if (rInfo.nEffect == EFFECT_NONE_OR_CUT)
    {
        if (rInfo.nFlags == 0)
            rPage.setTransitionType(0);
        else if (rInfo.nDirection <= 1)
            rPage.SetFadeEffect(0);
    }
    for (const TransitionOfEffect& r : TRANSITIONS)
        if (r.nEffect == rInfo.nEffect && (r.nDirection < 0 || r.nDirection == rInfo.nDirection))
        {
            if (r.bFade)
                rPage.SetFadeEffect(r.nValue);
            else
            {
                rPage.setTransitionType(r.nValue);
                rPage.setTransitionSubtype(r.nSubtype);
                if (r.nEffect == EFFECT_FADE_THROUGH_BLACK)
                    rPage.setTransitionFadeColor(0);
            }
            break;
        }
    static constexpr double DURATIONS[] = {3.0, 2.0, 1.0};
    if (rInfo.nSpeed < std::size(DURATIONS))
        rPage.setTransitionDuration(DURATIONS[rInfo.nSpeed]);
    if (rInfo.nFlags & ppt::SSI_AUTO_ADVANCE)
    {
        rPage.SetPresChange(CHANGE_AUTOMATIC);
        rPage.SetTime(sal_uInt32(std::max<sal_Int32>(rInfo.nSlideTime, 0) / 1000));
    }
    else
        rPage.SetPresChange(CHANGE_SEMI_AUTOMATIC);
    rPage.SetExcluded((rInfo.nFlags & ppt::SSI_HIDDEN) != 0);
    // A sound that cannot be found or kept plays nothing.
    if (rInfo.nFlags & ppt::SSI_SOUND)
        if (const rtl::OUString aURL = ReadSoundFile(rInfo.nSoundRef); !aURL.isEmpty())
        {
            rPage.SetSound(true);
            rPage.SetSoundFile(aURL);
        }
    rPage.SetLoopSound((rInfo.nFlags & ppt::SSI_LOOP_SOUND) != 0);
    rPage.SetStopSound((rInfo.nFlags & ppt::SSI_STOP_SOUND) != 0);
}

void QdPPTFilter::ApplyInteraction(QdrObject& rObj, const ppt::Interaction& rClick)
{
    QdAnimationInfo* pInfo = qd::FindAnimationInfo(&rObj, true);
    if (!pInfo)
        return;
    if (rClick.nSoundRef)
        if (const rtl::OUString aURL = ReadSoundFile(rClick.nSoundRef); !aURL.isEmpty())
        {
            pInfo->maBookmark = aURL;
            pInfo->meClickAction = presentation::ClickAction_SOUND;
        }
    switch (rClick.nAction)
    {
    case ppt::IA_RUN_PROGRAM:
        pInfo->meClickAction = presentation::ClickAction_PROGRAM;
        pInfo->maBookmark = text(rClick.aMacro);
        break;
    case ppt::IA_JUMP:
    {
        const auto it = std::find_if(std::begin(JUMPS), std::end(JUMPS),
                                     [&rClick](const auto& r) { return r.first == rClick.nJump; });
        pInfo->meClickAction = it != std::end(JUMPS) ? it->second : presentation::ClickAction_NONE;
        break;
    }
    case ppt::IA_HYPERLINK:
    {
        const auto it =
            std::find_if(maHyperlinks.begin(), maHyperlinks.end(),
                         [&rClick](const auto& r) { return r.nIndex == rClick.nHyperlinkId; });
        if (it == maHyperlinks.end())
            break;
        if (rClick.nHyperlinkType == LINK_SLIDE_NUMBER && !it->aConvSubString.isEmpty())
        {
            pInfo->maBookmark = it->aConvSubString;
            pInfo->meClickAction = presentation::ClickAction_BOOKMARK;
        }
        else if (rClick.nHyperlinkType == LINK_URL && !it->aTarget.isEmpty())
        {
            pInfo->maBookmark = it->aTarget;
            pInfo->meClickAction = presentation::ClickAction_DOCUMENT;
        }
        else if ((rClick.nHyperlinkType == LINK_OTHER_PRESENTATION ||
                  rClick.nHyperlinkType == LINK_OTHER_FILE) &&
                 !it->aTarget.isEmpty())
        {
            rtl::OUString aURL;
            if (osl::FileBase::getFileURLFromSystemPath(it->aTarget, aURL) != osl::FileBase::E_None)
                aURL = it->aTarget;
            // A name without a scheme lies beside the presentation.
            if (aURL.indexOf(u':') < 0)
            {
                const rtl::OUString& rName = mrMedium.GetMedium().GetName();
                aURL = rName.copy(0, rName.lastIndexOf(u'/') + 1) + aURL;
            }
            pInfo->maBookmark = aURL;
            pInfo->meClickAction = presentation::ClickAction_DOCUMENT;
        }
        break;
    }
    default:
        break;
    }
}

namespace
{
// A gallery sound of the name: of the sound themes, then the user's.
rtl::OUString gallerySound(const rtl::OUString& rName)
{
    std::vector<rtl::OUString> aURLs;
    GalleryExplorer::FillObjList(GALLERY_THEME_SOUNDS, aURLs);
    GalleryExplorer::FillObjList(GALLERY_THEME_USERSOUNDS, aURLs);
    for (const rtl::OUString& rURL : aURLs)
        if (INetURLObject(rURL).GetName(INetURLObject::DECODE_WITH_CHARSET) == rName)
            return rURL;
    return rtl::OUString();
}
} // namespace

rtl::OUString QdPPTFilter::ReadSoundFile(sal_uInt32 nSoundRef)
{
    if (!mpSource || !nSoundRef)
        return rtl::OUString();
    if (const auto it = maSoundURLs.find(nSoundRef); it != maSoundURLs.end())
        return it->second;
    const std::string aRef = std::to_string(nSoundRef);
    const std::u16string aId(aRef.begin(), aRef.end());
    rtl::OUString aURL;
    const auto it = std::find_if(mpSource->aSounds.begin(), mpSource->aSounds.end(),
                                 [&aId](const ppt::Sound& r) { return r.aId == aId; });
    if (it != mpSource->aSounds.end())
    {
        const rtl::OUString aName = text(it->aName);
        aURL = gallerySound(aName);
        Gallery* pGallery = GalleryExplorer::GetGallery();
        if (aURL.isEmpty() && it->oData && pGallery)
        {
            aURL = pGallery->WriteNewFile(aName, *it->oData);
            if (!aURL.isEmpty())
                pGallery->InsertURL(GALLERY_THEME_USERSOUNDS, aURL, SGA_FORMAT_SOUND);
        }
    }
    maSoundURLs.emplace(nSoundRef, aURL);
    return aURL;
}

void QdPPTFilter::NameSlides()
{
    const sal_uInt16 nSlides = mpDoc->GetQdPageCount(PK_STANDARD);
    for (sal_uInt16 i = 0; i < nSlides && i < maSlideTitles.size(); ++i)
    {
        QdPage* pPage = mpDoc->GetQdPage(i, PK_STANDARD);
        if (!maSlideTitles[i].isEmpty())
            pPage->SetName(maSlideTitles[i]);
        else
            maSlideTitles[i] = pPage->GetName();
    }
}

namespace
{
// The outliner mode of a presentation object's text.
sal_uInt16 textModeOf(PresObjKind eKind)
{
    return eKind == PRESOBJ_TITLE     ? OUTLINERMODE_TITLEOBJECT
           : eKind == PRESOBJ_OUTLINE ? OUTLINERMODE_OUTLINEOBJECT
                                      : OUTLINERMODE_TEXTOBJECT;
}

bool hasText(const ppt::Shape& r)
{
    return r.bHasText && !r.aText.PlainText().empty();
}

// The file URL of a movie: of the last of its names that is a path of this system; empty when
// none is.
rtl::OUString mediaURL(const ppt::Media& r)
{
    rtl::OUString aResult;
    for (const std::u16string& rName : r.aNames)
        if (rtl::OUString aURL;
            osl::FileBase::getFileURLFromSystemPath(text(rName), aURL) == osl::FileBase::E_None &&
            !aURL.isEmpty())
            aResult = INetURLObject(aURL).GetMainURL(INetURLObject::DECODE_WITH_CHARSET);
    return aResult;
}

// The media object a shape whose click plays its movie, or else the sound its reference names,
// becomes, filled and outlined; null for another shape and media whose file cannot be named
// here, which stay the shape the file describes.
QdrObject* mediaObject(QdDrawDocument& rDoc, const ppt::Shape& r, ppt::PictureStore& rSources)
{
    if (!r.oClick || r.oClick->nAction != ppt::IA_MEDIA || !r.nExObjRef)
        return nullptr;
    rtl::OUString aURL = r.pMedia ? mediaURL(*r.pMedia) : rtl::OUString();
    if (aURL.isEmpty())
        aURL = rSources.SoundURL(r.nExObjRef);
    if (aURL.isEmpty())
        return nullptr;
    auto* pMedia = new QdrMediaObj(anchorRect(r));
    pMedia->SetModel(&rDoc);
    pMedia->setURL(aURL);
    pMedia->setLoop(r.pMedia && r.pMedia->bLoop);
    pMedia->SetMergedItem(XFillStyleItem(XFILL_SOLID));
    pMedia->SetMergedItem(XLineStyleItem(XLINE_SOLID));
    return pMedia;
}

// A picture of an object's replacement: PNG and JPEG files as they are, metafiles as their
// files, other bitmaps as PNG; false for none.
bool replacementPicture(sal_uInt32 nBlip, ppt::PictureStore& rPictures,
                        std::vector<sal_uInt8>& rData, rtl::OUString& rType)
{
    std::optional<ppt::Picture> oFile = rPictures.GetFile(nBlip);
    if (!oFile)
        return false;
    rType = oFile->nType == ppt::RT_EscherBlipPNG    ? rtl::OUString(u"image/png")
            : oFile->nType == ppt::RT_EscherBlipJPEG ? rtl::OUString(u"image/jpeg")
                                                     : rtl::OUString(nativeMimeType(oFile->nType));
    if (!rType.isEmpty())
    {
        rData = std::move(oFile->aData);
        return true;
    }
    const Bitmap* pBitmap = rPictures.Get(nBlip);
    rType = u"image/png";
    return pBitmap && EncodeBitmapToPNG(*pBitmap, rData);
}

// A shape that shows another program's object becomes an embedded object whose data is the
// object's compound file and whose replacement is the shape's picture; null for another shape.
QdrObject* oleObject(QdDrawDocument& rDoc, const ppt::Shape& r, ppt::PictureStore& rPictures)
{
    if (!r.pOleObject)
        return nullptr;
    std::vector<sal_uInt8> aPicture;
    rtl::OUString aType;
    const bool bPicture = replacementPicture(r.nPicture, rPictures, aPicture, aType);
    const rtl::OUString aName = qd::odf::StoreForeignObject(rDoc, r.pOleObject->aStorage,
                                                            bPicture ? &aPicture : nullptr, aType);
    auto* pObj = new QdrOle2Obj(aName, anchorRect(r));
    pObj->SetModel(&rDoc);
    pObj->SetProgName(text(r.pOleObject->aProgId));
    pObj->Connect();
    return pObj;
}

// Whether the shape type is drawn as a line from one corner of the anchor to the other.
bool isLineType(sal_uInt16 nType)
{
    return nType == pptshapes::SHAPE_LINE || (nType >= pptshapes::SHAPE_STRAIGHT_CONNECTOR &&
                                              nType <= pptshapes::SHAPE_CURVED_CONNECTOR_5);
}

// The drawing object a shape type stands for at the rectangle: lines and connectors run between
// the anchor's corners as the shape is flipped, ellipses and rectangles are the drawing layer's,
// a text box with text is a text frame, the other types the format defines are custom shapes of
// their preset type (with the adjust values the file gives, in order from the first); a type
// the format does not define is a rectangle, or a text frame for its text.
// The kinds of a freeform's path segments, in the top three bits of each.
enum SegmentKind : sal_uInt16
{
    SEGMENT_LINE_TO = 0,
    SEGMENT_CURVE_TO = 1,
    SEGMENT_MOVE_TO = 2,
    SEGMENT_CLOSE = 3,
    SEGMENT_END = 4,
    SEGMENT_ESCAPE = 5,
    SEGMENT_CLIENT_ESCAPE = 6
};

// A freeform's path drawn into the shape's rectangle: its frame scaled onto the rectangle
// (mirrored by the flips), one polygon per moved-to start, curves with their control points;
// closed paths are filled. Segments that name more vertices than the shape has end where the
// vertices do.
class FreeformPath
{
public:
    FreeformPath(const ppt::Shape& r, const Rectangle& rRect) : mrShape(r), maRect(rRect)
    {
        if (r.aSegments.empty())
            while (mnNext < r.aVertices.size())
                take(POLY_NORMAL);
        for (const sal_uInt16 nSegment : r.aSegments)
            if (!segment(nSegment))
                break;
        flush();
    }

    bool HasPaths() const { return maPaths.Count() > 0; }

    QdrObject* Object() const
    {
        const QdrObjKind eKind =
            mbClosed ? (mbCurves ? OBJ_PATHFILL : OBJ_POLY) : (mbCurves ? OBJ_PATHLINE : OBJ_PLIN);
        return new QdrPathObj(eKind, maPaths);
    }

private:
    // False at the path's end.
    bool segment(sal_uInt16 nSegment)
    {
        const std::size_t nCount = std::max<std::size_t>(nSegment & 0x1FFF, 1);
        switch (SegmentKind(nSegment >> 13))
        {
        case SEGMENT_MOVE_TO:
            flush();
            take(POLY_NORMAL);
            break;
        case SEGMENT_LINE_TO:
            for (std::size_t i = 0; i < nCount; ++i)
                take(POLY_NORMAL);
            break;
        case SEGMENT_CURVE_TO:
            mbCurves = true;
            for (std::size_t i = 0; i < nCount; ++i)
            {
                take(POLY_CONTROL);
                take(POLY_CONTROL);
                take(POLY_NORMAL);
            }
            break;
        case SEGMENT_CLOSE:
            mbClosed = mbClosed || maPoints.size() > 2;
            flush();
            break;
        case SEGMENT_END:
            return false;
        case SEGMENT_ESCAPE:
        case SEGMENT_CLIENT_ESCAPE:
            // An escape's own vertices (its low byte counts them) draw nothing here.
            mnNext += nSegment & 0xFF;
            break;
        default:
            break;
        }
        return true;
    }

    void take(PolyFlags eFlags)
    {
        if (mnNext >= mrShape.aVertices.size())
            return;
        const auto& [nX, nY] = mrShape.aVertices[mnNext++];
        const auto& f = mrShape.aGeometryFrame;
        const double fW = double(f[2]) - f[0], fH = double(f[3]) - f[1];
        double x = fW > 0 ? (nX - f[0]) / fW : 0, y = fH > 0 ? (nY - f[1]) / fH : 0;
        x = std::clamp(mrShape.bFlipH ? 1 - x : x, -100.0, 100.0);
        y = std::clamp(mrShape.bFlipV ? 1 - y : y, -100.0, 100.0);
        maPoints.emplace_back(Point(maRect.Left() + std::lround(x * maRect.GetWidth()),
                                    maRect.Top() + std::lround(y * maRect.GetHeight())),
                              eFlags);
    }

    void flush()
    {
        if (maPoints.size() >= 2 && maPoints.size() <= POLY_APPEND)
        {
            Polygon aPolygon(sal_uInt16(maPoints.size()));
            for (std::size_t i = 0; i < maPoints.size(); ++i)
            {
                aPolygon[sal_uInt16(i)] = maPoints[i].first;
                aPolygon.SetFlags(sal_uInt16(i), maPoints[i].second);
            }
            maPaths.Insert(aPolygon);
        }
        maPoints.clear();
    }

    const ppt::Shape& mrShape;
    const Rectangle maRect;
    std::size_t mnNext = 0;
    std::vector<std::pair<Point, PolyFlags>> maPoints;
    PolyPolygon maPaths;
    bool mbClosed = false, mbCurves = false;
};

// How a glued connector of the shape type runs between its shapes.
QdrEdgeKind edgeKindOf(sal_uInt16 nType)
{
    if (nType == pptshapes::SHAPE_STRAIGHT_CONNECTOR)
        return QDREDGE_ONELINE;
    return nType >= pptshapes::SHAPE_CURVED_CONNECTOR_2 ? QDREDGE_BEZIER : QDREDGE_ORTHOLINES;
}

// A connector a rule glues to shapes is a connector (glued once every object is made); one
// glued to none stays the line between its ends.
QdrObject* objectOfShapeType(const ppt::Shape& r, const Rectangle& rRect, bool bText, bool bGlued)
{
    // A freeform of no drawable path is drawn as its rectangle.
    if (!r.aVertices.empty())
        if (const FreeformPath aPath(r, rRect); aPath.HasPaths())
            return aPath.Object();
    if (isLineType(r.nShapeType))
    {
        const Point aStart(r.bFlipH ? rRect.Right() : rRect.Left(),
                           r.bFlipV ? rRect.Bottom() : rRect.Top());
        const Point aEnd(r.bFlipH ? rRect.Left() : rRect.Right(),
                         r.bFlipV ? rRect.Top() : rRect.Bottom());
        if (bGlued && ppt::IsConnectorType(r.nShapeType))
        {
            auto* pEdge = new QdrEdgeObj(aStart, aEnd);
            pEdge->SetEdgeKind(edgeKindOf(r.nShapeType));
            return pEdge;
        }
        return new QdrPathObj(aStart, aEnd);
    }
    switch (r.nShapeType)
    {
    case pptshapes::SHAPE_ELLIPSE:
        return new QdrCircObj(OBJ_CIRC, rRect);
    case pptshapes::SHAPE_RECTANGLE:
        return new QdrRectObj(rRect);
    default:
        break;
    }
    const auto oPreset = pptshapes::PresetOfShapeType(r.nShapeType);
    if (!oPreset)
        return bText ? new QdrRectObj(OBJ_TEXT, rRect) : new QdrRectObj(rRect);
    auto* pCustom = new QdrObjCustomShape(rRect);
    const rtl::OUString aType(reinterpret_cast<const sal_Unicode*>(oPreset->data()),
                              sal_Int32(oPreset->size()));
    pCustom->MergeDefaultAttributes(&aType);
    rtl::OUString aModifiers;
    for (const auto& o : r.aAdjust)
    {
        if (!o)
            break;
        aModifiers += (aModifiers.isEmpty() ? u"" : u" ") + rtl::OUString::number(*o);
    }
    // A mirrored shape (its own flips or a flipped group's) draws its preset mirrored.
    if (!aModifiers.isEmpty() || r.bFlipH || r.bFlipV)
    {
        QdrCustomShapeGeometry aGeometry = pCustom->GetGeometry();
        if (!aModifiers.isEmpty())
            aGeometry.Set(u"draw:modifiers", aModifiers);
        if (r.bFlipH)
            aGeometry.Set(u"draw:mirror-horizontal", u"true");
        if (r.bFlipV)
            aGeometry.Set(u"draw:mirror-vertical", u"true");
        pCustom->SetGeometry(aGeometry);
    }
    return pCustom;
}

// The shape's clockwise turn in whole 1/100 degrees, 0 to 35,999.
sal_Int32 turnOf(const ppt::Shape& r)
{
    const double fDegrees = std::fmod(r.nRotation / 65536.0, 360.0);
    return sal_Int32(std::lround((fDegrees < 0 ? fDegrees + 360 : fDegrees) * 100)) % 36000;
}

// The unturned shape's rectangle: a shape turned by 45 to 135 degrees (or 225 to 315) keeps the
// anchor of its turned bound, its sides exchanged about the same centre.
Rectangle shapeRect(const ppt::Shape& r)
{
    const Rectangle aAnchor = anchorRect(r);
    const sal_Int32 nTurn = turnOf(r);
    if (!((nTurn >= 4500 && nTurn < 13500) || (nTurn >= 22500 && nTurn < 31500)))
        return aAnchor;
    const Point aCentre = aAnchor.Center();
    const long nHalfW = aAnchor.GetHeight() / 2, nHalfH = aAnchor.GetWidth() / 2;
    return Rectangle(Point(aCentre.X() - nHalfW, aCentre.Y() - nHalfH),
                     Size(aAnchor.GetHeight(), aAnchor.GetWidth()));
}

// The file turns clockwise, the drawing layer's angles counter-clockwise, both about the centre.
void applyTurn(const ppt::Shape& r, QdrObject& rObj)
{
    const sal_Int32 nTurn = turnOf(r);
    if (nTurn == 0)
        return;
    const sal_Int32 nAngle = 36000 - nTurn;
    const double f = nAngle * M_PI / 18000.0;
    rObj.NbcRotate(rObj.GetSnapRect().Center(), nAngle, std::sin(f), std::cos(f));
}

// A shape that is no presentation object: a picture frame with its picture, else the object of
// its shape type with its text, fill, outline and text distances. Colours are resolved through
// the scheme of rColors. Null without an anchor.
QdrObject* plainObject(QdDrawDocument& rDoc, const ppt::Shape& r, const ppt::Page& rColors,
                       ppt::PictureStore& rPictures, bool bGlued = false)
{
    if (!hasAnchor(r))
        return nullptr;
    if (QdrObject* pMedia = mediaObject(rDoc, r, rPictures))
        return pMedia;
    if (QdrObject* pOle = oleObject(rDoc, r, rPictures))
        return pOle;
    const Bitmap* pPicture = hasText(r) ? nullptr : rPictures.Get(r.nPicture);
    const auto* pNative = hasText(r) || pPicture ? nullptr : rPictures.GetNative(r.nPicture);
    const Rectangle aRect = shapeRect(r);
    QdrObject* pObj = pPicture  ? new QdrGrafObj(Graphic(*pPicture), aRect)
                      : pNative ? new QdrGrafObj(Graphic(), aRect)
                                : objectOfShapeType(r, aRect, hasText(r), bGlued);
    pObj->SetModel(&rDoc);
    // The document's standard style holds what the master says of text in shapes.
    if (QfxStyleSheetBasePool* pPool = rDoc.GetStyleSheetPool())
        if (auto* pSheet = dynamic_cast<QfxStyleSheet*>(pPool->Find(
                QdResId(STR_STANDARD_STYLESHEET_NAME).toString(), QFX_STYLE_FAMILY_PARA, 0xFFFF)))
            pObj->NbcSetStyleSheet(pSheet, true);
    // A metafile is kept as the file's bytes: nothing here draws it, saving keeps it.
    if (pNative)
        static_cast<QdrGrafObj*>(pObj)->SetNativePicture(pNative->pData, pNative->aMimeType);
    if (hasText(r))
        pObj->NbcSetOutlinerParaObject(
            makeText(r.aText, OUTLINERMODE_TEXTOBJECT, &rColors, &rPictures.Fonts()));
    QfxItemSet aSet(rDoc.GetItemPool(),
                    {XATTR_LINE_FIRST, XATTR_LINE_LAST, XATTR_FILL_FIRST, XATTR_FILL_LAST,
                     QDRATTR_TEXT_LEFTDIST, QDRATTR_TEXT_LOWERDIST});
    if (!pPicture && !pNative)
    {
        if (isLineType(r.nShapeType))
            aSet.Put(XFillStyleItem(XFILL_NONE));
        else
            putShapeFill(r, rColors, rPictures, aSet);
        putShapeLine(r, rColors, aSet);
    }
    else
    {
        // A picture frame shows its picture alone, not the default style's fill and outline,
        // unless the file gives it a fill or an outline of its own.
        if (r.oFilled == true)
            putShapeFill(r, rColors, rPictures, aSet);
        else
            aSet.Put(XFillStyleItem(XFILL_NONE));
        if (r.oLine == true)
            putShapeLine(r, rColors, aSet);
        else
            aSet.Put(XLineStyleItem(XLINE_NONE));
    }
    if (hasText(r))
        putTextDistances(r, aSet);
    if (aSet.Count())
        pObj->SetMergedItemSet(aSet);
    applyTurn(r, *pObj);
    return pObj;
}

// The date, header, footer and number placeholders of a page, which its header and footer
// settings stand for.
bool isHeaderFooterPlaceholder(const ppt::Shape& r)
{
    return r.nPlaceholder >= ppt::PH_MasterDate && r.nPlaceholder <= ppt::PH_MasterHeader;
}

// Whether the slide's layout record has a slot for the placeholder; a record that names no
// placeholder at all (as Apache POI writes it) refuses none.
bool layoutHasSlotFor(const ppt::Page& rSlide, sal_uInt8 nPlaceholder)
{
    const auto& r = rSlide.aLayoutPlaceholders;
    return std::all_of(r.begin(), r.end(), [](sal_uInt8 n) { return n == 0; }) ||
           std::find(r.begin(), r.end(), nPlaceholder) != r.end();
}

Rectangle masterPresObjRect(const QdPage& rPage, PresObjKind eKind)
{
    const auto* pMaster =
        rPage.TRG_HasMasterPage() ? dynamic_cast<QdPage*>(&rPage.TRG_GetMasterPage()) : nullptr;
    const QdrObject* pObj = pMaster ? pMaster->GetPresObj(eKind) : nullptr;
    return pObj ? pObj->GetLogicRect() : Rectangle();
}

// The slide's shapes in their order: the placeholders its layout has become presentation
// objects (one left empty follows the layout only where it sits as the layout puts it), the
// date, header, footer and number are the header and footer settings', the rest text frames
// and rectangles. Gives each object made with its shape.
std::vector<std::pair<QdrObject*, const ppt::Shape*>> fillSlide(QdDrawDocument& rDoc, QdPage& rPage,
                                                                const ppt::Page& rSlide,
                                                                const ppt::Page& rColors,
                                                                ppt::PictureStore& rPictures)
{
    std::vector<std::pair<QdrObject*, const ppt::Shape*>> aPlaced;
    const Rectangle aTitle = masterPresObjRect(rPage, PRESOBJ_TITLE);
    const Rectangle aOutline = masterPresObjRect(rPage, PRESOBJ_OUTLINE);
    bool bTitle = false, bBody = false, bSubtitle = false;
    ppt::GroupPlacer aGroups(rPage, rDoc, rSlide.aGroups);
    const std::set<sal_uInt32> aGlued = ppt::GluedConnectors(rSlide);
    for (const ppt::Shape& r : rSlide.aShapes)
    {
        if (isHeaderFooterPlaceholder(r))
            continue;
        const bool bEmpty = !hasText(r);
        const bool bInLayout =
            r.nPlaceholder != ppt::PH_None && layoutHasSlotFor(rSlide, r.nPlaceholder);
        const ppt::PlaceholderKind aKind =
            bInLayout ? ppt::SlidePlaceholderKind(r, bEmpty) : ppt::PlaceholderKind();
        if (aKind.eKind == PRESOBJ_NONE)
        {
            // An empty placeholder of no kind the module has stands for nothing.
            if (bInLayout && bEmpty)
                continue;
            if (QdrObject* pObj =
                    plainObject(rDoc, r, rColors, rPictures, aGlued.count(r.nShapeId) != 0))
            {
                aGroups.Insert(pObj, r);
                aPlaced.emplace_back(pObj, &r);
            }
            continue;
        }
        const Rectangle aRect =
            hasAnchor(r) ? anchorRect(r) : rPage.GetDefaultPresObjRect(aKind.eKind);
        if (aRect.IsEmpty())
            continue;
        QdrObject* pObj = rPage.CreatePresObj(aKind.eKind, aKind.bVertical, aRect, false, true);
        if (!pObj)
            continue;
        if (!bEmpty)
        {
            // A placeholder with the file's text stays where the file put it.
            pObj->NbcSetOutlinerParaObject(
                makeText(r.aText, textModeOf(aKind.eKind), &rColors, &rPictures.Fonts()));
            pObj->SetEmptyPresObj(false);
            pObj->SetUserCall(nullptr);
        }
        else if (!ppt::FollowsSlideLayout(r.nPlaceholderPosition, rSlide.nLayoutGeom, aRect, aTitle,
                                          aOutline))
            pObj->SetUserCall(nullptr);
        QfxItemSet aDistances(rDoc.GetItemPool(), {QDRATTR_TEXT_LEFTDIST, QDRATTR_TEXT_LOWERDIST});
        putTextDistances(r, aDistances);
        pObj->SetMergedItemSet(aDistances);
        bTitle = bTitle || aKind.eKind == PRESOBJ_TITLE;
        bBody = bBody || aKind.eKind == PRESOBJ_OUTLINE;
        bSubtitle = bSubtitle || aKind.eKind == PRESOBJ_TEXT;
        aPlaced.emplace_back(pObj, &r);
    }
    aGroups.Finish();
    ppt::GlueConnectors(rSlide, aPlaced);
    // The slide layout record names the layout; without one, or for a layout it leaves
    // open, the placeholders found choose.
    const AutoLayout nLayout =
        AutoLayoutOfSlideLayout(rSlide.nLayoutGeom, rSlide.aLayoutPlaceholders[1],
                                rSlide.aLayoutPlaceholders[2])
            .value_or(bSubtitle ? AUTOLAYOUT_TITLE
                      : bBody   ? AUTOLAYOUT_TITLE_CONTENT
                      : bTitle  ? LAYOUT_TITLE_ONLY
                                : AUTOLAYOUT_NONE);
    rPage.SetAutoLayout(nLayout, false, false);
    return aPlaced;
}

// A master's presentation object of the kind where the placeholder puts it, made when the
// master has none.
void placeMasterObject(QdPage& rMaster, PresObjKind eKind, const ppt::Shape& r,
                       const ppt::Page& rColors, ppt::PictureStore& rPictures)
{
    const Rectangle aRect = anchorRect(r);
    QdrObject* pObj = rMaster.GetPresObj(eKind);
    if (!pObj)
        pObj = rMaster.CreatePresObj(eKind, false, aRect, false, true);
    if (!pObj)
        return;
    // An object the master had before its layout's sheets existed has none yet. The text
    // distances are the kind's, in its sheet.
    if (QfxStyleSheet* pSheet = rMaster.GetStyleSheetForPresObj(eKind))
    {
        putTextDistances(r, pSheet->GetItemSet());
        pObj->SetStyleSheet(pSheet, false);
    }
    // The master's objects keep the file's height whatever their text.
    pObj->SetMergedItem(QdrTextAutoGrowHeightItem(false));
    pObj->SetMergedItem(QdrTextMinFrameHeightItem(aRect.GetHeight()));
    // Its fill and outline are the file's; the date, header, footer and number, which the
    // slides show, are in the size and colour of the placeholder's text.
    if (QdrModel* pModel = rMaster.GetModel())
    {
        QfxItemSet aSet(pModel->GetItemPool(),
                        {XATTR_LINE_FIRST, XATTR_LINE_LAST, XATTR_FILL_FIRST, XATTR_FILL_LAST});
        putShapeFill(r, rColors, rPictures, aSet);
        putShapeLine(r, rColors, aSet);
        pObj->SetMergedItemSet(aSet);
    }
    const bool bField = eKind == PRESOBJ_HEADER || eKind == PRESOBJ_FOOTER ||
                        eKind == PRESOBJ_DATETIME || eKind == PRESOBJ_SLIDENUMBER;
    if (bField && !r.aText.aParagraphs.empty() && !r.aText.aParagraphs[0].aRuns.empty())
    {
        const ppt::TextRun& rRun = r.aText.aParagraphs[0].aRuns[0];
        constexpr sal_uInt16 MAX_FONT_SIZE = 4000;
        if (rRun.oFontSize && *rRun.oFontSize > 0 && *rRun.oFontSize <= MAX_FONT_SIZE)
            pObj->SetMergedItem(QvxFontHeightItem(sal_uInt32(*rRun.oFontSize) * 2540 / 72, 100,
                                                  EE_CHAR_FONTHEIGHT));
        if (rRun.oColor)
            if (const auto oColor = textColor(&rColors, *rRun.oColor))
                pObj->SetMergedItem(QvxColorItem(*oColor, EE_CHAR_COLOR));
    }
    pObj->NbcSetLogicRect(aRect);
    pObj->SetRectsDirty();
}

// The file master's shapes on its document master: its placeholders place the master's
// presentation objects, the other shapes join the background objects layer.
void importMasterShapes(QdDrawDocument& rDoc, const ppt::Page& rSource, QdPage& rMaster,
                        ppt::PictureStore& rPictures)
{
    const QdrLayerID nObjects =
        rDoc.GetLayerAdmin().GetLayerID(QdResId(STR_LAYER_BCKGRNDOBJ).toString(), false);
    ppt::GroupPlacer aGroups(rMaster, rDoc, rSource.aGroups);
    const std::set<sal_uInt32> aGlued = ppt::GluedConnectors(rSource);
    std::vector<std::pair<QdrObject*, const ppt::Shape*>> aPlaced;
    for (const ppt::Shape& r : rSource.aShapes)
    {
        if (!hasAnchor(r))
            continue;
        if (r.nPlaceholder == ppt::PH_None)
        {
            if (QdrObject* pObj =
                    plainObject(rDoc, r, rSource, rPictures, aGlued.count(r.nShapeId) != 0))
            {
                aGroups.Insert(pObj, r);
                aPlaced.emplace_back(pObj, &r);
            }
            continue;
        }
        const PresObjKind eKind = ppt::MasterPlaceholderKind(r);
        // A slide master has no notes.
        if (eKind != PRESOBJ_NONE && eKind != PRESOBJ_NOTES)
            placeMasterObject(rMaster, eKind, r, rSource, rPictures);
    }
    aGroups.Finish();
    ppt::GlueConnectors(rSource, aPlaced);
    if (nObjects != QDRLAYER_NOTFOUND)
    {
        aGroups.SetLayer(nObjects);
        for (const auto& [pObj, pShape] : aPlaced)
            pObj->NbcSetLayer(nObjects);
    }
}

// The file's notes master places the objects of each notes master: the slide's image, the
// notes, the date, header, footer and number.
void importNotesMasterShapes(const ppt::Page& rSource, QdPage& rNotesMaster,
                             ppt::PictureStore& rPictures)
{
    for (const ppt::Shape& r : rSource.aShapes)
    {
        if (!hasAnchor(r) || r.nPlaceholder == ppt::PH_None)
            continue;
        const PresObjKind eKind = r.nPlaceholder == ppt::PH_MasterNotesSlideImage
                                      ? PRESOBJ_PAGE
                                      : ppt::MasterPlaceholderKind(r);
        switch (eKind)
        {
        case PRESOBJ_PAGE:
        case PRESOBJ_NOTES:
        case PRESOBJ_HEADER:
        case PRESOBJ_FOOTER:
        case PRESOBJ_DATETIME:
        case PRESOBJ_SLIDENUMBER:
            placeMasterObject(rNotesMaster, eKind, r, rSource, rPictures);
            break;
        default:
            break;
        }
    }
}

// The slide's animation trees; a slide without them gets its shapes' older effects, in their
// order numbers and, for equal numbers, in the page's order of objects.
void importEffects(QdPage& rPage, const ppt::Page& rSlide, const ppt::Page* pMaster,
                   const std::vector<std::pair<QdrObject*, const ppt::Shape*>>& rPlaced,
                   ppt::PictureStore& rSources)
{
    // Colours as red × 65536 + green × 256 + blue; the file keeps red in the low byte.
    const ppt::Page& rColors = rSlide.aColorScheme.empty() && pMaster ? *pMaster : rSlide;
    const auto palette = [&rColors](sal_uInt32 nIndex) -> std::optional<sal_uInt32>
    {
        return nIndex < rColors.aColorScheme.size()
                   ? std::optional(rgbOf(rColors.aColorScheme[nIndex]))
                   : std::nullopt;
    };
    if (!rSlide.aTimeNodes.empty())
    {
        // The first object of each shape id, found in one step however many effects ask.
        std::unordered_map<sal_uInt32, QdrObject*> aById;
        for (const auto& [pObj, pShape] : rPlaced)
            aById.emplace(pShape->nShapeId, pObj);
        ppt::TimeNodeImporter aImporter(
            [&aById](sal_uInt32 nId) -> QdrObject*
            {
                const auto it = aById.find(nId);
                return it == aById.end() ? nullptr : it->second;
            },
            palette, [&rSources](sal_uInt32 nId) { return rSources.SoundURL(nId); });
        bool bImported = false;
        for (const ppt::RecordNode& rTree : rSlide.aTimeNodes)
            bImported = aImporter.Import(rPage, rTree) || bImported;
        if (bImported)
            return;
    }
    std::vector<std::pair<QdrObject*, ppt::Ppt97Animation>> aEffects;
    // The shapes of the page's objects, in the page's order.
    std::unordered_map<const QdrObject*, const ppt::Shape*> aShapeOf;
    for (const auto& [pObj, pShape] : rPlaced)
        aShapeOf.emplace(pObj, pShape);
    for (sal_uInt32 n = 0; n < rPage.GetObjCount(); ++n)
        if (const auto it = aShapeOf.find(rPage.GetObj(n)); it != aShapeOf.end())
            if (const ppt::Shape* pShape = it->second; pShape->oAnimation)
            {
                QdrObject* pObj = rPage.GetObj(n);
                ppt::Ppt97Animation aEffect(*pShape->oAnimation);
                if (!aEffect.HasEffect())
                    continue;
                if (const auto nRgb = rColors.ResolveColor(pShape->oAnimation->nDimColor))
                    aEffect.SetDimColor(sal_Int32(rgbOf(*nRgb)));
                if (aEffect.HasSoundEffect())
                    aEffect.SetSoundFileUrl(rSources.SoundURL(pShape->oAnimation->nSoundRef));
                aEffects.emplace_back(pObj, aEffect);
            }
    std::stable_sort(aEffects.begin(), aEffects.end(),
                     [](const auto& a, const auto& b)
                     { return a.second.GetOrder() < b.second.GetOrder(); });
    for (auto& [pObj, rEffect] : aEffects)
        rEffect.CreateEffect(rPage, *pObj);
}

// What the page shows of the date, header, footer and number; title slides of a document that
// omits them on title slides show none. A page's own placeholder for one it shows becomes its
// first object, standing in for the master's.
void applyHeadersFooters(QdDrawDocument& rDoc, QdPage& rPage, const ppt::HeadersFooters& r,
                         bool bHidden, const ppt::Page* pOwn, const ppt::Page* pColors,
                         ppt::PictureStore& rPictures)
{
    const auto shows = [&](sal_uInt16 nFlag, sal_uInt8 nPlaceholder)
    {
        if (bHidden || !(r.nFlags & nFlag))
            return false;
        const ppt::Shape* pShape = pOwn ? pOwn->FindPlaceholder({nPlaceholder}) : nullptr;
        QdrObject* pObj =
            pShape ? plainObject(rDoc, *pShape, pColors ? *pColors : *pOwn, rPictures) : nullptr;
        if (!pObj)
            return true;
        rPage.NbcInsertObject(pObj, 0);
        return false;
    };
    HeaderFooterSettings aSettings = rPage.getHeaderFooterSettings();
    aSettings.dateTimeVisible = shows(ppt::HF_DATE, ppt::PH_MasterDate);
    aSettings.dateTimeFixed = !(r.nFlags & ppt::HF_TODAY_DATE);
    aSettings.dateTimeText = text(r.aUserDate);
    // An id the format does not define leaves the page's format.
    aSettings.dateTimeFormat =
        ppt::DateTimeFormatOfId(r.nFormat & 0xFF).value_or(aSettings.dateTimeFormat);
    aSettings.headerVisible = shows(ppt::HF_HEADER, ppt::PH_MasterHeader);
    aSettings.headerText = text(r.aHeader);
    aSettings.footerVisible = shows(ppt::HF_FOOTER, ppt::PH_MasterFooter);
    aSettings.footerText = text(r.aFooter);
    aSettings.pageNumberVisible = shows(ppt::HF_SLIDE_NUMBER, ppt::PH_MasterSlideNumber);
    rPage.setHeaderFooterSettings(aSettings);
}

// The notes page's text from the file's notes body.
void fillNotes(QdPage& rNotesPage, const ppt::Page& rNotes)
{
    for (const ppt::Shape& r : rNotes.aShapes)
    {
        if (r.nPlaceholder != ppt::PH_NotesBody &&
            (r.nPlaceholder != ppt::PH_None || r.aText.nType != ppt::TT_Notes || !r.bHasText))
            continue;
        if (!rNotesPage.GetPresObj(PRESOBJ_NOTES))
            rNotesPage.SetAutoLayout(AUTOLAYOUT_NOTES, true, true);
        if (QdrObject* pObj = rNotesPage.GetPresObj(PRESOBJ_NOTES))
            if (r.bHasText && !r.aText.PlainText().empty())
            {
                pObj->NbcSetOutlinerParaObject(makeText(r.aText, OUTLINERMODE_TEXTOBJECT));
                pObj->SetEmptyPresObj(false);
            }
        return;
    }
}
} // namespace

// The first file master is the document's first master; each further one gets a standard
// master and a notes master of its own layout, named by its number.
void QdPPTFilter::MakeMasters(const ppt::Document& rSource)
{
    QdDrawDocument& rDoc = *mpDoc;
    maMasters.clear();
    QdPage* pFirst = rDoc.GetMasterQdPage(0, PK_STANDARD);
    QdPage* pFirstNotes = rDoc.GetMasterQdPage(0, PK_NOTES);
    QdStyleSheetPool* pPool = rDoc.GetQdStyleSheetPool();
    if (!pFirst || !pFirstNotes || !pPool)
        return;
    maMasters.emplace_back(pFirst, pFirstNotes);
    const auto newMaster = [&rDoc](const QdPage& rLike)
    {
        auto* pPage = static_cast<QdPage*>(rDoc.AllocPage(true));
        pPage->SetPageKind(rLike.GetPageKind());
        pPage->SetSize(rLike.GetSize());
        pPage->SetBorder(rLike.GetLftBorder(), rLike.GetUppBorder(), rLike.GetRgtBorder(),
                         rLike.GetLwrBorder());
        rDoc.InsertMasterPage(pPage);
        return pPage;
    };
    for (std::size_t n = 1; n < rSource.aMasters.size(); ++n)
    {
        const rtl::OUString aName =
            QdResId(STR_PPT_MASTER_NAME).toString() + rtl::OUString::number(sal_Int64(n));
        const rtl::OUString aLayout = aName + u"~LT~" + QdResId(STR_LAYOUT_OUTLINE).toString();
        pPool->CreateLayoutSheets(aLayout, true);
        QdPage* pMaster = newMaster(*pFirst);
        QdPage* pNotes = newMaster(*pFirstNotes);
        for (QdPage* p : {pMaster, pNotes})
        {
            p->SetName(aName);
            p->SetLayoutName(aLayout);
        }
        maMasters.emplace_back(pMaster, pNotes);
    }
    if (maMasters.size() > 1)
        rDoc.RepairMasterPageOrder();
}

namespace
{
// The shapes' styles: the standard graphic style and those derived from it, which the file's
// first master gives its text in shapes.
void ensureGraphicStyles(QdDrawDocument& rDoc)
{
    if (QfxStyleSheetBasePool* pPool = rDoc.GetStyleSheetPool();
        pPool && !pPool->Find(QdResId(STR_STANDARD_STYLESHEET_NAME).toString(),
                              QFX_STYLE_FAMILY_PARA, 0xFFFF))
        rDoc.CreateDefaultGraphicStyles();
}
} // namespace

// The document's pages from the file's: the slide size, a slide per file slide on the master of
// its master, the masters' and notes master's objects first, then each slide's shapes, own
// background, clicks, effects, show settings, headers and footers and its notes page.
void QdPPTFilter::FillDocument(const ppt::Document& rSource)
{
    QdDrawDocument& rDoc = *mpDoc;
    rDoc.CreateFirstPages();
    ensureGraphicStyles(rDoc);
    const Size aSlideSize(ppt::MasterToMM100(rSource.nSlideWidth),
                          ppt::MasterToMM100(rSource.nSlideHeight));
    Size aNotesSize(ppt::MasterToMM100(rSource.nNotesWidth),
                    ppt::MasterToMM100(rSource.nNotesHeight));
    if (aNotesSize.Width() <= 0 || aNotesSize.Height() <= 0)
        aNotesSize = Size(aSlideSize.Height(), aSlideSize.Width());
    for (PageKind eKind : {PK_STANDARD, PK_NOTES})
    {
        const Size& rSize = eKind == PK_STANDARD ? aSlideSize : aNotesSize;
        if (QdPage* p = rDoc.GetQdPage(0, eKind))
            p->SetSize(rSize);
        if (QdPage* p = rDoc.GetMasterQdPage(0, eKind))
            p->SetSize(rSize);
    }
    for (std::size_t i = 1; i < rSource.aSlides.size(); ++i)
        rDoc.InsertNewSlide(sal_uInt16(i - 1));
    MakeMasters(rSource);
    // The layouts' sheets are made when a load completes; the objects made now need them.
    if (QdStyleSheetPool* pPool = rDoc.GetQdStyleSheetPool())
        for (const auto& [pMaster, pNotes] : maMasters)
            pPool->CreateLayoutSheets(QdLayoutMasterName(pMaster->GetLayoutName()));
    // The masters' objects first: empty placeholders of the slides are measured by them.
    for (std::size_t n = 0; n < maMasters.size() && n < rSource.aMasters.size(); ++n)
    {
        importMasterShapes(rDoc, rSource.aMasters[n], *maMasters[n].first, *mpPictures);
        TracePage(u"master", n);
        StepProgress();
    }
    if (rSource.oNotesMaster)
        for (const auto& [pMaster, pNotes] : maMasters)
            if (pNotes)
                importNotesMasterShapes(*rSource.oNotesMaster, *pNotes, *mpPictures);
    // A presentation without slides still shows one, a title slide.
    if (rSource.aSlides.empty())
        if (QdPage* pPage = rDoc.GetQdPage(0, PK_STANDARD))
            pPage->SetAutoLayout(AUTOLAYOUT_TITLE, true, true);

    for (std::size_t i = 0; i < rSource.aSlides.size(); ++i)
    {
        const ppt::Page& rSlide = rSource.aSlides[i];
        QdPage* pPage = rDoc.GetQdPage(sal_uInt16(i), PK_STANDARD);
        if (!pPage)
            break;
        // The slide and its notes page follow the document master of the slide's master.
        for (std::size_t n = 0; n < rSource.aMasters.size() && n < maMasters.size(); ++n)
            if (rSource.aMasters[n].nSlideId == rSlide.nMasterId)
            {
                for (auto [pSheet, pMasterPage] :
                     {std::pair(pPage, maMasters[n].first),
                      std::pair(rDoc.GetQdPage(sal_uInt16(i), PK_NOTES), maMasters[n].second)})
                    if (pSheet && pMasterPage)
                    {
                        pSheet->TRG_SetMasterPage(*pMasterPage);
                        pSheet->SetLayoutName(pMasterPage->GetLayoutName());
                    }
                break;
            }
        // A slide without a colour scheme of its own takes its master's.
        const ppt::Page* pMaster = rSource.FindMaster(rSlide.nMasterId);
        const ppt::Page& rColors = rSlide.aColorScheme.empty() && pMaster ? *pMaster : rSlide;
        const auto aPlaced = fillSlide(rDoc, *pPage, rSlide, rColors, *mpPictures);
        if (!rSlide.bFollowMasterBackground)
            applyBackground(rSlide, mpPictures->Get(rSlide.oBackgroundBlip.value_or(0)), *pPage);
        for (const auto& [pObj, pShape] : aPlaced)
            if (pShape->oClick)
                ApplyInteraction(*pObj, *pShape->oClick);
        if (!rSlide.bFollowMasterObjects)
        {
            // The master's objects do not show on the slide; its background does.
            const QdrLayerID nObjects =
                rDoc.GetLayerAdmin().GetLayerID(QdResId(STR_LAYER_BCKGRNDOBJ).toString(), false);
            SetOfByte aVisible = pPage->TRG_GetMasterPageVisibleLayers();
            if (nObjects != QDRLAYER_NOTFOUND)
                aVisible.Clear(nObjects);
            pPage->TRG_SetMasterPageVisibleLayers(aVisible);
        }
        // A slide without show settings of its own takes its master's.
        importEffects(*pPage, rSlide, pMaster, aPlaced, *mpPictures);
        if (rSlide.oShowInfo)
            ApplyShowInfo(*pPage, *rSlide.oShowInfo);
        else if (pMaster && pMaster->oShowInfo)
            ApplyShowInfo(*pPage, *pMaster->oShowInfo);
        constexpr sal_Int32 LAYOUT_TITLE_SLIDE = 0;
        if (const auto& o =
                rSlide.oHeadersFooters ? rSlide.oHeadersFooters : rSource.oSlideHeadersFooters)
            applyHeadersFooters(rDoc, *pPage, *o,
                                rSource.bOmitTitlePlace && rSlide.nLayoutGeom == LAYOUT_TITLE_SLIDE,
                                &rSlide, &rColors, *mpPictures);
        TracePage(u"slide", i);
        const ppt::Page* pNotes = rSource.FindNotes(rSlide.nSlideId);
        QdPage* pNotesPage = rDoc.GetQdPage(sal_uInt16(i), PK_NOTES);
        if (pNotes && pNotesPage)
        {
            fillNotes(*pNotesPage, *pNotes);
            TracePage(u"notes", i);
            StepProgress();
        }
        if (const auto& o = pNotes && pNotes->oHeadersFooters ? pNotes->oHeadersFooters
                                                              : rSource.oNotesHeadersFooters;
            o && pNotesPage)
            applyHeadersFooters(rDoc, *pNotesPage, *o, false, pNotes, nullptr, *mpPictures);
        StepProgress();
    }
}

void QdPPTFilter::StepProgress()
{
    if (mxStatusIndicator.is())
        mxStatusIndicator->setValue(++mnProgress);
}

} // namespace qd
