// The helper families: interface queries, type lists, weak references and aggregation.

#include <gtest/gtest.h>

#include <vector>

#include <cppo/implbase.hxx>
#include <orv/WeakReference.hxx>
#include <com/tav/quor/container/XIndexAccess.hxx>
#include <com/tav/quor/container/XNameContainer.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XInitialization.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>

namespace
{

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace container = com::tav::quor::container;
using rtl::OUString;

// The methods give fixed, empty answers, because the tests look only at what the helper base
// supplies: queries, type lists, ids and the reference count. XNameContainer brings a chain of
// bases, so this one declared interface answers for four types, while XServiceInfo forms a second,
// separate branch of the inheritance.
class NameContainer : public cppo::WeakImplHelper<container::XNameContainer, lang::XServiceInfo>
{
public:
    // The flag belongs to the caller and must outlive the object, because the destructor writes
    // through the pointer.
    explicit NameContainer(bool* pDestroyed = nullptr) : m_pDestroyed(pDestroyed) {}
    ~NameContainer() override
    {
        // Null is the default, for tests that do not watch the destruction.
        if (m_pDestroyed)
            *m_pDestroyed = true;
    }

    void insertByName(const OUString&, const orv::Any&) override {}
    void removeByName(const OUString&) override {}
    void replaceByName(const OUString&, const orv::Any&) override {}
    orv::Any getByName(const OUString&) override { return orv::Any(); }
    orv::Sequence<OUString> getElementNames() override { return {}; }
    bool hasByName(const OUString&) override { return false; }
    orv::Type getElementType() override { return orv::typeOf<sal_Int32>(); }
    bool hasElements() override { return false; }

    OUString getImplementationName() override { return u"test.NameContainer"; }
    bool supportsService(const OUString&) override { return false; }
    orv::Sequence<OUString> getSupportedServiceNames() override { return {}; }

    // Going through a named interface first decides which branch of the inheritance the XInterface
    // pointer comes from. The four via methods therefore name particular subobjects of the same
    // object, and the query test compares addresses with them.
    orv::XInterface* viaNameContainer() { return static_cast<container::XNameContainer*>(this); }
    orv::XInterface* viaServiceInfo() { return static_cast<lang::XServiceInfo*>(this); }
    orv::XInterface* viaTypeProvider() { return static_cast<lang::XTypeProvider*>(this); }
    orv::XInterface* viaWeak()
    {
        // The first step selects the OWeakObject base and the second its XWeak interface. The
        // resulting pointer is also the one expected for a query for XInterface, so it serves as
        // the identity of the object.
        return static_cast<orv::XWeak*>(static_cast<cppo::OWeakObject*>(this));
    }

private:
    bool* m_pDestroyed;
};

struct QueryCase
{
    const char* name;
    // Used twice: as the type asked for, and as the type the returned Any must report.
    orv::Type type;
    // Which subobject answers, or null for "not offered".
    orv::XInterface* (NameContainer::*via)();
};

// All rows run against one object. The three bases of XNameContainer expect the same subobject as
// XNameContainer itself, since they lie in the same branch, while the XInterface row expects the
// XWeak subobject and not the first declared interface.
TEST(WeakImplHelper, AnswersDeclaredInterfacesTheirBasesAndItsOwn)
{
    const QueryCase aCases[] = {
        {"declared", orv::typeOf<container::XNameContainer>(), &NameContainer::viaNameContainer},
        {"base", orv::typeOf<container::XNameReplace>(), &NameContainer::viaNameContainer},
        {"base of base", orv::typeOf<container::XNameAccess>(), &NameContainer::viaNameContainer},
        {"root base", orv::typeOf<container::XElementAccess>(), &NameContainer::viaNameContainer},
        {"second declared", orv::typeOf<lang::XServiceInfo>(), &NameContainer::viaServiceInfo},
        {"type provider", orv::typeOf<lang::XTypeProvider>(), &NameContainer::viaTypeProvider},
        {"weak", orv::typeOf<orv::XWeak>(), &NameContainer::viaWeak},
        {"identity", orv::typeOf<orv::XInterface>(), &NameContainer::viaWeak},
        {"not offered", orv::typeOf<container::XIndexAccess>(), nullptr},
        {"component not offered", orv::typeOf<lang::XComponent>(), nullptr},
        {"unrelated", orv::typeOf<lang::XInitialization>(), nullptr},
    };
    // The raw pointer is needed for the via methods, which no interface offers. The reference on
    // the next line owns the object and keeps its count above 0 while query results come and go in
    // the loop.
    NameContainer* pImpl = new NameContainer;
    orv::Reference<lang::XServiceInfo> xHold(pImpl);
    for (const QueryCase& c : aCases)
    {
        SCOPED_TRACE(c.name);
        orv::Any aRet = pImpl->queryInterface(c.type);
        // A row without a via method expects a void Any, and there is no pointer to compare.
        if (!c.via)
        {
            EXPECT_FALSE(aRet.hasValue());
            continue;
        }
        // This has to be an ASSERT, since the pointer inside the Any is read below.
        ASSERT_TRUE(aRet.hasValue());
        EXPECT_EQ(c.type, aRet.getValueType());
        // For an interface type the Any stores a pointer, so getValue gives the address of that
        // pointer and one more dereference is needed. Reading it as XInterface keeps the exact
        // address that was returned, with no further query that could replace it.
        orv::XInterface* pGot = *static_cast<orv::XInterface* const*>(aRet.getValue());
        // Calls the via method of the row on the object, for example viaServiceInfo for the row
        // "second declared".
        EXPECT_EQ((pImpl->*c.via)(), pGot);
    }
}

// Two references mean the same object when their XInterface queries give the same pointer. The
// test starts from interfaces in different branches, XServiceInfo and XNameAccess, and must end at
// the same subobject both times.
TEST(WeakImplHelper, IdentityIsTheSameThroughEveryInterface)
{
    NameContainer* pImpl = new NameContainer;
    orv::Reference<lang::XServiceInfo> xInfo(pImpl);
    // The query asks the object itself for its identity. The pointers that the references start
    // from belong to different interfaces and say nothing about it.
    orv::Reference<orv::XInterface> xA(xInfo, orv::QUERY);
    orv::Reference<orv::XInterface> xB(orv::Reference<container::XNameAccess>(pImpl), orv::QUERY);
    EXPECT_EQ(xA.get(), xB.get());
    EXPECT_EQ(pImpl->viaWeak(), xA.get());
}

// Each declared interface is followed by its own bases, nearest first, before the next declared
// one starts; XTypeProvider and XWeak close the list. That makes 4 + 1 + 2 = 7 entries, and
// XInterface is not among them. The vectors are compared whole, so a changed order or an extra
// entry fails as well.
TEST(WeakImplHelper, ListsTypesInTheFixedOrder)
{
    orv::Reference<lang::XTypeProvider> xImpl(new NameContainer);
    const std::vector<orv::Type> aExpected{
        orv::typeOf<container::XNameContainer>(),
        orv::typeOf<container::XNameReplace>(),
        orv::typeOf<container::XNameAccess>(),
        orv::typeOf<container::XElementAccess>(),
        orv::typeOf<lang::XServiceInfo>(),
        orv::typeOf<lang::XTypeProvider>(),
        orv::typeOf<orv::XWeak>(),
    };
    // Kept in a variable so that begin and end below come from the same sequence.
    const orv::Sequence<orv::Type> aTypes = xImpl->getTypes();
    EXPECT_EQ(aExpected, std::vector<orv::Type>(aTypes.begin(), aTypes.end()));
}

// Asking one object twice shows that the id is not made anew for each call, and asking a second
// object shows that it belongs to the class and not to the instance.
TEST(WeakImplHelper, ImplementationIdIsStablePerClass)
{
    orv::Reference<lang::XTypeProvider> xOne(new NameContainer), xTwo(new NameContainer);
    const orv::Sequence<sal_Int8> aId = xOne->getImplementationId();
    EXPECT_EQ(16, aId.getLength());
    EXPECT_EQ(aId, xOne->getImplementationId());
    EXPECT_EQ(aId, xTwo->getImplementationId());
}

// xInfo is the only strong reference, so clearing it must run the destructor at once, and the weak
// reference must then give null and not a stale pointer.
TEST(WeakImplHelper, LastReleaseDeletesAndWeakReferenceReadsGone)
{
    bool bDestroyed = false;
    orv::Reference<lang::XServiceInfo> xInfo(new NameContainer(&bDestroyed));
    orv::WeakReference<lang::XServiceInfo> aWeak(xInfo);
    // The strong reference that aWeak.get() returns is a temporary which ends with this statement.
    // Stored in a variable, it would keep the object alive past the clear below.
    EXPECT_EQ(xInfo.get(), aWeak.get().get());
    EXPECT_FALSE(bDestroyed);
    xInfo.clear();
    EXPECT_TRUE(bDestroyed);
    EXPECT_FALSE(aWeak.get().is());
}

// Follows the count through a chain of references: xInfo and xAgain hold the object, the two weak
// ones do not. After xInfo is cleared xAgain alone keeps it, and once that goes too, both weak
// references must read null.
TEST(WeakImplHelper, WeakReferenceMadeFromAResolvedOneKeepsWorking)
{
    bool bDestroyed = false;
    orv::Reference<lang::XServiceInfo> xInfo(new NameContainer(&bDestroyed));
    orv::WeakReference<lang::XServiceInfo> aFirst(xInfo);
    // The temporary from aFirst.get() is gone after this line, so aSecond has to be tied to the
    // object itself and not to the reference it was made from.
    orv::WeakReference<lang::XServiceInfo> aSecond(aFirst.get());
    orv::Reference<lang::XServiceInfo> xAgain(aSecond.get());
    xInfo.clear();
    EXPECT_FALSE(bDestroyed) << "a resolved weak reference holds the object";
    EXPECT_EQ(u"test.NameContainer", xAgain->getImplementationName());
    xAgain.clear();
    EXPECT_TRUE(bDestroyed);
    EXPECT_FALSE(aFirst.get().is());
    EXPECT_FALSE(aSecond.get().is());
}

// Resolving a weak reference once the count has dropped to 0 gives null, even while the object
// still exists (here: during its destruction).
class ResolvesItselfWhenDying : public cppo::WeakImplHelper<lang::XInitialization>
{
public:
    explicit ResolvesItselfWhenDying(bool& rResolved) : m_rResolved(rResolved) {}
    // The destructor body runs before the members are destroyed, so m_aSelf can still be asked
    // here, although the count has already reached 0.
    ~ResolvesItselfWhenDying() override { m_rResolved = m_aSelf.get().is(); }
    void initialize(const orv::Sequence<orv::Any>&) override {}
    // This must be a weak reference: a strong one to the object itself would keep the count above
    // 0, and the destructor would never run.
    orv::WeakReferenceHelper m_aSelf;

private:
    // Refers to a variable of the test, which has to outlive the object because the destructor
    // writes to it.
    bool& m_rResolved;
};

TEST(WeakImplHelper, WeakReferenceDoesNotResurrectADyingObject)
{
    // Starts as true, so the false expected at the end can come only from the destructor.
    bool bResolved = true;
    auto* pImpl = new ResolvesItselfWhenDying(bResolved);
    orv::Reference<lang::XInitialization> xHold(pImpl);
    // Set from outside, once xHold owns the object. The queried reference is a temporary, so xHold
    // is again the only owner after this line.
    pImpl->m_aSelf = orv::Reference<orv::XInterface>(xHold, orv::QUERY);
    // Shows that the weak reference works while the object lives. Without this check, the null
    // seen in the destructor could also come from a reference that was never set.
    EXPECT_TRUE(pImpl->m_aSelf.get().is());
    xHold.clear();
    EXPECT_FALSE(bResolved);
}

// ImplInheritanceHelper: a base implementation class gains an interface.
class ServiceInfoBase : public cppo::WeakImplHelper<lang::XServiceInfo>
{
public:
    // The argument lets the test see that a derived helper passes constructor arguments on to its
    // base implementation.
    explicit ServiceInfoBase(OUString aName) : m_aName(std::move(aName)) {}
    OUString getImplementationName() override { return m_aName; }
    bool supportsService(const OUString&) override { return false; }
    orv::Sequence<OUString> getSupportedServiceNames() override { return {}; }

private:
    OUString m_aName;
};

// The count and the identity come from ServiceInfoBase, which is already a complete WeakImplHelper
// object; the helper in between adds XInitialization on top.
class Initialisable : public cppo::ImplInheritanceHelper<ServiceInfoBase, lang::XInitialization>
{
public:
    // The name travels through ImplInheritanceHelper to the ServiceInfoBase constructor and comes
    // back from getImplementationName.
    Initialisable() : ImplInheritanceHelper(OUString(u"test.Initialisable")) {}
    void initialize(const orv::Sequence<orv::Any>& rArguments) override
    {
        m_nArguments = rArguments.getLength();
    }
    // -1 means that initialize was not called, as opposed to a call without arguments, which
    // stores 0.
    sal_Int32 m_nArguments = -1;
};

// Checks queries across the border between the two classes: from the type provider to the added
// interface, and from there to the interface of the base. In the type list the added
// XInitialization comes first and the list of the base follows.
TEST(ImplInheritanceHelper, AddsItsInterfacesFirstAndKeepsTheBase)
{
    Initialisable* pImpl = new Initialisable;
    orv::Reference<lang::XTypeProvider> xImpl(pImpl);
    EXPECT_EQ(u"test.Initialisable", pImpl->getImplementationName());
    orv::Reference<lang::XInitialization> xInit(xImpl, orv::QUERY);
    ASSERT_TRUE(xInit.is());
    // Two arguments make initialize store 2, which shows that the queried interface leads to the
    // same object as pImpl.
    xInit->initialize({orv::Any(sal_Int32(1)), orv::Any(sal_Int32(2))});
    EXPECT_EQ(2, pImpl->m_nArguments);
    orv::Reference<lang::XServiceInfo> xInfo(xInit, orv::QUERY);
    EXPECT_TRUE(xInfo.is());

    const std::vector<orv::Type> aExpected{
        orv::typeOf<lang::XInitialization>(), orv::typeOf<lang::XServiceInfo>(),
        orv::typeOf<lang::XTypeProvider>(), orv::typeOf<orv::XWeak>()};
    const orv::Sequence<orv::Type> aTypes = xImpl->getTypes();
    EXPECT_EQ(aExpected, std::vector<orv::Type>(aTypes.begin(), aTypes.end()));
}

// ImplHelper: interfaces without a count of their own, composed by the main class.
class Composed : public cppo::WeakImplHelper<lang::XServiceInfo>,
                 public cppo::ImplHelper<lang::XInitialization>
{
public:
    // Both base helpers bring a queryInterface, so the class has to join them. The main helper is
    // asked first and gives the identity. The mixin is asked only when the first answer is void,
    // as it is for XInitialization.
    orv::Any queryInterface(const orv::Type& rType) override
    {
        orv::Any aRet = WeakImplHelper::queryInterface(rType);
        return aRet.hasValue() ? aRet : ImplHelper::queryInterface(rType);
    }
    // Both branches must count on the one counter in WeakImplHelper, because ImplHelper has none.
    // A reference to XInitialization then keeps the object alive just as one to XServiceInfo does.
    void acquire() noexcept override { WeakImplHelper::acquire(); }
    void release() noexcept override { WeakImplHelper::release(); }
    orv::Sequence<orv::Type> getTypes() override
    {
        return cppo::OTypeCollection(WeakImplHelper::getTypes(), ImplHelper::getTypes()).getTypes();
    }
    orv::Sequence<sal_Int8> getImplementationId() override { return {}; }

    OUString getImplementationName() override { return u"test.Composed"; }
    bool supportsService(const OUString&) override { return false; }
    orv::Sequence<OUString> getSupportedServiceNames() override { return {}; }
    void initialize(const orv::Sequence<orv::Any>&) override {}
};

TEST(ImplHelper, AnswersItsInterfacesButNotTheIdentity)
{
    orv::Reference<lang::XServiceInfo> xInfo(new Composed);
    orv::Reference<lang::XInitialization> xInit(xInfo, orv::QUERY);
    ASSERT_TRUE(xInit.is());
    // The identity comes from the main class, whichever interface is asked.
    EXPECT_EQ(orv::Reference<orv::XInterface>(xInit, orv::QUERY).get(),
              orv::Reference<orv::XInterface>(xInfo, orv::QUERY).get());
    // The cast down from XServiceInfo is valid because the object was created as Composed above.
    // From there the reference selects the mixin base.
    cppo::ImplHelper<lang::XInitialization>& rMixin = *static_cast<Composed*>(xInfo.get());
    // The qualified call bypasses the override in Composed and shows the mixin's own answer. It
    // must stay void for XInterface, since an answer here would give the object a second identity.
    EXPECT_FALSE(rMixin.ImplHelper::queryInterface(orv::typeOf<orv::XInterface>()).hasValue());
    EXPECT_FALSE(rMixin.ImplHelper::queryInterface(orv::typeOf<lang::XServiceInfo>()).hasValue());
    // Also a qualified call: the list holds the mixin's interface and XTypeProvider, without the
    // XWeak that the main class adds.
    const orv::Sequence<orv::Type> aTypes = rMixin.ImplHelper::getTypes();
    EXPECT_EQ((std::vector<orv::Type>{orv::typeOf<lang::XInitialization>(),
                                      orv::typeOf<lang::XTypeProvider>()}),
              std::vector<orv::Type>(aTypes.begin(), aTypes.end()));
}

// Aggregation: an outer object exposes an inner object's interface as its own.
class Inner : public cppo::WeakAggImplHelper<lang::XServiceInfo>
{
public:
    // The pointer must not be null here, because the destructor writes through it without a check.
    explicit Inner(bool* pDestroyed) : m_pDestroyed(pDestroyed) {}
    ~Inner() override { *m_pDestroyed = true; }
    OUString getImplementationName() override { return u"test.Inner"; }
    bool supportsService(const OUString&) override { return false; }
    orv::Sequence<OUString> getSupportedServiceNames() override { return {}; }

private:
    bool* m_pDestroyed;
};

// Offers XInitialization itself and passes other queries on to an Inner object that it owns. Once
// the delegator is set, the inner object sends its own queries and counts back here, so the two
// behave as one object.
class Outer : public cppo::WeakImplHelper<lang::XInitialization>
{
public:
    Outer(bool* pOuterDestroyed, bool* pInnerDestroyed) : m_pDestroyed(pOuterDestroyed)
    {
        // Keep this object alive while the delegator is handed over.
        osl_atomic_increment(&m_refCount);
        m_xInner = new Inner(pInnerDestroyed);
        // While the constructor runs, no reference owns this object yet. With the count raised to
        // 1, a reference made for this call takes it to 2 and back to 1; without that, the drop
        // would reach 0 and delete the object in its own constructor.
        m_xInner->setDelegator(*this);
        // A plain decrement and not release(), because release() would delete the object on
        // reaching 0. The count returns to 0 and the first outside reference takes ownership.
        osl_atomic_decrement(&m_refCount);
    }
    ~Outer() override { *m_pDestroyed = true; }

    orv::Any queryInterface(const orv::Type& rType) override
    {
        orv::Any aRet = WeakImplHelper::queryInterface(rType);
        // queryAggregation asks the inner object for its own interfaces. Its queryInterface would
        // hand the question back to the delegator, which is this method, and the call would never
        // end.
        return aRet.hasValue() ? aRet : m_xInner->queryAggregation(rType);
    }
    void initialize(const orv::Sequence<orv::Any>&) override {}

    // Keeps the inner object alive for as long as the outer one exists; it is let go when the
    // members are destroyed.
    orv::Reference<orv::XAggregation> m_xInner;

private:
    bool* m_pDestroyed;
};

// Without a delegator an aggregatable object stands on its own: it answers both kinds of query
// itself, counts for itself and dies with its last reference.
TEST(Aggregation, InnerAnswersBeforeADelegatorIsSet)
{
    bool bDestroyed = false;
    orv::Reference<orv::XAggregation> xInner(new Inner(&bDestroyed));
    EXPECT_TRUE(xInner->queryAggregation(orv::typeOf<lang::XServiceInfo>()).hasValue());
    EXPECT_TRUE(xInner->queryInterface(orv::typeOf<lang::XServiceInfo>()).hasValue());
    // XInitialization belongs to Outer. The same kind of query succeeds in the next test, where a
    // delegator is set.
    EXPECT_FALSE(xInner->queryInterface(orv::typeOf<lang::XInitialization>()).hasValue());
    xInner.clear();
    EXPECT_TRUE(bDestroyed);
}

// Takes references through both objects and checks that they cannot be told apart from outside,
// neither by their identity nor by what they keep alive.
TEST(Aggregation, QueriesAndCountsGoToTheDelegator)
{
    bool bOuterDestroyed = false, bInnerDestroyed = false;
    orv::Reference<lang::XInitialization> xOuter(new Outer(&bOuterDestroyed, &bInnerDestroyed));

    // The outer object answers the inner interface ...
    orv::Reference<lang::XServiceInfo> xInfo(xOuter, orv::QUERY);
    ASSERT_TRUE(xInfo.is());
    EXPECT_EQ(u"test.Inner", xInfo->getImplementationName());
    // ... and the inner one answers the outer's, with the outer's identity.
    orv::Reference<lang::XInitialization> xBack(xInfo, orv::QUERY);
    EXPECT_EQ(xOuter.get(), xBack.get());
    EXPECT_EQ(orv::Reference<orv::XInterface>(xOuter, orv::QUERY).get(),
              orv::Reference<orv::XInterface>(xInfo, orv::QUERY).get());

    // A reference to the inner interface keeps the whole aggregate alive.
    xOuter.clear();
    // Only xInfo is left now. It points into the inner object, yet the outer one must survive,
    // because the count goes to the delegator.
    xBack.clear();
    EXPECT_FALSE(bOuterDestroyed);
    EXPECT_FALSE(bInnerDestroyed);
    // The last reference ends both objects: the outer one is deleted and lets go of the inner one.
    xInfo.clear();
    EXPECT_TRUE(bOuterDestroyed);
    EXPECT_TRUE(bInnerDestroyed);
}

// Compared with WeakImplHelper, the list has one more entry, XAggregation, placed between
// XTypeProvider and XWeak.
TEST(Aggregation, TypesOfTheAggregatableHelper)
{
    bool bDestroyed = false;
    orv::Reference<lang::XTypeProvider> xInner(new Inner(&bDestroyed));
    const std::vector<orv::Type> aExpected{
        orv::typeOf<lang::XServiceInfo>(), orv::typeOf<lang::XTypeProvider>(),
        orv::typeOf<orv::XAggregation>(), orv::typeOf<orv::XWeak>()};
    const orv::Sequence<orv::Type> aTypes = xInner->getTypes();
    EXPECT_EQ(aExpected, std::vector<orv::Type>(aTypes.begin(), aTypes.end()));
}

} // namespace
