// The application window's tool bar button with a drop-down menu of the commands that make new
// objects.
#include <app/toolboxcontroller.hxx>

#include <app/dbu_reghelper.hxx>

#include <com/tav/quor/frame/FeatureStateEvent.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/ui/ImageType.hxx>
#include <com/tav/quor/ui/XImageManager.hxx>
#include <com/tav/quor/ui/XImageManagerSupplier.hxx>
#include <com/tav/quor/ui/XModuleUIConfigurationManagerSupplier.hxx>
#include <com/tav/quor/ui/XUIConfigurationManager.hxx>
#include <awtbridge/orvhelper.hxx>
#include <cppo/exception.hxx>
#include <guikit/graphic.hxx>
#include <guikit/menu.hxx>
#include <guikit/svapp.hxx>
#include <guikit/toolbox.hxx>

namespace dared
{

namespace awt = com::tav::quor::awt;
namespace frame = com::tav::quor::frame;
namespace graphic = com::tav::quor::graphic;
namespace lang = com::tav::quor::lang;
namespace ui = com::tav::quor::ui;
using rtl::OUString;

namespace
{
constexpr sal_uInt32 RID_MENU_APP_NEW = 19211;
constexpr sal_uInt32 RID_MENU_REFRESH_DATA = 19215;
// The synthetic move that tells the tool box the mouse has left the button.
constexpr sal_uInt16 MOUSE_SYNTHETIC_LEAVE = 0x60;
} // namespace

// The factory is kept in the base class's member. buildDropDownMenu tests it before use, so a null
// one costs the menu only its images and enabled states.
OToolboxController::OToolboxController(
    const orv::Reference<lang::XMultiServiceFactory>& xServiceFactory)
{
    mxServiceManager = xServiceFactory;
}

OUString OToolboxController::getImplementationName_Static()
{
    return u"com.tav.quor.qdb.ApplicationToolboxController";
}

orv::Sequence<OUString> OToolboxController::getSupportedServiceNames_Static()
{
    return {OUString(u"com.tav.quor.frame.ToolboxController")};
}

orv::Reference<orv::XInterface>
OToolboxController::Create(const orv::Reference<lang::XMultiServiceFactory>& xServiceFactory)
{
    return static_cast<frame::XToolbarController*>(new OToolboxController(xServiceFactory));
}

Window* OToolboxController::getParentToolkitWindow() const
{
    return ZAVOrvHelper::GetWindow(mxParentWindow);
}

// The cast gives null both without a parent window and with one that is not a tool box, so callers
// test the result.
ToolBox* OToolboxController::getToolBox() const
{
    return dynamic_cast<ToolBox*>(getParentToolkitWindow());
}

void OToolboxController::initialize(const orv::Sequence<orv::Any>& rArguments)
{
    // The base class must run first: it takes the command and the parent window from the
    // arguments, and both decide what follows.
    qvt::ToolboxController::initialize(rArguments);
    SolarMutexGuard aSolarGuard;
    osl::MutexGuard aGuard(maMutex);

    static const char16_t* const aNewObjectCommands[] = {u".orv:DBNewForm",
                                                         u".orv:DBNewView",
                                                         u".orv:DBNewViewSQL",
                                                         u".orv:DBNewQuery",
                                                         u".orv:DBNewQuerySql",
                                                         u".orv:DBNewReport",
                                                         u".orv:DBNewReportAutoPilot",
                                                         u".orv:DBNewTable"};
    static const char16_t* const aRefreshCommands[] = {u".orv:Refresh", u".orv:DBRebuildData"};
    m_aStates.clear();
    // Only a button that starts with ".orv:DBNewForm" gets the eight creating commands; any other
    // gets the two refreshing ones. buildDropDownMenu tells the two sorts apart by this number, so
    // a third refresh command would bring up the wrong menu.
    if (maCommandURL == u".orv:DBNewForm")
        for (const char16_t* pCommand : aNewObjectCommands)
            m_aStates.emplace(OUString(pCommand), true);
    else
        for (const char16_t* pCommand : aRefreshCommands)
            m_aStates.emplace(OUString(pCommand), true);
    // The map is filled before the first listener is added, because statusChanged drops events for
    // commands it does not find there. Until an event arrives, a command counts as enabled.
    for (const auto& rState : m_aStates)
        addStatusListener(rState.first);

    if (ToolBox* pToolBox = getToolBox())
    {
        const sal_uInt16 nCount = pToolBox->GetItemCount();
        // The item is found by its command once, here. Later the item's command changes with the
        // user's choice, so from then on the stored id is what identifies the button.
        for (sal_uInt16 nPos = 0; nPos < nCount; ++nPos)
        {
            const sal_uInt16 nItemId = pToolBox->GetItemId(nPos);
            if (pToolBox->GetItemCommand(nItemId) == maCommandURL)
            {
                m_nToolBoxId = nItemId;
                break;
            }
        }
        // The drop-down bit is added to the item's present bits, so its other settings survive.
        pToolBox->SetItemBits(m_nToolBoxId, pToolBox->GetItemBits(m_nToolBoxId) | TIB_DROPDOWN);
    }
}

std::unique_ptr<PopupMenu> OToolboxController::buildDropDownMenu() const
{
    // The number of followed commands chooses the menu: two for refresh, eight for new objects.
    // The refresh menu is returned as the resource has it, without images or states.
    if (m_aStates.size() <= 2)
        return std::make_unique<PopupMenu>(MakeModuleResId(RID_MENU_REFRESH_DATA));
    auto pMenu = std::make_unique<PopupMenu>(MakeModuleResId(RID_MENU_APP_NEW));
    if (!mxServiceManager.is())
        return pMenu;
    try
    {
        orv::Reference<ui::XModuleUIConfigurationManagerSupplier> xSupplier(
            mxServiceManager->createInstance(
                u"com.tav.quor.ui.ModuleUIConfigurationManagerSupplier"),
            orv::QUERY);
        if (!xSupplier.is())
            return pMenu;
        orv::Reference<ui::XImageManagerSupplier> xManager(
            xSupplier->getUIConfigurationManager(u"com.tav.quor.qdb.OfficeDatabaseDocument"),
            orv::QUERY);
        orv::Reference<ui::XImageManager> xImageManager =
            xManager.is() ? xManager->getImageManager() : orv::Reference<ui::XImageManager>();
        if (!xImageManager.is())
            return pMenu;
        // The type is a size combined with an optional contrast flag, so a large high-contrast
        // image is asked for by both bits together.
        sal_Int16 nImageType =
            isBigImage() ? ui::ImageType::SIZE_LARGE : ui::ImageType::SIZE_DEFAULT;
        if (isHighContrast())
            nImageType |= ui::ImageType::COLOR_HIGHCONTRAST;

        const sal_uInt16 nCount = pMenu->GetItemCount();
        for (sal_uInt16 nPos = 0; nPos < nCount; ++nPos)
        {
            if (pMenu->GetItemType(nPos) == MENUITEM_SEPARATOR)
                continue;
            const sal_uInt16 nItemId = pMenu->GetItemId(nPos);
            const OUString aCommand = pMenu->GetItemCommand(nItemId);
            // One command is asked for at a time, so its image is element 0. An empty answer
            // leaves the entry's image as it was.
            orv::Sequence<orv::Reference<graphic::XGraphic>> aImages =
                xImageManager->getImages(nImageType, {aCommand});
            if (aImages.getLength() > 0)
                pMenu->SetItemImage(nItemId, Image(Graphic(aImages[0]).GetBitmapEx()));
            // Entries whose command is not followed keep the enabled state the menu resource gave
            // them.
            auto it = m_aStates.find(aCommand);
            if (it != m_aStates.end())
                pMenu->EnableItem(nItemId, it->second);
        }
    }
    catch (const orv::Exception&)
    {
        // The menu as far as built serves: images and states are its decoration.
        cppo::logDroppedException();
    }
    return pMenu;
}

void OToolboxController::copyMenuItemToToolbox(const PopupMenu& rMenu, sal_uInt16 nMenuItemId)
{
    ToolBox* pToolBox = getToolBox();
    if (!pToolBox)
        return;
    // An entry of type MENUITEM_STRING has text but no image, so the button keeps the image it
    // has.
    if (rMenu.GetItemType(rMenu.GetItemPos(nMenuItemId)) != MENUITEM_STRING)
        pToolBox->SetItemImage(m_nToolBoxId, rMenu.GetItemImage(nMenuItemId));
    pToolBox->SetItemCommand(m_nToolBoxId, rMenu.GetItemCommand(nMenuItemId));
    pToolBox->SetHelpId(m_nToolBoxId, rMenu.GetHelpId(nMenuItemId));
    pToolBox->SetHelpText(m_nToolBoxId, rMenu.GetHelpText(nMenuItemId));
    pToolBox->SetQuickHelpText(m_nToolBoxId, rMenu.GetTipHelpText(nMenuItemId));
    pToolBox->SetItemText(m_nToolBoxId, rMenu.GetItemText(nMenuItemId));
}

orv::Reference<awt::XWindow> OToolboxController::createPopupWindow()
{
    // The menu runs its own event loop, in which the last outside reference may go. This one is
    // declared before the guards so that it is released after them, while maMutex still exists.
    orv::Reference<orv::XInterface> xKeepAlive(static_cast<frame::XToolbarController*>(this));
    SolarMutexGuard aSolarGuard;
    osl::MutexGuard aGuard(maMutex);
    ToolBox* pToolBox = getToolBox();
    if (!pToolBox)
        return {};
    std::unique_ptr<PopupMenu> pMenu = buildDropDownMenu();

    const Rectangle aItemRect = pToolBox->GetItemRect(m_nToolBoxId);
    const sal_uInt16 nSelected = pMenu->Execute(pToolBox, aItemRect, POPUPMENU_EXECUTE_DOWN);
    // The tool box is told that the mouse has left and the item is let up, or the button could
    // stay drawn as pressed after the menu closes.
    pToolBox->MouseMove(MouseEvent(aItemRect.TopLeft(), 0, MOUSE_SYNTHETIC_LEAVE, 0, 0));
    pToolBox->SetItemDown(m_nToolBoxId, false);

    // Zero means the menu was closed without a choice. Otherwise the command is stored before it
    // is dispatched, because statusChanged compares events with maCommandURL to recognise the
    // button's own command.
    if (nSelected)
    {
        maCommandURL = pMenu->GetItemCommand(nSelected);
        copyMenuItemToToolbox(*pMenu, nSelected);
        dispatchCommand(maCommandURL, {});
    }
    // The menu has already run and closed, so there is no window for the caller to manage.
    return {};
}

void OToolboxController::statusChanged(const frame::FeatureStateEvent& rEvent)
{
    SolarMutexGuard aSolarGuard;
    osl::MutexGuard aGuard(maMutex);
    auto it = m_aStates.find(rEvent.FeatureURL.Complete);
    if (it == m_aStates.end())
        return;
    it->second = rEvent.IsEnabled;
    // The new state is stored for every followed command, but only the button's own command
    // becoming disabled changes the button.
    if (maCommandURL != it->first || rEvent.IsEnabled)
        return;
    std::unique_ptr<PopupMenu> pMenu = buildDropDownMenu();
    const sal_uInt16 nCount = pMenu->GetItemCount();
    // The first enabled entry in menu order takes over, not the first in the sorted map. If none
    // is enabled the button keeps its command. Unlike a choice by the user, this dispatches
    // nothing.
    for (sal_uInt16 nPos = 0; nPos < nCount; ++nPos)
    {
        const sal_uInt16 nItemId = pMenu->GetItemId(nPos);
        auto aState = m_aStates.find(pMenu->GetItemCommand(nItemId));
        if (aState != m_aStates.end() && aState->second)
        {
            maCommandURL = aState->first;
            copyMenuItemToToolbox(*pMenu, nItemId);
            break;
        }
    }
}

void createRegistryInfo_OToolboxController()
{
    // The local static is constructed at the first call only, so calling this again registers
    // nothing twice.
    static OMultiInstanceAutoRegistration<OToolboxController> aAutoRegistration;
}

} // namespace dared
