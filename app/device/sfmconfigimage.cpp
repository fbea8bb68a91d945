/*
 * Keeps one unit, CT table and panel record per subfeed module in memory and moves them to and
 * from the store one at a time. Callers edit by value: take a copy, change it, set it back, then
 * commit it. ConfigImageRecord does the transfer, using the FCS entry kept beside each record.
 * Only panels have rules to pass, and these span all enabled modules.
 */
#include "sfmconfigimage.h"

#include "boardindex.h"
#include "configimagerecord.h"
#include "gbldata.h"

#include <QCoreApplication>

SfmConfigImage::SfmConfigImage() = default;

void SfmConfigImage::setUnit(const SfmUnitConfig &unit, int b)
{
    // Checked before indexing; an out-of-range module leaves the image unchanged.
    if (isModule(b))
        m_units[b] = unit;
}

void SfmConfigImage::setCtTable(const SfmCtConfig &ctTable, int b)
{
    if (isModule(b))
        m_ctTables[b] = ctTable;
}

void SfmConfigImage::setPanel(const SfmPanelConfig &panel, int b)
{
    if (isModule(b))
        m_panels[b] = panel;
}

SfmUnitConfig SfmConfigImage::unit(int b) const
{
    return isModule(b) ? m_units[b] : SfmUnitConfig();
}

SfmCtConfig SfmConfigImage::ctTable(int b) const
{
    return isModule(b) ? m_ctTables[b] : SfmCtConfig();
}

SfmPanelConfig SfmConfigImage::panel(int b) const
{
    return isModule(b) ? m_panels[b] : SfmPanelConfig();
}

bool SfmConfigImage::validateUnit(const SfmUnitConfig &, QString &message) const
{
    message.clear();
    return true;
}

bool SfmConfigImage::validateCtTable(const SfmCtConfig &, QString &message) const
{
    message.clear();
    return true;
}

bool SfmConfigImage::validatePanel(const SfmPanelConfig &p, int b, bool fromImage,
                                   QString &message) const
{
    // Cleared first, so a passing panel leaves no earlier text behind.
    message.clear();

    // The other enabled modules, in ascending order.
    auto forEachOther = [&](auto visit) {
        for (int i = 0; i < NumModules; ++i) {
            // p stands in for module b, whose held or stored panel may differ; counting both would
            // count the module twice.
            if (i == b)
                continue;
            BoardEnableRecord enable;
            // A module whose enable record can't be read counts as disabled. fromImage doesn't
            // affect this lookup, only where the panel comes from.
            if (GblDataReadBoardEnableRecord(&enable, unsigned(App::BoardIndex::sfmBoard(i))) != 0
                || enable.boardEnabled == 0)
                continue;
            SfmPanelConfig other;
            if (fromImage)
                other = m_panels[i];
            else
                GblDataReadSfmPanelConfig(&other, unsigned(i));
            if (!visit(other))
                return false;
        }
        return true;
    };

    if (p.mainBreaker.position != 0) {
        // Starts at 1 for p itself: one other panelboard gives 2 and passes, a second gives 3 and
        // ends the walk.
        int count = 1;
        const bool ok = forEachOther([&](const SfmPanelConfig &other) {
            if (other.mainBreaker.position != 0)
                ++count;
            return count <= MaxSubfeedPanelboards;
        });
        if (!ok) {
            message += QCoreApplication::translate("SfmConfigImage",
                                                   "\n\n1.  Too many subfeed panelboards.");
            return false;
        }
        return true;
    }

    int count = p.subfeedCount;
    bool ok = count <= MaxSubfeeds;
    if (ok) {
        ok = forEachOther([&](const SfmPanelConfig &other) {
            // Panelboards don't use up the subfeed limit. Modules with 12, 12 and 12 reach 36 and
            // pass; one more subfeed fails.
            if (other.mainBreaker.position == 0)
                count += other.subfeedCount;
            return count <= MaxSubfeeds;
        });
    }
    if (!ok) {
        message += QCoreApplication::translate("SfmConfigImage", "\n\n1.  Too many subfeeds.");
        return false;
    }
    return true;
}

bool SfmConfigImage::refreshUnit(int b)
{
    return isModule(b)
            && ConfigImageRecord::refresh(GblTypeSfmUnitConfig, unsigned(b), m_units[b], m_unitFcs[b]);
}

bool SfmConfigImage::refreshCtTable(int b)
{
    return isModule(b)
            && ConfigImageRecord::refresh(GblTypeSfmCtConfig, unsigned(b), m_ctTables[b],
                                          m_ctTableFcs[b]);
}

bool SfmConfigImage::refreshPanel(int b)
{
    return isModule(b)
            && ConfigImageRecord::refresh(GblTypeSfmPanelConfig, unsigned(b), m_panels[b],
                                          m_panelFcs[b]);
}

bool SfmConfigImage::commitUnit(int b)
{
    return isModule(b)
            && ConfigImageRecord::commit(GblTypeSfmUnitConfig, unsigned(b), m_units[b], m_unitFcs[b]);
}

bool SfmConfigImage::commitCtTable(int b)
{
    return isModule(b)
            && ConfigImageRecord::commit(GblTypeSfmCtConfig, unsigned(b), m_ctTables[b],
                                         m_ctTableFcs[b]);
}

bool SfmConfigImage::commitPanel(int b)
{
    if (!isModule(b))
        return false;
    QString message;
    // Checks against the stored panels, since other modules' edits in the image may not be
    // committed yet. Commit order therefore matters: to move 12 subfeeds between modules when 36
    // are stored, commit the module that gives them up first, or the count reaches 48 and is
    // refused.
    if (!validatePanel(m_panels[b], b, false, message))
        return false;
    return ConfigImageRecord::commit(GblTypeSfmPanelConfig, unsigned(b), m_panels[b], m_panelFcs[b]);
}
