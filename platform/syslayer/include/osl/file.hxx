// C++ wrappers of the file URL functions and of directory items.
#pragma once

#include <osl/file.h>
#include <rtl/ustring.hxx>

namespace osl
{

// Routes file URL conversions and file status queries to the C functions, handing them the pData
// of the caller's strings as output and casting their error codes to RC. A status query takes two
// objects: a FileStatus built with the mask of wanted fields, and a DirectoryItem whose get() must
// succeed before its getFileStatus() fills that status. Both own what the C layer gave them, a
// handle or two strings, and release it on destruction, so neither can be copied.
class FileBase
{
public:
    // Names only part of oslFileError, yet the casts pass on every code unchanged:
    // osl_File_E_NETWORK arrives as 47, which equals no RC name. Test for failure with != E_None
    // rather than by listing the names.
    enum RC
    {
        E_None = osl_File_E_None,
        E_PERM = osl_File_E_PERM,
        E_NOENT = osl_File_E_NOENT,
        E_IO = osl_File_E_IO,
        E_NOMEM = osl_File_E_NOMEM,
        E_ACCES = osl_File_E_ACCES,
        E_EXIST = osl_File_E_EXIST,
        E_NOTDIR = osl_File_E_NOTDIR,
        E_ISDIR = osl_File_E_ISDIR,
        E_INVAL = osl_File_E_INVAL,
        E_NAMETOOLONG = osl_File_E_NAMETOOLONG,
        E_LOOP = osl_File_E_LOOP,
        E_invalidError = osl_File_E_invalidError
    };

    static RC getFileURLFromSystemPath(const rtl::OUString& systemPath, rtl::OUString& fileURL)
    {
        return static_cast<RC>(osl_getFileURLFromSystemPath(systemPath.pData, &fileURL.pData));
    }
    static RC getSystemPathFromFileURL(const rtl::OUString& fileURL, rtl::OUString& systemPath)
    {
        return static_cast<RC>(osl_getSystemPathFromFileURL(fileURL.pData, &systemPath.pData));
    }
    static RC getAbsoluteFileURL(const rtl::OUString& baseDirectoryURL,
                                 const rtl::OUString& relativeURL, rtl::OUString& absoluteURL)
    {
        return static_cast<RC>(
            osl_getAbsoluteFileURL(baseDirectoryURL.pData, relativeURL.pData, &absoluteURL.pData));
    }
};

class FileStatus
{
public:
    enum Type
    {
        Directory = osl_File_Type_Directory,
        Volume = osl_File_Type_Volume,
        Regular = osl_File_Type_Regular,
        Fifo = osl_File_Type_Fifo,
        Socket = osl_File_Type_Socket,
        Link = osl_File_Type_Link,
        Special = osl_File_Type_Special,
        Unknown = osl_File_Type_Unknown
    };

    // Value-initialising the struct leaves both string pointers null and uValidFields 0, so a
    // status that was never filled is destroyed without releasing anything.
    explicit FileStatus(sal_uInt32 mask) : m_aStatus(), m_nMask(mask)
    {
        m_aStatus.uStructSize = sizeof m_aStatus;
    }
    ~FileStatus()
    {
        if (m_aStatus.ustrFileName)
            rtl_uString_release(m_aStatus.ustrFileName);
        if (m_aStatus.ustrFileURL)
            rtl_uString_release(m_aStatus.ustrFileURL);
    }
    FileStatus(const FileStatus&) = delete;
    FileStatus& operator=(const FileStatus&) = delete;

    // True only if all the bits asked for were filled: with uValidFields 0x81 (type and size),
    // mask 0x80 passes but 0x180 fails, as the name bit is missing.
    bool isValid(sal_uInt32 mask) const { return (m_aStatus.uValidFields & mask) == mask; }
    // Meaningful only once isValid(osl_FileStatus_Mask_Type) holds: an unfilled status holds 0,
    // which reads as Directory.
    Type getFileType() const { return static_cast<Type>(m_aStatus.eType); }
    bool isDirectory() const { return getFileType() == Directory || getFileType() == Volume; }
    bool isRegular() const { return getFileType() == Regular; }
    sal_uInt64 getFileSize() const { return m_aStatus.uFileSize; }
    TimeValue getModifyTime() const { return m_aStatus.aModifyTime; }
    rtl::OUString getFileName() const
    {
        return m_aStatus.ustrFileName ? rtl::OUString(m_aStatus.ustrFileName) : rtl::OUString();
    }
    rtl::OUString getFileURL() const
    {
        return m_aStatus.ustrFileURL ? rtl::OUString(m_aStatus.ustrFileURL) : rtl::OUString();
    }

private:
    friend class DirectoryItem;
    oslFileStatus m_aStatus;
    sal_uInt32 m_nMask;
};

class DirectoryItem : public FileBase
{
public:
    DirectoryItem() : _pData(nullptr) {}
    ~DirectoryItem()
    {
        if (_pData)
            osl_releaseDirectoryItem(_pData);
    }
    DirectoryItem(const DirectoryItem&) = delete;
    DirectoryItem& operator=(const DirectoryItem&) = delete;

    bool is() const { return _pData != nullptr; }

    // E_NOENT when nothing exists at the URL.
    [[nodiscard]] static RC get(const rtl::OUString& fileURL, DirectoryItem& item)
    {
        // An item may be reused, so the handle it holds is released before its pointer serves as
        // output. Nulling it keeps the destructor from releasing that handle twice should the
        // lookup fail.
        if (item._pData)
        {
            osl_releaseDirectoryItem(item._pData);
            item._pData = nullptr;
        }
        return static_cast<RC>(osl_getDirectoryItem(fileURL.pData, &item._pData));
    }
    [[nodiscard]] RC getFileStatus(FileStatus& status)
    {
        return static_cast<RC>(osl_getFileStatus(_pData, &status.m_aStatus, status.m_nMask));
    }

private:
    oslDirectoryItem _pData;
};

} // namespace osl
