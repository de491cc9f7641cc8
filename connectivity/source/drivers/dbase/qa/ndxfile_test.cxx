/*
 * Checks index files as trees of 512-byte pages: how keys compare, how pages split, how cursors
 * walk and seek, and how damage is reported. Some tests read and alter page bytes directly,
 * relying on the layout of a header page with the root's number first, then pages with an entry
 * count followed by entries of child, record and key. Others compare the index with a simple model
 * or with a linear search. The last ones look at several objects on one file, where a holder sees
 * foreign changes after a refresh.
 */
#include "dbasetest.hxx"

#include <dbase/ndxfile.hxx>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <random>
#include <set>

using namespace connectivity::dbase;
using namespace dbasetest;

namespace
{

// Record 0 stands for any record, so leaving it out makes a key for lookups; keys to be stored are
// given a number.
NdxKey text(const char* s, sal_uInt32 record = 0)
{
    return NdxKey::ofText(ou(s), record);
}

std::vector<std::pair<double, sal_uInt32>> scanNumbers(NdxFile& ndx)
{
    std::vector<std::pair<double, sal_uInt32>> out;
    NdxFile::Cursor c(ndx);
    for (bool ok = c.first(); ok; ok = c.next())
        out.emplace_back(c.key().number, c.record());
    return out;
}

sal_uInt32 le32(const std::string& bytes, std::size_t at)
{
    // Each byte goes through sal_uInt8 first: where char is signed, a byte such as 0xFF would
    // otherwise widen to a negative value and set the higher bits too.
    return sal_uInt32(sal_uInt8(bytes[at])) | sal_uInt32(sal_uInt8(bytes[at + 1])) << 8 |
           sal_uInt32(sal_uInt8(bytes[at + 2])) << 16 | sal_uInt32(sal_uInt8(bytes[at + 3])) << 24;
}

// Overwrites four bytes in place, low byte first, so the length and all other offsets stay as they
// were.
void putLE32(std::string& bytes, std::size_t at, sal_uInt32 v)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + std::size_t(i)] = char((v >> (8 * i)) & 0xFF);
}

} // namespace

TEST(NdxKeyOrder, CompareTo)
{
    struct Case
    {
        NdxKey a, b;
        int expected;
    };
    const Case cases[] = {
        {text("abc"), text("abd"), -1},
        {text("ABC"), text("abc"), -1}, // by code unit, case-sensitive
        {text("ab"), text("abc"), -1},
        {text(""), text(""), 0},
        {NdxKey(), text(""), 0}, // a null key equals an empty text
        {NdxKey(), text("a"), -1},
        {text("a"), NdxKey(), 1},
        {text("x", 4), text("x", 9), -1},
        {text("x", 9), text("x", 0), 0}, // record 0 matches any record
        {NdxKey::ofNumber(-1.5), NdxKey::ofNumber(2), -1},
        {NdxKey::ofNumber(3, 2), NdxKey::ofNumber(3, 1), 1},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(i);
        // Compared with exactly -1, 0 or 1, not only by sign. The record number decides only
        // between equal values, and only if neither is 0.
        EXPECT_EQ(cases[i].a.compareTo(cases[i].b), cases[i].expected);
    }
}

class NdxFileTest : public TempDir
{
};

TEST_F(NdxFileTest, NewIndexAndTheFirstSplit)
{
    // Key length 100: 504 / 108 = 4 entries a page.
    auto ndx = NdxFile::create(path("i.ndx"), "NAME", false, 100, false, RTL_TEXTENCODING_MS_1252);
    EXPECT_EQ(ndx->header().maxEntries, 4);
    ASSERT_TRUE(ndx->insert(text("10", 1)));
    // The header page and one leaf: 2 * 512 bytes.
    EXPECT_EQ(readFile(path("i.ndx")).size(), 1024u);
    // Keys 20 to 40 fill the page of four; the fifth key, 50, forces the split.
    for (sal_uInt32 r = 2; r <= 5; ++r)
        ASSERT_TRUE(ndx->insert(text(std::to_string(r * 10).c_str(), r)));
    ndx.reset();
    const std::string bytes = readFile(path("i.ndx"));
    // The split leaves page 1 as the left leaf, makes page 2 the right one and page 3 the new
    // root. The page count of 4 includes the header page.
    EXPECT_EQ(le32(bytes, 0), 3u) << "root";
    EXPECT_EQ(le32(bytes, 4), 4u) << "page count";
    EXPECT_EQ(le32(bytes, 3 * 512), 1u) << "root entries";
    EXPECT_EQ(le32(bytes, 3 * 512 + 4), 1u) << "leftmost child";
    // An entry is child (4 bytes), record (4) and key, after the 4-byte count, so the first key is
    // at 4 + 8 = 12. The root holds the greatest key of its left child, "20". The next entry
    // starts at 12 + 100 with the right child.
    EXPECT_EQ(bytes.substr(3 * 512 + 12, 2), "20");
    EXPECT_EQ(le32(bytes, 3 * 512 + 12 + 100), 2u) << "right child";
    EXPECT_EQ(le32(bytes, 512), 2u) << "page 1 holds 10 and 20";
    EXPECT_EQ(le32(bytes, 1024), 3u) << "page 2 holds 30, 40 and 50";
    // A character key is stored space-padded to the key length.
    EXPECT_EQ(bytes.substr(512 + 12, 100), "10" + std::string(98, ' '));
}

TEST_F(NdxFileTest, RandomChangesKeepTheTreeInOrder)
{
    for (bool unique : {false, true})
    {
        SCOPED_TRACE(unique);
        const std::string file = path(unique ? "u.ndx" : "n.ndx");
        auto ndx = NdxFile::create(file, "N", true, 8, unique, RTL_TEXTENCODING_MS_1252);
        // Pairs sort by value and then by record number, which is also the order of the index, so
        // the two can be compared directly at the end.
        std::multiset<std::pair<double, sal_uInt32>> model;
        // A fixed seed makes each run take the same steps.
        std::mt19937 random(42);
        sal_uInt32 record = 0;
        for (int step = 0; step < 3000; ++step)
        {
            // About two steps in three insert, so the tree grows while removals go on; an empty
            // model always inserts, as there is nothing to pick for removal.
            if (model.empty() || random() % 3 != 0)
            {
                // Only 50 values make many equal keys in the plain index. The unique one draws
                // from 100000, so that most inserts succeed and a repeated value is the exception.
                double value = double(random() % (unique ? 100000 : 50));
                bool present = std::any_of(model.begin(), model.end(),
                                           [&](auto& e) { return e.first == value; });
                // The record number advances even when the insert is refused, so no two entries
                // share one and a removal names exactly one entry.
                bool inserted = ndx->insert(NdxKey::ofNumber(value, ++record));
                EXPECT_EQ(inserted, !(unique && present));
                if (inserted)
                    model.emplace(value, record);
            }
            else
            {
                auto it = std::next(model.begin(), std::ptrdiff_t(random() % model.size()));
                ASSERT_TRUE(ndx->remove(NdxKey::ofNumber(it->first, it->second)));
                // The pair existed once, so a second removal must find nothing, even if other
                // records have the same value.
                EXPECT_FALSE(ndx->remove(NdxKey::ofNumber(it->first, it->second)));
                model.erase(it);
            }
        }
        // Reopened from the file: changes were written as they happened.
        ndx.reset();
        ndx = NdxFile::open(file, RTL_TEXTENCODING_MS_1252);
        std::vector<std::pair<double, sal_uInt32>> expected(model.begin(), model.end());
        EXPECT_EQ(scanNumbers(*ndx), expected);
        for (const auto& [value, rec] : expected)
        {
            EXPECT_TRUE(ndx->contains(NdxKey::ofNumber(value, rec)));
            // Without a record number, any entry with this value will do.
            EXPECT_TRUE(ndx->contains(NdxKey::ofNumber(value)));
        }
        // Inserted values are 0 or more, so -7 cannot be present.
        EXPECT_FALSE(ndx->contains(NdxKey::ofNumber(-7)));
        NdxFile::Cursor c(*ndx);
        ASSERT_TRUE(c.seek(NdxKey::ofNumber(expected[expected.size() / 2].first)));
        EXPECT_EQ(c.key().number, expected[expected.size() / 2].first);
    }
}

TEST_F(NdxFileTest, BuildPacksSortedKeysAndLongKeysFit)
{
    // A key of 200 bytes is written through a buffer of its own length.
    auto ndx =
        NdxFile::create(path("b.ndx"), "LONGNAME", false, 200, true, RTL_TEXTENCODING_MS_1252);
    // An entry takes 200 + 8 bytes, and 504 / 208 gives 2.
    EXPECT_EQ(ndx->header().maxEntries, 2);
    std::vector<NdxKey> keys;
    // 7 and 40 have no common factor, so the last character takes 40 different values, from 'A'
    // on, in mixed order: the first keys end in offsets 7, 14, 21, 28, 35, 2. build is thus handed
    // unsorted keys.
    for (sal_uInt32 r = 1; r <= 40; ++r)
        keys.push_back(text((std::string(190, 'k') + char('A' + (r * 7) % 40)).c_str(), r));
    ndx->build(keys);
    NdxFile::Cursor c(*ndx);
    std::vector<std::string> seen;
    for (bool ok = c.first(); ok; ok = c.next())
        seen.push_back(utf8(c.key().text));
    ASSERT_EQ(seen.size(), 40u);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_TRUE(ndx->contains(text((std::string(190, 'k') + 'A').c_str())));
    EXPECT_FALSE(ndx->insert(text((std::string(190, 'k') + 'A').c_str(), 99))) << "unique";
    // The same text under another record number breaks uniqueness. insert answers that with false,
    // build with an error.
    keys.push_back(keys.front());
    keys.back().record = 77;
    EXPECT_THROW(ndx->build(keys), DbaseFileError);
    // An existing file is never overwritten; keys too long for two entries a page are refused.
    EXPECT_THROW(NdxFile::create(path("b.ndx"), "X", false, 10, false, RTL_TEXTENCODING_MS_1252),
                 DbaseFileError);
    // Two entries of 250 + 8 bytes would need 516, more than the 504 available.
    EXPECT_THROW(NdxFile::create(path("x.ndx"), "X", false, 250, false, RTL_TEXTENCODING_MS_1252),
                 DbaseFileError);
}

TEST_F(NdxFileTest, DamagedFilesAreRefused)
{
    auto ndx = NdxFile::create(path("d.ndx"), "N", true, 8, false, RTL_TEXTENCODING_MS_1252);
    std::vector<NdxKey> keys;
    // With 8-byte keys an entry takes 16 bytes and a page holds 31, so 200 keys need several
    // leaves and a root above them, which the damage to child numbers depends on.
    for (sal_uInt32 r = 1; r <= 200; ++r)
        keys.push_back(NdxKey::ofNumber(double(r), r));
    ndx->build(keys);
    ndx.reset();
    const std::string good = readFile(path("d.ndx"));
    const sal_uInt32 root = le32(good, 0);
    struct Case
    {
        const char* what;
        std::size_t at;
        sal_uInt32 value;
        bool onOpen;
    };
    // The last column tells when the damage shows. Header values are refused on opening; a bad
    // count or child number lies in a page and is noticed only when the scan gets there.
    const Case cases[] = {
        {"count beyond slots", 512, 999, false},
        {"child cycle", root * 512 + 4, root, false},
        {"child outside", root * 512 + 4, 5000, false},
        {"root outside", 0, 5000, true},
        {"root zero", 0, 0, true},
        {"entries per page", 14, 200, true},
        {"key length", 12, 0, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::string bad = good;
        // These two header fields are 16 bits wide and adjacent: four bytes written at 12 would
        // also overwrite the entries per page at 14.
        if (c.at == 14 || c.at == 12)
        {
            bad[c.at] = char(c.value & 0xFF);
            bad[c.at + 1] = char(c.value >> 8);
        }
        else
        {
            putLE32(bad, c.at, c.value);
        }
        writeFile(path("d.ndx"), bad);
        try
        {
            auto opened = NdxFile::open(path("d.ndx"), RTL_TEXTENCODING_MS_1252);
            EXPECT_FALSE(c.onOpen) << "accepted";
            NdxFile::Cursor cursor(*opened);
            // The empty body is intended: moving the cursor is what must fail. With the child
            // cycle the scan must also end in an error instead of going round.
            for (bool ok = cursor.first(); ok; ok = cursor.next())
            {
            }
            ADD_FAILURE() << "scanned";
        }
        catch (const DbaseFileError& e)
        {
            EXPECT_EQ(e.kind(), DbaseFileError::Kind::InvalidFormat);
            EXPECT_EQ(e.file(), path("d.ndx"));
        }
    }
    // A page shared by two parents is reported rather than read twice.
    std::string shared = good;
    // The second entry, whose child is changed next, exists only if the root has more than one.
    ASSERT_GT(le32(good, root * 512), 1u);
    // Entries are 8 + 8 = 16 bytes apart, so this is the second entry's child number. It now names
    // the first entry's child, which the scan therefore meets twice.
    putLE32(shared, root * 512 + 4 + 8 + 8, le32(good, root * 512 + 4));
    writeFile(path("d.ndx"), shared);
    auto opened = NdxFile::open(path("d.ndx"), RTL_TEXTENCODING_MS_1252);
    NdxFile::Cursor cursor(*opened);
    EXPECT_THROW(
        {
            for (bool ok = cursor.first(); ok; ok = cursor.next())
            {
            }
        },
        DbaseFileError);
}

TEST_F(NdxFileTest, RecordNumbersAbove65535StayInOrderedReads)
{
    // Positions and record numbers are full-width: nothing past 65535 is taken for an end.
    auto ndx = NdxFile::create(path("big.ndx"), "N", true, 8, false, RTL_TEXTENCODING_MS_1252);
    std::vector<NdxKey> keys;
    const sal_uInt32 count = 70000;
    // 48271 and 70000 have no common factor, so the keys are the numbers 0 to 69999, each once and
    // in mixed order. The largest product, about 3.38 billion, still fits 32 bits unsigned.
    for (sal_uInt32 r = 1; r <= count; ++r)
        keys.push_back(NdxKey::ofNumber(double((r * 48271u) % count), r));
    ndx->build(keys);
    // 65536 is the first number whose lower 16 bits are all 0, so a shortened record number would
    // come back as 0. Key -1 sorts before all others.
    ASSERT_TRUE(ndx->insert(NdxKey::ofNumber(-1, 65536)));
    NdxFile::Cursor c(*ndx);
    sal_uInt32 seen = 0;
    // Starts below the smallest key, -1, so the first comparison holds.
    double last = -2;
    for (bool ok = c.first(); ok; ok = c.next())
    {
        EXPECT_LE(last, c.key().number);
        last = c.key().number;
        ++seen;
    }
    EXPECT_EQ(seen, count + 1);
    NdxFile::Cursor s(*ndx);
    ASSERT_TRUE(s.seek(NdxKey::ofNumber(-1)));
    EXPECT_EQ(s.record(), 65536u);
}

TEST_F(NdxFileTest, ADeletionReachesTheFileAtOnce)
{
    auto ndx = NdxFile::create(path("del.ndx"), "N", true, 8, false, RTL_TEXTENCODING_MS_1252);
    for (sal_uInt32 r = 1; r <= 100; ++r)
        ASSERT_TRUE(ndx->insert(NdxKey::ofNumber(double(r), r)));
    ASSERT_TRUE(ndx->remove(NdxKey::ofNumber(50, 50)));
    // A second reader sees the deletion while the first still holds the index.
    auto other = NdxFile::open(path("del.ndx"), RTL_TEXTENCODING_MS_1252, true);
    EXPECT_FALSE(other->contains(NdxKey::ofNumber(50)));
    EXPECT_TRUE(other->contains(NdxKey::ofNumber(51)));
}

namespace
{
// An index of the numbers from..from+count-1, each the key of record number - from + 1.
void buildNumbers(const std::string& file, sal_uInt32 from, sal_uInt32 count)
{
    // create refuses an existing file, so callers must pass a new path. The index is closed on
    // return, leaving a complete file.
    auto ndx = NdxFile::create(file, "N", true, 8, false, RTL_TEXTENCODING_MS_1252);
    std::vector<NdxKey> keys;
    for (sal_uInt32 r = 1; r <= count; ++r)
        keys.push_back(NdxKey::ofNumber(double(from + r - 1), r));
    ndx->build(keys);
}

std::optional<sal_uInt32> recordOf(NdxFile& ndx, double value)
{
    NdxFile::Cursor c(ndx);
    // seek stops at the first key not below the one sought, which may be a greater one: looking
    // for 500 among 1001 to 1201 lands on 1001. Only an equal number counts as found.
    if (!c.seek(NdxKey::ofNumber(value)) || c.key().number != value)
        return std::nullopt;
    return c.record();
}
} // namespace

TEST_F(NdxFileTest, AnIndexKeptOpenSeesWhatOthersWroteAfterRefresh)
{
    buildNumbers(path("i.ndx"), 1, 200);
    auto held = NdxFile::open(path("i.ndx"), RTL_TEXTENCODING_MS_1252, true);
    ASSERT_EQ(scanNumbers(*held).size(), 200u);
    EXPECT_EQ(recordOf(*held, 500), std::nullopt);
    held->refresh(); // nothing changed: the pages read stay
    EXPECT_EQ(recordOf(*held, 150), 150u);

    // Another object of this process adds a key.
    NdxFile::open(path("i.ndx"), RTL_TEXTENCODING_MS_1252)->insert(NdxKey::ofNumber(500, 201));
    held->refresh();
    EXPECT_EQ(recordOf(*held, 500), 201u);

    // Another program rewrites the file in place with as many bytes.
    buildNumbers(path("same.ndx"), 1001, 201);
    // With equal sizes, the length of the file cannot give the change away; refresh has to notice
    // it otherwise.
    ASSERT_EQ(readFile(path("same.ndx")).size(), readFile(path("i.ndx")).size());
    writeFile(path("i.ndx"), readFile(path("same.ndx")));
    held->refresh();
    EXPECT_EQ(recordOf(*held, 500), std::nullopt);
    // Numbers start at 1001, so 1100 belongs to record 100.
    EXPECT_EQ(recordOf(*held, 1100), 100u);

    // Another file is put at the path.
    buildNumbers(path("new.ndx"), 5001, 300);
    // The rename puts a different file at the path while the held object was opened on the earlier
    // one. refresh must go by the path.
    ASSERT_EQ(std::rename(path("new.ndx").c_str(), path("i.ndx").c_str()), 0);
    held->refresh();
    EXPECT_EQ(scanNumbers(*held).size(), 300u);
    EXPECT_EQ(recordOf(*held, 5300), 300u);

    // The file is gone, or no longer an index.
    writeFile(path("i.ndx"), std::string(100, 'x'));
    // 100 bytes are less than one page, so there is no complete header to read.
    EXPECT_THROW(held->refresh(), DbaseFileError);
    EXPECT_THROW(held->refresh(), DbaseFileError) << "asked again, not read with the old header";
    ASSERT_EQ(std::remove(path("i.ndx").c_str()), 0);
    try
    {
        held->refresh();
        ADD_FAILURE() << "refreshed a removed file";
    }
    catch (const DbaseFileError& e)
    {
        // A missing file is reported as an input/output error, not as a damaged format.
        EXPECT_EQ(e.kind(), DbaseFileError::Kind::Io);
        EXPECT_EQ(e.file(), path("i.ndx"));
    }
}

TEST_F(NdxFileTest, SeeksRefuseAPathThatComesBackToAPage)
{
    // 2000 keys: leaves of 31, inner pages over them, and a root over those.
    buildNumbers(path("c.ndx"), 1, 2000);
    std::string bytes = readFile(path("c.ndx"));
    const sal_uInt32 root = le32(bytes, 0);
    // The child number of the root's first entry, the page through which the smallest keys are
    // reached.
    const sal_uInt32 inner = le32(bytes, root * 512 + 4);
    // A child number of 0 marks a leaf. The test needs an inner page here, since a seek follows
    // child numbers only there.
    ASSERT_NE(le32(bytes, inner * 512 + 4), 0u) << "the root's first child is an inner page";
    // A seek for 1 now goes from the root to the inner page and back to the root, and would never
    // reach a leaf.
    putLE32(bytes, inner * 512 + 4, root);
    writeFile(path("c.ndx"), bytes);
    auto ndx = NdxFile::open(path("c.ndx"), RTL_TEXTENCODING_MS_1252, true);
    NdxFile::Cursor c(*ndx);
    try
    {
        c.seek(NdxKey::ofNumber(1));
        ADD_FAILURE() << "seek went round";
    }
    catch (const DbaseFileError& e)
    {
        EXPECT_EQ(e.kind(), DbaseFileError::Kind::InvalidFormat);
        EXPECT_NE(std::string(e.what()).find("reached twice"), std::string::npos) << e.what();
    }
    // A key on the sound side of the root is still found.
    EXPECT_EQ(recordOf(*ndx, 1990), 1990u);
}

TEST_F(NdxFileTest, SeeksOnKeyBytesAgreeWithTheDecodedOrder)
{
    // Texts whose bytes sort otherwise than their code units in these encodings ("€" is 0x80
    // in windows-1252, "é" 0xE9; in UTF-8 both take several bytes), blanks and a control byte.
    const char* const texts[] = {
        "ab", "ab\x01",    "abc", "ab c", "\xc3\xa9t\xc3\xa9", "\xe2\x82\xac", "Zebra", "zebra",
        "a",  "\xc2\xa0x", "",    "~"};
    const char* const probes[] = {"ab", "ab ", "a", "b", "\xe2\x82\xac", "\xc3\xa9", "zz", "", "A"};
    for (rtl_TextEncoding encoding : {RTL_TEXTENCODING_MS_1252, RTL_TEXTENCODING_UTF8})
    {
        SCOPED_TRACE(encoding);
        // One file for each encoding, because create does not overwrite.
        const std::string file = path("t" + std::to_string(encoding) + ".ndx");
        // Keys are padded with blanks to 10 bytes, and a blank (0x20) is greater than 0x01. By
        // padded bytes "ab\x01" would come before "ab", while the decoded texts order the other
        // way round.
        auto ndx = NdxFile::create(file, "T", false, 10, false, encoding);
        std::vector<NdxKey> keys;
        sal_uInt32 record = 0;
        for (const char* t : texts)
            keys.push_back(text(t, ++record));
        ndx->build(keys);
        std::vector<NdxKey> stored;
        NdxFile::Cursor scan(*ndx);
        // The decoded keys in index order serve as the reference for the seeks below.
        for (bool ok = scan.first(); ok; ok = scan.next())
            stored.push_back(scan.key());
        ASSERT_EQ(stored.size(), std::size(texts));
        for (const char* p : probes)
        {
            SCOPED_TRACE(p);
            // Looked up as it would be stored: without trailing blanks.
            std::string trimmed = p;
            // Trailing blanks cannot be told from the padding, so "ab " has to find "ab".
            while (!trimmed.empty() && trimmed.back() == ' ')
                trimmed.pop_back();
            const NdxKey probe = text(trimmed.c_str());
            // The expected answer comes from a linear search in decoded order: the first stored
            // key that is not below the probe. The probe's record is 0, so an equal text counts as
            // a match.
            const auto expected =
                std::find_if(stored.begin(), stored.end(),
                             [&](const NdxKey& k) { return probe.compareTo(k) <= 0; });
            NdxFile::Cursor c(*ndx);
            // The cursor gets the probe with its blanks, so the trimming must happen within seek.
            const bool found = c.seek(text(p));
            ASSERT_EQ(found, expected != stored.end());
            if (found)
            {
                EXPECT_EQ(c.record(), expected->record);
                EXPECT_EQ(utf8(c.key().text), utf8(expected->text));
            }
        }
        // These keys carry their record numbers, so text and record must both match.
        for (const NdxKey& k : stored)
            EXPECT_TRUE(ndx->contains(k)) << utf8(k.text);
    }
}
