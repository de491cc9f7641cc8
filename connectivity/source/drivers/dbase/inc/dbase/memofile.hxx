// Memo files beside a dBASE table: dBASE III and IV (.dbt) and FoxPro (.fpt) block files.
#pragma once

#include <dbase/rawfile.hxx>

#include <memory>
#include <optional>
#include <string>

namespace connectivity::dbase
{

class MemoFile
{
public:
    enum class Format
    {
        DBase3,
        DBase4,
        FoxPro
    };

    // Null when the file is missing or cannot be opened; throws InvalidFormat when its header
    // is unusable. The table's version byte chooses between FoxPro and the dBASE formats.
    static std::unique_ptr<MemoFile> open(const std::string& path, sal_uInt8 tableVersion,
                                          bool readOnly);
    // A new, empty dBASE III memo file of one 512-byte header block.
    static void create(const std::string& path);

    Format format() const { return m_eFormat; }
    sal_uInt32 blockSize() const { return m_nBlockSize; }
    sal_uInt32 nextFreeBlock() const { return m_nNextFree; }
    const std::string& path() const { return m_pFile->path(); }
    bool writable() const { return m_pFile->writable(); }
    sal_uInt64 size() const { return m_pFile->size(); }
    // For a memo file another program may have grown.
    void refreshSize() { m_pFile->refreshSize(); }
    // Cuts the file back (undoing appends of a failed row) and rewrites the next free block.
    void truncate(sal_uInt64 size);

    // The bytes of the memo at the block; nullopt when a dBASE IV or FoxPro block lacks its
    // signature. A block outside the file or a length past its end is InvalidFormat.
    std::optional<std::string> read(sal_uInt32 block) const;
    // Writes the bytes in place when they fit the memo's blocks, else at the end of the file;
    // block 0 always appends. Returns the block used.
    sal_uInt32 write(const std::string& bytes, sal_uInt32 block);

private:
    MemoFile() = default;
    [[noreturn]] void invalid(const std::string& detail) const;
    sal_uInt64 offsetOf(sal_uInt32 block) const;
    sal_uInt32 storedLength(sal_uInt32 block) const;

    std::unique_ptr<RawFile> m_pFile;
    Format m_eFormat = Format::DBase3;
    sal_uInt32 m_nBlockSize = 512;
    sal_uInt32 m_nNextFree = 0;
};

} // namespace connectivity::dbase
