// The Adabas statements, result set and metadata: the ODBC classes with Adabas movement,
// column attributes from the parsed query, corrected types, and refused cursor settings.

#pragma once

#include <adabas/AdabasConnection.hxx>

#include <odbc/ODatabaseMetaData.hxx>
#include <odbc/OPreparedStatement.hxx>
#include <odbc/OResultSet.hxx>
#include <odbc/OResultSetMetaData.hxx>
#include <odbc/OStatement.hxx>

namespace connectivity::adabas
{

/** Refuses the cursor settings an Adabas statement cannot change; the property set reaches
    them through convertFastPropertyValue, so the refusal arrives also for an unchanged value. */
template <class Base> class OAdabasStatementSettings : public Base
{
public:
    using Base::Base;

    void setResultSetConcurrency(sal_Int32 nValue) override;
    void setResultSetType(sal_Int32 nValue) override;
    void setUsingBookmarks(bool bUseBookmark) override;

protected:
    bool convertFastPropertyValue(orv::Any& rConvertedValue, orv::Any& rOldValue, sal_Int32 nHandle,
                                  const orv::Any& rValue) override;
};

class OAdabasStatement : public OAdabasStatementSettings<odbc::OStatement>
{
public:
    explicit OAdabasStatement(OAdabasConnection* pConnection);
    ~OAdabasStatement() override;

    bool execute(const rtl::OUString& sql) override;
    odbc::OResultSet* createResulSet() override;

private:
    OAdabasConnection* m_pAdabasConnection;
    OSelectColumns m_aSelectColumns;
};

class OAdabasPreparedStatement : public OAdabasStatementSettings<odbc::OPreparedStatement>
{
public:
    OAdabasPreparedStatement(OAdabasConnection* pConnection,
                             const std::vector<OTypeInfo>& rTypeInfo, const rtl::OUString& rSql);
    ~OAdabasPreparedStatement() override;

    odbc::OResultSet* createResulSet() override;

private:
    OSelectColumns m_aSelectColumns;
};

class OAdabasResultSet : public odbc::OResultSet
{
public:
    OAdabasResultSet(SQLHANDLE hStmt, odbc::OStatement_Base* pStatement,
                     const OSelectColumns& rSelectColumns);

    bool next() override;
    bool first() override;
    bool last() override;
    bool absolute(sal_Int32 row) override;
    bool relative(sal_Int32 rows) override;
    bool previous() override;
    void refreshRow() override;
    orv::Reference<qdbc::XResultSetMetaData> getMetaData() override;

private:
    /** Scrolls without reading, steps back one row and fetches it; whether the scroll
        succeeded. */
    bool fetchScrolled(SQLSMALLINT nOrientation, SQLLEN nOffset);
    void diagnose();
    void guard();

    OSelectColumns m_aSelectColumns;
};

class OAdabasResultSetMetaData : public odbc::OResultSetMetaData
{
public:
    OAdabasResultSetMetaData(odbc::OConnection* pConnection, SQLHANDLE hStmt,
                             const OSelectColumns& rSelectColumns);

    bool isAutoIncrement(sal_Int32 column) override;
    sal_Int32 isNullable(sal_Int32 column) override;
    sal_Int32 getColumnType(sal_Int32 column) override;

private:
    orv::Reference<beans::XPropertySet> selectColumn(sal_Int32 nColumn) const;

    OSelectColumns m_aSelectColumns;
};

class OAdabasDatabaseMetaData : public odbc::ODatabaseMetaData
{
public:
    OAdabasDatabaseMetaData(SQLHANDLE hConnection, OAdabasConnection* pConnection);

    rtl::OUString getURL() override;
    bool supportsIntegrityEnhancementFacility() override;

protected:
    ~OAdabasDatabaseMetaData() override;
    orv::Reference<qdbc::XResultSet> impl_getTypeInfo_throw() override;
};

} // namespace connectivity::adabas
