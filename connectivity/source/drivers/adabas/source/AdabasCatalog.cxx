// The Adabas catalog: tables from the ODBC catalog, views, users and groups, and the column type
// texts of its statements.
#include <adabas/AdabasCatalog.hxx>

#include <adabas/AdabasHelpers.hxx>

#include <dbcommon/dbexception.hxx>
#include <dbcommon/dbtools.hxx>
#include <dbcommon/propertymap.hxx>

#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/container/ContainerEvent.hxx>
#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/container/XIndexAccess.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/qdbc/ColumnValue.hxx>
#include <com/tav/quor/qdbc/DataType.hxx>
#include <com/tav/quor/qdbc/KeyRule.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/qdbc/XResultSet.hxx>
#include <com/tav/quor/qdbc/XRow.hxx>
#include <com/tav/quor/qdbc/XStatement.hxx>
#include <com/tav/quor/qdbcx/KeyType.hxx>
#include <com/tav/quor/qdbcx/XColumnsSupplier.hxx>
#include <com/tav/quor/qdbcx/XKeysSupplier.hxx>
#include <cppo/tunnel.hxx>
#include <osl/mutex.hxx>
#include <rtl/ustrbuf.hxx>

namespace connectivity::adabas
{

namespace DataType = com::tav::quor::qdbc::DataType;
namespace ColumnValue = com::tav::quor::qdbc::ColumnValue;
namespace KeyRule = com::tav::quor::qdbc::KeyRule;
namespace KeyType = com::tav::quor::qdbcx::KeyType;
using dbtools::OPropertyMap;
using dbtools::quoteName;

// ---- free helpers

void adjustAdabasColumnType(sal_Int32& rType, rtl::OUString& rTypeName)
{
    // Both arguments are changed in place. FLOAT becomes DOUBLE together with its name, while
    // DECIMAL turns into NUMERIC only if the type name is exactly "DECIMAL" and then keeps that
    // name. Any other pair stays as it is.
    if (rType == DataType::FLOAT)
    {
        rTypeName = rtl::OUString(u"DOUBLE PRECISION");
        rType = DataType::DOUBLE;
    }
    else if (rType == DataType::DECIMAL && rTypeName == u"DECIMAL")
        rType = DataType::NUMERIC;
}

// Gives the type name for a column that has none of its own. Types not listed, BINARY and
// VARBINARY among them, give an empty text; buildColumnTypeText handles those two before it asks
// here.
rtl::OUString mapDataTypeToAdabasName(const orv::Reference<beans::XPropertySet>& xColumn)
{
    switch (getIntProperty(xColumn, dbtools::PROPERTY_ID_TYPE))
    {
    case DataType::BIT:
        return rtl::OUString(u"BOOLEAN");
    // TINYINT is widened to SMALLINT, so a column created this way does not come back with the
    // type it was described with.
    case DataType::TINYINT:
    case DataType::SMALLINT:
        return rtl::OUString(u"SMALLINT");
    case DataType::LONGVARBINARY:
        return rtl::OUString(u"LONG BYTE");
    case DataType::LONGVARCHAR:
        return rtl::OUString(u"LONG VARCHAR");
    case DataType::CHAR:
        return rtl::OUString(u"CHAR");
    case DataType::NUMERIC:
    case DataType::DECIMAL:
        return rtl::OUString(u"DECIMAL");
    case DataType::INTEGER:
        return rtl::OUString(u"INT");
    case DataType::FLOAT:
        return rtl::OUString(u"FLOAT");
    case DataType::REAL:
        return rtl::OUString(u"REAL");
    case DataType::DOUBLE:
        return rtl::OUString(u"DOUBLE");
    case DataType::VARCHAR:
        return rtl::OUString(u"VARCHAR");
    case DataType::DATE:
        return rtl::OUString(u"DATE");
    case DataType::TIME:
        return rtl::OUString(u"TIME");
    case DataType::TIMESTAMP:
        return rtl::OUString(u"TIMESTAMP");
    default:
        return rtl::OUString();
    }
}

// Puts name and length together. DECIMAL with precision 10 and scale 2 gives "DECIMAL(10,2)" if
// the column has that type name and "DECIMAL (10,2)" if the name comes from the mapping; VARBINARY
// with precision 20 gives "VARCHAR(20) BYTE".
rtl::OUString buildColumnTypeText(const orv::Reference<beans::XPropertySet>& xColumn)
{
    const sal_Int32 nType = getIntProperty(xColumn, dbtools::PROPERTY_ID_TYPE);
    rtl::OUStringBuffer aBuf;
    // Binary columns are written as character types marked BYTE further down. The column's own
    // type name is not consulted for them, since only these two names go with that suffix.
    if (nType == DataType::VARBINARY)
        aBuf.append(u"VARCHAR");
    else if (nType == DataType::BINARY)
        aBuf.append(u"CHAR");
    else
    {
        rtl::OUString aTypeName = getStringProperty(xColumn, dbtools::PROPERTY_ID_TYPENAME);
        if (!aTypeName.isEmpty())
            aBuf.append(aTypeName);
        else
        {
            // The blank stays even when no length follows, so INTEGER without a type name gives
            // "INT " with a blank at the end.
            aBuf.append(mapDataTypeToAdabasName(xColumn));
            aBuf.append(u' ');
        }
    }
    const sal_Int32 nPrecision = getIntProperty(xColumn, dbtools::PROPERTY_ID_PRECISION);
    switch (nType)
    {
    case DataType::CHAR:
    case DataType::FLOAT:
    case DataType::REAL:
    case DataType::VARCHAR:
        aBuf.append(u"(" + rtl::OUString::number(nPrecision) + u")");
        break;
    case DataType::NUMERIC:
    case DataType::DECIMAL:
        aBuf.append(u"(" + rtl::OUString::number(nPrecision) + u"," +
                    rtl::OUString::number(getIntProperty(xColumn, dbtools::PROPERTY_ID_SCALE)) +
                    u")");
        break;
    case DataType::VARBINARY:
    case DataType::BINARY:
        aBuf.append(u"(" + rtl::OUString::number(nPrecision) + u") BYTE");
        break;
    // Types such as INTEGER, DOUBLE, DATE and the LONG types get no length, whatever precision the
    // column carries.
    default:
        break;
    }
    return aBuf.makeStringAndClear();
}

// Makes an SQL text literal; inner apostrophes are doubled so that they do not end it: it's
// becomes 'it''s'.
rtl::OUString quoteLiteral(const rtl::OUString& rValue)
{
    return u"'" + rValue.replaceAll(u"'", u"''") + u"'";
}

rtl::OUString buildColumnNullDefaultText(const orv::Reference<beans::XPropertySet>& xColumn)
{
    const rtl::OUString aDefault = getStringProperty(xColumn, dbtools::PROPERTY_ID_DEFAULTVALUE);
    // For a column that may not be null, the default only decides between two fixed texts; its
    // value is not written. Only NO_NULLS counts here, so a column whose nullability is unknown is
    // treated like a nullable one.
    if (getIntProperty(xColumn, dbtools::PROPERTY_ID_ISNULLABLE) == ColumnValue::NO_NULLS)
        return aDefault.isEmpty() ? rtl::OUString(u" NOT NULL")
                                  : rtl::OUString(u" NOT NULL WITH DEFAULT");
    // The default is quoted whatever the column's type, so 5 is written as DEFAULT '5'. The
    // leading blank lets the text follow the type directly.
    if (!aDefault.isEmpty())
        return u" DEFAULT " + quoteLiteral(aDefault);
    return rtl::OUString();
}

orv::Sequence<rtl::OUString> allTableTypes()
{
    // Adabas reads the type "%" as every type; no type list says the same to every ODBC
    // driver, while some answer "%" with the list of table types instead of tables.
    return orv::Sequence<rtl::OUString>();
}

rtl::OUString quotedQualified(const rtl::OUString& rQuote, const rtl::OUString& rSchema,
                              const rtl::OUString& rName)
{
    // Every Adabas object has an owner; a name without one is written without the empty part.
    if (rSchema.isEmpty())
        return quoteName(rQuote, rName);
    return quoteName(rQuote, rSchema) + u"." + quoteName(rQuote, rName);
}

void splitQualifiedName(const rtl::OUString& rName, rtl::OUString& rSchema, rtl::OUString& rObject)
{
    // Reverses buildName by cutting at the first dot: "ADMIN.A.B" gives the schema ADMIN and the
    // object A.B, so a schema that contains a dot itself cannot be told apart. rName must not be
    // the same object as rSchema, because it is read again after rSchema has been written.
    const sal_Int32 nDot = rName.indexOf('.');
    if (nDot < 0)
    {
        rSchema = rtl::OUString();
        rObject = rName;
        return;
    }
    rSchema = rName.copy(0, nDot);
    rObject = rName.copy(nDot + 1);
}

// For statements run for their effect only: the result of execute is dropped, and an SQLException
// goes on to the caller.
void executeOnNewStatement(const orv::Reference<qdbc::XConnection>& xConnection,
                           const rtl::OUString& rSql)
{
    orv::Reference<qdbc::XStatement> xStatement = xConnection->createStatement();
    xStatement->execute(rSql);
    disposeComponent(xStatement);
}

// ---- catalog

OAdabasCatalog::OAdabasCatalog(SQLHANDLE hConnection, OAdabasConnection* pConnection)
    : qdbcx::OCatalog(pConnection), m_pConnection(pConnection), m_hConnection(hConnection)
{
}

rtl::OUString OAdabasCatalog::buildName(const orv::Reference<qdbc::XRow>& xRow)
{
    // Columns 2 and 3 are schema and name in the result of getTables; column 1, the catalog, is
    // left out. Every query whose rows are read here must keep this layout.
    rtl::OUString aSchema = xRow->getString(2);
    rtl::OUString aName = xRow->getString(3);
    return aSchema.isEmpty() ? aName : aSchema + u"." + aName;
}

void OAdabasCatalog::collectNamesBySql(const rtl::OUString& rSql,
                                       std::vector<rtl::OUString>& rNames)
{
    orv::Reference<qdbc::XStatement> xStatement = m_pConnection->createStatement();
    // The names are copied out before the statement is disposed, because its result set ends with
    // it.
    fillNames(xStatement->executeQuery(rSql), rNames);
    disposeComponent(xStatement);
}

void OAdabasCatalog::refreshTables()
{
    std::vector<rtl::OUString> aNames;
    fillNames(m_xMetaData->getTables(orv::Any(), rtl::OUString(u"%"), rtl::OUString(u"%"),
                                     allTableTypes()),
              aNames);
    // An existing collection is refilled and not replaced, so pointers to it stay valid across a
    // refresh; it is created only the first time.
    if (m_pTables)
        m_pTables->reFill(aNames);
    else
        m_pTables = std::make_unique<OTables>(m_xMetaData, *this, m_aMutex, aNames);
}

void OAdabasCatalog::refreshViews()
{
    // The leading NULL fills the catalog's place, so that owner and view name land in columns 2
    // and 3, where buildName reads them. DISTINCT lists a view once even if VIEWDEFS has several
    // rows for it.
    static const rtl::OUString s_aSql(u"SELECT DISTINCT NULL,DOMAIN.VIEWDEFS.OWNER, "
                                      u"DOMAIN.VIEWDEFS.VIEWNAME FROM DOMAIN.VIEWDEFS");
    std::vector<rtl::OUString> aNames;
    collectNamesBySql(s_aSql, aNames);
    if (m_pViews)
        m_pViews->reFill(aNames);
    else
        m_pViews = std::make_unique<OViews>(m_xMetaData, *this, m_aMutex, aNames);
}

} // namespace connectivity::adabas
