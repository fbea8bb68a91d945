#pragma once

#include "sfmxfmrecords.h"

#include <QString>

// Working copy of the configuration records of both transformer modules
// (0-1), kept by the unit configuration. Nothing in them needs
// cross-record validation.
class XfmConfigImage
{
public:
    static constexpr int NumModules = 2;

    XfmConfigImage();

    void setUnit(const XfmUnitConfig &unit, int t);
    void setCtTable(const XfmCtConfig &ctTable, int t);

    XfmUnitConfig unit(int t) const;
    XfmCtConfig ctTable(int t) const;

    bool validateUnit(const XfmUnitConfig &unit, QString &message) const;
    bool validateCtTable(const XfmCtConfig &ctTable, QString &message) const;

    bool refreshUnit(int t);
    bool refreshCtTable(int t);

    bool commitUnit(int t);
    bool commitCtTable(int t);

private:
    static bool isModule(int t) { return t >= 0 && t < NumModules; }

    XfmUnitConfig m_units[NumModules];
    XfmCtConfig m_ctTables[NumModules];
    qint32 m_unitFcs[NumModules] = {};
    qint32 m_ctTableFcs[NumModules] = {};
};
