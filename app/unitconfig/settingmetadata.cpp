// How the configuration screens show and edit each setting, as the
// catalogue's rows state it for the selected board; and who may change it.

#include "configureunitpresenter.h"

#include <unitregions.h>
#include <unittext.h>

#include <cmath>

namespace App {

QString ConfigureUnitPresenter::settingType(int setting)
{
    return UnitCatalogue::type(setting);
}

QString ConfigureUnitPresenter::settingLabel(int setting)
{
    const QString custom = m_settings.getCustomLabel(m_selectedBoardName, SettingIndex::Table::instance().key(setting));
    return custom.isEmpty() ? m_catalogue.label(setting) : custom;
}

QString ConfigureUnitPresenter::suffixForSetting(int setting)
{
    return UnitCatalogue::suffix(setting);
}

int ConfigureUnitPresenter::visibilitySetting(int setting)
{
    return UnitCatalogue::visibility(selectedBoard(), setting);
}

QVariant ConfigureUnitPresenter::visibilityValue(int setting)
{
    return m_catalogue.visibilityValue(setting);
}

double ConfigureUnitPresenter::minimumValue(int setting)
{
    return UnitCatalogue::limits(selectedBoard(), setting).minimum;
}

double ConfigureUnitPresenter::maximumValue(int setting)
{
    return UnitCatalogue::limits(selectedBoard(), setting).maximum;
}

double ConfigureUnitPresenter::minimumValue(UnitBoards board, int setting) const
{
    return UnitCatalogue::limits(board, setting).minimum;
}

double ConfigureUnitPresenter::maximumValue(UnitBoards board, int setting) const
{
    return UnitCatalogue::limits(board, setting).maximum;
}

int ConfigureUnitPresenter::decimals(int setting)
{
    return UnitCatalogue::decimals(setting);
}

double ConfigureUnitPresenter::decimalsRound(int setting)
{
    const int d = decimals(setting);
    return d > 0 ? 0.5 * std::pow(10.0, -d) : 0.0;
}

int ConfigureUnitPresenter::nameBytes(int setting)
{
    return UnitCatalogue::textBytes(setting);
}

QString ConfigureUnitPresenter::nameRefusal(int setting, const QString &name)
{
    return UnitCatalogue::textRefusal(setting, name);
}

QString ConfigureUnitPresenter::regExValidator(int setting)
{
    return UnitCatalogue::pattern(setting);
}

QString ConfigureUnitPresenter::textRefusal(int setting, const QString &text)
{
    // The unit's own numbering: no setting of the store is meant.
    return nameRefusal(setting, text);
}

bool ConfigureUnitPresenter::textFits(int setting, const QString &text)
{
    const int room = nameBytes(setting);
    return room < 0 || text.toUtf8().size() <= room;
}

QVariant ConfigureUnitPresenter::params(int setting)
{
    return UnitCatalogue::params(setting);
}

int ConfigureUnitPresenter::indentLevel(int setting)
{
    return UnitCatalogue::indent(selectedBoard(), setting);
}

bool ConfigureUnitPresenter::readOnly(int setting, const QVariantList &)
{
    return UnitCatalogue::readOnly(setting);
}

// --- Who may change each setting -------------------------------------------

namespace {

using Operation = Pelmora::IShellPresenter::Operation;
constexpr Operation administrators = Pelmora::IShellPresenter::ChangeUnitConfiguration;
constexpr Operation serviceUsers = Pelmora::IShellPresenter::ConfigureBoards;

} // namespace

Pelmora::IShellPresenter::Operation ConfigureUnitPresenter::writeOperation(UnitBoards board, int setting)
{
    return UnitCatalogue::role(board, setting);
}

Pelmora::IShellPresenter::Operation ConfigureUnitPresenter::boardWriteOperation(UnitBoards board)
{
    // Every board but a transformer has a value the administrator changes.
    return BoardIndex::kind(board) == BoardIndex::Kind::Transformer || !BoardIndex::isValid(board) ? serviceUsers
                                                                                                      : administrators;
}

Pelmora::IShellPresenter::Operation ConfigureUnitPresenter::pathWriteOperation(const QString &path)
{
    const UnitBoards board = boardFromGroup(path);
    const QString below = path.section(QLatin1Char('/'), 1);
    const SettingIndex::Table &index = SettingIndex::Table::instance();
    const int setting = index.settingAt(below);
    if (setting >= 0)
        return writeOperation(board, setting);
    // The labels of the board's settings, which the administrator's
    // screens name.
    const QLatin1String labels("CustomLabels");
    if (below == labels || below.startsWith(labels + QLatin1Char('/')))
        return administrators;
    // A group: the operation of everything below it. A key the unit does not
    // know is the service user's.
    const QString prefix = below.isEmpty() ? QString() : below + QLatin1Char('/');
    bool any = false;
    for (int s = 0; s < SettingIndex::NumSettings; ++s) {
        const QString &key = index.key(s);
        if (key.isEmpty())
            continue;
        QString at = index.instancePath(s).mid(1);
        at += (at.isEmpty() ? QString() : QStringLiteral("/")) + key;
        if (!prefix.isEmpty() && !at.startsWith(prefix))
            continue;
        any = true;
        if (writeOperation(board, s) == serviceUsers)
            return serviceUsers;
    }
    return any ? administrators : serviceUsers;
}

int ConfigureUnitPresenter::writeOperationOf(int board, int setting) const
{
    return BoardIndex::isValid(board) ? writeOperation(UnitBoards(board), setting) : serviceUsers;
}

} // namespace App
