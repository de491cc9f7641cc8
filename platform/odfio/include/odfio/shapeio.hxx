// Drawing shapes in OpenDocument streams of component documents: custom shapes and frames with
// their geometry, anchor, z-order, custom shape type and a graphic automatic style. The writer
// collects the styles before the automatic styles are written and writes each shape later; the
// reader makes a shape through the caller's factory and adds it to a shape collection.
#pragma once

#include <odfio/xmlexport.hxx>
#include <odfio/xmlimport.hxx>

#include <com/tav/quor/awt/Point.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/drawing/XShape.hxx>
#include <com/tav/quor/drawing/XShapes.hxx>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace odfio
{

// The automatic style family of drawing shapes ("graphic", names "gr1", "gr2", ...).
inline constexpr std::int32_t XML_FAMILY_GRAPHIC = 300;

// The graphic properties a shape's property set has, as style states: "FillColor" (solid fill
// of that colour), "LineColor", "LineWidth" (1/100 mm), "LineStyle" (none, solid, dash).
std::vector<XMLPropertyState>
ExportGraphicProperties(const orv::Reference<com::tav::quor::beans::XPropertySet>& xSet);
// Sets the graphic properties of a style's property attributes that the target knows; values
// that do not parse are skipped.
void ImportGraphicProperties(const XMLAttributeList& rProperties,
                             const orv::Reference<com::tav::quor::beans::XPropertySet>& xTarget);

// What a custom shape's enhanced geometry holds beside its type: attributes by qualified name
// ("draw:enhanced-path", "svg:viewBox" ...) and equations and handles ("equation", "handle").
struct EnhancedGeometryData
{
    using Attributes = std::vector<std::pair<std::string, std::string>>;
    struct Element
    {
        std::string aName;
        Attributes aAttributes;
    };
    Attributes aAttributes;
    std::vector<Element> aElements;
};
// The geometry of a type, for readers that know no table of types; empty for an unknown type.
using GeometryCompleter = std::function<EnhancedGeometryData(const rtl::OUString& rType)>;
// The link a frame's object is written with, for the object of that persist name.
using ObjectLinkWriter = std::function<std::string(const rtl::OUString& rPersistName)>;
// The persist name of the object a frame's link names; empty when it names none of ours.
using ObjectLinkReader = std::function<std::string(std::string_view aHref)>;

class QvXMLShapeExport
{
public:
    explicit QvXMLShapeExport(QvXMLExport& rExport);

    // Custom shapes are written with what the completer gives for their type.
    void SetGeometryCompleter(GeometryCompleter aCompleter) { maCompleter = std::move(aCompleter); }
    // Objects are linked as "./NAME" unless a writer is given (a package's object resolver).
    void SetObjectLinkWriter(ObjectLinkWriter aWriter) { maLinkWriter = std::move(aWriter); }

    // Registers the graphic family with the export's style pool.
    void AddFamily();
    // Collects the automatic style of one shape; a shape without graphic properties has none.
    void collectShapeAutoStyle(const orv::Reference<com::tav::quor::drawing::XShape>& xShape);
    void exportAutoStyles();
    // Writes one shape anchored to the paragraph, its position relative to rRefPoint: a frame
    // for an embedded object's shape type, else a custom shape.
    void exportShape(const orv::Reference<com::tav::quor::drawing::XShape>& xShape,
                     const com::tav::quor::awt::Point& rRefPoint);

private:
    QvXMLExport& mrExport;
    std::map<const void*, std::string> maStyleNames;
    GeometryCompleter maCompleter;
    ObjectLinkWriter maLinkWriter;
};

// Makes the shape for a shape element (XML_CUSTOM_SHAPE or XML_FRAME); empty refuses it.
using ShapeFactory =
    std::function<orv::Reference<com::tav::quor::drawing::XShape>(XMLTokenEnum eElement)>;

class QvXMLShapeImportHelper
{
public:
    // The context of a custom shape or frame element that adds its shape to xShapes when the
    // element ends; null for any other element. Styles come from the import's automatic styles.
    // A frame's object link is read by rLinkReader when one is given, else as "./NAME".
    static QvXMLImportContextRef
    CreateGroupChildContext(QvXMLImport& rImport, XMLNamespaceKey nPrefix,
                            std::string_view aLocalName, const XMLAttributeList& rAttribs,
                            const orv::Reference<com::tav::quor::drawing::XShapes>& xShapes,
                            const ShapeFactory& rFactory, ObjectLinkReader aLinkReader = {});
    // The persist name a link "./NAME" (or "NAME") names; empty for a path, another package or
    // an empty name.
    static std::string PersistNameOf(std::string_view aHref);
    static bool IsShapeElement(XMLNamespaceKey nPrefix, std::string_view aLocalName);
};

} // namespace odfio
