// Small C++ objects for the tests, written without the implementation helpers: a counted
// object offering a list of interfaces, and a weak-reference adapter.
#pragma once

#include <atomic>
#include <vector>

#include <com/tav/quor/orv/XAdapter.hxx>
#include <com/tav/quor/orv/XReference.hxx>
#include <com/tav/quor/orv/XWeak.hxx>
#include <com/tav/quor/test/XCallback.hxx>
#include <orv/Any.hxx>
#include <orv/Reference.hxx>

namespace qa
{
namespace orv = com::tav::quor::orv;

// Counts live test objects so tests can see deletion.
inline std::atomic<int> g_nLive{0};

template <class... I> class TestObject : public I...
{
    std::atomic<sal_Int32> m_nRef{0};

    template <class J> bool offer(const orv::Type& rType, orv::Any& rRet)
    {
        if (!rType.isAssignableFrom(orv::typeOf<J>()))
            return false;
        // Every base of J starts at J's address (single inheritance).
        void* p = static_cast<J*>(this);
        rRet = orv::Any(&p, rType);
        return true;
    }

public:
    TestObject() { ++g_nLive; }
    virtual ~TestObject() { --g_nLive; }

    orv::Any queryInterface(const orv::Type& rType) override
    {
        orv::Any aRet;
        (offer<I>(rType, aRet) || ...);
        return aRet;
    }
    void acquire() noexcept override { ++m_nRef; }
    void release() noexcept override
    {
        if (--m_nRef == 0)
            delete this;
    }
    sal_Int32 refCount() const { return m_nRef; }
};

// The adapter of a WeakObject: answers the object while it lives.
class Adapter : public TestObject<orv::XAdapter>
{
public:
    orv::XInterface* m_pObject;
    std::vector<orv::Reference<orv::XReference>> m_aRefs;

    explicit Adapter(orv::XInterface* pObject) : m_pObject(pObject) {}
    orv::Reference<orv::XInterface> queryAdapted() override
    {
        return orv::Reference<orv::XInterface>(m_pObject);
    }
    void addReference(const orv::Reference<orv::XReference>& xRef) override
    {
        m_aRefs.push_back(xRef);
    }
    void removeReference(const orv::Reference<orv::XReference>& xRef) override
    {
        for (auto it = m_aRefs.begin(); it != m_aRefs.end(); ++it)
            if (it->get() == xRef.get())
            {
                m_aRefs.erase(it);
                return;
            }
    }
    void objectDied()
    {
        m_pObject = nullptr;
        auto aRefs = std::move(m_aRefs);
        for (auto& x : aRefs)
            x->dispose();
    }
};

template <class... I> class WeakObject : public TestObject<orv::XWeak, I...>
{
    orv::Reference<Adapter> m_xAdapter;

public:
    ~WeakObject() override
    {
        if (m_xAdapter.is())
            m_xAdapter->objectDied();
    }
    orv::Reference<orv::XAdapter> queryAdapter() override
    {
        if (!m_xAdapter.is())
            m_xAdapter = new Adapter(static_cast<orv::XWeak*>(this));
        return orv::Reference<orv::XAdapter>(m_xAdapter.get());
    }
};
// A listener that records what it was told.
class Callback : public TestObject<com::tav::quor::test::XCallback>
{
public:
    std::vector<rtl::OUString> m_aMessages;
    void notify(const rtl::OUString& rMessage) override { m_aMessages.push_back(rMessage); }
    sal_Int32 count() override { return static_cast<sal_Int32>(m_aMessages.size()); }
};
} // namespace qa
