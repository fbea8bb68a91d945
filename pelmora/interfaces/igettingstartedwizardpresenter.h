#pragma once

#include "ipresenter.h"

#include <QString>
#include <QVariantList>

namespace Pelmora {

class ISettings;

// Presenter of the getting-started wizard: whether it is shown, and the
// validation of typed values.
class PELMORA_EXPORT IGettingStartedWizardPresenter : public IPresenter
{
    Q_OBJECT
    Q_PROPERTY(bool visible READ visible WRITE setVisible NOTIFY visibleChanged)
    Q_PROPERTY(bool locked READ locked WRITE setLocked NOTIFY lockedChanged)
    Q_PROPERTY(QString lockedMsg READ lockedMsg NOTIFY lockedMsgChanged)
    Q_PROPERTY(QVariantList invalidFields READ invalidFields NOTIFY invalidFieldsChanged)
public:
    explicit IGettingStartedWizardPresenter(ISettings &settings);
    ~IGettingStartedWizardPresenter() override;

    void handleLanguageChanged() override;

    // Setting numbers whose last typed value failed validation.
    virtual QVariantList invalidFields();
    virtual bool isFieldValid(int field, const QString &contents) = 0;

    // Kept in setting GettingStartedVisible, so it survives restarts.
    bool visible() const;
    bool locked() const { return m_locked; }
    void setLocked(bool locked);
    QString lockedMsg() const { return m_lockedMsg; }
    void setLockedMsg(const QString &message);

public Q_SLOTS:
    // Both write every cached settings change.
    virtual void saveUnitSettings();
    virtual void saveNetworkSettings();
    bool validateField(int field, const QString &contents);
    void setVisible(bool visible);

Q_SIGNALS:
    void reloadOptions();
    void invalidFieldsChanged();
    void visibleChanged(bool visible);
    void lockedChanged();
    void lockedMsgChanged();

protected:
    ISettings &m_settings;

private:
    QVariantList m_invalidFields;
    bool m_locked = false;
    QString m_lockedMsg;
};

} // namespace Pelmora
