// The office's graphic provider: reads a picture file a file URL names (or the bytes of an input
// stream) and tells its format and size from the file's header (PNG, JPEG, GIF, BMP); the graphic
// carries the file's bytes for a document that stores it. It stores a graphic as a file of a
// media type: its own bytes when they are of that type, else written by the graphic filter.
#include <office/componentlibrary.hxx>

#include <com/tav/quor/awt/Size.hxx>
#include <com/tav/quor/beans/PropertyAttribute.hxx>
#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/graphic/GraphicType.hxx>
#include <com/tav/quor/graphic/XGraphic.hxx>
#include <com/tav/quor/graphic/XGraphicProvider.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <comphelper/propertysethelper.hxx>
#include <cppo/factory.hxx>
#include <cppo/implbase.hxx>
#include <cppo/silentproperties.hxx>
#include <cppo/supportsservice.hxx>
#include <com/tav/quor/io/IOException.hxx>
#include <com/tav/quor/io/XInputStream.hxx>
#include <basetools/stream.hxx>
#include <guikit/bitmap.hxx>
#include <guikit/graphic.hxx>
#include <guikit/winrender.hxx>
#include <osl/file.h>
#include <uitools/filter.hxx>
#include <uitools/jpegreader.hxx>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{
namespace orv = com::tav::quor::orv;
namespace awt = com::tav::quor::awt;
namespace beans = com::tav::quor::beans;
namespace graphic = com::tav::quor::graphic;
namespace io = com::tav::quor::io;
namespace lang = com::tav::quor::lang;
using rtl::OUString;

// A picture file larger than this is not read.
constexpr long MAX_PICTURE_BYTES = 64L << 20;

// What the readers return and a Descriptor keeps. Failure is signalled by the empty media type and
// not by an exception, so the other fields mean something only when it is set.
struct Picture
{
    OUString mediaType; // empty: not read
    awt::Size pixels;
    awt::Size size; // 1/100 mm
    orv::Sequence<sal_Int8> bytes;
};

// Reads nBytes bytes from offset n, most significant first: 00 00 01 00 gives 256. It checks no
// bounds, so callers must have compared n + nBytes with the file's length. More than four bytes
// would not fit the result.
sal_uInt32 bigEndian(const std::vector<sal_uInt8>& r, std::size_t n, int nBytes)
{
    sal_uInt32 v = 0;
    for (int i = 0; i < nBytes; ++i)
        v = (v << 8) | r[n + std::size_t(i)];
    return v;
}

sal_uInt32 littleEndian(const std::vector<sal_uInt8>& r, std::size_t n, int nBytes)
{
    sal_uInt32 v = 0;
    // Runs from the last byte down, since the last is the most significant: 40 01 gives 0x0140,
    // which is 320.
    for (int i = nBytes - 1; i >= 0; --i)
        v = (v << 8) | r[n + std::size_t(i)];
    return v;
}

// The natural size of nPixels at a resolution in dots per metre (96 per inch when unknown).
sal_Int32 hundredthMm(sal_uInt32 nPixels, double fDotsPerMetre)
{
    // Zero also reaches this point from formats that store no resolution. At 96 per inch there are
    // about 3779.5 dots per metre, so 96 pixels come out as 2540, one inch in 1/100 mm.
    if (fDotsPerMetre <= 0)
        fDotsPerMetre = 96 / 0.0254;
    // Adding 0.5 before the cast rounds to the nearest unit instead of cutting off.
    return sal_Int32(double(nPixels) * 100000.0 / fDotsPerMetre + 0.5);
}

// Format, pixel size and resolution from the header; false for a file that is no picture of
// these formats or whose header is cut short.
bool readHeader(const std::vector<sal_uInt8>& r, Picture& rPicture)
{
    // Each branch recognizes a format by its first bytes and fills the local width, height and
    // resolution; the shared end checks them and sets the sizes. A resolution left at 0 means
    // unknown.
    const std::size_t n = r.size();
    sal_uInt32 nWidth = 0;
    sal_uInt32 nHeight = 0;
    double fDpmX = 0;
    double fDpmY = 0;
    // The 24 bytes are the signature (8), the first chunk's length and type (4 + 4), and the width
    // and height (4 + 4). PNG requires IHDR to be the first chunk, so the offsets are fixed.
    if (n >= 24 && bigEndian(r, 0, 4) == 0x89504E47 && bigEndian(r, 4, 4) == 0x0D0A1A0A &&
        bigEndian(r, 12, 4) == 0x49484452) // IHDR
    {
        rPicture.mediaType = u"image/png";
        nWidth = bigEndian(r, 16, 4);
        nHeight = bigEndian(r, 20, 4);
        // Walks the chunks in search of the resolution. A chunk is a length, a type, the data and
        // a checksum, 12 bytes besides the data. IHDR has 13 bytes of data, so the second chunk
        // starts at 8 + 12 + 13 = 33.
        for (std::size_t nAt = 8; nAt + 12 <= n;)
        {
            const sal_uInt32 nLength = bigEndian(r, nAt, 4);
            const sal_uInt32 nType = bigEndian(r, nAt + 4, 4);
            if (nType == 0x49444154 || nLength > n) // IDAT: no pHYs follows
                break;
            // The data holds dots per unit for X and Y, four bytes each, then a unit byte at nAt +
            // 16. Only unit 1, the metre, gives a real size; unit 0 states just a ratio, and the
            // default resolution then applies.
            if (nType == 0x70485973 && nLength == 9 && nAt + 17 <= n && r[nAt + 16] == 1)
            {
                fDpmX = bigEndian(r, nAt + 8, 4);
                fDpmY = bigEndian(r, nAt + 12, 4);
            }
            nAt += 12 + std::size_t(nLength);
        }
    }
    else if (n >= 4 && r[0] == 0xFF && r[1] == 0xD8)
    {
        rPicture.mediaType = u"image/jpeg";
        // Walks the segments after the two-byte start marker. Each pass needs four bytes: 0xFF,
        // the marker and a two-byte length.
        for (std::size_t nAt = 2; nAt + 4 <= n;)
        {
            // This return and the one for a bad length leave the media type already set, so a
            // caller must drop its Picture when the function returns false.
            if (r[nAt] != 0xFF)
                return false;
            const sal_uInt8 nMarker = r[nAt + 1];
            // A marker may be preceded by extra 0xFF fill bytes. Stepping one byte makes the last
            // of them the marker's prefix.
            if (nMarker == 0xFF)
            {
                ++nAt;
                continue;
            }
            // The length counts its own two bytes but not the marker, so a value below 2 is
            // invalid, and the next segment is at nAt + 2 + nLength. A first segment of length 16
            // at offset 2 leads to offset 20.
            const std::size_t nLength = bigEndian(r, nAt + 2, 2);
            if (nLength < 2 || nAt + 2 + nLength > n)
                return false;
            if (nMarker == 0xE0 && nLength >= 16 && bigEndian(r, nAt + 4, 4) == 0x4A464946)
            {
                // JFIF density: 1 per inch, 2 per centimetre
                const double fUnit = r[nAt + 11] == 1 ? 1 / 0.0254 : r[nAt + 11] == 2 ? 100 : 0;
                // Converts to dots per metre: 72 per inch becomes 72 / 0.0254, about 2835. A
                // density without a unit is multiplied by 0 and so counts as unknown.
                fDpmX = bigEndian(r, nAt + 12, 2) * fUnit;
                fDpmY = bigEndian(r, nAt + 14, 2) * fUnit;
            }
            // The frame headers lie in 0xC0 to 0xCF. The three markers left out share that range
            // but carry no picture size: Huffman tables (C4), a reserved one (C8) and arithmetic
            // coding conditions (CC).
            const bool bFrame = nMarker >= 0xC0 && nMarker <= 0xCF && nMarker != 0xC4 &&
                                nMarker != 0xC8 && nMarker != 0xCC;
            // Seven bytes cover the length (2), the sample precision (1), the height (2) and the
            // width (2). The height comes first, unlike in the other formats here.
            if (bFrame && nLength >= 7)
            {
                nHeight = bigEndian(r, nAt + 5, 2);
                nWidth = bigEndian(r, nAt + 7, 2);
                break;
            }
            nAt += 2 + nLength;
        }
    }
    else if (n >= 10 && r[0] == 'G' && r[1] == 'I' && r[2] == 'F' && r[3] == '8')
    {
        // The size is that of the logical screen, directly after the six-byte signature. No
        // resolution is read, so the natural size assumes 96 dots per inch.
        rPicture.mediaType = u"image/gif";
        nWidth = littleEndian(r, 6, 2);
        nHeight = littleEndian(r, 8, 2);
    }
    else if (n >= 46 && r[0] == 'B' && r[1] == 'M')
    {
        rPicture.mediaType = u"image/bmp";
        nWidth = littleEndian(r, 18, 4);
        const sal_Int32 nSigned = sal_Int32(littleEndian(r, 22, 4));
        // A negative height marks a bitmap stored from the top row down; its size is the absolute
        // value, so -100 gives 100. Negating in 64 bits also handles the smallest 32-bit number,
        // whose positive counterpart does not fit in 32 bits.
        nHeight = nSigned < 0 ? sal_uInt32(-sal_Int64(nSigned)) : sal_uInt32(nSigned);
        fDpmX = littleEndian(r, 38, 4);
        fDpmY = littleEndian(r, 42, 4);
    }
    // Zero covers a picture whose size was never found, such as a JPEG that ends before its frame
    // header. The upper bound keeps the casts to sal_Int32 below from changing a value.
    if (nWidth == 0 || nHeight == 0 || nWidth > 0xFFFFFF || nHeight > 0xFFFFFF)
    {
        rPicture.mediaType = OUString();
        return false;
    }
    rPicture.pixels = awt::Size(sal_Int32(nWidth), sal_Int32(nHeight));
    rPicture.size = awt::Size(hundredthMm(nWidth, fDpmX), hundredthMm(nHeight, fDpmY));
    return true;
}

// A picture from a stream's bytes; one not read (or longer than a picture file may be) has no
// media type.
Picture readStream(const orv::Reference<io::XInputStream>& xStream)
{
    std::vector<sal_uInt8> aBytes;
    orv::Sequence<sal_Int8> aChunk;
    // A read of 0 bytes marks the end of the stream. The limit is tested after each chunk, so a
    // stream that goes on endlessly is abandoned at most one chunk past it.
    while (sal_Int32 n = xStream->readBytes(aChunk, 65536))
    {
        const auto* p = reinterpret_cast<const sal_uInt8*>(aChunk.getConstArray());
        aBytes.insert(aBytes.end(), p, p + n);
        if (long(aBytes.size()) > MAX_PICTURE_BYTES)
            return Picture();
    }
    Picture aPicture;
    if (!readHeader(aBytes, aPicture))
        return Picture();
    // The limit of 64 MiB, 67108864 bytes, also makes the length fit sal_Int32.
    aPicture.bytes = orv::Sequence<sal_Int8>(reinterpret_cast<const sal_Int8*>(aBytes.data()),
                                             sal_Int32(aBytes.size()));
    return aPicture;
}

// The picture the media properties' "URL" names; one not read has no media type and empty sizes.
// Only file URLs are read: the office fetches no picture from a server for a document.
Picture readPicture(const orv::Sequence<beans::PropertyValue>& rMedia)
{
    // Optional, to tell a missing URL, which throws, from one that cannot be read, which yields an
    // unread picture. A "URL" whose value is not a string counts as missing.
    std::optional<OUString> aURL;
    orv::Reference<io::XInputStream> xStream;
    for (const beans::PropertyValue& r : rMedia)
    {
        if (OUString s; r.Name == u"URL" && (r.Value >>= s))
            aURL = s;
        else if (r.Name == u"InputStream")
            r.Value >>= xStream;
    }
    // A stream takes precedence: when one is given, the URL is neither required nor looked at.
    if (xStream.is())
        return readStream(xStream);
    if (!aURL)
        throw lang::IllegalArgumentException(u"the media properties name no URL", {}, 1);
    // Stays blank until readHeader runs, so the early returns below hand back an unread picture.
    Picture aPicture;
    OUString aPath;
    if (!aURL->startsWithIgnoreAsciiCase(u"file:") ||
        osl_getSystemPathFromFileURL(aURL->pData, &aPath.pData) != osl_File_E_None)
        return aPicture;
    const rtl::OString aSystemPath = aPath.toUtf8();
    // Only a file's contents: a device or a pipe could hold the reader forever.
    std::error_code aError;
    // Tested before the open, because opening a pipe can itself block. The overload with an error
    // code reports a missing file as false instead of throwing.
    if (!std::filesystem::is_regular_file(aSystemPath.getStr(), aError))
        return aPicture;
    // Owning the handle here closes the file on every way out, including an exception while the
    // buffer grows.
    std::unique_ptr<FILE, int (*)(FILE*)> pFile(std::fopen(aSystemPath.getStr(), "rb"),
                                                std::fclose);
    if (!pFile)
        return aPicture;
    std::vector<sal_uInt8> aBytes;
    sal_uInt8 aBuffer[65536];
    for (std::size_t nRead; (nRead = std::fread(aBuffer, 1, sizeof aBuffer, pFile.get())) > 0;)
    {
        aBytes.insert(aBytes.end(), aBuffer, aBuffer + nRead);
        if (long(aBytes.size()) > MAX_PICTURE_BYTES)
            return aPicture;
    }
    // fread returns 0 both at the end and on an error, so ferror has to tell them apart; otherwise
    // a partly read file would pass as whole. A new Picture is returned because readHeader may
    // have set a media type before it failed.
    if (std::ferror(pFile.get()) || !readHeader(aBytes, aPicture))
        return Picture();
    aPicture.bytes = orv::Sequence<sal_Int8>(reinterpret_cast<const sal_Int8*>(aBytes.data()),
                                             sal_Int32(aBytes.size()));
    return aPicture;
}

orv::Reference<beans::XPropertySetInfo> descriptorInfo(bool bGraphic)
{
    // One table serves both kinds of object. "Bytes" has to remain the last entry, because the
    // descriptor's info is made by leaving the last one out.
    static const comphelper::PropertyMapEntry aEntries[] = {
        {u"MimeType", 0, orv::typeOf<OUString>(), beans::PropertyAttribute::READONLY, 0},
        {u"SizePixel", 0, orv::typeOf<awt::Size>(), beans::PropertyAttribute::READONLY, 0},
        {u"Size100thMM", 0, orv::typeOf<awt::Size>(), beans::PropertyAttribute::READONLY, 0},
        {u"Bytes", 0, orv::typeOf<orv::Sequence<sal_Int8>>(), beans::PropertyAttribute::READONLY,
         0},
    };
    static const orv::Reference<beans::XPropertySetInfo> xDescriptor(
        new comphelper::PropertySetInfo(aEntries, std::size(aEntries) - 1));
    static const orv::Reference<beans::XPropertySetInfo> xGraphic(
        new comphelper::PropertySetInfo(aEntries, std::size(aEntries)));
    return bGraphic ? xGraphic : xDescriptor;
}

// A picture's description, and the graphic itself (which also gives the file's "Bytes").
class Descriptor final
    : public cppo::SilentProperties<cppo::WeakImplHelper<graphic::XGraphic, beans::XPropertySet>>
{
public:
    Descriptor(Picture aPicture, bool bGraphic)
        : maPicture(std::move(aPicture)), mbGraphic(bGraphic)
    {
    }

    // A picture that could not be read is still returned as an object; callers recognize it by the
    // type EMPTY.
    sal_Int8 getType() override
    {
        return maPicture.mediaType.isEmpty() ? graphic::GraphicType::EMPTY
                                             : graphic::GraphicType::PIXEL;
    }
    orv::Reference<beans::XPropertySetInfo> getPropertySetInfo() override
    {
        return descriptorInfo(mbGraphic);
    }
    void setPropertyValue(const OUString& rName, const orv::Any&) override
    {
        throw beans::UnknownPropertyException(rName + u" cannot be set",
                                              static_cast<cppo::OWeakObject*>(this));
    }
    orv::Any getPropertyValue(const OUString& rName) override
    {
        if (rName == u"MimeType")
            return orv::Any(maPicture.mediaType);
        if (rName == u"SizePixel")
            return orv::Any(maPicture.pixels);
        if (rName == u"Size100thMM")
            return orv::Any(maPicture.size);
        // For a mere descriptor the name falls through to the exception, in line with
        // descriptorInfo, which does not list it there.
        if (rName == u"Bytes" && mbGraphic)
            return orv::Any(maPicture.bytes);
        throw beans::UnknownPropertyException(rName, static_cast<cppo::OWeakObject*>(this));
    }

    const Picture& picture() const { return maPicture; }

private:
    // Both fields are const, so the methods can read them from any thread without a lock.
    const Picture maPicture;
    const bool mbGraphic;
};

// The toolkit's graphic of a graphic handed in: its own, or one of this provider decoded from
// its bytes (PNG and JPEG; empty for other formats).
Graphic toolkitGraphic(const orv::Reference<graphic::XGraphic>& xGraphic)
{
    // The cast yields null for a graphic of another implementation, which is then left to the
    // toolkit's own conversion.
    const auto* pOwn = dynamic_cast<const Descriptor*>(xGraphic.get());
    if (!pOwn)
        return Graphic(xGraphic);
    const Picture& r = pOwn->picture();
    const auto* pBytes = reinterpret_cast<const sal_uInt8*>(r.bytes.getConstArray());
    const std::size_t nLength = std::size_t(r.bytes.getLength());
    Bitmap aBitmap;
    // A failed decoding is not reported here. It falls through to the empty Graphic at the end,
    // and encodeGraphic rejects a graphic without a picture.
    if (r.mediaType == u"image/png" && DecodePNGToBitmap(pBytes, nLength, aBitmap))
        return Graphic(aBitmap);
    if (r.mediaType == u"image/jpeg" && DecodeJPEGToBitmap(pBytes, nLength, aBitmap))
        return Graphic(aBitmap);
    return Graphic();
}

// The bytes the graphic is stored as in rMediaType: its own when it is of that type.
std::vector<sal_uInt8> encodeGraphic(const orv::Reference<graphic::XGraphic>& xGraphic,
                                     const OUString& rMediaType)
{
    // Copying the bytes avoids a second encoding and its losses, and needs no decoder: a GIF can
    // be stored as image/gif although toolkitGraphic cannot decode it. Case does not matter, so
    // "image/PNG" matches "image/png".
    if (const auto* pOwn = dynamic_cast<const Descriptor*>(xGraphic.get());
        pOwn && pOwn->picture().mediaType.equalsIgnoreAsciiCase(rMediaType))
    {
        const auto* p = reinterpret_cast<const sal_uInt8*>(pOwn->picture().bytes.getConstArray());
        return std::vector<sal_uInt8>(p, p + pOwn->picture().bytes.getLength());
    }
    GraphicFilter& rFilter = *GetGrfFilter();
    // The format is looked up before anything is decoded, so an unsupported media type fails
    // early.
    const sal_uInt16 nFormat = rFilter.GetExportFormatNumberForMediaType(rMediaType);
    if (nFormat == GRFILTER_FORMAT_NOTFOUND)
        throw lang::IllegalArgumentException(u"no graphic format is written as " + rMediaType, {},
                                             1);
    const Graphic aGraphic = toolkitGraphic(xGraphic);
    // Also catches this provider's own pictures that could not be decoded, for instance a BMP
    // asked for as PNG.
    if (aGraphic.GetType() == GRAPHIC_NONE || aGraphic.GetType() == GRAPHIC_DEFAULT)
        throw lang::IllegalArgumentException(u"the graphic has no picture to write", {}, 0);
    QvMemoryStream aStream;
    if (rFilter.ExportGraphic(aGraphic, OUString(), aStream, nFormat) != GRFILTER_OK)
        throw io::IOException(u"the graphic filter cannot write the graphic as " + rMediaType, {});
    // Flushed first so that the buffer holds everything the filter wrote. The length is taken from
    // the end of the data, not from the size of the buffer.
    aStream.Flush();
    const auto* p = static_cast<const sal_uInt8*>(aStream.GetData());
    return std::vector<sal_uInt8>(p, p + aStream.GetEndOfData());
}

// Writes beside the file and renames, so that a failed write leaves the old file whole.
void writeFile(const OUString& rURL, const std::vector<sal_uInt8>& rBytes)
{
    OUString aPath;
    if (!rURL.startsWithIgnoreAsciiCase(u"file:") ||
        osl_getSystemPathFromFileURL(rURL.pData, &aPath.pData) != osl_File_E_None)
        throw lang::IllegalArgumentException(u"a graphic is stored only in a file: " + rURL, {}, 1);
    const std::filesystem::path aTarget(aPath.toUtf8().getStr());
    // The name is extended, "a.png" to "a.png.part", so the temporary file lies in the same
    // directory and the rename does not have to cross file systems.
    std::filesystem::path aTemp = aTarget;
    aTemp += ".part";
    {
        std::ofstream aOut(aTemp, std::ios::binary | std::ios::trunc);
        aOut.write(reinterpret_cast<const char*>(rBytes.data()), std::streamsize(rBytes.size()));
        // Closed before the test, because buffered bytes may fail only when they are flushed. The
        // same test catches a file that could not be opened, since the stream then stays in a
        // failed state.
        aOut.close();
        if (!aOut)
        {
            std::error_code aIgnored; // nothing to remove when it was never made
            std::filesystem::remove(aTemp, aIgnored);
            throw io::IOException(u"the graphic cannot be written to " + rURL, {});
        }
    }
    std::error_code aError;
    // On POSIX systems this replaces an existing target in one step, so a reader finds either the
    // old or the new content.
    std::filesystem::rename(aTemp, aTarget, aError);
    if (aError)
    {
        std::error_code aIgnored; // the rename's error is the one reported
        std::filesystem::remove(aTemp, aIgnored);
        throw io::IOException(u"the graphic cannot be written to " + rURL, {});
    }
}

// Keeps no state between calls. The two query methods share readPicture and differ only in the
// flag that decides whether the result offers its bytes.
class GraphicProvider final
    : public cppo::WeakImplHelper<graphic::XGraphicProvider, lang::XServiceInfo>
{
public:
    orv::Reference<beans::XPropertySet>
    queryGraphicDescriptor(const orv::Sequence<beans::PropertyValue>& rMedia) override
    {
        return new Descriptor(readPicture(rMedia), false);
    }
    orv::Reference<graphic::XGraphic>
    queryGraphic(const orv::Sequence<beans::PropertyValue>& rMedia) override
    {
        return new Descriptor(readPicture(rMedia), true);
    }

    void storeGraphic(const orv::Reference<graphic::XGraphic>& xGraphic,
                      const orv::Sequence<beans::PropertyValue>& rMedia) override
    {
        // Stay empty when the property is absent or is not a string; both cases are refused below.
        OUString aURL, aMediaType;
        for (const beans::PropertyValue& r : rMedia)
        {
            if (r.Name == u"URL")
                r.Value >>= aURL;
            else if (r.Name == u"MimeType")
                r.Value >>= aMediaType;
        }
        if (!xGraphic.is())
            throw lang::IllegalArgumentException(u"no graphic to store", {}, 0);
        if (aURL.isEmpty() || aMediaType.isEmpty())
            throw lang::IllegalArgumentException(
                u"the media properties name no \"URL\" or no \"MimeType\"", {}, 1);
        // The encoding is finished before writeFile is entered, so a graphic that cannot be
        // converted leaves the target file untouched.
        writeFile(aURL, encodeGraphic(xGraphic, aMediaType));
    }

    OUString getImplementationName() override
    {
        // The same names are spelled out again in providerName and providerServices, which the
        // component table uses, so the two places have to be changed together.
        return u"com.tav.quor.comp.graphic.GraphicProvider";
    }
    bool supportsService(const OUString& rName) override
    {
        return cppo::supportsService(this, rName);
    }
    orv::Sequence<OUString> getSupportedServiceNames() override
    {
        return {u"com.tav.quor.graphic.GraphicProvider"};
    }
};

orv::Reference<orv::XInterface> createProvider(const orv::Reference<orv::XComponentContext>&)
{
    // The cast picks one of the several XInterface bases; the context is not used.
    return static_cast<cppo::OWeakObject*>(new GraphicProvider);
}

OUString providerName()
{
    return u"com.tav.quor.comp.graphic.GraphicProvider";
}

orv::Sequence<OUString> providerServices()
{
    return {u"com.tav.quor.graphic.GraphicProvider"};
}

// The row of nulls marks the end of the table.
const cppo::ImplementationEntry g_aEntries[] = {
    {createProvider, providerName, providerServices, cppo::createSingleComponentFactory, nullptr,
     0},
    {nullptr, nullptr, nullptr, nullptr, nullptr, 0},
};
} // namespace

OFFICE_COMPONENT_LIBRARY(g_aEntries)
