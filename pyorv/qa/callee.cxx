// The component the bridge's call tests call from Python (idl/pyorvtest.idl): it answers what it
// was given, raises on request and calls a Python listener back, on its own thread or another.

#include <office/componentlibrary.hxx>

#include <com/tav/quor/beans/NamedValue.hxx>
#include <com/tav/quor/lang/EventObject.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/XEventListener.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/pyorvtest/XCallee.hxx>
#include <cppo/factory.hxx>
#include <cppo/implbase.hxx>
#include <cppo/supportsservice.hxx>

#include <exception>
#include <mutex>
#include <string>
#include <thread>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace pyorvtest = com::tav::quor::pyorvtest;
using rtl::OUString;

namespace
{
OUString calleeImplementationName()
{
    return u"com.tav.quor.comp.pyorvtest.Callee";
}
orv::Sequence<OUString> calleeServiceNames()
{
    return orv::Sequence<OUString>{OUString(u"com.tav.quor.pyorvtest.Callee")};
}

class Callee : public cppo::WeakImplHelper<pyorvtest::XCallee, lang::XServiceInfo>
{
public:
    OUString SAL_CALL integers(sal_Int8 a, sal_Int16 b, sal_Int32 c, sal_Int64 d) override
    {
        return OUString::number(a) + u" " + OUString::number(b) + u" " + OUString::number(c) +
               u" " + OUString::number(d);
    }
    OUString SAL_CALL unsigneds(sal_uInt16 a, sal_uInt32 b, sal_uInt64 c) override
    {
        return OUString::fromUtf8(
            (std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c)).c_str());
    }
    double SAL_CALL reals(double a, float b) override { return a + b; }
    bool SAL_CALL negate(bool b) override { return !b; }
    OUString SAL_CALL join(const OUString& a, const OUString& b) override { return a + b; }
    sal_Int32 SAL_CALL length(const OUString& s) override { return s.getLength(); }
    orv::Reference<pyorvtest::XCallee>
        SAL_CALL same(const orv::Reference<pyorvtest::XCallee>& x) override
    {
        return x;
    }
    orv::Reference<orv::XInterface>
        SAL_CALL identity(const orv::Reference<orv::XInterface>& x) override
    {
        return x;
    }
    sal_Unicode SAL_CALL next(sal_Unicode c) override { return static_cast<sal_Unicode>(c + 1); }
    orv::Any SAL_CALL echo(const orv::Any& a) override { return a; }
    orv::Sequence<sal_Int32> SAL_CALL twice(const orv::Sequence<sal_Int32>& s) override
    {
        orv::Sequence<sal_Int32> aRet(s.getLength());
        for (sal_Int32 i = 0; i < s.getLength(); ++i)
            aRet.getArray()[i] = 2 * s[i];
        return aRet;
    }
    OUString SAL_CALL nameOf(const com::tav::quor::beans::NamedValue& v) override { return v.Name; }
    sal_Int32 SAL_CALL modes(sal_Int32 a, sal_Int32& b) override
    {
        b = a + 1;
        return a;
    }
    sal_Int32 SAL_CALL none() override { return 7; }
    void SAL_CALL fail(const OUString& sMessage, sal_Int16 nPosition) override
    {
        if (nPosition < 0)
            throw orv::RuntimeException(sMessage, static_cast<cppo::OWeakObject*>(this));
        throw lang::IllegalArgumentException(sMessage, static_cast<cppo::OWeakObject*>(this),
                                             nPosition);
    }
    void SAL_CALL setListener(const orv::Reference<lang::XEventListener>& xListener) override
    {
        std::lock_guard aGuard(m_aMutex);
        m_xListener = xListener;
    }
    sal_Int32 SAL_CALL notify(sal_Int32 nTimes) override { return notifyHere(nTimes); }
    // The listener is called on a thread of the callee's own while this call waits for it: the
    // caller must have left the interpreter, or the thread never enters it.
    sal_Int32 SAL_CALL notifyFromThread(sal_Int32 nTimes) override
    {
        sal_Int32 nDone = 0;
        std::exception_ptr pError;
        std::thread aThread(
            [&]
            {
                try
                {
                    nDone = notifyHere(nTimes);
                }
                catch (...)
                {
                    pError = std::current_exception();
                }
            });
        aThread.join();
        if (pError)
            std::rethrow_exception(pError);
        return nDone;
    }
    OUString SAL_CALL getImplementationName() override { return calleeImplementationName(); }
    bool SAL_CALL supportsService(const OUString& rName) override
    {
        return cppo::supportsService(this, rName);
    }
    orv::Sequence<OUString> SAL_CALL getSupportedServiceNames() override
    {
        return calleeServiceNames();
    }

private:
    sal_Int32 notifyHere(sal_Int32 nTimes)
    {
        orv::Reference<lang::XEventListener> xListener;
        {
            std::lock_guard aGuard(m_aMutex);
            xListener = m_xListener;
        }
        if (!xListener.is())
            throw orv::RuntimeException(u"no listener", static_cast<cppo::OWeakObject*>(this));
        for (sal_Int32 i = 0; i < nTimes; ++i)
            xListener->disposing(lang::EventObject(static_cast<cppo::OWeakObject*>(this)));
        return nTimes;
    }

    std::mutex m_aMutex;
    orv::Reference<lang::XEventListener> m_xListener;
};

orv::Reference<orv::XInterface> createCallee(const orv::Reference<orv::XComponentContext>&)
{
    return static_cast<cppo::OWeakObject*>(new Callee);
}

const cppo::ImplementationEntry g_entries[] = {
    {createCallee, calleeImplementationName, calleeServiceNames, cppo::createSingleComponentFactory,
     nullptr, 0},
    {nullptr, nullptr, nullptr, nullptr, nullptr, 0},
};
} // namespace

OFFICE_COMPONENT_LIBRARY(g_entries)
