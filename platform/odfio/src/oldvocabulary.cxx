// The older XML vocabulary read through the current importers: its namespaces and the few
// elements that changed are translated event by event.
#include "oldvocabulary.hxx"

#include <array>
#include <utility>

namespace odfio
{
namespace
{
// Wraps one importer in another: start and end events arrive with older names, are renamed or
// split, and go on to the inner importer, while text passes straight through. The table below maps
// namespaces, for element names as well as for attributes. One older element may become several
// current ones, so a stack records what was opened for each, and the end event closes exactly
// those. A second stack holds the family of the enclosing styles, which decides how a properties
// element is divided.
constexpr std::array<std::pair<std::string_view, std::string_view>, 17> OLDER_NAMESPACES = {{
    {"http://openoffice.org/2000/office", ns::OFFICE},
    {"http://openoffice.org/2000/style", ns::STYLE},
    {"http://openoffice.org/2000/text", ns::TEXT},
    {"http://openoffice.org/2000/table", ns::TABLE},
    {"http://openoffice.org/2000/drawing", ns::DRAW},
    {"http://openoffice.org/2000/dr3d", ns::DR3D},
    {"http://openoffice.org/2000/presentation", ns::PRESENTATION},
    {"http://openoffice.org/2000/meta", ns::META},
    {"http://openoffice.org/2000/datastyle", ns::NUMBER},
    {"http://openoffice.org/2000/script", ns::SCRIPT},
    {"http://openoffice.org/2001/config", ns::CONFIG},
    {"http://openoffice.org/2000/form", "urn:oasis:names:tc:opendocument:xmlns:form:1.0"},
    {"http://openoffice.org/2000/chart", "urn:oasis:names:tc:opendocument:xmlns:chart:1.0"},
    {"http://www.w3.org/1999/XSL/Format", ns::FO},
    {"http://www.w3.org/2000/svg", ns::SVG},
    {"http://purl.org/dc/elements/1.1/", ns::DC},
    {"http://www.w3.org/1999/xlink", ns::XLINK},
}};

// Gives the current name of a namespace, or the argument itself when the table has no entry, so
// names that are already current pass through unchanged. The result may be a view of the caller's
// own string and is valid only as long as that string is.
std::string_view currentNamespace(std::string_view aNamespace)
{
    for (const auto& [aOlder, aCurrent] : OLDER_NAMESPACES)
        if (aNamespace == aOlder)
            return aCurrent;
    return aNamespace;
}

// The properties of the older single properties element that the current vocabulary keeps
// among the text's or the paragraph's.
bool isTextProperty(const SaxAttribute& r)
{
    // Only the local name is tested, whatever the namespace. The prefix tests take whole groups:
    // "font-" matches font-size and font-family, and "text-underline" also matches
    // text-underline-color.
    const std::string_view aName = r.aLocalName;
    return aName.starts_with("font-") || aName == "color" || aName.starts_with("text-underline") ||
           aName == "text-crossing-out" || aName == "text-shadow" || aName == "letter-spacing" ||
           aName == "text-outline" || aName == "text-position" || aName == "language" ||
           aName == "country" || aName == "use-window-font-color" || aName == "text-emphasize" ||
           aName == "text-scale" || aName == "font-relief";
}

bool isParagraphProperty(const SaxAttribute& r)
{
    // Unlike the text test, this one needs the namespace too, and in its current form, so it must
    // be given attributes that have been through translated(). The prefix "margin-" takes
    // margin-left and margin-top, but not a plain "margin".
    const std::string_view aName = r.aLocalName;
    return (r.aNamespace == ns::FO &&
            (aName.starts_with("margin-") || aName.starts_with("text-align") ||
             aName == "line-height" || aName == "text-indent")) ||
           (r.aNamespace == ns::STYLE &&
            (aName == "line-spacing" || aName == "line-height-at-least" ||
             aName == "auto-text-indent" || aName == "font-independent-line-spacing"));
}

// Keeps its two stacks in step with the older stream: what startElement pushes, the matching
// endElement pops. It therefore relies on balanced start and end events, as a parser delivers them
// for well-formed XML.
class OlderVocabularyImporter final : public XmlImportService
{
public:
    OlderVocabularyImporter(std::unique_ptr<XmlImportService> pInner, bool bDrawing)
        : mpInner(std::move(pInner)), mbDrawing(bDrawing)
    {
    }

    void setTargetDocument(PresentationDocument& rDoc) override
    {
        mpInner->setTargetDocument(rDoc);
    }
    void startDocument() override { mpInner->startDocument(); }
    void endDocument() override { mpInner->endDocument(); }
    void characters(std::string_view aChars) override { mpInner->characters(aChars); }

    void startElement(std::string_view aNamespace, std::string_view aLocal,
                      const SaxAttributes& rOlder) override
    {
        const std::string_view aNs = currentNamespace(aNamespace);
        SaxAttributes aAttribs = translated(rOlder);
        // The entry must exist before any branch runs, because emit() and emitProperties() record
        // into the last one. Each older element gets its own entry, even where it is passed on
        // unchanged.
        maEmitted.emplace_back();
        if (aNs == ns::OFFICE && aLocal == "body")
        {
            // the current vocabulary says what the body holds
            emit(aNs, aLocal, aAttribs);
            // For a drawing, body is passed on as body with drawing inside it, so the children
            // that follow land in the inner element. The recorded entry is then {body, drawing},
            // and the end of body closes both.
            emit(ns::OFFICE, mbDrawing ? "drawing" : "presentation", SaxAttributes());
        }
        else if (aNs == ns::STYLE && aLocal == "page-master")
        {
            maFamilies.emplace_back("page-layout");
            emit(aNs, "page-layout", aAttribs);
        }
        else if (aNs == ns::STYLE && (aLocal == "style" || aLocal == "default-style"))
        {
            // The family is read from the translated attributes, so an older "graphics" is stored
            // as "graphic". Something is pushed for every style and default-style, since
            // endElement pops for each of them.
            maFamilies.push_back(aAttribs.Get(ns::STYLE, "family"));
            emit(aNs, aLocal, aAttribs);
        }
        else if (aNs == ns::STYLE && aLocal == "properties")
            emitProperties(aAttribs);
        else if (aNs == ns::DRAW && aLocal == "text-box" && mnFrames == 0)
        {
            // a text box was a shape of its own; now it is the text of a frame
            emit(ns::DRAW, "frame", aAttribs);
            // The frame takes all the attributes and the inner text-box gets none. Inside a frame
            // that the stream itself opened, mnFrames is above 0 and the text-box goes on as it
            // is, without a second frame.
            emit(ns::DRAW, "text-box", SaxAttributes());
        }
        else
            emit(aNs, aLocal, aAttribs);
        // Counted from the stream's own frame elements, not from those made for a text box.
        // endElement likewise counts down by the incoming name, so the two stay balanced.
        if (aNs == ns::DRAW && aLocal == "frame")
            ++mnFrames;
    }

    void endElement(std::string_view aNamespace, std::string_view aLocal) override
    {
        const std::string_view aNs = currentNamespace(aNamespace);
        if (aNs == ns::DRAW && aLocal == "frame")
            --mnFrames;
        // These are the incoming element names, so the test is for page-master and not for the
        // page-layout it was turned into. The list must match the branches of startElement that
        // push a family, or later properties would be divided by the wrong one.
        if (aNs == ns::STYLE &&
            (aLocal == "page-master" || aLocal == "style" || aLocal == "default-style") &&
            !maFamilies.empty())
            maFamilies.pop_back();
        if (maEmitted.empty())
            return;
        // The list is taken out before its entry is popped, then walked backwards so that the
        // innermost element closes first: a recorded {frame, text-box} ends text-box, then frame.
        const std::vector<std::pair<std::string, std::string>> aEnds = std::move(maEmitted.back());
        maEmitted.pop_back();
        for (auto it = aEnds.rbegin(); it != aEnds.rend(); ++it)
            mpInner->endElement(it->first, it->second);
    }

private:
    // Opens an element in the inner importer and notes it for the matching endElement. The names
    // are copied, because the views passed in need not live until the element ends.
    void emit(std::string_view aNs, std::string_view aLocal, const SaxAttributes& rAttribs)
    {
        mpInner->startElement(aNs, aLocal, rAttribs);
        maEmitted.back().emplace_back(std::string(aNs), std::string(aLocal));
    }

    SaxAttributes translated(const SaxAttributes& rOlder) const
    {
        SaxAttributes aAttribs;
        // Each attribute is copied by value, so the caller's list stays as it was. The namespace
        // is replaced first because the two tests after it compare with the current style
        // namespace.
        for (SaxAttribute a : rOlder.items())
        {
            a.aNamespace = std::string(currentNamespace(a.aNamespace));
            if (a.aNamespace == ns::STYLE && a.aLocalName == "page-master-name")
                a.aLocalName = "page-layout-name";
            if (a.aNamespace == ns::STYLE && a.aLocalName == "family" && a.aValue == "graphics")
                a.aValue = "graphic";
            aAttribs.items().push_back(std::move(a));
        }
        return aAttribs;
    }

    // One properties element becomes those of the style's family: a graphic style's text and
    // paragraph properties go apart, as a paragraph style's text properties do. The last
    // element takes what the properties element holds.
    void emitProperties(const SaxAttributes& rAttribs)
    {
        // Properties outside any style have an empty family and, like families not named below,
        // take the last branch with its three-way split.
        const std::string aFamily = maFamilies.empty() ? std::string() : maFamilies.back();
        SaxAttributes aText, aParagraph, aRest;
        for (const SaxAttribute& a : rAttribs.items())
            (isTextProperty(a)        ? aText
             : isParagraphProperty(a) ? aParagraph
                                      : aRest)
                .items()
                .push_back(a);
        std::vector<std::pair<std::string_view, SaxAttributes>> aParts;
        // Page layouts, drawing pages and text styles have a single kind of properties, so they
        // get the undivided list in its original order.
        if (aFamily == "page-layout")
            aParts.emplace_back("page-layout-properties", rAttribs);
        else if (aFamily == "drawing-page")
            aParts.emplace_back("drawing-page-properties", rAttribs);
        else if (aFamily == "text")
            aParts.emplace_back("text-properties", rAttribs);
        else if (aFamily == "paragraph")
        {
            // Paragraph styles have no graphic part, so whatever is neither text nor paragraph
            // joins the paragraph properties, placed ahead of them.
            aRest.items().insert(aRest.items().end(), aParagraph.items().begin(),
                                 aParagraph.items().end());
            aParts.emplace_back("paragraph-properties", aRest);
            aParts.emplace_back("text-properties", aText);
        }
        else
        {
            aParts.emplace_back("graphic-properties", aRest);
            aParts.emplace_back("paragraph-properties", aParagraph);
            aParts.emplace_back("text-properties", aText);
        }
        for (size_t i = 0; i < aParts.size(); ++i)
        {
            const bool bLast = i + 1 == aParts.size();
            // An empty part is left out unless it is the last. That one is opened even without
            // attributes, so that children of the older element still have a parent.
            if (aParts[i].second.items().empty() && !bLast)
                continue;
            mpInner->startElement(ns::STYLE, aParts[i].first, aParts[i].second);
            // Earlier parts are closed at once and so never enter maEmitted. The last stays open
            // for the children and is closed by endElement. A graphic style with only a color
            // yields just text-properties, left open.
            if (bLast)
                maEmitted.back().emplace_back(std::string(ns::STYLE), std::string(aParts[i].first));
            else
                mpInner->endElement(ns::STYLE, aParts[i].first);
        }
    }

    std::unique_ptr<XmlImportService> mpInner;
    bool mbDrawing;
    // for each open element of the older stream, the current elements it was given as
    std::vector<std::vector<std::pair<std::string, std::string>>> maEmitted;
    // Families of the open styles and page masters, innermost last.
    std::vector<std::string> maFamilies;
    int mnFrames = 0;
};
} // namespace

// Takes ownership of the given importer. A null importer gives null back, so the result needs the
// same check as the argument.
std::unique_ptr<XmlImportService> ReadOlderVocabulary(std::unique_ptr<XmlImportService> pInner,
                                                      bool bDrawing)
{
    if (!pInner)
        return nullptr;
    return std::make_unique<OlderVocabularyImporter>(std::move(pInner), bDrawing);
}
} // namespace odfio
