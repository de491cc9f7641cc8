// Interface identifiers of the embedding interfaces, with their system values.
#include <comlayer/ole.hxx>

// Defines the identifiers by which embedding code asks an object for its interfaces, each parsed
// from its text form by guidFromString. Identifiers are compared as whole values, so they must
// match the system's digit for digit; a wrong digit shows up as a refused interface, not as a
// build error. A namespace-scope const is local to its file unless declared extern first, so a new
// identifier also needs such a declaration in an included header. Initializers in other files
// should not read these values, because the language sets no order between files.
const IID IID_IOleClientSite = comlayer::guidFromString("00000118-0000-0000-C000-000000000046");
const IID IID_IOleInPlaceSite = comlayer::guidFromString("00000119-0000-0000-C000-000000000046");
const IID IID_IOleControlSite = comlayer::guidFromString("B196B289-BAB4-101A-B69C-00AA00341D07");
const IID IID_IOleObject = comlayer::guidFromString("00000112-0000-0000-C000-000000000046");
const IID IID_IViewObject = comlayer::guidFromString("0000010D-0000-0000-C000-000000000046");
const IID IID_IPersistPropertyBag =
    comlayer::guidFromString("37D84F60-42CB-11CE-8135-00AA004BB851");
const IID IID_IPropertyBag2 = comlayer::guidFromString("22F55882-280B-11D0-A8A9-00A0C90C2004");
const IID IID_IErrorLog = comlayer::guidFromString("3127CA40-446E-11CE-8135-00AA004BB851");
const IID IID_IServiceProvider = comlayer::guidFromString("6D5140C1-7436-11CE-8034-00AA006009FA");
const IID IID_IWebBrowser2 = comlayer::guidFromString("D30C1661-CDAF-11D0-8A3E-00C04FC9E26E");
// Names a service, not an interface: it goes to IServiceProvider::QueryService as the service
// argument, beside a separate interface identifier.
const GUID SID_SWebBrowserApp = comlayer::guidFromString("0002DF05-0000-0000-C000-000000000046");
const IID IID_IConnectionPointContainer =
    comlayer::guidFromString("B196B284-BAB4-101A-B69C-00AA00341D07");
const IID IID_IConnectionPoint = comlayer::guidFromString("B196B286-BAB4-101A-B69C-00AA00341D07");
// Identifies an event interface: it selects the connection point in FindConnectionPoint, and the
// events then arrive through IDispatch::Invoke.
const IID DIID_DWebBrowserEvents2 =
    comlayer::guidFromString("34A715A0-6587-11D0-924A-0020AFC7AC4D");
const IID IID_IPersist = comlayer::guidFromString("0000010C-0000-0000-C000-000000000046");
const IID IID_IPersistStreamInit = comlayer::guidFromString("7FD52380-4E07-101B-AE2D-08002B2EC713");
const IID IID_IOleWindow = comlayer::guidFromString("00000114-0000-0000-C000-000000000046");
// Differs from IID_IOleWindow and IID_IOleObject in a single digit, 113 against 114 and 112.
const IID IID_IOleInPlaceObject = comlayer::guidFromString("00000113-0000-0000-C000-000000000046");
const IID IID_IOleControl = comlayer::guidFromString("B196B288-BAB4-101A-B69C-00AA00341D07");
const IID IID_ISpecifyPropertyPages =
    comlayer::guidFromString("B196B28B-BAB4-101A-B69C-00AA00341D07");
const IID IID_IProvideClassInfo = comlayer::guidFromString("B196B283-BAB4-101A-B69C-00AA00341D07");
const IID IID_IProvideClassInfo2 = comlayer::guidFromString("A6BC3AC0-DBAA-11CE-9DE3-00AA004BB851");
// IViewObject2 extends IViewObject yet has its own identifier, so an object offering it has to
// answer for both.
const IID IID_IViewObject2 = comlayer::guidFromString("00000127-0000-0000-C000-000000000046");
const IID IID_IOleInPlaceActiveObject =
    comlayer::guidFromString("00000117-0000-0000-C000-000000000046");
const IID IID_IViewObjectEx = comlayer::guidFromString("3AF24292-0C96-11CE-A0CF-00AA00600AB8");
const IID IID_IQuickActivate = comlayer::guidFromString("CF51ED10-62FE-11CF-BF86-00A0C9034836");
const IID IID_IOleInPlaceObjectWindowless =
    comlayer::guidFromString("1C2056CC-5EF4-101B-8BC8-00AA003E3B29");
const IID IID_IPersistStorage = comlayer::guidFromString("0000010A-0000-0000-C000-000000000046");
const IID IID_IDataObject = comlayer::guidFromString("0000010E-0000-0000-C000-000000000046");
const IID IID_IAdviseSink = comlayer::guidFromString("0000010F-0000-0000-C000-000000000046");
