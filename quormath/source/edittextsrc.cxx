// The command window's edit source and its forwarders.
#include <edittextsrc.hxx>

#include <accformula.hxx>
#include <editwin.hxx>

#include <guikit/outdev.hxx>
#include <guikit/window.hxx>
#include <itemstore/itempool.hxx>
#include <shapekit/editview.hxx>
#include <shapekit/svdpool.hxx>

#include <algorithm>

namespace
{
// Gives accessibility code access to the command window's text, selection and geometry through an
// edit source and its forwarders. None of them keeps an engine or view pointer: each call looks
// them up again through the accessible's window, so once there is no window or view the calls
// report failure or an empty value. Engine notifications travel the other way, turned into hints
// and sent through the source's broadcaster.
EditEngine* engineOf(QmEditAccessible& rAccessible)
{
    QmEditWindow* pWindow = rAccessible.GetWindow();
    return pWindow ? pWindow->GetEditEngine() : nullptr;
}

// The device's map mode with its origin at (0, 0), and one with only its unit.
MapMode originMode(const OutputDevice& rDev)
{
    // Scale and unit stay; only the origin goes, so a device's scroll offset does not shift the
    // converted positions.
    MapMode aMode(rDev.GetMapMode());
    aMode.SetOrigin(Point(0, 0));
    return aMode;
}
MapMode unitMode(const OutputDevice& rDev)
{
    return MapMode(rDev.GetMapMode().GetMapUnit());
}
} // namespace

// ---- text forwarder -------------------------------------------------------------------------

QmTextForwarder::QmTextForwarder(QmEditAccessible& rAccessible, QmEditSource& rSource)
    : mrAccessible(rAccessible), mrSource(rSource)
{
    // The link holds this object's bare address, which is why the destructor replaces it with an
    // empty link.
    if (EditEngine* pEngine = engine())
        pEngine->SetNotifyHdl(Link(this, &QmTextForwarder::NotifyHdl));
}

QmTextForwarder::~QmTextForwarder()
{
    if (EditEngine* pEngine = engine())
        pEngine->SetNotifyHdl(Link());
}

EditEngine* QmTextForwarder::engine() const
{
    return engineOf(mrAccessible);
}

long QmTextForwarder::NotifyHdl(void* pThis, void* pNotify)
{
    static_cast<QmTextForwarder*>(pThis)->OnEditEngineNotify(static_cast<EENotify*>(pNotify));
    return 0;
}

void QmTextForwarder::OnEditEngineNotify(const EENotify* pNotify)
{
    if (!pNotify)
        return;
    // Not every notification has a matching hint, so null is skipped. The hint dies at the end of
    // this statement's scope, and listeners may use it only during the broadcast.
    if (const std::unique_ptr<QfxHint> pHint = QvxEditSourceHelper::EENotification2Hint(pNotify))
        mrSource.GetBroadcaster().Broadcast(*pHint);
}

// ---- view forwarders ------------------------------------------------------------------------

EditView* QmViewForwarder::view() const
{
    QmEditWindow* pWindow = mrAccessible.GetWindow();
    return pWindow ? pWindow->GetEditView() : nullptr;
}

OutputDevice* QmViewForwarder::device() const
{
    EditView* pView = view();
    return pView ? pView->GetWindow() : nullptr;
}

bool QmViewForwarder::IsValid() const
{
    return view() != nullptr;
}

// Leaves rArea untouched and returns false unless view, device and engine are all there; both
// GetVisArea methods build on this.
bool QmViewForwarder::visArea(Rectangle& rArea) const
{
    EditView* pView = view();
    OutputDevice* pDev = device();
    EditEngine* pEngine = engineOf(mrAccessible);
    if (!pView || !pDev || !pEngine)
        return false;
    Rectangle aVis = pView->GetVisArea();
    // A view that was never scrolled shows its text from the top left.
    if (aVis.IsEmpty())
        aVis = Rectangle(Point(0, 0), pView->GetOutputArea().GetSize());
    // Two steps are needed: the engine's reference units become the device's plain unit, then the
    // device's scale without its origin turns them into pixels. LogicToPixel below takes the same
    // route, and PixelToLogic runs it backwards.
    const MapMode aUnit = unitMode(*pDev);
    aVis = pDev->LogicToLogic(aVis, &pEngine->GetRefMapMode(), &aUnit);
    rArea = pDev->LogicToPixel(aVis, originMode(*pDev));
    return true;
}

Rectangle QmViewForwarder::GetVisArea() const
{
    Rectangle aArea;
    return visArea(aArea) ? aArea : Rectangle();
}

Point QmViewForwarder::LogicToPixel(const Point& rPoint, const MapMode& rMapMode) const
{
    OutputDevice* pDev = device();
    if (!pDev)
        return Point(0, 0);
    const MapMode aUnit = unitMode(*pDev);
    return pDev->LogicToPixel(pDev->LogicToLogic(rPoint, &rMapMode, &aUnit), originMode(*pDev));
}

Point QmViewForwarder::PixelToLogic(const Point& rPoint, const MapMode& rMapMode) const
{
    OutputDevice* pDev = device();
    if (!pDev)
        return Point(0, 0);
    const MapMode aUnit = unitMode(*pDev);
    return pDev->LogicToLogic(pDev->PixelToLogic(rPoint, originMode(*pDev)), &aUnit, &rMapMode);
}

Rectangle QmEditViewForwarder::GetVisArea() const
{
    Rectangle aArea;
    // Failure gives a rectangle made of four zeros here, while QmViewForwarder returns a
    // default-constructed one.
    return maView.visArea(aArea) ? aArea : Rectangle(0, 0, 0, 0);
}

bool QmEditViewForwarder::GetSelection(ESelection& rSelection) const
{
    EditView* pView = maView.view();
    if (!pView)
        return false;
    rSelection = pView->GetSelection();
    return true;
}

bool QmEditViewForwarder::SetSelection(const ESelection& rSelection)
{
    EditView* pView = maView.view();
    if (!pView)
        return false;
    pView->SetSelection(rSelection);
    return true;
}

// Runs an argumentless view action. True means that a view was there to run it, not that text was
// copied or cut.
bool QmEditViewForwarder::onView(void (EditView::*pAction)())
{
    EditView* pView = maView.view();
    if (!pView)
        return false;
    (pView->*pAction)();
    return true;
}

bool QmEditViewForwarder::Copy()
{
    return onView(&EditView::Copy);
}

bool QmEditViewForwarder::Cut()
{
    return onView(&EditView::Cut);
}

bool QmEditViewForwarder::Paste()
{
    // EditView::Paste reports its own success, so this does not go through onView, which would
    // lose that result.
    EditView* pView = maView.view();
    return pView && pView->Paste();
}

// ---- edit source ----------------------------------------------------------------------------

QmEditSource::QmEditSource(QmEditWindow*, QmEditAccessible& rAccessible)
    : maViewForwarder(rAccessible), maTextForwarder(rAccessible, *this),
      maEditViewForwarder(rAccessible), mrAccessible(rAccessible)
{
}

QmEditSource::~QmEditSource() = default;

std::unique_ptr<QvxEditSource> QmEditSource::Clone() const
{
    // The new source shares the accessible but has forwarders of its own. The constructor ignores
    // its window argument, so a null window does no harm here.
    return std::make_unique<QmEditSource>(mrAccessible.GetWindow(), mrAccessible);
}
