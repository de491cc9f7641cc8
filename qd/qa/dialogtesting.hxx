#pragma once
// Working a code-built dialog's controls as a user would, inside a DialogScript action.

#include <guikit/dialog.hxx>
#include <guikit/event.hxx>

#include <gtest/gtest.h>

#include <string_view>

namespace qdtest
{
// The field gets the focus, is emptied and typed into; Tab moves on, so a number field takes
// the typed value.
inline void typeInto(Dialog& rDialog, sal_uInt16 nId, std::u16string_view aText)
{
    Window* pField = rDialog.FindChildById(nId);
    ASSERT_NE(nullptr, pField) << nId;
    pField->GrabFocus();
    pField->SetText(rtl::OUString());
    for (char16_t c : aText)
        Window::DispatchKeyInput(KeyEvent(c, KeyCode(0)));
    Window::DispatchKeyInput(KeyEvent(0, KeyCode(KEY_TAB)));
}

inline void clickOn(Dialog& rDialog, sal_uInt16 nId)
{
    Window* pWin = rDialog.FindChildById(nId);
    ASSERT_NE(nullptr, pWin) << nId;
    rDialog.SimulateClick(pWin->GetPosPixel() + Point(4, 4));
}
} // namespace qdtest
