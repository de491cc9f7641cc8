// The types of a connection as the designers choose among them: the type information read into
// named types, the best type for a wanted column and the fallbacks along related types; a
// designed column written into a driver's column descriptor; and what a kind of data source
// lets the administration dialogs offer.
#include <misc/dsmeta.hxx>
#include <misc/tablefielddesc.hxx>
#include <misc/tablerow.hxx>
#include <misc/typeinfotools.hxx>

#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/qdbc/ColumnValue.hxx>
#include <com/tav/quor/qdbc/DataType.hxx>
#include <dbcommon/metadataresultset.hxx>
#include <dbcommon/qdbcx/objects.hxx>
#include <cppo/implbase.hxx>
#include <cppo/silentproperties.hxx>
#include <rtl/ref.hxx>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace
{
namespace typeinfotest
{

namespace beans = com::tav::quor::beans;
namespace orv = com::tav::quor::orv;
namespace DataType = com::tav::quor::qdbc::DataType;
using connectivity::ORowSetValue;
using R = connectivity::ODatabaseMetaDataResultSet;
using rtl::OUString;

// The UTF-8 string is a temporary that dies at the end of the return statement. Its characters are
// copied into the result before that, so a raw pointer must not be returned instead.
std::string utf8(const OUString& s)
{
    return s.toUtf8().getStr();
}

// One row of a driver's type information, in the order the tests write it. Name, type and
// precision are given each time; the rest default to no scale, no create parameters, no
// auto-increment and no local name, so a row only spells out what its test is about.
struct TypeRow
{
    const char16_t* name;
    sal_Int32 type;
    sal_Int32 precision;
    sal_Int16 minScale = 0;
    sal_Int16 maxScale = 0;
    const char16_t* createParams = u"";
    bool autoIncrement = false;
    const char16_t* localName = u"";
};

// Builds the result row with cells numbered from 1, as the columns of a type-information result
// are, so cell 0 stays empty. Cell 7 says that the type is nullable. The cells not assigned here
// stay empty references, which are read as NULL.
R::ORow resultRow(const TypeRow& t)
{
    R::ORow aRow(19);
    aRow[1] = R::makeValue(ORowSetValue(t.name));
    aRow[2] = R::makeValue(ORowSetValue(t.type));
    aRow[3] = R::makeValue(ORowSetValue(t.precision));
    aRow[6] = R::makeValue(ORowSetValue(t.createParams));
    aRow[7] = R::get1Value();
    aRow[12] = R::makeValue(ORowSetValue(t.autoIncrement));
    aRow[13] = R::makeValue(ORowSetValue(t.localName));
    aRow[14] = R::makeValue(ORowSetValue(t.minScale));
    aRow[15] = R::makeValue(ORowSetValue(t.maxScale));
    return aRow;
}

// Runs the rows through the real reading, so the choice tests work on the same map the designers
// get. Reading disposes the result, hence a new one for each call. The positions are dropped and
// only the map is returned; its entries are shared pointers, which a test may change in place.
dared::TypeInfoMap typeMap(const std::vector<TypeRow>& rRows)
{
    R::ORows aRows;
    for (const TypeRow& t : rRows)
        aRows.push_back(resultRow(t));
    dared::TypeInfoMap aMap;
    dared::TypeInfoPositions aPositions;
    dared::FillTypeInfo(new R(connectivity::MetaDataResultSetType::eTypeInfo, aRows), OUString(),
                        aMap, aPositions);
    return aMap;
}

// Gives a missing type a printable name, so that a case can expect "(none)" and a failed
// comparison shows what was found.
std::string nameOf(const dared::TOTypeInfoSP& p)
{
    return p ? utf8(p->aTypeName) : "(none)";
}

// The display names by kind of type, separated by semicolons. The reading puts one before the
// driver's name, as in "Memo [ TEXT ]". Their order matters: moving an entry gives types the wrong
// name.
constexpr char16_t DISPLAY_NAMES[] =
    u"Unknown;Text;Number;Date/Time;Date;Time;Yes/No;Currency;Memo;Counter;Image;"
    u"Text (fix);Decimal;Binary (fix);Binary;BigInt;Double;Float;Real;Integer;Small Integer;"
    u"Tiny Integer;SQL Null;Object;Distinct;Structure;Field;BLOB;CLOB;REF;OTHER";

// The rows are added out of order to show the sorting: TEXT is added seventh and comes first, and
// the unnamed type 9 lands between INTEGER and VARCHAR. Types with equal numbers keep the driver's
// order, so NUMERIC stays before MONEY.
TEST(TypeInfoReading, TypeRowsBecomeNamedTypesInDataTypeOrder)
{
    R::ORows aRows;
    aRows.push_back(resultRow({u"VARCHAR", DataType::VARCHAR, 254, 0, 0, u"length"}));
    // Negative numbers from a driver are not passed on: precision -1 and the scales -3 and -2 are
    // all expected as 0.
    aRows.push_back(resultRow({u"INT4", DataType::INTEGER, -1, -3, -2}));
    // No display name belongs to type 9, so its name is shown bare, without brackets.
    aRows.push_back(resultRow({u"ODD", 9, 10}));
    aRows.push_back(resultRow({u"NUMERIC", DataType::DECIMAL, 38, 0, 10}));
    aRows.push_back(resultRow({u"MONEY", DataType::DECIMAL, 19, 4, 4}));
    aRows.push_back(resultRow({u"BOOL", DataType::BOOLEAN, 1}));
    aRows.push_back(resultRow({u"TEXT", DataType::LONGVARCHAR, 65535}));
    // A type-information result whose cells are missing reads them as NULL.
    aRows.push_back({connectivity::ORowSetValueDecoratorRef(),
                     R::makeValue(ORowSetValue(u"BLOBBY")),
                     R::makeValue(ORowSetValue(sal_Int32(DataType::BLOB)))});
    // Held by a reference of the test's own, because the result is used once more after the
    // reading to show that it was disposed.
    rtl::Reference<R> xTypes = new R(connectivity::MetaDataResultSetType::eTypeInfo, aRows);

    dared::TypeInfoMap aMap;
    dared::TypeInfoPositions aPositions;
    dared::FillTypeInfo(xTypes.get(), DISPLAY_NAMES, aMap, aPositions);

    struct Expected
    {
        const char* uiName;
        sal_Int32 type;
        sal_Int32 precision;
        sal_Int16 minScale;
        sal_Int16 maxScale;
    };
    const std::vector<Expected> aExpected = {
        {"Memo [ TEXT ]", DataType::LONGVARCHAR, 65535, 0, 0},
        {"Decimal [ NUMERIC ]", DataType::DECIMAL, 38, 0, 10},
        {"Decimal [ MONEY ]", DataType::DECIMAL, 19, 4, 4},
        {"Integer [ INT4 ]", DataType::INTEGER, 0, 0, 0},
        {"ODD", 9, 10, 0, 0},
        {"Text [ VARCHAR ]", DataType::VARCHAR, 254, 0, 0},
        {"Yes/No [ BOOL ]", DataType::BOOLEAN, 1, 0, 0},
        {"BLOB [ BLOBBY ]", DataType::BLOB, 0, 0, 0},
    };
    // The loop indexes the positions by the expected rows, so a shorter result has to stop the
    // test here.
    ASSERT_EQ(aPositions.size(), aExpected.size());
    for (std::size_t i = 0; i < aExpected.size(); ++i)
    {
        SCOPED_TRACE(aExpected[i].uiName);
        // A position is an iterator into aMap: first is the data type used as key, second the
        // shared type information. The positions are good only while aMap lives.
        const dared::OTypeInfo& r = *aPositions[i]->second;
        EXPECT_EQ(utf8(r.aUIName), aExpected[i].uiName);
        EXPECT_EQ(aPositions[i]->first, aExpected[i].type);
        EXPECT_EQ(r.nType, aExpected[i].type);
        EXPECT_EQ(r.nPrecision, aExpected[i].precision);
        EXPECT_EQ(r.nMinimumScale, aExpected[i].minScale);
        EXPECT_EQ(r.nMaximumScale, aExpected[i].maxScale);
    }
    // Index 5 is VARCHAR and index 7 BLOBBY in the expected order, not in the order the rows were
    // added.
    EXPECT_EQ(utf8(aPositions[5]->second->aCreateParams), "length");
    EXPECT_TRUE(aPositions[5]->second->bNullable);
    EXPECT_FALSE(aPositions[7]->second->bNullable) << "NULL in the nullable column";
    // The result is done with.
    EXPECT_THROW(xTypes->next(), com::tav::quor::lang::DisposedException);
}

// Each case asks for a type by number, name, create parameters, size and auto-increment, and
// checks both the row chosen and whether it was forced, that is, taken although it does not fit
// the wish.
TEST(TypeInfoChoice, TheBestTypeForAWantedColumn)
{
    // Two types have two rows each, so that the choice among rows matters. Of the INTEGER rows
    // only SERIAL counts by itself; of the VARCHAR rows the second is wider, 63 against 50, but
    // has no create parameters.
    const dared::TypeInfoMap aMap = typeMap({
        {u"INT4", DataType::INTEGER, 10, 0, 0, u"", false, u"integer"},
        {u"SERIAL", DataType::INTEGER, 10, 0, 0, u"", true},
        {u"NUM", DataType::DECIMAL, 20, 0, 6, u"p,s"},
        {u"VARCHAR", DataType::VARCHAR, 50, 0, 0, u"length"},
        {u"NAME", DataType::VARCHAR, 63},
    });
    // The fields before "expected" are the arguments of the call in the loop, in the same order;
    // the last two are its results.
    struct Case
    {
        const char* what;
        sal_Int32 type;
        const char16_t* typeName;
        const char16_t* createParams;
        sal_Int32 precision;
        sal_Int32 scale;
        bool autoIncrement;
        const char* expected;
        bool forced;
    };
    // Names match whatever their case, so "serial" finds SERIAL and "INTEGER" finds INT4 by its
    // local name. For a VARCHAR of 60 the row of 50 is too small and NAME with 63 is taken
    // unforced; for 100 neither fits, so the first is forced. NUM has room for precision 10, but
    // scale 8 exceeds its 6, which forces it as well. With a type the map lacks, only the name
    // counts, even if it leads to another type: SMALLINT called "Name" gives the VARCHAR row NAME.
    const Case cases[] = {
        {"by its name", DataType::INTEGER, u"serial", u"", 10, 0, true, "SERIAL", false},
        {"no name, no parameters: the first", DataType::INTEGER, u"", u"", 10, 0, true, "INT4",
         false},
        {"by its local name", DataType::INTEGER, u"INTEGER", u"x", 10, 0, false, "INT4", false},
        {"too wide, auto-increment wanted", DataType::INTEGER, u"", u"x", 20, 0, true, "SERIAL",
         false},
        {"too wide", DataType::INTEGER, u"", u"x", 20, 0, false, "INT4", true},
        {"the first that fits", DataType::VARCHAR, u"", u"length", 60, 0, false, "NAME", false},
        {"a size no row takes", DataType::VARCHAR, u"", u"length", 100, 0, false, "VARCHAR", true},
        {"a scale no row takes", DataType::DECIMAL, u"", u"p,s", 10, 8, false, "NUM", true},
        {"a missing type, no such name: none, not another type", DataType::SMALLINT, u"", u"", 5, 0,
         false, "(none)", false},
        {"a missing type: by name", DataType::SMALLINT, u"Name", u"", 5, 0, false, "NAME", false},
        {"greater than every type: by name", DataType::TIMESTAMP, u"num", u"", 0, 0, false, "NUM",
         false},
        {"greater than every type, no such name", DataType::TIMESTAMP, u"TS", u"", 0, 0, false,
         "(none)", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Starts as the opposite of what is expected, so a call that leaves the flag unwritten
        // fails in every case.
        bool bForced = !c.forced;
        const dared::TOTypeInfoSP p =
            dared::GetTypeInfoFromType(aMap, c.type, c.typeName, c.createParams, c.precision,
                                       c.scale, c.autoIncrement, bForced);
        EXPECT_EQ(nameOf(p), c.expected);
        EXPECT_EQ(bForced, c.forced);
    }

    // A VARCHAR of 100 asked for without parameters: the only row of 50 is taken as it is, and
    // forced only when it has create parameters.
    bool bForced = false;
    // The single row has no create parameters, so its 50 cannot be widened to the 100 asked for,
    // and it is still taken without being forced.
    const dared::TypeInfoMap aPlain = typeMap({{u"VARCHAR", DataType::VARCHAR, 50}});
    EXPECT_EQ(nameOf(dared::GetTypeInfoFromType(aPlain, DataType::VARCHAR, u"", u"", 100, 0, false,
                                                bForced)),
              "VARCHAR");
    EXPECT_FALSE(bForced);
}

// A type the source lacks is replaced along a chain of related types. The chain can pass over rows
// that are present: DECIMAL with only INT4 and V available gives V, and with INT4 alone it gives
// nothing rather than the integer.
TEST(TypeInfoChoice, DefaultsFollowTheRelatedTypes)
{
    // Each case brings its own rows, since what matters is which types are absent.
    struct Case
    {
        const char* what;
        std::vector<TypeRow> rows;
        sal_Int32 type;
        const char* expected;
    };
    // Where two rows are given, the other one shows that the result is not just whatever is there:
    // TINYINT takes DBL and not V, and DATE takes TS and not DBL. BLOB has no related type of its
    // own and goes straight to VARCHAR.
    const Case cases[] = {
        {"present",
         {{u"D", DataType::DATE, 10}, {u"TS", DataType::TIMESTAMP, 19}},
         DataType::DATE,
         "D"},
        {"DATE to TIMESTAMP",
         {{u"TS", DataType::TIMESTAMP, 19}, {u"DBL", DataType::DOUBLE, 15}},
         DataType::DATE,
         "TS"},
        {"TINYINT to DOUBLE",
         {{u"DBL", DataType::DOUBLE, 15}, {u"V", DataType::VARCHAR, 50}},
         DataType::TINYINT,
         "DBL"},
        {"INTEGER to DECIMAL (a dBASE)",
         {{u"DECIMAL", DataType::DECIMAL, 20},
          {u"VARCHAR", DataType::VARCHAR, 254, 0, 0, u"length"}},
         DataType::INTEGER,
         "DECIMAL"},
        {"VARCHAR to LONGVARCHAR",
         {{u"MEMO", DataType::LONGVARCHAR, 65535}},
         DataType::VARCHAR,
         "MEMO"},
        {"DECIMAL without numbers ends in VARCHAR",
         {{u"INT4", DataType::INTEGER, 10}, {u"V", DataType::VARCHAR, 80}},
         DataType::DECIMAL,
         "V"},
        {"no fallback: VARCHAR", {{u"V", DataType::VARCHAR, 80}}, DataType::BLOB, "V"},
        {"nothing to fall back to",
         {{u"INT4", DataType::INTEGER, 10}},
         DataType::DECIMAL,
         "(none)"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The map is a temporary that lasts until the end of this statement. The name is copied
        // out of the type before then.
        EXPECT_EQ(nameOf(dared::GetDefaultTypeInfo(typeMap(c.rows), c.type)), c.expected);
    }
}

// The rows are listed so that taking the first would fail: DBL stands before INT4 in the first
// case and before FLT4 in the second. With neither integers nor floating numbers, VARCHAR is taken
// and DATE is not.
TEST(TypeInfoChoice, PrimaryKeysPreferIntegersThenFloatingNumbers)
{
    struct Case
    {
        std::vector<TypeRow> rows;
        const char* expected;
    };
    const Case cases[] = {
        {{{u"DBL", DataType::DOUBLE, 15}, {u"INT4", DataType::INTEGER, 10}}, "INT4"},
        {{{u"DBL", DataType::DOUBLE, 15},
          {u"FLT4", DataType::REAL, 7},
          {u"V", DataType::VARCHAR, 20}},
         "FLT4"},
        {{{u"VARCHAR", DataType::VARCHAR, 254, 0, 0, u"length"}, {u"D", DataType::DATE, 10}},
         "VARCHAR"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(nameOf(dared::GetPrimaryKeyTypeInfo(typeMap(c.rows))), c.expected);
}

// A new description starts as a nullable VARCHAR. It is then filled with values that the adopted
// type does not allow, to see which of them the adoption replaces.
TEST(TableFieldDescription, OwnValuesAndAdoptedTypes)
{
    const dared::TypeInfoMap aMap = typeMap({
        {u"NUM", DataType::DECIMAL, 10, 2, 4, u"p,s"},
        {u"SERIAL", DataType::INTEGER, 10, 0, 0, u"", true},
    });
    dared::TableFieldDescription aField;
    EXPECT_EQ(aField.GetType(), DataType::VARCHAR);
    EXPECT_TRUE(aField.IsNullable());
    // Both values lie beyond NUM's limits. After the adoption precision 30 has become 10 and scale
    // 6 has become 4, the type's maximum.
    aField.SetPrecision(30);
    aField.SetScale(6);
    aField.SetFormatKey(7);
    aField.SetAutoIncrement(true);

    // The map hands out a shared pointer, so these changes also reach the entry in aMap. They have
    // to be made before the adoption, which takes nullability and currency from the type.
    auto pNum = aMap.find(DataType::DECIMAL)->second;
    pNum->bCurrency = true;
    pNum->bNullable = false;
    // With both flags set, the format key 7 also goes back to 0, since a format chosen for the old
    // type need not suit the new one.
    aField.AdoptTypeInfo(pNum, true, true);
    EXPECT_EQ(aField.GetType(), DataType::DECIMAL);
    EXPECT_EQ(aField.GetPrecision(), 10);
    EXPECT_EQ(aField.GetScale(), 4);
    EXPECT_EQ(aField.GetFormatKey(), 0);
    EXPECT_FALSE(aField.IsNullable());
    EXPECT_FALSE(aField.IsAutoIncrement()) << "the type has no auto-increment";
    EXPECT_TRUE(aField.IsCurrency());
    // Compares the pointers: the description refers to the map's own type information and not to a
    // copy of it.
    EXPECT_EQ(aField.GetTypeInfo(), pNum);
}

// Follows a designed column from the description into a driver's descriptor, and then back through
// a description that sits directly on that descriptor.
TEST(TableFieldDescription, DesignedColumnsGoIntoTheDriversDescriptor)
{
    const dared::TypeInfoMap aMap = typeMap({{u"NUM", DataType::DECIMAL, 10, 0, 4, u"p,s"}});
    dared::TableFieldDescription aField;
    aField.SetName(u"PRICE");
    aField.AdoptTypeInfo(aMap.begin()->second, true, false);
    // Set after the first adoption, as adopting can replace size and scale. The second adoption,
    // with both flags false, has to leave the 8 and the 2 alone, and the descriptor shows that it
    // does.
    aField.SetPrecision(8);
    aField.SetScale(2);
    aField.SetIsNullable(com::tav::quor::qdbc::ColumnValue::NO_NULLS);
    aField.SetAutoIncrementCreation(u"AUTO_INCREMENT");
    aMap.begin()->second->bCurrency = true;
    // Adopts a copy, so the description meets a different object that differs only in its currency
    // flag. That the descriptor ends up as currency shows that this adoption took effect.
    aField.AdoptTypeInfo(std::make_shared<dared::OTypeInfo>(*aMap.begin()->second), false, false);

    // The column is held twice: as its class, to look at the members directly, and as a property
    // set, which is what the code under test works with. Both refer to one object.
    rtl::Reference<connectivity::qdbcx::OColumn> xColumn = new connectivity::qdbcx::OColumn(true);
    orv::Reference<beans::XPropertySet> xSet(xColumn.get());
    dared::SetColumnPropertiesFromField(xSet, aField);
    EXPECT_EQ(xColumn->m_TypeName, OUString(u"NUM"));
    EXPECT_EQ(xColumn->m_Type, DataType::DECIMAL);
    EXPECT_EQ(xColumn->m_Precision, 8);
    EXPECT_EQ(xColumn->m_Scale, 2);
    EXPECT_EQ(xColumn->m_IsNullable, 0);
    // The auto-increment text set above does not make the column an auto-increment one, because
    // NUM has no auto-increment.
    EXPECT_FALSE(xColumn->m_IsAutoIncrement);
    EXPECT_TRUE(xColumn->m_IsCurrency);
    OUString sName;
    xSet->getPropertyValue(u"Name") >>= sName;
    EXPECT_EQ(sName, OUString(u"PRICE"));

    // A description over a column's property set reads and writes the column's own values.
    dared::TableFieldDescription aWrapped(xSet);
    EXPECT_EQ(aWrapped.GetName(), OUString(u"PRICE"));
    // Goes through to the column at once, with no further call to write it back, as the member
    // read on the next line shows.
    aWrapped.SetScale(1);
    EXPECT_EQ(xColumn->m_Scale, 1);
    // The column has no property of this name, so the description has to keep the value itself,
    // and setting it must not throw.
    aWrapped.SetFormatKey(5);
    EXPECT_EQ(aWrapped.GetFormatKey(), 5) << "a value the column has no property for";
}

// A column object with the given properties and nothing more, as the data source's columns and
// the grid's are.
class ColumnBag : public cppo::SilentProperties<
                      cppo::WeakImplHelper<beans::XPropertySet, beans::XPropertySetInfo>>
{
public:
    // Takes the map by value and moves it in, so the bag owns its values and the caller's map,
    // which several cases share, stays unchanged.
    explicit ColumnBag(std::map<OUString, orv::Any> aValues) : m_aValues(std::move(aValues)) {}

    // Public, so that a test can look at all values at once and change one behind the back of the
    // code under test.
    std::map<OUString, orv::Any> m_aValues;

    // The object is its own property set info, so what hasPropertyByName reports and what can be
    // read or written cannot drift apart.
    orv::Reference<beans::XPropertySetInfo> getPropertySetInfo() override { return this; }
    void setPropertyValue(const OUString& rName, const orv::Any& rValue) override
    {
        // Going through at() keeps the set of properties fixed: writing a name the bag lacks
        // throws, where the map's own operator would add an entry and hide the mistake.
        at(rName) = rValue;
    }
    orv::Any getPropertyValue(const OUString& rName) override { return at(rName); }
    // The list stays empty even when there are values; code that uses a bag has to ask for
    // properties by name.
    orv::Sequence<beans::Property> getProperties() override { return {}; }
    beans::Property getPropertyByName(const OUString& rName) override
    {
        // Called only for its exception when the name is unknown; the value is not used.
        at(rName);
        return beans::Property(rName, -1, orv::Type(), 0);
    }
    // The one lookup by name that does not throw, so code can ask here first and leave out what
    // the column does not have.
    bool hasPropertyByName(const OUString& rName) override { return m_aValues.count(rName) != 0; }

private:
    // Returns a reference into the map, through which setPropertyValue assigns. Entries of a
    // std::map stay where they are, so it is good until the entry is erased.
    orv::Any& at(const OUString& rName)
    {
        const auto it = m_aValues.find(rName);
        if (it == m_aValues.end())
            throw beans::UnknownPropertyException(rName, orv::Reference<orv::XInterface>());
        return it->second;
    }
};

// The display settings a description writes onto a column: the format, alignment, help text
// and control default only where set, the grid's position, width and hidden flag always, and
// nothing the column has no property for.
TEST(TableFieldDescription, DisplaySettingsAreWrittenWhereTheColumnHasThem)
{
    // A marker that no setting writes, so a property left alone can be told from one overwritten
    // with nothing, 0 or false.
    const orv::Any aUnset(OUString(u"unset"));
    const std::map<OUString, orv::Any> aEvery = {{u"FormatKey", aUnset},
                                                 {u"Align", aUnset},
                                                 {u"HelpText", aUnset},
                                                 {u"ControlDefault", aUnset},
                                                 {u"RelativePosition", aUnset},
                                                 {u"Width", aUnset},
                                                 {u"Hidden", aUnset}};
    // A column after a new description wrote onto it: the grid's settings, the rest as it was.
    const std::map<OUString, orv::Any> aUntouched = {{u"FormatKey", aUnset},
                                                     {u"Align", aUnset},
                                                     {u"HelpText", aUnset},
                                                     {u"ControlDefault", aUnset},
                                                     {u"RelativePosition", orv::Any()},
                                                     {u"Width", orv::Any()},
                                                     {u"Hidden", orv::Any(false)}};
    // Takes the map by value and returns the changed copy, so that a case can differ in one entry
    // while aUntouched stays as it is for the others.
    const auto withValue =
        [](std::map<OUString, orv::Any> aValues, const OUString& rName, const orv::Any& rValue)
    {
        aValues[rName] = rValue;
        return aValues;
    };
    // "written" is the whole column as it should look afterwards, untouched properties included,
    // and not only what has changed.
    struct Case
    {
        const char* what;
        std::map<OUString, orv::Any> column;
        std::function<void(dared::TableFieldDescription&)> set;
        std::map<OUString, orv::Any> written;
    };
    // The description's alignment is one more than the column's "Align": 3 is written as 2, and 2
    // as 1. That leaves 0 for "not set", in which case nothing is written.
    const Case aCases[] = {
        {"nothing set", aEvery, [](dared::TableFieldDescription&) {}, aUntouched},
        {"everything set",
         aEvery,
         [](dared::TableFieldDescription& r)
         {
             r.SetFormatKey(5);
             r.SetAlign(3);
             r.SetDescription(u"what it is");
             r.SetControlDefault(orv::Any(7.5));
             r.SetRelativePosition(orv::Any(sal_Int32(2)));
             r.SetWidth(orv::Any(sal_Int32(300)));
             r.SetHidden(true);
         },
         {{u"FormatKey", orv::Any(sal_Int32(5))},
          {u"Align", orv::Any(sal_Int32(2))},
          {u"HelpText", orv::Any(OUString(u"what it is"))},
          {u"ControlDefault", orv::Any(7.5)},
          {u"RelativePosition", orv::Any(sal_Int32(2))},
          {u"Width", orv::Any(sal_Int32(300))},
          {u"Hidden", orv::Any(true)}}},
        {"centred", aEvery, [](dared::TableFieldDescription& r) { r.SetAlign(2); },
         withValue(aUntouched, u"Align", orv::Any(sal_Int32(1)))},
        {"a column with a width only",
         {{u"Width", aUnset}},
         [](dared::TableFieldDescription& r)
         {
             // The format and the hidden flag have no property to go to in this column. Both must
             // be left out without an exception, and the width still has to arrive.
             r.SetFormatKey(5);
             r.SetWidth(orv::Any(sal_Int32(120)));
             r.SetHidden(true);
         },
         {{u"Width", orv::Any(sal_Int32(120))}}},
    };
    for (const Case& c : aCases)
    {
        dared::TableFieldDescription aField;
        c.set(aField);
        // A new bag for each case, so that nothing written in one shows in the next.
        rtl::Reference<ColumnBag> xColumn(new ColumnBag(c.column));
        aField.writeDisplaySettings(xColumn.get());
        // Has to stand before the loop, since looking up a missing name there would add an entry
        // and change the size.
        EXPECT_EQ(xColumn->m_aValues.size(), c.written.size()) << c.what;
        for (const auto& [rName, rValue] : c.written)
            EXPECT_TRUE(xColumn->m_aValues[rName] == rValue)
                << c.what << ": " << rName.toUtf8().getStr();
    }
    // Without a column there is nothing to write to; the call only has to return quietly.
    dared::TableFieldDescription().writeDisplaySettings(nullptr);
}

// A row made from a column copies how the grid shows it, the column's "Align" as the
// justification; written back, the column shows as before. An auto value given as a number is
// set when it is not 0.
TEST(TableFieldDescription, ARowCopiedFromAColumnKeepsHowTheGridShowsIt)
{
    // "align" is what the column holds and "justification" what the description should report for
    // it, always one more.
    struct Case
    {
        sal_Int32 align;
        sal_Int32 justification;
        orv::Any autoIncrement;
        bool autoIncremented;
    };
    // The three cases cover each alignment once, and the auto value as the numbers 1 and 0 and as
    // a real boolean.
    for (const Case& c :
         {Case{0, 1, orv::Any(sal_Int32(1)), true}, Case{1, 2, orv::Any(sal_Int32(0)), false},
          Case{2, 3, orv::Any(true), true}})
    {
        rtl::Reference<ColumnBag> xSource(
            new ColumnBag({{u"Name", orv::Any(OUString(u"PRICE"))},
                           {u"IsAutoIncrement", c.autoIncrement},
                           {u"Align", orv::Any(c.align)},
                           {u"RelativePosition", orv::Any(sal_Int32(4))},
                           {u"Width", orv::Any(sal_Int32(250))},
                           {u"Hidden", orv::Any(true)}}));
        const dared::OTableRow aRow(xSource.get());
        // Refers to the description inside aRow, so the row must live as long as r is used.
        const dared::TableFieldDescription& r = *aRow.GetActFieldDescr();
        EXPECT_EQ(r.GetName(), OUString(u"PRICE"));
        EXPECT_EQ(r.GetAlign(), c.justification) << "Align " << c.align;
        EXPECT_TRUE(r.GetRelativePosition() == orv::Any(sal_Int32(4)));
        EXPECT_TRUE(r.GetWidth() == orv::Any(sal_Int32(250)));
        EXPECT_TRUE(r.IsHidden());
        EXPECT_EQ(r.IsAutoIncrement(), c.autoIncremented) << "Align " << c.align;

        // Starts with empty values and with "Hidden" false, each different from the source, so
        // that a setting not written back is noticed. Name and auto value are not display settings
        // and have no place here.
        rtl::Reference<ColumnBag> xTarget(new ColumnBag({{u"Align", orv::Any()},
                                                         {u"RelativePosition", orv::Any()},
                                                         {u"Width", orv::Any()},
                                                         {u"Hidden", orv::Any(false)}}));
        r.writeDisplaySettings(xTarget.get());
        // Goes over the target's names, all of which the source has, so the lookup in the source
        // adds nothing.
        for (const auto& [rName, rValue] : xTarget->m_aValues)
            EXPECT_TRUE(rValue == xSource->m_aValues[rName]) << rName.toUtf8().getStr();

        // A description over the column reads and writes its "Align" as a justification; one
        // without an alignment has the standard one and, copied, writes none.
        dared::TableFieldDescription aBound(xSource.get());
        EXPECT_EQ(aBound.GetAlign(), c.justification);
        aBound.SetAlign(3);
        // The justification 3 arrives in the column as 2. Unlike the row, which took copies, this
        // description changes xSource itself.
        EXPECT_TRUE(xSource->m_aValues[u"Align"] == orv::Any(sal_Int32(2)));
        xSource->m_aValues[u"Align"].clear();
        EXPECT_EQ(aBound.GetAlign(), 0);
        // The first writing filled this value, so it has to be emptied again; otherwise the check
        // below could not show that nothing was written.
        xTarget->m_aValues[u"Align"].clear();
        // The row is made anew because the column has lost its alignment since aRow was copied. It
        // is a temporary and lasts just long enough for this call.
        dared::OTableRow(xSource.get()).GetActFieldDescr()->writeDisplaySettings(xTarget.get());
        EXPECT_FALSE(xTarget->m_aValues[u"Align"].hasValue());
    }
}

// Checks for each type number which settings the administration dialogs offer and which kind of
// credentials they ask for.
TEST(DataSourceMetaData, SettingsAndCredentialsByType)
{
    // "set" names the flags expected to be on by pointers to members, so a case lists only those
    // and every flag it leaves out must keep its default.
    struct Case
    {
        sal_Int32 type;
        dared::AuthenticationMode credentials;
        std::vector<bool dared::DataSourceFeatureFlags::*> set;
    };
    using F = dared::DataSourceFeatureFlags;
    // The set that types without a row of their own also get. It lacks bOtherSettings as well as
    // bIgnoreCurrency, and so does aAll lack bOtherSettings: among these cases only type 23
    // expects it.
    const std::vector<bool F::*> aAllButCurrency = {&F::bGeneratedValues,
                                                    &F::bSQL92Check,
                                                    &F::bAppendTableAlias,
                                                    &F::bAsBeforeCorrelationName,
                                                    &F::bOuterJoinEscape,
                                                    &F::bIgnoreDriverPrivileges,
                                                    &F::bParameterNameSubstitution,
                                                    &F::bSuppressVersionColumns,
                                                    &F::bCatalogInSelect,
                                                    &F::bSchemaInSelect,
                                                    &F::bIndexAppendix,
                                                    &F::bDosLineEnds,
                                                    &F::bBooleanComparisonMode,
                                                    &F::bFormsCheckRequiredFields};
    std::vector<bool F::*> aAll = aAllButCurrency;
    aAll.push_back(&F::bIgnoreCurrency);
    const Case cases[] = {
        {6, dared::AuthPwd, {}},
        {23,
         dared::AuthNone,
         {&F::bDosLineEnds, &F::bFormsCheckRequiredFields, &F::bOtherSettings}},
        {4, dared::AuthUserPwd, aAll},
        {30, dared::AuthUserPwd, aAllButCurrency},
        {8, dared::AuthNone, {&F::bSQL92Check}},
        {24,
         dared::AuthUserPwd,
         {&F::bOuterJoinEscape, &F::bSuppressVersionColumns, &F::bDosLineEnds,
          &F::bBooleanComparisonMode, &F::bFormsCheckRequiredFields}},
        // Types without a row get the default, and keep it.
        {0, dared::AuthUserPwd, aAllButCurrency},
        {35, dared::AuthUserPwd, aAllButCurrency},
        {35, dared::AuthUserPwd, aAllButCurrency},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        // Starts from the default flags and turns on those listed. The comparison is of the whole
        // structure, so a flag that is on without being listed fails too.
        F aExpected;
        for (bool F::*p : c.set)
            aExpected.*p = true;
        const dared::DataSourceMetaData aMeta(c.type);
        // The flags are read from the copy, to show that copying carries them along; the
        // credentials are read both from the object and from the static function, which have to
        // agree.
        const dared::DataSourceMetaData aCopy(aMeta);
        EXPECT_TRUE(aCopy.GetFeatureFlags() == aExpected);
        EXPECT_EQ(aMeta.GetCredentialKind(), c.credentials);
        EXPECT_EQ(dared::DataSourceMetaData::GetCredentialKind(c.type), c.credentials);
    }
}
} // namespace typeinfotest
} // namespace
