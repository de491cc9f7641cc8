// The Mozilla bootstrap service: the address book thread and XPCOM started once, the profile
// inventory, the profile manager registered inside XPCOM, the current product and profile.
#pragma once

#include <mozprofile/profileservice.hxx>
#include <mozprofile/profiles.hxx>
#include <mozprofile/xpcom.hxx>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace mozprofile
{

inline constexpr char BOOTSTRAP_IMPLEMENTATION_NAME[] =
    "com.tav.quor.comp.mozilla.MozillaBootstrap";
inline constexpr char BOOTSTRAP_SERVICE_NAME[] = "com.tav.quor.mozilla.MozillaBootstrap";

class MozillaBootstrap : public ProfileSource
{
public:
    /** The process's bootstrap object, made and initialised at the first call (the thread and
        XPCOM started, the inventory read, the Mozilla product's default profile started). */
    static MozillaBootstrap& instance();

    /** Over an XPCOM instance of its own; initialise() brings it up. */
    explicit MozillaBootstrap(Xpcom& rXpcom);
    virtual ~MozillaBootstrap() = default;
    void initialise();

    // the profile inventory
    int countProfiles(ProductKind eProduct) const;
    int listProfiles(ProductKind eProduct, std::vector<std::string>& rNames) const;
    std::string defaultProfileName(ProductKind eProduct) const;
    std::string profileDirectoryPath(ProductKind eProduct, const std::string& rName) const;
    bool isProfileInUse(ProductKind eProduct, const std::string& rName) const;
    bool hasProfile(ProductKind eProduct, const std::string& rName) const;

    // the profile control
    /** The boot count after counting this start. */
    std::int32_t startProfile(ProductKind eProduct, const std::string& rName);
    /** The boot count after counting this stop; nothing shuts down. */
    std::int32_t stopProfile();
    ProductKind currentProduct() const override;
    /** The profile manager's current profile (its product's default made current when none
        is yet); empty when there is none. */
    std::string currentProfileName();
    bool isCurrentProfileInUse();
    /** The profile current before; empty when the switch failed (the product is switched
        all the same). */
    std::string switchProfile(ProductKind eProduct, const std::string& rName);

    /** Runs rCall on the address book thread, the named product's profile made current first
        when it is not; the call's result (the thread's NotRunning when it does not run). */
    std::int32_t run(ProductKind eProduct, const std::string& rProfile,
                     const std::function<std::int32_t()>& rCall);

    const ProfileInventory& inventory() const override { return *m_pInventory; }
    Xpcom& xpcom() { return m_rXpcom; }

    static std::string implementationName() { return BOOTSTRAP_IMPLEMENTATION_NAME; }
    static std::vector<std::string> supportedServiceNames() { return {BOOTSTRAP_SERVICE_NAME}; }
    static bool supportsService(const std::string& rName)
    {
        return rName == BOOTSTRAP_SERVICE_NAME;
    }

private:
    std::shared_ptr<BootstrapProfileService> profileManager();

    Xpcom& m_rXpcom;
    // The current product and profile change under it: callers come from any thread; an
    // observer of a switch may ask again on the same thread.
    mutable std::recursive_mutex m_aMutex;
    std::unique_ptr<ProfileInventory> m_pInventory;
    ProductKind m_eCurrentProduct = ProductKind::Mozilla;
    std::shared_ptr<BootstrapProfileService> m_pProfileService;
    std::int32_t m_nBootCount = 0;
};

} // namespace mozprofile
