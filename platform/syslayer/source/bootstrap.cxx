// Bootstrap values from ini files, with their macros expanded, and the default ini of the process.
#include "internal.hxx"

#include <osl/file.h>
#include <osl/process.h>
#include <rtl/bootstrap.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <string>

using namespace syslayer;

namespace
{

struct Ini
{
    std::string url;    // the ini file's URL
    std::string origin; // the URL of its directory
    std::map<std::string, std::string> values;
    int refs = 0;
};

std::recursive_mutex g_lock;
std::map<std::string, std::string> g_set;
std::map<std::string, Ini*> g_handles;
Ini* g_default = nullptr;
std::string g_defaultUrl; // set by rtl_bootstrap_setIniFileName

constexpr int MAX_MACRO_DEPTH = 32; // a macro that refers to itself ends here, expanded to nothing

std::string trim(const std::string& s)
{
    std::size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b])))
        ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1])))
        --e;
    return s.substr(b, e - b);
}

// Takes a file URL or a system path (relative ones against the working directory).
std::string asUrl(const std::string& name)
{
    std::string url = name;
    if (name.compare(0, 5, "file:") != 0 && !pathToFileUrl(name, url))
        return name;
    if (url.compare(0, 5, "file:") == 0)
        return url;
    rtl::OUString cwd, abs;
    if (osl_getProcessWorkingDir(&cwd.pData) != osl_Process_E_None)
        return url;
    rtl::OUString rel = rtl::OUString::fromUtf8(url);
    if (osl_getAbsoluteFileURL(cwd.pData, rel.pData, &abs.pData) != osl_File_E_None)
        return url;
    return toUtf8(abs.pData);
}

Ini* load(const std::string& url)
{
    auto* ini = new Ini;
    ini->url = url;
    std::string::size_type slash = url.rfind('/');
    ini->origin = slash == std::string::npos ? std::string() : url.substr(0, slash);
    std::string path;
    if (!fileUrlToPath(url, path))
        return ini;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line))
    {
        line = trim(line);
        if (line.empty() || line[0] == '#' || line[0] == ';' || line[0] == '[')
            continue;
        std::string::size_type eq = line.find('=');
        if (eq == std::string::npos)
            continue;
        std::string key = trim(line.substr(0, eq));
        if (!key.empty())
            ini->values[key] = trim(line.substr(eq + 1));
    }
    return ini;
}

Ini* defaultIni()
{
    if (!g_default)
    {
        std::string url = g_defaultUrl;
        if (url.empty())
        {
            std::string exe = executablePath();
            if (!exe.empty())
                pathToFileUrl(exe + "rc", url);
        }
        g_default = load(url);
        g_default->refs = 1; // never freed
    }
    return g_default;
}

Ini* resolve(rtlBootstrapHandle h)
{
    return h ? static_cast<Ini*>(h) : defaultIni();
}

bool lookup(const std::string& name, Ini* ini, std::string& raw)
{
    auto s = g_set.find(name);
    if (s != g_set.end())
    {
        raw = s->second;
        return true;
    }
    auto v = ini->values.find(name);
    if (v != ini->values.end())
    {
        raw = v->second;
        return true;
    }
    if (name == "ORIGIN")
    {
        raw = ini->origin;
        return true;
    }
    if (const char* e = std::getenv(name.c_str()))
    {
        raw = e;
        return true;
    }
    return false;
}

std::string expand(const std::string& s, Ini* ini, int depth);

bool getExpanded(const std::string& name, Ini* ini, std::string& value, int depth)
{
    std::string raw;
    if (!lookup(name, ini, raw))
        return false;
    value = depth < MAX_MACRO_DEPTH ? expand(raw, ini, depth + 1) : std::string();
    return true;
}

std::string expand(const std::string& s, Ini* ini, int depth)
{
    std::string out;
    for (std::size_t i = 0; i < s.size();)
    {
        if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == '$')
        {
            out.push_back('$');
            i += 2;
            continue;
        }
        if (s[i] != '$')
        {
            out.push_back(s[i++]);
            continue;
        }
        std::string name;
        std::size_t next;
        if (i + 1 < s.size() && s[i + 1] == '{')
        {
            std::size_t close = s.find('}', i + 2);
            if (close == std::string::npos)
            {
                out.append(s, i, std::string::npos);
                break;
            }
            name = s.substr(i + 2, close - i - 2);
            next = close + 1;
        }
        else
        {
            next = i + 1;
            while (next < s.size() &&
                   (std::isalnum(static_cast<unsigned char>(s[next])) || s[next] == '_'))
                ++next;
            name = s.substr(i + 1, next - i - 1);
        }
        if (name.empty())
        {
            out.push_back('$');
            i = next == i + 1 ? i + 1 : next;
            continue;
        }
        std::string value;
        if (getExpanded(name, ini, value, depth))
            out += value;
        i = next;
    }
    return out;
}

sal_Bool getValue(rtlBootstrapHandle h, rtl_uString* pName, rtl_uString** ppValue,
                  rtl_uString* pDefault)
{
    if (!ppValue)
        return false;
    std::string value;
    bool found;
    {
        std::lock_guard<std::recursive_mutex> g(g_lock);
        found = getExpanded(toUtf8(pName), resolve(h), value, 0);
    }
    if (found)
        setFromUtf8(ppValue, value);
    else if (pDefault)
        rtl_uString_assign(ppValue, pDefault);
    return found;
}

} // namespace

extern "C"
{

    void rtl_bootstrap_setIniFileName(rtl_uString* pFileUri)
    {
        std::lock_guard<std::recursive_mutex> g(g_lock);
        std::string name = toUtf8(pFileUri);
        g_defaultUrl = name.empty() ? std::string() : asUrl(name);
        // Default handles are only used under the lock, so the old one can go now.
        delete g_default;
        g_default = nullptr;
    }

    sal_Bool rtl_bootstrap_get(rtl_uString* pName, rtl_uString** ppValue, rtl_uString* pDefault)
    {
        return getValue(nullptr, pName, ppValue, pDefault);
    }

    void rtl_bootstrap_set(rtl_uString* pName, rtl_uString* pValue)
    {
        std::lock_guard<std::recursive_mutex> g(g_lock);
        g_set[toUtf8(pName)] = toUtf8(pValue);
    }

    rtlBootstrapHandle rtl_bootstrap_args_open(rtl_uString* pIniName)
    {
        std::string url = asUrl(toUtf8(pIniName));
        std::lock_guard<std::recursive_mutex> g(g_lock);
        Ini*& ini = g_handles[url];
        if (!ini)
            ini = load(url);
        ++ini->refs;
        return ini;
    }

    void rtl_bootstrap_args_close(rtlBootstrapHandle h)
    {
        if (!h)
            return;
        std::lock_guard<std::recursive_mutex> g(g_lock);
        auto* ini = static_cast<Ini*>(h);
        if (--ini->refs == 0)
        {
            g_handles.erase(ini->url);
            delete ini;
        }
    }

    sal_Bool rtl_bootstrap_get_from_handle(rtlBootstrapHandle h, rtl_uString* pName,
                                           rtl_uString** ppValue, rtl_uString* pDefault)
    {
        return getValue(h, pName, ppValue, pDefault);
    }

    void rtl_bootstrap_get_iniName_from_handle(rtlBootstrapHandle h, rtl_uString** ppIniName)
    {
        std::string url;
        {
            std::lock_guard<std::recursive_mutex> g(g_lock);
            url = resolve(h)->url;
        }
        setFromUtf8(ppIniName, url);
    }

    void rtl_bootstrap_expandMacros_from_handle(rtlBootstrapHandle h, rtl_uString** pMacro)
    {
        if (!pMacro || !*pMacro)
            return;
        std::string out;
        {
            std::lock_guard<std::recursive_mutex> g(g_lock);
            out = expand(toUtf8(*pMacro), resolve(h), 0);
        }
        setFromUtf8(pMacro, out);
    }

    void rtl_bootstrap_expandMacros(rtl_uString** pMacro)
    {
        rtl_bootstrap_expandMacros_from_handle(nullptr, pMacro);
    }

} // extern "C"
