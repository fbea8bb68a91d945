#pragma once

#include "sfmxfmrecords.h"

#include <QString>

// Working copy of the configuration records of every subfeed module
// (modules 0-5), kept by the unit configuration. Panels are checked against
// the unit-wide limits on subfeed panelboards and subfeeds.
class SfmConfigImage
{
public:
    static constexpr int NumModules = 6;
    static constexpr int MaxSubfeedPanelboards = 2;
    static constexpr int MaxSubfeeds = 36;

    SfmConfigImage();

    void setUnit(const SfmUnitConfig &unit, int b);
    void setCtTable(const SfmCtConfig &ctTable, int b);
    void setPanel(const SfmPanelConfig &panel, int b);

    SfmUnitConfig unit(int b) const;
    SfmCtConfig ctTable(int b) const;
    SfmPanelConfig panel(int b) const;

    bool validateUnit(const SfmUnitConfig &unit, QString &message) const;
    bool validateCtTable(const SfmCtConfig &ctTable, QString &message) const;
    // Counts p together with every other enabled module (panels from the
    // image or the store): at most 2 subfeed panelboards, and at most 36
    // subfeeds on the modules that are not panelboards.
    bool validatePanel(const SfmPanelConfig &p, int b, bool fromImage, QString &message) const;

    bool refreshUnit(int b);
    bool refreshCtTable(int b);
    bool refreshPanel(int b);

    bool commitUnit(int b);
    bool commitCtTable(int b);
    bool commitPanel(int b);

private:
    static bool isModule(int b) { return b >= 0 && b < NumModules; }

    SfmUnitConfig m_units[NumModules];
    SfmCtConfig m_ctTables[NumModules];
    SfmPanelConfig m_panels[NumModules];
    qint32 m_unitFcs[NumModules] = {};
    qint32 m_ctTableFcs[NumModules] = {};
    qint32 m_panelFcs[NumModules] = {};
};
