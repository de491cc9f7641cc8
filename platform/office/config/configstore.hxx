// The configuration data of one configuration directory, shared by every provider over it.
//
//   <dir>/defaults/<root>.qcd   the root's declarations and default values (read only)
//   <dir>/user/<root>.qcu       what the user changed, merged over the defaults; rewritten on
//                               commit through a temporary file and a rename
//
// Roots are loaded on first use. A commit either reaches the file or leaves file and tree as
// they were; a lazy commit updates the tree now and the file at the next flush.

#pragma once

#include "configtree.hxx"

#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>

namespace office::config
{

class StoreError : public std::runtime_error
{
public:
    enum class Kind
    {
        NoSuchRoot,
        BadFile,
        Io
    };
    StoreError(Kind kind, const std::string& msg) : std::runtime_error(msg), m_eKind(kind) {}
    Kind kind() const { return m_eKind; }

private:
    Kind m_eKind;
};

class Store
{
public:
    /** dir is a system path. */
    explicit Store(std::string dir);
    /** Writes what lazy commits left unwritten; failures are reported on stderr. */
    ~Store();

    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    /** Guards every root and every access tree over this store. */
    std::recursive_mutex& mutex() { return m_aMutex; }

    /** The root with the user layer merged in; loads it on first use. Throws StoreError.
        The reference stays valid while the store lives; call with mutex() held. */
    const Root& root(const std::string& name);

    /** Makes tree the root's data. Unless lazy, writes the user file first: when that fails
        nothing changes and StoreError(Io) is thrown. Call with mutex() held. */
    void commit(const std::string& name, Node tree, bool lazy);

    /** Writes every root with unwritten lazy commits; throws the first failure after trying
        all of them. */
    void flush();

    std::string defaultsPath(const std::string& name) const;
    std::string userPath(const std::string& name) const;

private:
    struct Entry
    {
        Root defaults;
        Root current;
        bool unwritten = false;
    };

    Entry& load(const std::string& name);
    void write(const std::string& name, const Entry& entry, const Node& tree);

    std::string m_sDir;
    std::recursive_mutex m_aMutex;
    std::map<std::string, std::unique_ptr<Entry>> m_aRoots;
};

/** Replaces the file at path by content through path + ".tmp" and a rename, so readers see
    either the old file or the whole new one. Throws StoreError(Io) naming the file. */
void writeFileAtomically(const std::string& path, const std::string& content);

} // namespace office::config
