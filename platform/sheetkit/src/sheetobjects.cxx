// The spreadsheet document's component API over a DocumentData: the desktop's loader, the
// document (a model the desktop's frames show, stored as OpenDocument), its sheets, cell ranges
// by position and by name, cursors, cells whose value, text and formula are written, the
// character, paragraph and background formatting of ranges, range queries, database ranges and
// number formats, and the document's view: its active sheet, selection and the row and
// clipboard commands. Every object shares the document's data.
#include "sheetobjects.hxx"

#include <com/tav/quor/beans/PropertyAttribute.hxx>
#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/beans/PropertyVetoException.hxx>
#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/container/XEnumeration.hxx>
#include <com/tav/quor/container/XEnumerationAccess.hxx>
#include <com/tav/quor/frame/XController.hxx>
#include <com/tav/quor/frame/XDispatch.hxx>
#include <com/tav/quor/frame/XDispatchProvider.hxx>
#include <com/tav/quor/frame/DispatchDescriptor.hxx>
#include <com/tav/quor/frame/XStatusListener.hxx>
#include <com/tav/quor/view/XSelectionChangeListener.hxx>
#include <com/tav/quor/frame/XLoadable.hxx>
#include <com/tav/quor/frame/XModel.hxx>
#include <com/tav/quor/frame/XStorable.hxx>
#include <com/tav/quor/io/IOException.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/IndexOutOfBoundsException.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/sheet/CellFlags.hxx>
#include <com/tav/quor/sheet/FormulaResult.hxx>
#include <com/tav/quor/sheet/XCellRangeAddressable.hxx>
#include <com/tav/quor/sheet/XCellRangeReferrer.hxx>
#include <com/tav/quor/sheet/XCellRangesQuery.hxx>
#include <com/tav/quor/sheet/XDatabaseRange.hxx>
#include <com/tav/quor/sheet/XDatabaseRanges.hxx>
#include <com/tav/quor/sheet/XSheetCellCursor.hxx>
#include <com/tav/quor/sheet/XSheetCellRanges.hxx>
#include <com/tav/quor/sheet/XSheetFilterDescriptor.hxx>
#include <com/tav/quor/sheet/XSpreadsheet.hxx>
#include <com/tav/quor/sheet/XSpreadsheetDocument.hxx>
#include <com/tav/quor/sheet/XSpreadsheetView.hxx>
#include <com/tav/quor/sheet/XSpreadsheets.hxx>
#include <com/tav/quor/sheet/XUsedAreaCursor.hxx>
#include <com/tav/quor/table/CellRangeAddress.hxx>
#include <com/tav/quor/table/XCell.hxx>
#include <com/tav/quor/text/ControlCharacter.hxx>
#include <com/tav/quor/text/XSimpleText.hxx>
#include <com/tav/quor/text/XTextCursor.hxx>
#include <com/tav/quor/util/Date.hxx>
#include <com/tav/quor/util/URL.hxx>
#include <com/tav/quor/view/XSelectionSupplier.hxx>
#include <com/tav/quor/util/NumberFormat.hxx>
#include <com/tav/quor/util/XNumberFormats.hxx>
#include <com/tav/quor/util/XModifiable.hxx>
#include <com/tav/quor/util/XNumberFormatsSupplier.hxx>
#include <comphelper/modelcontrollers.hxx>
#include <comphelper/namedvaluecollection.hxx>
#include <comphelper/propertysethelper.hxx>
#include <cppo/basemutex.hxx>
#include <cppo/compbase.hxx>
#include <cppo/silentproperties.hxx>
#include <cppo/implbase.hxx>
#include <cppo/supportsservice.hxx>
#include <osl/file.h>
#include <rtl/ref.hxx>
#include <storagekit/zipstorage.hxx>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <optional>

namespace sheetkit
{

namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace frame = com::tav::quor::frame;
namespace io = com::tav::quor::io;
namespace lang = com::tav::quor::lang;
namespace sheet = com::tav::quor::sheet;
namespace table = com::tav::quor::table;
namespace text = com::tav::quor::text;
namespace util = com::tav::quor::util;
namespace view = com::tav::quor::view;
using rtl::OUString;

namespace
{

using DocumentRef = std::shared_ptr<DocumentData>;

// Property access over Base (which implements XPropertySet among its interfaces) for
// properties that are read only, shared by every object that has properties.
template <class Base> class ReadOnlyProperties : public cppo::SilentProperties<Base>
{
public:
    using cppo::SilentProperties<Base>::SilentProperties;

    // No description of the properties is given here; FormattedRange and Cell override this with
    // one.
    orv::Reference<beans::XPropertySetInfo> getPropertySetInfo() override { return {}; }
    void setPropertyValue(const OUString& rName, const orv::Any&) override
    {
        // Called for its exception: a name the object does not have is reported as unknown, and
        // only an existing property as read only.
        getPropertyValue(rName);
        throw beans::PropertyVetoException(u"The property \"" + rName + u"\" is read only", {});
    }
    orv::Any getPropertyValue(const OUString& rName) override
    {
        if (auto a = property(rName))
            return *a;
        throw beans::UnknownPropertyException(rName, {});
    }

protected:
    // The value of a property the object has; nothing for a name it does not have.
    virtual std::optional<orv::Any> property(const OUString& rName) = 0;
};

// A property object over any set of interfaces; XPropertySet is added here, so the list of
// interfaces leaves it out.
template <class... Ifc>
using PropertyObject = ReadOnlyProperties<cppo::WeakImplHelper<Ifc..., beans::XPropertySet>>;

// ---- cell formatting as the office's properties set it

struct AttributeProperty
{
    // The name as the office spells it; attributeNamed compares it exactly, case included.
    const char16_t* name;
    CellAttribute attribute;
};

// The order matters to propertyTable, which lists these first so that a plain range can show them
// without the cell's own properties.
constexpr AttributeProperty ATTRIBUTE_PROPERTIES[] = {
    {u"CharFontName", CellAttribute::CharFontName},
    {u"CharFontNameAsian", CellAttribute::CharFontNameAsian},
    {u"CharHeight", CellAttribute::CharHeight},
    {u"CharHeightAsian", CellAttribute::CharHeightAsian},
    {u"CharWeight", CellAttribute::CharWeight},
    {u"CharWeightAsian", CellAttribute::CharWeightAsian},
    {u"CharPosture", CellAttribute::CharPosture},
    {u"CharPostureAsian", CellAttribute::CharPostureAsian},
    {u"CharColor", CellAttribute::CharColor},
    {u"ParaAdjust", CellAttribute::ParaAdjust},
    {u"CellBackColor", CellAttribute::CellBackColor}};

// The formatting properties, then the cell's own ones: what the office's invocation lists.
constexpr std::size_t RANGE_PROPERTY_COUNT = std::size(ATTRIBUTE_PROPERTIES);
// Builds the list once, on first use, and returns a pointer into a static vector, so it stays
// valid for as long as the property descriptions that use it.
const comphelper::PropertyMapEntry* propertyTable()
{
    static const std::vector<comphelper::PropertyMapEntry> aTable = []
    {
        std::vector<comphelper::PropertyMapEntry> a;
        for (const AttributeProperty& r : ATTRIBUTE_PROPERTIES)
        {
            // Whole 32-bit numbers are the default type, kept by posture and the colours below.
            // The switch names every attribute without a default branch, so that a compiler can
            // point out one added later and forgotten here.
            orv::Type aType = orv::typeOf<sal_Int32>();
            switch (r.attribute)
            {
            case CellAttribute::CharFontName:
            case CellAttribute::CharFontNameAsian:
                aType = orv::typeOf<OUString>();
                break;
            case CellAttribute::CharHeight:
            case CellAttribute::CharHeightAsian:
            case CellAttribute::CharWeight:
            case CellAttribute::CharWeightAsian:
                aType = orv::typeOf<float>();
                break;
            case CellAttribute::ParaAdjust:
                aType = orv::typeOf<sal_Int16>();
                break;
            case CellAttribute::CharPosture:
            case CellAttribute::CharPostureAsian:
            case CellAttribute::CharColor:
            case CellAttribute::CellBackColor:
                break;
            }
            a.push_back({r.name, sal_Int32(a.size()), aType, 0, 0});
        }
        // The two properties a single cell has beyond the formatting. They must stay last and in
        // step with the "+ 2" in propertyInfo; Cell::rangeProperty supplies their values.
        a.push_back({u"FormulaResultType", sal_Int32(a.size()),
                     orv::typeOf<table::CellContentType>(), beans::PropertyAttribute::READONLY, 0});
        a.push_back({u"NumberFormat", sal_Int32(a.size()), orv::typeOf<sal_Int32>(),
                     beans::PropertyAttribute::READONLY, 0});
        return a;
    }();
    return aTable.data();
}

orv::Reference<beans::XPropertySetInfo> propertyInfo(bool bCell)
{
    // Both descriptions read the same table: a range stops after the formatting properties, a cell
    // takes in the two that follow. They are made once and shared by all objects.
    static const rtl::Reference<comphelper::PropertySetInfo> xRange(
        new comphelper::PropertySetInfo(propertyTable(), RANGE_PROPERTY_COUNT));
    static const rtl::Reference<comphelper::PropertySetInfo> xCell(
        new comphelper::PropertySetInfo(propertyTable(), RANGE_PROPERTY_COUNT + 2));
    return bCell ? xCell.get() : xRange.get();
}

std::optional<CellAttribute> attributeNamed(const OUString& rName)
{
    for (const AttributeProperty& r : ATTRIBUTE_PROPERTIES)
        if (rName == r.name)
            return r.attribute;
    return std::nullopt;
}

// The office's font weights and the file's.
struct Weight
{
    // The office's number and the file's word or number for the same weight; attributeValue goes
    // from file to office, fileValue the other way.
    float office;
    const char* file;
};
// Sorted by weight. The file's "400" and "700" are missing on purpose: attributeValue treats them
// as "normal" and "bold", the words used when writing.
constexpr Weight WEIGHTS[] = {{50, "100"},   {60, "200"},     {75, "300"},
                              {90, "500"},   {100, "normal"}, {110, "600"},
                              {150, "bold"}, {175, "800"},    {200, "900"}};
// The index is the office's number for the posture, so 2 is "italic"; reordering would change what
// the property means.
constexpr const char* POSTURES[] = {"normal", "oblique", "italic"};
// The index is the office's number for the alignment, so 3 is "center". The file's "left" and
// "right" are read as 0 and 1 too but written as "start" and "end".
constexpr const char* ADJUSTS[] = {"start", "end", "justify", "center"};
// In points; used when a cell's style gives no height or one that cannot be read.
constexpr float DEFAULT_HEIGHT = 10.0f;
constexpr sal_Int32 AUTOMATIC_COLOR = -1;

// A length of the file ("12pt", "0.5cm") in points; nothing for another notation.
std::optional<double> points(const std::string& s)
{
    static constexpr std::pair<const char*, double> UNITS[] = {{"pt", 1.0},       {"cm", 72 / 2.54},
                                                               {"mm", 72 / 25.4}, {"in", 72.0},
                                                               {"pc", 12.0},      {"px", 0.75}};
    // strtod leaves pEnd at the first character after the number, and that rest must be exactly a
    // known unit. "0.5cm" gives 0.5 * 72 / 2.54, about 14.17 points; "12" without a unit and
    // "120%" give nothing, as does a unit without a number.
    char* pEnd = nullptr;
    const double f = std::strtod(s.c_str(), &pEnd);
    for (const auto& [pUnit, fFactor] : UNITS)
        if (pEnd != s.c_str() && std::strcmp(pEnd, pUnit) == 0 && std::isfinite(f))
            return f * fFactor;
    return std::nullopt;
}

sal_Int32 colorOf(const std::optional<std::string>& v)
{
    // Only the form "#rrggbb" is a colour; an absent value, "transparent" or any other word counts
    // as automatic. "#ff0000" gives 0xFF0000, that is 16711680.
    if (!v || v->size() != 7 || (*v)[0] != '#')
        return AUTOMATIC_COLOR;
    char* pEnd = nullptr;
    const long n = std::strtol(v->c_str() + 1, &pEnd, 16);
    return *pEnd ? AUTOMATIC_COLOR : sal_Int32(n);
}

std::string colorText(sal_Int32 n)
{
    // Eight characters hold the "#", six digits and the closing zero. The mask keeps the number to
    // six digits, and the padding writes 255 as "#0000ff".
    char aBuffer[8];
    std::snprintf(aBuffer, sizeof aBuffer, "#%06x", unsigned(n) & 0xFFFFFFu);
    return aBuffer;
}

// The attribute's value as the office's property gives it.
orv::Any attributeValue(CellAttribute e, const std::optional<std::string>& v)
{
    // An absent value and one the tables do not know both lead to a default, so a file with
    // unusual styles can still be read property by property.
    switch (e)
    {
    case CellAttribute::CharFontName:
    case CellAttribute::CharFontNameAsian:
    {
        std::string aName = v.value_or("");
        // A name may stand in quotes in the file; the office's property gives it without them.
        // Quotes are removed only when the same one is at both ends.
        if (aName.size() >= 2 && (aName.front() == '\'' || aName.front() == '"') &&
            aName.back() == aName.front())
            aName = aName.substr(1, aName.size() - 2);
        return orv::Any(OUString::fromUtf8(aName.c_str()));
    }
    case CellAttribute::CharHeight:
    case CellAttribute::CharHeightAsian:
        return orv::Any(float(v ? points(*v).value_or(DEFAULT_HEIGHT) : DEFAULT_HEIGHT));
    case CellAttribute::CharWeight:
    case CellAttribute::CharWeightAsian:
        // "400" and "700" match the entries for "normal" and "bold". A weight that is missing from
        // the table reads as 100, the normal one.
        for (const Weight& w : WEIGHTS)
            if (v && (*v == w.file || (*v == "400" && w.office == 100) ||
                      (*v == "700" && w.office == 150)))
                return orv::Any(w.office);
        return orv::Any(100.0f);
    case CellAttribute::CharPosture:
    case CellAttribute::CharPostureAsian:
        for (std::size_t i = 0; i < std::size(POSTURES); ++i)
            if (v == POSTURES[i])
                return orv::Any(sal_Int32(i));
        return orv::Any(sal_Int32(0));
    case CellAttribute::CharColor:
    case CellAttribute::CellBackColor:
        return orv::Any(colorOf(v));
    case CellAttribute::ParaAdjust:
        // The file knows both "left" and "right" and the direction-dependent "start" and "end";
        // both pairs give 0 and 1.
        if (v == "left")
            return orv::Any(sal_Int16(0));
        if (v == "right")
            return orv::Any(sal_Int16(1));
        for (std::size_t i = 0; i < std::size(ADJUSTS); ++i)
            if (v == ADJUSTS[i])
                return orv::Any(sal_Int16(i));
        return orv::Any(sal_Int16(0));
    }
    return {};
}

[[noreturn]] void badValue(const OUString& rName, const char16_t* pWhat)
{
    // The last argument is the position of the refused one, counted from 0: the value in
    // setPropertyValue(name, value).
    throw lang::IllegalArgumentException(u"\"" + rName + u"\" is " + pWhat, {}, 1);
}

// The office's property value as the file writes it; a value the file cannot keep is refused.
std::string fileValue(CellAttribute e, const OUString& rName, const orv::Any& a)
{
    double f = 0;
    OUString aText;
    // Numbers are read as a double and checked per attribute below. A value that is no number
    // leaves bNumber false, which each numeric attribute refuses.
    const bool bNumber = (a >>= f) && std::isfinite(f);
    switch (e)
    {
    case CellAttribute::CharFontName:
    case CellAttribute::CharFontNameAsian:
    {
        // An empty name is refused, and so are quotes and control characters: attributeValue
        // strips quotes when it reads a name back, so a name with them would not come back as it
        // was set.
        if (!(a >>= aText) || aText.isEmpty())
            badValue(rName, u"a font's name");
        for (sal_Int32 i = 0; i < aText.getLength(); ++i)
            if (aText[i] < 0x20 || aText[i] == u'\'' || aText[i] == u'"')
                badValue(rName, u"a font's name without quotes and control characters");
        // Unquoted: gnumeric takes quotes for part of the name.
        return aText.toUtf8().getStr();
    }
    case CellAttribute::CharHeight:
    case CellAttribute::CharHeightAsian:
        if (!bNumber || f <= 0 || f > 999.9)
            badValue(rName, u"a height in points above 0 and to 999.9");
        // The property is a float, so the value is narrowed first: 10.1 is written with the digits
        // of the float nearest to it, not with those of a double the property could never give
        // back.
        return shortestNumberText(double(float(f))) + "pt";
    case CellAttribute::CharWeight:
    case CellAttribute::CharWeightAsian:
    {
        if (!bNumber || f <= 0 || f > 200)
            badValue(rName, u"a font weight above 0 and to 200");
        // The file has nine steps, so a weight is written as the nearest one and may read back
        // differently: 140 becomes "bold" and reads as 150. On a tie the lighter step stays, since
        // only a smaller distance replaces it: 105 becomes "normal".
        const Weight* pNearest = &WEIGHTS[0];
        for (const Weight& w : WEIGHTS)
            if (std::fabs(w.office - f) < std::fabs(pNearest->office - f))
                pNearest = &w;
        return pNearest->file;
    }
    case CellAttribute::CharPosture:
    case CellAttribute::CharPostureAsian:
        // The number is used as an index into the table, so fractions and numbers outside it must
        // be refused before the conversion.
        if (!bNumber || f != std::floor(f) || f < 0 || f >= double(std::size(POSTURES)))
            badValue(rName, u"upright (0), oblique (1) or italic (2)");
        return POSTURES[std::size_t(f)];
    case CellAttribute::ParaAdjust:
        if (!bNumber || f != std::floor(f) || f < 0 || f >= double(std::size(ADJUSTS)))
            badValue(rName, u"left (0), right (1), justified (2) or centred (3)");
        return ADJUSTS[std::size_t(f)];
    case CellAttribute::CharColor:
    case CellAttribute::CellBackColor:
        if (!bNumber || f != std::floor(f) || f < -1 || f > 0xFFFFFF)
            badValue(rName, u"a colour 0xRRGGBB, or -1 for none");
        // -1 means no colour. A background is then written as "transparent", which colorOf reads
        // back as -1.
        if (f < 0)
            return e == CellAttribute::CellBackColor ? "transparent" : "";
        return colorText(sal_Int32(f));
    }
    return {};
}

table::CellRangeAddress makeAddress(sal_Int16 nSheet, sal_Int32 c1, sal_Int32 r1, sal_Int32 c2,
                                    sal_Int32 r2)
{
    return table::CellRangeAddress(nSheet, c1, r1, c2, r2);
}

table::CellRangeAddress wholeSheet(sal_Int16 nSheet)
{
    // Range addresses include their last column and row, hence the 1 taken from both sizes.
    return makeAddress(nSheet, 0, 0, MAXCOLCOUNT - 1, MAXROWCOUNT - 1);
}

bool isDateTime(const CellData& rCell)
{
    // The type is a set of flags, so one shared bit is enough: dates, times and date-times all
    // count.
    return (rCell.formatType & (util::NumberFormat::DATE | util::NumberFormat::TIME)) != 0;
}

bool matchesContentFlags(const CellData& rCell, sal_Int32 nFlags)
{
    // Tested before the kind of content, so that an otherwise empty cell with a note is found when
    // notes are asked for.
    if (rCell.annotation && (nFlags & sheet::CellFlags::ANNOTATION))
        return true;
    switch (rCell.kind)
    {
    case CellKind::Empty:
        return false;
    case CellKind::Value:
        // A number is either a date or time or a plain value, never both: asking for values alone
        // leaves out the cells formatted as dates.
        return (nFlags &
                (isDateTime(rCell) ? sheet::CellFlags::DATETIME : sheet::CellFlags::VALUE)) != 0;
    case CellKind::Text:
        return (nFlags & sheet::CellFlags::STRING) != 0;
    case CellKind::Formula:
        return (nFlags & sheet::CellFlags::FORMULA) != 0;
    }
    return false;
}

// The cells of a range that pass the test, as ranges of adjacent cells within each row.
std::vector<table::CellRangeAddress> selectCells(const SheetData& rSheet,
                                                 const table::CellRangeAddress& a,
                                                 const std::function<bool(const CellData&)>& rTest)
{
    std::vector<table::CellRangeAddress> aOut;
    // Walks the stored cells instead of every position, so a query over a whole sheet costs no
    // more than the cells it holds. Positions without a stored cell are never offered to the test.
    for (auto itRow = rSheet.rows.lower_bound(a.StartRow);
         itRow != rSheet.rows.end() && itRow->first <= a.EndRow; ++itRow)
    {
        bool bOpen = false;
        for (auto it = itRow->second.lower_bound(a.StartColumn);
             it != itRow->second.end() && it->first <= a.EndColumn; ++it)
        {
            if (!rTest(it->second))
            {
                bOpen = false;
                continue;
            }
            // A cell extends the last range only if it directly follows it; a gap in the map
            // starts a new one. With A1, B1 and D1 passing, the result is A1:B1 and D1. bOpen
            // starts false in each row, so ranges never join across rows.
            if (bOpen && aOut.back().EndColumn + 1 == it->first)
                aOut.back().EndColumn = it->first;
            else
                aOut.push_back(
                    makeAddress(a.Sheet, it->first, itRow->first, it->first, itRow->first));
            bOpen = true;
        }
    }
    return aOut;
}

bool anyContent(const SheetData& rSheet, sal_Int32 c1, sal_Int32 r1, sal_Int32 c2, sal_Int32 r2)
{
    // An empty area is allowed and holds nothing.
    if (c1 > c2 || r1 > r2)
        return false;
    for (auto itRow = rSheet.rows.lower_bound(r1); itRow != rSheet.rows.end() && itRow->first <= r2;
         ++itRow)
        for (auto it = itRow->second.lower_bound(c1); it != itRow->second.end() && it->first <= c2;
             ++it)
            if (it->second.kind != CellKind::Empty)
                return true;
    return false;
}

// ---- ranges

orv::Reference<table::XCell> makeCell(const DocumentRef& pDoc, sal_Int16 nSheet, sal_Int32 nColumn,
                                      sal_Int32 nRow);

// Steps through the cells of single-row ranges from left to right. The positions were fixed when
// it was made, while each cell object reads the document's present content.
class CellEnumeration : public cppo::WeakImplHelper<container::XEnumeration>
{
public:
    CellEnumeration(DocumentRef pDoc, std::vector<table::CellRangeAddress> aCells)
        : m_pDoc(std::move(pDoc)), m_aCells(std::move(aCells))
    {
    }
    bool hasMoreElements() override { return m_nRange < m_aCells.size(); }
    orv::Any nextElement() override
    {
        if (!hasMoreElements())
            throw container::NoSuchElementException(u"No more cells", {});
        // The cell is made before the position moves on. For B2:C2 (columns 1 to 2) the first call
        // gives B2 and raises the offset to 1; the second gives C2, raises it to 2, and 1 + 2 > 2
        // leads to the next range with the offset back at 0.
        const table::CellRangeAddress& a = m_aCells[m_nRange];
        orv::Any aRet(makeCell(m_pDoc, a.Sheet, a.StartColumn + m_nOffset, a.StartRow));
        if (a.StartColumn + ++m_nOffset > a.EndColumn)
        {
            ++m_nRange;
            m_nOffset = 0;
        }
        return aRet;
    }

private:
    DocumentRef m_pDoc;
    std::vector<table::CellRangeAddress> m_aCells; // single rows
    // The range and the offset in it name the next cell to give out; m_nRange equal to the number
    // of ranges means the end.
    std::size_t m_nRange = 0;
    sal_Int32 m_nOffset = 0;
};

class CellEnumerationAccess : public cppo::WeakImplHelper<container::XEnumerationAccess>
{
public:
    CellEnumerationAccess(DocumentRef pDoc, std::vector<table::CellRangeAddress> aCells)
        : m_pDoc(std::move(pDoc)), m_aCells(std::move(aCells))
    {
    }
    orv::Reference<container::XEnumeration> createEnumeration() override
    {
        // Every enumeration gets its own copy of the positions and starts from the first cell, so
        // several can run side by side.
        return new CellEnumeration(m_pDoc, m_aCells);
    }
    orv::Type getElementType() override { return orv::typeOf<table::XCell>(); }
    bool hasElements() override { return !m_aCells.empty(); }

private:
    DocumentRef m_pDoc;
    std::vector<table::CellRangeAddress> m_aCells;
};

orv::Reference<sheet::XSheetCellRange> makeRange(const DocumentRef& pDoc,
                                                 const table::CellRangeAddress& a);

// The result of a query: a fixed list of areas, whose cells are still read from the shared
// document. An empty list is a valid result and stands for nothing found.
class CellRanges : public cppo::WeakImplHelper<sheet::XSheetCellRanges>
{
public:
    CellRanges(DocumentRef pDoc, std::vector<table::CellRangeAddress> aRanges)
        : m_pDoc(std::move(pDoc)), m_aRanges(std::move(aRanges))
    {
    }
    sal_Int32 getCount() override { return sal_Int32(m_aRanges.size()); }
    orv::Any getByIndex(sal_Int32 nIndex) override
    {
        if (nIndex < 0 || nIndex >= getCount())
            throw lang::IndexOutOfBoundsException(OUString::number(nIndex), {});
        // Gives a range object even for an area of one cell, unlike getCellRangeByName, which
        // gives a cell there.
        return orv::Any(makeRange(m_pDoc, m_aRanges[std::size_t(nIndex)]));
    }
    orv::Type getElementType() override { return orv::typeOf<sheet::XSheetCellRange>(); }
    bool hasElements() override { return !m_aRanges.empty(); }
    orv::Reference<container::XEnumerationAccess> getCells() override
    {
        // The stored cells with content are looked up at the time of this call, not when the query
        // was made. selectCells gives single-row pieces, which is what CellEnumeration needs to
        // step by column alone.
        std::vector<table::CellRangeAddress> aCells;
        for (const table::CellRangeAddress& a : m_aRanges)
        {
            auto aPart = selectCells(m_pDoc->sheets[std::size_t(a.Sheet)], a,
                                     [](const CellData& c) { return c.kind != CellKind::Empty; });
            aCells.insert(aCells.end(), aPart.begin(), aPart.end());
        }
        return new CellEnumerationAccess(m_pDoc, std::move(aCells));
    }
    orv::Sequence<table::CellRangeAddress> getRangeAddresses() override
    {
        return orv::Sequence<table::CellRangeAddress>(m_aRanges.data(),
                                                      sal_Int32(m_aRanges.size()));
    }

private:
    DocumentRef m_pDoc;
    std::vector<table::CellRangeAddress> m_aRanges;
};

orv::Reference<sheet::XSpreadsheet> makeSheet(const DocumentRef& pDoc, sal_Int16 nSheet);

// What every cell range offers: its cells, sub-ranges, address, sheet and content queries.
// An object of a document's cells, which knows the document it belongs to.
class DocumentPart
{
public:
    // Lets SheetView::addressOf tell, through a dynamic_cast from any interface, whether a range
    // belongs to the view's document. Comparing the shared pointers compares the data itself.
    virtual const DocumentRef& document() const = 0;

protected:
    // Neither public nor virtual: these objects are owned through their reference-counted side,
    // and nothing can delete them through this base.
    ~DocumentPart() = default;
};

template <class... Ifc>
class RangeBase
    : public cppo::WeakImplHelper<Ifc..., sheet::XCellRangeAddressable, sheet::XCellRangesQuery>,
      public DocumentPart
{
public:
    const DocumentRef& document() const override { return m_pDoc; }
    RangeBase(DocumentRef pDoc, const table::CellRangeAddress& a)
        : m_pDoc(std::move(pDoc)), m_aAddress(a)
    {
    }

    orv::Reference<table::XCell> getCellByPosition(sal_Int32 nColumn, sal_Int32 nRow) override
    {
        // Positions count from the range's own first cell: in a range over B2:D4 position (0, 0)
        // is B2 and (2, 2) is D4, the last one allowed.
        checkInside(nColumn, nRow, nColumn, nRow);
        return makeCell(m_pDoc, m_aAddress.Sheet, m_aAddress.StartColumn + nColumn,
                        m_aAddress.StartRow + nRow);
    }
    orv::Reference<table::XCellRange> getCellRangeByPosition(sal_Int32 nLeft, sal_Int32 nTop,
                                                             sal_Int32 nRight,
                                                             sal_Int32 nBottom) override
    {
        checkInside(nLeft, nTop, nRight, nBottom);
        return makeRange(m_pDoc,
                         makeAddress(m_aAddress.Sheet, m_aAddress.StartColumn + nLeft,
                                     m_aAddress.StartRow + nTop, m_aAddress.StartColumn + nRight,
                                     m_aAddress.StartRow + nBottom));
    }
    // A name of the sheet's notation ("B3", "A1:C3", "Sheet1.B2"), absolute on the sheet and
    // inside this range: a cell for one cell, else a range.
    orv::Reference<table::XCellRange> getCellRangeByName(const OUString& rName) override
    {
        // A name without a sheet is looked up on this range's sheet. Unlike positions, names are
        // not relative: "B3" is the sheet's B3 in any range that contains it.
        const std::optional<RangeAddress> a = parseRangeName(
            *m_pDoc, std::u16string_view(rName.getStr(), std::size_t(rName.getLength())),
            m_aAddress.Sheet);
        // A name that cannot be read, one on another sheet and one reaching outside this range end
        // in the same exception.
        if (!a || a->sheet != m_aAddress.Sheet || a->startColumn < m_aAddress.StartColumn ||
            a->startRow < m_aAddress.StartRow || a->endColumn > m_aAddress.EndColumn ||
            a->endRow > m_aAddress.EndRow)
            throw orv::RuntimeException(u"No cell range of the sheet is named \"" + rName + u"\"",
                                        {});
        // A cell object offers the cell's value and text besides being a range, so callers asking
        // for one cell by name can query for those.
        if (a->startColumn == a->endColumn && a->startRow == a->endRow)
            return orv::Reference<table::XCellRange>(
                makeCell(m_pDoc, a->sheet, a->startColumn, a->startRow), orv::QUERY_THROW);
        return makeRange(
            m_pDoc, makeAddress(a->sheet, a->startColumn, a->startRow, a->endColumn, a->endRow));
    }
    orv::Reference<sheet::XSpreadsheet> getSpreadsheet() override
    {
        return makeSheet(m_pDoc, m_aAddress.Sheet);
    }
    table::CellRangeAddress getRangeAddress() override { return m_aAddress; }

    orv::Reference<sheet::XSheetCellRanges> queryContentCells(sal_Int16 nFlags) override
    {
        return ranges(selectCells(sheetData(), m_aAddress,
                                  [nFlags](const CellData& c)
                                  { return matchesContentFlags(c, nFlags); }));
    }
    orv::Reference<sheet::XSheetCellRanges> queryFormulaCells(sal_Int32 nResultFlags) override
    {
        return ranges(selectCells(sheetData(), m_aAddress,
                                  [nResultFlags](const CellData& c)
                                  {
                                      // A formula counts as a text or as a value by its stored
                                      // result; other result flags select nothing.
                                      return c.kind == CellKind::Formula &&
                                             (nResultFlags &
                                              (c.textResult ? sheet::FormulaResult::STRING
                                                            : sheet::FormulaResult::VALUE)) != 0;
                                  }));
    }
    orv::Reference<sheet::XSheetCellRanges>
    queryIntersection(const table::CellRangeAddress& r) override
    {
        const table::CellRangeAddress a = m_aAddress;
        std::vector<table::CellRangeAddress> aOut;
        // The overlap runs from the larger start to the smaller end. Without an overlap a start
        // lies beyond its end, and the result holds no range.
        const table::CellRangeAddress i = makeAddress(
            a.Sheet, std::max(a.StartColumn, r.StartColumn), std::max(a.StartRow, r.StartRow),
            std::min(a.EndColumn, r.EndColumn), std::min(a.EndRow, r.EndRow));
        if (r.Sheet == a.Sheet && i.StartColumn <= i.EndColumn && i.StartRow <= i.EndRow)
            aOut.push_back(i);
        return ranges(std::move(aOut));
    }

protected:
    // Looked up on every use instead of being kept as a reference, so the object holds no pointer
    // into the list of sheets.
    const SheetData& sheetData() const { return m_pDoc->sheets[std::size_t(m_aAddress.Sheet)]; }
    orv::Reference<sheet::XSheetCellRanges> ranges(std::vector<table::CellRangeAddress> a) const
    {
        return new CellRanges(m_pDoc, std::move(a));
    }
    void checkInside(sal_Int32 c1, sal_Int32 r1, sal_Int32 c2, sal_Int32 r2) const
    {
        // All four positions count from 0 and include the last cell, so the largest column allowed
        // is nColumns - 1. Checking that the start is not after the end leaves two comparisons for
        // each side.
        const sal_Int32 nColumns = m_aAddress.EndColumn - m_aAddress.StartColumn + 1;
        const sal_Int32 nRows = m_aAddress.EndRow - m_aAddress.StartRow + 1;
        if (c1 < 0 || r1 < 0 || c1 > c2 || r1 > r2 || c2 >= nColumns || r2 >= nRows)
            throw lang::IndexOutOfBoundsException(u"The cell position lies outside the range", {});
    }

    // Shared with the document. When the document loads another file it takes new data, and a
    // range made before goes on with the old; SheetView::addressOf then refuses it as foreign.
    DocumentRef m_pDoc;
    // Absolute on the sheet, both ends included. A cursor changes it after it was made, and
    // everything above then works on the new area.
    table::CellRangeAddress m_aAddress;
};

// A range whose cells' formatting is read (from its first cell) and written (to each of its
// cells) by the office's property names.
template <class Base> class FormattedRange : public ReadOnlyProperties<Base>
{
public:
    using ReadOnlyProperties<Base>::ReadOnlyProperties;

    orv::Reference<beans::XPropertySetInfo> getPropertySetInfo() override
    {
        return propertyInfo(false);
    }
    void setPropertyValue(const OUString& rName, const orv::Any& rValue) override
    {
        // Names that are no formatting go to the base class, which throws for every one of them:
        // read only if the object has it, unknown if not.
        const std::optional<CellAttribute> e = attributeNamed(rName);
        if (!e)
            return ReadOnlyProperties<Base>::setPropertyValue(rName, rValue);
        // Converted before the document is touched, so a value of the wrong kind is refused
        // without any change.
        const std::string aValue = fileValue(*e, rName, rValue);
        const table::CellRangeAddress& a = this->m_aAddress;
        try
        {
            setCellAttribute(
                *this->m_pDoc,
                RangeAddress{a.Sheet, a.StartColumn, a.StartRow, a.EndColumn, a.EndRow}, *e,
                aValue);
        }
        catch (const SheetEditError& x)
        {
            // The model reports refusals with its own exception type; callers of the component API
            // expect one of the API's.
            throw lang::IllegalArgumentException(OUString::fromUtf8(x.what()), {}, 1);
        }
    }

protected:
    std::optional<orv::Any> property(const OUString& rName) override
    {
        // A range with mixed formatting answers for its first cell alone. effectiveCellStyle is
        // asked for the position, not for a stored cell, so this works where the sheet holds none.
        const table::CellRangeAddress& a = this->m_aAddress;
        if (const std::optional<CellAttribute> e = attributeNamed(rName))
            return attributeValue(
                *e, cellStyleAttribute(
                        *this->m_pDoc,
                        effectiveCellStyle(this->sheetData(), a.StartColumn, a.StartRow), *e));
        return rangeProperty(rName);
    }
    // The range's other properties.
    virtual std::optional<orv::Any> rangeProperty(const OUString&) { return std::nullopt; }
};

// ---- cells

// Text a file can keep: no control characters but tab and line ends, no unpaired surrogates.
bool isStorableText(const OUString& rText)
{
    for (sal_Int32 i = 0; i < rText.getLength(); ++i)
    {
        const char16_t c = rText[i];
        // These characters have no place in an XML document, and a text holding one would end up
        // in the stored file.
        if ((c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || c == 0xFFFE || c == 0xFFFF)
            return false;
        // A character beyond 0xFFFF is two units, a high and a low surrogate: D83D DE00 is
        // accepted and both are passed. A high one at the end of the text, or before anything but
        // a low one, is refused, and so is a low one on its own below.
        if (c >= 0xD800 && c <= 0xDBFF)
        {
            if (i + 1 >= rText.getLength() || rText[i + 1] < 0xDC00 || rText[i + 1] > 0xDFFF)
                return false;
            ++i;
        }
        else if (c >= 0xDC00 && c <= 0xDFFF)
            return false;
    }
    return true;
}

std::u16string str(const OUString& r)
{
    return std::u16string(r.getStr(), std::size_t(r.getLength()));
}

OUString ou(const std::u16string& r)
{
    return OUString(r.data(), sal_Int32(r.size()));
}

// A cell, also a range of one cell: its value, text and formula read and written. A write
// replaces what the cell held (its note stays) and marks the document modified.
class Cell
    : public FormattedRange<
          RangeBase<sheet::XSheetCellRange, table::XCell, text::XSimpleText, beans::XPropertySet>>
{
public:
    // The address has the same start and end, so all that RangeBase and FormattedRange offer works
    // on this one cell. Making the object adds nothing to the sheet; a write does.
    Cell(DocumentRef pDoc, sal_Int16 nSheet, sal_Int32 nColumn, sal_Int32 nRow)
        : FormattedRange(std::move(pDoc), makeAddress(nSheet, nColumn, nRow, nColumn, nRow))
    {
    }

    double getValue() override
    {
        // The cell is looked up at each call, so the object sees changes made through others. A
        // position without a stored cell reads as 0.
        const CellData* p = data();
        return p ? p->value : 0.0;
    }
    void setValue(double fValue) override
    {
        // Infinities and NaN have no notation in a cell and are refused before anything is
        // replaced.
        if (!std::isfinite(fValue))
            throw lang::IllegalArgumentException(u"A cell's value is a finite number", {}, 0);
        // Starts from emptied() so that a former text or formula leaves nothing behind, while the
        // note, merging and style stay. The text is set together with the value, because getString
        // reads the text alone. The type becomes a plain number, even if the cell held a date.
        CellData aCell = emptied();
        aCell.kind = CellKind::Value;
        aCell.valueType = ValueType::Float;
        aCell.value = fValue;
        aCell.formatType = util::NumberFormat::NUMBER;
        const std::string aText = shortestNumberText(fValue);
        aCell.text.assign(aText.begin(), aText.end());
        store(std::move(aCell));
    }
    table::CellContentType getType() override
    {
        const CellData* p = data();
        // A position without a stored cell and a stored cell without content are both empty to
        // callers; the second exists to carry a style, a note or the like.
        switch (p ? p->kind : CellKind::Empty)
        {
        case CellKind::Empty:
            return table::CellContentType_EMPTY;
        case CellKind::Value:
            return table::CellContentType_VALUE;
        case CellKind::Text:
            return table::CellContentType_TEXT;
        case CellKind::Formula:
            return table::CellContentType_FORMULA;
        }
        return table::CellContentType_EMPTY;
    }
    // What the cell's input line shows: a formula's text, else the number or text held.
    OUString getFormula() override
    {
        const CellData* p = data();
        if (!p)
            return {};
        switch (p->kind)
        {
        case CellKind::Empty:
            return {};
        case CellKind::Value:
            return OUString::fromUtf8(shortestNumberText(p->value).c_str());
        case CellKind::Text:
            return ou(p->text);
        case CellKind::Formula:
            // The model keeps formulas in the file's notation, and callers see them in the
            // office's; setFormula converts the other way.
            return ou(formulaFromFile(p->formula));
        }
        return {};
    }
    // Input as typed: "=..." a formula (kept without a result: nothing is calculated here), a
    // number a value, other text a text, nothing an empty cell.
    void setFormula(const OUString& rFormula) override
    {
        checkText(rFormula, 0);
        // A lone "=" is too short for a formula and ends up as text.
        if (rFormula.getLength() > 1 && rFormula[0] == u'=')
        {
            CellData aCell = emptied();
            aCell.kind = CellKind::Formula;
            aCell.formula = formulaForFile(str(rFormula));
            store(std::move(aCell));
            return;
        }
        // Spaces around a number are ignored for the test, but a text is stored as it was typed: "
        // 12 " gives the value 12, " a " keeps its spaces.
        const std::string aNumber = rFormula.trim().toUtf8().getStr();
        char* pEnd = nullptr;
        const double f = std::strtod(aNumber.c_str(), &pEnd);
        // strtod would also take "inf", "nan" and hexadecimal numbers, so the characters are
        // limited first. The whole input must be used up: "1e" and "1-2" stay texts, and so does
        // "1e999", which is infinite.
        if (!aNumber.empty() && aNumber.find_first_not_of("0123456789+-.eE") == std::string::npos &&
            pEnd && *pEnd == 0 && std::isfinite(f))
            setValue(f);
        else
            setString(rFormula);
    }

    OUString getString() override
    {
        const CellData* p = data();
        return p ? ou(p->text) : OUString();
    }
    void setString(const OUString& rText) override
    {
        checkText(rText, 0);
        // Nothing is interpreted here: "12" is stored as a text, unlike in setFormula. An empty
        // text leaves the kind empty, and store() then removes the cell if it carries nothing
        // else.
        CellData aCell = emptied();
        if (!rText.isEmpty())
        {
            aCell.kind = CellKind::Text;
            aCell.valueType = ValueType::String;
            aCell.text = str(rText);
        }
        store(std::move(aCell));
    }
    // The cell's text is its one range: replaced when absorbed, else added at its end.
    void insertString(const orv::Reference<text::XTextRange>& xRange, const OUString& rText,
                      bool bAbsorb) override
    {
        // Two references mean the same object when their XInterface is the same; comparing the
        // pointers of two different interfaces would not tell. Ranges of other cells are refused.
        if (orv::Reference<orv::XInterface>(xRange, orv::QUERY) !=
            orv::Reference<orv::XInterface>(static_cast<table::XCell*>(this), orv::QUERY))
            throw lang::IllegalArgumentException(u"The range is not this cell's text", {}, 0);
        // The added text is checked alone first, so that the exception names this method's
        // argument; setString checks the whole again. The result is a text even if the cell held a
        // number: 12 with "a" added becomes "12a".
        checkText(rText, 1);
        setString(bAbsorb ? rText : getString() + rText);
    }
    void insertControlCharacter(const orv::Reference<text::XTextRange>& xRange,
                                sal_Int16 nCharacter, bool bAbsorb) override
    {
        // Paragraph and line breaks both become a newline in the cell's text; other control
        // characters are refused.
        if (nCharacter != text::ControlCharacter::PARAGRAPH_BREAK &&
            nCharacter != text::ControlCharacter::LINE_BREAK)
            throw lang::IllegalArgumentException(u"A cell's text breaks only its lines", {}, 1);
        insertString(xRange, u"\n", bAbsorb);
    }
    // noCursors never returns, so no result is needed.
    orv::Reference<text::XTextCursor> createTextCursor() override { noCursors(); }
    orv::Reference<text::XTextCursor>
    createTextCursorByRange(const orv::Reference<text::XTextRange>&) override
    {
        noCursors();
    }

    orv::Reference<beans::XPropertySetInfo> getPropertySetInfo() override
    {
        // A cell lists the formatting and its two own properties, where a plain range lists the
        // formatting alone.
        return propertyInfo(true);
    }

protected:
    std::optional<orv::Any> rangeProperty(const OUString& rName) override
    {
        const CellData* p = data();
        // Answers for cells of any kind: without a text result, and without a stored cell at all,
        // the type is a value.
        if (rName == u"FormulaResultType")
            return orv::Any(p && p->textResult ? table::CellContentType_TEXT
                                               : table::CellContentType_VALUE);
        // The format's key is its set of type flags, which NumberFormats::getByKey turns back into
        // a "Type" property.
        if (rName == u"NumberFormat")
            return orv::Any(sal_Int32(p ? p->formatType : util::NumberFormat::NUMBER));
        return std::nullopt;
    }

private:
    const CellData* data() const
    {
        // Null when the sheet stores no cell here. The pointer leads into the document's map, so
        // it must not be used after a write that may remove the cell; the methods here fetch it
        // anew.
        return sheetData().find(m_aAddress.StartColumn, m_aAddress.StartRow);
    }
    // A cell of nothing but the note, validation, merging and formatting this one carries.
    CellData emptied() const
    {
        CellData aCell;
        const CellData* p = data();
        aCell.annotation = p && p->annotation;
        // These fields belong to the place and not to its content. Dropping the spans or the
        // covered mark would break up merged cells as soon as one of them is written.
        if (p)
        {
            aCell.annotationXml = p->annotationXml;
            aCell.validation = p->validation;
            aCell.shapesXml = p->shapesXml;
            aCell.columnsSpanned = p->columnsSpanned;
            aCell.rowsSpanned = p->rowsSpanned;
            aCell.covered = p->covered;
        }
        // A cell not stored yet takes the style its position shows through the row formatting, so
        // that storing it does not change how it looks.
        aCell.style =
            p ? p->style : rowCellStyle(sheetData(), m_aAddress.StartColumn, m_aAddress.StartRow);
        return aCell;
    }
    void store(CellData aCell)
    {
        SheetData& rSheet = m_pDoc->sheets[std::size_t(m_aAddress.Sheet)];
        const sal_Int32 nColumn = m_aAddress.StartColumn;
        const sal_Int32 nRow = m_aAddress.StartRow;
        m_pDoc->modified = true;
        // A cell that says no more than the row formatting already does is removed instead of
        // stored. An empty cell with a style of its own must stay, or the position would fall back
        // to the row's style.
        if (aCell.kind == CellKind::Empty && !aCell.annotation && aCell.validation.empty() &&
            aCell.shapesXml.empty() && !aCell.covered && aCell.columnsSpanned == 1 &&
            aCell.rowsSpanned == 1 && aCell.style == rowCellStyle(rSheet, nColumn, nRow))
        {
            auto it = rSheet.rows.find(nRow);
            // A row without cells is dropped as well. The used area is left as it is, since
            // finding a smaller one would mean searching the sheet.
            if (it != rSheet.rows.end() && it->second.erase(nColumn) && it->second.empty())
                rSheet.rows.erase(it);
            return;
        }
        rSheet.rows[nRow][nColumn] = std::move(aCell);
        rSheet.usedEndColumn = std::max(rSheet.usedEndColumn, nColumn);
        rSheet.usedEndRow = std::max(rSheet.usedEndRow, nRow);
    }
    void checkText(const OUString& rText, sal_Int16 nArgument) const
    {
        // nArgument is the position of the text among the calling method's arguments, so the
        // exception points to the right one.
        if (!isStorableText(rText))
            throw lang::IllegalArgumentException(
                u"The text holds characters a spreadsheet cannot keep", {}, nArgument);
    }
    [[noreturn]] static void noCursors()
    {
        throw orv::RuntimeException(u"A cell's text is read and written whole: it has no cursors",
                                    {});
    }
};

orv::Reference<table::XCell> makeCell(const DocumentRef& pDoc, sal_Int16 nSheet, sal_Int32 nColumn,
                                      sal_Int32 nRow)
{
    // Each call makes a new object over the same data; two objects for one cell differ as objects
    // but read and write the same content.
    return new Cell(pDoc, nSheet, nColumn, nRow);
}

class CellRange : public FormattedRange<RangeBase<sheet::XSheetCellRange, beans::XPropertySet>>
{
public:
    using FormattedRange::FormattedRange;
};

// A range that can be moved and resized after it was made. The methods change only m_aAddress,
// never the sheet, and the inherited queries, positions and formatting follow the new area.
class CellCursor
    : public FormattedRange<
          RangeBase<sheet::XSheetCellCursor, sheet::XUsedAreaCursor, beans::XPropertySet>>
{
public:
    using FormattedRange::FormattedRange;

    void expandToEntireRows() override
    {
        // The width set here is the one copyBlock tests for whole rows, so a selection made from
        // this cursor copies the row formatting too.
        m_aAddress.StartColumn = 0;
        m_aAddress.EndColumn = MAXCOLCOUNT - 1;
    }

    void collapseToSize(sal_Int32 nColumns, sal_Int32 nRows) override
    {
        if (nColumns < 1 || nRows < 1 || m_aAddress.StartColumn + nColumns > MAXCOLCOUNT ||
            m_aAddress.StartRow + nRows > MAXROWCOUNT)
            throw orv::RuntimeException(u"The size lies outside the sheet", {});
        // The first cell stays and the size is counted from it, so the range may grow as well as
        // shrink: B2 with 2 columns and 3 rows becomes B2:C4.
        m_aAddress.EndColumn = m_aAddress.StartColumn + nColumns - 1;
        m_aAddress.EndRow = m_aAddress.StartRow + nRows - 1;
    }
    // Grows the range while any cell touching it (diagonals included) has content.
    void collapseToCurrentRegion() override
    {
        const SheetData& rSheet = sheetData();
        table::CellRangeAddress& a = m_aAddress;
        // Each pass tries all four sides by one line and the loop ends when none has grown. With
        // A1:B2 and C3 filled and the cursor on A1, the first pass reaches A1:B2, the second A1:C3
        // because C3 touches B2 diagonally, and the third finds nothing.
        for (bool bGrown = true; bGrown;)
        {
            bGrown = false;
            // One line wider than the range on each side, held inside the sheet: this is what
            // brings in the diagonal neighbours.
            const sal_Int32 c1 = std::max(a.StartColumn - 1, sal_Int32(0));
            const sal_Int32 c2 = std::min(a.EndColumn + 1, MAXCOLCOUNT - 1);
            const sal_Int32 r1 = std::max(a.StartRow - 1, sal_Int32(0));
            const sal_Int32 r2 = std::min(a.EndRow + 1, MAXROWCOUNT - 1);
            // Each side is tested for being at the sheet's edge first, since there is no line
            // beyond it to look at.
            if (a.StartRow > 0 && anyContent(rSheet, c1, a.StartRow - 1, c2, a.StartRow - 1))
                --a.StartRow, bGrown = true;
            if (a.EndRow < MAXROWCOUNT - 1 &&
                anyContent(rSheet, c1, a.EndRow + 1, c2, a.EndRow + 1))
                ++a.EndRow, bGrown = true;
            if (a.StartColumn > 0 &&
                anyContent(rSheet, a.StartColumn - 1, r1, a.StartColumn - 1, r2))
                --a.StartColumn, bGrown = true;
            if (a.EndColumn < MAXCOLCOUNT - 1 &&
                anyContent(rSheet, a.EndColumn + 1, r1, a.EndColumn + 1, r2))
                ++a.EndColumn, bGrown = true;
        }
    }
    void gotoEndOfUsedArea(bool bExpand) override
    {
        const SheetData& rSheet = sheetData();
        // The used ends may be below 0, for instance after deleteRows took the only used rows; the
        // cursor then goes to the first cell.
        const sal_Int32 nColumn = std::max(rSheet.usedEndColumn, sal_Int32(0));
        const sal_Int32 nRow = std::max(rSheet.usedEndRow, sal_Int32(0));
        if (!bExpand)
            m_aAddress.StartColumn = nColumn, m_aAddress.StartRow = nRow;
        m_aAddress.EndColumn = nColumn;
        m_aAddress.EndRow = nRow;
    }
};

// A sheet acts as the range of all its cells: the range methods are passed on to one CellRange
// over the whole sheet. What it adds is making cursors and telling whether it is visible; it has
// no formatting properties of its own.
class Sheet : public PropertyObject<sheet::XSpreadsheet, sheet::XCellRangeAddressable,
                                    sheet::XCellRangesQuery>,
              public DocumentPart
{
public:
    const DocumentRef& document() const override { return m_pDoc; }
    Sheet(DocumentRef pDoc, sal_Int16 nSheet)
        : m_aRange(new CellRange(pDoc, wholeSheet(nSheet))), m_pDoc(std::move(pDoc)),
          m_nSheet(nSheet)
    {
    }

    orv::Reference<sheet::XSheetCellCursor> createCursor() override
    {
        return new CellCursor(m_pDoc, wholeSheet(m_nSheet));
    }
    orv::Reference<sheet::XSheetCellCursor>
    createCursorByRange(const orv::Reference<sheet::XSheetCellRange>& xRange) override
    {
        // The range is reduced to its address, so any object that can tell one will do, whatever
        // class it has.
        orv::Reference<sheet::XCellRangeAddressable> xAddress(xRange, orv::QUERY);
        if (!xAddress.is())
            throw orv::RuntimeException(u"A cursor is made over a cell range of the sheet", {});
        const table::CellRangeAddress a = xAddress->getRangeAddress();
        if (a.Sheet != m_nSheet)
            throw orv::RuntimeException(u"The range lies on another sheet", {});
        // The cursor takes a copy of the address; moving it later leaves the given range as it
        // was.
        return new CellCursor(m_pDoc, a);
    }
    orv::Reference<sheet::XSpreadsheet> getSpreadsheet() override { return this; }
    orv::Reference<table::XCell> getCellByPosition(sal_Int32 c, sal_Int32 r) override
    {
        return m_aRange->getCellByPosition(c, r);
    }
    orv::Reference<table::XCellRange> getCellRangeByPosition(sal_Int32 l, sal_Int32 t, sal_Int32 r,
                                                             sal_Int32 b) override
    {
        return m_aRange->getCellRangeByPosition(l, t, r, b);
    }
    orv::Reference<table::XCellRange> getCellRangeByName(const OUString& rName) override
    {
        return m_aRange->getCellRangeByName(rName);
    }
    table::CellRangeAddress getRangeAddress() override { return m_aRange->getRangeAddress(); }
    orv::Reference<sheet::XSheetCellRanges> queryContentCells(sal_Int16 n) override
    {
        return m_aRange->queryContentCells(n);
    }
    orv::Reference<sheet::XSheetCellRanges> queryFormulaCells(sal_Int32 n) override
    {
        return m_aRange->queryFormulaCells(n);
    }
    orv::Reference<sheet::XSheetCellRanges>
    queryIntersection(const table::CellRangeAddress& a) override
    {
        return m_aRange->queryIntersection(a);
    }

protected:
    std::optional<orv::Any> property(const OUString& rName) override
    {
        // Can be read but not set: ReadOnlyProperties refuses the write.
        if (rName == u"IsVisible")
            return orv::Any(m_pDoc->sheets[std::size_t(m_nSheet)].visible);
        return std::nullopt;
    }

private:
    rtl::Reference<CellRange> m_aRange;
    DocumentRef m_pDoc;
    sal_Int16 m_nSheet;
};

orv::Reference<sheet::XSheetCellRange> makeRange(const DocumentRef& pDoc,
                                                 const table::CellRangeAddress& a)
{
    return new CellRange(pDoc, a);
}

orv::Reference<sheet::XSpreadsheet> makeSheet(const DocumentRef& pDoc, sal_Int16 nSheet)
{
    return new Sheet(pDoc, nSheet);
}

// ---- named collections

template <class Ifc> class NameCollection : public cppo::WeakImplHelper<Ifc>
{
public:
    // The names are copied when the collection is made, so it lists the document as it was then.
    // Documents make a new collection on each request.
    NameCollection(DocumentRef pDoc, std::vector<std::u16string> aNames, orv::Type aType)
        : m_pDoc(std::move(pDoc)), m_aNames(std::move(aNames)), m_aType(aType)
    {
    }
    orv::Any getByName(const OUString& rName) override
    {
        // The position of a name is what element() receives, so the derived classes must give the
        // names in the order of the document's own list.
        const sal_Int32 n = indexOf(rName);
        if (n < 0)
            throw container::NoSuchElementException(rName, {});
        return element(n);
    }
    orv::Sequence<OUString> getElementNames() override
    {
        std::vector<OUString> a;
        for (const std::u16string& s : m_aNames)
            a.emplace_back(s.data(), sal_Int32(s.size()));
        return orv::Sequence<OUString>(a.data(), sal_Int32(a.size()));
    }
    bool hasByName(const OUString& rName) override { return indexOf(rName) >= 0; }
    orv::Type getElementType() override { return m_aType; }
    bool hasElements() override { return !m_aNames.empty(); }

protected:
    virtual orv::Any element(sal_Int32 nIndex) = 0;
    DocumentRef m_pDoc;

private:
    sal_Int32 indexOf(const OUString& rName) const
    {
        const std::u16string_view aName(rName.getStr(), std::size_t(rName.getLength()));
        // Compares exactly, case included; of two equal names the first is found.
        for (std::size_t i = 0; i < m_aNames.size(); ++i)
            if (m_aNames[i] == aName)
                return sal_Int32(i);
        return -1;
    }
    std::vector<std::u16string> m_aNames;
    orv::Type m_aType;
};

std::vector<std::u16string> sheetNames(const DocumentData& rDoc)
{
    // In the document's order, since the index of a name serves as the sheet's number.
    std::vector<std::u16string> a;
    for (const SheetData& s : rDoc.sheets)
        a.push_back(s.name);
    return a;
}

std::vector<std::u16string> rangeNames(const DocumentData& rDoc)
{
    std::vector<std::u16string> a;
    for (const DatabaseRangeData& r : rDoc.databaseRanges)
        a.push_back(r.name);
    return a;
}

class Sheets : public NameCollection<sheet::XSpreadsheets>
{
public:
    explicit Sheets(const DocumentRef& pDoc)
        : NameCollection(pDoc, sheetNames(*pDoc), orv::typeOf<sheet::XSpreadsheet>())
    {
    }

protected:
    // A sheet's place in the list of names is its number in range addresses.
    orv::Any element(sal_Int32 n) override { return orv::Any(makeSheet(m_pDoc, sal_Int16(n))); }
};

// An object whose one property is a fixed value.
template <class T, class... Ifc> class SingleProperty : public PropertyObject<Ifc...>
{
public:
    // The name is kept as a pointer, so it must outlive the object; the uses here pass string
    // literals.
    SingleProperty(const char16_t* pName, T aValue) : m_pName(pName), m_aValue(aValue) {}

protected:
    std::optional<orv::Any> property(const OUString& rName) override
    {
        if (rName == m_pName)
            return orv::Any(m_aValue);
        return std::nullopt;
    }

private:
    const char16_t* m_pName;
    T m_aValue;
};

class DatabaseRange : public PropertyObject<sheet::XDatabaseRange, sheet::XCellRangeReferrer>
{
public:
    DatabaseRange(DocumentRef pDoc, const DatabaseRangeData& rData)
        : m_pDoc(std::move(pDoc)), m_rData(rData)
    {
    }
    table::CellRangeAddress getDataArea() override
    {
        // The model's address and the API's both include the last column and row, so the numbers
        // go over unchanged.
        return makeAddress(m_rData.sheet, m_rData.startColumn, m_rData.startRow, m_rData.endColumn,
                           m_rData.endRow);
    }
    orv::Reference<sheet::XSheetFilterDescriptor> getFilterDescriptor() override
    {
        // The descriptor tells just whether the first row is a header, and holds the answer from
        // the moment it was asked for.
        return new SingleProperty<bool, sheet::XSheetFilterDescriptor>(u"ContainsHeader",
                                                                       m_rData.containsHeader);
    }
    orv::Reference<table::XCellRange> getReferredCells() override
    {
        return makeRange(m_pDoc, getDataArea());
    }

protected:
    std::optional<orv::Any> property(const OUString& rName) override
    {
        if (rName == u"IsUserDefined")
            return orv::Any(m_rData.userDefined);
        return std::nullopt;
    }

private:
    DocumentRef m_pDoc;
    const DatabaseRangeData& m_rData;
};

class DatabaseRanges : public NameCollection<sheet::XDatabaseRanges>
{
public:
    explicit DatabaseRanges(const DocumentRef& pDoc)
        : NameCollection(pDoc, rangeNames(*pDoc), orv::typeOf<sheet::XDatabaseRange>())
    {
    }

protected:
    orv::Any element(sal_Int32 n) override
    {
        return orv::Any(orv::Reference<sheet::XDatabaseRange>(
            new DatabaseRange(m_pDoc, m_pDoc->databaseRanges[std::size_t(n)])));
    }
};

// ---- number formats: a format's key is its type flags

class NumberFormats : public cppo::WeakImplHelper<util::XNumberFormats>
{
public:
    orv::Reference<beans::XPropertySet> getByKey(sal_Int32 nKey) override
    {
        // The key must fit the sal_Int16 of "Type", hence the upper limit. A key outside it gives
        // an empty reference, not an exception. Any other number is accepted, whether or not a
        // cell uses it.
        if (nKey < 0 || nKey > 0x7fff)
            return {};
        return new SingleProperty<sal_Int16>(u"Type", sal_Int16(nKey));
    }
    // the keys hold no codes: none is found, none is added
    sal_Int32 queryKey(const OUString&, const lang::Locale&, bool) override { return -1; }
    sal_Int32 addNew(const OUString& rCode, const lang::Locale&) override
    {
        // Refused aloud, so that a caller does not go on with a key that stands for no format
        // code.
        throw orv::RuntimeException(u"the document's number formats take no format code: " + rCode,
                                    static_cast<cppo::OWeakObject*>(this));
    }
};

// ---- document

using DocumentBase =
    cppo::WeakComponentImplHelper<sheet::XSpreadsheetDocument, util::XNumberFormatsSupplier,
                                  beans::XPropertySet, frame::XLoadable, frame::XModel,
                                  frame::XStorable, util::XModifiable, lang::XServiceInfo>;

// The one format the document is stored in.
constexpr char16_t FILTER_NAME[] = u"kolv8";

// BaseMutex comes first among the bases because its mutex is handed to the component base's
// constructor and must exist by then. The mutex guards the members of this object; the cells
// themselves are reached through data().
class Document : public cppo::BaseMutex, public ReadOnlyProperties<DocumentBase>
{
public:
    explicit Document(DocumentRef pDoc)
        : ReadOnlyProperties<DocumentBase>(m_aMutex), m_pDoc(std::move(pDoc))
    {
    }

    // data() throws for a disposed document, so no new sheet objects can be had from one.
    orv::Reference<sheet::XSpreadsheets> getSheets() override { return new Sheets(data()); }
    orv::Reference<util::XNumberFormats> getNumberFormats() override
    {
        // Called only to refuse a disposed document; the formats need nothing from its data.
        data();
        return new NumberFormats();
    }

    // A new document has one empty sheet.
    void initNew() override
    {
        auto pNew = std::make_shared<DocumentData>();
        pNew->sheets.emplace_back().name = u"Sheet1";
        // The new data is complete before the lock is taken and put in place by a single
        // assignment.
        osl::MutexGuard aGuard(m_aMutex);
        checkDisposed("Document");
        m_pDoc = std::move(pNew);
    }
    // Reads the media descriptor's "URL", an OpenDocument spreadsheet; the document is read
    // whole or not at all. The file is where it is stored again, unless "ReadOnly" is true.
    void load(const orv::Sequence<beans::PropertyValue>& rArguments) override
    {
        const comphelper::NamedValueCollection aArgs(rArguments);
        const OUString aURL = aArgs.getOrDefault(u"URL", OUString());
        bool bReadOnly = false;
        // A missing "ReadOnly" means false, but one of another type is an error: taking it for
        // false would let a document be stored over that was meant to be protected.
        if (aArgs.has(u"ReadOnly") && !aArgs.get(u"ReadOnly", bReadOnly))
            throw lang::IllegalArgumentException(u"\"ReadOnly\" is not a boolean",
                                                 static_cast<cppo::OWeakObject*>(this), 0);
        // The file is read without the lock and into data of its own. If reading fails the
        // document keeps its content, location and read-only state.
        DocumentRef pRead;
        try
        {
            pRead = readSpreadsheetFile(systemPath(aURL));
        }
        catch (const SheetLoadError& e)
        {
            throw io::IOException(OUString::fromUtf8(e.what()),
                                  static_cast<cppo::OWeakObject*>(this));
        }
        osl::MutexGuard aGuard(m_aMutex);
        // Reading may take long, and the document may have been disposed meanwhile; this is known
        // only once the lock is held.
        checkDisposed("Document");
        m_pDoc = std::move(pRead);
        m_aLocation = aURL;
        m_bReadOnly = bReadOnly;
    }

    // ---- XModel: the desktop's frame shows the document with a controller of its own.
    bool attachResource(const OUString& rURL,
                        const orv::Sequence<beans::PropertyValue>& rArgs) override
    {
        // Records where the document belongs and the arguments it came with; nothing is read here,
        // that is the work of load().
        osl::MutexGuard aGuard(m_aMutex);
        // The resource is where the document is stored, as for every other model.
        m_aURL = rURL;
        m_aLocation = rURL;
        m_aArgs = rArgs;
        return true;
    }
    OUString getURL() override
    {
        osl::MutexGuard aGuard(m_aMutex);
        return m_aURL;
    }
    orv::Sequence<beans::PropertyValue> getArgs() override
    {
        osl::MutexGuard aGuard(m_aMutex);
        return m_aArgs;
    }
    void connectController(const orv::Reference<frame::XController>& x) override
    {
        osl::MutexGuard aGuard(m_aMutex);
        m_aControllers.connect(x);
    }
    void disconnectController(const orv::Reference<frame::XController>& x) override
    {
        osl::MutexGuard aGuard(m_aMutex);
        m_aControllers.disconnect(x);
    }
    void lockControllers() override
    {
        osl::MutexGuard aGuard(m_aMutex);
        m_aControllers.lock();
    }
    void unlockControllers() override
    {
        osl::MutexGuard aGuard(m_aMutex);
        m_aControllers.unlock();
    }
    bool hasControllersLocked() override
    {
        osl::MutexGuard aGuard(m_aMutex);
        return m_aControllers.isLocked();
    }
    // The document's own view, made when the first frame asks for one.
    orv::Reference<frame::XController> getCurrentController() override;
    void setCurrentController(const orv::Reference<frame::XController>& x) override
    {
        // Replaces the view that getCurrentController would otherwise make; while one is set, no
        // SheetView is created.
        osl::MutexGuard aGuard(m_aMutex);
        m_aControllers.setCurrent(x);
    }
    // The document itself has no selection to give; the view has, through SheetView::getSelection.
    orv::Reference<orv::XInterface> getCurrentSelection() override { return {}; }

    // ---- XModifiable: cell writes mark the document; storing it clears the mark.
    bool isModified() override { return data()->modified; }
    void setModified(bool bModified) override { data()->modified = bModified; }
    // Listeners are accepted and not kept, so none is told of changes; isModified has to be asked.
    void addModifyListener(const orv::Reference<util::XModifyListener>&) override {}
    void removeModifyListener(const orv::Reference<util::XModifyListener>&) override {}

    // ---- XStorable
    bool hasLocation() override
    {
        osl::MutexGuard aGuard(m_aMutex);
        return !m_aLocation.isEmpty();
    }
    OUString getLocation() override
    {
        osl::MutexGuard aGuard(m_aMutex);
        return m_aLocation;
    }
    bool isReadonly() override
    {
        osl::MutexGuard aGuard(m_aMutex);
        return m_bReadOnly;
    }
    void store() override
    {
        // The location and the read-only state are fetched under the lock, one at a time, and the
        // writing is done without it, so that other calls are not held up by the disk.
        const OUString aLocation = getLocation();
        if (aLocation.isEmpty())
            throw io::IOException(u"The document has no location to store to",
                                  static_cast<cppo::OWeakObject*>(this));
        if (isReadonly())
            throw io::IOException(u"The document is open read-only: " + aLocation,
                                  static_cast<cppo::OWeakObject*>(this));
        // A document read from the web stands there: it cannot be stored back.
        if (!aLocation.startsWithIgnoreAsciiCase(u"file:"))
            throw io::IOException(u"The document's location is not a local file: " + aLocation,
                                  static_cast<cppo::OWeakObject*>(this));
        storeTo(aLocation, {});
    }
    void storeAsURL(const OUString& rURL, const orv::Sequence<beans::PropertyValue>& rArgs) override
    {
        // Throws when the file cannot be written, so the lines below run only after success and a
        // failed attempt keeps the old location. From then on store() writes to the new file, even
        // if the document was opened read-only.
        storeTo(rURL, rArgs);
        osl::MutexGuard aGuard(m_aMutex);
        m_aLocation = rURL;
        m_bReadOnly = false;
    }
    void storeToURL(const OUString& rURL, const orv::Sequence<beans::PropertyValue>& rArgs) override
    {
        // storeTo clears the mark, but a copy elsewhere does not save the changes at the
        // document's own location; the mark is therefore remembered and put back.
        const bool bModified = data()->modified;
        storeTo(rURL, rArgs);
        data()->modified = bModified; // a copy leaves the document as it was
    }

    OUString getImplementationName() override { return DOCUMENT_IMPLEMENTATION_NAME; }
    bool supportsService(const OUString& rName) override
    {
        return cppo::supportsService(this, rName);
    }
    orv::Sequence<OUString> getSupportedServiceNames() override
    {
        return {OUString(DOCUMENT_SERVICE_NAME)};
    }

protected:
    // The document's own properties, both read only. Each request for the ranges makes a new
    // collection with the names of that moment.
    std::optional<orv::Any> property(const OUString& rName) override
    {
        DocumentRef pDoc = data();
        if (rName == u"DatabaseRanges")
            return orv::Any(orv::Reference<sheet::XDatabaseRanges>(new DatabaseRanges(pDoc)));
        // The day from which the numbers of date cells are counted, as the file states it; readers
        // need it to turn a cell's value into a date.
        if (rName == u"NullDate")
            return orv::Any(util::Date(pDoc->nullDay, pDoc->nullMonth, pDoc->nullYear));
        return std::nullopt;
    }

public:
    DocumentRef data()
    {
        // The way to the data for every object of the document that does not hold it already. The
        // shared pointer returned keeps the data alive after the lock is gone, even if load or
        // initNew puts other data in its place.
        osl::MutexGuard aGuard(m_aMutex);
        checkDisposed("Document");
        return m_pDoc;
    }

private:
    std::string systemPath(const OUString& rURL)
    {
        OUString aPath;
        // The function takes and fills the raw string data. Its failure means the URL is no file
        // URL, which is reported as a wrong first argument.
        if (osl_getSystemPathFromFileURL(rURL.pData, &aPath.pData) != osl_File_E_None)
            throw lang::IllegalArgumentException(u"Not a file URL: " + rURL,
                                                 static_cast<cppo::OWeakObject*>(this), 0);
        return aPath.toUtf8().getStr();
    }
    // Writes the whole document as OpenDocument, the one format it has, through a temporary
    // file so that a failed write leaves the old file; "Overwrite" false keeps an existing file.
    void storeTo(const OUString& rURL, const orv::Sequence<beans::PropertyValue>& rArgs)
    {
        const comphelper::NamedValueCollection aArgs(rArgs);
        const OUString aFilter = aArgs.getOrDefault(u"FilterName", OUString());
        // No filter means the document's one format; naming any other is refused instead of
        // writing a file whose content does not match the request.
        if (!aFilter.isEmpty() && aFilter != FILTER_NAME)
            throw io::IOException(u"The spreadsheet cannot be stored with the filter " + aFilter,
                                  static_cast<cppo::OWeakObject*>(this));
        const std::string aPath = systemPath(rURL);
        // An existing file is replaced unless the caller says otherwise, and a value of the wrong
        // type is an error, since guessing could cost a file.
        bool bOverwrite = true;
        if (aArgs.has(u"Overwrite") && !aArgs.get(u"Overwrite", bOverwrite))
            throw io::IOException(u"\"Overwrite\" is not a boolean",
                                  static_cast<cppo::OWeakObject*>(this));
        struct stat aStat;
        if (!bOverwrite && ::stat(aPath.c_str(), &aStat) == 0)
            throw io::IOException(u"The file " + rURL + u" exists and is not to be overwritten",
                                  static_cast<cppo::OWeakObject*>(this));
        const DocumentRef pDoc = data();
        try
        {
            // The package is built completely before the file is touched, so trouble in building
            // it leaves the file alone too.
            QotWriteFileSafely(aPath, writeSpreadsheet(*pDoc));
        }
        catch (const QotStorageError& e)
        {
            throw io::IOException(OUString::fromUtf8(e.what()),
                                  static_cast<cppo::OWeakObject*>(this));
        }
        // Reached only when the file is written. The mark is cleared on the data that was written,
        // even if the document has taken other data since.
        pDoc->modified = false;
    }

    DocumentRef m_pDoc;
    OUString m_aLocation;
    OUString m_aURL;
    orv::Sequence<beans::PropertyValue> m_aArgs;
    comphelper::ModelControllers m_aControllers;
    bool m_bReadOnly = false;
};

// ---- the document's view

enum class SheetCommand
{
    // Copies the selected cells to the view's own clipboard; of the commands, this one and the
    // move down leave the document unchanged.
    Copy,
    Paste,
    GoDown,
    InsertRows,
    DeleteRows
};

// The URLs the frame dispatches; queryDispatch compares them whole, so a command given with
// arguments in its URL is not found. A new command needs an entry here and a case in
// SheetView::run.
constexpr std::pair<const char16_t*, SheetCommand> SHEET_COMMANDS[] = {
    {u".orv:Copy", SheetCommand::Copy},
    {u".orv:Paste", SheetCommand::Paste},
    {u".orv:GoDown", SheetCommand::GoDown},
    {u".orv:InsertRows", SheetCommand::InsertRows},
    {u".orv:DeleteRows", SheetCommand::DeleteRows}};

// The view of a spreadsheet document: the sheet it shows, its selection (a cell range of that
// sheet, its cursor in the range's first column and last row) and the commands the frame
// dispatches to it, run on the selection as the office's spreadsheet runs them. Its clipboard
// stands in for the office's.
class SheetView : public cppo::WeakImplHelper<sheet::XSpreadsheetView, view::XSelectionSupplier,
                                              frame::XDispatchProvider>
{
public:
    explicit SheetView(Document* pDocument) : m_aModel(orv::Reference<frame::XModel>(pDocument)) {}

    // Empty once the document is gone, since the view does not keep it alive.
    orv::Reference<frame::XModel> getModel() override { return m_aModel.get(); }
    orv::Reference<frame::XFrame> getFrame() override { return {}; }
    orv::Any getViewData() override { return {}; }
    void restoreViewData(const orv::Any&) override {}
    bool suspend(bool) override { return true; }

    orv::Reference<sheet::XSpreadsheet> getActiveSheet() override
    {
        // The document is asked before the view's lock is taken, here and in the other methods.
        // data() takes the document's lock, and holding both in this one order rules out two
        // threads waiting for each other.
        const DocumentRef pDoc = data();
        std::lock_guard aGuard(m_aMutex);
        return makeSheet(pDoc, activeSheet(*pDoc));
    }
    void setActiveSheet(const orv::Reference<sheet::XSpreadsheet>& xSheet) override
    {
        const table::CellRangeAddress a = addressOf(orv::Any(xSheet));
        {
            std::lock_guard aGuard(m_aMutex);
            // Activating a sheet selects its first cell, also when another cell of the same sheet
            // was selected. Only if that cell is the selection already does nothing happen, and no
            // listener is called.
            if (sameAddress(m_aSelection, makeAddress(a.Sheet, 0, 0, 0, 0)))
                return;
            m_aSelection = makeAddress(a.Sheet, 0, 0, 0, 0);
        }
        selectionChanged();
    }

    // A cell range of the document (a cell, a range, a cursor or a sheet) becomes the
    // selection, its sheet the active one.
    bool select(const orv::Any& rSelection) override
    {
        // Checks that the range belongs to this document and throws if not. What is kept is the
        // address: a cursor moved later does not move the selection.
        const table::CellRangeAddress a = addressOf(rSelection);
        {
            std::lock_guard aGuard(m_aMutex);
            if (sameAddress(m_aSelection, a))
                return true;
            m_aSelection = a;
        }
        selectionChanged();
        return true;
    }
    orv::Any getSelection() override
    {
        const DocumentRef pDoc = data();
        std::lock_guard aGuard(m_aMutex);
        // Called for its effect: if the selected sheet no longer exists, the selection goes back
        // to the first sheet before it is read below.
        activeSheet(*pDoc);
        const table::CellRangeAddress& a = m_aSelection;
        if (a.StartColumn == a.EndColumn && a.StartRow == a.EndRow)
            return orv::Any(orv::Reference<sheet::XSheetCellRange>(
                makeCell(pDoc, a.Sheet, a.StartColumn, a.StartRow), orv::QUERY_THROW));
        return orv::Any(makeRange(pDoc, a));
    }
    void addSelectionChangeListener(
        const orv::Reference<view::XSelectionChangeListener>& xListener) override
    {
        std::lock_guard aGuard(m_aMutex);
        // Empty references are ignored. A listener added twice is called twice, and each removal
        // takes away one entry.
        if (xListener.is())
            m_aListeners.push_back(xListener);
    }
    void removeSelectionChangeListener(
        const orv::Reference<view::XSelectionChangeListener>& xListener) override
    {
        std::lock_guard aGuard(m_aMutex);
        auto it = std::find(m_aListeners.begin(), m_aListeners.end(), xListener);
        if (it != m_aListeners.end())
            m_aListeners.erase(it);
    }

    orv::Reference<frame::XDispatch> queryDispatch(const util::URL& rURL, const OUString&,
                                                   sal_Int32) override;
    orv::Sequence<orv::Reference<frame::XDispatch>>
    queryDispatches(const orv::Sequence<frame::DispatchDescriptor>& rRequests) override
    {
        std::vector<orv::Reference<frame::XDispatch>> aOut;
        for (const frame::DispatchDescriptor& r : rRequests)
            aOut.push_back(queryDispatch(r.FeatureURL, r.FrameName, r.SearchFlags));
        return orv::Sequence<orv::Reference<frame::XDispatch>>(aOut.data(), sal_Int32(aOut.size()));
    }

    // Runs a command on the selection; an edit the sheet cannot take changes nothing and is
    // reported.
    void execute(SheetCommand eCommand)
    {
        // Listeners are told only when the command moved the selection: inserting rows leaves it
        // in place and sends no event. If run() throws, none is sent either.
        const table::CellRangeAddress aBefore = selection();
        run(eCommand);
        if (!sameAddress(aBefore, selection()))
            selectionChanged();
    }

private:
    table::CellRangeAddress selection()
    {
        std::lock_guard aGuard(m_aMutex);
        return m_aSelection;
    }
    // Does the work of execute() under the view's lock. The lock is not recursive, so nothing in
    // here may call selection() or selectionChanged().
    void run(SheetCommand eCommand)
    {
        const DocumentRef pDoc = data();
        std::lock_guard aGuard(m_aMutex);
        // May reset the selection to the first sheet, so it has to run before the row count is
        // taken from the selection.
        const sal_Int16 nSheet = activeSheet(*pDoc);
        table::CellRangeAddress& a = m_aSelection;
        const sal_Int32 nRows = a.EndRow - a.StartRow + 1;
        try
        {
            switch (eCommand)
            {
            case SheetCommand::Copy:
                // The new block replaces the old one only when copying succeeded. It is a copy of
                // the cells, so later edits of the sheet do not change what is pasted.
                m_oClipboard = copyBlock(
                    *pDoc, RangeAddress{nSheet, a.StartColumn, a.StartRow, a.EndColumn, a.EndRow});
                return;
            case SheetCommand::Paste:
                if (!m_oClipboard)
                    throw SheetEditError("nothing has been copied");
                // The block goes to the selection's first cell in its own size, whatever size the
                // selection has; afterwards the selection covers the pasted cells. The block stays
                // for further pastes.
                pasteBlock(*pDoc, nSheet, a.StartColumn, a.StartRow, *m_oClipboard);
                a = makeAddress(nSheet, a.StartColumn, a.StartRow,
                                a.StartColumn + m_oClipboard->columns - 1,
                                a.StartRow + m_oClipboard->rows - 1);
                return;
            case SheetCommand::GoDown:
            {
                // Goes below the selection's last row, in its first column: from B2:C4 to B5. On
                // the sheet's last row it stays there.
                const sal_Int32 nRow = std::min(a.EndRow + 1, MAXROWCOUNT - 1);
                a = makeAddress(nSheet, a.StartColumn, nRow, a.StartColumn, nRow);
                return;
            }
            case SheetCommand::InsertRows:
                // As many rows as are selected are put above the selection. Its address is kept,
                // so it now covers the new rows and the former ones lie below.
                insertRows(*pDoc, nSheet, a.StartRow, nRows);
                return;
            case SheetCommand::DeleteRows:
                // The selected rows go as a whole, whatever columns are selected. What remains
                // selected is one cell at the place of the first deleted row, holding what moved
                // up into it.
                deleteRows(*pDoc, nSheet, a.StartRow, nRows);
                a = makeAddress(nSheet, a.StartColumn, a.StartRow, a.StartColumn, a.StartRow);
                return;
            }
        }
        catch (const SheetEditError& e)
        {
            // Reached by edits the model refuses and by pasting with nothing copied; the selection
            // is changed only after an edit has succeeded, so it is still the old one.
            throw orv::RuntimeException(OUString::fromUtf8(e.what()), {});
        }
    }

    DocumentRef data()
    {
        // The strong reference keeps the document alive during the call. A document that is gone
        // gives an empty reference, the cast then gives null, and the caller learns that the view
        // is closed.
        orv::Reference<frame::XModel> xModel = m_aModel.get();
        Document* pDocument = dynamic_cast<Document*>(xModel.get());
        if (!pDocument)
            throw lang::DisposedException(u"The view's document is closed", {});
        return pDocument->data();
    }
    // The selection's sheet, the first again when the document no longer has it.
    sal_Int16 activeSheet(const DocumentData& rDoc)
    {
        // To be called with the view's lock held, as it may write the selection. A document made
        // by createEmptyDocument has no sheet until initNew or load has run.
        if (rDoc.sheets.empty())
            throw orv::RuntimeException(u"The document has no sheet", {});
        // Loading a file with fewer sheets can leave the selection on a sheet that does not exist.
        if (std::size_t(m_aSelection.Sheet) >= rDoc.sheets.size() || m_aSelection.Sheet < 0)
            m_aSelection = makeAddress(0, 0, 0, 0, 0);
        return m_aSelection.Sheet;
    }
    table::CellRangeAddress addressOf(const orv::Any& rRange)
    {
        orv::Reference<sheet::XCellRangeAddressable> xRange;
        if (!(rRange >>= xRange) || !xRange.is())
            throw lang::IllegalArgumentException(u"A spreadsheet's view selects cell ranges",
                                                 static_cast<cppo::OWeakObject*>(this), 0);
        const DocumentRef pDoc = data();
        const auto* pPart = dynamic_cast<const DocumentPart*>(xRange.get());
        // An address alone would fit any document, so the object must show that it shares this
        // document's data. Ranges of other documents, ranges made before the document was loaded
        // anew and foreign implementations are refused.
        if (!pPart || pPart->document() != pDoc)
            throw lang::IllegalArgumentException(u"The range is no range of this document",
                                                 static_cast<cppo::OWeakObject*>(this), 0);
        const table::CellRangeAddress a = xRange->getRangeAddress();
        if (a.Sheet < 0 || std::size_t(a.Sheet) >= pDoc->sheets.size())
            throw lang::IllegalArgumentException(u"The range lies on no sheet of the document",
                                                 static_cast<cppo::OWeakObject*>(this), 0);
        return a;
    }

    static bool sameAddress(const table::CellRangeAddress& a, const table::CellRangeAddress& b)
    {
        return a.Sheet == b.Sheet && a.StartColumn == b.StartColumn && a.StartRow == b.StartRow &&
               a.EndColumn == b.EndColumn && a.EndRow == b.EndRow;
    }
    // Called without the view's lock: a listener may ask the view for its selection.
    void selectionChanged()
    {
        // The listeners are called from a copy of the list, so one may add or remove listeners
        // during the call without disturbing the loop.
        std::vector<orv::Reference<view::XSelectionChangeListener>> aListeners;
        {
            std::lock_guard aGuard(m_aMutex);
            aListeners = m_aListeners;
        }
        const lang::EventObject aEvent(static_cast<cppo::OWeakObject*>(this));
        for (const auto& xListener : aListeners)
            xListener->selectionChanged(aEvent);
    }

    // Weak, because the document holds its view in m_aControllers: a strong reference back would
    // keep both alive forever.
    orv::WeakReference<frame::XModel> m_aModel;
    std::mutex m_aMutex;
    // Starts at the first cell of the first sheet. Its sheet number doubles as the active sheet,
    // so the two cannot disagree.
    table::CellRangeAddress m_aSelection = makeAddress(0, 0, 0, 0, 0);
    std::vector<orv::Reference<view::XSelectionChangeListener>> m_aListeners;
    // Empty until the first copy. It belongs to the view, so what was copied in one document
    // cannot be pasted into another.
    std::optional<CellBlock> m_oClipboard;
};

// Binds one command to the view. It holds the view strongly, so a dispatch kept by a frame stays
// usable; once the document is gone, dispatching throws from SheetView::data.
class SheetCommandDispatch : public cppo::WeakImplHelper<frame::XDispatch>
{
public:
    SheetCommandDispatch(rtl::Reference<SheetView> xView, SheetCommand eCommand)
        : m_xView(std::move(xView)), m_eCommand(eCommand)
    {
    }
    void dispatch(const util::URL&, const orv::Sequence<beans::PropertyValue>&) override
    {
        // The URL and arguments are ignored, because the command was settled when the dispatch was
        // made; it runs on whatever is selected now.
        m_xView->execute(m_eCommand);
    }
    void addStatusListener(const orv::Reference<frame::XStatusListener>&, const util::URL&) override
    {
    }
    void removeStatusListener(const orv::Reference<frame::XStatusListener>&,
                              const util::URL&) override
    {
    }

private:
    rtl::Reference<SheetView> m_xView;
    SheetCommand m_eCommand;
};

orv::Reference<frame::XDispatch> SheetView::queryDispatch(const util::URL& rURL, const OUString&,
                                                          sal_Int32)
{
    for (const auto& [pName, eCommand] : SHEET_COMMANDS)
        if (rURL.Complete == pName)
            return new SheetCommandDispatch(this, eCommand);
    // An unknown command gives no dispatch and no exception, which leaves the frame free to ask
    // elsewhere.
    return {};
}

orv::Reference<frame::XController> Document::getCurrentController()
{
    osl::MutexGuard aGuard(m_aMutex);
    // The check and the creation happen under one lock, so two callers asking at once get the same
    // view. A controller set by someone else is returned as it is.
    if (!m_aControllers.current().is())
    {
        orv::Reference<frame::XController> xView(new SheetView(this));
        // The view is connected like any other controller before it is made the current one.
        m_aControllers.connect(xView);
        m_aControllers.setCurrent(xView);
    }
    return m_aControllers.current();
}

} // namespace

orv::Reference<orv::XInterface> createEmptyDocument()
{
    // The data starts without sheets; initNew or load puts the real content in. The cast picks one
    // of the several interfaces the class inherits, as each of them leads to an XInterface and the
    // choice would be ambiguous.
    return static_cast<sheet::XSpreadsheetDocument*>(
        new Document(std::make_shared<DocumentData>()));
}

orv::Reference<orv::XInterface> createDocument(std::shared_ptr<DocumentData> pDoc)
{
    // For data that is already filled. The document shares it with whoever else holds the pointer,
    // so changes show on both sides until the document loads something else.
    return static_cast<sheet::XSpreadsheetDocument*>(new Document(std::move(pDoc)));
}

} // namespace sheetkit
