// The draw view shell's insertions from the gallery and its header, footer and master layout
// dialogs.

#include <drawviewsh/drawviewshell.hxx>

#include <docmodel/drawdoc.hxx>
#include <docmodel/headerfooterundo.hxx>
#include <docmodel/presobj.hxx>
#include <docmodel/qdpage.hxx>
#include <docmodel/qdundo.hxx>
#include <docmodel/undoobjects.hxx>
#include <docmodel/filterservices.hxx>
#include <modulebase/qdabstdlg.hxx>
#include <modulebase/qdresid.hxx>
#include <view/view.hxx>
#include <viewshell/window.hxx>

#include <appframe/bindings.hxx>
#include <appframe/objsh.hxx>
#include <appframe/request.hxx>
#include <appframe/viewfrm.hxx>
#include <guikit/graphic.hxx>
#include <guikit/mapmod.hxx>
#include <guikit/outdev.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>
#include <shapekit/gallery.hxx>
#include <shapekit/svdograf.hxx>
#include <shapekit/svdpage.hxx>
#include <shapekit/svdundo.hxx>
#include <uitools/undo.hxx>

#include <array>
#include <iterator>
#include <memory>

namespace qd
{
namespace
{
// Inserts the gallery's current graphic or sound, and runs the two dialogs that set header,
// footer, date and page number. A gallery graphic either fills the one marked empty picture
// placeholder or becomes a new object centred within the page borders; a sound is passed on as a
// request to the page function handler. The header and footer dialog changes settings on slides or
// on notes and handout, while the master layout dialog creates or removes the placeholder objects
// themselves. Both collect their changes into one undo step and make none when nothing changed.
constexpr sal_uInt16 SID_INSERT_GALLERY_PIC = 10280; // "InsertGalleryPic"
constexpr sal_uInt16 SID_INSERT_VIDEVUR_CMD = 6696;  // "InsertVIDevur"
constexpr sal_uInt16 SID_HEADER_AND_FOOTER = 27407;
constexpr sal_uInt16 SID_MASTER_LAYOUTS = 27408;
constexpr sal_uInt16 SID_INSERT_PAGE_NUMBER = 27411;
constexpr sal_uInt16 SID_INSERT_DATE_TIME = 27412;
// The undo comment of a picture placeholder filled from the gallery, after the objects' names.
constexpr sal_uInt16 STR_INSERT_PICTURE = 20042;
constexpr sal_uInt16 STR_UNDO_HEADER_FOOTER = 20630;
constexpr sal_uInt16 STR_UNDO_MASTER_ELEMENTS = 20631;

/** The graphic's preferred size in 1/100 mm, through the device's pixels as the gallery's
    browser shows it. */
Size galleryGraphicSize(const Graphic& rGraphic, const OutputDevice& rDevice)
{
    // The detour through pixels rounds the size to whole device pixels. It also copes with a
    // graphic measured in pixels: 96 pixels on a 96 dpi device become 2540, which is one inch.
    const Size aPixels = rDevice.LogicToPixel(rGraphic.GetPrefSize(), rGraphic.GetPrefMapMode());
    return rDevice.PixelToLogic(aPixels, MapMode(MAP_100TH_MM));
}

/** The one marked object when it is an empty picture placeholder. */
QdrGrafObj* markedPicturePlaceholder(const View& rView)
{
    // GetMark(0) below relies on this count check, as its result is used without a null test.
    const QdrMarkList& rMarks = rView.GetMarkedObjectList();
    if (rMarks.GetMarkCount() != 1)
        return nullptr;
    QdrObject* pObj = rMarks.GetMark(0)->GetMarkedQdrObj();
    // Object identifiers are numbered per inventor, so OBJ_GRAF means a graphic only together with
    // QdrInventor. A picture already filled in is no longer an empty presentation object and is
    // not replaced.
    if (pObj->GetObjInventor() != QdrInventor || pObj->GetObjIdentifier() != OBJ_GRAF ||
        !pObj->IsEmptyPresObj())
        return nullptr;
    return dynamic_cast<QdrGrafObj*>(pObj);
}
} // namespace

// Adds nothing to the set. The conditions for an insertion are tested when the command is
// executed.
void DrawViewShell::GetGalleryState(QfxItemSet&) {}

void DrawViewShell::ExecuteGalleryCommands(QfxRequest& rReq)
{
    const QfxItemSet* pArgs = rReq.GetArgs();
    if (IsPresentationFunctionCurrent() || !pArgs || rReq.GetSlot() != SID_INSERT_GALLERY_PIC)
        return;
    // The slot's own item carries the format flags of what is to be inserted; without it the
    // request does nothing.
    const auto* pFormat = pArgs->GetItem<QfxUInt32Item>(SID_INSERT_GALLERY_PIC, false);
    Gallery* pGallery = GalleryExplorer::GetGallery();
    View* pView = GetView();
    if (!pFormat || !pGallery || !pView)
        return;
    const sal_uInt32 nFormat = pFormat->GetValue();
    // The formats are bits. When both the graphic and the sound bit are set, the graphic is
    // inserted and the sound is left out.
    if (nFormat & SGA_FORMAT_GRAPHIC)
        InsertGalleryGraphic(*pGallery, *pView);
    else if (nFormat & SGA_FORMAT_SOUND)
    {
        // The command table gives InsertVIDevur no argument, so the dispatcher would refuse the
        // URL: the request goes to the shell's handler directly.
        QfxAllItemSet aArgs(GetDoc()->GetItemPool());
        aArgs.Put(QfxStringItem(SID_INSERT_VIDEVUR_CMD, pGallery->GetURL()));
        // The call is direct and synchronous, so aArgs and aReq may live on the stack until the
        // handler returns.
        QfxRequest aReq(SID_INSERT_VIDEVUR_CMD, QFX_CALLMODE_SYNCHRON, aArgs);
        ExecutePageFunction(aReq);
    }
}

// Fetches the graphic, works out a centred place for it, then fills the marked placeholder or
// inserts a new object. The link to the gallery file is set last, in both cases on the object that
// ended up in the drawing.
void DrawViewShell::InsertGalleryGraphic(const Gallery& rGallery, View& rView)
{
    Graphic aGraphic;
    QdrPageView* pPV = rView.GetQdrPageView();
    // Without a graphic or a page view it ends here, before the document or an undo step is
    // touched.
    if (!rGallery.GetGraphic(aGraphic) || !pPV)
        return;
    // With no active window the default device does the pixel conversion, so the size can still be
    // worked out.
    const OutputDevice* pDevice = GetActiveWindow()
                                      ? static_cast<const OutputDevice*>(GetActiveWindow())
                                      : OutputDevice::GetDefaultDevice();
    const QdrPage& rPage = *pPV->GetPage();
    const Size aPageSize = rPage.GetSize();
    // The usable area is the page less its borders. With a page width of 28000 and borders of 1000
    // on each side, 26000 remain.
    const Size aArea(aPageSize.Width() - rPage.GetLftBorder() - rPage.GetRgtBorder(),
                     aPageSize.Height() - rPage.GetUppBorder() - rPage.GetLwrBorder());
    const Size aSize = FitIntoArea(galleryGraphicSize(aGraphic, *pDevice), aArea);
    // Half of the free space goes before the graphic, and the border is added to get back to page
    // coordinates. A width of 10000 in an area of 26000 with a left border of 1000 starts at 8000
    // + 1000 = 9000.
    const Point aPos((aArea.Width() - aSize.Width()) / 2 + rPage.GetLftBorder(),
                     (aArea.Height() - aSize.Height()) / 2 + rPage.GetUppBorder());
    QdrGrafObj* pGrafObj = nullptr;
    if (QdrGrafObj* pPlaceholder = markedPicturePlaceholder(rView))
    {
        // The placeholder's place and size are kept; it stops being a placeholder.
        pGrafObj = static_cast<QdrGrafObj*>(pPlaceholder->Clone());
        pGrafObj->SetEmptyPresObj(false);
        pGrafObj->SetOutlinerParaObject(nullptr);
        pGrafObj->SetGraphic(aGraphic);
        // The comment names the marked objects, so it is read before the replacement changes what
        // is marked.
        rView.BegUndo(rView.GetDescriptionOfMarkedObjects() + " " +
                      QdResId(STR_INSERT_PICTURE).toString());
        rView.ReplaceObjectAtView(pPlaceholder, *pPV, pGrafObj, true);
        rView.EndUndo();
    }
    else
    {
        pGrafObj = new QdrGrafObj(aGraphic, Rectangle(aPos, aSize));
        // When the view does not insert the object, the pointer is cleared so that no link is set
        // on it below.
        if (!rView.InsertObjectAtView(pGrafObj))
            pGrafObj = nullptr;
    }
    if (pGrafObj && rGallery.IsLinkage())
        pGrafObj->SetGraphicLink(rGallery.GetURL(), rGallery.GetFilterName());
}

// These are the slots meant for ExecuteHeaderFooterDialog. There SID_MASTER_LAYOUTS gets its own
// dialog, and the other three share the header and footer dialog.
bool DrawViewShell::IsHeaderFooterCommand(sal_uInt16 nSlot)
{
    return nSlot == SID_HEADER_AND_FOOTER || nSlot == SID_INSERT_PAGE_NUMBER ||
           nSlot == SID_INSERT_DATE_TIME || nSlot == SID_MASTER_LAYOUTS;
}

// Shows one of the two dialogs modally and applies its result. A missing factory or page gives no
// dialog, and the request is still marked done, as it is after a cancel.
void DrawViewShell::ExecuteHeaderFooterDialog(QfxRequest& rReq)
{
    QdDialogFactory* pFactory = LoadDialogFactory();
    QdPage* pPage = GetActualPage();
    if (rReq.GetSlot() == SID_MASTER_LAYOUTS)
    {
        // In master mode the current page may still be the slide. The placeholders sit on its
        // master, so the dialog is given that one.
        if (pPage && GetEditMode() == EM_MASTERPAGE && !pPage->IsMasterPage() &&
            pPage->TRG_GetMasterPagePtr())
            pPage = static_cast<QdPage*>(pPage->TRG_GetMasterPagePtr());
        std::unique_ptr<QdAbstractMasterLayoutDialog> pDlg =
            pFactory && pPage
                ? pFactory->CreateMasterLayoutDialog(GetActiveWindow(), GetDoc(), pPage)
                : nullptr;
        if (pDlg)
        {
            // Slides have no header placeholder; notes and handout pages do. The flag masks the
            // value shown to the user as well as the answer read back.
            const bool bHeaderOffered = pPage->GetPageKind() != PK_STANDARD;
            pDlg->SetPlaceholders(bHeaderOffered && pPage->GetPresObj(PRESOBJ_HEADER),
                                  pPage->GetPresObj(PRESOBJ_DATETIME) != nullptr,
                                  pPage->GetPresObj(PRESOBJ_FOOTER) != nullptr,
                                  pPage->GetPresObj(PRESOBJ_SLIDENUMBER) != nullptr,
                                  bHeaderOffered);
            if (pDlg->Execute() == RET_OK)
                applyMasterLayout(*pPage, {bHeaderOffered && pDlg->IsHeader(), pDlg->IsDateTime(),
                                           pDlg->IsFooter(), pDlg->IsPageNumber()});
            // The dialog is destroyed before the bindings are refreshed.
            pDlg.reset();
            if (QfxViewFrame* pFrame = GetViewFrame())
                pFrame->GetBindings().InvalidateAll(false);
        }
        rReq.Done();
        return;
    }
    std::unique_ptr<QdAbstractHeaderFooterDialog> pDlg =
        pFactory && pPage
            ? pFactory->CreateHeaderFooterDialog(this, GetActiveWindow(), GetDoc(), pPage)
            : nullptr;
    if (pDlg)
    {
        // These supply the starting values for whichever part the current page cannot provide.
        // Either may be null, in which case default settings are shown.
        QdPage* pFirstSlide = GetDoc()->GetQdPage(0, PK_STANDARD);
        QdPage* pFirstNotes = GetDoc()->GetQdPage(0, PK_NOTES);
        // A master page has the same page kind as its slides, so the kind alone would not tell
        // them apart.
        const bool bSlide = pPage->GetPageKind() == PK_STANDARD && !pPage->IsMasterPage();
        pDlg->SetSettings(bSlide        ? pPage->getHeaderFooterSettings()
                          : pFirstSlide ? pFirstSlide->getHeaderFooterSettings()
                                        : HeaderFooterSettings(),
                          pFirstNotes ? pFirstNotes->getHeaderFooterSettings()
                                      : HeaderFooterSettings());
        // Any result other than the two apply codes counts as a cancel and changes no settings. On
        // a page that is not a slide, null is passed, so a plain apply of slide settings then has
        // no target.
        const short nResult = pDlg->Execute();
        if (nResult == QdAbstractHeaderFooterDialog::RET_APPLY ||
            nResult == QdAbstractHeaderFooterDialog::RET_APPLY_ALL)
            applyHeaderFooter(*pDlg, bSlide ? pPage : nullptr,
                              nResult == QdAbstractHeaderFooterDialog::RET_APPLY_ALL);
        pDlg.reset();
        if (qd::Window* pWin = GetActiveWindow())
            pWin->Invalidate();
        // pPage is not null here, because the dialog is created only with a page.
        UpdatePreview(pPage);
    }
    if (QfxViewFrame* pFrame = GetViewFrame())
        pFrame->GetBindings().InvalidateAll(false);
    rReq.Done();
}

// Writes the dialog's settings to the pages and gathers one undo action per changed page. The
// notes part, when shown, is applied to all its pages whether or not bToAll is set; for slides
// bToAll chooses between every slide and pSlide alone.
void DrawViewShell::applyHeaderFooter(const QdAbstractHeaderFooterDialog& rDlg, QdPage* pSlide,
                                      bool bToAll)
{
    QdDrawDocument& rDoc = *GetDoc();
    auto pGroup = std::make_unique<QdUndoGroup>(&rDoc);
    pGroup->SetComment(QdResId(STR_UNDO_HEADER_FOOTER).toString());
    const auto change = [&rDoc, &pGroup](QdPage& rPage, const HeaderFooterSettings& rSettings)
    {
        // A page that already has these settings adds no undo action, which is how the group can
        // stay empty.
        if (rPage.getHeaderFooterSettings() == rSettings)
            return;
        // The action is given just the new settings and the page, so it has to be made while the
        // page still holds the old ones.
        pGroup->AddAction(new QdHeaderFooterUndoAction(&rDoc, &rPage, rSettings));
        rPage.setHeaderFooterSettings(rSettings);
    };
    if (rDlg.IsNotesShown())
    {
        // Notes pages and the handout share one set of settings.
        const HeaderFooterSettings aNotes = rDlg.GetSettings(true);
        for (sal_uInt16 i = 0; i < rDoc.GetQdPageCount(PK_NOTES); ++i)
            change(*rDoc.GetQdPage(i, PK_NOTES), aNotes);
        if (QdPage* pHandout = rDoc.GetMasterQdPage(0, PK_HANDOUT))
            change(*pHandout, aNotes);
    }
    else if (bToAll)
    {
        const HeaderFooterSettings aSlides = rDlg.GetSettings(false);
        // The bare copy keeps the texts and formats and switches off the three visible fields.
        // With three slides and the title left out, slide 0 gets aBare and slides 1 and 2 get
        // aSlides.
        HeaderFooterSettings aBare = aSlides;
        aBare.dateTimeVisible = aBare.footerVisible = aBare.pageNumberVisible = false;
        for (sal_uInt16 i = 0; i < rDoc.GetQdPageCount(PK_STANDARD); ++i)
            change(*rDoc.GetQdPage(i, PK_STANDARD),
                   i == 0 && rDlg.IsNotOnTitle() ? aBare : aSlides);
    }
    else if (pSlide)
        change(*pSlide, rDlg.GetSettings(false));
    // An empty group is dropped, so confirming the dialog unchanged leaves no step in the undo
    // list.
    if (!pGroup->Count())
        return;
    QfxViewFrame* pFrame = GetViewFrame();
    QfxUndoManager* pManager =
        pFrame && pFrame->GetObjectShell() ? pFrame->GetObjectShell()->GetUndoManager() : nullptr;
    // The group is released to the manager. Without a manager the unique_ptr deletes it, and the
    // page changes remain but cannot be undone.
    if (pManager)
        pManager->AddUndoAction(pGroup.release(), false);
}

// Compares the wanted placeholders with the present ones and touches just those that differ. With
// date and footer present and {false, true, false, true} wanted, the date stays, the footer is
// removed and the page number is created.
void DrawViewShell::applyMasterLayout(QdPage& rMaster, const std::array<bool, 4>& rWanted)
{
    // The order must match the array that ExecuteHeaderFooterDialog fills: header, date, footer,
    // page number.
    static constexpr PresObjKind KINDS[] = {PRESOBJ_HEADER, PRESOBJ_DATETIME, PRESOBJ_FOOTER,
                                            PRESOBJ_SLIDENUMBER};
    QdDrawDocument& rDoc = *GetDoc();
    UndoManager* pUndo = rDoc.GetDocUndoManager();
    bool bOpen = false;
    for (size_t i = 0; i < std::size(KINDS); ++i)
    {
        QdrObject* pObj = rMaster.GetPresObj(KINDS[i]);
        if (rWanted[i] == (pObj != nullptr) ||
            (KINDS[i] == PRESOBJ_HEADER && rMaster.GetPageKind() == PK_STANDARD))
            continue;
        // The list is opened at the first real difference, so an unchanged layout adds no empty
        // undo step.
        if (pUndo && !bOpen)
        {
            pUndo->EnterListAction(QdResId(STR_UNDO_MASTER_ELEMENTS).toString(), rtl::OUString());
            bOpen = true;
        }
        if (rWanted[i])
        {
            // The placeholder records its own undo actions in the open list.
            rMaster.CreateDefaultPresObj(KINDS[i], true);
            continue;
        }
        if (pUndo)
        {
            // The kind is recorded while the object is still registered as a placeholder. A list
            // is undone backwards, so the object is put back into the page first and gets its kind
            // back afterwards.
            pUndo->AddUndoAction(new UndoObjectPresentationKind(*pObj));
            pUndo->AddUndoAction(rDoc.GetQdrUndoFactory().CreateUndoDeleteObject(*pObj));
        }
        rMaster.RemovePresObj(pObj);
        // The order number is valid only while the object is in the page, so it is read for this
        // very call.
        rMaster.RemoveObject(pObj->GetOrdNum());
        // Without undo nothing keeps the object.
        if (!pUndo)
            delete pObj;
    }
    // bOpen pairs this with EnterListAction. Leaving a list that was not opened here would
    // unbalance the manager.
    if (bOpen)
        pUndo->LeaveListAction();
}
} // namespace qd
