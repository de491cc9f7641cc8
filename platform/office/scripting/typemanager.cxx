// The type description manager, singleton "theTypeDescriptionManager": answers a type name with
// the type's description object and a constant's full name ("module.Group.NAME") with its value.

#include "scripting.hxx"

#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/container/XHierarchicalNameAccess.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/reflection/XTypeDescription.hxx>
#include <cppo/implbase.hxx>
#include <cppo/supportsservice.hxx>
#include <orv/TypeDescription.hxx>

namespace office::scripting
{
namespace container = com::tav::quor::container;
namespace lang = com::tav::quor::lang;
namespace reflection = com::tav::quor::reflection;
using rtl::OUString;

namespace
{
class TypeDescriptionObject : public cppo::WeakImplHelper<reflection::XTypeDescription>
{
public:
    explicit TypeDescriptionObject(const orv::TypeDescription& rTD) : m_aTD(rTD) {}
    orv::TypeClass SAL_CALL getTypeClass() override
    {
        return static_cast<orv::TypeClass>(m_aTD->eTypeClass);
    }
    OUString SAL_CALL getName() override { return m_aTD.getName(); }

private:
    orv::TypeDescription m_aTD;
};

orv::Any constantValue(const typelib_Constant& rConstant)
{
    switch (rConstant.eTypeClass)
    {
    case typelib_TypeClass_BOOLEAN:
        return orv::Any(rConstant.nValue != 0);
    case typelib_TypeClass_BYTE:
        return orv::makeAny(static_cast<sal_Int8>(rConstant.nValue));
    case typelib_TypeClass_SHORT:
        return orv::makeAny(static_cast<sal_Int16>(rConstant.nValue));
    case typelib_TypeClass_UNSIGNED_SHORT:
        return orv::makeAny(static_cast<sal_uInt16>(rConstant.nValue));
    case typelib_TypeClass_LONG:
        return orv::makeAny(static_cast<sal_Int32>(rConstant.nValue));
    case typelib_TypeClass_UNSIGNED_LONG:
        return orv::makeAny(static_cast<sal_uInt32>(rConstant.nValue));
    case typelib_TypeClass_HYPER:
        return orv::makeAny(static_cast<sal_Int64>(rConstant.nValue));
    case typelib_TypeClass_UNSIGNED_HYPER:
        return orv::makeAny(static_cast<sal_uInt64>(rConstant.nValue));
    case typelib_TypeClass_FLOAT:
        return orv::makeAny(static_cast<float>(rConstant.fValue));
    case typelib_TypeClass_DOUBLE:
        return orv::makeAny(rConstant.fValue);
    case typelib_TypeClass_STRING:
        return orv::makeAny(rConstant.pString ? OUString(rConstant.pString) : OUString());
    default:
        return orv::Any();
    }
}

// The constant of that full name, void when there is none.
orv::Any lookUpConstant(const OUString& rName)
{
    sal_Int32 nDot = rName.lastIndexOf('.');
    if (nDot <= 0)
        return {};
    orv::TypeDescription aGroup(rName.copy(0, nDot));
    if (!aGroup.is() || aGroup->eTypeClass != typelib_TypeClass_CONSTANTS)
        return {};
    OUString aShort = rName.copy(nDot + 1);
    auto* pGroup = aGroup.as<typelib_ConstantsTypeDescription>();
    for (sal_Int32 i = 0; i < pGroup->nConstants; ++i)
    {
        OUString aConstant(pGroup->pConstants[i].pName);
        if (aConstant == aShort || aConstant == rName)
            return constantValue(pGroup->pConstants[i]);
    }
    return {};
}

class TypeManager
    : public cppo::WeakImplHelper<container::XHierarchicalNameAccess, lang::XServiceInfo>
{
public:
    TypeManager() { g_aModuleCount.acquire(); }
    ~TypeManager() override { g_aModuleCount.release(); }

    orv::Any SAL_CALL getByHierarchicalName(const OUString& rName) override
    {
        orv::Any aConstant = lookUpConstant(rName);
        if (aConstant.hasValue())
            return aConstant;
        orv::TypeDescription aTD(rName);
        if (!aTD.is())
            throw container::NoSuchElementException(rName, orv::Reference<orv::XInterface>());
        return orv::makeAny(
            orv::Reference<reflection::XTypeDescription>(new TypeDescriptionObject(aTD)));
    }

    bool SAL_CALL hasByHierarchicalName(const OUString& rName) override
    {
        return lookUpConstant(rName).hasValue() || orv::TypeDescription(rName).is();
    }

    OUString SAL_CALL getImplementationName() override { return typeManagerImplementationName(); }
    bool SAL_CALL supportsService(const OUString& rName) override
    {
        return cppo::supportsService(this, rName);
    }
    orv::Sequence<OUString> SAL_CALL getSupportedServiceNames() override
    {
        return typeManagerServiceNames();
    }
};
} // namespace

OUString typeManagerImplementationName()
{
    return u"com.tav.quor.comp.office.TypeDescriptionManager";
}
orv::Sequence<OUString> typeManagerServiceNames()
{
    return orv::Sequence<OUString>{OUString(u"com.tav.quor.reflection.TypeDescriptionManager")};
}
orv::Reference<orv::XInterface> createTypeManager(const orv::Reference<orv::XComponentContext>&)
{
    return static_cast<cppo::OWeakObject*>(new TypeManager);
}

} // namespace office::scripting
