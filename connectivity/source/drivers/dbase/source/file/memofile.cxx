// Memo files beside a dBASE table: dBASE III and IV and FoxPro block files read and written.
#include <dbase/memofile.hxx>

#include <algorithm>
#include <cstring>
#include <vector>

namespace connectivity::dbase
{

namespace
{
// A dBASE III memo stores no length, so this bounds the reading of one that lacks its end mark.
constexpr std::size_t MAX_DBASE3_MEMO = 65535;
constexpr unsigned char DBASE4_SIGNATURE[4] = {0xFF, 0xFF, 0x08, 0x00};
constexpr unsigned char FOXPRO_SIGNATURE[4] = {0x00, 0x00, 0x00, 0x01};

// Rounds up: with 512-byte blocks, 512 bytes take 1 block and 513 take 2. The block size must not
// be 0, which open makes sure of.
sal_uInt64 blocksFor(sal_uInt64 bytes, sal_uInt32 blockSize)
{
    return (bytes + blockSize - 1) / blockSize;
}
} // namespace

void MemoFile::invalid(const std::string& detail) const
{
    throw DbaseFileError(DbaseFileError::Kind::InvalidFormat, m_pFile->path(), detail);
}

// Falls back to reading when the file cannot be opened for writing, and returns null when neither
// works. The format and block size settled here steer the other methods; a header that makes no
// sense throws.
std::unique_ptr<MemoFile> MemoFile::open(const std::string& path, sal_uInt8 tableVersion,
                                         bool readOnly)
{
    std::unique_ptr<RawFile> file;
    if (!readOnly)
        file = RawFile::open(path, RawFile::Mode::ReadWrite);
    if (!file)
        file = RawFile::open(path, RawFile::Mode::ReadOnly);
    if (!file)
        return nullptr;
    std::unique_ptr<MemoFile> memo(new MemoFile);
    memo->m_pFile = std::move(file);
    unsigned char head[22] = {};
    if (memo->m_pFile->readAt(0, head, sizeof head) < sizeof head)
        memo->invalid("memo header shorter than 22 bytes");
    // The table's version byte picks the FoxPro layout: big-endian numbers and the block size at
    // offset 6. Otherwise numbers are little-endian and the size is at offset 20.
    if (tableVersion == 0x30 || tableVersion == 0xF5)
    {
        memo->m_eFormat = Format::FoxPro;
        memo->m_nNextFree = readBE32(head);
        memo->m_nBlockSize = readBE16(head + 6);
        if (memo->m_nBlockSize == 0)
            memo->invalid("memo block size 0");
    }
    else
    {
        memo->m_nNextFree = readLE32(head);
        sal_uInt16 size = readLE16(head + 20);
        // No recorded size means dBASE III with its fixed 512-byte blocks. create leaves this
        // field at zero, so its files come through here.
        if (size == 0 || size == 1)
        {
            memo->m_eFormat = Format::DBase3;
            memo->m_nBlockSize = 512;
        }
        else if (size == 512)
        {
            // Both dBASE formats can record 512, so the first memo block decides: FF FF 08 at
            // offset 512 means dBASE IV. A file too short to have that block is taken as dBASE
            // III.
            unsigned char sig[4] = {};
            bool dbase4 = memo->m_pFile->readAt(512, sig, 4) == 4 && sig[0] == 0xFF &&
                          sig[1] == 0xFF && sig[2] == 0x08;
            memo->m_eFormat = dbase4 ? Format::DBase4 : Format::DBase3;
            memo->m_nBlockSize = 512;
        }
        else
        {
            // A block has to hold at least the 8-byte head of a dBASE IV memo.
            if (size < 8)
                memo->invalid("memo block size " + std::to_string(size));
            memo->m_eFormat = Format::DBase4;
            memo->m_nBlockSize = size;
        }
    }
    return memo;
}

void MemoFile::create(const std::string& path)
{
    std::string why;
    auto file = RawFile::open(path, RawFile::Mode::CreateNew, &why);
    if (!file)
        throw DbaseFileError(DbaseFileError::Kind::Io, path, "cannot create: " + why);
    // One zeroed header block, with block 1 as the next free one.
    std::vector<unsigned char> head(512, 0);
    writeLE32(head.data(), 1);
    file->writeAt(0, head.data(), head.size());
}

// Refuses block numbers that point into the header or past the end. With 64-byte FoxPro blocks,
// blocks 1 to 7 are refused and block 8, at offset 512, is the first allowed. The product is taken
// in 64 bits so that a large number cannot wrap.
sal_uInt64 MemoFile::offsetOf(sal_uInt32 block) const
{
    sal_uInt64 offset = sal_uInt64(block) * m_nBlockSize;
    // Block 0 holds the header; in FoxPro files small blocks share the 512-byte header.
    if (block == 0 || (m_eFormat == Format::FoxPro && offset < 512))
        invalid("memo block " + std::to_string(block) + " lies in the header");
    if (offset >= m_pFile->size())
        invalid("memo block " + std::to_string(block) + " lies outside the memo file");
    return offset;
}

// dBASE III text runs up to an end mark, while the other formats give its length in an 8-byte
// head. An empty optional means the block does not begin like a text memo; a length that cannot be
// right throws.
std::optional<std::string> MemoFile::read(sal_uInt32 block) const
{
    sal_uInt64 offset = offsetOf(block);
    std::string out;
    if (m_eFormat == Format::DBase3)
    {
        unsigned char chunk[512];
        while (out.size() < MAX_DBASE3_MEMO)
        {
            std::size_t got = m_pFile->readAt(offset, chunk, sizeof chunk);
            if (got == 0)
                break;
            offset += got;
            auto* end = std::find(chunk, chunk + got, 0x1A);
            bool terminated = end != chunk + got;
            auto* zero = std::find(chunk, end, 0x00);
            out.append(reinterpret_cast<const char*>(chunk), std::size_t(zero - chunk));
            if (terminated)
                break;
        }
        // Chunks are added whole, so the text can pass the limit: 127 chunks make 65024 bytes and
        // a 128th makes 65536, one too many.
        if (out.size() > MAX_DBASE3_MEMO)
            out.resize(MAX_DBASE3_MEMO);
        return out;
    }
    unsigned char head[8];
    if (m_pFile->readAt(offset, head, 8) < 8)
        invalid("memo block " + std::to_string(block) + " is cut short");
    sal_uInt64 length;
    if (m_eFormat == Format::DBase4)
    {
        if (head[0] != 0xFF || head[1] != 0xFF || head[2] != 0x08)
            return std::nullopt;
        // dBASE IV counts the 8 head bytes in the length and FoxPro does not: five bytes of text
        // are stored as 13 in one and 5 in the other.
        length = readLE32(head + 4);
        if (length < 8)
            invalid("memo block " + std::to_string(block) + " has length " +
                    std::to_string(length));
        length -= 8;
    }
    else
    {
        if (head[0] != 0 || head[1] != 0 || head[2] != 0)
            return std::nullopt;
        length = readBE32(head + 4);
    }
    // The head was read in full, so the subtraction cannot wrap. The test comes before the resize,
    // or a damaged length could ask for nearly 4 GiB.
    if (length > m_pFile->size() - offset - 8)
        invalid("memo at block " + std::to_string(block) + " runs past the end of the memo file");
    out.resize(std::size_t(length));
    if (length && m_pFile->readAt(offset + 8, out.data(), out.size()) < out.size())
        invalid("memo at block " + std::to_string(block) + " is cut short");
    return out;
}

// Sets the file size and brings the header's next free block into line with it: 1300 bytes in
// 512-byte blocks give block 3.
void MemoFile::truncate(sal_uInt64 size)
{
    m_pFile->resize(size);
    m_nNextFree = sal_uInt32(blocksFor(size, m_nBlockSize));
    unsigned char head[4];
    if (m_eFormat == Format::FoxPro)
        writeBE32(head, m_nNextFree);
    else
        writeLE32(head, m_nNextFree);
    m_pFile->writeAt(0, head, 4);
}

// Length of the text without its head, from which write works out how many blocks the old memo
// owns. A head that cannot be read, or a dBASE IV length below 8, counts as 0. Not meant for dBASE
// III, which stores no length.
sal_uInt32 MemoFile::storedLength(sal_uInt32 block) const
{
    unsigned char head[8];
    sal_uInt64 offset = offsetOf(block);
    if (m_pFile->readAt(offset, head, 8) < 8)
        return 0;
    if (m_eFormat == Format::DBase4)
    {
        sal_uInt32 length = readLE32(head + 4);
        return length >= 8 ? length - 8 : 0;
    }
    return readBE32(head + 4);
}

// Overwrites the memo's blocks when the bytes fit them, else appends at the next free block
// and moves that on. Refuses what the format cannot hold before writing.
sal_uInt32 MemoFile::write(const std::string& bytes, sal_uInt32 block)
{
    if (!m_pFile->writable())
        throw DbaseFileError(DbaseFileError::Kind::ReadOnly, m_pFile->path(), "memo write refused");
    const sal_uInt64 length = bytes.size();
    // Leaves room for the head, so that length + 8 still fits its 32-bit field.
    if (length > 0xFFFFFFFFull - 16)
        throw DbaseFileError(DbaseFileError::Kind::ValueTooLong, m_pFile->path(),
                             "memo text too long");
    // This byte is the end mark, and read would cut the text there.
    if (m_eFormat == Format::DBase3 && bytes.find('\x1A') != std::string::npos)
        throw DbaseFileError(DbaseFileError::Kind::Unencodable, m_pFile->path(),
                             "a dBASE III memo cannot hold the byte 0x1A");
    bool append = block == 0;
    if (!append)
    {
        // Without a stored length the old memo can be counted on for one block only: 510 bytes and
        // two end marks fill its 512.
        if (m_eFormat == Format::DBase3)
            append = length > 510;
        else
            append = blocksFor(length + 8, m_nBlockSize) >
                     blocksFor(sal_uInt64(storedLength(block)) + 8, m_nBlockSize);
    }
    if (append)
    {
        // Worked out from the file size, not from the header's number, so an outdated header
        // cannot send the new memo over an old one. FoxPro must also step over its 512-byte
        // header: with 64-byte blocks the first memo is block 8.
        sal_uInt64 next = blocksFor(m_pFile->size(), m_nBlockSize);
        if (m_eFormat == Format::FoxPro)
            next = std::max<sal_uInt64>(next, blocksFor(512, m_nBlockSize));
        next = std::max<sal_uInt64>(next, 1);
        if (next > 0xFFFFFFFFull)
            throw DbaseFileError(DbaseFileError::Kind::ValueTooLong, m_pFile->path(),
                                 "memo file full");
        block = sal_uInt32(next);
    }
    std::vector<unsigned char> out;
    out.reserve(std::size_t(length) + 8);
    if (m_eFormat == Format::DBase3)
    {
        out.assign(bytes.begin(), bytes.end());
        out.push_back(0x1A);
        out.push_back(0x1A);
    }
    else
    {
        unsigned char head[8];
        if (m_eFormat == Format::DBase4)
        {
            std::memcpy(head, DBASE4_SIGNATURE, 4);
            writeLE32(head + 4, sal_uInt32(length + 8));
        }
        else
        {
            std::memcpy(head, FOXPRO_SIGNATURE, 4);
            writeBE32(head + 4, sal_uInt32(length));
        }
        out.assign(head, head + 8);
        out.insert(out.end(), bytes.begin(), bytes.end());
    }
    const sal_uInt64 offset = sal_uInt64(block) * m_nBlockSize;
    if (append)
    {
        // Whole blocks, so that the next append starts on a block of its own.
        out.resize(std::size_t(blocksFor(out.size(), m_nBlockSize) * m_nBlockSize), 0);
        // A file that ends inside a block is first lengthened to the next block's start: at 700
        // bytes the memo becomes block 2, at offset 1024.
        if (m_pFile->size() < offset)
            m_pFile->resize(offset);
    }
    m_pFile->writeAt(offset, out.data(), out.size());
    // The header follows the text, so it does not count blocks that are not yet written.
    // Overwriting in place leaves the next free block as it was.
    if (append)
    {
        m_nNextFree = sal_uInt32(blocksFor(m_pFile->size(), m_nBlockSize));
        unsigned char head[4];
        if (m_eFormat == Format::FoxPro)
            writeBE32(head, m_nNextFree);
        else
            writeLE32(head, m_nNextFree);
        m_pFile->writeAt(0, head, 4);
    }
    // Differs from the number passed in when the memo was appended; its former blocks stay in the
    // file unused.
    return block;
}

} // namespace connectivity::dbase
