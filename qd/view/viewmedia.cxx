// Media objects put on the page by their URL, or given a dropped URL.

#include <view/view.hxx>

#include <docmodel/drawdoc.hxx>
#include <modulebase/qdresid.hxx>

#include <guikit/mapmod.hxx>
#include <guikit/outdev.hxx>
#include <guikit/window.hxx>
#include <shapekit/svdomedia.hxx>
#include <shapekit/svdpage.hxx>

#include <mediakit/mediawindow.hxx>

namespace qd
{
namespace
{
constexpr sal_Int8 DND_ACTION_LINK = 4;
constexpr long DEFAULT_MEDIA_SIZE = 5000;
} // namespace

Size View::MediaSize(const Size& rPrefPixels, const ::Window* pWindow)
{
    if (!rPrefPixels.Width() || !rPrefPixels.Height())
        return Size(DEFAULT_MEDIA_SIZE, DEFAULT_MEDIA_SIZE);
    const OutputDevice* pDevice =
        pWindow ? static_cast<const OutputDevice*>(pWindow) : OutputDevice::GetDefaultDevice();
    return pDevice->PixelToLogic(rPrefPixels, MapMode(MAP_100TH_MM));
}

QdrMediaObj* View::InsertMediaURL(const rtl::OUString& rURL, sal_Int8& rAction, const Point& rPos,
                                  const Size& rSize)
{
    if (IsTextEdit())
        QdrEndTextEdit(true);
    mnAction = rAction;
    QdrPageView* pPV = GetQdrPageView();
    QdrObject* pTarget = pPV ? PickObj(rPos, hitTolerance()) : nullptr;
    QdrMediaObj* pNew = nullptr;
    if (mnAction == DND_ACTION_LINK && pPV && dynamic_cast<QdrMediaObj*>(pTarget))
    {
        pNew = static_cast<QdrMediaObj*>(pTarget->Clone());
        pNew->setURL(rURL);
        pNew->setMimeType(videvur::MediaWindow::getMediaType(rURL));
        BegUndo(QdResId(STR_UNDO_DRAGDROP).toString());
        ReplaceObjectAtView(pTarget, *pPV, pNew, true);
        EndUndo();
    }
    else if (pPV)
    {
        pNew = new QdrMediaObj(Rectangle(rPos, rSize));
        // The URL goes to the object before it is on the page, so that the insertion's undo
        // step holds the whole object.
        pNew->setURL(rURL);
        pNew->setMimeType(videvur::MediaWindow::getMediaType(rURL));
        if (!InsertObjectAtView(pNew))
            pNew = nullptr;
    }
    rAction = mnAction;
    return pNew;
}
} // namespace qd
