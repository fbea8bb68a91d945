/*
 * Keeps a working copy of the PBM unit, CT table and panel records, each with a remembered check
 * sequence. Setters change only the copy; a refresh replaces it with the stored record and reports
 * whether the sequence moved, and a commit writes it to the data store. Module and side numbers
 * are tested before an array is accessed: a bad one gives a default record or false, and setters
 * ignore it.
 */
#include "pbmconfigimage.h"

#include "configimagerecord.h"
#include "gbldata.h"

#include <QCoreApplication>

PbmConfigImage::PbmConfigImage() = default;

void PbmConfigImage::setUnit(const PbmUnitConfig &unit, int b)
{
    if (isModule(b))
        m_units[b] = unit;
}

void PbmConfigImage::setCtTable(const PbmCtConfig &ctTable, int b)
{
    if (isModule(b))
        m_ctTables[b] = ctTable;
}

void PbmConfigImage::setPanel(const PbmPanelConfig &panel, int b, int s)
{
    // Two panels per module, side A first: module 3, side 1 is element 7, the same index the store
    // uses.
    if (isPanel(b, s))
        m_panels[2 * b + s] = panel;
}

PbmUnitConfig PbmConfigImage::unit(int b) const
{
    return isModule(b) ? m_units[b] : PbmUnitConfig();
}

PbmCtConfig PbmConfigImage::ctTable(int b) const
{
    return isModule(b) ? m_ctTables[b] : PbmCtConfig();
}

PbmPanelConfig PbmConfigImage::panel(int b, int s) const
{
    return isPanel(b, s) ? m_panels[2 * b + s] : PbmPanelConfig();
}

bool PbmConfigImage::validateUnit(const PbmUnitConfig &, QString &message) const
{
    message.clear();
    return true;
}

bool PbmConfigImage::validateCtTable(const PbmCtConfig &, QString &message) const
{
    message.clear();
    return true;
}

bool PbmConfigImage::validatePanel(const PbmPanelConfig &p, int b, int s, bool fromImage,
                                   QString &message) const
{
    message.clear();
    if (s == 1 && p.panelIsInstalled != 0)
        return checkLargePanel(b, fromImage, message);
    return true;
}

bool PbmConfigImage::checkLargePanel(int b, bool fromImage, QString &message) const
{
    // The image shows side A as edited so far, the store as last written. If the chosen source
    // can't supply it, sideA keeps its default values.
    PbmPanelConfig sideA;
    if (fromImage)
        sideA = panel(b, 0);
    else if (isModule(b))
        GblDataReadPbmPanelConfig(&sideA, unsigned(2 * b));
    if (sideA.panelSize > PbmPanelConfig::LargePanelPoles) {
        message += QCoreApplication::translate(
                "PbmConfigImage", "\n\n1.  Panel B cannot be installed as panel A is a large panel.");
        return false;
    }
    return true;
}

bool PbmConfigImage::refreshUnit(int b)
{
    // False covers three cases alike: no such module, a failed read and an unchanged sequence.
    return isModule(b)
            && ConfigImageRecord::refresh(GblTypePbmUnitConfig, unsigned(b), m_units[b], m_unitFcs[b]);
}

bool PbmConfigImage::refreshCtTable(int b)
{
    return isModule(b)
            && ConfigImageRecord::refresh(GblTypePbmCtConfig, unsigned(b), m_ctTables[b],
                                          m_ctTableFcs[b]);
}

bool PbmConfigImage::refreshPanel(int b, int s)
{
    const int i = 2 * b + s;
    return isPanel(b, s)
            && ConfigImageRecord::refresh(GblTypePbmPanelConfig, unsigned(i), m_panels[i],
                                          m_panelFcs[i]);
}

bool PbmConfigImage::commitUnit(int b)
{
    return isModule(b)
            && ConfigImageRecord::commit(GblTypePbmUnitConfig, unsigned(b), m_units[b], m_unitFcs[b]);
}

bool PbmConfigImage::commitCtTable(int b)
{
    return isModule(b)
            && ConfigImageRecord::commit(GblTypePbmCtConfig, unsigned(b), m_ctTables[b],
                                         m_ctTableFcs[b]);
}

bool PbmConfigImage::commitPanel(int b, int s)
{
    if (!isPanel(b, s))
        return false;
    const int i = 2 * b + s;
    QString message;
    // Side A is taken from the store here, so when both sides change, side A has to be committed
    // before side B; a smaller size pending only in the image would not yet let B be installed.
    if (!validatePanel(m_panels[i], b, s, false, message))
        return false;
    return ConfigImageRecord::commit(GblTypePbmPanelConfig, unsigned(i), m_panels[i], m_panelFcs[i]);
}
