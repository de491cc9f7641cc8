// The binary export's picture store: pictures kept as the format's blips (PNG and JPEG files as
// they are, metafiles deflated behind their header) and the store entries that name them.
#include "pictures.hxx"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace pptexport
{
namespace
{
// Record types and the instances of blips that hold one id.
enum : std::uint16_t
{
    RT_BSTORE_CONTAINER = 0xF001,
    RT_BSE = 0xF007,
    RT_BLIP_EMF = 0xF01A,
    RT_BLIP_WMF = 0xF01B,
    RT_BLIP_JPEG = 0xF01D,
    RT_BLIP_PNG = 0xF01E,
};
constexpr std::uint16_t INSTANCE_EMF = 0x3D4, INSTANCE_WMF = 0x216, INSTANCE_JPEG = 0x46A,
                        INSTANCE_PNG = 0x6E0;
// The store's picture kinds.
enum Kind : std::uint8_t
{
    KIND_EMF = 2,
    KIND_WMF = 3,
    KIND_JPEG = 5,
    KIND_PNG = 6
};
// A bitmap blip's tag byte after its id.
constexpr std::uint8_t BLIP_TAG = 0xFF;
// A metafile's header says its data is deflated and not filtered.
constexpr std::uint8_t METAFILE_DEFLATE = 0x00, METAFILE_NO_FILTER = 0xFE;
// A Windows metafile's file may start with the placeable header the blip does not keep.
constexpr std::uint32_t WMF_PLACEABLE_KEY = 0x9AC6CDD7;
constexpr std::size_t WMF_PLACEABLE_SIZE = 22;
constexpr std::uint32_t EMF_SIGNATURE = 0x464D4520; // " EMF"
constexpr double EMU_PER_HUNDREDTH_MM = 360.0, EMU_PER_INCH = 914400.0;
// The largest picture and stream kept: the records and offsets count in 32 bits.
constexpr std::size_t MAX_PICTURE = 256u << 20, MAX_STREAM = 1u << 30;

void put16(Bytes& r, unsigned n)
{
    r.push_back(std::uint8_t(n & 0xFF));
    r.push_back(std::uint8_t((n >> 8) & 0xFF));
}
void put32(Bytes& r, std::uint32_t n)
{
    put16(r, n & 0xFFFF);
    put16(r, n >> 16);
}
std::uint32_t get32(const Bytes& r, std::size_t n)
{
    return r[n] | std::uint32_t(r[n + 1]) << 8 | std::uint32_t(r[n + 2]) << 16 |
           std::uint32_t(r[n + 3]) << 24;
}
std::int32_t gets32(const Bytes& r, std::size_t n)
{
    return std::int32_t(get32(r, n));
}
std::int16_t gets16(const Bytes& r, std::size_t n)
{
    return std::int16_t(r[n] | r[n + 1] << 8);
}

Bytes record(unsigned nVersion, unsigned nInstance, std::uint16_t nType, const Bytes& rBody)
{
    Bytes a;
    put16(a, (nInstance << 4) | nVersion);
    put16(a, nType);
    put32(a, std::uint32_t(rBody.size()));
    a.insert(a.end(), rBody.begin(), rBody.end());
    return a;
}

// Sixteen bytes that tell one picture from another: two FNV-1a digests of the data. Readers
// compare ids; none recomputes them.
Bytes uidOf(const Bytes& rData)
{
    std::uint64_t a = 0xCBF29CE484222325ull, b = 0x84222325CBF29CE4ull;
    for (std::uint8_t c : rData)
    {
        a = (a ^ c) * 0x100000001B3ull;
        b = (b ^ std::uint8_t(~c)) * 0x100000001B3ull;
    }
    Bytes r;
    for (std::uint64_t n : {a, b})
        for (int i = 0; i < 8; ++i)
            r.push_back(std::uint8_t(n >> (8 * i)));
    return r;
}

struct Metafile
{
    Bytes aData;                           // as the blip keeps it
    std::array<std::int32_t, 4> aBounds{}; // left, top, right, bottom
    std::int32_t nWidthEmu = 0, nHeightEmu = 0;
};

// An enhanced metafile keeps its bounds and frame (1/100 mm) in its header record.
std::optional<Metafile> emf(const Bytes& r)
{
    if (r.size() < 88 || get32(r, 0) != 1 || get32(r, 40) != EMF_SIGNATURE)
        return std::nullopt;
    Metafile m;
    m.aData = r;
    for (std::size_t i = 0; i < 4; ++i)
        m.aBounds[i] = gets32(r, 8 + 4 * i);
    m.nWidthEmu = std::int32_t(
        std::clamp((double(gets32(r, 32)) - gets32(r, 24)) * EMU_PER_HUNDREDTH_MM, 0.0, 2.0e9));
    m.nHeightEmu = std::int32_t(
        std::clamp((double(gets32(r, 36)) - gets32(r, 28)) * EMU_PER_HUNDREDTH_MM, 0.0, 2.0e9));
    return m;
}

// A Windows metafile with the placeable header: its bounds and units an inch give the size;
// the blip keeps the metafile after that header.
std::optional<Metafile> wmf(const Bytes& r)
{
    if (r.size() <= WMF_PLACEABLE_SIZE || get32(r, 0) != WMF_PLACEABLE_KEY)
        return std::nullopt;
    Metafile m;
    m.aData.assign(r.begin() + std::ptrdiff_t(WMF_PLACEABLE_SIZE), r.end());
    for (std::size_t i = 0; i < 4; ++i)
        m.aBounds[i] = gets16(r, 6 + 2 * i);
    const double fInch = std::max(1, int(std::uint16_t(r[14] | r[15] << 8)));
    m.nWidthEmu = std::int32_t(
        std::clamp((double(m.aBounds[2]) - m.aBounds[0]) / fInch * EMU_PER_INCH, 0.0, 2.0e9));
    m.nHeightEmu = std::int32_t(
        std::clamp((double(m.aBounds[3]) - m.aBounds[1]) / fInch * EMU_PER_INCH, 0.0, 2.0e9));
    return m;
}

// The metafile's blip body after its id: the header (sizes, bounds, size in EMU, compression)
// and the deflated data.
std::optional<Bytes> metafileBody(const Metafile& m)
{
    uLongf nPacked = compressBound(uLong(m.aData.size()));
    Bytes aPacked(nPacked);
    if (compress2(aPacked.data(), &nPacked, m.aData.data(), uLong(m.aData.size()),
                  Z_BEST_COMPRESSION) != Z_OK)
        return std::nullopt;
    aPacked.resize(nPacked);
    Bytes a;
    put32(a, std::uint32_t(m.aData.size()));
    for (std::int32_t n : m.aBounds)
        put32(a, std::uint32_t(n));
    put32(a, std::uint32_t(m.nWidthEmu));
    put32(a, std::uint32_t(m.nHeightEmu));
    put32(a, std::uint32_t(aPacked.size()));
    a.push_back(METAFILE_DEFLATE);
    a.push_back(METAFILE_NO_FILTER);
    a.insert(a.end(), aPacked.begin(), aPacked.end());
    return a;
}
} // namespace

std::optional<std::uint32_t> PictureStore::Add(const Bytes& rFile)
{
    if (rFile.size() < 4 || rFile.size() > MAX_PICTURE)
        return std::nullopt;
    for (std::size_t i = 0; i < m_aEntries.size(); ++i)
        if (m_aEntries[i].aFile == rFile)
        {
            ++m_aEntries[i].nRefs;
            return std::uint32_t(i + 1);
        }
    Entry e;
    e.aFile = rFile;
    e.aUid = uidOf(rFile);
    Bytes aBody = e.aUid;
    static constexpr std::uint8_t PNG[] = {0x89, 'P', 'N', 'G'};
    static constexpr std::uint8_t JPEG[] = {0xFF, 0xD8, 0xFF};
    if (std::memcmp(rFile.data(), PNG, sizeof PNG) == 0 ||
        std::memcmp(rFile.data(), JPEG, sizeof JPEG) == 0)
    {
        const bool bPng = rFile[0] == PNG[0];
        e.nKind = bPng ? KIND_PNG : KIND_JPEG;
        aBody.push_back(BLIP_TAG);
        aBody.insert(aBody.end(), rFile.begin(), rFile.end());
        e.aBlip = record(0, bPng ? INSTANCE_PNG : INSTANCE_JPEG, bPng ? RT_BLIP_PNG : RT_BLIP_JPEG,
                         aBody);
    }
    else
    {
        const auto oEmf = emf(rFile);
        const auto oMetafile = oEmf ? oEmf : wmf(rFile);
        const auto oBody = oMetafile ? metafileBody(*oMetafile) : std::nullopt;
        if (!oBody)
            return std::nullopt;
        e.nKind = oEmf ? KIND_EMF : KIND_WMF;
        aBody.insert(aBody.end(), oBody->begin(), oBody->end());
        e.aBlip =
            record(0, oEmf ? INSTANCE_EMF : INSTANCE_WMF, oEmf ? RT_BLIP_EMF : RT_BLIP_WMF, aBody);
    }
    if (m_nStreamSize + e.aBlip.size() > MAX_STREAM)
        return std::nullopt;
    m_nStreamSize += e.aBlip.size();
    e.nRefs = 1;
    m_aEntries.push_back(std::move(e));
    return std::uint32_t(m_aEntries.size());
}

// Each entry: the kind for Windows and for the Macintosh, the id, a tag, the blip's size, the
// shapes that show it, where it starts in the stream, and no name.
Bytes PictureStore::StoreContainer() const
{
    Bytes aEntries;
    std::uint32_t nOffset = 0;
    for (const Entry& e : m_aEntries)
    {
        Bytes a;
        a.push_back(e.nKind);
        a.push_back(e.nKind);
        a.insert(a.end(), e.aUid.begin(), e.aUid.end());
        put16(a, BLIP_TAG);
        put32(a, std::uint32_t(e.aBlip.size()));
        put32(a, e.nRefs);
        put32(a, nOffset);
        a.insert(a.end(), {0, 0, 0, 0});
        const Bytes aEntry = record(2, e.nKind, RT_BSE, a);
        aEntries.insert(aEntries.end(), aEntry.begin(), aEntry.end());
        nOffset += std::uint32_t(e.aBlip.size());
    }
    return record(0xF, unsigned(m_aEntries.size()), RT_BSTORE_CONTAINER, aEntries);
}

Bytes PictureStore::Stream() const
{
    Bytes a;
    for (const Entry& e : m_aEntries)
        a.insert(a.end(), e.aBlip.begin(), e.aBlip.end());
    return a;
}
} // namespace pptexport
