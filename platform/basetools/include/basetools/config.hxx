// An ini-style configuration file: named groups ("[name]") of "key=value" lines.
//
// Groups and keys keep their order in the file; names are compared ignoring ASCII case. Keys
// are read and written in the selected group (SetGroup). The file is read at construction and
// written back by Flush or on destruction when something changed; writing goes to a temporary
// file in the same folder that then replaces the file, so a failed write never damages it.

#pragma once

#include <rtl/string.hxx>
#include <rtl/ustring.hxx>
#include <sal/types.h>

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class Config
{
public:
    /** fileName is a system path or a file URL; a missing file, or one that is no regular file
        (a FIFO, device or socket, which might never end), reads as empty. */
    explicit Config(const rtl::OUString& fileName);
    ~Config();

    Config(const Config&) = delete;
    Config& operator=(const Config&) = delete;

    const rtl::OUString& GetPathName() const { return maFileName; }

    void SetGroup(const rtl::OString& group) { msGroup = group; }
    const rtl::OString& GetGroup() const { return msGroup; }
    bool HasGroup(const rtl::OString& group) const;
    void DeleteGroup(const rtl::OString& group);
    sal_uInt16 GetGroupCount() const { return sal_uInt16(maGroups.size()); }
    rtl::OString GetGroupName(sal_uInt16 index) const;

    /** The value, or defaultValue when the key (or the group) is missing. */
    rtl::OString ReadKey(const rtl::OString& key,
                         const rtl::OString& defaultValue = rtl::OString()) const;
    /** Sets the key in the selected group, creating group and key at their ends when new. */
    void WriteKey(const rtl::OString& key, const rtl::OString& value);
    void DeleteKey(const rtl::OString& key);
    sal_uInt16 GetKeyCount() const;
    rtl::OString GetKeyName(sal_uInt16 index) const;
    rtl::OString ReadKey(sal_uInt16 index) const;

    /** Writes the file now when something changed; false when it could not be written. */
    bool Flush();
    bool IsModified() const { return mbModified; }

private:
    struct Key
    {
        std::string name;
        std::string value;
    };
    // Lookups go through maps of the case-folded names, so that reading a file with many groups
    // or keys stays linear in its length.
    using NameIndex = std::unordered_map<std::string, std::size_t>;
    struct Group
    {
        std::string name;
        std::vector<Key> keys;
        NameIndex keyIndex;

        Key* findKey(std::string_view keyName);
        const Key* findKey(std::string_view keyName) const;
        // Sets the key, adding it at the end when new; true when something changed.
        bool setKey(std::string_view keyName, std::string_view value);
        bool eraseKey(std::string_view keyName);
    };

    void read();
    Group* findGroup(std::string_view name);
    const Group* findGroup(std::string_view name) const;
    Group& findOrAddGroup(std::string_view name);

    rtl::OUString maFileName;
    std::string msPath;
    rtl::OString msGroup;
    std::vector<Group> maGroups;
    NameIndex maGroupIndex;
    bool mbModified = false;
};
