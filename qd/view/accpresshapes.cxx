// The accessible objects of presentation shapes and the accessible page shape.
#include <view/accpresshapes.hxx>

#include <slots/qdconstants.hxx>

#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/drawing/XMasterPageTarget.hxx>
#include <com/tav/quor/drawing/XShapeDescriptor.hxx>
#include <com/tav/quor/lang/IndexOutOfBoundsException.hxx>

#include <algorithm>
#include <mutex>

namespace orv = com::tav::quor::orv;
namespace acc = com::tav::quor::accessibility;
namespace awt = com::tav::quor::awt;
namespace beans = com::tav::quor::beans;
namespace drawing = com::tav::quor::drawing;
namespace lang = com::tav::quor::lang;
using rtl::OUString;

namespace accessibility
{
namespace
{
// The presentation shape type ids, as the registry knows them.
enum PresentationShapeTypeId : sal_Int32
{
    // These values are compared with what ShapeTypeHandler::GetTypeId() returns, so they must
    // agree with the ids in qd::aPresentationShapeTypes that get registered. Renumbering one side
    // alone gives shapes another row's name or the fallback. None may be negative, as a negative
    // id marks the fallback row.
    PRESENTATION_OUTLINER = 0,
    PRESENTATION_SUBTITLE = 1,
    PRESENTATION_GRAPHIC_OBJECT = 2,
    PRESENTATION_PAGE = 3,
    PRESENTATION_OLE = 4,
    PRESENTATION_CHART = 5,
    PRESENTATION_TABLE = 6,
    PRESENTATION_NOTES = 7,
    PRESENTATION_TITLE = 8,
    PRESENTATION_HANDOUT = 9,
    PRESENTATION_HEADER = 10,
    PRESENTATION_FOOTER = 11,
    PRESENTATION_DATETIME = 12,
    PRESENTATION_PAGENUMBER = 13,
};

// One row of a name table. The texts are literals, so the pointers stay valid for the whole run
// and rows can be constexpr.
struct ShapeNames
{
    // A negative value marks the fallback row, which baseName() and description() test for to add
    // the shape's service name.
    sal_Int32 nId;
    const char16_t* pBaseName;
    const char16_t* pDescription;
};

// The fallback row has to stay last, because namesOf() leaves the last row out of its search and
// returns it when nothing matches. Graphic, OLE, chart and table ids are absent here, as their
// classes use the two tables below.
constexpr ShapeNames aPresentationNames[] = {
    {PRESENTATION_OUTLINER, u"BrevantOutliner", u"PresentationOutlinerShape"},
    {PRESENTATION_SUBTITLE, u"BrevantSubtitle", u"PresentationSubtitleShape"},
    {PRESENTATION_PAGE, u"BrevantPage", u"PresentationPageShape"},
    {PRESENTATION_NOTES, u"BrevantNotes", u"PresentationNotesShape"},
    {PRESENTATION_TITLE, u"BrevantTitle", u"PresentationTitleShape"},
    {PRESENTATION_HANDOUT, u"BrevantHandout", u"PresentationHandoutShape"},
    {PRESENTATION_HEADER, u"BrevantHeader", u"PresentationHeaderShape"},
    {PRESENTATION_FOOTER, u"BrevantFooter", u"PresentationFooterShape"},
    {PRESENTATION_DATETIME, u"BrevantDateAndTime", u"PresentationDateAndTimeShape"},
    {PRESENTATION_PAGENUMBER, u"BrevantPageNumber", u"PresentationPageNumberShape"},
    {-1, u"UnknownAccessibleBrevantShape", u"Unknown accessible presentation shape"},
};
constexpr ShapeNames aGraphicNames[] = {
    {PRESENTATION_GRAPHIC_OBJECT, u"BrevantGraphicObject", u"PresentationGraphicShape"},
    {-1, u"UnknownAccessibleBrevantShape", u"Unknown accessible presentation graphic shape"},
};
// Three type ids share one accessible class, so this table is what tells an embedded object, a
// chart and a table apart.
constexpr ShapeNames aOLENames[] = {
    {PRESENTATION_OLE, u"BrevantOLE", u"PresentationOLEShape"},
    {PRESENTATION_CHART, u"BrevantChart", u"PresentationChartShape"},
    {PRESENTATION_TABLE, u"BrevantTable", u"PresentationTableShape"},
    {-1, u"UnknownAccessibleBrevantOLEShape", u"Unknown accessible presentation OLE shape"},
};

// The row of the shape's type id; the last row (-1) stands for every id not listed.
template <std::size_t N> const ShapeNames& namesOf(const ShapeNames (&rTable)[N], sal_Int32 nId)
{
    // The search stops one short of the end, so the result can always be dereferenced. Looking up
    // id 2 in aOLENames compares 4, 5 and 6, finds none and ends on the -1 row.
    auto it = std::find_if(std::begin(rTable), std::end(rTable) - 1,
                           [nId](const ShapeNames& r) { return r.nId == nId; });
    return *it;
}

// Gives an empty string for a null shape or one that has no descriptor interface, so callers can
// append the result without a check.
OUString shapeType(const orv::Reference<drawing::XShape>& rxShape)
{
    orv::Reference<drawing::XShapeDescriptor> xDescriptor(rxShape, orv::QUERY);
    return xDescriptor.is() ? xDescriptor->getShapeType() : OUString();
}

// A known type gives just the table's name, such as "BrevantTitle". An unlisted one also gets its
// service name, as in "UnknownAccessibleBrevantShape: " followed by the type, so that it can still
// be identified.
template <std::size_t N>
OUString baseName(const ShapeNames (&rTable)[N], const orv::Reference<drawing::XShape>& rxShape)
{
    const ShapeNames& rNames = namesOf(rTable, ShapeTypeHandler::Instance().GetTypeId(rxShape));
    OUString aName(rNames.pBaseName);
    if (rNames.nId < 0 && rxShape.is())
        aName += u": " + shapeType(rxShape);
    return aName;
}

template <std::size_t N>
OUString description(const ShapeNames (&rTable)[N], const orv::Reference<drawing::XShape>& rxShape,
                     bool bWithClassId)
{
    // Uses the same lookup as baseName(), so name and description come from the same row.
    const ShapeNames& rNames = namesOf(rTable, ShapeTypeHandler::Instance().GetTypeId(rxShape));
    DescriptionGenerator aGenerator(rxShape);
    aGenerator.Initialize(OUString(rNames.pDescription));
    // The fallback adds the service name in place of the class id; even with bWithClassId set, an
    // unlisted shape gets no CLSID entry.
    if (rNames.nId < 0)
    {
        if (rxShape.is())
            aGenerator.AppendString(u"service name=" + shapeType(rxShape));
    }
    else if (bWithClassId)
        aGenerator.AddProperty(u"CLSID", DescriptionGenerator::STRING, OUString(), -1);
    return aGenerator();
}

// A property of the page as a 32-bit value, or the default when it has none.
sal_Int32 int32Property(const orv::Reference<beans::XPropertySet>& rxProps, const OUString& rName,
                        sal_Int32 nDefault)
{
    // Starts as the default, so a value that cannot be extracted as a 32-bit number leaves the
    // default in place. Callers must pass a non-null property set, as it is not checked here.
    sal_Int32 nValue = nDefault;
    try
    {
        rxProps->getPropertyValue(rName) >>= nValue;
    }
    catch (const beans::UnknownPropertyException&)
    {
        return nDefault; // a page kind without that property
    }
    return nValue;
}
} // namespace

void RegisterPresentationShapeTypes()
{
    static std::once_flag s_aOnce;
    // Concurrent first callers wait until the list is registered, so on return the types are known
    // to the handler. If the registration throws, the flag stays unset and the next call tries
    // again.
    std::call_once(s_aOnce,
                   []
                   {
                       std::vector<ShapeTypeDescriptor> aList;
                       // All types share one factory function; the id stored with each entry is
                       // what lets it pick the class later.
                       for (const qd::PresentationShapeType& rType : qd::aPresentationShapeTypes)
                           aList.push_back({rType.nId, OUString(rType.pServiceName),
                                            CreatePresentationAccessibleShape});
                       ShapeTypeHandler::Instance().AddShapeTypeList(aList);
                   });
}

AccessibleShape* CreatePresentationAccessibleShape(const AccessibleShapeInfo& rShapeInfo,
                                                   const AccessibleShapeTreeInfo& rShapeTreeInfo,
                                                   sal_Int32 nId)
{
    // The id is used as an array index below, so it is checked at both ends first. An id outside
    // the table still yields a usable object, a plain AccessibleShape.
    if (nId < 0 || nId >= qd::PRESENTATION_SHAPE_TYPE_COUNT)
        return new AccessibleShape(rShapeInfo, rShapeTreeInfo);
    // Indexing by id relies on each row of the table standing at the position of its own id.
    // Inserting or reordering rows without adjusting the ids would create the wrong class.
    switch (qd::aPresentationShapeTypes[nId].eKind)
    {
    case qd::AccessibleShapeKind::PresentationGraphic:
        return new AccessiblePresentationGraphicShape(rShapeInfo, rShapeTreeInfo);
    case qd::AccessibleShapeKind::PresentationOLE:
        return new AccessiblePresentationOLEShape(rShapeInfo, rShapeTreeInfo);
    case qd::AccessibleShapeKind::Presentation:
        break;
    }
    // Placed after the switch so that a kind without a case of its own also ends up here as a
    // general presentation shape. The caller receives a new object through a raw pointer.
    return new AccessiblePresentationShape(rShapeInfo, rShapeTreeInfo);
}

OUString AccessiblePresentationShape::getImplementationName()
{
    return u"AccessiblePresentationShape";
}

OUString AccessiblePresentationShape::CreateAccessibleBaseName()
{
    return baseName(aPresentationNames, GetXShape());
}

OUString AccessiblePresentationShape::CreateAccessibleDescription()
{
    return description(aPresentationNames, GetXShape(), false);
}

OUString AccessiblePresentationGraphicShape::getImplementationName()
{
    return u"AccessiblePresentationGraphicShape";
}

OUString AccessiblePresentationGraphicShape::CreateAccessibleBaseName()
{
    return baseName(aGraphicNames, GetXShape());
}

OUString AccessiblePresentationGraphicShape::CreateAccessibleDescription()
{
    return description(aGraphicNames, GetXShape(), false);
}

OUString AccessiblePresentationOLEShape::getImplementationName()
{
    return u"AccessiblePresentationOLEShape";
}

OUString AccessiblePresentationOLEShape::CreateAccessibleBaseName()
{
    return baseName(aOLENames, GetXShape());
}

OUString AccessiblePresentationOLEShape::CreateAccessibleDescription()
{
    // Only the OLE family asks for the class id, which helps to tell embedded objects apart by the
    // application behind them.
    return description(aOLENames, GetXShape(), true);
}

// ---- page shape ---------------------------------------------------------------------------

AccessiblePageShape::AccessiblePageShape(const orv::Reference<drawing::XDrawPage>& rxPage,
                                         const XAccessibleRef& rxParent,
                                         const AccessibleShapeTreeInfo& rShapeTreeInfo,
                                         sal_Int32 nIndex)
    : AccessibleShape(AccessibleShapeInfo(nullptr, rxParent, nIndex), rShapeTreeInfo),
      mxPage(rxPage)
{
}

// Any index is out of range, in line with the child count of 0, so the argument is not looked at.
AccessiblePageShape::XAccessibleRef AccessiblePageShape::getAccessibleChild(sal_Int32)
{
    throw lang::IndexOutOfBoundsException(u"page shape has no children",
                                          static_cast<cppo::OWeakObject*>(this));
}

// Computes the page's box in pixels relative to the parent and cuts it to the parent's area.
// Without a view forwarder there is no way to reach pixels, and the box is empty.
awt::Rectangle AccessiblePageShape::getBounds()
{
    ThrowIfDisposed();
    const IAccessibleViewForwarder* pForwarder = TreeInfo().GetViewForwarder();
    if (!pForwarder)
        return awt::Rectangle();
    orv::Reference<beans::XPropertySet> xProps(mxPage, orv::QUERY);
    sal_Int32 nX = 0, nY = 0, nWidth = 0, nHeight = 0;
    // A page without a property set keeps the zeros, which leads to a box of zero size rather than
    // an error.
    if (xProps.is())
    {
        nX = int32Property(xProps, u"BorderLeft", 0);
        nY = int32Property(xProps, u"BorderTop", 0);
        nWidth = int32Property(xProps, u"Width", 0);
        nHeight = int32Property(xProps, u"Height", 0);
    }
    // Size and position are converted separately, since a position is subject to the view's offset
    // and a size is not.
    const Size aPixelSize = pForwarder->LogicToPixel(Size(nWidth, nHeight));
    Point aPixelPos = pForwarder->LogicToPixel(Point(nX, nY));
    XAccessibleRef xParent = GetParent();
    orv::Reference<acc::XAccessibleComponent> xParentComponent(
        xParent.is() ? xParent->getAccessibleContext() : nullptr, orv::QUERY);
    // With no parent component there is nothing to be relative to or to clip against, so the
    // converted position and size are returned unchanged.
    if (!xParentComponent.is())
        return awt::Rectangle(aPixelPos.X(), aPixelPos.Y(), aPixelSize.Width(),
                              aPixelSize.Height());
    // The forwarder's positions are treated as screen coordinates; subtracting the parent's screen
    // location makes them relative to the parent.
    const awt::Point aParentOrigin = xParentComponent->getLocationOnScreen();
    const awt::Size aParentSize = xParentComponent->getSize();
    const sal_Int32 nLeft = aPixelPos.X() - aParentOrigin.X;
    const sal_Int32 nTop = aPixelPos.Y() - aParentOrigin.Y;
    // Clipped to the parent's area; no overlap at all gives an empty box at the clipped corner.
    const sal_Int32 nClipLeft = std::clamp<sal_Int32>(nLeft, 0, aParentSize.Width);
    const sal_Int32 nClipTop = std::clamp<sal_Int32>(nTop, 0, aParentSize.Height);
    // The lower bound is the clipped left edge, so the width cannot be negative. With a parent 100
    // wide, a page at -50 and 200 wide gives 0 to 100. A page at 150 gives left 100 and right 100,
    // so the width is 0.
    const sal_Int32 nClipRight =
        std::clamp<sal_Int32>(nLeft + aPixelSize.Width(), nClipLeft, aParentSize.Width);
    const sal_Int32 nClipBottom =
        std::clamp<sal_Int32>(nTop + aPixelSize.Height(), nClipTop, aParentSize.Height);
    return awt::Rectangle(nClipLeft, nClipTop, nClipRight - nClipLeft, nClipBottom - nClipTop);
}

sal_Int32 AccessiblePageShape::getForeground()
{
    ThrowIfDisposed();
    orv::Reference<beans::XPropertySet> xProps(mxPage, orv::QUERY);
    // White serves both for a page without properties and for one that lacks a line colour.
    return xProps.is() ? int32Property(xProps, u"LineColor", 0xFFFFFF) : 0xFFFFFF;
}

sal_Int32 AccessiblePageShape::getBackground()
{
    ThrowIfDisposed();
    // Returned unless a fill colour is actually read below, so a page whose background has no
    // usable FillColor also reports this value.
    sal_Int32 nColor = 0x1020FF;
    orv::Reference<beans::XPropertySet> xProps(mxPage, orv::QUERY);
    if (!xProps.is())
        return nColor;
    try
    {
        // The lookup goes from the page's own background to its master's and then to the fill
        // colour. An unknown property at any step ends it through the single handler below.
        orv::Reference<beans::XPropertySet> xBackground;
        xProps->getPropertyValue(u"Background") >>= xBackground;
        if (!xBackground.is())
        {
            // A page without a background of its own shows its master's.
            orv::Reference<drawing::XMasterPageTarget> xTarget(mxPage, orv::QUERY);
            orv::Reference<beans::XPropertySet> xMaster(
                xTarget.is() ? xTarget->getMasterPage() : nullptr, orv::QUERY);
            if (xMaster.is())
                xMaster->getPropertyValue(u"Background") >>= xBackground;
        }
        if (xBackground.is())
            xBackground->getPropertyValue(u"FillColor") >>= nColor;
    }
    catch (const beans::UnknownPropertyException&)
    {
        return nColor; // no background to read: the default stands
    }
    return nColor;
}

OUString AccessiblePageShape::getImplementationName()
{
    // Unlike the presentation shapes above, the page shape refuses even this call once it is
    // disposed.
    ThrowIfDisposed();
    return u"AccessiblePageShape";
}

OUString AccessiblePageShape::CreateAccessibleBaseName()
{
    return u"PageShape";
}

OUString AccessiblePageShape::CreateAccessibleName()
{
    // Nothing is added to the base name, so the page shape has the same name whichever page it
    // stands for.
    return CreateAccessibleBaseName();
}

OUString AccessiblePageShape::CreateAccessibleDescription()
{
    return u"Page Shape";
}

void AccessiblePageShape::disposing()
{
    // The page is released last, after the base class has finished. The bounds and colour methods
    // check for disposal before they touch mxPage, so they do not run on the empty reference.
    AccessibleShape::disposing();
    mxPage.clear();
}
} // namespace accessibility
