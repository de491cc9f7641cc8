// The component the bridge's call tests call from Python (idl/pyorvtest.idl): it answers what it
// was given, raises on request and calls a Python listener back, on its own thread or another.

#include <office/componentlibrary.hxx>

#include <comphelper/basemutex.hxx>
#include <comphelper/proparrhlp.hxx>
#include <comphelper/propertycontainer.hxx>

#include <com/tav/quor/beans/NamedValue.hxx>
#include <com/tav/quor/beans/Property.hxx>
#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/lang/EventObject.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/XEventListener.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/pyorvtest/Numbers.hxx>
#include <com/tav/quor/pyorvtest/XCallee.hxx>
#include <com/tav/quor/pyorvtest/XNumberAttributes.hxx>
#include <com/tav/quor/pyorvtest/XNumberSource.hxx>
#include <cppo/compbase.hxx>
#include <cppo/factory.hxx>
#include <cppo/implbase.hxx>
#include <cppo/supportsservice.hxx>
#include <cppo/typeprovider.hxx>

#include <exception>
#include <mutex>
#include <string>
#include <thread>

namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace lang = com::tav::quor::lang;
namespace pyorvtest = com::tav::quor::pyorvtest;
using rtl::OUString;

namespace
{
// The one source of this name: both the instance's getImplementationName and the entry table at
// the end use it, so what is registered and what an object reports cannot differ.
OUString calleeImplementationName()
{
    return u"com.tav.quor.comp.pyorvtest.Callee";
}
// Also used twice, by the entry table and by getSupportedServiceNames; a service added here
// reaches both.
orv::Sequence<OUString> calleeServiceNames()
{
    return orv::Sequence<OUString>{OUString(u"com.tav.quor.pyorvtest.Callee")};
}

// An integer of any size in decimal.
template <class T> std::string decimal(T n)
{
    // Types shorter than int are promoted to it, which keeps their value, and wider ones pick the
    // overload of their own signedness: a sal_uInt64 of all one bits gives 18446744073709551615,
    // not -1.
    return std::to_string(n);
}
// sal_Int8 is a character type; taken through int it is written as a number, so -128 gives "-128".
template <> std::string decimal(sal_Int8 n)
{
    return std::to_string(int(n));
}

// The order of the values is fixed, smallest type first and signed before unsigned. Both numbers()
// and ask() end here, so a struct passed whole and the same values fetched one by one give the
// same text.
std::string textOf(const pyorvtest::Numbers& n)
{
    return decimal(n.Byte) + " " + decimal(n.Short) + " " + decimal(n.UnsignedShort) + " " +
           decimal(n.Long) + " " + decimal(n.UnsignedLong) + " " + decimal(n.Hyper) + " " +
           decimal(n.UnsignedHyper);
}

template <class T> std::string textOf(const orv::Sequence<T>& s)
{
    std::string aText;
    // The comma goes before each element but the first: {1,2,3} gives "1,2,3", one element has no
    // comma and an empty sequence gives an empty text.
    for (sal_Int32 i = 0; i < s.getLength(); ++i)
        aText += (i > 0 ? "," : "") + decimal(s[i]);
    return aText;
}

// Each attribute is kept in a member of exactly its own type, so the setters have no range to
// check: a number that does not fit must be dealt with before the call gets here.
class NumberAttributes : public cppo::WeakImplHelper<pyorvtest::XNumberAttributes>
{
public:
    sal_Int8 SAL_CALL getByte() override { return m_aValues.Byte; }
    void SAL_CALL setByte(sal_Int8 n) override { m_aValues.Byte = n; }
    sal_Int16 SAL_CALL getShort() override { return m_aValues.Short; }
    void SAL_CALL setShort(sal_Int16 n) override { m_aValues.Short = n; }
    sal_uInt16 SAL_CALL getUnsignedShort() override { return m_aValues.UnsignedShort; }
    void SAL_CALL setUnsignedShort(sal_uInt16 n) override { m_aValues.UnsignedShort = n; }
    sal_Int32 SAL_CALL getLong() override { return m_aValues.Long; }
    void SAL_CALL setLong(sal_Int32 n) override { m_aValues.Long = n; }
    sal_uInt32 SAL_CALL getUnsignedLong() override { return m_aValues.UnsignedLong; }
    void SAL_CALL setUnsignedLong(sal_uInt32 n) override { m_aValues.UnsignedLong = n; }
    sal_Int64 SAL_CALL getHyper() override { return m_aValues.Hyper; }
    void SAL_CALL setHyper(sal_Int64 n) override { m_aValues.Hyper = n; }
    sal_uInt64 SAL_CALL getUnsignedHyper() override { return m_aValues.UnsignedHyper; }
    void SAL_CALL setUnsignedHyper(sal_uInt64 n) override { m_aValues.UnsignedHyper = n; }

private:
    pyorvtest::Numbers m_aValues;
};

// The numbers as properties of the shared property container helper, each bound to its member.
class ContainerProperties : public comphelper::OBaseMutex,
                            public cppo::WeakComponentImplHelper<lang::XServiceInfo>,
                            public comphelper::OPropertyContainer,
                            public comphelper::OPropertyArrayUsageHelper<ContainerProperties>
{
public:
    // Bases are built in the order the class lists them, and this relies on it: the mutex comes
    // first, the component helper takes it, and the property container then takes the helper's
    // rBHelper. Another order would hand on something not yet built.
    ContainerProperties() : WeakComponentImplHelper(m_aMutex), OPropertyContainer(rBHelper)
    {
        // The container reads and writes the value through the address given, so the type beside
        // it must be that of the member. The handles 1 to 7 must stay distinct; attributes of 0
        // mark a property neither read-only nor bound.
        registerProperty(u"Byte", 1, 0, &m_aValues.Byte, orv::typeOf<sal_Int8>());
        registerProperty(u"Short", 2, 0, &m_aValues.Short, orv::typeOf<sal_Int16>());
        registerProperty(u"UnsignedShort", 3, 0, &m_aValues.UnsignedShort,
                         orv::typeOf<sal_uInt16>());
        registerProperty(u"Long", 4, 0, &m_aValues.Long, orv::typeOf<sal_Int32>());
        registerProperty(u"UnsignedLong", 5, 0, &m_aValues.UnsignedLong, orv::typeOf<sal_uInt32>());
        registerProperty(u"Hyper", 6, 0, &m_aValues.Hyper, orv::typeOf<sal_Int64>());
        registerProperty(u"UnsignedHyper", 7, 0, &m_aValues.UnsignedHyper,
                         orv::typeOf<sal_uInt64>());
    }
    orv::Any SAL_CALL queryInterface(const orv::Type& rType) override
    {
        // The component helper is asked first, so XInterface, which both bases could answer, comes
        // from one place and the object keeps one identity. The container only gets the types the
        // helper answers with an empty Any.
        orv::Any aRet = WeakComponentImplHelper::queryInterface(rType);
        return aRet.hasValue() ? aRet : OPropertyContainer::queryInterface(rType);
    }
    // Both bases declare acquire and release; sending both to the component helper gives the
    // object a single count, whichever interface a reference was taken through.
    void SAL_CALL acquire() noexcept override { WeakComponentImplHelper::acquire(); }
    void SAL_CALL release() noexcept override { WeakComponentImplHelper::release(); }
    orv::Sequence<orv::Type> SAL_CALL getTypes() override
    {
        // The types of both bases are joined, to match queryInterface, which also answers for
        // both.
        return cppo::OTypeCollection(OPropertyContainer::getTypes(),
                                     WeakComponentImplHelper::getTypes())
            .getTypes();
    }
    OUString SAL_CALL getImplementationName() override { return u"pyorvtest.ContainerProperties"; }
    bool SAL_CALL supportsService(const OUString&) override { return false; }
    orv::Sequence<OUString> SAL_CALL getSupportedServiceNames() override { return {}; }
    orv::Reference<beans::XPropertySetInfo> SAL_CALL getPropertySetInfo() override
    {
        return createPropertySetInfo(getInfoHelper());
    }
    // The usage helper keeps one array for the class and calls createArrayHelper when there is
    // none yet, so every instance must register the same properties.
    cppo::IPropertyArrayHelper& getInfoHelper() override { return *getArrayHelper(); }
    cppo::IPropertyArrayHelper* createArrayHelper() const override
    {
        // The list is filled from what the constructor registered, so a property added there needs
        // no second entry here.
        orv::Sequence<beans::Property> aProps;
        describeProperties(aProps);
        return new cppo::OPropertyArrayHelper(aProps);
    }

private:
    pyorvtest::Numbers m_aValues;
};

// A property set as components commonly write one: a value is taken by the plain extraction
// (operator >>=) into the property's member, which refuses only what does not widen.
class NumberProperties : public cppo::WeakImplHelper<beans::XPropertySet, beans::XPropertySetInfo>
{
public:
    // The object is its own property info, so the reference returned keeps the whole set alive.
    orv::Reference<beans::XPropertySetInfo> SAL_CALL getPropertySetInfo() override { return this; }
    void SAL_CALL setPropertyValue(const OUString& rName, const orv::Any& rValue) override
    {
        // Stays false when the extraction refuses the value, and the member then keeps its old
        // one. A short of 300 is refused for Byte but widened for Long.
        bool bTaken = false;
        if (rName == u"Byte")
            bTaken = rValue >>= m_aValues.Byte;
        else if (rName == u"Short")
            bTaken = rValue >>= m_aValues.Short;
        else if (rName == u"UnsignedShort")
            bTaken = rValue >>= m_aValues.UnsignedShort;
        else if (rName == u"Long")
            bTaken = rValue >>= m_aValues.Long;
        else if (rName == u"UnsignedLong")
            bTaken = rValue >>= m_aValues.UnsignedLong;
        else if (rName == u"Hyper")
            bTaken = rValue >>= m_aValues.Hyper;
        else if (rName == u"UnsignedHyper")
            bTaken = rValue >>= m_aValues.UnsignedHyper;
        else
            throw beans::UnknownPropertyException(rName, static_cast<cppo::OWeakObject*>(this));
        // An unknown name has already thrown above, so this is only about the value. The 1 is the
        // position of rValue, counted from 0.
        if (!bTaken)
            throw lang::IllegalArgumentException(u"not a value of the property " + rName,
                                                 static_cast<cppo::OWeakObject*>(this), 1);
    }
    // The Any has the type of the property, not of the value last set: a short 5 set as Long comes
    // back as a long 5.
    orv::Any SAL_CALL getPropertyValue(const OUString& rName) override
    {
        if (rName == u"Byte")
            return orv::Any(m_aValues.Byte);
        if (rName == u"Short")
            return orv::Any(m_aValues.Short);
        if (rName == u"UnsignedShort")
            return orv::Any(m_aValues.UnsignedShort);
        if (rName == u"Long")
            return orv::Any(m_aValues.Long);
        if (rName == u"UnsignedLong")
            return orv::Any(m_aValues.UnsignedLong);
        if (rName == u"Hyper")
            return orv::Any(m_aValues.Hyper);
        if (rName == u"UnsignedHyper")
            return orv::Any(m_aValues.UnsignedHyper);
        throw beans::UnknownPropertyException(rName, static_cast<cppo::OWeakObject*>(this));
    }
    // This and the next three methods keep no listener and setPropertyValue calls none, which fits
    // the attributes of 0 in property(): neither bound nor constrained.
    void SAL_CALL addPropertyChangeListener(
        const OUString&, const orv::Reference<beans::XPropertyChangeListener>&) override
    {
    }
    void SAL_CALL removePropertyChangeListener(
        const OUString&, const orv::Reference<beans::XPropertyChangeListener>&) override
    {
    }
    void SAL_CALL addVetoableChangeListener(
        const OUString&, const orv::Reference<beans::XVetoableChangeListener>&) override
    {
    }
    void SAL_CALL removeVetoableChangeListener(
        const OUString&, const orv::Reference<beans::XVetoableChangeListener>&) override
    {
    }

    orv::Sequence<beans::Property> SAL_CALL getProperties() override
    {
        // These names and types must agree with the comparisons in setPropertyValue and
        // getPropertyValue; a property added to one needs adding to all three.
        return orv::Sequence<beans::Property>{
            property(u"Byte", orv::typeOf<sal_Int8>()),
            property(u"Short", orv::typeOf<sal_Int16>()),
            property(u"UnsignedShort", orv::typeOf<sal_uInt16>()),
            property(u"Long", orv::typeOf<sal_Int32>()),
            property(u"UnsignedLong", orv::typeOf<sal_uInt32>()),
            property(u"Hyper", orv::typeOf<sal_Int64>()),
            property(u"UnsignedHyper", orv::typeOf<sal_uInt64>())};
    }
    beans::Property SAL_CALL getPropertyByName(const OUString& rName) override
    {
        // The list is built anew for each lookup and lives until the loop ends; the match is
        // returned as a copy.
        for (const beans::Property& rProperty : getProperties())
            if (rProperty.Name == rName)
                return rProperty;
        throw beans::UnknownPropertyException(rName, static_cast<cppo::OWeakObject*>(this));
    }
    bool SAL_CALL hasPropertyByName(const OUString& rName) override
    {
        for (const beans::Property& rProperty : getProperties())
            if (rProperty.Name == rName)
                return true;
        return false;
    }

private:
    static beans::Property property(const char16_t* pName, const orv::Type& rType)
    {
        // The first 0 is the handle, the same for every property, so they can be told apart only
        // by name; the last is the attributes.
        return beans::Property(OUString(pName), 0, rType, 0);
    }
    pyorvtest::Numbers m_aValues;
};

// Most methods answer from their arguments alone, so a test can compare what went in with what
// came back. The only state kept between calls is the listener.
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
    // The float is widened to double before the addition and brings its rounding along: 0.5 and
    // 0.1f give about 0.6000000015, not 0.6.
    double SAL_CALL reals(double a, float b) override { return a + b; }
    bool SAL_CALL negate(bool b) override { return !b; }
    OUString SAL_CALL join(const OUString& a, const OUString& b) override { return a + b; }
    // Counts UTF-16 units: a character outside the basic plane counts as 2 here, but as 1 in
    // Python's len.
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
    // The sum is made in int and cut back to 16 bits: 'a' gives 'b', and 0xFFFF wraps to 0.
    sal_Unicode SAL_CALL next(sal_Unicode c) override { return static_cast<sal_Unicode>(c + 1); }
    orv::Any SAL_CALL echo(const orv::Any& a) override { return a; }
    orv::Sequence<sal_Int32> SAL_CALL twice(const orv::Sequence<sal_Int32>& s) override
    {
        // The result is a new sequence of the same length, so the caller's stays as it was: {1,-2}
        // gives {2,-4}, and empty gives empty.
        orv::Sequence<sal_Int32> aRet(s.getLength());
        for (sal_Int32 i = 0; i < s.getLength(); ++i)
            aRet.getArray()[i] = 2 * s[i];
        return aRet;
    }
    OUString SAL_CALL nameOf(const com::tav::quor::beans::NamedValue& v) override { return v.Name; }
    sal_Int32 SAL_CALL modes(sal_Int32 a, sal_Int32& b) override
    {
        // The value b comes in with is not read: for a = 4 the call returns 4 and leaves 5 in b.
        b = a + 1;
        return a;
    }
    sal_Int32 SAL_CALL none() override { return 7; }
    void SAL_CALL fail(const OUString& sMessage, sal_Int16 nPosition) override
    {
        // The sign of the position picks the exception: -1 raises a RuntimeException, while 0 and
        // above raise an IllegalArgumentException that carries the position.
        if (nPosition < 0)
            throw orv::RuntimeException(sMessage, static_cast<cppo::OWeakObject*>(this));
        throw lang::IllegalArgumentException(sMessage, static_cast<cppo::OWeakObject*>(this),
                                             nPosition);
    }
    void SAL_CALL setListener(const orv::Reference<lang::XEventListener>& xListener) override
    {
        // Replaces the listener set before. A null reference clears it, and notify then fails with
        // "no listener".
        std::lock_guard aGuard(m_aMutex);
        m_xListener = xListener;
    }
    sal_Int32 SAL_CALL notify(sal_Int32 nTimes) override { return notifyHere(nTimes); }
    // The listener is called on a thread of the callee's own while this call waits for it: the
    // caller must have left the interpreter, or the thread never enters it.
    sal_Int32 SAL_CALL notifyFromThread(sal_Int32 nTimes) override
    {
        // The thread writes nDone and pError by reference and without a lock; that works because
        // they are read only after the join.
        sal_Int32 nDone = 0;
        std::exception_ptr pError;
        std::thread aThread(
            [&]
            {
                // An exception that left the thread's function would end the process, so it is
                // kept and thrown again on the caller's thread, as if the listener had been called
                // there.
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
    OUString SAL_CALL numbers(const pyorvtest::Numbers& n) override
    {
        return OUString::fromUtf8(textOf(n).c_str());
    }
    OUString SAL_CALL sequences(const orv::Sequence<sal_Int8>& b, const orv::Sequence<sal_Int16>& s,
                                const orv::Sequence<sal_uInt16>& us,
                                const orv::Sequence<sal_Int32>& l,
                                const orv::Sequence<sal_uInt32>& ul,
                                const orv::Sequence<sal_Int64>& h,
                                const orv::Sequence<sal_uInt64>& uh) override
    {
        // An empty sequence still keeps its place between the spaces: with b = {1,2} and the
        // others empty, the text is "1,2" and six spaces.
        return OUString::fromUtf8((textOf(b) + " " + textOf(s) + " " + textOf(us) + " " +
                                   textOf(l) + " " + textOf(ul) + " " + textOf(h) + " " +
                                   textOf(uh))
                                      .c_str());
    }
    OUString SAL_CALL ask(const orv::Reference<pyorvtest::XNumberSource>& x) override
    {
        // C++ leaves the order of these calls open, so a source must not count on being asked for
        // Byte first; the order in the text is fixed all the same.
        pyorvtest::Numbers n(x->getByte(), x->getShort(), x->getUnsignedShort(), x->getLong(),
                             x->getUnsignedLong(), x->getHyper(), x->getUnsignedHyper());
        return OUString::fromUtf8(textOf(n).c_str());
    }
    orv::Reference<pyorvtest::XNumberAttributes> SAL_CALL attributes() override
    {
        // A new object for each call: values set on one are not seen through the next.
        return new NumberAttributes;
    }
    orv::Reference<beans::XPropertySet> SAL_CALL properties() override
    {
        return new NumberProperties;
    }
    orv::Reference<beans::XPropertySet> SAL_CALL containerProperties() override
    {
        return new ContainerProperties;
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
    // Runs on whatever thread calls it: the caller's for notify, the callee's own for
    // notifyFromThread.
    sal_Int32 notifyHere(sal_Int32 nTimes)
    {
        orv::Reference<lang::XEventListener> xListener;
        {
            // The lock covers only the copy. A listener that calls setListener from within its
            // call would otherwise wait for this mutex, which is not recursive; the copy also
            // keeps the listener alive if it is replaced meanwhile.
            std::lock_guard aGuard(m_aMutex);
            xListener = m_xListener;
        }
        if (!xListener.is())
            throw orv::RuntimeException(u"no listener", static_cast<cppo::OWeakObject*>(this));
        // With 0 or a negative count the listener is not called and the count is returned as
        // given. An exception from the listener ends the loop and goes to the caller.
        for (sal_Int32 i = 0; i < nTimes; ++i)
            xListener->disposing(lang::EventObject(static_cast<cppo::OWeakObject*>(this)));
        return nTimes;
    }

    // Guards m_xListener.
    std::mutex m_aMutex;
    orv::Reference<lang::XEventListener> m_xListener;
};

orv::Reference<orv::XInterface> createCallee(const orv::Reference<orv::XComponentContext>&)
{
    // Callee has XInterface through more than one base, so the cast names the one to use. The
    // context is not needed.
    return static_cast<cppo::OWeakObject*>(new Callee);
}

// The row of nulls ends the table; new entries go before it.
const cppo::ImplementationEntry g_entries[] = {
    {createCallee, calleeImplementationName, calleeServiceNames, cppo::createSingleComponentFactory,
     nullptr, 0},
    {nullptr, nullptr, nullptr, nullptr, nullptr, 0},
};
} // namespace

// All of the above is local to this file, so the component is reached through the table passed
// here.
OFFICE_COMPONENT_LIBRARY(g_entries)
