// Loads modules through dlopen, relative to another module or by name, and finds their symbols.
#include "internal.hxx"

#include <osl/module.h>

#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <cctype>
#include <string>
#include <vector>

using syslayer::toUtf8;

namespace
{

// One text per thread, so a failure in one thread does not overwrite the message another is about
// to read.
thread_local std::string t_error;

void setError(const char* text)
{
    t_error = text ? text : "unknown error";
}

// Turns a Windows library name into a Linux one and leaves other names alone: "dir/Foo.DLL"
// becomes "dir/libFoo.so". The stem keeps its case here; loadPath() tries the lower-case form.
std::string mapName(const std::string& name)
{
    std::string::size_type slash = name.rfind('/');
    std::string dir = slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
    std::string file = slash == std::string::npos ? name : name.substr(slash + 1);
    // A file called just ".dll" has no stem and stays as it is.
    if (file.size() > 4)
    {
        std::string ext = file.substr(file.size() - 4);
        for (char& c : ext)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        if (ext == ".dll")
        {
            std::string stem = file.substr(0, file.size() - 4);
            std::string lower = stem;
            for (char& c : lower)
                c = char(std::tolower(static_cast<unsigned char>(c)));
            // The ODBC driver manager is unixODBC's here.
            file = lower == "odbc32" ? "libodbc.so.2" : "lib" + stem + ".so";
        }
    }
    return dir + file;
}

// Without the NOW flag symbols are bound lazily, and without GLOBAL they stay hidden from modules
// loaded later.
int dlMode(sal_Int32 mode)
{
    int m = (mode & SAL_LOADMODULE_NOW) ? RTLD_NOW : RTLD_LAZY;
    m |= (mode & SAL_LOADMODULE_GLOBAL) ? RTLD_GLOBAL : RTLD_LOCAL;
    return m;
}

// Gives the file of the module that contains the address, or an empty string if no loaded module
// does.
std::string fileOfAddress(void* address)
{
    Dl_info info;
    if (!address || !dladdr(address, &info) || !info.dli_fname || !*info.dli_fname)
        return {};
    std::string file = info.dli_fname;
    // Callers cut the folder off this name, so a relative one is made absolute: first against the
    // current directory, then by taking the program's own path.
    if (file.find('/') == std::string::npos || file[0] != '/')
    {
        char buf[PATH_MAX];
        // The main program may be reported by the name it was started with.
        std::string exe = syslayer::executablePath();
        if (realpath(file.c_str(), buf))
            file = buf;
        else if (!exe.empty())
            file = exe;
    }
    return file;
}

// Accepts a file URL or a system path (or a bare file name for the loader's search).
oslModule loadPath(std::string name, sal_Int32 mode)
{
    if (name.empty())
    {
        setError("empty module name");
        return nullptr;
    }
    if (name.compare(0, 5, "file:") == 0)
    {
        std::string path;
        if (!syslayer::fileUrlToPath(name, path))
        {
            setError(("not a valid file URL: " + name).c_str());
            return nullptr;
        }
        name = path;
    }
    const std::string mapped = mapName(name);
    std::vector<std::string> candidates{mapped};
    // Only names that mapName() changed get a second try in lower case. Folders keep their case,
    // since Linux file systems usually tell "Lib" from "lib".
    if (mapped != name)
    {
        // Windows names are case-blind; our libraries are named in lower case.
        std::string lower = mapped;
        std::string::size_type slash = lower.rfind('/');
        for (std::string::size_type i = slash == std::string::npos ? 0 : slash + 1;
             i < lower.size(); ++i)
            lower[i] = char(std::tolower(static_cast<unsigned char>(lower[i])));
        if (lower != mapped)
            candidates.push_back(lower);
    }
    std::string firstError;
    void* h = nullptr;
    for (std::string file : candidates)
    {
        if (file.find('/') == std::string::npos)
        {
            // A plain name is first looked for in the program directory, where this library
            // lies; the loader's own search would depend on who calls dlopen.
            std::string self = fileOfAddress(reinterpret_cast<void*>(&osl_loadModule));
            std::string::size_type slash = self.rfind('/');
            if (slash != std::string::npos &&
                access((self.substr(0, slash + 1) + file).c_str(), F_OK) == 0)
                file = self.substr(0, slash + 1) + file;
        }
        // Clears an older message, so that the one read after a failure belongs to this dlopen.
        dlerror();
        h = dlopen(file.c_str(), dlMode(mode));
        if (h)
            break;
        // The first candidate's message is kept, as it speaks of the name nearest to what the
        // caller asked for.
        if (firstError.empty())
        {
            const char* e = dlerror();
            firstError = e ? e : "cannot load " + file;
        }
    }
    if (!h)
    {
        setError(firstError.c_str());
        return nullptr;
    }
    // After a success osl_getModuleError() returns an empty string on this thread.
    t_error.clear();
    return h;
}

} // namespace

extern "C"
{

    void osl_mapModuleName(rtl_uString* name, rtl_uString** mapped)
    {
        syslayer::setFromUtf8(mapped, mapName(toUtf8(name)));
    }

    oslModule osl_loadModule(rtl_uString* name, sal_Int32 mode)
    {
        return loadPath(toUtf8(name), mode);
    }

    oslModule osl_loadModuleAscii(const char* name, sal_Int32 mode)
    {
        return loadPath(name ? name : "", mode);
    }

    // The anchor is a function in some loaded module, and the name is resolved in that module's
    // folder. With an anchor in "/opt/app/liba.so", "foo.dll" becomes "/opt/app/foo.dll" and
    // loadPath() maps it to "/opt/app/libfoo.so".
    oslModule osl_loadModuleRelativeAscii(oslGenericFunction base, const char* relative,
                                          sal_Int32 mode)
    {
        std::string rel = relative ? relative : "";
        // A full path or file URL needs no anchor, so base is not looked at in these two cases.
        if (!rel.empty() && rel[0] == '/')
            return loadPath(rel, mode);
        if (rel.compare(0, 5, "file:") == 0)
            return loadPath(rel, mode);
        std::string file = fileOfAddress(reinterpret_cast<void*>(base));
        std::string::size_type slash = file.rfind('/');
        if (slash == std::string::npos)
        {
            setError("cannot find the library of the anchor function");
            return nullptr;
        }
        return loadPath(file.substr(0, slash + 1) + rel, mode);
    }

    oslModule osl_loadModuleRelative(oslGenericFunction base, rtl_uString* relative, sal_Int32 mode)
    {
        std::string rel = toUtf8(relative);
        return osl_loadModuleRelativeAscii(base, rel.c_str(), mode);
    }

    // dlclose gives back one reference; the module stays in memory while other loads of it are
    // outstanding.
    void osl_unloadModule(oslModule h)
    {
        if (h)
            dlclose(h);
    }

    void* osl_getSymbol(oslModule h, rtl_uString* name)
    {
        return reinterpret_cast<void*>(osl_getAsciiFunctionSymbol(h, toUtf8(name).c_str()));
    }

    oslGenericFunction osl_getFunctionSymbol(oslModule h, rtl_uString* name)
    {
        return osl_getAsciiFunctionSymbol(h, toUtf8(name).c_str());
    }

    // The other two symbol lookups end here. The name is matched exactly, without the mapping that
    // module names get.
    oslGenericFunction osl_getAsciiFunctionSymbol(oslModule h, const char* symbol)
    {
        if (!h || !symbol)
        {
            setError("no module or no symbol name");
            return nullptr;
        }
        dlerror();
        void* p = dlsym(h, symbol);
        // A symbol whose address really is null counts as not found; dlerror then has nothing to
        // say and the fixed text is used.
        if (!p)
        {
            const char* e = dlerror();
            setError(e ? e : "symbol is null");
            return nullptr;
        }
        t_error.clear();
        return reinterpret_cast<oslGenericFunction>(p);
    }

    // On false the target string is left as it was, and no error text is set.
    sal_Bool osl_getModuleURLFromAddress(void* address, rtl_uString** url)
    {
        std::string file = fileOfAddress(address);
        std::string u;
        if (file.empty() || !syslayer::pathToFileUrl(file, u))
            return false;
        syslayer::setFromUtf8(url, u);
        return true;
    }

    sal_Bool osl_getModuleURLFromFunctionAddress(oslGenericFunction f, rtl_uString** url)
    {
        return osl_getModuleURLFromAddress(reinterpret_cast<void*>(f), url);
    }

    // The pointer leads into this thread's string, so it holds only until the next load or symbol
    // lookup on the same thread; copy the text to keep it.
    const char* osl_getModuleError(void)
    {
        return t_error.c_str();
    }

} // extern "C"
