/*
 * Builds the metering values a board carries and gives them their names. Formats, units and
 * per-phase labels are fixed when the board is constructed and are not translated; names come from
 * tr() and are written again on each language change. The constructor passes name and id to
 * ModelObject, points the inherited values list at the members and then names them. A language
 * change names the metering values first and goes on to ModelObject for the values kept there.
 */
#include "boardbase.h"

#include "valueranges.h"

namespace model {

// Constructor arguments of a value with format, unit, per-phase labels,
// empty names and the whole range.
#define VCE_BOARD_TRIPLE(format, unit, label1, label2, label3)                                  \
    this, QStringLiteral(format), unit, QString(), QString(), QStringLiteral(label1),          \
            QStringLiteral(label2), QStringLiteral(label3), WholeDoubleRange
// Wraps the unit in QStringLiteral itself, so callers pass a bare literal. The triple macro takes
// a finished QString expression instead, because currentCrestFactor has no unit and passes
// QString().
#define VCE_BOARD_DOUBLE(format, unit)                                                          \
    this, QStringLiteral(format), QStringLiteral(unit), QString(), QString(), WholeDoubleRange

// Each macro expands to a whole argument list that begins with this, which makes the board the
// parent of the value. Read as printf formats, they differ in decimals: 3.24 gives 3 with the
// neutral current's "%.0f" and 3.2 with the ground current's "%.1f".
BoardBase::BoardBase(const QString &name, const QString &id, int board, QObject *parent)
    : ModelObject(name, id, parent),
      voltageLineToLine(VCE_BOARD_TRIPLE("%.1f", QStringLiteral("V"), "(x-y)", "(y-z)", "(z-x)")),
      voltageLineToNeutral(VCE_BOARD_TRIPLE("%.1f", QStringLiteral("V"),
                       "(x-n)", "(y-n)", "(z-n)")),
      current(VCE_BOARD_TRIPLE("%.0f", QStringLiteral("A"), "(rms)", "(rms)", "(rms)")),
      neutralCurrent(VCE_BOARD_DOUBLE("%.0f", "A")),
      groundCurrent(VCE_BOARD_DOUBLE("%.1f", "A")),
      apparentPower(VCE_BOARD_DOUBLE("%.0f", "kVA")),
      realPower(VCE_BOARD_DOUBLE("%.0f", "kW")),
      powerFactorTotal(VCE_BOARD_DOUBLE("%.2f", "Abs")),
      frequency(VCE_BOARD_DOUBLE("%.1f", "Hz")),
      load(VCE_BOARD_DOUBLE("%.1f", "% A")),
      powerFactor(VCE_BOARD_TRIPLE("%.2f", QStringLiteral("Abs"), "PFx", "PFy", "PFz")),
      currentLoad(VCE_BOARD_TRIPLE("%.1f", QStringLiteral("% A"), "Load x", "Load y", "Load z")),
      currentCrestFactor(VCE_BOARD_TRIPLE("%.2f", QString(), "Ix CF", "Iy CF", "Iz CF")),
      voltageThd(VCE_BOARD_TRIPLE("%.1f", QStringLiteral("%"), "Vx THD", "Vy THD", "Vz THD")),
      voltageHarmonic3(VCE_BOARD_TRIPLE("%.1f", QStringLiteral("%"), "Vx 3HD", "Vy 3HD", "Vz 3HD")),
      voltageHarmonic5(VCE_BOARD_TRIPLE("%.1f", QStringLiteral("%"), "Vx 5HD", "Vy 5HD", "Vz 5HD")),
      voltageHarmonic7(VCE_BOARD_TRIPLE("%.1f", QStringLiteral("%"), "Vx 7HD", "Vy 7HD", "Vz 7HD")),
      voltageHarmonic9(VCE_BOARD_TRIPLE("%.1f", QStringLiteral("%"), "Vx 9HD", "Vy 9HD", "Vz 9HD")),
      currentThd(VCE_BOARD_TRIPLE("%.1f", QStringLiteral("%"), "Ix THD", "Iy THD", "Iz THD")),
      currentHarmonic3(VCE_BOARD_TRIPLE("%.1f", QStringLiteral("%"), "Ix 3HD", "Iy 3HD", "Iz 3HD")),
      currentHarmonic5(VCE_BOARD_TRIPLE("%.1f", QStringLiteral("%"), "Ix 5HD", "Iy 5HD", "Iz 5HD")),
      currentHarmonic7(VCE_BOARD_TRIPLE("%.1f", QStringLiteral("%"), "Ix 7HD", "Iy 7HD", "Iz 7HD")),
      currentHarmonic9(VCE_BOARD_TRIPLE("%.1f", QStringLiteral("%"), "Ix 9HD", "Iy 9HD", "Iz 9HD")),
      energy(VCE_BOARD_DOUBLE("%.1f", "kWh")),
      peakCurrent(VCE_BOARD_TRIPLE("%.0f", QStringLiteral("A"), "lx", "ly", "lz")),
      peakDemand(VCE_BOARD_DOUBLE("%.0f", "kW")),
      board(board)
{
    // Assigned rather than appended, so this order, not the declaration order, is that of the
    // list. A derived class may assign its own selection afterwards, as Input does. The pointers
    // refer to members and are valid only as long as the board.
    values = {&current,
              &neutralCurrent,
              &groundCurrent,
              &currentLoad,
              &voltageLineToLine,
              &voltageLineToNeutral,
              &frequency,
              &realPower,
              &apparentPower,
              &load,
              &powerFactor,
              &powerFactorTotal,
              &energy,
              &peakCurrent,
              &peakDemand,
              &currentCrestFactor,
              &currentThd,
              &currentHarmonic3,
              &currentHarmonic5,
              &currentHarmonic7,
              &currentHarmonic9,
              &voltageThd,
              &voltageHarmonic3,
              &voltageHarmonic5,
              &voltageHarmonic7,
              &voltageHarmonic9};
    // Virtual calls made during construction do not reach overrides in derived classes; the
    // qualified name makes that plain. The members must all exist by now, which is why this runs
    // in the body.
    BoardBase::handleLanguageChanged();
}

#undef VCE_BOARD_TRIPLE
#undef VCE_BOARD_DOUBLE

// The values are destroyed as members before the QObject base deletes its remaining children; each
// leaves its parent's child list on the way, so none is deleted twice.
BoardBase::~BoardBase() = default;

void BoardBase::handleLanguageChanged()
{
    // Only names are written here, so readings, units and phase labels survive a language change.
    setNames(voltageLineToLine, tr("Voltage (L-L)"));
    setNames(voltageLineToNeutral, tr("Voltage (L-N)"));
    setNames(current, tr("Current"));
    setNames(neutralCurrent, tr("Neutral Current"));
    setNames(groundCurrent, tr("Ground Current"));
    setNames(apparentPower, tr("Apparent Power"));
    setNames(realPower, tr("Real Power"));
    setNames(powerFactorTotal, tr("Power Factor Total"));
    setNames(frequency, tr("Frequency"));
    setNames(load, tr("Load"));
    setNames(powerFactor, tr("Power Factor"));
    setNames(currentLoad, tr("Current Load"));
    setNames(currentCrestFactor, tr("Current Crest Factor"));
    setNames(voltageThd, tr("vTHD"));
    setNames(voltageHarmonic3, tr("v 3rd Harmonic"));
    setNames(voltageHarmonic5, tr("v 5th Harmonic"));
    setNames(voltageHarmonic7, tr("v 7th Harmonic"));
    setNames(voltageHarmonic9, tr("v 9th Harmonic"));
    setNames(currentThd, tr("iTHD"));
    setNames(currentHarmonic3, tr("i 3rd Harmonic"));
    setNames(currentHarmonic5, tr("i 5th Harmonic"));
    setNames(currentHarmonic7, tr("i 7th Harmonic"));
    setNames(currentHarmonic9, tr("i 9th Harmonic"));
    setNames(energy, tr("Energy"));
    setNames(peakCurrent, tr("Peak Current"));
    setNames(peakDemand, tr("Peak Demand"));
    // Without this call the name, state and event count values would keep their labels in the
    // previous language.
    ModelObject::handleLanguageChanged();
}

} // namespace model
