// The module's registry of implementations and its resources, and the data view's layout and
// input routing on the toolkit.
#include <app/dbtypedetect.hxx>
#include <controller/dataview.hxx>
#include <browser/dbloader.hxx>
#include <misc/moduledbu.hxx>
#include <misc/objectnamecheck.hxx>

#include "dbfrontoffice.hxx"

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/document/XExtendedFilterDetection.hxx>
#include <com/tav/quor/frame/XController.hxx>
#include <com/tav/quor/frame/XDispatch.hxx>
#include <com/tav/quor/frame/XDispatchProvider.hxx>
#include <com/tav/quor/frame/XFrame.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <com/tav/quor/registry/XSimpleRegistry.hxx>
#include <basetools/resmgr.hxx>
#include <cppo/implbase.hxx>
#include <guikit/ctrl.hxx>
#include <guikit/event.hxx>
#include <guikit/svapp.hxx>
#include <office/registry.hxx>
#include <office/resource.hxx>
#include <appframe/docfilt.hxx>
#include <osl/file.hxx>
#include <rtl/ref.hxx>
#include <storagekit/zipstorage.hxx>
#include <tempdir.hxx>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <memory>
#include <string>
#include <vector>

namespace
{
namespace moduletest
{

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace registry = com::tav::quor::registry;
using dared::OModuleRegistry;
using rtl::OUString;

// Tests the module from its registry outwards to its windows and file detection. The registry
// tests register, revoke and write out implementations, the resource test reads texts while
// clients come and go, and the data view tests send events to a view whose controller records what
// it is offered. The last tests check object names against a recording document container and
// detect types of files made in a temporary directory. The registry and the filter list are shared
// by the whole process, so a test that fills one empties it again.
std::string utf8(const OUString& s)
{
    return s.toUtf8().getStr();
}

// Copies the names in their order into a type that the test macros can compare and print, so an
// expectation checks the order as well as the content.
std::vector<std::string> strings(const orv::Sequence<OUString>& aNames)
{
    std::vector<std::string> v;
    for (const OUString& s : aNames)
        v.push_back(utf8(s));
    return v;
}

// A minimal component for the registry to create. It implements the one interface that the test
// queries from a created instance.
class Named : public cppo::WeakImplHelper<lang::XServiceInfo>
{
public:
    OUString getImplementationName() override { return u"org.lumivex.comp.vov.OQueryDesign"; }
    bool supportsService(const OUString& r) override
    {
        return r == u"com.tav.quor.qdb.QueryDesign";
    }
    orv::Sequence<OUString> getSupportedServiceNames() override
    {
        return {OUString(u"com.tav.quor.qdb.QueryDesign")};
    }
};

// The cast chooses one of the helper's XInterface bases, since a direct conversion would be
// ambiguous. The factory argument is ignored, so creation also works when the registry is given an
// empty service manager.
orv::Reference<orv::XInterface> createNamed(const orv::Reference<lang::XMultiServiceFactory>&)
{
    return static_cast<cppo::OWeakObject*>(new Named);
}

// Takes the registry through a whole cycle: filled, thinned out, written to a registry key, asked
// for factories and emptied. Each step builds on the entries that the previous ones left.
TEST(ModuleRegistry, KeepsOrderWritesServicesAndMakesFactories)
{
    // Holds as long as nothing was registered earlier in the process, which is why the test
    // revokes each of its entries before it ends.
    EXPECT_FALSE(OModuleRegistry::hasArrays());
    OModuleRegistry::RegisterModuleComponent(
        u"org.lumivex.comp.vov.DBContentLoader",
        {OUString(u"com.tav.quor.frame.FrameLoader"), OUString(u"com.tav.quor.qdb.ContentLoader")},
        createNamed, &cppo::createSingleFactory);
    // Registered between two others so that revoking it takes an entry out of the middle; the
    // names left must keep their order.
    OModuleRegistry::RegisterModuleComponent(u"org.lumivex.comp.vov.OTableDesign",
                                             {OUString(u"com.tav.quor.qdb.TableDesign")},
                                             createNamed, &cppo::createSingleFactory);
    OModuleRegistry::RegisterModuleComponent(u"org.lumivex.comp.vov.OQueryDesign",
                                             {OUString(u"com.tav.quor.qdb.QueryDesign")},
                                             createNamed, &cppo::createSingleFactory);
    OModuleRegistry::RevokeModuleComponent(u"org.lumivex.comp.vov.OTableDesign");
    // Revoking an unknown name changes nothing and raises nothing.
    OModuleRegistry::RevokeModuleComponent(u"not.registered");
    EXPECT_EQ(strings(OModuleRegistry::getImplementationNames()),
              (std::vector<std::string>{"org.lumivex.comp.vov.DBContentLoader",
                                        "org.lumivex.comp.vov.OQueryDesign"}));

    orv::Reference<registry::XSimpleRegistry> xRegistry = office::createSimpleRegistry();
    // Opened as not read-only and with creation allowed, because the keys are written next.
    xRegistry->open(OUString(), false, true);
    ASSERT_TRUE(OModuleRegistry::writeComponentInfos(xRegistry->getRootKey()));
    // Each implementation gets a key of its own name, with one subkey per service below
    // ORV/SERVICES.
    orv::Reference<registry::XRegistryKey> xServices =
        xRegistry->getRootKey()->openKey(u"/org.lumivex.comp.vov.DBContentLoader/ORV/SERVICES");
    ASSERT_TRUE(xServices.is());
    // The key names come back as full paths from the root, not as bare service names.
    EXPECT_EQ(
        strings(xServices->getKeyNames()),
        (std::vector<std::string>{
            "/org.lumivex.comp.vov.DBContentLoader/ORV/SERVICES/com.tav.quor.frame.FrameLoader",
            "/org.lumivex.comp.vov.DBContentLoader/ORV/SERVICES/com.tav.quor.qdb.ContentLoader"}));
    // The revoked implementation was not written: the infos follow the entries present at the time
    // of the call.
    EXPECT_FALSE(xRegistry->getRootKey()->openKey(u"/org.lumivex.comp.vov.OTableDesign").is());

    // A plain QUERY gives an empty reference when the interface is missing, so the assertion below
    // reports it instead of an exception.
    orv::Reference<lang::XSingleServiceFactory> xFactory(
        OModuleRegistry::getComponentFactory(u"org.lumivex.comp.vov.OQueryDesign", {}), orv::QUERY);
    ASSERT_TRUE(xFactory.is());
    EXPECT_EQ(strings(orv::Reference<lang::XServiceInfo>(xFactory, orv::QUERY_THROW)
                          ->getSupportedServiceNames()),
              (std::vector<std::string>{"com.tav.quor.qdb.QueryDesign"}));
    orv::Reference<lang::XServiceInfo> xMade(xFactory->createInstance(), orv::QUERY);
    ASSERT_TRUE(xMade.is());
    // Equality of references means the same object. The first instance is still held by xMade, so
    // the second cannot reuse its address and pass for it.
    EXPECT_NE(xMade, orv::Reference<lang::XServiceInfo>(xFactory->createInstance(), orv::QUERY))
        << "a new object for every request";
    // An unregistered name gives an empty factory, not an exception.
    EXPECT_FALSE(OModuleRegistry::getComponentFactory(u"org.lumivex.comp.vov.Unknown", {}).is());

    // The arrays go with the last entry and come back with the next one.
    OModuleRegistry::RevokeModuleComponent(u"org.lumivex.comp.vov.DBContentLoader");
    OModuleRegistry::RevokeModuleComponent(u"org.lumivex.comp.vov.OQueryDesign");
    EXPECT_FALSE(OModuleRegistry::hasArrays());
    // Writing with nothing registered counts as success.
    EXPECT_TRUE(OModuleRegistry::writeComponentInfos(xRegistry->getRootKey()));
    // An empty list of services is accepted; the entry still counts as one implementation.
    OModuleRegistry::RegisterModuleComponent(u"a.b", {}, createNamed, &cppo::createSingleFactory);
    EXPECT_TRUE(OModuleRegistry::hasArrays());
    EXPECT_EQ(OModuleRegistry::getImplementationNames().getLength(), 1);
    // Leaves the registry empty again, as the loader test below expects to find it.
    OModuleRegistry::RevokeModuleComponent(u"a.b");
}

TEST(ModuleRegistry, LoaderRegistersTheUrlsItLoads)
{
    orv::Reference<registry::XSimpleRegistry> xRegistry = office::createSimpleRegistry();
    xRegistry->open(OUString(), false, true);
    // The loader writes these keys itself, without going through the registry's entries.
    ASSERT_TRUE(dared::DBContentLoader::writeLoaderInfo(xRegistry->getRootKey()));
    EXPECT_TRUE(
        xRegistry->getRootKey()->openKey(u"/org.lumivex.comp.vov.DBContentLoader/ORV/Loader").is());
    orv::Reference<registry::XRegistryKey> xPattern =
        xRegistry->getRootKey()->openKey(u"/org.lumivex.comp.vov.DBContentLoader/Loader/Pattern");
    ASSERT_TRUE(xPattern.is());
    // The trailing asterisk makes this a wildcard for URLs beginning with ".component:DB".
    EXPECT_EQ(utf8(xPattern->getAsciiValue()), ".component:DB*");
    EXPECT_FALSE(OModuleRegistry::hasArrays()) << "writing the keys registers nothing";
}

TEST(ModuleResources, TextsComeFromTheModulesFileWhileClientsLive)
{
    // Has to come before the first text is requested, as the manager reads the program's resource
    // file.
    quortest::useProgramResources();
    // The text is returned raw: the $file$ placeholder is left for the caller to replace.
    EXPECT_EQ(utf8(dared::ModuleResString(19363)), "The file \"$file$\" does not exist.");
    // The id carries a plain pointer to the manager. It is good for use until the last client
    // ends, so aId must not be read from after the block below.
    const ResId aId = dared::MakeModuleResId(19361);
    EXPECT_EQ(aId.GetId(), 19361u);
    ASSERT_NE(aId.GetResMgr(), nullptr);
    EXPECT_EQ(aId.GetResMgr(), dared::GetModuleResourceManager()) << "one manager is shared";
    {
        // While this client lives the manager stays, and the pointer in aId can be read through.
        dared::OModuleClient aClient;
        EXPECT_EQ(utf8(aId.GetResMgr()->ReadString(aId.GetId())), "Redo:");
    }
    // The last client took the manager along; the next request makes a new one.
    EXPECT_EQ(utf8(dared::ModuleResString(19360)), "Undo:");
}

// Counts what reaches the controller from its view.
class Controller : public dared::IController
{
public:
    // The controller is a member of the fixture, so the reference count is merely recorded;
    // reaching zero deletes nothing.
    void acquire() noexcept override { ++m_nReferences; }
    void release() noexcept override { --m_nReferences; }
    void executeUnChecked(sal_uInt16, const Arguments&) override {}
    void executeUnChecked(const com::tav::quor::util::URL&, const Arguments&) override {}
    void executeChecked(sal_uInt16, const Arguments&) override {}
    void executeChecked(const com::tav::quor::util::URL&, const Arguments&) override {}
    bool isCommandEnabled(const OUString&) const override { return false; }
    bool isCommandEnabled(sal_uInt16) const override { return false; }
    sal_uInt16 registerCommandURL(const OUString&) override { return 0; }
    void notifyHiContrastChanged() override { ++m_nContrastChanges; }
    bool isDataSourceReadOnly() const override { return false; }
    orv::Reference<com::tav::quor::frame::XController> getXController() override { return {}; }
    // The event type is recorded before the answer is given, so a consumed event appears in the
    // list as well. Returning true tells the view to stop routing the event.
    bool interceptUserInput(const NotifyEvent& rEvent) override
    {
        m_aIntercepted.push_back(rEvent.GetType());
        return m_bConsume;
    }
    int m_nReferences = 0;
    int m_nContrastChanges = 0;
    std::vector<sal_uInt16> m_aIntercepted;
    bool m_bConsume = false;
};

// Stands at the end of the routing: the input handlers count and do not call the base class, so a
// count rises just when an event got past the controller.
class View : public dared::ODataView
{
public:
    using ODataView::ODataView;
    void KeyInput(const KeyEvent&) override { ++m_nKeys; }
    void MouseButtonDown(const MouseEvent&) override { ++m_nClicks; }
    Rectangle m_aDocumentArea;
    int m_nKeys = 0;
    int m_nClicks = 0;

protected:
    // Receives the area left for the document and keeps it unchanged, so the tests can read what
    // the base class worked out.
    void resizeDocumentView(Rectangle& rPlayground) override { m_aDocumentArea = rPlayground; }
};

// Builds a shown top window of 200 by 100 pixels with a view that fills it. Both sizes enter the
// numbers that the separator test expects.
class DataViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Application state is shared by the process; resetting it here and in TearDown keeps
        // windows and focus of one test out of the next.
        Application::ImplResetForTest();
        m_pTop = std::make_unique<WorkWindow>(nullptr);
        m_pTop->SetPosSizePixel(Point(0, 0), Size(200, 100));
        m_pTop->Show();
        m_pView = new View(m_pTop.get(), m_aController, {});
        m_pView->SetPosSizePixel(Point(0, 0), Size(200, 100));
        m_pView->Show();
    }
    void TearDown() override
    {
        // The view goes before its parent window, and both go before the controller, which as a
        // fixture member outlives TearDown. The view's destructor can therefore still release its
        // reference.
        delete m_pView;
        m_pTop.reset();
        Application::ImplResetForTest();
    }
    Controller m_aController;
    std::unique_ptr<WorkWindow> m_pTop;
    View* m_pView = nullptr;
};

TEST_F(DataViewTest, SeparatorTakesTheTopOfTheDocumentArea)
{
    // The view acquires its controller exactly once on construction.
    EXPECT_EQ(m_aController.m_nReferences, 1);
    m_pView->Resize();
    EXPECT_EQ(m_pView->m_aDocumentArea, Rectangle(Point(0, 0), Size(200, 100)));

    m_pView->enableSeparator(true);
    // Enabling twice must not make a second separator, as the child count of 1 shows.
    m_pView->enableSeparator(true);
    EXPECT_EQ(m_pView->GetChildCount(), 1);
    ASSERT_NE(m_pView->getSeparator(), nullptr);
    EXPECT_EQ(m_pView->getSeparator()->GetSizePixel(), Size(200, 2));
    // The separator is 2 pixels high and covers rows 0 and 1, row 2 stays free, and the document
    // starts at row 3. Of the 100 rows 97 remain.
    EXPECT_EQ(m_pView->m_aDocumentArea.Top(), 3);
    EXPECT_EQ(m_pView->m_aDocumentArea.GetHeight(), 97);

    // Disabling removes the child window and lays the view out again by itself: the full area is
    // back without a call to Resize().
    m_pView->enableSeparator(false);
    EXPECT_EQ(m_pView->GetChildCount(), 0);
    EXPECT_EQ(m_pView->m_aDocumentArea, Rectangle(Point(0, 0), Size(200, 100)));
}

// Checks which system changes the view passes on as a contrast change. A settings change counts
// when its style flag is set; changes of fonts, display or font substitution count without flags;
// a date and time change does not.
TEST_F(DataViewTest, StyleChangesReachTheController)
{
    struct Case
    {
        sal_uInt16 nType;
        sal_uInt32 nFlags;
        int nExpected;
    };
    // The counter keeps growing over the cases, so each case is judged by its difference from the
    // value before it.
    int nBefore = 0;
    for (const Case& c :
         {Case{DATACHANGED_SETTINGS, 0, 0}, Case{DATACHANGED_SETTINGS, SETTINGS_STYLE, 1},
          Case{DATACHANGED_FONTS, 0, 1}, Case{DATACHANGED_DISPLAY, 0, 1},
          Case{DATACHANGED_FONTSUBSTITUTION, 0, 1}, Case{DATACHANGED_DATETIME, 0, 0}})
    {
        m_pView->DataChanged(DataChangedEvent(c.nType, nullptr, c.nFlags));
        EXPECT_EQ(m_aController.m_nContrastChanges - nBefore, c.nExpected) << c.nType;
        nBefore = m_aController.m_nContrastChanges;
    }
    m_pView->StateChanged(STATE_CHANGE_CONTROLBACKGROUND);
    m_pView->StateChanged(STATE_CHANGE_TEXT);
    // The two state changes together bring one notification, so a change of the text alone does
    // not add to that of the background.
    EXPECT_EQ(m_aController.m_nContrastChanges - nBefore, 1);
}

TEST_F(DataViewTest, ClicksAndKeysPassTheControllersInterception)
{
    // The move is sent ahead of the click and yet is missing from the list below: it is not
    // offered for interception, while button down and button up are.
    m_pTop->DispatchMouseMove(MouseEvent(Point(10, 10)));
    m_pTop->SimulateClick(Point(10, 10));
    EXPECT_EQ(m_aController.m_aIntercepted,
              (std::vector<sal_uInt16>{EVENT_MOUSEBUTTONDOWN, EVENT_MOUSEBUTTONUP}));
    // The controller consumes nothing at this point, so the button press went on to the view.
    EXPECT_EQ(m_pView->m_nClicks, 1);

    // Keys go to the window that has the focus. The list is cleared after the focus change so that
    // it holds just what the key brings.
    m_pView->GrabFocus();
    m_aController.m_aIntercepted.clear();
    m_aController.m_bConsume = true;
    Window::DispatchKeyInput(KeyEvent('a', KeyCode(KEY_A)));
    EXPECT_EQ(m_aController.m_aIntercepted, (std::vector<sal_uInt16>{EVENT_KEYINPUT}));
    EXPECT_EQ(m_pView->m_nKeys, 0) << "a consumed key goes no further";
    m_aController.m_bConsume = false;
    Window::DispatchKeyInput(KeyEvent('a', KeyCode(KEY_A)));
    EXPECT_EQ(m_pView->m_nKeys, 1);
}

// A data source browser's controller in a frame: it dispatches what it serves and records it.
class BrowserController
    : public cppo::WeakImplHelper<com::tav::quor::frame::XController,
                                  com::tav::quor::frame::XDispatchProvider,
                                  com::tav::quor::frame::XDispatch, lang::XServiceInfo>
{
public:
    orv::Reference<com::tav::quor::frame::XModel> getModel() override { return {}; }
    orv::Reference<com::tav::quor::frame::XFrame> getFrame() override { return {}; }
    orv::Any getViewData() override { return {}; }
    void restoreViewData(const orv::Any&) override {}
    bool suspend(bool) override { return true; }
    orv::Reference<com::tav::quor::frame::XDispatch>
    queryDispatch(const com::tav::quor::util::URL& rURL, const OUString&, sal_Int32) override
    {
        // These two commands are served by the controller itself; any other URL gets an empty
        // dispatch, which stands for a command that nobody runs.
        if (rURL.Complete == u".orv:RecSave" || rURL.Complete == u".orv:Refresh")
            return this;
        return {};
    }
    orv::Sequence<orv::Reference<com::tav::quor::frame::XDispatch>>
    queryDispatches(const orv::Sequence<com::tav::quor::frame::DispatchDescriptor>&) override
    {
        return {};
    }
    void dispatch(const com::tav::quor::util::URL& rURL,
                  const orv::Sequence<com::tav::quor::beans::PropertyValue>&) override
    {
        // Records the complete URL, in the form in which the cases below spell it.
        m_aDispatched.push_back(utf8(rURL.Complete));
    }
    void addStatusListener(const orv::Reference<com::tav::quor::frame::XStatusListener>&,
                           const com::tav::quor::util::URL&) override
    {
    }
    void removeStatusListener(const orv::Reference<com::tav::quor::frame::XStatusListener>&,
                              const com::tav::quor::util::URL&) override
    {
    }
    OUString getImplementationName() override { return u"test.BrowserController"; }
    bool supportsService(const OUString& rName) override
    {
        return rName == u"com.tav.quor.qdb.DataSourceBrowser";
    }
    orv::Sequence<OUString> getSupportedServiceNames() override
    {
        return {OUString(u"com.tav.quor.qdb.DataSourceBrowser")};
    }
    std::vector<std::string> m_aDispatched;
};

// A frame reduced to its controller. It holds the controller strongly and ignores frame action
// listeners.
class ComponentFrame : public cppo::WeakImplHelper<com::tav::quor::frame::XFrame>
{
public:
    explicit ComponentFrame(orv::Reference<com::tav::quor::frame::XController> x)
        : m_xController(std::move(x))
    {
    }
    orv::Reference<com::tav::quor::frame::XController> getController() override
    {
        return m_xController;
    }
    bool isActive() override { return true; }
    void addFrameActionListener(
        const orv::Reference<com::tav::quor::frame::XFrameActionListener>&) override
    {
    }
    void removeFrameActionListener(
        const orv::Reference<com::tav::quor::frame::XFrameActionListener>&) override
    {
    }

private:
    orv::Reference<com::tav::quor::frame::XController> m_xController;
};

// The browser's keys (the module's accelerator table, installed with the program): a bound
// key runs its command through the frame's controller and never reaches the controller's input
// interception; a key bound to a command nobody dispatches, and an unbound key, do.
TEST_F(DataViewTest, AKeyOfTheFramesAcceleratorsRunsItsCommandBeforeTheInterception)
{
    // Kept by its concrete type so that the recorded commands can be read after the frame has
    // taken its own reference.
    rtl::Reference<BrowserController> pController = new BrowserController;
    m_pView->attachFrame(new ComponentFrame(pController.get()));
    m_pView->GrabFocus();
    struct Case
    {
        KeyCode aKey;
        const char* pDispatched; // "": the key goes on
    };
    // The function keys have consecutive codes, so KEY_F1 + 4 is F5. The cases cover bound and
    // served keys, a bound key without a dispatch, and an unbound key.
    const Case aCases[] = {
        {KeyCode(KEY_S, KEY_MOD1), ".orv:RecSave"},
        {KeyCode(KEY_F1 + 4), ".orv:Refresh"},
        {KeyCode(KEY_Z, KEY_MOD1), ""}, // bound, but nobody dispatches the record undo here
        {KeyCode(KEY_A), ""},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.aKey.GetFullCode());
        // Both records are cleared for each case, since a key must show up in one of them and not
        // in the other.
        pController->m_aDispatched.clear();
        m_aController.m_aIntercepted.clear();
        // The character is 0, so the key code with its modifiers is all there is to match.
        Window::DispatchKeyInput(KeyEvent(0, c.aKey));
        // Tests the first character: an empty string marks a key that must reach the interception.
        if (*c.pDispatched)
        {
            EXPECT_EQ(pController->m_aDispatched, (std::vector<std::string>{c.pDispatched}));
            EXPECT_TRUE(m_aController.m_aIntercepted.empty());
        }
        else
        {
            EXPECT_TRUE(pController->m_aDispatched.empty());
            EXPECT_EQ(m_aController.m_aIntercepted, (std::vector<sal_uInt16>{EVENT_KEYINPUT}));
        }
    }
}

// The documents of a database: "Top" at the root, "Fruit" in the folder "forms"; asking for
// anything below "broken" fails.
class Documents : public cppo::WeakImplHelper<com::tav::quor::container::XHierarchicalNameAccess>
{
public:
    // Throws for whatever name is asked, so a name check that fetched the object instead of asking
    // whether it exists would fail.
    orv::Any getByHierarchicalName(const OUString& rName) override
    {
        throw com::tav::quor::container::NoSuchElementException(rName, {});
    }
    bool hasByHierarchicalName(const OUString& rName) override
    {
        // Recorded before the exception below, so the failing lookup is listed too.
        m_aAsked.push_back(utf8(rName));
        if (rName.startsWith(u"broken/"))
            throw orv::RuntimeException(u"unreadable", {});
        // Names are full paths: "Fruit" exists as "forms/Fruit" but not at the root, and "Top" the
        // other way round.
        return rName == u"Top" || rName == u"forms/Fruit";
    }
    std::vector<std::string> m_aAsked;
};

TEST(ObjectNameCheck, ExistingNamesAreRefusedWithTheName)
{
    // The expected message is a text from the module's resources.
    quortest::useProgramResources();
    struct Case
    {
        const char16_t* root;
        const char16_t* name;
        const char* asked;
        bool valid;
    };
    // An empty root asks for the bare name, without a leading slash; otherwise root and name are
    // joined by one, so "forms" and "Fruit" become "forms/Fruit". In the last case the lookup
    // itself throws, and the name is refused rather than taken as free.
    for (const Case& c :
         {Case{u"", u"Top", "Top", false}, Case{u"", u"Fruit", "Fruit", true},
          Case{u"forms", u"Fruit", "forms/Fruit", false}, Case{u"forms", u"Top", "forms/Top", true},
          Case{u"broken", u"Any", "broken/Any", false}})
    {
        rtl::Reference<Documents> xDocuments = new Documents;
        dared::HierarchicalNameCheck aCheck(xDocuments.get(), c.root);
        dbtools::SQLExceptionInfo aError;
        EXPECT_EQ(aCheck.validateName(c.name, aError), c.valid) << c.asked;
        // One validation asks the container exactly once.
        EXPECT_EQ(xDocuments->m_aAsked, std::vector<std::string>{c.asked});
        EXPECT_EQ(aError.isValid(), !c.valid);
        if (!c.valid)
        {
            // The failing lookup gives the same message: for "broken/Any" the user reads that
            // "Any" already exists, not the text of the exception. The message names the object
            // without its folder.
            EXPECT_EQ(utf8(aError.getException()->Message),
                      "The name \"" + utf8(c.name) +
                          "\" already exists. Please enter another name.");
        }
    }
    // The container is required: an empty reference is refused on construction, before any name is
    // checked.
    EXPECT_THROW(dared::HierarchicalNameCheck({}, u""),
                 com::tav::quor::lang::IllegalArgumentException);
}

// Builds a small package in memory that differs from another just by its media type. The string is
// made from a range because the bytes of a zip package can contain zeros, at which a C string
// would end.
std::string packageBytes(const char16_t* pMediaType)
{
    std::unique_ptr<QotZipStorage> pPackage = QotZipStorage::CreateEmpty();
    pPackage->SetMediaType(pMediaType);
    pPackage->OpenStreamElement(u"content.xml", QotElementMode::READWRITE)->Write("<x/>", 4);
    const std::vector<sal_uInt8> aBytes = pPackage->GetBytes();
    return std::string(aBytes.begin(), aBytes.end());
}

// Only a regular file that starts like a zip package is read as one: a self-extracting prefix,
// a text file, a directory or a FIFO with no writer is of no database type.
TEST(DatabaseTypeDetection, OnlyAFileThatStartsLikeADatabasePackageHasTheType)
{
    // The filter list is shared by the process. Clearing it first leaves the filter registered
    // next as the sole candidate, and its type name "base" is the answer expected for a database.
    QfxFilter::ImplResetForTest();
    QfxFilter::RegisterFilter(std::make_unique<QfxFilter>(
        u"QuorOffice XML (Base)", u"*.odb", QFX_FILTER_IMPORT | QFX_FILTER_EXPORT, u"base",
        u"com.tav.quor.qdb.OfficeDatabaseDocument"));
    quortest::TempDir aDir("dbtypedetect");
    const std::string aDatabase = packageBytes(u"application/vnd.oasis.opendocument.base");
    quortest::writeFile(aDir.file("database.odb"), aDatabase);
    // Zip readers find the directory at the end of a file, so this package could still be opened
    // as one. It is the look at the first bytes that rules it out.
    quortest::writeFile(aDir.file("prefixed.odb"), "#!/bin/sh\nexit 0\n" + aDatabase);
    // A zip local header begins with the four bytes "PK\x03\x04"; this file ends after three of
    // them.
    quortest::writeFile(aDir.file("text.odb"), std::string("PK\x03", 3));
    quortest::writeFile(aDir.file("empty.odb"), "");
    // A sound package, which gets past the look at its first bytes and has to be turned down for
    // its media type.
    quortest::writeFile(aDir.file("text.odt"),
                        packageBytes(u"application/vnd.oasis.opendocument.text"));
    ::mkdir(aDir.file("folder.odb").c_str(), 0700);
    // Opening a FIFO for reading blocks until a writer comes, so the detection must find out what
    // kind of file it is before it opens it.
    ASSERT_EQ(::mkfifo(aDir.file("pipe.odb").c_str(), 0600), 0);

    orv::Reference<com::tav::quor::document::XExtendedFilterDetection> xDetect(
        dared::createDatabaseTypeDetection({}), orv::QUERY_THROW);
    struct Case
    {
        const char* what;
        const char* file;
        const char* type;
    };
    // An empty type means that the file was not recognised.
    for (const Case& c :
         {Case{"a database package", "database.odb", "base"},
          Case{"a package behind a script", "prefixed.odb", ""},
          Case{"a file shorter than a zip header", "text.odb", ""},
          Case{"an empty file", "empty.odb", ""}, Case{"a text document's package", "text.odt", ""},
          Case{"a folder", "folder.odb", ""}, Case{"a FIFO nobody writes to", "pipe.odb", ""}})
    {
        SCOPED_TRACE(c.what);
        OUString aURL;
        ASSERT_EQ(osl::FileBase::getFileURLFromSystemPath(
                      OUString::fromUtf8(aDir.file(c.file).c_str()), aURL),
                  osl::FileBase::E_None);
        // The descriptor carries nothing but the URL, so the detection has no stream or type hint
        // to go by.
        orv::Sequence<com::tav::quor::beans::PropertyValue> aDescriptor{
            com::tav::quor::beans::PropertyValue(
                u"URL", 0, orv::Any(aURL), com::tav::quor::beans::PropertyState_DIRECT_VALUE)};
        // The async policy forces a separate thread; a deferred call would not start until get(),
        // and wait_for() would not report it as ready. The lambda refers to the descriptor of this
        // round, which is sound because get() below waits for the result before the round ends.
        std::future<OUString> aType =
            std::async(std::launch::async, [&] { return xDetect->detect(aDescriptor); });
        // A hang guard only: a detection that opened the FIFO is released by a writer.
        if (aType.wait_for(std::chrono::minutes(1)) != std::future_status::ready)
        {
            ::close(::open(aDir.file(c.file).c_str(), O_WRONLY | O_NONBLOCK));
            // Opening the writing end lets a blocked reader go on, and closing it gives that
            // reader the end of the file, so get() can return. The failure is recorded without
            // leaving the loop, which keeps the thread from being abandoned.
            ADD_FAILURE() << "the detection blocked";
        }
        EXPECT_EQ(utf8(aType.get()), c.type);
    }
    // Removes the test's filter so that later tests do not find it.
    QfxFilter::ImplResetForTest();
}
} // namespace moduletest
} // namespace
