// The spreadsheet stand-in's names and writes: cell ranges by name, cells whose value, text and
// formula are written, the document's modified mark, and the document stored as OpenDocument,
// read back by python3-odf and gnumeric's ssconvert; a document python3-odf wrote, changed and
// stored again.
#include "../src/sheetobjects.hxx"

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/frame/XLoadable.hxx>
#include <com/tav/quor/frame/XModel.hxx>
#include <com/tav/quor/frame/XStorable.hxx>
#include <com/tav/quor/io/IOException.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/sheet/XCellRangeAddressable.hxx>
#include <com/tav/quor/sheet/XSpreadsheet.hxx>
#include <com/tav/quor/sheet/XSpreadsheetDocument.hxx>
#include <com/tav/quor/sheet/XSpreadsheets.hxx>
#include <com/tav/quor/table/CellRangeAddress.hxx>
#include <com/tav/quor/table/XCell.hxx>
#include <com/tav/quor/text/ControlCharacter.hxx>
#include <com/tav/quor/text/XSimpleText.hxx>
#include <com/tav/quor/util/XModifiable.hxx>

#include <runcommand.hxx>
#include <tempdir.hxx>

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

// A namespace of its own: the build joins this file with the reading tests'.
namespace sheetwritetest
{
namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace frame = com::tav::quor::frame;
namespace io = com::tav::quor::io;
namespace lang = com::tav::quor::lang;
namespace sheet = com::tav::quor::sheet;
namespace table = com::tav::quor::table;
namespace text = com::tav::quor::text;
namespace util = com::tav::quor::util;
using rtl::OUString;

// The copy into std::string is made before the temporary UTF-8 buffer dies, so the result can
// outlive the call. It is built from a plain char pointer and therefore ends at the first zero
// character.
std::string utf8(const OUString& s)
{
    return s.toUtf8().getStr();
}

// The length is handed over explicitly rather than looked for, so it must fit in sal_Int32. The
// text then goes through the OUString overload, which keeps one conversion for both string types.
std::string utf8(const std::u16string& s)
{
    return utf8(OUString(s.data(), sal_Int32(s.size())));
}

OUString fileUrl(const std::string& rPath)
{
    return u"file://" + OUString::fromUtf8(rPath.c_str());
}

// Creation and initialisation are two steps: createEmptyDocument gives the object, and initNew
// makes it a new document. The tests then count on exactly one sheet, named "Sheet1". QUERY_THROW
// turns an interface that is not there into an exception, so callers need no null check.
orv::Reference<sheet::XSpreadsheetDocument> newDocument()
{
    orv::Reference<sheet::XSpreadsheetDocument> xDoc(sheetkit::createEmptyDocument(),
                                                     orv::QUERY_THROW);
    orv::Reference<frame::XLoadable>(xDoc, orv::QUERY_THROW)->initNew();
    return xDoc;
}

// Load takes the place of initNew here, on a newly created object. ReadOnly is passed even when
// false, so both kinds of opening go through the same argument list. Each call makes a separate
// document, which lets a test look at the file's state apart from a document it still holds.
orv::Reference<sheet::XSpreadsheetDocument> loadFile(const std::string& rPath,
                                                     bool bReadOnly = false)
{
    orv::Reference<sheet::XSpreadsheetDocument> xDoc(sheetkit::createEmptyDocument(),
                                                     orv::QUERY_THROW);
    beans::PropertyValue aUrl;
    aUrl.Name = u"URL";
    aUrl.Value <<= fileUrl(rPath);
    beans::PropertyValue aReadOnly;
    aReadOnly.Name = u"ReadOnly";
    aReadOnly.Value <<= bReadOnly;
    orv::Reference<frame::XLoadable>(xDoc, orv::QUERY_THROW)->load({aUrl, aReadOnly});
    return xDoc;
}

// The element comes back under a general type and is queried for the sheet interface; QUERY_THROW
// ends the test with an exception if it has none.
orv::Reference<sheet::XSpreadsheet> sheetOf(const orv::Reference<sheet::XSpreadsheetDocument>& doc,
                                            const char16_t* name)
{
    return orv::Reference<sheet::XSpreadsheet>(doc->getSheets()->getByName(name), orv::QUERY_THROW);
}

// Relies on the range of a single cell also answering XCell. A name for several cells, such as
// "A1:B2", finds a range without that interface, and the query throws.
orv::Reference<table::XCell> cellOf(const orv::Reference<sheet::XSpreadsheet>& s,
                                    const char16_t* name)
{
    return orv::Reference<table::XCell>(s->getCellRangeByName(name), orv::QUERY_THROW);
}

// Flattens the address to "sheet:column,row:column,row", counted from 0, so that one string
// comparison checks five numbers and a failure prints them together. B3 on the first sheet gives
// "0:1,2:1,2".
std::string addressOf(const orv::Reference<orv::XInterface>& x)
{
    const table::CellRangeAddress a =
        orv::Reference<sheet::XCellRangeAddressable>(x, orv::QUERY_THROW)->getRangeAddress();
    return std::to_string(a.Sheet) + ":" + std::to_string(a.StartColumn) + "," +
           std::to_string(a.StartRow) + ":" + std::to_string(a.EndColumn) + "," +
           std::to_string(a.EndRow);
}

// The mark belongs to the document, not to a sheet or cell, so the tests clear it with
// setModified(false) before checking which calls set it.
bool isModified(const orv::Reference<sheet::XSpreadsheetDocument>& doc)
{
    return orv::Reference<util::XModifiable>(doc, orv::QUERY_THROW)->isModified();
}

// One line comes back for a cell, with its type, value and formula as the file holds them and its
// shown text after the bar; a line break in the text appears as "/". EXPECT is used because
// gtest's ASSERT macros need a function returning void. After a failed run the output is still
// returned, so the caller's comparison goes on.
std::string dumpWithOdfpy(const std::string& rPath)
{
    std::string aOut;
    EXPECT_EQ(0, quortest::run({"/usr/bin/python3", QUOR_ODF_SHEET_CELLS, "dump", rPath}, &aOut))
        << "python3-odf (Debian's python3-odf, run by /usr/bin/python3) is needed: " << aOut;
    return aOut;
}

// ssconvert writes its result to rCsv, which is read back whole afterwards. If that file cannot be
// opened the iterators yield an empty string, and the caller's comparison reports the difference.
std::string csvWithSsconvert(const std::string& rPath, const std::string& rCsv)
{
    std::string aOut;
    EXPECT_EQ(
        0, quortest::run({"/usr/bin/ssconvert", "--export-type=Gnumeric_stf:stf_csv", rPath, rCsv},
                         &aOut))
        << "gnumeric's ssconvert is needed: " << aOut;
    std::ifstream aFile(rCsv);
    return std::string(std::istreambuf_iterator<char>(aFile), std::istreambuf_iterator<char>());
}

TEST(SheetNames, FindCellsAndRangesOfTheSheetAndRefuseOthers)
{
    auto doc = newDocument();
    // The cases below take "Sheet1" as the one sheet there is; "Nope" must not exist for its
    // refusals to mean anything.
    ASSERT_EQ(doc->getSheets()->getElementNames().getLength(), 1);
    auto s = sheetOf(doc, u"Sheet1");
    struct Case
    {
        const char16_t* name;
        const char* address; // null: refused
        // Whether the range found also answers XCell; not looked at for refused names.
        bool cell;
    };
    // Accepted names may be lower case, have their corners swapped, carry $ signs and name the
    // sheet, quoted or not. The last cell is XFD1048576: X=24, F=6, D=4 give 24*676+6*26+4 = 16384
    // columns, so index 16383, and row index 1048575. XFE1 and A1048577 lie one step beyond and
    // are refused.
    const Case cases[] = {
        {u"B3", "0:1,2:1,2", true},
        {u"a1:c3", "0:0,0:2,2", false},
        {u"C3:A1", "0:0,0:2,2", false},
        {u"$B$2", "0:1,1:1,1", true},
        {u"Sheet1.B2", "0:1,1:1,1", true},
        {u"$Sheet1.$A$1:$Sheet1.$B$2", "0:0,0:1,1", false},
        {u"'Sheet1'.A1:B1", "0:0,0:1,0", false},
        {u"XFD1048576", "0:16383,1048575:16383,1048575", true},
        {u"", nullptr, false},
        {u"1A", nullptr, false},
        {u"A0", nullptr, false},
        {u"A1:", nullptr, false},
        {u"A1:B", nullptr, false},
        {u"A1:B2:C3", nullptr, false},
        {u"XFE1", nullptr, false},
        {u"A1048577", nullptr, false},
        {u"Nope.A1", nullptr, false},
        {u"Sheet1.A1:Nope.B2", nullptr, false},
        {u"A1 ", nullptr, false},
        {u"Total", nullptr, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(utf8(OUString(c.name)));
        // A refused name leaves no range to ask for an address, so the case ends after the
        // exception is checked.
        if (!c.address)
        {
            EXPECT_THROW(s->getCellRangeByName(c.name), orv::RuntimeException);
            continue;
        }
        auto range = s->getCellRangeByName(c.name);
        EXPECT_EQ(addressOf(range), c.address);
        // QUERY, unlike QUERY_THROW, gives an empty reference when the interface is missing, so
        // its absence can be tested. "a1:c3" must not pass for a cell, while "$B$2" must.
        EXPECT_EQ(orv::Reference<table::XCell>(range, orv::QUERY).is(), c.cell);
    }
    // A range finds names of its sheet that lie inside it.
    auto block = s->getCellRangeByName(u"B2:C3");
    // The name is read in the sheet's coordinates, not the block's: C3 gives column 2, row 2,
    // where counting from B2 would give 1,1.
    EXPECT_EQ(addressOf(block->getCellRangeByName(u"C3")), "0:2,2:2,2");
    // A1 exists on the sheet but lies outside B2:C3, so the block refuses it although the sheet
    // would find it.
    EXPECT_THROW(block->getCellRangeByName(u"A1"), orv::RuntimeException);
    EXPECT_FALSE(isModified(doc)) << "finding cells changes nothing";
}

TEST(SheetCells, ValuesTextsAndFormulasAreWrittenAndMarkTheDocument)
{
    auto doc = newDocument();
    auto s = sheetOf(doc, u"Sheet1");
    auto a1 = cellOf(s, u"A1");
    a1->setValue(2.5);
    EXPECT_TRUE(isModified(doc));
    // Cleared so that the mark checked after the loop has to come from setFormula and not from
    // this first setValue.
    orv::Reference<util::XModifiable>(doc, orv::QUERY_THROW)->setModified(false);
    struct Case
    {
        const char16_t* cell;
        const char16_t* input; // through setFormula
        table::CellContentType type;
        double value;
        const char* string;
        const char* formula;
    };
    const auto V = table::CellContentType_VALUE, T = table::CellContentType_TEXT,
               F = table::CellContentType_FORMULA, E = table::CellContentType_EMPTY;
    // Formulas are kept but not calculated: A1 holds 2.5, yet "=A1*2" reads as value 0 and an
    // empty string. Numbers may have blanks around them and an exponent, so " -3e2 " becomes -300
    // and reads back in plain form. "0x10" and "nan", which C's strtod would take as numbers, stay
    // text, as does a lone "=".
    const Case cases[] = {
        {u"B1", u"=A1*2", F, 0, "", "=A1*2"},
        {u"B2", u"=SUM(A1:A3)+LOG10(100)", F, 0, "", "=SUM(A1:A3)+LOG10(100)"},
        {u"B3", u"12.5", V, 12.5, "12.5", "12.5"},
        {u"B4", u" -3e2 ", V, -300, "-300", "-300"},
        {u"B5", u"abc", T, 0, "abc", "abc"},
        {u"B6", u"0x10", T, 0, "0x10", "0x10"},
        {u"B7", u"nan", T, 0, "nan", "nan"},
        {u"B8", u"=", T, 0, "=", "="},
        {u"B9", u"", E, 0, "", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(utf8(OUString(c.cell)));
        auto cell = cellOf(s, c.cell);
        cell->setFormula(c.input);
        EXPECT_EQ(cell->getType(), c.type);
        EXPECT_DOUBLE_EQ(cell->getValue(), c.value);
        // Value, text and formula are three views of one cell, so the text interface is queried
        // from the same object that setFormula wrote to.
        EXPECT_EQ(utf8(orv::Reference<text::XSimpleText>(cell, orv::QUERY_THROW)->getString()),
                  c.string);
        EXPECT_EQ(utf8(cell->getFormula()), c.formula);
    }
    EXPECT_TRUE(isModified(doc));

    orv::Reference<text::XSimpleText> c1(cellOf(s, u"C1"), orv::QUERY_THROW);
    c1->setString(u"one");
    // With false as the last argument the new text goes after what the cell holds. The cell itself
    // serves as the text range that marks the place.
    c1->insertString(c1, u" two", false);
    // The line break joins the text as "\n", which is what getString gives back below.
    c1->insertControlCharacter(c1, text::ControlCharacter::LINE_BREAK, false);
    EXPECT_EQ(utf8(c1->getString()), "one two\n");
    EXPECT_EQ(orv::Reference<table::XCell>(c1, orv::QUERY_THROW)->getType(),
              table::CellContentType_TEXT);
    // With true the range passed is replaced, and since that range is the whole cell, "one two\n"
    // gives way to "new".
    c1->insertString(c1, u"new", true);
    EXPECT_EQ(utf8(c1->getString()), "new");
    // A value replaces the formula a cell held; an empty text empties the cell.
    auto b1 = cellOf(s, u"B1");
    b1->setValue(-0.125);
    // A cell holding a number gives that number's text as its formula, without "=". -0.125 is
    // exact in binary, so rounding cannot blur the comparison.
    EXPECT_EQ(utf8(b1->getFormula()), "-0.125");
    orv::Reference<text::XSimpleText>(b1, orv::QUERY_THROW)->setString(u"");
    EXPECT_EQ(b1->getType(), table::CellContentType_EMPTY);

    // Refused writes change nothing.
    orv::Reference<util::XModifiable>(doc, orv::QUERY_THROW)->setModified(false);
    // NaN and infinity are refused before the cell is touched; the 2.5 written at the start is
    // checked again below.
    EXPECT_THROW(a1->setValue(std::nan("")), lang::IllegalArgumentException);
    EXPECT_THROW(a1->setValue(HUGE_VAL), lang::IllegalArgumentException);
    // The bell character is not allowed in XML 1.0, in which the document's content is stored, so
    // it is refused on writing to the cell and not first on storing.
    EXPECT_THROW(c1->setString(u"bell\a"), lang::IllegalArgumentException);
    // A high surrogate followed by "x" is half a character and has no valid UTF-8 form. The length
    // 2 is given so that both code units go in as they are.
    EXPECT_THROW(c1->setString(OUString(u"\xD800x", 2)), lang::IllegalArgumentException);
    // Formula text is held to the same rule on control characters as plain text.
    EXPECT_THROW(a1->setFormula(u"=\x01"), lang::IllegalArgumentException);
    // The range passed belongs to A1, not to C1, so it marks no place in C1's text.
    EXPECT_THROW(c1->insertString(orv::Reference<text::XTextRange>(cellOf(s, u"A1"), orv::QUERY),
                                  u"x", false),
                 lang::IllegalArgumentException);
    // LINE_BREAK was accepted above; a soft hyphen is refused with an exception instead of being
    // dropped silently.
    EXPECT_THROW(c1->insertControlCharacter(c1, text::ControlCharacter::SOFT_HYPHEN, false),
                 lang::IllegalArgumentException);
    EXPECT_THROW(c1->createTextCursor(), orv::RuntimeException);
    // Both cells still hold what they had before the refused calls, and the mark cleared
    // beforehand is still clear, so a refusal must come before either is changed.
    EXPECT_DOUBLE_EQ(a1->getValue(), 2.5);
    EXPECT_EQ(utf8(c1->getString()), "new");
    EXPECT_FALSE(isModified(doc));
    // A range of several cells has no one value.
    EXPECT_FALSE(orv::Reference<table::XCell>(s->getCellRangeByName(u"A1:B2"), orv::QUERY).is());
}

TEST(SheetFormulas, AreKeptInTheFilesNotationAndReadInTheCellsOwn)
{
    struct Case
    {
        const char16_t* cell; // as a cell's formula reads
        const char16_t* file; // as the file keeps it
    };
    // The file puts references in brackets with a dot before the cell, and the cases are
    // look-alikes. LOG10 would be a valid cell, column LOG row 10, but the parenthesis after it
    // makes it a function. E5 in "1E5" is an exponent. "A1" and C3 inside quotes are text, even
    // past doubled quotes. "Sheet2.A1" brings its own dot and gets no second one.
    const Case cases[] = {
        {u"=A1*2", u"of:=[.A1]*2"},
        {u"=SUM(A1:B2)", u"of:=SUM([.A1:.B2])"},
        {u"=LOG10(100)+$A$1", u"of:=LOG10(100)+[.$A$1]"},
        {u"=\"A1\"&B2", u"of:=\"A1\"&[.B2]"},
        {u"=\"say \"\"C3\"\"\"&D4", u"of:=\"say \"\"C3\"\"\"&[.D4]"},
        {u"=Sheet2.A1+1E5", u"of:=[Sheet2.A1]+1E5"},
        {u"=1E+3*C3-2.5e-1", u"of:=1E+3*[.C3]-2.5e-1"},
        {u"=TRUE()", u"of:=TRUE()"},
        {u"=Total*2", u"of:=Total*2"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(utf8(OUString(c.cell)));
        // Both directions are checked on the same pair, so a formula loaded and stored unchanged
        // comes out as it went in.
        EXPECT_EQ(utf8(sheetkit::formulaForFile(c.cell)), utf8(OUString(c.file)));
        EXPECT_EQ(utf8(sheetkit::formulaFromFile(c.file)), utf8(OUString(c.cell)));
    }
    // Other notations' prefixes go too.
    EXPECT_EQ(utf8(sheetkit::formulaFromFile(u"oooc:=[.A1]+[.B1]")), "=A1+B1");
}

// What the document stores, two outside readers read: python3-odf the cells as the file has
// them, ssconvert the values it calculates (so the formula's notation is checked too).
TEST(SheetStore, WrittenCellsAreReadByOdfpyAndSsconvert)
{
    quortest::TempDir aDir("sheetstore");
    auto doc = newDocument();
    auto s = sheetOf(doc, u"Sheet1");
    cellOf(s, u"A1")->setValue(2.5);
    cellOf(s, u"A2")->setValue(-4);
    // Gives 2.5*2 + (2.5-4) = 3.5. The number is worked out by ssconvert, which can do so only if
    // the stored notation is right.
    cellOf(s, u"B1")->setFormula(u"=A1*2+SUM(A1:A2)");
    // OpenDocument collapses runs of blanks, so the double space, tab and line break need elements
    // of their own in the file, and "<&>" needs escaping. The text must come back from the readers
    // with them intact.
    orv::Reference<text::XSimpleText>(cellOf(s, u"C3"), orv::QUERY_THROW)
        ->setString(u"a  b\tc <&>\nline two");
    // A number given through setFormula is stored as a float cell. Standing in column E, it also
    // leaves a gap in its row that the file has to account for.
    cellOf(s, u"E2")->setFormula(u"42");
    const std::string aPath = aDir.file("written.ods");
    orv::Reference<frame::XStorable> xStore(doc, orv::QUERY_THROW);
    beans::PropertyValue aFilter;
    aFilter.Name = u"FilterName";
    aFilter.Value <<= OUString(u"kolv8");
    // storeAsURL makes the target the document's own location and clears the modified mark, both
    // checked next.
    xStore->storeAsURL(fileUrl(aPath), {aFilter});
    EXPECT_FALSE(isModified(doc));
    EXPECT_EQ(utf8(xStore->getLocation()), utf8(fileUrl(aPath)));
    // Cells come row by row. B1 has a formula but neither type nor value, as nothing was
    // calculated here.
    EXPECT_EQ(dumpWithOdfpy(aPath),
              "Sheet1.A1 type=float value=2.5 formula=- | 2.5\n"
              "Sheet1.B1 type=- value=- formula=of:=[.A1]*2+SUM([.A1:.A2]) | \n"
              "Sheet1.A2 type=float value=-4 formula=- | -4\n"
              "Sheet1.E2 type=float value=42 formula=- | 42\n"
              "Sheet1.C3 type=string value=- formula=- | a  b\tc <&>/line two\n");
    // E2 makes the grid five columns wide, so shorter rows are filled with commas. B1 shows the
    // calculated 3.5.
    EXPECT_EQ(csvWithSsconvert(aPath, aDir.file("written.csv")),
              "2.5,3.5,,,\n-4,,,,42\n,,\"a  b\tc <&>\nline two\",,\n");
    // Read back here, the cells are as written.
    auto again = loadFile(aPath);
    auto s2 = sheetOf(again, u"Sheet1");
    EXPECT_EQ(utf8(cellOf(s2, u"B1")->getFormula()), "=A1*2+SUM(A1:A2)");
    EXPECT_EQ(
        utf8(orv::Reference<text::XSimpleText>(cellOf(s2, u"C3"), orv::QUERY_THROW)->getString()),
        "a  b\tc <&>\nline two");
    EXPECT_DOUBLE_EQ(cellOf(s2, u"A2")->getValue(), -4);
}

TEST(SheetStore, ADocumentOdfpyWroteIsChangedAndStoredKeepingTheRest)
{
    quortest::TempDir aDir("sheetstore");
    const std::string aPath = aDir.file("odfpy.ods");
    std::string aOut;
    // ASSERT, because the rest of the test works on the file this run writes.
    ASSERT_EQ(0, quortest::run({"/usr/bin/python3", QUOR_ODF_SHEET_CELLS, "write", aPath}, &aOut))
        << "python3-odf (Debian's python3-odf, run by /usr/bin/python3) is needed: " << aOut;
    auto doc = loadFile(aPath);
    orv::Reference<frame::XStorable> xStore(doc, orv::QUERY_THROW);
    EXPECT_TRUE(xStore->hasLocation());
    auto s = sheetOf(doc, u"Sheet1");
    EXPECT_EQ(utf8(cellOf(s, u"C1")->getFormula()), "=A1*2");
    // Read with the formula comes 5, which is 2.5*2, unlike a formula set through setFormula,
    // whose value reads 0.
    EXPECT_DOUBLE_EQ(cellOf(s, u"C1")->getValue(), 5);
    EXPECT_DOUBLE_EQ(cellOf(s, u"B2")->getValue(), 45351); // 2024-02-29 from 1899-12-30
    // One change replaces a number and the next adds a cell on another sheet. The boolean in D1
    // and the date in B2 are left alone, to show that they survive.
    cellOf(s, u"A2")->setValue(8);
    orv::Reference<text::XSimpleText>(cellOf(sheetOf(doc, u"My sheet"), u"B1"), orv::QUERY_THROW)
        ->setString(u"added");
    EXPECT_TRUE(isModified(doc));
    // Another format or an existing file that is not to be overwritten is refused.
    beans::PropertyValue aFilter;
    aFilter.Name = u"FilterName";
    aFilter.Value <<= OUString(u"writer8");
    // Storing without permission to do so must fail before the file or the mark changes. Wrong
    // formats, existing targets and missing directories give IOException, while a URL that is not
    // a file's gives IllegalArgumentException.
    EXPECT_THROW(xStore->storeToURL(fileUrl(aDir.file("x.ods")), {aFilter}), io::IOException);
    beans::PropertyValue aKeep;
    aKeep.Name = u"Overwrite";
    aKeep.Value <<= false;
    EXPECT_THROW(xStore->storeToURL(fileUrl(aPath), {aKeep}), io::IOException);
    EXPECT_THROW(xStore->storeToURL(u"http://example.invalid/x.ods", {}),
                 lang::IllegalArgumentException);
    EXPECT_THROW(xStore->storeToURL(fileUrl(aDir.file("no/such/dir.ods")), {}), io::IOException);
    // None of the refused calls cleared the mark, so the changes still count as unsaved until
    // store succeeds.
    EXPECT_TRUE(isModified(doc));
    // store takes no URL and writes over the file the document was loaded from.
    xStore->store();
    EXPECT_FALSE(isModified(doc));
    // B2 read as the number 45351 but is stored as a date again, with its shown text, and D1 is
    // still a boolean. Untouched cells keep their type and do not turn into plain numbers.
    EXPECT_EQ(dumpWithOdfpy(aPath), "Sheet1.A1 type=float value=2.5 formula=- | 2.5\n"
                                    "Sheet1.B1 type=string value=- formula=- | text\n"
                                    "Sheet1.C1 type=float value=5 formula=of:=[.A1]*2 | 5\n"
                                    "Sheet1.D1 type=boolean value=true formula=- | TRUE\n"
                                    "Sheet1.A2 type=float value=8 formula=- | 8\n"
                                    "Sheet1.B2 type=date value=2024-02-29 formula=- | 02/29/24\n"
                                    "My sheet.A1 type=string value=- formula=- | other\n"
                                    "My sheet.B1 type=string value=- formula=- | added\n");
    // Open read-only, the document is not stored over its file; stored as another, it is its own.
    auto readOnly = loadFile(aPath, true);
    orv::Reference<frame::XStorable> xReadOnly(readOnly, orv::QUERY_THROW);
    EXPECT_TRUE(xReadOnly->isReadonly());
    // Read-only concerns the file, not the cells: the document in memory can still be changed.
    cellOf(sheetOf(readOnly, u"Sheet1"), u"A1")->setValue(-1);
    EXPECT_THROW(xReadOnly->store(), io::IOException);
    // Loaded anew from the file, since readOnly itself now holds -1 in A1.
    EXPECT_DOUBLE_EQ(cellOf(sheetOf(loadFile(aPath), u"Sheet1"), u"A1")->getValue(), 2.5);
    // The document moves to the copy and stops being read-only, which is why the same store call
    // that threw above succeeds below.
    xReadOnly->storeAsURL(fileUrl(aDir.file("copy.ods")), {});
    EXPECT_FALSE(xReadOnly->isReadonly());
    xReadOnly->store();
    EXPECT_DOUBLE_EQ(cellOf(sheetOf(loadFile(aDir.file("copy.ods")), u"Sheet1"), u"A1")->getValue(),
                     -1);
    // A new document has no location to store to.
    EXPECT_THROW(orv::Reference<frame::XStorable>(newDocument(), orv::QUERY_THROW)->store(),
                 io::IOException);
}

// Gives the formatting without the cells' values, which lets a test change values and still expect
// an identical dump.
std::string formatsWithOdfpy(const std::string& rPath)
{
    std::string aOut;
    EXPECT_EQ(0, quortest::run({"/usr/bin/python3", QUOR_ODF_SHEET_FORMATS, "dump", rPath}, &aOut))
        << "python3-odf (Debian's python3-odf, run by /usr/bin/python3) is needed: " << aOut;
    return aOut;
}

// The formatting gnumeric reads from a document, as it writes it to an .xlsx.
std::string formatsWithSsconvert(const std::string& rPath, const std::string& rXlsx)
{
    std::string aOut;
    // Two steps: gnumeric converts the document, then the script lists what the .xlsx holds. The
    // facts are thus what gnumeric understood and not what the XML happens to say.
    EXPECT_EQ(0, quortest::run({"/usr/bin/ssconvert", rPath, rXlsx}, &aOut))
        << "gnumeric's ssconvert is needed: " << aOut;
    EXPECT_EQ(0, quortest::run({"/usr/bin/python3", QUOR_ODF_SHEET_FORMATS, "xlsx", rXlsx}, &aOut))
        << aOut;
    return aOut;
}

// The document a script writes with python3-odf and gnumeric's own of it, as two programs wrote
// them; none when a peer fails.
std::vector<std::string> documentsOfOtherPrograms(const char* pScript, quortest::TempDir& rDir)
{
    const std::string aOdfpy = rDir.file("odfpy.ods");
    const std::string aGnumeric = rDir.file("gnumeric.ods");
    std::string aOut;
    // A failed peer is reported with ADD_FAILURE because a function returning a value cannot use
    // ASSERT. The empty list tells the caller to stop, so callers must check the size before
    // taking an element.
    if (quortest::run({"/usr/bin/python3", pScript, "write", aOdfpy}, &aOut) != 0)
    {
        ADD_FAILURE() << "python3-odf (Debian's python3-odf, run by /usr/bin/python3) is needed: "
                      << aOut;
        return {};
    }
    // gnumeric's file is a conversion of the first, so both hold the same content in the XML of
    // two different writers.
    if (quortest::run({"/usr/bin/ssconvert", aOdfpy, aGnumeric}, &aOut) != 0)
    {
        ADD_FAILURE() << "gnumeric's ssconvert is needed: " << aOut;
        return {};
    }
    return {aOdfpy, aGnumeric};
}

// A document another program wrote keeps its cell, row and column styles, number formats,
// widths, heights, hidden rows and notes when one cell is changed and it is stored: python3-odf
// reads the same formatting before and after, gnumeric shows the number with its two decimals
// and reads the same widths, fonts, fills and note.
TEST(SheetStore, FormattingAndNotesOfAnotherProgramsDocumentAreKept)
{
    quortest::TempDir aDir("sheetformats");
    const std::vector<std::string> aSources =
        documentsOfOtherPrograms(QUOR_ODF_SHEET_FORMATS, aDir);
    ASSERT_EQ(aSources.size(), 2u);
    const std::string& aOdfpy = aSources[0];
    std::string aOut;
    const std::string aXlsxFacts = "first column width=26.9950030284676\n"
                                   "first row height=42.51968503937008\n"
                                   "hidden rows=3\n"
                                   "bold fonts=1\n"
                                   "italic fonts=0\n"
                                   "font faces=Sans 10\n"
                                   "red fonts=1\n"
                                   "centred formats=0\n"
                                   "fills=FF0000FF,FFFFFF00\n"
                                   "comments=a note\n";
    // Checked before the document code touches the file: if the facts differ already here, the
    // cause is in the tools or the script and not in storing.
    ASSERT_EQ(formatsWithSsconvert(aOdfpy, aDir.file("before.xlsx")), aXlsxFacts);
    for (const std::string& rSource : aSources)
    {
        SCOPED_TRACE(rSource);
        const std::string aBefore = formatsWithOdfpy(rSource);
        // Guards the comparison below, which two empty dumps would pass.
        ASSERT_NE(aBefore.find("A1 style="), std::string::npos) << aBefore;
        const std::string aStored = rSource + ".stored.ods";
        auto doc = loadFile(rSource);
        auto s = sheetOf(doc, u"Sheet1");
        // A new value in a cell of the formatted row, and a new one where nothing was.
        cellOf(s, u"B2")->setValue(12);
        cellOf(s, u"D1")->setFormula(u"=A1*2");
        // storeToURL writes elsewhere and leaves the source file as it was, so aBefore goes on
        // describing it.
        orv::Reference<frame::XStorable>(doc, orv::QUERY_THROW)->storeToURL(fileUrl(aStored), {});
        EXPECT_EQ(formatsWithOdfpy(aStored), aBefore);
        EXPECT_EQ(formatsWithSsconvert(aStored, aStored + ".xlsx"), aXlsxFacts);
        // The values as shown: A1's number format is kept.
        ASSERT_EQ(0,
                  quortest::run({"/usr/bin/ssconvert", "--export-type=Gnumeric_stf:stf_assistant",
                                 "-O", "format=preserve", aStored, aStored + ".csv"},
                                &aOut))
            << aOut;
        std::ifstream aCsv(aStored + ".csv");
        // A1 is shown as 3.14, while D1, twice A1, is 6.28318. So the full 3.14159 was stored and
        // the two decimals come from the number format alone.
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aCsv), {}),
                  "3.14,hello,,6.28318\n,12,,\n7,,,\n");
        // Stored again after loading what was stored, nothing is lost or doubled.
        const std::string aAgain = rSource + ".again.ods";
        orv::Reference<frame::XStorable>(loadFile(aStored), orv::QUERY_THROW)
            ->storeToURL(fileUrl(aAgain), {});
        EXPECT_EQ(formatsWithOdfpy(aAgain), aBefore);
    }
}

std::string keptWithOdfpy(const std::string& rPath)
{
    std::string aOut;
    EXPECT_EQ(0, quortest::run({"/usr/bin/python3", QUOR_ODF_SHEET_KEEP, "dump", rPath}, &aOut))
        << "python3-odf (Debian's python3-odf, run by /usr/bin/python3) is needed: " << aOut;
    return aOut;
}

// The merged ranges and defined names gnumeric reads from a document, as it writes an .xlsx.
std::string keptWithSsconvert(const std::string& rPath)
{
    // The .xlsx is put beside the document under its name plus ".xlsx", so that directory must be
    // writable and repeated calls for one path use the same file.
    std::string aOut;
    EXPECT_EQ(0, quortest::run({"/usr/bin/ssconvert", rPath, rPath + ".xlsx"}, &aOut))
        << "gnumeric's ssconvert is needed: " << aOut;
    EXPECT_EQ(
        0, quortest::run({"/usr/bin/python3", QUOR_ODF_SHEET_KEEP, "xlsx", rPath + ".xlsx"}, &aOut))
        << aOut;
    return aOut;
}

// Stores the data model directly, without a document object or XStorable. The stream is a
// temporary that closes at the end of the statement, so the file is complete before another
// program reads it.
void storeFile(const std::shared_ptr<sheetkit::DocumentData>& pDoc, const std::string& rPath)
{
    const std::vector<sal_uInt8> aBytes = sheetkit::writeSpreadsheet(*pDoc);
    std::ofstream(rPath, std::ios::binary)
        .write(reinterpret_cast<const char*>(aBytes.data()), std::streamsize(aBytes.size()));
}

// A document python3-odf or gnumeric wrote keeps its merged cells, content validations, named
// ranges and expressions, print ranges, protection, shapes and forms when one cell is changed
// and it is stored: python3-odf reads the same before and after, gnumeric the same merged ranges
// and names. Rows inserted above merged cells move them; the names stay as the file had them.
TEST(SheetStore, MergedCellsNamesValidationsAndSheetObjectsOfAnotherProgramsDocumentAreKept)
{
    quortest::TempDir aDir("sheetkeep");
    const std::vector<std::string> aSources = documentsOfOtherPrograms(QUOR_ODF_SHEET_KEEP, aDir);
    ASSERT_EQ(aSources.size(), 2u);
    const std::string& aOdfpy = aSources[0];
    std::string aOut;
    // The lines are gnumeric's reading of the untouched document, with XML escapes such as &quot;
    // left as they are. "#REF!" belongs to that reading and has to come back unchanged as well.
    const std::string aXlsxFacts = "defined name Prices=Sheet1!$A$4:$A$6\n"
                                   "defined name Rate=0.25\n"
                                   "defined name _xlnm.Sheet_Title=&quot;Sheet1&quot;\n"
                                   "defined name _xlnm.Print_Area=Sheet1!A1:D8\n"
                                   "defined name _xlnm.Sheet_Title=&quot;Sheet2&quot;\n"
                                   "defined name _xlnm.Print_Area=#REF!\n"
                                   "sheet1.xml merged: A8:C8, A1:B2\n"
                                   "sheet2.xml merged: \n";
    ASSERT_EQ(keptWithSsconvert(aOdfpy), aXlsxFacts);
    const std::string aOdfpyFacts = keptWithOdfpy(aOdfpy);
    // Makes sure the source really has merged cells, a validation, shapes, names and forms;
    // without them the comparisons before and after would prove nothing.
    for (const char* pFact : {"merged: A1 2x2, A8 3x1\n  covered: B1, A2, B2, B8, C8\n",
                              "validated: C3=", "shapes: draw:rect Box, draw:rect Pin",
                              "named range Prices=$Sheet1.$A$4:.$A$6",
                              "print-ranges=Sheet1.A1:Sheet1.D8 protected=true", "forms: Standard"})
        EXPECT_NE(aOdfpyFacts.find(pFact), std::string::npos) << pFact << " in " << aOdfpyFacts;
    for (const std::string& rSource : aSources)
    {
        SCOPED_TRACE(rSource);
        std::string aBefore = keptWithOdfpy(rSource);
        // All as it was, with the changed cell.
        const std::size_t nTexts = aBefore.find("C2=c2\n");
        ASSERT_NE(nTexts, std::string::npos) << aBefore;
        // "C2=c2" is five characters long, so the insertion falls just before the line's end and
        // gives "C2=c2, D5=7". The expected dump is thus the old one with the single new text.
        aBefore.insert(nTexts + 5, ", D5=7");
        const std::string aStored = rSource + ".stored.ods";
        auto doc = loadFile(rSource);
        cellOf(sheetOf(doc, u"Sheet1"), u"D5")->setValue(7);
        // Written again, the merged cells' first cell and a validated one stay so.
        cellOf(sheetOf(doc, u"Sheet1"), u"A1")->setFormula(u"joined");
        // C3 has a validation but no text. Emptying it must not drop the cell's entry, or the
        // validation would go with it.
        cellOf(sheetOf(doc, u"Sheet1"), u"C3")->setFormula(u"");
        orv::Reference<frame::XStorable>(doc, orv::QUERY_THROW)->storeToURL(fileUrl(aStored), {});
        EXPECT_EQ(keptWithOdfpy(aStored), aBefore);
        EXPECT_EQ(keptWithSsconvert(aStored), aXlsxFacts);
        std::ifstream aCsv;
        ASSERT_EQ(0, quortest::run({"/usr/bin/ssconvert", "--export-type=Gnumeric_stf:stf_csv",
                                    aStored, aStored + ".csv"},
                                   &aOut))
            << aOut;
        // Opened only now, because ssconvert creates the file in the step before.
        aCsv.open(aStored + ".csv");
        // The covered cells of the merged ranges come out blank, "joined" and "wide" stand in
        // their first cells, and the new 7 is in the fifth row beside 20.
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aCsv), {}),
                  "joined,,c1,\n,,c2,\n,,,\n10,,,\n20,,,7\n30,,,\n,,,\nwide,,,\n");
        const std::string aAgain = rSource + ".again.ods";
        orv::Reference<frame::XStorable>(loadFile(aStored), orv::QUERY_THROW)
            ->storeToURL(fileUrl(aAgain), {});
        EXPECT_EQ(keptWithOdfpy(aAgain), aBefore);
    }
    // Two rows above: the merged cells move, the names and print ranges stay as they were.
    auto pDoc = sheetkit::readSpreadsheetFile(aOdfpy);
    // Two rows go in at the top of Sheet1, working on the data model: the merge at A1 moves to A3,
    // the one at A8 to A10, and the validation at C3 to C5.
    sheetkit::insertRows(*pDoc, 0, 0, 2);
    const std::string aMoved = aDir.file("moved.ods");
    storeFile(pDoc, aMoved);
    const std::string aMovedFacts = keptWithOdfpy(aMoved);
    // The cells with 10, 20 and 30 move from A4:A6 to A6:A8, while Prices goes on naming A4:A6,
    // and the print range still ends at D8.
    for (const char* pFact :
         {"merged: A3 2x2, A10 3x1\n  covered: B3, A4, B4, B10, C10\n  validated: C5=val1\n",
          "named range Prices=$Sheet1.$A$4:.$A$6",
          "print-ranges=Sheet1.A1:Sheet1.D8 protected=true",
          "texts: A10=wide, A3=joined, A6=10, A7=20, A8=30, C3=c1, C4=c2"})
        EXPECT_NE(aMovedFacts.find(pFact), std::string::npos) << pFact << " in " << aMovedFacts;
    // gnumeric has to find the moved merges too, so the file must be consistent for a second
    // reader and not just for python3-odf.
    EXPECT_NE(keptWithSsconvert(aMoved).find("sheet1.xml merged: A10:C10, A3:B4\n"),
              std::string::npos);
}

} // namespace sheetwritetest
