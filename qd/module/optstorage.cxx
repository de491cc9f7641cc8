#include <module/optstorage.hxx>

#include <storagekit/storage.hxx>

namespace qd
{
std::unique_ptr<QotStorage> ReadOptionStorage(const void* pData, sal_Size nSize)
{
    if (!pData || !QotStorage::IsStorageFile(pData, nSize))
        return nullptr;
    return QotStorage::CreateFromBytes(pData, nSize);
}
} // namespace qd
