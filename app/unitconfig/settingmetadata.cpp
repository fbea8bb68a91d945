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

// A custom label is looked up by the selected board's name and the setting's key; an empty one
// gives way to the catalogue's label.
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
    // Half a step of the last decimal shown: 1 decimal gives 0.05 and 2 give 0.005. A count of 0
    // or less gives 0.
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

QString ConfigureUnitPresenter::valueRefusal(int setting, const QVariant &value)
{
    return valueRefusal(selectedBoard(), setting, value);
}

// The catalogue alone decides whether a value is refused. This method only rewords one refusal,
// that of a subfeed module's mains breaker number (slot 0), and never turns a refusal into an
// acceptance or the reverse.
QString ConfigureUnitPresenter::valueRefusal(UnitBoards board, int setting, const QVariant &value) const
{
    const QString refusal = m_catalogue.writeRefusal(board, setting, value);
    if (refusal.isEmpty() || !BoardIndex::isSfm(board)
        || setting != getBreakerSettingOffset(board, 0) + LogicalBreakerID)
        return refusal;
    // A subfeed module's mains breaker switched on is given the next free
    // panelboard number: past the last one the module is a subfeed
    // panelboard too many, whatever number it is given.
    const double maximum = UnitCatalogue::limits(board, setting).maximum;
    // The board itself is not counted, so the figure is how many places the other modules take.
    // With a maximum of 4 and a value of 5, four others change the message, while three leave the
    // plain range refusal.
    int others = 0;
    for (int b = START_SFM; b <= SFMLAST; ++b) {
        if (b != board && isBoardEnabled(UnitBoards(b)) && isPanelBoard(UnitBoards(b)))
            ++others;
    }
    // Text that is no number keeps the catalogue's refusal, and so does any value when the maximum
    // is negative.
    bool isNumber = false;
    const double number = value.toDouble(&isNumber);
    if (isNumber && maximum >= 0 && number > maximum && others >= maximum)
        return unitConfigText("is outside its range of 0 to %1: too many subfeed panelboards, the unit holds %1 "
                              "at most")
                .arg(maximum);
    return refusal;
}

bool ConfigureUnitPresenter::textFits(int setting, const QString &text)
{
    // Room is counted in UTF-8 bytes, not characters: with room for 4, "café" takes 5 and does not
    // fit. A negative room means no limit.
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

// The pending changes are ignored: a setting is read-only by its number alone, whatever board is
// selected or edits are under way.
bool ConfigureUnitPresenter::readOnly(int setting, const QVariantList &)
{
    return UnitCatalogue::readOnly(setting);
}

// --- Who may change each setting -------------------------------------------

namespace {

using Operation = Pelmora::IShellPresenter::Operation;
constexpr Operation serviceUsers = Pelmora::IShellPresenter::ConfigureBoards;

} // namespace

Pelmora::IShellPresenter::Operation ConfigureUnitPresenter::writeOperation(UnitBoards board, int setting)
{
    return UnitCatalogue::role(board, setting);
}

Pelmora::IShellPresenter::Operation ConfigureUnitPresenter::boardWriteOperation(UnitBoards board)
{
    return UnitCatalogue::boardRole(board);
}

Pelmora::IShellPresenter::Operation ConfigureUnitPresenter::pathWriteOperation(const QString &path)
{
    return UnitCatalogue::pathRole(path);
}

int ConfigureUnitPresenter::writeOperationOf(int board, int setting) const
{
    // The number is checked before it is cast to a board. One that names no board is not looked up
    // but answered with the ConfigureBoards operation.
    return BoardIndex::isValid(board) ? writeOperation(UnitBoards(board), setting) : serviceUsers;
}

} // namespace App
