// Media objects put on the page by their URL, or given a dropped URL, and played in the view.

#include <view/view.hxx>

#include <docmodel/drawdoc.hxx>
#include <modulebase/qdresid.hxx>

#include <guikit/mapmod.hxx>
#include <guikit/outdev.hxx>
#include <guikit/window.hxx>
#include <shapekit/svdomedia.hxx>
#include <shapekit/svdpage.hxx>

#include <awtbridge/orvhelper.hxx>
#include <mediakit/mediaitem.hxx>
#include <mediakit/mediawindow.hxx>
#include <shapekit/viewcontactofqdrmediaobj.hxx>

#include <algorithm>

namespace qd
{
namespace
{
constexpr sal_Int8 DND_ACTION_LINK = 4;
constexpr long DEFAULT_MEDIA_SIZE = 5000;

// Compares by address, so a clone of a marked object does not count as marked.
bool isMarked(const QdrMarkList& rMarks, const QdrObject* pObj)
{
    for (sal_uInt32 i = 0; i < rMarks.GetMarkCount(); ++i)
        if (rMarks.GetMark(i)->GetMarkedQdrObj() == pObj)
            return true;
    return false;
}

// The frame in the window's pixels, where its video shows.
com::tav::quor::awt::Rectangle mediaVideoArea(const QdrMediaObj& rMedia, const ::Window& rWindow)
{
    // The conversion uses the window's current map mode, so the result holds only until the window
    // scrolls or zooms and has to be worked out again after that.
    const Rectangle aPixels = rWindow.LogicToPixel(rMedia.GetLogicRect());
    return com::tav::quor::awt::Rectangle(sal_Int32(aPixels.Left()), sal_Int32(aPixels.Top()),
                                          sal_Int32(aPixels.GetWidth()),
                                          sal_Int32(aPixels.GetHeight()));
}

// A frame scrolled out of the window's sight shows no video over the window's neighbours.
bool mediaFrameInSight(const QdrMediaObj& rMedia, const ::Window& rWindow)
{
    const Rectangle aPixels = rWindow.LogicToPixel(rMedia.GetLogicRect());
    // Any overlap with the output area counts, so a frame that is only partly visible still shows
    // its video.
    return aPixels.IsOver(Rectangle(Point(0, 0), rWindow.GetOutputSizePixel()));
}
} // namespace

// Turns a medium's preferred pixel size into 100th mm. If either side is zero, such as 320 x 0,
// the result is the default square of 5000 x 5000, which is 5 cm a side. Without a window the
// default device's resolution is used.
Size View::MediaSize(const Size& rPrefPixels, const ::Window* pWindow)
{
    if (!rPrefPixels.Width() || !rPrefPixels.Height())
        return Size(DEFAULT_MEDIA_SIZE, DEFAULT_MEDIA_SIZE);
    const OutputDevice* pDevice =
        pWindow ? static_cast<const OutputDevice*>(pWindow) : OutputDevice::GetDefaultDevice();
    return pDevice->PixelToLogic(rPrefPixels, MapMode(MAP_100TH_MM));
}

// Returns the object now on the page, or null if there is no page view or the insertion failed.
// rPos and rSize frame a new object only; a replaced one ignores rSize.
QdrMediaObj* View::InsertMediaURL(const rtl::OUString& rURL, sal_Int8& rAction, const Point& rPos,
                                  const Size& rSize)
{
    if (IsTextEdit())
        QdrEndTextEdit(true);
    mnAction = rAction;
    QdrPageView* pPV = GetQdrPageView();
    QdrObject* pTarget = pPV ? PickObj(rPos, hitTolerance()) : nullptr;
    QdrMediaObj* pNew = nullptr;
    // Only a link drop that hits a media object replaces it. A link drop on an empty spot or
    // another kind of shape, or any other action, inserts a new object.
    if (mnAction == DND_ACTION_LINK && pPV && dynamic_cast<QdrMediaObj*>(pTarget))
    {
        // The URL is changed on a clone, so the old object stays as it was for undo, and the clone
        // keeps its frame.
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
    // Handed back from the member, so a change made to mnAction during the insertion reaches the
    // caller.
    rAction = mnAction;
    return pNew;
}

// The place is set before the item runs, so that a player started by it already has its parent
// window and area. A null window clears the place.
void View::ExecuteMediaItem(QdrMediaObj& rMedia, const videvur::MediaItem& rItem, ::Window* pWindow)
{
    qdr::contact::ViewContactOfQdrMediaObj& rContact = rMedia.GetViewContact();
    if (pWindow)
        rContact.setVideoPlace(com::tav::quor::orv::Any(ZAVOrvHelper::GetInterface(pWindow)),
                               mediaVideoArea(rMedia, *pWindow));
    else
        rContact.setVideoPlace(com::tav::quor::orv::Any(), com::tav::quor::awt::Rectangle());
    rContact.executeMediaItem(rItem);
    // setVideoPlace carries no visibility, so a frame out of sight is dealt with here.
    if (pWindow)
        rContact.moveVideo(mediaVideoArea(rMedia, *pWindow), mediaFrameInSight(rMedia, *pWindow));
    // Listed once per object, however many items it is sent; MediaWindowsFollow and
    // releaseMediaPlayers reach only listed objects.
    if (rContact.hasPlayer() &&
        std::find(maMediaPlayers.begin(), maMediaPlayers.end(), &rMedia) == maMediaPlayers.end())
        maMediaPlayers.emplace_back(&rMedia);
}

// Call this after the window's map mode or size has changed, as the areas are computed from its
// present state.
void View::MediaWindowsFollow(::Window& rWindow)
{
    // Only the videos shown in this window move with it.
    const com::tav::quor::orv::Any aParent(ZAVOrvHelper::GetInterface(&rWindow));
    for (const auto& xObj : maMediaPlayers)
        if (auto* pMedia = dynamic_cast<QdrMediaObj*>(xObj.get()))
        {
            qdr::contact::ViewContactOfQdrMediaObj& rContact = pMedia->GetViewContact();
            if (rContact.showsVideo() && rContact.getVideoParent() == aParent)
                rContact.moveVideo(mediaVideoArea(*pMedia, rWindow),
                                   mediaFrameInSight(*pMedia, rWindow));
        }
}

// Without bAll, marked objects keep their players. With A marked, B unmarked and C gone, the list
// shrinks to A and only B's player is released here.
void View::releaseMediaPlayers(bool bAll)
{
    // Weakly held: an object that is gone took its player with it.
    std::vector<::tools::WeakReference<QdrObject>> aKeep;
    for (const auto& xObj : maMediaPlayers)
    {
        auto* pMedia = dynamic_cast<QdrMediaObj*>(xObj.get());
        if (!pMedia)
            continue;
        if (!bAll && isMarked(GetMarkedObjectList(), pMedia))
            aKeep.push_back(xObj);
        else
            pMedia->GetViewContact().releasePlayer();
    }
    // The survivors are gathered apart and swapped in at the end, so the list is not altered while
    // the loop walks it.
    maMediaPlayers.swap(aKeep);
}
} // namespace qd
