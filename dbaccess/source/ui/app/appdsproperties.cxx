// The database window's data source properties, and the database wizard started from it.
#include <app/appcontroller.hxx>

#include <app/databaseobjectview.hxx>
#include <dlg/advancedsettings.hxx>
#include <dlg/dbadmindlg.hxx>
#include <dlg/dbtypewiz.hxx>
#include <dlg/dbwiz.hxx>
#include <dlg/tablefilter.hxx>
#include <misc/moduledbu.hxx>

#include <com/tav/quor/qdbc/SQLException.hxx>
#include <dataaccess/databasedocument.hxx>
#include <dataaccess/datasource.hxx>
#include <dataaccess/dsntypes.hxx>
#include <guikit/dialog.hxx>
#include <guikit/msgbox.hxx>

namespace dared
{

namespace
{
// "The connection's settings changed: everything opened from this window must close first.
// Close it all now?"
constexpr sal_uInt32 STR_CLOSE_FOR_RECONNECT = 19663;
} // namespace

bool OApplicationController::hasAdvancedSettings() const
{
    dataaccess::ODsnTypeCollection aTypes;
    return m_xDataSource.is() && AdvancedSettingsDialog::typeHasAdvancedSettings(
                                     aTypes.getType(m_xDataSource->getSettings().URL));
}

void OApplicationController::editDataSourceProperties(sal_uInt16 nId)
{
    if (!m_xDataSource.is())
        return;
    const dataaccess::DataSourceSettings aBefore = m_xDataSource->getSettings();
    dataaccess::ODsnTypeCollection aTypes;
    AdminItemSet aItems = makeAdminItemSet(&aTypes);
    const orv::Any aSource(
        orv::Reference<orv::XInterface>(static_cast<cppo::OWeakObject*>(m_xDataSource.get())));
    bool bSaved = false;
    {
        struct DialogRuns
        {
            bool& rFlag;
            explicit DialogRuns(bool& r) : rFlag(r) { rFlag = true; }
            ~DialogRuns() { rFlag = false; }
        } aRuns(m_bSettingsDialogRuns);
        if (nId == ID_DS_ADVANCED_SETTINGS)
        {
            AdvancedSettingsDialog aDialog(getView(), *aItems.pSet, getORB(), getDatabaseContext(),
                                           aSource);
            bSaved = aDialog.Execute() == RET_OK;
        }
        else if (nId == ID_TABLE_FILTER)
        {
            OTableSubscriptionDialog aDialog(getView(), *aItems.pSet, getORB(),
                                             getDatabaseContext(), aSource);
            bSaved = aDialog.Execute() == RET_OK;
        }
        else if (nId == ID_DS_CONNECTION_TYPE)
        {
            ODbTypeWizDialog aWizard(getView(), getORB(), getDatabaseContext(), aSource);
            bSaved = aWizard.Execute() == RET_OK;
        }
        else
        {
            ODbAdminDialog aDialog(getView(), *aItems.pSet, getORB(), getDatabaseContext());
            aDialog.showDataSource(aSource);
            bSaved = aDialog.Execute() == RET_OK;
        }
    }
    freeAdminItemSet(aItems);
    // The keys come back to the window's own view (Ctrl+S saves what the dialog changed); the
    // dialog gives it to no window of the view.
    if (m_pAppView)
        m_pAppView->GrabFocus();
    if (!bSaved)
        return;
    // The next connection is made with the new settings.
    m_bConnectionFailed = false;
    modified(true);
    // The new filter shows at once: the connection, which the designers opened may share,
    // stays and takes the filter on; a filter asks for no reconnection.
    if (nId == ID_TABLE_FILTER)
    {
        m_xDataSource->refilterConnections();
        reloadTableList();
    }
    // Another database or another login: the connection in use reaches the old one.
    const dataaccess::DataSourceSettings aAfter = m_xDataSource->getSettings();
    if (aAfter.URL != aBefore.URL || aAfter.User != aBefore.User)
        offerReconnect();
    InvalidateAll();
}

void OApplicationController::offerReconnect()
{
    m_bReconnectNeeded = false;
    if (!m_pAppView)
        return;
    // The designers and views work on the connection: they close first, when the user agrees.
    if (!m_xSubComponents->empty())
    {
        QueryBox aQuestion(getView(), WB_YES_NO | WB_DEF_YES,
                           ModuleResString(STR_CLOSE_FOR_RECONNECT));
        if (aQuestion.Execute() != RET_YES || !m_xSubComponents->closeSubComponents())
            return;
    }
    const ElementCategory eShown = m_eCurrentCategory;
    dropConnection();
    m_pAppView->clearAllLists(false);
    m_eCurrentCategory = NoCategory;
    if (eShown != NoCategory)
        onCategoryChosen(eShown);
}

namespace
{
/** The database window of a document, in a top frame of its own. */
class DatabaseWindowOpener : public DatabaseObjectView
{
public:
    using DatabaseObjectView::DatabaseObjectView;
    orv::Reference<com::tav::quor::lang::XComponent> open(const rtl::OUString& rUrl)
    {
        return openNamedObject(orv::Any(), rtl::OUString(),
                               {com::tav::quor::beans::PropertyValue(
                                   rtl::OUString(u"URL"), 0, orv::Any(rUrl),
                                   com::tav::quor::beans::PropertyState_DIRECT_VALUE)});
    }

protected:
    void fillLoadArguments(Arguments&, const orv::Any&, const rtl::OUString&) override {}
};
} // namespace

void OApplicationController::createNewDatabase()
{
    // the new document goes beside the window's own by default
    rtl::OUString aFolder;
    if (m_xDocument.is())
        aFolder = m_xDocument->getURL().copy(0, m_xDocument->getURL().lastIndexOf('/'));
    rtl::OUString aUrl;
    bool bOpen = false;
    {
        ODbTypeWizDialogSetup aWizard(getView(), getORB(), getDatabaseContext(), aFolder);
        if (aWizard.Execute() == RET_OK)
        {
            aUrl = aWizard.documentUrl();
            bOpen = aWizard.openAfterCreation();
        }
        else
        {
            // an existing document chosen to open instead of a new one
            aUrl = aWizard.documentToOpen();
            bOpen = !aUrl.isEmpty();
        }
    }
    if (!bOpen)
        return;
    DatabaseWindowOpener aOpener(getORB(), this, getFrame(),
                                 rtl::OUString(u".component:DB/Application"));
    if (!aOpener.open(aUrl).is())
        showError(dbtools::SQLExceptionInfo(com::tav::quor::qdbc::SQLException(
            aOpener.lastFailure(), *this, rtl::OUString(), 0, orv::Any())));
}

} // namespace dared
