// A medium: a document's location with its open mode, its filter, its arguments (an item
// set) and, once asked for, its input stream.

#pragma once

#include <basetools/errcode.hxx>
#include <basetools/stream.hxx>
#include <basetools/urlobj.hxx>
#include <itemstore/itemset.hxx>

#include <memory>

class QfxFilter;

// The medium's argument that opens a document for viewing only.
inline constexpr sal_uInt16 SID_VIEWONLY = 6682;

class QfxMedium
{
public:
    // rName: a URL or a system path. The medium takes over pSet (may be null).
    QfxMedium(const rtl::OUString& rName, StreamMode nOpenMode, bool bDirect = false,
              const QfxFilter* pFilter = nullptr, QfxItemSet* pSet = nullptr);
    ~QfxMedium();
    QfxMedium(const QfxMedium&) = delete;
    QfxMedium& operator=(const QfxMedium&) = delete;

    const rtl::OUString& GetName() const { return maName; }
    const INetURLObject& GetURLObject() const { return maURL; }
    // The system path of a local file (empty for other locations).
    rtl::OUString GetPhysicalName() const;
    bool IsRemote() const;
    StreamMode GetOpenMode() const { return mnOpenMode; }
    bool IsDirect() const { return mbDirect; }

    const QfxFilter* GetFilter() const { return mpFilter; }
    void SetFilter(const QfxFilter* pFilter) { mpFilter = pFilter; }
    QfxItemSet* GetItemSet() const { return mpSet.get(); }
    // Opened for viewing only: the boolean argument SID_VIEWONLY is set and true.
    bool IsViewOnly() const;

    // The file opened for reading (null with the error set when it cannot be:
    // ERRCODE_IO_NOTAFILE for a FIFO, device or socket, refused without waiting for a writer).
    QvStream* GetInStream();
    void CloseInStream();

    ErrCode GetError() const { return mnError; }
    void SetError(ErrCode nError) { mnError = nError; }
    void ResetError() { mnError = ERRCODE_NONE; }
    void UseInteractionHandler(bool bUse) { mbUseInteractionHandler = bUse; }
    bool IsUsingInteractionHandler() const { return mbUseInteractionHandler; }

private:
    rtl::OUString maName;
    INetURLObject maURL;
    StreamMode mnOpenMode;
    bool mbDirect;
    const QfxFilter* mpFilter;
    std::unique_ptr<QfxItemSet> mpSet;
    std::unique_ptr<QvFileStream> mpInStream;
    ErrCode mnError = ERRCODE_NONE;
    bool mbUseInteractionHandler = true;
};
