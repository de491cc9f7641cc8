// Keyboard mnemonics given to texts automatically, around the letters already in use.
#ifndef GUIKIT_MNEMONIC_HXX
#define GUIKIT_MNEMONIC_HXX

#include <guikit/event.hxx>
#include <basetools/gen.hxx>
#include <rtl/ustring.hxx>

#include <set>

// Collects the mnemonic letters taken, then gives each text without one the first free letter
// or digit, the initials of its words before its other characters ("Create View" with C and V
// taken: "Create Vie~w"). Only A to Z and 0 to 9 are given: the keys Alt is pressed with.
class MnemonicGenerator
{
public:
    // Takes the text's own mnemonic ("~File": F); a text without one takes nothing.
    void RegisterMnemonic(const rtl::OUString& rText);
    // The text with the marker before its chosen character, which is then taken; a text with a
    // mnemonic already, or none of whose characters is free, is returned as it is.
    rtl::OUString CreateMnemonic(const rtl::OUString& rText);
    // Whether the character (either case) is taken.
    bool IsTaken(sal_Unicode c) const;
    void Clear() { maTaken.clear(); }

private:
    std::set<sal_Unicode> maTaken; // upper case
};

// The mnemonic character a key stands for when Alt is its only modifier ('A' to 'Z', '0' to '9');
// 0 for any other key.
sal_Unicode GetAltMnemonicChar(const KeyCode& rKeyCode);

// Draws the text with its mnemonic marker dropped ("~~" stands for a tilde) in the device's
// text colour; with TEXT_DRAW_MNEMONIC a one-line text's mnemonic character is underlined.
class OutputDevice;
void DrawMnemonicText(OutputDevice& rDev, const Rectangle& rRect, const rtl::OUString& rText,
                      sal_uInt16 nStyle);

#endif
