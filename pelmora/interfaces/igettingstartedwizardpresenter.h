#pragma once

#include "ipresenter.h"

#include <QHash>
#include <QString>
#include <QVariantList>

namespace Pelmora {

class ISettings;

// Presenter of the getting-started wizard: whether it is shown, which
// settings and pages it offers, and the validation of typed values.
class PELMORA_EXPORT IGettingStartedWizardPresenter : public IPresenter
{
    Q_OBJECT
    Q_PROPERTY(bool visible READ visible WRITE setVisible NOTIFY visibleChanged)
    Q_PROPERTY(bool settingUp READ settingUp NOTIFY settingUpChanged)
    Q_PROPERTY(bool locked READ locked WRITE setLocked NOTIFY lockedChanged)
    Q_PROPERTY(QString lockedMsg READ lockedMsg NOTIFY lockedMsgChanged)
    Q_PROPERTY(QVariantList editableFields READ editableFields NOTIFY reloadOptions)
    Q_PROPERTY(QVariantList visibleFields READ visibleFields NOTIFY reloadOptions)
    Q_PROPERTY(QVariantList invalidFields READ invalidFields NOTIFY invalidFieldsChanged)
    Q_PROPERTY(bool skipDisplayPages READ skipDisplayPages CONSTANT)
    Q_PROPERTY(bool skipLocalePages READ skipLocalePages CONSTANT)
    Q_PROPERTY(bool skipNetworkPages READ skipNetworkPages CONSTANT)
    Q_PROPERTY(bool importSupported READ importSupported CONSTANT)
    Q_PROPERTY(bool skipAllowed READ skipAllowed CONSTANT)
public:
    explicit IGettingStartedWizardPresenter(ISettings &settings);
    ~IGettingStartedWizardPresenter() override;

    void handleLanguageChanged() override;

    // Setting numbers the pages may show.
    virtual QVariantList visibleFields() = 0;
    // Setting numbers that may be edited.
    virtual QVariantList editableFields() = 0;
    // Setting numbers whose last typed value failed validation.
    virtual QVariantList invalidFields();
    virtual bool isFieldValid(int field, const QString &contents) = 0;
    // Why `contents` may not be stored for `field`, as a save that holds it
    // says; empty when it may. By default what isFieldValid() answers.
    virtual QString fieldRefusal(int field, const QString &contents);
    virtual bool skipDisplayPages() = 0;
    virtual bool skipLocalePages() = 0;
    virtual bool skipNetworkPages() = 0;
    // Whether Cancel and "Skip Configuration" are offered.
    virtual bool skipAllowed();
    // Whether "Import Configuration" is offered.
    virtual bool importSupported();
    // The question to ask before saveUnitSettings(), naming the
    // configuration the save would discard; empty when it discards nothing.
    Q_INVOKABLE virtual QString saveQuestion();

    // The wizard begins and ends its edits: the user's role as it begins is
    // the role that the saves need, whatever leads to them; a role that
    // dropped below it saves nothing. Each begins with no invalid field.
    Q_INVOKABLE void beginEditing();
    Q_INVOKABLE void endEditing();

    // The unit was never set up (RoleGate::unitNeverSetUp): its welcome
    // page is the way to set it up, for whoever is at the screen.
    bool settingUp() const;

    // Kept in setting GettingStartedVisible, so it survives restarts.
    bool visible() const;
    bool locked() const { return m_locked; }
    void setLocked(bool locked);
    QString lockedMsg() const { return m_lockedMsg; }
    void setLockedMsg(const QString &message);

    // Why the last refused save saved nothing, for the wizard to show.
    Q_INVOKABLE QString saveRefusal() const { return m_saveRefusal; }

public Q_SLOTS:
    // Both write every cached settings change; false, with saveRefusal(),
    // when the save is refused and writes nothing.
    virtual bool saveUnitSettings();
    virtual bool saveNetworkSettings();
    bool validateField(int field, const QString &contents);
    // Stored at once, also while the wizard holds its edits in the settings
    // cache: leaving the wizard drops the cache, never this flag.
    void setVisible(bool visible);

Q_SIGNALS:
    void reloadOptions();
    void invalidFieldsChanged();
    void visibleChanged(bool visible);
    void settingUpChanged();
    void lockedChanged();
    void lockedMsgChanged();

protected:
    // False, with a warning, when the role dropped below the one that began
    // the edits.
    bool roleMaySave() const;
    // Whether the user may set the unit up now, the welcome page's flag
    // included; false with a warning. Anyone here.
    virtual bool maySetUp() const;
    // Why the edits as they stand set nothing up, so that a save would leave
    // the unit with nothing while its welcome page ends; empty when they do.
    // Nothing here.
    virtual QString setUpRefusal() const;
    // Whether a save may write: the role that began the edits, maySetUp(),
    // no field whose last typed value was refused, and setUpRefusal();
    // otherwise false, with the reason kept for saveRefusal().
    bool saveAllowed();

    ISettings &m_settings;

private:
    // visibleChanged() once for each change of the stored flag.
    void announceVisible();

    // Forgets every invalid field.
    void clearInvalidFields();

    int m_editingRole = -1;
    QVariantList m_invalidFields;
    // The refused text of each invalid field.
    QHash<int, QString> m_invalidTexts;
    bool m_locked = false;
    QString m_lockedMsg;
    QString m_saveRefusal;
    bool m_announcedVisible;
};

} // namespace Pelmora
