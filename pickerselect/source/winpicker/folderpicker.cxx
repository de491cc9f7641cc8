// The folder picker component over the picker's dialog.

#include "folderpicker.hxx"

#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <com/tav/quor/ui/dialogs/ExecutableDialogResults.hxx>
#include <cppo/supportsservice.hxx>
#include <guikit/svapp.hxx>
#include <osl/file.hxx>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace dialogs = com::tav::quor::ui::dialogs;
using rtl::OUString;

namespace
{
constexpr char16_t FOLDER_PICKER_GENERIC_SERVICE[] = u"com.tav.quor.ui.dialogs.FolderPicker";
} // namespace

namespace winpicker
{
void CFolderDialog::postModal(sal_Int16 nResult)
{
    if (nResult == RESULT_OK && !getFullFileName().empty())
        setDisplayDirectory(getFullFileName().front());
}
} // namespace winpicker

void CFolderPicker::setTitle(const OUString& rTitle)
{
    SolarMutexGuard aGuard;
    m_aTitle = rTitle;
}

sal_Int16 CFolderPicker::execute()
{
    SolarMutexGuard aGuard;
    m_aDialog.setTitle(m_aTitle.isEmpty() ? m_aDescription : m_aTitle);
    m_aChosen = OUString();
    const sal_Int16 nResult = m_aDialog.doModal();
    if (nResult == CFileOpenDialog::RESULT_ERROR)
        throw orv::RuntimeException(OUString(u"Error executing dialog"),
                                    static_cast<dialogs::XFolderPicker*>(this));
    if (nResult != CFileOpenDialog::RESULT_OK || m_aDialog.getFullFileName().empty())
        return dialogs::ExecutableDialogResults::CANCEL;
    m_aChosen = CFileOpenDialog::urlOfPath(m_aDialog.getFullFileName().front());
    return dialogs::ExecutableDialogResults::OK;
}

void CFolderPicker::setStartDirectory(const OUString& rDirectory)
{
    SolarMutexGuard aGuard;
    OUString aPath;
    if (!rDirectory.isEmpty() &&
        (!rDirectory.startsWithIgnoreAsciiCase(u"file:") ||
         osl::FileBase::getSystemPathFromFileURL(rDirectory, aPath) != osl::FileBase::E_None))
        throw lang::IllegalArgumentException(u"Invalid directory: " + rDirectory,
                                             static_cast<dialogs::XFolderPicker*>(this), 1);
    m_aDialog.setDisplayDirectory(aPath);
}

OUString CFolderPicker::getStartDirectory()
{
    SolarMutexGuard aGuard;
    return CFileOpenDialog::urlOfPath(m_aDialog.getLastDisplayDirectory());
}

OUString CFolderPicker::getDirectory()
{
    SolarMutexGuard aGuard;
    return m_aChosen;
}

void CFolderPicker::setDescription(const OUString& rDescription)
{
    SolarMutexGuard aGuard;
    m_aDescription = rDescription;
}

void CFolderPicker::cancel()
{
    SolarMutexGuard aGuard;
    m_aDialog.postCancel();
}

OUString CFolderPicker::getImplementationName()
{
    return OUString(winpicker::FOLDER_PICKER_IMPL_NAME);
}

bool CFolderPicker::supportsService(const OUString& rServiceName)
{
    return cppo::supportsService(this, rServiceName);
}

orv::Sequence<OUString> CFolderPicker::getSupportedServiceNames()
{
    return {OUString(winpicker::FOLDER_PICKER_SERVICE_NAME),
            OUString(FOLDER_PICKER_GENERIC_SERVICE)};
}

orv::Reference<orv::XInterface>
CreateSystemFolderPickerInstance(const orv::Reference<lang::XMultiServiceFactory>&)
{
    return orv::Reference<orv::XInterface>(static_cast<dialogs::XFolderPicker*>(new CFolderPicker));
}
