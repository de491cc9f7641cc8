// A Python object seen from the component world: calls, attribute reads and writes that arrive
// through XInvocation run on the object inside the interpreter that made the adapter.

#include "pyorv_impl.hxx"

#include <com/tav/quor/beans/MethodConcept.hxx>
#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/beans/XIntrospectionAccess.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/NoSuchMethodException.hxx>
#include <com/tav/quor/reflection/InvocationTargetException.hxx>
#include <com/tav/quor/reflection/ParamInfo.hxx>
#include <com/tav/quor/reflection/ParamMode.hxx>
#include <com/tav/quor/reflection/XIdlMethod.hxx>
#include <com/tav/quor/script/CannotConvertException.hxx>
#include <cppo/exception.hxx>
#include <cppo/tunnel.hxx>
#include <orv/environment.h>

#include <cstring>
#include <vector>

namespace pyorv
{
using rtl::OUString;
namespace beans = com::tav::quor::beans;
namespace lang = com::tav::quor::lang;
namespace reflection = com::tav::quor::reflection;
namespace script = com::tav::quor::script;

namespace
{
std::string asciiName(const OUString& rName)
{
    return toUtf8(rName);
}

PyRef reprOf(PyObject* p)
{
    PyRef aRepr(PyObject_Repr(p), SAL_NO_ACQUIRE);
    PyErr_Clear();
    return aRepr;
}

OUString textOf(const PyRef& r)
{
    const char* p = r.is() ? PyUnicode_AsUTF8(r.get()) : nullptr;
    PyErr_Clear();
    return OUString::fromUtf8(p ? p : "");
}

// Logs a failure of a call into Python and hands the exception on.
template <class F> auto loggedCall(const void* pAddress, const OUString& rName, F&& f)
{
    try
    {
        return f();
    }
    catch (const reflection::InvocationTargetException& e)
    {
        Runtime aRuntime;
        logException(aRuntime.getImpl()->cargo, "except  orv->py[0x", pAddress, rName,
                     e.TargetException.getValue(), e.TargetException.getValueTypeRef());
        throw;
    }
}
} // namespace

namespace
{
// The process's C++ environment, looked up once: every interface the bridge converts asks it,
// and a lookup by name takes the environment registry's lock. It lives as long as the process.
orv_Environment* cppEnvironment()
{
    static orv_Environment* const pEnv = []
    {
        orv_Environment* p = nullptr;
        OUString aEnv(u"msci");
        orv_getEnvironment(&p, aEnv.pData, nullptr);
        return p;
    }();
    return pEnv;
}
} // namespace

Adapter* adapterOf(const orv::Reference<orv::XInterface>& xObject)
{
    // An object of another environment (behind a remote bridge, say) is never an adapter of
    // this process; asking it would cost two calls to it.
    orv_Environment* pEnv = cppEnvironment();
    if (pEnv && orv_isForeignInterface(pEnv, xObject.get()))
        return nullptr;
    orv::Reference<lang::XOrvTunnel> xTunnel(xObject, orv::QUERY);
    if (!xTunnel.is())
        return nullptr;
    sal_Int64 n = xTunnel->getSomething(Adapter::getOrvTunnelImplementationId());
    return n ? reinterpret_cast<Adapter*>(static_cast<std::intptr_t>(n)) : nullptr;
}

Adapter::Adapter(const PyRef& rWrapped, const orv::Sequence<orv::Type>& rTypes)
    : m_aWrapped(rWrapped), m_pInterpreter(PyThreadState_Get()->interp), m_aWrappedTypes(rTypes)
{
}

Adapter::~Adapter()
{
    // Any thread may end an adapter: the Python reference goes to the release thread.
    PyObject* p = m_aWrapped.get();
    m_aWrapped.scratch();
    decreaseRefCount(m_pInterpreter, p);
}

orv::Sequence<sal_Int8> Adapter::getOrvTunnelImplementationId()
{
    static const orv::Sequence<sal_Int8> s_aId = cppo::createTunnelId();
    return s_aId;
}

sal_Int64 Adapter::getSomething(const orv::Sequence<sal_Int8>& rId)
{
    const orv::Sequence<sal_Int8>& rOwn = getOrvTunnelImplementationId();
    if (rId.getLength() == rOwn.getLength() &&
        std::memcmp(rId.getConstArray(), rOwn.getConstArray(), rOwn.getLength()) == 0)
        return static_cast<sal_Int64>(reinterpret_cast<std::intptr_t>(this));
    return 0;
}

orv::Reference<beans::XIntrospectionAccess> Adapter::getIntrospection()
{
    return {};
}

namespace
{
// The arguments of a call as a tuple (filled with None first, so that a failing conversion
// leaves a whole tuple).
PyRef argumentTuple(const Runtime& rRuntime, const orv::Sequence<orv::Any>& rArgs)
{
    const sal_Int32 nArgs = rArgs.getLength();
    PyRef aTuple(PyTuple_New(nArgs), SAL_NO_ACQUIRE);
    for (sal_Int32 i = 0; i < nArgs; ++i)
    {
        Py_INCREF(Py_None);
        PyTuple_SET_ITEM(aTuple.get(), i, Py_None);
    }
    for (sal_Int32 i = 0; i < nArgs; ++i)
    {
        PyRef aItem = rRuntime.any2PyObject(rArgs[i]);
        PyObject* pOld = PyTuple_GET_ITEM(aTuple.get(), i);
        PyTuple_SET_ITEM(aTuple.get(), i, aItem.getAcquired());
        Py_DECREF(pOld);
    }
    return aTuple;
}
} // namespace

orv::Any Adapter::callWrapped(const Runtime& rRuntime, const OUString& rName,
                              const orv::Sequence<orv::Any>& rArgs)
{
    PyRef aTuple = argumentTuple(rRuntime, rArgs);
    PyRef aMethod(PyObject_GetAttrString(m_aWrapped.get(), asciiName(rName).c_str()),
                  SAL_NO_ACQUIRE);
    raiseInvocationTargetExceptionWhenNeeded(rRuntime);
    if (!aMethod.is())
        throw lang::IllegalArgumentException(u"pyorv::Adapater: Method " + rName +
                                                 u" is not implemented at object " +
                                                 textOf(reprOf(m_aWrapped.get())),
                                             orv::Reference<orv::XInterface>(), 0);
    PyRef aResult(PyObject_CallObject(aMethod.get(), aTuple.get()), SAL_NO_ACQUIRE);
    raiseInvocationTargetExceptionWhenNeeded(rRuntime);
    return aResult.is() ? rRuntime.pyObject2Any(aResult, REJECT_ANY_WRAPPER) : orv::Any();
}

void Adapter::takeOutValues(const OUString& rName, orv::Any& rRet,
                            orv::Sequence<sal_Int16>& rOutPositions,
                            orv::Sequence<orv::Any>& rOutValues)
{
    if (rRet.getValueTypeClass() != orv::TypeClass_SEQUENCE || rName == u"getTypes" ||
        rName == u"getImplementationId")
        return;
    rOutPositions = getOutIndexes(rName);
    const sal_Int32 nOut = rOutPositions.getLength();
    if (nOut == 0)
        return;
    orv::Sequence<orv::Any> aSeq;
    if (!(rRet >>= aSeq))
        throwRuntime(u"pyorv bridge: Couldn't extract out parameters for method " + rName);
    if (aSeq.getLength() != nOut + 1)
        throw orv::RuntimeException(
            u"pyorv bridge: expected for method " + rName + u" one return value and " +
                OUString::number(nOut) + u" out parameters, got a sequence of " +
                OUString::number(aSeq.getLength()) + u" elements as return value.",
            static_cast<cppo::OWeakObject*>(this));
    rOutValues = orv::Sequence<orv::Any>(nOut);
    rRet = aSeq[0];
    for (sal_Int32 j = 0; j < nOut; ++j)
        rOutValues[j] = aSeq[j + 1];
}

orv::Any Adapter::invoke(const OUString& rName, const orv::Sequence<orv::Any>& rArgs,
                         orv::Sequence<sal_Int16>& rOutPositions,
                         orv::Sequence<orv::Any>& rOutValues)
{
    if (rArgs.getLength() == 1 && rName == u"getSomething" &&
        rArgs[0].getValueType() == orv::typeOf<orv::Sequence<sal_Int8>>())
    {
        orv::Sequence<sal_Int8> aId;
        rArgs[0] >>= aId;
        return orv::makeAny(getSomething(aId));
    }
    PyThreadAttach aGuard(m_pInterpreter);
    Runtime aRuntime;
    RuntimeCargo* pCargo = aRuntime.getImpl()->cargo;
    const void* pAddress = m_aWrapped.get();
    return loggedCall(
        pAddress, rName,
        [&]() -> orv::Any
        {
            try
            {
                if (isLog(pCargo, 1))
                    logCall(pCargo, "try     orv->py[0x", pAddress, rName, rArgs);
                orv::Any aRet = callWrapped(aRuntime, rName, rArgs);
                takeOutValues(rName, aRet, rOutPositions, rOutValues);
                if (isLog(pCargo, 1))
                    logReply(pCargo, "success orv->py[0x", pAddress, rName, aRet, rOutValues);
                return aRet;
            }
            catch (const lang::IllegalArgumentException& e)
            {
                logException(pCargo, "except  orv->py[0x", pAddress, rName, &e,
                             orv::typeOf<lang::IllegalArgumentException>().getTypeLibType());
                throw;
            }
            catch (const orv::RuntimeException& e)
            {
                logException(pCargo, "except  orv->py[0x", pAddress, rName, &e,
                             orv::typeOf<orv::RuntimeException>().getTypeLibType());
                throw;
            }
            catch (const script::CannotConvertException& e)
            {
                logException(pCargo, "except  orv->py[0x", pAddress, rName, &e,
                             orv::typeOf<script::CannotConvertException>().getTypeLibType());
                throw;
            }
        });
}

orv::Sequence<sal_Int16> Adapter::getOutIndexes(const OUString& rName)
{
    auto it = m_aOutIndexCache.find(rName);
    if (it != m_aOutIndexCache.end())
        return it->second;
    Runtime aRuntime;
    RuntimeCargo* pCargo = aRuntime.getImpl()->cargo;
    std::vector<sal_Int16> aPositions;
    {
        // The services below call back into this adapter on this thread.
        PyThreadDetach aDetach;
        orv::Reference<orv::XInterface> xAdapter = pCargo->adapterFactory->makeAdapter(
            orv::Reference<script::XInvocation>(this), m_aWrappedTypes);
        orv::Reference<beans::XIntrospectionAccess> xAccess =
            pCargo->introspection->inspect(orv::makeAny(xAdapter));
        if (!xAccess.is())
            throwRuntime(u"pyorv bridge: Couldn't inspect orv adapter ( the python class must "
                         u"implement com.tav.quor.lang.XTypeProvider !)");
        orv::Reference<reflection::XIdlMethod> xMethod;
        try
        {
            xMethod = xAccess->getMethod(rName, beans::MethodConcept::ALL);
        }
        catch (const lang::NoSuchMethodException&)
        {
            // Reported below as the missing reflection.
            cppo::logDroppedException();
        }
        if (!xMethod.is())
            throwRuntime(u"pyorv bridge: Couldn't get reflection for method " + rName);
        orv::Sequence<reflection::ParamInfo> aInfos = xMethod->getParameterInfos();
        for (sal_Int32 i = 0; i < aInfos.getLength(); ++i)
            if (aInfos[i].aMode == reflection::ParamMode_OUT ||
                aInfos[i].aMode == reflection::ParamMode_INOUT)
                aPositions.push_back(static_cast<sal_Int16>(i));
    }
    orv::Sequence<sal_Int16> aSeq(aPositions.data(), static_cast<sal_Int32>(aPositions.size()));
    m_aOutIndexCache[rName] = aSeq;
    return aSeq;
}

orv::Any Adapter::getValue(const OUString& rName)
{
    PyThreadAttach aGuard(m_pInterpreter);
    Runtime aRuntime;
    PyRef aValue(PyObject_GetAttrString(m_aWrapped.get(), asciiName(rName).c_str()),
                 SAL_NO_ACQUIRE);
    raiseInvocationTargetExceptionWhenNeeded(aRuntime);
    if (!aValue.is())
        throw beans::UnknownPropertyException(u"pyorv::Adapater: Property " + rName +
                                                  u" is unknown.",
                                              orv::Reference<orv::XInterface>());
    return aRuntime.pyObject2Any(aValue, REJECT_ANY_WRAPPER);
}

void Adapter::setValue(const OUString& rName, const orv::Any& rValue)
{
    PyThreadAttach aGuard(m_pInterpreter);
    Runtime aRuntime;
    try
    {
        PyRef aValue = aRuntime.any2PyObject(rValue);
        std::string aName = asciiName(rName);
        if (!PyObject_HasAttrString(m_aWrapped.get(), aName.c_str()))
            throw beans::UnknownPropertyException(u"pyorv::Adapater: Property " + rName +
                                                      u" is unknown.",
                                                  orv::Reference<orv::XInterface>());
        PyObject_SetAttrString(m_aWrapped.get(), aName.c_str(), aValue.get());
        raiseInvocationTargetExceptionWhenNeeded(aRuntime);
    }
    catch (const lang::IllegalArgumentException& e)
    {
        throw reflection::InvocationTargetException(
            e.Message, static_cast<cppo::OWeakObject*>(this), orv::makeAny(e));
    }
}

bool Adapter::hasProperty(const OUString& rName)
{
    PyThreadAttach aGuard(m_pInterpreter);
    return PyObject_HasAttrString(m_aWrapped.get(), asciiName(rName).c_str()) != 0;
}

bool Adapter::hasMethod(const OUString& rName)
{
    return hasProperty(rName);
}

} // namespace pyorv
