// The deep type detection of database documents: a package whose media type is the
// OpenDocument database's is of the office's database type.

#pragma once

#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <orv/Reference.hxx>
#include <orv/Sequence.hxx>
#include <rtl/ustring.hxx>

namespace dared
{
rtl::OUString databaseTypeDetectionImplementationName();
com::tav::quor::orv::Sequence<rtl::OUString> databaseTypeDetectionServiceNames();
com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> createDatabaseTypeDetection(
    const com::tav::quor::orv::Reference<com::tav::quor::lang::XMultiServiceFactory>&);
} // namespace dared
