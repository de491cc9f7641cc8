// What a document's rendering tells a PDF export besides its painting: links, destinations,
// named destinations, outline entries and page transitions, each on a page of the export.
#ifndef GUIKIT_PDFEXTOUTDEVDATA_HXX
#define GUIKIT_PDFEXTOUTDEVDATA_HXX

#include <basetools/gen.hxx>
#include <rtl/ustring.hxx>

#include <vector>

class OutputDevice;

namespace guikit
{
/** The export data of the device a PDF export paints its pages on (the device's
    `GetExtOutDevData`). Areas are given in the device's map mode at the call and kept in its
    pixels; a page of -1 is the current page. Identifiers count from 0 in each kind; an
    unknown one changes nothing (-1). The PDF writer turns what is kept into the file's link
    annotations, destinations and outline; it writes no page transitions and no structure
    tags, which are kept for the callers only. */
class PDFExtOutDevData
{
public:
    // The kinds of destination area, as the export numbers them.
    static constexpr sal_Int32 DEST_XYZ = 0;
    static constexpr sal_Int32 DEST_FIT = 4;

    struct Dest
    {
        sal_Int32 nPage;
        Rectangle aPixels;
        sal_Int32 nType;
    };
    struct Link
    {
        sal_Int32 nPage;
        Rectangle aPixels;
        sal_Int32 nDest = -1;
        rtl::OUString aURL;
    };
    struct NamedDest
    {
        rtl::OUString aName;
        sal_Int32 nDest;
    };
    struct OutlineItem
    {
        sal_Int32 nParent;
        rtl::OUString aText;
        sal_Int32 nDest;
    };
    struct Transition
    {
        sal_Int32 nPage;
        sal_Int32 nKind;
        sal_uInt32 nMilliSeconds;
    };
    // A link whose target is a bookmark text, to be resolved by the document.
    struct Bookmark
    {
        sal_Int32 nLink;
        rtl::OUString aBookmark;
    };

    explicit PDFExtOutDevData(const OutputDevice& rDevice) : mrDevice(rDevice) {}

    bool GetIsExportTaggedPDF() const { return mbTaggedPDF; }
    void SetIsExportTaggedPDF(bool b) { mbTaggedPDF = b; }
    bool GetIsExportTransitionEffects() const { return mbTransitions; }
    void SetIsExportTransitionEffects(bool b) { mbTransitions = b; }
    bool GetIsExportNamedDestinations() const { return mbNamedDests; }
    void SetIsExportNamedDestinations(bool b) { mbNamedDests = b; }
    bool GetIsExportBookmarks() const { return mbBookmarks; }
    void SetIsExportBookmarks(bool b) { mbBookmarks = b; }

    sal_Int32 GetCurrentPageNumber() const { return mnCurrentPage; }
    void SetCurrentPageNumber(sal_Int32 nPage) { mnCurrentPage = nPage; }

    sal_Int32 CreateDest(const Rectangle& rRect, sal_Int32 nPage = -1, sal_Int32 nType = DEST_XYZ);
    sal_Int32 CreateNamedDest(const rtl::OUString& rName, const Rectangle& rRect,
                              sal_Int32 nPage = -1, sal_Int32 nType = DEST_XYZ);
    sal_Int32 CreateLink(const Rectangle& rRect, sal_Int32 nPage = -1);
    sal_Int32 SetLinkDest(sal_Int32 nLink, sal_Int32 nDest);
    sal_Int32 SetLinkURL(sal_Int32 nLink, const rtl::OUString& rURL);
    /** An entry under the parent entry (-1: at the top) leading to the destination. */
    sal_Int32 CreateOutlineItem(sal_Int32 nParent, const rtl::OUString& rText, sal_Int32 nDest);
    void SetPageTransition(sal_Int32 nKind, sal_uInt32 nMilliSeconds, sal_Int32 nPage = -1);

    std::vector<Bookmark>& GetBookmarks() { return maBookmarks; }
    const std::vector<Dest>& GetDests() const { return maDests; }
    const std::vector<Link>& GetLinks() const { return maLinks; }
    const std::vector<NamedDest>& GetNamedDests() const { return maNamedDests; }
    const std::vector<OutlineItem>& GetOutline() const { return maOutline; }
    const std::vector<Transition>& GetTransitions() const { return maTransitions; }

private:
    sal_Int32 pageOf(sal_Int32 nPage) const { return nPage < 0 ? mnCurrentPage : nPage; }

    const OutputDevice& mrDevice;
    bool mbTaggedPDF = false;
    bool mbTransitions = false;
    bool mbNamedDests = false;
    bool mbBookmarks = false;
    sal_Int32 mnCurrentPage = 0;
    std::vector<Dest> maDests;
    std::vector<Link> maLinks;
    std::vector<NamedDest> maNamedDests;
    std::vector<OutlineItem> maOutline;
    std::vector<Transition> maTransitions;
    std::vector<Bookmark> maBookmarks;
};
} // namespace guikit

#endif
