// Listener containers: identity, snapshots during notification and failing listeners.

#include <gtest/gtest.h>

#include <cppo/interfacecontainer.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>

#include "testlisteners.hxx"

#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
using rtl::OUString;
using testing_support::EventListener;
using testing_support::Log;

// Builds a listener that writes its name and the called method to the log, as in "a:disposing",
// and can run an action as well. The expected logs below contain this entry even for listeners
// whose action throws.
orv::Reference<lang::XEventListener>
makeListener(Log& rLog, const std::string& rName,
             std::function<void(const lang::EventObject&)> aAction = {})
{
    return new EventListener(rLog, rName, std::move(aAction));
}

// addInterface and removeInterface both return the number of listeners held afterwards, so a call
// without effect shows as an unchanged number: adding null leaves 2, and removing "a" a second
// time leaves 1.
TEST(OInterfaceContainerHelper, AddsAndRemovesByIdentity)
{
    osl::Mutex aMutex;
    cppo::OInterfaceContainerHelper aCont(aMutex);
    Log aLog;
    orv::Reference<lang::XEventListener> xA = makeListener(aLog, "a"), xB = makeListener(aLog, "b");
    EXPECT_EQ(1, aCont.addInterface(xA));
    EXPECT_EQ(2, aCont.addInterface(xB));
    EXPECT_EQ(2, aCont.addInterface(orv::Reference<orv::XInterface>())) << "null is not added";

    // The same object reached through another reference is the same listener.
    orv::Reference<orv::XInterface> xSameAsA(xA, orv::QUERY);
    // The listener was added as an XEventListener and is removed through its XInterface identity,
    // so the container has to compare objects and not the pointers it was given.
    EXPECT_EQ(1, aCont.removeInterface(xSameAsA));
    EXPECT_EQ(1, aCont.removeInterface(xA)) << "removing an absent listener changes nothing";
    const orv::Sequence<orv::Reference<orv::XInterface>> aElements = aCont.getElements();
    ASSERT_EQ(1, aElements.getLength());
    EXPECT_TRUE(aElements[0] == xB);
    aCont.clear();
    EXPECT_EQ(0, aCont.getLength());
}

// In the first round "leaving" takes itself out and puts "late" in. The round still runs over the
// list as it was at the start, so "staying" is called and "late" is not. The container then holds
// "staying" and "late", and the second round calls these two.
TEST(OInterfaceContainerHelper, NotificationRunsOverASnapshot)
{
    osl::Mutex aMutex;
    cppo::OInterfaceContainerHelper aCont(aMutex);
    Log aLog;
    // Declared before it is assigned, because the action captures xLeaving by reference and reads
    // it only when the listener is called.
    orv::Reference<lang::XEventListener> xLeaving, xLate = makeListener(aLog, "late");
    xLeaving = makeListener(aLog, "leaving",
                            [&](const lang::EventObject&)
                            {
                                aCont.removeInterface(xLeaving);
                                aCont.addInterface(xLate);
                            });
    aCont.addInterface(xLeaving);
    aCont.addInterface(makeListener(aLog, "staying"));

    aCont.notifyEach(&lang::XEventListener::disposing, lang::EventObject());
    EXPECT_EQ((Log{"leaving:disposing", "staying:disposing"}), aLog)
        << "changes apply to the next round";
    aLog.clear();
    aCont.notifyEach(&lang::XEventListener::disposing, lang::EventObject());
    EXPECT_EQ((Log{"staying:disposing", "late:disposing"}), aLog);
}

// A DisposedException whose context is the listener itself means that this listener is gone: it is
// dropped and the round goes on. With any other context the exception is not about the listener,
// so it reaches the caller and both listeners stay.
TEST(OInterfaceContainerHelper, ListenerDisposedItselfIsDroppedAndTheOthersStillHear)
{
    struct Case
    {
        const char* name;
        bool bContextIsListener; // else: the context is some other object
        bool bPropagates;
    };
    const Case aCases[] = {
        {"disposed about itself", true, false},
        {"disposed about another object", false, true},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.name);
        osl::Mutex aMutex;
        cppo::OInterfaceContainerHelper aCont(aMutex);
        Log aLog;
        orv::Reference<lang::XEventListener> xOther = makeListener(aLog, "other");
        orv::Reference<lang::XEventListener> xDead;
        xDead = makeListener(aLog, "dead",
                             [&](const lang::EventObject&)
                             {
                                 // The context is chosen when the exception is thrown. By then
                                 // xDead has been assigned, which would not be so if its value
                                 // were taken while the listener is being made.
                                 throw lang::DisposedException(
                                     u"gone", c.bContextIsListener
                                                  ? orv::Reference<orv::XInterface>(xDead)
                                                  : orv::Reference<orv::XInterface>(xOther));
                             });
        aCont.addInterface(xDead);
        // Added after the failing listener, so that its log entry proves that the round went on.
        aCont.addInterface(makeListener(aLog, "next"));
        if (c.bPropagates)
        {
            EXPECT_THROW(aCont.notifyEach(&lang::XEventListener::disposing, lang::EventObject()),
                         lang::DisposedException);
            EXPECT_EQ(2, aCont.getLength());
        }
        else
        {
            aCont.notifyEach(&lang::XEventListener::disposing, lang::EventObject());
            EXPECT_EQ((Log{"dead:disposing", "next:disposing"}), aLog);
            EXPECT_EQ(1, aCont.getLength());
        }
    }
}

// A failing listener must not keep the others from hearing of the disposal. The one that throws is
// added first, so the entry of "b" shows that the loop went on after the exception.
TEST(OInterfaceContainerHelper, DisposeAndClearTellsEveryoneAndEmpties)
{
    osl::Mutex aMutex;
    cppo::OInterfaceContainerHelper aCont(aMutex);
    Log aLog;
    aCont.addInterface(makeListener(aLog, "a",
                                    [](const lang::EventObject&)
                                    { throw orv::RuntimeException(u"failing listener", {}); }));
    aCont.addInterface(makeListener(aLog, "b"));
    // Serves only as the source of the event. It is never added to the container, so it must not
    // appear in the log.
    orv::Reference<orv::XInterface> xSource(makeListener(aLog, "source"), orv::QUERY);
    aCont.disposeAndClear(lang::EventObject(xSource));
    EXPECT_EQ((Log{"a:disposing", "b:disposing"}), aLog);
    EXPECT_EQ(0, aCont.getLength());
}

// Removing during an iteration changes the container but not the walk: both elements are seen, and
// one is left in the container afterwards.
TEST(OInterfaceIteratorHelper, RemoveTakesTheLastReturnedElementOut)
{
    osl::Mutex aMutex;
    cppo::OInterfaceContainerHelper aCont(aMutex);
    Log aLog;
    orv::Reference<lang::XEventListener> xA = makeListener(aLog, "a"), xB = makeListener(aLog, "b");
    aCont.addInterface(xA);
    aCont.addInterface(xB);
    cppo::OInterfaceIteratorHelper aIt(aCont);
    std::vector<orv::XInterface*> aSeen;
    while (aIt.hasMoreElements())
    {
        orv::XInterface* p = aIt.next();
        aSeen.push_back(p);
        // remove acts on the element that next returned last, so it has to come after next and
        // before the following call of it.
        if (p == xA.get())
            aIt.remove();
    }
    EXPECT_EQ((std::vector<orv::XInterface*>{xA.get(), xB.get()}), aSeen);
    EXPECT_EQ(1, aCont.getLength());
}

// Runs the same steps for any key type. A key has no container until something is added under it,
// and a container that has become empty still exists but is no longer listed among the contained
// types.
template <class Key> void checkKeyedContainer(const Key& rFirst, const Key& rSecond)
{
    osl::Mutex aMutex;
    cppo::OMultiTypeInterfaceContainerHelperVar<Key> aCont(aMutex);
    Log aLog;
    EXPECT_EQ(nullptr, aCont.getContainer(rFirst));
    aCont.addInterface(rFirst, makeListener(aLog, "1a"));
    aCont.addInterface(rFirst, makeListener(aLog, "1b"));
    orv::Reference<lang::XEventListener> x2 = makeListener(aLog, "2");
    aCont.addInterface(rSecond, x2);
    ASSERT_NE(nullptr, aCont.getContainer(rFirst));
    EXPECT_EQ(2, aCont.getContainer(rFirst)->getLength());
    EXPECT_EQ(2, aCont.getContainedTypes().getLength());
    // The result counts the listeners left under this key only; the two under rFirst do not
    // matter.
    EXPECT_EQ(0, aCont.removeInterface(rSecond, x2));
    EXPECT_EQ(1, aCont.getContainedTypes().getLength()) << "empty containers are not listed";
    aCont.disposeAndClear(lang::EventObject());
    EXPECT_EQ((Log{"1a:disposing", "1b:disposing"}), aLog);
    // The container stays available after the disposal, now empty. This differs from the start of
    // the test, where getContainer gave null.
    EXPECT_EQ(0, aCont.getContainer(rFirst)->getLength());
}

TEST(OMultiTypeInterfaceContainerHelper, KeepsOneContainerPerKey)
{
    checkKeyedContainer<orv::Type>(orv::typeOf<lang::XEventListener>(), orv::typeOf<orv::XWeak>());
    // Keys are only compared, so a negative number serves as well as a positive one.
    checkKeyedContainer<sal_Int32>(7, -1);
    checkKeyedContainer<OUString>(OUString(u"Name"), OUString(u""));
}

// Sets the two flags by hand, one at a time, to show that each alone is enough to stop additions.
// Only "early" is left in the container.
TEST(OBroadcastHelper, IgnoresAdditionsOnceDisposed)
{
    osl::Mutex aMutex;
    cppo::OBroadcastHelper aHelper(aMutex);
    Log aLog;
    const orv::Type& rType = orv::typeOf<lang::XEventListener>();
    aHelper.addListener(rType, makeListener(aLog, "early"));
    aHelper.bInDispose = true;
    aHelper.addListener(rType, makeListener(aLog, "during"));
    aHelper.bInDispose = false;
    aHelper.bDisposed = true;
    aHelper.addListener(rType, makeListener(aLog, "after"));
    EXPECT_EQ(1, aHelper.getContainer(rType)->getLength());
}

// Containers made and cleared among the exit handlers, after the statics made since the
// handler was registered are gone (as a bridge ended by the process end does).
void clearAtExit()
{
    osl::Mutex aMutex;
    cppo::OInterfaceContainerHelper aCont(aMutex);
    aCont.disposeAndClear(lang::EventObject());
    // _Exit ends the process here, without running further exit handlers, and replaces the status
    // that was given to std::exit: 0 for an empty container, otherwise 2.
    std::_Exit(aCont.getLength() == 0 ? 0 : 2);
}

// The child process goes through a real process exit while the test program itself carries on. The
// parent reads the verdict from the exit status.
TEST(OInterfaceContainerHelper, ClearsAmongTheExitHandlers)
{
    const pid_t nPid = ::fork();
    ASSERT_NE(-1, nPid);
    if (nPid == 0)
    {
        // Registered before the container below is made. Exit handlers and the destructors of
        // statics run in reverse order, so a static first created in the block below is already
        // destroyed when clearAtExit runs.
        std::atexit(clearAtExit);
        {
            osl::Mutex aMutex;
            cppo::OInterfaceContainerHelper aFirst(aMutex); // may make the shared empty list
        }
        std::exit(1); // clearAtExit ends the child with its verdict
    }
    int nStatus = 0;
    ASSERT_EQ(nPid, ::waitpid(nPid, &nStatus, 0));
    // The exit status has a meaning only after a normal exit, so a child ended by a signal has to
    // be caught here first.
    ASSERT_TRUE(WIFEXITED(nStatus)) << "the child died at exit: status " << nStatus;
    EXPECT_EQ(0, WEXITSTATUS(nStatus)) << "1: the handler never ran, 2: not empty";
}

} // namespace
