// An outline handed over as rich text becomes a new presentation: the document is made and
// shown in the outline view, and the text is read once the drawing framework reports the
// outline view active, since the views of a new frame are built asynchronously.
#include <module/qdmod.hxx>
#include <slots/editslots.hxx>

#include <docshell/drawdocshell.hxx>
#include <view/outlineview.hxx>
#include <drawviewsh/outlineviewshell.hxx>
#include <viewshell/viewshellbase.hxx>
#include <framework/frameworkhelper.hxx>
#include <docmodel/presobj.hxx>
#include <docmodel/qdpage.hxx>

#include <appframe/request.hxx>
#include <appframe/viewfrm.hxx>
#include <basetools/stream.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>

#include <memory>

using qd::framework::FrameworkHelper;

namespace
{
using qd::SID_ATTR_FRAME;
using qd::SID_OUTLINE_TO_IMPRESS;
constexpr sal_uInt16 OUTLINE_VIEW_SHELL_BASE = 3;
constexpr sal_Size READ_BLOCK = 4096;
// A source that keeps answering "pending" without bytes has nothing more to give while this
// loop holds the main thread; the copy ends after that many such answers in a row.
constexpr int MAX_EMPTY_PENDING_READS = 64;

/** Reads the outline into the new frame's outline view once that view is active. */
class OutlineToBrevantFinalizer
{
public:
    OutlineToBrevantFinalizer(qd::ViewShellBase& rBase, QdDrawDocument* pDocument,
                              const QvLockBytes& rLockBytes);
    virtual ~OutlineToBrevantFinalizer() = default;
    OutlineToBrevantFinalizer(const OutlineToBrevantFinalizer&) = default;

    void operator()();

private:
    void fillOutline(qd::OutlineViewShell& rShell);

    qd::ViewShellBase& mrBase;
    QdDrawDocument* mpDocument;
    std::shared_ptr<QvMemoryStream> mpStream;
};

OutlineToBrevantFinalizer::OutlineToBrevantFinalizer(qd::ViewShellBase& rBase,
                                                     QdDrawDocument* pDocument,
                                                     const QvLockBytes& rLockBytes)
    : mrBase(rBase), mpDocument(pDocument)
{
    if (!rLockBytes.GetStream())
        return;
    mpStream = std::make_shared<QvMemoryStream>(512, 64);
    char aBuffer[READ_BLOCK];
    sal_uInt64 nPos = 0;
    int nEmptyPending = 0;
    for (;;)
    {
        sal_Size nRead = 0;
        const ErrCode nError = rLockBytes.ReadAt(nPos, aBuffer, READ_BLOCK, &nRead);
        if (nRead > 0)
        {
            mpStream->Write(aBuffer, nRead);
            nPos += nRead;
        }
        if (nError == ERRCODE_IO_PENDING)
        {
            nEmptyPending = nRead > 0 ? 0 : nEmptyPending + 1;
            if (nEmptyPending >= MAX_EMPTY_PENDING_READS)
                break;
            continue;
        }
        // The end, or a failing read: what came so far is used.
        if (nError != ERRCODE_NONE || nRead == 0)
            break;
    }
    mpStream->Seek(0);
}

void OutlineToBrevantFinalizer::operator()()
{
    const std::shared_ptr<qd::ViewShell> pShell =
        FrameworkHelper::Instance(mrBase)->GetViewShell(FrameworkHelper::CenterPaneUrl);
    auto* pOutlineShell = pShell && pShell->IsA(qd::OutlineViewShell::StaticType())
                              ? static_cast<qd::OutlineViewShell*>(pShell.get())
                              : nullptr;
    if (pOutlineShell && mpStream && mpStream->GetEndOfData() > 0)
        fillOutline(*pOutlineShell);
    if (qd::DrawDocShell* pDocShell = mpDocument ? mpDocument->GetDocSh() : nullptr)
        pDocShell->ClearUndoBuffer();
}

void OutlineToBrevantFinalizer::fillOutline(qd::OutlineViewShell& rShell)
{
    // A read that fails leaves the new document as it was made: one empty slide.
    rShell.ReadOutline(*mpStream, rtl::OUString(), EE_FORMAT_RTF);
    qd::OutlineView* pView = rShell.GetOutlineView();
    if (!pView)
        return;
    const sal_uInt16 nSlides = mpDocument->GetQdPageCount(PK_STANDARD);
    for (sal_uInt16 i = 0; i < nSlides; ++i)
    {
        QdPage* pSlide = mpDocument->GetQdPage(i, PK_STANDARD);
        pView->SelectSlideTitle(pSlide);
        rShell.UpdatePreview(pSlide, true);
    }
    QdPage* pFirst = mpDocument->GetQdPage(0, PK_STANDARD);
    pView->SelectSlideTitle(pFirst);
    rShell.UpdatePreview(pFirst, true);

    qd::Outliner& rOutliner = pView->GetOutliner();
    if (rOutliner.GetParagraphCount() == 1 && mpDocument->GetDocSh() && pFirst)
    {
        rOutliner.QuickRemoveCharAttribs(0, 0);
        rOutliner.SetStyleSheet(0, pFirst->GetStyleSheetForPresObj(PRESOBJ_TITLE));
        rOutliner.SetParaFlag(rOutliner.GetParagraph(0), PARAFLAG_ISPAGE);
    }
}

QvLockBytes* outlineOf(const QfxItemSet* pArgs)
{
    const QfxPoolItem* pItem = nullptr;
    if (!pArgs || pArgs->GetItemState(SID_OUTLINE_TO_IMPRESS, false, &pItem) != QFX_ITEM_SET)
        return nullptr;
    const auto* pLockBytes = dynamic_cast<const QfxLockBytesItem*>(pItem);
    return pLockBytes ? pLockBytes->GetValue() : nullptr;
}

QfxFrame* frameOf(const QfxItemSet& rArgs)
{
    const QfxPoolItem* pItem = nullptr;
    if (rArgs.GetItemState(SID_ATTR_FRAME, false, &pItem) != QFX_ITEM_SET)
        return nullptr;
    const auto* pFrame = dynamic_cast<const QfxFrameItem*>(pItem);
    return pFrame ? pFrame->GetFrame() : nullptr;
}

/** The new document in the given frame, else in a new frame of the outline view kind; the
    frame owns it from then on. */
void showDocument(std::unique_ptr<qd::DrawDocShell> pDocShell, QfxFrame* pFrame)
{
    if (pFrame)
        pFrame->GetCurrentViewFrame()->InsertDocument(std::move(pDocShell));
    else
        QfxViewFrame::CreateViewFrame(std::move(pDocShell), OUTLINE_VIEW_SHELL_BASE, false);
}
} // namespace

void QdModule::OpenOutlineAsPresentation(QfxRequest& rReq)
{
    const rtl::Reference<QvLockBytes> xLockBytes(outlineOf(rReq.GetArgs()));
    if (!xLockBytes.is())
    {
        rReq.Done();
        return;
    }

    auto pOwnedShell = std::make_unique<qd::DrawDocShell>(1, false, DOCUMENT_TYPE_IMPRESS);
    qd::DrawDocShell* pDocShell = pOwnedShell.get();
    pDocShell->InitNew();
    QdDrawDocument* pDoc = pDocShell->GetDoc();
    pDoc->CreateFirstPages();
    pDoc->StopWorkStartupDelay();
    showDocument(std::move(pOwnedShell), frameOf(*rReq.GetArgs()));

    qd::ViewShell* pViewShell = pDocShell->GetActiveViewShell();
    QfxViewFrame* pViewFrame = pViewShell ? pViewShell->GetViewFrame() : nullptr;
    auto* pBase =
        pViewFrame ? dynamic_cast<qd::ViewShellBase*>(pViewFrame->GetViewShell()) : nullptr;
    if (!pBase)
    {
        rReq.Done();
        return;
    }
    pDoc->StopWorkStartupDelay();

    const std::shared_ptr<FrameworkHelper> pHelper = FrameworkHelper::Instance(*pBase);
    pHelper->RequestView(FrameworkHelper::OutlineViewUrl, FrameworkHelper::CenterPaneUrl);

    // The helper answers false both at once, when the view is active already, and later, when
    // it knows the view will not come (the window's controller went): the reader runs only
    // after the view's activation or at once.
    const auto pbRegistering = std::make_shared<bool>(true);
    OutlineToBrevantFinalizer aFinalizer(*pBase, pDoc, *xLockBytes);
    pHelper->RunOnResourceActivation(
        FrameworkHelper::CreateResourceId(FrameworkHelper::OutlineViewUrl,
                                          FrameworkHelper::CenterPaneUrl),
        [aFinalizer, pbRegistering](bool bActivated) mutable
        {
            if (bActivated || *pbRegistering)
                aFinalizer();
        });
    *pbRegistering = false;
    rReq.Done();
}
