// A base class holding the mutex the component helpers' broadcast helper locks.
#pragma once

#include <osl/mutex.hxx>

namespace cppo
{

/** Holds the mutex a component helper is built over; derive from it first so that the mutex
    exists before the helper base is constructed. */
class BaseMutex
{
protected:
    mutable osl::Mutex m_aMutex;
};

} // namespace cppo
