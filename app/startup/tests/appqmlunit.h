#pragma once

// The program's presenters as start-up registers them, over settings in a
// scratch folder, with the unit of the view tests (two inputs, a
// transformer, an in-line and a side-by-side panel board, a panel-type and
// a stand-alone subfeed module) configured and its board objects built.
// QML tests reach it as "unit" to set the user role, settings and board
// states; "Presentation" is the program's presentation manager.

#include <startup.h>

#include <QObject>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>
#include <QVariantMap>

class QQmlEngine;

class AppQmlUnit : public QObject
{
    Q_OBJECT
public:
    AppQmlUnit();
    ~AppQmlUnit() override;

    // Presentation, unit, the program's types and resources.
    void attach(QQmlEngine *engine);

    // 0 observer, 1 operator, 2 administrator, 3 service.
    Q_INVOKABLE void setRole(int role);
    Q_INVOKABLE void put(int board, int setting, const QVariant &value);
    // Stores the value of a setting's option.
    Q_INVOKABLE void putOption(int board, int setting, int optionIndex);
    Q_INVOKABLE QVariant value(int board, int setting) const;
    Q_INVOKABLE int breakerOffset(int board, int slot) const;
    // What the records sent to the boards hold of a panel board or subfeed
    // module: "name", its panel record's name, and "number", the panel
    // number of its board enable record.
    Q_INVOKABLE QVariantMap panelRecord(int board) const;
    Q_INVOKABLE void setInputBreakerOpen(int board, bool open);
    // Stores the pole count of the A side of a panel board's module; above
    // 42 it is a large panel, and the B side no longer validates.
    Q_INVOKABLE void storeSideAPoles(int board, int poles);
    // Lets the data model rebuild the board objects after setting changes.
    Q_INVOKABLE void rebuildBoards();
    // Puts the unit's configuration settings and records back as the
    // constructor left them, after a test saved changes.
    Q_INVOKABLE void restoreConfiguration();
    // Selects the board's row of the unit configuration's list; false when
    // the list has none.
    Q_INVOKABLE bool selectConfigureUnitBoard(int board);
    // Milliseconds between a board initialisation's last request and its
    // completion (the program waits 8 s for the boards).
    Q_INVOKABLE void setInitCompletionPause(int ms);
    // Communication card `card` reporting a state (0: none, 1: normal) and
    // a name, as reportCommCard() in commcardreport.h has it.
    Q_INVOKABLE void reportCommCard(int card, int state, const QString &name);
    // What the editor last asked card `card` to save: "mode" (its network
    // mode option), "address", "mask" and "gateway"; empty before a request.
    Q_INVOKABLE QVariantMap commCardRequest(int card) const;

    // An active alarm of a board with an event code, in the alarm table
    // at once; removeAllAlarms() takes every active alarm away again.
    Q_INVOKABLE void addAlarm(int board, int code);
    Q_INVOKABLE void removeAllAlarms();

    // Collects every warning (and worse) logged from now on, QML's and the
    // C++ side's alike, and still passes it on to the handler installed
    // before (Qt Quick Test's), until stopCollectingWarnings().
    Q_INVOKABLE void collectWarnings();
    Q_INVOKABLE void stopCollectingWarnings();
    // The warnings collected since the last call.
    Q_INVOKABLE QStringList takeWarnings();
    // Logs a warning from C++, as the QML engine logs a failed conversion.
    Q_INVOKABLE void logWarning(const QString &text);

    App::Program program;

private:
    void configure();
    void refreshAlarms();

    QTemporaryDir m_dir;
    QString m_previousDir;
    bool m_initialised = false;
};
