/*
 * Sets up the counts and error rates shown for one board and keeps their labels in the current
 * language. The constructor fills the value list, stores the board name and then runs a language
 * pass to set the visible names. The name and the status stand outside the value list and trigger
 * handleChanges() when they change.
 */
#include "candiaghealthparametermodel.h"

#include <limits>

namespace Pelmora {

namespace {

constexpr NumericRange<int> fullIntRange{std::numeric_limits<int>::min(),
                                         std::numeric_limits<int>::max()};
// lowest() is the most negative double; min() would be the smallest positive normal one and shut
// out zero and negative values.
constexpr NumericRange<double> fullDoubleRange{std::numeric_limits<double>::lowest(),
                                               std::numeric_limits<double>::max()};

} // namespace

CanDiagHealthParameterModel::CanDiagHealthParameterModel(QObject *parent, int board,
                                                         const QString &boardName)
    : BaseParameterModel(parent, boardName),
      m_nameValue(this, boardName, QString()),
      m_status(this, QString(), QString(), NumericRange<int>{0, 3}, QString()),
      m_txMsgCount(this, QString(), QString(), fullIntRange, QStringLiteral("/Min")),
      m_rxMsgCount(this, QString(), QString(), fullIntRange, QStringLiteral("/Min")),
      m_txErrors(this, QString(), QString(), fullIntRange, QStringLiteral("/Min")),
      m_rxErrors(this, QString(), QString(), fullIntRange, QStringLiteral("/Min")),
      m_errorRate(this, QStringLiteral("%.2f"), QStringLiteral("%"), QString(), QString(),
                  fullDoubleRange),
      m_coarseErrorRate(this, QStringLiteral("%.2f"), QStringLiteral("%"), QString(), QString(),
                        fullDoubleRange),
      m_board(board)
{
    m_valueList = {&m_txMsgCount, &m_rxMsgCount, &m_txErrors,
                   &m_rxErrors,   &m_errorRate,  &m_coarseErrorRate};
    // The name must be set before handleLanguageChanged() below, which derives the model name from
    // it. Setting it ahead of the connections also avoids a handleChanges() call during
    // construction.
    m_nameValue.setValue(boardName);
    setShowStatus(true);
    connect(&m_nameValue, &Value::changed, this, &BaseParameterModel::handleChanges);
    connect(&m_status, &Value::changed, this, &BaseParameterModel::handleChanges);
    handleLanguageChanged();
}

CanDiagHealthParameterModel::~CanDiagHealthParameterModel() = default;

QString CanDiagHealthParameterModel::lowAccuracySuffix() const
{
    return tr(" Low Accuracy: Low Msg Cnt");
}

void CanDiagHealthParameterModel::setLowAccuracy(bool lowAccuracy)
{
    if (lowAccuracy == m_lowAccuracy)
        return;
    m_errorRate.setSuffix(lowAccuracy ? lowAccuracySuffix() : QString());
    m_lowAccuracy = lowAccuracy;
}

int CanDiagHealthParameterModel::modelStatus() const
{
    return m_status.value();
}

void CanDiagHealthParameterModel::handleLanguageChanged()
{
    // The board name is itself the lookup text for tr(). Only the model name receives the result,
    // so a later language change starts from the untranslated name again.
    setModelName(tr(m_nameValue.value().toLatin1().constData()));
    const auto label = [](Value &value, const QString &text) {
        value.setTranslatedNames(text, text);
    };
    label(m_txMsgCount, tr("TX Message Cnt"));
    label(m_rxMsgCount, tr("RX Message Cnt"));
    label(m_txErrors, tr("TX Errors"));
    label(m_rxErrors, tr("RX Errors"));
    label(m_errorRate, tr("Error Rate"));
    label(m_coarseErrorRate, tr("Coarse Error Rate"));
    // setLowAccuracy() returns early for an unchanged flag, so the translated suffix has to be
    // rebuilt here. This also sets the first suffix, as the flag starts out true.
    m_errorRate.setSuffix(m_lowAccuracy ? lowAccuracySuffix() : QString());
}

} // namespace Pelmora
