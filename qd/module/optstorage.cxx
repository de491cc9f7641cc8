// The reader of the user's option storage file: bytes that are no storage file give nothing rather
// than an error.

#include <module/optstorage.hxx>

#include <storagekit/storage.hxx>

namespace qd
{
std::unique_ptr<QotStorage> ReadOptionStorage(const void* pData, sal_Size nSize)
{
    if (!pData || !QotStorage::IsStorageFile(pData, nSize))
        return nullptr;
    try
    {
        return QotStorage::CreateFromBytes(pData, nSize);
    }
    catch (const QotStorageError&)
    {
        return nullptr; // the caller tells a file that is no storage by the null
    }
}
} // namespace qd
