// The custom show function: the dialog run on the document's shows, and the presentation's chosen
// show kept or reset.

#include <func/fucushow.hxx>
#include <slots/editslots.hxx>

#include <docmodel/cusshow.hxx>
#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <modulebase/qdabstdlg.hxx>
#include <modulebase/qdresid.hxx>
#include <pres.hxx>
#include <viewshell/viewshell.hxx>

#include <appframe/dispatch.hxx>
#include <appframe/request.hxx>
#include <appframe/viewfrm.hxx>

#include <algorithm>
#include <vector>

namespace qd
{
namespace
{

rtl::OUString currentShowName(QdDrawDocument& rDoc)
{
    const QdCustomShowList* pList = rDoc.GetCustomShowList();
    const QdCustomShow* pShow = pList ? pList->GetObject(pList->GetCurPos()) : nullptr;
    return pShow ? pShow->GetName() : rtl::OUString();
}

// The document's custom shows as the dialog library edits them.
class ShowEditing : public QdCustomShowEditing
{
public:
    explicit ShowEditing(QdDrawDocument& rDoc) : mrDoc(rDoc) {}

    std::vector<rtl::OUString> GetSlideNames() const override
    {
        std::vector<rtl::OUString> aNames;
        const sal_uInt16 nCount = mrDoc.GetQdPageCount(PK_STANDARD);
        for (sal_uInt16 n = 0; n < nCount; ++n)
        {
            rtl::OUString aName = mrDoc.GetQdPage(n, PK_STANDARD)->GetName();
            if (aName.isEmpty())
                aName = QdResId(STR_PAGE_NUMBERED).toString() + " " + rtl::OUString::number(n + 1);
            aNames.push_back(aName);
        }
        return aNames;
    }
    sal_uInt32 GetShowCount() const override
    {
        const QdCustomShowList* pList = mrDoc.GetCustomShowList();
        return pList ? pList->Count() : 0;
    }
    rtl::OUString GetShowName(sal_uInt32 nShow) const override
    {
        const QdCustomShow* pShow = show(nShow);
        return pShow ? pShow->GetName() : rtl::OUString();
    }
    std::vector<sal_uInt16> GetShowSlides(sal_uInt32 nShow) const override
    {
        std::vector<sal_uInt16> aSlides;
        const QdCustomShow* pShow = show(nShow);
        for (sal_uInt32 n = 0; pShow && n < pShow->Count(); ++n)
            if (const QdPage* pPage = pShow->GetObject(n))
                aSlides.push_back(sal_uInt16((pPage->GetPageNum() - 1) / 2));
        return aSlides;
    }
    void SetShow(sal_uInt32 nShow, const rtl::OUString& rName,
                 const std::vector<sal_uInt16>& rSlides) override
    {
        QdCustomShowList* pList = mrDoc.GetCustomShowList(true);
        QdCustomShow* pShow = pList->GetObject(nShow);
        if (!pShow)
        {
            pShow = new QdCustomShow(&mrDoc);
            pList->Insert(pShow);
        }
        pShow->SetName(rName);
        while (pShow->Count())
            pShow->Remove(pShow->Count() - 1);
        // Indices past the slides (another view removed some meanwhile) are dropped.
        for (const sal_uInt16 nSlide : rSlides)
            if (QdPage* pPage = nSlide < mrDoc.GetQdPageCount(PK_STANDARD)
                                    ? mrDoc.GetQdPage(nSlide, PK_STANDARD)
                                    : nullptr)
                pShow->Insert(pPage);
    }
    void RemoveShow(sal_uInt32 nShow) override
    {
        QdCustomShowList* pList = mrDoc.GetCustomShowList();
        if (!pList || nShow >= pList->Count())
            return;
        const sal_uInt32 nCurrent = pList->GetCurPos();
        delete pList->Remove(nShow);
        pList->SetCurPos(nCurrent > nShow ? nCurrent - 1 : nCurrent);
    }
    sal_uInt32 GetCurrentShow() const override
    {
        const QdCustomShowList* pList = mrDoc.GetCustomShowList();
        return pList ? std::min(pList->GetCurPos(), pList->Count()) : 0;
    }
    void SetCurrentShow(sal_uInt32 nShow) override
    {
        if (QdCustomShowList* pList = mrDoc.GetCustomShowList())
            pList->SetCurPos(nShow);
    }
    bool IsCustomShow() const override { return mrDoc.getPresentationSettings().mbCustomShow; }

private:
    const QdCustomShow* show(sal_uInt32 nShow) const
    {
        const QdCustomShowList* pList = mrDoc.GetCustomShowList();
        return pList ? pList->GetObject(nShow) : nullptr;
    }

    QdDrawDocument& mrDoc;
};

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
    if (!pFactory)
        return;
    ShowEditing aShows(*pDoc);
    std::unique_ptr<QdCustomShowDialog> pDlg(
        pFactory->CreateCustomShowDialog(nullptr, *pDoc, aShows));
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
