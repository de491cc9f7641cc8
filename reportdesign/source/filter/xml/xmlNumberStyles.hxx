// Number formats as the data styles of the package: a format code of the office's number
// formatter described as a number:*-style element with its parts, and such a description read
// back into a code. Both directions live here so that a code written reads back as it was.

#pragma once

#include <sal/types.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rptxml
{

// One child of a data style: its local name in the number namespace, its number-namespace
// attributes (local names) and its text.
struct NumberStylePart
{
    std::string aElement;
    std::vector<std::pair<std::string, std::string>> aAttributes;
    std::string aText;

    std::string attribute(std::string_view aName) const;
    bool operator==(const NumberStylePart&) const = default;
};

// A data style: its element's local name ("number-style", "date-style" ...), its parts and
// the colour its section shows ("#ff0000" for a code's [RED]; empty for none).
struct NumberStyle
{
    std::string aElement;
    std::vector<NumberStylePart> aParts;
    std::string aColor;
    bool operator==(const NumberStyle&) const = default;
};

// True for the local names of the data style elements this filter reads.
bool isNumberStyleElement(std::string_view aLocalName);

// The description of the first section of a code: the element follows what the code shows
// (a date, a time, a percentage, a currency, a text, a truth value or a number).
NumberStyle describeNumberFormat(std::string_view aCode);

// The descriptions of a code's sections: positive (and every value without the others),
// negative, zero. A code whose sections carry conditions of their own, or a text section after
// them, gives its first section alone.
std::vector<NumberStyle> describeNumberFormatSections(std::string_view aCode);

// The condition under which a data style applies its section i (1: negative, 2: zero).
std::string sectionCondition(std::size_t i);

// The code of a description; "General" for a style without parts it knows.
std::string numberFormatCode(const NumberStyle& rStyle);

// The section a style's condition names: 0 for the positive values, 1 the negative, 2 zero;
// -1 for a condition of another kind.
int sectionOfCondition(std::string_view aCondition);

} // namespace rptxml
