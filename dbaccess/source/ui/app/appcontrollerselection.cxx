// The application window's selection as other components see it: the selected objects named
// by their type, objects selected by name and type, and those who listen to its changes.
#include <app/appcontroller.hxx>

#include <com/tav/quor/beans/NamedValue.hxx>
#include <com/tav/quor/lang/EventObject.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/qdb/application/DatabaseObject.hxx>
#include <com/tav/quor/qdb/application/NamedDatabaseObject.hxx>
#include <cppo/exception.hxx>
#include <guikit/svapp.hxx>

#include <algorithm>

namespace dared
{

namespace beans = com::tav::quor::beans;
namespace frame = com::tav::quor::frame;
namespace lang = com::tav::quor::lang;
namespace view = com::tav::quor::view;
namespace application = com::tav::quor::qdb::application;
namespace ui = com::tav::quor::ui;
using rtl::OUString;

namespace
{
// The types of named containers: the four categories in their order, the data source, a
// catalog or schema of tables, a folder of forms or reports.
enum ContainerType : sal_Int32
{
    // These values are used in arithmetic, not only compared. select() subtracts CONTAINER_TABLES
    // from any type between 1000 and 1003 to get the category, and getSelection() adds it back, so
    // 1001 and 1002 are valid types although no enumerator names them. The numbering has to stay
    // in step with ElementCategory.
    CONTAINER_TABLES = 1000,
    CONTAINER_REPORTS = 1003,
    CONTAINER_CATALOG = 1005,
    CONTAINER_SCHEMA = 1006,
    CONTAINER_FORMS_FOLDER = 1007,
    CONTAINER_REPORTS_FOLDER = 1008,
};

/** The category an object of that type is listed in; NoCategory for a container type or one
    the window does not list. */
ElementCategory categoryOfObject(sal_Int32 nType)
{
    switch (nType)
    {
    // Catalogs, schemas and folders count as entries of the category that lists them. The types
    // 1000 to 1003 do not get this far, as select() takes them out first.
    case application::DatabaseObject::TABLE:
    case CONTAINER_CATALOG:
    case CONTAINER_SCHEMA:
        return Tables;
    case application::DatabaseObject::QUERY:
        return Queries;
    case application::DatabaseObject::FORM:
    case CONTAINER_FORMS_FOLDER:
        return Forms;
    case application::DatabaseObject::REPORT:
    case CONTAINER_REPORTS_FOLDER:
        return Reports;
    // select() turns this result into an exception that names the type number.
    default:
        return NoCategory;
    }
}

// The reverse of categoryOfObject() for a list entry. The default branch stands for Reports, so
// callers rule out NoCategory beforehand.
sal_Int32 typeOfEntry(ElementCategory eCategory, bool bFolder)
{
    switch (eCategory)
    {
    case Tables:
        return application::DatabaseObject::TABLE;
    case Queries:
        return application::DatabaseObject::QUERY;
    case Forms:
        return bFolder ? CONTAINER_FORMS_FOLDER : application::DatabaseObject::FORM;
    default:
        return bFolder ? CONTAINER_REPORTS_FOLDER : application::DatabaseObject::REPORT;
    }
}

/** The list's selected entries as named objects of the category. */
std::vector<application::NamedDatabaseObject> selectedObjects(ElementCategory eCategory,
                                                              const DBTreeListBox* pList)
{
    std::vector<application::NamedDatabaseObject> aSelected;
    // A category without a list gives an empty result, which callers treat like a list with
    // nothing selected.
    if (pList)
        for (QvLBoxEntry* p = pList->FirstSelected(); p; p = pList->NextSelected(p))
            aSelected.emplace_back(typeOfEntry(eCategory, OApplicationView::isFolderEntry(p)),
                                   OApplicationView::entryPath(p));
    return aSelected;
}

std::vector<OUString> namesOf(const orv::Sequence<OUString>& rNames)
{
    return std::vector<OUString>(rNames.begin(), rNames.end());
}
} // namespace

// Takes an empty Any, which clears the selection, a sequence of named values, a sequence of named
// objects or a single named object; anything else throws. Both branches check their whole input
// before they touch the view, so a refused argument leaves the window as it was. Without a view
// the call does nothing and still returns true.
bool OApplicationController::select(const orv::Any& rSelection)
{
    // The solar mutex comes before the controller's own, here as in getSelection(). Taking them in
    // opposite orders in two places could deadlock.
    SolarMutexGuard aSolarGuard;
    osl::MutexGuard aGuard(getMutex());
    if (!rSelection.hasValue() || !m_pAppView)
    {
        if (m_pAppView)
            m_pAppView->selectEntriesByName({});
        return true;
    }
    // The older form: the category by number and the names to select in it.
    orv::Sequence<beans::NamedValue> aValues;
    // An empty sequence is not handled here but goes on to the object forms below.
    if ((rSelection >>= aValues) && aValues.getLength() > 0)
    {
        ElementCategory eCategory = NoCategory;
        std::vector<OUString> aNames;
        for (const beans::NamedValue& r : aValues)
        {
            if (r.Name == u"Type")
            {
                // A value that holds no integer leaves the -1 in place, and the range check then
                // refuses it.
                sal_Int32 nType = -1;
                r.Value >>= nType;
                if (nType < Tables || nType > Reports)
                    throw lang::IllegalArgumentException(OUString(), *this, 0);
                eCategory = ElementCategory(nType);
            }
            else if (r.Name == u"Selection")
            {
                // Names are only collected here, so "Selection" may come before or after "Type". A
                // value of another type leaves the list empty.
                orv::Sequence<OUString> aSelected;
                r.Value >>= aSelected;
                aNames = namesOf(aSelected);
            }
        }
        // A category call still waiting in the link must not run after this one and undo it.
        m_aCategoryLink.RevokePendingCall();
        // The category is shown first because selectEntriesByName() is given no category.
        m_pAppView->showCategory(eCategory);
        m_pAppView->selectEntriesByName(aNames);
        return true;
    }
    orv::Sequence<application::NamedDatabaseObject> aObjects;
    application::NamedDatabaseObject aObject;
    if (!(rSelection >>= aObjects))
    {
        if (!(rSelection >>= aObject))
            throw lang::IllegalArgumentException(OUString(), *this, 0);
        // A single object becomes a sequence of one, so the loop below serves both forms.
        aObjects = {aObject};
    }
    // Names are grouped by category and keep their order, so each category is handled with one
    // list.
    std::map<ElementCategory, std::vector<OUString>> aNames;
    ElementCategory eShow = NoCategory;
    for (sal_Int32 i = 0; i < aObjects.getLength(); ++i)
    {
        const sal_Int32 nType = aObjects[i].Type;
        if (nType >= CONTAINER_TABLES && nType <= CONTAINER_REPORTS)
        {
            if (eShow != NoCategory)
                throw lang::IllegalArgumentException(u"You cannot select different categories.",
                                                     *this, sal_Int16(i));
            // Type 1003 gives 1003 - 1000 = 3, the value of Reports. The container's name is not
            // looked at.
            eShow = ElementCategory(nType - CONTAINER_TABLES);
            continue;
        }
        const ElementCategory eCategory = categoryOfObject(nType);
        if (eCategory == NoCategory)
            throw lang::IllegalArgumentException(u"Unsupported object type found (" +
                                                     OUString::number(nType) + u").",
                                                 *this, sal_Int16(i));
        aNames[eCategory].push_back(aObjects[i].Name);
    }
    for (auto& [eCategory, rNames] : aNames)
    {
        // Names for the current category are selected at once. Those of another wait for
        // selectPending() and replace any still waiting there; they are stored before
        // showCategory() runs.
        if (eCategory == m_eCurrentCategory)
            m_pAppView->selectEntriesByName(rNames);
        else
            m_aPendingSelection[eCategory] = std::move(rNames);
    }
    m_aCategoryLink.RevokePendingCall();
    // Objects alone leave the category shown as it is; hiding it would lose their selection.
    if (eShow != NoCategory)
        m_pAppView->showCategory(eShow);
    return true;
}

// Applies the names select() left for a category, once; with none waiting, the view's selection
// stays untouched.
void OApplicationController::selectPending(ElementCategory eCategory)
{
    const auto it = m_aPendingSelection.find(eCategory);
    if (it == m_aPendingSelection.end())
        return;
    // The names are moved out and the entry erased before the view is called, so a nested call for
    // this category finds nothing to repeat.
    const std::vector<OUString> aNames = std::move(it->second);
    m_aPendingSelection.erase(it);
    m_pAppView->selectEntriesByName(aNames);
}

// The result has a form select() accepts. With Reports active and nothing selected it is one
// object of type 1000 + 3 = 1003, named after the data source; without a view or an active
// category it is an empty sequence.
orv::Any OApplicationController::getSelection()
{
    SolarMutexGuard aSolarGuard;
    osl::MutexGuard aGuard(getMutex());
    std::vector<application::NamedDatabaseObject> aSelected;
    const ElementCategory eCategory = m_pAppView ? m_pAppView->getActiveCategory() : NoCategory;
    if (eCategory != NoCategory)
    {
        aSelected = selectedObjects(eCategory, m_pAppView->getList(eCategory));
        // Nothing selected: the category's container itself.
        if (aSelected.empty())
            aSelected.emplace_back(CONTAINER_TABLES + sal_Int32(eCategory), getDataSourceName());
    }
    return orv::Any(orv::Sequence<application::NamedDatabaseObject>(aSelected.data(),
                                                                    sal_Int32(aSelected.size())));
}

// Unlike getSelection(), this answers only for the active category's own list and does not fall
// back to the container: another control or no selected entry gives an empty sequence. It takes
// neither mutex itself.
orv::Any OApplicationController::currentSelection(const Control* pControl)
{
    std::vector<application::NamedDatabaseObject> aSelected;
    const ElementCategory eCategory = m_pAppView ? m_pAppView->getActiveCategory() : NoCategory;
    if (eCategory != NoCategory && m_pAppView->getList(eCategory) == pControl)
        aSelected = selectedObjects(eCategory, m_pAppView->getList(eCategory));
    return orv::Any(orv::Sequence<application::NamedDatabaseObject>(aSelected.data(),
                                                                    sal_Int32(aSelected.size())));
}

void OApplicationController::registerContextMenuInterceptor(
    const orv::Reference<ui::XContextMenuInterceptor>& xInterceptor)
{
    if (xInterceptor.is())
        m_aContextMenuInterceptors.addInterface(xInterceptor);
}

void OApplicationController::releaseContextMenuInterceptor(
    const orv::Reference<ui::XContextMenuInterceptor>& xInterceptor)
{
    m_aContextMenuInterceptors.removeInterface(xInterceptor);
}

void OApplicationController::addSelectionChangeListener(
    const orv::Reference<view::XSelectionChangeListener>& xListener)
{
    osl::MutexGuard aGuard(getMutex());
    // Duplicates are kept: a listener added twice is told twice and has to be removed twice.
    if (xListener.is())
        m_aSelectionListeners.push_back(xListener);
}

void OApplicationController::removeSelectionChangeListener(
    const orv::Reference<view::XSelectionChangeListener>& xListener)
{
    osl::MutexGuard aGuard(getMutex());
    const auto it =
        std::find(m_aSelectionListeners.begin(), m_aSelectionListeners.end(), xListener);
    if (it != m_aSelectionListeners.end())
        m_aSelectionListeners.erase(it);
}

void OApplicationController::unlockSelectionNotifications()
{
    // Only the release of the last lock notifies: with two locks held, the first call goes from 2
    // to 1 silently and the second reaches 0. A call with no lock held does nothing, so the count
    // cannot turn negative.
    if (m_nSelectionLock > 0 && --m_nSelectionLock == 0)
        notifySelectionListeners();
}

void OApplicationController::notifySelectionListeners()
{
    // Listeners are called on a copy, outside this mutex block, so one may add or remove listeners
    // during its call without disturbing the loop. One removed meanwhile can still get this last
    // event.
    std::vector<orv::Reference<view::XSelectionChangeListener>> aListeners;
    {
        osl::MutexGuard aGuard(getMutex());
        aListeners = m_aSelectionListeners;
    }
    // The event carries just the controller as its source; listeners fetch the selection
    // themselves.
    const lang::EventObject aEvent(static_cast<frame::XController2*>(this));
    for (const auto& xListener : aListeners)
    {
        try
        {
            xListener->selectionChanged(aEvent);
        }
        catch (const orv::Exception&)
        {
            // One listener's failure keeps the others informed.
            cppo::logDroppedException();
        }
    }
}

} // namespace dared
