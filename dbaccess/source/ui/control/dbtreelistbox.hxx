// The tree in which the database front end shows data sources, tables, queries and their
// parts: selection changes reported once the selection has been still for 900 ms, the editing
// keys routed to handlers, vetoable expansion, drag and drop and quick help through a listener,
// scrolling near the edges while something is dragged over, and a context menu built by a
// provider and enabled from its controller.

#pragma once

#include <misc/moduledbu.hxx>

#include <basetools/link.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <cppo/interfacecontainer.hxx>
#include <guikit/timer.hxx>
#include <guikit/treelist.hxx>
#include <orv/Any.hxx>
#include <orv/Reference.hxx>
#include <uitools/transfer.hxx>

#include <memory>
#include <set>
#include <vector>

class PopupMenu;

namespace dared
{

class IController;

class IControlActionListener
{
public:
    /** True when rText was filled with the quick help of the entry. */
    virtual bool provideQuickHelp(QvLBoxEntry* pEntry, rtl::OUString& rText) const = 0;
    /** True when a drag was started. */
    virtual bool beginDrag(sal_Int8 nAction, const Point& rPosPixel) = 0;
    /** The drop action the data offered would get here (DND_ACTION_NONE refuses). */
    virtual sal_Int8 checkDrop(const AcceptDropEvent& rEvent,
                               const std::vector<sal_uInt32>& rFlavors) = 0;
    virtual sal_Int8 performDrop(const ExecuteDropEvent& rEvent) = 0;

protected:
    ~IControlActionListener() = default;
};

class IContextMenuProvider
{
public:
    /** A new menu the caller owns, or null for none. */
    virtual PopupMenu* buildContextMenu(const Control* pControl) = 0;
    /** The controller that states and executes the menu's commands. */
    virtual IController& menuCommandController() = 0;
    /** The context menu interceptors that see (and may change) the menu before it shows; null
        for none. */
    virtual cppo::OInterfaceContainerHelper* contextMenuInterceptors() { return nullptr; }
    /** What the control's menu is about, as the interceptors are given it. */
    virtual orv::Any currentSelection(const Control* /*pControl*/) { return {}; }

protected:
    ~IContextMenuProvider() = default;
};

class IEntryFilter
{
public:
    virtual bool acceptsEntry(QvLBoxEntry* pEntry) const = 0;

protected:
    ~IEntryFilter() = default;
};

/** Given to the edited handler: the entry renamed and the new text, which the handler may
    change. */
struct DBTreeEditedEntry
{
    QvLBoxEntry* pEntry = nullptr;
    rtl::OUString aNewText;
};

/** Runs the first handler when a point lies in the bottom band of an output area, the second
    when it lies in the top band. */
struct EdgeScroller
{
    Link aNearBottom;
    Link aNearTop;
    void scrollIfNearEdge(const Point& rPos, const Size& rOutputSize) const;
};

class DBTreeListBox : public QvTreeListBox, public DropTargetHelper
{
public:
    DBTreeListBox(Window* pParent,
                  const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB,
                  WinBits nStyle = WB_TABSTOP | WB_BORDER, bool bHandleEnterKey = false);
    ~DBTreeListBox() override;

    void setControlActionListener(IControlActionListener* p) { m_pActionListener = p; }
    void setContextMenuProvider(IContextMenuProvider* p) { m_pContextMenuProvider = p; }
    void SetPreExpandHandler(const Link& r) { m_aPreExpandHandler = r; }
    void SetSelChangeHdl(const Link& r) { m_aSelChangeHdl = r; }
    void setCutHandler(const Link& r) { m_aCutHandler = r; }
    void setCopyHandler(const Link& r) { m_aCopyHandler = r; }
    void setPasteHandler(const Link& r) { m_aPasteHandler = r; }
    void setDeleteHandler(const Link& r) { m_aDeleteHandler = r; }
    void setEnterKeyHdl(const Link& r) { m_aEnterKeyHdl = r; }
    /** Asked with the entry before it is edited in place; 0 refuses (so does no handler). */
    void setEditingHandler(const Link& r) { m_aEditingHandler = r; }
    /** Told with a DBTreeEditedEntry after an entry was edited in place. */
    void setEditedHandler(const Link& r) { m_aEditedHandler = r; }

    /** The first direct child of pParent (of the top level when null) with exactly that text
        that the filter, when given, accepts. */
    QvLBoxEntry* GetEntryByName(const rtl::OUString& rName, QvLBoxEntry* pParent = nullptr,
                                const IEntryFilter* pFilter = nullptr) const;
    /** Lets the entry ask for its children again the next time it is expanded. */
    void resetEntryExpandable(QvLBoxEntry* pEntry);

    /** The entries selected, kept from the select and deselect handlers. */
    const std::set<QvLBoxEntry*>& getSelectedEntries() const { return m_aSelectedEntries; }
    bool isSelectionReportPending() const { return m_aTimer.IsActive(); }
    /** Starts dragging the entry at the point through the listener. */
    void StartDrag(sal_Int8 nAction, const Point& rPosPixel);

    void MouseButtonDown(const MouseEvent& rMEvt) override;
    void KeyInput(const KeyEvent& rKEvt) override;
    void RequestHelp(const HelpEvent& rHEvt) override;
    void Command(const CommandEvent& rCEvt) override;
    void StateChanged(StateChangedType nType) override;
    void SelectHdl() override;
    void DeselectHdl() override;
    void RequestingChilds(QvLBoxEntry* pParent) override;

    sal_Int8 AcceptDrop(const AcceptDropEvent& rEvt) override;
    sal_Int8 ExecuteDrop(const ExecuteDropEvent& rEvt) override;

protected:
    void ModelHasRemoved(QvLBoxEntry* pEntry) override;
    bool EditingEntry(QvLBoxEntry* pEntry) override;
    /** Sets the text the edited handler leaves; the toolkit applies none itself. */
    bool EditedEntry(QvLBoxEntry* pEntry, const rtl::OUString& rNewText) override;
    /** The provider's menu enabled from its controller, disabled items left out, as its
        context menu interceptors leave it; null without provider or menu, or when an
        interceptor cancelled it. The caller owns it. */
    PopupMenu* CreateContextMenu();
    void ExcecuteContextMenuAction(sal_uInt16 nSelectedPopupEntry);

private:
    /** The menu each interceptor saw in turn; rebuilt from their triggers when one changed
        it, null when one cancelled it. */
    std::unique_ptr<PopupMenu> offerToInterceptors(std::unique_ptr<PopupMenu> pMenu,
                                                   cppo::OInterfaceContainerHelper& rInterceptors);
    void implRestartTimer();
    QvLBoxEntry* ImplLastEntry() const;
    DECL_LINK(OnTimeOut, void*);
    DECL_LINK(OnResetEntry, QvLBoxEntry*);
    DECL_LINK(ScrollUpHdl, void*);
    DECL_LINK(ScrollDownHdl, void*);

    OModuleClient m_aModuleClient;
    EdgeScroller m_aScrollHelper;
    Timer m_aTimer;
    Point m_aMousePos;
    std::set<QvLBoxEntry*> m_aSelectedEntries;
    std::vector<sal_uInt32> m_aResetEvents;
    QvLBoxEntry* m_pDragedEntry = nullptr;
    IControlActionListener* m_pActionListener = nullptr;
    IContextMenuProvider* m_pContextMenuProvider = nullptr;
    Link m_aPreExpandHandler;
    Link m_aSelChangeHdl;
    Link m_aCutHandler;
    Link m_aCopyHandler;
    Link m_aPasteHandler;
    Link m_aDeleteHandler;
    Link m_aEnterKeyHdl;
    Link m_aEditingHandler;
    Link m_aEditedHandler;
    bool m_bHandleEnterKey;
    orv::Reference<com::tav::quor::lang::XMultiServiceFactory> m_xORB;
};

} // namespace dared
