// The table and memo readers on arbitrary bytes: the first two bytes split the input into the
// table file and its memo file (written as both .dbt and .fpt).
#include <scratchfile.hxx>

#include <dbase/dbffile.hxx>

#include <cstdint>
#include <vector>

using namespace connectivity::dbase;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const quorfuzz::TwoFiles files(data, size);
    if (!files.valid)
        return 0;
    const std::string table = quorfuzz::scratchPath(".dbf");
    quorfuzz::writeScratch(table, files.first, files.firstSize);
    quorfuzz::writeScratch(quorfuzz::scratchPath(".dbt"), files.second, files.secondSize);
    quorfuzz::writeScratch(quorfuzz::scratchPath(".fpt"), files.second, files.secondSize);
    try
    {
        auto t = DbfTable::open(table, {});
        if (!t)
            return 0;
        const sal_uInt32 count = std::min<sal_uInt32>(t->recordCount(), 256);
        for (sal_uInt32 n = 1; n <= count; ++n)
        {
            if (!t->readRecord(n))
                break;
            for (std::size_t f = 0; f < t->fields().size(); ++f)
            {
                try
                {
                    (void)t->value(f);
                }
                catch (const DbaseFileError&)
                {
                    // A damaged value is refused; the other fields are still read.
                }
            }
        }
        // The same records backwards, read ahead as an ordered result reads them.
        std::vector<sal_Int32> backwards;
        for (sal_uInt32 n = count; n >= 1; --n)
            backwards.push_back(sal_Int32(n));
        for (std::size_t from = 0; from < backwards.size();)
        {
            const std::size_t taken =
                t->readAhead(backwards.data() + from, backwards.size() - from);
            for (std::size_t i = from; i < from + taken; ++i)
                (void)t->readRecord(sal_uInt32(backwards[i]));
            from += taken;
        }
        // Writing into a damaged file must fail cleanly too.
        if (count > 0 && !t->fields().empty())
        {
            try
            {
                t->beginUpdate(1);
                t->setValue(0, DbfValue::makeText(rtl::OUString("x")));
                t->commit();
            }
            catch (const DbaseFileError&)
            {
                t->abandon();
            }
        }
        // An append lands after the counted records only where no record lies.
        if (!t->fields().empty())
        {
            try
            {
                t->beginAppend();
                t->setValue(0, DbfValue::makeText(rtl::OUString("y")));
                t->commit();
            }
            catch (const DbaseFileError&)
            {
                t->abandon();
            }
        }
        // Another object appends; the first one reads on after refreshing.
        if (auto other = DbfTable::open(table, {}); other && !other->fields().empty())
        {
            try
            {
                other->beginAppend();
                other->setValue(0, DbfValue::makeText(rtl::OUString("z")));
                other->commit();
            }
            catch (const DbaseFileError&)
            {
                other->abandon();
            }
        }
        t->refresh();
        for (sal_uInt32 n = 1; n <= std::min<sal_uInt32>(t->recordCount(), 256); ++n)
            if (t->readRecord(n) && !t->fields().empty())
                (void)t->value(0);
    }
    catch (const DbaseFileError&)
    {
        // Refusing damaged input is the outcome sought; anything else escapes and is found.
    }
    return 0;
}
