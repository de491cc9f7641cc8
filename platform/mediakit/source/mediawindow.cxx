// The media player's URL test reads the first bytes of the file and knows the containers by
// their signatures; a movie's frame size comes from the container's own header.

#include <mediakit/mediawindow.hxx>

#include <mediakit/mediaplayer.hxx>

#include <appframe/filedlghelper.hxx>
#include <basetools/urlobj.hxx>
#include <guikit/msgbox.hxx>
#include <guikit/wintypes.hxx>
#include <osl/file.hxx>

#include <array>
#include <cstring>
#include <fstream>
#include <string_view>

namespace videvur
{
namespace
{
// The extensions of the quick test, lower case.
constexpr std::array<std::u16string_view, 19> MEDIA_EXTENSIONS = {
    u"wav", u"avi", u"ogg",  u"oga", u"ogv", u"mp3", u"mpg",  u"mpeg", u"mp4", u"m4a",
    u"mov", u"mid", u"midi", u"au",  u"snd", u"aif", u"aiff", u"aifc", u"flac"};

// Enough for every signature and the AVI main header.
constexpr size_t HEADER_BYTES = 128;
// A frame larger than this is no size the container can mean.
constexpr sal_uInt32 MAX_FRAME_PIXELS = 32767;

// The first bytes of a file, with nLength telling how many were really read. The rest of the array
// stays zero, so a fixed index below HEADER_BYTES can be read even for a short file, but means
// something only below nLength.
struct Header
{
    std::array<unsigned char, HEADER_BYTES> aBytes{};
    size_t nLength = 0;

    // Compares within the bytes read only, so the zero filling of a short file never counts as
    // part of a signature.
    bool has(size_t nPos, std::string_view aText) const
    {
        return nPos + aText.size() <= nLength &&
               std::memcmp(aBytes.data() + nPos, aText.data(), aText.size()) == 0;
    }
    // Lowest byte first, whatever the machine's own byte order: 80 02 00 00 (hex) gives 640. There
    // is no length test here; the caller must know that nPos + 3 lies within the bytes read.
    sal_uInt32 le32(size_t nPos) const
    {
        return sal_uInt32(aBytes[nPos]) | sal_uInt32(aBytes[nPos + 1]) << 8 |
               sal_uInt32(aBytes[nPos + 2]) << 16 | sal_uInt32(aBytes[nPos + 3]) << 24;
    }
};

// A null pType means the container was not recognised; a size of 0 by 0 means that no frame size
// is known.
struct Medium
{
    const char16_t* pType = nullptr;
    sal_uInt32 nWidth = 0;
    sal_uInt32 nHeight = 0;
};

// False when the URL has no system path or the file does not open. A file shorter than the buffer
// is still a success: the read stops early and gcount() gives the true length, 0 for an empty
// file, which then matches no signature.
bool readHeader(const rtl::OUString& rURL, Header& rHeader)
{
    rtl::OUString aPath;
    if (osl::FileBase::getSystemPathFromFileURL(rURL, aPath) != osl::FileBase::E_None)
        return false;
    std::ifstream aFile(std::string(aPath.toUtf8().view()), std::ios::binary);
    if (!aFile)
        return false;
    aFile.read(reinterpret_cast<char*>(rHeader.aBytes.data()), HEADER_BYTES);
    rHeader.nLength = size_t(aFile.gcount());
    return true;
}

// The AVI main header ("avih") follows the RIFF header and the header list; its ninth and
// tenth words are the frame width and height.
void aviFrameSize(const Header& r, Medium& rMedium)
{
    // The height's four bytes start at 68, so 72 bytes must have been read. With any other layout
    // of the lists the size stays 0 by 0, though the file still counts as AVI.
    if (!r.has(12, "LIST") || !r.has(20, "hdrl") || !r.has(24, "avih") || r.nLength < 72)
        return;
    rMedium.nWidth = r.le32(64);
    rMedium.nHeight = r.le32(68);
}

// An MPEG video sequence header gives 12 bits of width, then 12 of height.
void mpegFrameSize(const Header& r, Medium& rMedium)
{
    // Only a file that begins with the sequence header (B3) has the size at this place; one that
    // begins with a pack header (BA) keeps 0 by 0.
    if (r.aBytes[3] != 0xB3 || r.nLength < 7)
        return;
    // The two sizes share the middle byte: 16 01 20 (hex) gives 0x160 = 352 for the width and
    // 0x120 = 288 for the height.
    rMedium.nWidth = sal_uInt32(r.aBytes[4]) << 4 | r.aBytes[5] >> 4;
    rMedium.nHeight = sal_uInt32(r.aBytes[5] & 0x0F) << 8 | r.aBytes[6];
}

// FF FB 90 (hex) passes. FF F1, the start of an AAC stream in ADTS form, fails because its layer
// bits are zero.
bool isMpegAudioFrame(const Header& r)
{
    // Frame sync (11 bits), a defined layer, a bit rate that is not "bad".
    return r.nLength >= 3 && r.aBytes[0] == 0xFF && (r.aBytes[1] & 0xE0) == 0xE0 &&
           (r.aBytes[1] & 0x06) != 0 && (r.aBytes[2] & 0xF0) != 0xF0;
}

// The first matching signature decides. RIFF and FORM are shared by several formats, so the name
// at byte 8 is tested too. The MPEG start code is given with its length of 3, as a plain C string
// would end at its first zero byte.
Medium recognise(const Header& r)
{
    Medium aMedium;
    if (r.has(0, "RIFF") && r.has(8, "WAVE"))
        aMedium.pType = u"audio/x-wav";
    else if (r.has(0, "RIFF") && r.has(8, "AVI "))
    {
        aMedium.pType = u"video/x-msvideo";
        aviFrameSize(r, aMedium);
    }
    else if (r.has(0, "OggS"))
        aMedium.pType = u"application/ogg";
    else if (r.has(0, "ID3") || isMpegAudioFrame(r))
        aMedium.pType = u"audio/mpeg";
    else if (r.has(0, std::string_view("\0\0\1", 3)) && r.nLength >= 4 &&
             (r.aBytes[3] == 0xBA || r.aBytes[3] == 0xB3))
    {
        aMedium.pType = u"video/mpeg";
        mpegFrameSize(r, aMedium);
    }
    else if (r.has(4, "ftyp"))
        aMedium.pType = r.has(8, "qt  ") ? u"video/quicktime" : u"video/mp4";
    else if (r.has(4, "moov") || r.has(4, "mdat"))
        aMedium.pType = u"video/quicktime";
    else if (r.has(0, "MThd"))
        aMedium.pType = u"audio/midi";
    else if (r.has(0, ".snd"))
        aMedium.pType = u"audio/basic";
    else if (r.has(0, "FORM") && (r.has(8, "AIFF") || r.has(8, "AIFC")))
        aMedium.pType = u"audio/x-aiff";
    else if (r.has(0, "fLaC"))
        aMedium.pType = u"audio/flac";
    // One side out of range discards both: 40000 by 600 becomes 0 by 0, while the type is kept.
    if (aMedium.nWidth > MAX_FRAME_PIXELS || aMedium.nHeight > MAX_FRAME_PIXELS)
        aMedium.nWidth = aMedium.nHeight = 0;
    return aMedium;
}

bool hasMediaExtension(const rtl::OUString& rURL)
{
    INetURLObject aURL(rURL);
    if (aURL.HasError())
        return false;
    // The list is in lower case, so "CLIP.MP4" is found as "mp4".
    const rtl::OUString aExtension = aURL.getExtension().toAsciiLowerCase();
    for (std::u16string_view aKnown : MEDIA_EXTENSIONS)
        if (aExtension == rtl::OUString(aKnown.data(), sal_Int32(aKnown.size())))
            return true;
    return false;
}

// A path that is already a file URL, or that cannot be converted, comes back unchanged.
rtl::OUString fileURLOf(const rtl::OUString& rPath)
{
    rtl::OUString aURL;
    if (rPath.startsWith(u"file:") ||
        osl::FileBase::getFileURLFromSystemPath(rPath, aURL) != osl::FileBase::E_None)
        return rPath;
    return aURL;
}
} // namespace

// The quick test looks at the name alone, opens no file and leaves pPreferredSizePixel untouched.
// The deep test ignores the extension and goes by the content; it writes the size only for a
// recognised medium, and writes 0 by 0 where the header gave none, as for sound.
bool MediaWindow::isMediaURL(const rtl::OUString& rURL, bool bDeep, Size* pPreferredSizePixel)
{
    if (rURL.isEmpty())
        return false;
    if (!bDeep)
        return hasMediaExtension(rURL);
    Header aHeader;
    if (!readHeader(rURL, aHeader))
        return false;
    const Medium aMedium = recognise(aHeader);
    if (!aMedium.pType)
        return false;
    if (pPreferredSizePixel)
        *pPreferredSizePixel = Size(long(aMedium.nWidth), long(aMedium.nHeight));
    return true;
}

rtl::OUString MediaWindow::getMediaType(const rtl::OUString& rURL)
{
    Header aHeader;
    if (!readHeader(rURL, aHeader))
        return rtl::OUString();
    const Medium aMedium = recognise(aHeader);
    return aMedium.pType ? rtl::OUString(aMedium.pType) : rtl::OUString();
}

// rURL is written only when the dialog was confirmed with a path, so the caller's value survives a
// cancel.
bool MediaWindow::executeMediaURLDialog(Window* /*pParent*/, rtl::OUString& rURL,
                                        bool bInsertDialog)
{
    qfx2::FileDialogHelper aDialog(qfx2::FILEOPEN_SIMPLE, 0);
    aDialog.SetTitle(bInsertDialog ? rtl::OUString(MEDIA_INSERT_TITLE)
                                   : rtl::OUString(MEDIA_OPEN_TITLE));
    rtl::OUString aPatterns;
    for (std::u16string_view aKnown : MEDIA_EXTENSIONS)
    {
        if (!aPatterns.isEmpty())
            aPatterns += u";";
        aPatterns += u"*." + rtl::OUString(aKnown.data(), sal_Int32(aKnown.size()));
    }
    const rtl::OUString aAllMedia(u"All movie and sound files");
    aDialog.AddFilter(aAllMedia, aPatterns);
    aDialog.AddFilter(rtl::OUString(u"All files"), rtl::OUString(u"*.*"));
    // The filter is chosen by its name, which has to be the one added above.
    aDialog.SetCurrentFilter(aAllMedia);
    if (aDialog.Execute() != ERRCODE_NONE || aDialog.GetPath().isEmpty())
        return false;
    rURL = fileURLOf(aDialog.GetPath());
    return true;
}

com::tav::quor::orv::Reference<com::tav::quor::media::XPlayer>
MediaWindow::createPlayer(const rtl::OUString& rURL)
{
    // The namespace must be spelled out: the bare name would find this member function first and
    // call it without end.
    return videvur::createPlayer(rURL);
}

void MediaWindow::executeFormatErrorBox(Window* pParent)
{
    ErrorBox(pParent, WB_OK, rtl::OUString(MEDIA_FORMAT_ERROR)).Execute();
}
} // namespace videvur
