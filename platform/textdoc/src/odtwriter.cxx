// Writes a text document as an OpenDocument text package: content.xml with the text, its
// automatic styles (one per distinct character or paragraph format) and font declarations,
// styles.xml with the named styles (else the standard paragraph style) and the standard page,
// meta.xml, and what a file read held that the model does not know, as it had it, through
// storagekit's zip package (which adds the mimetype entry and the manifest).
#include "odtformat.hxx"

#include <textdoc/textmodel.hxx>

#include <storagekit/zipstorage.hxx>

#include <com/tav/quor/awt/FontWeight.hxx>
#include <rtl/ustring.hxx>

#include <cmath>
#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

namespace textdoc
{
namespace
{

// Copies each byte into one char16_t, so it holds for ASCII only: numbers, element names, fixed
// spellings. Values that may carry UTF-8 sequences need rtl::OUString::fromUtf8 instead, as
// otherAttributes does for property values.
std::u16string widen(const std::string& s)
{
    return std::u16string(s.begin(), s.end());
}

// The namespace declarations and version on the root of each stream.
const std::u16string& rootAttributes()
{
    // Built once, at the first call, and shared by the three streams. Each declaration begins with
    // a space, so the result can follow directly on a tag name.
    static const std::u16string a = []
    {
        std::u16string s;
        for (const odt::Namespace& r : odt::storedNamespaces())
            s += u" xmlns:" + widen(r.pPrefix) + u"=\"" + widen(r.pUri) + u"\"";
        return s + u" office:version=\"1.2\"";
    }();
    return a;
}

// Judges one UTF-16 unit, not a whole character. Both halves of a surrogate pair pass, so
// characters beyond the basic plane survive even where writeRun escapes the text unit by unit.
// Below U+0020 just tab, line feed and carriage return pass, as XML 1.0 has it.
bool isXmlChar(char16_t c)
{
    return c >= 0x20 ? c != 0xFFFE && c != 0xFFFF : c == u'\t' || c == u'\n' || c == u'\r';
}

// Serves element text and attribute values alike. The apostrophe is left as it is because
// attribute values here stand in double quotes. A character that XML cannot hold is dropped
// without a replacement, so U+0001 between "a" and "b" leaves "ab".
std::u16string escaped(std::u16string_view aText)
{
    std::u16string aOut;
    for (char16_t c : aText)
    {
        switch (c)
        {
        case u'&':
            aOut += u"&amp;";
            break;
        case u'<':
            aOut += u"&lt;";
            break;
        case u'>':
            aOut += u"&gt;";
            break;
        case u'"':
            aOut += u"&quot;";
            break;
        default:
            if (isXmlChar(c))
                aOut += c;
        }
    }
    return aOut;
}

// Picks the table entry nearest to the weight, so a value between two entries still gets a
// spelling.
std::u16string weightSpelling(float fWeight)
{
    namespace FontWeight = com::tav::quor::awt::FontWeight;
    static const std::pair<float, const char16_t*> aWeights[] = {
        {FontWeight::THIN, u"100"},      {FontWeight::ULTRALIGHT, u"200"},
        {FontWeight::LIGHT, u"300"},     {FontWeight::NORMAL, u"normal"},
        {FontWeight::SEMIBOLD, u"600"},  {FontWeight::BOLD, u"bold"},
        {FontWeight::ULTRABOLD, u"800"}, {FontWeight::BLACK, u"900"}};
    // The comparison below is strict, so a weight exactly halfway between two entries keeps the
    // one that comes first in the table.
    const auto* pBest = &aWeights[0];
    for (const auto& r : aWeights)
        if (std::fabs(r.first - fWeight) < std::fabs(pBest->first - fWeight))
            pBest = &r;
    return pBest->second;
}

// Any value other than 1 and 2 is written as normal.
std::u16string postureSpelling(sal_Int16 nPosture)
{
    return nPosture == 2 ? u"italic" : nPosture == 1 ? u"oblique" : u"normal";
}

// Takes the low 24 bits, four at a time from the highest: 0xFF8000 gives "#ff8000". Bits above
// those are ignored, so -1 would come out as white; charStyle therefore leaves that value out
// before calling.
std::u16string colorSpelling(sal_Int32 nColor)
{
    static const char16_t aHex[] = u"0123456789abcdef";
    std::u16string a = u"#";
    for (int nShift = 20; nShift >= 0; nShift -= 4)
        a += aHex[(nColor >> nShift) & 0xF];
    return a;
}

// Starts with a space, so that calls can be chained after a tag name, and escapes the value
// itself. Callers hand over raw text; a value escaped beforehand would be escaped twice.
// Attributes kept from a file are already XML and are appended without this function.
std::u16string attribute(const char16_t* pName, std::u16string_view aValue)
{
    return std::u16string(u" ") + pName + u"=\"" + escaped(aValue) + u"\"";
}

// A date as xsd:date ("2024-01-31"), a time as xsd:time ("10:30:00", ".25" for hundredths).
std::u16string storedDateOrTime(FormControlKind eKind, sal_Int32 n)
{
    // Both kinds pack decimal digits into one number. The date 20240131 splits into 2024, 1 and
    // 31. The time 10300025 splits into 10, 30, 0 and 25 hundredths and becomes "10:30:00.25"; the
    // fraction is left out when the last two digits are zero.
    char aText[32];
    if (eKind == FormControlKind::Date)
        std::snprintf(aText, sizeof aText, "%04d-%02d-%02d", int(n / 10000), int(n / 100 % 100),
                      int(n % 100));
    else if (n % 100)
        std::snprintf(aText, sizeof aText, "%02d:%02d:%02d.%02d", int(n / 1000000),
                      int(n / 10000 % 100), int(n / 100 % 100), int(n % 100));
    else
        std::snprintf(aText, sizeof aText, "%02d:%02d:%02d", int(n / 1000000), int(n / 10000 % 100),
                      int(n / 100 % 100));
    return widen(aText);
}

// A control's element with its id: the attributes and children the model stores, then those
// kept from the file it was read from (properties and event listeners before the option and
// paragraph children, as the format orders them).
std::u16string controlXml(const FormControlData& r, const std::u16string& rId)
{
    // A kind not named in this chain is written as a plain text field, so a new kind needs a
    // branch here as well as a case in the switch below.
    const char16_t* pElement = r.kind == FormControlKind::ListBox    ? u"form:listbox"
                               : r.kind == FormControlKind::CheckBox ? u"form:checkbox"
                               : r.kind == FormControlKind::Radio    ? u"form:radio"
                               : r.kind == FormControlKind::Date     ? u"form:date"
                               : r.kind == FormControlKind::Time     ? u"form:time"
                               : r.kind == FormControlKind::TextArea ? u"form:textarea"
                                                                     : u"form:text";
    // The id goes out under both attribute names. It has to be the one that controlShapesXml puts
    // in draw:control, since that is how a shape finds its control.
    std::u16string a =
        attribute(u"form:id", rId) + attribute(u"xml:id", rId) + attribute(u"form:name", r.name);
    std::u16string aChildren;
    if (!r.enabled)
        a += u" form:disabled=\"true\"";
    // Just the kinds a user types into get the read-only attribute; for a list box, check box or
    // radio button the flag is not written.
    const bool bTyped = r.kind == FormControlKind::Text || r.kind == FormControlKind::TextArea ||
                        r.kind == FormControlKind::Date || r.kind == FormControlKind::Time;
    if (r.readOnly && bTyped)
        a += u" form:readonly=\"true\"";
    switch (r.kind)
    {
    // A rich text area stores its text as paragraph children, a plain one as an attribute, which
    // is why the plain one falls through to the Text case.
    case FormControlKind::TextArea:
        if (r.richText)
        {
            // Writes one paragraph per line. For "a\nb" the first round finds the break at 1 and
            // writes "a", the second starts at 2, finds none and writes "b", with the overlong
            // count cut off at the end by substr. Starting nEnd at 0 lets the loop run at least
            // once, so an empty text gives one empty paragraph.
            for (std::size_t n = 0, nEnd = 0; nEnd != std::u16string::npos; n = nEnd + 1)
            {
                nEnd = r.text.find(u'\n', n);
                aChildren += u"<text:p>" + escaped(r.text.substr(n, nEnd - n)) + u"</text:p>";
            }
            break;
        }
        [[fallthrough]];
    case FormControlKind::Text:
        a += attribute(u"form:current-value", r.text);
        break;
    case FormControlKind::Date:
    case FormControlKind::Time:
        // A field without a value gets no attribute, which keeps an empty field apart from one
        // that holds zero.
        if (r.value)
            a += attribute(u"form:current-value", storedDateOrTime(r.kind, *r.value));
        break;
    case FormControlKind::CheckBox:
        a += attribute(u"form:label", r.label) +
             attribute(u"form:current-state", r.state == 1   ? u"checked"
                                              : r.state == 2 ? u"unknown"
                                                             : u"unchecked");
        break;
    case FormControlKind::Radio:
        a += attribute(u"form:label", r.label) +
             attribute(u"form:current-selected", r.state != 0 ? u"true" : u"false");
        break;
    case FormControlKind::ListBox:
        if (!r.keptAttributes) // one read keeps whether it drops down
            a += u" form:dropdown=\"false\"";
        if (r.multiSelection)
            a += u" form:multiple=\"true\"";
        // The position is the option's identity here: the kept attributes and the selection both
        // refer to items by index.
        for (std::size_t n = 0; n < r.items.size(); ++n)
        {
            aChildren += u"<form:option" + attribute(u"form:label", r.items[n]);
            // Attributes kept for an option are used only while the item at that index still has
            // the label it was read with. After an insertion or a renaming they would otherwise
            // land on another option.
            if (n < r.keptItems.size() && r.keptItems[n].first == r.items[n])
                aChildren += r.keptItems[n].second;
            // The binary search needs r.selected in ascending order; unsorted indexes could be
            // missed and their options written as not selected.
            if (std::binary_search(r.selected.begin(), r.selected.end(), sal_Int16(n)))
                aChildren += u" form:current-selected=\"true\"";
            aChildren += u"/>";
        }
        break;
    }
    if (r.keptAttributes)
        a += *r.keptAttributes;
    // Inserting at the front while going backwards keeps the order of the file: for A and B, first
    // B and then A is put in front, giving A, B and then the options or paragraphs.
    for (auto it = r.keptChildren.rbegin(); it != r.keptChildren.rend(); ++it)
        aChildren.insert(0, *it);
    if (aChildren.empty())
        return u"<" + std::u16string(pElement) + a + u"/>";
    return u"<" + std::u16string(pElement) + a + u">" + aChildren + u"</" + pElement + u">";
}

// A form without modelled controls still counts when it holds kept elements. content() asks this
// both before writing the forms and before placing the shapes, so the two go together.
bool hasControls(const std::vector<FormData>& rForms)
{
    return std::any_of(rForms.begin(), rForms.end(),
                       [](const FormData& r) { return !r.controls.empty() || !r.kept.empty(); });
}

// The ids of the modelled controls over all forms, in their order: each its own as read, unless
// another took it, else "control1" and on, leaving out those taken.
std::vector<std::u16string> controlIds(const TextDocumentData& rDoc)
{
    // Holds the ids of the kept elements and those of all modelled controls before any is handed
    // out, so that a generated id cannot take one that a later control brings along.
    std::set<std::u16string> aTaken = rDoc.keptControlIds;
    for (const FormData& rForm : rDoc.forms)
        for (const auto& p : rForm.controls)
            aTaken.insert(p->id);
    std::set<std::u16string> aGiven;
    std::vector<std::u16string> a;
    std::size_t nNext = 1;
    for (const FormData& rForm : rDoc.forms)
        for (const auto& p : rForm.controls)
        {
            std::u16string aId = p->id;
            // Runs until an id is found that was not given yet. With the ids "a", "a" and "" the
            // first control keeps "a", the second fails to insert it and gets "control1", the
            // third gets "control2". If "control1" is among the taken ids, it is cleared and the
            // next round tries "control2".
            while (aId.empty() || !aGiven.insert(aId).second)
            {
                aId = u"control" + widen(std::to_string(nNext++));
                if (aTaken.count(aId))
                    aId.clear();
            }
            a.push_back(aId);
        }
    return a;
}

// rIds must come from controlIds for the same document, since ids are matched to controls by
// position alone.
std::u16string formsXml(const TextDocumentData& rDoc, const std::vector<std::u16string>& rIds)
{
    std::u16string a = u"<office:forms" +
                       rDoc.formsAttributes.value_or(
                           u" form:automatic-focus=\"false\" form:apply-design-mode=\"false\"") +
                       u">";
    // Runs on across all forms and is not reset for each, as rIds is one flat list.
    std::size_t nIndex = 0;
    for (const FormData& rForm : rDoc.forms)
    {
        a += u"<form:form" + attribute(u"form:name", rForm.name) +
             rForm.keptAttributes.value_or(u"") + u">";
        // Writes the kept elements that stood before the control with index nBefore. The position
        // is capped at the number of controls: an element that stood before control 5 in a form
        // now holding 3 is written by the last call, after the controls, instead of being lost.
        auto kept = [&](std::size_t nBefore)
        {
            for (const KeptElement& r : rForm.kept)
                if (std::min(r.before, rForm.controls.size()) == nBefore)
                    a += r.xml;
        };
        for (std::size_t n = 0; n < rForm.controls.size(); ++n)
        {
            kept(n);
            a += controlXml(*rForm.controls[n], rIds[nIndex++]);
        }
        kept(rForm.controls.size());
        a += u"</form:form>";
    }
    return a + u"</office:forms>";
}

// Makes the visible shape for each control, which points to the control element by id. It walks
// forms and controls in the same order as controlIds and formsXml, because the running index is
// the sole link between them.
std::u16string controlShapesXml(const std::vector<FormData>& rForms,
                                const std::vector<std::u16string>& rIds)
{
    std::u16string a;
    std::size_t nIndex = 0;
    for (const FormData& rForm : rForms)
        for (const auto& p : rForm.controls)
            a += u"<draw:control" + attribute(u"draw:name", p->name) +
                 attribute(u"draw:control", rIds[nIndex++]) + u" text:anchor-type=\"paragraph\"" +
                 attribute(u"svg:width", p->width) + attribute(u"svg:height", p->height) + u"/>";
    for (const FormData& rForm : rForms)
        for (const std::u16string& r : rForm.keptShapes)
            a += r;
    return a;
}

// Works in two phases. The constructor goes through the document and gives names to formats,
// pictures and changes; content(), styles() and meta() then look those names up. The maps hold
// addresses within the document, so it must outlive the Writer and stay unchanged while it is in
// use.
class Writer
{
public:
    explicit Writer(const TextDocumentData& rDoc) : m_rDoc(rDoc)
    {
        // The styles have to be collected first: collectChanges already writes the deleted text
        // through writeRun, which fetches style names with at() and would throw for a format not
        // yet known.
        collect(*rDoc.body);
        collectChanges(*rDoc.body);
    }

    std::u16string content()
    {
        // The body is built in a string of its own because the control shapes are inserted into it
        // afterwards, while the styles, forms and tracked changes have to precede it in the
        // stream.
        std::u16string aBody;
        writeBody(*m_rDoc.body, aBody);
        std::u16string a = u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-content";
        a += rootAttributes();
        a += u"><office:font-face-decls>";
        for (const std::u16string& r : m_aFonts)
            a += u"<style:font-face" + attribute(u"style:name", r) +
                 attribute(u"svg:font-family", r) + u"/>";
        a += u"</office:font-face-decls><office:automatic-styles>";
        // The styles come out in the order of FormatLess, not by number, so P2 may precede P1.
        // References go by name, so the order does not matter.
        for (const auto& [rFormat, rName] : m_aParaStyles)
            a += paraStyle(rFormat, rName);
        for (const auto& [rFormat, rName] : m_aCharStyles)
            a += charStyle(rFormat, rName);
        // A frame's style says whether it follows the text flow.
        for (bool bFlow : {true, false})
            a += u"<style:style" + attribute(u"style:name", frameStyle(bFlow)) +
                 u" style:family=\"graphic\"><style:graphic-properties" +
                 attribute(u"style:flow-with-text", bFlow ? u"true" : u"false") +
                 u"/></style:style>";
        for (const auto* pKept : {&m_rDoc.keptListStyles, &m_rDoc.keptTableStyles})
            for (const std::u16string& r : *pKept)
                a += r;
        a += u"</office:automatic-styles><office:body><office:text>";
        // Computed once and passed to both the forms and the shapes, so that the two agree on each
        // id.
        const std::vector<std::u16string> aIds = controlIds(m_rDoc);
        if (hasControls(m_rDoc.forms))
            a += formsXml(m_rDoc, aIds);
        // The element is written even without any region while recording is on, since its
        // attribute is what stores that setting.
        if (!m_aRegions.empty() || m_rDoc.recordChanges)
            a += std::u16string(u"<text:tracked-changes text:track-changes=\"") +
                 (m_rDoc.recordChanges ? u"true" : u"false") + u"\">" + m_aRegions +
                 u"</text:tracked-changes>";
        if (hasControls(m_rDoc.forms))
        {
            // The shapes are anchored to a paragraph, so they go inside the first paragraph or
            // heading, wherever it stands. When one of the two searches fails it gives npos, the
            // largest value, and min picks the other.
            const std::size_t nFirst = std::min(aBody.find(u"<text:p"), aBody.find(u"<text:h"));
            const std::size_t nOpen =
                nFirst == std::u16string::npos ? nFirst : aBody.find(u'>', nFirst);
            // Inserting just behind the '>' puts the shapes before the paragraph's text. The
            // attributes of a paragraph are escaped and hold no '>', so the first one found ends
            // the tag. Without a paragraph no shapes are written.
            if (nOpen != std::u16string::npos)
                aBody.insert(nOpen + 1, controlShapesXml(m_rDoc.forms, aIds));
        }
        a += aBody;
        a += u"</office:text></office:body></office:document-content>\n";
        return a;
    }

    // The standard paragraph style, and the page layout of the master page "Standard".
    std::u16string styles() const
    {
        const PageFormat& r = m_rDoc.page;
        auto mm = [](sal_Int32 n)
        {
            // Exactly: hundredths of a millimetre have two decimals.
            char aBuf[32];
            // For example, a width of 21000 becomes "210.00mm".
            std::snprintf(aBuf, sizeof aBuf, "%.2fmm", n / 100.0);
            return widen(aBuf);
        };
        std::u16string a = u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-styles";
        a += rootAttributes();
        a += u">";
        // These declarations serve the kept styles; the fonts used by the automatic styles are
        // declared in content.xml.
        if (!m_rDoc.keptFontFaces.empty())
        {
            a += u"<office:font-face-decls>";
            for (const std::u16string& r : m_rDoc.keptFontFaces)
                a += r;
            a += u"</office:font-face-decls>";
        }
        a += u"<office:styles>";
        for (const auto& r : m_rDoc.keptStyles)
            a += r.second;
        // The entries are keyed by family and name. "Standard" has to exist because paraStyle
        // names it as the parent when a paragraph has no named style, but a second definition
        // beside a kept one would clash.
        if (std::none_of(m_rDoc.keptStyles.begin(), m_rDoc.keptStyles.end(),
                         [](const auto& r) { return r.first == u"paragraph Standard"; }))
            a += u"<style:style style:name=\"Standard\" style:family=\"paragraph\""
                 u" style:class=\"text\"/>";
        a += u"</office:styles>";
        // The standard page's layout, named apart from the kept styles.
        std::u16string aLayout = u"pm1";
        // Appends underscores until no kept page style has the name: with "pm1" taken the layout
        // becomes "pm1_". The master page below refers to the layout through the same variable, so
        // the two stay together.
        while (std::any_of(m_rDoc.keptPageStyles.begin(), m_rDoc.keptPageStyles.end(),
                           [&](const auto& k) { return k.first == aLayout; }))
            aLayout += u"_";
        a += u"<office:automatic-styles>";
        for (const auto& k : m_rDoc.keptPageStyles)
            a += k.second;
        // The master page "Standard" is rebuilt from the page format, with the kept content put
        // inside it, while the other master pages follow as they were read.
        a += u"<style:page-layout" + attribute(u"style:name", aLayout) +
             u"><style:page-layout-properties fo:page-width=\"" + mm(r.width) +
             u"\" fo:page-height=\"" + mm(r.height) + u"\" fo:margin-top=\"" + mm(r.topMargin) +
             u"\" fo:margin-bottom=\"" + mm(r.bottomMargin) + u"\" fo:margin-left=\"" +
             mm(r.leftMargin) + u"\" fo:margin-right=\"" + mm(r.rightMargin) + u"\"";
        if (r.gridDisplay)
            a += u" style:layout-grid-mode=\"line\" style:layout-grid-display=\"true\"";
        // The header's height and distance come from the page format. For the footer just the
        // distance does, with zero as its minimum height.
        a += u"/><style:header-style><style:header-footer-properties fo:min-height=\"" +
             mm(r.headerHeight) + u"\" fo:margin-bottom=\"" + mm(r.headerBodyDistance) +
             u"\"/></style:header-style><style:footer-style><style:header-footer-properties"
             u" fo:min-height=\"0mm\" fo:margin-top=\"" +
             mm(r.footerBodyDistance) +
             u"\"/></style:footer-style></style:page-layout></office:automatic-styles>"
             u"<office:master-styles><style:master-page style:name=\"Standard\"" +
             attribute(u"style:page-layout-name", aLayout) + u">" + m_rDoc.keptMasterPageContent +
             u"</style:master-page>";
        for (const std::u16string& k : m_rDoc.keptMasterPages)
            a += k;
        return a + u"</office:master-styles></office:document-styles>\n";
    }

    std::u16string meta() const
    {
        // Fields that are empty get no element, apart from the generator, which falls back to a
        // fixed name.
        std::u16string a = u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-meta";
        a += rootAttributes();
        a += u"><office:meta><meta:generator>" +
             escaped(m_rDoc.generator.empty() ? u"QuorOffice textdoc" : m_rDoc.generator) +
             u"</meta:generator>";
        if (!m_rDoc.date.empty())
            a += u"<dc:date>" + escaped(m_rDoc.date) + u"</dc:date>";
        if (!m_rDoc.title.empty())
            a += u"<dc:title>" + escaped(m_rDoc.title) + u"</dc:title>";
        if (!m_rDoc.author.empty())
            a += u"<dc:creator>" + escaped(m_rDoc.author) + u"</dc:creator>";
        if (!m_rDoc.subject.empty())
            a += u"<dc:subject>" + escaped(m_rDoc.subject) + u"</dc:subject>";
        for (const std::u16string& rKeyword : m_rDoc.keywords)
            a += u"<meta:keyword>" + escaped(rKeyword) + u"</meta:keyword>";
        if (!m_rDoc.description.empty())
            a += u"<dc:description>" + escaped(m_rDoc.description) + u"</dc:description>";
        // Used for both lists of user fields, so they come out in one sequence. Unlike the fields
        // above, an entry is written even when its name or value is empty.
        auto userField = [&](const std::pair<std::u16string, std::u16string>& r)
        {
            a += u"<meta:user-defined meta:name=\"" + escaped(r.first) + u"\">" +
                 escaped(r.second) + u"</meta:user-defined>";
        };
        std::for_each(std::begin(m_rDoc.userFields), std::end(m_rDoc.userFields), userField);
        std::for_each(m_rDoc.moreUserFields.begin(), m_rDoc.moreUserFields.end(), userField);
        for (const std::u16string& r : m_rDoc.keptMeta)
            a += r;
        a += u"</office:meta></office:document-meta>\n";
        return a;
    }

private:
    // Orders formats by the properties a style carries. Formats that differ only in something left
    // out here, such as the link, the lists or the outline level, share one style. A new style
    // property has to be added to the tie as well as to charStyle or paraStyle, or formats that
    // differ in it alone would collapse into the one collected first.
    struct FormatLess
    {
        using Others = std::shared_ptr<const std::map<std::string, std::string>>;
        // A null pointer counts as an empty map, so a format without other properties equals one
        // whose map has no entries.
        static bool less(const Others& a, const Others& b)
        {
            static const std::map<std::string, std::string> NONE;
            return (a ? *a : NONE) < (b ? *b : NONE);
        }
        bool operator()(const CharFormat& a, const CharFormat& b) const
        {
            // Decides by the other properties when they differ in either direction, and only on a
            // tie by the members below. Both steps are needed for a consistent order, which
            // std::map relies on.
            if (less(a.otherProperties, b.otherProperties) ||
                less(b.otherProperties, a.otherProperties))
                return less(a.otherProperties, b.otherProperties);
            return std::tie(a.weight, a.weightAsian, a.posture, a.postureAsian, a.underline,
                            a.fontName, a.fontNameAsian, a.height, a.heightAsian, a.color,
                            a.hidden) < std::tie(b.weight, b.weightAsian, b.posture, b.postureAsian,
                                                 b.underline, b.fontName, b.fontNameAsian, b.height,
                                                 b.heightAsian, b.color, b.hidden);
        }
        bool operator()(const ParaFormat& a, const ParaFormat& b) const
        {
            if (less(a.otherProperties, b.otherProperties) ||
                less(b.otherProperties, a.otherProperties))
                return less(a.otherProperties, b.otherProperties);
            return std::tie(a.adjust, a.firstLineIndent, a.lineSpacingMode, a.lineSpacingHeight,
                            a.pageNumber,
                            a.styleName) < std::tie(b.adjust, b.firstLineIndent, b.lineSpacingMode,
                                                    b.lineSpacingHeight, b.pageNumber, b.styleName);
        }
    };

    // Whether a format needs a style: where a paragraph stands and the link a character stands
    // in are not their styles.
    template <class Format> static bool styled(const Format& r)
    {
        // Neither less nor greater means equal in what a style carries. It is the same test the
        // maps use for their keys, so this function and the lookups cannot disagree.
        return FormatLess()(r, Format()) || FormatLess()(Format(), r);
    }

    // Has to give a style to each format that writeRun may later ask for. Deleted characters are
    // included, since their spans are written in the changed regions. Once named styles have
    // formats, even the standard format may differ from a paragraph's base, so it is then
    // collected too.
    void collect(const TextBody& rBody)
    {
        for (sal_Int32 n = 0; n < rBody.length(); ++n)
        {
            const CharFormat& r = rBody.formatAt(n);
            // Beside a named style's format, the standard one needs a span too.
            if ((!styled(r) && m_rDoc.namedStyleFormats.empty()) || m_aCharStyles.count(r))
                continue;
            // The number is the map's size plus one. That is unique as entries are never removed:
            // the first format is T1, the second T2. Fonts can be gathered just for new formats
            // because the font names are part of the key.
            m_aCharStyles.emplace(r, u"T" + widen(std::to_string(m_aCharStyles.size() + 1)));
            for (const std::u16string* p : {&r.fontName, &r.fontNameAsian})
                if (!p->empty())
                    m_aFonts.insert(*p);
        }
        for (sal_Int32 n = 0; n < rBody.paragraphCount(); ++n)
        {
            const ParaFormat& r = rBody.paragraph(n);
            // This is the test writeParagraph makes before it calls at(), so the two conditions
            // have to change together.
            if (styled(r) && !m_aParaStyles.count(r))
                m_aParaStyles.emplace(r, u"P" + widen(std::to_string(m_aParaStyles.size() + 1)));
        }
        // Texts inside this one use the same maps, so a format that occurs both in the body and in
        // a table cell gets a single style.
        for (const auto& pText : rBody.innerTexts())
            collect(*pText);
        // Comes after the inner texts, so their pictures get lower numbers than those of the text
        // around them.
        collectPictures(rBody);
    }

public:
    // The pictures' entries in the package, in the order written.
    const std::vector<std::pair<const PictureData*, std::u16string>>& pictures() const
    {
        return m_aPictures;
    }

private:
    // The comparison is exact. A type not in the table gives a name without an extension; the
    // media type itself is still written in the element and on the package entry.
    static const char16_t* pictureExtension(const std::u16string& rMediaType)
    {
        static const std::pair<const char16_t*, const char16_t*> aTypes[] = {
            {u"image/png", u".png"}, {u"image/jpeg", u".jpg"},    {u"image/gif", u".gif"},
            {u"image/bmp", u".bmp"}, {u"image/svg+xml", u".svg"}, {u"image/tiff", u".tif"}};
        for (const auto& [pType, pExtension] : aTypes)
            if (rMediaType == pType)
                return pExtension;
        return u"";
    }

    // The number runs on over all texts, which keeps the paths distinct whatever the pictures
    // hold: "Pictures/1.png", "Pictures/2.jpg". writeTextDocument cuts the folder off by its
    // length, so a change to the prefix has to be made there too.
    void collectPictures(const TextBody& rBody)
    {
        for (const auto& p : rBody.pictures)
            m_aPictures.emplace_back(p.get(), u"Pictures/" +
                                                  widen(std::to_string(m_aPictures.size() + 1)) +
                                                  pictureExtension(p->mediaType));
    }

    // Takes hundredths of a millimetre: 2540 becomes "25.40mm".
    static std::u16string pictureLength(sal_Int32 n)
    {
        char aBuf[32];
        std::snprintf(aBuf, sizeof aBuf, "%.2fmm", n / 100.0);
        return widen(aBuf);
    }

    void writePicture(const PictureData& rPicture, std::u16string& rOut)
    {
        // Looks the picture up by address, not by content. The result is used without a test
        // because the constructor has listed the pictures of the texts it went through; a picture
        // added after that would not be found.
        const auto it = std::find_if(m_aPictures.begin(), m_aPictures.end(),
                                     [&](const auto& r) { return r.first == &rPicture; });
        rOut += u"<draw:frame" + attribute(u"draw:name", rPicture.name) +
                attribute(u"text:anchor-type", rPicture.anchorType);
        // A picture without a position gets no coordinates, which is different from one placed at
        // 0, 0.
        if (rPicture.position)
            rOut += attribute(u"svg:x", pictureLength(rPicture.position->first)) +
                    attribute(u"svg:y", pictureLength(rPicture.position->second));
        rOut += attribute(u"svg:width", pictureLength(rPicture.width)) +
                attribute(u"svg:height", pictureLength(rPicture.height)) +
                u"><draw:image xmlns:xlink=\"http://www.w3.org/1999/xlink\"" +
                attribute(u"xlink:href", it->second) +
                u" xlink:type=\"simple\" xlink:show=\"embed\" xlink:actuate=\"onLoad\"" +
                attribute(u"draw:mime-type", rPicture.mediaType) + u"/></draw:frame>";
    }

    // Names the two fixed frame styles. content() defines both and writeFrame refers to them, and
    // neither can collide with the T and P names of the collected styles.
    static const char16_t* frameStyle(bool bFlow) { return bFlow ? u"fr1" : u"fr2"; }

    // Compares with a default CharFormat and writes what differs.
    static std::u16string charStyle(const CharFormat& r, const std::u16string& rName)
    {
        const CharFormat d;
        std::u16string a = u"<style:style" + attribute(u"style:name", rName) +
                           u" style:family=\"text\"><style:text-properties";
        if (r.weight != d.weight)
            a += attribute(u"fo:font-weight", weightSpelling(r.weight));
        if (r.weightAsian != d.weightAsian)
            a += attribute(u"style:font-weight-asian", weightSpelling(r.weightAsian));
        if (r.posture != d.posture)
            a += attribute(u"fo:font-style", postureSpelling(r.posture));
        if (r.postureAsian != d.postureAsian)
            a += attribute(u"style:font-style-asian", postureSpelling(r.postureAsian));
        // An underline without a spelling yields null, and then none of the four attributes is
        // written.
        if (const odt::UnderlineSpelling* p = odt::underlineSpelling(r.underline))
            a += attribute(u"style:text-underline-style", widen(p->pStyle)) +
                 attribute(u"style:text-underline-type", widen(p->pType)) +
                 attribute(u"style:text-underline-width", widen(p->pWidth)) +
                 u" style:text-underline-color=\"font-color\"";
        if (!r.fontName.empty())
            a += attribute(u"style:font-name", r.fontName);
        if (!r.fontNameAsian.empty())
            a += attribute(u"style:font-name-asian", r.fontNameAsian);
        if (r.height != d.height)
            a += attribute(u"fo:font-size", widen(odt::formatNumber(r.height) + "pt"));
        if (r.heightAsian != d.heightAsian)
            a +=
                attribute(u"style:font-size-asian", widen(odt::formatNumber(r.heightAsian) + "pt"));
        // The value -1 stands for no colour of its own, so no attribute is written.
        if (r.color != -1)
            a += attribute(u"fo:color", colorSpelling(r.color));
        if (r.hidden)
            a += u" text:display=\"none\"";
        // These names must not repeat an attribute written above, as XML does not allow the same
        // attribute twice on one element. A property that becomes a member of the format therefore
        // has to leave this map.
        a += otherAttributes(r.otherProperties);
        return a + u"/></style:style>";
    }

    // Properties as read, spelt as attributes.
    static std::u16string
    otherAttributes(const std::shared_ptr<const std::map<std::string, std::string>>& p)
    {
        std::u16string a;
        if (p)
            for (const auto& [rName, rValue] : *p)
            {
                // The name is plain ASCII and can be widened, but the value may hold any text and
                // has to be decoded from UTF-8.
                const rtl::OUString aValue = rtl::OUString::fromUtf8(rValue.c_str());
                a += attribute(
                    widen(rName).c_str(),
                    std::u16string_view(aValue.getStr(), std::size_t(aValue.getLength())));
            }
        return a;
    }

    // The named style becomes the parent, so the automatic style adds only what the paragraph sets
    // itself. As the style name is part of the map key, two paragraphs with equal settings but
    // different named styles get separate automatic styles.
    static std::u16string paraStyle(const ParaFormat& r, const std::u16string& rName)
    {
        std::u16string a =
            u"<style:style" + attribute(u"style:name", rName) + u" style:family=\"paragraph\"" +
            attribute(u"style:parent-style-name", r.styleName.empty() ? u"Standard" : r.styleName) +
            u"><style:paragraph-properties";
        // An adjustment of 0 and one without a spelling are both left out.
        if (const char* p = r.adjust != 0 ? odt::alignSpelling(r.adjust) : nullptr)
            a += attribute(u"fo:text-align", widen(p));
        if (r.pageNumber > 0)
            a += attribute(u"style:page-number", widen(std::to_string(r.pageNumber)));
        if (r.firstLineIndent != 0)
            a += attribute(u"fo:text-indent",
                           widen(odt::formatNumber(r.firstLineIndent / 100.0) + "mm"));
        const std::string aHeight = odt::formatNumber(r.lineSpacingHeight / 100.0) + "mm";
        // Mode 0 counts the height in percent, the others in hundredths of a millimetre. So 150 in
        // mode 0 is written as "150%", while 500 in mode 1 asks for at least 5 mm. In mode 0 a
        // height of 100 is the normal case and left out; any mode beyond 2 is written as a fixed
        // height.
        switch (r.lineSpacingMode)
        {
        case 0:
            if (r.lineSpacingHeight != 100)
                a += attribute(u"fo:line-height", widen(std::to_string(r.lineSpacingHeight) + "%"));
            break;
        case 1:
            a += attribute(u"style:line-height-at-least", widen(aHeight));
            break;
        case 2:
            a += attribute(u"style:line-spacing", widen(aHeight));
            break;
        default:
            a += attribute(u"fo:line-height", widen(aHeight));
        }
        a += otherAttributes(r.otherProperties);
        return a + u"/></style:style>";
    }

    // The paragraphs and tables, in their sections.
    void writeBody(const TextBody& rBody, std::u16string& rOut)
    {
        // The text is one string in which PARAGRAPH_BREAK separates the paragraphs. nStart and
        // nEnd bound the current one, without its break. Frames and table cells come back here
        // with their own text, and as the sections and open lists are local, they do not disturb
        // those of the text around them.
        const std::u16string& rChars = rBody.chars();
        SectionNesting aSections(rBody);
        sal_Int32 nStart = 0;
        static const std::vector<ListLevel> NO_LISTS;
        const std::vector<ListLevel>* pOpen = &NO_LISTS; // the lists open
        // Keeps the address of the list vector and makes no copy. What is passed must therefore
        // outlive the round of the loop, as NO_LISTS and the vectors in the model do.
        auto change = [&](const std::vector<ListLevel>& rTo)
        {
            writeListChange(*pOpen, rTo, rOut);
            pOpen = &rTo;
        };
        for (sal_Int32 nPara = 0; nPara < rBody.paragraphCount(); ++nPara)
        {
            // For "ab", a break and "c" the first paragraph is 0 to 2, the next starts at 3 and
            // ends at 4, the length of the text, since no break follows the last one.
            sal_Int32 nEnd = nStart;
            while (nEnd < rBody.length() && rChars[std::size_t(nEnd)] != PARAGRAPH_BREAK)
                ++nEnd;
            // A table takes a paragraph of exactly one character, so longer and empty paragraphs
            // need no lookup.
            const TableData* pTable = nEnd == nStart + 1 ? rBody.tableAt(nStart) : nullptr;
            // Lists stand within sections, and tables in no list here.
            if (aSections.opensAt(nPara))
                change(NO_LISTS);
            aSections.open(nPara, rOut);
            const auto& pLists = rBody.paragraph(nPara).lists;
            change(pTable || !pLists ? NO_LISTS : *pLists);
            if (pTable)
                writeTable(*pTable, rOut);
            else
                writeParagraph(rBody, nPara, nStart, nEnd, rOut);
            // The lists have to be closed before the section is; the other way round the end tags
            // would cross and the XML would not be well formed. The same holds for the check
            // before a section opens.
            if (aSections.closesAt(nPara))
                change(NO_LISTS);
            aSections.close(nPara, rOut);
            nStart = nEnd + 1;
        }
        // The last paragraph may have been in a list, which is still open here.
        change(NO_LISTS);
    }

    static std::u16string attributesOf(const std::shared_ptr<const std::u16string>& p)
    {
        return p ? *p : std::u16string();
    }

    // Closes the list items and lists of rFrom that rTo does not stand in, innermost first, and
    // opens those of rTo that are not open.
    static void writeListChange(const std::vector<ListLevel>& rFrom,
                                const std::vector<ListLevel>& rTo, std::u16string& rOut)
    {
        // Example: from item 3 of an inner list within item 1 of an outer one, to item 2 of the
        // outer list. One list is shared and no item, so the inner item and list and the outer
        // item are closed, and then only a new outer item is opened. If both sides are the same
        // nothing is written, and the paragraph joins the open item.
        std::size_t nLists = 0; // the levels of the same lists
        while (nLists < rFrom.size() && nLists < rTo.size() &&
               rFrom[nLists].list == rTo[nLists].list)
            ++nLists;
        std::size_t nItems = 0; // of the same items too
        while (nItems < nLists && rFrom[nItems].item == rTo[nItems].item)
            ++nItems;
        // Counts down from the innermost level to nItems. The decrement within the condition lets
        // the unsigned index reach 0 without wrapping inside the loop.
        for (std::size_t i = rFrom.size(); i-- > nItems;)
        {
            rOut += rFrom[i].header ? u"</text:list-header>" : u"</text:list-item>";
            // A level below nLists is a list both sides stand in, so just its item is closed and
            // the list stays open for the next one.
            if (i >= nLists)
                rOut += u"</text:list>";
        }
        for (std::size_t i = nItems; i < rTo.size(); ++i)
        {
            if (i >= nLists)
                rOut += u"<text:list" + attributesOf(rTo[i].listAttributes) + u">";
            rOut += (rTo[i].header ? u"<text:list-header" : u"<text:list-item") +
                    attributesOf(rTo[i].itemAttributes) + u">";
        }
    }

    // Sections opened at their first paragraph and closed after their last, outer ones first;
    // one reaching past the section it starts in is written as ending with it.
    class SectionNesting
    {
    public:
        // Relies on sectionsInTextOrder giving an outer section before those inside it, since
        // open() writes the tags in this order.
        explicit SectionNesting(const TextBody& rBody)
        {
            for (const auto& p : rBody.sectionsInTextOrder())
            {
                const auto [nFirst, nLast] = rBody.sectionParagraphs(*p);
                m_aSpans.push_back({p.get(), nFirst, nLast});
            }
        }
        void open(sal_Int32 nPara, std::u16string& rOut)
        {
            // m_nNext only moves forward, so paragraphs have to be passed in ascending order.
            // Several sections may begin at the same paragraph and are then opened one after
            // another.
            for (; m_nNext < m_aSpans.size() && m_aSpans[m_nNext].nFirst <= nPara; ++m_nNext)
            {
                const Span& r = m_aSpans[m_nNext];
                rOut += u"<text:section" + attribute(u"text:name", r.pSection->name);
                if (r.pSection->isProtected)
                    rOut += u" text:protected=\"true\"";
                if (!r.pSection->visible)
                    rOut += u" text:display=\"none\"";
                rOut += u">";
                // Caps the end at that of the section around it: within a section ending at
                // paragraph 5, one that reaches to 8 ends at 5. The last entry is thus the
                // smallest, and close() needs to look at that one alone.
                m_aOpen.push_back(m_aOpen.empty() ? r.nLast : std::min(r.nLast, m_aOpen.back()));
            }
        }
        // Has to be asked before open(), which moves past the sections it opens.
        bool opensAt(sal_Int32 nPara) const
        {
            return m_nNext < m_aSpans.size() && m_aSpans[m_nNext].nFirst <= nPara;
        }
        // Has to be asked before close(), which removes the entries that this looks at.
        bool closesAt(sal_Int32 nPara) const { return !m_aOpen.empty() && m_aOpen.back() <= nPara; }
        void close(sal_Int32 nPara, std::u16string& rOut)
        {
            for (; !m_aOpen.empty() && m_aOpen.back() <= nPara; m_aOpen.pop_back())
                rOut += u"</text:section>";
        }

    private:
        struct Span
        {
            const SectionData* pSection;
            sal_Int32 nFirst;
            sal_Int32 nLast;
        };
        std::vector<Span> m_aSpans;
        std::size_t m_nNext = 0;
        std::vector<sal_Int32> m_aOpen; // the last paragraph of each open section
    };

    // Called while a paragraph is being written, so the frame's paragraphs nest inside that
    // paragraph. The width and height are already spelt as text, unlike those of pictures.
    void writeFrame(const FrameData& rFrame, std::u16string& rOut)
    {
        rOut += u"<draw:frame" + attribute(u"draw:name", rFrame.name) +
                attribute(u"draw:style-name", frameStyle(rFrame.followTextFlow)) +
                u" text:anchor-type=\"paragraph\"" + attribute(u"svg:width", rFrame.width) +
                attribute(u"svg:height", rFrame.height) + u"><draw:text-box>";
        writeBody(*rFrame.text, rOut);
        rOut += u"</draw:text-box></draw:frame>";
    }

    void writeTable(const TableData& rTable, std::u16string& rOut)
    {
        rOut +=
            u"<table:table" + attribute(u"table:name", rTable.name) + rTable.keptAttributes + u">";
        // Column definitions kept from a file are used whole; otherwise one element stands for all
        // the columns.
        if (rTable.keptColumns.empty())
            rOut += u"<table:table-column table:number-columns-repeated=\"" +
                    widen(std::to_string(rTable.columns)) + u"\"/>";
        else
            rOut += rTable.keptColumns;
        // Capped at the number of rows. With 3 header rows in a table of 2 the group would
        // otherwise be opened and not closed, as the row that ends it would not come.
        const sal_Int32 nHeaderRows = std::min(rTable.headerRows, rTable.rows);
        for (sal_Int32 nRow = 0; nRow < rTable.rows; ++nRow)
        {
            if (nRow == 0 && nHeaderRows > 0)
                rOut += u"<table:table-header-rows>";
            rOut += u"<table:table-row>";
            for (sal_Int32 nColumn = 0; nColumn < rTable.columns; ++nColumn)
            {
                // The cells are stored row by row: in a table of 4 columns, row 2 and column 1 is
                // cell 9, counting from 0.
                const TextBody& rCell = *rTable.cells[std::size_t(nRow * rTable.columns + nColumn)];
                rOut += u"<table:table-cell office:value-type=\"string\"";
                if (rCell.cellProtected)
                    rOut += u" table:protected=\"true\"";
                // The kept attributes must not include the value type or the protection, which are
                // written just above.
                if (rCell.cellAttributes)
                    rOut += *rCell.cellAttributes;
                rOut += u">";
                writeBody(rCell, rOut);
                rOut += u"</table:table-cell>";
            }
            rOut += u"</table:table-row>";
            if (nRow + 1 == nHeaderRows)
                rOut += u"</table:table-header-rows>";
        }
        rOut += u"</table:table>";
    }

    // Every change gets its region in text:tracked-changes: insertions and format changes one
    // each, between a change-start and a change-end in the text; a deletion one for each of its
    // paragraphs' stretches, whose text is stored in the region and left out of the text at the
    // text:change standing for it (a deleted paragraph break is stored as a break).
    void collectChanges(const TextBody& rBody)
    {
        // The ids handed out here are what writeObjects puts into the text later, so this has to
        // be done before the body is written.
        for (const auto& p : rBody.changesInTextOrder())
        {
            if (p->kind != ChangeKind::Deletion)
            {
                const std::u16string aId = nextChangeId();
                // Only insertions and format changes are entered here. Deletions go into
                // m_aDeletions by place, because one deletion may need several ids.
                m_aChangeIds[p.get()] = aId;
                const char16_t* pKind =
                    p->kind == ChangeKind::Insertion ? u"text:insertion" : u"text:format-change";
                m_aRegions += u"<text:changed-region" + regionId(aId) + u"><" + pKind + u">" +
                              changeInfo(p->info) + u"</" + pKind + u"></text:changed-region>";
                continue;
            }
            sal_Int32 nFrom = p->start->pos;
            // In "ab", a break and "cd", a deletion from 1 to 5 gives two regions: "b" from 1 to 2
            // and "cd" from 3 to 5. The break at 2 ends the first stretch and is stepped over. A
            // stretch without characters gets no region.
            while (nFrom < p->end->pos)
            {
                sal_Int32 nTo = nFrom;
                while (nTo < p->end->pos && rBody.chars()[std::size_t(nTo)] != PARAGRAPH_BREAK)
                    ++nTo;
                if (nTo > nFrom)
                {
                    const std::u16string aId = nextChangeId();
                    // The key includes the text because positions start at 0 in each, so a cell
                    // and the body may both have a deletion at the same one.
                    m_aDeletions[{&rBody, nFrom}] = aId;
                    m_aRegions += u"<text:changed-region" + regionId(aId) + u"><text:deletion>" +
                                  changeInfo(p->info) + u"<text:p>";
                    // Passing false makes writeRun write the deleted characters themselves and
                    // leave out what is anchored among them.
                    writeRun(rBody, nFrom, nTo, false, m_aRegions);
                    m_aRegions += u"</text:p></text:deletion></text:changed-region>";
                }
                nFrom = nTo + 1;
            }
        }
        for (const auto& pText : rBody.innerTexts())
            collectChanges(*pText);
    }

    // Readers of either version of the format find the region.
    static std::u16string regionId(const std::u16string& rId)
    {
        return attribute(u"xml:id", rId) + attribute(u"text:id", rId);
    }

    // The counter runs over all texts, including inner ones, so an id occurs once in the document.
    std::u16string nextChangeId() { return u"ct" + widen(std::to_string(++m_nChangeIds)); }

    static std::u16string changeInfo(const ChangeInfo& r)
    {
        std::u16string a =
            u"<office:change-info><dc:creator>" + escaped(r.author) + u"</dc:creator>";
        // The creator is written even when empty, the date only when there is one.
        if (!r.date.empty())
            a += u"<dc:date>" + escaped(r.date) + u"</dc:date>";
        return a + u"</office:change-info>";
    }

    // What stands at a place: ends of changes, deletions, bookmarks, frames, pictures, kept
    // elements (notes), annotations and starts of changes, in that order.
    void writeObjects(const TextBody& rBody, sal_Int32 nPos, std::u16string& rOut)
    {
        // Looks for changes that begin or end here. Deletions have no entry in m_aChangeIds and
        // are skipped. Ends are written first and starts last, so where one change ends and
        // another begins, they do not overlap.
        auto milestone = [&](bool bStart)
        {
            for (const auto& p : rBody.changes)
                if (auto it = m_aChangeIds.find(p.get());
                    it != m_aChangeIds.end() && (bStart ? p->start : p->end)->pos == nPos)
                    rOut += (bStart ? u"<text:change-start" : u"<text:change-end") +
                            attribute(u"text:change-id", it->second) + u"/>";
        };
        milestone(false);
        if (auto it = m_aDeletions.find({&rBody, nPos}); it != m_aDeletions.end())
            rOut += u"<text:change" + attribute(u"text:change-id", it->second) + u"/>";
        for (const auto& p : rBody.bookmarks)
        {
            const std::u16string aName = attribute(u"text:name", p->name);
            // A bookmark that covers no text is one element. One that spans text is written as a
            // start and an end, each when its own place is reached.
            if (p->start->pos == nPos && p->end->pos == nPos)
                rOut += u"<text:bookmark" + aName + u"/>";
            else if (p->start->pos == nPos)
                rOut += u"<text:bookmark-start" + aName + u"/>";
            else if (p->end->pos == nPos)
                rOut += u"<text:bookmark-end" + aName + u"/>";
        }
        for (const auto& p : rBody.frames)
            if (p->anchor->pos == nPos)
                writeFrame(*p, rOut);
        for (const auto& p : rBody.pictures)
            if (p->anchor->pos == nPos)
                writePicture(*p, rOut);
        for (const auto& p : rBody.kept)
            if (p->anchor->pos == nPos)
                rOut += p->xml;
        for (const auto& p : rBody.annotationsInTextOrder())
        {
            if (p->anchor->pos != nPos)
                continue;
            rOut += u"<office:annotation><dc:creator>" + escaped(p->author) + u"</dc:creator>";
            if (!p->date.empty())
                rOut += u"<dc:date>" + escaped(p->date) + u"</dc:date>";
            // Writes a paragraph per line. The loop tests at its end, so an annotation without
            // text still gets one empty paragraph.
            std::size_t nFrom = 0;
            do
            {
                std::size_t nTo = p->content.find(u'\n', nFrom);
                rOut +=
                    u"<text:p>" +
                    escaped(std::u16string_view(p->content)
                                .substr(nFrom, nTo == std::u16string::npos ? nTo : nTo - nFrom)) +
                    u"</text:p>";
                nFrom = nTo == std::u16string::npos ? nTo : nTo + 1;
            } while (nFrom != std::u16string::npos);
            rOut += u"</office:annotation>";
        }
        milestone(true);
    }

    // Lets writeRun close the open span only where something may stand. It has to cover each kind
    // that writeObjects writes, or that kind would be left out of the file. It may also say yes
    // where nothing is written, as at the end of a deletion; the span is then just closed and
    // opened again.
    bool hasObjects(const TextBody& rBody, sal_Int32 nPos) const
    {
        for (const auto& p : rBody.bookmarks)
            if (p->start->pos == nPos || p->end->pos == nPos)
                return true;
        for (const auto& p : rBody.annotations)
            if (p->anchor->pos == nPos)
                return true;
        for (const auto& p : rBody.frames)
            if (p->anchor->pos == nPos)
                return true;
        for (const auto& p : rBody.changes)
            if (p->start->pos == nPos || p->end->pos == nPos)
                return true;
        for (const auto& p : rBody.pictures)
            if (p->anchor->pos == nPos)
                return true;
        for (const auto& p : rBody.kept)
            if (p->anchor->pos == nPos)
                return true;
        return m_aDeletions.count({&rBody, nPos}) != 0;
    }

    void writeParagraph(const TextBody& rBody, sal_Int32 nPara, sal_Int32 nStart, sal_Int32 nEnd,
                        std::u16string& rOut)
    {
        const ParaFormat& rPara = rBody.paragraph(nPara);
        // Whether a paragraph is a heading depends on its outline level alone. As the level is not
        // part of the style's key, it is written on the element itself.
        const char16_t* pElement = rPara.outlineLevel > 0 ? u"text:h" : u"text:p";
        rOut += u"<" + std::u16string(pElement);
        if (styled(rPara))
            rOut += attribute(u"text:style-name", m_aParaStyles.at(rPara));
        if (rPara.outlineLevel > 0)
            rOut += attribute(u"text:outline-level", widen(std::to_string(rPara.outlineLevel)));
        rOut += u">";
        // The format of the paragraph's named style is the base for its characters: those that
        // match it need no span. Without an entry the standard format is the base.
        const auto itNamed = m_rDoc.namedStyleFormats.find(rPara.styleName);
        writeRun(rBody, nStart, nEnd, true, rOut,
                 itNamed == m_rDoc.namedStyleFormats.end() ? CharFormat() : itNamed->second);
        rOut += u"</" + std::u16string(pElement) + u">";
    }

    // The characters between two places of one paragraph, in spans of their formats. In the
    // text (bText) what stands at each place is written too and deleted characters are left
    // out; they are written in their changed regions.
    void writeRun(const TextBody& rBody, sal_Int32 nStart, sal_Int32 nEnd, bool bText,
                  std::u16string& rOut, const CharFormat& rBase = CharFormat())
    {
        // In the text a deleted character is passed over; in a changed region all characters are
        // written, as they are the deleted ones.
        auto written = [&](sal_Int32 n) { return !bText || !rBody.deletionAt(n); };
        // Gives the next place whose character will be written, or nEnd if there is none.
        auto nextWritten = [&](sal_Int32 n)
        {
            for (++n; n < nEnd && !written(n); ++n)
            {
            }
            return n;
        };
        // Points to the format of the open span, or null while none is open.
        const CharFormat* pOpen = nullptr;
        const std::u16string* pLink = nullptr; // the link open
        bool bSpaceBefore = true;              // a space at the start of a paragraph needs text:s
        // The span stands inside the link, so it is closed first.
        auto close = [&]
        {
            if (pOpen)
                rOut += u"</text:span>";
            pOpen = nullptr;
            if (pLink)
                rOut += u"</text:a>";
            pLink = nullptr;
        };
        // Runs up to and including nEnd, so that what is anchored behind the last character is
        // written too. The next paragraph starts at nEnd + 1, so nothing is written twice.
        for (sal_Int32 n = nStart; n <= nEnd; ++n)
        {
            if (bText && hasObjects(rBody, n))
            {
                // Objects are written outside spans and links. The next character opens its own
                // again, because both pointers are null afterwards.
                close();
                writeObjects(rBody, n, rOut);
            }
            if (n == nEnd)
                break;
            // An annotation was written with what stands at its place.
            if (!written(n) || rBody.chars()[std::size_t(n)] == FIELD_MARK)
                continue;
            const CharFormat& rFormat = rBody.formatAt(n);
            // Links are compared by address, so neighbouring characters share one element only if
            // they share the link object.
            if (pLink && pLink != rFormat.link.get())
                close();
            if (pOpen && !(*pOpen == rFormat))
            {
                rOut += u"</text:span>";
                pOpen = nullptr;
            }
            // The link is stored as ready attribute text and goes out unescaped.
            if (!pLink && rFormat.link)
            {
                rOut += u"<text:a" + *rFormat.link + u">";
                pLink = rFormat.link.get();
            }
            // What the paragraph's named style gives needs no span.
            const bool bStyled = FormatLess()(rFormat, rBase) || FormatLess()(rBase, rFormat);
            if (!pOpen && bStyled)
            {
                rOut +=
                    u"<text:span" + attribute(u"text:style-name", m_aCharStyles.at(rFormat)) + u">";
                pOpen = &rFormat;
            }
            const char16_t c = rBody.chars()[std::size_t(n)];
            // Looks past deleted characters, because two spaces with deleted text between them end
            // up side by side in the file.
            const sal_Int32 nNext = nextWritten(n);
            const bool bNextSpace = nNext < nEnd && rBody.chars()[std::size_t(nNext)] == u' ';
            // Readers fold a run of spaces into one and drop those at the edges of a paragraph. In
            // "a  b" the first space has a space after it and the second one before it, so both
            // become elements; in "a b" the space stays a character. An object mark writes
            // nothing, as writeObjects has dealt with its place.
            if (c == u' ' && (bSpaceBefore || nNext == nEnd || bNextSpace))
                rOut += u"<text:s/>"; // a lone space between words is kept without it
            else if (c == u'\t')
                rOut += u"<text:tab/>";
            else if (c == LINE_BREAK)
                rOut += u"<text:line-break/>";
            else if (c != OBJECT_MARK)
                rOut += escaped(std::u16string_view(&c, 1));
            // A space after a line break is treated like one at the start of a paragraph.
            bSpaceBefore = c == u' ' || c == LINE_BREAK;
        }
        close();
    }

    const TextDocumentData& m_rDoc;
    std::map<CharFormat, std::u16string, FormatLess> m_aCharStyles;
    std::map<ParaFormat, std::u16string, FormatLess> m_aParaStyles;
    std::set<std::u16string> m_aFonts;
    // The keys are the addresses of the changes in the document, without the deletions.
    std::map<const ChangeData*, std::u16string> m_aChangeIds;
    std::map<std::pair<const TextBody*, sal_Int32>, std::u16string> m_aDeletions;
    // Filled by the constructor and read by content(), which places it before the body.
    std::u16string m_aRegions;
    sal_Int32 m_nChangeIds = 0;
    std::vector<std::pair<const PictureData*, std::u16string>> m_aPictures;
};

void writeStream(QotZipStorage& rStorage, const char16_t* pName, const std::u16string& rXml)
{
    // The XML declarations name UTF-8, so the bytes have to be in that encoding. The conversion
    // also joins surrogate pairs into single characters.
    const rtl::OString aUtf8 = rtl::OUString(rXml.data(), sal_Int32(rXml.size())).toUtf8();
    QotZipStream* pStream =
        rStorage.OpenStreamElement(pName, QotElementMode::WRITE | QotElementMode::TRUNCATE);
    pStream->SetMediaType(u"text/xml");
    pStream->Write(aUtf8.getStr(), sal_Size(aUtf8.getLength()));
}

} // namespace

// The Writer is kept until the end because it also holds the paths under which the pictures are
// stored, which have to match the references in content.xml.
std::vector<sal_uInt8> writeTextDocument(const TextDocumentData& rDoc)
{
    Writer aWriter(rDoc);
    auto pStorage = QotZipStorage::CreateEmpty();
    pStorage->SetMediaType(u"application/vnd.oasis.opendocument.text");
    writeStream(*pStorage, u"content.xml", aWriter.content());
    writeStream(*pStorage, u"styles.xml", aWriter.styles());
    writeStream(*pStorage, u"meta.xml", aWriter.meta());
    for (const KeptEntry& r : rDoc.keptEntries)
    {
        // The storages on its path were made before it.
        QotZipStorage* pStorage2 = pStorage.get();
        // Opens one storage for each part of the path: for "a/b/c.xml" first "a", then "b" within
        // it, after which nFrom stands at 4 and the rest, "c.xml", is the name of the stream.
        std::size_t nFrom = 0;
        for (std::size_t nSlash; (nSlash = r.path.find(u'/', nFrom)) != std::u16string::npos;
             nFrom = nSlash + 1)
            pStorage2 = pStorage2->OpenStorageElement(
                rtl::OUString(r.path.data() + nFrom, sal_Int32(nSlash - nFrom)),
                QotElementMode::WRITE);
        const rtl::OUString aName(r.path.data() + nFrom, sal_Int32(r.path.size() - nFrom));
        const rtl::OUString aType(r.mediaType.data(), sal_Int32(r.mediaType.size()));
        // An entry for a storage has no bytes; opening it with its media type is all there is to
        // do.
        if (r.storage)
        {
            pStorage2->OpenStorageElement(aName, QotElementMode::WRITE)->SetMediaType(aType);
            continue;
        }
        QotZipStream* pStream =
            pStorage2->OpenStreamElement(aName, QotElementMode::WRITE | QotElementMode::TRUNCATE);
        pStream->SetMediaType(aType);
        // Keeps the entry's own choice between stored and compressed.
        pStream->SetCompressed(r.compressed);
        if (!r.bytes.empty())
            pStream->Write(r.bytes.data(), sal_Size(r.bytes.size()));
    }
    // The paths begin with "Pictures/", nine characters, which are skipped here because that
    // storage is opened by name.
    for (const auto& [pPicture, rPath] : aWriter.pictures())
    {
        // Pictures are compressed already.
        QotZipStream* pStream =
            pStorage->OpenStorageElement(u"Pictures", QotElementMode::WRITE)
                ->OpenStreamElement(rtl::OUString(rPath.data() + 9, sal_Int32(rPath.size() - 9)),
                                    QotElementMode::WRITE | QotElementMode::TRUNCATE);
        pStream->SetMediaType(
            rtl::OUString(pPicture->mediaType.data(), sal_Int32(pPicture->mediaType.size())));
        pStream->SetCompressed(false);
        // A picture without bytes still gets its entry, so the reference to it in the text has a
        // target.
        if (pPicture->bytes && !pPicture->bytes->empty())
            pStream->Write(pPicture->bytes->data(), sal_Size(pPicture->bytes->size()));
    }
    return pStorage->GetBytes();
}

} // namespace textdoc
