#include <uitools/imap.hxx>
#include <uitools/transfer.hxx>

#include <basetools/stream.hxx>
#include <com/tav/quor/datatransfer/UnsupportedFlavorException.hxx>
#include <guikit/clipboard.hxx>
#include <guikit/dragdrop.hxx>
#include <guikit/window.hxx>

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace orv = com::tav::quor::orv;
namespace dt = com::tav::quor::datatransfer;
namespace dtc = com::tav::quor::datatransfer::clipboard;
using rtl::OUString;

namespace
{
// Offers what a test sets and counts what the clipboard tells it.
class TestTransferable : public TransferableHelper
{
public:
    std::vector<sal_uInt32> maOffer;
    OUString maText;
    TransferableObjectDescriptor maDesc;
    INetBookmark maMark;
    ImageMap maMap;
    int mnReleased = 0;

protected:
    void AddSupportedFormats() override
    {
        for (sal_uInt32 n : maOffer)
            AddFormat(n);
    }
    bool GetData(sal_uInt32 nFormat) override
    {
        switch (nFormat)
        {
        case 1:
            return SetString(maText);
        case 13:
            return SetImageMap(maMap);
        case 18:
            return SetINetBookmark(maMark);
        case 83:
            return SetTransferableObjectDescriptor(maDesc);
        case 85:
            return SetObject(this, 7, nFormat);
        default:
            return false;
        }
    }
    bool WriteObject(QvStream& rStm, void*, sal_uInt32 nKind, sal_uInt32) override
    {
        const std::string aBytes = "package " + std::to_string(nKind);
        rStm.Write(aBytes.data(), aBytes.size());
        return true;
    }
    void ObjectReleased() override { ++mnReleased; }

public:
    std::vector<sal_Int8> maDragEnds;

protected:
    void DragFinished(sal_Int8 nAction) override { maDragEnds.push_back(nAction); }
};

struct TransferTest : ::testing::Test
{
    void TearDown() override { guikit::SystemClipboard::get()->setContents({}, {}); }
};
} // namespace

TEST_F(TransferTest, FormatsAndFlavorsMapBothWays)
{
    for (sal_uInt32 n : {1u, 2u, 3u, 10u, 11u, 12u, 13u, 18u, 83u, 84u, 85u, 87u, 4711u})
    {
        const dt::DataFlavor aFlavor = GetFormatDataFlavor(n);
        EXPECT_FALSE(aFlavor.MimeType.isEmpty()) << n;
        EXPECT_EQ(GetFormatFromFlavor(aFlavor), n) << n;
    }
    EXPECT_EQ(GetFormatDataFlavor(1).DataType, orv::TypeOf<OUString>::get());
    EXPECT_EQ(GetFormatDataFlavor(85).DataType, orv::TypeOf<orv::Sequence<sal_Int8>>::get());
    // Flavors of other programs and made-up numbers name no format.
    for (const char16_t* p :
         {u"text/html", u"", u"application/x-quor-format-", u"application/x-quor-format-12a",
          u"application/x-quor-format-99999999999"})
    {
        dt::DataFlavor aFlavor;
        aFlavor.MimeType = OUString(p);
        EXPECT_EQ(GetFormatFromFlavor(aFlavor), 0u) << OUString(p).toUtf8();
    }
}

TEST_F(TransferTest, ClipboardContentsReadByFormatThroughTheComponentInterface)
{
    rtl::Reference<TestTransferable> pObj(new TestTransferable);
    pObj->maOffer = {83, 85, 1, 18};
    pObj->maText = OUString(u"x^2 + y^2");
    pObj->maDesc.maClassName = OUString(u"formula");
    pObj->maDesc.maSize = Size(1200, 800);
    pObj->maDesc.mbCanLink = true;
    pObj->maMark = INetBookmark{OUString(u"https://example.org/"), OUString(u"Example")};
    Window aWin(nullptr);
    pObj->CopyToClipboard(&aWin);

    TransferableDataHelper aData = TransferableDataHelper::CreateFromSystemClipboard(&aWin);
    ASSERT_TRUE(aData.GetTransferable().is());
    EXPECT_EQ(aData.GetFormats(), (std::vector<sal_uInt32>{83, 85, 1, 18}));
    EXPECT_TRUE(aData.HasFormat(85));
    EXPECT_FALSE(aData.HasFormat(87));

    OUString aText;
    EXPECT_TRUE(aData.GetString(1, aText));
    EXPECT_EQ(aText, u"x^2 + y^2");
    orv::Sequence<sal_Int8> aBytes;
    ASSERT_TRUE(aData.GetSequence(85, aBytes));
    EXPECT_EQ(
        std::string(reinterpret_cast<const char*>(aBytes.getConstArray()), aBytes.getLength()),
        "package 7");
    TransferableObjectDescriptor aDesc;
    ASSERT_TRUE(aData.GetTransferableObjectDescriptor(83, aDesc));
    EXPECT_EQ(aDesc, pObj->maDesc);
    INetBookmark aMark;
    ASSERT_TRUE(aData.GetINetBookmark(18, aMark));
    EXPECT_EQ(aMark.maURL, pObj->maMark.maURL);
    EXPECT_EQ(aMark.maDescription, u"Example");
    // Not offered: nothing, and no exception reaches the reader.
    EXPECT_FALSE(aData.GetSequence(87, aBytes));

    // Asked directly for a flavor it does not offer, the object says so.
    orv::Reference<dt::XTransferable> xTrans = aData.GetTransferable();
    EXPECT_FALSE(xTrans->isDataFlavorSupported(GetFormatDataFlavor(87)));
    EXPECT_THROW(xTrans->getTransferData(GetFormatDataFlavor(87)), dt::UnsupportedFlavorException);
    EXPECT_EQ(xTrans->getTransferDataFlavors().getLength(), 4);
}

TEST_F(TransferTest, ObjectsOfThisProcessComeThroughTheHelper)
{
    rtl::Reference<TestTransferable> pObj(new TestTransferable);
    pObj->maOffer = {13};
    pObj->maMap.SetName(OUString(u"areas"));
    pObj->CopyToClipboard(nullptr);
    TransferableDataHelper aData = TransferableDataHelper::CreateFromSystemClipboard(nullptr);
    EXPECT_EQ(TransferableHelper::GetImplementation(aData.GetTransferable()), pObj.get());
    ImageMap aMap;
    ASSERT_TRUE(aData.GetImageMap(13, aMap));
    EXPECT_EQ(aMap.GetName(), u"areas");
}

TEST_F(TransferTest, TheOldContentsAreReleasedWhenTheClipboardChanges)
{
    rtl::Reference<TestTransferable> pFirst(new TestTransferable);
    rtl::Reference<TestTransferable> pSecond(new TestTransferable);
    pFirst->CopyToClipboard(nullptr);
    pFirst->CopyToClipboard(nullptr);
    EXPECT_EQ(pFirst->mnReleased, 0);
    pSecond->CopyToClipboard(nullptr);
    EXPECT_EQ(pFirst->mnReleased, 1);
    EXPECT_EQ(pSecond->mnReleased, 0);
}

TEST_F(TransferTest, EmptyOrBrokenContentsOfferNothing)
{
    TransferableDataHelper aNone = TransferableDataHelper::CreateFromSystemClipboard(nullptr);
    EXPECT_FALSE(aNone.GetTransferable().is());
    EXPECT_EQ(aNone.GetFormatCount(), 0u);
    OUString aText;
    EXPECT_FALSE(aNone.GetString(1, aText));

    // A descriptor or bookmark whose bytes end early or claim more than they hold is refused.
    class Truncated : public TestTransferable
    {
    protected:
        bool GetData(sal_uInt32 nFormat) override
        {
            QvMemoryStream aStm;
            aStm << sal_uInt32(1000) << sal_uInt16('a');
            const auto* p = static_cast<const sal_Int8*>(aStm.GetData());
            return nFormat == 83 || nFormat == 18
                       ? SetBytes(std::vector<sal_Int8>(p, p + aStm.GetEndOfData()))
                       : false;
        }
    };
    rtl::Reference<Truncated> pBad(new Truncated);
    pBad->maOffer = {83, 18};
    TransferableDataHelper aData(pBad.get());
    TransferableObjectDescriptor aDesc;
    aDesc.maClassName = OUString(u"kept");
    EXPECT_FALSE(aData.GetTransferableObjectDescriptor(83, aDesc));
    EXPECT_EQ(aDesc.maClassName, u"kept");
    INetBookmark aMark;
    EXPECT_FALSE(aData.GetINetBookmark(18, aMark));
}

namespace
{
// Accepts what it is told to and records the last drop.
class TestDropTarget : public DropTargetHelper
{
public:
    explicit TestDropTarget(Window* pWin) : DropTargetHelper(pWin) {}
    sal_Int8 mnAccept = DND_ACTION_NONE;
    int mnExecuted = 0;
    sal_Int8 mnExecutedAction = DND_ACTION_NONE;
    OUString maDropped;

    sal_Int8 AcceptDrop(const AcceptDropEvent&) override { return mnAccept; }
    sal_Int8 ExecuteDrop(const ExecuteDropEvent& rEvt) override
    {
        ++mnExecuted;
        mnExecutedAction = rEvt.mnAction;
        TransferableDataHelper(rEvt.mxTransferable).GetString(1, maDropped);
        return rEvt.mnAction;
    }
};
} // namespace

TEST(DropTarget, ADragEndingOverAWindowAsksItsTarget)
{
    Window aWin(nullptr);
    Window aOther(nullptr);
    rtl::Reference<TestTransferable> xData(new TestTransferable);
    xData->maOffer = {1};
    xData->maText = OUString(u"dropped");
    ExecuteDropEvent aEvt;
    aEvt.mnAction = DND_ACTION_COPYMOVE;
    aEvt.maPosPixel = Point(3, 4);
    aEvt.mxTransferable = xData.get();

    // No target: nothing happens.
    EXPECT_EQ(DND_ACTION_NONE, DropTargetHelper::DropOnWindow(&aOther, aEvt));
    {
        TestDropTarget aTarget(&aWin);
        EXPECT_EQ(&aTarget, DropTargetHelper::FindDropTarget(&aWin));
        EXPECT_EQ(nullptr, DropTargetHelper::FindDropTarget(&aOther));

        // A refusal executes nothing.
        EXPECT_EQ(DND_ACTION_NONE, DropTargetHelper::DropOnWindow(&aWin, aEvt));
        EXPECT_EQ(0, aTarget.mnExecuted);

        // Only what both sides allow is executed; a link the drag does not offer is refused.
        aTarget.mnAccept = DND_ACTION_MOVE;
        EXPECT_EQ(DND_ACTION_MOVE, DropTargetHelper::DropOnWindow(&aWin, aEvt));
        EXPECT_EQ(1, aTarget.mnExecuted);
        EXPECT_EQ(DND_ACTION_MOVE, aTarget.mnExecutedAction);
        EXPECT_EQ(OUString(u"dropped"), aTarget.maDropped);
        aTarget.mnAccept = DND_ACTION_LINK;
        EXPECT_EQ(DND_ACTION_NONE, DropTargetHelper::DropOnWindow(&aWin, aEvt));
        EXPECT_EQ(1, aTarget.mnExecuted);
    }
    // The ended target is no longer found.
    EXPECT_EQ(nullptr, DropTargetHelper::FindDropTarget(&aWin));
    EXPECT_EQ(DND_ACTION_NONE, DropTargetHelper::DropOnWindow(&aWin, aEvt));
}

// The URLs of a text/uri-list as other programs send it.
TEST(ForeignDrop, AUriListGivesItsURLsWithoutCommentsOrLineEnds)
{
    const std::vector<std::pair<std::string, std::vector<OUString>>> aCases = {
        {"file:///a.odp\r\nfile:///b%20c.png\r\n", {u"file:///a.odp", u"file:///b%20c.png"}},
        {"# from a file manager\r\nfile:///a.odp", {u"file:///a.odp"}},
        {"file:///a.odp\nfile:///b.odp\n", {u"file:///a.odp", u"file:///b.odp"}},
        {std::string("file:///a.odp\r\n\0", 16), {u"file:///a.odp"}},
        {"\r\n\r\n", {}},
        {"", {}},
        {"file:///gr%C3%BC%C3%9Fe.odp", {u"file:///gr%C3%BC%C3%9Fe.odp"}},
    };
    for (const auto& [aBytes, aWanted] : aCases)
        EXPECT_EQ(aWanted, guikit::ParseUriList(aBytes)) << aBytes;
}

// What the office takes of another program's drag, by the targets it offers: files by the
// URI list, text by the best of its text targets, nothing of the rest.
TEST(ForeignDrop, TheOfferedTargetsChooseFilesAndTheBestText)
{
    struct Case
    {
        std::vector<std::string> aTargets;
        bool bFiles;
        std::string aText;
        std::vector<sal_uInt32> aFormats; // what the drop targets are told
    };
    const std::vector<Case> aCases = {
        {{"text/plain", "text/plain;charset=utf-8", "UTF8_STRING"}, false, "UTF8_STRING", {1}},
        {{"text/plain", "text/plain;charset=utf-8"}, false, "text/plain;charset=utf-8", {1}},
        {{"TARGETS", "text/plain"}, false, "text/plain", {1}},
        {{"text/uri-list", "text/plain"}, true, "text/plain", {6, 5, 1}},
        {{"text/uri-list"}, true, "", {6, 5}},
        {{"image/png", "text/html", "STRING"}, false, "", {}},
        {{}, false, "", {}},
    };
    for (const Case& rCase : aCases)
    {
        const guikit::ForeignDragOffer aOffer = guikit::ChooseForeignDragOffer(rCase.aTargets);
        const std::string aWhat = ::testing::PrintToString(rCase.aTargets);
        EXPECT_EQ(rCase.bFiles, aOffer.bFiles) << aWhat;
        EXPECT_EQ(rCase.aText, aOffer.aTextTarget) << aWhat;
        EXPECT_EQ(!rCase.aFormats.empty(), aOffer.TakesAny()) << aWhat;
        std::vector<sal_uInt32> aFormats;
        for (const dt::DataFlavor& rFlavor : guikit::ForeignDragFlavors(aOffer))
            aFormats.push_back(GetFormatFromFlavor(rFlavor));
        EXPECT_EQ(rCase.aFormats, aFormats) << aWhat;
    }
}

// Dropped text bytes become the toolkit's text: UTF-8 (bare text/plain that is none as
// Latin-1), every line end a LF, no trailing NULs.
TEST(ForeignDrop, DroppedTextBytesAreDecodedByTheirTarget)
{
    const std::vector<std::tuple<std::string, std::string, OUString>> aCases = {
        {"UTF8_STRING",
         "Gr\xC3\xBC\xC3\x9F"
         "e",
         u"Gr\u00FC\u00DFe"},
        {"text/plain;charset=utf-8", "a\r\nb\rc\nd", u"a\nb\nc\nd"},
        {"text/plain",
         "Gr\xC3\xBC\xC3\x9F"
         "e",
         u"Gr\u00FC\u00DFe"},
        {"text/plain",
         "Gr\xFC\xDF"
         "e",
         u"Gr\u00FC\u00DFe"},
        {"text/plain", std::string("one\ntwo\0\0", 9), u"one\ntwo"},
        {"UTF8_STRING", "", u""},
    };
    for (const auto& [aTarget, aBytes, aWanted] : aCases)
        EXPECT_EQ(aWanted, guikit::DecodeDroppedText(aBytes, aTarget)) << aTarget << " " << aBytes;
}

// The dropped data offers what came: the files' flavors only with files, the text only with
// text; a flavor it does not hold is refused.
TEST(ForeignDrop, TheDroppedDataHoldsTheFilesAndTheTextThatCame)
{
    const TransferableDataHelper aText(
        guikit::MakeForeignDropData({}, OUString(u"first line\nsecond line")));
    OUString aGot;
    EXPECT_TRUE(aText.GetString(1, aGot));
    EXPECT_EQ(OUString(u"first line\nsecond line"), aGot);
    EXPECT_FALSE(aText.HasFormat(6));
    EXPECT_FALSE(aText.GetString(6, aGot));

    const TransferableDataHelper aBoth(
        guikit::MakeForeignDropData({OUString(u"file:///tmp/a.odp")}, OUString(u"/tmp/a.odp")));
    EXPECT_TRUE(aBoth.HasFormat(1));
    EXPECT_TRUE(aBoth.HasFormat(5));
    EXPECT_TRUE(aBoth.GetString(6, aGot));
    EXPECT_EQ(OUString(u"file:///tmp/a.odp\n"), aGot);
    EXPECT_TRUE(aBoth.GetString(1, aGot));
    EXPECT_EQ(OUString(u"/tmp/a.odp"), aGot);

    const orv::Reference<dt::XTransferable> xFiles =
        guikit::MakeFileListData({OUString(u"file:///tmp/a.odp")});
    EXPECT_FALSE(xFiles->isDataFlavorSupported(GetFormatDataFlavor(1)));
    EXPECT_THROW(xFiles->getTransferData(GetFormatDataFlavor(1)), dt::UnsupportedFlavorException);
}

// Another program's drag reaches the drop target at or above the window under the pointer,
// with the position in the target's window, the offered formats and the dropped file list.
TEST(ForeignDrop, AnotherProgramsDragReachesTheTargetAboveTheWindow)
{
    struct Recorder : public DropTargetHelper
    {
        using DropTargetHelper::DropTargetHelper;
        std::vector<AcceptDropEvent> maAccepts;
        OUString maList, maFile;
        sal_Int8 mnAccept = DND_ACTION_COPY;
        sal_Int8 AcceptDrop(const AcceptDropEvent& rEvt) override
        {
            maAccepts.push_back(rEvt);
            return mnAccept;
        }
        sal_Int8 ExecuteDrop(const ExecuteDropEvent& rEvt) override
        {
            const TransferableDataHelper aData(rEvt.mxTransferable);
            aData.GetString(6, maList);
            aData.GetString(5, maFile);
            return rEvt.mnAction;
        }
    };
    Window aTop(nullptr);
    Window aNavigator(&aTop);
    aNavigator.SetPosSizePixel(Point(10, 20), Size(100, 100));
    Window aList(&aNavigator);
    aList.SetPosSizePixel(Point(5, 5), Size(50, 50));
    Window aOther(&aTop);
    Recorder aTarget(&aNavigator);
    guikit::ForeignDropHandler* pHandler = guikit::GetForeignDropHandler();
    ASSERT_NE(nullptr, pHandler);
    const std::vector<dt::DataFlavor> aOffer = guikit::FileListFlavors();

    EXPECT_EQ(DND_ACTION_COPY, pHandler->DragOver(aList, Point(1, 2), DND_ACTION_COPY, aOffer));
    ASSERT_EQ(1u, aTarget.maAccepts.size());
    EXPECT_EQ(Point(6, 7), aTarget.maAccepts[0].maPosPixel);
    EXPECT_EQ((std::vector<sal_uInt32>{6, 5}), aTarget.maAccepts[0].maFormats);
    EXPECT_FALSE(aTarget.maAccepts[0].mbLeaving);
    // Moving onto a window without a target leaves the one it was over.
    EXPECT_EQ(DND_ACTION_NONE, pHandler->DragOver(aOther, Point(), DND_ACTION_COPY, aOffer));
    ASSERT_EQ(2u, aTarget.maAccepts.size());
    EXPECT_TRUE(aTarget.maAccepts[1].mbLeaving);

    const orv::Reference<dt::XTransferable> xData =
        guikit::MakeFileListData({OUString(u"file:///tmp/a.odp"), OUString(u"file:///tmp/b.png")});
    EXPECT_EQ(DND_ACTION_NONE, pHandler->Drop(aOther, Point(), DND_ACTION_COPY, xData));
    EXPECT_EQ(DND_ACTION_COPY, pHandler->Drop(aList, Point(1, 2), DND_ACTION_COPY, xData));
    EXPECT_EQ(OUString(u"file:///tmp/a.odp\nfile:///tmp/b.png\n"), aTarget.maList);
    EXPECT_EQ(OUString(u"file:///tmp/a.odp"), aTarget.maFile);
}

// A drag runs from StartDrag to the drop over a window: the target executes within what the
// source allows, the source hears the action taken, and the drag is over, its content released.
TEST(DropTarget, ARunningDragEndsAtTheDropWithTheActionTaken)
{
    Window aWin(nullptr);
    Window aOther(nullptr);
    TestDropTarget aTarget(&aWin);
    aTarget.mnAccept = DND_ACTION_COPYMOVE;
    rtl::Reference<TestTransferable> xData(new TestTransferable);
    xData->maOffer = {1};
    xData->maText = OUString(u"dragged");

    EXPECT_EQ(DND_ACTION_NONE, TransferableHelper::DropRunningDrag(&aWin, Point(1, 1), 1));
    xData->StartDrag(&aOther, DND_ACTION_COPY);
    EXPECT_EQ(xData.get(), TransferableHelper::GetRunningDrag());
    // The user asks for a move the source does not allow: nothing is dropped.
    EXPECT_EQ(DND_ACTION_NONE,
              TransferableHelper::DropRunningDrag(&aWin, Point(5, 6), DND_ACTION_MOVE));
    EXPECT_EQ(0, aTarget.mnExecuted);
    EXPECT_EQ(nullptr, TransferableHelper::GetRunningDrag());

    xData->StartDrag(&aOther, DND_ACTION_COPYMOVE | DND_ACTION_LINK);
    EXPECT_EQ(DND_ACTION_MOVE,
              TransferableHelper::DropRunningDrag(&aWin, Point(5, 6), DND_ACTION_MOVE));
    EXPECT_EQ(1, aTarget.mnExecuted);
    EXPECT_EQ(OUString(u"dragged"), aTarget.maDropped);
    // Over a window that is no target the drag ends with no action.
    xData->StartDrag(&aOther, DND_ACTION_COPY);
    EXPECT_EQ(DND_ACTION_NONE,
              TransferableHelper::DropRunningDrag(&aOther, Point(0, 0), DND_ACTION_COPY));
    // A new drag replaces one under way, which ends with no action.
    rtl::Reference<TestTransferable> xSecond(new TestTransferable);
    xData->StartDrag(&aOther, DND_ACTION_COPY);
    xSecond->StartDrag(&aOther, DND_ACTION_COPY);
    EXPECT_EQ(xSecond.get(), TransferableHelper::GetRunningDrag());
    EXPECT_EQ(xData->maDragEnds, (std::vector<sal_Int8>{DND_ACTION_NONE, DND_ACTION_MOVE,
                                                        DND_ACTION_NONE, DND_ACTION_NONE}));
    // Each ended drag released the content it carried.
    EXPECT_EQ(xData->mnReleased, 4);
    EXPECT_EQ(xSecond->mnReleased, 0);
    TransferableHelper::DropRunningDrag(nullptr, Point(), DND_ACTION_NONE);
    EXPECT_EQ(xSecond->mnReleased, 1);
}

// The system selection holds its own contents beside the clipboard's.
TEST(Selection, SelectionAndClipboardHoldTheirOwnContents)
{
    rtl::Reference<TestTransferable> xSelected(new TestTransferable);
    xSelected->maOffer = {1};
    xSelected->maText = OUString(u"selected");
    rtl::Reference<TestTransferable> xCopied(new TestTransferable);
    xCopied->maOffer = {1};
    xCopied->maText = OUString(u"copied");
    xSelected->CopyToSelection(nullptr);
    xCopied->CopyToClipboard(nullptr);
    OUString aText;
    EXPECT_TRUE(TransferableDataHelper::CreateFromSelection(nullptr).GetString(1, aText));
    EXPECT_EQ(OUString(u"selected"), aText);
    EXPECT_TRUE(TransferableDataHelper::CreateFromSystemClipboard(nullptr).GetString(1, aText));
    EXPECT_EQ(OUString(u"copied"), aText);
    EXPECT_EQ(0, xSelected->mnReleased);
    TransferableHelper::ClearSelection(nullptr);
    EXPECT_EQ(1, xSelected->mnReleased);
    EXPECT_EQ(0u, TransferableDataHelper::CreateFromSelection(nullptr).GetFormatCount());
    guikit::SystemClipboard::get()->setContents({}, {});
}

namespace
{
// Counts the changes it hears and keeps the formats of the last one.
struct ClipboardSpy
{
    DECL_LINK(Changed, TransferableDataHelper*);
    int mnCalls = 0;
    std::vector<sal_uInt32> maLastFormats;
};

IMPL_LINK(ClipboardSpy, Changed, TransferableDataHelper*, pData)
{
    ++mnCalls;
    maLastFormats = pData->GetFormats();
    return 0;
}
} // namespace

TEST_F(TransferTest, AClipboardListenerHearsEachChangeUntilItLeavesOrLosesItsLink)
{
    ClipboardSpy aSpy;
    Window aWin(nullptr);
    rtl::Reference<TransferableClipboardListener> xListener(
        new TransferableClipboardListener(LINK(&aSpy, ClipboardSpy, Changed)));
    ASSERT_TRUE(xListener->AddRemoveListener(&aWin, true));

    rtl::Reference<TestTransferable> pObj(new TestTransferable);
    pObj->maOffer = {1, 18};
    pObj->CopyToClipboard(&aWin);
    EXPECT_EQ(aSpy.mnCalls, 1);
    EXPECT_EQ(aSpy.maLastFormats, (std::vector<sal_uInt32>{1, 18}));
    guikit::SystemClipboard::get()->setContents({}, {});
    EXPECT_EQ(aSpy.mnCalls, 2);
    EXPECT_TRUE(aSpy.maLastFormats.empty()) << "emptied contents have no formats";

    // Without its link it stays registered and calls nobody.
    xListener->ClearCallbackLink();
    pObj->CopyToClipboard(&aWin);
    EXPECT_EQ(aSpy.mnCalls, 2);
    ASSERT_TRUE(xListener->AddRemoveListener(&aWin, false));
    rtl::Reference<TransferableClipboardListener> xSecond(
        new TransferableClipboardListener(LINK(&aSpy, ClipboardSpy, Changed)));
    xSecond->AddRemoveListener(&aWin, true);
    xSecond->AddRemoveListener(&aWin, false);
    pObj->CopyToClipboard(&aWin);
    EXPECT_EQ(aSpy.mnCalls, 2) << "a listener that left hears nothing";
}
