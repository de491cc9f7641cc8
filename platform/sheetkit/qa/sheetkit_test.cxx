// The spreadsheet stand-in on documents written here: cell kinds and values, number format
// types, repeats, regions and used areas, database ranges, and the documents it refuses.
#include "../src/sheetobjects.hxx"

#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/container/XEnumeration.hxx>
#include <com/tav/quor/container/XEnumerationAccess.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/sheet/XCellRangeAddressable.hxx>
#include <com/tav/quor/sheet/XCellRangeReferrer.hxx>
#include <com/tav/quor/sheet/XCellRangesQuery.hxx>
#include <com/tav/quor/sheet/XDatabaseRange.hxx>
#include <com/tav/quor/sheet/XDatabaseRanges.hxx>
#include <com/tav/quor/sheet/XSheetCellCursor.hxx>
#include <com/tav/quor/sheet/XSheetCellRanges.hxx>
#include <com/tav/quor/sheet/XSpreadsheet.hxx>
#include <com/tav/quor/sheet/XSpreadsheetDocument.hxx>
#include <com/tav/quor/sheet/XSpreadsheets.hxx>
#include <com/tav/quor/sheet/XUsedAreaCursor.hxx>
#include <com/tav/quor/sheet/XSheetFilterDescriptor.hxx>
#include <com/tav/quor/table/CellRangeAddress.hxx>
#include <com/tav/quor/table/XCell.hxx>
#include <com/tav/quor/text/XText.hxx>
#include <com/tav/quor/util/Date.hxx>
#include <com/tav/quor/util/XNumberFormats.hxx>
#include <com/tav/quor/util/XNumberFormatsSupplier.hxx>
#include <storagekit/zipstorage.hxx>

#include <gtest/gtest.h>

namespace
{
namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace lang = com::tav::quor::lang;
namespace sheet = com::tav::quor::sheet;
namespace table = com::tav::quor::table;
namespace text = com::tav::quor::text;
namespace util = com::tav::quor::util;

// Builds spreadsheet packages in memory, loads them and checks the result through the office's
// interfaces. document() wraps table markup and styles in a content root, package() stores that
// text as content.xml, and load() reads the bytes with sheetkit::readSpreadsheet and wraps the
// model in a document object. The refusal test takes the shorter path through loadError(), which
// stops at the reader and gives back its message. The tests build their own documents, so they can
// run in any order; the style block CELL_STYLES is constant.
std::string document(const std::string& body, const std::string& styles = "")
{
    // Body and styles go in as they are, so callers escape their own markup characters (a quote in
    // a formula is written as &quot;) and use the prefixes declared on this root.
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:number="urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0">
<office:automatic-styles>)" +
           styles + "</office:automatic-styles><office:body><office:spreadsheet>" + body +
           "</office:spreadsheet></office:body></office:document-content>";
}

// The content is stored unchecked, so broken XML can be packed as well. The media type is a
// parameter because the reader refuses a package of another document type before a test could see
// its cells.
std::vector<sal_uInt8>
package(const std::string& content,
        const char16_t* mediaType = u"application/vnd.oasis.opendocument.spreadsheet")
{
    auto pStorage = QotZipStorage::CreateEmpty();
    pStorage->SetMediaType(mediaType);
    pStorage->OpenStreamElement(u"content.xml", QotElementMode::READWRITE)
        ->Write(content.data(), content.size());
    return pStorage->GetBytes();
}

// A SheetLoadError is not caught here, so a document that should load but is refused fails the
// test that asked for it, with the reader's reason.
orv::Reference<sheet::XSpreadsheetDocument> load(const std::string& content)
{
    const auto bytes = package(content);
    return orv::Reference<sheet::XSpreadsheetDocument>(
        sheetkit::createDocument(sheetkit::readSpreadsheet(bytes.data(), bytes.size())),
        orv::QUERY_THROW);
}

orv::Reference<sheet::XSpreadsheet> sheetOf(const orv::Reference<sheet::XSpreadsheetDocument>& doc,
                                            const char16_t* name)
{
    return orv::Reference<sheet::XSpreadsheet>(doc->getSheets()->getByName(name), orv::QUERY_THROW);
}

// The std::string is built before the temporary UTF-8 string goes away, so the caller never holds
// a pointer into freed memory.
std::string utf8(const rtl::OUString& s)
{
    return s.toUtf8().getStr();
}

// Columns come before rows and both count from 0, so A1:B2 reads "0,0:1,1" and H12 reads
// "7,11:7,11". The sheet index is left out; a test that cares about the sheet has to compare it
// separately.
std::string addressOf(const orv::Reference<orv::XInterface>& x)
{
    const table::CellRangeAddress a =
        orv::Reference<sheet::XCellRangeAddressable>(x, orv::QUERY_THROW)->getRangeAddress();
    return std::to_string(a.StartColumn) + "," + std::to_string(a.StartRow) + ":" +
           std::to_string(a.EndColumn) + "," + std::to_string(a.EndRow);
}

// ce5 has no data style of its own and reaches the currency format N3 through its parent ce3, so a
// cell with ce5 tests inheritance between styles. ta2 is a table style and hides the sheet that
// names it.
const char CELL_STYLES[] = R"(
<number:date-style style:name="N1"><number:year/><number:month/><number:day/></number:date-style>
<number:date-style style:name="N2"><number:day/><number:hours/><number:minutes/></number:date-style>
<number:currency-style style:name="N3"><number:number/></number:currency-style>
<number:number-style style:name="N4"><number:scientific-number/></number:number-style>
<style:style style:name="ce1" style:family="table-cell" style:data-style-name="N1"/>
<style:style style:name="ce2" style:family="table-cell" style:data-style-name="N2"/>
<style:style style:name="ce3" style:family="table-cell" style:data-style-name="N3"/>
<style:style style:name="ce4" style:family="table-cell" style:data-style-name="N4"/>
<style:style style:name="ce5" style:family="table-cell" style:parent-style-name="ce3"/>
<style:style style:name="ta2" style:family="table"><style:table-properties table:display="false"/></style:style>
)";

// One row holds thirteen cells, and the column of a cell is the index of its entry in the cases
// table. A cell added to the markup needs an entry at the same position, or the later columns are
// compared with the wrong cases.
TEST(SheetKit, ReadsCellKindsValuesAndFormatTypes)
{
    // The null date is moved to 1904-01-01 so that date values prove it is used: 1904-01-03 must
    // read as 2. Counted from the model's default of 1899-12-30 it would be 1464.
    auto doc = load(document(
        R"(<table:calculation-settings><table:null-date table:date-value="1904-01-01"/></table:calculation-settings>
<table:table table:name="S"><table:table-row>
<table:table-cell office:value-type="float" office:value="2.5"><text:p>2,50</text:p></table:table-cell>
<table:table-cell office:value-type="string"><text:p>a<text:s text:c="2"/>b</text:p><text:p>c</text:p></table:table-cell>
<table:table-cell table:style-name="ce1" office:value-type="date" office:date-value="1904-01-03"><text:p>x</text:p></table:table-cell>
<table:table-cell office:value-type="date" office:date-value="1904-01-02T18:00:00"/>
<table:table-cell office:value-type="time" office:time-value="PT06H00M00S"/>
<table:table-cell office:value-type="boolean" office:boolean-value="true"/>
<table:table-cell office:value-type="percentage" office:value="0.25"/>
<table:table-cell table:style-name="ce5" office:value-type="currency" office:value="3"/>
<table:table-cell table:style-name="ce4" office:value-type="float" office:value="1e5"/>
<table:table-cell table:formula="of:=1+1" office:value-type="float" office:value="2"/>
<table:table-cell table:formula="of:=&quot;t&quot;" office:value-type="string" office:string-value="t"><text:p>t</text:p></table:table-cell>
<table:table-cell/>
<table:table-cell office:value-type="float" office:value="oops"><text:p>oops</text:p></table:table-cell>
</table:table-row></table:table>)",
        CELL_STYLES));
    auto s = sheetOf(doc, u"S");
    // A cell gives its number format as a key, and the key has a meaning only in the formats of
    // the same document, so both are taken from doc.
    orv::Reference<util::XNumberFormats> formats(
        orv::Reference<util::XNumberFormatsSupplier>(doc, orv::QUERY_THROW)->getNumberFormats());
    struct Case
    {
        table::CellContentType type;
        double value;
        const char* text;
        sal_Int16 format;
        // The type a formula's result has. Cells without a formula report VALUE here, even text
        // and empty ones, as the table below shows.
        table::CellContentType result;
    };
    const auto V = table::CellContentType_VALUE, T = table::CellContentType_TEXT,
               F = table::CellContentType_FORMULA, E = table::CellContentType_EMPTY;
    // A date with a time of day gets the flags of both, 2 + 4 = 6, and 18:00 on the day after the
    // null date is 1.75. Six hours are 6/24 = 0.25. In the text cell, the counted space element
    // gives two blanks and the second paragraph a line break. The last entry has the value type
    // float but the value "oops", which is no number, so the cell is kept as text with its shown
    // text.
    const Case cases[] = {
        {V, 2.5, "2,50", 16, V}, {T, 0, "a  b\nc", 256, V}, {V, 2, "x", 2, V},
        {V, 1.75, "", 6, V},     {V, 0.25, "", 4, V},       {V, 1, "", 1024, V},
        {V, 0.25, "", 128, V},   {V, 3, "", 8, V},          {V, 1e5, "", 32, V},
        {F, 2, "", 16, V},       {F, 0, "t", 256, T},       {E, 0, "", 16, V},
        {T, 0, "oops", 256, V},
    };
    for (sal_Int32 c = 0; c < sal_Int32(std::size(cases)); ++c)
    {
        // Adds the column to each failure inside the loop, since the expectations themselves do
        // not say which cell they looked at.
        SCOPED_TRACE("column " + std::to_string(c));
        auto cell = s->getCellByPosition(c, 0);
        EXPECT_EQ(cell->getType(), cases[c].type);
        EXPECT_DOUBLE_EQ(cell->getValue(), cases[c].value);
        EXPECT_EQ(utf8(orv::Reference<text::XText>(cell, orv::QUERY_THROW)->getString()),
                  cases[c].text);
        orv::Reference<beans::XPropertySet> props(cell, orv::QUERY_THROW);
        sal_Int32 key = -1;
        props->getPropertyValue(u"NumberFormat") >>= key;
        // No case expects 0, so a Type property that yields no number shows up as a failure and
        // cannot pass by chance.
        sal_Int16 type = 0;
        formats->getByKey(key)->getPropertyValue(u"Type") >>= type;
        EXPECT_EQ(type, cases[c].format);
        // Starts as EMPTY, which no case expects as a result type, for the same reason.
        table::CellContentType result = E;
        props->getPropertyValue(u"FormulaResultType") >>= result;
        EXPECT_EQ(result, cases[c].result);
    }
    util::Date nullDate;
    orv::Reference<beans::XPropertySet>(doc, orv::QUERY_THROW)->getPropertyValue(u"NullDate") >>=
        nullDate;
    // Both numbers differ from the default null date, 30 December 1899, so a document that ignored
    // the element would fail on either.
    EXPECT_EQ(nullDate.Year, 1904);
    EXPECT_EQ(nullDate.Day, 1);
}

// The row counts add up to the full grid: 1 + 1 + 6 + 1 + 2 + 1 = 12 rows up to the styled cell in
// row 12, then 1048564 more make 1048576. Changing one repeat count moves the later cells, and a
// larger sum would make the reader refuse the document.
TEST(SheetKit, RegionsUsedAreaAndQueries)
{
    // A1:B2 filled; D2 lies apart (column C is empty); F9 far away; a styled empty cell at
    // H12 counts for the used area only.
    auto doc = load(document(
        R"(<table:table table:name="S" table:style-name="ta1">
<table:table-row><table:table-cell office:value-type="string"><text:p>h</text:p></table:table-cell><table:table-cell office:value-type="float" office:value="1"/></table:table-row>
<table:table-row><table:table-cell office:value-type="float" office:value="2"/><table:table-cell table:number-columns-repeated="2"/><table:table-cell office:value-type="string"><text:p>d</text:p></table:table-cell></table:table-row>
<table:table-row table:number-rows-repeated="6"><table:table-cell table:number-columns-repeated="1024"/></table:table-row>
<table:table-row><table:table-cell table:number-columns-repeated="5"/><table:table-cell table:formula="x" office:value-type="string"><text:p>f</text:p></table:table-cell></table:table-row>
<table:table-row table:number-rows-repeated="2"><table:table-cell/></table:table-row>
<table:table-row><table:table-cell table:number-columns-repeated="7"/><table:table-cell table:style-name="ce1"/></table:table-row>
<table:table-row table:number-rows-repeated="1048564"><table:table-cell table:number-columns-repeated="16384"/></table:table-row>
</table:table>
<table:table table:name="Hidden" table:style-name="ta2"/>)",
        CELL_STYLES));
    auto s = sheetOf(doc, u"S");
    auto cursor = s->createCursor();
    // The new cursor covers the whole sheet, so it is first cut down to its top left cell; the
    // region then grows from A1. It stops at the empty column C and the empty row 3, which leaves
    // D2 outside.
    cursor->collapseToSize(1, 1);
    cursor->collapseToCurrentRegion();
    EXPECT_EQ(addressOf(cursor), "0,0:1,1");
    // With false the cursor jumps to the end cell instead of stretching to it, hence a single cell
    // in the address. The long runs of empty repeated cells after row 12 do not extend the used
    // area.
    orv::Reference<sheet::XUsedAreaCursor>(cursor, orv::QUERY_THROW)->gotoEndOfUsedArea(false);
    EXPECT_EQ(addressOf(cursor), "7,11:7,11");

    orv::Reference<sheet::XCellRangesQuery> query(s, orv::QUERY_THROW);
    auto all = query->queryContentCells(31)->getRangeAddresses();
    // Neighbours in a row join into one range, while A2 stays apart from A1:B1 above it. The
    // ranges come row by row, so the last one is F9.
    ASSERT_EQ(all.getLength(), 4); // A1:B1, A2, D2, F9
    EXPECT_EQ(all[3].StartColumn, 5);
    EXPECT_EQ(all[3].StartRow, 8);
    // The two ranges fit the text cells A1 and D2. F9 shows text as well, but as the result of a
    // formula, and is not counted here.
    EXPECT_EQ(query->queryContentCells(4)->getRangeAddresses().getLength(), 2);
    orv::Reference<sheet::XCellRangesQuery> columnF(s->getCellRangeByPosition(5, 0, 5, 1048575),
                                                    orv::QUERY_THROW);
    // The formula in F9 has a text result, so the mask 2 finds it and the mask 1 does not.
    EXPECT_TRUE(columnF->queryFormulaCells(2)->hasElements());
    EXPECT_FALSE(columnF->queryFormulaCells(1)->hasElements());
    // A sheet asked for its own address answers with the full grid and not with its used area, so
    // the last row is 1048576 - 1.
    const table::CellRangeAddress whole =
        orv::Reference<sheet::XCellRangeAddressable>(s, orv::QUERY_THROW)->getRangeAddress();
    EXPECT_EQ(whole.EndRow, 1048575);
    // The intersection spans all 1048576 cells of column F, yet the enumeration yields just the
    // one that is filled. A walk over each place of the range would break the check for a single
    // element.
    auto used = columnF->queryIntersection(whole)->getCells()->createEnumeration();
    ASSERT_TRUE(used->hasMoreElements());
    orv::Reference<text::XText> first(used->nextElement(), orv::QUERY_THROW);
    EXPECT_EQ(utf8(first->getString()), "f");
    EXPECT_FALSE(used->hasMoreElements());

    // Starts as true, the opposite of what is expected, so a property that yields nothing fails
    // the test.
    bool visible = true;
    orv::Reference<beans::XPropertySet>(sheetOf(doc, u"Hidden"), orv::QUERY_THROW)
        ->getPropertyValue(u"IsVisible") >>= visible;
    EXPECT_FALSE(visible);
}

// An apostrophe inside a quoted sheet name is doubled, so 'My ''S''' stands for My 'S'. The end of
// the second address, .$B$3, names no sheet and belongs to the sheet of its start. That range has
// no header attribute and must report true, the default.
TEST(SheetKit, DatabaseRangesWithTheirAreasAndFlags)
{
    auto doc = load(document(R"(<table:table table:name="My 'S'"/><table:table table:name="T"/>
<table:database-ranges>
<table:database-range table:name="Sales" table:target-range-address="'My ''S'''.D2:'My ''S'''.F9" table:contains-header="false"/>
<table:database-range table:name="__Anonymous_Sheet_DB__0" table:target-range-address="$T.$A$1:.$B$3"/>
</table:database-ranges>)"));
    orv::Reference<sheet::XDatabaseRanges> ranges(
        orv::Reference<beans::XPropertySet>(doc, orv::QUERY_THROW)
            ->getPropertyValue(u"DatabaseRanges"),
        orv::QUERY_THROW);
    ASSERT_EQ(ranges->getElementNames().getLength(), 2);
    struct Case
    {
        const char16_t* name;
        const char* address;
        bool header, user;
        const char* sheetName;
    };
    // D2:F9 becomes columns 3 to 5 and rows 1 to 8. The range named __Anonymous_Sheet_DB__0 is
    // expected to report that no user defined it, though the markup says so nowhere but in the
    // name.
    const Case cases[] = {{u"Sales", "3,1:5,8", false, true, "My 'S'"},
                          {u"__Anonymous_Sheet_DB__0", "0,0:1,2", true, false, "T"}};
    for (const Case& c : cases)
    {
        orv::Reference<sheet::XDatabaseRange> range(ranges->getByName(c.name), orv::QUERY_THROW);
        auto cells =
            orv::Reference<sheet::XCellRangeReferrer>(range, orv::QUERY_THROW)->getReferredCells();
        EXPECT_EQ(addressOf(cells), c.address);
        // Each flag starts as the opposite of its expected value, so a failed extraction cannot
        // look like a match.
        bool header = !c.header, user = !c.user;
        orv::Reference<beans::XPropertySet>(range->getFilterDescriptor(), orv::QUERY_THROW)
            ->getPropertyValue(u"ContainsHeader") >>= header;
        orv::Reference<beans::XPropertySet>(range, orv::QUERY_THROW)
            ->getPropertyValue(u"IsUserDefined") >>= user;
        EXPECT_EQ(header, c.header);
        EXPECT_EQ(user, c.user);
        const table::CellRangeAddress a = range->getDataArea();
        auto names = doc->getSheets()->getElementNames();
        // The sheet index of the data area is checked by looking up its name, which also ties the
        // index to the order in which the sheets are listed.
        EXPECT_EQ(utf8(names[a.Sheet]), c.sheetName);
    }
}

// Catches SheetLoadError alone, so another exception type still fails the test. The limits can be
// lowered by a caller and otherwise are the reader's defaults.
std::string loadError(const std::vector<sal_uInt8>& bytes, sheetkit::LoadLimits limits = {})
{
    try
    {
        sheetkit::readSpreadsheet(bytes.data(), bytes.size(), limits);
    }
    catch (const sheetkit::SheetLoadError& e)
    {
        return e.what();
    }
    // Contains none of the expected reasons, so a document that loads by mistake fails the search
    // and the word appears in the failure message.
    return "loaded";
}

TEST(SheetKit, RefusesBrokenAndUnsafeDocumentsWithAReason)
{
    struct Case
    {
        std::vector<sal_uInt8> bytes;
        const char* reason;
    };
    // The reason expected for this one and the next is the document type declaration itself,
    // whatever it declares.
    const std::string entity =
        R"(<?xml version="1.0"?><!DOCTYPE d [<!ENTITY e SYSTEM "file:///etc/passwd">]>)"
        R"(<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0">&e;</office:document-content>)";
    // Expanded, this would be just 8 * 10 = 80 characters, so the refusal cannot come from a size
    // limit.
    const std::string lol =
        R"(<?xml version="1.0"?><!DOCTYPE d [<!ENTITY a "aaaaaaaaaa"><!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;">]>)"
        R"(<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0">&b;</office:document-content>)";
    const std::string text = "not a zip at all";
    // Each entry breaks one rule. The filled block has counts that both fit the grid, but 1000000
    // * 1000 cells are far more than the default limit of 4 << 20 = 4194304. The last entry starts
    // its merge in column B: 1 + 16384 is one column past the grid, while the same span from
    // column A would fit.
    const Case cases[] = {
        {std::vector<sal_uInt8>(text.begin(), text.end()), "broken package"},
        {package(document(""), u"application/vnd.oasis.opendocument.text"),
         "no spreadsheet document"},
        {package(entity), "document type declaration"},
        {package(lol), "document type declaration"},
        {package("<office:document-content"), "not well-formed XML"},
        {package(document("<table:table table:name=\"S\"><table:table-row "
                          "table:number-rows-repeated=\"5000000\"/></table:table>")),
         "run past the sheet's last row"},
        {package(document(
             "<table:table table:name=\"S\"><table:table-row><table:table-cell "
             "table:number-columns-repeated=\"99999999999\"/></table:table-row></table:table>")),
         "run past the sheet's last column"},
        {package(
             document("<table:table table:name=\"S\"><table:table-row "
                      "table:number-rows-repeated=\"1000000\"><table:table-cell "
                      "office:value-type=\"float\" office:value=\"1\" "
                      "table:number-columns-repeated=\"1000\"/></table:table-row></table:table>")),
         "fills more than"},
        {package(document("<table:table table:name=\"S\"><table:table-row "
                          "table:number-rows-repeated=\"-3\"/></table:table>")),
         "is no count"},
        {package(
             document("<table:table table:name=\"S\"/><table:database-ranges><table:database-range "
                      "table:name=\"R\" "
                      "table:target-range-address=\"Nope.A1:Nope.B2\"/></table:database-ranges>")),
         "names no cell range"},
        {package(document("<table:table table:name=\"S\"/><table:table table:name=\"S\"/>")),
         "two sheets"},
        {package(document("<table:table table:name=\"S\"><table:table-row><table:table-cell "
                          "table:number-columns-spanned=\"0\"/></table:table-row></table:table>")),
         "a cell spans \"0\" columns"},
        {package(document("<table:table table:name=\"S\"><table:table-row><table:table-cell "
                          "table:number-rows-spanned=\"x\"/></table:table-row></table:table>")),
         "a cell spans \"x\" rows"},
        {package(document(
             "<table:table table:name=\"S\"><table:table-row><table:table-cell/><table:table-cell "
             "table:number-columns-spanned=\"16384\"/></table:table-row></table:table>")),
         "merged cells at B1 run past the sheet's grid"},
    };
    // The reasons are searched as parts of the message, so the reader may add details around them,
    // but rewording one of these phrases needs a change here too.
    for (const Case& c : cases)
        EXPECT_NE(loadError(c.bytes).find(c.reason), std::string::npos)
            << loadError(c.bytes) << " / expected: " << c.reason;
}

} // namespace
