// The export services: meta, settings, styles and content of a presentation or drawing document
// written as OpenDocument streams.

#include <odfio/xmlmeta.hxx>
#include <odfio/services.hxx>
#include <odfio/xmltoken.hxx>

#include "pathdata.hxx"

#include <algorithm>
#include <cmath>

namespace odfio
{
namespace
{

// Walks a PresentationDocument and writes it through a SaxWriter as one of four OpenDocument
// streams. CreateExportService picks the exporter for a stream kind; setSourceDocument has to be
// called before filter, which puts startDocument and endDocument around the exporter's own write.
// The exporters share the free functions before them, and the order of calls there is the order of
// the markup. Attributes belong to the start tag, so they go out before an element's text or
// children. endElement takes no name, so a missing or extra one shifts the nesting of all that
// follows.
constexpr const char* VERSION = "1.3";

// Serves two readers: declareNamespaces puts the whole table on a root element, and ns::PrefixOf
// searches it for the prefix of a URI. The names must keep their "xmlns:" start, because PrefixOf
// cuts off that many characters.
const std::pair<const char*, std::string_view> NAMESPACES[] = {
    {"xmlns:office", ns::OFFICE},  {"xmlns:style", ns::STYLE},
    {"xmlns:text", ns::TEXT},      {"xmlns:table", ns::TABLE},
    {"xmlns:draw", ns::DRAW},      {"xmlns:fo", ns::FO},
    {"xmlns:svg", ns::SVG},        {"xmlns:presentation", ns::PRESENTATION},
    {"xmlns:smil", ns::SMIL},      {"xmlns:meta", ns::META},
    {"xmlns:config", ns::CONFIG},  {"xmlns:number", ns::NUMBER},
    {"xmlns:dc", ns::DC},          {"xmlns:xlink", ns::XLINK},
    {"xmlns:anim", ns::ANIMATION}, {"xmlns:script", ns::SCRIPT},
    {"xmlns:dr3d", ns::DR3D},
};

// Writes attributes, so it has to be called straight after the root element is started.
void declareNamespaces(SaxWriter& w)
{
    for (const auto& [pName, aUri] : NAMESPACES)
        w.attribute(pName, aUri);
    w.attribute("office:version", VERSION);
}

// An empty string counts as "not set" throughout the document model. Where an attribute must
// appear even with an empty value, the callers use attribute directly.
void optAttr(SaxWriter& w, std::string_view aName, const std::string& rValue)
{
    if (!rValue.empty())
        w.attribute(aName, rValue);
}

void textElement(SaxWriter& w, std::string_view aName, const std::string& rText)
{
    if (rText.empty())
        return;
    w.startElement(aName);
    w.characters(rText);
    w.endElement();
}

// Names in a PropertyList carry their prefix already and go out as stored. An empty list leaves
// out the whole element, which lets writeStyle call this for property groups a style does not
// have.
void writeProperties(SaxWriter& w, std::string_view aElement, const PropertyList& r)
{
    if (r.empty())
        return;
    w.startElement(aElement);
    for (const auto& [aName, aValue] : r.items())
        w.attribute(aName, aValue);
    w.endElement();
}

// presentation:sound: what a slide or an event plays.
void writeSound(SaxWriter& w, const std::string& rHref, bool bPlayFull)
{
    w.startElement("presentation:sound");
    w.attribute("xlink:type", "simple");
    w.attribute("xlink:href", rHref);
    w.attribute("xlink:show", "new");
    w.attribute("xlink:actuate", "onRequest");
    if (bPlayFull)
        w.attribute("presentation:play-full", "true");
    w.endElement();
}

// Does not go through writeProperties because the sound is a child element: it has to follow the
// attributes but still lie inside the element. A style with a sound and no other page property
// gets the element too.
void writeDrawingPageProperties(SaxWriter& w, const Style& r)
{
    if (r.aDrawingPage.empty() && r.aPageSound.empty())
        return;
    w.startElement("style:drawing-page-properties");
    for (const auto& [aName, aValue] : r.aDrawingPage.items())
        w.attribute(aName, aValue);
    if (!r.aPageSound.empty())
        writeSound(w, r.aPageSound, false);
    w.endElement();
}

void writeParagraphProperties(SaxWriter& w, const Style& r)
{
    // Unset tab stops and an empty list of them are different states. Unset leaves the element
    // out, so that a parent style's stops can apply; an empty list writes an empty
    // style:tab-stops, which states that there are none.
    if (!r.oTabStops)
    {
        writeProperties(w, "style:paragraph-properties", r.aParagraph);
        return;
    }
    w.startElement("style:paragraph-properties");
    for (const auto& [aName, aValue] : r.aParagraph.items())
        w.attribute(aName, aValue);
    w.startElement("style:tab-stops");
    for (const TabStop& t : *r.oTabStops)
    {
        w.startElement("style:tab-stop");
        w.attribute("style:position", t.aPosition);
        // A stop's position is written in any case, while type, character and leader text appear
        // when they are set.
        optAttr(w, "style:type", t.aType);
        optAttr(w, "style:char", t.aChar);
        optAttr(w, "style:leader-text", t.aLeaderText);
        w.endElement();
    }
    w.endElement();
    w.endElement();
}

// Reached through writeStyle for the family "list", whose element has its own form: levels as
// children and no style:family attribute.
void writeListStyle(SaxWriter& w, const Style& r)
{
    w.startElement("text:list-style");
    w.attribute("style:name", r.aName);
    for (const ListLevelStyle& l : r.aListLevels)
    {
        // The element name tells bullets from numbers, so both kinds share the rest of the loop.
        // The level's own attributes come before its two property elements, since those are
        // children.
        w.startElement(l.bBullet ? "text:list-level-style-bullet" : "text:list-level-style-number");
        w.attribute("text:level", std::to_string(l.nLevel));
        for (const auto& [aName, aValue] : l.aAttributes.items())
            w.attribute(aName, aValue);
        writeProperties(w, "style:list-level-properties", l.aLevelProperties);
        writeProperties(w, "style:text-properties", l.aText);
        w.endElement();
    }
    w.endElement();
}

// Writes one style with whichever property groups it has. A default style has no name and is known
// by its family, so style:name is left out for it. The groups stand in the order OpenDocument
// uses: graphic or table properties, then paragraph, then text.
void writeStyle(SaxWriter& w, const Style& r)
{
    if (r.aFamily == "list")
        return writeListStyle(w, r);
    w.startElement(r.bDefault ? "style:default-style" : "style:style");
    if (!r.bDefault)
        w.attribute("style:name", r.aName);
    optAttr(w, "style:display-name", r.aDisplayName);
    w.attribute("style:family", r.aFamily);
    optAttr(w, "style:parent-style-name", r.aParent);
    writeProperties(w, "style:graphic-properties", r.aGraphic);
    writeProperties(w, "style:table-column-properties", r.aTableColumn);
    writeProperties(w, "style:table-row-properties", r.aTableRow);
    writeProperties(w, "style:table-cell-properties", r.aTableCell);
    writeDrawingPageProperties(w, r);
    writeParagraphProperties(w, r);
    writeProperties(w, "style:text-properties", r.aText);
    w.endElement();
}

void writeDefinition(SaxWriter& w, const DrawDefinition& r)
{
    // Indexed by r.eKind, so the entries must stay in the order of the enumerators, and a new kind
    // needs an entry here.
    static constexpr const char* ELEMENTS[] = {"draw:stroke-dash", "draw:marker",
                                               "draw:gradient",    "draw:hatch",
                                               "draw:fill-image",  "draw:opacity"};
    w.startElement(ELEMENTS[r.eKind]);
    w.attribute("draw:name", r.aName);
    optAttr(w, "draw:display-name", r.aDisplayName);
    const bool bMarker = r.eKind == DrawDefinition::Marker;
    // Name and display name have been written above, and a marker's svg:d follows from its path.
    // Letting them through here would repeat an attribute on one element, which is not well-formed
    // XML.
    for (const auto& [aName, aValue] : r.aAttributes.items())
        if (aName != "draw:name" && aName != "draw:display-name" && !(bMarker && aName == "svg:d"))
            w.attribute(aName, aValue);
    // A marker's outline comes from aPath, not from a stored svg:d string. The zero origin leaves
    // the points unshifted.
    if (bMarker)
        w.attribute("svg:d", pathdata::FormatPath(r.aPath, 0, 0));
    w.endElement();
}

void writePageLayout(SaxWriter& w, const PageLayout& r)
{
    w.startElement("style:page-layout");
    w.attribute("style:name", r.aName);
    w.startElement("style:page-layout-properties");
    // Margins and page size are plain numbers with no "unset" value, so a margin of 0 is written
    // as well. The orientation is a string and can be left out.
    w.attribute("fo:margin-top", FormatLength(r.nTop));
    w.attribute("fo:margin-bottom", FormatLength(r.nBottom));
    w.attribute("fo:margin-left", FormatLength(r.nLeft));
    w.attribute("fo:margin-right", FormatLength(r.nRight));
    w.attribute("fo:page-width", FormatLength(r.nWidth));
    w.attribute("fo:page-height", FormatLength(r.nHeight));
    optAttr(w, "style:print-orientation", r.aOrientation);
    w.endElement();
    w.endElement();
}

// Runs of spaces after the first, and a leading space, would collapse on reading.
void writeSpanText(SaxWriter& w, const std::string& rText, bool& rLastWasSpace)
{
    std::string aRun;
    // Ordinary characters collect in aRun and go out in one call. The run must be flushed before
    // an element is started, or the text in front of that element would land behind it.
    auto flush = [&]
    {
        if (!aRun.empty())
            w.characters(aRun);
        aRun.clear();
    };
    for (std::size_t i = 0; i < rText.size(); ++i)
    {
        const char c = rText[i];
        // Entered for a space that follows a space, or that opens the paragraph. In "a", three
        // spaces, "b", the first space stays plain text and the other two become one text:s with
        // text:c="2". With two spaces, n is 1 and text:c is left out, as 1 is its default.
        if (c == ' ' && rLastWasSpace)
        {
            std::size_t n = 0;
            while (i < rText.size() && rText[i] == ' ')
                ++n, ++i;
            // The inner loop stops on the first character that is not a space, or at the end.
            // Stepping back makes up for the outer loop's ++i, which would skip that character.
            --i;
            flush();
            w.startElement("text:s");
            if (n > 1)
                w.attribute("text:c", std::to_string(n));
            w.endElement();
            // rLastWasSpace stays true here, so if the run ends this span, a space at the start of
            // the next one becomes text:s too.
            continue;
        }
        if (c == '\t' || c == '\n')
        {
            flush();
            w.startElement(c == '\t' ? "text:tab" : "text:line-break");
            w.endElement();
            // A tab or line break counts as a character other than a space, so a single space
            // after it goes out as plain text.
            rLastWasSpace = false;
            continue;
        }
        aRun += c;
        // The flag belongs to the caller and outlives this call: spaces collapse across span
        // borders, so "a " followed by a span " b" needs text:s in the second span.
        rLastWasSpace = c == ' ';
    }
    flush();
}

// A field with what it showed; a styled one inside a span of its style.
void writeField(SaxWriter& w, const TextSpan& r, bool& rLastWasSpace)
{
    // The span opened here is closed by the second endElement under the same condition at the end.
    if (!r.aStyle.empty())
    {
        w.startElement("text:span");
        w.attribute("text:style-name", r.aStyle);
    }
    // aField holds the complete element name with its prefix, and a non-empty aField is what makes
    // writeParagraph treat a span as a field.
    w.startElement(r.aField);
    for (const auto& [aName, aValue] : r.aFieldAttributes.items())
        w.attribute(aName, aValue);
    if (r.aField == "text:a")
        writeSpanText(w, r.aText, rLastWasSpace); // a link's text is read as paragraph text
    else if (!r.aText.empty())
    {
        // The shown value of other fields goes out unsplit, without text:s. The flag still has to
        // follow its last character, so that a space right after the field is judged correctly; an
        // empty value leaves the flag as it was.
        w.characters(r.aText);
        rLastWasSpace = r.aText.back() == ' ';
    }
    w.endElement();
    if (!r.aStyle.empty())
        w.endElement();
}

void writeParagraph(SaxWriter& w, const TextParagraph& r)
{
    // nListLevel counts from 0, and a negative level means no list. Level 1 opens list, item,
    // list, item, and the loop at the end closes the same four, two per level. Both loops must
    // keep the same bounds.
    for (int i = 0; i <= r.nListLevel; ++i)
    {
        w.startElement("text:list");
        // The outermost list carries the style name; in OpenDocument the nested lists without one
        // take it from there.
        if (i == 0)
            optAttr(w, "text:style-name", r.aListStyle);
        w.startElement("text:list-item");
    }
    w.startElement("text:p");
    optAttr(w, "xml:id", r.aId);
    optAttr(w, "text:style-name", r.aStyle);
    // One flag serves all spans of the paragraph, fields included, and starts anew with the next
    // paragraph.
    bool bLastWasSpace = true; // a leading space needs text:s
    for (const TextSpan& s : r.aSpans)
    {
        // Checked before the style, because writeField wraps a styled field in its own span.
        if (!s.aField.empty())
        {
            writeField(w, s, bLastWasSpace);
            continue;
        }
        // Unstyled text goes straight into the paragraph, with no text:span around it.
        if (s.aStyle.empty())
        {
            writeSpanText(w, s.aText, bLastWasSpace);
            continue;
        }
        w.startElement("text:span");
        w.attribute("text:style-name", s.aStyle);
        writeSpanText(w, s.aText, bLastWasSpace);
        w.endElement();
    }
    w.endElement();
    for (int i = 0; i <= r.nListLevel; ++i)
    {
        w.endElement();
        w.endElement();
    }
}

// Joins a prefix and a token's local name, as "draw" and XML_KIND for the kind attribute. The
// prefix must be one that NAMESPACES declares, or the name is unbound in the stream.
std::string qualified(const char* pPrefix, XMLTokenEnum eToken)
{
    return std::string(pPrefix) + ":" + std::string(GetXMLToken(eToken));
}

// A rotated shape is placed by its transform instead of svg:x and svg:y.
void writeGeometry(SaxWriter& w, const Shape& r)
{
    // Position is given once: as svg:x and svg:y at angle 0, otherwise inside the transform, which
    // gets nX and nY with the angle. Writing both would move a rotated shape twice. Width and
    // height stay those of the shape before rotation.
    if (r.nRotateAngle == 0)
    {
        w.attribute("svg:x", FormatLength(r.nX));
        w.attribute("svg:y", FormatLength(r.nY));
    }
    w.attribute("svg:width", FormatLength(r.nWidth));
    w.attribute("svg:height", FormatLength(r.nHeight));
    if (r.nRotateAngle != 0)
        w.attribute(qualified("draw", XML_TRANSFORM),
                    pathdata::FormatTransform({r.nRotateAngle, r.nX, r.nY}));
}

// Formats hundredths of a percent: 5000 gives "50%", -1250 gives "-12.5%" and 505 gives "5.05%".
std::string formatPercent(std::int32_t n)
{
    // The sign is put down first because the whole part can be 0: -5 has to become "-0.05%", and 0
    // as a number carries no minus.
    std::string a = n < 0 ? "-" : "";
    // Widened to 64 bits first, since the smallest 32-bit value has no positive counterpart in 32
    // bits.
    const std::int64_t nAbs = std::abs(std::int64_t(n));
    a += std::to_string(nAbs / 100);
    if (const int nFraction = int(nAbs % 100))
    {
        a += '.';
        // The first decimal is written even when it is 0, otherwise 505 would read as 5.5. A
        // second decimal of 0 is dropped.
        a += char('0' + nFraction / 10);
        if (nFraction % 10)
            a += char('0' + nFraction % 10);
    }
    return a + "%";
}

void writeGluePoints(SaxWriter& w, const Shape& r)
{
    for (const GluePoint& g : r.aGluePoints)
    {
        w.startElement(qualified("draw", XML_GLUE_POINT));
        w.attribute(qualified("draw", XML_ID), std::to_string(g.nId));
        // bPercent sets the unit of both coordinates: the same kind of number is either hundredths
        // of a percent or a length.
        w.attribute(qualified("svg", XML_X), g.bPercent ? formatPercent(g.nX) : FormatLength(g.nX));
        w.attribute(qualified("svg", XML_Y), g.bPercent ? formatPercent(g.nY) : FormatLength(g.nY));
        optAttr(w, qualified("draw", XML_ALIGN), g.aAlign);
        // The vocabulary requires a direction: "auto" when the point has none of its own.
        w.attribute(qualified("draw", XML_ESCAPE_DIRECTION),
                    g.aEscape.empty() ? std::string(GetXMLToken(XML_AUTO)) : g.aEscape);
        w.endElement();
    }
}

// Both spellings of a shape's id: the current one and the one older readers know.
void writeId(SaxWriter& w, const std::string& rId)
{
    if (rId.empty())
        return;
    w.attribute("xml:id", rId);
    w.attribute("draw:id", rId);
}

// An element kept as read; its names take the prefixes the stream declares.
void writeElement(SaxWriter& w, const XmlElement& r)
{
    // Hides the free function of the same name inside this one. A name without a namespace stays
    // bare, and the others get the prefix that ns::PrefixOf finds for their URI.
    const auto qualified = [](const std::string& rNs, const std::string& rLocal)
    { return rNs.empty() ? rLocal : std::string(ns::PrefixOf(rNs)) + ":" + rLocal; };
    w.startElement(qualified(r.aNamespace, r.aLocalName));
    for (const SaxAttribute& a : r.aAttributes)
        w.attribute(qualified(a.aNamespace, a.aLocalName), a.aValue);
    // Recurses through the children in stored order, after the attributes, because the start tag
    // ends with the first child.
    for (const XmlElement& c : r.aChildren)
        writeElement(w, c);
    w.endElement();
}

// A shape's presentation:event-listener elements, before its glue points.
// The shape's title and description and its office:event-listeners: the children every kind
// of shape begins with.
void writeEvents(SaxWriter& w, const Shape& r)
{
    // Title and description come before the test for events, so a shape without events still gets
    // them.
    textElement(w, "svg:title", r.aTitle);
    textElement(w, "svg:desc", r.aDescription);
    if (r.aEvents.empty())
        return;
    w.startElement("office:event-listeners");
    for (const ShapeEvent& e : r.aEvents)
    {
        w.startElement("presentation:event-listener");
        w.attribute("script:event-name", e.aEventName);
        w.attribute("presentation:action", e.aAction);
        // The link attributes describe how the target is used and would mean nothing without one,
        // so they depend on aHref together.
        if (!e.aHref.empty())
        {
            w.attribute("xlink:type", "simple");
            w.attribute("xlink:href", e.aHref);
            w.attribute("xlink:show", "embed");
            w.attribute("xlink:actuate", "onRequest");
        }
        optAttr(w, "presentation:verb", e.aVerb);
        optAttr(w, "presentation:effect", e.aEffect);
        optAttr(w, "presentation:direction", e.aDirection);
        optAttr(w, "presentation:speed", e.aSpeed);
        // The sound is a child element and therefore has to come after the optional attributes
        // above.
        if (!e.aSound.empty())
            writeSound(w, e.aSound, e.bPlayFull);
        w.endElement();
    }
    w.endElement();
}

// Writes what the drawn shapes, rectangles, thumbnails and frames have in common. Called right
// after startElement and before the geometry. Groups and 3D shapes write a smaller set of their
// own.
void writeShapeAttributes(SaxWriter& w, const Shape& r)
{
    writeId(w, r.aId);
    optAttr(w, "draw:name", r.aName);
    optAttr(w, "draw:style-name", r.aStyle);
    optAttr(w, "presentation:style-name", r.aPresentationStyle);
    optAttr(w, "draw:layer", r.aLayer);
    // The two flags qualify the presentation class, so without a class they are not written even
    // if they are set.
    if (!r.aPresentationClass.empty())
    {
        w.attribute("presentation:class", r.aPresentationClass);
        if (r.bPlaceholder)
            w.attribute("presentation:placeholder", "true");
        if (r.bUserTransformed)
            w.attribute("presentation:user-transformed", "true");
    }
}

// Declared early because shapes nest: writeShapes calls writeShape, which comes back here for the
// children of groups and of 3D scenes.
void writeShapes(SaxWriter& w, const std::vector<Shape>& rShapes);

// A rectangle with the view box "0 0 width height" its points are written in.
void writeViewRectangle(SaxWriter& w, std::int32_t nX, std::int32_t nY, std::int32_t nWidth,
                        std::int32_t nHeight)
{
    w.attribute("svg:x", FormatLength(nX));
    w.attribute("svg:y", FormatLength(nY));
    w.attribute("svg:width", FormatLength(nWidth));
    w.attribute("svg:height", FormatLength(nHeight));
    // The view box takes bare numbers where the rectangle takes formatted lengths. Both come from
    // the same width and height, so one view box unit is one model unit and the points need no
    // scaling.
    w.attribute(qualified("svg", XML_VIEWBOX),
                "0 0 " + std::to_string(nWidth) + " " + std::to_string(nHeight));
}

// The points' bound; a shape without points keeps its rectangle.
void writeBound(SaxWriter& w, const Shape& r, std::int32_t& rX, std::int32_t& rY)
{
    // Hands the chosen corner back through rX and rY. The points written afterwards have to be
    // counted from that corner, as the view box starts at 0 0, so callers run this before they
    // format points or path.
    std::int32_t nWidth = r.nWidth, nHeight = r.nHeight;
    rX = r.nX;
    rY = r.nY;
    if (!r.aPath.empty())
        pathdata::Bound(r.aPath, rX, rY, nWidth, nHeight);
    writeViewRectangle(w, rX, rY, nWidth, nHeight);
}

void writeEnds(SaxWriter& w, const Shape& r)
{
    // Stands in for both ends when the path has no points. The references below may be bound to
    // it, so it has to live as long as they do.
    const PathPoint aNone;
    const PathPoint& rStart =
        r.aPath.empty() || r.aPath[0].aPoints.empty() ? aNone : r.aPath[0].aPoints.front();
    // The ends are the first and last points of the first polygon. With a single point both ends
    // coincide. Points in between do not show here; a connector writes them in its svg:d.
    const PathPoint& rEnd =
        r.aPath.empty() || r.aPath[0].aPoints.empty() ? aNone : r.aPath[0].aPoints.back();
    w.attribute(qualified("svg", XML_X1), FormatLength(rStart.nX));
    w.attribute(qualified("svg", XML_Y1), FormatLength(rStart.nY));
    w.attribute(qualified("svg", XML_X2), FormatLength(rEnd.nX));
    w.attribute(qualified("svg", XML_Y2), FormatLength(rEnd.nY));
}

// Shapes drawn from their geometry, with their text; false for other kinds.
bool writeDrawnShape(SaxWriter& w, const Shape& r)
{
    // Filled by writeBound or pathdata::Bound in the cases that write points, as the corner or
    // origin of those points.
    std::int32_t nX = 0, nY = 0;
    switch (r.eKind)
    {
    case ShapeKind::Ellipse:
        w.startElement(qualified("draw", r.bCircle ? XML_CIRCLE : XML_ELLIPSE));
        writeShapeAttributes(w, r);
        writeGeometry(w, r);
        // An empty kind means a full ellipse, for which the angles would say nothing, so all three
        // attributes go together.
        if (!r.aCircleKind.empty())
        {
            w.attribute(qualified("draw", XML_KIND), r.aCircleKind);
            w.attribute(qualified("draw", XML_START_ANGLE), pathdata::FormatAngle(r.nStartAngle));
            w.attribute(qualified("draw", XML_END_ANGLE), pathdata::FormatAngle(r.nEndAngle));
        }
        break;
    case ShapeKind::Caption:
    {
        w.startElement(qualified("draw", XML_CAPTION));
        writeShapeAttributes(w, r);
        writeGeometry(w, r);
        // The tail's end in the caption's own axes, from its top left corner.
        const double f = r.nRotateAngle * M_PI / 18000.0;
        // Angles are kept in hundredths of a degree, hence 18000 for half a turn. With angle 9000,
        // the shape at 1000, 1000 and the tail's end at 1000, 3000, the offset is 0, 2000, and
        // turning it gives -2000, 0.
        const double fDX = r.nCaptionX - r.nX, fDY = r.nCaptionY - r.nY;
        // These two constants hide the nX and nY of the whole function within this case.
        const auto nX = std::int32_t(std::lround(fDX * std::cos(f) - fDY * std::sin(f)));
        const auto nY = std::int32_t(std::lround(fDX * std::sin(f) + fDY * std::cos(f)));
        w.attribute("draw:caption-point-x", FormatLength(nX));
        w.attribute("draw:caption-point-y", FormatLength(nY));
        break;
    }
    case ShapeKind::Line:
    case ShapeKind::Measure:
        w.startElement(qualified("draw", r.eKind == ShapeKind::Line ? XML_LINE : XML_MEASURE));
        writeShapeAttributes(w, r);
        // A line or measure is placed by its two ends, so no rectangle or transform is written for
        // it.
        writeEnds(w, r);
        break;
    case ShapeKind::Connector:
        w.startElement(qualified("draw", XML_CONNECTOR));
        writeShapeAttributes(w, r);
        optAttr(w, qualified("draw", XML_TYPE), r.aConnectorType);
        writeEnds(w, r);
        optAttr(w, qualified("draw", XML_START_SHAPE), r.aStartShape);
        // A glue point is a number on the connected shape, so it needs that shape's id beside it.
        // 0 is a valid number; a negative one means that none was chosen.
        if (!r.aStartShape.empty() && r.nStartGlue >= 0)
            w.attribute(qualified("draw", XML_START_GLUE_POINT), std::to_string(r.nStartGlue));
        optAttr(w, qualified("draw", XML_END_SHAPE), r.aEndShape);
        if (!r.aEndShape.empty() && r.nEndGlue >= 0)
            w.attribute(qualified("draw", XML_END_GLUE_POINT), std::to_string(r.nEndGlue));
        // The route between the ends, in page coordinates (a reader needs the view box).
        if (!r.aPath.empty() && !r.aPath[0].aPoints.empty())
        {
            std::int32_t nWidth = 0, nHeight = 0;
            // The path keeps its page coordinates through the zero origin in FormatPath, so the
            // view box has to start at the bound's corner. A straight route can have no height,
            // and a view box side of 0 would be empty: a bound of 4000 by 0 at 1000, 2000 becomes
            // "1000 2000 4000 1".
            pathdata::Bound(r.aPath, nX, nY, nWidth, nHeight);
            w.attribute(qualified("svg", XML_VIEWBOX),
                        std::to_string(nX) + " " + std::to_string(nY) + " " +
                            std::to_string(std::max<std::int32_t>(nWidth, 1)) + " " +
                            std::to_string(std::max<std::int32_t>(nHeight, 1)));
            w.attribute(qualified("svg", XML_D), pathdata::FormatPath(r.aPath, 0, 0));
        }
        break;
    case ShapeKind::Polyline:
    case ShapeKind::Polygon:
        w.startElement(
            qualified("draw", r.eKind == ShapeKind::Polyline ? XML_POLYLINE : XML_POLYGON));
        writeShapeAttributes(w, r);
        writeBound(w, r, nX, nY);
        // draw:points holds a single run of points, so the first polygon supplies it. The
        // attribute is written even for an empty path, with an empty value.
        w.attribute(qualified("draw", XML_POINTS),
                    r.aPath.empty() ? std::string() : pathdata::FormatPoints(r.aPath[0], nX, nY));
        break;
    case ShapeKind::Path:
        w.startElement(qualified("draw", XML_PATH));
        writeShapeAttributes(w, r);
        writeBound(w, r, nX, nY);
        // Unlike draw:points, svg:d can hold several polygons, so the whole path is passed,
        // counted from the corner that writeBound returned.
        w.attribute(qualified("svg", XML_D), pathdata::FormatPath(r.aPath, nX, nY));
        break;
    case ShapeKind::CustomShape:
        w.startElement(qualified("draw", XML_CUSTOM_SHAPE));
        writeShapeAttributes(w, r);
        writeGeometry(w, r);
        break;
    default:
        // No element has been started yet at this point, so writeShape can go on to try the other
        // kinds.
        return false;
    }
    // The element opened in the switch is still open. Its attributes are complete, and the
    // children follow in a fixed order: title, description and events, then glue points, then
    // text.
    writeEvents(w, r);
    writeGluePoints(w, r);
    for (const TextParagraph& p : r.aText)
        writeParagraph(w, p);
    // The enhanced geometry is the last child, after the text. Its attribute names are stored with
    // their prefix, while the names of its child elements are stored without one and get "draw:"
    // here.
    if (r.eKind == ShapeKind::CustomShape)
    {
        w.startElement(qualified("draw", XML_ENHANCED_GEOMETRY));
        for (const auto& [aName, aValue] : r.aGeometry.items())
            w.attribute(aName, aValue);
        for (const GeometryElement& e : r.aGeometryElements)
        {
            w.startElement("draw:" + e.aName);
            for (const auto& [aName, aValue] : e.aAttributes.items())
                w.attribute(aName, aValue);
            w.endElement();
        }
        w.endElement();
    }
    w.endElement();
    return true;
}

// Writes the date and time formats that date fields and declarations refer to by name.
// StylesExport passes those used on master pages, ContentExport those used in the content.
void writeDataStyles(SaxWriter& w, const std::vector<DataStyle>& rStyles)
{
    for (const DataStyle& d : rStyles)
    {
        w.startElement(qualified("number", d.bTime ? XML_TIME_STYLE : XML_DATE_STYLE));
        w.attribute("style:name", d.aName);
        for (const auto& [aName, aValue] : d.aAttributes.items())
            w.attribute(aName, aValue);
        // The order of the parts is the order in which the format shows them, literal text between
        // the fields included, so it must not be changed.
        for (const DataStylePart& p : d.aParts)
        {
            w.startElement("number:" + p.aElement);
            for (const auto& [aName, aValue] : p.aAttributes.items())
                w.attribute(aName, aValue);
            if (!p.aText.empty())
                w.characters(p.aText);
            w.endElement();
        }
        w.endElement();
    }
}

void writeImageMap(SaxWriter& w, const std::vector<ImageMapArea>& rAreas)
{
    if (rAreas.empty())
        return;
    w.startElement("draw:image-map");
    for (const ImageMapArea& r : rAreas)
    {
        // The cases open an element and write its geometry but do not close it. The link, name and
        // events below are common to the three shapes, and the endElement at the end of the loop
        // closes whichever element was opened.
        switch (r.eKind)
        {
        case ImageMapArea::Kind::Rectangle:
            w.startElement("draw:area-rectangle");
            w.attribute("svg:x", FormatLength(r.nX));
            w.attribute("svg:y", FormatLength(r.nY));
            w.attribute("svg:width", FormatLength(r.nWidth));
            w.attribute("svg:height", FormatLength(r.nHeight));
            break;
        case ImageMapArea::Kind::Circle:
            w.startElement("draw:area-circle");
            w.attribute("svg:cx", FormatLength(r.nCenterX));
            w.attribute("svg:cy", FormatLength(r.nCenterY));
            w.attribute("svg:r", FormatLength(r.nRadius));
            break;
        case ImageMapArea::Kind::Polygon:
        {
            w.startElement("draw:area-polygon");
            // Wraps the points in the type that Bound and FormatPoints take. As in writeBound, the
            // points are counted from the corner of their bound to match a view box starting at 0
            // 0.
            PathPolygon aPoly{r.aPoints, true};
            std::int32_t nX = 0, nY = 0, nWidth = 0, nHeight = 0;
            pathdata::Bound({aPoly}, nX, nY, nWidth, nHeight);
            writeViewRectangle(w, nX, nY, nWidth, nHeight);
            w.attribute(qualified("draw", XML_POINTS), pathdata::FormatPoints(aPoly, nX, nY));
            break;
        }
        }
        if (!r.aHref.empty())
        {
            w.attribute("xlink:type", "simple");
            w.attribute("xlink:href", r.aHref);
        }
        optAttr(w, "office:target-frame-name", r.aTargetFrame);
        optAttr(w, "office:name", r.aName);
        // An inactive area keeps its link in xlink:href and is marked with draw:nohref beside it,
        // so the target is not lost.
        if (!r.bActive)
            w.attribute("draw:nohref", "nohref");
        // The listeners are children, so this block must stay after the last attribute of the
        // area.
        if (!r.aEvents.empty())
        {
            w.startElement("office:event-listeners");
            for (const auto& [aEvent, aScript] : r.aEvents)
            {
                w.startElement("script:event-listener");
                w.attribute("script:language", "ooo:script");
                w.attribute("script:event-name", aEvent);
                w.attribute("xlink:type", "simple");
                w.attribute("xlink:href", aScript);
                w.endElement();
            }
            w.endElement();
        }
        w.endElement();
    }
    w.endElement();
}

// A 3D scene with its geometry and bodies, or a body, with their 3D attributes.
bool write3DShape(SaxWriter& w, const Shape& r)
{
    static constexpr std::pair<ShapeKind, const char*> ELEMENTS[] = {
        {ShapeKind::Scene3D, "dr3d:scene"},   {ShapeKind::Cube3D, "dr3d:cube"},
        {ShapeKind::Sphere3D, "dr3d:sphere"}, {ShapeKind::Extrude3D, "dr3d:extrude"},
        {ShapeKind::Rotate3D, "dr3d:rotate"},
    };
    // Looks the kind up before anything is written, so returning false leaves the stream untouched
    // for writeShape.
    const auto it = std::find_if(std::begin(ELEMENTS), std::end(ELEMENTS),
                                 [&](const auto& e) { return e.first == r.eKind; });
    if (it == std::end(ELEMENTS))
        return false;
    // the elements take no name, presentation role or events
    w.startElement(it->second);
    writeId(w, r.aId);
    optAttr(w, "draw:style-name", r.aStyle);
    optAttr(w, "draw:layer", r.aLayer);
    // The scene alone gets a rectangle or transform on the page. The bodies inside it are
    // described by their 3D attributes.
    if (r.eKind == ShapeKind::Scene3D)
        writeGeometry(w, r);
    for (const auto& [aName, aValue] : r.aAttributes3D.items())
        w.attribute(aName, aValue);
    if (r.eKind == ShapeKind::Scene3D)
    {
        // the lights come before the scene's shapes
        for (const PropertyList& rLight : r.aLights3D)
        {
            w.startElement("dr3d:light");
            for (const auto& [aName, aValue] : rLight.items())
                w.attribute(aName, aValue);
            w.endElement();
        }
        // Goes back through writeShape, which finds its way here again for the bodies of the scene
        // and for a scene within it.
        writeShapes(w, r.aChildren);
    }
    w.endElement();
    return true;
}

// table:table's option attributes, in the order of Table::Option
constexpr const char* TABLE_OPTION_ATTRIBUTES[] = {
    "table:use-first-row-styles",    "table:use-last-row-styles",
    "table:use-banding-rows-styles", "table:use-first-column-styles",
    "table:use-last-column-styles",  "table:use-banding-columns-styles",
};

// Writes the table as a full grid of nColumns cells in each row. The style, span and cell lists
// may be shorter than the grid, so they are checked against their size before use, and what is
// lacking is simply not written.
void writeTable(SaxWriter& w, const Table& r)
{
    w.startElement("table:table");
    optAttr(w, "table:template-name", r.aTemplate);
    for (int i = 0; i < Table::OptionCount; ++i)
        if (r.aOptions[i])
            w.attribute(TABLE_OPTION_ATTRIBUTES[i], "true");
    for (int i = 0; i < r.nColumns; ++i)
    {
        w.startElement("table:table-column");
        if (std::size_t(i) < r.aColumnStyles.size())
            optAttr(w, "table:style-name", r.aColumnStyles[std::size_t(i)]);
        w.endElement();
    }
    for (std::size_t nRow = 0; nRow < r.aRows.size(); ++nRow)
    {
        const auto& rRow = r.aRows[nRow];
        w.startElement("table:table-row");
        if (nRow < r.aRowStyles.size())
            optAttr(w, "table:style-name", r.aRowStyles[nRow]);
        // Runs over nColumns and not over the row's own cells: in a table of three columns, a row
        // that holds two cells gets an empty third one.
        for (int nCol = 0; nCol < r.nColumns; ++nCol)
        {
            const Table::CellSpan aSpan =
                nRow < r.aCellSpans.size() && std::size_t(nCol) < r.aCellSpans[nRow].size()
                    ? r.aCellSpans[nRow][std::size_t(nCol)]
                    : Table::CellSpan();
            // A span of 0 columns marks a cell hidden beneath a merged neighbour. It still needs
            // an element to hold its place, or the later cells of the row would move left. Two
            // merged cells are written as a table-cell spanning 2 followed by a covered one.
            if (aSpan.nColumns == 0)
            {
                w.startElement("table:covered-table-cell");
                w.endElement();
                continue;
            }
            w.startElement("table:table-cell");
            if (nRow < r.aCellStyles.size() && std::size_t(nCol) < r.aCellStyles[nRow].size())
                optAttr(w, "table:style-name", r.aCellStyles[nRow][std::size_t(nCol)]);
            // A span of 1 is the default in the format, so the attributes appear from 2 upwards.
            if (aSpan.nColumns > 1)
                w.attribute("table:number-columns-spanned", std::to_string(aSpan.nColumns));
            if (aSpan.nRows > 1)
                w.attribute("table:number-rows-spanned", std::to_string(aSpan.nRows));
            if (std::size_t(nCol) < rRow.size())
                for (const TextParagraph& p : rRow[std::size_t(nCol)])
                    writeParagraph(w, p);
            w.endElement();
        }
        w.endElement();
    }
    w.endElement();
}

// A link to what the frame shows, embedded and loaded with the document; none when empty.
void writeEmbedLink(SaxWriter& w, const std::string& rHref)
{
    if (rHref.empty())
        return;
    w.attribute("xlink:href", rHref);
    w.attribute("xlink:type", "simple");
    w.attribute("xlink:show", "embed");
    w.attribute("xlink:actuate", "onLoad");
}

// The picture that shows an object or floating frame where it cannot run.
void writeReplacement(SaxWriter& w, const Shape& r)
{
    // Called once the main content's element is closed, which makes the picture a second child of
    // the frame. Readers take the first child they can show, so it has to come after the real
    // content.
    if (r.aReplacementHref.empty())
        return;
    w.startElement("draw:image");
    writeEmbedLink(w, r.aReplacementHref);
    w.endElement();
}

void writeFloatingFrame(SaxWriter& w, const Shape& r)
{
    w.startElement("draw:floating-frame");
    writeEmbedLink(w, r.aHref);
    optAttr(w, "draw:frame-name", r.aFrameName);
    w.endElement();
    writeReplacement(w, r);
}

void writeShape(SaxWriter& w, const Shape& r)
{
    // Both calls return false without having written anything when the kind is not theirs, so they
    // can be tried in turn. What is left is a group, rectangle, thumbnail or frame.
    if (writeDrawnShape(w, r) || write3DShape(w, r))
        return;
    switch (r.eKind)
    {
    // A group has no rectangle of its own in the format; its extent follows from its children,
    // which are written inside it.
    case ShapeKind::Group:
        w.startElement("draw:g");
        writeId(w, r.aId);
        optAttr(w, "draw:name", r.aName);
        optAttr(w, "draw:style-name", r.aStyle);
        writeEvents(w, r);
        writeShapes(w, r.aChildren);
        w.endElement();
        return;
    case ShapeKind::Rectangle:
        w.startElement("draw:rect");
        writeShapeAttributes(w, r);
        writeGeometry(w, r);
        // A radius of 0 means square corners, the format's default, and is left out.
        if (r.nCornerRadius > 0)
            w.attribute("draw:corner-radius", FormatLength(r.nCornerRadius));
        writeEvents(w, r);
        writeGluePoints(w, r);
        for (const TextParagraph& p : r.aText)
            writeParagraph(w, p);
        w.endElement();
        return;
    case ShapeKind::PageThumbnail:
        w.startElement("draw:page-thumbnail");
        writeShapeAttributes(w, r);
        writeGeometry(w, r);
        // Page numbers start at 1, so 0 stands for a thumbnail without a fixed page.
        if (r.nPageNumber > 0)
            w.attribute("draw:page-number", std::to_string(r.nPageNumber));
        writeEvents(w, r);
        w.endElement();
        return;
    default:
        break;
    }
    // The remaining kinds share a draw:frame that carries position and common attributes, with the
    // content as a child. Here the content comes first and title, description and events after it,
    // the reverse of the shapes above.
    w.startElement("draw:frame");
    writeShapeAttributes(w, r);
    writeGeometry(w, r);
    switch (r.eKind)
    {
    case ShapeKind::Image:
    case ShapeKind::Object:
        w.startElement(r.eKind == ShapeKind::Image ? "draw:image"
                       : r.bOleObject              ? "draw:object-ole"
                                                   : "draw:object");
        writeEmbedLink(w, r.aHref);
        // The text belongs to the image or object element itself, so it is written before that
        // element is closed.
        for (const TextParagraph& p : r.aText)
            writeParagraph(w, p);
        w.endElement();
        if (r.eKind == ShapeKind::Object)
            writeReplacement(w, r);
        writeEvents(w, r);
        if (r.eKind == ShapeKind::Image)
            writeImageMap(w, r.aImageMap);
        break;
    case ShapeKind::Plugin:
    case ShapeKind::Applet:
        // Plugin and applet differ in element and attributes but share the parameters below. Each
        // branch leaves its element open for them.
        if (r.eKind == ShapeKind::Plugin)
        {
            w.startElement("draw:plugin");
            writeEmbedLink(w, r.aHref);
            optAttr(w, "draw:mime-type", r.aMimeType);
        }
        else
        {
            // the code base is where the classes are loaded from, not a document to embed
            w.startElement("draw:applet");
            if (!r.aHref.empty())
            {
                w.attribute("xlink:href", r.aHref);
                w.attribute("xlink:type", "simple");
            }
            w.attribute("draw:code", r.aAppletCode);
        }
        // Parameters are elements holding a name and a value as attributes, because their names
        // are free and need not be valid XML names.
        for (const auto& [aName, aValue] : r.aParameters.items())
        {
            w.startElement("draw:param");
            w.attribute("draw:name", aName);
            w.attribute("draw:value", aValue);
            w.endElement();
        }
        w.endElement();
        if (r.eKind == ShapeKind::Applet)
            writeReplacement(w, r);
        writeEvents(w, r);
        break;
    case ShapeKind::FloatingFrame:
        writeFloatingFrame(w, r);
        writeEvents(w, r);
        break;
    case ShapeKind::Table:
        writeTable(w, r.aTable);
        writeEvents(w, r);
        break;
    // Takes the text box and also the kinds not named above, so an unlisted kind is written as a
    // frame with its text. The corner radius sits on the inner element here, not on the frame.
    default:
        w.startElement("draw:text-box");
        if (r.nCornerRadius > 0)
            w.attribute("draw:corner-radius", FormatLength(r.nCornerRadius));
        for (const TextParagraph& p : r.aText)
            writeParagraph(w, p);
        w.endElement();
        writeEvents(w, r);
    }
    writeGluePoints(w, r);
    w.endElement();
}

void writeShapes(SaxWriter& w, const std::vector<Shape>& rShapes)
{
    // Stored order is kept because, in OpenDocument, later shapes lie on top of earlier ones.
    for (const Shape& r : rShapes)
        writeShape(w, r);
}

void writeNotes(SaxWriter& w, const NotesPage& r)
{
    // bPresent tells a page without notes from one whose notes page is empty: the latter still
    // gets its element. Both master pages and drawing pages come through here.
    if (!r.bPresent)
        return;
    w.startElement("presentation:notes");
    optAttr(w, "style:page-layout-name", r.aPageLayout);
    optAttr(w, "presentation:use-header-name", r.aUseHeader);
    optAttr(w, "presentation:use-footer-name", r.aUseFooter);
    optAttr(w, "presentation:use-date-time-name", r.aUseDateTime);
    writeShapes(w, r.aShapes);
    w.endElement();
}

// Holds the steps common to the four exporters; a derived class supplies the root element and its
// content in write. The object keeps plain pointers to the document and the property set and
// deletes neither.
class ExportBase : public XmlExportService
{
public:
    explicit ExportBase(InfoPropertySet* pInfo) : mpInfo(pInfo) {}
    // Keeps the address and makes no copy, so the document has to stay alive until filter has
    // returned.
    void setSourceDocument(const PresentationDocument& rDoc) override { mpDoc = &rDoc; }
    bool filter(SaxWriter& w) override
    {
        // Without a document the result is false and nothing has been written, not even the start
        // of the stream.
        if (!mpDoc)
            return false;
        w.startDocument();
        write(w, *mpDoc);
        w.endDocument();
        return true;
    }

protected:
    // Must write exactly one root element and close all it opened, since filter ends the document
    // straight afterwards.
    virtual void write(SaxWriter& w, const PresentationDocument& r) = 0;
    InfoPropertySet* mpInfo;
    const PresentationDocument* mpDoc = nullptr;
};

// Writes the document's metadata. Fields that are empty get no element, while the root and
// office:meta appear even when all are empty. Dates are stored as text and are passed on
// unchanged.
class MetaExport final : public ExportBase
{
public:
    using ExportBase::ExportBase;
    void write(SaxWriter& w, const PresentationDocument& r) override
    {
        w.startElement("office:document-meta");
        declareNamespaces(w);
        w.startElement("office:meta");
        textElement(w, "meta:generator", r.aMeta.aGenerator);
        textElement(w, "dc:title", r.aMeta.aTitle);
        textElement(w, "dc:description", r.aMeta.aDescription);
        textElement(w, "dc:subject", r.aMeta.aSubject);
        textElement(w, "meta:initial-creator", r.aMeta.aInitialCreator);
        textElement(w, "meta:creation-date", r.aMeta.aCreationDate);
        textElement(w, "dc:date", r.aMeta.aDate);
        w.endElement();
        w.endElement();
    }
};

// Writes two sets of settings: one entry per view, then those of the document as a whole. Both
// consist of the same name, type and value items, which writeItems handles.
class SettingsExport final : public ExportBase
{
public:
    using ExportBase::ExportBase;
    void write(SaxWriter& w, const PresentationDocument& r) override
    {
        w.startElement("office:document-settings");
        declareNamespaces(w);
        w.startElement("office:settings");
        // With no views the whole set is left out, whereas the configuration set below is written
        // even without items.
        if (!r.aViews.empty())
        {
            w.startElement("config:config-item-set");
            w.attribute("config:name", "ooo:view-settings");
            w.startElement("config:config-item-map-indexed");
            w.attribute("config:name", "Views");
            // The entries of an indexed map have no names and are told apart by position, so the
            // order of aViews is kept.
            for (const std::vector<ConfigItem>& rView : r.aViews)
            {
                w.startElement("config:config-item-map-entry");
                writeItems(w, rView);
                w.endElement();
            }
            w.endElement();
            w.endElement();
        }
        w.startElement("config:config-item-set");
        w.attribute("config:name", "ooo:configuration-settings");
        writeItems(w, r.aSettings);
        w.endElement();
        w.endElement();
        w.endElement();
    }

private:
    static void writeItems(SaxWriter& w, const std::vector<ConfigItem>& rItems)
    {
        for (const ConfigItem& c : rItems)
        {
            w.startElement("config:config-item");
            w.attribute("config:name", c.aName);
            w.attribute("config:type", c.aType);
            if (!c.aValue.empty())
                w.characters(c.aValue);
            w.endElement();
        }
    }
};

// Writes the styles stream in its three sections: named styles, automatic styles, master pages.
// Later sections refer to earlier ones by name, as a master page does to its page layout and
// drawing style.
class StylesExport final : public ExportBase
{
public:
    using ExportBase::ExportBase;
    void write(SaxWriter& w, const PresentationDocument& r) override
    {
        w.startElement("office:document-styles");
        declareNamespaces(w);
        w.startElement("office:styles");
        for (const DrawDefinition& d : r.aDefinitions)
            writeDefinition(w, d);
        for (const Style& s : r.aStyles)
            writeStyle(w, s);
        for (const std::string& rName : r.aPresentationPageLayouts)
        {
            w.startElement("style:presentation-page-layout");
            w.attribute("style:name", rName);
            w.endElement();
        }
        w.endElement();
        w.startElement("office:automatic-styles");
        writeDataStyles(w, r.aMasterDataStyles);
        for (const PageLayout& p : r.aPageLayouts)
            writePageLayout(w, p);
        // Automatic styles are known only within their own stream. Those used by master pages
        // therefore have to be written here, and those of the slides in ContentExport.
        for (const Style& s : r.aMasterAutoStyles)
            writeStyle(w, s);
        w.endElement();
        w.startElement("office:master-styles");
        // An empty draw:layer-set is avoided by leaving it out. Shapes refer to the layers by the
        // names written here.
        if (!r.aLayers.empty())
        {
            w.startElement("draw:layer-set");
            for (const std::string& rLayer : r.aLayers)
            {
                w.startElement("draw:layer");
                w.attribute("draw:name", rLayer);
                w.endElement();
            }
            w.endElement();
        }
        for (const MasterPage& m : r.aMasterPages)
        {
            w.startElement("style:master-page");
            w.attribute("style:name", m.aName);
            optAttr(w, "style:display-name", m.aDisplayName);
            optAttr(w, "style:page-layout-name", m.aPageLayout);
            optAttr(w, "draw:style-name", m.aStyle);
            // Shapes and then notes are children, so they follow the attributes of the master
            // page.
            writeShapes(w, m.aShapes);
            writeNotes(w, m.aNotes);
            w.endElement();
        }
        w.endElement();
        w.endElement();
    }
};

// Writes the content stream: automatic styles first, then the body with declarations, pages and,
// last, the show settings. Pages refer to the declarations and styles by name.
class ContentExport final : public ExportBase
{
public:
    using ExportBase::ExportBase;
    void write(SaxWriter& w, const PresentationDocument& r) override
    {
        w.startElement("office:document-content");
        declareNamespaces(w);
        w.startElement("office:automatic-styles");
        writeDataStyles(w, r.aDataStyles);
        for (const Style& s : r.aAutoStyles)
            writeStyle(w, s);
        w.endElement();
        w.startElement("office:body");
        // Both kinds of document share the rest of the body; the element around it tells them
        // apart.
        w.startElement(r.bDrawing ? "office:drawing" : "office:presentation");
        writeDecls(w, r);
        for (const DrawPage& p : r.aPages)
        {
            w.startElement("draw:page");
            w.attribute("draw:name", p.aName);
            optAttr(w, "draw:style-name", p.aStyle);
            // Written even when empty, unlike its neighbours, because the format requires a page
            // to name its master.
            w.attribute("draw:master-page-name", p.aMasterPage);
            optAttr(w, "presentation:presentation-page-layout-name", p.aPresentationLayout);
            optAttr(w, "presentation:use-header-name", p.aUseHeader);
            optAttr(w, "presentation:use-footer-name", p.aUseFooter);
            optAttr(w, "presentation:use-date-time-name", p.aUseDateTime);
            writeShapes(w, p.aShapes);
            // Animations are kept as XML trees and written as read. They follow the shapes, whose
            // ids they refer to, and come before the notes.
            for (const XmlElement& e : p.aAnimations)
                writeElement(w, e);
            writeNotes(w, p.aNotes);
            w.endElement();
        }
        // A drawing has no show to set up.
        const bool bShowSettings = !r.bDrawing && r.aShowSettings != ShowSettings();
        // Custom shows alone are enough for the element. They are written for a drawing as well,
        // while the show's own settings are not.
        if (!r.aCustomShows.empty() || bShowSettings)
        {
            w.startElement("presentation:settings");
            if (bShowSettings)
                writeShowSettings(w, r.aShowSettings);
            for (const CustomShow& s : r.aCustomShows)
            {
                w.startElement("presentation:show");
                w.attribute("presentation:name", s.aName);
                std::string aPages;
                // Joins page names with commas and none in front of the first: "a" and "b" give
                // "a,b". A show refers to pages by name, so these must match draw:name above.
                for (const std::string& n : s.aPages)
                    aPages += (aPages.empty() ? "" : ",") + n;
                w.attribute("presentation:pages", aPages);
                w.endElement();
            }
            w.endElement();
        }
        w.endElement();
        w.endElement();
        w.endElement();
    }

private:
    // Only what differs from the format's defaults is written.
    static void writeShowSettings(SaxWriter& w, const ShowSettings& r)
    {
        // A default-built ShowSettings supplies the values to compare with, so its defaults have
        // to agree with those of the format: a value equal to them is left out, and a reader fills
        // in its own.
        const ShowSettings aDefault;
        optAttr(w, "presentation:start-page", r.aStartPage);
        optAttr(w, "presentation:show", r.aShow);
        const auto flag = [&w](std::string_view aName, bool bValue, bool bDefault)
        {
            if (bValue != bDefault)
                w.attribute(aName, bValue ? "true" : "false");
        };
        // These two settings are enabled by default and take words instead of true and false, so
        // just the disabled state is written.
        const auto enabled = [&w](std::string_view aName, bool bValue)
        {
            if (!bValue)
                w.attribute(aName, "disabled");
        };
        flag("presentation:full-screen", r.bFullScreen, aDefault.bFullScreen);
        flag("presentation:endless", r.bEndless, aDefault.bEndless);
        // A negative pause means that none was set. A pause of 0 is a real value and is written.
        if (r.nPause >= 0)
            w.attribute("presentation:pause", ExportDuration(r.nPause));
        flag("presentation:show-logo", r.bShowLogo, aDefault.bShowLogo);
        flag("presentation:force-manual", r.bForceManual, aDefault.bForceManual);
        flag("presentation:mouse-visible", r.bMouseVisible, aDefault.bMouseVisible);
        flag("presentation:mouse-as-pen", r.bMouseAsPen, aDefault.bMouseAsPen);
        flag("presentation:start-with-navigator", r.bStartWithNavigator,
             aDefault.bStartWithNavigator);
        enabled("presentation:animations", r.bAnimations);
        enabled("presentation:transition-on-click", r.bTransitionOnClick);
        flag("presentation:stay-on-top", r.bStayOnTop, aDefault.bStayOnTop);
    }

    static void writeDecls(SaxWriter& w, const PresentationDocument& r)
    {
        for (const HeaderFooterDecl& d : r.aDecls)
        {
            // As with the image map, the cases open the element and the shared code below adds
            // name and text and closes it. Source and data style are particular to the date and
            // time.
            switch (d.eKind)
            {
            case HeaderFooterDecl::Header:
                w.startElement("presentation:header-decl");
                break;
            case HeaderFooterDecl::Footer:
                w.startElement("presentation:footer-decl");
                break;
            case HeaderFooterDecl::DateTime:
                w.startElement("presentation:date-time-decl");
                w.attribute("presentation:source", d.bFixed ? "fixed" : "current");
                optAttr(w, "style:data-style-name", d.aDataStyle);
                break;
            }
            w.attribute("presentation:name", d.aName);
            if (!d.aText.empty())
                w.characters(d.aText);
            w.endElement();
        }
    }
};

} // namespace

// Returns a new exporter owned by the caller, who has to set the source document before calling
// filter. Whether the body is a drawing or a presentation is read from the document itself, not
// from the argument. A kind outside the four gives null.
std::unique_ptr<XmlExportService> CreateExportService(StreamKind eKind, bool /*bDrawing*/,
                                                      InfoPropertySet* pInfo)
{
    switch (eKind)
    {
    case StreamKind::Meta:
        return std::make_unique<MetaExport>(pInfo);
    case StreamKind::Settings:
        return std::make_unique<SettingsExport>(pInfo);
    case StreamKind::Styles:
        return std::make_unique<StylesExport>(pInfo);
    case StreamKind::Content:
        return std::make_unique<ContentExport>(pInfo);
    }
    return nullptr;
}

// Finds the prefix for a namespace URI, as writeElement needs it to rebuild names. The view
// returned points into a string literal and stays valid for the whole run.
std::string_view ns::PrefixOf(std::string_view aNamespace)
{
    if (aNamespace == ns::XML)
        return "xml"; // bound without a declaration
    for (const auto& [pName, aUri] : NAMESPACES)
        if (aUri == aNamespace)
            return std::string_view(pName).substr(6); // after "xmlns:"
    // A URI that is not in the table gives an empty view, which callers can test for.
    return {};
}
} // namespace odfio
