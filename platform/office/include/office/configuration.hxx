// The office's configuration provider.
//
// Service "com.tav.quor.configuration.ConfigurationProvider", implementation
// "com.tav.quor.comp.configuration.ConfigurationProvider". It creates
// "com.tav.quor.configuration.ConfigurationAccess" (read-only) and
// "com.tav.quor.configuration.ConfigurationUpdateAccess" (writable) on a node path, with the
// arguments "nodepath" (string), "depth" (long, -1 unlimited) and "lazywrite" (boolean), each
// as a PropertyValue or NamedValue; a bare string argument is the node path.
//
// The data lives in a configuration directory (platform/office/config/README.md):
// defaults/<root>.qcd declares a root and its default values, user/<root>.qcu holds what
// commits changed. Every provider over the same directory shares one copy of the data.

#pragma once

#include <orv/Reference.hxx>
#include <rtl/ustring.hxx>

namespace com::tav::quor::container
{
class XSet;
}
namespace com::tav::quor::lang
{
class XMultiServiceFactory;
class XSingleServiceFactory;
} // namespace com::tav::quor::lang

namespace office
{

/** A provider over the configuration directory (file URL or system path). */
::com::tav::quor::orv::Reference<::com::tav::quor::lang::XMultiServiceFactory>
createConfigurationProvider(const rtl::OUString& configDirURL);

/** The factory of providers over the directory, for a service manager: it offers
    XSingleServiceFactory, XSingleComponentFactory and XServiceInfo. Providers it makes share
    the directory's data. */
::com::tav::quor::orv::Reference<::com::tav::quor::lang::XSingleServiceFactory>
createConfigurationProviderFactory(const rtl::OUString& configDirURL);

/** Inserts createConfigurationProviderFactory(configDirURL) into the service manager. */
void registerConfigurationProvider(
    const ::com::tav::quor::orv::Reference<::com::tav::quor::container::XSet>& serviceManager,
    const rtl::OUString& configDirURL);

} // namespace office
