#include "istatuscontrolpresenter.h"

#include "abstracttablemodel.h"
#include "isettings.h"
#include "presenterregistration.h"

#include <QMetaEnum>

namespace Pelmora {

namespace {
const int centreReadingCount = 8;

IStatusControlPresenter::GaugeTable tableAt(int index)
{
    return IStatusControlPresenter::GaugeTable(1 << index);
}
} // namespace

IStatusControlPresenter::IStatusControlPresenter(ISettings &settings)
    : m_settings(settings)
{
    registerPresenterType<IStatusControlPresenter>("IStatusControlPresenter");
    qRegisterMetaType<GaugeTable>();
}

IStatusControlPresenter::~IStatusControlPresenter() = default;

void IStatusControlPresenter::init()
{
    const QMetaEnum tables = QMetaEnum::fromType<GaugeTable>();
    const QString stored = m_settings.settingValue(ISettings::GaugeTable).toString();
    int selection = 0;
    bool valid = !stored.isEmpty();
    for (const QString &name : stored.split(QLatin1Char('|'))) {
        bool ok = false;
        const int value = tables.keyToValue(name.toLatin1().constData(), &ok);
        if (!ok) {
            valid = false;
            break;
        }
        selection |= value;
    }
    m_selectedTables = valid ? selection : int(GaugeVoltage);
    for (int i = 0; i < centreReadingCount; ++i) {
        if (m_selectedTables & tableAt(i)) {
            m_currentTable = tableAt(i);
            break;
        }
    }

    // A stored name that is no meter name gives a meter that is none of the
    // three; it then shows nothing.
    const QMetaEnum meters = QMetaEnum::fromType<GaugeMeter>();
    m_topMeter = GaugeMeter(meters.keyToValue(
        m_settings.settingValue(ISettings::TopMeter).toString().toLatin1().constData()));
    m_bottomMeter = GaugeMeter(meters.keyToValue(
        m_settings.settingValue(ISettings::BottomMeter).toString().toLatin1().constData()));

    Q_EMIT gaugeTableChanged();
    Q_EMIT topMeterChanged();
    Q_EMIT bottomMeterChanged();
}

void IStatusControlPresenter::handleLanguageChanged()
{
    if (QelModels::AbstractTableModel *table = statusControlTableModel())
        table->handleLanguageChanged();
}

void IStatusControlPresenter::nextTable()
{
    int current = 0;
    while (current < centreReadingCount && tableAt(current) != m_currentTable)
        ++current;
    for (int step = 1; step < centreReadingCount; ++step) {
        const GaugeTable candidate = tableAt((current + step) % centreReadingCount);
        if (m_selectedTables & candidate) {
            m_currentTable = candidate;
            break;
        }
    }
    Q_EMIT currentTableChanged(m_currentTable);
}

} // namespace Pelmora
