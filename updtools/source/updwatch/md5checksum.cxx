// MD5 digests of buffers and files, the file kept from other writers while it is read.
#include "md5checksum.hxx"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include <fcntl.h>
#include <sys/file.h>

namespace
{
constexpr sal_uInt32 MD5_SINES[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};
constexpr int MD5_SHIFTS[16] = {7, 12, 17, 22, 5, 9, 14, 20, 4, 11, 16, 23, 6, 10, 15, 21};

sal_uInt32 rotateLeft(sal_uInt32 n, int nBits)
{
    return (n << nBits) | (n >> (32 - nBits));
}

struct FileCloser
{
    void operator()(std::FILE* p) const { std::fclose(p); }
};
} // namespace

CMD5Checksum::CMD5Checksum()
    : m_aState{0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476}, m_nBitCount(0), m_aBuffer{}
{
}

void CMD5Checksum::Transform(const sal_uInt8* pBlock)
{
    sal_uInt32 aWords[16];
    for (int i = 0; i < 16; ++i)
        aWords[i] = sal_uInt32(pBlock[4 * i]) | sal_uInt32(pBlock[4 * i + 1]) << 8 |
                    sal_uInt32(pBlock[4 * i + 2]) << 16 | sal_uInt32(pBlock[4 * i + 3]) << 24;
    sal_uInt32 a = m_aState[0], b = m_aState[1], c = m_aState[2], d = m_aState[3];
    for (int i = 0; i < 64; ++i)
    {
        sal_uInt32 f;
        int g;
        switch (i / 16)
        {
        case 0:
            f = (b & c) | (~b & d);
            g = i;
            break;
        case 1:
            f = (d & b) | (~d & c);
            g = (5 * i + 1) % 16;
            break;
        case 2:
            f = b ^ c ^ d;
            g = (3 * i + 5) % 16;
            break;
        default:
            f = c ^ (b | ~d);
            g = (7 * i) % 16;
            break;
        }
        sal_uInt32 nNext =
            b + rotateLeft(a + f + MD5_SINES[i] + aWords[g], MD5_SHIFTS[(i / 16) * 4 + i % 4]);
        a = d;
        d = c;
        c = b;
        b = nNext;
    }
    m_aState[0] += a;
    m_aState[1] += b;
    m_aState[2] += c;
    m_aState[3] += d;
}

void CMD5Checksum::Update(const sal_uInt8* pData, std::size_t nLength)
{
    std::size_t nFill = std::size_t(m_nBitCount / 8 % 64);
    m_nBitCount += sal_uInt64(nLength) * 8;
    while (nLength > 0)
    {
        std::size_t nTake = std::min(nLength, 64 - nFill);
        std::memcpy(m_aBuffer + nFill, pData, nTake);
        nFill += nTake;
        pData += nTake;
        nLength -= nTake;
        if (nFill == 64)
        {
            Transform(m_aBuffer);
            nFill = 0;
        }
    }
}

std::string CMD5Checksum::Final()
{
    sal_uInt64 nBits = m_nBitCount;
    sal_uInt8 aPad[72] = {0x80};
    std::size_t nFill = std::size_t(nBits / 8 % 64);
    Update(aPad, nFill < 56 ? 56 - nFill : 120 - nFill);
    sal_uInt8 aCount[8];
    for (int i = 0; i < 8; ++i)
        aCount[i] = sal_uInt8(nBits >> (8 * i));
    Update(aCount, 8);
    static const char HEX[] = "0123456789abcdef";
    std::string aText;
    for (sal_uInt32 nWord : m_aState)
        for (int i = 0; i < 4; ++i)
        {
            sal_uInt8 nByte = sal_uInt8(nWord >> (8 * i));
            aText += HEX[nByte >> 4];
            aText += HEX[nByte & 15];
        }
    return aText;
}

std::string CMD5Checksum::GetMD5(const sal_uInt8* pBuffer, std::size_t nLength)
{
    CMD5Checksum aSum;
    aSum.Update(pBuffer, nLength);
    return aSum.Final();
}

std::string CMD5Checksum::GetMD5(std::FILE* pFile)
{
    CMD5Checksum aSum;
    sal_uInt8 aBlock[1024];
    for (;;)
    {
        std::size_t nRead = std::fread(aBlock, 1, sizeof aBlock, pFile);
        if (nRead == 0)
        {
            if (std::ferror(pFile))
            {
                std::fprintf(stderr, "CMD5Checksum::GetMD5: CFileException caught\n");
                throw CFileException("read error");
            }
            break;
        }
        aSum.Update(aBlock, nRead);
    }
    return aSum.Final();
}

std::string CMD5Checksum::GetMD5(const std::string& rPath)
{
    std::unique_ptr<std::FILE, FileCloser> pFile(std::fopen(rPath.c_str(), "rb"));
    if (!pFile)
        throw CFileException("cannot open " + rPath + ": " + std::strerror(errno));
    // Other writers are kept out for the time of the digest (advisory, as Linux locks are).
    ::flock(::fileno(pFile.get()), LOCK_SH);
    return GetMD5(pFile.get());
}
