/*
 * Narrows a Mains board to its voltage and frequency values and builds its display name from the
 * stored name and two flags.
 */
#include "input.h"

namespace model {

Input::Input(const QString &name, const QString &id, int board, QObject *parent)
    : Mains(name, id, board, parent),
      inputIndex(board - 1),
      activeInput(this, QString(), QString()),
      dualInput(this, QString(), QString())
{
    // Replaces the full list set by BoardBase; the other values still exist as members.
    values = {&voltageLineToLine, &frequency,        &voltageThd,      &voltageHarmonic3,
              &voltageHarmonic5,  &voltageHarmonic7, &voltageHarmonic9};
    Input::handleLanguageChanged();
    // Both flags are part of the shown name.
    connect(&activeInput, &Pelmora::Value::changed, &nameValue, &Pelmora::Value::changed);
    connect(&dualInput, &Pelmora::Value::changed, &nameValue, &Pelmora::Value::changed);
}

Input::~Input() = default;

QString Input::name() const
{
    QString text = Mains::name();
    // The active mark needs a dual input. Board 2 named "Input" reads "Input 2 (Active)" when both
    // flags are set, and plain "Input" without dualInput.
    if (!dualInput.value())
        return text;
    text += QStringLiteral(" %1").arg(inputIndex + 1);
    if (activeInput.value())
        text += tr(" (Active)");
    return text;
}

} // namespace model
