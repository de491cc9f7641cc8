// The change-of-case commands the draw and outline view shells run on the text being edited.
#pragma once

#include <utilkit/transliteration.hxx>

#include <sal/types.h>

#include <optional>

class OutlinerView;
class QfxBindings;

namespace qd
{
/** The transliteration a change-of-case command asks for; none for any other command. */
std::optional<utl::TransliterationModules> GetChangeCaseMode(sal_uInt16 nSlot);

/** Whether the command is one of the four Asian ones (widths and kana). */
bool IsAsianChangeCase(sal_uInt16 nSlot);

/** Transliterates the view's selection; without one, the word at the caret, and the caret
    stays where it was. */
void ExecuteChangeCase(OutlinerView& rView, utl::TransliterationModules eMode);

/** The four Asian commands shown or hidden as the Asian options allow them; whether they do. */
bool ShowAsianChangeCase(QfxBindings* pBindings);
} // namespace qd
