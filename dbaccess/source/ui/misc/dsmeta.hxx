// What the administration dialogs offer for a kind of data source: which advanced settings may
// be edited and which credentials the source asks for, by the data source type of the data
// source type collection (the numbers 1 to 34).

#pragma once

#include <sal/types.h>

#include <memory>

namespace dared
{

/** Each flag enables the control of the data source settings named beside it. */
struct DataSourceFeatureFlags
{
    bool bGeneratedValues = false;  ///< "AutoIncrementCreation", "AutoRetrievingStatement", ...
    bool bSQL92Check = false;       ///< "EnableSQL92Check"
    bool bAppendTableAlias = false; ///< "AppendTableAliasName"
    bool bAsBeforeCorrelationName = false;   ///< "GenerateASBeforeCorrelationName"
    bool bOuterJoinEscape = false;           ///< "EnableOuterJoinEscape"
    bool bIgnoreDriverPrivileges = false;    ///< "IgnoreDriverPrivileges"
    bool bParameterNameSubstitution = false; ///< "ParameterNameSubstitution"
    bool bSuppressVersionColumns = false;    ///< "SuppressVersionColumns"
    bool bCatalogInSelect = false;           ///< "UseCatalogInSelect"
    bool bSchemaInSelect = false;            ///< "UseSchemaInSelect"
    bool bIndexAppendix = false;             ///< "AddIndexAppendix"
    bool bDosLineEnds = false;               ///< "PreferDosLikeLineEnds"
    bool bBooleanComparisonMode = false;     ///< "BooleanComparisonMode"
    bool bFormsCheckRequiredFields = false;  ///< "FormsCheckRequiredFields"
    bool bIgnoreCurrency = false;            ///< "IgnoreCurrency"
    /** Governs no setting; counts when asking whether a type has advanced settings, and tells
        the table designer that a column's auto value needs the primary key. */
    bool bOtherSettings = false;

    bool operator==(const DataSourceFeatureFlags&) const = default;
};

/** The flags by number, in the order the kinds' tables and the settings dialogs count them. */
inline constexpr bool DataSourceFeatureFlags::*FEATURE_FLAG_MEMBERS[] = {
    &DataSourceFeatureFlags::bGeneratedValues,
    &DataSourceFeatureFlags::bSQL92Check,
    &DataSourceFeatureFlags::bAppendTableAlias,
    &DataSourceFeatureFlags::bAsBeforeCorrelationName,
    &DataSourceFeatureFlags::bOuterJoinEscape,
    &DataSourceFeatureFlags::bIgnoreDriverPrivileges,
    &DataSourceFeatureFlags::bParameterNameSubstitution,
    &DataSourceFeatureFlags::bSuppressVersionColumns,
    &DataSourceFeatureFlags::bCatalogInSelect,
    &DataSourceFeatureFlags::bSchemaInSelect,
    &DataSourceFeatureFlags::bIndexAppendix,
    &DataSourceFeatureFlags::bDosLineEnds,
    &DataSourceFeatureFlags::bBooleanComparisonMode,
    &DataSourceFeatureFlags::bFormsCheckRequiredFields,
    &DataSourceFeatureFlags::bIgnoreCurrency,
    &DataSourceFeatureFlags::bOtherSettings};

/** The credentials a data source asks for. */
enum AuthenticationMode : sal_Int32
{
    AuthNone = 0,
    AuthUserPwd = 1,
    AuthPwd = 2
};

struct DataSourceMetaData_Impl;

/** Copies share the private data. */
class DataSourceMetaData
{
public:
    explicit DataSourceMetaData(sal_Int32 nDataSourceType);
    ~DataSourceMetaData();

    /** A type the tables do not know is added to them with the default: settings 1 to 14. */
    DataSourceFeatureFlags GetFeatureFlags() const;
    /** A type the tables do not know is added to them asking for user name and password. */
    AuthenticationMode GetCredentialKind() const;
    static AuthenticationMode GetCredentialKind(sal_Int32 nDataSourceType);

private:
    std::shared_ptr<DataSourceMetaData_Impl> m_pImpl;
};

} // namespace dared
