// What the module asks of its outside dialog library's factory (LoadDialogFactory): the
// operations the library's dialogs offer the module, in the factory's order.
#pragma once

#include <sal/types.h>
#include <rtl/ustring.hxx>
#include <shapekit/xtable.hxx>

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <orv/Sequence.hxx>

#include <memory>
#include <string>
#include <vector>

class Bitmap;
class Control;
class GDIMetaFile;
class ListBox;
class QdCustomShowList;
class QdDrawDocument;
class QdPage;
class QdrView;
class QdrObject;
class QfxItemSet;
class QfxObjectShell;
class QfxStyleSheetBase;
class QfxStyleSheetPool;
class Window;
enum DocumentType : sal_Int32;
namespace qd
{
class ViewShell;
struct HeaderFooterSettings;
} // namespace qd

/** The slide show settings in the settings dialog's item set: one id a setting. */
enum QdPresentationAttr : sal_uInt16
{
    ATTR_PRESENT_SHOW_ALL = 28251,        // bool: every slide
    ATTR_PRESENT_CUSTOM_SHOW = 28252,     // bool: the current custom show
    ATTR_PRESENT_FIRST_PAGE = 28253,      // string: the first slide's name
    ATTR_PRESENT_ENDLESS = 28254,         // bool
    ATTR_PRESENT_AUTOMATIC = 28255,       // bool: the show advances by itself
    ATTR_PRESENT_MOUSE_VISIBLE = 28256,   // bool: the pointer is visible
    ATTR_PRESENT_USE_PEN = 28257,         // bool
    ATTR_PRESENT_NAVIGATOR = 28258,       // bool: starts with the navigator
    ATTR_PRESENT_CHANGE_ON_CLICK = 28259, // bool: a click changes the slide
    ATTR_PRESENT_ALWAYS_ON_TOP = 28260,   // bool
    ATTR_PRESENT_FULL_SCREEN = 28261,     // bool
    ATTR_PRESENT_START_CURRENT = 28262,   // bool: from the current slide (read only)
    ATTR_PRESENT_ANIMATIONS_OFF = 28263,  // bool: the slides' animations are not played
    ATTR_PRESENT_PAUSE = 28264,           // uint32: seconds of the pause screen
    ATTR_PRESENT_SHOW_LOGO = 28265,       // bool
    ATTR_PRESENT_DISPLAY = 28266,         // int32: the display the show goes to
    ATTR_PRESENT_LAST_PAGE = 28267,       // string: the last slide's name
    ATTR_PRESENT_LOOP = 28268,            // bool
    ATTR_PRESENT_PEN_COLOR = 28269        // uint32: RGB
};
inline constexpr sal_uInt16 ATTR_PRESENT_START = ATTR_PRESENT_SHOW_ALL;
inline constexpr sal_uInt16 ATTR_PRESENT_END = ATTR_PRESENT_PEN_COLOR;

/** The new-presentation wizard: run modally, then asked for what the user chose. */
/** What the wizard asks of the module: the presentations it makes or looks at, the templates it
    offers and the module's slide preview. */
class QdWizardDocuments
{
public:
    struct Template
    {
        rtl::OUString maTitle;
        rtl::OUString maUrl;
    };
    virtual ~QdWizardDocuments() = default;
    /** The presentation templates of the office's template folders, in their folders' order. */
    virtual std::vector<Template> GetTemplates() = 0;
    /** A new presentation: empty for an empty URL, else an untitled copy of that template or
        document; null when it does not load. */
    virtual std::unique_ptr<QfxObjectShell> CreateDocument(const rtl::OUString& rUrl) = 0;
    /** The control that shows a document's first slide, a child of the parent that owns it. A
        click on it plays that slide's transition. */
    virtual Control* CreatePreview(Window* pParent) = 0;
    /** Shows the document's first slide in a control CreatePreview made; nothing for null. */
    virtual void SetPreviewDocument(Control& rPreview, QfxObjectShell* pDocShell) = 0;
    /** The list of slide transitions, a child of the parent that owns it: a first entry for no
        effect, then every named transition preset; the first selected. */
    virtual ListBox* CreateTransitionList(Window* pParent) = 0;
    /** The transition chosen in a list CreateTransitionList made onto every slide of the
        document; nothing when no entry is chosen. */
    virtual void ApplyTransition(const ListBox& rList, QfxObjectShell& rDocShell) = 0;
};

class QdPresentationWizard
{
public:
    virtual ~QdPresentationWizard() = default;
    /** 1 when the user finished the wizard. */
    virtual sal_uInt16 Execute() = 0;
    /** The document the wizard created, handed over; null when it made none. */
    virtual std::unique_ptr<QfxObjectShell> TakeDocument() = 0;
    /** 0 screen, 1 paper, 2 overhead, 3 paper 28 x 21 cm, 4 keep the page sizes. */
    virtual sal_Int32 GetOutputMedium() const = 0;
    virtual bool IsSummary() const = 0;
    /** 2: open the document of GetDocPath; anything else: take the created document. */
    virtual sal_Int32 GetStartType() const = 0;
    /** The document to open, or the template the created document came from. */
    virtual rtl::OUString GetDocPath() const = 0;
    /** False when the user asked not to be shown the wizard again. */
    virtual bool IsShowAgain() const = 0;
    virtual bool IsCreatedDocumentEmpty() const = 0;
    virtual rtl::OUString GetPassword() const = 0;
};

/** The slide show settings: the dialog shows the settings of its item set. */
class QdStartPresentationDialog
{
public:
    virtual ~QdStartPresentationDialog() = default;
    /** 1 when the user confirmed. */
    virtual short Execute() = 0;
    /** Writes the dialog's values into the set (over the same ids). */
    virtual void GetAttr(QfxItemSet& rOutAttrs) = 0;
};

/** What the custom show dialog answers when the user starts the chosen show. */
inline constexpr short RET_START_SHOW = 2;

/** The document's custom shows as the custom show dialog edits them: the module's side, so
    that the library reaches the document through calls it can make. Slides are 0-based
    indices among the standard pages. */
class QdCustomShowEditing
{
public:
    virtual ~QdCustomShowEditing() = default;
    /** The slides' names in slide order (a slide without a name gets a numbered one). */
    virtual std::vector<rtl::OUString> GetSlideNames() const = 0;
    virtual sal_uInt32 GetShowCount() const = 0;
    virtual rtl::OUString GetShowName(sal_uInt32 nShow) const = 0;
    virtual std::vector<sal_uInt16> GetShowSlides(sal_uInt32 nShow) const = 0;
    /** Gives the show its name and slides; nShow == GetShowCount() appends a new one. */
    virtual void SetShow(sal_uInt32 nShow, const rtl::OUString& rName,
                         const std::vector<sal_uInt16>& rSlides) = 0;
    virtual void RemoveShow(sal_uInt32 nShow) = 0;
    /** The show the presentation plays when it plays a custom show; count for none. */
    virtual sal_uInt32 GetCurrentShow() const = 0;
    virtual void SetCurrentShow(sal_uInt32 nShow) = 0;
    /** Whether the presentation plays the current custom show (not every slide). */
    virtual bool IsCustomShow() const = 0;
};

/** The document's custom shows, edited in the dialog. */
class QdCustomShowDialog
{
public:
    virtual ~QdCustomShowDialog() = default;
    /** RET_OK, RET_CANCEL or RET_START_SHOW. */
    virtual short Execute() = 0;
    /** Whether the custom show list or the choice changed. */
    virtual bool IsModified() const = 0;
    /** Whether the show presents the chosen custom show. */
    virtual bool IsCustomShow() const = 0;
};

/** A dialog over an item set: run modally (1 when the user confirmed), then asked for the values
    it shows. */
class QdAbstractItemDialog
{
public:
    virtual ~QdAbstractItemDialog() = default;
    virtual short Execute() = 0;
    /** The values shown, put into the set (whose range holds the input set's). */
    virtual void GetAttr(QfxItemSet& rOutAttrs) const = 0;
    virtual void SetHelpId(const std::string& rHelpId) = 0;
};

/** The insert-pages-and-objects dialog: what of a document goes into the presentation. */
/** A file's slides and their named shapes as a dialog's list to choose from: the navigator's
    tree (its file variant), made by the module for the dialog library. */
class QdFileContentsList
{
public:
    virtual ~QdFileContentsList() = default;
    /** The list's window, a child of the dialog that made it (which owns it). */
    virtual Window& GetListWindow() = 0;
    /** Lists the file as one entry, open: its slides below it, each slide's named shapes
        below the slide. */
    virtual void ListFile(const rtl::OUString& rFileURL, const rtl::OUString& rName) = 0;
    /** The texts of the selected entries at the depth: 1 the slides, 2 the shapes. */
    virtual std::vector<rtl::OUString> GetSelectEntryList(sal_uInt16 nDepth) const = 0;
};
/** Makes the list as a child of the window; the window owns it. */
using QdFileContentsListMaker = QdFileContentsList* (*)(Window* pParent);
/** The module's maker of file contents lists (the navigator registers it), or null. */
void SetFileContentsListMaker(QdFileContentsListMaker pMaker);
QdFileContentsListMaker GetFileContentsListMaker();

class QdAbstractInsertPagesObjsDlg : public QdAbstractItemDialog
{
public:
    enum ListKind : sal_uInt16
    {
        LIST_PAGES = 1,
        LIST_OBJECTS = 2
    };
    /** The names chosen in the list; empty when none was chosen (all slides go then, unless
        objects were chosen). */
    virtual std::vector<rtl::OUString> GetList(ListKind eKind) const = 0;
    /** Whether the slides link to the file instead of being copies. */
    virtual bool IsLink() const = 0;
    /** Whether master pages no slide uses go afterwards. */
    virtual bool IsRemoveUnnessesaryMasterPages() const = 0;
};

/** The snap line dialog: the kind of a new snap line or point and its page position. Execute
    answers RET_SNAP_DELETE for the delete button. */
class QdAbstractSnapLineDialog : public QdAbstractItemDialog
{
public:
    static constexpr short RET_SNAP_DELETE = 111;
    /** The kind is fixed (an existing line is edited). */
    virtual void HideRadioGroup() = 0;
    /** Nothing to delete (a new line is made). */
    virtual void HideDeleteBtn() = 0;
    /** Which coordinates can be edited. */
    virtual void SetInputFields(bool bEnableX, bool bEnableY) = 0;
    virtual void SetText(const rtl::OUString& rTitle) = 0;
};

/** The HTML publishing dialog: run modally (non-zero when the user chose to publish), then
    asked for the export's options. */
class QdAbstractPublishingDialog
{
public:
    virtual ~QdAbstractPublishingDialog() = default;
    virtual short Execute() = 0;
    /** The options as the HTML export's filter data. */
    virtual com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>
    GetFeatureSequence() const = 0;
};

/** The cross-fading dialog: how many steps lie between the two objects, and whether their
    attributes fade and their orientation is kept. */
class QdAbstractMorphDialog
{
public:
    virtual ~QdAbstractMorphDialog() = default;
    virtual short Execute() = 0;
    /** Keeps the values shown for the next dialog. */
    virtual void SaveSettings() const = 0;
    virtual sal_uInt16 GetFadeSteps() const = 0;
    virtual bool IsAttributeFade() const = 0;
    virtual bool IsOrientationFade() const = 0;
};

/** The vectorize dialog: a bitmap turned into a metafile of filled polygons. */
class QdAbstractVectorizeDialog
{
public:
    virtual ~QdAbstractVectorizeDialog() = default;
    virtual short Execute() = 0;
    /** The bitmap as polygons, as the values confirmed say; empty before. */
    virtual const GDIMetaFile& GetGDIMetaFile() const = 0;
};

/** The header and footer dialog: shows the slides' and the notes and handouts' settings, and
    answers which the user applied, and how. */
class QdAbstractHeaderFooterDialog
{
public:
    static constexpr short RET_APPLY = 1;
    static constexpr short RET_APPLY_ALL = 2;
    virtual ~QdAbstractHeaderFooterDialog() = default;
    virtual void SetSettings(const qd::HeaderFooterSettings& rSlides,
                             const qd::HeaderFooterSettings& rNotes) = 0;
    /** RET_APPLY, RET_APPLY_ALL, or RET_CANCEL. */
    virtual short Execute() = 0;
    virtual qd::HeaderFooterSettings GetSettings(bool bNotes) const = 0;
    /** Whether the notes and handouts' settings were shown when the user applied. */
    virtual bool IsNotesShown() const = 0;
    /** Whether the first slide is to be left bare when applied to all. */
    virtual bool IsNotOnTitle() const = 0;
};

/** The master layout dialog: which header and footer placeholders the master page is to have
    (14 header, 15 footer, 16 date and time, 17 page number: the presentation object kinds). */
class QdAbstractMasterLayoutDialog
{
public:
    virtual ~QdAbstractMasterLayoutDialog() = default;
    /** bHeader: the page can have a header (a slide master has none). */
    virtual void SetPlaceholders(bool bHeader, bool bDateTime, bool bFooter, bool bPageNumber,
                                 bool bHeaderOffered) = 0;
    /** 1 when the user confirmed. */
    virtual short Execute() = 0;
    virtual bool IsHeader() const = 0;
    virtual bool IsDateTime() const = 0;
    virtual bool IsFooter() const = 0;
    virtual bool IsPageNumber() const = 0;
};

/** The print options query: asked when the page is larger than the printer's paper. */
class QdAbstractPrintOptionsQueryDialog
{
public:
    static constexpr sal_uInt16 CHOICE_FIT = 1;    // fit the page to the paper
    static constexpr sal_uInt16 CHOICE_SPREAD = 2; // spread it over several sheets
    static constexpr sal_uInt16 CHOICE_CUT = 3;    // cut what lies outside the paper
    virtual ~QdAbstractPrintOptionsQueryDialog() = default;
    /** 1 when the user confirmed, 0 when cancelled. */
    virtual short Execute() = 0;
    /** The choice shown, also without Execute. */
    virtual sal_uInt16 GetChoice() const = 0;
};

/** The dialog library's factory. The library owns it. An operation the library does not offer
    answers null, which the callers take as a cancelled dialog. */
class QdDialogFactory
{
public:
    /** The wizard, owned by the caller; bAutoPilot for the AutoPilotPresentations command. It
        uses rDocuments while it lives. */
    virtual std::unique_ptr<QdPresentationWizard>
    CreatePresentationWizard(Window* pParent, bool bAutoPilot, QdWizardDocuments& rDocuments) = 0;
    /** The settings dialog over the set, offering the page names and the custom shows (null
        without any); null when the library has none. */
    virtual std::unique_ptr<QdStartPresentationDialog>
    CreateStartPresentationDialog(Window* /*pParent*/, const QfxItemSet& /*rInAttrs*/,
                                  const std::vector<rtl::OUString>& /*rPageNames*/,
                                  QdCustomShowList* /*pCustomShows*/)
    {
        return nullptr;
    }
    /** The custom show dialog of the document, which edits its shows through rShows; null
        when the library has none. */
    virtual std::unique_ptr<QdCustomShowDialog>
    CreateCustomShowDialog(Window* /*pParent*/, QdDrawDocument& /*rDoc*/,
                           QdCustomShowEditing& /*rShows*/)
    {
        return nullptr;
    }
    /** The insert and modify layer dialog over the layer items (qdattr.hxx); the name can be
        changed only when bDeletable. */
    virtual std::unique_ptr<QdAbstractItemDialog>
    CreateQdInsertLayerDlg(Window* /*pParent*/, const QfxItemSet& /*rInAttrs*/, bool /*bDeletable*/,
                           const rtl::OUString& /*rTitle*/)
    {
        return nullptr;
    }
    /** The snap line dialog over the snap line items. */
    virtual std::unique_ptr<QdAbstractSnapLineDialog>
    CreateSnapLineDlg(Window* /*pParent*/, const QfxItemSet& /*rInAttrs*/)
    {
        return nullptr;
    }
    /** The duplicate dialog over the duplicate items; its colours are the table's. */
    virtual std::unique_ptr<QdAbstractItemDialog> CreateCopyDlg(Window* /*pParent*/,
                                                                const QfxItemSet& /*rInAttrs*/,
                                                                const XColorTable* /*pColorTable*/)
    {
        return nullptr;
    }

    /** The HTML publishing dialog for a presentation or a drawing. */
    virtual std::unique_ptr<QdAbstractPublishingDialog>
    CreateQdPublishingDlg(Window* /*pParent*/, DocumentType /*eKind*/)
    {
        return nullptr;
    }

    /** The cross-fading dialog for the two objects. */
    virtual std::unique_ptr<QdAbstractMorphDialog>
    CreateMorphDlg(Window* /*pParent*/, const QdrObject* /*pObj1*/, const QdrObject* /*pObj2*/)
    {
        return nullptr;
    }

    // ---- text attribute dialogs: their GetAttr gives the attributes changed ----------------
    virtual std::unique_ptr<QdAbstractItemDialog>
    CreateCharacterDialog(Window* /*pParent*/, const QfxItemSet& /*rInAttrs*/,
                          QfxObjectShell* /*pDocShell*/)
    {
        return nullptr;
    }
    virtual std::unique_ptr<QdAbstractItemDialog>
    CreateParagraphDialog(Window* /*pParent*/, const QfxItemSet& /*rInAttrs*/)
    {
        return nullptr;
    }
    /** The spacing of lines (bLineSpace) or of paragraphs. */
    virtual std::unique_ptr<QdAbstractItemDialog>
    CreateLineSpacingDialog(Window* /*pParent*/, const QfxItemSet& /*rInAttrs*/,
                            bool /*bLineSpace*/)
    {
        return nullptr;
    }
    /** Bullets and numbering of the paragraphs of the view's selection. */
    virtual std::unique_ptr<QdAbstractItemDialog>
    CreateOutlineBulletDialog(Window* /*pParent*/, const QfxItemSet& /*rInAttrs*/,
                              const QdrView* /*pView*/)
    {
        return nullptr;
    }

    // ---- style and effect dialogs: their GetAttr gives the attributes changed --------------
    /** A graphics style's attributes (line, area, font). */
    virtual std::unique_ptr<QdAbstractItemDialog>
    CreateGraphicStyleDialog(Window* /*pParent*/, QfxObjectShell* /*pDocShell*/,
                             QfxStyleSheetBase& /*rStyle*/, QdDrawDocument* /*pDoc*/,
                             QdrView* /*pView*/)
    {
        return nullptr;
    }
    /** A presentation style's attributes; the dialog resource and the style's kind say which
        pages it shows. */
    virtual std::unique_ptr<QdAbstractItemDialog>
    CreateLayoutStyleDialog(QfxObjectShell* /*pDocShell*/, Window* /*pParent*/,
                            sal_uInt16 /*nResId*/, QfxStyleSheetBase& /*rStyle*/,
                            sal_uInt16 /*nKind*/, QfxStyleSheetPool* /*pPool*/)
    {
        return nullptr;
    }
    /** The marked objects' old-style effect and click action over the effect items. */
    virtual std::unique_ptr<QdAbstractItemDialog>
    CreateObjectAnimationDialog(Window* /*pParent*/, const QfxItemSet& /*rInAttrs*/,
                                const QdrView* /*pView*/)
    {
        return nullptr;
    }

    /** The vectorize dialog for the bitmap. */
    virtual std::unique_ptr<QdAbstractVectorizeDialog>
    CreateVectorizeDlg(Window* /*pParent*/, const Bitmap& /*rBmp*/, QfxObjectShell* /*pDocShell*/)
    {
        return nullptr;
    }

    // ---- page setup and slide design ------------------------------------------------------
    /** The page setup dialog over the page items (size, borders, orientation, scaling, full
        size) and, with bAreaPage, the background's fill; its colours are the table's. Its
        attributes are what the user changed. */
    virtual std::unique_ptr<QdAbstractItemDialog>
    CreatePageSetupDialog(Window* /*pParent*/, const QfxItemSet& /*rInAttrs*/,
                          const XColorTable* /*pColorTable*/, bool /*bAreaPage*/)
    {
        return nullptr;
    }
    /** The page background dialog: the fill page of the page setup dialog alone. */
    virtual std::unique_ptr<QdAbstractItemDialog>
    CreatePageBackgroundDialog(Window* /*pParent*/, const QfxItemSet& /*rInAttrs*/,
                               const XColorTable* /*pColorTable*/, bool /*bAreaPage*/)
    {
        return nullptr;
    }
    /** The slide design dialog over the layout items (qdattr.hxx), offering the document's
        layout names; a drawing's is the page design dialog. */
    virtual std::unique_ptr<QdAbstractItemDialog>
    CreateQdPresLayoutDlg(Window* /*pParent*/, const QfxItemSet& /*rInAttrs*/,
                          const std::vector<rtl::OUString>& /*rLayoutNames*/, bool /*bDrawing*/)
    {
        return nullptr;
    }
    /** The insert-pages-and-objects dialog for a file: run modally (1 when the user
        confirmed). pSlideNames lists the slides of a document to choose from, pObjectNames
        its named objects; both null for a text file. With a list maker a document's file is
        listed by the list it makes (slides and shapes chosen in it) instead. */
    virtual std::unique_ptr<QdAbstractInsertPagesObjsDlg> CreateQdInsertPagesObjsDlg(
        Window* /*pParent*/, const std::vector<rtl::OUString>* /*pSlideNames*/,
        const std::vector<rtl::OUString>* /*pObjectNames*/, const rtl::OUString& /*rFileName*/,
        QdFileContentsListMaker /*pListMaker*/ = nullptr)
    {
        return nullptr;
    }

    /** The header and footer dialog for the page of the view shell. */
    virtual std::unique_ptr<QdAbstractHeaderFooterDialog>
    CreateHeaderFooterDialog(qd::ViewShell* /*pViewShell*/, Window* /*pParent*/,
                             QdDrawDocument* /*pDoc*/, QdPage* /*pCurrentPage*/)
    {
        return nullptr;
    }
    /** The master layout dialog for the master page. */
    virtual std::unique_ptr<QdAbstractMasterLayoutDialog>
    CreateMasterLayoutDialog(Window* /*pParent*/, QdDrawDocument* /*pDoc*/, QdPage* /*pPage*/)
    {
        return nullptr;
    }

    /** The print options query for a page the printer's paper cannot hold. */
    virtual std::unique_ptr<QdAbstractPrintOptionsQueryDialog>
    CreatePrintOptionsQueryDialog(Window* /*pParent*/)
    {
        return nullptr;
    }

protected:
    virtual ~QdDialogFactory() = default;
};
