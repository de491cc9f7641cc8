// The ADOX collections of an open ADO connection compared with the ODBC driver's metadata of
// the same data source: tables, and of some tables their columns, indexes and keys.
#pragma once

#include <ado/ado.hxx>
#include <comlayer/atl.hxx>
#include "odbctest.hxx"

#include <com/tav/quor/qdbc/XDatabaseMetaData.hxx>

#include <algorithm>

namespace odbctest::adoxcheck
{

// Lists tables, columns, indexes and keys twice, once through ADOX on an ADO connection that is
// already open and once through the driver's metadata, and expects the two lists to match. Both
// sides are turned into "|" joined lines: catalogAgrees builds the ADOX ones with text and count,
// and odbcRows builds the metadata ones from chosen column numbers. The vectors are compared as
// they come, without sorting, so order counts as much as content. Tables come first, since the
// later checks fetch each table from the same ADOX collection by name.
inline std::string text(BSTR b)
{
    return utf8(rtl::OUString(b, sal_Int32(SysStringLen(b))));
}

// A failed get_Count is recorded but does not stop the test; if it leaves n at -1, the index loops
// of the callers end without a pass.
template <class T> LONG count(T* pCollection)
{
    LONG n = -1;
    EXPECT_EQ(pCollection->get_Count(&n), S_OK);
    return n;
}

// The metadata's rows, the columns given joined by "|".
inline std::vector<std::string> odbcRows(const orv::Reference<qdbc::XResultSet>& xRs,
                                         const std::vector<sal_Int32>& rColumns)
{
    std::vector<std::string> aRows;
    // Both interfaces belong to one cursor: next() on xRs moves the row that xRow reads. The loop
    // uses the result set up, so a second call needs a fresh one.
    orv::Reference<qdbc::XRow> xRow(xRs, orv::QUERY_THROW);
    while (xRs->next())
    {
        std::string aLine;
        for (sal_Int32 c : rColumns)
            aLine += (aLine.empty() ? "" : "|") + utf8(xRow->getString(c));
        aRows.push_back(aLine);
    }
    return aRows;
}

/** rTables: the tables whose columns, indexes and keys are compared, each with one primary key;
    "visits" has one foreign key to "people" with ON DELETE CASCADE. bWholeList: the whole table
    list must be the metadata's, in its order (else only the tables named). */
inline void catalogAgrees(_ADOConnection* pOpen,
                          const orv::Reference<qdbc::XDatabaseMetaData>& xMeta,
                          const std::vector<std::string>& rTables, bool bWholeList)
{
    CComPtr<_ADOCatalog> pCatalog;
    // Each ASSERT here leaves the function at once when it fails, so nothing below works on a null
    // pointer. COM must already be initialised on the calling thread.
    ASSERT_EQ(CoCreateInstance(CLSID_CADOCatalog, nullptr, CLSCTX_INPROC_SERVER, IID_ADOCatalog,
                               reinterpret_cast<void**>(&pCatalog)),
              S_OK);
    // The catalog has to be given its connection before its collections are read. Passing the
    // object itself keeps ADOX on the caller's open connection instead of opening another.
    ASSERT_EQ(pCatalog->putref_ActiveConnection(pOpen), S_OK);
    CComPtr<ADOTables> pTables;
    ASSERT_EQ(pCatalog->get_Tables(&pTables), S_OK);
    std::vector<std::string> aAdoxTables;
    for (LONG i = 0; i < count(pTables.p()); ++i)
    {
        CComPtr<_ADOTable> pTable;
        ASSERT_EQ(pTables->get_Item(CComVariant(i), &pTable), S_OK);
        CComBSTR aName, aType;
        pTable->get_Name(&aName);
        pTable->get_Type(&aType);
        aAdoxTables.push_back(text(aName) + "|" + text(aType));
    }
    std::vector<std::string> aOdbcTables =
        odbcRows(xMeta->getTables(orv::Any(), u"%", u"%", {}), {3, 4});
    if (bWholeList)
        EXPECT_EQ(aAdoxTables, aOdbcTables);
    else
        for (const std::string& rTable : rTables)
        {
            // The bar is part of the prefix, so "visits" finds "visits|TABLE" but not
            // "visits_old|TABLE".
            auto named = [&rTable](const std::string& r) { return r.rfind(rTable + "|", 0) == 0; };
            auto itOdbc = std::find_if(aOdbcTables.begin(), aOdbcTables.end(), named);
            auto itAdox = std::find_if(aAdoxTables.begin(), aAdoxTables.end(), named);
            // Both iterators are checked before they are dereferenced below; a missing table ends
            // the whole comparison.
            ASSERT_NE(itOdbc, aOdbcTables.end()) << rTable;
            ASSERT_NE(itAdox, aAdoxTables.end()) << rTable;
            EXPECT_EQ(*itAdox, *itOdbc);
        }

    // Columns, primary key, indexes and foreign keys of a table, by name.
    for (const std::string& rTableName : rTables)
    {
        SCOPED_TRACE(rTableName);
        const char* pTableName = rTableName.c_str();
        const rtl::OUString aTable = rtl::OUString::fromUtf8(pTableName);
        CComPtr<_ADOTable> pTable;
        // A string in the variant selects by name, where the loops select by a position counted
        // from zero.
        ASSERT_EQ(pTables->get_Item(CComVariant(CComBSTR(pTableName)), &pTable), S_OK);
        CComPtr<ADOColumns> pColumns;
        ASSERT_EQ(pTable->get_Columns(&pColumns), S_OK);
        std::vector<std::string> aColumns;
        for (LONG i = 0; i < count(pColumns.p()); ++i)
        {
            CComPtr<_ADOColumn> pColumn;
            ASSERT_EQ(pColumns->get_Item(CComVariant(i), &pColumn), S_OK);
            CComBSTR aName;
            ColumnAttributesEnum eAttributes{};
            pColumn->get_Name(&aName);
            pColumn->get_Attributes(&eAttributes);
            // The flag is written as the metadata's nullable number: a column "age" that takes
            // nulls gives "age|1", one that does not gives "age|0".
            aColumns.push_back(text(aName) + "|" + ((eAttributes & adColNullable) ? "1" : "0"));
        }
        EXPECT_EQ(aColumns, odbcRows(xMeta->getColumns(orv::Any(), u"%", aTable, u"%"), {4, 11}));

        CComPtr<ADOIndexes> pIndexes;
        ASSERT_EQ(pTable->get_Indexes(&pIndexes), S_OK);
        std::vector<std::string> aIndexes;
        for (LONG i = 0; i < count(pIndexes.p()); ++i)
        {
            CComPtr<_ADOIndex> pIndex;
            ASSERT_EQ(pIndexes->get_Item(CComVariant(i), &pIndex), S_OK);
            CComBSTR aName;
            VARIANT_BOOL bUnique = VARIANT_FALSE;
            pIndex->get_Name(&aName);
            pIndex->get_Unique(&bUnique);
            CComPtr<ADOColumns> pIndexColumns;
            pIndex->get_Columns(&pIndexColumns);
            // The metadata has one row per index column, so an index over two columns must give
            // two lines with the same name.
            for (LONG k = 0; k < count(pIndexColumns.p()); ++k)
            {
                CComPtr<_ADOColumn> pColumn;
                pIndexColumns->get_Item(CComVariant(k), &pColumn);
                CComBSTR aColumn;
                pColumn->get_Name(&aColumn);
                // The sense is turned round because the metadata column tells whether the index is
                // non-unique: a unique index "i" over "pid" gives "i|0|pid". VARIANT_TRUE is -1,
                // hence the test for non-zero.
                aIndexes.push_back(text(aName) + "|" + (bUnique ? "0" : "1") + "|" + text(aColumn));
            }
        }
        EXPECT_EQ(aIndexes,
                  odbcRows(xMeta->getIndexInfo(orv::Any(), rtl::OUString(), aTable, false, false),
                           {6, 4, 9}));

        CComPtr<ADOKeys> pKeys;
        ASSERT_EQ(pTable->get_Keys(&pKeys), S_OK);
        std::vector<std::string> aPrimary, aForeign;
        for (LONG i = 0; i < count(pKeys.p()); ++i)
        {
            CComPtr<_ADOKey> pKey;
            ASSERT_EQ(pKeys->get_Item(CComVariant(i), &pKey), S_OK);
            // The results of the getters below are not checked, so these start at zero, which is
            // neither adKeyPrimary nor adRICascade.
            KeyTypeEnum eType{};
            RuleEnum eDelete{};
            CComBSTR aRelated;
            pKey->get_Type(&eType);
            pKey->get_DeleteRule(&eDelete);
            pKey->get_RelatedTable(&aRelated);
            CComPtr<ADOColumns> pKeyColumns;
            pKey->get_Columns(&pKeyColumns);
            for (LONG k = 0; k < count(pKeyColumns.p()); ++k)
            {
                CComPtr<_ADOColumn> pColumn;
                pKeyColumns->get_Item(CComVariant(k), &pColumn);
                CComBSTR aColumn, aRelatedColumn;
                pColumn->get_Name(&aColumn);
                pColumn->get_RelatedColumn(&aRelatedColumn);
                // Whatever is not a primary key is filed as foreign, so a unique key listed here
                // would upset the count expected below.
                if (eType == adKeyPrimary)
                    aPrimary.push_back(text(aColumn));
                else
                    aForeign.push_back(text(aRelated) + "|" + text(aRelatedColumn) + "|" +
                                       text(aColumn) + "|" +
                                       std::to_string(eDelete == adRICascade ? 0 : -1));
            }
        }
        EXPECT_EQ(aPrimary,
                  odbcRows(xMeta->getPrimaryKeys(orv::Any(), rtl::OUString(), aTable), {4}));
        // The list holds columns, not keys, so a primary key over two columns fails here too.
        EXPECT_EQ(aPrimary.size(), 1u);
        // Two empty lists would compare as equal; the fixed counts make sure that the key of
        // "visits" was really seen, and the index check below does the same for indexes.
        EXPECT_EQ(aForeign.size(), std::string(pTableName) == "visits" ? 1u : 0u);
        EXPECT_FALSE(aIndexes.empty());
        // The qdbc rule number of CASCADE is 0.
        EXPECT_EQ(aForeign, odbcRows(xMeta->getImportedKeys(orv::Any(), rtl::OUString(), aTable),
                                     {3, 4, 8, 11}));
    }
}

} // namespace odbctest::adoxcheck
