// The stored names of the transition filters' types and subtypes (smil:type and smil:subtype),
// one for each constant of the animation API's TransitionType and TransitionSubType.
#pragma once

#include <sal/types.h>

#include <string_view>

namespace odfio
{
/** The name of the type; null for a value no file can name. */
const char* TransitionTypeName(sal_Int16 nType);
const char* TransitionSubtypeName(sal_Int16 nSubtype);
/** The value of the name; false, with rValue unchanged, for an unknown name. */
bool TransitionTypeValue(std::string_view aName, sal_Int16& rValue);
bool TransitionSubtypeValue(std::string_view aName, sal_Int16& rValue);
} // namespace odfio
