// The tool bars the module shows and hides through the office's layout manager, which knows
// each by the URL "private:resource/toolbar/" followed by its name.
#pragma once

#include <rtl/ustring.hxx>
#include <sal/types.h>

#include <vector>

namespace qd
{
extern const rtl::OUString MainToolBarName;
extern const rtl::OUString OptionsToolBarName;
extern const rtl::OUString CommonTaskToolBarName;
extern const rtl::OUString ViewerToolBarName;
extern const rtl::OUString SlideSorterToolBarName;
extern const rtl::OUString SlideSorterObjectBarName;
extern const rtl::OUString OutlineToolBarName;
extern const rtl::OUString MasterViewToolBarName;
extern const rtl::OUString DrawingObjectBarName;
extern const rtl::OUString GluePointsObjectBarName;
extern const rtl::OUString TextObjectBarName;
extern const rtl::OUString BezierObjectBarName;
extern const rtl::OUString GraphicObjectBarName;
extern const rtl::OUString MediaObjectBarName;
extern const rtl::OUString TableObjectBarName;
/** The tool bar manager's own prefix, equal in value to the framework's tool bar prefix. */
extern const rtl::OUString ToolBarResourcePrefix;

/** The resource URL of a tool bar name. */
rtl::OUString GetToolBarResourceURL(const rtl::OUString& rsName);
/** The tool bar of an object bar shell (23015, 23016, 23018, 23030, 23031); empty for others. */
rtl::OUString GetObjectBarToolBarName(sal_uInt16 nShellId);
/** The object bar shell of a tool bar name; 0 for a name no shell has. */
sal_uInt16 GetToolBarObjectBarShell(const rtl::OUString& rsName);
/** Group 0 tool bars for a new main view shell of a type, in the order they are requested. */
std::vector<rtl::OUString> GetMainViewShellToolBars(sal_Int32 nViewShellType);
} // namespace qd
