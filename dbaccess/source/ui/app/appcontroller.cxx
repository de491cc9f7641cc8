// The application window's controller: its life with frame and document, its command table,
// the states of the commands and their execution.
#include <app/appcontroller.hxx>

#include <misc/moduledbu.hxx>

#include <awtbridge/orvhelper.hxx>
#include <com/tav/quor/beans/NamedValue.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/document/XEmbeddedScripts.hxx>
#include <com/tav/quor/document/XDocumentEventBroadcaster.hxx>
#include <com/tav/quor/frame/XStorable.hxx>
#include <com/tav/quor/frame/XWindowFrame.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/qdbc/SQLWarning.hxx>
#include <com/tav/quor/ui/dialogs/XExecutableDialog.hxx>
#include <com/tav/quor/ucb/XContent.hxx>
#include <com/tav/quor/ucb/XContentIdentifier.hxx>
#include <com/tav/quor/lang/WrappedTargetException.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <com/tav/quor/qdb/XOfficeDatabaseDocument.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/qdbc/XDatabaseMetaData.hxx>
#include <com/tav/quor/qdbcx/XAppend.hxx>
#include <com/tav/quor/qdbcx/XViewsSupplier.hxx>
#include <com/tav/quor/util/XFlushable.hxx>
#include <com/tav/quor/util/XModifiable.hxx>
#include <com/tav/quor/util/XURLTransformer.hxx>
#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/qdbcx/XTablesSupplier.hxx>
#include <dbcommon/dbexception.hxx>
#include <cppo/exception.hxx>
#include <cppo/supportsservice.hxx>
#include <dataaccess/databasedocument.hxx>
#include <dataaccess/datasource.hxx>
#include <dataaccess/dsntypes.hxx>
#include <appframe/docfilt.hxx>
#include <appframe/filedlghelper.hxx>
#include <basetools/urlobj.hxx>
#include <guikit/dialog.hxx>
#include <itemstore/historyoptions.hxx>
#include <guikit/menu.hxx>
#include <guikit/msgbox.hxx>
#include <guikit/mnemonic.hxx>
#include <guikit/svapp.hxx>
#include <guikit/taskpanelist.hxx>
#include <osl/file.hxx>

#include <algorithm>
#include <utility>

namespace dared
{

namespace beans = com::tav::quor::beans;
namespace document = com::tav::quor::document;
namespace container = com::tav::quor::container;
namespace frame = com::tav::quor::frame;
namespace lang = com::tav::quor::lang;
namespace qdb = com::tav::quor::qdb;
namespace qdbc = com::tav::quor::qdbc;
namespace qdbcx = com::tav::quor::qdbcx;
namespace util = com::tav::quor::util;
namespace ui = com::tav::quor::ui;
namespace ucb = com::tav::quor::ucb;
using rtl::OUString;

namespace
{
constexpr sal_uInt32 APP_VIEW_UNIQUE_ID = 39019;
// "The connection to the data source "$name$" could not be established."
constexpr sal_uInt32 STR_CONNECTION_FAILED = 19587;
constexpr sal_uInt32 STR_SUB_DOCS_WITH_SCRIPTS = 19584;
constexpr sal_uInt32 STR_SUB_DOCS_WITH_SCRIPTS_DETAIL = 19585;

enum CommandGroup : sal_Int16
{
    GROUP_INTERNAL = 0,
    GROUP_APPLICATION = 1,
    GROUP_VIEW = 2,
    GROUP_DOCUMENT = 3,
    GROUP_EDIT = 4,
    GROUP_INSERT = 9,
};

struct FeatureRow
{
    const char* pURL;
    sal_uInt16 nId;
    CommandGroup nGroup;
};

// The commands of the window by URL; one id may have two URLs.
constexpr FeatureRow FEATURES[] = {
    {".orv:Save", ID_SAVE_DOC, GROUP_DOCUMENT},
    {".orv:SaveAs", ID_SAVE_AS, GROUP_DOCUMENT},
    {".orv:CloseDoc", ID_CLOSE_DOC, GROUP_DOCUMENT},
    {".orv:SendMail", ID_SEND_MAIL, GROUP_DOCUMENT},
    {".orv:DBSendReportAsMail", ID_SEND_REPORT_AS_MAIL, GROUP_DOCUMENT},
    {".orv:DBSendReportToWriter", ID_SEND_REPORT_TO_WRITER, GROUP_DOCUMENT},
    {".orv:DBNewForm", ID_NEW_FORM, GROUP_INSERT},
    {".orv:DBNewFolder", ID_NEW_FOLDER, GROUP_INSERT},
    {".orv:DBNewFormAutoPilot", ID_NEW_FORM_AUTOPILOT, GROUP_INSERT},
    {".orv:DBNewFormAutoPilotWithPreSelection", ID_NEW_FORM_AUTOPILOT_WITH_PRESELECTION,
     GROUP_APPLICATION},
    {".orv:DBNewReport", ID_NEW_REPORT, GROUP_INSERT},
    {".orv:DBNewReportAutoPilot", ID_NEW_REPORT_AUTOPILOT, GROUP_INSERT},
    {".orv:DBNewReportAutoPilotWithPreSelection", ID_NEW_REPORT_AUTOPILOT_WITH_PRESELECTION,
     GROUP_APPLICATION},
    {".orv:DBNewQuery", ID_NEW_QUERY, GROUP_INSERT},
    {".orv:DBNewQuerySql", ID_NEW_QUERY_SQL, GROUP_INSERT},
    {".orv:DBNewQueryAutoPilot", ID_NEW_QUERY_AUTOPILOT, GROUP_INSERT},
    {".orv:DBNewTable", ID_NEW_TABLE, GROUP_INSERT},
    {".orv:DBNewTableAutoPilot", ID_NEW_TABLE_AUTOPILOT, GROUP_INSERT},
    {".orv:DBNewView", ID_NEW_VIEW, GROUP_INSERT},
    {".orv:DBNewViewSQL", ID_NEW_VIEW_SQL, GROUP_INSERT},
    {".orv:DBDelete", ID_DELETE, GROUP_EDIT},
    {".orv:Delete", ID_DELETE, GROUP_EDIT},
    {".orv:DBRename", ID_RENAME, GROUP_EDIT},
    {".orv:DBEdit", ID_EDIT, GROUP_EDIT},
    {".orv:DBEditSqlView", ID_EDIT_SQL_VIEW, GROUP_EDIT},
    {".orv:DBOpen", ID_OPEN, GROUP_EDIT},
    {".orv:DBTableDelete", ID_TABLE_DELETE, GROUP_EDIT},
    {".orv:DBTableRename", ID_TABLE_RENAME, GROUP_EDIT},
    {".orv:DBTableEdit", ID_TABLE_EDIT, GROUP_EDIT},
    {".orv:DBTableOpen", ID_TABLE_OPEN, GROUP_EDIT},
    {".orv:DBQueryDelete", ID_QUERY_DELETE, GROUP_EDIT},
    {".orv:DBQueryRename", ID_QUERY_RENAME, GROUP_EDIT},
    {".orv:DBQueryEdit", ID_QUERY_EDIT, GROUP_EDIT},
    {".orv:DBQueryOpen", ID_QUERY_OPEN, GROUP_EDIT},
    {".orv:DBFormDelete", ID_FORM_DELETE, GROUP_EDIT},
    {".orv:DBFormRename", ID_FORM_RENAME, GROUP_EDIT},
    {".orv:DBFormEdit", ID_FORM_EDIT, GROUP_EDIT},
    {".orv:DBFormOpen", ID_FORM_OPEN, GROUP_EDIT},
    {".orv:DBReportDelete", ID_REPORT_DELETE, GROUP_EDIT},
    {".orv:DBReportRename", ID_REPORT_RENAME, GROUP_EDIT},
    {".orv:DBReportEdit", ID_REPORT_EDIT, GROUP_EDIT},
    {".orv:DBReportOpen", ID_REPORT_OPEN, GROUP_EDIT},
    {".orv:SelectAll", ID_SELECT_ALL, GROUP_EDIT},
    {".orv:Undo", ID_UNDO_APP, GROUP_EDIT},
    {".orv:Sortup", ID_SORT_UP, GROUP_VIEW},
    {".orv:SortDown", ID_SORT_DOWN, GROUP_VIEW},
    {".orv:DBRelationDesign", ID_RELATION_DESIGN, GROUP_APPLICATION},
    {".orv:DBUserAdmin", ID_USER_ADMIN, GROUP_APPLICATION},
    {".orv:DBTableFilter", ID_TABLE_FILTER, GROUP_APPLICATION},
    {".orv:DBDSProperties", ID_DS_PROPERTIES, GROUP_EDIT},
    {".orv:DBNewDatabase", ID_NEW_DATABASE, GROUP_DOCUMENT},
    {".orv:DBDSConnectionType", ID_DS_CONNECTION_TYPE, GROUP_EDIT},
    {".orv:DBDSAdvancedSettings", ID_DS_ADVANCED_SETTINGS, GROUP_EDIT},
    {".orv:PasteSpecial", ID_PASTE_SPECIAL, GROUP_EDIT},
    {".orv:DBConvertToView", ID_CONVERT_TO_VIEW, GROUP_EDIT},
    {".orv:DBRefreshTables", ID_REFRESH_TABLES, GROUP_APPLICATION},
    {".orv:DBDirectSQL", ID_DIRECT_SQL, GROUP_APPLICATION},
    {".orv:DBMigrateScripts", ID_MIGRATE_SCRIPTS, GROUP_APPLICATION},
    {".orv:DBViewTables", ID_VIEW_TABLES, GROUP_VIEW},
    {".orv:DBViewQueries", ID_VIEW_QUERIES, GROUP_VIEW},
    {".orv:DBViewForms", ID_VIEW_FORMS, GROUP_VIEW},
    {".orv:DBViewReports", ID_VIEW_REPORTS, GROUP_VIEW},
    {".orv:DBDisablePreview", ID_DISABLE_PREVIEW, GROUP_VIEW},
    {".orv:DBShowDocInfoPreview", ID_SHOW_DOC_INFO_PREVIEW, GROUP_VIEW},
    {".orv:DBShowDocPreview", ID_SHOW_DOC_PREVIEW, GROUP_VIEW},
    {".orv:OpenUrl", ID_OPEN_URL, GROUP_APPLICATION},
    {".orv:DBNewReportWithPreSelection", ID_NEW_REPORT_WITH_PRESELECTION, GROUP_INTERNAL},
    {".orv:DBDSImport", ID_DS_IMPORT, GROUP_INTERNAL},
    {".orv:DBDSExport", ID_DS_EXPORT, GROUP_INTERNAL},
    {".orv:DBDBAdmin", ID_DB_ADMIN, GROUP_INTERNAL},
    {".orv:DBStatusType", ID_STATUS_TYPE, GROUP_INTERNAL},
    {".orv:DBStatusDBName", ID_STATUS_DBNAME, GROUP_INTERNAL},
    {".orv:DBStatusUserName", ID_STATUS_USERNAME, GROUP_INTERNAL},
    {".orv:DBStatusHostName", ID_STATUS_HOSTNAME, GROUP_INTERNAL},
    // The framework's clipboard commands.
    {".orv:Cut", ID_CUT, GROUP_EDIT},
    {".orv:Copy", ID_COPY, GROUP_EDIT},
    {".orv:Paste", ID_PASTE, GROUP_EDIT},
};

FeatureState enabled(bool bEnabled)
{
    FeatureState aState;
    aState.bEnabled = bEnabled;
    return aState;
}

FeatureState checked(bool bEnabled, bool bChecked)
{
    FeatureState aState = enabled(bEnabled);
    aState.bChecked = bChecked;
    return aState;
}

// The category of the per-category object commands, in the order delete, rename, edit, open.
ElementCategory categoryOfObjectCommand(sal_uInt16 nId)
{
    if (nId >= ID_TABLE_DELETE && nId <= ID_OPEN)
        return ElementCategory((nId - ID_TABLE_DELETE) / 4);
    return NoCategory;
}

enum class ObjectAction
{
    Delete = 0,
    Rename = 1,
    Edit = 2,
    Open = 3
};

ObjectAction actionOfObjectCommand(sal_uInt16 nId)
{
    return ObjectAction((nId - ID_TABLE_DELETE) % 4);
}

// The kind of data source as its URL prefix says it, without the closing colon.
OUString typeName(const dataaccess::ODsnTypeCollection& rTypes, const OUString& rURL)
{
    OUString sPrefix = rTypes.getDatasourcePrefix(rTypes.getType(rURL));
    if (sPrefix.endsWith(u":"))
        sPrefix = sPrefix.copy(0, sPrefix.getLength() - 1);
    return sPrefix;
}
} // namespace

// ---- life -------------------------------------------------------------------------------------

OApplicationController::OApplicationController(
    const orv::Reference<lang::XMultiServiceFactory>& xORB)
    : OApplicationControllerBase(xORB), m_xSubComponents(new SubComponentManager(m_aMutex)),
      m_aCategoryLink(LINK(this, OApplicationController, OnShowCategory)),
      m_aRefreshLink(LINK(this, OApplicationController, OnComponentGone)),
      m_aReconnectLink(LINK(this, OApplicationController, OnReconnect)),
      m_aMigrationLink(LINK(this, OApplicationController, OnWarnAboutMacroMigration)),
      m_aWizardLink(LINK(this, OApplicationController, OnCreateWithWizard))
{
    // Documents of the user-defined drivers are known by their kind from the start.
    dataaccess::ODsnTypeCollection::initUserDriverTypes(xORB);
    // A designer that closed may have saved a table or a query: the lists are read again
    // once its window has gone.
    m_xSubComponents->setGoneHandler([this] { m_aRefreshLink.PostCall(nullptr); });
    // A report's designer names it as the document and the report's path: a rename or a move
    // gives its window the new path at once.
    m_xSubComponents->setRenamedHandler([this](const SubComponentManager::Opened& rOpened)
                                        { retitleReportDesign(rOpened); });
    m_aReconnectRetry.SetTimeout(100);
    m_aReconnectRetry.SetTimeoutHdl(LINK(this, OApplicationController, OnReconnect));
}

OUString OApplicationController::getImplementationName_Static()
{
    return OUString(u"org.lumivex.comp.vov.OApplicationController");
}

orv::Sequence<OUString> OApplicationController::getSupportedServiceNames_Static()
{
    return {OUString(u"com.tav.quor.qdb.application.DefaultViewController")};
}

orv::Reference<orv::XInterface>
OApplicationController::create(const orv::Reference<lang::XMultiServiceFactory>& xORB)
{
    return static_cast<frame::XController2*>(new OApplicationController(xORB));
}

bool OApplicationController::supportsService(const OUString& rServiceName)
{
    return cppo::supportsService(this, rServiceName);
}

bool OApplicationController::Construct(Window* pParent)
{
    m_pAppView = new OApplicationView(pParent, getORB(), *this, m_ePreviewMode);
    m_pAppView->SetUniqueId(APP_VIEW_UNIQUE_ID);
    setView(m_pAppView);
    try
    {
        OGenericOrvController::Construct(pParent);
    }
    catch (const orv::Exception&)
    {
        setView(nullptr);
        delete m_pAppView;
        m_pAppView = nullptr;
        return false;
    }
    m_pAppView->enableSeparator(true);
    m_pAppView->Show();
    listenToClipboard(true);
    return true;
}

void OApplicationController::impl_initialize()
{
    const comphelper::NamedValueCollection& rArgs = getInitParams();
    OUString sSource = rArgs.getOrDefault(u"DataSourceName", OUString());
    if (sSource.isEmpty())
        sSource = rArgs.getOrDefault(u"URL", OUString());
    if (sSource.isEmpty() || !getDatabaseContext())
        return;
    try
    {
        m_xDataSource = getDatabaseContext()->getByName(sSource);
        m_xDocument = dynamic_cast<dataaccess::ODatabaseDocument*>(
            m_xDataSource.is() ? m_xDataSource->getDatabaseDocument().get() : nullptr);
    }
    // A document that did not open leaves no window: once the person has read why, the view
    // goes and the failure goes on to the loader. It is no SQL failure: no SQL state shows.
    catch (const lang::WrappedTargetException& e)
    {
        // The location alone says nothing: the document's own reason follows it.
        orv::Exception aReason;
        OUString sMessage = e.Message;
        if (e.TargetException >>= aReason)
            sMessage += u": " + aReason.Message;
        showError(dbtools::SQLExceptionInfo(
            orv::Any(qdbc::SQLException(sMessage, e.Context, OUString(), 0, orv::Any()))));
        dropView();
        throw;
    }
    catch (const orv::Exception& e)
    {
        showError(dbtools::SQLExceptionInfo(
            orv::Any(qdbc::SQLException(e.Message, e.Context, OUString(), 0, orv::Any()))));
        dropView();
        throw;
    }
    listenToDataSource(m_xDataSource);
    showStoredPreviewMode();
}

namespace
{
constexpr char16_t LAYOUT_INFORMATION[] = u"LayoutInformation";
constexpr char16_t PREVIEW_SETTING[] = u"Preview";

/** The preview mode a "Preview" value stands for: not an integer, or none of the modes, is
    no preview. */
PreviewKind previewKindOf(const orv::Any& rValue)
{
    sal_Int32 nMode = 0;
    if (!(rValue >>= nMode) || nMode < sal_Int32(PreviewKind::NoPreview) ||
        nMode > sal_Int32(PreviewKind::DocumentInformation))
        return PreviewKind::NoPreview;
    return PreviewKind(nMode);
}
} // namespace

void OApplicationController::showStoredPreviewMode()
{
    if (!m_xDataSource.is())
        return;
    try
    {
        orv::Sequence<beans::PropertyValue> aLayout;
        m_xDataSource->getPropertyValue(LAYOUT_INFORMATION) >>= aLayout;
        for (const beans::PropertyValue& rValue : aLayout)
            if (rValue.Name == PREVIEW_SETTING)
            {
                const PreviewKind eMode = previewKindOf(rValue.Value);
                m_ePreviewMode = eMode;
                if (m_pAppView)
                    m_pAppView->setPreviewMode(eMode);
                break;
            }
    }
    catch (const orv::Exception&)
    {
        // Layout that cannot be read leaves the preview as it is.
        cppo::logDroppedException();
    }
}

void OApplicationController::onPreviewModeChanged(PreviewKind eMode)
{
    SolarMutexGuard aSolarGuard;
    {
        osl::MutexGuard aGuard(getMutex());
        m_ePreviewMode = eMode;
    }
    if (m_xDataSource.is() && !isDocumentReadOnly())
    {
        try
        {
            orv::Sequence<beans::PropertyValue> aOld;
            m_xDataSource->getPropertyValue(LAYOUT_INFORMATION) >>= aOld;
            std::vector<beans::PropertyValue> aLayout(aOld.begin(), aOld.end());
            const auto it = std::find_if(aLayout.begin(), aLayout.end(),
                                         [](const beans::PropertyValue& r)
                                         { return r.Name == PREVIEW_SETTING; });
            // A layout without the mode gets it too: the mode chosen is kept with the
            // document, not only a mode that was kept before.
            const orv::Any aMode{sal_Int32(eMode)};
            if (it == aLayout.end())
                aLayout.emplace_back(OUString(PREVIEW_SETTING), 0, aMode,
                                     beans::PropertyState_DIRECT_VALUE);
            else if (it->Value != aMode)
                it->Value = aMode;
            else
                aLayout.clear();
            if (!aLayout.empty())
                m_xDataSource->setPropertyValue(LAYOUT_INFORMATION,
                                                orv::Any(orv::Sequence<beans::PropertyValue>(
                                                    aLayout.data(), sal_Int32(aLayout.size()))));
        }
        catch (const orv::Exception&)
        {
            // The mode is shown all the same; only keeping it failed.
            cppo::logDroppedException();
        }
    }
    InvalidateFeature(ID_DISABLE_PREVIEW);
    InvalidateFeature(ID_SHOW_DOC_INFO_PREVIEW);
    InvalidateFeature(ID_SHOW_DOC_PREVIEW);
}

namespace
{
/** Hands the data source's changes to the window while it has one. */
class SourceListener : public cppo::WeakImplHelper<beans::XPropertyChangeListener>
{
public:
    explicit SourceListener(std::function<void(const beans::PropertyChangeEvent&)> aReact)
        : m_aReact(std::move(aReact))
    {
    }
    void propertyChange(const beans::PropertyChangeEvent& rEvent) override { m_aReact(rEvent); }
    void disposing(const lang::EventObject&) override {}

private:
    std::function<void(const beans::PropertyChangeEvent&)> m_aReact;
};

// The settings whose changes the window follows.
const char16_t* const LISTENED_SETTINGS[] = {u"DisplaySettings",
                                             u"Info",
                                             u"URL",
                                             u"IsPasswordRequired",
                                             u"LayoutInformation",
                                             u"SuppressVersionColumns",
                                             u"TableFilter",
                                             u"TableTypeFilter",
                                             u"User"};
} // namespace

void OApplicationController::listenToDataSource(
    const rtl::Reference<dataaccess::ODataSource>& xSource)
{
    if (xSource == m_xListenedSource)
        return;
    if (m_xListenedSource.is() && m_xSourceListener.is())
        for (const char16_t* pName : LISTENED_SETTINGS)
            m_xListenedSource->removePropertyChangeListener(OUString(pName), m_xSourceListener);
    m_xListenedSource = xSource;
    if (!xSource.is())
        return;
    if (!m_xSourceListener.is())
        m_xSourceListener = new SourceListener([this](const beans::PropertyChangeEvent& rEvent)
                                               { dataSourcePropertyChanged(rEvent); });
    for (const char16_t* pName : LISTENED_SETTINGS)
        xSource->addPropertyChangeListener(OUString(pName), m_xSourceListener);
}

void OApplicationController::listenToDefinition(
    const orv::Reference<beans::XPropertySet>& xDefinition, ElementCategory eCategory)
{
    if (!xDefinition.is() || !xDefinition->getPropertySetInfo().is())
        return;
    if (std::any_of(m_aListenedDefinitions.begin(), m_aListenedDefinitions.end(),
                    [&](const auto& r) { return r.first == xDefinition; }))
        return;
    if (!m_xDefinitionListener.is())
        m_xDefinitionListener = new SourceListener([this](const beans::PropertyChangeEvent& rEvent)
                                                   { definitionRenamed(rEvent); });
    xDefinition->addPropertyChangeListener(u"Name", m_xDefinitionListener);
    m_aListenedDefinitions.emplace_back(xDefinition, eCategory);
}

void OApplicationController::stopListeningToDefinitions()
{
    for (const auto& [xDefinition, eCategory] : std::exchange(m_aListenedDefinitions, {}))
        try
        {
            xDefinition->removePropertyChangeListener(u"Name", m_xDefinitionListener);
        }
        catch (const orv::Exception&)
        {
            // A definition whose object is gone tells nobody anything more.
            cppo::logDroppedException();
        }
}

void OApplicationController::definitionRenamed(const beans::PropertyChangeEvent& rEvent)
{
    SolarMutexGuard aSolarGuard;
    const orv::Reference<beans::XPropertySet> xSource(rEvent.Source, orv::QUERY);
    const auto it = std::find_if(m_aListenedDefinitions.begin(), m_aListenedDefinitions.end(),
                                 [&](const auto& r) { return r.first == xSource; });
    OUString aOld;
    OUString aNew;
    if (isDisposed() || it == m_aListenedDefinitions.end() || rEvent.PropertyName != u"Name" ||
        !(rEvent.OldValue >>= aOld) || !(rEvent.NewValue >>= aNew) || aOld == aNew)
        return;
    const ElementCategory eCategory = it->second;
    // The element names its folder by its content identifier, its place after the rename.
    OUString aFolder;
    if (const orv::Reference<ucb::XContent> xContent(rEvent.Source, orv::QUERY);
        xContent.is() && xContent->getIdentifier().is())
        aFolder = dataaccess::DocumentDefinitions::folderOf(
            xContent->getIdentifier()->getContentIdentifier());
    const OUString aOldPath = dataaccess::DocumentDefinitions::pathIn(aFolder, aOld);
    const OUString aNewPath = dataaccess::DocumentDefinitions::pathIn(aFolder, aNew);
    // The designer's window names the object by its path.
    m_xSubComponents->renameObject(eCategory, aOldPath, aNewPath);
    if (!m_pAppView || m_eCurrentCategory != eCategory || !m_pAppView->getList(eCategory))
        return;
    std::vector<OUString> aSelected = getSelectedNames();
    std::replace(aSelected.begin(), aSelected.end(), aOldPath, aNewPath);
    showDocumentContent(eCategory);
    m_pAppView->selectEntriesByName(aSelected);
}

void OApplicationController::dataSourcePropertyChanged(const beans::PropertyChangeEvent& rEvent)
{
    SolarMutexGuard aSolarGuard;
    if (isDisposed())
        return;
    if (rEvent.PropertyName == u"User" || rEvent.PropertyName == u"URL")
    {
        // The connection in use reaches the old database or login: once the change is made
        // (its maker may change more), the window connects anew.
        m_bReconnectNeeded = true;
        m_aReconnectLink.PostCall(nullptr);
        if (rEvent.PropertyName == u"User")
            InvalidateFeature(ID_STATUS_USERNAME);
        else
        {
            InvalidateFeature(ID_STATUS_DBNAME);
            InvalidateFeature(ID_STATUS_TYPE);
            InvalidateFeature(ID_STATUS_HOSTNAME);
        }
    }
    // The document keeps the settings: it has to be saved for them to last.
    if (!isDocumentReadOnly() && !m_bSettingsDialogRuns)
        modified(true);
}

IMPL_LINK_NOARG(OApplicationController, OnReconnect)
{
    if (!m_bReconnectNeeded || !m_pAppView || isDisposed())
        return 0;
    // A dialog over the window (the properties dialog storing what was typed) is still at
    // work with the old connection: the window connects anew once it has ended.
    if (isViewInModalMode())
    {
        m_aReconnectRetry.Start();
        return 0;
    }
    offerReconnect();
    return 0;
}

bool OApplicationController::attachModel(const orv::Reference<frame::XModel>& xModel)
{
    {
        osl::MutexGuard aGuard(getMutex());
        const orv::Reference<qdb::XOfficeDatabaseDocument> xDocument(xModel, orv::QUERY);
        if (xModel.is() && !xDocument.is())
            return false;
        m_xModel = xModel;
        if (xDocument.is())
        {
            m_xDataSource =
                dynamic_cast<dataaccess::ODataSource*>(xDocument->getDataSource().get());
            m_xDocument = dynamic_cast<dataaccess::ODatabaseDocument*>(xDocument.get());
        }
    }
    listenToDataSource(m_xDataSource);
    showStoredPreviewMode();
    if (getFrame().is())
        showDocument(m_xDocument);
    // What the commands allow follows the document (read-only or not) and its data source.
    if (m_pAppView)
        InvalidateAll();
    return true;
}

void OApplicationController::attachFrame(const orv::Reference<frame::XFrame>& xFrame)
{
    OGenericOrvController::attachFrame(xFrame);
    m_xSubComponents->setController(static_cast<frame::XController2*>(this));
    if (!xFrame.is() || !m_pAppView || !m_xDataSource.is())
        return;
    // The window is named after the document.
    if (const orv::Reference<frame::XWindowFrame> xWindowFrame(xFrame, orv::QUERY);
        xWindowFrame.is())
        if (Window* pTop = ZAVOrvHelper::GetWindow(xWindowFrame->getContainerWindow()))
            pTop->SetText(getPrivateTitle());
    listenToContainers();
    InvalidateAll();
    showDocument(m_xDocument);
}

void OApplicationController::showDocument(
    const rtl::Reference<dataaccess::ODatabaseDocument>& xDocument)
{
    if (xDocument == m_xShownDocument)
        return;
    const orv::Reference<lang::XEventListener> xThisListener(
        static_cast<frame::XFrameActionListener*>(this));
    if (m_xShownDocument.is())
        m_xShownDocument->removeEventListener(xThisListener);
    m_xShownDocument = xDocument;
    if (xDocument.is())
        try
        {
            // A document closed from outside takes its window along.
            xDocument->addEventListener(xThisListener);
        }
        catch (const lang::DisposedException&)
        {
            // Closed already: there is nothing to follow.
            cppo::logDroppedException();
        }
    m_xSubComponents->setDocument(xDocument.get());
    // The connector lets go of the document shown before; a document closed meanwhile has no
    // one left to tell. It holds the window until the window shows no document (disposal).
    m_aModelConnector.connect(xDocument.get(),
                              xDocument.is() ? static_cast<frame::XController2*>(this) : nullptr);
    if (xDocument.is() && xDocument->countControllers() <= 1)
        m_aMigrationLink.PostCall(nullptr);
}

IMPL_LINK_NOARG(OApplicationController, OnWarnAboutMacroMigration)
{
    if (!m_xDocument.is() || !m_pAppView || isDisposed())
        return 0;
    if (orv::Reference<document::XEmbeddedScripts>(
            static_cast<qdb::XOfficeDatabaseDocument*>(m_xDocument.get()), orv::QUERY)
            .is())
        return 0;
    bool bSuppress = getInitParams().getOrDefault(u"SuppressMigrationWarning", false);
    if (m_xModel.is())
        bSuppress = bSuppress || comphelper::NamedValueCollection(m_xModel->getArgs())
                                     .getOrDefault(u"SuppressMigrationWarning", false);
    if (bSuppress || isDocumentReadOnly())
        return 0;
    try
    {
        const qdbc::SQLException aDetail(ModuleResString(STR_SUB_DOCS_WITH_SCRIPTS_DETAIL), *this,
                                         OUString(), 0, orv::Any());
        const qdbc::SQLWarning aWarning(ModuleResString(STR_SUB_DOCS_WITH_SCRIPTS), *this,
                                        OUString(), 0, orv::Any(aDetail));
        const orv::Sequence<orv::Any> aArgs{
            orv::Any(beans::NamedValue(u"SQLException", orv::Any(aWarning))),
            orv::Any(beans::NamedValue(u"ParentWindow",
                                       orv::Any(ZAVOrvHelper::GetInterface(getView()))))};
        const orv::Reference<ui::dialogs::XExecutableDialog> xDialog(
            getORB()->createInstanceWithArguments(u"com.tav.quor.qdb.ErrorMessageDialog", aArgs),
            orv::QUERY);
        if (xDialog.is())
            xDialog->execute();
    }
    catch (const orv::Exception&)
    {
        // The warning is a courtesy: the window works without it.
        cppo::logDroppedException();
    }
    return 1;
}

void OApplicationController::onLoadedMenu(
    const orv::Reference<frame::XLayoutManager>& xLayoutManager)
{
    if (!xLayoutManager.is())
        return;
    xLayoutManager->requestElement(u"private:resource/statusbar/statusbar");
    takeMenuMnemonics();
    // A window without a document has no category to show.
    if (m_xDataSource.is())
        Execute(ID_VIEW_FORMS, {});
    InvalidateAll();
}

void OApplicationController::takeMenuMnemonics()
{
    OApplicationView* pView = getContainer();
    if (!pView)
        return;
    // Alt and a title's letter opens that menu: the icons and tasks leave those letters to it.
    MnemonicGenerator aMnemonics;
    if (const auto* pTop = dynamic_cast<const WorkWindow*>(GetSystemWindow(pView)))
        if (const MenuBar* pBar = pTop->GetMenuBar())
            for (sal_uInt16 nPos = 0; nPos < pBar->GetItemCount(); ++nPos)
                aMnemonics.RegisterMnemonic(pBar->GetItemText(pBar->GetItemId(nPos)));
    pView->createCategoryMnemonics(aMnemonics);
    pView->setExternalMnemonics(aMnemonics);
}

orv::Reference<com::tav::quor::awt::XWindow> OApplicationController::getComponentWindow()
{
    return ZAVOrvHelper::GetInterface(getView());
}

orv::Reference<document::XDocumentEventBroadcaster> OApplicationController::documentEvents() const
{
    if (const orv::Reference<document::XDocumentEventBroadcaster> xModel(m_xModel, orv::QUERY);
        xModel.is())
        return xModel;
    return m_xDocument.get();
}

void OApplicationController::notifyPrepareViewClosing()
{
    // Macros bound to the event run before the window asks anything, refused or not.
    const orv::Reference<document::XDocumentEventBroadcaster> xBroadcaster = documentEvents();
    if (!xBroadcaster.is())
        return;
    try
    {
        xBroadcaster->notifyDocumentEvent(u"OnPrepareViewClosing",
                                          static_cast<frame::XController2*>(this), orv::Any());
    }
    catch (const orv::Exception&)
    {
        // A listener's failure does not keep the window open.
        cppo::logDroppedException();
    }
}

bool OApplicationController::isViewInModalMode() const
{
    // A dialog running over the window (or over one of its children) still works with the
    // window's objects: closing under it would pull them away.
    Dialog* pDialog = Dialog::GetExecuting();
    return m_pAppView && pDialog && pDialog->GetParent() &&
           pDialog->GetTopWindow() == m_pAppView->GetTopWindow();
}

bool OApplicationController::suspend(bool bSuspend)
{
    notifyPrepareViewClosing();
    SolarMutexGuard aSolarGuard;
    if (isViewInModalMode())
        return false;
    if (!bSuspend)
    {
        m_bSuspended = false;
        return true;
    }
    if (bSuspend == m_bSuspended)
        return true;
    // The designers go first: one that keeps its window (unsaved changes, cancelled) keeps
    // this one too.
    if (!m_xSubComponents->closeSubComponents())
        return false;
    // Settings changed and not saved would go with the window unasked; so would the changes of
    // an embedded database, which the document keeps.
    if (m_xDocument.is() && !isDocumentReadOnly() && isDocumentModified())
    {
        switch (ExecuteQuerySaveDocument(getView(), getPrivateTitle()))
        {
        case RET_YES:
            if (!storeDocument())
                return false;
            modified(false);
            break;
        case RET_NO:
            break;
        default:
            return false;
        }
    }
    m_bSuspended = true;
    return true;
}

bool OApplicationController::isDocumentModified() const
{
    if (isModified())
        return true;
    const orv::Reference<util::XModifiable> xDatabase(m_xConnection, orv::QUERY);
    if (!xDatabase.is() || isConnectionReadOnly())
        return false;
    try
    {
        return xDatabase->isModified();
    }
    catch (const orv::Exception&)
    {
        // An engine that cannot tell may hold changes: asking loses nothing.
        cppo::logDroppedException();
        return true;
    }
}

void OApplicationController::disposing(const lang::EventObject& rSource)
{
    if (m_xShownDocument.is() &&
        rSource.Source == orv::Reference<orv::XInterface>(
                              static_cast<frame::XStorable*>(m_xShownDocument.get()), orv::QUERY))
    {
        // The document was closed under the window: the window has nothing left to show and
        // goes (later, asking its designers first). The document object stays until then, so
        // that nothing reaches a document that is not there.
        SolarMutexGuard aSolarGuard;
        m_xShownDocument.clear();
        m_aModelConnector.clear();
        {
            osl::MutexGuard aGuard(getMutex());
            m_xModel.clear();
        }
        if (m_pAppView)
            closeTask();
        return;
    }
    if (!m_xConnection.is() ||
        rSource.Source != orv::Reference<orv::XInterface>(m_xConnection, orv::QUERY))
    {
        OApplicationControllerBase::disposing(rSource);
        return;
    }
    // Closed by its data source or another window: a dead connection would fail every command
    // until the window is opened again.
    SolarMutexGuard aSolarGuard;
    stopListeningToTables();
    m_xConnection.clear();
    m_bConnectionLost = true;
}

void OApplicationController::reconnectIfLost()
{
    if (!m_bConnectionLost)
        return;
    m_bConnectionLost = false;
    // The lists read from the old connection are read again, the selection kept.
    if (obtainConnection().is())
        reloadTableList();
}

void OApplicationController::dropConnection()
{
    stopListeningToTables();
    if (const orv::Reference<lang::XComponent> xConnection(m_xConnection, orv::QUERY);
        xConnection.is())
    {
        stopConnectionListening(m_xConnection);
        try
        {
            // What the connection still holds back is written before it goes (the embedded
            // engine's checkpoint); a read-only database has nothing to write.
            const orv::Reference<util::XFlushable> xFlushable(m_xConnection, orv::QUERY);
            if (xFlushable.is())
                if (const orv::Reference<qdbc::XDatabaseMetaData> xMeta =
                        m_xConnection->getMetaData();
                    xMeta.is() && !xMeta->isReadOnly())
                    xFlushable->flush();
        }
        catch (const orv::Exception&)
        {
            // Unwritten, the engine keeps its log, from which it recovers.
            cppo::logDroppedException();
        }
        try
        {
            xConnection->dispose();
        }
        catch (const orv::Exception&)
        {
            // A connection the driver ended already has nothing left to close.
            cppo::logDroppedException();
        }
    }
    m_xConnection.clear();
}

void OApplicationController::dispose()
{
    SolarMutexGuard aSolarGuard;
    {
        // Those who heard the selection hear that it is gone.
        const lang::EventObject aGone(static_cast<frame::XController2*>(this));
        for (const auto& xListener : std::exchange(m_aSelectionListeners, {}))
            xListener->disposing(aGone);
        m_aContextMenuInterceptors.disposeAndClear(aGone);
    }
    forgetReportWatchers();
    stopListeningToContainers();
    listenToClipboard(false);
    m_aCategoryLink.RevokePendingCall();
    m_xSubComponents->setGoneHandler(nullptr);
    m_xSubComponents->setRenamedHandler(nullptr);
    m_aRefreshLink.RevokePendingCall();
    m_aReconnectLink.RevokePendingCall();
    m_aMigrationLink.RevokePendingCall();
    m_aWizardLink.RevokePendingCall();
    m_aReconnectRetry.Stop();
    listenToDataSource({});
    stopListeningToDefinitions();
    m_xSubComponents->closeSubComponents();
    m_xSubComponents->clear();
    dropConnection();
    addToPickList();
    OGenericOrvController::dispose();
    dropView();
    showDocument({});
    m_xDocument.clear();
    m_xDataSource.clear();
    m_xModel.clear();
}

void OApplicationController::dropView()
{
    if (!m_pAppView)
        return;
    OApplicationView* pView = m_pAppView;
    m_pAppView = nullptr;
    setView(nullptr);
    pView->Hide();
    delete pView;
}

void OApplicationController::addToPickList()
{
    if (!m_xDocument.is() || m_xDocument->getURL().isEmpty())
        return;
    bool bEntry = getInitParams().getOrDefault(u"PickListEntry", true);
    if (m_xModel.is())
        bEntry = bEntry && comphelper::NamedValueCollection(m_xModel->getArgs())
                               .getOrDefault(u"PickListEntry", true);
    if (!bEntry)
        return;
    try
    {
        // A password in the location is never written into the list the File menu shows.
        const INetURLObject aURL(m_xDocument->getURL());
        const OUString sURL =
            aURL.HasError() ? m_xDocument->getURL() : aURL.GetURLNoPass(INetURLObject::NO_DECODE);
        const QfxFilter* pFilter = QfxFilterMatcher(u"com.tav.quor.qdb.OfficeDatabaseDocument")
                                       .GetFilter4FilterName(u"QuorOffice XML (Base)");
        QvtHistoryOptions().AppendItem(ePICKLIST, sURL,
                                       pFilter ? pFilter->GetFilterName() : OUString(),
                                       getPrivateTitle(), OUString());
    }
    catch (const orv::Exception&)
    {
        // The window closes all the same; the list only misses the document.
        cppo::logDroppedException();
    }
}

OUString OApplicationController::getPrivateTitle() const
{
    if (m_xDocument.is())
    {
        OUString sPath;
        if (osl::FileBase::getSystemPathFromFileURL(m_xDocument->getURL(), sPath) ==
            osl::FileBase::E_None)
            return sPath.copy(sPath.lastIndexOf('/') + 1);
    }
    return getDataSourceName();
}

OApplicationView* OApplicationController::getContainer() const
{
    return m_pAppView;
}

// ---- the document interface -------------------------------------------------------------------

orv::Reference<qdbc::XDataSource> OApplicationController::getDataSource()
{
    osl::MutexGuard aGuard(getMutex());
    return m_xDataSource.get();
}

bool OApplicationController::isConnected()
{
    osl::MutexGuard aGuard(getMutex());
    return m_xConnection.is();
}

bool OApplicationController::connect()
{
    // A caller asking to connect hears why it failed: nothing is shown.
    dbtools::SQLExceptionInfo aError;
    if (obtainConnection(&aError).is())
        return true;
    if (aError.isValid())
        aError.doThrow();
    throw qdbc::SQLException(
        ModuleResString(STR_CONNECTION_FAILED).replaceAll(u"$name$", getPrivateTitle()), *this,
        OUString(), 0, orv::Any());
}

orv::Reference<qdbc::XConnection> OApplicationController::getActiveConnection()
{
    osl::MutexGuard aGuard(getMutex());
    return m_xConnection;
}

orv::Sequence<orv::Reference<lang::XComponent>> OApplicationController::getSubComponents()
{
    return m_xSubComponents->getSubComponents();
}

bool OApplicationController::closeSubComponents()
{
    SolarMutexGuard aSolarGuard;
    return m_xSubComponents->closeSubComponents();
}

void OApplicationController::checkObjectExists(ElementCategory eCategory,
                                               const OUString& rName) const
{
    if (!m_xConnection.is())
        dbtools::throwSQLException(u"The database window is not connected to its database.",
                                   dbtools::StandardSQLState::CONNECTION_DOES_NOT_EXIST,
                                   *const_cast<OApplicationController*>(this));
    if (eCategory < Tables || eCategory > Reports)
        throw lang::IllegalArgumentException(OUString(), *const_cast<OApplicationController*>(this),
                                             1);
    bool bExists = false;
    if (eCategory == Tables)
    {
        const orv::Reference<qdbcx::XTablesSupplier> xTables(m_xConnection, orv::QUERY);
        bExists = xTables.is() && xTables->getTables()->hasByName(rName);
    }
    else if (eCategory == Queries)
        bExists = m_xDataSource.is() && m_xDataSource->hasQuery(rName);
    else if (const dataaccess::DocumentDefinitions* pTree = definitionsOf(eCategory))
        bExists = pTree->find(rName) != nullptr;
    if (!bExists)
        throw container::NoSuchElementException(rName, *const_cast<OApplicationController*>(this));
}

orv::Reference<lang::XComponent> OApplicationController::loadComponent(sal_Int32 nObjectType,
                                                                       const OUString& rName,
                                                                       bool bForEditing)
{
    return loadComponentWithArguments(nObjectType, rName, bForEditing, {});
}

orv::Reference<lang::XComponent> OApplicationController::loadComponentWithArguments(
    sal_Int32 nObjectType, const OUString& rName, bool bForEditing,
    const orv::Sequence<beans::PropertyValue>& rArguments)
{
    SolarMutexGuard aSolarGuard;
    const ElementCategory eCategory = categoryOfObjectType(nObjectType);
    checkObjectExists(eCategory, rName);
    return openObject(rName, eCategory,
                      bForEditing ? ElementOpenMode::Design : ElementOpenMode::Browse,
                      bForEditing ? ID_EDIT : ID_OPEN, rArguments);
}

orv::Reference<com::tav::quor::awt::XWindow> OApplicationController::getApplicationMainWindow()
{
    const orv::Reference<frame::XWindowFrame> xWindowFrame(getFrame(), orv::QUERY);
    return xWindowFrame.is() ? xWindowFrame->getContainerWindow()
                             : orv::Reference<com::tav::quor::awt::XWindow>();
}

OUString OApplicationController::getDataSourceName() const
{
    if (!m_xDataSource.is())
        return OUString();
    // A document opened by its file is known by its location, which names it as well.
    const OUString sName = m_xDataSource->getName();
    if (!sName.isEmpty() || !m_xDocument.is())
        return sName;
    return m_xDocument->getURL();
}

orv::Reference<qdbc::XConnection>
OApplicationController::obtainConnection(dbtools::SQLExceptionInfo* pError)
{
    SolarMutexGuard aSolarGuard;
    if (m_xConnection.is() || !m_xDataSource.is())
        return m_xConnection;
    dbtools::SQLExceptionInfo aError;
    m_xConnection = OGenericOrvController::connect(m_xDataSource.get(), &aError);
    m_bConnectionFailed = !m_xConnection.is();
    if (m_xConnection.is())
        listenToTables();
    // The driver's reason (sometimes no more than a state) comes after what failed.
    if (m_bConnectionFailed && aError.isValid())
        aError = dbtools::SQLExceptionInfo(orv::Any(qdbc::SQLException(
            ModuleResString(STR_CONNECTION_FAILED).replaceAll(u"$name$", getPrivateTitle()), *this,
            OUString(), 0, aError.get())));
    if (aError.isValid())
    {
        if (pError)
            *pError = aError;
        else
            showError(aError);
    }
    return m_xConnection;
}

// ---- states -----------------------------------------------------------------------------------

void OApplicationController::describeSupportedFeatures()
{
    OGenericOrvController::describeSupportedFeatures();
    for (const FeatureRow& r : FEATURES)
        implDescribeSupportedFeature(r.pURL, r.nId, r.nGroup);
}

bool OApplicationController::isDocumentReadOnly() const
{
    if (!m_xDocument.is())
        return true;
    try
    {
        return m_xDocument->isReadonly();
    }
    catch (const orv::Exception&)
    {
        cppo::logDroppedException();
        return true;
    }
}

bool OApplicationController::isDataSourceReadOnly() const
{
    return isDocumentReadOnly();
}

bool OApplicationController::isConnectionReadOnly() const
{
    if (!m_xConnection.is())
        return false;
    try
    {
        const orv::Reference<qdbc::XDatabaseMetaData> xMeta = m_xConnection->getMetaData();
        return xMeta.is() && xMeta->isReadOnly();
    }
    catch (const orv::Exception&)
    {
        cppo::logDroppedException();
        return true;
    }
}

bool OApplicationController::canRenameOrDelete(ElementCategory eCategory, bool bDelete) const
{
    if (!m_pAppView || m_pAppView->getActiveCategory() != eCategory || isDocumentReadOnly())
        return false;
    if (eCategory == Forms || eCategory == Reports)
    {
        const sal_Int32 nSelected = m_pAppView->countSelectedEntries();
        return canChangeDocuments(eCategory) && (bDelete ? nSelected >= 1 : nSelected == 1);
    }
    if (eCategory != Tables && eCategory != Queries)
        return false;
    if (eCategory == Tables &&
        (isConnectionReadOnly() || !hasConnection() || !m_pAppView->isObjectEntrySelected()))
        return false;
    const sal_Int32 nSelected = m_pAppView->countSelectedEntries();
    return bDelete ? nSelected >= 1 : nSelected == 1;
}

FeatureState OApplicationController::stateOfStatusField(sal_uInt16 nId) const
{
    // A field's double click opens the properties where its value is set: without them the
    // field only shows its value.
    FeatureState aState = enabled(m_xDataSource.is() && GetState(ID_DS_PROPERTIES).bEnabled);
    if (!m_xDataSource.is())
        return aState;
    const dataaccess::DataSourceSettings aSettings = m_xDataSource->getSettings();
    const dataaccess::ODsnTypeCollection aTypes;
    const dataaccess::DATASOURCE_TYPE eType = aTypes.getType(aSettings.URL);
    OUString sDatabase, sHost;
    sal_Int32 nPort = -1;
    aTypes.extractHostNamePort(aSettings.URL, sDatabase, sHost, nPort);
    switch (nId)
    {
    case ID_STATUS_TYPE:
    {
        // A kind the collection does not name is shown by its prefix at least.
        const OUString sName = aTypes.getTypeDisplayName(eType);
        aState.sTitle = sName.isEmpty() ? typeName(aTypes, aSettings.URL) : sName;
        break;
    }
    case ID_STATUS_DBNAME:
    {
        if (sDatabase.isEmpty())
            sDatabase = aTypes.cutPrefix(aSettings.URL);
        OUString sPath;
        if (aTypes.isFileSystemBased(eType) && !sDatabase.isEmpty() &&
            osl::FileBase::getSystemPathFromFileURL(sDatabase, sPath) == osl::FileBase::E_None)
            sDatabase = sPath;
        aState.sTitle = sDatabase.isEmpty() ? aTypes.getTypeDisplayName(eType) : sDatabase;
        break;
    }
    case ID_STATUS_USERNAME:
        aState.sTitle = aSettings.User;
        break;
    default:
        aState.sTitle = sHost;
        break;
    }
    return aState;
}

bool OApplicationController::connectionWritable() const
{
    return m_xDataSource.is() && !m_bConnectionFailed && !isConnectionReadOnly();
}

bool OApplicationController::canConvertToView() const
{
    const orv::Reference<qdbcx::XViewsSupplier> xViews(m_xConnection, orv::QUERY);
    try
    {
        return xViews.is() && orv::Reference<qdbcx::XAppend>(xViews->getViews(), orv::QUERY).is();
    }
    catch (const orv::Exception&)
    {
        cppo::logDroppedException();
        return false;
    }
}

bool OApplicationController::isViewName(const OUString& rName) const
{
    const orv::Reference<qdbcx::XViewsSupplier> xViews(m_xConnection, orv::QUERY);
    try
    {
        const orv::Reference<container::XNameAccess> xNames =
            xViews.is() ? xViews->getViews() : nullptr;
        return xNames.is() && xNames->hasByName(rName) && xNames->getByName(rName).hasValue();
    }
    catch (const orv::Exception&)
    {
        cppo::logDroppedException();
        return false;
    }
}

dataaccess::DATASOURCE_TYPE OApplicationController::dataSourceType() const
{
    return m_xDataSource.is()
               ? dataaccess::ODsnTypeCollection().getType(m_xDataSource->getSettings().URL)
               : dataaccess::DST_UNKNOWN;
}

bool OApplicationController::selectionIsOfViews() const
{
    const std::vector<OUString> aNames = m_pAppView->collectSelectedNames();
    return !aNames.empty() && std::all_of(aNames.begin(), aNames.end(),
                                          [this](const OUString& r) { return isViewName(r); });
}

FeatureState OApplicationController::GetState(sal_uInt16 nId) const
{
    if (!m_pAppView || getInitParams().has(u"Preview"))
        return FeatureState();
    const ElementCategory eActive = m_pAppView->getActiveCategory();
    const bool bWritable = !isDocumentReadOnly();
    const sal_Int32 nSelected = m_pAppView->countSelectedEntries();
    // Opening needs an object among the selected entries, editing a document that keeps it.
    const bool bOpen = nSelected >= 1 && m_pAppView->isObjectEntrySelected();
    const bool bEdit = bWritable && bOpen;
    if (nId == ID_MIGRATE_SCRIPTS || hasWizardFor(nId))
        return stateOfWizard(nId);
    switch (nId)
    {
    case ID_SAVE_DOC:
        return enabled(bWritable && isDocumentModified());
    case ID_SAVE_AS:
        return enabled(m_xDocument.is() && bWritable);
    case ID_CLOSE_DOC:
        return enabled(true);
    case ID_SEND_MAIL:
        return enabled(m_xDocument.is());
    case ID_SEND_REPORT_AS_MAIL:
        return enabled(eActive == Reports && bOpen);
    case ID_NEW_TABLE:
        return enabled(bWritable && connectionWritable());
    case ID_NEW_QUERY:
    case ID_NEW_QUERY_SQL:
        return enabled(bWritable && m_xDataSource.is() && !m_bConnectionFailed);
    case ID_NEW_VIEW:
    case ID_NEW_VIEW_ALIAS:
    case ID_NEW_VIEW_SQL:
        return enabled(bWritable &&
                       orv::Reference<qdbcx::XViewsSupplier>(m_xConnection, orv::QUERY).is() &&
                       !isConnectionReadOnly());
    case ID_DELETE:
        return enabled(canRenameOrDelete(eActive, true));
    case ID_RENAME:
        return enabled(canRenameOrDelete(eActive, false));
    case ID_NEW_FOLDER:
        return enabled((eActive == Forms || eActive == Reports) && nSelected <= 1 &&
                       canChangeDocuments(eActive));
    case ID_NEW_REPORT:
        return enabled(bWritable && m_xDocument.is() && !m_bConnectionFailed);
    case ID_EDIT:
        return enabled(eActive != NoCategory && bEdit);
    case ID_EDIT_SQL_VIEW:
        return enabled(bEdit &&
                       (eActive == Queries || (eActive == Tables && selectionIsOfViews())));
    case ID_OPEN:
        return enabled(eActive != NoCategory && bOpen);
    case ID_CONVERT_TO_VIEW:
        return enabled(bWritable && eActive == Queries && nSelected >= 1 && canConvertToView());
    case ID_CUT:
        // A query goes as the clipboard carries it, one at a time; tables are never cut.
        return enabled((eActive == Queries && bWritable && nSelected == 1) ||
                       ((eActive == Forms || eActive == Reports) && nSelected >= 1 &&
                        canChangeDocuments(eActive)));
    case ID_COPY:
        return enabled(eActive != NoCategory && nSelected >= 1);
    case ID_PASTE:
        return enabled(bWritable &&
                       ((eActive == Tables && connectionWritable() && clipboardOffers(Tables)) ||
                        (eActive == Queries && m_xDataSource.is() && clipboardOffers(Queries)) ||
                        ((eActive == Forms || eActive == Reports) && canChangeDocuments(eActive) &&
                         (hasCutDocuments(eActive) || clipboardOffers(eActive)))));
    case ID_PASTE_SPECIAL:
        return enabled(bWritable && eActive == Tables && connectionWritable() &&
                       clipboardHasTableFormat());
    case ID_SELECT_ALL:
        return enabled(m_pAppView->countEntries() > 0 && nSelected < m_pAppView->countEntries());
    case ID_SORT_UP:
    case ID_SORT_DOWN:
    {
        const bool bSortable = m_pAppView->countEntries() > 0;
        return checked(bSortable,
                       bSortable && m_pAppView->isSortedAscending() == (nId == ID_SORT_UP));
    }
    case ID_VIEW_TABLES:
    case ID_VIEW_QUERIES:
    case ID_VIEW_FORMS:
    case ID_VIEW_REPORTS:
        return checked(true,
                       m_eCurrentCategory == ElementCategory(nId == ID_VIEW_TABLES    ? Tables
                                                             : nId == ID_VIEW_QUERIES ? Queries
                                                             : nId == ID_VIEW_FORMS   ? Forms
                                                                                      : Reports));
    case ID_DISABLE_PREVIEW:
        return checked(true, m_ePreviewMode == PreviewKind::NoPreview);
    case ID_SHOW_DOC_INFO_PREVIEW:
        return checked(eActive == Forms || eActive == Reports,
                       m_ePreviewMode == PreviewKind::DocumentInformation);
    case ID_SHOW_DOC_PREVIEW:
        return checked(true, m_ePreviewMode == PreviewKind::DocumentImage);
    case ID_RELATION_DESIGN:
        return enabled(m_xDataSource.is());
    case ID_REFRESH_TABLES:
        return enabled(eActive == Tables && hasConnection());
    case ID_DS_PROPERTIES:
    {
        // The address books and the embedded database have no properties to set.
        using namespace dataaccess;
        const DATASOURCE_TYPE eType = dataSourceType();
        return enabled(m_xDataSource.is() && bWritable && eType != DST_MOZILLA &&
                       eType != DST_OUTLOOK && eType != DST_OUTLOOKEXP && eType != DST_EVOLUTION &&
                       eType != DST_KAB && eType != DST_MACAB && eType != DST_EMBEDDED_HSQLDB);
    }
    case ID_DS_ADVANCED_SETTINGS:
        return enabled(m_xDataSource.is() && bWritable && hasAdvancedSettings());
    case ID_DS_CONNECTION_TYPE:
        return enabled(m_xDataSource.is() && bWritable &&
                       dataSourceType() != dataaccess::DST_EMBEDDED_HSQLDB);
    case ID_TABLE_FILTER:
        return enabled(m_xDataSource.is() && bWritable);
    case ID_USER_ADMIN:
        // An embedded database keeps its users to itself.
        return enabled(m_xDataSource.is() && dataSourceType() != dataaccess::DST_EMBEDDED_HSQLDB);
    case ID_NEW_DATABASE:
        return enabled(true);
    case ID_STATUS_TYPE:
    case ID_STATUS_DBNAME:
    case ID_STATUS_USERNAME:
    case ID_STATUS_HOSTNAME:
        return stateOfStatusField(nId);
    case ID_OPEN_URL:
    {
        FeatureState aState = enabled(true);
        if (m_xDocument.is())
            aState.sTitle = m_xDocument->getURL();
        return aState;
    }
    case ID_DIRECT_SQL:
    case ID_HELP_INDEX:
    case ID_OPEN_DOC:
    case ID_DS_IMPORT:
    case ID_DS_EXPORT:
        return enabled(true);
    default:
        break;
    }
    const ElementCategory eObject = categoryOfObjectCommand(nId);
    if (eObject != NoCategory)
    {
        switch (actionOfObjectCommand(nId))
        {
        case ObjectAction::Delete:
            return enabled(canRenameOrDelete(eObject, true));
        case ObjectAction::Rename:
            return enabled(canRenameOrDelete(eObject, false));
        case ObjectAction::Edit:
            return enabled(bEdit);
        case ObjectAction::Open:
            return enabled(bOpen);
        }
    }
    // A command added from outside runs where the frame sends it.
    return OGenericOrvController::GetState(nId);
}

FeatureState OApplicationController::stateOfWizard(sal_uInt16 nId) const
{
    FeatureState aState;
    // Without the migration wizard there is nothing to offer: the item is left out.
    if (nId == ID_MIGRATE_SCRIPTS && !hasWizardFor(nId))
        aState.bInvisible = true;
    if (isDocumentReadOnly() || aState.bInvisible)
        return aState;
    switch (nId)
    {
    case ID_NEW_TABLE_AUTOPILOT:
        return enabled(connectionWritable());
    case ID_MIGRATE_SCRIPTS:
        return enabled(m_xDocument.is());
    default:
        return enabled(m_xDataSource.is() && !m_bConnectionFailed);
    }
}

// ---- execution --------------------------------------------------------------------------------

bool OApplicationController::executeViewCommand(sal_uInt16 nId)
{
    switch (nId)
    {
    case ID_VIEW_TABLES:
    case ID_VIEW_QUERIES:
    case ID_VIEW_FORMS:
    case ID_VIEW_REPORTS:
        m_ePendingCategory = nId == ID_VIEW_TABLES    ? Tables
                             : nId == ID_VIEW_QUERIES ? Queries
                             : nId == ID_VIEW_FORMS   ? Forms
                                                      : Reports;
        m_aCategoryLink.PostCall(nullptr);
        return true;
    case ID_DISABLE_PREVIEW:
    case ID_SHOW_DOC_PREVIEW:
    case ID_SHOW_DOC_INFO_PREVIEW:
        // The view tells onPreviewModeChanged, which keeps the mode.
        m_pAppView->setPreviewMode(nId == ID_DISABLE_PREVIEW    ? PreviewKind::NoPreview
                                   : nId == ID_SHOW_DOC_PREVIEW ? PreviewKind::DocumentImage
                                                                : PreviewKind::DocumentInformation);
        return true;
    case ID_SELECT_ALL:
        m_pAppView->selectAllEntries();
        InvalidateAll();
        return true;
    case ID_SORT_UP:
        m_pAppView->sortAscending();
        InvalidateFeature(ID_SORT_DOWN);
        return true;
    case ID_SORT_DOWN:
        m_pAppView->sortDescending();
        InvalidateFeature(ID_SORT_UP);
        return true;
    case ID_REFRESH_TABLES:
        reloadTableList();
        return true;
    default:
        return false;
    }
}

bool OApplicationController::executeObjectCommand(sal_uInt16 nId)
{
    switch (nId)
    {
    case ID_NEW_TABLE:
        createNewObject(Tables, false);
        return true;
    case ID_NEW_QUERY:
        createNewObject(Queries, false);
        return true;
    case ID_NEW_QUERY_SQL:
        createNewObject(Queries, true);
        return true;
    case ID_NEW_VIEW:
    case ID_NEW_VIEW_ALIAS:
    case ID_NEW_VIEW_SQL:
        createNewView(nId == ID_NEW_VIEW_SQL);
        return true;
    case ID_NEW_FOLDER:
        createNewFolder();
        return true;
    case ID_NEW_REPORT:
        createNewReport();
        return true;
    case ID_RELATION_DESIGN:
        openRelationDesign();
        return true;
    case ID_NEW_TABLE_AUTOPILOT:
    case ID_NEW_QUERY_AUTOPILOT:
    case ID_NEW_FORM_AUTOPILOT:
    case ID_NEW_FORM_AUTOPILOT_WITH_PRESELECTION:
    case ID_NEW_REPORT_AUTOPILOT:
    case ID_NEW_REPORT_AUTOPILOT_WITH_PRESELECTION:
        // The wizard runs after the command returns, outside the menu or key that asked.
        m_eWizardCategory =
            nId == ID_NEW_TABLE_AUTOPILOT   ? Tables
            : nId == ID_NEW_QUERY_AUTOPILOT ? Queries
            : nId == ID_NEW_FORM_AUTOPILOT || nId == ID_NEW_FORM_AUTOPILOT_WITH_PRESELECTION
                ? Forms
                : Reports;
        m_aWizardLink.PostCall(nullptr);
        return true;
    case ID_MIGRATE_SCRIPTS:
        runMacroMigrationWizard();
        return true;
    case ID_DS_PROPERTIES:
    case ID_DS_ADVANCED_SETTINGS:
    case ID_DS_CONNECTION_TYPE:
    case ID_TABLE_FILTER:
        editDataSourceProperties(nId);
        return true;
    case ID_STATUS_TYPE:
    case ID_STATUS_DBNAME:
    case ID_STATUS_USERNAME:
    case ID_STATUS_HOSTNAME:
        editDataSourceProperties(ID_DS_PROPERTIES);
        return true;
    case ID_NEW_DATABASE:
        createNewDatabase();
        return true;
    case ID_HELP_INDEX:
        dispatchThroughFrame(u".orv:HelpIndex");
        return true;
    case ID_OPEN_DOC:
        dispatchThroughFrame(u".orv:Open");
        return true;
    case ID_DIRECT_SQL:
        if (obtainConnection().is())
            openDirectSqlDialog();
        return true;
    case ID_USER_ADMIN:
        if (obtainConnection().is())
            openDialogService(u"com.tav.quor.qdb.UserAdministrationDialog");
        return true;
    case ID_DELETE:
        deleteSelection();
        return true;
    case ID_RENAME:
        renameSelectedObject();
        return true;
    case ID_EDIT:
    case ID_EDIT_SQL_VIEW:
        applyToSelection(nId, ElementOpenMode::Design);
        return true;
    case ID_OPEN:
    case ID_CONVERT_TO_VIEW:
        applyToSelection(nId, ElementOpenMode::Browse);
        return true;
    case ID_CUT:
        cutSelection();
        return true;
    case ID_COPY:
        forgetCut();
        copySelection();
        return true;
    case ID_PASTE:
        pasteFromClipboard();
        return true;
    default:
        break;
    }
    if (categoryOfObjectCommand(nId) == NoCategory)
        return false;
    switch (actionOfObjectCommand(nId))
    {
    case ObjectAction::Delete:
        deleteSelection();
        break;
    case ObjectAction::Rename:
        renameSelectedObject();
        break;
    case ObjectAction::Edit:
        applyToSelection(nId, ElementOpenMode::Design);
        break;
    case ObjectAction::Open:
        applyToSelection(nId, ElementOpenMode::Browse);
        break;
    }
    return true;
}

void OApplicationController::dispatchThroughFrame(const OUString& rCommand)
{
    const orv::Reference<frame::XDispatchProvider> xProvider(getFrame(), orv::QUERY);
    if (!xProvider.is())
        return;
    com::tav::quor::util::URL aURL;
    aURL.Complete = rCommand;
    if (getURLTransformer().is())
        getURLTransformer()->parseStrict(aURL);
    // The office's own commands: what the window does not do itself, its frame does.
    if (const orv::Reference<frame::XDispatch> xDispatch = xProvider->queryDispatch(aURL, {}, 0);
        xDispatch.is())
        xDispatch->dispatch(aURL, {});
}

void OApplicationController::Execute(sal_uInt16 nId,
                                     const orv::Sequence<beans::PropertyValue>& rArgs)
{
    SolarMutexGuard aSolarGuard;
    if (isUserDefinedFeature(nId))
    {
        OGenericOrvController::Execute(nId, rArgs);
        return;
    }
    if (!m_pAppView || getInitParams().has(u"Preview"))
        return;
    reconnectIfLost();
    try
    {
        if (nId == ID_CLOSE_DOC)
            // Later, as the window manager's close: the window is asked (and asks to save)
            // outside the key or menu that asked for it.
            closeTask();
        else if (nId == ID_PASTE_SPECIAL)
            pasteSpecial(rArgs);
        else if (nId == ID_SAVE_AS)
            saveDocumentAs();
        else if (nId == ID_SEND_MAIL)
            sendDocumentAsMail();
        else if (nId == ID_SEND_REPORT_AS_MAIL)
            sendReportsAsMail();
        else if (!executeViewCommand(nId) && !executeObjectCommand(nId) && nId == ID_SAVE_DOC &&
                 storeDocument())
            modified(false);
    }
    catch (const orv::Exception&)
    {
        // A command that failed leaves the window as it was.
        cppo::logDroppedException();
    }
    InvalidateFeature(nId);
}

// ---- reactions to the view --------------------------------------------------------------------

IMPL_LINK_NOARG(OApplicationController, OnComponentGone)
{
    if (!m_pAppView || isDisposed())
        return 0;
    reloadTableList();
    // What the designer or the rows' window changed is the document's to save.
    InvalidateFeature(ID_SAVE_DOC);
    return 0;
}

PopupMenu* OApplicationController::withCommands(PopupMenu* pMenu) const
{
    // The items carry their commands: interceptors see and keep them.
    for (sal_uInt16 nPos = 0; nPos < pMenu->GetItemCount(); ++nPos)
        if (pMenu->GetItemType(nPos) != MENUITEM_SEPARATOR)
        {
            const sal_uInt16 nId = pMenu->GetItemId(nPos);
            pMenu->SetItemCommand(nId, getCommandURLOf(nId));
        }
    return pMenu;
}

PopupMenu* OApplicationController::buildContextMenu(const Control*)
{
    if (!m_pAppView)
        return nullptr;
    const ElementCategory eCategory = m_pAppView->getActiveCategory();
    if (eCategory == Forms || eCategory == Reports)
    {
        auto* pMenu = new PopupMenu;
        pMenu->InsertItem(ID_OPEN, u"~Open");
        pMenu->InsertItem(ID_EDIT, u"~Edit");
        pMenu->InsertSeparator();
        pMenu->InsertItem(ID_DELETE, u"~Delete");
        pMenu->InsertItem(ID_RENAME, u"~Rename...");
        pMenu->InsertSeparator();
        pMenu->InsertItem(ID_NEW_FOLDER, u"New ~Folder...");
        if (eCategory == Reports)
            pMenu->InsertItem(ID_NEW_REPORT, u"New ~Report in Design View...");
        return withCommands(pMenu);
    }
    if (eCategory != Tables && eCategory != Queries)
        return nullptr;
    auto* pMenu = new PopupMenu;
    pMenu->InsertItem(ID_OPEN, u"~Open");
    pMenu->InsertItem(ID_EDIT, u"~Edit");
    pMenu->InsertSeparator();
    pMenu->InsertItem(ID_DELETE, u"~Delete");
    pMenu->InsertItem(ID_RENAME, u"~Rename...");
    pMenu->InsertSeparator();
    pMenu->InsertItem(eCategory == Tables ? ID_NEW_TABLE : ID_NEW_QUERY,
                      eCategory == Tables ? u"New ~Table Design..." : u"New ~Query Design...");
    return withCommands(pMenu);
}

IMPL_LINK_NOARG(OApplicationController, OnShowCategory)
{
    if (m_pAppView)
        m_pAppView->showCategory(m_ePendingCategory);
    return 0;
}

IMPL_LINK_NOARG(OApplicationController, OnCreateWithWizard)
{
    createObjectWithWizard(std::exchange(m_eWizardCategory, NoCategory));
    return 0;
}

OUString OApplicationController::toolbarOfCategory(ElementCategory eCategory)
{
    switch (eCategory)
    {
    case Tables:
        return u"private:resource/toolbar/tableobjectbar";
    case Queries:
        return u"private:resource/toolbar/queryobjectbar";
    case Forms:
        return u"private:resource/toolbar/formobjectbar";
    case Reports:
        return u"private:resource/toolbar/reportobjectbar";
    default:
        return OUString();
    }
}

void OApplicationController::swapObjectBar(ElementCategory eCategory)
{
    const orv::Reference<frame::XLayoutManager> xLayoutManager = getLayoutManager(getFrame());
    if (!xLayoutManager.is())
        return;
    // One layout when the lock ends, not one for the bar gone and one for the bar come.
    xLayoutManager->lock();
    if (const OUString aOld = toolbarOfCategory(m_eBarCategory);
        !aOld.isEmpty() && m_eBarCategory != eCategory)
        xLayoutManager->destroyElement(aOld);
    if (const OUString aNew = toolbarOfCategory(eCategory); !aNew.isEmpty())
        xLayoutManager->requestElement(aNew);
    m_eBarCategory = eCategory;
    xLayoutManager->unlock();
}

bool OApplicationController::showTables()
{
    try
    {
        const orv::Reference<qdbc::XConnection> xConnection = obtainConnection();
        if (!xConnection.is() || !m_pAppView)
            return false;
        m_pAppView->showTableList(xConnection);
        return true;
    }
    catch (const orv::Exception&)
    {
        // A catalog that cannot be read refuses the tables like a connection that fails.
        cppo::logDroppedException();
        return false;
    }
}

bool OApplicationController::onCategoryChosen(ElementCategory eCategory)
{
    if (eCategory == m_eCurrentCategory || eCategory == NoCategory)
    {
        m_eCurrentCategory = eCategory;
        return true;
    }
    // The listeners hear of the change once, when the window shows it all.
    lockSelectionNotifications();
    if (eCategory == Tables && !showTables())
    {
        unlockSelectionNotifications();
        return false;
    }
    try
    {
        swapObjectBar(eCategory);
        if (eCategory != Tables && m_pAppView)
            showCategoryContent(eCategory);
        if (m_pAppView)
            selectPending(eCategory);
        // Stored before the states are asked: they follow the category shown.
        m_eCurrentCategory = eCategory;
        InvalidateAll();
    }
    catch (...)
    {
        // A lock left behind would silence the listeners for good.
        unlockSelectionNotifications();
        throw;
    }
    unlockSelectionNotifications();
    return true;
}

void OApplicationController::showCategoryContent(ElementCategory eCategory)
{
    if (eCategory == Tables)
    {
        const orv::Reference<qdbc::XConnection> xConnection = obtainConnection();
        m_pAppView->showTableList(xConnection);
        return;
    }
    if (eCategory == Forms || eCategory == Reports)
    {
        showDocumentContent(eCategory);
        return;
    }
    m_pAppView->showObjectList(eCategory, getObjectNames(eCategory));
}

void OApplicationController::reloadTableList()
{
    if (!m_pAppView)
        return;
    const std::vector<OUString> aSelected = getSelectedNames();
    const ElementCategory eShown = m_eCurrentCategory;
    // The other lists are filled again too; the one shown comes last and stays visible.
    for (ElementCategory eCategory : {Tables, Queries})
        if (eCategory != eShown && m_pAppView->getList(eCategory))
            showCategoryContent(eCategory);
    if (eShown != NoCategory)
        showCategoryContent(eShown);
    m_pAppView->selectEntriesByName(aSelected);
}

void OApplicationController::onSelectionChanged()
{
    InvalidateAll();
    lockSelectionNotifications();
    try
    {
        showPreviewOfSelection();
    }
    catch (...)
    {
        unlockSelectionNotifications();
        throw;
    }
    unlockSelectionNotifications();
}

bool OApplicationController::onEntryActivated()
{
    if (!m_pAppView)
        return false;
    reconnectIfLost();
    const ElementCategory eCategory = m_pAppView->getActiveCategory();
    if (eCategory == Forms || eCategory == Reports)
    {
        // A folder opens and closes in the tree itself.
        const std::vector<OUString> aNames = getSelectedNames();
        const dataaccess::DocumentDefinitions* pTree = definitionsOf(eCategory);
        const dataaccess::DocumentDefinition* pElement =
            pTree && aNames.size() == 1 ? pTree->find(aNames.front()) : nullptr;
        if (!pElement || pElement->IsFolder)
            return false;
    }
    else if (eCategory != Tables && eCategory != Queries)
        return false;
    applyToSelection(ID_OPEN, ElementOpenMode::Browse);
    return true;
}

} // namespace dared
