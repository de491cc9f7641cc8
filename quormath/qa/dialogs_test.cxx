// The format dialogs and the document's format commands, run through the toolkit's dialog
// script as a user would work them.
#include "mathconfigfixture.hxx"

#include <docsh.hxx>
#include <fmtdialogs.hxx>
#include <qmconfig.hxx>
#include <qmmod.hxx>
#include <symdialogs.hxx>
#include <symbol.hxx>

#include <appframe/request.hxx>
#include <guikit/dialog.hxx>
#include <guikit/menu.hxx>
#include <guikit/msgbox.hxx>
#include <guikit/virdev.hxx>
#include <itemstore/hint.hxx>
#include <office/configuration.hxx>
#include <shapekit/editeng.hxx>
#include <shapekit/itemids.hxx>
#include <office/resource.hxx>
#include <uitools/undo.hxx>
#include <utilkit/configitem.hxx>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace
{
// One configuration for the whole run: the module's configuration lives as long as the process.
class ModuleEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        // The order matters: the provider must point to the temporary directory and the resources
        // must be set before QmModule::Start(), since the module and its configuration are created
        // once and then kept.
        mpConfigDir = MakeMathConfigDirectory();
        maDir = mpConfigDir->path();
        utl::ConfigManager::SetConfigurationProvider(
            office::createConfigurationProvider(rtl::OUString::fromUtf8(maDir.string())));
        office::setResourceDirectory(rtl::OUString::fromUtf8(QUORMATH_RESOURCE_DIR));
        QmModule::Start();
    }
    // The directory is held until all tests have run, because the shared configuration goes on
    // writing to it between them.
    void TearDown() override { mpConfigDir.reset(); }

private:
    std::unique_ptr<quortest::TempDir> mpConfigDir;
    fs::path maDir;
};
// GoogleTest takes ownership of the environment, so nothing deletes it here. The variable exists
// so that the registration runs during static initialization, before the tests start.
const auto* g_pEnvironment = ::testing::AddGlobalTestEnvironment(new ModuleEnvironment);

// The slot numbers that Run() sends. They have to match those the document shell dispatches on in
// ExecuteSlot.
constexpr sal_uInt16 SID_FONT = 30306;
constexpr sal_uInt16 SID_FONTSIZE = 30307;
constexpr sal_uInt16 SID_ALIGN = 30309;
constexpr sal_uInt16 SID_LOADSYMBOLS = 30363;
constexpr sal_uInt16 SID_SAVESYMBOLS = 30364;

// Gives each test a fresh document but the one shared configuration. Changes to the standard
// format or the symbols therefore carry over, and tests compare with the values they find at their
// start instead of fixed ones.
class FormatDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The scripts are static queues, so leftovers of an earlier test would otherwise answer
        // this test's dialogs.
        DialogScript::Reset();
        ModalScript::Reset();
    }
    void TearDown() override
    {
        // A handler still waiting means that an expected dialog never opened, so the checks inside
        // that handler never ran.
        EXPECT_FALSE(DialogScript::HasPending());
        DialogScript::Reset();
        ModalScript::Reset();
    }
    void Run(sal_uInt16 nSlot)
    {
        // The synchronous call mode means the dialog has been worked and closed when this returns,
        // so a handler has to be pushed before Run() is called.
        QfxRequest aReq(nSlot, QFX_CALLMODE_SYNCHRON, maShell.GetItemPool());
        maShell.ExecuteSlot(aReq);
    }
    static void Click(Dialog& rDialog, sal_uInt16 nId)
    {
        Button* pButton = rDialog.GetControl<Button>(nId);
        // A failed assertion leaves only this helper, not the calling test. Ids are local to a
        // dialog: OK is 21 in the font size dialog but 5 in the alignment dialog.
        ASSERT_NE(nullptr, pButton);
        pButton->Click();
    }

    // Must be declared before maShell, whose initializer reads the standard format through it.
    // Members are initialized in the order of their declaration.
    QmConfig& mrConfig = QmModule::Start().Configuration();
    QmDocShell maShell{QmModule::Start().SymbolSets(), QmDocShell::CreateMode::Standard,
                       mrConfig.StandardFormat()};
};

TEST_F(FormatDialogTest, FontSizeOkAppliesRoundedPointsWithUndo)
{
    QmFormat aFormat(maShell.GetFormulaFormat());
    aFormat.SetBaseSize(Size(0, 423));
    aFormat.SetRelSize(SIZ_INDEX, 60);
    // Applied directly to the shell, this adds no undo action, so the count of 1 below belongs to
    // the dialog alone.
    maShell.ApplyFormat(aFormat);
    sal_Int64 nShown = 0;
    DialogScript::Push(
        [&](Dialog& rDialog)
        {
            // The cast to a reference throws if another dialog opened, so a wrong slot cannot pass
            // unnoticed.
            auto& rDlg = dynamic_cast<QmFontSizeDialog&>(rDialog);
            nShown = rDlg.GetBaseSize().GetValue();
            rDlg.GetRelSize(SIZ_INDEX).SetValue(70);
            Click(rDialog, 21); // OK
        });
    Run(SID_FONTSIZE);
    EXPECT_EQ(12, nShown);
    const QmFormat& rNew = maShell.GetFormulaFormat();
    // The field shows 423 as 12 points and OK converts those back to 422, although the user never
    // touched the size. The fonts take over the same height.
    EXPECT_EQ(422, rNew.GetBaseSize().Height());
    EXPECT_EQ(70, rNew.GetRelSize(SIZ_INDEX));
    for (sal_uInt16 i = 0; i < QM_FONT_COUNT; ++i)
        EXPECT_EQ(422, rNew.GetFont(i).GetSize().Height()) << i;
    ASSERT_EQ(1, maShell.GetUndoManager()->GetUndoActionCount());
    ASSERT_TRUE(maShell.GetUndoManager()->Undo());
    // Undo restores the format as it was, 423 included, not the rounded value. One step takes back
    // both the base size and the index size.
    EXPECT_EQ(423, maShell.GetFormulaFormat().GetBaseSize().Height());
    EXPECT_EQ(60, maShell.GetFormulaFormat().GetRelSize(SIZ_INDEX));
}

TEST_F(FormatDialogTest, CancelChangesNothing)
{
    const QmFormat aBefore(maShell.GetFormulaFormat());
    const QmFormat aStandard(mrConfig.StandardFormat());
    // Clears the flag first, so that a set flag at the end could only come from the cancelled
    // dialog.
    maShell.SetModified(false);
    DialogScript::Push(
        [&](Dialog& rDialog)
        {
            // Gives the dialog a choice to discard. Cancel must keep it from both the document and
            // the standard format.
            dynamic_cast<QmAlignDialog&>(rDialog).GetButton(2).Check();
            Click(rDialog, 6); // Cancel
        });
    Run(SID_ALIGN);
    EXPECT_TRUE(aBefore == maShell.GetFormulaFormat());
    EXPECT_TRUE(aStandard == mrConfig.StandardFormat());
    EXPECT_EQ(0, maShell.GetUndoManager()->GetUndoActionCount());
    EXPECT_FALSE(maShell.IsModified());
}

TEST_F(FormatDialogTest, AlignmentOkAlsoBecomesTheStandard)
{
    const QmRectHorAlign eOld = maShell.GetFormulaFormat().GetHorAlign();
    // The starting alignment depends on what earlier tests left in the shared configuration, so
    // the new one is picked to differ from it: Right becomes Left, anything else becomes Right.
    const QmRectHorAlign eNew =
        eOld == QmRectHorAlign::Right ? QmRectHorAlign::Left : QmRectHorAlign::Right;
    DialogScript::Push(
        [&](Dialog& rDialog)
        {
            auto& rDlg = dynamic_cast<QmAlignDialog&>(rDialog);
            // The value of the alignment also serves as the button index, and the dialog has to
            // open with the document's current one checked.
            EXPECT_TRUE(rDlg.GetButton(sal_uInt16(eOld)).IsChecked());
            rDlg.GetButton(sal_uInt16(eNew)).Check();
            Click(rDialog, 5); // OK
        });
    Run(SID_ALIGN);
    EXPECT_EQ(eNew, maShell.GetFormulaFormat().GetHorAlign());
    EXPECT_EQ(eNew, mrConfig.StandardFormat().GetHorAlign());
    EXPECT_EQ(1, maShell.GetUndoManager()->GetUndoActionCount());
}

TEST_F(FormatDialogTest, DefaultButtonWritesOnlyAfterYes)
{
    QmAlignDialog aDialog(nullptr);
    const QmRectHorAlign eStandard = mrConfig.StandardFormat().GetHorAlign();
    // Picks a button that differs from the standard: 2 if that is Left, otherwise 0. The index is
    // cast back to an alignment in the last check.
    const sal_uInt16 nOther = eStandard == QmRectHorAlign::Left ? 2 : 0;
    aDialog.GetButton(nOther).Check();

    // The answer has to be queued before the click, because the question box opens and closes
    // inside Click().
    ModalScript::PushAnswer(RET_NO);
    aDialog.GetControl<Button>(7)->Click();
    EXPECT_EQ(eStandard, mrConfig.StandardFormat().GetHorAlign());
    // The fixture emptied the record of shown boxes, so exactly one entry proves that the button
    // asked once.
    ASSERT_EQ(1u, ModalScript::GetShown().size());
    EXPECT_EQ(rtl::OUString(u"QueryBox"), ModalScript::GetShown()[0].aKind);

    ModalScript::PushAnswer(RET_YES);
    aDialog.GetControl<Button>(7)->Click();
    EXPECT_EQ(QmRectHorAlign(nOther), mrConfig.StandardFormat().GetHorAlign());
}

TEST_F(FormatDialogTest, DistanceCategoriesKeepTypedValuesAndShowTheirUnits)
{
    QmFormat aFormat;
    aFormat.SetDistance(DIS_NORMALBRACKETSIZE, 7);
    aFormat.SetScaleNormalBrackets(true);
    QmDistanceDialog aDialog(nullptr);
    aDialog.ReadFrom(aFormat);
    EXPECT_EQ(0, aDialog.GetActiveCategory());
    EXPECT_EQ(aFormat.GetDistance(DIS_HORIZONTAL), aDialog.GetField(0).GetValue());
    EXPECT_EQ(aDialog.GetCategory(0).nIllustration[0], aDialog.GetShownIllustration());
    // This typed value is left behind when the category changes and has to reappear when the
    // category is shown again.
    aDialog.GetField(0).SetValue(55);

    // All categories share the same four fields, so each switch has to set visibility, unit and
    // limits anew. This one uses two fields, in percent.
    aDialog.SetCategory(3);
    EXPECT_EQ(rtl::OUString(u"Fraction Bars"), aDialog.GetTitle().GetText());
    for (sal_uInt16 i = 0; i < 4; ++i)
    {
        EXPECT_EQ(i < 2, aDialog.GetField(i).IsVisible()) << i;
        EXPECT_EQ(FUNIT_CUSTOM, aDialog.GetField(i).GetUnit());
        EXPECT_EQ(rtl::OUString(u"%"), aDialog.GetField(i).GetCustomUnitText());
    }
    EXPECT_EQ(1, aDialog.GetField(1).GetMin()); // the stroke width
    EXPECT_FALSE(aDialog.GetScaleBox().IsVisible());

    aDialog.SetCategory(9);
    for (sal_uInt16 i = 0; i < 4; ++i)
    {
        EXPECT_TRUE(aDialog.GetField(i).IsVisible()) << i;
        EXPECT_EQ(FUNIT_100TH_MM, aDialog.GetField(i).GetUnit());
        EXPECT_EQ(2, aDialog.GetField(i).GetDecimalDigits());
        EXPECT_EQ(10000, aDialog.GetField(i).GetMax());
    }

    aDialog.SetCategory(5);
    // The box reflects the scale flag read from aFormat, and the fourth field can be edited only
    // while the box is checked.
    EXPECT_TRUE(aDialog.GetScaleBox().IsChecked());
    EXPECT_FALSE(aDialog.GetField(2).IsVisible());
    EXPECT_TRUE(aDialog.GetField(3).IsEnabled());
    aDialog.GetScaleBox().Click(); // unchecks
    EXPECT_FALSE(aDialog.GetField(3).IsEnabled());
    // Disabling the field must not clear it: the 7 is kept and written out below.
    EXPECT_EQ(7, aDialog.GetField(3).GetValue());

    PopupMenu::PushScriptedChoice(1); // back to the first category through the menu
    // The menu runs inside this click, which is why the choice was queued first. Menu items count
    // from 1 and categories from 0, so item 1 leads to category 0.
    aDialog.GetCategoryButton().Click();
    EXPECT_EQ(0, aDialog.GetActiveCategory());
    EXPECT_EQ(55, aDialog.GetField(0).GetValue());

    QmFormat aOut;
    // Starts with the flag set, so WriteTo has to clear it actively. An untouched flag would fail
    // the check.
    aOut.SetScaleNormalBrackets(true);
    aDialog.WriteTo(aOut);
    EXPECT_EQ(55, aOut.GetDistance(DIS_HORIZONTAL));
    EXPECT_EQ(7, aOut.GetDistance(DIS_NORMALBRACKETSIZE));
    EXPECT_FALSE(aOut.IsScaleNormalBrackets());
    // A distance nobody edited has to come out as it was read, not as zero or as some other
    // category's value.
    EXPECT_EQ(aFormat.GetDistance(DIS_MATRIXROW), aOut.GetDistance(DIS_MATRIXROW));
}

TEST_F(FormatDialogTest, FontDialogShowsAndEditsTheFont)
{
    VirtualDevice aDevice;
    {
        // The last argument hides the bold and italic boxes. It is false here and true for aPlain
        // below.
        QmFontDialog aDialog(nullptr, &aDevice, false);
        EXPECT_EQ(aDevice.GetDevFontCount(), aDialog.GetNameBox().GetEntryCount());
        Font aFont(rtl::OUString(u"Liberation Serif"), Size(0, 300));
        aFont.SetWeight(WEIGHT_BOLD);
        aFont.SetItalic(ITALIC_OBLIQUE);
        aDialog.SetFont(aFont);
        EXPECT_TRUE(aDialog.GetBoldBox().IsChecked());
        EXPECT_TRUE(aDialog.GetItalicBox().IsChecked());
        EXPECT_EQ(rtl::OUString(u"Liberation Serif"), aDialog.GetNameBox().GetText());
        // The preview uses a fixed height of its own, not the font's 300.
        EXPECT_EQ(24, aDialog.GetPreview().GetPreviewFont().GetSize().Height());

        // A click on one box takes both attributes from the boxes. The oblique font comes back as
        // ITALIC_NORMAL, because a checked box cannot tell the two kinds of italic apart.
        aDialog.GetBoldBox().Click();
        EXPECT_EQ(WEIGHT_NORMAL, aDialog.GetFont().GetWeight());
        EXPECT_EQ(ITALIC_NORMAL, aDialog.GetFont().GetItalic());
        aDialog.GetNameBox().SelectEntryPos(
            aDialog.GetNameBox().GetEntryPos(rtl::OUString(u"DejaVu Sans")));
        EXPECT_EQ(rtl::OUString(u"DejaVu Sans"), aDialog.GetFont().GetName());
        EXPECT_EQ(rtl::OUString(u"DejaVu Sans"), aDialog.GetPreview().GetPreviewFont().GetName());
    }
    QmFontDialog aPlain(nullptr, &aDevice, true);
    EXPECT_FALSE(aPlain.GetBoldBox().IsVisible());
    EXPECT_FALSE(aPlain.GetItalicBox().IsEnabled());
    // With the attribute boxes hidden, the name box reaches down to the lower edge of the hidden
    // italic box, so the bottom edges (position plus height) are equal.
    EXPECT_EQ(aPlain.GetItalicBox().GetPosPixel().Y() +
                  aPlain.GetItalicBox().GetSizePixel().Height(),
              aPlain.GetNameBox().GetPosPixel().Y() + aPlain.GetNameBox().GetSizePixel().Height());
}

TEST_F(FormatDialogTest, FontTypeChangeAndDefaultStoreTheFirstFonts)
{
    VirtualDevice aDevice;
    QmFontTypeDialog aDialog(nullptr, &aDevice);
    QmFormat aFormat(mrConfig.StandardFormat());
    aDialog.ReadFrom(aFormat);
    EXPECT_EQ(aFormat.GetFont(0).GetName(), aDialog.GetFontBox(0).GetFont(0)->GetName());

    // Change the serif slot (menu item 5) to another font; its dialog hides the attributes.
    PopupMenu::PushScriptedChoice(5);
    // The click on the change button uses both scripts: first the menu choice, then this dialog.
    // Item 5 belongs to font box 4, as the menu counts from 1.
    DialogScript::Push(
        [&](Dialog& rDialog)
        {
            auto& rFontDialog = dynamic_cast<QmFontDialog&>(rDialog);
            EXPECT_FALSE(rFontDialog.GetBoldBox().IsVisible());
            rFontDialog.GetNameBox().SelectEntryPos(
                rFontDialog.GetNameBox().GetEntryPos(rtl::OUString(u"STIXGeneral")));
            Click(rDialog, 5); // OK
        });
    aDialog.GetChangeButton().Click();
    EXPECT_EQ(rtl::OUString(u"STIXGeneral"), aDialog.GetFontBox(4).GetFont(0)->GetName());
    EXPECT_EQ(0, aDialog.GetFontBox(4).GetSelectEntryPos());

    ModalScript::PushAnswer(RET_YES);
    aDialog.GetControl<Button>(26)->Click(); // default
    const QmFormat& rStandard = mrConfig.StandardFormat();
    EXPECT_EQ(rtl::OUString(u"STIXGeneral"), rStandard.GetFont(4).GetName());
    // Storing as default marks all seven fonts as chosen, including the six that were not changed
    // in the dialog.
    for (sal_uInt16 i = 0; i < 7; ++i)
        EXPECT_FALSE(rStandard.IsDefaultFont(i)) << i;
    // An identifier that is not empty shows that the font's format was entered in the list,
    // through which the stored fonts are referred to.
    EXPECT_NE(rtl::OUString(), mrConfig.FontFormatList().IdFor(QmFontFormat(rStandard.GetFont(4))));
    // The recent fonts went back to the configuration.
    EXPECT_EQ(rtl::OUString(u"STIXGeneral"), mrConfig.RecentFontList(4).GetFont(0)->GetName());
}

TEST_F(FormatDialogTest, FontTypeCommandAppliesTheChosenFonts)
{
    DialogScript::Push(
        [&](Dialog& rDialog)
        {
            auto& rDlg = dynamic_cast<QmFontTypeDialog&>(rDialog);
            // Insert puts the font at the front of its box, and OK applies the first font of a
            // box.
            rDlg.GetFontBox(2).Insert(Font(rtl::OUString(u"Liberation Mono"), Size(0, 422)));
            Click(rDialog, 23); // OK
        });
    Run(SID_FONT);
    EXPECT_EQ(rtl::OUString(u"Liberation Mono"), maShell.GetFormulaFormat().GetFont(2).GetName());
    EXPECT_FALSE(maShell.GetFormulaFormat().IsDefaultFont(2));
    EXPECT_EQ(1, maShell.GetUndoManager()->GetUndoActionCount());
}

TEST(FontPickListBoxTest, SelectingMovesTheFontToTheFront)
{
    Window aParent(nullptr);
    QmFontPickListBox aBox(&aParent, 4);
    // The box holds four fonts and each new one goes to the front, so the order ends as E, D, C, B
    // and A drops out.
    for (const char16_t* p : {u"A", u"B", u"C", u"D", u"E"})
        aBox.Insert(Font(rtl::OUString(p), Size(0, 10)));
    ASSERT_EQ(4, aBox.GetEntryCount());
    ASSERT_EQ(4, aBox.Count());
    EXPECT_EQ(rtl::OUString(u"E"), aBox.GetEntry(0));
    EXPECT_EQ(rtl::OUString(u"B"), aBox.GetEntry(3));

    aBox.SelectEntryPos(2);
    // SelectEntryPos only marks the entry. Select() runs the handler that moves C from position 2
    // to the front, and the selection follows it to position 0.
    aBox.Select();
    EXPECT_EQ(rtl::OUString(u"C"), aBox.GetEntry(0));
    EXPECT_EQ(rtl::OUString(u"C"), aBox.GetFont(0)->GetName());
    EXPECT_EQ(0, aBox.GetSelectEntryPos());

    Font aBoldItalic(rtl::OUString(u"B"), Size(0, 10));
    aBoldItalic.SetWeight(WEIGHT_BOLD);
    aBoldItalic.SetItalic(ITALIC_NORMAL);
    aBox.Insert(aBoldItalic);
    // The attributes are part of the entry text, italic before bold, so the same font name can be
    // told apart by style.
    EXPECT_EQ(rtl::OUString(u"B, italic, bold"), aBox.GetEntry(0));
}

TEST_F(FormatDialogTest, FormatChangeHintsLayTheFormulaOutAgain)
{
    maShell.SetFormulaText(u"a over b");
    maShell.LayOutFormula();
    // Setting the text may already have counted, so the checks below compare with this starting
    // value.
    const sal_uInt16 nCount = maShell.GetModifyCount();
    QmFormat aFormat(maShell.GetFormulaFormat());
    maShell.ApplyFormat(aFormat);
    EXPECT_EQ(nCount, maShell.GetModifyCount()); // applying alone does not count
    // The shell hands out its format as const, but the request has to go through that very object,
    // because the shell listens to it and not to a copy.
    const_cast<QmFormat&>(maShell.GetFormulaFormat()).RequestApplyChanges();
    EXPECT_EQ(nCount + 1, maShell.GetModifyCount());
    mrConfig.Broadcast(QfxSimpleHint(QM_HINT_FORMATCHANGED));
    EXPECT_EQ(nCount + 2, maShell.GetModifyCount());
    EXPECT_TRUE(maShell.IsFormulaLaidOut()); // laid out again by the refresh
    // The shell reacts to the format hint only, so a hint with another number must leave the count
    // alone.
    mrConfig.Broadcast(QfxSimpleHint(16));
    EXPECT_EQ(nCount + 2, maShell.GetModifyCount());
}

TEST_F(FormatDialogTest, SymbolCommandsSaveAndReloadTheModuleSymbols)
{
    QmSymSetManager& rSymbols = mrConfig.SymbolSetManager();
    const sal_uInt16 nSymbols = rSymbols.SymbolCount();
    const QmSymbolDef* pAlpha = rSymbols.SymbolByName(u"alpha");
    ASSERT_NE(nullptr, pAlpha);
    // Takes its face and character from alpha, so only the name and the set are new. Being a local
    // object, it can be added again after the reload has dropped it from the manager.
    QmSymbolDef aMine(u"myalpha", pAlpha->GetFace(), pAlpha->GetCharacter(), u"Mine");
    rSymbols.AddReplaceSymbol(aMine);
    ASSERT_EQ(nSymbols + 1, rSymbols.SymbolCount());
    Run(SID_LOADSYMBOLS); // back to what the configuration holds
    // The unsaved symbol is gone because loading replaces the manager's content with the stored
    // list and does not merge the two.
    EXPECT_EQ(nSymbols, mrConfig.SymbolSetManager().SymbolCount());
    EXPECT_EQ(nullptr, mrConfig.SymbolSetManager().SymbolByName(u"myalpha"));

    mrConfig.SymbolSetManager().AddReplaceSymbol(aMine);
    Run(SID_SAVESYMBOLS);
    // Saving clears the modified flag. The reload that follows proves that the symbol really
    // reached the configuration and was not just left in memory.
    EXPECT_FALSE(mrConfig.SymbolSetManager().IsModified());
    Run(SID_LOADSYMBOLS);
    EXPECT_NE(nullptr, mrConfig.SymbolSetManager().SymbolByName(u"myalpha"));
    EXPECT_EQ(nSymbols + 1, mrConfig.SymbolSetManager().SymbolCount());
}

TEST_F(FormatDialogTest, CatalogueEditSavesTheDefinedSymbols)
{
    QmSymSetManager& rSymbols = mrConfig.SymbolSetManager();
    VirtualDevice aDevice;
    QmSymbolDialog aCatalogue(nullptr, &aDevice, rSymbols, nullptr);
    ASSERT_TRUE(aCatalogue.SelectSymbolSet(aCatalogue.GetSetBox().GetEntry(0)));
    // The name is kept by value, because the edit may rebuild the sets behind the catalogue's
    // pointer.
    const rtl::OUString aSetName = aCatalogue.GetSymbolSet()->GetName();
    aCatalogue.SelectSymbol(2);
    DialogScript::Push(
        [](Dialog& rDialog)
        {
            auto& rDefine = dynamic_cast<QmSymDefineDialog&>(rDialog);
            // No set of this name exists yet. Defining a symbol in it creates the set, which the
            // catalogue has to list afterwards.
            rDefine.ChooseSymbolSet(u"Edited");
            rDefine.Symbols().SetText(u"newsym");
            // Setting the text from code does not count as typing, so the handler that enables the
            // add button is called explicitly.
            rDefine.Symbols().Modify();
            EXPECT_TRUE(rDefine.AddButton().IsEnabled());
            rDefine.AddButton().Click();
            // The dialog works on its own copy of the manager. The new symbol reaches the module's
            // symbols only through OK.
            EXPECT_NE(nullptr, rDefine.GetManagerCopy().SymbolByName(u"newsym"));
            Click(rDialog, 41); // OK
        });
    Click(aCatalogue, 31);               // edit
    EXPECT_FALSE(rSymbols.IsModified()); // saved
    EXPECT_NE(nullptr, rSymbols.SymbolByName(u"newsym"));
    EXPECT_NE(LISTBOX_ENTRY_NOTFOUND, aCatalogue.GetSetBox().GetEntryPos(rtl::OUString(u"Edited")));
    // The catalogue refreshes its sets after the edit but has to return to the set and symbol that
    // were selected before.
    EXPECT_EQ(aSetName, aCatalogue.GetSymbolSet()->GetName());
    EXPECT_EQ(2, aCatalogue.GetGrid().GetSelectSymbol());
    Run(30363); // LoadSymbols: what was saved comes back
    EXPECT_NE(nullptr, mrConfig.SymbolSetManager().SymbolByName(u"newsym"));
}
} // namespace

namespace
{
TEST(FormulaTextEngineTest, ControlCharactersBecomeBlanksOnTheNextParse)
{
    QmSymSetManager aSymbols;
    QmDocShell aShell(aSymbols);
    // The engine is created by the first GetTextEngine() call and starts with the document's text,
    // unmodified. Until then there is nothing to replace, and the call answers false.
    EXPECT_FALSE(aShell.ReplaceControlChars()); // no text engine yet
    aShell.SetFormulaText(u"a + b");
    EditEngine& rEngine = aShell.GetTextEngine();
    EXPECT_EQ(rtl::OUString(u"a + b"), rEngine.GetText());
    EXPECT_FALSE(rEngine.IsModified());
    EXPECT_EQ(0x20u, rEngine.GetControlWord() & 0x70);
    EXPECT_EQ(rtl::OUString(u" .=+-*/(){}[];\""), rEngine.GetWordDelimiters());
    EXPECT_EQ(Size(800, 0), rEngine.GetPaperSize());
    EXPECT_TRUE(aShell.GetTextEnginePool().GetPoolDefaultItem(EE_CHAR_FONTINFO_CJK) != nullptr);

    // Edited text with a form feed: taken over, the form feed becomes a blank; tab, line feed and
    // carriage return stay.
    rEngine.SetText(u"a\fb\tc\rd\ne");
    // Marks the text as edited, as typing would, so that TakeOverEditText has a change to hand to
    // the document.
    rEngine.SetModified();
    aShell.TakeOverEditText();
    EXPECT_EQ(rtl::OUString(u"a b\tc\rd\ne"), aShell.GetFormulaText());

    // A text set through the model while the engine still shows another one is kept.
    rEngine.SetText(u"x\x01y");
    aShell.SetFormulaText(u"z");
    // The engine still held the older text, with a control character in it. Reading the formula
    // must not let that text overwrite the newer "z".
    EXPECT_EQ(rtl::OUString(u"z"), aShell.GetFormulaText());
}
} // namespace
