// Gives a formatted field bound to a column of the report's data, and without a number format
// of its own, the default format of the column's type.
#pragma once

#include <com/tav/quor/beans/PropertyChangeEvent.hxx>
#include <com/tav/quor/container/XIndexAccess.hxx>
#include <com/tav/quor/report/XFormattedField.hxx>
#include <com/tav/quor/report/XReportDefinition.hxx>
#include <orv/Reference.hxx>
#include <rtl/ustring.hxx>

#include <vector>

namespace rptui
{
class OReportModel;

struct DataColumnInfo
{
    rtl::OUString sName;
    sal_Int32 nType = 0;
    sal_Int32 nScale = 0;
    bool bIsCurrency = false;
};

class DefaultFormatAssigner
{
public:
    explicit DefaultFormatAssigner(OReportModel& rModel);

    void elementAdded(const com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>& x);
    void notifyPropertyChange(const com::tav::quor::beans::PropertyChangeEvent& rEvent);

private:
    bool ensureReport();
    bool updateColumns();
    void collectColumns(
        const com::tav::quor::orv::Reference<com::tav::quor::container::XIndexAccess>& xColumns);
    void applyDefaultFormat(
        const com::tav::quor::orv::Reference<com::tav::quor::report::XFormattedField>& xField);

    OReportModel& m_rModel;
    com::tav::quor::orv::Reference<com::tav::quor::report::XReportDefinition> m_xReport;
    std::vector<DataColumnInfo> m_aColumns;
    bool m_bStale = true;
};

} // namespace rptui
