// The insertion functions: a graphic file read and placed or linked, and the clipboard pasted in
// the format the user chooses.

#include <func/fuinsert.hxx>

#include <docmodel/drawdoc.hxx>
#include <docmodel/qdglob.hxx>
#include <docmodel/qdpage.hxx>
#include <docmodel/qdundo.hxx>
#include <docshell/drawdocshell.hxx>
#include <viewshell/drawshellaccess.hxx>
#include <viewshell/viewshell.hxx>
#include <docmodel/filterservices.hxx>
#include <slots/editslots.hxx>
#include <modulebase/qdabstdlg.hxx>
#include <modulebase/qdresid.hxx>
#include <view/outliner.hxx>
#include <view/outlineview.hxx>
#include <view/view.hxx>
#include <viewshell/window.hxx>

#include <appframe/docfilt.hxx>
#include <appframe/filedlghelper.hxx>
#include <appframe/request.hxx>
#include <appframe/statusindicator.hxx>
#include <basetools/stream.hxx>
#include <guikit/dialog.hxx>
#include <guikit/graphic.hxx>
#include <guikit/msgbox.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>
#include <osl/file.hxx>
#include <shapekit/graphicdlg.hxx>
#include <shapekit/pastedlg.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/svdograf.hxx>
#include <shapekit/svdotext.hxx>
#include <shapekit/svdundo.hxx>
#include <shapekit/svdtypes.hxx>
#include <shapekit/zoomdlg.hxx>
#include <uitools/filter.hxx>
#include <uitools/transfer.hxx>

#include <algorithm>
#include <memory>
#include <optional>

namespace qd
{
namespace
{
// Brings outside content into the document: graphics, clipboard data, text files and slides or
// objects of other documents. Each function class does its work in DoExecute, which its Create
// runs at once, taking its input from the request's arguments or from a dialog and marking the
// request done at the end. For files, the detected text format decides the path: text goes through
// an outliner into the outline or a new text frame, and a file with no text format is opened as a
// bookmark document. The view and shell types then choose between the outline and drawing
// variants.
constexpr sal_uInt16 FN_PARAM_FILTER = 21130;
constexpr sal_uInt16 FN_PARAM_1 = 21160; // "AsLink"
// The picker's own title: 20067 names the undo step of a replaced graphic.
constexpr sal_uInt16 STR_INSERTGRAPHIC = 20062;
constexpr sal_uInt16 INSERT_NO_PAGE = 0xFFFF;
constexpr sal_uInt8 NO_LAYER = 255;

// The formats paste special offers, in this order.
constexpr sal_uInt32 aPasteFormats[] = {85, 86, 11, 12, 3, 2, 18, 1, 51, 10, 15};

/** Reads the file with the named filter (any filter for an empty name): GRFILTER_OK or the
    filter's error; nStreamError tells why a file did not open. */
sal_uInt16 loadGraphic(const rtl::OUString& rFile, const rtl::OUString& rFilter, Graphic& rGraphic,
                       sal_uInt32& nStreamError)
{
    // A plain system path is used as it stands; only a file URL is converted, and one that cannot
    // be converted counts as a file that did not open.
    rtl::OUString aPath = rFile;
    if (rFile.startsWith(u"file:") &&
        osl::FileBase::getSystemPathFromFileURL(rFile, aPath) != osl::FileBase::E_None)
        return GRFILTER_OPENERROR;
    QvFileStream aStream(aPath, STREAM_READ);
    // Handed out before the test, so the caller can report the cause along with the general open
    // error.
    nStreamError = aStream.GetError();
    if (nStreamError != ERRCODE_NONE)
        return GRFILTER_OPENERROR;
    GraphicFilter& rGrfFilter = *GetGrfFilter();
    // An empty name leaves the format to be detected by the import. A name that matches no filter
    // is refused below instead of falling back to detection.
    const sal_uInt16 nFormat = rFilter.isEmpty()
                                   ? GRFILTER_FORMAT_DONTKNOW
                                   : rGrfFilter.GetImportFormatNumberForShortName(rFilter);
    if (nFormat == GRFILTER_FORMAT_NOTFOUND && !rFilter.isEmpty())
        return GRFILTER_FILTERERROR;
    return rGrfFilter.ImportGraphic(rGraphic, aPath, aStream, nFormat);
}

/** The one marked object when it is a graphic object of the drawing layer. */
QdrGrafObj* markedGraphic(const View& rView)
{
    const QdrMarkList& rMarks = rView.GetMarkedObjectList();
    if (rMarks.GetMarkCount() != 1)
        return nullptr;
    QdrObject* pObj = rMarks.GetMark(0)->GetMarkedQdrObj();
    // Object identifiers have a meaning only within their inventor, so both are compared before
    // the cast.
    if (pObj->GetObjInventor() != QdrInventor || pObj->GetObjIdentifier() != OBJ_GRAF)
        return nullptr;
    return dynamic_cast<QdrGrafObj*>(pObj);
}
} // namespace

Point WindowCentre(const ::Window& rWindow)
{
    // The halving is done in pixels and the point converted afterwards, so scroll position and
    // zoom are taken into account: a window of 801 by 600 pixels gives pixel (400, 300), then its
    // logical place.
    const Size aPixels = rWindow.GetOutputSizePixel();
    return rWindow.PixelToLogic(Point(aPixels.Width() / 2, aPixels.Height() / 2));
}

FuInsertGraphic::FuInsertGraphic(ViewShell* pViewSh, Window* pWin, View* pView,
                                 QdDrawDocument* pDoc, QfxRequest& rReq)
    : FuPoor(pViewSh, pWin, pView, pDoc, rReq)
{
}

FunctionReference FuInsertGraphic::Create(ViewShell* pViewSh, Window* pWin, View* pView,
                                          QdDrawDocument* pDoc, QfxRequest& rReq)
{
    FunctionReference xFunc(new FuInsertGraphic(pViewSh, pWin, pView, pDoc, rReq));
    // The work is finished, or was given up, before the caller receives the function.
    xFunc->DoExecute(rReq);
    return xFunc;
}

void FuInsertGraphic::DoExecute(QfxRequest& rReq)
{
    Graphic aGraphic;
    rtl::OUString aFile, aFilter;
    bool bAsLink = false;
    sal_uInt16 nError = GRFILTER_OK;
    sal_uInt32 nStreamError = ERRCODE_NONE;
    if (const QfxItemSet* pArgs = rReq.GetArgs())
    {
        const auto* pName = pArgs->GetItem<QfxStringItem>(SID_INSERT_GRAPHIC, false);
        // Arguments without a file name end the call quietly; the dialog is for requests that
        // carry no arguments at all.
        if (!pName)
            return;
        aFile = pName->GetValue();
        if (const auto* pFilter = pArgs->GetItem<QfxStringItem>(FN_PARAM_FILTER, false))
            aFilter = pFilter->GetValue();
        if (const auto* pLink = pArgs->GetItem<QfxBoolItem>(FN_PARAM_1, false))
            bAsLink = pLink->GetValue();
        nError = loadGraphic(aFile, aFilter, aGraphic, nStreamError);
    }
    else
    {
        QvxOpenGraphicDialog aDlg(QdResId(STR_INSERTGRAPHIC).toString());
        // Any result but zero counts as no choice, and the request is not marked done.
        if (aDlg.Execute() != 0)
            return;
        nError = aDlg.GetGraphic(aGraphic);
        aFile = aDlg.GetPath();
        aFilter = aDlg.GetCurrentFilter();
        bAsLink = aDlg.IsAsLink();
    }
    // Both ways of reading meet here. For a graphic from the dialog nStreamError is still
    // ERRCODE_NONE, as only loadGraphic sets it.
    if (nError != GRFILTER_OK)
    {
        filters::ReportGraphicFilterError(nError, nStreamError);
        return;
    }
    View* pView = GetView();
    // Checked after reading, so a bad file is reported in any view, while a good graphic is
    // dropped without a message where there is no drawing shell to place it in.
    if (!pView || !dynamic_cast<DrawShellAccess*>(GetViewShell()) || !GetWindow())
        return;
    QdrGrafObj* pPicked = markedGraphic(*pView);
    // The link action here goes with a marked graphic handed over as the picked object. It has
    // nothing to do with the user's wish to link the file, which bAsLink carries.
    sal_Int8 nAction = pPicked ? DND_ACTION_LINK : DND_ACTION_COPY;
    QdrGrafObj* pObj =
        pView->InsertGraphic(aGraphic, nAction, WindowCentre(*GetWindow()), pPicked, nullptr);
    // The link is set on the object the view returned, which may be null, and keeps the path and
    // filter as they were given.
    if (pObj && bAsLink)
        pObj->SetGraphicLink(aFile, aFilter);
    rReq.Done();
}

FuInsertClipboard::FuInsertClipboard(ViewShell* pViewSh, Window* pWin, View* pView,
                                     QdDrawDocument* pDoc, QfxRequest& rReq)
    : FuPoor(pViewSh, pWin, pView, pDoc, rReq)
{
}

FunctionReference FuInsertClipboard::Create(ViewShell* pViewSh, Window* pWin, View* pView,
                                            QdDrawDocument* pDoc, QfxRequest& rReq)
{
    FunctionReference xFunc(new FuInsertClipboard(pViewSh, pWin, pView, pDoc, rReq));
    xFunc->DoExecute(rReq);
    return xFunc;
}

void FuInsertClipboard::DoExecute(QfxRequest& rReq)
{
    View* pView = GetView();
    if (!pView || !GetWindow() || !GetViewShell())
        return;
    const TransferableDataHelper aData =
        TransferableDataHelper::CreateFromSystemClipboard(GetWindow());
    QvxAbstractDialogFactory* pFactory = QvxAbstractDialogFactory::Create();
    std::unique_ptr<AbstractQvxPasteDialog> pDlg(
        pFactory ? pFactory->CreatePasteDialog(GetViewShell()->GetActiveWindow()) : nullptr);
    // Without a dialog there is no format to paste, so a missing factory ends the call in the same
    // way as a missing dialog.
    if (!pDlg)
        return;
    for (sal_uInt32 nFormat : aPasteFormats)
        pDlg->Insert(nFormat, rtl::OUString());
    const sal_uInt32 nFormat = pDlg->GetFormat(aData);
    // Zero means that no format was chosen. The data is tested as well, since the clipboard may
    // hold nothing.
    if (nFormat == 0 || !aData.GetTransferable().is())
        return;
    sal_Int8 nAction = DND_ACTION_COPY;
    // The request is marked done only if the view took the data, so a refused paste leaves it
    // open.
    if (pView->InsertData(aData, WindowCentre(*GetWindow()), nAction, false, nFormat,
                          INSERT_NO_PAGE, NO_LAYER))
        rReq.Done();
}
} // namespace qd

namespace qd
{
namespace
{
constexpr sal_uInt16 SID_INSERTFILE_NAME = 27231;   // "FileName" of ImportFromFile
constexpr sal_uInt16 SID_INSERTFILE_FILTER = 27232; // "FilterName"
constexpr sal_uInt16 STR_DRAW_FILE_TITLE = 20279;
constexpr sal_uInt16 STR_ALL_FILES = 20274;
constexpr sal_uInt16 STR_UNDO_INSERT_FILE = 20275;
constexpr sal_uInt16 STR_READ_DATA_ERROR = 20290;
constexpr sal_uInt16 STR_CREATE_PAGES = 20282;     // the progress of the outline's new slides
constexpr sal_uInt16 STR_UNDO_INSERT_TEXT = 20352; // the outline's own undo step of the text

/** The text format the filter (its MIME type or its name, else the file's extension) names;
    none for other files. */
std::optional<EETextFormat> textFormatOf(const rtl::OUString& rFilter, const rtl::OUString& rFile)
{
    // A registered filter's MIME type is the surest sign and is tried first. If it gives neither
    // of the two text formats, the tests of the name below still apply.
    if (const QfxFilter* pFilter =
            rFilter.isEmpty() ? nullptr : QfxFilterMatcher().GetFilter4FilterName(rFilter))
    {
        std::vector<rtl::OUString> aMimeTypes;
        FuInsertFile::GetSupportedMimeTypes(aMimeTypes);
        if (std::find(aMimeTypes.begin(), aMimeTypes.end(), pFilter->GetMimeType()) !=
            aMimeTypes.end())
        {
            if (pFilter->GetMimeType() == u"application/rtf")
                return EE_FORMAT_RTF;
            if (pFilter->GetMimeType() == u"text/plain")
                return EE_FORMAT_TEXT;
        }
    }
    const auto contains = [&rFilter](const char16_t* p) { return rFilter.indexOf(p) >= 0; };
    // Rich text has to be tested before plain text: "Rich Text Format" contains "Text" too and
    // would otherwise be read as plain text.
    if (contains(u"Rich") || contains(u"RTF"))
        return EE_FORMAT_RTF;
    if (contains(u"Text"))
        return EE_FORMAT_TEXT;
    // A filter that was named but is no text filter settles the matter, even for a file ending in
    // .txt. The extension counts only when no filter is given.
    if (!rFilter.isEmpty())
        return std::nullopt;
    // Lower case lets NOTES.TXT match as well as notes.txt.
    const rtl::OUString aLower = rFile.toAsciiLowerCase();
    if (aLower.endsWith(u".rtf"))
        return EE_FORMAT_RTF;
    if (aLower.endsWith(u".txt"))
        return EE_FORMAT_TEXT;
    return std::nullopt;
}

/** The stream's text as UTF-8, line breaks as paragraph ends (carriage returns dropped). */
std::optional<rtl::OUString> readPlainText(QvStream& rStream)
{
    std::string aBytes;
    char aBuffer[4096];
    while (const sal_Size nRead = rStream.Read(aBuffer, sizeof aBuffer))
        aBytes.append(aBuffer, nRead);
    // A read that fails returns zero bytes and ends the loop just as the end of the file does, so
    // the error is looked at afterwards. An empty file is no error and gives an empty string.
    if (rStream.GetError() != ERRCODE_NONE)
        return std::nullopt;
    // The bytes "a\r\nb" become "a\nb", which makes two paragraphs and not a stray character at
    // the end of the first.
    std::erase(aBytes, '\r');
    return rtl::OUString::fromUtf8(aBytes);
}

/** A chosen slide whose name the check kept (or found standard) keeps its own stored name in
    the exchange list; only a name the user gave replaces it. */
void keepOwnPageNames(QdDrawDocument& rBookmarkDoc, const std::vector<rtl::OUString>& rChosen,
                      std::vector<rtl::OUString>& rNames)
{
    // Names pair up with choices by position. With no slides chosen both lists are empty and
    // nothing happens.
    for (std::size_t i = 0; i < rNames.size() && i < rChosen.size(); ++i)
    {
        // A name that differs from the chosen one and is not empty came from the user and stays.
        if (rNames[i] != rChosen[i] && !rNames[i].isEmpty())
            continue;
        for (sal_uInt16 n = 0; n < rBookmarkDoc.GetQdPageCount(PK_STANDARD); ++n)
            if (QdPage* pSlide = rBookmarkDoc.GetQdPage(n, PK_STANDARD);
                pSlide->GetName() == rChosen[i])
            {
                // The search compares GetName, the name the dialog offered, but stores
                // GetRealName. If two slides share a name, the first one is taken.
                rNames[i] = pSlide->GetRealName();
                break;
            }
    }
}

void showReadError()
{
    ErrorBox(nullptr, WB_OK, QdResId(STR_READ_DATA_ERROR).toString()).Execute();
}
} // namespace

FuInsertFile::FuInsertFile(ViewShell* pViewSh, Window* pWin, View* pView, QdDrawDocument* pDoc,
                           QfxRequest& rReq)
    : FuPoor(pViewSh, pWin, pView, pDoc, rReq)
{
}

FunctionReference FuInsertFile::Create(ViewShell* pViewSh, Window* pWin, View* pView,
                                       QdDrawDocument* pDoc, QfxRequest& rReq)
{
    FunctionReference xFunc(new FuInsertFile(pViewSh, pWin, pView, pDoc, rReq));
    xFunc->DoExecute(rReq);
    return xFunc;
}

void FuInsertFile::GetSupportedMimeTypes(std::vector<rtl::OUString>& rMimeTypes)
{
    // Earlier contents of the caller's list are dropped. What follows keeps the fixed order of the
    // loop, less the types for which no import filter is found.
    rMimeTypes.clear();
    const QfxFilterMatcher aMatcher;
    for (const char16_t* pMime : {u"text/plain", u"application/rtf", u"text/html"})
        if (aMatcher.GetFilter4Mime(rtl::OUString(pMime), QFX_FILTER_IMPORT,
                                    QFX_FILTER_CONSULTSERVICE | QFX_FILTER_ONEFILTER))
            rMimeTypes.emplace_back(pMime);
}

void FuInsertFile::DoExecute(QfxRequest& rReq)
{
    if (const QfxItemSet* pArgs = rReq.GetArgs())
    {
        const auto* pName = pArgs->GetItem<QfxStringItem>(SID_INSERTFILE_NAME, false);
        if (!pName)
            return;
        maFile = pName->GetValue();
        if (const auto* pFilter = pArgs->GetItem<QfxStringItem>(SID_INSERTFILE_FILTER, false))
            maFilterName = pFilter->GetValue();
    }
    else
    {
        qfx2::FileDialogHelper aDlg(qfx2::FILEOPEN_SIMPLE, 0);
        aDlg.SetTitle(QdResId(STR_DRAW_FILE_TITLE).toString());
        const rtl::OUString aAll = QdResId(STR_ALL_FILES).toString();
        aDlg.AddFilter(aAll, rtl::OUString(u"*.*"));
        aDlg.AddFilter(rtl::OUString(u"Text"), rtl::OUString(u"*.txt"));
        aDlg.AddFilter(rtl::OUString(u"Rich Text Format"), rtl::OUString(u"*.rtf"));
        aDlg.SetCurrentFilter(aAll);
        if (aDlg.Execute() != ERRCODE_NONE)
            return;
        maFile = aDlg.GetPath();
        // With the entry for all files, maFilterName is left alone, so that textFormatOf goes by
        // the extension. The two other entries have names it recognises.
        if (aDlg.GetCurrentFilter() != aAll)
            maFilterName = aDlg.GetCurrentFilter();
    }

    // aPath is for opening the stream; maFile keeps the form it was given in, for the format test,
    // the bookmark document and the outliner's reader.
    rtl::OUString aPath = maFile;
    // An empty path marks a URL that could not be converted. It skips the document branch and ends
    // in the read error below.
    if (maFile.startsWith(u"file:") &&
        osl::FileBase::getSystemPathFromFileURL(maFile, aPath) != osl::FileBase::E_None)
        aPath = rtl::OUString();
    const std::optional<EETextFormat> eFormat = textFormatOf(maFilterName, maFile);
    // A file with no text format is taken for a document, provided a loader is registered; without
    // one it goes on to the read error.
    if (!eFormat && !aPath.isEmpty() && QdDrawDocument::HasBookmarkDocumentLoader())
    {
        auto* pOutlineView = dynamic_cast<OutlineView*>(GetView());
        const bool bDrawShell = dynamic_cast<DrawShellAccess*>(GetViewShell()) != nullptr;
        // A cancelled dialog and a document that does not open both return false here: the request
        // stays open and no message is shown.
        if (pOutlineView ? insertDocumentInOutlineMode(*pOutlineView)
                         : bDrawShell && insertDocument(GetViewShell()->GetActualPage()))
            rReq.Done();
        return;
    }
    QvFileStream aStream(aPath, STREAM_READ);
    // Other kinds of files are not inserted here.
    if (aPath.isEmpty() || !eFormat || aStream.GetError() != ERRCODE_NONE)
        return showReadError();
    auto* pOutlineView = dynamic_cast<OutlineView*>(GetView());
    // The outline view is asked for first; any other view needs a drawing shell, or the result is
    // false and the read error appears.
    const bool bRead = pOutlineView ? insertTextInOutlineMode(*pOutlineView, aStream, *eFormat)
                                    : dynamic_cast<DrawShellAccess*>(GetViewShell()) &&
                                          insertTextInDrawMode(aStream, *eFormat);
    if (!bRead)
        return showReadError();
    rReq.Done();
}

bool FuInsertFile::insertDocumentInOutlineMode(OutlineView& rView)
{
    // Edits made in the outline must reach the slides before new ones are inserted, because the
    // outline is afterwards filled again from the slides.
    rView.WriteBackToSlides();
    // On a cancel or a failure the outline is not reloaded and stays as the user left it.
    if (!insertDocument(rView.GetCurrentSlide()))
        return false;
    rView.LoadSlidesIntoOutliner();
    return true;
}

bool FuInsertFile::insertDocument(const QdPage* pTarget)
{
    QdDrawDocument* pDoc = GetDoc();
    QdDrawDocument* pBookmarkDoc = pDoc->OpenBookmarkDoc(maFile);
    if (!pBookmarkDoc)
        return false;
    std::vector<rtl::OUString> aSlideNames;
    std::vector<rtl::OUString> aObjectNames;
    for (sal_uInt16 i = 0; i < pBookmarkDoc->GetQdPageCount(PK_STANDARD); ++i)
    {
        QdPage* pSlide = pBookmarkDoc->GetQdPage(i, PK_STANDARD);
        // These are the names the dialog returns for chosen slides, and keepOwnPageNames finds the
        // slides again by them.
        aSlideNames.push_back(pSlide->GetName());
        for (sal_uInt32 n = 0; n < pSlide->GetObjCount(); ++n)
            if (const rtl::OUString aName = pSlide->GetObj(n)->GetName(); !aName.isEmpty())
                aObjectNames.push_back(aName);
    }
    QdDialogFactory* pFactory = LoadDialogFactory();
    std::unique_ptr<QdAbstractInsertPagesObjsDlg> pDlg =
        pFactory ? pFactory->CreateQdInsertPagesObjsDlg(nullptr, &aSlideNames, &aObjectNames,
                                                        maFile, GetFileContentsListMaker())
                 : nullptr;
    // Stays false without a dialog or on a cancel. Both cases still run on to the end, where the
    // opened document is closed.
    bool bInserted = false;
    if (pDlg && pDlg->Execute() == RET_OK)
    {
        // After the target slide's notes page (a notes page's own place is that); from a master
        // page at the end.
        sal_uInt16 nPos = pDoc->GetPageCount();
        // A slide at 3 has its notes at 4, so from the slide the place is 3 + 2 = 5, and from the
        // notes page 4 + 1 = 5.
        if (pTarget && !pTarget->IsMasterPage())
            nPos = sal_uInt16(pTarget->GetPageNum() + (pTarget->GetPageKind() == PK_NOTES ? 1 : 2));
        const std::vector<rtl::OUString> aChosen =
            pDlg->GetList(QdAbstractInsertPagesObjsDlg::LIST_PAGES);
        const std::vector<rtl::OUString> aObjects =
            pDlg->GetList(QdAbstractInsertPagesObjsDlg::LIST_OBJECTS);
        QdDrawDocument::BookmarkInsertOptions aOptions;
        aOptions.mbLink = pDlg->IsLink();
        // The slides and the masters they leave unused go in one undo step.
        UndoManager* pUndoManager = pDoc->GetDocUndoManager();
        // The manager may be null. The same test guards LeaveListAction, so the list action is
        // closed exactly when it was opened.
        if (pUndoManager)
            pUndoManager->EnterListAction(QdResId(STR_UNDO_INSERT_FILE).toString(),
                                          rtl::OUString());
        // Objects chosen alone bring no slides; chosen slides whose names are taken here get
        // names the user confirms, and a cancel brings none of them.
        std::vector<rtl::OUString> aPageNames;
        // Without chosen slides there are no names to check and the user is not asked.
        const bool bPagesNamed =
            aChosen.empty() || (GetView() && GetView()->CheckBookmarkNames(
                                                 aPageNames, aChosen, View::BookmarkKind::Pages));
        if (bPagesNamed)
            keepOwnPageNames(*pBookmarkDoc, aChosen, aPageNames);
        // Chosen slides go in by name. If neither slides nor objects were chosen, the call is
        // still made, with null for both lists. If only objects were chosen, it is skipped.
        if ((!aChosen.empty() || aObjects.empty()) && bPagesNamed)
            bInserted = pDoc->InsertBookmarkPages(aChosen.empty() ? nullptr : &aChosen,
                                                  aChosen.empty() ? nullptr : &aPageNames, nPos,
                                                  nullptr, aOptions);
        std::vector<rtl::OUString> aObjectNames;
        // The objects have a name check of their own, so turning down the slides' names does not
        // keep chosen objects out.
        if (!aObjects.empty() && GetView() &&
            GetView()->CheckBookmarkNames(aObjectNames, aObjects, View::BookmarkKind::Objects))
            bInserted = pDoc->InsertBookmarkObjects(&aObjects, &aObjectNames, nullptr, nullptr);
        // Runs after the insertion, inside the list action, and only if something was inserted.
        if (bInserted && pDlg->IsRemoveUnnessesaryMasterPages())
            pDoc->RemoveObsoleteMasterPages();
        if (pUndoManager)
            pUndoManager->LeaveListAction();
    }
    // The opened document is read until this point, by keepOwnPageNames among others, so it is
    // closed last.
    pDoc->CloseBookmarkDoc();
    return bInserted;
}

bool FuInsertFile::readInto(qd::Outliner& rOutliner, QvStream& rStream,
                            const std::optional<rtl::OUString>& rPlain, EETextFormat eFormat) const
{
    // Plain text was decoded beforehand and the stream is already used up; other formats are read
    // from the stream by the outliner itself.
    if (rPlain)
        rOutliner.SetText(*rPlain);
    else if (rOutliner.Read(rStream, maFile, eFormat) != ERRCODE_NONE)
        return false;
    // A result of one empty paragraph counts as a failure, so an empty file leads to the read
    // error. Two empty paragraphs are accepted.
    return rOutliner.GetParagraphCount() > 1 || !rOutliner.GetText(0).isEmpty();
}

bool FuInsertFile::insertTextInOutlineMode(OutlineView& rView, QvStream& rStream,
                                           EETextFormat eFormat)
{
    std::optional<rtl::OUString> aPlain;
    if (eFormat == EE_FORMAT_TEXT && !(aPlain = readPlainText(rStream)))
        return false;
    // The file goes into an outliner of its own first, so a failed read leaves the visible outline
    // untouched.
    qd::Outliner aReader(GetDoc(), OUTLINERMODE_OUTLINEOBJECT);
    if (!readInto(aReader, rStream, aPlain, eFormat))
        return false;

    // After the title of the first selected paragraph.
    ::Outliner& rOutliner = rView.GetOutliner();
    OutlinerView* pOLV = rView.GetActiveOutlinerView();
    ESelection aSel = pOLV ? pOLV->GetSelection() : ESelection();
    // Puts the ends in order: a selection dragged from paragraph 5 up to 2 then starts at 2. With
    // no active view the default selection is used.
    aSel.Adjust();
    Paragraph* pTitle = rOutliner.GetParagraph(aSel.nStartPara);
    if (pTitle && !OutlineView::IsTitle(rOutliner, pTitle))
        pTitle = rView.FindPreviousTitle(pTitle);
    QdPage* pSlide = pTitle ? rView.FindSlideForParagraph(pTitle) : nullptr;
    // Without a title and its slide there is no place to insert at and no slide to take styles
    // from. Nothing has been changed yet.
    if (!pTitle || !pSlide)
        return false;
    maLayoutName = QdLayoutMasterName(pSlide->GetLayoutName());

    sal_uInt16 nCount = aReader.GetParagraphCount();
    // A last empty paragraph is only the file's final line break.
    if (nCount > 1 && aReader.GetText(sal_uInt16(nCount - 1)).isEmpty())
        --nCount;
    // The text is one step to undo, named as the insertion; the slides its titles make go
    // along in the status bar's progress.
    sal_Int32 nTitles = 0;
    // Titles are counted beforehand, because the progress needs its full range at the start.
    for (sal_uInt16 i = 0; i < nCount; ++i)
        nTitles += OutlineView::IsTitle(aReader, aReader.GetParagraph(i)) ? 1 : 0;
    QdDrawDocument* pDoc = GetDoc();
    pDoc->BegUndo(QdResId(STR_UNDO_INSERT_TEXT).toString());
    const rtl::Reference<qfx::StatusIndicator> xProgress =
        pDoc->GetDocSh() ? qfx::StatusIndicatorOf(*pDoc->GetDocSh()) : nullptr;
    if (xProgress.is())
        xProgress->start(QdResId(STR_CREATE_PAGES).toString(), nTitles);
    {
        // The inner block makes the bracket end before the undo step is closed.
        OutlineChangeBracket aBracket(rView);
        // The paragraphs come as they are: the outline's handlers would take the first one
        // after the title for a new slide's title, as when the user breaks a title.
        rView.DisconnectOutlinerLinks();
        // The new text comes directly after the title, ahead of the paragraphs that followed it:
        // with the title at 4, the first one goes to 5 and the next to 6.
        sal_uInt16 nPos = sal_uInt16(rOutliner.GetAbsPos(pTitle) + 1);
        sal_Int32 nTitlesDone = 0;
        for (sal_uInt16 i = 0; i < nCount; ++i, ++nPos)
        {
            // A depth below zero is raised to 0 for the insertion.
            Paragraph* pNew = rOutliner.Insert(aReader.GetText(i), nPos,
                                               std::max<sal_Int16>(aReader.GetDepth(i), 0));
            // Looked up after the insertion, since the style is chosen for the new paragraph. If
            // none is found, the paragraph keeps what Insert gave it.
            if (QfxStyleSheet* pSheet = rView.StyleSheetFor(*pSlide, pNew))
                rOutliner.SetStyleSheet(nPos, pSheet);
            if (xProgress.is() && OutlineView::IsTitle(aReader, aReader.GetParagraph(i)))
                xProgress->setValue(++nTitlesDone);
        }
        // From here on the user's own edits must reach the outline's handlers again.
        rView.ConnectOutlinerLinks();
    }
    if (xProgress.is())
        xProgress->end();
    pDoc->EndUndo();
    return true;
}

bool FuInsertFile::insertTextInDrawMode(QvStream& rStream, EETextFormat eFormat)
{
    QdDialogFactory* pFactory = LoadDialogFactory();
    std::unique_ptr<QdAbstractItemDialog> pDlg =
        pFactory ? pFactory->CreateQdInsertPagesObjsDlg(nullptr, nullptr, nullptr, maFile)
                 : nullptr;
    // True keeps the caller from showing a read error after a cancel.
    if (!pDlg || pDlg->Execute() != RET_OK)
        return true; // nothing asked for
    auto* pShell = dynamic_cast<DrawShellAccess*>(GetViewShell());
    QdPage* pPage = pShell ? GetViewShell()->GetActualPage() : nullptr;
    View* pView = GetView();
    // A null pShell makes pPage null, so this test also covers the use of pShell below.
    if (!pPage || !pView || !GetWindow())
        return false;
    // While masters are edited, a slide is exchanged for its master, so the text lands on the page
    // being worked on.
    if (pShell->GetEditMode() == EM_MASTERPAGE && !pPage->IsMasterPage() &&
        pPage->TRG_HasMasterPage())
        pPage = static_cast<QdPage*>(&pPage->TRG_GetMasterPage());
    maLayoutName = QdLayoutMasterName(pPage->GetLayoutName());

    std::optional<rtl::OUString> aPlain;
    if (eFormat == EE_FORMAT_TEXT && !(aPlain = readPlainText(rStream)))
        return false;
    // During text editing the file goes into the edited object, and no frame is made.
    if (OutlinerView* pEdited = pView->IsTextEdit() ? pView->GetTextEditOutlinerView() : nullptr)
    {
        if (aPlain)
            pEdited->InsertText(*aPlain);
        // For plain text the insertion above is the whole work; the stream is read here only for
        // other formats.
        const bool bRead = aPlain || pEdited->Read(rStream, maFile, eFormat) == ERRCODE_NONE;
        // A title takes what was read as lines of its one paragraph.
        const QdrObject* pObj = pView->GetTextEditObject();
        if (bRead && pObj && pObj->GetObjInventor() == QdrInventor &&
            pObj->GetObjIdentifier() == OBJ_TITLETEXT)
            pView->JoinTextEditParagraphsIntoLines();
        return bRead;
    }

    qd::Outliner aOutliner(GetDoc(), OUTLINERMODE_TEXTOBJECT);
    // The page size limits the line width, so long paragraphs wrap before the text is measured for
    // its frame.
    aOutliner.SetPaperSize(pPage->GetSize());
    if (!readInto(aOutliner, rStream, aPlain, eFormat))
        return false;
    std::unique_ptr<OutlinerParaObject> pText(aOutliner.CreateParaObject());
    if (!pText)
        return false;

    // The text's size, at most the document's largest object, centred in the window.
    Size aSize(long(aOutliner.CalcTextWidth()), long(aOutliner.GetTextHeight()));
    const Size& rMax = GetDoc()->GetMaxObjSize();
    // A maximum of zero or less counts as no limit. Width and height are cut separately, so the
    // proportions may change.
    if (rMax.Width() > 0 && aSize.Width() > rMax.Width())
        aSize.setWidth(rMax.Width());
    if (rMax.Height() > 0 && aSize.Height() > rMax.Height())
        aSize.setHeight(rMax.Height());
    const Size aPixels = GetWindow()->GetOutputSizePixel();
    const Size aSizePixel = GetWindow()->LogicToPixel(aSize);
    // The centring is done in pixels: with a window 800 wide and text 200 wide, the left edge is
    // 400 - 100 = 300. Text wider than the window starts left of it, at -100 for a width of 1000.
    const Point aTopLeft =
        GetWindow()->PixelToLogic(Point(aPixels.Width() / 2 - aSizePixel.Width() / 2,
                                        aPixels.Height() / 2 - aSizePixel.Height() / 2));

    auto* pFrame = new QdrRectObj(OBJ_TEXT, Rectangle(aTopLeft, aSize));
    pFrame->SetModel(GetDoc());
    // release() gives up the text to the frame; pText must not be used after this.
    pFrame->SetOutlinerParaObject(pText.release());
    GetDoc()->BegUndo(QdResId(STR_UNDO_INSERT_FILE).toString());
    // The page takes the frame here, before the undo action for the new object is made from it.
    pPage->InsertObject(pFrame);
    GetDoc()->AddUndo(GetDoc()->GetQdrUndoFactory().CreateUndoNewObject(*pFrame));
    GetDoc()->EndUndo();
    return true;
}
} // namespace qd
