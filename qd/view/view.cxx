// The module's drawing view: text editing begun and ended, default texts restored, drops accepted
// and run, transferables of the marked objects, and the points of smart tags.

#include <view/view.hxx>
#include <slots/qdconstants.hxx>
#include <view/smarttag.hxx>

#include <view/qdxfer.hxx>

#include <docshell/drawdocshell.hxx>
#include <view/viewclipboard.hxx>
#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <viewshell/viewshell.hxx>
#include <viewshell/window.hxx>
#include <modulebase/moduleservices.hxx>
#include <modulebase/qdresid.hxx>
#include <viewshell/eventmultiplexer.hxx>
#include <view/outliner.hxx>
#include <viewshell/viewshellbase.hxx>

#include <appframe/docfile.hxx>
#include <guikit/msgbox.hxx>
#include <guikit/window.hxx>
#include <docmodel/qdundo.hxx>

#include <com/tav/quor/awt/Size.hxx>
#include <com/tav/quor/embed/XVisualObject.hxx>
#include <shapekit/editeng.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/svdograf.hxx>
#include <shapekit/svdotext.hxx>
#include <shapekit/svdoole2.hxx>
#include <shapekit/xitems.hxx>
#include <shapekit/svdpage.hxx>
#include <shapekit/svdundo.hxx>
#include <uitools/transfer.hxx>

#include <algorithm>
#include <cassert>
#include <vector>

namespace orv = com::tav::quor::orv;
namespace embed = com::tav::quor::embed;
namespace awt = com::tav::quor::awt;

namespace qd
{
namespace
{
constexpr sal_uInt16 STR_UNDO_ORIGINALSIZE = 20359;
// The edit engine's control bits a text edit of the module sets; the summation of paragraphs
// when the document asks for it.
constexpr sal_uInt32 CONTROL_TEXT_EDIT = 0x0008C800;
constexpr sal_uInt32 CONTROL_SUMMATION = 0x02000000;
} // namespace

View::View(QdDrawDocument& rDrawDoc, OutputDevice* pOutDev, ViewShell* pViewShell)
    : FmFormView(&rDrawDoc, pOutDev), mrDoc(rDrawDoc), mpViewShell(pViewShell),
      mpClipboard(std::make_unique<ViewClipboard>(*this)),
      mpSmartTags(std::make_unique<SmartTagList>(*this))
{
    maDropFileTimer.SetTimeout(50);
    maDropFileTimer.SetTimeoutHdl(LINK(this, View, InsertDroppedFiles));
    maDropErrorTimer.SetTimeout(50);
    maDropErrorTimer.SetTimeoutHdl(LINK(this, View, ShowDropError));
}

View::~View()
{
    releaseMediaPlayers(true);
    maDropFileTimer.Stop();
    maDropErrorTimer.Stop();
    RenewSystemSelection(true);
    // Transfer objects on the clipboard outlive the view they were copied from.
    QdTransferable::ForgetView(this);
    mpSmartTags->Dispose();
}

void View::broadcastTextEdit(bool bBegin, QdrObject* pObj) const
{
    if (!mpViewShell)
        return;
    if (const auto xMultiplexer = mpViewShell->GetViewShellBase().GetEventMultiplexer())
        xMultiplexer->BroadcastEvent(bBegin ? tools::EventMultiplexerEvent::EventBeginTextEdit
                                            : tools::EventMultiplexerEvent::EventEndTextEdit,
                                     pObj);
}

bool View::QdrBeginTextEdit(QdrObject* pObj, ::Window* pWin)
{
    broadcastTextEdit(true, pObj);
    if (!E3dView::QdrBeginTextEdit(pObj, pWin))
        return false;
    ::Outliner* pOutliner = GetTextEditOutliner();
    pOutliner->SetStyleSheetPool(mrDoc.GetQdStyleSheetPool());
    pOutliner->SetCalcFieldValueHdl(GetModuleFieldTextLink());
    sal_uInt32 nControl = pOutliner->GetControlWord();
    nControl = mrDoc.IsSummationOfParagraphs()
                   ? nControl | CONTROL_SUMMATION | CONTROL_TEXT_EDIT
                   : (nControl & ~CONTROL_SUMMATION) | CONTROL_TEXT_EDIT;
    if (mrDoc.GetOnlineSpell())
        nControl |= EE_CNTRL_ONLINESPELLING;
    else
        nControl &= ~EE_CNTRL_ONLINESPELLING;
    pOutliner->SetControlWord(nControl);
    SetDocumentSpeller(*pOutliner, mrDoc);
    pOutliner->SetParaInsertedHdl(LINK(this, View, OnParagraphInserted));
    pOutliner->SetParaRemovingHdl(LINK(this, View, OnParagraphRemoving));
    pOutliner->SetEndPasteOrDropHdl(LINK(this, View, OnEndPasteOrDrop));
    return true;
}

IMPL_LINK(View, OnEndPasteOrDrop, PasteOrDropInfos*, pInfos)
{
    // Pasted paragraphs take the styles of the text they land in: an outline's by their level.
    QdrObject* pObj = GetTextEditObject();
    auto* pPage = pObj ? dynamic_cast<QdPage*>(pObj->GetPage()) : nullptr;
    ::Outliner* pOutliner = GetTextEditOutliner();
    if (!pInfos || !pPage || !pOutliner)
        return 0;
    const PresObjKind eKind = pPage->GetPresObjKind(pObj);
    QfxStyleSheet* pSheet =
        eKind != PRESOBJ_NONE ? pPage->GetStyleSheetForPresObj(eKind) : pObj->GetStyleSheet();
    if (!pSheet)
        return 0;
    const sal_uInt16 nLast =
        std::min<sal_uInt16>(pInfos->nEndPara, sal_uInt16(pOutliner->GetParagraphCount() - 1));
    for (sal_uInt16 nPara = pInfos->nStartPara; nPara <= nLast; ++nPara)
    {
        QfxStyleSheet* pParaSheet = pSheet;
        const sal_Int16 nDepth = pOutliner->GetDepth(nPara);
        if (eKind == PRESOBJ_OUTLINE && nDepth > 0)
        {
            // The levels of a layout's outline differ in the last character: the level digit.
            const rtl::OUString& rName = pSheet->GetName();
            const rtl::OUString aLevel =
                rName.copy(0, rName.getLength() - 1) + rtl::OUString::number(nDepth + 1);
            if (auto* pFound = dynamic_cast<QfxStyleSheet*>(
                    mrDoc.GetStyleSheetPool()->Find(aLevel, pSheet->GetFamily())))
                pParaSheet = pFound;
        }
        pOutliner->SetStyleSheet(nPara, pParaSheet);
    }
    return 0;
}

namespace
{
// The page of the edited object, when the outliner names the paragraph it reports on.
QdPage* pageOfReportedParagraph(QdrObject* pObj, ::Outliner* pOutliner, Paragraph*& rpPara)
{
    rpPara = pOutliner ? pOutliner->GetHdlParagraph() : nullptr;
    return pObj && rpPara ? dynamic_cast<QdPage*>(pObj->GetPage()) : nullptr;
}
} // namespace

IMPL_LINK(View, OnParagraphInserted, ::Outliner*, pOutliner)
{
    Paragraph* pPara = nullptr;
    if (QdPage* pPage = pageOfReportedParagraph(GetTextEditObject(), pOutliner, pPara))
        pPage->onParagraphInserted(pOutliner, pPara, GetTextEditObject());
    return 0;
}

IMPL_LINK(View, OnParagraphRemoving, ::Outliner*, pOutliner)
{
    Paragraph* pPara = nullptr;
    if (QdPage* pPage = pageOfReportedParagraph(GetTextEditObject(), pOutliner, pPara))
        pPage->onParagraphRemoving(pOutliner, pPara, GetTextEditObject());
    return 0;
}

QdrEndTextEditKind View::QdrEndTextEdit(bool bDontDeleteReally)
{
    const ::tools::WeakReference<QdrObject> xObj(GetTextEditObject());
    const bool bRestored = RestoreDefaultText(dynamic_cast<QdrTextObj*>(GetTextEditObject()));
    QdrEndTextEditKind eKind = E3dView::QdrEndTextEdit(bDontDeleteReally);
    QdrObject* pObj = xObj.get();
    if (bRestored)
    {
        if (pObj && !pObj->IsEmptyPresObj())
            pObj->SetEmptyPresObj(true);
        else
            eKind = QDRENDTEXTEDIT_UNCHANGED;
    }
    else if (auto* pText = dynamic_cast<QdrTextObj*>(pObj); pText && pText->IsEmptyPresObj() &&
                                                            pText->HasText() && pText->GetPage() &&
                                                            !pText->GetPage()->IsMasterPage())
        pText->SetEmptyPresObj(false);
    broadcastTextEdit(false, pObj);
    if (auto* pPage = pObj ? dynamic_cast<QdPage*>(pObj->GetPage()) : nullptr)
        pPage->onEndTextEdit(pObj);
    return eKind;
}

bool View::RestoreDefaultText(QdrTextObj* pTextObj)
{
    if (!pTextObj || pTextObj != GetTextEditObject())
        return false;
    ::Outliner* pOutliner = GetTextEditOutliner();
    const bool bEmpty =
        pOutliner && pOutliner->GetParagraphCount() <= 1 && pOutliner->GetText(0).isEmpty();
    auto* pPage = dynamic_cast<QdPage*>(pTextObj->GetPage());
    if (!bEmpty || !pPage)
        return false;
    const PresObjKind eKind = pPage->GetPresObjKind(pTextObj);
    if (eKind == PRESOBJ_TITLE || eKind == PRESOBJ_OUTLINE || eKind == PRESOBJ_TEXT)
    {
        const bool bUndo = pOutliner->IsUndoEnabled();
        pOutliner->EnableUndo(false);
        pOutliner->SetText(pPage->GetPresObjText(eKind), pOutliner->GetParagraph(0));
        pOutliner->EnableUndo(bUndo);
        return true;
    }
    if (!pPage->RestoreDefaultText(pTextObj))
        return false;
    // The page gave the object its prompt: the edit's outliner shows it.
    if (const OutlinerParaObject* pPara = pTextObj->GetOutlinerParaObject())
        pOutliner->SetText(*pPara);
    return true;
}

bool View::IsSingleBitmapMarked() const
{
    const QdrMarkList& rMarks = GetMarkedObjectList();
    const auto* pGraf = rMarks.GetMarkCount() == 1
                            ? dynamic_cast<const QdrGrafObj*>(rMarks.GetMark(0)->GetMarkedQdrObj())
                            : nullptr;
    return pGraf && pGraf->GetGraphicType() == GRAPHIC_BITMAP;
}

bool View::CanMorphMarkedObjects() const
{
    const QdrMarkList& rMarks = GetMarkedObjectList();
    if (rMarks.GetMarkCount() != 2)
        return false;
    constexpr sal_uInt16 aUnmorphable[] = {
        OBJ_GRUP,        OBJ_LINE, OBJ_PLIN, OBJ_PATHLINE, OBJ_FREELINE, OBJ_TEXT, OBJ_TITLETEXT,
        OBJ_OUTLINETEXT, OBJ_GRAF, OBJ_OLE2, OBJ_EDGE,     OBJ_CAPTION,  OBJ_PAGE, OBJ_MEASURE};
    for (sal_uInt32 i = 0; i < 2; ++i)
    {
        const QdrObject* pObj = rMarks.GetMark(i)->GetMarkedQdrObj();
        if (std::find(std::begin(aUnmorphable), std::end(aUnmorphable), pObj->GetObjIdentifier()) !=
                std::end(aUnmorphable) ||
            dynamic_cast<const E3dObject*>(pObj))
            return false;
        const XFillStyle eFill =
            static_cast<const XFillStyleItem&>(pObj->GetMergedItem(XATTR_FILLSTYLE)).GetValue();
        if (eFill != XFILL_NONE && eFill != XFILL_SOLID)
            return false;
    }
    return true;
}

bool View::IsUndoListOpen() const
{
    const DrawDocShell* pDocShell = mrDoc.GetDocSh();
    const UndoManager* pUndo = pDocShell ? pDocShell->GetUndoManager() : nullptr;
    return pUndo && pUndo->HasOpenListAction();
}

Size View::PreferredSize(const Graphic& rGraphic, const OutputDevice& rDevice)
{
    if (rGraphic.GetPrefMapMode().GetMapUnit() == MAP_PIXEL)
        return rDevice.PixelToLogic(rGraphic.GetPrefSize(), MapMode(MAP_100TH_MM));
    return OutputDevice::LogicToLogic(rGraphic.GetPrefSize(), rGraphic.GetPrefMapMode(),
                                      MapMode(MAP_100TH_MM));
}

namespace
{
/** The own size of an embedded object in 1/100 mm; empty when it tells none. */
Size embeddedObjectSize(const QdrOle2Obj& rOle)
{
    if (rOle.GetAspect() == OBJECT_ASPECT_ICON)
        return rOle.GetOrigObjSize();
    orv::Reference<embed::XVisualObject> xVisual(rOle.GetObjRef(), orv::QUERY);
    // The objects measure their area in hundredths of a millimetre (map unit 0).
    if (!xVisual.is() || xVisual->getMapUnit(rOle.GetAspect()) != 0)
        return Size();
    const awt::Size aArea = xVisual->getVisualAreaSize(rOle.GetAspect());
    return Size(aArea.Width, aArea.Height);
}

long rectExtent(long nFrom, long nTo, bool bEmpty)
{
    return bEmpty ? 0 : nTo - nFrom + 1;
}
} // namespace

void View::ResetMarkedToOriginalSize()
{
    auto pGroup = std::make_unique<QdrUndoGroup>(mrDoc);
    const QdrMarkList& rMarks = GetMarkedObjectList();
    for (sal_uInt32 i = 0; i < rMarks.GetMarkCount(); ++i)
    {
        QdrObject* pObj = rMarks.GetMark(i)->GetMarkedQdrObj();
        if (auto* pOle = dynamic_cast<QdrOle2Obj*>(pObj); pOle && pOle->GetObjRef().is())
        {
            const Size aSize = embeddedObjectSize(*pOle);
            const Rectangle aRect = pObj->GetLogicRect();
            const long nOldWidth = rectExtent(aRect.Left(), aRect.Right(), aRect.IsEmpty());
            const long nOldHeight = rectExtent(aRect.Top(), aRect.Bottom(), aRect.IsEmpty());
            if (aSize.Width() <= 0 || aSize.Height() <= 0 || nOldWidth <= 0 || nOldHeight <= 0)
                continue;
            pGroup->AddAction(mrDoc.GetQdrUndoFactory().CreateUndoGeoObject(*pObj));
            pObj->Resize(aRect.TopLeft(), Fraction(aSize.Width(), nOldWidth),
                         Fraction(aSize.Height(), nOldHeight));
        }
        else if (auto* pGraf = dynamic_cast<QdrGrafObj*>(pObj))
        {
            const Size aSize =
                PreferredSize(pGraf->GetGraphic(), *OutputDevice::GetDefaultDevice());
            pGroup->AddAction(mrDoc.GetQdrUndoFactory().CreateUndoGeoObject(*pObj));
            pObj->SetLogicRect(Rectangle(pObj->GetLogicRect().TopLeft(), aSize));
        }
    }
    if (pGroup->GetActionCount() == 0)
        return;
    pGroup->SetComment(QdResId(STR_UNDO_ORIGINALSIZE).toString());
    if (DrawDocShell* pDocShell = mrDoc.GetDocSh())
        if (UndoManager* pUndo = pDocShell->GetUndoManager())
        {
            pUndo->AddUndoAction(pGroup.release());
            return;
        }
    mrDoc.AddUndo(pGroup.release());
}

void View::SelectAll()
{
    if (OutlinerView* pOLV = GetTextEditOutlinerView())
    {
        ::Outliner* pOutliner = pOLV->GetOutliner();
        const sal_uInt16 nLast = sal_uInt16(pOutliner->GetParagraphCount() - 1);
        pOLV->SetSelection(ESelection(0, 0, nLast, pOutliner->GetTextLen(nLast)));
        return;
    }
    MarkAllObj();
}

void View::HoldRedraws(bool bHold)
{
    if (bHold)
    {
        ++mnRedrawHolds;
        return;
    }
    assert(mnRedrawHolds > 0 && "holds and releases come in pairs");
    if (mnRedrawHolds == 0 || --mnRedrawHolds > 0)
        return;
    // Each device once, with everything asked of it while held.
    std::vector<std::pair<OutputDevice*, Rectangle>> aHeld;
    aHeld.swap(maHeldRedraws);
    while (!aHeld.empty())
    {
        OutputDevice* pDevice = aHeld.front().first;
        Rectangle aArea = aHeld.front().second;
        aHeld.erase(aHeld.begin());
        for (auto it = aHeld.begin(); it != aHeld.end();)
        {
            if (it->first != pDevice)
            {
                ++it;
                continue;
            }
            aArea.Union(it->second);
            it = aHeld.erase(it);
        }
        CompleteRedraw(pDevice, aArea);
    }
}

void View::CompleteRedraw(OutputDevice* pOut, const Rectangle& rArea)
{
    if (mnRedrawHolds > 0)
    {
        maHeldRedraws.emplace_back(pOut, rArea);
        return;
    }
    SetDrawOutlinerBackground(pOut);
    E3dView::CompleteRedraw(pOut, rArea);
    OutputDevice* pDevice = pOut ? pOut : GetFirstOutputDevice();
    if (!pDevice)
        return;
    mpSmartTags->Paint(*pDevice);
    if (moTrackingRect)
    {
        pDevice->Push();
        pDevice->SetFillColor();
        pDevice->SetLineColor(Color(COL_GRAY));
        pDevice->DrawRect(*moTrackingRect);
        pDevice->Pop();
    }
    if (const QdrObject* pTarget = maDropMarker.get())
    {
        // Two pixels out from the object, so that its own outline stays in sight.
        Rectangle aFrame = pTarget->GetCurrentBoundRect();
        const Size aOut = pDevice->PixelToLogic(Size(2, 2));
        aFrame = Rectangle(aFrame.Left() - aOut.Width(), aFrame.Top() - aOut.Height(),
                           aFrame.Right() + aOut.Width(), aFrame.Bottom() + aOut.Height());
        pDevice->Push();
        pDevice->SetFillColor();
        pDevice->SetLineColor(Color(COL_LIGHTBLUE));
        pDevice->DrawRect(aFrame);
        pDevice->Pop();
    }
}

void View::SetDropMarker(QdrObject* pObj)
{
    if (maDropMarker.get() == pObj)
        return;
    if (pObj)
        maDropMarker.reset(pObj);
    else
        maDropMarker.reset();
    InvalidateAllWin();
}

void View::SetDrawOutlinerBackground(const OutputDevice* pOut)
{
    QdrPageView* pPageView = GetQdrPageView();
    if (!pPageView)
        return;
    const bool bScreen =
        !pOut || (pOut->GetOutDevType() != OUTDEV_PRINTER && !pOut->IsRecordingMetaFile());
    mrDoc.GetDrawOutliner().SetBackgroundColor(
        pPageView->GetPage()->GetPageBackgroundColor(pPageView, bScreen));
}

void View::SetTrackingRect(const std::optional<Rectangle>& rRect, ::Window& rWin)
{
    if (rRect == moTrackingRect)
        return;
    // The frame's line reaches a pixel beyond the rectangle.
    const Size aMargin = rWin.PixelToLogic(Size(2, 2));
    for (const std::optional<Rectangle>& rFrame : {moTrackingRect, rRect})
        if (rFrame)
            rWin.Invalidate(
                Rectangle(rFrame->Left() - aMargin.Width(), rFrame->Top() - aMargin.Height(),
                          rFrame->Right() + aMargin.Width(), rFrame->Bottom() + aMargin.Height()));
    moTrackingRect = rRect;
}

bool View::IsPresObjSelected(bool bOnPage, bool bOnMasterPage, bool bCheckPresObjListOnly,
                             bool bCheckLayoutOnly) const
{
    std::vector<QdrObject*> aMarked;
    const QdrPageView* pPV = GetQdrPageView();
    if (mnDragSrcPgNum != 0xFFFF && mpDragSrcMarkList && pPV &&
        pPV->GetPage()->GetPageNum() != mnDragSrcPgNum)
        aMarked = *mpDragSrcMarkList;
    else
        for (sal_uInt32 i = 0; i < GetMarkedObjectList().GetMarkCount(); ++i)
            aMarked.push_back(GetMarkedObjectList().GetMark(i)->GetMarkedQdrObj());
    return std::any_of(
        aMarked.rbegin(), aMarked.rend(),
        [&](QdrObject* pObj)
        {
            auto* pPage = dynamic_cast<QdPage*>(pObj->GetPage());
            if (!pPage || !pPage->IsPresObj(pObj))
                return false;
            if (!bCheckPresObjListOnly && !pObj->IsEmptyPresObj() && !pObj->GetUserCall())
                return false;
            if (!(pPage->IsMasterPage() ? bOnMasterPage : bOnPage))
                return false;
            const PresObjKind eKind = pPage->GetPresObjKind(pObj);
            return !bCheckLayoutOnly || eKind < PRESOBJ_HEADER || eKind > PRESOBJ_SLIDENUMBER;
        });
}

IMPL_LINK(View, ShowDropError, void*, /*pTimer*/)
{
    ::Window* pParent = mpViewShell ? mpViewShell->GetActiveWindow() : nullptr;
    InfoBox(pParent, QdResId(STR_ACTION_NOTPOSSIBLE).toString()).Execute();
    return 0;
}

sal_uInt32 View::GetMarkablePointCount() const
{
    return E3dView::GetMarkablePointCount() + mpSmartTags->GetMarkablePointCount();
}

sal_uInt32 View::GetMarkedPointCount() const
{
    return E3dView::GetMarkedPointCount() + mpSmartTags->GetMarkedPointCount();
}

bool View::HasMarkablePoints() const
{
    return mpSmartTags->GetMarkablePointCount() != 0 || E3dView::HasMarkablePoints();
}

bool View::HasMarkedPoints() const
{
    return mpSmartTags->GetMarkedPointCount() != 0 || E3dView::HasMarkedPoints();
}

bool View::IsPointMarkable(const QdrHdl& rHdl) const
{
    return SmartTagList::IsPointMarkable(rHdl) || E3dView::IsPointMarkable(rHdl);
}

bool View::MarkPoint(QdrHdl& rHdl, bool bUnmark)
{
    return mpSmartTags->MarkPoint(rHdl, bUnmark) || E3dView::MarkPoint(rHdl, bUnmark);
}

bool View::MarkPoints(const Rectangle* pRect, bool bUnmark)
{
    return mpSmartTags->MarkPoints(pRect, bUnmark) || E3dView::MarkPoints(pRect, bUnmark);
}

QdrViewContext View::GetContext() const
{
    QdrViewContext eContext = QDRCONTEXT_STANDARD;
    if (mpSmartTags->GetContext(eContext))
        return eContext;
    return QdrView::GetContext();
}

void View::AddCustomHdl()
{
    mpSmartTags->AddCustomHdl(GetHdlList());
}

void View::MarkListHasChanged()
{
    releaseMediaPlayers(false);
    if (AreObjectsMarked())
        mpSmartTags->Deselect();
}

void View::StartDrag(const Point& rStartPos, ::Window* pWindow)
{
    if (!AreObjectsMarked() || !pWindow || mpDragSrcMarkList)
        return;
    // The press that led here began moving the objects in the view; the drag takes over.
    BrkAction();
    if (IsTextEdit())
        QdrEndTextEdit(true);
    auto pMarks = std::make_unique<std::vector<QdrObject*>>();
    for (sal_uInt32 i = 0; i < GetMarkedObjectList().GetMarkCount(); ++i)
        pMarks->push_back(GetMarkedObjectList().GetMark(i)->GetMarkedQdrObj());
    mpDragSrcMarkList = std::move(pMarks);
    QdrPageView* pPV = GetQdrPageView();
    mnDragSrcPgNum = pPV ? pPV->GetPage()->GetPageNum() : 0xFFFF;
    mrDoc.BegUndo(QdResId(STR_UNDO_DRAGDROP).toString());
    MakeDragTransferable(pWindow, rStartPos);
}

rtl::Reference<QdTransferable> View::MakeDragTransferable(::Window* pWindow, const Point& rStartPos)
{
    rtl::Reference<QdTransferable> xTransfer(new QdTransferable(&mrDoc, this, false));
    QdTransferable::SetDragObject(xTransfer.get());
    TransferableObjectDescriptor aDesc;
    if (const QfxMedium* pMedium = mrDoc.GetDocSh() ? mrDoc.GetDocSh()->GetMedium() : nullptr)
        aDesc.maDisplayName = pMedium->GetName();
    aDesc.maSize = GetMarkedObjRect().GetSize();
    aDesc.maDragStartPos = rStartPos;
    aDesc.mbCanLink = false;
    xTransfer->SetStartPos(rStartPos);
    xTransfer->ReplaceObjectDescriptor(aDesc);
    xTransfer->StartDrag(pWindow, DND_ACTION_COPYMOVE | DND_ACTION_LINK);
    return xTransfer;
}

void View::DragFinished(sal_Int8 nDropAction)
{
    QdTransferable* pDrag = QdTransferable::GetDragObject();
    if (pDrag)
        pDrag->ForgetSourceView();
    if ((nDropAction & DND_ACTION_MOVE) && pDrag && !pDrag->IsInternalMove() && mpDragSrcMarkList &&
        !mpDragSrcMarkList->empty())
    {
        // The drop moved them into another document: the originals go, last first.
        std::vector<QdrObject*> aObjects = *mpDragSrcMarkList;
        std::sort(aObjects.begin(), aObjects.end(),
                  [](const QdrObject* a, const QdrObject* b)
                  { return a->GetOrdNum() < b->GetOrdNum(); });
        mrDoc.BegUndo();
        for (auto it = aObjects.rbegin(); it != aObjects.rend(); ++it)
            mrDoc.AddUndo(mrDoc.GetQdrUndoFactory().CreateUndoDeleteObject(**it));
        for (auto it = aObjects.rbegin(); it != aObjects.rend(); ++it)
            if (QdrPage* pPage = (*it)->GetPage())
                pPage->RemoveObject((*it)->GetOrdNum());
        mrDoc.EndUndo();
    }
    if (pDrag)
        pDrag->SetInternalMove(false);
    if (mpDragSrcMarkList)
        mrDoc.EndUndo();
    mnDragSrcPgNum = 0xFFFF;
    mpDragSrcMarkList.reset();
}

rtl::Reference<QdTransferable> View::MakeSelectionTransferable(::Window* pWindow)
{
    rtl::Reference<QdTransferable> xTransfer(new QdTransferable(&mrDoc, this, true));
    QdTransferable::SetSelectionObject(xTransfer.get());
    TransferableObjectDescriptor aDesc;
    const Rectangle aBound = GetMarkedObjRect();
    aDesc.maSize = aBound.GetSize();
    xTransfer->SetStartPos(aBound.TopLeft());
    xTransfer->ReplaceObjectDescriptor(aDesc);
    xTransfer->CopyToSelection(pWindow);
    return xTransfer;
}

void View::RenewSystemSelection(bool bForceWithdrawal, ::Window* pWindow)
{
    if (!bForceWithdrawal && AreObjectsMarked())
    {
        MakeSelectionTransferable(pWindow);
        return;
    }
    QdTransferable* pSelection = QdTransferable::GetSelectionObject();
    if (pSelection && pSelection->GetSourceView() == this)
    {
        TransferableHelper::ClearSelection(pWindow);
        QdTransferable::SetSelectionObject(nullptr);
    }
}

} // namespace qd
