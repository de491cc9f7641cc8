// The index dialog's copy of a table's indexes over an indexes container that gives less than
// a driver's: a column name without a column, no way to drop, a flag that is no flag, and the
// index's catalog as its description.
#include <misc/indexes.hxx>

#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/qdbcx/XColumnsSupplier.hxx>
#include <cppo/implbase.hxx>
#include <cppo/silentproperties.hxx>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace
{

namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace orv = com::tav::quor::orv;
namespace qdbcx = com::tav::quor::qdbcx;
using rtl::OUString;

/** Elements by name, in the order given; an element may be empty. */
class Names : public cppo::WeakImplHelper<container::XNameAccess>
{
public:
    explicit Names(std::vector<std::pair<OUString, orv::Any>> aElements)
        : m_aElements(std::move(aElements))
    {
    }
    // A linear search by exact name. A name stored with an empty Any is found and returned as that
    // empty value; only a name not in the list throws. So the tests can list a column or index
    // name with nothing behind it.
    orv::Any getByName(const OUString& rName) override
    {
        for (const auto& [sName, aElement] : m_aElements)
            if (sName == rName)
                return aElement;
        throw container::NoSuchElementException(rName, {});
    }
    orv::Sequence<OUString> getElementNames() override
    {
        // The names come out in the order the vector was filled, not sorted, so a test can tell
        // whether the reader kept the container's order.
        orv::Sequence<OUString> aNames(sal_Int32(m_aElements.size()));
        for (std::size_t i = 0; i < m_aElements.size(); ++i)
            aNames[sal_Int32(i)] = m_aElements[i].first;
        return aNames;
    }
    bool hasByName(const OUString& rName) override
    {
        for (const auto& e : m_aElements)
            if (e.first == rName)
                return true;
        return false;
    }
    orv::Type getElementType() override
    {
        return orv::typeOf<orv::Reference<beans::XPropertySet>>();
    }
    bool hasElements() override { return !m_aElements.empty(); }

private:
    std::vector<std::pair<OUString, orv::Any>> m_aElements;
};

/** An index or index column: its properties, and columns when it is an index. */
class Described : public cppo::SilentProperties<
                      cppo::WeakImplHelper<beans::XPropertySet, qdbcx::XColumnsSupplier>>
{
public:
    Described(std::map<OUString, orv::Any> aValues, orv::Reference<container::XNameAccess> xColumns)
        : m_aValues(std::move(aValues)), m_xColumns(std::move(xColumns))
    {
    }
    // No info object is given, so a reader cannot ask beforehand which properties exist.
    orv::Reference<beans::XPropertySetInfo> getPropertySetInfo() override { return {}; }
    void setPropertyValue(const OUString& rName, const orv::Any& rValue) override
    {
        m_aValues[rName] = rValue;
    }
    // A property never set reads as an empty Any and raises no exception; operator[] also adds it
    // to the map, which is why the map cannot be read through a const method.
    orv::Any getPropertyValue(const OUString& rName) override { return m_aValues[rName]; }
    orv::Reference<container::XNameAccess> getColumns() override { return m_xColumns; }

private:
    std::map<OUString, orv::Any> m_aValues;
    orv::Reference<container::XNameAccess> m_xColumns;
};

// A column carries only its sort direction and has no columns of its own; its name is kept by the
// container that holds it, as with a driver's named elements.
orv::Any column(bool bAscending)
{
    return orv::Any(orv::Reference<beans::XPropertySet>(
        new Described({{u"IsAscending", orv::Any(bAscending)}}, {})));
}

// The catalog is wrapped as a string even when it is u"", so the property then holds an empty
// string and not a void value. pCatalog must not be null.
orv::Any index(bool bPrimary, bool bUnique, const char16_t* pCatalog,
               std::vector<std::pair<OUString, orv::Any>> aColumns)
{
    return orv::Any(orv::Reference<beans::XPropertySet>(
        new Described({{u"IsPrimaryKeyIndex", orv::Any(bPrimary)},
                       {u"IsUnique", orv::Any(bUnique)},
                       {u"Catalog", orv::Any(OUString(pCatalog))}},
                      new Names(std::move(aColumns)))));
}

// Writes the fields as one string, + for ascending and - for descending. YEAR descending and NAME
// ascending give "YEAR-,NAME+"; the comma is left out while s is still empty, that is, before the
// first field.
std::string fieldsOf(const dared::OIndexEntry& r)
{
    std::string s;
    for (const dared::OIndexColumnEntry& f : r.aFields)
        s += std::string(s.empty() ? "" : ",") + f.sFieldName.toUtf8().getStr() +
             (f.bSortAscending ? "+" : "-");
    return s;
}

} // namespace

TEST(TableIndexSet, EntriesAreReadInTheContainersOrder)
{
    orv::Reference<container::XNameAccess> xIndexes(new Names({
        {u"PK", index(true, true, u"", {{u"ID", column(true)}})},
        {u"UQ", index(false, true, u"main",
                      {{u"YEAR", column(false)}, {u"GONE", orv::Any()}, {u"NAME", column(true)}})},
        {u"NOTANINDEX", orv::Any()},
    }));
    dared::OTableIndexSet aSet;
    aSet.attach(xIndexes);
    // Three names are listed but NOTANINDEX has an empty element, so two entries remain. The
    // assertion must stop the test here, since begin() and begin() + 1 are dereferenced below.
    ASSERT_EQ(aSet.size(), 2u);
    const dared::OIndexEntry& rPrimary = *aSet.begin();
    EXPECT_EQ(rPrimary.sName, OUString(u"PK"));
    EXPECT_EQ(rPrimary.sOriginalName, OUString(u"PK"));
    EXPECT_TRUE(rPrimary.bPrimaryKey);
    EXPECT_TRUE(rPrimary.bUnique);
    EXPECT_FALSE(rPrimary.bModified);
    EXPECT_EQ(fieldsOf(rPrimary), "ID+");
    const dared::OIndexEntry& rUnique = *(aSet.begin() + 1);
    EXPECT_FALSE(rUnique.bPrimaryKey);
    EXPECT_EQ(rUnique.sDescription, OUString(u"main")) << "the catalog is the description";
    EXPECT_EQ(fieldsOf(rUnique), "YEAR-,NAME+") << "a name without a column is passed over";

    // A copy is a copy.
    dared::OTableIndexSet aCopy(aSet);
    // Only the copy's entry is renamed. If the two sets shared their entries, looking for UQ in
    // the first set would now give end().
    aCopy.find(u"UQ")->sName = u"CHANGED";
    EXPECT_NE(aSet.find(u"UQ"), aSet.end());
}

TEST(TableIndexSet, AContainerThatCannotDropKeepsTheStoredEntry)
{
    orv::Reference<container::XNameAccess> xIndexes(
        new Names({{u"PK", index(true, true, u"", {{u"ID", column(true)}})}}));
    dared::OTableIndexSet aSet;
    aSet.attach(xIndexes);
    // Names implements XNameAccess and nothing for dropping, so drop has to answer false and leave
    // the entry in the set, still marked as stored.
    EXPECT_FALSE(aSet.drop(aSet.find(u"PK")));
    ASSERT_EQ(aSet.size(), 1u);
    EXPECT_FALSE(aSet.begin()->isNew());
    // Nor can it take a new one: the entry stays new.
    auto it = aSet.insert(u"NEW");
    aSet.commitNewIndex(it);
    EXPECT_TRUE(aSet.find(u"NEW")->isNew());
}

TEST(TableIndexSet, AFlagThatIsNoFlagIsRefused)
{
    // The primary key flag holds the string "yes" where a boolean belongs. Reading it must raise
    // an exception out of attach, not count as false.
    orv::Reference<container::XNameAccess> xIndexes(new Names({
        {u"BAD", orv::Any(orv::Reference<beans::XPropertySet>(
                     new Described({{u"IsPrimaryKeyIndex", orv::Any(OUString(u"yes"))}}, {})))},
    }));
    dared::OTableIndexSet aSet;
    EXPECT_THROW(aSet.attach(xIndexes), com::tav::quor::lang::IllegalArgumentException);
}
