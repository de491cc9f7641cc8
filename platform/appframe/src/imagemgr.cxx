// The images of commands for menus and tool boxes: one colour per slot id, lighter in high
// contrast.
#include <appframe/dispatch.hxx>
#include <appframe/imagemgr.hxx>
#include <appframe/viewfrm.hxx>

#include <guikit/bitmap.hxx>

Image GetImage(QfxViewFrame* pFrame, const rtl::OUString& rCommandURL, bool bBig,
               bool bHighContrast)
{
    rtl::OUString aNumber;
    if (!pFrame || !rCommandURL.startsWith(rtl::OUString(u"slot:"), &aNumber))
        return Image();
    const sal_Int32 nSlot = aNumber.toInt32();
    if (nSlot <= 0 || nSlot > 0xFFFF)
        return Image();
    QfxShell* pShell = nullptr;
    const QfxSlot* pSlot = nullptr;
    if (!pFrame->GetDispatcher()->GetShellAndSlot(sal_uInt16(nSlot), &pShell, &pSlot))
        return Image();
    const long nSize = bBig ? 26 : 16;
    Bitmap aBitmap(Size(nSize, nSize), 24);
    // A colour per slot id; high contrast keeps it light.
    const sal_uInt32 nHash = sal_uInt32(nSlot) * 2654435761u;
    sal_uInt8 nRed = sal_uInt8(nHash >> 24), nGreen = sal_uInt8(nHash >> 16);
    sal_uInt8 nBlue = sal_uInt8(nHash >> 8);
    if (bHighContrast)
    {
        nRed |= 0xC0;
        nGreen |= 0xC0;
        nBlue |= 0xC0;
    }
    aBitmap.Erase(Color(nRed, nGreen, nBlue));
    return Image(BitmapEx(aBitmap));
}
