// Automatic mnemonics: the letters taken are avoided, word initials come first, texts with a
// mnemonic keep it, and only the keys Alt goes with are given.
#include <guikit/event.hxx>
#include <guikit/menu.hxx>
#include <guikit/mnemonic.hxx>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
std::string utf8(const rtl::OUString& r)
{
    return r.toUtf8().getStr();
}

rtl::OUString ou(const char* p)
{
    return rtl::OUString::fromUtf8(p);
}

struct GeneratorCase
{
    std::vector<const char*> aTaken; // texts registered first
    std::vector<const char*> aTexts; // given mnemonics in this order
    std::vector<const char*> aWanted;
};

TEST(MnemonicGenerator, GivesFreeLettersInitialsFirst)
{
    const GeneratorCase aCases[] = {
        // The menu bar's titles, then the category icons.
        {{"~File", "~Edit", "~View", "~Insert", "~Tools"},
         {"Tables", "Queries", "Forms", "Reports"},
         {"T~ables", "~Queries", "F~orms", "~Reports"}},
        // Two texts with the same initial: the second takes its next word's initial.
        {{}, {"Create Table", "Create View"}, {"~Create Table", "Create ~View"}},
        // Every initial taken: the first free character inside a word.
        {{"~C", "~V"}, {"Create View..."}, {"C~reate View..."}},
        // A text with its own mnemonic keeps it, and it is then taken for the others.
        {{}, {"Sa~ve", "View"}, {"Sa~ve", "V~iew"}},
        // Case does not matter; digits count; a literal tilde is no marker and no candidate.
        {{"~a", "~B"}, {"ab 1", "~~ab"}, {"ab ~1", "~~ab"}},
        // Nothing free, or only characters no key gives: unchanged.
        {{"~A", "~B"}, {"ab", "\xc3\xa4\xc3\xb6 ...", ""}, {"ab", "\xc3\xa4\xc3\xb6 ...", ""}},
        // Words follow punctuation: the S of "(SQL" is an initial.
        {{"~Q"}, {"Query (SQL View)"}, {"Query (~SQL View)"}},
    };
    for (const GeneratorCase& c : aCases)
    {
        MnemonicGenerator aGenerator;
        for (const char* p : c.aTaken)
            aGenerator.RegisterMnemonic(ou(p));
        for (size_t i = 0; i < c.aTexts.size(); ++i)
            EXPECT_EQ(utf8(aGenerator.CreateMnemonic(ou(c.aTexts[i]))), c.aWanted[i])
                << c.aTexts[i];
    }
}

TEST(MnemonicGenerator, RegistersOnlyMarkedLettersAndCopiesIndependently)
{
    MnemonicGenerator aMenu;
    aMenu.RegisterMnemonic(ou("~File"));
    aMenu.RegisterMnemonic(ou("Edit")); // no marker: nothing taken
    aMenu.RegisterMnemonic(ou("A~~b")); // a literal tilde: nothing taken
    EXPECT_TRUE(aMenu.IsTaken('f'));
    EXPECT_TRUE(aMenu.IsTaken('F'));
    EXPECT_FALSE(aMenu.IsTaken('E'));
    EXPECT_FALSE(aMenu.IsTaken('B'));
    EXPECT_FALSE(aMenu.IsTaken('~'));
    // A working copy takes letters of its own, the original stays as it was.
    MnemonicGenerator aCopy(aMenu);
    EXPECT_EQ(utf8(aCopy.CreateMnemonic(ou("Edit"))), "~Edit");
    EXPECT_TRUE(aCopy.IsTaken('E'));
    EXPECT_FALSE(aMenu.IsTaken('E'));
}

TEST(MnemonicGenerator, AltAloneMakesAKeyAMnemonic)
{
    struct KeyCase
    {
        sal_uInt16 nCode;
        sal_uInt16 nModifier;
        sal_Unicode cWanted;
    };
    const KeyCase aCases[] = {
        // Alt alone: letters and digits.
        {KEY_Q, KEY_MOD2, 'Q'},
        {KEY_A, KEY_MOD2, 'A'},
        {KEY_Z, KEY_MOD2, 'Z'},
        {KEY_0 + 7, KEY_MOD2, '7'},
        // Without Alt, with more than Alt, or no letter.
        {KEY_Q, 0, 0},
        {KEY_Q, KEY_MOD1 | KEY_MOD2, 0},
        {KEY_Q, KEY_SHIFT | KEY_MOD2, 0},
        {KEY_Q, KEY_MOD1, 0},
        {KEY_F10, KEY_MOD2, 0},
        {KEY_RETURN, KEY_MOD2, 0},
    };
    for (const KeyCase& c : aCases)
        EXPECT_EQ(GetAltMnemonicChar(KeyCode(c.nCode, c.nModifier)), c.cWanted)
            << c.nCode << "+" << c.nModifier;
}
} // namespace
