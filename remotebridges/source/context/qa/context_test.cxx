// The registry of remote contexts through its five C functions and the context record's slots.
#include <remote/context.h>

#include <rtl/ustring.hxx>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace
{
// Takes ASCII text only, which is enough for the names, descriptions and protocols used here.
rtl::OUString u(const char* p)
{
    return rtl::OUString::createFromAscii(p);
}

// Wraps p in a temporary OUString that holds a reference of its own, so the caller's reference is
// untouched and listNames still has to release each name after converting it.
std::string a(rtl_uString* p)
{
    return rtl::OUStringToOString(rtl::OUString(p), RTL_TEXTENCODING_UTF8).getStr();
}

// Records that count their references; the first member is the C record.
struct CountedConnection
{
    // Has to stay the first member: the slots receive only a pointer to the record and cast it
    // back to the whole struct, which is valid only while both share one address.
    remote_ConnectionRecord aRecord;
    // Starts at 0, so it shows just the references taken by contexts. Reaching 0 deletes nothing,
    // because the tests keep these objects on the stack and must let them outlive the contexts
    // using them. It is atomic because the racing test shares one connection among eight threads.
    std::atomic<int> nRef{0};
    CountedConnection()
    {
        aRecord.acquire = [](remote_ConnectionRecord* p)
        { ++reinterpret_cast<CountedConnection*>(p)->nRef; };
        aRecord.release = [](remote_ConnectionRecord* p)
        { --reinterpret_cast<CountedConnection*>(p)->nRef; };
        aRecord.read = [](remote_ConnectionRecord*, sal_Int8*, sal_Int32) { return sal_Int32(0); };
        aRecord.write = [](remote_ConnectionRecord*, const sal_Int8*, sal_Int32)
        { return sal_Int32(0); };
        aRecord.flush = [](remote_ConnectionRecord*) {};
        // The record has no initialiser, so a slot left unset would hold an indeterminate pointer;
        // null at least is a definite value.
        aRecord.writeGathered = nullptr;
        aRecord.close = [](remote_ConnectionRecord*) {};
    }
};

struct CountedProvider
{
    remote_ProviderRecord aRecord;
    std::atomic<int> nRef{0};
    CountedProvider()
    {
        aRecord.acquire = [](remote_ProviderRecord* p)
        { ++reinterpret_cast<CountedProvider*>(p)->nRef; };
        aRecord.release = [](remote_ProviderRecord* p)
        { --reinterpret_cast<CountedProvider*>(p)->nRef; };
        // The tests only count references to the provider and request no object from it, so this
        // slot must not be called.
        aRecord.getInstance = nullptr;
    }
};

// A dispose listener that counts its references and notes the name passed to each disposing call,
// so a test can tell how often it was told and whether every reference came back.
struct RecordingListener
{
    remote_DisposingListener aRecord;
    std::atomic<int> nRef{0};
    // Has no lock: it is filled on the disposing thread, and the tests read it on that same thread
    // after release has returned.
    std::vector<std::string> aDisposed;
    // Called inside disposing, on the disposing thread, with the context.
    remote_ContextRecord* pCallBackInto = nullptr;
    RecordingListener()
    {
        aRecord.acquire = [](remote_DisposingListener* p)
        { ++reinterpret_cast<RecordingListener*>(p)->nRef; };
        aRecord.release = [](remote_DisposingListener* p)
        { --reinterpret_cast<RecordingListener*>(p)->nRef; };
        aRecord.disposing = [](remote_DisposingListener* p, rtl_uString* pName)
        {
            auto* self = reinterpret_cast<RecordingListener*>(p);
            // The name is noted before the call back into the context, so the entry exists
            // whatever the removal does to the listener's registration.
            self->aDisposed.push_back(a(pName));
            if (self->pCallBackInto)
                self->pCallBackInto->removeDisposeObserver(self->pCallBackInto, p);
        };
    }
};

// Holds copies as std::string, so a logged event stays readable after the context and its strings
// are gone.
struct Event
{
    sal_Int32 nEvent;
    std::string aName;
    std::string aDescription;
};

struct ObserverLog
{
    std::vector<Event> aEvents;
    // Looked up from inside the observer, which runs under the registry mutex.
    bool bFoundDuringCreate = false;
};

// The context observer of these tests. pUserData must be an ObserverLog that outlives the
// registration. The event is logged first, then on creation the name is looked up again, which
// shows that the context is already in the registry when observers are told.
void SAL_CALL observe(void* pUserData, sal_Int32 nEvent, rtl_uString* pName,
                      rtl_uString* pDescription)
{
    auto* pLog = static_cast<ObserverLog*>(pUserData);
    pLog->aEvents.push_back(Event{nEvent, a(pName), a(pDescription)});
    if (nEvent == REMOTE_CONTEXT_CREATE)
        if (remote_ContextRecord* p = remote_getContext(pName))
        {
            pLog->bFoundDuringCreate = true;
            // The lookup handed over a reference. Without this release the context would outlive
            // the test's own last release and its DESTROY event would not come.
            p->release(p);
        }
}

// Returns what remote_createContext returns, including null for a name already taken. The three
// strings are locals that give up their references on return, so the context has to hold its own
// for the name to be readable later.
remote_ContextRecord* create(CountedConnection& rConn, const char* pName,
                             CountedProvider* pProvider = nullptr)
{
    rtl::OUString aName = u(pName), aDescription = u("desc"), aProtocol = u("vrp,x=1");
    return remote_createContext(&rConn.aRecord, aName.pData, aDescription.pData, aProtocol.pData,
                                pProvider ? &pProvider->aRecord : nullptr);
}

// Looks the name up and gives the reference straight back, so asking does not prolong the
// context's life.
bool isRegistered(const char* pName)
{
    rtl::OUString aName = u(pName);
    remote_ContextRecord* p = remote_getContext(aName.pData);
    if (!p)
        return false;
    p->release(p);
    return true;
}

std::vector<std::string> listNames()
{
    // Preset to -1 so that a count left unwritten makes the loop run zero times and is not
    // mistaken for a plausible length.
    sal_Int32 n = -1;
    // malloc(0) may return null, so a request for zero bytes is raised to 1 and an empty list
    // still yields a real block for free.
    rtl_uString** pp =
        remote_getContextList(&n, [](sal_Size nBytes) { return std::malloc(nBytes ? nBytes : 1); });
    std::vector<std::string> aNames;
    for (sal_Int32 i = 0; i < n; ++i)
    {
        aNames.push_back(a(pp[i]));
        // Each name in the array carries a reference for the caller, separate from the array's
        // memory, so both the names and the array have to be given back.
        rtl_uString_release(pp[i]);
    }
    std::free(pp);
    return aNames;
}

bool contains(const std::vector<std::string>& v, const std::string& s)
{
    for (const auto& e : v)
        if (e == s)
            return true;
    return false;
}
} // namespace

// The test's reference keeps p readable through all the checks. Both counters go from 0 to 1 at
// creation and back to 0 with the single release, so the context takes exactly one reference on
// each record.
TEST(RemoteContext, CreationStoresTheRecordsAndTheStrings)
{
    CountedConnection aConn;
    CountedProvider aProvider;
    remote_ContextRecord* p = create(aConn, "ctx.fields", &aProvider);
    ASSERT_NE(nullptr, p);
    EXPECT_EQ("ctx.fields", a(p->m_pName));
    EXPECT_EQ("desc", a(p->m_pDescription));
    EXPECT_EQ("vrp,x=1", a(p->m_pProtocol));
    EXPECT_EQ(&aConn.aRecord, p->m_pConnection);
    EXPECT_EQ(&aProvider.aRecord, p->m_pInstanceProvider);
    EXPECT_EQ(nullptr, p->query);
    EXPECT_EQ(nullptr, p->fetchRemoteInstance);
    EXPECT_EQ(1, aConn.nRef);
    EXPECT_EQ(1, aProvider.nRef);
    p->release(p);
    EXPECT_EQ(0, aConn.nRef);
    EXPECT_EQ(0, aProvider.nRef);
}

TEST(RemoteContext, NamesAreUniqueUntilTheHolderIsDisposed)
{
    CountedConnection aFirst, aSecond;
    remote_ContextRecord* p = create(aFirst, "ctx.unique");
    ASSERT_NE(nullptr, p);
    // The first context is still registered, so the second creation yields null and aSecond stays
    // at 0.
    EXPECT_EQ(nullptr, create(aSecond, "ctx.unique"));
    EXPECT_EQ(0, aSecond.nRef) << "a refused creation takes no reference";

    rtl::OUString aName = u("ctx.unique");
    remote_ContextRecord* pFound = remote_getContext(aName.pData);
    EXPECT_EQ(p, pFound);
    pFound->release(pFound);

    // Disposing frees the name although the test still holds p.
    p->dispose(p);
    remote_ContextRecord* pAgain = create(aSecond, "ctx.unique");
    ASSERT_NE(nullptr, pAgain);
    // p has not been released yet, so its memory cannot have been reused, and a different address
    // really means a different context.
    EXPECT_NE(p, pAgain);
    pAgain->release(pAgain);
    p->release(p);
}

// Needs an empty registry. It is shared by the whole process, so this holds only if the tests run
// before it released their contexts.
TEST(RemoteContext, EmptyListAnswersWhatTheAllocatorGaveForZeroBytes)
{
    // Static storage lets the lambda use both variables without capturing them, and only a lambda
    // without captures converts to the plain function pointer expected. The 99 would remain if the
    // allocator were not called at all.
    static char s_aSentinel;
    static sal_Size s_nAsked = 99;
    sal_Int32 n = -1;
    rtl_uString** pp = remote_getContextList(&n,
                                             [](sal_Size nBytes) -> void*
                                             {
                                                 s_nAsked = nBytes;
                                                 return &s_aSentinel;
                                             });
    EXPECT_EQ(0, n);
    EXPECT_EQ(0u, s_nAsked);
    // The sentinel is only compared by address; with a count of 0 there is no element to read and
    // nothing to free.
    EXPECT_EQ(static_cast<void*>(&s_aSentinel), static_cast<void*>(pp));
}

TEST(RemoteContext, ListHoldsEveryRegisteredName)
{
    CountedConnection aConn;
    remote_ContextRecord* p1 = create(aConn, "ctx.list.1");
    remote_ContextRecord* p2 = create(aConn, "ctx.list.2");
    std::vector<std::string> aNames = listNames();
    EXPECT_EQ(2u, aNames.size());
    // Membership is checked instead of position, so the test does not depend on the order of the
    // list.
    EXPECT_TRUE(contains(aNames, "ctx.list.1"));
    EXPECT_TRUE(contains(aNames, "ctx.list.2"));
    p1->release(p1);
    // Compares the entire list, so a context left behind by another test would fail here too.
    // Releasing p1, its last reference, was enough to take the name out.
    EXPECT_EQ(std::vector<std::string>{"ctx.list.2"}, listNames());
    p2->release(p2);
}

// The same pair is registered twice and counts as two registrations: creation logs entries 0 and
// 1, one registration is then removed, and the destruction logs entry 2 alone, 3 in all. aLog is a
// local, so both registrations must be gone before the test returns.
TEST(RemoteContext, ObserversHearCreationAndDisposalOncePerRegistration)
{
    ObserverLog aLog;
    remote_addContextListener(observe, &aLog);
    remote_addContextListener(observe, &aLog);
    CountedConnection aConn;
    remote_ContextRecord* p = create(aConn, "ctx.observed");
    ASSERT_EQ(2u, aLog.aEvents.size());
    // The lookup happened on the creating thread inside the creation, so it succeeds only if the
    // registry's mutex admits the thread that already holds it.
    EXPECT_TRUE(aLog.bFoundDuringCreate) << "an observer may call the registry";

    remote_removeContextListener(observe, &aLog);
    p->release(p);
    ASSERT_EQ(3u, aLog.aEvents.size()) << "one removal removes one of the two";
    EXPECT_EQ(REMOTE_CONTEXT_CREATE, aLog.aEvents[0].nEvent);
    EXPECT_EQ("ctx.observed", aLog.aEvents[0].aName);
    EXPECT_EQ("desc", aLog.aEvents[0].aDescription);
    EXPECT_EQ(REMOTE_CONTEXT_DESTROY, aLog.aEvents[2].nEvent);
    EXPECT_EQ("ctx.observed", aLog.aEvents[2].aName);

    remote_removeContextListener(observe, &aLog);
    remote_removeContextListener(observe, &aLog); // not registered any more: nothing happens
    // With both registrations removed, another creation and destruction must leave the count at 3.
    remote_ContextRecord* pQuiet = create(aConn, "ctx.observed");
    pQuiet->release(pQuiet);
    EXPECT_EQ(3u, aLog.aEvents.size());
}

TEST(RemoteContext, LastReleaseDisposesAndTellsListeners)
{
    CountedConnection aConn;
    CountedProvider aProvider;
    RecordingListener aListener;
    ObserverLog aLog;
    remote_addContextListener(observe, &aLog);
    remote_ContextRecord* p = create(aConn, "ctx.last", &aProvider);
    p->addDisposeObserver(p, &aListener.aRecord);
    EXPECT_EQ(1, aListener.nRef);

    p->release(p);
    // Comes after the release, since the DESTROY event is sent during it. From here on p may be
    // gone, so the checks below use the name and the counters only.
    remote_removeContextListener(observe, &aLog);
    EXPECT_EQ(std::vector<std::string>{"ctx.last"}, aListener.aDisposed);
    EXPECT_EQ(0, aListener.nRef);
    EXPECT_EQ(0, aConn.nRef);
    EXPECT_EQ(0, aProvider.nRef);
    ASSERT_EQ(2u, aLog.aEvents.size());
    EXPECT_EQ(REMOTE_CONTEXT_DESTROY, aLog.aEvents[1].nEvent);
    EXPECT_FALSE(isRegistered("ctx.last"));
}

// The references run 1 at creation, 2 after acquire, still 2 after both disposes, then 1 and 0
// through the releases. Dispose gives up no reference of the caller, so each holder still owes its
// own release.
TEST(RemoteContext, ExplicitDisposeUnregistersAtOnceAndKeepsTheRecord)
{
    CountedConnection aConn;
    remote_ContextRecord* p = create(aConn, "ctx.explicit");
    p->acquire(p); // another holder
    p->dispose(p);
    EXPECT_FALSE(isRegistered("ctx.explicit"));
    EXPECT_FALSE(contains(listNames(), "ctx.explicit"));
    EXPECT_EQ(0, aConn.nRef) << "the connection goes with the dispose";
    // The pointer is cleared when the connection is given back, so whoever holds a disposed
    // context has to expect null here.
    EXPECT_EQ(nullptr, p->m_pConnection);
    p->dispose(p); // a second dispose does nothing
    p->release(p);
    EXPECT_EQ("ctx.explicit", a(p->m_pName)) << "the record lives until the last release";
    p->release(p);
}

// Adding does not merge duplicates: two adds take two references, cause two disposing calls, and
// both references are returned, so the count goes 2 to 0.
TEST(RemoteContext, ListenerAddedTwiceHearsTwice)
{
    CountedConnection aConn;
    RecordingListener aListener;
    remote_ContextRecord* p = create(aConn, "ctx.twice");
    p->addDisposeObserver(p, &aListener.aRecord);
    p->addDisposeObserver(p, &aListener.aRecord);
    EXPECT_EQ(2, aListener.nRef);
    p->release(p);
    EXPECT_EQ(2u, aListener.aDisposed.size());
    EXPECT_EQ(0, aListener.nRef);
}

TEST(RemoteContext, RemovedListenerIsReleasedAndNotTold)
{
    CountedConnection aConn;
    RecordingListener aKept, aRemoved, aNever;
    remote_ContextRecord* p = create(aConn, "ctx.removed");
    p->addDisposeObserver(p, &aKept.aRecord);
    p->addDisposeObserver(p, &aRemoved.aRecord);
    p->removeDisposeObserver(p, &aRemoved.aRecord);
    p->removeDisposeObserver(p, &aNever.aRecord); // never added: nothing happens
    // Checked before the context is released, so the reference was returned by the removal itself
    // and not by the later dispose.
    EXPECT_EQ(0, aRemoved.nRef);
    p->release(p);
    EXPECT_EQ(1u, aKept.aDisposed.size());
    EXPECT_TRUE(aRemoved.aDisposed.empty());
    // Would be -1 if removing an unknown listener released it all the same.
    EXPECT_EQ(0, aNever.nRef);
}

TEST(RemoteContext, ListenerMayCallTheContextWhileItIsDisposed)
{
    CountedConnection aConn;
    RecordingListener aListener;
    remote_ContextRecord* p = create(aConn, "ctx.reentrant");
    // Makes disposing call back into the context whose last reference is just being released, so
    // the record has to stay usable until its listeners have been told.
    aListener.pCallBackInto = p;
    p->addDisposeObserver(p, &aListener.aRecord);
    p->release(p); // the listener removes itself from inside disposing: no dead lock
    EXPECT_EQ(1u, aListener.aDisposed.size());
    // One add must be matched by one release, although both the removal from inside and the
    // dispose deal with the same entry; a double release would show as -1.
    EXPECT_EQ(0, aListener.nRef);
}

// Dispose has to skip the provider's release when there is none, and still return the connection.
TEST(RemoteContext, ContextWithoutProviderDisposes)
{
    CountedConnection aConn;
    remote_ContextRecord* p = create(aConn, "ctx.noprovider");
    EXPECT_EQ(nullptr, p->m_pInstanceProvider);
    p->release(p);
    EXPECT_EQ(0, aConn.nRef);
}

TEST(RemoteContext, RacingCreatorsOfOneNameGetOneContext)
{
    constexpr int THREADS = 8;
    CountedConnection aConn;
    std::atomic<int> nMade{0};
    // Sized before the threads start, so each thread writes its own element without a lock and no
    // reallocation can happen meanwhile.
    std::vector<remote_ContextRecord*> aMade(THREADS, nullptr);
    std::vector<std::thread> aThreads;
    for (int i = 0; i < THREADS; ++i)
        aThreads.emplace_back(
            [&, i]
            {
                // The winner keeps its reference until all threads are joined. If it released at
                // once, the name would become free and a later thread could create a second
                // context, making nMade larger than 1.
                aMade[i] = create(aConn, "ctx.race");
                if (aMade[i])
                    ++nMade;
            });
    for (auto& t : aThreads)
        t.join();
    EXPECT_EQ(1, nMade);
    for (remote_ContextRecord* p : aMade)
        if (p)
            p->release(p);
    // The seven refused creations took no reference on the shared connection, so the winner's
    // release brings it to 0.
    EXPECT_EQ(0, aConn.nRef);
}
