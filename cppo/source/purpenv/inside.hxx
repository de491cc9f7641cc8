// Runs a piece of code inside an environment, under its rule, and waits for it.
#pragma once

#include <orv/environment.h>

#include <cstdarg>
#include <type_traits>

namespace cppo::helper::purpenv
{
template <class F> void SAL_CALL callFunctor(va_list* pParam)
{
    (*static_cast<F*>(va_arg(*pParam, void*)))();
}

// f must not throw: nothing is thrown through an environment's enterable.
template <class F> void invokeInside(orv_Environment* pEnv, F&& f)
{
    using Functor = std::remove_reference_t<F>;
    orv_Environment_invoke(pEnv, &callFunctor<Functor>, static_cast<void*>(&f));
}
} // namespace cppo::helper::purpenv
