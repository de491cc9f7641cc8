// Looks a function up in a shared object's dynamic symbols through its GNU hash table, touching
// only the pages that lookup needs. Every offset read from the file is checked against its size.
#include "elfexports.hxx"

#include <elf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>

namespace office
{
namespace
{
// The file mapped read-only, unmapped when it goes.
class MappedFile
{
public:
    explicit MappedFile(const std::string& path)
    {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return;
        struct stat st
        {
        };
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
        {
            void* p = ::mmap(nullptr, std::size_t(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
            if (p != MAP_FAILED)
            {
                m_pData = static_cast<const unsigned char*>(p);
                m_nSize = std::size_t(st.st_size);
            }
        }
        ::close(fd);
    }
    ~MappedFile()
    {
        if (m_pData)
            ::munmap(const_cast<unsigned char*>(m_pData), m_nSize);
    }
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    // A pointer to n bytes at offset, or null where they do not lie inside the file.
    const unsigned char* at(std::uint64_t offset, std::uint64_t n) const
    {
        if (!m_pData || offset > m_nSize || n > m_nSize - offset)
            return nullptr;
        return m_pData + offset;
    }
    template <class T> bool read(std::uint64_t offset, T& out) const
    {
        const unsigned char* p = at(offset, sizeof(T));
        if (!p)
            return false;
        std::memcpy(&out, p, sizeof(T));
        return true;
    }

private:
    const unsigned char* m_pData = nullptr;
    std::size_t m_nSize = 0;
};

std::uint32_t gnuHash(const char* name)
{
    std::uint32_t h = 5381;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(name); *p; ++p)
        h = h * 33 + *p;
    return h;
}

struct Tables
{
    Elf64_Shdr symbols{};
    Elf64_Shdr names{};
    Elf64_Shdr hash{};
    bool hasHash = false;
};

std::optional<Tables> findTables(const MappedFile& file)
{
    Elf64_Ehdr header{};
    if (!file.read(0, header) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
        header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_ident[EI_DATA] != ELFDATA2LSB ||
        header.e_shentsize != sizeof(Elf64_Shdr))
        return std::nullopt;
    Tables tables;
    bool bSymbols = false;
    for (std::uint16_t i = 0; i < header.e_shnum; ++i)
    {
        Elf64_Shdr section{};
        if (!file.read(header.e_shoff + std::uint64_t(i) * sizeof(Elf64_Shdr), section))
            return std::nullopt;
        if (section.sh_type == SHT_DYNSYM)
        {
            tables.symbols = section;
            bSymbols =
                file.read(header.e_shoff + std::uint64_t(section.sh_link) * sizeof(Elf64_Shdr),
                          tables.names) &&
                section.sh_link < header.e_shnum;
        }
        else if (section.sh_type == SHT_GNU_HASH)
        {
            tables.hash = section;
            tables.hasHash = true;
        }
    }
    if (!bSymbols || !file.at(tables.symbols.sh_offset, tables.symbols.sh_size) ||
        !file.at(tables.names.sh_offset, tables.names.sh_size))
        return std::nullopt;
    return tables;
}

// Whether symbol i is a defined function named name; nothing when it lies outside the tables.
std::optional<bool> isDefinedFunction(const MappedFile& file, const Tables& t, std::uint64_t i,
                                      const char* name)
{
    Elf64_Sym symbol{};
    if ((i + 1) * sizeof(Elf64_Sym) > t.symbols.sh_size ||
        !file.read(t.symbols.sh_offset + i * sizeof(Elf64_Sym), symbol))
        return std::nullopt;
    const std::size_t n = std::strlen(name) + 1;
    if (symbol.st_name >= t.names.sh_size || n > t.names.sh_size - symbol.st_name)
        return false;
    const unsigned char* p = file.at(t.names.sh_offset + symbol.st_name, n);
    if (!p || std::memcmp(p, name, n) != 0)
        return false;
    const unsigned char kind = ELF64_ST_TYPE(symbol.st_info);
    const unsigned char binding = ELF64_ST_BIND(symbol.st_info);
    return symbol.st_shndx != SHN_UNDEF && (kind == STT_FUNC || kind == STT_GNU_IFUNC) &&
           (binding == STB_GLOBAL || binding == STB_WEAK);
}

std::optional<bool> lookUpByHash(const MappedFile& file, const Tables& t, const char* name)
{
    std::uint32_t head[4]; // buckets, first hashed symbol, bloom words, bloom shift
    if (t.hash.sh_size < sizeof(head) || !file.read(t.hash.sh_offset, head) || head[0] == 0)
        return std::nullopt;
    const std::uint64_t bloomAt = t.hash.sh_offset + sizeof(head);
    const std::uint64_t bucketsAt = bloomAt + std::uint64_t(head[2]) * 8;
    const std::uint64_t chainsAt = bucketsAt + std::uint64_t(head[0]) * 4;
    const std::uint64_t end = t.hash.sh_offset + t.hash.sh_size;
    if (head[2] == 0 || chainsAt > end)
        return std::nullopt;
    const std::uint32_t h = gnuHash(name);
    std::uint64_t word = 0;
    if (!file.read(bloomAt + std::uint64_t((h / 64) % head[2]) * 8, word))
        return std::nullopt;
    const std::uint64_t mask =
        (std::uint64_t(1) << (h % 64)) | (std::uint64_t(1) << ((h >> (head[3] % 32)) % 64));
    if ((word & mask) != mask)
        return false;
    std::uint32_t i = 0;
    if (!file.read(bucketsAt + std::uint64_t(h % head[0]) * 4, i))
        return std::nullopt;
    if (i == 0 || i < head[1])
        return false;
    for (;; ++i)
    {
        std::uint32_t chain = 0;
        const std::uint64_t chainAt = chainsAt + std::uint64_t(i - head[1]) * 4;
        if (chainAt + 4 > end || !file.read(chainAt, chain))
            return std::nullopt;
        if ((chain | 1) == (h | 1))
        {
            const std::optional<bool> found = isDefinedFunction(file, t, i, name);
            if (!found || *found)
                return found;
        }
        if (chain & 1)
            return false;
    }
}
} // namespace

std::optional<bool> elfDefinesFunction(const std::string& path, const char* name)
{
    const MappedFile file(path);
    const std::optional<Tables> tables = findTables(file);
    if (!tables)
        return std::nullopt;
    if (tables->hasHash)
        return lookUpByHash(file, *tables, name);
    // No hash table: every symbol in turn.
    for (std::uint64_t i = 1; i * sizeof(Elf64_Sym) < tables->symbols.sh_size; ++i)
    {
        const std::optional<bool> found = isDefinedFunction(file, *tables, i, name);
        if (!found || *found)
            return found;
    }
    return false;
}
} // namespace office
