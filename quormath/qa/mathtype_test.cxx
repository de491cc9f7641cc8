/*
 * Tests the converter between formula text and the binary "Equation Native" stream in both
 * directions. The import tests build streams byte by byte with equation(), put them into a storage
 * and compare the text that comes out; the export tests parse and format a text, write its tree
 * and compare the bytes. roundTrip() joins both halves, so the tests built on it check properties
 * of the text, such as reaching a stable form, rather than fixed bytes. One test saves the storage
 * to a file and lets a separate Python reader examine it, and the last one covers the character
 * conversions.
 */
#include "formulatable.hxx"
#include "treedump.hxx"

#include <format.hxx>
#include <mathtype.hxx>
#include <parse.hxx>

#include <storagekit/storage.hxx>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
// An "Equation Native" stream: the 28-byte header, the MTEF header of version v, the records.
std::vector<sal_uInt8> equation(const std::vector<sal_uInt8>& rRecords, sal_uInt8 nVersion = 3)
{
    // The header is made of 8 bytes here, 4 of length and 16 fixed ones, 28 together. With the 5
    // bytes of the MTEF header the records start at offset 33, which the export tests below rely
    // on.
    std::vector<sal_uInt8> a = {28, 0, 0, 0, 2, 0, 0xC6, 0xC1};
    // The length counts the MTEF header and the records but not the 28 bytes before them, and is
    // stored low byte first. For the single record END it is 1 + 5 = 6, stored as 6, 0, 0, 0.
    const sal_uInt32 n = sal_uInt32(rRecords.size() + 5);
    for (int i = 0; i < 4; ++i)
        a.push_back(sal_uInt8(n >> (8 * i)));
    for (sal_uInt8 b : {0, 0, 0, 0, 0x90, 0xF6, 0x14, 0, 0xB4, 0xEB, 0x14, 0, 0, 0, 0, 0})
        a.push_back(b);
    // Only the version byte varies, so a test can offer an otherwise good stream under a version
    // the import must refuse.
    for (sal_uInt8 b : {nVersion, sal_uInt8(1), sal_uInt8(1), sal_uInt8(3), sal_uInt8(0)})
        a.push_back(b);
    a.insert(a.end(), rRecords.begin(), rRecords.end());
    return a;
}

// Reads a stream; the result and the text appended to "prefix".
std::pair<sal_Int32, std::string> import(const std::vector<sal_uInt8>& rStream)
{
    QotStorage aStorage;
    aStorage.OpenQotStream(rtl::OUString(u"Equation Native"))->SetData(rStream);
    // The buffer already holds text, so a read that overwrites or clears earlier content is
    // noticed. The six characters are cut off again before the result is returned.
    rtl::OUStringBuffer aText(rtl::OUString(u"prefix"));
    MathTypeConverter aConverter(aText);
    const sal_Int32 n = aConverter.ReadEquation(aStorage);
    std::string s = ToUtf8(aText.makeStringAndClear());
    EXPECT_EQ(0u, s.find("prefix"));
    return {n, s.substr(6)};
}

std::unique_ptr<QmTableNode> formatted(const std::string& rText, std::string* pErrors = nullptr)
{
    QmFormulaParser aParser;
    std::unique_ptr<QmTableNode> pTree = aParser.ParseFormula(FromUtf8(rText));
    // The count is handed out as decimal text, so callers compare it with "0".
    if (pErrors)
        *pErrors = std::to_string(aParser.ErrorCount());
    pTree->ApplyFormat(QmFormat(), nullptr);
    return pTree;
}

std::vector<sal_uInt8> exportStream(const std::string& rText)
{
    std::unique_ptr<QmTableNode> pTree = formatted(rText);
    rtl::OUStringBuffer aUnused;
    MathTypeConverter aConverter(aUnused, pTree.get());
    QotStorage aStorage;
    EXPECT_EQ(1, aConverter.WriteEquation(&aStorage));
    // Opened without creating, so the check does not itself make a stream that the export failed
    // to write; a null pointer turns into an empty vector. The bytes are returned by value because
    // the storage ends with this function.
    const QotStorageStream* p = aStorage.OpenQotStream(rtl::OUString(u"Equation Native"),
                                                       QotMode::Read | QotMode::NoCreate);
    return p ? p->GetData() : std::vector<sal_uInt8>();
}

// The low four bits of a tag byte are the record type and the high four bits are flags. So 0x22 is
// CHAR with a list of embellishments following, and 0x11 is an empty LINE that has no content and
// no END of its own.
constexpr sal_uInt8 END = 0, LINE = 1, CHAR = 2, TMPL = 3, PILE = 4, MATRIX = 5, EMBELL = 6,
                    FONT = 8, SIZE = 9, FULL = 10;

TEST(MathTypeImport, GoldenStreamsGiveTheirTexts)
{
    struct Case
    {
        const char* name;
        // A CHAR is a typeface byte and a 16-bit code, low byte first: 0x11, 0x22 in the symbol
        // case is U+2211 and becomes sum. In the font case sal_uInt8(128 - 131) wraps to 253, the
        // byte for -3, which stands for the same typeface as the 131 of the two letters.
        std::vector<sal_uInt8> records;
        const char* text;
    };
    // In the fraction, FULL leads to " size 12{", TMPL 14 to over, the first inner LINE is the
    // numerator and the second the denominator. The last four ENDs close the denominator, the
    // template, the outer line and the stream. In the two floor cases the variation byte picks the
    // fence, 1 for the left and 2 for the right, and the absent side is written as none.
    const Case aCases[] = {
        {"only END", {END}, "{}"},
        {"fraction",
         {FULL, LINE, TMPL, 14,   0,   0, LINE, CHAR, 0x83, 'a', 0,
          END,  LINE, CHAR, 0x83, 'b', 0, END,  END,  END,  END},
         " size 12{ {  {a}  over  {b} } } {}"},
        {"italic run",
         {FULL, LINE, CHAR, 131, 'x', 0, CHAR, 131, 'y', 0, END, END},
         " size 12{ ital \"xy\"} {}"},
        {"two lines",
         {FULL, LINE, CHAR, 0x83, 'a', 0, END, LINE, CHAR, 0x83, 'b', 0, END, END},
         " size 12{a} \nnewline\n size 12{b} {}"},
        {"equals first",
         {FULL, LINE, CHAR, 0x86, '=', 0, CHAR, 0x83, 'b', 0, END, END},
         " size 12{ {}=b} {}"},
        {"absolute size", {SIZE, 101, 0x80, 0x01, LINE, CHAR, 0x83, 'a', 0, END, END}, "a{}"},
        {"font keeps style",
         {FONT, sal_uInt8(128 - 131), 2, 'F', 0, FULL, LINE, CHAR, 131, 'x', 0, CHAR, 131, 'y', 0,
          END, END},
         " size 12{ ital \"xy\"} {}"},
        {"empty right script",
         {FULL, LINE, CHAR, 0x83, 'x', 0, TMPL, 15, 1, 0, LINE, END, 0x11, END, END, END},
         " size 12{x} {}"},
        {"symbol",
         {FULL, LINE, CHAR, 0x86, 0x11, 0x22, CHAR, 0x83, 'x', 0, END, END},
         " size 12{ sum x} {}"},
        {"pile",
         {FULL, LINE, PILE, 2,    1,   LINE, CHAR, 0x83, 'a', 0,
          END,  LINE, CHAR, 0x83, 'b', 0,    END,  END,  END, END},
         " size 12{alignc { stack {\na {} # \nb {} \n} } } {}"},
        {"matrix",
         {FULL, LINE, MATRIX, 0,    0,    0,    1,   2, 0,   0,   LINE, CHAR, 0x83,
          'a',  0,    END,    LINE, CHAR, 0x83, 'b', 0, END, END, END,  END},
         " size 12{ matrix {\na {} # b{}\n} } {}"},
        {"hat",
         {FULL, LINE, 0x22, 0x83, 'x', 0, EMBELL, 9, 0, END, END, END},
         " size 12{ { hat  {x}}} {}"},
        {"floor on the left only",
         {FULL, LINE, TMPL, 6, 1, 0, LINE, CHAR, 0x83, 'x', 0, END, END, END, END},
         " size 12{ left lfloor x right none } {}"},
        {"floor on the right only",
         {FULL, LINE, TMPL, 6, 2, 0, LINE, CHAR, 0x83, 'x', 0, END, END, END, END},
         " size 12{ left none x right rfloor } {}"},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.name);
        auto [n, aText] = import(equation(c.records));
        EXPECT_EQ(1, n);
        EXPECT_EQ(c.text, aText);
        // The imported text is parsed as well, so an expected text that is not a valid formula
        // fails even if the import produces it exactly.
        QmFormulaParser aParser;
        aParser.ParseFormula(FromUtf8(aText));
        EXPECT_EQ(0u, aParser.ErrorCount()) << aText;
    }
}

TEST(MathTypeImport, BadStreamsGiveNoFormula)
{
    std::vector<sal_uInt8> aDeep;
    for (int i = 0; i < 500; ++i)
        aDeep.push_back(LINE);
    for (int i = 0; i < 500; ++i)
        aDeep.push_back(END);
    struct Case
    {
        const char* name;
        std::vector<sal_uInt8> stream;
    };
    // The truncated character lacks the high byte of its code, and the "no END" case closes its
    // line but not the stream. The matrix announces 200 rows and 200 columns with one byte left,
    // while the row partitions alone take 201 * 2 bits, which is 51 bytes.
    const Case aCases[] = {
        {"version 4", equation({END}, 4)},
        {"truncated records", equation({FULL, LINE, CHAR, 0x83, 'a'})},
        {"no END", equation({FULL, LINE, CHAR, 0x83, 'a', 0, END})},
        {"truncated header", std::vector<sal_uInt8>(20, 0)},
        {"truncated matrix partitions", equation({MATRIX, 0, 0, 0, 200, 200, 0})},
        {"logical size out of range", equation({SIZE, 9, 128, LINE, CHAR, 0x83, 'a', 0, END, END})},
        {"logical size 100 out of range", equation({SIZE, 100, 40, 0, 0, LINE, END, END})},
        {"nesting too deep", equation(aDeep)},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.name);
        auto [n, aText] = import(c.stream);
        EXPECT_EQ(0, n);
        // Nothing may be left behind the prefix, even when a complete character was read before
        // the error was met, as in the "no END" case.
        EXPECT_EQ("", aText);
    }
    // A storage that has no equation stream at all must give the same result 0 as a damaged one.
    QotStorage aEmpty;
    rtl::OUStringBuffer aText;
    EXPECT_EQ(0, MathTypeConverter(aText).ReadEquation(aEmpty));
}

TEST(MathTypeExport, GoldenRecords)
{
    struct Case
    {
        const char* text;
        std::vector<sal_uInt8> records;
    };
    // A one-line formula gives two nested lines, each led by FULL, so "a" ends with three ENDs:
    // inner line, outer line, stream. With a newline the outer LINE gives way to a PILE that holds
    // one LINE for each line of the formula.
    const Case aCases[] = {
        {"a", {FULL, LINE, FULL, LINE, CHAR, 0x83, 'a', 0, END, END, END}},
        {"hat x", {FULL, LINE, FULL, LINE, 0x22, 0x83, 'x', 0, EMBELL, 9, END, END, END, END, END}},
        {"sqrt x",
         {FULL, LINE, FULL, LINE, TMPL, 13, 0, 0, LINE, CHAR, 0x83, 'x', 0, END, 0x11, END, END,
          END, END}},
        {"a newline b", {FULL, PILE, 2,    1,    LINE, FULL, LINE, CHAR, 0x83, 'a', 0,   END,
                         END,  LINE, FULL, LINE, CHAR, 0x83, 'b',  0,    END,  END, END, END}},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.text);
        const std::vector<sal_uInt8> aStream = exportStream(c.text);
        // 33 is the 28-byte header plus the 5 bytes of the MTEF header. The comparison after it
        // covers both headers too, since equation() builds them around the expected records.
        ASSERT_GE(aStream.size(), 33u);
        EXPECT_EQ(equation(c.records), aStream);
    }
}

TEST(MathTypeExport, HeaderRewrittenForLimitsAndAccentsDropped)
{
    // "int from a to b x": the centre-scripts header becomes TMPL 24, variation 0.
    std::vector<sal_uInt8> s = exportStream("int from a to b x");
    const std::vector<sal_uInt8> aHead = {FULL, LINE, FULL, LINE, TMPL, 24, 0, 0};
    // Compares the eight bytes from the first record on, up to the end of the template's header;
    // what follows them is left open.
    EXPECT_TRUE(std::equal(aHead.begin(), aHead.end(), s.begin() + 33));
    // The check accent is not written; the hat goes onto a.
    s = exportStream("hat a + check b");
    int nEmbell = 0;
    // Looks for the byte pair EMBELL, 9 without decoding the records. The loop stops one byte
    // early because each step reads two.
    for (size_t i = 33; i + 1 < s.size(); ++i)
        if (s[i] == EMBELL && s[i + 1] == 9)
            ++nEmbell;
    EXPECT_EQ(1, nEmbell);
}

// The text our import makes of what our export wrote.
std::string roundTrip(const std::string& rText)
{
    // A failed import is reported but does not stop the test, so the caller still gets whatever
    // text there is.
    auto [n, aText] = import(exportStream(rText));
    EXPECT_EQ(1, n) << rText;
    return aText;
}

TEST(MathTypeExport, EveryFormulaIsWrittenAndReadBack)
{
    for (const FormulaCase& c : aValidFormulas)
    {
        SCOPED_TRACE(c.text);
        // The text need not equal the source here; roundTrip() and exportStream() already check
        // that reading and writing both return 1.
        EXPECT_FALSE(roundTrip(c.text).empty());
    }
}

TEST(MathTypeExport, LongOperatorChainsAreWrittenAndReadBack)
{
    std::string aText = "a";
    // Even steps add 7 characters and odd ones 4, so the chain is 1 + 10000 * 11 = 110001
    // characters long and mixes two operators of different precedence.
    for (int i = 0; i < 20000; ++i)
        aText += i % 2 ? " + b" : " cdot c";
    // Written without recursing along the chain: every operand comes back.
    const std::string aBack = roundTrip(aText);
    EXPECT_GT(aBack.size(), aText.size());
}

TEST(MathTypeExport, ImportReadsExportBackToAStableText)
{
    // The constructs the equation format carries: what the import makes of them parses, and
    // writing and reading that again gives the same text.
    const char* const aFormulas[] = {
        "a",
        "a + b - c",
        "a = b",
        "a <= b",
        "x^2",
        "x_i^2",
        "x lsub 1 lsup 2",
        "x csub a csup b",
        "a over b",
        "{a + b} over {c - d}",
        "sqrt x",
        "nroot 3 x",
        "(a + b)",
        "[a]",
        "left lbrace a right rbrace",
        "lfloor a rfloor",
        "lceil a rceil",
        "lline a rline",
        "langle a rangle",
        "matrix{a # b ## c # d}",
        "stack{a # b # c}",
        "a newline b",
        "sum from {i=1} to n a_i",
        "sum_i a",
        "prod from i x",
        "coprod x",
        "int from a to b f",
        "iint x",
        "lint x",
        "lim from {x toward 0} f",
        "limsup x",
        "hat x",
        "dot x + ddot y + vec z + tilde w + bar v",
        "overline x",
        "underline {a+b}",
        "a overbrace b",
        "a underbrace b",
        "alignl a newline alignr b",
        "infinity + partial x",
        "2x + 1.5",
        "a cdot b times c",
        "a ~ b",
    };
    for (const char* pText : aFormulas)
    {
        SCOPED_TRACE(pText);
        // The first pass may change the spelling of the source, so the imported text is only asked
        // to parse. From the second pass on the text must reproduce itself, which is why aText2 is
        // compared with its own round trip and not with aText1.
        const std::string aText1 = roundTrip(pText);
        std::string aErrors;
        formatted(aText1, &aErrors);
        EXPECT_EQ("0", aErrors) << aText1;
        const std::string aText2 = roundTrip(aText1);
        EXPECT_EQ(aText2, roundTrip(aText2)) << aText1;
    }
}

TEST(MathTypeExport, FailuresLeaveTheStorageUntouched)
{
    rtl::OUStringBuffer aUnused;
    std::unique_ptr<QmTableNode> pTree = formatted("a");
    EXPECT_EQ(0, MathTypeConverter(aUnused, pTree.get()).WriteEquation(nullptr));
    QotStorage aStorage;
    EXPECT_EQ(0, MathTypeConverter(aUnused, nullptr).WriteEquation(&aStorage));
    // The column count of a MATRIX record is one byte, so 300 columns exceed its largest value of
    // 255 and the export must refuse the formula.
    std::string aWide = "matrix{";
    for (int i = 0; i < 300; ++i)
        aWide += i ? " # x" : "x";
    aWide += "}";
    pTree = formatted(aWide);
    EXPECT_EQ(0, MathTypeConverter(aUnused, pTree.get()).WriteEquation(&aStorage));
    // The same storage went through the null tree and the wide matrix, so an empty list shows that
    // neither failure created even an empty stream.
    EXPECT_TRUE(aStorage.GetElementNames().empty());
}

TEST(MathTypeExport, IndependentReaderSeesTheEquationObject)
{
    std::unique_ptr<QmTableNode> pTree = formatted("x^2 + y^2 = r^2");
    rtl::OUStringBuffer aUnused;
    QotStorage aStorage;
    ASSERT_EQ(1, MathTypeConverter(aUnused, pTree.get()).WriteEquation(&aStorage));
    // The process id keeps test runs going on at the same time out of each other's directory.
    const fs::path aDir =
        fs::temp_directory_path() / ("quormath-ole-" + std::to_string(::getpid()));
    fs::create_directories(aDir);
    const fs::path aFile = aDir / "eq.bin", aOut = aDir / "out.txt";
    ASSERT_NO_THROW(aStorage.SaveToFile(rtl::OUString::fromUtf8(aFile.string())));
    // Prints the class id, the sorted stream names with their sizes, whether the length field at
    // offset 8 equals the stream size less 28, the MTEF header in hex, and 22 characters of the
    // CompObj stream, the length of "Microsoft Equation 3.0".
    const std::string aScript =
        "import olefile,sys\n"
        "o=olefile.OleFileIO(sys.argv[1])\n"
        "print(o.root.clsid)\n"
        "for e in sorted(o.listdir()): print(repr('/'.join(e)), o.get_size('/'.join(e)))\n"
        "d=o.openstream('Equation Native').read()\n"
        "print(int.from_bytes(d[8:12],'little') == len(d) - 28, d[28:33].hex())\n"
        "c=o.openstream('\\x01CompObj').read()\n"
        "print(c[32:54].decode())\n";
    const pid_t nPid = ::fork();
    if (nPid == 0)
    {
        // The redirection must come before execl, since the new program inherits the open
        // descriptors; its output then lands in the file the parent reads.
        std::freopen(aOut.c_str(), "w", stdout);
        ::execl("/usr/bin/python3", "python3", "-c", aScript.c_str(), aFile.c_str(),
                static_cast<char*>(nullptr));
        // Reached only if execl fails. _Exit ends the child without running exit handlers or the
        // remaining tests a second time.
        std::_Exit(127);
    }
    int nStatus = 0;
    ::waitpid(nPid, &nStatus, 0);
    // The exit status has a meaning only for a child that ended normally, so this is checked
    // first.
    ASSERT_TRUE(WIFEXITED(nStatus));
    // Python also ends with a non-zero status when the import of olefile fails, hence the hint
    // about the package.
    ASSERT_EQ(0, WEXITSTATUS(nStatus))
        << "python3-olefile is needed (apt-get install python3-olefile)";
    std::ifstream aIn(aOut);
    const std::string aText((std::istreambuf_iterator<char>(aIn)),
                            std::istreambuf_iterator<char>());
    fs::remove_all(aDir);
    // The hex digits 0301010300 are the five bytes 3, 1, 1, 3, 0 that equation() writes as the
    // MTEF header.
    EXPECT_EQ("0002CE02-0000-0000-C000-000000000046\n"
              "'\\x01CompObj' 102\n"
              "'\\x01Ole' 20\n"
              "'Equation Native' " +
                  std::to_string(
                      aStorage.OpenQotStream(rtl::OUString(u"Equation Native"))->GetData().size()) +
                  "\n"
                  "True 0301010300\n"
                  "Microsoft Equation 3.0\n",
              aText);
}

TEST(SymbolConversion, PrivateUseCharacters)
{
    // The input need not be a private use character: U+2223 is converted too. 0xE0DE and 0x0041
    // come back unchanged from this function, whereas ConvertPrivateUseToUnicode answers 0 for
    // 0xE088 and 0x0041, so its callers have to tell 0 from a character.
    EXPECT_EQ(0x007C, ConvertPrivateUseForMathType(0x2223));
    EXPECT_EQ(0x2192, ConvertPrivateUseForMathType(0xE08C));
    EXPECT_EQ(0xE0DE, ConvertPrivateUseForMathType(0xE0DE));
    EXPECT_EQ(0x0041, ConvertPrivateUseForMathType(0x0041));
    EXPECT_EQ(0x03C1, ConvertPrivateUseForMathType(0xE0C7));
    EXPECT_EQ(0x2264, ConvertPrivateUseToUnicode(0xE086));
    EXPECT_EQ(0, ConvertPrivateUseToUnicode(0xE088));
    EXPECT_EQ(0, ConvertPrivateUseToUnicode(0x0041));
    EXPECT_EQ(0xF612, ConvertSymbolForMathML(0xE082));
    EXPECT_EQ(0x025B, ConvertSymbolForMathML(0xE0CF));
}
} // namespace
