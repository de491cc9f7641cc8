// The views window: the section windows in report order, and the edits across sections. An
// edit is one undo list action; the changes inside it reach the undo manager through the
// report's undo environment (each property and container change one action).
#include <report/viewswindow.hxx>

#include <report/reportexchange.hxx>
#include <report/reportsection.hxx>
#include <report/sectionwindow.hxx>

#include <dlgedhint.hxx>
#include <reportformula.hxx>
#include <reportmodel.hxx>

#include <com/tav/quor/awt/Point.hxx>
#include <com/tav/quor/awt/Size.hxx>
#include <com/tav/quor/beans/NamedValue.hxx>
#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/drawing/XShapes.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <com/tav/quor/report/XFixedLine.hxx>
#include <com/tav/quor/report/XFixedText.hxx>
#include <com/tav/quor/report/XFormattedField.hxx>
#include <com/tav/quor/report/XGroup.hxx>
#include <com/tav/quor/report/XGroups.hxx>
#include <com/tav/quor/report/XImageControl.hxx>
#include <com/tav/quor/report/XReportControlModel.hxx>
#include <com/tav/quor/report/XShape.hxx>
#include <com/tav/quor/style/XStyleFamiliesSupplier.hxx>
#include <cppo/exception.hxx>
#include <guikit/event.hxx>
#include <shapekit/distribdlg.hxx>
#include <shapekit/svdundo.hxx>
#include <uitools/undo.hxx>

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace rptui
{
namespace orv = com::tav::quor::orv;
namespace report = com::tav::quor::report;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace drawing = com::tav::quor::drawing;
namespace style = com::tav::quor::style;
using rtl::OUString;

namespace
{
// A new object's size when the person only clicked (1/100 mm), and below which a dragged
// rectangle counts as a click.
constexpr sal_Int32 DEFAULT_WIDTH = 3000;
constexpr sal_Int32 DEFAULT_HEIGHT = 500;
constexpr sal_Int32 LINE_THICKNESS = 200;
constexpr sal_Int32 MINIMUM_DRAG = 100;
// A custom shape made by a click is a square of this side (1/100 mm).
constexpr sal_Int32 SHAPE_SIDE = 1000;
// A chart made by a click: the default chart rectangle's size.
constexpr sal_Int32 CHART_SIDE = 5000;
// Orientation of a vertical fixed line.
constexpr sal_Int32 VERTICAL_LINE = 1;

// rebuildSections matches an entry to an existing window by xSection alone. The title is passed on
// to the window's start marker, so it may change between two rebuilds without costing the section
// its window.
struct SectionEntry
{
    orv::Reference<report::XSection> xSection;
    OUString aTitle;
};

// Fills two lists in one walk, both in the order of the groups. sectionsInOrder needs them apart,
// because the headers stand above the detail section and the footers below it in the opposite
// order. A null xGroups counts as no groups, and an element that is no group is passed over.
void appendGroupSections(std::vector<SectionEntry>& rHeaders, std::vector<SectionEntry>& rFooters,
                         const orv::Reference<report::XGroups>& xGroups)
{
    const sal_Int32 nCount = xGroups.is() ? xGroups->getCount() : 0;
    for (sal_Int32 i = 0; i < nCount; ++i)
    {
        const orv::Reference<report::XGroup> xGroup(xGroups->getByIndex(i), orv::QUERY);
        if (!xGroup.is())
            continue;
        if (xGroup->getHeaderOn())
            rHeaders.push_back({xGroup->getHeader(), u"Group Header " + xGroup->getExpression()});
        if (xGroup->getFooterOn())
            rFooters.push_back({xGroup->getFooter(), u"Group Footer " + xGroup->getExpression()});
    }
}

// The switched-on sections of the report in the order the design view shows them.
std::vector<SectionEntry> sectionsInOrder(const orv::Reference<report::XReportDefinition>& xReport)
{
    // Without a report definition the order is empty, and rebuildSections then ends up with no
    // section windows. With one, the detail section is put in without asking for a switch, so the
    // list holds at least that entry.
    std::vector<SectionEntry> aOrder;
    if (!xReport.is())
        return aOrder;
    std::vector<SectionEntry> aHeaders, aFooters;
    appendGroupSections(aHeaders, aFooters, xReport->getGroups());
    if (xReport->getPageHeaderOn())
        aOrder.push_back({xReport->getPageHeader(), u"Page Header"});
    if (xReport->getReportHeaderOn())
        aOrder.push_back({xReport->getReportHeader(), u"Report Header"});
    aOrder.insert(aOrder.end(), aHeaders.begin(), aHeaders.end());
    aOrder.push_back({xReport->getDetail(), u"Detail"});
    // The footers go in backwards so that the groups nest around the detail section. With groups A
    // and B the order is header A, header B, detail, footer B, footer A.
    aOrder.insert(aOrder.end(), aFooters.rbegin(), aFooters.rend());
    if (xReport->getReportFooterOn())
        aOrder.push_back({xReport->getReportFooter(), u"Report Footer"});
    if (xReport->getPageFooterOn())
        aOrder.push_back({xReport->getPageFooter(), u"Page Footer"});
    return aOrder;
}

// Gives the service name insertObject asks the factory for. Both line kinds share one service,
// since the direction is a property that insertObject sets on the new line. A null result, as for
// InsertKind::None, makes insertObject return without inserting.
const char16_t* serviceOf(InsertKind eKind)
{
    switch (eKind)
    {
    case InsertKind::FixedText:
        return u"com.tav.quor.report.FixedText";
    case InsertKind::FormattedField:
        return u"com.tav.quor.report.FormattedField";
    case InsertKind::ImageControl:
        return u"com.tav.quor.report.ImageControl";
    case InsertKind::HorizontalLine:
    case InsertKind::VerticalLine:
        return u"com.tav.quor.report.FixedLine";
    case InsertKind::CustomShape:
        return u"com.tav.quor.report.Shape";
    case InsertKind::Chart:
        return u"com.tav.quor.drawing.OLE2Shape";
    case InsertKind::None:
        break;
    }
    return nullptr;
}

// The rectangle a new object of the kind gets from what the person dragged.
Rectangle newObjectRect(InsertKind eKind, const Rectangle& rDragged)
{
    // Both sides have to be below MINIMUM_DRAG for a click. A drag of 50 by 2000 is therefore a
    // real drag and keeps its size, while 50 by 80 is a click and gets the default size.
    const bool bClick = rDragged.GetWidth() < MINIMUM_DRAG && rDragged.GetHeight() < MINIMUM_DRAG;
    Size aSize = bClick ? Size(DEFAULT_WIDTH, DEFAULT_HEIGHT) : rDragged.GetSize();
    // The kinds adjust the size after the general choice. A line keeps its dragged length but has
    // a fixed thickness: a horizontal line dragged 4000 by 700 becomes 4000 by 200, and a vertical
    // one made by a click becomes 200 by 1500. Shapes and charts differ from the default only for
    // a click.
    if (eKind == InsertKind::HorizontalLine)
        aSize.Height() = LINE_THICKNESS;
    else if (eKind == InsertKind::VerticalLine)
        aSize = Size(LINE_THICKNESS, bClick ? DEFAULT_WIDTH / 2 : aSize.Height());
    else if (eKind == InsertKind::CustomShape && bClick)
        aSize = Size(SHAPE_SIDE, SHAPE_SIDE);
    else if (eKind == InsertKind::Chart && bClick)
        aSize = Size(CHART_SIDE, CHART_SIDE);
    // The top left corner of the drag stays where it is. Margins, the section's end and other
    // controls are dealt with later, in insertObject.
    return Rectangle(rDragged.TopLeft(), aSize);
}

// Unlike std::clamp, this accepts a range whose upper end lies below its lower one, and the lower
// end wins. Such a range arises when an object is larger than its page or section: clamp(700, 0,
// -200) gives 0, so the object starts at the edge and sticks out at the far side.
sal_Int32 clamp(long nValue, long nLow, long nHigh)
{
    return sal_Int32(std::max(nLow, std::min(nValue, std::max(nLow, nHigh))));
}
} // namespace

OViewsWindow::OViewsWindow(Window* pParent, IDesignHost& rHost) : Window(pParent), m_rHost(rHost)
{
    // The colour configuration broadcasts its changes. Notify answers them by repainting, because
    // Paint takes the background colour from it.
    StartListening(m_aColours);
}

OViewsWindow::~OViewsWindow()
{
    EndListening(m_aColours);
    // The marked section is a plain pointer into one of the windows in m_aSections, so it is
    // cleared before they are destroyed.
    m_pMarkedSection = nullptr;
    m_aSections.clear();
}

// The frame for the edits in this file. It opens a list action, runs the change, closes the list
// action, then lays out and repaints the sections and tells the host. Callers settle beforehand
// whether there is anything to change and whether the result is allowed, since a call with an
// empty change would still open a list action.
template <typename F> void OViewsWindow::undoStep(const char16_t* pComment, F&& fChange)
{
    QfxUndoManager& rUndo = m_rHost.getDesignUndoManager();
    rUndo.EnterListAction(OUString(pComment), OUString());
    try
    {
        fChange();
    }
    catch (const orv::Exception&)
    {
        // What was changed before the failure stays undoable in the list action.
        rUndo.LeaveListAction();
        // The exception goes on to the caller, so the layout, the repaint and the host's notice
        // below are left out for a failed step. Code that follows an undoStep call, such as
        // marking the new objects, is then not reached either.
        throw;
    }
    // The list action is closed before the layout and before designChanged, so whoever reacts to
    // these finds the step complete in the undo manager.
    rUndo.LeaveListAction();
    // A step may have grown a section (an object placed below its end): the windows follow.
    layoutSections();
    for (const auto& p : m_aSections)
        p->getReportSection().Invalidate();
    m_rHost.designChanged();
}

// The call has to come while the component is in the section: after add for an insertion, before
// remove for a deletion. The section, its page and the drawing object are looked up through the
// component itself, and without an object on the page no action is recorded.
void OViewsWindow::recordSectionAction(const orv::Reference<report::XReportComponent>& x,
                                       bool bInserted)
{
    // A component that enters or leaves a section is a container change the undo environment
    // leaves to the drawing layer: its undo factory makes the section's action.
    OReportModel* pModel = m_rHost.getReportModel();
    OReportPage* pPage = pModel ? pModel->getPage(x->getSection()) : nullptr;
    QdrObject* pObj = pPage ? pPage->GetObj(pPage->getIndexOf(x)) : nullptr;
    if (!pObj)
        return;
    // The undo action is built from the drawing object, not from the component. The factory may
    // return null, and then nothing is added to the undo manager.
    QdrUndoFactory& rFactory = pModel->GetQdrUndoFactory();
    if (QdrUndoAction* pAction = bInserted ? rFactory.CreateUndoNewObject(*pObj)
                                           : rFactory.CreateUndoDeleteObject(*pObj))
        m_rHost.getDesignUndoManager().AddUndoAction(pAction);
}

void OViewsWindow::setZoom(sal_Int16 nPercent)
{
    // The geometry is replaced as a whole, since it does the conversion between pixels and 1/100
    // mm. The layout has to follow, as the width and heights of the section windows are computed
    // from it.
    m_aGeometry = SectionGeometry(nPercent);
    layoutSections();
}

// Sets the defaults first and then overwrites them one by one with what the page style offers. It
// can therefore return early or fail halfway and still leave usable values, with those read before
// the failure kept.
void OViewsWindow::readPageGeometry()
{
    m_nPageWidth = DEFAULT_PAGE_WIDTH;
    m_nLeftMargin = m_nRightMargin = DEFAULT_PAGE_MARGIN;
    m_nPageBackColor = -1;
    try
    {
        const orv::Reference<style::XStyleFamiliesSupplier> xFamilies(m_rHost.getReportDefinition(),
                                                                      orv::QUERY);
        if (!xFamilies.is())
            return;
        const orv::Reference<container::XNameAccess> xPages(
            xFamilies->getStyleFamilies()->getByName(u"PageStyles"), orv::QUERY);
        const orv::Reference<beans::XPropertySet> xStyle(
            xPages.is() ? xPages->getByName(u"Default") : orv::Any(), orv::QUERY);
        if (!xStyle.is())
            return;
        com::tav::quor::awt::Size aSize;
        // A value is taken over only when it has the expected type and is plausible. A width of 0
        // or less would leave no page to clamp positions to, so the default width stays.
        if ((xStyle->getPropertyValue(u"Size") >>= aSize) && aSize.Width > 0)
            m_nPageWidth = aSize.Width;
        sal_Int32 nMargin = 0;
        if ((xStyle->getPropertyValue(u"LeftMargin") >>= nMargin) && nMargin >= 0)
            m_nLeftMargin = nMargin;
        if ((xStyle->getPropertyValue(u"RightMargin") >>= nMargin) && nMargin >= 0)
            m_nRightMargin = nMargin;
        bool bTransparent = false;
        xStyle->getPropertyValue(u"BackTransparent") >>= bTransparent;
        // -1 in m_nPageBackColor stands for no colour of its own. A transparent style, a missing
        // value or a negative one leaves it at that; other values are cut to their lower 24 bits,
        // which hold red, green and blue.
        if (sal_Int32 nColour = -1;
            !bTransparent && (xStyle->getPropertyValue(u"BackColor") >>= nColour) && nColour >= 0)
            m_nPageBackColor = nColour & 0xFFFFFF;
    }
    catch (const orv::Exception&)
    {
        // A page style that cannot be read leaves the surface on an A4 page.
        cppo::logDroppedException();
    }
}

// Moves components that reach into the left or right margin back between them, and shrinks those
// too wide to fit. It writes to the components directly and not through undoStep, so it opens no
// list action and does not lay out the windows itself.
void OViewsWindow::fitComponentsIntoPage()
{
    readPageGeometry();
    const long nLeft = m_nLeftMargin;
    const long nRight = m_nPageWidth - m_nRightMargin;
    for (const auto& pWindow : m_aSections)
    {
        OReportSection& rSection = pWindow->getReportSection();
        const orv::Reference<report::XSection> xSection = rSection.getSection();
        try
        {
            for (const auto& x : rSection.components())
            {
                com::tav::quor::awt::Point aPos = x->getPosition();
                com::tav::quor::awt::Size aSize = x->getSize();
                // Only the horizontal place decides whether a component is touched. One that lies
                // between the margins keeps its place even if it overlaps another.
                if (aPos.X >= nLeft && aPos.X + aSize.Width <= nRight)
                    continue;
                aPos.X = std::max<long>(aPos.X, nLeft);
                if (aPos.X + aSize.Width > nRight)
                {
                    // With a page of 21000 and margins of 2000 the space runs from 2000 to 19000.
                    // A component at 18000 with a width of 3000 would end at 21000, so it moves to
                    // 16000.
                    aPos.X = nRight - aSize.Width;
                    if (aPos.X < nLeft)
                    {
                        // The component is wider than the space, so its width is cut by what would
                        // stick out on the left. With the space from 2000 to 19000 and a width of
                        // 20000, the position becomes -1000 and the width 20000 - 1000 - 2000 =
                        // 17000, exactly the space. The lower limit of 1 keeps the width positive.
                        aSize.Width = std::max<long>(aSize.Width + aPos.X - nLeft, 1);
                        aPos.X = nLeft;
                        x->setSize(aSize);
                    }
                }
                aPos.Y = std::max<sal_Int32>(aPos.Y, 0);
                x->setPosition(aPos);
                // The sideways move may have put the component onto another one, so it goes down
                // until it is free. It is passed as the one to skip, since it would otherwise be
                // found in its own way.
                const Rectangle aPlace = placeWithoutOverlap(
                    rSection, Rectangle(Point(aPos.X, aPos.Y), Size(aSize.Width, aSize.Height)), x);
                if (aPlace.Top() != aPos.Y)
                    x->setPosition(com::tav::quor::awt::Point(aPlace.Left(), aPlace.Top()));
                // Moving down can carry the component past the section's end, and the section
                // grows to hold it.
                if (xSection.is() && aPlace.Top() + aSize.Height > xSection->getHeight())
                    xSection->setHeight(aPlace.Top() + aSize.Height);
            }
        }
        catch (const orv::Exception&)
        {
            // A component that refuses its new place ends the section's correction; the
            // rest keep theirs.
            cppo::logDroppedException();
        }
    }
}

// Brings the section windows in line with the report. Windows of sections that are still there are
// reused, so their state, such as being collapsed or having marks, is not lost; new sections get
// new windows and the windows of those gone are destroyed. The marked section is remembered by its
// model section, as the window pointer may not outlive the rebuild.
void OViewsWindow::rebuildSections()
{
    readPageGeometry();
    const std::vector<SectionEntry> aOrder = sectionsInOrder(m_rHost.getReportDefinition());
    const orv::Reference<report::XSection> xMarked =
        m_pMarkedSection ? m_pMarkedSection->getSection() : nullptr;
    std::vector<std::unique_ptr<OSectionWindow>> aOld;
    aOld.swap(m_aSections);
    m_pMarkedSection = nullptr;
    for (const SectionEntry& r : aOrder)
    {
        // A window that was taken over leaves a null pointer behind in aOld, hence the test of p
        // before it is used.
        auto it = std::find_if(aOld.begin(), aOld.end(),
                               [&](const auto& p) { return p && p->getSection() == r.xSection; });
        if (it != aOld.end())
        {
            // A group's sections are titled with its expression, which may have changed.
            (*it)->getStartMarker().setTitle(r.aTitle);
            m_aSections.push_back(std::move(*it));
        }
        else
            m_aSections.push_back(std::make_unique<OSectionWindow>(*this, r.xSection, r.aTitle));
        if (r.xSection == xMarked)
            m_pMarkedSection = &m_aSections.back()->getReportSection();
    }
    // A section taken out while it had the keys hands them to the one marked now: else they
    // would go nowhere, and the designer's keys (Ctrl+S among them) with them.
    const bool bHadFocus = std::any_of(aOld.begin(), aOld.end(),
                                       [](const auto& p) { return p && p->HasChildPathFocus(); });
    // The windows left over are destroyed only now, after they were asked for the focus.
    // m_pMarkedSection was reset above, so it cannot point into one of them.
    aOld.clear();
    // When the marked section is gone, or none was marked before, the detail section takes its
    // place. Without a report definition m_aSections is empty, so the loop does not run and the
    // definition is not asked for its detail.
    if (!m_pMarkedSection)
        for (const auto& p : m_aSections)
            if (p->getSection() == m_rHost.getReportDefinition()->getDetail())
                m_pMarkedSection = &p->getReportSection();
    // setMarkedSection clears m_bReportMarked, so the flag is saved first. If the report was the
    // marked thing, showReportMarked sets it again and takes the mark off the section windows.
    const bool bReport = m_bReportMarked;
    setMarkedSection(m_pMarkedSection);
    if (bReport)
        showReportMarked();
    layoutSections();
    if (bHadFocus && m_pMarkedSection)
        m_pMarkedSection->GrabFocus();
}

OSectionWindow* OViewsWindow::getSectionWindow(size_t nPos) const
{
    return nPos < m_aSections.size() ? m_aSections[nPos].get() : nullptr;
}

// Finds the window by the identity of the model section. A linear search is enough for the few
// sections of a report; null means that the section has no window here, for instance because it is
// switched off.
OSectionWindow* OViewsWindow::getSectionWindow(const orv::Reference<report::XSection>& x) const
{
    for (const auto& p : m_aSections)
        if (p->getSection() == x)
            return p.get();
    return nullptr;
}

OReportSection* OViewsWindow::getMarkedSection() const
{
    return m_pMarkedSection;
}

// Marks one section window and takes the mark from the rest. Null leaves none marked. It touches
// neither the marks of the objects inside nor the broadcaster, so callers that change the
// selection call unmarkAllExcept and marksChanged themselves.
void OViewsWindow::setMarkedSection(OReportSection* pSection)
{
    m_pMarkedSection = pSection;
    m_bReportMarked = false;
    for (const auto& p : m_aSections)
        p->setMarked(&p->getReportSection() == pSection);
}

// The object marks have to go first, because the selection is either the report or objects, not
// both. m_pMarkedSection stays set on purpose, see showReportMarked.
void OViewsWindow::markReport()
{
    unmarkAllExcept(nullptr);
    showReportMarked();
    marksChanged();
}

void OViewsWindow::showReportMarked()
{
    // The section stays the target of insertions and pastes; only its mark goes.
    m_bReportMarked = true;
    for (const auto& p : m_aSections)
        p->setMarked(false);
}

void OViewsWindow::MouseButtonDown(const MouseEvent& rEvent)
{
    // Beside and below the sections lies the report itself.
    if (rEvent.IsLeft())
        markReport();
    Window::MouseButtonDown(rEvent);
}

void OViewsWindow::setGridVisible(bool bVisible)
{
    m_bGridVisible = bVisible;
    for (const auto& p : m_aSections)
        p->getReportSection().Invalidate();
}

void OViewsWindow::setRulersVisible(bool bVisible)
{
    m_bRulersVisible = bVisible;
    for (const auto& p : m_aSections)
        p->getStartMarker().setRulerVisible(bVisible);
}

void OViewsWindow::setDesignMode(DesignMode eMode)
{
    // Leaving insert mode also forgets the kind of object to insert, so a later insertObject call
    // finds InsertKind::None and does nothing.
    m_eMode = eMode;
    if (eMode != DesignMode::Insert)
        m_eInsertKind = InsertKind::None;
    for (const auto& p : m_aSections)
        p->getReportSection().setDesignMode(eMode);
}

void OViewsWindow::setInsertKind(InsertKind eKind)
{
    m_eInsertKind = eKind;
    setDesignMode(eKind == InsertKind::None ? DesignMode::Select : DesignMode::Insert);
    m_eInsertKind = eKind;
}

void OViewsWindow::setInsertShape(const OUString& rShapeType)
{
    // The shape type is kept apart from the insert kind. insertObject reads it when the object is
    // made and writes it into the shape's geometry, so it has to be set before the person draws.
    m_sShapeType = rShapeType;
    setInsertKind(InsertKind::CustomShape);
}

// Passing null clears the marks in all sections, which is how the edits here start a new
// selection. Callers that still need the marked objects fetch them with markedComponents before
// the call, as deleteMarked and moveMarkedToSection do.
void OViewsWindow::unmarkAllExcept(const OReportSection* pKeep)
{
    // A section that loses its marks ends its in-place activation too.
    for (const auto& p : m_aSections)
        if (&p->getReportSection() != pKeep)
        {
            p->getReportSection().deactivateEmbeddedObjects(false);
            p->getReportSection().unmarkAll();
        }
}

bool OViewsWindow::isEmbeddedObjectActive() const
{
    return std::any_of(m_aSections.begin(), m_aSections.end(),
                       [](const auto& p)
                       { return p->getReportSection().isEmbeddedObjectActive(); });
}

void OViewsWindow::deactivateEmbeddedObjects()
{
    for (const auto& p : m_aSections)
        p->getReportSection().deactivateEmbeddedObjects(true);
}

void OViewsWindow::markAll(sal_uInt16 nKind)
{
    for (const auto& p : m_aSections)
        p->getReportSection().markAll(nKind);
    // The report stops being the marked thing only if objects were really marked. In a report
    // without fitting objects it stays marked.
    if (areObjectsMarked())
        m_bReportMarked = false;
    // With a kind of 0 the view stays where it is; with another kind it scrolls to what was
    // marked.
    if (nKind != 0)
        makeMarkedVisible();
    marksChanged();
}

bool OViewsWindow::hasUnmarked() const
{
    return std::any_of(m_aSections.begin(), m_aSections.end(),
                       [](const auto& p) { return p->getReportSection().hasUnmarked(); });
}

// The list runs through the sections from top to bottom. Callers rely on having a copy of the
// references: it stays valid when the marks are cleared or the components change section.
std::vector<orv::Reference<report::XReportComponent>> OViewsWindow::markedComponents() const
{
    std::vector<orv::Reference<report::XReportComponent>> aMarked;
    for (const auto& p : m_aSections)
    {
        const auto aSection = p->getReportSection().markedComponents();
        aMarked.insert(aMarked.end(), aSection.begin(), aSection.end());
    }
    return aMarked;
}

void OViewsWindow::markComponents(
    const std::vector<orv::Reference<report::XReportComponent>>& rComponents)
{
    // The given components replace the selection. One whose section has no window here is left
    // out, and an empty list just clears the marks without taking the mark from the report.
    unmarkAllExcept(nullptr);
    if (!rComponents.empty())
        m_bReportMarked = false;
    for (const auto& x : rComponents)
        if (OSectionWindow* pWindow = getSectionWindow(x->getSection()))
            pWindow->getReportSection().markComponent(x);
    makeMarkedVisible();
    marksChanged();
}

// Asks for one scroll step when the pointer is outside the visible part of this window. The result
// tells the caller whether the view scrolled; it is false without a handler, inside the window, or
// when the handler did not scroll.
bool OViewsWindow::scrollAtEdge(const OReportSection& rSection, const Point& rPixel)
{
    const OSectionWindow* pWindow = getSectionWindow(rSection.getSection());
    if (!m_aScrollStepHdl || !pWindow)
        return false;
    // The pixel is relative to the drawing window, which lies in its section window, which lies in
    // this one. Adding both positions gives the point in this window.
    const Point aAt = pWindow->GetPosPixel() + rSection.GetPosPixel() + rPixel;
    const Size aShown = GetOutputSizePixel();
    // The far edge already counts as outside, because pixels are counted from 0. In a window 800
    // wide, 799 gives 0, 800 gives 1 and -1 gives -1.
    const auto step = [](long n, long nShown) { return n < 0 ? -1 : n >= nShown ? 1 : 0; };
    const int nAcross = step(aAt.X(), aShown.Width());
    const int nDown = step(aAt.Y(), aShown.Height());
    return (nAcross || nDown) && m_aScrollStepHdl(nAcross, nDown);
}

void OViewsWindow::makeMarkedVisible()
{
    if (!m_aMakeVisibleHdl)
        return;
    // Collects one rectangle around the marked objects of the visible sections, in this window's
    // pixels, and hands it over in a single call. A collapsed section is left out, as its objects
    // have no visible place.
    Rectangle aAll;
    for (const auto& p : m_aSections)
    {
        const OReportSection& rSection = p->getReportSection();
        if (!rSection.IsVisible())
            continue;
        const Point aAt = p->GetPosPixel() + rSection.GetPosPixel();
        for (const auto& x : rSection.markedComponents())
        {
            Rectangle aRect = m_aGeometry.toPixel(componentRect(x));
            aRect.Move(aAt.X(), aAt.Y());
            // The first rectangle is taken as it is. Uniting it with the empty starting value is
            // avoided, so that this value cannot influence the result.
            aAll = aAll.IsEmpty() ? aRect : aAll.Union(aRect);
        }
    }
    if (!aAll.IsEmpty())
        m_aMakeVisibleHdl(aAll);
}

void OViewsWindow::marksChanged()
{
    if (m_pDesignBroadcaster)
        m_pDesignBroadcaster->Broadcast(DlgEdHint(RPTUI_HINT_SELECTIONCHANGED));
}

void OViewsWindow::showPropertiesOfMarked()
{
    if (m_rHost.isDesignEditable())
        m_rHost.showProperties();
}

// Steps the mark through the section's objects in the order of components(), wrapping at both
// ends. With several marked, going forwards starts from the last of them and going backwards from
// the first, so the step leads out of the marked group.
void OViewsWindow::markNextInSection(OReportSection& rSection, bool bBackwards)
{
    const auto aAll = rSection.components();
    if (aAll.empty())
        return;
    const auto aMarked = rSection.markedComponents();
    const long nCount = long(aAll.size());
    // The start lies one before the first or one past the last object, so that the step below also
    // works with nothing marked. With three objects, going forwards gives -1 + 1 = 0 and going
    // backwards 3 - 1 = 2.
    long nAt = bBackwards ? nCount : -1;
    if (!aMarked.empty())
        if (auto it =
                std::find(aAll.begin(), aAll.end(), bBackwards ? aMarked.front() : aMarked.back());
            it != aAll.end())
            nAt = long(it - aAll.begin());
    nAt += bBackwards ? -1 : 1;
    // Past either end the other end follows: with three objects and the last one marked, 2 + 1 = 3
    // becomes 0.
    if (nAt < 0 || nAt >= nCount)
        nAt = bBackwards ? nCount - 1 : 0;
    unmarkAllExcept(nullptr);
    setMarkedSection(&rSection);
    rSection.markComponent(aAll[size_t(nAt)]);
    makeMarkedVisible();
    marksChanged();
}

// The grid starts at the left margin and at the section's top, not at the page's edge. With
// snapping off the point is returned as it is.
Point OViewsWindow::snapped(const Point& rLogic) const
{
    if (!m_bSnapToGrid)
        return rLogic;
    const auto nearest = [](long nValue, long nOrigin)
    {
        // Integer division cuts towards zero, so values left of the origin are mirrored before
        // rounding. If the step were 100 and the origin 2000, 2149 would go to 2100 and 2150 to
        // 2200, and on the other side 1851 to 1900 and 1850 to 1800.
        const long nSteps = nValue - nOrigin >= 0
                                ? (nValue - nOrigin + SNAP_STEP / 2) / SNAP_STEP
                                : -((nOrigin - nValue + SNAP_STEP / 2) / SNAP_STEP);
        return nOrigin + nSteps * SNAP_STEP;
    };
    return Point(nearest(rLogic.X(), m_nLeftMargin), nearest(rLogic.Y(), 0));
}

// Changes an offset so that the object's corner, not the mouse, lands on the grid. If the step
// were 100 and the origin 2000, an object at 2030 moved by 100 would aim at 2130, snap to 2100 and
// get an offset of 70. An object that was off the grid is thus brought onto it.
Size OViewsWindow::snappedOffset(const Point& rFrom, const Size& rOffset) const
{
    const Point aTo = snapped(Point(rFrom.X() + rOffset.Width(), rFrom.Y() + rOffset.Height()));
    return Size(aTo.X() - rFrom.X(), aTo.Y() - rFrom.Y());
}

// Moves the marked objects of all sections by one common offset, each within its own section. The
// offset is shortened first, then the result is tested as a whole, and only then is anything
// written; a move that would be shortened to nothing leaves no undo step.
void OViewsWindow::moveMarked(const Size& rOffset)
{
    const auto aMarked = markedComponents();
    if (aMarked.empty() || (rOffset.Width() == 0 && rOffset.Height() == 0))
        return;
    // A move past a section's edge is shortened to it for all the marked objects alike, so
    // that they keep their places to each other; one already past an edge moves no further
    // out.
    long nMinX = LONG_MIN, nMaxX = LONG_MAX, nMinY = LONG_MIN, nMaxY = LONG_MAX;
    // Narrows the range of offsets that keeps the objects inside, so the object nearest an edge
    // decides. On a page of 21000, an object at 500 with a width of 3000 allows -500 to 17500. The
    // limits are the page's edges here, not its margins.
    for (const auto& x : aMarked)
    {
        const orv::Reference<report::XSection> xSection = x->getSection();
        nMinX = std::max<long>(nMinX, -x->getPositionX());
        nMaxX = std::min<long>(nMaxX, m_nPageWidth - x->getWidth() - x->getPositionX());
        nMinY = std::max<long>(nMinY, -x->getPositionY());
        nMaxY = std::min<long>(nMaxY, (xSection.is() ? xSection->getHeight() : 0) - x->getHeight() -
                                          x->getPositionY());
    }
    // Forcing the range to contain 0 does two things. An object already outside cannot go further
    // out: at -200 the lower limit would be 200 and becomes 0. It also keeps the lower limit at or
    // below the upper one, which std::clamp requires.
    const Size aStep(std::clamp<long>(rOffset.Width(), std::min(nMinX, 0L), std::max(nMaxX, 0L)),
                     std::clamp<long>(rOffset.Height(), std::min(nMinY, 0L), std::max(nMaxY, 0L)));
    if (aStep.Width() == 0 && aStep.Height() == 0)
        return;
    Changes aMoves;
    for (const auto& x : aMarked)
        aMoves.emplace_back(x, Rectangle(Point(x->getPositionX() + aStep.Width(),
                                               x->getPositionY() + aStep.Height()),
                                         Size(x->getWidth(), x->getHeight())));
    // A move onto another control is refused: a saved report keeps one control per place.
    if (wouldOverlap(aMoves, nullptr))
        return;
    undoStep(u"Move",
             [&]
             {
                 for (const auto& [x, aTo] : aMoves)
                 {
                     x->setPositionX(sal_Int32(aTo.Left()));
                     x->setPositionY(sal_Int32(aTo.Top()));
                 }
             });
}

// Puts one entry per section with marked objects on the clipboard, named after the section so that
// paste can find its way back. The entries hold copies, so later edits of the originals, or their
// deletion when cutting, do not change what is pasted.
void OViewsWindow::copyMarked(bool bCut)
{
    std::vector<com::tav::quor::beans::NamedValue> aCopies;
    for (const auto& p : m_aSections)
    {
        const auto aMarked = p->getReportSection().markedComponents();
        if (aMarked.empty())
            continue;
        std::vector<orv::Reference<report::XReportComponent>> aSection;
        for (const auto& x : aMarked)
            if (orv::Reference<report::XReportComponent> xCopy =
                    copyComponent(x, m_rHost.getComponentFactory());
                xCopy.is())
                aSection.push_back(xCopy);
        aCopies.emplace_back(p->getSection()->getName(),
                             orv::Any(orv::Sequence<orv::Reference<report::XReportComponent>>(
                                 aSection.data(), sal_Int32(aSection.size()))));
    }
    rtl::Reference<OReportExchange> xExchange =
        new OReportExchange(OReportExchange::Copies(aCopies.data(), sal_Int32(aCopies.size())));
    xExchange->CopyToClipboard(this);
    if (bCut)
        deleteMarked();
}

bool OViewsWindow::canPaste()
{
    return OReportExchange::offersReportObjects(
        TransferableDataHelper::CreateFromSystemClipboard(this));
}

void OViewsWindow::paste()
{
    const OReportExchange::Copies aCopies =
        OReportExchange::readReportObjects(TransferableDataHelper::CreateFromSystemClipboard(this));
    if (aCopies.getLength() == 0)
        return;
    // Where each entry goes: the marked section for one, the section of its name for several.
    std::vector<std::pair<OReportSection*, const com::tav::quor::beans::NamedValue*>> aTargets;
    // A single entry ignores the section's name and goes to the marked section, so objects can be
    // carried from one section to another. With several entries the names decide, and an entry
    // whose section is not in this report is dropped.
    if (aCopies.getLength() == 1)
    {
        if (m_pMarkedSection)
            aTargets.emplace_back(m_pMarkedSection, &aCopies[0]);
    }
    else
        for (const auto& p : m_aSections)
            for (const auto& rEntry : aCopies)
                if (rEntry.Name == p->getSection()->getName())
                    aTargets.emplace_back(&p->getReportSection(), &rEntry);
    if (aTargets.empty())
        return;
    std::vector<std::pair<OReportSection*, orv::Reference<report::XReportComponent>>> aPasted;
    // The old marks go before the step, so that in the end just the pasted objects are marked.
    unmarkAllExcept(nullptr);
    undoStep(u"Paste",
             [&]
             {
                 for (const auto& [pSection, pEntry] : aTargets)
                 {
                     orv::Sequence<orv::Reference<report::XReportComponent>> aObjects;
                     pEntry->Value >>= aObjects;
                     const orv::Reference<report::XSection> xSection = pSection->getSection();
                     for (const auto& x : aObjects)
                     {
                         // A copy again: the clipboard's objects stay for the next paste.
                         const orv::Reference<report::XReportComponent> xNew =
                             copyComponent(x, m_rHost.getComponentFactory());
                         if (!xNew.is())
                             continue;
                         // Below the controls it would cover, as inserted fields go.
                         const Rectangle aPlace = placeWithoutOverlap(
                             *pSection, Rectangle(Point(clamp(xNew->getPositionX(), 0,
                                                              m_nPageWidth - xNew->getWidth()),
                                                        xNew->getPositionY()),
                                                  Size(xNew->getWidth(), xNew->getHeight())));
                         // The section grows before the object is placed and added, because
                         // placeWithoutOverlap only looks for a free place and does not care about
                         // the section's end.
                         if (aPlace.Top() + xNew->getHeight() > xSection->getHeight())
                             xSection->setHeight(sal_Int32(aPlace.Top() + xNew->getHeight()));
                         xNew->setPosition(com::tav::quor::awt::Point(sal_Int32(aPlace.Left()),
                                                                      sal_Int32(aPlace.Top())));
                         orv::Reference<drawing::XShapes>(xSection, orv::QUERY_THROW)->add(xNew);
                         // Comes after add, since recordSectionAction finds the drawing object
                         // through the section the component is now in.
                         recordSectionAction(xNew, true);
                         aPasted.emplace_back(pSection, xNew);
                     }
                 }
             });
    for (const auto& [pSection, x] : aPasted)
        pSection->markComponent(x);
    marksChanged();
}

OReportSection* OViewsWindow::sectionAt(const OReportSection& rFrom, const Point& rPixel,
                                        Point& rTargetPixel) const
{
    const OSectionWindow* pFrom = getSectionWindow(rFrom.getSection());
    if (!pFrom)
        return nullptr;
    // The point in the views window: the section windows are stacked at x 0, their drawing
    // windows beside the markers.
    const long nY = pFrom->GetPosPixel().Y() + rPixel.Y();
    for (const auto& p : m_aSections)
    {
        // A collapsed section takes nothing in.
        if (!p->getReportSection().IsVisible())
            continue;
        const long nTop = p->GetPosPixel().Y();
        // Only the drawing window's height counts, not that of the whole section window. A point
        // on the splitter band below it therefore belongs to no section.
        const long nHeight = p->getReportSection().GetOutputSizePixel().Height();
        if (nY >= nTop && nY < nTop + nHeight)
        {
            rTargetPixel = Point(rPixel.X(), nY - nTop);
            return &p->getReportSection();
        }
    }
    return nullptr;
}

// The variant for a point in screen coordinates, as it needs no section the drag came from. Each
// drawing window converts the point itself, so the result does not depend on scrolling or on how
// the windows are stacked.
OReportSection* OViewsWindow::sectionAtScreen(const Point& rScreen, Point& rTargetPixel) const
{
    for (const auto& p : m_aSections)
    {
        OReportSection& rSection = p->getReportSection();
        if (!rSection.IsReallyVisible())
            continue;
        const Point aAt = rSection.ScreenToOutputPixel(rScreen);
        if (Rectangle(Point(), rSection.GetOutputSizePixel()).IsInside(aAt))
        {
            rTargetPixel = aAt;
            return &rSection;
        }
    }
    return nullptr;
}

std::vector<std::pair<OReportSection*, Rectangle>>
OViewsWindow::bandInSections(const OReportSection& rFrom, const Point& rStart,
                             const Point& rEnd) const
{
    // Splits a band drawn from one section into a part for each visible section it touches. Each
    // part is in the logic coordinates of its section, ready for drawing and for comparing with
    // the objects' rectangles.
    std::vector<std::pair<OReportSection*, Rectangle>> aParts;
    const OSectionWindow* pFrom = getSectionWindow(rFrom.getSection());
    if (!pFrom)
        return aParts;
    // The band in the views window's pixels: every section's drawing window starts at the
    // same x, so only the heights differ.
    const long nFromTop = pFrom->GetPosPixel().Y() + rFrom.GetPosPixel().Y();
    Rectangle aBand(Point(rStart.X(), rStart.Y() + nFromTop), Point(rEnd.X(), rEnd.Y() + nFromTop));
    // The person may have dragged upwards or to the left. Putting the corners in order makes the
    // comparisons of top and bottom below valid.
    aBand.Justify();
    for (const auto& p : m_aSections)
    {
        OReportSection& rSection = p->getReportSection();
        const long nTop = p->GetPosPixel().Y() + rSection.GetPosPixel().Y();
        const long nHeight = rSection.GetOutputSizePixel().Height();
        if (!rSection.IsVisible() || aBand.Bottom() < nTop || aBand.Top() >= nTop + nHeight)
            continue;
        // The part is not cut off at the section's edges. For a band from 100 to 500 and a section
        // whose drawing window starts at 300, it runs from -200 to 200 pixels before the
        // conversion. Objects that touch the section's edge can therefore still lie wholly inside.
        aParts.emplace_back(
            &rSection, Rectangle(m_aGeometry.toLogic(Point(aBand.Left(), aBand.Top() - nTop)),
                                 m_aGeometry.toLogic(Point(aBand.Right(), aBand.Bottom() - nTop))));
    }
    return aParts;
}

void OViewsWindow::showRubberBand(const OReportSection& rFrom, const Point& rStart,
                                  const Point& rEnd)
{
    const auto aParts = bandInSections(rFrom, rStart, rEnd);
    // The loop visits the sections the band does not touch as well and gives them an empty list.
    // That removes what was drawn there when the band was larger a moment ago.
    for (const auto& p : m_aSections)
    {
        OReportSection& rSection = p->getReportSection();
        const auto it = std::find_if(aParts.begin(), aParts.end(),
                                     [&](const auto& r) { return r.first == &rSection; });
        rSection.setTrackingRect(it == aParts.end() ? std::vector<Rectangle>()
                                                    : std::vector<Rectangle>{it->second});
    }
}

void OViewsWindow::clearTracking()
{
    for (const auto& p : m_aSections)
        p->getReportSection().setTrackingRect({});
}

void OViewsWindow::endRubberBand(const OReportSection& rFrom, const Point& rStart,
                                 const Point& rEnd)
{
    const auto aParts = bandInSections(rFrom, rStart, rEnd);
    clearTracking();
    // A click marks nothing: the band has to have been dragged open.
    if (rStart == rEnd)
        return;
    // An object has to lie wholly inside the band to be marked; touching it is not enough. Marks
    // that exist already are left alone, so the band adds to them.
    for (const auto& [pSection, aBand] : aParts)
        for (const auto& x : pSection->components())
            if (aBand.IsInside(componentRect(x)))
                pSection->markComponent(x);
    marksChanged();
}

// Takes the marked objects out of one section and puts them into another as a single undo step.
// The places are worked out and tested first; if one object would lie on another the whole move is
// dropped and the selection stays as it was.
void OViewsWindow::moveMarkedToSection(OReportSection& rSource, OReportSection& rTarget,
                                       const Point& rDownPixel, const Point& rUpPixel)
{
    const auto aMarked = rSource.markedComponents();
    if (aMarked.empty() || &rSource == &rTarget)
        return;
    const Point aDown = m_aGeometry.toLogic(rDownPixel);
    const Point aUp = m_aGeometry.toLogic(rUpPixel);
    // The first marked object lands on the target's grid; the others keep their distances.
    const Size aOffset =
        snappedOffset(Point(aMarked.front()->getPositionX(), aMarked.front()->getPositionY()),
                      Size(aUp.X() - aDown.X(), aUp.Y() - aDown.Y()));
    const orv::Reference<report::XSection> xTarget = rTarget.getSection();
    const orv::Reference<drawing::XShapes> xSource(rSource.getSection(), orv::QUERY_THROW);
    const orv::Reference<drawing::XShapes> xShapes(xTarget, orv::QUERY_THROW);
    Changes aMoves;
    for (const auto& x : aMarked)
    {
        // Unlike in moveMarked, each object is kept inside on its own, so at the target's edge the
        // distances between them can shrink. An object higher than the target starts at 0, since
        // clamp prefers the lower limit. The target does not grow.
        const Point aTo(
            clamp(x->getPositionX() + aOffset.Width(), 0, m_nPageWidth - x->getWidth()),
            clamp(x->getPositionY() + aOffset.Height(), 0, xTarget->getHeight() - x->getHeight()));
        aMoves.emplace_back(x, Rectangle(aTo, Size(x->getWidth(), x->getHeight())));
    }
    // Onto a control of the target (or onto each other) they would be saved as one.
    if (wouldOverlap(aMoves, &rTarget))
        return;
    unmarkAllExcept(nullptr);
    undoStep(u"Move",
             [&]
             {
                 for (const auto& [x, aTo] : aMoves)
                 {
                     // The order of the four calls matters. The removal is recorded while the
                     // object still has its page in the source, and the insertion once it has one
                     // in the target; the component's own section, which recordSectionAction asks
                     // for, changes in between.
                     recordSectionAction(x, false);
                     xSource->remove(x);
                     xShapes->add(x);
                     recordSectionAction(x, true);
                     // Placed once in the target, so that undo puts the place back first.
                     x->setPosition(
                         com::tav::quor::awt::Point(sal_Int32(aTo.Left()), sal_Int32(aTo.Top())));
                 }
             });
    setMarkedSection(&rTarget);
    for (const auto& x : aMarked)
        rTarget.markComponent(x);
    marksChanged();
}

void OViewsWindow::resizeComponent(const orv::Reference<report::XReportComponent>& x,
                                   const Rectangle& rBounds)
{
    const orv::Reference<report::XSection> xSection = x->getSection();
    const long nSectionHeight = xSection.is() ? xSection->getHeight() : 0;
    // An edge dragged past the section's stops there.
    const long nLeft = clamp(rBounds.Left(), 0, m_nPageWidth - 1);
    const long nTop = clamp(rBounds.Top(), 0, std::max(nSectionHeight - 1, 0L));
    // Right and bottom are the last units inside the rectangle, hence the added 1: from 100 to
    // 3099 is a width of 3000. On a page of 21000, an object at 20000 dragged to 21999 is cut from
    // 2000 to the 1000 that are left.
    const Size aSize(clamp(rBounds.Right() + 1 - nLeft, 1, m_nPageWidth - nLeft),
                     clamp(rBounds.Bottom() + 1 - nTop, 1, std::max(nSectionHeight - nTop, 1L)));
    const Rectangle aTo(Point(nLeft, nTop), aSize);
    // No target is given, so the object is compared with the others of its own section; its old
    // place does not count.
    if (wouldOverlap({{x, aTo}}, nullptr))
        return;
    undoStep(u"Resize",
             [&]
             {
                 x->setPositionX(sal_Int32(aTo.Left()));
                 x->setPositionY(sal_Int32(aTo.Top()));
                 x->setSize(com::tav::quor::awt::Size(sal_Int32(aSize.Width()),
                                                      sal_Int32(aSize.Height())));
             });
}

namespace
{
// Which way an alignment moves an object, and so which edge of what is in its way it stops at.
enum class Along
{
    ToLeft,
    ToRight,
    Up,
    Down,
};

// The edge alignments have a fixed direction. Centring can go either way, so there the wanted
// place is compared with the present one.
Along alongOf(AlignKind eKind, const Rectangle& rFrom, const Rectangle& rTo)
{
    switch (eKind)
    {
    case AlignKind::Left:
        return Along::ToLeft;
    case AlignKind::Right:
        return Along::ToRight;
    case AlignKind::Top:
        return Along::Up;
    case AlignKind::Bottom:
        return Along::Down;
    case AlignKind::Center:
        return rTo.Left() < rFrom.Left() ? Along::ToLeft : Along::ToRight;
    case AlignKind::Middle:
        return rTo.Top() < rFrom.Top() ? Along::Up : Along::Down;
    }
    return Along::ToLeft;
}

// The rectangle pulled back towards rFrom until it lies on none of the others: it stops just
// past each one in its way. Empty when it would have to go back beyond where it started.
std::optional<Rectangle> stopBefore(Rectangle aTo, const Rectangle& rFrom, Along eAlong,
                                    const std::vector<Rectangle>& rOthers)
{
    // Pulling back from one object can put the rectangle onto the next one, so the search starts
    // again after each pull. The number of tries is bounded by the number of objects, and running
    // out of them counts as no place found.
    for (size_t nTries = 0; nTries <= rOthers.size(); ++nTries)
    {
        const auto it = std::find_if(rOthers.begin(), rOthers.end(),
                                     [&](const Rectangle& r) { return r.IsOver(aTo); });
        if (it == rOthers.end())
            return aTo;
        switch (eAlong)
        {
        case Along::ToLeft:
            // Right is the last unit inside, so the free space begins one after it. Going left
            // from 5000 to a wanted 1000 with an object from 0 to 2999 in the way, the rectangle
            // stops at 3000.
            aTo.SetPos(Point(it->Right() + 1, aTo.Top()));
            break;
        case Along::ToRight:
            aTo.SetPos(Point(it->Left() - aTo.GetWidth(), aTo.Top()));
            break;
        case Along::Up:
            aTo.SetPos(Point(aTo.Left(), it->Bottom() + 1));
            break;
        case Along::Down:
            aTo.SetPos(Point(aTo.Left(), it->Top() - aTo.GetHeight()));
            break;
        }
        // The direction tells what going back too far means: for a move to the left, a place to
        // the right of the start. An object that ends at 5500 would push a rectangle that started
        // at 5000 to 5501, and the move is given up.
        const bool bBack = eAlong == Along::ToLeft    ? aTo.Left() > rFrom.Left()
                           : eAlong == Along::ToRight ? aTo.Left() < rFrom.Left()
                           : eAlong == Along::Up      ? aTo.Top() > rFrom.Top()
                                                      : aTo.Top() < rFrom.Top();
        if (bBack)
            return std::nullopt;
    }
    return std::nullopt;
}

// Where the rectangle stops when rOther lies in its way: just past it, unless it stops
// nearer already.
Point stopAt(const Rectangle& rTo, const Rectangle& rOther, Along eAlong)
{
    switch (eAlong)
    {
    case Along::ToLeft:
        // The maximum keeps the stop nearest to the start when this is called for one object after
        // another, so their order in the list does not matter.
        return Point(std::max(rTo.Left(), rOther.Right() + 1), rTo.Top());
    case Along::ToRight:
        return Point(std::min(rTo.Left(), rOther.Left() - rTo.GetWidth()), rTo.Top());
    case Along::Up:
        return Point(rTo.Left(), std::max(rTo.Top(), rOther.Bottom() + 1));
    case Along::Down:
        return Point(rTo.Left(), std::min(rTo.Top(), rOther.Top() - rTo.GetHeight()));
    }
    return rTo.TopLeft();
}

// Where an alignment against the bound (l, t, r, b) puts the rectangle's top left.
Point alignedPosition(AlignKind eKind, const Rectangle& rFrom, long l, long t, long r, long b)
{
    // Just one coordinate changes, the other stays as it was. The bounds r and b are the first
    // units outside, so the size can be subtracted without a correction. Between 2000 and 19000, a
    // width of 3000 goes to 16000 on the right and to (2000 + 19000 - 3000) / 2 = 9000 in the
    // centre.
    Point aTo = rFrom.TopLeft();
    switch (eKind)
    {
    case AlignKind::Left:
        aTo.X() = l;
        break;
    case AlignKind::Center:
        aTo.X() = (l + r - rFrom.GetWidth()) / 2;
        break;
    case AlignKind::Right:
        aTo.X() = r - rFrom.GetWidth();
        break;
    case AlignKind::Top:
        aTo.Y() = t;
        break;
    case AlignKind::Middle:
        aTo.Y() = (t + b - rFrom.GetHeight()) / 2;
        break;
    case AlignKind::Bottom:
        aTo.Y() = b - rFrom.GetHeight();
        break;
    }
    return aTo;
}

// Where the object aligned from rFrom towards rWanted comes to lie among the others: along
// the common edge the first one in its way stops it; sideways (centred) it only must not land
// on one. Empty when it cannot move at all.
std::optional<Rectangle> placeAligned(AlignKind eKind, const Rectangle& rFrom,
                                      const Rectangle& rWanted,
                                      const std::vector<Rectangle>& rOthers)
{
    Rectangle aSwept = rFrom;
    aSwept.Union(rWanted);
    const Along eAlong = alongOf(eKind, rFrom, rWanted);
    Rectangle aPlaced = rWanted;
    // Centring skips this loop, so the object may pass over others on its way. In the loop, an
    // object that already overlaps the starting place is not taken as a stop; stopBefore below
    // still refuses a final place on it.
    if (eKind != AlignKind::Center && eKind != AlignKind::Middle)
        for (const Rectangle& rOther : rOthers)
            if (rOther.IsOver(aSwept) && !rOther.IsOver(rFrom))
                aPlaced.SetPos(stopAt(aPlaced, rOther, eAlong));
    return stopBefore(aPlaced, rFrom, eAlong, rOthers);
}

// The edge an alignment sorts by: the objects nearest the common edge go first.
long sortEdge(AlignKind eKind, const Rectangle& r)
{
    // The result is a key for ascending order, so right and bottom edges are negated: of 8999 and
    // 4999, the key -8999 comes first. The nearest object has to be settled first, because the
    // ones behind it stop at its new place.
    switch (eKind)
    {
    case AlignKind::Right:
        return -r.Right();
    case AlignKind::Top:
    case AlignKind::Middle:
        return r.Top();
    case AlignKind::Bottom:
        return -r.Bottom();
    default:
        return r.Left();
    }
}
} // namespace

// Lines up the marked objects with each other or with their sections. Where they will lie is
// simulated in aPlace first and written in one undo step afterwards. Example for the left edge: A
// at 1000 is 3000 wide and B at 6000 is in the same row; A stays, and B stops beside it at 4000.
void OViewsWindow::alignMarked(AlignKind eKind, bool bToSection)
{
    auto aMarked = markedComponents();
    // Objects align with each other only from two on. Against the section a single one is enough.
    if (aMarked.empty() || (!bToSection && aMarked.size() < 2))
        return;
    // The bound of the marked objects, or of each one's section.
    long nLeft = LONG_MAX, nTop = LONG_MAX, nRight = LONG_MIN, nBottom = LONG_MIN;
    for (const auto& x : aMarked)
    {
        const Rectangle r = componentRect(x);
        nLeft = std::min(nLeft, r.Left());
        nTop = std::min(nTop, r.Top());
        // Left plus width, not Right(), gives the first unit outside, which is what
        // alignedPosition expects for its upper bounds.
        nRight = std::max(nRight, r.Left() + long(x->getWidth()));
        nBottom = std::max(nBottom, r.Top() + long(x->getHeight()));
    }
    // Where each object of the sections concerned lies as the step goes: an object stops
    // short of what it would come to lie on (the report keeps one control per place), and
    // the others still move.
    std::unordered_map<const report::XReportComponent*,
                       std::pair<const report::XSection*, Rectangle>>
        aPlace;
    // Unmarked objects are taken in too, as they can be in the way. For several marked objects of
    // one section the same entries are offered again, and emplace leaves the ones already there as
    // they are.
    for (const auto& x : aMarked)
        if (const OSectionWindow* pWindow = getSectionWindow(x->getSection()))
            for (const auto& y : pWindow->getReportSection().components())
                aPlace.emplace(y.get(), std::pair(pWindow->getReportSection().getSection().get(),
                                                  componentRect(y)));
    // The stable sort keeps the selection's order for objects whose edges are equal, so the result
    // is predictable.
    std::stable_sort(
        aMarked.begin(), aMarked.end(),
        [&](const auto& a, const auto& b)
        { return sortEdge(eKind, componentRect(a)) < sortEdge(eKind, componentRect(b)); });
    Changes aAligned;
    for (const auto& x : aMarked)
    {
        long l = nLeft, t = nTop, r = nRight, b = nBottom;
        if (bToSection)
        {
            // The bound for the section runs sideways from margin to margin and downwards from 0
            // to the height of the object's own section, so objects in different sections get
            // different bounds.
            l = m_nLeftMargin;
            r = m_nPageWidth - m_nRightMargin;
            t = 0;
            b = x->getSection()->getHeight();
        }
        const Rectangle aFrom = componentRect(x);
        const Rectangle aWanted(alignedPosition(eKind, aFrom, l, t, r, b), aFrom.GetSize());
        if (aWanted == aFrom)
            continue;
        // What the object would pass or land on in its section, where it lies by now.
        std::vector<Rectangle> aOthers;
        const orv::Reference<report::XSection> xSection = x->getSection();
        for (const auto& [pOther, rWhere] : aPlace)
            if (pOther != x.get() && rWhere.first == xSection.get())
                aOthers.push_back(rWhere.second);
        const std::optional<Rectangle> aPlaced = placeAligned(eKind, aFrom, aWanted, aOthers);
        if (!aPlaced || *aPlaced == aFrom)
            continue;
        // The components still have their old positions at this point. Storing the new place here
        // lets the objects that follow see this one where it will be, not where it was.
        aPlace[x.get()].second = *aPlaced;
        aAligned.emplace_back(x, *aPlaced);
    }
    if (aAligned.empty())
        return;
    undoStep(u"Align",
             [&]
             {
                 for (const auto& [x, aTo] : aAligned)
                 {
                     x->setPositionX(sal_Int32(aTo.Left()));
                     x->setPositionY(sal_Int32(aTo.Top()));
                 }
             });
}

void OViewsWindow::resizeMarked(ResizeKind eKind)
{
    const auto aMarked = markedComponents();
    if (aMarked.size() < 2)
        return;
    // Both measures are started from the first object and worked out together, although just one
    // of them is applied. For widths of 3000 and 4500, SmallestWidth gives 3000 and GreatestWidth
    // 4500.
    sal_Int32 nWidth = aMarked.front()->getWidth(), nHeight = aMarked.front()->getHeight();
    for (const auto& x : aMarked)
    {
        const bool bSmallest =
            eKind == ResizeKind::SmallestWidth || eKind == ResizeKind::SmallestHeight;
        nWidth = bSmallest ? std::min(nWidth, x->getWidth()) : std::max(nWidth, x->getWidth());
        nHeight = bSmallest ? std::min(nHeight, x->getHeight()) : std::max(nHeight, x->getHeight());
    }
    const bool bWidth = eKind == ResizeKind::SmallestWidth || eKind == ResizeKind::GreatestWidth;
    Changes aSized;
    for (const auto& x : aMarked)
        aSized.emplace_back(
            x, Rectangle(Point(x->getPositionX(), x->getPositionY()),
                         Size(bWidth ? nWidth : x->getWidth(), bWidth ? x->getHeight() : nHeight)));
    // The sizes are tested together, so two marked objects that would grow into each other also
    // stop the step. Either all are resized or none.
    if (wouldOverlap(aSized, nullptr))
        return;
    undoStep(u"Resize",
             [&]
             {
                 for (const auto& x : aMarked)
                     if (bWidth)
                         x->setWidth(nWidth);
                     else
                         x->setHeight(nHeight);
             });
}

void OViewsWindow::distributeMarked(QvxDistributeHorizontal eHor, QvxDistributeVertical eVer)
{
    // Only the marked section counts, unlike in the other edits of the marked objects, which
    // collect them from all sections. With fewer than three objects nothing happens.
    const auto aMarked =
        m_pMarkedSection ? m_pMarkedSection->markedComponents() : decltype(markedComponents())();
    if (aMarked.size() < 3)
        return;
    std::vector<Rectangle> aRects;
    for (const auto& x : aMarked)
        aRects.push_back(componentRect(x));
    const std::vector<Size> aOffsets = QvxDistributeOffsets(aRects, eHor, eVer);
    Changes aMoves;
    // Offsets, rectangles and components belong together by index. The moved rectangles are tested
    // as a whole before anything is written.
    for (size_t i = 0; i < aMarked.size(); ++i)
    {
        aRects[i].Move(aOffsets[i].Width(), aOffsets[i].Height());
        aMoves.emplace_back(aMarked[i], aRects[i]);
    }
    if (wouldOverlap(aMoves, nullptr))
        return;
    undoStep(u"Distribute",
             [&]
             {
                 for (const auto& [x, aTo] : aMoves)
                     x->setPosition(
                         com::tav::quor::awt::Point(sal_Int32(aTo.Left()), sal_Int32(aTo.Top())));
             });
}

namespace
{
// The one marked report shape of the section, with its object on the section's page.
QdrObject* markedShapeObject(OReportModel* pModel, const OReportSection* pSection)
{
    // Null covers several cases: no model or section, not exactly one object marked, an object
    // that is no report shape, or one without a place on the page. The callers therefore need just
    // one test.
    if (!pModel || !pSection)
        return nullptr;
    const auto aMarked = pSection->markedComponents();
    if (aMarked.size() != 1 || !orv::Reference<report::XShape>(aMarked[0], orv::QUERY).is())
        return nullptr;
    OReportPage* pPage = pModel->getPage(pSection->getSection());
    return pPage ? pPage->GetObj(pPage->getIndexOf(aMarked[0])) : nullptr;
}
} // namespace

bool OViewsWindow::canReorderMarked(bool bToTop) const
{
    const QdrObject* pObj = markedShapeObject(m_rHost.getReportModel(), m_pMarkedSection);
    if (!pObj)
        return false;
    // The order number counts from 0 at the back. In a list of four objects the front one has 3,
    // and 3 + 1 < 4 fails, so it cannot go further up.
    return bToTop ? pObj->GetOrdNum() + 1 < pObj->GetObjList()->GetObjCount()
                  : pObj->GetOrdNum() > 0;
}

void OViewsWindow::reorderMarked(bool bToTop)
{
    // This test also guarantees that the model and the object looked up below are not null, as it
    // makes the same lookup.
    if (!canReorderMarked(bToTop))
        return;
    OReportModel* pModel = m_rHost.getReportModel();
    QdrObject* pObj = markedShapeObject(pModel, m_pMarkedSection);
    QdrObjList* pList = pObj->GetObjList();
    const sal_uInt32 nOld = pObj->GetOrdNum();
    const sal_uInt32 nNew = bToTop ? pList->GetObjCount() - 1 : 0;
    undoStep(bToTop ? u"Bring to Front" : u"Send to Back",
             [&]
             {
                 // The reordering is recorded here by hand with both numbers, so that undo can put
                 // the object back at nOld. nOld was read beforehand, since the object's own
                 // number changes with this call.
                 pList->SetObjectOrdNum(nOld, nNew);
                 if (QdrUndoAction* pAction =
                         pModel->GetQdrUndoFactory().CreateUndoObjectOrdNum(*pObj, nOld, nNew))
                     m_rHost.getDesignUndoManager().AddUndoAction(pAction);
             });
}

void OViewsWindow::deleteMarked()
{
    const auto aMarked = markedComponents();
    if (aMarked.empty())
        return;
    // Clearing the marks also ends the in-place activation of an embedded object, so none is
    // removed while active. The list of components was fetched before and still holds them.
    unmarkAllExcept(nullptr);
    undoStep(
        u"Delete",
        [&]
        {
            for (const auto& x : aMarked)
                if (const orv::Reference<drawing::XShapes> xShapes(x->getSection(), orv::QUERY);
                    xShapes.is())
                {
                    // Recorded before the removal, while the component can still be found in its
                    // section.
                    recordSectionAction(x, false);
                    xShapes->remove(x);
                }
        });
}

// Makes an object of the current insert kind, finds its place and adds it in one undo step. The
// result is empty if there is no kind, no factory or no such component. rSetUp may set further
// properties; it runs before the object is added and inside the same step.
orv::Reference<report::XReportComponent> OViewsWindow::insertObject(
    OReportSection& rSection, const Rectangle& rLogic,
    const std::function<void(const orv::Reference<report::XReportComponent>&)>& rSetUp)
{
    // The kind is copied because setInsertKind resets the member at the end, and the step needs it
    // to choose a line's direction.
    const InsertKind eKind = m_eInsertKind;
    const char16_t* pService = serviceOf(eKind);
    const auto xFactory = m_rHost.getComponentFactory();
    if (!pService || !xFactory.is())
        return {};
    const orv::Reference<report::XReportComponent> xNew(xFactory->createInstance(pService),
                                                        orv::QUERY);
    if (!xNew.is())
        return {};
    const orv::Reference<report::XSection> xSection = rSection.getSection();
    Rectangle aRect = newObjectRect(eKind, rLogic);
    // Between the margins, where the report prints: a control drawn into a margin moves in.
    const long nRight = m_nPageWidth - m_nRightMargin;
    // The left margin is applied last and so wins. With a space from 2000 to 19000, a width of
    // 3000 drawn at 18000 goes to 16000. A width of 18000 would have to start at 1000; it starts
    // at 2000 instead and reaches past the right margin.
    aRect.SetPos(Point(
        std::max<long>(std::min<long>(aRect.Left(), nRight - aRect.GetWidth()), m_nLeftMargin),
        aRect.Top()));
    // A new object that would reach past the section's end is pulled back inside it; a
    // section too low for it grows.
    if (aRect.Top() + aRect.GetHeight() > xSection->getHeight())
        aRect.SetPos(Point(aRect.Left(), std::max(0L, xSection->getHeight() - aRect.GetHeight())));
    // Never over another control: a saved report keeps one control per place.
    aRect = placeWithoutOverlap(rSection, aRect);
    undoStep(u"Insert control",
             [&]
             {
                 // Tested again after placeWithoutOverlap, which may have moved the object down.
                 // In a section 300 high, a click object 500 high is put at 0 and the section
                 // grows to 500.
                 if (aRect.Top() + aRect.GetHeight() > xSection->getHeight())
                     xSection->setHeight(sal_Int32(aRect.Top() + aRect.GetHeight()));
                 if (const orv::Reference<report::XFixedText> xText(xNew, orv::QUERY); xText.is())
                     xText->setLabel(u"Label");
                 if (const orv::Reference<report::XFixedLine> xLine(xNew, orv::QUERY); xLine.is())
                     xLine->setOrientation(eKind == InsertKind::VerticalLine ? VERTICAL_LINE : 0);
                 if (const orv::Reference<report::XShape> xShape(xNew, orv::QUERY); xShape.is())
                     xShape->setCustomShapeGeometry({com::tav::quor::beans::PropertyValue(
                         u"Type", 0, orv::Any(m_sShapeType),
                         com::tav::quor::beans::PropertyState_DIRECT_VALUE)});
                 // One size: a line refuses to be thinner than its minimum at any step.
                 xNew->setSize(com::tav::quor::awt::Size(sal_Int32(aRect.GetWidth()),
                                                         sal_Int32(aRect.GetHeight())));
                 xNew->setPosition(
                     com::tav::quor::awt::Point(sal_Int32(aRect.Left()), sal_Int32(aRect.Top())));
                 // The component gets its properties before it enters the section, so it arrives
                 // there finished.
                 if (rSetUp)
                     rSetUp(xNew);
                 orv::Reference<drawing::XShapes>(xSection, orv::QUERY_THROW)->add(xNew);
                 recordSectionAction(xNew, true);
             });
    // One insertion ends insert mode. The marks and the host's notice follow after it, when the
    // sections are back in select mode.
    setInsertKind(InsertKind::None);
    unmarkAllExcept(nullptr);
    rSection.markComponent(xNew);
    m_rHost.insertionDone();
    marksChanged();
    return xNew;
}

void OViewsWindow::insertImage(const OUString& rURL)
{
    if (!m_pMarkedSection || rURL.isEmpty())
        return;
    // insertObject takes the kind from the member, so it is set first. The empty rectangle counts
    // as a click, which gives the image the default size of 3000 by 500, and insertObject moves it
    // from 0 to the left margin.
    setInsertKind(InsertKind::ImageControl);
    insertObject(*m_pMarkedSection, Rectangle(Point(0, 0), Size(0, 0)),
                 [&](const orv::Reference<report::XReportComponent>& x)
                 {
                     if (const orv::Reference<report::XImageControl> xImage(x, orv::QUERY);
                         xImage.is())
                     {
                         xImage->setImageURL(rURL);
                         xImage->setPreserveIRI(true);
                     }
                 });
}

// Tells whether the changed rectangles would cover an object that stays or one another. With
// pTarget, the changes are taken to happen in that section, otherwise in each component's own. It
// changes nothing, so callers use it before they open an undo step.
bool OViewsWindow::wouldOverlap(const Changes& rChanges, const OReportSection* pTarget) const
{
    // The old places of the changed objects do not count. Two objects moved along together, the
    // second onto the first one's old place, are therefore allowed.
    std::unordered_set<const report::XReportComponent*> aChanged;
    for (const auto& r : rChanges)
        aChanged.insert(r.first.get());
    // Per section: the rectangles of what stays, read once, and the new ones so far.
    struct Places
    {
        std::vector<Rectangle> aStaying, aNew;
    };
    std::unordered_map<const report::XSection*, Places> aBySection;
    for (const auto& [x, rRect] : rChanges)
    {
        const orv::Reference<report::XSection> xSection =
            pTarget ? pTarget->getSection() : x->getSection();
        auto [it, bFirst] = aBySection.try_emplace(xSection.get());
        Places& rPlaces = it->second;
        // The staying objects of a section are read when its first change comes up and reused for
        // the later ones.
        if (bFirst)
            if (const OSectionWindow* pWindow = getSectionWindow(xSection))
                for (const auto& y : pWindow->getReportSection().components())
                    if (!aChanged.count(y.get()))
                        rPlaces.aStaying.push_back(componentRect(y));
        for (const std::vector<Rectangle>* pList : {&rPlaces.aStaying, &rPlaces.aNew})
            for (const Rectangle& r : *pList)
                if (r.IsOver(rRect))
                    return true;
        // Added after the comparison, so a rectangle is not found to overlap itself, but the
        // changes that follow are compared with it.
        rPlaces.aNew.push_back(rRect);
    }
    return false;
}

Rectangle
OViewsWindow::placeWithoutOverlap(const OReportSection& rSection, Rectangle aRect,
                                  const orv::Reference<report::XReportComponent>& xSkip) const
{
    // A move can put the rectangle onto an object that was already passed in the list, so the pass
    // is repeated until one finds nothing in the way. With a rectangle at 0 and objects from 0 to
    // 499 and 500 to 999, it goes to 500 and then to 1000. The left edge stays, and the section's
    // end is not looked at: callers grow the section.
    for (bool bMoved = true; bMoved;)
    {
        bMoved = false;
        for (const auto& x : rSection.components())
            if (const Rectangle r = componentRect(x); x != xSkip && r.IsOver(aRect))
            {
                aRect.SetPos(Point(aRect.Left(), r.Top() + x->getHeight()));
                bMoved = true;
            }
    }
    return aRect;
}

void OViewsWindow::insertLabelFieldPair(OReportSection& rSection, const OUString& rField,
                                        bool bImage, const std::optional<Point>& rPosition,
                                        OReportSection* pLabelSection, bool bLabelAtBottom)
{
    // Without a label section, or with the field's own, label and field go side by side in one
    // row. Otherwise they are placed apart.
    if (pLabelSection && pLabelSection != &rSection)
    {
        insertLabelApart(rSection, rField, bImage, rPosition, *pLabelSection, bLabelAtBottom);
        return;
    }
    const auto xFactory = m_rHost.getComponentFactory();
    if (!xFactory.is())
        return;
    const orv::Reference<report::XFixedText> xLabel(
        xFactory->createInstance(u"com.tav.quor.report.FixedText"), orv::QUERY);
    const orv::Reference<report::XReportControlModel> xField(
        xFactory->createInstance(bImage ? u"com.tav.quor.report.ImageControl"
                                        : u"com.tav.quor.report.FormattedField"),
        orv::QUERY);
    if (!xLabel.is() || !xField.is())
        return;
    const orv::Reference<report::XSection> xSection = rSection.getSection();
    // The pair's row: from the top (or the position, the pair within the margins), down past
    // every control it would overlap.
    Point aStart(m_nLeftMargin, 0);
    // The whole pair of 6000 has to fit: on a page of 21000 with margins of 2000, it starts at
    // 13000 at most. The inner maximum keeps the upper limit from falling below the left margin on
    // a narrow page, which std::clamp does not allow.
    if (rPosition)
        aStart =
            Point(std::clamp<long>(rPosition->X(), m_nLeftMargin,
                                   std::max<long>(m_nLeftMargin, m_nPageWidth - m_nRightMargin -
                                                                     2 * DEFAULT_WIDTH)),
                  std::max<long>(rPosition->Y(), 0));
    // The pair is placed as one rectangle, so label and field move down together and stay in the
    // same row.
    const Rectangle aRow =
        placeWithoutOverlap(rSection, Rectangle(aStart, Size(2 * DEFAULT_WIDTH, DEFAULT_HEIGHT)));
    undoStep(u"Insert fields",
             [&]
             {
                 if (aRow.Top() + DEFAULT_HEIGHT > xSection->getHeight())
                     xSection->setHeight(sal_Int32(aRow.Top() + DEFAULT_HEIGHT));
                 xLabel->setLabel(rField);
                 xField->setDataField(
                     ReportFormula(ReportFormula::Field, rField).getCompleteFormula());
                 sal_Int32 nX = sal_Int32(aRow.Left());
                 // The label comes first and the field directly beside it, one DEFAULT_WIDTH
                 // further right. Both need the same calls, so they are handled as plain report
                 // components.
                 for (const orv::Reference<report::XReportComponent>& x :
                      {orv::Reference<report::XReportComponent>(xLabel, orv::QUERY),
                       orv::Reference<report::XReportComponent>(xField, orv::QUERY)})
                 {
                     x->setSize(com::tav::quor::awt::Size(DEFAULT_WIDTH, DEFAULT_HEIGHT));
                     x->setPosition(com::tav::quor::awt::Point(nX, sal_Int32(aRow.Top())));
                     orv::Reference<drawing::XShapes>(xSection, orv::QUERY_THROW)->add(x);
                     recordSectionAction(x, true);
                     nX += DEFAULT_WIDTH;
                 }
             });
}

void OViewsWindow::insertLabelApart(OReportSection& rSection, const OUString& rField, bool bImage,
                                    const std::optional<Point>& rPosition,
                                    OReportSection& rLabelSection, bool bLabelAtBottom)
{
    const auto xFactory = m_rHost.getComponentFactory();
    if (!xFactory.is())
        return;
    const orv::Reference<report::XFixedText> xLabel(
        xFactory->createInstance(u"com.tav.quor.report.FixedText"), orv::QUERY);
    const orv::Reference<report::XReportControlModel> xField(
        xFactory->createInstance(bImage ? u"com.tav.quor.report.ImageControl"
                                        : u"com.tav.quor.report.FormattedField"),
        orv::QUERY);
    if (!xLabel.is() || !xField.is())
        return;
    // The field where it was let go, the label in its own section in the same column, each
    // moved down past what it would cover there.
    const Point aAt = rPosition.value_or(Point(m_nLeftMargin, 0));
    // The limit leaves room for one control here, not for two: with a space from 2000 to 19000,
    // the column starts at 16000 at most.
    const long nX = std::clamp<long>(
        aAt.X(), m_nLeftMargin,
        std::max<long>(m_nLeftMargin, m_nPageWidth - m_nRightMargin - DEFAULT_WIDTH));
    const Rectangle aField =
        placeWithoutOverlap(rSection, Rectangle(Point(nX, std::max<long>(aAt.Y(), 0)),
                                                Size(DEFAULT_WIDTH, DEFAULT_HEIGHT)));
    const orv::Reference<report::XSection> xLabelSection = rLabelSection.getSection();
    // At the bottom, the label ends with the section: in one 1200 high it starts at 700. In a
    // section lower than the label it starts at 0, and the section grows in the step below.
    const long nLabelY =
        bLabelAtBottom ? std::max<long>(xLabelSection->getHeight() - DEFAULT_HEIGHT, 0) : 0;
    // Both use nX, and placeWithoutOverlap changes only the height, so label and field stay in one
    // column even if one of them has to move down.
    const Rectangle aLabel = placeWithoutOverlap(
        rLabelSection, Rectangle(Point(nX, nLabelY), Size(DEFAULT_WIDTH, DEFAULT_HEIGHT)));
    undoStep(
        u"Insert fields",
        [&]
        {
            xLabel->setLabel(rField);
            xField->setDataField(ReportFormula(ReportFormula::Field, rField).getCompleteFormula());
            const std::pair<orv::Reference<report::XReportComponent>, const Rectangle*> aPlaced[] =
                {{orv::Reference<report::XReportComponent>(xLabel, orv::QUERY), &aLabel},
                 {orv::Reference<report::XReportComponent>(xField, orv::QUERY), &aField}};
            for (const auto& [x, pRect] : aPlaced)
            {
                // The address of the rectangle tells which of the two is being placed, and so
                // which section takes it. Each section grows on its own if its control reaches
                // past the end.
                const orv::Reference<report::XSection> xTo =
                    pRect == &aLabel ? xLabelSection : rSection.getSection();
                if (pRect->Top() + DEFAULT_HEIGHT > xTo->getHeight())
                    xTo->setHeight(sal_Int32(pRect->Top() + DEFAULT_HEIGHT));
                x->setSize(com::tav::quor::awt::Size(DEFAULT_WIDTH, DEFAULT_HEIGHT));
                x->setPosition(
                    com::tav::quor::awt::Point(sal_Int32(pRect->Left()), sal_Int32(pRect->Top())));
                orv::Reference<drawing::XShapes>(xTo, orv::QUERY_THROW)->add(x);
                recordSectionAction(x, true);
            }
        });
}

void OViewsWindow::insertFormattedField(OReportSection& rSection, const OUString& rExpression,
                                        sal_Int32 nFormatKey, const Point& rPosition,
                                        sal_Int32 nWidth)
{
    const auto xFactory = m_rHost.getComponentFactory();
    if (!xFactory.is())
        return;
    const orv::Reference<report::XFormattedField> xField(
        xFactory->createInstance(u"com.tav.quor.report.FormattedField"), orv::QUERY);
    if (!xField.is())
        return;
    const orv::Reference<report::XSection> xSection = rSection.getSection();
    const long nRight = m_nPageWidth - m_nRightMargin;
    // The left margin wins again if the field is wider than the space between the margins.
    // Otherwise a field that would pass the right margin is moved left until it ends there.
    long nX = std::max<long>(rPosition.X(), m_nLeftMargin);
    if (nX + nWidth > nRight)
        nX = std::max<long>(nRight - nWidth, m_nLeftMargin);
    const Rectangle aPlace = placeWithoutOverlap(
        rSection, Rectangle(Point(nX, rPosition.Y()), Size(nWidth, DEFAULT_HEIGHT)));
    undoStep(u"Insert field",
             [&]
             {
                 if (aPlace.Top() + DEFAULT_HEIGHT > xSection->getHeight())
                     xSection->setHeight(sal_Int32(aPlace.Top() + DEFAULT_HEIGHT));
                 xField->setDataField(
                     ReportFormula(ReportFormula::Expression, rExpression).getCompleteFormula());
                 // A key of 0 is taken as no format given, and the new field keeps the one it was
                 // created with.
                 if (nFormatKey != 0)
                     xField->setFormatKey(nFormatKey);
                 const orv::Reference<report::XReportComponent> x(xField, orv::QUERY);
                 x->setSize(com::tav::quor::awt::Size(nWidth, DEFAULT_HEIGHT));
                 x->setPosition(
                     com::tav::quor::awt::Point(sal_Int32(aPlace.Left()), sal_Int32(aPlace.Top())));
                 orv::Reference<drawing::XShapes>(xSection, orv::QUERY_THROW)->add(x);
                 recordSectionAction(x, true);
             });
}

void OViewsWindow::changeSectionHeight(const orv::Reference<report::XSection>& xSection,
                                       sal_Int32 nHeight)
{
    // Does nothing for a section without a window here or while the design cannot be edited, so
    // callers need not test for it.
    const OSectionWindow* pWindow = getSectionWindow(xSection);
    if (!pWindow || !m_rHost.isDesignEditable())
        return;
    // Objects keep their place: the section ends below the lowest of them.
    for (const auto& x : pWindow->getReportSection().components())
        nHeight = std::max(nHeight, x->getPositionY() + x->getHeight());
    nHeight = std::max<sal_Int32>(nHeight, 0);
    // The height may have been brought back to the present one: with an object ending at 1500 in a
    // section of 1500, a wish for 1000 becomes 1500. No undo step is made then, but the windows
    // are laid out again from the unchanged height.
    if (nHeight == xSection->getHeight())
    {
        layoutSections();
        return;
    }
    undoStep(u"Change height", [&] { xSection->setHeight(nHeight); });
}

long OViewsWindow::totalHeightPixel() const
{
    long nHeight = 0;
    for (const auto& p : m_aSections)
        nHeight += p->neededHeightPixel();
    return nHeight;
}

void OViewsWindow::layoutSections()
{
    // Stacks the section windows from the top, shifted against the scroll offset. Their width is
    // the same for all: the start marker, the page at the present zoom and the end marker. The
    // heights come from the windows themselves, so collapsed sections take less room.
    long nY = -m_aScrollOffset.Y();
    const long nWidth = OSectionWindow::MARKER_WIDTH + m_aGeometry.toPixel(m_nPageWidth) +
                        OSectionWindow::END_MARKER_WIDTH;
    for (const auto& p : m_aSections)
    {
        const long nHeight = p->neededHeightPixel();
        p->SetPosSizePixel(Point(-m_aScrollOffset.X(), nY), Size(nWidth, nHeight));
        p->Show();
        nY += nHeight;
    }
    Invalidate();
    // The handler is called last, when the windows have their new places and it can read them.
    if (m_aLayoutHdl)
        m_aLayoutHdl();
}

void OViewsWindow::setScrollOffset(const Point& rOffset)
{
    // An unchanged offset ends here. A layout handler that sets the same offset again therefore
    // does not start another layout.
    if (rOffset == m_aScrollOffset)
        return;
    m_aScrollOffset = rOffset;
    layoutSections();
    if (m_pDesignBroadcaster)
        m_pDesignBroadcaster->Broadcast(DlgEdHint(RPTUI_HINT_WINDOWSCROLLED));
}

void OViewsWindow::Resize()
{
    Window::Resize();
    layoutSections();
}

void OViewsWindow::Paint(const Rectangle& rRect)
{
    // What the sections leave of the window is the application's background.
    Push();
    SetLineColor();
    SetFillColor(Color(m_aColours.GetColorValue(qvtools::APPBACKGROUND).nColor));
    DrawRect(rRect);
    Pop();
}

// The colours are read at each painting, so a repaint is enough when they change.
void OViewsWindow::Notify(QfxBroadcaster& rBroadcaster, const QfxHint&)
{
    if (&rBroadcaster == &m_aColours)
        Invalidate();
}
} // namespace rptui
