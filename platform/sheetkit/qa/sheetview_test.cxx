// The spreadsheet's view and edits: rows inserted and deleted with their cells, formatting and
// database ranges; blocks copied and pasted; cell formatting by the office's property names;
// the view's active sheet, selection and commands.
#include "../src/sheetobjects.hxx"

#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/frame/XDispatch.hxx>
#include <com/tav/quor/frame/XDispatchProvider.hxx>
#include <com/tav/quor/frame/XModel.hxx>
#include <com/tav/quor/lang/EventObject.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/sheet/XCellRangeAddressable.hxx>
#include <com/tav/quor/sheet/XSheetCellCursor.hxx>
#include <com/tav/quor/sheet/XSpreadsheet.hxx>
#include <com/tav/quor/sheet/XSpreadsheetDocument.hxx>
#include <com/tav/quor/sheet/XSpreadsheetView.hxx>
#include <com/tav/quor/sheet/XSpreadsheets.hxx>
#include <com/tav/quor/table/CellRangeAddress.hxx>
#include <com/tav/quor/table/XCell.hxx>
#include <com/tav/quor/util/URL.hxx>
#include <com/tav/quor/view/XSelectionChangeListener.hxx>
#include <com/tav/quor/view/XSelectionSupplier.hxx>
#include <cppo/implbase.hxx>
#include <rtl/ref.hxx>

#include <gtest/gtest.h>

#include <functional>

namespace sheetviewtest
{
namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace frame = com::tav::quor::frame;
namespace lang = com::tav::quor::lang;
namespace sheet = com::tav::quor::sheet;
namespace table = com::tav::quor::table;
namespace util = com::tav::quor::util;
namespace view = com::tav::quor::view;
using sheetkit::CellData;
using sheetkit::CellKind;
using sheetkit::DocumentData;
using sheetkit::LineRun;

// Edits small spreadsheet models built directly in memory and compares them, written out as one
// line of text, with the expected line. threeRows() and mergedRows() make the starting documents,
// describe() and mergedCells() write them out, and the table-driven tests take a fresh document
// for each case because the edits change it in place. An edit that is refused must throw
// SheetEditError and leave that line as it was. The view tests wrap the same models with
// createDocument() and work through the controller's interfaces, where the order of the commands
// matters: each one acts on the selection and the copied cells left by those before it.
CellData valueCell(double f)
{
    CellData c;
    c.kind = CellKind::Value;
    c.valueType = sheetkit::ValueType::Float;
    c.value = f;
    return c;
}

// Rows 1 and 3 filled (row 1 tall), a database range over A1:B3.
std::shared_ptr<DocumentData> threeRows()
{
    auto pDoc = std::make_shared<DocumentData>();
    // The reference points into the vector and is good as long as no further sheet is added; here
    // the sheet is filled before that could happen.
    sheetkit::SheetData& s = pDoc->sheets.emplace_back();
    s.name = u"Sheet1";
    // The outer key is the row and the inner one the column, both from 0. Row 2 has no entry at
    // all, as the map holds no rows without cells.
    s.rows[0][0] = valueCell(1);
    s.rows[2][0] = valueCell(3);
    // The runs cover rows from the first on without gaps: one row with style ro1, then two without
    // a style.
    s.rowRuns = {LineRun{1, "ro1", "", "", {}}, LineRun{2, "", "", "", {}}};
    // After the name and the sheet index come start column, start row, end column and end row, so
    // 0, 0, 1, 2 is A1:B3.
    pDoc->databaseRanges.push_back({u"db", 0, 0, 0, 1, 2, true, true});
    return pDoc;
}

// Writes cells as value@column,row, then row runs as count:style, then the rows of each database
// range. The document of threeRows() reads "1@0,0 3@0,2 | 1:ro1 2: | 0-2". Cells of other sheets,
// texts and columns of database ranges do not appear, so a change to those would go unnoticed
// here.
std::string describe(const DocumentData& d)
{
    std::string aOut;
    for (const auto& [nRow, rCells] : d.sheets[0].rows)
        for (const auto& [nColumn, rCell] : rCells)
            aOut += sheetkit::shortestNumberText(rCell.value) + "@" + std::to_string(nColumn) +
                    "," + std::to_string(nRow) + " ";
    aOut += "|";
    for (const LineRun& r : d.sheets[0].rowRuns)
        aOut += " " + std::to_string(r.count) + ":" + r.style;
    aOut += " |";
    for (const auto& r : d.databaseRanges)
        aOut += " " + std::to_string(r.startRow) + "-" + std::to_string(r.endRow);
    return aOut;
}

TEST(SheetEdits, RowsMoveWithTheirCellsFormattingAndDatabaseRanges)
{
    struct Case
    {
        const char* what;
        // A plain function pointer, so the lambdas in the tables cannot capture anything and have
        // to take all they need from the document.
        void (*edit)(DocumentData&);
        const char* expected;
    };
    // Two rows inserted below row 1 take its style as a run of their own, 2:ro1, and stretch the
    // range from 0-2 to 0-4. Above row 1 there is no row to take a style from, so the new run has
    // none, and the range moves to 1-3 instead of growing. An insertion at row 10 lies past the
    // runs and adds none. When the three rows are all deleted, the range goes with them and only
    // the separators remain.
    const Case aCases[] = {
        {"insert two above row 2", [](DocumentData& d) { sheetkit::insertRows(d, 0, 1, 2); },
         "1@0,0 3@0,4 | 1:ro1 2:ro1 2: | 0-4"},
        {"insert above row 1", [](DocumentData& d) { sheetkit::insertRows(d, 0, 0, 1); },
         "1@0,1 3@0,3 | 1: 1:ro1 2: | 1-3"},
        {"insert past the runs", [](DocumentData& d) { sheetkit::insertRows(d, 0, 9, 1); },
         "1@0,0 3@0,2 | 1:ro1 2: | 0-2"},
        {"delete row 1", [](DocumentData& d) { sheetkit::deleteRows(d, 0, 0, 1); },
         "3@0,1 | 2: | 0-1"},
        {"delete rows 2 and 3", [](DocumentData& d) { sheetkit::deleteRows(d, 0, 1, 2); },
         "1@0,0 | 1:ro1 | 0-0"},
        {"delete the range's rows", [](DocumentData& d) { sheetkit::deleteRows(d, 0, 0, 3); },
         "| |"},
        {"copy row 1 onto row 3",
         [](DocumentData& d)
         {
             // From column 0 to the last one the block counts as whole rows and carries their
             // formatting. The paste therefore splits the run of two plain rows into 1: and 1:ro1.
             const auto aBlock = sheetkit::copyBlock(d, {0, 0, 0, sheetkit::MAXCOLCOUNT - 1, 0});
             sheetkit::pasteBlock(d, 0, 0, 2, aBlock);
         },
         "1@0,0 1@0,2 | 1:ro1 1: 1:ro1 | 0-2"},
        {"copy A1:A3 to C10",
         [](DocumentData& d) {
             // Three cells of one column are no whole rows, so the runs stay as they are. The
             // empty A2 leaves nothing in row 11, and the values land in rows 10 and 12 of column
             // C.
             sheetkit::pasteBlock(d, 0, 2, 9, sheetkit::copyBlock(d, {0, 0, 0, 0, 2}));
         },
         "1@0,0 3@0,2 1@2,9 3@2,11 | 1:ro1 2: | 0-2"},
    };
    for (const Case& c : aCases)
    {
        auto pDoc = threeRows();
        c.edit(*pDoc);
        EXPECT_EQ(describe(*pDoc), c.expected) << c.what;
        EXPECT_TRUE(pDoc->modified) << c.what;
    }
    // What the sheet cannot take is refused and changes nothing.
    const Case aRefused[] = {
        {"no row", [](DocumentData& d) { sheetkit::insertRows(d, 0, -1, 1); }, ""},
        {"no count", [](DocumentData& d) { sheetkit::deleteRows(d, 0, 0, 0); }, ""},
        {"no sheet", [](DocumentData& d) { sheetkit::insertRows(d, 3, 0, 1); }, ""},
        {"past the grid",
         [](DocumentData& d) { sheetkit::deleteRows(d, 0, 1, sheetkit::MAXROWCOUNT); }, ""},
        {"cells pushed off",
         [](DocumentData& d)
         {
             // Fills the last row of the grid, so that moving the rows down by one would push this
             // cell off it.
             d.sheets[0].rows[sheetkit::MAXROWCOUNT - 1][0] = valueCell(9);
             d.modified = false;
             sheetkit::insertRows(d, 0, 0, 1);
         },
         ""},
        {"paste past the last column",
         [](DocumentData& d)
         {
             // The block is two columns wide, so its second column would be 16384, one past the
             // last index 16383.
             sheetkit::pasteBlock(d, 0, sheetkit::MAXCOLCOUNT - 1, 0,
                                  sheetkit::copyBlock(d, {0, 0, 0, 1, 0}));
         },
         ""},
    };
    for (const Case& c : aRefused)
    {
        auto pDoc = threeRows();
        EXPECT_THROW(c.edit(*pDoc), sheetkit::SheetEditError) << c.what;
        // Takes out the cell one of the cases puts in the last row, which the plain starting
        // document lacks; in the other cases there is nothing to erase. If the refused insertion
        // had moved any row, the comparison after it would still show it.
        pDoc->sheets[0].rows.erase(sheetkit::MAXROWCOUNT - 1);
        EXPECT_EQ(describe(*pDoc), describe(*threeRows())) << c.what;
        EXPECT_FALSE(pDoc->modified) << c.what;
    }
}

// References follow the rows they name when rows are inserted or deleted, on the formula's
// own sheet and from other sheets; references into deleted rows become #REF!; a pasted
// formula's relative references move with it; texts in quotes are no references.
TEST(SheetEdits, FormulaReferencesFollowTheirCells)
{
    // Sheet1 gets its formula in A3 and Sheet2 its own in B1, so each edit of Sheet1 is seen from
    // inside and from another sheet. A new document is made for the insertion, the deletion and
    // the pastes.
    auto make = []
    {
        auto pDoc = std::make_shared<DocumentData>();
        pDoc->sheets.resize(2);
        pDoc->sheets[0].name = u"Sheet1";
        pDoc->sheets[1].name = u"Sheet2";
        CellData aFormula;
        aFormula.kind = CellKind::Formula;
        aFormula.formula = u"of:=[.A1]+[.A3:.A5]+[$Sheet1.$A$4]&\"[.A9]\"";
        pDoc->sheets[0].rows[2][0] = aFormula;
        // The end .A9 belongs to the sheet named at the start of its range, whereas [.A2] names no
        // sheet and means Sheet2, where the formula stands. That one must stay when rows of Sheet1
        // move.
        aFormula.formula = u"of:=SUM([Sheet1.A2:.A9])+[.A2]+['Sheet1'.B3]";
        pDoc->sheets[1].rows[0][1] = aFormula;
        return pDoc;
    };
    auto formulaAt = [](const DocumentData& d, int nSheet, sal_Int32 c, sal_Int32 r)
    {
        const CellData* p = d.sheets[std::size_t(nSheet)].find(c, r);
        // The other branch makes the whole expression a std::string, so the characters are copied
        // while the temporary they belong to still exists.
        return p ? rtl::OUString(p->formula.data(), sal_Int32(p->formula.size())).toUtf8().getStr()
                 : std::string("-");
    };
    auto pDoc = make();
    // Two rows come in above row 2, so the formula cell itself moves from row 3 to row 5, and
    // references from row 2 on grow by two. The dollar signs do not hold $A$4 in place: it becomes
    // $A$6, because the cell it names has moved.
    sheetkit::insertRows(*pDoc, 0, 1, 2);
    EXPECT_EQ(formulaAt(*pDoc, 0, 0, 4), "of:=[.A1]+[.A5:.A7]+[$Sheet1.$A$6]&\"[.A9]\"");
    EXPECT_EQ(formulaAt(*pDoc, 1, 1, 0), "of:=SUM([Sheet1.A4:.A11])+[.A2]+['Sheet1'.B5]");
    pDoc = make();
    // Rows 4 and 5 go. A3:A5 keeps its first row and becomes A3:A3, while the single cell $A$4 is
    // lost and its brackets give way to #REF!. From Sheet2, the eight rows A2:A9 shrink to the six
    // of A2:A7.
    sheetkit::deleteRows(*pDoc, 0, 3, 2);
    EXPECT_EQ(formulaAt(*pDoc, 0, 0, 2), "of:=[.A1]+[.A3:.A3]+#REF!&\"[.A9]\"");
    EXPECT_EQ(formulaAt(*pDoc, 1, 1, 0), "of:=SUM([Sheet1.A2:.A7])+[.A2]+['Sheet1'.B3]");
    pDoc = make();
    const auto aBlock = sheetkit::copyBlock(*pDoc, {0, 0, 2, 0, 2});
    // From A3 to C10 is two columns right and seven rows down, so A1 becomes C8. In a paste,
    // unlike an insertion, the absolute reference stays as it is.
    sheetkit::pasteBlock(*pDoc, 0, 2, 9, aBlock);
    EXPECT_EQ(formulaAt(*pDoc, 0, 2, 9), "of:=[.C8]+[.C10:.C12]+[$Sheet1.$A$4]&\"[.A9]\"");
    // Now the block moves up two rows. A1 would land above the first row and becomes #REF!, and
    // A3:A5 still fits as A1:A3. The block can be pasted again because the first paste took it as
    // const.
    sheetkit::pasteBlock(*pDoc, 0, 0, 0, aBlock);
    EXPECT_EQ(formulaAt(*pDoc, 0, 0, 0), "of:=#REF!+[.A1:.A3]+[$Sheet1.$A$4]&\"[.A9]\"");
}

// The view shows the first sheet with A1 selected; it selects cell ranges of the document, the
// frame's commands run on the selection, a cursor grows to whole rows, and ranges take their
// cells' formatting by name (refusing values a file cannot keep).
TEST(SheetView, SelectsRangesRunsCommandsAndFormatsCells)
{
    orv::Reference<sheet::XSpreadsheetDocument> xDoc(sheetkit::createDocument(threeRows()),
                                                     orv::QUERY_THROW);
    orv::Reference<frame::XModel> xModel(xDoc, orv::QUERY_THROW);
    orv::Reference<sheet::XSpreadsheetView> xView(xModel->getCurrentController(), orv::QUERY_THROW);
    // Asking twice must give the same controller, since selection and listeners would be lost with
    // a new one each time.
    EXPECT_EQ(xView, xModel->getCurrentController());
    EXPECT_EQ(xView->getModel(), xModel);
    auto xSheet = xView->getActiveSheet();
    orv::Reference<view::XSelectionSupplier> xSelection(xView, orv::QUERY_THROW);
    auto addressOf = [](const orv::Any& a)
    {
        orv::Reference<sheet::XCellRangeAddressable> x;
        a >>= x;
        const table::CellRangeAddress r = x->getRangeAddress();
        return std::to_string(r.StartColumn) + "," + std::to_string(r.StartRow) + ":" +
               std::to_string(r.EndColumn) + "," + std::to_string(r.EndRow);
    };
    EXPECT_EQ(addressOf(xSelection->getSelection()), "0,0:0,0");
    auto xCursor = xSheet->createCursorByRange(orv::Reference<sheet::XSheetCellRange>(
        xSheet->getCellRangeByName(u"A1"), orv::QUERY_THROW));
    // A1 grows to the full width, and the last column index is 16384 - 1 = 16383. A cursor is a
    // cell range too, so the view accepts it as a selection.
    xCursor->expandToEntireRows();
    EXPECT_TRUE(xSelection->select(orv::Any(xCursor)));
    EXPECT_EQ(addressOf(xSelection->getSelection()), "0,0:16383,0");
    EXPECT_THROW(xSelection->select(orv::Any(sal_Int32(4))), lang::IllegalArgumentException);

    orv::Reference<frame::XDispatchProvider> xProvider(xView, orv::QUERY_THROW);
    // ASSERT_TRUE leaves just this lambda and not the test, and it needs a function that returns
    // void. It stops a missing dispatch from being called through an empty reference.
    auto run = [&](const char16_t* pCommand)
    {
        util::URL aUrl;
        aUrl.Complete = pCommand;
        auto xDispatch = xProvider->queryDispatch(aUrl, u"", 0);
        ASSERT_TRUE(xDispatch.is()) << rtl::OUString(pCommand).toUtf8().getStr();
        xDispatch->dispatch(aUrl, {});
    };
    util::URL aUnknown;
    aUnknown.Complete = u".orv:NoSuchCommand";
    // An unknown command gives an empty reference instead of an exception, so callers have to
    // check before they dispatch.
    EXPECT_FALSE(xProvider->queryDispatch(aUnknown, u"", 0).is());
    // Has to run before the first Copy. The command is offered even now, and fails when it is run.
    EXPECT_THROW(run(u".orv:Paste"), orv::RuntimeException); // nothing copied
    // The selection is still all of row 1, so the block holds whole rows. GoDown then leaves a
    // single cell, A2, which is enough for the next commands to work on row 2.
    run(u".orv:Copy");
    run(u".orv:GoDown");
    EXPECT_EQ(addressOf(xSelection->getSelection()), "0,1:0,1");
    // A row comes in above row 2, so the 3 moves from index 2 to index 3, and the paste then fills
    // the new row with the copy of row 1. Without the insertion the paste would go into the old
    // row 2 and the 3 would stay where it was.
    run(u".orv:InsertRows");
    run(u".orv:Paste");
    EXPECT_EQ(xSheet->getCellByPosition(0, 1)->getValue(), 1);
    EXPECT_EQ(xSheet->getCellByPosition(0, 3)->getValue(), 3);
    // Takes the pasted row out again: A2 is empty and reads as 0, and the 3 is back at index 2.
    run(u".orv:DeleteRows");
    EXPECT_EQ(xSheet->getCellByPosition(0, 1)->getValue(), 0);
    EXPECT_EQ(xSheet->getCellByPosition(0, 2)->getValue(), 3);

    orv::Reference<beans::XPropertySet> xRange(xSheet->getCellRangeByName(u"A1:B2"),
                                               orv::QUERY_THROW);
    // No cell of the range names a style yet, so these are the defaults the view reports.
    EXPECT_EQ(xRange->getPropertyValue(u"CharWeight"), orv::Any(100.f));
    EXPECT_EQ(xRange->getPropertyValue(u"ParaAdjust"), orv::Any(sal_Int16(0)));
    xRange->setPropertyValue(u"CharWeight", orv::Any(150.f));
    xRange->setPropertyValue(u"ParaAdjust", orv::Any(sal_Int16(3)));
    // B2 is the far corner of A1:B2 and was empty, so this shows that the formatting reaches empty
    // cells. The cell C3 checked afterwards lies just outside and keeps the default.
    orv::Reference<beans::XPropertySet> xCell(xSheet->getCellByPosition(1, 1), orv::QUERY_THROW);
    EXPECT_EQ(xCell->getPropertyValue(u"CharWeight"), orv::Any(150.f));
    EXPECT_EQ(xCell->getPropertyValue(u"ParaAdjust"), orv::Any(sal_Int16(3)));
    EXPECT_EQ(orv::Reference<beans::XPropertySet>(xSheet->getCellByPosition(2, 2), orv::QUERY_THROW)
                  ->getPropertyValue(u"CharWeight"),
              orv::Any(100.f));
    // The second entry has the wrong type, a text for a height. The colour is one more than
    // 0xFFFFFF, the largest value three bytes hold, and a font name may be neither empty nor
    // contain an apostrophe.
    const std::pair<const char16_t*, orv::Any> aBad[] = {
        {u"CharHeight", orv::Any(0.f)},
        {u"CharHeight", orv::Any(rtl::OUString(u"12"))},
        {u"CharWeight", orv::Any(1000.f)},
        {u"CharPosture", orv::Any(sal_Int16(7))},
        {u"ParaAdjust", orv::Any(sal_Int16(4))},
        {u"CharColor", orv::Any(sal_Int32(0x1000000))},
        {u"CharFontName", orv::Any(rtl::OUString(u""))},
        {u"CharFontName", orv::Any(rtl::OUString(u"it's"))},
    };
    for (const auto& [pName, rValue] : aBad)
        EXPECT_THROW(xRange->setPropertyValue(pName, rValue), lang::IllegalArgumentException)
            << rtl::OUString(pName).toUtf8().getStr();
    // Twenty whole rows at once are more cells than a range formats.
    auto xRows = xSheet->createCursorByRange(orv::Reference<sheet::XSheetCellRange>(
        xSheet->getCellRangeByName(u"A1:A20"), orv::QUERY_THROW));
    // Twenty rows make 20 * 16384 = 327680 cells, more than MAXFORMATTEDCELLS, 1 << 18 = 262144.
    // Sixteen rows would be exactly that number.
    xRows->expandToEntireRows();
    EXPECT_THROW(orv::Reference<beans::XPropertySet>(xRows, orv::QUERY_THROW)
                     ->setPropertyValue(u"CharWeight", orv::Any(100.f)),
                 lang::IllegalArgumentException);
    // The refused call would have set 100, so a value of 150 shows that it formatted none of the
    // cells before it gave up.
    EXPECT_EQ(xCell->getPropertyValue(u"CharWeight"), orv::Any(150.f));
}

// Merged cells A2:B4 with their first cell's text, and a value in D1.
std::shared_ptr<DocumentData> mergedRows()
{
    auto pDoc = threeRows();
    sheetkit::SheetData& s = pDoc->sheets[0];
    // Drops the cells of threeRows() but keeps its row runs and database range, so the edits have
    // those to move as well.
    s.rows.clear();
    s.rows[0][3] = valueCell(1);
    CellData aFirst;
    aFirst.kind = CellKind::Text;
    aFirst.valueType = sheetkit::ValueType::String;
    aFirst.text = u"joined";
    // The first cell alone carries the size. The area has 2 * 3 = 6 places, and the other five
    // must exist as cells marked covered, or the model would not describe a complete merge.
    aFirst.columnsSpanned = 2;
    aFirst.rowsSpanned = 3;
    CellData aCovered;
    aCovered.covered = true;
    s.rows[1] = {{0, aFirst}, {1, aCovered}};
    s.rows[2] = s.rows[3] = {{0, aCovered}, {1, aCovered}};
    return pDoc;
}

// "A2 2x3 B2 A3 ...": each merged area's first cell with its size, then the covered cells.
std::string mergedCells(const DocumentData& rDoc)
{
    // Cells outside a merge are listed too, by name alone, so D1 shows whether an edit moved it.
    // The order is row by row and then by column, as the maps keep it.
    std::string aOut;
    for (const auto& [nRow, rCells] : rDoc.sheets[0].rows)
        for (const auto& [nColumn, rCell] : rCells)
        {
            const std::u16string aName = sheetkit::cellName(nColumn, nRow);
            // Copying the UTF-16 units one by one into chars works because a cell name consists of
            // ASCII letters and digits.
            aOut += (aOut.empty() ? "" : " ") + std::string(aName.begin(), aName.end());
            if (!rCell.covered && (rCell.columnsSpanned > 1 || rCell.rowsSpanned > 1))
                aOut += " " + std::to_string(rCell.columnsSpanned) + "x" +
                        std::to_string(rCell.rowsSpanned);
        }
    return aOut;
}

// Merged cells move with the rows; rows deleted from them shrink them; an insertion between
// their rows, a deletion of their first row but not all of them, and a paste over part of them
// or of part of them are refused and change nothing.
TEST(SheetEdits, MergedCellsMoveWithRowsAndAreNeverCut)
{
    const char* const aAsLoaded = "D1 A2 2x3 B2 A3 B3 A4 B4";
    ASSERT_EQ(mergedCells(*mergedRows()), aAsLoaded);
    using Edit = std::function<void(DocumentData&)>;
    // The lambda it returns runs later, when the arguments here are gone, so it captures them by
    // value. That capture is also why Edit is a std::function and not a function pointer.
    const auto copyPaste = [](sheetkit::RangeAddress aFrom, sal_Int32 nColumn, sal_Int32 nRow)
    {
        return [=](DocumentData& d)
        { sheetkit::pasteBlock(d, 0, nColumn, nRow, sheetkit::copyBlock(d, aFrom)); };
    };
    // The merge covers rows 1 to 3 by index. An insertion at 1 moves it whole, at 4 misses it, and
    // at 2 would cut it. Deleting five rows from index 2 leaves one of its three rows, hence 2x1.
    // Deleting rows 0 to 2 is refused, since the first cell would go while row 3 stays. Pasting
    // D1:E3 at A2 covers exactly the 2x3 area: the merge disappears and A2 holds the value of D1.
    const struct
    {
        const char* what;
        Edit edit;
        const char* expected; // nullptr: refused
    } aCases[] = {
        {"a row above", [](DocumentData& d) { sheetkit::insertRows(d, 0, 0, 1); },
         "D2 A3 2x3 B3 A4 B4 A5 B5"},
        {"rows at their first row", [](DocumentData& d) { sheetkit::insertRows(d, 0, 1, 2); },
         "D1 A4 2x3 B4 A5 B5 A6 B6"},
        {"a row below", [](DocumentData& d) { sheetkit::insertRows(d, 0, 4, 1); }, aAsLoaded},
        {"a row between", [](DocumentData& d) { sheetkit::insertRows(d, 0, 2, 1); }, nullptr},
        {"the row above deleted", [](DocumentData& d) { sheetkit::deleteRows(d, 0, 0, 1); },
         "A1 2x3 B1 A2 B2 A3 B3"},
        {"their middle row deleted", [](DocumentData& d) { sheetkit::deleteRows(d, 0, 2, 1); },
         "D1 A2 2x2 B2 A3 B3"},
        {"their last rows and more deleted",
         [](DocumentData& d) { sheetkit::deleteRows(d, 0, 2, 5); }, "D1 A2 2x1 B2"},
        {"all their rows deleted", [](DocumentData& d) { sheetkit::deleteRows(d, 0, 1, 3); }, "D1"},
        {"their first row deleted", [](DocumentData& d) { sheetkit::deleteRows(d, 0, 1, 1); },
         nullptr},
        {"their first rows deleted", [](DocumentData& d) { sheetkit::deleteRows(d, 0, 0, 3); },
         nullptr},
        {"copied whole", copyPaste({0, 0, 1, 1, 3}, 4, 5),
         "D1 A2 2x3 B2 A3 B3 A4 B4 E6 2x3 F6 E7 F7 E8 F8"},
        {"copied with more", copyPaste({0, 0, 0, 3, 4}, 0, 7),
         "D1 A2 2x3 B2 A3 B3 A4 B4 D8 A9 2x3 B9 A10 B10 A11 B11"},
        {"pasted over them whole", copyPaste({0, 3, 0, 4, 2}, 0, 1), "D1 A2"},
        {"part copied", copyPaste({0, 0, 2, 1, 3}, 5, 5), nullptr},
        {"their first cell alone copied", copyPaste({0, 0, 1, 0, 1}, 5, 5), nullptr},
        {"pasted over part", copyPaste({0, 3, 0, 3, 0}, 1, 2), nullptr},
        {"pasted over their first cell", copyPaste({0, 3, 0, 3, 0}, 0, 1), nullptr},
    };
    for (const auto& c : aCases)
    {
        auto pDoc = mergedRows();
        if (!c.expected)
        {
            EXPECT_THROW(c.edit(*pDoc), sheetkit::SheetEditError) << c.what;
            // The edit is checked as a whole: throwing after some cells had changed would show up
            // here.
            EXPECT_EQ(mergedCells(*pDoc), aAsLoaded) << c.what;
            continue;
        }
        c.edit(*pDoc);
        EXPECT_EQ(mergedCells(*pDoc), c.expected) << c.what;
    }
}

// Counts the notifications it gets and remembers who sent the last one, so a test can tell both a
// missing and a superfluous call.
class SelectionCounter : public cppo::WeakImplHelper<view::XSelectionChangeListener>
{
public:
    void selectionChanged(const lang::EventObject& rEvent) override
    {
        ++m_nCalls;
        m_xSource = rEvent.Source;
    }
    void disposing(const lang::EventObject&) override {}

    int m_nCalls = 0;
    orv::Reference<orv::XInterface> m_xSource;
};

// The view selects only ranges of its own document, and tells its listeners when its selection
// changes: by select, by a command that moves it, by another active sheet.
TEST(SheetView, SelectsOnlyItsDocumentsRangesAndTellsListenersOfChanges)
{
    auto pData = threeRows();
    pData->sheets.emplace_back().name = u"Sheet2";
    orv::Reference<frame::XModel> xModel(sheetkit::createDocument(pData), orv::QUERY_THROW);
    orv::Reference<frame::XModel> xOther(sheetkit::createDocument(threeRows()), orv::QUERY_THROW);
    orv::Reference<sheet::XSpreadsheetView> xView(xModel->getCurrentController(), orv::QUERY_THROW);
    orv::Reference<view::XSelectionSupplier> xSelection(xView, orv::QUERY_THROW);
    // Keeps the object by its own class, so that its fields can be read, while the interface
    // reference beside it is what gets registered and later removed.
    rtl::Reference<SelectionCounter> pCounter(new SelectionCounter);
    const orv::Reference<view::XSelectionChangeListener> xCounter(pCounter.get());
    xSelection->addSelectionChangeListener(xCounter);
    auto rangeOf = [](const orv::Reference<frame::XModel>& x, const char16_t* pName)
    {
        auto xSheets =
            orv::Reference<sheet::XSpreadsheetDocument>(x, orv::QUERY_THROW)->getSheets();
        orv::Reference<sheet::XSpreadsheet> xSheet(xSheets->getByName(u"Sheet1"), orv::QUERY_THROW);
        return orv::Any(xSheet->getCellRangeByName(pName));
    };
    // Unlike the helper in the test above, this one puts the sheet index first, so "0:1,1:2,2" is
    // B2:C3 on the first sheet. A change of sheet would otherwise be invisible when the cells are
    // the same.
    auto selected = [&]
    {
        orv::Reference<sheet::XCellRangeAddressable> x;
        xSelection->getSelection() >>= x;
        const table::CellRangeAddress r = x->getRangeAddress();
        return std::to_string(r.Sheet) + ":" + std::to_string(r.StartColumn) + "," +
               std::to_string(r.StartRow) + ":" + std::to_string(r.EndColumn) + "," +
               std::to_string(r.EndRow);
    };

    // The other document has a Sheet1 with these cells too, so the refusal has to go by the
    // document a range belongs to and not by its address or sheet name.
    EXPECT_THROW(xSelection->select(rangeOf(xOther, u"B2:C3")), lang::IllegalArgumentException);
    auto xOtherSheet =
        orv::Reference<sheet::XSpreadsheetView>(xOther->getCurrentController(), orv::QUERY_THROW)
            ->getActiveSheet();
    EXPECT_THROW(xView->setActiveSheet(xOtherSheet), lang::IllegalArgumentException);
    EXPECT_EQ(selected(), "0:0,0:0,0");
    // Neither refused call may have told the listener.
    EXPECT_EQ(pCounter->m_nCalls, 0);

    EXPECT_TRUE(xSelection->select(rangeOf(xModel, u"B2:C3")));
    EXPECT_EQ(selected(), "0:1,1:2,2");
    EXPECT_EQ(pCounter->m_nCalls, 1);
    EXPECT_EQ(pCounter->m_xSource, orv::Reference<orv::XInterface>(xView, orv::QUERY_THROW));
    EXPECT_TRUE(xSelection->select(rangeOf(xModel, u"B2:C3"))); // the same again
    // Selecting the same range succeeds but changes nothing, so the count stays at 1.
    EXPECT_EQ(pCounter->m_nCalls, 1);

    orv::Reference<frame::XDispatchProvider> xProvider(xView, orv::QUERY_THROW);
    auto run = [&](const char16_t* pCommand)
    {
        util::URL aUrl;
        aUrl.Complete = pCommand;
        xProvider->queryDispatch(aUrl, u"", 0)->dispatch(aUrl, {});
    };
    run(u".orv:Copy"); // the selection stays
    EXPECT_EQ(pCounter->m_nCalls, 1);
    run(u".orv:GoDown");
    // GoDown starts below the last row of B2:C3 and in its first column, which gives the single
    // cell B4.
    EXPECT_EQ(selected(), "0:1,3:1,3");
    EXPECT_EQ(pCounter->m_nCalls, 2);
    orv::Reference<sheet::XSpreadsheet> xSheet2(
        orv::Reference<sheet::XSpreadsheetDocument>(xModel, orv::QUERY_THROW)
            ->getSheets()
            ->getByName(u"Sheet2"),
        orv::QUERY_THROW);
    xView->setActiveSheet(xSheet2);
    // Another active sheet brings its own selection, A1 of Sheet2, and this counts as one change.
    EXPECT_EQ(selected(), "1:0,0:0,0");
    EXPECT_EQ(pCounter->m_nCalls, 3);

    xSelection->removeSelectionChangeListener(xCounter);
    // The selection really changes here, from Sheet2 back to A1 of Sheet1, so the count would
    // reach 4 if the listener were still registered.
    EXPECT_TRUE(xSelection->select(rangeOf(xModel, u"A1")));
    EXPECT_EQ(pCounter->m_nCalls, 3);
}

} // namespace sheetviewtest
