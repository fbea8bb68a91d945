/*
 * Sets up the values of a transformer board on top of the Mains base. The constructor formats the
 * three values added here, puts them with the inherited ones into the values list, and then names
 * them. A language change runs the same naming again, so construction and translation share one
 * path.
 */
#include "xfm.h"

#include "valueranges.h"

namespace model {

XFM::XFM(const QString &name, const QString &id, int board, QObject *parent)
    : Mains(name, id, board, parent),
      inputVoltageLineToLine(this, QStringLiteral("%.1f"), QStringLiteral("V"), QString(),
                             QString(), QStringLiteral("(a-b)"), QStringLiteral("(b-c)"),
                             QStringLiteral("(c-a)"), WholeDoubleRange),
      kFactor(this, QStringLiteral("%.1f"), QString(), QString(), QString(),
              QStringLiteral("Ix Kfactor"), QStringLiteral("Iy Kfactor"),
              QStringLiteral("Iz Kfactor"), WholeDoubleRange),
      kFactorTotal(this, QStringLiteral("%.1f"), QString(), QString(), QString(),
                   WholeDoubleRange)
{
    // The base is fully constructed by now, so this replaces the unit it gave the load.
    load.setUnit(QStringLiteral("% kVA"));
    // The list holds addresses of members, inherited ones included, so it is good only as long as
    // this object. A value added to the class has to be entered here as well.
    values = {&inputVoltageLineToLine,
              &voltageLineToLine,
              &voltageLineToNeutral,
              &current,
              &neutralCurrent,
              &groundCurrent,
              &currentLoad,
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
              &kFactor,
              &kFactorTotal,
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
    XFM::handleLanguageChanged();
}

XFM::~XFM() = default;

void XFM::handleLanguageChanged()
{
    // The base goes first, so that the output voltage names set below are the ones that remain.
    Mains::handleLanguageChanged();
    setNames(inputVoltageLineToLine, tr("Input Voltage (L-L)"));
    setNames(voltageLineToLine, tr("Output Voltage (L-L)"));
    setNames(voltageLineToNeutral, tr("Output Voltage (L-N)"));
    setNames(kFactor, tr("K-Factor"));
    setNames(kFactorTotal, tr("K-Factor Total"));
}

} // namespace model
