// The import services: OpenDocument meta, settings, styles and content streams read into a
// presentation or drawing document. Elements and attributes of other vocabularies are skipped
// with everything inside them; text inside unknown text elements (links, fields) is kept.

#include <odfio/services.hxx>

#include <algorithm>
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
    return nullptr;
}

std::int32_t lengthOf(const SaxAttributes& a, std::string_view aNs, std::string_view aLocal)
{
    std::int32_t n = 0;
    const std::string* p = a.Find(aNs, aLocal);
    if (p && !ParseLength(*p, n))
        n = 0;
    return n;
}

bool isTrue(const std::string* p)
{
    return p && *p == "true";
}

enum class Ctx
{
    Skip,      // inside an element we do not read
    Root,      // the document element
    Meta,      // office:meta
    MetaField, // one text field of the meta data
    Settings,  // office:settings
    ConfigSet, // config:config-item-set ooo:configuration-settings
    ConfigItem,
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
    List,         // text:list and text:list-item
    Paragraph,    // text:p, text:h and everything inside them
    Leaf,         // an element we read whose children do not matter
};

class OdfImport final : public XmlImportService
{
public:
    OdfImport(StreamKind eKind, InfoPropertySet* pInfo) : meKind(eKind), mpInfo(pInfo) {}

    void setTargetDocument(PresentationDocument& rDoc) override { mpDoc = &rDoc; }

    void startDocument() override
    {
        if (!mpDoc)
            throw SaxException("no target document");
        maStack.clear();
    }

    void startElement(std::string_view aNs, std::string_view aLocal,
                      const SaxAttributes& a) override
    {
        const Ctx eParent = maStack.empty() ? Ctx::Root : maStack.back().eCtx;
        Frame f;
        f.eCtx = maStack.empty() ? root(aNs, aLocal) : child(eParent, aNs, aLocal, a, f);
        maStack.push_back(std::move(f));
    }

    void endElement(std::string_view, std::string_view) override
    {
        if (maStack.empty())
            return;
        Frame f = std::move(maStack.back());
        maStack.pop_back();
        finish(f);
    }

    void characters(std::string_view aChars) override
    {
        if (maStack.empty())
            return;
        switch (maStack.back().eCtx)
        {
        case Ctx::MetaField:
        case Ctx::ConfigItem:
        case Ctx::Decl:
            maStack.back().aText.append(aChars);
            break;
        case Ctx::Paragraph:
            if (mpParagraph)
                appendCollapsed(aChars);
            break;
        default:
            break;
        }
    }

private:
    struct Frame
    {
        Ctx eCtx = Ctx::Skip;
        std::string aText;
        std::function<void(std::string&&)> fDone; // takes the collected text
        std::vector<Shape>* pShapes = nullptr;    // where a ShapeList's shapes go
        bool bSpanOpen = false;                   // a text:span opened a span
        bool bListItem = false;
    };

    Ctx root(std::string_view aNs, std::string_view aLocal)
    {
        if (aNs != ns::OFFICE)
            throw SaxException("not an OpenDocument stream: root element '" + std::string(aLocal) +
                               "'");
        static constexpr std::pair<StreamKind, std::string_view> ROOTS[] = {
            {StreamKind::Meta, "document-meta"},
            {StreamKind::Settings, "document-settings"},
            {StreamKind::Styles, "document-styles"},
            {StreamKind::Content, "document-content"},
        };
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
            return Ctx::Skip;
        case Ctx::ConfigSet:
            if (aNs == ns::CONFIG && aLocal == "config-item")
            {
                ConfigItem aItem{a.Get(ns::CONFIG, "name"), a.Get(ns::CONFIG, "type"), {}};
                f.fDone = [this, aItem](std::string&& s) mutable
                {
                    aItem.aValue = std::move(s);
                    mpDoc->aSettings.push_back(std::move(aItem));
                };
                return Ctx::ConfigItem;
            }
            return Ctx::Skip;
        case Ctx::Styles:
            return stylesChild(aNs, aLocal, a);
        case Ctx::Style:
            return styleChild(aNs, aLocal, a);
        case Ctx::PageLayout:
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
            if (aNs == ns::DRAW && aLocal == "layer")
                mpDoc->aLayers.push_back(a.Get(ns::DRAW, "name"));
            return Ctx::Leaf;
        case Ctx::MasterStyles:
            if (aNs == ns::DRAW && aLocal == "layer-set")
                return Ctx::LayerSet;
            if (aNs == ns::STYLE && aLocal == "master-page")
            {
                MasterPage& m = mpDoc->aMasterPages.emplace_back();
                m.aName = a.Get(ns::STYLE, "name");
                m.aDisplayName = a.Get(ns::STYLE, "display-name");
                m.aPageLayout = a.Get(ns::STYLE, "page-layout-name");
                m.aStyle = a.Get(ns::DRAW, "style-name");
                f.pShapes = &m.aShapes;
                mpNotes = &m.aNotes;
                return Ctx::ShapeList;
            }
            return Ctx::Skip;
        case Ctx::Body:
            if (aNs == ns::OFFICE && (aLocal == "presentation" || aLocal == "drawing"))
            {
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
                std::size_t nPos = 0;
                while (nPos < aPages.size())
                {
                    std::size_t nComma = aPages.find(',', nPos);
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
            return frameChild(aNs, aLocal, a);
        case Ctx::TextHolder:
        case Ctx::List:
            return textChild(eParent, aNs, aLocal, a, f);
        case Ctx::Paragraph:
            return paragraphChild(aNs, aLocal, a, f);
        case Ctx::Skip:
        case Ctx::Leaf:
        case Ctx::MetaField:
        case Ctx::ConfigItem:
        case Ctx::Decl:
            return Ctx::Skip;
        }
        return Ctx::Skip;
    }

    Ctx rootChild(std::string_view aNs, std::string_view aLocal, Frame&)
    {
        if (aNs != ns::OFFICE)
            return Ctx::Skip;
        if (aLocal == "meta" && meKind == StreamKind::Meta)
            return Ctx::Meta;
        if (aLocal == "settings" && meKind == StreamKind::Settings)
            return Ctx::Settings;
        if (aLocal == "styles" && meKind == StreamKind::Styles)
        {
            mpStyles = &mpDoc->aStyles;
            return Ctx::Styles;
        }
        if (aLocal == "automatic-styles" &&
            (meKind == StreamKind::Styles || meKind == StreamKind::Content))
        {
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
        if (aNs != ns::STYLE)
            return Ctx::Skip;
        if (aLocal == "style")
        {
            Style& s = mpStyles->emplace_back();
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

    Ctx styleChild(std::string_view aNs, std::string_view aLocal, const SaxAttributes& a)
    {
        if (aNs != ns::STYLE)
            return Ctx::Skip;
        Style& s = (*mpStyles)[mnStyle];
        PropertyList* p = aLocal == "graphic-properties"        ? &s.aGraphic
                          : aLocal == "paragraph-properties"    ? &s.aParagraph
                          : aLocal == "text-properties"         ? &s.aText
                          : aLocal == "drawing-page-properties" ? &s.aDrawingPage
                                                                : nullptr;
        if (!p)
            return Ctx::Skip;
        for (const SaxAttribute& r : a.items())
            if (const char* pPrefix = prefixOf(r.aNamespace))
                p->Set(std::string(pPrefix) + ":" + r.aLocalName, r.aValue);
        return Ctx::Leaf;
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
            f.pShapes = &p.aShapes;
            mpNotes = &p.aNotes;
            return Ctx::ShapeList;
        }
        if (aNs == ns::PRESENTATION && aLocal == "settings")
            return Ctx::PresSettings;
        if (aNs != ns::PRESENTATION)
            return Ctx::Skip;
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
        aDecl.bFixed = a.Get(ns::PRESENTATION, "source") != "current";
        aDecl.aDataStyle = a.Get(ns::STYLE, "data-style-name");
        f.fDone = [this, aDecl](std::string&& s) mutable
        {
            aDecl.aText = std::move(s);
            mpDoc->aDecls.push_back(std::move(aDecl));
        };
        return Ctx::Decl;
    }

    static void readShapeAttributes(Shape& s, const SaxAttributes& a)
    {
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
    }

    Ctx shapeListChild(std::string_view aNs, std::string_view aLocal, const SaxAttributes& a,
                       Frame& f)
    {
        std::vector<Shape>* pList = maStack.back().pShapes;
        if (aNs == ns::PRESENTATION && aLocal == "notes" && mpNotes)
        {
            mpNotes->bPresent = true;
            mpNotes->aPageLayout = a.Get(ns::STYLE, "page-layout-name");
            f.pShapes = &mpNotes->aShapes;
            mpNotes = nullptr; // notes hold no notes
            return Ctx::ShapeList;
        }
        if (aNs != ns::DRAW || !pList)
            return Ctx::Skip;
        if (aLocal == "g")
        {
            Shape& s = pList->emplace_back();
            s.eKind = ShapeKind::Group;
            s.aName = a.Get(ns::DRAW, "name");
            s.aStyle = a.Get(ns::DRAW, "style-name");
            f.pShapes = &s.aChildren;
            return Ctx::ShapeList;
        }
        const bool bFrame = aLocal == "frame";
        const bool bRect = aLocal == "rect";
        const bool bThumb = aLocal == "page-thumbnail";
        if (!bFrame && !bRect && !bThumb)
            return Ctx::Skip;
        Shape& s = pList->emplace_back();
        readShapeAttributes(s, a);
        mpShape = &s;
        if (bThumb)
        {
            s.eKind = ShapeKind::PageThumbnail;
            const std::string aNumber = a.Get(ns::DRAW, "page-number");
            s.nPageNumber = aNumber.empty() ? 0 : std::atoi(aNumber.c_str());
            return Ctx::Leaf;
        }
        if (bRect)
        {
            s.eKind = ShapeKind::Rectangle;
            return Ctx::TextHolder;
        }
        return Ctx::Frame;
    }

    Ctx frameChild(std::string_view aNs, std::string_view aLocal, const SaxAttributes& a)
    {
        if (aNs != ns::DRAW || !mpShape || mbFrameContentSeen)
            return Ctx::Skip;
        // A frame's first known content decides what it is; later ones are replacements.
        if (aLocal == "text-box")
            mpShape->eKind = ShapeKind::TextFrame;
        else if (aLocal == "image" || aLocal == "object" || aLocal == "object-ole")
        {
            mpShape->eKind = aLocal == "image" ? ShapeKind::Image : ShapeKind::Object;
            mpShape->aHref = a.Get(ns::XLINK, "href");
        }
        else
            return Ctx::Skip;
        mbFrameContentSeen = true;
        return Ctx::TextHolder;
    }

    Ctx textChild(Ctx eParent, std::string_view aNs, std::string_view aLocal,
                  const SaxAttributes& a, Frame& f)
    {
        if (aNs != ns::TEXT || !mpShape)
            return Ctx::Skip;
        if (aLocal == "list")
        {
            ++mnListDepth;
            return Ctx::List;
        }
        if (aLocal == "list-item" || aLocal == "list-header")
        {
            f.bListItem = true;
            return eParent == Ctx::List ? Ctx::List : Ctx::Skip;
        }
        if (aLocal != "p" && aLocal != "h")
            return Ctx::Skip;
        TextParagraph& p = mpShape->aText.emplace_back();
        p.aStyle = a.Get(ns::TEXT, "style-name");
        p.nListLevel = mnListDepth - 1;
        mpParagraph = &p;
        mbLastWasSpace = true;
        return Ctx::Paragraph;
    }

    TextSpan& currentSpan()
    {
        const std::string& rStyle = maSpanStyles.empty() ? std::string() : maSpanStyles.back();
        auto& rSpans = mpParagraph->aSpans;
        if (rSpans.empty() || rSpans.back().aStyle != rStyle)
            rSpans.push_back({{}, rStyle});
        return rSpans.back();
    }

    void appendCollapsed(std::string_view a)
    {
        TextSpan* pSpan = nullptr;
        for (char c : a)
        {
            const bool bSpace = c == ' ' || c == '\t' || c == '\n' || c == '\r';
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
                maSpanStyles.push_back(a.Get(ns::TEXT, "style-name"));
                f.bSpanOpen = true;
            }
            else if (aLocal == "s")
            {
                const std::string aCount = a.Get(ns::TEXT, "c");
                int n = aCount.empty() ? 1 : std::atoi(aCount.c_str());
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
        }
        else if (aNs != ns::TEXT)
            return Ctx::Skip;
        return Ctx::Paragraph;
    }

    void finish(Frame& f)
    {
        if (f.fDone)
            f.fDone(std::move(f.aText));
        switch (f.eCtx)
        {
        case Ctx::Paragraph:
            if (f.bSpanOpen && !maSpanStyles.empty())
                maSpanStyles.pop_back();
            else if (!f.bSpanOpen && !maStack.empty() && maStack.back().eCtx != Ctx::Paragraph)
                endParagraph();
            break;
        case Ctx::List:
            if (!f.bListItem && mnListDepth > 0)
                --mnListDepth;
            break;
        case Ctx::Frame:
            mpShape = nullptr;
            mbFrameContentSeen = false;
            break;
        case Ctx::TextHolder:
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
        if (!rSpans.empty() && mbLastWasSpace && !rSpans.back().aText.empty() &&
            rSpans.back().aText.back() == ' ')
            rSpans.back().aText.pop_back();
        if (!rSpans.empty() && rSpans.back().aText.empty())
            rSpans.pop_back();
        mpParagraph = nullptr;
        maSpanStyles.clear();
    }

    StreamKind meKind;
    InfoPropertySet* mpInfo;
    PresentationDocument* mpDoc = nullptr;
    std::vector<Frame> maStack;
    std::vector<Style>* mpStyles = nullptr;
    std::size_t mnStyle = 0;
    PageLayout* mpPageLayout = nullptr;
    NotesPage* mpNotes = nullptr;
    Shape* mpShape = nullptr;
    bool mbFrameContentSeen = false;
    TextParagraph* mpParagraph = nullptr;
    std::vector<std::string> maSpanStyles;
    int mnListDepth = 0;
    bool mbLastWasSpace = true;
};

} // namespace

std::unique_ptr<XmlImportService> CreateImportService(StreamKind eKind, bool /*bDrawing*/,
                                                      InfoPropertySet* pInfo)
{
    return std::make_unique<OdfImport>(eKind, pInfo);
}

} // namespace odfio
