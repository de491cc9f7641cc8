// The HTML export of a presentation or drawing: slide pages with their images, text pages,
// notes, outline and contents pages and the navigation between them, written into the folder
// of the target file. The whole export runs in the constructor.
#pragma once

#include <docmodel/presobj.hxx>

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/task/XStatusIndicator.hxx>
#include <orv/Reference.hxx>
#include <orv/Sequence.hxx>
#include <rtl/ustring.hxx>

#include <functional>
#include <memory>
#include <vector>

class OutlinerParaObject;
class QdAnimationInfo;
class QdDrawDocument;
class QdPage;
class QdrObject;
class QfxItemSet;

namespace qd
{
class NavigationButtonSets;

enum class HtmlPublishMode : sal_Int32
{
    Standard = 0,
    Frames = 1,
    WebCast = 2,
    Kiosk = 3
};

enum class HtmlImageFormat : sal_Int32
{
    Gif = 0,
    Jpeg = 1,
    Png = 2
};

/** The inline tags open while one paragraph is converted; each change answers the tags to
    emit. Tags nest in one order (link, colour, italic, strike-through, underline, bold from
    the outside in): a change closes the tags inside the one that changes and opens them again,
    so the page's elements are always properly nested. */
class HtmlTextState
{
public:
    explicit HtmlTextState(sal_uInt32 nDefaultColor) : mnDefaultColor(nDefaultColor) {}
    rtl::OUString ChangeBold(bool bOn);
    rtl::OUString ChangeItalic(bool bOn);
    rtl::OUString ChangeUnderline(bool bOn);
    rtl::OUString ChangeStrike(bool bOn);
    rtl::OUString ChangeColor(sal_uInt32 nColor);
    rtl::OUString ChangeLink(const rtl::OUString& rURL, const rtl::OUString& rTarget);
    rtl::OUString CloseAll();

    struct Tags
    {
        bool bBold = false, bItalic = false, bUnderline = false, bStrike = false;
        bool bColor = false;
        sal_uInt32 nColor = 0;
        rtl::OUString aURL, aTarget;
    };
    /** Changes every tag at once to what a text portion needs. */
    rtl::OUString Change(const Tags& rWanted);
    const Tags& GetTags() const { return maOpen; }

private:
    sal_uInt32 mnDefaultColor;
    Tags maOpen;
};

/** What the export needs from outside the document: the slide images, the question before
    files are overwritten, the download copy. Each may be left empty. */
struct HtmlExportServices
{
    /** Writes the image of a slide at the pixel size into the file; false with rError set
        when it cannot. Empty: the module's own renderer (PNG and JPEG). */
    std::function<bool(const QdPage& rSlide, int nWidth, int nHeight, HtmlImageFormat eFormat,
                       sal_Int16 nQuality, const rtl::OUString& rSystemPath, rtl::OUString& rError)>
        aSlideImageWriter;
    /** Asked once when files of the export exist already, with the folder's system path;
        true allows overwriting them. Empty: nothing is overwritten. */
    std::function<bool(const rtl::OUString& rFolder)> aOverwriteQuestion;
    /** Stores the document itself (the package format) at the system path. */
    std::function<bool(const rtl::OUString& rSystemPath)> aStoreDocument;
    com::tav::quor::orv::Reference<com::tav::quor::task::XStatusIndicator> xProgress;
    /** The folders (file URLs) of the navigation button sets. Empty: those of the office's
        configuration. */
    std::vector<rtl::OUString> aButtonFolders;
    /** The folder (file URL) of the WebCast's script templates. Empty: "webcast" in the
        office's shared configuration folder. */
    rtl::OUString aWebCastTemplateFolder;
};

class HtmlExport
{
public:
    using FilterData = com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>;

    HtmlExport(const rtl::OUString& rTargetURL, const FilterData& rFilterData, QdDrawDocument& rDoc,
               HtmlExportServices aServices = {});
    virtual ~HtmlExport();
    HtmlExport(const HtmlExport&) = delete;
    HtmlExport& operator=(const HtmlExport&) = delete;

    /** Whether every file was written; GetError says what failed. */
    bool Succeeded() const { return mbSucceeded; }
    const rtl::OUString& GetError() const { return maError; }

    // What the options and the file name lists came to.
    HtmlPublishMode GetPublishMode() const { return meMode; }
    sal_uInt16 GetPageCount() const { return mnPageCount; }
    sal_uInt16 GetWidth() const { return mnWidth; }
    sal_uInt16 GetHeight() const { return mnHeight; }
    sal_Int16 GetCompression() const { return mnCompression; }
    bool HasNotes() const { return mbNotes; }
    bool HasContentsPage() const { return mbContentsPage; }
    const rtl::OUString& GetFramesetName() const { return maFramesetName; }
    const rtl::OUString& GetDownloadName() const { return maDownloadName; }
    const std::vector<rtl::OUString>& GetPageFileNames() const { return maPageFiles; }
    const std::vector<rtl::OUString>& GetImageFileNames() const { return maImageFiles; }
    const std::vector<rtl::OUString>& GetTextFileNames() const { return maTextFiles; }
    const rtl::OUString& GetExtension() const { return maExt; }

    static rtl::OUString ColorToHex(sal_uInt32 nColor);
    /** Plain text as HTML character data; also safe inside a double-quoted attribute. */
    static rtl::OUString EscapeText(const rtl::OUString& rText);
    static rtl::OUString LinkTag(const rtl::OUString& rURL, const rtl::OUString& rText,
                                 const rtl::OUString& rTarget);
    static rtl::OUString ImageTag(const rtl::OUString& rSource, const rtl::OUString& rAlt,
                                  sal_Int16 nWidth, sal_Int16 nHeight);
    /** The HTML of one paragraph of a text: its portions with their inline tags. */
    rtl::OUString ParagraphToHtml(const OutlinerParaObject& rText, sal_uInt16 nPara) const;
    /** The list HTML of a text body, paragraphs at their outline depths. */
    rtl::OUString TextBodyToHtml(const OutlinerParaObject& rText, bool bHeadLine) const;

private:
    void ReadFilterData(const FilterData& rData);
    void BuildFileNameLists();
    void RunStandardExport();
    void RunKioskExport();

    bool Fail(const rtl::OUString& rWhat);
    void Step();
    bool AskBeforeOverwrite();
    bool ExportSlideImages();
    bool WritePageFile(const rtl::OUString& rName, bool bAddExt, const rtl::OUString& rHtml);
    bool WriteSlidePages();
    bool WriteTextPages();
    bool WriteNotesPages();
    bool WriteOutlinePages();
    bool WriteContentsPage();
    bool WriteFrameset();
    bool WriteFrameNavBars();
    bool StoreDownloadCopy();

    rtl::OUString Head(const rtl::OUString& rTitle) const;
    rtl::OUString CharsetMeta() const;
    rtl::OUString BodyTag() const;
    rtl::OUString BuildNavBar(sal_uInt16 nSlide, bool bTextPage) const;
    rtl::OUString NavItem(sal_uInt16 nText, int nButton, bool bUseButton) const;
    /** The file name of a navigation button (0 to 11). */
    static rtl::OUString ButtonFileName(int nButton);
    bool CopyButtonImages();
    void RunWebCastExport();
    rtl::OUString DocumentTitle();
    void TakeDocumentColors(const QdPage* pPage);
    bool WriteScriptFromTemplate(const rtl::OUString& rTemplate, const rtl::OUString& rTarget,
                                 bool bUnix);
    bool WriteAspScripts();
    bool WritePerlScripts();
    bool WritePictureList();
    bool WriteCurrentPictureFile();
    rtl::OUString SlideLinkTarget(sal_uInt16 nSlide) const;
    rtl::OUString ImageMapAreas(QdPage& rSlide, sal_uInt16 nSlide) const;
    rtl::OUString NamedSlideTarget(const rtl::OUString& rName) const;
    rtl::OUString ClickActionLink(const QdAnimationInfo& rInfo, sal_uInt16 nSlide) const;
    rtl::OUString PortionAttributesToTags(const QfxItemSet& rSet, HtmlTextState& rState) const;
    rtl::OUString TitleToHtml(const QdPage& rSlide, rtl::OUString* pDirection = nullptr) const;
    rtl::OUString SlideBodyToHtml(const QdPage& rSlide, bool bHeadLine) const;
    rtl::OUString NotesToHtml(const QdPage* pNotes) const;
    static rtl::OUString ParagraphDirectionStyle(const OutlinerParaObject& rText, sal_uInt16 nPara);
    static const OutlinerParaObject* TextOf(const QdrObject* pObj);
    static const OutlinerParaObject* PresText(const QdPage& rPage, PresObjKind eKind);

    std::vector<QdPage*> maSlides;
    std::vector<QdPage*> maNotes;
    rtl::OUString maTargetURL;
    QdDrawDocument& mrDoc;
    HtmlExportServices maServices;
    HtmlPublishMode meMode = HtmlPublishMode::Standard;
    bool mbImpress = false;
    sal_uInt16 mnPageCount = 0;
    sal_uInt16 mnWritten = 0;
    bool mbContentsPage = false;
    sal_Int16 mnButtonSet = -1;
    std::unique_ptr<NavigationButtonSets> mpButtonSets;
    rtl::OUString maCgiURL, maWebCastTargetURL;
    bool mbPerl = false;
    bool mbTitleKnown = false;
    bool mbDocColors = false;
    sal_uInt32 mnFirstPageBackColor = 0xFFFFFF;
    rtl::OUString maDocumentTitle;
    sal_uInt16 mnWidth = 640;
    sal_uInt16 mnHeight = 0;
    HtmlImageFormat meFormat = HtmlImageFormat::Jpeg;
    bool mbNotes = false;
    bool mbFrames = false;
    rtl::OUString maFileName;
    rtl::OUString maEMail, maAuthor, maHomePage, maUserText;
    sal_Int16 mnCompression = -1;
    rtl::OUString maDownloadName, maFramesetName;
    bool mbDownload = false;
    bool mbAutoSlide = false;
    sal_uInt32 mnSlideDuration = 0;
    bool mbSlideSound = true;
    bool mbHiddenSlides = true;
    bool mbEndless = false;
    bool mbUserColors = false;
    sal_uInt32 mnTextColor = 0, mnBackColor = 0, mnLinkColor = 0, mnVLinkColor = 0,
               mnALinkColor = 0;
    rtl::OUString maExt;
    std::vector<rtl::OUString> maPageFiles, maImageFiles, maPageNames, maTextFiles;
    rtl::OUString maFolderURL;
    rtl::OUString maFolderPath;
    rtl::OUString maIndexName;
    rtl::OUString maDocHeader;
    bool mbSucceeded = false;
    rtl::OUString maError;
};

} // namespace qd
