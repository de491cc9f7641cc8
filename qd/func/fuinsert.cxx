#include <func/fuinsert.hxx>

#include <drawviewsh/drawviewshell.hxx>
#include <filter/grf/grffilter.hxx>
#include <module/qdresid.hxx>
#include <view/view.hxx>
#include <viewshell/window.hxx>

#include <appframe/request.hxx>
#include <basetools/stream.hxx>
#include <guikit/graphic.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>
#include <osl/file.hxx>
#include <shapekit/graphicdlg.hxx>
#include <shapekit/pastedlg.hxx>
#include <shapekit/svdograf.hxx>
#include <shapekit/svdtypes.hxx>
#include <shapekit/zoomdlg.hxx>
#include <uitools/filter.hxx>
#include <uitools/transfer.hxx>

#include <memory>

namespace qd
{
namespace
{
constexpr sal_uInt16 SID_INSERT_GRAPHIC = 10241;
constexpr sal_uInt16 FN_PARAM_FILTER = 21130;
constexpr sal_uInt16 FN_PARAM_1 = 21160; // "AsLink"
constexpr sal_uInt16 STR_INSERTGRAPHIC = 20067;
constexpr sal_Int8 DND_ACTION_COPY = 1;
constexpr sal_Int8 DND_ACTION_LINK = 4;
constexpr sal_uInt16 NO_PAGE = 0xFFFF;
constexpr sal_uInt8 NO_LAYER = 255;

// The formats paste special offers, in this order.
constexpr sal_uInt32 aPasteFormats[] = {85, 86, 11, 12, 3, 2, 18, 1, 51, 10, 15};

/** Reads the file with the named filter (any filter for an empty name): GRFILTER_OK or the
    filter's error; nStreamError tells why a file did not open. */
sal_uInt16 loadGraphic(const rtl::OUString& rFile, const rtl::OUString& rFilter, Graphic& rGraphic,
                       sal_uInt32& nStreamError)
{
    rtl::OUString aPath = rFile;
    if (rFile.startsWith(u"file:") &&
        osl::FileBase::getSystemPathFromFileURL(rFile, aPath) != osl::FileBase::E_None)
        return GRFILTER_OPENERROR;
    QvFileStream aStream(aPath, STREAM_READ);
    nStreamError = aStream.GetError();
    if (nStreamError != ERRCODE_NONE)
        return GRFILTER_OPENERROR;
    GraphicFilter& rGrfFilter = *GetGrfFilter();
    const sal_uInt16 nFormat = rFilter.isEmpty()
                                   ? GRFILTER_FORMAT_DONTKNOW
                                   : rGrfFilter.GetImportFormatNumberForShortName(rFilter);
    if (nFormat == GRFILTER_FORMAT_NOTFOUND && !rFilter.isEmpty())
        return GRFILTER_FILTERERROR;
    return rGrfFilter.ImportGraphic(rGraphic, aPath, aStream, nFormat);
}

/** The one marked object when it is a graphic object of the drawing layer. */
QdrGrafObj* markedGraphic(const View& rView)
{
    const QdrMarkList& rMarks = rView.GetMarkedObjectList();
    if (rMarks.GetMarkCount() != 1)
        return nullptr;
    QdrObject* pObj = rMarks.GetMark(0)->GetMarkedQdrObj();
    if (pObj->GetObjInventor() != QdrInventor || pObj->GetObjIdentifier() != OBJ_GRAF)
        return nullptr;
    return dynamic_cast<QdrGrafObj*>(pObj);
}
} // namespace

Point WindowCentre(const ::Window& rWindow)
{
    const Size aPixels = rWindow.GetOutputSizePixel();
    return rWindow.PixelToLogic(Point(aPixels.Width() / 2, aPixels.Height() / 2));
}

FuInsertGraphic::FuInsertGraphic(ViewShell* pViewSh, Window* pWin, View* pView,
                                 QdDrawDocument* pDoc, QfxRequest& rReq)
    : FuPoor(pViewSh, pWin, pView, pDoc, rReq)
{
}

FunctionReference FuInsertGraphic::Create(ViewShell* pViewSh, Window* pWin, View* pView,
                                          QdDrawDocument* pDoc, QfxRequest& rReq)
{
    FunctionReference xFunc(new FuInsertGraphic(pViewSh, pWin, pView, pDoc, rReq));
    xFunc->DoExecute(rReq);
    return xFunc;
}

void FuInsertGraphic::DoExecute(QfxRequest& rReq)
{
    Graphic aGraphic;
    rtl::OUString aFile, aFilter;
    bool bAsLink = false;
    sal_uInt16 nError = GRFILTER_OK;
    sal_uInt32 nStreamError = ERRCODE_NONE;
    if (const QfxItemSet* pArgs = rReq.GetArgs())
    {
        const auto* pName = pArgs->GetItem<QfxStringItem>(SID_INSERT_GRAPHIC, false);
        if (!pName)
            return;
        aFile = pName->GetValue();
        if (const auto* pFilter = pArgs->GetItem<QfxStringItem>(FN_PARAM_FILTER, false))
            aFilter = pFilter->GetValue();
        if (const auto* pLink = pArgs->GetItem<QfxBoolItem>(FN_PARAM_1, false))
            bAsLink = pLink->GetValue();
        nError = loadGraphic(aFile, aFilter, aGraphic, nStreamError);
    }
    else
    {
        QvxOpenGraphicDialog aDlg(QdResId(STR_INSERTGRAPHIC).toString());
        if (aDlg.Execute() != 0)
            return;
        nError = aDlg.GetGraphic(aGraphic);
        aFile = aDlg.GetPath();
        aFilter = aDlg.GetCurrentFilter();
    }
    if (nError != GRFILTER_OK)
    {
        QdGRFFilter::HandleGraphicFilterError(nError, nStreamError);
        return;
    }
    View* pView = GetView();
    if (!pView || !dynamic_cast<DrawViewShell*>(GetViewShell()) || !GetWindow())
        return;
    QdrGrafObj* pPicked = markedGraphic(*pView);
    sal_Int8 nAction = pPicked ? DND_ACTION_LINK : DND_ACTION_COPY;
    QdrGrafObj* pObj =
        pView->InsertGraphic(aGraphic, nAction, WindowCentre(*GetWindow()), pPicked, nullptr);
    if (pObj && bAsLink)
        pObj->SetGraphicLink(aFile, aFilter);
    rReq.Done();
}

FuInsertClipboard::FuInsertClipboard(ViewShell* pViewSh, Window* pWin, View* pView,
                                     QdDrawDocument* pDoc, QfxRequest& rReq)
    : FuPoor(pViewSh, pWin, pView, pDoc, rReq)
{
}

FunctionReference FuInsertClipboard::Create(ViewShell* pViewSh, Window* pWin, View* pView,
                                            QdDrawDocument* pDoc, QfxRequest& rReq)
{
    FunctionReference xFunc(new FuInsertClipboard(pViewSh, pWin, pView, pDoc, rReq));
    xFunc->DoExecute(rReq);
    return xFunc;
}

void FuInsertClipboard::DoExecute(QfxRequest& rReq)
{
    View* pView = GetView();
    if (!pView || !GetWindow() || !GetViewShell())
        return;
    const TransferableDataHelper aData =
        TransferableDataHelper::CreateFromSystemClipboard(GetWindow());
    QvxAbstractDialogFactory* pFactory = QvxAbstractDialogFactory::Create();
    std::unique_ptr<AbstractQvxPasteDialog> pDlg(
        pFactory ? pFactory->CreatePasteDialog(GetViewShell()->GetActiveWindow()) : nullptr);
    if (!pDlg)
        return;
    for (sal_uInt32 nFormat : aPasteFormats)
        pDlg->Insert(nFormat, rtl::OUString());
    const sal_uInt32 nFormat = pDlg->GetFormat(aData);
    if (nFormat == 0 || !aData.GetTransferable().is())
        return;
    sal_Int8 nAction = DND_ACTION_COPY;
    if (pView->InsertData(aData, WindowCentre(*GetWindow()), nAction, false, nFormat, NO_PAGE,
                          NO_LAYER))
        rReq.Done();
}
} // namespace qd
