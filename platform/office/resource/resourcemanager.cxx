// The user interface texts and images of each module, loaded by module name and resource number.
#include <office/resource.hxx>
#include <osl/log.hxx>

#include "resourcefile.hxx"
#include "../config/systempath.hxx"

#include <cstdio>
#include <filesystem>

namespace office
{
namespace
{
// A module name is one path segment.
bool isModuleName(std::string_view module)
{
    // The empty test comes first because front() on an empty view is undefined. Refusing '/' and a
    // leading '.' keeps names such as "../x" from being built into a path.
    return !module.empty() && module.find('/') == std::string_view::npos && module.front() != '.';
}
} // namespace

// Holds either a filled table or an error. A failed load leaves the table empty, so text lookups
// in it simply find nothing.
struct ResourceManager::Module
{
    resource::StringTable table;
    std::optional<std::string> error;
};

ResourceManager::ResourceManager(const rtl::OUString& directory, const rtl::OUString& language)
    : m_sDirectory(config::toSystemPath(directory)), m_aLanguage(language)
{
}

ResourceManager::~ResourceManager() = default;

// Clears both caches, remembered failures included, so the next lookup searches the new directory.
void ResourceManager::setDirectory(const rtl::OUString& directory)
{
    std::lock_guard guard(m_aMutex);
    m_sDirectory = config::toSystemPath(directory);
    m_aModules.clear();
    m_aImageFiles.clear();
}

// Takes no lock itself: the caller must hold m_aMutex for as long as it uses the returned
// reference, since setDirectory destroys the modules. Failures are cached like successes, so a
// file added later is not noticed until setDirectory is called.
const ResourceManager::Module& ResourceManager::load(std::string_view module)
{
    auto it = m_aModules.find(module);
    if (it != m_aModules.end())
        return *it->second;
    auto m = std::make_unique<Module>();
    if (!isModuleName(module))
    {
        m->error = "'" + std::string(module) + "' is not a resource module name";
    }
    else if (m_sDirectory.empty())
    {
        m->error = "no resource directory is set";
    }
    else
    {
        std::string path = m_sDirectory + "/" + std::string(m_aLanguage.toUtf8().getStr()) + "/" +
                           std::string(module) + ".res";
        // With an error code, a failing file system query yields false instead of throwing, and is
        // recorded as a missing file.
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec))
        {
            m->error = path + ": no such resource file";
        }
        else
        {
            try
            {
                m->table = resource::readResourceFile(path);
            }
            catch (const resource::ResourceFileError& e)
            {
                // A file with a bad line is refused whole: half a module's texts would hide the
                // fault.
                m->error = e.what();
                // Reached once per cached module, so repeated lookups do not repeat the log entry.
                osl::log(osl::LogLevel::Error, "resources", "%s", e.what());
            }
        }
    }
    return *m_aModules.emplace(std::string(module), std::move(m)).first->second;
}

std::optional<std::string> ResourceManager::findImageFile(std::string_view module, sal_uInt32 id)
{
    std::lock_guard guard(m_aMutex);
    if (!isModuleName(module) || m_sDirectory.empty())
        return std::nullopt;
    // Inserts an empty entry for a new key, so a missing image is remembered too and the disk is
    // asked once per module and number. For language "de", module "sw" and id 12 the path ends in
    // "/de/sw/12.png".
    auto [it, bNew] = m_aImageFiles.try_emplace({std::string(module), id});
    if (bNew)
    {
        std::string path = m_sDirectory + "/" + std::string(m_aLanguage.toUtf8().getStr()) + "/" +
                           std::string(module) + "/" + std::to_string(id) + ".png";
        std::error_code ec;
        if (std::filesystem::is_regular_file(path, ec))
            it->second = std::move(path);
    }
    return it->second;
}

std::optional<rtl::OUString> ResourceManager::findString(std::string_view module, sal_uInt32 id)
{
    std::lock_guard guard(m_aMutex);
    const Module& m = load(module);
    auto it = m.table.find(id);
    if (it == m.table.end())
        return std::nullopt;
    return rtl::OUString(it->second.data(), static_cast<sal_Int32>(it->second.size()));
}

// Must not lock m_aMutex, because findString does. A missing text gives a visible placeholder such
// as "[sw:12]"; found, which may be null, tells it from a real text.
rtl::OUString ResourceManager::getString(std::string_view module, sal_uInt32 id, bool* found)
{
    std::optional<rtl::OUString> text = findString(module, id);
    if (found)
        *found = text.has_value();
    return text ? *text : placeholder(module, id);
}

std::optional<std::string> ResourceManager::moduleError(std::string_view module)
{
    // Loads the module if needed; the error is copied out before the lock is released.
    std::lock_guard guard(m_aMutex);
    return load(module).error;
}

rtl::OUString ResourceManager::placeholder(std::string_view module, sal_uInt32 id)
{
    return rtl::OUString::fromUtf8("[" + std::string(module) + ":" + std::to_string(id) + "]");
}

ResourceManager& getResourceManager()
{
    // Constructed on the first call, which the language makes safe across threads.
    static ResourceManager manager{rtl::OUString()};
    return manager;
}

void setResourceDirectory(const rtl::OUString& directory)
{
    getResourceManager().setDirectory(directory);
}

} // namespace office
