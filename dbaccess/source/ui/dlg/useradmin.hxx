// The user administration: the users of a connection's catalog, added, deleted and given new
// passwords, and the privilege grid of the selected user; every change goes to the database at
// once.

#pragma once

#include <control/tablegrantctrl.hxx>
#include <dlg/settingsdialog.hxx>
#include <misc/moduledbu.hxx>

#include <appframe/tabdlg.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <guikit/button.hxx>
#include <guikit/dialog.hxx>
#include <guikit/edit.hxx>
#include <guikit/ctrl.hxx>
#include <guikit/lstbox.hxx>

#include <memory>

namespace dared
{

/** The page and tab id of the user administration. */
constexpr sal_uInt16 USER_ADMIN_PAGE_ID = 19216;

/** A user's new password, given twice, after the old one. */
class OPasswordDialog : public ModalDialog
{
public:
    OPasswordDialog(Window* pParent, const rtl::OUString& rUserName);
    ~OPasswordDialog() override;

    rtl::OUString getOldPassword() const { return m_pOldPassword->GetText(); }
    rtl::OUString getNewPassword() const { return m_pNewPassword->GetText(); }

    FixedLine& userLine() { return *m_pUser; }
    Edit& oldPasswordEdit() { return *m_pOldPassword; }
    Edit& newPasswordEdit() { return *m_pNewPassword; }
    Edit& confirmEdit() { return *m_pConfirm; }
    OKButton& okButton() { return *m_pOK; }

private:
    DECL_LINK(OnOk, void*);
    DECL_LINK(OnOldPasswordModified, void*);

    std::unique_ptr<FixedLine> m_pUser;
    std::unique_ptr<FixedText> m_pOldLabel;
    std::unique_ptr<Edit> m_pOldPassword;
    std::unique_ptr<FixedText> m_pNewLabel;
    std::unique_ptr<Edit> m_pNewPassword;
    std::unique_ptr<FixedText> m_pConfirmLabel;
    std::unique_ptr<Edit> m_pConfirm;
    std::unique_ptr<OKButton> m_pOK;
    std::unique_ptr<CancelButton> m_pCancel;
    std::unique_ptr<HelpButton> m_pHelp;
};

/** The page: the user list, its three buttons and the privilege grid. */
class OUserAdmin : public OGenericAdministrationPage
{
public:
    OUserAdmin(Window* pParent, const QfxItemSet& rSet);
    ~OUserAdmin() override;

    static QfxTabPage* create(Window* pParent, const QfxItemSet& rSet);

    ListBox& userList() { return *m_pUserList; }
    PushButton& newUserButton() { return *m_pNewUser; }
    PushButton& changePasswordButton() { return *m_pChangePassword; }
    PushButton& deleteUserButton() { return *m_pDeleteUser; }
    OTableGrantControl& grantGrid() { return *m_pGrid; }

protected:
    void initControlsFromSet(const QfxItemSet& rSet, bool bSaveValue) override;
    void collectValueControls(WrapperList&) override {}
    void collectDisableOnlyControls(WrapperList&) override {}

private:
    DECL_LINK(OnUserSelected, void*);
    DECL_LINK(OnUserButton, PushButton*);

    /** Finds the users and tables of the connection, through the driver when it has none. */
    void attachUsers();
    void fillUserList();
    void addUser();
    void changePassword();
    void deleteUser();

    std::unique_ptr<FixedLine> m_pUserLine;
    std::unique_ptr<FixedText> m_pUserLabel;
    std::unique_ptr<ListBox> m_pUserList;
    std::unique_ptr<PushButton> m_pNewUser;
    std::unique_ptr<PushButton> m_pChangePassword;
    std::unique_ptr<PushButton> m_pDeleteUser;
    std::unique_ptr<FixedLine> m_pAccessLine;
    // the grid is a window whose owner deletes it
    OTableGrantControl* m_pGrid = nullptr;
    orv::Reference<com::tav::quor::qdbc::XConnection> m_xConnection;
    orv::Reference<com::tav::quor::container::XNameAccess> m_xUsers;
    rtl::OUString m_sConnectionUser;
};

/** The dialog of the one page, over a data source and its connection. */
class OUserAdminDlg : public QfxTabDialog,
                      public ODataSourceSettingsDialogBase,
                      private OModuleClient
{
public:
    /** rItems stays the caller's; a given connection is used and never disposed here. */
    OUserAdminDlg(Window* pParent, QfxItemSet& rItems,
                  const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB,
                  dataaccess::ODatabaseContext* pContext, const orv::Any& rDataSource,
                  const orv::Reference<com::tav::quor::qdbc::XConnection>& xConnection);
    ~OUserAdminDlg() override;

    /** 0 without showing when the database offers no users. */
    short Execute() override;

    const QfxItemSet* outputSet() const override { return &m_rItems; }
    QfxItemSet* writableOutputSet() override { return &m_rItems; }
    std::pair<orv::Reference<com::tav::quor::qdbc::XConnection>, bool> openConnection() override;
    /** The driver that made the dialog's own connection, else the settings' driver. */
    orv::Reference<com::tav::quor::qdbc::XDriver> driver() override;
    bool commitCurrentPage() override;
    void setDialogTitle(const rtl::OUString& rTitle) override { SetText(rTitle); }
    void PageCreated(sal_uInt16 nId, QfxTabPage& rPage) override;

    const orv::Reference<com::tav::quor::qdbc::XConnection>& connection() const
    {
        return m_xConnection;
    }

private:
    QfxItemSet& m_rItems;
    orv::Reference<com::tav::quor::qdbc::XConnection> m_xConnection;
    bool m_bOwnConnection;
};

} // namespace dared
