#pragma once

// The configuration record tables: the fields of the PBM, SFM and XFM
// configuration records, row by row, as the global data store holds them.
// A single-record table is named "name - 0xWORD" after the record's last
// word (its checksum); an entry table shows one CT, branch or subfeed entry
// of a record under the name it was given. An index outside the record
// type's range, or an entry outside the record, gives no rows and the given
// name. The tables read only, when built and on each language change.

#include "parameterinformationmodels.h"

namespace App {

// The unit configuration record of a PBM module (0-5).
class PbmUnitConfigParameterInformationModel : public ParameterInformationModels
{
    Q_OBJECT
public:
    PbmUnitConfigParameterInformationModel(Model::DataModel *model, Pelmora::ISettings *settings,
                                           QObject *parent, const QString &name, int recordIndex);
    ~PbmUnitConfigParameterInformationModel() override;

    // Re-reads the record and rebuilds name and rows.
    void handleLanguageChanged() override;

protected:
    const int recordIndex;
    const QString tableName;
};

// The panel header and main breaker of a PBM side's panel record (2 x module + side, 0-11).
class PbmPanelConfigParameterInformationModel : public ParameterInformationModels
{
    Q_OBJECT
public:
    PbmPanelConfigParameterInformationModel(Model::DataModel *model, Pelmora::ISettings *settings,
                                            QObject *parent, const QString &name, int recordIndex);
    ~PbmPanelConfigParameterInformationModel() override;

    // Re-reads the record and rebuilds name and rows.
    void handleLanguageChanged() override;

protected:
    const int recordIndex;
    const QString tableName;
};

// The unit configuration record of a transformer board (0-1).
class XfmUnitConfigParameterInformationModel : public ParameterInformationModels
{
    Q_OBJECT
public:
    XfmUnitConfigParameterInformationModel(Model::DataModel *model, Pelmora::ISettings *settings,
                                           QObject *parent, const QString &name, int recordIndex);
    ~XfmUnitConfigParameterInformationModel() override;

    // Re-reads the record and rebuilds name and rows.
    void handleLanguageChanged() override;

protected:
    const int recordIndex;
    const QString tableName;
};

// The unit configuration record of an SFM module (0-5).
class SfmUnitConfigParameterInformationModel : public ParameterInformationModels
{
    Q_OBJECT
public:
    SfmUnitConfigParameterInformationModel(Model::DataModel *model, Pelmora::ISettings *settings,
                                           QObject *parent, const QString &name, int recordIndex);
    ~SfmUnitConfigParameterInformationModel() override;

    // Re-reads the record and rebuilds name and rows.
    void handleLanguageChanged() override;

protected:
    const int recordIndex;
    const QString tableName;
};

// The panel header and main breaker of an SFM module's panel record (0-5).
class SfmPanelConfigParameterInformationModel : public ParameterInformationModels
{
    Q_OBJECT
public:
    SfmPanelConfigParameterInformationModel(Model::DataModel *model, Pelmora::ISettings *settings,
                                            QObject *parent, const QString &name, int recordIndex);
    ~SfmPanelConfigParameterInformationModel() override;

    // Re-reads the record and rebuilds name and rows.
    void handleLanguageChanged() override;

protected:
    const int recordIndex;
    const QString tableName;
};

// One CT (0-101) of a PBM module's CT record (0-5).
class PbmCTConfigParameterInformationModel : public ParameterInformationModels
{
    Q_OBJECT
public:
    PbmCTConfigParameterInformationModel(Model::DataModel *model, Pelmora::ISettings *settings,
                                         QObject *parent, const QString &name, int recordIndex, int entryIndex);
    ~PbmCTConfigParameterInformationModel() override;

    // Re-reads the record and rebuilds the entry's rows.
    void handleLanguageChanged() override;

protected:
    const int recordIndex;
    const int entryIndex;
    const QString tableName;
};

// One branch breaker (0-83) of a PBM side's panel record (0-11).
class PbmBranchConfigParameterInformationModel : public ParameterInformationModels
{
    Q_OBJECT
public:
    PbmBranchConfigParameterInformationModel(Model::DataModel *model, Pelmora::ISettings *settings,
                                             QObject *parent, const QString &name, int recordIndex, int entryIndex);
    ~PbmBranchConfigParameterInformationModel() override;

    // Re-reads the record and rebuilds the entry's rows.
    void handleLanguageChanged() override;

protected:
    const int recordIndex;
    const int entryIndex;
    const QString tableName;
};

// One CT (0-4) of a transformer board's CT record (0-1).
class XfmCtConfigParameterInformationModel : public ParameterInformationModels
{
    Q_OBJECT
public:
    XfmCtConfigParameterInformationModel(Model::DataModel *model, Pelmora::ISettings *settings,
                                         QObject *parent, const QString &name, int recordIndex, int entryIndex);
    ~XfmCtConfigParameterInformationModel() override;

    // Re-reads the record and rebuilds the entry's rows.
    void handleLanguageChanged() override;

protected:
    const int recordIndex;
    const int entryIndex;
    const QString tableName;
};

// One subfeed breaker (0-11) of an SFM module's panel record (0-5).
class SfmSubfeedConfigParameterInformationModel : public ParameterInformationModels
{
    Q_OBJECT
public:
    SfmSubfeedConfigParameterInformationModel(Model::DataModel *model, Pelmora::ISettings *settings,
                                              QObject *parent, const QString &name, int recordIndex, int entryIndex);
    ~SfmSubfeedConfigParameterInformationModel() override;

    // Re-reads the record and rebuilds the entry's rows.
    void handleLanguageChanged() override;

protected:
    const int recordIndex;
    const int entryIndex;
    const QString tableName;
};

// One CT (0-65) of an SFM module's CT record (0-5).
class SfmCTConfigParameterInformationModel : public ParameterInformationModels
{
    Q_OBJECT
public:
    SfmCTConfigParameterInformationModel(Model::DataModel *model, Pelmora::ISettings *settings,
                                         QObject *parent, const QString &name, int recordIndex, int entryIndex);
    ~SfmCTConfigParameterInformationModel() override;

    // Re-reads the record and rebuilds the entry's rows.
    void handleLanguageChanged() override;

protected:
    const int recordIndex;
    const int entryIndex;
    const QString tableName;
};

} // namespace App
