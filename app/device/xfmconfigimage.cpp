/*
 * Holds working copies of the transformer records and moves them to and from the shared store
 * through ConfigImageRecord. Setters change only the copy; a commit is what writes it out. Every
 * access by module number checks the range before indexing, so a wrong number is ignored or
 * answered with a default record or false.
 */
#include "xfmconfigimage.h"

#include "configimagerecord.h"
#include "gbldata.h"

XfmConfigImage::XfmConfigImage() = default;

void XfmConfigImage::setUnit(const XfmUnitConfig &unit, int t)
{
    if (isModule(t))
        m_units[t] = unit;
}

void XfmConfigImage::setCtTable(const XfmCtConfig &ctTable, int t)
{
    if (isModule(t))
        m_ctTables[t] = ctTable;
}

XfmUnitConfig XfmConfigImage::unit(int t) const
{
    return isModule(t) ? m_units[t] : XfmUnitConfig();
}

XfmCtConfig XfmConfigImage::ctTable(int t) const
{
    return isModule(t) ? m_ctTables[t] : XfmCtConfig();
}

bool XfmConfigImage::validateUnit(const XfmUnitConfig &, QString &message) const
{
    message.clear();
    return true;
}

bool XfmConfigImage::validateCtTable(const XfmCtConfig &, QString &message) const
{
    message.clear();
    return true;
}

// False can mean an unchanged record or a module that does not exist. Refresh and commit share
// m_unitFcs[t], which is how the image's own commits are told from other writers' changes.
bool XfmConfigImage::refreshUnit(int t)
{
    return isModule(t)
            && ConfigImageRecord::refresh(GblTypeXfmUnitConfig, unsigned(t), m_units[t], m_unitFcs[t]);
}

bool XfmConfigImage::refreshCtTable(int t)
{
    return isModule(t)
            && ConfigImageRecord::refresh(GblTypeXfmCtConfig, unsigned(t), m_ctTables[t],
                                          m_ctTableFcs[t]);
}

bool XfmConfigImage::commitUnit(int t)
{
    return isModule(t)
            && ConfigImageRecord::commit(GblTypeXfmUnitConfig, unsigned(t), m_units[t], m_unitFcs[t]);
}

bool XfmConfigImage::commitCtTable(int t)
{
    return isModule(t)
            && ConfigImageRecord::commit(GblTypeXfmCtConfig, unsigned(t), m_ctTables[t],
                                         m_ctTableFcs[t]);
}
