// Online spelling: the walk over slides and masters one object per 250 ms tick on the virtual
// clock, the marks the hunspell-backed checker leaves (reached by name, as the office offers
// it), ignored and added words, and the cases that must not start or must not mark.
#include <officefixture.hxx>

#include <docshell/drawdocshell.hxx>
#include <view/outliner.hxx>
#include <docmodel/drawdoc.hxx>
#include <module/qdmod.hxx>
#include <docmodel/qdpage.hxx>

#include <guikit/svapp.hxx>
#include <i18npool/mslangid.hxx>
#include <com/tav/quor/lang/Locale.hxx>
#include <com/tav/quor/linguistic2/DictionaryType.hxx>
#include <lingukit/lingumgr.hxx>
#include <office/context.hxx>
#include <office/loader.hxx>
#include <office/resource.hxx>
#include <shapekit/svdobj.hxx>
#include <shapekit/svdogrp.hxx>
#include <shapekit/svdotext.hxx>
#include <shapekit/textitems.hxx>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using rtl::OUString;
namespace lang = com::tav::quor::lang;
namespace linguistic2 = com::tav::quor::linguistic2;

namespace
{
const lang::Locale aEnUs(u"en", u"US", u"");
// A language whose dictionary Debian's setup does not install.
constexpr LanguageType LANGUAGE_FAROESE = 0x0438;

// Each test gets a freshly started office with the linguistic library loaded and a document that
// has its first pages, English text language and online spelling switched on. That switch already
// starts a walk, so a test that needs a known starting point stops it or forces a new one.
struct OnlineSpellTest : officetest::OfficeFixture
{
    static void SetUpTestSuite()
    {
        // Set once for the suite, before any SetUp loads a module or creates a document.
        office::setResourceDirectory(OUString::fromUtf8(office::programDirectory() + "/resource"));
    }
    void SetUp() override
    {
        // Application state is global to the process, so it is reset here as well as in TearDown
        // and no test depends on what ran before it.
        Application::ImplResetForTest();
        qd::InitModuleObject();
        // An ASSERT inside a called function only leaves that function; the wrapper makes a failed
        // start end SetUp too.
        ASSERT_NO_FATAL_FAILURE(StartOffice({OUString(u"liblingusvc.so")}));
        // The linguistic manager finds its spell checker through this context, so it has to be in
        // place before the first GetSpellChecker call below.
        office::setProcessComponentContext(m_xContext);
        ASSERT_TRUE(QlnLinguMgr::GetSpellChecker().is());
        // Without this dictionary no word would be marked and the tests would fail with misleading
        // differences, so the set-up stops here with a clear message.
        ASSERT_TRUE(QlnLinguMgr::GetSpellChecker()->hasLocale(aEnUs))
            << "no en_US hunspell dictionary in /usr/share/hunspell (install hunspell-en-us)";
        pShell = std::make_unique<qd::DrawDocShell>();
        pDoc = pShell->GetDoc();
        pDoc->CreateFirstPages();
        pDoc->SetScriptLanguage(MsLangId::LANGUAGE_ENGLISH_US, EE_CHAR_LANGUAGE);
        pDoc->EnableOnlineSpelling(true);
    }
    void TearDown() override
    {
        // The shell goes while the office context is still set. pDoc is only borrowed from it and
        // must not be used after this.
        pShell.reset();
        office::setProcessComponentContext({});
        OfficeFixture::TearDown();
        Application::ImplResetForTest();
    }

    // Builds the text in a temporary outliner and hands the resulting paragraph object to a new
    // text object. A "\n" in pText starts a new paragraph. The page owns the object once it is
    // inserted; the returned pointer is borrowed and lasts until the object is removed and
    // deleted.
    QdrTextObj* addText(QdPage& rPage, const char* pText)
    {
        auto* pObj = new QdrTextObj(OBJ_TEXT, Rectangle(0, 0, 1000, 1000));
        qd::Outliner aOutl(pDoc, OUTLINERMODE_TEXTOBJECT);
        aOutl.SetText(OUString::fromUtf8(pText));
        pObj->SetOutlinerParaObject(aOutl.CreateParaObject());
        rPage.InsertObject(pObj);
        return pObj;
    }
    QdPage& slide(sal_uInt16 n) { return *pDoc->GetQdPage(n, PK_STANDARD); }
    // One complete forced pass over the document.
    void runPass()
    {
        // Force is needed because a plain start does nothing once the first full pass has ended.
        pDoc->StartOnlineSpelling(true);
        ASSERT_TRUE(pDoc->IsOnlineSpellingRunning());
        // A hundred ticks at one object each, so the walk must come to its end within 100 objects
        // or the next check fails.
        Application::AdvanceTime(250 * 100);
        ASSERT_FALSE(pDoc->IsOnlineSpellingRunning());
    }

    // The marked words of an object, "|" between paragraphs.
    static std::string marks(const QdrTextObj& rObj)
    {
        std::string s;
        // Tells a text with no marks from one whose marks sit in some paragraphs only: two clean
        // paragraphs give "" and not "|", while a mark in the first of two gives "word|".
        bool bAny = false;
        const auto& rParas = rObj.GetOutlinerParaObject()->GetTextObject().paras();
        for (std::size_t p = 0; p < rParas.size(); ++p)
        {
            if (p)
                s += "|";
            for (std::size_t k = 0; k < rParas[p].aWrongs.size(); ++k)
            {
                // The range is half open. In "The house is recieve" the mark runs from 13 to 20,
                // so 7 characters are copied.
                const EEWrongRange& r = rParas[p].aWrongs[k];
                s += (k ? " " : "") +
                     std::string(
                         rParas[p].aText.copy(r.nStart, r.nEnd - r.nStart).toUtf8().getStr());
                bAny = true;
            }
        }
        if (!bAny)
            return std::string();
        return s;
    }

    std::unique_ptr<qd::DrawDocShell> pShell;
    // Borrowed from pShell, which decides how long it lives.
    QdDrawDocument* pDoc = nullptr;
};

TEST_F(OnlineSpellTest, MarksMisspeltWordsSlideBySlideThenMastersOnePerTick)
{
    // The new slide follows slide 0 and gets index 1, which makes slide(1) usable below.
    ASSERT_EQ(pDoc->InsertNewSlide(0), 1);
    QdrTextObj* pFirst = addText(slide(0), "The house is recieve");
    QdrTextObj* pClean = addText(slide(1), "All words here are right");
    QdrTextObj* pSecond = addText(slide(1), "A slidde\nand qwzxv again");
    QdrTextObj* pMaster = addText(*pDoc->GetMasterQdPage(0, PK_STANDARD), "Mastr text");
    // Inserting the texts may count as a change. Clearing the flag here means the check after the
    // walk sees only what the spelling did.
    pDoc->SetChanged(false);

    // No full pass has ended yet, so an unforced start is enough.
    pDoc->StartOnlineSpelling(false);
    ASSERT_TRUE(pDoc->IsOnlineSpellingRunning());
    const std::vector<const QdrTextObj*> aWatched{pFirst, pClean, pSecond, pMaster};
    std::vector<const QdrTextObj*> aMarkedOrder;
    // The limit of 200 ticks keeps a walk that never ends from hanging the test; the check after
    // the loop then reports it.
    for (int nTick = 0; nTick < 200 && pDoc->IsOnlineSpellingRunning(); ++nTick)
    {
        // Each 250 ms is split into 249 and 1. After the first part an object may carry marks only
        // if an earlier tick recorded it; the last millisecond lets the tick fire.
        Application::AdvanceTime(249);
        for (const QdrTextObj* p : aWatched)
            EXPECT_TRUE(std::find(aMarkedOrder.begin(), aMarkedOrder.end(), p) !=
                            aMarkedOrder.end() ||
                        marks(*p).empty())
                << "checked before its 250 ms, tick " << nTick << " " << marks(*p);
        Application::AdvanceTime(1);
        // Records objects in the order in which their first marks appear. The clean text gets
        // none, so it is missing from the expected order.
        for (const QdrTextObj* p : aWatched)
            if (!marks(*p).empty() &&
                std::find(aMarkedOrder.begin(), aMarkedOrder.end(), p) == aMarkedOrder.end())
                aMarkedOrder.push_back(p);
    }
    EXPECT_FALSE(pDoc->IsOnlineSpellingRunning()) << "the walk ends after the last object";
    EXPECT_EQ(aMarkedOrder, (std::vector<const QdrTextObj*>{pFirst, pSecond, pMaster}));
    EXPECT_EQ(marks(*pFirst), "recieve");
    EXPECT_EQ(marks(*pClean), "");
    EXPECT_EQ(marks(*pSecond), "slidde|qwzxv");
    EXPECT_EQ(marks(*pMaster), "Mastr");
    EXPECT_FALSE(pDoc->IsChanged()) << "marks are no change of the user's";

    // After the first full pass a start needs force.
    EXPECT_FALSE(pDoc->IsInitialOnlineSpellingEnabled());
    pDoc->StartOnlineSpelling(false);
    EXPECT_FALSE(pDoc->IsOnlineSpellingRunning());
    // A second pass finds the marks unchanged and leaves every text as it was.
    const OutlinerParaObject* pTextBefore = pFirst->GetOutlinerParaObject();
    pDoc->StartOnlineSpelling(true);
    EXPECT_TRUE(pDoc->IsOnlineSpellingRunning());
    Application::AdvanceTime(250 * 200);
    EXPECT_FALSE(pDoc->IsOnlineSpellingRunning());
    // Compares the pointer, not the content: the paragraph object must not even be replaced by an
    // equal one.
    EXPECT_EQ(pFirst->GetOutlinerParaObject(), pTextBefore);
    EXPECT_EQ(marks(*pFirst), "recieve");
    EXPECT_FALSE(pDoc->IsChanged());

    // The document's switch stops the check, and starts it forced.
    pDoc->StartOnlineSpelling(true);
    pDoc->EnableOnlineSpelling(false);
    EXPECT_FALSE(pDoc->IsOnlineSpellingRunning());
    pDoc->EnableOnlineSpelling(true);
    EXPECT_TRUE(pDoc->IsOnlineSpellingRunning());
}

TEST_F(OnlineSpellTest, NeverStartsOrMarksWhereItMustNot)
{
    // The first two cases must not start at all. The last two start and run to their end but leave
    // no marks, which is why bRuns is kept apart from the marks check.
    struct Case
    {
        const char* name;
        bool bReadOnly;
        bool bSpellOn;
        bool bSpeller;
        LanguageType eLanguage;
        bool bRuns;
    } const aCases[] = {
        {"read-only", true, true, true, MsLangId::LANGUAGE_ENGLISH_US, false},
        {"switched off", false, false, true, MsLangId::LANGUAGE_ENGLISH_US, false},
        {"no dictionary for the language", false, true, true, LANGUAGE_FAROESE, true},
        {"no spell checker", false, true, false, MsLangId::LANGUAGE_ENGLISH_US, true},
    };
    ASSERT_FALSE(QlnLinguMgr::GetSpellChecker()->hasLocale(lang::Locale(u"fo", u"FO", u"")))
        << "the case without a dictionary needs a language that has none here";
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.name);
        pDoc->StopOnlineSpelling(); // the switch in the set-up started one
        pShell->SetReadOnly(c.bReadOnly);
        pDoc->EnableOnlineSpelling(c.bSpellOn);
        pDoc->SetScriptLanguage(c.eLanguage, EE_CHAR_LANGUAGE);
        // Without the office's context the linguistic manager finds no spell checker.
        office::setProcessComponentContext(
            c.bSpeller ? m_xContext
                       : com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext>());
        // Both words are misspelt in English, so an empty result shows that the case suppressed
        // the marks. Texts of earlier cases stay on the slide, but only this one is read.
        QdrTextObj* pObj = addText(slide(0), "Nothng recieve");
        pDoc->SetChanged(false);
        pDoc->StartOnlineSpelling(true);
        EXPECT_EQ(pDoc->IsOnlineSpellingRunning(), c.bRuns);
        Application::AdvanceTime(250 * 50);
        EXPECT_FALSE(pDoc->IsOnlineSpellingRunning());
        EXPECT_EQ(marks(*pObj), "");
        EXPECT_FALSE(pDoc->IsChanged());
        // Put back so that the next case can set up its document and text in a writable state.
        pShell->SetReadOnly(false);
    }
    // The last case cleared the context; it is restored before TearDown runs.
    office::setProcessComponentContext(m_xContext);
}

TEST_F(OnlineSpellTest, AGroupIsCheckedInOneTickAndOnlyWhenItHoldsText)
{
    // The distance in ticks between the marks on the texts before and after the group. A group
    // without text takes no tick, so the distance is 1; one with text takes a single tick of its
    // own, which gives 2.
    struct Case
    {
        const char* name;
        bool bTextMember;
        int nTicksFromFirstToLast;
    } const aCases[] = {
        {"group without text", false, 1},
        {"group with text", true, 2},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.name);
        pDoc->StopOnlineSpelling();
        QdPage& rPage = slide(0);
        // RemoveObject hands the object back to the caller, who deletes it. The slide then holds
        // only the three objects of this case, so nothing else can add a tick.
        while (rPage.GetObjCount())
            delete rPage.RemoveObject(0);
        QdrTextObj* pFirst = addText(rPage, "Frst");
        auto* pGroup = new QdrObjGroup;
        auto* pInner = new QdrObjGroup;
        // The rectangle has no text, and the inner group stays empty unless the case adds a
        // member, so the first group has members but nothing to check.
        pGroup->GetSubList()->InsertObject(new QdrRectObj(Rectangle(0, 0, 9, 9)));
        pGroup->GetSubList()->InsertObject(pInner);
        QdrTextObj* pMember = nullptr;
        if (c.bTextMember)
        {
            pMember = new QdrTextObj(OBJ_TEXT, Rectangle(0, 0, 9, 9));
            qd::Outliner aOutl(pDoc, OUTLINERMODE_TEXTOBJECT);
            aOutl.SetText(OUString::fromUtf8("Membr"));
            pMember->SetOutlinerParaObject(aOutl.CreateParaObject());
            pInner->GetSubList()->InsertObject(pMember);
        }
        rPage.InsertObject(pGroup);
        QdrTextObj* pLast = addText(rPage, "Lst");

        pDoc->StartOnlineSpelling(true);
        // -1 means not marked yet. If the last text is never marked, the difference below turns
        // negative and the comparison fails without a check of its own.
        int nFirst = -1, nLast = -1;
        for (int nTick = 0; nTick < 100 && pDoc->IsOnlineSpellingRunning(); ++nTick)
        {
            Application::AdvanceTime(250);
            if (nFirst < 0 && !marks(*pFirst).empty())
                nFirst = nTick;
            if (nLast < 0 && !marks(*pLast).empty())
                nLast = nTick;
        }
        ASSERT_GE(nFirst, 0);
        EXPECT_EQ(nLast - nFirst, c.nTicksFromFirstToLast);
        if (pMember)
        {
            EXPECT_EQ(marks(*pMember), "Membr") << "members deep in the group are checked";
        }
    }
}

TEST_F(OnlineSpellTest, ObjectsInsertedOrRemovedWhileRunningKeepTheListCurrent)
{
    QdrTextObj* pRemoved = addText(slide(0), "Gone wrod");
    pDoc->StartOnlineSpelling(true);
    ASSERT_TRUE(pDoc->IsOnlineSpellingRunning());
    // Removed before its tick: never checked, and no stale entry is reached.
    std::unique_ptr<QdrObject> pOut(slide(0).RemoveObject(pRemoved->GetOrdNum()));
    // Inserted after the start and with no restart, so the running walk itself has to pick it up.
    QdrTextObj* pLate = addText(slide(0), "Late wrod");
    Application::AdvanceTime(250 * 50);
    EXPECT_FALSE(pDoc->IsOnlineSpellingRunning());
    EXPECT_EQ(marks(*pLate), "wrod");
    // pOut still owns the removed object, so its text can be read here.
    EXPECT_EQ(marks(*pRemoved), "");
}

TEST_F(OnlineSpellTest, IgnoringAWordChecksOnlyTheObjectsHoldingItAndKeepsTheModifiedState)
{
    QdrTextObj* pWith = addText(slide(0), "Say qwzxv and slidde");
    runPass();
    ASSERT_EQ(marks(*pWith), "qwzxv slidde");
    // Not checked yet: one with the word, whose other error shows it was checked after the
    // ignore, and one without it, which the restart must leave alone.
    QdrTextObj* pLater = addText(slide(0), "More qwzxv wrod");
    QdrTextObj* pWithout = addText(slide(0), "Say recieve");
    pDoc->SetChanged(false);

    // The user's outliner holds the object's text as the view shows it.
    qd::Outliner aView(pDoc, OUTLINERMODE_TEXTOBJECT);
    aView.SetText(*pWith->GetOutlinerParaObject());
    // Command 1 ignores the word and starts a walk limited to objects that contain it.
    pDoc->ApplyOnlineSpellCommand(1, "qwzxv", pWith, &aView);
    ASSERT_TRUE(pDoc->IsOnlineSpellingRunning());
    Application::AdvanceTime(250 * 50);
    EXPECT_EQ(marks(*pWith), "slidde") << "an ignored word is not marked when checked again";
    EXPECT_EQ(marks(*pLater), "wrod") << "nor anywhere else";
    // "recieve" would be marked if this object were visited, so the empty result proves it was
    // skipped.
    EXPECT_EQ(marks(*pWithout), "") << "an object without the word is not checked again";
    EXPECT_FALSE(pDoc->IsChanged());

    // The ignore list holds the word for the session: a fresh pass leaves it unmarked.
    ASSERT_TRUE(QlnLinguMgr::GetIgnoreAllList().is());
    EXPECT_TRUE(QlnLinguMgr::GetIgnoreAllList()->getEntry("qwzxv").is());
    QdrTextObj* pNew = addText(slide(0), "Still qwzxv");
    runPass();
    EXPECT_EQ(marks(*pNew), "");
    EXPECT_EQ(marks(*pWith), "slidde");

    // Other commands only forget the search.
    pDoc->ApplyOnlineSpellCommand(7, "slidde", pWith, &aView);
    EXPECT_FALSE(pDoc->IsOnlineSpellingRunning());
    EXPECT_FALSE(QlnLinguMgr::GetIgnoreAllList()->getEntry("slidde").is());
}

TEST_F(OnlineSpellTest, AWordAddedToADictionaryIsNoLongerMarked)
{
    QdrTextObj* pObj = addText(slide(0), "Our Quorix deck, not Qworix");
    runPass();
    ASSERT_EQ(marks(*pObj), "Quorix Qworix");

    // The user adds the word to a dictionary of their own; the document is told (command 3).
    auto xList = QlnLinguMgr::GetDictionaryList();
    ASSERT_TRUE(xList.is());
    auto xUser = xList->createDictionary("user", aEnUs, linguistic2::DictionaryType_POSITIVE, "");
    ASSERT_TRUE(xList->addDictionary(xUser));
    ASSERT_TRUE(xUser->add("Quorix", false, ""));
    pDoc->SetChanged(false);
    // No object or outliner is passed here: the document finds the texts with the word by itself.
    pDoc->ApplyOnlineSpellCommand(3, "Quorix", nullptr, nullptr);
    Application::AdvanceTime(250 * 50);
    // Only the added word loses its mark; the similar "Qworix" is still unknown.
    EXPECT_EQ(marks(*pObj), "Qworix");
    EXPECT_FALSE(pDoc->IsChanged());
    EXPECT_FALSE(QlnLinguMgr::GetIgnoreAllList()->getEntry("Quorix").is())
        << "an added word is not also ignored";

    // A word the user refuses is marked although the spelling data knows it; an inactive
    // dictionary counts for nothing.
    auto xNeg = xList->createDictionary("refused", lang::Locale(),
                                        linguistic2::DictionaryType_NEGATIVE, "");
    ASSERT_TRUE(xList->addDictionary(xNeg));
    // The flag makes this a negative entry, where the user's own word above was added with false.
    // The dictionary has no language set and still applies to the English text.
    ASSERT_TRUE(xNeg->add("deck", true, "slides"));
    xUser->setActive(false);
    // No command announces these changes, so a forced full pass applies them. "Quorix" is marked
    // again because its dictionary is inactive, and "deck" because it is refused.
    runPass();
    EXPECT_EQ(marks(*pObj), "Quorix deck Qworix");
}
} // namespace
