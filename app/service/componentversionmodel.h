#pragma once

#include <abstracttablemodel.h>

#include <QMap>
#include <QString>

namespace Model {
class DataModel;
}

namespace App {

// The firmware versions of the unit's components as a two-column table:
// the component's name, then one version text. Mode 0 (the about screen)
// shows one version per component, any other mode (diagnostics) every
// version of the monitoring boards. A component other than the two display
// boards is listed only while its bus node communicates; a version that
// reads "?" (not reported yet) gives no row.
class ComponentVersionModel : public QelModels::AbstractTableModel
{
    Q_OBJECT
public:
    static constexpr int ComponentCount = 24;
    static constexpr int VersionsPerComponent = 5;

    ComponentVersionModel(Model::DataModel *model, QObject *parent, int mode);
    ~ComponentVersionModel() override;

    Q_INVOKABLE int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    Q_INVOKABLE int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    Q_INVOKABLE QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Q_INVOKABLE QVariant headerData(int section, Qt::Orientation orientation,
                                    int role = Qt::DisplayRole) const override;

    // The component (0-23) of a bus address; -1 for an address that is none.
    static int componentOfAddress(int address);
    // The bus address whose node status decides whether a component is
    // listed; -1 for the display boards, which are always listed.
    static int addressOfComponent(int component);

public Q_SLOTS:
    // Announces the header in the new language; rows keep the names they
    // were made with until the next refresh().
    void handleLanguageChanged() override;
    // Rebuilds every row from the current versions and node states.
    void refresh();
    // Adds the missing rows of the component at a bus address while it
    // communicates, else removes its rows. Other addresses change nothing.
    void refreshBoard(int board);

private:
    struct Row
    {
        QString name;
        QString version;
    };

    void addRow(int component, int version);
    void addComponentRows(int component);
    void removeComponentRows(int component);
    // The versions of a component this mode shows.
    QList<int> shownVersions(int component) const;
    static bool isCommunicating(int address);

    Model::DataModel *model; // not owned
    QMap<int, Row> rows;     // key: component x 5 + version, shown in key order
    const quint8 mode;
};

} // namespace App
