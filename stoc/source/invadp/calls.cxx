// Calls of an adapter's ordinary members: carried out as invoke, getValue or setValue of the
// invocation object, with every value coerced to the declared type (plain assignment first,
// then the type converter). Everything happens on binary values; nothing is thrown across the
// binary boundary: failures end up in the caller's exception buffer.

#include "invadp.hxx"

#include <com/tav/quor/orv/RuntimeException.hxx>
#include <orv/Any.hxx>
#include <orv/integerrange.hxx>
#include <orv/sequence.h>

#include <vector>

namespace stoc_invadp
{
namespace
{
using TD = typelib_TypeDescription;

// A description fetched for one call, released when the call is done.
class Described
{
public:
    // The pointer stays null when no description can be had, which is why the destructor tests it.
    explicit Described(typelib_TypeDescriptionReference* pRef)
    {
        typelib_typedescriptionreference_getDescription(&m_pTD, pRef);
    }
    ~Described()
    {
        if (m_pTD)
            typelib_typedescription_release(m_pTD);
    }
    // A copy would release the same description a second time.
    Described(const Described&) = delete;
    Described& operator=(const Described&) = delete;
    // The pointer is lent and holds only as long as this object lives.
    TD* get() const { return m_pTD; }

private:
    TD* m_pTD = nullptr;
};

// Constructs the exception in the caller's raw buffer without destroying anything there, so it may
// run at most once for a call.
void runtimeException(orv_Any* pException, const rtl::OUString& rMessage)
{
    orv::RuntimeException aExc(rMessage, orv::Reference<orv::XInterface>());
    // The context is null, so the C++ value is also the binary one.
    orv_type_any_construct(pException, &aExc, orv::typeOf<orv::RuntimeException>().getTypeLibType(),
                           nullptr);
}

void runtimeException(orv_Any* pException, const char* pMessage)
{
    runtimeException(pException, rtl::OUString::createFromAscii(pMessage));
}

// The message of an exception value: the first member of the base exception.
rtl::OUString messageOf(const orv_Any& rException)
{
    // An any can hold something other than an exception, whose data must not be read as a string.
    if (rException.pType->eTypeClass != typelib_TypeClass_EXCEPTION)
        return rtl::OUString();
    // The message sits at offset 0 of the exception data, so the data pointer can be read as a
    // pointer to the string.
    return rtl::OUString(*static_cast<rtl_uString**>(rException.pData));
}

// Compares the exact type name, so a type derived from the named one does not match.
bool hasName(typelib_TypeDescriptionReference* pType, const char16_t* pName)
{
    return rtl::OUString(pType->pTypeName) == rtl::OUString(pName);
}

// The member TargetException of an invocation-target exception value, or null.
const orv_Any* targetExceptionOf(const orv_Any& rException)
{
    // Member names and offsets are found only in the full description. The pointer returned leads
    // into the exception's own data, so it outlives this description.
    Described aTD(rException.pType);
    rtl::OUString aMember(u"TargetException");
    // Goes from the exception type to its bases, so a member inherited from a base is found too.
    // Without a description the loop does not run and the result is null.
    for (auto* pCompound = reinterpret_cast<typelib_CompoundTypeDescription*>(aTD.get()); pCompound;
         pCompound = pCompound->pBaseTypeDescription)
        for (sal_Int32 i = 0; i < pCompound->nMembers; ++i)
            if (rtl::OUString(pCompound->ppMemberNames[i]) == aMember)
                return reinterpret_cast<const orv_Any*>(static_cast<char*>(rException.pData) +
                                                        pCompound->pMemberOffsets[i]);
    return nullptr;
}

// What the caller sees of a value the invocation object raised.
void mapException(orv_Any* pCallerException, const orv_Any& rRaised)
{
    // The wrapper is taken off, so the caller gets the target exception with its own type, as if
    // the method had raised it directly.
    if (hasName(rRaised.pType, u"com.tav.quor.reflection.InvocationTargetException"))
        if (const orv_Any* pTarget = targetExceptionOf(rRaised))
        {
            // This has to be a copy, because the callers destroy the raised value right after this
            // function returns.
            orv_type_any_construct(pCallerException, pTarget->pData, pTarget->pType, nullptr);
            return;
        }
    // An exception raised without the wrapper keeps its message but not its type: one with the
    // message "x" reaches the caller as a RuntimeException saying "x".
    if (rRaised.pType->eTypeClass == typelib_TypeClass_EXCEPTION)
        runtimeException(pCallerException, messageOf(rRaised));
    else
        runtimeException(pCallerException, "no exception has been thrown via invocation?!");
}

// The destination must already hold a constructed value, since assignment replaces it. On false
// the exception buffer has been constructed; on true it is untouched.
bool coerceAssign(const FactoryImpl& rFactory, void* pDest, TD* pDestTD, orv_Any* pSource,
                  orv_Any* pException)
{
    // A declared any accepts whatever the source holds, so nothing needs converting.
    if (pDestTD->eTypeClass == typelib_TypeClass_ANY)
    {
        orv_type_any_assign(static_cast<orv_Any*>(pDest), pSource->pData, pSource->pType, nullptr,
                            nullptr);
        return true;
    }
    // An integer beyond the declared type's range is the converter's to refuse, not wrapped.
    if (orv::integerFits(pSource->pData, pSource->pType->eTypeClass, pDestTD->eTypeClass) &&
        orv_type_assignData(pDest, pDestTD->pWeakRef, pSource->pData, pSource->pType, nullptr,
                            nullptr, nullptr))
        return true;
    // Reached when direct assignment is ruled out or fails. A long of 70000 meant for a short, for
    // instance, does not fit the range and comes here instead of being cut down.
    typelib_TypeDescriptionReference* pDestType = pDestTD->pWeakRef;
    // Arguments of a binary call are passed by address: the any itself, and the address of the
    // type reference pointer.
    void* aArgs[2] = {pSource, &pDestType};
    orv_Any aConverted;
    orv_Any aRaisedBuffer;
    orv_Any* pRaised = &aRaisedBuffer;
    // The exception pointer works both ways: it goes in pointing to a buffer and comes back null
    // if nothing was raised. The result is constructed only in that second case.
    rFactory.m_pConverter->pDispatcher(rFactory.m_pConverter, rFactory.m_pConvertToTypeMTD,
                                       &aConverted, aArgs, &pRaised);
    if (pRaised)
    {
        static typelib_TypeDescriptionReference* s_pRuntime =
            orv::typeOf<orv::RuntimeException>().getTypeLibType();
        // Runtime exceptions pass through with their own type. Any other exception of the
        // converter is turned into a RuntimeException that keeps the message behind a prefix.
        if (typelib_typedescriptionreference_isAssignableFrom(s_pRuntime, pRaised->pType))
            orv_type_any_construct(pException, pRaised->pData, pRaised->pType, nullptr);
        else
            runtimeException(pException, u"type coercion failed: " + messageOf(*pRaised));
        // Only the raised value is destroyed here; after an exception there is no converted result
        // to clean up.
        orv_any_destruct(pRaised, nullptr);
        return false;
    }
    // The converter's result is an any whose type need not be the declared one, so this assignment
    // can still fail and is checked.
    bool bAssigned = orv_type_assignData(pDest, pDestType, aConverted.pData, aConverted.pType,
                                         nullptr, nullptr, nullptr) != 0;
    // The converted value is finished with on both outcomes, so it is destroyed before the result
    // is looked at.
    orv_any_destruct(&aConverted, nullptr);
    if (!bAssigned)
        runtimeException(pException,
                         "type coercion failed: conversion succeeded, but assignment failed?!");
    return bAssigned;
}

// Into uninitialised memory; on failure the destination is still constructed.
bool coerceConstruct(const FactoryImpl& rFactory, void* pDest, TD* pDestTD, orv_Any* pSource,
                     orv_Any* pException)
{
    // Same case as in coerceAssign, but the destination is raw memory here, so the any is
    // constructed rather than assigned.
    if (pDestTD->eTypeClass == typelib_TypeClass_ANY)
    {
        orv_type_any_construct(static_cast<orv_Any*>(pDest), pSource->pData, pSource->pType,
                               nullptr);
        return true;
    }
    // With equal types a plain copy is enough, which saves both the default value and the
    // converter.
    if (typelib_typedescriptionreference_equals(pSource->pType, pDestTD->pWeakRef))
    {
        orv_copyData(pDest, pSource->pData, pDestTD, nullptr);
        return true;
    }
    // coerceAssign needs a live destination, so a default value is built first. It remains there
    // if the coercion fails, and the caller must destroy it.
    orv_constructData(pDest, pDestTD);
    return coerceAssign(rFactory, pDest, pDestTD, pSource, pException);
}

// The out lists of the invocation object must name every out parameter of the method once
// (and nothing else) before any argument is written.
bool outListIsSound(const typelib_InterfaceMethodTypeDescription* pMethod,
                    const orv_Sequence* pIndices, orv_Any* pException)
{
    // One mark per parameter catches repeats. If parameters 1 and 2 are out and the list is {1,
    // 1}, the length is right, but the second 1 is refused. Together with the length check in
    // invokeMethod, this means no out parameter is left out.
    std::vector<bool> aSeen(std::size_t(pMethod->nParams), false);
    auto* pIndex = reinterpret_cast<const sal_Int16*>(pIndices->elements);
    for (sal_Int32 j = 0; j < pIndices->nElements; ++j)
    {
        sal_Int16 n = pIndex[j];
        // The range tests must come first, as the later ones use n as an index.
        if (n < 0 || n >= pMethod->nParams || !pMethod->pParams[n].bOut || aSeen[std::size_t(n)])
        {
            runtimeException(pException, u"out param index " + rtl::OUString::number(n) +
                                             u" names no out parameter of " +
                                             rtl::OUString(pMethod->aBase.pMemberName) +
                                             u" after invocation call!");
            return false;
        }
        aSeen[std::size_t(n)] = true;
    }
    return true;
}

// Writes the out values into the caller's arguments in list order; on a failed conversion
// the pure out arguments written so far (the failed one too) are destroyed again.
bool writeOutParams(const FactoryImpl& rFactory,
                    const typelib_InterfaceMethodTypeDescription* pMethod, void* pArgs[],
                    const orv_Sequence* pIndices, const orv_Sequence* pValues, orv_Any* pException)
{
    auto* pIndex = reinterpret_cast<const sal_Int16*>(pIndices->elements);
    auto* pValue = reinterpret_cast<orv_Any*>(const_cast<char*>(pValues->elements));
    for (sal_Int32 j = 0; j < pIndices->nElements; ++j)
    {
        // Indexing without a check relies on outListIsSound having accepted the list, and
        // pValue[j] on both lists having the same length.
        const typelib_MethodParameter& rParam = pMethod->pParams[pIndex[j]];
        Described aTD(rParam.pTypeRef);
        // An in-out argument already holds a value of the caller's, so it is assigned. A pure out
        // argument is raw memory and has to be constructed.
        bool bOk =
            rParam.bIn
                ? coerceAssign(rFactory, pArgs[pIndex[j]], aTD.get(), &pValue[j], pException)
                : coerceConstruct(rFactory, pArgs[pIndex[j]], aTD.get(), &pValue[j], pException);
        if (bOk)
            continue;
        // The bound includes j because coerceConstruct leaves a constructed value even when it
        // fails. With the list {2, 0}, both pure out, and a failure at j = 1, arguments 2 and 0
        // are destroyed.
        for (sal_Int32 k = 0; k <= j; ++k)
        {
            const typelib_MethodParameter& rDone = pMethod->pParams[pIndex[k]];
            // In-out arguments stay constructed, since the caller still owns them, though some may
            // already carry new values.
            if (!rDone.bIn)
                orv_type_destructData(pArgs[pIndex[k]], rDone.pTypeRef, nullptr);
        }
        return false;
    }
    return true;
}
} // namespace

// The invoke path: in values go into a sequence of any, out values and the result come back
// coerced to their declared types; see writeOutParams for what a failure leaves behind.
void invokeMethod(const InvocationAdapter& rAdapter,
                  const typelib_InterfaceMethodTypeDescription* pMethod, void* pReturn,
                  void* pArgs[], orv_Any** ppException)
{
    const FactoryImpl& rFactory = *rAdapter.m_pFactory;
    // The buffer's address is kept apart because *ppException is also the outcome: it is set to
    // null only once everything has succeeded, so each failing path just fills the buffer and
    // leaves it.
    orv_Any* pCallerException = *ppException;
    orv_Sequence* pParams = nullptr;
    // Without initial elements the sequence starts with void anys, one per parameter. Pure out
    // parameters keep theirs, so positions in the sequence match those of the method.
    orv_sequence_construct(&pParams, rFactory.m_pAnySeqTD, nullptr, pMethod->nParams, nullptr);
    auto* pElements = reinterpret_cast<orv_Any*>(pParams->elements);
    sal_Int32 nOut = 0;
    for (sal_Int32 i = pMethod->nParams; i--;)
    {
        const typelib_MethodParameter& rParam = pMethod->pParams[i];
        // The elements are already constructed, hence assign and not construct.
        if (rParam.bIn)
            orv_type_any_assign(&pElements[i], pArgs[i], rParam.pTypeRef, nullptr, nullptr);
        // An in-out parameter is sent as an argument and also expected back, so it counts here
        // too.
        if (rParam.bOut)
            ++nOut;
    }

    rtl_uString* pName = pMethod->aBase.pMemberName;
    orv_Sequence* pOutIndices = nullptr;
    orv_Sequence* pOutValues = nullptr;
    // Name, arguments, out indices and out values, in the order invoke takes them. The last two
    // start as null and are set by the receiver.
    void* aInvokeArgs[4] = {&pName, &pParams, &pOutIndices, &pOutValues};
    orv_Any aResult;
    orv_Any aRaisedBuffer;
    orv_Any* pRaised = &aRaisedBuffer;
    rAdapter.m_pReceiver->pDispatcher(rAdapter.m_pReceiver, rFactory.m_pInvokeMTD, &aResult,
                                      aInvokeArgs, &pRaised);
    // After an exception neither the result nor the out lists have been constructed, so the
    // arguments are the only thing of ours left to destroy.
    if (pRaised)
    {
        mapException(pCallerException, *pRaised);
        orv_any_destruct(pRaised, nullptr);
        orv_destructData(&pParams, rFactory.m_pAnySeqTD, nullptr);
        return;
    }

    // This must precede the checks below, because writeOutParams uses one position for both lists.
    // With two out parameters, both lists need exactly two elements.
    if (pOutIndices->nElements != nOut || pOutValues->nElements != nOut)
        runtimeException(pCallerException, "out params lengths differ after invocation call!");
    else if (outListIsSound(pMethod, pOutIndices, pCallerException) &&
             writeOutParams(rFactory, pMethod, pArgs, pOutIndices, pOutValues, pCallerException))
    {
        // The result is converted after the out values, so a failure here has to undo those as
        // well.
        Described aReturnTD(pMethod->pReturnTypeRef);
        // For a void method, whatever the invocation object returned is dropped without a
        // conversion.
        bool bVoid = !pReturn || aReturnTD.get()->eTypeClass == typelib_TypeClass_VOID;
        if (bVoid ||
            coerceConstruct(rFactory, pReturn, aReturnTD.get(), &aResult, pCallerException))
            *ppException = nullptr;
        else
        {
            // With an exception the caller reads neither the result nor pure out values.
            orv_destructData(pReturn, aReturnTD.get(), nullptr);
            // By now the out values have all been written, so every pure out argument is
            // destroyed, whatever its place in the list. In-out arguments keep their new values.
            for (sal_Int32 i = 0; i < pMethod->nParams; ++i)
                if (pMethod->pParams[i].bOut && !pMethod->pParams[i].bIn)
                    orv_type_destructData(pArgs[i], pMethod->pParams[i].pTypeRef, nullptr);
        }
    }
    // Success and the failures after the call meet here, since in both cases the receiver had
    // delivered its lists and result.
    orv_destructData(&pOutIndices, rFactory.m_pShortSeqTD, nullptr);
    orv_destructData(&pOutValues, rFactory.m_pAnySeqTD, nullptr);
    orv_any_destruct(&aResult, nullptr);
    orv_destructData(&pParams, rFactory.m_pAnySeqTD, nullptr);
}

// The read path: getValue is asked by name and its answer coerced into the caller's raw return
// buffer.
void getAttribute(const InvocationAdapter& rAdapter,
                  const typelib_InterfaceAttributeTypeDescription* pAttribute, void* pReturn,
                  orv_Any** ppException)
{
    const FactoryImpl& rFactory = *rAdapter.m_pFactory;
    rtl_uString* pName = pAttribute->aBase.pMemberName;
    void* aArgs[1] = {&pName};
    orv_Any aResult;
    orv_Any aRaisedBuffer;
    orv_Any* pRaised = &aRaisedBuffer;
    rAdapter.m_pReceiver->pDispatcher(rAdapter.m_pReceiver, rFactory.m_pGetValueMTD, &aResult,
                                      aArgs, &pRaised);
    if (pRaised)
    {
        // Nothing was constructed in the return buffer yet, so only the raised value has to be
        // destroyed.
        mapException(*ppException, *pRaised);
        orv_any_destruct(pRaised, nullptr);
        return;
    }
    Described aTD(pAttribute->pAttributeTypeRef);
    // On failure coerceConstruct still leaves a value in the return buffer. The caller will not
    // read it next to an exception, so it is destroyed here.
    if (coerceConstruct(rFactory, pReturn, aTD.get(), &aResult, *ppException))
        *ppException = nullptr;
    else
        orv_destructData(pReturn, aTD.get(), nullptr);
    orv_any_destruct(&aResult, nullptr);
}

// The write path has no coercion on this side: the value travels in an any that carries the
// attribute's declared type.
void setAttribute(const InvocationAdapter& rAdapter,
                  const typelib_InterfaceAttributeTypeDescription* pAttribute, void* pArgs[],
                  orv_Any** ppException)
{
    const FactoryImpl& rFactory = *rAdapter.m_pFactory;
    rtl_uString* pName = pAttribute->aBase.pMemberName;
    orv_Any aValue;
    orv_type_any_construct(&aValue, pArgs[0], pAttribute->pAttributeTypeRef, nullptr);
    void* aArgs[2] = {&pName, &aValue};
    orv_Any aRaisedBuffer;
    orv_Any* pRaised = &aRaisedBuffer;
    // setValue returns nothing, so there is no result buffer to pass.
    rAdapter.m_pReceiver->pDispatcher(rAdapter.m_pReceiver, rFactory.m_pSetValueMTD, nullptr, aArgs,
                                      &pRaised);
    if (pRaised)
    {
        mapException(*ppException, *pRaised);
        orv_any_destruct(pRaised, nullptr);
    }
    else
        *ppException = nullptr;
    // The any is a copy of the caller's value and belongs to this function, so it is destroyed
    // whether or not the call raised.
    orv_any_destruct(&aValue, nullptr);
}
} // namespace stoc_invadp
