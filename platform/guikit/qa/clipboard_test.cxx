/*
 * Checks the one clipboard of the process through windows: which object a window hands out, who is
 * told when the contents change, and what a copied text offers. Contents stands in for both the
 * data and its owner and records how it lost ownership, while Listener records the events it
 * receives. Data flows from setContents to the old owner and to the listeners, and the tests read
 * those records afterwards. The clipboard outlives a single test, so the fixture empties it at the
 * end and the tests that add listeners take them out again.
 */
#include <guikit/clipboard.hxx>
#include <guikit/window.hxx>

#include <com/tav/quor/datatransfer/UnsupportedFlavorException.hxx>
#include <com/tav/quor/datatransfer/XTransferable.hxx>
#include <com/tav/quor/datatransfer/clipboard/ClipboardEvent.hxx>
#include <com/tav/quor/datatransfer/clipboard/XClipboardListener.hxx>
#include <com/tav/quor/datatransfer/clipboard/XClipboardOwner.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>

#include <gtest/gtest.h>

#include <vector>

namespace orv = com::tav::quor::orv;
namespace dt = com::tav::quor::datatransfer;
namespace dtc = com::tav::quor::datatransfer::clipboard;

namespace
{
// Transferable and owner in one object, so a test can pass the same pointer for both arguments of
// setContents. It offers no flavor at all: the list is empty, no flavor is supported and asking
// for data throws.
class Contents : public cppo::WeakImplHelper<dt::XTransferable, dtc::XClipboardOwner>
{
public:
    orv::Any getTransferData(const dt::DataFlavor&) override
    {
        throw dt::UnsupportedFlavorException();
    }
    orv::Sequence<dt::DataFlavor> getTransferDataFlavors() override { return {}; }
    bool isDataFlavorSupported(const dt::DataFlavor&) override { return false; }
    void lostOwnership(const orv::Reference<dtc::XClipboard>& xClipboard,
                       const orv::Reference<dt::XTransferable>& xTrans) override
    {
        ++mnLost;
        // The class has two interface bases, so this must be converted to the XTransferable base
        // before the raw pointers can be compared.
        mbLostOwnContents = xTrans.get() == static_cast<dt::XTransferable*>(this);
        mbClipboardGiven = xClipboard.is();
    }
    int mnLost = 0;
    bool mbLostOwnContents = false;
    bool mbClipboardGiven = false;
};

// Keeps each event's transferable in maSeen. The optional log is shared by several listeners and
// not owned, so its vector must outlive them; it shows the order in which they were called.
class Listener : public cppo::WeakImplHelper<dtc::XClipboardListener>
{
public:
    explicit Listener(std::vector<int>* pLog = nullptr, int nId = 0, bool bThrow = false)
        : mpLog(pLog), mnId(nId), mbThrow(bThrow)
    {
    }
    void disposing(const com::tav::quor::lang::EventObject&) override {}
    void changedContents(const dtc::ClipboardEvent& rEvent) override
    {
        maSeen.push_back(rEvent.Contents);
        if (mpLog)
            mpLog->push_back(mnId);
        // The throw comes after both records, so a failing listener still shows up in maSeen and
        // in the log.
        if (mbThrow)
            throw com::tav::quor::lang::IllegalArgumentException();
    }
    std::vector<orv::Reference<dt::XTransferable>> maSeen;

private:
    std::vector<int>* mpLog;
    int mnId;
    bool mbThrow;
};

struct ClipboardTest : ::testing::Test
{
    // Empty references drop the clipboard's hold on the objects of the finished test, so the next
    // one starts without an owner.
    void TearDown() override { guikit::SystemClipboard::get()->setContents({}, {}); }
};
} // namespace

TEST_F(ClipboardTest, OneClipboardPerProcessForEveryWindow)
{
    Window aFirst(nullptr);
    Window aSecond(&aFirst);
    orv::Reference<dtc::XClipboard> xClip = aFirst.GetClipboard();
    ASSERT_TRUE(xClip.is());
    EXPECT_EQ(xClip, aSecond.GetClipboard());
    EXPECT_EQ(xClip->getName(), u"CLIPBOARD");
    // Asks the same object for its second interface; an object without it would leave the
    // reference empty.
    orv::Reference<dtc::XClipboardNotifier> xNotifier(xClip, orv::Query::Tag);
    EXPECT_TRUE(xNotifier.is());
}

TEST_F(ClipboardTest, NewContentsTellTheOldOwnerAndThenTheListeners)
{
    Window aWin(nullptr);
    orv::Reference<dtc::XClipboard> xClip = aWin.GetClipboard();
    orv::Reference<dtc::XClipboardNotifier> xNotifier(xClip, orv::Query::Tag);
    rtl::Reference<Listener> pListener(new Listener);
    xNotifier->addClipboardListener(pListener.get());

    rtl::Reference<Contents> pFirst(new Contents);
    xClip->setContents(pFirst.get(), pFirst.get());
    EXPECT_EQ(xClip->getContents().get(), static_cast<dt::XTransferable*>(pFirst.get()));
    ASSERT_EQ(pListener->maSeen.size(), 1u);
    EXPECT_EQ(pListener->maSeen[0].get(), static_cast<dt::XTransferable*>(pFirst.get()));

    // The same owner setting its contents again keeps ownership.
    xClip->setContents(pFirst.get(), pFirst.get());
    EXPECT_EQ(pFirst->mnLost, 0);

    rtl::Reference<Contents> pSecond(new Contents);
    xClip->setContents(pSecond.get(), pSecond.get());
    EXPECT_EQ(pFirst->mnLost, 1);
    EXPECT_TRUE(pFirst->mbLostOwnContents);
    EXPECT_TRUE(pFirst->mbClipboardGiven);
    // One event for each setContents so far: the first, the repeated one by the same owner, and
    // the one by pSecond.
    EXPECT_EQ(pListener->maSeen.size(), 3u);

    // Emptied: the event carries no transferable.
    xClip->setContents({}, {});
    // Emptying the clipboard counts as a loss too, so the last owner hears of it although nobody
    // takes its place.
    EXPECT_EQ(pSecond->mnLost, 1);
    ASSERT_EQ(pListener->maSeen.size(), 4u);
    EXPECT_FALSE(pListener->maSeen.back().is());
    EXPECT_FALSE(xClip->getContents().is());

    xNotifier->removeClipboardListener(pListener.get());
    xClip->setContents(pFirst.get(), pFirst.get());
    EXPECT_EQ(pListener->maSeen.size(), 4u);
    // The listener is already gone, so this second removal must pass without effect.
    xNotifier->removeClipboardListener(pListener.get());
}

TEST_F(ClipboardTest, AFailingListenerDoesNotSilenceTheOthers)
{
    Window aWin(nullptr);
    orv::Reference<dtc::XClipboard> xClip = aWin.GetClipboard();
    orv::Reference<dtc::XClipboardNotifier> xNotifier(xClip, orv::Query::Tag);
    std::vector<int> aLog;
    rtl::Reference<Listener> pThrowing(new Listener(&aLog, 1, true));
    rtl::Reference<Listener> pQuiet(new Listener(&aLog, 2));
    xNotifier->addClipboardListener(pThrowing.get());
    xNotifier->addClipboardListener(pQuiet.get());
    rtl::Reference<Contents> pContents(new Contents);
    // No owner is given here: contents alone are enough. The first listener throws, and
    // setContents must neither pass that on nor stop before the second.
    EXPECT_NO_THROW(xClip->setContents(pContents.get(), {}));
    EXPECT_EQ(aLog, (std::vector<int>{1, 2}));
    EXPECT_EQ(xClip->getContents().get(), static_cast<dt::XTransferable*>(pContents.get()));
    xNotifier->removeClipboardListener(pThrowing.get());
    xNotifier->removeClipboardListener(pQuiet.get());
}

TEST_F(ClipboardTest, TextDataObjectOffersPlainTextOnly)
{
    Window aWin(nullptr);
    guikit::TextDataObject::CopyStringTo(rtl::OUString(u"a over b"), aWin.GetClipboard());
    orv::Reference<dt::XTransferable> xTrans = aWin.GetClipboard()->getContents();
    ASSERT_TRUE(xTrans.is());
    const orv::Sequence<dt::DataFlavor> aFlavors = xTrans->getTransferDataFlavors();
    ASSERT_EQ(aFlavors.getLength(), 1);
    EXPECT_EQ(aFlavors[0].MimeType, guikit::MIMETYPE_TEXT_PLAIN);
    rtl::OUString aText;
    // The extraction gives false when the value is not a string, so this checks the type as well
    // as the content.
    EXPECT_TRUE(xTrans->getTransferData(aFlavors[0]) >>= aText);
    EXPECT_EQ(aText, u"a over b");
    dt::DataFlavor aOther;
    aOther.MimeType = rtl::OUString(u"text/html");
    EXPECT_FALSE(xTrans->isDataFlavorSupported(aOther));
    EXPECT_THROW(xTrans->getTransferData(aOther), dt::UnsupportedFlavorException);
}
