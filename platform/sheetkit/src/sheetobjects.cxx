// The spreadsheet document's component API over a DocumentData: the desktop's loader, the
// document (a model the desktop's frames show, stored as OpenDocument), its sheets, cell ranges
// by position and by name, cursors, cells whose value, text and formula are written, range
// queries, database ranges and number formats. Every object shares the document's data.
#include "sheetobjects.hxx"

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/beans/PropertyVetoException.hxx>
#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/container/XEnumeration.hxx>
#include <com/tav/quor/container/XEnumerationAccess.hxx>
#include <com/tav/quor/frame/XController.hxx>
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
#include <com/tav/quor/sheet/XSpreadsheets.hxx>
#include <com/tav/quor/sheet/XUsedAreaCursor.hxx>
#include <com/tav/quor/table/CellRangeAddress.hxx>
#include <com/tav/quor/table/XCell.hxx>
#include <com/tav/quor/text/ControlCharacter.hxx>
#include <com/tav/quor/text/XSimpleText.hxx>
#include <com/tav/quor/text/XTextCursor.hxx>
#include <com/tav/quor/util/Date.hxx>
#include <com/tav/quor/util/NumberFormat.hxx>
#include <com/tav/quor/util/XNumberFormats.hxx>
#include <com/tav/quor/util/XModifiable.hxx>
#include <com/tav/quor/util/XNumberFormatsSupplier.hxx>
#include <comphelper/modelcontrollers.hxx>
#include <comphelper/namedvaluecollection.hxx>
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

    orv::Reference<beans::XPropertySetInfo> getPropertySetInfo() override { return {}; }
    void setPropertyValue(const OUString& rName, const orv::Any&) override
    {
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

template <class... Ifc>
using PropertyObject = ReadOnlyProperties<cppo::WeakImplHelper<Ifc..., beans::XPropertySet>>;

table::CellRangeAddress makeAddress(sal_Int16 nSheet, sal_Int32 c1, sal_Int32 r1, sal_Int32 c2,
                                    sal_Int32 r2)
{
    return table::CellRangeAddress(nSheet, c1, r1, c2, r2);
}

table::CellRangeAddress wholeSheet(sal_Int16 nSheet)
{
    return makeAddress(nSheet, 0, 0, MAXCOLCOUNT - 1, MAXROWCOUNT - 1);
}

bool isDateTime(const CellData& rCell)
{
    return (rCell.formatType & (util::NumberFormat::DATE | util::NumberFormat::TIME)) != 0;
}

bool matchesContentFlags(const CellData& rCell, sal_Int32 nFlags)
{
    if (rCell.annotation && (nFlags & sheet::CellFlags::ANNOTATION))
        return true;
    switch (rCell.kind)
    {
    case CellKind::Empty:
        return false;
    case CellKind::Value:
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
        return orv::Any(makeRange(m_pDoc, m_aRanges[std::size_t(nIndex)]));
    }
    orv::Type getElementType() override { return orv::typeOf<sheet::XSheetCellRange>(); }
    bool hasElements() override { return !m_aRanges.empty(); }
    orv::Reference<container::XEnumerationAccess> getCells() override
    {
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
template <class... Ifc>
class RangeBase
    : public cppo::WeakImplHelper<Ifc..., sheet::XCellRangeAddressable, sheet::XCellRangesQuery>
{
public:
    RangeBase(DocumentRef pDoc, const table::CellRangeAddress& a)
        : m_pDoc(std::move(pDoc)), m_aAddress(a)
    {
    }

    orv::Reference<table::XCell> getCellByPosition(sal_Int32 nColumn, sal_Int32 nRow) override
    {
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
        const std::optional<RangeAddress> a = parseRangeName(
            *m_pDoc, std::u16string_view(rName.getStr(), std::size_t(rName.getLength())),
            m_aAddress.Sheet);
        if (!a || a->sheet != m_aAddress.Sheet || a->startColumn < m_aAddress.StartColumn ||
            a->startRow < m_aAddress.StartRow || a->endColumn > m_aAddress.EndColumn ||
            a->endRow > m_aAddress.EndRow)
            throw orv::RuntimeException(u"No cell range of the sheet is named \"" + rName + u"\"",
                                        {});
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
        const table::CellRangeAddress i = makeAddress(
            a.Sheet, std::max(a.StartColumn, r.StartColumn), std::max(a.StartRow, r.StartRow),
            std::min(a.EndColumn, r.EndColumn), std::min(a.EndRow, r.EndRow));
        if (r.Sheet == a.Sheet && i.StartColumn <= i.EndColumn && i.StartRow <= i.EndRow)
            aOut.push_back(i);
        return ranges(std::move(aOut));
    }

protected:
    const SheetData& sheetData() const { return m_pDoc->sheets[std::size_t(m_aAddress.Sheet)]; }
    orv::Reference<sheet::XSheetCellRanges> ranges(std::vector<table::CellRangeAddress> a) const
    {
        return new CellRanges(m_pDoc, std::move(a));
    }
    void checkInside(sal_Int32 c1, sal_Int32 r1, sal_Int32 c2, sal_Int32 r2) const
    {
        const sal_Int32 nColumns = m_aAddress.EndColumn - m_aAddress.StartColumn + 1;
        const sal_Int32 nRows = m_aAddress.EndRow - m_aAddress.StartRow + 1;
        if (c1 < 0 || r1 < 0 || c1 > c2 || r1 > r2 || c2 >= nColumns || r2 >= nRows)
            throw lang::IndexOutOfBoundsException(u"The cell position lies outside the range", {});
    }

    DocumentRef m_pDoc;
    table::CellRangeAddress m_aAddress;
};

// ---- cells

// Text a file can keep: no control characters but tab and line ends, no unpaired surrogates.
bool isStorableText(const OUString& rText)
{
    for (sal_Int32 i = 0; i < rText.getLength(); ++i)
    {
        const char16_t c = rText[i];
        if ((c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || c == 0xFFFE || c == 0xFFFF)
            return false;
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
    : public ReadOnlyProperties<
          RangeBase<sheet::XSheetCellRange, table::XCell, text::XSimpleText, beans::XPropertySet>>
{
public:
    Cell(DocumentRef pDoc, sal_Int16 nSheet, sal_Int32 nColumn, sal_Int32 nRow)
        : ReadOnlyProperties(std::move(pDoc), makeAddress(nSheet, nColumn, nRow, nColumn, nRow))
    {
    }

    double getValue() override
    {
        const CellData* p = data();
        return p ? p->value : 0.0;
    }
    void setValue(double fValue) override
    {
        if (!std::isfinite(fValue))
            throw lang::IllegalArgumentException(u"A cell's value is a finite number", {}, 0);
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
            return ou(formulaFromFile(p->formula));
        }
        return {};
    }
    // Input as typed: "=..." a formula (kept without a result: nothing is calculated here), a
    // number a value, other text a text, nothing an empty cell.
    void setFormula(const OUString& rFormula) override
    {
        checkText(rFormula, 0);
        if (rFormula.getLength() > 1 && rFormula[0] == u'=')
        {
            CellData aCell = emptied();
            aCell.kind = CellKind::Formula;
            aCell.formula = formulaForFile(str(rFormula));
            store(std::move(aCell));
            return;
        }
        const std::string aNumber = rFormula.trim().toUtf8().getStr();
        char* pEnd = nullptr;
        const double f = std::strtod(aNumber.c_str(), &pEnd);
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
        if (orv::Reference<orv::XInterface>(xRange, orv::QUERY) !=
            orv::Reference<orv::XInterface>(static_cast<table::XCell*>(this), orv::QUERY))
            throw lang::IllegalArgumentException(u"The range is not this cell's text", {}, 0);
        checkText(rText, 1);
        setString(bAbsorb ? rText : getString() + rText);
    }
    void insertControlCharacter(const orv::Reference<text::XTextRange>& xRange,
                                sal_Int16 nCharacter, bool bAbsorb) override
    {
        if (nCharacter != text::ControlCharacter::PARAGRAPH_BREAK &&
            nCharacter != text::ControlCharacter::LINE_BREAK)
            throw lang::IllegalArgumentException(u"A cell's text breaks only its lines", {}, 1);
        insertString(xRange, u"\n", bAbsorb);
    }
    orv::Reference<text::XTextCursor> createTextCursor() override { noCursors(); }
    orv::Reference<text::XTextCursor>
    createTextCursorByRange(const orv::Reference<text::XTextRange>&) override
    {
        noCursors();
    }

protected:
    std::optional<orv::Any> property(const OUString& rName) override
    {
        const CellData* p = data();
        if (rName == u"FormulaResultType")
            return orv::Any(p && p->textResult ? table::CellContentType_TEXT
                                               : table::CellContentType_VALUE);
        if (rName == u"NumberFormat")
            return orv::Any(sal_Int32(p ? p->formatType : util::NumberFormat::NUMBER));
        return std::nullopt;
    }

private:
    const CellData* data() const
    {
        return sheetData().find(m_aAddress.StartColumn, m_aAddress.StartRow);
    }
    // A cell of nothing but the note and the formatting this one carries.
    CellData emptied() const
    {
        CellData aCell;
        const CellData* p = data();
        aCell.annotation = p && p->annotation;
        if (p)
            aCell.annotationXml = p->annotationXml;
        aCell.style = p ? p->style
                        : rowCellStyle(sheetData(), m_aAddress.StartColumn, m_aAddress.StartRow);
        return aCell;
    }
    void store(CellData aCell)
    {
        SheetData& rSheet = m_pDoc->sheets[std::size_t(m_aAddress.Sheet)];
        const sal_Int32 nColumn = m_aAddress.StartColumn;
        const sal_Int32 nRow = m_aAddress.StartRow;
        m_pDoc->modified = true;
        if (aCell.kind == CellKind::Empty && !aCell.annotation &&
            aCell.style == rowCellStyle(rSheet, nColumn, nRow))
        {
            auto it = rSheet.rows.find(nRow);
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
    return new Cell(pDoc, nSheet, nColumn, nRow);
}

class CellRange : public RangeBase<sheet::XSheetCellRange>
{
public:
    using RangeBase::RangeBase;
};

class CellCursor : public RangeBase<sheet::XSheetCellCursor, sheet::XUsedAreaCursor>
{
public:
    using RangeBase::RangeBase;

    void collapseToSize(sal_Int32 nColumns, sal_Int32 nRows) override
    {
        if (nColumns < 1 || nRows < 1 || m_aAddress.StartColumn + nColumns > MAXCOLCOUNT ||
            m_aAddress.StartRow + nRows > MAXROWCOUNT)
            throw orv::RuntimeException(u"The size lies outside the sheet", {});
        m_aAddress.EndColumn = m_aAddress.StartColumn + nColumns - 1;
        m_aAddress.EndRow = m_aAddress.StartRow + nRows - 1;
    }
    // Grows the range while any cell touching it (diagonals included) has content.
    void collapseToCurrentRegion() override
    {
        const SheetData& rSheet = sheetData();
        table::CellRangeAddress& a = m_aAddress;
        for (bool bGrown = true; bGrown;)
        {
            bGrown = false;
            const sal_Int32 c1 = std::max(a.StartColumn - 1, sal_Int32(0));
            const sal_Int32 c2 = std::min(a.EndColumn + 1, MAXCOLCOUNT - 1);
            const sal_Int32 r1 = std::max(a.StartRow - 1, sal_Int32(0));
            const sal_Int32 r2 = std::min(a.EndRow + 1, MAXROWCOUNT - 1);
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
        const sal_Int32 nColumn = std::max(rSheet.usedEndColumn, sal_Int32(0));
        const sal_Int32 nRow = std::max(rSheet.usedEndRow, sal_Int32(0));
        if (!bExpand)
            m_aAddress.StartColumn = nColumn, m_aAddress.StartRow = nRow;
        m_aAddress.EndColumn = nColumn;
        m_aAddress.EndRow = nRow;
    }
};

class Sheet : public PropertyObject<sheet::XSpreadsheet, sheet::XCellRangeAddressable,
                                    sheet::XCellRangesQuery>
{
public:
    Sheet(DocumentRef pDoc, sal_Int16 nSheet)
        : m_aRange(new CellRange(pDoc, wholeSheet(nSheet))), m_pDoc(std::move(pDoc)),
          m_nSheet(nSheet)
    {
    }

    orv::Reference<sheet::XSheetCellCursor> createCursor() override
    {
        return new CellCursor(m_pDoc, wholeSheet(m_nSheet));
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
    NameCollection(DocumentRef pDoc, std::vector<std::u16string> aNames, orv::Type aType)
        : m_pDoc(std::move(pDoc)), m_aNames(std::move(aNames)), m_aType(aType)
    {
    }
    orv::Any getByName(const OUString& rName) override
    {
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
    orv::Any element(sal_Int32 n) override { return orv::Any(makeSheet(m_pDoc, sal_Int16(n))); }
};

// An object whose one property is a fixed value.
template <class T, class... Ifc> class SingleProperty : public PropertyObject<Ifc...>
{
public:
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
        return makeAddress(m_rData.sheet, m_rData.startColumn, m_rData.startRow, m_rData.endColumn,
                           m_rData.endRow);
    }
    orv::Reference<sheet::XSheetFilterDescriptor> getFilterDescriptor() override
    {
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
        if (nKey < 0 || nKey > 0x7fff)
            return {};
        return new SingleProperty<sal_Int16>(u"Type", sal_Int16(nKey));
    }
};

// ---- document

using DocumentBase =
    cppo::WeakComponentImplHelper<sheet::XSpreadsheetDocument, util::XNumberFormatsSupplier,
                                  beans::XPropertySet, frame::XLoadable, frame::XModel,
                                  frame::XStorable, util::XModifiable, lang::XServiceInfo>;

// The one format the document is stored in.
constexpr char16_t FILTER_NAME[] = u"kolv8";

class Document : public cppo::BaseMutex, public ReadOnlyProperties<DocumentBase>
{
public:
    explicit Document(DocumentRef pDoc)
        : ReadOnlyProperties<DocumentBase>(m_aMutex), m_pDoc(std::move(pDoc))
    {
    }

    orv::Reference<sheet::XSpreadsheets> getSheets() override { return new Sheets(data()); }
    orv::Reference<util::XNumberFormats> getNumberFormats() override
    {
        data();
        return new NumberFormats();
    }

    // A new document has one empty sheet.
    void initNew() override
    {
        auto pNew = std::make_shared<DocumentData>();
        pNew->sheets.emplace_back().name = u"Sheet1";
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
        if (aArgs.has(u"ReadOnly") && !aArgs.get(u"ReadOnly", bReadOnly))
            throw lang::IllegalArgumentException(u"\"ReadOnly\" is not a boolean",
                                                 static_cast<cppo::OWeakObject*>(this), 0);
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
        checkDisposed("Document");
        m_pDoc = std::move(pRead);
        m_aLocation = aURL;
        m_bReadOnly = bReadOnly;
    }

    // ---- XModel: the desktop's frame shows the document with a controller of its own.
    bool attachResource(const OUString& rURL,
                        const orv::Sequence<beans::PropertyValue>& rArgs) override
    {
        osl::MutexGuard aGuard(m_aMutex);
        m_aURL = rURL;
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
    orv::Reference<frame::XController> getCurrentController() override
    {
        osl::MutexGuard aGuard(m_aMutex);
        return m_aControllers.current();
    }
    void setCurrentController(const orv::Reference<frame::XController>& x) override
    {
        osl::MutexGuard aGuard(m_aMutex);
        m_aControllers.setCurrent(x);
    }
    orv::Reference<orv::XInterface> getCurrentSelection() override { return {}; }

    // ---- XModifiable: cell writes mark the document; storing it clears the mark.
    bool isModified() override { return data()->modified; }
    void setModified(bool bModified) override { data()->modified = bModified; }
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
        const OUString aLocation = getLocation();
        if (aLocation.isEmpty())
            throw io::IOException(u"The document has no location to store to",
                                  static_cast<cppo::OWeakObject*>(this));
        if (isReadonly())
            throw io::IOException(u"The document is open read-only: " + aLocation,
                                  static_cast<cppo::OWeakObject*>(this));
        storeTo(aLocation, {});
    }
    void storeAsURL(const OUString& rURL, const orv::Sequence<beans::PropertyValue>& rArgs) override
    {
        storeTo(rURL, rArgs);
        osl::MutexGuard aGuard(m_aMutex);
        m_aLocation = rURL;
        m_bReadOnly = false;
    }
    void storeToURL(const OUString& rURL, const orv::Sequence<beans::PropertyValue>& rArgs) override
    {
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
    std::optional<orv::Any> property(const OUString& rName) override
    {
        DocumentRef pDoc = data();
        if (rName == u"DatabaseRanges")
            return orv::Any(orv::Reference<sheet::XDatabaseRanges>(new DatabaseRanges(pDoc)));
        if (rName == u"NullDate")
            return orv::Any(util::Date(pDoc->nullDay, pDoc->nullMonth, pDoc->nullYear));
        return std::nullopt;
    }

private:
    DocumentRef data()
    {
        osl::MutexGuard aGuard(m_aMutex);
        checkDisposed("Document");
        return m_pDoc;
    }
    std::string systemPath(const OUString& rURL)
    {
        OUString aPath;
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
        if (!aFilter.isEmpty() && aFilter != FILTER_NAME)
            throw io::IOException(u"The spreadsheet cannot be stored with the filter " + aFilter,
                                  static_cast<cppo::OWeakObject*>(this));
        const std::string aPath = systemPath(rURL);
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
            QotWriteFileSafely(aPath, writeSpreadsheet(*pDoc));
        }
        catch (const QotStorageError& e)
        {
            throw io::IOException(OUString::fromUtf8(e.what()),
                                  static_cast<cppo::OWeakObject*>(this));
        }
        pDoc->modified = false;
    }

    DocumentRef m_pDoc;
    OUString m_aLocation;
    OUString m_aURL;
    orv::Sequence<beans::PropertyValue> m_aArgs;
    comphelper::ModelControllers m_aControllers;
    bool m_bReadOnly = false;
};

} // namespace

orv::Reference<orv::XInterface> createEmptyDocument()
{
    return static_cast<sheet::XSpreadsheetDocument*>(
        new Document(std::make_shared<DocumentData>()));
}

orv::Reference<orv::XInterface> createDocument(std::shared_ptr<DocumentData> pDoc)
{
    return static_cast<sheet::XSpreadsheetDocument*>(new Document(std::move(pDoc)));
}

} // namespace sheetkit
