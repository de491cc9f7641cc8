// The designer's tool box and status bar controllers.
#include <dlg/barcontrollers.hxx>

#include <dlg/toolbaritems.hxx>

#include <awtbridge/orvhelper.hxx>
#include <com/tav/quor/frame/FeatureStateEvent.hxx>
#include <com/tav/quor/frame/status/Visibility.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <guikit/status.hxx>
#include <guikit/svapp.hxx>
#include <guikit/toolbox.hxx>

#include <algorithm>

namespace rptui
{
namespace orv = com::tav::quor::orv;
namespace awt = com::tav::quor::awt;
namespace frame = com::tav::quor::frame;
namespace lang = com::tav::quor::lang;
using rtl::OUString;

namespace
{
// The families' command names. statesFollowed looks a command up here, and a command on the list
// follows just its own state.
constexpr const char16_t* SHAPE_FAMILIES[] = {u".orv:BasicShapes",   u".orv:SymbolShapes",
                                              u".orv:ArrowShapes",   u".orv:FlowChartShapes",
                                              u".orv:CalloutShapes", u".orv:StarShapes"};

// The commands a tool box controller follows, by the command it was made for.
std::vector<OUString> statesFollowed(const OUString& rCommand)
{
    // A shape family or the font name follows itself alone, so its entry and its item's window are
    // fed by one and the same command.
    if (std::find(std::begin(SHAPE_FAMILIES), std::end(SHAPE_FAMILIES), rCommand) !=
            std::end(SHAPE_FAMILIES) ||
        rCommand == u".orv:CharFontName")
        return {rCommand};
    // Either of the two colour commands brings in both, so a controller made for ".orv:Color" also
    // hears ".orv:FontColor" and can pass that state to the items carrying it.
    if (rCommand == u".orv:FontColor" || rCommand == u".orv:Color")
        return {u".orv:FontColor", u".orv:Color"};
    // Any other command: a background colour's.
    return {u".orv:BackgroundColor"};
}

orv::Reference<lang::XMultiServiceFactory>
factoryOf(const orv::Reference<orv::XComponentContext>& x)
{
    // The context must be set, as it is used here without a test.
    return orv::Reference<lang::XMultiServiceFactory>(x->getServiceManager(), orv::QUERY);
}
} // namespace

OToolboxController::OToolboxController(const orv::Reference<lang::XMultiServiceFactory>& x)
{
    mxServiceManager = x;
}

OUString OToolboxController::getImplementationName_Static()
{
    return u"com.tav.quor.report.comp.ReportToolboxController";
}

orv::Sequence<OUString> OToolboxController::getSupportedServiceNames_Static()
{
    return {OUString(u"com.tav.quor.report.ReportToolboxController")};
}

orv::Reference<orv::XInterface>
OToolboxController::create(const orv::Reference<orv::XComponentContext>& x)
{
    // The cast picks one base on the way to XInterface, which the class reaches through more than
    // one of its bases.
    return static_cast<frame::XToolbarController*>(new OToolboxController(factoryOf(x)));
}

bool OToolboxController::supportsService(const OUString& rName)
{
    // The name must match the single one in getSupportedServiceNames_Static, so change the two
    // together.
    return rName == u"com.tav.quor.report.ReportToolboxController";
}

Window* OToolboxController::getParentToolkitWindow() const
{
    return ZAVOrvHelper::GetWindow(mxParentWindow);
}

ToolBox* OToolboxController::getToolBox() const
{
    // Null when the parent is no tool box; each caller tests for that.
    return dynamic_cast<ToolBox*>(getParentToolkitWindow());
}

// Finds the controller's item on the bar, notes the commands to follow, then subscribes to them.
// With no tool box it stops early: nothing is subscribed, and m_aStates stays as it was.
void OToolboxController::initialize(const orv::Sequence<orv::Any>& rArgs)
{
    // The base class goes first: this class sets neither maCommandURL nor mxParentWindow, yet both
    // are read below.
    qvt::ToolboxController::initialize(rArgs);
    SolarMutexGuard aSolarGuard;
    osl::MutexGuard aGuard(maMutex);
    ToolBox* pBox = getToolBox();
    if (!pBox)
        return;
    // Positions run from 0, but commands are looked up by id, so each position is turned into its
    // id. Id 0 is passed over, and the first item with the command wins.
    for (sal_uInt16 nPos = 0; nPos < pBox->GetItemCount(); ++nPos)
        if (const sal_uInt16 nId = pBox->GetItemId(nPos);
            nId && pBox->GetItemCommand(nId) == maCommandURL)
        {
            m_nItemId = nId;
            break;
        }
    m_aStates.clear();
    // The map is filled before the listeners are added, because statusChanged drops an event whose
    // command is not in it. Each command counts as enabled until its first event.
    for (const OUString& r : statesFollowed(maCommandURL))
        m_aStates.emplace(r, true);
    for (const auto& r : m_aStates)
        addStatusListener(r.first);
    // The drop-down bit is added to the item's bits, which keeps those it already has.
    pBox->SetItemBits(m_nItemId, pBox->GetItemBits(m_nItemId) | TIB_DROPDOWN);
}

// Records the enabled state, updates each bar item of the event's command, and last hands the
// value to the controller's own item window. An event for a followed sister command, such as
// ".orv:Color" for a ".orv:FontColor" controller, stops short of that window.
void OToolboxController::statusChanged(const frame::FeatureStateEvent& rEvent)
{
    osl::MutexGuard aGuard(maMutex);
    const auto it = m_aStates.find(rEvent.FeatureURL.Complete);
    if (it == m_aStates.end())
        return;
    // Stored before the tool box is looked up, so getStates is right even without one.
    it->second = rEvent.IsEnabled;
    ToolBox* pBox = getToolBox();
    if (!pBox)
        return;
    for (sal_uInt16 nPos = 0; nPos < pBox->GetItemCount(); ++nPos)
    {
        const sal_uInt16 nId = pBox->GetItemId(nPos);
        if (!nId || pBox->GetItemCommand(nId) != rEvent.FeatureURL.Complete)
            continue;
        pBox->EnableItem(nId, rEvent.IsEnabled);
        OUString aText;
        // The state's type decides: a boolean checks or unchecks the item, a string becomes its
        // text, and any other type, such as a colour's number, changes nothing beyond the enabled
        // state.
        if (bool bChecked = false; rEvent.State >>= bChecked)
            pBox->CheckItem(nId, bChecked);
        else if (rEvent.State >>= aText)
            pBox->SetItemText(nId, aText);
    }
    // The frame leaves an item with a controller to it: its window shows the command's
    // value (a title, a check or a visibility is no value).
    bool bFlag = false;
    // A state with no value in it passes this test too, so showValue can then reset the window.
    if (rEvent.FeatureURL.Complete == maCommandURL && !(rEvent.State >>= bFlag) &&
        !rEvent.State.has<frame::status::Visibility>())
        showValue(pBox->GetItemWindow(m_nItemId), rEvent.IsEnabled, rEvent.State);
}

// The window's class chooses how the value is shown; a null window or one of another class is left
// alone. A value of the wrong type resets the window: the shape button is disabled, the name is
// emptied.
void OToolboxController::showValue(Window* pItem, bool bEnabled, const orv::Any& rValue)
{
    OUString aText;
    const bool bText = rValue >>= aText;
    if (auto* pShapes = dynamic_cast<ReportShapeButton*>(pItem))
        pShapes->showState(bEnabled && !aText.isEmpty(), aText);
    else if (auto* pColours = dynamic_cast<ReportColourButton*>(pItem))
    {
        // Stays -1 when the value holds no number, and the button is given that in place of a
        // colour.
        sal_Int32 nColour = -1;
        rValue >>= nColour;
        pColours->showState(nColour);
        pColours->Invalidate();
    }
    else if (auto* pName = dynamic_cast<ReportToolBoxComboBox*>(pItem))
        pName->SetText(bText ? aText : OUString());
}

orv::Reference<awt::XWindow> OToolboxController::createPopupWindow()
{
    // Holds a reference to the controller until the method ends, so it outlives a palette that
    // causes its other owners to let go.
    orv::Reference<orv::XInterface> xKeepAlive(static_cast<frame::XToolbarController*>(this));
    SolarMutexGuard aSolarGuard;
    ToolBox* pBox = getToolBox();
    Window* pItem = pBox ? pBox->GetItemWindow(m_nItemId) : nullptr;
    // The item's window draws the family's shapes or the colours; its palette is the popup.
    if (auto* pShapes = dynamic_cast<ReportShapeButton*>(pItem))
        pShapes->openPalette();
    else if (auto* pColours = dynamic_cast<ReportColourButton*>(pItem))
        pColours->openPalette();
    // The item's window has opened its own palette by now, so there is no popup window to hand
    // back.
    return {};
}

OStatusbarController::OStatusbarController(const orv::Reference<lang::XMultiServiceFactory>& x)
{
    mxServiceManager = x;
}

OUString OStatusbarController::getImplementationName_Static()
{
    return u"com.tav.quor.report.comp.StatusbarController";
}

orv::Sequence<OUString> OStatusbarController::getSupportedServiceNames_Static()
{
    return {OUString(u"com.tav.quor.frame.StatusbarController")};
}

orv::Reference<orv::XInterface>
OStatusbarController::create(const orv::Reference<orv::XComponentContext>& x)
{
    return static_cast<frame::XStatusbarController*>(new OStatusbarController(factoryOf(x)));
}

bool OStatusbarController::supportsService(const OUString& rName)
{
    return rName == u"com.tav.quor.frame.StatusbarController";
}

StatusBar* OStatusbarController::getStatusBar() const
{
    return dynamic_cast<StatusBar*>(ZAVOrvHelper::GetWindow(mxParentWindow));
}

void OStatusbarController::initialize(const orv::Sequence<orv::Any>& rArgs)
{
    qvt::StatusbarController::initialize(rArgs);
    // The solar mutex comes before the controller's own, as in statusChanged below; the opposite
    // order in one of them could deadlock two threads.
    SolarMutexGuard aSolarGuard;
    osl::MutexGuard aGuard(maMutex);
    // At most one of the two flags is set. For any other command both stay false, and the
    // controller subscribes to nothing.
    m_bSlider = maCommandURL == u".orv:ZoomSlider";
    m_bZoom = maCommandURL == u".orv:Zoom";
    if (servesZoom())
        addStatusListener(maCommandURL);
}

void OStatusbarController::statusChanged(const frame::FeatureStateEvent& rEvent)
{
    SolarMutexGuard aSolarGuard;
    osl::MutexGuard aGuard(maMutex);
    // The designer's zoom state is the percentage; the field shows its text as the frame
    // gives it, the slider (the bar's item window) moves.
    sal_Int16 nPercent = 0;
    StatusBar* pBar = getStatusBar();
    // Events go no further unless this is the slider's controller, the command is its own and the
    // state holds a 16-bit number, such as 100 for 100 %.
    if (!m_bSlider || rEvent.FeatureURL.Complete != maCommandURL || !(rEvent.State >>= nPercent) ||
        !pBar)
        return;
    for (sal_uInt16 i = 0; i < pBar->GetChildCount(); ++i)
        if (auto* pSlider = dynamic_cast<ReportZoomSlider*>(pBar->GetChild(i)))
            pSlider->setValue(nPercent);
}

void OStatusbarController::doubleClick()
{
    // For the slider, or a command that is not the zoom's, the double click ends here.
    if (m_bZoom)
        qvt::StatusbarController::doubleClick();
}
} // namespace rptui
