// The trees of database objects driven as a user drives them: clicks and keys posted to real
// windows, the selection report on the virtual clock, drags offered to the tree, a context
// menu chosen by script, and check boxes that follow their sub-trees.
#include <controller/icontroller.hxx>
#include <control/dbtreelistbox.hxx>
#include <control/marktree.hxx>

#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/container/XIndexContainer.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <com/tav/quor/ui/ContextMenuExecuteEvent.hxx>
#include <com/tav/quor/ui/XContextMenuInterceptor.hxx>
#include <com/tav/quor/view/XSelectionSupplier.hxx>
#include <cppo/implbase.hxx>
#include <cppo/interfacecontainer.hxx>
#include <guikit/event.hxx>
#include <guikit/help.hxx>
#include <guikit/menu.hxx>
#include <guikit/svapp.hxx>
#include <guikit/window.hxx>
#include <rtl/ref.hxx>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{

using rtl::OUString;

void press(sal_uInt16 nCode)
{
    Window::DispatchKeyInput(KeyEvent(0, KeyCode(nCode)));
}

// Where the keys go that the tree passes on.
class KeyParent : public WorkWindow
{
public:
    KeyParent() : WorkWindow(nullptr) {}
    void KeyInput(const KeyEvent& rKEvt) override
    {
        aKeys.push_back(rKEvt.GetKeyCode().GetFullCode());
    }
    std::vector<sal_uInt16> aKeys;
};

// Counts the calls of a link and keeps its last argument; answers nResult.
struct Hits
{
    int n = 0;
    void* pLast = nullptr;
    long nResult = 1;
    Link link() { return Link(this, &Hits::call); }
    static long call(void* pThis, void* pArg)
    {
        auto* p = static_cast<Hits*>(pThis);
        ++p->n;
        p->pLast = pArg;
        return p->nResult;
    }
};

class FakeController : public dared::IController
{
public:
    void acquire() noexcept override {}
    void release() noexcept override {}
    void executeUnChecked(sal_uInt16, const Arguments&) override {}
    void executeUnChecked(const com::tav::quor::util::URL&, const Arguments&) override {}
    void executeChecked(sal_uInt16 nId, const Arguments&) override { aExecuted.push_back(nId); }
    void executeChecked(const com::tav::quor::util::URL&, const Arguments&) override {}
    bool isCommandEnabled(const OUString&) const override { return false; }
    bool isCommandEnabled(sal_uInt16 nId) const override { return aEnabled.count(nId) > 0; }
    sal_uInt16 registerCommandURL(const OUString& rURL) override
    {
        const auto it = aRegistered.find(std::string(rURL.toUtf8()));
        return it == aRegistered.end() ? 0 : it->second;
    }
    void notifyHiContrastChanged() override {}
    bool isDataSourceReadOnly() const override { return false; }
    com::tav::quor::orv::Reference<com::tav::quor::frame::XController> getXController() override
    {
        return {};
    }
    bool interceptUserInput(const NotifyEvent&) override { return false; }

    std::map<sal_uInt16, bool> aEnabled;
    std::vector<sal_uInt16> aExecuted;
    // The ids the controller gives commands it is asked to register.
    std::map<std::string, sal_uInt16> aRegistered;
};

class FakeActions : public dared::IControlActionListener, public dared::IContextMenuProvider
{
public:
    bool provideQuickHelp(QvLBoxEntry* pEntry, OUString& rText) const override
    {
        if (pEntry->GetText() != "tables")
            return false;
        rText = "All tables";
        return true;
    }
    bool beginDrag(sal_Int8, const Point&) override { return true; }
    sal_Int8 checkDrop(const AcceptDropEvent&, const std::vector<sal_uInt32>&) override
    {
        ++nChecks;
        return nAnswer;
    }
    sal_Int8 performDrop(const ExecuteDropEvent&) override { return DND_ACTION_COPY; }

    PopupMenu* buildContextMenu(const Control*) override
    {
        auto* pMenu = new PopupMenu;
        pMenu->InsertItem(1, "Open");
        pMenu->InsertSeparator();
        pMenu->InsertItem(2, "Delete");
        pMenu->InsertSeparator();
        pMenu->InsertItem(3, "Copy");
        pMenu->InsertItem(4, "Create");
        pMenu->SetPopupMenu(4, &maSub);
        return pMenu;
    }
    dared::IController& menuCommandController() override { return aController; }

    sal_Int8 nAnswer = DND_ACTION_COPYMOVE;
    int nChecks = 0;
    FakeController aController;
    PopupMenu maSub;
};

namespace ui = com::tav::quor::ui;
using Action = ui::ContextMenuInterceptorAction;

// Does what it is told with the menu it sees and answers its action.
class Interceptor : public cppo::WeakImplHelper<ui::XContextMenuInterceptor>
{
public:
    explicit Interceptor(std::function<Action(const ui::ContextMenuExecuteEvent&)> aDo)
        : m_aDo(std::move(aDo))
    {
    }
    Action notifyContextMenuExecute(const ui::ContextMenuExecuteEvent& rEvent) override
    {
        ++nCalls;
        return m_aDo(rEvent);
    }
    int nCalls = 0;

private:
    std::function<Action(const ui::ContextMenuExecuteEvent&)> m_aDo;
};

// The menu's provider with interceptors; the menu is about the entry "a".
class InterceptedActions : public FakeActions
{
public:
    cppo::OInterfaceContainerHelper* contextMenuInterceptors() override { return &aInterceptors; }
    com::tav::quor::orv::Any currentSelection(const Control*) override
    {
        return com::tav::quor::orv::Any(OUString(u"a"));
    }
    rtl::Reference<Interceptor> add(std::function<Action(const ui::ContextMenuExecuteEvent&)> aDo)
    {
        rtl::Reference<Interceptor> x(new Interceptor(std::move(aDo)));
        aInterceptors.addInterface(static_cast<ui::XContextMenuInterceptor*>(x.get()));
        return x;
    }

    osl::Mutex aMutex;
    cppo::OInterfaceContainerHelper aInterceptors{aMutex};
};

// Appends a trigger of the command to the menu the interceptor sees.
void appendTrigger(const ui::ContextMenuExecuteEvent& rEvent, const OUString& rText,
                   const OUString& rCommand)
{
    namespace orv = com::tav::quor::orv;
    namespace beans = com::tav::quor::beans;
    const orv::Reference<com::tav::quor::lang::XMultiServiceFactory> xFactory(
        rEvent.ActionTriggerContainer, orv::QUERY);
    const orv::Reference<beans::XPropertySet> xTrigger(
        xFactory->createInstance(u"com.tav.quor.ui.ActionTrigger"), orv::QUERY);
    xTrigger->setPropertyValue(u"Text", orv::Any(rText));
    xTrigger->setPropertyValue(u"CommandURL", orv::Any(rCommand));
    rEvent.ActionTriggerContainer->insertByIndex(rEvent.ActionTriggerContainer->getCount(),
                                                 orv::Any(xTrigger));
}

// What a menu shows, "-" for a separator; the chosen item is the one named nChoice.
std::vector<std::string> shownItems(PopupMenu& rMenu)
{
    std::vector<std::string> aShown;
    for (sal_uInt16 i = 0; i < rMenu.GetItemCount(); ++i)
        aShown.push_back(rMenu.GetItemType(i) == MENUITEM_SEPARATOR
                             ? "-"
                             : rMenu.GetItemText(rMenu.GetItemId(i)).toUtf8().getStr());
    return aShown;
}

sal_uInt16 idOf(PopupMenu& rMenu, const char* pText)
{
    for (sal_uInt16 i = 0; i < rMenu.GetItemCount(); ++i)
        if (rMenu.GetItemType(i) != MENUITEM_SEPARATOR &&
            rMenu.GetItemText(rMenu.GetItemId(i)) == OUString::createFromAscii(pText))
            return rMenu.GetItemId(i);
    return 0;
}

class TreeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Application::ImplResetForTest();
        Help::ImplResetForTest();
        PopupMenu::ResetScript();
        m_pTop = std::make_unique<KeyParent>();
        m_pTop->SetPosSizePixel(Point(0, 0), Size(300, 200));
        m_pTop->Show();
    }
    void TearDown() override
    {
        m_pTop.reset();
        PopupMenu::ResetScript();
        Application::ImplResetForTest();
    }
    template <class T> T* makeTree(bool bHandleEnter = false)
    {
        T* pTree;
        if constexpr (std::is_same_v<T, dared::DBTreeListBox>)
            pTree = new T(m_pTop.get(), {}, WB_TABSTOP, bHandleEnter);
        else
            pTree = new T(m_pTop.get(), {});
        pTree->SetPosSizePixel(Point(0, 0), Size(300, 200));
        pTree->Show();
        pTree->GrabFocus();
        return pTree;
    }
    void clickLine(QvTreeListBox& rTree, long nLine, long nX = 100, sal_uInt16 nModifier = 0)
    {
        const long nHeight = rTree.GetEntryHeight();
        m_pTop->SimulateClick(Point(nX, nLine * nHeight + nHeight / 2), 1, nModifier);
    }
    Point lineCentre(QvTreeListBox& rTree, long nLine)
    {
        return Point(100, nLine * rTree.GetEntryHeight() + rTree.GetEntryHeight() / 2);
    }

    std::unique_ptr<KeyParent> m_pTop;
};

} // namespace

TEST_F(TreeTest, TheSelectionIsReportedOnceItHasBeenStillFor900ms)
{
    auto* pTree = makeTree<dared::DBTreeListBox>();
    Hits aReports;
    pTree->SetSelChangeHdl(aReports.link());
    QvLBoxEntry* pA = pTree->InsertEntry("a");
    pTree->InsertEntry("b");
    clickLine(*pTree, 0);
    Application::AdvanceTime(600);
    press(KEY_DOWN); // the clock starts again
    Application::AdvanceTime(899);
    EXPECT_EQ(0, aReports.n);
    Application::AdvanceTime(1);
    EXPECT_EQ(1, aReports.n);
    EXPECT_EQ(std::set<QvLBoxEntry*>{pTree->GetEntry(nullptr, 1)}, pTree->getSelectedEntries());

    // Hiding the tree, and removing the entry reported, drop a pending report.
    clickLine(*pTree, 0);
    pTree->Hide();
    pTree->Show();
    Application::AdvanceTime(2000);
    EXPECT_EQ(1, aReports.n);
    clickLine(*pTree, 1);
    pTree->RemoveEntry(pTree->GetEntry(nullptr, 1));
    EXPECT_FALSE(pTree->isSelectionReportPending());
    Application::AdvanceTime(2000);
    EXPECT_EQ(1, aReports.n);
    EXPECT_TRUE(pTree->getSelectedEntries().empty());
    EXPECT_TRUE(pTree->IsValid(pA));
}

TEST_F(TreeTest, EditingKeysGoToTheirHandlersOnlyWithASelection)
{
    struct Case
    {
        const char* pWhat;
        bool bHandleEnter;
        bool bSelect;
        sal_uInt16 nKey;
        bool bHandlerCalled;
        bool bPassedOn; // to the window behind the tree
    };
    const Case aCases[] = {
        {"cut, nothing selected", false, false, KEY_X | KEY_MOD1, false, true},
        {"cut", false, true, KEY_X | KEY_MOD1, true, false},
        {"copy", false, true, KEY_C | KEY_MOD1, true, false},
        {"paste", false, true, KEY_V | KEY_MOD1, true, false},
        {"delete", false, true, KEY_DELETE, true, false},
        {"return, not consumed", false, true, KEY_RETURN, true, false},
        {"return, consumed", true, true, KEY_RETURN, true, false},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pWhat);
        auto* pTree = makeTree<dared::DBTreeListBox>(c.bHandleEnter);
        Hits aCut, aCopy, aPaste, aDelete, aEnter, aDouble;
        pTree->setCutHandler(aCut.link());
        pTree->setCopyHandler(aCopy.link());
        pTree->setPasteHandler(aPaste.link());
        pTree->setDeleteHandler(aDelete.link());
        pTree->setEnterKeyHdl(aEnter.link());
        pTree->SetDoubleClickHdl(aDouble.link());
        pTree->InsertEntry("a");
        if (c.bSelect)
            clickLine(*pTree, 0);
        m_pTop->aKeys.clear();
        press(c.nKey);
        const int nCalls = aCut.n + aCopy.n + aPaste.n + aDelete.n + aEnter.n;
        EXPECT_EQ(c.bHandlerCalled ? 1 : 0, nCalls);
        EXPECT_EQ(c.bPassedOn, !m_pTop->aKeys.empty());
        if (c.nKey == KEY_RETURN)
        {
            EXPECT_EQ(pTree, aEnter.pLast);
            // Not consumed, Return reaches the tree, which runs the double-click handler.
            EXPECT_EQ(c.bHandleEnter ? 0 : 1, aDouble.n);
        }
        delete pTree;
    }
}

TEST_F(TreeTest, AVetoedExpansionOffersToExpandAgain)
{
    auto* pTree = makeTree<dared::DBTreeListBox>();
    Hits aPreExpand;
    aPreExpand.nResult = 0;
    pTree->SetPreExpandHandler(aPreExpand.link());
    QvLBoxEntry* pTables = pTree->InsertEntry("tables", nullptr, true);
    QvLBoxEntry* pQueries = pTree->InsertEntry("queries", nullptr, true);
    EXPECT_FALSE(pTree->Expand(pTables));
    EXPECT_EQ(pTables, aPreExpand.pLast);
    pTree->SetChildrenOnDemand(pTables, false); // as the toolkit leaves a failed expansion
    Application::Reschedule(true);
    EXPECT_TRUE(pTables->IsChildrenOnDemand()) << "the posted reset ran";

    // A reset posted for an entry that went before it ran does nothing.
    EXPECT_FALSE(pTree->Expand(pQueries));
    pTree->RemoveEntry(pQueries);
    Application::Reschedule(true);
    EXPECT_EQ(1u, pTree->GetEntryCount());

    // Allowed, the handler fills the entry.
    aPreExpand.nResult = 1;
    EXPECT_FALSE(pTree->Expand(pTables)) << "nothing was inserted";
    pTree->InsertEntry("t1", pTables);
    EXPECT_TRUE(pTree->Expand(pTables));
}

TEST_F(TreeTest, EntriesAreFoundByTheirExactNameAmongTheDirectChildren)
{
    auto* pTree = makeTree<dared::DBTreeListBox>();
    QvLBoxEntry* pSource = pTree->InsertEntry("Bibliography");
    QvLBoxEntry* pTables = pTree->InsertEntry("tables", pSource);
    QvLBoxEntry* pBiblio = pTree->InsertEntry("biblio", pTables);
    QvLBoxEntry* pSecond = pTree->InsertEntry("biblio", pTables);
    EXPECT_EQ(pSource, pTree->GetEntryByName("Bibliography"));
    EXPECT_EQ(nullptr, pTree->GetEntryByName("bibliography")) << "case matters";
    EXPECT_EQ(nullptr, pTree->GetEntryByName("tables")) << "only the top level without parent";
    EXPECT_EQ(pBiblio, pTree->GetEntryByName("biblio", pTables));
    struct NotFirst : dared::IEntryFilter
    {
        QvLBoxEntry* pFirst;
        bool acceptsEntry(QvLBoxEntry* p) const override { return p != pFirst; }
    } aFilter;
    aFilter.pFirst = pBiblio;
    EXPECT_EQ(pSecond, pTree->GetEntryByName("biblio", pTables, &aFilter));
}

TEST_F(TreeTest, DropsAreCheckedAgainstTheDraggedEntry)
{
    auto* pTree = makeTree<dared::DBTreeListBox>();
    FakeActions aActions;
    pTree->setControlActionListener(&aActions);
    // Lines: 0 folder, 1 query, 2 sub, 3 other, 4 query (in other)
    QvLBoxEntry* pFolder = pTree->InsertEntry("folder");
    pTree->InsertEntry("query", pFolder);
    QvLBoxEntry* pSub = pTree->InsertEntry("sub", pFolder);
    QvLBoxEntry* pOther = pTree->InsertEntry("other");
    pTree->InsertEntry("query", pOther);
    pTree->Expand(pFolder);
    pTree->Expand(pOther);
    ASSERT_EQ(pSub, pTree->GetEntry(lineCentre(*pTree, 2)));
    struct Case
    {
        const char* pWhat;
        long nDragLine; // -1: the drag came from elsewhere
        long nDropLine;
        sal_Int8 nAnswer;
        sal_Int8 nExpected;
    };
    const Case aCases[] = {
        {"into its own sub-tree", 0, 2, DND_ACTION_COPYMOVE, DND_ACTION_NONE},
        {"onto itself", 2, 2, DND_ACTION_COPYMOVE, DND_ACTION_COPY},
        {"where one of that name is", 1, 3, DND_ACTION_MOVE | DND_ACTION_LINK, DND_ACTION_LINK},
        {"somewhere else", 2, 3, DND_ACTION_COPYMOVE, DND_ACTION_COPYMOVE},
        {"from elsewhere", -1, 2, DND_ACTION_MOVE, DND_ACTION_MOVE},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pWhat);
        pTree->StartDrag(DND_ACTION_COPYMOVE,
                         c.nDragLine < 0 ? Point(5, 190) : lineCentre(*pTree, c.nDragLine));
        aActions.nAnswer = c.nAnswer;
        AcceptDropEvent aEvent;
        aEvent.mnAction = DND_ACTION_MOVE;
        aEvent.maPosPixel = lineCentre(*pTree, c.nDropLine);
        EXPECT_EQ(c.nExpected, pTree->AcceptDrop(aEvent));
    }
    ExecuteDropEvent aDrop;
    aDrop.mnAction = DND_ACTION_COPY;
    aActions.nAnswer = DND_ACTION_COPY;
    EXPECT_EQ(DND_ACTION_COPY, DropTargetHelper::DropOnWindow(pTree, aDrop));
    pTree->setControlActionListener(nullptr);
    EXPECT_EQ(DND_ACTION_NONE, pTree->AcceptDrop(AcceptDropEvent()));
}

TEST_F(TreeTest, ADragNearTheBottomScrollsOneEntryAtATimeButNotPastTheLast)
{
    auto* pTree = makeTree<dared::DBTreeListBox>();
    FakeActions aActions;
    pTree->setControlActionListener(&aActions);
    const long nHeight = pTree->GetEntryHeight();
    // Four entries more than the tree shows.
    const long nRows = 200 / nHeight + 4;
    for (long i = 0; i < nRows; ++i)
        pTree->InsertEntry(OUString::number(i));
    AcceptDropEvent aEvent;
    aEvent.mnAction = DND_ACTION_COPY;
    aEvent.maPosPixel = Point(50, 195);
    pTree->AcceptDrop(aEvent);
    EXPECT_EQ(1u, pTree->GetTopPos());
    pTree->AcceptDrop(aEvent);
    EXPECT_EQ(2u, pTree->GetTopPos());
    // It stops once the last entry is under the pointer.
    for (int i = 0; i < 10; ++i)
        pTree->AcceptDrop(aEvent);
    const sal_uInt32 nStopped = pTree->GetTopPos();
    EXPECT_EQ(sal_uInt32(nRows - 1 - 195 / nHeight), nStopped);
    EXPECT_EQ(pTree->GetEntry(nullptr, sal_uInt32(nRows - 1)), pTree->GetEntry(aEvent.maPosPixel));
    aEvent.maPosPixel = Point(50, 5); // the top band scrolls back
    pTree->AcceptDrop(aEvent);
    EXPECT_EQ(nStopped - 1, pTree->GetTopPos());
    aEvent.maPosPixel = Point(50, 100); // in between nothing moves
    pTree->AcceptDrop(aEvent);
    EXPECT_EQ(nStopped - 1, pTree->GetTopPos());
}

TEST_F(TreeTest, TheContextMenuOffersTheEnabledCommandsAndRunsTheChosenOne)
{
    auto* pTree = makeTree<dared::DBTreeListBox>();
    FakeActions aActions;
    aActions.maSub.InsertItem(5, "Table");
    aActions.aController.aEnabled = {{1, true}, {3, true}};
    pTree->setContextMenuProvider(&aActions);
    pTree->InsertEntry("a");
    std::vector<std::string> aShown;
    PopupMenu::SetScript(
        [&](PopupMenu& rMenu) -> sal_uInt16
        {
            for (sal_uInt16 i = 0; i < rMenu.GetItemCount(); ++i)
                aShown.push_back(rMenu.GetItemType(i) == MENUITEM_SEPARATOR
                                     ? "-"
                                     : rMenu.GetItemText(rMenu.GetItemId(i)).toUtf8().getStr());
            return 3;
        });
    m_pTop->DispatchCommand(CommandEvent(Point(10, 10), COMMAND_CONTEXTMENU, true));
    // "Delete" is disabled and the sub menu has nothing enabled: one separator is left.
    EXPECT_EQ((std::vector<std::string>{"Open", "-", "Copy"}), aShown);
    EXPECT_EQ(std::vector<sal_uInt16>{3}, aActions.aController.aExecuted);

    // Closed without a choice, nothing runs; without a provider no menu opens.
    PopupMenu::SetScript([](PopupMenu&) -> sal_uInt16 { return 0; });
    m_pTop->DispatchCommand(CommandEvent(Point(10, 10), COMMAND_CONTEXTMENU, true));
    EXPECT_EQ(1u, aActions.aController.aExecuted.size());
    // With nothing enabled (a right click on an empty tree) no empty menu opens.
    int nOpened = 0;
    PopupMenu::SetScript(
        [&nOpened](PopupMenu&) -> sal_uInt16
        {
            ++nOpened;
            return 0;
        });
    aActions.aController.aEnabled.clear();
    m_pTop->DispatchCommand(CommandEvent(Point(10, 10), COMMAND_CONTEXTMENU, true));
    EXPECT_EQ(0, nOpened);
    pTree->setContextMenuProvider(nullptr);
    PopupMenu::ResetScript();
    m_pTop->DispatchCommand(CommandEvent(Point(10, 10), COMMAND_CONTEXTMENU, true));
}

TEST_F(TreeTest, InterceptorsSeeTheMenuAndWhatTheyAddRunsItsCommand)
{
    auto* pTree = makeTree<dared::DBTreeListBox>();
    InterceptedActions aActions;
    aActions.aController.aEnabled = {{1, true}, {3, true}};
    aActions.aController.aRegistered = {{".orv:DBRefreshTables", 600}};
    pTree->setContextMenuProvider(&aActions);
    pTree->InsertEntry("a");
    std::vector<std::string> aSeen;
    const rtl::Reference<Interceptor> xAdding = aActions.add(
        [&](const ui::ContextMenuExecuteEvent& rEvent)
        {
            // The menu as it would show, what it is about, and no way to change that.
            for (sal_Int32 i = 0; i < rEvent.ActionTriggerContainer->getCount(); ++i)
                aSeen.push_back(std::to_string(i));
            OUString aAbout;
            rEvent.Selection->getSelection() >>= aAbout;
            EXPECT_EQ(aAbout, u"a");
            EXPECT_THROW(rEvent.Selection->select(com::tav::quor::orv::Any(aAbout)),
                         com::tav::quor::lang::IllegalArgumentException);
            EXPECT_EQ(rEvent.ExecutePosition.X, -1);
            appendTrigger(rEvent, u"~Refresh", u".orv:DBRefreshTables");
            appendTrigger(rEvent, u"Unknown", u".orv:NobodyServesThis");
            return ui::ContextMenuInterceptorAction_CONTINUE_MODIFIED;
        });
    const rtl::Reference<Interceptor> xLooking =
        aActions.add([](const ui::ContextMenuExecuteEvent&)
                     { return ui::ContextMenuInterceptorAction_IGNORED; });
    std::vector<std::string> aShown;
    const char* pChoice = "~Refresh";
    PopupMenu::SetScript(
        [&](PopupMenu& rMenu) -> sal_uInt16
        {
            aShown = shownItems(rMenu);
            return idOf(rMenu, pChoice);
        });
    m_pTop->DispatchCommand(CommandEvent(Point(10, 10), COMMAND_CONTEXTMENU, true));
    // Open, a separator and Copy were offered; a command the controller cannot run is left out.
    EXPECT_EQ(aSeen.size(), 3u);
    EXPECT_EQ((std::vector<std::string>{"Open", "-", "Copy", "~Refresh"}), aShown);
    EXPECT_EQ(std::vector<sal_uInt16>{600}, aActions.aController.aExecuted);
    EXPECT_EQ(xLooking->nCalls, 1);

    // The menu's own items keep their commands in the menu made again.
    pChoice = "Copy";
    m_pTop->DispatchCommand(CommandEvent(Point(10, 10), COMMAND_CONTEXTMENU, true));
    EXPECT_EQ((std::vector<sal_uInt16>{600, 3}), aActions.aController.aExecuted);
    pTree->setContextMenuProvider(nullptr);
}

TEST_F(TreeTest, AnInterceptorCancelsOrEndsTheRoundAndGoneOnesAreForgotten)
{
    auto* pTree = makeTree<dared::DBTreeListBox>();
    InterceptedActions aActions;
    aActions.aController.aEnabled = {{1, true}, {3, true}};
    pTree->setContextMenuProvider(&aActions);
    pTree->InsertEntry("a");
    // One that has gone, one whose script fails, one that cancels.
    rtl::Reference<Interceptor> xGone;
    xGone = aActions.add(
        [&](const ui::ContextMenuExecuteEvent&) -> Action
        {
            throw com::tav::quor::lang::DisposedException(
                u"gone", static_cast<ui::XContextMenuInterceptor*>(xGone.get()));
        });
    const rtl::Reference<Interceptor> xFailing =
        aActions.add([](const ui::ContextMenuExecuteEvent&) -> Action
                     { throw com::tav::quor::orv::RuntimeException(u"the script failed", {}); });
    const rtl::Reference<Interceptor> xCancelling =
        aActions.add([](const ui::ContextMenuExecuteEvent&)
                     { return ui::ContextMenuInterceptorAction_CANCELLED; });
    int nShown = 0;
    std::vector<std::string> aShown;
    PopupMenu::SetScript(
        [&](PopupMenu& rMenu) -> sal_uInt16
        {
            ++nShown;
            aShown = shownItems(rMenu);
            return 0;
        });
    m_pTop->DispatchCommand(CommandEvent(Point(10, 10), COMMAND_CONTEXTMENU, true));
    EXPECT_EQ(nShown, 0);
    EXPECT_EQ(xCancelling->nCalls, 1);
    EXPECT_EQ(aActions.aInterceptors.getLength(), 2);

    // One that shows its menu at once: those after it are not asked.
    aActions.aInterceptors.removeInterface(
        static_cast<ui::XContextMenuInterceptor*>(xCancelling.get()));
    aActions.add(
        [](const ui::ContextMenuExecuteEvent& rEvent)
        {
            rEvent.ActionTriggerContainer->removeByIndex(0);
            return ui::ContextMenuInterceptorAction_EXECUTE_MODIFIED;
        });
    const rtl::Reference<Interceptor> xLate =
        aActions.add([](const ui::ContextMenuExecuteEvent&)
                     { return ui::ContextMenuInterceptorAction_CANCELLED; });
    m_pTop->DispatchCommand(CommandEvent(Point(10, 10), COMMAND_CONTEXTMENU, true));
    EXPECT_EQ(nShown, 1);
    EXPECT_EQ((std::vector<std::string>{"-", "Copy"}), aShown);
    EXPECT_EQ(xLate->nCalls, 0);
    EXPECT_EQ(xFailing->nCalls, 2);
    EXPECT_EQ(xGone->nCalls, 1);
    pTree->setContextMenuProvider(nullptr);
}

TEST_F(TreeTest, QuickHelpComesFromTheListener)
{
    auto* pTree = makeTree<dared::DBTreeListBox>();
    FakeActions aActions;
    pTree->setControlActionListener(&aActions);
    pTree->InsertEntry("queries");
    pTree->InsertEntry("tables");
    Help::EnableQuickHelp();
    const Point aOnTables = pTree->OutputToScreenPixel(lineCentre(*pTree, 1));
    pTree->RequestHelp(
        HelpEvent(pTree->OutputToScreenPixel(lineCentre(*pTree, 0)), HELPMODE_QUICK));
    EXPECT_TRUE(Help::GetShown().empty()) << "no text for that entry";
    pTree->RequestHelp(HelpEvent(aOnTables, HELPMODE_QUICK));
    ASSERT_EQ(1u, Help::GetShown().size());
    EXPECT_EQ("All tables", Help::GetShown()[0].aText);
    EXPECT_EQ(Rectangle(pTree->OutputToScreenPixel(Point(4, pTree->GetEntryHeight())),
                        Size(300, pTree->GetEntryHeight())),
              Help::GetShown()[0].aScreenRect);
}

TEST_F(TreeTest, CheckingAFolderChecksItsSubTreeAndFoldersFollowTheirChildren)
{
    auto* pTree = makeTree<dared::OMarkableTreeListBox>();
    Hits aChecks;
    pTree->SetCheckHandler(aChecks.link());
    QvLBoxEntry* pFolder = pTree->InsertEntry("folder");
    QvLBoxEntry* pSub = pTree->InsertEntry("sub", pFolder);
    QvLBoxEntry* pT1 = pTree->InsertEntry("t1", pSub);
    QvLBoxEntry* pT2 = pTree->InsertEntry("t2", pFolder);
    pTree->Expand(pFolder);
    pTree->Expand(pSub);
    const long nBox = 6; // inside the box of a top-level entry
    clickLine(*pTree, 0, nBox);
    for (QvLBoxEntry* p : {pFolder, pSub, pT1, pT2})
        EXPECT_EQ(QV_BUTTON_CHECKED, pTree->GetCheckButtonState(p)) << p->GetText();
    EXPECT_EQ(1, aChecks.n);
    EXPECT_EQ(pTree, aChecks.pLast);

    clickLine(*pTree, 2, nBox + 24); // t1, two levels in
    EXPECT_EQ(QV_BUTTON_UNCHECKED, pTree->GetCheckButtonState(pSub));
    EXPECT_EQ(QV_BUTTON_TRISTATE, pTree->GetCheckButtonState(pFolder));
    EXPECT_EQ(QV_BUTTON_CHECKED, pTree->GetCheckButtonState(pT2)) << "a leaf keeps its state";
    clickLine(*pTree, 3, nBox + 12); // t2
    EXPECT_EQ(QV_BUTTON_UNCHECKED, pTree->GetCheckButtonState(pFolder));

    // A folder whose children all went keeps its own state.
    pTree->RemoveEntry(pT1);
    pTree->SetCheckButtonState(pSub, QV_BUTTON_CHECKED);
    clickLine(*pTree, 2, nBox + 12); // t2 again
    EXPECT_EQ(QV_BUTTON_CHECKED, pTree->GetCheckButtonState(pSub));
    EXPECT_EQ(QV_BUTTON_CHECKED, pTree->GetCheckButtonState(pFolder));
}

TEST_F(TreeTest, SpaceChecksTheEntryAndEveryOtherSelectedOne)
{
    auto* pTree = makeTree<dared::OMarkableTreeListBox>();
    pTree->SetSelectionMode(QV_MULTIPLE_SELECTION);
    QvLBoxEntry* pA = pTree->InsertEntry("a");
    QvLBoxEntry* pA1 = pTree->InsertEntry("a1", pA);
    QvLBoxEntry* pB = pTree->InsertEntry("b");
    QvLBoxEntry* pC = pTree->InsertEntry("c");
    m_pTop->aKeys.clear();
    press(KEY_SPACE); // nothing handled yet: the base has it, and passes it on
    EXPECT_EQ(1u, m_pTop->aKeys.size());
    clickLine(*pTree, 0);
    clickLine(*pTree, 1, 100, KEY_MOD1);
    for (sal_uInt16 nModifier : {KEY_MOD1, KEY_SHIFT})
    {
        press(KEY_SPACE | nModifier);
        EXPECT_EQ(QV_BUTTON_UNCHECKED, pTree->GetCheckButtonState(pB));
    }
    press(KEY_SPACE);
    for (QvLBoxEntry* p : {pA, pA1, pB})
        EXPECT_EQ(QV_BUTTON_CHECKED, pTree->GetCheckButtonState(p)) << p->GetText();
    EXPECT_EQ(QV_BUTTON_UNCHECKED, pTree->GetCheckButtonState(pC));
    press(KEY_SPACE);
    for (QvLBoxEntry* p : {pA, pA1, pB})
        EXPECT_EQ(QV_BUTTON_UNCHECKED, pTree->GetCheckButtonState(p)) << p->GetText();
}

TEST_F(TreeTest, RenamingGoesThroughTheHandlersWhichMayChangeTheText)
{
    auto* pTree = makeTree<dared::DBTreeListBox>();
    pTree->EnableInplaceEditing(true);
    QvLBoxEntry* pEntry = pTree->InsertEntry("orders");
    clickLine(*pTree, 0);
    press(KEY_F2);
    EXPECT_FALSE(pTree->IsEditingActive()) << "without an editing handler nothing is edited";

    Hits aEditing;
    pTree->setEditingHandler(aEditing.link());
    struct Renamer
    {
        int n = 0;
        static long call(void* pThis, void* pArg)
        {
            auto* pInfo = static_cast<dared::DBTreeEditedEntry*>(pArg);
            pInfo->aNewText = pInfo->aNewText.toAsciiUpperCase();
            return ++static_cast<Renamer*>(pThis)->n;
        }
    } aRenamer;
    pTree->setEditedHandler(Link(&aRenamer, &Renamer::call));
    press(KEY_F2);
    ASSERT_TRUE(pTree->IsEditingActive());
    EXPECT_EQ(pEntry, aEditing.pLast);
    for (sal_uInt16 nKey : {KEY_S, KEY_A, KEY_L, KEY_E, KEY_S})
        Window::DispatchKeyInput(KeyEvent(sal_Unicode('a' + (nKey - KEY_A)), KeyCode(nKey)));
    EXPECT_TRUE(pTree->isSelectionReportPending());
    press(KEY_RETURN);
    EXPECT_EQ(OUString(u"SALES"), pTree->GetEntryText(pEntry)) << "the handler's text";
    EXPECT_EQ(1, aRenamer.n);
    EXPECT_FALSE(pTree->isSelectionReportPending()) << "a rename drops the pending report";
    EXPECT_TRUE(pTree->getSelectedEntries().empty());
}
