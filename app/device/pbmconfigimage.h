#pragma once

#include "pbmrecords.h"

#include <QString>

// Working copy of the configuration records of every panel-board module,
// kept by the unit configuration: modules 0-5, panel sides 0 (A) and 1 (B).
// It validates panels against its own copy or the store, and commits one
// record at a time.
class PbmConfigImage
{
public:
    static constexpr int NumModules = 6;
    static constexpr int NumSides = 2;

    PbmConfigImage();

    // Ignored when out of range.
    void setUnit(const PbmUnitConfig &unit, int b);
    void setCtTable(const PbmCtConfig &ctTable, int b);
    void setPanel(const PbmPanelConfig &panel, int b, int s);

    // All-zero records when out of range.
    PbmUnitConfig unit(int b) const;
    PbmCtConfig ctTable(int b) const;
    PbmPanelConfig panel(int b, int s) const;

    bool validateUnit(const PbmUnitConfig &unit, QString &message) const;
    bool validateCtTable(const PbmCtConfig &ctTable, QString &message) const;
    // Side B may be installed only when side A of the module is not a large
    // panel; side A and uninstalled side B panels always pass.
    bool validatePanel(const PbmPanelConfig &p, int b, int s, bool fromImage, QString &message) const;
    bool checkLargePanel(int b, bool fromImage, QString &message) const;

    // Read the stored record into the image; true when another writer stored
    // it since this image last saw it. False when out of range.
    bool refreshUnit(int b);
    bool refreshCtTable(int b);
    bool refreshPanel(int b, int s);

    // Write the image's record to the store; true when the store took it,
    // false when out of range, refused by the store or (panels) invalid
    // against the stored side A.
    bool commitUnit(int b);
    bool commitCtTable(int b);
    bool commitPanel(int b, int s);

private:
    static bool isModule(int b) { return b >= 0 && b < NumModules; }
    static bool isPanel(int b, int s) { return isModule(b) && s >= 0 && s < NumSides; }

    PbmUnitConfig m_units[NumModules];
    PbmCtConfig m_ctTables[NumModules];
    PbmPanelConfig m_panels[NumModules * NumSides]; // entry 2b + s
    qint32 m_unitFcs[NumModules] = {};
    qint32 m_ctTableFcs[NumModules] = {};
    qint32 m_panelFcs[NumModules * NumSides] = {};
};
