// The office's folder picker: the open dialog of the file picker showing folders only, in which
// OK chooses the folder named in the name box or, with none named, the folder shown.

#pragma once

#include "fileopendialog.hxx"

#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/ui/dialogs/XFolderPicker.hxx>
#include <com/tav/quor/util/XCancellable.hxx>
#include <cppo/implbase.hxx>

namespace winpicker
{
inline constexpr char16_t FOLDER_PICKER_IMPL_NAME[] = u"com.tav.quor.ui.dialogs.Win32FolderPicker";
inline constexpr char16_t FOLDER_PICKER_SERVICE_NAME[] =
    u"com.tav.quor.ui.dialogs.SystemFolderPicker";

// The dialog of a folder picker: the next run starts in the folder chosen last.
class CFolderDialog : public CFileOpenDialog
{
public:
    CFolderDialog() : CFileOpenDialog(true, 0) { setFolderMode(true); }

protected:
    void postModal(sal_Int16 nResult) override;
};
} // namespace winpicker

class CFolderPicker : public cppo::WeakImplHelper<com::tav::quor::ui::dialogs::XFolderPicker,
                                                  com::tav::quor::util::XCancellable,
                                                  com::tav::quor::lang::XServiceInfo>
{
public:
    CFolderPicker() = default;

    // XExecutableDialog
    void SAL_CALL setTitle(const rtl::OUString& rTitle) override;
    sal_Int16 SAL_CALL execute() override;
    // XFolderPicker: folders as file URLs; another URL raises IllegalArgumentException.
    void SAL_CALL setStartDirectory(const rtl::OUString& rDirectory) override;
    rtl::OUString SAL_CALL getStartDirectory() override;
    rtl::OUString SAL_CALL getDirectory() override;
    // The dialog's title while none was set.
    void SAL_CALL setDescription(const rtl::OUString& rDescription) override;
    // XCancellable
    void SAL_CALL cancel() override;
    // XServiceInfo
    rtl::OUString SAL_CALL getImplementationName() override;
    bool SAL_CALL supportsService(const rtl::OUString& rServiceName) override;
    com::tav::quor::orv::Sequence<rtl::OUString> SAL_CALL getSupportedServiceNames() override;

    winpicker::CFolderDialog& dialog() { return m_aDialog; }

private:
    winpicker::CFolderDialog m_aDialog;
    rtl::OUString m_aTitle;
    rtl::OUString m_aDescription;
    rtl::OUString m_aChosen;
};

// The factory's creation function: a folder picker as its XFolderPicker.
com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> CreateSystemFolderPickerInstance(
    const com::tav::quor::orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xServiceMgr);
