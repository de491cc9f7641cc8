// The form grid's component side: the grid control and its peer, the column models and their
// property bags.
#include <com/tav/quor/awt/FontDescriptor.hxx>
#include <guikit/event.hxx>
#include <shapekit/fmgridif.hxx>

#include <awtbridge/orvhelper.hxx>
#include <com/tav/quor/beans/PropertyAttribute.hxx>
#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/IndexOutOfBoundsException.hxx>
#include <com/tav/quor/qdbc/XColumnLocate.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <guikit/svapp.hxx>
#include <shapekit/fmgridcl.hxx>
#include <shapekit/textitems.hxx>

#include <algorithm>

namespace orv = com::tav::quor::orv;
namespace awt = com::tav::quor::awt;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace frame = com::tav::quor::frame;
namespace lang = com::tav::quor::lang;
namespace qdbc = com::tav::quor::qdbc;
using rtl::OUString;

// ---- FmPropertyBag -------------------------------------------------------------------------

void FmPropertyBag::declareProperty(const OUString& rName, const orv::Type& rType,
                                    const orv::Any& rDefault)
{
    // A void default makes the property MAYBEVOID, so that it can later be set or reset to void.
    // The handle is the index of the entry: a column model declares six properties in its
    // constructor, so the next one, ColumnServiceName, gets handle 6. Names are not checked for
    // duplicates, and entryOf finds the first. No lock is taken, so declare properties before the
    // bag is shared.
    Entry aEntry;
    aEntry.aProperty.Name = rName;
    aEntry.aProperty.Handle = sal_Int32(maEntries.size());
    aEntry.aProperty.Type = rType;
    aEntry.aProperty.Attributes = rDefault.hasValue() ? 0 : beans::PropertyAttribute::MAYBEVOID;
    aEntry.aDefault = rDefault;
    aEntry.aValue = rDefault;
    maEntries.push_back(std::move(aEntry));
}

// Callers hold maMutex, and the returned reference points into maEntries, so it may be used only
// under that lock. An unknown name throws; there is no empty result to test for.
FmPropertyBag::Entry& FmPropertyBag::entryOf(const OUString& rName)
{
    for (Entry& rEntry : maEntries)
        if (rEntry.aProperty.Name == rName)
            return rEntry;
    throw beans::UnknownPropertyException(rName, static_cast<cppo::OWeakObject*>(this));
}

orv::Reference<beans::XPropertySetInfo> FmPropertyBag::getPropertySetInfo()
{
    // The bag is its own property set info: getProperties, getPropertyByName and hasPropertyByName
    // answer from the same entries that hold the values.
    return this;
}

// The value is checked and stored and the listeners are collected under the lock, but they are
// called after it is released. A listener such as the grid peer waits for the solar mutex; if
// maMutex were still held, a thread that owns the solar mutex and reads a property here would
// deadlock with it.
void FmPropertyBag::setPropertyValue(const OUString& rName, const orv::Any& rValue)
{
    beans::PropertyChangeEvent aEvent;
    std::vector<orv::Reference<beans::XPropertyChangeListener>> aListeners;
    {
        osl::MutexGuard aGuard(maMutex);
        Entry& rEntry = entryOf(rName);
        const bool bVoidAllowed = rEntry.aProperty.Attributes & beans::PropertyAttribute::MAYBEVOID;
        // The type has to match exactly: a sal_Int16 is refused for Width, which is a sal_Int32.
        // Void passes for Width, whose default is void, but throws for Hidden, whose default is
        // false.
        if (rValue.hasValue() ? rValue.getValueType() != rEntry.aProperty.Type : !bVoidAllowed)
            throw lang::IllegalArgumentException(u"The value does not fit the property " + rName,
                                                 static_cast<cppo::OWeakObject*>(this), 1);
        // Setting an equal value ends here without an event, which spares the grid a needless
        // rebuild.
        if (rEntry.aValue == rValue)
            return;
        aEvent.Source = static_cast<cppo::OWeakObject*>(this);
        aEvent.PropertyName = rName;
        aEvent.PropertyHandle = rEntry.aProperty.Handle;
        aEvent.OldValue = rEntry.aValue;
        aEvent.NewValue = rValue;
        rEntry.aValue = rValue;
        // A listener registered under an empty name hears changes of every property; the grid peer
        // registers this way. One registered under both an empty and a matching name is called
        // twice.
        for (const auto& [aName, xListener] : maListeners)
            if (aName.isEmpty() || aName == rName)
                aListeners.push_back(xListener);
    }
    for (const auto& xListener : aListeners)
        xListener->propertyChange(aEvent);
}

orv::Any FmPropertyBag::getPropertyValue(const OUString& rName)
{
    osl::MutexGuard aGuard(maMutex);
    return entryOf(rName).aValue;
}

void FmPropertyBag::addPropertyChangeListener(
    const OUString& rName, const orv::Reference<beans::XPropertyChangeListener>& xListener)
{
    osl::MutexGuard aGuard(maMutex);
    // Called only for its exception: a listener for an unknown property is refused at once.
    if (!rName.isEmpty())
        entryOf(rName);
    if (xListener.is())
        maListeners.emplace_back(rName, xListener);
}

void FmPropertyBag::removePropertyChangeListener(
    const OUString& rName, const orv::Reference<beans::XPropertyChangeListener>& xListener)
{
    osl::MutexGuard aGuard(maMutex);
    // Name and listener must both match, and one call drops one registration, so a listener added
    // twice has to be removed twice. A pair that is not found is ignored, which listenToColumns
    // relies on.
    auto it = std::find(maListeners.begin(), maListeners.end(), std::make_pair(rName, xListener));
    if (it != maListeners.end())
        maListeners.erase(it);
}

orv::Sequence<beans::Property> FmPropertyBag::getProperties()
{
    osl::MutexGuard aGuard(maMutex);
    orv::Sequence<beans::Property> aProps(sal_Int32(maEntries.size()));
    for (size_t i = 0; i < maEntries.size(); ++i)
        aProps[sal_Int32(i)] = maEntries[i].aProperty;
    return aProps;
}

beans::Property FmPropertyBag::getPropertyByName(const OUString& rName)
{
    osl::MutexGuard aGuard(maMutex);
    return entryOf(rName).aProperty;
}

bool FmPropertyBag::hasPropertyByName(const OUString& rName)
{
    osl::MutexGuard aGuard(maMutex);
    return std::any_of(maEntries.begin(), maEntries.end(),
                       [&](const Entry& r) { return r.aProperty.Name == rName; });
}

beans::PropertyState FmPropertyBag::getPropertyState(const OUString& rName)
{
    osl::MutexGuard aGuard(maMutex);
    const Entry& rEntry = entryOf(rName);
    // The state is worked out by comparison and not remembered, so a value set explicitly to the
    // default also counts as DEFAULT_VALUE.
    return rEntry.aValue == rEntry.aDefault ? beans::PropertyState_DEFAULT_VALUE
                                            : beans::PropertyState_DIRECT_VALUE;
}

orv::Sequence<beans::PropertyState>
FmPropertyBag::getPropertyStates(const orv::Sequence<OUString>& rNames)
{
    orv::Sequence<beans::PropertyState> aStates(rNames.getLength());
    // One unknown name throws and ends the whole call without a partial result.
    for (sal_Int32 i = 0; i < rNames.getLength(); ++i)
        aStates[i] = getPropertyState(rNames[i]);
    return aStates;
}

void FmPropertyBag::setPropertyToDefault(const OUString& rName)
{
    // Goes through the normal setter so that listeners hear of the reset. A void default passes
    // its check because declareProperty marked that property MAYBEVOID.
    setPropertyValue(rName, getPropertyDefault(rName));
}

orv::Any FmPropertyBag::getPropertyDefault(const OUString& rName)
{
    osl::MutexGuard aGuard(maMutex);
    return entryOf(rName).aDefault;
}

// ---- the models ----------------------------------------------------------------------------

FmGridColumnModel::FmGridColumnModel()
{
    // Label, DataField and Hidden have real defaults and can never be void. Width, Align and
    // BoundField start void; for a void Width the grid takes its standard column width.
    declareProperty(u"Label", orv::typeOf<OUString>(), orv::Any(OUString()));
    declareProperty(u"DataField", orv::typeOf<OUString>(), orv::Any(OUString()));
    declareProperty(u"Width", orv::typeOf<sal_Int32>(), orv::Any());
    declareProperty(u"Align", orv::typeOf<sal_Int16>(), orv::Any());
    declareProperty(u"Hidden", orv::typeOf<bool>(), orv::Any(false));
    declareProperty(u"BoundField", orv::typeOf<orv::Reference<beans::XPropertySet>>(), orv::Any());
}

FmGridModel::FmGridModel()
{
    // A void RowHeight or FontDescriptor leaves the grid at its standard, see
    // FmXGridPeer::applyFontAndRowHeight. Border starts at 1, so a peer made for an untouched
    // model gets a border.
    declareProperty(u"RowHeight", orv::typeOf<sal_Int32>(), orv::Any());
    declareProperty(u"Border", orv::typeOf<sal_Int16>(), orv::Any(sal_Int16(1)));
    declareProperty(u"DisplayIsSynchron", orv::typeOf<bool>(), orv::Any(true));
    declareProperty(u"AlwaysShowCursor", orv::typeOf<bool>(), orv::Any(false));
    declareProperty(u"CursorColor", orv::typeOf<sal_Int32>(), orv::Any());
    declareProperty(u"FontDescriptor", orv::typeOf<awt::FontDescriptor>(), orv::Any());
    declareProperty(u"TextColor", orv::typeOf<sal_Int32>(), orv::Any());
    declareProperty(u"TextLineColor", orv::typeOf<sal_Int32>(), orv::Any());
    declareProperty(u"FontEmphasisMark", orv::typeOf<sal_Int16>(), orv::Any());
    declareProperty(u"FontRelief", orv::typeOf<sal_Int16>(), orv::Any());
    declareProperty(u"Name", orv::typeOf<OUString>(), orv::Any(OUString()));
}

void FmGridModel::appendColumn(const orv::Reference<beans::XPropertySet>& xColumn)
{
    insertByIndex(getCount(), orv::Any(xColumn));
}

void FmGridModel::removeAllColumns()
{
    // Columns go from the last to the first, each with its own elementRemoved event. Once the
    // model is empty the index is -1, removeColumn returns false and the loop ends.
    while (removeColumn(getCount() - 1))
        ;
}

orv::Reference<beans::XPropertySet> FmGridModel::columnOf(const orv::Any& rElement)
{
    orv::Reference<beans::XPropertySet> xColumn(rElement, orv::QUERY);
    if (!xColumn.is())
        throw lang::IllegalArgumentException(OUString(u"A grid column is a property set."),
                                             static_cast<cppo::OWeakObject*>(this), 2);
    return xColumn;
}

void FmGridModel::insertByIndex(sal_Int32 nIndex, const orv::Any& rElement)
{
    // The element is checked before the lock is taken and before anything changes, so a wrong one
    // leaves the model as it was and no listener is called.
    const orv::Reference<beans::XPropertySet> xColumn = columnOf(rElement);
    container::ContainerEvent aEvent;
    std::vector<orv::Reference<container::XContainerListener>> aListeners;
    {
        osl::MutexGuard aGuard(maMutex);
        // The index may equal the count, which appends: with three columns 0 to 3 are valid here,
        // while removing and replacing accept only 0 to 2.
        if (nIndex < 0 || size_t(nIndex) > maColumns.size())
            throw lang::IndexOutOfBoundsException(u"No column position " + OUString::number(nIndex),
                                                  static_cast<cppo::OWeakObject*>(this));
        maColumns.insert(maColumns.begin() + nIndex, xColumn);
        aEvent.Source = static_cast<cppo::OWeakObject*>(this);
        aEvent.Accessor <<= nIndex;
        aEvent.Element <<= xColumn;
        // The list is copied under the lock and called without it, so a listener may read the
        // model, or add and remove listeners, without disturbing the loop.
        aListeners = maContainerListeners;
    }
    for (const auto& xListener : aListeners)
        xListener->elementInserted(aEvent);
}

// Reports a bad index as false instead of throwing. removeAllColumns needs that to end its loop,
// and removeByIndex turns it into the exception.
bool FmGridModel::removeColumn(sal_Int32 nIndex)
{
    container::ContainerEvent aEvent;
    std::vector<orv::Reference<container::XContainerListener>> aListeners;
    {
        osl::MutexGuard aGuard(maMutex);
        if (nIndex < 0 || size_t(nIndex) >= maColumns.size())
            return false;
        aEvent.Source = static_cast<cppo::OWeakObject*>(this);
        aEvent.Accessor <<= nIndex;
        // The column is put into the event before it is erased, since listeners can no longer get
        // it from the model.
        aEvent.Element <<= maColumns[size_t(nIndex)];
        maColumns.erase(maColumns.begin() + nIndex);
        aListeners = maContainerListeners;
    }
    for (const auto& xListener : aListeners)
        xListener->elementRemoved(aEvent);
    return true;
}

void FmGridModel::removeByIndex(sal_Int32 nIndex)
{
    if (!removeColumn(nIndex))
        throw lang::IndexOutOfBoundsException(u"No column at " + OUString::number(nIndex),
                                              static_cast<cppo::OWeakObject*>(this));
}

void FmGridModel::replaceByIndex(sal_Int32 nIndex, const orv::Any& rElement)
{
    const orv::Reference<beans::XPropertySet> xColumn = columnOf(rElement);
    container::ContainerEvent aEvent;
    std::vector<orv::Reference<container::XContainerListener>> aListeners;
    {
        osl::MutexGuard aGuard(maMutex);
        if (nIndex < 0 || size_t(nIndex) >= maColumns.size())
            throw lang::IndexOutOfBoundsException(u"No column at " + OUString::number(nIndex),
                                                  static_cast<cppo::OWeakObject*>(this));
        aEvent.Source = static_cast<cppo::OWeakObject*>(this);
        aEvent.Accessor <<= nIndex;
        aEvent.Element <<= xColumn;
        // The old column has to be read before the next line overwrites its place.
        aEvent.ReplacedElement <<= maColumns[size_t(nIndex)];
        maColumns[size_t(nIndex)] = xColumn;
        aListeners = maContainerListeners;
    }
    for (const auto& xListener : aListeners)
        xListener->elementReplaced(aEvent);
}

namespace
{
// The form control types a grid column can be.
constexpr const char16_t* GRID_COLUMN_TYPES[] = {
    u"TextField",     u"CheckBox",  u"ComboBox",  u"ListBox",      u"NumericField",
    u"CurrencyField", u"DateField", u"TimeField", u"PatternField", u"FormattedField"};
} // namespace

orv::Reference<beans::XPropertySet> FmGridModel::createColumn(const OUString& rColumnType)
{
    // The name has to equal an entry of the table exactly; anything else ends in the exception
    // below. The new column is not part of the model until the caller inserts it.
    for (const char16_t* pType : GRID_COLUMN_TYPES)
    {
        if (rColumnType != pType)
            continue;
        rtl::Reference<FmGridColumnModel> xColumn = new FmGridColumnModel;
        // The extra properties are declared while no one else knows the column, because
        // declareProperty takes no lock.
        xColumn->declareProperty(u"ColumnServiceName", orv::typeOf<OUString>(),
                                 orv::Any(rColumnType));
        xColumn->declareProperty(u"HelpText", orv::typeOf<OUString>(), orv::Any(OUString()));
        // What a new row starts with, and how the kind shows its values.
        if (rColumnType == u"CheckBox")
        {
            xColumn->declareProperty(u"VisualEffect", orv::typeOf<sal_Int16>(), orv::Any());
            xColumn->declareProperty(u"TriState", orv::typeOf<bool>(), orv::Any(false));
            // A void default state is distinct from state 0, just as the void DefaultText of a
            // text field is distinct from an empty text.
            xColumn->declareProperty(u"DefaultState", orv::typeOf<sal_Int16>(), orv::Any());
        }
        else if (rColumnType == u"TextField")
        {
            xColumn->declareProperty(u"MultiLine", orv::typeOf<bool>(), orv::Any(false));
            xColumn->declareProperty(u"DefaultText", orv::typeOf<OUString>(), orv::Any());
        }
        else if (rColumnType == u"FormattedField")
        {
            xColumn->declareProperty(u"TreatAsNumber", orv::typeOf<bool>(), orv::Any(true));
            xColumn->declareProperty(u"FormatKey", orv::typeOf<sal_Int32>(), orv::Any());
        }
        return xColumn.get();
    }
    throw lang::IllegalArgumentException(u"There is no grid column type \"" + rColumnType + u"\".",
                                         static_cast<cppo::OWeakObject*>(this), 1);
}

orv::Sequence<OUString> FmGridModel::getColumnTypes()
{
    // Read from the same table as createColumn uses, so every name listed here can be created.
    orv::Sequence<OUString> aTypes(sal_Int32(std::size(GRID_COLUMN_TYPES)));
    for (size_t i = 0; i < std::size(GRID_COLUMN_TYPES); ++i)
        aTypes[sal_Int32(i)] = OUString(GRID_COLUMN_TYPES[i]);
    return aTypes;
}

sal_Int32 FmGridModel::getCount()
{
    osl::MutexGuard aGuard(maMutex);
    return sal_Int32(maColumns.size());
}

orv::Any FmGridModel::getByIndex(sal_Int32 nIndex)
{
    osl::MutexGuard aGuard(maMutex);
    if (nIndex < 0 || size_t(nIndex) >= maColumns.size())
        throw lang::IndexOutOfBoundsException(u"No column at " + OUString::number(nIndex),
                                              static_cast<cppo::OWeakObject*>(this));
    return orv::Any(maColumns[size_t(nIndex)]);
}

orv::Type FmGridModel::getElementType()
{
    return orv::typeOf<orv::Reference<beans::XPropertySet>>();
}

bool FmGridModel::hasElements()
{
    return getCount() > 0;
}

void FmGridModel::addContainerListener(const orv::Reference<container::XContainerListener>& x)
{
    osl::MutexGuard aGuard(maMutex);
    // Duplicates are kept: a listener added twice is called twice, and one removal drops one of
    // the two entries.
    if (x.is())
        maContainerListeners.push_back(x);
}

void FmGridModel::removeContainerListener(const orv::Reference<container::XContainerListener>& x)
{
    osl::MutexGuard aGuard(maMutex);
    auto it = std::find(maContainerListeners.begin(), maContainerListeners.end(), x);
    if (it != maContainerListeners.end())
        maContainerListeners.erase(it);
}

orv::Reference<orv::XInterface> FmGridModel::getParent()
{
    osl::MutexGuard aGuard(maMutex);
    // The grid asks this parent for XColumnLocate to find the cursor position of a column's
    // DataField.
    return mxParent;
}

void FmGridModel::setParent(const orv::Reference<orv::XInterface>& xParent)
{
    osl::MutexGuard aGuard(maMutex);
    // No event is sent, so a grid that has already built its columns uses the new parent from its
    // next rebuild on.
    mxParent = xParent;
}

// ---- the peer ------------------------------------------------------------------------------

FmXGridPeer::FmXGridPeer(const orv::Reference<lang::XMultiServiceFactory>& xORB) : mxORB(xORB) {}

FmXGridPeer::~FmXGridPeer()
{
    destroyGrid();
}

void FmXGridPeer::destroyGrid()
{
    if (!mpGrid)
        return;
    // The link is removed first so that OnGridEvent is not called for the peer's own delete.
    // Clearing the pointer afterwards makes a second call harmless.
    mpGrid->RemoveEventListener(LINK(this, FmXGridPeer, OnGridEvent));
    delete mpGrid;
    mpGrid = nullptr;
}

// Handles a grid window destroyed by someone else, for instance along with its parent. The pointer
// is dropped here; otherwise destroyGrid would delete the window a second time.
IMPL_LINK(FmXGridPeer, OnGridEvent, VclWindowEvent*, pEvent)
{
    if (pEvent && pEvent->GetWindow() == mpGrid && pEvent->GetId() == VCLEVENT_OBJECT_DYING)
        mpGrid = nullptr;
    return 0;
}

void FmXGridPeer::Create(Window* pParent, WinBits nStyle)
{
    SolarMutexGuard aGuard;
    // A second call keeps the existing grid. The new grid has no columns yet; setColumns brings
    // them.
    if (mpGrid)
        return;
    mpGrid = imp_CreateControl(pParent, nStyle);
    mpGrid->AddEventListener(LINK(this, FmXGridPeer, OnGridEvent));
    mpGrid->Show();
}

FmGridControl* FmXGridPeer::imp_CreateControl(Window* pParent, WinBits nStyle)
{
    return new FmGridControl(pParent, this, nStyle);
}

// Takes the old registrations away before it adds new ones, so a call with true also serves as a
// refresh after the columns changed and registers nothing twice. It works on the current mxModel
// and therefore has to run before that is replaced or cleared.
void FmXGridPeer::listenToColumns(bool bListen)
{
    if (!mxModel.is())
        return;
    const orv::Reference<beans::XPropertyChangeListener> xThis(this);
    const orv::Reference<container::XContainerListener> xThisContainer(this);
    // The columns are taken from maListened and not from the model, because a column that was just
    // removed can no longer be reached there.
    for (const auto& xColumn : maListened)
        xColumn->removePropertyChangeListener(OUString(), xThis);
    maListened.clear();
    mxModel->removePropertyChangeListener(OUString(), xThis);
    mxModel->removeContainerListener(xThisContainer);
    if (!bListen)
        return;
    mxModel->addPropertyChangeListener(OUString(), xThis);
    mxModel->addContainerListener(xThisContainer);
    for (sal_Int32 i = 0; i < mxModel->getCount(); ++i)
    {
        orv::Reference<beans::XPropertySet> xColumn(mxModel->getByIndex(i), orv::QUERY);
        if (xColumn.is())
        {
            xColumn->addPropertyChangeListener(OUString(), xThis);
            maListened.push_back(xColumn);
        }
    }
}

void FmXGridPeer::setColumns(const rtl::Reference<FmGridModel>& xModel)
{
    // The order matters: the old model is released while mxModel still points to it, and only then
    // is the new one set and listened to.
    listenToColumns(false);
    mxModel = xModel;
    listenToColumns(true);
    if (!mpGrid)
        return;
    applyFontAndRowHeight();
    mpGrid->columnsChanged();
}

namespace
{
// A font descriptor's font on the device: what the descriptor leaves empty keeps rStandard's.
Font fontOf(const awt::FontDescriptor& rDescriptor, const Font& rStandard,
            const OutputDevice& rDevice)
{
    Font aFont(rStandard);
    if (!rDescriptor.Name.isEmpty())
        aFont.SetName(rDescriptor.Name);
    if (!rDescriptor.StyleName.isEmpty())
        aFont.SetStyleName(rDescriptor.StyleName);
    if (rDescriptor.Height > 0)
    {
        const MapMode aPoint(MAP_POINT);
        const MapMode aPixel(MAP_PIXEL);
        // Height is in points and the grid's font size in pixels. On a device with 96 pixels an
        // inch, 12 points become 16 pixels. The width of 0 leaves the character width to the font.
        aFont.SetSize(rDevice.LogicToLogic(Size(0, rDescriptor.Height), &aPoint, &aPixel));
    }
    if (rDescriptor.Weight > 0)
    {
        QvxWeightItem aWeight;
        // The item converts the descriptor's numeric weight to the font's weight value.
        aWeight.PutValue(orv::Any(rDescriptor.Weight), 0);
        aFont.SetWeight(aWeight.GetWeight());
    }
    switch (rDescriptor.Slant)
    {
    // NONE is a definite upright and replaces an italic standard font. Values without a case here
    // keep the standard's slant.
    case awt::FontSlant_NONE:
        aFont.SetItalic(ITALIC_NONE);
        break;
    case awt::FontSlant_OBLIQUE:
    case awt::FontSlant_REVERSE_OBLIQUE:
        aFont.SetItalic(ITALIC_OBLIQUE);
        break;
    case awt::FontSlant_ITALIC:
    case awt::FontSlant_REVERSE_ITALIC:
        aFont.SetItalic(ITALIC_NORMAL);
        break;
    default:
        break;
    }
    return aFont;
}
} // namespace

// Callers make sure that mpGrid is set; the model may be missing, in which case font and row
// height fall back to the standard.
void FmXGridPeer::applyFontAndRowHeight()
{
    awt::FontDescriptor aDescriptor;
    // A void descriptor makes the extraction fail, and the grid then gets no data font of its own.
    if (mxModel.is() && (mxModel->getPropertyValue(u"FontDescriptor") >>= aDescriptor))
        mpGrid->SetDataFont(fontOf(aDescriptor, mpGrid->GetFont(), *mpGrid));
    else
        mpGrid->SetDataFont(std::nullopt);
    mpGrid->SetDataRowHeight(
        FmGridControl::pixelsOf(mxModel.is() ? mxModel->getPropertyValue(u"RowHeight") : orv::Any(),
                                mpGrid->GetStandardRowHeight()));
}

orv::Reference<awt::XWindow> FmXGridPeer::getWindow()
{
    SolarMutexGuard aGuard;
    return ZAVOrvHelper::GetInterface(mpGrid);
}

orv::Reference<container::XIndexAccess> FmXGridPeer::getColumns()
{
    // The grid holds no columns itself but asks here whenever it needs the model, so it sees a new
    // model as soon as setColumns has stored it.
    return mxModel.get();
}

sal_Int16 FmXGridPeer::getCurrentColumnPosition()
{
    SolarMutexGuard aGuard;
    // This is a view position, in which hidden columns do not count. Without a grid or without
    // visible columns it is -1.
    return mpGrid && mpGrid->GetColumnCount() ? sal_Int16(mpGrid->GetCurColumn()) : -1;
}

void FmXGridPeer::setCurrentColumnPosition(sal_Int16 nPos)
{
    SolarMutexGuard aGuard;
    // Positions outside the visible columns are ignored, so the -1 from getCurrentColumnPosition
    // can be passed back without effect.
    if (mpGrid && nPos >= 0 && nPos < mpGrid->GetColumnCount())
        mpGrid->GoToColumn(sal_uInt16(nPos));
}

orv::Reference<frame::XDispatch> FmXGridPeer::queryDispatch(const com::tav::quor::util::URL&,
                                                            const OUString&, sal_Int32)
{
    return {};
}

orv::Sequence<orv::Reference<frame::XDispatch>>
FmXGridPeer::queryDispatches(const orv::Sequence<frame::DispatchDescriptor>& rRequests)
{
    orv::Sequence<orv::Reference<frame::XDispatch>> aDispatches(rRequests.getLength());
    // Answers stand in the order of the requests, one for each, even where an answer is an empty
    // reference.
    for (sal_Int32 i = 0; i < rRequests.getLength(); ++i)
        aDispatches[i] = queryDispatch(rRequests[i].FeatureURL, rRequests[i].FrameName,
                                       rRequests[i].SearchFlags);
    return aDispatches;
}

// Gets the changes of the model and of its columns alike, since listenToColumns registers with
// both. Font and row height are applied in place, while width, label and visibility need the
// columns built anew. Other properties change nothing in the window here.
void FmXGridPeer::propertyChange(const beans::PropertyChangeEvent& rEvent)
{
    SolarMutexGuard aGuard;
    if (!mpGrid)
        return;
    if (rEvent.PropertyName == u"RowHeight" || rEvent.PropertyName == u"FontDescriptor")
        applyFontAndRowHeight();
    else if (rEvent.PropertyName == u"Width" || rEvent.PropertyName == u"Label" ||
             rEvent.PropertyName == u"Hidden")
        mpGrid->columnsChanged();
}

void FmXGridPeer::elementInserted(const container::ContainerEvent&)
{
    SolarMutexGuard aGuard;
    // Listens again from scratch, so that an inserted column is heard and a removed or replaced
    // one no longer is. The event itself is not read, which is why the other two container events
    // can share this method.
    listenToColumns(true);
    if (mpGrid)
        mpGrid->columnsChanged();
}

void FmXGridPeer::elementRemoved(const container::ContainerEvent& rEvent)
{
    elementInserted(rEvent);
}

void FmXGridPeer::elementReplaced(const container::ContainerEvent& rEvent)
{
    elementInserted(rEvent);
}

void FmXGridPeer::disposing(const lang::EventObject&) {}

void FmXGridPeer::dispose()
{
    std::vector<orv::Reference<lang::XEventListener>> aListeners;
    {
        SolarMutexGuard aGuard;
        // Has to come before the model is cleared, because without mxModel listenToColumns returns
        // at once and the registrations would remain.
        listenToColumns(false);
        mxModel.clear();
        destroyGrid();
        // Taken after the solar mutex; code that needs both locks has to keep this order.
        osl::MutexGuard aOwnGuard(maMutex);
        // The swap leaves the member empty, so a second dispose finds no one to tell. The
        // listeners are called below, after both locks are released.
        aListeners.swap(maEventListeners);
    }
    const lang::EventObject aEvent(static_cast<cppo::OWeakObject*>(this));
    for (const auto& xListener : aListeners)
        xListener->disposing(aEvent);
}

void FmXGridPeer::addEventListener(const orv::Reference<lang::XEventListener>& x)
{
    osl::MutexGuard aGuard(maMutex);
    if (x.is())
        maEventListeners.push_back(x);
}

void FmXGridPeer::removeEventListener(const orv::Reference<lang::XEventListener>& x)
{
    osl::MutexGuard aGuard(maMutex);
    auto it = std::find(maEventListeners.begin(), maEventListeners.end(), x);
    if (it != maEventListeners.end())
        maEventListeners.erase(it);
}

sal_Int64 FmXGridPeer::getSomething(const orv::Sequence<sal_Int8>&)
{
    return 0;
}

// ---- the control ---------------------------------------------------------------------------

FmXGridControl::FmXGridControl(const orv::Reference<lang::XMultiServiceFactory>& xORB) : mxORB(xORB)
{
}

FmXGridControl::~FmXGridControl() = default;

void FmXGridControl::setModel(const orv::Reference<awt::XControlModel>& xModel)
{
    osl::MutexGuard aGuard(maMutex);
    // A model that is not an FmGridModel gives a null pointer: the control then has no model,
    // getModel returns an empty reference and an existing peer loses its columns.
    mxModel = dynamic_cast<FmGridModel*>(xModel.get());
    if (mxPeer.is())
        mxPeer->setColumns(mxModel);
}

orv::Reference<awt::XControlModel> FmXGridControl::getModel()
{
    osl::MutexGuard aGuard(maMutex);
    return mxModel.get();
}

// Border is read only when a peer is made, so a later change of it shows with the next createPeer.
// A missing model, a void value or 0 gives no border.
WinBits FmXGridControl::peerStyle() const
{
    WinBits nStyle = WB_TABSTOP;
    sal_Int16 nBorder = 0;
    try
    {
        if (mxModel.is())
            mxModel->getPropertyValue(u"Border") >>= nBorder;
    }
    catch (const orv::Exception&)
    {
        // A model that cannot tell gets no border.
        nBorder = 0;
    }
    if (nBorder != 0)
        nStyle |= WB_BORDER;
    return nStyle;
}

rtl::Reference<FmXGridPeer> FmXGridControl::imp_CreatePeer(Window* pParent)
{
    rtl::Reference<FmXGridPeer> xPeer = new FmXGridPeer(mxORB);
    xPeer->Create(pParent, peerStyle());
    return xPeer;
}

void FmXGridControl::createPeer(const orv::Reference<awt::XToolkit>&,
                                const orv::Reference<awt::XWindow>& xParent)
{
    SolarMutexGuard aGuard;
    Window* pParent = ZAVOrvHelper::GetWindow(xParent);
    // Nothing is created without a parent window or once the control is disposed; an existing peer
    // then stays untouched.
    if (!pParent || mbDisposed)
        return;
    // A repeated call replaces the peer. The old one is disposed first so that its grid window
    // goes and it stops listening to the model.
    if (mxPeer.is())
        mxPeer->dispose();
    mxPeer = imp_CreatePeer(pParent);
    // Comes after the grid exists, because setColumns fills only an existing grid and Create does
    // not look at the model.
    if (mxPeer.is())
        mxPeer->setColumns(mxModel);
}

orv::Reference<awt::XWindowPeer> FmXGridControl::getPeer()
{
    osl::MutexGuard aGuard(maMutex);
    return mxPeer.get();
}

void FmXGridControl::dispose()
{
    rtl::Reference<FmXGridPeer> xPeer;
    {
        osl::MutexGuard aGuard(maMutex);
        // Set under the lock along with clearing the members, so that createPeer makes no new peer
        // afterwards.
        mbDisposed = true;
        xPeer = mxPeer;
        mxPeer.clear();
        mxModel.clear();
    }
    // Runs without the control's lock, because the peer takes the solar mutex and calls its
    // listeners. A second dispose finds xPeer empty and does nothing.
    if (xPeer.is())
        xPeer->dispose();
}

void FmXGridControl::addEventListener(const orv::Reference<lang::XEventListener>&) {}

void FmXGridControl::removeEventListener(const orv::Reference<lang::XEventListener>&) {}

OUString FmXGridControl::getImplementationName()
{
    return u"com.tav.quor.form.FmXGridControl";
}

bool FmXGridControl::supportsService(const OUString& rServiceName)
{
    const orv::Sequence<OUString> aNames = getSupportedServiceNames();
    // Searches the list from getSupportedServiceNames, so a service added there is recognised here
    // as well. Names have to match exactly.
    return std::find(aNames.begin(), aNames.end(), rServiceName) != aNames.end();
}

orv::Sequence<OUString> FmXGridControl::getSupportedServiceNames()
{
    return {u"com.tav.quor.form.control.GridControl", u"com.tav.quor.awt.OrvControl"};
}
