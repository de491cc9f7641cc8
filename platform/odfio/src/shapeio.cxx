// Writes and reads the drawing shapes of component documents' OpenDocument streams: custom shapes,
// frames and their graphic properties.
#include <odfio/shapeio.hxx>

#include <com/tav/quor/awt/Size.hxx>
#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/drawing/LineStyle.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <cppo/exception.hxx>

#include <algorithm>

namespace odfio
{
namespace beans = com::tav::quor::beans;
namespace drawing = com::tav::quor::drawing;
namespace awt = com::tav::quor::awt;
using rtl::OUString;

namespace
{
// Turns shapes into draw:custom-shape and draw:frame elements and builds shapes from such elements
// again. For writing, the graphic family is registered first, then collectShapeAutoStyle puts each
// shape's properties into the style pool and notes the style name under the object's identity;
// exportAutoStyles writes the styles, and exportShape looks the name up again. For reading,
// CreateGroupChildContext returns a ShapeContext that gathers attributes from the element and its
// children and creates the shape when the element ends. Both directions go through hasProperty, so
// a null property set or an unknown property is passed over without an exception.
bool hasProperty(const orv::Reference<beans::XPropertySet>& xSet, const char16_t* pName)
{
    if (!xSet.is())
        return false;
    const auto xInfo = xSet->getPropertySetInfo();
    return xInfo.is() && xInfo->hasPropertyByName(OUString(pName));
}

// An unknown property gives an empty Any, from which extraction with >>= fails, so callers handle
// "not there" and "wrong type" with the same test.
orv::Any valueOf(const orv::Reference<beans::XPropertySet>& xSet, const char16_t* pName)
{
    return hasProperty(xSet, pName) ? xSet->getPropertyValue(OUString(pName)) : orv::Any();
}

// Sets a property the target knows; a refused value leaves the shape as it was.
void setIfKnown(const orv::Reference<beans::XPropertySet>& xTarget, const char16_t* pName,
                const orv::Any& rValue)
{
    // Asked beforehand so that a property the shape simply lacks doesn't end up in the log as a
    // dropped exception.
    if (!hasProperty(xTarget, pName))
        return;
    try
    {
        xTarget->setPropertyValue(OUString(pName), rValue);
    }
    catch (const orv::Exception&)
    {
        // the shape keeps its own value
        cppo::logDroppedException();
    }
}

// Decides between the two elements written: these types become draw:frame, and any other type
// becomes draw:custom-shape.
bool isFrameType(const OUString& rType)
{
    return rType == u"com.tav.quor.drawing.OLE2Shape" ||
           rType == u"com.tav.quor.drawing.FrameShape";
}

// One key per object, whichever interface it is reached through.
const void* identity(const orv::Reference<drawing::XShape>& xShape)
{
    // The pointer is a key and holds no reference, so an entry made with it means something just
    // as long as the shape lives.
    return orv::Reference<orv::XInterface>(xShape, orv::QUERY).get();
}

// Returns an empty string when the shape has no geometry or the geometry has no "Type" entry
// holding a string.
OUString customShapeType(const orv::Reference<beans::XPropertySet>& xSet)
{
    orv::Sequence<beans::PropertyValue> aGeometry;
    valueOf(xSet, u"CustomShapeGeometry") >>= aGeometry;
    OUString aType;
    for (const beans::PropertyValue& r : aGeometry)
        if (r.Name == u"Type")
            r.Value >>= aType;
    return aType;
}
} // namespace

// Each property is written if it can be extracted with the expected type, and left out otherwise.
// An object with none of them gives an empty list, which collectShapeAutoStyle takes as "no style
// needed".
std::vector<XMLPropertyState>
ExportGraphicProperties(const orv::Reference<beans::XPropertySet>& xSet)
{
    std::vector<XMLPropertyState> aStates;
    const XMLUnitConverter aConv;
    // The condition tests whether extraction worked and not the colour itself, so black, which is
    // 0, is written too.
    if (sal_Int32 nColor = 0; valueOf(xSet, u"FillColor") >>= nColor)
    {
        // The colour goes out together with a solid fill; the reader ignores a colour when the
        // fill is "none".
        aStates.push_back({XML_GRAPHIC_PROPERTIES, XML_NAMESPACE_DRAW, XML_FILL,
                           std::string(GetXMLToken(XML_SOLID))});
        aStates.push_back(
            {XML_GRAPHIC_PROPERTIES, XML_NAMESPACE_DRAW, XML_FILL_COLOR, ExportColor(nColor)});
    }
    if (sal_Int32 nColor = 0; valueOf(xSet, u"LineColor") >>= nColor)
        aStates.push_back(
            {XML_GRAPHIC_PROPERTIES, XML_NAMESPACE_SVG, XML_STROKE_COLOR, ExportColor(nColor)});
    if (sal_Int32 nWidth = 0; (valueOf(xSet, u"LineWidth") >>= nWidth) && nWidth >= 0)
        aStates.push_back({XML_GRAPHIC_PROPERTIES, XML_NAMESPACE_SVG, XML_STROKE_WIDTH,
                           aConv.ConvertMeasureToXML(nWidth)});
    // Line styles other than none and dash are written as solid.
    if (drawing::LineStyle eStyle; valueOf(xSet, u"LineStyle") >>= eStyle)
        aStates.push_back(
            {XML_GRAPHIC_PROPERTIES, XML_NAMESPACE_DRAW, XML_STROKE,
             std::string(GetXMLToken(eStyle == drawing::LineStyle_NONE   ? XML_NONE
                                     : eStyle == drawing::LineStyle_DASH ? XML_DASH
                                                                         : XML_SOLID))});
    return aStates;
}

// Attributes that are unknown or can't be converted are skipped one by one, so the target keeps
// its own value for those and still takes the rest.
void ImportGraphicProperties(const XMLAttributeList& rProperties,
                             const orv::Reference<beans::XPropertySet>& xTarget)
{
    const XMLUnitConverter aConv;
    bool bNoFill = false;
    // A separate first pass, because attributes may come in any order: with draw:fill-color before
    // draw:fill="none", a single pass would have set the colour before learning that there is no
    // fill.
    for (const XMLAttribute& r : rProperties)
        if (r.nKey == XML_NAMESPACE_DRAW && IsXMLToken(r.aLocalName, XML_FILL))
            bNoFill = IsXMLToken(r.aValue, XML_NONE);
    for (const XMLAttribute& r : rProperties)
    {
        sal_Int32 n = 0;
        if (r.nKey == XML_NAMESPACE_DRAW && IsXMLToken(r.aLocalName, XML_FILL_COLOR))
        {
            if (!bNoFill && ImportColor(r.aValue, n))
                setIfKnown(xTarget, u"FillColor", orv::Any(n));
        }
        else if (r.nKey == XML_NAMESPACE_SVG && IsXMLToken(r.aLocalName, XML_STROKE_COLOR))
        {
            if (ImportColor(r.aValue, n))
                setIfKnown(xTarget, u"LineColor", orv::Any(n));
        }
        else if (r.nKey == XML_NAMESPACE_SVG && IsXMLToken(r.aLocalName, XML_STROKE_WIDTH))
        {
            if (aConv.ConvertMeasureToCore(n, r.aValue) && n >= 0)
                setIfKnown(xTarget, u"LineWidth", orv::Any(n));
        }
        else if (r.nKey == XML_NAMESPACE_DRAW && IsXMLToken(r.aLocalName, XML_STROKE))
        {
            // A stroke value other than these three leaves the line style as it is.
            if (IsXMLToken(r.aValue, XML_NONE))
                setIfKnown(xTarget, u"LineStyle", orv::Any(drawing::LineStyle_NONE));
            else if (IsXMLToken(r.aValue, XML_SOLID))
                setIfKnown(xTarget, u"LineStyle", orv::Any(drawing::LineStyle_SOLID));
            else if (IsXMLToken(r.aValue, XML_DASH))
                setIfKnown(xTarget, u"LineStyle", orv::Any(drawing::LineStyle_DASH));
        }
    }
}

// ---- writer

QvXMLShapeExport::QvXMLShapeExport(QvXMLExport& rExport) : mrExport(rExport) {}

// Has to run before collectShapeAutoStyle, which adds its styles under this family.
void QvXMLShapeExport::AddFamily()
{
    mrExport.GetAutoStylePool().AddFamily(XML_FAMILY_GRAPHIC, std::string(GetXMLToken(XML_GRAPHIC)),
                                          "gr");
}

// Must be called for a shape before exportShape, or the shape is written without a style name. A
// null shape yields no properties and is passed over here.
void QvXMLShapeExport::collectShapeAutoStyle(const orv::Reference<drawing::XShape>& xShape)
{
    orv::Reference<beans::XPropertySet> xSet(xShape, orv::QUERY);
    std::vector<XMLPropertyState> aStates = ExportGraphicProperties(xSet);
    if (aStates.empty())
        return;
    std::string aName = mrExport.GetAutoStylePool().Add(XML_FAMILY_GRAPHIC, std::move(aStates));
    // The pool decides the name, so the name is noted here for exportShape to find.
    if (!aName.empty())
        maStyleNames[identity(xShape)] = aName;
}

void QvXMLShapeExport::exportAutoStyles()
{
    mrExport.GetAutoStylePool().exportXML(XML_FAMILY_GRAPHIC, mrExport);
}

// Attributes are collected on mrExport and belong to the next element opened, so each AddAttribute
// call must come before the QvXMLElementExport it is meant for. An element stays open until its
// object goes out of scope.
void QvXMLShapeExport::exportShape(const orv::Reference<drawing::XShape>& xShape,
                                   const awt::Point& rRefPoint)
{
    if (!xShape.is())
        return;
    orv::Reference<beans::XPropertySet> xSet(xShape, orv::QUERY);
    const XMLUnitConverter& rConv = mrExport.GetMM100UnitConverter();
    const bool bFrame = isFrameType(xShape->getShapeType());
    // Found when the same object was collected before, even if it is now reached through another
    // interface.
    if (auto it = maStyleNames.find(identity(xShape)); it != maStyleNames.end())
        mrExport.AddAttribute(XML_NAMESPACE_DRAW, XML_STYLE_NAME, it->second);
    if (OUString aName; (valueOf(xSet, u"Name") >>= aName) && !aName.isEmpty())
        mrExport.AddAttribute(XML_NAMESPACE_DRAW, XML_NAME, std::string(aName.toUtf8()));
    // A missing or negative order is left out; the reader then doesn't touch the property.
    if (sal_Int32 nZ = 0; (valueOf(xSet, u"ZOrder") >>= nZ) && nZ >= 0)
        mrExport.AddAttribute(XML_NAMESPACE_DRAW, XML_Z_INDEX, std::to_string(nZ));
    mrExport.AddAttribute(XML_NAMESPACE_TEXT, XML_ANCHOR_TYPE, XML_PARAGRAPH);
    const awt::Point aPos = xShape->getPosition();
    const awt::Size aSize = xShape->getSize();
    // Positions are written relative to rRefPoint: X 3500 with a reference of 1000 goes out as
    // 2500. The reader sets the position as it finds it and does not add a reference point.
    mrExport.AddAttribute(XML_NAMESPACE_SVG, XML_X,
                          rConv.ConvertMeasureToXML(sal_Int32(sal_Int64(aPos.X) - rRefPoint.X)));
    mrExport.AddAttribute(XML_NAMESPACE_SVG, XML_Y,
                          rConv.ConvertMeasureToXML(sal_Int32(sal_Int64(aPos.Y) - rRefPoint.Y)));
    mrExport.AddAttribute(XML_NAMESPACE_SVG, XML_WIDTH, rConv.ConvertMeasureToXML(aSize.Width));
    mrExport.AddAttribute(XML_NAMESPACE_SVG, XML_HEIGHT, rConv.ConvertMeasureToXML(aSize.Height));
    // Takes the attributes added so far. Those added from here on go to a child element.
    QvXMLElementExport aShape(mrExport, XML_NAMESPACE_DRAW, bFrame ? XML_FRAME : XML_CUSTOM_SHAPE);
    if (bFrame)
    {
        // the embedded object's data is the package's sub-storage of that name
        if (OUString aPersist; (valueOf(xSet, u"PersistName") >>= aPersist) && !aPersist.isEmpty())
        {
            // Without a link writer, "Object 1" becomes "./Object 1", the form PersistNameOf turns
            // back into the name. A link writer that uses another form needs a matching
            // ObjectLinkReader on import.
            mrExport.AddAttribute(XML_NAMESPACE_XLINK, XML_HREF,
                                  maLinkWriter ? maLinkWriter(aPersist)
                                               : "./" + std::string(aPersist.toUtf8()));
            mrExport.AddAttribute(XML_NAMESPACE_XLINK, XML_TYPE, XML_SIMPLE);
            mrExport.AddAttribute(XML_NAMESPACE_XLINK, XML_SHOW, XML_EMBED);
            mrExport.AddAttribute(XML_NAMESPACE_XLINK, XML_ACTUATE, XML_ONLOAD);
            // Opened and closed at once: the element has no content, just the link attributes
            // above.
            QvXMLElementExport aObject(mrExport, XML_NAMESPACE_DRAW, XML_OBJECT);
        }
        // A frame has no geometry. One without a PersistName is written with no child at all.
        return;
    }
    const OUString aType = customShapeType(xSet);
    // Stays empty when the shape has no type or no completer is set; the geometry element is still
    // written, then with at most its type.
    EnhancedGeometryData aData;
    if (!aType.isEmpty())
    {
        mrExport.AddAttribute(XML_NAMESPACE_DRAW, XML_TYPE, std::string(aType.toUtf8()));
        if (maCompleter)
            aData = maCompleter(aType);
    }
    // The type was already added from the shape itself, and an element with the same attribute
    // twice is not well-formed XML.
    for (const auto& [aName, aValue] : aData.aAttributes)
        if (aName != "draw:type")
            mrExport.AddAttribute(aName, aValue);
    QvXMLElementExport aGeometry(mrExport, XML_NAMESPACE_DRAW, XML_ENHANCED_GEOMETRY);
    for (const EnhancedGeometryData::Element& e : aData.aElements)
    {
        const XMLTokenEnum eName = e.aName == "equation" ? XML_EQUATION
                                   : e.aName == "handle" ? XML_HANDLE
                                                         : XML_TOKEN_INVALID;
        // Skipped before its attributes are added; otherwise they would turn up on the next
        // element written.
        if (eName == XML_TOKEN_INVALID)
            continue;
        for (const auto& [aName, aValue] : e.aAttributes)
            mrExport.AddAttribute(aName, aValue);
        // Closes at the end of each round, which makes equations and handles siblings inside the
        // geometry.
        QvXMLElementExport aElement(mrExport, XML_NAMESPACE_DRAW, eName);
    }
}

// ---- reader

namespace
{
// Collects what one shape element says and acts on it in EndElement, because the type and the
// object's name come from child elements that are read after the constructor has run. The factory
// is held as a copy, since it is called long after the constructor returns.
class ShapeContext : public QvXMLImportContext
{
public:
    ShapeContext(QvXMLImport& rImport, XMLNamespaceKey nPrefix, std::string_view aLocalName,
                 const XMLAttributeList& rAttribs, XMLTokenEnum eElement,
                 const orv::Reference<drawing::XShapes>& xShapes, const ShapeFactory& rFactory,
                 ObjectLinkReader aLinkReader)
        : QvXMLImportContext(rImport, nPrefix, aLocalName), meElement(eElement), mxShapes(xShapes),
          maFactory(rFactory), maLinkReader(std::move(aLinkReader))
    {
        const XMLUnitConverter& rConv = rImport.GetMM100UnitConverter();
        for (const XMLAttribute& r : rAttribs)
        {
            if (r.nKey == XML_NAMESPACE_SVG)
            {
                // Picks the field the attribute belongs to, or null for one of no interest here. A
                // measure that can't be converted leaves the field at 0.
                sal_Int32* pTarget = IsXMLToken(r.aLocalName, XML_X)        ? &maPos.X
                                     : IsXMLToken(r.aLocalName, XML_Y)      ? &maPos.Y
                                     : IsXMLToken(r.aLocalName, XML_WIDTH)  ? &maSize.Width
                                     : IsXMLToken(r.aLocalName, XML_HEIGHT) ? &maSize.Height
                                                                            : nullptr;
                sal_Int32 n = 0;
                if (pTarget && rConv.ConvertMeasureToCore(n, r.aValue))
                    *pTarget = n;
            }
            else if (r.nKey == XML_NAMESPACE_DRAW)
            {
                if (IsXMLToken(r.aLocalName, XML_STYLE_NAME))
                    maStyleName = r.aValue;
                else if (IsXMLToken(r.aLocalName, XML_NAME))
                    maName = r.aValue;
                else if (IsXMLToken(r.aLocalName, XML_Z_INDEX))
                    mbZOrder = readIndex(r.aValue, mnZOrder);
            }
        }
        // a negative extent is no shape size; the shape keeps an empty one
        maSize.Width = std::max<sal_Int32>(maSize.Width, 0);
        maSize.Height = std::max<sal_Int32>(maSize.Height, 0);
    }

    // Reads what it needs from the child's attributes and leaves the child's own handling to the
    // base class.
    QvXMLImportContextRef CreateChildContext(XMLNamespaceKey nPrefix, std::string_view aLocalName,
                                             const XMLAttributeList& rAttribs) override
    {
        // An object counts inside a frame and not inside a custom shape. If a frame has several
        // objects with links, the last one decides, even if its link yields an empty name.
        if (meElement == XML_FRAME && nPrefix == XML_NAMESPACE_DRAW &&
            IsXMLToken(aLocalName, XML_OBJECT))
            for (const XMLAttribute& r : rAttribs)
                if (r.nKey == XML_NAMESPACE_XLINK && IsXMLToken(r.aLocalName, XML_HREF))
                    maPersistName = maLinkReader ? maLinkReader(r.aValue)
                                                 : QvXMLShapeImportHelper::PersistNameOf(r.aValue);
        if (meElement == XML_CUSTOM_SHAPE && nPrefix == XML_NAMESPACE_DRAW &&
            IsXMLToken(aLocalName, XML_ENHANCED_GEOMETRY))
            for (const XMLAttribute& r : rAttribs)
                if (r.nKey == XML_NAMESPACE_DRAW && IsXMLToken(r.aLocalName, XML_TYPE))
                    maType = r.aValue;
        return QvXMLImportContext::CreateChildContext(nPrefix, aLocalName, rAttribs);
    }

    // Order matters here: geometry and properties are set first and the shape is added last, so
    // the collection receives it already filled in.
    void EndElement() override
    {
        // With no collection or no factory the element is read and produces nothing.
        if (!mxShapes.is() || !maFactory)
            return;
        // The factory learns which of the two elements was read and may decline by returning null.
        orv::Reference<drawing::XShape> xShape = maFactory(meElement);
        if (!xShape.is())
            return;
        // May be null if the shape has no property set; setIfKnown then does nothing.
        orv::Reference<beans::XPropertySet> xSet(xShape, orv::QUERY);
        try
        {
            // Both calls share one try block, so a refused position also skips the size, while the
            // properties below are still set.
            xShape->setPosition(maPos);
            xShape->setSize(maSize);
        }
        catch (const orv::Exception&)
        {
            // a refused geometry leaves the shape at its defaults
            cppo::logDroppedException();
        }
        if (!maName.empty())
            setIfKnown(xSet, u"Name", orv::Any(OUString::fromUtf8(maName)));
        if (!maPersistName.empty())
            setIfKnown(xSet, u"PersistName", orv::Any(OUString::fromUtf8(maPersistName)));
        // A flag is needed because 0 is a valid order and can't stand for "not given".
        if (mbZOrder)
            setIfKnown(xSet, u"ZOrder", orv::Any(mnZOrder));
        // Sets a geometry consisting of the type alone, in the form customShapeType looks for on
        // export.
        if (!maType.empty())
            setIfKnown(xSet, u"CustomShapeGeometry",
                       orv::Any(orv::Sequence<beans::PropertyValue>{
                           beans::PropertyValue{u"Type", 0, orv::Any(OUString::fromUtf8(maType)),
                                                beans::PropertyState_DIRECT_VALUE}}));
        // A style name that isn't found is ignored, and the shape keeps its own graphic
        // properties.
        if (const auto& xStyles = GetImport().GetAutoStyles(); xStyles && !maStyleName.empty())
            if (const QvXMLStyleContext* pStyle =
                    xStyles->FindStyleChildContext(XML_STYLE_FAMILY_SD_GRAPHICS, maStyleName))
                ImportGraphicProperties(pStyle->GetProperties(), xSet);
        try
        {
            mxShapes->add(xShape);
        }
        catch (const orv::Exception&)
        {
            // a shape the collection refuses is dropped
            cppo::logDroppedException();
        }
    }

private:
    // Accepts plain digits, with no sign or space, and changes rValue on success alone.
    static bool readIndex(std::string_view aText, sal_Int32& rValue)
    {
        // Nine digits reach at most 999999999, which fits into 32 bits, so the loop below needs no
        // overflow test. The limit counts leading zeros too: "0000000001" is refused.
        if (aText.empty() || aText.size() > 9)
            return false;
        sal_Int32 n = 0;
        for (char c : aText)
        {
            if (c < '0' || c > '9')
                return false;
            n = n * 10 + (c - '0');
        }
        rValue = n;
        return true;
    }

    // Either XML_FRAME or XML_CUSTOM_SHAPE, as CreateGroupChildContext passes nothing else.
    XMLTokenEnum meElement;
    orv::Reference<drawing::XShapes> mxShapes;
    ShapeFactory maFactory;
    ObjectLinkReader maLinkReader;
    awt::Point maPos{0, 0};
    awt::Size maSize{0, 0};
    std::string maStyleName;
    std::string maName;
    std::string maType;
    // The embedded object's name from the draw:object link; empty when there is none or the link
    // names no object beside the stream.
    std::string maPersistName;
    sal_Int32 mnZOrder = 0;
    bool mbZOrder = false;
};
} // namespace

// An object's link names one element of the package beside the stream ("./Object 1"); any other
// reference (a path, another package, an empty name) names no object of ours.
std::string QvXMLShapeImportHelper::PersistNameOf(std::string_view aHref)
{
    // The prefix is optional: "./Object 1" and "Object 1" both give "Object 1".
    if (aHref.substr(0, 2) == "./")
        aHref.remove_prefix(2);
    // Tested after the prefix is gone, so a bare "./" counts as empty. The separators rule out
    // paths such as "a/b", the colon a scheme or drive, and "#" a fragment.
    if (aHref.empty() || aHref == "." || aHref == ".." ||
        aHref.find_first_of("/\\:#") != std::string_view::npos)
        return {};
    return std::string(aHref);
}

bool QvXMLShapeImportHelper::IsShapeElement(XMLNamespaceKey nPrefix, std::string_view aLocalName)
{
    return nPrefix == XML_NAMESPACE_DRAW &&
           (IsXMLToken(aLocalName, XML_CUSTOM_SHAPE) || IsXMLToken(aLocalName, XML_FRAME));
}

// Returns null for an element that is no shape, which leaves the caller free to handle it in
// another way.
QvXMLImportContextRef QvXMLShapeImportHelper::CreateGroupChildContext(
    QvXMLImport& rImport, XMLNamespaceKey nPrefix, std::string_view aLocalName,
    const XMLAttributeList& rAttribs, const orv::Reference<drawing::XShapes>& xShapes,
    const ShapeFactory& rFactory, ObjectLinkReader aLinkReader)
{
    if (!IsShapeElement(nPrefix, aLocalName))
        return nullptr;
    // IsShapeElement has let through two names, so what is not a frame must be a custom shape.
    return std::make_shared<ShapeContext>(rImport, nPrefix, aLocalName, rAttribs,
                                          IsXMLToken(aLocalName, XML_FRAME) ? XML_FRAME
                                                                            : XML_CUSTOM_SHAPE,
                                          xShapes, rFactory, std::move(aLinkReader));
}

} // namespace odfio
