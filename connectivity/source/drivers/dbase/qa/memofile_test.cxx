/*
 * Checks how memo texts are laid out in numbered blocks for dBASE III, dBASE IV and FoxPro, partly
 * on files made by MemoFile and partly on files put together byte by byte. Opening settles the
 * format and block size from the table's version byte and the memo file's content. Writing takes
 * the block of the old text, or 0 for a new one, and returns the block where the text now starts,
 * which the caller needs for reading it back.
 */
#include "dbasetest.hxx"

#include <dbase/memofile.hxx>

using namespace connectivity::dbase;
using namespace dbasetest;

namespace
{
// Builds a block of zeros with single bytes set at the given offsets. Offsets must lie below size,
// as they are not checked.
std::string header(std::initializer_list<std::pair<std::size_t, unsigned char>> bytes,
                   std::size_t size = 512)
{
    std::string h(size, '\0');
    for (auto [at, b] : bytes)
        h[at] = char(b);
    return h;
}
} // namespace

class MemoFileTest : public TempDir
{
};

TEST_F(MemoFileTest, NewDBase3FileAndItsBlocks)
{
    const std::string file = path("m.dbt");
    MemoFile::create(file);
    // The first four bytes hold the next free block, low byte first. It is 1, since block 0 is the
    // header.
    EXPECT_EQ(readFile(file), std::string("\x01\0\0\0", 4) + std::string(508, '\0'));
    auto memo = MemoFile::open(file, 0x83, false);
    ASSERT_TRUE(memo);
    EXPECT_EQ(memo->format(), MemoFile::Format::DBase3);
    EXPECT_EQ(memo->write(std::string(510, 'a'), 0), 1u);
    EXPECT_EQ(memo->nextFreeBlock(), 2u);
    // 510 bytes and the two terminators fill the block: rewriting 510 stays, 511 moves.
    EXPECT_EQ(memo->write(std::string(510, 'b'), 1), 1u);
    EXPECT_EQ(memo->write(std::string(511, 'c'), 1), 2u);
    // The longer text went to blocks 2 and 3, as 511 + 2 = 513 bytes need two. Block 1 keeps its
    // former content, and the next free block becomes 4.
    EXPECT_EQ(*memo->read(1), std::string(510, 'b'));
    EXPECT_EQ(*memo->read(2), std::string(511, 'c'));
    auto reopened = MemoFile::open(file, 0x83, false);
    EXPECT_EQ(reopened->nextFreeBlock(), 4u);
}

TEST_F(MemoFileTest, FormatsAndBlockSizesFromTheHeader)
{
    struct Case
    {
        const char* what;
        sal_uInt8 version;
        std::string bytes;
        MemoFile::Format format;
        sal_uInt32 blockSize;
    };
    const std::string dbase4Block = std::string("\xFF\xFF\x08\x00", 4) + std::string(508, '\0');
    // The dBASE size is at offset 20, low byte first, so {21, 2} is 2 * 256 = 512. FoxPro has it
    // high byte first at offset 6: {7, 64} is 64 and {6, 2} is 512. The dBASE III sizes 0 and 1
    // both come out as 512.
    const Case cases[] = {
        {"size 0", 0x83, header({{20, 0}}), MemoFile::Format::DBase3, 512},
        {"size 1", 0x83, header({{20, 1}}), MemoFile::Format::DBase3, 512},
        {"512 with signature", 0x8B, header({{21, 2}}) + dbase4Block, MemoFile::Format::DBase4,
         512},
        {"512 without", 0x83, header({{21, 2}}) + std::string(512, 'x'), MemoFile::Format::DBase3,
         512},
        {"1024", 0x8B, header({{21, 4}}), MemoFile::Format::DBase4, 1024},
        {"FoxPro 64", 0xF5, header({{7, 64}}), MemoFile::Format::FoxPro, 64},
        {"FoxPro 0x30", 0x30, header({{6, 2}}), MemoFile::Format::FoxPro, 512},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        writeFile(path("m"), c.bytes);
        auto memo = MemoFile::open(path("m"), c.version, true);
        ASSERT_TRUE(memo);
        EXPECT_EQ(memo->format(), c.format);
        EXPECT_EQ(memo->blockSize(), c.blockSize);
    }
    // Refused on opening: a FoxPro header with block size 0, a dBASE header with block size 4, and
    // a file of 10 bytes, too short for a header.
    for (auto bad : {std::make_pair(sal_uInt8(0xF5), header({})),
                     std::make_pair(sal_uInt8(0x83), header({{20, 4}})),
                     std::make_pair(sal_uInt8(0x83), std::string(10, '\0'))})
    {
        writeFile(path("m"), bad.second);
        EXPECT_THROW(MemoFile::open(path("m"), bad.first, true), DbaseFileError);
    }
}

TEST_F(MemoFileTest, DBase4AndFoxProLayouts)
{
    // dBASE IV: 500 bytes + 8 fit one 512-byte block, 505 need two and move to the end.
    // (An empty memo in block 1 makes the 512-byte file recognisable as dBASE IV.)
    writeFile(path("4.dbt"),
              header({{0, 2}, {21, 2}}) + header({{0, 0xFF}, {1, 0xFF}, {2, 0x08}, {4, 8}}));
    auto d4 = MemoFile::open(path("4.dbt"), 0x8B, false);
    EXPECT_EQ(d4->format(), MemoFile::Format::DBase4);
    EXPECT_EQ(*d4->read(1), "");
    EXPECT_EQ(d4->write(std::string(500, 'x'), 0), 2u);
    EXPECT_EQ(d4->write(std::string(500, 'y'), 2), 2u);
    EXPECT_EQ(d4->write(std::string(505, 'z'), 2), 3u);
    // Block 2 starts at 2 * 512 = 1024 and still has the head of the 500-byte text that moved
    // away. Its length, FC 01, is 0x01FC = 508: dBASE IV counts the 8 bytes of the head.
    EXPECT_EQ(readFile(path("4.dbt")).substr(1024, 8),
              std::string("\xFF\xFF\x08\x00\xFC\x01\0\0", 8));
    EXPECT_EQ(*d4->read(3), std::string(505, 'z'));

    // FoxPro with 64-byte blocks: the first memo block follows the 512-byte header.
    writeFile(path("f.fpt"), header({{3, 8}, {7, 64}}));
    auto fox = MemoFile::open(path("f.fpt"), 0xF5, false);
    sal_uInt32 block = fox->write(std::string(100, 'f'), 0);
    // Block 8 is at 8 * 64 = 512. With its 8-byte head the text takes 108 bytes, hence two blocks,
    // and the next free one is 10.
    EXPECT_EQ(block, 8u);
    EXPECT_EQ(fox->nextFreeBlock(), 10u);
    std::string bytes = readFile(path("f.fpt"));
    EXPECT_EQ(bytes.substr(0, 4), std::string("\0\0\0\x0A", 4));
    // FoxPro numbers are high byte first, and the length 0x64 = 100 leaves out the head, unlike
    // dBASE IV.
    EXPECT_EQ(bytes.substr(512, 8), std::string("\0\0\0\x01\0\0\0\x64", 8));
    EXPECT_EQ(*fox->read(8), std::string(100, 'f'));
}

TEST_F(MemoFileTest, DamagedBlocksAreReportedNotFollowed)
{
    std::string d4 = header({{21, 2}});
    d4 += std::string("\xFF\xFF\x08\x00\xFF\xFF\x00\x00", 8) +
          std::string(504, 'a'); // length past the end
    d4 += std::string("\xFF\xFF\x08\x00\x04\x00\x00\x00", 8) +
          std::string(504, 'a'); // length below 8
    d4 += std::string("\x00\x00\x00\x01\x08\x00\x00\x00", 8) +
          std::string(504, 'a'); // FoxPro signature
    writeFile(path("d.dbt"), d4);
    auto memo = MemoFile::open(path("d.dbt"), 0x8B, true);
    struct Case
    {
        sal_uInt32 block;
        bool throws;
    };
    // Blocks 1 and 2 have impossible lengths, 65535 and 4. Block 3 has a foreign signature and
    // yields no text instead of an error. Block 4 would start at 2048, just where the file ends,
    // block 0 is the header, and the last number puts the offset beyond 32 bits.
    for (auto c : {Case{1, true}, Case{2, true}, Case{3, false}, Case{4, true}, Case{0, true},
                   Case{0xFFFFFFFF, true}})
    {
        SCOPED_TRACE(c.block);
        if (c.throws)
        {
            try
            {
                memo->read(c.block);
                ADD_FAILURE() << "accepted";
            }
            catch (const DbaseFileError& e)
            {
                EXPECT_EQ(e.kind(), DbaseFileError::Kind::InvalidFormat);
                EXPECT_EQ(e.file(), path("d.dbt"));
            }
        }
        else
        {
            EXPECT_FALSE(memo->read(c.block).has_value());
        }
    }
    // A dBASE III memo without a terminator stops at the end of the file.
    writeFile(path("3.dbt"), header({}) + std::string(700, 'q'));
    // The 700 bytes run on from block 1 into block 2: without a terminator the block size does not
    // bound the text.
    EXPECT_EQ(*MemoFile::open(path("3.dbt"), 0x83, true)->read(1), std::string(700, 'q'));
}
