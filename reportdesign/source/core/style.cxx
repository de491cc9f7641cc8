// The report's page style: page size, margins, header and footer, with their property handles.
#include "style.hxx"

#include <com/tav/quor/beans/PropertyAttribute.hxx>
#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/container/ElementExistException.hxx>
#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/IndexOutOfBoundsException.hxx>
#include <com/tav/quor/style/GraphicLocation.hxx>
#include <com/tav/quor/style/PageStyleLayout.hxx>
#include <com/tav/quor/table/BorderLine.hxx>
#include <com/tav/quor/table/ShadowFormat.hxx>
#include <com/tav/quor/xml/AttributeData.hxx>
#include <cppo/typeprovider.hxx>
#include <i18npool/mslangid.hxx>
#include <shapekit/paperinfo.hxx>

#include <algorithm>

namespace reportdesign
{
using rtl::OUString;
namespace PropertyAttribute = beans::PropertyAttribute;
namespace lang = com::tav::quor::lang;

namespace
{
// A4 in hundredths of a millimetre, until the paper of the settings' language replaces it.
constexpr sal_Int32 PAPER_WIDTH = 21000;
constexpr sal_Int32 PAPER_HEIGHT = 29700;
constexpr sal_Int32 DEFAULT_MARGIN = 2000;
constexpr sal_Int16 NUMBERING_ARABIC = 4;
constexpr sal_Int32 TRANSPARENT = -1;
constexpr sal_Int32 BOUND = PropertyAttribute::BOUND;

// The header and footer share their suffixes and their kinds; the header ones may be void.
enum class Kind
{
    Long,
    Short,
    Bool,
    String,
    Border,
    Shadow,
    Location,
};

orv::Any anyOf(Kind eKind)
{
    switch (eKind)
    {
    case Kind::Long:
        return orv::Any(sal_Int32(0));
    case Kind::Short:
        return orv::Any(sal_Int16(0));
    case Kind::Bool:
        return orv::Any(false);
    case Kind::String:
        return orv::Any(OUString());
    case Kind::Border:
        return orv::Any(com::tav::quor::table::BorderLine());
    case Kind::Shadow:
        return orv::Any(com::tav::quor::table::ShadowFormat());
    case Kind::Location:
        return orv::Any(style::GraphicLocation_NONE);
    }
    return orv::Any();
}

struct SuffixKind
{
    const char16_t* pSuffix;
    Kind eKind;
};

// Handles 10 to 31 (footer) and 32 to 53 (header), in this order.
constexpr SuffixKind HEADER_FOOTER[] = {
    {u"BackColor", Kind::Long},
    {u"BackGraphicFilter", Kind::String},
    {u"BackGraphicLocation", Kind::Location},
    {u"BackGraphicURL", Kind::String},
    {u"BackTransparent", Kind::Bool},
    {u"BodyDistance", Kind::Long},
    {u"BorderDistance", Kind::Long},
    {u"BottomBorder", Kind::Border},
    {u"BottomBorderDistance", Kind::Long},
    {u"Height", Kind::Long},
    {u"IsDynamicHeight", Kind::Bool},
    {u"IsOn", Kind::Bool},
    {u"IsShared", Kind::Bool},
    {u"LeftBorder", Kind::Border},
    {u"LeftBorderDistance", Kind::Long},
    {u"LeftMargin", Kind::Long},
    {u"RightBorder", Kind::Border},
    {u"RightBorderDistance", Kind::Long},
    {u"RightMargin", Kind::Long},
    {u"ShadowFormat", Kind::Shadow},
    {u"TopBorder", Kind::Border},
    {u"TopBorderDistance", Kind::Long},
};

orv::Any headerFooterDefault(const SuffixKind& r)
{
    const OUString aSuffix(r.pSuffix);
    if (aSuffix == u"BackColor")
        return orv::Any(TRANSPARENT);
    if (aSuffix == u"BackTransparent")
        return orv::Any(true);
    return anyOf(r.eKind);
}
} // namespace

OStyle::OStyle() : comphelper::OPropertyContainer(m_aBHelper), m_aSize(PAPER_WIDTH, PAPER_HEIGHT)
{
    const Size aPaper = QvxPaperInfo::GetPaperSize(
        QvxPaperInfo::GetDefaultQvxPaper(MsLangId::LANGUAGE_USER_INTERFACE));
    m_aSize = awt::Size(sal_Int32(aPaper.Width()), sal_Int32(aPaper.Height()));
    sal_Int32 nHandle = 1;
    auto value = [this, &nHandle](const char16_t* pName, const orv::Any& rValue,
                                  sal_Int32 nAttributes = BOUND)
    {
        registerPropertyNoMember(OUString(pName), nHandle++, nAttributes, rValue.getValueType(),
                                 rValue);
    };
    auto headerFooter = [&](const char16_t* pPrefix, sal_Int32 nAttributes)
    {
        for (const SuffixKind& r : HEADER_FOOTER)
            value((OUString(pPrefix) + r.pSuffix).getStr(), headerFooterDefault(r), nAttributes);
    };
    const orv::Any aBorder(com::tav::quor::table::BorderLine{});
    const orv::Any aShadow(com::tav::quor::table::ShadowFormat{});
    const orv::Any aZero(sal_Int32(0));
    // Handles follow the registration order, 1 to 77.
    const orv::Any aShortZero(sal_Int16(0));

    value(u"Name", orv::Any(OUString(u"Default")));
    value(u"BackColor", orv::Any(TRANSPARENT));
    value(u"BackGraphicLocation", orv::Any(style::GraphicLocation_NONE));
    value(u"BackTransparent", orv::Any(true));
    value(u"BorderDistance", aZero);
    value(u"BottomBorder", aBorder);
    value(u"BottomBorderDistance", aZero);
    value(u"BottomMargin", orv::Any(DEFAULT_MARGIN));
    value(u"DisplayName", orv::Any(OUString()));
    headerFooter(u"Footer", BOUND);
    headerFooter(u"Header", BOUND | PropertyAttribute::MAYBEVOID);
    registerProperty(u"Height", nHandle++, BOUND, &m_aSize.Height, orv::typeOf<sal_Int32>());
    value(u"IsLandscape", orv::Any(false));
    value(u"LeftBorder", aBorder);
    value(u"LeftBorderDistance", aZero);
    value(u"LeftMargin", orv::Any(DEFAULT_MARGIN));
    value(u"NumberingType", orv::Any(NUMBERING_ARABIC));
    value(u"PageScale", aShortZero);
    value(u"PageStyleLayout", orv::Any(style::PageStyleLayout_ALL));
    value(u"PrinterPaperTray", orv::Any(OUString(u"[From printer settings]")));
    value(u"RightBorder", aBorder);
    value(u"RightBorderDistance", aZero);
    value(u"RightMargin", orv::Any(DEFAULT_MARGIN));
    value(u"ScaleToPages", aShortZero);
    value(u"ScaleToPagesX", aShortZero);
    value(u"ScaleToPagesY", aShortZero);
    value(u"ShadowFormat", aShadow);
    registerProperty(u"Size", nHandle++, BOUND, &m_aSize, orv::typeOf<awt::Size>());
    value(u"TopBorder", aBorder);
    value(u"TopBorderDistance", aZero);
    value(u"TopMargin", orv::Any(DEFAULT_MARGIN));
    value(u"UserDefinedAttributes",
          orv::Any(orv::Reference<container::XNameContainer>(
              new OStylesHelper(orv::typeOf<com::tav::quor::xml::AttributeData>()))));
    registerProperty(u"Width", nHandle++, BOUND, &m_aSize.Width, orv::typeOf<sal_Int32>());
    value(u"PrinterName", orv::Any(OUString()));
    value(u"PrinterSetup", orv::Any(orv::Sequence<sal_Int8>()));
}

OStyle::~OStyle() = default;

orv::Any OStyle::queryInterface(const orv::Type& rType)
{
    orv::Any aRet = WeakImplHelper::queryInterface(rType);
    return aRet.hasValue() ? aRet : OPropertyContainer::queryInterface(rType);
}

orv::Sequence<orv::Type> OStyle::getTypes()
{
    return cppo::OTypeCollection(WeakImplHelper::getTypes(), OPropertyContainer::getTypes())
        .getTypes();
}

orv::Reference<beans::XPropertySetInfo> OStyle::getPropertySetInfo()
{
    return createPropertySetInfo(getInfoHelper());
}

cppo::IPropertyArrayHelper& OStyle::getInfoHelper()
{
    return *getArrayHelper();
}

cppo::IPropertyArrayHelper* OStyle::createArrayHelper() const
{
    orv::Sequence<beans::Property> aProps;
    describeProperties(aProps);
    return new cppo::OPropertyArrayHelper(aProps);
}

bool OStyle::convertFastPropertyValue(orv::Any& rConverted, orv::Any& rOld, sal_Int32 nHandle,
                                      const orv::Any& rValue)
{
    return OPropertyContainer::convertFastPropertyValue(rConverted, rOld, nHandle, rValue);
}

void OStyle::setFastPropertyValue_NoBroadcast(sal_Int32 nHandle, const orv::Any& rValue)
{
    OPropertyContainer::setFastPropertyValue_NoBroadcast(nHandle, rValue);
}

void OStyle::getFastPropertyValue(orv::Any& rValue, sal_Int32 nHandle) const
{
    OPropertyContainer::getFastPropertyValue(rValue, nHandle);
}

OUString OStyle::getName()
{
    OUString aName;
    getPropertyValue(u"Name") >>= aName;
    return aName;
}

void OStyle::setName(const OUString& rName)
{
    setPropertyValue(u"Name", orv::Any(rName));
}

beans::PropertyState OStyle::getPropertyState(const OUString& rName)
{
    // Every default is void: a property holding a value holds it directly.
    return getPropertyValue(rName).hasValue() ? beans::PropertyState_DIRECT_VALUE
                                              : beans::PropertyState_DEFAULT_VALUE;
}

orv::Sequence<beans::PropertyState> OStyle::getPropertyStates(const orv::Sequence<OUString>& rNames)
{
    orv::Sequence<beans::PropertyState> aStates(rNames.getLength());
    for (sal_Int32 i = 0; i < rNames.getLength(); ++i)
        aStates.getArray()[i] = getPropertyState(rNames[i]);
    return aStates;
}

void OStyle::setPropertyToDefault(const OUString& rName)
{
    const beans::Property aProperty = getInfoHelper().getPropertyByName(rName);
    if (aProperty.Name.isEmpty())
        throw beans::UnknownPropertyException(rName, static_cast<style::XStyle*>(this));
    // The default is void; only a property that may be void can take it.
    if (aProperty.Attributes & PropertyAttribute::MAYBEVOID)
        setPropertyValue(rName, orv::Any());
}

void OStyle::setPropertiesToDefault(const orv::Sequence<OUString>& rNames)
{
    for (const OUString& rName : rNames)
        setPropertyToDefault(rName);
}

orv::Any OStyle::getPropertyDefault(const OUString& rName)
{
    if (!getInfoHelper().hasPropertyByName(rName))
        throw beans::UnknownPropertyException(rName, static_cast<style::XStyle*>(this));
    return orv::Any();
}

orv::Sequence<orv::Any> OStyle::getPropertyDefaults(const orv::Sequence<OUString>& rNames)
{
    orv::Sequence<orv::Any> aDefaults(rNames.getLength());
    for (sal_Int32 i = 0; i < rNames.getLength(); ++i)
        aDefaults.getArray()[i] = getPropertyDefault(rNames[i]);
    return aDefaults;
}

OStylesHelper::OStylesHelper(const orv::Type& rElementType) : m_aType(rElementType) {}

orv::Type OStylesHelper::getElementType()
{
    osl::MutexGuard aGuard(m_aMutex);
    return m_aType;
}

bool OStylesHelper::hasElements()
{
    osl::MutexGuard aGuard(m_aMutex);
    return !m_aElements.empty();
}

sal_Int32 OStylesHelper::getCount()
{
    osl::MutexGuard aGuard(m_aMutex);
    return sal_Int32(m_aElements.size());
}

orv::Any OStylesHelper::getByIndex(sal_Int32 nIndex)
{
    osl::MutexGuard aGuard(m_aMutex);
    if (nIndex < 0 || nIndex >= sal_Int32(m_aOrder.size()))
        throw lang::IndexOutOfBoundsException();
    return m_aOrder[std::size_t(nIndex)]->second;
}

orv::Any OStylesHelper::getByName(const OUString& rName)
{
    osl::MutexGuard aGuard(m_aMutex);
    return findOrThrow(rName)->second;
}

orv::Sequence<OUString> OStylesHelper::getElementNames()
{
    osl::MutexGuard aGuard(m_aMutex);
    orv::Sequence<OUString> aNames(sal_Int32(m_aOrder.size()));
    for (std::size_t i = 0; i < m_aOrder.size(); ++i)
        aNames.getArray()[i] = m_aOrder[i]->first;
    return aNames;
}

bool OStylesHelper::hasByName(const OUString& rName)
{
    osl::MutexGuard aGuard(m_aMutex);
    return m_aElements.count(rName) != 0;
}

void OStylesHelper::checkElement(const orv::Any& rElement)
{
    if (!rElement.isExtractableTo(m_aType))
        throw lang::IllegalArgumentException();
    if (m_aType.getTypeClass() == orv::TypeClass_INTERFACE)
    {
        // An interface element must really offer the element type.
        orv::Reference<orv::XInterface> x;
        rElement >>= x;
        if (!x.is() || !x->queryInterface(m_aType).hasValue())
            throw lang::IllegalArgumentException();
    }
}

OStylesHelper::Map::iterator OStylesHelper::findOrThrow(const OUString& rName)
{
    auto it = m_aElements.find(rName);
    if (it == m_aElements.end())
        throw container::NoSuchElementException();
    return it;
}

void OStylesHelper::insertByName(const OUString& rName, const orv::Any& rElement)
{
    osl::MutexGuard aGuard(m_aMutex);
    if (m_aElements.count(rName))
        throw container::ElementExistException();
    checkElement(rElement);
    m_aOrder.push_back(m_aElements.emplace(rName, rElement).first);
}

void OStylesHelper::replaceByName(const OUString& rName, const orv::Any& rElement)
{
    osl::MutexGuard aGuard(m_aMutex);
    auto it = findOrThrow(rName);
    checkElement(rElement);
    it->second = rElement;
}

void OStylesHelper::removeByName(const OUString& rName)
{
    osl::MutexGuard aGuard(m_aMutex);
    auto it = findOrThrow(rName);
    m_aOrder.erase(std::find(m_aOrder.begin(), m_aOrder.end(), it));
    m_aElements.erase(it);
}

} // namespace reportdesign
