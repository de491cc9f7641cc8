// Document (object) shells and view shells, as far as the current ones are tracked.

#pragma once

#include <appframe/docfile.hxx>
#include <appframe/shell.hxx>
#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/embed/VerbDescriptor.hxx>
#include <com/tav/quor/frame/XController.hxx>
#include <com/tav/quor/frame/XModel.hxx>
#include <orv/Reference.hxx>

#include <memory>
#include <vector>

class Fraction;
class KeyEvent;
class QfxObjectFactory;
class Point;
class QfxBaseModel;
class QfxItemSet;
class PrintDialog;
class QfxPrinter;
class QfxProgress;
class Rectangle;
class QfxStyleSheetBasePool;
class QfxTabPage;
class QfxViewFrame;
class Size;
class Window;

/** The framework's document shell. The current one is the document the user works on. */
class QfxObjectShell : public QfxShell
{
public:
    TYPEINFO_OVERRIDE();

    QfxObjectShell() = default;
    /** A dying shell stops being the current one. */
    ~QfxObjectShell() override;

    /** The shell set as current, else the current view frame's document. */
    static QfxObjectShell* Current();
    static void SetCurrent(QfxObjectShell* shell);
    /** The office's current component (a document model, or a controller without one) as the
        window the user works in names it; held weakly, empty once it has gone. */
    static void SetCurrentComponent(
        const com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>& xComponent);
    static com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> GetCurrentComponent();

    virtual QfxStyleSheetBasePool* GetStyleSheetPool() { return nullptr; }
    /** The factory of the document's kind, whose view factories show it; a shell of no
        registered kind has a factory without view factories. */
    virtual QfxObjectFactory& GetFactory() const;
    /** Saves the document into a local file in the filter's format (empty: the document's
        own); with bBecomesLocation the file is the document's from now on. rFilterData holds
        the filter's options (the store arguments' "FilterData"). False when it could not,
        GetSaveFailure saying why; a shell that cannot save says so. */
    virtual bool SaveDocumentTo(
        const rtl::OUString& rSystemPath, const rtl::OUString& rFilterName, bool bBecomesLocation,
        const com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>& rFilterData =
            {});
    virtual rtl::OUString GetSaveFailure() const;
    /** Whether the store being run asks for the selection only (the store arguments'
        "SelectionOnly"); the model sets it around SaveDocumentTo. */
    bool IsSaveSelectionOnly() const { return mbSaveSelectionOnly; }
    void SetSaveSelectionOnly(bool bOn) { mbSaveSelectionOnly = bOn; }
    /** The printer the document is formatted for; null when it has none. */
    virtual QfxPrinter* GetDocumentPrinter() { return nullptr; }

    /** Documents override it and call it; the model's modify listeners hear of it. */
    virtual void SetModified(bool modified = true);
    bool IsModified() const { return mbModified; }
    /** While disabled, modification marks are not taken (a document being loaded). */
    void EnableSetModified(bool bEnable = true) { mbEnableSetModified = bEnable; }
    bool IsEnableSetModified() const { return mbEnableSetModified && !mbReadOnly; }
    /** The state of a preview a font list shows while the user moves through it: 0 none, 1 it
        begins, 2 a font is shown, 3 the shown one is kept, 4 the preview is cancelled. */
    sal_uInt16 GetPreingState() const { return mnPreingState; }
    void SetPreingState(sal_uInt16 nState) { mnPreingState = nState; }
    /** The undo actions there were when the preview began. */
    sal_uInt16 GetOldUndoCount() const { return mnOldUndoCount; }
    void SetOldUndoCount(sal_uInt16 nCount) { mnOldUndoCount = nCount; }
    /** The undo actions the preview's steps have added, taken back when it ends. */
    sal_uInt16 GetPreviewStepCount() const { return mnPreviewSteps; }
    void SetPreviewStepCount(sal_uInt16 nCount) { mnPreviewSteps = nCount; }
    /** The error of the last load or save; 0 when it succeeded. */
    void SetError(sal_uInt32 nError) { mnError = nError; }
    sal_uInt32 GetError() const { return mnError; }
    void ResetError() { mnError = 0; }
    /** A change of the state is broadcast as QFX_HINT_MODECHANGED: the views follow it. */
    void SetReadOnly(bool readOnly);
    bool IsReadOnly() const { return mbReadOnly; }
    /** Whether a frame of the document shows it in place inside a container, where its user
        edits it. */
    bool IsUIActive() const;
    /** The document's load and save switches, kept with the document's settings: whether
        saving records the user's data, loading asks to update from the template, the document
        opens read-only and closing saves a version. */
    void SetUseUserData(bool bOn) { mbUseUserData = bOn; }
    bool IsUseUserData() const { return mbUseUserData; }
    void SetQueryLoadTemplate(bool bOn) { mbQueryLoadTemplate = bOn; }
    bool IsQueryLoadTemplate() const { return mbQueryLoadTemplate; }
    void SetLoadReadonly(bool bOn) { mbLoadReadonly = bOn; }
    bool IsLoadReadonly() const { return mbLoadReadonly; }
    void SetSaveVersionOnClose(bool bOn) { mbSaveVersionOnClose = bOn; }
    bool IsSaveVersionOnClose() const { return mbSaveVersionOnClose; }
    /** The medium the document came from, with its arguments; null for a new document. */
    QfxMedium* GetMedium() const { return mpMedium.get(); }
    /** Takes the medium over, dropping the one it had. */
    void SetMedium(QfxMedium* pMedium);

    /** The shell hands its model to the framework: the shell holds it, and leaves it without
        a shell when it dies. */
    void SetBaseModel(QfxBaseModel* pModel);
    QfxBaseModel* GetBaseModel() const { return mpBaseModel; }
    /** The framework model; empty when there is none. */
    com::tav::quor::orv::Reference<com::tav::quor::frame::XModel> GetModel() const;
    /** The model came to own the shell: the shell stops holding it. */
    void ReleaseModelReference();
    /** The model that owns the shell is ending it. */
    void ForgetBaseModel(QfxBaseModel* pModel);

private:
    std::unique_ptr<QfxMedium> mpMedium;
    QfxBaseModel* mpBaseModel = nullptr;
    com::tav::quor::orv::Reference<com::tav::quor::frame::XModel> mxModelHold;
    bool mbModified = false;
    bool mbSaveSelectionOnly = false;
    bool mbReadOnly = false;
    bool mbUseUserData = true;
    bool mbQueryLoadTemplate = true;
    bool mbLoadReadonly = false;
    bool mbSaveVersionOnClose = false;
    bool mbEnableSetModified = true;
    sal_uInt32 mnError = 0;
    sal_uInt16 mnPreingState = 0;
    sal_uInt16 mnOldUndoCount = 0;
    sal_uInt16 mnPreviewSteps = 0;
};

/** The framework's view shell. The current one is the view the user works in. */
class QfxViewShell : public QfxShell
{
public:
    TYPEINFO_OVERRIDE();

    QfxViewShell() = default;
    /** A view in the frame: it becomes the frame's view shell and stands on its dispatcher. */
    QfxViewShell(QfxViewFrame* pFrame, sal_uInt16 nFlags);
    /** A dying shell stops being the current one and leaves its frame. */
    ~QfxViewShell() override;

    QfxViewFrame* GetViewFrame() const { return mpFrame; }
    QfxViewShell* GetViewShell() const override { return const_cast<QfxViewShell*>(this); }
    sal_uInt16 GetViewFlags() const { return mnViewFlags; }
    void SetWindow(Window* pWindow) { mpWindow = pWindow; }
    Window* GetWindow() const { return mpWindow; }
    /** The frame's controller of this view; empty until the module gives it one. */
    com::tav::quor::orv::Reference<com::tav::quor::frame::XController> GetController() const
    {
        return mxController;
    }
    void SetController(
        const com::tav::quor::orv::Reference<com::tav::quor::frame::XController>& rxController)
    {
        mxController = rxController;
    }
    /** 1 when the view may close; an object of the view active in place ends its activation. */
    virtual sal_uInt16 PrepareClose(bool bUI = true, bool bForBrowsing = false);
    /** The close PrepareClose agreed to did not happen (the person cancelled the save
        question): the view works on as before. */
    virtual void CloseCancelled() {}
    /** The framework's key handling: a key chord the frame's accelerator table binds runs its
        command through the frame's dispatcher. True when the key was taken: bound to a
        command some shell on the stack knows (a disabled command swallows its key too). */
    bool ExecuteAccelerator(const KeyEvent& rKEvt);

    // The framework calls these; the modules override them. One name each serves both module
    // families (the presentation module's names).
    virtual void ResizeWithZoom(const Point& rOffset, const Size& rSize);
    virtual void ResizeWithoutZoom(const Point& rOffset, const Size& rSize);
    virtual void SetZoomFactor(const Fraction& rZoomX, const Fraction& rZoomY);
    virtual rtl::OUString GetSelectionText(bool bCompleteWords = false);
    virtual bool HasSelection(bool bText = true) const;
    /** The view's object area in pixels, as the view would show an embedded object; the base
        leaves the rectangle as given. */
    virtual void QueryObjAreaPixel(Rectangle& rRect) const;
    /** The view's printer, made when bCreate and there is none; null when it has none. */
    virtual QfxPrinter* GetPrinter(bool bCreate = false);
    /** Returns 0 when the printer was taken. */
    virtual sal_uInt16 SetPrinter(QfxPrinter* pNewPrinter, sal_uInt16 nDiffFlags);
    virtual QfxTabPage* CreatePrintOptionsPage(Window* pParent, const QfxItemSet& rOptions);

    // Printing as the framework runs the print commands (ExecutePrint). The base's dialog is
    // the platform's; the base prepares nothing and prints nothing.
    virtual PrintDialog* CreatePrintDialog(Window* pParent);
    virtual void PreparePrint(PrintDialog* pPrintDialog);
    /** The print job; 0 when it ran (or had nothing to print). */
    virtual sal_uInt16 Print(QfxProgress& rProgress, bool bIsAPI, PrintDialog* pPrintDialog);
    /** The print request once the dialog was answered: the job, under a progress; 0, or
        PRINT_ERROR_FAILED when the printer could not deliver it (GetPrintError says why). */
    virtual sal_uInt32 DoPrint(QfxPrinter* pPrinter, PrintDialog* pPrintDialog, bool bSilent,
                               bool bIsAPI);
    /** The print commands: the printer (made when there is none); with bDialog the print
        dialog, prepared by the view and asked, whose choices the printer takes; then DoPrint.
        Without a dialog a printer that would print nowhere goes to the print system's
        default queue. PRINT_ERROR_ABORT when the person cancelled. */
    sal_uInt32 ExecutePrint(bool bDialog, bool bIsAPI, bool bSilent = false);
    static constexpr sal_uInt32 PRINT_ERROR_ABORT = 0x11B;
    static constexpr sal_uInt32 PRINT_ERROR_FAILED = 0x11C;
    /** Why the last print request failed; empty after success. */
    const rtl::OUString& GetPrintError() const { return maPrintError; }
    void SetPrintError(const rtl::OUString& rError) { maPrintError = rError; }

    virtual void WriteUserData(rtl::OUString& rData, bool bBrowse = false);
    virtual void ReadUserData(const rtl::OUString& rData, bool bBrowse = false);

    /** Sub shells (object bars) stand on the dispatcher above the view shell; 0 is the top. The
        view does not own them: a sub shell is removed before it dies. */
    void AddSubShell(QfxShell& rShell);
    /** Removes the shell, or all sub shells when null. */
    void RemoveSubShell(QfxShell* pShell = nullptr);
    QfxShell* GetSubShell(sal_uInt16 nNo) const;
    sal_uInt16 GetSubShellCount() const { return sal_uInt16(maSubShells.size()); }

    static QfxViewShell* Current();
    static void SetCurrent(QfxViewShell* shell);

    /** The verbs of the marked embedded object, as the view's menus offer them. */
    void
    SetVerbs(const com::tav::quor::orv::Sequence<com::tav::quor::embed::VerbDescriptor>& rVerbs)
    {
        maVerbs = rVerbs;
    }
    const com::tav::quor::orv::Sequence<com::tav::quor::embed::VerbDescriptor>& GetVerbs() const
    {
        return maVerbs;
    }

private:
    QfxViewFrame* mpFrame = nullptr;
    Window* mpWindow = nullptr;
    com::tav::quor::orv::Reference<com::tav::quor::frame::XController> mxController;
    std::vector<QfxShell*> maSubShells; // bottom first
    sal_uInt16 mnViewFlags = 0;
    rtl::OUString maPrintError;
    com::tav::quor::orv::Sequence<com::tav::quor::embed::VerbDescriptor> maVerbs;
};
