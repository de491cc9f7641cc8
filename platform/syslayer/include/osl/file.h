/* File URLs and system paths, and the status of a file system item. */
#ifndef OSL_FILE_H
#define OSL_FILE_H

#include <sal/types.h>
#include <osl/time.h>
#include <rtl/ustring.h>

#ifdef __cplusplus
extern "C"
{
#endif

    typedef enum
    {
        osl_File_E_None, /* 0: success */
        osl_File_E_PERM,
        osl_File_E_NOENT,
        osl_File_E_SRCH,
        osl_File_E_INTR,
        osl_File_E_IO,
        osl_File_E_NXIO,
        osl_File_E_2BIG,
        osl_File_E_NOEXEC,
        osl_File_E_BADF,
        osl_File_E_CHILD,
        osl_File_E_AGAIN,
        osl_File_E_NOMEM,
        osl_File_E_ACCES,
        osl_File_E_FAULT,
        osl_File_E_BUSY,
        osl_File_E_EXIST,
        osl_File_E_XDEV,
        osl_File_E_NODEV,
        osl_File_E_NOTDIR,
        osl_File_E_ISDIR,
        osl_File_E_INVAL,
        osl_File_E_NFILE,
        osl_File_E_MFILE,
        osl_File_E_NOTTY,
        osl_File_E_FBIG,
        osl_File_E_NOSPC,
        osl_File_E_SPIPE,
        osl_File_E_ROFS,
        osl_File_E_MLINK,
        osl_File_E_PIPE,
        osl_File_E_DOM,
        osl_File_E_RANGE,
        osl_File_E_DEADLK,
        osl_File_E_NAMETOOLONG,
        osl_File_E_NOLCK,
        osl_File_E_NOSYS,
        osl_File_E_NOTEMPTY,
        osl_File_E_LOOP,
        osl_File_E_ILSEQ,
        osl_File_E_NOLINK,
        osl_File_E_MULTIHOP,
        osl_File_E_USERS,
        osl_File_E_OVERFLOW,
        osl_File_E_NOTREADY,
        osl_File_E_invalidError,
        osl_File_E_TIMEDOUT,
        osl_File_E_NETWORK
    } oslFileError;

    /* The three conversions leave their output as it was when they fail, so a caller may test
     * the result or an output it started empty. */
    /* An absolute path becomes "file://" + the percent-encoded UTF-8 path; a relative path a
     * relative URL reference. Text that is a URL already, or empty, is not a system path (INVAL).
     */
    SAL_DLLPUBLIC oslFileError osl_getFileURLFromSystemPath(rtl_uString* pSystemPath,
                                                            rtl_uString** ppFileURL);
    /* Accepts "file:///path", "file://localhost/path" and relative references; INVAL for other
     * schemes or hosts, bad percent-escapes, an encoded '/' or 0, and text that is not UTF-8. */
    SAL_DLLPUBLIC oslFileError osl_getSystemPathFromFileURL(rtl_uString* pFileURL,
                                                            rtl_uString** ppSystemPath);
    /* Resolves pRelativeURL against the directory pBaseDirectoryURL; "." and ".." segments are
     * removed (".." never climbs above the root). An absolute file URL as pRelativeURL stands
     * alone. */
    SAL_DLLPUBLIC oslFileError osl_getAbsoluteFileURL(rtl_uString* pBaseDirectoryURL,
                                                      rtl_uString* pRelativeURL,
                                                      rtl_uString** ppAbsoluteURL);

    typedef struct oslDirectoryItemImpl* oslDirectoryItem;

    /* NOENT when nothing exists at the URL. */
    [[nodiscard]] SAL_DLLPUBLIC oslFileError osl_getDirectoryItem(rtl_uString* pFileURL,
                                                                  oslDirectoryItem* pItem);
    SAL_DLLPUBLIC oslFileError osl_releaseDirectoryItem(oslDirectoryItem item);

    typedef enum
    {
        osl_File_Type_Directory,
        osl_File_Type_Volume,
        osl_File_Type_Regular,
        osl_File_Type_Fifo,
        osl_File_Type_Socket,
        osl_File_Type_Link,
        osl_File_Type_Special,
        osl_File_Type_Unknown
    } oslFileType;

#define osl_FileStatus_Mask_Type 0x00000001
#define osl_FileStatus_Mask_ModifyTime 0x00000040
#define osl_FileStatus_Mask_FileSize 0x00000080
#define osl_FileStatus_Mask_FileName 0x00000100
#define osl_FileStatus_Mask_FileURL 0x00000200
#define osl_FileStatus_Mask_All 0x7FFFFFFF

    typedef struct
    {
        sal_uInt32 uStructSize;
        sal_uInt32 uValidFields; /* the mask bits that were filled */
        oslFileType eType;       /* symbolic links are followed: the type of their target */
        TimeValue aModifyTime;
        sal_uInt64 uFileSize;
        rtl_uString* ustrFileName; /* owned by the caller: release it (or start with null) */
        rtl_uString* ustrFileURL;
    } oslFileStatus;

    [[nodiscard]] SAL_DLLPUBLIC oslFileError osl_getFileStatus(oslDirectoryItem item,
                                                               oslFileStatus* pStatus,
                                                               sal_uInt32 uFieldMask);

    /* Replaces the file at the system path (UTF-8) by the bytes: written to a new file beside it
     * ("NAME.partial-save-XXXXXX"), synced and renamed over it, so that a reader sees the old
     * contents or the new, never a part. The new file keeps the permissions of the file it
     * replaces, or gets the usual ones (0666 less the umask). Partial saves of the same file that
     * an earlier replacement left (killed midway) are removed first. Returns 0, or the errno of
     * the step that failed; the file at the path is then unchanged and no temporary is left. */
    [[nodiscard]] SAL_DLLPUBLIC int osl_replaceFileContents(const char* pSystemPath,
                                                            const void* pBytes, sal_Size nSize);

    /* Removes the partial saves of the file at the system path that replacements cut short left
     * beside it; no other file is touched. */
    SAL_DLLPUBLIC void osl_removePartialSaves(const char* pSystemPath);

#ifdef __cplusplus
}
#endif

#endif
