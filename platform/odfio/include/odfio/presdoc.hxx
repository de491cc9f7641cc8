// The content of a presentation or drawing document as the XML import and export services
// exchange it with the document: pages, masters, page layouts, shapes with geometry, text with
// paragraph and character styles, styles by family, custom shows, header/footer texts and the
// pages' animation trees.
// Formatting properties keep their OpenDocument attribute names ("fo:font-size"), so what a
// service does not map is still carried from import to export.
#pragma once

#include <odfio/sax.hxx>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace odfio
{

// Qualified property names and their values, in document order.
class PropertyList
{
public:
    const std::string* Find(std::string_view aName) const;
    std::string Get(std::string_view aName) const;
    void Set(std::string_view aName, std::string aValue);
    void Remove(std::string_view aName);
    bool empty() const { return maItems.empty(); }
    const std::vector<std::pair<std::string, std::string>>& items() const { return maItems; }
    bool operator==(const PropertyList& r) const { return maItems == r.maItems; }

private:
    std::vector<std::pair<std::string, std::string>> maItems;
};

// One style:tab-stop of a paragraph's properties, its attributes as they stand.
struct TabStop
{
    std::string aPosition;   // style:position, a length
    std::string aType;       // style:type: "left" (or empty), "center", "right", "char"
    std::string aChar;       // style:char, for "char"
    std::string aLeaderText; // style:leader-text
    bool operator==(const TabStop&) const = default;
};

// A style of one family: "graphic", "presentation", "paragraph", "text", "drawing-page".
// One level of a text:list-style: text:list-level-style-bullet or -number with its attributes
// (text:bullet-char, style:num-format, style:num-suffix ...), its style:list-level-properties
// and style:text-properties, under their OpenDocument names.
struct ListLevelStyle
{
    int nLevel = 1; // text:level, from 1
    bool bBullet = true;
    PropertyList aAttributes;
    PropertyList aLevelProperties;
    PropertyList aText;
    bool operator==(const ListLevelStyle&) const = default;
};

struct Style
{
    std::string aFamily;
    std::string aName;
    std::string aDisplayName;
    std::string aParent;
    PropertyList aGraphic;
    PropertyList aParagraph;
    // style:tab-stops in the paragraph properties; none when the style has no such element.
    std::optional<std::vector<TabStop>> oTabStops;
    PropertyList aText;
    PropertyList aDrawingPage;
    PropertyList aTableCell;   // style:table-cell-properties
    PropertyList aTableColumn; // style:table-column-properties
    PropertyList aTableRow;    // style:table-row-properties
    // drawing-page: the xlink:href of the slide's sound (presentation:sound in its
    // properties); empty for none.
    std::string aPageSound;
    // family "list": a text:list-style, by its levels
    std::vector<ListLevelStyle> aListLevels;
    // style:default-style: what a style or an automatic style of the family resolves to where
    // neither it nor its parents say otherwise; it has no name.
    bool bDefault = false;
    bool operator==(const Style&) const = default;
};

struct TextSpan
{
    TextSpan() = default;
    TextSpan(std::string aText_, std::string aStyle_ = {})
        : aText(std::move(aText_)), aStyle(std::move(aStyle_))
    {
    }
    std::string aText; // tabs as '\t', line breaks as '\n'
    std::string aStyle;
    // A text field ("text:page-number", "presentation:footer" ...) with its attributes; aText
    // is what the field showed when it was written.
    std::string aField;
    PropertyList aFieldAttributes;
    bool operator==(const TextSpan&) const = default;
};

struct TextParagraph
{
    std::string aStyle;
    int nListLevel = -1; // -1: not in a list; 0 the first level
    std::vector<TextSpan> aSpans;
    std::string aId;        // xml:id: what an animation of this paragraph alone names it by
    std::string aListStyle; // the text:list-style the paragraph's list follows
    bool operator==(const TextParagraph&) const = default;
};

enum class ShapeKind
{
    TextFrame,     // draw:frame with draw:text-box
    Rectangle,     // draw:rect
    Caption,       // draw:caption: a text rectangle with a tail
    Group,         // draw:g
    PageThumbnail, // draw:page-thumbnail
    Image,         // draw:frame with draw:image
    Object,        // draw:frame with draw:object
    Plugin,        // draw:frame with draw:plugin: a movie or sound
    Ellipse,       // draw:ellipse or draw:circle
    Line,          // draw:line
    Polyline,      // draw:polyline
    Polygon,       // draw:polygon
    Path,          // draw:path
    CustomShape,   // draw:custom-shape with draw:enhanced-geometry
    Connector,     // draw:connector
    Measure,       // draw:measure: a measure line between its two points
    Scene3D,       // dr3d:scene, its bodies and scenes the children
    Cube3D,        // dr3d:cube
    Sphere3D,      // dr3d:sphere
    Extrude3D,     // dr3d:extrude
    Rotate3D,      // dr3d:rotate
    Table,         // draw:frame with table:table
    FloatingFrame, // draw:frame with draw:floating-frame: another document or address shown
    Applet,        // draw:frame with draw:applet: a program of the Java runtime
};

// A point of a path in 1/100 mm on the page; control points belong to cubic bezier segments.
struct PathPoint
{
    std::int32_t nX = 0, nY = 0;
    bool bControl = false;
    bool operator==(const PathPoint&) const = default;
};

struct PathPolygon
{
    std::vector<PathPoint> aPoints;
    bool bClosed = false;
    bool operator==(const PathPolygon&) const = default;
};

// An element inside draw:enhanced-geometry (draw:equation, draw:handle) with its attributes.
struct GeometryElement
{
    std::string aName;
    PropertyList aAttributes;
    bool operator==(const GeometryElement&) const = default;
};

// An element kept as read, with its namespace-resolved name and attributes (a page's animation
// tree, which the document's own model interprets).
struct XmlElement
{
    std::string aNamespace;
    std::string aLocalName;
    std::vector<SaxAttribute> aAttributes;
    std::vector<XmlElement> aChildren;
    bool operator==(const XmlElement&) const = default;
};

// draw:glue-point: a place of a shape that connectors attach to, besides the four every shape
// has (ids 0 to 3: top, right, bottom, left).
struct GluePoint
{
    int nId = 0;
    // In percent of the shape's size from its centre (nX, nY in 1/100 %, 5000 the right or
    // bottom edge), or as lengths (1/100 mm) from the point draw:align names.
    bool bPercent = true;
    std::int32_t nX = 0, nY = 0;
    std::string aAlign;  // draw:align: "top-left" ... "bottom-right"; empty for the centre
    std::string aEscape; // draw:escape-direction: "auto", "left" ... "vertical"
    bool operator==(const GluePoint&) const = default;
};

// An area of an image frame's draw:image-map, in 1/100 mm from the image's top left corner.
struct ImageMapArea
{
    enum class Kind
    {
        Rectangle, // draw:area-rectangle
        Circle,    // draw:area-circle
        Polygon,   // draw:area-polygon
    };
    Kind eKind = Kind::Rectangle;
    std::string aHref;
    std::string aName;                                    // office:name
    std::string aTargetFrame;                             // office:target-frame-name
    bool bActive = true;                                  // draw:nohref when not
    std::int32_t nX = 0, nY = 0, nWidth = 0, nHeight = 0; // rectangle
    std::int32_t nCenterX = 0, nCenterY = 0, nRadius = 0; // circle
    std::vector<PathPoint> aPoints;                       // polygon
    // script:event-listener's event name (dom:mouseover, dom:mouseout) and script URL.
    std::vector<std::pair<std::string, std::string>> aEvents;
    bool operator==(const ImageMapArea&) const = default;
};

// presentation:event-listener of a shape: what an event (script:event-name, "dom:click") does
// in a slide show. Values are kept as written; the document's model decides what they mean.
struct ShapeEvent
{
    std::string aEventName;
    std::string aAction; // presentation:action: "next-page", "show", "sound" ...
    std::string aHref;   // xlink:href: the page or object ("#name"), document or program
    std::string aVerb;   // presentation:verb
    std::string aEffect; // presentation:effect, direction and speed of "fade-out"
    std::string aDirection;
    std::string aSpeed;
    std::string aSound;     // presentation:sound's xlink:href, empty for none
    bool bPlayFull = false; // presentation:sound's presentation:play-full
    bool operator==(const ShapeEvent&) const = default;
};

// A table of a frame: its design (table:template-name), which parts use the design's special
// styles, and its cells row by row, every row as wide as the table has columns.
struct Table
{
    enum Option
    {
        FirstRow,       // table:use-first-row-styles
        LastRow,        // table:use-last-row-styles
        BandingRows,    // table:use-banding-rows-styles
        FirstColumn,    // table:use-first-column-styles
        LastColumn,     // table:use-last-column-styles
        BandingColumns, // table:use-banding-columns-styles
        OptionCount
    };
    std::string aTemplate;
    bool aOptions[OptionCount] = {};
    int nColumns = 0;
    std::vector<std::vector<std::vector<TextParagraph>>> aRows; // row, column, paragraphs
    // A merged cell's extent (table:number-columns-spanned, table:number-rows-spanned); a
    // covered cell (table:covered-table-cell) spans 0 columns. Cells beyond the lists are plain.
    struct CellSpan
    {
        int nColumns = 1;
        int nRows = 1;
        bool operator==(const CellSpan&) const = default;
    };
    std::vector<std::vector<CellSpan>> aCellSpans;     // row, column
    std::vector<std::vector<std::string>> aCellStyles; // row, column: table:style-name
    // table:style-name of each table:table-column (a repeated column's for each) and of each
    // row; empty for none. Shorter lists leave the rest without.
    std::vector<std::string> aColumnStyles;
    std::vector<std::string> aRowStyles;
    bool operator==(const Table&) const = default;
};

// Lengths in 1/100 mm.
struct Shape
{
    ShapeKind eKind = ShapeKind::TextFrame;
    std::string aId; // xml:id (or the older draw:id): what animations and connectors name it by
    std::string aName;
    std::string aTitle;             // svg:title: what the shape is, for those who cannot see it
    std::string aDescription;       // svg:desc
    std::string aStyle;             // draw:style-name (graphic family)
    std::string aPresentationStyle; // presentation:style-name
    std::string aPresentationClass; // presentation:class, empty for an ordinary shape
    bool bPlaceholder = false;      // presentation:placeholder
    bool bUserTransformed = false;  // presentation:user-transformed
    std::string aLayer;
    std::int32_t nX = 0, nY = 0, nWidth = 0, nHeight = 0;
    // Counter-clockwise about (nX, nY), in 1/100 degree: the rectangle is the unrotated one
    // whose top left corner stays there (draw:transform). Shapes of points carry their
    // rotation in their points instead.
    std::int32_t nRotateAngle = 0;
    std::vector<GluePoint> aGluePoints;
    std::vector<TextParagraph> aText;
    std::vector<Shape> aChildren;        // a group's shapes
    std::string aHref;                   // image, object, plugin or floating frame link
    std::string aFrameName;              // floating frame: draw:frame-name
    bool bOleObject = false;             // object: draw:object-ole (another program's object)
    std::string aReplacementHref;        // object: the frame's draw:image, its picture
    std::string aMimeType;               // plugin: draw:mime-type
    std::string aAppletCode;             // applet: draw:code, its class; aHref its code base
    PropertyList aParameters;            // plugin, applet: its draw:param names and values
    std::vector<ImageMapArea> aImageMap; // an image's clickable areas
    std::vector<ShapeEvent> aEvents;     // in document order
    int nPageNumber = 0;                 // thumbnail: the slide, 1-based
    // Lines, polylines, polygons, paths, connectors and measure lines: their points; the geometry
    // above is their bound when written.
    std::vector<PathPolygon> aPath;
    bool bCircle = false;           // an ellipse written as draw:circle
    std::string aCircleKind;        // draw:kind: "section", "cut", "arc"; empty for full
    std::int32_t nStartAngle = 0;   // 1/100 degree
    std::int32_t nEndAngle = 36000; // 1/100 degree
    PropertyList aGeometry;         // custom shape: draw:enhanced-geometry's attributes
    std::vector<GeometryElement> aGeometryElements;
    // rectangle and text frame (on its draw:text-box): draw:corner-radius, 0 for square corners
    std::int32_t nCornerRadius = 0;
    std::string aConnectorType;         // connector: draw:type
    std::string aStartShape, aEndShape; // connector: the ids of the shapes it attaches to
    int nStartGlue = -1, nEndGlue = -1; // connector: glue points, -1 for none
    // caption: its tail's end on the page
    std::int32_t nCaptionX = 0, nCaptionY = 0;
    // 3D scenes and bodies: their dr3d: attributes (camera, transformation, edges, centre ...)
    // and a body's svg:d and svg:viewBox, as written; the document's model reads them.
    PropertyList aAttributes3D;
    // a 3D scene's lights: each dr3d:light's attributes, in their order
    std::vector<PropertyList> aLights3D;
    Table aTable; // a table frame's table
    bool operator==(const Shape&) const = default;
};

struct PageLayout
{
    std::string aName;
    std::int32_t nWidth = 28000, nHeight = 21000;
    std::int32_t nLeft = 0, nTop = 0, nRight = 0, nBottom = 0;
    std::string aOrientation; // "portrait" or "landscape", empty when not given
    bool operator==(const PageLayout&) const = default;
};

struct NotesPage
{
    bool bPresent = false;
    std::string aPageLayout;                          // for masters' notes
    std::string aUseHeader, aUseFooter, aUseDateTime; // the declarations the notes use
    std::vector<Shape> aShapes;
    bool operator==(const NotesPage&) const = default;
};

struct MasterPage
{
    std::string aName;
    std::string aDisplayName;
    std::string aPageLayout;
    std::string aStyle; // drawing-page style
    std::vector<Shape> aShapes;
    NotesPage aNotes;
    bool operator==(const MasterPage&) const = default;
};

struct DrawPage
{
    std::string aName;
    std::string aStyle; // drawing-page style (automatic, in content)
    std::string aMasterPage;
    std::string aPresentationLayout; // presentation:presentation-page-layout-name
    std::string aUseHeader, aUseFooter, aUseDateTime;
    std::vector<Shape> aShapes;
    std::vector<XmlElement> aAnimations; // the anim: element of the page, when it has one
    NotesPage aNotes;
    bool operator==(const DrawPage&) const = default;
};

// presentation:header-decl, footer-decl and date-time-decl.
struct HeaderFooterDecl
{
    enum Kind
    {
        Header,
        Footer,
        DateTime
    } eKind = Header;
    std::string aName;
    std::string aText;
    bool bFixed = true; // date-time: presentation:source "fixed" or "current"
    std::string aDataStyle;
    bool operator==(const HeaderFooterDecl&) const = default;
};

// One element of a date or time style: number:day, number:text ("/"), number:hours ...
struct DataStylePart
{
    std::string aElement; // the local name in the number namespace
    PropertyList aAttributes;
    std::string aText;
    bool operator==(const DataStylePart&) const = default;
};

// number:date-style or number:time-style.
struct DataStyle
{
    std::string aName;
    bool bTime = false;
    PropertyList aAttributes;
    std::vector<DataStylePart> aParts;
    bool operator==(const DataStyle&) const = default;
};

struct CustomShow
{
    std::string aName;
    std::vector<std::string> aPages; // page names
    bool operator==(const CustomShow&) const = default;
};

// presentation:settings: how the show runs; each field at the format's default unless the
// file says otherwise.
struct ShowSettings
{
    std::string aStartPage;           // presentation:start-page, a page's draw:name
    std::string aShow;                // presentation:show, a custom show's name
    bool bFullScreen = true;          // presentation:full-screen
    bool bEndless = false;            // presentation:endless
    std::int32_t nPause = -1;         // presentation:pause in seconds; -1 when not given
    bool bShowLogo = false;           // presentation:show-logo
    bool bForceManual = false;        // presentation:force-manual
    bool bMouseVisible = true;        // presentation:mouse-visible
    bool bMouseAsPen = false;         // presentation:mouse-as-pen
    bool bStartWithNavigator = false; // presentation:start-with-navigator
    bool bAnimations = true;          // presentation:animations ("enabled")
    bool bTransitionOnClick = true;   // presentation:transition-on-click ("enabled")
    bool bStayOnTop = false;          // presentation:stay-on-top
    bool operator==(const ShowSettings&) const = default;
};

struct ConfigItem
{
    std::string aName;
    std::string aType; // "boolean", "short", "int", "long", "string", "base64Binary"
    std::string aValue;
    bool operator==(const ConfigItem&) const = default;
};

struct DocumentMeta
{
    std::string aTitle;
    std::string aDescription;
    std::string aSubject;
    std::string aGenerator;
    std::string aInitialCreator;
    std::string aCreationDate;
    std::string aDate;
    bool operator==(const DocumentMeta&) const = default;
};

// A named definition of office:styles that graphic styles refer to by draw:stroke-dash,
// draw:marker-start/-end, draw:fill-gradient-name, draw:fill-hatch-name, draw:fill-image-name or
// draw:opacity-name.
struct DrawDefinition
{
    enum Kind
    {
        StrokeDash, // draw:stroke-dash
        Marker,     // draw:marker
        Gradient,   // draw:gradient
        Hatch,      // draw:hatch
        FillImage,  // draw:fill-image
        Opacity,    // draw:opacity
    } eKind = StrokeDash;
    std::string aName;        // draw:name
    std::string aDisplayName; // draw:display-name
    // The other attributes by their OpenDocument names ("draw:dots1-length", "xlink:href" ...);
    // a marker's svg:d is in aPath instead.
    PropertyList aAttributes;
    std::vector<PathPolygon> aPath; // a marker's outline in its view box's units
    bool operator==(const DrawDefinition&) const = default;
};

// A picture stored in the package itself (an image shape whose href is aPath).
struct PackagePicture
{
    std::string aPath; // "Pictures/1.png"
    std::string aMediaType;
    std::string aData;
    bool operator==(const PackagePicture&) const = default;
};

struct PresentationDocument
{
    bool bDrawing = false; // office:drawing instead of office:presentation
    DocumentMeta aMeta;
    std::vector<ConfigItem> aSettings;           // ooo:configuration-settings
    std::vector<std::vector<ConfigItem>> aViews; // ooo:view-settings "Views", one entry a view
    std::vector<Style> aStyles;                  // office:styles of styles.xml
    std::vector<DrawDefinition> aDefinitions;    // office:styles of styles.xml: dashes, markers ...
    std::vector<Style> aMasterAutoStyles;        // automatic styles of styles.xml (masters' shapes)
    std::vector<Style> aAutoStyles;              // automatic styles of content.xml
    std::vector<DataStyle> aMasterDataStyles;    // date and time styles of styles.xml
    std::vector<DataStyle> aDataStyles;          // date and time styles of content.xml
    std::vector<PageLayout> aPageLayouts;
    std::vector<std::string> aPresentationPageLayouts; // style:presentation-page-layout names
    std::vector<std::string> aLayers;                  // draw:layer-set, in order
    std::vector<MasterPage> aMasterPages;
    std::vector<DrawPage> aPages;
    std::vector<HeaderFooterDecl> aDecls;
    std::vector<CustomShow> aCustomShows;
    ShowSettings aShowSettings;
    // The pictures the package holds beside its XML streams, read and written by the
    // document's filter (the XML services neither read nor write them).
    std::vector<PackagePicture> aPictures;
    bool operator==(const PresentationDocument&) const = default;
};

// Lengths as OpenDocument writes them ("2.54cm", "10mm", "1in", "12pt") in 1/100 mm; false for
// a value that is no length.
bool ParseLength(std::string_view aText, std::int32_t& rOut);
std::string FormatLength(std::int32_t n100thMm);

} // namespace odfio
