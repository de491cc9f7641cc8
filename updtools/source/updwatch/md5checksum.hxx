// MD5 digests rendered as 32 lower-case hexadecimal digits.
#pragma once

#include <sal/types.h>

#include <cstddef>
#include <cstdio>
#include <stdexcept>
#include <string>

/** A read error while digesting an open file. */
class CFileException : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

/** MD5 digests (RFC 1321) rendered as 32 lower-case hexadecimal digits. */
class CMD5Checksum
{
public:
    /** Digest of the file at rPath; throws CFileException when it cannot be opened or read. */
    static std::string GetMD5(const std::string& rPath);
    /** Digest of an open file, read in blocks of 1024 bytes from its current position. */
    static std::string GetMD5(std::FILE* pFile);
    static std::string GetMD5(const sal_uInt8* pBuffer, std::size_t nLength);

    CMD5Checksum();
    void Update(const sal_uInt8* pData, std::size_t nLength);
    std::string Final();

private:
    void Transform(const sal_uInt8* pBlock);

    sal_uInt32 m_aState[4];
    sal_uInt64 m_nBitCount;
    sal_uInt8 m_aBuffer[64];
};
