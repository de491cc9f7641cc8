// The sub-document launcher against a recording document container (loader, factory and
// hierarchical names) and recording wizard services: what it passes, what it reads back, and
// the errors it shows (answered by the modal script).
#include <app/subdocumentlauncher.hxx>

#include "dbfrontoffice.hxx"

#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/container/XHierarchicalNameContainer.hxx>
#include <com/tav/quor/frame/XComponentLoader.hxx>
#include <com/tav/quor/io/WrongFormatException.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/task/XJobExecutor.hxx>
#include <com/tav/quor/ucb/OpenCommandArgument2.hxx>
#include <com/tav/quor/ucb/Command.hxx>
#include <com/tav/quor/ucb/XCommandProcessor.hxx>
#include <comphelper/namedvaluecollection.hxx>
#include <cppo/implbase.hxx>
#include <cppo/silentproperties.hxx>
#include <rtl/ref.hxx>
#include <guikit/msgbox.hxx>
#include <guikit/svapp.hxx>
#include <guikit/window.hxx>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
namespace subdocumentlaunchertest
{

namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace frame = com::tav::quor::frame;
namespace lang = com::tav::quor::lang;
namespace qdbc = com::tav::quor::qdbc;
namespace task = com::tav::quor::task;
namespace ucb = com::tav::quor::ucb;
namespace orv = com::tav::quor::orv;
using quortest::utf8;
using rtl::OUString;

/** Properties by name, each settable; the names it knows are its information. */
class ValueBag
    : public cppo::SilentProperties<
          cppo::WeakImplHelper<beans::XPropertySet, beans::XPropertySetInfo, lang::XComponent>>
{
public:
    // Open to the tests, which read here what the launcher has set; a name becomes known by being
    // set.
    std::map<OUString, orv::Any> aValues;
    bool bDisposed = false;

    // The bag is its own information object, so hasPropertyByName() reflects the values at the
    // moment of the call and not those at the time the information was fetched.
    orv::Reference<beans::XPropertySetInfo> getPropertySetInfo() override { return this; }
    void setPropertyValue(const OUString& rName, const orv::Any& rValue) override
    {
        aValues[rName] = rValue;
    }
    orv::Any getPropertyValue(const OUString& rName) override
    {
        const auto it = aValues.find(rName);
        // An unknown name throws, as XPropertySet asks, so code that reads a property nobody set
        // fails visibly instead of getting an empty value.
        if (it == aValues.end())
            throw beans::UnknownPropertyException(rName, {});
        return it->second;
    }
    orv::Sequence<beans::Property> getProperties() override { return {}; }
    beans::Property getPropertyByName(const OUString& rName) override
    {
        // Only the name is filled in; handle, type and attributes are blank, and an unknown name
        // is not refused.
        return beans::Property(rName, 0, {}, 0);
    }
    bool hasPropertyByName(const OUString& rName) override { return aValues.count(rName) != 0; }
    // Only noted: the values stay, so a test can still look at them after the launcher has
    // disposed the object.
    void dispose() override { bDisposed = true; }
    void addEventListener(const orv::Reference<lang::XEventListener>&) override {}
    void removeEventListener(const orv::Reference<lang::XEventListener>&) override {}
};

/** A document definition that answers "openDesign" with a new document. */
class Definition : public cppo::ImplInheritanceHelper<ValueBag, ucb::XCommandProcessor>
{
public:
    // Runs in step with aIds: the command at an index was executed with the identifier at the same
    // index.
    std::vector<ucb::Command> aCommands;
    std::vector<sal_Int32> aIds;
    // Made together with the definition and not on the command, so a test can compare the
    // launcher's result with it by identity.
    rtl::Reference<ValueBag> xDocument = new ValueBag;

    // A fixed number that the tests look for in aIds, to see that the identifier fetched here is
    // the one given to execute().
    sal_Int32 createCommandIdentifier() override { return 42; }
    orv::Any execute(const ucb::Command& rCommand, sal_Int32 nId,
                     const orv::Reference<ucb::XCommandEnvironment>&) override
    {
        // The command's name is recorded but not examined: any command gets the document as its
        // answer, and checking for "openDesign" is left to the test.
        aCommands.push_back(rCommand);
        aIds.push_back(nId);
        return orv::Any(orv::Reference<lang::XComponent>(xDocument.get()));
    }
    void abort(sal_Int32) override {}
};

// What one call of loadComponentFromURL() was given. The arguments are kept by name, because the
// tests ask for their presence and value and not for their order.
struct LoadCall
{
    OUString aURL;
    OUString aTarget;
    sal_Int32 nFlags = -1;
    comphelper::NamedValueCollection aArguments;
    sal_uInt16 nPointer = 0; // the dialog parent's pointer while loading
};

// What one creation was given. The sequence is kept as it came, since tests also check the
// position of an argument.
struct CreateCall
{
    OUString aService;
    orv::Sequence<orv::Any> aArguments;
};

/** A service factory over Base that records each creation, with the watched window's pointer
    at the time, and answers it with make. */
template <class Base> class RecordingFactory : public Base
{
public:
    // Not owned. It is null in a newly made factory, and the pointer is then recorded as 0, so a
    // test that replaces the factory must set it again before checking the pointer.
    Window* pWatched = nullptr;
    std::vector<CreateCall> aCreates;
    std::vector<sal_uInt16> aPointers;

    orv::Reference<orv::XInterface> createInstance(const OUString& rService) override
    {
        // Both ways of creating go through one method, so a creation without arguments is recorded
        // too, with an empty sequence.
        return createInstanceWithArguments(rService, {});
    }
    orv::Reference<orv::XInterface>
    createInstanceWithArguments(const OUString& rService,
                                const orv::Sequence<orv::Any>& rArguments) override
    {
        // Recorded before make() is called, so a request for an unknown service, answered with
        // null, is counted as well. aCreates and aPointers grow together.
        aCreates.push_back({rService, rArguments});
        aPointers.push_back(pWatched ? pWatched->GetPointer() : sal_uInt16(0));
        return make(rService);
    }
    orv::Sequence<OUString> getAvailableServiceNames() override { return {}; }

protected:
    virtual orv::Reference<orv::XInterface> make(const OUString& rService) = 0;
};

/** The forms (or reports) of a database document: "Orders" and "Archive/Old" are known. */
class Container
    : public RecordingFactory<
          cppo::WeakImplHelper<container::XNameAccess, container::XHierarchicalNameContainer,
                               frame::XComponentLoader, lang::XMultiServiceFactory>>
{
public:
    std::vector<LoadCall> aLoads;
    // What a load does: return a document, return nothing or throw. While it is unset, loading
    // gives nothing.
    std::function<orv::Reference<lang::XComponent>()> aLoad;
    // The keys are full paths, so "Archive/Old" is found as a single name and there is no folder
    // object for "Archive".
    std::map<OUString, rtl::Reference<ValueBag>> aElements{{u"Orders", new ValueBag},
                                                           {u"Archive/Old", new ValueBag}};
    rtl::Reference<Definition> xDefinition = new Definition;

    // XNameAccess
    orv::Any getByName(const OUString& rName) override { return getByHierarchicalName(rName); }
    orv::Sequence<OUString> getElementNames() override { return {}; }
    bool hasByName(const OUString& rName) override { return hasByHierarchicalName(rName); }
    orv::Type getElementType() override { return {}; }
    bool hasElements() override { return true; }
    // XHierarchicalNameContainer
    orv::Any getByHierarchicalName(const OUString& rName) override
    {
        // Uses find() and not operator[], which would add an empty element under the unknown name
        // and make it known from then on.
        const auto it = aElements.find(rName);
        if (it == aElements.end())
            throw container::NoSuchElementException(rName, {});
        return orv::Any(orv::Reference<lang::XComponent>(it->second.get()));
    }
    bool hasByHierarchicalName(const OUString& rName) override
    {
        return aElements.count(rName) != 0;
    }
    void replaceByHierarchicalName(const OUString&, const orv::Any&) override {}
    void insertByHierarchicalName(const OUString&, const orv::Any&) override {}
    void removeByHierarchicalName(const OUString&) override {}
    // XComponentLoader
    orv::Reference<lang::XComponent>
    loadComponentFromURL(const OUString& rURL, const OUString& rTarget, sal_Int32 nFlags,
                         const orv::Sequence<beans::PropertyValue>& rArguments) override
    {
        // Recorded before aLoad runs, so a load that throws is still counted, and the window's
        // pointer is the one shown during the load.
        aLoads.push_back({rURL, rTarget, nFlags, comphelper::NamedValueCollection(rArguments),
                          pWatched ? pWatched->GetPointer() : sal_uInt16(0)});
        return aLoad ? aLoad() : orv::Reference<lang::XComponent>();
    }

protected:
    orv::Reference<orv::XInterface> make(const OUString& rService) override
    {
        // Each creation gives the same xDefinition, so a test that makes several documents needs a
        // new Container for each to keep their commands apart.
        if (rService == u"com.tav.quor.qdb.DocumentDefinition")
            return static_cast<ucb::XCommandProcessor*>(xDefinition.get());
        return {};
    }
};

/** A wizard that, once started, has made a document and its definition. */
class Wizard : public cppo::ImplInheritanceHelper<ValueBag, task::XJobExecutor>
{
public:
    std::vector<OUString> aEvents;
    // Set to false it plays a user who leaves the wizard without a result: the events are still
    // recorded, but the two properties do not come into being.
    bool bMakesDocument = true;
    rtl::Reference<ValueBag> xDocument = new ValueBag;
    rtl::Reference<ValueBag> xDefinition = new ValueBag;

    void trigger(const OUString& rEvent) override
    {
        aEvents.push_back(rEvent);
        // The result exists only after "start". Read earlier, "Document" would be an unknown
        // property and getPropertyValue() would throw.
        if (rEvent == u"start" && bMakesDocument)
        {
            aValues[u"Document"] <<= orv::Reference<lang::XComponent>(xDocument.get());
            aValues[u"DocumentDefinition"] <<= orv::Reference<lang::XComponent>(xDefinition.get());
        }
    }
};

/** The service manager: the wizards by name, each creation recorded. */
class Services : public RecordingFactory<cppo::WeakImplHelper<lang::XMultiServiceFactory>>
{
public:
    // One wizard serves for all the service names, so its events add up over the creations of one
    // Services object.
    rtl::Reference<Wizard> xWizard = new Wizard;

protected:
    orv::Reference<orv::XInterface> make(const OUString& rService) override
    {
        // The prefix covers the form, report, table and query wizards alike; which one was asked
        // for is seen in aCreates. Other services get null, as if not installed.
        if (rService.startsWith(u"com.tav.quor.wizards."))
            return static_cast<task::XJobExecutor*>(xWizard.get());
        return {};
    }
};

/** Enough of a connection to be passed on; nothing calls it. */
class PassedConnection : public cppo::WeakImplHelper<qdbc::XConnection>
{
public:
    orv::Reference<qdbc::XStatement> createStatement() override { throw unused(); }
    orv::Reference<qdbc::XPreparedStatement> prepareStatement(const OUString&) override
    {
        throw unused();
    }
    orv::Reference<qdbc::XPreparedStatement> prepareCall(const OUString&) override
    {
        throw unused();
    }
    OUString nativeSQL(const OUString&) override { throw unused(); }
    void setAutoCommit(bool) override { throw unused(); }
    bool getAutoCommit() override { throw unused(); }
    void commit() override { throw unused(); }
    void rollback() override { throw unused(); }
    // This and close() are the two methods that answer quietly, so asking whether the connection
    // is open, or closing it, is not taken for use; the others throw.
    bool isClosed() override { return false; }
    orv::Reference<qdbc::XDatabaseMetaData> getMetaData() override { throw unused(); }
    void setReadOnly(bool) override { throw unused(); }
    bool isReadOnly() override { throw unused(); }
    void setCatalog(const OUString&) override { throw unused(); }
    OUString getCatalog() override { throw unused(); }
    void setTransactionIsolation(sal_Int32) override { throw unused(); }
    sal_Int32 getTransactionIsolation() override { throw unused(); }
    orv::Reference<container::XNameAccess> getTypeMap() override { throw unused(); }
    void setTypeMap(const orv::Reference<container::XNameAccess>&) override { throw unused(); }
    void close() override {}

private:
    // Returns the exception for the caller to throw, so the throw stands in the method itself and
    // methods with a result need no return statement.
    static qdbc::SQLException unused()
    {
        return qdbc::SQLException(u"the launcher only passes the connection on", {}, u"HY000", 0,
                                  {});
    }
};

/** The property values among the arguments, by name. */
comphelper::NamedValueCollection valuesOf(const orv::Sequence<orv::Any>& rArguments)
{
    return comphelper::NamedValueCollection(rArguments);
}

// Each test gets a new window, container and service manager, and builds its launcher from them at
// the moment it needs one.
class LauncherTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { quortest::useProgramResources(); }
    void SetUp() override
    {
        // Done before as well as after each test, so that boxes or settings left by tests outside
        // this fixture do not count here.
        Application::ImplResetForTest();
        ModalScript::Reset();
        m_pParent = std::make_unique<WorkWindow>(nullptr);
        // Must follow the making of the window. A test that puts a new object into m_xContainer or
        // m_xServices loses this setting.
        m_xContainer->pWatched = m_pParent.get();
        m_xServices->pWatched = m_pParent.get();
    }
    void TearDown() override
    {
        // The window goes while the application state it was made under still exists, and only
        // then is that state reset.
        m_pParent.reset();
        ModalScript::Reset();
        Application::ImplResetForTest();
    }
    dared::OSubDocumentLauncher launcher(bool bWithConnection = true)
    {
        // Takes the members as they are now, so a test that replaces the container or the services
        // must do so before this call. Without a connection an empty reference is passed.
        return dared::OSubDocumentLauncher(
            m_pParent.get(), {}, m_xServices.get(),
            orv::Reference<container::XNameAccess>(m_xContainer.get()),
            bWithConnection ? m_xConnection : orv::Reference<qdbc::XConnection>(), u"Shop");
    }
    /** The messages of the boxes shown, each answered OK. */
    static std::vector<std::string> shownMessages()
    {
        std::vector<std::string> aMessages;
        // One entry for each box, in the order shown, so comparing the whole vector also checks
        // that no box came twice.
        for (const ModalRecord& rRecord : ModalScript::GetShown())
            aMessages.push_back(utf8(rRecord.aMessage));
        return aMessages;
    }

    std::unique_ptr<WorkWindow> m_pParent;
    rtl::Reference<Container> m_xContainer = new Container;
    rtl::Reference<Services> m_xServices = new Services;
    orv::Reference<qdbc::XConnection> m_xConnection = new PassedConnection;
};

// One call of open() and the arguments the loader should see. The two expectations also have a
// value for "not there", as leaving an argument out differs from passing it empty or false.
struct OpenCase
{
    sal_Int32 nMode;
    std::vector<beans::PropertyValue> aCallerArguments;
    const char* pOpenMode; // null: no "OpenMode" argument
    int nHidden;           // -1: no "Hidden" argument, else its value
};

TEST_F(LauncherTest, OpenPassesTheModeAndTheConnectionAndTheCallersArgumentsWin)
{
    // Mode 0 gives "open"; modes 1 and 2 give "openDesign", and 2 adds Hidden as true. In the next
    // two rows the caller's own Hidden=false and OpenMode="open" replace what modes 2 and 1 would
    // set. The unknown mode 7 passes no OpenMode but still loads.
    const OpenCase aCases[] = {
        {0, {}, "open", -1},
        {1, {}, "openDesign", -1},
        {2, {}, "openDesign", 1},
        {2, {quortest::arg(u"Hidden", orv::Any(false))}, "openDesign", 0},
        {1, {quortest::arg(u"OpenMode", orv::Any(OUString(u"open")))}, "open", -1},
        {7, {}, nullptr, -1},
    };
    m_xContainer->aLoad = [] { return orv::Reference<lang::XComponent>(new ValueBag); };
    for (const OpenCase& rCase : aCases)
    {
        SCOPED_TRACE(rCase.nMode);
        // Cleared for each case, so that the count of one and the entry at index 0 belong to this
        // call.
        m_xContainer->aLoads.clear();
        orv::Reference<lang::XComponent> xDefinition;
        const orv::Sequence<beans::PropertyValue> aCaller(rCase.aCallerArguments.data(),
                                                          rCase.aCallerArguments.size());
        EXPECT_TRUE(launcher().open(u"Orders", xDefinition, rCase.nMode, aCaller).is());
        ASSERT_EQ(m_xContainer->aLoads.size(), 1u);
        const LoadCall& rLoad = m_xContainer->aLoads[0];
        EXPECT_EQ(utf8(rLoad.aURL), "Orders");
        EXPECT_TRUE(rLoad.aTarget.isEmpty());
        EXPECT_EQ(rLoad.nFlags, 0);
        // The wait pointer has to be there during the load; that the arrow comes back is checked
        // after the loop.
        EXPECT_EQ(rLoad.nPointer, POINTER_WAIT);
        OUString aOpenMode;
        // get() tells whether the argument is present, so this also fails when an OpenMode is
        // passed that the case does not expect.
        EXPECT_EQ(rLoad.aArguments.get(u"OpenMode", aOpenMode), rCase.pOpenMode != nullptr);
        if (rCase.pOpenMode)
        {
            EXPECT_EQ(utf8(aOpenMode), rCase.pOpenMode);
        }
        bool bHidden = false;
        EXPECT_EQ(rLoad.aArguments.get(u"Hidden", bHidden), rCase.nHidden >= 0);
        if (rCase.nHidden >= 0)
        {
            EXPECT_EQ(bHidden, rCase.nHidden == 1);
        }
        // The fallback is an empty reference, which differs from m_xConnection, so a missing
        // argument fails here just as a wrong one does.
        EXPECT_EQ(
            rLoad.aArguments.getOrDefault(u"ActiveConnection", orv::Reference<qdbc::XConnection>()),
            m_xConnection);
    }
    // The cases share one window, so a wait pointer left behind by the last of them would show
    // here.
    EXPECT_EQ(m_pParent->GetPointer(), POINTER_ARROW);
    EXPECT_TRUE(ModalScript::GetShown().empty());
}

TEST_F(LauncherTest, OpenGivesTheDefinitionOfAKnownNameAndLoadsAnUnknownOneAnyway)
{
    m_xContainer->aLoad = [] { return orv::Reference<lang::XComponent>(new ValueBag); };
    orv::Reference<lang::XComponent> xDefinition;
    EXPECT_TRUE(launcher().open(u"Archive/Old", xDefinition, 0).is());
    // The definition comes from the container's own element, found by its path, and not from the
    // loader.
    EXPECT_EQ(xDefinition,
              orv::Reference<lang::XComponent>(m_xContainer->aElements[u"Archive/Old"].get()));

    // Filled beforehand, so that a definition left alone can be told from one that was cleared:
    // for an unknown name the caller's value must stay.
    const orv::Reference<lang::XComponent> xBefore(new ValueBag);
    xDefinition = xBefore;
    EXPECT_TRUE(launcher().open(u"Archive/New", xDefinition, 0).is());
    EXPECT_EQ(xDefinition, xBefore);
    // The name "Archive/New" is not in the container, yet the loader was asked for it: the lookup
    // decides about the definition and not about the load.
    ASSERT_EQ(m_xContainer->aLoads.size(), 2u);
    EXPECT_EQ(utf8(m_xContainer->aLoads[1].aURL), "Archive/New");
}

TEST_F(LauncherTest, AFailedOpenIsShownOnceHeadedByTheDocumentsName)
{
    struct Case
    {
        const char* pWhat;
        std::function<orv::Reference<lang::XComponent>()> aLoad;
        std::vector<std::string> aShown;
    };
    // A load without a result shows the heading alone, and an exception adds its text below. Of
    // the two SQL errors the one with code 5 is shown, while the one with code 1 expects no box.
    // The wrong format gets a line of its own between the heading and the text.
    const Case aCases[] = {
        {"nothing loaded",
         [] { return orv::Reference<lang::XComponent>(); },
         {"The document \"Orders\" could not be opened."}},
        {"an I/O error",
         []() -> orv::Reference<lang::XComponent>
         { throw com::tav::quor::io::IOException(u"The disk is gone.", {}); },
         {"The document \"Orders\" could not be opened.\n \n\nThe disk is gone."}},
        {"an SQL error",
         []() -> orv::Reference<lang::XComponent>
         { throw qdbc::SQLException(u"Table is locked.", {}, u"HY000", 5, {}); },
         {"The document \"Orders\" could not be opened.\n \n\nTable is locked."}},
        {"an SQL error the loader told the user itself",
         []() -> orv::Reference<lang::XComponent>
         { throw qdbc::SQLException(u"Cancelled.", {}, u"", 1, {}); },
         {}},
        {"a format the office lacks",
         []() -> orv::Reference<lang::XComponent>
         { throw com::tav::quor::io::WrongFormatException(u"Unknown format.", {}); },
         {"The document \"Orders\" could not be opened.\n"
          "The report design extension \"\" is not installed.\n"
          "Unknown format."}},
    };
    for (const Case& rCase : aCases)
    {
        SCOPED_TRACE(rCase.pWhat);
        ModalScript::Reset();
        // Answers the box at once with OK; it is set after Reset(), so each case starts with no
        // boxes on record and with its handler in place.
        ModalScript::SetHandler([](const ModalRecord&) { return short(RET_OK); });
        m_xContainer->aLoad = rCase.aLoad;
        orv::Reference<lang::XComponent> xDefinition;
        // The exceptions must not leave open(): the caller sees an empty result whichever way the
        // load failed.
        EXPECT_FALSE(launcher().open(u"Orders", xDefinition, 1).is());
        EXPECT_EQ(shownMessages(), rCase.aShown);
        // The case that shows nothing has no first box to look at.
        if (!rCase.aShown.empty())
        {
            EXPECT_EQ(utf8(ModalScript::GetShown()[0].aKind), "ErrorBox");
        }
        // The arrow must be back after a load that threw too, not only after one that returned.
        EXPECT_EQ(m_pParent->GetPointer(), POINTER_ARROW);
    }
}

TEST_F(LauncherTest, ANewDocumentIsMadeByTheContainerAndOpenedForDesign)
{
    struct Case
    {
        sal_Int32 nKind;
        std::vector<sal_Int8> aClassId;
    };
    // The casts are needed because sal_Int8 is signed and list initialisation refuses to narrow:
    // constants above 0x7F do not fit, while smaller ones such as 0x65 stand as they are.
    const Case aCases[] = {
        {15,
         {sal_Int8(0x8B), sal_Int8(0xC6), sal_Int8(0xB1), 0x65, sal_Int8(0xB1), sal_Int8(0xB2),
          0x4E, sal_Int8(0xDD), sal_Int8(0xAA), 0x47, sal_Int8(0xDA), sal_Int8(0xE2),
          sal_Int8(0xEE), 0x68, sal_Int8(0x9D), sal_Int8(0xD6)}},
        {14,
         {sal_Int8(0xD7), sal_Int8(0x89), 0x6D, 0x52, sal_Int8(0xB7), sal_Int8(0xAF), 0x48, 0x20,
          sal_Int8(0x9D), sal_Int8(0xFE), sal_Int8(0xD4), 0x04, sal_Int8(0xD0), 0x15,
          sal_Int8(0x96), 0x0F}},
    };
    for (const Case& rCase : aCases)
    {
        SCOPED_TRACE(rCase.nKind);
        // A new container for each kind gives one creation, one command and a document without
        // values from the case before. It must be in place before launcher() is called, which
        // passes it on.
        m_xContainer = new Container;
        orv::Reference<lang::XComponent> xDefinition;
        const orv::Reference<lang::XComponent> xNew =
            launcher().newDocument(rCase.nKind, xDefinition, 0, u"orders");
        // The new document is the very object that execute() answered with.
        EXPECT_EQ(xNew,
                  orv::Reference<lang::XComponent>(m_xContainer->xDefinition->xDocument.get()));
        EXPECT_EQ(xDefinition, orv::Reference<lang::XComponent>(m_xContainer->xDefinition.get()));

        ASSERT_EQ(m_xContainer->aCreates.size(), 1u);
        const CreateCall& rCreate = m_xContainer->aCreates[0];
        EXPECT_EQ(utf8(rCreate.aService), "com.tav.quor.qdb.DocumentDefinition");
        // The order counts here: the class first, then the connection.
        ASSERT_EQ(rCreate.aArguments.getLength(), 2);
        beans::PropertyValue aClassId, aConnection;
        // The extraction gives false when the argument is not a property value, and the test ends
        // instead of comparing blank ones.
        ASSERT_TRUE(rCreate.aArguments[0] >>= aClassId);
        ASSERT_TRUE(rCreate.aArguments[1] >>= aConnection);
        EXPECT_EQ(utf8(aClassId.Name), "ClassID");
        orv::Sequence<sal_Int8> aBytes;
        ASSERT_TRUE(aClassId.Value >>= aBytes);
        // Copied into a vector, so that a mismatch prints both lists of bytes.
        EXPECT_EQ(std::vector<sal_Int8>(aBytes.begin(), aBytes.end()), rCase.aClassId);
        EXPECT_EQ(utf8(aConnection.Name), "ActiveConnection");
        EXPECT_EQ(aConnection.Value.get<orv::Reference<qdbc::XConnection>>(), m_xConnection);

        // One command is all the definition gets, and the document is its answer; nothing is
        // loaded through the container's loader method.
        ASSERT_EQ(m_xContainer->xDefinition->aCommands.size(), 1u);
        const ucb::Command& rCommand = m_xContainer->xDefinition->aCommands[0];
        EXPECT_EQ(utf8(rCommand.Name), "openDesign");
        ucb::OpenCommandArgument2 aOpen;
        ASSERT_TRUE(rCommand.Argument >>= aOpen);
        EXPECT_EQ(aOpen.Mode, 2);
        EXPECT_EQ(aOpen.Priority, 0);
        EXPECT_FALSE(aOpen.Sink.is());
        // The identifier from createCommandIdentifier() came back with the command.
        EXPECT_EQ(m_xContainer->xDefinition->aIds, std::vector<sal_Int32>{42});

        // Type and name of the object are set on the document, not on the definition. operator[]
        // would add an empty value for a missing name, and get() then throws, so a property that
        // was not set still fails the test.
        auto& rValues = m_xContainer->xDefinition->xDocument->aValues;
        EXPECT_EQ(rValues[u"CommandType"].get<sal_Int32>(), 0);
        EXPECT_EQ(utf8(rValues[u"Command"].get<OUString>()), "orders");
    }
}

TEST_F(LauncherTest, ANewDocumentOfAnotherKindOrWithoutObjectTouchesNothingMore)
{
    orv::Reference<lang::XComponent> xDefinition;
    // Of the kinds tried here 15 and 14 make documents; 13 does not, and is turned down before the
    // container is asked for anything.
    EXPECT_FALSE(launcher().newDocument(13, xDefinition, 0, u"orders").is());
    EXPECT_TRUE(m_xContainer->aCreates.empty());
    EXPECT_FALSE(xDefinition.is());

    // Without an object's name the document is made all the same, but CommandType and Command are
    // left unset.
    EXPECT_TRUE(launcher().newDocument(15, xDefinition, 0, OUString()).is());
    EXPECT_TRUE(m_xContainer->xDefinition->xDocument->aValues.empty());
}

TEST_F(LauncherTest, WizardsGetTheObjectTheConnectionAndTheFrameAndAreEndedAndDisposed)
{
    struct Case
    {
        const char* pWhat;
        // Brings the four wizard methods, whose parameters differ, to one form; the table and
        // query ones have no definition to give and ignore the second parameter.
        std::function<orv::Reference<lang::XComponent>(dared::OSubDocumentLauncher&,
                                                       orv::Reference<lang::XComponent>&)>
            aRun;
        const char* pService;
        bool bWithConnection;
        bool bObject; // CommandType and Command in the descriptor
    };
    // An object is expected in the descriptor only where a name was passed. The second row runs
    // without a connection, which must not keep the wizard from starting.
    const Case aCases[] = {
        {"form on a table",
         [](auto& r, auto& xDef) { return r.newFormWithPilot(xDef, 0, u"orders"); },
         "com.tav.quor.wizards.form.CallFormWizard", true, true},
        {"report on a query, no connection",
         [](auto& r, auto& xDef) { return r.newReportWithPilot(xDef, 1, u"late orders"); },
         "com.tav.quor.wizards.report.CallReportWizard", false, true},
        {"form on nothing", [](auto& r, auto& xDef) { return r.newFormWithPilot(xDef); },
         "com.tav.quor.wizards.form.CallFormWizard", true, false},
        {"table", [](auto& r, auto&) { return r.newTableWithPilot(); },
         "com.tav.quor.wizards.table.CallTableWizard", true, false},
        {"query", [](auto& r, auto&) { return r.newQueryWithPilot(); },
         "com.tav.quor.wizards.query.CallQueryWizard", true, false},
    };
    for (const Case& rCase : aCases)
    {
        SCOPED_TRACE(rCase.pWhat);
        // A new service manager brings a new wizard, so the events and the disposal seen below
        // belong to this case. The watched window has to be set again, or the pointer would be
        // recorded as 0.
        m_xServices = new Services;
        m_xServices->pWatched = m_pParent.get();
        // Made after m_xServices was replaced, since the launcher is given the service manager
        // when it is constructed.
        dared::OSubDocumentLauncher aLauncher = launcher(rCase.bWithConnection);
        orv::Reference<lang::XComponent> xDefinition;
        const orv::Reference<lang::XComponent> xNew = rCase.aRun(aLauncher, xDefinition);
        const rtl::Reference<Wizard>& xWizard = m_xServices->xWizard;
        EXPECT_EQ(xNew, orv::Reference<lang::XComponent>(xWizard->xDocument.get()));
        ASSERT_EQ(m_xServices->aCreates.size(), 1u);
        EXPECT_EQ(utf8(m_xServices->aCreates[0].aService), rCase.pService);
        // One creation, made while the wait pointer was showing.
        EXPECT_EQ(m_xServices->aPointers, std::vector<sal_uInt16>{POINTER_WAIT});

        const comphelper::NamedValueCollection aArgs =
            valuesOf(m_xServices->aCreates[0].aArguments);
        EXPECT_EQ(utf8(aArgs.getOrDefault(u"DataSourceName", OUString())), "Shop");
        EXPECT_EQ(aArgs.has(u"CommandType"), rCase.bObject);
        EXPECT_EQ(aArgs.has(u"Command"), rCase.bObject);
        // Without a connection the argument is left out altogether and not passed as an empty
        // reference.
        EXPECT_EQ(aArgs.has(u"ActiveConnection"), rCase.bWithConnection);
        EXPECT_TRUE(aArgs.has(u"ParentFrame"));
        // The collection above finds values by name and says nothing about order, so the last
        // position is read from the sequence itself.
        const OUString aLast = m_xServices->aCreates[0]
                                   .aArguments[m_xServices->aCreates[0].aArguments.getLength() - 1]
                                   .get<beans::PropertyValue>()
                                   .Name;
        EXPECT_EQ(utf8(aLast), "ParentFrame");

        // The wizard is started once and ended once, in this order; its result is there from
        // "start" on.
        EXPECT_EQ(xWizard->aEvents, (std::vector<OUString>{u"start", u"end"}));
        EXPECT_TRUE(xWizard->bDisposed);
    }
    // The form's object, as the descriptor carries it.
    m_xServices = new Services;
    orv::Reference<lang::XComponent> xDefinition;
    // Run again outside the loop to look at the values, as the cases above check only whether
    // CommandType and Command are present.
    launcher().newReportWithPilot(xDefinition, 1, u"late orders");
    const comphelper::NamedValueCollection aArgs = valuesOf(m_xServices->aCreates[0].aArguments);
    // The fallback of -1 differs from the expected 1, so a missing argument cannot pass for the
    // right one.
    EXPECT_EQ(aArgs.getOrDefault(u"CommandType", sal_Int32(-1)), 1);
    EXPECT_EQ(utf8(aArgs.getOrDefault(u"Command", OUString())), "late orders");
    // The definition is read from the wizard's DocumentDefinition property and handed out through
    // the parameter.
    EXPECT_EQ(xDefinition,
              orv::Reference<lang::XComponent>(m_xServices->xWizard->xDefinition.get()));
}

TEST_F(LauncherTest, AWizardThatMadeNothingOrIsMissingGivesNothing)
{
    // The wizard still runs but sets neither Document nor DocumentDefinition, so the launcher has
    // to cope with their absence.
    m_xServices->xWizard->bMakesDocument = false;
    orv::Reference<lang::XComponent> xDefinition;
    EXPECT_FALSE(launcher().newFormWithPilot(xDefinition, 0, u"orders").is());
    EXPECT_FALSE(xDefinition.is());
    // The wizard must be told its end even when it has made nothing.
    EXPECT_EQ(m_xServices->xWizard->aEvents, (std::vector<OUString>{u"start", u"end"}));

    // A container that loads nothing itself: the failure is shown.
    ModalScript::SetHandler([](const ModalRecord&) { return short(RET_OK); });
    // An empty container offers neither a loader nor a factory, and no connection is given either.
    dared::OSubDocumentLauncher aWithoutLoader(m_pParent.get(), {}, m_xServices.get(),
                                               orv::Reference<container::XNameAccess>(), {},
                                               u"Shop");
    orv::Reference<lang::XComponent> xNone;
    EXPECT_FALSE(aWithoutLoader.open(u"Orders", xNone, 0).is());
    // The same words as when the loader returns nothing, since there is no exception whose text
    // could be added.
    EXPECT_EQ(shownMessages(),
              std::vector<std::string>{"The document \"Orders\" could not be opened."});
    // With no factory to make the definition, the call gives an empty result instead of throwing.
    EXPECT_FALSE(aWithoutLoader.newDocument(15, xNone, 0, u"orders").is());
}
} // namespace subdocumentlaunchertest
} // namespace
