// The relation designer: the tables of a database that take part in foreign keys as table
// windows, each foreign key a connection between them; a field dragged onto another is stored
// as a new foreign key at once, a connection deleted drops its key.

#pragma once

#include <controller/dataview.hxx>
#include <querydesign/addtabledlg.hxx>
#include <querydesign/joincontroller.hxx>
#include <querydesign/relationtableview.hxx>

#include <com/tav/quor/container/XNameAccess.hxx>

namespace dared
{

/** The relation design's table view: relations made by dragging, and the windows and
    connections made again from the controller's data. */
class ORelationDesignTableView : public ORelationTableView
{
public:
    using ORelationTableView::ORelationTableView;

    static constexpr sal_uInt16 STR_QUERY_REL_EDIT_RELATION = 19530;
    static constexpr sal_uInt16 STR_RELATIONDESIGN = 19531;
    static constexpr sal_uInt16 STR_QUERY_REL_EDIT = 19534;
    static constexpr sal_uInt16 STR_QUERY_REL_CREATE = 19535;
    static constexpr sal_uInt16 STR_QUERY_REL_CANCEL = 19536;

    /** Stores the relation of the two fields as a foreign key (a relation drawn from a primary
        key goes onto the other table) and draws it; the database's refusal is shown. Between
        two tables related already it asks whether to edit that relation or make another, and
        from a key of several columns the relation dialog chooses the pairs. */
    void addConnection(const OJoinDragInfo& rSource, const OJoinDragInfo& rDest) override;
    /** Windows for the controller's table data (a table gone from the database leaves, with
        its relations) and connections for its relation data. */
    void rebuildFromData();
    /** The relation dialog on a new relation between two of the view's tables; OK draws it. */
    void addNewRelation();

protected:
    /** A relation joins columns, never "all columns": the windows list no "*". */
    TTableWindowData createWindowData(const rtl::OUString& rComposedName,
                                      const rtl::OUString& rTableName,
                                      const rtl::OUString& rWindowName) override;
    /** RET_OK: edit the relation there is; RET_YES: make another; RET_CANCEL: neither. */
    short askAboutExistingRelation();
    /** The relation dialog on the connection: a relation whose rewrite failed and was then
        cancelled may be gone from the database, so it leaves the view. */
    void onConnectionActivated(OTableConnection* pConnection) override;
};

class ORelationDesignView : public ODataView
{
public:
    ORelationDesignView(Window* pParent, OJoinController& rController,
                        const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB);
    ~ORelationDesignView() override;

    ORelationDesignTableView* tableView() const { return m_pTableView; }
    void initialize() override;

protected:
    void resizeDocumentView(Rectangle& rPlayground) override;

private:
    OScrollWindowHelper* m_pScroll;
    ORelationDesignTableView* m_pTableView;
};

class ORelationController : public OJoinController, public IAddTableDialogContext
{
public:
    explicit ORelationController(
        const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB);

    static rtl::OUString getImplementationName_Static();
    static orv::Sequence<rtl::OUString> getSupportedServiceNames_Static();
    static orv::Reference<orv::XInterface>
    Create(const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB);

    OJoinTableView* joinTableView() const override;
    bool mayAddQueries() const override { return false; }
    bool Construct(Window* pParent = nullptr) override;

    FeatureState GetState(sal_uInt16 nId) const override;
    void Execute(sal_uInt16 nId,
                 const orv::Sequence<com::tav::quor::beans::PropertyValue>& rArgs) override;

    /** The add-table dialog while it is open; null otherwise. */
    OAddTableDlg* addTableDialog() const { return m_pAddTableDialog.get(); }

    orv::Reference<com::tav::quor::qdbc::XConnection> connection() const override
    {
        return getConnection();
    }
    bool viewsAllowed() const override { return true; }
    bool queriesAllowed() const override { return false; }
    bool additionAllowed() const override { return isEditable(); }
    void addTableObject(const rtl::OUString& rQualifiedName,
                        const rtl::OUString& rAliasName) override;
    void dialogClosing(OAddTableDlg& rDialog) override;
    void dispose() override;
    /** Giving the window up with a changed arrangement asks whether to save it first. */
    bool suspend(bool bSuspend) override;

    /** The table data of that composed name (compared as the database compares names). */
    TTableWindowData findTableData(const rtl::OUString& rName) const;

protected:
    void impl_initialize() override;
    void describeSupportedFeatures() override;
    rtl::OUString getPrivateTitle() const override;

private:
    void loadRelations();
    /** The table windows as the data source's layout keeps them, before the relations add
        theirs; a window of a table gone is left out. */
    void loadArrangement();
    /** Keeps the table windows in the data source's layout and writes it into the database
        document; a failure is shown and leaves the design modified. */
    void saveArrangement();
    void loadTableKeys(const orv::Reference<com::tav::quor::beans::XPropertySet>& xTable);

    orv::Reference<com::tav::quor::container::XNameAccess> m_xTables;
    ORelationDesignView* m_pDesignView = nullptr;
    DECL_LINK(OnOpenAddTable, void*);

    std::unique_ptr<OAddTableDlg> m_pAddTableDialog;
    bool m_bAddTableShown = false;
    sal_uInt32 m_nAddTableEvent = 0;
};

} // namespace dared
