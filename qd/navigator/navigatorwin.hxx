// The navigator window: its tool box (pen, first, previous, next and last page, drag mode,
// shape filter), the page and shape tree and the list of open documents, kept current by the
// navigator state and page name the draw view shell publishes.
#pragma once

#include <navigator/navigatortree.hxx>

#include <appframe/ctrlitem.hxx>
#include <appframe/msg.hxx>
#include <guikit/lstbox.hxx>
#include <guikit/toolbox.hxx>
#include <guikit/window.hxx>

#include <memory>
#include <vector>

class PopupMenu;
class QfxBindings;
class QfxListener;

namespace qd
{
class DrawDocShell;
class FrameView;
class QdNavigatorWin;

/** How an entry dragged out of the navigator goes into a document. */
enum NavigatorDragMode
{
    NAVIGATOR_DRAGTYPE_NONE = 0,
    NAVIGATOR_DRAGTYPE_URL = 1,
    NAVIGATOR_DRAGTYPE_LINK = 2,
    NAVIGATOR_DRAGTYPE_EMBEDDED = 3
};

/** The tool box items of the navigator. */
enum NavigatorToolBoxItem : sal_uInt16
{
    TBI_PEN = 2,
    TBI_FIRST = 3,
    TBI_PREVIOUS = 4,
    TBI_NEXT = 5,
    TBI_LAST = 6,
    TBI_DRAGTYPE = 7,
    TBI_SHAPE_FILTER = 11
};

/** The entries of the shape filter menu. */
enum NavigatorShapeFilter : sal_uInt16
{
    NAVIGATOR_NAMED_SHAPES = 1,
    NAVIGATOR_ALL_SHAPES = 2
};

inline constexpr sal_uInt16 SID_NAVIGATOR_PAGENAME = 27287;
inline constexpr sal_uInt16 SID_NAVIGATOR_STATE = 27288;
inline constexpr sal_uInt16 SID_NAVIGATOR_INIT = 27289;
inline constexpr sal_uInt16 SID_NAVIGATOR_PEN = 27291;

/** The text of a drag mode. */
sal_uInt16 GetDragModeResId(NavigatorDragMode eMode);

/** A listed document: its shell (not owned), whether it has a file and is the current one. */
struct NavigatorDocEntry
{
    DrawDocShell* pDocShell;
    bool bHasName;
    bool bActive;
};

/** Applies the navigator state (slot 27288) to the tool box and asks for a refill. */
class QdNavigatorControllerItem : public QfxControllerItem
{
public:
    QdNavigatorControllerItem(sal_uInt16 nId, QdNavigatorWin& rNavWin, QfxBindings& rBindings);
    void StateChanged(sal_uInt16 nSID, QfxItemState eState, const QfxPoolItem* pState) override;
    /** The state word to the tool box; with bRefill its refill bit asks for NavigatorInit. */
    void ApplyState(sal_uInt32 nState, bool bRefill);

private:
    QdNavigatorWin& mrNavWin;
};

/** Selects the current page's entry (slot 27287). */
class QdPageNameControllerItem : public QfxControllerItem
{
public:
    QdPageNameControllerItem(sal_uInt16 nId, QdNavigatorWin& rNavWin, QfxBindings& rBindings);
    void StateChanged(sal_uInt16 nSID, QfxItemState eState, const QfxPoolItem* pState) override;

private:
    QdNavigatorWin& mrNavWin;
};

class QdNavigatorWin : public ::Window
{
public:
    QdNavigatorWin(::Window* pParent, QfxBindings* pBindings);
    ~QdNavigatorWin() override;

    /** Fills the tree with the document unless it shows it already; called for NavigatorInit. */
    void InitTree(const QdDrawDocument* pDoc);
    /** Rebuilds the document list from the open presentations and drawings, a dropped file's
        line kept first. */
    void RefreshDocumentList();
    /** Lists the dropped file as the document list's first line, selected. */
    void RefreshDocumentList(const rtl::OUString& rFileName);
    /** Lists a dropped file (ListFile) when it is a presentation or drawing in a storage the
        presentation filters read; false (nothing listed) when it is none. */
    bool OpenDroppedFile(const rtl::OUString& rFileName);
    /** The file's (a URL's) slides and shapes in the tree, read by a document shell of the
        tree's, so that they can be dragged into a document, and the file as the document list's
        first line; the tree no longer follows the current document's changes. A file that
        cannot be read is reported and lists nothing. */
    void ListFile(const rtl::OUString& rFileURL);
    /** The entry of the selected document line; null when none or the dropped file's. */
    NavigatorDocEntry* GetDocumentEntry();
    /** The drag mode in force: as link needs a document with a file and a linkable selection. */
    NavigatorDragMode GetDragMode() const;
    NavigatorDragMode GetChosenDragMode() const { return meDragType; }

    QdPageObjsTLB& GetTree() { return *mpTree; }
    ToolBox& GetToolBox() { return *mpToolBox; }
    ListBox& GetDocumentList() { return *mpDocList; }
    QfxBindings* GetBindings() const { return mpBindings; }

    /** The tool box's drop-down menus: item 7 the drag modes, item 11 the shape filter. */
    void OpenDropdownMenu(sal_uInt16 nItemId);
    void SelectDragMode(sal_uInt16 nMode);
    void SelectShapeFilter(sal_uInt16 nFilter);

    void KeyInput(const KeyEvent& rKEvt) override;
    void Resize() override;
    void Paint(const Rectangle& rRect) override;
    void GetFocus() override;

private:
    DECL_LINK(OnToolboxSelect, void*);
    DECL_LINK(OnToolboxDropdown, void*);
    DECL_LINK(OnObjectDoubleClick, void*);
    DECL_LINK(OnDocumentSelect, void*);
    DECL_LINK(OnRefresh, void*);

    void Execute(sal_uInt16 nSlot, const QfxPoolItem& rItem, QfxCallMode nCall);
    void FillTreeWith(const DrawDocShell& rDocShell);
    /** The frame view of the document's view, where the shape filter is remembered. */
    FrameView* FrameViewOf(const DrawDocShell& rDocShell) const;
    /** Watches the document the tree lists, so that its changes ask for a new state. */
    void ListenTo(const QdDrawDocument* pDoc);
    friend class QdNavigatorControllerItem;
    friend class QdPageNameControllerItem;

    std::unique_ptr<ToolBox> mpToolBox;
    std::unique_ptr<QdPageObjsTLB> mpTree;
    std::unique_ptr<ListBox> mpDocList;
    QfxBindings* mpBindings;
    // A dropped file is listed as the document list's first line.
    bool mbDocImported = false;
    rtl::OUString maDropFileName;
    NavigatorDragMode meDragType = NAVIGATOR_DRAGTYPE_EMBEDDED;
    std::vector<NavigatorDocEntry> maDocList;
    std::unique_ptr<QdNavigatorControllerItem> mpNavigatorCtrlItem;
    std::unique_ptr<QdPageNameControllerItem> mpPageNameCtrlItem;
    std::unique_ptr<QfxListener> mpWatcher;
    const QdDrawDocument* mpListenedDoc = nullptr;
    sal_uInt32 mnRefreshEvent = 0;
};
} // namespace qd
