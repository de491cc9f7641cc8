// The HTML export: options, file names, the run over the writers and every page writer.
// Attribute values written from the document (link URLs, targets, image names) are escaped:
// a browser reads them back as they were, and a URL holding a quote cannot break out of its
// attribute.
#include <filter/html/htmlex.hxx>

#include <filter/html/buttonsets.hxx>
#include <filter/textportions.hxx>

#include <docmodel/anminfo.hxx>
#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <modulebase/qdresid.hxx>

#include <basetools/urlobj.hxx>
#include <itemstore/itemset.hxx>
#include <itemstore/pathoptions.hxx>
#include <osl/file.hxx>
#include <shapekit/editeng.hxx>
#include <shapekit/flditem.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/svdopath.hxx>
#include <shapekit/svdpage.hxx>
#include <shapekit/textitems.hxx>
#include <shapekit/xitems.hxx>
#include <storagekit/storageerror.hxx>
#include <storagekit/zipstorage.hxx>
#include <uitools/colorcfg.hxx>
#include <uitools/imap.hxx>

#include <algorithm>
#include <functional>
#include <filesystem>
#include <fstream>

using rtl::OUString;

namespace qd
{
// Used by ExportSlideImages when the services bring no image writer of their own. The path is a
// system path, and rError carries the reason that goes into the export's error text.
bool WriteSlideImage(const QdPage& rSlide, int nWidth, int nHeight, HtmlImageFormat eFormat,
                     sal_Int16 nQuality, const OUString& rSystemPath, OUString& rError);

// File-local names, apart from those of the library's other files in a unity build.
namespace htmlex_impl
{
namespace
{
// Resource texts of the pages.
constexpr sal_uInt16 STR_HTMLEXP_NOTES = 20528;
constexpr sal_uInt16 STR_HTMLEXP_CONTENTS = 20529;
constexpr sal_uInt16 STR_HTMLEXP_CLICKSTART = 20530;
constexpr sal_uInt16 STR_HTMLEXP_AUTHOR = 20531;
constexpr sal_uInt16 STR_HTMLEXP_EMAIL = 20532;
constexpr sal_uInt16 STR_HTMLEXP_HOMEPAGE = 20533;
constexpr sal_uInt16 STR_HTMLEXP_INFO = 20534;
constexpr sal_uInt16 STR_HTMLEXP_DOWNLOAD = 20536;
constexpr sal_uInt16 STR_HTMLEXP_NOFRAMES = 20537;
constexpr sal_uInt16 STR_HTMLEXP_FIRSTPAGE = 20538;
constexpr sal_uInt16 STR_PUBLISH_BACK = 20086;
constexpr sal_uInt16 STR_PUBLISH_NEXT = 20087;
constexpr sal_uInt16 STR_PUBLISH_OUTLINE = 20088;
constexpr sal_uInt16 STR_HTMLEXP_LASTPAGE = 20539;
constexpr sal_uInt16 STR_HTMLEXP_SETTEXT = 20540;
constexpr sal_uInt16 STR_HTMLEXP_SETGRAPHIC = 20541;
constexpr sal_uInt16 STR_HTMLEXP_OUTLINE = 20542;
constexpr sal_uInt16 STR_HTMLEXP_NOOUTLINE = 20543;
constexpr sal_uInt16 STR_HTMLEXP_EXTENSION = 20680;
// WritePageFile replaces "$(URL1)" in this text with the file name and has an English sentence
// ready for when the resource is empty.
constexpr sal_uInt16 STR_HTMLEXP_WRITEERROR = 20578;
constexpr sal_uInt16 STR_HTMLEXP_WEBCAST_NOTE = 20555;

// Marks a colour still to be worked out from the background. It has to be resolved before
// ColorToHex, which looks at the low 24 bits only and would write it as white.
constexpr sal_uInt32 COLOR_AUTO = 0xFFFFFFFF;
constexpr sal_uInt32 INVENTOR_SHAPES = 0x54564353; // the shared drawing layer's objects
constexpr sal_uInt16 KIND_CIRCLE = 4;
constexpr sal_uInt16 KIND_POLYGON_FIRST = 8, KIND_POLYGON_LAST = 10;
constexpr sal_uInt16 KIND_OUTLINETEXT = 21;

// The click actions that lead somewhere.
enum ClickAction : sal_Int32
{
    CLICK_PREVPAGE = 1,
    CLICK_NEXTPAGE = 2,
    CLICK_FIRSTPAGE = 3,
    CLICK_LASTPAGE = 4,
    CLICK_BOOKMARK = 5,
    CLICK_DOCUMENT = 6
};

OUString res(sal_uInt16 nId)
{
    return QdResId(nId).toString();
}

OUString num(sal_Int64 n)
{
    return OUString::number(n);
}

// Whether a colour is dark enough that automatic text on it is white.
bool isDark(sal_uInt32 nColor)
{
    // An automatic background is not dark, so text on it becomes black.
    if (nColor == COLOR_AUTO)
        return false;
    const sal_uInt32 r = (nColor >> 16) & 0xFF, g = (nColor >> 8) & 0xFF, b = nColor & 0xFF;
    // Weighted brightness from 0 to 255, cut to a whole number. Pure blue gives 255 * 114 / 1000 =
    // 29 and counts as dark; half green, 0x008000, gives 75 and does not.
    return (r * 299 + g * 587 + b * 114) / 1000 <= 38;
}

OUString replaceAll(OUString aText, const OUString& rFrom, const OUString& rTo)
{
    return aText.replaceAll(rFrom, rTo);
}

// The scaled extent of one side of a rectangle: right - left + 1, or - 1 when negative.
long extent(long nFrom, long nTo, bool bEmpty)
{
    if (bEmpty)
        return 0;
    // Both edges belong to the rectangle: from 10 to 50 is 41, and from 50 to 10 is -41.
    const long n = nTo - nFrom;
    return n < 0 ? n - 1 : n + 1;
}

// Script for the frameset page. It loads a slide into the "show" frame and picks the navigation
// bar: navbar0 for the first slide, navbar2 for the last, navbar1 between. The frame names and
// file names must match those of WriteFrameset and WriteFrameNavBars. WriteFrameset replaces
// ".$EXT" and, with notes, removes the two slashes before the notes line.
const char16_t NAVIGATE_ABS[] =
    u"function NavigateAbs( nPage )\r\n{\r\n  frames[\"show\"].location.href = \"img\" + nPage + "
    u"\".$EXT\";\r\n  //frames[\"notes\"].location.href = \"note\" + nPage + \".$EXT\";\r\n  "
    u"nCurrentPage = nPage;\r\n  if(nCurrentPage==0)\r\n  {\r\n    "
    u"frames[\"navbar1\"].location.href = \"navbar0.$EXT\";\r\n  }\r\n  else "
    u"if(nCurrentPage==nPageCount-1)\r\n  {\r\n    frames[\"navbar1\"].location.href = "
    u"\"navbar2.$EXT\";\r\n  }\r\n  else\r\n  {\r\n    frames[\"navbar1\"].location.href = "
    u"\"navbar1.$EXT\";\r\n  }\r\n}\r\n\r\n";
// Steps past either end are ignored here, so the navigation bars may pass -1 or 1 without knowing
// the current slide.
const char16_t NAVIGATE_REL[] =
    u"function NavigateRel( nDelta )\r\n{\r\n  var nPage = parseInt(nCurrentPage) + "
    u"parseInt(nDelta);\r\n  if( (nPage >= 0) && (nPage < nPageCount) )\r\n  {\r\n    "
    u"NavigateAbs( nPage );\r\n  }\r\n}\r\n\r\n";
// Opening the outline swaps two frames together: navbar4 offers the way back, and outline1 holds
// the slides' text. CollapseOutline loads navbar3 and outline0 again.
const char16_t EXPAND_OUTLINE[] =
    u"function ExpandOutline()\r\n{\r\n  frames[\"navbar2\"].location.href = "
    u"\"navbar4.$EXT\";\r\n  frames[\"outline\"].location.href = \"outline1.$EXT\";\r\n}\r\n\r\n";
const char16_t COLLAPSE_OUTLINE[] =
    u"function CollapseOutline()\r\n{\r\n  frames[\"navbar2\"].location.href = "
    u"\"navbar3.$EXT\";\r\n  frames[\"outline\"].location.href = \"outline0.$EXT\";\r\n}\r\n\r\n";

} // namespace
} // namespace htmlex_impl
using namespace htmlex_impl;

// ---- inline tags ---------------------------------------------------------------------------

namespace htmlex_impl
{
namespace
{
// The order is the nesting order, with links outermost and bold innermost. HtmlTextState::Change
// closes from the end and opens from the start, and CLOSE_TAGS is indexed by these values, so all
// three must change together.
enum TagKind
{
    TAG_LINK,
    TAG_FONT,
    TAG_ITALIC,
    TAG_STRIKE,
    TAG_UNDERLINE,
    TAG_BOLD,
    TAG_COUNT
};

bool isOpen(const HtmlTextState::Tags& r, int nKind)
{
    switch (nKind)
    {
    case TAG_LINK:
        return !r.aURL.isEmpty();
    case TAG_FONT:
        return r.bColor;
    case TAG_ITALIC:
        return r.bItalic;
    case TAG_STRIKE:
        return r.bStrike;
    case TAG_UNDERLINE:
        return r.bUnderline;
    default:
        return r.bBold;
    }
}

// Equal means that the open tag can stay as it is. A link must agree in URL and target and a font
// tag in colour; for the others being open or not is all there is.
bool sameTag(const HtmlTextState::Tags& a, const HtmlTextState::Tags& b, int nKind)
{
    if (isOpen(a, nKind) != isOpen(b, nKind))
        return false;
    if (nKind == TAG_LINK)
        return a.aURL == b.aURL && a.aTarget == b.aTarget;
    if (nKind == TAG_FONT)
        return !a.bColor || a.nColor == b.nColor;
    return true;
}

OUString openTag(const HtmlTextState::Tags& r, int nKind)
{
    switch (nKind)
    {
    case TAG_LINK:
        return u"<a href=\"" + HtmlExport::EscapeText(r.aURL) +
               (r.aTarget.isEmpty() ? OUString()
                                    : u"\" target=\"" + HtmlExport::EscapeText(r.aTarget)) +
               u"\">";
    case TAG_FONT:
        return u"<font color=\"" + HtmlExport::ColorToHex(r.nColor) + u"\">";
    case TAG_ITALIC:
        return u"<i>";
    case TAG_STRIKE:
        return u"<strike>";
    case TAG_UNDERLINE:
        return u"<u>";
    default:
        return u"<b>";
    }
}

const char16_t* const CLOSE_TAGS[TAG_COUNT] = {u"</a>",      u"</font>", u"</i>",
                                               u"</strike>", u"</u>",    u"</b>"};
} // namespace
} // namespace htmlex_impl

// Returns the tags that lead from the open state to the wanted one and keeps HTML nesting intact.
// Levels outside the first difference stay open; everything from there inwards is closed and
// opened anew. With bold open and italic wanted as well, the first difference is italic, so bold
// is closed, then italic and bold are opened.
OUString HtmlTextState::Change(const Tags& rWanted)
{
    Tags aWanted = rWanted;
    // The default colour needs no tag.
    aWanted.bColor = aWanted.bColor && aWanted.nColor != mnDefaultColor;
    int nFirst = 0;
    while (nFirst < TAG_COUNT && sameTag(maOpen, aWanted, nFirst))
        ++nFirst;
    OUString aTags;
    // Closing runs from the innermost level outwards, the reverse of the opening loop below;
    // otherwise the tags would overlap.
    for (int k = TAG_COUNT - 1; k >= nFirst; --k)
        if (isOpen(maOpen, k))
            aTags += OUString(CLOSE_TAGS[k]);
    for (int k = nFirst; k < TAG_COUNT; ++k)
        if (isOpen(aWanted, k))
            aTags += openTag(aWanted, k);
    // The state kept has the default colour already dropped, so the next comparison matches the
    // tags really written.
    maOpen = aWanted;
    return aTags;
}

OUString HtmlTextState::ChangeBold(bool bOn)
{
    Tags a = maOpen;
    a.bBold = bOn;
    return Change(a);
}

OUString HtmlTextState::ChangeItalic(bool bOn)
{
    Tags a = maOpen;
    a.bItalic = bOn;
    return Change(a);
}

OUString HtmlTextState::ChangeUnderline(bool bOn)
{
    Tags a = maOpen;
    a.bUnderline = bOn;
    return Change(a);
}

OUString HtmlTextState::ChangeStrike(bool bOn)
{
    Tags a = maOpen;
    a.bStrike = bOn;
    return Change(a);
}

// A change to the default colour closes the font tag, because Change drops that colour.
OUString HtmlTextState::ChangeColor(sal_uInt32 nColor)
{
    Tags a = maOpen;
    a.bColor = true;
    a.nColor = nColor;
    return Change(a);
}

// An empty URL ends the link; the target is cleared with it so that no stale target stays in the
// state.
OUString HtmlTextState::ChangeLink(const OUString& rURL, const OUString& rTarget)
{
    Tags a = maOpen;
    a.aURL = rURL;
    a.aTarget = rURL.isEmpty() ? OUString() : rTarget;
    return Change(a);
}

// Must come after the last portion of a paragraph, since the returned text holds the closing tags
// of everything still open.
OUString HtmlTextState::CloseAll()
{
    return Change(Tags());
}

// ---- small tags ----------------------------------------------------------------------------

OUString HtmlExport::ColorToHex(sal_uInt32 nColor)
{
    // Six hex digits, highest first: the shift runs from 20 down to 0 in steps of 4, so 0x0080FF
    // becomes "#0080FF" with its leading zeros. Bits above the low 24 are ignored.
    static const char HEX[] = "0123456789ABCDEF";
    OUString aHex(u"#");
    for (int nShift = 20; nShift >= 0; nShift -= 4)
        aHex += OUString(sal_Unicode(HEX[(nColor >> nShift) & 0xF]));
    return aHex;
}

// Used for page text and for attribute values alike, hence the quote is replaced too. Each
// character is looked at once, so the ampersand of a replacement is not escaped again. Text that
// went through here must not go through a second time: "&amp;" would become "&amp;amp;".
OUString HtmlExport::EscapeText(const OUString& rText)
{
    OUString aOut;
    for (sal_Int32 i = 0; i < rText.getLength(); ++i)
    {
        const sal_Unicode c = rText[i];
        switch (c)
        {
        case '&':
            aOut += u"&amp;";
            break;
        case '<':
            aOut += u"&lt;";
            break;
        case '>':
            aOut += u"&gt;";
            break;
        case '"':
            aOut += u"&quot;";
            break;
        case '\n':
            aOut += u"<br>";
            break;
        default:
            // Other control characters (field marks, breaks) are no text of the page.
            if (c >= 0x20 || c == '\t')
                aOut += OUString(c);
        }
    }
    return aOut;
}

// The URL and target are escaped here, but rText goes in as finished HTML, because callers pass
// image tags and formatted titles. Plain text must be escaped by the caller.
OUString HtmlExport::LinkTag(const OUString& rURL, const OUString& rText, const OUString& rTarget)
{
    OUString aTag = u"<a href=\"" + EscapeText(rURL);
    if (!rTarget.isEmpty())
        aTag += u"\" target=\"" + EscapeText(rTarget);
    return aTag + u"\">" + rText + u"</a>";
}

// A negative width or height leaves its attribute out, so the browser takes the image's own size;
// NavItem passes -1 for both.
OUString HtmlExport::ImageTag(const OUString& rSource, const OUString& rAlt, sal_Int16 nWidth,
                              sal_Int16 nHeight)
{
    OUString aTag = u"<img src=\"" + EscapeText(rSource) + u"\" border=0";
    aTag += u" alt=\"" + EscapeText(rAlt) + u"\"";
    if (nWidth >= 0)
        aTag += u" width=" + num(nWidth);
    if (nHeight >= 0)
        aTag += u" height=" + num(nHeight);
    return aTag + u">";
}

OUString HtmlExport::CharsetMeta() const
{
    return u"  <meta HTTP-EQUIV=CONTENT-TYPE CONTENT=\"text/html; charset=UTF-8\">\r\n";
}

// Leaves the head element open, so that WriteSlidePages can add its refresh entry; every caller
// has to write the closing tag itself.
OUString HtmlExport::Head(const OUString& rTitle) const
{
    return maDocHeader + CharsetMeta() + u"  <title>" + EscapeText(rTitle) + u"</title>\r\n";
}

// The link colours of the colour configuration, the text colour of the page's outline (or text,
// or title) style, or of the document's default style for a drawing, and the background
// colour of the page: its master's solid background, else white.
void HtmlExport::TakeDocumentColors(const QdPage* pPage)
{
    const qvtools::ColorConfig aConfig;
    // An automatic entry of the configuration is replaced with the default colour of that entry,
    // and the mask leaves the plain 24-bit RGB value.
    const auto configured = [&aConfig](qvtools::ColorConfigEntry e)
    {
        const ColorData n = aConfig.GetColorValue(e).nColor;
        return sal_uInt32(n == COL_AUTO ? qvtools::ColorConfig::GetDefaultColor(e).GetColor() : n) &
               0xFFFFFF;
    };
    mnVLinkColor = configured(qvtools::LINKSVISITED);
    mnALinkColor = mnLinkColor = configured(qvtools::LINKS);
    // Black holds when no style sheet is found or the sheet has no character colour of its own.
    mnTextColor = 0;
    QfxStyleSheet* pSheet = nullptr;
    // The first style found wins, in the order outline, text, title. A drawing, or a call without
    // a page, goes straight to the document's default style.
    if (mbImpress && pPage)
        for (PresObjKind eKind : {PRESOBJ_OUTLINE, PRESOBJ_TEXT, PRESOBJ_TITLE})
            if (!pSheet)
                pSheet = pPage->GetStyleSheetForPresObj(eKind);
    if (!pSheet)
        pSheet = mrDoc.GetDefaultStyleSheet();
    if (pSheet)
        if (const auto* p = pSheet->GetItemSet().GetItem<QvxColorItem>(EE_CHAR_COLOR, false))
            mnTextColor = p->GetValue().GetColor();
    mnBackColor = 0xFFFFFF;
    // The background object is looked up on the master page; a page without a master is searched
    // itself, and a null page leaves the background white.
    const QdPage* pMaster = pPage && pPage->TRG_HasMasterPage()
                                ? &static_cast<const QdPage&>(pPage->TRG_GetMasterPage())
                                : pPage;
    if (const QdrObject* pBack = pMaster ? pMaster->GetPresObj(PRESOBJ_BACKGROUND) : nullptr)
    {
        const QfxItemSet& rSet = pBack->GetMergedItemSet();
        if (static_cast<const XFillStyleItem&>(rSet.Get(XATTR_FILLSTYLE)).GetValue() == XFILL_SOLID)
            mnBackColor = static_cast<const XFillColorItem&>(rSet.Get(XATTR_FILLCOLOR))
                              .GetColorValue()
                              .GetColor() &
                          0xFFFFFF;
    }
    // Comes last because the automatic text colour depends on the background just found: white on
    // a dark one, else black. The text colour is kept unmasked above so that COLOR_AUTO can still
    // be recognised here.
    if (mnTextColor == COLOR_AUTO)
        mnTextColor = isDark(mnBackColor) ? 0xFFFFFF : 0;
}

// Without user or document colours the tag has no attributes and the browser's own colours apply.
// The colours are those held at the time of the call, so TakeDocumentColors has to run before it
// for each page.
OUString HtmlExport::BodyTag() const
{
    OUString aTag(u"<body");
    if (mbUserColors || mbDocColors)
    {
        const sal_uInt32 nText =
            mnTextColor == COLOR_AUTO ? (isDark(mnBackColor) ? 0xFFFFFF : 0) : mnTextColor;
        aTag += u" text=\"" + ColorToHex(nText) + u"\" bgcolor=\"" + ColorToHex(mnBackColor) +
                u"\" link=\"" + ColorToHex(mnLinkColor) + u"\" vlink=\"" +
                ColorToHex(mnVLinkColor) + u"\" alink=\"" + ColorToHex(mnALinkColor) + u"\"";
    }
    return aTag + u">\r\n";
}

// ---- construction and options --------------------------------------------------------------

HtmlExport::HtmlExport(const OUString& rTargetURL, const FilterData& rFilterData,
                       QdDrawDocument& rDoc, HtmlExportServices aServices)
    : maTargetURL(rTargetURL), mrDoc(rDoc), maServices(std::move(aServices))
{
    // The constructor runs the whole export; a failure is kept in mbSucceeded and maError instead
    // of being thrown. mbImpress and the default index name must be set before ReadFilterData,
    // which uses the first for the notes option and may replace the second.
    mbImpress = mrDoc.GetDocumentType() == DOCUMENT_TYPE_IMPRESS;
    maExt = res(STR_HTMLEXP_EXTENSION);
    if (maExt.isEmpty())
        maExt = u".html";
    maIndexName = u"index" + maExt;
    maDocHeader = u"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\"\r\n     "
                  u"\"http://www.w3.org/TR/html4/loose.dtd\">\r\n<html>\r\n<head>\r\n";
    // Remembered here and put back at the end, so that exporting does not leave the document
    // marked as modified.
    const bool bChanged = mrDoc.IsChanged();
    ReadFilterData(rFilterData);
    // The archives are opened only when a set was asked for. The folders given by the services
    // replace the configured ones as a whole.
    if (mnButtonSet != -1)
    {
        mpButtonSets = maServices.aButtonFolders.empty()
                           ? std::make_unique<NavigationButtonSets>()
                           : std::make_unique<NavigationButtonSets>(maServices.aButtonFolders);
        // A set that is not installed would leave every page with missing images: text links.
        if (mnButtonSet >= mpButtonSets->SetCount())
            mnButtonSet = -1;
    }
    switch (meMode)
    {
    case HtmlPublishMode::Standard:
    case HtmlPublishMode::Frames:
        RunStandardExport();
        break;
    case HtmlPublishMode::Kiosk:
        RunKioskExport();
        break;
    case HtmlPublishMode::WebCast:
        RunWebCastExport();
        break;
    }
    mrDoc.SetChanged(bChanged);
}

HtmlExport::~HtmlExport() = default;

// Takes the options (unknown names ignored, a later entry winning), then works out what they
// imply: the image height from the first slide, the folder and file name from the target, and
// the slides to export.
void HtmlExport::ReadFilterData(const FilterData& rData)
{
    // The presets apply when the entries are missing: mode 0, and format 1, which is JPEG.
    sal_Int32 nMode = 0, nFormat = 1;
    for (const com::tav::quor::beans::PropertyValue& r : rData)
    {
        const OUString& n = r.Name;
        sal_Int32 nValue = 0;
        bool bValue = false;
        OUString aText;
        // Each branch needs both the name and a value of the right type. An entry with another
        // type matches no later branch either, so the option keeps its default.
        if (n == u"PublishMode" && (r.Value >>= nValue))
            nMode = nValue;
        else if (n == u"IndexURL" && (r.Value >>= aText))
            maIndexName = aText;
        else if (n == u"WebCastCGIURL" && (r.Value >>= aText))
            maCgiURL = aText;
        else if (n == u"WebCastTargetURL" && (r.Value >>= aText))
            maWebCastTargetURL = aText;
        else if (n == u"WebCastScriptLanguage" && (r.Value >>= aText))
            mbPerl = aText != u"asp";
        else if (n == u"Format" && (r.Value >>= nValue))
            nFormat = nValue;
        else if (n == u"Compression" && (r.Value >>= aText))
        {
            // Takes "75%" as well as "75": the percent sign is cut out before the conversion, and
            // the result is held between 0 and 100. An empty text keeps the default.
            if (!aText.isEmpty())
            {
                const sal_Int32 nPercent = aText.indexOf('%');
                if (nPercent >= 0)
                    aText = aText.copy(0, nPercent) + aText.copy(nPercent + 1);
                mnCompression = sal_Int16(std::clamp<sal_Int32>(aText.toInt32(), 0, 100));
            }
        }
        else if (n == u"Width" && (r.Value >>= nValue))
            mnWidth = sal_uInt16(std::clamp<sal_Int32>(nValue, 1, 4096));
        else if (n == u"UseButtonSet" && (r.Value >>= nValue))
            mnButtonSet = sal_Int16(std::clamp<sal_Int32>(nValue, -1, 0x7FFF));
        else if (n == u"IsExportNotes" && (r.Value >>= bValue))
            mbNotes = mbImpress && bValue;
        else if (n == u"IsExportContentsPage" && (r.Value >>= bValue))
            mbContentsPage = bValue;
        else if (n == u"Author" && (r.Value >>= aText))
            maAuthor = aText;
        else if (n == u"EMail" && (r.Value >>= aText))
            maEMail = aText;
        else if (n == u"HomepageURL" && (r.Value >>= aText))
            maHomePage = aText;
        else if (n == u"UserText" && (r.Value >>= aText))
            maUserText = aText;
        else if (n == u"IsUseDocumentColors" && (r.Value >>= bValue))
            mbDocColors = bValue;
        else if (n == u"EnableDownload" && (r.Value >>= bValue))
            mbDownload = bValue;
        else if (n == u"SlideSound" && (r.Value >>= bValue))
            mbSlideSound = bValue;
        else if (n == u"HiddenSlides" && (r.Value >>= bValue))
            mbHiddenSlides = bValue;
        else if ((n == u"BackColor" || n == u"TextColor" || n == u"LinkColor" ||
                  n == u"VLinkColor" || n == u"ALinkColor") &&
                 (r.Value >>= nValue))
        {
            sal_uInt32& rColor = n == u"BackColor"    ? mnBackColor
                                 : n == u"TextColor"  ? mnTextColor
                                 : n == u"LinkColor"  ? mnLinkColor
                                 : n == u"VLinkColor" ? mnVLinkColor
                                                      : mnALinkColor;
            // The cast turns -1 into 0xFFFFFFFF, the automatic colour, which is resolved later
            // against the background.
            rColor = sal_uInt32(nValue);
            mbUserColors = true;
        }
        else if (n == u"KioskSlideDuration" && (r.Value >>= nValue))
        {
            // Naming a duration at all turns on automatic advance, which makes the kiosk pages
            // ignore the slides' own times. A negative value becomes 0, and with 0 no page
            // advances.
            mnSlideDuration = sal_uInt32(std::max<sal_Int32>(nValue, 0));
            mbAutoSlide = true;
        }
        else if (n == u"KioskEndless" && (r.Value >>= bValue))
            mbEndless = bValue;
    }
    // A mode outside 0 to 3 falls back to the standard export, and below any format other than 0
    // and 1 means PNG.
    meMode = nMode >= 0 && nMode <= 3 ? HtmlPublishMode(nMode) : HtmlPublishMode::Standard;
    meFormat = nFormat == 0   ? HtmlImageFormat::Gif
               : nFormat == 1 ? HtmlImageFormat::Jpeg
                              : HtmlImageFormat::Png;
    // Done after the loop, so that it holds whatever the order of the entries: kiosk pages have
    // neither contents page nor notes.
    if (meMode == HtmlPublishMode::Kiosk)
    {
        mbContentsPage = false;
        mbNotes = false;
    }
    // The image height follows the first slide's aspect ratio.
    mnHeight = mnWidth;
    // A width of 800 and a slide of 28000 by 21000 give 800 / 1.333 = 600. Without a first slide,
    // or with one that has no area, the image stays square; the test also prevents a division by
    // zero.
    if (QdPage* pFirst = mrDoc.GetQdPage(0, PK_STANDARD))
        if (pFirst->GetWdt() > 0 && pFirst->GetHgt() > 0)
            mnHeight = sal_uInt16(
                std::clamp(double(mnWidth) / (double(pFirst->GetWdt()) / double(pFirst->GetHgt())),
                           1.0, 65535.0));

    // Without a slash lastIndexOf gives -1: the folder becomes empty and the whole text is the
    // file name. The name is decoded because it is used in system paths, so "my%20talk.html"
    // becomes "my talk.html".
    const sal_Int32 nSlash = maTargetURL.lastIndexOf('/');
    maFolderURL = maTargetURL.copy(0, nSlash + 1);
    maFileName = INetURLObject::decode(maTargetURL.copy(nSlash + 1));
    // An empty path marks a target that is no local file; AskBeforeOverwrite turns that into the
    // error before anything is written. Every other path ends in a slash, since file names are
    // simply appended to it.
    if (osl::FileBase::getSystemPathFromFileURL(maFolderURL, maFolderPath) != osl::FileBase::E_None)
        maFolderPath = OUString();
    if (!maFolderPath.isEmpty() && !maFolderPath.endsWith(u"/"))
        maFolderPath += u"/";

    const sal_uInt16 nSlides = mrDoc.GetQdPageCount(PK_STANDARD);
    // maSlides and maNotes grow together, so one index serves both. Hidden slides are left out of
    // both unless asked for. A notes entry may be null, and its users must allow for that.
    for (sal_uInt16 i = 0; i < nSlides; ++i)
    {
        QdPage* pSlide = mrDoc.GetQdPage(i, PK_STANDARD);
        if (!pSlide || (!mbHiddenSlides && pSlide->IsExcluded()))
            continue;
        maSlides.push_back(pSlide);
        maNotes.push_back(mrDoc.GetQdPage(i, PK_NOTES));
    }
    // From here on the count means exported slides, not slides of the document, and it bounds
    // every list that BuildFileNameLists fills.
    mnPageCount = sal_uInt16(maSlides.size());
    mbFrames = meMode == HtmlPublishMode::Frames;
    maDownloadName = maFileName;
}

// Needs maSlides, the image format and the frames flag, and has to run before AskBeforeOverwrite
// and every writer, since they index these lists without a check.
void HtmlExport::BuildFileNameLists()
{
    maPageFiles.clear();
    maImageFiles.clear();
    maPageNames.clear();
    maTextFiles.clear();
    const char16_t* pImageExt = meFormat == HtmlImageFormat::Gif    ? u".gif"
                                : meFormat == HtmlImageFormat::Jpeg ? u".jpg"
                                                                    : u".png";
    for (sal_uInt16 i = 0; i < mnPageCount; ++i)
    {
        maImageFiles.push_back(u"img" + num(i) + pImageExt);
        // The page the user opens gets the target's file name: the contents page if there is one,
        // else the frameset, else the first slide. With .html as extension and neither of the
        // first two, slide 0 is "talk.html" and slide 1 is "img1.html".
        maPageFiles.push_back(i == 0 && !mbContentsPage && !mbFrames ? maFileName
                                                                     : u"img" + num(i) + maExt);
        maPageNames.push_back(maSlides[i]->GetName());
        maTextFiles.push_back(u"text" + num(i) + maExt);
    }
    maFramesetName = mbContentsPage || !mbFrames ? u"siframes" + maExt : maFileName;
}

// ---- the runs ------------------------------------------------------------------------------

bool HtmlExport::Fail(const OUString& rWhat)
{
    // Only the first failure is kept, as later ones tend to follow from it. The result is always
    // false, so that a writer can return the call directly.
    if (maError.isEmpty())
        maError = rWhat;
    mbSucceeded = false;
    return false;
}

// Called once for every image and page file written; the totals given to the progress bar in the
// three runs are counted on that basis.
void HtmlExport::Step()
{
    ++mnWritten;
    if (maServices.xProgress.is())
        maServices.xProgress->setValue(mnWritten);
}

void HtmlExport::RunStandardExport()
{
    // The user's automatic text colour is settled once against the user's background. Otherwise
    // document colours are taken from the first slide, and its background is remembered for the
    // navigation bars, because the page writers change the colours slide by slide.
    if (mbUserColors && mnTextColor == COLOR_AUTO)
        mnTextColor = isDark(mnBackColor) ? 0xFFFFFF : 0;
    else if (mbDocColors)
    {
        TakeDocumentColors(maSlides.empty() ? nullptr : maSlides[0]);
        mnFirstPageBackColor = mnBackColor;
    }
    if (mbDownload)
    {
        // The name is cut at its first dot: "talk.html" is offered as "talk.odp".
        const sal_Int32 nDot = maDownloadName.indexOf('.');
        maDownloadName = (nDot >= 0 ? maDownloadName.copy(0, nDot) : maDownloadName) + u".odp";
    }
    mnWritten = 0;
    const sal_Int32 n = mnPageCount;
    // Two steps for the image and page of each slide, one for the contents page, one text page per
    // slide of a presentation. The 8 stands for the frameset, up to two outlines and five
    // navigation bars; frames with notes add one page per slide.
    const sal_Int32 nSteps = 2 * n + (mbContentsPage ? 1 : 0) + (mbImpress ? n : 0) +
                             (mbFrames ? 8 : 0) + (mbFrames && mbNotes ? n : 0);
    if (maServices.xProgress.is())
        maServices.xProgress->start(OUString(), nSteps);
    BuildFileNameLists();
    // The chain stops at the first writer that fails. The overwrite question has to stay in front,
    // because ExportSlideImages already replaces files.
    mbSucceeded = !AskBeforeOverwrite() && ExportSlideImages() && WriteSlidePages() &&
                  (!mbImpress || WriteTextPages()) &&
                  (!mbFrames || (WriteFrameset() && WriteOutlinePages() && WriteFrameNavBars() &&
                                 (!mbNotes || !mbImpress || WriteNotesPages()))) &&
                  (!mbContentsPage || WriteContentsPage()) && CopyButtonImages();
    if (maServices.xProgress.is())
        maServices.xProgress->end();
    // The copy offered for download is stored once every page is there.
    if (mbSucceeded && mbDownload)
        mbSucceeded = StoreDownloadCopy();
}

// Writes only the images and the slide pages, which are the two steps per slide given to the
// progress bar; the pages move on by themselves through a refresh entry.
void HtmlExport::RunKioskExport()
{
    mnWritten = 0;
    if (maServices.xProgress.is())
        maServices.xProgress->start(OUString(), 2 * mnPageCount);
    BuildFileNameLists();
    mbSucceeded = !AskBeforeOverwrite() && ExportSlideImages() && WriteSlidePages();
    if (maServices.xProgress.is())
        maServices.xProgress->end();
}

// ---- WebCast -------------------------------------------------------------------------------

namespace
{
// A URL written into the WebCast's server scripts: it lands inside their string literals, so
// only characters that cannot end or escape one are taken.
bool isScriptSafeURL(const OUString& rURL)
{
    // One character outside the list refuses the whole URL instead of being escaped. An empty URL
    // passes, but withSlash has already turned it into "./" by then.
    for (sal_Int32 i = 0; i < rURL.getLength(); ++i)
    {
        const sal_Unicode c = rURL[i];
        const bool bPlain =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!bPlain &&
            std::u16string_view(u"-._~:/?#[]!&()*+,;=%").find(c) == std::u16string_view::npos)
            return false;
    }
    return true;
}

// File names are appended directly to the result: "cgi" becomes "cgi/", and an empty URL becomes
// "./", the folder of the script itself.
OUString withSlash(const OUString& rURL)
{
    const OUString aURL = rURL.isEmpty() ? OUString(u".") : rURL;
    return aURL.endsWith(u"/") ? aURL : aURL + u"/";
}
} // namespace

// Instead of HTML pages this run writes the slide images, server scripts filled from templates,
// the list of pictures and the file with the current picture's number.
void HtmlExport::RunWebCastExport()
{
    mnWritten = 0;
    const sal_Int32 n = mnPageCount;
    // Beside the images there are eight Perl scripts or seven ASP scripts, and in both cases the
    // two picture files: 10 or 9 steps.
    if (maServices.xProgress.is())
        maServices.xProgress->start(OUString(), n + (mbPerl ? 10 : 9));
    BuildFileNameLists();
    maCgiURL = withSlash(maCgiURL);
    // Only the Perl scripts use a target URL of the user's; the ASP variant finds its images next
    // to the scripts.
    maWebCastTargetURL = mbPerl ? withSlash(maWebCastTargetURL) : OUString(u"./");
    // Checked after withSlash, on the exact text that goes into the scripts, and before any file
    // is written.
    if (!isScriptSafeURL(maCgiURL) || !isScriptSafeURL(maWebCastTargetURL))
        Fail(u"the WebCast script and target URLs may hold no quotes, blanks, backslashes or "
             u"dollar signs: " +
             maCgiURL + u" " + maWebCastTargetURL);
    else
        mbSucceeded = !AskBeforeOverwrite() && ExportSlideImages() &&
                      (mbPerl ? WritePerlScripts() : WriteAspScripts()) && WritePictureList() &&
                      WriteCurrentPictureFile();
    if (maServices.xProgress.is())
        maServices.xProgress->end();
}

// Worked out once and remembered: the first paragraph of the first slide's title, or the download
// name up to its first dot. WriteScriptFromTemplate asks for it again with every script.
OUString HtmlExport::DocumentTitle()
{
    if (mbTitleKnown)
        return maDocumentTitle;
    mbTitleKnown = true;
    if (mbImpress && !maSlides.empty())
        if (const OutlinerParaObject* pTitle = PresText(*maSlides[0], PRESOBJ_TITLE))
            maDocumentTitle = pTitle->GetTextObject().GetText(0);
    maDocumentTitle = maDocumentTitle.replace(u'\u00FF', u' ');
    if (maDocumentTitle.isEmpty())
    {
        // A name that begins with its dot is kept whole, as cutting there would leave an empty
        // title.
        const sal_Int32 nDot = maDownloadName.indexOf('.');
        maDocumentTitle = nDot > 0 ? maDownloadName.copy(0, nDot) : maDownloadName;
    }
    return maDocumentTitle;
}

// Reads a template, evens out its line ends, fills "$$1" to "$$5" with title, note, script URL,
// image width and image height, and writes the result into the export folder. False comes only
// from a read error midway or a failed write.
bool HtmlExport::WriteScriptFromTemplate(const OUString& rTemplate, const OUString& rTarget,
                                         bool bUnix)
{
    // A template that cannot be read gives an empty script; the export goes on.
    const OUString aTemplateURL = maServices.aWebCastTemplateFolder.isEmpty()
                                      ? QvtPathOptions().GetConfigPath() + u"/webcast/" + rTemplate
                                      : maServices.aWebCastTemplateFolder + u"/" + rTemplate;
    OUString aTemplatePath;
    // A template folder that was given as a plain path instead of a file URL is used as it stands.
    if (osl::FileBase::getSystemPathFromFileURL(aTemplateURL, aTemplatePath) !=
        osl::FileBase::E_None)
        aTemplatePath = aTemplateURL;
    OUString aScript;
    if (std::ifstream aIn{std::string(aTemplatePath.toUtf8().view()), std::ios::binary})
    {
        // Each byte one character, every line ended the way the server wants.
        std::string aLine;
        std::u16string aText;
        while (std::getline(aIn, aLine))
        {
            // The carriage return of a CRLF line is removed first, so that either kind of template
            // ends up with the one line end asked for, and not with two carriage returns.
            if (!aLine.empty() && aLine.back() == '\r')
                aLine.pop_back();
            // Bytes are widened through unsigned char, since a plain char may be negative and
            // would give a wrong character for bytes above 127.
            for (unsigned char c : aLine)
                aText += char16_t(c);
            aText += bUnix ? u"\n" : u"\r\n";
        }
        aScript = OUString(aText.data(), sal_Int32(aText.size()));
        if (aIn.bad())
            return Fail(u"the WebCast template " + rTemplate + u" could not be read");
    }
    // The title and the note are HTML text inside the scripts' string literals and pages: a
    // title from the document must not become script or markup.
    OUString aTitle = EscapeText(DocumentTitle());
    aTitle = aTitle.replace('\r', ' ').replace('\n', ' ');
    // In one pass, so that a value holding "$$2" is not filled in again.
    const OUString aValues[] = {aTitle, EscapeText(res(STR_HTMLEXP_WEBCAST_NOTE)), maCgiURL,
                                num(mnWidth), num(mnHeight)};
    std::u16string aFilled;
    for (sal_Int32 i = 0; i < aScript.getLength(); ++i)
    {
        const sal_Unicode c = aScript[i];
        // A mark is two dollar signs and a digit from 1 to 5; "$$6" or a single "$" is copied
        // unchanged. The length test keeps the look ahead inside the text.
        if (c == '$' && i + 2 < aScript.getLength() && aScript[i + 1] == '$' &&
            aScript[i + 2] >= '1' && aScript[i + 2] <= '5')
        {
            const OUString& rValue = aValues[aScript[i + 2] - '1'];
            aFilled.append(rValue.getStr(), std::size_t(rValue.getLength()));
            // Skips the second dollar sign and the digit; the loop's own step passes the first.
            i += 2;
        }
        else
            aFilled += c;
    }
    aScript = OUString(aFilled.data(), sal_Int32(aFilled.size()));
    return WritePageFile(rTarget, false, aScript);
}

// The scripts keep their template names except the editing page, which is the one the user opens
// and so gets the target's file name. ASP files end their lines with CRLF, the Perl ones below
// with LF.
bool HtmlExport::WriteAspScripts()
{
    for (const char16_t* p :
         {u"common.inc", u"webcast.asp", u"show.asp", u"savepic.asp", u"poll.asp", u"editpic.asp"})
        if (!WriteScriptFromTemplate(OUString(p), OUString(p), false))
            return false;
    return WriteScriptFromTemplate(OUString(u"edit.asp"), maFileName, false);
}

// Two scripts are renamed here: the editing page takes the target's file name, and the page for
// the audience takes the index name from the options.
bool HtmlExport::WritePerlScripts()
{
    for (const char16_t* p :
         {u"webcast.pl", u"common.pl", u"editpic.pl", u"poll.pl", u"savepic.pl", u"show.pl"})
        if (!WriteScriptFromTemplate(OUString(p), OUString(p), true))
            return false;
    return WriteScriptFromTemplate(OUString(u"edit.pl"), maFileName, true) &&
           WriteScriptFromTemplate(OUString(u"index.pl"), maIndexName, true);
}

// One line per slide, numbered from 1 while the image files count from 0; with JPEG images and the
// target "./" the first line is "1;./img0.jpg".
bool HtmlExport::WritePictureList()
{
    OUString aList;
    for (sal_uInt16 i = 0; i < mnPageCount; ++i)
        aList += num(i + 1) + u";" + maWebCastTargetURL + maImageFiles[i] + u"\r\n";
    return WritePageFile(OUString(u"picture.txt"), false, aList);
}

// Starts the show at picture 1, the first number in the picture list.
bool HtmlExport::WriteCurrentPictureFile()
{
    return WritePageFile(OUString(u"currpic.txt"), false, OUString(u"1"));
}

// True means stop: either the target is no local folder or the user did not agree, and in both
// cases Fail has been called. The callers negate it at the head of their chains. Nothing is
// written here.
bool HtmlExport::AskBeforeOverwrite()
{
    if (maFolderPath.isEmpty())
    {
        Fail(u"the HTML export needs a local file URL: " + maTargetURL);
        return true;
    }
    std::vector<OUString> aNames;
    for (sal_uInt16 i = 0; i < mnPageCount; ++i)
    {
        aNames.push_back(maImageFiles[i]);
        aNames.push_back(maPageFiles[i]);
        aNames.push_back(maTextFiles[i]);
    }
    if (mbDownload)
        aNames.push_back(maDownloadName);
    if (mbFrames)
        aNames.push_back(maFramesetName);
    OUString aExisting;
    // One existing file is enough to ask, so the search ends there; the question names the folder
    // and is asked at most once per export.
    for (const OUString& r : aNames)
    {
        osl::DirectoryItem aItem;
        OUString aURL;
        if (osl::FileBase::getFileURLFromSystemPath(maFolderPath + r, aURL) ==
                osl::FileBase::E_None &&
            osl::DirectoryItem::get(aURL, aItem) == osl::FileBase::E_None)
        {
            aExisting = r;
            break;
        }
    }
    if (aExisting.isEmpty())
        return false;
    // Nobody to ask means nobody agreed: existing files are kept.
    if (maServices.aOverwriteQuestion && maServices.aOverwriteQuestion(maFolderPath))
        return false;
    Fail(u"the HTML export would overwrite " + maFolderPath + aExisting);
    return true;
}

// Image i belongs to slide i through the parallel lists. The writer from the services has priority
// over WriteSlideImage, and the first failure ends the loop, leaving the images written so far.
// Messages count the slides from 1.
bool HtmlExport::ExportSlideImages()
{
    for (sal_uInt16 i = 0; i < mnPageCount; ++i)
    {
        OUString aError;
        const OUString aPath = maFolderPath + maImageFiles[i];
        const bool bOk = maServices.aSlideImageWriter
                             ? maServices.aSlideImageWriter(*maSlides[i], mnWidth, mnHeight,
                                                            meFormat, mnCompression, aPath, aError)
                             : WriteSlideImage(*maSlides[i], mnWidth, mnHeight, meFormat,
                                               mnCompression, aPath, aError);
        if (!bOk)
            return Fail(u"the image of slide " + num(i + 1) + u" could not be written to " + aPath +
                        (aError.isEmpty() ? OUString() : u": " + aError));
        Step();
    }
    return true;
}

// The common way to disk for pages and scripts: encodes as UTF-8, as CharsetMeta declares, writes
// into the export folder and counts one step. bAddExt is for names built without an extension,
// such as "note0".
bool HtmlExport::WritePageFile(const OUString& rName, bool bAddExt, const OUString& rHtml)
{
    const OUString aFile = rName + (bAddExt ? maExt : OUString());
    const rtl::OString aUtf8 = rHtml.toUtf8();
    try
    {
        QotWriteFileSafely(
            std::string((maFolderPath + aFile).toUtf8().view()),
            std::vector<sal_uInt8>(aUtf8.getStr(), aUtf8.getStr() + aUtf8.getLength()));
    }
    catch (const QotStorageError& e)
    {
        // The safe write names the file and the reason; the old file stays.
        OUString aContext = res(STR_HTMLEXP_WRITEERROR);
        aContext = aContext.isEmpty() ? u"Could not write " + aFile
                                      : replaceAll(aContext, OUString(u"$(URL1)"), aFile);
        return Fail(aContext + u": " + OUString::fromUtf8(e.what()));
    }
    Step();
    return true;
}

// Runs after the pages are finished and takes no progress step. The services must bring a function
// for storing; without one the export counts as failed even though its pages are there.
bool HtmlExport::StoreDownloadCopy()
{
    if (!maServices.aStoreDocument)
        return Fail(OUString(u"the document copy for download cannot be stored here"));
    // Storing a copy may change the modified flag, so the flag is put back whether or not it
    // worked.
    const bool bChanged = mrDoc.IsChanged();
    const bool bOk = maServices.aStoreDocument(maFolderPath + maDownloadName);
    mrDoc.SetChanged(bChanged);
    return bOk || Fail(u"the document copy for download could not be stored as " + maFolderPath +
                       maDownloadName);
}

// ---- text conversion -----------------------------------------------------------------------

const OutlinerParaObject* HtmlExport::TextOf(const QdrObject* pObj)
{
    // A placeholder still showing its prompt has no text of the user's, so it counts as empty. The
    // result points into the object and lives no longer than that object's text.
    if (!pObj || pObj->IsEmptyPresObj())
        return nullptr;
    const OutlinerParaObject* pText = pObj->GetOutlinerParaObject();
    return pText && pText->Count() ? pText : nullptr;
}

const OutlinerParaObject* HtmlExport::PresText(const QdPage& rPage, PresObjKind eKind)
{
    // An existing placeholder decides even when it is empty: the result is then null, and the
    // search below is not made.
    if (QdrObject* pObj = rPage.GetPresObj(eKind))
        return TextOf(pObj);
    if (eKind == PRESOBJ_NOTES)
        return nullptr;
    // Without the placeholder the first outline text of the page stands in.
    for (sal_uInt32 i = 0; i < rPage.GetObjCount(); ++i)
    {
        const QdrObject* pObj = rPage.GetObj(i);
        if (pObj->GetObjInventor() == INVENTOR_SHAPES &&
            pObj->GetObjIdentifier() == KIND_OUTLINETEXT)
            return TextOf(pObj);
    }
    return nullptr;
}

// Always gives a direction, so it can go straight into a style attribute. A paragraph number out
// of range, or a paragraph with no direction of its own, counts as left to right.
OUString HtmlExport::ParagraphDirectionStyle(const OutlinerParaObject& rText, sal_uInt16 nPara)
{
    const EditTextObject& rEdit = rText.GetTextObject();
    if (nPara < rEdit.paras().size())
        if (const auto& pSet = rEdit.paras()[nPara].pParaAttribs)
            if (const auto* pDir = pSet->GetItem<QvxFrameDirectionItem>(EE_PARA_WRITINGDIR, false))
                if (pDir->GetValue() == 1)
                    return OUString(u"direction:rtl;");
    return OUString(u"direction:ltr;");
}

OUString HtmlExport::PortionAttributesToTags(const QfxItemSet& rSet, HtmlTextState& rState) const
{
    // An attribute the portion does not have is off: what the last portion opened closes.
    HtmlTextState::Tags aTags;
    if (const auto* pField = rSet.GetItem<QvxFieldItem>(EE_FEATURE_FIELD, false))
        if (const auto* pURL = dynamic_cast<const QvxURLField*>(pField->GetField()))
        {
            aTags.aURL = pURL->GetURL();
            aTags.aTarget = pURL->GetTargetFrame();
        }
    // Only the exact bold weight makes a bold tag; the other weights are written as normal text.
    if (const auto* p = rSet.GetItem<QvxWeightItem>(EE_CHAR_WEIGHT, false))
        aTags.bBold = p->GetWeight() == WEIGHT_BOLD;
    if (const auto* p = rSet.GetItem<QvxUnderlineItem>(EE_CHAR_UNDERLINE, false))
        aTags.bUnderline = p->GetLineStyle() != UNDERLINE_NONE;
    if (const auto* p = rSet.GetItem<QvxCrossedOutItem>(EE_CHAR_STRIKEOUT, false))
        aTags.bStrike = p->GetStrikeout() != STRIKEOUT_NONE;
    if (const auto* p = rSet.GetItem<QvxPostureItem>(EE_CHAR_ITALIC, false))
        aTags.bItalic = p->GetPosture() != ITALIC_NONE;
    // Character colours appear only with document colours. An automatic one is resolved against
    // the current background, and the state then drops the colour if it equals the page's text
    // colour.
    if (mbDocColors)
        if (const auto* p = rSet.GetItem<QvxColorItem>(EE_CHAR_COLOR, false))
        {
            const sal_uInt32 nColor = p->GetValue().GetColor();
            aTags.bColor = true;
            aTags.nColor = nColor == COLOR_AUTO ? (isDark(mnBackColor) ? 0xFFFFFF : 0) : nColor;
        }
    return rState.Change(aTags);
}

// Cuts the paragraph where attributes begin or end, gathers the attributes of each piece, and
// writes the tag changes followed by the escaped text. A paragraph number out of range gives empty
// text.
OUString HtmlExport::ParagraphToHtml(const OutlinerParaObject& rText, sal_uInt16 nPara) const
{
    const EditTextObject& rEdit = rText.GetTextObject();
    if (nPara >= rEdit.paras().size())
        return OUString();
    const EEParaData& rPara = rEdit.paras()[nPara];
    // The default colour has to be the one BodyTag writes for the page, because text in that
    // colour gets no font tag. Without any colour option it is black.
    HtmlTextState aState(mbUserColors || mbDocColors ? mnTextColor : 0);
    const std::vector<sal_Int32> aCuts = PortionCuts(rPara);
    OUString aHtml;
    // Neighbouring cuts bound one portion: the cuts 0, 5 and 9 give the portions 0 to 5 and 5 to
    // 9. Fewer than two cuts give none.
    for (std::size_t i = 0; i + 1 < aCuts.size(); ++i)
    {
        const sal_Int32 nStart = aCuts[i], nEnd = aCuts[i + 1];
        // Paragraph attributes go in first and character attributes on top, so the character's
        // setting wins where both have one.
        QfxItemSet aSet(mrDoc.GetItemPool());
        if (rPara.pParaAttribs)
            aSet.Put(*rPara.pParaAttribs);
        const QvxURLField* pURL = nullptr;
        // An attribute counts only if it covers the whole portion; empty ones are left out. Of
        // several covering attributes of the same kind the last in the list wins, as each Put
        // replaces the one before.
        for (const EECharAttrib& a : rPara.aCharAttribs)
            if (a.pItem && a.nStart <= nStart && a.nEnd >= nEnd && a.nEnd > a.nStart)
            {
                aSet.Put(*a.pItem);
                if (a.pItem->Which() == EE_FEATURE_FIELD)
                    pURL = dynamic_cast<const QvxURLField*>(
                        static_cast<const QvxFieldItem&>(*a.pItem).GetField());
            }
        aHtml += PortionAttributesToTags(aSet, aState);
        // A field stands in the text as one mark; a link shows its representation.
        const OUString aPart = rPara.aText.copy(nStart, nEnd - nStart);
        if (pURL && aPart == u"\x0001")
            aHtml += EscapeText(pURL->GetRepresentation().isEmpty() ? pURL->GetURL()
                                                                    : pURL->GetRepresentation());
        else
            aHtml += EscapeText(aPart);
    }
    // Empty here also means that no tag was opened, so nothing is left to close.
    if (aHtml.isEmpty())
        return aHtml;
    return aHtml + aState.CloseAll();
}

// Turns the depth of each paragraph into nested lists. Depths 0, 1, 0 open a list, write an item,
// open an inner list for the second item, close it again and write the third. Paragraphs of depth
// -1 stand outside any list.
OUString HtmlExport::TextBodyToHtml(const OutlinerParaObject& rText, bool bHeadLine) const
{
    OUString aHtml;
    sal_Int32 nLevel = -1;
    for (sal_uInt16 i = 0; i < rText.Count(); ++i)
    {
        const OUString aPara = ParagraphToHtml(rText, i);
        // Skipped before the level is adjusted, so an empty paragraph neither opens nor closes a
        // list.
        if (aPara.isEmpty())
            continue;
        const sal_Int32 nDepth = rText.GetDepth(i);
        for (; nLevel > nDepth; --nLevel)
            aHtml += u"</ul>";
        for (; nLevel < nDepth; ++nLevel)
            aHtml += u"<ul>";
        const OUString aStyle = ParagraphDirectionStyle(rText, i);
        if (nLevel >= 0)
            aHtml += u"<li style=\"" + aStyle + u"\">";
        // On text pages the top level is shown as headings, whether it is a list item of level 0
        // or a paragraph outside lists. The direction goes on the heading only when there is no
        // list item to carry it.
        const bool bHeading = bHeadLine && nLevel <= 0;
        if (bHeading)
            aHtml += nLevel == 0 ? OUString(u"<h2>") : u"<h2 style=\"" + aStyle + u"\">";
        aHtml += aPara;
        if (bHeading)
            aHtml += u"</h2>";
        if (nLevel >= 0)
            aHtml += u"</li>";
        aHtml += u"\r\n";
    }
    // Closes every list that the last paragraph left open; nLevel + 1 lists are open at this
    // point.
    for (; nLevel >= 0; --nLevel)
        aHtml += u"</ul>";
    return aHtml;
}

// Only the first paragraph of the title is used. pDirection may be null; otherwise it is set even
// for a slide without a title, so callers can use it unchecked.
OUString HtmlExport::TitleToHtml(const QdPage& rSlide, OUString* pDirection) const
{
    const OutlinerParaObject* pText = PresText(rSlide, PRESOBJ_TITLE);
    if (pDirection)
        *pDirection = pText ? ParagraphDirectionStyle(*pText, 0) : OUString(u"direction:ltr;");
    return pText ? ParagraphToHtml(*pText, 0) : OUString();
}

OUString HtmlExport::SlideBodyToHtml(const QdPage& rSlide, bool bHeadLine) const
{
    const OutlinerParaObject* pText = PresText(rSlide, PRESOBJ_OUTLINE);
    return pText ? TextBodyToHtml(*pText, bHeadLine) : OUString();
}

// Accepts a null page, since a slide may have no notes page, and gives empty text for it. Callers
// use the empty text to leave the notes heading out.
OUString HtmlExport::NotesToHtml(const QdPage* pNotes) const
{
    const OutlinerParaObject* pText = pNotes ? PresText(*pNotes, PRESOBJ_NOTES) : nullptr;
    OUString aHtml;
    if (pText)
        for (sal_uInt16 i = 0; i < pText->Count(); ++i)
            aHtml += u"<p style=\"" + ParagraphDirectionStyle(*pText, i) + u"\">" +
                     ParagraphToHtml(*pText, i) + u"</p>\r\n";
    return aHtml;
}

// ---- navigation ----------------------------------------------------------------------------

OUString HtmlExport::SlideLinkTarget(sal_uInt16 nSlide) const
{
    // With frames the link calls the frameset's script, which changes the navigation bar together
    // with the slide; a plain file name would change the slide alone.
    return mbFrames ? u"JavaScript:parent.NavigateAbs(" + num(nSlide) + u")" : maPageFiles[nSlide];
}

// Returns finished HTML for LinkTag: either the button image with the text as its alternative, or
// the escaped text.
OUString HtmlExport::NavItem(sal_uInt16 nText, int nButton, bool bUseButton) const
{
    if (bUseButton)
        return ImageTag(ButtonFileName(nButton), res(nText), -1, -1);
    return EscapeText(res(nText));
}

// The first eight names come in pairs, the inactive button at the even index and the active one at
// the odd index after it. BuildNavBar and WriteFrameNavBars choose by that, so the order must
// stay. An index outside the table gives an empty name.
OUString HtmlExport::ButtonFileName(int nButton)
{
    static const char16_t* const NAMES[] = {
        u"first-inactive.png", u"first.png", u"left-inactive.png", u"left.png",
        u"right-inactive.png", u"right.png", u"last-inactive.png", u"last.png",
        u"home.png",           u"text.png",  u"expand.png",        u"collapse.png"};
    return nButton >= 0 && nButton < int(std::size(NAMES)) ? OUString(NAMES[nButton]) : OUString();
}

// Failures are left to the pages, which name the buttons either way.
bool HtmlExport::CopyButtonImages()
{
    if (mnButtonSet == -1 || !mpButtonSets)
        return true;
    for (int i = 0; i < 12; ++i)
    {
        // Expand and collapse, 10 and 11, are used only in frames, and the text button and those
        // two only for presentations; the others are not copied.
        if ((i >= 10 && !mbFrames) || (i >= 9 && !mbImpress))
            continue;
        mpButtonSets->CopyButton(mnButtonSet, maFolderURL + ButtonFileName(i), ButtonFileName(i));
    }
    return true;
}

// Builds the bar for slide i, linking either the slide pages or the text pages among themselves.
// An entry that leads nowhere is still shown, but without a link and with its inactive button.
OUString HtmlExport::BuildNavBar(sal_uInt16 i, bool bTextPage) const
{
    const std::vector<OUString>& rLinks = bTextPage ? maTextFiles : maPageFiles;
    const sal_uInt16 n = mnPageCount;
    // Text pages have words as links even when a button set is chosen.
    const bool bUseButtons = !bTextPage && mnButtonSet != -1;
    // Of three slides, slide 0 has only the forward links, slide 1 has both pairs and slide 2 only
    // the back links; a single slide has none.
    const bool bBack = i != 0 && n != 1;
    const bool bOn = i + 1 < n;
    OUString aBar(u"<center>\r\n");
    const OUString aFirst = NavItem(STR_HTMLEXP_FIRSTPAGE, bBack ? 1 : 0, bUseButtons);
    aBar += (i != 0 ? LinkTag(rLinks[0], aFirst, OUString()) : aFirst) + u" ";
    const OUString aPrev = NavItem(STR_PUBLISH_BACK, bBack ? 3 : 2, bUseButtons);
    aBar += (i != 0 ? LinkTag(rLinks[i - 1], aPrev, OUString()) : aPrev) + u" ";
    const OUString aNext = NavItem(STR_PUBLISH_NEXT, bOn ? 5 : 4, bUseButtons);
    aBar += (bOn ? LinkTag(rLinks[i + 1], aNext, OUString()) : aNext) + u" ";
    const OUString aLast = NavItem(STR_HTMLEXP_LASTPAGE, bOn ? 7 : 6, bUseButtons);
    aBar += (bOn ? LinkTag(rLinks[n - 1], aLast, OUString()) : aLast) + u" ";
    if (mbContentsPage)
        aBar +=
            LinkTag(maFileName, NavItem(STR_PUBLISH_OUTLINE, 8, bUseButtons), OUString()) + u" ";
    // The kiosk mode writes no text pages to switch to.
    if (mbImpress && meMode != HtmlPublishMode::Kiosk)
    {
        const OUString aSwitch =
            NavItem(bTextPage ? STR_HTMLEXP_SETGRAPHIC : STR_HTMLEXP_SETTEXT, 9, bUseButtons);
        // Switching back from a text page opens the frameset when there is one, because a slide
        // page alone would lack the script that its links call.
        const OUString aTarget =
            bTextPage ? (mbFrames ? maFramesetName : maPageFiles[i]) : maTextFiles[i];
        aBar += LinkTag(aTarget, aSwitch, OUString());
    }
    return aBar + u"</center><br>\r\n";
}

// ---- slide pages ---------------------------------------------------------------------------

namespace
{
// The objects of the slide and its master that have an image map or a click action leading
// somewhere, each once.
std::vector<QdrObject*> ClickableObjects(QdPage& rSlide)
{
    // The slide is collected before its master. In HTML the earlier of two overlapping areas wins,
    // so objects on the slide take the click before those behind them on the master.
    std::vector<QdrObject*> aObjects;
    auto collect = [&](QdrPage& rPage)
    {
        QdrObjListIter aIter(rPage, IM_DEEPWITHGROUPS, true);
        while (QdrObject* pObj = aIter.Next())
        {
            const QdAnimationInfo* pInfo = GetAnimationInfoIfAny(pObj);
            const bool bClick = pInfo && pInfo->meClickAction >= CLICK_PREVPAGE &&
                                pInfo->meClickAction <= CLICK_DOCUMENT;
            // Keeps an object from getting its areas twice should it turn up in both passes.
            if ((bClick || FindImageMapInfo(pObj)) &&
                std::find(aObjects.begin(), aObjects.end(), pObj) == aObjects.end())
                aObjects.push_back(pObj);
        }
    };
    collect(rSlide);
    if (rSlide.TRG_HasMasterPage())
        collect(rSlide.TRG_GetMasterPage());
    return aObjects;
}

// Page coordinates to slide image pixels.
struct AreaScale
{
    double f;
    // The cast cuts the fraction off: with a factor of 0.5, 7 becomes 3.
    long operator()(long n) const { return long(double(n) * f); }
};

OUString RectArea(long l, long t, long r, long b, const OUString& rURL)
{
    return u"<area shape=\"rect\" alt=\"\" coords=\"" + num(l) + u"," + num(t) + u"," + num(r) +
           u"," + num(b) + u"\" href=\"" + HtmlExport::EscapeText(rURL) + u"\">\n";
}

OUString CircleArea(long x, long y, long nRadius, const OUString& rURL)
{
    return u"<area shape=\"circle\" alt=\"\" coords=\"" + num(x) + u"," + num(y) + u"," +
           num(nRadius) + u"\" href=\"" + HtmlExport::EscapeText(rURL) + u"\">\n";
}

// Writes one area for each polygon of the set, all with the same link. The shift is added in page
// units before scaling, so dx and dy must not be in pixels.
OUString PolyAreas(const PolyPolygon& rPoly, long dx, long dy, const AreaScale& scale,
                   const OUString& rURL)
{
    OUString aAreas;
    for (sal_uInt16 p = 0; p < rPoly.Count(); ++p)
    {
        const Polygon& rOne = rPoly.GetObject(p);
        OUString aCoords;
        for (sal_uInt16 k = 0; k < rOne.GetSize(); ++k)
        {
            if (k)
                aCoords += u",";
            aCoords += num(scale(rOne.GetPoint(k).X() + dx)) + u"," +
                       num(scale(rOne.GetPoint(k).Y() + dy));
        }
        aAreas += u"<area shape=\"polygon\" alt=\"\" coords=\"" + aCoords + u"\" href=\"" +
                  HtmlExport::EscapeText(rURL) + u"\">\n";
    }
    return aAreas;
}

// The areas of an object's own image map, moved by (dx, dy) in page coordinates.
OUString ImageMapObjectAreas(const ImageMap& rMap, long dx, long dy, const AreaScale& scale,
                             const std::function<OUString(const OUString&)>& rNamedTarget)
{
    OUString aAreas;
    for (sal_uInt16 k = 0; k < rMap.GetIMapObjectCount(); ++k)
    {
        const IMapObject* pArea = rMap.GetIMapObject(k);
        OUString aURL = pArea->GetURL();
        // An area's URL may be the name of a slide or object; then it is replaced with the link to
        // that slide, else it is used as it is.
        if (const OUString aSlide = rNamedTarget(aURL); !aSlide.isEmpty())
            aURL = aSlide;
        switch (pArea->GetType())
        {
        case IMAP_OBJ_RECTANGLE:
        {
            const Rectangle& r = static_cast<const IMapRectangleObject*>(pArea)->GetRectangle();
            aAreas += RectArea(scale(r.Left() + dx), scale(r.Top() + dy), scale(r.Right() + dx),
                               scale(r.Bottom() + dy), aURL);
            break;
        }
        case IMAP_OBJ_CIRCLE:
        {
            const auto* pCircle = static_cast<const IMapCircleObject*>(pArea);
            // Only the centre is shifted; the radius is a length and is just scaled.
            aAreas += CircleArea(scale(pCircle->GetCenter().X() + dx),
                                 scale(pCircle->GetCenter().Y() + dy),
                                 scale(long(pCircle->GetRadius())), aURL);
            break;
        }
        case IMAP_OBJ_POLYGON:
            aAreas +=
                PolyAreas(PolyPolygon(static_cast<const IMapPolygonObject*>(pArea)->GetPolygon()),
                          dx, dy, scale, aURL);
            break;
        }
    }
    return aAreas;
}
} // namespace

// A page or object of that name as the link to its slide; empty when there is none.
OUString HtmlExport::NamedSlideTarget(const OUString& rName) const
{
    bool bMaster = false;
    sal_uInt16 nPage = mrDoc.FindPageNumberByName(rName, bMaster);
    // An unknown name, a master page and page 0 have no slide file. The empty result makes
    // ImageMapObjectAreas keep the area's own URL, and makes a bookmark click give no area.
    if (nPage == 0xFFFF || bMaster || nPage == 0)
        return OUString();
    const sal_uInt16 nIndex = sal_uInt16((nPage - 1) / 2);
    return nIndex < mnPageCount ? SlideLinkTarget(nIndex) : OUString();
}

// Where a click action of an object on the slide leads; empty when nowhere.
OUString HtmlExport::ClickActionLink(const QdAnimationInfo& rInfo, sal_uInt16 nSlide) const
{
    const sal_uInt16 n = mnPageCount;
    switch (rInfo.meClickAction)
    {
    case CLICK_PREVPAGE:
        // The ends do not wrap: going back from the first slide or on from the last leads to that
        // same slide.
        return SlideLinkTarget(nSlide == 0 ? 0 : nSlide - 1);
    case CLICK_NEXTPAGE:
        return SlideLinkTarget(nSlide + 1 < n ? nSlide + 1 : n - 1);
    case CLICK_FIRSTPAGE:
        return SlideLinkTarget(0);
    case CLICK_LASTPAGE:
        return SlideLinkTarget(n - 1);
    case CLICK_BOOKMARK:
        return NamedSlideTarget(rInfo.maBookmark);
    // The target of a document action is used as it is; the functions that write the areas escape
    // it.
    case CLICK_DOCUMENT:
        return rInfo.maBookmark;
    default:
        return OUString();
    }
}

// The image map of a slide image: the areas of every object of the slide and its master that
// has an image map or a click action leading somewhere, in slide image pixels; empty when
// there is none.
OUString HtmlExport::ImageMapAreas(QdPage& rSlide, sal_uInt16 nSlide) const
{
    const std::vector<QdrObject*> aObjects = ClickableObjects(rSlide);
    if (aObjects.empty())
        return OUString();

    const long nLeft = rSlide.GetLftBorder(), nUpper = rSlide.GetUppBorder();
    // The image width stands for the page without its left and right border, and positions are
    // taken from the inner corner. A width of 800 for 28000 usable units gives a factor of about
    // 0.0286, so 7000 units from the border is pixel 200.
    const long nUsable = rSlide.GetWdt() - nLeft - rSlide.GetRgtBorder();
    // One factor serves both directions, since the image height was derived from the width. If the
    // borders leave no width, the factor is 0, which avoids the division.
    const AreaScale scale{nUsable > 0 ? double(mnWidth) / double(nUsable) : 0.0};
    const auto namedTarget = [this](const OUString& rName) { return NamedSlideTarget(rName); };

    // The name must match the USEMAP attribute in WriteSlidePages. Each page holds one map, so the
    // same name serves every page.
    OUString aMap(u"<map name=\"map0\">\r\n");
    for (QdrObject* pObj : aObjects)
    {
        const Rectangle& rRect = pObj->GetCurrentBoundRect();
        const long w = extent(rRect.Left(), rRect.Right(), rRect.IsWidthEmpty());
        const long h = extent(rRect.Top(), rRect.Bottom(), rRect.IsHeightEmpty());
        const long sl = scale(rRect.Left() - nLeft), st = scale(rRect.Top() - nUpper);
        const long sr = rRect.IsWidthEmpty() ? sl : scale(rRect.Right() - nLeft);
        const long sb = rRect.IsHeightEmpty() ? st : scale(rRect.Bottom() - nUpper);
        // Measured in pixels with both edges counted: from 10 to 50 is 41, and half of that is 20,
        // which puts a circle's centre at 30.
        const long nHalf = extent(sl, sr, rRect.IsWidthEmpty()) / 2;

        // An object can have both an image map and a click action. Its map's areas are written
        // first, so they win over the area covering the whole object.
        if (const QdIMapInfo* pMap = FindImageMapInfo(pObj))
            aMap += ImageMapObjectAreas(pMap->GetImageMap(), rRect.Left() - nLeft,
                                        rRect.Top() - nUpper, scale, namedTarget);

        const QdAnimationInfo* pInfo = GetAnimationInfoIfAny(pObj);
        const OUString aLink = pInfo ? ClickActionLink(*pInfo, nSlide) : OUString();
        if (aLink.isEmpty())
            continue;
        const sal_uInt16 nKind = pObj->GetObjIdentifier();
        // Only a true circle becomes a circle area; this is judged in page units, before rounding
        // to pixels. An ellipse gets its bounding rectangle.
        if (pObj->GetObjInventor() == INVENTOR_SHAPES && nKind == KIND_CIRCLE && w == h)
            aMap += CircleArea(sl + nHalf, st + nHalf, nHalf, aLink);
        else if (const auto* pPath = dynamic_cast<const QdrPathObj*>(pObj);
                 pPath && nKind >= KIND_POLYGON_FIRST && nKind <= KIND_POLYGON_LAST)
            aMap += PolyAreas(pPath->GetPathPoly(), -nLeft, -nUpper, scale, aLink);
        else
            aMap += RectArea(sl, st, sr, sb, aLink);
    }
    return aMap + u"</map>\r\n";
}

namespace
{
// Copies the file of a file URL into the folder (a system path ending in "/") under the name;
// false when it is no file here, the name would leave the folder, or copying fails.
bool copyIntoFolder(const OUString& rSourceURL, const OUString& rName, const OUString& rFolder)
{
    OUString aSource;
    if (rName.isEmpty() || rName.indexOf(u'/') >= 0 || rName == u"." || rName == u".." ||
        osl::FileBase::getSystemPathFromFileURL(rSourceURL, aSource) != osl::FileBase::E_None)
        return false;
    const std::filesystem::path aFrom(std::string(aSource.toUtf8().view()));
    const std::filesystem::path aTo(std::string((rFolder + rName).toUtf8().view()));
    std::error_code e;
    // A sound that already lies in the export folder under this name counts as copied, since
    // copy_file reports an error when source and target are the same file. A target that does not
    // exist yet makes this false, and the copy goes ahead.
    if (std::filesystem::equivalent(aFrom, aTo, e))
        return true;
    return std::filesystem::copy_file(aFrom, aTo, std::filesystem::copy_options::overwrite_existing,
                                      e);
}
} // namespace

// Writes one page per slide, in this order: head, kiosk refresh, sound, navigation bar, image,
// notes and image map. Frames and kiosk mode only leave out or add parts. The first page that
// cannot be written ends the run.
bool HtmlExport::WriteSlidePages()
{
    const sal_uInt16 n = mnPageCount;
    for (sal_uInt16 i = 0; i < n; ++i)
    {
        QdPage& rSlide = *maSlides[i];
        // Has to precede BodyTag and the notes text, both of which read the colours set here.
        if (mbDocColors)
            TakeDocumentColors(&rSlide);
        const OUString aMap = ImageMapAreas(rSlide, i);
        OUString aPage = Head(maPageNames[i]);
        if (meMode == HtmlPublishMode::Kiosk)
        {
            sal_uInt32 nDuration = 0;
            bool bEndless = false;
            // The duration from the options replaces the slides' own times and their endless
            // setting. Without it, a slide counts only if its change setting is not 0; otherwise
            // the duration stays 0 and the page waits.
            if (mbAutoSlide)
            {
                nDuration = mnSlideDuration;
                bEndless = mbEndless;
            }
            else if (rSlide.GetPresChange() != 0)
            {
                nDuration = rSlide.GetTime();
                bEndless = mrDoc.getPresentationSettings().mbEndless;
            }
            // The last page gets a refresh entry only in an endless show, and it then leads back
            // to the first. Of three slides, page 2 links to page 0.
            if (nDuration != 0 && (i + 1 < n || bEndless))
                aPage += u"<meta http-equiv=\"refresh\" content=\"" + num(nDuration) + u"; URL=" +
                         EscapeText(maPageFiles[i + 1 < n ? i + 1 : 0]) + u"\">\r\n";
        }
        aPage += u"</head>\r\n" + BodyTag();
        if (mbSlideSound && rSlide.IsSoundOn() && !rSlide.GetSoundFile().isEmpty())
        {
            // The segment is decoded, so the file gets its readable name; the page refers to it by
            // name alone, as it lies in the same folder.
            const OUString aName =
                INetURLObject(rSlide.GetSoundFile())
                    .getName(INetURLObject::LAST_SEGMENT, INetURLObject::DECODE_WITH_CHARSET);
            aPage +=
                u"<embed src=\"" + EscapeText(aName) + u"\" hidden=\"true\" autostart=\"true\">";
            // The page plays the sound beside it; one that cannot be copied leaves the tag.
            copyIntoFolder(rSlide.GetSoundFile(), aName, maFolderPath);
        }
        // With frames the bar is a frame of its own and the notes have their own pages, so both
        // are left out here.
        if (!mbFrames)
            aPage += BuildNavBar(i, false);
        aPage += u"<center><img src=\"" + EscapeText(maImageFiles[i]) + u"\" alt=\"\"";
        if (!aMap.isEmpty())
            aPage += u" USEMAP=\"#map0\"";
        aPage += u"></center>\r\n";
        if (mbNotes && !mbFrames)
        {
            const OUString aNotes = NotesToHtml(maNotes[i]);
            if (!aNotes.isEmpty())
                aPage += u"<h3>" + EscapeText(res(STR_HTMLEXP_NOTES)) + u":</h3><br>\r\n\r\n<p>" +
                         aNotes + u"\r\n</p>\r\n";
        }
        // The map element may stand after the image that refers to it. It is empty for a slide
        // without clickable objects, and the image has no USEMAP attribute then.
        aPage += aMap + u"</body>\r\n</html>";
        if (!WritePageFile(maPageFiles[i], false, aPage))
            return false;
    }
    return true;
}

// ---- text, notes, outline and contents pages -----------------------------------------------

bool HtmlExport::WriteTextPages()
{
    // The text version of each slide holds its title, outline and notes without any image. These
    // pages are linked with each other through maTextFiles, and each leads back to the graphic
    // version.
    for (sal_uInt16 i = 0; i < mnPageCount; ++i)
    {
        const QdPage& rSlide = *maSlides[i];
        if (mbDocColors)
            TakeDocumentColors(&rSlide);
        OUString aDirection;
        const OUString aTitle = TitleToHtml(rSlide, &aDirection);
        OUString aPage = Head(maPageNames[i]) + u"</head>\r\n" + BodyTag() + BuildNavBar(i, true);
        aPage += u"<h1 style=\"" + aDirection + u"\">" + aTitle + u"</h1>\r\n";
        aPage += SlideBodyToHtml(rSlide, true);
        if (mbNotes)
        {
            const OUString aNotes = NotesToHtml(maNotes[i]);
            if (!aNotes.isEmpty())
                aPage +=
                    u"<br>\r\n<h3>" + EscapeText(res(STR_HTMLEXP_NOTES)) + u":</h3>\r\n" + aNotes;
        }
        aPage += u"</body>\r\n</html>";
        if (!WritePageFile(maTextFiles[i], false, aPage))
            return false;
    }
    return true;
}

// These pages fill the "notes" frame. NavigateAbs builds their names as "note" and the slide
// number, so the names here must stay in step with it. A slide without a notes page still gets an
// empty file, so the frame always finds one.
bool HtmlExport::WriteNotesPages()
{
    for (sal_uInt16 i = 0; i < mnPageCount; ++i)
    {
        if (mbDocColors)
            TakeDocumentColors(maNotes[i]);
        const OUString aPage = Head(maPageNames[0]) + u"</head>\r\n" + BodyTag() +
                               NotesToHtml(maNotes[i]) + u"</body>\r\n</html>";
        if (!WritePageFile(u"note" + num(i), true, aPage))
            return false;
    }
    return true;
}

// Pages for the "outline" frame: outline0 lists the titles only, outline1 adds each slide's text.
// A drawing gets only the first, since its frameset has no scripts for switching.
bool HtmlExport::WriteOutlinePages()
{
    if (mbDocColors)
        TakeDocumentColors(maSlides.empty() ? nullptr : maSlides[0]);
    for (int k = 0; k < (mbImpress ? 2 : 1); ++k)
    {
        OUString aPage =
            Head(mnPageCount ? maPageNames[0] : OUString()) + u"</head>\r\n" + BodyTag();
        for (sal_uInt16 i = 0; i < mnPageCount; ++i)
        {
            OUString aDirection;
            OUString aTitle = TitleToHtml(*maSlides[i], &aDirection);
            // A slide without a title is listed by its page name. That name is plain text and must
            // be escaped here, while TitleToHtml returns finished HTML.
            if (aTitle.isEmpty())
                aTitle = EscapeText(maPageNames[i]);
            aPage +=
                u"<div align=\"left\"><p style=\"" + aDirection + u"\">" +
                LinkTag(u"JavaScript:parent.NavigateAbs(" + num(i) + u")", aTitle, OUString()) +
                u"</p>";
            if (k == 1)
                aPage += SlideBodyToHtml(*maSlides[i], false);
            aPage += u"</div>\r\n";
        }
        aPage += u"</body>\r\n</html>";
        if (!WritePageFile(u"outline" + num(k), true, aPage))
            return false;
    }
    return true;
}

// The entry page under the target's file name: a start link, the list of slides, the author's
// details and the download link. Each detail is left out when its text is empty.
bool HtmlExport::WriteContentsPage()
{
    if (mbDocColors)
        TakeDocumentColors(maSlides.empty() ? nullptr : maSlides[0]);
    OUString aPage = Head(mnPageCount ? maPageNames[0] : OUString()) + u"</head>\r\n" + BodyTag() +
                     u"<center>\r\n";
    const OUString aStart = EscapeText(res(STR_HTMLEXP_CLICKSTART));
    aPage +=
        u"<h2>" +
        LinkTag(mbFrames || !mnPageCount ? maFramesetName : maPageFiles[0], aStart, OUString()) +
        u"</h2>\r\n</center>\r\n";
    aPage += u"<center><table width=\"90%\"><tr>\r\n<td valign=\"top\" align=\"left\" "
             u"width=\"50%\">\r\n<h3>" +
             EscapeText(res(STR_HTMLEXP_CONTENTS)) + u"</h3>";
    // With frames the names are no links, since a slide page opened alone would lack the frameset
    // around it; the start link leads into the frames.
    for (sal_uInt16 i = 0; i < mnPageCount; ++i)
        aPage += u"<div align=\"left\">" +
                 (mbFrames ? EscapeText(maPageNames[i])
                           : LinkTag(maPageFiles[i], EscapeText(maPageNames[i]), OUString())) +
                 u"</div>\r\n";
    aPage += u"</td>\r\n<td valign=\"top\" width=\"50%\">\r\n";
    if (!maAuthor.isEmpty())
        aPage += u"<p><strong>" + EscapeText(res(STR_HTMLEXP_AUTHOR)) + u":</strong> " +
                 EscapeText(maAuthor) + u"</p>\r\n";
    if (!maEMail.isEmpty())
        aPage += u"<p><strong>" + EscapeText(res(STR_HTMLEXP_EMAIL)) +
                 u":</strong> <a href=\"mailto:" + EscapeText(maEMail) + u"\">" +
                 EscapeText(maEMail) + u"</a></p>\r\n";
    if (!maHomePage.isEmpty())
        aPage += u"<p><strong>" + EscapeText(res(STR_HTMLEXP_HOMEPAGE)) + u":</strong> <a href=\"" +
                 EscapeText(maHomePage) + u"\">" + EscapeText(maHomePage) + u"</a> </p>\r\n";
    if (!maUserText.isEmpty())
        aPage += u"<p><strong>" + EscapeText(res(STR_HTMLEXP_INFO)) + u":</strong><br>\r\n" +
                 EscapeText(maUserText) + u"</p>\r\n";
    if (mbDownload)
        aPage += u"<p><a href=\"" + EscapeText(maDownloadName) + u"\">" +
                 EscapeText(res(STR_HTMLEXP_DOWNLOAD)) + u"</a></p>\r\n";
    aPage += u"</td></tr></table></center>\r\n</body>\r\n</html>";
    return WritePageFile(maFileName, false, aPage);
}

// ---- frames --------------------------------------------------------------------------------

bool HtmlExport::WriteFrameset()
{
    // The frameset holds the script and the frame names that the pages inside reach through
    // "parent", so renaming a frame here breaks the links in those pages.
    OUString aPage =
        OUString(u"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Frameset//EN\"\r\n    "
                 u"\"http://www.w3.org/TR/html4/frameset.dtd\">\r\n<html>\r\n<head>\r\n");
    aPage += CharsetMeta() + u"  <title>" + EscapeText(mnPageCount ? maPageNames[0] : OUString()) +
             u"</title>\r\n";
    aPage += u"<script type=\"text/javascript\">\r\n<!--\r\nvar nCurrentPage = 0;\r\nvar "
             u"nPageCount = " +
             num(mnPageCount) + u";\r\n\r\n";
    OUString aAbs(NAVIGATE_ABS);
    // The notes line of the script is the only place with two slashes; removing them switches the
    // line on. This has to be done on the function's text alone, because the end of the script
    // block added below needs its own slashes.
    if (mbNotes)
        aAbs = aAbs.replaceAll(u"//", u"");
    aPage += aAbs.replaceAll(u".$EXT", maExt);
    aPage += OUString(NAVIGATE_REL).replaceAll(u".$EXT", maExt);
    // Only a presentation has the frame "navbar2" and the second outline that these two functions
    // load.
    if (mbImpress)
    {
        aPage += OUString(EXPAND_OUTLINE).replaceAll(u".$EXT", maExt);
        aPage += OUString(COLLAPSE_OUTLINE).replaceAll(u".$EXT", maExt);
    }
    aPage += u"// -->\r\n</script>\r\n</head>\r\n";
    // The right column takes the image width plus 16 pixels, 656 for an image 640 wide, and the
    // outline gets the rest.
    aPage += u"<frameset cols=\"*," + num(mnWidth + 16) + u"\">\r\n";
    if (mbImpress)
        aPage += u"  <frameset rows=\"42,*\">\r\n    <frame src=\"navbar3" + maExt +
                 u"\" name=\"navbar2\" marginwidth=\"4\" marginheight=\"4\" "
                 u"scrolling=\"no\">\r\n";
    aPage += u"    <frame src=\"outline0" + maExt + u"\" name=\"outline\">\r\n";
    if (mbImpress)
        aPage += u"  </frameset>\r\n";
    // With notes the slide's row has a fixed height of three quarters of the image width plus 16,
    // which is 496 for a width of 640, and the notes take what is left. Without notes the slide
    // has all the space below the bar.
    if (mbNotes)
        aPage += u"  <frameset rows=\"42," + num(16 + sal_Int64(mnWidth * 0.75)) + u",*\">\r\n";
    else
        aPage += u"  <frameset rows=\"42,*\">\r\n";
    aPage += u"    <frame src=\"navbar0" + maExt +
             u"\" name=\"navbar1\" marginwidth=\"4\" marginheight=\"4\" scrolling=\"no\">\r\n";
    aPage += u"    <frame src=\"" + EscapeText(mnPageCount ? maPageFiles[0] : OUString()) +
             u"\" name=\"show\" marginwidth=\"4\" marginheight=\"4\">\r\n";
    if (mbNotes)
        aPage += u"    <frame src=\"note0" + maExt + u"\" name=\"notes\">\r\n";
    aPage += u"  </frameset>\r\n<noframes>\r\n" + BodyTag() +
             EscapeText(res(STR_HTMLEXP_NOFRAMES)) +
             u"</body>\r\n</noframes>\r\n</frameset>\r\n</html>";
    return WritePageFile(maFramesetName, false, aPage);
}

// Writes five fixed bars: navbar0 to navbar2 for the position in the show, navbar3 and navbar4 for
// the outline. The slide number is known only to the frameset's script, so one bar can serve all
// the slides between the first and the last.
bool HtmlExport::WriteFrameNavBars()
{
    if (mbDocColors)
    {
        TakeDocumentColors(maSlides.empty() ? nullptr : maSlides[0]);
        mnBackColor = mnFirstPageBackColor;
    }
    const sal_uInt16 n = mnPageCount;
    const OUString aHead = maDocHeader + CharsetMeta() + u"  <title>" +
                           EscapeText(n ? maPageNames[0] : OUString()) +
                           u"</title>\r\n</head>\r\n" + BodyTag();
    const bool bButtons = mnButtonSet != -1;
    for (int k = 0; k < 3; ++k)
    {
        // The bars 0, 1 and 2 stand for first, middle and last slide, as NavigateAbs chooses them.
        // With fewer than two slides no direction is active in any of them.
        const bool bBack = k != 0 && n > 1;
        const bool bOn = k != 2 && n > 1;
        auto item = [&](sal_uInt16 nText, int nButton, bool bLink, const OUString& rURL)
        {
            const OUString aItem = NavItem(nText, nButton, bButtons);
            return (bLink ? LinkTag(rURL, aItem, OUString()) : aItem) + u"\r\n";
        };
        OUString aPage = aHead + u"<center>\r\n";
        aPage += item(STR_HTMLEXP_FIRSTPAGE, bBack ? 1 : 0, bBack,
                      OUString(u"JavaScript:parent.NavigateAbs(0)"));
        aPage += item(STR_PUBLISH_BACK, bBack ? 3 : 2, bBack,
                      OUString(u"JavaScript:parent.NavigateRel(-1)"));
        aPage +=
            item(STR_PUBLISH_NEXT, bOn ? 5 : 4, bOn, OUString(u"JavaScript:parent.NavigateRel(1)"));
        aPage += item(STR_HTMLEXP_LASTPAGE, bOn ? 7 : 6, bOn,
                      u"JavaScript:parent.NavigateAbs(" + num(n ? n - 1 : 0) + u")");
        // Both the contents page and the text page open with the target "_top", so that they
        // replace the whole frameset and not just the narrow bar.
        if (mbContentsPage)
            aPage +=
                LinkTag(maFileName, NavItem(STR_PUBLISH_OUTLINE, 8, bButtons), OUString(u"_top")) +
                u"\r\n";
        if (mbImpress)
            aPage += LinkTag(u"text0" + maExt, NavItem(STR_HTMLEXP_SETTEXT, 9, bButtons),
                             OUString(u"_top")) +
                     u"\r\n";
        aPage += u"</center>\r\n</body>\r\n</html>";
        if (!WritePageFile(u"navbar" + num(k), true, aPage))
            return false;
    }
    // navbar3 is the bar the frameset starts with and belongs to the short outline, so its one
    // button expands; navbar4 belongs to the full outline and collapses it.
    const OUString aExpand = aHead +
                             LinkTag(OUString(u"JavaScript:parent.ExpandOutline()"),
                                     NavItem(STR_HTMLEXP_OUTLINE, 10, bButtons), OUString()) +
                             u"</body>\r\n</html>";
    const OUString aCollapse = aHead +
                               LinkTag(OUString(u"JavaScript:parent.CollapseOutline()"),
                                       NavItem(STR_HTMLEXP_NOOUTLINE, 11, bButtons), OUString()) +
                               u"</body>\r\n</html>";
    return WritePageFile(OUString(u"navbar3"), true, aExpand) &&
           WritePageFile(OUString(u"navbar4"), true, aCollapse);
}

} // namespace qd
