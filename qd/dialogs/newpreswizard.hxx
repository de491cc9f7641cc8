// The new-presentation wizard of the module's dialog library: what the presentation starts
// from (empty, one of the office's templates, or an existing presentation to open), with a
// preview of its first slide, then the output medium its slides are sized for, the transition
// between them and whether a summary slide closes it.
#pragma once

#include <dialogs/assistent.hxx>
#include <modulebase/qdabstdlg.hxx>

#include <guikit/dialog.hxx>
#include <basetools/link.hxx>
#include <appframe/objsh.hxx>

#include <memory>
#include <vector>

class Button;
class Control;
class ListBox;

namespace qd
{
class QdPresentationWizardDlg : public ModalDialog
{
public:
    // Local ids of the controls.
    enum : sal_uInt16
    {
        FL_TYPE = 1,
        RB_EMPTY,
        RB_TEMPLATE,
        LB_TEMPLATES,
        RB_OPEN,
        FT_PATH,
        ED_PATH,
        BTN_BROWSE,
        CBX_PREVIEW,
        CBX_NO_WIZARD,
        FL_MEDIUM,
        RB_MEDIUM_PAPER,
        RB_MEDIUM_SCREEN,
        RB_MEDIUM_SLIDE,
        RB_MEDIUM_OVERHEAD,
        RB_MEDIUM_ORIGINAL,
        CBX_SUMMARY,
        BTN_BACK,
        BTN_NEXT,
        BTN_CREATE,
        BTN_CANCEL,
        WIN_PREVIEW,
        FL_EFFECT,
        LB_EFFECT
    };
    static constexpr int PAGE_COUNT = 2;
    /** The start kinds the module reads (QdPresentationWizard::GetStartType). */
    static constexpr sal_Int32 START_EMPTY = 0;
    static constexpr sal_Int32 START_TEMPLATE = 1;
    static constexpr sal_Int32 START_OPEN = 2;

    /** bAutoPilot: the wizard was asked for by name, so it does not offer to be left out of
        NewPresentation. */
    QdPresentationWizardDlg(Window* pParent, bool bAutoPilot, QdWizardDocuments& rDocuments);
    ~QdPresentationWizardDlg() override;

    sal_Int32 GetStartType() const;
    /** The template or the document to open; empty for an empty presentation. */
    rtl::OUString GetDocPath() const;
    /** The output medium's number (0 to 4) for the module's page formats. */
    sal_Int32 GetOutputMedium() const;
    bool IsSummary() const;
    bool IsShowAgain() const;
    /** The presentation made when the user chose Create; null before and for one to open. */
    std::unique_ptr<QfxObjectShell> TakeDocument() { return std::move(mpCreated); }
    int GetCurrentPage() const { return maPages.GetCurrentPage(); }

private:
    DECL_LINK(ChoiceHdl, void*);
    DECL_LINK(PageHdl, Button*);
    DECL_LINK(BrowseHdl, void*);
    DECL_LINK(CreateHdl, void*);
    void PlaceMediumPage();
    void UpdateControls();
    void UpdatePreview();

    QdWizardDocuments& mrDocuments;
    std::vector<QdWizardDocuments::Template> maTemplates;
    Assistent maPages;
    Control* mpPreview = nullptr;
    ListBox* mpEffects = nullptr;
    // What the preview shows, and the path it was made from.
    std::unique_ptr<QfxObjectShell> mpPreviewDoc;
    rtl::OUString maPreviewPath;
    bool mbPreviewMade = false;
    std::unique_ptr<QfxObjectShell> mpCreated;
};
} // namespace qd
