// UI strings by module and resource number.
//
// A module's texts for a language live in <directory>/<language>/<module>.res (format in
// platform/office/resource/README.md). Files are read on first use and kept. A number the
// module does not have gives the placeholder "[<module>:<number>]" and is reported as missing,
// so callers can tell a real text from the stand-in.

#pragma once

#include <rtl/ustring.hxx>
#include <sal/types.h>

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace office
{

class ResourceManager
{
public:
    /** directory is a system path or a file URL. */
    explicit ResourceManager(const rtl::OUString& directory,
                             const rtl::OUString& language = rtl::OUString(u"en-US"));
    ~ResourceManager();

    ResourceManager(const ResourceManager&) = delete;
    ResourceManager& operator=(const ResourceManager&) = delete;

    /** The text, or nothing when the module has no such number (or no readable file). */
    std::optional<rtl::OUString> findString(std::string_view module, sal_uInt32 id);

    /** The text, or the placeholder; *found (when given) tells which. */
    rtl::OUString getString(std::string_view module, sal_uInt32 id, bool* found = nullptr);

    /** The system path of the module's image resource (a PNG file "<number>.png" in the
        folder "<module>" beside the module's texts), or nothing when there is no such file.
        Looked for once, like the texts. */
    std::optional<std::string> findImageFile(std::string_view module, sal_uInt32 id);

    /** Why the module's file could not be read ("<file>:<line>: <reason>"), or nothing. */
    std::optional<std::string> moduleError(std::string_view module);

    /** Reads texts from directory from now on; texts already read are dropped. */
    void setDirectory(const rtl::OUString& directory);

    const rtl::OUString& language() const { return m_aLanguage; }

    static rtl::OUString placeholder(std::string_view module, sal_uInt32 id);

private:
    struct Module;
    const Module& load(std::string_view module);

    std::string m_sDirectory;
    rtl::OUString m_aLanguage;
    std::mutex m_aMutex;
    std::map<std::string, std::unique_ptr<Module>, std::less<>> m_aModules;
    // Where each image was found (or that it was not), so a list of thousands of entries with
    // the same icon looks at the file once.
    std::map<std::pair<std::string, sal_uInt32>, std::optional<std::string>> m_aImageFiles;
};

/** Points the process-wide manager at directory (system path or file URL); the office host
    calls this with its resource directory at start. */
void setResourceDirectory(const rtl::OUString& directory);

/** The process-wide manager; without setResourceDirectory it finds no files. */
ResourceManager& getResourceManager();

} // namespace office
