#pragma once

#include "ipresenter.h"

#include <QAbstractItemModel>
#include <QString>

namespace Pelmora {

// Presenter of the output relays: the event assigned to the selected relay
// and its delay time. The program's presenter also offers the invokables
// getFilter(int), getFilterActive(int) and setFilterActive(int, bool) that
// the details panel builds its event list from.
class PELMORA_EXPORT IOutputContactSettingsPresenter : public IPresenter
{
    Q_OBJECT
    Q_PROPERTY(QAbstractItemModel *outputContactListModel READ outputContactListModel CONSTANT)
    Q_PROPERTY(int selectedOutputContact READ selectedOutputContact WRITE setSelectedOutputContact
                   NOTIFY selectedOutputContactChanged)
    Q_PROPERTY(double delayTimeMax READ delayTimeMax CONSTANT)
    Q_PROPERTY(double delayTimeMin READ delayTimeMin CONSTANT)
    Q_PROPERTY(double delayTimeStep READ delayTimeStep CONSTANT)
    Q_PROPERTY(QString delayTimeUom READ delayTimeUom CONSTANT)
    Q_PROPERTY(QString delayTimeLabel READ delayTimeLabel CONSTANT)
    Q_PROPERTY(double selectedOutputContactDelayTime READ selectedOutputContactDelayTime
                   WRITE setSelectedOutputContactDelayTime NOTIFY selectedOutputContactDelayTimeChanged)
    Q_PROPERTY(int outputContactCount READ outputContactCount CONSTANT)
    Q_PROPERTY(QString selectedOutputContactName READ selectedOutputContactName
                   NOTIFY selectedOutputContactNameChanged)
public:
    IOutputContactSettingsPresenter();
    ~IOutputContactSettingsPresenter() override;

    // The program names its relays in the new language.
    void handleLanguageChanged() override = 0;

    virtual QAbstractItemModel *outputContactListModel() const = 0;
    virtual void setSelectedOutputContact(int index);
    // -1 until the list panel selects a relay.
    virtual int selectedOutputContact() const;
    virtual double delayTimeMax() const = 0;
    virtual double delayTimeMin() const = 0;
    virtual double delayTimeStep() const;
    // Unit text of the delay; empty here.
    virtual QString delayTimeUom() const;
    // Label put before the delay value; empty here.
    virtual QString delayTimeLabel() const;
    virtual int outputContactCount() const = 0;
    virtual double selectedOutputContactDelayTime() const = 0;
    virtual void setSelectedOutputContactDelayTime(double delayTime) = 0;
    virtual QString selectedOutputContactName() const = 0;
    // Whether the delay applies to the event at curIndex of the event list.
    Q_INVOKABLE virtual bool delayVisible(int curIndex) const;
    // True while the selected relay may not be edited here.
    Q_INVOKABLE virtual bool getReadOnly() const;

Q_SIGNALS:
    void selectedOutputContactNameChanged();
    void selectedOutputContactChanged(int index);
    void selectedOutputContactDelayTimeChanged();
    void delayVisibleChanged(int curIndex);

private:
    int m_selectedOutputContact = -1;
};

} // namespace Pelmora
