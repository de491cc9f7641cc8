// rtl::Reference<T>: holds one counted reference to an object with acquire() and release().
#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

namespace rtl
{

template <class T> class Reference
{
public:
    Reference() : m_pBody(nullptr) {}
    Reference(T* pBody) : m_pBody(pBody)
    {
        if (m_pBody)
            m_pBody->acquire();
    }
    Reference(const Reference& other) : Reference(other.m_pBody) {}
    Reference(Reference&& other) noexcept : m_pBody(other.m_pBody) { other.m_pBody = nullptr; }
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Reference(const Reference<U>& other) : Reference(static_cast<T*>(other.get()))
    {
    }
    ~Reference()
    {
        if (m_pBody)
            m_pBody->release();
    }

    Reference& set(T* pBody)
    {
        if (pBody)
            pBody->acquire();
        T* old = m_pBody;
        m_pBody = pBody;
        if (old)
            old->release();
        return *this;
    }
    Reference& operator=(const Reference& other) { return set(other.m_pBody); }
    Reference& operator=(Reference&& other) noexcept
    {
        std::swap(m_pBody, other.m_pBody);
        return *this;
    }
    Reference& operator=(T* pBody) { return set(pBody); }
    Reference& clear() { return set(nullptr); }

    T* get() const { return m_pBody; }
    T* operator->() const { return m_pBody; }
    T& operator*() const { return *m_pBody; }
    operator T*() const { return m_pBody; }
    bool is() const { return m_pBody != nullptr; }
    // Comparisons go through the conversion to T*.

private:
    T* m_pBody;
};

} // namespace rtl
