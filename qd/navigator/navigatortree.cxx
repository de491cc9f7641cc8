// The navigator's page and shape tree: filling it from a document, naming shapes, comparing it
// with the document, selection by name, Return as a double click, and moving a shape's place in
// its page's navigation order.

#include <navigator/navigatortree.hxx>

#include <docmodel/cusshow.hxx>
#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <docshell/drawdocshell.hxx>

#include <appframe/docfile.hxx>
#include <navigator/navigatordrag.hxx>
#include <navigator/navigatorwin.hxx>
#include <viewshell/viewshell.hxx>
#include <viewshell/viewshellbase.hxx>
#include <viewshell/window.hxx>
#include <modulebase/qdresid.hxx>

#include <appframe/viewfrm.hxx>
#include <basetools/poly.hxx>
#include <guikit/bitmapex.hxx>
#include <guikit/event.hxx>
#include <guikit/image.hxx>
#include <guikit/msgbox.hxx>
#include <storagekit/exchange.hxx>
#include <guikit/virdev.hxx>
#include <shapekit/svdoole2.hxx>
#include <shapekit/svdpage.hxx>
#include <shapekit/svdtypes.hxx>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace qd
{
// One flag for every tree of this class: MouseMove sets it once a press has become a drag, and
// MouseButtonUp clears it. While it is set, neither AcceptDrop nor ExecuteDrop takes a file, in
// whichever tree the drag began.
bool QdPageObjsTLB::sbIsInDrag = false;

namespace
{
// An identifier is unique only within its inventor, so both are compared: an object of another
// inventor may carry the same number and still be something else.
bool isDrawingLayerObject(const QdrObject& rObject, sal_uInt16 nIdentifier)
{
    return rObject.GetObjInventor() == QdrInventor && rObject.GetObjIdentifier() == nIdentifier;
}

// GetName is called through a const_cast so that callers can keep the const pages they get from a
// const document.
rtl::OUString pageName(const QdPage& rPage)
{
    return const_cast<QdPage&>(rPage).GetName();
}

/** 0 for a page's entry, 1 for its shapes, more for groups' members. */
sal_uInt16 depthOf(const QvLBoxEntry* pEntry)
{
    sal_uInt16 n = 0;
    for (const QvLBoxEntry* p = pEntry->GetParent(); p; p = p->GetParent())
        ++n;
    return n;
}

// The tree's icons, drawn once: a sheet for a page (greyed and struck through when the show
// leaves it out, with small shapes on it when its shapes are listed), two squares for a group,
// a chart for an object, a landscape for a picture, a square and a disc for any other shape,
// a folder for a listed file.
enum TreeIcon
{
    // The values double as indexes into the vector that treeIcon builds, so they must stay
    // consecutive from 0.
    ICON_PAGE,
    ICON_PAGE_SHAPES,
    ICON_EXCLUDED,
    ICON_EXCLUDED_SHAPES,
    ICON_GROUP,
    ICON_OLE,
    ICON_GRAPHIC,
    ICON_SHAPE,
    ICON_DOCUMENT,
    // Not an icon but the bound of treeIcon's loop; it has to stay last, and it must not be passed
    // to treeIcon, whose vector ends one before it.
    ICON_COUNT
};

// Width and height of each icon in pixels; the drawing functions use fixed coordinates from 0 to
// 13, so a new edge means new coordinates there too.
constexpr long ICON_EDGE = 14;
// Background that treeIcon turns transparent. An icon must not draw with this colour, or those
// pixels would become holes.
const Color ICON_CLEAR(0xFF, 0x00, 0xFF);
const Color ICON_OUTLINE(0x50, 0x50, 0x50);

void drawSheet(VirtualDevice& rDev, bool bExcluded)
{
    rDev.SetLineColor(bExcluded ? Color(0xA0, 0xA0, 0xA0) : ICON_OUTLINE);
    rDev.SetFillColor(bExcluded ? Color(0xE8, 0xE8, 0xE8) : Color(0xFF, 0xFF, 0xFF));
    // The outline leaves out the top right corner, from (8, 0) to (11, 3); the two lines drawn
    // afterwards complete it as a folded corner.
    const Point aSheet[] = {Point(2, 0),   Point(8, 0),  Point(11, 3),
                            Point(11, 13), Point(2, 13), Point(2, 0)};
    rDev.DrawPolygon(Polygon(6, aSheet));
    rDev.DrawLine(Point(8, 0), Point(8, 3));
    rDev.DrawLine(Point(8, 3), Point(11, 3));
}

void drawSmallShapes(VirtualDevice& rDev, long nX, long nY)
{
    // Without a line colour the shapes have no border, which would take up much of a square only 4
    // pixels wide.
    rDev.SetLineColor();
    rDev.SetFillColor(Color(0x33, 0x66, 0xCC));
    rDev.DrawRect(Rectangle(Point(nX, nY), Size(4, 4)));
    rDev.SetFillColor(Color(0xE0, 0x60, 0x20));
    rDev.DrawEllipse(Rectangle(Point(nX + 3, nY + 3), Size(4, 4)));
}

void drawIcon(VirtualDevice& rDev, TreeIcon eIcon)
{
    switch (eIcon)
    {
    case ICON_PAGE:
    case ICON_PAGE_SHAPES:
    case ICON_EXCLUDED:
    case ICON_EXCLUDED_SHAPES:
    {
        const bool bExcluded = eIcon == ICON_EXCLUDED || eIcon == ICON_EXCLUDED_SHAPES;
        drawSheet(rDev, bExcluded);
        if (eIcon == ICON_PAGE_SHAPES || eIcon == ICON_EXCLUDED_SHAPES)
            drawSmallShapes(rDev, 3, 5);
        // The stroke comes last so that it runs over the sheet and over the small shapes as well.
        if (bExcluded)
        {
            rDev.SetLineColor(Color(0xC0, 0x20, 0x20));
            rDev.DrawLine(Point(1, 12), Point(12, 1));
        }
        break;
    }
    case ICON_GROUP:
        rDev.SetLineColor(ICON_OUTLINE);
        rDev.SetFillColor(Color(0x99, 0xBB, 0xEE));
        rDev.DrawRect(Rectangle(Point(1, 1), Size(8, 8)));
        rDev.SetFillColor(Color(0xEE, 0xCC, 0x66));
        rDev.DrawRect(Rectangle(Point(5, 5), Size(8, 8)));
        break;
    case ICON_OLE:
        rDev.SetLineColor(ICON_OUTLINE);
        rDev.SetFillColor(Color(0xFF, 0xFF, 0xFF));
        rDev.DrawRect(Rectangle(Point(0, 1), Size(ICON_EDGE, 12)));
        rDev.SetLineColor();
        rDev.SetFillColor(Color(0x33, 0x99, 0x33));
        // Each bar starts 2 pixels higher and is 2 pixels taller than the one before, so they
        // share a base line: tops 9, 7, 5 with heights 3, 5, 7 all add up to 12.
        for (long i = 0; i < 3; ++i)
            rDev.DrawRect(Rectangle(Point(3 + i * 3, 9 - i * 2), Size(2, 3 + i * 2)));
        break;
    case ICON_GRAPHIC:
    {
        rDev.SetLineColor(ICON_OUTLINE);
        rDev.SetFillColor(Color(0x99, 0xCC, 0xFF));
        rDev.DrawRect(Rectangle(Point(0, 1), Size(ICON_EDGE, 12)));
        rDev.SetLineColor();
        rDev.SetFillColor(Color(0x44, 0x99, 0x44));
        const Point aHill[] = {Point(1, 12), Point(6, 6),   Point(9, 9),
                               Point(12, 7), Point(12, 12), Point(1, 12)};
        rDev.DrawPolygon(Polygon(6, aHill));
        break;
    }
    case ICON_DOCUMENT:
    {
        rDev.SetLineColor(Color(0x80, 0x60, 0x10));
        rDev.SetFillColor(Color(0xF0, 0xD0, 0x70));
        const Point aFolder[] = {Point(0, 2),   Point(5, 2),  Point(6, 4), Point(13, 4),
                                 Point(13, 12), Point(0, 12), Point(0, 2)};
        rDev.DrawPolygon(Polygon(7, aFolder));
        break;
    }
    case ICON_SHAPE:
    case ICON_COUNT:
        rDev.SetLineColor();
        rDev.SetFillColor(Color(0x33, 0x66, 0xCC));
        rDev.DrawRect(Rectangle(Point(1, 1), Size(7, 7)));
        rDev.SetFillColor(Color(0xE0, 0x60, 0x20));
        rDev.DrawEllipse(Rectangle(Point(5, 5), Size(8, 8)));
        break;
    }
}

// The icons are made on the first call and kept until the program ends, so the returned reference
// stays valid. The loop appends them in the order of the enum, which is why the enum value can be
// used as the index.
const Image& treeIcon(TreeIcon eIcon)
{
    static const std::vector<Image> aIcons = []
    {
        std::vector<Image> aMade;
        const Size aSize(ICON_EDGE, ICON_EDGE);
        for (int n = 0; n < ICON_COUNT; ++n)
        {
            VirtualDevice aDev;
            aDev.SetOutputSizePixel(aSize);
            aDev.SetLineColor();
            // The whole device is first filled with the clear colour; what drawIcon leaves
            // untouched is then masked out by the BitmapEx.
            aDev.SetFillColor(ICON_CLEAR);
            aDev.DrawRect(Rectangle(Point(), aSize));
            drawIcon(aDev, TreeIcon(n));
            aMade.emplace_back(BitmapEx(aDev.GetBitmap(Point(), aSize), ICON_CLEAR));
        }
        return aMade;
    }();
    return aIcons[eIcon];
}

// Groups get no icon of their own here: AddShapeList picks ICON_GROUP itself, and in the flat list
// of a file a group looks like any other shape.
TreeIcon iconOfShape(const QdrObject& rObject)
{
    if (isDrawingLayerObject(rObject, OBJ_OLE2))
        return ICON_OLE;
    if (isDrawingLayerObject(rObject, OBJ_GRAF))
        return ICON_GRAPHIC;
    return ICON_SHAPE;
}

/** Every member of the list, groups' members after their group, in navigation order. */
void collectDeep(const QdrObjList& rList, std::vector<QdrObject*>& rOut)
{
    for (QdrObject* pObject : NavigationOrder(rList))
    {
        rOut.push_back(pObject);
        if (const QdrObjList* pSub = pObject->GetSubList())
            collectDeep(*pSub, rOut);
    }
}
} // namespace

// Returns each object of the list once, whether or not a navigation order was set. Members of
// groups are not included; collectDeep adds those.
std::vector<QdrObject*> NavigationOrder(const QdrObjList& rList)
{
    std::vector<QdrObject*> aOrder;
    const sal_uInt32 nCount = rList.GetObjCount();
    // Without an order of its own the list's sequence is the navigation order, and the merging
    // below is not needed.
    if (!rList.HasObjectNavigationOrder())
    {
        for (sal_uInt32 i = 0; i < nCount; ++i)
            aOrder.push_back(rList.GetObj(i));
        return aOrder;
    }
    // The order refers to its members weakly: one deleted leaves a gap, one added is not in it.
    for (sal_uInt32 i = 0; i < nCount; ++i)
        if (QdrObject* pObject = rList.GetObjectForNavigationPosition(i))
            aOrder.push_back(pObject);
    // Objects the order did not yield follow in list order. With A, B, C in the list and an order
    // that gives only C and A, the result is C, A, B.
    for (sal_uInt32 i = 0; i < nCount; ++i)
        if (std::find(aOrder.begin(), aOrder.end(), rList.GetObj(i)) == aOrder.end())
            aOrder.push_back(rList.GetObj(i));
    return aOrder;
}

QdPageObjsTLB::QdPageObjsTLB(::Window* pParent) : QvTreeListBox(pParent), DropTargetHelper(this) {}

QdPageObjsTLB::~QdPageObjsTLB()
{
    // The entries may stand for shapes of the file's document.
    Clear();
}

// Returns the document of the given file, loading it if it is not the one already open. At most
// one file is held at a time, so asking for another closes the previous one and makes pointers
// into its document invalid. On a failed load the user gets a message, the result is null and no
// file is open.
const QdDrawDocument* QdPageObjsTLB::GetBookmarkDoc(const rtl::OUString& rFileURL)
{
    // The open document is reused as it was read; a later change of the file on disk shows only
    // after the shell has been closed and the file loaded again.
    if (mpBookmarkShell && rFileURL == maBookmarkFile)
        return mpBookmarkShell->GetDoc();
    // If the tree still shows the old file's document, its entries and page pointers must go
    // before the shell is destroyed, since they would otherwise refer to deleted pages. While a
    // file is merely listed and not yet expanded, mpDoc is null and the tree is left alone.
    if (mpBookmarkShell && mpDoc == mpBookmarkShell->GetDoc())
    {
        Clear();
        mpDoc = nullptr;
        maPages.clear();
    }
    mpBookmarkShell.reset();
    maBookmarkFile = rtl::OUString();
    // A shell of its own, with the file as its medium: a drag names the file, and a drop
    // copies from the shell's document.
    auto pShell = std::make_unique<DrawDocShell>(0, true, DOCUMENT_TYPE_IMPRESS);
    QfxMedium aMedium(rFileURL, STREAM_STD_READ);
    if (!pShell->Load(aMedium) || !pShell->GetDoc())
    {
        ErrorBox(this, WB_OK, QdResId(STR_READ_DATA_ERROR).toString()).Execute();
        return nullptr;
    }
    pShell->SetMedium(new QfxMedium(rFileURL, STREAM_STD_READ));
    // The members are set only after the load has succeeded, so mpBookmarkShell, when not null,
    // has a document and maBookmarkFile names its file.
    mpBookmarkShell = std::move(pShell);
    maBookmarkFile = rFileURL;
    return mpBookmarkShell->GetDoc();
}

void QdPageObjsTLB::CloseBookmarkDoc()
{
    if (!mpBookmarkShell)
        return;
    // The entries below a listed file stand for its document's pages: they go first.
    if (!maFile.isEmpty())
    {
        const rtl::OUString aFile = maFile, aName = maDocName;
        // Listing the file again leaves its single, closed entry and resets mpDoc and maPages, so
        // nothing refers to the document when the shell goes. Expanding that entry later loads the
        // file anew.
        Fill(aFile, aName);
    }
    else if (mpDoc == mpBookmarkShell->GetDoc())
    {
        Clear();
        mpDoc = nullptr;
        maPages.clear();
    }
    mpBookmarkShell.reset();
    maBookmarkFile = rtl::OUString();
}

QdFileContentsList* QdPageObjsTLB::MakeFileContentsList(::Window* pParent)
{
    auto* pTree = new QdPageObjsTLB(pParent);
    pTree->SetSelectionMode(QV_MULTIPLE_SELECTION);
    return pTree;
}

// Fill only inserts the file's entry; expanding it is what makes RequestingChilds load the
// document and add the pages.
void QdPageObjsTLB::ListFile(const rtl::OUString& rFileURL, const rtl::OUString& rName)
{
    Fill(rFileURL, rName);
    if (QvLBoxEntry* pFile = First())
        Expand(pFile);
}

// Type 0 gives the names of the file's standard pages, any other type the names of their shapes,
// groups' members included and unnamed shapes left out. The list is empty when the tree shows no
// file or the file can't be read; the call may load the file first.
std::vector<rtl::OUString> QdPageObjsTLB::GetBookmarkList(sal_uInt16 nType)
{
    std::vector<rtl::OUString> aNames;
    const QdDrawDocument* pFileDoc = maFile.isEmpty() ? nullptr : GetBookmarkDoc(maFile);
    if (!pFileDoc)
        return aNames;
    for (sal_uInt16 i = 0; i < pFileDoc->GetQdPageCount(PK_STANDARD); ++i)
    {
        const QdPage* pPage = pFileDoc->GetQdPage(i, PK_STANDARD);
        if (nType == 0)
        {
            aNames.push_back(pPage->GetRealName());
            continue;
        }
        std::vector<QdrObject*> aShapes;
        collectDeep(*pPage, aShapes);
        for (const QdrObject* pObject : aShapes)
            if (rtl::OUString aName = GetObjectName(pObject); !aName.isEmpty())
                aNames.push_back(std::move(aName));
    }
    return aNames;
}

// Lists a file without opening it: the entry is marked as having children on demand. mpDoc must be
// null until they are requested, because GetBookmarkDoc clears the tree when mpDoc is the document
// it is about to close, and that would delete the very entry being expanded.
void QdPageObjsTLB::Fill(const rtl::OUString& rFileURL, const rtl::OUString& rDocName)
{
    Clear();
    maPages.clear();
    mpDoc = nullptr;
    maDocName = rDocName;
    maFile = rFileURL;
    InsertEntry(rDocName, treeIcon(ICON_DOCUMENT), nullptr, true, 0xFFFFFFFF, NAVIGATOR_PAGE_ENTRY);
}

void QdPageObjsTLB::RequestingChilds(QvLBoxEntry* pParent)
{
    // Only the root entry of a listed file that has no children yet is filled here; everything
    // else is left to the base class. The check for children keeps a second expansion from listing
    // the pages twice.
    if (!pParent || pParent->GetParent() || pParent->GetChildCount() || maFile.isEmpty())
    {
        QvTreeListBox::RequestingChilds(pParent);
        return;
    }
    const QdDrawDocument* pDoc = GetBookmarkDoc(maFile);
    // The entry stays without children after a failed load, so expanding it again tries once more.
    if (!pDoc)
        return;
    // From here on the tree stands for the file's document, which is where startDragOut finds the
    // shell to hand out.
    mpDoc = pDoc;
    for (sal_uInt16 i = 0, n = pDoc->GetQdPageCount(PK_STANDARD); i < n; ++i)
    {
        const QdPage* pPage = pDoc->GetQdPage(i, PK_STANDARD);
        maPages.push_back(pPage);
        QvLBoxEntry* pPageEntry = InsertEntry(pageName(*pPage), treeIcon(ICON_PAGE), pParent, false,
                                              0xFFFFFFFF, NAVIGATOR_PAGE_ENTRY);
        // One flat level: a file's shapes are listed, not rearranged.
        std::vector<QdrObject*> aShapes;
        collectDeep(*pPage, aShapes);
        bool bShapes = false;
        for (const QdrObject* pObject : aShapes)
            if (const rtl::OUString aName = GetObjectName(pObject); !aName.isEmpty())
            {
                // No shape pointer goes with the entry. SelectHdl therefore counts it as not
                // linkable, and NotifyMoving refuses to move it.
                InsertEntry(aName, treeIcon(iconOfShape(*pObject)), pPageEntry);
                bShapes = true;
            }
        if (bShapes)
            SetEntryImage(pPageEntry, treeIcon(ICON_PAGE_SHAPES));
    }
}

// Pages are the roots in a document's tree, but one level lower in a listed file's, where the root
// is the file itself.
bool QdPageObjsTLB::IsPageEntry(const QvLBoxEntry* pEntry) const
{
    if (!pEntry)
        return false;
    if (maFile.isEmpty())
        return pEntry->GetParent() == nullptr;
    return pEntry->GetParent() && !pEntry->GetParent()->GetParent();
}

sal_Int8 QdPageObjsTLB::AcceptDrop(const AcceptDropEvent& rEvt)
{
    const bool bFile = std::find(rEvt.maFormats.begin(), rEvt.maFormats.end(), QOT_FORMAT_FILE) !=
                       rEvt.maFormats.end();
    if (!rEvt.mbLeaving && !sbIsInDrag && bFile)
        return rEvt.mnAction;
    // The tree's own entry, brought back from outside, moves onto the entry under the pointer.
    const bool bMove = std::find(rEvt.maFormats.begin(), rEvt.maFormats.end(),
                                 GetTreeListBoxMoveFormat()) != rEvt.maFormats.end();
    // mpDroppedEntry is set only while MouseButtonUp drops the drag over this tree, so a move
    // coming from another tree is turned down here.
    return !rEvt.mbLeaving && bMove && mpDroppedEntry && GetEntry(rEvt.maPosPixel)
               ? DND_ACTION_MOVE
               : DND_ACTION_NONE;
}

sal_Int8 QdPageObjsTLB::ExecuteDrop(const ExecuteDropEvent& rEvt)
{
    // Asked first, so that a drop of the tree's own entry is never tried as a file, even when the
    // move fails.
    if (mpDroppedEntry)
    {
        // Only this tree's own drag moves an entry: its record names the tree.
        const TransferableDataHelper aData(rEvt.mxTransferable);
        com::tav::quor::orv::Sequence<sal_Int8> aRecord;
        const bool bOwn = aData.HasFormat(GetTreeListBoxMoveFormat()) &&
                          aData.GetSequence(QOT_FORMATSTR_ID_TREELISTBOX, aRecord) &&
                          QvTreeListBoxDragRecord::NamesSource(
                              std::vector<sal_Int8>(aRecord.getConstArray(),
                                                    aRecord.getConstArray() + aRecord.getLength()),
                              *this);
        QvLBoxEntry* pTarget = GetEntry(rEvt.maPosPixel);
        // NotifyMoving stands last because it does the work: on success it has refilled the tree,
        // and neither pTarget nor mpDroppedEntry may be used afterwards.
        const bool bMove =
            bOwn && pTarget && pTarget != mpDroppedEntry && NotifyMoving(pTarget, mpDroppedEntry);
        return bMove ? DND_ACTION_MOVE : DND_ACTION_NONE;
    }
    QdNavigatorWin* pNavigator = navigator();
    rtl::OUString aFile;
    if (sbIsInDrag || !pNavigator ||
        !TransferableDataHelper(rEvt.mxTransferable).GetString(QOT_FORMAT_FILE, aFile))
        return DND_ACTION_NONE;
    return pNavigator->OpenDroppedFile(aFile) ? rEvt.mnAction : DND_ACTION_NONE;
}

// Changes which unnamed shapes GetObjectName gives a name to and thereby which ones are listed.
// With bFill false only the setting is stored, and the entries stay as they are until the next
// filling.
void QdPageObjsTLB::SetShowAllShapes(bool bShowAllShapes, bool bFill)
{
    mbShowAllShapes = bShowAllShapes;
    if (!bFill)
        return;
    if (!maFile.isEmpty())
    {
        const rtl::OUString aFile = maFile;
        Fill(aFile, maDocName);
    }
    else
        Fill(mpDoc, mbShowAllPages, maDocName);
}

rtl::OUString QdPageObjsTLB::GetObjectName(const QdrObject* pObject, bool bCreate) const
{
    if (!pObject)
        return rtl::OUString();
    rtl::OUString aName = pObject->GetName();
    // An object without a name of its own goes by the name it is stored under in the document.
    if (aName.isEmpty() && isDrawingLayerObject(*pObject, OBJ_OLE2))
        if (const auto* pOle = dynamic_cast<const QdrOle2Obj*>(pObject))
            aName = pOle->GetPersistName();
    // The number is the shape's place in its list counted from 1: an unnamed shape with ordinal 4
    // gets 5 in place of %1. Such a name is not stored in the shape and changes when the shape's
    // ordinal does.
    if (bCreate && mbShowAllShapes && aName.isEmpty())
        aName = QdResId(STR_NAVIGATOR_SHAPE_BASE_NAME)
                    .toString()
                    .replaceFirst(u"%1", rtl::OUString::number(pObject->GetOrdNum() + 1));
    return aName;
}

// Anything that leaves no particular custom show to test counts as belonging: no document, no
// page, custom shows switched off, or no current show. Only a page missing from the current show
// gives false, and Fill then marks it as excluded.
bool QdPageObjsTLB::PageBelongsToCurrentShow(const QdPage* pPage) const
{
    if (!mpDoc || !pPage)
        return true;
    auto* pDoc = const_cast<QdDrawDocument*>(mpDoc);
    if (!pDoc->getPresentationSettings().mbCustomShow)
        return true;
    const QdCustomShowList* pShows = pDoc->GetCustomShowList(false);
    const QdCustomShow* pShow = pShows ? pShows->GetCurObject() : nullptr;
    return !pShow || pShow->Contains(pPage);
}

void QdPageObjsTLB::Fill(const QdDrawDocument* pDoc, bool bAllPages, const rtl::OUString& rDocName)
{
    // Read before Clear, which deletes the entries. Only the name survives the refill, so of
    // several entries with the same name the first one gets selected at the end.
    const rtl::OUString aSelected = GetSelectEntry();
    Clear();
    maPages.clear();
    maFile = rtl::OUString();
    mpDoc = pDoc;
    maDocName = rDocName;
    mbShowAllPages = bAllPages;
    if (!pDoc)
        return;
    for (sal_uInt16 i = 0, n = pDoc->GetPageCount(); i < n; ++i)
    {
        const auto* pPage = dynamic_cast<const QdPage*>(pDoc->GetPage(i));
        if (!pPage || pPage->GetPageKind() == PK_HANDOUT)
            continue;
        if (!mbShowAllPages && pPage->GetPageKind() != PK_STANDARD)
            continue;
        const bool bExcluded = pPage->IsExcluded() || !PageBelongsToCurrentShow(pPage);
        // maPages must grow in step with the root entries, here and for the master pages below:
        // PageOfEntry takes the nth root entry for the nth page. A page skipped above is in
        // neither.
        maPages.push_back(pPage);
        AddShapeList(*pPage, nullptr, pageName(*pPage), bExcluded, nullptr);
    }
    if (mbShowAllPages)
        for (sal_uInt16 i = 0, n = pDoc->GetMasterPageCount(); i < n; ++i)
            if (const auto* pPage = dynamic_cast<const QdPage*>(pDoc->GetMasterPage(i)))
            {
                maPages.push_back(pPage);
                AddShapeList(*pPage, nullptr, pageName(*pPage), false, nullptr);
            }
    if (!aSelected.isEmpty())
        SelectEntry(aSelected);
}

// The icon tells pages, pages the show leaves out and groups apart; a page whose shapes are
// listed shows them on its sheet.
void QdPageObjsTLB::AddShapeList(const QdrObjList& rList, QdrObject* pShape,
                                 const rtl::OUString& rName, bool bExcluded, QvLBoxEntry* pParent)
{
    const TreeIcon eIcon = bExcluded ? ICON_EXCLUDED : pShape ? ICON_GROUP : ICON_PAGE;
    QvLBoxEntry* pEntry = InsertEntry(rName, treeIcon(eIcon), pParent, false, 0xFFFFFFFF,
                                      pShape ? static_cast<void*>(pShape) : NAVIGATOR_PAGE_ENTRY);
    bool bChildren = false;
    for (QdrObject* pObject : NavigationOrder(rList))
    {
        const rtl::OUString aName = GetObjectName(pObject);
        if (aName.isEmpty())
            continue;
        bChildren = true;
        // Having a sublist is not enough: an object that has one without being a group is listed
        // as a single shape.
        if (const QdrObjList* pSub = pObject->GetSubList();
            pSub && isDrawingLayerObject(*pObject, OBJ_GRUP))
            AddShapeList(*pSub, pObject, aName, false, pEntry);
        else
            InsertEntry(aName, treeIcon(iconOfShape(*pObject)), pEntry, false, 0xFFFFFFFF, pObject);
    }
    // Whether a page has listed shapes is known only after the loop, so the icon chosen at the top
    // is replaced here. Groups keep theirs.
    if (bChildren && !pShape)
        SetEntryImage(pEntry, treeIcon(bExcluded ? ICON_EXCLUDED_SHAPES : ICON_PAGE_SHAPES));
}

bool QdPageObjsTLB::IsEqualToDoc(const QdDrawDocument* pDoc)
{
    if (pDoc)
        mpDoc = pDoc;
    if (!mpDoc)
        return false;
    // Tree and document are walked side by side and only the texts are compared, so a shape
    // replaced by another of the same name is no difference.
    QvLBoxEntry* pEntry = First();
    for (sal_uInt16 i = 0, n = mpDoc->GetQdPageCount(PK_STANDARD); i < n; ++i)
    {
        const QdPage* pPage = mpDoc->GetQdPage(i, PK_STANDARD);
        if (!pEntry || pEntry->GetText() != pageName(*pPage))
            return false;
        pEntry = Next(pEntry);
        std::vector<QdrObject*> aShapes;
        collectDeep(*pPage, aShapes);
        for (const QdrObject* pObject : aShapes)
        {
            const rtl::OUString aName = GetObjectName(pObject);
            if (aName.isEmpty())
                continue;
            if (!pEntry || pEntry->GetText() != aName)
                return false;
            pEntry = Next(pEntry);
        }
    }
    // Entries left over after the last page are a difference too, for example when the document's
    // last shape has been deleted.
    return pEntry == nullptr;
}

// Selects the first entry with this name in tree order. An empty or unknown name returns false and
// leaves the selection as it was.
bool QdPageObjsTLB::SelectEntry(const rtl::OUString& rName)
{
    if (rName.isEmpty())
        return false;
    for (QvLBoxEntry* pEntry = First(); pEntry; pEntry = Next(pEntry))
        if (pEntry->GetText() == rName)
        {
            // The current entry is the one selected: in single selection it replaces the last.
            for (QvLBoxEntry* p = FirstSelected(); p; p = FirstSelected())
                Select(p, false);
            // Opens every level above the entry, so that it isn't selected inside a closed branch.
            for (QvLBoxEntry* pUp = pEntry->GetParent(); pUp; pUp = pUp->GetParent())
                Expand(pUp);
            Select(pEntry);
            return true;
        }
    return false;
}

// Looks only at the first entry with this name and its direct children; a selected member of a
// group does not count for the page. A closed entry gives false.
bool QdPageObjsTLB::HasSelectedChilds(const rtl::OUString& rName)
{
    for (QvLBoxEntry* pEntry = First(); pEntry; pEntry = Next(pEntry))
    {
        if (pEntry->GetText() != rName)
            continue;
        if (!IsExpanded(pEntry))
            return false;
        for (size_t i = 0; i < pEntry->GetChildCount(); ++i)
            if (IsSelected(pEntry->GetChild(i)))
                return true;
        return false;
    }
    return false;
}

// This is the current entry's text, which need not be a selected one when several can be selected.
rtl::OUString QdPageObjsTLB::GetSelectEntry() const
{
    const QvLBoxEntry* pEntry = GetCurEntry();
    return pEntry ? pEntry->GetText() : rtl::OUString();
}

std::vector<rtl::OUString> QdPageObjsTLB::GetSelectEntryList(sal_uInt16 nDepth) const
{
    std::vector<rtl::OUString> aList;
    for (QvLBoxEntry* pEntry = FirstSelected(); pEntry; pEntry = NextSelected(pEntry))
    {
        if (depthOf(pEntry) == nDepth)
            aList.push_back(pEntry->GetText());
    }
    return aList;
}

// Maps a root entry to its page by position, relying on maPages having the order of the roots. In
// a listed file the pages lie below the file's entry, so they give null, and that also stops
// NotifyMoving there.
const QdPage* QdPageObjsTLB::PageOfEntry(const QvLBoxEntry* pPageEntry) const
{
    if (!pPageEntry || pPageEntry->GetParent())
        return nullptr;
    const QdPage* pPage = nullptr;
    for (sal_uInt32 i = 0; i < maPages.size() && !pPage; ++i)
        if (GetEntry(nullptr, i) == pPageEntry)
            pPage = maPages[i];
    // The tree may be older than the document: only a page it still has counts.
    if (!pPage || !mpDoc)
        return nullptr;
    // The stored pointer is only compared with the document's pages and not followed, since the
    // page behind it may have been deleted.
    for (sal_uInt16 i = 0, n = mpDoc->GetPageCount(); i < n; ++i)
        if (mpDoc->GetPage(i) == pPage)
            return pPage;
    for (sal_uInt16 i = 0, n = mpDoc->GetMasterPageCount(); i < n; ++i)
        if (mpDoc->GetMasterPage(i) == pPage)
            return pPage;
    return nullptr;
}

// Puts a shape right behind the target in its page's navigation order, or first when the target is
// the page. Returns false and changes nothing if the shape is not at the top level of the target's
// page, so neither a group's member nor a shape of another page can be moved.
bool QdPageObjsTLB::NotifyMoving(QvLBoxEntry* pTarget, QvLBoxEntry* pEntry)
{
    if (!pTarget || !pEntry || !IsValid(pTarget) || !IsValid(pEntry))
        return false;
    // The destination is the target's page, or the page's top-level shape it lies in.
    QvLBoxEntry* pDestination = pTarget;
    while (depthOf(pDestination) > 1)
        pDestination = pDestination->GetParent();
    QvLBoxEntry* pPageEntry = depthOf(pDestination) == 0 ? pDestination : pDestination->GetParent();
    const QdPage* pPage = PageOfEntry(pPageEntry);
    void* pMoved = pEntry->GetUserData();
    if (!pPage || !pMoved || pMoved == NAVIGATOR_PAGE_ENTRY || !pDestination->GetUserData())
        return false;
    // The tree may be older than the document: only a shape still on that page is moved.
    const std::vector<QdrObject*> aOrder = NavigationOrder(*pPage);
    auto* pShape = static_cast<QdrObject*>(pMoved);
    if (std::find(aOrder.begin(), aOrder.end(), pShape) == aOrder.end())
        return false;
    sal_uInt32 nPosition = 0;
    if (pDestination != pPageEntry)
    {
        auto it = std::find(aOrder.begin(), aOrder.end(),
                            static_cast<QdrObject*>(pDestination->GetUserData()));
        if (it == aOrder.end())
            return false;
        // With the order A, B, C, D, moving D onto B gives 1 + 1 = 2, hence A, B, D, C. Moving A
        // onto C gives 2 + 1 = 3, less one because A is taken out ahead of C, so 2 and B, C, A, D.
        nPosition = sal_uInt32(it - aOrder.begin()) + 1;
        // Taking the shape out first shifts the places behind it by one.
        const auto itMoved = std::find(aOrder.begin(), aOrder.end(), pShape);
        if (itMoved < it)
            --nPosition;
    }
    const_cast<QdPage*>(pPage)->SetObjectNavigationPosition(*pShape, nPosition);
    // The refill deletes all entries, including pTarget and pEntry; callers must not touch them
    // after a true result. The moved shape is found again by its name.
    Fill(mpDoc, mbShowAllPages, maDocName);
    SelectEntry(GetObjectName(pShape));
    return true;
}

void QdPageObjsTLB::KeyInput(const KeyEvent& rKEvt)
{
    if (rKEvt.GetKeyCode().GetCode() != KEY_RETURN || rKEvt.GetKeyCode().GetModifier())
    {
        QvTreeListBox::KeyInput(rKEvt);
        return;
    }
    // Return acts as a double click, after toggling an entry that has children.
    if (QvLBoxEntry* pCurrent = GetCurEntry(); pCurrent && pCurrent->HasChildren())
    {
        if (IsExpanded(pCurrent))
            Collapse(pCurrent);
        else
            Expand(pCurrent);
    }
    DoubleClickHdl();
}

void QdPageObjsTLB::MouseButtonDown(const MouseEvent& rMEvt)
{
    QvTreeListBox::MouseButtonDown(rMEvt);
    // The base class's handling may have destroyed the window; no member may be touched then.
    if (!Window::IsAlive(this))
        return;
    QvLBoxEntry* pEntry = GetEntry(rMEvt.GetPosPixel());
    mbDragging = false;
    mpDragEntry = nullptr;
    if (rMEvt.IsLeft() && rMEvt.GetClicks() == 1 && pEntry)
    {
        mpDragEntry = pEntry;
        maDragStart = rMEvt.GetPosPixel();
        // With the mouse captured, moves and the release still arrive here after the pointer has
        // left the tree.
        CaptureMouse();
    }
}

void QdPageObjsTLB::MouseMove(const MouseEvent& rMEvt)
{
    QvTreeListBox::MouseMove(rMEvt);
    if (!mpDragEntry || !rMEvt.IsLeft())
        return;
    // Half an entry's height is a drag, not a shaky click.
    const long nDistance = std::abs(rMEvt.GetPosPixel().Y() - maDragStart.Y());
    if (!mbDragging && nDistance > GetEntryHeight() / 2)
    {
        mbDragging = true;
        sbIsInDrag = true;
    }
    // Out of the tree the entry goes along as a bookmark, for a drawing view to take.
    if (mbDragging && !mxDragOut.is() &&
        !Rectangle(Point(), GetOutputSizePixel()).IsInside(rMEvt.GetPosPixel()))
        startDragOut();
}

QdNavigatorWin* QdPageObjsTLB::navigator() const
{
    for (::Window* p = GetParent(); p; p = p->GetParent())
        if (auto* pNavigator = dynamic_cast<QdNavigatorWin*>(p))
            return pNavigator;
    return nullptr;
}

void QdPageObjsTLB::startDragOut()
{
    const QdNavigatorWin* pNavigator = navigator();
    DrawDocShell* pDocShell = mpDoc ? mpDoc->GetDocSh() : nullptr;
    // The entry is checked again because the tree may have been refilled since the button went
    // down.
    if (!pNavigator || !pDocShell || !IsValid(mpDragEntry) ||
        pNavigator->GetDragMode() == NAVIGATOR_DRAGTYPE_NONE)
        return;
    const NavigatorDragMode eMode = pNavigator->GetDragMode();
    // a listed file's own entry is neither a page nor a shape
    if (!maFile.isEmpty() && !mpDragEntry->GetParent())
        return;
    mxDragOut = new NavigatorTransferable(*pDocShell, GetEntryText(mpDragEntry),
                                          IsPageEntry(mpDragEntry), eMode, this);
    NavigatorTransferable::RegisterDrop();
    mxDragOut->StartDrag(this,
                         eMode == NAVIGATOR_DRAGTYPE_LINK ? DND_ACTION_LINK : DND_ACTION_COPYMOVE);
}

// The window of the frame's main view under the screen point, and where in it.
static qd::Window* mainViewWindowAt(QfxViewFrame* pFrame, const Point& rScreen, Point& rAt)
{
    auto* pBase = pFrame ? dynamic_cast<ViewShellBase*>(pFrame->GetViewShell()) : nullptr;
    const std::shared_ptr<ViewShell> pMain = pBase ? pBase->GetMainViewShell() : nullptr;
    qd::Window* pWindow = pMain ? pMain->GetActiveWindow() : nullptr;
    if (!pWindow || !pWindow->IsVisible())
        return nullptr;
    rAt = pWindow->ScreenToOutputPixel(rScreen);
    return Rectangle(Point(), pWindow->GetOutputSizePixel()).IsInside(rAt) ? pWindow : nullptr;
}

void QdPageObjsTLB::MouseButtonUp(const MouseEvent& rMEvt)
{
    QvLBoxEntry* pEntry = mpDragEntry;
    const bool bMove = mbDragging && pEntry && pEntry->GetParent() && IsValid(pEntry);
    // The drag's state is taken into locals and reset before the base class and the drop run, so
    // code they call finds the tree idle and sbIsInDrag cleared.
    const rtl::Reference<NavigatorTransferable> xDragOut = std::move(mxDragOut);
    mxDragOut.clear();
    mpDragEntry = nullptr;
    mbDragging = false;
    sbIsInDrag = false;
    ReleaseMouse();
    QvTreeListBox::MouseButtonUp(rMEvt);
    if (xDragOut.is() && TransferableHelper::GetRunningDrag() == xDragOut.get())
    {
        // Let go over the tree itself: a move of the entry inside it.
        if (Rectangle(Point(), GetOutputSizePixel()).IsInside(rMEvt.GetPosPixel()))
        {
            // Set just for the length of the drop: this is how AcceptDrop and ExecuteDrop know the
            // drag is the tree's own and which entry it carries.
            mpDroppedEntry = IsValid(pEntry) ? pEntry : nullptr;
            TransferableHelper::DropRunningDrag(this, rMEvt.GetPosPixel(), DND_ACTION_MOVE);
            mpDroppedEntry = nullptr;
            return;
        }
        Point aAt;
        qd::Window* pTarget =
            mainViewWindowAt(mpFrame, OutputToScreenPixel(rMEvt.GetPosPixel()), aAt);
        const sal_Int8 nAction =
            xDragOut->GetDragType() == NAVIGATOR_DRAGTYPE_LINK ? DND_ACTION_LINK : DND_ACTION_COPY;
        // Without a window under the pointer the drag still has to be ended; it gets no target and
        // no action.
        TransferableHelper::DropRunningDrag(pTarget, aAt, pTarget ? nAction : DND_ACTION_NONE);
        return;
    }
    if (!bMove || !Window::IsAlive(this))
        return;
    if (QvLBoxEntry* pTarget = GetEntry(rMEvt.GetPosPixel()); pTarget && pTarget != pEntry)
        NotifyMoving(pTarget, pEntry);
}

// One selected entry without user data, such as a shape of a listed file, makes the selection not
// linkable. The flag is set before the base class is called, so a handler run from there sees the
// new value. An empty selection leaves it true.
void QdPageObjsTLB::SelectHdl()
{
    mbLinkableSelected = true;
    for (QvLBoxEntry* pEntry = FirstSelected(); pEntry && mbLinkableSelected;
         pEntry = NextSelected(pEntry))
        if (!pEntry->GetUserData())
            mbLinkableSelected = false;
    QvTreeListBox::SelectHdl();
}
} // namespace qd
