// The application window's record of the components it opened, and closing them.
#include <app/subcomponentmanager.hxx>

#include <awtbridge/orvhelper.hxx>
#include <com/tav/quor/awt/XWindow.hxx>
#include <com/tav/quor/frame/XWindowFrame.hxx>
#include <com/tav/quor/lang/EventObject.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <com/tav/quor/util/XCloseable.hxx>
#include <cppo/exception.hxx>
#include <guikit/svapp.hxx>
#include <guikit/window.hxx>

#include <algorithm>

namespace dared
{

namespace frame = com::tav::quor::frame;
namespace lang = com::tav::quor::lang;
namespace util = com::tav::quor::util;
using rtl::OUString;

void SubComponentManager::registerOpened(const OUString& rName, ElementCategory eCategory,
                                         ElementOpenMode eMode,
                                         const orv::Reference<lang::XComponent>& xComponent)
{
    if (!xComponent.is())
        return;
    Opened aOpened;
    aOpened.sName = rName;
    aOpened.eCategory = eCategory;
    aOpened.eMode = eMode;
    aOpened.xComponent = xComponent;
    aOpened.xFrame.set(xComponent, orv::QUERY);
    aOpened.xController.set(xComponent, orv::QUERY);
    if (aOpened.xFrame.is() && !aOpened.xController.is())
        aOpened.xController = aOpened.xFrame->getController();
    if (aOpened.xController.is() && !aOpened.xFrame.is())
        aOpened.xFrame = aOpened.xController->getFrame();
    {
        osl::MutexGuard aGuard(m_rMutex);
        m_aOpened.push_back(aOpened);
    }
    xComponent->addEventListener(this);
}

bool SubComponentManager::activateOpened(const OUString& rName, ElementCategory eCategory,
                                         ElementOpenMode eMode) const
{
    orv::Reference<frame::XFrame> xFrame;
    {
        osl::MutexGuard aGuard(m_rMutex);
        const auto it = std::find_if(m_aOpened.begin(), m_aOpened.end(),
                                     [&](const Opened& r) {
                                         return r.sName == rName && r.eCategory == eCategory &&
                                                r.eMode == eMode;
                                     });
        if (it == m_aOpened.end())
            return false;
        xFrame = it->xFrame;
    }
    if (const orv::Reference<frame::XWindowFrame> xWindowFrame(xFrame, orv::QUERY);
        xWindowFrame.is())
    {
        SolarMutexGuard aSolarGuard;
        if (Window* pWindow = ZAVOrvHelper::GetWindow(xWindowFrame->getContainerWindow()))
        {
            pWindow->Show();
            pWindow->ToTop();
            pWindow->GrabFocus();
        }
    }
    return true;
}

bool SubComponentManager::closeOne(const Opened& rOpened)
{
    try
    {
        if (rOpened.xController.is() && !rOpened.xController->suspend(true))
            return false;
        if (const orv::Reference<util::XCloseable> xClose(rOpened.xComponent, orv::QUERY);
            xClose.is())
            xClose->close(true);
        else
            rOpened.xComponent->dispose();
    }
    catch (const orv::Exception&)
    {
        // A component that failed to close went nevertheless: the window forgets it.
        cppo::logDroppedException();
    }
    return true;
}

bool SubComponentManager::closeByName(const OUString& rName, ElementCategory eCategory)
{
    std::vector<Opened> aToClose;
    {
        osl::MutexGuard aGuard(m_rMutex);
        for (const Opened& r : m_aOpened)
            if (r.sName == rName && r.eCategory == eCategory)
                aToClose.push_back(r);
    }
    bool bAllClosed = true;
    // Closing calls out to the component: no lock is held.
    for (const Opened& r : aToClose)
    {
        if (!closeOne(r))
        {
            bAllClosed = false;
            continue;
        }
        r.xComponent->removeEventListener(this);
        osl::MutexGuard aGuard(m_rMutex);
        std::erase_if(m_aOpened, [&](const Opened& o) { return o.xComponent == r.xComponent; });
    }
    return bAllClosed;
}

bool SubComponentManager::closeSubComponents()
{
    std::vector<Opened> aAll;
    {
        osl::MutexGuard aGuard(m_rMutex);
        aAll = m_aOpened;
    }
    for (const Opened& r : aAll)
    {
        if (!closeOne(r))
            continue;
        r.xComponent->removeEventListener(this);
        osl::MutexGuard aGuard(m_rMutex);
        std::erase_if(m_aOpened, [&](const Opened& o) { return o.xComponent == r.xComponent; });
    }
    return empty();
}

void SubComponentManager::renameObject(ElementCategory eCategory, const OUString& rOldName,
                                       const OUString& rNewName)
{
    osl::MutexGuard aGuard(m_rMutex);
    // A folder of forms or reports takes the documents opened from it along ("A/x" to "B/x").
    const OUString aFolder = rOldName + u"/";
    const bool bFolders = eCategory == Forms || eCategory == Reports;
    for (Opened& r : m_aOpened)
        if (r.eCategory == eCategory && r.sName == rOldName)
            r.sName = rNewName;
        else if (r.eCategory == eCategory && bFolders && r.sName.startsWith(aFolder))
            r.sName = rNewName + u"/" + r.sName.copy(aFolder.getLength());
}

bool SubComponentManager::empty() const
{
    osl::MutexGuard aGuard(m_rMutex);
    return m_aOpened.empty();
}

size_t SubComponentManager::size() const
{
    osl::MutexGuard aGuard(m_rMutex);
    return m_aOpened.size();
}

orv::Sequence<orv::Reference<lang::XComponent>> SubComponentManager::getSubComponents() const
{
    osl::MutexGuard aGuard(m_rMutex);
    orv::Sequence<orv::Reference<lang::XComponent>> aComponents(sal_Int32(m_aOpened.size()));
    for (size_t i = 0; i < m_aOpened.size(); ++i)
        aComponents[sal_Int32(i)] = m_aOpened[i].xComponent;
    return aComponents;
}

std::vector<SubComponentManager::Opened> SubComponentManager::getOpened() const
{
    osl::MutexGuard aGuard(m_rMutex);
    return m_aOpened;
}

void SubComponentManager::clear()
{
    std::vector<Opened> aAll;
    {
        osl::MutexGuard aGuard(m_rMutex);
        aAll.swap(m_aOpened);
    }
    for (const Opened& r : aAll)
    {
        try
        {
            r.xComponent->removeEventListener(this);
        }
        catch (const orv::Exception&)
        {
            cppo::logDroppedException();
        }
    }
}

void SubComponentManager::disposing(const lang::EventObject& rSource)
{
    bool bGone = false;
    std::function<void()> aHandler;
    {
        osl::MutexGuard aGuard(m_rMutex);
        bGone = std::erase_if(m_aOpened,
                              [&](const Opened& r) {
                                  return orv::Reference<orv::XInterface>(
                                             r.xComponent, orv::QUERY) == rSource.Source;
                              }) > 0;
        aHandler = m_aGoneHandler;
    }
    if (bGone && aHandler)
        aHandler();
}

} // namespace dared
