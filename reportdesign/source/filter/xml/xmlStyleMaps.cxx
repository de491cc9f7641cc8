// The property maps of the report's automatic styles and the converters of borders and widths.
#include "xmlStyleMaps.hxx"

#include <algorithm>
#include <cstdio>
#include <memory>

#include <com/tav/quor/beans/PropertyAttribute.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <comphelper/basemutex.hxx>
#include <comphelper/propertycontainer.hxx>
#include <cppo/compbase.hxx>
#include <rtl/ustring.hxx>

namespace rptxml
{
namespace beans = com::tav::quor::beans;
namespace lang = com::tav::quor::lang;
using com::tav::quor::table::BorderLine;
using namespace odfio;

namespace
{
// Codes of the XML library's style machinery for the entries below.
constexpr sal_uInt32 TYPE_SECTION_COLOR = 0x2026010;
constexpr sal_uInt32 TYPE_SECTION_TRANSPARENT = 0x826011;
constexpr sal_uInt32 TYPE_COLUMN_WIDTH = 0x2A002;
constexpr sal_uInt32 TYPE_ROW_HEIGHT = 0x2E002;
constexpr sal_uInt32 TYPE_NUMBER_FORMAT = 0xA003200A;
constexpr sal_uInt32 TYPE_CELL_COLOR = 0x2032010;
constexpr sal_uInt32 TYPE_CELL_TRANSPARENT = 0x832011;
constexpr sal_uInt32 TYPE_CELL_COLOR_OLD = 0x201A010;
constexpr sal_uInt32 TYPE_CELL_TRANSPARENT_OLD = 0x81A011;
constexpr sal_uInt32 TYPE_BORDER = 0x30C1B;

XMLPropertyMapEntry Entry(std::string_view aApi, XMLNamespaceKey nNs, XMLTokenEnum eName,
                          sal_uInt32 nType, XMLPropertyKind eKind, sal_Int16 nContext = 0)
{
    return {aApi, nNs, eName, nType, eKind, nContext, 1};
}

XMLPropertyMap MakeCellMap(bool bForImport)
{
    XMLPropertyMap aMap{
        Entry("FormatKey", XML_NAMESPACE_STYLE, XML_DATA_STYLE_NAME, TYPE_NUMBER_FORMAT,
              XMLPropertyKind::DataStyleName, CTF_RPT_NUMBERFORMAT),
        Entry("ControlBackground", XML_NAMESPACE_FO, XML_BACKGROUND_COLOR, TYPE_CELL_COLOR,
              XMLPropertyKind::Color),
        Entry("ControlBackgroundTransparent", XML_NAMESPACE_FO, XML_BACKGROUND_COLOR,
              TYPE_CELL_TRANSPARENT, XMLPropertyKind::TransparentFlag),
    };
    if (bForImport)
    {
        aMap.push_back(Entry("ControlBackground", XML_NAMESPACE_FO, XML_BACKGROUND_COLOR,
                             TYPE_CELL_COLOR_OLD, XMLPropertyKind::Color));
        aMap.push_back(Entry("ControlBackgroundTransparent", XML_NAMESPACE_FO, XML_BACKGROUND_COLOR,
                             TYPE_CELL_TRANSPARENT_OLD, XMLPropertyKind::TransparentFlag));
    }
    const std::pair<std::string_view, XMLTokenEnum> aBorders[] = {
        {"BorderLeft", XML_BORDER_LEFT},
        {"BorderRight", XML_BORDER_RIGHT},
        {"BorderTop", XML_BORDER_TOP},
        {"BorderBottom", XML_BORDER_BOTTOM},
    };
    for (const auto& [aName, eToken] : aBorders)
        aMap.push_back(
            Entry(aName, XML_NAMESPACE_FO, eToken, TYPE_BORDER, XMLPropertyKind::BorderLine));
    return aMap;
}

std::vector<std::string_view> SplitWords(std::string_view aText)
{
    std::vector<std::string_view> aWords;
    std::size_t i = 0;
    while (i < aText.size())
    {
        while (i < aText.size() && (aText[i] == ' ' || aText[i] == '\t' || aText[i] == '\n'))
            ++i;
        std::size_t nStart = i;
        while (i < aText.size() && aText[i] != ' ' && aText[i] != '\t' && aText[i] != '\n')
            ++i;
        if (i > nStart)
            aWords.push_back(aText.substr(nStart, i - nStart));
    }
    return aWords;
}

sal_Int16 ClampWidth(sal_Int32 n)
{
    return static_cast<sal_Int16>(std::clamp<sal_Int32>(n, 0, 0x7FFF));
}

// A property set that holds its values itself; each set describes its own properties.
class OGenericPropertySet : public comphelper::OBaseMutex,
                            public cppo::WeakComponentImplHelper<lang::XServiceInfo>,
                            public comphelper::OPropertyContainer
{
public:
    explicit OGenericPropertySet(const std::vector<GenericProperty>& rProperties)
        : WeakComponentImplHelper(m_aMutex), OPropertyContainer(rBHelper)
    {
        sal_Int32 nHandle = 0;
        for (const GenericProperty& r : rProperties)
            registerPropertyNoMember(r.pName, nHandle++, r.nAttributes, r.aType, r.aInitial);
    }

    orv::Any queryInterface(const orv::Type& rType) override
    {
        orv::Any aRet = WeakComponentImplHelper::queryInterface(rType);
        return aRet.hasValue() ? aRet : OPropertyContainer::queryInterface(rType);
    }
    void acquire() noexcept override { WeakComponentImplHelper::acquire(); }
    void release() noexcept override { WeakComponentImplHelper::release(); }

    rtl::OUString getImplementationName() override
    {
        return u"com.tav.quor.comp.report.GenericPropertySet";
    }
    bool supportsService(const rtl::OUString&) override { return false; }
    orv::Sequence<rtl::OUString> getSupportedServiceNames() override { return {}; }

    orv::Reference<beans::XPropertySetInfo> getPropertySetInfo() override
    {
        return createPropertySetInfo(getInfoHelper());
    }
    cppo::IPropertyArrayHelper& getInfoHelper() override
    {
        if (!m_pInfo)
        {
            orv::Sequence<beans::Property> aProps;
            describeProperties(aProps);
            m_pInfo = std::make_unique<cppo::OPropertyArrayHelper>(aProps);
        }
        return *m_pInfo;
    }

private:
    std::unique_ptr<cppo::OPropertyArrayHelper> m_pInfo;
};

} // namespace

const XMLPropertyMap& GetTableStyleProps()
{
    static const XMLPropertyMap aMap{
        Entry("BackColor", XML_NAMESPACE_FO, XML_BACKGROUND_COLOR, TYPE_SECTION_COLOR,
              XMLPropertyKind::Color),
        Entry("BackTransparent", XML_NAMESPACE_FO, XML_BACKGROUND_COLOR, TYPE_SECTION_TRANSPARENT,
              XMLPropertyKind::TransparentFlag),
    };
    return aMap;
}

const XMLPropertyMap& GetColumnStyleProps()
{
    static const XMLPropertyMap aMap{Entry("Width", XML_NAMESPACE_STYLE, XML_COLUMN_WIDTH,
                                           TYPE_COLUMN_WIDTH, XMLPropertyKind::Measure)};
    return aMap;
}

const XMLPropertyMap& GetRowStyleProps()
{
    static const XMLPropertyMap aMap{Entry("Height", XML_NAMESPACE_STYLE, XML_ROW_HEIGHT,
                                           TYPE_ROW_HEIGHT, XMLPropertyKind::Measure)};
    return aMap;
}

const XMLPropertyMap& GetCellStyleProps(bool bForImport)
{
    static const XMLPropertyMap aRead = MakeCellMap(true);
    static const XMLPropertyMap aWrite = MakeCellMap(false);
    return bForImport ? aRead : aWrite;
}

bool ImportBorderLine(std::string_view aText, BorderLine& rLine,
                      const odfio::XMLUnitConverter& rConverter)
{
    const std::vector<std::string_view> aWords = SplitWords(aText);
    if (aWords.empty())
        return false;
    if (aWords.size() == 1 && IsXMLToken(aWords[0], XML_NONE))
    {
        rLine = BorderLine();
        return true;
    }
    std::optional<sal_Int32> oWidth;
    std::optional<sal_Int32> oColor;
    bool bNone = false;
    for (std::string_view aWord : aWords)
    {
        sal_Int32 n = 0;
        if (aWord[0] == '#')
        {
            if (oColor || !ImportColor(aWord, n))
                return false;
            oColor = n;
        }
        else if (IsXMLToken(aWord, XML_NONE))
            bNone = true;
        else if (rConverter.ConvertMeasureToCore(n, aWord))
        {
            if (oWidth || n < 0)
                return false;
            oWidth = n;
        }
        // any other word is a line style: drawn as one solid line of the given width
    }
    BorderLine aLine;
    if (!bNone)
    {
        aLine.Color = oColor.value_or(0);
        aLine.OuterLineWidth = ClampWidth(oWidth.value_or(0));
    }
    rLine = aLine;
    return true;
}

std::string ExportBorderLine(const BorderLine& rLine, const odfio::XMLUnitConverter& rConverter)
{
    const sal_Int32 nWidth = sal_Int32(rLine.InnerLineWidth) + rLine.OuterLineWidth +
                             (rLine.InnerLineWidth ? rLine.LineDistance : 0);
    if (nWidth <= 0)
        return std::string(GetXMLToken(XML_NONE));
    return rConverter.ConvertMeasureToXML(nWidth) + " " + std::string(GetXMLToken(XML_SOLID)) +
           " " + ExportColor(rLine.Color);
}

void ImportXMLAttribute(const XMLPropertyMap& rMap, XMLNamespaceKey nNamespace,
                        std::string_view aLocalName, std::string_view aValue,
                        const odfio::XMLUnitConverter& rConverter,
                        std::vector<XMLPropertyState>& rStates)
{
    for (std::size_t i = 0; i < rMap.size(); ++i)
    {
        const XMLPropertyMapEntry& rEntry = rMap[i];
        if (rEntry.nNamespace != nNamespace || !IsXMLToken(aLocalName, rEntry.eXMLName))
            continue;
        switch (rEntry.eKind)
        {
        case XMLPropertyKind::Color:
        {
            sal_Int32 nColor = 0;
            if (ImportColor(aValue, nColor))
                rStates.push_back({i, orv::Any(nColor)});
            break;
        }
        case XMLPropertyKind::TransparentFlag:
            rStates.push_back({i, orv::Any(IsXMLToken(aValue, XML_TRANSPARENT))});
            break;
        case XMLPropertyKind::Measure:
        {
            sal_Int32 n = 0;
            if (rConverter.ConvertMeasureToCore(n, aValue))
                rStates.push_back({i, orv::Any(n)});
            break;
        }
        case XMLPropertyKind::BorderLine:
        {
            BorderLine aLine;
            if (ImportBorderLine(aValue, aLine, rConverter))
                rStates.push_back({i, orv::Any(aLine)});
            break;
        }
        case XMLPropertyKind::DataStyleName:
            if (!aValue.empty())
                rStates.push_back({i, orv::Any(rtl::OUString::fromUtf8(aValue))});
            break;
        }
    }
}

std::vector<XMLAttributeValue>
ExportXMLProperties(const XMLPropertyMap& rMap,
                    const std::function<orv::Any(std::string_view)>& rGetValue,
                    const odfio::XMLUnitConverter& rConverter)
{
    std::vector<XMLAttributeValue> aAttribs;
    auto findAttribute = [&](const XMLPropertyMapEntry& rEntry) -> XMLAttributeValue*
    {
        for (XMLAttributeValue& r : aAttribs)
            if (r.nNamespace == rEntry.nNamespace && r.eName == rEntry.eXMLName)
                return &r;
        return nullptr;
    };
    // Entries sharing an attribute: the flag wins over the colour, whichever comes first.
    std::vector<std::pair<XMLNamespaceKey, XMLTokenEnum>> aTransparent;
    for (const XMLPropertyMapEntry& rEntry : rMap)
    {
        const orv::Any aValue = rGetValue(rEntry.aApiName);
        if (!aValue.hasValue())
            continue;
        std::optional<std::string> oText;
        bool bFlag = false;
        switch (rEntry.eKind)
        {
        case XMLPropertyKind::Color:
        {
            sal_Int32 nColor = 0;
            if (aValue >>= nColor)
                oText =
                    nColor < 0 ? std::string(GetXMLToken(XML_TRANSPARENT)) : ExportColor(nColor);
            break;
        }
        case XMLPropertyKind::TransparentFlag:
        {
            bool b = false;
            if ((aValue >>= b) && b)
            {
                oText = std::string(GetXMLToken(XML_TRANSPARENT));
                bFlag = true;
            }
            break;
        }
        case XMLPropertyKind::Measure:
        {
            sal_Int32 n = 0;
            if (aValue >>= n)
                oText = rConverter.ConvertMeasureToXML(n);
            break;
        }
        case XMLPropertyKind::BorderLine:
        {
            BorderLine aLine;
            if (aValue >>= aLine)
                oText = ExportBorderLine(aLine, rConverter);
            break;
        }
        case XMLPropertyKind::DataStyleName:
        {
            rtl::OUString aName;
            if ((aValue >>= aName) && !aName.isEmpty())
            {
                const rtl::OString aUtf8 = aName.toUtf8();
                oText = std::string(aUtf8.getStr(), aUtf8.getLength());
            }
            break;
        }
        }
        if (!oText)
            continue;
        XMLAttributeValue* pExisting = findAttribute(rEntry);
        if (!pExisting)
            aAttribs.push_back({rEntry.nNamespace, rEntry.eXMLName, std::move(*oText)});
        else if (bFlag)
            pExisting->aValue = std::move(*oText);
        else if (std::find(aTransparent.begin(), aTransparent.end(),
                           std::pair(rEntry.nNamespace, rEntry.eXMLName)) == aTransparent.end())
            pExisting->aValue = std::move(*oText);
        if (bFlag)
            aTransparent.emplace_back(rEntry.nNamespace, rEntry.eXMLName);
    }
    return aAttribs;
}

const XMLEnumMap& GetCommandTypeOptions()
{
    static const XMLEnumMap aMap{{XML_TABLE, 0}, {XML_QUERY, 1}};
    return aMap;
}

const XMLEnumMap& GetReportPrintOptions()
{
    static const XMLEnumMap aMap{{XML_NOT_WITH_REPORT_HEADER, 1},
                                 {XML_NOT_WITH_REPORT_FOOTER, 2},
                                 {XML_NOT_WITH_REPORT_HEADER_NOR_FOOTER, 3}};
    return aMap;
}

const XMLEnumMap& GetForceNewPageOptions()
{
    static const XMLEnumMap aMap{
        {XML_BEFORE_SECTION, 1}, {XML_AFTER_SECTION, 2}, {XML_BEFORE_AFTER_SECTION, 3}};
    return aMap;
}

const XMLEnumMap& GetKeepTogetherOptions()
{
    static const XMLEnumMap aMap{{XML_WHOLE_GROUP, 1}, {XML_WITH_FIRST_DETAIL, 2}};
    return aMap;
}

const XMLEnumMap& GetVerticalAdjustOptions()
{
    static const XMLEnumMap aMap{{XML_TOP, 0}, {XML_MIDDLE, 1}, {XML_BOTTOM, 2}, {XML_JUSTIFY, 3}};
    return aMap;
}

sal_Int16 ImportEnum(const XMLEnumMap& rMap, std::string_view aWord, sal_Int16 nFallback)
{
    for (const XMLEnumMapEntry& r : rMap)
        if (IsXMLToken(aWord, r.eToken))
            return r.nValue;
    return nFallback;
}

std::optional<XMLTokenEnum> ExportEnum(const XMLEnumMap& rMap, sal_Int16 nValue)
{
    for (const XMLEnumMapEntry& r : rMap)
        if (r.nValue == nValue)
            return r.eToken;
    return std::nullopt;
}

orv::Reference<beans::XPropertySet>
createGenericPropertySet(const std::vector<GenericProperty>& rProperties)
{
    return static_cast<beans::XPropertySet*>(new OGenericPropertySet(rProperties));
}

orv::Reference<beans::XPropertySet> GetBorderPropertySet()
{
    std::vector<GenericProperty> aProperties;
    for (const char16_t* p : {u"BorderLeft", u"BorderRight", u"BorderTop", u"BorderBottom"})
        aProperties.push_back({p, orv::typeOf<BorderLine>(), beans::PropertyAttribute::BOUND,
                               orv::Any(BorderLine())});
    return createGenericPropertySet(aProperties);
}

} // namespace rptxml
