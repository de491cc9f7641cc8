// The names of the predefined symbols and symbol sets as the user interface shows them and as files
// store them.
#pragma once

#include <rtl/ustring.hxx>

#include <memory>
#include <mutex>
#include <vector>

namespace office
{
class ResourceManager;
}

// The names of the predefined symbols and symbol sets as the user interface shows them (local)
// and as files and the configuration store them (export), entry i of one list translating entry
// i of the other. They come from the module's resources ("qm": 23102 local and 23103 export
// symbol names, 23105 local and 23106 export set names, one name per line).
class QmSymbolNameTables
{
public:
    // The resources must outlive the tables (the language lists are read from them on demand).
    explicit QmSymbolNameTables(office::ResourceManager& rResources);

    // Each gives the empty text for a name that is not in its list; the first entry wins.
    rtl::OUString LocalSymbolName(const rtl::OUString& rExportName) const;
    rtl::OUString ExportSymbolName(const rtl::OUString& rLocalName) const;
    rtl::OUString LocalSymbolSetName(const rtl::OUString& rExportName) const;
    rtl::OUString ExportSymbolSetName(const rtl::OUString& rLocalName) const;

    // The local symbol (set) names of older documents written in French (1036), Italian (1040),
    // Swedish (1053) or Spanish (3082); null for any other language. One language is kept:
    // asking for another drops it. The list stays valid until the next call.
    const std::vector<rtl::OUString>* SymbolNamesForLanguage(sal_uInt16 nLanguage) const;
    const std::vector<rtl::OUString>* SymbolSetNamesForLanguage(sal_uInt16 nLanguage) const;

private:
    struct LanguageCache
    {
        sal_uInt16 nLanguage = 255; // none
        std::unique_ptr<std::vector<rtl::OUString>> pNames;
    };
    const std::vector<rtl::OUString>* namesForLanguage(LanguageCache& rCache, sal_uInt16 nLanguage,
                                                       bool bSets) const;

    office::ResourceManager& mrResources;
    std::vector<rtl::OUString> maLocalNames, maExportNames, maLocalSetNames, maExportSetNames;
    mutable std::mutex maCacheMutex;
    mutable LanguageCache maSymbolCache, maSetCache;
};

namespace QmSymbolNames
{
// The tables of the office's resources, read on first use; SetTables replaces them (null: read
// them again on next use).
const QmSymbolNameTables& Tables();
void SetTables(std::unique_ptr<QmSymbolNameTables> pTables);

inline rtl::OUString UiName(const rtl::OUString& rExportName)
{
    return Tables().LocalSymbolName(rExportName);
}
inline rtl::OUString ExportName(const rtl::OUString& rUiName)
{
    return Tables().ExportSymbolName(rUiName);
}
inline rtl::OUString UiSetName(const rtl::OUString& rExportName)
{
    return Tables().LocalSymbolSetName(rExportName);
}
inline rtl::OUString ExportSetName(const rtl::OUString& rUiName)
{
    return Tables().ExportSymbolSetName(rUiName);
}
} // namespace QmSymbolNames
