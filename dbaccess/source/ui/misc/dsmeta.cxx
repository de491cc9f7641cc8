// What the administration dialogs offer for each kind of data source: its advanced settings and
// credentials.
#include <misc/dsmeta.hxx>

#include <cassert>
#include <cstring>
#include <map>

namespace dared
{

struct DataSourceMetaData_Impl
{
    sal_Int32 nType;
};

namespace
{

// One character a flag, in the order of DataSourceFeatureFlags: 'y' set, '-' clear.
constexpr const char* PRESET_ALL = "yyyyyyyyyyyyyyy-";
constexpr const char* PRESET_ALL_BUT_CURRENCY = "yyyyyyyyyyyyyy--";
constexpr const char* PRESET_NONE = "----------------";

struct TypeRow
{
    sal_Int32 nFirstType;
    sal_Int32 nLastType;
    const char* pFlags;
    AuthenticationMode eCredentials;
};

// clang-format off
constexpr TypeRow TYPE_ROWS[] = {
    { 1,  1, "-yy-y------yyy--",      AuthNone},
    { 2,  3, "--yyyyyy---yyy--",      AuthUserPwd},
    { 4,  4, PRESET_ALL,              AuthUserPwd},
    { 5,  5, "-yy----y---yyy--",      AuthUserPwd},
    { 6,  6, PRESET_NONE,             AuthPwd},
    { 7,  7, "-y---------y----",      AuthNone},
    { 8,  8, "-y--------------",      AuthNone},
    { 9, 10, PRESET_ALL_BUT_CURRENCY, AuthUserPwd},
    {11, 11, "yyyyyy-yyyyyyy--",      AuthUserPwd},
    {12, 13, PRESET_NONE,             AuthNone},
    {14, 14, PRESET_NONE,             AuthUserPwd},
    {15, 21, PRESET_NONE,             AuthNone},
    {22, 22, "-yy-y------yyy--",      AuthNone},
    {23, 23, "-----------y-y-y",      AuthNone},
    {24, 24, "----y--y---yyy--",      AuthUserPwd},
    {25, 34, PRESET_ALL_BUT_CURRENCY, AuthUserPwd},
};
// clang-format on

DataSourceFeatureFlags flagsOf(const char* pFlags)
{
    assert(std::strlen(pFlags) == std::size(FEATURE_FLAG_MEMBERS));
    DataSourceFeatureFlags aFlags;
    for (std::size_t i = 0; i < std::size(FEATURE_FLAG_MEMBERS); ++i)
        aFlags.*FEATURE_FLAG_MEMBERS[i] = pFlags[i] == 'y';
    return aFlags;
}

/** One value a type of the rows, by the row's column that value() reads. */
template <class V, class Value> std::map<sal_Int32, V> tableOf(Value value)
{
    std::map<sal_Int32, V> aTable;
    for (const TypeRow& r : TYPE_ROWS)
        for (sal_Int32 n = r.nFirstType; n <= r.nLastType; ++n)
            aTable.emplace(n, value(r));
    return aTable;
}

// The tables are used on the user-interface thread only; a type looked up without a row gets
// the default row.
std::map<sal_Int32, DataSourceFeatureFlags>& featureTable()
{
    static std::map<sal_Int32, DataSourceFeatureFlags> s_aTable =
        tableOf<DataSourceFeatureFlags>([](const TypeRow& r) { return flagsOf(r.pFlags); });
    return s_aTable;
}

std::map<sal_Int32, AuthenticationMode>& credentialTable()
{
    static std::map<sal_Int32, AuthenticationMode> s_aTable =
        tableOf<AuthenticationMode>([](const TypeRow& r) { return r.eCredentials; });
    return s_aTable;
}

} // namespace

DataSourceMetaData::DataSourceMetaData(sal_Int32 nDataSourceType)
    : m_pImpl(std::make_shared<DataSourceMetaData_Impl>(DataSourceMetaData_Impl{nDataSourceType}))
{
}

DataSourceMetaData::~DataSourceMetaData() = default;

DataSourceFeatureFlags DataSourceMetaData::GetFeatureFlags() const
{
    auto& rTable = featureTable();
    auto it = rTable.find(m_pImpl->nType);
    if (it == rTable.end())
        it = rTable.emplace(m_pImpl->nType, flagsOf(PRESET_ALL_BUT_CURRENCY)).first;
    return it->second;
}

AuthenticationMode DataSourceMetaData::GetCredentialKind() const
{
    return GetCredentialKind(m_pImpl->nType);
}

AuthenticationMode DataSourceMetaData::GetCredentialKind(sal_Int32 nDataSourceType)
{
    auto& rTable = credentialTable();
    return rTable.emplace(nDataSourceType, AuthUserPwd).first->second;
}

} // namespace dared
