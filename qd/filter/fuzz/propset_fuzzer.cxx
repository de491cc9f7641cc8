// Property set streams from outside through the reader and the document summary's slide titles
// and hyperlinks: whatever the bytes, reading ends without reading past them (the sanitizers
// of the fuzzing build tell).
#include <filter/ppt/docsummary.hxx>
#include <filter/ppt/propread.hxx>

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size)
{
    qd::ppt::PropertySetReader aReader(std::vector<sal_uInt8>(data, data + size));
    aReader.Read();
    const qd::ppt::SummaryTexts aTexts{u"Slide Titles", u"Slide", u"Slide"};
    const std::vector<rtl::OUString> aTitles = qd::ppt::ReadSlideTitles(aReader, aTexts);
    const std::vector<sal_uInt32> aPersistIds = {256, 257, 258};
    qd::ppt::ReadHyperlinks(aReader, aTitles, aPersistIds, aTexts,
                            [](sal_uInt16 n) { return rtl::OUString::number(n); });
    return 0;
}
