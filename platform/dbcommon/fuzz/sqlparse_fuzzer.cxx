// Feeds arbitrary text to the SQL parser; a parsed tree must print to text that parses back to
// the same tree and prints the same again.
#include <dbcommon/sqlparse.hxx>

#include <cstdint>
#include <cstdlib>

using namespace connectivity;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    if (nSize > 4096)
        return 0;
    OUString aText(reinterpret_cast<const char*>(pData), sal_Int32(nSize),
                   RTL_TEXTENCODING_ISO_8859_1);
    OSQLParser aParser;
    OUString aError;
    std::unique_ptr<OSQLParseNode> pTree = aParser.parseTree(aError, aText);
    if (!pTree)
        return 0;
    OUString aPrinted;
    pTree->parseNodeToStr(aPrinted, false, true);
    std::unique_ptr<OSQLParseNode> pAgain = aParser.parseTree(aError, aPrinted);
    if (!pAgain || !(*pAgain == *pTree))
        abort();
    OUString aPrintedAgain;
    pAgain->parseNodeToStr(aPrintedAgain, false, true);
    if (aPrintedAgain != aPrinted)
        abort();
    OSQLParseNode aCopy(*pTree);
    if (!(aCopy == *pTree))
        abort();
    return 0;
}
