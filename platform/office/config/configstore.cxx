// The configuration data of one directory: defaults and user files loaded, written safely and
// committed.
#include "configstore.hxx"

#include <osl/file.h>

#include "configfile.hxx"
#include <osl/log.hxx>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace office::config
{

namespace
{

bool fileExists(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

[[noreturn]] void ioFail(const std::string& what, const std::string& path, int err)
{
    throw StoreError(StoreError::Kind::Io,
                     "cannot " + what + " " + path + ": " + std::strerror(err));
}

bool validRootName(const std::string& name)
{
    return !name.empty() && name.front() != '.' && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

} // namespace

void writeFileAtomically(const std::string& path, const std::string& content)
{
    auto slash = path.rfind('/');
    if (slash != std::string::npos && slash > 0)
    {
        std::string dir = path.substr(0, slash);
        if (::mkdir(dir.c_str(), 0777) != 0 && errno != EEXIST)
            ioFail("create the directory", dir, errno);
    }
    if (int err = osl_replaceFileContents(path.c_str(), content.data(), content.size()))
        ioFail("write", path, err);
}

Store::Store(std::string dir) : m_sDir(std::move(dir))
{
    while (m_sDir.size() > 1 && m_sDir.back() == '/')
        m_sDir.pop_back();
}

Store::~Store()
{
    try
    {
        flush();
    }
    catch (const std::exception& e)
    {
        osl::log(osl::LogLevel::Error, "configuration", "changes were not saved: %s", e.what());
    }
}

std::string Store::defaultsPath(const std::string& name) const
{
    return m_sDir + "/defaults/" + name + ".qcd";
}

std::string Store::userPath(const std::string& name) const
{
    return m_sDir + "/user/" + name + ".qcu";
}

Store::Entry& Store::load(const std::string& name)
{
    auto it = m_aRoots.find(name);
    if (it != m_aRoots.end())
        return *it->second;
    if (m_sDir.empty())
        throw StoreError(StoreError::Kind::NoSuchRoot,
                         "no configuration root '" + name + "': no configuration directory is set");
    std::string defaults = defaultsPath(name);
    if (!validRootName(name) || !fileExists(defaults))
        throw StoreError(StoreError::Kind::NoSuchRoot,
                         "no configuration root '" + name + "' (" + defaults + " does not exist)");
    auto entry = std::make_unique<Entry>();
    try
    {
        entry->defaults = readDefaults(defaults, name);
        entry->current = entry->defaults;
        std::string user = userPath(name);
        if (fileExists(user))
            applyUserLayer(entry->current, user);
    }
    catch (const FileError& e)
    {
        // Not cached: a repaired file is read on the next request.
        throw StoreError(StoreError::Kind::BadFile, e.what());
    }
    return *m_aRoots.emplace(name, std::move(entry)).first->second;
}

const Root& Store::root(const std::string& name)
{
    std::lock_guard guard(m_aMutex);
    return load(name).current;
}

void Store::write(const std::string& name, const Entry& entry, const Node& tree)
{
    std::string content;
    try
    {
        content = writeUserLayer(tree, entry.defaults);
    }
    catch (const FileError& e)
    {
        throw StoreError(StoreError::Kind::Io, userPath(name) + ": " + e.what());
    }
    writeFileAtomically(userPath(name), content);
}

void Store::commit(const std::string& name, Node tree, bool lazy)
{
    std::lock_guard guard(m_aMutex);
    Entry& entry = load(name);
    if (!lazy)
    {
        write(name, entry, tree);
        entry.current.tree = std::move(tree);
        entry.unwritten = false;
        return;
    }
    entry.current.tree = std::move(tree);
    entry.unwritten = true;
}

void Store::flush()
{
    std::lock_guard guard(m_aMutex);
    std::optional<StoreError> first;
    for (auto& [name, entry] : m_aRoots)
    {
        if (!entry->unwritten)
            continue;
        try
        {
            write(name, *entry, entry->current.tree);
            entry->unwritten = false;
        }
        catch (const StoreError& e)
        {
            if (!first)
                first = e;
        }
    }
    if (first)
        throw *first;
}

} // namespace office::config
