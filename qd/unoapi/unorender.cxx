// The document's rendering: the pages to render counted and described, and each painted onto the
// caller's device with only visible, printable layers.

#include <unoapi/unorender.hxx>

#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <docshell/drawdocshell.hxx>
#include <unoapi/unomodel.hxx>
#include <view/drawview.hxx>
#include <viewshell/frameview.hxx>

#include <awtbridge/device.hxx>
#include <guikit/outdev.hxx>
#include <guikit/svapp.hxx>
#include <shapekit/svdlayer.hxx>
#include <shapekit/svdpaint.hxx>
#include <shapekit/svdview.hxx>
#include <shapekit/unoshape.hxx>

#include <com/tav/quor/awt/Size.hxx>
#include <com/tav/quor/awt/XDevice.hxx>
#include <com/tav/quor/drawing/XShape.hxx>
#include <com/tav/quor/drawing/XShapes.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>

#include <set>
#include <vector>

namespace orv = com::tav::quor::orv;
namespace awt = com::tav::quor::awt;
namespace beans = com::tav::quor::beans;
namespace drawing = com::tav::quor::drawing;
namespace lang = com::tav::quor::lang;
using rtl::OUString;

namespace qd::render
{
namespace
{
constexpr sal_uInt16 ASPECT_DOCPRINT = 8;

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
            xDevice.clear();
            r.Value >>= xDevice;
        }
    return ZAVXDevice::GetOutputDevice(xDevice);
}

QdrObject* objectOf(const orv::Reference<drawing::XShape>& xShape);

// The slide show paints a slide without the shapes it animates, and those shapes one by one.
std::set<const QdrObject*> hiddenShapes(const Options& rOptions)
{
    std::set<const QdrObject*> aHidden;
    for (const beans::PropertyValue& r : rOptions)
        if (orv::Sequence<orv::Reference<drawing::XShape>> aShapes;
            r.Name == u"HiddenShapes" && (r.Value >>= aShapes))
            for (const auto& xShape : aShapes)
                if (const QdrObject* pObj = objectOf(xShape))
                    aHidden.insert(pObj);
    return aHidden;
}

bool isDocument(QdXBrevantDocument& rModel, const orv::Any& rSelection)
{
    orv::Reference<orv::XInterface> x;
    return (rSelection >>= x) && QdXBrevantDocument::getImplementation(x) == &rModel;
}

orv::Reference<drawing::XShapes> shapeSelection(const orv::Any& rSelection)
{
    orv::Reference<drawing::XShapes> xShapes(rSelection, orv::QUERY);
    if (xShapes.is() && xShapes->getCount() > 0)
        return xShapes;
    return {};
}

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

QdrObject* objectOf(const orv::Reference<drawing::XShape>& xShape)
{
    const QvxShape* pShape = QvxShape::getImplementation(xShape);
    return pShape ? pShape->GetQdrObject() : nullptr;
}

void paintPage(ClientView& rView, OutputDevice& rOut, QdPage& rPage, QdDrawDocument& rDoc,
               FrameView* pFrameView, const std::set<const QdrObject*>& rHidden)
{
    if (!rView.ShowQdrPage(&rPage))
        return;
    QdrPaintInfo aInfo;
    aInfo.bWithMasterPage = rPage.GetPageKind() == PK_STANDARD;
    aInfo.aPaintFilter = [&rPage, &rDoc, pFrameView, &rHidden](const QdrObject& rObj)
    {
        return !rHidden.count(&rObj) && rPage.checkVisibility(rObj, false) &&
               onVisiblePrintableLayer(rObj, rDoc, pFrameView);
    };
    rView.SetPaintInfo(aInfo);
    rView.CompleteRedraw(&rOut, Rectangle(Point(0, 0), rPage.GetSize()));
    rView.HideQdrPage();
}

// The selected shapes that lie on a page and on a visible and printable layer, painted in
// their order over nothing else.
void paintShapes(ClientView& rView, OutputDevice& rOut,
                 const orv::Reference<drawing::XShapes>& xShapes, QdDrawDocument& rDoc,
                 FrameView* pFrameView)
{
    std::vector<QdrObject*> aObjects;
    for (sal_Int32 i = 0; i < xShapes->getCount(); ++i)
    {
        QdrObject* pObj =
            objectOf(orv::Reference<drawing::XShape>(xShapes->getByIndex(i), orv::QUERY));
        if (!pObj || !pObj->GetPage() || !onVisiblePrintableLayer(*pObj, rDoc, pFrameView))
            continue;
        if (aObjects.empty())
            rView.ShowQdrPage(pObj->GetPage());
        rView.MarkObj(pObj, rView.GetQdrPageView());
        aObjects.push_back(pObj);
    }
    QdrPaintInfo aInfo;
    for (const QdrObject* pObj : aObjects)
        QdrPaintObject(rOut, *pObj, aInfo);
    rView.UnmarkAllObj();
    rView.HideQdrPage();
}
} // namespace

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

    QdPage& rPage = *rDoc.GetQdPage(sal_uInt16(nPageNumber - 1), eKind);
    FrameView* pFrameView = pShell->GetFrameView();
    ClientView aView(*pShell, pOut);
    pOut->SetMapMode(MapMode(MAP_100TH_MM));
    pOut->Push(PUSH_CLIPREGION);
    pOut->IntersectClipRegion(Rectangle(Point(0, 0), rPage.GetSize()));
    if (bDocument)
        paintPage(aView, *pOut, rPage, rDoc, pFrameView, hiddenShapes(rOptions));
    else
        paintShapes(aView, *pOut, xShapes, rDoc, pFrameView);
    pOut->Pop();
}
} // namespace qd::render
