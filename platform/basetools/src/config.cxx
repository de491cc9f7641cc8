#include <basetools/config.hxx>

#include <osl/file.hxx>

#include <cstdio>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace
{

bool equalsIgnoreCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
    {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = char(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = char(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

std::string_view trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

} // namespace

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
    maPath = std::string(rtl::OUStringToOString(path, RTL_TEXTENCODING_UTF8).view());
    read();
}

Config::~Config()
{
    Flush();
}

void Config::read()
{
    if (maPath.empty())
        return;
    std::ifstream in(maPath, std::ios::binary);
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
            std::string name(
                trim(l.substr(1, close == std::string_view::npos ? l.size() - 1 : close - 1)));
            current = findGroup(name);
            if (!current)
            {
                maGroups.push_back(Group{name, {}});
                current = &maGroups.back();
            }
            continue;
        }
        if (!current)
            continue; // keys before any group belong to none
        const std::size_t eq = l.find('=');
        std::string name(trim(l.substr(0, eq)));
        std::string value(eq == std::string_view::npos ? std::string_view()
                                                       : trim(l.substr(eq + 1)));
        bool replaced = false;
        for (Key& k : current->keys)
            if (equalsIgnoreCase(k.name, name))
            {
                k.value = value;
                replaced = true;
                break;
            }
        if (!replaced)
            current->keys.push_back(Key{std::move(name), std::move(value)});
    }
}

Config::Group* Config::findGroup(std::string_view name)
{
    for (Group& g : maGroups)
        if (equalsIgnoreCase(g.name, name))
            return &g;
    return nullptr;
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
    for (auto it = maGroups.begin(); it != maGroups.end(); ++it)
        if (equalsIgnoreCase(it->name, group.view()))
        {
            maGroups.erase(it);
            mbModified = true;
            return;
        }
}

rtl::OString Config::GetGroupName(sal_uInt16 index) const
{
    if (index >= maGroups.size())
        return rtl::OString();
    return rtl::OString(maGroups[index].name);
}

rtl::OString Config::ReadKey(const rtl::OString& key, const rtl::OString& defaultValue) const
{
    if (const Group* g = findGroup(maGroup.view()))
        for (const Key& k : g->keys)
            if (equalsIgnoreCase(k.name, key.view()))
                return rtl::OString(k.value);
    return defaultValue;
}

void Config::WriteKey(const rtl::OString& key, const rtl::OString& value)
{
    // Line ends inside a value would break the file's structure.
    std::string v(value.view());
    for (char& c : v)
        if (c == '\n' || c == '\r')
            c = ' ';
    Group* g = findGroup(maGroup.view());
    if (!g)
    {
        maGroups.push_back(Group{std::string(maGroup.view()), {}});
        g = &maGroups.back();
    }
    for (Key& k : g->keys)
        if (equalsIgnoreCase(k.name, key.view()))
        {
            if (k.value != v)
            {
                k.value = v;
                mbModified = true;
            }
            return;
        }
    g->keys.push_back(Key{std::string(key.view()), v});
    mbModified = true;
}

void Config::DeleteKey(const rtl::OString& key)
{
    if (Group* g = findGroup(maGroup.view()))
        for (auto it = g->keys.begin(); it != g->keys.end(); ++it)
            if (equalsIgnoreCase(it->name, key.view()))
            {
                g->keys.erase(it);
                mbModified = true;
                return;
            }
}

sal_uInt16 Config::GetKeyCount() const
{
    const Group* g = findGroup(maGroup.view());
    return g ? sal_uInt16(g->keys.size()) : 0;
}

rtl::OString Config::GetKeyName(sal_uInt16 index) const
{
    const Group* g = findGroup(maGroup.view());
    if (!g || index >= g->keys.size())
        return rtl::OString();
    return rtl::OString(g->keys[index].name);
}

rtl::OString Config::ReadKey(sal_uInt16 index) const
{
    const Group* g = findGroup(maGroup.view());
    if (!g || index >= g->keys.size())
        return rtl::OString();
    return rtl::OString(g->keys[index].value);
}

bool Config::Flush()
{
    if (!mbModified)
        return true;
    if (maPath.empty())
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
    const std::string tmp = maPath + ".tmp" + std::to_string(::getpid());
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f)
        return false;
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    ok = (std::fclose(f) == 0) && ok;
    if (!ok || std::rename(tmp.c_str(), maPath.c_str()) != 0)
    {
        std::remove(tmp.c_str());
        return false;
    }
    mbModified = false;
    return true;
}
