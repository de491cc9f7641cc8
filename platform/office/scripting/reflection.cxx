// Core reflection ("com.tav.quor.reflection.CoreReflection": classes by type name, default
// values, method parameters) and introspection ("com.tav.quor.beans.Introspection": the
// methods of an object's interfaces by name), both read from the type descriptions.

#include "membercall.hxx"
#include "scripting.hxx"

#include <com/tav/quor/beans/MethodConcept.hxx>
#include <com/tav/quor/beans/XIntrospection.hxx>
#include <com/tav/quor/beans/XIntrospectionAccess.hxx>
#include <com/tav/quor/lang/NoSuchMethodException.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/reflection/ParamInfo.hxx>
#include <com/tav/quor/reflection/ParamMode.hxx>
#include <com/tav/quor/reflection/XIdlClass.hxx>
#include <com/tav/quor/reflection/XIdlMethod.hxx>
#include <com/tav/quor/reflection/XIdlReflection.hxx>
#include <cppo/implbase.hxx>
#include <cppo/supportsservice.hxx>
#include <orv/data.h>

#include <vector>

namespace office::scripting
{
namespace beans = com::tav::quor::beans;
namespace lang = com::tav::quor::lang;
namespace reflection = com::tav::quor::reflection;
using rtl::OUString;

namespace
{
class IdlClass : public cppo::WeakImplHelper<reflection::XIdlClass>
{
public:
    explicit IdlClass(const orv::Type& rType) : m_aType(rType) {}

    OUString SAL_CALL getName() override { return m_aType.getTypeName(); }
    orv::TypeClass SAL_CALL getTypeClass() override { return m_aType.getTypeClass(); }
    void SAL_CALL createObject(orv::Any& rObject) override
    {
        orv::TypeDescription aTD(m_aType);
        if (!aTD.is())
        {
            rObject.clear();
            return;
        }
        std::vector<std::max_align_t> aMem((aTD->nSize + 15) / 16 + 1);
        orv_type_constructData(aMem.data(), m_aType.getTypeLibType());
        rObject = orv::Any(aMem.data(), m_aType);
        orv_type_destructData(aMem.data(), m_aType.getTypeLibType(), orv::detail::cppRelease);
    }

private:
    orv::Type m_aType;
};

orv::Reference<reflection::XIdlClass> classOf(typelib_TypeDescriptionReference* pType)
{
    return new IdlClass(orv::Type(pType));
}

class IdlMethod : public cppo::WeakImplHelper<reflection::XIdlMethod>
{
public:
    explicit IdlMethod(const orv::TypeDescription& rMethod) : m_aMethod(rMethod) {}

    OUString SAL_CALL getName() override
    {
        return m_aMethod.as<typelib_InterfaceMemberTypeDescription>()->pMemberName;
    }
    orv::Reference<reflection::XIdlClass> SAL_CALL getReturnType() override
    {
        return classOf(m_aMethod.as<typelib_InterfaceMethodTypeDescription>()->pReturnTypeRef);
    }
    orv::Sequence<reflection::ParamInfo> SAL_CALL getParameterInfos() override
    {
        auto* pMethod = m_aMethod.as<typelib_InterfaceMethodTypeDescription>();
        std::vector<reflection::ParamInfo> aInfos;
        for (sal_Int32 i = 0; i < pMethod->nParams; ++i)
        {
            const typelib_MethodParameter& rParam = pMethod->pParams[i];
            reflection::ParamInfo aInfo;
            aInfo.aName = rParam.pName;
            aInfo.aMode = rParam.bIn && rParam.bOut ? reflection::ParamMode_INOUT
                          : rParam.bOut             ? reflection::ParamMode_OUT
                                                    : reflection::ParamMode_IN;
            aInfo.aType = classOf(rParam.pTypeRef);
            aInfos.push_back(aInfo);
        }
        return orv::Sequence<reflection::ParamInfo>(aInfos.data(),
                                                    static_cast<sal_Int32>(aInfos.size()));
    }

private:
    orv::TypeDescription m_aMethod;
};

class CoreReflection : public cppo::WeakImplHelper<reflection::XIdlReflection, lang::XServiceInfo>
{
public:
    CoreReflection() { g_aModuleCount.acquire(); }
    ~CoreReflection() override { g_aModuleCount.release(); }

    orv::Reference<reflection::XIdlClass> SAL_CALL forName(const OUString& rName) override
    {
        orv::TypeDescription aTD(rName);
        if (!aTD.is() || aTD->eTypeClass > typelib_TypeClass_INTERFACE)
            return {};
        return classOf(aTD->pWeakRef);
    }

    OUString SAL_CALL getImplementationName() override { return reflectionImplementationName(); }
    bool SAL_CALL supportsService(const OUString& rName) override
    {
        return cppo::supportsService(this, rName);
    }
    orv::Sequence<OUString> SAL_CALL getSupportedServiceNames() override
    {
        return reflectionServiceNames();
    }
};

class IntrospectionAccess : public cppo::WeakImplHelper<beans::XIntrospectionAccess>
{
public:
    explicit IntrospectionAccess(const orv::Sequence<orv::Type>& rTypes) : m_aTypes(rTypes) {}

    orv::Reference<reflection::XIdlMethod> SAL_CALL getMethod(const OUString& rName,
                                                              sal_Int32) override
    {
        orv::TypeDescription aMember = findMember(m_aTypes, rName);
        if (!aMember.is() || aMember->eTypeClass != typelib_TypeClass_INTERFACE_METHOD)
            throw lang::NoSuchMethodException(u"no method " + rName,
                                              orv::Reference<orv::XInterface>());
        return new IdlMethod(aMember);
    }

private:
    orv::Sequence<orv::Type> m_aTypes;
};

class Introspection : public cppo::WeakImplHelper<beans::XIntrospection, lang::XServiceInfo>
{
public:
    Introspection() { g_aModuleCount.acquire(); }
    ~Introspection() override { g_aModuleCount.release(); }

    // Objects are known by their interfaces' descriptions; one that tells none gives nothing.
    orv::Reference<beans::XIntrospectionAccess> SAL_CALL inspect(const orv::Any& rObject) override
    {
        if (rObject.getValueTypeClass() != orv::TypeClass_INTERFACE)
            return {};
        orv::Reference<orv::XInterface> xObject(
            *static_cast<orv::XInterface* const*>(rObject.getValue()));
        if (!xObject.is())
            return {};
        orv::Sequence<orv::Type> aTypes = interfaceTypesOf(xObject, rObject.getValueType());
        bool bDescribed = false;
        for (const orv::Type& rType : aTypes)
            bDescribed = bDescribed || rType.getTypeName() != u"com.tav.quor.orv.XInterface";
        if (!bDescribed)
            return {};
        return new IntrospectionAccess(aTypes);
    }

    OUString SAL_CALL getImplementationName() override { return introspectionImplementationName(); }
    bool SAL_CALL supportsService(const OUString& rName) override
    {
        return cppo::supportsService(this, rName);
    }
    orv::Sequence<OUString> SAL_CALL getSupportedServiceNames() override
    {
        return introspectionServiceNames();
    }
};
} // namespace

OUString reflectionImplementationName()
{
    return u"com.tav.quor.comp.office.CoreReflection";
}
orv::Sequence<OUString> reflectionServiceNames()
{
    return orv::Sequence<OUString>{OUString(u"com.tav.quor.reflection.CoreReflection")};
}
orv::Reference<orv::XInterface> createCoreReflection(const orv::Reference<orv::XComponentContext>&)
{
    return static_cast<cppo::OWeakObject*>(new CoreReflection);
}

OUString introspectionImplementationName()
{
    return u"com.tav.quor.comp.office.Introspection";
}
orv::Sequence<OUString> introspectionServiceNames()
{
    return orv::Sequence<OUString>{OUString(u"com.tav.quor.beans.Introspection")};
}
orv::Reference<orv::XInterface> createIntrospection(const orv::Reference<orv::XComponentContext>&)
{
    return static_cast<cppo::OWeakObject*>(new Introspection);
}

} // namespace office::scripting
