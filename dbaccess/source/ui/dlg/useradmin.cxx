// The user administration: the users of the connection's catalog, the password dialogs that add
// a user or change a password, and the privileges grid of the selected user.
#include <dlg/useradmin.hxx>

#include <misc/dbuitools.hxx>

#include <appframe/passwd.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/container/ElementExistException.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/qdbc/XDatabaseMetaData.hxx>
#include <com/tav/quor/qdbcx/XAppend.hxx>
#include <com/tav/quor/qdbcx/XAuthorizable.hxx>
#include <com/tav/quor/qdbcx/XDataDefinitionSupplier.hxx>
#include <com/tav/quor/qdbcx/XDataDescriptorFactory.hxx>
#include <com/tav/quor/qdbcx/XDrop.hxx>
#include <com/tav/quor/qdbcx/XUser.hxx>
#include <com/tav/quor/qdbcx/XUsersSupplier.hxx>
#include <cppo/exception.hxx>
#include <dbcommon/sqlexceptioninfo.hxx>
#include <guikit/msgbox.hxx>
#include <itemstore/itemset.hxx>

#include <algorithm>
#include <vector>

namespace dared
{

namespace lang = com::tav::quor::lang;
namespace qdbc = com::tav::quor::qdbc;
namespace qdbcx = com::tav::quor::qdbcx;
using rtl::OUString;

namespace
{
constexpr sal_uInt32 STR_USERADMIN_PASSWORD_MISMATCH = 19277;
constexpr sal_uInt32 STR_USERADMIN_NOT_SUPPORTED = 19297;
constexpr sal_uInt32 STR_QUERY_USERADMIN_DELETE_USER = 19307;
constexpr sal_uInt32 STR_USERADMIN_TITLE = 19308;

// OUserAdmin lays its controls out for this size and OUserAdminDlg sizes its tab area with the
// same constants, so the two stay in step.
constexpr long USERADMIN_PAGE_WIDTH = 560;
constexpr long USERADMIN_PAGE_HEIGHT = 330;

/** The users of a connection through the driver's catalog, for connections that offer none. */
orv::Reference<qdbcx::XTablesSupplier>
userDefinitionOf(IDatabaseSettingsDialog& rDialog,
                 const orv::Reference<qdbc::XConnection>& xConnection)
{
    // The result is null without a connection or when the driver has no catalog to offer. Since
    // driver() prefers the driver that made the dialog's own connection, the connection should be
    // opened before this is called.
    const orv::Reference<qdbcx::XDataDefinitionSupplier> xDefinitions(rDialog.driver(), orv::QUERY);
    if (!xDefinitions.is() || !xConnection.is())
        return nullptr;
    return xDefinitions->getDataDefinitionByConnection(xConnection);
}
} // namespace

// ---- OPasswordDialog --------------------------------------------------------------------------

OPasswordDialog::OPasswordDialog(Window* pParent, const OUString& rUserName)
    : ModalDialog(pParent), m_pUser(std::make_unique<FixedLine>(this)),
      m_pOldLabel(std::make_unique<FixedText>(this)),
      m_pOldPassword(std::make_unique<PasswordEdit>(this)),
      m_pNewLabel(std::make_unique<FixedText>(this)),
      m_pNewPassword(std::make_unique<PasswordEdit>(this)),
      m_pConfirmLabel(std::make_unique<FixedText>(this)),
      m_pConfirm(std::make_unique<PasswordEdit>(this)), m_pOK(std::make_unique<OKButton>(this)),
      m_pCancel(std::make_unique<CancelButton>(this)), m_pHelp(std::make_unique<HelpButton>(this))
{
    SetText(OUString(u"Change Password"));
    // The whole run "$name$:  $" is the placeholder; for a user ana the line reads User "ana".
    m_pUser->SetText(OUString(u"User \"$name$:  $\"").replaceFirst(u"$name$:  $", rUserName));
    m_pOldLabel->SetText(OUString(u"Old p~assword"));
    m_pNewLabel->SetText(OUString(u"~Password"));
    m_pConfirmLabel->SetText(OUString(u"~Confirm (password)"));
    m_pOldPassword->SetAccessibleName(OUString(u"Old password"));
    m_pConfirm->SetAccessibleName(OUString(u"Confirm"));
    m_pOK->SetText(OUString(u"OK"));
    m_pCancel->SetText(OUString(u"Cancel"));
    m_pUser->SetPosSizePixel(Point(6, 6), Size(232, 16));
    long nY = 28;
    // Each row is 32 pixels high, with the label 3 pixels lower than its edit so that their texts
    // line up. nY starts at 28 and ends at 124, from which the height of the dialog, 132, is taken
    // below.
    for (auto [pLabel, pEdit] :
         {std::pair<FixedText*, Edit*>(m_pOldLabel.get(), m_pOldPassword.get()),
          {m_pNewLabel.get(), m_pNewPassword.get()},
          {m_pConfirmLabel.get(), m_pConfirm.get()}})
    {
        pLabel->SetPosSizePixel(Point(12, nY + 3), Size(110, 18));
        pEdit->SetPosSizePixel(Point(124, nY), Size(114, 24));
        nY += 32;
    }
    m_pOK->SetPosSizePixel(Point(250, 8), Size(72, 26));
    m_pCancel->SetPosSizePixel(Point(250, 40), Size(72, 26));
    m_pHelp->SetPosSizePixel(Point(250, 78), Size(72, 26));
    for (Window* p : std::initializer_list<Window*>{m_pUser.get(), m_pOldLabel.get(),
                                                    m_pOldPassword.get(), m_pNewLabel.get(),
                                                    m_pNewPassword.get(), m_pConfirmLabel.get(),
                                                    m_pConfirm.get(), m_pOK.get(), m_pCancel.get()})
        p->Show();
    m_pHelp->Hide();
    SetSizePixel(Size(334, nY + 8));
    // OK starts disabled because the old password is empty; OnOldPasswordModified enables it as
    // soon as something is typed there.
    m_pOK->Enable(false);
    m_pOK->SetClickHdl(LINK(this, OPasswordDialog, OnOk));
    m_pOldPassword->SetModifyHdl(LINK(this, OPasswordDialog, OnOldPasswordModified));
    m_pOldPassword->GrabFocus();
}

OPasswordDialog::~OPasswordDialog() = default;

// Closes the dialog only if both new passwords are equal. Otherwise both are cleared and the user
// starts again at the first, with the old password kept. Two empty ones are equal as well, so the
// dialog can end with RET_OK and an empty new password; OUserAdmin::changePassword checks for
// that.
IMPL_LINK_NOARG(OPasswordDialog, OnOk)
{
    if (m_pNewPassword->GetText() == m_pConfirm->GetText())
    {
        EndDialog(RET_OK);
        return 0;
    }
    ErrorBox(this, WB_OK, ModuleResString(STR_USERADMIN_PASSWORD_MISMATCH)).Execute();
    m_pNewPassword->SetText(OUString());
    m_pConfirm->SetText(OUString());
    m_pNewPassword->GrabFocus();
    return 0;
}

IMPL_LINK_NOARG(OPasswordDialog, OnOldPasswordModified)
{
    // Runs at each change, so emptying the field disables OK again.
    m_pOK->Enable(!m_pOldPassword->GetText().isEmpty());
    return 0;
}

// ---- OUserAdmin -------------------------------------------------------------------------------

OUserAdmin::OUserAdmin(Window* pParent, const QfxItemSet& rSet)
    : OGenericAdministrationPage(pParent, rSet), m_pUserLine(std::make_unique<FixedLine>(this)),
      m_pUserLabel(std::make_unique<FixedText>(this)),
      m_pUserList(std::make_unique<ListBox>(this, WB_BORDER | WB_DROPDOWN | WB_TABSTOP)),
      m_pNewUser(std::make_unique<PushButton>(this)),
      m_pChangePassword(std::make_unique<PushButton>(this)),
      m_pDeleteUser(std::make_unique<PushButton>(this)),
      m_pAccessLine(std::make_unique<FixedLine>(this)), m_pGrid(new OTableGrantControl(this))
{
    SetSizePixel(Size(USERADMIN_PAGE_WIDTH, USERADMIN_PAGE_HEIGHT));
    m_pUserLine->SetText(OUString(u"User selection"));
    m_pUserLabel->SetText(OUString(u"Us~er:"));
    m_pUserList->SetAccessibleName(OUString(u"User"));
    m_pNewUser->SetText(OUString(u"~Add User..."));
    m_pChangePassword->SetText(OUString(u"Change ~Password..."));
    m_pDeleteUser->SetText(OUString(u"~Delete User..."));
    m_pAccessLine->SetText(OUString(u"Access rights for selected user"));
    place(*m_pUserLine, 6, 6, USERADMIN_PAGE_WIDTH - 12, 16);
    place(*m_pUserLabel, 12, 30, 60, 18);
    place(*m_pUserList, 74, 27, 220, 24);
    place(*m_pNewUser, 12, 60, 140, 26);
    place(*m_pChangePassword, 160, 60, 150, 26);
    place(*m_pDeleteUser, 318, 60, 140, 26);
    place(*m_pAccessLine, 6, 96, USERADMIN_PAGE_WIDTH - 12, 16);
    place(*m_pGrid, 12, 116, USERADMIN_PAGE_WIDTH - 24, USERADMIN_PAGE_HEIGHT - 124);
    m_pUserList->SetSelectHdl(LINK(this, OUserAdmin, OnUserSelected));
    // The three buttons share one handler, which tells them apart by their address.
    for (PushButton* pButton : {m_pNewUser.get(), m_pChangePassword.get(), m_pDeleteUser.get()})
        pButton->SetClickHdl(LINK(this, OUserAdmin, OnUserButton));
    for (Window* p : std::initializer_list<Window*>{
             m_pUserLine.get(), m_pUserLabel.get(), m_pUserList.get(), m_pNewUser.get(),
             m_pChangePassword.get(), m_pDeleteUser.get(), m_pAccessLine.get(), m_pGrid})
        p->Show();
}

OUserAdmin::~OUserAdmin()
{
    // The grid's cells go before the connection they read from.
    delete m_pGrid;
    // From here the page only lets go of its references. It does not dispose of the connection:
    // that is up to OUserAdminDlg, which knows whether the connection is its own.
    m_pGrid = nullptr;
    m_xUsers.clear();
    m_xConnection.clear();
}

// The factory function OUserAdminDlg registers with AddTabPage; the page comes back as a plain
// pointer for the caller to take over.
QfxTabPage* OUserAdmin::create(Window* pParent, const QfxItemSet& rSet)
{
    return new OUserAdmin(pParent, rSet);
}

// Finds the container of users, first through the connection itself, then through the driver's
// catalog. Once there is a connection, further calls return at once, so a page initialised again
// keeps its container. If opening failed, m_xConnection is still empty and the next call tries
// again.
void OUserAdmin::attachUsers()
{
    if (m_xConnection.is() || !m_pSettingsDialog)
        return;
    m_xConnection = m_pSettingsDialog->openConnection().first;
    orv::Reference<qdbcx::XTablesSupplier> xTables(m_xConnection, orv::QUERY);
    orv::Reference<qdbcx::XUsersSupplier> xUsers(xTables, orv::QUERY);
    if (!xUsers.is())
    {
        // xTables is replaced along with xUsers, so the grid gets its tables from the same object
        // that supplies the users.
        xTables = userDefinitionOf(*m_pSettingsDialog, m_xConnection);
        xUsers.set(xTables, orv::QUERY);
    }
    // With no supplier from either source m_xUsers stays empty, and fillUserList then disables the
    // buttons and the grid.
    if (xUsers.is())
    {
        m_pGrid->useTablesSupplier(xTables);
        m_xUsers = xUsers->getUsers();
    }
}

void OUserAdmin::initControlsFromSet(const QfxItemSet& rSet, bool bSaveValue)
{
    m_pGrid->setServiceFactory(m_xORB);
    // A database error while connecting or listing is shown to the user and goes no further, so
    // the base class initialises the page in either case.
    try
    {
        attachUsers();
        fillUserList();
    }
    catch (const qdbc::SQLException& e)
    {
        ShowSQLError(dbtools::SQLExceptionInfo(e), this);
    }
    OGenericAdministrationPage::initControlsFromSet(rSet, bSaveValue);
}

// Brings the list, the grid and the buttons in line with the container. It runs when the page is
// initialised and again after each button's action, and each time the first user in the sorted
// list becomes the selected one.
void OUserAdmin::fillUserList()
{
    if (m_xConnection.is())
    {
        m_pUserList->Clear();
        // The name the database knows the connection by. It is used below to look up the user in
        // whose name rights are granted.
        if (const orv::Reference<qdbc::XDatabaseMetaData> xMeta = m_xConnection->getMetaData();
            xMeta.is())
            m_sConnectionUser = xMeta->getUserName();
        if (m_xUsers.is())
        {
            m_pUserList->Clear();
            // A container keeps the users it appended after those it read: sorted here, a new
            // user stands where the next reading of the server puts it.
            const orv::Sequence<OUString> aNames = m_xUsers->getElementNames();
            // The order is that of the character codes, not of a locale: "Zoe" comes before
            // "anna".
            std::vector<OUString> aSorted(aNames.begin(), aNames.end());
            std::sort(aSorted.begin(), aSorted.end());
            for (const OUString& rName : aSorted)
                m_pUserList->InsertEntry(rName);
            m_pUserList->SelectEntryPos(0);
            // The connection's user need not be in the container, so it is asked for by name
            // first; if it isn't there, the grid's granting user is left as it was.
            if (m_xUsers->hasByName(m_sConnectionUser))
                m_pGrid->setGrantingUser(orv::Reference<qdbcx::XAuthorizable>(
                    m_xUsers->getByName(m_sConnectionUser), orv::QUERY));
            m_pGrid->showUser(m_pUserList->GetSelectEntry());
            m_pGrid->Init();
        }
    }
    // What the container can do decides which buttons work: adding needs XAppend and deleting
    // needs XDrop. For a password the container is enough here, since changePassword asks the
    // selected user itself for XUser. An empty m_xUsers turns everything off.
    m_pNewUser->Enable(orv::Reference<qdbcx::XAppend>(m_xUsers, orv::QUERY).is());
    m_pDeleteUser->Enable(orv::Reference<qdbcx::XDrop>(m_xUsers, orv::QUERY).is());
    m_pChangePassword->Enable(m_xUsers.is());
    m_pGrid->Enable(m_xUsers.is());
}

// The grid has to know the new user before its rows are loaded again, and the cell is opened last,
// at the row and column where the cursor already stands.
IMPL_LINK_NOARG(OUserAdmin, OnUserSelected)
{
    m_pGrid->showUser(m_pUserList->GetSelectEntry());
    m_pGrid->reloadRows();
    // The cell shown is read again for the new user.
    m_pGrid->DeactivateCell();
    m_pGrid->ActivateCell(m_pGrid->GetCurRow(), m_pGrid->GetCurColumnId());
    return 0;
}

void OUserAdmin::addUser()
{
    // Asks for a user name and a password with confirmation; a result of 0 means the user backed
    // out, and nothing is created.
    QfxPasswordDialog aDialog(this);
    aDialog.ShowExtras(SHOWEXTRAS_USER | SHOWEXTRAS_CONFIRM);
    if (!aDialog.Execute())
        return;
    // A user is made in two steps: the container hands out an empty descriptor, and appending the
    // filled descriptor creates the user. A container that gives no descriptor leaves the method
    // without effect.
    const orv::Reference<qdbcx::XDataDescriptorFactory> xFactory(m_xUsers, orv::QUERY);
    const orv::Reference<com::tav::quor::beans::XPropertySet> xUser =
        xFactory.is() ? xFactory->createDataDescriptor() : nullptr;
    if (!xUser.is())
        return;
    // Both properties have to be set before the append, which takes the descriptor as it stands.
    xUser->setPropertyValue(u"Name", orv::Any(aDialog.GetUser()));
    xUser->setPropertyValue(u"Password", orv::Any(aDialog.GetPassword()));
    // Exceptions are not caught here; OnUserButton reports them, a name already in use among them.
    if (const orv::Reference<qdbcx::XAppend> xAppend(m_xUsers, orv::QUERY); xAppend.is())
        xAppend->appendByDescriptor(xUser);
}

void OUserAdmin::changePassword()
{
    const OUString aName = m_pUserList->GetSelectEntry();
    // The name comes from the list box, which may have no selection or lag behind the container,
    // so it is checked before getByName is called.
    if (!m_xUsers.is() || !m_xUsers->hasByName(aName))
        return;
    const orv::Reference<qdbcx::XUser> xUser(m_xUsers->getByName(aName), orv::QUERY);
    if (!xUser.is())
        return;
    OPasswordDialog aDialog(this, aName);
    // An empty new password is dropped without a message, since the dialog itself lets two empty
    // fields through.
    if (aDialog.Execute() == RET_OK && !aDialog.getNewPassword().isEmpty())
        xUser->changePassword(aDialog.getOldPassword(), aDialog.getNewPassword());
}

void OUserAdmin::deleteUser()
{
    const OUString aName = m_pUserList->GetSelectEntry();
    const orv::Reference<qdbcx::XDrop> xDrop(m_xUsers, orv::QUERY);
    // If m_xUsers is empty, the query for XDrop is empty too, so the first test also guards the
    // hasByName call behind it.
    if (!xDrop.is() || !m_xUsers->hasByName(aName))
        return;
    // The question comes after the checks, so the user is asked only about a deletion that can be
    // tried; any answer but Yes leaves the user in place.
    if (QueryBox(this, WB_YES_NO, ModuleResString(STR_QUERY_USERADMIN_DELETE_USER)).Execute() ==
        RET_YES)
        xDrop->dropByName(aName);
}

IMPL_LINK(OUserAdmin, OnUserButton, PushButton*, pButton)
{
    // The three actions let their exceptions through to this handler, which decides what the user
    // gets to see. The general orv::Exception has to be caught last, or it would take the more
    // specific ones with it.
    try
    {
        if (pButton == m_pNewUser.get())
            addUser();
        else if (pButton == m_pChangePassword.get())
            changePassword();
        else if (pButton == m_pDeleteUser.get())
            deleteUser();
        // Refilled after every action, even a cancelled one. An exception skips this, and the list
        // stays as it was.
        fillUserList();
    }
    catch (const qdbc::SQLException& e)
    {
        ShowSQLError(dbtools::SQLExceptionInfo(e), this);
    }
    catch (const com::tav::quor::container::ElementExistException& e)
    {
        // A name taken already: said, rather than nothing happening.
        ShowSQLError(dbtools::SQLExceptionInfo(
                         qdbc::SQLException(e.Message, nullptr, OUString(), 0, orv::Any())),
                     this);
    }
    catch (const orv::Exception&)
    {
        // Anything that is neither a database error nor a name already taken is only logged; the
        // user sees no message.
        cppo::logDroppedException();
    }
    return 0;
}

// ---- OUserAdminDlg ----------------------------------------------------------------------------

OUserAdminDlg::OUserAdminDlg(Window* pParent, QfxItemSet& rItems,
                             const orv::Reference<lang::XMultiServiceFactory>& xORB,
                             dataaccess::ODatabaseContext* pContext, const orv::Any& rDataSource,
                             const orv::Reference<qdbc::XConnection>& xConnection)
    : QfxTabDialog(pParent, &readSourceInto(rItems, xORB, pContext, rDataSource),
                   *rItems.GetPool()),
      ODataSourceSettingsDialogBase(this, xORB, pContext), m_rItems(rItems),
      m_xConnection(xConnection), m_bOwnConnection(!xConnection.is())
{
    SetText(ModuleResString(STR_USERADMIN_TITLE));
    layoutSettingsTabDialog(*this, Size(USERADMIN_PAGE_WIDTH, USERADMIN_PAGE_HEIGHT));
    // The helper has to know the source before it can resolve it. The result is not needed here.
    m_pHelper->setCurrentSource(rDataSource);
    m_pHelper->resolveDataSource();
    // The page must be registered before it can be made the current one.
    AddTabPage(USER_ADMIN_PAGE_ID, OUString(u"User Settings"), &OUserAdmin::create);
    SetCurPageId(USER_ADMIN_PAGE_ID);
}

OUserAdminDlg::~OUserAdminDlg()
{
    // The page and its grid go before the connection they use.
    RemoveTabPage(USER_ADMIN_PAGE_ID);
    // Only a connection this dialog opened is disposed of; one handed to the constructor belongs
    // to the caller and stays open. The flag is also true while no connection exists yet, but then
    // the query gives nothing to dispose of.
    if (m_bOwnConnection)
        if (const orv::Reference<lang::XComponent> xComponent(m_xConnection, orv::QUERY);
            xComponent.is())
        {
            // An exception leaving a destructor would end the program, so a failed dispose is only
            // logged.
            try
            {
                xComponent->dispose();
            }
            catch (const orv::Exception&)
            {
                cppo::logDroppedException();
            }
        }
    m_xConnection.clear();
}

// Connects at the first call and returns the same connection from then on, so Execute and the page
// share one. The second value says whether there is a connection. After a failure the next call
// tries again.
std::pair<orv::Reference<qdbc::XConnection>, bool> OUserAdminDlg::openConnection()
{
    if (!m_xConnection.is())
    {
        m_xConnection = m_pHelper->connectWithSettings().first;
        // What was opened here has to be disposed of by the destructor.
        m_bOwnConnection = m_xConnection.is();
    }
    return {m_xConnection, m_xConnection.is()};
}

orv::Reference<qdbc::XDriver> OUserAdminDlg::driver()
{
    // Each driver manager makes drivers of its own, whose catalogs know only their connections.
    if (m_bOwnConnection && m_pHelper->driverOfLastConnection().is())
        return m_pHelper->driverOfLastConnection();
    // Reached for a connection passed in by the caller, and also before this dialog has connected,
    // when the helper has no driver of a last connection yet.
    return m_pHelper->findDriver();
}

bool OUserAdminDlg::commitCurrentPage()
{
    return commitTabDialogPage(*this, &m_rItems);
}

void OUserAdminDlg::PageCreated(sal_uInt16 nId, QfxTabPage& rPage)
{
    attachPage(rPage);
    QfxTabDialog::PageCreated(nId, rPage);
}

// Makes sure there are users to administer before the dialog is shown: first the connection is
// asked, then the driver's catalog. If neither has any, the error is shown and the result is 0. On
// OK the settings are written to the data source.
short OUserAdminDlg::Execute()
{
    try
    {
        orv::Reference<qdbcx::XUsersSupplier> xUsers(m_xConnection, orv::QUERY);
        if (!xUsers.is())
        {
            // A first look at the driver, which needs no connection: only if it can supply a
            // catalog is the connection opened here.
            if (orv::Reference<qdbcx::XDataDefinitionSupplier>(driver(), orv::QUERY).is())
            {
                openConnection();
                // The driver that made the connection is asked: it is the one that knows it.
                const orv::Reference<qdbcx::XDataDefinitionSupplier> xDefinitions(driver(),
                                                                                  orv::QUERY);
                if (m_xConnection.is() && xDefinitions.is())
                    xUsers.set(xDefinitions->getDataDefinitionByConnection(m_xConnection),
                               orv::QUERY);
            }
        }
        // Thrown to be caught just below, so that a database without user administration is
        // reported the same way as a failed connection.
        if (!xUsers.is() || !xUsers->getUsers().is())
            throw qdbc::SQLException(ModuleResString(STR_USERADMIN_NOT_SUPPORTED), nullptr,
                                     OUString(u"S1000"), 0, orv::Any());
    }
    catch (const qdbc::SQLException& e)
    {
        // The dialog isn't on screen yet, so the message belongs to the parent window.
        ShowSQLError(dbtools::SQLExceptionInfo(e), GetParent());
        return 0;
    }
    const short nResult = QfxTabDialog::Execute();
    // Any other result leaves the data source unchanged.
    if (nResult == RET_OK)
        m_pHelper->saveToDataSource(*outputSet());
    return nResult;
}

} // namespace dared
