// The presentation module's component library: the presentation and drawing documents, the
// module dispatcher and the drawing framework's services (resource ids, configurations and
// their controllers, module controllers, pane, view, presentation, task panel and tool bar
// factories).
#include <unoapi/unomodule.hxx>

#include <office/componentlibrary.hxx>

// The module's factories are of three kinds (documents, service-manager and component
// factories), which a cppo::ImplementationEntry table cannot make, so its own table answers.
OFFICE_DELEGATING_COMPONENT_LIBRARY(qd::WriteModuleInfo, qd::GetModuleFactory)
