// The invocation service "com.tav.quor.script.Invocation": a factory of objects that call a
// wrapped value by member name. An interface is called through its interfaces' descriptions
// (membercall.hxx); a struct or exception value is read and written member by member and handed
// back whole through XMaterialHolder.

#include "membercall.hxx"
#include "scripting.hxx"

#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/beans/Property.hxx>
#include <com/tav/quor/beans/XMaterialHolder.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/lang/XSingleServiceFactory.hxx>
#include <com/tav/quor/reflection/InvocationTargetException.hxx>
#include <com/tav/quor/script/XInvocation2.hxx>
#include <cppo/directinvocation.hxx>
#include <cppo/exception.hxx>
#include <cppo/implbase.hxx>
#include <cppo/supportsservice.hxx>
#include <orv/any.h>
#include <orv/data.h>
#include <orv/integerrange.hxx>

#include <algorithm>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace office::scripting
{
namespace beans = com::tav::quor::beans;
namespace lang = com::tav::quor::lang;
namespace reflection = com::tav::quor::reflection;
namespace script = com::tav::quor::script;
using rtl::OUString;

namespace
{
struct MemberNameHash
{
    std::size_t operator()(const OUString& r) const
    {
        return static_cast<std::size_t>(r.hashCode());
    }
};

[[noreturn]] void unknownProperty(const OUString& rName)
{
    throw beans::UnknownPropertyException(u"unknown property " + rName,
                                          orv::Reference<orv::XInterface>());
}

// Calls an interface reference by member name. Its properties are its attributes, the
// properties of its property set (as the object's XPropertySetInfo tells them, asked each time:
// a property set may change), and the values a getter without parameters stands for, found in
// that order.
class ObjectInvocation : public cppo::WeakImplHelper<script::XInvocation2>,
                         public cppo::IDirectInvocation
{
public:
    ObjectInvocation(const orv::Any& rValue,
                     const orv::Reference<script::XTypeConverter>& xConverter)
        : m_aTarget(*static_cast<orv::XInterface* const*>(rValue.getValue())),
          m_aDeclared(rValue.getValueType()), m_xConverter(xConverter)
    {
    }

    orv::Reference<beans::XIntrospectionAccess> SAL_CALL getIntrospection() override { return {}; }

    orv::Any SAL_CALL invoke(const OUString& rName, const orv::Sequence<orv::Any>& rArgs,
                             orv::Sequence<sal_Int16>& rOutIndex,
                             orv::Sequence<orv::Any>& rOutValues) override
    {
        auto it = members().aByName.find(rName);
        if (it == members().aByName.end() ||
            it->second.aMember->eTypeClass != typelib_TypeClass_INTERFACE_METHOD)
            throw lang::IllegalArgumentException(u"no method " + rName,
                                                 orv::Reference<orv::XInterface>(), 0);
        return callMethod(m_aTarget, it->second.shape(), rArgs, rOutIndex, rOutValues,
                          m_xConverter);
    }

    const void* findMethod(const OUString& rName) override
    {
        auto it = members().aByName.find(rName);
        if (it == members().aByName.end() ||
            it->second.aMember->eTypeClass != typelib_TypeClass_INTERFACE_METHOD)
            return nullptr;
        return &it->second;
    }

    orv::Any invokeMethod(const void* pMethod, const orv::Any* pArgs, sal_Int32 nArgs,
                          orv::Sequence<sal_Int16>& rOutIndex,
                          orv::Sequence<orv::Any>& rOutValues) override
    {
        return callMethod(m_aTarget, static_cast<const Member*>(pMethod)->shape(), pArgs, nArgs,
                          rOutIndex, rOutValues, m_xConverter);
    }

    BinaryMethod binaryMethod(const void* pMethod) override
    {
        const orv::TypeDescription& rMethod = static_cast<const Member*>(pMethod)->aMember;
        try
        {
            return {m_aTarget.binary(
                        rMethod.as<typelib_InterfaceMethodTypeDescription>()->aBase.pInterface),
                    rMethod.get()};
        }
        catch (const orv::RuntimeException&)
        {
            // The call by invokeMethod raises it again, to the caller.
            cppo::logDroppedException();
            return {};
        }
    }

    void SAL_CALL setValue(const OUString& rName, const orv::Any& rValue) override
    {
        orv::TypeDescription aMember = member(rName, typelib_TypeClass_INTERFACE_ATTRIBUTE);
        if (aMember.is())
        {
            accessAttribute(m_aTarget, aMember, &rValue, m_xConverter);
            return;
        }
        if (orv::Reference<beans::XPropertySetInfo> xInfo = propertySetInfo();
            xInfo.is() && xInfo->hasPropertyByName(rName))
        {
            orv::Any aValue = fittedToProperty(xInfo, rName, rValue);
            callSet([&] { propertySet()->setPropertyValue(rName, aValue); });
            return;
        }
        orv::TypeDescription aSetter = accessor(u"set" + rName, 1);
        if (!aSetter.is())
            unknownProperty(rName);
        orv::Sequence<sal_Int16> aOutIndex;
        orv::Sequence<orv::Any> aOut;
        callMethod(m_aTarget, aSetter, orv::Sequence<orv::Any>{rValue}, aOutIndex, aOut,
                   m_xConverter);
    }

    orv::Any SAL_CALL getValue(const OUString& rName) override
    {
        orv::TypeDescription aMember = member(rName, typelib_TypeClass_INTERFACE_ATTRIBUTE);
        if (aMember.is())
            return accessAttribute(m_aTarget, aMember, nullptr, m_xConverter);
        if (isSetProperty(rName))
        {
            orv::Any aValue;
            callSet([&] { aValue = propertySet()->getPropertyValue(rName); });
            return aValue;
        }
        orv::TypeDescription aGetter = accessor(u"get" + rName, 0);
        if (!aGetter.is())
            unknownProperty(rName);
        orv::Sequence<sal_Int16> aOutIndex;
        orv::Sequence<orv::Any> aOut;
        return callMethod(m_aTarget, aGetter, orv::Sequence<orv::Any>(), aOutIndex, aOut,
                          m_xConverter);
    }

    bool SAL_CALL hasMethod(const OUString& rName) override
    {
        return member(rName, typelib_TypeClass_INTERFACE_METHOD).is();
    }

    // Attributes, the property set's properties, and the properties a getter without
    // parameters stands for (getName gives Name), as scripts expect to read them.
    bool SAL_CALL hasProperty(const OUString& rName) override
    {
        return member(rName, typelib_TypeClass_INTERFACE_ATTRIBUTE).is() || isSetProperty(rName) ||
               accessor(u"get" + rName, 0).is();
    }

    // The members, then the property set's properties that are no member's names, then the
    // properties getters stand for that are neither (hasProperty answers for all of them).
    orv::Sequence<OUString> SAL_CALL getMemberNames() override
    {
        std::vector<OUString> aNames = members().aNames;
        auto isNew = [&](const OUString& rName)
        { return std::find(aNames.begin(), aNames.end(), rName) == aNames.end(); };
        orv::Reference<beans::XPropertySetInfo> xInfo = propertySetInfo();
        if (xInfo.is())
            for (const beans::Property& rProperty : xInfo->getProperties())
                if (members().aByName.find(rProperty.Name) == members().aByName.end())
                    aNames.push_back(rProperty.Name);
        for (const OUString& rMember : members().aNames)
            if (rMember.startsWith(u"get") && accessor(rMember, 0).is() && isNew(rMember.copy(3)))
                aNames.push_back(rMember.copy(3));
        return orv::Sequence<OUString>(aNames.data(), static_cast<sal_Int32>(aNames.size()));
    }

private:
    // The object's property set, asked for once and only of an object whose interfaces have
    // its members (a remote object is not queried for what it does not offer).
    const orv::Reference<beans::XPropertySet>& propertySet() const
    {
        std::call_once(m_aSetOnce,
                       [this]
                       {
                           if (members().aByName.count(u"getPropertySetInfo") != 0 &&
                               members().aByName.count(u"getPropertyValue") != 0)
                               m_xPropertySet.set(m_aTarget.object(), orv::QUERY);
                       });
        return m_xPropertySet;
    }

    orv::Reference<beans::XPropertySetInfo> propertySetInfo() const
    {
        const orv::Reference<beans::XPropertySet>& xSet = propertySet();
        return xSet.is() ? xSet->getPropertySetInfo() : orv::Reference<beans::XPropertySetInfo>();
    }

    bool isSetProperty(const OUString& rName) const
    {
        orv::Reference<beans::XPropertySetInfo> xInfo = propertySetInfo();
        return xInfo.is() && xInfo->hasPropertyByName(rName);
    }

    // An integer for a property of an integer type goes as a value of exactly that type, coerced
    // as a method's argument is: the property set's own plain assignment would wrap one beyond
    // the type's range (a negative one for an unsigned type, say) into a wrong value. Only an
    // integer costs the question for the property's type (over a bridge, one round trip).
    orv::Any fittedToProperty(const orv::Reference<beans::XPropertySetInfo>& xInfo,
                              const OUString& rName, const orv::Any& rValue) const
    {
        if (!orv::isIntegerClass(rValue.getValueTypeRef()->eTypeClass))
            return rValue;
        orv::Type aType = xInfo->getPropertyByName(rName).Type;
        if (!orv::isIntegerClass(static_cast<typelib_TypeClass>(aType.getTypeClass())))
            return rValue;
        return coerce(rValue, aType, m_xConverter);
    }

    // A property set's call: its exceptions reach the caller as a method's do, as the target
    // of an InvocationTargetException with its message.
    template <class Call> void callSet(const Call& rCall)
    {
        try
        {
            rCall();
        }
        catch (const orv::Exception& e)
        {
            throw reflection::InvocationTargetException(
                e.Message, orv::Reference<orv::XInterface>(), cppo::getCaughtException());
        }
    }

    // A method of that name with that many parameters, none of them out.
    orv::TypeDescription accessor(const OUString& rName, sal_Int32 nParams) const
    {
        if (rName.getLength() <= 3)
            return {};
        orv::TypeDescription aMethod = member(rName, typelib_TypeClass_INTERFACE_METHOD);
        if (!aMethod.is())
            return {};
        auto* p = aMethod.as<typelib_InterfaceMethodTypeDescription>();
        if (p->nParams != nParams || (nParams == 1 && p->pParams[0].bOut))
            return {};
        return aMethod;
    }

    orv::TypeDescription member(const OUString& rName, typelib_TypeClass eKind) const
    {
        auto it = members().aByName.find(rName);
        if (it == members().aByName.end() || it->second.aMember->eTypeClass != eKind)
            return {};
        return it->second.aMember;
    }

    // A member, with what a call of it needs made on its first call (calls may come from
    // several threads at once).
    struct Member
    {
        explicit Member(const orv::TypeDescription& rMember) : aMember(rMember) {}
        const MethodShape& shape() const
        {
            std::call_once(aOnce, [this] { pShape = std::make_unique<MethodShape>(aMember); });
            return *pShape;
        }

        orv::TypeDescription aMember;
        mutable std::once_flag aOnce;
        mutable std::unique_ptr<MethodShape> pShape;
    };

    struct Members
    {
        std::unordered_map<OUString, Member, MemberNameHash> aByName;
        std::vector<OUString> aNames; // in the order the interfaces list them
    };

    // The members of the object's interfaces, asked for at the first use of a name, so that an
    // object only handed on costs no question (over a bridge, two round trips). First found
    // wins, as the interfaces are listed.
    const Members& members() const
    {
        std::call_once(
            m_aMembersOnce, [this]
            { m_pMembers = sharedMembers(interfaceTypesOf(m_aTarget.object(), m_aDeclared)); });
        return *m_pMembers;
    }

    // Objects of one kind list the same interfaces: their table is made once and shared, with
    // the calls' shapes made in it (a script that makes a thousand shapes wraps each of them).
    static std::shared_ptr<const Members> sharedMembers(const orv::Sequence<orv::Type>& rTypes)
    {
        // By the type references, which the type library keeps one of per name while they are
        // held (the key holds them): no names compared.
        Kind aKey{std::vector<orv::Type>(rTypes.begin(), rTypes.end())};
        static std::mutex s_aMutex;
        static std::unordered_map<Kind, std::shared_ptr<const Members>, KindHash> s_aKinds;
        {
            std::lock_guard aGuard(s_aMutex);
            if (auto it = s_aKinds.find(aKey); it != s_aKinds.end())
                return it->second;
        }
        auto pMembers = std::make_shared<Members>();
        for (const orv::TypeDescription& rMember : allMembers(rTypes))
            if (pMembers->aByName.try_emplace(memberName(rMember), rMember).second)
                pMembers->aNames.push_back(memberName(rMember));
        std::lock_guard aGuard(s_aMutex);
        // Bounded: kinds beyond it get a table of their own, as every object did before.
        if (s_aKinds.size() < MAX_SHARED_KINDS)
            return s_aKinds.try_emplace(std::move(aKey), std::move(pMembers)).first->second;
        return pMembers;
    }
    struct Kind
    {
        std::vector<orv::Type> aTypes;
        bool operator==(const Kind& r) const
        {
            return std::equal(aTypes.begin(), aTypes.end(), r.aTypes.begin(), r.aTypes.end(),
                              [](const orv::Type& a, const orv::Type& b)
                              { return a.getTypeLibType() == b.getTypeLibType(); });
        }
    };
    struct KindHash
    {
        std::size_t operator()(const Kind& r) const
        {
            std::size_t n = r.aTypes.size();
            for (const orv::Type& rType : r.aTypes)
                n = n * 31 + std::hash<const void*>()(rType.getTypeLibType());
            return n;
        }
    };
    static constexpr std::size_t MAX_SHARED_KINDS = 1024;

    CallTarget m_aTarget;
    const orv::Type m_aDeclared;
    orv::Reference<script::XTypeConverter> m_xConverter;
    mutable std::once_flag m_aMembersOnce;
    mutable std::shared_ptr<const Members> m_pMembers;
    mutable std::once_flag m_aSetOnce;
    mutable orv::Reference<beans::XPropertySet> m_xPropertySet;
};

// Where a member of a struct or exception lives inside the value.
struct MemberPlace
{
    sal_Int32 nOffset = -1;
    typelib_TypeDescriptionReference* pType = nullptr;
};

// Works on a copy of a struct or exception value, member by member.
class StructInvocation : public cppo::WeakImplHelper<script::XInvocation2, beans::XMaterialHolder>
{
public:
    StructInvocation(const orv::Any& rValue,
                     const orv::Reference<script::XTypeConverter>& xConverter)
        : m_aValue(rValue), m_xConverter(xConverter)
    {
    }

    orv::Reference<beans::XIntrospectionAccess> SAL_CALL getIntrospection() override { return {}; }

    orv::Any SAL_CALL invoke(const OUString& rName, const orv::Sequence<orv::Any>&,
                             orv::Sequence<sal_Int16>&, orv::Sequence<orv::Any>&) override
    {
        throw lang::IllegalArgumentException(u"no method " + rName + u" at a struct value",
                                             orv::Reference<orv::XInterface>(), 0);
    }

    void SAL_CALL setValue(const OUString& rName, const orv::Any& rValue) override
    {
        MemberPlace aPlace = place(rName);
        if (aPlace.nOffset < 0)
            unknownProperty(rName);
        orv::Any aCoerced = coerce(rValue, orv::Type(aPlace.pType), m_xConverter);
        void* pMember = static_cast<char*>(m_aValue.pData) + aPlace.nOffset;
        if (aPlace.pType->eTypeClass == typelib_TypeClass_ANY)
        {
            orv_type_any_assign(static_cast<orv_Any*>(pMember),
                                const_cast<void*>(aCoerced.getValue()), aCoerced.getValueTypeRef(),
                                orv::detail::cppAcquire, orv::detail::cppRelease);
            return;
        }
        orv_type_assignData(pMember, aPlace.pType, const_cast<void*>(aCoerced.getValue()),
                            aCoerced.getValueTypeRef(), orv::detail::cppQueryInterface,
                            orv::detail::cppAcquire, orv::detail::cppRelease);
    }

    orv::Any SAL_CALL getValue(const OUString& rName) override
    {
        MemberPlace aPlace = place(rName);
        if (aPlace.nOffset < 0)
            unknownProperty(rName);
        return orv::Any(static_cast<const char*>(m_aValue.getValue()) + aPlace.nOffset,
                        aPlace.pType);
    }

    bool SAL_CALL hasMethod(const OUString&) override { return false; }
    bool SAL_CALL hasProperty(const OUString& rName) override { return place(rName).nOffset >= 0; }

    orv::Sequence<OUString> SAL_CALL getMemberNames() override
    {
        std::vector<OUString> aNames;
        orv::TypeDescription aTD(m_aValue.getValueTypeRef());
        collectNames(aTD.as<typelib_CompoundTypeDescription>(), aNames);
        return orv::Sequence<OUString>(aNames.data(), static_cast<sal_Int32>(aNames.size()));
    }

    orv::Any SAL_CALL getMaterial() override { return m_aValue; }

private:
    static void collectNames(typelib_CompoundTypeDescription* p, std::vector<OUString>& rNames)
    {
        if (!p)
            return;
        collectNames(p->pBaseTypeDescription, rNames);
        for (sal_Int32 i = 0; i < p->nMembers; ++i)
            rNames.emplace_back(p->ppMemberNames[i]);
    }

    MemberPlace place(const OUString& rName) const
    {
        orv::TypeDescription aTD(m_aValue.getValueTypeRef());
        for (auto* p = aTD.as<typelib_CompoundTypeDescription>(); p; p = p->pBaseTypeDescription)
            for (sal_Int32 i = 0; i < p->nMembers; ++i)
                if (OUString(p->ppMemberNames[i]) == rName)
                    return {p->pMemberOffsets[i], p->ppTypeRefs[i]};
        return {};
    }

    orv::Any m_aValue;
    orv::Reference<script::XTypeConverter> m_xConverter;
};

class InvocationFactory
    : public cppo::WeakImplHelper<lang::XSingleServiceFactory, lang::XServiceInfo>
{
public:
    explicit InvocationFactory(const orv::Reference<orv::XComponentContext>& xContext)
    {
        m_xConverter.set(xContext->getServiceManager()->createInstanceWithContext(
                             u"com.tav.quor.script.Converter", xContext),
                         orv::QUERY);
        g_aModuleCount.acquire();
    }
    ~InvocationFactory() override { g_aModuleCount.release(); }

    orv::Reference<orv::XInterface> SAL_CALL createInstance() override
    {
        throw orv::RuntimeException(u"the invocation service needs the value to call",
                                    orv::Reference<orv::XInterface>());
    }

    orv::Reference<orv::XInterface>
        SAL_CALL createInstanceWithArguments(const orv::Sequence<orv::Any>& rArgs) override
    {
        if (rArgs.getLength() != 1)
            throw lang::IllegalArgumentException(u"the invocation service takes one value",
                                                 orv::Reference<orv::XInterface>(), 0);
        const orv::Any& rValue = rArgs[0];
        switch (rValue.getValueTypeClass())
        {
        case orv::TypeClass_INTERFACE:
            if (!*static_cast<orv::XInterface* const*>(rValue.getValue()))
                break;
            return static_cast<cppo::OWeakObject*>(new ObjectInvocation(rValue, m_xConverter));
        case orv::TypeClass_STRUCT:
        case orv::TypeClass_EXCEPTION:
            return static_cast<cppo::OWeakObject*>(new StructInvocation(rValue, m_xConverter));
        default:
            break;
        }
        throw lang::IllegalArgumentException(u"no invocation for a value of " +
                                                 rValue.getValueTypeName(),
                                             orv::Reference<orv::XInterface>(), 0);
    }

    OUString SAL_CALL getImplementationName() override { return invocationImplementationName(); }
    bool SAL_CALL supportsService(const OUString& rName) override
    {
        return cppo::supportsService(this, rName);
    }
    orv::Sequence<OUString> SAL_CALL getSupportedServiceNames() override
    {
        return invocationServiceNames();
    }

private:
    orv::Reference<script::XTypeConverter> m_xConverter;
};
} // namespace

OUString invocationImplementationName()
{
    return u"com.tav.quor.comp.office.Invocation";
}

orv::Sequence<OUString> invocationServiceNames()
{
    return orv::Sequence<OUString>{OUString(u"com.tav.quor.script.Invocation")};
}

orv::Reference<orv::XInterface>
createInvocationFactory(const orv::Reference<orv::XComponentContext>& xContext)
{
    return static_cast<cppo::OWeakObject*>(new InvocationFactory(xContext));
}

} // namespace office::scripting
