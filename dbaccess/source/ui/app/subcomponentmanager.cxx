// The application window's record of the components it opened, and closing them.
#include <app/subcomponentmanager.hxx>

#include <awtbridge/orvhelper.hxx>
#include <com/tav/quor/awt/XWindow.hxx>
#include <com/tav/quor/container/XEnumeration.hxx>
#include <com/tav/quor/document/XDocumentEventBroadcaster.hxx>
#include <com/tav/quor/frame/XController2.hxx>
#include <com/tav/quor/frame/XModel2.hxx>
#include <com/tav/quor/frame/XWindowFrame.hxx>
#include <com/tav/quor/lang/EventObject.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <com/tav/quor/util/XCloseable.hxx>
#include <cppo/exception.hxx>
#include <guikit/svapp.hxx>
#include <guikit/window.hxx>

#include <algorithm>

namespace dared
{

namespace container = com::tav::quor::container;
namespace document = com::tav::quor::document;
namespace frame = com::tav::quor::frame;
namespace lang = com::tav::quor::lang;
namespace util = com::tav::quor::util;
using rtl::OUString;

namespace
{
[[noreturn]] void refuse(const char16_t* pWhat)
{
    throw orv::RuntimeException(OUString(pWhat), orv::Reference<orv::XInterface>());
}

bool sameKey(const SubComponentManager::Opened& r, const OUString& rName, ElementCategory eCategory,
             ElementOpenMode eMode)
{
    return r.sName == rName && r.eCategory == eCategory && r.eMode == eMode;
}

orv::Reference<orv::XInterface> identity(const orv::Reference<orv::XInterface>& x)
{
    return orv::Reference<orv::XInterface>(x, orv::QUERY);
}

/** Another view of the model than the one that went: its current one, else the last other
    one it lists; empty when there is none. */
orv::Reference<frame::XController> fallbackController(const orv::Reference<frame::XModel>& xModel,
                                                      const orv::Reference<orv::XInterface>& xGone)
{
    orv::Reference<frame::XController> xCandidate = xModel->getCurrentController();
    if (xCandidate.is() && identity(xCandidate) != xGone)
        return xCandidate;
    xCandidate.clear();
    const orv::Reference<frame::XModel2> xModel2(xModel, orv::QUERY);
    const orv::Reference<container::XEnumeration> xControllers =
        xModel2.is() ? xModel2->getControllers() : nullptr;
    while (xControllers.is() && xControllers->hasMoreElements())
    {
        orv::Reference<frame::XController> xController;
        xControllers->nextElement() >>= xController;
        if (xController.is() && identity(xController) != xGone)
            xCandidate = xController;
    }
    return xCandidate;
}
} // namespace

SubComponentManager::Opened
SubComponentManager::makeRecord(const orv::Reference<lang::XComponent>& xComponent)
{
    Opened aRecord;
    aRecord.xComponent = xComponent;
    aRecord.xModel.set(xComponent, orv::QUERY);
    if (aRecord.xModel.is())
    {
        aRecord.xController = aRecord.xModel->getCurrentController();
        if (!aRecord.xController.is())
            refuse(u"The opened document has no view.");
        aRecord.xFrame = aRecord.xController->getFrame();
    }
    else if (aRecord.xController.set(xComponent, orv::QUERY); aRecord.xController.is())
        aRecord.xFrame = aRecord.xController->getFrame();
    else if (aRecord.xFrame.set(xComponent, orv::QUERY); aRecord.xFrame.is())
    {
        aRecord.xController = aRecord.xFrame->getController();
        if (!aRecord.xController.is())
            refuse(u"The opened frame shows nothing.");
    }
    else
        refuse(u"Only a frame, a controller or a document can be recorded as opened.");
    if (!aRecord.xFrame.is())
        refuse(u"The opened component is in no frame.");
    if (!aRecord.xModel.is())
        aRecord.xModel = aRecord.xController->getModel();
    return aRecord;
}

void SubComponentManager::listenTo(const Opened& rOpened, bool bListen)
{
    // The frame too: a frame that goes without its controller's disposal still ends the view.
    for (const orv::Reference<orv::XInterface>& x :
         {identity(rOpened.xController), identity(rOpened.xModel), identity(rOpened.xFrame)})
        if (const orv::Reference<lang::XComponent> xComponent(x, orv::QUERY); xComponent.is())
        {
            if (bListen)
                xComponent->addEventListener(this);
            else
                xComponent->removeEventListener(this);
        }
}

void SubComponentManager::registerOpened(const OUString& rName, ElementCategory eCategory,
                                         ElementOpenMode eMode,
                                         const orv::Reference<lang::XComponent>& xComponent)
{
    if (!xComponent.is())
        return;
    Opened aOpened = makeRecord(xComponent);
    aOpened.sName = rName;
    aOpened.eCategory = eCategory;
    aOpened.eMode = eMode;
    {
        osl::MutexGuard aGuard(m_rMutex);
        // A new object has no name yet: two of them are two records, or the second would
        // not close with the window.
        if (!rName.isEmpty() &&
            std::any_of(m_aOpened.begin(), m_aOpened.end(),
                        [&](const Opened& r) { return sameKey(r, rName, eCategory, eMode); }))
            return;
        m_aOpened.push_back(aOpened);
    }
    listenTo(aOpened, true);
    notifyDocument(OUString(u"OnSubComponentOpened"), aOpened);
}

bool SubComponentManager::activateOpened(const OUString& rName, ElementCategory eCategory,
                                         ElementOpenMode eMode) const
{
    orv::Reference<frame::XFrame> xFrame;
    {
        osl::MutexGuard aGuard(m_rMutex);
        const auto it =
            std::find_if(m_aOpened.begin(), m_aOpened.end(),
                         [&](const Opened& r) { return sameKey(r, rName, eCategory, eMode); });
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
        orv::Reference<util::XCloseable>(rOpened.xFrame, orv::QUERY_THROW)->close(true);
        return true;
    }
    catch (const orv::Exception&)
    {
        // A frame that could not close is still open: the record stays and says so.
        cppo::logDroppedException();
        return false;
    }
}

void SubComponentManager::forgetClosed(const Opened& rOpened)
{
    bool bGone = false;
    {
        osl::MutexGuard aGuard(m_rMutex);
        bGone = std::erase_if(m_aOpened, [&](const Opened& r)
                              { return r.xComponent == rOpened.xComponent; }) > 0;
    }
    if (!bGone)
        return;
    listenTo(rOpened, false);
    notifyDocument(OUString(u"OnSubComponentClosed"), rOpened);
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
    // Closing calls out to the component: no lock is held.
    for (const Opened& r : aToClose)
    {
        if (!closeOne(r))
            return false;
        forgetClosed(r);
    }
    return true;
}

bool SubComponentManager::closeSubComponents()
{
    SolarMutexGuard aSolarGuard;
    std::vector<Opened> aAll;
    {
        osl::MutexGuard aGuard(m_rMutex);
        aAll = m_aOpened;
    }
    for (const Opened& r : aAll)
        if (closeOne(r))
            forgetClosed(r);
    return empty();
}

void SubComponentManager::renameObject(ElementCategory eCategory, const OUString& rOldName,
                                       const OUString& rNewName)
{
    std::vector<Opened> aRenamed;
    std::function<void(const Opened&)> aHandler;
    {
        osl::MutexGuard aGuard(m_rMutex);
        // A folder of forms or reports takes the documents opened from it along ("A/x" to
        // "B/x").
        const OUString aFolder = rOldName + u"/";
        const bool bFolders = eCategory == Forms || eCategory == Reports;
        for (Opened& r : m_aOpened)
        {
            if (r.eCategory != eCategory)
                continue;
            if (r.sName == rOldName)
                r.sName = rNewName;
            else if (bFolders && r.sName.startsWith(aFolder))
                r.sName = rNewName + u"/" + r.sName.copy(aFolder.getLength());
            else
                continue;
            aRenamed.push_back(r);
        }
        aHandler = m_aRenamedHandler;
    }
    if (aHandler)
        for (const Opened& r : aRenamed)
            aHandler(r);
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
            listenTo(r, false);
        }
        catch (const orv::Exception&)
        {
            cppo::logDroppedException();
        }
    }
}

void SubComponentManager::disposing(const lang::EventObject& rSource)
{
    const orv::Reference<orv::XInterface> xSource = identity(rSource.Source);
    Opened aGone;
    Opened aFollowed;
    bool bGone = false;
    std::function<void()> aHandler;
    {
        osl::MutexGuard aGuard(m_rMutex);
        for (auto it = m_aOpened.begin(); it != m_aOpened.end() && !bGone; ++it)
        {
            if (xSource == identity(it->xController) || xSource == identity(it->xFrame))
            {
                orv::Reference<frame::XController> xFallback;
                if (it->xModel.is())
                    xFallback = fallbackController(it->xModel, xSource);
                orv::Reference<frame::XFrame> xFallbackFrame =
                    xFallback.is() ? xFallback->getFrame() : nullptr;
                if (!xFallbackFrame.is() || identity(xFallbackFrame) == xSource)
                    bGone = true;
                else
                {
                    // The document is still shown: the record follows the other view, and
                    // goes when that one closes too.
                    it->xController = xFallback;
                    it->xFrame = xFallbackFrame;
                    aFollowed.xController = xFallback;
                    aFollowed.xFrame = xFallbackFrame;
                }
            }
            else if (xSource == identity(it->xModel))
                bGone = true;
            if (bGone)
            {
                aGone = *it;
                m_aOpened.erase(it);
                break;
            }
        }
        aHandler = m_aGoneHandler;
    }
    if (aFollowed.xController.is())
        listenTo(aFollowed, true);
    if (!bGone)
        return;
    notifyDocument(OUString(u"OnSubComponentClosed"), aGone);
    if (aHandler)
        aHandler();
}

void SubComponentManager::notifyDocument(const OUString& rEvent, const Opened& rOpened) const
{
    try
    {
        const orv::Reference<frame::XController> xController = m_xController.get();
        orv::Reference<document::XDocumentEventBroadcaster> xBroadcaster(
            xController.is() ? xController->getModel() : nullptr, orv::QUERY);
        if (!xBroadcaster.is())
            xBroadcaster = m_xDocument.get();
        // A document that broadcasts no events has no one to tell.
        if (!xBroadcaster.is())
            return;
        xBroadcaster->notifyDocumentEvent(
            rEvent, orv::Reference<frame::XController2>(xController, orv::QUERY),
            orv::Any(rOpened.xFrame));
    }
    catch (const orv::Exception&)
    {
        // An opening or closing is never held up by a listener that failed.
        cppo::logDroppedException();
    }
}

} // namespace dared
