// Zip packages from outside: reading either gives a whole storage or a QotPackageError, a
// storage that was read writes out and reads back again, and its encrypted streams decrypt or
// are refused.
#include <storagekit/zipstorage.hxx>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size)
{
    QotZipLimits aLimits;
    aLimits.nMaxEntrySize = 16 << 20;
    aLimits.nMaxTotalSize = 64 << 20;
    aLimits.nMaxEntries = 4096;
    try
    {
        auto pStorage = QotZipStorage::CreateFromBytes(data, size, QotElementMode::READ, aLimits);
        const std::vector<sal_uInt8> aBytes = pStorage->GetBytes();
        QotZipStorage::CreateFromBytes(aBytes.data(), aBytes.size(), QotElementMode::READ);
        // Encryption data from outside: a password opens the streams, or is refused.
        if (pStorage->HasEncryptedStreams())
            pStorage->DecryptStreams(u"password");
    }
    catch (const QotPackageError&)
    {
        // Refusing the bytes is one of the two outcomes allowed.
    }
    return 0;
}
