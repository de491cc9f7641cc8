// Number formats as the data styles of the package: the office's description of format codes as
// number:*-style elements, which the database document shares.

#pragma once

#include <itemstore/numberstyles.hxx>

namespace rptxml
{
using numberstyles::describeNumberFormat;
using numberstyles::describeNumberFormatSections;
using numberstyles::isNumberStyleElement;
using numberstyles::numberFormatCode;
using numberstyles::NumberStyle;
using numberstyles::NumberStylePart;
} // namespace rptxml
