// The base of every driver's database metadata.

#pragma once

#include <dbcommon/apinames.hxx>

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/lang/XEventListener.hxx>
#include <com/tav/quor/qdbc/XConnection.hxx>
#include <com/tav/quor/qdbc/XDatabaseMetaData2.hxx>
#include <com/tav/quor/qdbc/XResultSet.hxx>
#include <cppo/basemutex.hxx>
#include <cppo/implbase.hxx>

#include <optional>

namespace connectivity
{

/** Answers getConnection, getConnectionInfo, getBestRowIdentifier and getVersionColumns (empty
    results), and a set of answers through hooks whose results it keeps after the first call.
    getTypeInfo calls its hook every time: a result set is a cursor, so one cannot be handed
    out twice. */
class ODatabaseMetaDataBase
    : public cppo::BaseMutex,
      public cppo::WeakImplHelper<qdbc::XDatabaseMetaData2, lang::XEventListener>
{
public:
    // The hooks below are pure virtual, so this runs only as part of a derived driver's
    // construction. They must not be called from here, because the derived part does not exist
    // yet.
    ODatabaseMetaDataBase(const orv::Reference<qdbc::XConnection>& xConnection,
                          const orv::Sequence<beans::PropertyValue>& rConnectionInfo);

    // XDatabaseMetaData2
    orv::Sequence<beans::PropertyValue> getConnectionInfo() override;
    // XEventListener
    void disposing(const lang::EventObject& rSource) override;

    orv::Reference<qdbc::XConnection> getConnection() override;
    orv::Reference<qdbc::XResultSet> getTypeInfo() override;
    // This and getVersionColumns have no hook. A driver with rows to report overrides the method
    // itself.
    orv::Reference<qdbc::XResultSet> getBestRowIdentifier(const orv::Any& catalog,
                                                          const rtl::OUString& schema,
                                                          const rtl::OUString& table,
                                                          sal_Int32 scope, bool nullable) override;
    orv::Reference<qdbc::XResultSet> getVersionColumns(const orv::Any& catalog,
                                                       const rtl::OUString& schema,
                                                       const rtl::OUString& table) override;
    // From here to storesMixedCaseQuotedIdentifiers each method pairs with one impl_ hook and one
    // optional member, in the same order in all three lists. A driver supplies the hook;
    // overriding the public method instead would bypass the kept answer. A new answer needs an
    // entry in each list.
    rtl::OUString getIdentifierQuoteString() override;
    bool isCatalogAtStart() override;
    rtl::OUString getCatalogSeparator() override;
    bool supportsCatalogsInTableDefinitions() override;
    bool supportsSchemasInTableDefinitions() override;
    bool supportsCatalogsInDataManipulation() override;
    bool supportsSchemasInDataManipulation() override;
    bool supportsMixedCaseQuotedIdentifiers() override;
    bool supportsAlterTableWithAddColumn() override;
    bool supportsAlterTableWithDropColumn() override;
    sal_Int32 getMaxStatements() override;
    sal_Int32 getMaxTablesInSelect() override;
    bool storesMixedCaseQuotedIdentifiers() override;

protected:
    // Protected, so that outside code cannot delete the object directly: its reference count ends
    // it.
    virtual ~ODatabaseMetaDataBase() override;

    // Has no optional member to go with it. Each call must hand out a result set of its own, since
    // a caller moves its cursor while reading.
    virtual orv::Reference<qdbc::XResultSet> impl_getTypeInfo_throw() = 0;
    // As the answer is kept, this hook and those after it must return something that holds for the
    // life of the object; a later change in the database or its settings would not be seen.
    virtual rtl::OUString impl_getIdentifierQuoteString_throw() = 0;
    virtual bool impl_isCatalogAtStart_throw() = 0;
    virtual rtl::OUString impl_getCatalogSeparator_throw() = 0;
    virtual bool impl_supportsCatalogsInTableDefinitions_throw() = 0;
    virtual bool impl_supportsSchemasInTableDefinitions_throw() = 0;
    virtual bool impl_supportsCatalogsInDataManipulation_throw() = 0;
    virtual bool impl_supportsSchemasInDataManipulation_throw() = 0;
    virtual bool impl_supportsMixedCaseQuotedIdentifiers_throw() = 0;
    virtual bool impl_supportsAlterTableWithAddColumn_throw() = 0;
    virtual bool impl_supportsAlterTableWithDropColumn_throw() = 0;
    virtual sal_Int32 impl_getMaxStatements_throw() = 0;
    virtual sal_Int32 impl_getMaxTablesInSelect_throw() = 0;
    virtual bool impl_storesMixedCaseQuotedIdentifiers_throw() = 0;

    // A counted reference: while it is set, the metadata keeps the connection object alive.
    // Derived drivers reach it directly.
    orv::Reference<qdbc::XConnection> m_xConnection;
    orv::Sequence<beans::PropertyValue> m_aConnectionInfo;

private:
    // T is deduced from the cache alone, so aHook may be any callable whose result converts to it;
    // for m_aMaxStatements T is sal_Int32.
    template <class T, class F> T cached(std::optional<T>& rCache, F aHook);

    // Optional, because false, 0 and an empty string are real answers. If the getMaxStatements
    // hook returns 0, the member then holds 0, which differs from holding nothing, so the hook
    // need not be asked again.
    std::optional<rtl::OUString> m_aIdentifierQuoteString;
    std::optional<bool> m_aIsCatalogAtStart;
    std::optional<rtl::OUString> m_aCatalogSeparator;
    std::optional<bool> m_aCatalogsInTableDefinitions;
    std::optional<bool> m_aSchemasInTableDefinitions;
    std::optional<bool> m_aCatalogsInDataManipulation;
    std::optional<bool> m_aSchemasInDataManipulation;
    std::optional<bool> m_aMixedCaseQuoted;
    std::optional<bool> m_aAlterWithAdd;
    std::optional<bool> m_aAlterWithDrop;
    std::optional<sal_Int32> m_aMaxStatements;
    std::optional<sal_Int32> m_aMaxTablesInSelect;
    std::optional<bool> m_aStoresMixedCaseQuoted;
};

} // namespace connectivity
