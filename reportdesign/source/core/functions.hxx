// A report's or a group's functions: named formulas in an ordered container.
#pragma once

#include "indexedelements.hxx"
#include "propertytable.hxx"

#include <com/tav/quor/container/XChild.hxx>
#include <com/tav/quor/container/XContainer.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/report/OptionalString.hxx>
#include <com/tav/quor/report/XFunction.hxx>
#include <com/tav/quor/report/XFunctions.hxx>
#include <cppo/basemutex.hxx>
#include <cppo/compbase.hxx>
#include <orv/WeakReference.hxx>

namespace reportdesign
{
namespace lang = com::tav::quor::lang;
namespace report = com::tav::quor::report;

// Declares a function component with bound properties and the indexed container that creates and
// links such functions. Access by name and the typed accessors work on the same members, because
// the table's entries call the accessors. Linking is the container's task: its hooks call
// setParent(), and the function refers back weakly. BaseMutex stands first among the bases so that
// m_aMutex exists before the component helper is constructed with it.
class OFunction
    : public cppo::BaseMutex,
      public cppo::WeakComponentImplHelper<report::XFunction, container::XChild, lang::XServiceInfo>
{
public:
    explicit OFunction(const orv::Reference<orv::XComponentContext>& xContext);

    static rtl::OUString getImplementationName_Static();
    static orv::Sequence<rtl::OUString> getSupportedServiceNames_Static();
    static orv::Reference<orv::XInterface>
    create(const orv::Reference<orv::XComponentContext>& xContext);

    RPT_FORWARD_PROPERTYSET(m_aProps)

    bool getPreEvaluated() override;
    void setPreEvaluated(bool b) override;
    bool getDeepTraversing() override;
    void setDeepTraversing(bool b) override;
    rtl::OUString getName() override;
    void setName(const rtl::OUString& s) override;
    rtl::OUString getFormula() override;
    void setFormula(const rtl::OUString& s) override;
    report::OptionalString getInitialFormula() override;
    void setInitialFormula(const report::OptionalString& a) override;

    orv::Reference<orv::XInterface> getParent() override;
    void setParent(const orv::Reference<orv::XInterface>& xParent) override;

    rtl::OUString getImplementationName() override;
    bool supportsService(const rtl::OUString& rName) override;
    orv::Sequence<rtl::OUString> getSupportedServiceNames() override;

    void dispose() override;

private:
    // Defined in functions.cxx, where the setters that instantiate it are; a call from another
    // source file would not link.
    template <class T> void set(const char16_t* pName, T& rMember, const T& rValue);

    // Its entries capture this as a plain pointer, which works because the table is a member and
    // ends with the object.
    PropertyTable m_aProps;
    report::OptionalString m_aInitialFormula;
    orv::Reference<orv::XComponentContext> m_xContext;
    // Weak, so that a function does not keep its container alive and the two cannot hold each
    // other in a cycle.
    orv::WeakReference<report::XFunctions> m_xParent;
    rtl::OUString m_sName;
    rtl::OUString m_sFormula;
    bool m_bPreEvaluated = false;
    bool m_bDeepTraversing = false;
};

// Adds to the generic container the making of functions and the upkeep of their parent link.
class OFunctions : public IndexedContainer<report::XFunctions, report::XFunction>
{
public:
    OFunctions(const orv::Reference<orv::XInterface>& xParent,
               const orv::Reference<orv::XComponentContext>& xContext);

    orv::Reference<report::XFunction> createFunction() override;

private:
    // A function belongs to the container it was inserted into; replacing leaves both parents.
    void elementAdded(const orv::Reference<report::XFunction>& xFunction) override;
    void elementRemoved(const orv::Reference<report::XFunction>& xFunction) override;
};

} // namespace reportdesign
