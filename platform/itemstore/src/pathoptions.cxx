// The office's path variables ("$(home)", "$(temp)", ...) and the paths of its folders.
#include <itemstore/pathoptions.hxx>

#include <basetools/urlobj.hxx>
#include <osl/file.hxx>
#include <rtl/bootstrap.hxx>
#include <rtl/ustrbuf.hxx>

#include <cstdlib>
#include <string>

#include <dlfcn.h>

namespace
{

std::string programDir()
{
    Dl_info info{};
    if (::dladdr(reinterpret_cast<void*>(&programDir), &info) && info.dli_fname)
    {
        std::string p = info.dli_fname;
        const std::size_t slash = p.rfind('/');
        if (slash != std::string::npos)
            return slash ? p.substr(0, slash) : std::string("/");
    }
    return std::string();
}

std::string parentDir(const std::string& dir)
{
    const std::size_t slash = dir.rfind('/');
    if (slash == std::string::npos || slash == 0)
        return "/";
    return dir.substr(0, slash);
}

rtl::OUString toUrl(const std::string& path)
{
    if (path.empty())
        return rtl::OUString();
    return INetURLObject::GetFileURLFromSystemPath(rtl::OUString::fromUtf8(path));
}

rtl::OUString toPath(const rtl::OUString& url)
{
    rtl::OUString path;
    if (osl::FileBase::getSystemPathFromFileURL(url, path) != osl::FileBase::E_None)
        return rtl::OUString();
    return path;
}

std::string env(const char* name, const char* fallback)
{
    const char* v = std::getenv(name);
    return v && *v ? std::string(v) : std::string(fallback);
}

} // namespace

QvtPathOptions::QvtPathOptions() = default;

rtl::OUString QvtPathOptions::GetVariable(const rtl::OUString& rawName) const
{
    const std::string name(rawName.toAsciiLowerCase().toUtf8().view());
    std::string base = name;
    bool wantPath = false;
    if (base.size() > 4 && base.ends_with("path"))
    {
        base.resize(base.size() - 4);
        wantPath = true;
    }
    else if (base.size() > 3 && base.ends_with("url"))
        base.resize(base.size() - 3);

    rtl::OUString url;
    if (base == "home" || base == "work")
        url = toUrl(env("HOME", "/"));
    else if (base == "temp")
        url = toUrl(env("TMPDIR", "/tmp"));
    else if (base == "prog")
        url = toUrl(programDir());
    else if (base == "inst")
        url = toUrl(parentDir(programDir()));
    else if (base == "user")
    {
        rtl::OUString configured;
        if (rtl::Bootstrap::get(rtl::OUString(u"UserInstallation"), configured) &&
            !configured.isEmpty())
            url = configured;
        else
            url = toUrl(env("HOME", "/") + "/.quor");
    }
    else
        return rtl::OUString();
    return wantPath ? toPath(url) : url;
}

rtl::OUString QvtPathOptions::GetUserConfigPath() const
{
    return SubstituteVariable(u"$(user)/config");
}

rtl::OUString QvtPathOptions::GetGraphicPath() const
{
    return SubstituteVariable(u"$(user)/gallery");
}

rtl::OUString QvtPathOptions::GetConfigPath() const
{
    return SubstituteVariable(u"$(inst)/share/config");
}

rtl::OUString QvtPathOptions::GetGalleryPath() const
{
    return SubstituteVariable(u"$(inst)/share/gallery;$(user)/gallery");
}

rtl::OUString QvtPathOptions::GetFingerprintPath() const
{
    rtl::OUString configured;
    if (rtl::Bootstrap::get(rtl::OUString(u"Fingerprint"), configured) && !configured.isEmpty())
        return configured;
    return toUrl("/usr/share/libexttextcat");
}

rtl::OUString QvtPathOptions::SubstituteVariable(const rtl::OUString& text) const
{
    rtl::OUStringBuffer out;
    sal_Int32 i = 0;
    const sal_Int32 n = text.getLength();
    while (i < n)
    {
        if (text[i] == u'$' && i + 1 < n && text[i + 1] == u'(')
        {
            const sal_Int32 close = text.indexOf(u')', i + 2);
            if (close > 0)
            {
                const rtl::OUString value = GetVariable(text.copy(i + 2, close - i - 2));
                if (!value.isEmpty())
                {
                    out.append(value);
                    i = close + 1;
                    continue;
                }
            }
        }
        out.append(text[i]);
        ++i;
    }
    return out.makeStringAndClear();
}
