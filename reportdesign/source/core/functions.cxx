// A report's or group's functions: named formulas with their settings in an ordered container.
#include "functions.hxx"

#include <cppo/supportsservice.hxx>

namespace reportdesign
{
using rtl::OUString;

// Implements a named formula as a component with bound properties, and the container that creates
// such functions. The constructor registers five properties whose entries call the typed getters
// and setters, so both ways of access share the same members under m_aMutex. Setters pass through
// set(), which leaves locking, storing and notifying to setBound(). A new function has no parent;
// the container sets it in elementAdded() and takes it away in elementRemoved().
OFunction::OFunction(const orv::Reference<orv::XComponentContext>& xContext)
    : cppo::WeakComponentImplHelper<report::XFunction, container::XChild, lang::XServiceInfo>(
          m_aMutex),
      m_aProps(m_aMutex, static_cast<report::XFunction*>(this)), m_xContext(xContext)
{
    m_aProps.add<bool>(
        u"PreEvaluated", [this] { return getPreEvaluated(); },
        [this](bool b) { setPreEvaluated(b); });
    m_aProps.add<bool>(
        u"DeepTraversing", [this] { return getDeepTraversing(); },
        [this](bool b) { setDeepTraversing(b); });
    m_aProps.add<OUString>(
        u"Name", [this] { return getName(); }, [this](OUString s) { setName(s); });
    m_aProps.add<OUString>(
        u"Formula", [this] { return getFormula(); }, [this](OUString s) { setFormula(s); });
    m_aProps.add<report::OptionalString>(
        u"InitialFormula", [this] { return getInitialFormula(); },
        [this](report::OptionalString a) { setInitialFormula(a); });
}

OUString OFunction::getImplementationName_Static()
{
    return u"com.tav.quor.comp.report.OFunction";
}

orv::Sequence<OUString> OFunction::getSupportedServiceNames_Static()
{
    return {OUString(u"com.tav.quor.report.Function")};
}

orv::Reference<orv::XInterface>
OFunction::create(const orv::Reference<orv::XComponentContext>& xContext)
{
    // The class reaches XInterface through several bases, so the cast picks one path for the
    // conversion.
    return static_cast<cppo::OWeakObject*>(new OFunction(xContext));
}

// Every set notifies, also of an equal value: listeners of a function see each set.
template <class T> void OFunction::set(const char16_t* pName, T& rMember, const T& rValue)
{
    // The setters take no guard of their own; the mutex is handed on here. OGroup::set passes
    // WhenDifferent at this point, so the two classes differ when an equal value is set.
    setBound(m_aMutex, m_aProps, pName, rMember, rValue, ChangeNotify::Always);
}

bool OFunction::getPreEvaluated()
{
    osl::MutexGuard aGuard(m_aMutex);
    return m_bPreEvaluated;
}
void OFunction::setPreEvaluated(bool b)
{
    set(u"PreEvaluated", m_bPreEvaluated, b);
}
bool OFunction::getDeepTraversing()
{
    osl::MutexGuard aGuard(m_aMutex);
    return m_bDeepTraversing;
}
void OFunction::setDeepTraversing(bool b)
{
    set(u"DeepTraversing", m_bDeepTraversing, b);
}
OUString OFunction::getName()
{
    osl::MutexGuard aGuard(m_aMutex);
    return m_sName;
}
void OFunction::setName(const OUString& s)
{
    set(u"Name", m_sName, s);
}
OUString OFunction::getFormula()
{
    osl::MutexGuard aGuard(m_aMutex);
    return m_sFormula;
}
void OFunction::setFormula(const OUString& s)
{
    set(u"Formula", m_sFormula, s);
}
report::OptionalString OFunction::getInitialFormula()
{
    osl::MutexGuard aGuard(m_aMutex);
    return m_aInitialFormula;
}
void OFunction::setInitialFormula(const report::OptionalString& a)
{
    set(u"InitialFormula", m_aInitialFormula, a);
}

orv::Reference<orv::XInterface> OFunction::getParent()
{
    osl::MutexGuard aGuard(m_aMutex);
    // The weak reference yields nothing before an insert or once the container is gone, and the
    // query then returns an empty reference instead of throwing.
    return orv::Reference<orv::XInterface>(m_xParent.get(), orv::QUERY);
}

void OFunction::setParent(const orv::Reference<orv::XInterface>& xParent)
{
    osl::MutexGuard aGuard(m_aMutex);
    // An empty parent detaches the function and must be handled first, as the throwing query below
    // would reject it.
    if (!xParent.is())
    {
        m_xParent = orv::Reference<report::XFunctions>();
        return;
    }
    // An object that is not a functions container throws here, before the assignment, so the
    // former parent stays in place.
    orv::Reference<report::XFunctions> xFunctions(xParent, orv::QUERY_THROW);
    m_xParent = xFunctions;
}

OUString OFunction::getImplementationName()
{
    return getImplementationName_Static();
}
bool OFunction::supportsService(const OUString& rName)
{
    return cppo::supportsService(this, rName);
}
orv::Sequence<OUString> OFunction::getSupportedServiceNames()
{
    return getSupportedServiceNames_Static();
}

void OFunction::dispose()
{
    m_aProps.dispose();
    WeakComponentImplHelper::dispose();
}

OFunctions::OFunctions(const orv::Reference<orv::XInterface>& xParent,
                       const orv::Reference<orv::XComponentContext>& xContext)
    : IndexedContainer(xParent, xContext)
{
}

orv::Reference<report::XFunction> OFunctions::createFunction()
{
    // The function comes back without a parent and outside the container; the caller still has to
    // insert it.
    return new OFunction(m_xContext);
}

void OFunctions::elementAdded(const orv::Reference<report::XFunction>& xFunction)
{
    // The parent link is set through XChild, which XFunction does not offer by itself. source()
    // must offer XFunctions, or setParent() throws.
    orv::Reference<container::XChild>(xFunction, orv::QUERY_THROW)->setParent(source());
}

void OFunctions::elementRemoved(const orv::Reference<report::XFunction>& xFunction)
{
    // The empty reference takes the early branch of OFunction::setParent(), which clears the link.
    orv::Reference<container::XChild>(xFunction, orv::QUERY_THROW)
        ->setParent(orv::Reference<orv::XInterface>());
}

} // namespace reportdesign
