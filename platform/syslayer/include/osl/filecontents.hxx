// A whole file read into a string, with the reason when it cannot be: one reader for every
// library, each caller choosing what a missing or unreadable file means to it.

#ifndef OSL_FILECONTENTS_HXX
#define OSL_FILECONTENTS_HXX

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace osl
{
// How reading a whole file went. nErrno is 0 when the file was read; otherwise the errno of the
// step that failed: the opening (ENOENT for a missing file, EACCES, ...) or the reading (EISDIR
// for a folder, EIO, EFBIG past the size cap). bOpened tells which step it was.
struct FileRead
{
    int nErrno = 0;
    bool bOpened = false;
    explicit operator bool() const { return nErrno == 0; }
};

// Reads the file at the system path into rContents, its bytes as they are (NULs, any encoding).
// Files whose size the system does not know beforehand (/proc) read to their end. On a failure
// rContents is left empty, so a caller that treats an unreadable file as empty may use it as it is.
[[nodiscard]] inline FileRead readFileContents(const std::string& rSystemPath,
                                               std::string& rContents,
                                               std::size_t nMaxSize = SIZE_MAX)
{
    rContents.clear();
    std::FILE* pFile = std::fopen(rSystemPath.c_str(), "rb");
    if (!pFile)
        return {errno ? errno : EIO, false};
    FileRead aResult{0, true};
    char aBuffer[8192];
    std::size_t n;
    while ((n = std::fread(aBuffer, 1, sizeof aBuffer, pFile)) > 0)
    {
        if (n > nMaxSize - rContents.size())
        {
            aResult.nErrno = EFBIG;
            break;
        }
        rContents.append(aBuffer, n);
    }
    if (aResult.nErrno == 0 && std::ferror(pFile))
        aResult.nErrno = errno ? errno : EIO;
    std::fclose(pFile);
    if (aResult.nErrno != 0)
        rContents.clear();
    return aResult;
}
} // namespace osl

#endif
