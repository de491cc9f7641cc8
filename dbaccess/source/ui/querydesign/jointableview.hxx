// The view on which table windows lie and connection lines join them; the relation and query
// designs build on it. Here: the table windows with their field lists (the source and target of
// the field drag that joins two tables), the connections and their lines (drawn, hit, selected,
// removed with Delete), and the view's bookkeeping of both in its controller's design data.

#pragma once

#include <querydesign/tableconnectiondata.hxx>

#include <com/tav/quor/accessibility/XAccessible.hxx>
#include <guikit/treelist.hxx>
#include <rtl/ref.hxx>
#include <guikit/scrbar.hxx>
#include <guikit/timer.hxx>
#include <guikit/window.hxx>
#include <uitools/transfer.hxx>

#include <map>
#include <memory>
#include <vector>

class FixedImage;
class FixedText;
class OutputDevice;
class QfxUndoAction;

namespace dared
{

class OJoinController;
class OJoinTableView;
class OTableWindow;
class OTableWindowListBox;
class OJoinDesignViewAccess;
class OTableWindowAccess;
class OConnectionLineAccess;

/** A field of a table window: its field list and the entry. */
struct OJoinDragInfo
{
    OTableWindowListBox* pListBox = nullptr;
    QvLBoxEntry* pEntry = nullptr;
};

/** The fields of a table window; a field dragged onto a field of another window joins them. */
/** n pixels at the window's zoom. */
long zoomed(const Window& rWindow, long n);

/** A window's own font, kept from before any zoom, for the window's text at each zoom. */
class OZoomedFont
{
public:
    explicit OZoomedFont(const Window& rWindow) : m_aBase(rWindow.GetFont()) {}
    /** The window takes the kept font scaled by its zoom (the kept one itself at 1). */
    void applyTo(Window& rWindow) const;

private:
    Font m_aBase;
};

class OTableWindowListBox : public QvTreeListBox, public DropTargetHelper
{
public:
    /** The join field format, and the one a drag of the all-columns entry adds. */
    static constexpr sal_uInt32 FORMAT_JOIN_FIELD = 82;
    static constexpr sal_uInt32 FORMAT_JOIN_ALL_FIELDS = 81;

    explicit OTableWindowListBox(OTableWindow* pParent);
    ~OTableWindowListBox() override;

    OTableWindow* tableWindow() const { return m_pTabWin; }
    /** The first entry of that text; case is ignored when the database does not keep mixed
        case quoted names apart. */
    QvLBoxEntry* findEntryByText(const rtl::OUString& rText) const;

    void Command(const CommandEvent& rCEvt) override;
    sal_Int8 AcceptDrop(const AcceptDropEvent& rEvt) override;
    sal_Int8 ExecuteDrop(const ExecuteDropEvent& rEvt) override;
    /** The field a drag of a field list carries; empty for any other data. */
    static OJoinDragInfo
    draggedField(const com::tav::quor::orv::Reference<com::tav::quor::datatransfer::XTransferable>&
                     xTransferable);
    /** The drag that started here ended. */
    void dragFinished();
    /** A double click on a field: the view decides what it does. */
    bool DoubleClickHdl() override;
    // A field pressed and moved starts the drag; let go over another window's field, it drops
    // there.
    void MouseButtonDown(const MouseEvent& rMEvt) override;
    void MouseMove(const MouseEvent& rMEvt) override;
    void MouseButtonUp(const MouseEvent& rMEvt) override;
    void KeyInput(const KeyEvent& rKEvt) override;
    /** A zoom scales the fields' text and rows. */
    void StateChanged(StateChangedType nType) override;
    void GetFocus() override;
    void LoseFocus() override;

private:
    static long doDrop(void* pThis, void*);
    static long afterDrag(void* pThis, void*);
    /** The drop target under the point (screen pixels): another window's field list, the
        query design's grid; null over this list or where no target is. */
    DropTargetHelper* dropTargetAt(const Point& rScreen);
    /** The running drag moved to the point (screen pixels): the target under it is asked,
        the one it left told. */
    void dragMovedTo(const Point& rScreen);

    OTableWindow* m_pTabWin;
    OZoomedFont m_aFont{*this};
    sal_uInt32 m_nDropEvent = 0;
    sal_uInt32 m_nAfterDragEvent = 0;
    OJoinDragInfo m_aDropSource;
    OJoinDragInfo m_aDropDest;
    Point m_aPressPos;
    /** The window of the target the drag is over: the target is found again through it, so a
        target that went during the drag is not asked. */
    Window* m_pDragOver = nullptr;
    bool m_bMayDrag = false;
    bool m_bDragging = false;
};

class OTableWindowColumnsListener;

/** A table window: a table of the design, a title and the table's fields. */
class OTableWindow : public Window
{
public:
    static constexpr long MIN_WIDTH = 90;
    static constexpr long MIN_HEIGHT = 80;

    OTableWindow(OJoinTableView* pParent, const TTableWindowData& pData);
    ~OTableWindow() override;

    com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySet> tableObject() const
    {
        return m_pData->tableObject();
    }
    /** The name the window shows. */
    virtual rtl::OUString displayName() const = 0;
    const TTableWindowData& windowData() const { return m_pData; }
    OJoinTableView* joinView() const;
    OTableWindowListBox* listBox() const { return m_pListBox; }
    FixedText* title() const { return m_pTitle; }
    /** The icon of the window's kind (table, view or query) before the title. */
    FixedImage* typeIcon() const { return m_pIcon; }
    /** Whether the field of that entry is a column of the table's primary key. */
    bool isKeyField(const QvLBoxEntry* pEntry) const;

    /** The edges of the window a press at the position (window pixels) sizes: SIZING_*. */
    sal_uInt16 sizingFlags(const Point& rPos) const;
    /** The window's rectangle (view pixels) with the flagged edges at the point of the view,
        inside the view's output size. */
    Rectangle sizingRect(sal_uInt16 nFlags, const Point& rViewPos, const Size& rOutput) const;
    static constexpr sal_uInt16 SIZING_TOP = 1;
    static constexpr sal_uInt16 SIZING_BOTTOM = 2;
    static constexpr sal_uInt16 SIZING_LEFT = 4;
    static constexpr sal_uInt16 SIZING_RIGHT = 8;
    /** The window's accessible object, made on the first request and kept. */
    com::tav::quor::orv::Reference<com::tav::quor::accessibility::XAccessible> accessible();

    /** Makes the field list and fills it from the table's columns; false without columns. */
    virtual bool initialize();
    bool fillListBox();
    void clearListBox();
    /** The columns changed: the list shows them as they are now. */
    void columnsChanged();
    /** Binds the window's data to the table of its name on the connection (one made again)
        and lists that table's columns. */
    void
    rebind(const com::tav::quor::orv::Reference<com::tav::quor::qdbc::XConnection>& xConnection);
    /** Places the window (view pixels); its data keeps the place independent of scrolling. */
    void placeAt(const Point& rPixel);
    /** Sizes the window, at least MIN_WIDTH × MIN_HEIGHT at its zoom; its data keeps the
        size. */
    void resizeTo(const Size& rSize);

    void Resize() override;
    /** A zoom goes to the title and the field list, and the layout follows. */
    void StateChanged(StateChangedType nType) override;
    void Paint(const Rectangle& rRect) override;
    /** As wide as the title and as high as the fields need (a double click on the title). */
    void fitToContents();
    /** The context menu of the window (from its title or field list): Delete removes it. */
    void Command(const CommandEvent& rCEvt) override;
    static constexpr sal_uInt16 MENU_DELETE = 5713;
    /** A press on the border starts sizing the window. */
    void MouseButtonDown(const MouseEvent& rMEvt) override;
    /** The field list has the focus: the title is bold; leaving it lets go of the fields. */
    void setActive(bool bActive);
    bool isActive() const { return m_bActive; }
    /** Over the title: the table's full name. */
    void RequestHelp(const HelpEvent& rHEvt) override;
    /** Ctrl+arrow moves the window (by 1 pixel, after five presses 10, after fifteen 20),
        Ctrl+Shift+arrow moves its right or bottom edge; each one undo step. True when the
        key was one of these. */
    bool handleKeyInput(const KeyEvent& rKEvt);

private:
    void stopListeningToColumns();
    TTableWindowData m_pData;
    rtl::Reference<OTableWindowAccess> m_xAccessible;
    FixedImage* m_pIcon = nullptr;
    FixedText* m_pTitle = nullptr;
    OTableWindowListBox* m_pListBox = nullptr;
    std::vector<rtl::OUString> m_aKeyColumns;
    /** Hears the columns change and fills the list anew; told when the window goes. */
    rtl::Reference<OTableWindowColumnsListener> m_xColumnsListener;
    long m_nMoveCount = 0;
    long m_nMoveStep = 1;
    bool m_bActive = false;
    OZoomedFont m_aFont{*this};
};

class OTableConnection;

/** One pair of joined fields as drawn: from the source field's row to the destination's, with
    15-pixel stubs outside the windows' edges. */
class OConnectionLine
{
public:
    static constexpr long STUB = 15;

    OConnectionLine(OTableConnection* pConn, const OConnectionLineDataRef& pData);
    bool isValid() const { return pLineData != nullptr; }
    /** Computes the four points from the windows' places; false when a window is missing. */
    bool recalculate();
    Rectangle boundingRect() const;
    /** Whether the point lies within 5 pixels of the middle segment. */
    bool hitsPoint(const Point& rPos) const;
    void draw(OutputDevice& rDevice) const;
    /** The room above the source's (destination's) stub, a field row high, where a relation
        writes its mark; empty when the window has no field list. */
    Rectangle sourceTextRect() const;
    Rectangle destTextRect() const;

    OTableConnection* pConnection;
    OConnectionLineDataRef pLineData;
    Point aSourceConnPos, aDestConnPos, aSourceDescrPos, aDestDescrPos;
};

/** A connection between two table windows of the view, drawn on the view. */
class OTableConnection
{
public:
    OTableConnection(OJoinTableView* pView, const TTableConnectionData& pData);
    virtual ~OTableConnection();
    const TTableConnectionData& connectionData() const { return m_pData; }
    OJoinTableView* joinView() const { return m_pView; }
    /** The windows of the referencing and the referenced table; null when not on the view. */
    OTableWindow* sourceWindow() const;
    OTableWindow* destinationWindow() const;
    bool isConnectedTo(const OTableWindow* pWindow) const
    {
        return pWindow && (sourceWindow() == pWindow || destinationWindow() == pWindow);
    }

    /** One line per line data of the data, in order. */
    void syncLinesWithData();
    const std::vector<OConnectionLine>& lines() const { return m_aLines; }
    bool recomputeLines();
    bool isSelected() const { return m_bSelected; }
    void select();
    void deselect();
    void repaintConnection();
    Rectangle boundingRect() const;
    bool hitsPoint(const Point& rPos) const;
    virtual void draw(OutputDevice& rDevice);
    /** The connection's accessible object, made on the first request and kept. */
    com::tav::quor::orv::Reference<com::tav::quor::accessibility::XAccessible> accessible();

private:
    OJoinTableView* m_pView;
    TTableConnectionData m_pData;
    rtl::Reference<OConnectionLineAccess> m_xAccessible;
    std::vector<OConnectionLine> m_aLines;
    bool m_bSelected = false;
};

/** The window around a join view: the view, a horizontal and a vertical scroll bar and the box
    where they meet. The bars move the view's contents (OJoinTableView::scrollBy). */
class OScrollWindowHelper : public Window
{
public:
    static constexpr long LINE_SIZE = 50;
    static constexpr long INITIAL_RANGE = 1000;

    explicit OScrollWindowHelper(Window* pParent);
    void setTableView(OJoinTableView* pView) { m_pView = pView; }
    OJoinTableView* tableView() const { return m_pView; }
    ScrollBar& horzScrollBar() const { return *m_pHScroll; }
    ScrollBar& vertScrollBar() const { return *m_pVScroll; }
    /** The ranges for contents of that size (and a spacing more). */
    void resetRange(const Size& rSize);
    void Resize() override;
    AccessibleRole GetAccessibleRole() const override { return AccessibleRole::Panel; }

private:
    DECL_LINK(ScrollHdl, ScrollBar*);

    ScrollBar* m_pHScroll;
    ScrollBar* m_pVScroll;
    ScrollBarBox* m_pCorner;
    OJoinTableView* m_pView = nullptr;
};

class OJoinTableView : public Window
{
public:
    typedef std::map<rtl::OUString, OTableWindow*> OTableWindowMap;

    static constexpr long TABWIN_SPACING = 17;
    static constexpr long TABWIN_WIDTH_STD = 120;
    static constexpr long TABWIN_HEIGHT_STD = 120;

    explicit OJoinTableView(Window* pParent, WinBits nStyle = 0);
    ~OJoinTableView() override;

    /** The controller whose design data and undo manager the view keeps up to date; none
        for a view that only shows windows and connections. */
    void setController(OJoinController* pController) { m_pController = pController; }
    OJoinController* controller() const { return m_pController; }

    /** The windows by name, in name order; the view owns them. */
    const OTableWindowMap& tableWindowMap() const { return m_aTableMap; }
    OTableWindowMap* tableWindowMapPtr() { return &m_aTableMap; }
    /** Puts a window (a child of the view) on the view under the name of its data. */
    void addTableWindow(OTableWindow* pWindow);
    /** Takes the connection (the view owns it). */
    void addConnection(std::unique_ptr<OTableConnection> pConnection);
    const std::vector<std::unique_ptr<OTableConnection>>& connectionList() const
    {
        return m_aConnections;
    }

    /** Shows a new window for the table of that composed name under the window name; the
        window, or null when the table cannot be shown (the error was shown). */
    virtual OTableWindow* addTableWindow(const rtl::OUString& rComposedName,
                                         const rtl::OUString& rWindowName);
    /** Removes the window with its connections; false when a connection stays. */
    virtual bool removeTableWindow(OTableWindow* pWindow);
    /** The window leaves the view and its data the design; the caller holds it then. Its
        connections must be gone already. */
    void takeTableWindowOut(OTableWindow* pWindow);
    /** A window taken out comes back where it was, with its data. */
    void putTableWindowBack(OTableWindow* pWindow);
    /** Delete was pressed in a window's field list: the kind of view decides. */
    virtual void onWindowDeleteKey(OTableWindow*) {}
    /** A field dragged onto another: the kind of view decides what it joins. */
    virtual void addConnection(const OJoinDragInfo& rSource, const OJoinDragInfo& rDest);
    /** Puts a connection on the view; with bAddData its data joins the controller's list. */
    void insertConnection(std::unique_ptr<OTableConnection> pConnection, bool bAddData);
    /** Takes the connection off the view and its data out of the controller's list; it is
        deleted with bDelete, else the caller owns it from now on. */
    virtual bool removeConnection(OTableConnection* pConnection, bool bDelete);

    /** The first connection after pPrevious (from the start without) joining the two windows
        in either order; a null window matches any. The relation view shows every connection
        as it is, so bSkipHidden changes nothing here. */
    OTableConnection* findConnection(const OTableWindow* pFrom, const OTableWindow* pTo,
                                     bool bSkipHidden = false,
                                     const OTableConnection* pPrevious = nullptr) const;
    OTableWindow* findWindow(const rtl::OUString& rName) const;

    void selectConnection(OTableConnection* pConnection);
    void deselectConnection(OTableConnection* pConnection);
    OTableConnection* selectedConnection() const { return m_pSelectedConn; }

    /** The data of a new window, bound to the controller's connection; empty when the table
        is not found. */
    TTableWindowData createWindowDataChecked(const rtl::OUString& rComposedName,
                                             const rtl::OUString& rTableName,
                                             const rtl::OUString& rWindowName);
    /** Rows of 120 × 120 windows (at the view's zoom), 17 pixels apart, each window in the
        first gap wide enough. */
    void placeNewTableWindow(OTableWindow* pWindow);
    /** A zoom of the view scales its text and its windows' sizes and text; the windows'
        places stay. */
    void StateChanged(StateChangedType nType) override;
    Point scrollOffset() const { return m_aScrollOffset; }
    /** The controller's document is modified. */
    void markModified();
    /** Repaints and hands the action to the controller's undo manager. */
    void invalidateAndRecord(QfxUndoAction* pAction);
    /** The window follows the mouse (rViewPos: where it was taken, view pixels) until the
        button is let go; nothing in a read-only design. */
    void startWindowMove(OTableWindow* pWindow, const Point& rViewPos);
    /** The window was moved from rOldPosition (independent of scrolling): an undo action. */
    void onTableWindowMoved(OTableWindow* pWindow, const Point& rOldPosition);
    /** The window's flagged edges follow the mouse until the button is let go. */
    void startWindowResize(OTableWindow* pWindow, sal_uInt16 nSizingFlags);
    /** The window was sized from the pixel place and size: an undo action. */
    void onTableWindowSized(OTableWindow* pWindow, const Point& rOldPixel, const Size& rOldSize);

    // ---- scrolling (within an OScrollWindowHelper; without one nothing scrolls) -----------
    /** The scroll window the view lies in, or none. */
    OScrollWindowHelper* scrollWindow() const;
    /** Scrolls the contents by nDelta pixels along one axis; with bMoveScrollBar the bar's
        thumb moves first (limited to its range). True when the whole delta was applied. */
    bool scrollBy(long nDelta, bool bHorizontal, bool bMoveScrollBar);
    /** Scrolls until the rectangle (independent of scrolling) lies in the view; false when it
        cannot. */
    bool scrollIntoView(const Point& rPosition, const Size& rSize);
    void scrollWindowIntoView(OTableWindow* pWindow);
    /** A window moved near an edge scrolls the view that way; true when it scrolled. */
    bool autoScroll();
    /** A field of a window was double-clicked; the kind of view decides what it does. */
    virtual void onFieldDoubleClicked(OTableWindowListBox*, QvLBoxEntry*) {}

    void MouseButtonDown(const MouseEvent& rMEvt) override;
    void MouseButtonUp(const MouseEvent& rMEvt) override;
    void MouseMove(const MouseEvent& rMEvt) override;
    void KeyInput(const KeyEvent& rKEvt) override;
    void Paint(const Rectangle& rRect) override;
    /** The windows keep their places independent of scrolling. */
    void Resize() override;
    /** Tab and Shift+Tab go through the windows (in name order) and then the lines; Return
        on a selected line opens its join. */
    long PreNotify(NotifyEvent& rNEvt) override;
    /** The wheel scrolls the view; the context menu of a line deletes or edits its join. */
    void Command(const CommandEvent& rCEvt) override;
    static constexpr sal_uInt16 MENU_DELETE_CONNECTION = 5713;
    static constexpr sal_uInt16 MENU_EDIT_CONNECTION = 12146;
    /** The view's accessible object: its children are the table windows, then the
        connections. */
    com::tav::quor::orv::Reference<com::tav::quor::accessibility::XAccessible> accessible();

protected:
    virtual TTableWindowData createWindowData(const rtl::OUString& rComposedName,
                                              const rtl::OUString& rTableName,
                                              const rtl::OUString& rWindowName);
    virtual OTableWindow* createTableWindow(const TTableWindowData& pData);
    /** Whether a window may show a stored query: as far as the controller lets queries in. */
    virtual bool allowsQueries() const;

public:
    /** Whether another table window may come: the design is editable and the database takes
        one more table in a SELECT. */
    virtual bool canAddTable() const;
    /** The window whose field list took the focus last. */
    void noteActiveWindow(OTableWindow* pWindow);
    OTableWindow* lastActiveWindow() const { return m_pLastFocusTabWin; }
    /** The focus to the last active window's field list, else the first window's. */
    void focusTableWindow();
    /** Without a selected line the focus goes on to a table window. */
    void GetFocus() override;

protected:
    virtual void onConnectionActivated(OTableConnection*) {}

private:
    /** The accessible child event for a window or connection that came or went. */
    void notifyAccessibleChild(OTableWindow* pNew, OTableWindow* pOld);
    void notifyAccessibleChild(OTableConnection* pNew, OTableConnection* pOld);

    OTableWindowMap m_aTableMap;
    std::vector<std::unique_ptr<OTableConnection>> m_aConnections;
    rtl::Reference<OJoinDesignViewAccess> m_xAccessible;
    OJoinController* m_pController = nullptr;
    OTableConnection* m_pSelectedConn = nullptr;
    OTableWindow* m_pLastFocusTabWin = nullptr;
    DECL_LINK(AutoScrollHdl, Timer*);
    void travel(bool bForward);
    void endWindowMove(const Point& rPos);
    void endWindowResize(const Point& rPos);

    OTableWindow* m_pMovingWin = nullptr;
    OTableWindow* m_pSizingWin = nullptr;
    sal_uInt16 m_nSizingFlags = 0;
    Rectangle m_aSizingRect;
    Rectangle m_aDragRect;
    Point m_aDragOffset;
    Point m_aLastMouse;
    Point m_aScrollOffset;
    Timer m_aAutoScrollTimer;
    // The zoom the windows' sizes are scaled to: a new zoom scales them from this one, so
    // going back to a zoom gives back the sizes it had.
    Fraction m_aWindowsZoom{1, 1};
    OZoomedFont m_aFont{*this};
};

} // namespace dared
