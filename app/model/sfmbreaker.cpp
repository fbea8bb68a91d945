/*
 * Builds a breaker whose value list mixes its own readings with pointers to voltage and frequency
 * values of its board. The base class sets up the common breaker values first; the constructor
 * then adds the subfeed readings, replaces the list and names the new members. Since the board's
 * values are shared and not copied, the list is good only while the board exists.
 */
#include "sfmbreaker.h"

#include "boardbase.h"
#include "logging.h"
#include "valueranges.h"

namespace model {

// Constructor arguments of a value with format and unit, empty names and the
// whole range; the triples carry no per-phase labels.
#define VCE_SUBFEED_TRIPLE(format, unit)                                                        \
    this, QStringLiteral(format), unit, QString(), QString(), QString(), QString(), QString(),  \
            WholeDoubleRange
// The single values need two empty names where the triples above need five empty strings.
#define VCE_SUBFEED_DOUBLE(format, unit)                                                        \
    this, QStringLiteral(format), QStringLiteral(unit), QString(), QString(), WholeDoubleRange

SFMBreaker::SFMBreaker(const QString &name, const QString &id, int number, QObject *parent)
    : Breaker(name, id, number, parent),
      subfeedNeutralCurrent(VCE_SUBFEED_DOUBLE("%.0f", "A")),
      groundCurrent(VCE_SUBFEED_DOUBLE("%.1f", "A")),
      apparentPower(VCE_SUBFEED_DOUBLE("%.0f", "kVA")),
      phasePowerFactor(VCE_SUBFEED_TRIPLE("%.2f", QStringLiteral("Abs"))),
      currentThd(VCE_SUBFEED_TRIPLE("%.1f", QStringLiteral("%"))),
      currentHarmonic3(VCE_SUBFEED_TRIPLE("%.1f", QStringLiteral("%"))),
      currentHarmonic5(VCE_SUBFEED_TRIPLE("%.1f", QStringLiteral("%"))),
      currentHarmonic7(VCE_SUBFEED_TRIPLE("%.1f", QStringLiteral("%"))),
      currentHarmonic9(VCE_SUBFEED_TRIPLE("%.1f", QStringLiteral("%"))),
      currentCrestFactor(VCE_SUBFEED_TRIPLE("%.2f", QString()))
{
    // The cast gives null for a null parent as well as for a parent of another class, and both are
    // handled alike.
    auto *board = qobject_cast<BoardBase *>(parent);
    if (!board)
        qCWarning(lcModel) << "subfeed breaker" << id
                           << "has no board object; it lists only its own values";
    // Board entries are null without a board and are dropped below.
    const QList<Pelmora::Value *> listed = {
        &current,
        &subfeedNeutralCurrent,
        &groundCurrent,
        &currentLoad,
        board ? &board->voltageLineToLine : nullptr,
        board ? &board->voltageLineToNeutral : nullptr,
        board ? &board->frequency : nullptr,
        &realPower,
        &apparentPower,
        &phasePowerFactor,
        &powerFactor,
        &energy,
        &peakCurrent,
        &peakDemand,
        &currentThd,
        &currentHarmonic3,
        &currentHarmonic5,
        &currentHarmonic7,
        &currentHarmonic9,
        &currentCrestFactor,
        board ? &board->voltageThd : nullptr,
        board ? &board->voltageHarmonic3 : nullptr,
        board ? &board->voltageHarmonic5 : nullptr,
        board ? &board->voltageHarmonic7 : nullptr,
        board ? &board->voltageHarmonic9 : nullptr,
    };
    // The base constructor has already listed the values of a branch breaker. Without this they
    // would stay in front, and those named again below would appear twice.
    values.clear();
    // With a board 25 entries remain; without one the eight board entries drop out and 17 are
    // left.
    for (Pelmora::Value *value : listed) {
        if (value)
            values.append(value);
    }
    // Comes after the members are built, as they start with empty names.
    SFMBreaker::handleLanguageChanged();
}

#undef VCE_SUBFEED_TRIPLE
#undef VCE_SUBFEED_DOUBLE

SFMBreaker::~SFMBreaker() = default;

void SFMBreaker::handleLanguageChanged()
{
    // The values borrowed from the board are not named here, since they belong to the board.
    setNames(subfeedNeutralCurrent, tr("Neutral Current"));
    setNames(groundCurrent, tr("Ground Current"));
    setNames(apparentPower, tr("Apparent Power"));
    setNames(phasePowerFactor, tr("Power Factor"));
    setNames(currentThd, tr("iTHD"));
    setNames(currentHarmonic3, tr("i 3rd Harmonic"));
    setNames(currentHarmonic5, tr("i 5th Harmonic"));
    setNames(currentHarmonic7, tr("i 7th Harmonic"));
    setNames(currentHarmonic9, tr("i 9th Harmonic"));
    setNames(currentCrestFactor, tr("Current Crest Factor"));
    // The base version covers the values that this class inherits, such as the current and the
    // energy.
    Breaker::handleLanguageChanged();
}

} // namespace model
