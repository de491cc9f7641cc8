// Document storages through the office's storage factory service.

#pragma once

#include <com/tav/quor/embed/XStorage.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/lang/XSingleServiceFactory.hxx>
#include <orv/Reference.hxx>
#include <rtl/ustring.hxx>

namespace comphelper
{
class OStorageHelper
{
public:
    /** The storage factory of the service factory; throws RuntimeException when it has none. */
    static com::tav::quor::orv::Reference<com::tav::quor::lang::XSingleServiceFactory>
    GetStorageFactory(
        const com::tav::quor::orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xFactory);

    /** A new, empty storage in memory. */
    static com::tav::quor::orv::Reference<com::tav::quor::embed::XStorage> GetTemporaryStorage(
        const com::tav::quor::orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xFactory);

    /** The storage of a URL opened with the element modes nMode; the factory's errors (an
        IOException for a file that is no package) pass through. */
    static com::tav::quor::orv::Reference<com::tav::quor::embed::XStorage> GetStorageFromURL(
        const rtl::OUString& rURL, sal_Int32 nMode,
        const com::tav::quor::orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xFactory);
};

class MimeConfigurationHelper
{
public:
    /** The document service that handles documents of the media type; empty when none does. */
    static rtl::OUString GetDocServiceNameFromMediaType(const rtl::OUString& rMediaType);
};
} // namespace comphelper
