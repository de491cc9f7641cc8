// The module's dialog library: its factory and the entry the module loads it by.
#include <dialogs/copydlg.hxx>
#include <dialogs/dlsnap.hxx>
#include <dialogs/effectdlg.hxx>
#include <dialogs/layeroptionsdlg.hxx>
#include <dialogs/newpreswizard.hxx>
#include <dialogs/pubdlg.hxx>
#include <docmodel/drawdoc.hxx>
#include <dialogs/styledlgs.hxx>
#include <dialogs/textattrdlg.hxx>
#include <dialogs/morphdlg.hxx>
#include <dialogs/vectdlg.hxx>
#include <dialogs/insertpagesdlg.hxx>
#include <dialogs/pagedlg.hxx>
#include <dialogs/headerfooterdlg.hxx>
#include <dialogs/masterlayoutdlg.hxx>
#include <dialogs/prltempl.hxx>
#include <dialogs/printquerydlg.hxx>
#include <dialogs/present.hxx>
#include <dialogs/custsdlg.hxx>
#include <modulebase/qdabstdlg.hxx>

#include <itemstore/itemset.hxx>

#include <memory>

namespace qd
{
namespace
{
// The abstract dialog of the module over one of the library's dialogs.
template <class Dlg, class Abstract = QdAbstractItemDialog> class ItemDialogHolder : public Abstract
{
public:
    // The pack is passed on without std::forward, so the dialog's constructor receives lvalues:
    // references reach it as references to the caller's objects, and a temporary is copied if the
    // dialog takes it by value, never moved. A move-only argument taken by value would not compile
    // here.
    template <class... Args> explicit ItemDialogHolder(Args&&... aArgs) : maDialog(aArgs...) {}
    short Execute() override { return maDialog.Execute(); }
    // The dialog itself decides which items go into the caller's set. Dialogs that hand back a
    // finished output set instead need FieldDialogHolder.
    void GetAttr(QfxItemSet& rOutAttrs) const override { maDialog.GetAttr(rOutAttrs); }
    void SetHelpId(const std::string& rHelpId) override { maDialog.SetHelpId(rHelpId); }

protected:
    // Held by value, so the dialog is built with the holder and destroyed with it; results can be
    // read after Execute for as long as the caller keeps the holder. Protected, not private,
    // because the derived holders forward their extra methods to it.
    Dlg maDialog;
};

// Takes Execute, GetAttr and SetHelpId from the template and adds the calls special to snap lines.
// The second template argument makes the wider abstract class the base, so the overrides below
// have something to override.
class SnapLineDialogHolder : public ItemDialogHolder<QdSnapLineDlg, QdAbstractSnapLineDialog>
{
public:
    using ItemDialogHolder::ItemDialogHolder;
    // This and the next three methods shape the dialog's controls and title, so they belong before
    // Execute, which does not return until the dialog is closed.
    void HideRadioGroup() override { maDialog.HideRadioGroup(); }
    void HideDeleteBtn() override { maDialog.HideDeleteBtn(); }
    void SetInputFields(bool bEnableX, bool bEnableY) override
    {
        maDialog.SetInputFields(bEnableX, bEnableY);
    }
    void SetText(const rtl::OUString& rTitle) override { maDialog.SetText(rTitle); }
};

// Adds the user's choice of slides and objects to the common item dialog calls; the lists are read
// from the dialog on each request and not stored here.
class InsertPagesObjsDialogHolder
    : public ItemDialogHolder<QdInsertPagesObjsDlg, QdAbstractInsertPagesObjsDlg>
{
public:
    using ItemDialogHolder::ItemDialogHolder;
    std::vector<rtl::OUString> GetList(ListKind eKind) const override
    {
        // One abstract method serves two dialog getters: LIST_PAGES gives the chosen slides,
        // LIST_OBJECTS the chosen objects.
        switch (eKind)
        {
        case LIST_PAGES:
            return maDialog.GetChosenSlides();
        case LIST_OBJECTS:
            return maDialog.GetChosenObjects();
        }
        // Reached only by a kind the switch does not name; the caller then gets an empty list,
        // which looks the same as nothing chosen.
        return {};
    }
    bool IsLink() const override { return maDialog.IsLink(); }
    bool IsRemoveUnnessesaryMasterPages() const override
    {
        return maDialog.IsRemoveUnnessesaryMasterPages();
    }
};

// The HTML publishing dialog as the options service runs it.
class PublishingDialogHolder : public QdAbstractPublishingDialog
{
public:
    // bPresentation is worked out by the factory from the document type; the holder passes it on
    // and does not keep it.
    PublishingDialogHolder(Window* pParent, bool bPresentation) : maDialog(pParent, bPresentation)
    {
    }
    short Execute() override { return maDialog.Execute(); }
    // The choices come back as named property values instead of an item set, which is why this
    // holder does not use the item dialog template.
    com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>
    GetFeatureSequence() const override
    {
        return maDialog.GetFeatureSequence();
    }

private:
    QdPublishingDlg maDialog;
};

// The abstract dialog over one of the dialogs that give back the attributes changed.
template <class Dlg> class FieldDialogHolder : public QdAbstractItemDialog
{
public:
    // Passes lvalues on in the same way as ItemDialogHolder, so one constructor serves dialogs
    // that take an item set, a style sheet or further arguments.
    template <class... Args> explicit FieldDialogHolder(Args&&... aArgs) : maDialog(aArgs...) {}
    short Execute() override { return maDialog.Execute(); }
    void GetAttr(QfxItemSet& rOutAttrs) const override
    {
        // The dialog may have no output set, and then rOutAttrs stays exactly as the caller passed
        // it. Otherwise the items are put into the caller's set on top of what it holds: an item
        // present in both takes the dialog's value, the others remain.
        if (const QfxItemSet* pOut = maDialog.GetOutputItemSet())
            rOutAttrs.Put(*pOut);
    }
    void SetHelpId(const std::string& rHelpId) override { maDialog.SetHelpId(rHelpId); }

private:
    Dlg maDialog;
};

// Gives the caller the settings for a morph between two objects; the holder does no morphing
// itself, it only reports the steps and the two fade switches.
class MorphDialogHolder : public QdAbstractMorphDialog
{
public:
    MorphDialogHolder(Window* pParent, const QdrObject* pObj1, const QdrObject* pObj2)
        : maDialog(pParent, pObj1, pObj2)
    {
    }
    short Execute() override { return maDialog.Execute(); }
    // Separate from Execute, so closing the dialog does not go through this call; the caller
    // decides whether the settings are to be saved.
    void SaveSettings() const override { maDialog.SaveSettings(); }
    sal_uInt16 GetFadeSteps() const override { return maDialog.GetFadeSteps(); }
    bool IsAttributeFade() const override { return maDialog.IsAttributeFade(); }
    bool IsOrientationFade() const override { return maDialog.IsOrientationFade(); }

private:
    MorphDlg maDialog;
};

// Takes a bitmap in and gives a metafile out, with the conversion left to the dialog.
class VectorizeDialogHolder : public QdAbstractVectorizeDialog
{
public:
    VectorizeDialogHolder(Window* pParent, const Bitmap& rBmp) : maDialog(pParent, rBmp) {}
    short Execute() override { return maDialog.Execute(); }
    // Hands on the dialog's reference without a copy. A caller that needs the metafile after the
    // holder is gone has to copy it first.
    const GDIMetaFile& GetGDIMetaFile() const override { return maDialog.GetGDIMetaFile(); }

private:
    VectorizeDlg maDialog;
};

// Works on plain settings values: the caller fills in both groups with SetSettings, runs Execute
// and reads them back with GetSettings. The document is not touched from here.
class HeaderFooterDialogHolder : public QdAbstractHeaderFooterDialog
{
public:
    explicit HeaderFooterDialogHolder(Window* pParent) : maDialog(pParent) {}
    // Slides and notes are set together in one call but read back one at a time, so keep the order
    // of the two arguments: slides first, notes second.
    void SetSettings(const HeaderFooterSettings& rSlides,
                     const HeaderFooterSettings& rNotes) override
    {
        maDialog.SetSettings(rSlides, rNotes);
    }
    short Execute() override { return maDialog.Execute(); }
    // Returns a copy by value: true asks for the notes settings, false for those of the slides.
    HeaderFooterSettings GetSettings(bool bNotes) const override
    {
        return maDialog.GetSettings(bNotes);
    }
    bool IsNotesShown() const override { return maDialog.IsNotesShown(); }
    bool IsNotOnTitle() const override { return maDialog.IsNotOnTitle(); }

private:
    HeaderFooterDialog maDialog;
};

// Reports which placeholders are ticked; applying them to a master page is left to the caller.
class MasterLayoutDialogHolder : public QdAbstractMasterLayoutDialog
{
public:
    explicit MasterLayoutDialogHolder(Window* pParent) : maDialog(pParent) {}
    // Five bools in a row are easy to swap without the compiler noticing. The first four are the
    // states of the boxes read back below; bHeaderOffered is about the header box itself and has
    // no getter.
    void SetPlaceholders(bool bHeader, bool bDateTime, bool bFooter, bool bPageNumber,
                         bool bHeaderOffered) override
    {
        maDialog.SetPlaceholders(bHeader, bDateTime, bFooter, bPageNumber, bHeaderOffered);
    }
    short Execute() override { return maDialog.Execute(); }
    // The four getters differ only in the box they ask for, so a new placeholder needs its own CBX
    // value, a getter here and a parameter in SetPlaceholders.
    bool IsHeader() const override { return maDialog.IsChecked(MasterLayoutDialog::CBX_HEADER); }
    bool IsDateTime() const override
    {
        return maDialog.IsChecked(MasterLayoutDialog::CBX_DATETIME);
    }
    bool IsFooter() const override { return maDialog.IsChecked(MasterLayoutDialog::CBX_FOOTER); }
    bool IsPageNumber() const override
    {
        return maDialog.IsChecked(MasterLayoutDialog::CBX_PAGENUMBER);
    }

private:
    MasterLayoutDialog maDialog;
};

// The answer has two parts: Execute tells how the dialog was closed, GetChoice which option was
// picked.
class PrintOptionsQueryDialogHolder : public QdAbstractPrintOptionsQueryDialog
{
public:
    explicit PrintOptionsQueryDialogHolder(Window* pParent) : maDialog(pParent) {}
    short Execute() override { return maDialog.Execute(); }
    sal_uInt16 GetChoice() const override { return maDialog.GetChoice(); }

private:
    PrintOptionsQueryDialog maDialog;
};

// Derives from its own abstract class and not from QdAbstractItemDialog, so it offers no
// SetHelpId, and its GetAttr is not const.
class StartPresentationDialogHolder : public QdStartPresentationDialog
{
public:
    // The factory receives a non-const show list, but it becomes a pointer to const here, so the
    // dialog can read the custom shows and not change them through it.
    StartPresentationDialogHolder(Window* pParent, const QfxItemSet& rSet,
                                  const std::vector<rtl::OUString>& rPageNames,
                                  const QdCustomShowList* pCustomShows)
        : maDialog(pParent, rSet, rPageNames, pCustomShows)
    {
    }
    short Execute() override { return maDialog.Execute(); }
    void GetAttr(QfxItemSet& rOutAttrs) override { maDialog.GetAttr(rOutAttrs); }

private:
    StartPresentationDialog maDialog;
};

// Edits custom shows through the caller's QdCustomShowEditing; the two getters tell the caller
// what follows from the edit.
class CustomShowDialogHolder : public QdCustomShowDialog
{
public:
    // rShows is a non-const reference to the caller's object, not a copy, so keep that object
    // alive for as long as the holder.
    CustomShowDialogHolder(Window* pParent, QdCustomShowEditing& rShows) : maDialog(pParent, rShows)
    {
    }
    short Execute() override { return maDialog.Execute(); }
    bool IsModified() const override { return maDialog.IsModified(); }
    bool IsCustomShow() const override { return maDialog.IsCustomShow(); }

private:
    CustomShowDialog maDialog;
};

// Runs the wizard and then answers questions about the outcome. The document is the one result
// that changes owner; the rest are plain values read from the dialog.
class PresentationWizardHolder : public QdPresentationWizard
{
public:
    PresentationWizardHolder(Window* pParent, bool bAutoPilot, QdWizardDocuments& rDocuments)
        : maDialog(pParent, bAutoPilot, rDocuments)
    {
    }
    // Reduces the dialog's result to a yes or no: RET_OK gives 1 and every other result gives 0.
    // Callers test for 1 and must not compare with the RET values, unlike with the other holders,
    // which return the dialog's result as it is.
    sal_uInt16 Execute() override { return maDialog.Execute() == RET_OK ? 1 : 0; }
    // Ownership passes to the caller with the unique_ptr; if the caller drops it, the document is
    // destroyed.
    std::unique_ptr<QfxObjectShell> TakeDocument() override { return maDialog.TakeDocument(); }
    sal_Int32 GetOutputMedium() const override { return maDialog.GetOutputMedium(); }
    bool IsSummary() const override { return maDialog.IsSummary(); }
    sal_Int32 GetStartType() const override { return maDialog.GetStartType(); }
    rtl::OUString GetDocPath() const override { return maDialog.GetDocPath(); }
    bool IsShowAgain() const override { return maDialog.IsShowAgain(); }
    // Judged by the start type chosen and not by looking into the document, so the answer does not
    // depend on whether TakeDocument was called before.
    bool IsCreatedDocumentEmpty() const override
    {
        return maDialog.GetStartType() == QdPresentationWizardDlg::START_EMPTY;
    }
    // Documents are opened as they are saved: the wizard asks no password.
    rtl::OUString GetPassword() const override { return rtl::OUString(); }

private:
    QdPresentationWizardDlg maDialog;
};

// Each method builds one holder on the heap and returns it as its abstract type, so callers never
// need the dialog classes themselves. The factory has no data members and keeps no track of what
// it made: the caller owns the dialog and ends it by dropping the pointer.
class DialogFactory : public QdDialogFactory
{
public:
    std::unique_ptr<QdPresentationWizard>
    CreatePresentationWizard(Window* pParent, bool bAutoPilot,
                             QdWizardDocuments& rDocuments) override
    {
        return std::make_unique<PresentationWizardHolder>(pParent, bAutoPilot, rDocuments);
    }
    std::unique_ptr<QdStartPresentationDialog>
    CreateStartPresentationDialog(Window* pParent, const QfxItemSet& rInAttrs,
                                  const std::vector<rtl::OUString>& rPageNames,
                                  QdCustomShowList* pCustomShows) override
    {
        return std::make_unique<StartPresentationDialogHolder>(pParent, rInAttrs, rPageNames,
                                                               pCustomShows);
    }
    // The document parameter is unnamed because only rShows is used: all editing goes through that
    // interface.
    std::unique_ptr<QdCustomShowDialog> CreateCustomShowDialog(Window* pParent, QdDrawDocument&,
                                                               QdCustomShowEditing& rShows) override
    {
        return std::make_unique<CustomShowDialogHolder>(pParent, rShows);
    }
    // Needs nothing beyond the common item dialog calls, so the template is used directly without
    // a derived holder.
    std::unique_ptr<QdAbstractItemDialog>
    CreateQdInsertLayerDlg(Window* pParent, const QfxItemSet& rInAttrs, bool bDeletable,
                           const rtl::OUString& rTitle) override
    {
        return std::make_unique<ItemDialogHolder<QdInsertLayerDlg>>(pParent, rInAttrs, bDeletable,
                                                                    rTitle);
    }
    std::unique_ptr<QdAbstractSnapLineDialog> CreateSnapLineDlg(Window* pParent,
                                                                const QfxItemSet& rInAttrs) override
    {
        // SnapLineDialogHolder returns the dialog's Execute result untranslated, while callers
        // compare it with RET_SNAP_DELETE from the abstract class. If the two constants ever drift
        // apart, the build stops here instead of a delete being taken for another result.
        static_assert(QdSnapLineDlg::RET_DELETE == QdAbstractSnapLineDialog::RET_SNAP_DELETE);
        return std::make_unique<SnapLineDialogHolder>(pParent, rInAttrs);
    }
    std::unique_ptr<QdAbstractItemDialog> CreateCopyDlg(Window* pParent, const QfxItemSet& rInAttrs,
                                                        const XColorTable* pColorTable) override
    {
        return std::make_unique<ItemDialogHolder<CopyDlg>>(pParent, rInAttrs, pColorTable);
    }
    std::unique_ptr<QdAbstractPublishingDialog> CreateQdPublishingDlg(Window* pParent,
                                                                      DocumentType eKind) override
    {
        // The dialog only wants to know whether it publishes a presentation: DOCUMENT_TYPE_IMPRESS
        // gives true, any other document type false.
        return std::make_unique<PublishingDialogHolder>(pParent, eKind == DOCUMENT_TYPE_IMPRESS);
    }

    // ---- text attribute dialogs
    std::unique_ptr<QdAbstractItemDialog>
    CreateCharacterDialog(Window* pParent, const QfxItemSet& rInAttrs, QfxObjectShell*) override
    {
        // The object shell is not passed on, so its value has no effect. FieldDialogHolder is the
        // right holder for this dialog and those after it up to the animation dialog, since their
        // changes are fetched with GetOutputItemSet.
        return std::make_unique<FieldDialogHolder<QdCharDlg>>(pParent, rInAttrs);
    }
    std::unique_ptr<QdAbstractItemDialog> CreateParagraphDialog(Window* pParent,
                                                                const QfxItemSet& rInAttrs) override
    {
        return std::make_unique<FieldDialogHolder<QdParagraphDlg>>(pParent, rInAttrs);
    }
    std::unique_ptr<QdAbstractItemDialog>
    CreateLineSpacingDialog(Window* pParent, const QfxItemSet& rInAttrs, bool bLineSpace) override
    {
        return std::make_unique<FieldDialogHolder<QdLineSpacingDlg>>(pParent, rInAttrs, bLineSpace);
    }
    std::unique_ptr<QdAbstractItemDialog> CreateOutlineBulletDialog(Window* pParent,
                                                                    const QfxItemSet& rInAttrs,
                                                                    const QdrView* pView) override
    {
        return std::make_unique<FieldDialogHolder<QdOutlineBulletDlg>>(pParent, rInAttrs, pView);
    }

    // ---- style dialogs
    std::unique_ptr<QdAbstractItemDialog> CreateGraphicStyleDialog(Window* pParent, QfxObjectShell*,
                                                                   QfxStyleSheetBase& rStyle,
                                                                   QdDrawDocument*,
                                                                   QdrView*) override
    {
        // The dialog starts from the style sheet and not from an item set. The shell, document and
        // view parameters are there for the interface only and may be null.
        return std::make_unique<FieldDialogHolder<QdTabTemplateDlg>>(pParent, rStyle);
    }
    // The interface puts the shell before the parent window, the reverse of
    // CreateGraphicStyleDialog, while the dialog's constructor takes the window first.
    std::unique_ptr<QdAbstractItemDialog> CreateLayoutStyleDialog(QfxObjectShell*, Window* pParent,
                                                                  sal_uInt16 nResId,
                                                                  QfxStyleSheetBase& rStyle,
                                                                  sal_uInt16 nKind,
                                                                  QfxStyleSheetPool*) override
    {
        return std::make_unique<FieldDialogHolder<QdPresLayoutTemplateDlg>>(pParent, nResId, rStyle,
                                                                            nKind);
    }
    std::unique_ptr<QdAbstractItemDialog> CreateObjectAnimationDialog(Window* pParent,
                                                                      const QfxItemSet& rInAttrs,
                                                                      const QdrView*) override
    {
        return std::make_unique<FieldDialogHolder<QdObjectAnimationDlg>>(pParent, rInAttrs);
    }

    std::unique_ptr<QdAbstractMorphDialog> CreateMorphDlg(Window* pParent, const QdrObject* pObj1,
                                                          const QdrObject* pObj2) override
    {
        return std::make_unique<MorphDialogHolder>(pParent, pObj1, pObj2);
    }
    std::unique_ptr<QdAbstractVectorizeDialog>
    CreateVectorizeDlg(Window* pParent, const Bitmap& rBmp, QfxObjectShell*) override
    {
        return std::make_unique<VectorizeDialogHolder>(pParent, rBmp);
    }

    // ---- page setup and slide design ----
    std::unique_ptr<QdAbstractItemDialog> CreatePageSetupDialog(Window* pParent,
                                                                const QfxItemSet& rInAttrs,
                                                                const XColorTable* pColorTable,
                                                                bool bAreaPage) override
    {
        // Page setup and page background share one dialog class. The fourth argument tells them
        // apart, true here and false in CreatePageBackgroundDialog, so a change to QdPageDlg
        // affects both.
        return std::make_unique<ItemDialogHolder<QdPageDlg>>(pParent, rInAttrs, pColorTable, true,
                                                             bAreaPage);
    }
    std::unique_ptr<QdAbstractItemDialog> CreatePageBackgroundDialog(Window* pParent,
                                                                     const QfxItemSet& rInAttrs,
                                                                     const XColorTable* pColorTable,
                                                                     bool bAreaPage) override
    {
        return std::make_unique<ItemDialogHolder<QdPageDlg>>(pParent, rInAttrs, pColorTable, false,
                                                             bAreaPage);
    }
    std::unique_ptr<QdAbstractItemDialog>
    CreateQdPresLayoutDlg(Window* pParent, const QfxItemSet& rInAttrs,
                          const std::vector<rtl::OUString>& rLayoutNames, bool bDrawing) override
    {
        return std::make_unique<ItemDialogHolder<QdPresLayoutDlg>>(pParent, rInAttrs, rLayoutNames,
                                                                   bDrawing);
    }
    // Both name lists come as pointers and go to the dialog unchecked, as does the list maker;
    // nothing is copied at this level.
    std::unique_ptr<QdAbstractInsertPagesObjsDlg>
    CreateQdInsertPagesObjsDlg(Window* pParent, const std::vector<rtl::OUString>* pSlideNames,
                               const std::vector<rtl::OUString>* pObjectNames,
                               const rtl::OUString& rFileName,
                               QdFileContentsListMaker pListMaker) override
    {
        return std::make_unique<InsertPagesObjsDialogHolder>(pParent, pSlideNames, pObjectNames,
                                                             rFileName, pListMaker);
    }
    std::unique_ptr<QdAbstractHeaderFooterDialog>
    CreateHeaderFooterDialog(ViewShell*, Window* pParent, QdDrawDocument*, QdPage*) override
    {
        // View, document and page are not used. The dialog starts without settings from here, so
        // the caller has to call SetSettings before Execute.
        return std::make_unique<HeaderFooterDialogHolder>(pParent);
    }
    std::unique_ptr<QdAbstractMasterLayoutDialog>
    CreateMasterLayoutDialog(Window* pParent, QdDrawDocument*, QdPage*) override
    {
        // As with the header and footer dialog, the state comes later: call SetPlaceholders before
        // Execute.
        return std::make_unique<MasterLayoutDialogHolder>(pParent);
    }
    std::unique_ptr<QdAbstractPrintOptionsQueryDialog>
    CreatePrintOptionsQueryDialog(Window* pParent) override
    {
        return std::make_unique<PrintOptionsQueryDialogHolder>(pParent);
    }
};
} // namespace
} // namespace qd

// C linkage keeps the symbol name unmangled, so the library can be searched for it by name, and
// the visibility attribute exports it even when the build hides symbols by default. Renaming it
// breaks the lookup without any compile error.
extern "C" __attribute__((visibility("default"))) void* CreateDialogFactory()
{
    // Built on the first call and shared by all later ones; the library owns it, so callers must
    // not delete it.
    static qd::DialogFactory aFactory;
    // A void pointer carries no type, so the cast to the base comes first: the caller casts back
    // to QdDialogFactory and must get exactly that address.
    return static_cast<QdDialogFactory*>(&aFactory);
}
