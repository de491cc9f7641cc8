// Encapsulated PostScript import: the PostScript kept for printing, with a substitute picture
// for the screen (the file's own preview, an outside converter's rendering, or a placeholder).

#include "epsdecode.hxx"

#include <basetools/stream.hxx>
#include <guikit/bitmap.hxx>
#include <guikit/bmpacc.hxx>
#include <guikit/font.hxx>
#include <guikit/gdimtf.hxx>
#include <guikit/gfxlink.hxx>
#include <guikit/graphic.hxx>
#include <guikit/mapmod.hxx>
#include <guikit/metaact.hxx>
#include <guikit/outdev.hxx>
#include <guikit/outdevstate.hxx>
#include <guikit/virdev.hxx>
#include <osl/processexec.h>
#include <rtl/ustring.hxx>
#include <sal/types.h>
#include <uitools/fltcall.hxx>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

// POSIX leaves it to the program to declare this variable. TempArea copies the list it points to,
// so the converters inherit the caller's environment except for the temporary directory settings.
extern char** environ;

namespace
{

// The value as read in little-endian order, so the file begins with the bytes C5 D0 D3 C6.
// GraphicImport switches the stream to that order before the reader is created.
constexpr sal_uInt32 EPS_PREVIEW_MAGIC = 0xC6D3D0C5;
// Text style of the placeholder lines: multi-line, clipped to the frame.
constexpr sal_uInt16 PLACEHOLDER_TEXT_STYLE = 4104;
// Converters get this long each; PostScript is a programming language and may never end.
constexpr sal_uInt32 CONVERTER_TIMEOUT_MS = 20000;
// 256 MiB. It limits both what a converter may write to standard output and how much of pstoedit's
// output file is read back.
constexpr sal_Size CONVERTER_MAX_OUTPUT = sal_Size(256) << 20;
// Used to estimate the rendered page size. It has to agree with the 300x300 written out in the
// converter command lines in Read, or the size check there would judge a different picture from
// the one rendered.
constexpr long CONVERTER_DPI = 300;

// Case-blind search: bit 0x20 of both bytes is ignored.
long search(const sal_uInt8* pBuf, sal_Size nLen, const char* pPattern)
{
    const sal_Size nPat = std::strlen(pPattern);
    if (nLen < nPat)
        return -1;
    for (sal_Size i = 0; i + nPat <= nLen; ++i)
    {
        sal_Size j = 0;
        while (j < nPat && (pBuf[i + j] | 0x20) == (sal_uInt8(pPattern[j]) | 0x20))
            ++j;
        if (j == nPat)
            return long(i);
    }
    return -1;
}

// A decimal number: blanks skipped, fraction digits ignored; every character read costs one
// unit of the budget and an unexpected one uses it up (the caller treats 0 as failure).
long getNumber(const sal_uInt8*& p, const sal_uInt8* pEnd, int& rBudget)
{
    while (p < pEnd && (*p == ' ' || *p == '\t'))
        ++p;
    long nValue = 0;
    bool bNegative = false, bFraction = false;
    while (rBudget > 0 && p < pEnd)
    {
        const sal_uInt8 c = *p++;
        --rBudget;
        if (c >= '0' && c <= '9')
        {
            // Digits are dropped once the value has nine of them, so the result stays at or below
            // 999999999 and cannot overflow even a 32-bit long.
            if (!bFraction && nValue < 100000000)
                nValue = nValue * 10 + (c - '0');
        }
        else if (c == '.')
            bFraction = true;
        else if (c == '-')
            bNegative = true;
        else if (c == '\t' || c == '\n' || c == '\r' || c == ' ')
            break;
        else
            rBudget = 0;
    }
    return bNegative ? -nValue : nValue;
}

// The value of a header comment: after the colon and one space, up to LF or '%', at most 32.
rtl::OUString commentValue(const sal_uInt8* pBuf, sal_Size nLen, const char* pKey)
{
    const long nAt = search(pBuf, nLen, pKey);
    if (nAt < 0)
        return rtl::OUString();
    sal_Size i = sal_Size(nAt) + std::strlen(pKey);
    if (i < nLen && pBuf[i] == ' ')
        ++i;
    std::string aValue;
    while (i < nLen && aValue.size() < 32 && pBuf[i] != '\n' && pBuf[i] != '%' && pBuf[i] != '\r')
        aValue += char(pBuf[i++]);
    return rtl::OUString(aValue.data(), sal_Int32(aValue.size()), RTL_TEXTENCODING_ISO_8859_1);
}

// Prefers the physical size stored with the bitmap. Without a usable one, it takes the pixel size
// at the resolution of the default device.
Size to100thMM(const Bitmap& rBmp)
{
    const Size aPref = rBmp.GetPrefSize();
    if (aPref.Width() > 0 && aPref.Height() > 0)
        return OutputDevice::LogicToLogic(aPref, rBmp.GetPrefMapMode(), MapMode(MAP_100TH_MM));
    return OutputDevice::GetDefaultDevice()->PixelToLogic(rBmp.GetSizePixel(),
                                                          MapMode(MAP_100TH_MM));
}

// A metafile that draws the bitmap at (0,0) in hundredths of a millimetre.
GDIMetaFile wrapBitmap(const Bitmap& rBmp, const Size& rSize)
{
    // Output is switched off because the device serves only to record the drawing call; no pixels
    // are needed. The map mode is set before recording so that rSize is understood in hundredths
    // of a millimetre.
    VirtualDevice aVDev;
    aVDev.EnableOutput(false);
    aVDev.SetMapMode(MapMode(MAP_100TH_MM));
    GDIMetaFile aMtf;
    aMtf.Record(&aVDev);
    aVDev.DrawBitmap(Point(), rSize, rBmp);
    aMtf.Stop();
    aMtf.WindStart();
    aMtf.SetPrefMapMode(MapMode(MAP_100TH_MM));
    aMtf.SetPrefSize(rSize);
    return aMtf;
}

// A private directory for the converters: their temporary directory and pstoedit's output.
// Ghostscript's safer mode lets PostScript write only there, and it is removed with all it
// holds however the conversion ends.
class TempArea
{
public:
    TempArea()
    {
        const char* pTmp = std::getenv("TMPDIR");
        std::string aTmpl = std::string(pTmp && *pTmp ? pTmp : "/tmp") + "/quoreps.XXXXXX";
        // mkdtemp writes the generated name over the X characters, so it needs a writable buffer
        // with a terminating zero. If it fails, maDir stays empty and ok() returns false.
        std::vector<char> aBuf(aTmpl.begin(), aTmpl.end());
        aBuf.push_back(0);
        if (!mkdtemp(aBuf.data()))
            return;
        maDir = aBuf.data();
        // The four variables are set first and their inherited versions skipped below, so each
        // name appears once, whichever duplicate a program would pick.
        for (const char* pName : {"TMPDIR=", "TMP=", "TEMP=", "MAGICK_TEMPORARY_PATH="})
            maEnv.push_back(pName + maDir);
        for (char** e = environ; *e; ++e)
        {
            const std::string_view v(*e);
            if (v.starts_with("TMPDIR=") || v.starts_with("TMP=") || v.starts_with("TEMP=") ||
                v.starts_with("MAGICK_TEMPORARY_PATH="))
                continue;
            maEnv.emplace_back(v);
        }
        // The pointers are collected only after maEnv is complete. Adding another string could
        // reallocate the vector and leave earlier pointers dangling.
        for (const auto& r : maEnv)
            maEnvPtrs.push_back(r.c_str());
        maEnvPtrs.push_back(nullptr);
    }
    ~TempArea()
    {
        if (!maDir.empty())
        {
            // The error code overload reports failures through ec instead of throwing a filesystem
            // error, which must not leave a destructor.
            std::error_code ec;
            std::filesystem::remove_all(maDir, ec);
        }
    }
    // A copy would hold pointers into the strings of the original, and both destructors would
    // remove the same directory.
    TempArea(const TempArea&) = delete;
    TempArea& operator=(const TempArea&) = delete;

    bool ok() const { return !maDir.empty(); }
    std::string file(const char* pName) const { return maDir + "/" + pName; }
    const char* const* environment() const { return maEnvPtrs.data(); }

private:
    std::string maDir;
    std::vector<std::string> maEnv;
    std::vector<const char*> maEnvPtrs;
};

// The outcome of one converter run, copied out of the osl result so that nothing has to be freed
// by the caller. The callers accept a run only if bFinished and bAllInput are both set: a program
// that stopped reading early has not seen the whole picture.
struct ExecResult
{
    bool bStarted = false;
    bool bFinished = false; // ran to its end within the limits
    bool bAllInput = false;
    sal_Int32 nExit = -1;
    std::string aOut;
};

// Runs one program with the PostScript on its standard input and collects its standard output.
// rArgs starts with the program name and needs no terminator, as the null pointer is added to a
// local copy. The environment comes from rArea, which must therefore outlive the call.
ExecResult execute(const TempArea& rArea, const std::vector<const char*>& rArgs,
                   const sal_uInt8* pInput, sal_Size nInput)
{
    std::vector<const char*> aArgs(rArgs);
    aArgs.push_back(nullptr);
    oslProcessExecRequest aReq{};
    aReq.ppArguments = aArgs.data();
    aReq.ppEnvironment = rArea.environment();
    aReq.pStdinData = pInput;
    aReq.nStdinSize = nInput;
    aReq.nTimeoutMs = CONVERTER_TIMEOUT_MS;
    aReq.nMaxOutput = CONVERTER_MAX_OUTPUT;
    oslProcessExecResult aRes{};
    const oslProcessError e = osl_executeProcessPiped(&aReq, &aRes);
    ExecResult r;
    r.bStarted = e != osl_Process_E_NotFound;
    // Truncated output counts as unfinished, so a picture cut off at the size limit is not passed
    // to a decoder.
    r.bFinished = e == osl_Process_E_None && !aRes.bOutputTruncated;
    r.bAllInput = aRes.bStdinComplete;
    r.nExit = aRes.nExitCode;
    // The bytes are copied before the result is freed below, because pStdout belongs to that
    // result.
    if (aRes.pStdout)
        r.aOut.assign(aRes.pStdout, aRes.nStdoutSize);
    osl_freeProcessExecResult(&aRes);
    return r;
}

// The state of a single import. Read calls the other methods in a fixed order: the header locates
// the PostScript, maPS is loaded from there, and the preview and converter steps work on maPS.
// Whichever step succeeds leaves its picture in maSubst. An object serves for one Read, since maPS
// is moved into the result at the end.
class EPSReader
{
public:
    explicit EPSReader(QvStream& rStream) : mrStream(rStream), mnOrigin(rStream.Tell()) {}
    bool Read(Graphic& rGraphic);

private:
    bool ReadPreviewHeader();
    void ReadInterchangePreview();
    bool RunPstoedit(const TempArea& rArea);
    bool RunPngConverter(const TempArea& rArea, const std::vector<const char*>& rArgs);
    void MakePlaceholder(long nWidth, long nHeight);
    std::vector<sal_uInt8> CommentData() const;

    QvStream& mrStream;
    // Where the EPS data starts in the stream. Offsets in the preview header count from here and
    // not from the start of the stream, so an EPS embedded in a larger stream can be read.
    sal_uInt64 mnOrigin;
    sal_uInt64 mnStreamEnd = 0;
    sal_uInt32 mnPSOffset = 0, mnPSLength = 0;
    // The raw preview sections of the header, kept for CommentData even if they could not be
    // decoded. At most one of them is filled, because the TIFF fields are read only when the WMF
    // length is 0.
    std::vector<sal_uInt8> maWmf, maTiff;
    std::vector<sal_uInt8> maPS;
    GDIMetaFile maSubst;
    // Set only when the file's own preview was decoded into maSubst; Read then starts no
    // converter.
    bool mbPreview = false;
};

// Sets mnPSOffset and mnPSLength, and takes over a TIFF preview if it decodes. A file without the
// magic number is taken as PostScript from the origin to the end of the stream. A missing or
// undecodable preview is no failure; false means that the header itself is cut short. The
// PostScript range is not checked here but in Read.
bool EPSReader::ReadPreviewHeader()
{
    sal_uInt32 nMagic = 0;
    mrStream >> nMagic;
    if (nMagic != EPS_PREVIEW_MAGIC)
    {
        mnPSOffset = 0;
        mnPSLength = sal_uInt32(std::min<sal_uInt64>(mnStreamEnd - mnOrigin, SAL_MAX_UINT32));
        return true;
    }
    sal_uInt32 nWmfOffset = 0, nWmfLength = 0, nTiffOffset = 0, nTiffLength = 0;
    mrStream >> mnPSOffset >> mnPSLength >> nWmfOffset >> nWmfLength;
    if (nWmfLength == 0)
        mrStream >> nTiffOffset >> nTiffLength;
    if (mrStream.GetError() || mrStream.IsEof())
        return false;
    // Sections must lie inside the stream; one that does not is not there.
    auto section = [&](sal_uInt32 nOffset, sal_uInt32 nLength, std::vector<sal_uInt8>& rInto)
    {
        // mnOrigin has 64 bits, so the sum is formed in 64 bits and two large 32-bit fields cannot
        // wrap round to a small value. The check comes before the resize, which keeps the
        // allocation within the size of the stream.
        if (nOffset == 0 || nLength == 0 || mnOrigin + nOffset + nLength > mnStreamEnd)
            return false;
        rInto.resize(nLength);
        mrStream.Seek(mnOrigin + nOffset);
        if (mrStream.Read(rInto.data(), nLength) != nLength)
        {
            rInto.clear();
            return false;
        }
        return true;
    };
    if (nWmfLength)
    {
        // The toolkit has no WMF reader: the bytes are kept, the picture comes from elsewhere.
        section(nWmfOffset, nWmfLength, maWmf);
    }
    else if (section(nTiffOffset, nTiffLength, maTiff))
    {
        Bitmap aBmp;
        if (epsdecode::importTiff(maTiff.data(), maTiff.size(), aBmp))
        {
            maSubst = wrapBitmap(aBmp, to100thMM(aBmp));
            mbPreview = true;
        }
    }
    return true;
}

// The interchange preview ("%%BeginPreview: w h depth lines", then hex comment lines of 1- or
// 8-bit pixels): a complete one becomes the substitute as a black and white bitmap; anything
// malformed leaves the reader without a preview.
void EPSReader::ReadInterchangePreview()
{
    const sal_uInt8* pBuf = maPS.data();
    if (maPS.size() <= 32)
        return;
    // A match has to lie before the last 32 bytes, which leaves room behind the keyword for the
    // numbers.
    const sal_Size nRange = maPS.size() - 32;
    const long nAt = search(pBuf, nRange, "%%BeginPreview:");
    if (nAt < 0)
        return;
    // 15 is the length of "%%BeginPreview:".
    const sal_uInt8* p = pBuf + nAt + 15;
    const sal_uInt8* pEnd = pBuf + maPS.size();
    int nBudget = 32;
    const long nWidth = getNumber(p, pEnd, nBudget);
    const long nHeight = getNumber(p, pEnd, nBudget);
    const long nDepth = getNumber(p, pEnd, nBudget);
    long nLines = getNumber(p, pEnd, nBudget);
    if (nBudget == 0 || nWidth <= 0 || nHeight <= 0 || nLines <= 0 || (nDepth != 1 && nDepth != 8))
        return;
    // The pixel data starts at the next '%', which has to appear within 16 bytes after the
    // numbers.
    const sal_uInt8* pData = nullptr;
    for (int i = 0; i < 16 && p + i < pEnd; ++i)
        if (p[i] == '%')
        {
            pData = p + i;
            break;
        }
    if (!pData)
        return;
    const Size aSize(nWidth, nHeight);
    // Two hex digits per byte: data shorter than that cannot fill the picture.
    const sal_uInt64 nRowBytes = nDepth == 1 ? (sal_uInt64(nWidth) + 7) / 8 : sal_uInt64(nWidth);
    if (!Bitmap::CanCreate(aSize, 1) || sal_uInt64(pEnd - pData) < nRowBytes * nHeight * 2)
        return;

    BitmapPalette aPal(2);
    aPal[0] = BitmapColor(0, 0, 0);
    aPal[1] = BitmapColor(0xFF, 0xFF, 0xFF);
    Bitmap aBmp(aSize, 1, &aPal);
    {
        Bitmap::ScopedWriteAccess pAcc(aBmp);
        if (!pAcc)
            return;
        const sal_uInt8* q = pData;
        // Joins the next two hex digits to a byte, stepping over blanks, comment signs and line
        // ends, so a byte may even be split across lines. It fails at the end of the data, at any
        // other character, and at a line end beyond the announced number of lines.
        auto nextByte = [&](sal_uInt8& rByte)
        {
            int nDigits = 0;
            sal_uInt8 nValue = 0;
            while (nDigits < 2)
            {
                if (q >= pEnd)
                    return false;
                const sal_uInt8 c = *q++;
                int d;
                if (c == '\t' || c == '\r' || c == ' ' || c == '%')
                    continue;
                if (c == '\n')
                {
                    if (nLines-- <= 0)
                        return false;
                    continue;
                }
                if (c >= '0' && c <= '9')
                    d = c - '0';
                else if ((c | 0x20) >= 'a' && (c | 0x20) <= 'f')
                    d = (c | 0x20) - 'a' + 10;
                else
                    return false;
                // The digits are inverted because a set bit means black in the preview, while
                // palette entry 0 is black here. "F0" becomes 0x0F: four black pixels followed by
                // four white ones.
                nValue = sal_uInt8((nValue << 4) | (15 - d));
                ++nDigits;
            }
            rByte = nValue;
            return true;
        };
        for (long y = 0; y < nHeight; ++y)
        {
            sal_uInt8 b = 0;
            for (long x = 0; x < nWidth; ++x)
            {
                if (nDepth == 8)
                {
                    if (!nextByte(b))
                        return;
                    // There is no grey: after the inversion only a byte given as FF is 0 and
                    // becomes black, and every other value becomes white.
                    pAcc->SetPixelIndex(y, x, b != 0 ? 1 : 0);
                    continue;
                }
                // A new byte is fetched at every eighth column, starting at x = 0, so the unused
                // bits at the end of a row are discarded. The leftmost pixel is in the highest
                // bit: x = 9 takes bit 6 of the second byte.
                if ((x & 7) == 0 && !nextByte(b))
                    return;
                pAcc->SetPixelIndex(y, x, sal_uInt8((b >> (7 - (x & 7))) & 1));
            }
        }
    }
    const Size aSize100 =
        OutputDevice::GetDefaultDevice()->PixelToLogic(aSize, MapMode(MAP_100TH_MM));
    maSubst = wrapBitmap(aBmp, aSize100);
    mbPreview = true;
}

// pstoedit writes its picture to a file in rArea instead of standard output, so standard output is
// free for messages, and one of those reveals a build without EMF support. As importEmf returns
// false for every input, this step ends without a substitute and Read goes on to the next
// converter.
bool EPSReader::RunPstoedit(const TempArea& rArea)
{
    const std::string aOut = rArea.file("substitute.emf");
    const ExecResult r =
        execute(rArea, {"pstoedit", "-f", "emf:-OO", "-", aOut.c_str()}, maPS.data(), maPS.size());
    if (!r.bFinished || !r.bAllInput ||
        r.aOut.find("Unsupported output format") != std::string::npos)
        return false;
    const int fd = ::open(aOut.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    std::vector<sal_uInt8> aEmf;
    sal_uInt8 aBuf[65536];
    // The size is tested before a block is added, so the buffer can exceed the limit by less than
    // one block of 64 KB.
    for (ssize_t n; (n = ::read(fd, aBuf, sizeof aBuf)) > 0 && aEmf.size() < CONVERTER_MAX_OUTPUT;)
        aEmf.insert(aEmf.end(), aBuf, aBuf + n);
    ::close(fd);
    GDIMetaFile aMtf;
    if (!epsdecode::importEmf(aEmf.data(), aEmf.size(), aMtf))
        return false;
    maSubst = aMtf;
    return true;
}

// The program must write a PNG to standard output. maSubst is assigned only after decoding
// succeeds, so a failed attempt leaves nothing behind for the next one.
bool EPSReader::RunPngConverter(const TempArea& rArea, const std::vector<const char*>& rArgs)
{
    const ExecResult r = execute(rArea, rArgs, maPS.data(), maPS.size());
    if (!r.bFinished || !r.bAllInput || r.aOut.empty())
        return false;
    Bitmap aBmp;
    if (!epsdecode::importPng(reinterpret_cast<const sal_uInt8*>(r.aOut.data()), r.aOut.size(),
                              aBmp))
        return false;
    maSubst = wrapBitmap(aBmp, to100thMM(aBmp));
    return true;
}

// Draws a frame with the title, creator, date and language level found in the header comments, in
// points. It needs maPS, so it has to run before Read moves the buffer into the link.
void EPSReader::MakePlaceholder(long nWidth, long nHeight)
{
    const sal_uInt8* pBuf = maPS.data();
    const sal_Size nLen = maPS.size();
    const sal_Size nRange = nLen > 32 ? nLen - 32 : 0;
    rtl::OUString aText;
    const rtl::OUString aTitle = commentValue(pBuf, nRange, "%%Title:");
    if (aTitle.getLength() && aTitle != "none")
        aText += " Title:" + aTitle + "\n";
    const rtl::OUString aCreator = commentValue(pBuf, nRange, "%%Creator:");
    if (aCreator.getLength())
        aText += " Creator:" + aCreator + "\n";
    const rtl::OUString aDate = commentValue(pBuf, nRange, "%%CreationDate:");
    if (aDate.getLength() && aDate != "none")
        aText += " CreationDate:" + aDate + "\n";
    const long nLevelAt = search(pBuf, nLen > 4 ? nLen - 4 : 0, "%%LanguageLevel:");
    if (nLevelAt >= 0)
    {
        const sal_uInt8* p = pBuf + nLevelAt + 16;
        // Four units suffice for one digit and its line end. A level of 10 or more is left out of
        // the text, as is one whose number cannot be read.
        int nBudget = 4;
        const long nLevel = getNumber(p, pBuf + nLen, nBudget);
        if (nBudget && nLevel >= 0 && nLevel < 10)
            aText += " LanguageLevel:" + rtl::OUString::number(sal_Int32(nLevel));
    }

    VirtualDevice aVDev;
    aVDev.EnableOutput(false);
    aVDev.SetMapMode(MapMode(MAP_POINT));
    GDIMetaFile aMtf;
    aMtf.Record(&aVDev);
    aVDev.SetLineColor(Color(0x80, 0, 0));
    aVDev.SetFillColor();
    Font aFont = OutputDevice::GetDefaultFont(DEFAULTFONT_SANS, 0, 0, &aVDev);
    aFont.SetColor(Color(0xFF, 0, 0));
    aVDev.Push(PUSH_FONT);
    aVDev.SetFont(aFont);
    // The frame is inset by one point on each side: a page of 100 x 50 gets a rectangle of 98 x 48
    // at (1,1).
    const Rectangle aRect(Point(1, 1), Size(nWidth - 2, nHeight - 2));
    aVDev.DrawRect(aRect);
    aVDev.DrawText(aRect, aText, PLACEHOLDER_TEXT_STYLE);
    aVDev.Pop();
    aMtf.Stop();
    aMtf.WindStart();
    aMtf.SetPrefMapMode(MapMode(MAP_POINT));
    aMtf.SetPrefSize(Size(nWidth, nHeight));
    maSubst = aMtf;
}

// Rebuilds a preview header followed by the WMF or TIFF bytes, without the PostScript. Empty when
// the file had no such section; an interchange preview does not count, as it is part of the
// PostScript itself.
std::vector<sal_uInt8> EPSReader::CommentData() const
{
    if (maWmf.empty() && maTiff.empty())
        return {};
    const sal_uInt32 nWmf = sal_uInt32(maWmf.size()), nTiff = sal_uInt32(maTiff.size());
    QvMemoryStream aMem;
    // Seven 32-bit fields make a header of 28 bytes, hence the section offset of 28. The second
    // field, which holds the PostScript offset in a file, carries the total size here; the
    // PostScript length is kept although those bytes are not included.
    aMem << EPS_PREVIEW_MAGIC << sal_uInt32(28 + nWmf + nTiff) << mnPSLength
         << sal_uInt32(nWmf ? 28 : 0) << nWmf << sal_uInt32(nTiff ? 28 + nWmf : 0) << nTiff;
    if (nWmf)
        aMem.Write(maWmf.data(), nWmf);
    if (nTiff)
        aMem.Write(maTiff.data(), nTiff);
    const sal_uInt8* p = static_cast<const sal_uInt8*>(aMem.GetData());
    return std::vector<sal_uInt8>(p, p + aMem.GetEndOfData());
}

// Checks the signature, reads the PostScript and its bounding box, finds a substitute (the
// file's own preview, else a converter's rendering, else a placeholder) and makes the metafile:
// the EPS action with the substitute and the replacement comment. False for anything that is not
// a readable EPS file; the graphic is then untouched.
bool EPSReader::Read(Graphic& rGraphic)
{
    mnStreamEnd = mrStream.Seek(STREAM_SEEK_TO_END);
    mrStream.Seek(mnOrigin);
    if (!ReadPreviewHeader())
        return false;

    // The signature: "%!PS-Adobe" and "EPS" at bytes 15 to 17.
    sal_uInt8 aHead[22] = {};
    // Checked before maPS is allocated, so a length from the header cannot ask for more than the
    // stream holds. The 22 bytes are what the signature test reads.
    if (mnOrigin + mnPSOffset + sal_uInt64(mnPSLength) > mnStreamEnd || mnPSLength < 22)
        return false;
    mrStream.Seek(mnOrigin + mnPSOffset);
    // Both matches must be at offset 0 of their range. In "%!PS-Adobe-3.0 EPSF-3.0" the version
    // takes bytes 10 to 13 and a blank byte 14, so "EPS" falls on 15.
    if (mrStream.Read(aHead, 22) != 22 || search(aHead, 10, "%!PS-Adobe") != 0 ||
        search(aHead + 15, 3, "EPS") != 0)
        return false;

    try
    {
        maPS.resize(mnPSLength);
    }
    catch (const std::bad_alloc&)
    {
        // A length no memory holds is a broken file: refusing it leaves nothing half made.
        return false;
    }
    mrStream.Seek(mnOrigin + mnPSOffset);
    if (mrStream.Read(maPS.data(), mnPSLength) != mnPSLength)
        return false;

    if (!mbPreview)
        ReadInterchangePreview();

    // The first match in the whole PostScript decides. If its value is "(atend)", the import
    // fails; no later comment is looked for.
    const long nBox = search(maPS.data(), maPS.size(), "%%BoundingBox:");
    if (nBox < 0)
        return false;
    const sal_uInt8* p = maPS.data() + nBox + 14;
    int nBudget = 100;
    const long nLeft = getNumber(p, maPS.data() + maPS.size(), nBudget);
    const long nBottom = getNumber(p, maPS.data() + maPS.size(), nBudget);
    const long nRight = getNumber(p, maPS.data() + maPS.size(), nBudget);
    const long nTop = getNumber(p, maPS.data() + maPS.size(), nBudget);
    if (nBudget == 0)
        return false;
    // Both corners count as part of the picture, so "0 0 99 49" gives 100 x 50. Fractions were cut
    // off by getNumber: "10.5 20.75 110.2 70.9" is read as 10 20 110 70 and gives 101 x 51.
    const long nWidth = nRight - nLeft + 1, nHeight = nTop - nBottom + 1;
    if (nWidth <= 0 || nHeight <= 0)
        return false;

    if (!mbPreview)
    {
        // A page the converters would render beyond the bitmap limit is not handed to them.
        const sal_uInt64 nPixels =
            sal_uInt64(nWidth) * CONVERTER_DPI / 72 * sal_uInt64(nHeight) * CONVERTER_DPI / 72;
        bool bDone = false;
        const TempArea aArea;
        if (nPixels <= Bitmap::MAX_PIXELS && aArea.ok())
        {
            // The first success ends the chain, so later programs are not started. The temporary
            // directory lives until the end of the enclosing block and is gone before the metafile
            // is built.
            bDone =
                RunPstoedit(aArea) ||
                RunPngConverter(aArea, {"convert", "-density", "300x300", "eps:-", "png:-"}) ||
                RunPngConverter(aArea, {"gs", "-q", "-dBATCH", "-dNOPAUSE", "-dSAFER", "-dEPSCrop",
                                        "-dTextAlphaBits=4", "-dGraphicsAlphaBits=4", "-r300x300",
                                        "-sDEVICE=png256", "-sOutputFile=-", "-"});
        }
        if (!bDone)
            MakePlaceholder(nWidth, nHeight);
    }

    GDIMetaFile aMtf;
    const std::vector<sal_uInt8> aComment = CommentData();
    // The buffer is moved, not copied, as it can be large. Everything that reads maPS has to come
    // before this point.
    aMtf.AddAction(new MetaEPSAction(Point(), Size(nWidth, nHeight),
                                     GfxLink(std::move(maPS), GFX_LINK_TYPE_EPS_BUFFER), maSubst));
    aMtf.AddAction(new MetaCommentAction("EPSReplacementGraphic", 0,
                                         aComment.empty() ? nullptr : aComment.data(),
                                         sal_uInt32(aComment.size())));
    aMtf.SetPrefMapMode(MapMode(MAP_POINT));
    aMtf.SetPrefSize(Size(nWidth, nHeight));
    // The only assignment to rGraphic, made after the last possible refusal, so each false return
    // leaves the caller's graphic as it was.
    rGraphic = Graphic(aMtf);
    return true;
}

} // namespace

// The entry point of the filter. The stream position and number format are restored whether or not
// the import succeeds, so the caller can offer the same stream to another filter. A stream already
// in error is refused at once, and the configuration item is not used.
extern "C" SAL_DLLPUBLIC_EXPORT sal_Bool GraphicImport(QvStream& rStream, Graphic& rGraphic,
                                                       FilterConfigItem*)
{
    if (rStream.GetError())
        return false;
    const sal_uInt64 nOrigin = rStream.Tell();
    const sal_uInt16 nOldFormat = rStream.GetNumberFormatInt();
    rStream.SetNumberFormatInt(NUMBERFORMAT_INT_LITTLEENDIAN);
    bool bOk = false;
    {
        EPSReader aReader(rStream);
        bOk = aReader.Read(rGraphic);
    }
    rStream.SetNumberFormatInt(nOldFormat);
    rStream.Seek(nOrigin);
    return bOk;
}

extern "C" SAL_DLLPUBLIC_EXPORT const char* GetVersionInfo()
{
    return FILTER_VERSION_INFO("epsimport");
}
