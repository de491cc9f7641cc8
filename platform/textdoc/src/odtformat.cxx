// How the text model's properties are spelt in OpenDocument text: underlines, alignments, lengths
// and namespaces.
#include "odtformat.hxx"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace textdoc::odt
{
namespace
{
// clang-format off
const UnderlineSpelling g_aUnderlines[] = {
    {1, "solid", "single", "auto"},        {2, "solid", "double", "auto"},
    {3, "dotted", "single", "auto"},       {5, "dash", "single", "auto"},
    {6, "long-dash", "single", "auto"},    {7, "dot-dash", "single", "auto"},
    {8, "dot-dot-dash", "single", "auto"}, {9, "wave", "single", "thin"},
    {10, "wave", "single", "auto"},        {11, "wave", "double", "auto"},
    {12, "solid", "single", "bold"},       {13, "dotted", "single", "bold"},
    {14, "dash", "single", "bold"},        {15, "long-dash", "single", "bold"},
    {16, "dot-dash", "single", "bold"},    {17, "dot-dot-dash", "single", "bold"},
    {18, "wave", "single", "bold"},
};
// clang-format on

const char* const g_aAligns[] = {"start", "end", "justify", "center"};
} // namespace

// Values without a row, among them 0 for no underline and 4, give null, so a caller has to test
// the result. The pointer leads into a constant table and stays valid.
const UnderlineSpelling* underlineSpelling(sal_Int16 nValue)
{
    for (const UnderlineSpelling& r : g_aUnderlines)
        if (r.nValue == nValue)
            return &r;
    return nullptr;
}

sal_Int16 underlineValue(const std::string& rStyle, const std::string& rType,
                         const std::string& rWidth)
{
    if (rStyle.empty() || rStyle == "none")
        return 0;
    // A missing type counts as single, so a wave with neither type nor width matches the row wave,
    // single, auto and gives 10.
    const std::string aType = rType.empty() || rType == "none" ? "single" : rType;
    // Widths other than bold and thin are looked up as auto; 9, 10 and 18 differ in nothing but
    // this width.
    const bool bBold = rWidth == "bold";
    const bool bThin = rWidth == "thin";
    for (const UnderlineSpelling& r : g_aUnderlines)
        if (rStyle == r.pStyle && aType == r.pType &&
            (bBold   ? std::strcmp(r.pWidth, "bold") == 0
             : bThin ? std::strcmp(r.pWidth, "thin") == 0
                     : std::strcmp(r.pWidth, "auto") == 0))
            return r.nValue;
    return 1; // an underline of a kind the model lacks reads as a single line
}

const char* alignSpelling(sal_Int16 nAdjust)
{
    // The value itself is the index, so the order of g_aAligns is the mapping: 2 gives justify, 3
    // gives center, and 4 or -1 null.
    return nAdjust >= 0 && nAdjust < 4 ? g_aAligns[nAdjust] : nullptr;
}

std::optional<sal_Int16> alignValue(const std::string& rAlign)
{
    // left and right share the values of start and end, so alignSpelling gives them back as start
    // and end.
    if (rAlign == "left")
        return 0;
    if (rAlign == "right")
        return 1;
    for (sal_Int16 n = 0; n < 4; ++n)
        if (rAlign == g_aAligns[n])
            return n;
    return std::nullopt;
}

std::optional<double> lengthInPoints(const std::string& rLength)
{
    char* pEnd = nullptr;
    const double f = std::strtod(rLength.c_str(), &pEnd);
    // strtod leaves pEnd at the start when it finds no number, as for an empty text; an overflow
    // gives infinity. Neither is a length.
    if (pEnd == rLength.c_str() || !std::isfinite(f))
        return std::nullopt;
    // What follows the number has to be the unit exactly: 2.54cm gives 72 points and 16px gives
    // 12, while a bare 0, 50% and 1em give nothing.
    const std::string aUnit(pEnd);
    if (aUnit == "pt")
        return f;
    if (aUnit == "cm")
        return f * 72.0 / 2.54;
    if (aUnit == "mm")
        return f * 72.0 / 25.4;
    if (aUnit == "in")
        return f * 72.0;
    if (aUnit == "pc")
        return f * 12.0;
    if (aUnit == "px")
        return f * 0.75;
    return std::nullopt;
}

const std::vector<Namespace>& storedNamespaces()
{
    // Built on the first call and shared afterwards.
    static const std::vector<Namespace> aNamespaces = {
        {"office", "urn:oasis:names:tc:opendocument:xmlns:office:1.0"},
        {"style", "urn:oasis:names:tc:opendocument:xmlns:style:1.0"},
        {"text", "urn:oasis:names:tc:opendocument:xmlns:text:1.0"},
        {"table", "urn:oasis:names:tc:opendocument:xmlns:table:1.0"},
        {"draw", "urn:oasis:names:tc:opendocument:xmlns:drawing:1.0"},
        {"fo", "urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"},
        {"svg", "urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"},
        {"dc", "http://purl.org/dc/elements/1.1/"},
        {"meta", "urn:oasis:names:tc:opendocument:xmlns:meta:1.0"},
        {"form", "urn:oasis:names:tc:opendocument:xmlns:form:1.0"}};
    return aNamespaces;
}

sal_Int32 hundredthsOfMm(double fPoints)
{
    // Clamping before rounding keeps the result within 32 bits: 72 points give 2540, and 1e12
    // points give 100000000.
    return sal_Int32(std::lround(std::clamp(fPoints * 2540.0 / 72.0, -1e8, 1e8)));
}

std::string formatNumber(double f)
{
    char aBuf[32];
    std::snprintf(aBuf, sizeof aBuf, "%.4g", f);
    return aBuf;
}

} // namespace textdoc::odt
