// Cell and range names as the office writes them ("B3", "Sheet1.A1:C3", "$'My sheet'.$B$2"),
// and formulas between the file's notation ("of:=SUM([.A1:.B2])") and the one the cell's
// formula is read and written in ("=SUM(A1:B2)").
#include <sheetkit/sheetmodel.hxx>

#include <algorithm>

namespace sheetkit
{

// Reads the letters as a base-26 number whose digits run from 1 to 26, then takes one off for a
// zero-based index: "A" gives 0 and "AA" gives 1 * 26 + 1 - 1 = 26. Small letters count as
// capitals. An empty string, any other character or more than four letters gives -1; the length
// limit keeps the sum well within 32 bits ("ZZZZ" gives 475253). The sheet's width is not checked
// here, so callers compare the result with MAXCOLCOUNT.
sal_Int32 columnFromLetters(std::u16string_view aLetters)
{
    if (aLetters.empty() || aLetters.size() > 4)
        return -1;
    sal_Int32 n = 0;
    for (char16_t c : aLetters)
    {
        if (c >= 'a' && c <= 'z')
            c = char16_t(c - 'a' + 'A');
        if (c < 'A' || c > 'Z')
            return -1;
        n = n * 26 + (c - 'A' + 1);
    }
    return n - 1;
}

std::u16string cellName(sal_Int32 nColumn, sal_Int32 nRow)
{
    std::u16string aLetters;
    // There is no zero digit, so one is taken off before both the remainder and the division.
    // Column 27 starts with n = 28, which gives "B", then n = 1, which puts "A" in front: "AB".
    for (sal_Int32 n = nColumn + 1; n > 0; n = (n - 1) / 26)
        aLetters.insert(aLetters.begin(), char16_t(u'A' + (n - 1) % 26));
    const std::string aRow = std::to_string(nRow + 1);
    return aLetters + std::u16string(aRow.begin(), aRow.end());
}

// Reads one reference from s[i] on and leaves i at the first character it did not use, so the
// caller can go on with a ":" or demand the end. rSheet is written only when a sheet is named; the
// caller sets it beforehand to the sheet that "A1" or ".A1" is to mean. After a false result i and
// the out parameters may already have changed and mean nothing.
bool parseCellReference(const DocumentData& rDoc, std::u16string_view s, std::size_t& i,
                        sal_Int16& rSheet, sal_Int32& rColumn, sal_Int32& rRow, bool bSheetRequired)
{
    if (i < s.size() && s[i] == '$')
        ++i;
    std::u16string aSheet;
    bool bSheet = false;
    if (i < s.size() && s[i] == '\'')
    {
        for (++i; i < s.size(); ++i)
        {
            if (s[i] == '\'')
            {
                // A doubled quote stands for one quote in the name: the first is skipped and the
                // second appended, so 'It''s' is read as It's. A single quote ends the name.
                if (i + 1 < s.size() && s[i + 1] == '\'')
                    ++i;
                else
                    break;
            }
            aSheet += s[i];
        }
        if (i >= s.size())
            return false;
        ++i;
        bSheet = true;
    }
    else
    {
        const std::size_t nDot = s.find('.', i);
        // The dot belongs to this reference only if it comes before the next colon. In
        // "A1:Sheet1.B2" the dot is at 9 and the colon at 2, so "A1" is read as having no sheet.
        bSheet = nDot != std::u16string_view::npos && nDot < std::min(s.find(':', i), s.size());
        if (bSheet)
        {
            aSheet = s.substr(i, nDot - i);
            i = nDot;
        }
    }
    if (bSheet)
    {
        if (i >= s.size() || s[i] != '.')
            return false;
        ++i;
    }
    else if (bSheetRequired)
        return false;
    if (!aSheet.empty())
    {
        // Names must match exactly, case included. An unknown sheet fails the parse rather than
        // falling back to the caller's sheet.
        auto it = std::find_if(rDoc.sheets.begin(), rDoc.sheets.end(),
                               [&](const SheetData& r) { return r.name == aSheet; });
        if (it == rDoc.sheets.end())
            return false;
        rSheet = sal_Int16(it - rDoc.sheets.begin());
    }
    if (i < s.size() && s[i] == '$')
        ++i;
    const std::size_t nLetters = i;
    while (i < s.size() && ((s[i] >= 'A' && s[i] <= 'Z') || (s[i] >= 'a' && s[i] <= 'z')))
        ++i;
    rColumn = columnFromLetters(s.substr(nLetters, i - nLetters));
    if (i < s.size() && s[i] == '$')
        ++i;
    sal_Int64 nRow = 0;
    const std::size_t nDigits = i;
    // Reading stops after eight digits, which bounds nRow. A ninth digit stays unread at s[i],
    // where parseRangeName refuses it because it is neither a ":" nor the end.
    while (i < s.size() && s[i] >= '0' && s[i] <= '9' && i - nDigits < 8)
        nRow = nRow * 10 + (s[i++] - '0');
    rRow = sal_Int32(nRow - 1);
    return rColumn >= 0 && rColumn < MAXCOLCOUNT && i > nDigits && nRow >= 1 && nRow <= MAXROWCOUNT;
}

// The whole of aName must be one cell or two cells joined by ":"; anything left over gives no
// value. nSheet is the sheet for a name that gives none. A single cell becomes a range that starts
// and ends on it.
std::optional<RangeAddress> parseRangeName(const DocumentData& rDoc, std::u16string_view aName,
                                           sal_Int16 nSheet)
{
    RangeAddress a{nSheet, 0, 0, 0, 0};
    std::size_t i = 0;
    if (!parseCellReference(rDoc, aName, i, a.sheet, a.startColumn, a.startRow, false))
        return std::nullopt;
    a.endColumn = a.startColumn;
    a.endRow = a.startRow;
    if (i < aName.size())
    {
        // The second end inherits the first one's sheet, so "Sheet1.A1:C3" lies wholly on Sheet1,
        // while an end that names a different sheet is refused.
        sal_Int16 nEndSheet = a.sheet;
        if (aName[i++] != ':' ||
            !parseCellReference(rDoc, aName, i, nEndSheet, a.endColumn, a.endRow, false) ||
            nEndSheet != a.sheet || i != aName.size())
            return std::nullopt;
    }
    // Columns and rows are ordered separately, since any two opposite corners may be given:
    // "C1:A3" becomes A1:C3. Code that loops from start to end relies on this order.
    if (a.startColumn > a.endColumn)
        std::swap(a.startColumn, a.endColumn);
    if (a.startRow > a.endRow)
        std::swap(a.startRow, a.endRow);
    return a;
}

namespace
{

bool isLetter(char16_t c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool isNameChar(char16_t c)
{
    return isLetter(c) || (c >= '0' && c <= '9') || c == '_' || c == '$' || c == '.';
}

// Copies a string literal ("a""b") from s[i] on; i ends after it.
void copyLiteral(std::u16string_view s, std::size_t& i, std::u16string& rOut)
{
    // The caller must stand on the opening quote, which is copied unseen; otherwise the loop would
    // take it for the closing one. A literal without an end is copied up to the end of the text.
    rOut += s[i++];
    while (i < s.size())
    {
        const char16_t c = s[i++];
        rOut += c;
        if (c == '"')
        {
            if (i < s.size() && s[i] == '"')
                rOut += s[i++];
            else
                return;
        }
    }
}

// "$A$1", "A1" (a column of letters, a row of digits), or "Sheet1.A1": a cell reference of
// the formula notation, as no function's name is (that is followed by a parenthesis).
bool isCellToken(std::u16string_view aToken)
{
    // Whatever precedes the last dot counts as a sheet name and is not looked up, as no document
    // is at hand here.
    std::size_t i = aToken.rfind('.');
    i = i == std::u16string_view::npos ? 0 : i + 1;
    if (i < aToken.size() && aToken[i] == '$')
        ++i;
    const std::size_t nLetters = i;
    while (i < aToken.size() && isLetter(aToken[i]))
        ++i;
    const sal_Int32 nColumn = columnFromLetters(aToken.substr(nLetters, i - nLetters));
    if (i < aToken.size() && aToken[i] == '$')
        ++i;
    const std::size_t nDigits = i;
    while (i < aToken.size() && aToken[i] >= '0' && aToken[i] <= '9')
        ++i;
    // The token must be used up to its end, so "A1B" is no cell. Unlike parseCellReference, this
    // does not check the row's range.
    return nColumn >= 0 && nColumn < MAXCOLCOUNT && i > nDigits && i == aToken.size();
}

// A reference of the file's notation: its current sheet's "." dropped from each end.
std::u16string referenceFromFile(std::u16string_view aReference)
{
    std::u16string aOut;
    bool bStart = true;
    for (char16_t c : aReference)
    {
        // Only a dot at the start or right after a colon goes: ".A1:.B2" becomes "A1:B2", but
        // "Sheet1.A1:.B2" keeps its first dot and becomes "Sheet1.A1:B2".
        if (!(bStart && c == '.'))
            aOut += c;
        bStart = c == ':';
    }
    return aOut;
}

} // namespace

std::u16string formulaFromFile(std::u16string_view aStored)
{
    // The notation's namespace prefix ("of:", "oooc:") goes.
    const std::size_t nColon = aStored.find(':');
    // Only letters followed by ":=" count as a prefix, so the colon of a range in a formula
    // without a prefix is left alone. The "=" stays as the start of the result.
    if (nColon != std::u16string_view::npos && nColon > 0 &&
        std::all_of(aStored.begin(), aStored.begin() + std::ptrdiff_t(nColon), isLetter) &&
        nColon + 1 < aStored.size() && aStored[nColon + 1] == '=')
        aStored.remove_prefix(nColon + 1);
    std::u16string aOut;
    for (std::size_t i = 0; i < aStored.size();)
    {
        if (aStored[i] == '"')
            copyLiteral(aStored, i, aOut);
        else if (aStored[i] == '[')
        {
            const std::size_t nEnd = aStored.find(']', i);
            if (nEnd == std::u16string_view::npos)
            {
                // Without a closing bracket the rest is kept as it stands, so no text is lost.
                aOut += aStored.substr(i);
                break;
            }
            aOut += referenceFromFile(aStored.substr(i + 1, nEnd - i - 1));
            i = nEnd + 1;
        }
        else
            aOut += aStored[i++];
    }
    return aOut;
}

std::u16string formulaForFile(std::u16string_view aFormula)
{
    std::u16string aOut = u"of:";
    for (std::size_t i = 0; i < aFormula.size();)
    {
        const char16_t c = aFormula[i];
        if (c == '"')
        {
            copyLiteral(aFormula, i, aOut);
            continue;
        }
        // Numbers are taken before names because the "E5" of "1E5" would otherwise be read as a
        // cell and put in brackets. Digits inside a name, as in "LOG10", don't get here, since the
        // name is consumed whole further down.
        if (c >= '0' && c <= '9')
        {
            // A number, its exponent included, is no name.
            while (i < aFormula.size() &&
                   ((aFormula[i] >= '0' && aFormula[i] <= '9') || aFormula[i] == '.'))
                aOut += aFormula[i++];
            if (i + 1 < aFormula.size() && (aFormula[i] == 'e' || aFormula[i] == 'E'))
                for (aOut += aFormula[i++];
                     i < aFormula.size() && ((aFormula[i] >= '0' && aFormula[i] <= '9') ||
                                             aFormula[i] == '+' || aFormula[i] == '-');)
                    aOut += aFormula[i++];
            continue;
        }
        if (!isNameChar(c))
        {
            aOut += aFormula[i++];
            continue;
        }
        std::size_t nEnd = i;
        while (nEnd < aFormula.size() && isNameChar(aFormula[nEnd]))
            ++nEnd;
        const std::u16string_view aToken = aFormula.substr(i, nEnd - i);
        // The parenthesis decides between a function and a cell: "LOG10(" is copied unchanged even
        // though its name has the shape of letters and a row.
        if (!isCellToken(aToken) || (nEnd < aFormula.size() && aFormula[nEnd] == '('))
        {
            aOut += aToken;
            i = nEnd;
            continue;
        }
        // Each end needs a dot in the file's notation, so one without a sheet gets a bare one:
        // "A1" becomes ".A1", and "Sheet1.A1" stays.
        auto place = [](std::u16string_view t) {
            return t.find('.') == std::u16string_view::npos ? u"." + std::u16string(t)
                                                            : std::u16string(t);
        };
        aOut += u"[" + place(aToken);
        i = nEnd;
        if (i + 1 < aFormula.size() && aFormula[i] == ':')
        {
            std::size_t nSecond = i + 1;
            while (nSecond < aFormula.size() && isNameChar(aFormula[nSecond]))
                ++nSecond;
            const std::u16string_view aEnd = aFormula.substr(i + 1, nSecond - i - 1);
            // Both ends go into one pair of brackets: "A1:B2" becomes "[.A1:.B2]". If no cell
            // follows the colon, i still points at the colon, and the main loop copies it after
            // the closing bracket.
            if (isCellToken(aEnd))
            {
                aOut += u":" + place(aEnd);
                i = nSecond;
            }
        }
        aOut += u"]";
    }
    return aOut;
}

} // namespace sheetkit
