// A PDF export's data beside the painting, kept in the device's pixels.
#include <guikit/pdfextoutdevdata.hxx>

#include <guikit/outdev.hxx>

namespace guikit
{
// Collects destinations, links, outline entries and page transitions while a document is painted.
// The create methods return an index into their own list, which later calls take as a handle.
// Rectangles are converted to pixels at once, so a later change of the map mode does not move
// them.
sal_Int32 PDFExtOutDevData::CreateDest(const Rectangle& rRect, sal_Int32 nPage, sal_Int32 nType)
{
    maDests.push_back({pageOf(nPage), mrDevice.LogicToPixel(rRect), nType});
    return sal_Int32(maDests.size()) - 1;
}

// The result counts named destinations; it is not the index that SetLinkDest and CreateOutlineItem
// expect.
sal_Int32 PDFExtOutDevData::CreateNamedDest(const rtl::OUString& rName, const Rectangle& rRect,
                                            sal_Int32 nPage, sal_Int32 nType)
{
    maNamedDests.push_back({rName, CreateDest(rRect, nPage, nType)});
    return sal_Int32(maNamedDests.size()) - 1;
}

sal_Int32 PDFExtOutDevData::CreateLink(const Rectangle& rRect, sal_Int32 nPage)
{
    Link aLink;
    aLink.nPage = pageOf(nPage);
    aLink.aPixels = mrDevice.LogicToPixel(rRect);
    maLinks.push_back(aLink);
    return sal_Int32(maLinks.size()) - 1;
}

// A link has one target: setting a destination clears the URL, and SetLinkURL resets the
// destination to -1.
sal_Int32 PDFExtOutDevData::SetLinkDest(sal_Int32 nLink, sal_Int32 nDest)
{
    if (nLink < 0 || nLink >= sal_Int32(maLinks.size()) || nDest < 0 ||
        nDest >= sal_Int32(maDests.size()))
        return -1;
    maLinks[size_t(nLink)].nDest = nDest;
    maLinks[size_t(nLink)].aURL = rtl::OUString();
    return 0;
}

sal_Int32 PDFExtOutDevData::SetLinkURL(sal_Int32 nLink, const rtl::OUString& rURL)
{
    if (nLink < 0 || nLink >= sal_Int32(maLinks.size()))
        return -1;
    maLinks[size_t(nLink)].aURL = rURL;
    maLinks[size_t(nLink)].nDest = -1;
    return 0;
}

sal_Int32 PDFExtOutDevData::CreateOutlineItem(sal_Int32 nParent, const rtl::OUString& rText,
                                              sal_Int32 nDest)
{
    // A parent must already exist, which keeps parents ahead of their children. A negative parent
    // means the top level.
    if (nParent >= sal_Int32(maOutline.size()) || nDest < 0 || nDest >= sal_Int32(maDests.size()))
        return -1;
    maOutline.push_back({nParent < 0 ? -1 : nParent, rText, nDest});
    return sal_Int32(maOutline.size()) - 1;
}

void PDFExtOutDevData::SetPageTransition(sal_Int32 nKind, sal_uInt32 nMilliSeconds, sal_Int32 nPage)
{
    maTransitions.push_back({pageOf(nPage), nKind, nMilliSeconds});
}
} // namespace guikit
