// Column descriptions made by the parse-tree iterator.
#include <dbcommon/sqlparsecolumn.hxx>

#include <cppo/exception.hxx>
#include <dbcommon/propertymap.hxx>

#include <com/tav/quor/beans/PropertyAttribute.hxx>
#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/orv/Exception.hxx>

namespace connectivity::parse
{

using namespace ::dbtools;

// Both constructors fill the members and then share registerProperties, so a column made from
// plain values offers the same properties as one copied from another property set. Members without
// an argument here, such as the description, keep the value they start with.
OParseColumn::OParseColumn(const OUString& rName, const OUString& rTypeName,
                           const OUString& rDefaultValue, sal_Int32 nIsNullable,
                           sal_Int32 nPrecision, sal_Int32 nScale, sal_Int32 nType,
                           bool bIsAutoIncrement, bool bIsCurrency, bool bCaseSensitive)
    : OPropertyContainer(m_aBHelper), m_aName(rName), m_aTypeName(rTypeName),
      m_aDefaultValue(rDefaultValue), m_nIsNullable(nIsNullable), m_nPrecision(nPrecision),
      m_nScale(nScale), m_nType(nType), m_bIsAutoIncrement(bIsAutoIncrement),
      m_bIsCurrency(bIsCurrency), m_bCaseSensitive(bCaseSensitive)
{
    registerProperties();
}

// Copies by property name, so the source can be any object with a property set and need not be an
// OParseColumn. The case rule comes from the caller, since it is not read from the source.
OParseColumn::OParseColumn(const orv::Reference<beans::XPropertySet>& xColumn, bool bCaseSensitive)
    : OPropertyContainer(m_aBHelper), m_bCaseSensitive(bCaseSensitive)
{
    registerProperties();
    // The properties are registered before this check, so a column made from an empty reference is
    // still usable and shows the default values.
    if (!xColumn.is())
        return;
    // Copy what the column offers; a property it lacks keeps the default.
    auto read = [&](const char16_t* pName, auto& rMember)
    {
        // There is one try for each property: a source without "Description" still gets its
        // "IsNullable" read. Other kinds of exception leave the constructor.
        try
        {
            xColumn->getPropertyValue(OUString(pName)) >>= rMember;
        }
        catch (const beans::UnknownPropertyException&)
        {
            // The member keeps its default.
            cppo::logDroppedException();
        }
    };
    read(u"Name", m_aName);
    read(u"TypeName", m_aTypeName);
    read(u"DefaultValue", m_aDefaultValue);
    read(u"Description", m_aDescription);
    read(u"IsNullable", m_nIsNullable);
    read(u"Precision", m_nPrecision);
    read(u"Scale", m_nScale);
    read(u"Type", m_nType);
    read(u"IsAutoIncrement", m_bIsAutoIncrement);
    read(u"IsCurrency", m_bIsCurrency);
    read(u"IsRowVersion", m_bIsRowVersion);
    // The real name is not asked of the source; it repeats the name read above and so must follow
    // that read.
    m_aRealName = m_aName;
}

void OParseColumn::registerProperties()
{
    const sal_Int32 nReadOnly = beans::PropertyAttribute::READONLY;
    // The id yields both the handle and the property name, so the two cannot differ. The member
    // goes in as an untyped pointer, so the compiler cannot check it against rType: a sal_Int32
    // member needs the sal_Int32 type here.
    auto reg = [&](sal_Int32 nId, void* pMember, const orv::Type& rType, sal_Int32 nAttributes = 0)
    { registerProperty(OPropertyMap::getNameByIndex(nId), nId, nAttributes, pMember, rType); };
    reg(PROPERTY_ID_NAME, &m_aName, orv::typeOf<OUString>());
    reg(PROPERTY_ID_TYPENAME, &m_aTypeName, orv::typeOf<OUString>());
    reg(PROPERTY_ID_DEFAULTVALUE, &m_aDefaultValue, orv::typeOf<OUString>());
    reg(PROPERTY_ID_DESCRIPTION, &m_aDescription, orv::typeOf<OUString>());
    reg(PROPERTY_ID_ISNULLABLE, &m_nIsNullable, orv::typeOf<sal_Int32>());
    reg(PROPERTY_ID_PRECISION, &m_nPrecision, orv::typeOf<sal_Int32>());
    reg(PROPERTY_ID_SCALE, &m_nScale, orv::typeOf<sal_Int32>());
    reg(PROPERTY_ID_TYPE, &m_nType, orv::typeOf<sal_Int32>());
    reg(PROPERTY_ID_ISAUTOINCREMENT, &m_bIsAutoIncrement, orv::typeOf<bool>());
    reg(PROPERTY_ID_ISCURRENCY, &m_bIsCurrency, orv::typeOf<bool>());
    reg(PROPERTY_ID_ISROWVERSION, &m_bIsRowVersion, orv::typeOf<bool>());
    // From here on the properties are read-only to users of the property set; the ones above are
    // registered with no attributes.
    reg(PROPERTY_ID_REALNAME, &m_aRealName, orv::typeOf<OUString>(), nReadOnly);
    reg(PROPERTY_ID_TABLENAME, &m_aTableName, orv::typeOf<OUString>(), nReadOnly);
    reg(PROPERTY_ID_FUNCTION, &m_bFunction, orv::typeOf<bool>(), nReadOnly);
    reg(PROPERTY_ID_AGGREGATEFUNCTION, &m_bAggregateFunction, orv::typeOf<bool>(), nReadOnly);
}

orv::Any OParseColumn::queryInterface(const orv::Type& rType)
{
    // The property container's interfaces are tried first, and OWeakObject is asked for what they
    // do not cover.
    orv::Any aRet = OPropertyContainer::queryInterface(rType);
    return aRet.hasValue() ? aRet : OWeakObject::queryInterface(rType);
}

orv::Reference<beans::XPropertySetInfo> OParseColumn::getPropertySetInfo()
{
    return createPropertySetInfo(getInfoHelper());
}

cppo::IPropertyArrayHelper& OParseColumn::getInfoHelper()
{
    return *getArrayHelper();
}

cppo::IPropertyArrayHelper* OParseColumn::createArrayHelper() const
{
    // The list is built from what registerProperties registered, so a property missing there is
    // missing here too. The helper is allocated with new and handed to the caller.
    orv::Sequence<beans::Property> aProps;
    describeProperties(aProps);
    return new cppo::OPropertyArrayHelper(aProps);
}

} // namespace connectivity::parse
