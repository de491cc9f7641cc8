// The navigator's drag source data and what a drawing view does with it when dropped.
#include <navigator/navigatordrag.hxx>

#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <docshell/drawdocshell.hxx>
#include <view/view.hxx>
#include <viewshell/drawshellaccess.hxx>
#include <viewshell/viewshell.hxx>

#include <appframe/docfile.hxx>
#include <basetools/urlobj.hxx>
#include <guikit/svapp.hxx>
#include <guikit/window.hxx>
#include <shapekit/svdpage.hxx>
#include <shapekit/svdview.hxx>
#include <storagekit/exchange.hxx>

#include <algorithm>
#include <vector>

namespace qd
{
NavigatorTransferable::NavigatorTransferable(DrawDocShell& rDocShell, const rtl::OUString& rName,
                                             bool bPage, NavigatorDragMode eMode,
                                             const QvTreeListBox* pSource)
    : mrDocShell(rDocShell), maName(rName), mbPage(bPage), meMode(eMode),
      maTreeRecord(QvTreeListBoxDragRecord::Of(pSource))
{
    const QfxMedium* pMedium = rDocShell.GetMedium();
    const rtl::OUString aURL = pMedium ? pMedium->GetURLObject().GetMainURL() : rtl::OUString();
    maBookmark = INetBookmark{aURL + "#" + rName, rName};
}

sal_uInt32 GetTreeListBoxMoveFormat()
{
    static const sal_uInt32 s_nFormat = RegisterFormatMimeType(rtl::OUString(
        u"application/"
        u"x-lumivex-treelistbox-moveonly;windows_formatname=\"QV_LBOX_DD_FORMAT_MOVE\""));
    return s_nFormat;
}

void NavigatorTransferable::AddSupportedFormats()
{
    AddFormat(QOT_FORMATSTR_ID_NETSCAPE_BOOKMARK);
    AddFormat(QOT_FORMATSTR_ID_TREELISTBOX);
    AddFormat(GetTreeListBoxMoveFormat());
}

bool NavigatorTransferable::GetData(sal_uInt32 nFormat)
{
    switch (nFormat)
    {
    case QOT_FORMATSTR_ID_NETSCAPE_BOOKMARK:
        return SetINetBookmark(maBookmark);
    case QOT_FORMATSTR_ID_TREELISTBOX:
        return SetBytes(maTreeRecord);
    default:
        // the move format carries nothing; it only says that the entry may move
        return false;
    }
}

NavigatorTransferable* NavigatorTransferable::Find(
    const com::tav::quor::orv::Reference<com::tav::quor::datatransfer::XTransferable>& xData)
{
    return dynamic_cast<NavigatorTransferable*>(TransferableHelper::GetImplementation(xData));
}

namespace
{
// The drop itself tells the navigator's bookmark from another program's. An entry that may
// only move within its tree is copied onto the view.
sal_Int8 acceptDrop(View& rView, const AcceptDropEvent& rEvt)
{
    const auto offers = [&rEvt](sal_uInt32 nFormat)
    {
        return std::find(rEvt.maFormats.begin(), rEvt.maFormats.end(), nFormat) !=
               rEvt.maFormats.end();
    };
    if (!offers(QOT_FORMATSTR_ID_NETSCAPE_BOOKMARK) || !rView.GetQdrPageView())
        return DND_ACTION_NONE;
    if (offers(GetTreeListBoxMoveFormat()) && (rEvt.mnAction & DND_ACTION_MOVE))
        return DND_ACTION_COPY;
    return rEvt.mnAction;
}

// The slide the view shows, as a position among the model's pages: a slide goes after it.
sal_uInt16 insertPosition(View& rView)
{
    const QdrPageView* pPV = rView.GetQdrPageView();
    const sal_uInt16 nShown = pPV && pPV->GetPage() ? pPV->GetPage()->GetPageNum() : 0;
    // a slide and its notes page stand together: after both
    return sal_uInt16(nShown + 2);
}

sal_Int8 executeDrop(View& rView, const ExecuteDropEvent& rEvt, ::Window* pWindow)
{
    NavigatorTransferable* pDrag = NavigatorTransferable::Find(rEvt.mxTransferable);
    QdDrawDocument* pSource = pDrag ? pDrag->GetDocShell().GetDoc() : nullptr;
    if (!pSource || !rView.GetQdrPageView())
        return DND_ACTION_NONE;
    QdDrawDocument& rDoc = rView.GetDoc();
    if (pDrag->GetDragType() == NAVIGATOR_DRAGTYPE_URL)
    {
        auto* pShell = dynamic_cast<DrawShellAccess*>(rView.GetViewShell());
        if (!pShell)
            return DND_ACTION_NONE;
        pShell->InsertURLField(pDrag->GetBookmark().maURL, pDrag->GetBookmark().maDescription,
                               rtl::OUString(), nullptr);
        return DND_ACTION_LINK;
    }
    const std::vector<rtl::OUString> aNames{pDrag->GetName()};
    const bool bLink = pDrag->GetDragType() == NAVIGATOR_DRAGTYPE_LINK;
    if (pDrag->IsPage())
    {
        const sal_uInt16 nBefore = rDoc.GetQdPageCount(PK_STANDARD);
        SolarMutexGuard aGuard;
        rDoc.InsertBookmarkPages(&aNames, nullptr, insertPosition(rView), pSource,
                                 {.mbLink = bLink,
                                  .mbNoDialogs = true,
                                  .mbCopy = true,
                                  .mbMergeMasterPages = &rDoc != pSource});
        if (rDoc.GetQdPageCount(PK_STANDARD) == nBefore)
            return DND_ACTION_NONE;
        return bLink ? DND_ACTION_LINK : DND_ACTION_COPY;
    }
    const Point aPos = pWindow ? pWindow->PixelToLogic(rEvt.maPosPixel) : Point();
    const sal_uInt32 nBefore = rView.GetQdrPageView()->GetPage()->GetObjCount();
    rDoc.InsertBookmarkObjects(&aNames, nullptr, pSource, &aPos);
    return rView.GetQdrPageView()->GetPage()->GetObjCount() > nBefore ? DND_ACTION_COPY
                                                                      : DND_ACTION_NONE;
}
} // namespace

void NavigatorTransferable::RegisterDrop()
{
    View::SetForeignDrop({&acceptDrop, &executeDrop});
}
} // namespace qd
