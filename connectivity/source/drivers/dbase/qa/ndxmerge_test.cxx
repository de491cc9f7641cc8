// Deleting keys keeps an NDX tree balanced: a page left less than half full takes entries from
// its neighbour or is merged with it, and a root left with one child hands the root to it.
// The trees are checked from the file's bytes by a reader of the format written here.
#include "dbasetest.hxx"

#include <dbase/ndxfile.hxx>

#include <algorithm>
#include <deque>
#include <random>
#include <set>

namespace
{
namespace ndxmergetest
{
using namespace connectivity::dbase;
using namespace dbasetest;

sal_uInt32 le32(const std::string& b, std::size_t at)
{
    return sal_uInt32(sal_uInt8(b[at])) | sal_uInt32(sal_uInt8(b[at + 1])) << 8 |
           sal_uInt32(sal_uInt8(b[at + 2])) << 16 | sal_uInt32(sal_uInt8(b[at + 3])) << 24;
}
unsigned le16(const std::string& b, std::size_t at)
{
    return unsigned(sal_uInt8(b[at])) | unsigned(sal_uInt8(b[at + 1])) << 8;
}

// A character key as the file holds it: the text without its padding, and the record.
using Key = std::pair<std::string, sal_uInt32>;

// Walks the tree of a character index file and checks what a B+ tree must hold: keys in order,
// each inner key the largest key of the subtree on its left, every leaf at the same depth, and
// every page but the root at least half full.
class TreeCheck
{
public:
    explicit TreeCheck(const std::string& file) : m_sBytes(readFile(file))
    {
        m_nRoot = le32(m_sBytes, 0);
        m_nKeyLength = le16(m_sBytes, 12);
        m_nMax = le16(m_sBytes, 14);
        m_nEntrySize = le16(m_sBytes, 18);
        m_bUnique = m_sBytes[23] != 0;
    }

    // The leaf keys in order; failures are reported as test failures.
    std::vector<Key> keys()
    {
        m_aKeys.clear();
        m_nLeafDepth = -1;
        walk(m_nRoot, 0, nullptr, nullptr);
        return m_aKeys;
    }
    bool rootIsLeaf() const { return le32(m_sBytes, m_nRoot * 512 + 4) == 0; }
    sal_uInt32 root() const { return m_nRoot; }
    unsigned count(sal_uInt32 page) const { return le32(m_sBytes, page * 512); }
    std::string key(sal_uInt32 page, unsigned i) const { return entry(page, i).first.first; }

private:
    std::pair<Key, sal_uInt32> entry(sal_uInt32 page, unsigned i) const
    {
        const std::size_t at = page * 512 + 8 + i * m_nEntrySize;
        std::string text = m_sBytes.substr(at + 4, m_nKeyLength);
        text.erase(text.find_last_not_of(' ') + 1);
        return {{text, le32(m_sBytes, at)}, le32(m_sBytes, at + m_nEntrySize - 4)};
    }
    // Inner keys of a unique index carry record 0: there the texts alone decide.
    bool less(const Key& a, const Key& b) const { return m_bUnique ? a.first < b.first : a < b; }
    bool same(const Key& a, const Key& b) const { return !less(a, b) && !less(b, a); }

    // The largest key of the subtree; keys must lie above low and not above high.
    Key walk(sal_uInt32 page, int depth, const Key* low, const Key* high)
    {
        const unsigned n = count(page);
        const sal_uInt32 leftmost = le32(m_sBytes, page * 512 + 4);
        EXPECT_LE(n, m_nMax) << "page " << page;
        if (page != m_nRoot)
        {
            EXPECT_GE(n, m_nMax / 2u) << "page " << page << " is less than half full";
        }
        if (leftmost == 0)
        {
            if (m_nLeafDepth < 0)
                m_nLeafDepth = depth;
            EXPECT_EQ(depth, m_nLeafDepth) << "leaf " << page;
            for (unsigned i = 0; i < n; ++i)
            {
                const Key k = entry(page, i).first;
                EXPECT_TRUE(m_aKeys.empty() || less(m_aKeys.back(), k))
                    << "page " << page << " entry " << i;
                EXPECT_TRUE(!low || less(*low, k)) << "page " << page;
                EXPECT_TRUE(!high || !less(*high, k)) << "page " << page;
                m_aKeys.push_back(k);
            }
            return m_aKeys.empty() ? Key() : m_aKeys.back();
        }
        EXPECT_GE(n, 1u) << "inner page " << page;
        EXPECT_LT(depth, 64);
        if (n == 0 || depth >= 64)
            return Key();
        const Key* lower = low;
        Key last;
        for (unsigned i = 0; i <= n; ++i)
        {
            const sal_uInt32 child = i == 0 ? leftmost : entry(page, i - 1).second;
            const Key separator = i < n ? entry(page, i).first : Key();
            last = walk(child, depth + 1, lower, i < n ? &separator : high);
            EXPECT_TRUE(i == n || same(last, separator))
                << "page " << page << " entry " << i << " names " << separator.first
                << ", its subtree ends with " << last.first;
            m_aSeparators.push_back(separator);
            lower = i < n ? &m_aSeparators.back() : lower;
        }
        return last;
    }

    std::string m_sBytes;
    sal_uInt32 m_nRoot = 0;
    unsigned m_nKeyLength = 0, m_nMax = 0, m_nEntrySize = 0;
    bool m_bUnique = false;
    int m_nLeafDepth = -1;
    std::vector<Key> m_aKeys;
    std::deque<Key> m_aSeparators; // stable addresses for the bounds
};

std::string digits(int n)
{
    char b[16];
    std::snprintf(b, sizeof b, "%06d", n);
    return b;
}

class NdxMergeTest : public TempDir
{
};

TEST_F(NdxMergeTest, AnUnderFullLeafBorrowsFromItsNeighbourThenMergesWithIt)
{
    // Key length 100: four entries a page, two make half.
    auto ndx = NdxFile::create(path("m.ndx"), "NAME", false, 100, false, RTL_TEXTENCODING_MS_1252);
    for (sal_uInt32 r = 1; r <= 5; ++r)
        ASSERT_TRUE(ndx->insert(NdxKey::ofText(ou(std::to_string(r * 10)), r)));
    // Root 3 over page 1 (10, 20) and page 2 (30, 40, 50).
    TreeCheck before(path("m.ndx"));
    ASSERT_EQ(before.root(), 3u);
    ASSERT_EQ(before.count(1), 2u);

    // Page 1 keeps 20 alone: together with page 2 it holds four, so it takes 30 over.
    ASSERT_TRUE(ndx->remove(NdxKey::ofText(ou("10"), 1)));
    TreeCheck borrowed(path("m.ndx"));
    EXPECT_EQ(borrowed.root(), 3u);
    EXPECT_EQ(borrowed.count(1), 2u);
    EXPECT_EQ(borrowed.count(2), 2u);
    EXPECT_EQ(borrowed.key(3, 0), "30");
    EXPECT_EQ(borrowed.keys(), (std::vector<Key>{{"20", 2}, {"30", 3}, {"40", 4}, {"50", 5}}));

    // Now the two hold three: merged, and the merged page is the root.
    ASSERT_TRUE(ndx->remove(NdxKey::ofText(ou("20"), 2)));
    TreeCheck merged(path("m.ndx"));
    EXPECT_EQ(merged.root(), 1u);
    EXPECT_TRUE(merged.rootIsLeaf());
    EXPECT_EQ(merged.keys(), (std::vector<Key>{{"30", 3}, {"40", 4}, {"50", 5}}));
    EXPECT_EQ(le32(readFile(path("m.ndx")), 4), 4u) << "emptied pages are not given out again";

    // The tree goes on growing from there.
    ASSERT_TRUE(ndx->insert(NdxKey::ofText(ou("60"), 6)));
    ASSERT_TRUE(ndx->insert(NdxKey::ofText(ou("70"), 7)));
    TreeCheck grown(path("m.ndx"));
    EXPECT_EQ(grown.keys(),
              (std::vector<Key>{{"30", 3}, {"40", 4}, {"50", 5}, {"60", 6}, {"70", 7}}));
}

TEST_F(NdxMergeTest, DeletionsKeepEveryPageButTheRootAtLeastHalfFull)
{
    for (bool unique : {false, true})
    {
        SCOPED_TRACE(unique);
        const std::string file = path(unique ? "u.ndx" : "n.ndx");
        auto ndx = NdxFile::create(file, "CODE", false, 100, unique, RTL_TEXTENCODING_MS_1252);
        std::mt19937 random(7);
        std::vector<int> values(400);
        for (int i = 0; i < 400; ++i)
            values[std::size_t(i)] = i;
        std::shuffle(values.begin(), values.end(), random);
        std::set<Key> model;
        for (int v : values)
        {
            // Two rows per value where the index allows it.
            ASSERT_TRUE(ndx->insert(NdxKey::ofText(ou(digits(v)), sal_uInt32(v + 1))));
            model.insert({digits(v), sal_uInt32(v + 1)});
            if (!unique && v % 3 == 0)
            {
                ASSERT_TRUE(ndx->insert(NdxKey::ofText(ou(digits(v)), sal_uInt32(v + 1000))));
                model.insert({digits(v), sal_uInt32(v + 1000)});
            }
        }
        ASSERT_EQ(TreeCheck(file).keys(), std::vector<Key>(model.begin(), model.end()));
        std::size_t step = 0;
        while (!model.empty())
        {
            auto it = std::next(model.begin(), std::ptrdiff_t(random() % model.size()));
            ASSERT_TRUE(ndx->remove(NdxKey::ofText(ou(it->first), it->second)));
            model.erase(it);
            if (++step % 7 != 0 && model.size() > 3)
                continue;
            TreeCheck check(file);
            ASSERT_EQ(check.keys(), std::vector<Key>(model.begin(), model.end()))
                << model.size() << " keys left";
            EXPECT_TRUE(model.size() > 3 || check.rootIsLeaf())
                << model.size() << " keys fit the root";
            if (HasFailure())
                return;
        }
        // Emptied and filled again.
        ASSERT_TRUE(ndx->insert(NdxKey::ofText(ou("again"), 1)));
        EXPECT_TRUE(ndx->contains(NdxKey::ofText(ou("again"))));
        EXPECT_EQ(TreeCheck(file).keys(), (std::vector<Key>{{"again", 1}}));
    }
}
} // namespace ndxmergetest
} // namespace
