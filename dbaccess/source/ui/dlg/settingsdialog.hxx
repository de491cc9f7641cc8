// What the data source settings dialogs share: the frame's layout around their pages and the
// page callbacks answered through one data source's settings helper.

#pragma once

#include <dlg/adminpages.hxx>
#include <dlg/dbadmin.hxx>

#include <appframe/tabdlg.hxx>
#include <basetools/link.hxx>

#include <memory>

namespace dared
{

/** The page size of the data source properties and the advanced settings dialogs. */
constexpr long ADMIN_DIALOG_PAGE_WIDTH = 416;
constexpr long ADMIN_DIALOG_PAGE_HEIGHT = 296;

/** Sizes a tab dialog for pages of rPageSize: the tab control at the top left, OK and Cancel
    below it on the right. rOkClick, when set, takes OK's click from the frame. */
void layoutSettingsTabDialog(QfxTabDialog& rDialog, const Size& rPageSize,
                             const Link& rOkClick = Link());

/** The current page of rDialog writes into pTarget; false when it refuses to be left. */
bool commitTabDialogPage(QfxTabDialog& rDialog, QfxItemSet* pTarget);

/** The page callbacks a settings dialog answers through its data source's helper. A dialog
    keeping a connection of its own overrides openConnection and driver. */
class ODataSourceSettingsDialogBase : public IItemSetHelper, public IDatabaseSettingsDialog
{
public:
    orv::Reference<com::tav::quor::lang::XMultiServiceFactory> serviceFactory() const override
    {
        return m_xORB;
    }
    /** A new connection each time: the dialog keeps none. */
    std::pair<orv::Reference<com::tav::quor::qdbc::XConnection>, bool> openConnection() override
    {
        return m_pHelper->connectWithSettings();
    }
    orv::Reference<com::tav::quor::qdbc::XDriver> driver() override
    {
        return m_pHelper->findDriver();
    }
    dataaccess::DATASOURCE_TYPE dataSourceType(const QfxItemSet& rSet) const override
    {
        return ODataSourceSettingsHelper::getTypeOfSettings(rSet);
    }
    void forgetPassword() override { m_pHelper->dropPassword(); }
    void enableConfirm(bool) override {}

protected:
    /** pDialog is the dialog's window, already built: the helper's parent for messages. */
    ODataSourceSettingsDialogBase(
        Window* pDialog, const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB,
        dataaccess::ODatabaseContext* pContext);
    ~ODataSourceSettingsDialogBase();

    /** OK of a dialog that saves on its own: the current page is committed, rSet saved into the
        data source and rDialog ended; 0 while the page refuses to be left. */
    long commitAndSave(Dialog& rDialog, const QfxItemSet& rSet);

    /** Gives a page created for this dialog the service factory and this dialog's callbacks. */
    void attachPage(QfxTabPage& rPage);

    /** Reads the settings of rDataSource into rItems and returns it. A tab dialog's pages are
        made from the frame's copy of its input set, taken when the frame is built: the source
        is read into the set before that, so that the pages see its kind. */
    static QfxItemSet&
    readSourceInto(QfxItemSet& rItems,
                   const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB,
                   dataaccess::ODatabaseContext* pContext, const orv::Any& rDataSource);

    orv::Reference<com::tav::quor::lang::XMultiServiceFactory> m_xORB;
    std::unique_ptr<ODataSourceSettingsHelper> m_pHelper;
};

} // namespace dared
