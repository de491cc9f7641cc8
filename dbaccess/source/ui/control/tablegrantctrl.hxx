// The privileges grid of the user administration: one row per table, the table's name and a
// check box per privilege of the shown user. A box can be changed where the administering user
// may grant that privilege; each change is granted or revoked at once and the row read back.

#pragma once

#include <misc/moduledbu.hxx>

#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/qdbcx/XAuthorizable.hxx>
#include <com/tav/quor/qdbcx/XTablesSupplier.hxx>
#include <orv/Reference.hxx>
#include <orv/Sequence.hxx>
#include <uitools/editbrowsebox.hxx>

#include <map>

namespace dared
{

class OTableGrantControl : public qvt::EditBrowseBox, private OModuleClient
{
public:
    struct TPrivileges
    {
        sal_Int32 nRights = 0;    // what the shown user has
        sal_Int32 nWithGrant = 0; // what the granting user may grant
    };

    OTableGrantControl(Window* pParent, WinBits nStyle = WB_TABSTOP | WB_BORDER);
    ~OTableGrantControl() override;

    void setServiceFactory(const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& x)
    {
        m_xORB = x;
    }
    void setGrantingUser(const orv::Reference<com::tav::quor::qdbcx::XAuthorizable>& xUser)
    {
        m_xGrantUser = xUser;
    }
    /** Shows that user's privileges; every row reads them again. */
    void showUser(const rtl::OUString& rUserName);
    void useTablesSupplier(const orv::Reference<com::tav::quor::qdbcx::XTablesSupplier>& xTables);
    void reloadRows();

    /** The privilege bit a column stands for; 0 for the name column and unknown ids. */
    static sal_Int32 privilegeOfColumn(sal_uInt16 nColumnId);

    void Init() override;
    long PreNotify(NotifyEvent& rNEvt) override;
    rtl::OUString GetCellText(long nRow, sal_uInt16 nColId) const override;
    /** The name column as the base's; a privilege a check box, checked and enabled as
        painted. */
    AccessibleCell CreateAccessibleCell(long nRow, sal_uInt16 nColId) override;

protected:
    bool SeekRow(long nRow) override;
    void PaintCell(OutputDevice& rDev, const Rectangle& rRect, sal_uInt16 nColId) const override;
    qvt::CellController* GetController(long nRow, sal_uInt16 nColId) override;
    void InitController(qvt::CellControllerRef& rController, long nRow, sal_uInt16 nColId) override;
    bool IsTabAllowed(bool bForward) const override;
    void CellModified() override;
    bool SaveModified() override;

private:
    DECL_LINK(AsynchActivate, void*);
    DECL_LINK(AsynchDeactivate, void*);

    orv::Reference<com::tav::quor::qdbcx::XAuthorizable> authorizableOfUser() const;
    void readPrivileges(long nRow) const;
    /** The row's entry of the cache, read first when absent; null when it cannot be read. */
    const TPrivileges* privilegesOfRow(long nRow) const;
    bool isRowOfTable(long nRow) const { return nRow >= 0 && nRow < m_aTableNames.getLength(); }
    void postFocusEvent(bool bActivate);

    orv::Reference<com::tav::quor::container::XNameAccess> m_xUsers;
    orv::Reference<com::tav::quor::container::XNameAccess> m_xTables;
    orv::Reference<com::tav::quor::lang::XMultiServiceFactory> m_xORB;
    orv::Reference<com::tav::quor::qdbcx::XAuthorizable> m_xGrantUser;
    orv::Sequence<rtl::OUString> m_aTableNames;
    mutable std::map<rtl::OUString, TPrivileges> m_aPrivMap;
    rtl::OUString m_sUserName;
    qvt::CheckBoxControl* m_pCheckCell = nullptr;
    Edit* m_pEdit = nullptr;
    long m_nDataPos = 0;
    bool m_bEnable = true;
    sal_uInt32 m_nDeActivateEvent = 0;
};

} // namespace dared
