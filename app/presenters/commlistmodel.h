#pragma once

#include <tablemodel.h>

namespace App {

// The rows of the communication cards list: the card's status lamp and its
// name, both held in column 0 under roles of their own.
class CommListModel : public QelModels::TableModel
{
    Q_OBJECT
public:
    enum Roles { NameRole = 360, StatusRole = 361 };

    explicit CommListModel(QObject *parent);
    ~CommListModel() override;

    QHash<int, QByteArray> roleNames() const override;
};

} // namespace App
