#pragma once

#include <integervalue.h>
#include <stringvalue.h>

#include <QList>
#include <QObject>
#include <QString>

namespace model {

// One object of the unit's live picture: a display name, a state code and
// counts of active alarms and faults, plus the values a view lists for it.
// The value members belong to the object (they are its QObject children,
// so QML never takes them over); `values` only points at values to show.
class ModelObject : public QObject
{
    Q_OBJECT
public:
    enum StateCode { NoEvent = 0, AlarmState = 1, FaultState = 2, OpenOrUnknown = 3 };

    // Lists Name and State; the name reads "?" until setName().
    explicit ModelObject(QObject *parent);
    // Lists nothing: the derived class fills `values`.
    ModelObject(const QString &name, const QString &id, QObject *parent);
    ~ModelObject() override;

    virtual QString name() const;
    void setName(const QString &name);
    void setState(int code);
    int stateCode() const { return state.value(); }

    virtual void refreshState();
    // Category as in the event descriptor table: 1 alarm, 2 fault; others
    // are ignored. The caller refreshes the state afterwards.
    void adjustEventCount(int category, bool active);
    virtual void clearCounts();
    virtual void resetCounts();

public Q_SLOTS:
    // Names the values in the current language.
    virtual void handleLanguageChanged();

Q_SIGNALS:
    // The name or the state code changed.
    void changed();

protected:
    // Stores the code and emits changed() when it differs.
    void applyState(int code);
    // Both names of a value from one translated text.
    static void setNames(Pelmora::Value &value, const QString &text)
    {
        value.setTranslatedNames(text, text);
    }

public:
    QList<Pelmora::Value *> values; // not owned
    const QString id;
    Pelmora::IntegerValue numberOfFaults;
    Pelmora::IntegerValue numberOfAlarms;
    Pelmora::StringValue nameValue;
    Pelmora::IntegerValue state;

private:
    void zeroCounts();
};

} // namespace model
