// The database object launchers: the load arguments of each kind of object, and loading its
// component URL into a new top frame made by the task creator.
#include <app/databaseobjectview.hxx>

#include <com/tav/quor/beans/NamedValue.hxx>
#include <com/tav/quor/lang/XSingleServiceFactory.hxx>
#include <com/tav/quor/qdb/application/XTableUIProvider.hxx>
#include <com/tav/quor/qdbc/XDatabaseMetaData.hxx>
#include <com/tav/quor/ui/dialogs/XExecutableDialog.hxx>
#include <comphelper/namedvaluecollection.hxx>
#include <cppo/exception.hxx>
#include <dbcommon/dbtools.hxx>

namespace dared
{

namespace beans = com::tav::quor::beans;
namespace frame = com::tav::quor::frame;
namespace lang = com::tav::quor::lang;
namespace qdbc = com::tav::quor::qdbc;
namespace application = com::tav::quor::qdb::application;
using rtl::OUString;

namespace
{
// Grows the sequence by one and writes the new last slot: with two properties present, n is 2, the
// length becomes 3 and index 2 is filled. It doesn't look for a property of the same name, so each
// fill step must use names the steps before it have not used.
void append(DatabaseObjectView::Arguments& rArgs, const char16_t* pName, const orv::Any& rValue)
{
    const sal_Int32 n = rArgs.getLength();
    rArgs.realloc(n + 1);
    rArgs[n] = beans::PropertyValue(pName, 0, rValue, beans::PropertyState_DIRECT_VALUE);
}

// Sent as the CommandType property. QueryDesigner also uses the table value as its own mark that a
// view is being designed, since it keeps no separate flag for that.
constexpr sal_Int32 COMMAND_TYPE_TABLE = 0;
constexpr sal_Int32 COMMAND_TYPE_QUERY = 1;
} // namespace

// Only stores what a later load needs. No frame exists until the first loadComponent call, so a
// launcher can be constructed without any window appearing.
DatabaseObjectView::DatabaseObjectView(
    const orv::Reference<lang::XMultiServiceFactory>& xORB,
    const orv::Reference<application::XDatabaseDocumentUI>& xApplication,
    const orv::Reference<frame::XFrame>& xParentFrame, const OUString& rComponentURL)
    : m_xORB(xORB), m_xParentFrame(xParentFrame), m_xApplication(xApplication),
      m_sComponentURL(rComponentURL)
{
}

DatabaseObjectView::~DatabaseObjectView() = default;

orv::Reference<lang::XComponent> DatabaseObjectView::openNamedObject(const orv::Any& rDataSource,
                                                                     const OUString& rObjectName,
                                                                     const Arguments& rExtraArgs)
{
    return openObject(rDataSource, rObjectName, rExtraArgs);
}

// The empty name is what marks a new object: QueryDesigner then leaves out Command, and
// TableDesigner leaves out CurrentTable and doesn't ask the connection for an editor of its own.
orv::Reference<lang::XComponent>
DatabaseObjectView::openNewObject(const orv::Reference<qdbc::XDataSource>& xDataSource)
{
    return openObject(orv::Any(xDataSource), OUString(), Arguments());
}

DatabaseObjectView::Arguments DatabaseObjectView::loadArguments(const orv::Any& rDataSource,
                                                                const OUString& rObjectName)
{
    Arguments aArgs;
    fillLoadArguments(aArgs, rDataSource, rObjectName);
    return aArgs;
}

// Null without an application, and possibly null with one, so callers test the result before using
// it. It is asked for anew on each call rather than kept, so a load sees the connection of that
// moment.
orv::Reference<qdbc::XConnection> DatabaseObjectView::fetchActiveConnection() const
{
    return m_xApplication.is() ? m_xApplication->getActiveConnection()
                               : orv::Reference<qdbc::XConnection>();
}

// The data source may come as a registered name or as the object itself, and the two go out under
// different property names. An Any holding neither, or a null reference, adds no data source
// property at all. The object name is ignored here, so a launcher that needs it must append it in
// its own version, after calling this one.
void DatabaseObjectView::fillLoadArguments(Arguments& rArgs, const orv::Any& rDataSource,
                                           const OUString&)
{
    OUString sDataSource;
    orv::Reference<qdbc::XDataSource> xDataSource;
    if (rDataSource >>= sDataSource)
        append(rArgs, u"DataSourceName", orv::Any(sDataSource));
    else if ((rDataSource >>= xDataSource) && xDataSource.is())
        append(rArgs, u"DataSource", orv::Any(xDataSource));
    // Appended even when the reference is null, so the property is present in every argument list.
    append(rArgs, u"ActiveConnection", orv::Any(fetchActiveConnection()));
}

orv::Reference<lang::XComponent> DatabaseObjectView::openObject(const orv::Any& rDataSource,
                                                                const OUString& rObjectName,
                                                                const Arguments& rExtraArgs)
{
    // The launcher's arguments are complete before the extras are merged in, so values derived
    // from one another are not worked out again. A QueryDesigner for a view that prefers the
    // graphical design, given an extra GraphicalDesign of false, loads with false but without the
    // EscapeProcessing that its own SQL preference would have added.
    comphelper::NamedValueCollection aArgs(loadArguments(rDataSource, rObjectName));
    // The caller's arguments win over the launcher's own.
    for (const beans::PropertyValue& rExtra : rExtraArgs)
        aArgs.put(rExtra.Name, rExtra.Value);
    return loadComponent(aArgs.getPropertyValues());
}

// Returns the frame the component was loaded into, not the component itself. On failure it returns
// null and leaves the reason in m_sLastFailure. After a success m_xFrameLoader stays set, so a
// second load through the same launcher reuses that frame instead of making another.
orv::Reference<lang::XComponent> DatabaseObjectView::loadComponent(const Arguments& rArgs)
{
    // Cleared first, so that a text found after this call belongs to this load and not to an
    // earlier one.
    m_sLastFailure = OUString();
    if (!m_xORB.is())
    {
        m_sLastFailure = u"no service factory to open " + m_sComponentURL + u" with";
        return {};
    }
    // Must be read before the frame is made below, because afterwards m_xFrameLoader is set in
    // both cases. A frame left from an earlier load may still show its component, and a failed
    // load must not close it.
    const bool bNewFrame = !m_xFrameLoader.is();
    // A frame this load made and nothing was put into goes again, whatever stopped the load
    // (a designer that refuses the database throws after telling the user why).
    const auto dropNewFrame = [this, bNewFrame]
    {
        if (!bNewFrame)
            return;
        if (const orv::Reference<lang::XComponent> xFrame(m_xFrameLoader, orv::QUERY); xFrame.is())
            xFrame->dispose();
        // Without this the next load would take the disposed frame for a usable one and skip
        // making a new one.
        m_xFrameLoader.clear();
    };
    try
    {
        if (bNewFrame)
        {
            const orv::Reference<lang::XSingleServiceFactory> xTaskCreator(
                m_xORB->createInstance(u"com.tav.quor.frame.TaskCreator"), orv::QUERY);
            if (!xTaskCreator.is())
            {
                m_sLastFailure = OUString(u"the task creator is not installed");
                return {};
            }
            // The parent frame is passed on as it is, null included.
            orv::Sequence<orv::Any> aFrameArgs(2);
            aFrameArgs[0] <<= beans::NamedValue(u"ParentFrame", orv::Any(m_xParentFrame));
            aFrameArgs[1] <<= beans::NamedValue(u"TopWindow", orv::Any(true));
            m_xFrameLoader.set(xTaskCreator->createInstanceWithArguments(aFrameArgs), orv::QUERY);
        }
        // Only a frame just asked for can be missing here: either the creator returned nothing or
        // its object lacks the loader interface.
        if (!m_xFrameLoader.is())
        {
            m_sLastFailure = OUString(u"the task creator made no frame");
            return {};
        }
        if (m_xFrameLoader->loadComponentFromURL(m_sComponentURL, u"_self", 0, rArgs).is())
            return orv::Reference<lang::XComponent>(m_xFrameLoader, orv::QUERY);
        // Reached when the load returned null without throwing. The exception path does its own
        // clean-up below.
        dropNewFrame();
        m_sLastFailure = u"nothing opens " + m_sComponentURL + u" (it is not installed)";
    }
    catch (const orv::Exception& e)
    {
        // Set before the clean-up, so that an exception from disposing the frame cannot replace
        // it. The text reads like ".component:DB/TableDesign: " followed by the exception's
        // message.
        m_sLastFailure = m_sComponentURL + u": " + e.Message;
        try
        {
            dropNewFrame();
        }
        catch (const orv::Exception&)
        {
            // The load's own failure is the one to report.
            cppo::logDroppedException();
        }
    }
    return {};
}

// One flag picks both the component URL and the command type, which keeps them in step: a view is
// designed as a table, anything else as a query.
QueryDesigner::QueryDesigner(const orv::Reference<lang::XMultiServiceFactory>& xORB,
                             const orv::Reference<application::XDatabaseDocumentUI>& xApplication,
                             const orv::Reference<frame::XFrame>& xParentFrame, bool bCreateView,
                             bool bPreferSQLView)
    : DatabaseObjectView(xORB, xApplication, xParentFrame,
                         bCreateView ? OUString(u".component:DB/ViewDesign")
                                     : OUString(u".component:DB/QueryDesign")),
      m_nCommandType(bCreateView ? COMMAND_TYPE_TABLE : COMMAND_TYPE_QUERY),
      m_bPreferSQLView(bPreferSQLView)
{
}

void QueryDesigner::fillLoadArguments(Arguments& rArgs, const orv::Any& rDataSource,
                                      const OUString& rObjectName)
{
    DatabaseObjectView::fillLoadArguments(rArgs, rDataSource, rObjectName);
    const bool bIncludeQueryName = !rObjectName.isEmpty();
    const bool bGraphicalDesign = !m_bPreferSQLView;
    // True only for a view opened as SQL. Such a view gets GraphicalDesign false, CommandType 0
    // and EscapeProcessing false; a query opened as SQL gets GraphicalDesign false and CommandType
    // 1, with no EscapeProcessing.
    const bool bEditViewAsSQLCommand = m_nCommandType == COMMAND_TYPE_TABLE && !bGraphicalDesign;
    append(rArgs, u"GraphicalDesign", orv::Any(bGraphicalDesign));
    append(rArgs, u"CommandType", orv::Any(m_nCommandType));
    if (bIncludeQueryName)
        append(rArgs, u"Command", orv::Any(rObjectName));
    if (bEditViewAsSQLCommand)
        append(rArgs, u"EscapeProcessing", orv::Any(false));
}

TableDesigner::TableDesigner(const orv::Reference<lang::XMultiServiceFactory>& xORB,
                             const orv::Reference<application::XDatabaseDocumentUI>& xApplication,
                             const orv::Reference<frame::XFrame>& xParentFrame)
    : DatabaseObjectView(xORB, xApplication, xParentFrame, u".component:DB/TableDesign")
{
}

void TableDesigner::fillLoadArguments(Arguments& rArgs, const orv::Any& rDataSource,
                                      const OUString& rObjectName)
{
    DatabaseObjectView::fillLoadArguments(rArgs, rDataSource, rObjectName);
    if (!rObjectName.isEmpty())
        append(rArgs, u"CurrentTable", orv::Any(rObjectName));
}

// Asks the active connection whether it brings its own editor for the table. No connection, a
// connection without the provider interface and an exception all give null, which sends openObject
// on to the ordinary designer.
orv::Reference<orv::XInterface>
TableDesigner::queryProvidedTableEditor(const OUString& rTableName) const
{
    try
    {
        // Querying a null connection yields a null provider, so one test covers both cases.
        const orv::Reference<application::XTableUIProvider> xProvider(fetchActiveConnection(),
                                                                      orv::QUERY);
        if (xProvider.is())
            return xProvider->getTableEditor(getApplicationUI(), rTableName);
    }
    catch (const orv::Exception&)
    {
        cppo::logDroppedException();
    }
    return {};
}

// Tries the connection's own editor before the designer component. A null result is therefore not
// always a failure: it is also what comes back once a dialog has run. The extra arguments reach
// only the designer, not an editor the connection provides.
orv::Reference<lang::XComponent> TableDesigner::openObject(const orv::Any& rDataSource,
                                                           const OUString& rObjectName,
                                                           const Arguments& rExtraArgs)
{
    const orv::Reference<orv::XInterface> xEditor =
        rObjectName.isEmpty() ? nullptr : queryProvidedTableEditor(rObjectName);
    // Tested before the general case below, because a dialog may be a component too and would then
    // be returned without ever being executed.
    if (const orv::Reference<com::tav::quor::ui::dialogs::XExecutableDialog> xDialog(xEditor,
                                                                                     orv::QUERY);
        xDialog.is())
    {
        // The connection's own dialog is the whole job.
        try
        {
            xDialog->execute();
        }
        catch (const orv::Exception&)
        {
            cppo::logDroppedException();
        }
        return {};
    }
    // An editor that is no component gives null here; the designer is not opened in its place.
    if (xEditor.is())
        return orv::Reference<lang::XComponent>(xEditor, orv::QUERY);
    return DatabaseObjectView::openObject(rDataSource, rObjectName, rExtraArgs);
}

ResultSetBrowser::ResultSetBrowser(
    const orv::Reference<lang::XMultiServiceFactory>& xORB,
    const orv::Reference<application::XDatabaseDocumentUI>& xApplication,
    const orv::Reference<frame::XFrame>& xParentFrame, bool bTable)
    : DatabaseObjectView(xORB, xApplication, xParentFrame, u".component:DB/DataSourceBrowser"),
      m_bTable(bTable)
{
}

// Unlike in the designers, Command is appended even when the name is empty. Only tables get the
// three Update names, so a query's arguments end with EnableBrowser.
void ResultSetBrowser::fillLoadArguments(Arguments& rArgs, const orv::Any& rDataSource,
                                         const OUString& rObjectName)
{
    DatabaseObjectView::fillLoadArguments(rArgs, rDataSource, rObjectName);
    append(rArgs, u"CommandType", orv::Any(m_bTable ? COMMAND_TYPE_TABLE : COMMAND_TYPE_QUERY));
    append(rArgs, u"Command", orv::Any(rObjectName));
    append(rArgs, u"EnableBrowser", orv::Any(false));
    if (!m_bTable)
        return;
    // Declared outside the try so that the properties below are appended in any case. Without a
    // connection all three are empty strings, and a failure to split the name does not stop the
    // browser from opening.
    OUString sCatalog, sSchema, sTable;
    try
    {
        const orv::Reference<qdbc::XConnection> xConnection = fetchActiveConnection();
        if (xConnection.is())
            dbtools::qualifiedNameComponents(xConnection->getMetaData(), rObjectName, sCatalog,
                                             sSchema, sTable,
                                             dbtools::EComposeRule::eInDataManipulation);
    }
    catch (const orv::Exception&)
    {
        cppo::logDroppedException();
    }
    append(rArgs, u"UpdateCatalogName", orv::Any(sCatalog));
    append(rArgs, u"UpdateSchemaName", orv::Any(sSchema));
    append(rArgs, u"UpdateTableName", orv::Any(sTable));
}

RelationDesigner::RelationDesigner(
    const orv::Reference<lang::XMultiServiceFactory>& xORB,
    const orv::Reference<application::XDatabaseDocumentUI>& xApplication,
    const orv::Reference<frame::XFrame>& xParentFrame)
    : DatabaseObjectView(xORB, xApplication, xParentFrame, u".component:DB/RelationDesign")
{
}

ReportDesigner::ReportDesigner(const orv::Reference<lang::XMultiServiceFactory>& xORB,
                               const orv::Reference<application::XDatabaseDocumentUI>& xApplication,
                               const orv::Reference<frame::XFrame>& xParentFrame)
    : DatabaseObjectView(xORB, xApplication, xParentFrame, u".component:DB/ReportDesign")
{
}

} // namespace dared
