// The control models behind the report's control objects: what a fixed text, formatted field,
// image control or fixed line shows, as the form layer names it. The office has no form
// component library, so these are kept small: each holds the properties the report's property
// mediator keeps in step with the component, and tells its listeners of every change.
#pragma once

#include "propertytable.hxx"

#include <com/tav/quor/container/XChild.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/util/XCloneable.hxx>
#include <cppo/basemutex.hxx>
#include <cppo/implbase.hxx>
#include <orv/WeakReference.hxx>

#include <vector>

namespace reportdesign
{
namespace container = com::tav::quor::container;
namespace lang = com::tav::quor::lang;
namespace util = com::tav::quor::util;

/** The kinds of control model, each registered under its service name. */
enum class ControlModelKind
{
    FixedText,
    FormattedField,
    ImageControl,
    FixedLine,
};

class OControlModel : public cppo::BaseMutex,
                      public cppo::WeakImplHelper<beans::XPropertySet, container::XChild,
                                                  util::XCloneable, lang::XServiceInfo>
{
public:
    explicit OControlModel(ControlModelKind eKind);

    template <ControlModelKind KIND>
    static orv::Reference<orv::XInterface> create(const orv::Reference<orv::XComponentContext>&)
    {
        return static_cast<cppo::OWeakObject*>(new OControlModel(KIND));
    }
    template <ControlModelKind KIND> static rtl::OUString getImplementationName_Static()
    {
        return implementationNameOf(KIND);
    }
    template <ControlModelKind KIND>
    static orv::Sequence<rtl::OUString> getSupportedServiceNames_Static()
    {
        return {serviceNameOf(KIND)};
    }
    static rtl::OUString serviceNameOf(ControlModelKind eKind);
    static rtl::OUString implementationNameOf(ControlModelKind eKind);

    orv::Reference<beans::XPropertySetInfo> getPropertySetInfo() override
    {
        return m_aProps.getPropertySetInfo();
    }
    void setPropertyValue(const rtl::OUString& rName, const orv::Any& rValue) override
    {
        m_aProps.setPropertyValue(rName, rValue);
    }
    orv::Any getPropertyValue(const rtl::OUString& rName) override
    {
        return m_aProps.getPropertyValue(rName);
    }
    void addPropertyChangeListener(const rtl::OUString& rName,
                                   const orv::Reference<beans::XPropertyChangeListener>& x) override
    {
        m_aProps.addPropertyChangeListener(rName, x);
    }
    void
    removePropertyChangeListener(const rtl::OUString& rName,
                                 const orv::Reference<beans::XPropertyChangeListener>& x) override
    {
        m_aProps.removePropertyChangeListener(rName, x);
    }
    void addVetoableChangeListener(const rtl::OUString& rName,
                                   const orv::Reference<beans::XVetoableChangeListener>& x) override
    {
        m_aProps.addVetoableChangeListener(rName, x);
    }
    void
    removeVetoableChangeListener(const rtl::OUString& rName,
                                 const orv::Reference<beans::XVetoableChangeListener>& x) override
    {
        m_aProps.removeVetoableChangeListener(rName, x);
    }

    orv::Reference<orv::XInterface> getParent() override;
    void setParent(const orv::Reference<orv::XInterface>& xParent) override;
    /** A model of the same kind with the same values and no parent. */
    orv::Reference<util::XCloneable> createClone() override;

    rtl::OUString getImplementationName() override;
    bool supportsService(const rtl::OUString& rName) override;
    orv::Sequence<rtl::OUString> getSupportedServiceNames() override;

private:
    template <class T> void addValue(const char16_t* pName, const T& rDefault);
    template <class T> void addMaybeVoid(const char16_t* pName);
    void store(std::size_t nIndex, const rtl::OUString& rName, const orv::Any& rValue);

    ControlModelKind m_eKind;
    PropertyTable m_aProps;
    std::vector<orv::Any> m_aValues;
    orv::WeakReference<orv::XInterface> m_xParent;
};

} // namespace reportdesign
