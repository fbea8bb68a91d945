#pragma once

// Presenters behind the card and contact screens in their Quick Tests: each
// keeps what the screen writes in a log the test reads back, and has
// setters for what the program's presenter would change by itself.

#include <icommunicationcardspresenter.h>
#include <iinputcontactsettingspresenter.h>
#include <ioutputcontactsettingspresenter.h>
#include <ishellpresenter.h>

#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

namespace QelModels {
class TableModel;
}

namespace PelmoraTest {

// Two cards; fields 5 to 8 are editable for administrators and service
// users, as the program's presenter has it.
class TestCommunicationCardsPresenter : public Pelmora::ICommunicationCardsPresenter
{
    Q_OBJECT
public:
    explicit TestCommunicationCardsPresenter(Pelmora::IShellPresenter *shell);
    ~TestCommunicationCardsPresenter() override;

    QAbstractItemModel *communicationCardsListModel() override;
    QVariant settingValue(int field) override;
    bool setSettingValue(int field, const QVariant &value) override;
    bool readOnly(int field) const override;

    // Every call of setSettingValue, as "field=value".
    Q_INVOKABLE QStringList writes() const { return m_writes; }
    Q_INVOKABLE void clearWrites() { m_writes.clear(); }
    // Every readOnly question so far.
    Q_INVOKABLE int readOnlyQuestions() const { return m_readOnlyQuestions; }

private:
    QelModels::TableModel *m_cards; // owned
    QPointer<Pelmora::IShellPresenter> m_shell;
    QStringList m_writes;
    mutable int m_readOnlyQuestions = 0;
};

class TestInputContactSettingsPresenter : public Pelmora::IInputContactSettingsPresenter
{
    Q_OBJECT
public:
    TestInputContactSettingsPresenter();
    ~TestInputContactSettingsPresenter() override;

    bool preset() const override { return m_preset; }
    QAbstractItemModel *model() const override;
    QString message() const override { return m_message; }
    QString defaultMessage() const override { return QStringLiteral("Contact Message"); }
    QString nameValidRegEx() const override { return QStringLiteral("^.*\\S.*$"); }
    // The program's rule: not blank, at most 29 bytes of UTF-8.
    QString textRefusal(const QVariant &, const QString &text) const override
    {
        if (text.trimmed().isEmpty())
            return QStringLiteral("is blank");
        return textFits(QVariant(), text) ? QString() : QStringLiteral("is too long");
    }
    bool textFits(const QVariant &, const QString &text) const override { return text.toUtf8().size() <= 29; }
    QString contactType() const override { return m_contactType; }
    QString channel() const override { return QStringLiteral("Input Contact %1").arg(currentContact() + 1); }
    double delay() const override { return m_delay; }
    void setPreset(bool preset) override;
    void setMessage(const QString &message) override;
    void setContactType(const QString &type) override;
    void setDelay(double seconds) override;
    QStringList predefinedStrings() const override;
    QStringList predefinedTypes() const override;
    int delayTimeMax() const override { return 255; }
    int delayTimeMin() const override { return 0; }

    // The stored values, set without a log entry; announces the contact.
    Q_INVOKABLE void store(const QString &message, const QString &contactType, double delay);
    Q_INVOKABLE QStringList writes() const { return m_writes; }
    Q_INVOKABLE void clearWrites() { m_writes.clear(); }

private:
    QelModels::TableModel *m_contacts; // owned
    bool m_preset = true;
    QString m_message = QStringLiteral("Disabled");
    QString m_contactType = QStringLiteral("Form A");
    double m_delay = 5;
    QStringList m_writes;
};

// Its events are the filters the test sets; EPO-style delays apply to the
// filter named "EPO".
class TestOutputContactSettingsPresenter : public Pelmora::IOutputContactSettingsPresenter
{
    Q_OBJECT
public:
    TestOutputContactSettingsPresenter();
    ~TestOutputContactSettingsPresenter() override;

    void handleLanguageChanged() override {}
    QAbstractItemModel *outputContactListModel() const override;
    void setSelectedOutputContact(int index) override;
    double delayTimeMax() const override { return 5.0; }
    double delayTimeMin() const override { return 0.1; }
    double delayTimeStep() const override { return 0.1; }
    QString delayTimeUom() const override { return QStringLiteral("s"); }
    QString delayTimeLabel() const override { return QStringLiteral("Shunt Trip Duration"); }
    int outputContactCount() const override { return 2; }
    double selectedOutputContactDelayTime() const override { return m_delay; }
    void setSelectedOutputContactDelayTime(double delayTime) override;
    QString selectedOutputContactName() const override;
    bool delayVisible(int curIndex) const override;
    bool getReadOnly() const override { return m_readOnly; }

    Q_INVOKABLE QString getFilter(int index) const { return m_filters.value(index); }
    Q_INVOKABLE bool getFilterActive(int index) const { return index == m_active; }
    Q_INVOKABLE void setFilterActive(int index, bool newVal);

    // The events offered and the active one; announces the contact again.
    Q_INVOKABLE void setFilters(const QStringList &filters, int active);
    Q_INVOKABLE void setReadOnly(bool readOnly);
    Q_INVOKABLE void setStoredDelay(double delay);
    Q_INVOKABLE QStringList writes() const { return m_writes; }
    Q_INVOKABLE void clearWrites() { m_writes.clear(); }

private:
    QelModels::TableModel *m_contacts; // owned
    QStringList m_filters;
    int m_active = -1;
    bool m_readOnly = false;
    double m_delay = 0.5;
    QStringList m_writes;
};

} // namespace PelmoraTest
