// Compound files from outside: reading either gives a whole storage or a QotStorageError, and a
// storage that was read writes out to bytes that read back with the same elements.
#include <storagekit/storage.hxx>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
std::unique_ptr<QotStorage> readOrNone(const void* pData, std::size_t nSize)
{
    try
    {
        return QotStorage::CreateFromBytes(pData, nSize);
    }
    catch (const QotStorageError&)
    {
        return nullptr; // refusing the bytes is one of the two outcomes allowed
    }
}

void put32(std::vector<std::uint8_t>& rOut, std::size_t nAt, std::uint32_t n)
{
    for (int i = 0; i < 4; ++i)
        rOut[nAt + i] = std::uint8_t(n >> (8 * i));
}

constexpr std::uint32_t FREE_SECTOR = 0xFFFFFFFF;
constexpr std::uint32_t END_OF_CHAIN = 0xFFFFFFFE;
constexpr std::uint32_t FAT_SECTOR = 0xFFFFFFFD;
constexpr std::uint32_t DIFAT_SECTOR = 0xFFFFFFFC;
constexpr std::size_t SECTOR = 512;
constexpr std::uint32_t IDS_PER_SECTOR = SECTOR / 4;

// One directory entry: a name, its kind (5 root, 2 stream) and its right sibling and child.
void putEntry(std::vector<std::uint8_t>& rOut, std::size_t nAt, const std::string& rName,
              std::uint8_t nKind, std::uint32_t nRight, std::uint32_t nChild)
{
    for (std::size_t i = 0; i < rName.size(); ++i)
        rOut[nAt + 2 * i] = std::uint8_t(rName[i]);
    rOut[nAt + 0x40] = std::uint8_t(2 * (rName.size() + 1));
    rOut[nAt + 0x42] = nKind;
    rOut[nAt + 0x43] = 1; // black
    put32(rOut, nAt + 0x44, FREE_SECTOR);
    put32(rOut, nAt + 0x48, nRight);
    put32(rOut, nAt + 0x4C, nChild);
    put32(rOut, nAt + 0x74, END_OF_CHAIN);
}

// A compound file whose root holds nStreams empty streams, each the right sibling of the one
// before, as libgsf writes them: the shape that made libgsf recurse once per entry. The
// allocation table comes first, then the sectors that list it past the header's 109, then the
// directory.
std::vector<std::uint8_t> chainOfStreams(std::uint32_t nStreams)
{
    const std::uint32_t nDir = (nStreams + 1 + 3) / 4;
    std::uint32_t nFat = 1, nDifat = 0;
    for (;;)
    {
        nDifat = nFat > 109 ? (nFat - 109 + IDS_PER_SECTOR - 2) / (IDS_PER_SECTOR - 1) : 0;
        if (nFat * IDS_PER_SECTOR >= nFat + nDifat + nDir)
            break;
        ++nFat;
    }
    const std::uint32_t nFirstDir = nFat + nDifat;
    std::vector<std::uint8_t> aOut(SECTOR * (1 + nFirstDir + nDir), 0);
    static const std::uint8_t aMagic[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    std::memcpy(aOut.data(), aMagic, 8);
    aOut[0x18] = 0x3E;
    aOut[0x1A] = 3;
    aOut[0x1C] = 0xFE;
    aOut[0x1D] = 0xFF;
    aOut[0x1E] = 9;
    aOut[0x20] = 6;
    put32(aOut, 0x2C, nFat);
    put32(aOut, 0x30, nFirstDir);
    put32(aOut, 0x38, 4096);
    put32(aOut, 0x3C, END_OF_CHAIN);
    put32(aOut, 0x44, nDifat ? nFat : END_OF_CHAIN);
    put32(aOut, 0x48, nDifat);
    for (std::uint32_t i = 0; i < 109; ++i)
        put32(aOut, 0x4C + 4 * i, i < nFat ? i : FREE_SECTOR);
    auto sector = [](std::uint32_t n) { return SECTOR * (n + 1); };
    for (std::uint32_t d = 0; d < nDifat; ++d)
    {
        for (std::uint32_t i = 0; i + 1 < IDS_PER_SECTOR; ++i)
        {
            const std::uint32_t nFatId = 109 + d * (IDS_PER_SECTOR - 1) + i;
            put32(aOut, sector(nFat + d) + 4 * i, nFatId < nFat ? nFatId : FREE_SECTOR);
        }
        put32(aOut, sector(nFat + d) + 4 * (IDS_PER_SECTOR - 1),
              d + 1 < nDifat ? nFat + d + 1 : END_OF_CHAIN);
    }
    for (std::uint32_t n = 0; n < nFat * IDS_PER_SECTOR; ++n)
    {
        std::uint32_t nNext = FREE_SECTOR;
        if (n < nFat)
            nNext = FAT_SECTOR;
        else if (n < nFirstDir)
            nNext = DIFAT_SECTOR;
        else if (n + 1 < nFirstDir + nDir)
            nNext = n + 1;
        else if (n < nFirstDir + nDir)
            nNext = END_OF_CHAIN;
        put32(aOut, sector(n / IDS_PER_SECTOR) + 4 * (n % IDS_PER_SECTOR), nNext);
    }
    const std::size_t nDirAt = sector(nFirstDir);
    for (std::uint32_t i = 0; i < nDir * 4; ++i)
    {
        const std::size_t nAt = nDirAt + 128 * i;
        if (i == 0)
            putEntry(aOut, nAt, "Root Entry", 5, FREE_SECTOR, 1);
        else if (i <= nStreams)
            putEntry(aOut, nAt, "s" + std::to_string(i), 2, i < nStreams ? i + 1 : FREE_SECTOR,
                     FREE_SECTOR);
        else
            for (std::size_t nLink : {0x44, 0x48, 0x4C})
                put32(aOut, nAt + nLink, FREE_SECTOR);
    }
    return aOut;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    std::unique_ptr<QotStorage> pStorage = readOrNone(pData, nSize);
    if (!pStorage)
        return 0;
    std::vector<sal_uInt8> aBytes;
    try
    {
        aBytes = pStorage->GetBytes();
    }
    catch (const QotStorageError&)
    {
        return 0; // libgsf may refuse to write names its reader took
    }
    std::unique_ptr<QotStorage> pBack = readOrNone(aBytes.data(), aBytes.size());
    if (!pBack || pBack->GetElementNames() != pStorage->GetElementNames())
        std::abort();
    return 0;
}

// The directories of the largest files seen: 40,000 streams once overflowed the stack inside
// libgsf; 4,095 fill the directory to its bound.
extern "C" void QuorFuzzerReplayInputs(void (*run)(const std::uint8_t* pData, std::size_t nSize))
{
    for (std::uint32_t nStreams : {40000u, QotStorage::MAX_DIRECTORY_ENTRIES - 1})
    {
        const std::vector<std::uint8_t> aFile = chainOfStreams(nStreams);
        run(aFile.data(), aFile.size());
    }
}
