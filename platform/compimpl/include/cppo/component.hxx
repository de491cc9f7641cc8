// OComponentHelper: an aggregatable component with dispose and event listeners.
#pragma once

#include <osl/mutex.hxx>

#include <cppo/interfacecontainer.hxx>
#include <cppo/weakagg.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XTypeProvider.hxx>

namespace cppo
{

/** An aggregatable, counted component with XTypeProvider and XComponent, over the mutex the
    derived class passes. It follows the component protocol of WeakComponentImplHelperBase:
    listeners first, then the disposing hook, once; the last release disposes. */
class OComponentHelper : public OWeakAggObject, public lang::XTypeProvider, public lang::XComponent
{
public:
    explicit OComponentHelper(osl::Mutex& rMutex);
    virtual ~OComponentHelper() override;

    orv::Any queryInterface(const orv::Type& rType) override;
    void acquire() noexcept override;
    void release() noexcept override;

    orv::Any queryAggregation(const orv::Type& rType) override;

    /** XComponent, XTypeProvider, XAggregation, XWeak. */
    orv::Sequence<orv::Type> getTypes() override;
    orv::Sequence<sal_Int8> getImplementationId() override;

    void dispose() override;
    void addEventListener(const orv::Reference<lang::XEventListener>& xListener) override;
    void removeEventListener(const orv::Reference<lang::XEventListener>& xListener) override;

    /** The hook called once by dispose, after the listeners have been told. */
    virtual void disposing();

protected:
    OBroadcastHelper rBHelper;
};

} // namespace cppo
