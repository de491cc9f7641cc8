// The filter criteria dialog: up to three conditions (column, operator, value), joined to the
// row above by AND or OR, for a query composer's filter and HAVING clause: a condition on a
// column the composer computes with a set function (COUNT, SUM, ...) belongs to the HAVING
// clause. The composer changes only when applyFilter is called after OK.

#pragma once

#include <dlg/queryorder.hxx>

#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <guikit/edit.hxx>

namespace dared
{

class DlgFilterCrit : public Dialog
{
public:
    static constexpr int ROWS = 3;
    /** The links' positions in their lists. */
    static constexpr sal_uInt16 LINK_AND = 0;
    static constexpr sal_uInt16 LINK_OR = 1;

    DlgFilterCrit(
        Window* pParent,
        const com::tav::quor::orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB,
        const com::tav::quor::orv::Reference<com::tav::quor::qdbc::XConnection>& xConnection,
        const rtl::Reference<dataaccess::OSingleSelectQueryComposer>& xComposer,
        const CriteriaColumns& rColumns);
    ~DlgFilterCrit() override;

    /** The rows that show a column as the composer's filter and HAVING clause: a row linked by
        OR opens a new group of conditions of its clause, one linked by AND joins the group
        above; the rows of the two clauses hold together as the statement ANDs the clauses. A
        clause whose rows the user left as they opened stays as it was, also one the rows could
        not show whole (criteria they cannot describe, or more than there are rows). */
    void applyFilter();

    ListBox& getFieldList(int nRow) const { return *m_aRows[size_t(nRow)].pField; }
    ListBox& getOperatorList(int nRow) const { return *m_aRows[size_t(nRow)].pOperator; }
    Edit& getValueField(int nRow) const { return *m_aRows[size_t(nRow)].pValue; }
    /** The link to the row above; none for the first row. */
    ListBox* getLinkList(int nRow) const { return m_aRows[size_t(nRow)].pLink.get(); }
    /** The operator a row's list shows, by its text. */
    static dataaccess::FilterOperator operatorFromText(const rtl::OUString& rText);
    static rtl::OUString operatorText(dataaccess::FilterOperator eOperator);

private:
    struct Row
    {
        std::unique_ptr<ListBox> pLink;
        std::unique_ptr<ListBox> pField;
        std::unique_ptr<ListBox> pOperator;
        std::unique_ptr<Edit> pValue;
    };
    com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySet>
    findColumn(const rtl::OUString& rName) const;
    void fillOperators(int nRow);
    void showCondition(int nRow, const dataaccess::FilterCriterion& rCondition, bool bOr);
    void fillRows();
    /** The criteria the rows show, for the filter and the HAVING clause. */
    void readRows(dataaccess::StructuredFilter& rFilter,
                  dataaccess::StructuredFilter& rHaving) const;
    bool isAggregate(const rtl::OUString& rColumn) const;
    void enableRows();
    int rowOf(const void* pList) const;
    DECL_LINK(OnFieldSelected, ListBox*);
    DECL_LINK(OnOperatorSelected, void*);
    /** A value field left: its text in the form of its column's type, when it is one. */
    DECL_LINK(OnValueEvent, VclWindowEvent*);

    com::tav::quor::orv::Reference<com::tav::quor::qdbc::XConnection> m_xConnection;
    rtl::Reference<dataaccess::OSingleSelectQueryComposer> m_xComposer;
    CriteriaColumns m_aColumns;
    std::vector<sal_Int32> m_aColumnClasses;     // the search class of each of m_aColumns
    std::vector<rtl::OUString> m_aAggregates;    // the columns the composer aggregates
    dataaccess::StructuredFilter m_aShownFilter; // what the rows showed when the dialog opened
    dataaccess::StructuredFilter m_aShownHaving;
    std::array<Row, ROWS> m_aRows;
    std::vector<std::unique_ptr<Window>> m_aOthers;
};

} // namespace dared
