// A base class holding the mutex a component's helpers lock.
#pragma once

#include <osl/mutex.hxx>

namespace comphelper
{

/** Holds the mutex a component is built over; derive from it first so that the mutex exists
    before the helper bases that take it are constructed. */
class OBaseMutex
{
protected:
    mutable osl::Mutex m_aMutex;
};

} // namespace comphelper
