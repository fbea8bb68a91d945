#pragma once

#include "qeldpoints_export.h"

#include <QMetaType>
#include <QSharedPointer>

namespace qel {

class DPointDictionary;

// Hands a dictionary around behind a shared pointer; does not own it.
class QELDPOINTS_EXPORT DictRef
{
public:
    explicit DictRef(DPointDictionary *dictionary = nullptr);

    DictRef &assign(DPointDictionary *dictionary);
    DPointDictionary *dictionary() const { return m_dictionary; }

private:
    DPointDictionary *m_dictionary = nullptr; // not owned
};

} // namespace qel

using DictRefSP = QSharedPointer<qel::DictRef>;
Q_DECLARE_METATYPE(DictRefSP)
