#include "idiagnosticspresenter.h"

#include "presenterregistration.h"

namespace Pelmora {

IDiagnosticsPresenter::IDiagnosticsPresenter(int count)
    : m_itemCount(count)
{
    registerPresenterType<IDiagnosticsPresenter>("IDiagnosticsPresenter");
}

IDiagnosticsPresenter::~IDiagnosticsPresenter() = default;

int IDiagnosticsPresenter::selectedItem() const
{
    return m_selectedItem;
}

void IDiagnosticsPresenter::setSelectedItem(int item)
{
    if (item == m_selectedItem)
        return;
    m_selectedItem = item;
    Q_EMIT selectedItemChanged();
    Q_EMIT modelChanged();
    Q_EMIT titleChanged();
    Q_EMIT columnWidthsChanged();
}

QUrl IDiagnosticsPresenter::item() const
{
    switch (selectedItem()) {
    case BoardVersionRow:
        return QUrl(QStringLiteral("qrc:/Pelmora/Panels/DiagSingleLevelPanel.qml"));
    case CANHealthRow:
        return QUrl(QStringLiteral("qrc:/Pelmora/Panels/DiagCanHealthPanel.qml"));
    default:
        return {};
    }
}

QString IDiagnosticsPresenter::title()
{
    switch (selectedItem()) {
    case BoardVersionRow:
        return QStringLiteral("BOARD VERSIONS");
    case CANHealthRow:
        return QStringLiteral("CAN Health");
    default:
        return {};
    }
}

QList<int> IDiagnosticsPresenter::columnWidths()
{
    switch (selectedItem()) {
    case BoardVersionRow:
        return {64, -1};
    case CANHealthRow:
        return {125, -1};
    default:
        return {};
    }
}

QStringList IDiagnosticsPresenter::exportFormats() const
{
    static const QStringList formats{QStringLiteral("TXT")};
    return formats;
}

bool IDiagnosticsPresenter::exportUseFileDialog()
{
    return false;
}

} // namespace Pelmora
