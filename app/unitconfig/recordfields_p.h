#pragma once

// Encodings shared by the mappings between a board's settings and its
// device records. Private to the unit configuration.

#include "configureunitpresenter.h"

#include <numberrule.h>
#include <recordtext.h>

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <cmath>
#include <cstddef>
#include <limits>

namespace App {
namespace RecordFields {

using Board = ConfigureUnitPresenter::UnitBoards;

// Current multiplier of a rating in amperes.
constexpr quint16 multiplier(int amperes)
{
    return amperes <= 50 ? 1000 : amperes <= 500 ? 100 : 10;
}

// The peak rating the neutral multiplier is taken from.
inline int neutralRating(int rating)
{
    return int(rating * 1.75 + 0.5);
}

// CtLabel offset of the CT in entry `e` (0..50) of a panel side's CT
// entries: mains, branch group 1, branch group 2, spares.
constexpr int panelCtOffset(int e)
{
    using P = ConfigureUnitPresenter;
    if (e < P::NumPanelMainsCts)
        return P::ctOffset(P::StartPBMCtMainsConfig, e);
    e -= P::NumPanelMainsCts;
    if (e < P::NumPanelBranchCts)
        return P::ctOffset(P::StartBranchCt1Config, e);
    e -= P::NumPanelBranchCts;
    if (e < P::NumPanelBranchCts)
        return P::ctOffset(P::StartBranchCt2Config, e);
    return P::ctOffset(P::StartSpareCtConfig, e - P::NumPanelBranchCts);
}

static_assert(panelCtOffset(5) == 40 && panelCtOffset(6) == 49 && panelCtOffset(27) == 218
              && panelCtOffset(48) == 387 && panelCtOffset(50) == 403);

// CtLabel offset of the CT in entry `e` (0..65) of a subfeed module's CT
// table: the six mains CTs, then five per subfeed.
constexpr int subfeedCtOffset(int e)
{
    using P = ConfigureUnitPresenter;
    if (e < P::NumPanelMainsCts)
        return P::ctOffset(P::StartSFMCtMainsConfig, e);
    e -= P::NumPanelMainsCts;
    return P::ctOffset(P::subfeedCtMarker(e / 5 + 1), e % 5);
}

static_assert(subfeedCtOffset(0) + ConfigureUnitPresenter::CtLabel == 3596
              && subfeedCtOffset(6) + ConfigureUnitPresenter::CtLabel == 3645
              && subfeedCtOffset(11) + ConfigureUnitPresenter::CtLabel == 3686
              && subfeedCtOffset(65) + ConfigureUnitPresenter::CtLabel == 4128);

// A one-decimal value in tenths: the half step is added before the value is
// cut. `singleSum` rounds the sum to single precision first, as the
// metering update percentage is computed.
inline quint16 tenths(double value, double halfStep, bool singleSum)
{
    double sum = value + halfStep;
    if (singleSum)
        sum = double(float(sum));
    // Clamped to the field first: an absurd stored number (or NaN) has no
    // integer to be cut to.
    const double scaled = sum * 10.0;
    if (!(scaled > 0.0))
        return 0;
    return scaled >= 65535.0 ? quint16(65535) : quint16(int(scaled));
}

// A number for an unsigned record field of type T: saturated at the field's
// ends, never wrapped. NaN gives 0.
template<typename T>
T saturated(double value)
{
    constexpr T top = std::numeric_limits<T>::max();
    if (!(value > 0.0))
        return T(0);
    return value >= double(top) ? top : T(value);
}

// A setting's number as a record takes a whole number: its whole part, the
// fraction cut (a rating held as 100.5 A is 100 A), however it is spelled;
// 0 for a value that is no number.
inline double wholePart(const QVariant &value)
{
    double number = 0;
    return Pelmora::NumberRule::read(value, &number) ? std::trunc(number) : 0.0;
}

// wholePart as an int, saturated at the int's ends.
inline int wholeNumber(const QVariant &value)
{
    const double number = wholePart(value);
    return number <= double(std::numeric_limits<int>::min()) ? std::numeric_limits<int>::min()
            : number >= double(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                : int(number);
}

// A setting's value for a record field: its whole part, saturated.
template<typename T>
T saturated(const QVariant &value)
{
    return saturated<T>(wholePart(value));
}

// A four-bit part of a breaker's pole byte.
inline quint8 nibble(const QVariant &value)
{
    return qMin(saturated<quint8>(value), quint8(0x0F));
}

// The text's UTF-8 bytes, cut so that the field keeps its terminating zero
// and no character is split.
template<std::size_t N>
void setText(char (&field)[N], const QString &text)
{
    setRecordUtf8(field, text);
}

// The pending value of a setting when the change list holds one.
inline bool isPending(const QVariantList &changedVals, int setting)
{
    return setting >= 0 && setting < changedVals.size() && changedVals.at(setting).isValid();
}

// Puts a value into a change list, which grows to hold it.
inline void setPending(QVariantList &changedVals, int setting, const QVariant &value)
{
    while (changedVals.size() <= setting)
        changedVals.append(QVariant());
    changedVals[setting] = value;
}

// A board's settings as a validation sees them: pending values first, then
// the stored ones; the SYSTEM forms read the system board.
class Effective
{
public:
    Effective(const ConfigureUnitPresenter &presenter, Board board, const QVariantList &changedVals)
        : m_presenter(presenter)
        , m_board(board)
        , m_changed(changedVals)
    {
    }

    Board board() const { return m_board; }
    bool pending(int setting) const { return isPending(m_changed, setting); }

    QVariant value(Board source, int setting, bool consult = true) const
    {
        if (consult && pending(setting))
            return m_changed.at(setting);
        return m_presenter.settingValue(source, setting);
    }
    QVariant value(int setting) const { return value(m_board, setting); }
    QVariant system(int setting) const { return value(ConfigureUnitPresenter::SYSTEM, setting); }

    int option(Board source, int setting, bool consult = true) const
    {
        return m_presenter.optionForValueBoard(source, setting, value(source, setting, consult));
    }
    int option(int setting) const { return option(m_board, setting); }
    int systemOption(int setting) const { return option(ConfigureUnitPresenter::SYSTEM, setting); }

    quint16 flag(Board source, int setting, bool consult = true) const
    {
        return quint16(option(source, setting, consult) & 1);
    }
    quint16 flag(int setting) const { return flag(m_board, setting); }
    quint16 systemFlag(int setting) const { return flag(ConfigureUnitPresenter::SYSTEM, setting); }

    int integer(Board source, int setting, bool consult = true) const
    {
        return wholeNumber(value(source, setting, consult));
    }
    int integer(int setting) const { return integer(m_board, setting); }
    int systemInteger(int setting) const { return integer(ConfigureUnitPresenter::SYSTEM, setting); }

    QString text(int setting) const { return value(setting).toString(); }

    // The value for a record field of type T, saturated at its ends.
    template<typename T>
    T field(Board source, int setting, bool consult = true) const
    {
        return saturated<T>(value(source, setting, consult));
    }
    template<typename T>
    T field(int setting) const
    {
        return field<T>(m_board, setting);
    }
    template<typename T>
    T systemField(int setting) const
    {
        return field<T>(ConfigureUnitPresenter::SYSTEM, setting);
    }

private:
    const ConfigureUnitPresenter &m_presenter;
    Board m_board;
    const QVariantList &m_changed;
};

} // namespace RecordFields
} // namespace App
