/*
 * Gives the values of the link their ranges once, and their names and texts again on each language
 * change. The constructor builds the members with empty names and then runs handleLanguageChanged,
 * so a later change of language takes the same path as the first naming. A new value needs an
 * entry in both places.
 */
#include "orsana.h"

namespace model {

Orsana::Orsana(QObject *parent)
    : ModelObject(parent),
      optionPresent(this, QString(), QString(), tr("Present"), tr("Not present")),
      optionEnabled(this, QString(), QString()),
      emergency(this, QString(), QString()),
      operationMode(this, QString(), QString(), tr("Sampling"), tr("Service")),
      nextScheduledCall(this, QString(), QString()),
      callRescheduledCountdown(this, QString(), QString(), {0, 65535}, QString()),
      connectionStatus(this, QString(), QString(), {0, 9}),
      callType(this, QString(), QString(), {0, 4})
{
    // Named with its class because a constructor does not dispatch to an override in a derived
    // class.
    Orsana::handleLanguageChanged();
}

Orsana::~Orsana() = default;

void Orsana::handleLanguageChanged()
{
    ModelObject::handleLanguageChanged();
    // This call takes a long and a short text, where setNames is given one.
    optionPresent.setTranslatedNames(tr("Orsana.net option present"), tr("Option present"));
    optionEnabled.setTranslatedNames(tr("Orsana.net option enabled"), tr("Option enabled"));
    setNames(emergency, tr("Emergency"));
    setNames(operationMode, tr("Operation mode"));
    setNames(nextScheduledCall, tr("Next scheduled call"));
    setNames(callRescheduledCountdown, tr("Call rescheduled countdown"));
    connectionStatus.setTranslatedNames(tr("Ups connection status"), tr("Connection status"));
    setNames(callType, tr("Call Type"));

    optionPresent.setTrueFalse(tr("Present"), tr("Not present"));
    operationMode.setTrueFalse(tr("Sampling"), tr("Service"));
    // The two flags with the value class's own texts follow the language too.
    const QString enabled = Pelmora::BooleanValue::tr("Enabled");
    // The lookup runs in the translation context of BooleanValue, not of Orsana.
    const QString disabled = Pelmora::BooleanValue::tr("Disabled");
    optionEnabled.setTrueFalse(enabled, disabled);
    emergency.setTrueFalse(enabled, disabled);

    // Ten texts for the range 0 to 9 set in the constructor; range and list have to change
    // together.
    connectionStatus.setTexts({
        tr("Not Connected"),
        tr("Waiting for connection"),
        tr("Connected"),
        tr("ORSANA.net data sending in progress - stage 1"),
        tr("ORSANA.net data sending in progress - stage 2"),
        tr("ORSANA.net quick data transfer in progress"),
        tr("Ups Online Session in progress"),
        tr("Closing connection"),
        tr("Call delayed"),
        tr("Sending measures"),
    });
    // Five texts for the range 0 to 4.
    callType.setTexts({tr("Undefined"), tr("Emergency call"), tr("Routine Call"), tr("Manual Call"),
                       tr("Buffer full call")});
}

} // namespace model
