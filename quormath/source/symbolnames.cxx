// Reads the local and export names of the predefined symbols and sets from the module's resources.
#include <symbolnames.hxx>

#include <office/resource.hxx>

#include <mutex>

namespace
{
// Splits the text at line feeds and keeps empty lines, because translate() pairs the lists by
// position: "a\n\nb" gives "a", an empty name and "b". A missing or empty text gives an empty
// list.
std::vector<rtl::OUString> readList(office::ResourceManager& rResources, sal_uInt32 nId)
{
    std::vector<rtl::OUString> aList;
    const std::optional<rtl::OUString> aText = rResources.findString("qm", nId);
    if (!aText || aText->isEmpty())
        return aList;
    sal_Int32 nStart = 0;
    for (;;)
    {
        const sal_Int32 nEnd = aText->indexOf('\n', nStart);
        aList.push_back(aText->copy(nStart, (nEnd < 0 ? aText->getLength() : nEnd) - nStart));
        if (nEnd < 0)
            break;
        nStart = nEnd + 1;
    }
    return aList;
}

// The name at position i of one list translates to position i of the other. Unknown names, and
// those past the end of the shorter list, give an empty string.
rtl::OUString translate(const std::vector<rtl::OUString>& rFrom,
                        const std::vector<rtl::OUString>& rTo, const rtl::OUString& rName)
{
    for (size_t i = 0; i < rFrom.size() && i < rTo.size(); ++i)
        if (rFrom[i] == rName)
            return rTo[i];
    return rtl::OUString();
}

// Guards pModuleTables, both its creation on first use and its replacement.
std::mutex aTablesMutex;
std::unique_ptr<QmSymbolNameTables> pModuleTables;
} // namespace

// The resource manager is kept by reference for the later language lists, so it must outlive the
// tables.
QmSymbolNameTables::QmSymbolNameTables(office::ResourceManager& rResources)
    : mrResources(rResources), maLocalNames(readList(rResources, 23102)),
      maExportNames(readList(rResources, 23103)), maLocalSetNames(readList(rResources, 23105)),
      maExportSetNames(readList(rResources, 23106))
{
}

rtl::OUString QmSymbolNameTables::LocalSymbolName(const rtl::OUString& rExportName) const
{
    return translate(maExportNames, maLocalNames, rExportName);
}

rtl::OUString QmSymbolNameTables::ExportSymbolName(const rtl::OUString& rLocalName) const
{
    return translate(maLocalNames, maExportNames, rLocalName);
}

rtl::OUString QmSymbolNameTables::LocalSymbolSetName(const rtl::OUString& rExportName) const
{
    return translate(maExportSetNames, maLocalSetNames, rExportName);
}

rtl::OUString QmSymbolNameTables::ExportSymbolSetName(const rtl::OUString& rLocalName) const
{
    return translate(maLocalSetNames, maExportSetNames, rLocalName);
}

// The caller must hold maCacheMutex. Each cache keeps one language: asking for another one frees
// the former list, so a returned pointer is good only until then. Languages without a list give
// null, and this result is cached too.
const std::vector<rtl::OUString>*
QmSymbolNameTables::namesForLanguage(LanguageCache& rCache, sal_uInt16 nLanguage, bool bSets) const
{
    if (nLanguage != rCache.nLanguage)
    {
        rCache.pNames.reset();
        rCache.nLanguage = nLanguage;
        sal_uInt32 nId = 0;
        switch (nLanguage)
        {
        case 1036: // French
            nId = 23107;
            break;
        case 1040: // Italian
            nId = 23109;
            break;
        case 1053: // Swedish
            nId = 23111;
            break;
        case 3082: // Spanish
            nId = 23113;
            break;
        default:
            break;
        }
        // The set names follow the symbol names by one: French symbols are in 23107, French sets
        // in 23108.
        if (nId)
            rCache.pNames = std::make_unique<std::vector<rtl::OUString>>(
                readList(mrResources, bSets ? nId + 1 : nId));
    }
    return rCache.pNames.get();
}

const std::vector<rtl::OUString>*
QmSymbolNameTables::SymbolNamesForLanguage(sal_uInt16 nLanguage) const
{
    std::lock_guard aGuard(maCacheMutex);
    return namesForLanguage(maSymbolCache, nLanguage, false);
}

const std::vector<rtl::OUString>*
QmSymbolNameTables::SymbolSetNamesForLanguage(sal_uInt16 nLanguage) const
{
    // Sets have a cache of their own, so asking for symbol names in another language does not drop
    // them.
    std::lock_guard aGuard(maCacheMutex);
    return namesForLanguage(maSetCache, nLanguage, true);
}

// The reference is used after the lock is released, so it is valid only until SetTables() replaces
// the tables.
const QmSymbolNameTables& QmSymbolNames::Tables()
{
    std::lock_guard aGuard(aTablesMutex);
    if (!pModuleTables)
        pModuleTables = std::make_unique<QmSymbolNameTables>(office::getResourceManager());
    return *pModuleTables;
}

// Passing null makes the next Tables() call build the tables again from the module's resources.
void QmSymbolNames::SetTables(std::unique_ptr<QmSymbolNameTables> pTables)
{
    std::lock_guard aGuard(aTablesMutex);
    pModuleTables = std::move(pTables);
}
