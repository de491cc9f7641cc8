// The index reader and its page operations on arbitrary bytes.
#include <scratchfile.hxx>

#include <dbase/ndxfile.hxx>

#include <cstdint>

using namespace connectivity::dbase;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string index = quorfuzz::scratchPath(".ndx");
    quorfuzz::writeScratch(index, data, size);
    try
    {
        auto ndx = NdxFile::open(index, RTL_TEXTENCODING_MS_1252);
        if (!ndx)
            return 0;
        auto key = [&](int i)
        {
            return ndx->numeric() ? NdxKey::ofNumber(double(i), sal_uInt32(i + 1))
                                  : NdxKey::ofText(rtl::OUString::number(i), sal_uInt32(i + 1));
        };
        {
            NdxFile::Cursor c(*ndx);
            int steps = 0;
            for (bool ok = c.first(); ok && steps < 100000; ok = c.next())
                ++steps;
        }
        {
            NdxFile::Cursor c(*ndx);
            (void)c.seek(key(5));
            (void)ndx->contains(key(3));
        }
        for (int i = 0; i < 40; ++i)
            (void)ndx->insert(key(i));
        for (int i = 0; i < 40; i += 3)
            (void)ndx->remove(key(i));
        {
            // Seeks compare keys on the page bytes, also for texts beyond ASCII.
            NdxFile::Cursor c(*ndx);
            (void)c.seek(NdxKey::ofText(rtl::OUString(u"\u00e9t\u20ac ")));
            (void)c.seek(key(39));
            for (int steps = 0; steps < 64 && c.next(); ++steps)
            {
            }
        }
        // Another object changes the file; the first one reads on after refreshing.
        if (auto other = NdxFile::open(index, RTL_TEXTENCODING_MS_1252))
            (void)other->insert(key(77));
        ndx->refresh();
        NdxFile::Cursor c(*ndx);
        (void)c.seek(key(77));
    }
    catch (const DbaseFileError&)
    {
        // Refusing damaged input is the outcome sought; anything else escapes and is found.
    }
    return 0;
}
