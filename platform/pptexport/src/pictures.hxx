// The binary export's picture store: each picture once, as the blip the "Pictures" stream keeps
// and the entry the drawing group's store names it by.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace pptexport
{
using Bytes = std::vector<std::uint8_t>;

class PictureStore
{
public:
    /** The picture of the file's bytes (PNG, JPEG, EMF or WMF, known by their first bytes) by
        its number in the store (from 1), added once however many shapes show it; nothing for
        bytes of no kind the format keeps. */
    std::optional<std::uint32_t> Add(const Bytes& rFile);
    bool Empty() const { return m_aEntries.empty(); }
    /** The store container of the drawing group. */
    Bytes StoreContainer() const;
    /** The "Pictures" stream: the blips one after another. */
    Bytes Stream() const;

private:
    struct Entry
    {
        std::uint8_t nKind = 0; // the store's picture kind
        Bytes aUid;             // 16 bytes naming the picture
        Bytes aBlip;            // the whole blip record
        Bytes aFile;            // what it was made of, to find it again
        std::uint32_t nRefs = 0;
    };
    std::vector<Entry> m_aEntries;
    std::size_t m_nStreamSize = 0;
};
} // namespace pptexport
