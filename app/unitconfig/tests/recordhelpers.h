#pragma once

// Helpers of the tests that look at the device records the unit
// configuration builds.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <utility>

// The offsets at which two records differ, with both bytes; empty when they
// are equal.
template<typename Record>
QString byteDiff(const Record &actual, const Record &expected)
{
    const auto *a = reinterpret_cast<const unsigned char *>(&actual);
    const auto *e = reinterpret_cast<const unsigned char *>(&expected);
    QStringList diffs;
    for (std::size_t i = 0; i < sizeof(Record); ++i) {
        if (a[i] != e[i])
            diffs << QStringLiteral("byte %1 is %2, not %3").arg(i).arg(a[i]).arg(e[i]);
    }
    if (diffs.size() > 12)
        diffs = diffs.mid(0, 12) << QStringLiteral("...");
    return diffs.join(QStringLiteral("; "));
}

// The same, without the check word that the data store writes.
template<typename Record>
QString recordDiff(Record actual, Record expected)
{
    actual.fcs = 0;
    expected.fcs = 0;
    return byteDiff(actual, expected);
}

// A changed-values list holding the given entries, invalid elsewhere.
inline QVariantList changes(std::initializer_list<std::pair<int, QVariant>> entries)
{
    int size = 0;
    for (const auto &entry : entries)
        size = std::max(size, entry.first + 1);
    QVariantList list;
    for (int i = 0; i < size; ++i)
        list.append(QVariant());
    for (const auto &entry : entries)
        list[entry.first] = entry.second;
    return list;
}
