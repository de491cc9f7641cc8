// Throwing and catching component-model exceptions through anys.
#pragma once

#include <orv/Any.hxx>

namespace cppo
{
// Throws the exception held by rExc as its C++ type. An any that holds no exception
// raises RuntimeException.
[[noreturn]] void throwException(const com::tav::quor::orv::Any& rExc);
// The exception being handled (call inside a catch block) as an any. C++ exceptions that
// are not component-model exceptions become RuntimeException with their text.
com::tav::quor::orv::Any getCaughtException();
} // namespace cppo
