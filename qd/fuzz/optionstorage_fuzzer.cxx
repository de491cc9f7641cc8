// Reads the user's option storage from arbitrary bytes: what reads as a storage must give every
// stream it lists, with the data it claims.
#include <module/optstorage.hxx>

#include <storagekit/storage.hxx>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    std::unique_ptr<QotStorage> pStorage = qd::ReadOptionStorage(pData, nSize);
    if (!pStorage)
        return 0;
    for (const rtl::OUString& rName : pStorage->GetElementNames())
    {
        if (!pStorage->IsStream(rName))
            continue;
        QotStorageStream* pStream =
            pStorage->OpenQotStream(rName, QotMode::Read | QotMode::NoCreate);
        if (!pStream)
            std::abort();
        char aBuf[64];
        sal_Size nTotal = 0;
        while (sal_Size n = pStream->Read(aBuf, sizeof aBuf))
            nTotal += n;
        if (nTotal != pStream->GetData().size())
            std::abort();
    }
    return 0;
}
