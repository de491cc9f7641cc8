#pragma once

// The module's clipboard, selection and drag object: the marked objects of a drawing view, a
// copied model or a list of pages, offered in the module's formats and rendered on demand.

#include <uitools/transfer.hxx>

#include <basetools/gen.hxx>
#include <itemstore/brdcst.hxx>

#include <memory>
#include <vector>

class Graphic;
class ImageMap;
class QdDrawDocument;
class QdrObject;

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
    QdDrawDocument* GetWorkDocument() const { return m_pWorkDoc; }

    void SetStartPos(const Point& rStartPos) { m_aStartPos = rStartPos; }
    const Point& GetStartPos() const { return m_aStartPos; }

    void ReplaceObjectDescriptor(const TransferableObjectDescriptor& rDescriptor);
    /** Names pages of the source document; persistent ones are copied into the work document. */
    void TakePageNames(const std::vector<rtl::OUString>& rPageNames, bool bPersistent);

    QdDrawDocument* GetSourceDoc() const { return m_pSourceDoc; }
    qd::View* GetSourceView() const { return m_pSourceView; }
    /** A drag that ended no longer renders from its view. */
    void ForgetSourceView();
    /** The drop moved the objects inside their own view: the drag's end deletes nothing. */
    void SetInternalMove(bool bInternalMove) { m_bInternalMove = bInternalMove; }
    bool IsInternalMove() const { return m_bInternalMove; }
    QdDrawDocument* GetInternDoc() const { return m_pInternDoc; }
    const std::vector<rtl::OUString>& GetPageBookmarks() const { return m_aPageBookmarks; }
    qd::DrawDocShell* GetPageDocShell() const { return m_pPageDocShell; }
    /** The shell of the embedded-document format, once made. */
    qd::DrawDocShell* GetDocShell() const { return m_pDocShellRef.get(); }
    bool IsPageTransferable() const { return m_bPageTransferable; }
    bool IsPersistentPages() const { return m_bPersistentPages; }
    bool IsFormControl() const { return m_bFormControl; }
    const Rectangle& GetVisArea() const { return m_aVisArea; }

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

    std::unique_ptr<qd::DrawDocShell> m_pDocShellRef;
    qd::DrawDocShell* m_pPageDocShell = nullptr;
    std::vector<rtl::OUString> m_aPageBookmarks;
    std::unique_ptr<TransferableObjectDescriptor> m_pObjDescriptor;
    qd::View* m_pSourceView;
    qd::View* m_pInternView;
    QdDrawDocument* m_pWorkDoc = nullptr;
    QdDrawDocument* m_pInternDoc = nullptr;
    QdDrawDocument* m_pSourceDoc;
    std::unique_ptr<INetBookmark> m_pBookmark;
    std::unique_ptr<Graphic> m_pGraphic;
    std::unique_ptr<ImageMap> m_pImageMap;
    Rectangle m_aVisArea;
    Point m_aStartPos;
    bool m_bOwnDocument = false;
    bool m_bOwnView = false;
    bool m_bLateInit;
    bool m_bPageTransferable = false;
    bool m_bPersistentPages = false;
    bool m_bFormControl = false;
    bool m_bInternalMove = false;
};
