// The database tree list box: the tree control of data sources, tables, queries and columns.
#include <control/dbtreelistbox.hxx>

#include <controller/icontroller.hxx>

#include <awtbridge/orvhelper.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/ui/ContextMenuExecuteEvent.hxx>
#include <com/tav/quor/ui/XContextMenuInterceptor.hxx>
#include <com/tav/quor/view/XSelectionSupplier.hxx>
#include <cppo/exception.hxx>
#include <cppo/implbase.hxx>
#include <framework/actiontriggerhelper.hxx>
#include <guikit/event.hxx>
#include <guikit/help.hxx>
#include <guikit/menu.hxx>
#include <guikit/svapp.hxx>

#include <memory>

namespace dared
{

namespace
{
// The height of the bands at the top and bottom in which a drag scrolls the tree.
constexpr long EDGE_BAND_HEIGHT = 12;
constexpr sal_uInt32 SELECTION_REPORT_DELAY_MS = 900;

bool isSeparator(const Menu& rMenu, sal_uInt16 nPos)
{
    return rMenu.GetItemType(nPos) == MENUITEM_SEPARATOR;
}

// Leaves out the disabled items, then separators that lead, trail or follow another.
void removeDisabledEntries(Menu& rMenu)
{
    for (sal_uInt16 nPos = rMenu.GetItemCount(); nPos-- > 0;)
        if (!isSeparator(rMenu, nPos) && !rMenu.IsItemEnabled(rMenu.GetItemId(nPos)))
            rMenu.RemoveItem(nPos);
    for (sal_uInt16 nPos = rMenu.GetItemCount(); nPos-- > 0;)
    {
        const bool bLast = nPos + 1 == rMenu.GetItemCount();
        if (isSeparator(rMenu, nPos) &&
            (nPos == 0 || bLast || isSeparator(rMenu, sal_uInt16(nPos + 1))))
            rMenu.RemoveItem(nPos);
    }
}

// Enables each item from the controller; an item with a sub menu when the sub menu keeps one.
void enableEntries(Menu& rMenu, const IController& rController)
{
    for (sal_uInt16 nPos = 0; nPos < rMenu.GetItemCount(); ++nPos)
    {
        if (isSeparator(rMenu, nPos))
            continue;
        const sal_uInt16 nId = rMenu.GetItemId(nPos);
        if (PopupMenu* pPopup = rMenu.GetPopupMenu(nId))
        {
            enableEntries(*pPopup, rController);
            removeDisabledEntries(*pPopup);
            rMenu.EnableItem(nId, pPopup->GetItemCount() > 0);
        }
        else
        {
            const rtl::OUString aCommand = rMenu.GetItemCommand(nId);
            rMenu.EnableItem(nId, aCommand.isEmpty() ? rController.isCommandEnabled(nId)
                                                     : rController.isCommandEnabled(aCommand));
        }
    }
}

/** What an interceptor is told the menu is about; it cannot be changed from there. */
class SelectionSupplier : public cppo::WeakImplHelper<com::tav::quor::view::XSelectionSupplier>
{
public:
    explicit SelectionSupplier(orv::Any aSelection) : m_aSelection(std::move(aSelection)) {}
    bool select(const orv::Any&) override
    {
        throw com::tav::quor::lang::IllegalArgumentException(
            u"The selection of a context menu cannot be changed",
            static_cast<cppo::OWeakObject*>(this), 1);
    }
    orv::Any getSelection() override { return m_aSelection; }
    void addSelectionChangeListener(
        const orv::Reference<com::tav::quor::view::XSelectionChangeListener>&) override
    {
    }
    void removeSelectionChangeListener(
        const orv::Reference<com::tav::quor::view::XSelectionChangeListener>&) override
    {
    }

private:
    orv::Any m_aSelection;
};

// A menu rebuilt from an interceptor's triggers numbers its items anew: each takes the id its
// command has at the controller, so choosing it runs that command.
void assignCommandIds(Menu& rMenu, IController& rController)
{
    for (sal_uInt16 nPos = 0; nPos < rMenu.GetItemCount(); ++nPos)
    {
        if (isSeparator(rMenu, nPos))
            continue;
        const sal_uInt16 nOldId = rMenu.GetItemId(nPos);
        if (PopupMenu* pPopup = rMenu.GetPopupMenu(nOldId))
        {
            assignCommandIds(*pPopup, rController);
            continue;
        }
        const rtl::OUString aCommand = rMenu.GetItemCommand(nOldId);
        // The menu's own items keep their ids.
        if (framework::ActionTriggerHelper::slotOf(aCommand) == nOldId)
            continue;
        const sal_uInt16 nId = rController.registerCommandURL(aCommand);
        const rtl::OUString aText = rMenu.GetItemText(nOldId);
        const Image aImage = rMenu.GetItemImage(nOldId);
        const MenuItemBits nBits = rMenu.GetItemBits(nOldId);
        const std::string aHelp = rMenu.GetHelpId(nOldId);
        rMenu.RemoveItem(nPos);
        if (nId == 0)
        {
            // No command the controller can run: the item would do nothing.
            --nPos;
            continue;
        }
        rMenu.InsertItem(nId, aText, nBits, nPos);
        rMenu.SetItemCommand(nId, aCommand);
        if (!!aImage)
            rMenu.SetItemImage(nId, aImage);
        if (!aHelp.empty())
            rMenu.SetHelpId(nId, aHelp);
    }
}
} // namespace

void EdgeScroller::scrollIfNearEdge(const Point& rPos, const Size& rOutputSize) const
{
    Rectangle aBand(Point(0, rOutputSize.Height() - EDGE_BAND_HEIGHT),
                    Size(rOutputSize.Width(), EDGE_BAND_HEIGHT));
    if (aBand.IsInside(rPos))
    {
        aNearBottom.Call(nullptr);
        return;
    }
    aBand.SetPos(Point(0, 0));
    if (aBand.IsInside(rPos))
        aNearTop.Call(nullptr);
}

DBTreeListBox::DBTreeListBox(Window* pParent,
                             const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB,
                             WinBits nStyle, bool bHandleEnterKey)
    : QvTreeListBox(pParent, nStyle), DropTargetHelper(this), m_bHandleEnterKey(bHandleEnterKey),
      m_xORB(xORB)
{
    m_aTimer.SetTimeout(SELECTION_REPORT_DELAY_MS);
    m_aTimer.SetTimeoutHdl(LINK(this, DBTreeListBox, OnTimeOut));
    m_aScrollHelper.aNearBottom = LINK(this, DBTreeListBox, ScrollUpHdl);
    m_aScrollHelper.aNearTop = LINK(this, DBTreeListBox, ScrollDownHdl);
}

DBTreeListBox::~DBTreeListBox()
{
    m_aTimer.Stop();
    for (sal_uInt32 nEvent : m_aResetEvents)
        Application::RemoveUserEvent(nEvent);
    m_aSelectedEntries.clear();
}

QvLBoxEntry* DBTreeListBox::GetEntryByName(const rtl::OUString& rName, QvLBoxEntry* pParent,
                                           const IEntryFilter* pFilter) const
{
    for (sal_uInt32 i = 0;; ++i)
    {
        QvLBoxEntry* pChild = GetEntry(pParent, i);
        if (!pChild)
            return nullptr;
        if (pChild->GetText() == rName && (!pFilter || pFilter->acceptsEntry(pChild)))
            return pChild;
    }
}

void DBTreeListBox::resetEntryExpandable(QvLBoxEntry* pEntry)
{
    SetChildrenOnDemand(pEntry, true);
}

void DBTreeListBox::implRestartTimer()
{
    m_aTimer.Stop();
    m_aTimer.Start();
}

void DBTreeListBox::SelectHdl()
{
    m_aSelectedEntries.insert(GetHdlEntry());
    QvTreeListBox::SelectHdl();
    implRestartTimer();
}

void DBTreeListBox::DeselectHdl()
{
    m_aSelectedEntries.erase(GetHdlEntry());
    QvTreeListBox::DeselectHdl();
    implRestartTimer();
}

IMPL_LINK(DBTreeListBox, OnTimeOut, void*, /*pTimer*/)
{
    m_aTimer.Stop();
    m_aSelChangeHdl.Call(nullptr);
    return 0L;
}

void DBTreeListBox::ModelHasRemoved(QvLBoxEntry* pEntry)
{
    QvTreeListBox::ModelHasRemoved(pEntry);
    if (m_aSelectedEntries.erase(pEntry))
        m_aTimer.Stop();
    if (m_pDragedEntry == pEntry)
        m_pDragedEntry = nullptr;
}

bool DBTreeListBox::EditingEntry(QvLBoxEntry* pEntry)
{
    return m_aEditingHandler.Call(pEntry) != 0;
}

bool DBTreeListBox::EditedEntry(QvLBoxEntry* pEntry, const rtl::OUString& rNewText)
{
    DBTreeEditedEntry aEntry;
    aEntry.pEntry = pEntry;
    aEntry.aNewText = rNewText;
    if (m_aEditedHandler.Call(&aEntry))
    {
        m_aTimer.Stop();
        m_aSelectedEntries.erase(pEntry);
    }
    // The handler may have rebuilt the tree without the entry.
    if (IsValid(pEntry))
        SetEntryText(pEntry, aEntry.aNewText);
    return false;
}

void DBTreeListBox::StateChanged(StateChangedType nType)
{
    // Hidden, the pending report would describe a selection nobody sees.
    if (nType == STATE_CHANGE_VISIBLE)
        m_aTimer.Stop();
}

void DBTreeListBox::RequestingChilds(QvLBoxEntry* pParent)
{
    if (m_aPreExpandHandler.IsSet() && !m_aPreExpandHandler.Call(pParent))
    {
        // Vetoed: the entry must offer to expand again, once this expansion is over.
        m_aResetEvents.push_back(
            Application::PostUserEvent(LINK(this, DBTreeListBox, OnResetEntry), pParent));
    }
}

IMPL_LINK(DBTreeListBox, OnResetEntry, QvLBoxEntry*, pEntry)
{
    if (!m_aResetEvents.empty())
        m_aResetEvents.erase(m_aResetEvents.begin());
    if (IsValid(pEntry))
        resetEntryExpandable(pEntry);
    return 0L;
}

void DBTreeListBox::MouseButtonDown(const MouseEvent& rMEvt)
{
    if (rMEvt.GetClicks() == 2 && rMEvt.IsMod1() && !GetEntry(rMEvt.GetPosPixel()))
        return Window::MouseButtonDown(rMEvt);
    QvTreeListBox::MouseButtonDown(rMEvt);
}

void DBTreeListBox::KeyInput(const KeyEvent& rKEvt)
{
    const KeyFuncType eFunc = rKEvt.GetKeyCode().GetFunction();
    const sal_uInt16 nCode = rKEvt.GetKeyCode().GetCode();
    bool bHandled = false;
    auto route = [&](const Link& rHandler)
    {
        if (rHandler.IsSet() && !m_aSelectedEntries.empty())
        {
            bHandled = true;
            rHandler.Call(nullptr);
        }
    };
    switch (eFunc)
    {
    case KEYFUNC_CUT:
        route(m_aCutHandler);
        break;
    case KEYFUNC_COPY:
        route(m_aCopyHandler);
        break;
    case KEYFUNC_PASTE:
        route(m_aPasteHandler);
        break;
    case KEYFUNC_DELETE:
        route(m_aDeleteHandler);
        break;
    default:
        break;
    }
    if (nCode == KEY_RETURN)
    {
        bHandled = m_bHandleEnterKey;
        m_aEnterKeyHdl.Call(this);
    }
    if (!bHandled)
        QvTreeListBox::KeyInput(rKEvt);
}

void DBTreeListBox::RequestHelp(const HelpEvent& rHEvt)
{
    if (!m_pActionListener || !(rHEvt.GetMode() & HELPMODE_QUICK))
        return QvTreeListBox::RequestHelp(rHEvt);
    const Point aPos = ScreenToOutputPixel(rHEvt.GetMousePosPixel());
    QvLBoxEntry* pEntry = GetEntry(aPos);
    rtl::OUString sQuickHelp;
    if (pEntry && m_pActionListener->provideQuickHelp(pEntry, sQuickHelp))
    {
        const Rectangle aScreen(OutputToScreenPixel(GetEntryPosition(pEntry)),
                                Size(GetOutputSizePixel().Width(), GetEntryHeight()));
        Help::ShowQuickHelp(this, aScreen, sQuickHelp);
        return;
    }
    QvTreeListBox::RequestHelp(rHEvt);
}

sal_Int8 DBTreeListBox::AcceptDrop(const AcceptDropEvent& rEvt)
{
    if (!m_pActionListener)
        return DND_ACTION_NONE;
    QvLBoxEntry* pDropTarget = GetEntry(rEvt.maPosPixel);
    sal_Int8 nDropOption = DND_ACTION_NONE;
    if (rEvt.mnAction & DND_ACTION_MOVE)
    {
        if (!m_pDragedEntry)
        {
            nDropOption = m_pActionListener->checkDrop(rEvt, rEvt.maFormats);
            m_aMousePos = rEvt.maPosPixel;
            m_aScrollHelper.scrollIfNearEdge(m_aMousePos, GetOutputSizePixel());
            return nDropOption;
        }
        // Never into its own sub-tree.
        for (QvLBoxEntry* p = pDropTarget ? pDropTarget->GetParent() : nullptr; p;
             p = p->GetParent())
            if (p == m_pDragedEntry)
                return DND_ACTION_NONE;
    }
    nDropOption = m_pActionListener->checkDrop(rEvt, rEvt.maFormats);
    if ((nDropOption & DND_ACTION_MOVE) && m_pDragedEntry &&
        (pDropTarget == m_pDragedEntry || GetEntryByName(m_pDragedEntry->GetText(), pDropTarget)))
        nDropOption = sal_Int8(nDropOption & ~DND_ACTION_MOVE);
    m_aMousePos = rEvt.maPosPixel;
    m_aScrollHelper.scrollIfNearEdge(m_aMousePos, GetOutputSizePixel());
    return nDropOption;
}

sal_Int8 DBTreeListBox::ExecuteDrop(const ExecuteDropEvent& rEvt)
{
    return m_pActionListener ? m_pActionListener->performDrop(rEvt) : DND_ACTION_NONE;
}

void DBTreeListBox::StartDrag(sal_Int8 nAction, const Point& rPosPixel)
{
    if (!m_pActionListener)
        return;
    m_pDragedEntry = GetEntry(rPosPixel);
    if (m_pDragedEntry && m_pActionListener->beginDrag(nAction, rPosPixel))
        m_aTimer.Stop();
}

IMPL_LINK(DBTreeListBox, ScrollUpHdl, void*, /*pNone*/)
{
    QvLBoxEntry* pEntry = GetEntry(m_aMousePos);
    if (pEntry && pEntry != ImplLastEntry())
        ScrollOutputArea(-1);
    return 0L;
}

IMPL_LINK(DBTreeListBox, ScrollDownHdl, void*, /*pNone*/)
{
    QvLBoxEntry* pEntry = GetEntry(m_aMousePos);
    if (pEntry && pEntry != ImplLastEntry())
        ScrollOutputArea(1);
    return 0L;
}

QvLBoxEntry* DBTreeListBox::ImplLastEntry() const
{
    QvLBoxEntry* pLast = nullptr;
    for (QvLBoxEntry* p = First(); p; p = Next(p))
        pLast = p;
    return pLast;
}

PopupMenu* DBTreeListBox::CreateContextMenu()
{
    if (!m_pContextMenuProvider)
        return nullptr;
    std::unique_ptr<PopupMenu> pMenu(m_pContextMenuProvider->buildContextMenu(this));
    if (!pMenu)
        return nullptr;
    IController& rController = m_pContextMenuProvider->menuCommandController();
    enableEntries(*pMenu, rController);
    removeDisabledEntries(*pMenu);
    cppo::OInterfaceContainerHelper* pInterceptors =
        m_pContextMenuProvider->contextMenuInterceptors();
    if (!pInterceptors || pInterceptors->getLength() == 0)
        return pMenu.release();
    return offerToInterceptors(std::move(pMenu), *pInterceptors).release();
}

std::unique_ptr<PopupMenu>
DBTreeListBox::offerToInterceptors(std::unique_ptr<PopupMenu> pMenu,
                                   cppo::OInterfaceContainerHelper& rInterceptors)
{
    namespace ui = com::tav::quor::ui;
    ui::ContextMenuExecuteEvent aEvent;
    aEvent.SourceWindow = ZAVOrvHelper::GetInterface(this);
    aEvent.ExecutePosition.X = -1;
    aEvent.ExecutePosition.Y = -1;
    aEvent.ActionTriggerContainer =
        framework::ActionTriggerHelper::CreateActionTriggerContainerFromMenu(m_xORB, *pMenu);
    aEvent.Selection = new SelectionSupplier(m_pContextMenuProvider->currentSelection(this));
    bool bModified = false;
    cppo::OInterfaceIteratorHelper aIter(rInterceptors);
    bool bGoOn = true;
    while (bGoOn && aIter.hasMoreElements())
    {
        const orv::Reference<ui::XContextMenuInterceptor> xInterceptor(aIter.next(), orv::QUERY);
        if (!xInterceptor.is())
            continue;
        try
        {
            switch (xInterceptor->notifyContextMenuExecute(aEvent))
            {
            case ui::ContextMenuInterceptorAction_CANCELLED:
                return nullptr;
            case ui::ContextMenuInterceptorAction_EXECUTE_MODIFIED:
                bModified = true;
                bGoOn = false;
                break;
            case ui::ContextMenuInterceptorAction_CONTINUE_MODIFIED:
                bModified = true;
                break;
            default:
                break;
            }
        }
        catch (const com::tav::quor::lang::DisposedException& rEx)
        {
            // An interceptor that has gone is forgotten; the others still see the menu.
            if (rEx.Context == orv::Reference<orv::XInterface>(xInterceptor, orv::QUERY))
                aIter.remove();
        }
        catch (const orv::Exception&)
        {
            // A failing interceptor (a script's error) changes nothing and keeps the menu.
            cppo::logDroppedException();
        }
    }
    if (!bModified)
        return pMenu;
    auto pNewMenu = std::make_unique<PopupMenu>();
    framework::ActionTriggerHelper::CreateMenuFromActionTriggerContainer(
        *pNewMenu, aEvent.ActionTriggerContainer);
    aEvent.ActionTriggerContainer.clear();
    assignCommandIds(*pNewMenu, m_pContextMenuProvider->menuCommandController());
    return pNewMenu;
}

void DBTreeListBox::ExcecuteContextMenuAction(sal_uInt16 nSelectedPopupEntry)
{
    if (m_pContextMenuProvider && nSelectedPopupEntry)
        m_pContextMenuProvider->menuCommandController().executeChecked(nSelectedPopupEntry,
                                                                       IController::Arguments());
}

void DBTreeListBox::Command(const CommandEvent& rCEvt)
{
    switch (rCEvt.GetCommand())
    {
    case COMMAND_CONTEXTMENU:
    {
        std::unique_ptr<PopupMenu> pMenu(CreateContextMenu());
        // A menu whose every entry is disabled (nothing is selected) would open empty.
        if (!pMenu || pMenu->GetItemCount() == 0)
            return QvTreeListBox::Command(rCEvt);
        const Point aPos = rCEvt.IsMouseEvent() ? rCEvt.GetMousePosPixel() : Point(0, 0);
        ExcecuteContextMenuAction(pMenu->Execute(this, aPos));
        return;
    }
    case COMMAND_STARTDRAG:
        StartDrag(DND_ACTION_COPYMOVE, rCEvt.GetMousePosPixel());
        return;
    default:
        QvTreeListBox::Command(rCEvt);
    }
}

} // namespace dared
