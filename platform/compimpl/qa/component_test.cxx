// The component protocol of WeakComponentImplHelper and OComponentHelper.

#include <gtest/gtest.h>

#include <cppo/basemutex.hxx>
#include <cppo/compbase.hxx>
#include <cppo/component.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>

#include "testlisteners.hxx"

namespace
{

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
using rtl::OUString;
using testing_support::EventListener;
using testing_support::Log;

// Base order matters: BaseMutex is constructed first, so m_aMutex already exists when the
// constructor hands it to WeakComponentImplHelper, and it is destroyed only after that helper is
// gone.
class HelperComponent : public cppo::BaseMutex,
                        public cppo::WeakComponentImplHelper<lang::XServiceInfo>
{
public:
    explicit HelperComponent(Log& rLog) : WeakComponentImplHelper(m_aMutex), m_rLog(rLog) {}
    // Logged so that the tests can place destruction after the hook and the listener calls in one
    // shared sequence.
    ~HelperComponent() override { m_rLog.push_back("destroyed"); }

    // The suffix is added only while bInDispose is set, so one log entry shows both that the hook
    // ran and in which state it ran.
    void disposing() override
    {
        m_rLog.push_back(std::string("hook") + (rBHelper.bInDispose ? " in dispose" : ""));
    }
    OUString getImplementationName() override
    {
        // The literal passed here becomes the first word of the exception message, so the tests
        // expect "OConnection" and not this class's name.
        checkDisposed("OConnection");
        return u"test.HelperComponent";
    }
    bool supportsService(const OUString&) override { return false; }
    orv::Sequence<OUString> getSupportedServiceNames() override { return {}; }

    bool isDisposed() const { return rBHelper.bDisposed; }

private:
    // Held by reference: the log must outlive the component, whose destructor still writes to it.
    Log& m_rLog;
};

// The same behaviour as HelperComponent on top of OComponentHelper, with the interface plumbing
// written by hand. Both classes log the same strings, which lets one typed test body serve both.
class OldComponent : public cppo::BaseMutex,
                     public cppo::OComponentHelper,
                     public lang::XServiceInfo
{
public:
    explicit OldComponent(Log& rLog) : OComponentHelper(m_aMutex), m_rLog(rLog) {}
    ~OldComponent() override { m_rLog.push_back("destroyed"); }

    // OComponentHelper and XServiceInfo each bring in the XInterface methods, so this class has to
    // override all three. They forward to OComponentHelper so that there is one count and one
    // query path.
    orv::Any queryInterface(const orv::Type& rType) override
    {
        return OComponentHelper::queryInterface(rType);
    }
    void acquire() noexcept override { OComponentHelper::acquire(); }
    void release() noexcept override { OComponentHelper::release(); }
    orv::Any queryAggregation(const orv::Type& rType) override
    {
        // The own interface is tried first; a void Any means no match, and the base then answers
        // for its own interfaces.
        orv::Any aRet = cppo::queryInterface(rType, static_cast<lang::XServiceInfo*>(this));
        return aRet.hasValue() ? aRet : OComponentHelper::queryAggregation(rType);
    }

    void disposing() override
    {
        m_rLog.push_back(std::string("hook") + (rBHelper.bInDispose ? " in dispose" : ""));
    }
    OUString getImplementationName() override
    {
        // The flag is tested by hand here. The cast to OWeakObject makes this object the
        // exception's Context, which the disposed-message test compares with the component.
        if (rBHelper.bDisposed)
            cppo::throwDisposed("OConnection", static_cast<cppo::OWeakObject&>(*this));
        return u"test.OldComponent";
    }
    bool supportsService(const OUString&) override { return false; }
    orv::Sequence<OUString> getSupportedServiceNames() override { return {}; }

    bool isDisposed() const { return rBHelper.bDisposed; }

private:
    Log& m_rLog;
};

// Each typed test body runs once for each class in ComponentKinds. The base class depends on the
// type parameter, which is why the bodies reach fixture members through this->.
template <class C> class ComponentProtocol : public ::testing::Test
{
protected:
    // Returns the component's XComponent; pImpl receives the object.
    orv::Reference<lang::XComponent> make(C** ppImpl = nullptr)
    {
        // The new object has count 0 and gets its first count from the Reference returned below.
        // The pointer stored through ppImpl holds no count, so it is valid only while some
        // reference keeps the object alive.
        C* p = new C(m_aLog);
        if (ppImpl)
            *ppImpl = p;
        return orv::Reference<lang::XComponent>(static_cast<lang::XComponent*>(p));
    }
    orv::Reference<lang::XEventListener>
    listener(const std::string& rName, std::function<void(const lang::EventObject&)> aAction = {})
    {
        // The expected logs show the entry a listener leaves: its name followed by ":disposing".
        // The optional action runs inside that callback, while the component is still in dispose.
        return new EventListener(m_aLog, rName, std::move(aAction));
    }
    // A fixture member outlives the local references of a test body, so a component destroyed at
    // the end of the body can still log.
    Log m_aLog;
};

using ComponentKinds = ::testing::Types<HelperComponent, OldComponent>;
TYPED_TEST_SUITE(ComponentProtocol, ComponentKinds);

TYPED_TEST(ComponentProtocol, DisposeTellsListenersFirstThenRunsTheHookOnce)
{
    orv::Reference<lang::XComponent> xComp = this->make();
    orv::Reference<lang::XEventListener> xFirst = this->listener("first");
    orv::Reference<lang::XEventListener> xSecond = this->listener("second");
    xComp->addEventListener(xFirst);
    xComp->addEventListener(xSecond);

    xComp->dispose();
    // Listeners are told in the order they were added, and the hook comes last with bInDispose
    // still set.
    EXPECT_EQ((Log{"first:disposing", "second:disposing", "hook in dispose"}), this->m_aLog);
    // Both sides are compared as XInterface pointers, since pointers to different interfaces of
    // one object may differ.
    EXPECT_EQ(orv::Reference<orv::XInterface>(xComp, orv::QUERY).get(),
              static_cast<EventListener*>(xFirst.get())->m_xSource.get())
        << "the event's source is the component itself";

    xComp->dispose();
    EXPECT_EQ(3u, this->m_aLog.size()) << "a second dispose does nothing";
}

TYPED_TEST(ComponentProtocol, NestedDisposeFromAListenerIsANoOp)
{
    orv::Reference<lang::XComponent> xComp = this->make();
    lang::XComponent* pComp = xComp.get();
    // The lambda captures a plain pointer, so the listener holds no count on the component; xComp
    // keeps it alive during the call. The inner dispose arrives while the outer one is running and
    // must not tell listeners or run the hook again.
    xComp->addEventListener(
        this->listener("reentrant", [pComp](const lang::EventObject&) { pComp->dispose(); }));
    xComp->dispose();
    EXPECT_EQ((Log{"reentrant:disposing", "hook in dispose"}), this->m_aLog);
}

TYPED_TEST(ComponentProtocol, ListenersMayRemoveThemselvesWhileBeingTold)
{
    orv::Reference<lang::XComponent> xComp = this->make();
    lang::XComponent* pComp = xComp.get();
    orv::Reference<lang::XEventListener> xSelfRemoving;
    // The reference is captured by reference because it is still null when the lambda is built and
    // gets its value from this very assignment. Removing a listener in the middle of the round
    // must not make the next one, "staying", be skipped.
    xSelfRemoving = this->listener("leaving", [pComp, &xSelfRemoving](const lang::EventObject&)
                                   { pComp->removeEventListener(xSelfRemoving); });
    xComp->addEventListener(xSelfRemoving);
    xComp->addEventListener(this->listener("staying"));
    xComp->dispose();
    EXPECT_EQ((Log{"leaving:disposing", "staying:disposing", "hook in dispose"}), this->m_aLog);
}

TYPED_TEST(ComponentProtocol, RemovedListenerIsNotTold)
{
    orv::Reference<lang::XComponent> xComp = this->make();
    orv::Reference<lang::XEventListener> xGone = this->listener("gone");
    xComp->addEventListener(xGone);
    xComp->addEventListener(this->listener("kept"));
    xComp->removeEventListener(xGone);
    xComp->dispose();
    EXPECT_EQ((Log{"kept:disposing", "hook in dispose"}), this->m_aLog);
}

TYPED_TEST(ComponentProtocol, LastReleaseDisposesBeforeDestroying)
{
    orv::Reference<lang::XComponent> xComp = this->make();
    xComp->addEventListener(this->listener("listener"));
    // This drops the only count, so release itself has to run dispose before deleting. From a base
    // destructor the call would come too late, as the derived disposing() can no longer be reached
    // there.
    xComp.clear();
    EXPECT_EQ((Log{"listener:disposing", "hook in dispose", "destroyed"}), this->m_aLog);
}

TYPED_TEST(ComponentProtocol, DisposedObjectIsDestroyedWithoutASecondDispose)
{
    orv::Reference<lang::XComponent> xComp = this->make();
    xComp->dispose();
    xComp.clear();
    // A single hook entry shows that the last release sees the object as already disposed and goes
    // straight to destruction.
    EXPECT_EQ((Log{"hook in dispose", "destroyed"}), this->m_aLog);
}

TYPED_TEST(ComponentProtocol, ListenerAddedAfterDisposeIsToldAtOnce)
{
    orv::Reference<lang::XComponent> xComp = this->make();
    xComp->dispose();
    xComp->addEventListener(this->listener("late"));
    // The late listener is told from within addEventListener, so its entry follows the hook's.
    EXPECT_EQ((Log{"hook in dispose", "late:disposing"}), this->m_aLog);
}

TYPED_TEST(ComponentProtocol, DisposedObjectRaisesTheDisposedMessage)
{
    TypeParam* pImpl = nullptr;
    orv::Reference<lang::XComponent> xComp = this->make(&pImpl);
    orv::Reference<lang::XServiceInfo> xInfo(xComp, orv::QUERY);
    ASSERT_TRUE(xInfo.is());
    EXPECT_NO_THROW(xInfo->getImplementationName());
    EXPECT_FALSE(pImpl->isDisposed());
    xComp->dispose();
    EXPECT_TRUE(pImpl->isDisposed());
    try
    {
        xInfo->getImplementationName();
        // Reached only when the call above returns normally, so a missing exception fails the
        // test.
        FAIL() << "no exception";
    }
    catch (const lang::DisposedException& e)
    {
        EXPECT_EQ(u"OConnection object has already been disposed", e.Message);
        EXPECT_EQ(orv::Reference<orv::XInterface>(xComp, orv::QUERY).get(),
                  orv::Reference<orv::XInterface>(e.Context, orv::QUERY).get());
    }
}

// A plain TEST: it belongs to a suite of its own, beside the typed ones, and covers only
// WeakComponentImplHelper.
TEST(ComponentProtocol, HookThatThrowsStillLeavesTheObjectDisposed)
{
    struct Failing : public cppo::BaseMutex,
                     public cppo::WeakComponentImplHelper<lang::XServiceInfo>
    {
        Failing() : WeakComponentImplHelper(m_aMutex) {}
        // Throws on every call, so the second dispose at the end of the test passes only if the
        // hook is not run again.
        void disposing() override { throw orv::RuntimeException(u"hook failed", {}); }
        OUString getImplementationName() override { return {}; }
        bool supportsService(const OUString&) override { return false; }
        orv::Sequence<OUString> getSupportedServiceNames() override { return {}; }
        // True only when disposal is complete: bDisposed set and bInDispose reset, even though the
        // exception left dispose early.
        bool flags() const { return rBHelper.bDisposed && !rBHelper.bInDispose; }
    };
    Failing* pImpl = new Failing;
    orv::Reference<lang::XComponent> xComp(static_cast<lang::XComponent*>(pImpl));
    EXPECT_THROW(xComp->dispose(), orv::RuntimeException);
    EXPECT_TRUE(pImpl->flags());
    EXPECT_NO_THROW(xComp->dispose());
}

TEST(ComponentTypes, ComponentHelperListsItsInterfacesThenTheFixedOnes)
{
    // Declared before the reference so that it is destroyed after it; the component logs
    // "destroyed" on its last release.
    Log aLog;
    orv::Reference<lang::XTypeProvider> xComp(
        static_cast<lang::XTypeProvider*>(new HelperComponent(aLog)));
    const std::vector<orv::Type> aExpected{
        orv::typeOf<lang::XServiceInfo>(), orv::typeOf<lang::XTypeProvider>(),
        orv::typeOf<orv::XWeak>(), orv::typeOf<lang::XComponent>()};
    const orv::Sequence<orv::Type> aTypes = xComp->getTypes();
    EXPECT_EQ(aExpected, std::vector<orv::Type>(aTypes.begin(), aTypes.end()));
    EXPECT_TRUE(xComp->queryInterface(orv::typeOf<lang::XComponent>()).hasValue());
}

TEST(ComponentTypes, OldComponentHelperTypes)
{
    Log aLog;
    orv::Reference<lang::XTypeProvider> xComp(
        static_cast<lang::XTypeProvider*>(new OldComponent(aLog)));
    // XServiceInfo is absent because OldComponent extends queryAggregation but leaves getTypes as
    // inherited.
    const std::vector<orv::Type> aExpected{
        orv::typeOf<lang::XComponent>(), orv::typeOf<lang::XTypeProvider>(),
        orv::typeOf<orv::XAggregation>(), orv::typeOf<orv::XWeak>()};
    const orv::Sequence<orv::Type> aTypes = xComp->getTypes();
    EXPECT_EQ(aExpected, std::vector<orv::Type>(aTypes.begin(), aTypes.end()));
}

TEST(ThrowDisposed, MessageIsTheClassNameAndTheFixedText)
{
    try
    {
        // A null context is allowed: the exception is still raised, and its Context reads as
        // empty.
        cppo::throwDisposed("OResultSet", {});
        FAIL();
    }
    catch (const lang::DisposedException& e)
    {
        EXPECT_EQ(u"OResultSet object has already been disposed", e.Message);
        EXPECT_FALSE(e.Context.is());
    }
}

} // namespace
