// A table's cells on a slide: their borders, column widths, row heights and alignments in the
// saved package as another program reads them and back, borders another program wrote, and the
// cells' texts and borders as the view paints them.
#include "drawediting.hxx"

#include <guikit/virdev.hxx>
#include <guikit/winrender.hxx>
#include <runcommand.hxx>
#include <appframe/request.hxx>
#include <shapekit/svdotable.hxx>
#include <shapekit/tablecontroller.hxx>
#include <storagekit/exchange.hxx>
#include <uitools/transfer.hxx>

#include <iterator>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace
{
using qdr::table::QdrTableObj;

class TableCellsOnASlide : public qdtest::DrawEditingFixture
{
protected:
    QdrTableObj* addTable(const Rectangle& rFrame, sal_Int32 nColumns, sal_Int32 nRows)
    {
        auto* pTable = new QdrTableObj(rFrame, nColumns, nRows);
        pTable->SetModel(&maDoc);
        page().InsertObject(pTable);
        return pTable;
    }
    void setText(QdrTableObj& rTable, sal_Int32 nCol, sal_Int32 nRow, const char16_t* pText)
    {
        Outliner aOutliner(&maDoc.GetItemPool(), OUTLINERMODE_TEXTOBJECT);
        aOutliner.SetText(rtl::OUString(pText));
        rTable.SetCellText(nCol, nRow, aOutliner.CreateParaObject());
    }
    /** The cell's paragraphs, "|" between them. */
    static std::string cellText(const QdrTableObj& rTable, sal_Int32 nCol, sal_Int32 nRow)
    {
        const OutlinerParaObject* pText = rTable.GetCellText(nCol, nRow);
        std::string s;
        for (sal_uInt16 i = 0; pText && i < pText->GetTextObject().GetParagraphCount(); ++i)
            s += (i ? "|" : "") + std::string(pText->GetTextObject().GetText(i).toUtf8().getStr());
        return s;
    }
    /** Every cell's text row by row, "," between cells, "/" between rows. */
    static std::string cellTexts(const QdrTableObj& rTable)
    {
        std::string s;
        for (sal_Int32 nRow = 0; nRow < rTable.getRowCount(); ++nRow)
            for (sal_Int32 nCol = 0; nCol < rTable.getColumnCount(); ++nCol)
                s += (nCol ? "," : nRow ? "/" : "") + cellText(rTable, nCol, nRow);
        return s;
    }
    Point cellPixel(const QdrTableObj& rTable, sal_Int32 nCol, sal_Int32 nRow)
    {
        return win().LogicToPixel(rTable.GetCellRect(nCol, nRow).Center());
    }
    std::pair<sal_Int32, sal_Int32> editedCell(const QdrTableObj& rTable)
    {
        sal_Int32 nCol = -1, nRow = -1;
        if (view().IsTextEdit() && view().GetTextEditObject() == &rTable)
            rTable.GetActiveCell(nCol, nRow);
        return {nCol, nRow};
    }
    static const QdrTableObj* firstTable(QdDrawDocument& rDoc)
    {
        for (sal_uInt16 i = 0; i < rDoc.GetPageCount(); ++i)
            for (size_t n = 0; n < rDoc.GetPage(i)->GetObjCount(); ++n)
                if (auto* p = dynamic_cast<const QdrTableObj*>(rDoc.GetPage(i)->GetObj(n)))
                    return p;
        return nullptr;
    }
};

// Each cell of the first table as python3-odf reads it, row by row, "|" between cells: its
// border sides ("top=..." as written, a double line's parts after "/") and vertical alignment;
// then a line of the columns' widths and one of the rows' heights.
constexpr const char* PRINT_TABLE_CELLS = R"(
import sys
from odf.opendocument import load
from odf import style, table
from odf.namespaces import FONS, STYLENS, TABLENS
doc = load(sys.argv[1])
props = {}
for s in doc.automaticstyles.getElementsByType(style.Style):
    for p in s.childNodes:
        props.setdefault(s.getAttribute('name'), {}).update(
            {k[1]: v for k, v in p.attributes.items()})
grid = doc.getElementsByType(table.Table)[0]
for row in grid.getElementsByType(table.TableRow):
    cells = []
    for c in row.childNodes:
        p = props.get(c.attributes.get((TABLENS, 'style-name')), {})
        words = []
        for side in ('top', 'bottom', 'left', 'right'):
            if 'border-' + side in p and p['border-' + side] != 'none':
                words.append(side + '=' + p['border-' + side] +
                             ('/' + p['border-line-width-' + side]
                              if 'border-line-width-' + side in p else ''))
        if 'vertical-align' in p:
            words.append(p['vertical-align'])
        cells.append(' '.join(words))
    print('|'.join(cells))
print(' '.join(props.get(c.attributes.get((TABLENS, 'style-name')), {}).get('column-width', '-')
               for c in grid.getElementsByType(table.TableColumn)))
print(' '.join(props.get(r.attributes.get((TABLENS, 'style-name')), {}).get('row-height', '-')
               for r in grid.getElementsByType(table.TableRow)))
)";

TEST_F(TableCellsOnASlide, BordersWidthsAndHeightsReachAnotherReaderAndComeBack)
{
    QdrTableObj* pTable = addTable(Rectangle(Point(2000, 2000), Size(9000, 3000)), 3, 2);
    setText(*pTable, 0, 0, u"a");
    setText(*pTable, 2, 1, u"f");
    // the first cell framed in red; a double line under the middle cell of the last row
    for (QvxBoxLine eSide : {BOX_LINE_TOP, BOX_LINE_BOTTOM, BOX_LINE_LEFT, BOX_LINE_RIGHT})
        pTable->SetCellEdge(0, 0, eSide, QvxBorderLine{Color(COL_LIGHTRED), 50, 0, 0});
    pTable->SetCellEdge(1, 1, BOX_LINE_BOTTOM, QvxBorderLine{Color(COL_BLACK), 30, 10, 20});
    pTable->SetCellVertAdjust(2, 1, qdr::table::CellVertAdjust::Center);
    pTable->SetRowHeights({1000, 2000});
    pTable->SetColumnWidth(0, 2000);
    EXPECT_EQ(qdtest::readSavedWithOdf(maDoc, PRINT_TABLE_CELLS),
              "top=0.050cm solid #ff0000 bottom=0.050cm solid #ff0000 left=0.050cm solid #ff0000 "
              "right=0.050cm solid #ff0000|left=0.050cm solid #ff0000|\n"
              "top=0.050cm solid #ff0000|bottom=0.060cm double #000000/0.010cm 0.020cm 0.030cm|"
              "middle\n"
              "2.000cm 3.000cm 3.000cm\n"
              "1.000cm 2.000cm\n");

    QdDrawDocument aLoaded{DOCUMENT_TYPE_IMPRESS};
    ASSERT_TRUE(qdtest::SaveAndLoadPackage(maDoc, aLoaded));
    const QdrTableObj* pBack = firstTable(aLoaded);
    ASSERT_NE(pBack, nullptr);
    for (sal_Int32 nRow = 0; nRow < 2; ++nRow)
        for (sal_Int32 nCol = 0; nCol < 3; ++nCol)
        {
            for (QvxBoxLine eSide : {BOX_LINE_TOP, BOX_LINE_BOTTOM, BOX_LINE_LEFT, BOX_LINE_RIGHT})
                EXPECT_EQ(pBack->GetCellBorder(nCol, nRow, eSide),
                          pTable->GetCellBorder(nCol, nRow, eSide))
                    << nCol << "," << nRow << " side " << eSide;
            EXPECT_EQ(pBack->GetCellVertAdjust(nCol, nRow), pTable->GetCellVertAdjust(nCol, nRow));
        }
    EXPECT_EQ(pBack->GetRowHeights(), (std::vector<long>{1000, 2000}));
    EXPECT_EQ(pBack->GetColumnWidth(0), 2000);
    EXPECT_EQ(pBack->GetColumnWidth(1), 3000);
    EXPECT_EQ(pBack->GetLogicRect(), pTable->GetLogicRect());
}

// Vertical text in the cells: each cell's style says so, and the table loads turned.
TEST_F(TableCellsOnASlide, VerticalCellTextReachesAnotherReaderAndComesBack)
{
    constexpr const char* PRINT_CELL_MODES = R"(
import sys
from odf.opendocument import load
from odf import style, table
from odf.namespaces import STYLENS, TABLENS
doc = load(sys.argv[1])
modes = {}
for s in doc.automaticstyles.getElementsByType(style.Style):
    for p in s.getElementsByType(style.TableCellProperties):
        modes[s.getAttribute('name')] = p.attributes.get((STYLENS, 'writing-mode'), '-')
print(' '.join(modes.get(c.attributes.get((TABLENS, 'style-name')), 'none')
               for c in doc.getElementsByType(table.TableCell)))
)";
    for (const bool bVertical : {true, false})
    {
        QdrTableObj* pTable = addTable(Rectangle(Point(2000, 2000), Size(6000, 3000)), 2, 1);
        setText(*pTable, 0, 0, u"up");
        setText(*pTable, 1, 0, u"down");
        pTable->SetVertical(bVertical);
        EXPECT_EQ(qdtest::readSavedWithOdf(maDoc, PRINT_CELL_MODES),
                  bVertical ? "tb-rl tb-rl\n" : "none none\n");
        QdDrawDocument aLoaded{DOCUMENT_TYPE_IMPRESS};
        ASSERT_TRUE(qdtest::SaveAndLoadPackage(maDoc, aLoaded));
        const QdrTableObj* pBack = firstTable(aLoaded);
        ASSERT_NE(pBack, nullptr);
        EXPECT_EQ(pBack->IsVertical(), bVertical);
        for (sal_Int32 nCol = 0; nCol < 2; ++nCol)
            EXPECT_EQ(pBack->GetCellText(nCol, 0)->IsVertical(), bVertical) << nCol;
        delete page().RemoveObject(page().GetObjCount() - 1);
    }
}

TEST_F(TableCellsOnASlide, BordersAnotherProgramWroteAreRead)
{
    // a cell framed on all sides but the left, one with CSS's words, one with no line at all, a
    // width beyond any cell's and a double line without its parts; rows of their own heights
    ASSERT_EQ(qdtest::loadWithOdf(maDoc, R"(
from odf.draw import Page, Frame
from odf.style import Style, TableCellProperties, TableRowProperties
from odf.table import Table, TableColumn, TableRow, TableCell
from odf.text import P
cells = [dict(border='0.1cm solid #00ff00', borderleft='none'),
         dict(bordertop='thick dotted #0000ff'),
         dict(border='none'),
         dict(borderbottom='3cm solid #000000'),
         dict(borderright='0.09cm double #ff0000')]
styles = []
for i, c in enumerate(cells):
    s = Style(name='ce%d' % i, family='table-cell')
    s.addElement(TableCellProperties(**c))
    doc.automaticstyles.addElement(s)
    styles.append(s)
heights = []
for i, h in enumerate(('1cm', '3cm')):
    s = Style(name='ro%d' % i, family='table-row')
    s.addElement(TableRowProperties(rowheight=h))
    doc.automaticstyles.addElement(s)
    heights.append(s)
page = Page(name='Cells', masterpagename=mp)
frame = Frame(x='2cm', y='2cm', width='15cm', height='8cm')
grid = Table()
for _ in range(3):
    grid.addElement(TableColumn())
for r in range(2):
    row = TableRow(stylename=heights[r])
    for c in range(3):
        cell = TableCell(stylename=styles[r * 3 + c]) if r * 3 + c < len(styles) else TableCell()
        cell.addElement(P(text='x'))
        row.addElement(cell)
    grid.addElement(row)
frame.addElement(grid)
page.addElement(frame)
doc.presentation.addElement(page)
)"),
              "");
    const QdrTableObj* pTable = firstTable(maDoc);
    ASSERT_NE(pTable, nullptr);
    struct Case
    {
        sal_Int32 nCol, nRow;
        QvxBoxLine eSide;
        std::optional<QvxBorderLine> aLine;
    };
    const QvxBorderLine aGreen{Color(COL_LIGHTGREEN), 100, 0, 0};
    const Case aCases[] = {
        {0, 0, BOX_LINE_TOP, aGreen},
        {0, 0, BOX_LINE_RIGHT, aGreen},
        {0, 0, BOX_LINE_LEFT, std::nullopt},
        {1, 0, BOX_LINE_TOP, QvxBorderLine{Color(COL_LIGHTBLUE), 132, 0, 0}},
        {1, 0, BOX_LINE_BOTTOM, std::nullopt},
        {2, 0, BOX_LINE_TOP, std::nullopt},
        {0, 1, BOX_LINE_BOTTOM, QvxBorderLine{Color(COL_BLACK), 1000, 0, 0}},
        {1, 1, BOX_LINE_RIGHT, QvxBorderLine{Color(COL_LIGHTRED), 30, 30, 30}},
        {2, 1, BOX_LINE_TOP, std::nullopt},
    };
    for (const Case& c : aCases)
        EXPECT_EQ(pTable->GetCellBorder(c.nCol, c.nRow, c.eSide), c.aLine)
            << c.nCol << "," << c.nRow << " side " << c.eSide;
    // the rows keep the file's proportions within the frame's 8 cm
    EXPECT_EQ(pTable->GetRowHeights(), (std::vector<long>{2000, 6000}));
}

TEST_F(TableCellsOnASlide, EveryParagraphIsPaintedInsideItsCellUnderItsBorders)
{
    QdrTableObj* pTable = addTable(Rectangle(Point(2000, 2000), Size(12000, 3000)), 2, 1);
    setText(*pTable, 0, 0, u"X\nX");
    setText(*pTable, 1, 0, u"X");
    VirtualDevice aRef;
    aRef.SetMapMode(MapMode(MAP_100TH_MM));
    ASSERT_TRUE(pTable->OptimizeRowHeights(aRef, 0, 0));
    pTable->SetCellEdge(1, 0, BOX_LINE_BOTTOM, QvxBorderLine{Color(COL_LIGHTRED), 300, 0, 0});
    Bitmap aPicture = RenderWindow(win());
    WriteBitmapToPNG(aPicture, rtl::OUString::fromUtf8(::testing::TempDir() + "table-cells.png"));
    // the dark pixels of the text in the upper and lower half of each cell's inner area
    const auto darkIn = [&](sal_Int32 nCol, bool bLower)
    {
        const Rectangle aCell = pTable->GetCellRect(nCol, 0);
        const Rectangle aInner =
            win().LogicToPixel(Rectangle(Point(aCell.Left() + qdr::table::TABLE_CELL_INSET_X,
                                               aCell.Top() + qdr::table::TABLE_CELL_INSET_Y),
                                         Point(aCell.Right() - qdr::table::TABLE_CELL_INSET_X,
                                               aCell.Bottom() - qdr::table::TABLE_CELL_INSET_Y)));
        const long nMiddle = (aInner.Top() + aInner.Bottom()) / 2;
        int nDark = 0;
        Bitmap::ScopedReadAccess pAcc(aPicture);
        for (long y = bLower ? nMiddle : aInner.Top(); y <= (bLower ? aInner.Bottom() : nMiddle);
             ++y)
            for (long x = aInner.Left(); x <= aInner.Right(); ++x)
            {
                const BitmapColor c = pAcc->GetColor(y, x);
                nDark += c.GetRed() + c.GetGreen() + c.GetBlue() < 3 * 64;
            }
        return nDark;
    };
    EXPECT_GT(darkIn(0, false), 0) << "the first paragraph";
    EXPECT_GT(darkIn(0, true), 0) << "the second paragraph";
    EXPECT_GT(darkIn(1, false), 0);
    EXPECT_EQ(darkIn(1, true), 0) << "one paragraph at the top";
    // nothing of the text stands above the table
    const Rectangle aFrame = win().LogicToPixel(pTable->GetLogicRect());
    {
        Bitmap::ScopedReadAccess pAcc(aPicture);
        for (long x = aFrame.Left(); x <= aFrame.Right(); ++x)
        {
            const BitmapColor c = pAcc->GetColor(aFrame.Top() - 2, x);
            ASSERT_GE(c.GetRed() + c.GetGreen() + c.GetBlue(), 3 * 64) << x;
        }
    }
    // the border is drawn on the cell's lower edge
    const Rectangle aCell = pTable->GetCellRect(1, 0);
    EXPECT_EQ(colourAt(aPicture, Point((aCell.Left() + aCell.Right()) / 2, aCell.Bottom())),
              Color(COL_LIGHTRED));
}
// A click in a cell of the marked table opens that cell's own text: typing, Return and
// Backspace edit it, Tab and Shift+Tab go on to the next and previous cell (in the last cell Tab
// does nothing), an arrow key at the text's end leaves the cell that way, Escape ends; each
// cell's edit is one undo step.
TEST_F(TableCellsOnASlide, TypingInACellEditsItsTextAndTabAndArrowsMoveOn)
{
    QdrTableObj* pTable = addTable(Rectangle(Point(2000, 2000), Size(9000, 3000)), 3, 2);
    setText(*pTable, 0, 0, u"a");
    setText(*pTable, 1, 0, u"b");
    click(cellPixel(*pTable, 0, 0));
    ASSERT_EQ(marked(), 1u);
    EXPECT_FALSE(view().IsTextEdit()) << "the first click marks the table";
    click(cellPixel(*pTable, 0, 0));
    ASSERT_EQ(editedCell(*pTable), std::make_pair(0, 0));
    type("x");
    key(KEY_RETURN);
    type("y");
    EXPECT_EQ(cellTexts(*pTable), "a,b,/,,") << "the cell keeps its text until the edit ends";
    key(KEY_TAB);
    EXPECT_EQ(editedCell(*pTable), std::make_pair(1, 0));
    EXPECT_EQ(cellTexts(*pTable), "ax|y,b,/,,");
    type("zq");
    key(KEY_BACKSPACE);
    key(KEY_TAB, 0, KEY_SHIFT);
    EXPECT_EQ(editedCell(*pTable), std::make_pair(0, 0));
    type("!");
    struct Move
    {
        sal_uInt16 nKey, nModifier;
        std::pair<sal_Int32, sal_Int32> aTo;
    };
    const Move aMoves[] = {
        {KEY_TAB, 0, {1, 0}},   {KEY_TAB, 0, {2, 0}}, {KEY_TAB, 0, {0, 1}}, {KEY_TAB, 0, {1, 1}},
        {KEY_TAB, 0, {2, 1}},   {KEY_TAB, 0, {2, 1}}, // the last cell: nothing
        {KEY_RIGHT, 0, {2, 1}},                       // the table's right edge
        {KEY_LEFT, 0, {1, 1}},                        // an empty cell's start is its end
        {KEY_UP, 0, {1, 0}},                          // the caret at the end of "bz"
        {KEY_LEFT, 0, {1, 0}},                        // moves inside "bz"
        {KEY_DOWN, 0, {1, 0}},                        // down on the last line: to the text's end
        {KEY_DOWN, 0, {1, 1}},                        // and from there out
        {KEY_UP, 0, {1, 0}},
    };
    for (const Move& m : aMoves)
    {
        key(m.nKey, 0, m.nModifier);
        EXPECT_EQ(editedCell(*pTable), m.aTo) << "key " << m.nKey;
    }
    key(KEY_ESCAPE);
    EXPECT_FALSE(view().IsTextEdit());
    EXPECT_EQ(marked(), 1u) << "the table stays marked";
    EXPECT_EQ(cellTexts(*pTable), "ax|y!,bz,/,,") << "no tab character went into a cell";
    // the typed texts go step by step
    const char* const aUndone[] = {"ax|y,bz,/,,", "ax|y,b,/,,", "a,b,/,,"};
    for (const char* pExpected : aUndone)
    {
        ASSERT_TRUE(maUndoManager.GetUndoActionCount() > 0) << pExpected;
        maUndoManager.Undo();
        EXPECT_EQ(cellTexts(*pTable), pExpected);
    }
    maUndoManager.Redo();
    EXPECT_EQ(cellTexts(*pTable), "ax|y,b,/,,");
}

// A cell's row grows while its text needs more room, so that what is typed shows; the text and
// the taller row are one undo step.
TEST_F(TableCellsOnASlide, ARowGrowsWithTheTextTypedIntoItsCell)
{
    QdrTableObj* pTable = addTable(Rectangle(Point(2000, 2000), Size(9000, 3000)), 2, 2);
    click(cellPixel(*pTable, 1, 0));
    click(cellPixel(*pTable, 1, 0));
    ASSERT_EQ(editedCell(*pTable), std::make_pair(1, 0));
    type("a");
    EXPECT_EQ(pTable->GetRowHeights(), (std::vector<long>{1500, 1500})) << "one line fits";
    for (int i = 0; i < 3; ++i)
    {
        key(KEY_RETURN);
        type("b");
    }
    const std::vector<long> aGrown = pTable->GetRowHeights();
    ASSERT_EQ(aGrown.size(), 2u);
    EXPECT_GT(aGrown[0], 3000) << "four lines need more than twice the room of one";
    EXPECT_EQ(aGrown[1], 1500);
    EXPECT_EQ(pTable->GetLogicRect().GetHeight(), aGrown[0] + 1500);
    // the caret stands inside the cell
    const Rectangle aCell = pTable->GetCellRect(1, 0);
    EXPECT_TRUE(aCell.IsInside(view().GetTextEditCaretRect().Center()))
        << view().GetTextEditCaretRect().Center().Y() << " below " << aCell.Bottom();
    key(KEY_ESCAPE);
    EXPECT_EQ(cellTexts(*pTable), ",a|b|b|b/,");
    EXPECT_EQ(pTable->GetRowHeights(), aGrown);
    maUndoManager.Undo();
    EXPECT_EQ(cellTexts(*pTable), ",/,");
    EXPECT_EQ(pTable->GetRowHeights(), (std::vector<long>{1500, 1500}));
    EXPECT_EQ(pTable->GetLogicRect().GetHeight(), 3000);
    maUndoManager.Redo();
    EXPECT_EQ(pTable->GetRowHeights(), aGrown);
}

// Deleting text again while editing gives the row back what typing took, down to its height
// before the edit and no lower; the text and the row's last height are one undo step.
TEST_F(TableCellsOnASlide, ARowShrinksWithDeletedTextDownToItsHeightBeforeTheEdit)
{
    QdrTableObj* pTable = addTable(Rectangle(Point(2000, 2000), Size(9000, 3000)), 2, 2);
    click(cellPixel(*pTable, 0, 0));
    click(cellPixel(*pTable, 0, 0));
    ASSERT_EQ(editedCell(*pTable), std::make_pair(0, 0));
    type("a");
    std::vector<long> aHeights; // the first row's height after each line typed
    for (int i = 0; i < 4; ++i)
    {
        key(KEY_RETURN);
        type("b");
        aHeights.push_back(pTable->GetRowHeights()[0]);
    }
    ASSERT_GT(aHeights[3], aHeights[2]);
    ASSERT_GT(aHeights[2], 1500);
    // each line taken back (its letter, then its paragraph break) gives its room back
    for (int i = 3; i > 0; --i)
    {
        SCOPED_TRACE(i);
        key(KEY_BACKSPACE);
        key(KEY_BACKSPACE);
        EXPECT_EQ(pTable->GetRowHeights(), (std::vector<long>{aHeights[i - 1], 1500}));
        EXPECT_EQ(pTable->GetLogicRect().GetHeight(), aHeights[i - 1] + 1500);
    }
    // below the row's own height it stays as it was set
    for (int i = 0; i < 4; ++i)
        key(KEY_BACKSPACE);
    EXPECT_EQ(pTable->GetRowHeights(), (std::vector<long>{1500, 1500}));
    type("x");
    key(KEY_RETURN);
    type("y");
    key(KEY_ESCAPE);
    EXPECT_EQ(cellTexts(*pTable), "x|y,/,");
    const std::vector<long> aEnd = pTable->GetRowHeights();
    EXPECT_EQ(aEnd[0], aHeights[0]);
    maUndoManager.Undo();
    EXPECT_EQ(cellTexts(*pTable), ",/,");
    EXPECT_EQ(pTable->GetRowHeights(), (std::vector<long>{1500, 1500}));
    maUndoManager.Redo();
    EXPECT_EQ(cellTexts(*pTable), "x|y,/,");
    EXPECT_EQ(pTable->GetRowHeights(), aEnd);
}

// A table command while a cell is edited first keeps the typed text (its own undo step), then
// runs on that cell; typing goes on into the cell.
TEST_F(TableCellsOnASlide, ATableCommandWhileACellIsEditedKeepsTheTypedText)
{
    QdrTableObj* pTable = addTable(Rectangle(Point(2000, 2000), Size(9000, 3000)), 3, 2);
    click(cellPixel(*pTable, 1, 0));
    click(cellPixel(*pTable, 1, 0));
    ASSERT_EQ(editedCell(*pTable), std::make_pair(1, 0));
    type("ab");
    // as the table bar runs it
    qdr::table::TableController* pCells = view().getSelectionController();
    ASSERT_NE(pCells, nullptr) << "the table keeps its controller while a cell is edited";
    pCells->Execute(
        QfxRequest(qdr::table::SID_TABLE_INSERT_ROWS, QFX_CALLMODE_SYNCHRON, maDoc.GetItemPool()));
    EXPECT_FALSE(view().IsTextEdit());
    EXPECT_EQ(pTable->getRowCount(), 3);
    EXPECT_EQ(cellTexts(*pTable), ",ab,/,,/,,");
    type("c");
    key(KEY_ESCAPE);
    EXPECT_EQ(cellTexts(*pTable), ",ab,/,c,/,,") << "the new row's cell below";
    const char* const aUndone[] = {",ab,/,,/,,", ",ab,/,,", ",,/,,"};
    for (const char* pExpected : aUndone)
    {
        ASSERT_TRUE(maUndoManager.GetUndoActionCount() > 0) << pExpected;
        maUndoManager.Undo();
        EXPECT_EQ(cellTexts(*pTable), pExpected);
    }
}

// Random keys and clicks (a fixed sequence) on a table with merged cells: the edited cell is
// always a cell of the table and never a covered one, and Escape and undo leave it whole.
TEST_F(TableCellsOnASlide, RandomKeysInMergedCellsKeepTheEditInACell)
{
    QdrTableObj* pTable = addTable(Rectangle(Point(2000, 2000), Size(9000, 4500)), 3, 3);
    ASSERT_TRUE(pTable->MergeCells(qdr::table::CellRange{0, 0, 1, 1}));
    ASSERT_TRUE(pTable->MergeCells(qdr::table::CellRange{2, 1, 2, 2}));
    // every step kept, so that undo goes back to the start
    maUndoManager.SetMaxUndoActionCount(2000);
    std::mt19937 aRandom(73);
    const sal_uInt16 aKeys[] = {KEY_TAB,       KEY_LEFT,   KEY_RIGHT,  KEY_UP, KEY_DOWN,
                                KEY_BACKSPACE, KEY_RETURN, KEY_ESCAPE, 0};
    for (int i = 0; i < 400; ++i)
    {
        const sal_uInt16 nKey = aKeys[aRandom() % std::size(aKeys)];
        // Backspace on the marked table deletes it
        if (nKey == KEY_BACKSPACE && !view().IsTextEdit())
            continue;
        if (nKey == 0 && aRandom() % 3 == 0)
            click(cellPixel(*pTable, sal_Int32(aRandom() % 3), sal_Int32(aRandom() % 3)),
                  aRandom() % 4 == 0 ? KEY_SHIFT : 0);
        else if (nKey == 0)
            type("w");
        else
            key(nKey, 0, aRandom() % 3 == 0 ? KEY_SHIFT : 0);
        ASSERT_EQ(page().GetObjCount(), 1u) << i;
        const auto [nCol, nRow] = editedCell(*pTable);
        if (nCol < 0)
            continue;
        ASSERT_LT(nCol, pTable->getColumnCount()) << i;
        ASSERT_LT(nRow, pTable->getRowCount()) << i;
        ASSERT_FALSE(pTable->IsCellCovered(nCol, nRow)) << i;
    }
    key(KEY_ESCAPE);
    while (maUndoManager.GetUndoActionCount() > 0)
        maUndoManager.Undo();
    EXPECT_EQ(cellTexts(*pTable), ",,/,,/,,");
    EXPECT_EQ(pTable->GetColumnSpan(0, 0), 2);
    EXPECT_EQ(pTable->GetRowSpan(2, 1), 2);
}

// Text typed into cells is each cell's own in the saved file, text:p by paragraph, as another
// reader reads it, and comes back.
TEST_F(TableCellsOnASlide, TypedCellTextsReachAnotherReaderAndComeBack)
{
    QdrTableObj* pTable = addTable(Rectangle(Point(2000, 2000), Size(9000, 3000)), 2, 2);
    click(cellPixel(*pTable, 1, 0));
    click(cellPixel(*pTable, 1, 0));
    ASSERT_EQ(editedCell(*pTable), std::make_pair(1, 0));
    type("one");
    key(KEY_RETURN);
    type("two");
    key(KEY_TAB);
    type("three");
    key(KEY_ESCAPE);
    ASSERT_EQ(cellTexts(*pTable), ",one|two/three,");
    EXPECT_EQ(qdtest::readSavedWithOdf(maDoc, R"(
import sys
from odf.opendocument import load
from odf import table, text, teletype
grid = load(sys.argv[1]).getElementsByType(table.Table)[0]
for row in grid.getElementsByType(table.TableRow):
    print(' '.join('[' + '|'.join(teletype.extractText(p) for p in c.getElementsByType(text.P)) +
                   ']' for c in row.getElementsByType(table.TableCell)))
)"),
              "[] [one|two]\n[three] []\n");
    QdDrawDocument aLoaded{DOCUMENT_TYPE_IMPRESS};
    ASSERT_TRUE(qdtest::SaveAndLoadPackage(maDoc, aLoaded));
    const QdrTableObj* pBack = firstTable(aLoaded);
    ASSERT_NE(pBack, nullptr);
    EXPECT_EQ(cellTexts(*pBack), ",one|two/three,");
}
// RTF another program wrote (pandoc, from a table of two columns) pasted onto the slide is a
// table: its rows and cells, each cell's text and the columns' widths as the row definition
// gives them. RTF that is damaged, or holds no table row, pastes nothing.
TEST_F(TableCellsOnASlide, RtfWithATablePastesAsATable)
{
    maDoc.CreateDefaultTableDesigns(); // as every new document has them
    std::string aRtf;
    ASSERT_EQ(quortest::run({"/bin/sh", "-c",
                             "printf '| Größe | b |\\n|%s|%s|\\n| c d | e |\\n' "
                             "\"$(printf -- '-%.0s' $(seq 20))\" "
                             "\"$(printf -- '-%.0s' $(seq 60))\" | pandoc -f markdown -t rtf -s"},
                            &aRtf),
              0)
        << "pandoc writes the RTF (apt-get install pandoc): " << aRtf;
    ASSERT_NE(aRtf.find("\\trowd"), std::string::npos) << aRtf;
    struct Offer : TransferableHelper
    {
        std::string maBytes;
        void AddSupportedFormats() override { AddFormat(QOT_FORMAT_RTF); }
        bool GetData(sal_uInt32 nFormat) override
        {
            return nFormat == QOT_FORMAT_RTF &&
                   SetBytes(std::vector<sal_Int8>(maBytes.begin(), maBytes.end()));
        }
    };
    const auto paste = [this](const std::string& rBytes)
    {
        rtl::Reference<Offer> xOffer(new Offer);
        xOffer->maBytes = rBytes;
        sal_Int8 nAction = DND_ACTION_COPY;
        return view().InsertData(TransferableDataHelper(xOffer.get()), Point(10000, 8000), nAction,
                                 false);
    };
    // damaged: cut off inside a group, nested beyond any document, no row at all
    const std::string aDamaged[] = {aRtf.substr(0, aRtf.size() / 2),
                                    "{\\rtf1\\trowd\\cellx100 " + std::string(300, '{') +
                                        "a\\cell\\row" + std::string(300, '}') + "}",
                                    "{\\rtf1 \\trowd text\\par}"};
    for (const std::string& r : aDamaged)
    {
        EXPECT_FALSE(paste(r)) << r.substr(0, 60);
        EXPECT_EQ(page().GetObjCount(), 0u);
    }
    ASSERT_TRUE(paste(aRtf));
    ASSERT_EQ(page().GetObjCount(), 1u);
    const QdrTableObj* pTable = dynamic_cast<const QdrTableObj*>(obj(0));
    ASSERT_NE(pTable, nullptr);
    EXPECT_EQ(cellTexts(*pTable), "Größe,b/c d,e");
    EXPECT_EQ(pTable->GetDesignName(), u"default");
    // pandoc gives the columns their shares of the dashes, one to three of 6 inches (its
    // right edges at 2160 and 8640 twips)
    EXPECT_EQ(pTable->GetColumnWidth(0), 3810);
    EXPECT_EQ(pTable->GetColumnWidth(1), 11430);
    // centred on the position, one undo step
    EXPECT_NEAR(pTable->GetLogicRect().Center().X(), 10000, 1);
    ASSERT_GT(maUndoManager.GetUndoActionCount(), 0u);
    maUndoManager.Undo();
    EXPECT_EQ(page().GetObjCount(), 0u);
}
} // namespace
