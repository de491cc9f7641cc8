// Accelerator tables: reading the modules' files, and the faults a file can have.

#include <uitools/accelerator.hxx>

#include <gtest/gtest.h>

TEST(Accelerators, KeyNamesAsTheTablesWriteThem)
{
    struct Case
    {
        const char* pName;
        sal_uInt16 nCode; // 0: no key of that name
    } aCases[] = {
        {"Ctrl+S", KEY_S | KEY_MOD1},
        {"Ctrl+Shift+S", KEY_S | KEY_MOD1 | KEY_SHIFT},
        {"Shift+Ctrl+S", KEY_S | KEY_MOD1 | KEY_SHIFT},
        {"Alt+F4", (KEY_F1 + 3) | KEY_MOD2},
        {"F2", KEY_F2},
        {"F24", KEY_F1 + 23},
        {"Delete", KEY_DELETE},
        {"Ctrl+Plus", KEY_ADD | KEY_MOD1},
        {"Ctrl+Minus", KEY_SUBTRACT | KEY_MOD1},
        {"Ctrl+0", KEY_0 | KEY_MOD1},
        {"F25", 0},
        {"F0", 0},
        {"Ctrl+", 0},
        {"Ctrl+s", 0},
        {"Meta+S", 0},
        {"", 0},
        {"+", 0},
        {"Ctrl+SS", 0},
    };
    for (const Case& c : aCases)
        EXPECT_EQ(c.nCode, qvt::AcceleratorTable::KeyFromName(c.pName).GetFullCode()) << c.pName;
}

TEST(Accelerators, ParsesLinesAndLooksChordsUp)
{
    const qvt::AcceleratorTable aTable = qvt::AcceleratorTable::Parse(
        "# a comment\n\nCtrl+S\t.orv:Save\r\nShift+F5\t.orv:Presentation\n", "keys");
    ASSERT_EQ(2u, aTable.GetEntries().size());
    EXPECT_EQ(".orv:Save", aTable.GetCommand(KeyCode(KEY_S, KEY_MOD1)));
    EXPECT_EQ(".orv:Presentation", aTable.GetCommand(KeyCode(KEY_F1 + 4, KEY_SHIFT)));
    EXPECT_EQ("", aTable.GetCommand(KeyCode(KEY_S)));
    EXPECT_EQ("", aTable.GetCommand(KeyCode(KEY_S, KEY_MOD1 | KEY_SHIFT)));
}

TEST(Accelerators, AFaultyLineNamesItsFileAndLine)
{
    struct Case
    {
        const char* pText;
        const char* pMessage;
    } aCases[] = {
        {"Ctrl+S .orv:Save\n", "keys:1: a key and a command, separated by a tab"},
        {"\nCtrl+Q\t.orv:Quit\nHyper+Q\t.orv:Quit\n", "keys:3: no key is named \"Hyper+Q\""},
        {"Ctrl+S\tSave\n", "keys:1: \"Save\" is no .orv: command"},
        {"Ctrl+S\t.orv:\n", "keys:1: \".orv:\" is no .orv: command"},
        {"Ctrl+S\t.orv:Save As\n", "keys:1: \".orv:Save As\" is no .orv: command"},
        {"Ctrl+S\t.orv:Save\nCtrl+S\t.orv:SaveAs\n", "keys:2: Ctrl+S is bound twice"},
    };
    for (const Case& c : aCases)
    {
        try
        {
            qvt::AcceleratorTable::Parse(c.pText, "keys");
            ADD_FAILURE() << "accepted: " << c.pText;
        }
        catch (const qvt::AcceleratorError& e)
        {
            EXPECT_STREQ(c.pMessage, e.what());
        }
    }
}

TEST(Accelerators, TheModulesTablesAreReadFromTheirFiles)
{
    struct Case
    {
        const char* pModule;
        const char* pKey;
        const char* pCommand;
    } aCases[] = {
        {"brevant", "Ctrl+S", ".orv:Save"},    {"brevant", "F5", ".orv:PresentationFirst"},
        {"qdraw", "Ctrl+Z", ".orv:Undo"},      {"qdraw", "F5", ""},
        {"qmath", "Ctrl+Plus", ".orv:ZoomIn"}, {"nomodule", "Ctrl+S", ""},
    };
    for (const Case& c : aCases)
        EXPECT_EQ(rtl::OUString::fromUtf8(c.pCommand),
                  qvt::AcceleratorTable::ForModule(c.pModule).GetCommand(
                      qvt::AcceleratorTable::KeyFromName(c.pKey)))
            << c.pModule << " " << c.pKey;
    // Read once: the same table each time.
    EXPECT_EQ(&qvt::AcceleratorTable::ForModule("brevant"),
              &qvt::AcceleratorTable::ForModule("brevant"));
}
