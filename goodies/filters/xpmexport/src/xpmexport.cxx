// XPM export: the image as a C array of strings, one line per colour and per row;
// transparency becomes the colour "none".

#include <basetools/stream.hxx>
#include <com/tav/quor/task/XStatusIndicator.hxx>
#include <guikit/bitmapex.hxx>
#include <guikit/bmpacc.hxx>
#include <guikit/graphic.hxx>
#include <uitools/FilterConfigItem.hxx>
#include <uitools/fltcall.hxx>

#include <cstdio>
#include <string>

using com::tav::quor::orv::Reference;
using com::tav::quor::task::XStatusIndicator;

namespace
{

// Key colour painted over the masked pixels and then looked up in the palette, to learn which
// entry must be written as "none".
constexpr sal_uInt8 TRANS_RED = 0xFC, TRANS_GREEN = 0x03, TRANS_BLUE = 0xFB;

// Writes one graphic to a stream it does not own. Write handles the stream's state and the
// progress display, WriteImage builds the text.
class XPMWriter
{
public:
    XPMWriter(QvStream& rStream, FilterConfigItem* pConfigItem) : mrStream(rStream)
    {
        // Without a configuration item the indicator stays empty, which is why its uses are
        // guarded by is().
        if (pConfigItem)
            mxStatus = pConfigItem->GetStatusIndicator();
    }

    bool Write(const Graphic& rGraphic)
    {
        if (mxStatus.is())
            mxStatus->start(rtl::OUString(), 100);
        const sal_uInt16 nOldFormat = mrStream.GetNumberFormatInt();
        mrStream.SetNumberFormatInt(NUMBERFORMAT_INT_BIGENDIAN);
        // A stream that already carries an error is not written to. The result is kept in a
        // variable so that the number format is restored and the indicator ended on failure too.
        const bool bStatus = !mrStream.GetError() && WriteImage(rGraphic);
        mrStream.SetNumberFormatInt(nOldFormat);
        if (mxStatus.is())
            mxStatus->end();
        // The file is complete only when the stream took all of it.
        return bStatus && !mrStream.GetError();
    }

private:
    // The bitmap reduced to a palette (transparency to one "none" entry), then the XPM text:
    // values, one or two characters per colour, the colours and the pixel rows.
    bool WriteImage(const Graphic& rGraphic)
    {
        const BitmapEx aBmpEx = rGraphic.GetBitmapEx();
        Bitmap aBmp = aBmpEx.GetBitmap();
        int nTransIndex = -1;
        if (aBmpEx.IsTransparent())
        {
            Bitmap aMask = aBmpEx.GetMask();
            const Color aTrans(TRANS_RED, TRANS_GREEN, TRANS_BLUE);
            // The colours are reduced before the key colour is painted in, so the reduction can't
            // merge it with a neighbouring colour.
            if (!aBmp.Convert(aBmp.GetBitCount() > 7 ? BMP_CONVERSION_8BIT_TRANS
                                                     : BMP_CONVERSION_4BIT_TRANS) ||
                !aBmp.Replace(aMask, aTrans))
                return false;
            // If no access is granted, nTransIndex stays -1 and matches no palette entry.
            Bitmap::ScopedReadAccess pAcc(aBmp);
            if (pAcc)
                nTransIndex = pAcc->GetBestPaletteIndex(BitmapColor(aTrans));
        }
        else if (aBmp.GetBitCount() > 8 && !aBmp.Convert(BMP_CONVERSION_8BIT_COLORS))
            return false;

        Bitmap::ScopedReadAccess pAcc(aBmp);
        if (!pAcc)
            return false;
        const long nWidth = pAcc->Width(), nHeight = pAcc->Height();
        const sal_uInt16 nColors = pAcc->GetPaletteEntryCount();
        // Leaves before any output for an empty graphic or one without a palette. The progress
        // division below relies on nHeight not being zero.
        if (!nWidth || !nHeight || !nColors)
            return false;
        // One letter names up to 26 colours, two name up to 26 * 26 = 676, enough for an 8-bit
        // palette.
        const int nCharsPerPixel = nColors < 27 ? 1 : 2;

        // The last quote opens the values string, which the next statement fills and closes.
        std::string aOut = "/* XPM */\nstatic char * image[] = {\n\"";
        aOut += std::to_string(nWidth) + " " + std::to_string(nHeight) + " " +
                std::to_string(nColors) + " " + std::to_string(nCharsPerPixel) + "\",\n";
        // Appends the name of palette entry n. The colour table and the pixel rows both use it, so
        // their names agree: in a 256-colour image 0 is AA, 27 is BB and 255 is JV.
        auto code = [&](sal_uInt16 n)
        {
            if (n >= nColors)
                n = 0; // an index past the palette would name no colour
            if (nCharsPerPixel == 1)
                aOut += char('A' + n);
            else
            {
                aOut += char('A' + n / 26);
                aOut += char('A' + n % 26);
            }
        };
        for (sal_uInt16 i = 0; i < nColors; ++i)
        {
            aOut += '"';
            code(i);
            if (int(i) == nTransIndex)
                aOut += " c none";
            else
            {
                const BitmapColor& c = pAcc->GetPaletteColor(i);
                // " c #RRGGBB" takes 10 characters and the terminating NUL.
                char aHex[16];
                std::snprintf(aHex, sizeof(aHex), " c #%02X%02X%02X", c.GetRed(), c.GetGreen(),
                              c.GetBlue());
                aOut += aHex;
            }
            aOut += "\",\n";
        }
        for (long y = 0; y < nHeight; ++y)
        {
            // Multiplied in 64 bits so that a tall image can't overflow. Row 15 of 30 reports 50.
            if (mxStatus.is())
                mxStatus->setValue(sal_Int32(sal_Int64(y) * 100 / nHeight));
            aOut += '"';
            for (long x = 0; x < nWidth; ++x)
                code(pAcc->GetPixelIndex(y, x));
            aOut += "\",\n";
            // Passes the text on in blocks of about 64 KiB, so memory use does not grow with the
            // whole image. The size is tested after a full row, so a block can be larger.
            if (aOut.size() >= 65536)
            {
                mrStream.Write(aOut.data(), aOut.size());
                aOut.clear();
            }
        }
        // The last string takes no comma, and no newline follows the brace.
        aOut += "\"XPMENDEXT\"\n};";
        mrStream.Write(aOut.data(), aOut.size());
        // Means that the text was handed over. Write looks at the stream's error state afterwards.
        return true;
    }

    QvStream& mrStream;
    Reference<XStatusIndicator> mxStatus;
};

} // namespace

// C linkage keeps the exported name unmangled, so it can be looked up by that name. The writer
// lives for this one call.
extern "C" SAL_DLLPUBLIC_EXPORT sal_Bool SAL_CALL GraphicExport(QvStream& rStream,
                                                                const Graphic& rGraphic,
                                                                FilterConfigItem* pConfigItem)
{
    XPMWriter aWriter(rStream, pConfigItem);
    return aWriter.Write(rGraphic);
}

extern "C" SAL_DLLPUBLIC_EXPORT const char* SAL_CALL GetVersionInfo()
{
    return FILTER_VERSION_INFO("xpmexport");
}
