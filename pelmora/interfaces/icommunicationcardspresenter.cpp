/*
 * Describes the nine fields of a communication card to a settings view. Types, labels and options
 * come from one static table indexed by CardField, the text rules come from a switch over the same
 * enum, and the field values are left to the subclass. The table holds source texts that are
 * translated on each request, so a language change needs no rebuild here. The index of the
 * selected card is the only state an object of this class keeps.
 */
#include "icommunicationcardspresenter.h"

#include "ipv4text.h"
#include "presenterregistration.h"

#include <QCoreApplication>

namespace Pelmora {

namespace {

// Must equal the context written in the translation marks below. The texts are filed under that
// context, and a lookup under another one would return the source text untranslated.
const char translationContext[] = "ICommunicationCardsPresenter";

// One row of the field table. The label and values are untranslated source texts, and values is
// empty unless the type is combo.
struct CardFieldInfo
{
    const char *label;
    const char *type;
    QStringList values;
};

// Returns a reference to static data, so it stays valid after the call. A field outside the enum
// gets the empty entry, which spares the callers a range check.
const CardFieldInfo &fieldInfo(int field)
{
    static const CardFieldInfo none{"", "", {}};
    // The field number is the index, so rows must keep the order of CardField: NetworkMode is 5
    // and finds the sixth row, with Static, DHCP and BOOTP. A new enum value needs a row at the
    // same position.
    static const CardFieldInfo fields[] = {
        {QT_TRANSLATE_NOOP("ICommunicationCardsPresenter", "Operating State"), "combo",
         {QStringLiteral(QT_TRANSLATE_NOOP("ICommunicationCardsPresenter", "Unknown")),
          QStringLiteral(QT_TRANSLATE_NOOP("ICommunicationCardsPresenter", "Normal")),
          QStringLiteral(QT_TRANSLATE_NOOP("ICommunicationCardsPresenter", "Reboot Required")),
          QStringLiteral(QT_TRANSLATE_NOOP("ICommunicationCardsPresenter", "Reboot In Progress"))}},
        {QT_TRANSLATE_NOOP("ICommunicationCardsPresenter", "Node ID"), "text", {}},
        {QT_TRANSLATE_NOOP("ICommunicationCardsPresenter", "Firmware Version"), "text", {}},
        {QT_TRANSLATE_NOOP("ICommunicationCardsPresenter", "Serial Number"), "text", {}},
        {QT_TRANSLATE_NOOP("ICommunicationCardsPresenter", "MAC Address"), "text", {}},
        {QT_TRANSLATE_NOOP("ICommunicationCardsPresenter", "Network Mode"), "combo",
         {QStringLiteral(QT_TRANSLATE_NOOP("ICommunicationCardsPresenter", "Static")),
          QStringLiteral(QT_TRANSLATE_NOOP("ICommunicationCardsPresenter", "DHCP")),
          QStringLiteral(QT_TRANSLATE_NOOP("ICommunicationCardsPresenter", "BOOTP"))}},
        {QT_TRANSLATE_NOOP("ICommunicationCardsPresenter", "IPv4 Address"), "ipv4", {}},
        {QT_TRANSLATE_NOOP("ICommunicationCardsPresenter", "IPv4 Subnet Mask"), "ipv4", {}},
        {QT_TRANSLATE_NOOP("ICommunicationCardsPresenter", "IPv4 Default Gateway"), "ipv4", {}},
    };
    // NumCardFields is 9, so 0 to 8 pass, while -1 and 9 both get the empty entry.
    if (field < 0 || field >= ICommunicationCardsPresenter::NumCardFields)
        return none;
    return fields[field];
}

} // namespace

ICommunicationCardsPresenter::ICommunicationCardsPresenter()
{
    registerPresenterType<ICommunicationCardsPresenter>("ICommunicationCardsPresenter");
}

ICommunicationCardsPresenter::~ICommunicationCardsPresenter() = default;

void ICommunicationCardsPresenter::setSelectedCard(int index)
{
    // An index of -1 is handled like any other, so passing it clears the selection and signals the
    // change.
    if (index == m_selectedCard)
        return;
    m_selectedCard = index;
    Q_EMIT selectedCardChanged(index);
}

int ICommunicationCardsPresenter::selectedCard() const
{
    return m_selectedCard;
}

QVariantList ICommunicationCardsPresenter::commSettingsFields() const
{
    QVariantList fields;
    for (int field = 0; field < NumCardFields; ++field)
        fields.append(field);
    return fields;
}

QString ICommunicationCardsPresenter::settingType(int field) const
{
    return QString::fromLatin1(fieldInfo(field).type);
}

QString ICommunicationCardsPresenter::settingLabel(int field) const
{
    const char *label = fieldInfo(field).label;
    // An out-of-range field has an empty label and gets an empty string without a translation
    // lookup.
    return *label ? QCoreApplication::translate(translationContext, label) : QString();
}

QStringList ICommunicationCardsPresenter::optionsForSetting(int field) const
{
    QStringList options;
    // The source texts are plain ASCII, so toLatin1() loses nothing, and its temporary buffer
    // lives until translate() has returned.
    for (const QString &value : valuesForSetting(field))
        options.append(QCoreApplication::translate(translationContext, value.toLatin1().constData()));
    return options;
}

QStringList ICommunicationCardsPresenter::valuesForSetting(int field) const
{
    // The untranslated choices, in the same order as optionsForSetting(), so one index serves both
    // lists: index 1 of NetworkMode is DHCP here and its translation there.
    return fieldInfo(field).values;
}

QString ICommunicationCardsPresenter::suffixForSetting(int) const
{
    return {};
}

int ICommunicationCardsPresenter::visibilitySetting(int) const
{
    return -1;
}

double ICommunicationCardsPresenter::minimumValue(int) const
{
    // Both limits are -1 for every field, as the table has combo, text and ipv4 rows but no
    // numeric ones.
    return -1;
}

double ICommunicationCardsPresenter::maximumValue(int) const
{
    return -1;
}

QVariant ICommunicationCardsPresenter::visibilityValue(int) const
{
    return {};
}

QVariant ICommunicationCardsPresenter::valueForOption(int field, int optionIndex) const
{
    const QStringList options = optionsForSetting(field);
    // An option's value is its translated text. For NetworkMode, index 2 gives the BOOTP text and
    // index 3 an invalid QVariant.
    if (optionIndex < 0 || optionIndex >= options.size())
        return {};
    return options.at(optionIndex);
}

int ICommunicationCardsPresenter::optionForValue(int field, const QVariant &value) const
{
    // Compares with the translated texts, so the value has to be in the current language, as
    // valueForOption() returns it. A value that matches no option gives -1.
    return optionsForSetting(field).indexOf(value.toString());
}

QVariant ICommunicationCardsPresenter::params(int) const
{
    return {};
}

bool ICommunicationCardsPresenter::readOnly(int) const
{
    // A subclass that lets a field be edited has to override this as well as implement
    // setSettingValue().
    return true;
}

QString ICommunicationCardsPresenter::regExValidator(int) const
{
    return {};
}

QString ICommunicationCardsPresenter::textRefusal(int field, const QString &text) const
{
    switch (field) {
    case Ipv4Address:
    case Ipv4DefaultGateway:
        return isDottedIpv4(text) ? QString()
                                  : QCoreApplication::translate("ICommunicationCardsPresenter", "not an IPv4 address");
    case Ipv4SubnetMask:
        return isContiguousNetmask(text)
                ? QString()
                : QCoreApplication::translate("ICommunicationCardsPresenter", "not a contiguous subnet mask");
    default:
        return {};
    }
}

int ICommunicationCardsPresenter::decimals(int) const
{
    return 0;
}

QList<int> ICommunicationCardsPresenter::settingsToUpdate(int) const
{
    return {};
}

QVariant ICommunicationCardsPresenter::settingValueUpdated(int, int, const QVariant &, const QVariantList &) const
{
    return {};
}

} // namespace Pelmora
