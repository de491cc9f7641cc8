// The process's identity, arguments, environment and random bytes.
#include "internal.hxx"

#include <osl/process.h>
#include <rtl/process.h>
#include <rtl/random.h>
#include <rtl/uuid.h>

#include <sys/random.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <vector>

using namespace syslayer;

namespace
{

// Kernel randomness; falls back to nothing worse than /dev/urandom.
bool randomBytes(void* buffer, sal_Size n)
{
    // getrandom may deliver less than asked, so p and n always describe the part still to fill. If
    // 600 bytes are wanted and 256 arrive, the next round asks for 344.
    auto* p = static_cast<unsigned char*>(buffer);
    while (n > 0)
    {
        ssize_t r = getrandom(p, n, 0);
        if (r < 0)
        {
            // Any error ends up here, an interrupting signal included, and only the remaining n
            // bytes are read from the device.
            std::ifstream in("/dev/urandom", std::ios::binary);
            return bool(in.read(reinterpret_cast<char*>(p), std::streamsize(n)));
        }
        p += r;
        n -= sal_Size(r);
    }
    return true;
}

// Read once, on first use, and kept for the life of the process, so the references handed out stay
// valid. If the file cannot be read the list is empty.
const std::vector<std::string>& commandArgs()
{
    static const std::vector<std::string> args = []
    {
        std::vector<std::string> v;
        std::ifstream in("/proc/self/cmdline", std::ios::binary);
        std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::size_t start = 0;
        // Each argument ends with a null byte, and empty ones are kept: "prog\0-x\0\0" gives
        // "prog", "-x" and "", and the loop stops with start at 9, the size.
        while (start < all.size())
        {
            std::size_t end = all.find('\0', start);
            if (end == std::string::npos)
                end = all.size();
            v.push_back(all.substr(start, end - start));
            start = end + 1;
        }
        if (!v.empty())
            v.erase(v.begin()); // the program itself
        return v;
    }();
    return args;
}

// Held by the three environment functions below, because setenv and unsetenv may invalidate a
// pointer that getenv returned.
std::mutex g_envLock;

} // namespace

extern "C"
{

    oslProcessIdentifier osl_getProcessIdentifier(void)
    {
        return oslProcessIdentifier(getpid());
    }

    oslProcessError osl_getExecutableFile(rtl_uString** ppUrl)
    {
        std::string path = executablePath(), url;
        if (path.empty() || !pathToFileUrl(path, url))
            return osl_Process_E_Unknown;
        setFromUtf8(ppUrl, url);
        return osl_Process_E_None;
    }

    oslProcessError osl_getProcessWorkingDir(rtl_uString** ppUrl)
    {
        char buf[PATH_MAX];
        std::string url;
        // A working directory whose path does not fit in PATH_MAX bytes makes getcwd fail, and
        // ppUrl is then left as it was.
        if (!getcwd(buf, sizeof buf) || !pathToFileUrl(buf, url))
            return osl_Process_E_Unknown;
        setFromUtf8(ppUrl, url);
        return osl_Process_E_None;
    }

    sal_uInt32 osl_getCommandArgCount(void)
    {
        return sal_uInt32(commandArgs().size());
    }

    // Index 0 is the first argument after the program name, so valid indexes run from 0 to
    // osl_getCommandArgCount() - 1.
    oslProcessError osl_getCommandArg(sal_uInt32 n, rtl_uString** ppArg)
    {
        const auto& args = commandArgs();
        if (n >= args.size())
            return osl_Process_E_NotFound;
        setFromUtf8(ppArg, args[n]);
        return osl_Process_E_None;
    }

    oslProcessError osl_getEnvironment(rtl_uString* pName, rtl_uString** ppValue)
    {
        std::string name = toUtf8(pName);
        std::lock_guard<std::mutex> g(g_envLock);
        const char* v = name.empty() ? nullptr : std::getenv(name.c_str());
        if (!v)
            return osl_Process_E_NotFound;
        // The value is handed over while the lock is still held, since v points into the
        // environment itself.
        setFromUtf8(ppValue, v);
        return osl_Process_E_None;
    }

    // Replaces an existing value. An empty value leaves the variable set but empty;
    // osl_clearEnvironment removes it. A name with '=' is refused because the environment stores
    // "name=value" strings.
    oslProcessError osl_setEnvironment(rtl_uString* pName, rtl_uString* pValue)
    {
        std::string name = toUtf8(pName), value = toUtf8(pValue);
        if (name.empty() || name.find('=') != std::string::npos)
            return osl_Process_E_Unknown;
        std::lock_guard<std::mutex> g(g_envLock);
        return setenv(name.c_str(), value.c_str(), 1) == 0 ? osl_Process_E_None
                                                           : osl_Process_E_Unknown;
    }

    oslProcessError osl_clearEnvironment(rtl_uString* pName)
    {
        std::string name = toUtf8(pName);
        if (name.empty() || name.find('=') != std::string::npos)
            return osl_Process_E_Unknown;
        std::lock_guard<std::mutex> g(g_envLock);
        return unsetenv(name.c_str()) == 0 ? osl_Process_E_None : osl_Process_E_Unknown;
    }

    void rtl_createUuid(sal_uInt8* pTarget, const sal_uInt8*, sal_Bool)
    {
        if (!pTarget)
            return;
        if (!randomBytes(pTarget, 16))
            std::memset(pTarget, 0, 16);
        // Only the marked bits are fixed and the rest stay random: 0xC7 in byte 6 becomes 0x47,
        // and 0xFF in byte 8 becomes 0xBF.
        pTarget[6] = sal_uInt8((pTarget[6] & 0x0F) | 0x40); // version 4
        pTarget[8] = sal_uInt8((pTarget[8] & 0x3F) | 0x80); // RFC 4122 variant
    }

    // Orders by unsigned bytes from the first on. memcmp promises only a sign, so the result is
    // reduced to -1, 0 or 1. Both pointers must refer to 16 bytes.
    sal_Int32 rtl_compareUuid(const sal_uInt8* a, const sal_uInt8* b)
    {
        int r = std::memcmp(a, b, 16);
        return r < 0 ? -1 : (r > 0 ? 1 : 0);
    }

    // The id is made by the first caller; threads arriving meanwhile wait in call_once, so all of
    // them copy the same finished 16 bytes.
    void rtl_getGlobalProcessId(sal_uInt8* pTarget)
    {
        static sal_uInt8 id[16];
        static std::once_flag once;
        std::call_once(once, [] { rtl_createUuid(id, nullptr, false); });
        std::memcpy(pTarget, id, 16);
    }

    rtlRandomPool rtl_random_createPool(void)
    {
        // Only the address matters: it gives callers a non-null handle, which rtl_random_getBytes
        // checks for and rtl_random_destroyPool has no need to free.
        static int pool; // the kernel's generator needs no state: every pool is the same
        return &pool;
    }

    void rtl_random_destroyPool(rtlRandomPool) {}

    rtlRandomError rtl_random_getBytes(rtlRandomPool pool, void* buffer, sal_Size bytes)
    {
        // A null buffer is accepted when no bytes are asked for; randomBytes then returns true
        // without touching it.
        if (!pool || (!buffer && bytes))
            return rtl_Random_E_Argument;
        return randomBytes(buffer, bytes) ? rtl_Random_E_None : rtl_Random_E_Unknown;
    }

} // extern "C"
