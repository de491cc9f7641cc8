// osl::Module: owns one loaded library and unloads it on destruction.
#pragma once

#include <osl/module.h>
#include <rtl/ustring.hxx>

namespace osl
{

// Keeps at most one library handle, with null meaning none. Both load functions drop the held
// library before storing the new handle, the lookups pass the handle on to the C layer, and the
// destructor unloads whatever is still held. Copying is disabled because two owners would unload
// the same handle twice.
class Module
{
public:
    Module() : m_Module(nullptr) {}
    explicit Module(const rtl::OUString& moduleName, sal_Int32 mode = SAL_LOADMODULE_DEFAULT)
        : m_Module(nullptr)
    {
        // A module that did not load is told by is() and osl_getModuleError().
        (void)load(moduleName, mode);
    }
    ~Module() { unload(); }
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;

    // Unloads the library held before.
    [[nodiscard]] bool load(const rtl::OUString& moduleName,
                            sal_Int32 mode = SAL_LOADMODULE_DEFAULT)
    {
        // Runs before the new load is tried, so a failed load leaves the object empty instead of
        // keeping the old library. Pointers looked up in the old library must not be used
        // afterwards.
        unload();
        m_Module = osl_loadModule(moduleName.pData, mode);
        return is();
    }
    [[nodiscard]] bool loadRelative(oslGenericFunction base, const rtl::OUString& relativePath,
                                    sal_Int32 mode = SAL_LOADMODULE_DEFAULT)
    {
        unload();
        m_Module = osl_loadModuleRelative(base, relativePath.pData, mode);
        return is();
    }
    void unload()
    {
        if (m_Module)
        {
            osl_unloadModule(m_Module);
            // Makes a repeated call harmless, such as the destructor's after an explicit unload().
            m_Module = nullptr;
        }
    }
    bool is() const { return m_Module != nullptr; }
    // Gives up ownership: the library stays loaded.
    oslModule release()
    {
        oslModule m = m_Module;
        // With the member null the destructor skips the library; unloading it is now up to the
        // caller.
        m_Module = nullptr;
        return m;
    }

    // The address is usable only while the library stays loaded, so it must not outlive this
    // object unless release() was called.
    [[nodiscard]] void* getSymbol(const rtl::OUString& name)
    {
        return osl_getSymbol(m_Module, name.pData);
    }
    [[nodiscard]] oslGenericFunction getFunctionSymbol(const rtl::OUString& name)
    {
        return osl_getFunctionSymbol(m_Module, name.pData);
    }
    [[nodiscard]] oslGenericFunction getFunctionSymbol(const char* name)
    {
        return osl_getAsciiFunctionSymbol(m_Module, name);
    }

    [[nodiscard]] static bool getUrlFromAddress(oslGenericFunction function,
                                                rtl::OUString& libraryUrl)
    {
        return osl_getModuleURLFromFunctionAddress(function, &libraryUrl.pData);
    }
    [[nodiscard]] static bool getUrlFromAddress(void* address, rtl::OUString& libraryUrl)
    {
        return osl_getModuleURLFromAddress(address, &libraryUrl.pData);
    }
    // The text belongs to the calling thread's last load or lookup, so ask on the thread that
    // failed, before it makes another.
    static rtl::OUString getLastError() { return rtl::OUString::fromUtf8(osl_getModuleError()); }

    // Lends the handle without giving it up: this object still unloads it.
    operator oslModule() const { return m_Module; }

private:
    oslModule m_Module;
};

} // namespace osl
