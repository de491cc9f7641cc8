// The SQL message box and the error chain dialog: texts chosen from chains, kinds, buttons of
// style words, help ids, the More button and the chain dialog's entries and descriptions.
#include <dlg/sqlmessage.hxx>

#include <com/tav/quor/qdb/SQLContext.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/qdbc/SQLWarning.hxx>
#include <guikit/msgbox.hxx>
#include <guikit/svapp.hxx>
#include <misc/moduledbu.hxx>
#include <guikit/window.hxx>

#include <gtest/gtest.h>
#include "dbfrontoffice.hxx"

#include <algorithm>
#include <string>
#include <vector>

namespace
{

namespace orv = com::tav::quor::orv;
namespace qdbc = com::tav::quor::qdbc;
using dared::OSQLMessageBox;
using rtl::OUString;
using Kind = dbtools::SQLExceptionInfo::TYPE;

// The byte string is a temporary that dies at the end of the return statement; the std::string has
// copied its characters by then. Comparing std::string values lets a failed check print readable
// text and lets expectations be plain literals.
std::string utf8(const OUString& r)
{
    return rtl::OUStringToOString(r, RTL_TEXTENCODING_UTF8).getStr();
}

// A chain of errors: kind, message, state, code each, linked in order.
struct Link
{
    // Only kind and message have to be given. An empty state and a zero code stand for "none": in
    // the chain dialog's description such a link gets no status line and no error code line.
    Kind eKind;
    const char16_t* pMessage;
    const char16_t* pState = u"";
    sal_Int32 nCode = 0;
};

// Links are appended in the order listed, so the first one becomes the head of the chain, which
// the box takes its first text and its picture from.
dbtools::SQLExceptionInfo chain(std::initializer_list<Link> aLinks)
{
    dbtools::SQLExceptionInfo aInfo;
    for (const Link& r : aLinks)
        aInfo.append(r.eKind, r.pMessage, r.pState, r.nCode);
    return aInfo;
}

// The ids come in index order, which is also the order from left to right on the box, so comparing
// the whole vector checks the set of buttons and their sequence at once.
std::vector<sal_uInt16> buttons(const OSQLMessageBox& rBox)
{
    std::vector<sal_uInt16> aIds;
    for (sal_uInt16 i = 0; i < rBox.GetButtonCount(); ++i)
        aIds.push_back(rBox.GetButtonId(i));
    return aIds;
}

class SQLMessageTest : public ::testing::Test
{
protected:
    // The resources are made available once for the whole suite, before the first box is built,
    // because labels such as "SQL Exception" and the module's images are looked up in the tests.
    static void SetUpTestSuite() { quortest::useProgramResources(); }
    void SetUp() override
    {
        // Application state and dialog script are global, so both are reset before and after each
        // test. A handler left over from a test that stopped early must not answer a dialog of the
        // next one.
        Application::ImplResetForTest();
        DialogScript::Reset();
    }
    void TearDown() override
    {
        DialogScript::Reset();
        Application::ImplResetForTest();
    }
};

TEST_F(SQLMessageTest, TextsKindAndMoreFollowTheChain)
{
    struct Case
    {
        std::vector<Link> aChain;
        const char* pPrimary;
        const char* pSecondary;
        OSQLMessageBox::MessageKind eKind;
        bool bMore;
    };
    // The first link gives the first text and the kind, the second link gives the second text,
    // whatever its own kind. More appears only when something is left over: for a, b, c the box
    // shows a and b, and c can be reached only through the chain dialog. The product prefix goes
    // together with the blanks after it, but only at the start of a message; inside a message it
    // stays.
    const Case aCases[] = {
        {{{Kind::SQLException, u"boom"}}, "boom", "", OSQLMessageBox::KindError, false},
        {{{Kind::SQLException, u"boom"}, {Kind::SQLWarning, u"careful"}},
         "boom",
         "careful",
         OSQLMessageBox::KindError,
         false},
        {{{Kind::SQLException, u"a"}, {Kind::SQLWarning, u"b"}, {Kind::SQLException, u"c"}},
         "a",
         "b",
         OSQLMessageBox::KindError,
         true},
        {{{Kind::SQLWarning, u"only a warning"}},
         "only a warning",
         "",
         OSQLMessageBox::KindWarning,
         false},
        {{{Kind::SQLException, u"[Quor Base]   prefixed"},
          {Kind::SQLException, u"keeps [Quor Base] inside"}},
         "prefixed",
         "keeps [Quor Base] inside",
         OSQLMessageBox::KindError,
         false},
    };
    for (const Case& rCase : aCases)
    {
        SCOPED_TRACE(rCase.pPrimary);
        dbtools::SQLExceptionInfo aInfo;
        for (const Link& r : rCase.aChain)
            aInfo.append(r.eKind, r.pMessage, r.pState, r.nCode);
        OSQLMessageBox aBox(nullptr, aInfo);
        EXPECT_EQ(utf8(aBox.primaryText().GetText()), rCase.pPrimary);
        EXPECT_EQ(utf8(aBox.secondaryText().GetText()), rCase.pSecondary);
        // The expected string's first character is tested, so an empty expectation means that the
        // control must be hidden, not merely blank.
        EXPECT_EQ(aBox.secondaryText().IsVisible(), *rCase.pSecondary != 0);
        EXPECT_EQ(aBox.imageKind(), rCase.eKind);
        EXPECT_EQ(aBox.hasMoreButton(), rCase.bMore);
        // One entry for each link holds here because no link carries a state; a last link with
        // state 22018 would add an entry of explanation.
        EXPECT_EQ(aBox.chain().size(), rCase.aChain.size());
        EXPECT_EQ(utf8(aBox.GetText()), "Quor Base");
    }
}

// A context error says where the error after it happened: its details are the second text,
// and the box shows the information picture.
TEST_F(SQLMessageTest, AContextsDetailsAreItsSecondTextAndEntry)
{
    // The cause is complete before it is put into the context below, since each context takes it
    // as its NextException.
    qdbc::SQLException aCause;
    aCause.Message = u"Table 'fruit' is missing";
    aCause.SQLState = u"42S02";
    struct Case
    {
        const char16_t* pDetails;
        const char* pSecondary;
        // Non-empty details make an entry of their own between the context and its cause, so the
        // first row has three labels. Empty details make none, which leaves two.
        std::vector<std::string> aLabels; // of the chain dialog's entries
    };
    const Case aCases[] = {
        {u"while reading the rows",
         "while reading the rows",
         {"Information", "Details", "SQL Exception"}},
        {u"", "", {"Information", "SQL Exception"}},
    };
    for (const Case& rCase : aCases)
    {
        SCOPED_TRACE(rCase.pSecondary);
        com::tav::quor::qdb::SQLContext aContext;
        aContext.Message = u"The copy stopped at row 3";
        aContext.Details = rCase.pDetails;
        // The cause must be linked before the context is wrapped in an Any on the next line, as
        // the chain is built from what that Any holds.
        aContext.NextException <<= aCause;
        const dbtools::SQLExceptionInfo aInfo{orv::Any(aContext)};
        ASSERT_EQ(aInfo.getType(), Kind::SQLContext);
        OSQLMessageBox aBox(nullptr, aInfo);
        EXPECT_EQ(utf8(aBox.primaryText().GetText()), "The copy stopped at row 3");
        EXPECT_EQ(utf8(aBox.secondaryText().GetText()), rCase.pSecondary);
        EXPECT_EQ(aBox.imageKind(), OSQLMessageBox::KindInfo);
        EXPECT_TRUE(aBox.image().GetImage() == InfoBox::GetStandardImage());
        EXPECT_TRUE(aBox.hasMoreButton()) << "the cause is not shown in the box";
        // This has to be an ASSERT: the checks below index entry 1 and read the last entry, which
        // need a chain of the expected length.
        ASSERT_EQ(aBox.chain().size(), rCase.aLabels.size());
        std::vector<std::string> aLabels;
        for (const dared::ErrorChainEntry& r : aBox.chain())
            aLabels.push_back(utf8(r.pLabel->provideLabel()));
        EXPECT_EQ(aLabels, rCase.aLabels);
        // Entry 1 is a different thing in each row. With three entries it is the details, a
        // sub-entry of the context; with two it is the cause, which stands at the top level. Both
        // sides of the comparison are therefore true in the first row and false in the second.
        EXPECT_EQ(aBox.chain().size() == 3, aBox.chain()[1].bSubEntry);
        EXPECT_EQ(utf8(aBox.chain().back().aSQLState), "42S02");
    }
}

TEST_F(SQLMessageTest, TitleAndMessageMakeAContext)
{
    struct Case
    {
        const char16_t* pMessage;
        OSQLMessageBox::MessageKind eKind;
        bool bAdditional;
        const char* pSecondary;
        bool bMore;
        size_t nEntries;
    };
    // The entries add up: one for the title, one for a non-empty message, one for the additional
    // error. With message and error that is 1 + 1 + 1 = 3, with neither just 1. More depends on
    // the additional error alone, because title and message are both visible in the box already.
    const Case aCases[] = {
        {u"the message", OSQLMessageBox::KindQuery, false, "the message", false, 2},
        {u"the message", OSQLMessageBox::KindInfo, true, "the message", true, 3},
        {u"", OSQLMessageBox::KindWarning, false, "", false, 1},
        {u"", OSQLMessageBox::KindInfo, true, "", true, 2},
    };
    const dbtools::SQLExceptionInfo aExtra = chain({{Kind::SQLException, u"cause", u"HY000", 7}});
    for (const Case& rCase : aCases)
    {
        SCOPED_TRACE(rCase.nEntries);
        OSQLMessageBox aBox(nullptr, u"The title", rCase.pMessage, WB_OK, rCase.eKind,
                            rCase.bAdditional ? &aExtra : nullptr);
        EXPECT_EQ(utf8(aBox.primaryText().GetText()), "The title");
        EXPECT_EQ(utf8(aBox.secondaryText().GetText()), rCase.pSecondary);
        EXPECT_EQ(aBox.imageKind(), rCase.eKind);
        EXPECT_EQ(aBox.hasMoreButton(), rCase.bMore);
        ASSERT_EQ(aBox.chain().size(), rCase.nEntries);
        // The last entry is a sub-entry only when it is the message, that is, when there is a
        // message and no additional error after it. In the third row the title itself is last, and
        // in the second and fourth rows the cause is; none of these is a sub-entry.
        EXPECT_EQ(aBox.chain().back().bSubEntry, !rCase.bAdditional && *rCase.pMessage);
        if (rCase.bAdditional)
        {
            EXPECT_EQ(utf8(aBox.chain().back().aErrorCode), "7");
        }
    }
}

TEST_F(SQLMessageTest, StyleWordsGiveButtonsAndDefaults)
{
    struct Case
    {
        WinBits nStyle;
        std::vector<sal_uInt16> aButtons;
        sal_uInt16 nDefault;
    };
    // A style of 0 still gives an OK button, and a lone OK is the default even without WB_DEF_OK.
    // The value 0xFFFF in the last row is an id that none of its buttons has, so each of them is
    // expected not to be the default.
    const Case aCases[] = {
        {0, {RET_OK}, RET_OK},
        {WB_OK, {RET_OK}, RET_OK},
        {WB_OK | WB_DEF_OK, {RET_OK}, RET_OK},
        {WB_OK_CANCEL | WB_DEF_OK, {RET_OK, RET_CANCEL}, RET_OK},
        {WB_YES_NO | WB_DEF_YES, {RET_YES, RET_NO}, RET_YES},
        {WB_YES_NO | WB_DEF_NO, {RET_YES, RET_NO}, RET_NO},
        {WB_YES_NO_CANCEL | WB_DEF_YES, {RET_YES, RET_NO, RET_CANCEL}, RET_YES},
        {WB_RETRY_CANCEL | WB_DEF_RETRY, {RET_RETRY, RET_CANCEL}, RET_RETRY},
        // Two sets: the first in the order of testing wins.
        {WB_OK_CANCEL | WB_YES_NO, {RET_OK, RET_CANCEL}, 0xFFFF},
    };
    const dbtools::SQLExceptionInfo aInfo = chain({{Kind::SQLException, u"x"}});
    for (const Case& rCase : aCases)
    {
        SCOPED_TRACE(rCase.nStyle);
        OSQLMessageBox aBox(nullptr, aInfo, rCase.nStyle);
        EXPECT_EQ(buttons(aBox), rCase.aButtons);
        // Every button is asked, not just the expected default, so a second button marked as
        // default fails too.
        for (sal_uInt16 nId : rCase.aButtons)
            EXPECT_EQ(aBox.GetPushButton(nId)->IsDefaultButton(), nId == rCase.nDefault) << nId;
    }
}

// The image is the standard one of the box's kind; the buttons are as large as a message box's
// and stand below the page at its right, in their order.
TEST_F(SQLMessageTest, TheKindsImageShowsAndTheButtonsStandAtTheRight)
{
    struct Case
    {
        std::vector<Link> aChain;
        WinBits nStyle;
        OSQLMessageBox::MessageKind eKind;
        Image aImage;
    };
    // An empty chain selects the constructor that takes title, message and kind; a filled one
    // selects the constructor that takes the kind from the chain, and the row's eKind is then not
    // read. The second row starts with a warning followed by two errors and still expects the
    // warning picture: the head decides, not the gravest link.
    const Case aCases[] = {
        {{{Kind::SQLException, u"boom"}},
         WB_OK | WB_DEF_OK,
         OSQLMessageBox::KindFromChain,
         ErrorBox::GetStandardImage()},
        {{{Kind::SQLWarning, u"careful"}, {Kind::SQLException, u"a"}, {Kind::SQLException, u"b"}},
         WB_YES_NO_CANCEL | WB_DEF_YES,
         OSQLMessageBox::KindFromChain,
         WarningBox::GetStandardImage()},
        {{}, WB_YES_NO | WB_DEF_NO, OSQLMessageBox::KindQuery, QueryBox::GetStandardImage()},
        {{}, WB_OK, OSQLMessageBox::KindInfo, InfoBox::GetStandardImage()},
        {{},
         WB_RETRY_CANCEL | WB_DEF_RETRY,
         OSQLMessageBox::KindError,
         ErrorBox::GetStandardImage()},
    };
    for (const Case& rCase : aCases)
    {
        SCOPED_TRACE(rCase.nStyle);
        // Without this check two empty images could compare equal below and the test would prove
        // nothing about the picture.
        ASSERT_FALSE(!rCase.aImage);
        EXPECT_EQ(rCase.aImage.GetSizePixel(), Size(32, 32));
        // The two kinds of row need different constructors, so the box is held by pointer. It is
        // destroyed at the end of each round, before the next box is made.
        std::unique_ptr<OSQLMessageBox> pBox;
        if (rCase.aChain.empty())
            pBox = std::make_unique<OSQLMessageBox>(nullptr, u"A title", u"A question?",
                                                    rCase.nStyle, rCase.eKind);
        else
        {
            dbtools::SQLExceptionInfo aInfo;
            for (const Link& r : rCase.aChain)
                aInfo.append(r.eKind, r.pMessage, r.pState, r.nCode);
            pBox = std::make_unique<OSQLMessageBox>(nullptr, aInfo, rCase.nStyle);
        }
        EXPECT_TRUE(pBox->image().GetImage() == rCase.aImage);
        const Size aBox = pBox->GetOutputSizePixel();
        const Size aPage = pBox->GetPageSizePixel();
        // The buttons start exactly where the page ends, so the margin is added once, below them,
        // and not above.
        EXPECT_EQ(aBox.Height(),
                  aPage.Height() + ButtonDialog::BUTTON_HEIGHT + ButtonDialog::BUTTON_MARGIN);
        // nRight is the right edge expected for the next button, starting one margin in from the
        // box's edge. With width W, button width B and margin M, the last button begins at W - M -
        // B and the one before it at W - 2M - 2B.
        long nRight = aBox.Width() - ButtonDialog::BUTTON_MARGIN;
        // The index counts down and is decremented inside the condition, so the body sees count -
        // 1 down to 0. A test for i >= 0 would never end with an unsigned type.
        for (sal_uInt16 i = pBox->GetButtonCount(); i-- > 0;)
        {
            const PushButton& rButton = *pBox->GetPushButton(pBox->GetButtonId(i));
            EXPECT_EQ(rButton.GetSizePixel(),
                      Size(ButtonDialog::BUTTON_WIDTH, ButtonDialog::BUTTON_HEIGHT));
            EXPECT_EQ(rButton.GetPosPixel(),
                      Point(nRight - ButtonDialog::BUTTON_WIDTH, aPage.Height()));
            nRight -= ButtonDialog::BUTTON_WIDTH + ButtonDialog::BUTTON_MARGIN;
        }
        // After the loop nRight lies one margin to the left of the first button, so this asks for
        // at least a full margin there, not only for a button that is still inside the box.
        EXPECT_GE(nRight, 0);
        // Nothing of the page lies under the buttons.
        EXPECT_LE(pBox->primaryText().GetPosPixel().Y() +
                      pBox->primaryText().GetSizePixel().Height(),
                  aPage.Height());
    }
}

// A lone text is centred beside the image; one of two texts stays at the left and top.
TEST_F(SQLMessageTest, ALoneTextIsCentred)
{
    OSQLMessageBox aLone(nullptr, chain({{Kind::SQLException, u"short"}}));
    // Text shorter than the image is centred both ways. The long text below keeps only the
    // horizontal centring.
    EXPECT_TRUE(aLone.primaryText().GetStyle() & WB_CENTER);
    EXPECT_TRUE(aLone.primaryText().GetStyle() & WB_VCENTER);
    // Sixty repeats of eleven characters give 660, enough to wrap into more lines than the image
    // is high.
    OUString aLong;
    for (int i = 0; i < 60; ++i)
        aLong += u"many words ";
    OSQLMessageBox aTall(nullptr, chain({{Kind::SQLException, aLong.getStr()}}));
    EXPECT_TRUE(aTall.primaryText().GetStyle() & WB_CENTER);
    EXPECT_FALSE(aTall.primaryText().GetStyle() & WB_VCENTER);
    OSQLMessageBox aTwo(nullptr, chain({{Kind::SQLException, u"a"}, {Kind::SQLWarning, u"b"}}));
    // The mask tests both bits in one go: the check fails if either kind of centring is set.
    EXPECT_FALSE(aTwo.primaryText().GetStyle() & (WB_CENTER | WB_VCENTER));
}

TEST_F(SQLMessageTest, HelpURLGivesHelpButtonAndId)
{
    struct Case
    {
        const char16_t* pURL;
        bool bHelp;
        const char* pHelpId;
    };
    // "HID:" is cut off only when the URL begins with it; anywhere else the whole string becomes
    // the help id. An empty URL gives neither a button nor an id.
    const Case aCases[] = {
        {u"HID:4711", true, "4711"},
        {u"see HID:4711", true, "see HID:4711"},
        {u"", false, ""},
    };
    const dbtools::SQLExceptionInfo aInfo = chain({{Kind::SQLException, u"x"}});
    for (const Case& rCase : aCases)
    {
        SCOPED_TRACE(rCase.pHelpId);
        OSQLMessageBox aBox(nullptr, aInfo, WB_OK | WB_DEF_OK, rCase.pURL);
        EXPECT_EQ(aBox.GetPushButton(OSQLMessageBox::RET_HELP) != nullptr, rCase.bHelp);
        EXPECT_EQ(aBox.GetHelpId(), rCase.pHelpId);
    }
}

TEST_F(SQLMessageTest, ShortTextIsStretchedToTheImage)
{
    OSQLMessageBox aBox(nullptr, chain({{Kind::SQLException, u"short"}}));
    // The text control takes the image's height and top edge; together with vertical centring this
    // puts a single line level with the middle of the picture.
    EXPECT_EQ(aBox.primaryText().GetSizePixel().Height(), aBox.image().GetSizePixel().Height());
    EXPECT_EQ(aBox.primaryText().GetPosPixel().Y(), aBox.image().GetPosPixel().Y());

    OUString aLong;
    for (int i = 0; i < 60; ++i)
        aLong += u"many words ";
    OSQLMessageBox aTall(nullptr, chain({{Kind::SQLException, aLong.getStr()}}));
    const long nText = aTall.primaryText().GetSizePixel().Height();
    const long nImage = aTall.image().GetSizePixel().Height();
    // The long text must really be taller than the image, otherwise the halved difference below
    // would be checked for the wrong case.
    ASSERT_GT(nText, nImage);
    // Now the image is the one that moves. If the text were 200 pixels high and the image 32, the
    // image would start (200 - 32) / 2 = 84 pixels below the top of the text.
    EXPECT_EQ(aTall.image().GetPosPixel().Y() - aTall.primaryText().GetPosPixel().Y(),
              (nText - nImage) / 2);
}

TEST_F(SQLMessageTest, TheBoxIsCentredOnItsParent)
{
    struct Case
    {
        Size aParent;
    };
    const Case aCases[] = {{Size(800, 600)}, {Size(1200, 300)}, {Size(100, 80)}};
    for (const Case& rCase : aCases)
    {
        // The parent is declared before the box, so it is destroyed after it and outlives its
        // child window.
        WorkWindow aParent(nullptr);
        aParent.SetSizePixel(rCase.aParent);
        OSQLMessageBox aBox(&aParent, u"No primary key", u"Create one now?",
                            WB_YES_NO_CANCEL | WB_DEF_YES);
        // The box's size depends on its texts and buttons, so the expected place is worked out
        // from the size it really has. A box of 400 x 150 on the 1200 x 300 parent would belong at
        // (400, 75).
        const Size aOwn = aBox.GetSizePixel();
        // A parent smaller than the box keeps the box at its origin, not above or left of it.
        EXPECT_EQ(aBox.GetPosPixel(),
                  Point(std::max(0L, (rCase.aParent.Width() - aOwn.Width()) / 2),
                        std::max(0L, (rCase.aParent.Height() - aOwn.Height()) / 2)))
            << rCase.aParent.Width() << "x" << rCase.aParent.Height();
    }
}

TEST_F(SQLMessageTest, MoreOpensTheChainAndTheBoxStays)
{
    // Three links are needed to get a More button. They also cover the three forms of description:
    // state and code, neither, and state alone.
    OSQLMessageBox aBox(nullptr, chain({{Kind::SQLException, u"first", u"42S02", 1146},
                                        {Kind::SQLWarning, u"second"},
                                        {Kind::SQLException, u"third", u"HY000"}}));
    ASSERT_TRUE(aBox.hasMoreButton());
    EXPECT_EQ(aBox.GetPushButton(OSQLMessageBox::RET_MORE)->GetUniqueId(),
              OSQLMessageBox::UID_MORE);
    std::vector<std::string> aLabels;
    std::vector<std::string> aDescriptions;
    // The marker shows whether the inner handler ran at all: a dialog that never opened would
    // leave "unset", while one that opened without a selection gives an empty description.
    std::string aBefore = "unset";
    DialogScript::Push(
        [&](Dialog& rBoxDialog)
        {
            // The handler for the chain dialog must be queued before More is clicked, because
            // Click returns only after that dialog has ended. The handlers capture locals by
            // reference, which is fine as they run inside Execute below.
            DialogScript::Push(
                [&](Dialog& rDialog)
                {
                    auto& rChain = dynamic_cast<dared::OExceptionChainDialog&>(rDialog);
                    QvTreeListBox& rList = rChain.entryList();
                    aBefore = utf8(rChain.description().GetText());
                    EXPECT_EQ(rList.FirstSelected(), nullptr);
                    for (QvLBoxEntry* p = rList.First(); p; p = rList.Next(p))
                    {
                        aLabels.push_back(utf8(rList.GetEntryText(p)));
                        rList.Select(p);
                        // The select handler is called by hand, so the description read next
                        // belongs to this entry without relying on Select to trigger it.
                        rList.SelectHdl();
                        aDescriptions.push_back(utf8(rChain.description().GetText()));
                    }
                    rChain.EndDialog(RET_OK);
                });
            auto& rMessage = dynamic_cast<OSQLMessageBox&>(rBoxDialog);
            rMessage.GetPushButton(OSQLMessageBox::RET_MORE)->Click();
            // Ending the chain dialog must not end the box. Only the click on OK that follows
            // does, and so Execute returns RET_OK and not the id of More.
            EXPECT_TRUE(rMessage.IsInExecute());
            rMessage.GetPushButton(RET_OK)->Click();
        });
    EXPECT_EQ(aBox.Execute(), RET_OK);
    EXPECT_EQ(aBefore, "");
    EXPECT_EQ(aLabels, (std::vector<std::string>{"SQL Exception", "SQL Warning", "SQL Exception"}));
    // The status line and the code line each appear only when there is a value, then a blank line
    // separates them from the message. With neither, as for the warning, the description is the
    // message alone.
    EXPECT_EQ(aDescriptions,
              (std::vector<std::string>{"SQL Status: 42S02\nError code: 1146\n\nfirst", "second",
                                        "SQL Status: HY000\n\nthird"}));
}

TEST_F(SQLMessageTest, ChainEndingInConversionStateGetsAnExplanation)
{
    struct Case
    {
        std::vector<Link> aChain;
        size_t nEntries;
    };
    // Only the state of the last link counts. With 22018 on the second of two links the
    // explanation makes 2 + 1 = 3 entries; with the same state on the first link there are still
    // 2.
    const Case aCases[] = {
        {{{Kind::SQLException, u"a"}, {Kind::SQLException, u"b", u"22018"}}, 3},
        {{{Kind::SQLException, u"a", u"22018"}, {Kind::SQLException, u"b"}}, 2},
        {{{Kind::SQLException, u"a"}}, 1},
    };
    for (const Case& rCase : aCases)
    {
        SCOPED_TRACE(rCase.nEntries);
        dbtools::SQLExceptionInfo aInfo;
        for (const Link& r : rCase.aChain)
            aInfo.append(r.eKind, r.pMessage, r.pState, r.nCode);
        // The providers are declared first, so they are destroyed last and outlive the entries and
        // the dialog that use them.
        dared::ErrorChainProviders aProviders;
        dared::ErrorChain aEntries;
        dared::collectErrorChain(aInfo, aProviders, aEntries);
        dared::OExceptionChainDialog aDialog(nullptr, aEntries);
        ASSERT_EQ(aDialog.chain().size(), rCase.nEntries);
        EXPECT_EQ(aDialog.entryList().GetEntryCount(), rCase.nEntries);
        // Each entry shows the module's image of its kind (the explanation the context's).
        size_t i = 0;
        for (QvLBoxEntry* p = aDialog.entryList().First(); p; p = aDialog.entryList().Next(p), ++i)
        {
            // All links in these cases are exceptions, so an index within the chain expects their
            // image, 19203. An index past its end is the added explanation, which has 19205.
            const Image aWanted(dared::MakeModuleResId(i < rCase.aChain.size() ? 19203 : 19205));
            ASSERT_FALSE(!aWanted);
            EXPECT_TRUE(p->GetImage() == aWanted) << i;
        }
        if (rCase.nEntries > rCase.aChain.size())
        {
            EXPECT_EQ(aDialog.chain().back().eKind, Kind::Undefined);
            EXPECT_EQ(utf8(aDialog.chain().back().pLabel->provideLabel()), "Information");
        }
    }
}

TEST_F(SQLMessageTest, ProvidersAreSharedPerKind)
{
    dared::ErrorChainProviders aProviders;
    dared::ErrorChain aEntries;
    dared::collectErrorChain(
        chain({{Kind::SQLException, u"a"}, {Kind::SQLWarning, u"b"}, {Kind::SQLException, u"c"}}),
        aProviders, aEntries);
    ASSERT_EQ(aEntries.size(), 3u);
    // These compare pointers, not contents: both errors must refer to the very same label and
    // image provider, while the warning between them has its own image provider.
    EXPECT_EQ(aEntries[0].pLabel, aEntries[2].pLabel);
    EXPECT_EQ(aEntries[0].pImage, aEntries[2].pImage);
    EXPECT_NE(aEntries[0].pImage, aEntries[1].pImage);
    EXPECT_EQ(aEntries[0].pImage->provideImage(false), 19203);
    EXPECT_EQ(aEntries[1].pImage->provideImage(true), 19229);
    // A context has two label providers, chosen by the flag, so the kind alone is not enough to
    // find a shared one.
    EXPECT_NE(aProviders.getLabelProvider(Kind::SQLContext, true),
              aProviders.getLabelProvider(Kind::SQLContext, false));
    // Asking for the image of an undefined kind yields the exceptions' provider. The added
    // explanation is also of undefined kind but shows 19205 in the dialog, so its image must not
    // be taken from this lookup.
    EXPECT_EQ(aProviders.getImageProvider(Kind::Undefined), aEntries[0].pImage);
}

} // namespace
