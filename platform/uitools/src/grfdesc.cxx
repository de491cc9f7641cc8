// Detects a graphic's format from at most the first 2055 bytes of its stream.
#include <uitools/grfdesc.hxx>

#include <basetools/stream.hxx>

#include <cstring>

namespace
{
// At most 2048 + 7 bytes are read: the Photo CD signature lies at 2048.
constexpr sal_Size HEAD = 2056;
} // namespace

GraphicDescriptor::GraphicDescriptor(QvStream& rStream, const rtl::OUString* pPath)
    : mrStream(rStream)
{
    if (pPath)
    {
        sal_Int32 nSlash = pPath->lastIndexOf('/');
        sal_Int32 nDot = pPath->lastIndexOf('.');
        // The dot must follow the last slash, so "a.b/file" yields no extension and
        // "dir/photo.TGA" yields "tga". Without either character both indexes are -1 and the
        // extension stays empty.
        if (nDot > nSlash)
            maExtension = pPath->copy(nDot + 1).toAsciiLowerCase();
    }
}

// Tries the formats in turn and keeps the first match. Distinct signatures come first; PCT and TGA
// come last and also need the file extension, so without a path neither is ever reported.
bool GraphicDescriptor::Detect(bool)
{
    sal_uInt8 a[HEAD] = {};
    const sal_uInt64 nStart = mrStream.Tell();
    const sal_Size n = mrStream.Read(a, HEAD);
    // Puts the stream back where the caller had it, so the same stream can be handed to an import
    // filter afterwards.
    mrStream.Seek(nStart);
    // Compares against the bytes really read, so a short stream cannot match through the zero
    // padding of the buffer. The Photo CD test, for example, needs n to be at least 2048 + 7 =
    // 2055.
    auto starts = [&](const char* p, sal_Size nLen, sal_Size nAt = 0)
    { return n >= nAt + nLen && std::memcmp(a + nAt, p, nLen) == 0; };
    meFormat = GraphicFileFormat::NOT;
    // The length is passed explicitly because the signature contains a zero byte, at which a C
    // string function would stop.
    if (starts("8BPS\0\1", 6))
        meFormat = GraphicFileFormat::PSD;
    else if (starts("\xC5\xD0\xD3\xC6", 4) ||
             (starts("%!PS-Adobe", 10) &&
              std::string(reinterpret_cast<const char*>(a), n < 80 ? n : 80).find("EPSF") !=
                  std::string::npos))
        meFormat = GraphicFileFormat::EPS;
    else if (starts("PCD_IPI", 7, 2048))
        meFormat = GraphicFileFormat::PCD;
    else if (starts("\x59\xA6\x6A\x95", 4))
        meFormat = GraphicFileFormat::RAS;
    else if (n >= 3 && a[0] == 'P' && a[1] >= '1' && a[1] <= '6' &&
             (a[2] == ' ' || a[2] == '\t' || a[2] == '\n' || a[2] == '\r' || a[2] == '#'))
        meFormat = a[1] == '1' || a[1] == '4'   ? GraphicFileFormat::PBM
                   : a[1] == '2' || a[1] == '5' ? GraphicFileFormat::PGM
                                                : GraphicFileFormat::PPM;
    else if (n >= 128 && a[0] == 0x0A && (a[1] == 0 || (a[1] >= 2 && a[1] <= 5)) && a[2] <= 1 &&
             (a[3] == 1 || a[3] == 2 || a[3] == 4 || a[3] == 8))
        meFormat = GraphicFileFormat::PCX;
    else if ((maExtension == u"pct" || maExtension == u"pict") && n >= 528 &&
             ((a[522] == 0x00 && a[523] == 0x11 && a[524] == 0x02 && a[525] == 0xFF) ||
              (a[522] == 0x11 && a[523] == 0x01)))
        meFormat = GraphicFileFormat::PCT; // after the 512-byte header: size, frame, version
    else if (maExtension == u"tga" && n >= 18 && (a[1] == 0 || a[1] == 1) &&
             (a[2] == 1 || a[2] == 2 || a[2] == 3 || a[2] == 9 || a[2] == 10 || a[2] == 11))
        meFormat = GraphicFileFormat::TGA;
    return meFormat != GraphicFileFormat::NOT;
}

// The default branch gives an empty name for NOT, so a caller can tell a failed detection from the
// name alone.
rtl::OUString GraphicDescriptor::GetImportFormatShortName(GraphicFileFormat eFormat)
{
    switch (eFormat)
    {
    case GraphicFileFormat::PCT:
        return u"PCT";
    case GraphicFileFormat::EPS:
        return u"EPS";
    case GraphicFileFormat::PSD:
        return u"PSD";
    case GraphicFileFormat::TGA:
        return u"TGA";
    case GraphicFileFormat::PCX:
        return u"PCX";
    case GraphicFileFormat::PBM:
        return u"PBM";
    case GraphicFileFormat::PGM:
        return u"PGM";
    case GraphicFileFormat::PPM:
        return u"PPM";
    case GraphicFileFormat::PCD:
        return u"PCD";
    case GraphicFileFormat::RAS:
        return u"RAS";
    default:
        return rtl::OUString();
    }
}
