// Tools of the module's windows: a question about a named object, a font as the component
// model describes it, and whether a window shows a dark background.

#pragma once

#include <com/tav/quor/awt/FontDescriptor.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <orv/Reference.hxx>
#include <rtl/ustring.hxx>
#include <sal/types.h>

class BrowseBox;
class Font;
class QvNumberFormatter;
class TaskPaneList;
class Window;

namespace dared
{

/** The answer a question about an object gives for its extra button ("yes to all"). */
inline constexpr short RET_ALL = 10;

/** Asks a yes/no question (yes the default) whose message is the resource text with the first
    "%1" replaced by the object's name; with bAll also a button answering RET_ALL. */
short AskObjectQuestion(Window* pParent, sal_uInt16 nTitleId, sal_uInt16 nMessageId, bool bAll,
                        const rtl::OUString& rName);

com::tav::quor::awt::FontDescriptor FontToDescriptor(const Font& rFont);

/** Whether the first background that is not transparent, from the window up its parents, is
    dark; false without a window or when every background is transparent. */
bool IsDarkBackground(const Window* pWindow);

/** Whether the clipboard the window uses holds text to paste. */
bool ClipboardHoldsText(Window& rWindow);

using TaskPaneListMember = void (TaskPaneList::*)(Window*);
/** Calls the member of the task pane list of pWindow's system window with pOther; nothing
    when pWindow has no system window. */
void CallTaskPaneListMember(Window* pWindow, Window* pOther, TaskPaneListMember pMember);

/** A column's "Align" (0 left, 1 centre, 2 right) as a cell justification (left, centre,
    right) and back; any other justification is left. */
sal_uInt16 AlignToJustify(sal_Int32 nAlign);
sal_Int32 JustifyToAlign(sal_uInt16 nJustify);

/** Lets the user format a column of the data type: its alignment, and with bHasFormat its
    number format (a text column gets the formatter's text format first unless its format is
    one). rFlags tells the pages shown (0x02 number format, 0x04 alignment). True when the
    user confirmed: rJustify, and with the number format page rFormatKey, are then the new
    values. Formats the user deleted in the dialog are deleted from the formatter. */
bool RunColumnFormatDialog(Window* pParent, QvNumberFormatter* pFormatter, sal_Int32 nDataType,
                           sal_Int32& rFormatKey, sal_uInt16& rJustify, sal_uInt16& rFlags,
                           bool bHasFormat);
/** Lets the user set the width of the browse box's column in tenths of a millimetre, or its
    standard width (the title's). */
void RunColumnWidthDialog(BrowseBox* pBox, sal_uInt16 nColId);

/** The same for a grid column model over its bound field: "Align", and "FormatKey" where the
    model has one, are set when the user confirms. */
void RunGridColumnFormatDialog(
    const com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySet>& xAffectedCol,
    const com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySet>& xField,
    QvNumberFormatter* pFormatter, Window* pParent);

} // namespace dared
