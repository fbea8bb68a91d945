/*
 * Keeps a plain pointer, so the dictionary must outlive its use.
 */
#include "dictref.h"

namespace qel {

DictRef::DictRef(DPointDictionary *dictionary)
    : m_dictionary(dictionary)
{
}

DictRef &DictRef::assign(DPointDictionary *dictionary)
{
    m_dictionary = dictionary;
    return *this;
}

} // namespace qel
