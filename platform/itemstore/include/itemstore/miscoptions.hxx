// The office's miscellaneous view options: the size of the symbols on tool boxes and their
// button style (symbols, text, or both), the colour new presentation text is given, and whether
// the system's file dialogs are used rather than the office's own.
//
// Simulated: one setting per process, small symbols, symbol buttons and system dialogs at
// start; the Set
// functions change it for every options object, and each registered link is called (with
// null) after a change.

#pragma once

#include <basetools/color.hxx>
#include <basetools/link.hxx>
#include <sal/types.h>

inline constexpr sal_Int16 QFX_SYMBOLS_SIZE_SMALL = 0;
inline constexpr sal_Int16 QFX_SYMBOLS_SIZE_LARGE = 1;

class QvtMiscOptions
{
public:
    sal_Int16 GetCurrentSymbolsSize() const;
    /** The tool box button style (the toolkit's out style of a tool box). */
    sal_Int16 GetToolboxStyle() const;
    /** The font colour of presentation text (black until changed). */
    Color GetQdFontColor() const;
    /** Whether the file and folder pickers are the system's (the office's own otherwise). */
    bool UseSystemFileDialog() const;
    static void SetSymbolsSize(sal_Int16 nSize);
    static void SetUseSystemFileDialog(bool bSystem);
    static void SetToolboxStyle(sal_Int16 nStyle);

    void AddListenerLink(const Link& rLink);
    void RemoveListenerLink(const Link& rLink);
};
