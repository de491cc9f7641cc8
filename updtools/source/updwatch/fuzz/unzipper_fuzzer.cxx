// Archives of any shape unpack only inside the target folder and within the size limits.
#include "unzipper.hxx"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{
// Kept for the whole run and removed at its end; never destroyed, so the exit handler that
// removes it still finds its name.
const std::filesystem::path& workFolder()
{
    static const std::filesystem::path* s_pFolder = []
    {
        char aTemplate[] = "/tmp/unzipfuzz.XXXXXX";
        const char* p = ::mkdtemp(aTemplate);
        if (!p)
            std::abort();
        auto* pFolder = new std::filesystem::path(p);
        std::atexit(
            []
            {
                std::error_code aError;
                std::filesystem::remove_all(workFolder(), aError);
            });
        return pFolder;
    }();
    return *s_pFolder;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    const std::filesystem::path& rWork = workFolder();
    const std::filesystem::path aArchive = rWork / "in.zip";
    const std::filesystem::path aTarget = rWork / "out";
    {
        std::ofstream aFile(aArchive, std::ios::binary | std::ios::trunc);
        aFile.write(reinterpret_cast<const char*>(pData), std::streamsize(nSize));
    }
    CUnzipper aZipper;
    if (aZipper.OpenArchive(aArchive.string()))
    {
        aZipper.SetLimits(1 << 20, 4 << 20);
        aZipper.ExtractAll(aTarget.string(), false);
        aZipper.CloseArchive();
    }
    // Nothing but the archive and the target folder may have appeared beside them.
    for (const auto& rEntry : std::filesystem::directory_iterator(rWork))
        if (rEntry.path() != aArchive && rEntry.path() != aTarget)
            std::abort();
    std::uintmax_t nBytes = 0;
    if (std::filesystem::exists(aTarget))
    {
        for (const auto& rEntry : std::filesystem::recursive_directory_iterator(aTarget))
        {
            if (rEntry.is_symlink())
                std::abort();
            if (rEntry.is_regular_file())
                nBytes += rEntry.file_size();
        }
        std::filesystem::permissions(aTarget, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add);
        for (const auto& rEntry : std::filesystem::recursive_directory_iterator(aTarget))
            std::filesystem::permissions(rEntry.path(), std::filesystem::perms::owner_write,
                                         std::filesystem::perm_options::add);
        std::filesystem::remove_all(aTarget);
    }
    if (nBytes > (4u << 20))
        std::abort();
    return 0;
}
