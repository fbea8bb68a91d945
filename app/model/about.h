#pragma once

#include "modelobject.h"

#include <array>

namespace model {

class CommCardObject;

// The firmware versions of the unit's components and its two
// communication cards.
class About : public ModelObject
{
    Q_OBJECT
public:
    static constexpr int ComponentCount = 24;
    static constexpr int VersionSlots = 5;

    explicit About(QObject *parent);
    ~About() override;

public Q_SLOTS:
    void handleLanguageChanged() override;

public:
    // versions[component][slot]; the component index is the record index of
    // the component version records and what moduleIndexForBoard() gives.
    std::array<std::array<Pelmora::StringValue *, VersionSlots>, ComponentCount> versions{};
    QList<CommCardObject *> commCards; // owned
};

} // namespace model
