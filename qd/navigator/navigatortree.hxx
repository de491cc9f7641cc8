// The navigator's tree of a document's pages and their named shapes (groups with their members
// below them), which selects, jumps and reorders the shapes' navigation order.
#pragma once

#include <guikit/treelist.hxx>
#include <modulebase/qdabstdlg.hxx>
#include <uitools/transfer.hxx>
#include <rtl/ref.hxx>
#include <rtl/ustring.hxx>

#include <memory>
#include <vector>

class QdDrawDocument;
class QdPage;
class QdrObject;
class QdrObjList;
class QfxViewFrame;

namespace qd
{
class DrawDocShell;
class NavigatorTransferable;
class QdNavigatorWin;

/** The string a shape is listed under when show-all-shapes lists the unnamed ones too
    ("%1" is its place in its list, from 1). */
inline constexpr sal_uInt16 STR_NAVIGATOR_SHAPE_BASE_NAME = 20720;
/** The error box of a file that cannot be opened for listing. */
inline constexpr sal_uInt16 STR_READ_DATA_ERROR = 20290;

/** Page entries carry this user value, shape entries their shape. */
inline void* const NAVIGATOR_PAGE_ENTRY = reinterpret_cast<void*>(1);

class QdPageObjsTLB : public QvTreeListBox, public DropTargetHelper, public QdFileContentsList
{
public:
    /** A tree of several selected entries, for a dialog that lists a file's slides and shapes
        to choose from (QdFileContentsListMaker). */
    static QdFileContentsList* MakeFileContentsList(::Window* pParent);
    ::Window& GetListWindow() override { return *this; }
    /** The file variant of Fill, its entry expanded at once. */
    void ListFile(const rtl::OUString& rFileURL, const rtl::OUString& rName) override;

    explicit QdPageObjsTLB(::Window* pParent);
    ~QdPageObjsTLB() override;

    void SetViewFrame(QfxViewFrame* pFrame) { mpFrame = pFrame; }
    QfxViewFrame* GetViewFrame() const { return mpFrame; }
    void SetShowAllShapes(bool bShowAllShapes, bool bFill);
    bool GetShowAllShapes() const { return mbShowAllShapes; }
    bool IsLinkableSelected() const { return mbLinkableSelected; }
    /** Whether a navigator tree has a drag going; shared by all trees. */
    static bool IsInDrag() { return sbIsInDrag; }

    /** Lists the pages of the document: standard pages, or with all pages the notes pages too
        and then the master pages; never the handout. */
    void Fill(const QdDrawDocument* pDoc, bool bAllPages, const rtl::OUString& rDocName);
    /** Whether the tree still lists exactly the standard pages and named shapes of the
        document (which becomes the tree's when given). */
    bool IsEqualToDoc(const QdDrawDocument* pDoc = nullptr);
    const QdDrawDocument* GetDoc() const { return mpDoc; }
    const rtl::OUString& GetDocName() const { return maDocName; }

    /** Lists a file as one entry of that name whose pages and named shapes are listed when it
        is expanded; nothing is loaded before. */
    void Fill(const rtl::OUString& rFileURL, const rtl::OUString& rDocName);
    /** The file the tree lists (Fill with a file); empty while it lists an open document. */
    const rtl::OUString& GetListedFile() const { return maFile; }
    /** The document of a file, loaded once by a document shell of its own (so that its pages
        and shapes can be dragged into a document) and kept until another file is asked for or
        the tree goes; null (after an error box) when it cannot be loaded. */
    const QdDrawDocument* GetBookmarkDoc(const rtl::OUString& rFileURL);
    /** Closes the document GetBookmarkDoc read: a listed file is one entry again, read anew
        when it is expanded. */
    void CloseBookmarkDoc();
    /** What the listed file holds: with nType 0 the real names of its slides, else the names
        of all its shapes that have one (groups and their members included), slide after
        slide; empty when no file is listed or it cannot be read (after an error box). */
    std::vector<rtl::OUString> GetBookmarkList(sal_uInt16 nType);
    /** A listed file's entry, expanded, gets its pages with their named shapes below each. */
    void RequestingChilds(QvLBoxEntry* pParent) override;

    /** A file dropped from another program (a file name offered) goes to the navigator,
        which lists it; no navigator drag may be going. */
    sal_Int8 AcceptDrop(const AcceptDropEvent& rEvt) override;
    sal_Int8 ExecuteDrop(const ExecuteDropEvent& rEvt) override;

    /** The name a shape is listed under; empty: it is not listed. */
    rtl::OUString GetObjectName(const QdrObject* pObject, bool bCreate = true) const;
    /** The first entry in tree order with that text becomes the current one. */
    bool SelectEntry(const rtl::OUString& rName);
    /** Whether the first entry of that text is expanded with a selected child. */
    bool HasSelectedChilds(const rtl::OUString& rName);
    rtl::OUString GetSelectEntry() const;
    /** The texts of the selected entries at that depth (0 the pages). */
    std::vector<rtl::OUString> GetSelectEntryList(sal_uInt16 nDepth) const override;
    /** True unless a custom show is in use and the page is not one of its pages. */
    bool PageBelongsToCurrentShow(const QdPage* pPage) const;

    /** Moves the entry's shape behind the target's shape in the navigation order of its page,
        or to its front when the target is the page. The target is raised to the page or the
        page's top-level shape; false (nothing moves) when either has no shape or page, or the
        shape is no longer on that page. */
    bool NotifyMoving(QvLBoxEntry* pTarget, QvLBoxEntry* pEntry);

    void KeyInput(const KeyEvent& rKEvt) override;
    void SelectHdl() override;
    /** A shape's entry dragged with the left button onto another entry of its slide moves it
        there (NotifyMoving); an entry dragged out of the tree and let go over the frame's main
        view is dropped there as the navigator's drag mode says (NavigatorTransferable). */
    void MouseButtonDown(const MouseEvent& rMEvt) override;
    void MouseMove(const MouseEvent& rMEvt) override;
    void MouseButtonUp(const MouseEvent& rMEvt) override;

private:
    void AddShapeList(const QdrObjList& rList, QdrObject* pShape, const rtl::OUString& rName,
                      bool bExcluded, QvLBoxEntry* pParent);
    /** The page a top-level entry stands for, by its place among the listed pages. */
    const QdPage* PageOfEntry(const QvLBoxEntry* pPageEntry) const;
    /** The navigator window the tree stands in, or null. */
    QdNavigatorWin* navigator() const;
    /** The dragged entry as a bookmark in a drag of its own, unless the mode is none. */
    void startDragOut();

    const QdDrawDocument* mpDoc = nullptr;
    rtl::OUString maDocName;
    /** Whether the entry stands for a page: a top-level entry, or for a file the entries
        below the file's. */
    bool IsPageEntry(const QvLBoxEntry* pEntry) const;
    // Declared before the entries' users: the listed file's document outlives the listing.
    std::unique_ptr<DrawDocShell> mpBookmarkShell;
    rtl::OUString maBookmarkFile;
    /** The file listed by the file variant of Fill; empty while a document is listed. */
    rtl::OUString maFile;
    QfxViewFrame* mpFrame = nullptr;
    bool mbLinkableSelected = false;
    bool mbShowAllShapes = false;
    bool mbShowAllPages = false;
    /** The pages listed, in the order of the top-level entries. */
    std::vector<const QdPage*> maPages;
    /** The entry pressed on for a move, and where; whether the pointer has left it since. */
    QvLBoxEntry* mpDragEntry = nullptr;
    Point maDragStart;
    bool mbDragging = false;
    rtl::Reference<NavigatorTransferable> mxDragOut;
    /** The entry of a drag out of the tree while it is let go over the tree again. */
    QvLBoxEntry* mpDroppedEntry = nullptr;
    static bool sbIsInDrag;
};

/** The members of a list in its navigation order (those added after the order was made last). */
std::vector<QdrObject*> NavigationOrder(const QdrObjList& rList);
} // namespace qd
