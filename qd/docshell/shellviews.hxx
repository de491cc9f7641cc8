// What the document shell asks of the views above it: its view shell's frame, frame view and
// window, the search function, the print preview, a bookmark's page shown, the end of its
// document's show, the print options and its pages drawn by a view. The draw view shell's layer
// (drawviewsh/shellviews.cxx) defines these functions.
#pragma once

#include <pres.hxx>

#include <basetools/gen.hxx>
#include <sal/types.h>

#include <memory>
#include <optional>

class QdDrawDocument;
class QdOptions;
class OutputDevice;
class QdPage;
class QfxItemSet;
class QfxRequest;
class QfxViewFrame;
class QvxSearchItem;

namespace qd
{
class DrawDocShell;
class FrameView;
class FuPoor;
class ViewShell;

namespace shellviews
{
/** The view shell's frame; null without a view shell. */
QfxViewFrame* GetViewFrame(const ViewShell* pViewShell);
/** The view shell's frame view; null without a view shell. */
FrameView* GetFrameView(const ViewShell* pViewShell);
/** The logic size of the view shell's active window at the origin; nothing without a window. */
std::optional<Rectangle> GetWindowArea(const ViewShell* pViewShell);
/** The standard page the document's first frame view shows; nothing when it shows none. */
std::optional<sal_uInt16> GetShownStandardPage(const QdDrawDocument& rDoc);
/** The view shell's current function returns to the selection tool. */
void ReturnToSelectTool(ViewShell* pViewShell);

/** The function is the search function. */
bool IsSearchFunction(const FuPoor* pFunction);
/** A new search function in the view shell's active window and view. */
std::shared_ptr<FuPoor> CreateSearchFunction(ViewShell& rViewShell, QdDrawDocument* pDoc,
                                             QfxRequest& rReq);
/** One step of the search function with the item. */
void SearchAndReplace(FuPoor& rSearch, const QvxSearchItem* pItem);
/** The interactive Korean conversion over the document, from the shell's view on. */
void RunHangulHanjaConversion(ViewShell& rViewShell, QdDrawDocument* pDoc, QfxRequest& rReq);
/** The function ends before the shell lets it go. */
void DisposeFunction(FuPoor& rFunction);

/** The print preview of the shell's active view, else of the current frame's view when that
    shows the shell: shown; false without such a view. */
bool ShowPrintPreview(DrawDocShell& rShell, ViewShell* pActive);
/** Whether that view shows its print preview; nothing without such a view. */
std::optional<bool> IsPrintPreview(DrawDocShell& rShell, ViewShell* pActive);

/** The view shell is a draw view shell, which can show a bookmark. */
bool CanShowBookmark(const ViewShell* pViewShell);
/** The draw view shell shows the page of the kind (a master page when bMaster), its centre
    pane switched to the kind's view first when it shows another kind. */
void ShowBookmarkPage(ViewShell& rViewShell, PageKind eKind, bool bMaster, sal_uInt16 nPageNumber);

/** The show of the document ends, when one runs. */
void EndShowOfDocument(QdDrawDocument* pDoc);
/** Whether a show of the document runs (a preview of effects is none). */
bool IsShowOfDocumentRunning(QdDrawDocument* pDoc);
/** The set gets the print options' which-id and the options as its item. */
void PutPrintOptions(QfxItemSet& rSet, QdOptions* pOptions);

/** The page drawn by a view of the shell into the area of the device, clipped to it; on a
    printer one pixel to the right and down, on a window only shown. */
void DrawPage(DrawDocShell& rShell, OutputDevice& rOut, QdPage& rPage, const Rectangle& rArea);
/** The page drawn by a view of the shell into the area of the preview device. */
void DrawPagePreview(DrawDocShell& rShell, OutputDevice& rOut, QdPage& rPage,
                     const Rectangle& rArea);
} // namespace shellviews
} // namespace qd
