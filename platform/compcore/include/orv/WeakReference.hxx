// Weak references: resolve through the object's adapter (XWeak::queryAdapter) and read as
// none once the object is gone.
#pragma once

#include <com/tav/quor/orv/XAdapter.hxx>
#include <com/tav/quor/orv/XWeak.hxx>
#include <orv/Reference.hxx>

namespace com::tav::quor::orv
{
namespace detail
{
class WeakRefListener;
}

class WeakReferenceHelper
{
protected:
    detail::WeakRefListener* m_pImpl = nullptr;

public:
    WeakReferenceHelper() noexcept = default;
    WeakReferenceHelper(const WeakReferenceHelper& rRef);
    WeakReferenceHelper(WeakReferenceHelper&& rRef) noexcept;
    // An object that does not offer XWeak gives an empty weak reference.
    WeakReferenceHelper(const Reference<XInterface>& rObject);
    ~WeakReferenceHelper();

    WeakReferenceHelper& operator=(const WeakReferenceHelper& rRef);
    WeakReferenceHelper& operator=(WeakReferenceHelper&& rRef) noexcept;
    WeakReferenceHelper& operator=(const Reference<XInterface>& rObject);

    bool operator==(const WeakReferenceHelper& rRef) const { return get() == rRef.get(); }
    bool operator!=(const WeakReferenceHelper& rRef) const { return !operator==(rRef); }

    // The object, or null when it has been deleted (or none was set).
    Reference<XInterface> get() const;
    operator Reference<XInterface>() const { return get(); }
    void clear();
};

template <class I> class WeakReference : public WeakReferenceHelper
{
public:
    WeakReference() noexcept = default;
    WeakReference(const Reference<I>& rObject)
        : WeakReferenceHelper(Reference<XInterface>(rObject, QUERY))
    {
    }
    WeakReference& operator=(const Reference<I>& rObject)
    {
        WeakReferenceHelper::operator=(Reference<XInterface>(rObject, QUERY));
        return *this;
    }
    Reference<I> get() const { return Reference<I>(WeakReferenceHelper::get(), QUERY); }
    operator Reference<I>() const { return get(); }
};

} // namespace com::tav::quor::orv
