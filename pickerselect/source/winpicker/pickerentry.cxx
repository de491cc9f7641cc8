// The entry points of the file picker library: the file picker and the folder picker.

#include "filepicker.hxx"
#include "folderpicker.hxx"

#include <office/componentlibrary.hxx>

#include <com/tav/quor/lang/XMultiComponentFactory.hxx>

namespace
{
namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;

orv::Reference<lang::XMultiServiceFactory>
serviceManagerOf(const orv::Reference<orv::XComponentContext>& xContext)
{
    return xContext.is() ? orv::Reference<lang::XMultiServiceFactory>(xContext->getServiceManager(),
                                                                      orv::QUERY)
                         : orv::Reference<lang::XMultiServiceFactory>();
}

orv::Reference<orv::XInterface> createFilePicker(const orv::Reference<orv::XComponentContext>& x)
{
    return CreateSystemFilePickerInstance(serviceManagerOf(x));
}
orv::Reference<orv::XInterface> createFolderPicker(const orv::Reference<orv::XComponentContext>& x)
{
    return CreateSystemFolderPickerInstance(serviceManagerOf(x));
}

rtl::OUString filePickerName()
{
    return rtl::OUString(winpicker::FILE_PICKER_IMPL_NAME);
}
orv::Sequence<rtl::OUString> filePickerServices()
{
    return {rtl::OUString(winpicker::FILE_PICKER_SERVICE_NAME)};
}
rtl::OUString folderPickerName()
{
    return rtl::OUString(winpicker::FOLDER_PICKER_IMPL_NAME);
}
orv::Sequence<rtl::OUString> folderPickerServices()
{
    return {rtl::OUString(winpicker::FOLDER_PICKER_SERVICE_NAME)};
}

const cppo::ImplementationEntry ENTRIES[] = {{createFilePicker, filePickerName, filePickerServices,
                                              cppo::createSingleComponentFactory, nullptr, 0},
                                             {createFolderPicker, folderPickerName,
                                              folderPickerServices,
                                              cppo::createSingleComponentFactory, nullptr, 0},
                                             {nullptr, nullptr, nullptr, nullptr, nullptr, 0}};
} // namespace

OFFICE_COMPONENT_LIBRARY(ENTRIES)
