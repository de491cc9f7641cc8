// File URLs and system paths both ways, directory items and their status, and errors from errno.
#include "internal.hxx"

#include <osl/file.h>
#include <osl/process.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace syslayer
{

namespace
{
// What a replacement's temporary is called after the file's name: a person who finds one
// (the save was killed) can tell what it is.
constexpr char PARTIAL_SAVE[] = ".partial-save-";

// The '/' is in the set because encode() gets whole paths and must leave their separators alone.
// '%', '?' and '#' are not, so in a file name they become escapes and cannot be taken for URL
// syntax.
bool keepInUrl(unsigned char c)
{
    // strchr also finds the terminating zero of its string, so a zero byte would count as kept;
    // encode() tests for zero before it calls this.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::strchr("-._~!$&'()*+,;=:@/", c) != nullptr;
}

// Works on bytes, so a character outside ASCII becomes one escape per UTF-8 byte: "é" is C3 A9 and
// gives "%C3%A9".
std::string encode(const std::string& path)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string r;
    // The bytes must be unsigned: with a signed char, 0xC3 would be negative and c >> 4 would
    // index before the start of hex.
    for (unsigned char c : path)
    {
        if (c != 0 && keepInUrl(c))
        {
            r.push_back(char(c));
        }
        else
        {
            r.push_back('%');
            r.push_back(hex[c >> 4]);
            r.push_back(hex[c & 15]);
        }
    }
    return r;
}

// Returns -1 for anything but a hexadecimal digit, which decode() takes as a broken escape. Both
// cases of letters are accepted, though encode() writes capitals only.
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Fails on a broken escape, an encoded '/' (it would change the path's structure) or 0.
bool decode(const std::string& s, std::string& out)
{
    // On failure out holds what was decoded so far, so a caller may use it only after true.
    out.clear();
    for (std::size_t i = 0; i < s.size(); ++i)
    {
        if (s[i] != '%')
        {
            out.push_back(s[i]);
            continue;
        }
        // Both digits must exist: in "%4" i is 0 and 0 + 2 >= 2 fails, while "%41" has size 3 and
        // passes.
        if (i + 2 >= s.size())
            return false;
        int h = hexValue(s[i + 1]);
        int l = hexValue(s[i + 2]);
        if (h < 0 || l < 0)
            return false;
        char c = char(h * 16 + l);
        if (c == '/' || c == '\0')
            return false;
        out.push_back(c);
        // Skips the two digits; the loop's own step passes the '%'.
        i += 2;
    }
    return true;
}

bool validUtf8(const std::string& s)
{
    sal_uInt32 info = 0;
    // Converting with errors on invalid input tells whether the bytes are UTF-8.
    rtl_TextToUnicodeConverter cv = rtl_createTextToUnicodeConverter(RTL_TEXTENCODING_UTF8);
    // UTF-16 never needs more units than UTF-8 has bytes, so this size cannot run out. The extra
    // unit keeps the buffer from being empty for an empty string.
    std::vector<sal_Unicode> buf(s.size() + 1);
    sal_Size used = 0;
    rtl_convertTextToUnicode(
        cv, nullptr, s.data(), s.size(), buf.data(), buf.size(),
        RTL_TEXTTOUNICODE_FLAGS_UNDEFINED_ERROR | RTL_TEXTTOUNICODE_FLAGS_MBUNDEFINED_ERROR |
            RTL_TEXTTOUNICODE_FLAGS_INVALID_ERROR | RTL_TEXTTOUNICODE_FLAGS_FLUSH,
        &info, &used);
    return !(info & RTL_TEXTTOUNICODE_INFO_ERROR);
}

// "scheme:" before any '/', '?' or '#'.
bool hasScheme(const std::string& s)
{
    // A colon after a '/' does not count, as the scan stops at the slash: "a:b" has a scheme,
    // "./a:b" has none.
    std::size_t i = 0;
    if (s.empty() || !std::isalpha(static_cast<unsigned char>(s[0])))
        return false;
    while (i < s.size() && (std::isalnum(static_cast<unsigned char>(s[i])) || s[i] == '+' ||
                            s[i] == '-' || s[i] == '.'))
        ++i;
    return i < s.size() && s[i] == ':';
}

// Only s is folded, so the prefix must be given in lower case.
bool startsWithNoCase(const std::string& s, const char* prefix)
{
    std::size_t n = std::strlen(prefix);
    if (s.size() < n)
        return false;
    for (std::size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i])
            return false;
    return true;
}

// Removes "." and ".." segments of an absolute path ("/..." form).
std::string removeDots(const std::string& path)
{
    // Splits at each '/', collects the segments that stay and joins them again: "/a/./b/../c"
    // gives a, then b, drops b at "..", and ends as "/a/c".
    std::vector<std::string> segs;
    std::size_t i = 1;
    bool trailingSlash = false;
    // The bound is inclusive so that a path ending in '/' yields one last empty segment; "/a/"
    // gives "a" and "", which join to "/a/" again.
    while (i <= path.size())
    {
        std::size_t j = path.find('/', i);
        if (j == std::string::npos)
            j = path.size();
        std::string seg = path.substr(i, j - i);
        trailingSlash = false;
        if (seg == ".")
        {
            trailingSlash = true;
        }
        else if (seg == "..")
        {
            // A ".." at the root has nothing to remove and is dropped, so the result cannot climb
            // above "/".
            if (!segs.empty())
                segs.pop_back();
            trailingSlash = true;
        }
        else
        {
            segs.push_back(seg);
        }
        i = j + 1;
    }
    std::string r;
    for (const std::string& s : segs)
        r += "/" + s;
    // A path that ends in "." or ".." names a folder: "/a/b/.." becomes "/a/".
    if (r.empty() || trailingSlash)
        r += "/";
    // "/a//b" keeps its empty segment; "/a/" keeps its trailing slash through the empty last
    // segment.
    return r;
}

} // namespace

bool pathToFileUrl(const std::string& path, std::string& url)
{
    // A relative path such as "a:b" would read as a URL with scheme "a", so it is refused.
    if (path.empty() || hasScheme(path) || path.compare(0, 2, "//") == 0)
        return false;
    if (!validUtf8(path))
        return false;
    url = path[0] == '/' ? "file://" + encode(path) : encode(path);
    return true;
}

bool fileUrlToPath(const std::string& url, std::string& path)
{
    std::string rest;
    if (startsWithNoCase(url, "file:"))
    {
        rest = url.substr(5);
        if (rest.compare(0, 2, "//") == 0)
        {
            std::size_t slash = rest.find('/', 2);
            std::string host =
                rest.substr(2, slash == std::string::npos ? std::string::npos : slash - 2);
            if (!host.empty() && !startsWithNoCase(host, "localhost"))
                return false;
            // The test above checks the beginning only; together with the length 9 it admits
            // exactly "localhost", in any case, and not "localhost2".
            if (!host.empty() && host.size() != 9)
                return false;
            rest = slash == std::string::npos ? "/" : rest.substr(slash);
        }
        if (rest.empty() || rest[0] != '/')
            return false;
    }
    else
    {
        if (url.empty() || hasScheme(url))
            return false;
        rest = url;
    }
    // Must come before decoding: a bare '?' or '#' starts a query or fragment, while "%3F" is part
    // of a file name and may turn into '?'.
    if (rest.find_first_of("?#") != std::string::npos)
        return false;
    std::string decoded;
    if (!decode(rest, decoded) || !validUtf8(decoded))
        return false;
    path = decoded;
    return true;
}

// Returns an empty string when the link cannot be read; callers must allow for that.
std::string executablePath()
{
    char buf[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0)
        return {};
    // readlink writes no terminating zero, so the length has to come from its result.
    return std::string(buf, std::size_t(n));
}

} // namespace syslayer

using namespace syslayer;

// What an oslDirectoryItem points to. It holds names, not an open file, so the status is read
// afresh at each query and the file may have vanished since.
struct oslDirectoryItemImpl
{
    std::string path;
    std::string url;
};

namespace
{

// Errors without a case of their own, ENOSPC for instance, all become osl_File_E_invalidError.
oslFileError fromErrno(int e)
{
    switch (e)
    {
    case 0:
        return osl_File_E_None;
    case EPERM:
        return osl_File_E_PERM;
    case ENOENT:
        return osl_File_E_NOENT;
    case EACCES:
        return osl_File_E_ACCES;
    case ENOTDIR:
        return osl_File_E_NOTDIR;
    case EISDIR:
        return osl_File_E_ISDIR;
    case EINVAL:
        return osl_File_E_INVAL;
    case ENAMETOOLONG:
        return osl_File_E_NAMETOOLONG;
    case ELOOP:
        return osl_File_E_LOOP;
    case ENOMEM:
        return osl_File_E_NOMEM;
    case EIO:
        return osl_File_E_IO;
    default:
        return osl_File_E_invalidError;
    }
}

} // namespace

extern "C"
{

    oslFileError osl_getFileURLFromSystemPath(rtl_uString* pSystemPath, rtl_uString** ppFileURL)
    {
        std::string url;
        if (!ppFileURL || !pathToFileUrl(toUtf8(pSystemPath), url))
            return osl_File_E_INVAL;
        setFromUtf8(ppFileURL, url);
        return osl_File_E_None;
    }

    oslFileError osl_getSystemPathFromFileURL(rtl_uString* pFileURL, rtl_uString** ppSystemPath)
    {
        std::string path;
        if (!ppSystemPath || !fileUrlToPath(toUtf8(pFileURL), path))
            return osl_File_E_INVAL;
        setFromUtf8(ppSystemPath, path);
        return osl_File_E_None;
    }

    oslFileError osl_getAbsoluteFileURL(rtl_uString* pBase, rtl_uString* pRelative,
                                        rtl_uString** ppAbsolute)
    {
        if (!ppAbsolute)
            return osl_File_E_INVAL;
        std::string rel = toUtf8(pRelative);
        std::string path;
        if (startsWithNoCase(rel, "file:"))
        {
            if (!fileUrlToPath(rel, path))
                return osl_File_E_INVAL;
        }
        else
        {
            std::string basePath, relPath;
            if (hasScheme(rel) || (!rel.empty() && !fileUrlToPath(rel, relPath)))
                return osl_File_E_INVAL;
            if (!relPath.empty() && relPath[0] == '/')
            {
                path = relPath;
            }
            else
            {
                std::string base = toUtf8(pBase);
                if (!startsWithNoCase(base, "file:") || !fileUrlToPath(base, basePath))
                    return osl_File_E_INVAL;
                if (basePath.empty() || basePath.back() != '/')
                    basePath += '/';
                path = basePath + relPath;
            }
        }
        std::string url;
        if (!pathToFileUrl(removeDots(path), url))
            return osl_File_E_INVAL;
        // An empty or "." relative part gives the base itself, without a trailing slash.
        if (url.size() > 8 && url.back() == '/' && (rel.empty() || rel.back() != '/'))
            url.pop_back();
        setFromUtf8(ppAbsolute, url);
        return osl_File_E_None;
    }

    oslFileError osl_getDirectoryItem(rtl_uString* pFileURL, oslDirectoryItem* pItem)
    {
        if (!pItem)
            return osl_File_E_INVAL;
        *pItem = nullptr;
        std::string url = toUtf8(pFileURL), path;
        if (!fileUrlToPath(url, path) || path.empty() || path[0] != '/')
            return osl_File_E_INVAL;
        struct stat st;
        // stat follows links and fails on one whose target is missing; lstat then still finds the
        // link itself. If both fail, errno is that of lstat.
        if (stat(path.c_str(), &st) != 0 && lstat(path.c_str(), &st) != 0)
            return fromErrno(errno);
        auto* item = new (std::nothrow) oslDirectoryItemImpl{path, url};
        if (!item)
            return osl_File_E_NOMEM;
        *pItem = item;
        return osl_File_E_None;
    }

    oslFileError osl_releaseDirectoryItem(oslDirectoryItem item)
    {
        if (!item)
            return osl_File_E_INVAL;
        delete item;
        return osl_File_E_None;
    }

    // Fills only the fields asked for in the mask and marks each in uValidFields. The caller
    // should read a field only if its bit is set.
    oslFileError osl_getFileStatus(oslDirectoryItem item, oslFileStatus* st, sal_uInt32 mask)
    {
        if (!item || !st)
            return osl_File_E_INVAL;
        struct stat s;
        if (stat(item->path.c_str(), &s) != 0 && lstat(item->path.c_str(), &s) != 0)
            return fromErrno(errno);
        st->uValidFields = 0;
        if (mask & osl_FileStatus_Mask_Type)
        {
            if (S_ISDIR(s.st_mode))
                st->eType = osl_File_Type_Directory;
            else if (S_ISREG(s.st_mode))
                st->eType = osl_File_Type_Regular;
            else if (S_ISFIFO(s.st_mode))
                st->eType = osl_File_Type_Fifo;
            else if (S_ISSOCK(s.st_mode))
                st->eType = osl_File_Type_Socket;
            else if (S_ISLNK(s.st_mode))
                st->eType = osl_File_Type_Link; // a link whose target is missing
            else
                st->eType = osl_File_Type_Special;
            st->uValidFields |= osl_FileStatus_Mask_Type;
        }
        if (mask & osl_FileStatus_Mask_FileSize)
        {
            st->uFileSize = sal_uInt64(s.st_size);
            st->uValidFields |= osl_FileStatus_Mask_FileSize;
        }
        if (mask & osl_FileStatus_Mask_ModifyTime)
        {
            st->aModifyTime.Seconds = sal_uInt32(s.st_mtim.tv_sec);
            st->aModifyTime.Nanosec = sal_uInt32(s.st_mtim.tv_nsec);
            st->uValidFields |= osl_FileStatus_Mask_ModifyTime;
        }
        if (mask & osl_FileStatus_Mask_FileName)
        {
            std::string p = item->path;
            // Final slashes go first, or "/tmp/dir/" would give an empty name instead of "dir".
            // The root keeps its slash and so has an empty name.
            while (p.size() > 1 && p.back() == '/')
                p.pop_back();
            setFromUtf8(&st->ustrFileName, p.substr(p.rfind('/') + 1));
            st->uValidFields |= osl_FileStatus_Mask_FileName;
        }
        if (mask & osl_FileStatus_Mask_FileURL)
        {
            std::string u;
            pathToFileUrl(item->path, u);
            setFromUtf8(&st->ustrFileURL, u);
            st->uValidFields |= osl_FileStatus_Mask_FileURL;
        }
        return osl_File_E_None;
    }

    // The path must not be null. A folder that cannot be opened and a file that cannot be removed
    // are passed over silently.
    void osl_removePartialSaves(const char* pSystemPath)
    {
        const std::string aPath(pSystemPath);
        const size_t nSlash = aPath.rfind('/');
        const std::string aFolder = nSlash == std::string::npos ? "." : aPath.substr(0, nSlash + 1);
        // For "a.odt" the prefix is "a.odt.partial-save-", 19 characters, so a match has 25.
        const std::string aPrefix =
            (nSlash == std::string::npos ? aPath : aPath.substr(nSlash + 1)) + PARTIAL_SAVE;
        DIR* pDir = ::opendir(aFolder.c_str());
        if (!pDir)
            return;
        while (const dirent* pEntry = ::readdir(pDir))
        {
            const std::string aName = pEntry->d_name;
            // Exactly the prefix and mkstemp's six characters: no other file is touched.
            if (aName.size() == aPrefix.size() + 6 &&
                aName.compare(0, aPrefix.size(), aPrefix) == 0)
                ::unlink((aFolder + "/" + aName).c_str());
        }
        ::closedir(pDir);
    }

    // Writes a temporary file beside the target and renames it over the old one, so readers see
    // either the old contents or the new ones, never a part. Returns 0 or an errno value, not an
    // oslFileError.
    int osl_replaceFileContents(const char* pSystemPath, const void* pBytes, sal_Size nSize)
    {
        // Saves cut short (a kill, a crash) left their partial files: this save replaces them.
        osl_removePartialSaves(pSystemPath);
        // A replaced file keeps its permissions (a private file stays private).
        struct stat aOld;
        // aOld is filled only if stat succeeds, so later code may read it only when bReplaces is
        // true.
        const bool bReplaces = ::stat(pSystemPath, &aOld) == 0 && S_ISREG(aOld.st_mode);
        // The same folder means the same file system, which rename requires. mkstemp needs the six
        // X at the very end and overwrites them in place.
        std::string aTemp = std::string(pSystemPath) + PARTIAL_SAVE + "XXXXXX";
        const int nFd = ::mkstemp(aTemp.data());
        if (nFd < 0)
            return errno;
        const char* p = static_cast<const char*>(pBytes);
        int nErr = 0;
        while (nSize > 0)
        {
            const ssize_t n = ::write(nFd, p, nSize);
            if (n < 0 && errno == EINTR)
                continue;
            // write may take fewer bytes than offered, so the loop goes on with the rest. A result
            // of 0 counts as EIO, as it would otherwise loop forever.
            if (n <= 0)
            {
                nErr = n < 0 ? errno : EIO;
                break;
            }
            p += n;
            nSize -= sal_Size(n);
        }
        // The data must reach the disk before the rename, or a power cut could leave the new name
        // on an incomplete file.
        if (nErr == 0 && ::fsync(nFd) != 0)
            nErr = errno;
        // The descriptor is closed whatever happened before, but an earlier error is the one
        // reported.
        if (::close(nFd) != 0 && nErr == 0)
            nErr = errno;
        if (nErr == 0)
        {
            // mkstemp makes the file private; a new file gets the usual permissions.
            const mode_t nMask = ::umask(0);
            ::umask(nMask);
            // With a umask of 022 a new file gets 0666 & ~022 = 0644. The mode is set before the
            // rename, so the file does not appear under its final name with the wrong permissions.
            if (::chmod(aTemp.c_str(), bReplaces ? aOld.st_mode & 07777 : 0666 & ~nMask) != 0 ||
                std::rename(aTemp.c_str(), pSystemPath) != 0)
                nErr = errno;
        }
        // The rename is the last step that can fail, so after any error the target is still the
        // old file and only the temporary has to go.
        if (nErr != 0)
            ::unlink(aTemp.c_str());
        return nErr;
    }

} // extern "C"
