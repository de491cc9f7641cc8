// The draw view shell: its page kind, its edit mode, the page it shows in its drawing view, and
// the commands that edit that page through the editing functions (the drawing tools, delete,
// select all, arrangement, attributes, undo).
#pragma once

#include <viewshell/drawshellaccess.hxx>
#include <viewshell/viewshell.hxx>
#include <pres.hxx>
#include <tools/deferredcall.hxx>

#include <basetools/link.hxx>
#include <itemstore/brdcst.hxx>
#include <uitools/colorcfg.hxx>
#include <rtl/ref.hxx>
#include <com/tav/quor/lang/XEventListener.hxx>
#include <com/tav/quor/scanner/XScannerManager.hxx>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class Gallery;
class TabBar;
class QdAbstractHeaderFooterDialog;
class QvxClipboardFmtItem;
class QvxFieldData;
class QvxFieldItem;
class Qvx3DWin;
class TransferableClipboardListener;
class TransferableDataHelper;
class OutlinerView;
class QdrLayer;
class QdrObject;
class QdUndoGroup;
struct QdLayerAttributes;

namespace qd
{
class LayerTabBar;
class Ruler;
class TabControl;

class DrawViewShell : public ViewShell, public DrawShellAccess
{
public:
    TYPEINFO_OVERRIDE();

    DrawViewShell(ViewShellBase& rBase, PageKind ePageKind);
    /** A shell in a pane window of the frame. */
    DrawViewShell(QfxViewFrame* pFrame, ::Window* pParentWindow, ViewShellBase& rBase,
                  PageKind ePageKind);
    /** A shell in a pane window with the given frame view, or a new one without. */
    DrawViewShell(QfxViewFrame* pFrame, ViewShellBase& rBase, ::Window* pParentWindow,
                  PageKind ePageKind, FrameView* pFrameView);
    ~DrawViewShell() override;

    /** The class's command interface, created with the first call; registered with the
        module by RegisterInterface. */
    static QfxInterface* GetStaticInterface();
    const QfxInterface* GetInterface() const override { return GetStaticInterface(); }
    static void RegisterInterface(QfxModule* pModule);
    static QfxInterfaceId GetInterfaceId();

    /** Text still being typed is committed to its shape first: the document (and a file
        written for it now) holds it. */
    sal_uInt16 PrepareClose(bool bUI = true, bool bForBrowse = false) override;
    /** Right after an outline view of the frame went, the slide sorter selects the slides
        the outline had selected (once: the range is forgotten either way). */
    void Activate(bool bIsMDIActivate) override;
    /** While an object is edited in place the page and layer tabs take no input: the page
        under the object stays. */
    void UIActivating(QfxInPlaceClient* pClient) override;
    void UIDeactivated(QfxInPlaceClient* pClient) override;

    PageKind GetPageKind() const override { return mePageKind; }
    /** A handout view always edits master pages. */
    EditMode GetEditMode() const override
    {
        return mePageKind == PK_HANDOUT ? EM_MASTERPAGE : meEditMode;
    }
    void ChangeEditMode(EditMode eMode) { ChangeEditMode(eMode, mbLayerModeActive); }
    /** Page or master mode, page or layer tabs. The page tabs are refilled for the mode and
        the view switches: to the master of the shown page, or back to the first selected
        slide (the first slide when none is). Nothing when both are as they are. */
    void ChangeEditMode(EditMode eMode, bool bLayerMode) override;
    bool IsLayerModeActive() const override { return mbLayerModeActive; }
    /** Tab ids count pages from 1. The drawing view shows the tab's page; a text edit on the
        page left is ended first. */
    void SetCurrentPageTabId(sal_uInt16 nTabId);
    /** Shows the page (or master page) with the index among those of the kind: 0xFFFF is the
        first, an index past the end the last. The shown slide becomes the selected one. False
        when nothing was done: re-entered, or the page may not be left. */
    bool SwitchPage(sal_uInt16 nIndex) override;
    /** The page tabs filled again from the document, the current one kept. */
    void RebuildPageTabs() override;
    /** Renames the page of the tab (in master mode its layout); refused (false) for a name
        that a page or master page already bears. One undo step; the tab shows the page's name
        either way. */
    bool RenamePageFromTab(sal_uInt16 nTabId, const rtl::OUString& rNewName);
    /** Whether the shown page may be left: not when the frame's form shell, asked without
        dialogs, refuses (a control edit that cannot be written). */
    bool MayLeavePage() const;
    TabControl* GetPageTabControl() const { return mpTabControl.get(); }
    /** SwitchPage, PageMode and LayerMode with their scripted arguments. */
    void ExecutePageSwitch(QfxRequest& rReq);
    static bool IsPageSwitchCommand(sal_uInt16 nSlot);

    // ---- input --------------------------------------------------------------------------------
    /** A context menu request opens the menu of what is marked (at the mouse, or from the
        keyboard over the marked objects inside the window) and runs the chosen command; other
        commands, and a request during a drag or in watercan mode, go to the base. */
    void Command(const CommandEvent& rCEvt, qd::Window* pWin) override;
    /** The resource id of that menu; 0 for none. */
    sal_uInt16 GetContextMenuId() const;

    // ---- layers --------------------------------------------------------------------------------
    /** The layer tab bar, which only a drawing's shell has. */
    /** The shell's own layer tabs, else those a layer dialog attached. */
    LayerTabBar* GetLayerTabControl() const
    {
        return mpLayerTabBar ? mpLayerTabBar.get() : mpAttachedLayerTabBar;
    }
    /** Layer tabs shown outside the shell (a layer dialog's) that the shell keeps up to date,
        or none; they are rebuilt at once. The shell calls fDetach when it goes first. */
    void AttachLayerTabBar(LayerTabBar* pBar, std::function<void()> fDetach);
    bool HasAttachedLayerTabBar() const { return mpAttachedLayerTabBar != nullptr; }
    ::Window* GetLayerTabBar() const override;
    /** The layer tabs filled again from the document's layers (none for the background layer;
        in page mode none for the background objects layer, in master mode none for the layout,
        controls and measure lines layers), a hidden layer's tab marked; the active layer's tab
        is current. */
    void RebuildLayerTabs() override;
    void SwitchLayerTabBy(long nOffset) override;
    /** The layer gets the values; its tab follows. Undo and redo of a layer change use it. */
    void ApplyLayerAttributes(QdrLayer* pLayer, const QdLayerAttributes& rValues);
    /** InsertLayer, ModifyLayer, DeleteLayer, RenameLayer and SwitchLayer. */
    void ExecuteLayerCommand(QfxRequest& rReq);
    static bool IsLayerCommand(sal_uInt16 nSlot);

    // ---- commands of the drawing view ---------------------------------------------------------
    /** A drawing tool: the editing function of the slot becomes current (the same tool again
        stays on for more than one object). Tools not built are ignored. */
    void ExecuteDrawingTool(QfxRequest& rReq);
    /** Delete, select all, bring to front, send to back. */
    void ExecuteEditCommand(QfxRequest& rReq);
    /** Cut, copy and paste through the current function, or the view without one. */
    void ExecuteClipboard(QfxRequest& rReq);
    static bool IsClipboardCommand(sal_uInt16 nSlot);
    /** The line and fill attributes of the request for the marked objects, one undo step. */
    void ExecuteAttributes(QfxRequest& rReq);
    /** The states of the drawing tools, of the edit commands and of the clipboard: cut and
        copy need marks or an open text, paste a clipboard with contents. */
    void GetDrawingToolState(QfxItemSet& rSet);
    /** SetSnapItem and DeleteSnapItem name the snap line or point where the context menu was
        opened; nothing is put without one there. */
    void GetSnapItemState(QfxItemSet& rSet);
    /** The marked objects' line and fill attributes; disabled without marks. */
    void GetAttributeState(QfxItemSet& rSet);
    /** Paste, PasteClipboard and ClipboardFormatItems: disabled while the clipboard is empty
        (and always in a slide show's shell), else the formats that can be pasted. The first
        query starts listening to the clipboard, which keeps the state from then on. */
    void GetPasteState(QfxItemSet& rSet);
    /** The formats of the data this view can paste, in the data's order, each once. */
    static std::unique_ptr<QvxClipboardFmtItem>
    GetSupportedClipboardFormats(const TransferableDataHelper& rData);
    bool IsPastePossible() const { return mbPastePossible; }
    const QvxClipboardFmtItem* GetClipboardFormats() const
    {
        return mpCurrentClipboardFormats.get();
    }
    /** ClipboardFormatItems: the clipboard pasted in the format of the argument at the centre
        of the window. */
    void ExecutePasteFormat(QfxRequest& rReq);
    static bool IsDrawingToolBuilt(sal_uInt16 nSlot);
    /** SwitchPointEdit, MoveTo, LineTo and BezierTo: routed as drawing tools, they end the
        current and the old function; the selection tool follows. */
    static bool IsPointEditCommand(sal_uInt16 nSlot);
    /** Presentation, PresentationFirst and RehearseTimings start the document's slide show as
        its settings say (full screen by default); PresentationEnd ends a running one. */
    void ExecuteSlideShowCommand(QfxRequest& rReq);
    static bool IsSlideShowCommand(sal_uInt16 nSlot);
    /** Ends a running slide show of the document, the open text written back first. */
    void StopPresentation();
    /** ExpandPage and SummaryPage (the open text ended first), PresentationDialog and
        CustomShowDialog: their editing functions, then the old function again. */
    void ExecuteSlideFunction(QfxRequest& rReq);
    static bool IsSlideFunctionCommand(sal_uInt16 nSlot);
    /** PageSetup, PageBackground, SelectBackground, PresentationLayout, InsertGraphic,
        ImportFromFile and PasteClipboard: their functions, then the old function again. */
    void ExecutePageFunction(QfxRequest& rReq);
    static bool IsPageFunctionCommand(sal_uInt16 nSlot);
    /** InsertGalleryPic: the gallery's picked graphic into the page area (or into one marked
        empty picture placeholder), linked when the gallery says so; a picked sound through
        InsertVIDevur. Nothing without a gallery or arguments, or during the show. */
    void ExecuteGalleryCommands(QfxRequest& rReq);
    /** InsertGalleryPic is always enabled. */
    void GetGalleryState(QfxItemSet& rSet);
    /** HeaderAndFooter, InsertPageNumber and InsertDateAndTime: the header and footer dialog
        of the current page; MasterLayouts: the master layout dialog of its master page. */
    void ExecuteHeaderFooterDialog(QfxRequest& rReq);
    static bool IsHeaderFooterCommand(sal_uInt16 nSlot);
    /** The gallery's picked graphic into the page area or into one marked empty placeholder. */
    void InsertGalleryGraphic(const Gallery& rGallery, View& rView);
    /** The dialog's settings to the shown slide, every slide, or the notes pages and the
        handout, one undo step. */
    void applyHeaderFooter(const QdAbstractHeaderFooterDialog& rDlg, QdPage* pSlide, bool bToAll);
    /** The master page's header, date, footer and number placeholders made or removed as
        wanted, one undo step. */
    void applyMasterLayout(QdPage& rMaster, const std::array<bool, 4>& rWanted);
    /** Expanding needs the shown slide selected with first-level outline text; a summary its
        title. */
    void GetSlideFunctionState(QfxItemSet& rSet);
    static bool IsEditCommandBuilt(sal_uInt16 nSlot);
    /** The seven colour depth conversions (1 bit to true colour) of the marked bitmaps. */
    static bool IsBitmapDepthCommand(sal_uInt16 nSlot);
    /** Every marked embedded bitmap picture replaced by a copy in the command's colour depth,
        one undo step; other objects stay as they are. */
    void ConvertMarkedBitmaps(QfxRequest& rReq);
    static bool IsAttributeCommandBuilt(sal_uInt16 nSlot);
    // ---- attribute dialogs, special characters, bullets and links ---------------------------
    /** The line, area, character, paragraph, text, dimension line and connector dialogs, the
        bullets dialog, the links dialog and the insertions of special characters. */
    static bool IsAttributeFunctionCommand(sal_uInt16 nSlot);
    /** Their editing functions, each run once. */
    void ExecuteAttributeFunction(QfxRequest& rReq);
    /** The object dialogs need marked objects, the text dialogs marks or an open text, the
        links dialog links; the insertions an open text. */
    void GetAttributeFunctionState(QfxItemSet& rSet);

    /** Only the pane the shell is in already: its windows stay where they are. */
    bool MoveToParentWindow(::Window* pNewParentWindow) override;
    /** The page of the current tab among the pages (or master pages, in master mode) of the
        shell's kind; the first one when the tab lies beyond them; null without such pages. */
    QdPage* GetCurrentPage() const override;
    /** The page being edited: the page shown, or in master mode the slide of the shown master
        that the switch to it selected (another that uses the master when that one went or
        changed its master; the first page of the kind when none uses it). */
    QdPage* GetActualPage() const override;

    // ---- view settings ---------------------------------------------------------------------
    /** The frame view's settings into the shell and its drawing view (each only where it
        differs): rulers, ortho, big handles, the layers' states and the active layer, the edit
        and layer modes with the selected page, the window's drawing mode. */
    void ReadFrameViewData(FrameView* pView) override;
    /** The shell's and its drawing view's settings back into the frame view, with the
        window's visible area. */
    void WriteFrameViewData() override;
    /** The base's view data after the frame view was written, then "ZoomOnPage". */
    void WriteUserDataSequence(
        com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>& rSequence,
        bool bBrowse = false) override;
    /** The view data into the frame view and from there into the shell; unless the zoom
        follows the page ("ZoomOnPage", a boolean) the stored visible area comes back. */
    void ReadUserDataSequence(
        const com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>& rSequence,
        bool bBrowse = false) override;

    // ---- zoom ---------------------------------------------------------------------------------
    /** Zoom, ZoomSlider, ZoomPlus, ZoomMinus, Zoom100Percent, ZoomPage, ZoomPageWidth, ZoomOptimal,
       ZoomObjects, ZoomVisArea, ZoomNext, ZoomPrevious, and the zoom function for ZoomPanning and
        ZoomToolBox. */
    void ExecuteZoomCommand(QfxRequest& rReq);
    static bool IsZoomCommand(sal_uInt16 nSlot);
    /** The shown page with a margin of 3 % (only its width, for bWidthOnly), as the page zooms
        show it; empty without a page. */
    Rectangle GetZoomPageRect(bool bWidthOnly) const;

    // ---- window and painting ------------------------------------------------------------------
    void PrePaint() override;
    /** The drawing view paints the area: the page on the application background (the
        document colour in a drawing), its objects over its master's, the handles. */
    void Paint(const Rectangle& rRect, qd::Window* pWin) override;
    /** The page tab bar stays hidden; while the zoom follows the page, the page fills the
        window again. */
    void ArrangeWindows() override;
    /** An explicit zoom ends following the whole page. */
    void SetZoom(long nZoom) override;
    void SetZoomRect(const Rectangle& rZoomRect) override;
    bool IsZoomOnPage() const override { return mbZoomOnPage; }
    /** The last mouse position in window pixels (kept while frozen), and the last press's. */
    const Point& GetMousePos() const override { return maMousePos; }
    const Point& GetButtonDownPos() const { return maButtonDownPos; }
    void SetMousePosFreezed(bool bFreeze) override { mbMousePosFreezed = bFreeze; }
    /** While the input is locked the input is dropped; Escape alone still gets through. The
        press's position is kept all the same. */
    bool KeyInput(const KeyEvent& rKEvt, qd::Window* pWin) override;
    void MouseMove(const MouseEvent& rMEvt, qd::Window* pWin) override;
    void MouseButtonDown(const MouseEvent& rMEvt, qd::Window* pWin) override;
    void MouseButtonUp(const MouseEvent& rMEvt, qd::Window* pWin) override;
    // ---- rulers ------------------------------------------------------------------------------
    /** A ruler of the shell over the base's parent window for the content window; the first
        horizontal one has the extra field. */
    std::unique_ptr<::Window> CreateHorizontalRuler(::Window* pWin, bool bIsFirst) override;
    std::unique_ptr<::Window> CreateVerticalRuler(::Window* pWin) override;
    /** The ruler commands refreshed and the ruler placed anew over the page. */
    void UpdateHorizontalRuler() override;
    void UpdateVerticalRuler() override;
    /** A press on a ruler beside its own elements: from the extra field the page origin is
        dragged, else a new help line (a point with Mod1) until the next release. */
    void BeginSnapLineDrag(Ruler& rRuler, const MouseEvent& rMEvt);
    bool IsRulerDragActive() const { return mbIsRulerDrag; }
    /** Marks the rectangle's edges (pixels of the window) on both rulers; the status bar's
        context, position and size follow. */
    void ShowPositionOnRulers(const Rectangle& rRect, ::Window* pWin);

    // ---- ruler commands and status bar --------------------------------------------------------
    /** The rulers' states: the page and its borders against the view (in text edit the text's
        frame and paragraph margins), the marked objects' edges and the zero point. */
    void GetRulerState(QfxItemSet& rSet);
    /** The margins and edges the rulers send: the marked objects' frame (in text edit the
        text's), else the borders of every page and master page of the kind, one undo step. */
    void ExecuteRulerCommands(QfxRequest& rReq);
    /** Zoom, position and size (of the action, the marks or the mouse, from the page origin in
        the document's UI scale), page and layout status. */
    void GetStatusBarState(QfxItemSet& rSet);
    /** A click on the size field opens the transform dialog, on the layout field the layout
        dialog. */
    void ExecuteStatusBarCommands(QfxRequest& rReq);
    /** The slide and the count of its kind; in layer mode the layer the marked objects share. */
    rtl::OUString GetPageStatusText() const;
    /** While the slide show's function is current the rulers and the status bar rest. */
    bool IsPresentationFunctionCurrent() const;

    // ---- options bar, macro attributes and the page and attribute one-shots ------------------
    /** The options bar's switches as the view, its model or its frame view have them. */
    void GetOptionsBarState(QfxItemSet& rSet);
    /** A switch of the options bar: the options of the document's type take the inverse of the
        view's setting, are stored and reach the view through the frame view. */
    void ExecuteOptionsBarCommands(QfxRequest& rReq);
    /** The macro commands that read and set the marked objects' fill and line attributes and
        the entries of the document's gradient, hatch and dash tables. */
    void ExecuteAttributeCommands(QfxRequest& rReq);
    void GetMacroAttributeState(QfxItemSet& rSet);
    /** Reset of the hard attributes, hyphenation, page size and margins, and the conversion of
        the marked objects into one bitmap or metafile picture. */
    static bool IsOneShotCommand(sal_uInt16 nSlot);
    void ExecuteOneShotCommand(QfxRequest& rReq);
    /** The master views (slide, title, notes and handout masters) entered and closed, the
        drawing mode, the rulers switched, the undo stack cleared, the marked path closed and
        the animation and transition panels opened. */
    static bool IsMasterAndViewCommand(sal_uInt16 nSlot);
    void ExecuteMasterAndViewCommand(QfxRequest& rReq);
    /** Which master view is shown, and what the master commands offer in each. */
    void GetMasterViewState(QfxItemSet& rSet) const;
    /** Gives every master and page of the shell's kind the size (when bSize) and the borders
        (when bBorders), scaling their objects with bScaleAll; one undo step. */
    void ResizeAllPages(const Size& rSize, sal_Int32 nLeft, sal_Int32 nRight, sal_Int32 nUpper,
                        sal_Int32 nLower, bool bSize, bool bBorders, bool bScaleAll);

    /** The input lock, raised while a popup of the shell's own runs; released never below
        zero. */
    void AddInputLock() { ++mnLockCount; }
    void ReleaseInputLock()
    {
        if (mnLockCount > 0)
            --mnLockCount;
    }
    bool HasInputLock() const { return mnLockCount != 0; }

    // ---- tool box slot memory -----------------------------------------------------------------
    /** Pairs of a tool box group command and the command last chosen in it. */
    using ToolBoxSlots = std::array<sal_uInt16, 24>;
    static ToolBoxSlots StartToolBoxSlots();
    /** The group a command is chosen in; 0 for none (a group command is in none). */
    static sal_uInt16 GetToolBoxGroup(sal_uInt16 nCommand);
    static bool IsToolBoxGroup(sal_uInt16 nSlot);
    /** The even position of the group's pair; 0xFFFF for no group. */
    sal_uInt16 GetSlotMemoryIndex(sal_uInt16 nGroup) const;
    /** The command becomes the last chosen of its group; a command of no group changes
        nothing. */
    void RememberToolBoxCommand(sal_uInt16 nCommand) override;
    /** The group's last chosen command; 0 when none was chosen or for no group. */
    sal_uInt16 GetRememberedToolBoxCommand(sal_uInt16 nGroup) const;
    /** The group buttons' images: of all twelve groups, or of the zoom, insert, position and
        align groups only. */
    void GetToolBoxImageState(QfxItemSet& rSet, bool bAll) const;
    /** The images as the menu state gives them with the current tool (0 for none): the fixed
        groups always, and of the tool groups only the current tool's a sub-tool. */
    void GetToolBoxGroupState(QfxItemSet& rSet, sal_uInt16 nCurrentSlot) const;
    /** A group button runs its group's last chosen command; false for no group command. */
    bool ExecuteToolBoxGroup(QfxRequest& rReq);

    // ---- animator, master page layers ---------------------------------------------------------
    /** What the animator can take of the marks: nothing marked, one object, one animated
        graphic with frames, several objects or a group. */
    enum AnimatorState : sal_uInt16
    {
        ANIMATOR_NOTHING_MARKED = 0,
        ANIMATOR_ONE_OBJECT = 1,
        ANIMATOR_ANIMATED_GRAPHIC = 2,
        ANIMATOR_SEVERAL_OBJECTS = 3
    };
    AnimatorState GetAnimatorStateValue() const;
    /** "AnimatorState". */
    void GetAnimatorState(QfxItemSet& rSet) const;
    /** "AnimatorAddObject" and "AnimatorCreateObject": the frame's animation window takes the
        marked objects of this shell's view or puts its animation there; "AnimatorInit" does
        nothing more. */
    void ExecuteAnimatorCommands(QfxRequest& rReq);
    /** DisplayMasterBackground and DisplayMasterObjects: the background layer or the
        background objects layer of the current page's master shown behind it, or not. */
    static bool IsMasterLayerCommand(sal_uInt16 nSlot);
    void ToggleMasterPageLayer(QfxRequest& rReq);

    // ---- 3D
    // --------------------------------------------------------------------------------------
    /** ConvertInto3D, ConvertInto3DLatheFast, Break and ChangePolygon on the marked objects. */
    static bool Is3DConversionCommand(sal_uInt16 nSlot);
    void Execute3DConversion(QfxRequest& rReq);
    /** Enables the conversions the marks allow. */
    void Get3DConversionState(QfxItemSet& rSet) const;
    /** State3D, Init3D and Assign3D: the 3D effects window follows the marks, is given the
        document's colours, or its attributes are applied to the marks. */
    static bool Is3DEffectsCommand(sal_uInt16 nSlot);
    void Execute3DCommands(QfxRequest& rReq);
    /** Inserting a table (its size asked when the request gives none) and the table designs. */
    void ExecuteTableCommands(QfxRequest& rReq);
    void GetTableState(QfxItemSet& rSet);
    void InsertTable(QfxRequest& rReq);
    /** Binds the table commands' handlers for the command table. */
    static void InitTableInterface();
    /** The 3D effects window of the shell's frame, when shown. */
    Qvx3DWin* Get3DEffectsWindow() const;
    /** The window shows the marks' attributes (when it follows the marks). */
    void Refresh3DEffectsWindow();
    /** The window's attributes go to the marks, shapes made bodies first. */
    void Assign3DAttributes();

    // ---- navigator ----------------------------------------------------------------------------
    /** NavigatorPen, NavigatorPage and NavigatorObject: to a running show, else the first,
        previous, next or last page, or the named object opened as a bookmark. */
    void ExecuteNavigatorCommands(QfxRequest& rReq);
    /** JumpToMark: the show (while one runs) or the document goes to the bookmark of the
        percent-encoded argument. */
    void ExecuteJumpToMark(QfxRequest& rReq);
    /** NavigatorState, the navigator's button bits, and NavigatorPageName. */
    void GetNavigatorState(QfxItemSet& rSet) const;
    /** The shown page's size in pixels: at 100 % while the zoom follows the page, else at the
        window's zoom; (0, 0) without a page. */
    Size GetPageSizeInPixels() const;
    sal_uInt16 GetCurrentPageTabId() const override { return mnCurrentTabId; }
    /** The frame controller's draw sub-controller over this shell, while it is the main view
        shell of its base; none otherwise. */
    com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> CreateSubController() override;
    com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>
    CreateAccessibleDocumentView(qd::Window* pWindow) override;

    // ---- hooks of the drawing view ------------------------------------------------------------
    /** The marks changed: every command's state is asked again, the editing function (or,
        without one, the tool bar manager) and the controller's listeners hear of it, and the
        system selection follows. */
    void OnMarkListChanged() override;
    /** InPlaceObjectResize: while an object is active in place, the one marked embedded
        object takes the argument's rectangle (pixels of the active window); the view over it
        follows. */
    void ExecuteInPlaceObjectResize(QfxRequest& rReq);
    void updateVerbs();
    /** With exactly one embedded object marked, runs the verb on it: 0 when it is active now,
        else ERRCODE_SO_NOTIMPL (nothing shown; the caller decides). The view offers the verbs
        of the one marked embedded object (updated with the marks). */
    sal_uInt32 DoVerb(long nVerb) override;
    /** Refused while an object of the document is UI-active; the tool bars stay as they are
        until the object's view is up. */
    bool ActivateObject(QdrOle2Obj* pObj, long nVerb) override;
    /** Drops go to the drawing view but while a show runs in this base; a drop carried out
        is a complex model change for the shell's listeners. The page tabs pass the page's
        number in the model. */
    sal_Int8 AcceptDrop(const AcceptDropEvent& rEvt, DropTargetHelper& rTarget, ::Window* pWindow,
                        sal_uInt16 nPage, sal_uInt8 nLayer) override;
    sal_Int8 ExecuteDrop(const ExecuteDropEvent& rEvt, DropTargetHelper& rTarget, ::Window* pWindow,
                         sal_uInt16 nPage, sal_uInt8 nLayer) override;
    /** The model changed: the command states and the navigator's are asked again; an open
        text takes the document's style sheets. */
    void OnModelChanged() override;
    /** The drawing view lets go of its page: the form shell prepares to close. */
    void OnPageHidden() override;
    /** The states that depend on what is marked: only disables. Combine and Connect need two
        objects with an outline, Dismantle and Break a path object that makes two parts, Group
        two objects of the page, Ungroup a marked group. */
    void GetSelectionMenuState(QfxItemSet& rSet);
    /** Combine and Connect join the marked objects into one (refused with a message for
        presentation objects), Dismantle and Break take marked paths apart into polygons or
        lines; Group and Ungroup, the alignments and the mirrors change the marked objects, the
        name dialog names the one marked object; then the function before comes back. */
    void ExecuteObjectAndStyleCommands(QfxRequest& rReq);
    static bool IsObjectCommandBuilt(sal_uInt16 nSlot);
    /** EnterGroup enters the marked group, LeaveGroup leaves one level, LeaveAllGroups all;
        then the function before comes back. */
    static bool IsGroupEnteringCommand(sal_uInt16 nSlot);
    void ExecuteGroupEntering(QfxRequest& rReq);
    /** Inside a group LeaveAllGroups is checked; outside both leave commands are disabled. */
    void GetGroupEnteringState(QfxItemSet& rSet) const;

    /** The URL as a text field showing the text: into the text being edited, else in a new
        text frame at the position (its top left) or centred in the window. */
    void InsertURLField(const rtl::OUString& rURL, const rtl::OUString& rText,
                        const rtl::OUString& rTarget, const Point* pPos) override;
    /** The URL, made absolute against the document, given to the first marked object (a form
        button takes it as its target, any other object as its click action), or as a new form
        button centred on the position or in the window. */
    void InsertURLButton(const rtl::OUString& rURL, const rtl::OUString& rText,
                         const rtl::OUString& rTarget, const Point* pPos) override;
    /** The Insert > Fields commands: the date, time, page number, file name or author field at
        the cursor of the text being edited, else in a new text frame centred in the window. */
    /** A URL field over the text view's selection, which then spans the field. */
    static void InsertURLFieldAtSelection(OutlinerView& rOLV, const rtl::OUString& rURL,
                                          const rtl::OUString& rText);
    /** The platform's hyperlink dialog for the frame, run modally, starting from the link
        state the function fills in (ids 10361 and 10362). */
    static void RunHyperlinkDialog(QfxViewFrame* pFrame,
                                   const std::function<void(QfxItemSet&)>& rFillState);
    static bool IsFieldCommand(sal_uInt16 nSlot);
    void ExecuteFieldCommand(QfxRequest& rReq);
    /** The field a field command names, for the document: dates and times of now (a fixed one
        keeps it), the document's file name (none for a document never saved) and the user as
        the author; none for another command. */
    static std::unique_ptr<QvxFieldData> MakeCommandField(sal_uInt16 nSlot,
                                                          const QdDrawDocument* pDoc);

    // ---- hyperlink commands, image map editor ---------------------------------------------
    /** The hyperlink dialog's four commands, SetHyperlink, OpenHyperlinkOnCursor,
        DeleteHyperlinkOnCursor and OpenXMLFilterSettings. */
    static bool IsHyperlinkCommand(sal_uInt16 nSlot);
    void ExecuteHyperlinkCommand(QfxRequest& rReq);
    /** "Hyperlink": the link at the edited text's selection, else the selected text as its
        name, else the marked object's button target or click action. SetHyperlink is disabled
        on a master page. */
    void GetHyperlinkState(QfxItemSet& rSet) const;
    /** Whether the one marked object has a link at the cursor: a URL field that is the one
        character selected in the edited text, or a form control with a target URL. */
    bool IsCursorOnHyperlink() const;
    /** InsertHyperlinkOnCursor off a link, the other three on one; no editing in a read-only
        document. */
    void GetHyperlinkOnCursorState(QfxItemSet& rSet) const;
    /** ImageMapDialog: the image map editor shown or hidden; shown, it works on the one
        marked object. */
    void ToggleImageMapDialog(QfxRequest& rReq);
    /** ImageMapExecute: the editor's map given to the object it works on. */
    void ExecuteImageMapCommands(QfxRequest& rReq);
    /** ImageMapExecute is false only while the editor works on the one marked graphic. */
    void GetImageMapState(QfxItemSet& rSet) const;
    /** The shown editor works on the graphic or embedded object from now on, unless a text
        is edited. */
    void UpdateImageMapDialog(QdrObject* pObj);

    // ---- bitmap mask ---------------------------------------------------------------------
    /** BmpMaskPipette's flag, one for the process: while it is on, the mouse in a draw view
        samples the colour under it for the bitmap mask. */
    static bool IsPipetteActive();
    /** BmpMask: the bitmap mask shown or hidden. */
    void ToggleBitmapMask(QfxRequest& rReq);
    /** The shown window gets the document's colours; BmpMaskExec needs one marked picture
        and no edited text. */
    void GetBitmapMaskState(QfxItemSet& rSet) const;
    /** BmpMaskPipette sets the flag; BmpMaskExec puts the marked picture, masked, in its
        place (a linked one once the user lets its link go), one undo step. */
    void ExecuteBitmapMaskCommands(QfxRequest& rReq);
    /** A press in the view while the pipette is on: the window takes the sampled colour. */
    void NotifyPipetteClick();
    /** The mouse over the window while the pipette is on: the colour under it sampled. */
    void SamplePipetteColor(const MouseEvent& rMEvt, ::Window& rWin);

    // ---- fontwork ------------------------------------------------------------------------
    /** FontWork: the fontwork dialog shown or hidden by the argument, else toggled. */
    void ShowFontWork(QfxRequest& rReq);
    /** The one marked text object's fontwork attributes, by command; the shown dialog gets
        the document's colours. Disabled without exactly one text object with text. */
    void GetFontWorkState(QfxItemSet& rSet) const;
    /** The arguments' fontwork attributes set on the one marked object (no presentation
        object); a standard form asks the open dialog to make the object that form. */
    void ExecuteFontWorkCommands(QfxRequest& rReq);

    // ---- extrusion and fontwork bars -----------------------------------------------------
    /** The commands the drawing layer's extrusion and fontwork bars run. */
    static bool IsExtrusionOrFontworkBarCommand(sal_uInt16 nSlot);
    /** Hands such a command to its bar with the view and the frame's bindings. */
    void ExecuteExtrusionOrFontworkBarCommand(QfxRequest& rReq);
    /** The bars' command states (the last step of the view mode state). */
    void GetModeSwitchingMenuState(QfxItemSet& rSet) const;

    // ---- scanner -------------------------------------------------------------------------
    /** TwainSelect and TwainTransfer. */
    static bool IsScannerCommand(sal_uInt16 nSlot);
    /** The choice of the scanner's source, or a scan whose end OnScannerEvent hears. */
    void ExecuteScannerCommand(QfxRequest& rReq);
    /** A scan ended: its picture goes onto the page, or fills the one marked empty picture
        placeholder. */
    void OnScannerEvent();
    /** The office's scanner manager, asked for once per shell; false without one (the
        scanner commands are disabled then). */
    bool HasScannerManager();

protected:
    /** Page scroll mode: the thumb moved to another page. */
    void SwitchPageByIndex(sal_uInt16 nIndex) override
    {
        SetCurrentPageTabId(sal_uInt16(nIndex + 1));
    }

protected:
    /** The drawing's shell shows its layers in a tab bar of their own. */
    void CreateLayerTabBar();
    /** The slide of the current tab with its notes page, one undo step. */
    void deleteCurrentPage();
    /** The layer of the current layer tab, when the user agrees. */
    /** The name dialog for the page or master of the current tab. */
    void renameCurrentPage();
    /** Whether the page (or master) of the index is the one shown, with its tab current and
        named after it. */
    bool isShownWithItsTab(sal_uInt16 nIndex, bool bMaster) const;
    /** A tab bar dragged to its split size: it gets that width (one pixel left to the scroll
        bar at most) and the horizontal scroll bar right of it the rest of the view's width. */
    void ShareWidthWithScrollBar(TabBar& rBar);

private:
    static void InitInterface_Impl();
    /** A new text frame holding the field, its top left at the position or centred in the
        window. */
    void insertFieldFrame(const QvxFieldItem& rField, const Point* pPos);
    void insertLayer(QfxRequest& rReq);
    void modifyLayer(QfxRequest& rReq);
    void deleteLayer();
    /** DeleteSnapItem: the snap line or point at the pixel goes. */
    void deleteSnapLineAt(const Point& rPixel);
    /** Ctrl+Enter in a text: the next text frame, title or outline of the page is edited, or a
        new slide is made after the last one. */
    void editNextTextObject();
    void jumpToPage(const QfxRequest& rReq);
    void openObjectBookmark(const QfxRequest& rReq);
    /** The drawing view over the document, the current page shown, the selection tool on. */
    void constructDrawView();
    /** The selected slides as the range the next view of the document takes up, and the
        slide this shell showed. */
    void rememberSlideSelection() const;
    void showCurrentPage();
    /** The layer states and the kind's help lines of the drawing view, into the frame view
        or back from it: they belong to the frame, not to the page shown. */
    void writeLayersAndLinesTo(FrameView& rView) const;
    void readLayersAndLinesFrom(FrameView& rView);
    /** The view area round the first page of the kind, and the drawing view's work area. */
    void setupPageGeometry();
    /** What the drawing view paints of the shown page. */
    void setupPagePainting();
    void fillPageTabs();
    /** In master mode the selected slide is one that uses the master shown: the first
        selected one that does, else the first that does, else the first slide. */
    void selectSlideOfMaster(const QdPage& rMaster);
    QdPage* slideOfMaster(const QdPage& rMaster) const;
    /** The text of a page's tab: a slide's name, a master's layout name. */
    rtl::OUString tabText(QdPage& rPage) const;
    FunctionReference createFunction(QfxRequest& rReq, bool bPermanent);
    /** BeforeObject, BehindObject: the function that waits for the reference object. */
    void startDisplayOrder(QfxRequest& rReq);
    /** The function becomes current until it hands back to the one current now. */
    void startTemporaryFunction(const FunctionReference& xFunction);
    // The style commands: the style editing function over the request's style.
    void executeStyleCommand(QfxRequest& rReq);
    /** The indexes of the selected slides in slide order. */
    std::unique_ptr<std::vector<sal_uInt16>> selectedSlides() const;
    /** The window's visible area goes into the zoom list. */
    void recordVisibleArea();
    void invalidateZoomStates();
    /** ZoomPlus: the page width first, then twice the zoom there was. */
    void zoomIn(QfxRequest& rReq);
    /** Zoom: by its zoom item, or by the zoom dialog without one. */
    void zoomByItem(QfxRequest& rReq);
    void invalidateDrawingTools();
    /** The old function deactivated and let go. */
    void endOldFunction();
    /** CreateFieldControl: a control bound to the column its descriptor argument names,
        centred in the window and marked; nothing without the argument or a page. */
    void insertFieldControl(const QfxRequest& rReq, View& rView);
    bool masterPlaceholderMarked(View& rView);

    /** The drawing view's application background and document colours from the colour
        configuration (read when the shell is made and when the configuration changes). */
    void configureAppBackgroundColor();
    class ColorConfigListener : public QfxListener
    {
    public:
        explicit ColorConfigListener(DrawViewShell& rShell);
        const qvtools::ColorConfig& GetConfig() const { return maConfig; }
        void Notify(QfxBroadcaster& rBC, const QfxHint& rHint) override;

    private:
        DrawViewShell& mrShell;
        qvtools::ColorConfig maConfig;
    };

    /** The document shell's mode changed: a read-only document keeps no creation tool, and a
        change of the read-only state switches form design mode to the editable state. */
    void documentModeChanged();
    class DocShellModeListener : public QfxListener
    {
    public:
        DocShellModeListener(DrawViewShell& rShell, QfxBroadcaster& rDocShell);
        void Notify(QfxBroadcaster& rBC, const QfxHint& rHint) override;

    private:
        DrawViewShell& mrShell;
    };

    DECL_LINK(ClipboardChanged, TransferableDataHelper*);
    /** A text edit begun or ended: the object bars follow once the command that did it has
        run (it may be one of the text bar's own, which must not go while it runs). */
    DECL_LINK(OnTextEditEvent, void*);
    void listenToTextEdits();
    /** The page tab bar's split handle dragged: the bar (and the layer tab bar) and the
        horizontal scroll bar share the width left of the vertical scroll bar. */
    DECL_LINK(OnTabSplitterMoved, TabBar*);
    /** Ends a drag out of a ruler at the release; false when none runs. */
    bool endRulerDrag(const MouseEvent& rMEvt);
    /** The marked objects into the rectangle the rulers gave, unless it is what they saw. */
    void setMarkedRectFromRuler(const Rectangle& rRect);
    /** Left and right (upper and lower) borders of every page and master page of the kind. */
    void setPageBordersFromRuler(bool bLeftRight, sal_Int32 nFirst, sal_Int32 nSecond,
                                 QdUndoGroup& rGroup);
    void putPositionAndSize(QfxItemSet& rSet) const;
    /** The drawing view's application background colour for the kind of document. */
    Color appBackgroundColor();
    void readClipboardFormats();
    // What the clipboard offers now, read again, and the paste commands told.
    void refreshPasteState();
    void invalidatePasteSlots();
    /** The selection clipboard's data inserted at the event's position (a middle click), or a
        link in it as a URL field. */
    void pasteSelection(const CommandEvent& rCEvt, ::Window& rWin);

    static QfxInterface* pInterface;
    std::unique_ptr<View> mpDrawView;
    std::unique_ptr<ColorConfigListener> mpColorConfigListener;
    std::unique_ptr<DocShellModeListener> mpModeListener;
    // The document shell's read-only state as last seen.
    bool mbReadOnly = false;
    rtl::Reference<TransferableClipboardListener> mxClipEvtLstnr;
    std::unique_ptr<QvxClipboardFmtItem> mpCurrentClipboardFormats;
    bool mbPastePossible = false;
    std::unique_ptr<TabControl> mpTabControl;
    std::unique_ptr<LayerTabBar> mpLayerTabBar;
    LayerTabBar* mpAttachedLayerTabBar = nullptr;
    std::function<void()> mfDetachLayerTabBar;
    bool mbLayerModeActive = false;
    bool mbInSwitchPage = false;
    bool mbZoomOnPage = true;
    Point maMousePos{-1, -1};
    /** The marked objects' rectangle as the rulers were last told it. */
    Rectangle maMarkRect;
    Point maButtonDownPos{-1, -1};
    bool mbMousePosFreezed = false;
    bool mbIsRulerDrag = false;
    PageKind mePageKind;
    EditMode meEditMode = EM_PAGE;
    sal_uInt16 mnCurrentTabId = 1;
    /** The slide edited in master mode, compared only: it may have gone since. */
    const QdPage* mpActualPage = nullptr;
    sal_uInt32 mnLockCount = 0;
    ToolBoxSlots maToolBoxSlots = StartToolBoxSlots();
    /** A page switch asked for during a paint, run after it. */
    tools::DeferredCall maSwitchPageCall;
    /** The object bars picked again after a text edit began or ended. */
    tools::DeferredCall maObjectBarCall;
    /** Not owned: the base's events go with the base. */
    std::weak_ptr<tools::EventMultiplexer> mpTextEditEvents;
    void DetachScanner();
    /** Ends the show that runs in this shell's windows: it cannot outlive them. */
    void StopPresentationShownHere();
    com::tav::quor::orv::Reference<com::tav::quor::scanner::XScannerManager> mxScannerManager;
    com::tav::quor::orv::Reference<com::tav::quor::lang::XEventListener> mxScannerListener;
    bool mbScannerAsked = false;
};
} // namespace qd
