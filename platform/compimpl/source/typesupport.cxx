// The few type-system services the helpers need from the core: void tests and interface bases.
#include "typesupport.hxx"

#include <typelib/typedescription.h>

namespace cppo::detail
{

// Reads facts about a type from its typelib data and stores interface pointers in an Any.
bool isVoid(const orv::Type& rType)
{
    return rType.getTypeLibType()->eTypeClass == typelib_TypeClass_VOID;
}

orv::Type interfaceBaseOf(const orv::Type& rType)
{
    orv::Type aRet;
    if (rType.getTypeLibType()->eTypeClass != typelib_TypeClass_INTERFACE)
        return aRet;
    // The description comes back acquired, so it is released below, after the last read of its
    // base; XInterface has no base and leaves aRet void.
    typelib_TypeDescription* pTD = nullptr;
    typelib_typedescriptionreference_getDescription(&pTD, rType.getTypeLibType());
    if (pTD)
    {
        auto* pInterface = reinterpret_cast<typelib_InterfaceTypeDescription*>(pTD);
        if (pInterface->pBaseTypeDescription)
            aRet = orv::Type(pInterface->pBaseTypeDescription->aBase.pWeakRef);
        typelib_typedescription_release(pTD);
    }
    return aRet;
}

void setInterface(orv::Any& rAny, orv::XInterface* p, const orv::Type& rType)
{
    // setValue takes the address of the value, which here is the pointer itself.
    rAny.setValue(&p, rType);
}

} // namespace cppo::detail
