// Throwing and catching component-model exceptions through anys, by the per-type throwers
// and catchers the generator registers with each exception's description.

#include "typelib_impl.hxx"

#include <cxxabi.h>
#include <exception>
#include <new>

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
} // namespace cppo
