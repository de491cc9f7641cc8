// The control group of the relation and join dialogs: two list boxes choosing the two tables
// and, below them, a grid of field pairs (a field of the first table beside one of the
// second) that edits the line list of one relation in place. The group tells its host whether
// the relation is valid (it has a line) and when the tables changed.

#pragma once

#include <querydesign/jointableview.hxx>
#include <querydesign/tableconnectiondata.hxx>

#include <com/tav/quor/qdbc/XConnection.hxx>
#include <guikit/ctrl.hxx>
#include <guikit/lstbox.hxx>
#include <uitools/editbrowsebox.hxx>

namespace dared
{

class OTableListBoxControl;

/** What the relation dialog and the join dialog give the control group. */
class IRelationControlInterface
{
public:
    virtual ~IRelationControlInterface() = default;
    /** The connection data to edit. */
    virtual TTableConnectionData relationData() const = 0;
    /** Whether the relation may be confirmed as it stands. */
    virtual void reportValidity(bool bValid) = 0;
    virtual com::tav::quor::orv::Reference<com::tav::quor::qdbc::XConnection>
    hostConnection() const = 0;
    /** The grid took over another connection's data. */
    virtual void onConnectionDataChanged() = 0;
};

class ORelationControl : public qvt::EditBrowseBox
{
public:
    static constexpr sal_uInt16 SOURCE_COLUMN = 1;
    static constexpr sal_uInt16 DEST_COLUMN = 2;

    ORelationControl(OTableListBoxControl* pParent,
                     const OJoinTableView::OTableWindowMap* pTableMap);
    ~ORelationControl() override;

    /** Takes the data to edit and moves its incomplete lines to the end. */
    virtual void takeConnectionData(const TTableConnectionData& pData);
    void initGrid();
    /** Edits the relation of these two windows (nothing is set when either is missing). */
    void useTableWindows(const OTableWindow* pSource, const OTableWindow* pDest);
    const TTableConnectionData& connectionData() const { return m_pConnData; }
    qvt::ListBoxControl* listCell() const { return m_pListCell; }

    void Init() override;
    void Resize() override;
    long PreNotify(NotifyEvent& rNEvt) override;
    rtl::OUString GetCellText(long nRow, sal_uInt16 nColId) const override;
    bool SaveModified() override;

protected:
    bool SeekRow(long nRow) override;
    void PaintCell(OutputDevice& rDev, const Rectangle& rRect, sal_uInt16 nColId) const override;
    void CellModified() override;
    qvt::CellController* GetController(long nRow, sal_uInt16 nColId) override;
    void InitController(qvt::CellControllerRef& rController, long nRow, sal_uInt16 nColId) override;
    bool IsTabAllowed(bool bForward) const override;

private:
    DECL_LINK(AsynchActivate, void*);
    DECL_LINK(AsynchDeactivate, void*);
    ORelationTableConnectionData* relation() const;
    void postUserEvent(const Link& rLink);

    qvt::ListBoxControl* m_pListCell = nullptr;
    TTableConnectionData m_pConnData;
    const OJoinTableView::OTableWindowMap* m_pTableMap;
    OTableListBoxControl* m_pBoxControl;
    long m_nDataPos = 0;
    com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySet> m_xSourceDef;
    com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySet> m_xDestDef;
    std::vector<sal_uInt32> m_aPendingEvents;
};

class OTableListBoxControl : public Window
{
public:
    // The ids of the group's child windows.
    static constexpr sal_uInt16 LB_LEFT_TABLE = 19202;
    static constexpr sal_uInt16 LB_RIGHT_TABLE = 19203;
    static constexpr sal_uInt16 FL_INVOLVED_TABLES = 19205;
    static constexpr sal_uInt16 FL_INVOLVED_FIELDS = 19206;

    OTableListBoxControl(Window* pParent, const OJoinTableView::OTableWindowMap* pTableMap,
                         IRelationControlInterface* pParentDialog);
    ~OTableListBoxControl() override;

    void takeConnectionData(const TTableConnectionData& pData);
    /** A new relation: every table of the view may be chosen. */
    void offerAllTables();
    /** An existing relation: its two tables, not to be changed. */
    void fixTables(const TTableConnectionData& pData);
    void initGrid() { m_pRC_Tables->initGrid(); }
    /** Places the group's windows; a separator window goes above the fields' line. */
    void layOut(Window* pSeparator = nullptr);
    void notifyGridChange();
    bool saveGrid();
    void enableGrid(bool bEnable);
    IRelationControlInterface* hostInterface() const { return m_pParentDialog; }

    ListBox& leftListBox() const { return *m_pLeftTable; }
    ListBox& rightListBox() const { return *m_pRightTable; }
    ORelationControl& grid() const { return *m_pRC_Tables; }
    FixedLine& fieldsLine() const { return *m_pFieldsLine; }

private:
    DECL_LINK(OnTableChanged, ListBox*);
    DECL_LINK(AsynchDeactivateGrid, void*);
    void tableChoiceChanged(ListBox* pListBox);

    FixedLine* m_pTablesLine;
    ListBox* m_pLeftTable;
    ListBox* m_pRightTable;
    FixedLine* m_pFieldsLine;
    ORelationControl* m_pRC_Tables;
    const OJoinTableView::OTableWindowMap* m_pTableMap;
    IRelationControlInterface* m_pParentDialog;
    rtl::OUString m_strCurrentLeft;
    rtl::OUString m_strCurrentRight;
    sal_uInt32 m_nGridEvent = 0;
};

} // namespace dared
