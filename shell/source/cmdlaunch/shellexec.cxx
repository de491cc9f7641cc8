// Prepares a command for the system shell execute and builds the opener's arguments for a file or
// URL.
#include "shellexec.hxx"

#include <osl/file.h>
#include <rtl/string.hxx>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace
{

// The directory item is fetched just to see whether the lookup succeeds, and is released again at
// once. A path that cannot be turned into a file URL counts as not existing.
bool pathExists(const rtl::OUString& rPath)
{
    rtl::OUString aUrl;
    if (osl_getFileURLFromSystemPath(rPath.pData, &aUrl.pData) != osl_File_E_None)
        return false;
    oslDirectoryItem pItem = nullptr;
    if (osl_getDirectoryItem(aUrl.pData, &pItem) != osl_File_E_None)
        return false;
    osl_releaseDirectoryItem(pItem);
    return true;
}

std::string toSystem(const rtl::OUString& r)
{
    return std::string(r.toUtf8().view());
}

} // namespace

rtl::OUString PrepareCommand(const rtl::OUString& rCommand)
{
    rtl::OUString aUrl;
    if (osl_getFileURLFromSystemPath(rCommand.pData, &aUrl.pData) == osl_File_E_None)
    {
        const sal_Int32 nAnchor =
            std::max(rCommand.lastIndexOf(u".htm#"), rCommand.lastIndexOf(u".html#"));
        // A file whose real name contains the anchor text is left whole, so the disk is asked
        // before anything is cut.
        if (nAnchor < 0 || pathExists(rCommand))
            return rCommand;
        // The search starts at the last match, so an earlier '#' survives: in
        // "/docs/a.htm#x/b.html#y" the later match is at 15, its '#' at 20, and the first 20
        // characters remain.
        const sal_Int32 nHash = rCommand.indexOf(u'#', nAnchor);
        return rCommand.copy(0, nHash);
    }
    rtl::OUString aPath;
    if (osl_getSystemPathFromFileURL(rCommand.pData, &aPath.pData) == osl_File_E_None)
        return aPath;
    return rCommand;
}

std::vector<std::string> OpenerArguments(const std::string& rOpener, const rtl::OUString& rTarget,
                                         const rtl::OUString& rParameter)
{
    std::string aTarget = toSystem(rTarget);
    if (!aTarget.empty() && aTarget[0] == '-')
        aTarget = "./" + aTarget;
    std::vector<std::string> aArgs{rOpener, aTarget};
    if (!rParameter.isEmpty())
        aArgs.push_back(toSystem(rParameter));
    return aArgs;
}

bool IsProgram(const rtl::OUString& rTarget)
{
    const std::string aPath = toSystem(rTarget);
    struct stat aStat
    {
    };
    // stat follows symbolic links, so a link to an executable counts as a program. The regular
    // file test keeps out directories, whose execute permission means something else. A target
    // that is no existing path, such as a web link, gives false.
    return ::stat(aPath.c_str(), &aStat) == 0 && S_ISREG(aStat.st_mode) &&
           ::access(aPath.c_str(), X_OK) == 0;
}
