// The section drawing window: paints its section from the components the section holds and
// hands mouse and key events to the mouse function of the design mode.
#include <report/reportsection.hxx>

#include <report/dlgedfunc.hxx>
#include <report/viewswindow.hxx>

#include <reportformula.hxx>
#include <reportmodel.hxx>
#include <rptobject.hxx>

#include <com/tav/quor/awt/FontSlant.hxx>
#include <com/tav/quor/awt/FontWeight.hxx>
#include <com/tav/quor/container/XIndexAccess.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/report/XFixedLine.hxx>
#include <com/tav/quor/report/XFixedText.hxx>
#include <com/tav/quor/report/XFormattedField.hxx>
#include <com/tav/quor/report/XImageControl.hxx>
#include <com/tav/quor/report/XReportControlFormat.hxx>
#include <com/tav/quor/report/XShape.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <cppo/exception.hxx>
#include <guikit/bitmapex.hxx>
#include <guikit/font.hxx>
#include <guikit/winrender.hxx>
#include <com/tav/quor/embed/XEmbeddedObject.hxx>
#include <guikit/outdevstate.hxx>
#include <shapekit/dbaexchange.hxx>
#include <shapekit/enhancedgeometry.hxx>
#include <shapekit/svdpolyclip.hxx>

#include <algorithm>
#include <utility>
#include <optional>

namespace rptui
{
namespace orv = com::tav::quor::orv;
namespace report = com::tav::quor::report;
namespace container = com::tav::quor::container;
namespace beans = com::tav::quor::beans;
namespace awt = com::tav::quor::awt;
namespace embed = com::tav::quor::embed;
using rtl::OUString;

namespace
{
// The section's colours when it has none of its own, and of what is drawn on it.
constexpr ColorData SECTION_BACKGROUND = RGB_COLORDATA(0xFF, 0xFF, 0xFF);
constexpr ColorData MARGIN_COLOUR = RGB_COLORDATA(0xE8, 0xE8, 0xE8);
constexpr ColorData GRID_COLOUR = RGB_COLORDATA(0xC8, 0xC8, 0xC8);
constexpr ColorData CONTROL_BORDER = RGB_COLORDATA(0x80, 0x80, 0x80);
constexpr ColorData FIELD_FILL = RGB_COLORDATA(0xF0, 0xF4, 0xFF);
constexpr ColorData HANDLE_COLOUR = RGB_COLORDATA(0x00, 0x50, 0xC8);
constexpr ColorData TRACKING_COLOUR = RGB_COLORDATA(0xFF, 0x60, 0x00);
constexpr ColorData STRIPE_COLOUR = RGB_COLORDATA(0x90, 0xB0, 0xE0);
constexpr ColorData IN_THE_WAY_COLOUR = RGB_COLORDATA(0xFF, 0x80, 0x80);
// A handle's size (pixels).
constexpr long HANDLE_SIZE = 6;
// Text on the surface is this high at 100 % (pixels).
constexpr long TEXT_HEIGHT = 12;
// The gap between a control's frame and its text (pixels).
constexpr long TEXT_INDENT = 2;

// A control's paragraph adjustment ("ParaAdjust"), as the paragraph commands set it.
constexpr sal_Int16 PARA_CENTRED = 1;
constexpr sal_Int16 PARA_RIGHT = 2;

/** The drawing flag of a control's paragraph adjustment. */
sal_uInt16 alignOf(sal_Int16 nAdjust)
{
    // Only 1 and 2 are told apart; each other adjustment, block text or an unknown number
    // included, is drawn flush left.
    if (nAdjust == PARA_CENTRED)
        return TEXT_DRAW_CENTER;
    return nAdjust == PARA_RIGHT ? TEXT_DRAW_RIGHT : TEXT_DRAW_LEFT;
}

// A report shape's colours when it names none.
constexpr sal_Int32 SHAPE_FILL = 0x729FCF;
constexpr sal_Int32 SHAPE_LINE = 0x3465A4;
// The bars of a chart's placeholder picture.
constexpr long CHART_BARS = 3;

bool isChart(const orv::Reference<report::XReportComponent>& x)
{
    // The kind is asked by service name, since the report component interface alone does not tell
    // a chart from other components.
    const orv::Reference<com::tav::quor::lang::XServiceInfo> xInfo(x, orv::QUERY);
    return xInfo.is() && xInfo->supportsService(u"com.tav.quor.drawing.OLE2Shape");
}

// The default stands in two cases: the property does not hold a number, so the extraction leaves
// nColour as it was, or the number is negative, which means no colour. A FillColor of -1 thus
// gives SHAPE_FILL, while 0 is kept as black.
sal_Int32 shapeColour(const orv::Reference<report::XShape>& xShape, const char16_t* pName,
                      sal_Int32 nDefault)
{
    sal_Int32 nColour = nDefault;
    if (const orv::Reference<beans::XPropertySet> xSet(xShape, orv::QUERY); xSet.is())
        xSet->getPropertyValue(OUString(pName)) >>= nColour;
    return nColour < 0 ? nDefault : nColour;
}
} // namespace

rtl::OUString customShapeType(const orv::Reference<report::XShape>& xShape)
{
    // An entry named Type whose value is not a string is passed over and the search goes on;
    // without a match the type is empty.
    for (const auto& r : xShape->getCustomShapeGeometry())
        if (OUString aType; r.Name == u"Type" && (r.Value >>= aType))
            return aType;
    return OUString();
}

// Reads the type and both colours from the component and leaves the drawing to
// paintCustomShapeOutline, which needs no component.
void paintCustomShape(OutputDevice& rOut, const orv::Reference<report::XShape>& xShape,
                      const Rectangle& rPixel)
{
    paintCustomShapeOutline(rOut, customShapeType(xShape), rPixel,
                            Color(ColorData(shapeColour(xShape, u"FillColor", SHAPE_FILL))),
                            Color(ColorData(shapeColour(xShape, u"LineColor", SHAPE_LINE))));
}

// Segments are drawn in the order of the outline, each one's fill before its stroke, so later
// segments lie over earlier ones. The line and fill colours of rOut stay changed afterwards; a
// caller that needs its own must save them, as Paint does with Push and Pop.
void paintCustomShapeOutline(OutputDevice& rOut, const OUString& rType, const Rectangle& rPixel,
                             const Color& aFill, const Color& aLine)
{
    // The drawing layer's geometry names the type as the file does; its preset gives the rest.
    QdrCustomShapeGeometry aGeometry;
    aGeometry.Set(u"draw:type", rType);
    const qdr::CustomShapeEngine aEngine(qdr::CompleteCustomShapeGeometry(aGeometry), rPixel);
    for (const auto& rSegment : aEngine.Outline().aSegments)
    {
        // The curves are flattened once and both fill and stroke use the result, so the edge drawn
        // runs exactly along the filled area.
        PolyPolygon aFlat;
        for (sal_uInt16 i = 0; i < rSegment.aPolygons.Count(); ++i)
            aFlat.Insert(QdrFlattenPolygon(rSegment.aPolygons[i]));
        if (rSegment.bFilled)
        {
            // The fill has no line of its own: edges come only from the stroke below, which a
            // segment may lack.
            rOut.SetLineColor();
            rOut.SetFillColor(qdr::ShadedColor(aFill, rSegment.eShade));
            rOut.DrawPolyPolygon(aFlat);
        }
        if (!rSegment.bStroked)
            continue;
        // Stroked as drawn: a closed polygon back to its first point, an open one not.
        rOut.SetLineColor(aLine);
        for (sal_uInt16 i = 0; i < aFlat.Count(); ++i)
        {
            // A copy is closed, so aFlat keeps its points. A triangle of three points gets its
            // first point again as a fourth. The flags may be fewer than the polygons, and one
            // without a flag counts as open; the size test keeps aPoly[0] from being read in an
            // empty polygon.
            Polygon aPoly = aFlat[i];
            if (i < rSegment.aClosed.size() && rSegment.aClosed[i] && aPoly.GetSize())
                aPoly.Insert(POLY_APPEND, aPoly[0]);
            rOut.DrawPolyLine(aPoly);
        }
    }
}

OUString shownText(const orv::Reference<report::XReportComponent>& x)
{
    // A label is returned as it stands and never goes through ReportFormula, so label text that
    // happens to look like a formula is shown unchanged.
    if (const orv::Reference<report::XFixedText> xText(x, orv::QUERY); xText.is())
        return xText->getLabel();
    OUString aStored;
    if (const orv::Reference<report::XFormattedField> xField(x, orv::QUERY); xField.is())
        aStored = xField->getDataField();
    else if (const orv::Reference<report::XImageControl> xImage(x, orv::QUERY); xImage.is())
        aStored = xImage->getDataField();
    // A custom shape is known by its type.
    else if (const orv::Reference<report::XShape> xShape(x, orv::QUERY); xShape.is())
        return customShapeType(xShape);
    // The stored prefix says how the text binds; people read the field or the expression.
    const ReportFormula aFormula(aStored);
    // Text that does not parse as a formula is shown as stored, so a broken binding stays visible
    // in the design.
    return aFormula.isValid() ? aFormula.getUndecoratedContent() : aStored;
}

// The rectangle is in the section's logic units; it has to pass through the geometry's toPixel
// before it is drawn or compared with a mouse position.
Rectangle componentRect(const orv::Reference<report::XReportComponent>& x)
{
    return Rectangle(Point(x->getPositionX(), x->getPositionY()),
                     Size(x->getWidth(), x->getHeight()));
}

OSectionView::OSectionView(QdrModel* pModel, OutputDevice* pOut, OReportPage* pPage)
    : QdrView(pModel, pOut)
{
    // A view without a page is allowed; objectOf then finds no object, so no single component can
    // be marked.
    if (pPage)
        ShowQdrPage(pPage);
}

OReportSection::OReportSection(Window* pParent, OViewsWindow& rViews,
                               const orv::Reference<report::XSection>& xSection)
    : Window(pParent), DropTargetHelper(this), m_rViews(rViews), m_xSection(xSection)
{
    // Without a report model no view is made, which is why the marking methods test m_pView first.
    if (OReportModel* pModel = rViews.getHost().getReportModel())
    {
        m_pPage = pModel->getPage(xSection);
        m_pView = std::make_unique<OSectionView>(pModel, this, m_pPage);
    }
    // This comes last because the mode functions are built on this section and should find its
    // page and view in place.
    setDesignMode(rViews.getDesignMode());
}

// The section's side of its chart shown in place: the picture the chart reports when its view
// goes is drawn in place of the placeholder.
class OSectionClient : public QfxInPlaceClient
{
public:
    // The client keeps a plain reference to the section. The section owns the client and destroys
    // it in its destructor, so the reference stays valid for the client's life.
    explicit OSectionClient(OReportSection& rSection)
        : QfxInPlaceClient(nullptr, &rSection, 1), m_rSection(rSection)
    {
    }
    void ReplacementChanged(const std::vector<sal_uInt8>& rPicture,
                            const OUString& rMediaType) override
    {
        Bitmap aBitmap;
        // The picture is filed under m_xActive, so that must still name the chart when its view
        // goes. A picture of another media type, or one that cannot be decoded, leaves any earlier
        // picture in place.
        if (rMediaType == u"image/png" && m_rSection.m_xActive.is() &&
            DecodePNGToBitmap(rPicture.data(), rPicture.size(), aBitmap))
            m_rSection.m_aPictures[m_rSection.m_xActive] = aBitmap;
    }
    void UIDeactivated() override
    {
        // The client is not destroyed here, as this runs inside one of its own methods. It stays
        // in m_pClient until deactivateEmbeddedObjects or the destructor drops it.
        m_rSection.embeddedObjectDeactivated();
        m_rSection.Invalidate();
    }
    void ObjectModified() override { m_rSection.getViewsWindow().getHost().designModified(); }

private:
    OReportSection& m_rSection;
};

// Shows the chart x in place and returns true when that worked. A chart already active is ended
// first in any case, so even a call that returns false, for a label for instance, closes the
// earlier one.
bool OReportSection::activateEmbeddedObject(const orv::Reference<report::XReportComponent>& x)
{
    deactivateEmbeddedObjects(false);
    const orv::Reference<beans::XPropertySet> xSet(x, orv::QUERY);
    if (!isChart(x) || !xSet.is())
        return false;
    orv::Reference<embed::XEmbeddedObject> xObj;
    try
    {
        xSet->getPropertyValue(u"EmbeddedObject") >>= xObj;
    }
    catch (const orv::Exception&)
    {
        // a component without its object is shown as it is
        cppo::logDroppedException();
    }
    if (!xObj.is())
        return false;
    // The client stays local until the verb has succeeded, so m_pClient never holds one that
    // failed to start; the failure path destroys it on return.
    auto pClient = std::make_unique<OSectionClient>(*this);
    pClient->SetObject(xObj);
    pClient->SetObjArea(geometry().toPixel(componentRect(x)));
    // Set before the verb runs, because the client's callbacks may come during it and look the
    // chart up here.
    m_xActive = x;
    // The chart's view takes the room of the design; the browser comes back when it goes.
    m_bBrowserWasShown = m_rViews.getHost().hidePropertiesWhileInPlace();
    // Zero means success. On failure both steps taken above are undone: the active chart is
    // forgotten and the browser comes back if it was shown.
    if (pClient->DoVerb(0) != 0)
    {
        m_xActive.clear();
        embeddedObjectDeactivated();
        return false;
    }
    m_pClient = std::move(pClient);
    return true;
}

void OReportSection::embeddedObjectDeactivated()
{
    // The exchange clears the flag as it reads it. Ending a chart can lead here twice, from
    // UIDeactivated and from deactivateEmbeddedObjects, and only the first call shows the browser.
    if (std::exchange(m_bBrowserWasShown, false))
        m_rViews.getHost().showProperties();
}

// Ends the chart shown in place, if there is one. With bSelect the chart becomes the only marked
// component, as after a click on it; activateEmbeddedObject passes false because another chart is
// about to take over.
void OReportSection::deactivateEmbeddedObjects(bool bSelect)
{
    if (!m_pClient)
        return;
    // The object is deactivated while m_xActive still names it, so that the picture it reports on
    // the way out is stored under the right chart. Taking m_xActive first would lose the picture.
    m_pClient->DeactivateObject();
    m_pClient.reset();
    embeddedObjectDeactivated();
    const orv::Reference<report::XReportComponent> xWas = std::move(m_xActive);
    if (bSelect && xWas.is())
    {
        // The old marks go before the new one is set, and the views window is told last, when the
        // marks are final.
        m_rViews.unmarkAllExcept(nullptr);
        markComponent(xWas);
        m_rViews.marksChanged();
    }
    Invalidate();
}

bool OReportSection::isEmbeddedObjectActive() const
{
    // A client alone is not enough: after UIDeactivated it still exists although the chart no
    // longer has the user interface.
    return m_pClient && m_pClient->IsObjectUIActive();
}

OReportSection::~OReportSection()
{
    // The client goes first, while the members its callbacks use still exist. The mouse functions,
    // which work on this section, go before the view.
    m_pClient.reset();
    m_pFunc.reset();
    m_pRetiredFunc.reset();
    m_pView.reset();
}

const SectionGeometry& OReportSection::geometry() const
{
    // The views window holds the geometry for its sections, so a change of zoom there needs no
    // update here.
    return m_rViews.geometry();
}

Size OReportSection::logicSize() const
{
    // The width comes from the page and the height from the section, both in logic units.
    return Size(m_rViews.pageWidth(), m_xSection->getHeight());
}

// Keeps the order of the section, which is also the painting order: the last one lies on top.
// Shapes that are not report components are left out, so a position in this list need not be the
// position in the section.
std::vector<orv::Reference<report::XReportComponent>> OReportSection::components() const
{
    std::vector<orv::Reference<report::XReportComponent>> aComponents;
    const orv::Reference<container::XIndexAccess> xShapes(m_xSection, orv::QUERY);
    const sal_Int32 nCount = xShapes.is() ? xShapes->getCount() : 0;
    aComponents.reserve(size_t(nCount));
    for (sal_Int32 i = 0; i < nCount; ++i)
        if (orv::Reference<report::XReportComponent> x(xShapes->getByIndex(i), orv::QUERY); x.is())
            aComponents.push_back(x);
    return aComponents;
}

orv::Reference<report::XReportComponent> OReportSection::componentAt(const Point& rLogic) const
{
    const auto aComponents = components();
    // The search runs backwards to find the topmost component: where the first and second overlap,
    // the second is returned, as it is painted later.
    for (auto it = aComponents.rbegin(); it != aComponents.rend(); ++it)
        if (componentRect(*it).IsInside(rLogic))
            return *it;
    return {};
}

QdrObject* OReportSection::objectOf(const orv::Reference<orv::XInterface>& x) const
{
    if (!m_pPage)
        return nullptr;
    // A position at or past the object count means there is no such object; on a page of three
    // objects only 0 to 2 are used.
    const sal_uInt32 nPos = m_pPage->getIndexOf(x);
    return nPos < m_pPage->GetObjCount() ? m_pPage->GetObj(nPos) : nullptr;
}

void OReportSection::markComponent(const orv::Reference<report::XReportComponent>& x, bool bMark)
{
    if (!m_pView)
        return;
    // Acts only when the state differs from the one wanted, so marking a marked component changes
    // nothing. The last argument of MarkObj asks for unmarking, hence the negation.
    if (QdrObject* pObj = objectOf(x); pObj && isMarked(x) != bMark)
        m_pView->MarkObj(pObj, m_pView->pageView(), !bMark);
    Invalidate();
}

bool OReportSection::isMarked(const orv::Reference<report::XReportComponent>& x) const
{
    const QdrObject* pObj = objectOf(x);
    if (!m_pView || !pObj)
        return false;
    const QdrMarkList& rMarks = m_pView->GetMarkedObjectList();
    // Drawing objects are compared, not components; one without a drawing object on the page
    // counts as unmarked.
    for (sal_uInt32 i = 0; i < rMarks.GetMarkCount(); ++i)
        if (rMarks.GetMark(i)->GetMarkedQdrObj() == pObj)
            return true;
    return false;
}

// The order is that of the mark list, not of the section. Marked objects without a report
// component are skipped, so the result can be shorter than the mark list.
std::vector<orv::Reference<report::XReportComponent>> OReportSection::markedComponents() const
{
    std::vector<orv::Reference<report::XReportComponent>> aMarked;
    if (!m_pView)
        return aMarked;
    const QdrMarkList& rMarks = m_pView->GetMarkedObjectList();
    for (sal_uInt32 i = 0; i < rMarks.GetMarkCount(); ++i)
        if (auto* pBase = dynamic_cast<OObjectBase*>(rMarks.GetMark(i)->GetMarkedQdrObj()))
            if (orv::Reference<report::XReportComponent> x = pBase->getReportComponent(); x.is())
                aMarked.push_back(x);
    return aMarked;
}

void OReportSection::unmarkAll()
{
    // The test spares a repaint when nothing was marked.
    if (m_pView && m_pView->AreObjectsMarked())
    {
        m_pView->UnmarkAllObj();
        Invalidate();
    }
}

bool OReportSection::hasUnmarked() const
{
    const auto aAll = components();
    // For an empty section the answer is false, as there is nothing left to mark.
    return std::any_of(aAll.begin(), aAll.end(), [this](const auto& x) { return !isMarked(x); });
}

// Zero marks everything on the page; any other number is an object identifier, and just the
// objects of that kind end up marked.
void OReportSection::markAll(sal_uInt16 nKind)
{
    if (!m_pView)
        return;
    if (nKind == 0)
        m_pView->MarkAllObj(m_pView->pageView());
    else
    {
        // Earlier marks are dropped first, else objects of other kinds would stay marked beside
        // the ones chosen.
        m_pView->UnmarkAllObj();
        for (const auto& x : components())
            if (QdrObject* pObj = objectOf(x); pObj && pObj->GetObjIdentifier() == nKind)
                m_pView->MarkObj(pObj, m_pView->pageView());
    }
    Invalidate();
}

sal_Int8 OReportSection::AcceptDrop(const AcceptDropEvent& rEvt)
{
    [[maybe_unused]] const auto& [nAction, aPos, bLeaving, aFormats] = rEvt;
    // Only a dragged column is taken. The answer is the action offered, or none for other contents
    // and in read-only mode.
    const bool bColumn = std::find(aFormats.begin(), aFormats.end(),
                                   qvx::OColumnTransferable::FIELD_FORMAT) != aFormats.end();
    return bColumn && m_rViews.getDesignMode() != DesignMode::ReadOnly ? nAction : DND_ACTION_NONE;
}

sal_Int8 OReportSection::ExecuteDrop(const ExecuteDropEvent& rEvt)
{
    [[maybe_unused]] const auto& [nAction, aPos, xTransferable] = rEvt;
    const qvx::ODataAccessDescriptor aColumn =
        qvx::OColumnTransferable::extractColumnDescriptor(TransferableDataHelper(xTransferable));
    OUString sName;
    aColumn[qvx::DataAccessDescriptorProperty::ColumnName] >>= sName;
    // Contents without a column name are refused before the host is asked to insert anything.
    if (sName.isEmpty())
        return DND_ACTION_NONE;
    m_rViews.getHost().insertColumnAt(m_xSection, sName, geometry().toLogic(aPos), nAction);
    return nAction;
}

void OReportSection::setDesignMode(DesignMode eMode)
{
    // The old function is kept until the next mouse, key or context menu event. A mode change can
    // start inside one of its handlers, and destroying it at once would delete the object whose
    // method is still running.
    m_pRetiredFunc = std::move(m_pFunc);
    switch (eMode)
    {
    case DesignMode::Insert:
        m_pFunc = std::make_unique<DlgEdFuncInsert>(*this);
        break;
    case DesignMode::Select:
        m_pFunc = std::make_unique<DlgEdFuncSelect>(*this);
        break;
    case DesignMode::ReadOnly:
        // Without a function the event handlers pass everything on to Window.
        m_pFunc.reset();
        break;
    }
}

void OReportSection::setTrackingRect(const std::vector<Rectangle>& rRects)
{
    // The rectangles are in logic units and Paint converts them. An empty list ends the tracking
    // and also takes away the highlight of components in the way.
    m_aTracking = rRects;
    if (rRects.empty())
        m_aInTheWay.clear();
    Invalidate();
}

void OReportSection::setInTheWay(const std::vector<orv::Reference<report::XReportComponent>>& r)
{
    // An unchanged list causes no repaint, which matters when the same components are reported
    // again and again during a drag.
    if (r == m_aInTheWay)
        return;
    m_aInTheWay = r;
    Invalidate();
}

void OReportSection::Paint(const Rectangle&)
{
    // The whole section is painted whatever area was asked for, from back to front: background,
    // margins, grid, components, help lines, dragged outlines. Push and Pop enclose it because the
    // painting methods change colours and fonts and do not restore them.
    const SectionGeometry& rGeo = geometry();
    const Size aSize = GetOutputSizePixel();
    Push();
    SetLineColor();
    // Without a background of its own the section shows the page's, else white.
    sal_Int32 nBack = m_xSection->getBackTransparent() ? -1 : m_xSection->getBackColor();
    // Negative means no colour, so 0 is a real black and is not replaced.
    if (nBack < 0)
        nBack = m_rViews.pageBackColor();
    SetFillColor(Color(nBack < 0 ? SECTION_BACKGROUND : ColorData(nBack)));
    DrawRect(Rectangle(Point(0, 0), aSize));
    // The margins, where nothing of the report is printed.
    SetFillColor(Color(MARGIN_COLOUR));
    DrawRect(Rectangle(Point(0, 0), Size(rGeo.toPixel(m_rViews.leftMargin()), aSize.Height())));
    // The right margin strip runs to the window's edge, so room beyond the page width is painted
    // as margin too.
    const long nRight = rGeo.toPixel(m_rViews.pageWidth() - m_rViews.rightMargin());
    DrawRect(Rectangle(Point(nRight, 0), Size(aSize.Width() - nRight, aSize.Height())));
    SetLineColor(Color(GRID_COLOUR));
    // Rows count from the section's top, columns from the left margin, and the first dot is one
    // step in from both. The visibility test in the loop condition means that a hidden grid draws
    // no row at all.
    for (sal_Int32 y = GRID_STEP; m_rViews.isGridVisible() && rGeo.toPixel(y) < aSize.Height();
         y += GRID_STEP)
        for (sal_Int32 x = m_rViews.leftMargin() + GRID_STEP; rGeo.toPixel(x) < nRight;
             x += GRID_STEP)
            DrawPixel(rGeo.toPixel(Point(x, y)));
    for (const auto& x : components())
        paintComponent(x);
    // No fill from here on, so the dragged outlines leave the components beneath visible.
    SetFillColor();
    if (m_rViews.dragStripesShown() && !m_aTracking.empty())
    {
        // Help lines along the dragged outline's edges, across the whole section.
        Rectangle aBound = rGeo.toPixel(m_aTracking.front());
        // The lines follow the bound of all outlines together: two that span 10 to 20 and 40 to 60
        // across give vertical lines at 10 and 60 only.
        for (const Rectangle& r : m_aTracking)
            aBound.Union(rGeo.toPixel(r));
        SetLineColor(Color(STRIPE_COLOUR));
        for (const long y : {aBound.Top(), aBound.Bottom()})
            DrawLine(Point(0, y), Point(aSize.Width() - 1, y));
        for (const long x : {aBound.Left(), aBound.Right()})
            DrawLine(Point(x, 0), Point(x, aSize.Height() - 1));
    }
    SetLineColor(Color(TRACKING_COLOUR));
    for (const Rectangle& r : m_aTracking)
        DrawRect(rGeo.toPixel(r));
    Pop();
}

void OReportSection::paintChart(const Rectangle& rPixel,
                                const orv::Reference<report::XReportComponent>& x)
{
    // A chart that was edited here shows the picture it reported; any other a frame with three
    // bars, where its picture goes.
    if (const auto it = m_aPictures.find(x); it != m_aPictures.end())
    {
        DrawBitmapEx(rPixel.TopLeft(), rPixel.GetSize(), BitmapEx(it->second));
        return;
    }
    SetLineColor(Color(CONTROL_BORDER));
    SetFillColor(Color(COL_WHITE));
    DrawRect(rPixel);
    const long nWidth = rPixel.GetWidth(), nHeight = rPixel.GetHeight();
    SetLineColor();
    SetFillColor(Color(ColorData(SHAPE_FILL)));
    for (long i = 0; i < CHART_BARS; ++i)
    {
        // The width is split into seven parts and the bars stand in the second, fourth and sixth:
        // in a frame 70 wide they start 10, 30 and 50 from its left.
        const long nLeft = rPixel.Left() + nWidth * (2 * i + 1) / (2 * CHART_BARS + 1);
        // The tops climb from left to right: in a frame 100 high they lie 60, 40 and 20 below its
        // top, and each bar ends 10 above the bottom.
        const long nTop = rPixel.Top() + nHeight * (CHART_BARS - i) / (CHART_BARS + 2);
        DrawRect(Rectangle(Point(nLeft, nTop), Point(nLeft + nWidth / (2 * CHART_BARS + 1),
                                                     rPixel.Bottom() - nHeight / 10)));
    }
    Font aFont = GetFont();
    // The text scales with the zoom: 12 pixels at 100 %, 6 at 50 %. Multiplying before dividing
    // keeps the whole-number result from dropping to zero.
    aFont.SetHeight(TEXT_HEIGHT * geometry().zoom() / 100);
    SetFont(aFont);
    SetTextColor(Color(COL_BLACK));
    Rectangle aText = rPixel;
    aText.Left() += TEXT_INDENT;
    DrawText(aText, u"Chart", TEXT_DRAW_LEFT | TEXT_DRAW_TOP);
}

void OReportSection::paintComponent(const orv::Reference<report::XReportComponent>& x)
{
    // The kinds are tried in a fixed order: line, chart, custom shape, then the controls with a
    // frame. The chart test stands before the shape test, so a component that answers to both is
    // painted as a chart.
    const Rectangle aPixel = geometry().toPixel(componentRect(x));
    const bool bInTheWay =
        std::find(m_aInTheWay.begin(), m_aInTheWay.end(), x) != m_aInTheWay.end();
    if (bInTheWay)
    {
        // This lies behind the component and shows around a line or a shape. A control paints its
        // own rectangle over it and therefore takes the colour again as its fill.
        SetLineColor();
        SetFillColor(Color(IN_THE_WAY_COLOUR));
        DrawRect(aPixel);
    }
    if (const orv::Reference<report::XFixedLine> xLine(x, orv::QUERY); xLine.is())
    {
        SetLineColor(Color(COL_BLACK));
        // Orientation 0 is a horizontal line through the middle, else a vertical one.
        if (xLine->getOrientation() == 0)
            DrawLine(aPixel.LeftCenter(), aPixel.RightCenter());
        else
            DrawLine(aPixel.TopCenter(), aPixel.BottomCenter());
    }
    else if (isChart(x))
        paintChart(aPixel, x);
    else if (const orv::Reference<report::XShape> xShape(x, orv::QUERY); xShape.is())
        paintCustomShape(*this, xShape, aPixel);
    else
    {
        const bool bField = orv::Reference<report::XFormattedField>(x, orv::QUERY).is();
        // A shape has the format interface but no character or background properties.
        const orv::Reference<report::XReportControlFormat> xFormat(
            orv::Reference<report::XShape>(x, orv::QUERY).is() ? nullptr : x.get(), orv::QUERY);
        // A field is tinted so that it stands out from labels; a label without a background
        // of its own shows the section's.
        std::optional<ColorData> oFill;
        // The fill is settled in steps and the last one wins: the field tint, then the control's
        // own background, then the colour for being in the way. A field with a yellow background
        // shows yellow, and changes colour only while something is dragged onto it.
        if (bField)
            oFill = FIELD_FILL;
        ColorData nTextColour = COL_BLACK;
        Font aFont = GetFont();
        aFont.SetHeight(TEXT_HEIGHT * geometry().zoom() / 100);
        sal_uInt16 nAlign = TEXT_DRAW_LEFT;
        if (xFormat.is())
        {
            if (!xFormat->getControlBackgroundTransparent() && xFormat->getControlBackground() >= 0)
                oFill = ColorData(xFormat->getControlBackground());
        }
        // An image control has no characters: reading them would throw.
        if (xFormat.is() && (bField || orv::Reference<report::XFixedText>(x, orv::QUERY).is()))
        {
            // A negative colour means none is set and the text stays black.
            if (xFormat->getCharColor() >= 0)
                nTextColour = ColorData(xFormat->getCharColor());
            // The character commands' results show as the person chose them.
            aFont.SetWeight(xFormat->getCharWeight() > awt::FontWeight::NORMAL ? WEIGHT_BOLD
                                                                               : WEIGHT_NORMAL);
            aFont.SetItalic(xFormat->getCharPosture() != awt::FontSlant_NONE ? ITALIC_NORMAL
                                                                             : ITALIC_NONE);
            // The design shows only whether there is an underline: double or dotted ones appear as
            // a single line, just as each weight above normal appears as bold.
            aFont.SetUnderline(xFormat->getCharUnderline() != 0 ? UNDERLINE_SINGLE
                                                                : UNDERLINE_NONE);
            nAlign = alignOf(xFormat->getParaAdjust());
        }
        if (bInTheWay)
            oFill = IN_THE_WAY_COLOUR;
        SetLineColor(Color(CONTROL_BORDER));
        if (oFill)
            SetFillColor(Color(*oFill));
        else
            SetFillColor();
        DrawRect(aPixel);
        if (orv::Reference<report::XImageControl>(x, orv::QUERY).is())
        {
            DrawLine(aPixel.TopLeft(), aPixel.BottomRight());
            DrawLine(aPixel.TopRight(), aPixel.BottomLeft());
        }
        SetFont(aFont);
        SetTextColor(Color(nTextColour));
        // The indent is applied to a copy, because the handles below need the full frame.
        Rectangle aText = aPixel;
        aText.Left() += TEXT_INDENT;
        aText.Right() -= TEXT_INDENT;
        DrawText(aText, shownText(x), nAlign | TEXT_DRAW_VCENTER);
    }
    if (isMarked(x))
        paintHandles(aPixel);
}

int OReportSection::getFocusHandle() const
{
    const auto aMarked = markedComponents();
    // The stored handle counts only while the component it was set for is the single marked one. A
    // change of the marks therefore makes it invalid without anyone having to reset it.
    return aMarked.size() == 1 && aMarked[0] == m_xFocusHandleOf ? m_nFocusHandle : -1;
}

void OReportSection::setFocusHandle(int nHandle)
{
    const auto aMarked = markedComponents();
    // Handles are numbered 0 to 7 in the order of the points in paintHandles. Any other number, or
    // a selection of none or several, stores -1; only with exactly one marked component is
    // aMarked[0] read below.
    m_nFocusHandle = aMarked.size() == 1 && nHandle >= 0 && nHandle < 8 ? nHandle : -1;
    m_xFocusHandleOf = m_nFocusHandle < 0 ? nullptr : aMarked[0];
    Invalidate();
}

void OReportSection::paintHandles(const Rectangle& rPixel)
{
    // The order gives the handle numbers: 0 to 2 along the top, 3 left, 4 right, 5 to 7 along the
    // bottom. A change here must be matched by whatever sets or reads the focus handle.
    const Point aCorners[] = {rPixel.TopLeft(),      rPixel.TopCenter(),   rPixel.TopRight(),
                              rPixel.LeftCenter(),   rPixel.RightCenter(), rPixel.BottomLeft(),
                              rPixel.BottomCenter(), rPixel.BottomRight()};
    const int nFocus = getFocusHandle();
    for (int i = 0; i < int(std::size(aCorners)); ++i)
    {
        // The handle the keyboard drags shows hollow, with a frame around it.
        const Point& p = aCorners[i];
        // The square is centred on its point, so one at 100 starts at 97 and about half of it lies
        // outside the frame.
        const Rectangle aHandle(Point(p.X() - HANDLE_SIZE / 2, p.Y() - HANDLE_SIZE / 2),
                                Size(HANDLE_SIZE, HANDLE_SIZE));
        SetLineColor(Color(HANDLE_COLOUR));
        if (i == nFocus)
        {
            SetFillColor(Color(COL_WHITE));
            DrawRect(Rectangle(aHandle.Left() - 1, aHandle.Top() - 1, aHandle.Right() + 1,
                               aHandle.Bottom() + 1));
        }
        else
        {
            SetFillColor(Color(HANDLE_COLOUR));
            DrawRect(aHandle);
        }
    }
}

void OReportSection::MouseButtonDown(const MouseEvent& rEvent)
{
    // A new event has arrived, so no handler of the retired function is still expected to run and
    // it can go. The other event handlers begin the same way.
    m_pRetiredFunc.reset();
    m_rViews.setMarkedSection(this);
    // The function's return value says whether it used the event; if not, or without a function,
    // the window's own handling follows.
    if (!m_pFunc || !m_pFunc->MouseButtonDown(rEvent))
        Window::MouseButtonDown(rEvent);
}

void OReportSection::MouseMove(const MouseEvent& rEvent)
{
    m_pRetiredFunc.reset();
    if (!m_pFunc || !m_pFunc->MouseMove(rEvent))
        Window::MouseMove(rEvent);
}

void OReportSection::MouseButtonUp(const MouseEvent& rEvent)
{
    m_pRetiredFunc.reset();
    if (!m_pFunc || !m_pFunc->MouseButtonUp(rEvent))
        Window::MouseButtonUp(rEvent);
}

void OReportSection::Command(const CommandEvent& rEvent)
{
    if (rEvent.GetCommand() != COMMAND_CONTEXTMENU)
    {
        Window::Command(rEvent);
        return;
    }
    // A drag under way ends first; from the keyboard the menu opens at the section's corner.
    m_pRetiredFunc.reset();
    // Otherwise the drag would go on beneath the menu, with its outline still on the section.
    if (m_pFunc)
        m_pFunc->breakAction();
    m_rViews.setMarkedSection(this);
    const Point aAt = rEvent.IsMouseEvent() ? rEvent.GetMousePosPixel() : Point(10, 10);
    m_rViews.getHost().executeSectionContextMenu(*this, m_xSection, aAt);
}

void OReportSection::KeyInput(const KeyEvent& rEvent)
{
    m_pRetiredFunc.reset();
    if (!m_pFunc || !m_pFunc->handleKeyEvent(rEvent))
        Window::KeyInput(rEvent);
}
} // namespace rptui
