// How the model's properties are spelled in OpenDocument text properties, shared by the
// package reader and writer.
#pragma once

#include <sal/types.h>

#include <optional>
#include <string>
#include <vector>

namespace textdoc::odt
{

// The office's underline values (FontUnderline) as style:text-underline-style, -type and
// -width; 4 (DONTKNOW) has no spelling.
struct UnderlineSpelling
{
    sal_Int16 nValue;
    const char* pStyle;
    const char* pType;  // "single" or "double"
    const char* pWidth; // "auto" or "bold"
};
const UnderlineSpelling* underlineSpelling(sal_Int16 nValue);
sal_Int16 underlineValue(const std::string& rStyle, const std::string& rType,
                         const std::string& rWidth);

// ParagraphAdjust as fo:text-align.
const char* alignSpelling(sal_Int16 nAdjust);
std::optional<sal_Int16> alignValue(const std::string& rAlign);

// The namespaces the root of every stored stream declares, by prefix.
struct Namespace
{
    const char* pPrefix;
    const char* pUri;
};
const std::vector<Namespace>& storedNamespaces();

// "12pt" and the like in points; nothing for a length that is none.
std::optional<double> lengthInPoints(const std::string& rLength);
// Points in 1/100 mm, rounded, within +-1e8.
sal_Int32 hundredthsOfMm(double fPoints);
std::string formatNumber(double f);

} // namespace textdoc::odt
