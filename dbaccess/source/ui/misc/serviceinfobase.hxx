// A component base of the module with the service information of TYPE added (its static
// implementation and service names); the base's interfaces are answered first.

#pragma once

#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <cppo/queryinterface.hxx>
#include <cppo/supportsservice.hxx>
#include <cppo/typeprovider.hxx>

#include <utility>

namespace dared
{

// Adds XServiceInfo to an existing component base. Interface queries and the type list go to Base
// and are then extended, while reference counting stays wholly with Base, so the object has a
// single count. The service information comes from static functions that TYPE must supply.
template <class Base, class TYPE>
class OServiceInfoBase : public Base, public com::tav::quor::lang::XServiceInfo
{
public:
    template <class... Args>
    explicit OServiceInfoBase(Args&&... args) : Base(std::forward<Args>(args)...)
    {
    }

    com::tav::quor::orv::Any queryInterface(const com::tav::quor::orv::Type& rType) override
    {
        com::tav::quor::orv::Any aRet = Base::queryInterface(rType);
        // An empty Any means that Base does not know the type; only then is this class's own
        // XServiceInfo offered.
        if (!aRet.hasValue())
            aRet =
                cppo::queryInterface(rType, static_cast<com::tav::quor::lang::XServiceInfo*>(this));
        return aRet;
    }
    void acquire() noexcept override { Base::acquire(); }
    void release() noexcept override { Base::release(); }
    com::tav::quor::orv::Sequence<com::tav::quor::orv::Type> getTypes() override
    {
        return cppo::OTypeCollection(
                   Base::getTypes(),
                   com::tav::quor::orv::Sequence<com::tav::quor::orv::Type>{
                       com::tav::quor::orv::typeOf<com::tav::quor::lang::XServiceInfo>()})
            .getTypes();
    }

    rtl::OUString getImplementationName() override { return TYPE::getImplementationName_Static(); }
    bool supportsService(const rtl::OUString& rServiceName) override
    {
        // The helper searches the names that this object's getSupportedServiceNames returns, so
        // the two answers agree.
        return cppo::supportsService(this, rServiceName);
    }
    com::tav::quor::orv::Sequence<rtl::OUString> getSupportedServiceNames() override
    {
        return TYPE::getSupportedServiceNames_Static();
    }
};

} // namespace dared
