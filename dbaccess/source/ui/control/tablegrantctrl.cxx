// The table privileges grid. The privileges of a row's table are read when the row is first
// painted or edited and kept per table name until another user is shown; every change of a
// box is granted or revoked at once, then the row is read again.
#include <control/tablegrantctrl.hxx>

#include <cppo/exception.hxx>
#include <misc/dbuitools.hxx>
#include <misc/dbustrings.hxx>

#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/qdbcx/Privilege.hxx>
#include <com/tav/quor/qdbcx/PrivilegeObject.hxx>
#include <com/tav/quor/qdbcx/XUsersSupplier.hxx>
#include <dbcommon/sqlexceptioninfo.hxx>
#include <guikit/accessible.hxx>
#include <guikit/svapp.hxx>

namespace dared
{

namespace qdbc = com::tav::quor::qdbc;
namespace qdbcx = com::tav::quor::qdbcx;
using rtl::OUString;

namespace
{
constexpr sal_uInt16 COL_TABLE_NAME = 1;
constexpr sal_uInt16 COL_LAST = 8;

struct PrivilegeColumn
{
    sal_uInt16 nColumnId;
    sal_uInt16 nTitle;
    sal_Int32 nPrivilege;
};
constexpr PrivilegeColumn aColumns[] = {
    {1, STR_TABLE_PRIV_NAME, 0},
    {2, STR_TABLE_PRIV_SELECT, qdbcx::Privilege::SELECT},
    {3, STR_TABLE_PRIV_INSERT, qdbcx::Privilege::INSERT},
    {4, STR_TABLE_PRIV_DELETE, qdbcx::Privilege::DELETE},
    {5, STR_TABLE_PRIV_UPDATE, qdbcx::Privilege::UPDATE},
    {6, STR_TABLE_PRIV_ALTER, qdbcx::Privilege::ALTER},
    {7, STR_TABLE_PRIV_REFERENCE, qdbcx::Privilege::REFERENCE},
    {8, STR_TABLE_PRIV_DROP, qdbcx::Privilege::DROP},
};
// Cell-wise tab travel, no row selection, both cell lines.
constexpr BrowserMode GRANT_BROWSER_MODE = BROWSER_COLUMNSELECTION | BROWSER_HLINES |
                                           BROWSER_VLINES | BROWSER_HIDESELECT | BROWSER_HIDECURSOR;
} // namespace

OTableGrantControl::OTableGrantControl(Window* pParent, WinBits nStyle)
    : EditBrowseBox(pParent, qvt::EBBF_ACTIVATE_ON_BUTTONDOWN | qvt::EBBF_SMART_TAB_TRAVEL, nStyle,
                    0)
{
    for (const PrivilegeColumn& rColumn : aColumns)
        InsertDataColumn(rColumn.nColumnId, ModuleResString(rColumn.nTitle), 75, TITLE_STDSTYLE);
    for (sal_uInt16 nId = COL_LAST; nId >= COL_TABLE_NAME; --nId)
        SetColumnWidth(nId, GetAutoColumnWidth(nId));
    FreezeColumn(COL_TABLE_NAME);
}

OTableGrantControl::~OTableGrantControl()
{
    DeactivateCell(false);
    delete m_pCheckCell;
    delete m_pEdit;
    // Last, as the focus leaving the deleted editors may have posted one.
    if (m_nDeActivateEvent)
        Application::RemoveUserEvent(m_nDeActivateEvent);
    m_xTables.clear();
    m_xUsers.clear();
    m_aPrivMap.clear();
}

sal_Int32 OTableGrantControl::privilegeOfColumn(sal_uInt16 nColumnId)
{
    for (const PrivilegeColumn& rColumn : aColumns)
        if (rColumn.nColumnId == nColumnId)
            return rColumn.nPrivilege;
    return 0;
}

void OTableGrantControl::showUser(const OUString& rUserName)
{
    m_sUserName = rUserName;
    m_aPrivMap.clear();
    Invalidate();
}

void OTableGrantControl::useTablesSupplier(const orv::Reference<qdbcx::XTablesSupplier>& xTables)
{
    orv::Reference<qdbcx::XUsersSupplier> xUsers(xTables, orv::QUERY);
    if (xUsers.is())
        m_xUsers = xUsers->getUsers();
    if (xTables.is())
        m_xTables = xTables->getTables();
    if (m_xTables.is())
        m_aTableNames = m_xTables->getElementNames();
}

void OTableGrantControl::reloadRows()
{
    RowRemoved(0, GetRowCount());
    if (m_xTables.is())
        RowInserted(0, m_aTableNames.getLength());
    // The names are what a person tells the rows by: the column fits the longest.
    SetColumnWidth(COL_TABLE_NAME, GetAutoColumnWidth(COL_TABLE_NAME));
}

void OTableGrantControl::Init()
{
    EditBrowseBox::Init();
    if (!m_pCheckCell)
    {
        m_pCheckCell = new qvt::CheckBoxControl(&GetDataWindow());
        m_pCheckCell->EnableTriState(false);
        m_pEdit = new Edit(&GetDataWindow());
        m_pEdit->SetReadOnly();
        m_pEdit->Enable(false);
    }
    reloadRows();
    SetMode(GRANT_BROWSER_MODE);
}

void OTableGrantControl::postFocusEvent(bool bActivate)
{
    if (m_nDeActivateEvent)
        Application::RemoveUserEvent(m_nDeActivateEvent);
    m_nDeActivateEvent =
        bActivate ? Application::PostUserEvent(LINK(this, OTableGrantControl, AsynchActivate))
                  : Application::PostUserEvent(LINK(this, OTableGrantControl, AsynchDeactivate));
}

long OTableGrantControl::PreNotify(NotifyEvent& rNEvt)
{
    // The cell's editing changes after the focus notification, never inside it.
    if (rNEvt.GetType() == EVENT_LOSEFOCUS && !HasChildPathFocus())
        postFocusEvent(false);
    else if (rNEvt.GetType() == EVENT_GETFOCUS)
        postFocusEvent(true);
    return EditBrowseBox::PreNotify(rNEvt);
}

IMPL_LINK_NOARG(OTableGrantControl, AsynchActivate)
{
    m_nDeActivateEvent = 0;
    ActivateCell();
    return 0;
}

IMPL_LINK_NOARG(OTableGrantControl, AsynchDeactivate)
{
    m_nDeActivateEvent = 0;
    DeactivateCell();
    return 0;
}

orv::Reference<qdbcx::XAuthorizable> OTableGrantControl::authorizableOfUser() const
{
    if (!m_xUsers.is() || !m_xUsers->hasByName(m_sUserName))
        return {};
    return orv::Reference<qdbcx::XAuthorizable>(m_xUsers->getByName(m_sUserName), orv::QUERY);
}

void OTableGrantControl::readPrivileges(long nRow) const
{
    if (!isRowOfTable(nRow))
        return;
    try
    {
        orv::Reference<qdbcx::XAuthorizable> xAuth = authorizableOfUser();
        if (!xAuth.is())
            return;
        const OUString& rTable = m_aTableNames[nRow];
        TPrivileges aPrivs;
        aPrivs.nRights = xAuth->getPrivileges(rTable, qdbcx::PrivilegeObject::TABLE);
        if (m_xGrantUser.is())
            aPrivs.nWithGrant =
                m_xGrantUser->getGrantablePrivileges(rTable, qdbcx::PrivilegeObject::TABLE);
        m_aPrivMap[rTable] = aPrivs;
    }
    catch (const qdbc::SQLException& e)
    {
        ShowSQLError(dbtools::SQLExceptionInfo(e), GetParent());
    }
    catch (const orv::Exception&)
    {
        // A user or table the catalog no longer knows: the row shows no privileges.
        cppo::logDroppedException();
    }
}

const OTableGrantControl::TPrivileges* OTableGrantControl::privilegesOfRow(long nRow) const
{
    if (!isRowOfTable(nRow))
        return nullptr;
    auto aFind = m_aPrivMap.find(m_aTableNames[nRow]);
    if (aFind == m_aPrivMap.end())
    {
        readPrivileges(nRow);
        aFind = m_aPrivMap.find(m_aTableNames[nRow]);
    }
    return aFind == m_aPrivMap.end() ? nullptr : &aFind->second;
}

bool OTableGrantControl::SeekRow(long nRow)
{
    m_nDataPos = nRow;
    return nRow <= m_aTableNames.getLength();
}

OUString OTableGrantControl::GetCellText(long nRow, sal_uInt16 nColId) const
{
    if (!isRowOfTable(nRow))
        return OUString();
    if (nColId == COL_TABLE_NAME)
        return m_aTableNames[nRow];
    auto aFind = m_aPrivMap.find(m_aTableNames[nRow]);
    const bool bHas =
        aFind != m_aPrivMap.end() && (aFind->second.nRights & privilegeOfColumn(nColId)) != 0;
    return bHas ? OUString(u"1") : OUString(u"0");
}

void OTableGrantControl::PaintCell(OutputDevice& rDev, const Rectangle& rRect,
                                   sal_uInt16 nColId) const
{
    if (nColId == COL_TABLE_NAME)
    {
        rDev.DrawText(rRect, GetCellText(m_nDataPos, nColId),
                      TEXT_DRAW_LEFT | TEXT_DRAW_TOP | TEXT_DRAW_CLIP);
        return;
    }
    const TPrivileges* pPrivs = privilegesOfRow(m_nDataPos);
    const sal_Int32 nBit = privilegeOfColumn(nColId);
    const bool bChecked = pPrivs && (pPrivs->nRights & nBit) != 0;
    const bool bEnabled = pPrivs && (pPrivs->nWithGrant & nBit) != 0;
    PaintTristate(rDev, rRect, bChecked ? STATE_CHECK : STATE_NOCHECK, bEnabled);
}

AccessibleCell OTableGrantControl::CreateAccessibleCell(long nRow, sal_uInt16 nColId)
{
    AccessibleCell aCell = EditBrowseBox::CreateAccessibleCell(nRow, nColId);
    if (nColId == COL_TABLE_NAME)
        return aCell;
    const TPrivileges* pPrivs = privilegesOfRow(nRow);
    const sal_Int32 nBit = privilegeOfColumn(nColId);
    aCell.eRole = AccessibleRole::CheckBox;
    aCell.nStates &= ~(ACCESSIBLE_STATE_ENABLED | ACCESSIBLE_STATE_CHECKED);
    if (pPrivs && (pPrivs->nRights & nBit))
        aCell.nStates |= ACCESSIBLE_STATE_CHECKED;
    if (pPrivs && (pPrivs->nWithGrant & nBit))
        aCell.nStates |= ACCESSIBLE_STATE_ENABLED;
    return aCell;
}

qvt::CellController* OTableGrantControl::GetController(long nRow, sal_uInt16 nColId)
{
    const sal_Int32 nBit = privilegeOfColumn(nColId);
    if (nBit == 0 || !m_pCheckCell)
        return nullptr;
    const TPrivileges* pPrivs = privilegesOfRow(nRow);
    if (!pPrivs || !(pPrivs->nWithGrant & nBit))
        return nullptr;
    return new qvt::CheckBoxCellController(m_pCheckCell);
}

void OTableGrantControl::InitController(qvt::CellControllerRef&, long nRow, sal_uInt16 nColId)
{
    if (!isRowOfTable(nRow))
        return;
    if (nColId == COL_TABLE_NAME)
    {
        if (m_pEdit)
            m_pEdit->SetText(m_aTableNames[nRow]);
        return;
    }
    const TPrivileges* pPrivs = privilegesOfRow(nRow);
    m_pCheckCell->GetBox().Check(pPrivs && (pPrivs->nRights & privilegeOfColumn(nColId)) != 0);
}

bool OTableGrantControl::IsTabAllowed(bool bForward) const
{
    const long nRow = GetCurRow();
    const sal_uInt16 nCol = GetCurColumnId();
    if (bForward && nCol == COL_LAST && nRow == GetRowCount() - 1)
        return false;
    if (!bForward && nCol == COL_TABLE_NAME && nRow == 0)
        return false;
    return EditBrowseBox::IsTabAllowed(bForward);
}

void OTableGrantControl::CellModified()
{
    EditBrowseBox::CellModified();
    SaveModified();
}

bool OTableGrantControl::SaveModified()
{
    const long nRow = GetCurRow();
    if (!isRowOfTable(nRow))
        return false;
    bool bOk = true;
    try
    {
        orv::Reference<qdbcx::XAuthorizable> xAuth = authorizableOfUser();
        if (xAuth.is())
        {
            const sal_Int32 nBit = privilegeOfColumn(GetCurColumnId());
            const OUString& rTable = m_aTableNames[nRow];
            if (nBit != 0 && m_pCheckCell->GetBox().IsChecked())
                xAuth->grantPrivileges(rTable, qdbcx::PrivilegeObject::TABLE, nBit);
            else if (nBit != 0)
                xAuth->revokePrivileges(rTable, qdbcx::PrivilegeObject::TABLE, nBit);
            readPrivileges(nRow);
        }
    }
    catch (const qdbc::SQLException& e)
    {
        bOk = false;
        ShowSQLError(dbtools::SQLExceptionInfo(e), GetParent());
    }
    if (bOk && Controller())
        Controller()->ClearModified();
    if (!bOk)
        reloadRows();
    return bOk;
}

} // namespace dared
