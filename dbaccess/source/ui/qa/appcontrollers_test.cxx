// The application window's tool box and status bar controllers over a frame whose dispatches
// record what they are asked, on a tool box driven by posted mouse events and status changes.
#include <app/dbu_reghelper.hxx>
#include <app/statusbarcontroller.hxx>
#include <app/toolboxcontroller.hxx>
#include <browser/dbloader.hxx>

#include "dbfrontoffice.hxx"
#include "uiconfigstub.hxx"

#include <com/tav/quor/awt/MouseEvent.hxx>
#include <com/tav/quor/frame/FeatureStateEvent.hxx>
#include <com/tav/quor/frame/XDispatchProvider.hxx>
#include <com/tav/quor/frame/XFrame.hxx>
#include <com/tav/quor/lang/XSingleServiceFactory.hxx>
#include <com/tav/quor/ui/XImageManager.hxx>
#include <com/tav/quor/ui/XImageManagerSupplier.hxx>
#include <com/tav/quor/ui/XModuleUIConfigurationManagerSupplier.hxx>
#include <com/tav/quor/ui/XUIConfigurationManager.hxx>
#include <awtbridge/orvhelper.hxx>
#include <basetools/color.hxx>
#include <cppo/implbase.hxx>
#include <guikit/graphic.hxx>
#include <guikit/menu.hxx>
#include <guikit/svapp.hxx>
#include <guikit/toolbox.hxx>
#include <guikit/wall.hxx>
#include <guikit/window.hxx>
#include <itemstore/miscoptions.hxx>
#include <rtl/ref.hxx>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{

namespace orv = com::tav::quor::orv;
namespace awt = com::tav::quor::awt;
namespace beans = com::tav::quor::beans;
namespace frame = com::tav::quor::frame;
namespace lang = com::tav::quor::lang;
namespace ui = com::tav::quor::ui;
namespace util = com::tav::quor::util;
using quortest::utf8;
using rtl::OUString;

// One dispatch for all the commands the frame serves: who listens, and what ran.
class RecordingDispatch : public cppo::WeakImplHelper<frame::XDispatch>
{
public:
    // Records the URL with the number of arguments, so a plain button click shows up as
    // ".orv:DBNewTable args=0" and a stray argument would break the comparison.
    void dispatch(const util::URL& rURL, const orv::Sequence<beans::PropertyValue>& rArgs) override
    {
        aDispatched.push_back(utf8(rURL.Complete) + " args=" + std::to_string(rArgs.getLength()));
    }
    // Sends no status back on registration, so whatever state a controller holds right after
    // binding comes from the controller itself. Binding the same URL twice adds a second entry to
    // aListening, while the map keeps just the latest listener.
    void addStatusListener(const orv::Reference<frame::XStatusListener>& x,
                           const util::URL& rURL) override
    {
        aListening.push_back(utf8(rURL.Complete));
        aListeners[utf8(rURL.Complete)] = x;
    }
    // Goes by the URL alone and ignores which listener is passed. An empty aListeners therefore
    // means that a removal came in for each URL that was bound.
    void removeStatusListener(const orv::Reference<frame::XStatusListener>&,
                              const util::URL& rURL) override
    {
        aRemoved.push_back(utf8(rURL.Complete));
        aListeners.erase(utf8(rURL.Complete));
    }
    // Plays the frame's part: hands the listener of this command a state change. The assertion
    // ends only this function when nobody listens, so the calling test records the failure and
    // carries on.
    void send(const std::string& rCommand, bool bEnabled)
    {
        frame::FeatureStateEvent aEvent;
        aEvent.FeatureURL.Complete = quortest::ou(rCommand);
        aEvent.IsEnabled = bEnabled;
        auto it = aListeners.find(rCommand);
        ASSERT_NE(it, aListeners.end()) << rCommand << " has no listener";
        it->second->statusChanged(aEvent);
    }
    // The three vectors are histories that are never trimmed here, so tests compare order and
    // repeats. The map is the current state: who would hear a status change now.
    std::vector<std::string> aDispatched, aListening, aRemoved;
    std::map<std::string, orv::Reference<frame::XStatusListener>> aListeners;
};

// Serves as frame and dispatch provider in one object, so a controller handed the XFrame can query
// the same object for its dispatches.
class Frame : public cppo::WeakImplHelper<frame::XFrame, frame::XDispatchProvider>
{
public:
    Frame(RecordingDispatch* pDispatch, std::vector<std::string> aServed)
        : m_xDispatch(pDispatch), m_aServed(std::move(aServed))
    {
    }
    orv::Reference<frame::XController> getController() override { return {}; }
    bool isActive() override { return true; }
    void addFrameActionListener(const orv::Reference<frame::XFrameActionListener>&) override {}
    void removeFrameActionListener(const orv::Reference<frame::XFrameActionListener>&) override {}
    // Compares the complete URL exactly and ignores the target frame name and the search flags.
    // All served commands share one dispatch, which is why the recorder has to keep the URL with
    // each entry.
    orv::Reference<frame::XDispatch> queryDispatch(const util::URL& rURL, const OUString&,
                                                   sal_Int32) override
    {
        for (const std::string& r : m_aServed)
            if (r == utf8(rURL.Complete))
                return m_xDispatch;
        // A null dispatch is how a test says that a command is not available. The controller must
        // cope with it both when it binds and when it executes.
        return {};
    }
    orv::Sequence<orv::Reference<frame::XDispatch>>
    queryDispatches(const orv::Sequence<frame::DispatchDescriptor>&) override
    {
        return {};
    }

private:
    // The reference keeps the recorder alive as long as the frame, whatever the raw pointer passed
    // to the constructor is held by elsewhere.
    orv::Reference<frame::XDispatch> m_xDispatch;
    std::vector<std::string> m_aServed;
};

// Images are squares whose side tells the image type asked for: 16 + type.
class ImageManager : public cppo::WeakImplHelper<ui::XImageManager>
{
public:
    // Answers with one image per command in the order asked, so the caller can match images to
    // commands by index. An empty request gives an empty sequence.
    orv::Sequence<orv::Reference<com::tav::quor::graphic::XGraphic>>
    getImages(sal_Int16 nImageType, const orv::Sequence<OUString>& rCommands) override
    {
        orv::Sequence<orv::Reference<com::tav::quor::graphic::XGraphic>> aRet(
            rCommands.getLength());
        for (sal_Int32 i = 0; i < rCommands.getLength(); ++i)
        {
            // One entry per command and not per call: a menu with eight commands leaves eight
            // entries, each ending in the image type, such as ".orv:DBNewForm 4".
            aAsked.push_back(utf8(rCommands[i]) + " " + std::to_string(nImageType));
            // Type 0 gives a 16 pixel square and type 5 one of 21 pixels, so the width that
            // describe() prints reveals which type reached the menu.
            const long nSide = 16 + nImageType;
            aRet[i] = Graphic(BitmapEx(Bitmap(Size(nSide, nSide), 24))).GetXGraphic();
        }
        return aRet;
    }
    std::vector<std::string> aAsked;
};

// Notes the module asked for and gives the same manager for any name, so a wrong module name would
// show only in aModules and not as missing images.
class ConfigSupplier : public cppo::WeakImplHelper<ui::XModuleUIConfigurationManagerSupplier>
{
public:
    explicit ConfigSupplier(ImageManager* p)
        : m_xManager(new quortest::StubUIConfigurationManager(p))
    {
    }
    orv::Reference<ui::XUIConfigurationManager>
    getUIConfigurationManager(const OUString& rModule) override
    {
        aModules.push_back(utf8(rModule));
        return m_xManager;
    }
    std::vector<std::string> aModules;

private:
    orv::Reference<ui::XUIConfigurationManager> m_xManager;
};

// Knows a single service and returns null for any other name. A controller that starts to need
// another service from its factory will get null here until this class learns that name.
class ServiceManager : public cppo::WeakImplHelper<lang::XMultiServiceFactory>
{
public:
    explicit ServiceManager(ConfigSupplier* p) : m_xSupplier(p) {}
    orv::Reference<orv::XInterface> createInstance(const OUString& rName) override
    {
        if (rName == u"com.tav.quor.ui.ModuleUIConfigurationManagerSupplier")
            return orv::Reference<orv::XInterface>(m_xSupplier, orv::QUERY);
        return {};
    }
    orv::Reference<orv::XInterface>
    createInstanceWithArguments(const OUString& rName, const orv::Sequence<orv::Any>&) override
    {
        return createInstance(rName);
    }
    orv::Sequence<OUString> getAvailableServiceNames() override { return {}; }

private:
    orv::Reference<ui::XModuleUIConfigurationManagerSupplier> m_xSupplier;
};

// The order matters. It is the sorted order of the strings, and .orv:DBNewForm, the command the
// tests configure, is also the first of them. The list can therefore be compared directly with the
// order in which the controller registers its listeners.
const std::vector<std::string> NEW_OBJECT_COMMANDS = {
    ".orv:DBNewForm",   ".orv:DBNewQuery",           ".orv:DBNewQuerySql",
    ".orv:DBNewReport", ".orv:DBNewReportAutoPilot", ".orv:DBNewTable",
    ".orv:DBNewView",   ".orv:DBNewViewSQL"};

// What a menu shows, one line per item: id, text, command, enabled, image side.
std::vector<std::string> describe(const PopupMenu& rMenu)
{
    std::vector<std::string> v;
    for (sal_uInt16 nPos = 0; nPos < rMenu.GetItemCount(); ++nPos)
    {
        // Separators are written by position, before any lookup by item id, since the lines below
        // rely on an id that belongs to a real entry.
        if (rMenu.GetItemType(nPos) == MENUITEM_SEPARATOR)
        {
            v.push_back("---");
            continue;
        }
        const sal_uInt16 nId = rMenu.GetItemId(nPos);
        const Image aImage = rMenu.GetItemImage(nId);
        // Only deviations are spelled out: an enabled entry has no mark and an entry without an
        // image has no suffix. A disabled entry with a small image reads "4 ~Query (Design
        // View)... .orv:DBNewQuery off img16".
        v.push_back(std::to_string(nId) + " " + utf8(rMenu.GetItemText(nId)) + " " +
                    utf8(rMenu.GetItemCommand(nId)) + (rMenu.IsItemEnabled(nId) ? "" : " off") +
                    (aImage.GetBitmapEx().IsEmpty()
                         ? std::string()
                         : " img" + std::to_string(aImage.GetBitmapEx().GetSizePixel().Width())));
    }
    return v;
}

// Holds one tool box with three buttons and one controller at a time. Tests call make(), post
// clicks and status changes, and then run Application::ProcessPending(), since nothing posted
// takes effect before that.
class AppControllersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        quortest::useProgramResources();
        // The event queue, the menu script and the symbol size are static state that outlives a
        // fixture, so they are reset before each test. The script and the symbol size are also put
        // back in TearDown().
        Application::ImplResetForTest();
        PopupMenu::ResetScript();
        QvtMiscOptions::SetSymbolsSize(QFX_SYMBOLS_SIZE_SMALL);
        m_pTop = std::make_unique<WorkWindow>(nullptr);
        m_pTop->SetPosSizePixel(Point(0, 0), Size(400, 60));
        m_pToolBox = new ToolBox(m_pTop.get());
        // The ids 3, 7 and 9 differ from the positions 0, 1 and 2 and leave out 1, so a controller
        // that mixes up ids and positions, or falls back to item one, is noticed.
        m_pToolBox->InsertItem(3, u"Open");
        m_pToolBox->SetItemCommand(3, u".orv:Open");
        m_pToolBox->InsertItem(7, u"Form");
        m_pToolBox->SetItemCommand(7, u".orv:DBNewForm");
        m_pToolBox->InsertItem(9, u"Refresh");
        m_pToolBox->SetItemCommand(9, u".orv:Refresh");
        m_pToolBox->SetPosSizePixel(Point(0, 0), Size(400, 30));
        m_pTop->Show();
        // The raw pointers reach the recording members and the references keep the objects alive.
        // m_pSupplier has no reference of its own in the fixture: it lives through the service
        // manager, so it must not be used after m_xServiceManager is released.
        m_pImages = new ImageManager;
        m_xImages = m_pImages;
        m_pSupplier = new ConfigSupplier(m_pImages);
        m_xServiceManager = new ServiceManager(m_pSupplier);
        m_pDispatch = new RecordingDispatch;
        m_xDispatch = m_pDispatch;
    }
    void TearDown() override
    {
        // The check covers tests that end before make(). After DisposeStopsListening this is the
        // second dispose() on the same controller, so disposing twice has to be harmless.
        if (m_xController.is())
            orv::Reference<lang::XComponent>(m_xController, orv::QUERY_THROW)->dispose();
        m_xController.clear();
        PopupMenu::ResetScript();
        QvtMiscOptions::SetSymbolsSize(QFX_SYMBOLS_SIZE_SMALL);
        // The window goes last, because the controller was initialised with the tool box on it and
        // is disposed while both still exist.
        m_pTop.reset();
    }

    // Makes and initialises the controller of the button with that command; the frame serves
    // the listed commands.
    dared::OToolboxController* make(const char16_t* pCommand, std::vector<std::string> aServed)
    {
        // The reference taken on the next line owns the controller. The returned raw pointer is
        // for the members that the interfaces lack, and is valid only while m_xController holds
        // it.
        auto* p = new dared::OToolboxController(m_xServiceManager);
        m_xController = p;
        m_xFrame = new Frame(m_pDispatch, std::move(aServed));
        orv::Reference<lang::XInitialization>(m_xController, orv::QUERY_THROW)
            ->initialize({orv::Any(quortest::arg(u"Frame", orv::Any(m_xFrame))),
                          orv::Any(quortest::arg(u"CommandURL", orv::Any(OUString(pCommand)))),
                          orv::Any(quortest::arg(
                              u"ParentWindow", orv::Any(ZAVOrvHelper::GetInterface(m_pToolBox))))});
        // This handler is the only thing in the fixture that calls createPopupWindow(), so without
        // it a click on the arrow would never reach the controller.
        m_pToolBox->SetDropdownClickHdl(LINK(this, AppControllersTest, DropDown));
        return p;
    }
    DECL_LINK(DropDown, void*);

    // A left click on the drop-down arrow of the item (where it is when the event runs).
    void postArrowClick(sal_uInt16 nItemId)
    {
        // There is one slot and no queue: posting a second arrow click before the first has run
        // would send both clicks to the later item.
        m_nPendingClickItem = nItemId;
        Application::PostUserEvent(LINK(this, AppControllersTest, Click));
    }
    DECL_LINK(Click, void*);
    // A status change from the frame, posted and run.
    void postStatus(const std::string& rCommand, bool bEnabled)
    {
        // Several changes may wait at once. Each posted event takes the front entry, so the
        // changes arrive in the order they were posted.
        m_aPendingStatus.emplace_back(rCommand, bEnabled);
        Application::PostUserEvent(LINK(this, AppControllersTest, Status));
    }
    DECL_LINK(Status, void*);

    std::unique_ptr<WorkWindow> m_pTop;
    ToolBox* m_pToolBox = nullptr;
    ImageManager* m_pImages = nullptr;
    orv::Reference<ui::XImageManager> m_xImages;
    ConfigSupplier* m_pSupplier = nullptr;
    orv::Reference<lang::XMultiServiceFactory> m_xServiceManager;
    RecordingDispatch* m_pDispatch = nullptr;
    orv::Reference<frame::XDispatch> m_xDispatch;
    orv::Reference<frame::XFrame> m_xFrame;
    orv::Reference<frame::XToolbarController> m_xController;
    sal_uInt16 m_nPendingClickItem = 0;
    std::vector<std::pair<std::string, bool>> m_aPendingStatus;
    // Counts how often the tool box reported a drop-down click, so a test can tell a menu that
    // never opened from one that opened with the wrong content.
    int m_nPopups = 0;
};

IMPL_LINK_NOARG(AppControllersTest, DropDown)
{
    ++m_nPopups;
    // The controller runs its menu inside this call and returns no window for the tool box to
    // show. Choice, button change and dispatch are thus over when the handler returns.
    EXPECT_FALSE(m_xController->createPopupWindow().is()) << "the menu is the controller's own";
    return 0;
}

IMPL_LINK_NOARG(AppControllersTest, Click)
{
    // The rectangle is read when the event runs, because a status change posted earlier may have
    // altered a button's text and with it the layout.
    const Rectangle aRect = m_pToolBox->GetItemRect(m_nPendingClickItem);
    // Two pixels in from the right and top edges lies within the arrow part of the drop-down
    // button, not in the part that runs the command. Only the press is sent; no button release
    // follows.
    m_pToolBox->MouseButtonDown(
        MouseEvent(Point(aRect.Right() - 2, aRect.Top() + 2), 1, 0, MOUSE_LEFT));
    return 0;
}

IMPL_LINK_NOARG(AppControllersTest, Status)
{
    // The entry is copied and removed before it is sent, so a failed assertion in send() does not
    // leave it at the front for the next event.
    auto aStatus = m_aPendingStatus.front();
    m_aPendingStatus.erase(m_aPendingStatus.begin());
    m_pDispatch->send(aStatus.first, aStatus.second);
    return 0;
}

TEST_F(AppControllersTest, NewFormButtonListensToEveryNewObjectCommandAndGetsTheArrow)
{
    dared::OToolboxController* p = make(u".orv:DBNewForm", NEW_OBJECT_COMMANDS);
    EXPECT_EQ(p->getToolboxItemId(), 7);
    EXPECT_EQ(m_pToolBox->GetItemBits(7), TIB_DROPDOWN);
    // The neighbour stays without an arrow, so the bits were set on the controller's own item
    // alone.
    EXPECT_EQ(m_pToolBox->GetItemBits(3), 0);
    std::vector<std::string> aStates;
    // No status change has been sent at this point, so "on" is the state each command with a
    // dispatch has after initialisation. The loop also shows the key order of the controller's
    // map.
    for (const auto& [rCommand, bEnabled] : p->getCommandStates())
        aStates.push_back(utf8(rCommand) + (bEnabled ? " on" : " off"));
    EXPECT_EQ(aStates, (std::vector<std::string>{
                           ".orv:DBNewForm on", ".orv:DBNewQuery on", ".orv:DBNewQuerySql on",
                           ".orv:DBNewReport on", ".orv:DBNewReportAutoPilot on",
                           ".orv:DBNewTable on", ".orv:DBNewView on", ".orv:DBNewViewSQL on"}));
    // The configured command first (the base binds it), then the others in map order.
    EXPECT_EQ(m_pDispatch->aListening, NEW_OBJECT_COMMANDS);
}

TEST_F(AppControllersTest, ChoosingANewObjectEntryMovesTheButtonAndDispatchesIt)
{
    make(u".orv:DBNewForm", NEW_OBJECT_COMMANDS);
    // Posted before the click, so it has been handled by the time the menu is built. That is why
    // entry 4 is shown as "off" below.
    postStatus(".orv:DBNewQuery", false);
    std::vector<std::string> aShown;
    // The script takes the user's place: it gets the finished menu when that is executed, keeps
    // its description and returns the chosen id. Id 6 is the table design entry.
    PopupMenu::SetScript(
        [&](PopupMenu& rMenu)
        {
            aShown = describe(rMenu);
            return sal_uInt16(6);
        });
    postArrowClick(7);
    Application::ProcessPending();
    ASSERT_EQ(m_nPopups, 1);
    EXPECT_EQ(aShown, (std::vector<std::string>{
                          "1 ~Form... .orv:DBNewForm img16", "2 ~Report... .orv:DBNewReport img16",
                          "3 Report Wi~zard... .orv:DBNewReportAutoPilot img16", "---",
                          "4 ~Query (Design View)... .orv:DBNewQuery off img16",
                          "5 Query (~SQL View)... .orv:DBNewQuerySql img16",
                          "6 ~Table Design... .orv:DBNewTable img16",
                          "7 ~View Design... .orv:DBNewView img16",
                          "8 View (~Simple)... .orv:DBNewViewSQL img16"}));
    // A single element also proves that the supplier was asked once for the whole menu and not
    // once per entry.
    EXPECT_EQ(m_pSupplier->aModules,
              std::vector<std::string>{"com.tav.quor.qdb.OfficeDatabaseDocument"});

    // The button takes over text, command, help id and image from the chosen entry, and the item
    // id 7 stays the same. Later lookups by id therefore still find it.
    EXPECT_EQ(utf8(m_pToolBox->GetItemText(7)), "~Table Design...");
    EXPECT_EQ(utf8(m_pToolBox->GetItemCommand(7)), ".orv:DBNewTable");
    EXPECT_EQ(m_pToolBox->GetHelpId(7), "HID_APP_NEW_TABLE");
    EXPECT_EQ(m_pToolBox->GetItemImage(7).GetBitmapEx().GetSizePixel(), Size(16, 16));
    EXPECT_EQ(m_pDispatch->aDispatched, std::vector<std::string>{".orv:DBNewTable args=0"});
    const Rectangle aRect = m_pToolBox->GetItemRect(7);
    EXPECT_EQ(PopupMenu::GetLastExecuteWindow(), m_pToolBox);
    EXPECT_EQ(PopupMenu::GetLastExecutePos(), Point(aRect.Left(), aRect.Bottom())) << "below";
    // After the menu closes, the tool box receives one mouse move at the item's corner with no
    // clicks and no buttons.
    EXPECT_EQ(m_pToolBox->GetLastMouseMove().GetPosPixel(), aRect.TopLeft());
    EXPECT_EQ(m_pToolBox->GetLastMouseMove().GetMode(), 0x60);
    EXPECT_EQ(m_pToolBox->GetLastMouseMove().GetClicks(), 0);
    EXPECT_EQ(m_pToolBox->GetLastMouseMove().GetButtons(), 0);
    // The posted click never sends a release, so the item has to come up again without one;
    // otherwise it would stay drawn as pressed.
    EXPECT_FALSE(m_pToolBox->IsItemDown(7));

    // A plain click now runs the chosen command.
    m_xController->execute(0);
    // The recorder is not cleared in between: the first entry comes from the menu choice and the
    // second from execute().
    EXPECT_EQ(m_pDispatch->aDispatched,
              (std::vector<std::string>{".orv:DBNewTable args=0", ".orv:DBNewTable args=0"}));
}

TEST_F(AppControllersTest, ImageTypeFollowsSymbolSizeAndDarkBackground)
{
    struct Case
    {
        sal_Int16 nSymbols;
        bool bDark;
        const char* pAsked;
    };
    // The two settings add up: large symbols contribute 1 and a dark background 4, so large
    // symbols on black ask for type 5. The trailing number in each string is that sum.
    const Case aCases[] = {{QFX_SYMBOLS_SIZE_SMALL, false, ".orv:DBNewForm 0"},
                           {QFX_SYMBOLS_SIZE_LARGE, false, ".orv:DBNewForm 1"},
                           {QFX_SYMBOLS_SIZE_SMALL, true, ".orv:DBNewForm 4"},
                           {QFX_SYMBOLS_SIZE_LARGE, true, ".orv:DBNewForm 5"}};
    // Made once, before the loop changes anything, so the cases pass only if size and background
    // are looked up each time the menu opens.
    make(u".orv:DBNewForm", NEW_OBJECT_COMMANDS);
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pAsked);
        QvtMiscOptions::SetSymbolsSize(c.nSymbols);
        m_pToolBox->SetBackground(Wallpaper(c.bDark ? Color(COL_BLACK) : Color(COL_WHITE)));
        m_pImages->aAsked.clear();
        // Choice 0 stands for closing the menu without picking an entry, which keeps the button on
        // the same command for the next case.
        PopupMenu::PushScriptedChoice(0);
        postArrowClick(7);
        Application::ProcessPending();
        // Eight requests for nine menu lines, as the separator has no command to ask an image for.
        // The size is asserted because the next line reads element 0.
        ASSERT_EQ(m_pImages->aAsked.size(), 8u);
        EXPECT_EQ(m_pImages->aAsked[0], c.pAsked);
    }
    EXPECT_TRUE(m_pDispatch->aDispatched.empty()) << "closing the menu chooses nothing";
    EXPECT_EQ(utf8(m_pToolBox->GetItemCommand(7)), ".orv:DBNewForm");
}

TEST_F(AppControllersTest, RefreshButtonMenuComesAsTheResourceHasIt)
{
    dared::OToolboxController* p = make(u".orv:Refresh", {".orv:Refresh", ".orv:DBRebuildData"});
    EXPECT_EQ(p->getToolboxItemId(), 9);
    EXPECT_EQ(p->getCommandStates().size(), 2u);
    // Here the order tells something the new-object button cannot show: ".orv:DBRebuildData" sorts
    // before ".orv:Refresh", yet the configured command is bound first.
    EXPECT_EQ(m_pDispatch->aListening,
              (std::vector<std::string>{".orv:Refresh", ".orv:DBRebuildData"}));
    // Rebuild is reported disabled; the menu still offers it enabled.
    postStatus(".orv:DBRebuildData", false);
    std::vector<std::string> aShown;
    PopupMenu::SetScript(
        [&](PopupMenu& rMenu)
        {
            aShown = describe(rMenu);
            return sal_uInt16(2);
        });
    postArrowClick(9);
    Application::ProcessPending();
    EXPECT_EQ(aShown, (std::vector<std::string>{"1 ~Refresh Tables .orv:Refresh",
                                                "2 Re~build .orv:DBRebuildData"}))
        << "no images and no state-based enabling";
    // For this menu the controller asks neither for images nor for the module's configuration, so
    // the entries stay text only.
    EXPECT_TRUE(m_pImages->aAsked.empty());
    EXPECT_TRUE(m_pSupplier->aModules.empty());
    EXPECT_EQ(utf8(m_pToolBox->GetItemText(9)), "Re~build");
    EXPECT_EQ(utf8(m_pToolBox->GetItemCommand(9)), ".orv:DBRebuildData");
    EXPECT_EQ(m_pToolBox->GetHelpId(9), "HID_APP_REBUILD");
    EXPECT_TRUE(m_pToolBox->GetItemImage(9).GetBitmapEx().IsEmpty()) << "a text-only entry";
    // The entry was reported disabled and is dispatched all the same, because this menu does not
    // carry the state over to its entries.
    EXPECT_EQ(m_pDispatch->aDispatched, std::vector<std::string>{".orv:DBRebuildData args=0"});
}

TEST_F(AppControllersTest, AnEntryWithoutADispatchChangesTheButtonOnly)
{
    // Only the button's first command has a dispatch. The menu still has all its entries, so one
    // can be chosen that the frame does not serve.
    make(u".orv:DBNewForm", {".orv:DBNewForm"});
    EXPECT_EQ(m_pDispatch->aListening, std::vector<std::string>{".orv:DBNewForm"});
    PopupMenu::PushScriptedChoice(5);
    postArrowClick(7);
    Application::ProcessPending();
    EXPECT_EQ(utf8(m_pToolBox->GetItemCommand(7)), ".orv:DBNewQuerySql");
    EXPECT_EQ(utf8(m_pToolBox->GetItemText(7)), "Query (~SQL View)...");
    // Text and command have changed, but the frame gave null for the new command, so there is
    // nothing to dispatch to.
    EXPECT_TRUE(m_pDispatch->aDispatched.empty());
    // Executing must not fall back to .orv:DBNewForm, which does have a dispatch: the button now
    // stands for the chosen command.
    m_xController->execute(0);
    EXPECT_TRUE(m_pDispatch->aDispatched.empty());
}

TEST_F(AppControllersTest, ADisabledCurrentCommandHandsTheButtonOnInMenuOrder)
{
    struct Step
    {
        const char* pCommand;
        bool bEnabled;
        const char* pButton; // the button's command afterwards
    };
    // The steps build on each other. The first two switch off both report entries, so when the
    // form command goes off, the search passes them and the separator and stops at the query.
    // Enabling the form again does not pull the button back; it returns only when the query goes
    // off.
    const Step aSteps[] = {
        {".orv:DBNewReport", false, ".orv:DBNewForm"},          // not the current one
        {".orv:DBNewReportAutoPilot", false, ".orv:DBNewForm"}, //
        {".orv:DBNewForm", true, ".orv:DBNewForm"},             // enabled: nothing moves
        {".orv:DBNewForm", false, ".orv:DBNewQuery"},           // past the separator
        {".orv:DBNewForm", true, ".orv:DBNewQuery"},            //
        {".orv:DBNewQuery", false, ".orv:DBNewForm"},           // back to the first
    };
    make(u".orv:DBNewForm", NEW_OBJECT_COMMANDS);
    for (const Step& s : aSteps)
    {
        SCOPED_TRACE(std::string(s.pCommand) + (s.bEnabled ? " on" : " off"));
        postStatus(s.pCommand, s.bEnabled);
        // Run after each step, so that the button is checked between changes and not only after
        // the last one.
        Application::ProcessPending();
        EXPECT_EQ(utf8(m_pToolBox->GetItemCommand(7)), s.pButton);
    }
    // The text now has the menu's form with mnemonic and dots, while the button began as "Form".
    // It shows that the button was really set from the menu entry on the way back.
    EXPECT_EQ(utf8(m_pToolBox->GetItemText(7)), "~Form...");
    m_xController->execute(0);
    EXPECT_EQ(m_pDispatch->aDispatched, std::vector<std::string>{".orv:DBNewForm args=0"});
}

TEST_F(AppControllersTest, WithEveryEntryDisabledTheButtonKeepsItsCommand)
{
    make(u".orv:DBNewForm", NEW_OBJECT_COMMANDS);
    // The other seven go off first, while the current command is still enabled. When that one goes
    // off last, no enabled entry is left to hand the button to.
    for (const std::string& rCommand : NEW_OBJECT_COMMANDS)
        if (rCommand != ".orv:DBNewForm")
            postStatus(rCommand, false);
    postStatus(".orv:DBNewForm", false);
    Application::ProcessPending();
    EXPECT_EQ(utf8(m_pToolBox->GetItemCommand(7)), ".orv:DBNewForm");
    // This is still the text from SetUp(). Had the button moved away and come back, it would read
    // "~Form..." as in the test before.
    EXPECT_EQ(utf8(m_pToolBox->GetItemText(7)), "Form");
}

TEST_F(AppControllersTest, WithoutAnItemOfTheCommandItemOneGetsTheArrow)
{
    // Takes out the fixture's own buttons, one of which carries the command, so that the lookup by
    // command finds nothing.
    m_pToolBox->Clear();
    m_pToolBox->InsertItem(1, u"A");
    m_pToolBox->InsertItem(2, u"B");
    m_pToolBox->SetItemCommand(2, u".orv:Other");
    dared::OToolboxController* p = make(u".orv:DBNewForm", {});
    EXPECT_EQ(p->getToolboxItemId(), 1);
    EXPECT_EQ(m_pToolBox->GetItemBits(1), TIB_DROPDOWN);
    EXPECT_EQ(m_pToolBox->GetItemBits(2), 0);
    // The frame serves no command here, so there was no dispatch to register with. Initialisation
    // still completes and sets the arrow.
    EXPECT_TRUE(m_pDispatch->aListening.empty());
}

TEST_F(AppControllersTest, DisposeStopsListening)
{
    make(u".orv:Refresh", {".orv:Refresh", ".orv:DBRebuildData"});
    orv::Reference<lang::XComponent>(m_xController, orv::QUERY_THROW)->dispose();
    // Listeners go in the reverse of the binding order: the additional command first and the
    // configured one last.
    EXPECT_EQ(m_pDispatch->aRemoved,
              (std::vector<std::string>{".orv:DBRebuildData", ".orv:Refresh"}));
    EXPECT_TRUE(m_pDispatch->aListeners.empty());
    // A late click on a disposed controller must be ignored without an exception and without a
    // dispatch.
    m_xController->execute(0);
    EXPECT_TRUE(m_pDispatch->aDispatched.empty());
}

// The library's components, as the office finds them: each once, in the library's order, each
// factory making its implementation's services.
TEST(AppControllersService, TheLibraryRegistersItsComponentsInItsOrder)
{
    using Strings = std::vector<std::string>;
    // The order of the rows is part of the expectation, as is the order of the services within a
    // row. A newly registered component needs its row at the place where the library registers it.
    const std::pair<const char*, Strings> aExpected[] = {
        {"org.lumivex.comp.vov.OTableFilterDialog", {"com.tav.quor.qdb.TableFilterDialog"}},
        {"org.lumivex.comp.vov.ODatasourceAdministrationDialog",
         {"com.tav.quor.qdb.DatasourceAdministrationDialog"}},
        {"org.lumivex.comp.vov.OSQLMessageDialog", {"com.tav.quor.qdb.ErrorMessageDialog"}},
        {"org.lumivex.comp.vov.ODatasourceBrowser", {"com.tav.quor.qdb.DataSourceBrowser"}},
        {"org.lumivex.comp.vov.OFormGridView", {"com.tav.quor.qdb.FormGridView"}},
        {"org.lumivex.comp.vov.DBContentLoader",
         {"com.tav.quor.frame.FrameLoader", "com.tav.quor.qdb.ContentLoader"}},
        {"com.tav.quor.comp.vov.OInteractionHandler", {"com.tav.quor.qdb.InteractionHandler"}},
        {"com.tav.quor.comp.vov.QbaXGridControl",
         {"com.tav.quor.form.control.InteractionGridControl",
          "com.tav.quor.form.control.GridControl", "com.tav.quor.awt.OrvControl"}},
        {"org.lumivex.comp.vov.OQueryDesign", {"com.tav.quor.qdb.QueryDesign"}},
        {"org.lumivex.comp.vov.OViewDesign", {"com.tav.quor.qdb.ViewDesign"}},
        {"org.lumivex.comp.vov.OTableDesign", {"com.tav.quor.qdb.TableDesign"}},
        {"org.lumivex.comp.vov.ORelationDesign", {"com.tav.quor.qdb.RelationDesign"}},
        {"com.tav.quor.orv.comp.qdb.RowsetOrderDialog", {"com.tav.quor.qdb.OrderDialog"}},
        {"com.tav.quor.orv.comp.qdb.RowsetFilterDialog", {"com.tav.quor.qdb.FilterDialog"}},
        {"org.lumivex.comp.vov.OApplicationController",
         {"com.tav.quor.qdb.application.DefaultViewController"}},
        {"com.tav.quor.comp.qdb.DirectSQLDialog", {"org.lumivex.comp.vov.DirectSqlDialog"}},
        {"org.lumivex.comp.vov.OAdvancedSettingsDialog",
         {"com.tav.quor.qdb.AdvancedDatabaseSettingsDialog"}},
        {"org.lumivex.comp.vov.ODBTypeWizDialog", {"com.tav.quor.qdb.DataSourceTypeChangeDialog"}},
        {"org.lumivex.comp.vov.ODBTypeWizDialogSetup", {"com.tav.quor.qdb.DatabaseWizardDialog"}},
        {"org.lumivex.comp.vov.OUserSettingsDialog", {"com.tav.quor.qdb.UserAdministrationDialog"}},
        {"org.lumivex.comp.vov.OAdabasSettingsDialog",
         {"com.tav.quor.qdb.AdabasAdministrationDialog"}},
        {"com.tav.quor.comp.vov.OColumnControlModel",
         {"com.tav.quor.awt.OrvControlModel", "com.tav.quor.qdb.ColumnDescriptorControlModel"}},
        {"com.tav.quor.comp.vov.OColumnControl",
         {"com.tav.quor.awt.OrvControl", "com.tav.quor.qdb.ColumnDescriptorControl"}},
        {"com.tav.quor.qdb.ApplicationToolboxController", {"com.tav.quor.frame.ToolboxController"}},
        {"com.tav.quor.qdb.ApplicationStatusbarController",
         {"com.tav.quor.frame.StatusbarController"}},
        {"org.lumivex.comp.vov.CopyTableWizard", {"com.tav.quor.qdb.application.CopyTableWizard"}},
        {"com.tav.quor.comp.dbaccess.OTextConnectionSettingsDialog",
         {"com.tav.quor.qdb.TextConnectionSettings"}},
        {"com.tav.quor.comp.dba.ODatabaseDocument", {"com.tav.quor.qdb.OfficeDatabaseDocument"}},
        {"com.tav.quor.comp.dba.DatabaseTypeDetection",
         {"com.tav.quor.document.ExtendedTypeDetection"}},
    };
    dared::registerModuleComponents();
    dared::registerModuleComponents(); // once a process
    Strings aNames, aWanted;
    for (const OUString& s : dared::OModuleRegistry::getImplementationNames())
        aNames.push_back(utf8(s));
    for (const auto& [pName, aServices] : aExpected)
        aWanted.push_back(pName);
    // Comparing the whole vectors checks names, order and number at once, so a component
    // registered twice by the second call above would fail here.
    EXPECT_EQ(aNames, aWanted);
    for (const auto& [pName, aServices] : aExpected)
    {
        SCOPED_TRACE(pName);
        // No service manager is needed to get the factory. Its service names are read without
        // creating the component, so no dialog or controller is built in this loop.
        const orv::Reference<lang::XServiceInfo> xFactory(
            dared::OModuleRegistry::getComponentFactory(quortest::ou(pName), {}), orv::QUERY);
        ASSERT_TRUE(xFactory.is());
        Strings aMade;
        for (const OUString& s : xFactory->getSupportedServiceNames())
            aMade.push_back(utf8(s));
        EXPECT_EQ(aMade, aServices);
    }
}

TEST(AppControllersService, NamesInterfacesAndRegistry)
{
    struct Case
    {
        // Plain function pointers let both controllers run through the same checks;
        // aControllerType is the one interface that differs between them.
        orv::Reference<orv::XInterface> (*pCreate)(
            const orv::Reference<lang::XMultiServiceFactory>&);
        void (*pRegister)();
        const char* pImplementation;
        const char* pService;
        orv::Type aControllerType;
    };
    const Case aCases[] = {
        {&dared::OToolboxController::Create, &dared::createRegistryInfo_OToolboxController,
         "com.tav.quor.qdb.ApplicationToolboxController", "com.tav.quor.frame.ToolboxController",
         orv::typeOf<frame::XToolbarController>()},
        {&dared::OStatusbarController::Create, &dared::createRegistryInfo_OStatusbarController,
         "com.tav.quor.qdb.ApplicationStatusbarController",
         "com.tav.quor.frame.StatusbarController", orv::typeOf<frame::XStatusbarController>()}};
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pImplementation);
        // Created with a null service factory, so the constructors must not use it; only
        // initialize() or later work may depend on one.
        orv::Reference<orv::XInterface> x = c.pCreate({});
        orv::Reference<lang::XServiceInfo> xInfo(x, orv::QUERY);
        ASSERT_TRUE(xInfo.is());
        EXPECT_EQ(utf8(xInfo->getImplementationName()), c.pImplementation);
        // Asserted rather than expected, because the next line reads the first element.
        ASSERT_EQ(xInfo->getSupportedServiceNames().getLength(), 1);
        EXPECT_EQ(utf8(xInfo->getSupportedServiceNames()[0]), c.pService);
        EXPECT_TRUE(xInfo->supportsService(quortest::ou(c.pService)));
        // One trailing blank is enough to be refused, so the name has to match in full and not as
        // a prefix. The following line checks that letter case counts as well.
        EXPECT_FALSE(xInfo->supportsService(quortest::ou(std::string(c.pService) + " ")));
        EXPECT_FALSE(xInfo->supportsService(u"com.tav.quor.frame.toolboxcontroller"));
        for (const orv::Type& rType :
             {c.aControllerType, orv::typeOf<frame::XStatusListener>(),
              orv::typeOf<lang::XInitialization>(), orv::typeOf<util::XUpdatable>(),
              orv::typeOf<lang::XComponent>()})
            EXPECT_TRUE(x->queryInterface(rType).hasValue()) << utf8(rType.getTypeName());

        c.pRegister();
        c.pRegister(); // once per process
        int nFound = 0;
        // Adds 1 for each equal name. The total must be 1 even if another test in the same process
        // has already registered the component.
        for (const OUString& s : dared::OModuleRegistry::getImplementationNames())
            nFound += utf8(s) == c.pImplementation;
        EXPECT_EQ(nFound, 1);
        orv::Reference<lang::XSingleServiceFactory> xFactory(
            dared::OModuleRegistry::getComponentFactory(quortest::ou(c.pImplementation), {}),
            orv::QUERY);
        ASSERT_TRUE(xFactory.is());
        orv::Reference<lang::XServiceInfo> xMade(xFactory->createInstance(), orv::QUERY);
        ASSERT_TRUE(xMade.is());
        EXPECT_EQ(utf8(xMade->getImplementationName()), c.pImplementation);
        // xMade is still held during the comparison, so the second object cannot reuse its
        // address. Being unequal therefore means that the factory makes a new instance on each
        // call.
        EXPECT_NE(xMade, orv::Reference<lang::XServiceInfo>(xFactory->createInstance(), orv::QUERY))
            << "one controller per button or cell";
    }
}

TEST(AppStatusbarController, ActsAsTheBaseController)
{
    // Held by its concrete type, which gives access to the recorded members and keeps the recorder
    // alive beyond the frame and the controller.
    rtl::Reference<RecordingDispatch> xDispatch(new RecordingDispatch);
    orv::Reference<frame::XFrame> xFrame(new Frame(xDispatch.get(), {".orv:DBStatusType"}));
    orv::Reference<frame::XStatusbarController> xCell(dared::OStatusbarController::Create({}),
                                                      orv::QUERY_THROW);
    // Only the frame and the command are given, with no parent window, and that is enough for the
    // status bar controller to bind its command.
    orv::Reference<lang::XInitialization>(xCell, orv::QUERY_THROW)
        ->initialize(
            {orv::Any(quortest::arg(u"Frame", orv::Any(xFrame))),
             orv::Any(quortest::arg(u"CommandURL", orv::Any(OUString(u".orv:DBStatusType"))))});
    EXPECT_EQ(xDispatch->aListening, std::vector<std::string>{".orv:DBStatusType"});
    awt::MouseEvent aMouse;
    // False means that the controller did not consume the event, so the status bar can go on
    // handling the mouse itself.
    EXPECT_FALSE(xCell->mouseButtonDown(aMouse));
    EXPECT_FALSE(xCell->mouseMove(aMouse));
    EXPECT_FALSE(xCell->mouseButtonUp(aMouse));
    xCell->click();
    // A single click runs nothing; only the double click below dispatches the command.
    EXPECT_TRUE(xDispatch->aDispatched.empty());
    xCell->doubleClick();
    EXPECT_EQ(xDispatch->aDispatched, std::vector<std::string>{".orv:DBStatusType args=0"});
    // Calling update() registers once more without a new initialisation. The recorder's map still
    // has one listener for the URL, so one removal is enough to empty it at the end.
    orv::Reference<util::XUpdatable>(xCell, orv::QUERY_THROW)->update();
    EXPECT_EQ(xDispatch->aListening,
              (std::vector<std::string>{".orv:DBStatusType", ".orv:DBStatusType"}))
        << "update binds again";
    orv::Reference<lang::XComponent>(xCell, orv::QUERY_THROW)->dispose();
    EXPECT_TRUE(xDispatch->aListeners.empty());
    // After dispose() the double click must do nothing, so the one dispatch from before stays the
    // only one.
    xCell->doubleClick();
    EXPECT_EQ(xDispatch->aDispatched.size(), 1u);
}

} // namespace
