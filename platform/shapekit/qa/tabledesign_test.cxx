// The table design family: designs by name and index, their areas, and what both refuse; the
// table object's design, options and rows and columns.
#include <shapekit/tabledesign.hxx>

#include <shapekit/outliner.hxx>
#include <shapekit/svdmodel.hxx>
#include <shapekit/svdotable.hxx>
#include <shapekit/svdpage.hxx>
#include <shapekit/svdview.hxx>
#include <shapekit/tablecontroller.hxx>

#include <com/tav/quor/container/ElementExistException.hxx>
#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/container/XIndexAccess.hxx>
#include <com/tav/quor/container/XNameContainer.hxx>
#include <com/tav/quor/container/XNamed.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/IndexOutOfBoundsException.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XSingleServiceFactory.hxx>
#include <com/tav/quor/style/XStyle.hxx>
#include <appframe/request.hxx>
#include <itemstore/itemset.hxx>
#include <uitools/undo.hxx>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
namespace orv = com::tav::quor::orv;
namespace container = com::tav::quor::container;
namespace lang = com::tav::quor::lang;
namespace style = com::tav::quor::style;

struct TableDesigns : ::testing::Test
{
    orv::Reference<container::XNameContainer> m_xFamily{qdr::table::CreateTableDesignFamily(),
                                                        orv::QUERY};
    orv::Reference<style::XStyle> newDesign()
    {
        orv::Reference<lang::XSingleServiceFactory> xFactory(m_xFamily, orv::QUERY);
        return orv::Reference<style::XStyle>(xFactory->createInstance(), orv::QUERY);
    }
};

TEST_F(TableDesigns, DesignsAreFoundByNameAndIndexInInsertionOrder)
{
    ASSERT_TRUE(m_xFamily.is());
    EXPECT_EQ(orv::Reference<container::XNamed>(m_xFamily, orv::QUERY)->getName(),
              rtl::OUString(u"table"));
    EXPECT_FALSE(m_xFamily->hasElements());
    auto xFirst = newDesign(), xSecond = newDesign();
    ASSERT_TRUE(xFirst.is());
    m_xFamily->insertByName(u"zeta", orv::makeAny(xFirst));
    m_xFamily->insertByName(u"alpha", orv::makeAny(xSecond));
    EXPECT_EQ(xFirst->getName(), rtl::OUString(u"zeta"));
    orv::Reference<container::XIndexAccess> xIndexed(m_xFamily, orv::QUERY);
    EXPECT_EQ(xIndexed->getCount(), 2);
    EXPECT_EQ(orv::Reference<style::XStyle>(xIndexed->getByIndex(1), orv::QUERY).get(),
              xSecond.get());
    auto aNames = m_xFamily->getElementNames();
    ASSERT_EQ(aNames.getLength(), 2);
    EXPECT_EQ(aNames[0], rtl::OUString(u"zeta"));

    // a replacement takes the name and the place
    auto xThird = newDesign();
    m_xFamily->replaceByName(u"zeta", orv::makeAny(xThird));
    EXPECT_EQ(orv::Reference<style::XStyle>(xIndexed->getByIndex(0), orv::QUERY).get(),
              xThird.get());
    m_xFamily->removeByName(u"alpha");
    EXPECT_FALSE(m_xFamily->hasByName(u"alpha"));
}

TEST_F(TableDesigns, FamilyAndDesignRefuseWhatTheyCannotHold)
{
    auto xDesign = newDesign();
    m_xFamily->insertByName(u"one", orv::makeAny(xDesign));
    orv::Reference<container::XIndexAccess> xIndexed(m_xFamily, orv::QUERY);
    EXPECT_THROW(m_xFamily->insertByName(u"one", orv::makeAny(newDesign())),
                 container::ElementExistException);
    EXPECT_THROW(m_xFamily->insertByName(u"", orv::makeAny(newDesign())),
                 lang::IllegalArgumentException);
    EXPECT_THROW(m_xFamily->insertByName(u"two", orv::Any()), lang::IllegalArgumentException);
    EXPECT_THROW(m_xFamily->insertByName(u"two", orv::makeAny(rtl::OUString(u"x"))),
                 lang::IllegalArgumentException);
    EXPECT_THROW(m_xFamily->getByName(u"two"), container::NoSuchElementException);
    EXPECT_THROW(m_xFamily->replaceByName(u"two", orv::makeAny(newDesign())),
                 container::NoSuchElementException);
    EXPECT_THROW(m_xFamily->removeByName(u"two"), container::NoSuchElementException);
    for (sal_Int32 i : {-1, 1})
        EXPECT_THROW(xIndexed->getByIndex(i), lang::IndexOutOfBoundsException) << i;

    orv::Reference<container::XNameReplace> xAreas(xDesign, orv::QUERY);
    EXPECT_EQ(xAreas->getElementNames().getLength(), 7);
    EXPECT_THROW(xAreas->replaceByName(u"header", orv::makeAny(newDesign())),
                 container::NoSuchElementException);
    EXPECT_THROW(xAreas->replaceByName(u"body", orv::makeAny(sal_Int32(3))),
                 lang::IllegalArgumentException);
    auto xCell = newDesign();
    xAreas->replaceByName(u"body", orv::makeAny(xCell));
    EXPECT_EQ(orv::Reference<style::XStyle>(xAreas->getByName(u"body"), orv::QUERY).get(),
              xCell.get());
    // an area can be emptied again
    xAreas->replaceByName(u"body", orv::Any());
    EXPECT_FALSE(orv::Reference<style::XStyle>(xAreas->getByName(u"body"), orv::QUERY).is());

    orv::Reference<lang::XComponent>(m_xFamily, orv::QUERY)->dispose();
    EXPECT_THROW(m_xFamily->getElementNames(), lang::DisposedException);
    EXPECT_THROW(xIndexed->getCount(), lang::DisposedException);
}

} // namespace

namespace
{
using qdr::table::QdrTableObj;

// The cells' texts row by row, "." for an empty cell, rows joined by "|".
std::string cellsOf(const QdrTableObj& rTable)
{
    std::string s;
    for (sal_Int32 nRow = 0; nRow < rTable.getRowCount(); ++nRow)
    {
        if (nRow)
            s += '|';
        for (sal_Int32 nCol = 0; nCol < rTable.getColumnCount(); ++nCol)
        {
            const OutlinerParaObject* p = rTable.GetCellText(nCol, nRow);
            s += p ? rtl::OUStringToOString(p->GetTextObject().GetText(0), RTL_TEXTENCODING_UTF8)
                         .getStr()
                   : ".";
        }
    }
    return s;
}

struct TableObject : ::testing::Test
{
    QdrModel maModel;
    QdrTableObj maTable{Rectangle(Point(0, 0), Size(3000, 2000)), 2, 2};
    TableObject()
    {
        const char16_t* aTexts[] = {u"a", u"b", u"c", u"d"};
        for (int i = 0; i < 4; ++i)
        {
            Outliner aOutliner(&maModel.GetItemPool(), OUTLINERMODE_TEXTOBJECT);
            aOutliner.SetText(aTexts[i]);
            maTable.SetCellText(i % 2, i / 2, aOutliner.CreateParaObject());
        }
    }
};

TEST_F(TableObject, RowsAndColumnsAreInsertedAndDeletedWithTheirTexts)
{
    struct Case
    {
        const char* pOp;
        sal_Int32 nIndex, nCount;
        bool bDone;
        const char* pCells;
    };
    // each case starts from "ab|cd"
    const Case aCases[] = {
        {"row+", 1, 1, true, "ab|..|cd"},  {"row+", 0, 2, true, "..|..|ab|cd"},
        {"row+", 99, 1, true, "ab|cd|.."}, {"row+", 0, 0, false, "ab|cd"},
        {"row+", 0, 1023, false, "ab|cd"}, {"col+", 1, 1, true, "a.b|c.d"},
        {"col+", -5, 1, true, ".ab|.cd"},  {"row-", 0, 1, true, "cd"},
        {"row-", 1, 9, true, "ab"},        {"row-", 0, 2, false, "ab|cd"},
        {"row-", 2, 1, false, "ab|cd"},    {"col-", 1, 1, true, "a|c"},
        {"col-", -1, 1, false, "ab|cd"},   {"col-", 0, 2, false, "ab|cd"},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(std::string(c.pOp) + " " + std::to_string(c.nIndex));
        std::unique_ptr<QdrTableObj> pCopy(static_cast<QdrTableObj*>(maTable.Clone()));
        const std::string aOp = c.pOp;
        const bool bDone = aOp == "row+"   ? pCopy->InsertRows(c.nIndex, c.nCount)
                           : aOp == "col+" ? pCopy->InsertColumns(c.nIndex, c.nCount)
                           : aOp == "row-" ? pCopy->DeleteRows(c.nIndex, c.nCount)
                                           : pCopy->DeleteColumns(c.nIndex, c.nCount);
        EXPECT_EQ(bDone, c.bDone);
        EXPECT_EQ(cellsOf(*pCopy), c.pCells);
    }
}

TEST_F(TableObject, DesignAndOptionsStartAsANewTableHasThemAndAreCloned)
{
    using namespace qdr::table;
    EXPECT_TRUE(maTable.GetDesignName().isEmpty());
    const bool aExpected[] = {true, false, true, false, false, false};
    for (int i = 0; i < TABLE_OPTION_COUNT; ++i)
        EXPECT_EQ(maTable.GetOption(TableOption(i)), aExpected[i]) << i;
    EXPECT_FALSE(maTable.GetOption(TABLE_OPTION_COUNT));
    maTable.SetDesignName(u"orange");
    maTable.SetOption(TABLE_OPTION_FIRST_ROW, false);
    maTable.SetOption(TABLE_OPTION_LAST_COLUMN, true);
    maTable.SetOption(TABLE_OPTION_COUNT, true); // out of range: ignored
    std::unique_ptr<QdrTableObj> pCopy(static_cast<QdrTableObj*>(maTable.Clone()));
    EXPECT_EQ(pCopy->GetDesignName(), rtl::OUString(u"orange"));
    EXPECT_FALSE(pCopy->GetOption(TABLE_OPTION_FIRST_ROW));
    EXPECT_TRUE(pCopy->GetOption(TABLE_OPTION_LAST_COLUMN));
    EXPECT_EQ(cellsOf(*pCopy), "ab|cd");
    // a table asked for more columns than it takes gets the most it takes
    QdrTableObj aHuge(Rectangle(), 5000, 0);
    EXPECT_EQ(aHuge.getColumnCount(), TABLE_MAX_EXTENT);
    EXPECT_EQ(aHuge.getRowCount(), 1);
}
} // namespace

namespace
{
// The areas a cell of a 4 by 3 table takes its style from, first wins, for a table of cases.
TEST_F(TableObject, CellsTakeTheAreasTheirOptionsSelect)
{
    using namespace qdr::table;
    QdrTableObj aTable(Rectangle(Point(0, 0), Size(4000, 3000)), 4, 3);
    const auto areas = [&](sal_Int32 nCol, sal_Int32 nRow)
    {
        std::string s;
        for (const char16_t* p : TableCellAreas(aTable, nCol, nRow))
            s += (s.empty() ? "" : " ") + rtl::OUStringToOString(p, RTL_TEXTENCODING_UTF8);
        return s;
    };
    // a new table: first row and banded rows
    EXPECT_EQ(areas(0, 0), "first-row body");
    EXPECT_EQ(areas(2, 1), "odd-rows body");
    EXPECT_EQ(areas(3, 2), "body");
    aTable.SetOption(TABLE_OPTION_LAST_ROW, true);
    aTable.SetOption(TABLE_OPTION_FIRST_COLUMN, true);
    aTable.SetOption(TABLE_OPTION_LAST_COLUMN, true);
    aTable.SetOption(TABLE_OPTION_BANDING_COLUMNS, true);
    EXPECT_EQ(areas(0, 0), "first-row first-column body");
    EXPECT_EQ(areas(3, 2), "last-row last-column odd-columns body");
    EXPECT_EQ(areas(1, 1), "odd-rows odd-columns body");
    aTable.SetOption(TABLE_OPTION_FIRST_ROW, false);
    aTable.SetOption(TABLE_OPTION_BANDING_ROWS, false);
    EXPECT_EQ(areas(2, 0), "body");
}
} // namespace

namespace
{
using qdr::table::CellRange;

// Each cell row by row: "-" when covered, else its paragraphs joined by "+" ("." when empty)
// and "{columns x rows}" when it spans more than one cell; rows joined by "|".
std::string layoutOf(const QdrTableObj& rTable)
{
    std::string s;
    for (sal_Int32 nRow = 0; nRow < rTable.getRowCount(); ++nRow)
    {
        if (nRow)
            s += '|';
        for (sal_Int32 nCol = 0; nCol < rTable.getColumnCount(); ++nCol)
        {
            if (rTable.IsCellCovered(nCol, nRow))
            {
                s += '-';
                continue;
            }
            const OutlinerParaObject* p = rTable.GetCellText(nCol, nRow);
            const EditTextObject* pText = p ? &p->GetTextObject() : nullptr;
            for (sal_uInt16 i = 0; pText && i < pText->GetParagraphCount(); ++i)
                s += (i ? "+" : "") +
                     std::string(
                         rtl::OUStringToOString(pText->GetText(i), RTL_TEXTENCODING_UTF8).getStr());
            if (!pText)
                s += '.';
            const sal_Int32 nCols = rTable.GetColumnSpan(nCol, nRow),
                            nRows = rTable.GetRowSpan(nCol, nRow);
            if (nCols > 1 || nRows > 1)
                s += "{" + std::to_string(nCols) + "x" + std::to_string(nRows) + "}";
        }
    }
    return s;
}

struct TableCells : ::testing::Test
{
    QdrModel maModel;
    QfxUndoManager maUndo;
    QdrPage* mpPage = nullptr;
    QdrTableObj* mpTable = new QdrTableObj(Rectangle(Point(0, 0), Size(3000, 3000)), 3, 3);
    TableCells()
    {
        maModel.SetQdrUndoManager(&maUndo);
        mpPage = maModel.AllocPage(false);
        mpPage->SetSize(Size(28000, 21000));
        maModel.InsertPage(mpPage);
        mpTable->SetModel(&maModel);
        for (int i = 0; i < 9; ++i)
        {
            Outliner aOutliner(&maModel.GetItemPool(), OUTLINERMODE_TEXTOBJECT);
            aOutliner.SetText(rtl::OUString(sal_Unicode(u'a' + i)));
            mpTable->SetCellText(i % 3, i / 3, aOutliner.CreateParaObject());
        }
        mpPage->InsertObject(mpTable);
    }
    ~TableCells() override { maUndo.Clear(); }
};

TEST_F(TableCells, MergedCellsSpanAndFollowRowAndColumnEdits)
{
    struct Step
    {
        char cOp;         // m merge, s split, r/R insert/delete rows, c/C insert/delete columns
        CellRange aRange; // for r, R, c, C: index and count in the first two members
        bool bDone;
    };
    struct Case
    {
        std::vector<Step> aSteps;
        const char* pLayout;
    };
    // each case starts from "abc|def|ghi"
    const Case aCases[] = {
        {{{'m', {0, 0, 1, 0}, true}}, "a+b{2x1}-c|def|ghi"},
        {{{'m', {1, 2, 1, 2}, false}}, "abc|def|ghi"},
        {{{'m', {2, 2, 0, 1}, true}}, "abc|d+e+f+g+h+i{3x2}--|---"},
        {{{'m', {0, 0, 0, 1}, true}, {'r', {1, 1}, true}}, "a+d{1x3}bc|-..|-ef|ghi"},
        {{{'m', {0, 0, 0, 1}, true}, {'r', {2, 1}, true}}, "a+d{1x2}bc|-ef|...|ghi"},
        {{{'m', {0, 0, 0, 1}, true}, {'R', {0, 1}, true}}, "a+def|ghi"},
        {{{'m', {0, 0, 0, 2}, true}, {'R', {0, 1}, true}}, "a+d+g{1x2}ef|-hi"},
        {{{'m', {0, 0, 1, 1}, true}, {'C', {1, 1}, true}}, "a+b+d+e{1x2}c|-f|gi"},
        {{{'m', {0, 0, 1, 0}, true}, {'c', {1, 1}, true}}, "a+b{3x1}--c|d.ef|g.hi"},
        {{{'m', {1, 1, 2, 2}, true}, {'m', {0, 0, 1, 1}, true}},
         "a+b+c+d+e+f+h+i+g{3x3}--|---|---"},
        {{{'m', {0, 0, 1, 0}, true}, {'s', {1, 0, 1, 0}, true}}, "a+b.c|def|ghi"},
        {{{'s', {0, 0, 2, 2}, false}}, "abc|def|ghi"},
    };
    for (size_t i = 0; i < std::size(aCases); ++i)
    {
        SCOPED_TRACE(i);
        std::unique_ptr<QdrTableObj> p(static_cast<QdrTableObj*>(mpTable->Clone()));
        for (const Step& r : aCases[i].aSteps)
        {
            const CellRange& a = r.aRange;
            const bool bDone = r.cOp == 'm'   ? p->MergeCells(a)
                               : r.cOp == 's' ? p->SplitMergedCells(a)
                               : r.cOp == 'r' ? p->InsertRows(a.nFirstColumn, a.nFirstRow)
                               : r.cOp == 'R' ? p->DeleteRows(a.nFirstColumn, a.nFirstRow)
                               : r.cOp == 'c' ? p->InsertColumns(a.nFirstColumn, a.nFirstRow)
                                              : p->DeleteColumns(a.nFirstColumn, a.nFirstRow);
            EXPECT_EQ(bDone, r.bDone) << r.cOp;
        }
        EXPECT_EQ(layoutOf(*p), aCases[i].pLayout);
        // a copy keeps the spans
        std::unique_ptr<QdrTableObj> pCopy(static_cast<QdrTableObj*>(p->Clone()));
        EXPECT_EQ(layoutOf(*pCopy), aCases[i].pLayout);
    }
}

TEST_F(TableCells, ControllerCommandsChangeTheMarkedTableWithUndo)
{
    using namespace qdr::table;
    QdrView aView(&maModel);
    QdrPageView* pPV = aView.ShowQdrPage(mpPage);
    EXPECT_EQ(aView.getSelectionController(), nullptr) << "nothing marked";
    aView.MarkObj(mpTable, pPV);
    EXPECT_EQ(aView.GetContext(), QDRCONTEXT_TABLE);
    TableController* pController = aView.getSelectionController();
    ASSERT_NE(pController, nullptr);
    EXPECT_EQ(pController->GetTable(), mpTable);

    const auto disabled = [&](sal_uInt16 nSlot)
    {
        QfxItemSet aSet(maModel.GetItemPool(), SID_TABLE_MERGE_CELLS, SID_TABLE_DISTRIBUTE_ROWS);
        pController->GetState(aSet);
        return aSet.GetItemState(nSlot) == QFX_ITEM_DISABLED;
    };
    EXPECT_TRUE(disabled(SID_TABLE_MERGE_CELLS)) << "one cell selected";
    EXPECT_TRUE(disabled(SID_TABLE_SPLIT_CELL));
    EXPECT_FALSE(disabled(SID_TABLE_INSERT_ROWS));
    EXPECT_FALSE(disabled(SID_TABLE_DELETE_ROWS));
    EXPECT_TRUE(disabled(SID_TABLE_SORT)) << "not built";

    // a press in the middle cell, then one in the right cell of its row with shift
    ASSERT_TRUE(pController->SelectCellAt(Point(1500, 1500), false));
    ASSERT_TRUE(pController->SelectCellAt(Point(2500, 1500), true));
    EXPECT_EQ(pController->GetSelection(), (CellRange{1, 1, 2, 1}));
    EXPECT_FALSE(pController->SelectCellAt(Point(5000, 1500), true)) << "outside the table";
    EXPECT_FALSE(disabled(SID_TABLE_MERGE_CELLS));

    struct Case
    {
        sal_uInt16 nSlot;
        const char* pLayout;
        long nHeight;
    };
    const char* const pStart = "abc|def|ghi";
    const Case aCases[] = {
        {SID_TABLE_MERGE_CELLS, "abc|de+f{2x1}-|ghi", 3000},
        {SID_TABLE_INSERT_ROWS, "abc|de+f{2x1}-|...|ghi", 4000},
        {SID_TABLE_INSERT_COLUMNS, "abc.|de+f{2x1}-.|ghi.", 3000},
        {SID_TABLE_DELETE_ROWS, "abc|ghi", 2000},
        {SID_TABLE_DELETE_COLUMNS, "a|d|g", 3000},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.nSlot);
        pController->SelectCell(1, 1, false);
        pController->SelectCell(2, 1, true);
        if (c.nSlot != SID_TABLE_MERGE_CELLS)
            pController->Execute(
                QfxRequest(SID_TABLE_MERGE_CELLS, QFX_CALLMODE_SYNCHRON, maModel.GetItemPool()));
        pController->Execute(QfxRequest(c.nSlot, QFX_CALLMODE_SYNCHRON, maModel.GetItemPool()));
        EXPECT_EQ(layoutOf(*mpTable), c.pLayout);
        EXPECT_EQ(mpTable->GetLogicRect().GetHeight(), c.nHeight);
        // each command is one step: undone back to the start
        while (maModel.HasUndoActions())
            maModel.Undo();
        EXPECT_EQ(layoutOf(*mpTable), pStart);
        EXPECT_EQ(mpTable->GetLogicRect().GetHeight(), 3000);
        maModel.Redo();
        EXPECT_NE(layoutOf(*mpTable), pStart);
        maModel.Undo();
        maUndo.Clear();
    }

    // the alignment goes to every cell selected and shows as the commands' checks
    pController->Execute(
        QfxRequest(SID_TABLE_SELECT_ROW, QFX_CALLMODE_SYNCHRON, maModel.GetItemPool()));
    EXPECT_EQ(pController->GetSelection(), (CellRange{0, 1, 2, 1}));
    pController->Execute(
        QfxRequest(SID_TABLE_VERT_BOTTOM, QFX_CALLMODE_SYNCHRON, maModel.GetItemPool()));
    for (sal_Int32 nCol = 0; nCol < 3; ++nCol)
    {
        EXPECT_EQ(mpTable->GetCellVertAdjust(nCol, 1), CellVertAdjust::Bottom);
        EXPECT_EQ(mpTable->GetCellVertAdjust(nCol, 0), CellVertAdjust::Top);
    }
    QfxItemSet aSet(maModel.GetItemPool(), SID_TABLE_VERT_BOTTOM, SID_TABLE_VERT_TOP);
    pController->GetState(aSet);
    const auto* pBottom = aSet.GetItem<QfxBoolItem>(SID_TABLE_VERT_BOTTOM);
    ASSERT_NE(pBottom, nullptr);
    EXPECT_TRUE(pBottom->GetValue());
    maModel.Undo();
    EXPECT_EQ(mpTable->GetCellVertAdjust(1, 1), CellVertAdjust::Top);

    // the whole table selected keeps its last row and column
    pController->Execute(
        QfxRequest(SID_TABLE_SELECT_ALL, QFX_CALLMODE_SYNCHRON, maModel.GetItemPool()));
    EXPECT_TRUE(disabled(SID_TABLE_DELETE_ROWS));
    EXPECT_TRUE(disabled(SID_TABLE_DELETE_COLUMNS));

    aView.UnmarkAllObj();
    EXPECT_EQ(aView.getSelectionController(), nullptr);
    EXPECT_EQ(aView.GetContext(), QDRCONTEXT_STANDARD);

    // deleting the table takes it off the page as one undo step
    aView.MarkObj(mpTable, pPV);
    maUndo.Clear();
    aView.getSelectionController()->Execute(
        QfxRequest(SID_TABLE_DELETE, QFX_CALLMODE_SYNCHRON, maModel.GetItemPool()));
    EXPECT_EQ(mpPage->GetObjCount(), 0u);
    EXPECT_EQ(aView.getSelectionController(), nullptr);
    ASSERT_TRUE(maModel.HasUndoActions());
    maModel.Undo();
    ASSERT_EQ(mpPage->GetObjCount(), 1u);
    EXPECT_EQ(mpPage->GetObj(0), mpTable);
}
} // namespace
