// The document's rendering: the pages to render counted and described, and each painted onto the
// caller's device with only visible, printable layers, and what a PDF export gets beside it.

#include <unoapi/unorender.hxx>

#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <docshell/drawdocshell.hxx>
#include <unoapi/unodrawpage.hxx>
#include <unoapi/unomodel.hxx>
#include <view/drawview.hxx>
#include <viewshell/frameview.hxx>
#include <viewshell/viewshell.hxx>

#include <awtbridge/device.hxx>
#include <cppo/exception.hxx>
#include <guikit/outdev.hxx>
#include <guikit/pdfextoutdevdata.hxx>
#include <guikit/svapp.hxx>
#include <shapekit/svdlayer.hxx>
#include <shapekit/svdpaint.hxx>
#include <shapekit/svdview.hxx>
#include <shapekit/unoshape.hxx>

#include <com/tav/quor/awt/Point.hxx>
#include <com/tav/quor/awt/Size.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/container/XIndexAccess.hxx>
#include <com/tav/quor/presentation/AnimationSpeed.hxx>
#include <com/tav/quor/presentation/ClickAction.hxx>
#include <com/tav/quor/presentation/FadeEffect.hxx>
#include <com/tav/quor/awt/XDevice.hxx>
#include <com/tav/quor/drawing/XShape.hxx>
#include <com/tav/quor/drawing/XShapes.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

namespace orv = com::tav::quor::orv;
namespace awt = com::tav::quor::awt;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace drawing = com::tav::quor::drawing;
namespace presentation = com::tav::quor::presentation;
namespace lang = com::tav::quor::lang;
using rtl::OUString;

namespace qd::render
{
namespace
{
// The aspect describeRenderPage asks the shell's visible area for; that area's width and height
// become the page size unless notes pages are exported.
constexpr sal_uInt16 ASPECT_DOCPRINT = 8;

// Turns a model without a document into a DisposedException that names the model as its source.
// The three entry points call it right after taking the solar mutex, so the reference they get is
// used under that lock.
QdDrawDocument& checkedDoc(QdXBrevantDocument& rModel)
{
    QdDrawDocument* pDoc = rModel.GetDoc();
    if (!pDoc)
        throw lang::DisposedException(OUString(), static_cast<cppo::OWeakObject*>(&rModel));
    return *pDoc;
}

// A flag set when any occurrence is true.
bool exportNotesPages(const Options& rOptions)
{
    bool bNotes = false;
    for (const beans::PropertyValue& r : rOptions)
    {
        bool b = false;
        if (r.Name == u"ExportNotesPages" && (r.Value >>= b) && b)
            bNotes = true;
    }
    return bNotes;
}

// The last "RenderDevice" counts.
OutputDevice* renderDevice(const Options& rOptions)
{
    orv::Reference<awt::XDevice> xDevice;
    for (const beans::PropertyValue& r : rOptions)
        if (r.Name == u"RenderDevice")
        {
            // Cleared first so that a later entry holding no device ends in an empty reference,
            // not in the device of an earlier entry.
            xDevice.clear();
            r.Value >>= xDevice;
        }
    return ZAVXDevice::GetOutputDevice(xDevice);
}

// Declared ahead of its definition because hiddenShapes already needs it.
QdrObject* objectOf(const orv::Reference<drawing::XShape>& xShape);

// The slide show paints a slide without the shapes it animates, and those shapes one by one.
std::set<const QdrObject*> hiddenShapes(const Options& rOptions)
{
    // The sets of several "HiddenShapes" entries add up. Shapes without a drawing object are left
    // out, and the paint filter later compares by the object's address, not by name or position.
    std::set<const QdrObject*> aHidden;
    for (const beans::PropertyValue& r : rOptions)
        if (orv::Sequence<orv::Reference<drawing::XShape>> aShapes;
            r.Name == u"HiddenShapes" && (r.Value >>= aShapes))
            for (const auto& xShape : aShapes)
                if (const QdrObject* pObj = objectOf(xShape))
                    aHidden.insert(pObj);
    return aHidden;
}

// Compares the implementation behind the interface with the model itself, so another document's
// model, or a selection that is no interface at all, does not count as this document.
bool isDocument(QdXBrevantDocument& rModel, const orv::Any& rSelection)
{
    orv::Reference<orv::XInterface> x;
    return (rSelection >>= x) && QdXBrevantDocument::getImplementation(x) == &rModel;
}

// An empty collection is treated like no selection: countRenderPages then reports 0 and
// renderToDevice paints nothing.
orv::Reference<drawing::XShapes> shapeSelection(const orv::Any& rSelection)
{
    orv::Reference<drawing::XShapes> xShapes(rSelection, orv::QUERY);
    if (xShapes.is() && xShapes->getCount() > 0)
        return xShapes;
    return {};
}

// A layer set is an array of bytes with one bit per layer, lowest bit first: layer 10 is byte 10
// >> 3 = 1, bit 10 & 7 = 2.
bool layerBit(const LayerSet& rSet, QdrLayerID nId)
{
    return (rSet[nId >> 3] >> (nId & 7)) & 1;
}

// Whether the object's layer is shown and printed. The frame view keeps the layer sets of the
// document's views; without one, or for an object whose layer is gone, every layer counts.
bool onVisiblePrintableLayer(const QdrObject& rObj, const QdDrawDocument& rDoc,
                             FrameView* pFrameView)
{
    if (!pFrameView || !rDoc.GetLayerAdmin().GetLayerPerID(rObj.GetLayer()))
        return true;
    return layerBit(pFrameView->GetVisibleLayers(), rObj.GetLayer()) &&
           layerBit(pFrameView->GetPrintableLayers(), rObj.GetLayer());
}

// Null for an empty reference's missing implementation as well as for a shape that has no drawing
// object at present, so callers need a single test.
QdrObject* objectOf(const orv::Reference<drawing::XShape>& xShape)
{
    const QvxShape* pShape = QvxShape::getImplementation(xShape);
    return pShape ? pShape->GetQdrObject() : nullptr;
}

// Paints one whole page through the view. The page has to be shown before CompleteRedraw and is
// hidden again at the end; if the view cannot show it, nothing is painted.
void paintPage(ClientView& rView, OutputDevice& rOut, QdPage& rPage, QdDrawDocument& rDoc,
               FrameView* pFrameView, const std::set<const QdrObject*>& rHidden)
{
    if (!rView.ShowQdrPage(&rPage))
        return;
    QdrPaintInfo aInfo;
    // Only a slide is painted together with its master page; a notes page is painted without one.
    aInfo.bWithMasterPage = rPage.GetPageKind() == PK_STANDARD;
    // An object must pass all three tests: not hidden by the caller, visible on this page, and on
    // a shown and printed layer. The filter holds references to the arguments, and the hidden set
    // is a temporary of renderToDevice, so it must not be run after this call has ended.
    aInfo.aPaintFilter = [&rPage, &rDoc, pFrameView, &rHidden](const QdrObject& rObj)
    {
        return !rHidden.count(&rObj) && rPage.checkVisibility(rObj, false) &&
               onVisiblePrintableLayer(rObj, rDoc, pFrameView);
    };
    rView.SetPaintInfo(aInfo);
    rView.SetDrawOutlinerBackground(&rOut);
    rView.CompleteRedraw(&rOut, Rectangle(Point(0, 0), rPage.GetSize()));
    rView.HideQdrPage();
}

// The selected shapes that lie on a page and on a visible and printable layer, painted in
// their order over nothing else.
void paintShapes(ClientView& rView, OutputDevice& rOut,
                 const orv::Reference<drawing::XShapes>& xShapes, QdDrawDocument& rDoc,
                 FrameView* pFrameView)
{
    // Collected first and painted in a second pass, so the marking is complete before the first
    // object is drawn.
    std::vector<QdrObject*> aObjects;
    for (sal_Int32 i = 0; i < xShapes->getCount(); ++i)
    {
        QdrObject* pObj =
            objectOf(orv::Reference<drawing::XShape>(xShapes->getByIndex(i), orv::QUERY));
        // The layer test has to happen here, because the objects are painted below with a default
        // paint info that carries no filter.
        if (!pObj || !pObj->GetPage() || !onVisiblePrintableLayer(*pObj, rDoc, pFrameView))
            continue;
        // The view shows a page only once, the one of the first accepted object. MarkObj needs the
        // page view this creates, so it must come before the first mark.
        if (aObjects.empty())
            rView.ShowQdrPage(pObj->GetPage());
        rView.MarkObj(pObj, rView.GetQdrPageView());
        aObjects.push_back(pObj);
    }
    QdrPaintInfo aInfo;
    for (const QdrObject* pObj : aObjects)
        QdrPaintObject(rOut, *pObj, aInfo);
    // Marks and shown page are taken back in reverse order, also when no object was accepted.
    rView.UnmarkAllObj();
    rView.HideQdrPage();
}

// ---- what a PDF export gets beside the painting ---------------------------------------------

// The slide of a bookmark: a page's name (a leading "#" dropped, masters too) or an object's;
// -1 when it names neither. A shape's "Bookmark" names a slide by its API name ("page3"),
// which no page is called: such a name is the slide's.
sal_Int32 pageIndexFromBookmark(const QdDrawDocument& rDoc, const OUString& rBookmark)
{
    const OUString aName = rBookmark.startsWith(u"#") ? rBookmark.copy(1) : rBookmark;
    bool bMaster = false;
    const sal_uInt16 nPage = rDoc.FindPageNumberByName(aName, bMaster);
    // The display name goes first, so a page really called "page3" wins over the slide with that
    // API name. The loop already counts slides from 0, so its index is returned without the
    // halving below.
    if (nPage == QDRPAGE_NOTFOUND)
        for (sal_uInt16 n = 0; n < rDoc.GetQdPageCount(PK_STANDARD); ++n)
            if (QdGenericDrawPage::GetPageApiName(rDoc.GetQdPage(n, PK_STANDARD)) == aName)
                return n;
    // Page numbers run in pairs of slide and notes page after number 0, so number 5 gives (5 - 1)
    // / 2 = 2, the third slide, and its notes page 6 gives the same. The cast to a signed type
    // matters for number 0: -1 / 2 is cut to 0, where an unsigned value would wrap.
    if (nPage != QDRPAGE_NOTFOUND)
        return (sal_Int32(nPage) - 1) / 2;
    if (const QdrObject* pObj = rDoc.FindOleObjectByName(aName))
        if (const QdrPage* pPage = pObj->GetPage(); pPage && pPage->GetPageNum() != 65535)
            return (sal_Int32(pPage->GetPageNum()) - 1) / 2;
    return -1;
}

// The whole first slide: where every destination of the export points.
Rectangle firstSlideArea(const QdDrawDocument& rDoc)
{
    // Without any slide the area is an empty rectangle at the origin.
    const QdPage* pFirst = rDoc.GetQdPage(0, PK_STANDARD);
    return Rectangle(Point(0, 0), pFirst ? pFirst->GetSize() : Size());
}

// The default doubles as the target of the extraction, so a value of another type is meant to
// leave it standing. An exception is logged and swallowed: one shape lacking a property must not
// end the export.
template <class T>
T propertyOr(const orv::Reference<beans::XPropertySet>& xProps, const char16_t* pName, T aDefault)
{
    if (!xProps.is())
        return aDefault;
    try
    {
        xProps->getPropertyValue(pName) >>= aDefault;
    }
    catch (const orv::Exception&)
    {
        // a shape or page without the property gets no link, the default duration or kind
        cppo::logDroppedException();
    }
    return aDefault;
}

// Extracts into the enum type and hands back its number. The result of the extraction is tested
// because eValue starts at zero: for "Speed" with default 1, a value of the wrong type would
// otherwise count as 0 and give a duration of 1500 instead of 800.
template <class E>
sal_Int32 enumPropertyOr(const orv::Reference<beans::XPropertySet>& xProps, const char16_t* pName,
                         sal_Int32 nDefault)
{
    if (!xProps.is())
        return nDefault;
    try
    {
        E eValue{};
        if (xProps->getPropertyValue(pName) >>= eValue)
            return sal_Int32(eValue);
    }
    catch (const orv::Exception&)
    {
        // as above: the default stands
        cppo::logDroppedException();
    }
    return nDefault;
}

// A shape's click action as a link on its area: another slide, a bookmarked one, or a URL.
void exportShapeInteraction(const orv::Reference<drawing::XShape>& xShape,
                            const QdDrawDocument& rDoc, guikit::PDFExtOutDevData& rData)
{
    if (!xShape.is())
        return;
    // A group gets no link of its own, its click action is not even read. Its members are visited
    // instead, nested groups by recursion, and a member that is no shape ends at the null test
    // above.
    if (xShape->getShapeType() == u"com.tav.quor.drawing.GroupShape")
    {
        const orv::Reference<container::XIndexAccess> xMembers(xShape, orv::QUERY);
        for (sal_Int32 i = 0; xMembers.is() && i < xMembers->getCount(); ++i)
            exportShapeInteraction(
                orv::Reference<drawing::XShape>(xMembers->getByIndex(i), orv::QUERY), rDoc, rData);
        return;
    }
    const orv::Reference<beans::XPropertySet> xProps(xShape, orv::QUERY);
    const sal_Int32 nAction = enumPropertyOr<presentation::ClickAction>(xProps, u"OnClick", 0);
    const OUString aBookmark = propertyOr<OUString>(xProps, u"Bookmark", OUString());
    const sal_Int32 nSlides = rDoc.GetQdPageCount(PK_STANDARD);
    const sal_Int32 nCurrent = rData.GetCurrentPageNumber();
    // Stays -1 for actions that lead to a URL; the end of the method tells the two kinds of link
    // apart by this sign alone.
    sal_Int32 nTarget = -1;
    switch (nAction)
    {
    case presentation::ClickAction_PREVPAGE:
        // Both neighbours are kept within the slides: from slide 0 the previous one is 0 again,
        // and with five slides the one after index 4 is min(5, 4) = 4, the last slide itself.
        nTarget = std::max<sal_Int32>(nCurrent - 1, 0);
        break;
    case presentation::ClickAction_NEXTPAGE:
        nTarget = std::min<sal_Int32>(nCurrent + 1, nSlides - 1);
        break;
    case presentation::ClickAction_FIRSTPAGE:
        nTarget = 0;
        break;
    case presentation::ClickAction_LASTPAGE:
        nTarget = nSlides - 1;
        break;
    case presentation::ClickAction_BOOKMARK:
        if (!aBookmark.isEmpty())
            nTarget = pageIndexFromBookmark(rDoc, aBookmark);
        // A bookmark that names no slide gives no link here. Without this return it would fall
        // through to the URL branch, which is meant for documents and programs.
        if (nTarget < 0)
            return;
        break;
    case presentation::ClickAction_DOCUMENT:
    case presentation::ClickAction_PROGRAM: // offered as its URL
        if (aBookmark.isEmpty())
            return;
        break;
    default:
        return;
    }
    const awt::Point aPos = xShape->getPosition();
    const awt::Size aSize = xShape->getSize();
    // Created only after every early return, so no link is left behind without a target.
    const sal_Int32 nLink =
        rData.CreateLink(Rectangle(Point(aPos.X, aPos.Y), Size(aSize.Width, aSize.Height)), -1);
    if (nTarget < 0)
        rData.SetLinkURL(nLink, aBookmark);
    else
        rData.SetLinkDest(nLink, rData.CreateDest(firstSlideArea(rDoc), nTarget,
                                                  guikit::PDFExtOutDevData::DEST_FIT));
}

// Walks the top level of the page only; groups are opened by exportShapeInteraction. It serves
// slides and master pages alike.
void exportShapesInteraction(QdPage& rPage, const QdDrawDocument& rDoc,
                             guikit::PDFExtOutDevData& rData)
{
    const orv::Reference<container::XIndexAccess> xShapes(rPage.getOrvPage(), orv::QUERY);
    for (sal_Int32 i = 0; xShapes.is() && i < xShapes->getCount(); ++i)
        exportShapeInteraction(orv::Reference<drawing::XShape>(xShapes->getByIndex(i), orv::QUERY),
                               rDoc, rData);
}

// The export's transition kind for a fade effect, and the duration for a speed.
sal_Int32 transitionKindOf(sal_Int32 nEffect)
{
    // Several effects share one kind: 16, 42 and 56 all give 5. An effect missing from the table,
    // such as 17, gives 13, so a new effect needs an entry here to get a kind of its own.
    static const std::map<sal_Int32, sal_Int32> s_aKinds = {
        {0, 0},   {25, 1},  {24, 2},  {26, 3},  {23, 4},  {16, 5},  {42, 5},  {56, 5},  {15, 6},
        {41, 6},  {55, 6},  {5, 7},   {6, 8},   {1, 9},   {7, 9},   {11, 9},  {19, 9},  {43, 9},
        {50, 9},  {51, 9},  {4, 10},  {10, 10}, {14, 10}, {21, 10}, {46, 10}, {48, 10}, {49, 10},
        {3, 11},  {9, 11},  {13, 11}, {22, 11}, {45, 11}, {47, 11}, {54, 11}, {2, 12},  {8, 12},
        {12, 12}, {20, 12}, {44, 12}, {52, 12}, {53, 12}};
    const auto it = s_aKinds.find(nEffect);
    return it == s_aKinds.end() ? 13 : it->second;
}

// Speeds 0 and 2 have durations of their own; 1 and any unexpected number get 800, which is also
// what a page without the property ends up with.
sal_uInt32 transitionDurationOf(sal_Int32 nSpeed)
{
    return nSpeed == 0 ? 1500 : nSpeed == 2 ? 300 : 800;
}

// The slide's links, transition, resolved bookmarks, named destination and outline entry.
void exportPdfData(QdXBrevantDocument& rModel, QdDrawDocument& rDoc, QdPage& rPage,
                   sal_Int32 nPageNumber, guikit::PDFExtOutDevData& rData)
{
    const orv::Reference<beans::XPropertySet> xPageProps(rPage.getOrvPage(), orv::QUERY);
    // Click actions and transitions are exported for presentations only; bookmarks, named
    // destinations and outline entries below are exported for drawings too.
    if (rModel.IsImpressDocument())
    {
        // The master's shapes give links only where the page shows them, and before the page's own
        // shapes. A page without the property counts as not showing them.
        if (propertyOr<bool>(xPageProps, u"IsBackgroundObjectsVisible", false))
            if (auto* pMaster = dynamic_cast<QdPage*>(
                    rPage.TRG_HasMasterPage() ? &rPage.TRG_GetMasterPage() : nullptr))
                exportShapesInteraction(*pMaster, rDoc, rData);
        exportShapesInteraction(rPage, rDoc, rData);
        if (rData.GetIsExportTransitionEffects())
            rData.SetPageTransition(
                transitionKindOf(
                    enumPropertyOr<presentation::FadeEffect>(xPageProps, u"Effect", 0)),
                transitionDurationOf(
                    enumPropertyOr<presentation::AnimationSpeed>(xPageProps, u"Speed", 1)),
                -1);
    }
    const Rectangle aFirstSlide = firstSlideArea(rDoc);
    // Unlike a shape's bookmark action, a bookmark that names no slide is kept here as a URL,
    // since its link already exists and needs a target.
    for (const guikit::PDFExtOutDevData::Bookmark& rBookmark : rData.GetBookmarks())
    {
        const sal_Int32 nTarget = pageIndexFromBookmark(rDoc, rBookmark.aBookmark);
        if (nTarget < 0)
            rData.SetLinkURL(rBookmark.nLink, rBookmark.aBookmark);
        else
            rData.SetLinkDest(
                rBookmark.nLink,
                rData.CreateDest(aFirstSlide, nTarget, guikit::PDFExtOutDevData::DEST_FIT));
    }
    // Emptied once resolved, so that the next page's call does not set the same links again.
    rData.GetBookmarks().clear();
    // Looked up among the slides even when notes pages are rendered, so a notes page carries the
    // name of the slide with the same number. Without a slide or a name there is neither a named
    // destination nor an outline entry.
    QdPage* pSlide = rDoc.GetQdPage(sal_uInt16(nPageNumber - 1), PK_STANDARD);
    const OUString aName = pSlide ? pSlide->GetName() : OUString();
    if (aName.isEmpty())
        return;
    if (rData.GetIsExportNamedDestinations())
        rData.CreateNamedDest(aName, aFirstSlide, nPageNumber - 1);
    if (rData.GetIsExportBookmarks())
        rData.CreateOutlineItem(-1, aName, rData.CreateDest(aFirstSlide, nPageNumber - 1));
}
} // namespace

// The renderer count: one per slide for the whole document, a single one for a selection of shapes
// however many it holds, and 0 for anything else or a model without a shell. The options do not
// change it.
sal_Int32 countRenderPages(QdXBrevantDocument& rModel, const orv::Any& rSelection, const Options&)
{
    SolarMutexGuard aGuard;
    QdDrawDocument& rDoc = checkedDoc(rModel);
    if (!rModel.GetDocShell())
        return 0;
    if (isDocument(rModel, rSelection))
        return rDoc.GetQdPageCount(PK_STANDARD);
    return shapeSelection(rSelection).is() ? 1 : 0;
}

// The size is the same for every renderer, so neither the index nor the selection is looked at.
// Notes pages take it from the first notes page, slides from the shell's visible area; if that
// source is missing or empty, "PageSize" is still returned, as 0 by 0.
Options describeRenderPage(QdXBrevantDocument& rModel, sal_Int32, const orv::Any&,
                           const Options& rOptions)
{
    SolarMutexGuard aGuard;
    QdDrawDocument& rDoc = checkedDoc(rModel);
    DrawDocShell* pShell = rModel.GetDocShell();
    if (!pShell)
        return {};
    awt::Size aSize;
    if (exportNotesPages(rOptions))
    {
        if (const QdPage* pNotes = rDoc.GetQdPage(0, PK_NOTES))
            aSize = awt::Size(pNotes->GetWdt(), pNotes->GetHgt());
    }
    else if (const Rectangle aArea = pShell->GetVisArea(ASPECT_DOCPRINT); !aArea.IsEmpty())
        aSize = awt::Size(aArea.GetWidth(), aArea.GetHeight());
    beans::PropertyValue aPageSize;
    aPageSize.Name = u"PageSize";
    aPageSize.Value <<= aSize;
    return {aPageSize};
}

// Renderers count from 0 and page numbers from 1. All conditions are checked before the text edit
// is ended or the device touched, so a call that cannot be served returns without any effect.
void renderToDevice(QdXBrevantDocument& rModel, sal_Int32 nRenderer, const orv::Any& rSelection,
                    const Options& rOptions)
{
    SolarMutexGuard aGuard;
    QdDrawDocument& rDoc = checkedDoc(rModel);
    DrawDocShell* pShell = rModel.GetDocShell();
    OutputDevice* pOut = renderDevice(rOptions);
    if (!pShell || !pOut)
        return;
    const PageKind eKind = exportNotesPages(rOptions) ? PK_NOTES : PK_STANDARD;
    const sal_Int32 nPageNumber = nRenderer + 1;
    if (nPageNumber <= 0 || nPageNumber > rDoc.GetQdPageCount(eKind))
        return;
    const bool bDocument = isDocument(rModel, rSelection);
    const orv::Reference<drawing::XShapes> xShapes =
        bDocument ? orv::Reference<drawing::XShapes>() : shapeSelection(rSelection);
    if (!bDocument && !xShapes.is())
        return;

    // Text being typed is part of the page: the edit is ended so the page shows it.
    if (ViewShell* pViewShell = pShell->GetActiveViewShell())
        if (View* pView = pViewShell->GetView())
            pView->QdrEndTextEdit();
    // The dereference relies on the range check above, made with the same page kind. For a
    // selection this page only supplies the clip rectangle; the shapes bring their own page.
    QdPage& rPage = *rDoc.GetQdPage(sal_uInt16(nPageNumber - 1), eKind);
    FrameView* pFrameView = pShell->GetFrameView();
    ClientView aView(*pShell, pOut);
    // Set before the clip region, whose rectangle is given in the same units as the page size.
    // Push saves only the clip region, so the map mode is still in force on the caller's device
    // after Pop.
    pOut->SetMapMode(MapMode(MAP_100TH_MM));
    pOut->Push(PUSH_CLIPREGION);
    pOut->IntersectClipRegion(Rectangle(Point(0, 0), rPage.GetSize()));
    if (bDocument)
    {
        // Hidden shapes apply to whole pages only; a selection is painted regardless of them.
        paintPage(aView, *pOut, rPage, rDoc, pFrameView, hiddenShapes(rOptions));
        // Only a device that collects PDF data has this object; on others the painting is all
        // there is. A selection of shapes gets no links or outline entries.
        if (guikit::PDFExtOutDevData* pData = pOut->GetExtOutDevData())
            exportPdfData(rModel, rDoc, rPage, nPageNumber, *pData);
    }
    else
        paintShapes(aView, *pOut, xShapes, rDoc, pFrameView);
    pOut->Pop();
}
} // namespace qd::render
