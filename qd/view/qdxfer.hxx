// The module's clipboard, selection and drag object: the marked objects of a drawing view, a
// copied model or a list of pages, offered in the module's formats and rendered on demand.
#pragma once

#include <uitools/transfer.hxx>

#include <basetools/gen.hxx>
#include <itemstore/brdcst.hxx>

#include <memory>
#include <vector>

class Graphic;
class ImageMap;
class QdDrawDocument;
class QdrObject;
class QvStream;

namespace qd
{
class DrawDocShell;
class View;
} // namespace qd

class QdTransferable : public TransferableHelper, public QfxListener
{
public:
    /** Without late init the content is made at once; document and view may be null. */
    QdTransferable(QdDrawDocument* pSourceDoc, qd::View* pSourceView, bool bLateInit);
    ~QdTransferable() override;

    /** The copied model the content is taken from; it stays the creator's. */
    void SetWorkDocument(QdDrawDocument* pWorkDoc);
    QdDrawDocument* GetWorkDocument() const { return mpWorkDoc; }
    /** As SetWorkDocument, but the transferable deletes a document that no shell owns. */
    void TakeWorkDocument(QdDrawDocument* pWorkDoc);

    void SetStartPos(const Point& rStartPos) { maStartPos = rStartPos; }
    const Point& GetStartPos() const { return maStartPos; }

    void ReplaceObjectDescriptor(const TransferableObjectDescriptor& rDescriptor);
    /** Names pages of the source document; persistent ones are copied into the work document. */
    void TakePageNames(const std::vector<rtl::OUString>& rPageNames, bool bPersistent);

    QdDrawDocument* GetSourceDoc() const { return mpSourceDoc; }
    qd::View* GetSourceView() const { return mpSourceView; }
    /** A drag that ended no longer renders from its view. */
    void ForgetSourceView();
    /** The drop moved the objects inside their own view: the drag's end deletes nothing. */
    void SetInternalMove(bool bInternalMove) { mbInternalMove = bInternalMove; }
    bool IsInternalMove() const { return mbInternalMove; }
    QdDrawDocument* GetInternDoc() const { return mpInternDoc; }
    const std::vector<rtl::OUString>& GetPageBookmarks() const { return maPageBookmarks; }
    qd::DrawDocShell* GetPageDocShell() const { return mpPageDocShell; }
    /** The shell of the embedded-document format, once made. */
    qd::DrawDocShell* GetDocShell() const { return mpDocShellRef.get(); }
    bool IsPageTransferable() const { return mbPageTransferable; }
    bool IsPersistentPages() const { return mbPersistentPages; }
    bool IsFormControl() const { return mbFormControl; }
    const Rectangle& GetVisArea() const { return maVisArea; }

    /** The class's 16-byte tunnel id, made once per process. */
    static const com::tav::quor::orv::Sequence<sal_Int8>& GetTunnelId();
    static const com::tav::quor::orv::Sequence<sal_Int8>& getOrvTunnelImplementationId()
    {
        return GetTunnelId();
    }
    sal_Int64 getSomething(const com::tav::quor::orv::Sequence<sal_Int8>& rId) override;
    /** The transferable behind an interface, or null. */
    static QdTransferable*
    FromInterface(const com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>& xIf);

    /** The module's current drag object: drops of its pages suppress dialogs. */
    static QdTransferable* GetDragObject();
    static void SetDragObject(QdTransferable* pTransferable);
    /** A dying view is forgotten by every transferable that came from it or renders in it. */
    static void ForgetView(const qd::View* pView);
    /** The module's clipboard object: reset when the clipboard takes other contents. */
    static QdTransferable* GetClipboardObject();
    static void SetClipboardObject(QdTransferable* pTransferable);
    /** The module's selection object: reset when the selection takes other contents. */
    static QdTransferable* GetSelectionObject();
    static void SetSelectionObject(QdTransferable* pTransferable);

protected:
    void AddSupportedFormats() override;
    bool GetData(sal_uInt32 nFormat) override;
    bool WriteObject(QvStream& rOStm, void* pUserObject, sal_uInt32 nUserObjectId,
                     sal_uInt32 nFormat) override;
    void DragFinished(sal_Int8 nDropAction) override;
    void ObjectReleased() override;

    void Notify(QfxBroadcaster& rBC, const QfxHint& rHint) override;

private:
    void CreateContent();
    void ReplaceObject(QdrObject* pObj);

    std::unique_ptr<qd::DrawDocShell> mpDocShellRef;
    qd::DrawDocShell* mpPageDocShell = nullptr;
    std::vector<rtl::OUString> maPageBookmarks;
    std::unique_ptr<TransferableObjectDescriptor> mpObjDescriptor;
    qd::View* mpSourceView;
    qd::View* mpInternView;
    QdDrawDocument* mpWorkDoc = nullptr;
    QdDrawDocument* mpInternDoc = nullptr;
    QdDrawDocument* mpSourceDoc;
    std::unique_ptr<INetBookmark> mpBookmark;
    std::unique_ptr<Graphic> mpGraphic;
    std::unique_ptr<ImageMap> mpImageMap;
    Rectangle maVisArea;
    Point maStartPos;
    bool mbOwnDocument = false;
    bool mbOwnView = false;
    bool mbLateInit;
    bool mbPageTransferable = false;
    bool mbPersistentPages = false;
    bool mbFormControl = false;
    bool mbInternalMove = false;
};

namespace qd
{
/** The shell's document as the bytes of a package file, into the stream; false when any step
    fails, so that no empty data passes for a document. */
bool SavePackageInto(DrawDocShell& rShell, QvStream& rStream);
/** Loads a package file given as bytes into the shell; false when they are none. */
bool LoadPackageFrom(DrawDocShell& rShell, const com::tav::quor::orv::Sequence<sal_Int8>& rBytes);
} // namespace qd
