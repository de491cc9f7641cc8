// Reads arbitrary bytes as an ini-style configuration file, walks it and writes it back.
#include <basetools/config.hxx>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

namespace
{
// One scratch file per process, removed at exit.
struct Scratch
{
    std::string path;
    Scratch()
    {
        char tmpl[] = "/tmp/config-fuzz-XXXXXX";
        const int fd = ::mkstemp(tmpl);
        if (fd >= 0)
            ::close(fd);
        path = tmpl;
    }
    ~Scratch() { std::remove(path.c_str()); }
};

std::string tempFile()
{
    static Scratch scratch;
    return scratch.path;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    const std::string path = tempFile();
    if (std::FILE* f = std::fopen(path.c_str(), "wb"))
    {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    {
        Config cfg(rtl::OUString::fromUtf8(path));
        for (sal_uInt16 g = 0; g < cfg.GetGroupCount(); ++g)
        {
            cfg.SetGroup(cfg.GetGroupName(g));
            for (sal_uInt16 k = 0; k < cfg.GetKeyCount(); ++k)
                (void)cfg.ReadKey(cfg.GetKeyName(k));
        }
        cfg.SetGroup("dBase III");
        cfg.WriteKey("NDX1", "a.ndx");
        cfg.Flush();
        // What was written reads back with the key in place.
        Config again(rtl::OUString::fromUtf8(path));
        again.SetGroup("dBase III");
        if (again.ReadKey("NDX1") != rtl::OString("a.ndx"))
            std::abort();
    }
    return 0;
}

// 900 KB of groups: a scan for each group's name once made reading this take over 20 seconds.
extern "C" void QuorFuzzerReplayInputs(void (*run)(const std::uint8_t* data, std::size_t size))
{
    std::string text;
    for (int i = 0; text.size() < 900000; ++i)
        text += "[g" + std::to_string(i) + "]\n";
    run(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}
