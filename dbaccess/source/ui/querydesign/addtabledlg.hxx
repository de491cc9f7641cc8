// The add-table dialog: a modeless dialog beside a join view listing the connection's tables
// (and views when allowed) or, where the context allows them, the data source's stored
// queries; Add puts the selected one into the view through its context.

#pragma once

#include <control/tabletree.hxx>

#include <com/tav/quor/qdbc/XConnection.hxx>
#include <guikit/button.hxx>
#include <guikit/dialog.hxx>
#include <guikit/treelist.hxx>

#include <memory>

namespace dared
{

class OAddTableDlg;

/** What the dialog asks of the join view's controller. */
class IAddTableDialogContext
{
public:
    virtual ~IAddTableDialogContext() = default;
    virtual com::tav::quor::orv::Reference<com::tav::quor::qdbc::XConnection>
    connection() const = 0;
    virtual bool viewsAllowed() const = 0;
    virtual bool queriesAllowed() const = 0;
    virtual bool additionAllowed() const = 0;
    virtual void addTableObject(const rtl::OUString& rQualifiedName,
                                const rtl::OUString& rAliasName) = 0;
    virtual void dialogClosing(OAddTableDlg& rDialog) = 0;
};

/** The list of one kind of object the dialog offers. */
class TableObjectListFacade
{
public:
    virtual void refill(bool bAllowViews) = 0;
    /** The composed name of the selected object (empty without one), its alias in rAlias. */
    virtual rtl::OUString selectedObjectName(rtl::OUString& rAlias) const = 0;
    virtual bool isLeafSelected() const = 0;
    virtual ~TableObjectListFacade() = default;
};

class OAddTableDlg : public ModelessDialog
{
public:
    OAddTableDlg(Window* pParent,
                 const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB,
                 IAddTableDialogContext& rContext);
    ~OAddTableDlg() override;

    /** Fills the list again; the controller calls it each time it shows the dialog. */
    void refresh();
    /** Shows the tables (0) or the queries (1), filled again. */
    void switchTo(sal_Int32 nType);
    bool Close() override;
    static rtl::OUString titleForContext(const IAddTableDialogContext& rContext);

    OTableTreeListBox& tableList() const { return *m_pTableList; }
    PushButton& addButton() const { return *m_pAdd; }
    PushButton& closeButton() const { return *m_pClose; }
    RadioButton& tablesButton() const { return *m_pTables; }
    RadioButton& queriesButton() const { return *m_pQueries; }
    QvTreeListBox& queryList() const { return *m_pQueryList; }

private:
    DECL_LINK(AddClickHdl, void*);
    DECL_LINK(CloseClickHdl, void*);
    DECL_LINK(TableListSelectHdl, void*);
    DECL_LINK(TableListDoubleClickHdl, void*);
    DECL_LINK(TypeToggledHdl, void*);
    void addSelected();
    void updateAddButton();

    std::unique_ptr<RadioButton> m_pTables;
    std::unique_ptr<RadioButton> m_pQueries;
    std::unique_ptr<OTableTreeListBox> m_pTableList;
    std::unique_ptr<QvTreeListBox> m_pQueryList;
    std::unique_ptr<PushButton> m_pAdd;
    std::unique_ptr<PushButton> m_pClose;
    std::unique_ptr<HelpButton> m_pHelp;
    IAddTableDialogContext& m_rContext;
    std::unique_ptr<TableObjectListFacade> m_pCurrentList;
    bool m_bClosing = false;
    bool m_bSwitching = false;
    sal_Int32 m_nCurrentType = -1;
};

} // namespace dared
