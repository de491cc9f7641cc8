// The symbol catalogue, its symbol grid and the font style names.
#include <fmtdialogs.hxx>
#include <qmmod.hxx>
#include <symdialogs.hxx>

#include <appframe/dispatch.hxx>
#include <appframe/interface.hxx>
#include <appframe/msg.hxx>
#include <appframe/request.hxx>
#include <appframe/shell.hxx>
#include <guikit/event.hxx>
#include <guikit/lstbox.hxx>
#include <guikit/scrbar.hxx>
#include <guikit/virdev.hxx>
#include <itemstore/items.hxx>
#include <office/resource.hxx>
#include <shapekit/charmapctrl.hxx>

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Sets the resource directory once, before the first test runs, because the dialogs and style
// names take their texts from resources.
class ResourceEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        office::setResourceDirectory(rtl::OUString::fromUtf8(QUORMATH_RESOURCE_DIR));
    }
};
// The initialiser does the registering, which therefore happens before main starts the tests.
// GoogleTest takes ownership of the environment, so nothing here deletes it.
const auto* g_pEnvironment = ::testing::AddGlobalTestEnvironment(new ResourceEnvironment);

// A view shell that records the texts it is asked to insert.
std::vector<rtl::OUString> g_aInserted;
// The slot table below points to this object. Its nType is filled in by the catalogue test before
// the shell is pushed.
QfxItemTypeInfo aStringType{nullptr, 0, nullptr};

// Takes the place of the view that the catalogue inserts into. A request for SID_INSERTCONFIGNAME
// goes through the dispatcher to the slot table and on to ExecStub, which keeps its text in
// g_aInserted.
class InsertShell : public QfxShell
{
public:
    // A request without the string argument records nothing but is still marked as done.
    static void ExecStub(QfxShell*, QfxRequest& rReq)
    {
        if (const auto* p = rReq.GetArg<QfxStringItem>(SID_INSERTCONFIGNAME))
            g_aInserted.push_back(p->GetValue());
        rReq.Done();
    }
    static QfxInterface* GetStaticInterface();
    const QfxInterface* GetInterface() const override { return GetStaticInterface(); }
};

// The interface below needs this table and the table needs ExecStub, hence the order: class,
// table, then GetStaticInterface.
QfxSlot aInsertSlots[] = {
    {SID_INSERTCONFIGNAME, 0, SID_INSERTCONFIGNAME, 0, 0xFFFF, 0, &InsertShell::ExecStub,
     &QfxShell::EmptyStateStub, &aStringType, ".InsertConfigName", ".InsertConfigName", nullptr,
     &aInsertSlots[0], nullptr, 0, 0, "InsertConfigName"},
};

QfxInterface* InsertShell::GetStaticInterface()
{
    // Built on the first call and shared by every InsertShell. The last argument has to match the
    // number of entries in aInsertSlots.
    static QfxInterface aIF("InsertShell", 0u, 342, nullptr, aInsertSlots, 1);
    return &aIF;
}

// Names the symbols s0, s1 and so on, with characters from A upwards: a set of 20 ends with s19,
// the letter T.
QmSymbolSet makeSet(sal_uInt16 nCount)
{
    QmSymbolSet aSet(u"Test");
    for (sal_uInt16 i = 0; i < nCount; ++i)
        aSet.AddSymbol(std::make_unique<QmSymbolDef>(
            u"s" + rtl::OUString::number(i), Font(rtl::OUString(u"DejaVu Sans"), Size(0, 12)),
            sal_Unicode(u'A' + i), u"Test"));
    return aSet;
}

// Two sets: Greek (alpha, beta) and Special (element).
void loadGreekAndSpecial(QmSymSetManager& rManager)
{
    std::vector<QmSymbolDef> aSymbols;
    const Font aFont(rtl::OUString(u"DejaVu Sans"), Size(0, 12));
    aSymbols.emplace_back(u"alpha", aFont, u'\u03b1', u"Greek");
    aSymbols.emplace_back(u"beta", aFont, u'\u03b2', u"Greek");
    aSymbols.emplace_back(u"element", aFont, u'\u2208', u"Special");
    rManager.Load(aSymbols);
    // Loading must not count as a change, since later tests read IsModified to see whether a
    // dialog altered the manager.
    rManager.SetModified(false);
}

// Counts the grid's select notifications; Hdl is defined after the key test.
struct SelectCounter
{
    int n = 0;
    DECL_LINK(Hdl, void*);
};

// A grid placed in a window of the given size, as the catalogue places it.
struct Grid
{
    // Gives the grid room for a wanted number of columns and rows, so that tests can reason in
    // cells and not in pixels. The placeholder with id 1 carries the place and size, and
    // QmPlaceControl is told by that id where the grid goes.
    Window aParent{nullptr};
    QmShowSymbolSet* pGrid;
    explicit Grid(long nColumns, long nRows)
    {
        Window* pPlaceholder = new Window(&aParent);
        pPlaceholder->SetId(1);
        // A cell is 16 points high, and its size in pixels depends on the device, so it is
        // converted here and not written as a fixed number.
        const long nCell = aParent.LogicToPixel(Size(0, 16), MapMode(MAP_POINT)).Height();
        // The scroll bar's width comes on top of the cells; without it the grid would have less
        // room than nColumns.
        pPlaceholder->SetSizePixel(
            Size(guikit::look::SCROLLBAR_SIZE + nColumns * nCell, nRows * nCell));
        pGrid = QmPlaceControl<QmShowSymbolSet>(aParent, 1);
    }
    void Key(sal_uInt16 nCode) { pGrid->KeyInput(KeyEvent(0, KeyCode(nCode))); }
};
} // namespace

TEST(SymbolGridTest, ColumnsRowsAndScrollRange)
{
    // The temporary Grid lives until the end of the statement, long enough for its column count to
    // be read.
    EXPECT_EQ(6, Grid(7, 3).pGrid->GetColumns()); // odd counts above 2 lose one
    EXPECT_EQ(2, Grid(2, 3).pGrid->GetColumns());
    EXPECT_EQ(1, Grid(1, 3).pGrid->GetColumns());

    Grid aGrid(6, 3);
    EXPECT_EQ(3, aGrid.pGrid->GetRows());
    // The grid fits its own width to whole columns plus the scroll bar.
    EXPECT_EQ(6 * aGrid.pGrid->GetCellSize() + guikit::look::SCROLLBAR_SIZE,
              aGrid.pGrid->GetSizePixel().Width());
    // Twenty symbols in six columns take four rows, of which three are visible, so the thumb can
    // move by one row. Eighteen fill the three rows exactly and leave nothing to scroll.
    aGrid.pGrid->SetSymbolSet(makeSet(20));
    EXPECT_EQ(0, aGrid.pGrid->GetScrollBar().GetRange().Min());
    EXPECT_EQ(1, aGrid.pGrid->GetScrollBar().GetRange().Max());
    EXPECT_TRUE(aGrid.pGrid->GetScrollBar().IsEnabled());
    aGrid.pGrid->SetSymbolSet(makeSet(18));
    EXPECT_FALSE(aGrid.pGrid->GetScrollBar().IsEnabled());
}

TEST(SymbolGridTest, KeysMoveTheSelectionInsideTheSet)
{
    Grid aGrid(6, 3);
    aGrid.pGrid->SetSymbolSet(makeSet(20));
    SelectCounter aCounter;
    aGrid.pGrid->SetSelectHdl(LINK(&aCounter, SelectCounter, Hdl));

    aGrid.Key(KEY_RIGHT); // without a selection, keys start from the first symbol
    EXPECT_EQ(1, aGrid.pGrid->GetSelectSymbol());
    aGrid.Key(KEY_HOME);
    aGrid.Key(KEY_LEFT); // before the first symbol: kept
    EXPECT_EQ(0, aGrid.pGrid->GetSelectSymbol());
    aGrid.Key(KEY_UP);
    EXPECT_EQ(0, aGrid.pGrid->GetSelectSymbol());
    aGrid.Key(KEY_END);
    EXPECT_EQ(19, aGrid.pGrid->GetSelectSymbol());
    EXPECT_EQ(1, aGrid.pGrid->GetScrollBar().GetThumbPos()); // row 3 scrolled into view
    aGrid.Key(KEY_DOWN);                                     // past the end: kept
    EXPECT_EQ(19, aGrid.pGrid->GetSelectSymbol());
    // A page is three rows of six, so the selection goes from 19 to 1, and the first row comes
    // back into view.
    aGrid.Key(KEY_PAGEUP);
    EXPECT_EQ(1, aGrid.pGrid->GetSelectSymbol());
    EXPECT_EQ(0, aGrid.pGrid->GetScrollBar().GetThumbPos());
    EXPECT_EQ(7, aCounter.n); // every moving key, also when the selection stays

    // A click in the second row, third column, with the grid scrolled by one row.
    aGrid.pGrid->GetScrollBar().SetThumbPos(1);
    const long nCell = aGrid.pGrid->GetCellSize();
    // One pixel is added to land inside the cell. Visible row 1 plus one scrolled row is row 2,
    // and 2 * 6 + 2 gives symbol 14.
    aGrid.pGrid->MouseButtonDown(MouseEvent(Point(2 * nCell + 1, nCell + 1), 1, 0, MOUSE_LEFT));
    EXPECT_EQ(14, aGrid.pGrid->GetSelectSymbol());
}

IMPL_LINK_NOARG(SelectCounter, Hdl)
{
    ++n;
    return 0;
}

// Works in both directions: from an index or a font to a style name, and from a name back to the
// font's weight and slant. The calls on aFont build on each other, so their order matters.
TEST(FontStylesTest, NamesAndTheirFonts)
{
    const QmFontStyles& rStyles = QmGetFontStyles();
    EXPECT_EQ(rtl::OUString(u"Standard"), rStyles.GetStyleName(0));
    EXPECT_EQ(rtl::OUString(u"italic"), rStyles.GetStyleName(1));
    EXPECT_EQ(rtl::OUString(u"bold"), rStyles.GetStyleName(2));
    EXPECT_EQ(rtl::OUString(u"bold, italic"), rStyles.GetStyleName(3));
    // Only indexes 0 to 3 have a name; the next one gives an empty string and no failure.
    EXPECT_EQ(rtl::OUString(), rStyles.GetStyleName(4));

    Font aFont;
    aFont.SetWeight(WEIGHT_BOLD);
    aFont.SetItalic(ITALIC_OBLIQUE);
    // Oblique counts as italic when a font is matched to a style.
    EXPECT_EQ(rStyles.GetStyleName(3), rStyles.GetStyleName(aFont));
    // A style sets both properties: italic also takes away the bold set above.
    QmApplyStyleName(rStyles.GetStyleName(1), aFont);
    EXPECT_EQ(WEIGHT_NORMAL, aFont.GetWeight());
    EXPECT_EQ(ITALIC_NORMAL, aFont.GetItalic());
    // A name that matches no style makes the font plain and does not leave it as it was.
    QmApplyStyleName(u"no such style", aFont);
    EXPECT_EQ(ITALIC_NONE, aFont.GetItalic());
    QmApplyStyleName(rStyles.GetStyleName(2), aFont);
    EXPECT_EQ(WEIGHT_BOLD, aFont.GetWeight());
    QmApplyStyleName(rtl::OUString(), aFont);
    EXPECT_EQ(WEIGHT_NORMAL, aFont.GetWeight());
}

TEST(SymbolCatalogueTest, BrowsesTheSetsAndInsertsThePercentName)
{
    // Needed before the insert button is used, as the slot describes its argument through this
    // type.
    aStringType.nType = QfxStringItem::StaticType();
    // The record is global and would otherwise keep texts from an earlier run of this test in the
    // same process.
    g_aInserted.clear();
    QmSymSetManager aManager;
    loadGreekAndSpecial(aManager);

    InsertShell aShell;
    QfxDispatcher aDispatcher;
    // The shell is in place before the dialog is made, so that a click on insert has a slot to
    // reach.
    aDispatcher.Push(aShell);
    aDispatcher.Flush();
    VirtualDevice aDevice;
    QmSymbolDialog aDialog(nullptr, &aDevice, aManager, &aShell);

    // The dialog opens with the first set and its first symbol already chosen, and with the name
    // and the display filled to match.
    ASSERT_EQ(2, aDialog.GetSetBox().GetEntryCount());
    EXPECT_EQ(rtl::OUString(u"Greek"), aDialog.GetSetBox().GetSelectEntry());
    EXPECT_EQ(0, aDialog.GetGrid().GetSelectSymbol());
    EXPECT_EQ(rtl::OUString(u"alpha"), aDialog.GetSymbolName().GetText());
    EXPECT_EQ(rtl::OUString(u"\u03b1"), aDialog.GetSymbolDisplay().GetText());

    aDialog.SelectSymbol(1);
    EXPECT_EQ(rtl::OUString(u"beta"), aDialog.GetSymbolName().GetText());
    aDialog.GetControl<PushButton>(32)->Click(); // insert
    ASSERT_EQ(1u, g_aInserted.size());
    EXPECT_EQ(rtl::OUString(u"%beta"), g_aInserted[0]);

    aDialog.GetSetBox().SelectEntryPos(1);
    // Choosing the entry by position is followed by Select to run the dialog's handler, as a
    // user's choice would.
    aDialog.GetSetBox().Select();
    EXPECT_EQ(rtl::OUString(u"Special"), aDialog.GetSymbolSet()->GetName());
    EXPECT_EQ(rtl::OUString(u"element"), aDialog.GetSymbolName().GetText());

    // A failed choice does not keep the old set: the current set becomes null and the list shows
    // no entry.
    EXPECT_FALSE(aDialog.SelectSymbolSet(u"Nothing"));
    EXPECT_EQ(nullptr, aDialog.GetSymbolSet());
    EXPECT_EQ(LISTBOX_ENTRY_NOTFOUND, aDialog.GetSetBox().GetSelectEntryPos());
    aDialog.GetControl<PushButton>(32)->Click(); // nothing selected: nothing inserted
    EXPECT_EQ(1u, g_aInserted.size());

    // A double click on a symbol inserts it and closes the catalogue.
    ASSERT_TRUE(aDialog.SelectSymbolSet(u"Greek"));
    // The action has to be queued before Execute, which runs it while the dialog is open. The cast
    // holds because the only dialog executed here is the catalogue.
    DialogScript::Push(
        [](Dialog& rDialog)
        {
            auto& rGrid = static_cast<QmSymbolDialog&>(rDialog).GetGrid();
            // The 2 is the click count, and the point lies in the first cell, which is alpha.
            rGrid.MouseButtonDown(MouseEvent(Point(1, 1), 2, 0, MOUSE_LEFT));
        });
    EXPECT_EQ(RET_OK, aDialog.Execute());
    ASSERT_EQ(2u, g_aInserted.size());
    EXPECT_EQ(rtl::OUString(u"%alpha"), g_aInserted[1]);
}

namespace
{
// Gives each test a fresh manager with the sets Greek and Special, unmodified. The script queue is
// shared by all dialogs, so it is emptied before and after each test; an action left by a failed
// test would otherwise run in the next one's dialog.
struct DefineFixture : ::testing::Test
{
    QmSymSetManager maManager;
    VirtualDevice maDevice;
    void SetUp() override
    {
        DialogScript::Reset();
        loadGreekAndSpecial(maManager);
    }
    void TearDown() override { DialogScript::Reset(); }
    // Modify follows SetText so that the dialog reacts as it does to typing.
    static void Type(ComboBox& rBox, const rtl::OUString& rText)
    {
        rBox.SetText(rText);
        rBox.Modify();
    }
};
} // namespace

TEST_F(DefineFixture, ChoosingShowsTheSymbolsAndNormalisesNames)
{
    QmSymDefineDialog aDialog(nullptr, &maDevice, maManager);
    EXPECT_TRUE(aDialog.ChooseOldSymbolSet(u"Greek"));
    EXPECT_TRUE(aDialog.ChooseOldSymbol(u"beta"));
    EXPECT_EQ(rtl::OUString(u"beta"), aDialog.Label(7).GetText());
    EXPECT_EQ(rtl::OUString(u"Greek"), aDialog.Label(8).GetText());
    EXPECT_EQ(rtl::OUString(u"\u03b2"), aDialog.OldSymbolDisplay().GetText());

    // Blanks inside a symbol name go; a set name loses only its outer blanks.
    EXPECT_TRUE(aDialog.ChooseSymbol(u" al pha "));
    EXPECT_EQ(rtl::OUString(u"alpha"), aDialog.Symbols().GetText());
    // Choosing an existing symbol also brings its character and font into the dialog.
    EXPECT_EQ(0x03B1u, aDialog.CharMap().GetSelectCharacter());
    EXPECT_EQ(rtl::OUString(u"DejaVu Sans"), aDialog.Fonts().GetSelectEntry());
    // False only says that no such set exists yet. The name is kept, since a new set is made by
    // naming it.
    EXPECT_FALSE(aDialog.ChooseSymbolSet(u"  My Set  "));
    EXPECT_EQ(rtl::OUString(u"My Set"), aDialog.Sets().GetText());
    EXPECT_EQ(rtl::OUString(u"My Set"), aDialog.Label(6).GetText());

    // The subset list follows the highlighted character.
    EXPECT_GT(aDialog.Subsets().GetEntryCount(), 1);
    aDialog.SelectChar(u'A');
    EXPECT_EQ(rtl::OUString(u"Basic Latin"), aDialog.Subsets().GetSelectEntry());
}

TEST_F(DefineFixture, ButtonStatesFollowTheNames)
{
    // The old side names the symbol to be changed and the other side holds the wanted values; the
    // buttons depend on how the two compare and on which names already exist.
    QmSymDefineDialog aDialog(nullptr, &maDevice, maManager);
    aDialog.ChooseOldSymbolSet(u"Greek");
    aDialog.ChooseOldSymbol(u"alpha");
    aDialog.ChooseSymbolSet(u"Greek");
    aDialog.ChooseSymbol(u"alpha");
    // The same symbol unchanged: only delete.
    EXPECT_FALSE(aDialog.AddButton().IsEnabled());
    EXPECT_FALSE(aDialog.ChangeButton().IsEnabled());
    EXPECT_TRUE(aDialog.DeleteButton().IsEnabled());
    // Another character: change.
    aDialog.SelectChar(u'\u03b3');
    EXPECT_TRUE(aDialog.ChangeButton().IsEnabled());
    // Renamed to another existing symbol: neither change nor add.
    Type(aDialog.Symbols(), u"beta");
    EXPECT_FALSE(aDialog.ChangeButton().IsEnabled());
    EXPECT_FALSE(aDialog.AddButton().IsEnabled());
    // A new name: add and change.
    Type(aDialog.Symbols(), u"gamma");
    EXPECT_TRUE(aDialog.AddButton().IsEnabled());
    EXPECT_TRUE(aDialog.ChangeButton().IsEnabled());
    // No set name: nothing.
    Type(aDialog.Sets(), rtl::OUString());
    EXPECT_FALSE(aDialog.AddButton().IsEnabled());
    EXPECT_FALSE(aDialog.DeleteButton().IsEnabled());
}

TEST_F(DefineFixture, CancelLeavesTheManagerAlone)
{
    QmSymDefineDialog aDialog(nullptr, &maDevice, maManager);
    aDialog.ChooseSymbolSet(u"Greek");
    Type(aDialog.Symbols(), u"gamma");
    aDialog.SelectChar(u'\u03b3');
    aDialog.AddButton().Click();
    aDialog.ChooseOldSymbolSet(u"Special");
    aDialog.ChooseOldSymbol(u"element");
    aDialog.DeleteButton().Click();
    // The edits so far are visible in the dialog's own copy of the manager.
    EXPECT_NE(nullptr, aDialog.GetManagerCopy().SymbolByName(u"gamma"));
    // Control 42 ends the dialog with RET_CANCEL; in the next test control 41 ends it with RET_OK.
    DialogScript::Push([](Dialog& rDialog) { rDialog.GetControl<Button>(42)->Click(); });
    EXPECT_EQ(RET_CANCEL, aDialog.Execute());
    EXPECT_FALSE(maManager.IsModified());
    EXPECT_EQ(nullptr, maManager.SymbolByName(u"gamma"));
    EXPECT_NE(nullptr, maManager.SymbolByName(u"element"));
}

TEST_F(DefineFixture, OkTakesAddedMovedAndDeletedSymbolsAndDropsEmptySets)
{
    QmSymDefineDialog aDialog(nullptr, &maDevice, maManager);
    // Add gamma to a new set.
    aDialog.ChooseSymbolSet(u"Extra");
    Type(aDialog.Symbols(), u"gamma");
    aDialog.SelectChar(u'\u03b3');
    ASSERT_TRUE(aDialog.AddButton().IsEnabled());
    aDialog.AddButton().Click();
    // The name is now taken, so the same symbol cannot be added twice.
    EXPECT_FALSE(aDialog.AddButton().IsEnabled());
    // Move beta from Greek to Extra.
    aDialog.ChooseOldSymbolSet(u"Greek");
    aDialog.ChooseOldSymbol(u"beta");
    aDialog.ChooseSymbolSet(u"Extra");
    Type(aDialog.Symbols(), u"beta");
    // Only the set differs between the old and the new side, and that is enough to allow a change.
    ASSERT_TRUE(aDialog.ChangeButton().IsEnabled());
    aDialog.ChangeButton().Click();
    // Beta has left Greek, so the old side no longer names a symbol.
    EXPECT_EQ(rtl::OUString(), aDialog.OldSymbols().GetText());
    // Delete the only symbol of Special.
    aDialog.ChooseOldSymbolSet(u"Special");
    aDialog.ChooseOldSymbol(u"element");
    aDialog.DeleteButton().Click();
    EXPECT_FALSE(aDialog.DeleteButton().IsEnabled());

    DialogScript::Push([](Dialog& rDialog) { rDialog.GetControl<Button>(41)->Click(); });
    EXPECT_EQ(RET_OK, aDialog.Execute());
    EXPECT_TRUE(maManager.IsModified());
    EXPECT_EQ(-1, maManager.SymbolSetIndex(u"Special"));
    // Checked before the cast below, which would turn -1 into 65535.
    ASSERT_GE(maManager.SymbolSetIndex(u"Extra"), 0);
    const QmSymbolSet& rExtra =
        *maManager.GetSymbolSet(sal_uInt16(maManager.SymbolSetIndex(u"Extra")));
    EXPECT_EQ(2, rExtra.GetCount());
    const QmSymbolDef* pBeta = maManager.SymbolByName(u"beta");
    ASSERT_NE(nullptr, pBeta);
    EXPECT_EQ(rtl::OUString(u"Extra"), pBeta->GetSetName());
    const QmSymbolDef* pGamma = maManager.SymbolByName(u"gamma");
    ASSERT_NE(nullptr, pGamma);
    EXPECT_EQ(u'\u03b3', pGamma->GetCharacter());
    EXPECT_FALSE(pGamma->IsPredefined());
    const QmSymbolSet& rGreek =
        *maManager.GetSymbolSet(sal_uInt16(maManager.SymbolSetIndex(u"Greek")));
    // Alpha alone is left, so the move took beta out of Greek and did not copy it.
    EXPECT_EQ(1, rGreek.GetCount());
}
