#pragma once

// The status record tables: a board's enable record, a bus node's status
// record and a communication card's record, row by row, as the global data
// store holds them. Each is named "name - 0xWORD" after the record's last
// word, the store's change counter. An index outside the record type's
// range gives no rows and the given name. The tables read only, when built
// and on each language change.

#include "parameterinformationmodels.h"

namespace App {

// The enable record of a board (0-22).
class BoardEnabledParameterInformationModel : public ParameterInformationModels
{
    Q_OBJECT
public:
    BoardEnabledParameterInformationModel(Model::DataModel *model, Pelmora::ISettings *settings,
                                          QObject *parent, const QString &name, int recordIndex);
    ~BoardEnabledParameterInformationModel() override;

    // Re-reads the record and rebuilds name and rows.
    void handleLanguageChanged() override;

protected:
    const int recordIndex;
    const QString tableName;
};

// The status record of a bus node (address 0-63).
class BoardCommunicationParameterInformationModel : public ParameterInformationModels
{
    Q_OBJECT
public:
    BoardCommunicationParameterInformationModel(Model::DataModel *model, Pelmora::ISettings *settings,
                                                QObject *parent, const QString &name, int recordIndex);
    ~BoardCommunicationParameterInformationModel() override;

    // Re-reads the record and rebuilds name and rows.
    void handleLanguageChanged() override;

protected:
    const int recordIndex;
    const QString tableName;
};

// The record of a communication card (0-1), named after its lookup name.
class MonAgentInfoParameterInformationModel : public ParameterInformationModels
{
    Q_OBJECT
public:
    MonAgentInfoParameterInformationModel(Model::DataModel *model, Pelmora::ISettings *settings,
                                          QObject *parent, const QString &name, int recordIndex);
    ~MonAgentInfoParameterInformationModel() override;

    // Re-reads the record and rebuilds name and rows.
    void handleLanguageChanged() override;

protected:
    const int recordIndex;
};

} // namespace App
