// The insertion of a movie or sound as a media object.

#include <func/fuinsert.hxx>

#include <view/view.hxx>
#include <viewshell/window.hxx>

#include <appframe/request.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>
#include <uitools/transfer.hxx>
#include <mediakit/mediawindow.hxx>

namespace qd
{

FuInsertVIDevur::FuInsertVIDevur(ViewShell* pViewSh, Window* pWin, View* pView,
                                 QdDrawDocument* pDoc, QfxRequest& rReq)
    : FuPoor(pViewSh, pWin, pView, pDoc, rReq)
{
}

FunctionReference FuInsertVIDevur::Create(ViewShell* pViewSh, Window* pWin, View* pView,
                                          QdDrawDocument* pDoc, QfxRequest& rReq)
{
    FunctionReference xFunc(new FuInsertVIDevur(pViewSh, pWin, pView, pDoc, rReq));
    xFunc->DoExecute(rReq);
    return xFunc;
}

FunctionReference FuInsertVIDevur::CreateWithUrl(ViewShell* pViewSh, Window* pWin, View* pView,
                                                 QdDrawDocument* pDoc, QfxRequest& rReq,
                                                 const rtl::OUString& rURL)
{
    // The pointer keeps the concrete type because DoExecuteUrl is declared in this class; the
    // return converts it to the general reference. The request only reaches the constructor, and
    // its arguments are not searched for a URL.
    std::shared_ptr<FuInsertVIDevur> xFunc(new FuInsertVIDevur(pViewSh, pWin, pView, pDoc, rReq));
    xFunc->DoExecuteUrl(rURL);
    return xFunc;
}

void FuInsertVIDevur::DoExecute(QfxRequest& rReq)
{
    rtl::OUString aURL;
    bool bFromRequest = false;
    if (const QfxItemSet* pArgs = rReq.GetArgs())
        if (const auto* pItem = pArgs->GetItem<QfxStringItem>(GetSlotID(), false))
        {
            aURL = pItem->GetValue();
            // An empty string in the request counts as no URL, so the dialog still opens.
            bFromRequest = !aURL.isEmpty();
        }
    // The dialog writes its choice to aURL, and cancelling it ends here without an error box.
    if (!bFromRequest && !videvur::MediaWindow::executeMediaURLDialog(GetWindow(), aURL, true))
        return;
    // A URL a macro or the gallery gave is not the user's mistake: no box for it.
    if (!insertMedia(aURL) && !bFromRequest)
        videvur::MediaWindow::executeFormatErrorBox(GetWindow());
}

void FuInsertVIDevur::DoExecuteUrl(const rtl::OUString& rURL)
{
    if (!insertMedia(rURL))
        videvur::MediaWindow::executeFormatErrorBox(GetWindow());
}

bool FuInsertVIDevur::insertMedia(const rtl::OUString& rURL)
{
    Size aPrefSize;
    // The same call that tests the URL also fills in the medium's preferred size, from which
    // MediaSize derives the final one.
    if (!videvur::MediaWindow::isMediaURL(rURL, true, &aPrefSize))
        return false;
    const Size aSize = View::MediaSize(aPrefSize, GetWindow());
    Point aPos;
    if (GetWindow())
    {
        // Half the size is taken off the centre: a width of 5000 around x = 10000 starts at 7500.
        // Without a window the position stays at the origin.
        aPos = WindowCentre(*GetWindow());
        aPos.X() -= aSize.Width() >> 1;
        aPos.Y() -= aSize.Height() >> 1;
    }
    sal_Int8 nAction = DND_ACTION_COPY;
    if (GetView())
        GetView()->InsertMediaURL(rURL, nAction, aPos, aSize);
    // True says that the URL is a medium, not that an object was inserted: without a view it is
    // returned all the same.
    return true;
}
} // namespace qd
