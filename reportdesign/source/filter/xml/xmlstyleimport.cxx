// The report's styles: the four families read with the shared maps, and a cell style applied to
// a control or a format condition.
#include "xmlcontexts.hxx"

#include "xmlStyleMaps.hxx"

#include <com/tav/quor/awt/FontSlant.hxx>
#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <com/tav/quor/lang/Locale.hxx>
#include <com/tav/quor/report/XReportControlFormat.hxx>
#include <com/tav/quor/util/XNumberFormats.hxx>
#include <com/tav/quor/util/XNumberFormatsSupplier.hxx>
#include <cppo/exception.hxx>
#include <odfio/xmlexport.hxx>

#include <cstdlib>

namespace rptxml
{
namespace awt = com::tav::quor::awt;
namespace beans = com::tav::quor::beans;
namespace util = com::tav::quor::util;
using namespace odfio;
using rtl::OUString;

namespace
{
// Sets a property the target has; a value it refuses is left out.
void setIfKnown(const orv::Reference<beans::XPropertySet>& xTarget,
                const orv::Reference<beans::XPropertySetInfo>& xInfo, std::string_view aName,
                const orv::Any& rValue)
{
    // The property name is looked up in the target's own property set info first, so one style can
    // be applied to targets that carry different sets of properties. A null info means nothing is
    // set.
    const OUString aProperty = OUString::fromUtf8(aName);
    if (!xInfo.is() || !xInfo->hasPropertyByName(aProperty))
        return;
    // The try block covers a single property, so one refused value does not stop the caller from
    // setting the remaining ones.
    try
    {
        xTarget->setPropertyValue(aProperty, rValue);
    }
    catch (const orv::Exception&)
    {
        // a value the target refuses keeps the target's own
        cppo::logDroppedException();
    }
}

// Points of a font size ("12pt", "0.5cm", ...); false for text that is no length.
bool readPoints(std::string_view aText, float& rPoints)
{
    // strtod needs a terminated string, which a string_view does not promise, hence the copy. pEnd
    // points into that copy, so the copy must live until the unit has been compared.
    const std::string aCopy(aText);
    char* pEnd = nullptr;
    const double f = std::strtod(aCopy.c_str(), &pEnd);
    // Written as !(f > 0) so that NaN is rejected together with zero and negative sizes. The upper
    // bound also stops infinity, and it applies to the number as written, before the unit is
    // converted.
    if (pEnd == aCopy.c_str() || !(f > 0) || f > 10000)
        return false;
    // The rest of the text must be exactly the unit: "12", "12 pt" and "120%" all fail. "0.5cm"
    // gives 0.5 * 72 / 2.54, about 14.17 points. On failure rPoints is left untouched.
    const std::string_view aUnit(pEnd);
    if (aUnit == "pt")
        rPoints = float(f);
    else if (aUnit == "cm")
        rPoints = float(f * 72 / 2.54);
    else if (aUnit == "mm")
        rPoints = float(f * 72 / 25.4);
    else if (aUnit == "in")
        rPoints = float(f * 72);
    else
        return false;
    return true;
}

// The paragraph and character attributes of a cell style that the controls carry.
void fillTextProperties(const XMLAttributeList& rProperties,
                        const orv::Reference<beans::XPropertySet>& xTarget,
                        const orv::Reference<beans::XPropertySetInfo>& xInfo,
                        const XMLUnitConverter& rConverter)
{
    // Runs before the loop, so where both set the same property the value set further down wins.
    ImportCharacterEffects(rProperties, rConverter,
                           [&](std::string_view aName, const orv::Any& rValue)
                           { setIfKnown(xTarget, xInfo, aName, rValue); });
    // The two underline attributes may come in either order but feed a single property, so they
    // are collected here and applied once the loop is done.
    std::string aUnderlineStyle, aUnderlineType;
    for (const XMLAttribute& r : rProperties)
    {
        if (r.nKey == XML_NAMESPACE_FO)
        {
            if (IsXMLToken(r.aLocalName, XML_TEXT_ALIGN))
            {
                // paragraph adjustment as the style machinery numbers it: left, right, block,
                // centre
                sal_Int16 n = -1;
                if (IsXMLToken(r.aValue, XML_START) || IsXMLToken(r.aValue, XML_LEFT))
                    n = 0;
                else if (IsXMLToken(r.aValue, XML_END) || IsXMLToken(r.aValue, XML_RIGHT))
                    n = 1;
                else if (IsXMLToken(r.aValue, XML_JUSTIFY))
                    n = 2;
                else if (IsXMLToken(r.aValue, XML_CENTER))
                    n = 3;
                // Still -1 for an alignment not listed above, and the target then keeps its own
                // adjustment. The number set here is not yet the controls' own numbering;
                // applyCellStyleToControl converts it after the whole style has been filled in.
                if (n >= 0)
                    setIfKnown(xTarget, xInfo, "ParaAdjust", orv::Any(n));
            }
            else if (IsXMLToken(r.aLocalName, XML_FONT_SIZE))
            {
                float f = 0;
                // A size relative to the parent, such as "120%", is no length to readPoints, so
                // CharHeight stays as the target has it.
                if (readPoints(r.aValue, f))
                    setIfKnown(xTarget, xInfo, "CharHeight", orv::Any(f));
            }
            else if (IsXMLToken(r.aLocalName, XML_FONT_WEIGHT))
            {
                // Weights come as words or numbers. atoi gives 0 for a word, so "bold" needs its
                // own test, while "700" passes the threshold of 600.
                const bool bBold =
                    IsXMLToken(r.aValue, XML_BOLD) || std::atoi(r.aValue.c_str()) >= 600;
                // Sets a weight only for text that was understood: "700" gives 150, "400" and
                // "normal" give 100, and a word such as "bolder" gives 0 from atoi and sets
                // nothing.
                if (bBold || IsXMLToken(r.aValue, XML_NORMAL) || std::atoi(r.aValue.c_str()) > 0)
                    setIfKnown(xTarget, xInfo, "CharWeight", orv::Any(float(bBold ? 150 : 100)));
            }
            else if (IsXMLToken(r.aLocalName, XML_FONT_STYLE))
                setIfKnown(xTarget, xInfo, "CharPosture",
                           orv::Any(IsXMLToken(r.aValue, XML_ITALIC) ? awt::FontSlant_ITALIC
                                                                     : awt::FontSlant_NONE));
            else if (IsXMLToken(r.aLocalName, XML_COLOR))
            {
                sal_Int32 nColor = 0;
                // The result is checked so that text which is no colour does not turn into the
                // initial 0, which would be black.
                if (ImportColor(r.aValue, nColor))
                    setIfKnown(xTarget, xInfo, "CharColor", orv::Any(nColor));
            }
        }
        else if (r.nKey == XML_NAMESPACE_STYLE && IsXMLToken(r.aLocalName, XML_FONT_NAME) &&
                 !r.aValue.empty())
            setIfKnown(xTarget, xInfo, "CharFontName", orv::Any(OUString::fromUtf8(r.aValue)));
        else if (r.nKey == XML_NAMESPACE_STYLE &&
                 IsXMLToken(r.aLocalName, XML_TEXT_UNDERLINE_STYLE))
            aUnderlineStyle = r.aValue;
        else if (r.nKey == XML_NAMESPACE_STYLE && IsXMLToken(r.aLocalName, XML_TEXT_UNDERLINE_TYPE))
            aUnderlineType = r.aValue;
    }
    // Style and type together make the kind; either alone is read with the other's default.
    if (!aUnderlineStyle.empty() || !aUnderlineType.empty())
        setIfKnown(xTarget, xInfo, "CharUnderline",
                   orv::Any(ImportUnderline(aUnderlineStyle.empty() ? "solid" : aUnderlineStyle,
                                            aUnderlineType)));
}
} // namespace

// OControlStyleContext

OControlStyleContext::OControlStyleContext(ORptFilter& rImport, XMLNamespaceKey nPrefix,
                                           std::string_view aLocalName,
                                           const XMLAttributeList& rAttribs,
                                           OReportStylesContext& rStyles, sal_uInt16 nFamily)
    : QvXMLStyleContext(rImport, nPrefix, aLocalName, rAttribs, rStyles, nFamily),
      m_rImport(rImport)
{
    // Called in this class's constructor body because virtual calls made while the base is being
    // constructed do not reach the SetAttribute override below, and m_aDataStyleName does not
    // exist until then.
    ReadAttributes(rAttribs);
}

// Keeps the data style's name for FillPropertySet to resolve later, and leaves every other
// attribute to the base class. Nothing is looked up here, so the data style may be read after the
// style that names it.
void OControlStyleContext::SetAttribute(XMLNamespaceKey nPrefix, std::string_view aLocalName,
                                        std::string_view aValue)
{
    if (IsXMLToken(aLocalName, XML_DATA_STYLE_NAME))
        m_aDataStyleName = aValue;
    else
        QvXMLStyleContext::SetAttribute(nPrefix, aLocalName, aValue);
}

// Applies this style in three steps: the attributes the family's property map knows, then for
// non-default cell styles the number format, and last the text properties. Later steps override
// earlier ones. Families without a map and null targets are left alone.
void OControlStyleContext::FillPropertySet(const orv::Reference<beans::XPropertySet>& xTarget) const
{
    const XMLPropertyMap* pMap = OReportStylesContext::GetPropertyMap(GetFamily());
    if (!pMap || !xTarget.is())
        return;
    const orv::Reference<beans::XPropertySetInfo> xInfo = xTarget->getPropertySetInfo();

    std::vector<XMLPropertyState> aStates;
    for (const XMLAttribute& r : GetProperties())
        ImportXMLAttribute(*pMap, r.nKey, r.aLocalName, r.aValue, m_rImport.GetMM100UnitConverter(),
                           aStates);
    // The data style name is skipped because the target takes a number format key, not a name; the
    // key is found and set below.
    for (const XMLPropertyState& r : aStates)
        if ((*pMap)[r.nIndex].eKind != XMLPropertyKind::DataStyleName)
            setIfKnown(xTarget, xInfo, (*pMap)[r.nIndex].aApiName, r.aValue);

    if (GetFamily() == XML_STYLE_FAMILY_TABLE_CELL && !IsDefaultStyle())
    {
        // The key is kept in the member after the first successful lookup, so a style shared by
        // many cells resolves its name once. While it is -1 the search is repeated on each call.
        if (m_nNumberFormat == -1 && !m_aDataStyleName.empty())
        {
            const OReportDataStyleContext* pData = nullptr;
            // The style's own collection is searched before the automatic styles, and the !pData
            // test in the loop lets the first match win. The automatic styles may be null, since
            // dynamic_cast of a null pointer yields null.
            const QvXMLStylesContext* aContexts[] = {&GetStyles(), m_rImport.GetAutoStyles().get()};
            for (const QvXMLStylesContext* pStyles : aContexts)
                if (const auto* pReport = dynamic_cast<const OReportStylesContext*>(pStyles);
                    pReport && !pData)
                    pData = pReport->FindReportDataStyle(m_aDataStyleName);
            if (pData)
                m_nNumberFormat = pData->GetKey();
        }
        // With no usable format FormatKey is not touched, so -1 never reaches the target.
        if (m_nNumberFormat != -1)
            setIfKnown(xTarget, xInfo, "FormatKey", orv::Any(m_nNumberFormat));
        fillTextProperties(GetProperties(), xTarget, xInfo, m_rImport.GetMM100UnitConverter());
    }
}

// OReportDataStyleContext

namespace
{
// One part of a data style: its number-namespace attributes and its text.
class DataStylePartContext : public QvXMLImportContext
{
public:
    // m_nPart takes the size before the new part is appended, which is the index that part will
    // get. The style belongs to the enclosing data style context and must outlive this one.
    DataStylePartContext(QvXMLImport& rImport, XMLNamespaceKey nPrefix, std::string_view aLocalName,
                         const XMLAttributeList& rAttribs, NumberStyle& rStyle)
        : QvXMLImportContext(rImport, nPrefix, aLocalName), m_rStyle(rStyle),
          m_nPart(rStyle.aParts.size())
    {
        NumberStylePart& rPart = rStyle.aParts.emplace_back();
        rPart.aElement = aLocalName;
        for (const XMLAttribute& r : rAttribs)
            if (r.nKey == XML_NAMESPACE_NUMBER)
                rPart.aAttributes.emplace_back(r.aLocalName, r.aValue);
    }
    // Appends rather than assigns, because a SAX parser may deliver one run of text in several
    // calls.
    void Characters(std::string_view aChars) override { m_rStyle.aParts[m_nPart].aText += aChars; }

private:
    NumberStyle& m_rStyle;
    // An index rather than a reference to the part, since appending later parts may move the
    // earlier ones in memory.
    std::size_t m_nPart;
};
} // namespace

// Only the element and the style's name are known at this point. The parts, colour and maps arrive
// through CreateChildContext, so the code and key are worked out on demand and not here.
OReportDataStyleContext::OReportDataStyleContext(ORptFilter& rImport,
                                                 const OReportStylesContext& rStyles,
                                                 XMLNamespaceKey nPrefix,
                                                 std::string_view aLocalName,
                                                 const XMLAttributeList& rAttribs)
    : QvXMLImportContext(rImport, nPrefix, aLocalName), m_rImport(rImport), m_rStyles(rStyles)
{
    m_aStyle.aElement = aLocalName;
    for (const XMLAttribute& r : rAttribs)
        if (r.nKey == XML_NAMESPACE_STYLE && IsXMLToken(r.aLocalName, XML_NAME))
            m_aName = r.aValue;
}

// Collects the description of the format from the child elements. Only number parts get a context
// of their own; colour and maps are read from the attributes at once and then go on to the default
// context.
QvXMLImportContextRef OReportDataStyleContext::CreateChildContext(XMLNamespaceKey nPrefix,
                                                                  std::string_view aLocalName,
                                                                  const XMLAttributeList& rAttribs)
{
    // the parts a description holds are bounded: a file cannot make the code grow without end
    if (nPrefix == XML_NAMESPACE_NUMBER && m_aStyle.aParts.size() < 64)
        return std::make_shared<DataStylePartContext>(GetImport(), nPrefix, aLocalName, rAttribs,
                                                      m_aStyle);
    // Number elements past the 64th fall through to here, match neither test below and end in the
    // default context without adding a part.
    if (nPrefix == XML_NAMESPACE_STYLE && aLocalName == "text-properties")
        for (const XMLAttribute& r : rAttribs)
            if (r.nKey == XML_NAMESPACE_FO && IsXMLToken(r.aLocalName, XML_COLOR))
                m_aStyle.aColor = r.aValue;
    // Maps are kept in document order, and a fourth or later one is ignored. One that lacks an
    // attribute is still stored, with an empty string in its place.
    if (nPrefix == XML_NAMESPACE_STYLE && aLocalName == "map" && m_aMaps.size() < 3)
    {
        std::string aCondition, aApplied;
        for (const XMLAttribute& r : rAttribs)
            if (r.nKey == XML_NAMESPACE_STYLE && r.aLocalName == "condition")
                aCondition = r.aValue;
            else if (r.nKey == XML_NAMESPACE_STYLE && r.aLocalName == "apply-style-name")
                aApplied = r.aValue;
        m_aMaps.emplace_back(aCondition, aApplied);
    }
    return QvXMLImportContext::CreateChildContext(nPrefix, aLocalName, rAttribs);
}

// Builds the format code from this style and the styles its maps name. Names are resolved at the
// time of the call, so a map may point to a style that follows it in the file.
std::string OReportDataStyleContext::GetCode() const
{
    // Each section's style is a style of its own; its maps are not followed again, so styles
    // that map to each other end here.
    std::vector<std::pair<std::string, const NumberStyle*>> aMapped;
    for (const auto& [aCondition, aApplied] : m_aMaps)
    {
        // The search covers only the collection this style was read into. An unknown name is
        // passed on as a null style together with its condition, so the section is not lost here.
        const OReportDataStyleContext* pApplied = m_rStyles.FindReportDataStyle(aApplied);
        aMapped.emplace_back(aCondition, pApplied ? &pApplied->GetStyle() : nullptr);
    }
    return numberFormatCode(m_aStyle, aMapped);
}

// Turns the description into a key of the report's number formats, adding the format if needed. It
// must not be called before the style's element has been read to its end, as the first result is
// kept for good.
sal_Int32 OReportDataStyleContext::GetKey() const
{
    if (m_oKey)
        return *m_oKey;
    // Stored before the attempt so that a failure counts as an answer: without number formats, or
    // after an exception, later calls return -1 without trying again.
    m_oKey = -1;
    try
    {
        const orv::Reference<util::XNumberFormatsSupplier> xSupplier(
            m_rImport.getReportDefinition(), orv::QUERY);
        const orv::Reference<util::XNumberFormats> xFormats =
            xSupplier.is() ? xSupplier->getNumberFormats() : nullptr;
        if (!xFormats.is())
            return *m_oKey;
        const OUString aCode = OUString::fromUtf8(GetCode());
        const com::tav::quor::lang::Locale aLocale{u"en", u"US", OUString()};
        // Querying first lets data styles with the same code share one key instead of adding the
        // format again. Query and addition must use the same locale, or a format added earlier
        // would not be found.
        sal_Int32 nKey = xFormats->queryKey(aCode, aLocale, false);
        if (nKey < 0)
            nKey = xFormats->addNew(aCode, aLocale);
        m_oKey = nKey;
    }
    catch (const orv::Exception&)
    {
        // a code the formats refuse leaves the field's own format
        cppo::logDroppedException();
    }
    return *m_oKey;
}

// OReportStylesContext

OReportStylesContext::OReportStylesContext(ORptFilter& rImport, XMLNamespaceKey nPrefix,
                                           std::string_view aLocalName, bool bAutomatic)
    : QvXMLStylesContext(rImport, nPrefix, aLocalName, bAutomatic), m_rImport(rImport)
{
}

// Data styles are taken out here by their number namespace and element name; everything else goes
// to the base class, which comes back to CreateStyleStyleChildContext for the style elements.
QvXMLImportContextRef OReportStylesContext::CreateChildContext(XMLNamespaceKey nPrefix,
                                                               std::string_view aLocalName,
                                                               const XMLAttributeList& rAttribs)
{
    if (nPrefix == XML_NAMESPACE_NUMBER && isNumberStyleElement(aLocalName))
    {
        auto xStyle = std::make_shared<OReportDataStyleContext>(m_rImport, *this, nPrefix,
                                                                aLocalName, rAttribs);
        // The list shares ownership with the parser's reference, so the style outlives its
        // element. Its name is already set and it can be found from now on, but its parts are
        // filled in only as its children are read.
        m_aDataStyles.push_back(xStyle);
        return xStyle;
    }
    return QvXMLStylesContext::CreateChildContext(nPrefix, aLocalName, rAttribs);
}

// Returns the first style of that name, so a later duplicate is never found. The pointer belongs
// to this collection and is null for an unknown name.
const OReportDataStyleContext*
OReportStylesContext::FindReportDataStyle(std::string_view aName) const
{
    for (const auto& x : m_aDataStyles)
        if (x->GetName() == aName)
            return x.get();
    return nullptr;
}

// Maps the family name of a style element to its number, adding the four table families to those
// the base class knows.
sal_uInt16 OReportStylesContext::GetFamily(std::string_view aFamily) const
{
    if (IsXMLToken(aFamily, XML_TABLE))
        return XML_STYLE_FAMILY_TABLE_TABLE;
    if (IsXMLToken(aFamily, XML_TABLE_COLUMN))
        return XML_STYLE_FAMILY_TABLE_COLUMN;
    if (IsXMLToken(aFamily, XML_TABLE_ROW))
        return XML_STYLE_FAMILY_TABLE_ROW;
    if (IsXMLToken(aFamily, XML_TABLE_CELL))
        return XML_STYLE_FAMILY_TABLE_CELL;
    return QvXMLStylesContext::GetFamily(aFamily);
}

// Null marks a family the report does not handle itself. CreateStyleStyleChildContext and
// FillPropertySet both depend on that, so a new family needs an entry here as well as in
// GetFamily.
const XMLPropertyMap* OReportStylesContext::GetPropertyMap(sal_uInt16 nFamily)
{
    switch (nFamily)
    {
    case XML_STYLE_FAMILY_TABLE_TABLE:
        return &GetTableStyleProps();
    case XML_STYLE_FAMILY_TABLE_COLUMN:
        return &GetColumnStyleProps();
    case XML_STYLE_FAMILY_TABLE_ROW:
        return &GetRowStyleProps();
    case XML_STYLE_FAMILY_TABLE_CELL:
        return &GetCellStyleProps(true);
    default:
        return nullptr;
    }
}

// Families with a property map become OControlStyleContext, which is the type
// applyCellStyleToControl casts to when it looks up a cell style.
std::shared_ptr<QvXMLStyleContext>
OReportStylesContext::CreateStyleStyleChildContext(sal_uInt16 nFamily, XMLNamespaceKey nPrefix,
                                                   std::string_view aLocalName,
                                                   const XMLAttributeList& rAttribs)
{
    if (GetPropertyMap(nFamily))
        return std::make_shared<OControlStyleContext>(m_rImport, nPrefix, aLocalName, rAttribs,
                                                      *this, nFamily);
    return QvXMLStylesContext::CreateStyleStyleChildContext(nFamily, nPrefix, aLocalName, rAttribs);
}

// Applies a named cell style to a control or format condition. A null target, an empty name,
// missing styles or an unknown name leave the target as it is.
void applyCellStyleToControl(bool bOldFormat, const std::string& rStyleName,
                             const QvXMLStylesContext* pStyles,
                             const orv::Reference<beans::XPropertySet>& xTarget)
{
    if (!xTarget.is() || rStyleName.empty() || !pStyles)
        return;
    auto* pStyle = dynamic_cast<const OControlStyleContext*>(
        pStyles->FindStyleChildContext(XML_STYLE_FAMILY_TABLE_CELL, rStyleName));
    if (!pStyle)
        return;
    try
    {
        pStyle->FillPropertySet(xTarget);
        // The steps from here on adjust what the style has just set, so they must stay after
        // FillPropertySet.
        const orv::Reference<beans::XPropertySetInfo> xInfo = xTarget->getPropertySetInfo();
        if (bOldFormat && xInfo.is() && xInfo->hasPropertyByName(u"CharHidden"))
            xTarget->setPropertyValue(u"CharHidden", orv::Any(false));
        orv::Reference<report::XReportControlFormat> xFormat(xTarget, orv::QUERY);
        if (xFormat.is())
        {
            // the style's paragraph adjustment in the controls' text alignment numbering
            const sal_Int16 nAdjust = xFormat->getParaAdjust();
            // Right alignment arrives as 1 and becomes 2, and centre arrives as 3 and becomes 1;
            // left is 0 in both numberings. The value is read once before either write, so a
            // centre turned into 1 is not then taken for right.
            if (nAdjust == 1)
                xFormat->setParaAdjust(2);
            else if (nAdjust == 3)
                xFormat->setParaAdjust(1);
        }
    }
    catch (const orv::Exception&)
    {
        // what was applied stays applied
        cppo::logDroppedException();
    }
}

} // namespace rptxml
