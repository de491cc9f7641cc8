// The presentation model as the XML services see it, and back.
//
// Export walks masters, slides with their notes pages, the style sheet pool and the custom
// shows and gives every set of hard attributes an automatic style. Import fills a new document
// in one pass after every stream was read, so a failed read leaves the document as it was made.

#include "odfmodel.hxx"
#include "odf3d.hxx"
#include "odfdrawn.hxx"
#include "odfevents.hxx"
#include "odfitems.hxx"
#include "odfnamed.hxx"
#include "odfobjects.hxx"
#include "odfpictures.hxx"
#include <filter/textportions.hxx>

#include <animations/customanimationeffect.hxx>
#include <docmodel/anminfo.hxx>
#include <docmodel/cusshow.hxx>
#include <docmodel/drawdoc.hxx>
#include <docmodel/presobj.hxx>
#include <viewshell/optpoolitems.hxx>
#include <modulebase/qdresid.hxx>
#include <docshell/drawdocshell.hxx>
#include <docmodel/qdpage.hxx>
#include <docmodel/stlpool.hxx>
#include <docmodel/stlsheet.hxx>

#include <appframe/printer.hxx>
#include <itemstore/itemset.hxx>
#include <itemstore/numformat.hxx>
#include <guikit/graphic.hxx>
#include <guikit/outdev.hxx>
#include <guikit/winrender.hxx>
#include <shapekit/editeng.hxx>
#include <shapekit/flditem.hxx>
#include <shapekit/itemids.hxx>
#include <shapekit/measureunit.hxx>
#include <shapekit/numitem.hxx>
#include <shapekit/svditems.hxx>
#include <shapekit/svdoedge.hxx>
#include <shapekit/svdomeasure.hxx>
#include <shapekit/svdomedia.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/svdgrafattr.hxx>
#include <shapekit/svdograf.hxx>
#include <shapekit/svdogrp.hxx>
#include <shapekit/svdoole2.hxx>
#include <shapekit/svdopage.hxx>
#include <shapekit/svdotable.hxx>
#include <shapekit/svdotext.hxx>
#include <shapekit/unoshape.hxx>
#include <shapekit/xitems.hxx>

#include <odfio/animimport.hxx>
#include <odfio/services.hxx>
#include <odfio/transitionnames.hxx>

#include <com/tav/quor/animations/ParagraphTarget.hxx>
#include <com/tav/quor/animations/TransitionSubType.hxx>
#include <com/tav/quor/animations/TransitionType.hxx>
#include <com/tav/quor/presentation/ClickAction.hxx>
#include <rtl/ustrbuf.hxx>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <tuple>

namespace qd::odf
{
namespace
{
// The print options a document keeps with its settings, by the names of its settings
// properties.
struct PrintFlag
{
    // Export writes this text as the property's name and importPrintSetting compares it exactly,
    // so one row ties both directions together: a row added to the table is saved and read back
    // without further code.
    const char* pName;
    // One loop in exportSettings reads an option as (pPrint->*pGet)(), and one in
    // importPrintSetting stores it through pSet. Getter and setter of a row have to belong to the
    // same option, or a saved flag would come back as another one.
    bool (QdOptionsPrint::*pGet)() const;
    void (QdOptionsPrint::*pSet)(bool);
};
// Rows are looked up by name, so their order matters just for the order of the written properties.
// The two options that hold a number, PrintHandoutPages and PrintQuality, have no row here: they
// are handled beside the loops, with ranges of their own on import.
constexpr PrintFlag PRINT_FLAGS[] = {
    {"IsPrintDrawing", &QdOptionsPrint::IsDraw, &QdOptionsPrint::SetDraw},
    {"IsPrintNotes", &QdOptionsPrint::IsNotes, &QdOptionsPrint::SetNotes},
    {"IsPrintHandout", &QdOptionsPrint::IsHandout, &QdOptionsPrint::SetHandout},
    {"IsPrintOutline", &QdOptionsPrint::IsOutline, &QdOptionsPrint::SetOutline},
    {"IsPrintPageName", &QdOptionsPrint::IsPagename, &QdOptionsPrint::SetPagename},
    {"IsPrintDate", &QdOptionsPrint::IsDate, &QdOptionsPrint::SetDate},
    {"IsPrintTime", &QdOptionsPrint::IsTime, &QdOptionsPrint::SetTime},
    {"IsPrintHiddenPages", &QdOptionsPrint::IsHiddenPages, &QdOptionsPrint::SetHiddenPages},
    {"IsPrintFitPage", &QdOptionsPrint::IsPagesize, &QdOptionsPrint::SetPagesize},
    {"IsPrintTilePage", &QdOptionsPrint::IsPagetile, &QdOptionsPrint::SetPagetile},
    {"IsPrintBooklet", &QdOptionsPrint::IsBooklet, &QdOptionsPrint::SetBooklet},
    {"IsPrintBookletFront", &QdOptionsPrint::IsFrontPage, &QdOptionsPrint::SetFrontPage},
    {"IsPrintBookletBack", &QdOptionsPrint::IsBackPage, &QdOptionsPrint::SetBackPage},
    {"IsPrintHandoutHorizontal", &QdOptionsPrint::IsHandoutHorizontal,
     &QdOptionsPrint::SetHandoutHorizontal},
};

// The print options of the document's printer (made on import, not on export); null when
// the document has no shell or printer.
QdOptionsPrint* printOptionsOf(const QdDrawDocument& rDoc, bool bCreate)
{
    // Four things have to hold in turn: a shell, its printer, an options item set on the printer's
    // own set (the false keeps parent sets out of the search) and the expected item type.
    // Whichever fails gives null, which exportSettings and importPrintSetting take as nothing to
    // write or to set.
    qd::DrawDocShell* pShell = rDoc.GetDocSh();
    QfxPrinter* pPrinter = pShell ? pShell->GetPrinter(bCreate) : nullptr;
    const QfxPoolItem* pItem = nullptr;
    if (!pPrinter ||
        pPrinter->GetOptions().GetItemState(ATTR_OPTIONS_PRINT, false, &pItem) != QFX_ITEM_SET)
        return nullptr;
    // The result points into the item that the printer holds. A setter called through it therefore
    // acts on the printer directly, without the item being put back, and the callers use the
    // pointer at once instead of keeping it.
    auto* pOptions = dynamic_cast<const QdOptionsPrintItem*>(pItem);
    // The printer's own options are changed in place, as the print manager reads them.
    return pOptions ? &const_cast<QdOptionsPrintItem*>(pOptions)->GetOptionsPrint() : nullptr;
}
} // namespace

namespace
{

// Stands between a layout's name and the role of one of its sheets, as in "Default~LT~Outline 1".
// layoutPrefix keeps what comes before it; Importer::Run keeps the part from it on, to build the
// layout names of imported masters.
constexpr char SEPARATOR[] = "~LT~";
// How far a shape's style is followed to the styles it derives from (a file's loop ends here).
constexpr int MAX_STYLE_DEPTH = 16;

namespace animations = com::tav::quor::animations;
namespace drawing = com::tav::quor::drawing;
namespace orv = com::tav::quor::orv;
namespace presentation = com::tav::quor::presentation;

// The events an image map area can bind a script to, by the module's event ids.
constexpr std::pair<sal_uInt16, const char*> IMAGE_MAP_EVENTS[] = {
    {5100, "dom:mouseover"},
    {5102, "dom:mouseout"},
};

// The crop as fo:clip gives it: top, right, bottom, left.
constexpr sal_uInt16 CLIP_SIDES[] = {QDRATTR_GRAFCROP_TOP, QDRATTR_GRAFCROP_RIGHT,
                                     QDRATTR_GRAFCROP_BOTTOM, QDRATTR_GRAFCROP_LEFT};

/** A slide's name as the show's settings keep it (the settings dialog lists the same). */
rtl::OUString showPageName(QdPage& rSlide)
{
    // Export compares this text with the stored start page and import stores it there, so both
    // have to take the name from here; if one side used another form of the name, the start slide
    // would no longer be found.
    return rSlide.GetName();
}

/** The picture's own size in 1/100 mm, as the package keeps it (its pixels); empty without
    one. fo:clip counts in it, the crop items in the frame's scale. */
Size ownPictureSize(const QdrGrafObj& rGraf)
{
    // An empty size is a valid answer: clipOf and applyClip test width and height for being above
    // 0 before they divide and otherwise work with a factor of 1.
    if (rGraf.GetGraphic().GetType() == GRAPHIC_NONE)
        return Size();
    // The bitmap's pixels are converted at the output device's own resolution. Export and import
    // have to measure the same way, since the clip is scaled by this size when written and scaled
    // back by it when read.
    return OutputDevice::LogicToLogic(rGraf.GetGraphic().GetBitmap().GetSizePixel(),
                                      MapMode(MAP_PIXEL), MapMode(MAP_100TH_MM));
}

/** fo:clip of the picture's crop; empty when it is not cropped. */
std::string clipOf(const QdrGrafObj& rGraf)
{
    // The values stand in the order of CLIP_SIDES: 0 top, 1 right, 2 bottom, 3 left. Odd indexes
    // are thus horizontal and even ones vertical, which the later choice between fX and fY by i %
    // 2 rests on.
    sal_Int32 aCrop[4];
    for (int i = 0; i < 4; ++i)
        aCrop[i] = static_cast<const QfxInt32Item&>(rGraf.GetMergedItem(CLIP_SIDES[i])).GetValue();
    // An uncropped picture gives an empty string, for which exportShapeStyle sets no fo:clip; a
    // clip of four zeros would otherwise give the shape's automatic style a property that says
    // nothing.
    if (std::all_of(std::begin(aCrop), std::end(aCrop), [](sal_Int32 n) { return n == 0; }))
        return std::string();
    const Size aOwn = ownPictureSize(rGraf);
    const Size aFrame = rGraf.GetLogicRect().GetSize();
    // The frame shows what the crop left over, so adding the crop gives the width the whole
    // picture would have at the frame's scale. Example: a frame 500 wide with 250 cropped left and
    // right stands for 1000; a picture 2000 wide of its own gives fX = 2, and each crop of 250 is
    // written as 500.
    const double fWholeW = double(aFrame.Width()) + aCrop[1] + aCrop[3];
    const double fWholeH = double(aFrame.Height()) + aCrop[0] + aCrop[2];
    // Without a size of its own the picture counts in the frame's scale.
    const double fX = aOwn.Width() > 0 && fWholeW > 0 ? aOwn.Width() / fWholeW : 1.0;
    // Width and height have factors of their own, since a frame may stretch its picture in one
    // direction more than in the other.
    const double fY = aOwn.Height() > 0 && fWholeH > 0 ? aOwn.Height() / fWholeH : 1.0;
    std::string aClip = "rect(";
    for (int i = 0; i < 4; ++i)
        aClip += (i ? ", " : "") +
                 odfio::FormatLength(sal_Int32(std::lround(aCrop[i] * (i % 2 ? fX : fY))));
    return aClip + ")";
}

/** Crops the picture as fo:clip says; a clip that does not read, or leaves nothing of the
    picture, is ignored. */
void applyClip(const std::string& rClip, QdrGrafObj& rGraf)
{
    // The comparison already fails for an empty or shorter text, so back() is reached just with a
    // string that starts with "rect(" and has a last character.
    const std::string_view aHead = "rect(";
    if (rClip.compare(0, aHead.size(), aHead) != 0 || rClip.back() != ')')
        return;
    std::string aBody = rClip.substr(aHead.size(), rClip.size() - aHead.size() - 1);
    // With the commas turned into blanks, "rect(1cm, 2cm, 1cm, 2cm)" and the form separated by
    // blanks alone are split by the same loop.
    std::replace(aBody.begin(), aBody.end(), ',', ' ');
    std::vector<std::string> aParts;
    for (size_t nPos = 0; nPos < aBody.size();)
    {
        const size_t nStart = aBody.find_first_not_of(' ', nPos);
        if (nStart == std::string::npos)
            break;
        // After the last word find gives npos; min turns that into the body's length, so the word
        // is cut correctly and nPos ends the loop.
        const size_t nEnd = std::min(aBody.find(' ', nStart), aBody.size());
        aParts.push_back(aBody.substr(nStart, nEnd - nStart));
        nPos = nEnd;
    }
    if (aParts.size() != 4)
        return;
    // All four parts have to read before the picture is touched: an unreadable one returns here
    // with the crop unchanged, never with half of it applied. "auto" means the picture's own edge
    // and counts as 0.
    sal_Int32 aClip[4];
    for (int i = 0; i < 4; ++i)
        if (aParts[i] == "auto")
            aClip[i] = 0;
        else if (!odfio::ParseLength(aParts[i], aClip[i]))
            return;
    const Size aOwn = ownPictureSize(rGraf);
    const Size aFrame = rGraf.GetLogicRect().GetSize();
    // The frame shows the picture's own size less the clip, at the frame's scale.
    const double fShownW = double(aOwn.Width()) - aClip[1] - aClip[3];
    // This turns clipOf's calculation round. With an own width of 2000 and clips of 500 left and
    // right, 1000 remain visible; in a frame 500 wide the factor is 500 / 1000 = 0.5, and each
    // clip of 500 becomes a crop of 250.
    const double fShownH = double(aOwn.Height()) - aClip[0] - aClip[2];
    // A clip as wide or high as the picture would make the divisor below 0 or negative, so it is
    // dropped here. A picture with no size of its own passes, as its factor is 1 and nothing is
    // divided.
    if ((aOwn.Width() > 0 && fShownW <= 0) || (aOwn.Height() > 0 && fShownH <= 0))
        return;
    const double fX = aOwn.Width() > 0 ? aFrame.Width() / fShownW : 1.0;
    const double fY = aOwn.Height() > 0 ? aFrame.Height() / fShownH : 1.0;
    for (int i = 0; i < 4; ++i)
        rGraf.SetMergedItem(
            QfxInt32Item(CLIP_SIDES[i], sal_Int32(std::lround(aClip[i] * (i % 2 ? fX : fY)))));
}

// Turns each area of the map into one record, in the map's order, with its geometry by kind and
// then link, name, active flag and scripts, which the kinds share. importImageMap does the
// reverse; a kind added to one has to be added to the other.
std::vector<odfio::ImageMapArea> exportImageMap(const ImageMap& rMap)
{
    std::vector<odfio::ImageMapArea> aAreas;
    for (sal_uInt16 i = 0; i < rMap.GetIMapObjectCount(); ++i)
    {
        const IMapObject& rObj = *rMap.GetIMapObject(i);
        odfio::ImageMapArea& r = aAreas.emplace_back();
        // Circle and polygon set eKind. Everything else is read as a rectangle and leaves eKind at
        // the record's default, so the static_casts hold as long as the map has no further kind of
        // object.
        switch (rObj.GetType())
        {
        case IMAP_OBJ_CIRCLE:
        {
            const auto& rCircle = static_cast<const IMapCircleObject&>(rObj);
            r.eKind = odfio::ImageMapArea::Kind::Circle;
            r.nCenterX = std::int32_t(rCircle.GetCenter().X());
            r.nCenterY = std::int32_t(rCircle.GetCenter().Y());
            r.nRadius = std::int32_t(rCircle.GetRadius());
            break;
        }
        case IMAP_OBJ_POLYGON:
        {
            const Polygon& rPoly = static_cast<const IMapPolygonObject&>(rObj).GetPolygon();
            r.eKind = odfio::ImageMapArea::Kind::Polygon;
            // Points are written as absolute positions. The false is the record's third member and
            // the same for each of them, since an area's outline is passed on as plain corners.
            for (sal_uInt16 n = 0; n < rPoly.GetSize(); ++n)
                r.aPoints.push_back(
                    {std::int32_t(rPoly[n].X()), std::int32_t(rPoly[n].Y()), false});
            break;
        }
        default:
        {
            const Rectangle& rRect = static_cast<const IMapRectangleObject&>(rObj).GetRectangle();
            r.nX = std::int32_t(rRect.Left());
            r.nY = std::int32_t(rRect.Top());
            r.nWidth = std::int32_t(rRect.GetWidth());
            r.nHeight = std::int32_t(rRect.GetHeight());
            break;
        }
        }
        r.aHref = utf8(rObj.GetURL());
        r.aName = utf8(rObj.GetName());
        r.bActive = rObj.IsActive();
        // Scripts bound to events outside the table are not written, because the file has no name
        // for them here. The two events are looked up one by one, so they come out in the table's
        // order, not in the map's.
        for (const auto& [nEvent, pName] : IMAGE_MAP_EVENTS)
            if (auto it = rObj.GetMacros().find(nEvent); it != rObj.GetMacros().end())
                r.aEvents.emplace_back(pName, utf8(it->second));
    }
    return aAreas;
}

// Builds one map object per record and inserts it in the given order. Link, name and active flag
// go through the constructors; scripts follow as macros once the object exists, so the three kinds
// share that loop.
ImageMap importImageMap(const std::vector<odfio::ImageMapArea>& rAreas)
{
    ImageMap aMap;
    for (const odfio::ImageMapArea& r : rAreas)
    {
        std::unique_ptr<IMapObject> pObj;
        switch (r.eKind)
        {
        case odfio::ImageMapArea::Kind::Circle:
            // A negative radius is raised to 0 before the cast to an unsigned type, where -1 would
            // otherwise become a huge circle that covers the whole picture.
            pObj = std::make_unique<IMapCircleObject>(
                Point(r.nCenterX, r.nCenterY), sal_uInt32(std::max<std::int32_t>(r.nRadius, 0)),
                ustr(r.aHref), ustr(r.aName), r.bActive);
            break;
        case odfio::ImageMapArea::Kind::Polygon:
        {
            // The polygon counts its points in 16 bits, so a longer list is cut at 65535 instead
            // of wrapping to a small number. The loop runs to the polygon's size, which is never
            // above the list's.
            Polygon aPoly(sal_uInt16(std::min<std::size_t>(r.aPoints.size(), 0xFFFF)));
            for (sal_uInt16 n = 0; n < aPoly.GetSize(); ++n)
                aPoly[n] = Point(r.aPoints[n].nX, r.aPoints[n].nY);
            pObj =
                std::make_unique<IMapPolygonObject>(aPoly, ustr(r.aHref), ustr(r.aName), r.bActive);
            break;
        }
        case odfio::ImageMapArea::Kind::Rectangle:
            pObj = std::make_unique<IMapRectangleObject>(
                Rectangle(Point(r.nX, r.nY), Size(r.nWidth, r.nHeight)), ustr(r.aHref),
                ustr(r.aName), r.bActive);
            break;
        }
        // An event name that the table does not hold is passed over and the area is kept without
        // that script. Comparing the std::string with the table's pointer compares text, not
        // addresses.
        for (const auto& [aEvent, aScript] : r.aEvents)
            for (const auto& [nEvent, pName] : IMAGE_MAP_EVENTS)
                if (aEvent == pName)
                    pObj->SetMacro(nEvent, ustr(aScript));
        aMap.InsertIMapObject(*pObj);
    }
    return aMap;
}

// The transition filter of a slide, as the smil: properties of its drawing-page style.
void saveTransition(const QdPage& rPage, odfio::PropertyList& rProps)
{
    // TransitionTypeName doubles as the test for having a transition at all; saveTransitionSpeed
    // and loadTransitionFilter use it the same way. With null the list stays as it was, and
    // transitionElement takes a list left empty as no filter to write.
    const char* pType = odfio::TransitionTypeName(rPage.getTransitionType());
    if (!pType)
        return; // no transition, or one no file can name
    rProps.Set("smil:type", pType);
    if (const char* pSubtype = odfio::TransitionSubtypeName(rPage.getTransitionSubtype()))
        rProps.Set("smil:subtype", pSubtype);
    rProps.Set("smil:direction", rPage.getTransitionDirection() ? "forward" : "reverse");
    // The colour is written for a fade alone. The mask drops bits above the 24 of the colour,
    // which also keeps the text at "#" and six digits: with the closing zero that is exactly the 8
    // characters of aBuf. 0x00FF80 gives "#00ff80".
    if (rPage.getTransitionType() == animations::TransitionType::FADE)
    {
        char aBuf[8];
        std::snprintf(aBuf, sizeof aBuf, "#%06x",
                      unsigned(rPage.getTransitionFadeColor()) & 0xFFFFFFu);
        rProps.Set("smil:fadeColor", aBuf);
    }
}

// Used for three sources: the drawing-page style, a transition filter's attributes and the
// properties built for an older style name. An unknown or missing type returns before anything is
// set, so a later source can still supply the transition.
void loadTransition(const odfio::PropertyList& rProps, QdPage& rPage)
{
    sal_Int16 nType = 0;
    if (!odfio::TransitionTypeValue(rProps.Get("smil:type"), nType))
        return; // a type this model does not know leaves the slide without transition
    // A subtype that is missing or not known leaves the default one, so the type is kept even
    // where its variant cannot be told.
    sal_Int16 nSubtype = animations::TransitionSubType::DEFAULT;
    odfio::TransitionSubtypeValue(rProps.Get("smil:subtype"), nSubtype);
    rPage.setTransitionType(nType);
    rPage.setTransitionSubtype(nSubtype);
    // Forward is the fallback: a missing direction or an unexpected word counts as forward, and
    // just the exact "reverse" turns the transition round.
    rPage.setTransitionDirection(rProps.Get("smil:direction") != "reverse");
    // The length, the "#" and the six hex digits are checked first, since std::stoul throws on
    // text without a number. "#00ff80" gives 0x00FF80, that is 65408; other text leaves the page's
    // fade colour alone.
    const std::string aColor = rProps.Get("smil:fadeColor");
    if (aColor.size() == 7 && aColor[0] == '#' &&
        std::all_of(aColor.begin() + 1, aColor.end(),
                    [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }))
        rPage.setTransitionFadeColor(sal_Int32(std::stoul(aColor.substr(1), nullptr, 16)));
}

// The older presentation:transition-style names, as the SMIL transitions that draw them.
struct LegacyTransition
{
    // The style name as it stands in the file, compared exactly; the table is searched from its
    // start and the first equal row is taken.
    const char* pStyle;
    const char* pType;
    // Null where the transition has no variant, as for "dissolve" and "random". No subtype is then
    // set and loadTransition falls back on the default one.
    const char* pSubtype;
    // True where the effect is another one played backwards. "fade-from-right" is the wipe
    // "leftToRight" in reverse, so it needs no subtype of its own.
    bool bReverse;
};
// The rows are given as file names, not as model values, so that loadLegacyTransition can pass
// them through loadTransition and no second way of setting a transition is needed. A type or
// subtype misspelled here would go unnoticed and give no transition or the default variant.
constexpr LegacyTransition LEGACY_TRANSITIONS[] = {
    {"fade-from-left", "barWipe", "leftToRight", false},
    {"fade-from-top", "barWipe", "topToBottom", false},
    {"fade-from-right", "barWipe", "leftToRight", true},
    {"fade-from-bottom", "barWipe", "topToBottom", true},
    {"fade-from-upperleft", "diagonalWipe", "topLeft", false},
    {"fade-from-upperright", "diagonalWipe", "topRight", false},
    {"fade-from-lowerleft", "diagonalWipe", "bottomLeft", false},
    {"fade-from-lowerright", "diagonalWipe", "bottomRight", false},
    {"fade-from-center", "irisWipe", "rectangle", false},
    {"fade-to-center", "irisWipe", "rectangle", true},
    {"move-from-left", "slideWipe", "fromLeft", false},
    {"move-from-top", "slideWipe", "fromTop", false},
    {"move-from-right", "slideWipe", "fromRight", false},
    {"move-from-bottom", "slideWipe", "fromBottom", false},
    {"uncover-to-left", "slideWipe", "fromRight", true},
    {"uncover-to-top", "slideWipe", "fromBottom", true},
    {"uncover-to-right", "slideWipe", "fromLeft", true},
    {"uncover-to-bottom", "slideWipe", "fromTop", true},
    {"vertical-stripes", "blindsWipe", "vertical", false},
    {"horizontal-stripes", "blindsWipe", "horizontal", false},
    {"clockwise", "clockWipe", "clockwiseTwelve", false},
    {"counterclockwise", "clockWipe", "clockwiseTwelve", true},
    {"open-vertical", "barnDoorWipe", "vertical", false},
    {"open-horizontal", "barnDoorWipe", "horizontal", false},
    {"close-vertical", "barnDoorWipe", "vertical", true},
    {"close-horizontal", "barnDoorWipe", "horizontal", true},
    {"vertical-lines", "randomBarWipe", "vertical", false},
    {"horizontal-lines", "randomBarWipe", "horizontal", false},
    {"vertical-checkerboard", "checkerBoardWipe", "down", false},
    {"horizontal-checkerboard", "checkerBoardWipe", "across", false},
    {"dissolve", "dissolve", nullptr, false},
    {"random", "random", nullptr, false},
};

// A file of the older kind names its transition by style alone; the smil: attributes win.
void loadLegacyTransition(const odfio::PropertyList& rProps, QdPage& rPage)
{
    // The mere presence of smil:type decides, even when its value is one the model does not know.
    // An older name beside it is then not used to fill the gap.
    if (rProps.Find("smil:type"))
        return;
    const std::string aStyle = rProps.Get("presentation:transition-style");
    for (const LegacyTransition& r : LEGACY_TRANSITIONS)
        if (aStyle == r.pStyle)
        {
            // Writing the row as smil: properties and reading them back keeps the defaults and
            // checks in one place. "fade-to-center" becomes type irisWipe, subtype rectangle,
            // direction reverse.
            odfio::PropertyList aSmil;
            aSmil.Set("smil:type", r.pType);
            if (r.pSubtype)
                aSmil.Set("smil:subtype", r.pSubtype);
            aSmil.Set("smil:direction", r.bReverse ? "reverse" : "forward");
            loadTransition(aSmil, rPage);
            return;
        }
}

// The transition speeds of the drawing-page style and the durations they stand for, in seconds.
struct TransitionSpeed
{
    // The word as the file writes it; a speed read from a file has to match it exactly.
    const char* pName;
    double fSeconds;
};
// Used in both directions. The values are small whole numbers, which a double holds exactly, so
// saveTransitionSpeed can compare with ==.
constexpr TransitionSpeed TRANSITION_SPEEDS[] = {{"slow", 3.0}, {"medium", 2.0}, {"fast", 1.0}};

// Written beside the duration when it is one of the speeds: readers that know no duration
// still play the slide's transition about as long.
void saveTransitionSpeed(const QdPage& rPage, odfio::PropertyList& rProps)
{
    if (!odfio::TransitionTypeName(rPage.getTransitionType()))
        return;
    // A duration between the speeds, such as 2.5, matches no row and gets no speed; its exact
    // length still goes into the filter's smil:dur, which transitionElement writes for the same
    // page.
    for (const TransitionSpeed& r : TRANSITION_SPEEDS)
        if (rPage.getTransitionDuration() == r.fSeconds)
            rProps.Set("presentation:transition-speed", r.pName);
}

// A first estimate of the duration, read with the page's style. loadTransitionFilter runs later,
// from importAnimations, and replaces it when the file gives a usable smil:dur. An unknown word
// leaves the page's duration as it is.
void loadTransitionSpeed(const odfio::PropertyList& rProps, QdPage& rPage)
{
    const std::string aSpeed = rProps.Get("presentation:transition-speed");
    for (const TransitionSpeed& r : TRANSITION_SPEEDS)
        if (aSpeed == r.pName)
            rPage.setTransitionDuration(r.fSeconds);
}

// A filter with a smil:targetElement belongs to the effect of some shape and has to stay in the
// tree of effects. One without a target acts on the slide as a whole, so it is taken out and kept
// in the page.
bool isSlideTransitionFilter(const odfio::XmlElement& e)
{
    return e.aNamespace == odfio::ns::ANIMATION && e.aLocalName == "transitionFilter" &&
           std::none_of(e.aAttributes.begin(), e.aAttributes.end(),
                        [](const odfio::SaxAttribute& a) {
                            return a.aNamespace == odfio::ns::SMIL &&
                                   a.aLocalName == "targetElement";
                        });
}

// Makes an element of the animation namespace with no attributes and no children. Callers add to
// it; transitionElement drops a par that got no child.
odfio::XmlElement animationElement(const char* pName)
{
    odfio::XmlElement e;
    e.aNamespace = odfio::ns::ANIMATION;
    e.aLocalName = pName;
    return e;
}

// The transition of a slide as an element of its timing root: a par holding the filter, whose
// smil:dur is the transition's duration, the slide's sound (repeated without end when it
// loops) and the command that stops the sound before. Empty names for a slide with none.
odfio::XmlElement transitionElement(const QdPage& rPage)
{
    odfio::XmlElement aPar = animationElement("par");
    // saveTransition is reused so that style and filter say the same about the transition; here
    // its properties are only carried over into attributes.
    odfio::PropertyList aProps;
    saveTransition(rPage, aProps);
    if (!aProps.empty())
    {
        odfio::XmlElement aFilter = animationElement("transitionFilter");
        constexpr std::string_view SMIL_PREFIX = "smil:";
        // Each name in the list starts with "smil:", since saveTransition sets no others, so
        // cutting five characters leaves the local name: "smil:subtype" becomes "subtype" in the
        // SMIL namespace. A property of another prefix added there would be cut wrongly here.
        for (const auto& [aName, aValue] : aProps.items())
            aFilter.aAttributes.push_back(
                {std::string(odfio::ns::SMIL), aName.substr(SMIL_PREFIX.size()), aValue});
        aFilter.aAttributes.push_back({std::string(odfio::ns::SMIL), "dur",
                                       odfio::FormatSeconds(rPage.getTransitionDuration())});
        aPar.aChildren.push_back(std::move(aFilter));
    }
    // The sound switch alone is not enough: without a file name there would be an audio element
    // with an empty link, which loadSlideSound refuses.
    if (rPage.IsSoundOn() && !rPage.GetSoundFile().isEmpty())
    {
        odfio::XmlElement aAudio = animationElement("audio");
        aAudio.aAttributes.push_back(
            {std::string(odfio::ns::XLINK), "href", utf8(rPage.GetSoundFile())});
        if (rPage.IsLoopSound())
            aAudio.aAttributes.push_back(
                {std::string(odfio::ns::SMIL), "repeatCount", "indefinite"});
        aPar.aChildren.push_back(std::move(aAudio));
    }
    if (rPage.IsStopSound())
    {
        odfio::XmlElement aStop = animationElement("command");
        aStop.aAttributes.push_back({std::string(odfio::ns::ANIMATION), "command", "stop-audio"});
        aPar.aChildren.push_back(std::move(aStop));
    }
    // A par without children would be an empty step in the timing tree. The default element
    // returned instead has an empty local name, which exportAnimations tests for.
    return aPar.aChildren.empty() ? odfio::XmlElement() : aPar;
}

// Gives a pointer to the value so that a missing attribute (null) and an empty one can be told
// apart. It points into the element and is valid while the element and its attribute list stay
// unchanged.
const std::string* findAttribute(const odfio::XmlElement& e, std::string_view aNamespace,
                                 std::string_view aLocalName)
{
    for (const odfio::SaxAttribute& a : e.aAttributes)
        if (a.aNamespace == aNamespace && a.aLocalName == aLocalName)
            return &a.aValue;
    return nullptr;
}

// The slide's sound or its stopping of the sound before, from an element of its transition's
// par; false (nothing changed) for any other element.
bool loadSlideSound(const odfio::XmlElement& e, QdPage& rPage)
{
    // The result tells takeTransitionFilter whether to remove the element. True therefore means
    // the page now holds what the element said; false leaves it in the tree, so that nothing is
    // lost from the file's animations.
    if (e.aNamespace != odfio::ns::ANIMATION)
        return false;
    if (e.aLocalName == "audio")
    {
        const std::string* pHref = findAttribute(e, odfio::ns::XLINK, "href");
        // An audio element without a link says nothing the page could keep, so it is left where it
        // stands.
        if (!pHref || pHref->empty())
            return false;
        rPage.SetSound(true);
        rPage.SetSoundFile(ustr(*pHref));
        const std::string* pRepeat = findAttribute(e, odfio::ns::SMIL, "repeatCount");
        // Set in both cases, so a sound without the repeat also clears a loop flag from before. A
        // numeric repeat count does not loop, as the page has just the two states.
        rPage.SetLoopSound(pRepeat && *pRepeat == "indefinite");
        return true;
    }
    const std::string* pCommand = findAttribute(e, odfio::ns::ANIMATION, "command");
    if (e.aLocalName != "command" || !pCommand || *pCommand != "stop-audio")
        return false;
    rPage.SetStopSound(true);
    return true;
}

// The filter's transition where the drawing-page style named none, and its duration; false
// (nothing changed) for a transition this model does not know.
bool loadTransitionFilter(const odfio::XmlElement& rFilter, QdPage& rPage)
{
    odfio::PropertyList aProps;
    // The namespace is put back as a prefix, so that loadTransition can read the attributes as if
    // they came from a style; "dur" becomes "smil:dur". Attributes of other namespaces are left
    // out.
    for (const odfio::SaxAttribute& a : rFilter.aAttributes)
        if (a.aNamespace == odfio::ns::SMIL)
            aProps.Set("smil:" + a.aLocalName, a.aValue);
    // The page's style has been read by now, and what it named has priority. The filter's type is
    // used just when the page still has no transition; the duration below is taken in both cases.
    if (!odfio::TransitionTypeName(rPage.getTransitionType()))
        loadTransition(aProps, rPage);
    // Asked again because loadTransition sets nothing for an unknown type. False keeps the filter
    // in the tree.
    if (!odfio::TransitionTypeName(rPage.getTransitionType()))
        return false;
    double f = 0.0;
    // A duration that is none, not positive or not finite keeps the one the speed gave.
    if (odfio::ParseSeconds(aProps.Get("smil:dur"), f) && std::isfinite(f) && f > 0.0)
        rPage.setTransitionDuration(f);
    return true;
}

// Takes the slide's own transition filter (one without a target, in the timing root or in a
// par directly inside it) and the sound beside it out of the page's animation element into the
// page; true when it did.
bool takeTransitionFilter(odfio::XmlElement& rRoot, QdPage& rPage)
{
    // The list is changed while it is walked, which works because the function returns right after
    // it erases from it; no iterator of this list is used after an erase.
    auto& rChildren = rRoot.aChildren;
    for (auto it = rChildren.begin(); it != rChildren.end(); ++it)
    {
        // A filter directly in the root ends the search either way: it is moved into the page, or
        // it is unknown and stays, with nothing taken from the tree.
        if (isSlideTransitionFilter(*it))
        {
            if (!loadTransitionFilter(*it, rPage))
                return false;
            rChildren.erase(it);
            return true;
        }
        if (it->aNamespace != odfio::ns::ANIMATION || it->aLocalName != "par")
            continue;
        // One par may hold filter, sound and stop command together, as transitionElement writes
        // them, so its children are walked to the end instead of stopping at the first hit. What
        // cannot be taken keeps its place and order.
        auto& rInner = it->aChildren;
        bool bTaken = false;
        for (auto itInner = rInner.begin(); itInner != rInner.end();)
        {
            const bool bFilter = isSlideTransitionFilter(*itInner);
            // A filter this model does not know stays in the tree.
            if ((bFilter && loadTransitionFilter(*itInner, rPage)) ||
                (!bFilter && loadSlideSound(*itInner, rPage)))
            {
                itInner = rInner.erase(itInner);
                bTaken = true;
            }
            else
                ++itInner;
        }
        // A par that gave nothing is an ordinary step of the effects; the search goes on with the
        // next one. The first par that gives something is the last one looked at, so the sounds of
        // later steps stay with their effects.
        if (!bTaken)
            continue;
        // A par emptied by the taking is removed too, so that importAnimations can tell from a
        // root without children that the slide has no effects.
        if (rInner.empty())
            rChildren.erase(it);
        return true;
    }
    return false;
}

// The fill properties that make a master's background.
constexpr const char* BACKGROUND_PROPERTIES[] = {"draw:fill",
                                                 "draw:fill-color",
                                                 "draw:fill-gradient-name",
                                                 "draw:fill-hatch-name",
                                                 "draw:fill-image-name",
                                                 "style:repeat"};

rtl::OUString layoutPrefix(const rtl::OUString& rLayoutName)
{
    // "Default~LT~Outline 1" gives "Default"; a name without the separator comes back whole.
    // presentationStyleName uses this to recognise a sheet that belongs to no layout.
    const sal_Int32 n = rLayoutName.indexOf(rtl::OUString(SEPARATOR));
    return n < 0 ? rLayoutName : rLayoutName.copy(0, n);
}

// The presentation classes and the placeholder kinds they stand for.
struct PresClass
{
    // The placeholder kind as the page knows it. Kinds and names appear once each in the table, so
    // the lookups in both directions agree.
    PresObjKind eKind;
    const char* pName;
};

// The background kind has no row: a page's background is written as the fill of its drawing-page
// style, and exportShape returns before it would ask for a class.
constexpr PresClass PRES_CLASSES[] = {
    {PRESOBJ_TITLE, "title"},
    {PRESOBJ_OUTLINE, "outline"},
    {PRESOBJ_TEXT, "subtitle"},
    {PRESOBJ_GRAPHIC, "graphic"},
    {PRESOBJ_OBJECT, "object"},
    {PRESOBJ_CHART, "chart"},
    {PRESOBJ_ORGCHART, "orgchart"},
    {PRESOBJ_TABLE, "table"},
    {PRESOBJ_PAGE, "page"},
    {PRESOBJ_HANDOUT, "handout"},
    {PRESOBJ_NOTES, "notes"},
    {PRESOBJ_HEADER, "header"},
    {PRESOBJ_FOOTER, "footer"},
    {PRESOBJ_DATETIME, "date-time"},
    {PRESOBJ_SLIDENUMBER, "page-number"},
};

// The empty text for a kind outside the table leaves the shape without a presentation class; the
// placeholder flag is set separately by exportShape.
const char* presClassName(PresObjKind e)
{
    for (const PresClass& r : PRES_CLASSES)
        if (r.eKind == e)
            return r.pName;
    return "";
}

// A missing class is the empty string, which matches no row and so gives PRESOBJ_NONE, the same as
// an unknown one. Such a shape is an ordinary drawing object and is not registered as a
// placeholder.
PresObjKind presKindOf(const std::string& r)
{
    for (const PresClass& c : PRES_CLASSES)
        if (r == c.pName)
            return c.eKind;
    return PRESOBJ_NONE;
}

// An ISO 8601 duration of hours, minutes and seconds ("PT1H2M3S", "PT00H00M05.5S") in whole
// seconds.
bool parseDuration(const std::string& r, sal_uInt32& rSeconds)
{
    // Each round reads a number and the letter after it and adds the seconds: "PT1H2M3S" gives
    // 3600 + 120 + 3 = 3723. The order of the units is not checked. Days, months and signs are
    // refused, as they are not digits or have no known letter.
    if (r.rfind("PT", 0) != 0)
        return false;
    double fTotal = 0;
    std::size_t nPos = 2;
    bool bAny = false;
    while (nPos < r.size())
    {
        std::size_t nEnd = nPos;
        while (nEnd < r.size() &&
               (std::isdigit(static_cast<unsigned char>(r[nEnd])) || r[nEnd] == '.'))
            ++nEnd;
        // Refuses a unit without a number, a number without a unit at the end of the text, and a
        // number of more than 12 characters.
        if (nEnd == nPos || nEnd >= r.size() || nEnd - nPos > 12)
            return false;
        const double f = std::atof(r.substr(nPos, nEnd - nPos).c_str());
        const char cUnit = r[nEnd];
        // An unknown letter adds a huge negative amount, so the range test that follows also
        // catches bad units without a branch of its own.
        fTotal += cUnit == 'H' ? f * 3600 : cUnit == 'M' ? f * 60 : cUnit == 'S' ? f : -1e18;
        // The upper bound of 4e9 lies below 4294967295, the largest 32-bit value, so the
        // conversion at the end cannot overflow.
        if (fTotal < 0 || fTotal > 4e9)
            return false;
        bAny = true;
        nPos = nEnd + 1;
    }
    // The cast drops fractions: "PT00H00M05.5S" gives 5. For a bare "PT" the result is false
    // though rSeconds was set to 0, so callers have to look at the result and not at the value.
    rSeconds = sal_uInt32(fTotal);
    return bAny;
}

// The standard layers by their names in the file, in the model before and after it shows
// them to the user.
struct StandardLayer
{
    // The file's spelling, which does not depend on the language of the program.
    const char* pFileName;
    const char16_t* pProgrammatic;
    // The resource of the translated name. The layer may already carry it, so the lookups compare
    // with this text as well as with pProgrammatic.
    sal_uInt16 nDisplayName;
};

// layerFileName and findLayer both go through this table. Without it a document saved under one
// language would bring its standard layers as user layers into a program running in another.
constexpr StandardLayer STANDARD_LAYERS[] = {
    {"layout", u"LAYER_LAYOUT", STR_LAYER_LAYOUT},
    {"background", u"LAYER_BCKGRND", STR_LAYER_BCKGRND},
    {"backgroundobjects", u"LAYER_BACKGRNDOBJ", STR_LAYER_BCKGRNDOBJ},
    {"controls", u"LAYER_CONTROLS", STR_LAYER_CONTROLS},
    {"measurelines", u"LAYER_MEASURELINES", STR_LAYER_MEASURELINES},
};

// Either of the two model names leads to the file's name: "LAYER_LAYOUT" and its translated form
// both give "layout". A layer of the user's own goes out under its own name.
std::string layerFileName(const rtl::OUString& rName)
{
    for (const StandardLayer& r : STANDARD_LAYERS)
        if (rName == r.pProgrammatic || rName == QdResId(r.nDisplayName).toString())
            return r.pFileName;
    return utf8(rName);
}

// The model's layer of that file name, or null.
const QdrLayer* findLayer(const QdrLayerAdmin& rAdmin, const std::string& rFileName)
{
    // A standard layer is tried under its programmatic name and then under the translated one,
    // whichever the model carries at this moment. Null is an ordinary answer: importLayers then
    // makes the layer, and makeShape leaves the shape on the one it has.
    for (const StandardLayer& r : STANDARD_LAYERS)
        if (rFileName == r.pFileName)
        {
            if (const QdrLayer* p = rAdmin.GetLayer(rtl::OUString(r.pProgrammatic)))
                return p;
            return rAdmin.GetLayer(QdResId(r.nDisplayName).toString());
        }
    return rAdmin.GetLayer(ustr(rFileName));
}

// Two families are told apart here, the frame family as "table-cell" and the rest as "graphic";
// exportStyleSheets calls it for the paragraph and frame families alone. importGraphicStyles maps
// back in the same way.
const char* familyName(QfxStyleFamily e)
{
    return e == QFX_STYLE_FAMILY_FRAME ? "table-cell" : "graphic";
}

// The drawing-page properties that hide a master's layer on a slide, with the layer's name.
constexpr std::pair<const char*, sal_uInt16> MASTER_LAYERS[] = {
    {"presentation:background-visible", STR_LAYER_BCKGRND},
    {"presentation:background-objects-visible", STR_LAYER_BCKGRNDOBJ},
};

// The suffixes of the presentation styles, in the order the pool names a layout's sheets:
// outline levels 1 to 9, title, subtitle, notes, background objects, background.
const char* const LAYOUT_SUFFIXES[] = {
    "outline1", "outline2", "outline3", "outline4", "outline5", "outline6",          "outline7",
    "outline8", "outline9", "title",    "subtitle", "notes",    "backgroundobjects", "background"};

// The numbering types a list style names by its style:num-format.
constexpr std::pair<sal_Int16, const char*> NUM_FORMATS[] = {{QVX_NUM_CHARS_UPPER_LETTER, "A"},
                                                             {QVX_NUM_CHARS_LOWER_LETTER, "a"},
                                                             {QVX_NUM_ROMAN_UPPER, "I"},
                                                             {QVX_NUM_ROMAN_LOWER, "i"},
                                                             {QVX_NUM_ARABIC, "1"}};

// Empty for a type that shows no number.
const char* numFormatOf(sal_Int16 nType)
{
    // The first row of the type wins. An empty format is itself meaningful in a list style: it
    // shows no number, and numRuleOf turns it back into QVX_NUM_NUMBER_NONE.
    for (const auto& [n, pName] : NUM_FORMATS)
        if (n == nType)
            return pName;
    return "";
}

// A list style of another writer as the numbering rule of its levels: bullet characters or
// number formats, indents and bullet sizes; a level it does not give keeps the office's.
QvxNumRule numRuleOf(const odfio::Style& rList, const QvxNumRule& rBase)
{
    // The copy of the base rule is what keeps the levels, and the single values of a level, that
    // the file does not mention. The base itself is not changed.
    QvxNumRule aRule(rBase);
    for (const odfio::ListLevelStyle& l : rList.aListLevels)
    {
        // Levels count from 1 in the file and from 0 in the rule, hence the - 1 further down. A
        // level outside the rule is left out.
        if (l.nLevel < 1 || l.nLevel > int(aRule.GetLevelCount()))
            continue;
        QvxNumberFormat f(aRule.GetLevel(sal_uInt16(l.nLevel - 1)));
        // A bullet level without a usable character becomes a bullet all the same and keeps the
        // character the base rule had. Of a longer text the first UTF-16 unit is taken.
        if (l.bBullet)
        {
            const rtl::OUString aChar = ustr(l.aAttributes.Get("text:bullet-char"));
            f.SetNumberingType(QVX_NUM_CHAR_SPECIAL);
            if (!aChar.isEmpty())
                f.SetBulletChar(aChar[0]);
        }
        else
        {
            // The type is reset before the table is searched, so an empty or unknown format gives
            // a level without number instead of keeping the base rule's numbering.
            f.SetNumberingType(QVX_NUM_NUMBER_NONE);
            for (const auto& [nType, pName] : NUM_FORMATS)
                if (l.aAttributes.Get("style:num-format") == pName)
                    f.SetNumberingType(nType);
            f.SetPrefix(ustr(l.aAttributes.Get("style:num-prefix")));
            f.SetSuffix(ustr(l.aAttributes.Get("style:num-suffix")));
            // Accepts 1 to 65535, the positive values the 16-bit start can hold. atoi gives 0 for
            // a missing or unreadable text, which is refused too, and the base rule's start value
            // stays.
            if (const int n = std::atoi(l.aAttributes.Get("text:start-value").c_str());
                n > 0 && n < 0x10000)
                f.SetStart(sal_uInt16(n));
        }
        sal_Int32 nBefore = 0, nLabel = 0;
        const bool bBefore =
            odfio::ParseLength(l.aLevelProperties.Get("text:space-before"), nBefore);
        const bool bLabel =
            odfio::ParseLength(l.aLevelProperties.Get("text:min-label-width"), nLabel);
        if (bBefore || bLabel)
        {
            // The file gives the space before the label and the label's width; the model keeps the
            // text's indent and a negative first line offset. 500 before and a label of 600 give a
            // text indent of 1100 and an offset of -600, and listStyleOf turns them back: 1100 -
            // 600 = 500.
            const short nText = short(std::clamp<sal_Int32>(nBefore + nLabel, 0, 0x7FFF));
            f.SetAbsLSpace(nText);
            f.SetLSpace(nText);
            // The label is limited to the text indent, so its start cannot fall left of 0. With
            // -200 before and a width of 600 the indent is 400 and the offset -400.
            f.SetFirstLineOffset(short(-std::clamp<sal_Int32>(nLabel, 0, nText)));
        }
        // The rule keeps the bullet's size relative to the text, so just a percentage from 1 to
        // 1000 is taken: "45%" gives 45. An absolute size, or a "%" alone, leaves the base rule's
        // size.
        if (const std::string aSize = l.aText.Get("fo:font-size");
            aSize.size() > 1 && aSize.back() == '%')
            if (const int n = std::atoi(aSize.c_str()); n > 0 && n <= 1000)
                f.SetBulletRelSize(sal_uInt16(n));
        aRule.SetLevel(sal_uInt16(l.nLevel - 1), f);
    }
    return aRule;
}

// A numbering rule as a list style of its levels, so that a reader shows the office's bullets
// and numbers instead of its own.
odfio::Style listStyleOf(const QvxNumRule& rRule)
{
    odfio::Style s;
    s.aFamily = "list";
    // Nine levels at the most are written, even if the rule has more. The file's level numbers
    // start at 1, one above the rule's index.
    for (sal_uInt16 n = 0; n < rRule.GetLevelCount() && n < 9; ++n)
    {
        const QvxNumberFormat& f = rRule.GetLevel(n);
        odfio::ListLevelStyle& l = s.aListLevels.emplace_back();
        l.nLevel = n + 1;
        // A picture bullet goes out as a character bullet as well, since this list style carries
        // no picture.
        l.bBullet =
            f.GetNumberingType() == QVX_NUM_CHAR_SPECIAL || f.GetNumberingType() == QVX_NUM_BITMAP;
        if (l.bBullet)
        {
            // A rule without a bullet character would give an empty text:bullet-char, so the
            // common round bullet U+2022 stands in.
            const sal_Unicode c = f.GetBulletChar() ? f.GetBulletChar() : sal_Unicode(0x2022);
            l.aAttributes.Set("text:bullet-char", utf8(rtl::OUString(&c, 1)));
        }
        else
        {
            // The format is written even when it is empty, because an empty one says that no
            // number shows. Prefix, suffix and a start of 1 can be left out, as reading a level
            // without them gives the same.
            l.aAttributes.Set("style:num-format", numFormatOf(f.GetNumberingType()));
            if (!f.GetPrefix().isEmpty())
                l.aAttributes.Set("style:num-prefix", utf8(f.GetPrefix()));
            if (!f.GetSuffix().isEmpty())
                l.aAttributes.Set("style:num-suffix", utf8(f.GetSuffix()));
            if (f.GetStart() != 1)
                l.aAttributes.Set("text:start-value", std::to_string(f.GetStart()));
        }
        // The reverse of numRuleOf: the first line offset is negative for a hanging label, so an
        // indent of 1100 with -600 gives 500 before the label. A positive offset has no label
        // width and is written as 0 below.
        l.aLevelProperties.Set("text:space-before",
                               odfio::FormatLength(f.GetAbsLSpace() + f.GetFirstLineOffset()));
        l.aLevelProperties.Set("text:min-label-width",
                               odfio::FormatLength(std::max(0, -int(f.GetFirstLineOffset()))));
        // the bullet in the text's own font and colour: the office's symbol font is its own
        l.aText.Set("fo:font-size", std::to_string(f.GetBulletRelSize()) + "%");
    }
    return s;
}

// ------------------------------------------------------------------------------------------
// Export

// Table cells' borders as fo:border-top and its kin: "width style colour", a double line's
// parts in style:border-line-width-* ("inner distance outer").
constexpr std::pair<QvxBoxLine, const char*> BORDER_SIDES[] = {{BOX_LINE_TOP, "top"},
                                                               {BOX_LINE_BOTTOM, "bottom"},
                                                               {BOX_LINE_LEFT, "left"},
                                                               {BOX_LINE_RIGHT, "right"}};

// Writes one side, "none" included, so that a reader does not fall back on a border from elsewhere
// for a side that has no line. The side's name completes both property names.
void putBorder(odfio::PropertyList& r, const char* pSide, const std::optional<QvxBorderLine>& rLine)
{
    const std::string aName = std::string("fo:border-") + pSide;
    if (!rLine)
    {
        r.Set(aName, "none");
        return;
    }
    // An inner width above 0 is the model's mark of a double line. The width in fo:border is the
    // sum of the parts: 18 inner, 18 distance and 35 outer give 71, while the separate property
    // keeps the three values that parseBorder needs.
    const bool bDouble = rLine->nInWidth > 0;
    r.Set(aName,
          odfio::FormatLength(sal_Int32(rLine->nOutWidth) + rLine->nDistance + rLine->nInWidth) +
              (bDouble ? " double " : " solid ") + ColorText(rLine->aColor));
    if (bDouble)
        r.Set(std::string("style:border-line-width-") + pSide,
              odfio::FormatLength(rLine->nInWidth) + " " + odfio::FormatLength(rLine->nDistance) +
                  " " + odfio::FormatLength(rLine->nOutWidth));
}

// A border width beyond what a cell takes reads as the widest one.
sal_uInt16 borderWidth(sal_Int32 n)
{
    // The clamp comes before the narrowing to 16 bits. Without it a negative or very large length
    // would wrap round to some other width.
    return sal_uInt16(std::clamp<sal_Int32>(n, 0, qdr::table::TABLE_MAX_BORDER_WIDTH));
}

// The blank added to the text closes the last word, so no step is needed after the loop. Runs of
// blanks give no empty words, and an empty text gives an empty list, which parseBorder's test for
// three parts then refuses.
std::vector<std::string> blankSeparated(const std::string& rText)
{
    std::vector<std::string> aWords;
    std::string aWord;
    for (char c : rText + " ")
        if (std::isspace(static_cast<unsigned char>(c)))
        {
            if (!aWord.empty())
                aWords.push_back(std::move(aWord));
            aWord.clear();
        }
        else
            aWord += c;
    return aWords;
}

// "none", "hidden" and a width of 0 are no line; CSS's width keywords count as their pixels.
std::optional<QvxBorderLine> parseBorder(const std::string& rBorder, const std::string& rWidths)
{
    // The words are accepted in whatever order they come and sorted by what they read as. A word
    // that is neither keyword, colour nor length, such as "solid" or "dashed", has no effect, so
    // other line kinds become a plain line.
    QvxBorderLine aLine;
    // Without a width in the text the line is as wide as "thin", 26, which is one CSS pixel (1/96
    // inch) in 1/100 mm; 79 and 132 are three and five pixels.
    sal_Int32 nWidth = 26;
    bool bDouble = false;
    for (const std::string& rWord : blankSeparated(rBorder))
    {
        Color aColour;
        sal_Int32 nLength = 0;
        if (rWord == "none" || rWord == "hidden")
            return std::nullopt;
        // "none" and "hidden" return at once, so they win over a width or colour in the same text.
        // For the other words the keywords come first, then colour, then length.
        if (rWord == "double")
            bDouble = true;
        else if (rWord == "thin" || rWord == "medium" || rWord == "thick")
            nWidth = rWord == "thin" ? 26 : rWord == "medium" ? 79 : 132;
        else if (ParseColor(rWord, aColour))
            aLine.aColor = aColour;
        else if (odfio::ParseLength(rWord, nLength))
            nWidth = nLength;
    }
    if (nWidth <= 0)
        return std::nullopt;
    aLine.nOutWidth = borderWidth(nWidth);
    const std::vector<std::string> aParts = blankSeparated(rWidths);
    sal_Int32 nIn = 0, nDist = 0, nOut = 0;
    // The three widths count just for a double line, and just when each of them reads and the
    // outer one is above 0. Their order is inner, distance, outer, the same as in putBorder.
    if (bDouble && aParts.size() == 3 && odfio::ParseLength(aParts[0], nIn) &&
        odfio::ParseLength(aParts[1], nDist) && odfio::ParseLength(aParts[2], nOut) && nOut > 0)
    {
        aLine.nInWidth = borderWidth(nIn);
        aLine.nDistance = borderWidth(nDist);
        // The parts replace the outer width set from the total above, which would otherwise be
        // added to the inner one and make the line too heavy.
        aLine.nOutWidth = borderWidth(nOut);
    }
    else if (bDouble && nWidth >= 3)
    {
        // a double line without its parts: three equal ones
        aLine.nOutWidth = aLine.nInWidth = aLine.nDistance = borderWidth(nWidth / 3);
    }
    return aLine;
}

// The cell's properties of its automatic style: its vertical alignment where it is not the top,
// its text's direction where the table's text runs from top to bottom, and its borders where
// any side has one.
odfio::PropertyList cellProperties(const qdr::table::QdrTableObj& rTable, sal_Int32 nCol,
                                   sal_Int32 nRow)
{
    // An empty list means a cell as it is by default, and cellStyleName then writes no style for
    // it. So a property is set just where the cell differs from that.
    odfio::PropertyList r;
    const qdr::table::CellVertAdjust eAdjust = rTable.GetCellVertAdjust(nCol, nRow);
    if (eAdjust != qdr::table::CellVertAdjust::Top)
        r.Set("style:vertical-align",
              eAdjust == qdr::table::CellVertAdjust::Center ? "middle" : "bottom");
    if (rTable.IsVertical())
        r.Set("style:writing-mode", "tb-rl");
    // Borders are written for four sides or for none. Once one side has a line the others say
    // "none", so the style tells the whole outline of the cell.
    bool bAny = false;
    for (const auto& [eSide, pName] : BORDER_SIDES)
        bAny = bAny || rTable.GetCellBorder(nCol, nRow, eSide).has_value();
    if (bAny)
        for (const auto& [eSide, pName] : BORDER_SIDES)
            putBorder(r, pName, rTable.GetCellBorder(nCol, nRow, eSide));
    return r;
}

// Applies what the style says and leaves the rest of the cell as the table made it. An alignment
// of "top", another word or none changes nothing, which fits cellProperties, where the top is not
// written.
void cellPropertiesToTable(const odfio::PropertyList& r, qdr::table::QdrTableObj& rTable,
                           sal_Int32 nCol, sal_Int32 nRow)
{
    const std::string aAlign = r.Get("style:vertical-align");
    if (aAlign == "middle" || aAlign == "bottom")
        rTable.SetCellVertAdjust(nCol, nRow,
                                 aAlign == "middle" ? qdr::table::CellVertAdjust::Center
                                                    : qdr::table::CellVertAdjust::Bottom);
    // The table's cells turn together.
    if (r.Get("style:writing-mode") == "tb-rl" && !rTable.IsVertical())
        rTable.SetVertical(true);
    // fo:border holds for the four sides together. It is the fallback in the loop below, used for
    // a side that has no property of its own; the line widths are chosen the same way,
    // independently of the border.
    const std::string aAll = r.Get("fo:border");
    const std::string aAllWidths = r.Get("style:border-line-width");
    for (const auto& [eSide, pName] : BORDER_SIDES)
    {
        const std::string aSide = r.Get(std::string("fo:border-") + pName);
        const std::string aWidths = r.Get(std::string("style:border-line-width-") + pName);
        const std::string& rBorder = aSide.empty() ? aAll : aSide;
        // With no border given at all the side is left alone. "none" is different: it is not
        // empty, parseBorder returns no line for it, and the side is set to have none.
        if (!rBorder.empty())
            rTable.SetCellBorder(nCol, nRow, eSide,
                                 parseBorder(rBorder, aWidths.empty() ? aAllWidths : aWidths));
    }
}

// The lengths the styles give, by position; 0 where a style gives none that reads.
std::vector<long> styledLengths(const std::vector<std::string>& rStyles, std::size_t nCount,
                                const std::function<const odfio::Style*(const std::string&)>& rFind,
                                bool bRows)
{
    // The list has one entry per column or row of the table, whatever the file gives: surplus
    // style names are not looked at, and missing ones leave 0, which importTableExtents replaces
    // by the average.
    std::vector<long> aLengths(nCount, 0);
    for (std::size_t i = 0; i < nCount && i < rStyles.size(); ++i)
        if (const odfio::Style* pStyle = rFind(rStyles[i]))
        {
            sal_Int32 n = 0;
            const std::string aValue = bRows ? pStyle->aTableRow.Get("style:row-height")
                                             : pStyle->aTableColumn.Get("style:column-width");
            // The upper limit keeps a senseless length from overflowing the sum that
            // importTableExtents builds from these values.
            if (odfio::ParseLength(aValue, n) && n > 0)
                aLengths[i] = std::min<long>(n, 10000000);
        }
    return aLengths;
}

// Holds the state of one export: layer names, object and paragraph ids, counters of automatic
// names and the list styles met so far. One object serves one Run, since nothing is reset and a
// second run would go on counting and reuse ids of the first.
class Exporter
{
public:
    // Just binds the document; the work and the result belong to Run.
    explicit Exporter(QdDrawDocument& rDoc) : mrDoc(rDoc) {}

    // The order of the steps matters. Layer names, the definition and picture lists and the click
    // targets have to be there before the first shape is written, and exportPages fills
    // maPageNames, which the custom shows and the show's settings then use to name slides.
    odfio::PresentationDocument Run()
    {
        odfio::PresentationDocument d;
        d.bDrawing = mrDoc.GetDocumentType() == DOCUMENT_TYPE_DRAW;
        d.aMeta.aGenerator = "Quor/1.0";
        // Both pointers lead into the local result and serve the methods that do not get the
        // document passed. They are set before the first style is written and mean nothing once
        // Run has returned.
        mpDefinitions = &d.aDefinitions;
        mpPictures = &d.aPictures;
        TablesToDefinitions(mrDoc, d.aDefinitions, &d.aPictures);
        exportSettings(d);
        exportLayers(d);
        exportDefaultStyle(d);
        exportStyleSheets(d);
        namePageTargets();
        exportMasters(d);
        exportPages(d);
        exportCustomShows(d);
        exportShowSettings(d.aShowSettings);
        // by kind, the tables' entries first: what a save added to the tables on the way back
        // in is then written where it was, and the next save writes the same
        std::stable_sort(d.aDefinitions.begin(), d.aDefinitions.end(),
                         [](const odfio::DrawDefinition& a, const odfio::DrawDefinition& b)
                         { return a.eKind < b.eKind; });
        return d;
    }

private:
    void exportSettings(odfio::PresentationDocument& d)
    {
        // The names written here are the ones importSettings compares with; a renamed setting has
        // to be changed in both places.
        d.aSettings.push_back({"IsSummationOfParagraphs", "boolean",
                               mrDoc.IsSummationOfParagraphs() ? "true" : "false"});
        // The mode 2 is "high-resolution" and every other value "low-resolution", which import
        // reads back as 2 and 1.
        d.aSettings.push_back(
            {"PrinterIndependentLayout", "string",
             mrDoc.GetPrinterIndependentLayoutMode() == 2 ? "high-resolution" : "low-resolution"});
        d.aSettings.push_back({"PageNumberFormat", "int", std::to_string(mrDoc.GetPageNumType())});
        // The document's unit, or the one its measure lines show where it has none: without
        // it a reader takes its own options' unit and every measure text changes on the way.
        sal_Int16 nUnit = QvxFieldUnitToMeasureUnit(mrDoc.GetUIUnit());
        // A negative result says the unit has no counterpart as a measure unit. The unit of the
        // measure lines is tried next, and if that has none either, the setting is left out.
        if (nUnit < 0)
            nUnit = QvxFieldUnitToMeasureUnit(QdrMeasureObj::TextUnitOf(&mrDoc));
        if (nUnit >= 0)
            d.aSettings.push_back({"MeasureUnit", "short", std::to_string(nUnit)});
        // With false no printer is made for the sake of saving: a document that has none gets no
        // print settings in its file.
        if (const QdOptionsPrint* pPrint = printOptionsOf(mrDoc, false))
        {
            for (const PrintFlag& r : PRINT_FLAGS)
                d.aSettings.push_back({r.pName, "boolean", (pPrint->*r.pGet)() ? "true" : "false"});
            d.aSettings.push_back(
                {"PrintHandoutPages", "short", std::to_string(pPrint->GetHandoutPages())});
            d.aSettings.push_back(
                {"PrintQuality", "int", std::to_string(pPrint->GetOutputQuality())});
        }
    }

    void exportLayers(odfio::PresentationDocument& d)
    {
        const QdrLayerAdmin& rAdmin = mrDoc.GetLayerAdmin();
        for (sal_uInt16 i = 0; i < rAdmin.GetLayerCount(); ++i)
        {
            const QdrLayer* pLayer = rAdmin.GetLayer(i);
            // The name goes into the file's list and, by the layer's id, into maLayerNames.
            // exportShape looks it up there, so this has to run before masters and pages.
            d.aLayers.push_back(layerFileName(pLayer->GetName()));
            maLayerNames[pLayer->GetID()] = d.aLayers.back();
        }
    }

    // The pool's own fill and line: what a shape of no style sheet, and every sheet, resolve
    // to, written so that no reader falls back on a default of its own.
    void exportDefaultStyle(odfio::PresentationDocument& d)
    {
        QfxItemPool& rPool = mrDoc.GetItemPool();
        // The set covers the line and the fill ranges alone; character and paragraph defaults are
        // not part of this style.
        QfxItemSet aDefaults(
            rPool, {XATTR_LINE_FIRST, XATTR_LINE_LAST, XATTR_FILL_FIRST, XATTR_FILL_LAST});
        for (const auto& [nFirst, nLast] : {std::pair(XATTR_LINE_FIRST, XATTR_LINE_LAST),
                                            std::pair(XATTR_FILL_FIRST, XATTR_FILL_LAST)})
            for (sal_uInt16 n = nFirst; n <= nLast; ++n)
                aDefaults.Put(rPool.GetDefaultItem(n));
        // The defaults were put into the set one by one because ItemsToProperties writes the items
        // a set holds itself; a fresh set would hold none and give an empty style. No definition
        // list is passed, so named gradients, dashes and the like are not written here.
        odfio::Style s;
        s.bDefault = true;
        s.aFamily = "graphic";
        ItemsToProperties(aDefaults, s, ITEMS_GRAPHIC);
        d.aStyles.push_back(std::move(s));
    }

    // "Default~LT~Outline 1" as "Default-outline1"; empty for a sheet of no layout role.
    std::string presentationStyleName(const rtl::OUString& rSheetName)
    {
        // A name that equals its own prefix has no separator and so belongs to no layout. This
        // test spares the pool the building of names.
        const rtl::OUString aPrefix = layoutPrefix(rSheetName);
        if (aPrefix == rSheetName)
            return {};
        QdStyleSheetPool* pPool = mrDoc.GetQdStyleSheetPool();
        // The position in the pool's list is the link: the name at index i stands for the role
        // LAYOUT_SUFFIXES[i]. The lookup therefore works with translated sheet names too, as long
        // as both lists keep the same order. The prefix is encoded, the suffix is plain already.
        const std::vector<rtl::OUString> aNames = pPool->MakeLayoutSheetNames(aPrefix);
        for (std::size_t i = 0; i < aNames.size() && i < std::size(LAYOUT_SUFFIXES); ++i)
            if (aNames[i] == rSheetName)
                return EncodeStyleName(aPrefix) + "-" + LAYOUT_SUFFIXES[i];
        return {};
    }

    void exportStyleSheets(odfio::PresentationDocument& d)
    {
        QdStyleSheetPool* pPool = mrDoc.GetQdStyleSheetPool();
        // Without a pool there are no sheets to write. The default style was added before this and
        // does not depend on it.
        if (!pPool)
            return;
        for (const auto& xSheet : pPool->GetStyles())
        {
            odfio::Style s;
            const QfxStyleFamily eFamily = xSheet->GetFamily();
            // The model's paragraph family becomes "graphic" and its frame family "table-cell";
            // their names are encoded, with the parent encoded the same way so that the reference
            // matches.
            if (eFamily == QFX_STYLE_FAMILY_PARA || eFamily == QFX_STYLE_FAMILY_FRAME)
            {
                s.aFamily = familyName(eFamily);
                s.aName = EncodeStyleName(xSheet->GetName());
                if (!xSheet->GetParent().isEmpty())
                    s.aParent = EncodeStyleName(xSheet->GetParent());
            }
            else if (eFamily == QFX_STYLE_FAMILY_PAGE)
            {
                s.aFamily = "presentation";
                s.aName = presentationStyleName(xSheet->GetName());
                // A page sheet without a layout role has no name in the file and is skipped. A
                // parent without one gives an empty string, that is, a style without parent.
                if (s.aName.empty())
                    continue;
                if (!xSheet->GetParent().isEmpty())
                    s.aParent = presentationStyleName(xSheet->GetParent());
            }
            else
                continue;
            // The display name is added when encoding changed the name, so that readers can show
            // "Outline 1" for "Outline_20_1". Presentation styles have none: import finds their
            // sheet by layout and suffix.
            if (utf8(xSheet->GetName()) != s.aName && eFamily != QFX_STYLE_FAMILY_PAGE)
                s.aDisplayName = utf8(xSheet->GetName());
            // Asked first, so that a sheet without items of its own is written as a name and a
            // parent alone.
            if (xSheet->HasItemSet())
                ItemsToProperties(xSheet->GetItemSet(), s, ITEMS_ALL, mpDefinitions, mpPictures);
            d.aStyles.push_back(std::move(s));
        }
    }

    std::string pageLayoutOf(odfio::PresentationDocument& d, const QdrPage& rPage)
    {
        // Collects the page's size, borders and orientation and compares them with the layouts
        // written so far, name excepted. Slides' masters and notes masters of the same format
        // share one entry.
        odfio::PageLayout a;
        a.nWidth = sal_Int32(rPage.GetSize().Width());
        a.nHeight = sal_Int32(rPage.GetSize().Height());
        a.nLeft = rPage.GetLftBorder();
        a.nTop = rPage.GetUppBorder();
        a.nRight = rPage.GetRgtBorder();
        a.nBottom = rPage.GetLwrBorder();
        a.aOrientation = rPage.GetOrientation() == 1 ? "landscape" : "portrait";
        for (const odfio::PageLayout& r : d.aPageLayouts)
            if (std::tie(r.nWidth, r.nHeight, r.nLeft, r.nTop, r.nRight, r.nBottom,
                         r.aOrientation) ==
                std::tie(a.nWidth, a.nHeight, a.nLeft, a.nTop, a.nRight, a.nBottom, a.aOrientation))
                return r.aName;
        // The number is the length of the list plus one. Entries are never removed, so "PM1",
        // "PM2" and so on are not given twice.
        a.aName = "PM" + std::to_string(d.aPageLayouts.size() + 1);
        d.aPageLayouts.push_back(a);
        return a.aName;
    }

    // An automatic style of that family with those properties, shared with equal ones.
    std::string autoStyle(std::vector<odfio::Style>& rList, odfio::Style s, const char* pPrefix)
    {
        // A style that adds nothing to its parent is not needed: the caller gets the parent's
        // name, or an empty one. applyShapeStyle expects this and accepts a shape that names a
        // common style directly. A property group added to the style has to be added to this test
        // and to the comparison below.
        if (s.aGraphic.empty() && s.aParagraph.empty() && !s.oTabStops && s.aText.empty() &&
            s.aDrawingPage.empty() && s.aPageSound.empty() && s.aTableCell.empty() &&
            s.aTableColumn.empty() && s.aTableRow.empty())
            return s.aParent;
        // Family, parent and every property group have to be equal, so that a shared style gives
        // each user what its own would have given. The name is left out of the comparison, as the
        // new style has none yet.
        for (const odfio::Style& r : rList)
            if (r.aFamily == s.aFamily && r.aParent == s.aParent && r.aGraphic == s.aGraphic &&
                r.aParagraph == s.aParagraph && r.oTabStops == s.oTabStops && r.aText == s.aText &&
                r.aDrawingPage == s.aDrawingPage && r.aPageSound == s.aPageSound &&
                r.aTableCell == s.aTableCell && r.aTableColumn == s.aTableColumn &&
                r.aTableRow == s.aTableRow)
                return r.aName;
        // The counters go by prefix and last for the whole export, so masters and slides, though
        // kept in separate lists, do not get the same name: if a master took "gr1", the next new
        // one is "gr2" wherever it goes.
        s.aName = pPrefix + std::to_string(++mnAutoCounters[pPrefix]);
        rList.push_back(s);
        return s.aName;
    }

    void exportText(const QdrObject& rObj, const OutlinerParaObject& rText, bool bOutline,
                    odfio::Shape& rShape, std::vector<odfio::Style>& rAuto)
    {
        // Writes the paragraphs in their order, one entry each, even for empty ones.
        // nameParagraphs and the animations address paragraphs by index and depend on this.
        const EditTextObject& rEdit = rText.GetTextObject();
        std::string aListStyle;
        for (sal_uInt16 i = 0; i < rEdit.GetParagraphCount(); ++i)
        {
            const EEParaData& rPara = rEdit.paras()[i];
            odfio::TextParagraph p;
            // In an outline object a paragraph has at least level 0; elsewhere -1 means a
            // paragraph outside a list. makeText applies the same lower bounds when it reads the
            // level back.
            p.nListLevel = std::max<int>(bOutline ? 0 : -1, rText.GetDepth(i));
            // The list style is looked up once, at the first paragraph that needs it, and shared
            // by the others of the object; a text without lists costs no lookup. Paragraphs
            // outside a list get an empty name.
            if (p.nListLevel >= 0 && aListStyle.empty())
                aListStyle = listStyleName(rObj, rAuto);
            p.aListStyle = p.nListLevel >= 0 ? aListStyle : std::string();
            // Paragraph attributes may contain character attributes for the whole paragraph, hence
            // both groups. They end up in one style of the family "paragraph".
            if (rPara.pParaAttribs)
            {
                odfio::Style s;
                s.aFamily = "paragraph";
                ItemsToProperties(*rPara.pParaAttribs, s, ItemGroups(ITEMS_PARAGRAPH | ITEMS_TEXT));
                p.aStyle = autoStyle(rAuto, std::move(s), "P");
            }
            exportSpans(rPara, p, rAuto);
            rShape.aText.push_back(std::move(p));
        }
    }

    // The list style of the shape's numbering rule, shared with shapes of the same rule.
    std::string listStyleName(const QdrObject& rObj, std::vector<odfio::Style>& rAuto)
    {
        // The numbering rule is taken from the object's merged items, that is, with what its style
        // sheet gives. The shape's text has no rules of its own here.
        const auto* pItem =
            dynamic_cast<const QvxNumBulletItem*>(&rObj.GetMergedItem(EE_PARA_NUMBULLET));
        if (!pItem)
            return {};
        // Most shapes share one of a few rules: their names are kept by rule and list, so that
        // a rule's style is built once.
        const QvxNumRule& rRule = pItem->GetNumRule();
        // The style list is part of the key because a name is valid just within its list: a rule
        // used on a master and on a slide needs a style in each. Comparing the rule itself finds
        // it before a style is built.
        for (const auto& [pList, aRule, aName] : maListStyleNames)
            if (pList == &rAuto && aRule == rRule)
                return aName;
        odfio::Style s = listStyleOf(rRule);
        std::string aName;
        // Two different rules can give the same levels, since a list style does not say everything
        // a rule does. They then share the style that is already there.
        for (const odfio::Style& r : rAuto)
            if (r.aFamily == "list" && r.aListLevels == s.aListLevels)
            {
                aName = r.aName;
                break;
            }
        if (aName.empty())
        {
            s.aName = aName = "L" + std::to_string(++mnAutoCounters["L"]);
            rAuto.push_back(std::move(s));
        }
        // The rule is remembered under the name found or made, so the next shape with it is
        // answered by the first loop.
        maListStyleNames.emplace_back(&rAuto, rRule, aName);
        return aName;
    }

    void exportSpans(const EEParaData& rPara, odfio::TextParagraph& p,
                     std::vector<odfio::Style>& rAuto)
    {
        // The cuts are the positions where attributes start or end, so between two neighbours the
        // formatting does not change and one style is enough for the portion.
        const std::vector<sal_Int32> aCuts = PortionCuts(rPara);
        for (std::size_t i = 0; i + 1 < aCuts.size(); ++i)
        {
            const sal_Int32 nStart = aCuts[i], nEnd = aCuts[i + 1];
            odfio::Style s;
            s.aFamily = "text";
            const QfxPoolItem* pField = nullptr;
            // An attribute counts when it covers the whole portion; an empty one, where start and
            // end are equal, covers nothing. The field attribute is kept aside, as it gives the
            // portion its content and not its look.
            for (const EECharAttrib& a : rPara.aCharAttribs)
                if (a.pItem && a.nStart <= nStart && a.nEnd >= nEnd && a.nEnd > a.nStart)
                {
                    if (a.pItem->Which() == EE_FEATURE_FIELD)
                    {
                        pField = a.pItem.get();
                        continue;
                    }
                    // Each attribute passes through a set made for its one item, so the conversion
                    // can be the one used for whole item sets.
                    QfxItemSet aOne(mrDoc.GetItemPool(), a.pItem->Which(), a.pItem->Which());
                    aOne.Put(*a.pItem);
                    ItemsToProperties(aOne, s, ITEMS_TEXT);
                }
            const std::string aStyle = autoStyle(rAuto, std::move(s), "T");
            // A field stands in the text as its feature character, carrying the field item.
            rtl::OUString aPart = rPara.aText.copy(nStart, nEnd - nStart);
            // Both have to be true: a field item over the portion and the feature character as its
            // text. A field that ExportField cannot describe is left out altogether, because its
            // placeholder character must not reach the file as text.
            if (pField && aPart == u"\x0001")
            {
                odfio::TextSpan aField;
                if (ExportField(*pField, maFieldContext, aField))
                {
                    aField.aStyle = aStyle;
                    p.aSpans.push_back(std::move(aField));
                }
                continue;
            }
            // Control characters other than tab and line break have no place in XML.
            const auto kept = [](sal_Unicode c) { return c >= 0x20 || c == '\t' || c == '\n'; };
            const sal_Unicode* const pBegin = aPart.getStr();
            const sal_Unicode* const pEnd = pBegin + aPart.getLength();
            // The usual text passes this check and is not copied. Just a portion with other
            // control characters is rebuilt without them.
            if (!std::all_of(pBegin, pEnd, kept))
            {
                rtl::OUStringBuffer aClean(aPart.getLength());
                for (const sal_Unicode* q = pBegin; q != pEnd; ++q)
                    if (kept(*q))
                        aClean.append(*q);
                aPart = aClean.makeStringAndClear();
            }
            std::string aText = utf8(aPart);
            // Can happen when the portion consisted of removed characters alone.
            if (aText.empty())
                continue;
            // Neighbours that came out with the same style are joined, as an attribute's end may
            // make a cut that the style does not show. Text is not added to a field's span, which
            // would make it part of the field.
            if (!p.aSpans.empty() && p.aSpans.back().aStyle == aStyle &&
                p.aSpans.back().aField.empty())
                p.aSpans.back().aText += aText;
            else
                p.aSpans.push_back({std::move(aText), aStyle});
        }
    }

    // Appends the description of one drawing object (groups with their children) with its
    // geometry, text, automatic style and presentation role; a background object adds none.
    void exportShape(const QdrObject& rObj, QdPage& rPage, std::vector<odfio::Shape>& rOut,
                     std::vector<odfio::Style>& rAuto)
    {
        const PresObjKind ePres = rPage.GetPresObjKind(const_cast<QdrObject*>(&rObj));
        if (ePres == PRESOBJ_BACKGROUND)
            return; // a page's background is no shape of its own
        // Filled from top to bottom and added to rOut at the end of whichever branch applies.
        // Groups and 3D scenes return early with their own set of steps; what is added to the
        // common part below does not reach them.
        odfio::Shape s;
        // Just objects that something refers to have an id by now: assignShapeIds and
        // nameAnimationTargets ran before. An id given later would not get into the file.
        if (auto it = maShapeIds.find(&rObj); it != maShapeIds.end())
            s.aId = it->second;
        s.aName = utf8(rObj.GetName());
        s.aTitle = utf8(rObj.GetTitle());
        s.aDescription = utf8(rObj.GetDescription());
        if (auto it = maLayerNames.find(rObj.GetLayer()); it != maLayerNames.end())
            s.aLayer = it->second;
        const sal_uInt16 nId = rObj.GetObjIdentifier();
        // A group has no position or style of its own here: its children carry theirs in page
        // coordinates and are written by the same method into its child list. On import the group
        // is rebuilt from them.
        if (nId == OBJ_GRUP)
        {
            s.eKind = odfio::ShapeKind::Group;
            if (const QdrObjList* pList = rObj.GetSubList())
                for (sal_uInt32 i = 0; i < pList->GetObjCount(); ++i)
                    if (const QdrObject* pChild = pList->GetObj(i))
                        exportShape(*pChild, rPage, s.aChildren, rAuto);
            ExportClickAction(rObj, maPageTargets, s);
            rOut.push_back(std::move(s));
            return;
        }
        // The callback lets the scene code write the styles of the bodies inside it with this
        // exporter's counters and lists, so they share automatic styles with the other shapes.
        if (Export3DScene(rObj, s,
                          [&](const QdrObject& rBody, odfio::Shape& rShape)
                          { exportShapeStyle(rBody, rShape, rAuto); }))
        {
            exportShapeStyle(rObj, s, rAuto);
            ExportClickAction(rObj, maPageTargets, s);
            rOut.push_back(std::move(s));
            return;
        }
        const Rectangle& rRect = rObj.GetLogicRect();
        s.nX = sal_Int32(rRect.Left());
        s.nY = sal_Int32(rRect.Top());
        s.nWidth = sal_Int32(rRect.GetWidth());
        s.nHeight = sal_Int32(rRect.GetHeight());
        s.aPresentationClass = ePres == PRESOBJ_NONE ? "" : presClassName(ePres);
        // The flag is for a placeholder that still shows its prompt. It agrees with writtenText,
        // which gives no text for the same case, so the prompt does not turn into content.
        s.bPlaceholder = ePres != PRESOBJ_NONE && rObj.IsEmptyPresObj();
        ExportPlacement(rObj, s);
        // Lines, curves, connectors and other drawn kinds are settled by their geometry first; the
        // switch just sees what ExportDrawnGeometry declined. Connectors also get the ids of the
        // shapes they hang on.
        if (ExportDrawnGeometry(rObj, s))
        {
            if (const auto* pEdge = dynamic_cast<const QdrEdgeObj*>(&rObj))
                exportConnection(*pEdge, s);
        }
        else
            switch (nId)
            {
            case OBJ_PAGE:
            {
                s.eKind = odfio::ShapeKind::PageThumbnail;
                const auto& rPageObj = static_cast<const QdrPageObj&>(rObj);
                if (const QdrPage* pRef = rPageObj.GetReferencedPage())
                    s.nPageNumber = (pRef->GetPageNum() + 1) / 2;
                break;
            }
            case OBJ_GRAF:
            {
                s.eKind = odfio::ShapeKind::Image;
                const auto& rGraf = static_cast<const QdrGrafObj&>(rObj);
                // Three sources in this order: a linked picture keeps its link, a picture held in
                // its native form goes into the package as it is, and another graphic is embedded
                // as a bitmap.
                s.aHref =
                    rGraf.IsLinkedGraphic() ? utf8(rGraf.GetFileName())
                    : rGraf.GetNativePicture()
                        ? StoreNativePicture(*rGraf.GetNativePicture(),
                                             utf8(rGraf.GetNativePictureMimeType()), *mpPictures)
                        : embedPicture(rGraf.GetGraphic());
                if (const QdIMapInfo* pMap = FindImageMapInfo(const_cast<QdrObject*>(&rObj)))
                    s.aImageMap = exportImageMap(pMap->GetImageMap());
                break;
            }
            case OBJ_OLE2:
            {
                const rtl::OUString& rName = static_cast<const QdrOle2Obj&>(rObj).GetPersistName();
                s.eKind = odfio::ShapeKind::Object;
                s.aHref = "./" + utf8(rName);
                // The description as an embedded object comes first. The two calls after it do
                // nothing for an ordinary object, while for a floating frame or an applet they
                // replace kind and link and clear the object flag.
                DescribeEmbeddedObject(mrDoc, rName, s);
                describeFloatingFrame(rName, s);
                describeApplet(rName, s);
                break;
            }
            case OBJ_MEDIA:
            {
                const auto& rMedia = static_cast<const QdrMediaObj&>(rObj);
                s.eKind = odfio::ShapeKind::Plugin;
                s.aHref = utf8(rMedia.getURL());
                s.aMimeType = utf8(rMedia.getMimeType());
                s.aParameters.Set("Loop", rMedia.isLoop() ? "true" : "false");
                s.aParameters.Set("Mute", rMedia.isMute() ? "true" : "false");
                break;
            }
            case OBJ_RECT:
                s.eKind = odfio::ShapeKind::Rectangle;
                s.nCornerRadius = cornerRadiusOf(rObj);
                break;
            case OBJ_TABLE:
                if (const auto* pTable = dynamic_cast<const qdr::table::QdrTableObj*>(&rObj))
                {
                    // The cast decides: an object with the table's identifier but another type
                    // falls through to the default case and is written as a text frame.
                    exportTable(*pTable, s, rAuto);
                    break;
                }
                [[fallthrough]];
            default:
                s.eKind = odfio::ShapeKind::TextFrame;
                s.nCornerRadius = cornerRadiusOf(rObj);
            }
        // The style is written before the text, for shapes with text as well as for those without.
        // The text's paragraph and span styles go into the same list.
        exportShapeStyle(rObj, s, rAuto);
        if (const OutlinerParaObject* pText = writtenText(rObj, ePres))
        {
            exportText(rObj, *pText, nId == OBJ_OUTLINETEXT, s, rAuto);
            // Needs the paragraphs that exportText has just added, since it sets the ids on them
            // by index.
            nameParagraphs(rObj, s);
        }
        ExportClickAction(rObj, maPageTargets, s);
        rOut.push_back(std::move(s));
    }

    void exportTable(const qdr::table::QdrTableObj& rTable, odfio::Shape& s,
                     std::vector<odfio::Style>& rAuto)
    {
        s.eKind = odfio::ShapeKind::Table;
        // Texts, spans and cell styles are three grids with the same rows and columns. Each cell
        // adds one entry to each of them, empty or not, so that import can address them with the
        // same indexes.
        odfio::Table& t = s.aTable;
        t.aTemplate = utf8(rTable.GetDesignName());
        for (int i = 0; i < odfio::Table::OptionCount; ++i)
            t.aOptions[i] = rTable.GetOption(qdr::table::TableOption(i));
        t.nColumns = rTable.getColumnCount();
        for (sal_Int32 nRow = 0; nRow < rTable.getRowCount(); ++nRow)
        {
            auto& rRow = t.aRows.emplace_back();
            auto& rSpans = t.aCellSpans.emplace_back();
            auto& rStyles = t.aCellStyles.emplace_back();
            for (sal_Int32 nCol = 0; nCol < t.nColumns; ++nCol)
            {
                rStyles.push_back(cellStyleName(rTable, nCol, nRow, rAuto));
                rSpans.push_back(
                    {int(rTable.GetColumnSpan(nCol, nRow)), int(rTable.GetRowSpan(nCol, nRow))});
                // A shape that is never written serves as the target for exportText; its
                // paragraphs are moved into the row. The table is passed as the object, so lists
                // in the cells use its numbering rule.
                odfio::Shape aCell;
                if (const OutlinerParaObject* pText = rTable.GetCellText(nCol, nRow))
                    exportText(rTable, *pText, false, aCell, rAuto);
                rRow.push_back(std::move(aCell.aText));
            }
        }
        exportTableExtents(rTable, t, rAuto);
    }

    // Every column and row names an automatic style with its width or height, so that readers
    // that lay tables out by them find what the frame shows.
    void exportTableExtents(const qdr::table::QdrTableObj& rTable, odfio::Table& t,
                            std::vector<odfio::Style>& rAuto)
    {
        // Equal widths share a style: four columns of the same width give one "co" style named
        // four times. The names have to stay one per column, in order, because import reads them
        // by position.
        for (sal_Int32 nCol = 0; nCol < rTable.getColumnCount(); ++nCol)
        {
            odfio::Style s;
            s.aFamily = "table-column";
            s.aTableColumn.Set("style:column-width",
                               odfio::FormatLength(sal_Int32(rTable.GetColumnWidth(nCol))));
            t.aColumnStyles.push_back(autoStyle(rAuto, std::move(s), "co"));
        }
        // Heights are written as the table shows them now. On import they serve as shares of the
        // frame's height, as importTableExtents describes.
        for (sal_Int32 nRow = 0; nRow < rTable.getRowCount(); ++nRow)
        {
            odfio::Style s;
            s.aFamily = "table-row";
            s.aTableRow.Set("style:row-height",
                            odfio::FormatLength(sal_Int32(rTable.GetRowHeight(nRow))));
            t.aRowStyles.push_back(autoStyle(rAuto, std::move(s), "ro"));
        }
    }

    // A cell's vertical alignment and borders as an automatic cell style; none for a cell at
    // the top without borders, the default.
    std::string cellStyleName(const qdr::table::QdrTableObj& rTable, sal_Int32 nCol, sal_Int32 nRow,
                              std::vector<odfio::Style>& rAuto)
    {
        odfio::Style s;
        s.aFamily = "table-cell";
        s.aTableCell = cellProperties(rTable, nCol, nRow);
        // The empty name stands for a cell without style; findStyle gives null for it and
        // makeTable leaves the cell alone.
        if (s.aTableCell.empty())
            return {};
        return autoStyle(rAuto, std::move(s), "ce");
    }

    // The merged item includes a radius that comes from the style sheet, so the shape's
    // description holds the effective value.
    static sal_Int32 cornerRadiusOf(const QdrObject& rObj)
    {
        return static_cast<const QdrEckenradiusItem&>(rObj.GetMergedItem(QDRATTR_ECKENRADIUS))
            .GetValue();
    }

    // The text a shape is written with: none for a group or a placeholder showing its prompt.
    static const OutlinerParaObject* writtenText(const QdrObject& rObj, PresObjKind ePres)
    {
        // nameParagraph asks the same question for animation targets, so an id is given just to a
        // paragraph that will be written.
        if (rObj.GetObjIdentifier() == OBJ_GRUP || (ePres != PRESOBJ_NONE && rObj.IsEmptyPresObj()))
            return nullptr;
        return rObj.GetOutlinerParaObject();
    }

    // A graphic of the document's own (pasted, dropped, made by a filter) goes into the
    // package as PNG, so that the file holds it; the href names it there.
    std::string embedPicture(const Graphic& rGraphic)
    {
        // An empty graphic gives an empty link and puts no picture into the package.
        if (rGraphic.GetType() == GRAPHIC_NONE)
            return {};
        return StorePackagePicture(rGraphic.GetBitmap(), *mpPictures);
    }

    void nameParagraphs(const QdrObject& rObj, odfio::Shape& s) const
    {
        // The map is ordered by object and then by paragraph, so the entries of this object lie
        // together, from paragraph 0 on. The walk ends at the first entry of another object. The
        // ids were given by exportAnimations, which runs before the page's shapes.
        for (auto it = maParagraphIds.lower_bound({&rObj, 0});
             it != maParagraphIds.end() && it->first.first == &rObj; ++it)
            if (std::size_t(it->first.second) < s.aText.size())
                s.aText[it->first.second].aId = it->second;
    }

    // A shape of no style sheet gets the document's default sheet as its style's parent, as
    // a shape the office makes has it: readers that take a style-less shape for unfilled and
    // unlined (Calligra) or for their own defaults then resolve what the office shows. Where
    // the sheet says other than what the shape shows (the pool's own values), the shape says
    // it itself.
    void parentOnDefaultSheet(const QdrObject& rObj, odfio::Style& rStyle, QfxItemSet& rSet) const
    {
        // Without a default sheet the style stays without parent. exportShapeStyle already asks
        // for the sheet before calling, as the choice of the copy depends on it.
        QfxStyleSheet* pDefault = mrDoc.GetDefaultStyleSheet();
        if (!pDefault)
            return;
        rStyle.aParent = EncodeStyleName(pDefault->GetName());
        // For each item of the default sheet that the shape does not set itself, the shape's
        // effective value is compared with the sheet's. If the sheet says a green fill and the
        // shape shows the pool's blue, blue is put into the set; without that the new parent would
        // turn the shape green in the file.
        QfxItemIter aIter(pDefault->GetItemSet());
        for (const QfxPoolItem* p = aIter.FirstItem(); p; p = aIter.NextItem())
            if (rSet.GetItem(p->Which(), false) == nullptr &&
                !(rObj.GetMergedItem(p->Which()) == *p))
                rSet.Put(rObj.GetMergedItem(p->Which()));
        // Comes last: with the sheet as the set's parent, centreTextOf then sees an anchor that
        // the sheet gives and does not overrule it.
        rSet.SetParent(&pDefault->GetItemSet());
    }

    // Rectangles, ellipses and their parts and custom shapes hold their text in the middle
    // unless something anchors it. Both are said in the file: the format's readers (Calligra)
    // put unanchored text at the top left, and an anchor equal to the style's would otherwise
    // be left out and read back as the middle.
    static bool centresTextByDefault(const QdrObject& rObj)
    {
        // A shape without text needs no anchor, so it is left out and its style stays shorter. The
        // list of kinds below is used for filling the set and for writing the properties, so both
        // stay in step.
        if (rObj.GetObjInventor() != QdrInventor || !rObj.GetOutlinerParaObject())
            return false;
        switch (rObj.GetObjIdentifier())
        {
        case OBJ_RECT:
        case OBJ_CIRC:
        case OBJ_SECT:
        case OBJ_CARC:
        case OBJ_CCUT:
        case OBJ_CUSTOMSHAPE:
            return true;
        default:
            return false;
        }
    }

    static void centreTextOf(const QdrObject& rObj, QfxItemSet& rSet)
    {
        if (!centresTextByDefault(rObj))
            return;
        // The search goes through the parent sets (the true), so an anchor from a style sheet
        // counts as given. Just a direction that nobody set is centred; the two are decided
        // separately.
        if (rSet.GetItemState(QDRATTR_TEXT_VERTADJUST, true) != QFX_ITEM_SET)
            rSet.Put(QdrTextVertAdjustItem(QDRTEXTVERTADJUST_CENTER));
        if (rSet.GetItemState(QDRATTR_TEXT_HORZADJUST, true) != QFX_ITEM_SET)
            rSet.Put(QdrTextHorzAdjustItem(QDRTEXTHORZADJUST_CENTER));
    }

    static void writeTextAnchor(const QdrObject& rObj, const QfxItemSet& rSet, odfio::Style& rStyle)
    {
        // Indexed by the item's value, so the words have to stand in the order of the model's
        // enumerations.
        static constexpr const char* VERTICAL[] = {"top", "middle", "bottom", "justify"};
        static constexpr const char* HORIZONTAL[] = {"left", "center", "right", "justify"};
        if (!centresTextByDefault(rObj))
            return;
        const auto put = [&](sal_uInt16 nWhich, const char* pName, const char* const* pNames)
        {
            const auto* p = dynamic_cast<const QfxEnumItem*>(&rSet.Get(nWhich));
            // A property that ItemsToProperties has already written is kept. The limit of 4 keeps
            // the index within the two arrays.
            if (p && p->GetValue() < 4 && rStyle.aGraphic.Get(pName).empty())
                rStyle.aGraphic.Set(pName, pNames[p->GetValue()]);
        };
        put(QDRATTR_TEXT_VERTADJUST, "draw:textarea-vertical-align", VERTICAL);
        put(QDRATTR_TEXT_HORZADJUST, "draw:textarea-horizontal-align", HORIZONTAL);
    }

    // A floating frame is its address and name; its picture is an object's.
    void describeFloatingFrame(const rtl::OUString& rName, odfio::Shape& s) const
    {
        // ReadFloatingFrame gives nothing for an object of another kind, and the shape stays as it
        // was described before.
        const std::optional<QvxFloatingFrame> oFrame = ReadFloatingFrame(mrDoc, rName);
        if (!oFrame)
            return;
        s.eKind = odfio::ShapeKind::FloatingFrame;
        s.aHref = utf8(oFrame->aURL);
        s.aFrameName = utf8(oFrame->aName);
        // Readers must not look for an object in the package under this link, which is now an
        // address; the object flag is what said so.
        s.bOleObject = false;
    }

    // An applet is its class, code base and parameters; its name is the frame's.
    void describeApplet(const rtl::OUString& rName, odfio::Shape& s) const
    {
        const std::optional<QvxApplet> oApplet = ReadApplet(mrDoc, rName);
        if (!oApplet)
            return;
        s.eKind = odfio::ShapeKind::Applet;
        s.aHref = utf8(oApplet->aCodeBase);
        s.aAppletCode = utf8(oApplet->aCode);
        // The shape's own name is replaced just when the applet has one, so an unnamed applet does
        // not lose the name given to its object.
        if (!oApplet->aName.isEmpty())
            s.aName = utf8(oApplet->aName);
        for (const auto& [aKey, aValue] : oApplet->aParameters)
            s.aParameters.Set(utf8(aKey), utf8(aValue));
        s.bOleObject = false;
    }

    void exportShapeStyle(const QdrObject& rObj, odfio::Shape& s, std::vector<odfio::Style>& rAuto)
    {
        odfio::Style aStyle;
        aStyle.aFamily = "graphic";
        // A sheet of the page family is named through the shape's presentation style, not as a
        // parent; a paragraph family sheet becomes the parent of the automatic style. A page sheet
        // without layout role leaves both empty, and the default sheet is then used.
        if (QfxStyleSheet* pSheet = rObj.GetStyleSheet())
        {
            if (pSheet->GetFamily() == QFX_STYLE_FAMILY_PAGE)
                s.aPresentationStyle = presentationStyleName(pSheet->GetName());
            else if (pSheet->GetFamily() == QFX_STYLE_FAMILY_PARA)
                aStyle.aParent = EncodeStyleName(pSheet->GetName());
        }
        // Only a shape whose items are added to is written from a copy of them.
        const QfxItemSet& rMerged = rObj.GetMergedItemSet();
        const bool bOnDefault =
            aStyle.aParent.empty() && s.aPresentationStyle.empty() && mrDoc.GetDefaultStyleSheet();
        // The optional holds the copy for the two cases that add items; rSet then refers to it or
        // to the object's own set. The copy has to live until the style is written, so it is
        // declared outside the block.
        std::optional<QfxItemSet> oAdded;
        if (bOnDefault || centresTextByDefault(rObj))
        {
            oAdded.emplace(rMerged);
            // The order is needed: parentOnDefaultSheet links the set to the sheet, and
            // centreTextOf looks through that link.
            if (bOnDefault)
                parentOnDefaultSheet(rObj, aStyle, *oAdded);
            centreTextOf(rObj, *oAdded);
        }
        const QfxItemSet& rSet = oAdded ? *oAdded : rMerged;
        ItemsToProperties(rSet, aStyle, ITEMS_ALL, mpDefinitions, mpPictures);
        writeTextAnchor(rObj, rSet, aStyle);
        // These two need the object itself: the crop depends on the picture's size and the frame,
        // the display options on the stored frame, and neither can be read from the item set
        // alone.
        if (const auto* pGraf = dynamic_cast<const QdrGrafObj*>(&rObj))
            if (std::string aClip = clipOf(*pGraf); !aClip.empty())
                aStyle.aGraphic.Set("fo:clip", aClip);
        if (const auto* pOle = dynamic_cast<const QdrOle2Obj*>(&rObj))
            if (const std::optional<QvxFloatingFrame> oFrame =
                    ReadFloatingFrame(mrDoc, pOle->GetPersistName()))
                WriteFrameDisplay(*oFrame, aStyle.aGraphic);
        // When nothing was added to the parent, the name returned is the parent's own. A shape can
        // therefore name a common style directly.
        s.aStyle = autoStyle(rAuto, std::move(aStyle), "gr");
    }

    // The objects connectors hang on get ids, before any shape of the page is written.
    void assignShapeIds(const QdrObjList& rList)
    {
        // Goes into groups as well, so that connectors inside them name their shapes. Both ends
        // are looked at; nameShape leaves an id that is already there.
        for (sal_uInt32 i = 0; i < rList.GetObjCount(); ++i)
        {
            const QdrObject* pObj = rList.GetObj(i);
            if (const QdrObjList* pSub = pObj ? pObj->GetSubList() : nullptr)
                assignShapeIds(*pSub);
            // An object taken off the page (kept for undo) is no shape of the file.
            if (const auto* pEdge = dynamic_cast<const QdrEdgeObj*>(pObj))
                for (bool bTail : {false, true})
                    if (const QdrObject* pNode = pEdge->GetConnectedNode(bTail);
                        pNode && pNode->IsInserted())
                        nameShape(*pNode);
        }
    }

    void exportConnection(const QdrEdgeObj& rEdge, odfio::Shape& s)
    {
        for (bool bTail : {false, true})
        {
            // An end without shape, or one whose shape got no id, stays unnamed in the file; the
            // connector's geometry still places it. 0xFFFF, the model's value for no particular
            // glue point, is written as -1.
            const QdrObject* pNode = rEdge.GetConnectedNode(bTail);
            auto it = pNode ? maShapeIds.find(pNode) : maShapeIds.end();
            if (it == maShapeIds.end())
                continue;
            const sal_uInt16 nGlue = rEdge.GetConnectorId(bTail);
            (bTail ? s.aEndShape : s.aStartShape) = it->second;
            (bTail ? s.nEndGlue : s.nStartGlue) = nGlue == 0xFFFF ? -1 : int(nGlue);
        }
    }

    void exportShapes(QdPage& rPage, std::vector<odfio::Shape>& rOut,
                      std::vector<odfio::Style>& rAuto)
    {
        // Has to come before the loop: a connector may stand in front of the shape it hangs on,
        // and exportShape writes a shape's id just once.
        assignShapeIds(rPage);
        // a shape is a large record: moved along at every growth of the list otherwise
        rOut.reserve(rOut.size() + rPage.GetObjCount());
        for (sal_uInt32 i = 0; i < rPage.GetObjCount(); ++i)
            if (const QdrObject* pObj = rPage.GetObj(i))
                exportShape(*pObj, rPage, rOut, rAuto);
    }

    void exportMasters(odfio::PresentationDocument& d)
    {
        // The slide count and the formatter are set once and hold for the pages as well; number
        // and data style list change with what is being written.
        maFieldContext.nPageCount = mrDoc.GetQdPageCount(PK_STANDARD);
        maFieldContext.pFormatter = &maFormatter;
        const sal_uInt16 nCount = mrDoc.GetMasterQdPageCount(PK_STANDARD);
        for (sal_uInt16 i = 0; i < nCount; ++i)
        {
            QdPage* pMaster = mrDoc.GetMasterQdPage(i, PK_STANDARD);
            odfio::MasterPage m;
            // The layout's prefix serves as the master's name. The slides name their master by the
            // same expression in exportPages, so a change here has to be made there too.
            m.aName = EncodeStyleName(layoutPrefix(pMaster->GetLayoutName()));
            if (utf8(layoutPrefix(pMaster->GetLayoutName())) != m.aName)
                m.aDisplayName = utf8(layoutPrefix(pMaster->GetLayoutName()));
            m.aPageLayout = pageLayoutOf(d, *pMaster);
            m.aStyle = backgroundStyle(d, *pMaster);
            // A master has no page number of its own, so fields are exported with 0. Its data
            // styles and automatic styles go into the master's lists, separate from those of the
            // slides; findStyle makes the same distinction on import.
            maFieldContext.nPageNumber = 0;
            maFieldContext.pDataStyles = &d.aMasterDataStyles;
            exportShapes(*pMaster, m.aShapes, d.aMasterAutoStyles);
            // A master without a notes master is written without a notes part, and import then
            // adds no shapes to its notes page.
            if (QdPage* pNotes = notesMasterOf(*pMaster))
            {
                m.aNotes.bPresent = true;
                m.aNotes.aPageLayout = pageLayoutOf(d, *pNotes);
                exportShapes(*pNotes, m.aNotes.aShapes, d.aMasterAutoStyles);
            }
            d.aMasterPages.push_back(std::move(m));
        }
    }

    // A page's background is its background object's own fill, kept in the drawing-page
    // style of the page as other programs read it; false for a page without one. The page's
    // own background (set through its interface) comes before a background placeholder.
    bool backgroundFill(odfio::PresentationDocument& d, QdPage& rPage, odfio::PropertyList& rOut)
    {
        // Ahead of the background's fill, the two sources are tried in turn. Masters and slides
        // share this method, so both name their background in the same properties, listed in
        // BACKGROUND_PROPERTIES.
        const QdrObject* pBackground = rPage.GetBackgroundObj();
        if (!pBackground)
            pBackground = rPage.GetPresObj(PRESOBJ_BACKGROUND);
        if (!pBackground)
            return false;
        // Only the fill: the background's line entries would be definitions nothing names.
        QfxItemSet aFillItems(mrDoc.GetItemPool(), XATTR_FILL_FIRST, XATTR_FILL_LAST);
        // The set has room for fill items alone, so putting the merged items into it filters out
        // the rest.
        aFillItems.Put(pBackground->GetMergedItemSet());
        odfio::Style aFill;
        ItemsToProperties(aFillItems, aFill, ITEMS_GRAPHIC, &d.aDefinitions, &d.aPictures);
        // The conversion may write more graphic properties than a page's style takes; just the
        // listed ones are copied, and those that are absent are not set.
        for (const char* pName : BACKGROUND_PROPERTIES)
            if (const std::string* v = aFill.aGraphic.Find(pName))
                rOut.Set(pName, *v);
        return true;
    }

    std::string backgroundStyle(odfio::PresentationDocument& d, QdPage& rMaster)
    {
        odfio::Style s;
        s.aFamily = "drawing-page";
        // False means that the master has no background object, and the master page then names no
        // style.
        if (!backgroundFill(d, rMaster, s.aDrawingPage))
            return std::string();
        return autoStyle(d.aMasterAutoStyles, std::move(s), "Mdp");
    }

    QdPage* notesMasterOf(const QdPage& rMaster)
    {
        // Standard and notes master are tied by an equal layout name. importMasters gives both the
        // same one for this reason.
        const sal_uInt16 nCount = mrDoc.GetMasterQdPageCount(PK_NOTES);
        for (sal_uInt16 i = 0; i < nCount; ++i)
        {
            QdPage* p = mrDoc.GetMasterQdPage(i, PK_NOTES);
            if (p->GetLayoutName() == rMaster.GetLayoutName())
                return p;
        }
        return nullptr;
    }

    std::string declName(odfio::PresentationDocument& d, odfio::HeaderFooterDecl::Kind eKind,
                         const std::string& rText, bool bFixed, const std::string& rDataStyle = {})
    {
        // Slides with the same text share one declaration; kind, fixed flag and data style have to
        // agree as well. The second slide with the same footer therefore names "ftr1" again.
        for (const odfio::HeaderFooterDecl& r : d.aDecls)
            if (r.eKind == eKind && r.aText == rText && r.bFixed == bFixed &&
                r.aDataStyle == rDataStyle)
                return r.aName;
        static constexpr const char* PREFIXES[] = {"hdr", "ftr", "dtd"};
        // The kind is used as an index into the prefixes and the counters, so each kind counts for
        // itself: "hdr1", "ftr1", "dtd1". The order of PREFIXES has to follow the values of the
        // kinds.
        const std::string aName = PREFIXES[eKind] + std::to_string(++mnDeclCounters[eKind]);
        d.aDecls.push_back({eKind, aName, rText, bFixed, rDataStyle});
        return aName;
    }

    /** The declarations of the settings' texts, named into the three references. */
    void exportDecls(odfio::PresentationDocument& d, const HeaderFooterSettings& r,
                     std::string& rHeader, std::string& rFooter, std::string& rDateTime)
    {
        // An empty header or footer has no declaration, and the reference stays empty. A variable
        // date is declared even though it has no text, since its data style says how it is shown;
        // a fixed one needs a text.
        if (!r.headerText.isEmpty())
            rHeader = declName(d, odfio::HeaderFooterDecl::Header, utf8(r.headerText), true);
        if (!r.footerText.isEmpty())
            rFooter = declName(d, odfio::HeaderFooterDecl::Footer, utf8(r.footerText), true);
        if (!r.dateTimeFixed || !r.dateTimeText.isEmpty())
            rDateTime =
                declName(d, odfio::HeaderFooterDecl::DateTime,
                         r.dateTimeFixed ? utf8(r.dateTimeText) : std::string(), r.dateTimeFixed,
                         r.dateTimeFixed ? std::string()
                                         : DateTimeStyleName(r.dateTimeFormat, d.aDataStyles));
    }

    void exportHeaderFooter(odfio::PresentationDocument& d, QdPage& rPage, odfio::DrawPage& p)
    {
        const HeaderFooterSettings& r = rPage.getHeaderFooterSettings();
        // The texts go into declarations outside the page, while their visibility and everything
        // else goes into one drawing-page style. Slides with equal settings share this style
        // through autoStyle.
        exportDecls(d, r, p.aUseHeader, p.aUseFooter, p.aUseDateTime);
        odfio::Style s;
        s.aFamily = "drawing-page";
        auto flag = [](bool b) { return std::string(b ? "true" : "false"); };
        // The four flags are written whether on or off. On import a missing one would keep the new
        // page's value, which may not be the slide's.
        s.aDrawingPage.Set("presentation:display-header", flag(r.headerVisible));
        s.aDrawingPage.Set("presentation:display-footer", flag(r.footerVisible));
        s.aDrawingPage.Set("presentation:display-page-number", flag(r.pageNumberVisible));
        s.aDrawingPage.Set("presentation:display-date-time", flag(r.dateTimeVisible));
        if (rPage.IsExcluded())
            s.aDrawingPage.Set("presentation:visibility", "hidden");
        // Said either way: a reader's default may hide the master's objects (Calligra draws no
        // master object on a page that does not show them).
        for (const auto& [pName, nLayer] : MASTER_LAYERS)
            if (const QdrLayerID nId = mrDoc.GetLayerAdmin().GetLayerID(QdResId(nLayer).toString());
                rPage.TRG_HasMasterPage() && nId != QDRLAYER_NOTFOUND)
                s.aDrawingPage.Set(
                    pName, rPage.TRG_GetMasterPageVisibleLayers().IsSet(nId) ? "true" : "false");
        // How the show moves on: 0 by the user, 1 after the page's time, 2 after its effects.
        static constexpr const char* CHANGES[] = {"manual", "automatic", "semi-automatic"};
        const PresChange eChange = rPage.GetPresChange();
        // For a slide moved on by the user nothing is written: importHeaderFooter takes a missing
        // type as 0. The duration goes along just with the two automatic ways, which need it.
        if (eChange > 0 && eChange < 3)
        {
            s.aDrawingPage.Set("presentation:transition-type", CHANGES[eChange]);
            const sal_uInt32 n = rPage.GetTime();
            char aBuf[48];
            // 3725 seconds give "PT01H02M05S", which parseDuration reads back as 3600 + 120 + 5.
            std::snprintf(aBuf, sizeof aBuf, "PT%02uH%02uM%02uS", unsigned(n / 3600),
                          unsigned(n / 60 % 60), unsigned(n % 60));
            s.aDrawingPage.Set("presentation:duration", aBuf);
        }
        // The transition is also written as a filter in the animations by exportAnimations. On
        // import this style is read first and decides the type; the filter adds the exact
        // duration.
        saveTransition(rPage, s.aDrawingPage);
        saveTransitionSpeed(rPage, s.aDrawingPage);
        backgroundFill(d, rPage, s.aDrawingPage);
        if (rPage.IsSoundOn())
            s.aPageSound = utf8(rPage.GetSoundFile());
        p.aStyle = autoStyle(d.aAutoStyles, std::move(s), "dp");
    }

    // One name per layout in use, "AL<n>T<layout>", declared in styles.xml.
    static std::string presentationLayoutName(odfio::PresentationDocument& d, AutoLayout eLayout)
    {
        // The layout's number follows the T, so layout 20 met second gives "AL2T20". The
        // comparison takes the whole rest from the T on, so T2 is not mistaken for T20.
        const std::string aSuffix = "T" + std::to_string(int(eLayout));
        for (const std::string& r : d.aPresentationPageLayouts)
            if (r.substr(r.find('T')) == aSuffix)
                return r;
        const std::string aName =
            "AL" + std::to_string(d.aPresentationPageLayouts.size() + 1) + aSuffix;
        d.aPresentationPageLayouts.push_back(aName);
        return aName;
    }

    // A slide's draw:name: its own name, else one of ours by its number.
    static std::string fileName(QdPage& rSlide, sal_uInt16 nIndex)
    {
        // The real name is empty for a slide the user has not named, while GetName would give a
        // display name. setupPage recognises the "page3" given to the third slide and leaves it
        // unnamed again.
        const rtl::OUString aReal = rSlide.GetRealName();
        return aReal.isEmpty() ? "page" + std::to_string(nIndex + 1) : utf8(aReal);
    }

    // A click's bookmark holds a slide's display name; the file names the slide's draw:name.
    void namePageTargets()
    {
        // Runs before the masters, whose shapes may have click actions too. Of several slides with
        // the same display name the first is kept, as emplace does not replace an entry.
        for (sal_uInt16 i = 0; i < mrDoc.GetQdPageCount(PK_STANDARD); ++i)
            if (QdPage* pSlide = mrDoc.GetQdPage(i, PK_STANDARD))
                maPageTargets.emplace(pSlide->GetName(), fileName(*pSlide, i));
    }

    void exportPages(odfio::PresentationDocument& d)
    {
        const sal_uInt16 nCount = mrDoc.GetQdPageCount(PK_STANDARD);
        // Sized before the loop and filled by index, so entry i is the file name of slide i.
        // Custom shows and the start page are translated with this list.
        maPageNames.resize(nCount);
        maFieldContext.nPageCount = nCount;
        d.aPages.reserve(d.aPages.size() + nCount);
        for (sal_uInt16 i = 0; i < nCount; ++i)
        {
            QdPage* pSlide = mrDoc.GetQdPage(i, PK_STANDARD);
            odfio::DrawPage p;
            p.aName = fileName(*pSlide, i);
            maPageNames[i] = p.aName;
            // A slide without master, or with one of another type, is written without a master
            // name; import then gives it the first master it has.
            if (pSlide->TRG_HasMasterPage())
                if (auto* pMaster = dynamic_cast<QdPage*>(&pSlide->TRG_GetMasterPage()))
                    p.aMasterPage = EncodeStyleName(layoutPrefix(pMaster->GetLayoutName()));
            p.aPresentationLayout = presentationLayoutName(d, pSlide->GetAutoLayout());
            // Sets the page's style as well as its three references; nothing after it touches the
            // style again.
            exportHeaderFooter(d, *pSlide, p);
            maFieldContext.nPageNumber = i + 1;
            maFieldContext.pDataStyles = &d.aDataStyles;
            // First the objects get ids, then the animation tree uses them and adds ids for
            // paragraphs, then the shapes are written with both. In another order the tree would
            // name elements that do not carry their id in the file.
            nameAnimationTargets(*pSlide);
            // before the shapes: the tree names the paragraphs their text gives an id
            exportAnimations(*pSlide, p);
            exportShapes(*pSlide, p.aShapes, d.aAutoStyles);
            // Slide and notes have the same index in their kinds. The notes page has its own
            // header and footer texts, but none of the slide's other settings.
            if (QdPage* pNotes = mrDoc.GetQdPage(i, PK_NOTES))
            {
                p.aNotes.bPresent = true;
                exportDecls(d, pNotes->getHeaderFooterSettings(), p.aNotes.aUseHeader,
                            p.aNotes.aUseFooter, p.aNotes.aUseDateTime);
                exportShapes(*pNotes, p.aNotes.aShapes, d.aAutoStyles);
            }
            d.aPages.push_back(std::move(p));
        }
    }

    // The objects of the page that its animations act on get ids to be named by.
    void nameAnimationTargets(QdPage& rSlide)
    {
        // On a slide without animations no object gets an id for them, which keeps the file free
        // of ids that nothing names. Otherwise the objects inside groups are included, since an
        // effect may act on one of them.
        if (!rSlide.hasAnimationNode())
            return;
        QdrObjListIter aIter(rSlide, IM_DEEPWITHGROUPS);
        while (aIter.IsMore())
            nameShape(*aIter.Next());
    }

    // One id per object, whoever needs it first: connectors and animations name the same one.
    void nameShape(const QdrObject& rObj)
    {
        // The number is raised just for a new object, so the ids run "id1", "id2" and so on
        // through the whole document and stay unique across pages.
        if (!maShapeIds.count(&rObj))
            maShapeIds.emplace(&rObj, "id" + std::to_string(++mnShapeIds));
    }

    // The slide's effects and its transition, which goes first into the timing root.
    void exportAnimations(QdPage& rSlide, odfio::DrawPage& p)
    {
        odfio::XmlElement e = exportEffects(rSlide);
        odfio::XmlElement aTransition = transitionElement(rSlide);
        if (!aTransition.aLocalName.empty())
        {
            // A slide with a transition but without effects needs a root to put it in; the node
            // type marks it as the timing root, as readers expect it. The transition goes in front
            // of the effects because it plays before them.
            if (e.aLocalName.empty())
            {
                e.aNamespace = odfio::ns::ANIMATION;
                e.aLocalName = "par";
                e.aAttributes.push_back(
                    {std::string(odfio::ns::PRESENTATION), "node-type", "timing-root"});
            }
            e.aChildren.insert(e.aChildren.begin(), std::move(aTransition));
        }
        // Both parts empty means no animation element for the page. importAnimations returns at
        // once for such a page.
        if (!e.aLocalName.empty())
            p.aAnimations.push_back(std::move(e));
    }

    odfio::XmlElement exportEffects(QdPage& rSlide)
    {
        if (!rSlide.hasAnimationNode())
            return {};
        // Called for the target of each animation; the text returned is the id to write. An empty
        // one means the target has no element on this page.
        const auto namer = [this, &rSlide](const orv::Any& rTarget)
        {
            orv::Reference<drawing::XShape> xShape;
            if (rTarget >>= xShape)
            {
                const QvxShape* pShape = QvxShape::getImplementation(xShape);
                const QdrObject* pObj = pShape ? pShape->GetQdrObject() : nullptr;
                // another page's shape is no element of this page to name
                const auto it = maShapeIds.find(pObj);
                // The order of the tests is needed: a null pObj is not in the map, as nameShape
                // takes a reference, so the first test ends the expression before GetPage is
                // called on it.
                if (it == maShapeIds.end() || pObj->GetPage() != &rSlide)
                    return std::string();
                return it->second;
            }
            animations::ParagraphTarget aParagraph;
            if (rTarget >>= aParagraph)
                return nameParagraph(rSlide, aParagraph);
            return std::string();
        };
        return odfio::ExportAnimationsElement(rSlide.getAnimationNode(), namer);
    }

    // A paragraph of a shape's text on the slide gets an id its text:p is written with; one
    // that is not written (no such paragraph, a prompt, another page's shape) gets none.
    std::string nameParagraph(QdPage& rSlide, const animations::ParagraphTarget& rTarget)
    {
        const QvxShape* pShape = QvxShape::getImplementation(rTarget.Shape);
        const QdrObject* pObj = pShape ? pShape->GetQdrObject() : nullptr;
        const auto itShape = maShapeIds.find(pObj);
        if (!pObj || itShape == maShapeIds.end() || pObj->GetPage() != &rSlide ||
            rTarget.Paragraph < 0)
            return {};
        // The text is asked for in the way exportShape does it, so a prompt or a missing text
        // gives no id that would point nowhere.
        const OutlinerParaObject* pText =
            writtenText(*pObj, rSlide.GetPresObjKind(const_cast<QdrObject*>(pObj)));
        if (!pText || rTarget.Paragraph >= pText->Count())
            return {};
        // The id is made of the shape's and the paragraph's number from 1: paragraph index 1 of
        // "id4" is "id4p2". Several effects on the same paragraph get the same id, and emplace
        // keeps the one entry.
        const std::string aId = itShape->second + "p" + std::to_string(rTarget.Paragraph + 1);
        maParagraphIds.emplace(std::pair(pObj, rTarget.Paragraph), aId);
        return aId;
    }

    // The show's settings by the file's names: its first slide's page name, its custom show's.
    void exportShowSettings(odfio::ShowSettings& r) const
    {
        const SlideShowSettings& rSettings = mrDoc.getPresentationSettings();
        const QdCustomShowList* pShows = mrDoc.GetCustomShowList(false);
        const QdCustomShow* pShow = pShows ? pShows->GetCurObject() : nullptr;
        // A custom show has priority; otherwise a start slide is named when the show does not run
        // through all slides. If neither can be found, both stay empty, and import then shows all
        // slides.
        if (rSettings.mbCustomShow && pShow)
            r.aShow = utf8(pShow->GetName());
        else if (!rSettings.mbAll)
            for (sal_uInt16 i = 0; i < mrDoc.GetQdPageCount(PK_STANDARD) && i < maPageNames.size();
                 ++i)
                if (showPageName(*mrDoc.GetQdPage(i, PK_STANDARD)) == rSettings.maPresPage)
                {
                    r.aStartPage = maPageNames[i];
                    break;
                }
        r.bFullScreen = rSettings.mbFullScreen;
        r.bEndless = rSettings.mbEndless;
        // Compared with a fresh settings object, so the default pause is left out of the file and
        // a reader keeps its own; import then does not touch the value.
        if (rSettings.mnPauseTimeout != SlideShowSettings().mnPauseTimeout)
            r.nPause = rSettings.mnPauseTimeout;
        r.bShowLogo = rSettings.mbShowPauseLogo;
        r.bForceManual = rSettings.mbManual;
        r.bMouseVisible = rSettings.mbMouseVisible;
        r.bMouseAsPen = rSettings.mbMouseAsPen;
        r.bStartWithNavigator = rSettings.mbStartWithNavigator;
        r.bAnimations = rSettings.mbAnimationAllowed;
        // The file's flag has the opposite sense of the model's; importShowSettings turns it round
        // again.
        r.bTransitionOnClick = !rSettings.mbLockedPages;
        r.bStayOnTop = rSettings.mbAlwaysOnTop;
    }

    void exportCustomShows(odfio::PresentationDocument& d)
    {
        // With false no list is made just for saving.
        QdCustomShowList* pList = mrDoc.GetCustomShowList(false);
        if (!pList)
            return;
        for (sal_uInt32 i = 0; i < pList->Count(); ++i)
        {
            const QdCustomShow* pShow = pList->GetObject(i);
            odfio::CustomShow s;
            s.aName = utf8(pShow->GetName());
            for (sal_uInt32 n = 0; n < pShow->Count(); ++n)
                if (const QdPage* pPage = pShow->GetObject(n))
                {
                    // Slides have the page numbers 1, 3, 5, which give the indexes 0, 1, 2 of
                    // maPageNames. This is why the custom shows come after exportPages.
                    const sal_uInt16 nIndex = sal_uInt16((pPage->GetPageNum() - 1) / 2);
                    if (nIndex < maPageNames.size())
                        s.aPages.push_back(maPageNames[nIndex]);
                }
            d.aCustomShows.push_back(std::move(s));
        }
    }

    QdDrawDocument& mrDoc;
    QvNumberFormatter maFormatter;
    // Shared by all text exported. Its page number, count and data style list have to be set
    // before the shapes of a master or slide are written.
    FieldContext maFieldContext;
    std::map<QdrLayerID, std::string> maLayerNames;
    // Holds shapes from all pages. Whether an object belongs to the page at hand is therefore
    // tested separately where it matters, as in exportEffects.
    std::map<const QdrObject*, std::string> maShapeIds;
    // Ordered by object first, then by paragraph; nameParagraphs depends on this order.
    std::map<std::pair<const QdrObject*, sal_Int16>, std::string> maParagraphIds;
    int mnShapeIds = 0;
    // The last number given per prefix, for example "gr" or "P". A prefix not met before starts at
    // 0, so its first name ends in 1.
    std::map<std::string, int> mnAutoCounters;
    // The list style name of each numbering rule met, by the style list it went into.
    std::vector<std::tuple<const std::vector<odfio::Style>*, QvxNumRule, std::string>>
        maListStyleNames;
    int mnDeclCounters[3] = {0, 0, 0};
    // Empty until exportPages has run; the slides' draw:names by index.
    std::vector<std::string> maPageNames;
    std::map<rtl::OUString, std::string> maPageTargets;          // display names to draw:name
    std::vector<odfio::DrawDefinition>* mpDefinitions = nullptr; // the document's, while it runs
    std::vector<odfio::PackagePicture>* mpPictures = nullptr;    // the same
};

// ------------------------------------------------------------------------------------------
// Import

class Importer
{
public:
    // Holds references to the document and the content read, and its lists keep pointers into
    // both. Content and pages therefore have to stay in place until Run has returned, and one
    // object serves one import.
    Importer(QdDrawDocument& rDoc, const odfio::PresentationDocument& rContent)
        : mrDoc(rDoc), mrContent(rContent)
    {
    }

    void Run(ImportScope eScope)
    {
        // The part from the separator on is taken from the new document's first master, for
        // example "~LT~Outline" of "Default~LT~Outline". It may be translated, so importMasters
        // appends this text to the imported names instead of a fixed one.
        QdPage* pMaster = mrDoc.GetMasterQdPage(0, PK_STANDARD);
        if (pMaster)
        {
            const rtl::OUString aLayout = pMaster->GetLayoutName();
            const sal_Int32 nSep = aLayout.indexOf(rtl::OUString(SEPARATOR));
            maOutlineSuffix = nSep < 0 ? rtl::OUString() : aLayout.copy(nSep);
        }
        // The definitions come first, since the styles name gradients, hatches and bitmaps by
        // them. The graphic styles follow, as shapes and list styles look up their sheets by name.
        DefinitionsToTables(mrContent.aDefinitions, mrDoc, &mrContent.aPictures);
        importGraphicStyles();
        if (eScope == ImportScope::Everything)
        {
            // Order matters here. importMasters creates the layout sheets that
            // importPresentationStyles then fills; importPages collects the connectors, bookmarks
            // and slide names that the steps after it use; the show's settings look for a custom
            // show, so the shows come before them.
            importDefaultGraphicStyle();
            importSettings();
            importLayers();
            importMasters();
            importPresentationStyles();
            importPages();
            connectEdges();
            nameBookmarkedPages();
            importCustomShows();
            importShowSettings();
        }
        else
            importPresentationStyles();
    }

private:
    const odfio::Style* findStyle(const std::string& rName, const char* pFamily, bool bMaster) const
    {
        // An empty name is the usual way of saying "no style", so it must not match a nameless
        // entry such as a default style.
        if (rName.empty())
            return nullptr;
        // Automatic styles come before the common ones, so one of the same name and family hides
        // the common one. bMaster chooses the automatic list, because a master's and a slide's
        // styles may have the same name with other contents.
        for (const auto* pList :
             {bMaster ? &mrContent.aMasterAutoStyles : &mrContent.aAutoStyles, &mrContent.aStyles})
            for (const odfio::Style& r : *pList)
                if (r.aName == rName && r.aFamily == pFamily)
                    return &r;
        return nullptr;
    }

    void importSettings()
    {
        // Settings are taken in the file's order, and names that are not known here are passed
        // over. "PrinterIndependentLayout" also starts with "Print", so its own test has to stand
        // before the general one for print settings.
        for (const odfio::ConfigItem& r : mrContent.aSettings)
        {
            if (r.aName == "IsSummationOfParagraphs")
                mrDoc.SetSummationOfParagraphs(r.aValue == "true");
            else if (r.aName == "PrinterIndependentLayout")
                mrDoc.SetPrinterIndependentLayoutMode(r.aValue == "high-resolution" ? 2 : 1);
            else if (r.aName == "PageNumberFormat" && !r.aValue.empty())
                mrDoc.SetPageNumType(std::atoi(r.aValue.c_str()));
            else if (r.aName == "MeasureUnit")
                importMeasureUnit(r.aValue);
            else if (r.aName.rfind("IsPrint", 0) == 0 || r.aName.rfind("Print", 0) == 0)
                importPrintSetting(r);
        }
    }

    // A unit the model does not know leaves the one the document was made with.
    void importMeasureUnit(const std::string& rValue)
    {
        sal_Int32 nUnit = 0;
        const char* pEnd = rValue.data() + rValue.size();
        // The text has to be a whole number to its last character: "8" is taken, "8x" and "" are
        // not. The range test comes before the cast to 16 bits, where a larger value would turn
        // into another unit.
        const auto aResult = std::from_chars(rValue.data(), pEnd, nUnit);
        if (aResult.ec != std::errc() || aResult.ptr != pEnd || nUnit < SAL_MIN_INT16 ||
            nUnit > SAL_MAX_INT16)
            return;
        const sal_uInt16 nField = QvxMeasureUnitToFieldUnit(sal_Int16(nUnit));
        if (nField != 0xFFFF)
            mrDoc.SetUIUnit(nField);
    }

    void importPrintSetting(const odfio::ConfigItem& r)
    {
        // Asked for per setting, and true because the options need a printer to be kept in. If
        // there is none even then, the setting is dropped.
        QdOptionsPrint* pPrint = printOptionsOf(mrDoc, true);
        if (!pPrint)
            return;
        for (const PrintFlag& rFlag : PRINT_FLAGS)
            if (r.aName == rFlag.pName)
                (pPrint->*rFlag.pSet)(r.aValue == "true");
        // The two numeric options are checked against their ranges, so an unreadable or unsuitable
        // value leaves the printer's own. atoi gives 0 for text without a number: handouts refuse
        // it, while for the quality 0 is a valid value.
        const int n = std::atoi(r.aValue.c_str());
        if (r.aName == "PrintHandoutPages" && n >= 1 && n <= 9)
            pPrint->SetHandoutPages(sal_uInt16(n));
        else if (r.aName == "PrintQuality" && n >= 0 && n <= 2)
            pPrint->SetOutputQuality(sal_uInt16(n));
    }

    void importLayers()
    {
        QdrLayerAdmin& rAdmin = mrDoc.GetLayerAdmin();
        // The new document already has the standard layers, which findLayer recognises by the
        // file's names, so just layers of the user's own are added, and a name listed twice is
        // added once.
        for (const std::string& rName : mrContent.aLayers)
            if (!rName.empty() && !findLayer(rAdmin, rName))
                rAdmin.NewLayer(ustr(rName));
    }

    // The file's default graphic style is what every graphic style and every shape of no style
    // falls back on: its fill and line become the pool's, as the export writes the pool's.
    void importDefaultGraphicStyle()
    {
        QfxItemPool& rPool = mrDoc.GetItemPool();
        for (const odfio::Style& s : mrContent.aStyles)
        {
            if (!s.bDefault || s.aFamily != "graphic")
                continue;
            // Limited to line and fill, the same ranges as exportDefaultStyle. Other properties of
            // the default style have no place in this set and do not change the pool's defaults.
            QfxItemSet aSet(rPool,
                            {XATTR_LINE_FIRST, XATTR_LINE_LAST, XATTR_FILL_FIRST, XATTR_FILL_LAST});
            StyleToItems(s, aSet, &mrContent.aDefinitions, &mrContent.aPictures);
            QfxItemIter aIter(aSet);
            for (const QfxPoolItem* p = aIter.FirstItem(); p; p = aIter.NextItem())
                rPool.SetPoolDefaultItem(*p);
            // Remembers whether the file itself said something about fill and line.
            // textFrameDefaults reads both flags and must not hide a fill or line that the file's
            // default gives; the shapes are made after this step.
            mbDefaultFill = mbDefaultFill || s.aGraphic.Find("draw:fill");
            mbDefaultStroke = mbDefaultStroke || s.aGraphic.Find("draw:stroke");
        }
    }

    void importGraphicStyles()
    {
        // Graphic and cell styles: sheets of their own family, by name.
        QdStyleSheetPool* pPool = mrDoc.GetQdStyleSheetPool();
        // A sheet's parent may stand further down in the list, so the pairs are collected here and
        // linked once the loop has made every sheet.
        std::vector<std::pair<QfxStyleSheetBase*, rtl::OUString>> aParents;
        for (const odfio::Style& s : mrContent.aStyles)
        {
            const QfxStyleFamily eFamily = s.aFamily == "graphic"      ? QFX_STYLE_FAMILY_PARA
                                           : s.aFamily == "table-cell" ? QFX_STYLE_FAMILY_FRAME
                                                                       : QFX_STYLE_FAMILY_NONE;
            if (eFamily == QFX_STYLE_FAMILY_NONE || s.aName.empty())
                continue;
            // The display name is the sheet's real name; where it is missing the encoded one is
            // decoded. sheetName uses the same rule for parents, so the reference fits.
            const rtl::OUString aName =
                s.aDisplayName.empty() ? DecodeStyleName(s.aName) : ustr(s.aDisplayName);
            // A sheet the document already has is filled with the file's items instead of being
            // doubled. New ones are marked as the user's own.
            QfxStyleSheetBase* pSheet = pPool->Find(aName, eFamily);
            if (!pSheet)
                pSheet = &pPool->Make(aName, eFamily, QFXSTYLEBIT_USERDEF);
            StyleToItems(s, pSheet->GetItemSet(), &mrContent.aDefinitions, &mrContent.aPictures);
            // The parent's name is resolved within the same family, since a cell style and a
            // graphic style may share a name.
            if (!s.aParent.empty())
                aParents.emplace_back(pSheet, sheetName(s.aParent, s.aFamily));
        }
        // Parents come after every sheet exists; a parent that is missing or would make a cycle
        // is dropped by the sheet.
        for (auto& [pSheet, aParent] : aParents)
            if (aParent != pSheet->GetName())
                pSheet->SetParent(aParent);
    }

    rtl::OUString sheetName(const std::string& rStyleName, const std::string& rFamily) const
    {
        // The style list is searched for a display name first, because decoding the encoded name
        // need not give the same text. A style without one, or one that the file does not define,
        // falls back on decoding.
        for (const odfio::Style& s : mrContent.aStyles)
            if (s.aFamily == rFamily && s.aName == rStyleName && !s.aDisplayName.empty())
                return ustr(s.aDisplayName);
        return DecodeStyleName(rStyleName);
    }

    rtl::OUString graphicSheetName(const std::string& rStyleName) const
    {
        return sheetName(rStyleName, "graphic");
    }

    // "Default-outline1" as the sheet "Default~LT~Outline 1", or null.
    QfxStyleSheetBase* presentationSheet(const std::string& rName)
    {
        // The last dash divides the name, since a layout's own name may contain dashes:
        // "My-Layout-outline1" is layout "My-Layout" with the role "outline1". No suffix in the
        // table contains one.
        const std::size_t nDash = rName.rfind('-');
        if (nDash == std::string::npos)
            return nullptr;
        const rtl::OUString aPrefix = DecodeStyleName(rName.substr(0, nDash));
        const std::string aSuffix = rName.substr(nDash + 1);
        QdStyleSheetPool* pPool = mrDoc.GetQdStyleSheetPool();
        const std::vector<rtl::OUString> aNames = pPool->MakeLayoutSheetNames(aPrefix);
        // The reverse of presentationStyleName, with the same parallel lists. Null comes out for
        // an unknown suffix and also when the pool has no such sheet; the sheet is looked up, not
        // created.
        for (std::size_t i = 0; i < aNames.size() && i < std::size(LAYOUT_SUFFIXES); ++i)
            if (aSuffix == LAYOUT_SUFFIXES[i])
                return pPool->Find(aNames[i], QFX_STYLE_FAMILY_PAGE);
        return nullptr;
    }

    void importPresentationStyles()
    {
        // Fills the sheets that exist already. For a full import importMasters has made them for
        // each master of the file; for styles alone, just the layouts present in the document are
        // affected. Parents are not set here, as the layout's sheets have theirs.
        for (const odfio::Style& s : mrContent.aStyles)
            if (s.aFamily == "presentation")
                if (QfxStyleSheetBase* pSheet = presentationSheet(s.aName))
                    StyleToItems(s, pSheet->GetItemSet(), &mrContent.aDefinitions,
                                 &mrContent.aPictures);
    }

    void applyPageLayout(QdPage& rPage, const std::string& rName)
    {
        for (const odfio::PageLayout& r : mrContent.aPageLayouts)
            if (r.aName == rName)
            {
                // A size counts when both directions are positive; otherwise the page keeps the
                // one it was made with. Borders are set in both cases, the orientation just when
                // the file gives one. An unknown layout name changes nothing.
                if (r.nWidth > 0 && r.nHeight > 0)
                    rPage.SetSize(Size(r.nWidth, r.nHeight));
                rPage.SetBorder(r.nLeft, r.nTop, r.nRight, r.nBottom);
                if (!r.aOrientation.empty())
                    rPage.SetOrientation(r.aOrientation == "landscape" ? 1 : 0);
                return;
            }
    }

    // The fill of the page's drawing-page style as its background object's own items; a slide
    // gets a background object of its own only when its style has a fill.
    void applyBackground(QdPage& rPage, const std::string& rStyle)
    {
        const odfio::Style* s = findStyle(rStyle, "drawing-page", rPage.IsMasterPage());
        if (!s)
            return;
        // Just the listed properties go on, as the drawing-page style also holds the transition
        // and the visibility flags. If none is there, the page gets no background object and keeps
        // showing its master's.
        odfio::PropertyList aFill;
        for (const char* pName : BACKGROUND_PROPERTIES)
            if (const std::string* v = s->aDrawingPage.Find(pName))
                aFill.Set(pName, *v);
        if (aFill.empty())
            return;
        // The existing object is used where there is one, as clearObjects keeps it on masters; a
        // slide has lost its own by now and gets a new one.
        QdrObject* pBackground = rPage.GetPresObj(PRESOBJ_BACKGROUND);
        if (!pBackground)
            pBackground = rPage.CreateDefaultPresObj(PRESOBJ_BACKGROUND, true);
        if (!pBackground)
            return;
        QfxItemSet aSet(mrDoc.GetItemPool());
        GraphicPropertiesToItems(aFill, aSet, &mrContent.aDefinitions, &mrContent.aPictures);
        // Properties that gave no item, for example a gradient name without definition, leave the
        // object with the look it has.
        if (!aSet.Count())
            return;
        pBackground->SetMergedItemSet(aSet);
        // The file's fill is the page's content, painted like the background it was saved from.
        pBackground->SetEmptyPresObj(false);
    }

    static void clearObjects(QdPage& rPage, bool bKeepBackground)
    {
        // Counts down from the end, because removing object i moves the later ones: those not yet
        // visited have smaller indexes and stay where they are. The condition tests before it
        // decrements, so the loop also ends correctly for an empty page.
        for (sal_uInt32 i = rPage.GetObjCount(); i-- > 0;)
        {
            QdrObject* pObj = rPage.GetObj(i);
            if (bKeepBackground && rPage.GetPresObjKind(pObj) == PRESOBJ_BACKGROUND)
                continue;
            // The page's record of its placeholder is removed before the object is deleted, so
            // that no entry is left pointing to it. NbcRemoveObject hands the object back, and it
            // is deleted here.
            rPage.RemovePresObj(pObj);
            delete rPage.NbcRemoveObject(i);
        }
    }

    QdPage* newPage(bool bMaster, PageKind eKind, const QdPage& rLike)
    {
        // The page takes size, borders and orientation from a page of its kind. It is not in the
        // document yet: the caller has to insert it, and until then nothing else holds it.
        auto* pPage = static_cast<QdPage*>(mrDoc.AllocPage(bMaster));
        pPage->SetPageKind(eKind);
        pPage->SetSize(rLike.GetSize());
        pPage->SetBorder(rLike.GetLftBorder(), rLike.GetUppBorder(), rLike.GetRgtBorder(),
                         rLike.GetLwrBorder());
        pPage->SetOrientation(rLike.GetOrientation());
        return pPage;
    }

    void importMasters()
    {
        QdPage* pFirst = mrDoc.GetMasterQdPage(0, PK_STANDARD);
        QdPage* pFirstNotes = mrDoc.GetMasterQdPage(0, PK_NOTES);
        // The import builds on the master and notes master that the new document was made with. If
        // one is missing, no master is imported and importPages deals with the empty map.
        if (!pFirst || !pFirstNotes)
            return;
        QdStyleSheetPool* pPool = mrDoc.GetQdStyleSheetPool();
        for (std::size_t i = 0; i < mrContent.aMasterPages.size(); ++i)
        {
            const odfio::MasterPage& m = mrContent.aMasterPages[i];
            const rtl::OUString aName =
                m.aDisplayName.empty() ? DecodeStyleName(m.aName) : ustr(m.aDisplayName);
            // A master without a name, or with one that was met before, is skipped. The first of
            // two with the same name is kept, and slides naming it get that one.
            if (aName.isEmpty() || maMasters.count(m.aName))
                continue;
            QdPage* pMaster = pFirst;
            QdPage* pNotes = pFirstNotes;
            // The first master taken reuses the two pages that exist, so no surplus empty master
            // stays in the document; each further one gets a new pair. The map's being empty is
            // the test, not i == 0, because the first entries may have been skipped.
            if (!maMasters.empty())
            {
                pMaster = newPage(true, PK_STANDARD, *pFirst);
                pNotes = newPage(true, PK_NOTES, *pFirstNotes);
                mrDoc.InsertMasterPage(pMaster);
                mrDoc.InsertMasterPage(pNotes);
            }
            const rtl::OUString aLayout = aName + maOutlineSuffix;
            // The sheets have to exist before the layout name is set and before shapes are made,
            // as presentationSheet looks them up by this layout.
            pPool->CreateLayoutSheets(aLayout, true);
            pMaster->SetLayoutName(aLayout);
            pNotes->SetLayoutName(aLayout);
            applyPageLayout(*pMaster, m.aPageLayout);
            applyPageLayout(*pNotes, m.aNotes.aPageLayout);
            // The background object stays, since applyBackground fills it and a style without a
            // fill leaves it as it is. The other objects give way to the file's shapes.
            clearObjects(*pMaster, true);
            clearObjects(*pNotes, true);
            applyBackground(*pMaster, m.aStyle);
            // Stored under the encoded name, which is how slides name their master in the file.
            // The pair keeps the notes master at hand for the slide's notes page.
            maMasters[m.aName] = {pMaster, pNotes};
            maPendingShapes.push_back({pMaster, &m.aShapes, true});
            if (m.aNotes.bPresent)
                maPendingShapes.push_back({pNotes, &m.aNotes.aShapes, true});
        }
        if (!maMasters.empty())
            mrDoc.RepairMasterPageOrder();
        // Masters get their shapes before any slide takes a layout, which would otherwise
        // give an empty master placeholders of its own.
        insertPending();
    }

    void insertPending()
    {
        // Makes and inserts the shapes in the file's order, which is also their order from bottom
        // to top. The list is emptied at the end, as it is filled twice: once for the masters,
        // once for the slides.
        for (const Pending& r : maPendingShapes)
            for (const odfio::Shape& s : *r.pShapes)
                if (QdrObject* pObj = makeShape(s, *r.pPage, r.bMaster))
                    insert(*r.pPage, pObj, s);
        maPendingShapes.clear();
    }

    void importPages()
    {
        QdPage* pFirst = mrDoc.GetQdPage(0, PK_STANDARD);
        QdPage* pFirstNotes = mrDoc.GetQdPage(0, PK_NOTES);
        if (!pFirst || !pFirstNotes)
            return;
        // Without master pages of its own (no styles.xml) every slide takes the first one.
        if (maMasters.empty())
            if (QdPage* pMaster = mrDoc.GetMasterQdPage(0, PK_STANDARD))
                if (QdPage* pNotesMaster = mrDoc.GetMasterQdPage(0, PK_NOTES))
                    maMasters[std::string()] = {pMaster, pNotesMaster};
        std::vector<std::pair<QdPage*, QdPage*>> aPages;
        for (std::size_t i = 0; i < mrContent.aPages.size(); ++i)
        {
            QdPage* pSlide = pFirst;
            QdPage* pNotes = pFirstNotes;
            if (i > 0)
            {
                // Position 0 is the handout, after which slides and notes alternate: slide 0 at 1
                // and 2, slide 2 at 5 and 6. The first pair exists already and is reused.
                pSlide = newPage(false, PK_STANDARD, *pFirst);
                pNotes = newPage(false, PK_NOTES, *pFirstNotes);
                mrDoc.InsertPage(pSlide, sal_uInt16(2 * i + 1));
                mrDoc.InsertPage(pNotes, sal_uInt16(2 * i + 2));
            }
            aPages.emplace_back(pSlide, pNotes);
        }
        // The pages are all inserted first and set up afterwards, and the shapes wait in
        // maPendingShapes. A shape can therefore refer to a slide that comes after its own.
        for (std::size_t i = 0; i < aPages.size(); ++i)
            setupPage(mrContent.aPages[i], i, *aPages[i].first, *aPages[i].second);
        insertPending();
        // Animations come after the shapes, as their targets are looked up by the ids that
        // makeShape and keepParagraphIds record.
        for (std::size_t i = 0; i < aPages.size(); ++i)
            importAnimations(mrContent.aPages[i], *aPages[i].first);
    }

    // A tree naming elements the page does not have keeps those animations without a target.
    void importAnimations(const odfio::DrawPage& p, QdPage& rSlide)
    {
        if (p.aAnimations.empty())
            return;
        // The slide's transition lives in the page, not in its tree of effects.
        odfio::XmlElement aRoot = p.aAnimations.front();
        // The page now has the transition. If the root held nothing else there are no effects, and
        // an empty tree would make the slide look animated. When nothing was taken, the tree goes
        // on unchanged.
        if (takeTransitionFilter(aRoot, rSlide) && aRoot.aChildren.empty())
            return;
        const auto shapeOf = [](QdrObject& rObj)
        { return orv::Reference<drawing::XShape>(rObj.getOrvShape(), orv::QUERY); };
        // Shape ids are tried before paragraph ids. An unknown id gives an empty value, and the
        // animation is kept without target.
        const auto resolver = [this, &shapeOf](const std::string& rId)
        {
            if (const auto it = maShapeIds.find(rId); it != maShapeIds.end())
                return orv::Any(shapeOf(*it->second));
            if (const auto it = maParagraphIds.find(rId); it != maParagraphIds.end())
                return orv::Any(
                    animations::ParagraphTarget(shapeOf(*it->second.first), it->second.second));
            return orv::Any();
        };
        const orv::Reference<animations::XAnimationNode> xRoot =
            odfio::ImportAnimations(aRoot, &qd::CreateAnimationNode, resolver);
        if (xRoot.is())
            rSlide.setAnimationNode(xRoot);
    }

    void setupPage(const odfio::DrawPage& p, std::size_t nIndex, QdPage& rSlide, QdPage& rNotes)
    {
        // An unknown or missing master name leads to the first one in the map, which is ordered by
        // name, not by place in the file. With an empty map the slide keeps the master it has.
        auto it = maMasters.find(p.aMasterPage);
        if (it == maMasters.end())
            it = maMasters.begin();
        if (it != maMasters.end())
        {
            // Size, borders and layout name are taken from the master, since the file gives them
            // there and not on the slide. The notes page follows the notes master of the same
            // pair.
            rSlide.TRG_SetMasterPage(*it->second.first);
            rNotes.TRG_SetMasterPage(*it->second.second);
            rSlide.SetLayoutName(it->second.first->GetLayoutName());
            rNotes.SetLayoutName(it->second.first->GetLayoutName());
            rSlide.SetSize(it->second.first->GetSize());
            rSlide.SetBorder(it->second.first->GetLftBorder(), it->second.first->GetUppBorder(),
                             it->second.first->GetRgtBorder(), it->second.first->GetLwrBorder());
            rNotes.SetSize(it->second.second->GetSize());
        }
        // An automatic name of ours ("page3" on the third slide) leaves the slide unnamed.
        if (p.aName != "page" + std::to_string(nIndex + 1))
            rSlide.SetName(ustr(p.aName));
        // The layout is set before the objects are cleared, so nothing it might have put on the
        // slide stays among the file's shapes. Both pages lose the background object too;
        // applyBackground makes a new one when the style has a fill.
        setAutoLayout(rSlide, p.aPresentationLayout);
        importHeaderFooter(p, rSlide);
        clearObjects(rSlide, false);
        clearObjects(rNotes, false);
        applyBackground(rSlide, p.aStyle); // first: below every shape
        // The name from the file, not the display name, since custom shows, the start page and
        // bookmarks use it. Of two slides with the same name the first is found.
        maPageNames.emplace(p.aName, &rSlide);
        maPendingShapes.push_back({&rSlide, &p.aShapes, false});
        if (p.aNotes.bPresent)
        {
            // The notes keep their other settings: a copy is changed and set again.
            HeaderFooterSettings aNotes = rNotes.getHeaderFooterSettings();
            importDecls(aNotes, p.aNotes.aUseHeader, p.aNotes.aUseFooter, p.aNotes.aUseDateTime);
            rNotes.setHeaderFooterSettings(aNotes);
            maPendingShapes.push_back({&rNotes, &p.aNotes.aShapes, false});
        }
        // Lets makeShape connect the page thumbnail on a notes page with its own slide, whatever
        // number the file gives.
        maNotesOwners[&rNotes] = &rSlide;
    }

    static void setAutoLayout(QdPage& rSlide, const std::string& rName)
    {
        // Our layout names end in "T<layout>"; other programs' names say nothing we know.
        const std::size_t nT = rName.rfind('T');
        AutoLayout n = AUTOLAYOUT_NONE;
        if (rName.rfind("AL", 0) == 0 && nT != std::string::npos && nT + 1 < rName.size() &&
            rName.find_first_not_of("0123456789", nT + 1) == std::string::npos)
            n = AutoLayout(std::atoi(rName.c_str() + nT + 1));
        rSlide.SetAutoLayout(n, false, false);
    }

    /** The texts of the declarations the three references name. */
    void importDecls(HeaderFooterSettings& r, const std::string& rHeader,
                     const std::string& rFooter, const std::string& rDateTime) const
    {
        // Kind and name have to match, as names are unique within their kind alone. The
        // declarations are walked to the end, and a reference that names none leaves the setting
        // as it is.
        for (const odfio::HeaderFooterDecl& d : mrContent.aDecls)
        {
            const rtl::OUString aText = ustr(d.aText);
            if (d.eKind == odfio::HeaderFooterDecl::Header && d.aName == rHeader)
                r.headerText = aText;
            else if (d.eKind == odfio::HeaderFooterDecl::Footer && d.aName == rFooter)
                r.footerText = aText;
            else if (d.eKind == odfio::HeaderFooterDecl::DateTime && d.aName == rDateTime)
            {
                r.dateTimeFixed = d.bFixed;
                // A variable date has no text of its own, so one from before is cleared. Its
                // format is changed just when the data style is known; a negative result keeps the
                // format the page has.
                r.dateTimeText = d.bFixed ? aText : rtl::OUString();
                if (const sal_Int32 nFormat = DateTimeFormatOf(d.aDataStyle, mrContent.aDataStyles);
                    nFormat >= 0)
                    r.dateTimeFormat = nFormat;
            }
        }
    }

    // Whether the slide shows its master's background or background objects.
    void setMasterLayerVisible(QdPage& rSlide, sal_uInt16 nLayer, bool bVisible)
    {
        const QdrLayerID nId = mrDoc.GetLayerAdmin().GetLayerID(QdResId(nLayer).toString());
        if (!rSlide.TRG_HasMasterPage() || nId == QDRLAYER_NOTFOUND)
            return;
        // The set of visible layers is read, changed in one entry and set again, so the other
        // layers stay as they are. A slide without master has nothing to show, and a layer that
        // does not exist is passed over.
        SetOfByte aLayers = rSlide.TRG_GetMasterPageVisibleLayers();
        aLayers.Set(nId, bVisible);
        rSlide.TRG_SetMasterPageVisibleLayers(aLayers);
    }

    void importHeaderFooter(const odfio::DrawPage& p, QdPage& rSlide)
    {
        HeaderFooterSettings r = rSlide.getHeaderFooterSettings();
        importDecls(r, p.aUseHeader, p.aUseFooter, p.aUseDateTime);
        // Without a style the slide keeps its defaults and just gets the texts of its
        // declarations.
        if (const odfio::Style* s = findStyle(p.aStyle, "drawing-page", false))
        {
            auto flag = [&](const char* pName, bool& rFlag)
            {
                // A flag that the style does not give keeps the page's value. This differs from
                // the properties below, where a missing value counts as visible or as moved on by
                // hand.
                if (const std::string* v = s->aDrawingPage.Find(pName))
                    rFlag = *v == "true";
            };
            flag("presentation:display-header", r.headerVisible);
            flag("presentation:display-footer", r.footerVisible);
            flag("presentation:display-page-number", r.pageNumberVisible);
            flag("presentation:display-date-time", r.dateTimeVisible);
            rSlide.SetExcluded(s->aDrawingPage.Get("presentation:visibility") == "hidden");
            const std::string aChange = s->aDrawingPage.Get("presentation:transition-type");
            rSlide.SetPresChange(aChange == "automatic" ? 1 : aChange == "semi-automatic" ? 2 : 0);
            sal_uInt32 nSeconds = 0;
            if (parseDuration(s->aDrawingPage.Get("presentation:duration"), nSeconds))
                rSlide.SetTime(nSeconds);
            // The order gives the precedence: the smil: type first, the older style name where
            // there is none, then the speed as the duration. The animation's filter, read after
            // the shapes, may replace that duration.
            loadTransition(s->aDrawingPage, rSlide);
            loadLegacyTransition(s->aDrawingPage, rSlide);
            loadTransitionSpeed(s->aDrawingPage, rSlide);
            for (const auto& [pName, nLayer] : MASTER_LAYERS)
                if (const std::string* v = s->aDrawingPage.Find(pName))
                    setMasterLayerVisible(rSlide, nLayer, *v != "false");
            if (!s->aPageSound.empty())
            {
                rSlide.SetSound(true);
                rSlide.SetSoundFile(ustr(s->aPageSound));
            }
        }
        rSlide.setHeaderFooterSettings(r);
    }

    void insert(QdPage& rPage, QdrObject* pObj, const odfio::Shape& s)
    {
        // The object goes into the page before it is registered as a placeholder. Children of a
        // group are inserted into the group by makeShape and do not pass through here, so they are
        // not registered.
        rPage.NbcInsertObject(pObj);
        const PresObjKind eKind = presKindOf(s.aPresentationClass);
        if (eKind != PRESOBJ_NONE)
            rPage.InsertPresObj(pObj, eKind);
    }

    // A new drawing object for an imported shape of any kind (groups with their children),
    // with its geometry, text, style and presentation role; null for kinds without object.
    QdrObject* makeShape(const odfio::Shape& s, QdPage& rPage, bool bMaster)
    {
        // Width and height are at least 1, so that an object given with a size of 0, or none,
        // still has an area.
        const Rectangle aRect(Point(s.nX, s.nY),
                              Size(std::max(1, s.nWidth), std::max(1, s.nHeight)));
        const PresObjKind ePres = presKindOf(s.aPresentationClass);
        QdrObject* pObj = nullptr;
        switch (s.eKind)
        {
        case odfio::ShapeKind::Group:
        {
            // The children are made by the same method and inserted into the group's own list; one
            // without object is left out. aRect is not used here, as the group's extent follows
            // from its children.
            auto* pGroup = new QdrObjGroup;
            for (const odfio::Shape& c : s.aChildren)
                if (QdrObject* pChild = makeShape(c, rPage, bMaster))
                    pGroup->GetSubList()->NbcInsertObject(pChild);
            pObj = pGroup;
            break;
        }
        case odfio::ShapeKind::Scene3D:
            pObj = Make3DScene(s, mrDoc,
                               [&](QdrObject& rBody, const odfio::Shape& rShape)
                               { applyShapeStyle(rBody, rShape, bMaster); });
            break;
        case odfio::ShapeKind::PageThumbnail:
        {
            // On a notes page the thumbnail shows the page's own slide. Elsewhere the file's
            // number counts from 1, hence the - 1; without a number the object refers to no page.
            QdrPage* pRef = nullptr;
            if (auto it = maNotesOwners.find(&rPage); it != maNotesOwners.end())
                pRef = it->second;
            else if (s.nPageNumber > 0)
                pRef = mrDoc.GetQdPage(sal_uInt16(s.nPageNumber - 1), PK_STANDARD);
            pObj = new QdrPageObj(aRect, pRef);
            break;
        }
        case odfio::ShapeKind::Image:
        {
            Bitmap aBitmap;
            const odfio::PackagePicture* pPicture =
                FindPackagePicture(mrContent.aPictures, s.aHref);
            // Three cases: a picture kept in its native form, one that decodes to a bitmap, and
            // anything else as a link. The last one covers addresses outside the package as well
            // as package pictures that cannot be decoded.
            const std::string aNativeType = pPicture ? NativePictureMediaType(*pPicture) : "";
            if (!aNativeType.empty())
            {
                // Kept as the package holds it: nothing here draws it, saving keeps it.
                auto* pGraf = new QdrGrafObj(Graphic(), aRect);
                pGraf->SetNativePicture(std::make_shared<const std::vector<sal_uInt8>>(
                                            pPicture->aData.begin(), pPicture->aData.end()),
                                        ustr(aNativeType));
                pObj = pGraf;
            }
            else if (DecodePackagePicture(mrContent.aPictures, s.aHref, aBitmap))
                pObj = new QdrGrafObj(Graphic(aBitmap), aRect);
            else
            {
                auto* pGraf = new QdrGrafObj(Graphic(), aRect);
                pGraf->SetGraphicLink(ustr(s.aHref), rtl::OUString());
                pObj = pGraf;
            }
            if (!s.aImageMap.empty())
                pObj->AppendUserData(new QdIMapInfo(importImageMap(s.aImageMap)));
            break;
        }
        case odfio::ShapeKind::Plugin:
            pObj = makeMedia(s, aRect);
            break;
        case odfio::ShapeKind::FloatingFrame:
            pObj = new QdrOle2Obj(storeFloatingFrame(s, bMaster), aRect);
            break;
        case odfio::ShapeKind::Applet:
            pObj = new QdrOle2Obj(storeApplet(s), aRect);
            break;
        case odfio::ShapeKind::Object:
        {
            // The object's name in the storage is the link without its leading "./", which
            // exportShape puts in front.
            std::string aName = s.aHref;
            if (aName.rfind("./", 0) == 0)
                aName = aName.substr(2);
            pObj = new QdrOle2Obj(ustr(aName), aRect);
            break;
        }
        case odfio::ShapeKind::Rectangle:
            pObj = new QdrRectObj(aRect);
            break;
        case odfio::ShapeKind::Table:
            pObj = makeTable(s, aRect, bMaster);
            break;
        case odfio::ShapeKind::TextFrame:
            // The kind of text object follows from the presentation class. makeText later derives
            // level and mode from the object's identifier, so it has to be right from here on.
            pObj = new QdrRectObj(ePres == PRESOBJ_TITLE     ? OBJ_TITLETEXT
                                  : ePres == PRESOBJ_OUTLINE ? OBJ_OUTLINETEXT
                                                             : OBJ_TEXT,
                                  aRect);
            break;
        default:
            pObj = MakeDrawnObject(s);
            // Both ends may hang on shapes that are not made yet, so the connector is kept with
            // its description until connectEdges. The pointer to s stays valid because the content
            // is not changed during import.
            if (auto* pEdge = dynamic_cast<QdrEdgeObj*>(pObj))
                maConnectors.emplace_back(pEdge, &s);
            break;
        }
        if (!pObj)
            return nullptr;
        // The model comes before names, layer and styles, since items and sheets belong to it. A
        // group then skips the style and text part, which its children have each for themselves.
        pObj->SetModel(&mrDoc);
        pObj->SetName(ustr(s.aName));
        pObj->SetTitle(ustr(s.aTitle));
        pObj->SetDescription(ustr(s.aDescription));
        if (!s.aLayer.empty())
            if (const QdrLayer* pLayer = findLayer(mrDoc.GetLayerAdmin(), s.aLayer))
                pObj->NbcSetLayer(pLayer->GetID());
        if (s.eKind != odfio::ShapeKind::Group)
        {
            applyShapeStyle(*pObj, s, bMaster);
            // Set after the style, so the radius that the shape itself gives replaces one from its
            // sheet. A radius of 0 is not set and leaves the sheet's.
            if ((s.eKind == odfio::ShapeKind::Rectangle ||
                 s.eKind == odfio::ShapeKind::TextFrame) &&
                s.nCornerRadius > 0)
                pObj->SetMergedItem(QdrEckenradiusItem(s.nCornerRadius));
            // A measure line's text is the length it shows of its points.
            if (!s.aText.empty() && s.eKind != odfio::ShapeKind::Measure)
            {
                // Text first, then the ids of its paragraphs, then the list style, which needs the
                // numbering rule that sheet and style have given the object by now.
                pObj->NbcSetOutlinerParaObject(makeText(s, pObj->GetObjIdentifier(), bMaster));
                keepParagraphIds(s, *pObj);
                applyListStyle(*pObj, s, bMaster);
                // The text runs as the frame's writing mode says.
                const auto* pMode = dynamic_cast<const QvxWritingModeItem*>(
                    &pObj->GetMergedItem(QDRATTR_TEXTDIRECTION));
                // The writing mode item has been set by the style above; its value 2 is the one
                // that turns the text vertical. Other objects than text objects are left out.
                if (auto* pText = dynamic_cast<QdrTextObj*>(pObj); pText && pMode)
                    pText->SetVerticalWriting(pMode->GetValue() == 2);
            }
        }
        // Comes after the text, and needs both a known class and the placeholder flag, so that a
        // filled placeholder does not show its prompt.
        if (ePres != PRESOBJ_NONE && s.bPlaceholder)
            pObj->SetEmptyPresObj(true);
        // The slide named by a bookmark may not have its name yet, so the click's record is kept
        // for nameBookmarkedPages.
        if (QdAnimationInfo* pInfo = ImportClickAction(s, *pObj);
            pInfo && pInfo->meClickAction == presentation::ClickAction_BOOKMARK)
            maBookmarks.push_back(pInfo);
        // The ids the object gave to its own glue points, paired with the file's numbers;
        // connectEdges needs them to translate a connector's end.
        if (auto aGlueIds = ImportPlacement(s, *pObj); !aGlueIds.empty())
            maGlueIds[pObj] = std::move(aGlueIds);
        // Of two shapes with the same id the first is kept. Children of groups are recorded too,
        // so connectors and animations can name them.
        if (!s.aId.empty())
            maShapeIds.emplace(s.aId, pObj);
        return pObj;
    }

    // A plugin frame: the movie or sound of its link.
    static QdrObject* makeMedia(const odfio::Shape& s, const Rectangle& rRect)
    {
        auto* pMedia = new QdrMediaObj(rRect);
        pMedia->setURL(ustr(s.aHref));
        pMedia->setMimeType(ustr(s.aMimeType));
        // Just the exact "true" switches loop or mute on; a missing parameter counts as off, which
        // matches the two words export writes.
        pMedia->setLoop(s.aParameters.Get("Loop") == "true");
        pMedia->setMute(s.aParameters.Get("Mute") == "true");
        return pMedia;
    }

    // The frame of the shape in the object storage, its display from the shape's style or the
    // styles that one derives from, its picture the file's (else one of its address); its
    // persist name.
    // The applet of the shape in the object storage, its picture the file's when it is a PNG
    // that can be drawn; its persist name.
    rtl::OUString storeApplet(const odfio::Shape& s)
    {
        // The fields are the reverse of describeApplet: the link is the code base, the shape's
        // name the applet's, and the parameters keep the order of the file.
        QvxApplet aApplet;
        aApplet.aCode = ustr(s.aAppletCode);
        aApplet.aCodeBase = ustr(s.aHref);
        aApplet.aName = ustr(s.aName);
        for (const auto& [aKey, aValue] : s.aParameters.items())
            aApplet.aParameters.emplace_back(ustr(aKey), ustr(aValue));
        const std::vector<sal_uInt8> aPicture = keptPicture(s);
        // Null stands for no picture, so an empty vector is not passed on as one.
        return StoreApplet(mrDoc, aApplet, aPicture.empty() ? nullptr : &aPicture);
    }

    // The picture the file kept for an object shown by its link, when it is a PNG that can be
    // drawn; empty otherwise.
    std::vector<sal_uInt8> keptPicture(const odfio::Shape& s) const
    {
        // Three tests in rising cost: the picture exists, its data starts with the PNG signature,
        // and it decodes. The decoded bitmap is dropped; what is kept are the bytes of the file,
        // so the picture is not encoded anew.
        const odfio::PackagePicture* pKept =
            FindPackagePicture(mrContent.aPictures, s.aReplacementHref);
        Bitmap aCheck;
        if (pKept && pKept->aData.rfind("\x89PNG", 0) == 0 &&
            DecodePackagePicture(mrContent.aPictures, s.aReplacementHref, aCheck))
            return std::vector<sal_uInt8>(pKept->aData.begin(), pKept->aData.end());
        return {};
    }

    rtl::OUString storeFloatingFrame(const odfio::Shape& s, bool bMaster)
    {
        QvxFloatingFrame aFrame;
        aFrame.aURL = ustr(s.aHref);
        aFrame.aName = ustr(s.aFrameName);
        const odfio::Style* pStyle = findStyle(s.aStyle, "graphic", bMaster);
        std::vector<const odfio::Style*> aChain;
        // The depth limit ends a chain in which a style names itself or two styles name each
        // other. Sixteen steps are followed, further parents are not read.
        for (int nDepth = 0; pStyle && nDepth < MAX_STYLE_DEPTH; ++nDepth)
        {
            aChain.push_back(pStyle);
            pStyle =
                pStyle->aParent.empty() ? nullptr : findStyle(pStyle->aParent, "graphic", bMaster);
        }
        // The chain was collected from the shape's style upwards and is applied from the far end,
        // so that a value of the nearer style replaces the one it derives from.
        for (auto it = aChain.rbegin(); it != aChain.rend(); ++it)
            ReadFrameDisplay((*it)->aGraphic, aFrame);
        const std::vector<sal_uInt8> aPicture = keptPicture(s);
        return StoreFloatingFrame(mrDoc, aFrame, FramePicture::Address,
                                  aPicture.empty() ? nullptr : &aPicture);
    }

    // makeText gives every paragraph read its own paragraph, in order.
    void keepParagraphIds(const odfio::Shape& s, QdrObject& rObj)
    {
        // The index is kept in 16 bits with sign, the type of a paragraph target, so paragraphs
        // beyond 32767 are not recorded. An effect on one of them finds no target.
        for (std::size_t i = 0; i < s.aText.size() && i <= 0x7FFF; ++i)
            if (!s.aText[i].aId.empty())
                maParagraphIds.emplace(s.aText[i].aId, std::pair(&rObj, sal_Int16(i)));
    }

    void applyShapeStyle(QdrObject& rObj, const odfio::Shape& s, bool bMaster)
    {
        QdStyleSheetPool* pPool = mrDoc.GetQdStyleSheetPool();
        QfxStyleSheetBase* pSheet = nullptr;
        // A presentation style decides the sheet where it can be found. The graphic style is then
        // used just for its own properties further down, not for its parent.
        if (!s.aPresentationStyle.empty())
            pSheet = presentationSheet(s.aPresentationStyle);
        const odfio::Style* pStyle = findStyle(s.aStyle, "graphic", bMaster);
        if (!pSheet && pStyle)
        {
            // Tells a common style from an automatic one by its address in the list, not by name,
            // as both kinds may share names. A common style is the sheet itself; an automatic one
            // has its sheet as parent.
            const bool bCommon = std::any_of(mrContent.aStyles.begin(), mrContent.aStyles.end(),
                                             [&](const odfio::Style& r) { return &r == pStyle; });
            const std::string& rSheetName = bCommon ? pStyle->aName : pStyle->aParent;
            if (!rSheetName.empty())
                pSheet = pPool->Find(graphicSheetName(rSheetName), QFX_STYLE_FAMILY_PARA);
        }
        // The sheet, or the defaults of a text frame, has to come before the shape's own items,
        // which would otherwise be covered by them.
        if (auto* pQfxSheet = dynamic_cast<QfxStyleSheet*>(pSheet))
            rObj.NbcSetStyleSheet(pQfxSheet, true);
        else
            textFrameDefaults(rObj);
        const bool bAutomatic =
            pStyle && std::none_of(mrContent.aStyles.begin(), mrContent.aStyles.end(),
                                   [&](const odfio::Style& r) { return &r == pStyle; });
        // A common style's items live in its sheet and are not copied to the shape, so a later
        // change of the sheet still shows on it. Just an automatic style gives items of the
        // shape's own.
        if (bAutomatic)
        {
            QfxItemSet aSet(mrDoc.GetItemPool());
            StyleToItems(*pStyle, aSet, &mrContent.aDefinitions, &mrContent.aPictures);
            if (aSet.Count())
                rObj.SetMergedItemSet(aSet);
            // The clip is calculated from the picture's size and the frame, so it is applied to
            // the finished object and cannot be part of the item set.
            if (auto* pGraf = dynamic_cast<QdrGrafObj*>(&rObj))
                if (const std::string* pClip = pStyle->aGraphic.Find("fo:clip"))
                    applyClip(*pClip, *pGraf);
        }
    }

    // A text frame or placeholder of no style sheet shows its text alone, as the view makes
    // text frames: no line and no fill, unless the file's default graphic style says them.
    // Its own automatic style, applied after this, may still give it both.
    void textFrameDefaults(QdrObject& rObj) const
    {
        const auto* pText = dynamic_cast<const QdrTextObj*>(&rObj);
        if (!pText || !pText->IsTextFrame() || rObj.GetObjInventor() != QdrInventor)
            return;
        // Custom shapes, rectangles and other drawn shapes with text do not belong to these three
        // kinds and keep the pool's fill and line.
        const sal_uInt16 nKind = rObj.GetObjIdentifier();
        if (nKind != OBJ_TEXT && nKind != OBJ_TITLETEXT && nKind != OBJ_OUTLINETEXT)
            return;
        if (!mbDefaultStroke)
            rObj.SetMergedItem(XLineStyleItem(XLINE_NONE));
        if (!mbDefaultFill)
        {
            // The white colour is set together with the fill that is switched off, so a fill style
            // switched on later without a colour gives white and not the pool's colour.
            rObj.SetMergedItem(XFillColorItem(rtl::OUString(), Color(COL_WHITE)));
            rObj.SetMergedItem(XFillStyleItem(XFILL_NONE));
        }
    }

    // The list style the shape's lists name becomes its numbering rule, so that its bullets and
    // indents stay the file's instead of the office's.
    void applyListStyle(QdrObject& rObj, const odfio::Shape& s, bool bMaster)
    {
        // An object has one numbering rule, so the first paragraph with a list style decides for
        // the whole text; other list styles in the same shape have no effect on the rule.
        const auto it =
            std::find_if(s.aText.begin(), s.aText.end(),
                         [](const odfio::TextParagraph& p) { return !p.aListStyle.empty(); });
        if (it == s.aText.end())
            return;
        const odfio::Style* pList = findStyle(it->aListStyle, "list", bMaster);
        const auto* pBase =
            dynamic_cast<const QvxNumBulletItem*>(&rObj.GetMergedItem(EE_PARA_NUMBULLET));
        if (!pList || !pBase)
            return;
        // The rule the object has so far, from its sheet or the pool, is the base, so levels the
        // list style does not give keep their look.
        rObj.SetMergedItem(QvxNumBulletItem(numRuleOf(*pList, pBase->GetNumRule())));
    }

    // A table without rows or columns is still a table of one cell.
    QdrObject* makeTable(const odfio::Shape& s, const Rectangle& rRect, bool bMaster)
    {
        const odfio::Table& t = s.aTable;
        // Rows come from the cell texts, columns from the file's count. Texts, styles, extents and
        // merging follow as separate passes over the same indexes.
        auto* pTable = new qdr::table::QdrTableObj(rRect, t.nColumns, sal_Int32(t.aRows.size()));
        pTable->SetDesignName(ustr(t.aTemplate));
        for (int i = 0; i < odfio::Table::OptionCount; ++i)
            pTable->SetOption(qdr::table::TableOption(i), t.aOptions[i]);
        for (std::size_t nRow = 0; nRow < t.aRows.size(); ++nRow)
            for (std::size_t nCol = 0; nCol < t.aRows[nRow].size(); ++nCol)
                if (!t.aRows[nRow][nCol].empty())
                {
                    // makeText reads the text of a shape, so the cell's paragraphs are put into a
                    // temporary one. OBJ_TEXT gives them the levels of a plain text, where a
                    // paragraph outside a list has no label.
                    odfio::Shape aCell;
                    aCell.aText = t.aRows[nRow][nCol];
                    pTable->SetCellText(sal_Int32(nCol), sal_Int32(nRow),
                                        makeText(aCell, OBJ_TEXT, bMaster));
                }
        for (std::size_t nRow = 0; nRow < t.aCellStyles.size(); ++nRow)
            for (std::size_t nCol = 0; nCol < t.aCellStyles[nRow].size(); ++nCol)
                if (const odfio::Style* pStyle =
                        findStyle(t.aCellStyles[nRow][nCol], "table-cell", bMaster))
                    cellPropertiesToTable(pStyle->aTableCell, *pTable, sal_Int32(nCol),
                                          sal_Int32(nRow));
        // Before the merging, while each column and row still stands for itself.
        importTableExtents(t, *pTable, bMaster);
        // merged cells once the texts are in: what covered cells hold joins their merged cell
        for (std::size_t nRow = 0; nRow < t.aCellSpans.size(); ++nRow)
            for (std::size_t nCol = 0; nCol < t.aCellSpans[nRow].size(); ++nCol)
                if (const auto& r = t.aCellSpans[nRow][nCol]; r.nColumns > 1 || r.nRows > 1)
                    pTable->MergeCells({sal_Int32(nCol), sal_Int32(nRow),
                                        sal_Int32(nCol) + r.nColumns - 1,
                                        sal_Int32(nRow) + r.nRows - 1});
        return pTable;
    }

    // The widths and heights the columns' and rows' styles give become their shares of the
    // frame, which keeps the size the file gives it; one without a length takes the average.
    void importTableExtents(const odfio::Table& t, qdr::table::QdrTableObj& rTable, bool bMaster)
    {
        // Setting widths and heights may change the table's frame, so the one from the file is
        // noted here and put back at the end. The lengths then count as shares.
        const Rectangle aFrame = rTable.GetLogicRect();
        for (bool bRows : {false, true})
        {
            const std::string aFamily = bRows ? "table-row" : "table-column";
            std::vector<long> aLengths = styledLengths(
                bRows ? t.aRowStyles : t.aColumnStyles,
                std::size_t(bRows ? rTable.getRowCount() : rTable.getColumnCount()),
                [&](const std::string& rName)
                { return findStyle(rName, aFamily.c_str(), bMaster); },
                bRows);
            long nSum = 0, nGiven = 0;
            for (long n : aLengths)
                if (n > 0)
                {
                    nSum += n;
                    ++nGiven;
                }
            // If no style gives a usable length, the even division the table was made with is
            // kept.
            if (nGiven == 0)
                continue;
            // The average of the given lengths fills the gaps: 3000, none and 5000 give 4000 for
            // the middle one. The minimum of 1 keeps a column or row from having no extent.
            for (long& n : aLengths)
                if (n == 0)
                    n = std::max(1L, nSum / nGiven);
            if (bRows)
                rTable.SetRowHeights(aLengths);
            else
                for (sal_Int32 i = 0; i < rTable.getColumnCount(); ++i)
                    rTable.SetColumnWidth(i, aLengths[std::size_t(i)]);
        }
        rTable.NbcSetLogicRect(aFrame);
    }

    OutlinerParaObject* makeText(const odfio::Shape& s, sal_uInt16 nObjId, bool bMaster)
    {
        // Text and paragraph data are two lists that have to stay of equal length; each paragraph
        // read adds one entry to both, even when it is empty.
        EditTextObject aText;
        std::vector<ParagraphData> aParaData;
        for (const odfio::TextParagraph& p : s.aText)
        {
            EEParaData& rPara = aText.paras().emplace_back();
            if (const odfio::Style* pStyle = findStyle(p.aStyle, "paragraph", bMaster))
            {
                // Paragraph, tab stop, foreign and character properties are gathered in one set.
                // It is attached just when it holds something, so a paragraph without attributes
                // keeps the null that exportText tests for.
                auto pSet = std::make_shared<QfxItemSet>(mrDoc.GetItemPool());
                ParagraphPropertiesToItems(pStyle->aParagraph, *pSet);
                TabStopsToItems(*pStyle, *pSet);
                ForeignPropertiesToItems(pStyle->aParagraph, *pSet);
                TextPropertiesToItems(pStyle->aText, *pSet);
                if (pSet->Count())
                    rPara.pParaAttribs = pSet;
            }
            rtl::OUString aAll;
            for (const odfio::TextSpan& r : p.aSpans)
            {
                // A field is its feature character with the field item over it.
                std::unique_ptr<QvxFieldData> pField =
                    r.aField.empty() ? nullptr
                                     : ImportField(r, bMaster ? mrContent.aMasterDataStyles
                                                              : mrContent.aDataStyles);
                // A field that cannot be rebuilt falls back on the text the file kept for it, so
                // its last shown value stays as ordinary text.
                const rtl::OUString aPart = pField ? rtl::OUString(u"\x0001") : ustr(r.aText);
                // Attribute positions have 16 bits, so they stop at 65535, while the text itself
                // goes on. A span beyond that has nEnd equal to nStart and gets no attributes.
                const sal_Int32 nStart = std::min<sal_Int32>(aAll.getLength(), 0xFFFF);
                aAll += aPart;
                const sal_Int32 nEnd = std::min<sal_Int32>(aAll.getLength(), 0xFFFF);
                if (pField && nEnd > nStart)
                    rPara.aCharAttribs.push_back({std::make_shared<QvxFieldItem>(*pField),
                                                  sal_uInt16(nStart), sal_uInt16(nEnd)});
                const odfio::Style* pStyle = findStyle(r.aStyle, "text", bMaster);
                if (!pStyle || nEnd <= nStart)
                    continue;
                QfxItemSet aSet(mrDoc.GetItemPool());
                TextPropertiesToItems(pStyle->aText, aSet);
                // Each character item found becomes an attribute of its own over the span. The
                // items are cloned because the set they come from ends with this round of the
                // loop.
                for (sal_uInt16 nWhich = EE_CHAR_START; nWhich <= EE_CHAR_END; ++nWhich)
                    if (const QfxPoolItem* pItem = aSet.GetItem(nWhich, false))
                        rPara.aCharAttribs.push_back({std::shared_ptr<QfxPoolItem>(pItem->Clone()),
                                                      sal_uInt16(nStart), sal_uInt16(nEnd)});
            }
            rPara.aText = aAll;
            ParagraphData aData;
            // Outside outlines only a paragraph in a list has a level, and so a label.
            aData.nDepth = nObjId == OBJ_OUTLINETEXT ? sal_Int16(std::clamp(p.nListLevel, 0, 9))
                           : nObjId == OBJ_TITLETEXT ? -1
                                                     : sal_Int16(std::clamp(p.nListLevel, -1, 9));
            aParaData.push_back(aData);
        }
        const sal_uInt16 nMode = nObjId == OBJ_OUTLINETEXT ? OUTLINERMODE_OUTLINEOBJECT
                                 : nObjId == OBJ_TITLETEXT ? OUTLINERMODE_TITLEOBJECT
                                                           : OUTLINERMODE_TEXTOBJECT;
        // The callers pass the new object straight on, to the drawing object or to the table's
        // cell.
        return new OutlinerParaObject(aText, aParaData, nMode);
    }

    // A bookmark naming a slide by its draw:name takes the slide's display name, once every
    // slide has its title.
    void nameBookmarkedPages()
    {
        // A bookmark that matches no slide of the file is left as it reads, for it may name
        // something else. Runs after importPages, as the display name of an unnamed slide may
        // depend on its place.
        for (QdAnimationInfo* pInfo : maBookmarks)
            if (auto it = maPageNames.find(utf8(pInfo->maBookmark)); it != maPageNames.end())
                pInfo->maBookmark = it->second->GetName();
        maBookmarks.clear();
    }

    // Connectors hang on the shapes of their ids once every shape exists.
    void connectEdges()
    {
        for (const auto& [pEdge, pShape] : maConnectors)
            for (bool bTail : {false, true})
            {
                // An end without id, or with one that no shape has, stays where the connector's
                // geometry put it. The iterator is used just after both tests have passed.
                const std::string& rId = bTail ? pShape->aEndShape : pShape->aStartShape;
                const int nGlue = bTail ? pShape->nEndGlue : pShape->nStartGlue;
                if (auto it = maShapeIds.find(rId); !rId.empty() && it != maShapeIds.end())
                    pEdge->ConnectToNode(bTail, it->second, glueIdOf(it->second, nGlue));
            }
        // The descriptions and the glue ids have served their purpose once the ends are linked;
        // the shape ids stay.
        maConnectors.clear();
        maGlueIds.clear();
    }

    // The object's id of a glue point a connector names: the four every shape has keep theirs,
    // the shape's own have the ids they got; one that names none leaves the end on the shape.
    sal_uInt16 glueIdOf(const QdrObject* pObj, int nGlue) const
    {
        // Numbers 0 to 3 are the same in file and model. From 4 on the shape may have given its
        // point another id on import, so the pair recorded by ImportPlacement is searched; -1 and
        // unknown numbers end with 0xFFFF, the value exportConnection writes as -1.
        if (nGlue >= 0 && nGlue < 4)
            return sal_uInt16(nGlue);
        if (auto it = maGlueIds.find(pObj); nGlue >= 0 && it != maGlueIds.end())
            for (const auto& [nFile, nId] : it->second)
                if (nFile == nGlue)
                    return nId;
        return 0xFFFF;
    }

    void importShowSettings()
    {
        const odfio::ShowSettings& r = mrContent.aShowSettings;
        SlideShowSettings& rSettings = mrDoc.getPresentationSettings();
        // Starts from a show of all slides, so that a custom show or a start page that cannot be
        // found leaves a show that works.
        rSettings.mbAll = true;
        rSettings.mbCustomShow = false;
        QdCustomShowList* pShows = mrDoc.GetCustomShowList(false);
        // Seek makes the show the list's current one, which is where export reads it from. The
        // loop does not stop at a match, so of several shows with the same name the last is
        // chosen.
        for (sal_uInt32 n = 0; !r.aShow.empty() && pShows && n < pShows->Count(); ++n)
            if (utf8(pShows->GetObject(n)->GetName()) == r.aShow)
            {
                pShows->Seek(n);
                rSettings.mbCustomShow = true;
                rSettings.mbAll = false;
            }
        // Looked at just when no custom show was found, the same precedence as in
        // exportShowSettings. The slide is stored by its display name, although the file names it
        // by draw:name.
        if (auto it = maPageNames.find(r.aStartPage);
            !rSettings.mbCustomShow && !r.aStartPage.empty() && it != maPageNames.end())
        {
            rSettings.maPresPage = showPageName(*it->second);
            rSettings.mbAll = false;
        }
        rSettings.mbFullScreen = r.bFullScreen;
        rSettings.mbEndless = r.bEndless;
        // A negative pause means that the file gave none; the document's default stays.
        if (r.nPause >= 0)
            rSettings.mnPauseTimeout = r.nPause;
        rSettings.mbShowPauseLogo = r.bShowLogo;
        rSettings.mbManual = r.bForceManual;
        rSettings.mbMouseVisible = r.bMouseVisible;
        rSettings.mbMouseAsPen = r.bMouseAsPen;
        rSettings.mbStartWithNavigator = r.bStartWithNavigator;
        rSettings.mbAnimationAllowed = r.bAnimations;
        rSettings.mbLockedPages = !r.bTransitionOnClick;
        rSettings.mbAlwaysOnTop = r.bStayOnTop;
    }

    void importCustomShows()
    {
        // Asked before the list is fetched with true, which would otherwise give every document an
        // empty list of shows.
        if (mrContent.aCustomShows.empty())
            return;
        QdCustomShowList* pList = mrDoc.GetCustomShowList(true);
        for (const odfio::CustomShow& s : mrContent.aCustomShows)
        {
            auto* pShow = new QdCustomShow(&mrDoc);
            pShow->SetName(ustr(s.aName));
            for (const std::string& rPage : s.aPages)
                if (auto it = maPageNames.find(rPage); it != maPageNames.end())
                    pShow->Insert(it->second);
            pList->Insert(pShow);
        }
    }

    struct Pending
    {
        // The page that will get the shapes; it is in the document by the time the entry is worked
        // off.
        QdPage* pPage;
        // Points into the content being imported, so nothing is copied while the shapes wait.
        const std::vector<odfio::Shape>* pShapes;
        // Chooses the list of automatic styles in which the shapes' style names are looked up.
        bool bMaster;
    };

    QdDrawDocument& mrDoc;
    const odfio::PresentationDocument& mrContent;
    rtl::OUString maOutlineSuffix;
    // Master and notes master by the encoded name from the file. Also tells importMasters whether
    // the document's first pair is still unused.
    std::map<std::string, std::pair<QdPage*, QdPage*>> maMasters;
    std::map<std::string, QdPage*> maPageNames;
    std::map<const QdPage*, QdPage*> maNotesOwners;
    std::vector<Pending> maPendingShapes;
    // Filled by makeShape for masters and slides alike, read by connectEdges and by the resolver
    // of the animations.
    std::map<std::string, QdrObject*> maShapeIds;
    std::map<std::string, std::pair<QdrObject*, sal_Int16>> maParagraphIds;
    std::vector<std::pair<QdrEdgeObj*, const odfio::Shape*>> maConnectors;
    std::vector<QdAnimationInfo*> maBookmarks;           // clicks that may name a slide
    bool mbDefaultFill = false, mbDefaultStroke = false; // the file's default style says them
    std::map<const QdrObject*, std::vector<std::pair<int, sal_uInt16>>> maGlueIds;
};

bool isNameChar(char16_t c, bool bFirst)
{
    // Letters and the underscore may stand anywhere, digits, dot and dash not at the start, as an
    // XML name requires. Characters above 0x7F pass without a closer look.
    const bool bLetter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
    const bool bOther = (c >= '0' && c <= '9') || c == '.' || c == '-';
    return bLetter || (!bFirst && bOther) || c > 0x7F;
}

} // namespace

// The length of an escape "_hex_" starting at nPos (1 to 4 hex digits), or 0.
sal_Int32 escapeLength(const rtl::OUString& r, sal_Int32 nPos)
{
    // Tests for an underscore, one to four hex digits and a closing underscore and gives the
    // length with both underscores: 4 for "_20_", 6 for "_2022_", 0 for "_20" or "__". nPos has to
    // lie within the text.
    if (r[nPos] != '_')
        return 0;
    sal_Int32 n = nPos + 1;
    // The test for r[n] < 0x80 stands before isxdigit, whose argument has to fit an unsigned char;
    // other characters end the digits.
    while (n < r.getLength() && n - nPos <= 4 && r[n] < 0x80 && std::isxdigit(int(r[n])))
        ++n;
    return n > nPos + 1 && n < r.getLength() && r[n] == '_' ? n - nPos + 1 : 0;
}

// A character that a style name cannot hold becomes its hex code between underscores: "Outline 1"
// gives "Outline_20_1", and "1st" gives "_31_st", as a digit cannot come first.
std::string EncodeStyleName(const rtl::OUString& rName)
{
    rtl::OUString aOut;
    for (sal_Int32 i = 0; i < rName.getLength(); ++i)
    {
        const char16_t c = rName[i];
        // An underscore that would read as the start of an escape is escaped itself.
        if (isNameChar(c, i == 0) && escapeLength(rName, i) == 0)
        {
            aOut += rtl::OUString(&c, 1);
            continue;
        }
        char aBuf[12];
        // One UTF-16 unit has at most four hex digits, the number that escapeLength accepts, so
        // the longest escape with its closing zero needs 7 of the 12 characters.
        std::snprintf(aBuf, sizeof aBuf, "_%x_", unsigned(c));
        aOut += rtl::OUString::createFromAscii(aBuf);
    }
    return utf8(aOut);
}

rtl::OUString DecodeStyleName(const std::string& rName)
{
    const rtl::OUString aIn = ustr(rName);
    rtl::OUString aOut;
    for (sal_Int32 i = 0; i < aIn.getLength(); ++i)
    {
        if (const sal_Int32 nLen = escapeLength(aIn, i))
        {
            // The two underscores are cut off and the rest is read as hex; escapeLength has made
            // sure that there are digits, so stoul finds a number. "_20_" gives 0x20, a blank.
            const char16_t c = char16_t(std::stoul(utf8(aIn.copy(i + 1, nLen - 2)), nullptr, 16));
            aOut += rtl::OUString(&c, 1);
            // The escape is skipped except for its last character, which the loop's own increment
            // passes.
            i += nLen - 1;
            continue;
        }
        aOut += aIn.copy(i, 1);
    }
    return aOut;
}

std::string CheckModelLimits(const odfio::PresentationDocument& rContent)
{
    // Each slide and each master comes with its notes page, and one position is the handout.
    constexpr std::size_t MAX_PAIRS = (0xFFFF - 2) / 2;
    // (65535 - 2) / 2 gives 32766. importPages counts positions in 16 bits as 2 * i + 1 and 2 * i
    // + 2, so the last pair ends at 65532. The result is the message for the user; an empty one
    // means that the content fits.
    if (rContent.aPages.size() > MAX_PAIRS)
        return "the document has " + std::to_string(rContent.aPages.size()) + " slides; at most " +
               std::to_string(MAX_PAIRS) + " can be loaded";
    if (rContent.aMasterPages.size() > MAX_PAIRS)
        return "the document has " + std::to_string(rContent.aMasterPages.size()) +
               " master pages; at most " + std::to_string(MAX_PAIRS) + " can be loaded";
    return {};
}

odfio::PresentationDocument ExportModel(QdDrawDocument& rDoc)
{
    // The exporter lives for this one call, so its counters and ids start anew with every save.
    return Exporter(rDoc).Run();
}

void ImportModel(QdDrawDocument& rDoc, const odfio::PresentationDocument& rContent,
                 ImportScope eScope)
{
    // The document is filled in place and rContent is just read; both have to stay alive during
    // the call. CheckModelLimits is not called here, so the limits have to be checked by the
    // caller beforehand.
    Importer(rDoc, rContent).Run(eScope);
}

} // namespace qd::odf
