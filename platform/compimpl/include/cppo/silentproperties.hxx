// The listener half of XPropertySet for a property set that notifies nobody.
#pragma once

#include <com/tav/quor/beans/XPropertySet.hxx>
#include <orv/Reference.hxx>
#include <rtl/ustring.hxx>

namespace cppo
{

/** The listener half of XPropertySet for a set that notifies nobody: its values never change
    on their own, so Base (which has XPropertySet among its interfaces) supplies only the
    values. */
template <class Base> class SilentProperties : public Base
{
public:
    using Base::Base;

    void addPropertyChangeListener(
        const rtl::OUString&,
        const orv::Reference<com::tav::quor::beans::XPropertyChangeListener>&) override
    {
    }
    void removePropertyChangeListener(
        const rtl::OUString&,
        const orv::Reference<com::tav::quor::beans::XPropertyChangeListener>&) override
    {
    }
    void addVetoableChangeListener(
        const rtl::OUString&,
        const orv::Reference<com::tav::quor::beans::XVetoableChangeListener>&) override
    {
    }
    void removeVetoableChangeListener(
        const rtl::OUString&,
        const orv::Reference<com::tav::quor::beans::XVetoableChangeListener>&) override
    {
    }
};

} // namespace cppo
