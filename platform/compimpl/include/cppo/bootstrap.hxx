// Bootstrapping a full component context.
//
// compimpl does not link the office library (layering), so the context is made by the office
// library's C entry below, which compimpl finds at run time in liboffice.so next to
// libcompimpl.so.

#pragma once

#include <rtl/ustring.h>
#include <rtl/ustring.hxx>
#include <cppo/detail/base.hxx>

namespace com::tav::quor::orv
{
class XComponentContext;
}

extern "C"
{

    /** Implemented by liboffice.so.

        Builds the initial component context from the ini file at iniURL (a file URL; an empty
        string means the office's default ini). On success stores an acquired context in *out.
        Failures are thrown as the component exceptions (RuntimeException and the registry kinds);
        both libraries are C++ built by the same compiler, so the throw crosses this entry safely.
     */
    void office_bootstrapInitialComponentContext(rtl_uString* iniURL,
                                                 ::com::tav::quor::orv::XComponentContext** out);

    typedef void (*office_BootstrapFunction)(rtl_uString* iniURL,
                                             ::com::tav::quor::orv::XComponentContext** out);
}

#define OFFICE_BOOTSTRAP_ENTRY "office_bootstrapInitialComponentContext"

namespace cppo
{

/** The context of the office's default ini. */
::com::tav::quor::orv::Reference<::com::tav::quor::orv::XComponentContext>
defaultBootstrap_InitialComponentContext();

/** The context described by the ini file at iniURL. */
::com::tav::quor::orv::Reference<::com::tav::quor::orv::XComponentContext>
defaultBootstrap_InitialComponentContext(const ::rtl::OUString& iniURL);

} // namespace cppo
