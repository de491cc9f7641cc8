// The chart as an embedded object's document: its picture for the container and its view in
// the container's window while the object is UI-active.
#include "chartmodel.hxx"

#include <awtbridge/inplaceview.hxx>
#include <awtbridge/orvhelper.hxx>
#include <guikit/svapp.hxx>
#include <guikit/window.hxx>

#include <com/tav/quor/awt/Rectangle.hxx>
#include <com/tav/quor/awt/XWindow.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>

namespace chartmodel
{
namespace awt = com::tav::quor::awt;

namespace
{
// The picture's size in pixels: the container stretches it over the object.
const Size PICTURE_PIXELS(320, 240);
} // namespace

embed::VisualRepresentation ChartModel::getPreferredVisualRepresentation(sal_Int64)
{
    embed::VisualRepresentation aPicture;
    const OUString aTitle = getTitleText();
    SolarMutexGuard aGuard;
    const std::vector<sal_uInt8> aPNG = RenderChartPNG(PICTURE_PIXELS, aTitle);
    if (aPNG.empty())
        return aPicture;
    aPicture.Flavor.MimeType = u"image/png";
    aPicture.Data <<= orv::Sequence<sal_Int8>(reinterpret_cast<const sal_Int8*>(aPNG.data()),
                                              sal_Int32(aPNG.size()));
    return aPicture;
}

void ChartModel::showInplaceView(const orv::Reference<awt::XWindow>& xParent,
                                 const awt::Rectangle& rArea,
                                 const orv::Reference<embed::XEmbeddedObject>& xObject)
{
    const OUString aTitle = getTitleText();
    SolarMutexGuard aGuard;
    Window* pParent = ZAVOrvHelper::GetWindow(xParent);
    if (!pParent)
        throw lang::IllegalArgumentException(u"the chart is shown in a window of this office",
                                             static_cast<chart2::XChartDocument*>(this), 0);
    // Escape hands the object back to its container; the object ends this view then.
    m_pInplaceView = std::make_unique<awtbridge::InplaceEditView>(
        *pParent, awtbridge::ToRectangle(rArea), aTitle,
        awtbridge::InplaceEditView::Line{TITLE_LINE_HEIGHT, false},
        [](Window& rPicture, const OUString& rLine)
        { PaintChart(rPicture, Rectangle(Point(0, 0), rPicture.GetOutputSizePixel()), rLine); },
        [this](const OUString& r)
        {
            setTitleText(r);
            setModified(true);
        },
        awtbridge::EndByRunning(xObject));
}

void ChartModel::setInplaceArea(const awt::Rectangle& rArea)
{
    SolarMutexGuard aGuard;
    if (m_pInplaceView)
        m_pInplaceView->SetArea(awtbridge::ToRectangle(rArea));
}

void ChartModel::hideInplaceView()
{
    SolarMutexGuard aGuard;
    m_pInplaceView.reset();
}

bool ChartModel::isModified()
{
    osl::MutexGuard aGuard(m_aMutex);
    return m_bModified;
}

void ChartModel::setModified(bool bModified)
{
    osl::MutexGuard aGuard(m_aMutex);
    m_bModified = bModified;
}

bool ChartModel::isInplaceViewShown()
{
    SolarMutexGuard aGuard;
    return m_pInplaceView != nullptr;
}
} // namespace chartmodel
