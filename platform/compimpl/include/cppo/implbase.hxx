// The implementation helper families: one variadic template per family, with the numbered
// names as aliases. Each answers queryInterface for its interfaces and their bases and
// implements XTypeProvider.

#pragma once

#include <utility>

#include <cppo/detail/base.hxx>
#include <cppo/detail/classdata.hxx>
#include <cppo/queryinterface.hxx>
#include <cppo/weak.hxx>
#include <cppo/weakagg.hxx>
#include <com/tav/quor/lang/XTypeProvider.hxx>

namespace cppo
{

/** A counted, weakly referenceable object implementing Ifc...
    getTypes lists the interfaces with their bases, then XTypeProvider and XWeak. */
template <class... Ifc>
class WeakImplHelper : public OWeakObject, public lang::XTypeProvider, public Ifc...
{
    // One static per instantiation, built at the first call; the language makes that
    // initialisation thread-safe. All objects of the same helper type share it.
    static const detail::ClassData& classData()
    {
        // The first list is the declared interfaces that query can answer; the second only adds
        // entries to getTypes. A type in the second list therefore has to be answered elsewhere,
        // as queryInterface does below.
        static const detail::ClassData s_aData(
            {detail::typeOf<Ifc>()...},
            {detail::typeOf<lang::XTypeProvider>(), detail::typeOf<orv::XWeak>()});
        return s_aData;
    }

public:
    WeakImplHelper() = default;

    // Asks in three stages: declared interfaces and their bases, then XTypeProvider, then
    // OWeakObject. XInterface is left out of the class data, so a query for it passes to
    // OWeakObject instead of being answered by whichever declared interface came first. That gives
    // the object one identity pointer.
    orv::Any queryInterface(const orv::Type& rType) override
    {
        // One slot for each declared interface, so the pack must not be empty: standard C++ has no
        // array of size zero.
        orv::XInterface* pInterfaces[sizeof...(Ifc)];
        // Slots follow the order of Ifc, the same order in which classData lists the types. For
        // WeakImplHelper<A, B>, slot 0 is the A subobject and slot 1 the B subobject. query relies
        // on this match to pick the right pointer.
        detail::interfacePointers<Ifc...>(this, pInterfaces);
        orv::Any aRet;
        if (classData().query(rType, pInterfaces, aRet))
            return aRet;
        aRet = cppo::queryInterface(rType, static_cast<lang::XTypeProvider*>(this));
        if (aRet.hasValue())
            return aRet;
        return OWeakObject::queryInterface(rType);
    }
    // Overrides acquire for each declared interface as well as for OWeakObject, so a count taken
    // through any of these pointers lands in the one counter. Release must be forwarded in the
    // same way.
    void acquire() noexcept override { OWeakObject::acquire(); }
    void release() noexcept override { OWeakObject::release(); }

    orv::Sequence<orv::Type> getTypes() override { return classData().getTypes(); }
    // The id belongs to the instantiation, not to the object: two objects of the same helper type
    // report the same bytes.
    orv::Sequence<sal_Int8> getImplementationId() override
    {
        return classData().getImplementationId();
    }
};

/** Interfaces and XTypeProvider without a count of their own: the class that mixes this in
    implements acquire and release (and XInterface) and asks queryInterface here.
    getTypes lists the interfaces with their bases, then XTypeProvider. */
template <class... Ifc> class ImplHelper : public lang::XTypeProvider, public Ifc...
{
    static const detail::ClassData& classData()
    {
        // XWeak is not listed, because this helper has no weak base that could answer it.
        static const detail::ClassData s_aData({detail::typeOf<Ifc>()...},
                                               {detail::typeOf<lang::XTypeProvider>()});
        return s_aData;
    }

public:
    orv::Any queryInterface(const orv::Type& rType) override
    {
        orv::XInterface* pInterfaces[sizeof...(Ifc)];
        detail::interfacePointers<Ifc...>(this, pInterfaces);
        orv::Any aRet;
        if (classData().query(rType, pInterfaces, aRet))
            return aRet;
        // The last stage here: an Any without a value tells the mixing class to go on with its
        // other bases and its own XInterface answer.
        return cppo::queryInterface(rType, static_cast<lang::XTypeProvider*>(this));
    }

    orv::Sequence<orv::Type> getTypes() override { return classData().getTypes(); }
    orv::Sequence<sal_Int8> getImplementationId() override
    {
        return classData().getImplementationId();
    }

protected:
    ImplHelper() = default;
    // Protected, so outside code cannot delete an object through an ImplHelper pointer; its
    // lifetime belongs to the class that implements the count.
    ~ImplHelper() = default;
};

/** Adds Ifc... to an implementation class Base (which implements XTypeProvider). Its own
    interfaces are answered first, then Base's; getTypes lists its own, then Base's. */
template <class Base, class... Ifc> class ImplInheritanceHelper : public Base, public Ifc...
{
    static const detail::ClassData& classData()
    {
        // The extra list is empty because XTypeProvider and the rest are answered and listed by
        // Base.
        static const detail::ClassData s_aData({detail::typeOf<Ifc>()...}, {});
        return s_aData;
    }

public:
    // Forwards the arguments with their value category kept, so move-only arguments reach Base's
    // constructor. With no arguments, Base is default-constructed.
    template <class... Args>
    explicit ImplInheritanceHelper(Args&&... args) : Base(std::forward<Args>(args)...)
    {
    }

    orv::Any queryInterface(const orv::Type& rType) override
    {
        orv::XInterface* pInterfaces[sizeof...(Ifc)];
        detail::interfacePointers<Ifc...>(this, pInterfaces);
        orv::Any aRet;
        // An interface offered both here and by Base is answered from this class's own subobject,
        // since Base is asked only after this fails.
        if (classData().query(rType, pInterfaces, aRet))
            return aRet;
        return Base::queryInterface(rType);
    }
    // Base keeps the only count. This override joins the newly added interfaces to it, so
    // references held through them keep the same object alive.
    void acquire() noexcept override { Base::acquire(); }
    void release() noexcept override { Base::release(); }

    orv::Sequence<orv::Type> getTypes() override
    {
        // Base::getTypes is called with its qualifier; an unqualified call would be virtual and
        // come back to this method without end. Where Base is itself such a helper, its call adds
        // the types of the next level down.
        return OTypeCollection(classData().getTypes(), Base::getTypes()).getTypes();
    }
    orv::Sequence<sal_Int8> getImplementationId() override
    {
        // Uses this instantiation's own id rather than Base's, as the type list differs from the
        // one Base reports.
        return classData().getImplementationId();
    }
};

/** An aggregatable object implementing Ifc...: queries go to the delegator once one is set.
    getTypes lists the interfaces with their bases, then XTypeProvider, XAggregation and XWeak. */
template <class... Ifc>
class WeakAggImplHelper : public OWeakAggObject, public lang::XTypeProvider, public Ifc...
{
    static const detail::ClassData& classData()
    {
        static const detail::ClassData s_aData({detail::typeOf<Ifc>()...},
                                               {detail::typeOf<lang::XTypeProvider>(),
                                                detail::typeOf<orv::XAggregation>(),
                                                detail::typeOf<orv::XWeak>()});
        return s_aData;
    }

public:
    // Does not look at the declared interfaces itself. It leaves the choice to OWeakAggObject, so
    // that an aggregated object answers with its delegator's identity; testing Ifc here first
    // would bypass the delegator.
    orv::Any queryInterface(const orv::Type& rType) override
    {
        return OWeakAggObject::queryInterface(rType);
    }
    // Goes through OWeakAggObject, not straight to a counter, so aggregation is decided in one
    // place for each declared interface too.
    void acquire() noexcept override { OWeakAggObject::acquire(); }
    void release() noexcept override { OWeakAggObject::release(); }

    // The object's own answer, without the delegator: declared interfaces, then XTypeProvider,
    // then what OWeakAggObject offers. A delegator asks this method to reach the interfaces of its
    // aggregate; calling queryInterface for that would lead back to the delegator.
    orv::Any queryAggregation(const orv::Type& rType) override
    {
        orv::XInterface* pInterfaces[sizeof...(Ifc)];
        detail::interfacePointers<Ifc...>(this, pInterfaces);
        orv::Any aRet;
        if (classData().query(rType, pInterfaces, aRet))
            return aRet;
        aRet = cppo::queryInterface(rType, static_cast<lang::XTypeProvider*>(this));
        if (aRet.hasValue())
            return aRet;
        // Must be the aggregation query of the base; queryInterface here could send the question
        // to the delegator again.
        return OWeakAggObject::queryAggregation(rType);
    }

    orv::Sequence<orv::Type> getTypes() override { return classData().getTypes(); }
    orv::Sequence<sal_Int8> getImplementationId() override
    {
        return classData().getImplementationId();
    }
};

// The numbered names are aliases, not new classes: WeakImplHelper2<A, B> is the very type
// WeakImplHelper<A, B>, with the same static class data and implementation id. The number fixes
// how many interfaces must be given.
template <class I1> using WeakImplHelper1 = WeakImplHelper<I1>;
template <class I1, class I2> using WeakImplHelper2 = WeakImplHelper<I1, I2>;
template <class I1, class I2, class I3> using WeakImplHelper3 = WeakImplHelper<I1, I2, I3>;
template <class I1, class I2, class I3, class I4>
using WeakImplHelper4 = WeakImplHelper<I1, I2, I3, I4>;
template <class I1, class I2, class I3, class I4, class I5>
using WeakImplHelper5 = WeakImplHelper<I1, I2, I3, I4, I5>;
template <class I1, class I2, class I3, class I4, class I5, class I6>
using WeakImplHelper6 = WeakImplHelper<I1, I2, I3, I4, I5, I6>;
template <class I1, class I2, class I3, class I4, class I5, class I6, class I7>
using WeakImplHelper7 = WeakImplHelper<I1, I2, I3, I4, I5, I6, I7>;
template <class I1, class I2, class I3, class I4, class I5, class I6, class I7, class I8>
using WeakImplHelper8 = WeakImplHelper<I1, I2, I3, I4, I5, I6, I7, I8>;
template <class I1, class I2, class I3, class I4, class I5, class I6, class I7, class I8, class I9>
using WeakImplHelper9 = WeakImplHelper<I1, I2, I3, I4, I5, I6, I7, I8, I9>;
template <class I1, class I2, class I3, class I4, class I5, class I6, class I7, class I8, class I9,
          class I10>
using WeakImplHelper10 = WeakImplHelper<I1, I2, I3, I4, I5, I6, I7, I8, I9, I10>;
template <class I1, class I2, class I3, class I4, class I5, class I6, class I7, class I8, class I9,
          class I10, class I11>
using WeakImplHelper11 = WeakImplHelper<I1, I2, I3, I4, I5, I6, I7, I8, I9, I10, I11>;
template <class I1, class I2, class I3, class I4, class I5, class I6, class I7, class I8, class I9,
          class I10, class I11, class I12>
using WeakImplHelper12 = WeakImplHelper<I1, I2, I3, I4, I5, I6, I7, I8, I9, I10, I11, I12>;

// Being aliases, these cannot be forward-declared or specialised as classes; do that with
// ImplHelper itself.
template <class I1> using ImplHelper1 = ImplHelper<I1>;
template <class I1, class I2> using ImplHelper2 = ImplHelper<I1, I2>;
template <class I1, class I2, class I3> using ImplHelper3 = ImplHelper<I1, I2, I3>;
template <class I1, class I2, class I3, class I4> using ImplHelper4 = ImplHelper<I1, I2, I3, I4>;
template <class I1, class I2, class I3, class I4, class I5>
using ImplHelper5 = ImplHelper<I1, I2, I3, I4, I5>;
template <class I1, class I2, class I3, class I4, class I5, class I6>
using ImplHelper6 = ImplHelper<I1, I2, I3, I4, I5, I6>;
template <class I1, class I2, class I3, class I4, class I5, class I6, class I7>
using ImplHelper7 = ImplHelper<I1, I2, I3, I4, I5, I6, I7>;
template <class I1, class I2, class I3, class I4, class I5, class I6, class I7, class I8>
using ImplHelper8 = ImplHelper<I1, I2, I3, I4, I5, I6, I7, I8>;
template <class I1, class I2, class I3, class I4, class I5, class I6, class I7, class I8, class I9>
using ImplHelper9 = ImplHelper<I1, I2, I3, I4, I5, I6, I7, I8, I9>;
template <class I1, class I2, class I3, class I4, class I5, class I6, class I7, class I8, class I9,
          class I10>
using ImplHelper10 = ImplHelper<I1, I2, I3, I4, I5, I6, I7, I8, I9, I10>;
template <class I1, class I2, class I3, class I4, class I5, class I6, class I7, class I8, class I9,
          class I10, class I11>
using ImplHelper11 = ImplHelper<I1, I2, I3, I4, I5, I6, I7, I8, I9, I10, I11>;
template <class I1, class I2, class I3, class I4, class I5, class I6, class I7, class I8, class I9,
          class I10, class I11, class I12>
using ImplHelper12 = ImplHelper<I1, I2, I3, I4, I5, I6, I7, I8, I9, I10, I11, I12>;

// The number counts the added interfaces and leaves out the base class, so ImplInheritanceHelper2
// takes three arguments. Beyond five interfaces, use the variadic name.
template <class B, class I1> using ImplInheritanceHelper1 = ImplInheritanceHelper<B, I1>;
template <class B, class I1, class I2>
using ImplInheritanceHelper2 = ImplInheritanceHelper<B, I1, I2>;
template <class B, class I1, class I2, class I3>
using ImplInheritanceHelper3 = ImplInheritanceHelper<B, I1, I2, I3>;
template <class B, class I1, class I2, class I3, class I4>
using ImplInheritanceHelper4 = ImplInheritanceHelper<B, I1, I2, I3, I4>;
template <class B, class I1, class I2, class I3, class I4, class I5>
using ImplInheritanceHelper5 = ImplInheritanceHelper<B, I1, I2, I3, I4, I5>;

// Numbered names end at four here; a longer list needs WeakAggImplHelper directly.
template <class I1> using WeakAggImplHelper1 = WeakAggImplHelper<I1>;
template <class I1, class I2> using WeakAggImplHelper2 = WeakAggImplHelper<I1, I2>;
template <class I1, class I2, class I3> using WeakAggImplHelper3 = WeakAggImplHelper<I1, I2, I3>;
template <class I1, class I2, class I3, class I4>
using WeakAggImplHelper4 = WeakAggImplHelper<I1, I2, I3, I4>;

} // namespace cppo
