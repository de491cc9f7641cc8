// The text reader on arbitrary bytes: the first byte chooses the text format, the rest is the
// file, read through column detection and every record, each split into fields and numbers.
#include <flat/delimitedtext.hxx>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include <unistd.h>

using namespace connectivity::flat;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    // One file for the process, removed when it ends, so replays leave nothing behind.
    static const struct Scratch
    {
        std::string path = (std::filesystem::temp_directory_path() /
                            ("delimitedtext-fuzz-" + std::to_string(::getpid()) + ".csv"))
                               .string();
        ~Scratch() { std::remove(path.c_str()); }
    } s_aScratch;
    const std::string& path = s_aScratch.path;
    const uint8_t options = data[0];
    ++data;
    --size;
    if (std::FILE* f = std::fopen(path.c_str(), "wb"))
    {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    TextFormat format;
    format.headerLine = options & 1;
    format.fieldDelimiter = (options & 2) ? u',' : u';';
    format.stringDelimiter = (options & 4) ? u'"' : 0;
    format.decimalDelimiter = (options & 8) ? u'.' : u',';
    format.thousandDelimiter = (options & 16) ? 0 : u'.';
    format.encoding = (options & 32) ? RTL_TEXTENCODING_ISO_8859_1 : RTL_TEXTENCODING_UTF8;
    auto file = LineFile::open(path);
    if (!file)
        return 0;
    try
    {
        const auto columns = detectColumns(*file, format, options & 64);
        RecordReader reader(*file, format);
        if (!reader.skipHeader())
            return 0;
        rtl::OUString record;
        for (int n = 0; n < 4096 && reader.readRecord(record); ++n)
        {
            const auto fields =
                splitFields(std::u16string_view(record.getStr(), std::size_t(record.getLength())),
                            format.fieldDelimiter, format.stringDelimiter);
            for (std::size_t i = 0; i < fields.size() && i < columns.size(); ++i)
                (void)toNumber(fields[i], format);
        }
        // Back to a position met on the way, as bookmarks do.
        file->seek(std::int64_t(size / 2));
        (void)reader.readRecord(record);
    }
    catch (const TextFileError&)
    {
        // A refused record is the reader's answer to such input, not a fault.
    }
    return 0;
}

// A header of 4,000 names equal but for case, compared without case and with: making them
// unique once took a minute.
extern "C" void QuorFuzzerReplayInputs(void (*run)(const std::uint8_t* data, std::size_t size))
{
    for (const std::uint8_t options : {std::uint8_t(1), std::uint8_t(1 | 64)})
    {
        std::string input(1, char(options));
        for (int i = 0; i < 4000; ++i)
            input += i % 2 ? "A;" : "a;";
        input += "\n1;2\n";
        run(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
    }
}
