// The columns of a table's keys of one kind, as the relation and copy-table windows collect
// them.
#include <misc/objecttools.hxx>

#include <com/tav/quor/qdbcx/KeyType.hxx>
#include <com/tav/quor/qdbcx/XAppend.hxx>
#include <com/tav/quor/qdbcx/XDataDescriptorFactory.hxx>
#include <cppo/implbase.hxx>
#include <dbcommon/qdbcx/objects.hxx>
#include <rtl/ref.hxx>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace orv = com::tav::quor::orv;
namespace qdbcx = com::tav::quor::qdbcx;
namespace KeyType = com::tav::quor::qdbcx::KeyType;
using rtl::OUString;

class Keys : public cppo::WeakImplHelper<container::XIndexAccess>
{
public:
    explicit Keys(std::vector<orv::Reference<orv::XInterface>> aKeys) : m_aKeys(std::move(aKeys)) {}
    sal_Int32 getCount() override { return sal_Int32(m_aKeys.size()); }
    orv::Any getByIndex(sal_Int32 n) override { return orv::Any(m_aKeys.at(std::size_t(n))); }
    orv::Type getElementType() override
    {
        return orv::typeOf<orv::Reference<beans::XPropertySet>>();
    }
    bool hasElements() override { return !m_aKeys.empty(); }

private:
    std::vector<orv::Reference<orv::XInterface>> m_aKeys;
};

/** A key descriptor of that type over columns of those names. */
orv::Reference<orv::XInterface> key(sal_Int32 nType, std::initializer_list<const char16_t*> aNames)
{
    rtl::Reference<connectivity::qdbcx::OKey> xKey = new connectivity::qdbcx::OKey(true);
    xKey->m_Type = nType;
    orv::Reference<container::XNameAccess> xColumns = xKey->getColumns();
    for (const char16_t* p : aNames)
    {
        orv::Reference<beans::XPropertySet> xColumn =
            orv::Reference<qdbcx::XDataDescriptorFactory>(xColumns, orv::QUERY_THROW)
                ->createDataDescriptor();
        xColumn->setPropertyValue(u"Name", orv::Any(OUString(p)));
        orv::Reference<qdbcx::XAppend>(xColumns, orv::QUERY_THROW)->appendByDescriptor(xColumn);
    }
    return orv::Reference<orv::XInterface>(static_cast<cppo::OWeakObject*>(xKey.get()));
}

std::vector<std::string> namesOf(const std::vector<orv::Reference<container::XNameAccess>>& r)
{
    std::vector<std::string> aNames;
    for (const auto& xColumns : r)
    {
        std::string s;
        for (const OUString& sName : xColumns->getElementNames())
            s += (s.empty() ? "" : ",") + std::string(sName.toUtf8().getStr());
        aNames.push_back(s);
    }
    return aNames;
}

} // namespace

TEST(KeyColumns, TheColumnsOfTheKeysOfOneKindInKeyOrder)
{
    const orv::Reference<container::XIndexAccess> xKeys(new Keys({
        key(KeyType::FOREIGN, {u"CUSTOMER"}),
        key(KeyType::PRIMARY, {u"ID", u"YEAR"}),
        // Not a key with columns: passed over.
        orv::Reference<orv::XInterface>(),
        key(KeyType::FOREIGN, {u"ARTICLE", u"VARIANT"}),
    }));
    EXPECT_EQ(namesOf(dared::GetKeyColumnCollections(xKeys, KeyType::FOREIGN)),
              (std::vector<std::string>{"CUSTOMER", "ARTICLE,VARIANT"}));
    EXPECT_EQ(namesOf(dared::GetKeyColumnCollections(xKeys, KeyType::PRIMARY)),
              (std::vector<std::string>{"ID,YEAR"}));
    EXPECT_TRUE(dared::GetKeyColumnCollections(xKeys, KeyType::UNIQUE).empty());
    EXPECT_TRUE(dared::GetKeyColumnCollections({}, KeyType::PRIMARY).empty());
}
