// The module's drawing view over a document, as far as the clipboard, the format paintbrush,
// the view clipboard, the embedded-object client and drags of marked objects use it.
#pragma once

#include <basetools/link.hxx>
#include <guikit/timer.hxx>
#include <rtl/ref.hxx>
#include <shapekit/fmview.hxx>

#include <memory>
#include <optional>
#include <vector>

class AcceptDropEvent;
class DropTargetHelper;
class ExecuteDropEvent;
class Graphic;
class ImageMap;
class QdrGrafObj;
class QdrMediaObj;
namespace videvur
{
class MediaItem;
}
class QdrTextObj;
struct PasteOrDropInfos;
class Outliner;
class QdDrawDocument;
class QdTransferable;
class TransferableDataHelper;
class Window;

namespace qd
{
/** The undo comment of drag and drop and of the edits of dropped or pasted data. */
inline constexpr sal_uInt16 STR_UNDO_DRAGDROP = 20066;
/** An action refused on presentation objects (of a master page, or dropped). */
inline constexpr sal_uInt16 STR_ACTION_NOTPOSSIBLE = 20278;
/** A paste of what the view cannot take (too long a text, a picture that cannot be read). */
inline constexpr sal_uInt16 STR_PASTE_REFUSED = 20298;

class SmartTagList;
class ViewClipboard;
class ViewShell;

class View : public FmFormView
{
public:
    /** Keeps the document it was made for; the view shell may be null. */
    View(QdDrawDocument& rDrawDoc, OutputDevice* pOutDev, ViewShell* pViewShell = nullptr);
    ~View() override;

    QdDrawDocument& GetDoc() const { return mrDoc; }

    /** The frame a function shows while it follows a drag (the zoom's rectangle), drawn over
        the view in the window until it is taken away with an empty optional. */
    void SetTrackingRect(const std::optional<Rectangle>& rRect, ::Window& rWin);
    const std::optional<Rectangle>& GetTrackingRect() const { return moTrackingRect; }

    // ---- smart tags -----------------------------------------------------------------------
    /** The view's tags, disposed with the view. */
    SmartTagList& getSmartTags() const { return *mpSmartTags; }
    /** The drawing view's points and the selected tag's. */
    sal_uInt32 GetMarkablePointCount() const override;
    sal_uInt32 GetMarkedPointCount() const override;
    bool HasMarkablePoints() const override;
    bool HasMarkedPoints() const override;
    bool IsPointMarkable(const QdrHdl& rHdl) const;
    /** Offered to the selected tag first. */
    bool MarkPoint(QdrHdl& rHdl, bool bUnmark = false);
    bool MarkPoints(const Rectangle* pRect, bool bUnmark) override;
    /** The selected tag's context when it gives one, else the drawing view's. */
    QdrViewContext GetContext() const;
    ViewShell* GetViewShell() const { return mpViewShell; }
    ViewClipboard& GetClipboard() const { return *mpClipboard; }

    // ---- the clipboard --------------------------------------------------------------------------
    /** The longest plain text a paste or drop takes (characters): a longer one is refused
        whole, as laying it out would keep the window from answering for seconds. */
    static constexpr sal_Int32 PASTE_TEXT_MAX_LEN = 256 * 1024;
    /** Cuts the open text's selection, or copies the marked objects and deletes them in one
        undo step. */
    void DoCut(::Window* pWindow = nullptr);
    /** Copies the open text's selection, or puts the marked objects on the clipboard. */
    void DoCopy(::Window* pWindow = nullptr);
    /** Pastes the clipboard: text into the open text, else (other data, or no open text)
        through InsertData at the centre of the window. Text longer than PASTE_TEXT_MAX_LEN
        is not pasted. Contents that paste nothing are refused with a message
        (STR_PASTE_REFUSED); an empty clipboard pastes nothing silently. */
    void DoPaste(::Window* pWindow = nullptr);
    /** The open text's paragraphs become lines of its first one, each break between two a
        line break; the caret keeps its place in the text. */
    void JoinTextEditParagraphsIntoLines();
    /** A transferable holding copies of the marked objects becomes the module's clipboard
        object and goes on the clipboard. */
    rtl::Reference<QdTransferable> MakeClipboardTransferable();
    /** Inserts transferred data at the position (logical units) onto the page by number
        (0xFFFF: the shown page); the action in is the caller's, out the one performed. The
        module's own objects are taken as they are unless a format is forced (nFormat); other
        data is read in the first format of the ladder it offers, and only in that one. True
        when something was inserted. */
    /** The first bookmark the data offers as a URL field in the open text or a new frame;
        false without one or without a drawing view shell. */
    bool InsertBookmarkAsURLField(const TransferableDataHelper& rData);
    bool InsertData(const TransferableDataHelper& rData, const Point& rPos, sal_Int8& rDnDAction,
                    bool bDrag, sal_uInt32 nFormat = 0, sal_uInt16 nPage = 0xFFFF,
                    sal_uInt8 nLayer = 255);
    /** The metafile of the data (format 3) as a graphic object centred on the position, or, with
        bOptimize, the one bitmap it only wraps; false without a metafile. */
    bool InsertMetaFile(const TransferableDataHelper& rData, const Point& rPos,
                        const ImageMap* pImageMap, bool bOptimize);
    /** Moves the position so that an object of the size centred on it lies inside the area
        (nothing for an empty area, or an object that covers the whole area). */
    static void FitPosIntoArea(Point& rPos, const Size& rSize, const Rectangle& rArea);
    /** Whether a presentation object of its page is among the marks (the dragged objects while
        a drag of this view shows another page): on normal pages, on master pages; with
        bCheckPresObjListOnly any the page lists, else only empty ones or those a layout
        follows; with bCheckLayoutOnly no header or footer placeholder counts. */
    bool IsPresObjSelected(bool bOnPage = true, bool bOnMasterPage = true,
                           bool bCheckPresObjListOnly = false, bool bCheckLayoutOnly = false) const;
    /** What CheckBookmarkNames checks the names as. */
    enum class BookmarkKind
    {
        Pages,
        Objects,
        Both
    };
    /** The names inserted pages or objects take, one per name of the list in its order: a
        page name the document shell accepts (it asks for another when taken), an object name
        no object of the document has (the name dialog asks for one until it is free). False
        when a question was cancelled. */
    bool CheckBookmarkNames(std::vector<rtl::OUString>& rExchangeList,
                            const std::vector<rtl::OUString>& rBookmarkList,
                            BookmarkKind eKind) const;
    /** The edit's outliner takes the document's styles, fields, spelling and language; the
        view shell base is told that the edit begins, and the page of paragraphs coming and
        going. */
    bool QdrBeginTextEdit(QdrObject* pObj, ::Window* pWin = nullptr) override;
    /** An emptied placeholder gets its prompt back, a filled one stops being empty; the view
        shell base and the page are told that the edit ended. */
    QdrEndTextEditKind QdrEndTextEdit(bool bDontDeleteReally = false) override;
    /** Puts the prompt back into an edited presentation object left without text. */
    bool RestoreDefaultText(QdrTextObj* pTextObj);

    /** Whether a graphic with a bitmap is marked alone, which converting to polygons
        vectorizes. */
    bool IsSingleBitmapMarked() const;
    /** Whether the two marked objects can be cross-faded: no lines, texts, pictures, embedded
        objects, measures or 3D, filled with nothing or one colour. */
    bool CanMorphMarkedObjects() const;
    /** Whether the document shell's undo manager is collecting a list action. */
    bool IsUndoListOpen() const;
    /** The marked pictures and embedded objects at their own size, one undo step; nothing
        recorded when none changes. */
    void ResetMarkedToOriginalSize();
    /** The paragraphs of the edited text, else every object. */
    void SelectAll();
    /** While held (holds counted), repaints are recorded and replayed on the last release,
        each device once with the union of its areas. */
    void HoldRedraws(bool bHold);
    void CompleteRedraw(OutputDevice* pOut, const Rectangle& rArea) override;
    /** Tells the document's draw outliner what the shown page's texts stand on when painted
        on the device: its background colour as the screen shows it, or as paper does for a
        printer and a recorded picture. Nothing without a shown page. */
    void SetDrawOutlinerBackground(const OutputDevice* pOut);
    /** The graphic's preferred size in 1/100 mm, pixels measured on the device. */
    static Size PreferredSize(const Graphic& rGraphic, const OutputDevice& rDevice);
    /** An object and the copy made of it, in the order the copies were made. */
    struct ClonePair
    {
        QdrObject* pOriginal;
        QdrObject* pClone;
    };
    /** The clone of the first pair whose original is the object; null when none is. */
    static QdrObject* FindCloneOf(const std::vector<ClonePair>& rPairs, const QdrObject* pObj);
    /** Puts the graphic at the position (its top left): a link onto a graphic object replaces
        that object's graphic, a move onto an object replaces the object, anything else makes a
        graphic object fitted into the page. The object under the position is the target unless
        one is given. The new object, or null; the action out is the one performed. */
    QdrGrafObj* InsertGraphic(const Graphic& rGraphic, sal_Int8& rAction, const Point& rPos,
                              QdrObject* pObj, const ImageMap* pImageMap);
    /** Puts a media object of the URL at the position with the size; a link onto a media
        object gives that object the URL instead (one undo step). The object, or null; the
        action out is the one performed. */
    QdrMediaObj* InsertMediaURL(const rtl::OUString& rURL, sal_Int8& rAction, const Point& rPos,
                                const Size& rSize);
    /** A medium's size in 1/100 mm: its frame size in pixels through the window (the
        application's default device without one); 5000 x 5000 without a frame size. */
    static Size MediaSize(const Size& rPrefPixels, const ::Window* pWindow);
    /** Plays what the media tool box's item says on the marked media object, a video in a
        window over the object's frame in the window; the player stays until the object is
        unmarked or the view ends. */
    void ExecuteMediaItem(QdrMediaObj& rMedia, const videvur::MediaItem& rItem, ::Window* pWindow);
    /** The window scrolled or zoomed: the videos playing in it follow their frames, hidden
        while a frame is out of the window's sight. */
    void MediaWindowsFollow(::Window& rWindow);

    // ---- drag and drop, the system selection ------------------------------------------------
    /** Starts dragging the marked objects from the window (the start position in logical
        coordinates): the marks are kept and an undo bracket stays open until DragFinished.
        Nothing without marks or window, or while a drag of this view is under way. */
    void StartDrag(const Point& rStartPos, ::Window* pWindow);
    /** Ends a drag this view started: a move that went elsewhere (another document) removes
        the dragged objects in one undo step; a move inside this view removes nothing. */
    void DragFinished(sal_Int8 nDropAction);
    bool IsDragUnderWay() const { return mpDragSrcMarkList != nullptr; }
    rtl::Reference<QdTransferable> MakeDragTransferable(::Window* pWindow, const Point& rStartPos);
    /** The marked objects become the module's selection object and the system selection. */
    rtl::Reference<QdTransferable> MakeSelectionTransferable(::Window* pWindow);
    /** Renews the system selection from the marks, or withdraws it (forced, or nothing
        marked) when it is this view's. */
    void RenewSystemSelection(bool bForceWithdrawal, ::Window* pWindow = nullptr);
    /** A drag over the window: the module's own objects copy or move as asked (a link only
        from a document that was stored), whole pages copy; other data is taken when it offers a
        format the insertion reads, a fill or linked data only over an object, which the drop
        marker then frames. Refused over a locked or hidden layer, over the open text (which
        takes it itself) and while a drop is being inserted. */
    sal_Int8 AcceptDrop(const AcceptDropEvent& rEvt, DropTargetHelper& rTarget, ::Window* pWindow,
                        sal_uInt16 nPage, sal_uInt8 nLayer);
    /** The drop at the pointer: inside this view a move of its own objects moves the marked
        objects there; elsewhere copies of the dragged objects are inserted so that the point
        they were grabbed at lands there (one undo step), and marked. Other data goes through
        InsertData; a bookmark it cannot use becomes the click action of the object under the
        pointer (one undo step) or a URL button there. A drop on a page's tab (the page's number
        in the model) puts the data onto that page through InsertData. The action taken, or
        none. */
    sal_Int8 ExecuteDrop(const ExecuteDropEvent& rEvt, DropTargetHelper& rTarget, ::Window* pWindow,
                         sal_uInt16 nPage, sal_uInt8 nLayer);
    /** What the navigator (a folder above this one) says of drags that offer a bookmark:
        how its entries are accepted, and their drop when the insertion took nothing. */
    struct ForeignDrop
    {
        sal_Int8 (*pAccept)(View& rView, const AcceptDropEvent& rEvt) = nullptr;
        sal_Int8 (*pExecute)(View& rView, const ExecuteDropEvent& rEvt,
                             ::Window* pWindow) = nullptr;
    };
    static void SetForeignDrop(const ForeignDrop& rDrop);
    /** The drop marker frames the object a drag would drop onto; null takes it away. */
    void SetDropMarker(QdrObject* pObj);
    QdrObject* GetDropMarkerObject() const { return maDropMarker.get(); }

    /** The dropped-file timer's handler: each dropped or pasted file that is a graphic is
        inserted at the drop position. Other files (documents, media, objects) are not taken:
        the first one ends the list with a general input/output error, reported to the error
        handler. The error code, 0 when every file was inserted. */
    DECL_LINK(InsertDroppedFiles, void*);
    /** Tells the user that presentation objects could not be dropped. */
    DECL_LINK(ShowDropError, void*);
    const std::vector<rtl::OUString>& GetDroppedFileNames() const { return maDropFileNames; }

protected:
    void AddCustomHdl() override;
    /** Marked objects deselect the selected tag. */
    void MarkListHasChanged() override;

private:
    // The clipboard's contents pasted as DoPaste says; false when nothing was pasted.
    bool pasteClipboard(const TransferableDataHelper& rData, ::Window* pWindow);
    /** The name, or one the name dialog gives that no object has; false when cancelled. */
    bool freeObjectName(::Window* pParent, rtl::OUString& rName) const;
    struct InsertContext;
    bool takeDroppedFiles(const InsertContext& rCtx, sal_uInt32 nFormat);
    ErrCode insertDroppedFile(const rtl::OUString& rName, bool bFirst);
    void importDroppedFile(const rtl::OUString& rFile, const rtl::OUString& rFilter);
    bool insertDroppedObject(const rtl::OUString& rPath);
    /** The module's clipboard, drag or selection object behind the data, or null. */
    static QdTransferable* OwnTransferable(const TransferableDataHelper& rData);
    /** The snap rectangle of all the page's objects, empty without objects. */
    static Rectangle AllObjectsSnapRect(const QdrPage& rPage);
    long hitTolerance() const;
    /** The pointer (pixels of the window) lies in the text being edited. */
    bool dropOntoEditedText(const ::Window* pWindow, const Point& rPixel) const;
    /** The object a drag of data in these formats would drop onto at the position, or null. */
    QdrObject* dropTargetAt(const Point& rPos, const std::vector<sal_uInt32>& rFormats) const;
    sal_Int8 executeOwnDrop(QdTransferable& rDrag, const ExecuteDropEvent& rEvt, ::Window* pWindow);
    /** The object's click action goes to the URL, a jump within this document when the URL
        names it; one undo step. */
    void setClickAction(QdrObject& rObj, const rtl::OUString& rURL);
    /** The picked object takes the fill, or its outline the colour when the position lies on
        its edge; nothing but the undo step for fills other than none and solid. */
    void applyFillExchange(const InsertContext& rCtx);
    bool insertByFormat(const InsertContext& rCtx);
    bool insertDrawingStream(const InsertContext& rCtx);
    bool insertEmbeddedDocument(const InsertContext& rCtx);
    bool insertFieldControl(const TransferableDataHelper& rData);
    bool pastePackageDocument(QdDrawDocument& rWorkDoc, const InsertContext& rCtx);
    bool insertGraphicData(const InsertContext& rCtx, sal_uInt32 nFormat);
    bool insertTextStream(const InsertContext& rCtx, sal_uInt32 nFormat, sal_uInt16 eEditFormat);
    bool insertPlainText(const InsertContext& rCtx);
    Point graphicInsertPoint(const InsertContext& rCtx) const;
    bool textEditHit() const;
    /** The new object takes the target's place, bounds and layer in one undo step. */
    void replaceByObject(QdrObject* pNew, QdrObject& rTarget);
    void removeWithUndo(QdrObject& rObj);
    /** The source's attributes but its corner radius, on the target in one undo step. */
    void takeAttributes(QdrObject& rTarget, const QdrObject& rSource);
    QdrGrafObj* linkGraphicInto(const Graphic& rGraphic, QdrObject& rTarget,
                                const ImageMap* pImageMap);
    QdrGrafObj* newGraphicObject(const Graphic& rGraphic, const Point& rPos, QdrObject* pTarget,
                                 const ImageMap* pImageMap);
    bool isPresentationTarget(const QdrObject& rTarget) const;
    /** The module's own objects pasted or dropped; the result of InsertData. */
    bool insertOwnData(QdTransferable& rOwnData, QdrPage* pPage, bool bCopy, sal_uInt32 nOptions,
                       sal_uInt8 nLayer);
    /** Own objects dropped on a layer's tab go onto that layer, one undo step each; refused
        (false) for a locked layer. */
    bool moveMarkedToLayer(QdTransferable& rOwnData, sal_uInt8 nLayer);
    /** The marked objects in their order on the page. */
    std::vector<QdrObject*> markedObjectsInOrder() const;
    /** Copied connectors join the copies of the objects they joined; an end whose object
        was not copied goes to the glue point it was on, moved by the vector. */
    static void reconnectClones(const std::vector<ClonePair>& rPairs, const Size& rVector);
    /** Copies of the marked objects onto another page, moved by the vector unless dropped on
        the page's tab. */
    bool copyMarkedToPage(const QdTransferable& rOwnData, QdrPage& rPage, bool bDroppedOnTab);
    /** The page's layout name without the part from its "~LT~" on, given back as its layout. */
    static void repairPastedLayout(QdrPage* pPage);
    /** A closed shape under a dropped picture link takes its bitmap as fill, one undo step. */
    void fillWithBitmap(QdrObject& rTarget, const Graphic& rGraphic);
    DECL_LINK(OnParagraphInserted, ::Outliner*);
    DECL_LINK(OnParagraphRemoving, ::Outliner*);
    DECL_LINK(OnEndPasteOrDrop, PasteOrDropInfos*);
    void broadcastTextEdit(bool bBegin, QdrObject* pObj) const;

    QdDrawDocument& mrDoc;
    ViewShell* mpViewShell;
    std::unique_ptr<ViewClipboard> mpClipboard;
    std::unique_ptr<SmartTagList> mpSmartTags;
    std::optional<Rectangle> moTrackingRect;
    // The media objects that have a player of this view.
    std::vector<::tools::WeakReference<QdrObject>> maMediaPlayers;
    void releaseMediaPlayers(bool bAll);
    std::unique_ptr<std::vector<QdrObject*>> mpDragSrcMarkList;
    ::tools::WeakReference<QdrObject> maDropMarker;
    sal_uInt16 mnDragSrcPgNum = 0xFFFF;
    sal_uInt16 mnRedrawHolds = 0;
    std::vector<std::pair<OutputDevice*, Rectangle>> maHeldRedraws;
    bool mbIsDropAllowed = true;
    Point maDropPos;
    sal_Int8 mnAction = 0;
    std::vector<rtl::OUString> maDropFileNames;
    Timer maDropFileTimer;
    /** Started when a drop of presentation objects is refused; tells after the drop. */
    Timer maDropErrorTimer;
};
} // namespace qd
