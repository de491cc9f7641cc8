// The choice between the desktop's, the system's and the office's own pickers.

#include "pickerselector.hxx"

#include <office/componentlibrary.hxx>

#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <cppo/exception.hxx>
#include <guikit/svapp.hxx>
#include <itemstore/miscoptions.hxx>
#include <itemstore/pickerhistory.hxx>

#include <array>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
using rtl::OUString;

namespace
{
struct PickerServices
{
    const char16_t* pGnome;
    const char16_t* pKde;
    const char16_t* pAqua;
    const char16_t* pSystem;
    const char16_t* pOffice;
    void (*pRemember)(const orv::Reference<orv::XInterface>&);
};

const PickerServices FILE_PICKERS = {
    u"com.tav.quor.ui.dialogs.GtkFilePicker",    u"com.tav.quor.ui.dialogs.KDEFilePicker",
    u"com.tav.quor.ui.dialogs.AquaFilePicker",   u"com.tav.quor.ui.dialogs.SystemFilePicker",
    u"com.tav.quor.ui.dialogs.OfficeFilePicker", qvt::addFilePicker};
const PickerServices FOLDER_PICKERS = {
    u"com.tav.quor.ui.dialogs.GtkFolderPicker",    u"com.tav.quor.ui.dialogs.KDEFolderPicker",
    u"com.tav.quor.ui.dialogs.AquaFolderPicker",   u"com.tav.quor.ui.dialogs.SystemFolderPicker",
    u"com.tav.quor.ui.dialogs.OfficeFolderPicker", qvt::addFolderPicker};

OUString systemService(const PickerServices& rServices)
{
    const OUString aDesktop = Application::GetDesktopEnvironment();
    if (aDesktop.equalsIgnoreAsciiCase(u"gnome"))
        return rServices.pGnome;
    if (aDesktop.equalsIgnoreAsciiCase(u"kde"))
        return rServices.pKde;
    if (aDesktop.equalsIgnoreAsciiCase(u"macosx"))
        return rServices.pAqua;
    return rServices.pSystem;
}

orv::Reference<orv::XInterface> create(const orv::Reference<orv::XComponentContext>& xContext,
                                       const PickerServices& rServices)
{
    if (!xContext.is())
        return {};
    const orv::Reference<lang::XMultiComponentFactory> xManager = xContext->getServiceManager();
    if (!xManager.is())
        return {};
    orv::Reference<orv::XInterface> xPicker;
    if (QvtMiscOptions().UseSystemFileDialog())
    {
        try
        {
            xPicker = xManager->createInstanceWithContext(systemService(rServices), xContext);
        }
        catch (const orv::Exception&)
        {
            // The desktop's or the system's picker is missing or failed: the office's own serves.
            cppo::logDroppedException();
        }
    }
    if (!xPicker.is())
        xPicker = xManager->createInstanceWithContext(OUString(rServices.pOffice), xContext);
    if (xPicker.is())
        rServices.pRemember(xPicker);
    return xPicker;
}

OUString filePickerImplementation()
{
    return OUString(u"com.tav.quor.comp.pickerselect.FilePicker");
}
orv::Sequence<OUString> filePickerServices()
{
    return {OUString(u"com.tav.quor.ui.dialogs.FilePicker")};
}
OUString folderPickerImplementation()
{
    return OUString(u"com.tav.quor.comp.pickerselect.FolderPicker");
}
orv::Sequence<OUString> folderPickerServices()
{
    return {OUString(u"com.tav.quor.ui.dialogs.FolderPicker")};
}

const cppo::ImplementationEntry ENTRIES[] = {
    {pickerselect::CreateFilePickerSelector, filePickerImplementation, filePickerServices,
     cppo::createSingleComponentFactory, nullptr, 0},
    {pickerselect::CreateFolderPickerSelector, folderPickerImplementation, folderPickerServices,
     cppo::createSingleComponentFactory, nullptr, 0},
    {nullptr, nullptr, nullptr, nullptr, nullptr, 0}};
} // namespace

namespace pickerselect
{
orv::Reference<orv::XInterface>
CreateFilePickerSelector(const orv::Reference<orv::XComponentContext>& xContext)
{
    return create(xContext, FILE_PICKERS);
}

orv::Reference<orv::XInterface>
CreateFolderPickerSelector(const orv::Reference<orv::XComponentContext>& xContext)
{
    return create(xContext, FOLDER_PICKERS);
}
} // namespace pickerselect

OFFICE_COMPONENT_LIBRARY(ENTRIES)
