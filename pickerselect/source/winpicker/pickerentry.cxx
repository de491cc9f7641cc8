// The entry points of the file picker library.

#include "filepicker.hxx"

#include <office/componentlibrary.hxx>

namespace
{
rtl::OUString implementationName()
{
    return rtl::OUString(winpicker::FILE_PICKER_IMPL_NAME);
}

com::tav::quor::orv::Sequence<rtl::OUString> serviceNames()
{
    return {rtl::OUString(winpicker::FILE_PICKER_SERVICE_NAME)};
}
} // namespace

OFFICE_SERVICE_MANAGER_COMPONENT_LIBRARY(COMPONENT_ENVIRONMENT_MSCI, implementationName,
                                         serviceNames, cppo::createSingleFactory,
                                         CreateSystemFilePickerInstance)
