#pragma once

// Transfer objects of the clipboard, the selection and drag and drop, in process: a
// transferable offers data in formats (the storage library's clipboard format numbers) and
// renders each on demand through its hooks.
//
// Simulated: there is no system clipboard and no drag protocol; whoever holds the object (the
// toolkit's clipboard, a drop target, a test) asks for formats and data directly, and tells the
// object when it lost ownership or when a drag ended.

#include <basetools/gen.hxx>
#include <com/tav/quor/lang/XOrvTunnel.hxx>
#include <cppo/implbase.hxx>
#include <rtl/ustring.hxx>

#include <memory>
#include <vector>

class Graphic;
class ImageMap;
class QvStream;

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

class TransferableHelper : public cppo::WeakImplHelper<com::tav::quor::lang::XOrvTunnel>
{
public:
    TransferableHelper();
    ~TransferableHelper() override;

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

    sal_Int64 getSomething(const com::tav::quor::orv::Sequence<sal_Int8>&) override { return 0; }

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
