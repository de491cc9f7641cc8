#include <dbcommon/dbtools.hxx>

#include <algorithm>
#include <string>

namespace dbtools {

namespace {

struct Parts
{
    bool bCatalogs;
    bool bSchemas;
};

Parts partsFor(const orv::Reference<qdbc::XDatabaseMetaData>& xMeta, EComposeRule eRule)
{
    if (!xMeta.is())
        return { false, false };
    switch (eRule)
    {
        case EComposeRule::eInTableDefinitions:
            return { xMeta->supportsCatalogsInTableDefinitions(), xMeta->supportsSchemasInTableDefinitions() };
        case EComposeRule::eInIndexDefinitions:
            return { xMeta->supportsCatalogsInIndexDefinitions(), xMeta->supportsSchemasInIndexDefinitions() };
        case EComposeRule::eInDataManipulation:
            return { xMeta->supportsCatalogsInDataManipulation(), xMeta->supportsSchemasInDataManipulation() };
        case EComposeRule::eInProcedureCalls:
            return { xMeta->supportsCatalogsInProcedureCalls(), xMeta->supportsSchemasInProcedureCalls() };
        case EComposeRule::eInPrivilegeDefinitions:
            return { xMeta->supportsCatalogsInPrivilegeDefinitions(), xMeta->supportsSchemasInPrivilegeDefinitions() };
        case EComposeRule::eComplete: return { true, true };
    }
    return { false, false };
}

bool isAsciiLetter(sal_Unicode c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isNameChar(sal_Unicode c, const rtl::OUString& rSpecials)
{
    return isAsciiLetter(c) || (c >= '0' && c <= '9') || c == '_' || (c && rSpecials.indexOf(c) >= 0);
}

} // namespace

rtl::OUString quoteName(const rtl::OUString& rQuote, const rtl::OUString& rName)
{
    if (rQuote.isEmpty() || rQuote == u" ")
        return rName;
    return rQuote + rName.replaceAll(rQuote, rQuote + rQuote) + rQuote;
}

void qualifiedNameComponents(const orv::Reference<qdbc::XDatabaseMetaData>& xMeta, const rtl::OUString& rQualifiedName,
                             rtl::OUString& rCatalog, rtl::OUString& rSchema, rtl::OUString& rName, EComposeRule eRule)
{
    rCatalog = rtl::OUString();
    rSchema = rtl::OUString();
    rName = rtl::OUString();
    const Parts aParts = partsFor(xMeta, eRule);
    rtl::OUString aName = rQualifiedName;
    const rtl::OUString aSeparator = xMeta.is() ? xMeta->getCatalogSeparator() : rtl::OUString();
    if (aParts.bCatalogs && !aSeparator.isEmpty())
    {
        if (xMeta->isCatalogAtStart())
        {
            sal_Int32 n = aName.indexOf(aSeparator);
            if (n >= 0)
            {
                rCatalog = aName.copy(0, n);
                aName = aName.copy(n + aSeparator.getLength());
            }
        }
        else
        {
            sal_Int32 n = aName.lastIndexOf(aSeparator);
            if (n >= 0)
            {
                rCatalog = aName.copy(n + aSeparator.getLength());
                aName = aName.copy(0, n);
            }
        }
    }
    if (aParts.bSchemas)
    {
        sal_Int32 n = aName.indexOf('.');
        if (n >= 0)
        {
            rSchema = aName.copy(0, n);
            aName = aName.copy(n + 1);
        }
    }
    rName = aName;
}

rtl::OUString composeTableName(const orv::Reference<qdbc::XDatabaseMetaData>& xMeta, const rtl::OUString& rCatalog,
                               const rtl::OUString& rSchema, const rtl::OUString& rName, bool bQuote,
                               EComposeRule eRule)
{
    const Parts aParts = partsFor(xMeta, eRule);
    const rtl::OUString aQuote = (bQuote && xMeta.is()) ? xMeta->getIdentifierQuoteString() : rtl::OUString();
    const rtl::OUString aSeparator = xMeta.is() ? xMeta->getCatalogSeparator() : rtl::OUString();
    const bool bCatalogAtStart = !xMeta.is() || xMeta->isCatalogAtStart();
    const bool bWithCatalog = aParts.bCatalogs && !rCatalog.isEmpty();
    const rtl::OUString aSep = aSeparator.isEmpty() ? rtl::OUString(u".") : aSeparator;

    rtl::OUString aComposed;
    if (bWithCatalog && bCatalogAtStart)
        aComposed = quoteName(aQuote, rCatalog) + aSep;
    if (aParts.bSchemas && !rSchema.isEmpty())
        aComposed += quoteName(aQuote, rSchema) + u".";
    aComposed += quoteName(aQuote, rName);
    if (bWithCatalog && !bCatalogAtStart)
        aComposed += aSep + quoteName(aQuote, rCatalog);
    return aComposed;
}

rtl::OUString quoteTableName(const orv::Reference<qdbc::XDatabaseMetaData>& xMeta, const rtl::OUString& rName,
                             EComposeRule eRule)
{
    rtl::OUString aCatalog, aSchema, aTable;
    qualifiedNameComponents(xMeta, rName, aCatalog, aSchema, aTable, eRule);
    return composeTableName(xMeta, aCatalog, aSchema, aTable, true, eRule);
}

bool isValidSQLName(const rtl::OUString& rName, const rtl::OUString& rSpecials)
{
    if (rName.isEmpty() || !isAsciiLetter(rName[0]))
        return false;
    for (sal_Int32 i = 1; i < rName.getLength(); ++i)
        if (!isNameChar(rName[i], rSpecials))
            return false;
    return true;
}

rtl::OUString convertName2SQLName(const rtl::OUString& rName, const rtl::OUString& rSpecials)
{
    if (isValidSQLName(rName, rSpecials))
        return rName;
    if (rName.isEmpty() || !isAsciiLetter(rName[0]))
        return rtl::OUString();
    std::u16string aConverted(rName.getStr(), std::size_t(rName.getLength()));
    for (std::size_t i = 1; i < aConverted.size(); ++i)
        if (!isNameChar(aConverted[i], rSpecials))
            aConverted[i] = '_';
    return rtl::OUString(aConverted.data(), sal_Int32(aConverted.size()));
}

rtl::OUString createUniqueName(const std::vector<rtl::OUString>& rNames, const rtl::OUString& rBaseName,
                               bool bStartWithNumber)
{
    auto taken = [&rNames](const rtl::OUString& r) { return std::find(rNames.begin(), rNames.end(), r) != rNames.end(); };
    if (!bStartWithNumber && !taken(rBaseName))
        return rBaseName;
    for (sal_Int32 n = bStartWithNumber ? 1 : 2;; ++n)
    {
        rtl::OUString aName = rBaseName + rtl::OUString::createFromAscii(std::to_string(n).c_str());
        if (!taken(aName))
            return aName;
    }
}

} // namespace dbtools
