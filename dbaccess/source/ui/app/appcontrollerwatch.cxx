// The window follows changes made elsewhere (another window on the same document, a macro, a
// designer): the tables, queries, forms and reports it lists are watched while it lives.
#include <app/appcontroller.hxx>

#include <com/tav/quor/container/ContainerEvent.hxx>
#include <com/tav/quor/container/XContainer.hxx>
#include <com/tav/quor/lang/EventObject.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <com/tav/quor/qdbcx/XTablesSupplier.hxx>
#include <cppo/exception.hxx>
#include <cppo/implbase.hxx>
#include <dataaccess/databasedocument.hxx>
#include <dataaccess/datasource.hxx>
#include <guikit/svapp.hxx>

namespace dared
{

namespace container = com::tav::quor::container;
namespace lang = com::tav::quor::lang;
namespace qdbcx = com::tav::quor::qdbcx;
using rtl::OUString;

namespace
{
/** Hears one container for the window; says nothing once the window has gone. */
class ListedContainerWatcher : public cppo::WeakImplHelper<container::XContainerListener>
{
public:
    ListedContainerWatcher(std::shared_ptr<OApplicationController*> pTarget,
                           ElementCategory eCategory)
        : m_pTarget(std::move(pTarget)), m_eCategory(eCategory)
    {
    }

    void elementInserted(const container::ContainerEvent& rEvent) override
    {
        tell(OApplicationController::ContainerChange::Inserted, rEvent);
    }
    void elementRemoved(const container::ContainerEvent& rEvent) override
    {
        tell(OApplicationController::ContainerChange::Removed, rEvent);
    }
    void elementReplaced(const container::ContainerEvent& rEvent) override
    {
        tell(OApplicationController::ContainerChange::Replaced, rEvent);
    }
    void disposing(const lang::EventObject&) override {}

private:
    void tell(OApplicationController::ContainerChange eChange,
              const container::ContainerEvent& rEvent)
    {
        SolarMutexGuard aGuard;
        if (OApplicationController* pController = *m_pTarget)
            pController->onContainerChanged(m_eCategory, eChange, rEvent);
    }

    std::shared_ptr<OApplicationController*> m_pTarget;
    ElementCategory m_eCategory;
};
} // namespace

orv::Reference<container::XContainerListener>
OApplicationController::newWatcher(ElementCategory eCategory)
{
    if (!m_pWatchTarget)
        m_pWatchTarget = std::make_shared<OApplicationController*>(this);
    return new ListedContainerWatcher(m_pWatchTarget, eCategory);
}

void OApplicationController::listenToContainers()
{
    if (m_xDataSource.is() && !m_xQueryWatcher.is())
    {
        m_xQueryWatcher = newWatcher(Queries);
        m_xDataSource->addQueryListener(m_xQueryWatcher);
    }
    if (m_xDocument.is() && !m_xFormWatcher.is())
    {
        m_xFormWatcher = newWatcher(Forms);
        m_xReportWatcher = newWatcher(Reports);
        m_xDocument->getDefinitions(dataaccess::DefinitionContainer::Forms)
            .addListener(m_xFormWatcher);
        m_xDocument->getDefinitions(dataaccess::DefinitionContainer::Reports)
            .addListener(m_xReportWatcher);
    }
}

void OApplicationController::listenToTables()
{
    stopListeningToTables();
    try
    {
        const orv::Reference<qdbcx::XTablesSupplier> xSupplier(m_xConnection, orv::QUERY);
        const orv::Reference<container::XContainer> xTables(
            xSupplier.is() ? xSupplier->getTables() : nullptr, orv::QUERY);
        if (!xTables.is())
            return;
        m_xTableWatcher = newWatcher(Tables);
        xTables->addContainerListener(m_xTableWatcher);
        m_xWatchedTables = xTables;
    }
    catch (const orv::Exception&)
    {
        // A catalog that cannot be read is listed by hand (Refresh Tables).
        cppo::logDroppedException();
    }
}

void OApplicationController::stopListeningToTables()
{
    const orv::Reference<container::XContainer> xTables = std::move(m_xWatchedTables);
    const orv::Reference<container::XContainerListener> xWatcher = std::move(m_xTableWatcher);
    m_xWatchedTables.clear();
    m_xTableWatcher.clear();
    if (!xTables.is())
        return;
    try
    {
        xTables->removeContainerListener(xWatcher);
    }
    catch (const orv::Exception&)
    {
        // A catalog gone with its connection keeps no listeners.
        cppo::logDroppedException();
    }
}

void OApplicationController::stopListeningToContainers()
{
    if (m_pWatchTarget)
        *m_pWatchTarget = nullptr;
    m_pWatchTarget.reset();
    stopListeningToTables();
    if (m_xDataSource.is() && m_xQueryWatcher.is())
        m_xDataSource->removeQueryListener(m_xQueryWatcher);
    if (m_xDocument.is() && m_xFormWatcher.is())
    {
        m_xDocument->getDefinitions(dataaccess::DefinitionContainer::Forms)
            .removeListener(m_xFormWatcher);
        m_xDocument->getDefinitions(dataaccess::DefinitionContainer::Reports)
            .removeListener(m_xReportWatcher);
    }
    m_xQueryWatcher.clear();
    m_xFormWatcher.clear();
    m_xReportWatcher.clear();
}

void OApplicationController::onContainerChanged(ElementCategory eCategory, ContainerChange eChange,
                                                const container::ContainerEvent& rEvent)
{
    if (!m_pAppView || isDisposed())
        return;
    OUString aName;
    rEvent.Accessor >>= aName;
    if (eCategory == Forms || eCategory == Reports)
    {
        OUString aOldName;
        // A renamed form that is open keeps its record under its new name.
        if (eChange == ContainerChange::Replaced && (rEvent.ReplacedElement >>= aOldName))
            m_xSubComponents->renameObject(eCategory, aOldName, aName);
        // The tree shown is laid anew (a folder brings its content, a move changes two
        // places); one not shown is laid when it is chosen.
        if (m_eCurrentCategory != eCategory || !m_pAppView->getList(eCategory))
            return;
        const std::vector<OUString> aSelected = getSelectedNames();
        showDocumentContent(eCategory);
        m_pAppView->selectEntriesByName(aSelected);
        return;
    }
    if (aName.isEmpty())
        return;
    // A table made, dropped or renamed changes the embedded database the document keeps.
    if (eCategory == Tables)
        InvalidateFeature(ID_SAVE_DOC);
    if (eChange == ContainerChange::Inserted)
        m_pAppView->insertObjectEntry(eCategory, aName);
    else if (eChange == ContainerChange::Removed)
        m_pAppView->removeObjectEntry(eCategory, aName);
    // The preview and the commands shown must not speak of an object gone or changed.
    if (m_eCurrentCategory == eCategory)
    {
        showPreviewOfSelection();
        InvalidateAll();
    }
}

} // namespace dared
