// Generic member calls through the binary environment (see membercall.hxx).

#include "membercall.hxx"

#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/XTypeProvider.hxx>
#include <com/tav/quor/reflection/InvocationTargetException.hxx>
#include <com/tav/quor/script/CannotConvertException.hxx>
#include <com/tav/quor/script/FailReason.hxx>
#include <orv/any.h>
#include <orv/cppbinary.hxx>
#include <orv/data.h>
#include <orv/dispatcher.h>
#include <orv/integerrange.hxx>
#include <orv/mapping.h>

#include <cstring>
#include <memory>
#include <vector>

namespace office::scripting
{
namespace lang = com::tav::quor::lang;
namespace script = com::tav::quor::script;
using rtl::OUString;

namespace
{
orv_Mapping* toBinary()
{
    return orv::cppToBinaryMapping();
}

// Raw storage for one value of a described type, aligned for any type the API has.
struct Slot
{
    explicit Slot(sal_Int32 nSize) : aBytes(nSize > 0 ? (nSize + 15) / 16 : 1) {}
    void* get() { return aBytes.data(); }
    std::vector<std::max_align_t> aBytes;
};

using orv::anyFromBinary;

orv::Any anyFromBinary(void* pData, typelib_TypeDescriptionReference* pType)
{
    orv::TypeDescription aTD(pType);
    return anyFromBinary(pData, aTD.get());
}

// Runs the dispatch; a raised exception comes back as InvocationTargetException.
void dispatch(orv_Interface* pTarget, const orv::TypeDescription& rMember, void* pReturn,
              void** pArgs)
{
    orv_Any aExcBuffer;
    orv_Any* pExc = &aExcBuffer;
    pTarget->pDispatcher(pTarget, rMember.get(), pReturn, pArgs, &pExc);
    if (!pExc)
        return;
    orv::Any aTarget = anyFromBinary(pExc->pData, pExc->pType);
    orv_any_destruct(pExc, nullptr);
    OUString aMessage;
    if (aTarget.getValueTypeClass() == orv::TypeClass_EXCEPTION)
        aMessage = static_cast<const orv::Exception*>(aTarget.getValue())->Message;
    throw com::tav::quor::reflection::InvocationTargetException(
        aMessage, orv::Reference<orv::XInterface>(), aTarget);
}

// An in value ready to be made binary: the data and type of a value of the parameter's type (for
// a parameter of type any, the any itself).
struct InValue
{
    const void* pData = nullptr;
    typelib_TypeDescriptionReference* pType = nullptr;
};

// Memory for the binary values of one call: the usual few small ones inline, others on the heap.
class CallFrame
{
public:
    explicit CallFrame(sal_Int32 nParams)
    {
        if (nParams > kInlineParams)
        {
            m_aMoreArgs.resize(static_cast<std::size_t>(nParams));
            m_aMoreIns.resize(static_cast<std::size_t>(nParams));
        }
    }
    CallFrame(const CallFrame&) = delete;
    CallFrame& operator=(const CallFrame&) = delete;

    void* take(sal_Int32 nSize)
    {
        std::size_t n = (static_cast<std::size_t>(nSize > 0 ? nSize : 1) + 15) & ~std::size_t(15);
        if (m_nUsed + n <= sizeof(m_aInline))
        {
            void* p = m_aInline + m_nUsed;
            m_nUsed += n;
            return p;
        }
        m_aHeap.push_back(std::make_unique<Slot>(nSize));
        return m_aHeap.back()->get();
    }
    void*& arg(sal_Int32 i) { return m_aMoreArgs.empty() ? m_aArgs[i] : m_aMoreArgs[i]; }
    void** args() { return m_aMoreArgs.empty() ? m_aArgs : m_aMoreArgs.data(); }
    InValue& in(sal_Int32 i) { return m_aMoreIns.empty() ? m_aIns[i] : m_aMoreIns[i]; }

private:
    static constexpr sal_Int32 kInlineParams = 8;
    alignas(std::max_align_t) unsigned char m_aInline[256];
    std::size_t m_nUsed = 0;
    void* m_aArgs[kInlineParams] = {};
    InValue m_aIns[kInlineParams];
    std::vector<void*> m_aMoreArgs;
    std::vector<InValue> m_aMoreIns;
    std::vector<std::unique_ptr<Slot>> m_aHeap;
};

// Numbers, booleans and chars: plain bytes, nothing to construct or destruct.
bool isBitwise(typelib_TypeClass eClass)
{
    return eClass >= typelib_TypeClass_CHAR && eClass <= typelib_TypeClass_DOUBLE;
}

// The in value of an argument for a parameter of that type: the argument itself when it has the
// type; a number widened in the frame; otherwise a coerced copy kept in rConverted (reserved for
// every parameter, so earlier entries stay where they are).
InValue inValue(const orv::Any& rArg, typelib_TypeDescription* pParam, CallFrame& rFrame,
                std::vector<orv::Any>& rConverted, sal_Int32 nParams,
                const orv::Reference<script::XTypeConverter>& xConverter)
{
    typelib_TypeDescriptionReference* pType = pParam->pWeakRef;
    if (pParam->eTypeClass == typelib_TypeClass_ANY)
        return {&rArg, pType};
    if (rArg.getValueTypeRef()->eTypeClass == pParam->eTypeClass &&
        typelib_typedescriptionreference_equals(rArg.getValueTypeRef(), pType))
        return {rArg.getValue(), pType};
    if (isBitwise(pParam->eTypeClass) && isBitwise(rArg.getValueTypeRef()->eTypeClass) &&
        orv::integerFits(rArg.getValue(), rArg.getValueTypeRef()->eTypeClass, pParam->eTypeClass))
    {
        void* pSlot = rFrame.take(pParam->nSize);
        std::memset(pSlot, 0, static_cast<std::size_t>(pParam->nSize));
        if (orv_type_assignData(pSlot, pType, const_cast<void*>(rArg.getValue()),
                                rArg.getValueTypeRef(), orv::detail::cppQueryInterface,
                                orv::detail::cppAcquire, orv::detail::cppRelease))
            return {pSlot, pType};
    }
    if (rConverted.empty())
        rConverted.reserve(static_cast<std::size_t>(nParams));
    rConverted.push_back(coerce(rArg, orv::Type(pType), xConverter));
    return {rConverted.back().getValue(), rConverted.back().getValueTypeRef()};
}

// Builds a binary argument of the parameter's type from its in value.
void constructBinary(void* pDest, const InValue& rValue, typelib_TypeDescriptionReference* pType)
{
    if (pType->eTypeClass == typelib_TypeClass_ANY)
        orv_type_copyAndConvertData(pDest, const_cast<void*>(rValue.pData), pType, toBinary());
    else
        orv_type_copyAndConvertData(pDest, const_cast<void*>(rValue.pData), rValue.pType,
                                    toBinary());
}

// Builds a binary argument of the parameter's type from a C++ any holding a value of it.
void constructBinary(void* pDest, const orv::Any& rValue, typelib_TypeDescriptionReference* pType)
{
    const void* pData = pType->eTypeClass == typelib_TypeClass_ANY ? &rValue : rValue.getValue();
    constructBinary(pDest, InValue{pData, rValue.getValueTypeRef()}, pType);
}
} // namespace

CallTarget::CallTarget(const orv::Reference<orv::XInterface>& xObject) : m_xObject(xObject) {}

CallTarget::~CallTarget()
{
    for (auto& pMapped : m_aMapped)
        pMapped->pBinary->release(pMapped->pBinary);
}

// The interface called last answers without the lock: calls mostly repeat one interface.
orv_Interface* CallTarget::binary(typelib_InterfaceTypeDescription* pInterface)
{
    if (const Mapped* p = m_pLast.load(std::memory_order_acquire); p && p->pType == pInterface)
        return p->pBinary;
    std::lock_guard aGuard(m_aMutex);
    const Mapped& rMapped = mapped(pInterface);
    m_pLast.store(&rMapped, std::memory_order_release);
    return rMapped.pBinary;
}

// The object is mapped into the binary environment once, as XInterface; its other interfaces
// are asked for there, so no C++ proxy is made for an interface only this target calls.
const CallTarget::Mapped& CallTarget::mapped(typelib_InterfaceTypeDescription* pInterface)
{
    for (auto& pMapped : m_aMapped)
        if (pMapped->pType == pInterface)
            return *pMapped;
    static typelib_InterfaceTypeDescription* s_pRoot = []
    {
        typelib_TypeDescription* pTD = nullptr;
        OUString aName(u"com.tav.quor.orv.XInterface");
        typelib_typedescription_getByName(&pTD, aName.pData);
        return reinterpret_cast<typelib_InterfaceTypeDescription*>(pTD);
    }();
    if (m_aMapped.empty())
    {
        void* pRoot = nullptr;
        toBinary()->mapInterface(toBinary(), &pRoot, m_xObject.get(), s_pRoot);
        if (!pRoot)
            throw orv::RuntimeException(u"cannot map the object into the binary environment",
                                        orv::Reference<orv::XInterface>());
        m_aMapped.push_back(
            std::make_unique<Mapped>(Mapped{s_pRoot, static_cast<orv_Interface*>(pRoot)}));
    }
    if (pInterface == s_pRoot)
        return *m_aMapped.front();
    orv_Interface* pRoot = m_aMapped.front()->pBinary;
    orv::TypeDescription aQuery(s_pRoot->ppAllMembers[0]);
    typelib_TypeDescriptionReference* pType = pInterface->aBase.pWeakRef;
    void* aArgs[1] = {&pType};
    orv_Any aResult;
    dispatch(pRoot, aQuery, &aResult, aArgs);
    orv_Interface* pFound = nullptr;
    if (aResult.pType->eTypeClass == typelib_TypeClass_INTERFACE)
    {
        pFound = *static_cast<orv_Interface**>(aResult.pData);
        if (pFound)
            pFound->acquire(pFound);
    }
    orv_any_destruct(&aResult, nullptr);
    if (!pFound)
        throw orv::RuntimeException(u"object does not offer " +
                                        OUString(pInterface->aBase.pTypeName),
                                    orv::Reference<orv::XInterface>());
    m_aMapped.push_back(std::make_unique<Mapped>(Mapped{pInterface, pFound}));
    return *m_aMapped.back();
}

orv::Any coerce(const orv::Any& rValue, const orv::Type& rType,
                const orv::Reference<script::XTypeConverter>& xConverter)
{
    if (rType.getTypeClass() == orv::TypeClass_ANY)
        return rValue;
    if (rValue.getValueType() == rType)
        return rValue;
    orv::TypeDescription aTD(rType);
    // An integer beyond the destination's range goes to the converter, which refuses it, instead
    // of being wrapped by the plain assignment.
    if (aTD.is() &&
        orv::integerFits(rValue.getValue(), rValue.getValueTypeRef()->eTypeClass, aTD->eTypeClass))
    {
        Slot aSlot(aTD->nSize);
        orv_type_constructData(aSlot.get(), rType.getTypeLibType());
        bool bAssigned = orv_type_assignData(
            aSlot.get(), rType.getTypeLibType(), const_cast<void*>(rValue.getValue()),
            rValue.getValueTypeRef(), orv::detail::cppQueryInterface, orv::detail::cppAcquire,
            orv::detail::cppRelease);
        orv::Any aRet;
        if (bAssigned)
            aRet = orv::Any(aSlot.get(), rType);
        orv_type_destructData(aSlot.get(), rType.getTypeLibType(), orv::detail::cppRelease);
        if (bAssigned)
            return aRet;
    }
    if (!xConverter.is())
        throw script::CannotConvertException(
            u"cannot convert " + rValue.getValueTypeName() + u" to " + rType.getTypeName(),
            orv::Reference<orv::XInterface>(), rType.getTypeClass(),
            script::FailReason::TYPE_NOT_SUPPORTED, 0);
    return xConverter->convertToType(rValue, rType);
}

MethodShape::MethodShape(const orv::TypeDescription& rMethod) : aMethod(rMethod)
{
    auto* pMethod = rMethod.as<typelib_InterfaceMethodTypeDescription>();
    aParams.reserve(static_cast<std::size_t>(pMethod->nParams));
    for (sal_Int32 i = 0; i < pMethod->nParams; ++i)
    {
        aParams.emplace_back(pMethod->pParams[i].pTypeRef);
        bOut = bOut || pMethod->pParams[i].bOut;
    }
    aReturn = orv::TypeDescription(pMethod->pReturnTypeRef);
}

orv::Any callMethod(CallTarget& rTarget, const orv::TypeDescription& rMethod,
                    const orv::Sequence<orv::Any>& rArgs, orv::Sequence<sal_Int16>& rOutIndex,
                    orv::Sequence<orv::Any>& rOutValues,
                    const orv::Reference<script::XTypeConverter>& xConverter)
{
    return callMethod(rTarget, MethodShape(rMethod), rArgs, rOutIndex, rOutValues, xConverter);
}

namespace
{
// Coerces every in value first, so that nothing is constructed when an argument does not fit;
// a refusal names the argument's position.
void coerceIns(const MethodShape& rShape, const orv::Any* pArgs, CallFrame& rFrame,
               std::vector<orv::Any>& rConverted,
               const orv::Reference<script::XTypeConverter>& xConverter)
{
    auto* pMethod = rShape.aMethod.as<typelib_InterfaceMethodTypeDescription>();
    const sal_Int32 nParams = pMethod->nParams;
    for (sal_Int32 i = 0; i < nParams; ++i)
    {
        if (!pMethod->pParams[i].bIn)
            continue;
        try
        {
            rFrame.in(i) =
                inValue(pArgs[i], rShape.aParams[i].get(), rFrame, rConverted, nParams, xConverter);
        }
        catch (lang::IllegalArgumentException& e)
        {
            e.ArgumentPosition = static_cast<sal_Int16>(i);
            throw;
        }
        catch (script::CannotConvertException& e)
        {
            e.ArgumentIndex = i;
            throw;
        }
    }
}

// The out values in parameter order, with their positions; destroys every binary argument.
void collectOuts(const MethodShape& rShape, CallFrame& rFrame, orv::Sequence<sal_Int16>& rOutIndex,
                 orv::Sequence<orv::Any>& rOutValues)
{
    auto* pMethod = rShape.aMethod.as<typelib_InterfaceMethodTypeDescription>();
    std::vector<sal_Int16> aOutIndex;
    std::vector<orv::Any> aOutValues;
    for (sal_Int32 i = 0; i < pMethod->nParams; ++i)
    {
        const typelib_MethodParameter& rParam = pMethod->pParams[i];
        if (rParam.bOut)
        {
            aOutIndex.push_back(static_cast<sal_Int16>(i));
            aOutValues.push_back(anyFromBinary(rFrame.arg(i), rShape.aParams[i].get()));
        }
        if (rParam.bIn || rParam.bOut)
            orv_destructData(rFrame.arg(i), rShape.aParams[i].get(), nullptr);
    }
    rOutIndex =
        orv::Sequence<sal_Int16>(aOutIndex.data(), static_cast<sal_Int32>(aOutIndex.size()));
    rOutValues =
        orv::Sequence<orv::Any>(aOutValues.data(), static_cast<sal_Int32>(aOutValues.size()));
}
} // namespace

// Calls the method on the target's binary interface with the arguments given in parameter
// order (a value for an out parameter is ignored). Every in value is coerced to its parameter's
// type before anything binary is made, so a refusal (IllegalArgumentException or
// CannotConvertException naming the position) leaves nothing behind; an exception of the call
// itself passes on after the in values are destroyed. Returns the return value (void for a void
// method); rOutIndex and rOutValues receive the positions and values of the out parameters, or
// are emptied when the method has none.
orv::Any callMethod(CallTarget& rTarget, const MethodShape& rShape,
                    const orv::Sequence<orv::Any>& rArgs, orv::Sequence<sal_Int16>& rOutIndex,
                    orv::Sequence<orv::Any>& rOutValues,
                    const orv::Reference<script::XTypeConverter>& xConverter)
{
    return callMethod(rTarget, rShape, rArgs.getConstArray(), rArgs.getLength(), rOutIndex,
                      rOutValues, xConverter);
}

orv::Any callMethod(CallTarget& rTarget, const MethodShape& rShape, const orv::Any* pArgs,
                    sal_Int32 nArgs, orv::Sequence<sal_Int16>& rOutIndex,
                    orv::Sequence<orv::Any>& rOutValues,
                    const orv::Reference<script::XTypeConverter>& xConverter)
{
    auto* pMethod = rShape.aMethod.as<typelib_InterfaceMethodTypeDescription>();
    const sal_Int32 nParams = pMethod->nParams;
    if (nArgs != nParams)
        throw lang::IllegalArgumentException(
            u"wrong number of arguments for " + OUString(pMethod->aBase.pMemberName) +
                u": expected " + OUString::number(nParams) + u", got " + OUString::number(nArgs),
            orv::Reference<orv::XInterface>(), 0);

    CallFrame aFrame(nParams);
    std::vector<orv::Any> aConverted;
    coerceIns(rShape, pArgs, aFrame, aConverted, xConverter);

    orv_Interface* pTarget = rTarget.binary(pMethod->aBase.pInterface);
    for (sal_Int32 i = 0; i < nParams; ++i)
    {
        aFrame.arg(i) = aFrame.take(rShape.aParams[i]->nSize);
        if (pMethod->pParams[i].bIn)
            constructBinary(aFrame.arg(i), aFrame.in(i), pMethod->pParams[i].pTypeRef);
    }
    typelib_TypeDescription* pReturnTD = rShape.aReturn.get();
    bool bVoid = !pReturnTD || pReturnTD->eTypeClass == typelib_TypeClass_VOID;
    void* pReturn = aFrame.take(bVoid ? 0 : pReturnTD->nSize);

    auto destructIns = [&]
    {
        for (sal_Int32 i = 0; i < nParams; ++i)
            if (pMethod->pParams[i].bIn)
                orv_destructData(aFrame.arg(i), rShape.aParams[i].get(), nullptr);
    };
    try
    {
        dispatch(pTarget, rShape.aMethod, pReturn, aFrame.args());
    }
    catch (...)
    {
        destructIns();
        throw;
    }

    orv::Any aRet = bVoid ? orv::Any() : anyFromBinary(pReturn, pReturnTD);
    if (!bVoid)
        orv_destructData(pReturn, pReturnTD, nullptr);
    if (rShape.bOut)
    {
        collectOuts(rShape, aFrame, rOutIndex, rOutValues);
        return aRet;
    }
    destructIns();
    // Empty results stay as they are: no sequence is made for them.
    if (rOutIndex.getLength() != 0)
        rOutIndex = orv::Sequence<sal_Int16>();
    if (rOutValues.getLength() != 0)
        rOutValues = orv::Sequence<orv::Any>();
    return aRet;
}

orv::Any accessAttribute(CallTarget& rTarget, const orv::TypeDescription& rAttribute,
                         const orv::Any* pValue,
                         const orv::Reference<script::XTypeConverter>& xConverter)
{
    auto* pAttribute = rAttribute.as<typelib_InterfaceAttributeTypeDescription>();
    typelib_TypeDescriptionReference* pType = pAttribute->pAttributeTypeRef;
    orv::TypeDescription aTD(pType);
    orv_Interface* pTarget = rTarget.binary(pAttribute->aBase.pInterface);
    Slot aSlot(aTD->nSize);
    if (!pValue)
    {
        dispatch(pTarget, rAttribute, aSlot.get(), nullptr);
        orv::Any aRet = anyFromBinary(aSlot.get(), pType);
        orv_type_destructData(aSlot.get(), pType, nullptr);
        return aRet;
    }
    if (pAttribute->bReadOnly)
        throw lang::IllegalArgumentException(
            u"attribute " + OUString(pAttribute->aBase.pMemberName) + u" is read-only",
            orv::Reference<orv::XInterface>(), 0);
    orv::Any aCoerced = coerce(*pValue, orv::Type(pType), xConverter);
    constructBinary(aSlot.get(), aCoerced, pType);
    void* aArgs[1] = {aSlot.get()};
    try
    {
        dispatch(pTarget, rAttribute, nullptr, aArgs);
    }
    catch (...)
    {
        orv_type_destructData(aSlot.get(), pType, nullptr);
        throw;
    }
    orv_type_destructData(aSlot.get(), pType, nullptr);
    return orv::Any();
}

orv::Sequence<orv::Type> interfaceTypesOf(const orv::Reference<orv::XInterface>& xObject,
                                          const orv::Type& rDeclared)
{
    std::vector<orv::Type> aTypes;
    if (rDeclared.getTypeClass() == orv::TypeClass_INTERFACE)
        aTypes.push_back(rDeclared);
    orv::Reference<lang::XTypeProvider> xProvider(xObject, orv::QUERY);
    if (xProvider.is())
        for (const orv::Type& rType : xProvider->getTypes())
            aTypes.push_back(rType);
    return orv::Sequence<orv::Type>(aTypes.data(), static_cast<sal_Int32>(aTypes.size()));
}

std::vector<orv::TypeDescription> allMembers(const orv::Sequence<orv::Type>& rTypes)
{
    std::vector<orv::TypeDescription> aMembers;
    for (const orv::Type& rType : rTypes)
    {
        orv::TypeDescription aIface(rType);
        if (!aIface.is() || aIface->eTypeClass != typelib_TypeClass_INTERFACE)
            continue;
        auto* pIface = aIface.as<typelib_InterfaceTypeDescription>();
        for (sal_Int32 i = 0; i < pIface->nAllMembers; ++i)
            if (orv::TypeDescription aMember(pIface->ppAllMembers[i]); aMember.is())
                aMembers.push_back(aMember);
    }
    return aMembers;
}

OUString memberName(const orv::TypeDescription& rMember)
{
    return rMember.as<typelib_InterfaceMemberTypeDescription>()->pMemberName;
}

orv::TypeDescription findMember(const orv::Sequence<orv::Type>& rTypes, const OUString& rName)
{
    for (const orv::TypeDescription& rMember : allMembers(rTypes))
        if (memberName(rMember) == rName)
            return rMember;
    return orv::TypeDescription();
}

} // namespace office::scripting
