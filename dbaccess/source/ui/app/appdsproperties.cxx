// The database window's data source properties: the dialog over the window's data source.
#include <app/appcontroller.hxx>

#include <dlg/dbadmindlg.hxx>

#include <dataaccess/datasource.hxx>
#include <dataaccess/dsntypes.hxx>
#include <guikit/dialog.hxx>

namespace dared
{

void OApplicationController::editDataSourceProperties()
{
    if (!m_xDataSource.is())
        return;
    dataaccess::ODsnTypeCollection aTypes;
    AdminItemSet aItems = makeAdminItemSet(&aTypes);
    bool bSaved = false;
    {
        ODbAdminDialog aDialog(getView(), *aItems.pSet, getORB(), getDatabaseContext());
        aDialog.showDataSource(orv::Any(
            orv::Reference<orv::XInterface>(static_cast<cppo::OWeakObject*>(m_xDataSource.get()))));
        bSaved = aDialog.Execute() == RET_OK;
    }
    freeAdminItemSet(aItems);
    if (!bSaved)
        return;
    // The next connection is made with the new settings.
    m_bConnectionFailed = false;
    modified(true);
    InvalidateAll();
}

} // namespace dared
