// Encrypted package streams: the key from the password as the manifest says (a digest of the
// password as start key, then PBKDF2 over it), the cipher (AES in CBC mode as packages of
// version 1.2 write, Blowfish in CFB mode as older ones did), the checksum of the first
// kilobyte that tells a wrong password, and the raw deflate the stream was packed with before
// it was encrypted. libgcrypt does the cryptography.
#include <storagekit/zipstorage.hxx>

#include "packagecrypt.hxx"

#include <gcrypt.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <mutex>

// Named, so that nothing here meets the package reader's helpers when both build as one unit.
namespace packagecrypt
{
// Counted over the packed bytes as they stand before encryption. Encrypt and Decrypt both cap it
// with std::min, so a packed stream of 300 bytes is digested whole and one of 5000 by its first
// 1024.
constexpr size_t CHECKSUM_SPAN = 1024;
// Key derivations of more rounds are refused: a file asking billions would hold the office for
// hours once a password is given. Writers use 1024 (Blowfish) and 100,000 (AES).
constexpr sal_Int32 MAX_ITERATIONS = 1000000;

// Being noreturn, it can end the lookup functions below without a value to return. A password that
// does not fit is thrown as QotWrongPasswordError instead, so that a caller can tell the two
// apart.
[[noreturn]] void failCrypt(const std::string& rWhat)
{
    throw QotPackageError(rWhat);
}

// libgcrypt wants gcry_check_version before its other calls and the initialisation finished once
// per process. call_once lets Encrypt and Decrypt come here from several threads, each going on
// only when the set-up is done.
void initGcrypt()
{
    static std::once_flag aOnce;
    std::call_once(aOnce,
                   []
                   {
                       gcry_check_version(nullptr);
                       gcry_control(GCRYCTL_INITIALIZATION_FINISHED, 0);
                   });
}

// The result is as long as the algorithm's digest, 20 bytes for SHA-1 and 32 for SHA-256. The 0
// that checksumDigest returns is no algorithm and has to be caught before this is called.
std::vector<sal_uInt8> digest(int nAlgorithm, const sal_uInt8* pData, size_t nSize)
{
    std::vector<sal_uInt8> aOut(gcry_md_get_algo_dlen(nAlgorithm));
    gcry_md_hash_buffer(nAlgorithm, aOut.data(), pData, nSize);
    return aOut;
}

bool isOneOf(const std::string& r, std::initializer_list<const char*> aNames)
{
    return std::any_of(aNames.begin(), aNames.end(), [&](const char* p) { return r == p; });
}

// A manifest that names no digest means SHA-1. SHA-256 goes by two URIs; Encrypt writes the
// xmldsig one, so that spelling must stay in the list for its streams to open.
int startKeyDigest(const std::string& rName)
{
    if (rName.empty() || isOneOf(rName, {"SHA1", "http://www.w3.org/2000/09/xmldsig#sha1"}))
        return GCRY_MD_SHA1;
    if (isOneOf(rName, {"SHA256", "http://www.w3.org/2000/09/xmldsig#sha256",
                        "http://www.w3.org/2001/04/xmlenc#sha256"}))
        return GCRY_MD_SHA256;
    failCrypt("the start key digest \"" + rName + "\" is not known");
}

// 0 for a stream without a checksum.
int checksumDigest(const std::string& rName)
{
    if (rName.empty())
        return 0;
    if (isOneOf(rName, {"SHA1/1K", "urn:oasis:names:tc:opendocument:xmlns:manifest:1.0#sha1-1k"}))
        return GCRY_MD_SHA1;
    if (rName == "urn:oasis:names:tc:opendocument:xmlns:manifest:1.0#sha256-1k")
        return GCRY_MD_SHA256;
    failCrypt("the checksum \"" + rName + "\" is not known");
}

struct Cipher
{
    int nAlgorithm;
    int nMode;
    size_t nKeySize;
    bool bPadded;
};

// The AES entries fix the key size and carry padding. Blowfish leaves the size 0, which makes
// Decrypt take it from the manifest, and has no padding because CFB keeps the length of the data.
Cipher cipherOf(const std::string& rName)
{
    if (rName == "Blowfish CFB")
        return {GCRY_CIPHER_BLOWFISH, GCRY_CIPHER_MODE_CFB, 0, false};
    if (rName == "http://www.w3.org/2001/04/xmlenc#aes256-cbc")
        return {GCRY_CIPHER_AES256, GCRY_CIPHER_MODE_CBC, 32, true};
    if (rName == "http://www.w3.org/2001/04/xmlenc#aes192-cbc")
        return {GCRY_CIPHER_AES192, GCRY_CIPHER_MODE_CBC, 24, true};
    if (rName == "http://www.w3.org/2001/04/xmlenc#aes128-cbc")
        return {GCRY_CIPHER_AES128, GCRY_CIPHER_MODE_CBC, 16, true};
    failCrypt("the cipher \"" + rName + "\" is not known");
}

// Returns the packed bytes without their padding. libgcrypt does not notice a wrong key and just
// yields noise, so the padding gives the first hint of one and the checksum in Decrypt the second.
std::vector<sal_uInt8> decipher(const Cipher& rCipher, const std::vector<sal_uInt8>& rKey,
                                const std::vector<sal_uInt8>& rIV,
                                const std::vector<sal_uInt8>& rData)
{
    gcry_cipher_hd_t pHandle = nullptr;
    if (gcry_cipher_open(&pHandle, rCipher.nAlgorithm, rCipher.nMode, 0))
        failCrypt("the cipher cannot be started");
    // Set up right after the open has succeeded, so that each throw below closes the handle.
    struct Closer
    {
        gcry_cipher_hd_t p;
        ~Closer() { gcry_cipher_close(p); }
    } aCloser{pHandle};
    const size_t nBlock = gcry_cipher_get_algo_blklen(rCipher.nAlgorithm);
    if (rIV.size() != nBlock)
        failCrypt("the initialisation vector has the wrong length");
    if (gcry_cipher_setkey(pHandle, rKey.data(), rKey.size()) ||
        gcry_cipher_setiv(pHandle, rIV.data(), rIV.size()))
        failCrypt("the key does not fit the cipher");
    if (rCipher.bPadded && rData.size() % nBlock != 0)
        failCrypt("the encrypted stream is no whole number of blocks");
    std::vector<sal_uInt8> aPlain(rData.size());
    if (!rData.empty() &&
        gcry_cipher_decrypt(pHandle, aPlain.data(), aPlain.size(), rData.data(), rData.size()))
        failCrypt("the stream cannot be decrypted");
    if (rCipher.bPadded)
    {
        // The last byte counts the padding bytes (1 to a block); anything else is what a wrong
        // key gives.
        const size_t nPad = aPlain.empty() ? 0 : aPlain.back();
        // With 16-byte blocks a last byte of 5 drops 5 bytes and one of 16 a whole block, while 0
        // or 200 is refused. Empty data counts as 0, since padding adds at least one byte. Noise
        // can end in a fitting byte by chance, which is why the checksum is still needed.
        if (nPad == 0 || nPad > nBlock || nPad > aPlain.size())
            throw QotWrongPasswordError("the password does not open the stream");
        aPlain.resize(aPlain.size() - nPad);
    }
    return aPlain;
}

// Raw deflate data inflated to at most nMax bytes; false when it is no such data.
bool inflateRaw(const std::vector<sal_uInt8>& rIn, sal_uInt64 nMax, std::vector<sal_uInt8>& rOut)
{
    z_stream aZ{};
    // Negative window bits tell zlib to expect raw deflate data, without a header or a trailer.
    if (inflateInit2(&aZ, -MAX_WBITS) != Z_OK)
        return false;
    aZ.next_in = const_cast<Bytef*>(rIn.data());
    aZ.avail_in = uInt(rIn.size());
    sal_uInt8 aBuf[65536];
    int nRet = Z_OK;
    while (nRet == Z_OK)
    {
        aZ.next_out = aBuf;
        aZ.avail_out = sizeof aBuf;
        nRet = inflate(&aZ, Z_NO_FLUSH);
        const size_t nGot = sizeof aBuf - aZ.avail_out;
        // Tested before the chunk is appended, so rOut never grows past nMax however far a small
        // stream would inflate. zlib's state is freed first because failCrypt throws.
        if (rOut.size() + nGot > nMax)
        {
            inflateEnd(&aZ);
            failCrypt("an encrypted stream inflates beyond the limit");
        }
        rOut.insert(rOut.end(), aBuf, aBuf + nGot);
        if (nRet == Z_BUF_ERROR && aZ.avail_in == 0)
            break;
    }
    inflateEnd(&aZ);
    // Both the end of the deflate data and used-up input are required. Cut-off data stops with
    // Z_BUF_ERROR, and bytes left over mean that the whole was no deflate stream; Decrypt then
    // tries it as stored without packing. rOut may hold partial output when this is false.
    return nRet == Z_STREAM_END && aZ.avail_in == 0;
}

int base64Value(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}
} // namespace packagecrypt

namespace storagekit
{
// Collects six bits a digit and writes three bytes after each fourth, so nBits never holds more
// than 24 bits. Empty text gives an empty result too, which looks the same as the answer to bad
// text.
std::vector<sal_uInt8> DecodeBase64(const std::string& rText)
{
    std::vector<sal_uInt8> aOut;
    sal_uInt32 nBits = 0;
    int nCount = 0;
    size_t nPadding = 0;
    for (char c : rText)
    {
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t')
            continue;
        if (c == '=')
        {
            ++nPadding;
            continue;
        }
        const int n = packagecrypt::base64Value(c);
        if (n < 0 || nPadding)
            return {};
        nBits = (nBits << 6) | sal_uInt32(n);
        if (++nCount == 4)
        {
            aOut.push_back(sal_uInt8(nBits >> 16));
            aOut.push_back(sal_uInt8(nBits >> 8));
            aOut.push_back(sal_uInt8(nBits));
            nBits = 0;
            nCount = 0;
        }
    }
    // A single digit left over carries six bits, too few for a byte. Missing '=' signs are
    // accepted: "TQ" and "TQ==" both give 'M'.
    if (nCount == 1 || nPadding > 2)
        return {};
    // Two digits are 12 bits with 4 of filler: "TQ" is 19 and 16, so 19 * 64 + 16 = 1232, and 1232
    // >> 4 = 77, 'M'. Three digits are 18 bits with 2 of filler and give two bytes.
    if (nCount == 2)
        aOut.push_back(sal_uInt8(nBits >> 4));
    else if (nCount == 3)
    {
        aOut.push_back(sal_uInt8(nBits >> 10));
        aOut.push_back(sal_uInt8(nBits >> 2));
    }
    return aOut;
}
std::string EncodeBase64(const std::vector<sal_uInt8>& rBytes)
{
    static const char DIGITS[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string aOut;
    for (size_t i = 0; i < rBytes.size(); i += 3)
    {
        const size_t nLeft = rBytes.size() - i;
        // Bytes missing from the last group count as zero and their digits become '='. The single
        // byte 77 gives the digits 19 and 16, and so "TQ==". The length tests also keep the index
        // inside rBytes.
        const sal_uInt32 n = (sal_uInt32(rBytes[i]) << 16) |
                             (nLeft > 1 ? sal_uInt32(rBytes[i + 1]) << 8 : 0) |
                             (nLeft > 2 ? sal_uInt32(rBytes[i + 2]) : 0);
        aOut += DIGITS[(n >> 18) & 63];
        aOut += DIGITS[(n >> 12) & 63];
        aOut += nLeft > 1 ? DIGITS[(n >> 6) & 63] : '=';
        aOut += nLeft > 2 ? DIGITS[n & 63] : '=';
    }
    return aOut;
}
} // namespace storagekit

namespace packagecrypt
{
constexpr char AES256_CBC[] = "http://www.w3.org/2001/04/xmlenc#aes256-cbc";
constexpr char SHA256[] = "http://www.w3.org/2000/09/xmldsig#sha256";
constexpr char SHA256_1K[] = "urn:oasis:names:tc:opendocument:xmlns:manifest:1.0#sha256-1k";
// Must not exceed MAX_ITERATIONS, or Decrypt would refuse what Encrypt writes.
constexpr sal_Int32 WRITE_ITERATIONS = 100000;

std::vector<sal_uInt8> deflateRaw(const std::vector<sal_uInt8>& rIn)
{
    z_stream aZ{};
    if (deflateInit2(&aZ, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) !=
        Z_OK)
        failCrypt("the stream cannot be packed");
    // deflateBound gives the most that the packed data can need, so one deflate call with Z_FINISH
    // has room to end the stream. The buffer is then cut to the bytes written.
    std::vector<sal_uInt8> aOut(deflateBound(&aZ, uLong(rIn.size())));
    aZ.next_in = const_cast<Bytef*>(rIn.data());
    aZ.avail_in = uInt(rIn.size());
    aZ.next_out = aOut.data();
    aZ.avail_out = uInt(aOut.size());
    const int nRet = deflate(&aZ, Z_FINISH);
    aOut.resize(aZ.total_out);
    deflateEnd(&aZ);
    if (nRet != Z_STREAM_END)
        failCrypt("the stream cannot be packed");
    return aOut;
}

std::vector<sal_uInt8> randomBytes(size_t n)
{
    std::vector<sal_uInt8> a(n);
    gcry_randomize(a.data(), a.size(), GCRY_STRONG_RANDOM);
    return a;
}
} // namespace packagecrypt

// Replaces the data by its encrypted form and records in maEncryption what Decrypt needs besides
// the password. The members change only after the last step that can fail, so a throw leaves the
// stream as it was. One already encrypted stays under its earlier password. Salt and
// initialisation vector are drawn anew on each call, so equal data under an equal password gives
// different ciphertext.
void QotZipStream::Encrypt(const rtl::OUString& rPassword)
{
    using namespace packagecrypt;
    if (mbEncrypted)
        return;
    initGcrypt();
    QotEncryptionData aData;
    aData.aAlgorithm = AES256_CBC;
    aData.aInitVector = randomBytes(16);
    aData.aStartKeyAlgorithm = SHA256;
    aData.aKeyDerivation = "PBKDF2";
    aData.nKeySize = 32;
    aData.nIterations = WRITE_ITERATIONS;
    aData.aSalt = randomBytes(16);
    aData.aChecksumType = SHA256_1K;
    aData.nSize = maData.size();
    // Packed before it is encrypted: ciphertext does not shrink.
    const std::vector<sal_uInt8> aPacked = mbCompressed ? deflateRaw(maData) : maData;
    aData.aChecksum =
        digest(GCRY_MD_SHA256, aPacked.data(), std::min(aPacked.size(), CHECKSUM_SPAN));

    const rtl::OString aUtf8 = rtl::OUStringToOString(rPassword, RTL_TEXTENCODING_UTF8);
    const std::vector<sal_uInt8> aStartKey =
        digest(GCRY_MD_SHA256, reinterpret_cast<const sal_uInt8*>(aUtf8.getStr()),
               size_t(aUtf8.getLength()));
    std::vector<sal_uInt8> aKey(32);
    // PBKDF2 runs with SHA-1 although the start key is a SHA-256 digest. Decrypt uses the same
    // pair, and changing one side alone would make the streams unreadable.
    if (gcry_kdf_derive(aStartKey.data(), aStartKey.size(), GCRY_KDF_PBKDF2, GCRY_MD_SHA1,
                        aData.aSalt.data(), aData.aSalt.size(),
                        static_cast<unsigned long>(aData.nIterations), aKey.size(), aKey.data()))
        failCrypt("the key cannot be derived");
    gcry_cipher_hd_t pHandle = nullptr;
    if (gcry_cipher_open(&pHandle, GCRY_CIPHER_AES256, GCRY_CIPHER_MODE_CBC, 0))
        failCrypt("the cipher cannot be started");
    struct Closer
    {
        gcry_cipher_hd_t p;
        ~Closer() { gcry_cipher_close(p); }
    } aCloser{pHandle};
    // Padded to whole blocks, the last byte counting the padding.
    std::vector<sal_uInt8> aBlocks = aPacked;
    // Data that already ends on a block gets a full block more: 32 bytes get 16, 20 bytes get 12.
    // decipher relies on a padding byte always being there.
    const size_t nPad = 16 - aBlocks.size() % 16;
    aBlocks.insert(aBlocks.end(), nPad, sal_uInt8(nPad));
    if (gcry_cipher_setkey(pHandle, aKey.data(), aKey.size()) ||
        gcry_cipher_setiv(pHandle, aData.aInitVector.data(), aData.aInitVector.size()) ||
        gcry_cipher_encrypt(pHandle, aBlocks.data(), aBlocks.size(), nullptr, 0))
        failCrypt("the stream cannot be encrypted");
    maData = std::move(aBlocks);
    mnPos = 0;
    maEncryption = std::move(aData);
    mbEncrypted = true;
}

// Leaves the stream encrypted and returns a copy of its plain data. The cipher, the rounds, the
// key size and the checksum's name are checked before the costly key derivation starts.
std::vector<sal_uInt8> QotZipStream::Decrypt(const rtl::OUString& rPassword) const
{
    using namespace packagecrypt;
    if (!mbEncrypted)
        return maData;
    initGcrypt();
    const QotEncryptionData& r = maEncryption;
    const Cipher aCipher = cipherOf(r.aAlgorithm);
    if (r.aKeyDerivation != "PBKDF2" || r.nIterations <= 0 || r.aSalt.empty())
        failCrypt("the key derivation \"" + r.aKeyDerivation + "\" is not known");
    if (r.nIterations > MAX_ITERATIONS)
        failCrypt("the key derivation asks " + std::to_string(r.nIterations) +
                  " rounds, more than a package is read with");
    // An AES cipher fixes the size, and the manifest has to state the same one, 32 for aes256.
    const size_t nKeySize = aCipher.nKeySize ? aCipher.nKeySize : size_t(r.nKeySize);
    if (nKeySize == 0 || (aCipher.nKeySize && size_t(r.nKeySize) != aCipher.nKeySize))
        failCrypt("the key size does not fit the cipher");
    const int nChecksum = checksumDigest(r.aChecksumType);

    const rtl::OString aUtf8 = rtl::OUStringToOString(rPassword, RTL_TEXTENCODING_UTF8);
    const std::vector<sal_uInt8> aStartKey =
        digest(startKeyDigest(r.aStartKeyAlgorithm),
               reinterpret_cast<const sal_uInt8*>(aUtf8.getStr()), size_t(aUtf8.getLength()));
    std::vector<sal_uInt8> aKey(nKeySize);
    if (gcry_kdf_derive(aStartKey.data(), aStartKey.size(), GCRY_KDF_PBKDF2, GCRY_MD_SHA1,
                        r.aSalt.data(), r.aSalt.size(), static_cast<unsigned long>(r.nIterations),
                        aKey.size(), aKey.data()))
        failCrypt("the key cannot be derived");

    const std::vector<sal_uInt8> aPacked = decipher(aCipher, aKey, r.aInitVector, maData);
    if (nChecksum)
    {
        const std::vector<sal_uInt8> aSum =
            digest(nChecksum, aPacked.data(), std::min(aPacked.size(), CHECKSUM_SPAN));
        // The checksum covers the packed bytes, so the password is judged before anything is
        // inflated.
        if (aSum != r.aChecksum)
            throw QotWrongPasswordError("the password does not open the stream");
    }
    std::vector<sal_uInt8> aPlain;
    // Where the manifest records a size the result must match it, so stored bytes that happen to
    // inflate are not mistaken for a packed stream.
    if (inflateRaw(aPacked, mnMaxPlainSize, aPlain) && (!r.nSize || aPlain.size() == r.nSize))
        return aPlain;
    // A stream stored without packing (a picture) is its decrypted bytes.
    if (r.nSize && aPacked.size() == r.nSize)
        return aPacked;
    // A matching checksum has already spoken for the password, so what remains is damage. Without
    // a checksum, noise from a wrong key looks the same as damage, and the password is blamed.
    if (!nChecksum)
        throw QotWrongPasswordError("the password does not open the stream");
    failCrypt("the decrypted stream is damaged");
}
