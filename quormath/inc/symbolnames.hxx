#pragma once

#include <rtl/ustring.hxx>

// Symbol names in the user interface and in exported files. The module ships English names
// only, where both forms are the same, so no translation happens.
namespace QmSymbolNames
{
inline rtl::OUString UiName(const rtl::OUString& rExportName)
{
    return rExportName;
}
inline rtl::OUString ExportName(const rtl::OUString& rUiName)
{
    return rUiName;
}
} // namespace QmSymbolNames
