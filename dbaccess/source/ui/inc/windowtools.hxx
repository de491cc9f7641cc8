#pragma once

// Tools of the module's windows: a question about a named object, a font as the component
// model describes it, and whether a window shows a dark background.

#include <com/tav/quor/awt/FontDescriptor.hxx>
#include <rtl/ustring.hxx>
#include <sal/types.h>

class Font;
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

} // namespace dared
