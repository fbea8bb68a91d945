// The test plan of the sequential event test: every event the unit's
// configuration can produce, in the order of the machine's phases.
#include "sequentialeventtestsm.h"

#include <boardindex.h>
#include <breaker.h>
#include <configureunitpresenter.h>
#include <datamodel.h>
#include <isettings.h>
#include <mains.h>
#include <presentationmanager.h>

#include <algorithm>
#include <initializer_list>

namespace Model {

namespace {

using App::BoardIndex::isPbm;
using Unit = App::ConfigureUnitPresenter;
using Board = App::ConfigureUnitPresenter::UnitBoards;

// Setting ids of the input contacts; the internal contacts have consecutive ids, so only the first
// is named.
enum ContactSetting {
    InputContactCustomer1String = 154,
    InputContactCustomer2String = 155,
    InputContactInternal1String = 156
};

// A board, or one breaker of it, under its logical id.
struct Ranked
{
    int id;
    int board;
    int breaker;
};

// Ascending ids; equal ids keep the order in which they were collected
// (board order, then breaker order).
void sortById(QVector<Ranked> &list)
{
    // The sort has to be a stable one for that: ids 2, 1, 2 collected from boards A, B, C come out
    // as B, A, C.
    std::stable_sort(list.begin(), list.end(), [](const Ranked &a, const Ranked &b) { return a.id < b.id; });
}

// Collects the plan in one pass. Each add appends to m_list and nothing clears it, so a builder
// serves one build() call; a second would return every entry twice.
class ListBuilder
{
public:
    ListBuilder(DataModel *model, Unit *unit)
        : m_model(model), m_unit(unit)
    {
    }

    QVector<SequentialTestEntry> build();

private:
    // The stored value is turned into the option it stands for, and a non-zero option counts as
    // enabled. For a breaker's setting the caller first adds breakerOffset to the setting id.
    bool option(int board, int setting) const
    {
        return m_unit->optionForValueBoard(Board(board), setting, m_unit->settingValue(Board(board), setting)) != 0;
    }
    int intSetting(int board, int setting) const { return m_unit->settingValue(Board(board), setting).toInt(); }
    int breakerOffset(int board, int breaker) const { return m_unit->getBreakerSettingOffset(Board(board), breaker); }

    void add(int component, int slot, std::initializer_list<int> events)
    {
        for (int event : events)
            m_list.append(SequentialTestEntry{component, slot, event});
    }
    void add(int component, int slot, int event) { m_list.append(SequentialTestEntry{component, slot, event}); }
    // Slot -1 marks events of the board as a whole. The state machine relies on this:
    // stepNextSfmBoards stays in its phase while the slot is -1, and stepPreviousSfmPanelboards
    // takes an event up to 22 as a board-level one, so a new event here must keep to both rules.
    void addBoardEvents(int board) { add(board, -1, {5, 12, 13, 14, 19, 20, 21, 22}); }
    // The breaker ids of a board object, ascending, whose breaker exists.
    QList<int> breakerIds(const model::Mains *object) const
    {
        QList<int> ids;
        for (auto it = object->breakers().cbegin(); it != object->breakers().cend(); ++it) {
            if (object->breaker(it.key()))
                ids.append(it.key());
        }
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    void addInputContacts();
    // The events of a subfeed, or of a breaker of a subfeed panel board.
    void addSfmBreaker(int board, int breaker);

    DataModel *m_model; // not owned
    Unit *m_unit;       // not owned
    bool m_mainsEvents = false;
    QVector<SequentialTestEntry> m_list;
};

// Appends the phases in the order the state machine walks them: system, inputs with the
// transformer, panel boards, subfeed module boards, subfeed panel boards, subfeeds. The machine
// finds the end of a phase by looking at the entry it steps to, so the entries of one phase must
// stay together.
QVector<SequentialTestEntry> ListBuilder::build()
{
    // When set, events 101, 100 and 106 are listed once for the system; otherwise the transformer,
    // the panel boards and the subfeeds get their own sets, numbered from 100, 200 and 300.
    m_mainsEvents = option(App::BoardIndex::SYSTEM, Unit::MainsEventMaster);

    add(App::BoardIndex::SYSTEM, -1, 2);
    if (m_mainsEvents)
        add(App::BoardIndex::SYSTEM, -1, {101, 100, 106});

    if (m_unit->isBoardEnabled(Unit::INPUT_1))
        add(Unit::INPUT_1, 1, {127, 128, 129, 110, 111, 112, 116, 117, 118, 119, 120});
    if (m_unit->isBoardEnabled(Unit::INPUT_2))
        add(Unit::INPUT_2, 2, {130, 131, 132, 133, 134, 135, 121, 122, 123, 124, 125});

    // The first transformer board also carries the unit's own events and
    // the input contacts, whatever the transformer configuration.
    const int xfm = Unit::START_XFM;
    addBoardEvents(xfm);
    addInputContacts();
    if (!m_mainsEvents)
        add(xfm, 0, {101, 100, 106});
    add(xfm, 0, {102, 103, 104});
    if (option(xfm, Unit::NeutralOverCurrentWarningEnabled))
        add(xfm, 0, 113);
    add(xfm, 0, 105);
    if (option(xfm, Unit::XfmrInstalled))
        add(xfm, 0, {107, 108, 109});
    add(xfm, 0, {114, 126});

    QVector<Ranked> pbmPanels;
    for (int b = Unit::START_PBM; b <= Unit::PBMLAST; ++b) {
        if (!m_unit->isBoardEnabled(Board(b)))
            continue;
        if (App::BoardIndex::pbmSide(b) == 0) // the unit and A side board of a module
            addBoardEvents(b);
        // Board events go into the list at once, in board order; the panel's own events wait for
        // the sort by logical panel id. With ids 7 and 3 on two boards, the second board's panel
        // is listed before the first's.
        pbmPanels.append({intSetting(b, Unit::LogicalPanelID), b, 0});
    }
    sortById(pbmPanels);
    for (const Ranked &panel : qAsConst(pbmPanels)) {
        const int b = panel.board;
        const model::Mains *object = m_model->board(b);
        if (!object || !m_unit->isPanelBoard(Board(b)))
            continue;
        if (!m_mainsEvents)
            add(b, 0, {200, 201, 206});
        add(b, 0, {202, 203, 204});
        if (option(b, Unit::NeutralOverCurrentWarningEnabled))
            add(b, 0, 213);
        add(b, 0, {205, 207, 209, 210, 211, 212});
        for (int k : breakerIds(object)) {
            add(b, k, {232, 233, 234});
            const int f = breakerOffset(b, k);
            if (option(b, f + Unit::NeutralOverCurrentWarningEnabled))
                add(b, k, 237);
            if (option(b, f + Unit::NeutralOverCurrentFaultEnabled))
                add(b, k, 236);
        }
    }

    QVector<Ranked> sfmPanels;
    QVector<Ranked> subfeeds;
    for (int b = Unit::START_SFM; b <= Unit::SFMLAST; ++b) {
        if (!m_unit->isBoardEnabled(Board(b)))
            continue;
        const model::Mains *object = m_model->board(b);
        if (!object)
            continue;
        addBoardEvents(b);
        if (m_unit->isPanelBoard(Board(b))) {
            sfmPanels.append({intSetting(b, Unit::LogicalPanelID), b, 0});
            continue;
        }
        // A board that is no panel board is split into its breakers, each ranked by its own
        // logical breaker id, so the subfeeds of one board can end up among those of another.
        for (int k : breakerIds(object))
            subfeeds.append({intSetting(b, breakerOffset(b, k) + Unit::LogicalBreakerID), b, k});
    }
    sortById(sfmPanels);
    sortById(subfeeds);

    for (const Ranked &panel : qAsConst(sfmPanels)) {
        const int b = panel.board;
        if (!m_mainsEvents)
            add(b, 0, {300, 301, 306});
        add(b, 0, {302, 303, 304});
        if (option(b, Unit::NeutralOverCurrentWarningEnabled))
            add(b, 0, 313);
        add(b, 0, {305, 307, 309, 310, 311, 312});
        if (const model::Mains *object = m_model->board(b)) {
            for (int k : breakerIds(object))
                addSfmBreaker(b, k);
        }
    }
    for (const Ranked &subfeed : qAsConst(subfeeds)) {
        // Listed per breaker here, whereas a subfeed panel board gets them once, at slot 0.
        if (!m_mainsEvents)
            add(subfeed.board, subfeed.breaker, {300, 301, 306});
        addSfmBreaker(subfeed.board, subfeed.breaker);
    }
    return m_list;
}

void ListBuilder::addInputContacts()
{
    Pelmora::PresentationManager *pm = m_model->presentationManager();
    const Pelmora::ISettings *settings = pm ? pm->settings() : nullptr;
    // Without settings the plan is built without input contacts.
    if (!settings)
        return;
    auto inUse = [settings](int setting) {
        return settings->optionForValue(setting, settings->settingValue(setting), false, QVariantList()) != 0;
    };
    for (int n = 1; n <= 8; ++n) {
        // Contact 1 reads setting 156 and adds event 600; contact 8 reads 163 and adds 607, which
        // leaves 608 and 609 to the customer contacts.
        if (inUse(InputContactInternal1String + n - 1))
            add(Unit::START_XFM, 0, 599 + n);
    }
    if (inUse(InputContactCustomer1String))
        add(Unit::START_XFM, 0, 608);
    if (inUse(InputContactCustomer2String))
        add(Unit::START_XFM, 0, 609);
}

void ListBuilder::addSfmBreaker(int board, int breaker)
{
    add(board, breaker, {332, 333, 334});
    if (option(board, breakerOffset(board, breaker) + Unit::NeutralOverCurrentWarningEnabled))
        add(board, breaker, 341);
    add(board, breaker, {335, 337, 338, 339, 340});
}

} // namespace

void SequentialEventTestSM::rebuildEventList()
{
    Unit *unit = configureUnit();
    // Without a unit presenter the plan is empty. setEntries also puts the position back before
    // the first entry.
    setEntries(unit ? ListBuilder(m_model, unit).build() : QVector<SequentialTestEntry>());
}

} // namespace Model
