// Numbers for components without a title of their own ("Untitled 2"): each component leases
// the smallest number nobody holds and keeps it until it is released or the component dies.

#pragma once

#include <com/tav/quor/frame/XUntitledNumbers.hxx>
#include <cppo/implbase.hxx>
#include <orv/WeakReference.hxx>
#include <osl/mutex.hxx>

#include <map>

namespace comphelper
{

class NumberedCollection : public cppo::WeakImplHelper<com::tav::quor::frame::XUntitledNumbers>
{
public:
    NumberedCollection();
    ~NumberedCollection() override;

    /** The object the numbers belong to: the context of the errors raised. */
    void setOwner(const com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>& xOwner);
    void setUntitledPrefix(const rtl::OUString& rPrefix);

    /** The component's number: the one it holds, else the smallest free one (from 1). A null
        component raises IllegalArgumentException. */
    sal_Int32 leaseNumber(
        const com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>& xComponent) override;
    /** INVALID_NUMBER (0) raises IllegalArgumentException; a number nobody holds is ignored. */
    void releaseNumber(sal_Int32 nNumber) override;
    /** A null component raises IllegalArgumentException; one without a number is ignored. */
    void releaseNumberForComponent(
        const com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>& xComponent) override;
    rtl::OUString getUntitledPrefix() override;

private:
    /** Numbers of components that have died become free again. */
    void dropDead();
    com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> owner();

    osl::Mutex m_aMutex;
    com::tav::quor::orv::WeakReference<com::tav::quor::orv::XInterface> m_xOwner;
    rtl::OUString m_sUntitledPrefix;
    // number → component, held weakly: a number does not keep its component alive
    std::map<sal_Int32, com::tav::quor::orv::WeakReference<com::tav::quor::orv::XInterface>>
        m_aNumbers;
};

} // namespace comphelper
