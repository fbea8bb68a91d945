#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace Pelmora {

class ISettings;

// One group of an imported file, as a presenter's restoreSettings() reads
// its own part back: each value that is there, and a line in `notTaken` for
// each one the presenter does not take.
class RestoredGroup
{
public:
    // All are used, not owned.
    RestoredGroup(const ISettings &source, const QString &group, QStringList *notTaken);

    // The value under `key`; invalid when the file has none.
    QVariant value(const QString &key) const;
    // The position of the value's text among `options`; none when the file
    // has no value, or when no option is that text (named as not taken).
    std::optional<int> option(const QString &key, const QStringList &options) const;
    // The value as a whole number that `accepted` holds true for; none when
    // the file has no value, or when it is no such number (named as not
    // taken).
    std::optional<int> number(const QString &key, const std::function<bool(int)> &accepted) const;
    // Names the value under `key` as not taken.
    void refuse(const QString &key, const QVariant &value) const;
    // Names, as not taken because the user may not change them, the values
    // the file has that differ from what the unit shows (`shown`, by key, as
    // its export writes them).
    void refuseChanges(const QVariantMap &shown) const;

private:
    const ISettings &m_source;
    QString m_group;
    QStringList *m_notTaken;
};

} // namespace Pelmora
