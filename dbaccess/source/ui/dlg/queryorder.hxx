// The sort order dialog: up to three columns, each ascending or descending, for a query
// composer's order. The composer changes only when applyOrder is called after OK.

#pragma once

#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/qdbc/XConnection.hxx>
#include <dataaccess/querycomposer.hxx>
#include <guikit/button.hxx>
#include <guikit/ctrl.hxx>
#include <guikit/dialog.hxx>
#include <guikit/lstbox.hxx>
#include <rtl/ref.hxx>

#include <array>
#include <memory>
#include <vector>

namespace dared
{

/** The columns a criteria dialog offers: property sets with "Name", "Type" and, when the
    caller knows it, "IsSearchable". */
using CriteriaColumns =
    std::vector<com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySet>>;

/** The search class of a criteria column (0 none, 1 LIKE only, 2 without LIKE, 3 full), as
    the connection's type information gives it for the column's type. */
sal_Int32
searchClassOf(const com::tav::quor::orv::Reference<com::tav::quor::qdbc::XConnection>& xConnection,
              const com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySet>& xColumn);

class DlgOrderCrit : public Dialog
{
public:
    static constexpr int ROWS = 3;
    /** The directions' positions in their lists. */
    static constexpr sal_uInt16 ASCENDING = 0;
    static constexpr sal_uInt16 DESCENDING = 1;

    DlgOrderCrit(
        Window* pParent,
        const com::tav::quor::orv::Reference<com::tav::quor::qdbc::XConnection>& xConnection,
        const rtl::Reference<dataaccess::OSingleSelectQueryComposer>& xComposer,
        const CriteriaColumns& rColumns);
    ~DlgOrderCrit() override;

    /** The order of the rows that show a column: the quoted names, each with " ASC " or
        " DESC ", joined by ",". */
    rtl::OUString composeOrderList() const;
    /** Sets the composer's order to composeOrderList. */
    void applyOrder();

    ListBox& getFieldList(int nRow) const { return *m_aFields[size_t(nRow)]; }
    ListBox& getDirectionList(int nRow) const { return *m_aDirections[size_t(nRow)]; }

private:
    void readOrder();
    void enableRows();
    DECL_LINK(OnFieldSelected, void*);

    com::tav::quor::orv::Reference<com::tav::quor::qdbc::XConnection> m_xConnection;
    rtl::Reference<dataaccess::OSingleSelectQueryComposer> m_xComposer;
    std::array<std::unique_ptr<ListBox>, ROWS> m_aFields;
    std::array<std::unique_ptr<ListBox>, ROWS> m_aDirections;
    std::vector<std::unique_ptr<Window>> m_aOthers;
};

} // namespace dared
