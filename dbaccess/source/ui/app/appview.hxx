// The application window's view: the category chooser on the left (tables, queries, forms,
// reports), and beside it the tasks of the chosen category above its object list, with an
// optional preview of the selected object.
#pragma once

#include <app/appelementtype.hxx>
#include <app/previewframe.hxx>
#include <control/dbtreelistbox.hxx>
#include <control/splitterview.hxx>
#include <controller/clipboardtest.hxx>
#include <controller/dataview.hxx>

#include <basetools/link.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/qdbc/XConnection.hxx>
#include <guikit/bitmap.hxx>
#include <guikit/ctrl.hxx>
#include <guikit/image.hxx>
#include <guikit/menu.hxx>
#include <guikit/mnemonic.hxx>
#include <guikit/toolbox.hxx>
#include <guikit/treelist.hxx>
#include <rtl/ref.hxx>

#include <array>
#include <memory>
#include <vector>

class Splitter;

namespace dared
{

/** The controller's features of the three preview modes. */
enum PreviewFeature : sal_uInt16
{
    FEATURE_NO_PREVIEW = 12254,
    FEATURE_DOC_INFO_PREVIEW = 12258,
    FEATURE_DOC_PREVIEW = 12259,
};

/** What the view asks of the controller; it builds the object lists' context menus too. */
class IApplicationController : public IController,
                               public IContextMenuProvider,
                               public IControlActionListener
{
public:
    /** The running drag was let go over the category's icon; the action taken. */
    virtual sal_Int8 dropOnCategory(ElementCategory eCategory) = 0;
    /** False refuses the switch: the chooser goes back. */
    virtual bool onCategoryChosen(ElementCategory eCategory) = 0;
    virtual void onSelectionChanged() = 0;
    /** An entry was double-clicked or Enter pressed on it; true when it was handled. */
    virtual bool onEntryActivated() = 0;
    virtual bool isDocumentReadOnly() const = 0;
    /** The preview switched to another mode. */
    virtual void onPreviewModeChanged(PreviewKind eMode) = 0;

protected:
    ~IApplicationController() = default;
};

/** A pane with a bold title bar above its one content window; the content, indented or not,
    is laid out below the bar in dialog units of the application font. */
class OTitleWindow : public Window
{
public:
    OTitleWindow(Window* pParent, const rtl::OUString& rTitle, bool bIndentContent);
    ~OTitleWindow() override;
    /** The window takes the content; it is deleted with the title window. */
    void setChildWindow(Window* pChild);
    Window* getChildWindow() const { return m_pChild; }
    void setTitle(const rtl::OUString& rTitle);
    const rtl::OUString& getTitle() const { return m_sTitle; }
    /** The width the title needs: its text and 12 dialog units on either side. */
    long getRequiredWidth() const;

    /** Where the bar's two spacers, the title and the content go in the window's size. */
    struct Layout
    {
        Rectangle aSpacer;
        Rectangle aTopSpacer;
        Rectangle aTitle;
        Rectangle aContent;
    };
    Layout computeLayout() const;

    void Paint(const Rectangle& rRect) override;
    void Resize() override;
    void GetFocus() override;

private:
    rtl::OUString m_sTitle;
    Window* m_pChild = nullptr;
    bool m_bIndent;
};

/** The four category icons, one below the other; a click, Up/Down or Alt and the mnemonic of
    an icon's label chooses. */
class OApplicationIconControl : public Control
{
public:
    explicit OApplicationIconControl(Window* pParent);

    static constexpr long ENTRY_HEIGHT = 64;
    /** Told when the chosen entry changed by the user or by setChosen. */
    void SetClickHdl(const Link& rLink) { m_aClickHdl = rLink; }
    /** -1 for none. */
    void setChosen(int nEntry);
    int getChosen() const { return m_nChosen; }
    /** The entry at the pixel position, -1 for none. */
    int entryAt(const Point& rPos) const;
    /** The width an entry's icon and label take (all entries the widest label's). */
    long entryBoxWidth() const;
    static ElementCategory categoryOf(int nEntry);
    static rtl::OUString labelOf(ElementCategory eCategory);
    /** The label shown for the entry, with its mnemonic once it has one. */
    const rtl::OUString& label(int nEntry) const { return m_aLabels[size_t(nEntry)]; }
    /** Gives the labels mnemonics the generator has free; it takes them. */
    void createMnemonics(MnemonicGenerator& rMnemonics);
    /** Alt and a label's mnemonic chooses its entry; false for any other key. */
    bool handleMnemonic(const KeyEvent& rKEvt);

    void Paint(const Rectangle& rRect) override;
    void MouseButtonDown(const MouseEvent& rMEvt) override;
    void KeyInput(const KeyEvent& rKEvt) override;

private:
    std::array<Image, 4> m_aImages;
    std::array<rtl::OUString, 4> m_aLabels;
    int m_nChosen = -1;
    Link m_aClickHdl;
};

class OApplicationView;

/** The category chooser: asks the controller before it switches. */
class OApplicationSwapWindow : public Window
{
public:
    OApplicationSwapWindow(Window* pParent, OApplicationView& rView);
    ~OApplicationSwapWindow() override;

    /** Moves the choice to the category, which asks the controller. */
    void chooseCategory(ElementCategory eCategory);
    ElementCategory getChosenCategory() const;
    void clearCategoryChoice();
    OApplicationIconControl& iconControl() { return *m_pIcons; }
    /** The icons' labels take mnemonics the generator has free; it takes them. */
    void createCategoryMnemonics(MnemonicGenerator& rMnemonics);
    /** A key whose only modifier is Alt goes to the icons' mnemonics; true when one took it. */
    bool interceptMnemonicKey(const KeyEvent& rKEvt);

    void Resize() override;
    /** The focus goes on to the icons. */
    void GetFocus() override;

private:
    bool reportCategory(ElementCategory eCategory);
    DECL_LINK(OnIconClicked, void*);
    DECL_LINK(OnChangeBack, void*);

    OApplicationView& m_rView;
    std::unique_ptr<OApplicationIconControl> m_pIcons;
    ElementCategory m_eLastAccepted = NoCategory;
    sal_uInt32 m_nChangeBack = 0;
};

/** One creation task of a category. */
struct CreationTask
{
    rtl::OUString sCommand;
    rtl::OUString sTitle;
    rtl::OUString sHelpText;
    bool bHideWhenDisabled = false;
};

/** The task list: a single left click (no modifier) on the entry pressed runs it. The titles
    show their mnemonics. */
class OCreationList : public QvTreeListBox
{
public:
    OCreationList(Window* pParent, const Link& rRun);
    /** The entry whose title has the mnemonic, null for none. */
    QvLBoxEntry* entryByMnemonic(sal_Unicode cMnemonic) const;
    void MouseButtonDown(const MouseEvent& rMEvt) override;
    void MouseButtonUp(const MouseEvent& rMEvt) override;
    void KeyInput(const KeyEvent& rKEvt) override;

private:
    Link m_aRun;
    QvLBoxEntry* m_pPressed = nullptr;
};

/** The tasks of the chosen category: a click or Enter runs one; its help shows beside. */
class OTasksWindow : public Window
{
public:
    OTasksWindow(Window* pParent, OApplicationView& rView);
    ~OTasksWindow() override;

    /** The category's tasks as the controller enables them, their titles with mnemonics free
        in rTaken (which stays as it is). */
    static std::vector<CreationTask> categoryTasks(ElementCategory eCategory,
                                                   const IController& rController,
                                                   const MnemonicGenerator& rTaken);
    void fillTasks(const std::vector<CreationTask>& rTasks);
    void clearTasks();
    const std::vector<CreationTask>& tasks() const { return m_aTasks; }
    OCreationList& taskList() { return *m_pList; }
    FixedText& helpText() { return *m_pHelp; }
    void runTask(QvLBoxEntry* pEntry);
    /** Alt and a task's mnemonic highlights the task, gives the list the focus and runs it;
        false for any other key or while the tasks are disabled. */
    bool interceptMnemonicKey(const KeyEvent& rKEvt);

    void Resize() override;

private:
    DECL_LINK(OnSelect, void*);
    DECL_LINK(OnRun, QvLBoxEntry*);

    OApplicationView& m_rView;
    std::unique_ptr<OCreationList> m_pList;
    std::unique_ptr<FixedText> m_pHelp;
    std::vector<CreationTask> m_aTasks;
};

/** The preview beside the object list: a form's or report's picture, centred as large as the
    window holds it, or lines of text (its properties). */
class OPreviewWindow : public Window
{
public:
    explicit OPreviewWindow(Window* pParent);
    void setLines(std::vector<rtl::OUString> aLines);
    const std::vector<rtl::OUString>& lines() const { return m_aLines; }
    /** Shows the picture in place of the lines; an empty one shows nothing. */
    void setPicture(const Bitmap& rPicture);
    const Bitmap& picture() const { return m_aPicture; }
    /** Where a picture of the size goes in an area of the other: its proportions kept, as
        large as the area holds it, centred; empty for a picture without width or height. */
    static Rectangle centeredRect(const Size& rPicture, const Size& rArea);
    void Paint(const Rectangle& rRect) override;

private:
    std::vector<rtl::OUString> m_aLines;
    Bitmap m_aPicture;
};

/** The preview mode's tool box: one drop-down item showing the chosen mode's text, its arrow
    drawn in the item's right part, where a click opens the modes' menu. */
class OPreviewToolBox : public ToolBox
{
public:
    explicit OPreviewToolBox(Window* pParent);
    void Paint(const Rectangle& rRect) override;
};

/** An object list: a press and a move on an entry drag it (through the controller), and the
    release drops it on the list or on a category's icon under the pointer, of this database
    window or of another one. */
class OAppObjectList : public DBTreeListBox
{
public:
    OAppObjectList(Window* pParent,
                   const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB,
                   OApplicationView& rView);
    void MouseButtonDown(const MouseEvent& rMEvt) override;
    void MouseMove(const MouseEvent& rMEvt) override;
    void MouseButtonUp(const MouseEvent& rMEvt) override;

private:
    OApplicationView& m_rView;
    Point m_aPressPos;
    bool m_bMayDrag = false;
    bool m_bDragging = false;
};

/** The object list pane's content: the visible list beside the preview. */
class OAppDetailPageHelper : public Window
{
public:
    OAppDetailPageHelper(Window* pParent, OApplicationView& rView);
    void Resize() override;

private:
    OApplicationView& m_rView;
};

/** The tasks pane above the object list pane, with the splitter between them that the user
    drags; neither pane gets smaller than its title bar and one line of its content. */
class OApplicationDetailView : public OSplitterView, public IClipboardTest
{
public:
    explicit OApplicationDetailView(OApplicationView& rView);
    ~OApplicationDetailView() override;

    // The controller carries out the clipboard commands itself: copy and paste may be asked
    // for from here, cut never, and nothing is done here.
    bool canCut() const override { return false; }
    bool canCopy() const override { return true; }
    bool canPaste() const override { return true; }
    bool ownsFocus() const override { return HasChildPathFocus(); }
    void copySelection() override {}
    void cutSelection() override {}
    void pasteClipboard() override {}
    /** The focus goes on to the tasks pane, or the list pane without one. */
    void GetFocus() override;

    OTitleWindow& tasksPane() { return *m_pTasksPane; }
    OTitleWindow& listPane() { return *m_pListPane; }
    OTasksWindow& tasks() { return *m_pTasks; }
    OAppDetailPageHelper& listArea() { return *m_pListArea; }
    Splitter& splitter() { return *m_pSplitter; }
    /** The least height each pane keeps, in pixels. */
    long minimumPaneHeight() const;

    void Resize() override;

private:
    Splitter* m_pSplitter;
    OTitleWindow* m_pTasksPane;
    OTitleWindow* m_pListPane;
    OTasksWindow* m_pTasks = nullptr;
    OAppDetailPageHelper* m_pListArea = nullptr;
};

/** The view's one child: the category panel on the left and the detail view beside it. */
class OAppBorderWindow : public Window
{
public:
    explicit OAppBorderWindow(OApplicationView& rView);
    ~OAppBorderWindow() override;

    OTitleWindow& categoryPanel() { return *m_pPanel; }
    OApplicationSwapWindow& chooser() { return *m_pChooser; }
    OApplicationDetailView& detailView() { return *m_pDetailView; }
    /** The border window takes the detail view, which is made once the view can be reached
        through it. */
    void setDetailView(OApplicationDetailView* pDetailView) { m_pDetailView = pDetailView; }

    void Resize() override;
    void GetFocus() override;

private:
    OTitleWindow* m_pPanel;
    OApplicationSwapWindow* m_pChooser;
    OApplicationDetailView* m_pDetailView = nullptr;
};

class OApplicationView : public ODataView, public IClipboardTest
{
public:
    OApplicationView(Window* pParent,
                     const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB,
                     IApplicationController& rController, PreviewKind ePreview);
    ~OApplicationView() override;

    IApplicationController& getAppController() const { return m_rAppController; }

    // The category
    ElementCategory getActiveCategory() const;
    void showCategory(ElementCategory eCategory);
    /** Shows the list of the category: the tables of the connection, the names of the
        container (queries, forms, reports); the tasks go with it. */
    void showTableList(const orv::Reference<com::tav::quor::qdbc::XConnection>& xConnection);
    void showObjectList(ElementCategory eCategory, const std::vector<rtl::OUString>& rNames);
    /** A form or report, or a folder of them, by its path ("Folder/Name"). */
    struct DocumentEntry
    {
        rtl::OUString sPath;
        bool bFolder = false;
    };
    /** Shows the forms or reports as a tree, folders expanded, names sorted in each folder. */
    void showDocumentList(ElementCategory eCategory, const std::vector<DocumentEntry>& rEntries);
    /** The path of an entry: its name behind those of its folders. */
    static rtl::OUString entryPath(const QvLBoxEntry* pEntry);
    /** Whether an entry of the forms or reports is a folder. */
    static bool isFolderEntry(const QvLBoxEntry* pEntry);
    void clearAllLists(bool bTasks);

    // The visible list
    DBTreeListBox* getList(ElementCategory eCategory) const;
    DBTreeListBox* getVisibleList() const;
    std::vector<rtl::OUString> collectSelectedNames() const;
    sal_Int32 countSelectedEntries() const;
    /** Whether a selected entry is an object, not a folder. */
    bool isObjectEntrySelected() const;
    sal_Int32 countEntries() const;
    void selectAllEntries();
    void selectEntriesByName(const std::vector<rtl::OUString>& rNames);
    bool isSortedAscending() const { return m_bSortAscending; }
    void sortAscending();
    void sortDescending();
    void insertObjectEntry(ElementCategory eCategory, const rtl::OUString& rName);
    void removeObjectEntry(ElementCategory eCategory, const rtl::OUString& rName);
    void renameObjectEntry(ElementCategory eCategory, const rtl::OUString& rOldName,
                           const rtl::OUString& rNewName);
    QvLBoxEntry* getEntryAt(const Point& rPos) const;

    /** The shown database window, other than pExcept, that covers a point of the screen. */
    static OApplicationView* viewAtScreen(const Point& rScreen, const OApplicationView* pExcept);
    /** Takes the running drag where it is let go at a point of the screen: on the visible list
        or on a category's icon; DND_ACTION_NONE where neither takes it. */
    sal_Int8 dropAtScreen(const Point& rScreen);

    // The preview
    PreviewKind currentPreviewMode() const { return m_ePreview; }
    bool isPreviewShown() const { return m_ePreview != PreviewKind::NoPreview; }
    /** Switches the preview; the mode shown already only when forced. Document information
        needs the controller's feature, else the preview is off. */
    void setPreviewMode(PreviewKind eMode, bool bForce = false);
    OPreviewToolBox& previewToolBox() { return *m_pPreviewBox; }
    /** The pane's copy of the modes' menu: its texts and which mode is checked. */
    const PopupMenu& previewMenu() const { return *m_pPreviewMenu; }

    /** Where the focus is: the pane that last got it. */
    enum class FocusedPane
    {
        CategoryPane,
        DetailPane,
        NoPane
    };
    FocusedPane focusedPane() const { return m_eFocusedPane; }
    // The clipboard is the detail view's while the focus is there, else nothing is allowed.
    bool canCut() const override;
    bool canCopy() const override;
    bool canPaste() const override;
    bool ownsFocus() const override { return HasChildPathFocus(); }
    void copySelection() override;
    void cutSelection() override;
    void pasteClipboard() override;

    // The keyboard mnemonics
    /** The icons' labels take mnemonics the generator has free (the menu bar's are taken). */
    void createCategoryMnemonics(MnemonicGenerator& rMnemonics);
    /** The mnemonics the tasks keep clear of; the tasks shown get theirs again. */
    void setExternalMnemonics(const MnemonicGenerator& rMnemonics);
    void showPreviewLines(std::vector<rtl::OUString> aLines);
    /** Shows a form's or report's picture in the preview (an empty one: nothing). */
    void showPreviewPicture(const Bitmap& rPicture);
    OPreviewWindow& preview() { return *m_pPreview; }
    /** The frame a table's or query's rows are loaded into, made on first use by xCreator;
        the window showing them replaces the preview's lines. */
    OPreviewFrame& tablePreview(const orv::Reference<orv::XInterface>& xCreator);
    /** The rows shown, or the lines back (and the rows let go of). */
    void showTablePreview(bool bShown);
    Window& tablePreviewWindow() { return *m_pTablePreview; }
    OPreviewFrame* tablePreviewFrame() const { return m_xTablePreviewFrame.get(); }

    OApplicationSwapWindow& swapWindow() { return *m_pSwap; }
    OTasksWindow& tasksWindow() { return *m_pTasks; }
    OTitleWindow& listPane() { return *m_pListPane; }
    OAppBorderWindow& borderWindow() { return *m_pBorder; }
    /** Lays out the visible list and the preview in the object list pane. */
    void layoutObjectLists();

    void GetFocus() override;
    /** Alt and a letter goes first to the icons' mnemonics, then to the tasks'. */
    long PreNotify(NotifyEvent& rNEvt) override;

protected:
    void resizeDocumentView(Rectangle& rPlayground) override;

private:
    DBTreeListBox* createList(ElementCategory eCategory);
    void showList(ElementCategory eCategory);
    void showSortedAgain();
    void fillTasks(ElementCategory eCategory);
    /** Nothing previewed: no lines, no rows. */
    void clearPreview();
    DECL_LINK(OnEntryDoubleClick, void*);
    DECL_LINK(OnSelectionChanged, void*);
    DECL_LINK(OnDeleteEntry, void*);
    DECL_LINK(OnCopyEntry, void*);
    DECL_LINK(OnPasteEntry, void*);
    DECL_LINK(OnPreviewDropDown, void*);
    /** The detail view's clipboard test while the focus is there, else none. */
    IClipboardTest* focusedClipboard() const;

    IApplicationController& m_rAppController;
    PreviewKind m_ePreview;
    FocusedPane m_eFocusedPane = FocusedPane::NoPane;
    bool m_bSortAscending = true;
    ElementCategory m_eShownList = NoCategory;
    MnemonicGenerator m_aExternalMnemonics;
    // The border window is the view's, the others are reached through it.
    OAppBorderWindow* m_pBorder = nullptr;
    OTitleWindow* m_pCategoryPane = nullptr;
    OApplicationSwapWindow* m_pSwap = nullptr;
    OTitleWindow* m_pTasksPane = nullptr;
    OTasksWindow* m_pTasks = nullptr;
    OTitleWindow* m_pListPane = nullptr;
    OAppDetailPageHelper* m_pListArea = nullptr;
    OPreviewWindow* m_pPreview = nullptr;
    // The rows of the table or query previewed, in a frame of their own.
    Window* m_pTablePreview = nullptr;
    rtl::Reference<OPreviewFrame> m_xTablePreviewFrame;
    OPreviewToolBox* m_pPreviewBox = nullptr;
    std::unique_ptr<PopupMenu> m_pPreviewMenu;
    std::array<DBTreeListBox*, 4> m_aLists{};
};

} // namespace dared
