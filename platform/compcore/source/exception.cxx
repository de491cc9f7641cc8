// Throwing and catching component-model exceptions through anys, by the per-type throwers
// and catchers the generator registers with each exception's description.

#include "typelib_impl.hxx"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <exception>
#include <filesystem>
#include <memory>
#include <new>
#include <string>

#include <com/tav/quor/orv/Exception.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <cppo/exception.hxx>

using namespace com::tav::quor::orv;

namespace cppo
{
void throwException(const Any& rExc)
{
    if (rExc.getValueTypeClass() == TypeClass_EXCEPTION)
    {
        const gen::TypeEntry* e = impl::findEntry(rExc.pType->pTypeName);
        if (e && e->exception)
            e->exception->raise(rExc.pData);
    }
    throw RuntimeException(rtl::OUString("cannot throw an any of type ") + rExc.getValueTypeName() +
                               ": it holds no exception",
                           Reference<XInterface>());
}

Any getCaughtException()
{
    const std::type_info* pInfo = abi::__cxa_current_exception_type();
    if (!pInfo)
        return Any();
    if (const gen::TypeEntry* e = impl::findExceptionByCxxName(pInfo->name()))
    {
        void* pBuffer = ::operator new(static_cast<std::size_t>(e->size));
        e->exception->caught(pBuffer);
        typelib_TypeDescriptionReference* pType =
            impl::refByAsciiName(e->name, typelib_TypeClass_EXCEPTION);
        Any aRet(pBuffer, pType);
        orv_type_destructData(pBuffer, pType, detail::cppRelease);
        ::operator delete(pBuffer);
        return aRet;
    }
    try
    {
        throw;
    }
    catch (const Exception& e)
    {
        // A type outside every table: keep what the base knows.
        return Any(e);
    }
    catch (const std::exception& e)
    {
        return Any(RuntimeException(rtl::OUString::fromUtf8(e.what()), Reference<XInterface>()));
    }
    catch (...)
    {
        return Any(
            RuntimeException(rtl::OUString("unknown C++ exception"), Reference<XInterface>()));
    }
}

namespace
{
bool droppedLogOn()
{
    // Read each time: only a thrown exception pays for it, and a test can switch it.
    const char* pValue = std::getenv("QUOR_LOG_DROPPED");
    return pValue && *pValue && std::strcmp(pValue, "0") != 0;
}

std::string demangled(const std::type_info& rInfo)
{
    int nStatus = 0;
    std::unique_ptr<char, decltype(&std::free)> pName(
        abi::__cxa_demangle(rInfo.name(), nullptr, nullptr, &nStatus), &std::free);
    return nStatus == 0 && pName ? std::string(pName.get()) : std::string(rInfo.name());
}

// The message of the exception being handled; empty for a type that carries none.
std::string caughtMessage()
{
    try
    {
        throw;
    }
    catch (const Exception& e)
    {
        return e.Message.toUtf8().getStr();
    }
    catch (const std::exception& e)
    {
        return e.what();
    }
    catch (...)
    {
        // an exception of no known type has no text to give
        return std::string();
    }
}
} // namespace

void logDroppedException(const char* pFile, unsigned nLine, const char* pFunction)
{
    if (!droppedLogOn())
        return;
    const std::type_info* pInfo = abi::__cxa_current_exception_type();
    const std::string aType = pInfo ? demangled(*pInfo) : std::string("no exception");
    const std::string aMessage = pInfo ? caughtMessage() : std::string();
    // A unity build names the file through its batch directory ("Batches/../../x.cxx").
    const std::string aFile = std::filesystem::path(pFile).lexically_normal().string();
    std::fprintf(stderr, "quor: dropped %s at %s:%u (%s): %s\n", aType.c_str(), aFile.c_str(),
                 nLine, pFunction, aMessage.c_str());
}
} // namespace cppo
