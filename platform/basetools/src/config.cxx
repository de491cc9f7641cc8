// Reads and writes the ini-style configuration file: groups and keys in file order, names folded
// for lookup, the file replaced whole on flush.
#include <basetools/config.hxx>

#include <basetools/stream.hxx>

#include <osl/file.hxx>

#include <cassert>
#include <cstdio>
#include <sstream>

#include <unistd.h>

namespace
{

// Names compare ignoring ASCII case; the index maps hold them folded to lower case.
std::string foldCase(std::string_view name)
{
    std::string folded(name);
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return folded;
}

// Renumbers an index after an entry at position erased was removed from its vector.
void eraseFromIndex(std::unordered_map<std::string, std::size_t>& index, const std::string& folded,
                    std::size_t erased)
{
    // The scan over the whole index keeps positions equal to those in the vector. Taking position
    // 1 out of a, b, c moves c from 2 to 1 and leaves a at 0.
    index.erase(folded);
    for (auto& entry : index)
        if (entry.second > erased)
            --entry.second;
}

// The result points into the caller's characters and must not outlive them. A CR is cut only at
// the back, which lets files with CR LF line ends read like those with LF.
std::string_view trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

} // namespace

// Anything not starting with "file:" is used as a system path as it stands. A URL that cannot be
// converted leaves the path empty: the object then works in memory only, and Flush fails once
// something has changed.
Config::Config(const rtl::OUString& fileName) : maFileName(fileName)
{
    rtl::OUString path = fileName;
    if (fileName.startsWith(rtl::OUString(u"file:")))
    {
        rtl::OUString sys;
        if (osl::FileBase::getSystemPathFromFileURL(fileName, sys) == osl::FileBase::E_None)
            path = sys;
        else
            path = rtl::OUString();
    }
    msPath = std::string(rtl::OUStringToOString(path, RTL_TEXTENCODING_UTF8).view());
    read();
}

// Saves pending changes but drops the result, so a caller who must know whether saving worked has
// to call Flush before.
Config::~Config()
{
    Flush();
}

// Fills the groups without setting mbModified, so merely loading a file never causes it to be
// rewritten. A repeated group header continues the earlier group, and of a repeated key the last
// value counts. Comment and blank lines are not stored, so a later Flush writes the file without
// them.
void Config::read()
{
    if (msPath.empty())
        return;
    // A file that is not there, or no regular one, holds no groups.
    std::string text;
    if (QvReadRegularFile(msPath, text) != ERRCODE_NONE)
        return;
    std::istringstream in(text);
    std::string line;
    Group* current = nullptr;
    while (std::getline(in, line))
    {
        std::string_view l = trim(line);
        if (l.empty() || l.front() == ';' || l.front() == '#')
            continue;
        if (l.front() == '[')
        {
            const std::size_t close = l.find(']');
            // For "[Group]" the bracket is at 6 and 5 characters are taken; without a closing
            // bracket the rest of the line is the name. The pointer is set anew at each header,
            // since adding a group may move the others in memory.
            current = &findOrAddGroup(
                trim(l.substr(1, close == std::string_view::npos ? l.size() - 1 : close - 1)));
            continue;
        }
        if (!current)
            continue; // keys before any group belong to none
        // Only the first '=' separates, so "a=b=c" gives key a with value "b=c". A line without
        // one becomes a key with an empty value.
        const std::size_t eq = l.find('=');
        current->setKey(trim(l.substr(0, eq)),
                        eq == std::string_view::npos ? std::string_view() : trim(l.substr(eq + 1)));
    }
}

// The pointer leads into the vector and holds only until keys are added or removed.
Config::Key* Config::Group::findKey(std::string_view keyName)
{
    const auto it = keyIndex.find(foldCase(keyName));
    assert(keyIndex.size() == keys.size());
    return it == keyIndex.end() ? nullptr : &keys[it->second];
}

const Config::Key* Config::Group::findKey(std::string_view keyName) const
{
    // Casting const away is harmless here because the other overload only looks up and changes
    // nothing.
    return const_cast<Group*>(this)->findKey(keyName);
}

// Returns whether anything changed, which WriteKey uses to decide if the file needs saving. An
// existing key keeps its place and the spelling it was first given.
bool Config::Group::setKey(std::string_view keyName, std::string_view value)
{
    // The size before the push_back is the position the new key will get, so the index entry and
    // the push_back belong together.
    const auto [it, added] = keyIndex.try_emplace(foldCase(keyName), keys.size());
    if (added)
    {
        keys.push_back(Key{std::string(keyName), std::string(value)});
        return true;
    }
    Key& key = keys[it->second];
    if (key.value == value)
        return false;
    key.value = value;
    return true;
}

bool Config::Group::eraseKey(std::string_view keyName)
{
    const std::string folded = foldCase(keyName);
    const auto it = keyIndex.find(folded);
    if (it == keyIndex.end())
        return false;
    // Copied out because eraseFromIndex destroys the index entry the iterator points to.
    const std::size_t pos = it->second;
    keys.erase(keys.begin() + std::ptrdiff_t(pos));
    eraseFromIndex(keyIndex, folded, pos);
    return true;
}

Config::Group* Config::findGroup(std::string_view name)
{
    const auto it = maGroupIndex.find(foldCase(name));
    assert(maGroupIndex.size() == maGroups.size());
    return it == maGroupIndex.end() ? nullptr : &maGroups[it->second];
}

Config::Group& Config::findOrAddGroup(std::string_view name)
{
    // The returned reference holds only until the next group is added or removed, as the vector
    // may move its elements.
    const auto [it, added] = maGroupIndex.try_emplace(foldCase(name), maGroups.size());
    if (added)
        maGroups.push_back(Group{std::string(name), {}, {}});
    return maGroups[it->second];
}

const Config::Group* Config::findGroup(std::string_view name) const
{
    return const_cast<Config*>(this)->findGroup(name);
}

bool Config::HasGroup(const rtl::OString& group) const
{
    return findGroup(group.view()) != nullptr;
}

void Config::DeleteGroup(const rtl::OString& group)
{
    const std::string folded = foldCase(group.view());
    const auto it = maGroupIndex.find(folded);
    if (it == maGroupIndex.end())
        return;
    const std::size_t pos = it->second;
    maGroups.erase(maGroups.begin() + std::ptrdiff_t(pos));
    eraseFromIndex(maGroupIndex, folded, pos);
    mbModified = true;
}

rtl::OString Config::GetGroupName(sal_uInt16 index) const
{
    if (index >= maGroups.size())
        return rtl::OString();
    return rtl::OString(maGroups[index].name);
}

rtl::OString Config::ReadKey(const rtl::OString& key, const rtl::OString& defaultValue) const
{
    // Only a missing group or key yields the default; a key that is present with an empty value
    // yields the empty string.
    if (const Group* g = findGroup(msGroup.view()))
        if (const Key* k = g->findKey(key.view()))
            return rtl::OString(k->value);
    return defaultValue;
}

void Config::WriteKey(const rtl::OString& key, const rtl::OString& value)
{
    // Line ends inside a value would break the file's structure.
    std::string v(value.view());
    for (char& c : v)
        if (c == '\n' || c == '\r')
            c = ' ';
    // The group is created on the first write to it. A new group has no keys, so setKey then
    // returns true and the new group is marked for saving too.
    Group& g = findOrAddGroup(msGroup.view());
    if (g.setKey(key.view(), v))
        mbModified = true;
}

void Config::DeleteKey(const rtl::OString& key)
{
    // The group stays even when its last key goes, and will be written as a bare header.
    if (Group* g = findGroup(msGroup.view()))
        if (g->eraseKey(key.view()))
            mbModified = true;
}

sal_uInt16 Config::GetKeyCount() const
{
    const Group* g = findGroup(msGroup.view());
    return g ? sal_uInt16(g->keys.size()) : 0;
}

rtl::OString Config::GetKeyName(sal_uInt16 index) const
{
    const Group* g = findGroup(msGroup.view());
    if (!g || index >= g->keys.size())
        return rtl::OString();
    return rtl::OString(g->keys[index].name);
}

rtl::OString Config::ReadKey(sal_uInt16 index) const
{
    // The index counts keys in their stored order, so deleting a key shifts those behind it down
    // by one.
    const Group* g = findGroup(msGroup.view());
    if (!g || index >= g->keys.size())
        return rtl::OString();
    return rtl::OString(g->keys[index].value);
}

bool Config::Flush()
{
    if (!mbModified)
        return true;
    // The changes stay marked as pending, since there is no file to take them.
    if (msPath.empty())
        return false;
    std::ostringstream out;
    bool first = true;
    for (const Group& g : maGroups)
    {
        if (!first)
            out << "\n";
        first = false;
        out << '[' << g.name << "]\n";
        for (const Key& k : g.keys)
            out << k.name << '=' << k.value << "\n";
    }
    const std::string text = out.str();
    // The temporary file lies beside the target, so the rename stays within one file system and
    // replaces the old file in one step. The process id keeps two processes from writing the same
    // temporary file.
    const std::string tmp = msPath + ".tmp" + std::to_string(::getpid());
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f)
        return false;
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // Closing writes out what is still buffered and can fail by itself. It stands first in the
    // condition so that the file is closed even after a short write.
    ok = (std::fclose(f) == 0) && ok;
    if (!ok || std::rename(tmp.c_str(), msPath.c_str()) != 0)
    {
        // mbModified remains set, so a later Flush or the destructor tries again.
        std::remove(tmp.c_str());
        return false;
    }
    mbModified = false;
    return true;
}
