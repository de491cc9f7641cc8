// Transfer objects of the clipboard, the selection and drag and drop: a transferable offers
// data in formats (the storage library's clipboard format numbers), each seen from outside as a
// data flavor, and renders each on demand through its hooks. TransferableDataHelper reads any
// transferable, ours or not, by format number.
//
// A drag of the office runs inside the process, from StartDrag to the drop that the user (a test)
// makes over a window with DropRunningDrag; other programs' drags of files reach the drop
// targets through the display (guikit/dragdrop.hxx).

#pragma once

#include <basetools/gen.hxx>
#include <basetools/link.hxx>
#include <com/tav/quor/datatransfer/DataFlavor.hxx>
#include <com/tav/quor/datatransfer/XTransferable.hxx>
#include <com/tav/quor/datatransfer/clipboard/XClipboard.hxx>
#include <com/tav/quor/datatransfer/clipboard/XClipboardListener.hxx>
#include <com/tav/quor/datatransfer/clipboard/XClipboardOwner.hxx>
#include <com/tav/quor/lang/XOrvTunnel.hxx>
#include <cppo/implbase.hxx>
#include <rtl/ustring.hxx>

#include <memory>
#include <vector>

class BitmapEx;
class GDIMetaFile;
class Graphic;
class ImageMap;
class QvStream;
class Window;

/** The flavor a clipboard format number is seen as outside, and back (0 when unknown). */
com::tav::quor::datatransfer::DataFlavor GetFormatDataFlavor(sal_uInt32 nFormat);
sal_uInt32 GetFormatFromFlavor(const com::tav::quor::datatransfer::DataFlavor& rFlavor);
/** A private format of that MIME type: a number of its own, the same for the same type for the
    life of the process, which the flavors carry as that type. */
sal_uInt32 RegisterFormatMimeType(const rtl::OUString& rMimeType);

/** What a transferable says about the embedded object or document it carries (format 83). */
struct TransferableObjectDescriptor
{
    rtl::OUString maClassName;
    sal_uInt16 mnViewAspect = 1;
    Point maDragStartPos;
    Size maSize;
    sal_uInt32 mnOle = 0;
    rtl::OUString maTypeName;
    rtl::OUString maDisplayName;
    bool mbCanLink = false;

    bool operator==(const TransferableObjectDescriptor&) const = default;
};

/** A hyperlink bookmark: URL and text. */
struct INetBookmark
{
    rtl::OUString maURL;
    rtl::OUString maDescription;
};

/** The data one request produced: the bytes of a stream, a string, or an object. */
struct TransferData
{
    std::vector<sal_Int8> maBytes;
    rtl::OUString maString;
    std::shared_ptr<TransferableObjectDescriptor> mpDescriptor;
    std::shared_ptr<Graphic> mpGraphic;
    std::shared_ptr<ImageMap> mpImageMap;
    std::shared_ptr<INetBookmark> mpBookmark;
    bool mbSet = false;
};

class TransferableHelper
    : public cppo::WeakImplHelper<com::tav::quor::datatransfer::XTransferable,
                                  com::tav::quor::datatransfer::clipboard::XClipboardOwner,
                                  com::tav::quor::lang::XOrvTunnel>
{
public:
    TransferableHelper();
    ~TransferableHelper() override;

    /** Puts the object on the clipboard of the window (the system clipboard without one). */
    void CopyToClipboard(Window* pWindow);
    /** Puts the object into the system selection of the window (the process's without one). */
    void CopyToSelection(Window* pWindow);
    /** Empties the system selection of the window. */
    static void ClearSelection(Window* pWindow);

    /** Starts dragging the object from the window with the actions it allows (bits of the
        DND_ACTION values); the pointer and image are not shown here. A drag under way is
        replaced (it ends with no action). */
    void StartDrag(Window* pWindow, sal_Int8 nDnDSourceActions, sal_Int32 nDragPointer = 0,
                   sal_Int32 nDragImage = 0);
    /** The object being dragged in this process, or null. */
    static TransferableHelper* GetRunningDrag();
    /** The user lets the running drag go over the window with the action asked (pixels of the
        window): the window's drop target is asked within the actions the source allows, the
        source hears the action taken (DragFinished) and the drag ends. DND_ACTION_NONE when no
        drag runs, the window is no target or the target refuses. */
    static sal_Int8 DropRunningDrag(const Window* pWindow, const Point& rPosPixel,
                                    sal_Int8 nUserAction);

    // ---- XTransferable, XClipboardOwner ----------------------------------------------------
    com::tav::quor::orv::Any
    getTransferData(const com::tav::quor::datatransfer::DataFlavor& rFlavor) override;
    com::tav::quor::orv::Sequence<com::tav::quor::datatransfer::DataFlavor>
    getTransferDataFlavors() override;
    bool isDataFlavorSupported(const com::tav::quor::datatransfer::DataFlavor& rFlavor) override;
    void lostOwnership(
        const com::tav::quor::orv::Reference<com::tav::quor::datatransfer::clipboard::XClipboard>&,
        const com::tav::quor::orv::Reference<com::tav::quor::datatransfer::XTransferable>&)
        override;

    // ---- what the holder asks ---------------------------------------------------------------
    /** The formats offered, asked of the object the first time (and after ClearFormats). */
    const std::vector<sal_uInt32>& GetTransferDataFormats();
    bool IsDataFormatSupported(sal_uInt32 nFormat);
    /** Renders the format; empty (mbSet false) when it is not offered or not produced. */
    TransferData GetTransferData(sal_uInt32 nFormat);
    /** The clipboard took other contents. */
    void LostOwnership() { ObjectReleased(); }
    /** A drag of the object ended with the action (0 none, 1 copy, 2 move, 4 link). */
    void DragDropEnd(sal_Int8 nDropAction) { DragFinished(nDropAction); }

    /** The base's tunnel: readers in this process reach the helper and its objects. */
    static const com::tav::quor::orv::Sequence<sal_Int8>& getOrvTunnelImplementationId();
    sal_Int64 getSomething(const com::tav::quor::orv::Sequence<sal_Int8>& rId) override;
    static TransferableHelper*
    GetImplementation(const com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>& xIf);

protected:
    // ---- the hooks, in their order ----------------------------------------------------------
    virtual void AddSupportedFormats() = 0;
    virtual bool GetData(sal_uInt32 nFormat) = 0;
    /** Writes a user object handed to SetObject into the stream; false when it cannot. */
    virtual bool WriteObject(QvStream& rOStm, void* pUserObject, sal_uInt32 nUserObjectId,
                             sal_uInt32 nFormat);
    virtual void DragFinished(sal_Int8 nDropAction);
    virtual void ObjectReleased();

    // ---- helpers for the hooks --------------------------------------------------------------
    void AddFormat(sal_uInt32 nFormat);
    void RemoveFormat(sal_uInt32 nFormat);
    bool HasFormat(sal_uInt32 nFormat) const;
    void ClearFormats();

    bool SetString(const rtl::OUString& rString);
    bool SetBytes(std::vector<sal_Int8> aBytes);
    bool SetGraphic(const Graphic& rGraphic);
    /** A bitmap: readers in this process get it as a graphic, others as the bytes of a PNG
        file. False for an empty bitmap. */
    bool SetBitmapEx(const BitmapEx& rBitmap);
    /** A metafile: it has no byte form, so only readers in this process get it (as a
        graphic). False for a metafile without preferred size. */
    bool SetGDIMetaFile(const GDIMetaFile& rMtf);
    bool SetImageMap(const ImageMap& rImageMap);
    bool SetINetBookmark(const INetBookmark& rBookmark);
    bool SetTransferableObjectDescriptor(const TransferableObjectDescriptor& rDesc);
    /** Lets WriteObject write the object into a memory stream; its bytes become the data. */
    bool SetObject(void* pUserObject, sal_uInt32 nUserObjectId, sal_uInt32 nFormat);

private:
    std::vector<sal_uInt32> maFormats;
    TransferData maData;
    bool mbFormatsAsked = false;
};

/** Reads a transferable (the clipboard's contents, a dropped object) by format number. */
class TransferableDataHelper
{
public:
    TransferableDataHelper() = default;
    explicit TransferableDataHelper(
        const com::tav::quor::orv::Reference<com::tav::quor::datatransfer::XTransferable>& xTrans);

    /** The contents of the window's clipboard (the system clipboard without a window). */
    static TransferableDataHelper CreateFromSystemClipboard(Window* pWindow);
    /** The contents of the window's system selection. */
    static TransferableDataHelper CreateFromSelection(Window* pWindow);

    const com::tav::quor::orv::Reference<com::tav::quor::datatransfer::XTransferable>&
    GetTransferable() const
    {
        return mxTransfer;
    }
    const std::vector<sal_uInt32>& GetFormats() const { return maFormats; }
    bool HasFormat(sal_uInt32 nFormat) const;
    sal_uInt32 GetFormatCount() const { return sal_uInt32(maFormats.size()); }

    bool GetString(sal_uInt32 nFormat, rtl::OUString& rString) const;
    bool GetSequence(sal_uInt32 nFormat, com::tav::quor::orv::Sequence<sal_Int8>& rSeq) const;
    bool GetTransferableObjectDescriptor(sal_uInt32 nFormat,
                                         TransferableObjectDescriptor& rDesc) const;
    bool GetINetBookmark(sal_uInt32 nFormat, INetBookmark& rBookmark) const;
    /** Graphics and image maps are objects of this process: they come from our helpers. A
        bitmap (format 2) offered without one, as another program offers it, is its PNG
        bytes, decoded; false when they are no readable PNG. */
    bool GetGraphic(sal_uInt32 nFormat, Graphic& rGraphic) const;
    bool GetImageMap(sal_uInt32 nFormat, ImageMap& rImageMap) const;

private:
    bool GetAny(sal_uInt32 nFormat, com::tav::quor::orv::Any& rAny) const;
    // The data of one of our helpers in this process, objects included.
    TransferData GetLocalData(sal_uInt32 nFormat) const;

    com::tav::quor::orv::Reference<com::tav::quor::datatransfer::XTransferable> mxTransfer;
    std::vector<sal_uInt32> maFormats;
};

/** Hears every change of a window's clipboard and calls the link with a
    TransferableDataHelper* over the new contents. The holder registers it with
    AddRemoveListener and clears the link before it goes, as the clipboard may outlive it. */
class TransferableClipboardListener final
    : public cppo::WeakImplHelper<com::tav::quor::datatransfer::clipboard::XClipboardListener>
{
public:
    explicit TransferableClipboardListener(const Link& rCallback) : maLink(rCallback) {}

    /** Registers with (bAdd) or leaves the window's clipboard; false when it has none. */
    bool AddRemoveListener(Window* pWindow, bool bAdd);
    void ClearCallbackLink() { maLink = Link(); }

    void
    changedContents(const com::tav::quor::datatransfer::clipboard::ClipboardEvent& rEvent) override;
    void disposing(const com::tav::quor::lang::EventObject& rSource) override;

private:
    Link maLink;
};

/** Drop actions (bits): what a drop does with the dragged data. */
inline constexpr sal_Int8 DND_ACTION_NONE = 0;
inline constexpr sal_Int8 DND_ACTION_COPY = 1;
inline constexpr sal_Int8 DND_ACTION_MOVE = 2;
inline constexpr sal_Int8 DND_ACTION_COPYMOVE = 3;
inline constexpr sal_Int8 DND_ACTION_LINK = 4;

/** A drag over the target: the action asked, where (pixels of the target window), whether
    the drag is leaving the window, and the formats the dragged data offers. */
struct AcceptDropEvent
{
    sal_Int8 mnAction = DND_ACTION_NONE;
    Point maPosPixel;
    bool mbLeaving = false;
    std::vector<sal_uInt32> maFormats;
};

/** A drop on the target: the action, where, and the dropped data. */
struct ExecuteDropEvent
{
    sal_Int8 mnAction = DND_ACTION_NONE;
    Point maPosPixel;
    com::tav::quor::orv::Reference<com::tav::quor::datatransfer::XTransferable> mxTransferable;
};

/** Makes a window a drop target: drags in this process, and files other programs drag onto the
    window or a child of it, find the target and ask it. */
class DropTargetHelper
{
public:
    explicit DropTargetHelper(Window* pWindow);
    virtual ~DropTargetHelper();
    DropTargetHelper(const DropTargetHelper&) = delete;
    DropTargetHelper& operator=(const DropTargetHelper&) = delete;

    /** The action the target would take (DND_ACTION_NONE refuses). */
    virtual sal_Int8 AcceptDrop(const AcceptDropEvent& rEvt) = 0;
    /** The action taken (DND_ACTION_NONE: nothing was dropped). */
    virtual sal_Int8 ExecuteDrop(const ExecuteDropEvent& rEvt) = 0;

    Window* GetDropWindow() const { return mpWindow; }
    /** The drop target registered for the window, null when it is none. */
    static DropTargetHelper* FindDropTarget(const Window* pWindow);
    /** The nearest drop target at or above the window (a control under the pointer may be a
        part of the window that takes drops); null when there is none. */
    static DropTargetHelper* FindDropTargetAbove(const Window* pWindow);
    /** The drop target under a point of the screen in the top window of pInside: the nearest
        one at or above the deepest window shown there; null when there is none. */
    static DropTargetHelper* FindDropTargetAt(Window* pInside, const Point& rScreen);

    /** What a drag in this process does when it ends over the window: the target is asked to
        accept, then to execute; DND_ACTION_NONE when the window is no target or refuses. */
    static sal_Int8 DropOnWindow(const Window* pWindow, const ExecuteDropEvent& rEvt);

private:
    Window* mpWindow;
};

/** Plain text (format 1) on the clipboard or in a drag. */
class OStringTransfer
{
public:
    /** Puts the text on the window's clipboard. */
    static void CopyString(const rtl::OUString& rText, Window* pWindow);
    /** Starts dragging the text from the window with the actions given. */
    static void StartStringDrag(const rtl::OUString& rText, Window* pWindow,
                                sal_Int8 nDragSourceActions);
};
