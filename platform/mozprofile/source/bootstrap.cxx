// The bootstrap service: one per process, the profile questions answered from the inventory and
// the profile switches made through XPCOM's profile manager.
#include <mozprofile/abthread.hxx>
#include <mozprofile/bootstrap.hxx>

namespace mozprofile
{

// Creates and starts the service on the first call and hands out the same object afterwards.
// Nothing that initialise runs on this thread may call instance() again, because re-entering a
// static's initialisation is undefined.
MozillaBootstrap& MozillaBootstrap::instance()
{
    // A static's initialisation runs once even when two threads come first together.
    static MozillaBootstrap* const pInstance = []
    {
        auto* p = new MozillaBootstrap(Xpcom::instance()); // lives until the process ends
        p->initialise();
        return p;
    }();
    return *pInstance;
}

MozillaBootstrap::MozillaBootstrap(Xpcom& rXpcom)
    : m_rXpcom(rXpcom), m_pInventory(std::make_unique<ProfileInventory>())
{
}

// The empty name asks for no particular profile: if Mozilla is already the current product,
// switchProfile changes nothing.
void MozillaBootstrap::initialise()
{
    // Whether the thread came up shows later, as calls that do not run.
    bool bReady = false;
    (void)AddressBookThread::init(bReady);
    (void)startProfile(ProductKind::Mozilla, std::string());
}

int MozillaBootstrap::countProfiles(ProductKind eProduct) const
{
    return m_pInventory->countProfiles(eProduct);
}

int MozillaBootstrap::listProfiles(ProductKind eProduct, std::vector<std::string>& rNames) const
{
    return m_pInventory->listProfiles(eProduct, rNames);
}

std::string MozillaBootstrap::defaultProfileName(ProductKind eProduct) const
{
    return m_pInventory->defaultProfileName(eProduct);
}

std::string MozillaBootstrap::profileDirectoryPath(ProductKind eProduct,
                                                   const std::string& rName) const
{
    return m_pInventory->profileDirectoryPath(eProduct, rName);
}

bool MozillaBootstrap::isProfileInUse(ProductKind eProduct, const std::string& rName) const
{
    return m_pInventory->isProfileInUse(eProduct, rName);
}

bool MozillaBootstrap::hasProfile(ProductKind eProduct, const std::string& rName) const
{
    return m_pInventory->hasProfile(eProduct, rName);
}

// Counts one start and returns the new count, whether or not the switch succeeded. switchProfile
// and currentProfileName lock the mutex again on the same thread, so it must be of a kind its
// owner can lock repeatedly.
std::int32_t MozillaBootstrap::startProfile(ProductKind eProduct, const std::string& rName)
{
    std::lock_guard aGuard(m_aMutex);
    // The profile service is made on the first start and kept; later starts only switch the
    // profile.
    if (!m_pProfileService)
    {
        m_pProfileService = std::make_shared<BootstrapProfileService>(m_rXpcom, *this);
        m_pProfileService->startupWithArgs();
    }
    (void)switchProfile(eProduct, rName);
    return ++m_nBootCount;
}

// Takes back one start. The profile service and the current profile stay as they are, whatever the
// count becomes.
std::int32_t MozillaBootstrap::stopProfile()
{
    std::lock_guard aGuard(m_aMutex);
    return --m_nBootCount;
}

ProductKind MozillaBootstrap::currentProduct() const
{
    std::lock_guard aGuard(m_aMutex);
    return m_eCurrentProduct;
}

// Asks XPCOM by contract id instead of handing out m_pProfileService, so the callers below check
// the answer for null.
std::shared_ptr<BootstrapProfileService> MozillaBootstrap::profileManager()
{
    return m_rXpcom.service<BootstrapProfileService>(PROFILE_MANAGER_CONTRACT);
}

std::string MozillaBootstrap::currentProfileName()
{
    std::lock_guard aGuard(m_aMutex);
    const std::shared_ptr<BootstrapProfileService> pManager = profileManager();
    std::string aName;
    if (!pManager || failed(pManager->getCurrentProfile(&aName)))
        return std::string();
    return aName;
}

bool MozillaBootstrap::isCurrentProfileInUse()
{
    // Held over both questions, so that no switchProfile on another thread can pair one product
    // with the other's profile name.
    std::lock_guard aGuard(m_aMutex);
    return isProfileInUse(currentProduct(), currentProfileName());
}

// Returns the name that was current before, or an empty string when there is no manager or it
// refuses the name.
std::string MozillaBootstrap::switchProfile(ProductKind eProduct, const std::string& rName)
{
    std::lock_guard aGuard(m_aMutex);
    const std::string aPrevious = currentProfileName();
    // With "work" current, asking for the same product with "" or "work" stops here and returns
    // "work"; the same name under another product goes on to the manager.
    if (eProduct == m_eCurrentProduct && (rName.empty() || rName == aPrevious))
        return aPrevious;
    m_eCurrentProduct = eProduct;
    const std::shared_ptr<BootstrapProfileService> pManager = profileManager();
    if (!pManager || failed(pManager->setCurrentProfile(rName.c_str())))
        return std::string();
    return aPrevious;
}

std::int32_t MozillaBootstrap::run(ProductKind eProduct, const std::string& rProfile,
                                   const std::function<std::int32_t()>& rCall)
{
    {
        // Not held while the call runs: it may ask the bootstrap from the thread.
        std::lock_guard aGuard(m_aMutex);
        // An empty profile name passes this test while a named profile is current, but
        // switchProfile then returns early if the product is the same.
        if (eProduct != m_eCurrentProduct || rProfile != currentProfileName())
            (void)switchProfile(eProduct, rProfile);
    }
    return AddressBookThread::run(rCall);
}

} // namespace mozprofile
