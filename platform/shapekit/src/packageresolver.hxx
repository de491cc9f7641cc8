// What the graphic and embedded-object resolvers share: their package storage, given when made
// or once through initialize, their lock and their service names by mode.

#pragma once

#include <com/tav/quor/embed/XStorage.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/XInitialization.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <cppo/implbase.hxx>
#include <cppo/supportsservice.hxx>
#include <orv/Any.hxx>
#include <orv/Sequence.hxx>

#include <mutex>

namespace qvx
{
// Holds the package storage and the mode for a resolver built on it. The storage arrives through
// the constructor or through one successful initialize call, and mbRead, fixed at construction,
// picks which service name is reported. Failures in initialize leave as an
// IllegalArgumentException raised by refuse, which names this object as the source.
template <class Resolver>
class PackageResolver : public cppo::WeakImplHelper<Resolver, com::tav::quor::lang::XInitialization,
                                                    com::tav::quor::lang::XServiceInfo>
{
public:
    /** The storage: exactly one argument, given once. */
    void
    initialize(const com::tav::quor::orv::Sequence<com::tav::quor::orv::Any>& rArguments) override
    {
        std::lock_guard aGuard(maMutex);
        com::tav::quor::orv::Reference<com::tav::quor::embed::XStorage> xStorage;
        // The argument is extracted into a local first, so a refused call leaves mxStorage as it
        // was. The third test turns away an argument that holds a null reference.
        if (rArguments.getLength() != 1 || !(rArguments[0] >>= xStorage) || !xStorage.is())
            refuse(u"a resolver takes one argument, the package storage");
        // A storage passed to the constructor counts too: after that, initialize always ends here.
        if (mxStorage.is())
            refuse(u"the resolver has its storage already");
        mxStorage = xStorage;
    }

    rtl::OUString getImplementationName() override { return mpImplementation; }
    bool supportsService(const rtl::OUString& rName) override
    {
        return cppo::supportsService(this, rName);
    }
    com::tav::quor::orv::Sequence<rtl::OUString> getSupportedServiceNames() override
    {
        // One name only, by mode: a reading resolver gives the import service, a writing one the
        // export service.
        return {mbRead ? mpImportService : mpExportService};
    }

protected:
    // The three name pointers are kept, not copied, so the strings must outlive the object, as
    // literals do.
    PackageResolver(bool bRead, const char16_t* pImplementation, const char16_t* pImportService,
                    const char16_t* pExportService,
                    const com::tav::quor::orv::Reference<com::tav::quor::embed::XStorage>& xStorage)
        : mbRead(bRead), mpImplementation(pImplementation), mpImportService(pImportService),
          mpExportService(pExportService), mxStorage(xStorage)
    {
    }

    cppo::OWeakObject* self() { return static_cast<cppo::OWeakObject*>(this); }
    [[noreturn]] void refuse(const rtl::OUString& rWhy)
    {
        throw com::tav::quor::lang::IllegalArgumentException(rWhy, self(), 0);
    }

    const bool mbRead;
    const char16_t* const mpImplementation;
    const char16_t* const mpImportService;
    const char16_t* const mpExportService;
    std::mutex maMutex; // after the solar mutex, where both are taken
    com::tav::quor::orv::Reference<com::tav::quor::embed::XStorage> mxStorage;
};
} // namespace qvx
