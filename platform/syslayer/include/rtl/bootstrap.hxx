// rtl::Bootstrap: reads bootstrap values from an ini file and the process (see rtl/bootstrap.h).
#pragma once

#include <rtl/bootstrap.h>
#include <rtl/ustring.hxx>

namespace rtl
{

class Bootstrap
{
public:
    // The default ini.
    Bootstrap() : _handle(nullptr) {}
    explicit Bootstrap(const OUString& iniName) : _handle(rtl_bootstrap_args_open(iniName.pData)) {}
    ~Bootstrap() { rtl_bootstrap_args_close(_handle); }
    Bootstrap(const Bootstrap&) = delete;
    Bootstrap& operator=(const Bootstrap&) = delete;

    static void setIniFilename(const OUString& fileUri)
    {
        rtl_bootstrap_setIniFileName(fileUri.pData);
    }
    [[nodiscard]] static bool get(const OUString& name, OUString& value)
    {
        return rtl_bootstrap_get(name.pData, &value.pData, nullptr);
    }
    static void get(const OUString& name, OUString& value, const OUString& defaultValue)
    {
        // Not set, the name takes the default: nothing failed.
        static_cast<void>(rtl_bootstrap_get(name.pData, &value.pData, defaultValue.pData));
    }
    static void set(const OUString& name, const OUString& value)
    {
        rtl_bootstrap_set(name.pData, value.pData);
    }
    static void expandMacros(OUString& macro) { rtl_bootstrap_expandMacros(&macro.pData); }

    [[nodiscard]] bool getFrom(const OUString& name, OUString& value) const
    {
        return rtl_bootstrap_get_from_handle(_handle, name.pData, &value.pData, nullptr);
    }
    void getFrom(const OUString& name, OUString& value, const OUString& defaultValue) const
    {
        // Not set, the name takes the default: nothing failed.
        static_cast<void>(
            rtl_bootstrap_get_from_handle(_handle, name.pData, &value.pData, defaultValue.pData));
    }
    void getIniName(OUString& iniName) const
    {
        rtl_bootstrap_get_iniName_from_handle(_handle, &iniName.pData);
    }
    void expandMacrosFrom(OUString& macro) const
    {
        rtl_bootstrap_expandMacros_from_handle(_handle, &macro.pData);
    }
    rtlBootstrapHandle getHandle() const { return _handle; }

private:
    rtlBootstrapHandle _handle;
};

} // namespace rtl
