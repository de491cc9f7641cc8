// Answers a queryInterface from a list of interface pointers of the object.
#pragma once

#include <cppo/detail/base.hxx>

namespace cppo
{

namespace detail
{

template <class I> inline bool queryOne(const orv::Type& rType, I* p, orv::Any& rRet)
{
    if (!(rType == typeOf<I>()))
        return false;
    rRet <<= orv::Reference<I>(p);
    return true;
}

} // namespace detail

/** The any holding the first of the given interface pointers whose type is exactly rType, or a
    void any. Callers pass `static_cast<XFoo*>(this)` for each interface they answer. */
template <class... I> inline orv::Any queryInterface(const orv::Type& rType, I*... pInterfaces)
{
    orv::Any aRet;
    (detail::queryOne(rType, pInterfaces, aRet) || ...);
    return aRet;
}

} // namespace cppo
