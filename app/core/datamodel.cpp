#include "datamodel.h"

#include <configureunitpresenter.h>
#include <input.h>
#include <mains.h>
#include <presentationmanager.h>
#include <xfm.h>

namespace Model {

namespace {
constexpr int NumBoards = App::ConfigureUnitPresenter::NumBoards;
}

DataModel::DataModel(Pelmora::PresentationManager *presentationManager, QObject *parent)
    : QObject(parent)
    , m_presentationManager(presentationManager)
{
    for (int board = 0; board < NumBoards; ++board)
        m_boards.append(nullptr);
}

DataModel::~DataModel()
{
    qDeleteAll(m_boards);
}

model::Mains *DataModel::board(int index)
{
    if (index < 0 || index >= NumBoards)
        return nullptr;
    if (!m_boards.at(index))
        m_pendingBoards.append(index);
    return m_boards.at(index);
}

bool DataModel::isBoardPresent(int index) const
{
    return index >= 0 && index < NumBoards && m_boards.at(index);
}

void DataModel::processPendingBoards()
{
    using Unit = App::ConfigureUnitPresenter;
    auto *unit = m_presentationManager
            ? qobject_cast<Unit *>(m_presentationManager->configureUnitPresenter())
            : nullptr;
    const auto enabled = [unit](Unit::UnitBoards board) {
        return unit && unit->optionForValueBoard(board, Unit::Enabled, unit->settingValue(board, Unit::Enabled)) != 0;
    };

    QList<int> created;
    while (!m_pendingBoards.isEmpty()) {
        const int index = m_pendingBoards.takeFirst();
        if (index < 0 || index >= NumBoards || m_boards.at(index))
            continue;
        model::Mains *object;
        if (index == Unit::START_XFM || index == Unit::START_XFM + 1) {
            object = new model::XFM(QString(), QString(), index, this);
        } else if (index == Unit::INPUT_1 || index == Unit::INPUT_1 + 1) {
            auto *input = new model::Input(QString(), QString(), index, this);
            input->dualInput.setValue(enabled(Unit::INPUT_1) && enabled(Unit::UnitBoards(Unit::INPUT_1 + 1)));
            object = input;
        } else {
            object = new model::Mains(QString(), QString(), index, this);
        }
        if (unit)
            object->panelBoard = unit->isPanelBoard(Unit::UnitBoards(index));
        m_boards[index] = object;
        if (unit)
            object->setBreakers(unit->breakerList(Unit::UnitBoards(index)));
        created.append(index);
    }
    for (int index : qAsConst(created))
        Q_EMIT newMainsCreated(index);
}

} // namespace Model
