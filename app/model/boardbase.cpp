#include "boardbase.h"

#include "valueranges.h"

namespace model {

BoardBase::BoardBase(const QString &name, const QString &id, int board, QObject *parent)
    : ModelObject(name, id, parent),
      voltageLineToLine(this, QStringLiteral("%.1f"), QStringLiteral("V"), QString(), QString(), QStringLiteral("(x-y)"), QStringLiteral("(y-z)"), QStringLiteral("(z-x)"), WholeDoubleRange),
      voltageLineToNeutral(this, QStringLiteral("%.1f"), QStringLiteral("V"), QString(), QString(), QStringLiteral("(x-n)"), QStringLiteral("(y-n)"), QStringLiteral("(z-n)"), WholeDoubleRange),
      current(this, QStringLiteral("%.0f"), QStringLiteral("A"), QString(), QString(), QStringLiteral("(rms)"), QStringLiteral("(rms)"), QStringLiteral("(rms)"), WholeDoubleRange),
      neutralCurrent(this, QStringLiteral("%.0f"), QStringLiteral("A"), QString(), QString(), WholeDoubleRange),
      groundCurrent(this, QStringLiteral("%.1f"), QStringLiteral("A"), QString(), QString(), WholeDoubleRange),
      apparentPower(this, QStringLiteral("%.0f"), QStringLiteral("kVA"), QString(), QString(), WholeDoubleRange),
      realPower(this, QStringLiteral("%.0f"), QStringLiteral("kW"), QString(), QString(), WholeDoubleRange),
      powerFactorTotal(this, QStringLiteral("%.2f"), QStringLiteral("Abs"), QString(), QString(), WholeDoubleRange),
      frequency(this, QStringLiteral("%.1f"), QStringLiteral("Hz"), QString(), QString(), WholeDoubleRange),
      load(this, QStringLiteral("%.1f"), QStringLiteral("% A"), QString(), QString(), WholeDoubleRange),
      powerFactor(this, QStringLiteral("%.2f"), QStringLiteral("Abs"), QString(), QString(), QStringLiteral("PFx"), QStringLiteral("PFy"), QStringLiteral("PFz"), WholeDoubleRange),
      currentLoad(this, QStringLiteral("%.1f"), QStringLiteral("% A"), QString(), QString(), QStringLiteral("Load x"), QStringLiteral("Load y"), QStringLiteral("Load z"), WholeDoubleRange),
      currentCrestFactor(this, QStringLiteral("%.2f"), QString(), QString(), QString(), QStringLiteral("Ix CF"), QStringLiteral("Iy CF"), QStringLiteral("Iz CF"), WholeDoubleRange),
      voltageThd(this, QStringLiteral("%.1f"), QStringLiteral("%"), QString(), QString(), QStringLiteral("Vx THD"), QStringLiteral("Vy THD"), QStringLiteral("Vz THD"), WholeDoubleRange),
      voltageHarmonic3(this, QStringLiteral("%.1f"), QStringLiteral("%"), QString(), QString(), QStringLiteral("Vx 3HD"), QStringLiteral("Vy 3HD"), QStringLiteral("Vz 3HD"), WholeDoubleRange),
      voltageHarmonic5(this, QStringLiteral("%.1f"), QStringLiteral("%"), QString(), QString(), QStringLiteral("Vx 5HD"), QStringLiteral("Vy 5HD"), QStringLiteral("Vz 5HD"), WholeDoubleRange),
      voltageHarmonic7(this, QStringLiteral("%.1f"), QStringLiteral("%"), QString(), QString(), QStringLiteral("Vx 7HD"), QStringLiteral("Vy 7HD"), QStringLiteral("Vz 7HD"), WholeDoubleRange),
      voltageHarmonic9(this, QStringLiteral("%.1f"), QStringLiteral("%"), QString(), QString(), QStringLiteral("Vx 9HD"), QStringLiteral("Vy 9HD"), QStringLiteral("Vz 9HD"), WholeDoubleRange),
      currentThd(this, QStringLiteral("%.1f"), QStringLiteral("%"), QString(), QString(), QStringLiteral("Ix THD"), QStringLiteral("Iy THD"), QStringLiteral("Iz THD"), WholeDoubleRange),
      currentHarmonic3(this, QStringLiteral("%.1f"), QStringLiteral("%"), QString(), QString(), QStringLiteral("Ix 3HD"), QStringLiteral("Iy 3HD"), QStringLiteral("Iz 3HD"), WholeDoubleRange),
      currentHarmonic5(this, QStringLiteral("%.1f"), QStringLiteral("%"), QString(), QString(), QStringLiteral("Ix 5HD"), QStringLiteral("Iy 5HD"), QStringLiteral("Iz 5HD"), WholeDoubleRange),
      currentHarmonic7(this, QStringLiteral("%.1f"), QStringLiteral("%"), QString(), QString(), QStringLiteral("Ix 7HD"), QStringLiteral("Iy 7HD"), QStringLiteral("Iz 7HD"), WholeDoubleRange),
      currentHarmonic9(this, QStringLiteral("%.1f"), QStringLiteral("%"), QString(), QString(), QStringLiteral("Ix 9HD"), QStringLiteral("Iy 9HD"), QStringLiteral("Iz 9HD"), WholeDoubleRange),
      energy(this, QStringLiteral("%.1f"), QStringLiteral("kWh"), QString(), QString(), WholeDoubleRange),
      peakCurrent(this, QStringLiteral("%.0f"), QStringLiteral("A"), QString(), QString(), QStringLiteral("lx"), QStringLiteral("ly"), QStringLiteral("lz"), WholeDoubleRange),
      peakDemand(this, QStringLiteral("%.0f"), QStringLiteral("kW"), QString(), QString(), WholeDoubleRange),
      board(board)
{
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
    BoardBase::handleLanguageChanged();
}

BoardBase::~BoardBase() = default;

void BoardBase::handleLanguageChanged()
{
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
    ModelObject::handleLanguageChanged();
}

} // namespace model
