// Gives a formatted field bound to a column, and without a number format, the column's default
// format.
#include <defaultformatassigner.hxx>

#include <reportmodel.hxx>

#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <com/tav/quor/util/XNumberFormats.hxx>
#include <com/tav/quor/qdb/XParametersSupplier.hxx>
#include <com/tav/quor/qdbcx/XColumnsSupplier.hxx>
#include <com/tav/quor/util/XNumberFormatTypes.hxx>
#include <com/tav/quor/util/XNumberFormatsSupplier.hxx>
#include <cppo/exception.hxx>
#include <dbcommon/dbtools.hxx>
#include <dbcommon/statementcomposer.hxx>
#include <utilkit/syslocale.hxx>

#include <algorithm>

namespace rptui
{
namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace qdb = com::tav::quor::qdb;
namespace qdbcx = com::tav::quor::qdbcx;
namespace report = com::tav::quor::report;
namespace util = com::tav::quor::util;
using rtl::OUString;

// Gives a formatted field its number format when it is added or when its DataField changes. Both
// events end in applyDefaultFormat, which looks up the bound name in a list of column details read
// from the report's command. updateColumns rebuilds that list while it is marked stale, and a
// change of the command sets that mark again. Nothing happens until the model can supply a report
// definition, so both entry points call ensureReport first.
DefaultFormatAssigner::DefaultFormatAssigner(OReportModel& rModel) : m_rModel(rModel) {}

bool DefaultFormatAssigner::ensureReport()
{
    // Asked for on demand, as the model may not have a definition yet. Once found it is kept and
    // the model is not asked again.
    if (!m_xReport.is())
        m_xReport = m_rModel.getReportDefinition();
    return m_xReport.is();
}

void DefaultFormatAssigner::elementAdded(const orv::Reference<orv::XInterface>& xElement)
{
    if (!ensureReport())
        return;
    // A plain QUERY gives an empty reference for any other kind of element, which is then skipped
    // without an exception.
    orv::Reference<report::XFormattedField> xField(xElement, orv::QUERY);
    if (xField.is())
        applyDefaultFormat(xField);
}

void DefaultFormatAssigner::notifyPropertyChange(const beans::PropertyChangeEvent& rEvent)
{
    if (!ensureReport())
        return;
    // Two references to one object can differ in pointer, so both sides are queried for
    // XInterface, the one interface that settles identity.
    if (orv::Reference<orv::XInterface>(rEvent.Source, orv::QUERY) ==
        orv::Reference<orv::XInterface>(m_xReport, orv::QUERY))
    {
        // This only sets the mark. The statement is composed when a field next needs it, so
        // changing Command and then CommandType costs one read, and fields already in the report
        // are not revisited.
        if (rEvent.PropertyName == u"Command" || rEvent.PropertyName == u"CommandType" ||
            rEvent.PropertyName == u"EscapeProcessing")
            m_bStale = true;
        return;
    }
    orv::Reference<report::XFormattedField> xField(rEvent.Source, orv::QUERY);
    // Setting FormatKey in applyDefaultFormat does not match this name, so a notice of that change
    // does not lead back here.
    if (xField.is() && rEvent.PropertyName == u"DataField")
        applyDefaultFormat(xField);
}

bool DefaultFormatAssigner::updateColumns()
{
    if (!m_bStale)
        return true;
    m_aColumns.clear();
    IController* pController = m_rModel.getController();
    // The stale mark stays set on this exit and on the one without a composer, so the next field
    // tries again.
    if (!m_xReport.is() || !pController)
        return false;

    orv::Reference<beans::XPropertySet> xReport(m_xReport, orv::QUERY_THROW);
    OUString aCommand;
    sal_Int32 nCommandType = 0;
    // These starting values stand when a property holds no value of the type, as >>= then leaves
    // its target alone.
    bool bEscapeProcessing = true;
    xReport->getPropertyValue(u"Command") >>= aCommand;
    xReport->getPropertyValue(u"CommandType") >>= nCommandType;
    xReport->getPropertyValue(u"EscapeProcessing") >>= bEscapeProcessing;

    dbtools::StatementComposer aComposer(pController->getConnection(), aCommand, nCommandType,
                                         bEscapeProcessing);
    orv::Reference<orv::XInterface> xComposer(aComposer.getComposer(), orv::QUERY);
    if (!xComposer.is())
        return false;
    try
    {
        orv::Reference<qdbcx::XColumnsSupplier> xColumns(xComposer, orv::QUERY);
        if (xColumns.is())
            collectColumns(
                orv::Reference<container::XIndexAccess>(xColumns->getColumns(), orv::QUERY));
        // Parameters go behind the columns in the same list. The search takes the first match, so
        // a column wins over a parameter of the same name.
        orv::Reference<qdb::XParametersSupplier> xParameters(xComposer, orv::QUERY);
        if (xParameters.is())
            collectColumns(xParameters->getParameters());
    }
    catch (const orv::Exception&)
    {
        // SQL errors too: what was read counts, the statement is not composed again for it
        cppo::logDroppedException();
    }
    m_bStale = false;
    return true;
}

void DefaultFormatAssigner::collectColumns(const orv::Reference<container::XIndexAccess>& xColumns)
{
    if (!xColumns.is())
        return;
    const sal_Int32 nCount = xColumns->getCount();
    // A negative count is raised to 0 first, since as an unsigned size it would ask for a huge
    // reservation.
    m_aColumns.reserve(m_aColumns.size() + std::size_t(std::max<sal_Int32>(nCount, 0)));
    // Caught here and not only in updateColumns, so that a bad column does not keep the parameters
    // from being read. An entry is appended only when complete: if the third of five fails, two
    // remain.
    try
    {
        for (sal_Int32 i = 0; i < nCount; ++i)
        {
            orv::Reference<beans::XPropertySet> xColumn(xColumns->getByIndex(i), orv::QUERY_THROW);
            DataColumnInfo aInfo;
            xColumn->getPropertyValue(u"Name") >>= aInfo.sName;
            xColumn->getPropertyValue(u"Type") >>= aInfo.nType;
            xColumn->getPropertyValue(u"Scale") >>= aInfo.nScale;
            xColumn->getPropertyValue(u"IsCurrency") >>= aInfo.bIsCurrency;
            m_aColumns.push_back(aInfo);
        }
    }
    catch (const orv::Exception&)
    {
        // the columns read so far are kept
        cppo::logDroppedException();
    }
}

void DefaultFormatAssigner::applyDefaultFormat(
    const orv::Reference<report::XFormattedField>& xField)
{
    try
    {
        // Inside the try, because updateColumns can throw before it reaches its own.
        if (!updateColumns())
            return;
        orv::Reference<beans::XPropertySet> xProps(xField, orv::QUERY_THROW);
        sal_Int32 nFormatKey = 0;
        xProps->getPropertyValue(u"FormatKey") >>= nFormatKey;
        // Key 0 counts as no format. Any other key is kept, even when the field is bound to
        // another column later.
        if (nFormatKey != 0)
            return;
        OUString aDataField;
        xProps->getPropertyValue(u"DataField") >>= aDataField;
        const OUString aPrefix(u"field:[");
        if (!aDataField.startsWith(aPrefix) || !aDataField.endsWith(OUString(u"]")))
            return;
        // Cuts the name out of the brackets: "field:[Name]" has 12 characters and the prefix 7, so
        // 12 - 7 - 1 = 4 are copied from position 7. Both tests above passed, so the length is at
        // least 8 and the count cannot be negative.
        const OUString aColumn =
            aDataField.copy(aPrefix.getLength(), aDataField.getLength() - aPrefix.getLength() - 1);
        auto it = std::find_if(m_aColumns.begin(), m_aColumns.end(),
                               [&](const DataColumnInfo& r) { return r.sName == aColumn; });
        if (it == m_aColumns.end())
            return;
        orv::Reference<util::XNumberFormatsSupplier> xSupplier(
            xProps->getPropertyValue(u"FormatsSupplier"), orv::QUERY);
        if (!xSupplier.is())
            return;
        orv::Reference<util::XNumberFormatTypes> xTypes(xSupplier->getNumberFormats(), orv::QUERY);
        const QvtSysLocale aSysLocale;
        const sal_Int32 nKey = dbtools::getDefaultNumberFormat(
            it->nType, it->nScale, it->bIsCurrency, xTypes, aSysLocale.GetLocaleData().getLocale());
        xProps->setPropertyValue(u"FormatKey", orv::Any(nKey));
    }
    catch (const orv::Exception&)
    {
        // the field keeps what it had
        cppo::logDroppedException();
    }
}

} // namespace rptui
