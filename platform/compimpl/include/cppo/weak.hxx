// OWeakObject: the reference-counted base of weakly referenced component objects.
#pragma once

#include <osl/interlck.h>
#include <sal/types.h>

#include <cppo/detail/base.hxx>
#include <com/tav/quor/orv/XWeak.hxx>

namespace cppo
{

class OWeakConnectionPoint;

/** Base of counted objects: XInterface and XWeak.

    The count starts at 0; the release that brings it back to 0 deletes the object. Weak
    references resolve through an adapter that refuses to hand out an object whose count has
    already dropped to 0, so a resolve racing the last release gives null. */
class OWeakObject : public ::com::tav::quor::orv::XWeak
{
public:
    OWeakObject() : m_refCount(0), m_pWeakConnectionPoint(nullptr) {}
    OWeakObject(const OWeakObject&) = delete;
    OWeakObject& operator=(const OWeakObject&) = delete;

    ::com::tav::quor::orv::Any queryInterface(const ::com::tav::quor::orv::Type& rType) override;
    void acquire() noexcept override;
    void release() noexcept override;
    ::com::tav::quor::orv::Reference<::com::tav::quor::orv::XAdapter> queryAdapter() override;

    virtual ~OWeakObject();

    /** The object's own XInterface. */
    operator ::com::tav::quor::orv::Reference<::com::tav::quor::orv::XInterface>()
    {
        return ::com::tav::quor::orv::Reference<::com::tav::quor::orv::XInterface>(
            static_cast<::com::tav::quor::orv::XInterface*>(
                static_cast<::com::tav::quor::orv::XWeak*>(this)));
    }

protected:
    /** Deletes the object once its count is 0; weak references read as gone from then on. */
    void destroyAtZero() noexcept;

    oslInterlockedCount m_refCount;

private:
    friend class OWeakConnectionPoint;
    /** Increments the count unless it is 0 (the object is being destroyed). */
    bool tryAcquireFromWeak() noexcept;

    OWeakConnectionPoint* m_pWeakConnectionPoint;
};

} // namespace cppo
