// The spelling dialog's child window: its registration, the outliner of the current view shell
// provided, and the run's next sentence handed to the dialog.

#include <view/spelldlgchildwindow.hxx>

#include <docmodel/drawdoc.hxx>
#include <viewshell/drawshellaccess.hxx>
#include <viewshell/viewshell.hxx>
#include <view/outliner.hxx>
#include <viewshell/viewshellbase.hxx>

#include <appframe/bindings.hxx>
#include <appframe/dispatch.hxx>
#include <appframe/request.hxx>
#include <appframe/viewfrm.hxx>
#include <itemstore/items.hxx>

namespace qd
{
namespace
{
// The frame the child window belongs to shows the document; else the current one.
ViewShellBase* viewShellBaseOf(QfxBindings* pBindings)
{
    // Each step may be missing: without bindings, a dispatcher or a frame the lookup is given
    // null, and when it finds no base the current view shell decides.
    QfxDispatcher* pDispatcher = pBindings ? pBindings->GetDispatcher() : nullptr;
    QfxViewFrame* pFrame = pDispatcher ? pDispatcher->GetFrame() : nullptr;
    if (ViewShellBase* pBase =
            ViewShellBase::GetViewShellBase(pFrame ? pFrame->GetViewShell() : nullptr))
        return pBase;
    return ViewShellBase::GetViewShellBase(QfxViewShell::Current());
}

// Matches the function pointer the factory struct takes; the window is made with new, so the
// caller takes it over.
QfxChildWindow* createSpellDialogChildWindow(::Window* pParent, sal_uInt16 nId,
                                             QfxBindings* pBindings, QfxChildWinInfo* pInfo)
{
    return new SpellDialogChildWindow(pParent, nId, pBindings, pInfo);
}
} // namespace

void SpellDialogChildWindow::RegisterChildWindow(bool bVisible, QfxModule* pModule,
                                                 sal_uInt16 nFlags)
{
    QfxChildWinFactory aFactory{&createSpellDialogChildWindow, ID, 0xFFFF, nFlags, {}};
    // The visibility goes into the factory's info as well as into the registration call; both come
    // from bVisible, so they agree.
    aFactory.aInfo.bVisible = bVisible;
    QfxChildWindow::RegisterChildWindow(bVisible, pModule, aFactory);
}

void SpellDialogChildWindow::Switch(QfxViewFrame& rFrame, const QfxRequest& rReq)
{
    const QfxItemSet* pArgs = rReq.GetArgs();
    // An argument of another type than bool yields null here and counts as none: the request then
    // toggles the dialog.
    const auto* pOn = pArgs ? dynamic_cast<const QfxBoolItem*>(pArgs->GetItem(ID)) : nullptr;
    if (pOn)
        rFrame.SetChildWindow(ID, pOn->GetValue(), true);
    else
        rFrame.ToggleChildWindow(ID);
    rFrame.GetBindings().Invalidate(ID);
}

SpellDialogChildWindow::SpellDialogChildWindow(::Window* pParent, sal_uInt16 nId,
                                               QfxBindings* pBindings, QfxChildWinInfo* pInfo)
    : qvx::SpellDialogChildWindow(pParent, nId, pBindings, pInfo)
{
    // The run starts with the window. Without a fitting view mpOutliner stays null, and the first
    // sentence asked for is empty, which closes the dialog again.
    provideOutliner();
}

SpellDialogChildWindow::~SpellDialogChildWindow()
{
    // The flag goes along because the outliner is either made here with new or borrowed from the
    // document, which keeps it.
    EndOutlinerRun(mpOutliner, mbOwnOutliner);
}

void SpellDialogChildWindow::provideOutliner()
{
    ViewShellBase* pBase = viewShellBaseOf(GetBindings());
    const std::shared_ptr<ViewShell> pMain = pBase ? pBase->GetMainViewShell() : nullptr;
    QdDrawDocument* pDoc = pMain ? pMain->GetDoc() : nullptr;
    if (!pDoc)
        return;
    const bool bDraw = dynamic_cast<DrawShellAccess*>(pMain.get()) != nullptr;
    const bool bOutline = pMain->GetShellType() == ViewShell::ST_OUTLINE;
    // The kind of view changed under the run: an own outliner fits only a drawing view, a borrowed
    // one only the outline view. A main shell of neither kind leaves the running outliner in
    // place. A new one is chosen below only when mpOutliner is null after this call.
    if (mpOutliner && ((bDraw && !mbOwnOutliner) || (bOutline && mbOwnOutliner)))
        EndOutlinerRun(mpOutliner, mbOwnOutliner);
    if (mpOutliner)
        return;
    if (bDraw)
    {
        mpOutliner = new Outliner(pDoc, OUTLINERMODE_TEXTOBJECT);
        mbOwnOutliner = true;
    }
    else if (bOutline)
    {
        mpOutliner = GetDocumentOutliner(*pDoc);
        mbOwnOutliner = false;
    }
    if (!mpOutliner)
        return;
    // Reached only with an outliner just made or borrowed. A run in progress returned above, so
    // the check before each sentence does not start it over.
    mpOutliner->PrepareSpellCheck();
    mpOutliner->BeginSpelling();
}

qvx::SpellPortions SpellDialogChildWindow::GetNextWrongSentence()
{
    qvx::SpellPortions aSentence;
    // The user may have changed the view since the last sentence, so the outliner is matched to it
    // again. A window that found none at the start does not look for one later.
    if (mpOutliner)
        provideOutliner();
    if (mpOutliner)
        aSentence = mpOutliner->GetNextSentenceWithErrors();
    if (aSentence.empty())
    {
        // Nothing more to spell: the dialog closes.
        QfxDispatcher* pDispatcher = GetBindings() ? GetBindings()->GetDispatcher() : nullptr;
        if (pDispatcher)
        {
            const QfxBoolItem aOff(ID, false);
            // Posted rather than run at once: this method is still working for the dialog that the
            // command takes away.
            pDispatcher->Execute(ID, QFX_CALLMODE_ASYNCHRON, {&aOff});
        }
    }
    return aSentence;
}

void SpellDialogChildWindow::ApplyChangedSentence(const qvx::SpellPortions& rSentence)
{
    if (mpOutliner)
        mpOutliner->ApplyChangedSentence(rSentence);
}
} // namespace qd
