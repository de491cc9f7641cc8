// The helpers of components: weak objects with XComponent, disposing and event listeners, over
// declared interfaces.
#pragma once

#include <osl/mutex.hxx>

#include <cppo/detail/base.hxx>
#include <cppo/detail/classdata.hxx>
#include <cppo/interfacecontainer.hxx>
#include <cppo/queryinterface.hxx>
#include <cppo/weak.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XTypeProvider.hxx>

namespace cppo
{

/** Throws the DisposedException "<className> object has already been disposed". */
[[noreturn]] void throwDisposed(const char* pClassName,
                                const orv::Reference<orv::XInterface>& xContext);

/** The base the component helpers share: a weak object with XComponent over the mutex the
    derived class passes.

    dispose, once: event listeners are told first (the event's Source is this object), then the
    disposing hook runs; a nested dispose is a no-op; the last release of an object that was not
    disposed disposes it first. */
class WeakComponentImplHelperBase : public OWeakObject, public lang::XComponent
{
public:
    explicit WeakComponentImplHelperBase(osl::Mutex& rMutex);
    virtual ~WeakComponentImplHelperBase() override;

    /** The hook called once by dispose, after the listeners have been told. */
    virtual void disposing();

    orv::Any queryInterface(const orv::Type& rType) override;
    void acquire() noexcept override;
    void release() noexcept override;

    void dispose() override;
    void addEventListener(const orv::Reference<lang::XEventListener>& xListener) override;
    void removeEventListener(const orv::Reference<lang::XEventListener>& xListener) override;

protected:
    /** Throws the DisposedException for className when the object is disposed. */
    void checkDisposed(const char* pClassName) const;

    OBroadcastHelper rBHelper;
};

/** A component implementing Ifc...: getTypes lists the interfaces with their bases, then
    XTypeProvider, XWeak and XComponent. */
template <class... Ifc>
class WeakComponentImplHelper : public WeakComponentImplHelperBase,
                                public lang::XTypeProvider,
                                public Ifc...
{
    static const detail::ClassData& classData()
    {
        static const detail::ClassData s_aData({detail::typeOf<Ifc>()...},
                                               {detail::typeOf<lang::XTypeProvider>(),
                                                detail::typeOf<orv::XWeak>(),
                                                detail::typeOf<lang::XComponent>()});
        return s_aData;
    }

public:
    explicit WeakComponentImplHelper(osl::Mutex& rMutex) : WeakComponentImplHelperBase(rMutex) {}

    orv::Any queryInterface(const orv::Type& rType) override
    {
        orv::XInterface* pInterfaces[sizeof...(Ifc)];
        detail::interfacePointers<Ifc...>(this, pInterfaces);
        orv::Any aRet;
        if (classData().query(rType, pInterfaces, aRet))
            return aRet;
        aRet = cppo::queryInterface(rType, static_cast<lang::XTypeProvider*>(this));
        if (aRet.hasValue())
            return aRet;
        return WeakComponentImplHelperBase::queryInterface(rType);
    }
    void acquire() noexcept override { WeakComponentImplHelperBase::acquire(); }
    void release() noexcept override { WeakComponentImplHelperBase::release(); }

    // Also the final overriders for declared interfaces that derive from XComponent.
    void dispose() override { WeakComponentImplHelperBase::dispose(); }
    void addEventListener(const orv::Reference<lang::XEventListener>& xListener) override
    {
        WeakComponentImplHelperBase::addEventListener(xListener);
    }
    void removeEventListener(const orv::Reference<lang::XEventListener>& xListener) override
    {
        WeakComponentImplHelperBase::removeEventListener(xListener);
    }

    orv::Sequence<orv::Type> getTypes() override { return classData().getTypes(); }
    orv::Sequence<sal_Int8> getImplementationId() override
    {
        return classData().getImplementationId();
    }
};

template <class I1> using WeakComponentImplHelper1 = WeakComponentImplHelper<I1>;
template <class I1, class I2> using WeakComponentImplHelper2 = WeakComponentImplHelper<I1, I2>;
template <class I1, class I2, class I3>
using WeakComponentImplHelper3 = WeakComponentImplHelper<I1, I2, I3>;
template <class I1, class I2, class I3, class I4>
using WeakComponentImplHelper4 = WeakComponentImplHelper<I1, I2, I3, I4>;
template <class I1, class I2, class I3, class I4, class I5>
using WeakComponentImplHelper5 = WeakComponentImplHelper<I1, I2, I3, I4, I5>;
template <class I1, class I2, class I3, class I4, class I5, class I6>
using WeakComponentImplHelper6 = WeakComponentImplHelper<I1, I2, I3, I4, I5, I6>;
template <class I1, class I2, class I3, class I4, class I5, class I6, class I7>
using WeakComponentImplHelper7 = WeakComponentImplHelper<I1, I2, I3, I4, I5, I6, I7>;
template <class I1, class I2, class I3, class I4, class I5, class I6, class I7, class I8>
using WeakComponentImplHelper8 = WeakComponentImplHelper<I1, I2, I3, I4, I5, I6, I7, I8>;
template <class I1, class I2, class I3, class I4, class I5, class I6, class I7, class I8, class I9>
using WeakComponentImplHelper9 = WeakComponentImplHelper<I1, I2, I3, I4, I5, I6, I7, I8, I9>;
template <class I1, class I2, class I3, class I4, class I5, class I6, class I7, class I8, class I9,
          class I10>
using WeakComponentImplHelper10 = WeakComponentImplHelper<I1, I2, I3, I4, I5, I6, I7, I8, I9, I10>;
template <class I1, class I2, class I3, class I4, class I5, class I6, class I7, class I8, class I9,
          class I10, class I11>
using WeakComponentImplHelper11 =
    WeakComponentImplHelper<I1, I2, I3, I4, I5, I6, I7, I8, I9, I10, I11>;
template <class I1, class I2, class I3, class I4, class I5, class I6, class I7, class I8, class I9,
          class I10, class I11, class I12>
using WeakComponentImplHelper12 =
    WeakComponentImplHelper<I1, I2, I3, I4, I5, I6, I7, I8, I9, I10, I11, I12>;

} // namespace cppo
