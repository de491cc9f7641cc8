// The import services: OpenDocument meta, settings, styles and content streams read into a
// presentation or drawing document. Elements and attributes of other vocabularies are skipped
// with everything inside them; text inside unknown text elements (links, fields) is kept.

#include <odfio/xmlmeta.hxx>
#include <odfio/services.hxx>
#include <odfio/xmltoken.hxx>

#include "pathdata.hxx"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>

namespace odfio
{
namespace
{

// Canonical prefixes of the property namespaces a style keeps.
const char* prefixOf(std::string_view aUri)
{
    // The match is on the namespace URI, so the prefixes a file declares for itself do not matter.
    // A null result tells the caller to drop the attribute. XLink and office are not among the
    // namespaces here, which is why definition() and startLink() pick up those attributes
    // themselves.
    if (aUri == ns::FO)
        return "fo";
    if (aUri == ns::STYLE)
        return "style";
    if (aUri == ns::DRAW)
        return "draw";
    if (aUri == ns::SVG)
        return "svg";
    if (aUri == ns::PRESENTATION)
        return "presentation";
    if (aUri == ns::TEXT)
        return "text";
    if (aUri == ns::SMIL)
        return "smil";
    if (aUri == ns::NUMBER)
        return "number";
    if (aUri == ns::DR3D)
        return "dr3d";
    return nullptr;
}

// More areas than any image shows are a damaged or hostile file; the rest is dropped.
constexpr std::size_t MAX_IMAGE_MAP_AREAS = 4096;
// Checked by size before a parameter is stored; once 64 are held, further draw:param elements are
// read as leaves and leave no trace.
constexpr std::size_t MAX_PLUGIN_PARAMETERS = 64;
constexpr std::size_t MAX_TAB_STOPS = 256;
// A presentation's table is small; a file asking for more is read no further than this.
constexpr int MAX_TABLE_EXTENT = 1024;
// Counted over the whole table with repeats expanded, beside the limit of 1024 per row. 64 rows of
// 1024 cells use it up (64 * 1024 = 65536), and rows after that are skipped.
constexpr std::size_t MAX_TABLE_CELLS = 65536;

// presentation:settings's attributes; one the file leaves out keeps the format's default.
void readShowSettings(const SaxAttributes& a, ShowSettings& r)
{
    // Both helpers write only when the attribute is there, so whatever default r came in with
    // survives an absent one. They differ in how they take an unexpected word: flag() reads
    // anything but "true" as false, while enabled() reads anything but "disabled" as true.
    const auto flag = [&a](std::string_view aLocal, bool& rFlag)
    {
        if (const std::string* p = a.Find(ns::PRESENTATION, aLocal))
            rFlag = *p == "true";
    };
    const auto enabled = [&a](std::string_view aLocal, bool& rFlag)
    {
        if (const std::string* p = a.Find(ns::PRESENTATION, aLocal))
            rFlag = *p != "disabled";
    };
    r.aStartPage = a.Get(ns::PRESENTATION, "start-page");
    r.aShow = a.Get(ns::PRESENTATION, "show");
    flag("full-screen", r.bFullScreen);
    flag("endless", r.bEndless);
    // A pause that does not parse as a duration, or that is negative, leaves nPause as it was.
    if (const std::string* p = a.Find(ns::PRESENTATION, "pause"))
        if (const std::optional<sal_Int32> oSeconds = ImportDuration(*p);
            oSeconds && *oSeconds >= 0)
            r.nPause = *oSeconds;
    flag("show-logo", r.bShowLogo);
    flag("force-manual", r.bForceManual);
    flag("mouse-visible", r.bMouseVisible);
    flag("mouse-as-pen", r.bMouseAsPen);
    flag("start-with-navigator", r.bStartWithNavigator);
    enabled("animations", r.bAnimations);
    enabled("transition-on-click", r.bTransitionOnClick);
    flag("stay-on-top", r.bStayOnTop);
}

std::int32_t lengthOf(const SaxAttributes& a, std::string_view aNs, std::string_view aLocal)
{
    // A length that is absent and one that cannot be read both come back as 0, so callers cannot
    // tell them apart; where presence matters, as in readConnector(), they call Find() first. The
    // reset after a failed parse keeps a half-read number from getting out.
    std::int32_t n = 0;
    const std::string* p = a.Find(aNs, aLocal);
    if (p && !ParseLength(*p, n))
        n = 0;
    return n;
}

bool isTrue(const std::string* p)
{
    // A null pointer, meaning the attribute is absent, counts as false.
    return p && *p == "true";
}

bool is(std::string_view aLocal, XMLTokenEnum eToken)
{
    return IsXMLToken(aLocal, eToken);
}

std::string attr(const SaxAttributes& a, std::string_view aNs, XMLTokenEnum eToken)
{
    return a.Get(aNs, GetXMLToken(eToken));
}

// Every attribute of the known property namespaces under its canonical prefix.
void keepAttributes(const SaxAttributes& a, PropertyList& rOut)
{
    // An attribute fo:font-size="18pt" is stored as "fo:font-size" with the value "18pt", even if
    // the file bound that namespace to another prefix. Attributes whose namespace prefixOf() does
    // not know are dropped without notice.
    for (const SaxAttribute& r : a.items())
        if (const char* pPrefix = prefixOf(r.aNamespace))
            rOut.Set(std::string(pPrefix) + ":" + r.aLocalName, r.aValue);
}

// The text fields a paragraph may hold, by namespace.
constexpr XMLTokenEnum TEXT_FIELDS[] = {XML_PAGE_NUMBER,    XML_PAGE_COUNT, XML_DATE,
                                        XML_TIME,           XML_FILE_NAME,  XML_AUTHOR_NAME,
                                        XML_AUTHOR_INITIALS};
// A bound on the named definitions a document may bring, far above what any document uses.
constexpr std::size_t MAX_DEFINITIONS = 10000;
// Limits how many level elements one list style keeps, whatever level numbers they carry.
constexpr std::size_t MAX_LIST_LEVELS = 10;

constexpr XMLTokenEnum PRESENTATION_FIELDS[] = {XML_HEADER, XML_FOOTER, XML_DATE_TIME};

int glueIndex(const std::string* p)
{
    // The length is checked before the digits are converted, so atoi() sees at most six of them
    // and cannot overflow: "999999" is the largest result. Signs, blanks and units fail the digit
    // test. -1 stands for "no usable index", which cannot clash with a real one since negative
    // text is refused.
    if (!p || p->empty() || p->size() > 6 ||
        p->find_first_not_of("0123456789") != std::string::npos)
        return -1;
    return std::atoi(p->c_str());
}

// What an open element means to the importer. The context of the parent decides in child() which
// elements are understood below it, the element's own context decides in characters() what becomes
// of its text, and finish() uses it to clean up at the end tag. A new value needs a look at these
// three switches; one that child() does not handle has its children skipped.
enum class Ctx
{
    Skip,      // inside an element we do not read
    Root,      // the document element
    Meta,      // office:meta
    MetaField, // one text field of the meta data
    Settings,  // office:settings
    ConfigSet, // config:config-item-set ooo:configuration-settings
    ConfigItem,
    ViewSet,      // config:config-item-set ooo:view-settings
    ViewMap,      // its config:config-item-map-indexed "Views"
    ViewEntry,    // one view's config:config-item-map-entry
    Styles,       // office:styles or office:automatic-styles
    Style,        // style:style
    PageLayout,   // style:page-layout
    MasterStyles, // office:master-styles
    LayerSet,     // draw:layer-set
    ShapeList,    // master page, draw page, notes page or group: holds shapes
    Body,         // office:body
    PresBody,     // office:presentation or office:drawing
    Decl,         // header, footer or date-time declaration
    PresSettings, // presentation:settings
    Frame,        // draw:frame
    TextHolder,   // draw:text-box, draw:rect, draw:image, draw:object: holds paragraphs
    Geometry,     // draw:enhanced-geometry of a custom shape
    Field,        // a text field inside a paragraph
    DataStyle,    // number:date-style or number:time-style
    DataStylePart,
    List,           // text:list and text:list-item
    Paragraph,      // text:p, text:h and everything inside them
    Leaf,           // an element we read whose children do not matter
    Animation,      // a page's animation tree and everything inside it, kept as read
    ImageMap,       // draw:image-map of an image frame
    Plugin,         // draw:plugin: holds its parameters
    ImageMapArea,   // draw:area-rectangle, draw:area-circle, draw:area-polygon
    AreaEvents,     // office:event-listeners of an area
    Thumbnail,      // draw:page-thumbnail: holds its events
    ShapeEvents,    // office:event-listeners of a shape
    ShapeEvent,     // presentation:event-listener: holds its sound
    PageProperties, // style:drawing-page-properties: holds the slide's sound
    ParaProperties, // style:paragraph-properties: holds the tab stops
    Table,          // table:table of a frame: holds its columns and rows
    TableRow,       // table:table-row
    TableCell,      // table:table-cell: holds paragraphs
    TabStops,       // style:tab-stops
    SvgGradient,    // svg:linearGradient or svg:radialGradient: holds its stops
    ListStyle,      // text:list-style: holds its levels
    ListLevel,      // text:list-level-style-bullet or -number: holds its properties
};

// A SAX handler driven by a stack of frames, one for each open element. startElement() asks
// child() for the new element's context and lets it put pointers or a completion callback into the
// frame; endElement() pops the frame and hands it to finish(). Results go straight into the target
// document, and the mp... members point at the object being filled. Those pointers lead into
// vectors, so they may be used only while their element is open and its list does not grow.
class OdfImport final : public XmlImportService
{
public:
    OdfImport(StreamKind eKind, InfoPropertySet* pInfo) : meKind(eKind), mpInfo(pInfo) {}

    void setTargetDocument(PresentationDocument& rDoc) override { mpDoc = &rDoc; }

    void startDocument() override
    {
        // The parsing methods use mpDoc without checking it, so setTargetDocument() has to come
        // first; stopping here keeps a null pointer from being followed later.
        if (!mpDoc)
            throw SaxException("no target document");
        maStack.clear();
    }

    void startElement(std::string_view aNs, std::string_view aLocal,
                      const SaxAttributes& a) override
    {
        // The new frame is not on the stack yet while child() runs. Helpers that look at
        // maStack.back() therefore see the parent's frame, and write what belongs to the new
        // element into f.
        const Ctx eParent = maStack.empty() ? Ctx::Root : maStack.back().eCtx;
        Frame f;
        // An empty stack means this is the document element, which root() accepts or rejects with
        // an exception. A skipped element gets a frame too, so that end tags stay paired with the
        // frames they close.
        f.eCtx = maStack.empty() ? root(aNs, aLocal) : child(eParent, aNs, aLocal, a, f);
        maStack.push_back(std::move(f));
    }

    void endElement(std::string_view, std::string_view) override
    {
        if (maStack.empty())
            return;
        // The frame is popped before finish() runs, so that maStack.back() is the parent there, as
        // it is in child(). Paragraph and TextHolder depend on this to tell what they were nested
        // in.
        Frame f = std::move(maStack.back());
        maStack.pop_back();
        finish(f);
    }

    void characters(std::string_view aChars) override
    {
        if (maStack.empty())
            return;
        // Text is taken only where a context asks for it; white space between structural elements
        // falls into the default branch and is lost.
        switch (maStack.back().eCtx)
        {
        case Ctx::MetaField:
        case Ctx::ConfigItem:
        case Ctx::Decl:
        case Ctx::DataStylePart:
            // A parser may deliver one text in several pieces, so they are joined here and passed
            // on only when the element ends.
            maStack.back().aText.append(aChars);
            break;
        case Ctx::Paragraph:
        case Ctx::Field:
            // Paragraph text does not go through the frame. It is written into the current span at
            // once, because its place among spans, tabs and fields matters.
            if (mpParagraph)
                appendCollapsed(aChars);
            break;
        default:
            break;
        }
    }

private:
    // The state of one open element. The pointers do not own anything: they lead into the document
    // model and stay usable because, while the element is open, nothing is added to the vector
    // that holds their target. A sibling is appended only after this frame has been popped.
    struct Frame
    {
        Ctx eCtx = Ctx::Skip;
        std::string aText;
        // Run once by finish() at the end tag, also when no text came, in which case it gets an
        // empty string. Elements that need no text leave it unset.
        std::function<void(std::string&&)> fDone; // takes the collected text
        std::vector<Shape>* pShapes = nullptr;    // where a ShapeList's shapes go
        // Remembers that maSpanStyles got an entry for this element, so that finish() takes off
        // exactly one. Other elements inside a paragraph share the Paragraph context but pushed
        // nothing.
        bool bSpanOpen = false;                   // a text:span opened a span
        // text:list and text:list-item share the List context; this marks the item, whose end must
        // not lower mnListDepth.
        bool bListItem = false;
        DrawPage* pPage = nullptr;      // a draw:page's frame: where its animations go
        XmlElement* pElement = nullptr; // an Animation frame's element
        Shape* pGroup = nullptr;        // a group's ShapeList frame: where its events go
        Shape* pEventShape = nullptr;   // a ShapeEvents or ShapeEvent frame's shape
    };

    Ctx root(std::string_view aNs, std::string_view aLocal)
    {
        // A root outside the office namespace ends the import with an exception rather than giving
        // an empty document.
        if (aNs != ns::OFFICE)
            throw SaxException("not an OpenDocument stream: root element '" + std::string(aLocal) +
                               "'");
        static constexpr std::pair<StreamKind, std::string_view> ROOTS[] = {
            {StreamKind::Meta, "document-meta"},
            {StreamKind::Settings, "document-settings"},
            {StreamKind::Styles, "document-styles"},
            {StreamKind::Content, "document-content"},
        };
        // The root has to fit the stream kind this service was made for: a styles service given a
        // document-content root goes on to the exception below.
        for (const auto& [eKind, aName] : ROOTS)
            if (eKind == meKind && aLocal == aName)
                return Ctx::Root;
        // A single-stream document holds every part; read the part of this service.
        if (aLocal == "document")
            return Ctx::Root;
        throw SaxException("unexpected root element 'office:" + std::string(aLocal) + "'");
    }

    Ctx child(Ctx eParent, std::string_view aNs, std::string_view aLocal, const SaxAttributes& a,
              Frame& f)
    {
        // Dispatches on the parent's context. The result becomes the context of the new element,
        // and Ctx::Skip is inherited by whatever lies below it, so an unknown element takes its
        // whole subtree with it.
        switch (eParent)
        {
        case Ctx::Root:
            return rootChild(aNs, aLocal, f);
        case Ctx::Meta:
            return metaChild(aNs, aLocal, f);
        case Ctx::Settings:
            if (aNs == ns::CONFIG && aLocal == "config-item-set" &&
                a.Get(ns::CONFIG, "name") == "ooo:configuration-settings")
                return Ctx::ConfigSet;
            if (aNs == ns::CONFIG && aLocal == "config-item-set" &&
                a.Get(ns::CONFIG, "name") == "ooo:view-settings")
                return Ctx::ViewSet;
            return Ctx::Skip;
        case Ctx::ConfigSet:
            // Items are bound to the list they belong to by reference, here the document's
            // settings and below the newest view.
            return configItem(aNs, aLocal, a, f, mpDoc->aSettings);
        case Ctx::ViewSet:
            if (aNs == ns::CONFIG && aLocal == "config-item-map-indexed" &&
                a.Get(ns::CONFIG, "name") == "Views")
                return Ctx::ViewMap;
            return Ctx::Skip;
        case Ctx::ViewMap:
            if (aNs != ns::CONFIG || aLocal != "config-item-map-entry")
                return Ctx::Skip;
            // The entry is made when the element starts, so a view without items still counts, and
            // configItem() can address it as the last one.
            mpDoc->aViews.emplace_back();
            return Ctx::ViewEntry;
        case Ctx::ViewEntry:
            return configItem(aNs, aLocal, a, f, mpDoc->aViews.back());
        case Ctx::Styles:
            return stylesChild(aNs, aLocal, a);
        case Ctx::Style:
            return styleChild(aNs, aLocal, a);
        case Ctx::PageLayout:
            // mpPageLayout was set by stylesChild() when the surrounding style:page-layout began
            // and points to the last layout added.
            if (aNs == ns::STYLE && aLocal == "page-layout-properties" && mpPageLayout)
            {
                PageLayout& p = *mpPageLayout;
                p.nWidth = lengthOf(a, ns::FO, "page-width");
                p.nHeight = lengthOf(a, ns::FO, "page-height");
                p.nLeft = lengthOf(a, ns::FO, "margin-left");
                p.nTop = lengthOf(a, ns::FO, "margin-top");
                p.nRight = lengthOf(a, ns::FO, "margin-right");
                p.nBottom = lengthOf(a, ns::FO, "margin-bottom");
                p.aOrientation = a.Get(ns::STYLE, "print-orientation");
            }
            return Ctx::Leaf;
        case Ctx::LayerSet:
            // Layers are kept by name in file order; other children of the layer set are passed
            // over.
            if (aNs == ns::DRAW && aLocal == "layer")
                mpDoc->aLayers.push_back(a.Get(ns::DRAW, "name"));
            return Ctx::Leaf;
        case Ctx::MasterStyles:
            if (aNs == ns::DRAW && aLocal == "layer-set")
                return Ctx::LayerSet;
            if (aNs == ns::STYLE && aLocal == "master-page")
            {
                // The reference m stays good while the master page is open, because another one is
                // appended only after this element has ended. The frame's pShapes and mpNotes rely
                // on that.
                MasterPage& m = mpDoc->aMasterPages.emplace_back();
                m.aName = a.Get(ns::STYLE, "name");
                m.aDisplayName = a.Get(ns::STYLE, "display-name");
                m.aPageLayout = a.Get(ns::STYLE, "page-layout-name");
                m.aStyle = a.Get(ns::DRAW, "style-name");
                f.pShapes = &m.aShapes;
                // Arms the notes: shapeListChild() fills this object when it meets
                // presentation:notes and then clears the pointer.
                mpNotes = &m.aNotes;
                return Ctx::ShapeList;
            }
            return Ctx::Skip;
        case Ctx::Body:
            if (aNs == ns::OFFICE && (aLocal == "presentation" || aLocal == "drawing"))
            {
                // Whether the document is a drawing or a presentation is taken from the body
                // element found in the stream, not from what the caller of CreateImportService()
                // said.
                mpDoc->bDrawing = aLocal == "drawing";
                return Ctx::PresBody;
            }
            return Ctx::Skip;
        case Ctx::PresBody:
            return presBodyChild(aNs, aLocal, a, f);
        case Ctx::PresSettings:
            if (aNs == ns::PRESENTATION && aLocal == "show")
            {
                CustomShow& s = mpDoc->aCustomShows.emplace_back();
                s.aName = a.Get(ns::PRESENTATION, "name");
                const std::string aPages = a.Get(ns::PRESENTATION, "pages");
                // Splits the comma-separated page names by hand and drops empty ones. For "a,,b,"
                // the steps are: "a" is kept, the comma at position 2 equals nPos and adds
                // nothing, "b" is kept, and nPos reaches 5, the size, which ends the loop. Blanks
                // around a name are not trimmed.
                std::size_t nPos = 0;
                while (nPos < aPages.size())
                {
                    std::size_t nComma = aPages.find(',', nPos);
                    // Without a further comma the rest of the text is the last name; setting
                    // nComma to the size lets the same two lines below handle it and moves nPos
                    // past the end.
                    if (nComma == std::string::npos)
                        nComma = aPages.size();
                    if (nComma > nPos)
                        s.aPages.push_back(aPages.substr(nPos, nComma - nPos));
                    nPos = nComma + 1;
                }
            }
            return Ctx::Leaf;
        case Ctx::ShapeList:
            return shapeListChild(aNs, aLocal, a, f);
        case Ctx::Frame:
            return frameChild(aNs, aLocal, a, f);
        case Ctx::Table:
        case Ctx::TableRow:
            return tableChild(eParent, aNs, aLocal, a);
        case Ctx::ImageMap:
            return imageMapChild(aNs, aLocal, a);
        case Ctx::Plugin:
            // A plugin or applet has a few parameters; a file with thousands is not kept whole.
            if (aNs == ns::DRAW && aLocal == "param" && mpShape &&
                mpShape->aParameters.items().size() < MAX_PLUGIN_PARAMETERS)
                mpShape->aParameters.Set(a.Get(ns::DRAW, "name"), a.Get(ns::DRAW, "value"));
            return Ctx::Leaf;
        case Ctx::ImageMapArea:
            return aNs == ns::OFFICE && aLocal == "event-listeners" ? Ctx::AreaEvents : Ctx::Skip;
        case Ctx::AreaEvents:
            // The area was pushed by imageMapChild() just before its children are read, so the
            // last entry of aImageMap is the one the event belongs to.
            if (aNs == ns::SCRIPT && aLocal == "event-listener" && mpShape &&
                !mpShape->aImageMap.empty())
            {
                // The link is preferred as the script's address; the macro name is used when the
                // link is empty.
                std::string aScript = a.Get(ns::XLINK, "href");
                if (aScript.empty())
                    aScript = a.Get(ns::SCRIPT, "macro-name");
                mpShape->aImageMap.back().aEvents.emplace_back(a.Get(ns::SCRIPT, "event-name"),
                                                               std::move(aScript));
                return Ctx::Leaf;
            }
            return Ctx::Skip;
        case Ctx::Thumbnail:
            // A thumbnail takes its event listeners, title and description and nothing else.
            return mpShape ? eventsOf(*mpShape, aNs, aLocal, f) : Ctx::Skip;
        case Ctx::ShapeEvents:
            return shapeEvent(aNs, aLocal, a, f);
        case Ctx::ShapeEvent:
            // The event was appended by shapeEvent() when the enclosing element began, and no
            // other can be added before it ends, so back() is the right one. The shape is taken
            // from the parent's frame, since groups have events too and are not in mpShape.
            if (Shape* pShape = maStack.back().pEventShape;
                aNs == ns::PRESENTATION && aLocal == "sound" && pShape && !pShape->aEvents.empty())
            {
                ShapeEvent& e = pShape->aEvents.back();
                e.aSound = a.Get(ns::XLINK, "href");
                e.bPlayFull = a.Get(ns::PRESENTATION, "play-full") == "true";
                return Ctx::Leaf;
            }
            return Ctx::Skip;
        case Ctx::PageProperties:
            // The slide's sound belongs to the style whose properties are open, found through
            // mnStyle; styleChild() does not change that index.
            if (aNs == ns::PRESENTATION && aLocal == "sound")
            {
                (*mpStyles)[mnStyle].aPageSound = a.Get(ns::XLINK, "href");
                return Ctx::Leaf;
            }
            return Ctx::Skip;
        case Ctx::ParaProperties:
            // The list of stops is created as soon as style:tab-stops appears. A style that has
            // the element but no stops thus holds an empty list, which differs from a style that
            // says nothing about tabs.
            if (aNs == ns::STYLE && aLocal == "tab-stops")
            {
                (*mpStyles)[mnStyle].oTabStops.emplace();
                return Ctx::TabStops;
            }
            return Ctx::Skip;
        case Ctx::ListStyle:
            return listLevel(aNs, aLocal, a);
        case Ctx::ListLevel:
            // Properties go to the level that listLevel() added last. It is the open one, because
            // levels do not nest: the children of a level are read here and nowhere else.
            if (auto& rLevels = (*mpStyles)[mnStyle].aListLevels;
                aNs == ns::STYLE && !rLevels.empty())
            {
                PropertyList* p = aLocal == "list-level-properties"
                                      ? &rLevels.back().aLevelProperties
                                  : aLocal == "text-properties" ? &rLevels.back().aText
                                                                : nullptr;
                if (p)
                    for (const SaxAttribute& r : a.items())
                        if (const char* pPrefix = prefixOf(r.aNamespace))
                            p->Set(std::string(pPrefix) + ":" + r.aLocalName, r.aValue);
            }
            return Ctx::Leaf;
        case Ctx::SvgGradient:
            if (aNs == ns::SVG && aLocal == "stop")
                svgStop(a);
            return Ctx::Leaf;
        case Ctx::TabStops:
            // A paragraph has a few stops; a file with thousands is not kept whole.
            if (auto& rTabs = (*mpStyles)[mnStyle].oTabStops;
                aNs == ns::STYLE && aLocal == "tab-stop" && rTabs->size() < MAX_TAB_STOPS)
            {
                rTabs->push_back(TabStop{a.Get(ns::STYLE, "position"), a.Get(ns::STYLE, "type"),
                                         a.Get(ns::STYLE, "char"),
                                         a.Get(ns::STYLE, "leader-text")});
                return Ctx::Leaf;
            }
            return Ctx::Skip;
        // These three may hold paragraphs and lists. The parent's context is passed on because
        // glue points, events and custom shape geometry are accepted directly in a shape only, not
        // in a cell or a list.
        case Ctx::TextHolder:
        case Ctx::TableCell:
        case Ctx::List:
            return textChild(eParent, aNs, aLocal, a, f);
        case Ctx::Paragraph:
            return paragraphChild(aNs, aLocal, a, f);
        case Ctx::Animation:
            // An Animation frame is created only by animationChild(), which sets pElement, so the
            // pointer can be followed here without a test.
            return animationChild(aNs, aLocal, a, f, *maStack.back().pElement);
        case Ctx::Geometry:
            // Equations, handles and the like are kept by local name with their attributes, in
            // file order, up to 4096 of them. Their own children are not read.
            if (aNs == ns::DRAW && mpShape && mpShape->aGeometryElements.size() < 4096)
            {
                GeometryElement& e = mpShape->aGeometryElements.emplace_back();
                e.aName = std::string(aLocal);
                keepAttributes(a, e.aAttributes);
                return Ctx::Leaf;
            }
            return Ctx::Skip;
        case Ctx::DataStyle:
            // The number of stored parts is tested when a part starts, though the part is stored
            // when it ends. That works because parts do not nest: a part's children are skipped.
            if (aNs == ns::NUMBER && mpDataStyle && mpDataStyle->aParts.size() < 256)
            {
                DataStylePart aPart;
                aPart.aElement = std::string(aLocal);
                keepAttributes(a, aPart.aAttributes);
                DataStyle* pStyle = mpDataStyle;
                // The part is complete only with its text, so it waits in the callback until the
                // end tag. The lambda is mutable so that the waiting copy can be moved into the
                // list instead of copied again.
                f.fDone = [pStyle, aPart](std::string&& rText) mutable
                {
                    aPart.aText = std::move(rText);
                    pStyle->aParts.push_back(std::move(aPart));
                };
                return Ctx::DataStylePart;
            }
            return Ctx::Skip;
        case Ctx::Field:
            // A plain field holds just its own text and its child elements are skipped. A
            // hyperlink uses the same context but may contain spans, tabs and further fields, so
            // its children are read as those of a paragraph.
            if (mbInLink)
                return paragraphChild(aNs, aLocal, a, f);
            return Ctx::Skip;
        case Ctx::DataStylePart:
        case Ctx::Skip:
        case Ctx::Leaf:
        case Ctx::MetaField:
        case Ctx::ConfigItem:
        case Ctx::Decl:
            return Ctx::Skip;
        }
        return Ctx::Skip;
    }

    // A config:config-item, kept in rItems with its text when it ends; nested maps are skipped.
    static Ctx configItem(std::string_view aNs, std::string_view aLocal, const SaxAttributes& a,
                          Frame& f, std::vector<ConfigItem>& rItems)
    {
        if (aNs != ns::CONFIG || aLocal != "config-item")
            return Ctx::Skip;
        ConfigItem aItem{a.Get(ns::CONFIG, "name"), a.Get(ns::CONFIG, "type"), {}};
        // rItems is captured by reference and used only when the item ends. It has to stay in
        // place until then, and does: the settings belong to the document, and a view is not
        // joined by another while one of its items is open.
        f.fDone = [&rItems, aItem](std::string&& s) mutable
        {
            aItem.aValue = std::move(s);
            rItems.push_back(std::move(aItem));
        };
        return Ctx::ConfigItem;
    }

    Ctx rootChild(std::string_view aNs, std::string_view aLocal, Frame&)
    {
        if (aNs != ns::OFFICE)
            return Ctx::Skip;
        // The stream kind filters the parts. In a single-stream document, whose root holds all of
        // them, a service still reads only its own part and skips the rest.
        if (aLocal == "meta" && meKind == StreamKind::Meta)
            return Ctx::Meta;
        if (aLocal == "settings" && meKind == StreamKind::Settings)
            return Ctx::Settings;
        if (aLocal == "styles" && meKind == StreamKind::Styles)
        {
            // mpStyles tells stylesChild() and the style readers which list to fill. It also
            // serves as a test for common styles: comparing it with &mpDoc->aStyles separates them
            // from automatic ones.
            mpStyles = &mpDoc->aStyles;
            return Ctx::Styles;
        }
        if (aLocal == "automatic-styles" &&
            (meKind == StreamKind::Styles || meKind == StreamKind::Content))
        {
            // Automatic styles of the styles stream serve the master pages and are kept apart from
            // those of the content stream, so equal names in the two streams do not collide.
            mpStyles =
                meKind == StreamKind::Styles ? &mpDoc->aMasterAutoStyles : &mpDoc->aAutoStyles;
            return Ctx::Styles;
        }
        if (aLocal == "master-styles" && meKind == StreamKind::Styles)
            return Ctx::MasterStyles;
        if (aLocal == "body" && meKind == StreamKind::Content)
            return Ctx::Body;
        return Ctx::Skip;
    }

    Ctx metaChild(std::string_view aNs, std::string_view aLocal, Frame& f)
    {
        // Picks the target field by namespace and local name and leaves pField null for an element
        // that is not kept. The pointers lead into the document's own aMeta member, which does not
        // move, so the callback can hold one until the text is complete.
        DocumentMeta& m = mpDoc->aMeta;
        std::string* pField = nullptr;
        if (aNs == ns::DC)
            pField = aLocal == "title"         ? &m.aTitle
                     : aLocal == "description" ? &m.aDescription
                     : aLocal == "subject"     ? &m.aSubject
                     : aLocal == "date"        ? &m.aDate
                                               : nullptr;
        else if (aNs == ns::META)
            pField = aLocal == "generator"         ? &m.aGenerator
                     : aLocal == "initial-creator" ? &m.aInitialCreator
                     : aLocal == "creation-date"   ? &m.aCreationDate
                                                   : nullptr;
        if (!pField)
            return Ctx::Skip;
        const bool bGenerator = pField == &m.aGenerator;
        f.fDone = [this, pField, bGenerator](std::string&& s)
        {
            *pField = std::move(s);
            // The generator's text also yields the build id for the caller. It is set only if the
            // caller gave a property set that knows "BuildId", and an empty result leaves the
            // property as it is.
            if (bGenerator && mpInfo && mpInfo->HasProperty("BuildId"))
            {
                const std::string aBuildId = BuildIdFromGenerator(*pField);
                if (!aBuildId.empty())
                    mpInfo->SetPropertyValue("BuildId", aBuildId);
            }
        };
        return Ctx::MetaField;
    }

    Ctx stylesChild(std::string_view aNs, std::string_view aLocal, const SaxAttributes& a)
    {
        if (aNs == ns::NUMBER && (is(aLocal, XML_DATE_STYLE) || is(aLocal, XML_TIME_STYLE)))
        {
            // Chosen by stream kind, not through mpStyles: data styles from office:styles and from
            // the automatic styles of the styles stream end up in the same list.
            auto& rList =
                meKind == StreamKind::Styles ? mpDoc->aMasterDataStyles : mpDoc->aDataStyles;
            DataStyle& d = rList.emplace_back();
            d.aName = attr(a, ns::STYLE, XML_NAME);
            d.bTime = is(aLocal, XML_TIME_STYLE);
            keepAttributes(a, d.aAttributes);
            // The name has a member of its own; leaving it among the attributes too would keep it
            // in two places.
            d.aAttributes.Remove("style:name");
            // Used by the parts while this element is open and cleared in finish(), before the
            // list can grow and move its entries.
            mpDataStyle = &d;
            return Ctx::DataStyle;
        }
        // Named dashes, markers, gradients and so on are taken from the common styles only; in
        // automatic styles a draw: element falls through to the skip below.
        if (aNs == ns::DRAW && mpStyles == &mpDoc->aStyles)
            return definition(aLocal, a);
        if (aNs == ns::SVG && (aLocal == "linearGradient" || aLocal == "radialGradient") &&
            mpStyles == &mpDoc->aStyles)
            return svgGradient(aLocal == "radialGradient", a);
        if (aNs == ns::TEXT && aLocal == "list-style")
        {
            Style& s = mpStyles->emplace_back();
            // The file gives a list style no family, so one is supplied to let it live in the same
            // vector as the other styles and be told apart from them.
            s.aFamily = "list";
            s.aName = a.Get(ns::STYLE, "name");
            // An index rather than a pointer, so it holds even if the vector moves its elements.
            // It is valid together with the mpStyles it was made for.
            mnStyle = mpStyles->size() - 1;
            return Ctx::ListStyle;
        }
        if (aNs != ns::STYLE)
            return Ctx::Skip;
        // Default styles count only in the common styles. They go into the same list as the named
        // ones and are recognised by bDefault.
        if (aLocal == "style" || (aLocal == "default-style" && mpStyles == &mpDoc->aStyles))
        {
            Style& s = mpStyles->emplace_back();
            s.bDefault = aLocal == "default-style";
            s.aFamily = a.Get(ns::STYLE, "family");
            s.aName = a.Get(ns::STYLE, "name");
            s.aDisplayName = a.Get(ns::STYLE, "display-name");
            s.aParent = a.Get(ns::STYLE, "parent-style-name");
            mnStyle = mpStyles->size() - 1;
            return Ctx::Style;
        }
        if (aLocal == "presentation-page-layout" && mpStyles == &mpDoc->aStyles)
        {
            mpDoc->aPresentationPageLayouts.push_back(a.Get(ns::STYLE, "name"));
            return Ctx::Leaf;
        }
        if (aLocal == "page-layout" && meKind == StreamKind::Styles)
        {
            mpDoc->aPageLayouts.emplace_back().aName = a.Get(ns::STYLE, "name");
            mpPageLayout = &mpDoc->aPageLayouts.back();
            return Ctx::PageLayout;
        }
        return Ctx::Skip;
    }

    // draw:stroke-dash, draw:marker, draw:gradient, draw:hatch, draw:fill-image and draw:opacity,
    // by name.
    Ctx definition(std::string_view aLocal, const SaxAttributes& a)
    {
        static constexpr std::pair<std::string_view, DrawDefinition::Kind> KINDS[] = {
            {"stroke-dash", DrawDefinition::StrokeDash}, {"marker", DrawDefinition::Marker},
            {"gradient", DrawDefinition::Gradient},      {"hatch", DrawDefinition::Hatch},
            {"fill-image", DrawDefinition::FillImage},   {"opacity", DrawDefinition::Opacity},
        };
        // A kind that is not in the table is skipped, and so is any definition beyond
        // MAX_DEFINITIONS, a limit shared with svgGradient() since both append to the same list.
        const auto* pKind = std::find_if(std::begin(KINDS), std::end(KINDS),
                                         [&](const auto& r) { return r.first == aLocal; });
        if (pKind == std::end(KINDS) || mpDoc->aDefinitions.size() >= MAX_DEFINITIONS)
            return Ctx::Skip;
        DrawDefinition& d = mpDoc->aDefinitions.emplace_back();
        d.eKind = pKind->second;
        for (const SaxAttribute& r : a.items())
        {
            // prefixOf() has no entry for XLink, but a fill image needs its link, so this one
            // namespace is added here.
            const char* pPrefix = r.aNamespace == ns::XLINK ? "xlink" : prefixOf(r.aNamespace);
            if (!pPrefix)
                continue;
            const std::string aName = std::string(pPrefix) + ":" + r.aLocalName;
            // Name and display name go to their own members and a marker's outline is parsed to
            // points; the rest stays as text under its prefixed name. svg:d on another kind is
            // kept as text as well.
            if (aName == "draw:name")
                d.aName = r.aValue;
            else if (aName == "draw:display-name")
                d.aDisplayName = r.aValue;
            else if (aName == "svg:d" && d.eKind == DrawDefinition::Marker)
            {
                // View box units as they stand; an outline that does not read is left empty.
                if (!pathdata::ParsePath(r.aValue, pathdata::Mapping(), d.aPath))
                    d.aPath.clear();
            }
            else
                d.aAttributes.Set(aName, r.aValue);
        }
        return Ctx::Leaf;
    }

    // An SVG gradient (as Calligra writes them) as the gradient definition of its name: linear
    // along its vector from its first stop's colour to its last's, radial about its centre.
    Ctx svgGradient(bool bRadial, const SaxAttributes& a)
    {
        if (mpDoc->aDefinitions.size() >= MAX_DEFINITIONS)
            return Ctx::Skip;
        DrawDefinition& d = mpDoc->aDefinitions.emplace_back();
        d.eKind = DrawDefinition::Gradient;
        d.aName = a.Get(ns::DRAW, "name");
        d.aDisplayName = a.Get(ns::DRAW, "display-name");
        PropertyList& r = d.aAttributes;
        // Sets a complete gradient before a stop is seen, black to white with no border. A
        // gradient whose stops are missing or have colours svgStop() does not take therefore still
        // has both colours.
        r.Set("draw:style", bRadial ? "radial" : "linear");
        r.Set("draw:start-color", "#000000");
        r.Set("draw:end-color", "#ffffff");
        r.Set("draw:border", "0%");
        if (bRadial)
        {
            // A missing or unreadable centre coordinate counts as the middle, "50%".
            r.Set("draw:cx", percentOf(a.Get(ns::SVG, "cx"), 0.5));
            r.Set("draw:cy", percentOf(a.Get(ns::SVG, "cy"), 0.5));
        }
        else
        {
            // the vector's direction from "downwards", counter-clockwise on the page
            const double fX =
                fractionOf(a.Get(ns::SVG, "x2"), 1) - fractionOf(a.Get(ns::SVG, "x1"), 0);
            // The defaults 0,0 to 1,0 describe a vector from left to right. With them fX is 1 and
            // fY is 0, so atan2(1, 0) gives 90 degrees; a vector pointing straight down gives 0.
            const double fY =
                fractionOf(a.Get(ns::SVG, "y2"), 0) - fractionOf(a.Get(ns::SVG, "y1"), 0);
            // A vector without length has no direction and is read as 0 degrees.
            const double fDegrees = fX == 0 && fY == 0 ? 0 : std::atan2(fX, fY) * 180 / M_PI;
            // Adding 360 before the remainder brings negative angles into 0 to 359: a vector
            // pointing left gives -90, which becomes 270.
            r.Set("draw:angle", std::to_string(int(std::lround(fDegrees + 360)) % 360) + "deg");
        }
        // svgStop() finds the gradient by this index. mbFirstStop has to be raised for each
        // gradient anew, or its first stop would be treated as a later one of the gradient before.
        mnDefinition = mpDoc->aDefinitions.size() - 1;
        mbFirstStop = true;
        return Ctx::SvgGradient;
    }

    void svgStop(const SaxAttributes& a)
    {
        std::string aColor = a.Get(ns::SVG, "stop-color");
        // Accepts just the form "#rrggbb" by its length and first character. A stop that is left
        // out does not lower mbFirstStop, so the next usable one takes the role of the first.
        if (aColor.size() != 7 || aColor[0] != '#')
            return; // a colour by name or none: the stop is left out
        // An SVG radial gradient starts at its centre, the format's ends there.
        PropertyList& r = mpDoc->aDefinitions[mnDefinition].aAttributes;
        const bool bRadial = r.Get("draw:style") == "radial";
        // The first stop falls through and sets both colours, so a gradient with a single stop has
        // one colour throughout. Later stops set only the far one, and the last of them stands.
        // With red, green and blue stops a linear gradient runs from red to blue; a radial one
        // gets blue as its start colour and red as its end colour.
        if (mbFirstStop)
            r.Set(bRadial ? "draw:end-color" : "draw:start-color", aColor);
        r.Set(bRadial ? "draw:start-color" : "draw:end-color", aColor);
        mbFirstStop = false;
    }

    // "50%", "0.5" or nothing, as a fraction of the shape's box.
    static double fractionOf(const std::string& rText, double fDefault)
    {
        if (rText.empty())
            return fDefault;
        // strtod() leaves pEnd at the start of the text when it finds no number; that case and
        // infinite or not-a-number values give the default. Only the character right after the
        // number is looked at: "50%" gives 0.5, and "0.5" gives 0.5 as well.
        char* pEnd = nullptr;
        const double f = std::strtod(rText.c_str(), &pEnd);
        if (pEnd == rText.c_str() || !std::isfinite(f))
            return fDefault;
        return *pEnd == '%' ? f / 100 : f;
    }

    static std::string percentOf(const std::string& rText, double fDefault)
    {
        // Clamped before rounding, so the result lies between "0%" and "100%" whatever the file
        // says; "1.7" becomes "100%".
        const double f = std::clamp(fractionOf(rText, fDefault), 0.0, 1.0);
        return std::to_string(int(std::lround(f * 100))) + "%";
    }

    // One level of a list style, with its attributes as written; ten levels at most.
    Ctx listLevel(std::string_view aNs, std::string_view aLocal, const SaxAttributes& a)
    {
        auto& rLevels = (*mpStyles)[mnStyle].aListLevels;
        const bool bBullet = aLocal == "list-level-style-bullet";
        // Both list level elements are in the text namespace. Beyond ten levels the element is
        // skipped together with its property elements, so those cannot be added to the tenth level
        // by mistake.
        if (aNs != ns::TEXT || (!bBullet && aLocal != "list-level-style-number") ||
            rLevels.size() >= MAX_LIST_LEVELS)
            return Ctx::Skip;
        ListLevelStyle& l = rLevels.emplace_back();
        l.bBullet = bBullet;
        l.nLevel = std::atoi(a.Get(ns::TEXT, "level").c_str());
        // text:level is left out of the attributes because nLevel already holds it.
        for (const SaxAttribute& r : a.items())
            if (const char* pPrefix = prefixOf(r.aNamespace))
                if (std::string aName = std::string(pPrefix) + ":" + r.aLocalName;
                    aName != "text:level")
                    l.aAttributes.Set(aName, r.aValue);
        return Ctx::ListLevel;
    }

    Ctx styleChild(std::string_view aNs, std::string_view aLocal, const SaxAttributes& a)
    {
        if (aNs != ns::STYLE)
            return Ctx::Skip;
        Style& s = (*mpStyles)[mnStyle];
        // Each property element has its own list in the style, and the pointer doubles as the test
        // for a known one. An element that appears twice in a style writes into the same list both
        // times.
        PropertyList* p = aLocal == "graphic-properties"        ? &s.aGraphic
                          : aLocal == "paragraph-properties"    ? &s.aParagraph
                          : aLocal == "text-properties"         ? &s.aText
                          : aLocal == "drawing-page-properties" ? &s.aDrawingPage
                          : aLocal == "table-cell-properties"   ? &s.aTableCell
                          : aLocal == "table-column-properties" ? &s.aTableColumn
                          : aLocal == "table-row-properties"    ? &s.aTableRow
                                                                : nullptr;
        if (!p)
            return Ctx::Skip;
        for (const SaxAttribute& r : a.items())
            if (const char* pPrefix = prefixOf(r.aNamespace))
                p->Set(std::string(pPrefix) + ":" + r.aLocalName, r.aValue);
        // The choice of context follows the list just filled: page properties can contain a sound
        // and paragraph properties tab stops, while the children of the others are not read.
        return p == &s.aDrawingPage ? Ctx::PageProperties
               : p == &s.aParagraph ? Ctx::ParaProperties
                                    : Ctx::Leaf;
    }

    Ctx presBodyChild(std::string_view aNs, std::string_view aLocal, const SaxAttributes& a,
                      Frame& f)
    {
        if (aNs == ns::DRAW && aLocal == "page")
        {
            DrawPage& p = mpDoc->aPages.emplace_back();
            p.aName = a.Get(ns::DRAW, "name");
            p.aStyle = a.Get(ns::DRAW, "style-name");
            p.aMasterPage = a.Get(ns::DRAW, "master-page-name");
            p.aPresentationLayout = a.Get(ns::PRESENTATION, "presentation-page-layout-name");
            p.aUseHeader = a.Get(ns::PRESENTATION, "use-header-name");
            p.aUseFooter = a.Get(ns::PRESENTATION, "use-footer-name");
            p.aUseDateTime = a.Get(ns::PRESENTATION, "use-date-time-name");
            // The frame remembers both the shape list and the page itself. shapeListChild() needs
            // pPage to attach the animation tree, which a master page, a group or the notes cannot
            // take because their frames leave it null.
            f.pShapes = &p.aShapes;
            f.pPage = &p;
            mpNotes = &p.aNotes;
            return Ctx::ShapeList;
        }
        if (aNs == ns::PRESENTATION && aLocal == "settings")
        {
            readShowSettings(a, mpDoc->aShowSettings);
            return Ctx::PresSettings;
        }
        if (aNs != ns::PRESENTATION)
            return Ctx::Skip;
        // The optional tells an element that is no declaration apart from the first kind in the
        // enumeration.
        std::optional<HeaderFooterDecl::Kind> oKind;
        if (aLocal == "header-decl")
            oKind = HeaderFooterDecl::Header;
        else if (aLocal == "footer-decl")
            oKind = HeaderFooterDecl::Footer;
        else if (aLocal == "date-time-decl")
            oKind = HeaderFooterDecl::DateTime;
        if (!oKind)
            return Ctx::Skip;
        HeaderFooterDecl aDecl;
        aDecl.eKind = *oKind;
        aDecl.aName = a.Get(ns::PRESENTATION, "name");
        // Only the word "current" makes the date follow the clock; another value makes it fixed.
        aDecl.bFixed = a.Get(ns::PRESENTATION, "source") != "current";
        aDecl.aDataStyle = a.Get(ns::STYLE, "data-style-name");
        // The declaration enters the document at its end tag, when its text is known. The lambda
        // owns a copy of aDecl, since the local one is gone by then.
        f.fDone = [this, aDecl](std::string&& s) mutable
        {
            aDecl.aText = std::move(s);
            mpDoc->aDecls.push_back(std::move(aDecl));
        };
        return Ctx::Decl;
    }

    static std::string idOf(const SaxAttributes& a)
    {
        // xml:id wins over draw:id when a shape carries both; the older attribute is the fallback.
        std::string aId = a.Get(ns::XML, "id");
        return aId.empty() ? a.Get(ns::DRAW, "id") : aId;
    }

    // Only names the export can write back are kept: other elements are skipped with what they
    // hold, other attributes dropped.
    static Ctx animationChild(std::string_view aNs, std::string_view aLocal, const SaxAttributes& a,
                              Frame& f, XmlElement& rParent)
    {
        // An element without a namespace is kept, one from a namespace that has no known prefix is
        // not.
        if (!aNs.empty() && ns::PrefixOf(aNs).empty())
            return Ctx::Skip;
        XmlElement& e = rParent.aChildren.emplace_back();
        e.aNamespace = aNs;
        e.aLocalName = aLocal;
        for (const SaxAttribute& r : a.items())
            if (r.aNamespace.empty() || !ns::PrefixOf(r.aNamespace).empty())
                e.aAttributes.push_back(r);
        // Children are added through this pointer while the element is open. Its parent's vector
        // may move its entries when the next sibling is added, but by then this frame is gone.
        f.pElement = &e;
        return Ctx::Animation;
    }

    static void readShapeAttributes(Shape& s, const SaxAttributes& a)
    {
        // Shared by the 2D and 3D shapes. It has to run before readDrawnGeometry(), which starts
        // from the position and size set here and replaces them where points or a radius say
        // otherwise.
        s.aId = idOf(a);
        s.aName = a.Get(ns::DRAW, "name");
        s.aStyle = a.Get(ns::DRAW, "style-name");
        s.aPresentationStyle = a.Get(ns::PRESENTATION, "style-name");
        s.aPresentationClass = a.Get(ns::PRESENTATION, "class");
        s.bPlaceholder = isTrue(a.Find(ns::PRESENTATION, "placeholder"));
        s.bUserTransformed = isTrue(a.Find(ns::PRESENTATION, "user-transformed"));
        s.aLayer = a.Get(ns::DRAW, "layer");
        s.nX = lengthOf(a, ns::SVG, "x");
        s.nY = lengthOf(a, ns::SVG, "y");
        s.nWidth = lengthOf(a, ns::SVG, "width");
        s.nHeight = lengthOf(a, ns::SVG, "height");
        // A transform places the shape; svg:x and svg:y are then not used.
        if (const std::optional<pathdata::Transform> t = transformOf(a))
        {
            s.nX = t->nX;
            s.nY = t->nY;
            s.nRotateAngle = t->nAngle;
        }
    }

    // draw:transform, when there is one that can be read.
    static std::optional<pathdata::Transform> transformOf(const SaxAttributes& a)
    {
        // No result means either that the attribute is missing or that it could not be parsed. In
        // both cases the shape is placed by svg:x and svg:y.
        pathdata::Transform t;
        if (const std::string* p = a.Find(ns::DRAW, GetXMLToken(XML_TRANSFORM));
            p && pathdata::ParseTransform(*p, t))
            return t;
        return std::nullopt;
    }

    // Points given in the shape's own coordinates, placed on the page.
    static void applyTransform(const pathdata::Transform& t, std::vector<PathPolygon>& rPath)
    {
        for (PathPolygon& r : rPath)
            for (PathPoint& p : r.aPoints)
                p = t.Apply(p);
    }

    // draw:glue-point; one whose place cannot be read is left out.
    static void readGluePoint(Shape& s, const SaxAttributes& a)
    {
        // Connectors name glue points by 16-bit ids.
        constexpr std::size_t MAX_GLUE_POINTS = 1024;
        const int nId = glueIndex(a.Find(ns::DRAW, GetXMLToken(XML_ID)));
        // Ids from 0 to 65534 are taken; 65535 (0xFFFF) and above are refused, as is the -1 that
        // glueIndex() gives for unreadable text.
        if (nId < 0 || nId >= 0xFFFF || s.aGluePoints.size() >= MAX_GLUE_POINTS)
            return;
        GluePoint g;
        g.nId = nId;
        const std::string aX = attr(a, ns::SVG, XML_X), aY = attr(a, ns::SVG, XML_Y);
        const bool bPercent = !aX.empty() && aX.back() == '%';
        // Both coordinates have to use the same unit kind, because one flag describes the pair:
        // "50%" with "2cm" is dropped. A missing coordinate counts as not being a percentage and
        // then has to pass ParseLength().
        if (bPercent != (!aY.empty() && aY.back() == '%'))
            return;
        g.bPercent = bPercent;
        if (bPercent ? !parsePercent(aX, g.nX) || !parsePercent(aY, g.nY)
                     : !ParseLength(aX, g.nX) || !ParseLength(aY, g.nY))
            return;
        g.aAlign = attr(a, ns::DRAW, XML_ALIGN);
        g.aEscape = attr(a, ns::DRAW, XML_ESCAPE_DIRECTION);
        if (g.aEscape.empty())
            g.aEscape = GetXMLToken(XML_AUTO); // what a point without a direction does
        s.aGluePoints.push_back(std::move(g));
    }

    // "50%", "+50%" or "-12.5%" in 1/100 percent.
    static bool parsePercent(std::string_view aText, std::int32_t& rOut)
    {
        // Removes the percent sign without looking at it. The caller must have checked that the
        // text ends in one, which also means it is not empty.
        aText.remove_suffix(1);
        // from_chars() does not accept a leading plus sign, unlike strtod(), so it is taken off by
        // hand.
        if (!aText.empty() && aText.front() == '+')
            aText.remove_prefix(1);
        double f = 0;
        const auto [p, ec] = std::from_chars(aText.data(), aText.data() + aText.size(), f);
        // The number must use up the whole text. The bound of 1e6 percent keeps the product with
        // 100 at no more than 1e8, which fits 32 bits. "-12.5%" gives -1250.
        if (ec != std::errc() || p != aText.data() + aText.size() || !std::isfinite(f) ||
            std::fabs(f) > 1e6)
            return false;
        rOut = std::int32_t(std::lround(f * 100));
        return true;
    }

    static bool isGluePoint(std::string_view aNs, std::string_view aLocal)
    {
        return aNs == ns::DRAW && is(aLocal, XML_GLUE_POINT);
    }

    Ctx shapeListChild(std::string_view aNs, std::string_view aLocal, const SaxAttributes& a,
                       Frame& f)
    {
        // The frame on top is the page, group, scene or notes whose child is being read. Its
        // pShapes says where a new shape goes.
        std::vector<Shape>* pList = maStack.back().pShapes;
        if (DrawPage* pPage = maStack.back().pPage;
            pPage && aNs == ns::ANIMATION && pPage->aAnimations.empty())
        {
            // the page's one animation tree; the root is kept in a holder element
            XmlElement aHolder;
            Ctx eCtx = animationChild(aNs, aLocal, a, f, aHolder);
            pPage->aAnimations.push_back(std::move(aHolder.aChildren.front()));
            // animationChild() left pElement pointing into the temporary holder. It must be moved
            // over to the element's final place, or the children would be added to an object that
            // no longer exists.
            f.pElement = &pPage->aAnimations.front();
            return eCtx;
        }
        if (aNs == ns::PRESENTATION && aLocal == "notes" && mpNotes)
        {
            mpNotes->bPresent = true;
            mpNotes->aPageLayout = a.Get(ns::STYLE, "page-layout-name");
            mpNotes->aUseHeader = a.Get(ns::PRESENTATION, "use-header-name");
            mpNotes->aUseFooter = a.Get(ns::PRESENTATION, "use-footer-name");
            mpNotes->aUseDateTime = a.Get(ns::PRESENTATION, "use-date-time-name");
            f.pShapes = &mpNotes->aShapes;
            // Cleared also so that a second presentation:notes in the same page is not read into
            // the first one's data.
            mpNotes = nullptr; // notes hold no notes
            return Ctx::ShapeList;
        }
        // Events, title and description of a group or scene come among its shapes, so they are
        // tried first; Skip means the element was none of these and may still be a shape.
        if (Shape* pGroup = maStack.back().pGroup)
            if (Ctx eCtx = eventsOf(*pGroup, aNs, aLocal, f); eCtx != Ctx::Skip)
                return eCtx;
        if (Shape* pScene = maStack.back().pGroup;
            aNs == ns::DR3D && aLocal == "light" && pScene && pScene->eKind == ShapeKind::Scene3D)
        {
            PropertyList& rLight = pScene->aLights3D.emplace_back();
            for (const SaxAttribute& r : a.items())
                if (r.aNamespace == ns::DR3D)
                    rLight.Set("dr3d:" + r.aLocalName, r.aValue);
            // A light is fully described by its attributes, so its content is skipped. This test
            // stands before shape3D(), which would not know the element and drop it.
            return Ctx::Skip;
        }
        if (aNs == ns::DR3D && pList)
            return shape3D(*pList, aLocal, a, f);
        if (aNs != ns::DRAW || !pList)
            return Ctx::Skip;
        if (aLocal == "g")
        {
            // A group is its own kind of list: its children go to aChildren through the new frame.
            // mpShape is not set, which is why events reach a group by way of pGroup.
            Shape& s = pList->emplace_back();
            s.eKind = ShapeKind::Group;
            s.aId = idOf(a);
            s.aName = a.Get(ns::DRAW, "name");
            s.aStyle = a.Get(ns::DRAW, "style-name");
            f.pShapes = &s.aChildren;
            f.pGroup = &s;
            return Ctx::ShapeList;
        }
        const bool bFrame = aLocal == "frame";
        const bool bRect = aLocal == "rect";
        const bool bThumb = aLocal == "page-thumbnail";
        const std::optional<ShapeKind> oDrawn = drawnKind(aLocal);
        if (!bFrame && !bRect && !bThumb && !oDrawn)
            return Ctx::Skip;
        // The reference and mpShape point into the parent's list. They hold until the shape ends,
        // as the elements inside a shape do not add to that list.
        Shape& s = pList->emplace_back();
        readShapeAttributes(s, a);
        mpShape = &s;
        if (oDrawn)
        {
            // The kind has to be set before the geometry is read, because readDrawnGeometry()
            // switches on it.
            s.eKind = *oDrawn;
            readDrawnGeometry(s, aLocal, a);
            // Drawn shapes may carry text like a text box, so their content is read the same way.
            return Ctx::TextHolder;
        }
        if (bThumb)
        {
            s.eKind = ShapeKind::PageThumbnail;
            const std::string aNumber = a.Get(ns::DRAW, "page-number");
            s.nPageNumber = aNumber.empty() ? 0 : std::atoi(aNumber.c_str());
            return Ctx::Thumbnail;
        }
        if (bRect)
        {
            s.eKind = ShapeKind::Rectangle;
            // A negative radius is taken as 0.
            s.nCornerRadius = std::max<std::int32_t>(0, lengthOf(a, ns::DRAW, "corner-radius"));
            return Ctx::TextHolder;
        }
        // The kind of a frame is not known yet; frameChild() sets it from the first content
        // element it recognises.
        return Ctx::Frame;
    }

    // A 3D scene holds its bodies (and scenes) as shapes; a body holds nothing we read.
    static Ctx shape3D(std::vector<Shape>& rList, std::string_view aLocal, const SaxAttributes& a,
                       Frame& f)
    {
        static constexpr std::pair<std::string_view, ShapeKind> KINDS[] = {
            {"scene", ShapeKind::Scene3D},   {"cube", ShapeKind::Cube3D},
            {"sphere", ShapeKind::Sphere3D}, {"extrude", ShapeKind::Extrude3D},
            {"rotate", ShapeKind::Rotate3D},
        };
        const auto it = std::find_if(std::begin(KINDS), std::end(KINDS),
                                     [&](const auto& r) { return r.first == aLocal; });
        if (it == std::end(KINDS))
            return Ctx::Skip;
        Shape& s = rList.emplace_back();
        readShapeAttributes(s, a);
        s.eKind = it->second;
        // The 3D attributes are kept as text, together with the outline and view box that extruded
        // and rotated bodies are made from; nothing is converted to points here.
        for (const SaxAttribute& r : a.items())
            if (r.aNamespace == ns::DR3D)
                s.aAttributes3D.Set("dr3d:" + r.aLocalName, r.aValue);
            else if (r.aNamespace == ns::SVG && (r.aLocalName == "d" || r.aLocalName == "viewBox"))
                s.aAttributes3D.Set("svg:" + r.aLocalName, r.aValue);
        if (s.eKind != ShapeKind::Scene3D)
            return Ctx::Skip;
        // With pGroup set, shapeListChild() recognises the scene and accepts its lights and
        // events; nested scenes come back through this method.
        f.pShapes = &s.aChildren;
        f.pGroup = &s;
        return Ctx::ShapeList;
    }

    static std::optional<ShapeKind> drawnKind(std::string_view aLocal)
    {
        // Circles and ellipses share one kind; readDrawnGeometry() tells them apart again by the
        // element's name and sets bCircle.
        static constexpr std::pair<XMLTokenEnum, ShapeKind> KINDS[] = {
            {XML_ELLIPSE, ShapeKind::Ellipse},
            {XML_CIRCLE, ShapeKind::Ellipse},
            {XML_LINE, ShapeKind::Line},
            {XML_POLYLINE, ShapeKind::Polyline},
            {XML_POLYGON, ShapeKind::Polygon},
            {XML_PATH, ShapeKind::Path},
            {XML_CUSTOM_SHAPE, ShapeKind::CustomShape},
            {XML_CONNECTOR, ShapeKind::Connector},
            {XML_MEASURE, ShapeKind::Measure},
            {XML_CAPTION, ShapeKind::Caption},
        };
        for (const auto& [eToken, eKind] : KINDS)
            if (is(aLocal, eToken))
                return eKind;
        return std::nullopt;
    }

    // A connector's type, shapes, glue points and route. The route (svg:d) is given in the
    // units of its view box, placed where svg:x ... svg:height say when they are there, else
    // in page coordinates; ends given by svg:x1 ... svg:y2 hold over the route's own ends, and
    // the route's ends stand in for them when they are missing (the ends of a connector glued
    // to shapes).
    static void readConnector(const SaxAttributes& a, bool bEnds, Shape& s, PathPolygon& rLine)
    {
        s.aConnectorType = attr(a, ns::DRAW, XML_TYPE);
        s.aStartShape = attr(a, ns::DRAW, XML_START_SHAPE);
        s.aEndShape = attr(a, ns::DRAW, XML_END_SHAPE);
        // A glue point means nothing without the shape it belongs to.
        if (!s.aStartShape.empty())
            s.nStartGlue = glueIndex(a.Find(ns::DRAW, GetXMLToken(XML_START_GLUE_POINT)));
        if (!s.aEndShape.empty())
            s.nEndGlue = glueIndex(a.Find(ns::DRAW, GetXMLToken(XML_END_GLUE_POINT)));
        // rLine comes in with the two ends, which the caller has already added. It is replaced
        // only if the route parses and has at least two points, so a connector with an unreadable
        // route remains a straight line between its ends.
        std::vector<PathPolygon> aRoute;
        pathdata::Mapping aMap;
        if (const std::string* pBox = a.Find(ns::SVG, GetXMLToken(XML_VIEWBOX)))
            pathdata::ParseViewBox(*pBox, aMap.aBox);
        // Both sizes are needed to map the view box onto a rectangle. With either one missing, the
        // map gets the view box's own corner as its place and no size.
        if (a.Find(ns::SVG, GetXMLToken(XML_WIDTH)) && a.Find(ns::SVG, GetXMLToken(XML_HEIGHT)))
        {
            aMap.nX = s.nX;
            aMap.nY = s.nY;
            aMap.nWidth = s.nWidth;
            aMap.nHeight = s.nHeight;
        }
        else
        {
            aMap.nX = std::int32_t(aMap.aBox.fX);
            aMap.nY = std::int32_t(aMap.aBox.fY);
        }
        const std::string* pD = a.Find(ns::SVG, GetXMLToken(XML_D));
        if (!pD || !pathdata::ParsePath(*pD, aMap, aRoute) || aRoute.empty() ||
            aRoute[0].aPoints.size() < 2)
            return;
        // If one of the four end coordinates is missing, the zeros put in its place must not pull
        // on the route; the route is then taken as it was mapped and brings its own ends.
        if (bEnds)
            fitRoute(aRoute[0], rLine.aPoints.front(), rLine.aPoints.back());
        rLine = std::move(aRoute[0]);
        // A connector is an open line even if its path data closes the figure.
        rLine.bClosed = false;
    }

    // A route whose ends are not the given ones is in other units (Calligra writes it in
    // points from the connector's own corner): scaled and moved, axis by axis, onto them.
    static void fitRoute(PathPolygon& rRoute, const PathPoint& rStart, const PathPoint& rEnd)
    {
        // Copies, not references: the loop below changes the first and last point too and still
        // needs their old values. For a route from (0,0) to (100,50) and given ends (1000,2000)
        // and (3000,3000), both factors are 20, and a bend at (50,0) lands on (2000,2000). If the
        // ends already agree, the factors are 1 and nothing moves.
        const PathPoint a = rRoute.aPoints.front(), b = rRoute.aPoints.back();
        // An axis on which the route's ends have the same coordinate gives no factor, and dividing
        // by 0 is avoided.
        const auto scale = [](double fGiven, double fRoute)
        { return fRoute != 0 ? std::optional<double>(fGiven / fRoute) : std::nullopt; };
        std::optional<double> oX = scale(rEnd.nX - rStart.nX, b.nX - a.nX);
        std::optional<double> oY = scale(rEnd.nY - rStart.nY, b.nY - a.nY);
        // An axis without a factor borrows the other one's, so the bends of a level connector keep
        // their proportions; if neither has one, the route is only moved.
        const double fX = oX.value_or(oY.value_or(1.0)), fY = oY.value_or(oX.value_or(1.0));
        for (PathPoint& p : rRoute.aPoints)
        {
            p.nX = std::int32_t(std::lround(rStart.nX + (p.nX - a.nX) * fX));
            p.nY = std::int32_t(std::lround(rStart.nY + (p.nY - a.nY) * fY));
        }
        // Sets the ends exactly, since scaling cannot reach a given end on an axis where the route
        // itself has no extent.
        rRoute.aPoints.front() = rStart;
        rRoute.aPoints.back() = rEnd;
    }

    // Points, angles and connections of the shapes drawn from geometry.
    static void readDrawnGeometry(Shape& s, std::string_view aLocal, const SaxAttributes& a)
    {
        // readShapeAttributes() has already used the transform's position and angle for the frame.
        // It is read again because points have to be put through it one by one.
        const std::optional<pathdata::Transform> oTransform = transformOf(a);
        switch (s.eKind)
        {
        case ShapeKind::Ellipse:
        {
            s.bCircle = is(aLocal, XML_CIRCLE);
            const std::string* pR = a.Find(ns::SVG, GetXMLToken(XML_R));
            // A circle given by centre and radius is turned into its enclosing square: centre x
            // 5000 and radius 2000 give nX 3000 and a width of 4000. When a width is present, the
            // box that was read before stays.
            if (s.bCircle && pR && !a.Find(ns::SVG, GetXMLToken(XML_WIDTH)))
            {
                const std::int32_t r = lengthOf(a, ns::SVG, GetXMLToken(XML_R));
                s.nX = lengthOf(a, ns::SVG, GetXMLToken(XML_CX)) - r;
                s.nY = lengthOf(a, ns::SVG, GetXMLToken(XML_CY)) - r;
                s.nWidth = s.nHeight = 2 * r;
                // The corner was just computed in the circle's own coordinates and has overwritten
                // the transformed position, so the transform is applied again, to that corner.
                if (oTransform)
                {
                    const PathPoint p = oTransform->Apply({s.nX, s.nY, false});
                    s.nX = p.nX, s.nY = p.nY;
                }
            }
            const std::string aKind = attr(a, ns::DRAW, XML_KIND);
            // Without one of these three kinds the shape is a full ellipse and the angles are not
            // read.
            if (aKind == GetXMLToken(XML_SECTION) || aKind == GetXMLToken(XML_CUT) ||
                aKind == GetXMLToken(XML_ARC))
            {
                s.aCircleKind = aKind;
                s.nStartAngle = 0;
                s.nEndAngle = 0;
                pathdata::ParseAngle(attr(a, ns::DRAW, XML_START_ANGLE), s.nStartAngle);
                pathdata::ParseAngle(attr(a, ns::DRAW, XML_END_ANGLE), s.nEndAngle);
            }
            return;
        }
        case ShapeKind::Line:
        case ShapeKind::Measure:
        case ShapeKind::Connector:
        {
            PathPolygon aLine;
            bool bEnds = true;
            for (auto [eX, eY] : {std::pair{XML_X1, XML_Y1}, std::pair{XML_X2, XML_Y2}})
            {
                // bEnds stays true only if all four coordinates are present. The points are added
                // in any case, with 0 for what is missing, so aLine has two points when
                // readConnector() asks for its front and back.
                bEnds =
                    bEnds && a.Find(ns::SVG, GetXMLToken(eX)) && a.Find(ns::SVG, GetXMLToken(eY));
                aLine.aPoints.push_back({lengthOf(a, ns::SVG, GetXMLToken(eX)),
                                         lengthOf(a, ns::SVG, GetXMLToken(eY)), false});
            }
            if (s.eKind == ShapeKind::Connector)
                readConnector(a, bEnds, s, aLine);
            s.aPath.push_back(std::move(aLine));
            // A connector runs between its shapes, wherever a transform would put it.
            if (oTransform && s.eKind != ShapeKind::Connector)
                applyTransform(*oTransform, s.aPath);
            // The points already lie where the rotation puts them. Keeping the angle as well would
            // turn the line a second time.
            s.nRotateAngle = 0;
            // The rectangle is derived from the points, and replaces what svg:x to svg:height may
            // have said.
            pathdata::Bound(s.aPath, s.nX, s.nY, s.nWidth, s.nHeight);
            return;
        }
        case ShapeKind::Caption:
        {
            // The tail's end is given in the caption's own axes, from its top left corner.
            const PathPoint aTail{lengthOf(a, ns::DRAW, "caption-point-x"),
                                  lengthOf(a, ns::DRAW, "caption-point-y"), false};
            // Uses the angle and position that readShapeAttributes() stored, so the tail turns
            // along with a rotated caption.
            const PathPoint aOnPage = pathdata::Transform{s.nRotateAngle, s.nX, s.nY}.Apply(aTail);
            s.nCaptionX = aOnPage.nX;
            s.nCaptionY = aOnPage.nY;
            return;
        }
        case ShapeKind::Polyline:
        case ShapeKind::Polygon:
        case ShapeKind::Path:
        {
            pathdata::Mapping aMap;
            // With a transform the points are first placed from the origin and then moved by it.
            // Adding s.nX here would count the offset twice, since that already holds the
            // transform's position.
            aMap.nX = oTransform ? 0 : s.nX;
            aMap.nY = oTransform ? 0 : s.nY;
            aMap.nWidth = s.nWidth;
            aMap.nHeight = s.nHeight;
            if (const std::string* pBox = a.Find(ns::SVG, GetXMLToken(XML_VIEWBOX)))
                pathdata::ParseViewBox(*pBox, aMap.aBox);
            bool bOk = false;
            if (s.eKind == ShapeKind::Path)
                bOk = pathdata::ParsePath(attr(a, ns::SVG, XML_D), aMap, s.aPath);
            else
            {
                PathPolygon aPoly;
                bOk = pathdata::ParsePoints(attr(a, ns::DRAW, XML_POINTS), aMap, aPoly);
                // Polygons and polylines are parsed alike; this flag is what sets them apart.
                aPoly.bClosed = s.eKind == ShapeKind::Polygon;
                if (bOk)
                    s.aPath.push_back(std::move(aPoly));
            }
            // Geometry that cannot be read leaves the shape its frame and no points; points
            // that can are the shape, and their bound is its rectangle.
            if (!bOk)
                s.aPath.clear();
            // The points carry the rotation.
            if (oTransform)
                applyTransform(*oTransform, s.aPath);
            s.nRotateAngle = 0;
            // Outlines without points add nothing to the shape, and once they are gone an empty
            // aPath means that there is nothing to measure, so the frame's own rectangle stays.
            s.aPath.erase(std::remove_if(s.aPath.begin(), s.aPath.end(),
                                         [](const PathPolygon& r) { return r.aPoints.empty(); }),
                          s.aPath.end());
            if (!s.aPath.empty())
                pathdata::Bound(s.aPath, s.nX, s.nY, s.nWidth, s.nHeight);
            return;
        }
        default:
            return;
        }
    }

    // office:event-listeners, svg:title and svg:desc of the shape; Skip for any other element.
    static Ctx eventsOf(Shape& s, std::string_view aNs, std::string_view aLocal, Frame& f)
    {
        // The shape stays where it is while its title's text is read.
        if (aNs == ns::SVG && (aLocal == "title" || aLocal == "desc"))
        {
            std::string* pText = aLocal == "title" ? &s.aTitle : &s.aDescription;
            f.fDone = [pText](std::string&& rText) { *pText = std::move(rText); };
            return Ctx::MetaField;
        }
        if (aNs != ns::OFFICE || aLocal != "event-listeners")
            return Ctx::Skip;
        // The shape is handed on through the frame rather than mpShape, so the same code serves
        // groups and scenes.
        f.pEventShape = &s;
        return Ctx::ShapeEvents;
    }

    // A shape has an event or two; a file with thousands is not kept whole.
    Ctx shapeEvent(std::string_view aNs, std::string_view aLocal, const SaxAttributes& a, Frame& f)
    {
        constexpr std::size_t MAX_SHAPE_EVENTS = 64;
        // Taken from the ShapeEvents frame of the parent and copied into the new frame below,
        // where the event's sound looks for it.
        Shape* pShape = maStack.back().pEventShape;
        if (aNs != ns::PRESENTATION || aLocal != "event-listener" || !pShape ||
            pShape->aEvents.size() >= MAX_SHAPE_EVENTS)
            return Ctx::Skip;
        ShapeEvent& e = pShape->aEvents.emplace_back();
        e.aEventName = a.Get(ns::SCRIPT, "event-name");
        e.aAction = a.Get(ns::PRESENTATION, "action");
        e.aHref = a.Get(ns::XLINK, "href");
        e.aVerb = a.Get(ns::PRESENTATION, "verb");
        e.aEffect = a.Get(ns::PRESENTATION, "effect");
        e.aDirection = a.Get(ns::PRESENTATION, "direction");
        e.aSpeed = a.Get(ns::PRESENTATION, "speed");
        f.pEventShape = pShape;
        return Ctx::ShapeEvent;
    }

    Ctx frameChild(std::string_view aNs, std::string_view aLocal, const SaxAttributes& a, Frame& f)
    {
        // Tried before the content elements, since title, description and events may stand before
        // or after them and do not settle what the frame is.
        if (mpShape)
            if (Ctx eCtx = eventsOf(*mpShape, aNs, aLocal, f); eCtx != Ctx::Skip)
                return eCtx;
        if (mpShape && isGluePoint(aNs, aLocal))
        {
            readGluePoint(*mpShape, a);
            return Ctx::Leaf;
        }
        // The map is accepted only once the frame is known to be an image, so it has to follow
        // draw:image in the file.
        if (aNs == ns::DRAW && aLocal == "image-map" && mpShape &&
            mpShape->eKind == ShapeKind::Image)
            return Ctx::ImageMap;
        // Only the first content of a frame can be its table; one that follows other content is
        // not read.
        if (aNs == ns::TABLE && aLocal == "table" && mpShape && !mbFrameContentSeen)
        {
            mbFrameContentSeen = true;
            mpShape->eKind = ShapeKind::Table;
            Table& t = mpShape->aTable;
            t.aTemplate = a.Get(ns::TABLE, "template-name");
            // The cell limit applies to each table on its own.
            mnTableCells = 0;
            // The order of the names must match the option indexes of Table, since the loop pairs
            // them by position.
            static constexpr const char* OPTIONS[] = {
                "use-first-row-styles",    "use-last-row-styles",    "use-banding-rows-styles",
                "use-first-column-styles", "use-last-column-styles", "use-banding-columns-styles",
            };
            for (int i = 0; i < Table::OptionCount; ++i)
                t.aOptions[i] = a.Get(ns::TABLE, OPTIONS[i]) == "true";
            return Ctx::Table;
        }
        if (aNs != ns::DRAW || !mpShape)
            return Ctx::Skip;
        if (mbFrameContentSeen)
        {
            // an object's (or floating frame's) first picture is what shows it where it cannot
            // run
            if (aLocal == "image" &&
                (mpShape->eKind == ShapeKind::Object ||
                 mpShape->eKind == ShapeKind::FloatingFrame ||
                 mpShape->eKind == ShapeKind::Applet) &&
                mpShape->aReplacementHref.empty())
                mpShape->aReplacementHref = a.Get(ns::XLINK, "href");
            return Ctx::Skip;
        }
        // A frame's first known content decides what it is; later ones are replacements.
        if (aLocal == "text-box")
        {
            mpShape->eKind = ShapeKind::TextFrame;
            mpShape->nCornerRadius =
                std::max<std::int32_t>(0, lengthOf(a, ns::DRAW, "corner-radius"));
        }
        else if (aLocal == "image" || aLocal == "object" || aLocal == "object-ole")
        {
            mpShape->eKind = aLocal == "image" ? ShapeKind::Image : ShapeKind::Object;
            mpShape->aHref = a.Get(ns::XLINK, "href");
            mpShape->bOleObject = aLocal == "object-ole";
        }
        else if (aLocal == "applet")
        {
            mpShape->eKind = ShapeKind::Applet;
            mpShape->aHref = a.Get(ns::XLINK, "href");
            mpShape->aAppletCode = a.Get(ns::DRAW, "code");
            mbFrameContentSeen = true;
            return Ctx::Plugin;
        }
        else if (aLocal == "plugin" || aLocal == "floating-frame")
        {
            // a plugin holds its parameters; a floating frame is its link and name
            const bool bPlugin = aLocal == "plugin";
            mpShape->eKind = bPlugin ? ShapeKind::Plugin : ShapeKind::FloatingFrame;
            mpShape->aHref = a.Get(ns::XLINK, "href");
            if (bPlugin)
                mpShape->aMimeType = a.Get(ns::DRAW, "mime-type");
            else
                mpShape->aFrameName = a.Get(ns::DRAW, "frame-name");
            mbFrameContentSeen = true;
            return bPlugin ? Ctx::Plugin : Ctx::Skip;
        }
        else
            return Ctx::Skip;
        mbFrameContentSeen = true;
        // mpShape is kept when this element ends, because its parent is the frame: glue points,
        // the image map and the replacement picture come after it and need the shape.
        return Ctx::TextHolder;
    }

    // Repeat counts are bounded: a cell or column repeated a million times is read as the
    // table's limit allows.
    static int repeatOf(const SaxAttributes& a, std::string_view aName)
    {
        const std::string aValue = a.Get(ns::TABLE, aName);
        int n = 1;
        const auto [p, ec] = std::from_chars(aValue.data(), aValue.data() + aValue.size(), n);
        // Text that is not entirely a positive number counts as one: "0", "-2" and "3x" give 1.
        // "5" gives 5, and "1000000" is cut to 1024.
        if (aValue.empty() || ec != std::errc() || p != aValue.data() + aValue.size() || n < 1)
            return 1;
        return std::min(n, MAX_TABLE_EXTENT);
    }

    Ctx tableChild(Ctx eParent, std::string_view aNs, std::string_view aLocal,
                   const SaxAttributes& a)
    {
        if (aNs != ns::TABLE || !mpShape)
            return Ctx::Skip;
        Table& t = mpShape->aTable;
        if (eParent == Ctx::Table)
        {
            if (aLocal == "table-column")
            {
                // The styles list stays empty until a column names a style and is then filled up
                // for the columns before it. Two plain columns followed by one with style "co1"
                // repeated three times make it grow to 2 empty names and then to 5 entries, the
                // last three "co1".
                const int nOld = t.nColumns;
                t.nColumns =
                    std::min(MAX_TABLE_EXTENT, t.nColumns + repeatOf(a, "number-columns-repeated"));
                const std::string aStyle = a.Get(ns::TABLE, "style-name");
                if (!aStyle.empty() || !t.aColumnStyles.empty())
                {
                    t.aColumnStyles.resize(std::size_t(nOld));
                    t.aColumnStyles.resize(std::size_t(t.nColumns), aStyle);
                }
                return Ctx::Leaf;
            }
            // A row past either limit is skipped with its cells, so the cells cannot be added to
            // the row before it.
            if (aLocal == "table-row" && t.aRows.size() < std::size_t(MAX_TABLE_EXTENT) &&
                mnTableCells < MAX_TABLE_CELLS)
            {
                // Contents, spans and styles are parallel lists and must get their new row
                // together, as the cell code below uses back() on all three.
                t.aRows.emplace_back();
                t.aCellSpans.emplace_back();
                t.aCellStyles.emplace_back();
                const std::string aStyle = a.Get(ns::TABLE, "style-name");
                if (!aStyle.empty() || !t.aRowStyles.empty())
                {
                    // Works like the column styles: rows seen before the first styled one get
                    // empty names, so the index of a style is the index of its row.
                    t.aRowStyles.resize(t.aRows.size() - 1);
                    t.aRowStyles.push_back(aStyle);
                }
                return Ctx::TableRow;
            }
            return Ctx::Skip;
        }
        if (aLocal != "table-cell" && aLocal != "covered-table-cell")
            return Ctx::Skip;
        // A TableRow context exists only after a row was added above, so the three lists are not
        // empty here.
        auto& rRow = t.aRows.back();
        auto& rSpans = t.aCellSpans.back();
        auto& rStyles = t.aCellStyles.back();
        const std::string aStyle = a.Get(ns::TABLE, "style-name");
        const int nRepeat = repeatOf(a, "number-columns-repeated");
        // A span of 0 by 0 marks a cell that lies under a neighbour's span; a cell of its own has
        // at least 1 by 1, as repeatOf() does not return less.
        const Table::CellSpan aSpan = aLocal == "covered-table-cell"
                                          ? Table::CellSpan{0, 0}
                                          : Table::CellSpan{repeatOf(a, "number-columns-spanned"),
                                                            repeatOf(a, "number-rows-spanned")};
        // Repeats are expanded into real cells. Three conditions can end the loop: the repeat
        // count, the width limit of the row and the limit of the whole table.
        for (int i = 0; i < nRepeat && rRow.size() < std::size_t(MAX_TABLE_EXTENT) &&
                        mnTableCells < MAX_TABLE_CELLS;
             ++i, ++mnTableCells)
        {
            rRow.emplace_back();
            rSpans.push_back(aSpan);
            rStyles.push_back(aStyle);
        }
        if (rRow.empty())
            return Ctx::Skip;
        // the paragraphs go to the shape's text and move to the cell when it ends
        mpShape->aText.clear();
        return Ctx::TableCell;
    }

    Ctx imageMapChild(std::string_view aNs, std::string_view aLocal, const SaxAttributes& a)
    {
        // Further areas beyond the limit are skipped together with their events, which would
        // otherwise be added to the last area that was kept.
        if (aNs != ns::DRAW || !mpShape || mpShape->aImageMap.size() >= MAX_IMAGE_MAP_AREAS)
            return Ctx::Skip;
        ImageMapArea r;
        if (aLocal == "area-rectangle")
        {
            r.eKind = ImageMapArea::Kind::Rectangle;
            r.nX = lengthOf(a, ns::SVG, "x");
            r.nY = lengthOf(a, ns::SVG, "y");
            r.nWidth = lengthOf(a, ns::SVG, "width");
            r.nHeight = lengthOf(a, ns::SVG, "height");
        }
        else if (aLocal == "area-circle")
        {
            r.eKind = ImageMapArea::Kind::Circle;
            r.nCenterX = lengthOf(a, ns::SVG, "cx");
            r.nCenterY = lengthOf(a, ns::SVG, "cy");
            r.nRadius = lengthOf(a, ns::SVG, "r");
        }
        else if (aLocal == "area-polygon")
        {
            r.eKind = ImageMapArea::Kind::Polygon;
            pathdata::Mapping aMap;
            aMap.nX = lengthOf(a, ns::SVG, "x");
            aMap.nY = lengthOf(a, ns::SVG, "y");
            aMap.nWidth = lengthOf(a, ns::SVG, "width");
            aMap.nHeight = lengthOf(a, ns::SVG, "height");
            if (const std::string* pBox = a.Find(ns::SVG, GetXMLToken(XML_VIEWBOX)))
                pathdata::ParseViewBox(*pBox, aMap.aBox);
            PathPolygon aPoly;
            // An outline that cannot be read leaves no area rather than a wrong one.
            if (!pathdata::ParsePoints(attr(a, ns::DRAW, XML_POINTS), aMap, aPoly) ||
                aPoly.aPoints.size() < 3)
                return Ctx::Skip;
            r.aPoints = std::move(aPoly.aPoints);
        }
        else
            return Ctx::Skip;
        r.aHref = a.Get(ns::XLINK, "href");
        r.aName = a.Get(ns::OFFICE, "name");
        r.aTargetFrame = a.Get(ns::OFFICE, "target-frame-name");
        // The mere presence of draw:nohref switches the area off; its value is not looked at.
        r.bActive = a.Find(ns::DRAW, "nohref") == nullptr;
        // Stored before the children are read, because the AreaEvents branch in child() adds
        // events to the last area of the map.
        mpShape->aImageMap.push_back(std::move(r));
        return Ctx::ImageMapArea;
    }

    Ctx textChild(Ctx eParent, std::string_view aNs, std::string_view aLocal,
                  const SaxAttributes& a, Frame& f)
    {
        // Only elements directly inside the shape can be its events, title or glue points, hence
        // the test of the parent. An image or object reached through a frame comes by here as
        // well.
        if (eParent == Ctx::TextHolder && mpShape)
            if (Ctx eCtx = eventsOf(*mpShape, aNs, aLocal, f); eCtx != Ctx::Skip)
                return eCtx;
        if (eParent == Ctx::TextHolder && mpShape && isGluePoint(aNs, aLocal))
        {
            readGluePoint(*mpShape, a);
            return Ctx::Leaf;
        }
        if (aNs == ns::DRAW && eParent == Ctx::TextHolder && mpShape &&
            mpShape->eKind == ShapeKind::CustomShape && is(aLocal, XML_ENHANCED_GEOMETRY))
        {
            // Starts from nothing, so if a shape has a second geometry element, it replaces the
            // first instead of mixing with it.
            mpShape->aGeometry = PropertyList();
            mpShape->aGeometryElements.clear();
            keepAttributes(a, mpShape->aGeometry);
            return Ctx::Geometry;
        }
        if (aNs != ns::TEXT || !mpShape)
            return Ctx::Skip;
        if (aLocal == "list")
        {
            // The depth counts nested lists and finish() lowers it again. Only the outermost list
            // gives the style name; the names of inner lists are not used, and paragraphs in them
            // get the outer one.
            if (++mnListDepth == 1)
                maListStyle = a.Get(ns::TEXT, "style-name");
            return Ctx::List;
        }
        if (aLocal == "list-item" || aLocal == "list-header")
        {
            // Set even when the item is refused because it is not inside a list; the flag has an
            // effect only in the List context.
            f.bListItem = true;
            return eParent == Ctx::List ? Ctx::List : Ctx::Skip;
        }
        if (aLocal != "p" && aLocal != "h")
            return Ctx::Skip;
        TextParagraph& p = mpShape->aText.emplace_back();
        p.aStyle = a.Get(ns::TEXT, "style-name");
        p.aId = a.Get(ns::XML, "id");
        // A paragraph outside lists gets level -1, one in the outermost list level 0, one in a
        // list within that level 1.
        p.nListLevel = mnListDepth - 1;
        if (mnListDepth > 0)
            p.aListStyle = maListStyle;
        mpParagraph = &p;
        // Starting as if a space had just been seen makes white space at the beginning of the
        // paragraph disappear.
        mbLastWasSpace = true;
        return Ctx::Paragraph;
    }

    TextSpan& currentSpan()
    {
        // Only the innermost open span's style is used; text outside spans gets an empty name. The
        // conditional yields a new string whose life the reference extends, so it does not depend
        // on maSpanStyles.
        const std::string& rStyle = maSpanStyles.empty() ? std::string() : maSpanStyles.back();
        auto& rSpans = mpParagraph->aSpans;
        // Inside a field or link the text goes to the field's own span whatever the style in
        // force. startField() has just added that span, so the list is not empty.
        if (mbInField)
            return rSpans.back();
        // Text joins the last span if the style is the same, so pieces of one run delivered
        // separately do not become separate spans. After a field a new span is needed, or the text
        // would become part of what the field shows.
        if (rSpans.empty() || rSpans.back().aStyle != rStyle || !rSpans.back().aField.empty())
            rSpans.push_back({{}, rStyle});
        return rSpans.back();
    }

    void appendCollapsed(std::string_view a)
    {
        // The span is fetched only when a character is really added. A piece of text that consists
        // of dropped white space thus leaves no empty span behind.
        TextSpan* pSpan = nullptr;
        for (char c : a)
        {
            const bool bSpace = c == ' ' || c == '\t' || c == '\n' || c == '\r';
            // Runs of blanks, tabs and line ends shrink to one space, also across span borders and
            // pieces of text, because the flag is a member. "a \n" followed by " b" gives "a b".
            if (bSpace && mbLastWasSpace)
                continue;
            if (!pSpan)
                pSpan = &currentSpan();
            pSpan->aText += bSpace ? ' ' : c;
            mbLastWasSpace = bSpace;
        }
    }

    void appendLiteral(std::string_view a)
    {
        currentSpan().aText.append(a);
        // Spaces, tabs and breaks given as elements are meant as they are. With the flag lowered,
        // a plain space after them is kept and endParagraph() does not trim them off.
        mbLastWasSpace = false;
    }

    Ctx paragraphChild(std::string_view aNs, std::string_view aLocal, const SaxAttributes& a,
                       Frame& f)
    {
        if (!mpParagraph)
            return Ctx::Skip;
        if (aNs == ns::TEXT)
        {
            if (aLocal == "span")
            {
                // A span without a style name pushes an empty one all the same, so that pushes and
                // pops stay paired.
                maSpanStyles.push_back(a.Get(ns::TEXT, "style-name"));
                f.bSpanOpen = true;
            }
            else if (aLocal == "s")
            {
                const std::string aCount = a.Get(ns::TEXT, "c");
                int n = aCount.empty() ? 1 : std::atoi(aCount.c_str());
                // A count that is zero, negative or not a number gives one space; large counts
                // stop at 4096, which keeps a tiny element from asking for a huge string.
                n = std::max(1, std::min(n, 4096));
                appendLiteral(std::string(std::size_t(n), ' '));
                return Ctx::Leaf;
            }
            else if (aLocal == "tab")
            {
                appendLiteral("\t");
                return Ctx::Leaf;
            }
            else if (aLocal == "line-break")
            {
                appendLiteral("\n");
                return Ctx::Leaf;
            }
            else if (aLocal == "note" || aLocal == "bookmark-ref" || aLocal == "ruby-text")
                return Ctx::Skip;
            else if (std::any_of(std::begin(TEXT_FIELDS), std::end(TEXT_FIELDS),
                                 [&](XMLTokenEnum e) { return is(aLocal, e); }))
                return startField("text:", aLocal, a);
            else if (is(aLocal, XML_A))
                return startLink(a);
        }
        else if (aNs == ns::PRESENTATION &&
                 std::any_of(std::begin(PRESENTATION_FIELDS), std::end(PRESENTATION_FIELDS),
                             [&](XMLTokenEnum e) { return is(aLocal, e); }))
            return startField("presentation:", aLocal, a);
        else if (aNs != ns::TEXT)
            return Ctx::Skip;
        // Spans arrive here, as do text elements that are not known. Treating the latter as part
        // of the paragraph keeps their text, while only a span changes the style.
        return Ctx::Paragraph;
    }

    // A field is a span of its own; what it shows is collected into it.
    Ctx startField(const char* pPrefix, std::string_view aLocal, const SaxAttributes& a)
    {
        // A field within a link gets the Paragraph context, not Field, so that its end does not
        // clear the flags while the link is still open.
        if (mbInField) // inside a link, what a field or link shows is part of the link's text
            return mbInLink ? Ctx::Paragraph : Ctx::Skip;
        const std::string& rStyle = maSpanStyles.empty() ? std::string() : maSpanStyles.back();
        TextSpan& r = mpParagraph->aSpans.emplace_back();
        r.aStyle = rStyle;
        r.aField = pPrefix + std::string(aLocal);
        keepAttributes(a, r.aFieldAttributes);
        // From here to the end of the element currentSpan() returns the span just added; a span
        // added in between would take the field's text.
        mbInField = true;
        return Ctx::Field;
    }

    // A hyperlink is a field whose text is what it shows: the text of its spans, spaces, tabs
    // and line breaks. Its link is kept as written and never followed.
    Ctx startLink(const SaxAttributes& a)
    {
        // Any result but Field means the link lies within another one; its text then flows into
        // the outer link and its address is not kept.
        if (const Ctx e = startField("text:", GetXMLToken(XML_A), a); e != Ctx::Field)
            return e;
        // keepAttributes() has already run in startField() but passes over XLink and office
        // attributes, and those hold the address and the target, so they are added here.
        PropertyList& rAttributes = mpParagraph->aSpans.back().aFieldAttributes;
        for (const SaxAttribute& r : a.items())
            if (r.aNamespace == ns::XLINK || r.aNamespace == ns::OFFICE)
                rAttributes.Set((r.aNamespace == ns::XLINK ? "xlink:" : "office:") + r.aLocalName,
                                r.aValue);
        mbInLink = true;
        return Ctx::Field;
    }

    void finish(Frame& f)
    {
        // Runs before the clean-up below, since callbacks may write through pointers into the
        // object whose element is ending.
        if (f.fDone)
            f.fDone(std::move(f.aText));
        switch (f.eCtx)
        {
        case Ctx::Paragraph:
            // Elements of any depth inside a paragraph share this context. One that opened a span
            // takes its style off again; one whose parent is a Paragraph or Field is inner markup
            // and ends nothing; what is left is the paragraph element itself.
            if (f.bSpanOpen && !maSpanStyles.empty())
                maSpanStyles.pop_back();
            else if (!f.bSpanOpen && !maStack.empty() && maStack.back().eCtx != Ctx::Paragraph &&
                     maStack.back().eCtx != Ctx::Field)
                endParagraph();
            break;
        case Ctx::List:
            if (!f.bListItem && mnListDepth > 0)
                --mnListDepth;
            break;
        case Ctx::Frame:
            mpShape = nullptr;
            // Lowered here and not at the end of the content element, because that flag is what
            // makes later content of the same frame a replacement.
            mbFrameContentSeen = false;
            break;
        case Ctx::TableCell:
            if (mpShape && !mpShape->aTable.aRows.empty() && !mpShape->aTable.aRows.back().empty())
                mpShape->aTable.aRows.back().back() = std::move(mpShape->aText);
            // The shape's text is just a collecting place for cells. Clearing it after the move
            // makes sure that neither the next cell nor the table shape itself inherits
            // paragraphs.
            if (mpShape)
                mpShape->aText.clear();
            break;
        case Ctx::Table:
            if (mpShape)
            {
                // every row as wide as the widest row or the columns declared
                Table& t = mpShape->aTable;
                for (const auto& rRow : t.aRows)
                    t.nColumns = std::max(t.nColumns, int(rRow.size()));
                for (auto& rRow : t.aRows)
                    rRow.resize(std::size_t(t.nColumns));
            }
            break;
        case Ctx::Thumbnail:
            mpShape = nullptr;
            break;
        case Ctx::Field:
            // Text after the field or link goes to a new span again. Both flags fall together,
            // since fields inside a link do not have this context.
            mbInField = false;
            mbInLink = false;
            break;
        case Ctx::DataStyle:
            mpDataStyle = nullptr;
            break;
        case Ctx::TextHolder:
            // Inside a frame the shape lives on until the frame ends; a rectangle or drawn shape
            // has no frame around it and is finished now.
            if (!maStack.empty() && maStack.back().eCtx != Ctx::Frame)
                mpShape = nullptr; // a draw:rect ends here
            break;
        default:
            break;
        }
    }

    void endParagraph()
    {
        if (!mpParagraph)
            return;
        // Trailing white space collapses away.
        auto& rSpans = mpParagraph->aSpans;
        // Collapsing leaves at most one space at the end, so removing one is enough. The flag is
        // tested too, because a space that came from text:s is to stay. "  Hello   world " ends up
        // as "Hello world".
        if (!rSpans.empty() && mbLastWasSpace && !rSpans.back().aText.empty() &&
            rSpans.back().aText.back() == ' ')
            rSpans.back().aText.pop_back();
        // Trimming may have emptied the last span, for instance one that held only a space. A
        // field is kept even without text, as it still stands for something.
        if (!rSpans.empty() && rSpans.back().aText.empty() && rSpans.back().aField.empty())
            rSpans.pop_back();
        mpParagraph = nullptr;
        maSpanStyles.clear();
    }

    StreamKind meKind;
    // Not owned and may be null; it receives the build id when the metadata is read.
    InfoPropertySet* mpInfo;
    PresentationDocument* mpDoc = nullptr;
    std::vector<Frame> maStack;
    // The list the styles being read go to; set by rootChild() and used with mnStyle.
    std::vector<Style>* mpStyles = nullptr;
    std::size_t mnStyle = 0;
    std::size_t mnDefinition = 0; // the SVG gradient whose stops are read
    bool mbFirstStop = false;
    PageLayout* mpPageLayout = nullptr;
    // The notes of the page or master page being read, or null once they have been started.
    NotesPage* mpNotes = nullptr;
    // The shape whose content is being read. Groups and 3D shapes do not set it, and the readers
    // test it for null.
    Shape* mpShape = nullptr;
    bool mbFrameContentSeen = false;
    std::size_t mnTableCells = 0; // cells of the table being read
    // Set from the start of a paragraph to its end; while it is null, text is ignored.
    TextParagraph* mpParagraph = nullptr;
    // The style names of the open text:span elements, the innermost last.
    std::vector<std::string> maSpanStyles;
    // How many text:list elements are open; 0 outside lists.
    int mnListDepth = 0;
    std::string maListStyle; // of the outermost list being read
    // Whether the last character taken was white space that may swallow what follows; it starts
    // true for each paragraph.
    bool mbLastWasSpace = true;
    // The last span of the paragraph is a field or link still open, and text belongs to it.
    bool mbInField = false;
    bool mbInLink = false; // the open field is a hyperlink, whose children give its text
    DataStyle* mpDataStyle = nullptr;
};

} // namespace

std::unique_ptr<XmlImportService> CreateImportService(StreamKind eKind, bool /*bDrawing*/,
                                                      InfoPropertySet* pInfo)
{
    // The drawing flag has no use here because the body element of the content stream tells. pInfo
    // is kept as a bare pointer, so what it points to has to outlive the service. The target
    // document is still missing: setTargetDocument() must be called before parsing starts.
    return std::make_unique<OdfImport>(eKind, pInfo);
}

} // namespace odfio
