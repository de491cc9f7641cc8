// The C++ value layer: Type, the fundamental TypeOf getters, Reference and Any helpers.

#include "typelib_impl.hxx"

#include <new>

#include <com/tav/quor/orv/RuntimeException.hxx>
#include <com/tav/quor/orv/XInterface.hxx>
#include <orv/Any.hxx>
#include <orv/any.h>
#include <orv/cppbinary.hxx>
#include <orv/mapping.h>
#include <orv/Reference.hxx>
#include <orv/Sequence.hxx>
#include <orv/Type.hxx>

namespace com::tav::quor::orv
{
namespace
{
typelib_TypeDescriptionReference* fundamental(typelib_TypeClass e)
{
    return *typelib_static_type_getByTypeClass(e);
}

rtl::OUString typeName(typelib_TypeDescriptionReference* pType)
{
    return rtl::OUString(pType->pTypeName);
}
} // namespace

Type::Type() : _pType(fundamental(typelib_TypeClass_VOID))
{
    typelib_typedescriptionreference_acquire(_pType);
}

Type::Type(TypeClass eTypeClass, const rtl::OUString& rTypeName) : _pType(nullptr)
{
    typelib_typedescriptionreference_new(&_pType, static_cast<typelib_TypeClass>(eTypeClass),
                                         rTypeName.pData);
}

Type::Type(TypeClass eTypeClass, const char* pTypeName) : _pType(nullptr)
{
    typelib_typedescriptionreference_newByAsciiName(
        &_pType, static_cast<typelib_TypeClass>(eTypeClass), pTypeName);
}

Type::Type(typelib_TypeClass eTypeClass, const char* pTypeName) : _pType(nullptr)
{
    typelib_typedescriptionreference_newByAsciiName(&_pType, eTypeClass, pTypeName);
}

Type::Type(typelib_TypeDescriptionReference* pType) : _pType(pType)
{
    typelib_typedescriptionreference_acquire(_pType);
}

#define ORV_FUNDAMENTAL(CXX, CLASS)                                                                \
    const Type& TypeOf<CXX>::get()                                                                 \
    {                                                                                              \
        static const Type aType(fundamental(CLASS));                                               \
        return aType;                                                                              \
    }

ORV_FUNDAMENTAL(void, typelib_TypeClass_VOID)
ORV_FUNDAMENTAL(bool, typelib_TypeClass_BOOLEAN)
ORV_FUNDAMENTAL(sal_Int8, typelib_TypeClass_BYTE)
ORV_FUNDAMENTAL(sal_Int16, typelib_TypeClass_SHORT)
ORV_FUNDAMENTAL(sal_uInt16, typelib_TypeClass_UNSIGNED_SHORT)
ORV_FUNDAMENTAL(sal_Int32, typelib_TypeClass_LONG)
ORV_FUNDAMENTAL(sal_uInt32, typelib_TypeClass_UNSIGNED_LONG)
ORV_FUNDAMENTAL(sal_Int64, typelib_TypeClass_HYPER)
ORV_FUNDAMENTAL(sal_uInt64, typelib_TypeClass_UNSIGNED_HYPER)
ORV_FUNDAMENTAL(float, typelib_TypeClass_FLOAT)
ORV_FUNDAMENTAL(double, typelib_TypeClass_DOUBLE)
ORV_FUNDAMENTAL(sal_Unicode, typelib_TypeClass_CHAR)
ORV_FUNDAMENTAL(rtl::OUString, typelib_TypeClass_STRING)
ORV_FUNDAMENTAL(Type, typelib_TypeClass_TYPE)
ORV_FUNDAMENTAL(Any, typelib_TypeClass_ANY)

#undef ORV_FUNDAMENTAL

namespace detail
{
void SAL_CALL cppAcquire(void* pInterface)
{
    static_cast<XInterface*>(pInterface)->acquire();
}

void SAL_CALL cppRelease(void* pInterface)
{
    static_cast<XInterface*>(pInterface)->release();
}

void* SAL_CALL cppQueryInterface(void* pInterface, typelib_TypeDescriptionReference* pType)
{
    return queryInterface(static_cast<XInterface*>(pInterface), pType);
}

XInterface* queryInterface(XInterface* pInterface, typelib_TypeDescriptionReference* pType)
{
    if (!pInterface)
        return nullptr;
    Any aRet(pInterface->queryInterface(Type(pType)));
    if (aRet.pType->eTypeClass != typelib_TypeClass_INTERFACE)
        return nullptr;
    auto* p = *static_cast<XInterface* const*>(aRet.pData);
    if (p)
        p->acquire();
    return p;
}

XInterface* queryInterfaceThrow(XInterface* pInterface, typelib_TypeDescriptionReference* pType)
{
    XInterface* p = queryInterface(pInterface, pType);
    if (!p)
        throw RuntimeException(rtl::OUString("unsatisfied query for interface of type ") +
                                   typeName(pType) + "!",
                               Reference<XInterface>(pInterface));
    return p;
}

XInterface* queryInterfaceFromAny(const Any& rAny, typelib_TypeDescriptionReference* pType)
{
    if (rAny.pType->eTypeClass != typelib_TypeClass_INTERFACE)
        return nullptr;
    return queryInterface(*static_cast<XInterface* const*>(rAny.pData), pType);
}

void throwNullReference(typelib_TypeDescriptionReference* pType)
{
    throw RuntimeException(rtl::OUString("unsatisfied query for interface of type ") +
                               typeName(pType) + "!",
                           Reference<XInterface>());
}

XInterface* normalise(XInterface* pInterface)
{
    return queryInterface(pInterface, TypeOf<XInterface>::get().getTypeLibType());
}

void throwCannotExtract(const Any& rAny, const Type& rType)
{
    throw RuntimeException(rtl::OUString("cannot extract a value of type ") + rType.getTypeName() +
                               " from an any of type " + rAny.getValueTypeName(),
                           Reference<XInterface>());
}

void throwBadAlloc()
{
    throw std::bad_alloc();
}
} // namespace detail

namespace
{
orv_Mapping* mappingByName(const char16_t* pFrom, const char16_t* pTo)
{
    orv_Mapping* pMapping = nullptr;
    rtl::OUString aFrom(pFrom), aTo(pTo);
    orv_getMappingByName(&pMapping, aFrom.pData, aTo.pData, nullptr);
    return pMapping;
}
} // namespace

orv_Mapping* cppToBinaryMapping()
{
    static orv_Mapping* const s_pMapping = mappingByName(u"msci", u"orv");
    return s_pMapping;
}

orv_Mapping* binaryToCppMapping()
{
    static orv_Mapping* const s_pMapping = mappingByName(u"orv", u"msci");
    return s_pMapping;
}

Any anyFromBinary(void* pData, typelib_TypeDescription* pTD)
{
    Any aRet;
    orv_any_destruct(&aRet, detail::cppRelease);
    try
    {
        orv_any_constructAndConvert(&aRet, pData, pTD, binaryToCppMapping());
    }
    catch (...)
    {
        // The any must stay destructible when the conversion throws part way.
        orv_any_construct(&aRet, nullptr, nullptr, nullptr);
        throw;
    }
    return aRet;
}

bool BaseReference::operator==(XInterface* pInterface) const
{
    if (_pInterface == pInterface)
        return true;
    if (!_pInterface || !pInterface)
        return false;
    // Identity is the XInterface an object answers; a failing object compares unequal.
    try
    {
        Reference<XInterface> a(detail::normalise(_pInterface), SAL_NO_ACQUIRE);
        Reference<XInterface> b(detail::normalise(pInterface), SAL_NO_ACQUIRE);
        return a.get() == b.get();
    }
    catch (const RuntimeException&)
    {
        // an object that cannot answer its identity is no other object
        return false;
    }
}

bool BaseReference::operator<(const BaseReference& rRef) const
{
    if (_pInterface == rRef._pInterface)
        return false;
    try
    {
        Reference<XInterface> a(detail::normalise(_pInterface), SAL_NO_ACQUIRE);
        Reference<XInterface> b(detail::normalise(rRef._pInterface), SAL_NO_ACQUIRE);
        return a.get() < b.get();
    }
    catch (const RuntimeException&)
    {
        // an object that cannot answer its identity is ordered before nothing
        return false;
    }
}

bool Any::isExtractableTo(const Type& rType) const
{
    // Probe on a default value of the target type.
    typelib_TypeDescription* pTD = impl::describe(rType.getTypeLibType());
    if (!pTD)
        return false;
    void* pBuffer = ::operator new(static_cast<std::size_t>(pTD->nSize ? pTD->nSize : 1));
    orv_constructData(pBuffer, pTD);
    bool bOk = orv_assignData(pBuffer, pTD, pData, impl::describe(pType), detail::cppQueryInterface,
                              detail::cppAcquire, detail::cppRelease) != 0;
    orv_destructData(pBuffer, pTD, detail::cppRelease);
    ::operator delete(pBuffer);
    return bOk;
}

} // namespace com::tav::quor::orv
