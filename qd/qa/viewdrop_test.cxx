// Drags of other data over the drawing view and their drops: a fill goes onto the shape under
// the pointer (its area when the drop lies well inside, its outline near the edge) and is
// framed by the drop marker while it hovers; a bookmark that nothing reads becomes the click
// action of the shape under it, or a URL button over empty space where the form layer
// makes one.
#include "drawediting.hxx"

#include <docmodel/anminfo.hxx>
#include <docshell/drawdocshell.hxx>
#include <view/view.hxx>

#include <appframe/docfile.hxx>
#include <basetools/stream.hxx>
#include <guikit/svapp.hxx>
#include <itemstore/itemset.hxx>
#include <offeredtransfer.hxx>
#include <shapekit/itemids.hxx>
#include <shapekit/svdlayer.hxx>
#include <shapekit/svdpool.hxx>
#include <shapekit/xexch.hxx>
#include <shapekit/xitems.hxx>
#include <storagekit/exchange.hxx>
#include <uitools/transfer.hxx>

namespace
{
namespace viewdroptest
{

constexpr Color PLUM(0x8E, 0x45, 0x85);

// Serialises a fill as a drag source would offer it: style and colour go into an item set limited
// to the fill range, XFillExchangeData writes that set to a memory stream, and the written bytes
// are returned as a copy, so they outlive pool, set and stream.
std::vector<sal_Int8> fillBytes(XFillStyle eStyle, const Color& rColor)
{
    QdrItemPool aPool;
    QfxItemSet aSet(aPool, XATTR_FILL_FIRST, XATTR_FILL_LAST);
    aSet.Put(XFillStyleItem(eStyle));
    aSet.Put(XFillColorItem(u"Plum", rColor));
    QvMemoryStream aStream;
    XFillExchangeData(aSet).Write(aStream);
    const auto* p = static_cast<const sal_Int8*>(aStream.GetData());
    return std::vector<sal_Int8>(p, p + aStream.GetSize());
}

// Offers a single format. A request for another format is answered with false, so what a drop does
// with this object rests on the bookmark alone.
class BookmarkTransfer : public TransferableHelper
{
public:
    explicit BookmarkTransfer(const rtl::OUString& rURL) : maBookmark{rURL, u"Go there"} {}

protected:
    void AddSupportedFormats() override { AddFormat(QOT_FORMATSTR_ID_NETSCAPE_BOOKMARK); }
    bool GetData(sal_uInt32 nFormat) override
    {
        return nFormat == QOT_FORMATSTR_ID_NETSCAPE_BOOKMARK && SetINetBookmark(maBookmark);
    }

private:
    INetBookmark maBookmark;
};

// accept() plays the hover and drop() the release; neither calls the other, so a test can drop
// without hovering first. The readers below fetch merged items, so a value counts whether it was
// set on the shape or comes from its defaults.
class ViewDrop : public qdtest::DrawEditingFixture
{
protected:
    // The hover carries format ids but no data, so the answer depends on what is offered, where,
    // with which action and on which layer. nLayer serves the locked layer check; the other
    // callers leave its default.
    sal_Int8 accept(const Point& rPixel, std::vector<sal_uInt32> aFormats,
                    sal_Int8 nAction = DND_ACTION_COPY, sal_uInt8 nLayer = 255)
    {
        AcceptDropEvent aOver;
        aOver.mnAction = nAction;
        aOver.maPosPixel = rPixel;
        aOver.maFormats = std::move(aFormats);
        return view().AcceptDrop(aOver, win(), &win(), 0xFFFF, nLayer);
    }
    // The caller's reference must last through the call: a temporary such as fill(...).get() does,
    // as it lives to the end of the full expression. settle() runs before the return, so callers
    // look at the state after it.
    sal_Int8 drop(const Point& rPixel, TransferableHelper* pData,
                  sal_Int8 nAction = DND_ACTION_COPY)
    {
        ExecuteDropEvent aDrop;
        aDrop.mnAction = nAction;
        aDrop.maPosPixel = rPixel;
        aDrop.mxTransferable = pData;
        const sal_Int8 nResult = view().ExecuteDrop(aDrop, win(), &win(), 0xFFFF, 255);
        settle();
        return nResult;
    }
    rtl::Reference<quortest::OfferedTransfer> fill(XFillStyle eStyle)
    {
        rtl::Reference<quortest::OfferedTransfer> xFill = new quortest::OfferedTransfer;
        xFill->Bytes(QOT_FORMATSTR_ID_XFA, fillBytes(eStyle, PLUM));
        return xFill;
    }
    static const XFillStyleItem& style(const QdrObject* p)
    {
        return static_cast<const XFillStyleItem&>(p->GetMergedItem(XATTR_FILLSTYLE));
    }
    static Color fillColour(const QdrObject* p)
    {
        return static_cast<const XFillColorItem&>(p->GetMergedItem(XATTR_FILLCOLOR))
            .GetColorValue();
    }
    static Color lineColour(const QdrObject* p)
    {
        return static_cast<const XLineColorItem&>(p->GetMergedItem(XATTR_LINECOLOR))
            .GetColorValue();
    }
};

// The rectangle spans 60..160 by 60..120. (110, 90) is its centre, 50 pixels from the left and
// right sides and 30 from top and bottom; (60, 90) sits on the left side itself. The first must
// change the fill and leave the line, the second the reverse, each in one undo step.
TEST_F(ViewDrop, AFillDroppedInsideAShapeFillsItAndOnItsEdgeColoursItsOutline)
{
    struct Case
    {
        const char* pWhere;
        Point aAt;
        bool bArea;
    };
    const Case aCases[] = {{"well inside", Point(110, 90), true},
                           {"on the left edge", Point(60, 90), false}};
    for (const Case& rCase : aCases)
    {
        QdrObject* pRect = drawRect(Point(60, 60), Point(160, 120));
        ASSERT_NE(nullptr, pRect);
        // With nothing marked, the drop can find its target by the pointer position alone.
        view().UnmarkAllObj();
        // Read from the shape rather than assumed: these are what the untouched half must keep and
        // what undo must bring back.
        const Color aFill = fillColour(pRect), aLine = lineColour(pRect);
        const sal_uInt16 nUndo = maUndoManager.GetUndoActionCount();
        drop(rCase.aAt, fill(XFILL_SOLID).get());
        EXPECT_EQ(maUndoManager.GetUndoActionCount(), nUndo + 1) << rCase.pWhere;
        EXPECT_EQ(style(pRect).GetValue(), XFILL_SOLID) << rCase.pWhere;
        EXPECT_EQ(fillColour(pRect), rCase.bArea ? PLUM : aFill) << rCase.pWhere;
        EXPECT_EQ(lineColour(pRect), rCase.bArea ? aLine : PLUM) << rCase.pWhere;
        EXPECT_EQ(page().GetObjCount(), 1u) << "a fill inserts nothing, " << rCase.pWhere;
        ASSERT_EQ(run(u".orv:Undo"), QfxDispatchError::None);
        EXPECT_EQ(fillColour(pRect), aFill) << rCase.pWhere;
        EXPECT_EQ(lineColour(pRect), aLine) << rCase.pWhere;
        // RemoveObject() takes the shape off the page without destroying it, hence the delete. The
        // page is then empty for the next case, which counts on one object.
        delete page().RemoveObject(0);
    }
}

TEST_F(ViewDrop, FillsOtherThanNoneOrSolidAndFillsBesideShapesChangeNothing)
{
    QdrObject* pRect = drawRect(Point(60, 60), Point(160, 120));
    ASSERT_NE(nullptr, pRect);
    view().UnmarkAllObj();
    const Color aFill = fillColour(pRect);
    const sal_uInt16 nUndo = maUndoManager.GetUndoActionCount();
    // A gradient dropped on the centre leaves style and colour alone but still adds an undo step,
    // so the count is nUndo + 1 from here on; the two drops below must not raise it further.
    drop(Point(110, 90), fill(XFILL_GRADIENT).get());
    EXPECT_EQ(style(pRect).GetValue(), XFILL_SOLID);
    EXPECT_EQ(fillColour(pRect), aFill);
    EXPECT_EQ(maUndoManager.GetUndoActionCount(), nUndo + 1) << "only the undo step";

    drop(Point(300, 250), fill(XFILL_SOLID).get());
    EXPECT_EQ(fillColour(pRect), aFill);
    EXPECT_EQ(maUndoManager.GetUndoActionCount(), nUndo + 1);

    // A stream that is no fill exchange data changes nothing either.
    rtl::Reference<quortest::OfferedTransfer> xJunk = new quortest::OfferedTransfer;
    xJunk->Bytes(QOT_FORMATSTR_ID_XFA, std::string("not a fill"));
    // Dropped on the centre, where a readable fill would have been applied, so it is the data and
    // not the place that stops it.
    drop(Point(110, 90), xJunk.get());
    EXPECT_EQ(fillColour(pRect), aFill);
    EXPECT_EQ(maUndoManager.GetUndoActionCount(), nUndo + 1);
}

TEST_F(ViewDrop, AFillIsTakenOnlyOverAShapeWhichTheDropMarkerFrames)
{
    QdrObject* pRect = drawRect(Point(60, 60), Point(160, 120));
    ASSERT_NE(nullptr, pRect);
    view().UnmarkAllObj();
    const std::vector<sal_uInt32> aFill{QOT_FORMATSTR_ID_XFA};
    EXPECT_EQ(accept(Point(300, 250), aFill), DND_ACTION_NONE);
    EXPECT_EQ(view().GetDropMarkerObject(), nullptr);
    EXPECT_EQ(accept(Point(110, 90), aFill), DND_ACTION_COPY);
    EXPECT_EQ(view().GetDropMarkerObject(), pRect);
    // Back over empty space, the marker goes; over the shape again and leaving, too.
    EXPECT_EQ(accept(Point(300, 250), aFill), DND_ACTION_NONE);
    EXPECT_EQ(view().GetDropMarkerObject(), nullptr);
    // The shape is framed again first; otherwise the null after leaving could be left over from
    // the empty spot.
    accept(Point(110, 90), aFill);
    AcceptDropEvent aLeave;
    aLeave.mbLeaving = true;
    view().AcceptDrop(aLeave, win(), &win(), 0xFFFF, 255);
    EXPECT_EQ(view().GetDropMarkerObject(), nullptr);

    // Text is taken anywhere, without a marker; a locked layer takes nothing.
    EXPECT_EQ(accept(Point(110, 90), {QOT_FORMAT_STRING}), DND_ACTION_COPY);
    EXPECT_EQ(view().GetDropMarkerObject(), nullptr);
    EXPECT_EQ(accept(Point(300, 250), {QOT_FORMATSTR_ID_HTML}), DND_ACTION_NONE);
    // Locks go by layer name while the shape knows its layer's id, so the layer admin has to
    // translate.
    const rtl::OUString aLayer = maDoc.GetLayerAdmin().GetLayerPerID(pRect->GetLayer())->GetName();
    view().SetLayerLocked(aLayer, true);
    // Same point, formats and action as the accepted hover above; the shape's own layer, now
    // locked, is what turns the answer to none.
    EXPECT_EQ(accept(Point(110, 90), aFill, DND_ACTION_COPY, pRect->GetLayer()), DND_ACTION_NONE);
    view().SetLayerLocked(aLayer, false);
    // A link of a picture frames the shape; over empty space it is still taken, unframed.
    EXPECT_EQ(accept(Point(110, 90), {QOT_FORMAT_BITMAP}, DND_ACTION_LINK), DND_ACTION_LINK);
    EXPECT_EQ(view().GetDropMarkerObject(), pRect);
    EXPECT_EQ(accept(Point(300, 250), {QOT_FORMAT_BITMAP}, DND_ACTION_LINK), DND_ACTION_LINK);
    EXPECT_EQ(view().GetDropMarkerObject(), nullptr);
    // The marker forgets a shape that goes.
    accept(Point(110, 90), aFill);
    // The shape is destroyed while the marker still frames it; the marker must then answer null
    // and not hand out a pointer to a dead object.
    delete page().RemoveObject(0);
    EXPECT_EQ(view().GetDropMarkerObject(), nullptr);
}

TEST_F(ViewDrop, ABookmarkOnAShapeBecomesItsClickActionAndUndoTakesItBack)
{
    const rtl::OUString aMe(u"file:///tmp/talk.odp");
    // The medium gives the document its own URL, which the first case needs: a link that begins
    // with it is one into this document.
    maDocShell.SetMedium(new QfxMedium(aMe, STREAM_READ));
    QdrObject* pRect = drawRect(Point(60, 60), Point(160, 120));
    ASSERT_NE(nullptr, pRect);
    view().UnmarkAllObj();
    struct Case
    {
        rtl::OUString aURL;
        sal_Int32 eClick;
        const char* pBookmark;
    };
    // For aMe + "#Slide 2" the document's own URL and the # are cut off, leaving "Slide 2" with
    // action 5. A link into another file and a web address are kept whole, with action 6.
    const Case aCases[] = {{aMe + "#Slide 2", 5, "Slide 2"},
                           {u"file:///tmp/other.odp#Slide 2", 6, "file:///tmp/other.odp#Slide 2"},
                           {u"https://example.org/", 6, "https://example.org/"}};
    for (const Case& rCase : aCases)
    {
        const sal_uInt16 nUndo = maDocShell.GetUndoManager()->GetUndoActionCount();
        rtl::Reference<BookmarkTransfer> xMark = new BookmarkTransfer(rCase.aURL);
        EXPECT_EQ(drop(Point(110, 90), xMark.get(), DND_ACTION_LINK), DND_ACTION_LINK);
        const QdAnimationInfo* pInfo = qd::GetAnimationInfoIfAny(pRect);
        ASSERT_NE(nullptr, pInfo);
        EXPECT_EQ(pInfo->meClickAction, rCase.eClick) << qdtest::str(rCase.aURL);
        EXPECT_EQ(qdtest::str(pInfo->maBookmark), rCase.pBookmark);
        EXPECT_EQ(maDocShell.GetUndoManager()->GetUndoActionCount(), nUndo + 1);
    }
    // Undo goes back through the click actions to none.
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(run(u".orv:Undo"), QfxDispatchError::None);
    // Three drops made one step each, so three undos end before the first of them, where the shape
    // had no animation info at all.
    EXPECT_EQ(qd::GetAnimationInfoIfAny(pRect), nullptr) << "the settings made for it went";

    // Over empty space the bookmark asks the form layer for a button; without one (as here)
    // nothing is dropped, and the drop says so.
    rtl::Reference<BookmarkTransfer> xMark = new BookmarkTransfer(u"https://example.org/");
    EXPECT_EQ(drop(Point(300, 250), xMark.get(), DND_ACTION_LINK), DND_ACTION_NONE);
    EXPECT_EQ(page().GetObjCount(), 1u);
    EXPECT_EQ(qd::GetAnimationInfoIfAny(pRect), nullptr);
    maDocShell.SetMedium(nullptr);
}
} // namespace viewdroptest
} // namespace
