/*
 * Turns raw configuration records into parameter tables. Static row lists describe where each
 * field lies in a record, and each class pairs one list with one record type. Loading happens in
 * handleLanguageChanged(), which the constructors also call: it reads the record into a local
 * buffer, hands its bytes with a start offset and the row list to setRows(), then sets the model
 * name. Unit and panel tables start at byte 0 and derive their name from the record as well,
 * whereas entry tables start at one element of an array inside the record and keep the name they
 * were given.
 */
#include "configrecordtables.h"

#include "recordcopy_p.h"

namespace App {

namespace {

using namespace Field;

// PBM and SFM unit records share one layout; only two labels differ.
const RecordField pbmUnitRows[] = {
    text("Unit Name", 0, 34),
    u16("Unit Address", 34),
    bit("Cross Config Enable", 36, 0),
    bit("Event Latching Enable", 36, 1),
    bit("AutoZero Enable", 36, 2),
    bit("Zero Phase Seq Enable", 36, 3),
    bit("LEPO Enable", 36, 4),
    bit("REPO Enable", 36, 5),
    bits("Enables Unused", 36, 6, 15),
    u16("Metering Update %", 38),
    u16("Breaker Sensing", 40),
    u16("EPO Installed", 42),
    u16("reserved2[0]", 44),
    u16("reserved2[1]", 46),
    u16("reserved2[2]", 48),
    u16("Structure Version", 50),
};

// Differs from pbmUnitRows in the labels of bit 0 and of bits 6 to 15 at byte 36. The offsets are
// written out twice, so a layout change has to be made in both lists. Bits 6 to 15 run across
// bytes 36 and 37, which is why the next field starts at 38.
const RecordField sfmUnitRows[] = {
    text("Unit Name", 0, 34),
    u16("Unit Address", 34),
    bit("Enables Unused", 36, 0),
    bit("Event Latching Enable", 36, 1),
    bit("AutoZero Enable", 36, 2),
    bit("Zero Phase Seq Enable", 36, 3),
    bit("LEPO Enable", 36, 4),
    bit("REPO Enable", 36, 5),
    bits("Enables Unused2", 36, 6, 15),
    u16("Metering Update %", 38),
    u16("Breaker Sensing", 40),
    u16("EPO Installed", 42),
    u16("reserved2[0]", 44),
    u16("reserved2[1]", 46),
    u16("reserved2[2]", 48),
    u16("Structure Version", 50),
};

// "Neutral OC Warn Enable" is listed between the input 1 and input 2
// enables although its bit follows them.
const RecordField xfmUnitRows[] = {
    text("Unit Name", 0, 34),
    u16("reserved1", 34),
    bit("Enables Unused", 36, 0),
    bit("Event Latching Enable", 36, 1),
    bit("AutoZero Enable", 36, 2),
    bit("Zero Phase Seq Enable", 36, 3),
    bit("Dual Input Enable", 36, 4),
    bit("Xfmr Installed", 36, 5),
    bits("Enables Unused2", 36, 6, 15),
    u16("Metering Update %", 38),
    bit("Input1 Breaker Aux", 40, 0),
    bit("Input1 Breaker Bell", 40, 1),
    bits("Input1 Breaker Form", 40, 2, 3),
    bit("Input2 Breaker Aux", 40, 4),
    bit("Input2 Breaker Bell", 40, 5),
    bits("Input2 Breaker Form", 40, 6, 7),
    u8("Breaker Unused", 41),
    u16("Input1 UV Shutdown Level", 42),
    u16("Input1 UV Shutdown Delay", 44),
    u16("Input2 UV Shutdown Level", 46),
    u16("Input2 UV Shutdown Delay", 48),
    u16("Main Input Voltage Rating", 50),
    u16("Main Output Voltage Rating", 52),
    u16("Main Power Rating", 54),
    u16("Main Current Rating", 56),
    u16("Nominal Frequency", 58),
    u16("Input1 OV Setpoint", 60),
    u16("Input1 UV Setpoint", 62),
    u16("Input1 Freq Deviation Setpoint", 64),
    u16("Input1 V OverTHD Threshold", 66),
    u16("Input2 OV Setpoint", 68),
    u16("Input2 UV Setpoint", 70),
    u16("Input2 Freq Deviation Setpoint", 72),
    u16("Input2 V OverTHD Threshold", 74),
    u16("Output OV Setpoint", 76),
    u16("Output UV Setpoint", 78),
    u16("Output Freq Deviation Setpoint", 80),
    u16("Phase OC Alarm Setpoint", 82),
    u16("Phase OC Warning Setpoint", 84),
    u16("Neutral OC Alarm Setpoint", 86),
    u16("Neutral OC Warning Setpoint", 88),
    u16("Ground OC Setpoint", 90),
    u16("Output V OverTHD Threshold", 92),
    u16("Hysteresis Interval", 94),
    u16("EPO Installed", 96),
    u16("Phase Current Multiplier", 98),
    u16("Neutral Current Multiplier", 100),
    bit("Output OV Enable", 102, 0),
    bit("Output UV Enable", 102, 1),
    bit("Output Freq Dev Enable", 102, 2),
    bit("Phase OC Alarm Enable", 102, 3),
    bit("Phase OC Warning Enable", 102, 4),
    bit("Neutral OC Alarm Enable", 102, 5),
    bit("Ground OC Enable", 102, 6),
    bit("Xfmr HighTemp Alarm Enable", 102, 7),
    bit("Xfmr OverTemp Warning Enable", 103, 0),
    bit("Xfmr Temp Sensor Fail Enable", 103, 1),
    bit("LEPO Enable", 103, 2),
    bit("REPO Enable", 103, 3),
    bit("Input1 OV Enable", 103, 4),
    bit("Input1 UV Enable", 103, 5),
    bit("Input1 Freq Dev Enable", 103, 6),
    bit("Input1 Inv Ph Rotation Enable", 103, 7),
    bit("Input1 Phase Loss Enable", 104, 0),
    bit("Input1 Excessive vTHD Enable", 104, 1),
    bit("Neutral OC Warn Enable", 105, 0),
    bit("Input2 OV Enable", 104, 2),
    bit("Input2 UV Enable", 104, 3),
    bit("Input2 Freq Dev Enable", 104, 4),
    bit("Input2 Inv Ph Rotation Enable", 104, 5),
    bit("Input2 Phase Loss Enable", 104, 6),
    bit("Input2 Excessive vTHD Enable", 104, 7),
    bits("Panel Enables Uunsed", 105, 1, 7),
    bit("Input1 Trip Enable", 106, 0),
    bit("Input1 Accessory Fail Enable", 106, 1),
    bit("Input2 Trip Enable", 106, 2),
    bit("Input2 Accessory Fail Enable", 106, 3),
    bits("Main Unused", 106, 4, 15),
    bit("Main Neutral Switched", 108, 0),
    u16("reserved4[0]", 110),
    u16("reserved4[1]", 112),
    u16("reserved4[2]", 114),
    u16("reserved4[3]", 116),
    u16("reserved4[4]", 118),
    u16("reserved4[5]", 120),
    u16("reserved4[6]", 122),
    u16("reserved4[7]", 124),
    u16("reserved4[8]", 126),
    u16("Structure Version", 128),
};

// One 12-byte CT entry, the same in the PBM, SFM and XFM CT records.
const RecordField ctRows[] = {
    u16("Primary Ratio", 0),
    u16("Secondary Ratio", 2),
    u8("Voltage Index", 4),
    u8("Signal PathID", 5),
    u8("AutoZero Hysteresis", 6),
    bit("Polarity Invert", 7, 0),
    bits("Unused", 7, 1, 7),
    float32("AutoZero Level", 8),
};

// The panel header and main breaker of a PBM panel record; the branch
// entries from byte 142 are the branch tables'.
const RecordField pbmPanelRows[] = {
    text("Panel Name", 0, 34),
    u16("Panel Is Installed", 34),
    u16("Panel Layout", 36),
    u16("Panel Size", 38),
    bit("Branch Neutral Supported", 40, 0),
    bit("Selectable Pole Phasing", 40, 1),
    u16("reserved2", 42),
    u16("Main Interface Board", 44),
    u16("Branch Interface 1", 46),
    u16("Branch Interface 2", 48),
    u16("reserved3", 50),
    u16("reserved4", 52),
    u16("reserved5", 54),
    u16("reserved6", 56),
    u16("Breaker Count", 58),
    u16("Main Voltage Rating", 60),
    u16("Over Voltage Setpoint", 62),
    u16("Under Voltage Setpoint", 64),
    u16("Nominal Frequency", 66),
    u16("Freq Deviation Setpoint", 68),
    u16("Panel Event Enables", 70),
    u16("reserved7[0]", 72),
    u16("reserved7[1]", 74),
    text("Main Breaker Name", 76, 26),
    u16("Breaker Ratings", 102),
    u8("Position", 104),
    bits("PoleCnt", 106, 0, 3),
    bits("Placement", 106, 4, 7),
    u8("X Phase CT Index", 108),
    u8("Y Phase CT Index", 109),
    u8("Z Phase CT Index", 110),
    u8("N Phase CT Index", 111),
    u8("G1 Phase CT Index", 112),
    u8("G2 Phase CT Index", 113),
    u16("Phase OC Alarm Setpoint", 114),
    u16("Phase OC Warn Setpoint", 116),
    u16("Neut OC Alarm Setpoint", 118),
    u16("Neut OC Warning Setpoint", 120),
    u16("Ground OC Setpoint", 122),
    u16("Hysteresis Interval", 124),
    u16("Phase Current Multiplier", 126),
    u16("Neutral Current Multiplier", 128),
    u16("Main Event Enables", 130),
    u8("BAM Location", 132),
    u8("BAM Position", 133),
    bit("Main Neutral Switched", 134, 0),
    u16("reserved8[0]", 136),
    u16("reserved8[1]", 138),
    u16("reserved8[2]", 140),
    u16("Structure Version", 4006),
};

// One 46-byte branch breaker entry; its set points are single bytes.
const RecordField pbmBranchRows[] = {
    text("Breaker Name", 0, 26),
    u16("Breaker Rating", 26),
    u8("Slot Number", 28),
    u8("Pole Count", 29),
    u8("Position 1 CT Index", 30),
    u8("Position 2 CT Index", 31),
    u8("Position 3 CT Index", 32),
    u8("Position 4 CT Index", 33),
    u8("OC Alarm Setpoint", 34),
    u8("OC Warning Setpoint", 35),
    u8("UC Alarm Setpoint", 36),
    u8("Neut OC Alarm Setpoint", 37),
    u8("Neut OC Warning Setpoint", 38),
    bits("Neutral Position", 39, 0, 3),
    u16("Hysteresis Interval", 40),
    u16("Phase Current Multiplier", 42),
    u16("Breaker Event Enables", 44),
};

// The panel header and main breaker of an SFM panel record; the main
// breaker (bytes 66-131) has a subfeed entry's layout, and the subfeed
// entries from byte 132 are the subfeed tables'.
const RecordField sfmPanelRows[] = {
    text("Panel Name", 0, 34),
    u16("reserved1[0]", 34),
    u16("Panel Size", 36),
    u16("reserved2[0]", 38),
    u16("reserved2[1]", 40),
    u16("reserved2[2]", 42),
    u16("reserved2[3]", 44),
    u16("reserved2[4]", 46),
    u16("Subfeed Count", 48),
    u16("Main Voltage Rating", 50),
    u16("OV Setpoint", 52),
    u16("UV Setpoint", 54),
    u16("Nominal Frequency", 56),
    u16("Frequency Deviation", 58),
    u16("Panel Event Enables", 60),
    u16("reserved3[0]", 62),
    u16("reserved3[1]", 64),
    text("Main Breaker Name", 66, 26),
    u8("Position", 94),
    bits("PoleCnt", 96, 0, 3),
    bits("Placement", 96, 4, 7),
    u8("X Phase CT Index", 98),
    u8("Y Phase CT Index", 99),
    u8("Z Phase CT Index", 100),
    u8("N Phase CT Index", 101),
    u8("G1 Phase CT Index", 102),
    u8("G2 Phase CT Index", 103),
    u16("Phase OC Alarm Setpoint", 104),
    u16("Phase OC Warning Setpoint", 106),
    u16("Neutral OC Alarm Setpoint", 108),
    u16("Neutral OC Warning Setpoint", 110),
    u16("Ground OC Setpoint", 112),
    u16("Hysteresis Interval", 114),
    u16("Phase Current Multiplier", 116),
    u16("Neutral Current Multiplier", 118),
    u16("Main Event Enables", 120),
    u8("BAM Position", 123),
    u8("BAM Location", 122),
    bit("Main Neutral Switched", 124, 0),
    u16("reserved4[0]", 126),
    u16("reserved4[1]", 128),
    u16("reserved4[2]", 130),
    u16("Structure Version", 924),
};

// One 66-byte subfeed breaker entry.
const RecordField sfmSubfeedRows[] = {
    text("Breaker Name", 0, 26),
    u16("Breaker Rating", 26),
    u8("Slot Number", 28),
    bits("PoleCnt", 30, 0, 3),
    bits("Placement", 30, 4, 7),
    u8("Position1 CT Index", 32),
    u8("Position2 CT Index", 33),
    u8("Position3 CT Index", 34),
    u8("N Phase CT Index", 35),
    u8("G Phase CT Index", 36),
    u8("reserved1[0]", 37),
    u16("OC Alarm Setpoint", 38),
    u16("OC Warning Setpoint", 40),
    u16("Neutral OC Alarm Setpoint", 42),
    u16("Neutral OC Warning Setpoint", 44),
    u16("Ground OC Setpoint", 46),
    u16("Hysteresis Interval", 48),
    u16("Phase Current Multiplier", 50),
    u16("Neutral Current Multiplier", 52),
    u16("Breaker Event Enables", 54),
    u8("BAM Position", 57),
    u8("BAM Location", 56),
    bit("Neutral Switched", 58, 0),
    u16("reserved2[0]", 60),
    u16("reserved2[1]", 62),
    u16("reserved2[2]", 64),
};

// The three numbers are the first entry's byte, the size of an entry and the number of entries.
// The size must match ctRows, whose last field, the four-byte float at 8, ends exactly at 12. Here
// 102 entries fill bytes 0 to 1223, and the last one starts at 101 x 12 = 1212.
constexpr EntryLayout pbmCtEntries{0, 12, 102};
// Same entry size as the PBM record but only 5 entries, so they end at byte 59.
constexpr EntryLayout xfmCtEntries{0, 12, 5};
// Here 66 is the number of entries, not a size: 66 x 12 bytes end at byte 791.
constexpr EntryLayout sfmCtEntries{0, 12, 66};
// The branch entries sit between the main breaker fields and the structure version of the PBM
// panel record: 142 + 84 x 46 = 4006, the offset pbmPanelRows gives for "Structure Version". A
// change to any of these numbers must keep that sum and the 46 bytes covered by pbmBranchRows in
// step.
constexpr EntryLayout pbmBranchEntries{142, 46, 84};
// The subfeed entries end where the SFM panel's structure version begins: 132 + 12 x 66 = 924. The
// main breaker is laid out like one more entry directly before them, at 132 - 66 = 66, so a
// subfeed offset plus 66 gives the main breaker's byte: "OC Alarm Setpoint" at 38 corresponds to
// "Phase OC Alarm Setpoint" at 104.
constexpr EntryLayout sfmSubfeedEntries{132, 66, 12};

} // namespace

// Single-record tables.

PbmUnitConfigParameterInformationModel::PbmUnitConfigParameterInformationModel(
    Model::DataModel *model, Pelmora::ISettings *settings, QObject *parent, const QString &name, int recordIndex)
    : ParameterInformationModels(model, settings, parent, name)
    , recordIndex(recordIndex)
    , tableName(name)
{
    // Does the first load. It reads recordIndex and tableName, so both must be initialised before
    // this call, and it runs this class's version even while a further derived class is being
    // built.
    handleLanguageChanged();
}

PbmUnitConfigParameterInformationModel::~PbmUnitConfigParameterInformationModel() = default;

// Reads the record again on each call rather than only changing texts, so a language change also
// picks up configuration data that has changed since the last load.
void PbmUnitConfigParameterInformationModel::handleLanguageChanged()
{
    PbmUnitConfig buffer;
    // The read function, the type constant and the buffer type must all name the same record. The
    // buffer is a local that stays in scope until the rows and the name have been set.
    const QByteArray record = recordView(GblDataReadPbmUnitConfig, GblTypePbmUnitConfig, recordIndex, buffer);
    // The offset 0 means that the row offsets count from the start of the record. PBM and SFM row
    // lists have the same element type, so the compiler does not notice if the wrong one is passed
    // here.
    setRows(record, 0, pbmUnitRows);
    // The name is built from tableName, the name as first given, and not from the current model
    // name, so repeated calls start from the same text.
    setModelName(recordModelName(tableName, record));
}

PbmPanelConfigParameterInformationModel::PbmPanelConfigParameterInformationModel(
    Model::DataModel *model, Pelmora::ISettings *settings, QObject *parent, const QString &name, int recordIndex)
    : ParameterInformationModels(model, settings, parent, name)
    , recordIndex(recordIndex)
    , tableName(name)
{
    handleLanguageChanged();
}

PbmPanelConfigParameterInformationModel::~PbmPanelConfigParameterInformationModel() = default;

// Shows only the panel header, the main breaker and the structure version. The branch entries of
// the same record are left to PbmBranchConfigParameterInformationModel, which reads the record for
// itself.
void PbmPanelConfigParameterInformationModel::handleLanguageChanged()
{
    // A large local: with the two-byte structure version at 4006, the record spans at least 4008
    // bytes.
    PbmPanelConfig buffer;
    const QByteArray record = recordView(GblDataReadPbmPanelConfig, GblTypePbmPanelConfig, recordIndex, buffer);
    // The rows jump from byte 140 to the structure version at 4006, passing over the whole branch
    // array. That last offset moves if the number or size of the branch entries changes.
    setRows(record, 0, pbmPanelRows);
    setModelName(recordModelName(tableName, record));
}

XfmUnitConfigParameterInformationModel::XfmUnitConfigParameterInformationModel(
    Model::DataModel *model, Pelmora::ISettings *settings, QObject *parent, const QString &name, int recordIndex)
    : ParameterInformationModels(model, settings, parent, name)
    , recordIndex(recordIndex)
    , tableName(name)
{
    handleLanguageChanged();
}

XfmUnitConfigParameterInformationModel::~XfmUnitConfigParameterInformationModel() = default;

// Follows the same steps as the PBM unit table, with a longer record whose last field, the
// structure version, lies at byte 128.
void XfmUnitConfigParameterInformationModel::handleLanguageChanged()
{
    XfmUnitConfig buffer;
    const QByteArray record = recordView(GblDataReadXfmUnitConfig, GblTypeXfmUnitConfig, recordIndex, buffer);
    // The row list numbers bits in two ways. Those at 36 and 106 run up to 15 and cover two bytes,
    // while the enables at 102 to 105 count 0 to 7 within each byte. A new row has to follow the
    // numbering of its neighbours. At byte 40, input 1 uses bits 0 to 3 and input 2 the same
    // fields four bits higher.
    setRows(record, 0, xfmUnitRows);
    setModelName(recordModelName(tableName, record));
}

SfmUnitConfigParameterInformationModel::SfmUnitConfigParameterInformationModel(
    Model::DataModel *model, Pelmora::ISettings *settings, QObject *parent, const QString &name, int recordIndex)
    : ParameterInformationModels(model, settings, parent, name)
    , recordIndex(recordIndex)
    , tableName(name)
{
    handleLanguageChanged();
}

SfmUnitConfigParameterInformationModel::~SfmUnitConfigParameterInformationModel() = default;

// Needs its own class although the layout equals the PBM unit's, because the record comes from a
// different read function and two labels differ.
void SfmUnitConfigParameterInformationModel::handleLanguageChanged()
{
    SfmUnitConfig buffer;
    const QByteArray record = recordView(GblDataReadSfmUnitConfig, GblTypeSfmUnitConfig, recordIndex, buffer);
    setRows(record, 0, sfmUnitRows);
    setModelName(recordModelName(tableName, record));
}

SfmPanelConfigParameterInformationModel::SfmPanelConfigParameterInformationModel(
    Model::DataModel *model, Pelmora::ISettings *settings, QObject *parent, const QString &name, int recordIndex)
    : ParameterInformationModels(model, settings, parent, name)
    , recordIndex(recordIndex)
    , tableName(name)
{
    handleLanguageChanged();
}

SfmPanelConfigParameterInformationModel::~SfmPanelConfigParameterInformationModel() = default;

// Covers the header and main breaker, then the structure version; the twelve subfeed entries
// between them belong to the subfeed table, which reads the same record type.
void SfmPanelConfigParameterInformationModel::handleLanguageChanged()
{
    SfmPanelConfig buffer;
    const QByteArray record = recordView(GblDataReadSfmPanelConfig, GblTypeSfmPanelConfig, recordIndex, buffer);
    // Row order is display order and need not follow the bytes: "BAM Position" at 123 is listed
    // before "BAM Location" at 122. Sorting the list by offset would change the table.
    setRows(record, 0, sfmPanelRows);
    setModelName(recordModelName(tableName, record));
}

// Entry tables.

PbmCTConfigParameterInformationModel::PbmCTConfigParameterInformationModel(Model::DataModel *model,
                                                                           Pelmora::ISettings *settings,
                                                                           QObject *parent, const QString &name,
                                                                           int recordIndex, int entryIndex)
    : ParameterInformationModels(model, settings, parent, name)
    , recordIndex(recordIndex)
    , entryIndex(entryIndex)
    , tableName(name)
{
    // Needs entryIndex as well as recordIndex and tableName, all set by the initialisers above.
    handleLanguageChanged();
}

PbmCTConfigParameterInformationModel::~PbmCTConfigParameterInformationModel() = default;

// Shows one CT entry, so a table for another entry of the same record is a separate object with
// its own entryIndex and its own read of the record.
void PbmCTConfigParameterInformationModel::handleLanguageChanged()
{
    PbmCtConfig buffer;
    // The entry layout and index go in together with the record index, unlike in the single-record
    // tables, because two positions matter here: which record, and which entry within it.
    const QByteArray record =
        entryRecordView(GblDataReadPbmCtConfig, GblTypePbmCtConfig, recordIndex, pbmCtEntries, entryIndex, buffer);
    // The offsets in ctRows count from the start of an entry, so the entry's start is passed
    // along. For the entry that starts at byte 12, "AutoZero Level" at 8 is read from byte 20.
    setRows(record, pbmCtEntries.start(entryIndex), ctRows);
    // The name stays as given; nothing from the record goes into it, unlike in the unit and panel
    // tables.
    setModelName(tableName);
}

PbmBranchConfigParameterInformationModel::PbmBranchConfigParameterInformationModel(
    Model::DataModel *model, Pelmora::ISettings *settings, QObject *parent, const QString &name, int recordIndex,
    int entryIndex)
    : ParameterInformationModels(model, settings, parent, name)
    , recordIndex(recordIndex)
    , entryIndex(entryIndex)
    , tableName(name)
{
    handleLanguageChanged();
}

PbmBranchConfigParameterInformationModel::~PbmBranchConfigParameterInformationModel() = default;

// Takes its entry out of the PBM panel record, since the branch breakers have no record of their
// own.
void PbmBranchConfigParameterInformationModel::handleLanguageChanged()
{
    PbmPanelConfig buffer;
    const QByteArray record =
        entryRecordView(GblDataReadPbmPanelConfig, GblTypePbmPanelConfig, recordIndex, pbmBranchEntries, entryIndex, buffer);
    // For the second entry the start is 142 + 46 = 188, so "Breaker Rating" at 26 is read from
    // byte 214 and the last field at 44 from bytes 232 and 233, right before the third entry at
    // 234. Passing 0 here would read the panel header as a breaker.
    setRows(record, pbmBranchEntries.start(entryIndex), pbmBranchRows);
    setModelName(tableName);
}

XfmCtConfigParameterInformationModel::XfmCtConfigParameterInformationModel(Model::DataModel *model,
                                                                           Pelmora::ISettings *settings,
                                                                           QObject *parent, const QString &name,
                                                                           int recordIndex, int entryIndex)
    : ParameterInformationModels(model, settings, parent, name)
    , recordIndex(recordIndex)
    , entryIndex(entryIndex)
    , tableName(name)
{
    handleLanguageChanged();
}

XfmCtConfigParameterInformationModel::~XfmCtConfigParameterInformationModel() = default;

// Uses the same rows as the other two CT tables; only the record and the number of entries differ.
void XfmCtConfigParameterInformationModel::handleLanguageChanged()
{
    XfmCtConfig buffer;
    const QByteArray record =
        entryRecordView(GblDataReadXfmCtConfig, GblTypeXfmCtConfig, recordIndex, xfmCtEntries, entryIndex, buffer);
    // The start must come from the same layout that was passed to entryRecordView() above, so that
    // both refer to the same entry.
    setRows(record, xfmCtEntries.start(entryIndex), ctRows);
    setModelName(tableName);
}

SfmSubfeedConfigParameterInformationModel::SfmSubfeedConfigParameterInformationModel(
    Model::DataModel *model, Pelmora::ISettings *settings, QObject *parent, const QString &name, int recordIndex,
    int entryIndex)
    : ParameterInformationModels(model, settings, parent, name)
    , recordIndex(recordIndex)
    , entryIndex(entryIndex)
    , tableName(name)
{
    handleLanguageChanged();
}

SfmSubfeedConfigParameterInformationModel::~SfmSubfeedConfigParameterInformationModel() = default;

// Reads the SFM panel record, as the panel table does, but shows one subfeed breaker from the
// array behind the main breaker.
void SfmSubfeedConfigParameterInformationModel::handleLanguageChanged()
{
    SfmPanelConfig buffer;
    const QByteArray record =
        entryRecordView(GblDataReadSfmPanelConfig, GblTypeSfmPanelConfig, recordIndex, sfmSubfeedEntries, entryIndex, buffer);
    // The second entry starts at 132 + 66 = 198, which puts its "OC Alarm Setpoint" at byte 236.
    // Set points take two bytes here but one byte in a PBM branch entry, so the two row lists
    // cannot be exchanged.
    setRows(record, sfmSubfeedEntries.start(entryIndex), sfmSubfeedRows);
    setModelName(tableName);
}

SfmCTConfigParameterInformationModel::SfmCTConfigParameterInformationModel(Model::DataModel *model,
                                                                           Pelmora::ISettings *settings,
                                                                           QObject *parent, const QString &name,
                                                                           int recordIndex, int entryIndex)
    : ParameterInformationModels(model, settings, parent, name)
    , recordIndex(recordIndex)
    , entryIndex(entryIndex)
    , tableName(name)
{
    handleLanguageChanged();
}

SfmCTConfigParameterInformationModel::~SfmCTConfigParameterInformationModel() = default;

// Mirrors the PBM CT table for the SFM record; a change to the shared ctRows shows up in all three
// CT tables.
void SfmCTConfigParameterInformationModel::handleLanguageChanged()
{
    SfmCtConfig buffer;
    const QByteArray record =
        entryRecordView(GblDataReadSfmCtConfig, GblTypeSfmCtConfig, recordIndex, sfmCtEntries, entryIndex, buffer);
    // The last of the 66 entries starts at 65 x 12 = 780, and its float at 8 takes bytes 788 to
    // 791.
    setRows(record, sfmCtEntries.start(entryIndex), ctRows);
    setModelName(tableName);
}

} // namespace App
