// The table design family: designs by name and index, their areas, and what both refuse; the
// table object's design, options, rows and columns, cell borders and row heights.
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
#include <basetools/stream.hxx>
#include <guikit/button.hxx>
#include <guikit/dialog.hxx>
#include <guikit/edit.hxx>
#include <guikit/field.hxx>
#include <guikit/lstbox.hxx>
#include <guikit/virdev.hxx>
#include <shapekit/attrfielddlg.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>
#include <shapekit/textitems.hxx>
#include <uitools/undo.hxx>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>

namespace
{
namespace orv = com::tav::quor::orv;
namespace container = com::tav::quor::container;
namespace lang = com::tav::quor::lang;
namespace style = com::tav::quor::style;

// GoogleTest builds a fresh fixture for each test, so a family filled or disposed by one test is
// not seen by the next, and every test starts from an empty one.
struct TableDesigns : ::testing::Test
{
    orv::Reference<container::XNameContainer> m_xFamily{qdr::table::CreateTableDesignFamily(),
                                                        orv::QUERY};
    // The family is also the factory for its designs. Creating a design does not add it: the
    // design has no place in the family until insertByName gives it one, which is why tests can
    // make spare designs freely.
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
    // The names go in against the alphabet on purpose. A family that sorted its names would put
    // "alpha" at index 0, and the checks of index 1 and of aNames[0] would both fail.
    m_xFamily->insertByName(u"zeta", orv::makeAny(xFirst));
    m_xFamily->insertByName(u"alpha", orv::makeAny(xSecond));
    // Nobody sets the name on the design itself; inserting it under a name is what names it.
    EXPECT_EQ(xFirst->getName(), rtl::OUString(u"zeta"));
    orv::Reference<container::XIndexAccess> xIndexed(m_xFamily, orv::QUERY);
    EXPECT_EQ(xIndexed->getCount(), 2);
    // The raw interface pointers are compared, so this asks for the very same object back, not for
    // one with equal contents.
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
    // Each refused insert brings a design of its own, so the refusal can only come from the name.
    // The name "one" is taken by xDesign, and the empty name is an illegal argument rather than a
    // missing element.
    EXPECT_THROW(m_xFamily->insertByName(u"one", orv::makeAny(newDesign())),
                 container::ElementExistException);
    EXPECT_THROW(m_xFamily->insertByName(u"", orv::makeAny(newDesign())),
                 lang::IllegalArgumentException);
    // The name "two" is free here, so it is the value that is refused: first an empty Any, then an
    // Any holding a string. The lookups after these also show that a refused insert leaves nothing
    // behind under the name.
    EXPECT_THROW(m_xFamily->insertByName(u"two", orv::Any()), lang::IllegalArgumentException);
    EXPECT_THROW(m_xFamily->insertByName(u"two", orv::makeAny(rtl::OUString(u"x"))),
                 lang::IllegalArgumentException);
    EXPECT_THROW(m_xFamily->getByName(u"two"), container::NoSuchElementException);
    EXPECT_THROW(m_xFamily->replaceByName(u"two", orv::makeAny(newDesign())),
                 container::NoSuchElementException);
    EXPECT_THROW(m_xFamily->removeByName(u"two"), container::NoSuchElementException);
    // With one design in the family only index 0 exists; -1 and 1 are the nearest wrong indices on
    // either side of it.
    for (sal_Int32 i : {-1, 1})
        EXPECT_THROW(xIndexed->getByIndex(i), lang::IndexOutOfBoundsException) << i;

    // A design is in turn a container of areas under fixed names. It can be queried for
    // XNameReplace, so an area's style is exchanged, while a name outside the seven, such as
    // "header", is refused as unknown.
    orv::Reference<container::XNameReplace> xAreas(xDesign, orv::QUERY);
    EXPECT_EQ(xAreas->getElementNames().getLength(), 7);
    EXPECT_THROW(xAreas->replaceByName(u"header", orv::makeAny(newDesign())),
                 container::NoSuchElementException);
    EXPECT_THROW(xAreas->replaceByName(u"body", orv::makeAny(sal_Int32(3))),
                 lang::IllegalArgumentException);
    // The style for an area comes from the same factory call as a whole design; here it is used as
    // a cell style and must come back as the same object.
    auto xCell = newDesign();
    xAreas->replaceByName(u"body", orv::makeAny(xCell));
    EXPECT_EQ(orv::Reference<style::XStyle>(xAreas->getByName(u"body"), orv::QUERY).get(),
              xCell.get());
    // an area can be emptied again
    xAreas->replaceByName(u"body", orv::Any());
    EXPECT_FALSE(orv::Reference<style::XStyle>(xAreas->getByName(u"body"), orv::QUERY).is());

    // This has to come last, since the family refuses its calls from here on. xIndexed is another
    // interface of the same object, so it is refused as well, although it was fetched before the
    // disposal.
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
            // Cells are addressed by column first and row second, against the order in which the
            // loops run. Only the first paragraph is read, so this helper suits cells with a
            // single line; layoutOf below shows them all.
            const OutlinerParaObject* p = rTable.GetCellText(nCol, nRow);
            s += p ? rtl::OUStringToOString(p->GetTextObject().GetText(0), RTL_TEXTENCODING_UTF8)
                         .getStr()
                   : ".";
        }
    }
    return s;
}

// A free-standing 2 by 2 table holding "ab|cd", on no page and without undo. The model is declared
// before the table and so is destroyed after it, which keeps the item pool that the texts were
// made with alive as long as the cells.
struct TableObject : ::testing::Test
{
    QdrModel maModel;
    QdrTableObj maTable{Rectangle(Point(0, 0), Size(3000, 2000)), 2, 2};
    TableObject()
    {
        const char16_t* aTexts[] = {u"a", u"b", u"c", u"d"};
        // The counter runs row by row: i % 2 is the column and i / 2 the row, so i = 2 puts "c"
        // into column 0 of row 1.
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
    // An insert index outside the table is pulled to its nearest end: row 99 appends and column -5
    // goes in front. A delete index must exist, but its count is cut to what is there, so deleting
    // 9 rows from row 1 takes one. Refused as a whole are a count of 0, deleting the last row or
    // column, and growing too far, as with 1023 rows on top of 2.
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
        // Every case works on its own copy, so maTable keeps "ab|cd" for the next one. Clone
        // returns a base type and hands over the object, hence the cast and the owning pointer.
        std::unique_ptr<QdrTableObj> pCopy(static_cast<QdrTableObj*>(maTable.Clone()));
        const std::string aOp = c.pOp;
        const bool bDone = aOp == "row+"   ? pCopy->InsertRows(c.nIndex, c.nCount)
                           : aOp == "col+" ? pCopy->InsertColumns(c.nIndex, c.nCount)
                           : aOp == "row-" ? pCopy->DeleteRows(c.nIndex, c.nCount)
                                           : pCopy->DeleteColumns(c.nIndex, c.nCount);
        // The result and the cells are checked together: an operation that answers false must also
        // have left the texts exactly as they were.
        EXPECT_EQ(bDone, c.bDone);
        EXPECT_EQ(cellsOf(*pCopy), c.pCells);
    }
}

TEST_F(TableObject, DesignAndOptionsStartAsANewTableHasThemAndAreCloned)
{
    using namespace qdr::table;
    EXPECT_TRUE(maTable.GetDesignName().isEmpty());
    // Indexed by the TableOption values. Exactly two options are on in a new table, and the area
    // test further down shows them at work as the first row and the banded rows.
    const bool aExpected[] = {true, false, true, false, false, false};
    for (int i = 0; i < TABLE_OPTION_COUNT; ++i)
        EXPECT_EQ(maTable.GetOption(TableOption(i)), aExpected[i]) << i;
    // TABLE_OPTION_COUNT is one past the last option. Asking for it answers false instead of
    // reading beyond the options.
    EXPECT_FALSE(maTable.GetOption(TABLE_OPTION_COUNT));
    maTable.SetDesignName(u"orange");
    // Both options are turned away from their starting values, the first row from on to off and
    // the last column from off to on. A Clone that merely made a new table with default options
    // would therefore be caught.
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
    // The extents are brought into range at both ends: 5000 columns become TABLE_MAX_EXTENT and 0
    // rows become 1, so even a table with an empty rectangle has at least one cell.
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
    // The lambda holds the table by reference and asks TableCellAreas anew on each call, so the
    // same cell can be asked again after an option has changed.
    const auto areas = [&](sal_Int32 nCol, sal_Int32 nRow)
    {
        std::string s;
        for (const char16_t* p : TableCellAreas(aTable, nCol, nRow))
            s += (s.empty() ? "" : " ") + rtl::OUStringToOString(p, RTL_TEXTENCODING_UTF8);
        return s;
    };
    // a new table: first row and banded rows
    EXPECT_EQ(areas(0, 0), "first-row body");
    // Bands go by the index counted from 0: row 1 is odd and takes "odd-rows", while row 2 is even
    // and takes no band area. The same holds for columns below, where 1 and 3 are odd.
    EXPECT_EQ(areas(2, 1), "odd-rows body");
    EXPECT_EQ(areas(3, 2), "body");
    aTable.SetOption(TABLE_OPTION_LAST_ROW, true);
    aTable.SetOption(TABLE_OPTION_FIRST_COLUMN, true);
    aTable.SetOption(TABLE_OPTION_LAST_COLUMN, true);
    aTable.SetOption(TABLE_OPTION_BANDING_COLUMNS, true);
    EXPECT_EQ(areas(0, 0), "first-row first-column body");
    // One cell can match several areas, and their order decides which style wins: the outer row,
    // then the outer column, then the bands, and "body" last as the fallback. Cell (3, 2) is in
    // the last row, the last column and an odd column, but in an even row.
    EXPECT_EQ(areas(3, 2), "last-row last-column odd-columns body");
    EXPECT_EQ(areas(1, 1), "odd-rows odd-columns body");
    aTable.SetOption(TABLE_OPTION_FIRST_ROW, false);
    aTable.SetOption(TABLE_OPTION_BANDING_ROWS, false);
    // With the first row and the row bands off, cell (2, 0) matches nothing more: it is in neither
    // the last row nor an outer column, and column 2 is even.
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
            // A covered cell has no layout of its own, so it is marked and skipped before its text
            // or span is read. A cell merged over two columns thus shows as "a+b{2x1}-": the text
            // and span once, then one dash for the covered cell.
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
            // The dot stands for a cell with no text object at all. A cell holding an empty
            // paragraph would add nothing to the string, so the two can be told apart.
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

// A 3 by 3 table with the texts "a" to "i", every cell 1000 by 1000, on the page of a model that
// records undo. The controller tests need all of this: the view marks the table on its page, and
// the commands leave their steps in maUndo.
struct TableCells : ::testing::Test
{
    QdrModel maModel;
    QfxUndoManager maUndo;
    QdrPage* mpPage = nullptr;
    // The fixture holds plain pointers and deletes neither the page nor the table; the page is
    // handed to the model and the table to the page in the constructor.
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
            // Adding to a char16_t gives an int, so the sum is cast back to one character before
            // the string is made. For i = 5 this is "f", which lands in column 2 of row 1.
            aOutliner.SetText(rtl::OUString(sal_Unicode(u'a' + i)));
            mpTable->SetCellText(i % 3, i / 3, aOutliner.CreateParaObject());
        }
        mpPage->InsertObject(mpTable);
    }
    // The destructor body runs before any member is destroyed, so the recorded actions are dropped
    // while the model and its page are still whole.
    ~TableCells() override { maUndo.Clear(); }
};

TEST_F(TableCells, MergedCellsSpanAndFollowRowAndColumnEdits)
{
    // One edit with the answer expected of it. A case is a chain of such edits on the same table,
    // so the later ones meet the spans that the earlier ones made.
    struct Step
    {
        char cOp;         // m merge, s split, r/R insert/delete rows, c/C insert/delete columns
        CellRange aRange; // for r, R, c, C: index and count in the first two members
        bool bDone;
    };
    // The corners of a merge may come in any order: {2, 2, 0, 1} means columns 0 to 2 of rows 1
    // and 2. A merge touching an older span grows to take it in, which is how {0, 0, 1, 1} ends as
    // 3 by 3. Texts are gathered row by row, an older span's text in one piece, so "g" comes after
    // "h+i". Splitting uncovers the cells but leaves the gathered text in the first one.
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
    // The four row cases turn on where the edit falls. With rows 0 and 1 merged, a row inserted at
    // 1 lies inside the span, which grows to {1x3}; one inserted at 2 lies below it and the span
    // stays {1x2}. Deleting row 0 removes the cell that holds the text, so the text and the rest
    // of the span pass to the next row.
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
    // The view has a table controller only while a table is marked. The test relies on this again
    // after unmarking and after deleting the table.
    EXPECT_EQ(aView.getSelectionController(), nullptr) << "nothing marked";
    aView.MarkObj(mpTable, pPV);
    EXPECT_EQ(aView.GetContext(), QDRCONTEXT_TABLE);
    TableController* pController = aView.getSelectionController();
    ASSERT_NE(pController, nullptr);
    EXPECT_EQ(pController->GetTable(), mpTable);

    // The set is built anew on each call, so a state left from an earlier question cannot answer
    // this one. It spans the ids from merging cells to distributing rows, and the slot asked for
    // has to lie in that range.
    const auto disabled = [&](sal_uInt16 nSlot)
    {
        QfxItemSet aSet(maModel.GetItemPool(), SID_TABLE_MERGE_CELLS, SID_TABLE_DISTRIBUTE_ROWS);
        pController->GetState(aSet);
        return aSet.GetItemState(nSlot) == QFX_ITEM_DISABLED;
    };
    EXPECT_TRUE(disabled(SID_TABLE_MERGE_CELLS)) << "one cell selected";
    EXPECT_FALSE(disabled(SID_TABLE_SPLIT_CELL)) << "a plain cell splits into rows";
    EXPECT_FALSE(disabled(SID_TABLE_INSERT_ROWS));
    EXPECT_FALSE(disabled(SID_TABLE_DELETE_ROWS));
    EXPECT_FALSE(disabled(SID_TABLE_SORT)) << "one cell sorts the whole table";
    EXPECT_TRUE(disabled(SID_TABLE_AUTOSUM)) << "no number to add";
    EXPECT_TRUE(disabled(SID_TABLE_DISTRIBUTE_ROWS)) << "one row selected";

    // a press in the middle cell, then one in the right cell of its row with shift
    ASSERT_TRUE(pController->SelectCellAt(Point(1500, 1500), false));
    // The columns and rows are 1000 each, so x = 1500 falls in column 1, x = 2500 in column 2, and
    // y = 1500 in row 1. The second press passes true and extends the selection from the first
    // cell, giving {1, 1, 2, 1}.
    ASSERT_TRUE(pController->SelectCellAt(Point(2500, 1500), true));
    EXPECT_EQ(pController->GetSelection(), (CellRange{1, 1, 2, 1}));
    // The point at 5000 is beyond the table's right edge at 3000. The press is refused and the
    // selection stays, as merging is still enabled right after it.
    EXPECT_FALSE(pController->SelectCellAt(Point(5000, 1500), true)) << "outside the table";
    EXPECT_FALSE(disabled(SID_TABLE_MERGE_CELLS));

    // The layout and the table's height after one command. The height follows the rows: one
    // inserted row of 1000 makes 3000 into 4000, one deleted makes it 2000, and column commands
    // leave it alone.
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
        // Each case selects cells (1, 1) to (2, 1) anew, because the previous command and its undo
        // may have left another selection.
        pController->SelectCell(1, 1, false);
        pController->SelectCell(2, 1, true);
        // All cases but the merge itself run on cells that are already merged, so they show how
        // the commands treat a span: a new row goes below it, a new column to the right of all of
        // it, and deleting columns removes both that it covers.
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
        // Everything has been undone, so the redo brings back the oldest step. In the cases that
        // merged first this is the merge alone, so the test only asks that the layout differs from
        // the start; one undo is then enough to return.
        maModel.Redo();
        EXPECT_NE(layoutOf(*mpTable), pStart);
        maModel.Undo();
        // Undone steps would still wait for a redo, so they are cleared to let the next case begin
        // with an empty history.
        maUndo.Clear();
    }

    // the alignment goes to every cell selected and shows as the commands' checks
    pController->Execute(
        QfxRequest(SID_TABLE_SELECT_ROW, QFX_CALLMODE_SYNCHRON, maModel.GetItemPool()));
    // The command widens the selection from its own cells to all three columns of row 1, while row
    // 0 stays outside; the alignment checks below depend on both.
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

    // The controller goes away with the mark. From here on pController is not used again; the test
    // asks the view for the current controller instead.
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
    // The pointer must be the same as before: undo puts the original table back on the page and
    // not a copy, so other undo steps and pointers to it keep their meaning.
    EXPECT_EQ(mpPage->GetObj(0), mpTable);
}

// SplitCell with its arguments: into how many cells, by rows or columns, sharing the cell's size
// or each as big as it; the cells beside the selection reach over the new ones; one undo step.
TEST_F(TableCells, SortAndSumWorkOnTheSelectionAsOneUndoStep)
{
    using namespace qdr::table;
    QdrView aView(&maModel);
    aView.MarkObj(mpTable, aView.ShowQdrPage(mpPage));
    TableController* pController = aView.getSelectionController();
    ASSERT_NE(pController, nullptr);
    const auto disabled = [&](sal_uInt16 nSlot)
    {
        QfxItemSet aSet(maModel.GetItemPool(), SID_TABLE_MERGE_CELLS, SID_TABLE_DISTRIBUTE_ROWS);
        pController->GetState(aSet);
        return aSet.GetItemState(nSlot) == QFX_ITEM_DISABLED;
    };
    // The table is given as text and built for each case, so a case can have its own number of
    // rows and columns.
    struct Case
    {
        const char* pStart; // cell texts row by row, "|" between rows, "," between cells
        CellRange aSelected;
        sal_uInt16 nSlot;
        const char* pLayout; // as layoutOf gives it; nullptr: the command shows disabled
    };
    // Sorting the first table by column 0 gives 9 before 10, which as plain text would be the
    // other way round. In the block case columns 0 and 1 of rows 0 and 1 swap while "q" and "r"
    // stay in place, and row 2 stays last in spite of its 1. The first sum writes 1+3 and 2+4 into
    // the empty last row, giving "46."; a column with no numbers gets no sum, and with none at all
    // the command is disabled.
    const Case aCases[] = {
        // one cell: the whole table by its column; numbers first, by value; texts by case
        {"10,x,1|b,y,2|9,z,3|A,w,4", {0, 0, 0, 0}, SID_TABLE_SORT, "9z3|10x1|Aw4|by2"},
        {"10,x,4|b,y,3|9,z,2|A,w,1", {2, 1, 2, 1}, SID_TABLE_SORT, "Aw1|9z2|by3|10x4"},
        // a block: only its rows and columns move
        {"3,a,q|2,b,r|1,c,s", {0, 0, 1, 1}, SID_TABLE_SORT, "2bq|3ar|1cs"},
        {"1,a|2,b", {0, 0, 1, 0}, SID_TABLE_SORT, nullptr},
        // sums go below the column; at the last row a row is added; texts count for nothing
        {"1,2,x|3,4,y|,,", {0, 0, 1, 1}, SID_TABLE_AUTOSUM, "12x|34y|46."},
        {"1.5,a|2,b", {0, 0, 1, 1}, SID_TABLE_AUTOSUM, "1.5a|2b|3.5."},
        {"1,x|y,z", {1, 0, 1, 1}, SID_TABLE_AUTOSUM, nullptr},
        {"a,b|c,d", {0, 0, 1, 1}, SID_TABLE_AUTOSUM, nullptr},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pStart);
        std::vector<std::vector<std::string>> aRows;
        std::string aRow;
        std::istringstream aIn(c.pStart);
        while (std::getline(aIn, aRow, '|'))
        {
            aRows.emplace_back();
            // getline reports no empty field after the last separator, so one more comma is added.
            // The row ",," then gives three empty cells; without the added comma it would give
            // two.
            std::istringstream aCells(aRow + ",");
            for (std::string aCell; std::getline(aCells, aCell, ',');)
                aRows.back().push_back(aCell);
        }
        auto* pTable =
            new QdrTableObj(Rectangle(Point(0, 0), Size(3000, 1000 * long(aRows.size()))),
                            sal_Int32(aRows[0].size()), sal_Int32(aRows.size()));
        pTable->SetModel(&maModel);
        for (size_t nRow = 0; nRow < aRows.size(); ++nRow)
            for (size_t nCol = 0; nCol < aRows[nRow].size() && nCol < aRows[0].size(); ++nCol)
                if (!aRows[nRow][nCol].empty())
                {
                    // Only fields with characters get a text. The others stay without a text
                    // object, so layoutOf shows them as "." and the sum finds an empty cell to
                    // write into.
                    Outliner aOutliner(&maModel.GetItemPool(), OUTLINERMODE_TEXTOBJECT);
                    aOutliner.SetText(rtl::OUString::createFromAscii(aRows[nRow][nCol].c_str()));
                    pTable->SetCellText(sal_Int32(nCol), sal_Int32(nRow),
                                        aOutliner.CreateParaObject());
                }
        mpPage->InsertObject(pTable);
        // The tables of earlier cases, and the fixture's own, are still on the page. Unmarking
        // first makes the new table the only one marked, and its controller has to be fetched
        // again since the old one belonged to the previous mark.
        aView.UnmarkAllObj();
        aView.MarkObj(pTable, aView.GetQdrPageView());
        pController = aView.getSelectionController();
        ASSERT_NE(pController, nullptr);
        pController->SelectCell(c.aSelected.nFirstColumn, c.aSelected.nFirstRow, false);
        pController->SelectCell(c.aSelected.nLastColumn, c.aSelected.nLastRow, true);
        const std::string aBefore = layoutOf(*pTable);
        EXPECT_EQ(disabled(c.nSlot), c.pLayout == nullptr);
        // The command is executed even when it shows as disabled. A caller that skips GetState
        // must not change the table either, so the layout is then compared with the one before.
        pController->Execute(QfxRequest(c.nSlot, QFX_CALLMODE_SYNCHRON, maModel.GetItemPool()));
        EXPECT_EQ(layoutOf(*pTable), c.pLayout ? c.pLayout : aBefore);
        if (c.pLayout)
        {
            // one step takes it all back
            maModel.Undo();
            EXPECT_EQ(layoutOf(*pTable), aBefore);
            // This holds only if building the table, putting it on the page and selecting cells
            // record no undo action, so the history contains the command and nothing else.
            EXPECT_FALSE(maModel.HasUndoActions());
        }
        aView.UnmarkAllObj();
        maUndo.Clear();
    }
}

TEST_F(TableCells, SplitCellMakesRowsOrColumnsAsItsArgumentsSay)
{
    using namespace qdr::table;
    QdrView aView(&maModel);
    aView.MarkObj(mpTable, aView.ShowQdrPage(mpPage));
    TableController* pController = aView.getSelectionController();
    ASSERT_NE(pController, nullptr);
    // The arguments of one split with the layout and sizes it must give. Widths and heights are
    // needed beside the layout because the same cells can come from sharing the old size or from
    // adding to it.
    struct Case
    {
        CellRange aCells;
        int nAmount; // 0: no arguments
        bool bHorizontal, bProportional;
        const char* pLayout;
        std::vector<long> aWidths, aHeights;
    };
    const std::vector<long> aThree{1000, 1000, 1000};
    // Splitting "e" in two proportional rows turns its 1000 into 500 and 500, and "d" and "f" span
    // both. Splitting "a" and "b" in three full-size columns adds two columns for each, 3 + 2 + 2
    // = 7 of 1000, and the cells below span three. With a whole column selected no cell lies
    // beside it, so no spans appear. The last case, without arguments, gives two rows sharing the
    // height.
    const Case aCases[] = {
        {{1, 1, 1, 1}, 2, true, true, "abc|d{1x2}ef{1x2}|-.-|ghi", aThree, {1000, 500, 500, 1000}},
        {{0, 0, 1, 0},
         3,
         false,
         false,
         "a..b..c|d{3x1}--e{3x1}--f|g{3x1}--h{3x1}--i",
         std::vector<long>(7, 1000),
         aThree},
        {{2, 0, 2, 2}, 2, false, true, "abc.|def.|ghi.", {1000, 1000, 500, 500}, aThree},
        {{2, 2, 2, 2},
         0,
         false,
         false,
         "abc|def|g{1x2}h{1x2}i|--.",
         aThree,
         {1000, 1000, 500, 500}},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pLayout);
        pController->SelectCell(c.aCells.nFirstColumn, c.aCells.nFirstRow, false);
        pController->SelectCell(c.aCells.nLastColumn, c.aCells.nLastRow, true);
        QfxRequest aReq(SID_TABLE_SPLIT_CELL, QFX_CALLMODE_SYNCHRON, maModel.GetItemPool());
        // With an amount of 0 the request carries no items at all, and the two flags of the case
        // are not read.
        if (c.nAmount)
        {
            aReq.AppendItem(QfxUInt16Item(SID_TABLE_SPLIT_AMOUNT, sal_uInt16(c.nAmount)));
            aReq.AppendItem(QfxBoolItem(SID_TABLE_SPLIT_HORIZONTAL, c.bHorizontal));
            aReq.AppendItem(QfxBoolItem(SID_TABLE_SPLIT_PROPORTIONAL, c.bProportional));
        }
        pController->Execute(aReq);
        EXPECT_EQ(layoutOf(*mpTable), c.pLayout);
        std::vector<long> aWidths;
        for (sal_Int32 n = 0; n < mpTable->getColumnCount(); ++n)
            aWidths.push_back(mpTable->GetColumnWidth(n));
        EXPECT_EQ(aWidths, c.aWidths);
        EXPECT_EQ(mpTable->GetRowHeights(), c.aHeights);
        ASSERT_TRUE(maModel.HasUndoActions());
        maModel.Undo();
        EXPECT_FALSE(maModel.HasUndoActions()) << "one step";
        EXPECT_EQ(layoutOf(*mpTable), "abc|def|ghi");
        // Splitting at full size makes the table itself wider, to 7000 in the second case, so undo
        // has to bring back the frame as well as the cells.
        EXPECT_EQ(mpTable->GetLogicRect().GetSize(), Size(3000, 3000));
        maUndo.Clear();
    }
    // a cell is not split into one, nor beyond the table's largest size
    EXPECT_FALSE(mpTable->SplitCells(CellRange{0, 0, 0, 0}, 1, true, true));
    // Each of the three selected rows would become TABLE_MAX_EXTENT rows, three times what a table
    // can hold. The split is refused as a whole and not cut down to what fits.
    EXPECT_FALSE(mpTable->SplitCells(CellRange{0, 0, 2, 2}, TABLE_MAX_EXTENT, true, true));
    EXPECT_EQ(layoutOf(*mpTable), "abc|def|ghi");
}

// A table written as RTF reads back into another table: its cells' paragraphs and (to the twip)
// its columns' widths; its design stays the reading table's.
TEST_F(TableCells, ATableWrittenAsRtfReadsBack)
{
    using namespace qdr::table;
    {
        // Braces are part of RTF's own syntax and come back as text only if the writer escapes
        // them. The line break makes a second paragraph, which must stay inside the cell and not
        // end it.
        Outliner aOutliner(&maModel.GetItemPool(), OUTLINERMODE_TEXTOBJECT);
        aOutliner.SetText(u"x{1}\ny");
        mpTable->SetCellText(0, 0, aOutliner.CreateParaObject());
    }
    // A null text empties the cell, so reading must keep an empty cell in its place; if it were
    // dropped, "f" would move to the left.
    mpTable->SetCellText(1, 1, nullptr);
    mpTable->SetColumnWidth(2, 2000);
    QvMemoryStream aStream;
    ExportAsRTF(aStream, *mpTable);
    // Writing leaves the stream at its end, so it is set back before reading; the plain text
    // stream below needs the same.
    aStream.Seek(0);
    // The reading table differs from the written one in size, place and design. It has to grow
    // from 1 by 1 to 3 by 3, while its top left corner and its design name must stay.
    auto* pRead = new QdrTableObj(Rectangle(Point(500, 700), Size(200, 200)), 1, 1);
    pRead->SetModel(&maModel);
    pRead->SetDesignName(u"default");
    mpPage->InsertObject(pRead);
    ASSERT_TRUE(ImportAsRTF(aStream, *pRead));
    EXPECT_EQ(layoutOf(*pRead), "x{1}+ybc|d.f|ghi");
    // The numbers fit column edges counted from the left and cut to whole twips: 1000, 2000 and
    // 4000 become 566, 1133 and 2267, which are 566, 567 and 1134 apart. A twip is 2540/1440
    // hundredths of a millimetre, so 566 of them give 998.4, read as 998.
    std::vector<long> aWidths;
    for (sal_Int32 n = 0; n < pRead->getColumnCount(); ++n)
        aWidths.push_back(pRead->GetColumnWidth(n));
    // 1000, 1000 and 2000 as twips (566, 567, 1134) and back
    EXPECT_EQ(aWidths, (std::vector<long>{998, 1000, 2000}));
    EXPECT_EQ(pRead->GetLogicRect().TopLeft(), Point(500, 700));
    EXPECT_EQ(pRead->GetDesignName(), u"default");
    // no table in the stream leaves the table as it was
    QvMemoryStream aText;
    // This is well-formed RTF with a paragraph but no table, so the refusal comes from the missing
    // table and not from broken input.
    const std::string aJustText = "{\\rtf1 just text\\par}";
    aText.Write(aJustText.data(), aJustText.size());
    aText.Seek(0);
    EXPECT_FALSE(ImportAsRTF(aText, *pRead));
    EXPECT_EQ(layoutOf(*pRead), "x{1}+ybc|d.f|ghi");
}

// Every side with a line of every cell, row by row: "column,row:side width colour" with the
// sides as T, B, L, R, the colour as hex when not black, a double line as out/distance/in.
std::string bordersOf(const QdrTableObj& rTable)
{
    std::string aOut;
    // The order of this list is the order of the sides in the result, so the expected strings have
    // to name them as top, bottom, left, right.
    const std::pair<QvxBoxLine, char> aSides[] = {
        {BOX_LINE_TOP, 'T'}, {BOX_LINE_BOTTOM, 'B'}, {BOX_LINE_LEFT, 'L'}, {BOX_LINE_RIGHT, 'R'}};
    for (sal_Int32 nRow = 0; nRow < rTable.getRowCount(); ++nRow)
        for (sal_Int32 nCol = 0; nCol < rTable.getColumnCount(); ++nCol)
            for (const auto& [eSide, cSide] : aSides)
                if (const auto& r = rTable.GetCellBorder(nCol, nRow, eSide))
                {
                    aOut += (aOut.empty() ? "" : " ") + std::to_string(nCol) + "," +
                            std::to_string(nRow) + ":" + cSide + std::to_string(r->nOutWidth);
                    if (r->nInWidth)
                        aOut +=
                            "/" + std::to_string(r->nDistance) + "/" + std::to_string(r->nInWidth);
                    if (r->aColor != Color(COL_BLACK))
                    {
                        // Eight characters hold the "#", six hex digits and the closing zero
                        // exactly. The mask keeps the value to six digits; any higher bits would
                        // make it longer and snprintf would cut off its end.
                        char aHex[8];
                        std::snprintf(aHex, sizeof aHex, "#%06x",
                                      unsigned(r->aColor.GetColor() & 0xFFFFFF));
                        aOut += aHex;
                    }
                }
    return aOut;
}

TEST_F(TableCells, BordersGoOnTheSelectedEdgesAndTheirNeighboursWithUndo)
{
    using namespace qdr::table;
    QdrView aView(&maModel);
    aView.MarkObj(mpTable, aView.ShowQdrPage(mpPage));
    TableController* pController = aView.getSelectionController();
    ASSERT_NE(pController, nullptr);
    // The members after the colour are the outer width, the inner width and the distance. A single
    // line has the last two at 0, and bordersOf takes an inner width other than 0 as the sign of a
    // double line.
    const auto line = [](sal_uInt16 nWidth, ColorData nColour = COL_BLACK) {
        return QvxBorderLine{Color(nColour), nWidth, 0, 0};
    };
    // In an item for the outer edges the top and left lines mean those sides of the selection. In
    // one for the inner edges the top line goes between the rows and the left line between the
    // columns. An empty optional stands for a side without a line.
    const auto box =
        [](sal_uInt16 nWhich, std::optional<QvxBorderLine> aTop, std::optional<QvxBorderLine> aLeft)
    {
        QvxBoxItem a(nWhich);
        a.SetLine(aTop, BOX_LINE_TOP);
        a.SetLine(aLeft, BOX_LINE_LEFT);
        return a;
    };
    // An item that is absent and an item without lines differ: without the outer item the outer
    // edges stay as they are, while an outer item with an empty side takes that side's line away.
    // With neither item the command draws every edge.
    struct Case
    {
        CellRange aSelection;
        std::optional<QvxBoxItem> oOuter, oInner;
        const char* pBorders;
    };
    // An edge between two cells is held by both, so a line shows up twice: the bottom of (1, 0) is
    // also the top of (1, 1). One cell in the middle thus gives eight entries, its four sides and
    // one side of each neighbour. The top edge of the table has no neighbour, so the red line is
    // listed once per cell.
    const Case aCases[] = {
        // no arguments: every edge of the selected cells, the neighbours' sides across them too
        {{1, 1, 1, 1}, {}, {}, "1,0:B26 0,1:R26 1,1:T26 1,1:B26 1,1:L26 1,1:R26 2,1:L26 1,2:T26"},
        // the outer top in red, the other outer sides taken away, the inner edges left alone
        {{0, 0, 1, 1},
         box(SID_TABLE_BORDER_OUTER, line(50, COL_LIGHTRED), {}),
         {},
         "0,0:T50#ff0000 1,0:T50#ff0000"},
        // the edges between rows only
        {{0, 0, 1, 1},
         {},
         box(SID_TABLE_BORDER_INNER, line(30), {}),
         "0,0:B30 1,0:B30 0,1:T30 1,1:T30"},
        // between columns, a double line (out/distance/in); a part wider than a table takes is
        // narrowed
        {{1, 0, 2, 0},
         {},
         box(SID_TABLE_BORDER_INNER, {}, QvxBorderLine{Color(COL_BLACK), 40000, 30, 20}),
         "1,0:R1000/20/30 2,0:L1000/20/30"},
    };
    for (size_t i = 0; i < std::size(aCases); ++i)
    {
        SCOPED_TRACE(i);
        const Case& c = aCases[i];
        pController->SelectCell(c.aSelection.nFirstColumn, c.aSelection.nFirstRow, false);
        pController->SelectCell(c.aSelection.nLastColumn, c.aSelection.nLastRow, true);
        QfxRequest aReq(SID_TABLE_BORDER_STYLE, QFX_CALLMODE_SYNCHRON, maModel.GetItemPool());
        if (c.oOuter)
            aReq.AppendItem(*c.oOuter);
        if (c.oInner)
            aReq.AppendItem(*c.oInner);
        pController->Execute(aReq);
        EXPECT_EQ(bordersOf(*mpTable), c.pBorders);
        // the borders survive a copy, and are one undo step
        std::unique_ptr<QdrTableObj> pCopy(static_cast<QdrTableObj*>(mpTable->Clone()));
        EXPECT_EQ(bordersOf(*pCopy), c.pBorders);
        maModel.Undo();
        // A single undo must clear the neighbours' sides along with those of the selected cells,
        // and the next case counts on starting from a table without lines.
        EXPECT_EQ(bordersOf(*mpTable), "");
        maUndo.Clear();
    }

    // the line commands restyle the lines there are, and what a click draws next
    pController->SelectCell(0, 0, false);
    pController->SelectCell(1, 0, true);
    pController->Execute(
        QfxRequest(SID_TABLE_BORDER_STYLE, QFX_CALLMODE_SYNCHRON, maModel.GetItemPool()));
    QfxRequest aWidth(SID_TABLE_LINE_STYLE, QFX_CALLMODE_SYNCHRON, maModel.GetItemPool());
    aWidth.AppendItem(QfxUInt16Item(SID_TABLE_LINE_STYLE, 70));
    pController->Execute(aWidth);
    QfxRequest aColour(SID_TABLE_FRAME_LINE_COLOR, QFX_CALLMODE_SYNCHRON, maModel.GetItemPool());
    aColour.AppendItem(QvxColorItem(Color(COL_LIGHTBLUE), SID_TABLE_FRAME_LINE_COLOR));
    pController->Execute(aColour);
    // Eleven sides change: four of each selected cell, the left of (2, 0) and the tops of (0, 1)
    // and (1, 1). If the restyling missed the neighbours, the two sides of one edge would have
    // different lines.
    EXPECT_EQ(bordersOf(*mpTable), "0,0:T70#0000ff 0,0:B70#0000ff 0,0:L70#0000ff 0,0:R70#0000ff "
                                   "1,0:T70#0000ff 1,0:B70#0000ff 1,0:L70#0000ff 1,0:R70#0000ff "
                                   "2,0:L70#0000ff 0,1:T70#0000ff 1,1:T70#0000ff");
    EXPECT_EQ(pController->GetCurrentLine(), line(70, COL_LIGHTBLUE));

    // the states: the selection's outer lines, the width and colour of its lines
    QfxItemSet aSet(maModel.GetItemPool(), SID_TABLE_BORDER_STYLE, SID_TABLE_FRAME_LINE_COLOR);
    // Cell (1, 1) was not selected when the lines were drawn. Its only line is the top one,
    // received as the neighbour of (1, 0), so the state has a line at the top, none at the bottom,
    // and a single width and colour to report.
    pController->SelectCell(1, 1, false);
    pController->GetState(aSet);
    const auto* pBox = aSet.GetItem<QvxBoxItem>(SID_TABLE_BORDER_STYLE);
    ASSERT_NE(pBox, nullptr);
    EXPECT_EQ(pBox->GetLine(BOX_LINE_TOP), line(70, COL_LIGHTBLUE));
    EXPECT_EQ(pBox->GetLine(BOX_LINE_BOTTOM), std::nullopt);
    const auto* pLineWidth = aSet.GetItem<QfxUInt16Item>(SID_TABLE_LINE_STYLE);
    ASSERT_NE(pLineWidth, nullptr);
    EXPECT_EQ(pLineWidth->GetValue(), 70);
    const auto* pLineColour = aSet.GetItem<QvxColorItem>(SID_TABLE_FRAME_LINE_COLOR);
    ASSERT_NE(pLineColour, nullptr);
    EXPECT_EQ(pLineColour->GetValue(), Color(COL_LIGHTBLUE));
    // Drawing, changing the width and changing the colour were three commands, so three undos lead
    // back to a table without lines.
    for (int i = 0; i < 3; ++i)
        maModel.Undo();
    EXPECT_EQ(bordersOf(*mpTable), "");

    // a merged cell has one border: its covered cells show it, its neighbours meet it
    ASSERT_TRUE(mpTable->MergeCells({0, 0, 1, 0}));
    // The selected cell spans columns 0 and 1, so its neighbours are (2, 0) on the right and both
    // (0, 1) and (1, 1) below. The covered cell (1, 0) answers with the merged cell's lines on all
    // four sides, even on the left, where no edge is drawn.
    pController->SelectCell(0, 0, false);
    pController->Execute(
        QfxRequest(SID_TABLE_BORDER_STYLE, QFX_CALLMODE_SYNCHRON, maModel.GetItemPool()));
    // in the current line the line commands left
    const std::string aSides[] = {"0,0:T", "0,0:B", "0,0:L", "0,0:R", "1,0:T", "1,0:B",
                                  "1,0:L", "1,0:R", "2,0:L", "0,1:T", "1,1:T"};
    // The lines come out 70 wide and blue, not 26 and black as in the first case: undoing the line
    // commands restored the table but not the controller's current line.
    std::string aExpected;
    for (const std::string& rSide : aSides)
        aExpected += (aExpected.empty() ? "" : " ") + rSide + "70#0000ff";
    EXPECT_EQ(bordersOf(*mpTable), aExpected);
}

TEST_F(TableCells, RowsTakeTheHeightTheirTextsNeedAndShareTheirRoom)
{
    using qdr::table::TABLE_CELL_INSET_Y;
    // The device measures the texts. Its map mode is set to hundredths of a millimetre so that
    // text heights come in the unit of the row heights they are compared with.
    VirtualDevice aRef;
    aRef.SetMapMode(MapMode(MAP_100TH_MM));
    // columns wide enough for a word; the middle row's first cell holds three paragraphs
    for (sal_Int32 nCol = 0; nCol < 3; ++nCol)
        mpTable->SetColumnWidth(nCol, 5000);
    Outliner aOutliner(&maModel.GetItemPool(), OUTLINERMODE_TEXTOBJECT);
    aOutliner.SetText(u"one\ntwo\nthree");
    mpTable->SetCellText(0, 1, aOutliner.CreateParaObject());
    ASSERT_TRUE(mpTable->OptimizeRowHeights(aRef, 0, 2));
    // A row is as high as its text plus one inset above and one below, so taking both off leaves
    // the height of one line, the measure for the other rows.
    const long nLine = mpTable->GetRowHeight(0) - 2 * TABLE_CELL_INSET_Y;
    const long nFont =
        static_cast<const QvxFontHeightItem&>(mpTable->GetMergedItem(EE_CHAR_FONTHEIGHT))
            .GetHeight();
    // one line is about as high as its font
    EXPECT_GE(nLine, nFont);
    EXPECT_LE(nLine, nFont * 3 / 2);
    EXPECT_EQ(mpTable->GetRowHeight(2), mpTable->GetRowHeight(0));
    // Three paragraphs need three lines but still only one pair of insets. The small tolerance is
    // there because the height of three lines may be rounded differently from three times one
    // line.
    EXPECT_NEAR(mpTable->GetRowHeight(1) - 2 * TABLE_CELL_INSET_Y, 3 * nLine, 3);
    const long nTotal =
        mpTable->GetRowHeight(0) + mpTable->GetRowHeight(1) + mpTable->GetRowHeight(2);
    EXPECT_EQ(mpTable->GetLogicRect().GetHeight(), nTotal);
    EXPECT_FALSE(mpTable->OptimizeRowHeights(aRef, 0, 2)) << "they fit already";
    // the cells below and beside follow the heights, whichever way their places are asked for
    EXPECT_EQ(mpTable->GetCellRect(0, 2).Top(), mpTable->GetCellRect(0, 1).Bottom());
    {
        // The merge is made on a copy because the checks after this block need the table with its
        // plain cells.
        std::unique_ptr<QdrTableObj> pMerged(static_cast<QdrTableObj*>(mpTable->Clone()));
        ASSERT_TRUE(pMerged->MergeCells({1, 1, 2, 2}));
        // The list holds the rectangles row by row, so entry i belongs to column i % 3 and row i /
        // 3. Covered cells are included, which is why all nine can be compared.
        const std::vector<Rectangle> aRects = pMerged->GetCellRects();
        for (sal_Int32 i = 0; i < 9; ++i)
            EXPECT_EQ(aRects[size_t(i)], pMerged->GetCellRect(i % 3, i / 3)) << i;
    }
    // Starting at -1 makes sure that the row checked below was really written by GetCellAt.
    sal_Int32 nCol = -1, nRow = -1;
    ASSERT_TRUE(
        mpTable->GetCellAt(Point(100, mpTable->GetCellRect(0, 1).Bottom() - 10), nCol, nRow));
    EXPECT_EQ(nRow, 1);

    // the words wrapped in a narrower column need more lines
    const long nWide = mpTable->GetOptimalRowHeight(aRef, 1);
    mpTable->SetColumnWidth(0, 600);
    EXPECT_GT(mpTable->GetOptimalRowHeight(aRef, 1), nWide);
    EXPECT_FALSE(mpTable->HasEvenColumns());
    ASSERT_TRUE(mpTable->DistributeColumns(0, 2));
    // The widths 600, 5000 and 5000 add up to 10600, which does not divide by three. The first
    // column takes the odd unit, 3534 + 3533 + 3533, so the table's width is kept exactly.
    EXPECT_EQ(mpTable->GetColumnWidth(0), 3534);
    EXPECT_EQ(mpTable->GetColumnWidth(2), 3533);
    // Columns that differ only by the unit left over count as even already. Otherwise each call
    // would report a change and leave another undo step.
    EXPECT_FALSE(mpTable->DistributeColumns(0, 2));

    // distributing keeps the frame and gives the rows equal parts of it
    ASSERT_TRUE(mpTable->DistributeRows(0, 2));
    EXPECT_EQ(mpTable->GetLogicRect().GetHeight(), nTotal);
    EXPECT_LE(std::abs(mpTable->GetRowHeight(0) - mpTable->GetRowHeight(1)), 1);
    EXPECT_FALSE(mpTable->DistributeRows(0, 2));

    // a frame made higher makes every row higher alike
    mpTable->SetRowHeights({1000, 2000, 1000});
    Rectangle aRect = mpTable->GetLogicRect();
    // The rectangle's bottom edge belongs to it, so a height of 8000 ends at top + 7999. The rows
    // add up to 4000 before, so each of them doubles.
    aRect.Bottom() = aRect.Top() + 8000 - 1;
    mpTable->NbcSetLogicRect(aRect);
    EXPECT_EQ(mpTable->GetRowHeights(), (std::vector<long>{2000, 4000, 2000}));
    // Two heights for three rows are ignored altogether; the first rows are not set from the list
    // either.
    mpTable->SetRowHeights({1, 2}); // not one per row
    EXPECT_EQ(mpTable->GetRowHeights(), (std::vector<long>{2000, 4000, 2000}));
}

// The table dialog shows the selected cells' lines and alignment and gives the changed ones
// to the cells as one undo step; Cancel changes nothing.
TEST_F(TableCells, TheTableDialogSetsTheLinesAndTheAlignmentOfTheSelectedCells)
{
    using namespace qdr::table;
    // The scripts are shared by all tests, so anything an earlier test left waiting is dropped
    // first; otherwise it would run in place of the first script here.
    DialogScript::Reset();
    QdrView aView(&maModel);
    aView.MarkObj(mpTable, aView.ShowQdrPage(mpPage));
    TableController* pController = aView.getSelectionController();
    ASSERT_NE(pController, nullptr);
    {
        QfxItemSet aSet(maModel.GetItemPool(), SID_TABLE_DIALOG, SID_TABLE_DIALOG);
        pController->GetState(aSet);
        EXPECT_NE(aSet.GetItemState(SID_TABLE_DIALOG), QFX_ITEM_DISABLED);
    }
    pController->SelectCell(0, 0, false);
    pController->SelectCell(1, 1, true);
    // The controls are found through the item they edit, so the test does not depend on the
    // numbering of the dialog's controls.
    const auto field = [](Dialog& rDialog, sal_uInt16 nWhich)
    { return static_cast<QvxAttrFieldDialog&>(rDialog).GetFieldControlId(nWhich); };
    // The script is queued before the command, because the command is synchronous and returns only
    // when the dialog has closed. Each script therefore ends the dialog itself, and one still
    // waiting afterwards means that no dialog opened.
    const auto run = [&](std::function<void(Dialog&)> aScript)
    {
        DialogScript::Push(std::move(aScript));
        pController->Execute(
            QfxRequest(SID_TABLE_DIALOG, QFX_CALLMODE_SYNCHRON, maModel.GetItemPool()));
        EXPECT_FALSE(DialogScript::HasPending()) << "the dialog opened";
    };
    run(
        [&](Dialog& rDialog)
        {
            auto* pOuter = rDialog.GetControl<CheckBox>(field(rDialog, SID_TABLE_BORDER_OUTER));
            ASSERT_NE(pOuter, nullptr);
            EXPECT_FALSE(pOuter->IsChecked()) << "no lines yet";
            pOuter->Check(true);
            rDialog.GetControl<NumericField>(field(rDialog, SID_TABLE_LINE_STYLE))->SetValue(70);
            rDialog.GetControl<Edit>(field(rDialog, SID_TABLE_FRAME_LINE_COLOR))
                ->SetText(u"#0000ff");
            // Position 1 of the list is the centred alignment, as the check of cell (1, 1) after
            // the dialog shows.
            rDialog.GetControl<ListBox>(field(rDialog, SID_TABLE_VERT_TOP))->SelectEntryPos(1);
            rDialog.EndDialog(RET_OK);
        });
    const QvxBorderLine aBlue{Color(COL_LIGHTBLUE), 70, 0, 0};
    struct Side
    {
        sal_Int32 nCol, nRow;
        QvxBoxLine eSide;
        bool bOuter;
    };
    // The selection covers (0, 0) to (1, 1). Its right edge is checked through the left side of
    // (2, 1), a cell outside it, so the neighbour's share is tested too. The last three entries
    // are edges between selected cells.
    const Side aSides[] = {{0, 0, BOX_LINE_TOP, true},    {0, 0, BOX_LINE_LEFT, true},
                           {1, 1, BOX_LINE_BOTTOM, true}, {2, 1, BOX_LINE_LEFT, true},
                           {0, 0, BOX_LINE_RIGHT, false}, {1, 0, BOX_LINE_BOTTOM, false},
                           {0, 1, BOX_LINE_TOP, false}};
    // Each call checks both kinds of edges: those asked for must have the blue line and the others
    // must have none, so lines drawn in the wrong place fail as well as missing ones.
    const auto lines = [&](bool bOuter)
    {
        for (const Side& r : aSides)
            EXPECT_EQ(mpTable->GetCellBorder(r.nCol, r.nRow, r.eSide),
                      r.bOuter == bOuter ? std::optional(aBlue) : std::nullopt)
                << r.nCol << "," << r.nRow << " side " << r.eSide;
    };
    lines(true);
    EXPECT_EQ(mpTable->GetCellVertAdjust(1, 1), CellVertAdjust::Center);
    EXPECT_EQ(mpTable->GetCellVertAdjust(2, 2), CellVertAdjust::Top) << "not selected";
    EXPECT_EQ(pController->GetCurrentLine(), aBlue);
    // Lines and alignment were changed in one dialog and count as a single step.
    EXPECT_EQ(maUndo.GetUndoActionCount(), 1u);

    // shown as they are now: the lines go between the cells instead
    run(
        [&](Dialog& rDialog)
        {
            auto* pOuter = rDialog.GetControl<CheckBox>(field(rDialog, SID_TABLE_BORDER_OUTER));
            EXPECT_TRUE(pOuter->IsChecked());
            EXPECT_EQ(rDialog.GetControl<ListBox>(field(rDialog, SID_TABLE_VERT_TOP))
                          ->GetSelectEntryPos(),
                      1);
            // Only the two boxes change here. The width and the colour are left as the dialog
            // shows them, and the check after it expects the inner lines in the same blue, so the
            // dialog must have opened with the cells' own values.
            pOuter->Check(false);
            rDialog.GetControl<CheckBox>(field(rDialog, SID_TABLE_BORDER_INNER))->Check(true);
            rDialog.EndDialog(RET_OK);
        });
    lines(false);
    EXPECT_EQ(maUndo.GetUndoActionCount(), 2u);

    run(
        [&](Dialog& rDialog)
        {
            rDialog.GetControl<CheckBox>(field(rDialog, SID_TABLE_BORDER_INNER))->Check(false);
            rDialog.EndDialog(RET_CANCEL);
        });
    lines(false);
    EXPECT_EQ(maUndo.GetUndoActionCount(), 2u);
    // One step back leads from the inner lines to the outer ones. Had the cancelled dialog
    // recorded a step, this undo would have taken that one and the check would fail.
    maModel.Undo();
    lines(true);
    DialogScript::Reset();
}

TEST_F(TableCells, ControllerRowCommandsAreUndoSteps)
{
    using namespace qdr::table;
    QdrView aView(&maModel);
    aView.MarkObj(mpTable, aView.ShowQdrPage(mpPage));
    TableController* pController = aView.getSelectionController();
    ASSERT_NE(pController, nullptr);
    // The uneven heights give both optimizing and distributing something to do. The history is
    // cleared after this, so only the commands are counted.
    mpTable->SetRowHeights({500, 3000, 500});
    maUndo.Clear();
    const std::vector<long> aStart = mpTable->GetRowHeights();
    struct Case
    {
        sal_uInt16 nSlot;
        CellRange aSelection;
        bool bChanges;
    };
    // One selected cell makes the optimizing command work on every row, but distributing needs at
    // least two rows, so the same kind of selection does nothing there.
    const Case aCases[] = {
        {SID_TABLE_OPTIMIZE, {1, 1, 1, 1}, true},         // one cell: every row
        {SID_TABLE_DISTRIBUTE_ROWS, {0, 0, 0, 2}, true},  // the three rows
        {SID_TABLE_DISTRIBUTE_ROWS, {0, 0, 0, 0}, false}, // one row: nothing to share
        {SID_TABLE_INSERT_ROWS, {0, 1, 0, 1}, true},      // the others keep their heights
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.nSlot);
        pController->SelectCell(c.aSelection.nFirstColumn, c.aSelection.nFirstRow, false);
        pController->SelectCell(c.aSelection.nLastColumn, c.aSelection.nLastRow, true);
        pController->Execute(QfxRequest(c.nSlot, QFX_CALLMODE_SYNCHRON, maModel.GetItemPool()));
        // A command that finds nothing to change must leave no step behind, or the user would have
        // an undo without effect.
        EXPECT_EQ(maModel.HasUndoActions(), c.bChanges);
        if (c.nSlot == SID_TABLE_INSERT_ROWS)
        {
            // The new row comes after the selected row 1 and is 1333 high, the mean of the old
            // rows: (500 + 3000 + 500) / 3, cut to a whole number. The table grows by that much
            // instead of squeezing the other rows.
            EXPECT_EQ(mpTable->GetRowHeights(), (std::vector<long>{500, 3000, 1333, 500}));
        }
        if (c.bChanges)
            maModel.Undo();
        EXPECT_EQ(mpTable->GetRowHeights(), aStart);
        maUndo.Clear();
    }
}
} // namespace
