// The custom show function: the dialog run on the document's shows, and the presentation's chosen
// show kept or reset.

#include <func/fucushow.hxx>

#include <docmodel/cusshow.hxx>
#include <docmodel/drawdoc.hxx>
#include <module/qdabstdlg.hxx>
#include <module/qdresid.hxx>
#include <viewshell/viewshell.hxx>

#include <appframe/dispatch.hxx>
#include <appframe/request.hxx>
#include <appframe/viewfrm.hxx>

namespace qd
{
namespace
{
constexpr sal_uInt16 SID_PRESENTATION = 10157;

rtl::OUString currentShowName(QdDrawDocument& rDoc)
{
    const QdCustomShowList* pList = rDoc.GetCustomShowList();
    const QdCustomShow* pShow = pList ? pList->GetObject(pList->GetCurPos()) : nullptr;
    return pShow ? pShow->GetName() : rtl::OUString();
}

bool hasShowNamed(QdDrawDocument& rDoc, const rtl::OUString& rName)
{
    const QdCustomShowList* pList = rDoc.GetCustomShowList();
    for (sal_uInt32 n = 0; pList && n < pList->Count(); ++n)
        if (pList->GetObject(n)->GetName() == rName)
            return true;
    return false;
}
} // namespace

FuCustomShowDlg::FuCustomShowDlg(ViewShell* pViewSh, Window* pWin, View* pView,
                                 QdDrawDocument* pDoc, QfxRequest& rReq)
    : FuPoor(pViewSh, pWin, pView, pDoc, rReq)
{
}

FunctionReference FuCustomShowDlg::Create(ViewShell* pViewSh, Window* pWin, View* pView,
                                          QdDrawDocument* pDoc, QfxRequest& rReq)
{
    FunctionReference xFunc(new FuCustomShowDlg(pViewSh, pWin, pView, pDoc, rReq));
    xFunc->DoExecute(rReq);
    return xFunc;
}

void FuCustomShowDlg::DoExecute(QfxRequest&)
{
    QdDrawDocument* pDoc = GetDoc();
    QdDialogFactory* pFactory = pDoc ? LoadDialogFactory() : nullptr;
    std::unique_ptr<QdCustomShowDialog> pDlg(
        pFactory ? pFactory->CreateCustomShowDialog(nullptr, *pDoc) : nullptr);
    if (!pDlg)
        return;
    SlideShowSettings& rSettings = pDoc->getPresentationSettings();
    const bool bWasCustomShow = rSettings.mbCustomShow;
    const rtl::OUString aName = bWasCustomShow ? currentShowName(*pDoc) : rtl::OUString();
    const short nResult = pDlg->Execute();
    if (pDlg->IsModified())
    {
        pDoc->SetChanged(true);
        rSettings.mbCustomShow = pDlg->IsCustomShow();
    }
    // The show the presentation played was renamed or removed: it plays every slide again.
    if (bWasCustomShow && !hasShowNamed(*pDoc, aName))
    {
        rSettings.mbAll = true;
        rSettings.mbCustomShow = false;
    }
    pDlg.reset();
    if (nResult != RET_START_SHOW || !GetViewShell())
        return;
    GetViewShell()->SetShowStartedFromDialog(true);
    if (QfxViewFrame* pFrame = GetViewShell()->GetViewFrame())
        pFrame->GetDispatcher()->Execute(SID_PRESENTATION,
                                         QFX_CALLMODE_ASYNCHRON | QFX_CALLMODE_RECORD);
}
} // namespace qd
