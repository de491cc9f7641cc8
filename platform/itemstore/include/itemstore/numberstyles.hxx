// Number formats as the data styles of the package: a format code of the office's number
// formatter described as a number:*-style element with its parts, and such a description read
// back into a code. Both directions live here so that a code written reads back as it was.

#pragma once

#include <sal/types.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace numberstyles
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

// A data style: its element's local name ("number-style", "date-style" ...), its parts, the
// colour its section shows ("#ff0000" for a code's [RED]; empty for none) and, for a section
// another style maps to, the condition it applies under ("value()<0").
struct NumberStyle
{
    std::string aElement;
    std::vector<NumberStylePart> aParts;
    std::string aColor;
    std::string aCondition;
    bool operator==(const NumberStyle&) const = default;
};

// True for the local names of the data style elements this filter reads.
bool isNumberStyleElement(std::string_view aLocalName);

// The description of the first section of a code: the element follows what the code shows
// (a date, a time, a percentage, a currency, a text, a truth value or a number).
NumberStyle describeNumberFormat(std::string_view aCode);

// The descriptions of a code's sections: first the style that applies when no condition holds,
// then the sections it maps to, each with its condition. A code of plain sections gives the
// positive one first, then the negative ("value()<0") and zero ("value()=0") ones; a code with
// conditions of its own ("[>100]") gives its last section first, then the others in order. A
// fourth, text section is not described.
std::vector<NumberStyle> describeNumberFormatSections(std::string_view aCode);

// The code of a description; "General" for a style without parts it knows.
std::string numberFormatCode(const NumberStyle& rStyle);

// The code of a style and the styles it maps to (condition and style, in the order of its
// maps): the inverse of describeNumberFormatSections, which also reads a style that maps its
// positive values ("value()>=0") elsewhere and shows the negative ones itself.
std::string numberFormatCode(const NumberStyle& rMain,
                             const std::vector<std::pair<std::string, const NumberStyle*>>& rMaps);

} // namespace numberstyles
