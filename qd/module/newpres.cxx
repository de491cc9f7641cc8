// A new presentation from the NewPresentation and AutoPilotPresentations commands: an empty
// presentation, or what the wizard of the dialog library made, sized for its output medium.
#include <module/qdmod.hxx>
#include <module/fadeeffectlb.hxx>
#include <slots/editslots.hxx>

#include <docshell/drawdocshell.hxx>
#include <modulebase/optsitem.hxx>
#include <modulebase/qdabstdlg.hxx>
#include <docmodel/qdpage.hxx>
#include <modulebase/qdresid.hxx>
#include <docmodel/qdundo.hxx>
#include <framework/frameworkhelper.hxx>
#include <tools/templatescanner.hxx>
#include <viewshell/frameview.hxx>
#include <viewshell/viewshell.hxx>
#include <viewshell/viewshellbase.hxx>
#include <view/docprev.hxx>

#include <shapekit/paperinfo.hxx>
#include <appframe/app.hxx>
#include <appframe/passwd.hxx>
#include <appframe/basemodel.hxx>
#include <appframe/docfac.hxx>
#include <appframe/docfile.hxx>
#include <appframe/printer.hxx>
#include <appframe/request.hxx>
#include <appframe/viewfrm.hxx>
#include <guikit/msgbox.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>
#include <itemstore/moduleoptions.hxx>
#include <itemstore/useroptions.hxx>

#include <com/tav/quor/document/XDocumentProperties.hxx>

namespace
{
using qd::SID_NEWSD;
constexpr sal_uInt16 SID_MODIFYPAGE = 27046;
constexpr sal_uInt16 ID_VAL_WHATLAYOUT = 27226;
constexpr sal_uInt16 SID_SIZE_PAGE = 10100;
constexpr sal_uInt16 SID_SUMMARY_PAGE = 27344;
constexpr sal_Int32 START_TYPE_OPEN = 2;
namespace orv = com::tav::quor::orv;
namespace document = com::tav::quor::document;

/** The presentation options' start-with-template switch, set back when the flow ends. */
class StartWithTemplateGuard
{
public:
    explicit StartWithTemplateGuard(QdOptions& rOptions)
        : mrOptions(rOptions), mbRemembered(rOptions.IsStartWithTemplate())
    {
    }
    bool GetRemembered() const { return mbRemembered; }
    void Forget() { mbRemembered = false; }
    void Restore() { mrOptions.SetStartWithTemplate(mbRemembered); }

private:
    QdOptions& mrOptions;
    bool mbRemembered;
};

/** The document in the target frame when there is one, else in a frame of its own. */
QfxViewFrame* showIn(std::unique_ptr<QfxObjectShell> pDocShell, QfxFrame* pTarget)
{
    if (!pTarget)
        return QfxViewFrame::CreateViewFrame(std::move(pDocShell), 0, false);
    QfxViewFrame* pViewFrame = pTarget->GetCurrentViewFrame();
    return pViewFrame && pViewFrame->InsertDocument(std::move(pDocShell)) ? pViewFrame : nullptr;
}

QfxFrame* targetFrameOf(const QfxRequest& rReq)
{
    const auto* pItem = rReq.GetArg<QfxFrameItem>(qd::SID_ATTR_FRAME);
    return pItem ? pItem->GetFrame() : nullptr;
}

std::unique_ptr<qd::DrawDocShell> makeEmptyPresentation(DocumentType eDocType)
{
    auto pDocShell = std::make_unique<qd::DrawDocShell>(1, false, eDocType);
    pDocShell->InitNew();
    QdDrawDocument* pDoc = pDocShell->GetDoc();
    pDoc->CreateFirstPages();
    pDoc->StopWorkStartupDelay();
    return pDocShell;
}

enum class AskPassword
{
    No, // a template or a preview: a protected one is not read
    Yes
};

/** A presentation read from the module's own package format; a protected one with the given
    password, else (when asked to) with what the user gives in the password dialog until it
    fits or the user cancels. Null when it does not load. */
std::unique_ptr<qd::DrawDocShell> loadPresentation(const rtl::OUString& rUrl,
                                                   AskPassword eAsk = AskPassword::No,
                                                   rtl::OUString aPassword = {})
{
    for (bool bAgain = !aPassword.isEmpty();; bAgain = true)
    {
        // A shell of its own for each try: a failed load leaves nothing to build on.
        auto pDocShell = std::make_unique<qd::DrawDocShell>(0, false, DOCUMENT_TYPE_IMPRESS);
        QfxItemSet* pSet = nullptr;
        if (!aPassword.isEmpty())
        {
            pSet = new QfxAllItemSet(pDocShell->GetDoc()->GetItemPool());
            pSet->Put(QfxStringItem(qfxapp::SID_PASSWORD, aPassword));
        }
        QfxMedium aMedium(rUrl, STREAM_STD_READ, false, nullptr, pSet);
        if (pDocShell->Load(aMedium))
            return pDocShell;
        if (pDocShell->GetError() != qd::DOCSHELL_ERR_WRONG_PASSWORD || eAsk == AskPassword::No)
            return nullptr;
        const rtl::OUString aGroup = bAgain ? rtl::OUString(u"The password is wrong. Try again:")
                                            : rtl::OUString(u"Password of the document:");
        QfxPasswordDialog aDialog(nullptr, &aGroup);
        aDialog.SetText(u"Enter Password: " + rUrl.copy(rUrl.lastIndexOf('/') + 1));
        if (aDialog.Execute() != RET_OK)
            return nullptr;
        aPassword = aDialog.GetPassword();
    }
}

/** The document the wizard names, opened as the office opens documents: into the target frame,
    or by the application's Open request into a window of its own. The office reports a document
    that does not open; the answer is then no frame. */
QfxFrame* openDocument(const rtl::OUString& rPath, const rtl::OUString& rPassword,
                       QfxFrame* pTarget)
{
    if (pTarget)
    {
        std::unique_ptr<qd::DrawDocShell> pDocShell =
            loadPresentation(rPath, AskPassword::Yes, rPassword);
        if (!pDocShell)
        {
            ErrorBox(nullptr, WB_OK,
                     rtl::OUString(u"The presentation ") + rPath + u" could not be opened.")
                .Execute();
            return nullptr;
        }
        pDocShell->SetName(rPath);
        QfxViewFrame* pFrame = showIn(std::move(pDocShell), pTarget);
        return pFrame ? &pFrame->GetFrame() : nullptr;
    }
    QfxApplication* pApp = QfxApplication::GetOrCreate();
    QfxRequest aOpen(qfxapp::SID_OPENDOC, QFX_CALLMODE_SYNCHRON, pApp->GetItemPool());
    aOpen.AppendItem(QfxStringItem(qfxapp::SID_FILE_NAME, rPath));
    aOpen.AppendItem(QfxStringItem(qfxapp::SID_REFERER, rtl::OUString()));
    if (!rPassword.isEmpty())
        aOpen.AppendItem(QfxStringItem(qfxapp::SID_PASSWORD, rPassword));
    aOpen.AppendItem(QfxStringItem(qfxapp::SID_TARGETNAME, rtl::OUString(u"_default")));
    const auto* pAnswer =
        dynamic_cast<const QfxViewFrameItem*>(pApp->ExecuteSlot(aOpen, pApp->GetInterface()));
    return pAnswer && pAnswer->GetFrame() ? &pAnswer->GetFrame()->GetFrame() : nullptr;
}

long playTransition(void*, void* pPreview)
{
    static_cast<QdDocPreviewWin*>(pPreview)->startPreview();
    return 0;
}

/** The module's side of the wizard: the office's presentation templates, the presentations
    made from them and the slide preview. */
class WizardDocuments : public QdWizardDocuments
{
public:
    std::vector<Template> GetTemplates() override
    {
        std::vector<Template> aTemplates;
        qd::TemplateScanner aScanner;
        aScanner.Scan();
        for (const qd::TemplateDir* pDir : aScanner.GetFolderList())
            if (pDir)
                for (const qd::TemplateEntry* pEntry : pDir->maEntries)
                    aTemplates.push_back({pEntry->msTitle, pEntry->msPath});
        return aTemplates;
    }
    std::unique_ptr<QfxObjectShell> CreateDocument(const rtl::OUString& rUrl) override
    {
        // A template's copy has no name: saving it asks where to.
        if (!rUrl.isEmpty())
            return loadPresentation(rUrl);
        // The shown presentation gets its title slide through ModifyPage.
        return makeEmptyPresentation(DOCUMENT_TYPE_IMPRESS);
    }
    Control* CreatePreview(Window* pParent) override
    {
        auto* pPreview = new QdDocPreviewWin(pParent);
        pPreview->SetClickHdl(Link(nullptr, &playTransition));
        return pPreview;
    }
    void SetPreviewDocument(Control& rPreview, QfxObjectShell* pDocShell) override
    {
        if (auto* pPreview = dynamic_cast<QdDocPreviewWin*>(&rPreview))
            pPreview->SetObjectShell(pDocShell);
    }
    ListBox* CreateTransitionList(Window* pParent) override
    {
        auto* pList = new FadeEffectLB(pParent, WB_TABSTOP | WB_BORDER);
        pList->Fill();
        return pList;
    }
    void ApplyTransition(const ListBox& rList, QfxObjectShell& rDocShell) override
    {
        const auto* pList = dynamic_cast<const FadeEffectLB*>(&rList);
        auto* pDocShell = dynamic_cast<qd::DrawDocShell*>(&rDocShell);
        QdDrawDocument* pDoc = pDocShell ? pDocShell->GetDoc() : nullptr;
        if (!pList || !pDoc)
            return;
        for (sal_uInt16 i = 0; i < pDoc->GetQdPageCount(PK_STANDARD); ++i)
            pList->applySelected(pDoc->GetQdPage(i, PK_STANDARD));
    }
};
} // namespace

namespace qd
{
// An untitled copy of the template in the target frame or a frame of its own; a template that does
// not load is reported and opens nothing.
QfxFrame* OpenPresentationTemplate(const rtl::OUString& rTemplateURL, QfxFrame* pTarget)
{
    std::unique_ptr<DrawDocShell> pDocShell = loadPresentation(rTemplateURL);
    if (!pDocShell)
    {
        ErrorBox(nullptr, WB_OK,
                 rtl::OUString(u"The template ") + rTemplateURL + u" could not be loaded.")
            .Execute();
        return nullptr;
    }
    QfxViewFrame* pFrame = showIn(std::move(pDocShell), pTarget);
    return pFrame ? &pFrame->GetFrame() : nullptr;
}

QfxFrame* CreateEmptyPresentation(DocumentType eDocType, QfxFrame* pTarget)
{
    QfxViewFrame* pFrame = showIn(makeEmptyPresentation(eDocType), pTarget);
    return pFrame ? &pFrame->GetFrame() : nullptr;
}

// Sizes the masters and slides for the wizard's output medium (0, 1: the printer's paper in
// landscape, 0 with 1 cm borders; 2, 3: fixed sizes; 4: unchanged) and redoes their layout
// areas.
void ApplyOutputMediumPageFormat(DrawDocShell* pDocShell, QfxViewFrame* pViewFrame,
                                 sal_Int32 nMedium)
{
    QdDrawDocument* pDoc = pDocShell ? pDocShell->GetDoc() : nullptr;
    if (!pDoc)
        return;

    Size aSize(29700, 21000);
    sal_Int32 nBorder = 0;
    const bool bScale = nMedium != 4;
    switch (nMedium)
    {
    case 0:
    case 1:
    {
        QfxPrinter* pPrinter = pDocShell->GetPrinter(true);
        if (pPrinter && !pPrinter->IsDisplayPrinter())
        {
            aSize = pPrinter->PixelToLogic(pPrinter->GetPaperSizePixel(), MapMode(MAP_100TH_MM));
            // a standard paper takes the table's exact size, free of pixel rounding
            const QvxPaper ePaper = QvxPaperInfo::GetQvxPaper(aSize);
            if (ePaper != PAPER_USER)
                aSize = QvxPaperInfo::GetPaperSize(ePaper);
        }
        // Slides are landscape whatever the paper's orientation.
        if (aSize.Height() > aSize.Width())
            aSize = Size(aSize.Height(), aSize.Width());
        nBorder = nMedium == 0 ? 1000 : 0;
        break;
    }
    case 2:
        aSize = Size(27000, 18000);
        break;
    case 3:
        aSize = Size(28000, 21000);
        break;
    default:
        break;
    }
    const Rectangle aBorder(nBorder, nBorder, nBorder, nBorder);
    auto resize = [&](QdPage* pPage)
    {
        if (!pPage || !bScale)
            return;
        pPage->ScaleObjects(aSize, aBorder, true);
        pPage->SetSize(aSize);
        pPage->SetBorder(nBorder, nBorder, nBorder, nBorder);
    };

    const sal_uInt16 nMasters = pDoc->GetMasterQdPageCount(PK_STANDARD);
    for (sal_uInt16 i = 0; i < nMasters; ++i)
    {
        QdPage* pMaster = pDoc->GetMasterQdPage(i, PK_STANDARD);
        resize(pMaster);
        if (QdPage* pNotesMaster = pDoc->GetMasterQdPage(i, PK_NOTES))
            pNotesMaster->CreateTitleAndLayout();
        if (pMaster)
            pMaster->CreateTitleAndLayout();
    }
    const sal_uInt16 nSlides = pDoc->GetQdPageCount(PK_STANDARD);
    for (sal_uInt16 i = 0; i < nSlides; ++i)
    {
        QdPage* pSlide = pDoc->GetQdPage(i, PK_STANDARD);
        resize(pSlide);
        if (QdPage* pNotes = pDoc->GetQdPage(i, PK_NOTES))
            pNotes->SetAutoLayout(pNotes->GetAutoLayout());
        if (pSlide)
            pSlide->SetAutoLayout(pSlide->GetAutoLayout());
    }
    if (QdPage* pHandout = pDoc->GetQdPage(0, PK_HANDOUT))
        pHandout->CreateTitleAndLayout(true);

    if (bScale && pViewFrame)
        pViewFrame->GetDispatcher()->Execute(SID_SIZE_PAGE,
                                             QFX_CALLMODE_SYNCHRON | QFX_CALLMODE_RECORD);
}
} // namespace qd

void QdModule::AppendSummaryPage(QfxViewFrame* pViewFrame, QdDrawDocument* pDoc)
{
    if (!pViewFrame || !pDoc)
        return;
    pViewFrame->GetDispatcher()->Execute(SID_SUMMARY_PAGE,
                                         QFX_CALLMODE_SYNCHRON | QFX_CALLMODE_RECORD);
    const sal_uInt16 nCount = pDoc->GetQdPageCount(PK_STANDARD);
    if (nCount < 2)
        return;
    // The summary is the last slide; it leaves the screen as the first one does.
    const QdPage* pFirst = pDoc->GetQdPage(0, PK_STANDARD);
    QdPage* pLast = pDoc->GetQdPage(nCount - 1, PK_STANDARD);
    pLast->setTransitionDuration(pFirst->getTransitionDuration());
    pLast->SetPresChange(pFirst->GetPresChange());
    pLast->SetTime(pFirst->GetTime());
    pLast->SetSound(pFirst->IsSoundOn());
    pLast->SetSoundFile(pFirst->GetSoundFile());
    pLast->setTransitionType(pFirst->getTransitionType());
    pLast->setTransitionSubtype(pFirst->getTransitionSubtype());
    pLast->setTransitionDirection(pFirst->getTransitionDirection());
    pLast->setTransitionFadeColor(pFirst->getTransitionFadeColor());
    pLast->setTransitionDuration(pFirst->getTransitionDuration());
}

// Makes a new presentation in the request's target frame or a frame of its own, through the wizard
// unless the command asks for an empty one, and restores the start-with-template switch; null when
// the presentation module is off or no presentation came about.
QfxFrame* QdModule::RunNewPresentation(QfxRequest& rReq)
{
    if (!QvtModuleOptions().IsBrevant())
        return nullptr;
    QdOptions* pOptions = GetOptionsOfDocType(DOCUMENT_TYPE_IMPRESS);
    if (!pOptions)
        return nullptr;
    const bool bNewPresentation = rReq.GetSlot() == SID_NEWSD;
    StartWithTemplateGuard aSwitch(*pOptions);
    QfxFrame* pTarget = targetFrameOf(rReq);

    // Without the wizard: the standard template, else an empty presentation.
    if (bNewPresentation && !aSwitch.GetRemembered())
    {
        const rtl::OUString aTemplate = QfxObjectFactory::GetStandardTemplate(
            rtl::OUString(u"com.tav.quor.presentation.PresentationDocument"));
        if (!aTemplate.isEmpty())
            return qd::OpenPresentationTemplate(aTemplate, pTarget);
        return qd::CreateEmptyPresentation(DOCUMENT_TYPE_IMPRESS, pTarget);
    }

    QdDialogFactory* pFactory = LoadDialogFactory();
    WizardDocuments aDocuments;
    std::unique_ptr<QdPresentationWizard> pWizard =
        pFactory ? pFactory->CreatePresentationWizard(nullptr, !bNewPresentation, aDocuments)
                 : nullptr;
    if (!pWizard || pWizard->Execute() != 1)
        return nullptr;

    const rtl::OUString aDocPath = pWizard->GetDocPath();
    const bool bEmpty = pWizard->IsCreatedDocumentEmpty();
    pOptions->SetStartWithTemplate(false);
    if (bNewPresentation && !pWizard->IsShowAgain())
        aSwitch.Forget();
    auto storeIfForgotten = [&]
    {
        if (!bNewPresentation || aSwitch.GetRemembered())
            return;
        // as the options dialog stores them
        if (std::unique_ptr<QfxItemSet> pSet = CreateItemSet(OPTIONS_PRESENTATION))
            ApplyItemSet(OPTIONS_PRESENTATION, *pSet);
        pOptions->StoreGroups(QD_OPTIONS_ALL);
    };

    if (pWizard->GetStartType() == START_TYPE_OPEN)
    {
        QfxFrame* pResult =
            aDocPath.isEmpty() ? nullptr : openDocument(aDocPath, pWizard->GetPassword(), pTarget);
        aSwitch.Restore();
        storeIfForgotten();
        return pResult;
    }

    std::unique_ptr<QfxObjectShell> pTaken = pWizard->TakeDocument();
    auto* pDocShell = dynamic_cast<qd::DrawDocShell*>(pTaken.get());
    if (!pDocShell || !pDocShell->GetDoc())
    {
        // Only a presentation document can be set up below.
        aSwitch.Restore();
        return nullptr;
    }
    QfxViewFrame* pViewFrame = showIn(std::move(pTaken), pTarget);
    storeIfForgotten();
    if (!pViewFrame)
    {
        aSwitch.Restore();
        return nullptr;
    }
    QdDrawDocument* pDoc = pDocShell->GetDoc();
    qd::ViewShellBase* pBase = qd::ViewShellBase::GetViewShellBase(pViewFrame->GetViewShell());
    if (const std::shared_ptr<qd::ViewShell> pMain = pBase ? pBase->GetMainViewShell() : nullptr)
        if (qd::FrameView* pFrameView = pMain->GetFrameView())
        {
            // the view shows the document as the options say
            pFrameView->Update(GetOptionsOfDocType(pDocShell->GetDocumentType()));
            pMain->ReadFrameViewData(pFrameView);
        }

    qd::ApplyOutputMediumPageFormat(pDocShell, pViewFrame, pWizard->GetOutputMedium());
    if (pWizard->IsSummary())
        AppendSummaryPage(pViewFrame, pDoc);
    if (aDocPath.isEmpty())
    {
        // An empty presentation begins with a title slide, as one made by the office does.
        const QfxBoolItem aModify(SID_MODIFYPAGE, !bEmpty);
        const QfxUInt32Item aLayout(ID_VAL_WHATLAYOUT, 0);
        pViewFrame->GetDispatcher()->Execute(
            SID_MODIFYPAGE, QFX_CALLMODE_ASYNCHRON | QFX_CALLMODE_RECORD, {&aModify, &aLayout});
    }
    pDoc->SetChanged(!bEmpty);
    // The document is the user's, made from the template it names.
    if (QfxBaseModel* pModel = pDocShell->GetBaseModel())
        if (const orv::Reference<document::XDocumentProperties> xProps =
                pModel->getDocumentProperties();
            xProps.is())
        {
            xProps->resetUserData(QvtUserOptions().GetFullName());
            xProps->setTemplateName(xProps->getTitle());
            xProps->setTemplateURL(aDocPath);
        }
    pDocShell->SetUseUserData(true);
    // What the wizard did to the document is not the user's to undo.
    if (qd::UndoManager* pUndo = pDocShell->GetUndoManager())
        pUndo->Clear();
    pDoc->SetChanged(!bEmpty);
    aSwitch.Restore();
    if (pBase)
        qd::framework::FrameworkHelper::Instance(*pBase)->RequestTaskPanel(
            rtl::OUString(u"private:resource/taskpanel/Layouts"));
    return &pViewFrame->GetFrame();
}
