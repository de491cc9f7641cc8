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
// Call inside a catch block whose error is dropped on purpose. With QUOR_LOG_DROPPED set (to
// anything but "" or "0") it writes where (file, line, function) and what (the exception's
// type and message) to stderr; otherwise it does nothing. The place is the caller's, taken by
// the compiler's builtins (clang 14 with this standard library has no std::source_location).
void logDroppedException(const char* pFile = __builtin_FILE(), unsigned nLine = __builtin_LINE(),
                         const char* pFunction = __builtin_FUNCTION());
} // namespace cppo
