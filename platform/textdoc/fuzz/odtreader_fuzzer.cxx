// Text document packages from outside: reading gives a whole document or a TextDocumentError,
// within the load limits; a document that was read writes out and reads back again.
#include <textdoc/textmodel.hxx>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size)
{
    textdoc::TextLoadLimits aLimits;
    aLimits.nMaxCharacters = 1 << 20;
    aLimits.nMaxTableCells = 1 << 16;
    textdoc::TextDocumentData aDoc;
    try
    {
        aDoc = textdoc::readTextDocument(data, size, aLimits);
    }
    catch (const textdoc::TextDocumentError&)
    {
        return 0; // refusing the package is one of the two outcomes allowed
    }
    const std::vector<sal_uInt8> aBytes = textdoc::writeTextDocument(aDoc);
    try
    {
        textdoc::readTextDocument(aBytes.data(), aBytes.size());
    }
    catch (const textdoc::TextDocumentError&)
    {
        std::abort(); // what we write must read
    }
    return 0;
}

// A package this program wrote, beside the corpus's packages of pandoc and python3-odf.
extern "C" void QuorFuzzerReplayInputs(void (*run)(const unsigned char* data, size_t size))
{
    textdoc::TextDocumentData aDoc;
    aDoc.title = u"Written here";
    aDoc.author = u"The fuzzer";
    aDoc.keywords = {u"one", u"two"};
    const std::vector<sal_uInt8> aBytes = textdoc::writeTextDocument(aDoc);
    run(aBytes.data(), aBytes.size());
}
