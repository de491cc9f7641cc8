// Shells, modules and object shells of the framework: items, slot execution and state, and a
// document shell's saving.
#include <uitools/accelerator.hxx>
#include <appframe/bindings.hxx>
#include <appframe/dispatch.hxx>
#include <appframe/docfac.hxx>
#include <appframe/interface.hxx>
#include <appframe/module.hxx>
#include <appframe/ipclient.hxx>
#include <appframe/objsh.hxx>
#include <itemstore/hint.hxx>
#include <orv/WeakReference.hxx>
#include <appframe/basemodel.hxx>
#include <appframe/docfile.hxx>
#include <appframe/printer.hxx>
#include <appframe/progress.hxx>
#include <guikit/prndlg.hxx>
#include <osl/file.hxx>
#include <appframe/request.hxx>
#include <appframe/viewfrm.hxx>

#include <basetools/resmgr.hxx>

#include "ctrlregistry.hxx"

#include <algorithm>
#include <array>

// Implements the base behaviour of shells, which answer commands through slots, and the module,
// document and view kinds built on it. A command arrives as a request; the shell looks its slot up
// in its interface and calls the slot's execute or state function. Changed items are reported to
// the bindings through the dispatcher the shell stands on. A document shell is paired with a model
// and a view shell with a frame, and their destructors undo these links because both sides keep
// plain pointers. The current document and view are process-wide pointers.
TYPEINIT1(QfxShell, QfxBroadcaster);
TYPEINIT1(QfxModule, QfxShell);
TYPEINIT1(QfxObjectShell, QfxShell);
TYPEINIT1(QfxViewShell, QfxShell);

QfxShell::QfxShell() = default;

QfxShell::~QfxShell()
{
    // A dying shell leaves the stack it stands on, so no command reaches it any more.
    if (mpDispatcher)
        mpDispatcher->ImplForget(*this);
}

void QfxShell::Activate(bool)
{
    mbActive = true;
}

void QfxShell::Deactivate(bool)
{
    mbActive = false;
}

// The shell keeps its own clone under the item's Which id, replacing an earlier one. GetItem and
// GetSlotState look it up by slot id, so the two ids have to be the same number for the item to be
// found.
void QfxShell::PutItem(const QfxPoolItem& rItem)
{
    maItems[rItem.Which()].reset(rItem.Clone());
    Invalidate(rItem.Which());
}

// The pointer belongs to the shell and is good until PutItem or RemoveItem is called for the same
// id.
const QfxPoolItem* QfxShell::GetItem(sal_uInt16 nSlotId) const
{
    auto it = maItems.find(nSlotId);
    return it == maItems.end() ? nullptr : it->second.get();
}

void QfxShell::RemoveItem(sal_uInt16 nSlotId)
{
    if (maItems.erase(nSlotId))
        Invalidate(nSlotId);
}

void QfxShell::EmptyExecStub(QfxShell*, QfxRequest&) {}

// CanExecuteSlot compares a slot's state function with the address of this stub and takes a match
// as permission, without building a set.
void QfxShell::EmptyStateStub(QfxShell*, QfxItemSet&) {}

// Null comes back both when the slot has no execute function here and when the function ran
// without setting a return value, so the result does not tell whether the command was carried out.
// A returned item belongs to the request and lasts no longer than it.
const QfxPoolItem* QfxShell::ExecuteSlot(QfxRequest& rReq, const QfxInterface* pIF)
{
    if (!pIF)
        pIF = GetInterface();
    const QfxSlot* pSlot = pIF ? pIF->GetSlot(rReq.GetSlot()) : nullptr;
    if (!pSlot || !pSlot->GetExecFnc())
        return nullptr;
    pSlot->GetExecFnc()(this, rReq);
    return rReq.GetReturnValue();
}

// An item put on the shell wins over the slot's state function. Otherwise the function fills the
// caller's set, or a temporary one if none was given. Null means that no item was set, which
// includes a disabled slot.
const QfxPoolItem* QfxShell::GetSlotState(sal_uInt16 nSlotId, const QfxInterface* pIF,
                                          QfxItemSet* pStateSet)
{
    if (!pIF)
        pIF = GetInterface();
    const QfxSlot* pSlot = pIF ? pIF->GetSlot(nSlotId) : nullptr;
    if (const QfxPoolItem* pOwn = GetItem(nSlotId))
    {
        if (pStateSet)
            pStateSet->Put(*pOwn, nSlotId);
        return pOwn;
    }
    if (!pSlot || !pSlot->GetStateFnc())
        return nullptr;
    // The caller's set decides the pool, then the shell, then the dispatcher. With none of them no
    // set can be built, and the state stays unknown.
    QfxItemPool* pPool = pStateSet ? pStateSet->GetPool() : mpPool;
    if (!pPool)
        pPool = mpDispatcher ? &mpDispatcher->GetPool() : nullptr;
    if (!pPool)
        return nullptr;
    std::unique_ptr<QfxItemSet> pOwnSet;
    if (!pStateSet)
    {
        pOwnSet = std::make_unique<QfxItemSet>(*pPool, nSlotId, nSlotId);
        pStateSet = pOwnSet.get();
    }
    pSlot->GetStateFnc()(this, *pStateSet);
    const QfxPoolItem* pItem = nullptr;
    // Without a set item the answer is null, but whatever the state function did to the caller's
    // set, such as disabling the slot, remains there to be read.
    if (pStateSet->GetItemState(nSlotId, false, &pItem) != QFX_ITEM_SET)
        return nullptr;
    // maStateResult holds one clone for the whole shell, so the next query that ends here replaces
    // it, even if it asks for another slot.
    if (pOwnSet)
    {
        // The caller gets an item that outlives the temporary set.
        maStateResult.reset(pItem->Clone());
        return maStateResult.get();
    }
    return pItem;
}

// Whatever cannot be asked counts as executable: a slot without a real state function, or a shell
// without a pool. Otherwise only an explicitly disabled state says no; an unset one still allows
// the command.
bool QfxShell::CanExecuteSlot(const QfxSlot& rSlot)
{
    if (!rSlot.GetStateFnc() || rSlot.GetStateFnc() == &QfxShell::EmptyStateStub)
        return true;
    QfxItemPool* pPool = mpPool ? mpPool : mpDispatcher ? &mpDispatcher->GetPool() : nullptr;
    if (!pPool)
        return true;
    QfxItemSet aSet(*pPool, rSlot.nSlotId, rSlot.nSlotId);
    rSlot.GetStateFnc()(this, aSet);
    return aSet.GetItemState(rSlot.nSlotId, false) != QFX_ITEM_DISABLED;
}

// A slot id invalidates that slot alone; 0 invalidates the slots of the shell's interface and of
// the interfaces it derives from. Without a dispatcher or bindings there is nobody to tell, and
// the call does nothing.
void QfxShell::Invalidate(sal_uInt16 nSlotId)
{
    QfxBindings* pBindings = mpDispatcher ? mpDispatcher->GetBindings() : nullptr;
    if (!pBindings)
        return;
    if (nSlotId)
    {
        pBindings->Invalidate(nSlotId);
        return;
    }
    for (const QfxInterface* pIF = GetInterface(); pIF; pIF = pIF->GetGenoType())
        for (sal_uInt16 i = 0; i < pIF->Count(); ++i)
            if (sal_uInt16 nId = pIF->GetSlotByPos(i)->nSlotId)
                pBindings->Invalidate(nId);
}

QfxModule::QfxModule(ResMgr* resMgr) : mpResMgr(resMgr) {}

std::unique_ptr<QfxItemSet> QfxModule::CreateItemSet(sal_uInt16)
{
    return nullptr;
}

void QfxModule::ApplyItemSet(sal_uInt16, const QfxItemSet&) {}

QfxTabPage* QfxModule::CreateOptionsPage(sal_uInt16, Window*, const QfxItemSet&)
{
    return nullptr;
}

QfxModule::~QfxModule()
{
    QfxForgetModuleRegistrations(this);
}

// Hands out the address of the slot, so callers both read and set the module through it. A slot
// starts out null, and an index past the array gives a null address, which has to be checked
// before use.
QfxModule** GetAppData(sal_uInt16 slot)
{
    // The framework runs on the office's main thread only; the slots live for the process.
    static std::array<QfxModule*, QFX_APPDATA_SLOTS> aSlots{};
    return slot < aSlots.size() ? &aSlots[slot] : nullptr;
}

namespace
{
QfxObjectShell* pCurrentObjectShell = nullptr;
QfxViewShell* pCurrentViewShell = nullptr;
} // namespace

// The model is told while mxModelHold still keeps it alive, since clearing that reference may
// release the last one. The pointer is nulled before the reference is dropped.
QfxObjectShell::~QfxObjectShell()
{
    if (pCurrentObjectShell == this)
        pCurrentObjectShell = nullptr;
    if (mpBaseModel)
        mpBaseModel->ObjectShellGone();
    mpBaseModel = nullptr;
    mxModelHold.clear();
}

// The base document cannot be saved and says so with false; GetSaveFailure supplies the matching
// text. A document kind that can save overrides this.
bool QfxObjectShell::SaveDocumentTo(
    const rtl::OUString&, const rtl::OUString&, bool,
    const com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>&)
{
    return false;
}

rtl::OUString QfxObjectShell::GetSaveFailure() const
{
    return u"the document cannot be saved";
}

// The model is notified at each call, even when the flag keeps its value, unlike SetReadOnly,
// which broadcasts on a change only.
void QfxObjectShell::SetModified(bool modified)
{
    mbModified = modified;
    if (mpBaseModel)
        mpBaseModel->NotifyModified();
}

void QfxObjectShell::SetReadOnly(bool readOnly)
{
    if (mbReadOnly == readOnly)
        return;
    mbReadOnly = readOnly;
    Broadcast(QfxSimpleHint(QFX_HINT_MODECHANGED));
}

// Links the model twice: mpBaseModel is the plain pointer used for calls, mxModelHold the counted
// reference that keeps it alive. A different former model is told first, because replacing the
// reference may destroy it. Setting the same model again sends no such notice.
void QfxObjectShell::SetBaseModel(QfxBaseModel* pModel)
{
    if (mpBaseModel && mpBaseModel != pModel)
        mpBaseModel->ObjectShellGone();
    mpBaseModel = pModel;
    mxModelHold = pModel;
}

com::tav::quor::orv::Reference<com::tav::quor::frame::XModel> QfxObjectShell::GetModel() const
{
    return mpBaseModel;
}

// Gives up the share in the model's lifetime but keeps mpBaseModel, so GetModel still answers.
// From here on the model has to call ForgetBaseModel before it goes, or the pointer dangles.
void QfxObjectShell::ReleaseModelReference()
{
    mxModelHold.clear();
}

// The comparison keeps a model that has since been replaced from cutting the link to its
// successor.
void QfxObjectShell::ForgetBaseModel(QfxBaseModel* pModel)
{
    if (mpBaseModel == pModel)
    {
        mpBaseModel = nullptr;
        mxModelHold.clear();
    }
}

// Takes ownership of the medium and deletes the former one; null just deletes it.
void QfxObjectShell::SetMedium(QfxMedium* pMedium)
{
    mpMedium.reset(pMedium);
}

// The fallback for documents without a kind of their own: one factory with an empty name, shared
// by all callers that end up here.
QfxObjectFactory& QfxObjectShell::GetFactory() const
{
    static QfxObjectFactory s_aNoKind{rtl::OUString()};
    return s_aNoKind;
}

QfxObjectShell* QfxObjectShell::Current()
{
    // Without one set, the document the person works on is the current frame's.
    if (pCurrentObjectShell)
        return pCurrentObjectShell;
    const QfxViewFrame* pFrame = QfxViewFrame::Current();
    return pFrame ? pFrame->GetObjectShell() : nullptr;
}

void QfxObjectShell::SetCurrent(QfxObjectShell* shell)
{
    pCurrentObjectShell = shell;
}

namespace
{
com::tav::quor::orv::WeakReference<com::tav::quor::orv::XInterface>& currentComponent()
{
    // Never destroyed: the component model may be gone when statics end.
    static auto* s_pCurrent =
        new com::tav::quor::orv::WeakReference<com::tav::quor::orv::XInterface>;
    return *s_pCurrent;
}
} // namespace

// Only a weak reference is kept, so being current does not keep a component alive.
// GetCurrentComponent returns an empty reference once it is gone.
void QfxObjectShell::SetCurrentComponent(
    const com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>& xComponent)
{
    currentComponent() = xComponent;
}

com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>
QfxObjectShell::GetCurrentComponent()
{
    return currentComponent().get();
}

QfxViewShell::QfxViewShell(QfxViewFrame* pFrame, sal_uInt16 nFlags)
    : mpFrame(pFrame), mnViewFlags(nFlags)
{
    // A view without a frame registers nowhere and gets no place on a dispatcher's stack from
    // here.
    if (!mpFrame)
        return;
    mpFrame->SetViewShell(this);
    mpFrame->GetDispatcher()->Push(*this);
}

QfxViewShell::~QfxViewShell()
{
    // The in-place clients go first, while the view and its frame link still exist.
    QfxInPlaceClient::DeleteClients(this);
    if (pCurrentViewShell == this)
        pCurrentViewShell = nullptr;
    // The frame may show another view by now, and that one's registration must stay.
    if (mpFrame && mpFrame->GetViewShell() == this)
        mpFrame->SetViewShell(nullptr);
}

// Returns 1 to agree to the closing; the base view never refuses.
sal_uInt16 QfxViewShell::PrepareClose(bool, bool)
{
    // An object active in place hands its edits over first, so that the document knows of them
    // when it asks whether to save.
    if (QfxInPlaceClient* pClient = QfxInPlaceClient::GetUIActiveClient(this))
        pClient->DeactivateObject();
    return 1;
}

// Returns true when the key was used up by a command. A key without a command, or with one the
// dispatcher does not know, gives false and is left to the caller.
bool QfxViewShell::ExecuteAccelerator(const KeyEvent& rKEvt)
{
    const qvt::AcceleratorTable* pTable = mpFrame ? mpFrame->GetAcceleratorTable() : nullptr;
    if (!pTable)
        return false;
    const rtl::OUString aCommand = pTable->GetCommand(rKEvt.GetKeyCode());
    QfxDispatcher* pDispatcher = mpFrame->GetDispatcher();
    if (aCommand.isEmpty() || !pDispatcher->KnowsCommand(aCommand))
        return false;
    // The command may close the view and its frame: nothing of either is touched after it.
    pDispatcher->Execute(aCommand, QFX_CALLMODE_SYNCHRON);
    return true;
}

void QfxViewShell::ResizeWithZoom(const Point&, const Size&) {}
void QfxViewShell::ResizeWithoutZoom(const Point&, const Size&) {}
void QfxViewShell::QueryObjAreaPixel(Rectangle&) const {}
void QfxViewShell::SetZoomFactor(const Fraction&, const Fraction&) {}

rtl::OUString QfxViewShell::GetSelectionText(bool)
{
    return rtl::OUString();
}

bool QfxViewShell::HasSelection(bool) const
{
    return false;
}

QfxPrinter* QfxViewShell::GetPrinter(bool)
{
    return nullptr;
}

sal_uInt16 QfxViewShell::SetPrinter(QfxPrinter*, sal_uInt16)
{
    return 0;
}

QfxTabPage* QfxViewShell::CreatePrintOptionsPage(Window*, const QfxItemSet&)
{
    return nullptr;
}

// The caller owns the dialog; ExecutePrint puts it into a unique_ptr.
PrintDialog* QfxViewShell::CreatePrintDialog(Window* pParent)
{
    return new PrintDialog(pParent);
}

void QfxViewShell::PreparePrint(PrintDialog*) {}

sal_uInt16 QfxViewShell::Print(QfxProgress&, bool, PrintDialog*)
{
    return 0;
}

// Runs the job and reports 0 or an error code, with the reason left in maPrintError. The result of
// Print is not used: a failure is read from the printer's last error, so without a printer the job
// counts as done.
sal_uInt32 QfxViewShell::DoPrint(QfxPrinter* pPrinter, PrintDialog* pPrintDialog, bool, bool bIsAPI)
{
    maPrintError = rtl::OUString();
    if (pPrinter && pPrinter->IsDisplayPrinter())
    {
        maPrintError = rtl::OUString(u"neither a printer nor a file was chosen");
        return PRINT_ERROR_FAILED;
    }
    QfxObjectShell* pDoc = mpFrame ? mpFrame->GetObjectShell() : nullptr;
    QfxProgress aProgress(pDoc, rtl::OUString(u"Printing"), 1);
    Print(aProgress, bIsAPI, pPrintDialog);
    if (pPrinter && !pPrinter->GetLastError().isEmpty())
    {
        maPrintError = pPrinter->GetLastError();
        return PRINT_ERROR_FAILED;
    }
    return 0;
}

namespace
{
// The document's file with ".pdf" for its extension; empty for a document without a file.
// The medium names the file; a document the desktop loaded knows it through its model's URL.
rtl::OUString proposedPrintFile(const QfxViewFrame* pFrame)
{
    const QfxObjectShell* pDoc = pFrame ? pFrame->GetObjectShell() : nullptr;
    const QfxMedium* pMedium = pDoc ? pDoc->GetMedium() : nullptr;
    rtl::OUString aPath = pMedium ? pMedium->GetPhysicalName() : rtl::OUString();
    if (aPath.isEmpty() && pDoc && pDoc->GetModel().is())
    {
        const rtl::OUString aURL = pDoc->GetModel()->getURL();
        if (osl::FileBase::getSystemPathFromFileURL(aURL, aPath) != osl::FileBase::E_None)
            aPath = rtl::OUString();
    }
    if (aPath.isEmpty())
        return aPath;
    // The dot counts as the start of an extension only if it lies in the file name and is not its
    // first character. "/a/b.txt" has slash 2 and dot 4, so it becomes "/a/b.pdf"; "/a.d/b" has
    // slash 4 and dot 2, so it is kept whole and becomes "/a.d/b.pdf"; "/a/.b" becomes
    // "/a/.b.pdf".
    const sal_Int32 nSlash = aPath.lastIndexOf('/');
    const sal_Int32 nDot = aPath.lastIndexOf('.');
    if (nDot > nSlash + 1)
        aPath = aPath.copy(0, nDot);
    return aPath + u".pdf";
}
} // namespace

// Settles where the output goes, by dialog or by default, and then leaves the job to DoPrint. A
// view without a printer returns 0 and prints nothing; a cancelled dialog returns
// PRINT_ERROR_ABORT with an empty maPrintError.
sal_uInt32 QfxViewShell::ExecutePrint(bool bDialog, bool bIsAPI, bool bSilent)
{
    maPrintError = rtl::OUString();
    QfxPrinter* pPrinter = GetPrinter(true);
    if (!pPrinter)
        return 0;
    std::unique_ptr<PrintDialog> pDialog;
    if (bDialog)
        pDialog.reset(CreatePrintDialog(GetWindow()));
    if (pDialog)
    {
        pDialog->SetPrinter(pPrinter);
        if (pDialog->GetPrintFileName().isEmpty())
            pDialog->SetPrintFileName(proposedPrintFile(mpFrame));
        // Called after the printer and the file name are in place, so an override finds them set
        // and can still change them before the dialog opens.
        PreparePrint(pDialog.get());
        if (pDialog->Execute() != RET_OK)
            return PRINT_ERROR_ABORT;
    }
    else if (pPrinter->IsDisplayPrinter() || pPrinter->GetPrintTarget() == PrintTarget::Record)
    {
        // Without a dialog nobody can choose a target, so a printer that would only display or
        // record is switched to the default queue.
        const rtl::OUString aQueue = Printer::GetDefaultPrinterName();
        if (aQueue.isEmpty())
        {
            maPrintError = rtl::OUString(u"there is no printer to print to");
            return PRINT_ERROR_FAILED;
        }
        // The setup is copied and only the name exchanged, so the other job settings carry over to
        // the queue.
        JobSetup aSetup = pPrinter->GetJobSetup();
        aSetup.aPrinterName = aQueue;
        pPrinter->SetJobSetup(aSetup);
        pPrinter->SetPrintToQueue();
    }
    return DoPrint(pPrinter, pDialog.get(), bSilent, bIsAPI);
}

void QfxViewShell::WriteUserData(rtl::OUString&, bool) {}
void QfxViewShell::ReadUserData(const rtl::OUString&, bool) {}

// The view itself and a shell already listed are ignored, so a shell is pushed once. The list does
// not own the shells.
void QfxViewShell::AddSubShell(QfxShell& rShell)
{
    if (&rShell == this ||
        std::find(maSubShells.begin(), maSubShells.end(), &rShell) != maSubShells.end())
        return;
    maSubShells.push_back(&rShell);
    if (QfxDispatcher* pDisp = mpFrame ? mpFrame->GetDispatcher() : GetDispatcher())
        pDisp->Push(rShell);
}

// Null removes all sub shells. A shell that is not listed is left alone, so this never pops one
// that AddSubShell did not push.
void QfxViewShell::RemoveSubShell(QfxShell* pShell)
{
    QfxDispatcher* pDisp = mpFrame ? mpFrame->GetDispatcher() : GetDispatcher();
    if (!pShell)
    {
        // The top first, as they stand.
        for (auto it = maSubShells.rbegin(); it != maSubShells.rend(); ++it)
            if (pDisp)
                pDisp->Pop(**it);
        maSubShells.clear();
        return;
    }
    auto it = std::find(maSubShells.begin(), maSubShells.end(), pShell);
    if (it == maSubShells.end())
        return;
    maSubShells.erase(it);
    if (pDisp)
        pDisp->Pop(*pShell);
}

// Counts from the top of the stack, the reverse of the list. With A, B and C added in that order,
// 0 gives C, 2 gives A and 3 gives null.
QfxShell* QfxViewShell::GetSubShell(sal_uInt16 nNo) const
{
    return nNo < maSubShells.size() ? maSubShells[maSubShells.size() - 1 - nNo] : nullptr;
}

QfxViewShell* QfxViewShell::Current()
{
    return pCurrentViewShell;
}

void QfxViewShell::SetCurrent(QfxViewShell* shell)
{
    pCurrentViewShell = shell;
}
