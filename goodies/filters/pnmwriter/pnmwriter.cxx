// The portable anymap writer and the options dialog of its three members.

#include <pnmwriter/pnmwriter.hxx>

#include <basetools/resmgr.hxx>
#include <basetools/stream.hxx>
#include <com/tav/quor/task/XStatusIndicator.hxx>
#include <guikit/bitmap.hxx>
#include <guikit/bmpacc.hxx>
#include <guikit/graphic.hxx>
#include <uitools/FilterConfigItem.hxx>
#include <uitools/filterdlg.hxx>
#include <uitools/fltcall.hxx>

#include <cstdio>
#include <memory>
#include <string>

namespace pnmexport
{

namespace
{

// What sets one member apart from the others: the conversion before writing, the magic numbers,
// whether the header carries a maxval, and the dialog's resources and configuration path.
struct MemberInfo
{
    BmpConversion eConversion;
    const char* pRawMagic;
    const char* pAsciiMagic;
    bool bMaxVal;
    sal_uInt16 nDialogId;
    const char* pResName;
    const char* pConfigPath;
};

// The rows must stay in the order of the Member enumerators, because the enumerator's value is the
// index.
const MemberInfo& Info(Member e)
{
    static const MemberInfo aInfo[3] = {
        {BMP_CONVERSION_24BIT, "P6\n", "P3\n", true, 16111, "ppmexp",
         "Office.Common/Filter/Graphic/Export/PPM"},
        {BMP_CONVERSION_8BIT_GREYS, "P5\n", "P2\n", true, 16110, "pgmexp",
         "Office.Common/Filter/Graphic/Export/PGM"},
        {BMP_CONVERSION_1BIT_THRESHOLD, "P4\n", "P1\n", false, 16109, "pbmexp",
         "Office.Common/Filter/Graphic/Export/PBM"},
    };
    return aInfo[int(e)];
}

} // namespace

PNMWriter::PNMWriter(Member eMember, QvStream& rStream, FilterConfigItem* pConfigItem)
    : meMember(eMember), mrStream(rStream)
{
    // Without a config item the output is raw and no progress is reported. Any value of FileFormat
    // other than 0 means ASCII.
    if (pConfigItem)
    {
        mbAscii = pConfigItem->ReadInt32("FileFormat", 0) != 0;
        mxStatus = pConfigItem->GetStatusIndicator();
    }
}

// Converts a copy of the graphic's bitmap to the member's depth, then writes header and rows
// through maBuf. If the stream already has an error, the conversion fails or there are no pixels,
// nothing is written and the result is false.
bool PNMWriter::Write(const Graphic& rGraphic)
{
    if (mxStatus.is())
        mxStatus->start(rtl::OUString(), 100);
    const sal_uInt16 nOldFormat = mrStream.GetNumberFormatInt();
    mrStream.SetNumberFormatInt(NUMBERFORMAT_INT_BIGENDIAN);
    const bool bStreamOk = !mrStream.GetError();

    Bitmap aBmp = rGraphic.GetBitmap();
    bool bStatus = bStreamOk && aBmp.Convert(Info(meMember).eConversion);
    if (bStatus)
    {
        Bitmap::ScopedReadAccess pAcc(aBmp);
        if (!pAcc || !pAcc->Width() || !pAcc->Height())
            bStatus = false;
        else
        {
            WriteHeader(*pAcc);
            WriteData(*pAcc);
            // Put keeps up to 65535 bytes back, so without this the end of the file, or all of a
            // small one, would never reach the stream.
            Flush();
        }
    }

    // The caller's number format is put back, and the progress display ended, on the failure paths
    // as well.
    mrStream.SetNumberFormatInt(nOldFormat);
    if (mxStatus.is())
        mxStatus->end();
    // The file is complete only when the stream took all of it.
    return bStatus && !mrStream.GetError();
}

// Gathers small pieces so that the stream is not called for each sample. The buffer is emptied
// once it holds 64 KiB, so it may briefly exceed that by part of the last piece.
void PNMWriter::Put(const char* p, size_t n)
{
    maBuf.append(p, n);
    if (maBuf.size() >= 65536)
        Flush();
}

void PNMWriter::Flush()
{
    mrStream.Write(maBuf.data(), maBuf.size());
    maBuf.clear();
}

// A raw pixmap of 37 x 23 gets "P6\n37 23 255\n"; a bitmap has no maxval and gets "P4\n37 23\n".
void PNMWriter::WriteHeader(const BitmapReadAccess& rAcc)
{
    const MemberInfo& r = Info(meMember);
    Put(mbAscii ? r.pAsciiMagic : r.pRawMagic);
    Put(std::to_string(rAcc.Width()) + " " + std::to_string(rAcc.Height()));
    if (r.bMaxVal)
        Put(" 255");
    Put('\n');
}

// A decimal sample and a space; the line counter drops by the characters written.
void PNMWriter::Sample(sal_uInt8 n, long& rCounter)
{
    // Room for the longest sample, "255", and its terminating zero.
    char a[4];
    const int nLen = std::snprintf(a, sizeof(a), "%u", unsigned(n));
    Put(a, size_t(nLen));
    Put(' ');
    rCounter -= nLen + 1;
}

// The pixels row by row; ASCII rows end with a line break.
void PNMWriter::WriteData(const BitmapReadAccess& rAcc)
{
    for (long y = 0; y < rAcc.Height(); ++y)
    {
        switch (meMember)
        {
        case Member::PPM:
            WritePixmapRow(rAcc, y);
            break;
        case Member::PGM:
            WriteGreymapRow(rAcc, y);
            break;
        case Member::PBM:
            WriteBitmapRow(rAcc, y);
            break;
        }
        if (mbAscii)
            Put('\n');
    }
}

// ASCII samples go in lines of about 70 characters.
void PNMWriter::WritePixmapRow(const BitmapReadAccess& rAcc, long y)
{
    long nCounter = 70;
    for (long x = 0; x < rAcc.Width(); ++x)
    {
        const BitmapColor c = rAcc.GetColor(y, x);
        if (!mbAscii)
        {
            const char a[3] = {char(c.GetRed()), char(c.GetGreen()), char(c.GetBlue())};
            Put(a, 3);
            continue;
        }
        // The check comes before a pixel, never inside one, so a line may run a little over. Six
        // pixels of "255 255 255 " take 72 characters and bring the counter from 70 to -2, and the
        // seventh starts a new line.
        if (nCounter < 0)
        {
            Put('\n');
            nCounter = 69;
        }
        Sample(c.GetRed(), nCounter);
        Sample(c.GetGreen(), nCounter);
        Sample(c.GetBlue(), nCounter);
    }
}

void PNMWriter::WriteGreymapRow(const BitmapReadAccess& rAcc, long y)
{
    long nCounter = 70;
    for (long x = 0; x < rAcc.Width(); ++x)
    {
        // After the conversion to 8 bit greys the pixel index is written as the grey level itself,
        // with no palette lookup.
        const sal_uInt8 n = rAcc.GetPixelIndex(y, x);
        if (!mbAscii)
        {
            Put(char(n));
            continue;
        }
        // Eighteen samples of "255 " bring the counter from 70 to -2, so the nineteenth begins the
        // next line.
        if (nCounter < 0)
        {
            Put('\n');
            nCounter = 69;
        }
        Sample(n, nCounter);
    }
}

void PNMWriter::WriteBitmapRow(const BitmapReadAccess& rAcc, long y)
{
    const long nWidth = rAcc.Width();
    if (!mbAscii)
    {
        sal_uInt8 nByte = 0;
        for (long x = 0; x < nWidth; ++x)
        {
            // Index 1 is taken as white and index 0 as black, while in the file a 1 is black, so
            // the bit is turned round. Shifting left puts the leftmost pixel in the highest bit.
            nByte = sal_uInt8(nByte << 1 | ((rAcc.GetPixelIndex(y, x) & 1) ? 0 : 1));
            if ((x & 7) == 7)
            {
                Put(char(nByte));
                nByte = 0;
            }
        }
        // The last byte of a row is filled up with zero bits on the right, since each row starts
        // on a new byte. At width 9 a black last pixel leaves nByte at 1, and shifting it by 7
        // gives 0x80.
        if (nWidth & 7)
            Put(char(nByte << (8 - (nWidth & 7))));
        return;
    }
    long nCounter = 70;
    for (long x = 0; x < nWidth; ++x)
    {
        // Digits need no blanks between them, so each costs one character. The counter reaches 1
        // after 69 digits, and later lines hold 69 as well, because the digit after the break is
        // not counted.
        if (nCounter-- == 1)
        {
            Put('\n');
            nCounter = 69;
        }
        Put((rAcc.GetPixelIndex(y, x) & 1) ? '0' : '1');
    }
}

namespace
{

/** The options dialog: raw (radio button 1) or ASCII (radio button 2). */
class DlgExportPNM
{
public:
    // rPara.pResMgr must be set before this runs, as the option's key is read from string 256 of
    // the resources.
    DlgExportPNM(Member eMember, FltCallDialogParameter& rPara)
        : meMember(eMember), mrPara(rPara),
          maConfig(rtl::OUString::createFromAscii(Info(eMember).pConfigPath), &rPara.aFilterData)
    {
        maControls.Add(FilterControlKind::FixedLine, 1);
        maControls.Add(FilterControlKind::RadioButton, 1);
        maControls.Add(FilterControlKind::RadioButton, 2);
        maControls.Add(FilterControlKind::OKButton, 1);
        maControls.Add(FilterControlKind::CancelButton, 1);
        maControls.Add(FilterControlKind::HelpButton, 1);
        maFormatKey = rPara.pResMgr->ReadString(256);
        // Any stored value other than 0 selects ASCII, just as the writer reads it.
        maControls.Check(FilterControlKind::RadioButton,
                         maConfig.ReadInt32(maFormatKey, 0) == 0 ? 1 : 2);
    }

    short Execute()
    {
        const short nRet = ExecuteFilterDialog(Info(meMember).nDialogId, maControls);
        // Only a result of 1, which DoDialog takes as consent, changes the caller's filter data;
        // otherwise it stays as it was.
        if (nRet == 1)
        {
            maConfig.WriteInt32(maFormatKey,
                                maControls.IsChecked(FilterControlKind::RadioButton, 2) ? 1 : 0);
            mrPara.aFilterData = maConfig.GetFilterData();
        }
        return nRet;
    }

private:
    Member meMember;
    FltCallDialogParameter& mrPara;
    FilterConfigItem maConfig;
    FilterDialogControls maControls;
    rtl::OUString maFormatKey;
};

} // namespace

bool DoDialog(Member eMember, FltCallDialogParameter& rPara)
{
    // Having no parent window counts as cancelled, unlike missing resources below, which let the
    // export go on.
    if (!rPara.pWindow)
        return false;
    std::unique_ptr<ResMgr> pResMgr(ResMgr::CreateResMgr(Info(eMember).pResName));
    // Without the filter's texts no dialog can be built; the options stay as they are.
    if (!pResMgr || !pResMgr->IsAvailable(256))
        return true;
    // The parameter only borrows the manager, which pResMgr owns and frees on return; hence it is
    // reset to null before leaving.
    rPara.pResMgr = pResMgr.get();
    bool bRet;
    {
        // The inner block destroys the dialog while the resource manager still exists and rPara
        // still points to it.
        DlgExportPNM aDlg(eMember, rPara);
        bRet = aDlg.Execute() == 1;
    }
    rPara.pResMgr = nullptr;
    return bRet;
}

} // namespace pnmexport
